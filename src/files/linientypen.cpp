/*
 * Fills the line-pattern tables shared through `pw` and `dateiwerte`, and reads and writes them as
 * line-pattern files. linienmuster_laden() runs the stages in order: built-in types, defaults,
 * "Linien.ini", then "standard.dlm", where a later stage overwrites an earlier one. The tables
 * count from 1, and user type n sits in row n + 11, behind the built-in types. Reader and writer
 * of the pattern file must walk the same sequence of lines, as the format has no keys to find a
 * value by.
 */
#include "files/linientypen.h"
#include "files/dateiwerte.h"
#include "platform/programmpfade.h"
#include "platform/sicher_schreiben.h"

#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/inicontrol.h"
#include "platform/inidatei.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahlen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <optional>

namespace files {

using platform::kommazahl_umwandeln;
using platform::kommazahlenliste_zerlegen;
using platform::ini_version_pruefen;

using model::pw;

namespace {

// Holds for complex and simple patterns alike. Simple ones fill rows 12 to 31, and the style names
// run 1 to 20 for complex and 21 to 40 for simple ones. Changing it changes the file format too.
constexpr int musteranzahl = 20;
constexpr int musterwerte = 12;
// Used when a type named in "Linien.ini" has no list or an unreadable one. Types not named there
// keep the six lengths of 2 from linienmuster_laden().
const QString linien_abstand_vorgabe = QStringLiteral("2,00;3,00;4,00;5,00;6,00;7,00;");

// Built-in dash types 2..9: period, number of values, lengths. The period of
// type 9 is 35 although its lengths add up to 37.
struct Grundtyp {
    int typ;
    double periode;
    // Number of entries of `laengen` in use; the rest are zero and are not copied.
    int anzahl;
    double laengen[6];
};
constexpr Grundtyp grundtypen[] = {
    {2, 14, 2, {8, 6}},
    {3, 7, 2, {4, 3}},
    {4, 4, 2, {0, 4}},
    {5, 21, 2, {12, 9}},
    {6, 11, 4, {4, 3, 1, 3}},
    {7, 21, 4, {8, 6, 1, 6}},
    {8, 24, 6, {4, 6, 1, 6, 1, 6}},
    {9, 35, 6, {8, 9, 1, 9, 1, 9}},
};

// The lines of a text file, Windows-1252, CR LF or LF.
class Zeilenleser {
public:
    explicit Zeilenleser(const QByteArray& inhalt) : inhalt_(inhalt) {}
    // An empty line gives an empty text, the end of the data no value. "DLM\r\n" yields one line
    // and then nothing, as a final line feed starts no further line.
    std::optional<QString> naechste()
    {
        if (pos_ >= inhalt_.size()) return std::nullopt;
        qsizetype ende = inhalt_.indexOf('\n', pos_);
        if (ende < 0) ende = inhalt_.size();
        qsizetype laenge = ende - pos_;
        if (laenge > 0 && inhalt_[pos_ + laenge - 1] == '\r') --laenge;
        QString z = platform::von_ansi(inhalt_.constData() + pos_, laenge);
        pos_ = ende + 1;
        return z;
    }

private:
    // Held by reference: the bytes must outlive the reader and stay unchanged while it runs.
    const QByteArray& inhalt_;
    qsizetype pos_ = 0;
};

} // namespace

QString datei_im_ordner(const QString& ordner, const QString& name)
{
    QString o = ordner;
    // An empty folder gets no slash, since "/name" would point to the root instead of the current
    // folder.
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    if (QFileInfo::exists(o + name)) return o + name;
    // entryList() takes the name as a wildcard pattern, so the comparison below drops files that
    // merely fit the pattern. Of several spellings the first in name order wins.
    const QStringList treffer = QDir(o).entryList({name}, QDir::Files, QDir::Name);
    for (const QString& t : treffer)
        if (t.compare(name, Qt::CaseInsensitive) == 0) return o + t;
    return o + name;
}

namespace {

// "Linien.ini"; `beschaedigt` tells of a list that was no list of numbers.
bool linien_ini_einlesen(bool& beschaedigt)
{
    beschaedigt = false;
    const QString datei = datei_im_ordner(platform::programmordner(), QStringLiteral("Linien.ini"));
    if (!QFileInfo::exists(datei)) {
        dateiwerte.linien_ini_vorhanden = 0;
        return false;
    }
    dateiwerte.linien_ini_vorhanden = 1;
    if (!ini_version_pruefen(datei, QStringLiteral("Linien"), QStringLiteral("Version"), QStringLiteral("1.03")))
        return false;
    const platform::TIniDatei ini(datei);
    const QStringList namen = ini.schluessel_lesen(QStringLiteral("Namen"));
    // With no names or more than 20 the defaults stay and the call still succeeds; a 21st type
    // would land in row 32, beyond the user types.
    if (namen.isEmpty() || namen.size() > musteranzahl) return true;
    for (int i = 1; i <= namen.size(); ++i) {
        const int k = i + 11;
        const QString& name = namen[i - 1];
        // The entry serves twice: as the name of the type and as the section its "Abstand" list is
        // read from.
        dateiwerte.linientypnamen[size_t(i)] = name;
        std::array<double, 6> werte{};
        if (!kommazahlenliste_zerlegen(ini.lesen_text(name, QStringLiteral("Abstand"), linien_abstand_vorgabe), werte)) {
            // A list that is no list of numbers: this type gets the default pattern.
            beschaedigt = true;
            werte = {};
            kommazahlenliste_zerlegen(linien_abstand_vorgabe, werte);
        }
        double summe = 0;
        for (int j = 1; j <= 6; ++j) {
            const double w = platform::runden_d(werte[size_t(j - 1)]);
            pw.strichmuster_laengen[size_t(k)][size_t(j)] = w;
            summe += w;
        }
        // The period is the sum of the rounded lengths, so it matches what was stored. The default
        // list gives 2+3+4+5+6+7 = 27 with 6 values.
        pw.strichmuster_perioden[size_t(k)] = {summe, 6};
    }
    return true;
}

} // namespace

bool linien_ini_lesen()
{
    bool beschaedigt = false;
    // The damage flag is dropped here: a bad list still gives true.
    return linien_ini_einlesen(beschaedigt);
}

bool linienmusterdatei_lesen(const QString& pfad)
{
    // An in-place write killed midway gets its old content back first.
    platform::unterbrochenes_schreiben_zuruecknehmen(pfad);
    // Only an ordinary file of settings size: a pipe would hang the start, a
    // device or a huge file fill memory.
    QByteArray inhalt;
    if (platform::einstellungsdatei_lesen(pfad, inhalt) != platform::Teinstellungsdatei::gewoehnlich) return false;
    Zeilenleser z(inhalt);
    const auto kopf = z.naechste();
    // No table has been touched up to here. Past this line values go straight into the tables, and
    // an early end returns true.
    if (!kopf || *kopf != QLatin1String("DLM")) return false;

    for (int j = 1; j <= musteranzahl; ++j) {
        const auto name = z.naechste();
        if (!name) return true;
        dateiwerte.linienstilnamen[size_t(j)] = *name;
        const auto schalter = z.naechste();
        if (!schalter) return true;
        // Whatever is not "FALSE", in any letter case, counts as set.
        pw.komplexmuster_fest[size_t(j)] = schalter->toUpper() == QLatin1String("FALSE") ? 0 : 1;
        const auto laenge = z.naechste();
        if (!laenge) return true;
        // An unreadable length keeps the old value and the reading goes on, because the line
        // itself has been consumed.
        if (const auto w = kommazahl_umwandeln(*laenge)) pw.komplexmuster_laenge[size_t(j)] = float(*w);
        for (int c = 1; c <= musterwerte; ++c) {
            const auto zeile = z.naechste();
            const auto code = zeile ? platform::ganzzahl_aus_text(*zeile) : std::nullopt;
            if (!code) return true; // a damaged code ends the reading
            // Just the low byte is kept: 300 becomes 44, -1 becomes 255.
            pw.komplexmuster_abschnitte[size_t(j)][size_t(c)] = static_cast<uint8_t>(*code & 0xFF);
        }
    }

    // Simple patterns: a value that does not read ends them. Totals and counts
    // are read with either separator, as the writer uses the locale's.
    auto zahl = [&z]() -> std::optional<double> {
        const auto zeile = z.naechste();
        return zeile ? kommazahl_umwandeln(*zeile) : std::nullopt;
    };
    for (int k = 1; k <= musteranzahl; ++k) {
        const size_t zeile = size_t(k + 11);
        const auto name = z.naechste();
        if (!name) return true;
        dateiwerte.linienstilnamen[size_t(musteranzahl + k)] = *name;
        const auto periode = zahl();
        if (!periode) return true;
        pw.strichmuster_perioden[zeile].laenge = *periode;
        const auto anzahl = zahl();
        // The renderer walks `anzahl` lengths of a row of twelve.
        if (!anzahl || *anzahl < 0 || *anzahl > musterwerte) return true;
        pw.strichmuster_perioden[zeile].anzahl = *anzahl;
        // All twelve lines are read whatever the count says, as the next name follows after the
        // twelfth.
        for (int j = 1; j <= musterwerte; ++j) {
            const auto w = zahl();
            if (!w) return true;
            pw.strichmuster_laengen[zeile][size_t(j)] = *w;
        }
    }
    return true;
}

bool linienmusterdatei_schreiben(const QString& pfad, QString* grund)
{
    QByteArray aus;
    auto zeile = [&aus](const QString& t) {
        aus += platform::nach_ansi(t);
        aus += "\r\n";
    };
    zeile(QStringLiteral("DLM"));
    // A pattern takes 3 + 12 = 15 lines in either loop, which makes 1 + 20 * 15 + 20 * 15 = 601
    // with the head line.
    for (int j = 1; j <= musteranzahl; ++j) {
        zeile(dateiwerte.linienstilnamen[size_t(j)]);
        zeile(pw.komplexmuster_fest[size_t(j)] != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        zeile(platform::zahl_als_text(double(pw.komplexmuster_laenge[size_t(j)])));
        for (int c = 1; c <= musterwerte; ++c)
            zeile(QString::number(pw.komplexmuster_abschnitte[size_t(j)][size_t(c)]));
    }
    for (int k = 1; k <= musteranzahl; ++k) {
        const size_t r = size_t(k + 11);
        zeile(dateiwerte.linienstilnamen[size_t(musteranzahl + k)]);
        zeile(platform::zahl_als_text(pw.strichmuster_perioden[r].laenge));
        zeile(platform::zahl_als_text(pw.strichmuster_perioden[r].anzahl));
        for (int j = 1; j <= musterwerte; ++j)
            zeile(platform::zahl_als_text(pw.strichmuster_laengen[r][size_t(j)]));
    }
    const QFileInfo info(pfad);
    // A write-protected file is refused before any write is tried, with a reason text given here.
    if (info.exists() && !info.isWritable()) {
        if (grund) *grund = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    return platform::datei_sicher_schreiben(pfad, aus, true, grund);
}

bool linienmuster_laden()
{
    pw.aktueller_linienstil = 1;
    for (const Grundtyp& g : grundtypen) {
        pw.strichmuster_perioden[size_t(g.typ)] = {g.periode, double(g.anzahl)};
        // The lengths move from index 0 to index 1: type 2 gets 8 in slot 1 and 6 in slot 2.
        for (int j = 0; j < g.anzahl; ++j)
            pw.strichmuster_laengen[size_t(g.typ)][size_t(j + 1)] = g.laengen[j];
    }
    for (int n = 1; n <= musteranzahl; ++n) {
        const size_t typ = size_t(n + 11);
        // Six lengths of 2 make the period of 12.
        pw.strichmuster_perioden[typ] = {12, 6};
        for (int j = 1; j <= 6; ++j) pw.strichmuster_laengen[typ][size_t(j)] = 2;
        dateiwerte.linientypnamen[size_t(n)] = QStringLiteral("Selbstdefiniert %1").arg(n);
    }
    bool ini_beschaedigt = false;
    // The result is not needed: without a usable file the defaults set above stay in place.
    linien_ini_einlesen(ini_beschaedigt);
    platform::oberflaeche().linienstile_neu_zeichnen();

    // These defaults must be set before "standard.dlm" is read, because a file that ends early
    // leaves the remaining patterns as they are here.
    for (int n = 1; n <= musteranzahl; ++n) {
        dateiwerte.linienstilnamen[size_t(n)] = QStringLiteral("Komplexes Muster %1").arg(n);
        dateiwerte.linienstilnamen[size_t(musteranzahl + n)] = QStringLiteral("Einfaches Muster %1").arg(n);
        pw.komplexmuster_fest[size_t(n)] = 0;
        pw.komplexmuster_laenge[size_t(n)] = 1;
        for (int c = 1; c <= musterwerte; ++c) pw.komplexmuster_abschnitte[size_t(n)][size_t(c)] = 0;
    }

    const QString datei = datei_im_ordner(platform::konfigurationsordner(), QStringLiteral("standard.dlm"));
    pw.linienmusterdatei = datei;
    // A new file also takes over what "Linien.ini" put into rows 12 to 31. An existing one
    // overwrites those rows as far as it can be read.
    if (!QFileInfo::exists(datei))
        linienmusterdatei_schreiben(datei); // the library starts from the built-in patterns
    else if (!linienmusterdatei_lesen(datei))
        // A device, a pipe or a huge file is left alone, with the built-in patterns.
        platform::einstellungsdatei_melden(datei, platform::einstellungsdatei_pruefen(datei));
    // Speaks of "Linien.ini" alone; trouble with "standard.dlm" does not change the result.
    return !ini_beschaedigt;
}

} // namespace files
