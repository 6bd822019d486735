#include "macro/makrolauf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <cmath>
#include <numbers>
#include <vector>

#include "macro/makrobefehle.h"
#include "macro/makrocompiler.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/dateiname.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zufall.h"
#include "platform/zustand.h"

namespace makro {

namespace {

Tmakrowerte& m() { return makrowerte; }

const QString literal = QStringLiteral("$@§");

using Tarbeiten = std::vector<std::pair<int, std::function<void()>>>;
struct Tfamilienarbeit {
    Tarbeiten aufruf, beginn, frisch, ende, fortsetzung;
    int naechste = 1;
};
Tfamilienarbeit& familien()
{
    static Tfamilienarbeit f;
    return f;
}
int eintragen(Tarbeiten& liste, std::function<void()> arbeit)
{
    const int n = familien().naechste++;
    liste.emplace_back(n, std::move(arbeit));
    return n;
}
void alle(const Tarbeiten& liste)
{
    const Tarbeiten kopie = liste; // a step may add or remove work
    for (const auto& [n, a] : kopie)
        if (a) a();
}


QString sekunden_text(qint64 ms) { return zahl_text(std::round(double(ms) / 10.0) / 100.0) + QStringLiteral(" s"); }

// The stack cells and the variable rows in use emptied.
void stapel_und_variablen_leeren()
{
    auto& w = m();
    for (int i = 0; i < w.stapelhoehe; ++i) w.stapel[size_t(i)].clear();
    w.stapelhoehe = 0;
    for (int i = 0; i < w.variablenanzahl; ++i) {
        w.variablennamen[size_t(i)].clear();
        w.variablenwerte[size_t(i)].clear();
    }
    w.variablenanzahl = 0;
    w.variablenstand = 0;
}

void systemvariablen_schreiben()
{
    const auto& pw = model::pw;
    const double s = model::massstab_aktuelle_ebene(), f = pw.einheitenfaktor;
    const TColor linie = platform::farbe_nach_rgb(pw.linienfarbe);
    const TColor flaeche = platform::farbe_nach_rgb(pw.flaechenfarbe);
    const QString null = QStringLiteral("0");
    const auto zahl = [](double v) { return zahl_text(v); };
    const std::pair<const char*, QString> zeilen[] = {
        {"workb", zahl(pw.blattbreite * f * s)},
        {"workh", zahl(pw.blatthoehe * f * s)},
        {"pi", zahl_text(std::numbers::pi_v<long double>)},
        {"e", zahl_text(std::numbers::e_v<long double>)},
        {"cursorx", null},
        {"cursory", null},
        {"mousebutton", null},
        {"paperleft", zahl((pw.blatt_x - pw.nullpunkt_x) * f * s)},
        {"paperright", zahl((pw.blatt_x + pw.blattbreite - pw.nullpunkt_x) * f * s)},
        {"papertop", zahl((pw.nullpunkt_y - pw.blatt_y) * f * s)},
        {"paperbottom", zahl((pw.nullpunkt_y - pw.blatt_y - pw.blatthoehe) * f * s)},
        {"maßstab", zahl(s)},
        {"einheit", pw.einheitenname},
        {"umrfaktor", zahl(f)},
        {"linex1", null},
        {"liney1", null},
        {"linex2", null},
        {"liney2", null},
        {"linewidth", null},
        {"linestyle", null},
        {"linered", null},
        {"linegreen", null},
        {"lineblue", null},
        {"arcxm", null},
        {"arcym", null},
        {"arcrx", null},
        {"arcry", null},
        {"arcw1", null},
        {"arcw2", null},
        {"arcw3", null},
        {"arcwidth", null},
        {"arcstyle", null},
        {"acred", null},
        {"arcgreen", null},
        {"arcblue", null},
        {"progpath", platform::programmordner()},
        {"plred", ganz_text(platform::rot(linie))},
        {"plgreen", ganz_text(platform::gruen(linie))},
        {"plblue", ganz_text(platform::blau(linie))},
        {"prred", ganz_text(platform::rot(flaeche))},
        {"prgreen", ganz_text(platform::gruen(flaeche))},
        {"prblue", ganz_text(platform::blau(flaeche))},
        {"fkey", null},
    };
    auto& w = m();
    for (const auto& [name, wert] : zeilen) {
        const size_t i = w.variablenanzahl;
        if (i >= w.variablennamen.size()) {
            w.variablennamen.resize(i + 1);
            w.variablenwerte.resize(i + 1);
        }
        w.variablennamen[i] = QString::fromUtf8(name);
        w.variablenwerte[i] = wert;
        ++w.variablenanzahl;
    }
    w.variablenstand = 0;
    w.fkey_zeile = 42;
}

void fortsetzung_vorbereiten()
{
    alle(familien().fortsetzung);
    auto& w = m();
    w.makro_wartet = w.warte_auf_linie = w.warte_auf_bogen = w.warte_auf_symbol = 0;
    model::pw.funktionsnummer = w.gesicherte_funktionsnummer;
    model::pw.doppelpuffer = 1;
}

} // namespace

namespace {
Tlaufanschluesse vorgaben()
{
    Tlaufanschluesse n;
    n.quelltext = [] { return QString(); };
    n.alle_sichern = [] {};
    n.makropanel = [](bool) {};
    n.panelmodus = [](bool) {};
    n.editor_wegschieben = [](bool) {};
    n.editor_schliessen = [] {};
    n.hervorhebung_anhalten = [] {};
    n.fortsetzung_planen = [] {};
    n.editor_zeigen = [] {};
    n.statustext = [](const QString& t) { platform::oberflaeche().statustext(t); };
    n.laufzeit = [](const QString&) {};
    n.debugzahlen = [](int, int, int, int) {};
    n.sekundaerfarbe = [](TColor) {};
    n.knopffarbe = [] { return TColor(0xF0F0F0); };
    n.ereignisse_verarbeiten = [] {};
    return n;
}
} // namespace

Tlaufanschluesse& laufanschluesse()
{
    static Tlaufanschluesse a = vorgaben();
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makrolauf", laufanschluesse(), quelltext, alle_sichern, makropanel, panelmodus,
                                 editor_wegschieben, editor_schliessen, hervorhebung_anhalten, fortsetzung_planen,
                                 editor_zeigen, statustext, laufzeit, debugzahlen, sekundaerfarbe, knopffarbe,
                                 ereignisse_verarbeiten)

namespace {
[[maybe_unused]] const bool zurueckgesetzt = platform::zustand_registrieren([] { laufanschluesse() = vorgaben(); });
} // namespace

int bei_jedem_aufruf(std::function<void()> arbeit) { return eintragen(familien().aufruf, std::move(arbeit)); }
int bei_laufbeginn(std::function<void()> arbeit) { return eintragen(familien().beginn, std::move(arbeit)); }
int bei_frischem_start(std::function<void()> arbeit) { return eintragen(familien().frisch, std::move(arbeit)); }
int bei_laufende(std::function<void()> arbeit) { return eintragen(familien().ende, std::move(arbeit)); }
int bei_fortsetzung(std::function<void()> arbeit) { return eintragen(familien().fortsetzung, std::move(arbeit)); }

void laufarbeit_entfernen(int nummer)
{
    auto& f = familien();
    for (Tarbeiten* l : {&f.aufruf, &f.beginn, &f.frisch, &f.ende, &f.fortsetzung})
        std::erase_if(*l, [nummer](const auto& e) { return e.first == nummer; });
}

QStringList zeile_zerlegen(const QString& zeile) { return zeile_scannen(zeile, QString()).tokens; }

QStringList quelltext_zerlegen(const QString& quelltext) { return quelltext_kompilieren(quelltext); }

bool endet_lauf(const QString& token)
{
    if (token.isEmpty()) return true;
    const qsizetype p = token.indexOf(QLatin1Char('#'));
    return p >= 0 && p == token.size() - 1;
}

namespace {
// What a token resolves to, kept beside the token list so that a loop does
// no keyword search, no case folding and no search of the variable names per
// pass. The entry holds a shared copy of the token and of befehlskette:
// whatever changes the list (INCLUDE, an editor or file run, the debug panel)
// gives the token other text data, so comparing the data pointers finds a
// stale entry. The rows of its names hold for one stand of the variable table.
struct Taufloesung {
    QString token;
    QString kette;
    bool endet = false; // endet_lauf
    bool schluesselwort = false;
    QString gross; // the keyword as the frame runs it
    uint64_t befehlsstand = 0; // of the branch found for it
    Tbefehl zweig = nullptr;
    QString klein; // variable names are kept in lower case
    qsizetype auf = -1; // position of "[" when a name follows
    QString innen; // lower-cased name between "[" and "]"
    QString wert; // what is pushed when no variable replaces the token
    uint64_t stand = 0; // variablenstand of the two rows
    int zeile = -1; // first row named klein
    int innen_zeile = -1; // first row named innen
};
std::vector<Taufloesung> aufloesungen;
[[maybe_unused]] const bool aufloesungen_registriert =
    platform::zustand_registrieren([] { aufloesungen.clear(); });

bool gleiche_daten(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// Is the upper-cased token a keyword, i.e. is "&$" + it + "$&" in the chain?
// A token without "$" and "&" is found exactly when it stands whole between
// an "&$" and a "$&", so the words so placed are gathered once per chain.
bool im_befehlsnamen(const QString& gross, const QString& kette)
{
    static QString bekannt;
    static QSet<QString> woerter;
    if (gross.isEmpty() || gross.contains(QLatin1Char('$')) || gross.contains(QLatin1Char('&')))
        return kette.contains(QStringLiteral("&$") + gross + QStringLiteral("$&"));
    if (!gleiche_daten(bekannt, kette)) {
        if (bekannt != kette) {
            woerter.clear();
            const QString auf = QStringLiteral("&$");
            const qsizetype n = kette.size();
            for (qsizetype i = kette.indexOf(auf); i >= 0; i = kette.indexOf(auf, i + 1)) {
                qsizetype j = i + 2;
                while (j < n && kette[j] != QLatin1Char('$') && kette[j] != QLatin1Char('&')) ++j;
                if (j > i + 2 && j + 1 < n && kette[j] == QLatin1Char('$') && kette[j + 1] == QLatin1Char('&'))
                    woerter.insert(kette.mid(i + 2, j - i - 2));
            }
        }
        bekannt = kette;
    }
    return woerter.contains(gross);
}

// A literal's mark is taken off whatever is pushed (the first three characters).
void literal_abnehmen(QString& t)
{
    if (t.indexOf(QLatin1Char('$')) >= 0 && t.contains(literal)) t.remove(0, 3);
}

Taufloesung& aufloesen(int index, const QString& t)
{
    if (size_t(index) >= aufloesungen.size()) aufloesungen.resize(size_t(m().programm.size()));
    Taufloesung& e = aufloesungen[size_t(index)];
    const QString& kette = m().befehlskette;
    if (gleiche_daten(e.token, t) && gleiche_daten(e.kette, kette)) return e;
    e = Taufloesung{};
    e.token = t;
    e.kette = kette;
    e.endet = endet_lauf(t);
    // A token longer than the chain is no keyword: no upper-case copy of a
    // long text (a literal read from a file) is made for nothing.
    if (t.size() <= kette.size()) {
        e.gross = t.toUpper();
        e.schluesselwort = im_befehlsnamen(e.gross, kette);
        if (e.schluesselwort) return e;
    }
    e.klein = name_klein(t);
    const qsizetype auf = t.indexOf(QLatin1Char('[')), zu = t.indexOf(QLatin1Char(']'));
    if (auf >= 0 && zu >= 0 && auf < zu) {
        e.auf = auf;
        e.innen = name_klein(QStringView(t).mid(auf + 1, zu - auf - 1));
    }
    e.wert = t;
    literal_abnehmen(e.wert);
    return e;
}

template <typename T> void schieben(T&& t)
{
    try {
        push(std::forward<T>(t));
    } catch (const Ttextgrenze&) {
        textgrenze_melden(QString());
    } catch (const Tmakroausnahme&) {
        qdfehler(13, t); // a full stack stops the run instead of wrapping
    }
}

void auswerten(Taufloesung& e)
{
    if (e.schluesselwort) {
        if (e.befehlsstand != befehlsstand()) {
            befehle_eintragen();
            e.zweig = befehl_suchen(e.gross);
            e.befehlsstand = befehlsstand();
        }
        ausfuehren_zweig(e.gross, e.zweig);
        return;
    }
    if (const uint64_t stand = variablenstand(); e.stand != stand) {
        e.zeile = variablenzeile(e.klein);
        e.innen_zeile = e.auf >= 0 ? variablenzeile(e.innen) : -1;
        e.stand = stand;
    }
    if (e.zeile < 0 && e.innen_zeile < 0) {
        schieben(e.wert);
        return;
    }
    // A value that names a later variable is replaced again.
    const auto& werte = m().variablenwerte;
    QString t;
    if (e.innen_zeile >= 0) {
        t = e.token.left(e.auf + 1) + werte[size_t(e.innen_zeile)] + QStringLiteral("]");
        werte_einsetzen(t, -1);
    } else {
        t = werte[size_t(e.zeile)];
        werte_einsetzen(t, e.zeile);
    }
    literal_abnehmen(t);
    schieben(std::move(t));
}
} // namespace

void befehlinterpretieren(int index)
{
    if (index < 0 || index >= m().programm.size()) throw Tmakroausnahme{};
    auswerten(aufloesen(index, m().programm[index]));
}

void frischer_start()
{
    befehle_eintragen();
    auto& w = m();
    stapel_und_variablen_leeren();
    w.schleifentiefe = w.aufruftiefe = w.programmzeiger = 0;
    w.bedingungstiefe = w.bedingungsziel = 0;
    w.sprungmarkenanzahl = w.unterprogrammtiefe = 0;
    for (int i = 1; i <= 1000; ++i) {
        w.unterprogrammnamen[size_t(i)].clear();
        w.sprungmarkennamen[size_t(i)].clear();
        w.sprungmarkenpositionen[size_t(i)] = 0;
    }
    w.programmlaenge = uint16_t(w.programm.size());
    if (w.befehlskette.isEmpty()) w.befehlskette = befehlskette_bilden();
    alle(familien().frisch);
    w.flaechenfarbe_gesichert = model::pw.flaechenfarbe;
    systemvariablen_schreiben();
}

namespace {
struct Tabbruch {
    bool gewuenscht = false;
};
Tabbruch abbruch;
[[maybe_unused]] const bool abbruch_registriert = platform::zustand_registrieren([] { abbruch = {}; });
} // namespace

void lauf_abbrechen() { abbruch.gewuenscht = true; }
bool abbruch_gewuenscht() { return abbruch.gewuenscht; }

bool abbruch_nachsehen(uint32_t& letzter_blick)
{
    if (platform::tickzaehler() - letzter_blick >= abbruch_zeitabstand_ms) {
        laufanschluesse().ereignisse_verarbeiten();
        letzter_blick = platform::tickzaehler();
    }
    return abbruch.gewuenscht;
}

void hauptschleife()
{
    auto& w = m();
    if (w.programmzeiger >= w.programm.size()) return;
    // The entry of the end check is the one the next pass evaluates.
    Taufloesung* e = &aufloesen(w.programmzeiger, w.programm[w.programmzeiger]);
    if (e->endet) return;
    // An endless loop must not hang the program with the drawing unsaved:
    // the window handles its events (Escape, the cancel button) by the clock,
    // since one keyword may cost far more than thousands of pushes.
    uint32_t letzter_blick = platform::tickzaehler();
    int bis_zur_uhr = uhr_pruefabstand;
    for (;;) {
        const bool schluesselwort = e->schluesselwort; // the entry may move while the keyword runs
        auswerten(*e);
        ++w.programmzeiger;
        if (schluesselwort || --bis_zur_uhr <= 0) {
            bis_zur_uhr = uhr_pruefabstand;
            const uint32_t jetzt = platform::tickzaehler();
            if (jetzt - letzter_blick >= abbruch_zeitabstand_ms) {
                laufanschluesse().ereignisse_verarbeiten();
                letzter_blick = platform::tickzaehler();
            }
        }
        if (abbruch.gewuenscht) w.makrofehler = 1;
        if (model::pw.funktionsnummer == model::fnr::makroeingabe || w.makrofehler == 1) return;
        if (w.programmzeiger >= w.programm.size()) return;
        e = &aufloesen(w.programmzeiger, w.programm[w.programmzeiger]);
        if (e->endet) return;
    }
}

bool dateilauf() { return !m().makrodateiname.isEmpty(); }

void debugpruefung()
{
    auto& w = m();
    if (!w.debugmodus || dateilauf()) return;
    int wenn = 0, endewenn = 0, def = 0, var = 0;
    for (const QString& t : w.programm) {
        const QString g = t.toUpper();
        if (g == QStringLiteral("IF"))
            ++wenn;
        else if (g == QStringLiteral("ENDIF"))
            ++endewenn;
        else if (g == QStringLiteral("DEF"))
            ++def;
        if (t.startsWith(QLatin1Char('/')) && t.size() > 1) ++var;
    }
    laufanschluesse().debugzahlen(wenn, endewenn, def, var);
    if (wenn != endewenn) {
        platform::warnung(QStringLiteral("Fehler: unterschiedliche Anzahl IF und ENDIF"));
        w.makrofehler = 1;
    }
    if (var != def) {
        platform::warnung(QStringLiteral("Fehler: unterschiedliche Anzahl /var und DEF"));
        w.makrofehler = 1;
    }
}

void interpreter()
{
    auto& w = m();
    if (w.makro_wartet == 0)
        frischer_start();
    else
        fortsetzung_vorbereiten();
    debugpruefung();
    if (w.makrofehler == 0) hauptschleife();
    laufende();
}

void laufende()
{
    auto& w = m();
    auto& a = laufanschluesse();
    const bool angehalten =
        w.makrofehler == 0 && model::pw.funktionsnummer == model::fnr::makroeingabe && w.makro_wartet == 1;
    if (!angehalten) {
        alle(familien().ende);
        hinweis_verbergen();
        a.panelmodus(false);
        a.makropanel(false);
        if (!w.makroverzeichnis_alt.isEmpty()) {
            w.makroverzeichnis = w.makroverzeichnis_alt;
            w.makroverzeichnis_alt.clear();
        }
        if (!w.debugmodus && !dateilauf()) a.editor_wegschieben(false);
        if (dateilauf()) {
            w.programm = w.programmbackup;
            w.programmlaenge = uint16_t(w.programm.size());
            stapel_und_variablen_leeren();
        }
    }
    model::pw.flaechenfarbe = w.flaechenfarbe_gesichert;
    a.sekundaerfarbe(model::pw.flaechenfarbe);
}

namespace {
bool laufend = false;
} // namespace

bool lauf_aktiv() { return laufend; }

void lauf_starten(bool vom_editor)
{
    // A timer or menu reached while a run pumps events must not start a
    // second run over the first one's stack, program and backup.
    if (laufend) return;
    laufend = true;
    struct Tende {
        ~Tende() { laufend = false; }
    } ende;
    befehle_eintragen();
    auto& w = m();
    auto& a = laufanschluesse();
    auto& pw = model::pw;
    abbruch.gewuenscht = false;
    if (vom_editor) a.alle_sichern();
    model::auswahl_aufheben(pw.funktionsnummer);
    if (vom_editor) w.makrodateiname.clear();
    platform::zufall_neu_saeen();
    makrozeichnen.makrodialogfarbe = a.knopffarbe();
    alle(familien().aufruf);
    const bool datei = dateilauf();
    bool vorzeitig = false;
    const bool durchgelaufen = platform::waechter("macro/makrolauf/lauf_starten", [&] {
        if (pw.funktionsnummer == model::fnr::makroeingabe) {
            pw.doppelpuffer = 0;
            interpreter();
            pw.doppelpuffer = 1;
        } else {
            alle(familien().beginn);
            a.makropanel(true);
            a.panelmodus(true);
            platform::oberflaeche().pause(5);
            w.makrofehler = w.makro_wartet = w.warte_auf_linie = w.warte_auf_bogen = w.warte_auf_symbol = 0;
            if (!w.debugmodus && !datei) {
                a.editor_wegschieben(true);
                platform::oberflaeche().pause(1);
            }
            QElapsedTimer uhr;
            uhr.start();
            if (datei) {
                QStringList tokens;
                uint32_t letzter_blick = platform::tickzaehler();
                const Tladefehler f = tokenliste_laden(w.makrodateiname, tokens, token_hoechstzahl,
                                                       [&letzter_blick] { return abbruch_nachsehen(letzter_blick); });
                if (f != Tladefehler::keiner) {
                    // Nothing of the editor's program is lost: the run ends before it starts
                    // (stopped by the user: without a message).
                    if (f != Tladefehler::abgebrochen) platform::fehlermeldung(ladefehler_text(f, w.makrodateiname));
                    w.makrofehler = 1;
                    w.programm = w.programmbackup;
                    laufende();
                    w.makrodateiname.clear();
                    a.editor_schliessen();
                    pw.doppelpuffer = 1;
                    vorzeitig = true;
                    return;
                }
                w.programm = tokens;
            } else {
                w.programm = quelltext_kompilieren(a.quelltext(), [&a](const QString& t) {
                    a.statustext(t);
                    if (!t.isEmpty()) platform::oberflaeche().pause(1);
                });
            }
            w.programmlaenge = uint16_t(w.programm.size());
            a.laufzeit(sekunden_text(uhr.elapsed()));
            w.befehlskette = befehlskette_bilden();
            pw.doppelpuffer = 0;
            interpreter();
            pw.doppelpuffer = 1;
            a.laufzeit(sekunden_text(uhr.elapsed()));
            platform::oberflaeche().neu_zeichnen();
        }
    });
    if (!durchgelaufen) {
        // A failure outside the keywords ends the run like any other end,
        // so that the main window is not left locked.
        pw.doppelpuffer = 1;
        w.makrofehler = 1;
        if (pw.funktionsnummer == model::fnr::makroeingabe && w.makro_wartet == 1) {
            pw.funktionsnummer = w.gesicherte_funktionsnummer;
            w.makro_wartet = 0;
        }
        laufende();
    }
    if (vorzeitig) return;
    const bool wartet = w.makro_wartet == 1 && pw.funktionsnummer == model::fnr::makroeingabe;
    if (datei) {
        a.editor_schliessen();
        if (!wartet) w.makrodateiname.clear();
    }
    pw.doppelpuffer = 1;
}

void datei_ausfuehren(const QString& datei)
{
    // The pause comes first: a run that an event starts in it must not find
    // this one's file name and backup half set.
    platform::oberflaeche().pause(1);
    if (laufend) return;
    auto& w = m();
    // Every macro file run starts here: a name that differs from the file
    // only in letter case runs that file.
    w.makrodateiname = platform::datei_in_anderer_schreibung(datei);
    w.makroverzeichnis_alt = w.makroverzeichnis;
    QString ordner = QFileInfo(w.makrodateiname).absolutePath();
    if (!ordner.endsWith(QLatin1Char('/'))) ordner += QLatin1Char('/');
    w.makroverzeichnis = ordner;
    w.programmbackup = w.programm;
    lauf_starten(false);
}

void eingabe_abwarten()
{
    auto& w = m();
    auto& pw = model::pw;
    w.gesicherte_funktionsnummer = pw.funktionsnummer;
    pw.funktionsnummer = model::fnr::makroeingabe;
    platform::oberflaeche().startparameter();
    w.makro_wartet = 1;
    warten_beginnt();
}

void warten_beginnt()
{
    if (dateilauf())
        laufanschluesse().hervorhebung_anhalten();
    else
        laufanschluesse().editor_schliessen();
}

void wartenden_lauf_beenden()
{
    auto& w = m();
    if (laufend || w.makro_wartet != 1) return;
    auto& pw = model::pw;
    if (pw.funktionsnummer == model::fnr::makroeingabe) pw.funktionsnummer = w.gesicherte_funktionsnummer;
    w.makro_wartet = w.warte_auf_linie = w.warte_auf_bogen = w.warte_auf_symbol = 0;
    // Stopped as by the cancel button of a running macro: no message.
    w.makrofehler = 1;
    abbruch.gewuenscht = false;
    const bool datei = dateilauf();
    laufende();
    auto& a = laufanschluesse();
    if (datei) {
        a.editor_schliessen();
        w.makrodateiname.clear();
    } else {
        // The wait had closed the editor the run was started from.
        a.editor_zeigen();
    }
    platform::oberflaeche().neu_zeichnen();
}

void fortsetzen()
{
    if (m().makro_wartet == 1 && dateilauf())
        laufanschluesse().fortsetzung_planen();
    else
        laufanschluesse().editor_zeigen();
}

void dateien_suchen(const QString& muster, QStringList& liste)
{
    const QString m_ = QDir::fromNativeSeparators(muster);
    const qsizetype schnitt = m_.lastIndexOf(QLatin1Char('/'));
    QString ordner = schnitt >= 0 ? m_.left(schnitt + 1) : QStringLiteral("./");
    const QString maske = m_.mid(schnitt + 1);
    QDir d(ordner);
    // In name order, so that a search by name finds the same file every time.
    const QDir::SortFlags ordnung = QDir::Name | QDir::IgnoreCase;
    const auto dateien =
        d.entryInfoList(QStringList{maske}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, ordnung);
    for (const QFileInfo& f : dateien) liste << ordner + f.fileName();
    const auto unter = d.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, ordnung);
    for (const QFileInfo& u : unter) {
        if (u.fileName().startsWith(QLatin1Char('.')) || u.isSymLink()) continue;
        dateien_suchen(ordner + u.fileName() + QLatin1Char('/') + maske, liste);
    }
}

QChar aktivstilchar(int textstil)
{
    const QString t = QString::number(textstil);
    return t.size() == 1 ? t[0] : QLatin1Char('0');
}

} // namespace makro
