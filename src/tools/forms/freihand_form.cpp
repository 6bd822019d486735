/*
 * Builds the dialog for the freehand line settings and carries texts between its widgets and the
 * live fields that freihandfelder() returns. On showing, the live fields fill the widgets; OK and
 * the default button first write the widgets back, then call the function that acts on the fields.
 * Cancelling closes the dialog and copies nothing. The accelerated display is the exception: its
 * checkbox acts as soon as it is toggled.
 */
#include "tools/forms/freihand_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/fspin.h"
#include "platform/oberflaeche.h"
#include "tools/freihand.h"

namespace tools {

namespace {
// The spin buttons stay within the field's own limits; a typed value is
// checked against 0..100 only, as the renderer takes it.
class Tfreihandfeld : public fenster::TFSpinEdit {
public:
    Tfreihandfeld(QWidget* eltern, float unten, float oben) : TFSpinEdit(eltern), unten_(unten), oben_(oben)
    {
        setMinValue(0);
        setMaxValue(100);
        setIncrement(1);
        setPrecision(2);
    }
    void hoch_klicken() override { schritt(Increment()); }
    void runter_klicken() override { schritt(-Increment()); }

private:
    // A step ends inside the field's own limits even if the typed value lies outside them: in a
    // field for 1 to 30, a click up takes 29.5 to 30, and a typed 50 drops to 30 in either
    // direction.
    void schritt(float d)
    {
        if (isReadOnly()) {
            QApplication::beep();
            return;
        }
        setValue(std::clamp(Value() + d, unten_, oben_));
        emit OnUpDownClick();
    }
    float unten_, oben_;
};

fenster::TFSpinEdit* feld(QWidget* eltern, float min, float max) { return new Tfreihandfeld(eltern, min, max); }
} // namespace

Tfreihand_form::Tfreihand_form(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Freihandlinien"));
    auto* haupt = new QVBoxLayout(this);

    auto* gruppe = new QGroupBox(QStringLiteral(" Überstand der Freihandlinie "), this);
    auto* g = new QGridLayout(gruppe);
    relativ_knopf = new QRadioButton(QStringLiteral("Länge der Freihandlinie * 1/"), gruppe);
    absolut_knopf = new QRadioButton(QStringLiteral("Absoluter Überstand in mm"), gruppe);
    ueb_val = feld(gruppe, 1, 30);
    ueb_val2 = feld(gruppe, 0, 30);
    g->addWidget(relativ_knopf, 0, 0);
    g->addWidget(ueb_val, 0, 1);
    g->addWidget(absolut_knopf, 1, 0);
    g->addWidget(ueb_val2, 1, 1);
    haupt->addWidget(gruppe);

    auto* werte = new QGridLayout;
    ausl_val = feld(this, 0, 20);
    faktor_val = feld(this, 1, 15);
    werte->addWidget(new QLabel(QStringLiteral("Auslenkungen pro Linie:"), this), 0, 0);
    werte->addWidget(ausl_val, 0, 1);
    werte->addWidget(new QLabel(QStringLiteral("Auslenkungsfaktor:"), this), 1, 0);
    werte->addWidget(faktor_val, 1, 1);
    haupt->addLayout(werte);

    CheckBox1 = new QCheckBox(QStringLiteral("Beschleunigte Bildschirmdarstellung"), this);
    haupt->addWidget(CheckBox1);

    auto* knoepfe = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Hilfe"), this);
    Button2 = new QPushButton(QStringLiteral("als &Standard"), this);
    BitBtn1->setDefault(true);
    BitBtn3->hide();
    fenster::TFSpinEdit::als_abbrechen_markieren(BitBtn2);
    for (auto* k : {BitBtn1, BitBtn2, BitBtn3, Button2}) knoepfe->addWidget(k);
    haupt->addLayout(knoepfe);

    // The order matters: freihand_ok takes no arguments, so the widgets' values must be in the
    // live fields before it runs.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        felder_uebernehmen();
        freihand_ok();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(511); });
    // The fields are shown again at the end so that the widgets match what freihand_als_standard
    // leaves behind.
    connect(Button2, &QPushButton::clicked, this, [this] {
        felder_uebernehmen();
        freihand_als_standard();
        felder_zeigen();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [](bool an) { freihand_beschleunigt_setzen(an); });
    // A field is checked when it is left: freihandfeld_pruefen works on a copy of the text, which
    // then goes back into the field.
    for (auto* f : {ueb_val, ueb_val2, ausl_val, faktor_val})
        connect(f, &fenster::TFSpinEdit::verlassen, this, [f] {
            QString t = f->text();
            freihandfeld_pruefen(t);
            f->setText(t);
        });
}

void Tfreihand_form::felder_uebernehmen()
{
    auto& f = freihandfelder();
    f.ueb_val = ueb_val->text();
    f.ueb_val2 = ueb_val2->text();
    f.ausl_val = ausl_val->text();
    f.faktor_val = faktor_val->text();
    f.ueberstandsart = relativ_knopf->isChecked() ? 0 : 1;
    f.beschleunigt = CheckBox1->isChecked();
}

void Tfreihand_form::felder_zeigen()
{
    const auto& f = freihandfelder();
    ueb_val->setText(f.ueb_val);
    ueb_val2->setText(f.ueb_val2);
    ausl_val->setText(f.ausl_val);
    faktor_val->setText(f.faktor_val);
    relativ_knopf->setChecked(f.ueberstandsart == 0);
    absolut_knopf->setChecked(f.ueberstandsart != 0);
    // Without the block, a changed tick would run the toggled handler and set the accelerated
    // display again while the dialog is merely being filled.
    const bool alt = CheckBox1->blockSignals(true);
    CheckBox1->setChecked(f.beschleunigt);
    CheckBox1->blockSignals(alt);
}

// freihand_zeigen comes first so that the widgets are filled from the fields as it leaves them.
void Tfreihand_form::showEvent(QShowEvent* e)
{
    freihand_zeigen();
    felder_zeigen();
    QDialog::showEvent(e);
    BitBtn1->setFocus();
}

// Redraws after either way out, as the accelerated display can have changed even when the dialog
// was cancelled.
bool freihandform_zeigen(QWidget* eltern)
{
    Tfreihand_form form(eltern);
    const bool ok = form.exec() == QDialog::Accepted;
    platform::oberflaeche().neu_zeichnen();
    return ok;
}

} // namespace tools
