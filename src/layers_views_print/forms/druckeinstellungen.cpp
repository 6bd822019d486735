/*
 * Shows the extended print settings and carries them between the widgets and the global values in
 * dateiwerte and pw. The constructor builds the widgets, connects them and then calls FormShow,
 * which loads the values; Button1Click writes them back and has the settings file written. The ids
 * of the radio buttons are the stored numbers themselves, so no table translates between them. The
 * chosen method also decides through sichtbarkeit which further options are visible.
 */
#include "layers_views_print/forms/druckeinstellungen.h"

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using files::dateiwerte;
using model::pw;

// FormShow must stay the last step, since it uses both button groups and the boxes created before
// it.
TDruckeinstellungen::TDruckeinstellungen(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Druckeinstellungen"));
    setWindowTitle(QStringLiteral("Erweiterte Druckeinstellungen"));
    auto* haupt = new QVBoxLayout(this);

    auto* gruppe1 = new QGroupBox(QStringLiteral("Druckmethode"), this);
    gruppe1->setObjectName(QStringLiteral("RadioGroup1"));
    gruppe1->setToolTip(QStringLiteral(
        "Rastern im Druckertreiber benötigt weniger Speicher und ist meistens schneller, allerdings unterstützen "
        "viele Druckertreiber nicht alle in Dralmin möglichen Effekte."));
    auto* l1 = new QVBoxLayout(gruppe1);
    methode_ = new QButtonGroup(this);
    // The ids follow the order of the texts: 0 automatic, 1 driver, 2 program. They are stored as
    // dateiwerte.druckmethode and tested in sichtbarkeit, so reordering the texts would change the
    // meaning of settings already saved.
    int i = 0;
    for (const char* t : {"Automatisch auswählen", "Rastern im Druckertreiber", "Rastern in Dralmin"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), gruppe1);
        l1->addWidget(r);
        methode_->addButton(r, i++);
    }
    haupt->addWidget(gruppe1);

    // Panel1 and Panel2 share one place; at most one of them shows.
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* lp1 = new QVBoxLayout(panel1_);
    textur_ = new QCheckBox(QStringLiteral("Texturen auf 64 KB begrenzen"), panel1_);
    textur_->setObjectName(QStringLiteral("CheckBox3"));
    textur_->setToolTip(QStringLiteral("Einige Druckertreiber unterstützen Texturen nur bis zu einer Größe von 64 KB, "
                                       "für größere Texturen bitte das  Rastern in Dralmin verwenden."));
    lp1->addWidget(textur_);
    haupt->addWidget(panel1_);

    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* lp2 = new QVBoxLayout(panel2_);
    auto* gruppe2 = new QGroupBox(QStringLiteral("Maximale Segmentgröße"), panel2_);
    gruppe2->setObjectName(QStringLiteral("RadioGroup2"));
    gruppe2->setToolTip(QStringLiteral("Maximale Größe eines Teilstücks, dass zum Drucker gesendet wird. Größere "
                                       "Stücke sind schneller, aber erfordern entsprechend viel Speicherplatz."));
    auto* l2 = new QVBoxLayout(gruppe2);
    segment_ = new QButtonGroup(this);
    // Counting starts again at 0, so the stored size is an index and not a number of bytes: 0
    // means 256 MByte, 1 means 64 and 2 means 8.
    i = 0;
    for (const char* t : {"256 MByte", "64 MByte", "8 MByte"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), gruppe2);
        l2->addWidget(r);
        segment_->addButton(r, i++);
    }
    lp2->addWidget(gruppe2);
    haupt->addWidget(panel2_);

    hilfslinien_ = new QCheckBox(QStringLiteral("Hilfslinien beim Drucken immer ausblenden"), this);
    hilfslinien_->setObjectName(QStringLiteral("CheckBox1"));
    haupt->addWidget(hilfslinien_);
    pdf_ = new QCheckBox(QStringLiteral("Für PDF-Ausgabe optimieren"), this);
    pdf_->setObjectName(QStringLiteral("CheckBox2"));
    haupt->addWidget(pdf_);

    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Button2"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("BitBtn3"));
    hilfe->setAutoDefault(false);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(hilfe);
    haupt->addLayout(knoepfe);

    // idClicked reports clicks by the user and not setChecked, which is why FormShow calls
    // sichtbarkeit itself.
    connect(methode_, &QButtonGroup::idClicked, this, [this](int id) { sichtbarkeit(id); });
    connect(pdf_, &QCheckBox::toggled, this, [](bool an) { dateiwerte.pdf_optimieren = an ? 1 : 0; });
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(545); });
    FormShow();
}

void TDruckeinstellungen::FormShow()
{
    const int methode = dateiwerte.druckmethode;
    // A stored method without a button leaves the selection unchanged; sichtbarkeit then hides
    // both panels and the PDF box.
    if (QAbstractButton* b = methode_->button(methode)) b->setChecked(true);
    // Values above 2 are taken as the smallest size, so a stored 5 selects "8 MByte". Without the
    // limit, button() would return null for them and the call would crash.
    segment_->button(std::min<int>(dateiwerte.druck_segmentgroesse, 2))->setChecked(true);
    textur_->setChecked(pw.texturgrenze != 0);
    hilfslinien_->setChecked(pw.druck_ohne_hilfslinien != 0);
    // Setting the box would otherwise fire toggled and write the option back while it is merely
    // being loaded. The block lasts until the end of the method.
    const QSignalBlocker sperre(pdf_);
    pdf_->setChecked(dateiwerte.pdf_optimieren != 0);
    sichtbarkeit(methode);
}

void TDruckeinstellungen::sichtbarkeit(int methode)
{
    // Method 0 shows neither panel. The PDF box belongs to method 2 as well but lies outside
    // Panel2, so it is switched separately.
    panel1_->setVisible(methode == 1);
    panel2_->setVisible(methode == 2);
    pdf_->setVisible(methode == 2);
}

void TDruckeinstellungen::Button1Click()
{
    // checkedId is -1 when no button is checked; the stored method is then kept.
    if (methode_->checkedId() >= 0) dateiwerte.druckmethode = uint8_t(methode_->checkedId());
    // Here -1 becomes 0, the largest size; cast directly to uint8_t it would turn into 255.
    dateiwerte.druck_segmentgroesse = uint8_t(std::max(0, segment_->checkedId()));
    // These two values have no control in this dialog and are reset to 0 with each OK.
    dateiwerte.druck_stretch0 = 0;
    dateiwerte.druck_stretch1 = 0;
    pw.texturgrenze = textur_->isChecked() ? 1 : 0;
    pw.druck_ohne_hilfslinien = hilfslinien_->isChecked() ? 1 : 0;
    // The call takes no arguments, so the global values must be set before it. The PDF option
    // needs no line here, because its toggled handler has already set it.
    files::ini_drucken_schreiben();
    accept();
}
