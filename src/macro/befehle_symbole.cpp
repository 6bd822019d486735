/*
 * Runs the macro keywords that place symbols in the drawing, read and change a symbol's labelled
 * values, define masks and query the parts list. Each handler takes its operands from the macro
 * stack, then drives the shared form symbolinfo() or the shared list stueckliste(), or, for
 * LOADSYM, the current selection of the model. Because these objects are shared, what one keyword
 * leaves in them can be what the next one reads: SETSYMMASK starts from the symbol named earlier,
 * and GETLISTINFO needs a list that CREATESYMLIST has built before. befehle_symbole_eintragen()
 * ties the handlers to their keywords.
 */
#include "macro/befehle_symbole.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "files/einstellungen.h"
#include "files/symboldatei.h"
#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "measure/vermassung.h"
#include "model/transformation.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zustand.h"
#include "text_symbols/stueckliste.h"
#include "text_symbols/symbolinfo.h"

#include "macro/makrolauf.h"
#include "macro/makrozeichnen.h"
#include "platform/waechter.h"

namespace makro {

Tsymbolbefehlswerte symbolbefehlswerte;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolbefehlswerte)

namespace {
// Local to this file, so other code fills it through symbolbefehlsanschluesse(). The function in
// it may be unset; b_loadsym tests it before the call.
Tsymbolbefehlsanschluesse symbolbefehlshooks;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolbefehlshooks)
} // namespace

Tsymbolbefehlsanschluesse& symbolbefehlsanschluesse() { return symbolbefehlshooks; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("symbolbefehle", symbolbefehlshooks, symbolverzeichnis)

namespace {

using model::pw;

// A name matches a label or title ignoring case.
bool passt(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// The loop runs on after a hit, so among equal names the last one wins: for the list "A", "b", "B"
// and the name "b" the result is 2. Without a hit it is -1, which callers must check before using
// it as an index.
int letzter_treffer(const QStringList& liste, const QString& name)
{
    int gefunden = -1;
    for (int i = 0; i < liste.size(); ++i)
        if (passt(liste[i], name)) gefunden = i;
    return gefunden;
}

// A number of the stack or, when it is none, nothing.
bool zahl_lesen(int k, long double& wert)
{
    // When zahl throws, the assignment is not reached, so wert keeps what the caller stored in it
    // beforehand.
    try {
        wert = zahl(k);
        return true;
    } catch (const Tmakroausnahme&) {
        // A value that is no number: the caller keeps its default.
        return false;
    }
}

// An empty folder stays empty; adding the slash to it would turn a relative pattern into one at
// the root.
QString programmpfad()
{
    QString p = platform::programmordner();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// A closing backslash is accepted as well, since symboldateien_suchen turns it into a slash later.
QString mit_schraegstrich(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    return ordner;
}

void makropunkt(double& x, double& y)
{
    x = makrozeichnen.makropunkt_x;
    y = makrozeichnen.makropunkt_y;
}

// From the top down the stack holds the mode, the file name and then the extras of the mode: an
// angle for 2, 3 and 5, and below it height and width for 1, 3, 4 and 5. The angle therefore has
// to be taken off before the size is read. A mode that is no integer counts as 0, which takes no
// extras and turns the symbol by the coordinate rotation alone.
void b_loadsym(const QString& kw)
{
    if (!genug(2, kw)) return;
    QString datei = wert(1);
    int32_t modus = 0;
    const bool ganz = ganz_lesen(wert(0), modus);
    entfernen(2);
    if (!datei.toUpper().contains(QStringLiteral(".DRS"))) datei += QStringLiteral(".DRS");

    const QString mv = makrowerte.makroverzeichnis;
    // The macro folder, or the program folder when none is set, goes first; the catalogue folder
    // is asked only if that finds nothing. Of several hits the first one is loaded.
    QStringList gefunden = symboldateien_suchen((mv.isEmpty() ? programmpfad() : mit_schraegstrich(mv)) + datei);
    if (gefunden.isEmpty()) {
        const auto& sv = symbolbefehlsanschluesse().symbolverzeichnis;
        if (sv) gefunden = symboldateien_suchen(mit_schraegstrich(sv()) + datei);
    }
    if (gefunden.isEmpty()) {
        qdfehler(20, datei);
        return;
    }

    const int m = ganz ? modus : 0;
    const double s = makrowerte.wirksamer_massstab;
    double winkel = pw.koordinatendrehung;
    double breite = 0, hoehe = 0;
    if (m == 2 || m == 3 || m == 5) {
        if (genug(1, kw)) {
            long double w = 0;
            winkel = (zahl_lesen(0, w) ? double(w) : 0) + pw.koordinatendrehung;
            entfernen(1);
        } else {
            winkel = 0;
        }
    } else if (m == 1 || m == 4) {
        winkel = 0;
    }
    // Missing extras are reported once; the symbol still goes in.
    if ((m == 1 || m == 3 || m == 4 || m == 5) && makrowerte.makrofehler == 0) {
        if (genug(2, kw)) {
            long double b = 0, h = 0;
            // Converts the size from display units at the current scale to drawing units: a width
            // of 5 with unit factor 0.1 and scale 0.5 becomes 5 / 0.05 = 100. With a divisor of 0
            // both sizes stay 0 and the fitting below is skipped.
            const double teiler = pw.einheitenfaktor * s;
            if (zahl_lesen(1, b) && zahl_lesen(0, h) && teiler != 0) {
                breite = double(b) / teiler;
                hoehe = double(h) / teiler;
            }
            entfernen(2);
        }
    }

    auto& mw = model::modellwerte;
    bool gelesen = false;
    try {
        pw.dateivorgang = 1;
        gelesen = files::symboldatei_laden(gefunden.first());
        pw.dateivorgang = 0;
        if (!gelesen) {
            mw.symbol_eingefuegt = 0;
            return;
        }
        model::auswahl_auswerten();
        const double alt = files::symbolwerte.alter_ebenenmassstab;
        // Brings the symbol from the layer scale it was saved with to the current one: saved at 1
        // and loaded at 0.5, it grows by the factor 2. This must come before the fitting, which
        // measures the frame.
        if (s > 0 && alt != s) {
            model::auswahl_skalieren(alt / s, alt / s);
            model::auswahl_auswerten();
        }
        if (breite != 0 && hoehe != 0) {
            const auto& r = pw.auswahlrahmen;
            const double bw = r.max_x - r.min_x, bh = r.max_y - r.min_y;
            if (bw > 0 && bh > 0) {
                // A frame of 20 by 10 and a wanted size of 40 by 30 give the factors 2 and 3.
                // Modes 1 and 3 use the smaller for both, so the symbol keeps its proportions and
                // becomes 40 by 20; modes 4 and 5 stretch it to the full 40 by 30.
                double sx = breite / bw, sy = hoehe / bh;
                if (m != 4 && m != 5) sx = sy = std::min(sx, sy);
                model::auswahl_skalieren(sx, sy);
                model::auswahl_auswerten();
            }
        }
        // Turning comes after the fitting, so the wanted width and height apply to the unrotated
        // symbol.
        if (winkel != 0) model::auswahl_drehen(0, 0, 0, winkel, !model::fnr::stuetzpunkte_bleiben(pw.funktionsnummer));
        double px = 0, py = 0;
        makropunkt(px, py);
        if (px != 0 && py != 0) model::auswahl_verschieben(px, py);
        else model::auswahl_verschieben(pw.blatt_x, pw.blatt_y);
        model::auswahl_aufheben_ohne_neuzeichnen();
        pw.zeichnung_geaendert = 1;
        if (auto& n = platform::oberflaeche().neu_zeichnen) n();
    } catch (...) {
        // A symbol that fails halfway is taken out again, not left half placed;
        // the frame reports the keyword's failure.
        pw.dateivorgang = 0;
        mw.symbol_eingefuegt = 0;
        // If loading itself threw, gelesen is still false and no step is discarded.
        if (gelesen) {
            model::auswahl_aufheben_ohne_neuzeichnen();
            model::schritt_verwerfen();
            if (auto& n = platform::oberflaeche().neu_zeichnen) n();
        }
        throw;
    }
    mw.symbol_eingefuegt = 0;
}

// symbolinfo_datei := symbol and the form filled for it.
symbole::Tsymbolinfo& formular(const QString& symbol)
{
    symbole::symbolinfowerte.symbolinfo_datei = symbol;
    symbole::symbolinfo().anzeigen();
    return symbole::symbolinfo();
}

// The answer is also "-" when no label matches. If several of the ten rows carry the label, the
// last one supplies the value.
void b_getsyminfo(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString symbol = wert(1), feld = wert(0);
    QString ergebnistext = QStringLiteral("-");
    // A symbol whose form cannot be filled (file, memory) answers "-".
    platform::waechter("macro/befehle_symbole/b_getsyminfo", [&] {
        auto& f = formular(symbol);
        for (int i = 0; i < 10; ++i)
            if (passt(f.beschriftungen[size_t(i)], feld)) ergebnistext = f.werte[size_t(i)];
    });
    ergebnis(2, ergebnistext);
}

// Writes the new value to every row with the label, where GETSYMINFO reads only the last. The
// operands are gone before the form is touched, so the stack is the same whether storing works or
// not.
void b_setsyminfo(const QString& kw)
{
    if (!genug(3, kw)) return;
    const QString symbol = wert(2), feld = wert(1), neu = wert(0);
    entfernen(3);
    // A symbol whose form cannot be filled or stored keeps its values.
    platform::waechter("macro/befehle_symbole/b_setsyminfo", [&] {
        auto& f = formular(symbol);
        for (int i = 0; i < 10; ++i)
            if (passt(f.beschriftungen[size_t(i)], feld)) f.werte[size_t(i)] = neu;
        f.ok();
    });
}

void b_setsymmask(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString symbol = wert(1), maske = wert(0);
    entfernen(2);
    // The form is filled for the symbol named before; the labels of the mask
    // and its name then go to the new symbol, its values stay.
    auto& f = symbole::symbolinfo();
    f.anzeigen();
    // The lookup comes before symbolinfo_datei changes, so an unknown mask ends here with the form
    // still set to the earlier symbol.
    const int i = letzter_treffer(f.masken, maske);
    if (i < 0) {
        qdfehler(14, maske);
        return;
    }
    auto& w = symbole::symbolinfowerte;
    // A mask that cannot be stored for the symbol leaves it as it was; the flag below is reset anyway.
    platform::waechter("macro/befehle_symbole/b_setsymmask", [&] {
        f.maske_waehlen(i);
        w.symbolinfo_datei = symbol;
        w.symbolinfo_ohne_werte = 1;
        f.ok();
    });
    w.symbolinfo_ohne_werte = 0;
}

// The mask name and the count lie above the labels. A count that is no integer ends the keyword
// with an exception, and a negative one is treated as 0, giving a mask with empty labels.
void b_createmask(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString maske = wert(1);
    int32_t n = 0;
    if (!ganz_lesen(wert(0), n)) throw Tmakroausnahme{};
    n = std::max(0, n);
    entfernen(2);
    if (!genug(n, kw)) return;
    auto& f = symbole::symbolinfo();
    f.anzeigen();
    f.maske_anpassen();
    // A mask the form cannot store is dropped; the editing flag is reset below.
    platform::waechter("macro/befehle_symbole/b_createmask", [&] {
        for (auto& e : f.labeleditoren) e.clear();
        for (int i = 0; i < n; ++i) {
            // The topmost label goes into the first editor: after pushing A, B, C with the count
            // 3, the editors hold C, B, A. Labels beyond the tenth are still removed, so the stack
            // comes out right.
            if (i < 10) f.labeleditoren[size_t(i)] = wert(0);
            entfernen(1);
        }
        for (int i = 0; i < 10; ++i) f.labeleditor_geaendert(i);
        f.maskenname = maske;
        f.maske_speichern();
    });
    // A refused name leaves nothing half-edited for the next showing.
    f.maske_bearbeiten = false;
}

// Replaces its operand with "1" when the list kind was found and chosen, otherwise with "0". An
// unknown kind is no error here, unlike in CREATESYMLIST.
void b_setmask(const QString& kw)
{
    if (!genug(1, kw)) return;
    auto& s = symbole::stueckliste();
    s.anzeigen();
    const int i = letzter_treffer(s.listenarten, wert(0));
    if (i < 0) {
        wert(0) = QStringLiteral("0");
        return;
    }
    s.art_waehlen(i);
    s.schliessen();
    wert(0) = QStringLiteral("1");
}

void b_createsymlist(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString art = wert(0);
    entfernen(1);
    auto& s = symbole::stueckliste();
    s.anzeigen();
    const int i = letzter_treffer(s.listenarten, art);
    if (i < 0) {
        symbolbefehlswerte.stueckliste_erzeugt = 0;
        qdfehler(15, art);
        return;
    }
    // Only a list that was built counts as made: GETLISTINFO must not read a half-built one.
    symbolbefehlswerte.stueckliste_erzeugt = 0;
    // A list that cannot be built pushes no count.
    platform::waechter("macro/befehle_symbole/b_createsymlist", [&] {
        s.art_waehlen(i);
        push(ganz_text(s.eintraege()));
        // Set last, so an exception while choosing, counting or pushing leaves 0 and GETLISTINFO
        // answers with error 16.
        symbolbefehlswerte.stueckliste_erzeugt = 1;
    });
}

// On each error the two operands stay on the stack; only a successful query replaces them with the
// cell's text.
void b_getlistinfo(const QString& kw)
{
    if (!genug(2, kw)) return;
    if (symbolbefehlswerte.stueckliste_erzeugt != 1) {
        qdfehler(16, kw);
        return;
    }
    const auto& s = symbole::stueckliste();
    const QString spaltenname = wert(1);
    int spalte = -1;
    // This name stands for column 1 whatever its title says; other names are compared with the
    // titles in row 0.
    if (passt(spaltenname, QStringLiteral("SYMBOLNAME"))) {
        spalte = 1;
    } else {
        for (int c = 0; c < 12; ++c)
            if (passt(s.zeilen[0][size_t(c)], spaltenname)) spalte = c;
    }
    if (spalte < 0) {
        qdfehler(17, spaltenname);
        return;
    }
    if (s.zeilen.size() < 3) {
        qdfehler(19, kw);
        return;
    }
    int32_t zeile = 0;
    if (!ganz_lesen(wert(0), zeile)) {
        qdfehler(18, kw);
        return;
    }
    // Row 0 gives the column title itself. With 5 rows, 0 to 4 are valid, and -1 or 5 yields an
    // empty text instead of an error.
    const QString text = zeile >= 0 && size_t(zeile) < s.zeilen.size() ? s.zeilen[size_t(zeile)][size_t(spalte)] : QString();
    ergebnis(2, text);
}

} // namespace

// The last slash separates folder and mask: "a\b\x*.DRS" gives "a/b/" and "x*.DRS". A missing
// folder or an empty mask returns an empty list, which b_loadsym takes as the sign to try its next
// folder.
QStringList symboldateien_suchen(const QString& muster)
{
    QString m = muster;
    m.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype schnitt = m.lastIndexOf(QLatin1Char('/'));
    const QString ordner = schnitt >= 0 ? m.left(schnitt + 1) : QStringLiteral("./");
    const QString maske = m.mid(schnitt + 1);
    QStringList liste;
    if (maske.isEmpty() || !QFileInfo(ordner).isDir()) return liste;
    dateien_suchen(m, liste);
    return liste;
}

void befehle_symbole_eintragen()
{
    befehl_eintragen(QStringLiteral("LOADSYM"), b_loadsym);
    befehl_eintragen(QStringLiteral("GETSYMINFO"), b_getsyminfo);
    befehl_eintragen(QStringLiteral("SETSYMINFO"), b_setsyminfo);
    befehl_eintragen(QStringLiteral("SETSYMMASK"), b_setsymmask);
    befehl_eintragen(QStringLiteral("CREATEMASK"), b_createmask);
    befehl_eintragen(QStringLiteral("SETMASK"), b_setmask);
    befehl_eintragen(QStringLiteral("CREATESYMLIST"), b_createsymlist);
    befehl_eintragen(QStringLiteral("GETLISTINFO"), b_getlistinfo);
}

} // namespace makro
