/*
 * Carries the macro keywords that wait for a click, ask for a typed answer or exchange drawing
 * information, all through the operand stack. A waiting keyword only arms the wait: it saves the
 * function number, chooses the crosshair figure, sets the flags for the wanted element kind and
 * returns. The second half is eingabe_uebernehmen, which reads the same flags, pushes the picked
 * element, writes the system variables and puts the function number back. Both halves meet only in
 * shared state (makrowerte, eingabewerte and pw), so those flags must survive unchanged from one
 * to the other.
 */
#include "macro/befehle_eingabe.h"

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/anschluss.h"
#include "platform/farbe.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace makro {

using model::pw;

Teingabewerte eingabewerte;
DRALMIN_ZUSTAND_REGISTRIEREN(eingabewerte)

namespace {

// Default hooks that can be called without a window, so the callers need not test for an empty
// function. INPUT then answers with an empty text.
Tmakroeingabeanschluesse standard()
{
    Tmakroeingabeanschluesse a;
    a.frage_stellen = [](const QString&) { return QString(); };
    a.warten_beginnt = [] {};
    return a;
}
Tmakroeingabeanschluesse anschluesse = standard();
// The variable exists only to run the registration during static initialisation. It stands after
// anschluesse, which is therefore constructed first.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

Tmakrowerte& m() { return makrowerte; }

double massstab_s() { return m().wirksamer_massstab; }

// Current layer's scale, recomputed: the resume runs outside the keyword frame.

enum class Figur : uint8_t { keine, linie, rechteck, versatzrechteck };

// The offset terms cancel apart from rounding, so the marker lands at the macro point divided by
// the zoom: with zoom 2 and offset 100, point 500 gives 50 + 200 = 250.
void referenzpunkt_auf_makropunkt()
{
    auto& o = platform::oberflaeche();
    o.referenzpunkt_zeichnen(); // the marker is XOR: drawn twice it is gone
    const double z = pw.zoomfaktor;
    pw.referenzpunkt_x = double(platform::runden(pw.versatz_x / z + (makrozeichnen.makropunkt_x - pw.versatz_x) / z));
    pw.referenzpunkt_y = double(platform::runden(pw.versatz_y / z + (makrozeichnen.makropunkt_y - pw.versatz_y) / z));
    o.referenzpunkt_zeichnen();
}

// Starting a wait (all seven waiting keywords).
void warten(Figur figur, bool referenz_nachziehen, uint8_t linie, uint8_t bogen, uint8_t symbol)
{
    // Whatever is running is ended first, so the number saved next is the one in force after the
    // abort. That is the number the resume step restores.
    auto& o = platform::oberflaeche();
    o.funktion_abbrechen();
    m().gesicherte_funktionsnummer = int16_t(pw.funktionsnummer);
    auto& e = eingabewerte;
    // All three flags are rewritten from one value, so at most one figure is on and that of an
    // earlier wait disappears.
    e.fadenkreuz_linie = figur == Figur::linie;
    e.fadenkreuz_rechteck = figur == Figur::rechteck;
    e.fadenkreuz_versatzrechteck = figur == Figur::versatzrechteck;
    if (referenz_nachziehen) referenzpunkt_auf_makropunkt();
    pw.funktionsnummer = model::fnr::makroeingabe;
    o.startparameter();
    m().makro_wartet = 1;
    // The three flags are set even when they are 0, since a leftover 1 would make the resume step
    // answer for the wrong keyword. All zero means a plain cursor wait.
    m().warte_auf_linie = linie;
    m().warte_auf_bogen = bogen;
    m().warte_auf_symbol = symbol;
    // Called last, when the whole waiting state is in place, because the hook may close the
    // editor's window.
    anschluesse.warten_beginnt();
}

void getcursormove(const QString& kw)
{
    if (!genug(4, kw)) return;
    // Read all four before anything changes: a text that is no number ends
    // the keyword (error 13) without a wait.
    const double teiler = pw.einheitenfaktor * massstab_s();
    const double x1 = double(zahl(3)) / teiler, y1 = double(zahl(2)) / teiler;
    const double x2 = double(zahl(1)) / teiler, y2 = double(zahl(0)) / teiler;
    entfernen(4);
    // The operands come as x1, y1, x2, y2 but the array holds both x values first. It is filled
    // before the wait switches the figure on.
    eingabewerte.versatzrechteck = {x1, x2, y1, y2};
    warten(Figur::versatzrechteck, true, 0, 0, 0);
}

// The answer overwrites the question in the same cell, so the stack height stays the same. The run
// is not suspended as with the GET keywords for clicks; the hook itself delivers the text.
void input(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString frage = wert(0);
    wert(0) = anschluesse.frage_stellen(frage);
}

// The lower operand is the row, the upper one a value or a column choice. A negative row writes
// and pushes nothing: -7 with "A1" stores "A1" in column 1 of row 7. Row 0 can only be read, as it
// has no negative form. Both operands are gone before the checks, so an error consumes them too.
void getpinfo(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString ntext = wert(1), v = wert(0);
    entfernen(2);
    int32_t n = 0;
    if (!ganz_lesen(ntext, n)) {
        qdfehler(5, kw);
        return;
    }
    auto& tabelle = model::projektdaten.tabelle;
    if (n < 0) {
        // Rows beyond the table would write outside it; compared before the
        // negation, which overflows for the smallest integer.
        if (n <= -model::projektdaten_zeilen) {
            qdfehler(5, kw);
            return;
        }
        tabelle[size_t(-n)][1] = v;
        return;
    }
    if (n <= 47 && n != model::pd_qdversion) {
        int32_t w = 0;
        if (!ganz_lesen(v, w)) {
            qdfehler(5, kw);
            return;
        }
        // For reading, a second operand above 0 selects column 0, and 0 or less selects column 1,
        // the column that writing fills.
        push(tabelle[size_t(n)][w > 0 ? 0 : 1]);
        return;
    }
    switch (n) {
    // Kept out of the table branch above, so the answer is the program's constant and not what the
    // table row holds.
    case model::pd_qdversion: push(model::makroversion); break;
    case 48: push(m().makroverzeichnis); break;
    case 49: push(ganz_text(pw.aktueller_stift)); break;
    case 50: push(ganz_text(pw.aktueller_linienstil)); break;
    case 51: push(ganz_text(platform::rot(pw.linienfarbe))); break;
    case 52: push(ganz_text(platform::gruen(pw.linienfarbe))); break;
    case 53: push(ganz_text(platform::blau(pw.linienfarbe))); break;
    case 54: push(ganz_text(pw.aktuelle_ebene)); break;
    case 55: push(ganz_text(pw.aktuelle_unterebene)); break;
    default: push(QString()); break; // no value is defined beyond 55
    }
}

// Answer for a click that hit nothing usable. Only the coordinates are reset; width, style and
// colours keep the values of an earlier GETLINE.
void linienvariablen_nullen()
{
    for (const char* n : {"linex1", "liney1", "linex2", "liney2"}) variable_setzen(QLatin1String(n), QStringLiteral("0"));
}

// A pen number outside 0 to stiftanzahl gives 0 instead of indexing the table. An entry of 2500
// yields 0.25.
double stiftbreite_mm(int32_t p)
{
    int8_t stift = 0;
    model::stift_lesen(p, stift);
    if (stift < 0 || stift > model::stiftanzahl) return 0;
    return pw.stiftbreiten[size_t(stift)] / 10000.0;
}

void farbvariablen(int32_t p, const char* rot, const char* gruen, const char* blau)
{
    TColor c = 0;
    model::farbe_lesen(p, c);
    variable_setzen(QLatin1String(rot), ganz_text(platform::rot(c)));
    variable_setzen(QLatin1String(gruen), ganz_text(platform::gruen(c)));
    variable_setzen(QLatin1String(blau), ganz_text(platform::blau(c)));
}

// Element data are not turned with the coordinate system (only the cursor is).
void ungedreht_nach_benutzer(double x, double y, double s, double& ux, double& uy)
{
    // The y sign flips because world y grows downwards: y 30 with origin 50, scale 2 and factor 1
    // becomes 40. x and y are copies, so a caller may pass the same variables as results.
    ux = (x - pw.nullpunkt_x) * s * pw.einheitenfaktor;
    uy = -(y - pw.nullpunkt_y) * s * pw.einheitenfaktor;
}

// Positions count from 1; 0 stands for no element.
bool gueltige_position(int32_t p) { return p > 0 && p <= pw.objektanzahl; }

} // namespace

Tmakroeingabeanschluesse& makroeingabeanschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makroeingabe", anschluesse, frage_stellen, warten_beginnt)

void welt_nach_benutzer(double x, double y, double& ux, double& uy)
{
    if (pw.koordinatendrehung != 0) {
        const float a = -pw.koordinatendrehung;
        const double dx = x - pw.nullpunkt_x, dy = y - pw.nullpunkt_y;
        const double c = model::kosinus_grad(a), sn = model::sinus_grad(a);
        // Both lines use dx and dy taken beforehand, since x is overwritten first. With a rotation
        // of 90, a point 10 above the origin (dx 0, dy -10) comes out at user x 10, y 0.
        x = pw.nullpunkt_x + dx * c + dy * sn;
        y = pw.nullpunkt_y + dy * c - dx * sn;
    }
    ungedreht_nach_benutzer(x, y, model::massstab_aktuelle_ebene(), ux, uy);
}

void eingabe_uebernehmen()
{
    auto& w = m();
    const int32_t pos = w.gewaehltes_objekt;
    eingabewerte.aktuelles_objekt = pos;
    const double s = model::massstab_aktuelle_ebene();
    double ux = 0, uy = 0;
    // View to world: a click at 100 with zoom 2 and offset 30 lies at 230.
    welt_nach_benutzer(pw.klickpunkt1_x * pw.zoomfaktor + pw.versatz_x, pw.klickpunkt1_y * pw.zoomfaktor + pw.versatz_y,
                       ux, uy);
    auto cursor_schreiben = [&] {
        variable_setzen(QStringLiteral("cursorx"), zahl_text(ux));
        variable_setzen(QStringLiteral("cursory"), zahl_text(uy));
        variable_setzen(QStringLiteral("mousebutton"), ganz_text(w.maustaste));
    };
    const bool getroffen = pos > 0;
    if (w.warte_auf_linie) {
        // The position is pushed before it is checked, so the macro finds one value on the stack
        // after a hit and after a miss.
        push(ganz_text(pos));
        cursor_schreiben();
        if (!getroffen || !gueltige_position(pos)) {
            linienvariablen_nullen();
        } else {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            model::linienendpunkte_lesen(pos, x1, y1, x2, y2);
            ungedreht_nach_benutzer(x1, y1, s, x1, y1);
            ungedreht_nach_benutzer(x2, y2, s, x2, y2);
            variable_setzen(QStringLiteral("linex1"), zahl_text(x1));
            variable_setzen(QStringLiteral("liney1"), zahl_text(y1));
            variable_setzen(QStringLiteral("linex2"), zahl_text(x2));
            variable_setzen(QStringLiteral("liney2"), zahl_text(y2));
            int16_t stil = 0;
            model::linienstil_lesen(pos, stil);
            variable_setzen(QStringLiteral("linewidth"), zahl_text(stiftbreite_mm(pos)));
            variable_setzen(QStringLiteral("linestyle"), ganz_text(stil));
            farbvariablen(pos, "linered", "linegreen", "lineblue");
        }
    } else if (w.warte_auf_bogen) {
        push(ganz_text(pos));
        cursor_schreiben();
        if (!getroffen || !gueltige_position(pos)) {
            linienvariablen_nullen(); // the arc variables of an earlier GETARC stay
        } else {
            const model::tbogendaten b = model::bogen_lesen(pos);
            double mx = b.mx, my = b.my;
            ungedreht_nach_benutzer(mx, my, s, mx, my);
            variable_setzen(QStringLiteral("arcxm"), zahl_text(mx));
            variable_setzen(QStringLiteral("arcym"), zahl_text(my));
            // Radii take scale and unit factor but neither origin nor sign, being lengths. The
            // three angles below are passed on as stored.
            variable_setzen(QStringLiteral("arcrx"), zahl_text(b.rx * s * pw.einheitenfaktor));
            variable_setzen(QStringLiteral("arcry"), zahl_text(b.ry * s * pw.einheitenfaktor));
            variable_setzen(QStringLiteral("arcw1"), zahl_text(b.startwinkel));
            variable_setzen(QStringLiteral("arcw2"), zahl_text(b.endwinkel));
            variable_setzen(QStringLiteral("arcw3"), zahl_text(b.drehwinkel));
            int16_t stil = 0;
            model::linienstil_lesen(pos, stil);
            variable_setzen(QStringLiteral("arcwidth"), zahl_text(stiftbreite_mm(pos)));
            variable_setzen(QStringLiteral("arcstyle"), ganz_text(stil));
            farbvariablen(pos, "acred", "arcgreen", "arcblue");
        }
    } else if (w.warte_auf_symbol) {
        cursor_schreiben();
        // Unlike the two branches above, a miss pushes nothing here; only a hit adds a cell, the
        // name.
        if (!getroffen || !gueltige_position(pos)) {
            linienvariablen_nullen();
        } else {
            QString name = model::gruppe_lesen(pos).name;
            const QString gross = name.toUpper();
            // The test runs on an upper-case copy, so the pushed name keeps its spelling:
            // "Haus.drs" becomes "Haus".
            if (gross.contains(QStringLiteral(".DRS")) || gross.contains(QStringLiteral(".DET"))) name.chop(4);
            push(name);
        }
    } else {
        cursor_schreiben();
    }
    w.makro_wartet = 0;
    w.warte_auf_linie = w.warte_auf_bogen = w.warte_auf_symbol = 0;
    pw.funktionsnummer = w.gesicherte_funktionsnummer;
}

// GETCURSORPLUS and GETCURSORMOVE pull the reference point to the macro point first, while
// GETCURSORBOX spans its rectangle from the reference point as it already stands.
void befehle_eingabe_eintragen()
{
    befehl_eintragen(QStringLiteral("GETCURSOR"), [](const QString&) { warten(Figur::keine, false, 0, 0, 0); });
    befehl_eintragen(QStringLiteral("GETCURSORPLUS"), [](const QString&) { warten(Figur::linie, true, 0, 0, 0); });
    befehl_eintragen(QStringLiteral("GETCURSORBOX"), [](const QString&) { warten(Figur::rechteck, false, 0, 0, 0); });
    befehl_eintragen(QStringLiteral("GETCURSORMOVE"), getcursormove);
    befehl_eintragen(QStringLiteral("GETLINE"), [](const QString&) { warten(Figur::keine, false, 1, 0, 0); });
    befehl_eintragen(QStringLiteral("GETARC"), [](const QString&) { warten(Figur::keine, false, 0, 1, 0); });
    befehl_eintragen(QStringLiteral("GETSYMBOL"), [](const QString&) { warten(Figur::keine, false, 0, 0, 1); });
    befehl_eintragen(QStringLiteral("INPUT"), input);
    befehl_eintragen(QStringLiteral("GETPINFO"), getpinfo);
}

} // namespace makro
