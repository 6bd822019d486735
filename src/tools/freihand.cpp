/*
 * Moves the freehand options between the settings, the dialog's field texts, a committed copy and
 * the pw values used for drawing. Fields are filled from the committed copy by felder_aus and read
 * back by aus_feldern through the checking getters. Reading is therefore not neutral: a getter may
 * rewrite the text it reads.
 */
#include "tools/freihand.h"

#include "files/einstellungen.h"
#include "model/berechnungen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/zahltext.h"
#include "platform/system.h"
#include "platform/zustand.h"

namespace tools {

using model::pw;

namespace {

// 15 significant digits hide binary rounding, and 'g' drops trailing zeros: 2.5 becomes "2,5"
// where the separator is a comma.
QString zahltext(double v)
{
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    return t;
}

struct Tfreihandzustand {
    Tfreihandfelder felder;
    files::TFreihandOpt festgelegt; // committed copy
    bool erzeugt = false;           // the settings were read once
};
Tfreihandzustand freihand;

// Leaves beschleunigt out, because its callers take that flag from different places: the settings
// at start, pw when showing.
void felder_aus(const files::TFreihandOpt& o)
{
    auto& f = freihand.felder;
    f.ueb_val = zahltext(o.ueberstand_relativ);
    f.ueb_val2 = zahltext(o.ueberstand_absolut);
    f.ausl_val = zahltext(o.auslenkung);
    f.faktor_val = zahltext(o.faktor);
    f.ueberstandsart = o.relativ ? 0 : 1;
}

files::TFreihandOpt aus_feldern()
{
    files::TFreihandOpt o;
    o.ueberstand_relativ = ueberstand_teiler_lesen();
    o.ueberstand_absolut = ueberstand_mm_lesen();
    o.auslenkung = auslenkungen_lesen();
    o.faktor = auslenkungsfaktor_lesen();
    o.relativ = ueberstand_relativ();
    o.beschleunigt = freihand.felder.beschleunigt;
    return o;
}

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(freihand)

Tfreihandfelder& freihandfelder() { return freihand.felder; }

void freihand_erzeugen()
{
    files::TFreihandOpt o;
    files::ini_freihandlinien_lesen(o);
    freihand.festgelegt = o;
    freihand.erzeugt = true;
    felder_aus(o);
    freihand.felder.beschleunigt = o.beschleunigt;
    // Of the values read, only this flag reaches pw here; the line values get there through
    // freihand_ok.
    pw.freihand_beschleunigt = o.beschleunigt ? 1 : 0;
}

void freihand_zeigen()
{
    if (!freihand.erzeugt) {
        // Read late: what a drawing opened meanwhile brought is in pw and stays.
        files::ini_freihandlinien_lesen(freihand.festgelegt);
        freihand.erzeugt = true;
    }
    // An opened drawing sets the values the renderer uses; the dialog shows
    // them, its single overhang in both fields.
    auto& o = freihand.festgelegt;
    const bool relativ = pw.freihand_ueberstand_relativ != 0;
    // Only the overhang of the active kind is compared. With relative set and 10 in both places
    // nothing is overwritten, and the millimetre field keeps its own value.
    if (relativ != o.relativ || pw.freihand_ueberstand != (o.relativ ? o.ueberstand_relativ : o.ueberstand_absolut) ||
        pw.freihand_auslenkungen != o.auslenkung || pw.freihand_auslenkungsfaktor != o.faktor) {
        o.relativ = relativ;
        o.ueberstand_relativ = o.ueberstand_absolut = pw.freihand_ueberstand;
        o.auslenkung = pw.freihand_auslenkungen;
        o.faktor = pw.freihand_auslenkungsfaktor;
    }
    felder_aus(o);
    freihand.felder.beschleunigt = pw.freihand_beschleunigt != 0;
}

void freihand_als_standard() { files::ini_freihandlinien_schreiben(aus_feldern()); }

void freihand_ok()
{
    // Runs first and thereby checks the fields, so the second aus_feldern reads texts already
    // corrected.
    freihand_als_standard();
    const files::TFreihandOpt o = aus_feldern();
    freihand.festgelegt = o;
    pw.freihand_beschleunigt = o.beschleunigt ? 1 : 0;
    pw.freihand_ueberstand_relativ = o.relativ ? 1 : 0;
    pw.freihand_ueberstand = ueberstand_lesen();
    pw.freihand_auslenkungen = o.auslenkung;
    pw.freihand_auslenkungsfaktor = o.faktor;
}

void freihand_beschleunigt_setzen(bool an)
{
    freihand.felder.beschleunigt = an;
    pw.freihand_beschleunigt = an ? 1 : 0;
}

double freihandfeld_pruefen(QString& text)
{
    const QString t = text.trimmed();
    // An empty field counts as 0 but stays empty on screen.
    if (t.isEmpty()) return 0;
    // May rewrite the text, so the number is parsed only afterwards.
    model::eingabefeld_pruefen(text, 0, 100);
    if (const auto zahl = model::zahltext_versuchen(text)) return double(*zahl);
    // A field that holds no number counts as 0 and shows it.
    text = QStringLiteral("0");
    return 0;
}

double ueberstand_mm_lesen() { return freihandfeld_pruefen(freihand.felder.ueb_val2); }
double ueberstand_teiler_lesen() { return freihandfeld_pruefen(freihand.felder.ueb_val); }
double auslenkungen_lesen() { return freihandfeld_pruefen(freihand.felder.ausl_val); }
double auslenkungsfaktor_lesen() { return freihandfeld_pruefen(freihand.felder.faktor_val); }
bool ueberstand_relativ() { return freihand.felder.ueberstandsart == 0; }

double ueberstand_lesen()
{
    // Both fields are checked although one value is returned, so the inactive field is corrected
    // too.
    const double teiler = ueberstand_teiler_lesen();
    const double mm = ueberstand_mm_lesen();
    return freihand.felder.ueberstandsart == 1 ? mm : teiler;
}

} // namespace tools
