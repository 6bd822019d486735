/*
 * Sets sheet size, scale and unit of the drawing, either as drawing options or, with fewer groups
 * visible, as sheet options. The controls write their choice into pw at once, and sizes are kept
 * there in millimetres whatever unit is shown. showEvent remembers the former values, Button1Click
 * stores the settings and marks them confirmed, and done then decides: unconfirmed values are put
 * back, while a confirmed new scale resizes the layers that follow it. Since accept and reject
 * both end in done, that is the one place where the outcome is settled.
 */
#include "mainwindow/forms/projektoptionen_dialog.h"

#include "files/einstellungen.h"
#include "mainwindow/dialogfabrik.h"
#include "mainwindow/druckerseite.h"
#include "mainwindow/fenster_drucken.h"
#include "input/fensterwerte.h"
#include "forms/fspin.h"
#include "model/auswahl.h"
#include "model/ebenen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/transformation.h"
#include "model/waehlbar.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <new>
#include <optional>

using fenster::fensterwerte;
using model::pw;

namespace {

// faktor converts millimetres into the unit: 210 mm times 0.1 is 21 cm. text labels the choice in
// the dialog, while name goes into pw.einheitenname. Units are found by code and not by position,
// as the two differ for Yard and Feet.
struct Teinheit {
    const char* text;
    uint8_t code;
    double faktor;
    const char* name;
};
// List order; Yard has code 7 and Feet code 6.
const Teinheit einheitentabelle[] = {
    {"mm", 1, 1.0, "mm"},          {"cm", 2, 0.1, "cm"},        {"m", 3, 0.001, "m"},
    {"km", 4, 0.000001, "km"},     {"Inch", 5, 0.03937, "in"},  {"Yard", 7, 0.001094, "yd"},
    {"Feet", 6, 0.0032786, "ft"},  {"Miles", 8, 0.0000005399568, "mls"},
};

// Width and height in millimetres as they are written to pw, with the object name of the format's
// button.
struct Tformat {
    const char* name;
    const char* text;
    int breite, hoehe;
};
// The order in which a sheet size finds its format.
const Tformat formattabelle[12] = {
    {"RadioButton19", "A5 Hochformat", 148, 210}, {"RadioButton20", "A5 Querformat", 210, 148},
    {"RadioButton5", "A4 Hochformat", 210, 297},  {"RadioButton6", "A4 Querformat", 297, 210},
    {"RadioButton7", "A3 Hochformat", 297, 420},  {"RadioButton8", "A3 Querformat", 420, 297},
    {"RadioButton9", "A2 Hochformat", 420, 594},  {"RadioButton10", "A2 Querformat", 594, 420},
    {"RadioButton11", "A1 Hochformat", 594, 841}, {"RadioButton12", "A1 Querformat", 841, 594},
    {"RadioButton16", "A0 Hochformat", 841, 1189}, {"RadioButton15", "A0 Querformat", 1189, 841},
};
// These two follow the twelve table rows, so one index serves formate_ and format_waehlen, and i <
// 12 tells a fixed size from these special cases.
constexpr int drucker = 12, beliebig = 13;

// The number is the n of 1:n. The constructor adds the buttons to massstaebe_ in this order, and
// massstabknopf relies on both having the same index.
const std::pair<const char*, double> massstabtabelle[] = {
    {"RadioButton17", 1},    {"RadioButton18", 10},  {"RadioButton1", 20},   {"RadioButton25", 25},
    {"RadioButton2", 50},    {"RadioButton26", 75},  {"RadioButton3", 100},  {"RadioButton22", 200},
    {"RadioButton23", 250},  {"RadioButton24", 500}, {"RadioButton21", 1000},
};

// An unknown code falls back to the first row, millimetres, so the caller always gets a usable
// factor.
const Teinheit& einheit_von(int code)
{
    for (const auto& e : einheitentabelle)
        if (e.code == code) return e;
    return einheitentabelle[0];
}

void feld_aktiv(QLineEdit* f, bool an)
{
    f->setEnabled(an);
}

} // namespace

// Creates all groups for both variants; showEvent hides those that blattoptionen does not need.
// Values are loaded there as well, so a dialog that has not been shown yet holds no settings.
TProjektoptionen::TProjektoptionen(QWidget* eltern, bool blattoptionen)
    : QDialog(eltern), blattoptionen_(blattoptionen)
{
    setObjectName(QStringLiteral("Projektoptionen"));
    // Kept as a callable that is asked again each time, because the printer page can change while
    // the dialog is open.
    druckerseite = [] { return fenster::druckerseite_lesen(); };

    auto* formatgruppe = new QGroupBox(QStringLiteral("Blattformat"), this);
    auto* fg = new QGridLayout(formatgruppe);
    for (int i = 0; i < formatanzahl; ++i) {
        const QString text = i < 12 ? QString::fromUtf8(formattabelle[i].text)
                             : i == drucker ? QStringLiteral("vom Drucker vorgegeben")
                                            : QStringLiteral("beliebiges Format");
        auto* r = new QRadioButton(text, formatgruppe);
        r->setObjectName(i < 12 ? QString::fromLatin1(formattabelle[i].name)
                                : QStringLiteral("RadioButton%1").arg(i == drucker ? 13 : 14));
        formate_[size_t(i)] = r;
        fg->addWidget(r, i / 2, i % 2);
        // clicked is not sent by setChecked, so format_waehlen may tick the button without calling
        // itself again. For "beliebiges Format" the size standing in the fields is taken over at
        // once, without waiting for a field to be left.
        connect(r, &QRadioButton::clicked, this, [this, i] {
            format_waehlen(i);
            if (i == beliebig) groessenfeld_verlassen();
        });
    }
    edit2 = new fenster::TFSpinEdit(formatgruppe);
    edit2->setObjectName(QStringLiteral("edit2"));
    edit2->setAccessibleName(QStringLiteral("Breite"));
    edit3 = new fenster::TFSpinEdit(formatgruppe);
    edit3->setObjectName(QStringLiteral("edit3"));
    edit3->setAccessibleName(QStringLiteral("Höhe"));
    for (auto* f : {edit2, edit3}) {
        f->setPrecision(3);
        f->setFormelBeimVerlassen(false);
        connect(f, &fenster::TFSpinEdit::verlassen, this, &TProjektoptionen::groessenfeld_verlassen);
    }
    auto* einheit4 = new QLabel(formatgruppe);
    einheit4->setObjectName(QStringLiteral("Label4"));
    auto* einheit5 = new QLabel(formatgruppe);
    einheit5->setObjectName(QStringLiteral("Label5"));
    const int z = formatanzahl / 2;
    fg->addWidget(new QLabel(QStringLiteral("Breite:"), formatgruppe), z, 0);
    auto* b = new QHBoxLayout;
    b->addWidget(edit2);
    b->addWidget(einheit4);
    fg->addLayout(b, z, 1);
    fg->addWidget(new QLabel(QStringLiteral("Höhe:"), formatgruppe), z + 1, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(edit3);
    h->addWidget(einheit5);
    fg->addLayout(h, z + 1, 1);

    massstabgruppe = new QGroupBox(QStringLiteral("Maßstab"), this);
    auto* mg = new QGridLayout(massstabgruppe);
    int k = 0;
    for (const auto& [name, wert] : massstabtabelle) {
        auto* r = new QRadioButton(QStringLiteral("Maßstab 1:%1").arg(wert), massstabgruppe);
        r->setObjectName(QString::fromLatin1(name));
        // A copy of its own for the lambda, which runs long after the loop variables are gone.
        const double w = wert;
        connect(r, &QRadioButton::clicked, this, [this, w] {
            pw.massstab = w;
            feld_aktiv(edit1, false);
        });
        massstaebe_.push_back(r);
        mg->addWidget(r, k / 2, k % 2);
        ++k;
    }
    // Comes after the table's buttons, so their indexes still match the table. With 11 table
    // entries k is 11 here: the button goes to row 5, column 1, and the input field to row 6.
    auto* freier = new QRadioButton(QStringLiteral("beliebiger Maßstab"), massstabgruppe);
    freier->setObjectName(QStringLiteral("RadioButton4"));
    connect(freier, &QRadioButton::clicked, this, [this] { feld_aktiv(edit1, true); });
    massstaebe_.push_back(freier);
    mg->addWidget(freier, k / 2, k % 2);
    edit1 = new fenster::TFSpinEdit(massstabgruppe);
    edit1->setObjectName(QStringLiteral("edit1"));
    edit1->setAccessibleName(QStringLiteral("beliebiger Maßstab"));
    edit1->setPrecision(0);
    edit1->setFormelBeimVerlassen(false);
    // Takes the scale over with each keystroke, cut to 0.0001 to 1000000. An emptied field is
    // skipped, so the last scale stays in force until something new is typed.
    connect(edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.isEmpty()) return;
        pw.massstab = std::clamp(double(edit1->Value()), 0.0001, 1000000.0);
    });
    connect(edit1, &fenster::TFSpinEdit::verlassen, this, &TProjektoptionen::massstabfeld_verlassen);
    auto* feldzeile = new QHBoxLayout;
    feldzeile->addWidget(new QLabel(QStringLiteral("1:"), massstabgruppe));
    feldzeile->addWidget(edit1);
    mg->addLayout(feldzeile, k / 2 + 1, 0, 1, 2);

    einheitengruppe = new QGroupBox(QStringLiteral("Maßeinheiten in"), this);
    auto* eg = new QGridLayout(einheitengruppe);
    k = 0;
    // Fills column by column, four units each: Feet, the seventh entry (k = 6), lands in row 2,
    // column 1.
    for (const auto& e : einheitentabelle) {
        auto* r = new QRadioButton(QString::fromLatin1(e.text), einheitengruppe);
        const int code = e.code;
        connect(r, &QRadioButton::clicked, this, [this, code] { einheit_waehlen(code); });
        einheiten_.push_back(r);
        eg->addWidget(r, k % 4, k / 4);
        ++k;
    }

    namensgruppe = new QGroupBox(QStringLiteral("Name"), this);
    Edit4 = new QLineEdit(namensgruppe);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    (new QVBoxLayout(namensgruppe))->addWidget(Edit4);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Button2"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button4"));
    auto* drucker_knopf = new QPushButton(QStringLiteral("Drucker einrichten..."), this);
    drucker_knopf->setObjectName(QStringLiteral("Button5"));
    connect(drucker_knopf, &QPushButton::clicked, this, [this] {
        // Remembered before the call, because setting up the printer may write a new sheet size
        // into pw.
        const int32_t breite = pw.blattbreite, hoehe = pw.blatthoehe;
        fenster::drucker_einrichten();
        // The page may have changed: a sheet that follows the printer takes
        // it again; any other keeps the size chosen here.
        if (formate_[drucker]->isChecked()) {
            format_waehlen(drucker);
        } else {
            pw.blattbreite = breite;
            pw.blatthoehe = hoehe;
        }
    });
    connect(ok, &QPushButton::clicked, this, &TProjektoptionen::Button1Click);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(526); });

    auto* l = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    links->addWidget(formatgruppe);
    links->addWidget(namensgruppe);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(massstabgruppe);
    rechts->addWidget(einheitengruppe);
    rechts->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(hilfe);
    rechts->addLayout(knoepfe);
    rechts->addWidget(drucker_knopf);
    l->addLayout(links);
    l->addLayout(rechts);
}

// Compares exactly, which works because the buttons write these very table values. A scale of 75
// finds its button; 30 finds none and gives nullptr, which showEvent takes as a free scale.
QRadioButton* TProjektoptionen::massstabknopf(double wert) const
{
    for (size_t i = 0; i < std::size(massstabtabelle); ++i)
        if (massstabtabelle[i].second == wert) return massstaebe_[i];
    return nullptr;
}

// Gives nullptr for a code outside the table, although einheit_von falls back to millimetres;
// einheit_waehlen then ticks no button.
QRadioButton* TProjektoptionen::einheitknopf(int einheit) const
{
    for (size_t i = 0; i < std::size(einheitentabelle); ++i)
        if (einheitentabelle[i].code == einheit) return einheiten_[i];
    return nullptr;
}

// The sheet size that follows the printer, 2 less each way than the reported print area: 200 by
// 287 gives 198 by 285. Without a callable or a page there is no size, and callers must test for
// that.
std::optional<std::pair<int, int>> TProjektoptionen::druckerformat()
{
    const auto s = druckerseite ? druckerseite() : std::nullopt;
    if (!s) return std::nullopt;
    return std::pair{s->druckbreite - 2, s->druckhoehe - 2};
}

// Converts the stored millimetres for display only: 297 in centimetres shows as 29.7.
void TProjektoptionen::groesse_zeigen()
{
    edit2->setValue(float(pw.blattbreite * pw.einheitenfaktor));
    edit3->setValue(float(pw.blatthoehe * pw.einheitenfaktor));
}

// Changes the unit in pw and adapts labels, field limits and shown values. The sheet itself keeps
// its size, since blattbreite and blatthoehe stay in millimetres. groesse_zeigen comes last
// because it needs the new factor.
void TProjektoptionen::einheit_waehlen(int code)
{
    const Teinheit& e = einheit_von(code);
    pw.einheit = e.code;
    pw.einheitenfaktor = e.faktor;
    pw.einheitenname = QString::fromLatin1(e.name);
    // The labels are looked up by object name and used without a test, so the names must stay the
    // same as in the constructor.
    findChild<QLabel*>(QStringLiteral("Label4"))->setText(QString::fromLatin1(e.text));
    findChild<QLabel*>(QStringLiteral("Label5"))->setText(QString::fromLatin1(e.text));
    for (auto* f : {edit2, edit3}) {
        f->setMinValue(float(std::nearbyint(50 * e.faktor)));
        f->setMaxValue(float(std::nearbyint(2500 * e.faktor)));
    }
    if (auto* r = einheitknopf(code)) r->setChecked(true);
    groesse_zeigen();
}

// Makes format i current and writes its size to pw. The size fields can be edited only for
// "beliebiges Format"; there they are not rewritten, and the size in pw stays as it was. If the
// printer gives no page, the former size stays too.
void TProjektoptionen::format_waehlen(int i)
{
    formate_[size_t(i)]->setChecked(true);
    const bool frei = i == beliebig;
    feld_aktiv(edit2, frei);
    feld_aktiv(edit3, frei);
    if (i < 12) {
        pw.blattbreite = formattabelle[i].breite;
        pw.blatthoehe = formattabelle[i].hoehe;
    } else if (i == drucker) {
        if (const auto d = druckerformat()) {
            pw.blattbreite = d->first;
            pw.blatthoehe = d->second;
        }
    }
    if (!frei) groesse_zeigen();
}

// Converts both fields back to whole millimetres, whichever of them was left: 29.7 in centimetres
// is divided by 0.1 and rounded to 297. The result is held within 50 to 3000 mm. A factor of zero
// or less is replaced by 1, which keeps the division valid.
void TProjektoptionen::groessenfeld_verlassen()
{
    const double f = pw.einheitenfaktor > 0 ? pw.einheitenfaktor : 1;
    for (auto* feld : {edit2, edit3}) {
        fenster::zahleneingabe_pruefen(feld, 50 * f, 3000 * f);
        const int32_t mm = platform::runden(feld->Value() / f);
        (feld == edit2 ? pw.blattbreite : pw.blatthoehe) = std::clamp<int32_t>(mm, 50, 3000);
    }
}

// Zero or a negative number becomes 1, in the field as well as in pw, because a scale must be
// positive: done divides by it.
void TProjektoptionen::massstabfeld_verlassen()
{
    fenster::zahleneingabe_pruefen(edit1, 0, 1000000);
    double v = edit1->Value();
    if (v <= 0) {
        v = 1;
        edit1->setText(QStringLiteral("1"));
    }
    pw.massstab = std::clamp(v, 0.0001, 1000000.0);
}

void TProjektoptionen::showEvent(QShowEvent* e)
{
    setWindowTitle(blattoptionen_ ? QStringLiteral("Blattoptionen") : QStringLiteral("Zeichnungsoptionen"));
    massstabgruppe->setVisible(!blattoptionen_);
    einheitengruppe->setVisible(!blattoptionen_);
    namensgruppe->setVisible(blattoptionen_);
    // Must happen before einheit_waehlen below, which already writes to pw. done puts exactly
    // these six values back if the dialog is left without OK.
    alt_einheit_ = pw.einheit;
    alt_faktor_ = pw.einheitenfaktor;
    alt_name_ = pw.einheitenname;
    alt_massstab_ = pw.massstab;
    alt_breite_ = pw.blattbreite;
    alt_hoehe_ = pw.blatthoehe;
    bestaetigt_ = false;

    einheit_waehlen(pw.einheit);
    // A scale without a button of its own selects the free one and opens its input field.
    QRadioButton* m = massstabknopf(pw.massstab);
    (m ? m : beliebiger_massstab())->setChecked(true);
    edit1->setText(QString::number(pw.massstab, 'g', 10));
    feld_aktiv(edit1, !m);
    for (auto* f : {edit2, edit3}) {
        f->setMinValue(float(std::nearbyint(50 * pw.einheitenfaktor)));
        f->setMaxValue(float(std::nearbyint(3000 * pw.einheitenfaktor)));
    }
    // The printer's size is tried first, so a sheet that matches both it and a table row counts as
    // following the printer. Otherwise 210 by 297 finds index 2, "A4 Hochformat", and a size found
    // nowhere stays "beliebiges Format".
    int format = beliebig;
    const auto d = druckerformat();
    if (d && d->first == pw.blattbreite && d->second == pw.blatthoehe) {
        format = drucker;
    } else {
        for (int i = 0; i < 12 && format == beliebig; ++i)
            if (formattabelle[i].breite == pw.blattbreite && formattabelle[i].hoehe == pw.blatthoehe) format = i;
    }
    // Shown as found; the size fields are taken only when the user picks "beliebiges Format".
    formate_[size_t(format)]->setChecked(true);
    feld_aktiv(edit2, format == beliebig);
    feld_aktiv(edit3, format == beliebig);
    QDialog::showEvent(e);
    findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
}

// A field that cannot be accepted ends the method with the dialog still open and nothing stored.
// bestaetigt_ has to be set before accept, because accept leads straight into done, which would
// otherwise put the old values back.
void TProjektoptionen::Button1Click()
{
    // The sizes and the scale as typed: one cut to its range unseen, or no
    // number, is told and stops OK.
    if (!fenster::zahlfelder_uebernehmen(this)) return;
    fensterwerte.blatt_vom_drucker = formate_[drucker]->isChecked() ? 1 : 0;
    files::TProjektopt opt;
    opt.blattbreite = int16_t(pw.blattbreite);
    opt.blatthoehe = int16_t(pw.blatthoehe);
    opt.einheit = int8_t(pw.einheit);
    opt.einheitenname = pw.einheitenname;
    opt.faktor = pw.einheitenfaktor;
    opt.massstab = pw.massstab;
    files::ini_projektoptionen_schreiben(opt);
    bestaetigt_ = true;
    accept();
}

namespace {

// Real sizes stay: every layer that follows the drawing scale is scaled by f
// about the coordinate origin. The help lines go with it, and the dimension
// texts when their heights follow the scale. All or nothing: a failure on
// any layer puts the store back, so no layer is left half moved.
bool ebenen_skalieren(double f)
{
    // These values lie outside the object store, so they need a copy of their own for the way
    // back. The initialisers read pw when alt is created, which has to be before the selection is
    // dropped.
    struct Twerte {
        uint8_t auswahl_vorhanden = pw.auswahl_vorhanden;
        model::Trechteck auswahlrahmen = pw.auswahlrahmen, ziehrahmen = pw.ziehrahmen;
    };
    const Twerte alt;
    std::optional<model::Tobjektspeicher> sicherung;
    // If memory runs out here, nothing has been changed yet and a plain return is enough.
    try {
        sicherung.emplace(model::objektspeicher_kopie(model::speicher));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const bool durchgelaufen = platform::waechter("mainwindow/projektoptionen_dialog/ebenen_skalieren", [&] {
        // Sets the flag for the duration of the run. As the destructor clears it, the flag also
        // falls when an exception leaves the block.
        struct Tmassstabsaenderung {
            Tmassstabsaenderung() { model::modellwerte.massstabsaenderung_aktiv = 1; }
            ~Tmassstabsaenderung() { model::modellwerte.massstabsaenderung_aktiv = 0; }
        } laeuft;
        model::auswahl_aufheben_ohne_neuzeichnen();
        for (int l = 1; l <= model::ebenenanzahl; ++l) {
            // A layer with a scale of its own does not follow the drawing scale and keeps its
            // size.
            if (pw.ebenenmassstab[size_t(l)] != 0) continue;
            model::ebene_auswaehlen(uint8_t(l), 0);
            model::auswahl_auswerten();
            if (pw.auswahl_vorhanden) {
                // Moves the zero point to the coordinate origin, scales there and moves back, so
                // the zero point stays where it is. With f = 0.5 and a zero point at x = 100, a
                // point at 300 goes to 200, then 100, and ends at 200.
                model::auswahl_verschieben(-pw.nullpunkt_x, -pw.nullpunkt_y);
                model::auswahl_skalieren(f, f);
                model::auswahl_auswerten();
                model::auswahl_verschieben(pw.nullpunkt_x, pw.nullpunkt_y);
            }
            model::auswahl_aufheben_ohne_neuzeichnen();
        }
    });
    if (!durchgelaufen) {
        // Read before the copy replaces the store. The new count must lie above both: if the
        // failed run reached 8 and the copy holds 5, it becomes 9, a value that neither state has
        // had.
        const uint64_t stand = model::speicher.undostand;
        model::speicher = std::move(*sicherung);
        // What was derived from the half-scaled store is stale.
        model::speicher.undostand = std::max(stand, model::speicher.undostand) + 1;
        model::raumindex_verwerfen();
        pw.auswahl_vorhanden = alt.auswahl_vorhanden;
        pw.auswahlrahmen = alt.auswahlrahmen;
        pw.ziehrahmen = alt.ziehrahmen;
        return false;
    }
    return true;
}

} // namespace

// Final step for OK and for cancelling alike. Only the confirmed path reaches the scaling, and it
// may return without closing the dialog.
void TProjektoptionen::done(int r)
{
    pw.fadenkreuz_ungueltig = 1;
    if (!bestaetigt_) {
        pw.einheit = alt_einheit_;
        pw.einheitenfaktor = alt_faktor_;
        pw.einheitenname = alt_name_;
        pw.massstab = alt_massstab_;
        pw.blattbreite = alt_breite_;
        pw.blatthoehe = alt_hoehe_;
        QDialog::done(QDialog::Rejected);
        return;
    }
    // Cleared at once, so that if the scaling below fails and the dialog stays open, a later
    // cancel takes the branch above and puts the old values back.
    bestaetigt_ = false;
    // Centres the sheet in the drawing area: a width of 1000 and a sheet of 210 give 500 - 105 =
    // 395.
    pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    // Going from 1:50 to 1:100 gives the factor 0.5, so objects are drawn half as large and keep
    // their real size. An unchanged scale skips the work, and n > 0 guards the division.
    const double a = alt_massstab_, n = pw.massstab;
    if (a != n && n > 0 && !ebenen_skalieren(a / n)) {
        // Stays open: the user may choose again or cancel.
        platform::fehlermeldung(
            QStringLiteral("Der Maßstab konnte nicht geändert werden. Die Zeichnung bleibt unverändert."));
        return;
    }
    // The fillet and chamfer lengths and the distances keep their real size.
    model::werkzeuglaengen_nachfuehren();
    // Optional hook of the caller; it runs when pw and the layers hold the new values, but before
    // the dialog closes.
    if (nach_ok) nach_ok();
    QDialog::done(QDialog::Accepted);
}

// May be called repeatedly: once the name is registered, further calls do nothing. The registered
// dialog is the variant for the whole drawing, with scale and units visible.
void projektoptionen_anmelden()
{
    if (fenster::dialog_registriert(QStringLiteral("projektoptionen"))) return;
    fenster::dialog_registrieren(QStringLiteral("projektoptionen"), [](QWidget* eltern) -> QWidget* {
        return new TProjektoptionen(eltern, false);
    });
}
