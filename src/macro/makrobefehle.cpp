#include "macro/makrobefehle.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <cmath>
#include <iterator>
#include <new>
#include <vector>

#include "macro/makrowerte.h"
#include "model/berechnungen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/zahltext.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zustand.h"

namespace makro {

namespace {

QHash<QString, Tbefehl>& tabelle()
{
    static QHash<QString, Tbefehl> t;
    return t;
}

Tmakrowerte& m() { return makrowerte; }

uint64_t tabellenstand = 1;

} // namespace

Tmakroanschluesse& makroanschluesse()
{
    static Tmakroanschluesse a;
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makro", makroanschluesse(), fehler_vor_meldung)

void befehl_eintragen(const QString& name, Tbefehl branch)
{
    ++tabellenstand;
    if (branch)
        tabelle().insert(name, branch);
    else
        tabelle().remove(name);
}

Tbefehl befehl_suchen(const QString& name) { return tabelle().value(name, nullptr); }

uint64_t befehlsstand() { return tabellenstand; }

void befehle_eintragen()
{
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    befehle_rechnen_eintragen();
    befehle_stapel_eintragen();
    befehle_ablauf_eintragen();
    befehle_datei_eintragen();
    befehle_zeit_eintragen();
    befehle_zeichnen_eintragen();
    befehle_formen_eintragen();
    befehle_text_eintragen();
    befehle_attribute_eintragen();
    befehle_gruppen_eintragen();
    befehle_ebenen_eintragen();
    befehle_eingabe_eintragen();
    befehle_dialoge_eintragen();
    befehle_symbole_eintragen();
    familien_anschliessen();
}

const QStringList& schluesselwoerter_hilfereihenfolge()
{
    static const QStringList liste = {
        "!", "%", "{", "}", "ABS", "ACOS", "ADD", "ALERT", "AND", "ANGLE", "ARC", "ARCN", "AREA", "ASIN", "ATN",
        "BEGINDIALOG", "BEGINGROUP", "BOX", "BUTTON", "CALL", "CHECKBOX", "CIRCLE", "CLEAR", "CLOSEPATH",
        "CMYCOLOR", "COMBOBOX", "COS", "CREATELAYER", "CREATEMASK", "CREATESUBLAYER", "CREATESYMLIST", "CURVETO",
        "DEC", "DEF", "DEFAULTEDIT", "DISTANCE", "DIV", "DUP", "EDIT", "ELLIPSE", "ELSE", "ENDDIALOG", "ENDGROUP",
        "ENDIF", "EQ", "EQV", "EVEN", "EXCH", "EXIT", "FBOX", "FCIRCLE", "FELLIPSE", "FILECLOSE", "FILEOPEN",
        "FILEREAD", "FILEWRITE", "FINDPEN", "FORMAT", "FSPLINE", "GE", "GETARC", "GETCURSOR", "GETCURSORBOX",
        "GETCURSORMOVE", "GETCURSORPLUS", "GETDATE", "GETFKEY", "GETLAYERVISIBLE", "GETLINE", "GETLISTINFO",
        "GETPINFO", "GETSUBLAYERVISIBLE", "GETSYMBOL", "GETSYMINFO", "GETTIME", "GT", "HELPBUTTON", "HIDEHINT",
        "HLSCOLOR", "IDIV", "IF", "IMAGE", "IMAGEBUTTON", "IMAGELISTBOX", "INC", "INCLUDE", "INFO", "INPUT", "INT",
        "ISTEXT", "LABEL", "LE", "LEFTSTR", "LENGTH", "LINETO", "LISTBOX", "LOADSYM", "LOG", "LOG10", "LOG2", "LT",
        "MAX", "MEASURE", "MEASURELINE", "MIDSTR", "MIN", "MOD", "MOVETO", "MUL", "MULTIDUP", "NE", "NEG",
        "NEWUNDO", "NOT", "ODD", "OR", "PIE", "POP", "POS", "QUESTION", "RADIOBUTTON", "RADIOGROUP", "RBOX",
        "RETURN", "RFBOX", "RGBCOLOR", "RIGHTSTR", "RLINETO", "RMOVETO", "RND", "ROTATE", "ROUND", "RUNFILE",
        "SCALEFONT", "SETBORDER", "SETBORDERCOLOR", "SETDASH", "SETDEFAULT", "SETDIALOGCOLOR", "SETFONT",
        "SETFORMAT", "SETGRAY", "SETLAYERVISIBLE", "SETMASK", "SETMASPROFILE", "SETPATTERN", "SETPEN",
        "SETSPINEDIT", "SETSUBLAYERVISIBLE", "SETSYMINFO", "SETSYMMASK", "SETTEXTSTYLE", "SETTRANS", "SHOW",
        "SHOWBLOCK", "SHOWHINT", "SIN", "SPINEDIT", "SPLINE", "SQR", "STRADD", "SUB", "TAN", "TEXTROTATE",
        "TEXTWIDTH", "TIMER", "XOR", "FCURVETO", "POLYLINE", "RAREA", "RCURVETO", "RFCURVETO", "RFSPLINE",
        "RPOLYLINE", "RSPLINE"};
    return liste;
}

QString befehlskette_bilden()
{
    QStringList sortiert = schluesselwoerter_hilfereihenfolge();
    sortiert.sort();
    QString kette;
    for (const QString& w : sortiert) kette += QStringLiteral("&$") + w + QStringLiteral("$&");
    kette += QStringLiteral("&$UNDO$&");
    return kette;
}

void ausfuehren(const QString& schluesselwort) { ausfuehren_gross(schluesselwort.toUpper()); }

void ausfuehren_gross(const QString& kw)
{
    befehle_eintragen();
    ausfuehren_zweig(kw, befehl_suchen(kw));
}

void ausfuehren_zweig(const QString& kw, Tbefehl zweig)
{
    m().wirksamer_massstab = model::massstab_aktuelle_ebene();
    if (!zweig) return; // a listed word without a branch does nothing
    bool makrofehler = false, voll = false;
    const bool durchgelaufen = platform::waechter("macro/makrobefehle/ausfuehren_zweig", [&] {
        try {
            zweig(kw);
        } catch (const Ttextgrenze&) {
            voll = true;
        } catch (const Tmakroausnahme&) {
            // A keyword's own way to stop on bad operands.
            makrofehler = true;
        } catch (const model::Tumwandlungsfehler&) {
            // An operand that is no number.
            makrofehler = true;
        }
    });
    // The bound of all texts is named, not reported as error 13.
    if (voll) return textgrenze_melden(kw);
    if (!durchgelaufen || makrofehler) {
        // Any failure of a keyword (memory, a file, a hook) becomes macro error 13 for that keyword.
        qdfehler(13, kw);
    }
}

namespace {
// The error routine's messages by code (1 first): the text of the call
// (keyword, name, file) stands between the two parts; a message without a
// second part does not show it.
struct Tfehlermeldung {
    const char* vor;
    const char* nach;
};
constexpr Tfehlermeldung fehlermeldungen[] = {
    {"Zuwenig Parameter für ", ""},
    {"Unterprogramm \"", "\" nicht gefunden"},
    {"RETURN ohne CALL", nullptr},
    {"ENDGROUP ohne GROUP", nullptr},
    {"Ungültiger Parameter bei ", ""},
    {"Fehlende Datei: ", ""},
    {"", " innerhalb von Dialogdefintionen nicht erlaubt"},
    {"", " außerhalb von Dialogdefintionen nicht erlaubt"},
    {"Divison durch 0 bei ", ""},
    {"", " nur innerhalb von Schleifen erlaubt"},
    {"Schleifende ohne Schleifenanfang", nullptr},
    {"", " ohne IF"},
    {"Schwerer Fehler bei ", ""},
    {"Datenmaske ", " nicht vorhanden"},
    {"Die Stückliste \"", "\" kann nicht erzeugt werden"},
    {"Es wurde noch keine Stückliste erzeugt.", nullptr},
    {"Der Eintrag \"", "\" ist in der aktuellen Stückliste nicht vorhanden"},
    {"Zugriffsfehler auf die Stückliste bei ", "."},
    {"Die gewählte Stückliste enthält keine Einträge", nullptr},
    {"Das Symbol ", " konnte nicht gefunden werden."},
    {"Unerlaubter rekursiver Aufruf von ", "."},
    {"Die aufgerufene Datei ", " konnte nicht gestartet werden."},
    {"Das eingebundene Makro ", " konnte nicht gefunden werden."},
    {"Die Datei ", " ist kein Makro"},
    {"Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene kann nicht angelegt werden.", nullptr},
    {"Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue Unterebene kann nicht angelegt werden.",
     nullptr},
    {"Es ist bereits eine Datei zum Speichern geöffnet.", nullptr},
    {"Es ist bereits eine Datei zum Laden geöffnet.", nullptr},
    {"Es ist keine Datei zum Laden geöffnet.", nullptr},
    {"Es ist keine Datei zum Speichern geöffnet.", nullptr},
    {"Das Bemaßungsprofil ", " konnte nicht gefunden werden."},
};
constexpr int fehlercodes = int(std::size(fehlermeldungen));
constexpr int schwerer_fehler = 13; // also the message of an unknown code
} // namespace

QString fehlertext(int code, const QString& t)
{
    const Tfehlermeldung& f = fehlermeldungen[(code >= 1 && code <= fehlercodes ? code : schwerer_fehler) - 1];
    QString text = QString::fromUtf8(f.vor);
    if (f.nach) text += t + QString::fromUtf8(f.nach);
    return text;
}

void qdfehler(int code, const QString& text) { makrofehler_melden(fehlertext(code, text)); }

void makrofehler_melden(const QString& text)
{
    QString meldung = text;
    if (!m().unterprogrammnamen[1].isEmpty())
        meldung += QStringLiteral(" in ") + m().unterprogrammnamen[1] + QStringLiteral("#");
    if (auto& h = makroanschluesse().fehler_vor_meldung) h();
    platform::oberflaeche().meldung(meldung, platform::Meldungsart::fehler, platform::Knoepfe::ok, QString());
    m().makrofehler = 1;
}

namespace {

// An upper bound of the characters the stack and the variables hold: what
// the last count found and what was made since. The count walks every value,
// so it runs only when the bound reaches the limit.
struct Ttextkonto {
    qsizetype gezaehlt = 0;
    qsizetype seither = 0;
};
Ttextkonto textkonto;

// The characters of the stack's values and of the variables' names and
// values. A long text stands once however often it is shared; short ones
// count at each place.
qsizetype texte_zaehlen()
{
    qsizetype summe = 0;
    QSet<const QChar*> grosse;
    auto zaehlen = [&](const QString& t) {
        if (t.size() < 4096) summe += t.size();
        else if (!grosse.contains(t.constData())) {
            grosse.insert(t.constData());
            summe += t.size();
        }
    };
    const auto& w = m();
    for (size_t i = 0; i < w.stapelhoehe && i < w.stapel.size(); ++i) zaehlen(w.stapel[i]);
    for (size_t i = 0; i < w.variablenanzahl && i < w.variablennamen.size(); ++i) {
        summe += w.variablennamen[i].size();
        if (i < w.variablenwerte.size()) zaehlen(w.variablenwerte[i]);
    }
    return summe;
}

bool platz_fuer(qsizetype laenge)
{
    auto& k = textkonto;
    if (k.gezaehlt + k.seither + laenge <= textspeichergrenze) {
        k.seither += laenge;
        return true;
    }
    k.gezaehlt = texte_zaehlen();
    k.seither = 0;
    if (k.gezaehlt + laenge > textspeichergrenze) return false;
    k.seither = laenge;
    return true;
}

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(textkonto)

void textgrenze_melden(const QString& kw)
{
    const QString satz = QStringLiteral("Die Texte des Makros würden mehr als %1 Zeichen belegen.")
                             .arg(QLocale(QLocale::German).toString(textspeichergrenze));
    makrofehler_melden(kw.isEmpty() ? satz : kw + QStringLiteral(": ") + satz);
}

bool textspeicher_reicht(qsizetype laenge, const QString& kw)
{
    if (platz_fuer(laenge)) return true;
    textgrenze_melden(kw);
    return false;
}

void textspeicher_belegen(qsizetype laenge)
{
    if (!platz_fuer(laenge)) throw Ttextgrenze{};
}

namespace {
// A pushed value's characters as the count sees them: a long text that is
// held elsewhere already (DUP, a variable, a token) takes no more room, and
// the count takes it once.
void wert_belegen(const QString& t)
{
    textspeicher_belegen(t.size() >= 4096 && !t.isDetached() ? 0 : t.size());
}
} // namespace

namespace {
// The cell a push fills, counted in. A full stack throws before anything is
// taken, so that a caller still has the text for its message.
QString& naechste_zelle()
{
    // The height is a 16-bit count: one more would wrap and lose the stack.
    if (m().stapelhoehe >= stapel_hoechstzahl) throw Tmakroausnahme{};
    const size_t h = m().stapelhoehe;
    if (h >= m().stapel.size()) m().stapel.resize(h + 1);
    ++m().stapelhoehe;
    return m().stapel[h];
}
} // namespace

void push(const QString& text)
{
    wert_belegen(text);
    naechste_zelle() = text;
}
void push(QString&& text)
{
    wert_belegen(text);
    naechste_zelle() = std::move(text);
}

QString& wert(int k)
{
    const int zeile = int(m().stapelhoehe) - 1 - k;
    if (zeile < 0 || size_t(zeile) >= m().stapel.size()) throw Tmakroausnahme{};
    return m().stapel[size_t(zeile)];
}

bool genug(int n, const QString& kw)
{
    if (m().stapelhoehe >= n) return true;
    qdfehler(1, kw);
    return false;
}

namespace {
// A plain integer text ("-12", "345") read without the general conversion.
// Up to 15 digits the value is exact, as the general conversion gives it.
bool ganzzahltext_lesen(const QString& t, long double& v)
{
    const qsizetype n = t.size();
    const bool minus = n > 0 && t[0] == QLatin1Char('-');
    qsizetype i = minus ? 1 : 0;
    if (n - i < 1 || n - i > 15) return false;
    long long x = 0;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return false;
        x = x * 10 + (c - u'0');
    }
    v = minus ? -static_cast<long double>(x) : static_cast<long double>(x);
    return true;
}
} // namespace

long double zahl(int k)
{
    try {
        const QString& t = wert(k);
        if (long double v = 0; ganzzahltext_lesen(t, v)) return v;
        if (const auto v = model::zahltext_versuchen(t)) return *v;
    } catch (const std::bad_alloc&) {
        // Memory running out ends the keyword as a macro error too.
    }
    // A text that is no number ends the keyword as a macro error.
    throw Tmakroausnahme{};
}

bool ganz_lesen(const QString& text, int32_t& v)
{
    bool ok = false;
    v = text.trimmed().toInt(&ok, 10);
    return ok;
}

int32_t ganzzahl(int k)
{
    int32_t v = 0;
    if (!ganz_lesen(wert(k), v)) throw Tmakroausnahme{};
    return v;
}

bool ganz_gekuerzt(long double v, int32_t& n)
{
    const long double t = std::trunc(v);
    // NaN fails both comparisons.
    if (!(t >= -2147483648.0L && t <= 2147483647.0L)) return false;
    n = int32_t(t);
    return true;
}

int32_t ganzzahl_gekuerzt(int k)
{
    int32_t n = 0;
    if (!ganz_gekuerzt(zahl(k), n)) throw Tmakroausnahme{};
    return n;
}

void ergebnis(int n, QString text, bool leeren)
{
    // A result is new (its keyword may still hold a copy of it).
    textspeicher_belegen(text.size());
    const int tief = int(m().stapelhoehe) - n;
    if (leeren && n > 1) m().stapel[size_t(m().stapelhoehe - 1)].clear();
    m().stapel[size_t(tief)] = std::move(text);
    m().stapelhoehe = uint16_t(tief + 1);
}

void entfernen(int n)
{
    for (int i = 0; i < n && m().stapelhoehe > 0; ++i) m().stapel[size_t(--m().stapelhoehe)].clear();
}

QString zahl_text(long double v)
{
    if (v == 0 || !std::isfinite(double(v))) return QStringLiteral("0");
    // Whole numbers below 10^15 come out of the fixed format as their digits.
    if (const double d = double(v); d != 0 && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Rounded once to 15 significant digits; a fixed number of decimals would
    // keep fewer of them below 1 (1/30 needs 16 decimals for its 15 digits).
    const QString e = QString::number(double(v), 'e', 14);
    const qsizetype epos = e.indexOf(QLatin1Char('e'));
    const int exponent = e.mid(epos + 1).toInt();
    QString ziffern = e.left(epos);
    const bool minus = ziffern.startsWith(QLatin1Char('-'));
    ziffern.remove(QLatin1Char('-'));
    ziffern.remove(QLatin1Char('.'));
    while (ziffern.size() > 1 && ziffern.endsWith(QLatin1Char('0'))) ziffern.chop(1);
    QString s;
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0)
            s = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + ziffern;
        else if (ziffern.size() <= exponent + 1)
            s = ziffern + QString(exponent + 1 - ziffern.size(), QLatin1Char('0'));
        else
            s = ziffern.left(exponent + 1) + QLatin1Char('.') + ziffern.mid(exponent + 1);
    } else {
        s = ziffern.left(1);
        if (ziffern.size() > 1) s += QLatin1Char('.') + ziffern.mid(1);
        s += QStringLiteral("E") + QString::number(exponent);
    }
    // "-0" is written as 0.
    if (minus && s != QStringLiteral("0")) s.prepend(QLatin1Char('-'));
    return s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
}

QString ganz_text(long long v) { return QString::number(v); }

QString wahrheit_text(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

namespace {

// Finds a variable's row without a walk over the names: an open hash of the
// lower-case names (the first row of each) for one stand of the table. A
// count or storage changed behind variable_setzen's back is seen at the next
// look like a stand of 0.
struct Tvariablenindex {
    uint64_t stand = 0;
    int anzahl = -1;
    const QString* zeilen = nullptr;
    std::vector<std::pair<QString, int>> plaetze; // row -1: a free place
    bool doppelt = false;    // a name stands in more than one row
    bool leerer_name = false;
    uint64_t anfaenge[2] = {}; // the ASCII first characters of the names
};
Tvariablenindex variablenindex;
// Stands are never handed out twice, also not across a reset of makrowerte.
uint64_t letzter_stand = 0;

void index_eintragen(Tvariablenindex& x, const QString& name, int zeile)
{
    if (name.isEmpty()) x.leerer_name = true;
    else if (const char16_t c = name[0].unicode(); c < 128) x.anfaenge[c >> 6] |= uint64_t(1) << (c & 63);
    const size_t maske = x.plaetze.size() - 1;
    for (size_t p = qHash(QStringView(name)) & maske;; p = (p + 1) & maske) {
        auto& [n, z] = x.plaetze[p];
        if (z < 0) {
            n = name;
            z = zeile;
            return;
        }
        if (n == name) {
            x.doppelt = true;
            return;
        }
    }
}

Tvariablenindex& index_aufbauen()
{
    auto& w = m();
    auto& x = variablenindex;
    size_t platzzahl = 64;
    while (platzzahl < 4 * (size_t(w.variablenanzahl) + 1)) platzzahl *= 2;
    x.plaetze.assign(platzzahl, {QString(), -1});
    x.doppelt = x.leerer_name = false;
    x.anfaenge[0] = x.anfaenge[1] = 0;
    for (int i = 0; i < w.variablenanzahl; ++i) index_eintragen(x, w.variablennamen[size_t(i)], i);
    x.anzahl = w.variablenanzahl;
    x.zeilen = w.variablennamen.data();
    x.stand = w.variablenstand = ++letzter_stand;
    return x;
}

Tvariablenindex& index()
{
    const auto& w = m();
    auto& x = variablenindex;
    if (w.variablenstand == 0 || w.variablenstand != x.stand || x.anzahl != w.variablenanzahl ||
        x.zeilen != w.variablennamen.data())
        return index_aufbauen();
    return x;
}

int erste_zeile(const Tvariablenindex& x, QStringView klein)
{
    const size_t maske = x.plaetze.size() - 1;
    for (size_t p = qHash(klein) & maske;; p = (p + 1) & maske) {
        const auto& [n, z] = x.plaetze[p];
        if (z < 0 || n == klein) return z;
    }
}

// Could lower-casing t give a name of the table? Most values are numbers,
// and names seldom begin with a digit: the first character rules them out.
bool vielleicht_name(const Tvariablenindex& x, const QString& t)
{
    if (t.isEmpty()) return x.leerer_name;
    char16_t c = t[0].unicode();
    if (c >= 128) return true;
    if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
    return x.anfaenge[c >> 6] & (uint64_t(1) << (c & 63));
}

bool klein_geschrieben(QStringView s)
{
    for (const QChar c : s)
        if (const char16_t u = c.unicode(); u >= u'A' && u <= u'Z') return false;
    return true;
}

} // namespace

QString name_klein(QStringView name)
{
    QString r = name.toString();
    for (QChar& c : r)
        if (const char16_t u = c.unicode(); u >= u'A' && u <= u'Z') c = QChar(char16_t(u + (u'a' - u'A')));
    return r;
}

QString name_klein(const QString& name) { return klein_geschrieben(name) ? name : name_klein(QStringView(name)); }

uint64_t variablenstand() { return index().stand; }

int variablenzeile(QStringView klein, int nach)
{
    const auto& x = index();
    if (nach < 0 || !x.doppelt) {
        const int z = erste_zeile(x, klein);
        return z > nach ? z : -1;
    }
    const auto& w = m();
    for (int i = nach + 1; i < w.variablenanzahl; ++i)
        if (w.variablennamen[size_t(i)] == klein) return i;
    return -1;
}

void werte_einsetzen(QString& t, int nach)
{
    const auto& w = m();
    while (vielleicht_name(index(), t)) {
        const int z = variablenzeile(name_klein(t), nach);
        if (z < 0) return;
        t = w.variablenwerte[size_t(z)];
        nach = z;
    }
}

int variable_suchen(const QString& name)
{
    return variablenzeile(name_klein(name));
}

void variable_setzen(const QString& name, const QString& w) { variable_setzen(QStringView(name), w); }

void variable_setzen(QStringView name, const QString& w)
{
    QString gesenkt;
    if (!klein_geschrieben(name)) {
        gesenkt = name_klein(name);
        name = gesenkt;
    }
    int i = variablenzeile(name);
    if (i < 0) {
        auto& v = m();
        // The count is 16 bits: one more would wrap onto the first variable.
        if (v.variablenanzahl >= 65535) throw Tmakroausnahme{};
        i = v.variablenanzahl++;
        if (size_t(i) >= v.variablennamen.size()) {
            v.variablennamen.resize(size_t(i) + 1);
            v.variablenwerte.resize(size_t(i) + 1);
        }
        v.variablennamen[size_t(i)] = name.toString();
        // The index takes the new row in place of a new build, unless it is
        // due to grow; the new stand tells every remembered "no row" to look again.
        auto& x = variablenindex;
        if (4 * size_t(v.variablenanzahl) > x.plaetze.size()) {
            v.variablenstand = 0;
        } else {
            index_eintragen(x, v.variablennamen[size_t(i)], i);
            x.anzahl = v.variablenanzahl;
            x.zeilen = v.variablennamen.data();
            x.stand = v.variablenstand = ++letzter_stand;
        }
    }
    m().variablenwerte[size_t(i)] = w;
}

} // namespace makro
