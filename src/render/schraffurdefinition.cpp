/*
 * Turns hatch definitions into their 26-line text files and back, reads an older INI form, and
 * works out which file belongs to a name. Loading goes from the name through schraffurdatei_pfad
 * and datei_ohne_gross_klein to aus_datei, which parses into a copy and hands it over after
 * abstaende_brauchbar accepts the distances; saving sends the bytes of als_datei to the file.
 * Names without "()" depend on the shared code in pw.schraffurkennzahl, so
 * schraffurkennzahl_einrichten or schraffurkennzahl_setzen has to fill it before such a name can
 * be saved, loaded or deleted.
 */
#include "render/schraffurdefinition.h"
#include "platform/sicher_schreiben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <span>

#include "model/programmwerte.h"
#include "model/schraffurname.h"
#include "platform/ansi.h"
#include "platform/inicontrol.h"
#include "platform/inidatei.h"
#include "platform/inidatei_zahlen.h"
#include "platform/registry.h"
#include "platform/zufall.h"

namespace render {

using model::pw;

namespace {

const QString kein_name = QStringLiteral("<Keine Angaben>");
const QString endung = QStringLiteral(".DSC");

// Slot 0 of the angles stays unused so that d counts 1..6. The sixth angle is a parameter because
// the callers differ: 30 from the constructor, 60 for a new hatch.
void grundwerte(TMBSchraffur& s, uint32_t winkel6)
{
    const uint32_t winkel[7] = {0, 0, 45, 90, 135, 30, winkel6};
    for (int d = 1; d <= 6; ++d) {
        s.richtungen[d] = Tschraffurrichtung{};
        s.richtungen[d].winkel = winkel[d];
    }
    s.massstab = 0;
}

// Integer items of a line; bad or missing items read as 0, as the list
// helper does. Numbers beyond 32 bits (an unsigned angle written as such)
// keep their low 32 bits.
void ganzzahlen_lesen(const QString& zeile, int64_t (&ziel)[7], int anzahl)
{
    for (auto& z : ziel) z = 0;
    const QStringList teile = zeile.split(QLatin1Char(';'));
    for (int i = 0; i < anzahl && i < teile.size(); ++i) {
        bool ok = false;
        // Parsed with 64 bits so that an angle stored as 4294967251 survives; cut to 32 bits and
        // read as signed by the hatch drawer, it is -45 degrees.
        const qlonglong w = teile[i].trimmed().toLongLong(&ok);
        if (ok) {
            // Results are 1-based: the first item lands in ziel[1]. With seven slots, anzahl must
            // not exceed 6.
            ziel[i + 1] = w;
        } else if (const auto g = platform::ganzzahl_aus_text(teile[i])) {
            ziel[i + 1] = *g;
        }
    }
}

QString fehlertext(const QString& datei)
{
    return QStringLiteral("Die Schraffurdatei \"%1\" ist defekt und kann nicht verwendet werden.")
        .arg(QFileInfo(datei).fileName());
}

// Distances a drawer can repeat: finite, not absurdly large, and a period of
// a direction that is no tiny fraction of a millimetre (such a period would
// make the hatch drawer run for ever).
bool abstaende_brauchbar(const TMBSchraffur& s)
{
    for (int d = 1; d <= 6; ++d) {
        double periode = 0;
        for (int l = 1; l <= 5; ++l) {
            const Tschraffurlinie& li = s.richtungen[size_t(d)].linien[size_t(l)];
            // The drawer sums its period by the same test, so a line with aktiv 2 counts here
            // although it is not drawn.
            if (li.aktiv == 0) continue;
            if (!std::isfinite(li.abstand) || std::fabs(li.abstand) > 1e6) return false;
            periode += li.abstand;
        }
        // A period of 0 or less passes, because schraffur_zeichnen skips such a direction. Active
        // distances of 0.0004 and 0.0005 add up to 0.0009, below 0.001, and are refused.
        if (periode > 0 && periode < kleinste_schraffurperiode) return false;
    }
    return true;
}

} // namespace

TMBSchraffur::TMBSchraffur() : name(kein_name) { grundwerte(*this, 30); }

void TMBSchraffur::zuruecksetzen(const QString& neuer_name)
{
    name = neuer_name;
    grundwerte(*this, 60);
    // Indexed by direction, slot 0 unused: direction 1 gets pen 0, directions 4 to 6 pen 3. This
    // has to follow grundwerte, which replaces whole directions and would put the pens back to 0.
    const uint8_t stifte[7] = {0, 0, 1, 2, 3, 3, 3};
    for (int d = 1; d <= 6; ++d)
        for (int l = 1; l <= 5; ++l) richtungen[d].linien[l].stift = stifte[d];
}

QByteArray TMBSchraffur::als_datei() const
{
    // The order of the lines is the file format and must match aus_datei: scale flag, six angles,
    // then active flags, distances, styles and pens for each direction, 2 + 6 * 4 = 26 lines.
    QStringList zeilen;
    zeilen << QString::number(massstab);
    int32_t winkel[6];
    // The signed cast writes a wrapped angle in its readable form, 4294967251 as -45; reading that
    // back gives the same 32 bits.
    for (int d = 1; d <= 6; ++d) winkel[d - 1] = int32_t(richtungen[d].winkel);
    zeilen << platform::ganzzahlenliste_bilden(std::span<const int32_t>(winkel, 6));
    for (int d = 1; d <= 6; ++d) {
        int32_t aktiv[5], stil[5], stift[5];
        double abstand[5];
        for (int l = 1; l <= 5; ++l) {
            const Tschraffurlinie& li = richtungen[d].linien[l];
            aktiv[l - 1] = li.aktiv;
            abstand[l - 1] = li.abstand;
            stil[l - 1] = li.stil;
            stift[l - 1] = li.stift;
        }
        zeilen << platform::ganzzahlenliste_bilden(std::span<const int32_t>(aktiv, 5));
        zeilen << platform::kommazahlenliste_bilden(std::span<const double>(abstand, 5));
        zeilen << platform::ganzzahlenliste_bilden(std::span<const int32_t>(stil, 5));
        zeilen << platform::ganzzahlenliste_bilden(std::span<const int32_t>(stift, 5));
    }
    QByteArray b;
    for (const QString& z : zeilen) {
        b += platform::nach_ansi(z);
        b += "\r\n";
    }
    return b;
}

bool TMBSchraffur::aus_datei(const QByteArray& bytes, QString* fehler)
{
    QStringList zeilen = platform::von_ansi(bytes).split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r'))) z.chop(1);
    // A file ends with CR LF, so the split leaves one empty piece behind it.
    if (zeilen.size() < 26 || (zeilen.size() == 26 && zeilen.last().isEmpty())) {
        if (fehler) *fehler = QStringLiteral("Die Schraffurdatei ist unvollständig.");
        return false;
    }

    // Parse into a copy; the instance takes it only when everything was read.
    TMBSchraffur neu = *this;
    // An unreadable first line keeps the present massstab, whereas bad items of the integer lists
    // become 0. Larger numbers keep their low 8 bits, so 257 is stored as 1.
    if (const auto f = platform::ganzzahl_aus_text(zeilen[0])) neu.massstab = uint8_t(*f & 0xFF);
    int64_t w[7];
    ganzzahlen_lesen(zeilen[1], w, 6);
    for (int d = 1; d <= 6; ++d) neu.richtungen[d].winkel = uint32_t(w[d]);
    // Direction d starts at line index 2 + 4 * (d - 1); direction 6 takes 22 to 25, which the
    // length check above has made sure exist.
    int z = 2;
    for (int d = 1; d <= 6; ++d) {
        int64_t aktiv[7], stil[7], stift[7];
        ganzzahlen_lesen(zeilen[z++], aktiv, 5);
        double abstand[5];
        // The buffer starts with the present distances, so an entry the parser leaves unwritten
        // keeps its old value instead of being uninitialised.
        for (int l = 1; l <= 5; ++l) abstand[l - 1] = neu.richtungen[d].linien[l].abstand;
        if (!platform::kommazahlenliste_zerlegen(zeilen[z++], std::span<double>(abstand, 5))) {
            if (fehler) *fehler = QStringLiteral("Ein Linienabstand der Schraffurdatei ist keine Zahl.");
            return false;
        }
        ganzzahlen_lesen(zeilen[z++], stil, 5);
        ganzzahlen_lesen(zeilen[z++], stift, 5);
        for (int l = 1; l <= 5; ++l) {
            Tschraffurlinie& li = neu.richtungen[d].linien[l];
            li.aktiv = uint8_t(aktiv[l] & 0xFF);
            li.abstand = abstand[l - 1];
            li.stil = uint8_t(stil[l] & 0xFF);
            li.stift = uint8_t(stift[l] & 0xFF);
        }
    }
    if (!abstaende_brauchbar(neu)) {
        if (fehler) *fehler = QStringLiteral("Ein Linienabstand der Schraffurdatei ist zu klein oder zu groß.");
        return false;
    }
    // Just these two members are taken over. The file holds neither name nor inipfad; laden sets
    // the name itself afterwards.
    massstab = neu.massstab;
    richtungen = neu.richtungen;
    return true;
}

bool TMBSchraffur::speichern(QString* fehler)
{
    QString pfad;
    // A name with "()" already carries a code and is used as it stands. Otherwise the own code is
    // appended: "Holz" with code 12345678 becomes "Holz()12345678.DSC".
    if (name.contains(QStringLiteral("()"))) {
        pfad = pw.schraffurordner + name + endung;
    } else {
        if (!schraffurkennzahl_zulaessig(pw.schraffurkennzahl)) {
            if (fehler) *fehler = QStringLiteral("Der individuelle Schraffurcode ist ungültig.");
            return false;
        }
        model::clrschraffurbezeichnung(name);
        pfad = pw.schraffurordner + name + QStringLiteral("()") + pw.schraffurkennzahl + endung;
    }
    // Takes the spelling of a file already there, so that on a case-sensitive file system saving
    // replaces it instead of leaving two files that differ in letter case.
    pfad = datei_ohne_gross_klein(pfad);
    QString grund;
    if (!platform::datei_sicher_schreiben(pfad, als_datei(), false, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Schraffurdatei \"%1\" konnte nicht geschrieben werden.\n%2")
                          .arg(QFileInfo(pfad).fileName(), grund);
        return false;
    }
    return true;
}

bool TMBSchraffur::laden(const QString& schraffurname, QString* fehler)
{
    const QString pfad = schraffurdatei_pfad(schraffurname);
    // No path, no file or an empty file returns false without touching fehler; a text is set just
    // for a file that exists but cannot be opened or parsed.
    if (pfad.isEmpty()) return false;
    QFile datei(datei_ohne_gross_klein(pfad));
    if (!datei.exists() || datei.size() <= 0) return false;
    if (!platform::datei_zum_lesen_oeffnen(datei)) {
        if (fehler) *fehler = fehlertext(datei.fileName());
        return false;
    }
    // A hatch file has 26 short lines; anything far larger is not one.
    const QByteArray bytes = datei.read(1 << 16);
    // The parser's detailed reason ends here; the caller gets the general text with the file name.
    QString grund;
    if (!aus_datei(bytes, &grund)) {
        if (fehler) *fehler = fehlertext(datei.fileName());
        return false;
    }
    name = schraffurname;
    return true;
}

void TMBSchraffur::loeschen(const QString& schraffurname)
{
    QString pfad;
    // Same naming as in speichern, so the file is looked for in pw.schraffurordner even where
    // laden would read the name from the standard folder.
    if (schraffurname.contains(QStringLiteral("()"))) {
        pfad = pw.schraffurordner + schraffurname + endung;
    } else {
        if (!schraffurkennzahl_zulaessig(pw.schraffurkennzahl)) return;
        pfad = pw.schraffurordner + schraffurname + QStringLiteral("()") + pw.schraffurkennzahl + endung;
    }
    pfad = datei_ohne_gross_klein(pfad);
    if (QFile::exists(pfad)) QFile::remove(pfad);
}

bool TMBSchraffur::ini_lesen(const QString& schraffurname)
{
    if (inipfad.isEmpty() || schraffurname.isEmpty()) return false;
    const platform::TIniDatei ini(datei_ohne_gross_klein(inipfad));
    if (!ini.vorhanden()) return false;
    QString n = schraffurname;
    bool bekannt = false;
    for (const QString& s : ini.schluessel_lesen(QStringLiteral("Schraffur-Namen")))
        if (s.compare(n, Qt::CaseInsensitive) == 0) bekannt = true;
    // An unknown name falls back to this section, and the instance then takes the section's name,
    // not the one asked for.
    if (!bekannt) n = QStringLiteral("Windows-Standard 1");

    // Copying the whole instance carries inipfad along, so the assignment at the end keeps it for
    // the next call. The early returns below leave the instance unchanged.
    TMBSchraffur neu = *this;
    neu.name = n;
    neu.massstab = uint8_t(ini.lesen_int(n, QStringLiteral("Masstab"), 0) & 0xFF);
    int64_t w[7];
    ganzzahlen_lesen(ini.lesen_text(n, QStringLiteral("Richtung"), QStringLiteral("0;45;90;135;30;60")), w, 6);
    for (int d = 1; d <= 6; ++d) neu.richtungen[d].winkel = uint32_t(w[d]);
    for (int d = 1; d <= 6; ++d) {
        const QString nr = QString::number(d);
        int64_t aktiv[7], stil[7], stift[7];
        ganzzahlen_lesen(ini.lesen_text(n, QStringLiteral("Aktiv") + nr, QStringLiteral("0;0;0;0;0")), aktiv, 5);
        // The default's trailing semicolon yields an empty sixth piece, which ganzzahlen_lesen
        // does not reach because it stops after five.
        ganzzahlen_lesen(ini.lesen_text(n, QStringLiteral("Art") + nr, QStringLiteral("0;0;0;0;0;")), stil, 5);
        ganzzahlen_lesen(ini.lesen_text(n, QStringLiteral("Stiftdicke") + nr, QStringLiteral("1;0;0;0;0;")), stift,
                         5);
        double abstand[5];
        for (int l = 1; l <= 5; ++l) abstand[l - 1] = neu.richtungen[d].linien[l].abstand;
        if (!platform::kommazahlenliste_zerlegen(
                ini.lesen_text(n, QStringLiteral("Abstand") + nr, QStringLiteral("1,50;5,00;5,00;5,00;5,00;")),
                std::span<double>(abstand, 5)))
            return false;
        for (int l = 1; l <= 5; ++l) {
            Tschraffurlinie& li = neu.richtungen[d].linien[l];
            li.aktiv = uint8_t(aktiv[l] & 0xFF);
            li.abstand = abstand[l - 1];
            li.stil = uint8_t(stil[l] & 0xFF);
            li.stift = uint8_t(stift[l] & 0xFF);
        }
    }
    if (!abstaende_brauchbar(neu)) return false;
    *this = neu;
    return true;
}

bool schraffurkennzahl_gueltig(const QString& kennzahl)
{
    if (kennzahl.size() != 8) return false;
    // Comparing with '0' and '9' admits ASCII digits alone; QChar::isDigit would also accept
    // digits of other scripts.
    for (QChar c : kennzahl)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool schraffurkennzahl_zulaessig(const QString& kennzahl)
{
    // An empty code must fail: QString::contains finds an empty string in every name, so
    // schraffurdatei_pfad would take every name for one with the own code.
    if (kennzahl.isEmpty() || kennzahl.size() > 8) return false;
    for (QChar c : kennzahl)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

void schraffurkennzahl_einrichten()
{
    // The default doubles as the mark for "no entry", so a stored code of exactly 999999 is
    // replaced by a new one too.
    const QString gelesen =
        platform::registry_lesen(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), QStringLiteral("999999"));
    // The user's own hatch files carry the code in their names: a code of
    // fewer digits stays as it is.
    if (gelesen != QLatin1String("999999") && schraffurkennzahl_zulaessig(gelesen)) {
        pw.schraffurkennzahl = gelesen;
        return;
    }
    platform::zufall_neu_saeen();
    // The sum runs from 10000000 to 98888887, so a drawn code has eight digits and also meets the
    // stricter schraffurkennzahl_gueltig.
    const QString neu = QString::number(10000000 + platform::zufallszahl(88888888));
    pw.schraffurkennzahl = neu;
    platform::registry_schreiben(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), neu);
}

bool schraffurkennzahl_setzen(const QString& kennzahl)
{
    // Files saved under the former code are not renamed here; a name without "()" resolves to the
    // new code from now on.
    if (!schraffurkennzahl_gueltig(kennzahl)) return false;
    platform::registry_schreiben(QStringLiteral("Schraffur"), QStringLiteral("Kennzahl"), kennzahl);
    pw.schraffurkennzahl = kennzahl;
    return true;
}

QString schraffurdatei_pfad(const QString& schraffurname)
{
    const bool code_gueltig = schraffurkennzahl_zulaessig(pw.schraffurkennzahl);
    // Has to come before the "()" test, since a full own name meets both. With code 12345678,
    // "Holz()12345678" leads to the own folder and "Holz()87654321" to the standard one.
    if (code_gueltig && schraffurname.contains(pw.schraffurkennzahl))
        return pw.schraffurordner + schraffurname + endung;
    if (schraffurname.contains(QStringLiteral("()"))) return pw.standardschraffurordner + schraffurname + endung;
    if (!code_gueltig) return QString();
    return pw.schraffurordner + schraffurname + QStringLiteral("()") + pw.schraffurkennzahl + endung;
}

QString datei_ohne_gross_klein(const QString& pfad)
{
    // An exact match wins and saves listing the folder. Only the file name is matched loosely
    // below; the folder part must already be spelled correctly.
    if (pfad.isEmpty() || QFileInfo::exists(pfad)) return pfad;
    const QFileInfo info(pfad);
    const QDir ordner = info.dir();
    const QString gesucht = info.fileName();
    const QStringList eintraege = ordner.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : eintraege)
        if (e.compare(gesucht, Qt::CaseInsensitive) == 0) return ordner.filePath(e);
    // Nothing matched: the path goes back unchanged, so speichern can create a new file under it.
    return pfad;
}

} // namespace render
