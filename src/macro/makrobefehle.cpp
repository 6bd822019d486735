#include "macro/makrobefehle.h"

#include <QHash>
#include <cmath>

#include "macro/makrowerte.h"
#include "model/berechnungen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

namespace makro {

namespace {

QHash<QString, Tbefehl>& tabelle()
{
    static QHash<QString, Tbefehl> t;
    return t;
}

Tmakrowerte& m() { return makrowerte; }

} // namespace

Tmakroanschluesse& makroanschluesse()
{
    static Tmakroanschluesse a;
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makro", makroanschluesse(), fehler_vor_meldung)

void befehl_eintragen(const QString& name, Tbefehl branch)
{
    if (branch)
        tabelle().insert(name, branch);
    else
        tabelle().remove(name);
}

Tbefehl befehl_suchen(const QString& name) { return tabelle().value(name, nullptr); }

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
    m().wirksamer_massstab = model::massstab_aktuelle_ebene();
    const auto it = tabelle().constFind(kw);
    if (it == tabelle().constEnd()) return; // a listed word without a branch does nothing
    try {
        it.value()(kw);
    } catch (...) {
        qdfehler(13, kw);
    }
}

QString fehlertext(int code, const QString& t)
{
    switch (code) {
    case 1: return QStringLiteral("Zuwenig Parameter für ") + t;
    case 2: return QStringLiteral("Unterprogramm \"") + t + QStringLiteral("\" nicht gefunden");
    case 3: return QStringLiteral("RETURN ohne CALL");
    case 4: return QStringLiteral("ENDGROUP ohne GROUP");
    case 5: return QStringLiteral("Ungültiger Parameter bei ") + t;
    case 6: return QStringLiteral("Fehlende Datei: ") + t;
    case 7: return t + QStringLiteral(" innerhalb von Dialogdefintionen nicht erlaubt");
    case 8: return t + QStringLiteral(" außerhalb von Dialogdefintionen nicht erlaubt");
    case 9: return QStringLiteral("Divison durch 0 bei ") + t;
    case 10: return t + QStringLiteral(" nur innerhalb von Schleifen erlaubt");
    case 11: return QStringLiteral("Schleifende ohne Schleifenanfang");
    case 12: return t + QStringLiteral(" ohne IF");
    case 13: return QStringLiteral("Schwerer Fehler bei ") + t;
    case 14: return QStringLiteral("Datenmaske ") + t + QStringLiteral(" nicht vorhanden");
    case 15: return QStringLiteral("Die Stückliste \"") + t + QStringLiteral("\" kann nicht erzeugt werden");
    case 16: return QStringLiteral("Es wurde noch keine Stückliste erzeugt.");
    case 17:
        return QStringLiteral("Der Eintrag \"") + t + QStringLiteral("\" ist in der aktuellen Stückliste nicht vorhanden");
    case 18: return QStringLiteral("Zugriffsfehler auf die Stückliste bei ") + t + QStringLiteral(".");
    case 19: return QStringLiteral("Die gewählte Stückliste enthält keine Einträge");
    case 20: return QStringLiteral("Das Symbol ") + t + QStringLiteral(" konnte nicht gefunden werden.");
    case 21: return QStringLiteral("Unerlaubter rekursiver Aufruf von ") + t + QStringLiteral(".");
    case 22: return QStringLiteral("Die aufgerufene Datei ") + t + QStringLiteral(" konnte nicht gestartet werden.");
    case 23: return QStringLiteral("Das eingebundene Makro ") + t + QStringLiteral(" konnte nicht gefunden werden.");
    case 24: return QStringLiteral("Die Datei ") + t + QStringLiteral(" ist kein Makro");
    case 25:
        return QStringLiteral("Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene kann nicht "
                              "angelegt werden.");
    case 26:
        return QStringLiteral("Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue Unterebene kann "
                              "nicht angelegt werden.");
    case 27: return QStringLiteral("Es ist bereits eine Datei zum Speichern geöffnet.");
    case 28: return QStringLiteral("Es ist bereits eine Datei zum Laden geöffnet.");
    case 29: return QStringLiteral("Es ist keine Datei zum Laden geöffnet.");
    case 30: return QStringLiteral("Es ist keine Datei zum Speichern geöffnet.");
    case 31: return QStringLiteral("Das Bemaßungsprofil ") + t + QStringLiteral(" konnte nicht gefunden werden.");
    default: return QStringLiteral("Schwerer Fehler bei ") + t;
    }
}

void qdfehler(int code, const QString& text)
{
    QString meldung = fehlertext(code, text);
    if (!m().unterprogrammnamen[1].isEmpty())
        meldung += QStringLiteral(" in ") + m().unterprogrammnamen[1] + QStringLiteral("#");
    if (auto& h = makroanschluesse().fehler_vor_meldung) h();
    platform::oberflaeche().meldung(meldung, platform::Meldungsart::fehler, platform::Knoepfe::ok, QString());
    m().makrofehler = 1;
}

void push(const QString& text)
{
    // The height is a 16-bit count: one more would wrap and lose the stack.
    if (m().stapelhoehe >= stapel_hoechstzahl) throw Tmakroausnahme{};
    const size_t h = m().stapelhoehe;
    if (h >= m().stapel.size()) m().stapel.resize(h + 1);
    m().stapel[h] = text;
    ++m().stapelhoehe;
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
        return model::zahltext_lesen(t);
    } catch (const Tmakroausnahme&) {
        throw;
    } catch (...) {
        throw Tmakroausnahme{};
    }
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

void ergebnis(int n, const QString& text, bool leeren)
{
    const int tief = int(m().stapelhoehe) - n;
    if (leeren && n > 1) m().stapel[size_t(m().stapelhoehe - 1)].clear();
    m().stapel[size_t(tief)] = text;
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
    const long double betrag = std::fabs(v);
    QString s;
    if (betrag >= 0.00001L && betrag < 1e15L) {
        const int ganzstellen = betrag >= 1 ? int(std::floor(std::log10(double(betrag)))) + 1 : 0;
        s = QString::number(double(v), 'f', std::max(0, 15 - ganzstellen));
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        // rounding to 15 digits can reach the next power of ten ("1E15" stays fixed here)
    } else {
        s = QString::number(double(v), 'e', 14);
        const qsizetype e = s.indexOf(QLatin1Char('e'));
        QString mantisse = s.left(e);
        int exponent = s.mid(e + 1).toInt();
        if (mantisse.contains(QLatin1Char('.'))) {
            while (mantisse.endsWith(QLatin1Char('0'))) mantisse.chop(1);
            if (mantisse.endsWith(QLatin1Char('.'))) mantisse.chop(1);
        }
        s = mantisse + QStringLiteral("E") + QString::number(exponent);
    }
    if (s == QStringLiteral("-0")) return QStringLiteral("0");
    return s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
}

QString ganz_text(long long v) { return QString::number(v); }

QString wahrheit_text(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

int variable_suchen(const QString& name)
{
    const QString n = name.toLower();
    for (int i = 0; i < m().variablenanzahl; ++i)
        if (m().variablennamen[size_t(i)] == n) return i;
    return -1;
}

void variable_setzen(const QString& name, const QString& w)
{
    int i = variable_suchen(name);
    if (i < 0) {
        // The count is 16 bits: one more would wrap onto the first variable.
        if (m().variablenanzahl >= 65535) throw Tmakroausnahme{};
        i = m().variablenanzahl++;
        if (size_t(i) >= m().variablennamen.size()) {
            m().variablennamen.resize(size_t(i) + 1);
            m().variablenwerte.resize(size_t(i) + 1);
        }
        m().variablennamen[size_t(i)] = name.toLower();
    }
    m().variablenwerte[size_t(i)] = w;
}

} // namespace makro
