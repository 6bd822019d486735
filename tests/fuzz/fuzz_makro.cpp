// The macro interpreter on a random token list, as a compiled ".MAK" gives it.
// Each byte picks a token: a keyword, a number from a table of awkward values,
// an integer or a double of the next bytes, or a short text (names, labels,
// variables, paths). Files stay in a sandbox folder: names are relative to
// it, the question for a file outside it is answered "Nein", and so is
// RUNFILE's, so nothing starts. INCLUDE's size bound is lowered so that a file
// the macro wrote can reach it. A run ends after a fixed number of keywords,
// so a loop of two billion passes is no hang.
#include "fuzz_umgebung.h"

#include <QDir>
#include <QHash>
#include <cstring>

#include "macro/befehle_datei.h"
#include "macro/makrobefehle.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "model/programmwerte.h"

namespace {

constexpr int hoechste_tokenzahl = 4096;
constexpr long hoechste_schritte = 20000;

const char* const zahlen[] = {
    "0", "1", "2", "3", "5", "10", "-1", "-2", "0,5", "-0,5", "1,9", "100", "255", "256", "1000", "32767",
    "32768", "65535", "65536", "70000", "2147483647", "-2147483647", "-2147483648", "2147483648", "1E20",
    "-1E20", "1E300", "-1E300", "1E-300", "4294967296", "9,2E18", "-0", " ", "x", "-57", "-58", "47", "48", "55",
    "56", "90", "270", "360", "0,0", "1.5", "1,0", "1E308", "-1E308",
};
constexpr int zahlenanzahl = int(sizeof zahlen / sizeof *zahlen);

QHash<QString, makro::Tbefehl>& echte_befehle()
{
    static QHash<QString, makro::Tbefehl> h;
    return h;
}
QStringList& schluesselwoerter()
{
    static QStringList l;
    return l;
}
long schritte = 0;

void gezaehlt(const QString& kw)
{
    if (++schritte > hoechste_schritte) {
        makro::makrowerte.makrofehler = 1;
        return;
    }
    echte_befehle().value(kw)(kw);
}

QString text_aus(const uint8_t* d, size_t n)
{
    QString t;
    for (size_t i = 0; i < n; ++i) t += QChar(d[i] < 32 ? u'_' : char16_t(d[i]));
    return t;
}

QStringList tokens_aus(const uint8_t* d, size_t n)
{
    QStringList t;
    size_t i = 0;
    const int kw = int(schluesselwoerter().size());
    while (i < n && t.size() < hoechste_tokenzahl) {
        const int b = d[i++];
        if (b < kw) {
            t << schluesselwoerter()[b];
        } else if (b < kw + zahlenanzahl) {
            t << QString::fromUtf8(zahlen[b - kw]);
        } else if (b < 240) {
            t << QString::number(b - kw - zahlenanzahl);
        } else if (b < 244) { // a 32-bit integer
            int32_t v = 0;
            const size_t k = std::min<size_t>(4, n - i);
            std::memcpy(&v, d + i, k);
            i += k;
            t << QString::number(v);
        } else if (b < 246) { // a double, as the interpreter writes numbers
            double v = 0;
            const size_t k = std::min<size_t>(8, n - i);
            std::memcpy(&v, d + i, k);
            i += k;
            t << makro::zahl_text(v);
        } else { // a text of up to 31 characters
            size_t laenge = 0;
            if (i < n) {
                const size_t gewuenscht = d[i++] & 31;
                laenge = std::min<size_t>(gewuenscht, n - i);
            }
            t << text_aus(d + i, laenge);
            i += laenge;
        }
    }
    return t;
}

QString sandkasten()
{
    static const QString p = [] {
        const QString s = fuzz::pfad(QStringLiteral("makros"));
        QDir().mkpath(s + QStringLiteral("/unter"));
        return s + QLatin1Char('/');
    }();
    return p;
}

void hooks_setzen()
{
    // Questions are answered "Nein" (a file outside the sandbox stays
    // unwritten), messages "OK".
    platform::oberflaeche().meldung = [](const QString&, platform::Meldungsart, platform::Knoepfe k, const QString&) {
        return k == platform::Knoepfe::ok ? platform::Antwort::ok
               : k == platform::Knoepfe::ok_abbrechen ? platform::Antwort::abbrechen
                                                     : platform::Antwort::nein;
    };
    platform::tickzaehler_ersetzen([] { return uint32_t(123456); });
    makro::dateianschluesse().start_fragen = [](const QString&, const QString&, const QString&) { return false; };
    makro::tokenliste_grenze.bytes = 64 * 1024;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::einrichten();
    makro::befehle_eintragen();
    for (const QString& k : makro::schluesselwoerter_hilfereihenfolge() + QStringList{QStringLiteral("UNDO")}) {
        // Every keyword keeps its byte, also one without a branch ("%").
        schluesselwoerter() << k;
        const makro::Tbefehl b = makro::befehl_suchen(k);
        if (!b) continue;
        echte_befehle().insert(k, b);
        makro::befehl_eintragen(k, gezaehlt);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    using model::pw;
    fuzz::zuruecksetzen_alle_n();
    hooks_setzen();
    auto& w = makro::makrowerte;
    w.programm = tokens_aus(d, n);
    w.befehlskette = makro::befehlskette_bilden();
    w.makrodateiname.clear();
    w.makroverzeichnis = sandkasten();
    w.makroverzeichnis_alt.clear();
    w.makrofehler = w.makro_wartet = 0;
    schritte = 0;
    pw.zoomfaktor = 1;
    try {
        makro::frischer_start();
        if (!makro::endet_lauf(w.programm.value(0))) makro::hauptschleife();
    } catch (...) {
        w.makrofehler = 1;
    }
    // A run that waits for a click is ended as Escape would end it.
    if (w.makro_wartet == 1) {
        pw.funktionsnummer = w.gesicherte_funktionsnummer;
        w.makro_wartet = 0;
        w.makrofehler = 1;
    }
    makro::laufende();
    return 0;
}
