/*
 * Lets the user pick the scale factor for an import of given width and height, and shows the
 * resulting sizes and a preview. The factor field is the single source of the value: the radio
 * buttons write into it, and the texts and the preview read it back through faktor(). Changing the
 * plan scale affects only the real-world sizes. Accepting stores the factor in the settings,
 * leaving the other import options as they were.
 */
#include "files/forms/importanpassen_dialog.h"
#include "forms/fspin.h"

#include "files/einstellungen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using model::pw;

namespace {

// The sheet and the imported extent, to scale.
class Tvorschau : public QWidget {
public:
    // Takes the unscaled extent and keeps a reference to the dialog, whose factor it asks for at
    // each paint. A change of factor thus needs only an update().
    Tvorschau(QWidget* eltern, const Timportformat& d, double breite, double hoehe)
        : QWidget(eltern), d(d), breite(breite), hoehe(hoehe)
    {
        setObjectName(QStringLiteral("vorschau"));
        setMinimumSize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const double k = d.faktor();
        const double bb = pw.blattbreite, bh = pw.blatthoehe, w = breite * k, h = hoehe * k;
        // The largest of the four lengths sets the scale, so sheet and extent both fit the height.
        // With a sheet of 420 by 297, a smaller extent and a widget 150 high, s is 140 / 420 = 1/3
        // and the sheet is drawn 140 by 99 pixels.
        const double m = std::max({bb, bh, w, h});
        if (!(m > 0)) return;
        double s = (height() - 10) / m;
        // Common bottom edge of both rectangles, 5 pixels from the left and low enough for the
        // taller one; in the example 5 + 99 = 104.
        const int y0 = 5 + int(std::lround(std::max(bh, h) * s));
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRect(QPoint(5, y0 - int(std::lround(bh * s))),
                         QPoint(std::max(int(std::lround(bb * s)) + 5, 10), y0)));
        // A very small extent is drawn 5 pixels wide.
        if (w * s < 5 || h * s < 5) {
            // Without a width there is nothing to scale by, and the division below would be by
            // zero. The sheet is already drawn, so the new s changes only the red extent.
            if (w == 0) return;
            s = 5 / w;
        }
        const int x1 = int(std::lround(w * s)) + 5, y1 = y0 - int(std::lround(h * s));
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(5, y0, x1, y0);
        p.drawLine(x1, y0, x1, y1);
        p.drawLine(x1, y1, 5, y1);
        p.drawLine(5, y1, 5, y0);
        p.drawLine(5, y0, x1, y1);
        p.drawLine(5, y1, x1, y0);
    }

private:
    const Timportformat& d;
    double breite, hoehe;
};

QLineEdit* nurlesen(QWidget* eltern, const char* name)
{
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

Timportformat::Timportformat(QWidget* eltern, double breite, double hoehe, double vorschlag)
    : QDialog(eltern), breite_(breite), hoehe_(hoehe)
{
    setObjectName(QStringLiteral("importformat"));
    setWindowTitle(QStringLiteral("Import anpassen"));

    auto* gruppe_faktor = new QGroupBox(QStringLiteral("Skalierungsfaktor"), this);
    auto* gf = new QVBoxLayout(gruppe_faktor);
    static const double werte[] = {0.001, 0.01, 0.1, 1, 10, 100, 1000};
    // The buttons are stored in the order of the values, with the user's own last; the
    // preselection below relies on these indices.
    for (double w : werte) {
        auto* r = new QRadioButton(QString::number(w), gruppe_faktor);
        knoepfe_.push_back(r);
        gf->addWidget(r);
        // toggled also fires for the button being switched off, hence the check.
        connect(r, &QRadioButton::toggled, this, [this, w](bool an) {
            if (an) knopf_gewaehlt(w, false);
        });
    }
    // Keeps the value the field holds and only unlocks it: after "10" the user starts editing from
    // 10.
    auto* eigener = new QRadioButton(QStringLiteral("Eigener"), gruppe_faktor);
    knoepfe_.push_back(eigener);
    gf->addWidget(eigener);
    faktorfeld_ = new fenster::TZahlfeld(gruppe_faktor);
    faktorfeld_->setObjectName(QStringLiteral("edit2"));
    faktorfeld_->setAccessibleName(QStringLiteral("Skalierungsfaktor"));
    // Set before the range, because the spin box rounds its limits to its decimals: with the
    // default two, 0.0001 would become 0.
    faktorfeld_->setDecimals(4);
    faktorfeld_->setSingleStep(0.1);
    faktorfeld_->setRange(0.0001, 100000);
    // Set before valueChanged is connected, since that handler uses the plan scale, the size
    // fields and the preview, which do not exist yet.
    faktorfeld_->setValue(1);
    faktorfeld_->setReadOnly(true);
    gf->addWidget(faktorfeld_);
    connect(eigener, &QRadioButton::toggled, this, [this](bool an) {
        if (an) knopf_gewaehlt(faktorfeld_->value(), true);
    });
    connect(faktorfeld_, &QDoubleSpinBox::valueChanged, this, [this](double) {
        texte();
        vorschau_->update();
    });

    auto* gruppe_daten = new QGroupBox(QStringLiteral("Importdaten"), this);
    auto* gd = new QGridLayout(gruppe_daten);
    gd->addWidget(new QLabel(QStringLiteral("Maßstab:"), gruppe_daten), 0, 0);
    gd->addWidget(new QLabel(QStringLiteral("1:"), gruppe_daten), 0, 1);
    planmass_ = new fenster::TZahlfeld(gruppe_daten);
    planmass_->setObjectName(QStringLiteral("Planmass"));
    planmass_->setAccessibleName(QStringLiteral("Maßstab"));
    planmass_->setDecimals(0);
    planmass_->setRange(1, 10000000);
    // Also ahead of its connection, as texte() writes to the four size fields created below. A
    // scale of zero or less is shown as 1.
    planmass_->setValue(pw.massstab > 0 ? pw.massstab : 1);
    gd->addWidget(planmass_, 0, 2);
    connect(planmass_, &QDoubleSpinBox::valueChanged, this, [this](double) { texte(); });
    const QString einheit = pw.einheitenname;
    // Creates one block of three grid rows (title, width, height) and stores the two fields in the
    // members passed by reference; so the blocks start at rows 1 and 4.
    auto zeile = [&](int z, const QString& titel, QLineEdit*& b, QLineEdit*& h, const char* nb, const char* nh) {
        gd->addWidget(new QLabel(titel, gruppe_daten), z, 0, 1, 3);
        b = nurlesen(gruppe_daten, nb);
        h = nurlesen(gruppe_daten, nh);
        gd->addWidget(new QLabel(QStringLiteral("Breite :"), gruppe_daten), z + 1, 0);
        gd->addWidget(b, z + 1, 2);
        gd->addWidget(new QLabel(einheit, gruppe_daten), z + 1, 3);
        gd->addWidget(new QLabel(QStringLiteral("Höhe :"), gruppe_daten), z + 2, 0);
        gd->addWidget(h, z + 2, 2);
        gd->addWidget(new QLabel(einheit, gruppe_daten), z + 2, 3);
    };
    zeile(1, QStringLiteral("Größe in der Realität"), realbreite_, realhoehe_, "RealWidth", "RealHeight");
    zeile(4, QStringLiteral("Größe auf dem Blatt"), blattbreite_, blatthoehe_, "Edit3", "Edit4");

    auto* gruppe_vorschau = new QGroupBox(QStringLiteral(" Vorschau "), this);
    auto* gv = new QVBoxLayout(gruppe_vorschau);
    vorschau_ = new Tvorschau(gruppe_vorschau, *this, breite, hoehe);
    gv->addWidget(vorschau_);

    auto* knoepfe = new QDialogButtonBox(this);
    auto* ok = knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* abbrechen = knoepfe->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("Cancel_Btn"));
    auto* hilfe = knoepfe->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    hilfe->setObjectName(QStringLiteral("BitBtn3"));
    // accept is virtual, so this reaches Timportformat::accept() below, which may refuse to close.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(10116); });

    auto* oben = new QHBoxLayout;
    oben->addWidget(gruppe_faktor);
    oben->addWidget(gruppe_daten, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addWidget(gruppe_vorschau, 1);
    l->addWidget(knoepfe);

    // A proposal other than a button's value is preset as the user's own.
    QRadioButton* gewaehlt = knoepfe_.back();
    // The tolerance is relative, so a proposal with a rounding error, such as 0.1 computed by
    // division, still finds its button.
    for (int i = 0; i < 7; ++i)
        if (std::abs(werte[i] - vorschlag) <= 1e-9 * werte[i]) gewaehlt = knoepfe_[i];
    // Zero, negative, infinite or NaN proposals select index 3, the factor 1.
    if (!(vorschlag > 0) || !std::isfinite(vorschlag)) gewaehlt = knoepfe_[3];
    // Must come before the button is checked, because its handler takes the value from the field.
    // A proposal of 25.4 is entered here and then confirmed by "Eigener"; the field rounds to four
    // decimals and limits to its range.
    if (gewaehlt == knoepfe_.back()) faktorfeld_->setValue(vorschlag);
    gewaehlt->setChecked(true);
    texte();
    ok->setFocus();
}

// Finds a button by its exact label, e.g. "0.01" or "Eigener"; null when none has it.
QRadioButton* Timportformat::knopf(const QString& text) const
{
    for (auto* k : knoepfe_)
        if (k->text() == text) return k;
    return nullptr;
}

double Timportformat::faktor() const { return faktorfeld_->value(); }
double Timportformat::planmass() const { return planmass_->value(); }

void Timportformat::knopf_gewaehlt(double wert, bool eigener)
{
    faktorfeld_->setReadOnly(!eigener);
    faktorfeld_->setBackgroundRole(eigener ? QPalette::Base : QPalette::Button);
    // Emits valueChanged only if the value differs, which it does not for "Eigener"; the two calls
    // below refresh the display in that case too.
    faktorfeld_->setValue(wert);
    texte();
    vorschau_->update();
}

void Timportformat::texte()
{
    // With a width of 210, f = 0.1, k = 2 and p = 100, the sheet width reads 42.000 and the real
    // width 4200.000.
    const double k = faktor(), p = planmass(), f = pw.einheitenfaktor;
    auto zahl = [](double v) { return QString::number(v, 'f', 3); };
    blattbreite_->setText(zahl(breite_ * f * k));
    blatthoehe_->setText(zahl(hoehe_ * f * k));
    realbreite_->setText(zahl(breite_ * f * k * p));
    realhoehe_->setText(zahl(hoehe_ * f * k * p));
}

void Timportformat::accept()
{
    // The dialog stays open, and nothing is saved, when the number fields cannot be taken over.
    if (!fenster::zahlfelder_uebernehmen(this)) return;
    files::TImportOpt o;
    // Read first so that writing the whole record back changes nothing but the factor.
    files::ini_importanpassung_lesen(o);
    o.einheitfaktor = faktor();
    files::ini_importanpassung_schreiben(o);
    QDialog::accept();
}
