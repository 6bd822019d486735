/*
 * Turns the eight pen combinations into the bytes of their file and back. Saving builds the whole
 * file in memory from single records and hands it to the platform's replacing writer. Loading
 * reads the file, decodes the records into a spare array and copies them to the program values
 * after the last one was complete. Failures found on the way are shown to the user by the load and
 * save functions, while the byte functions stay silent.
 */
#include "files/stiftkombinationen.h"

#include "platform/ansi.h"
#include "platform/oberflaeche.h"
#include "platform/inidatei.h"
#include "platform/sicher_schreiben.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace files {

using model::pw;

namespace {

// One length byte, four letters and three free bytes. Eight records of 4 + 32 bytes follow, which
// makes 8 + 288 = 296.
constexpr int kopflaenge = 8;
constexpr int namenslaenge = 20;

// Lowest byte first on every machine: 32 is written as the bytes 32, 0, 0, 0.
void ganz_schreiben(QByteArray& d, uint32_t w)
{
    for (int i = 0; i < 4; ++i) d.append(char((w >> (8 * i)) & 0xFF));
}

// Reads what ganz_schreiben wrote. The caller must make sure that four bytes follow pos. The step
// through uint8_t keeps a byte above 127 from spreading its sign over the higher bits.
uint32_t ganz_lesen(const QByteArray& d, qsizetype pos)
{
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w |= uint32_t(uint8_t(d[pos + i])) << (8 * i);
    return w;
}

QString dateipfad(const QString& pfad) { return pfad.isEmpty() ? pw.stiftkombinationsdatei : pfad; }

void melden(const QString& text)
{
    platform::oberflaeche().meldung(text, platform::Meldungsart::fehler, platform::Knoepfe::ok, QString());
}

} // namespace

QByteArray stiftkombination_als_bytes(const Tstiftkombination& k)
{
    QByteArray d;
    d.reserve(stiftkombination_satzlaenge);
    d.append(char(k.stift));
    d.append(char(k.linienstil));
    d.append(char(k.ausrichtung[0]));
    d.append(char(k.ausrichtung[1]));
    ganz_schreiben(d, k.farbe);
    d.append(char(k.anfangssymbol));
    d.append(char(k.endsymbol));
    d.append(char(k.groesse));
    // Twelve bytes stand before the name, so 20 characters of one byte each fill the record to
    // exactly 32, and the padding below never gets a negative length.
    const QByteArray name = platform::nach_ansi(k.name.left(namenslaenge));
    d.append(char(name.size()));
    d.append(name);
    d.append(stiftkombination_satzlaenge - d.size(), '\0');
    return d;
}

Tstiftkombination stiftkombination_aus_bytes(const QByteArray& satz)
{
    QByteArray d = satz.left(stiftkombination_satzlaenge);
    const qsizetype vorhanden = d.size();
    d.append(stiftkombination_satzlaenge - d.size(), '\0');
    Tstiftkombination k;
    k.stift = int8_t(d[0]);
    k.linienstil = int8_t(d[1]);
    k.ausrichtung[0] = uint8_t(d[2]);
    k.ausrichtung[1] = uint8_t(d[3]);
    k.farbe = ganz_lesen(d, 4);
    k.anfangssymbol = uint8_t(d[8]);
    k.endsymbol = uint8_t(d[9]);
    k.groesse = int8_t(d[10]);
    // A length byte above 20 cannot come from the writer: keep what fits.
    // A short record holds only the characters it carries.
    const int laenge = std::clamp<int>(std::min<qsizetype>(uint8_t(d[11]), vorhanden - 12), 0, namenslaenge);
    k.name = platform::von_ansi(d.constData() + 12, laenge);
    return k;
}

QByteArray stiftkombinationen_als_datei()
{
    QByteArray d;
    d.append(char(4));
    d.append("DRSM");
    d.append(3, '\0');
    for (int i = 1; i <= stiftkombinationsanzahl; ++i) {
        ganz_schreiben(d, stiftkombination_satzlaenge);
        d.append(stiftkombination_als_bytes(pw.stiftkombinationen[size_t(i)]));
    }
    return d;
}

bool stiftkombinationen_aus_datei(const QByteArray& daten)
{
    if (daten.size() < kopflaenge || uint8_t(daten[0]) != 4 || daten.mid(1, 4) != "DRSM") return false;
    // Filled first and copied at the end, so a file that breaks off in record 5 does not leave
    // four new combinations among the old. Place 0 is unused, as the records count from 1.
    std::array<Tstiftkombination, stiftkombinationsanzahl + 1> neu{};
    qsizetype pos = kopflaenge;
    for (int i = 1; i <= stiftkombinationsanzahl; ++i) {
        if (daten.size() - pos < 4) return false;
        const uint32_t laenge = ganz_lesen(daten, pos);
        pos += 4;
        // The check before guarantees four bytes, so the difference is not negative and may be
        // compared unsigned.
        if (uint64_t(daten.size() - pos) < laenge) return false;
        neu[size_t(i)] = stiftkombination_aus_bytes(daten.mid(pos, qsizetype(laenge)));
        // Moves on by the stated length, not by 32, so a longer record does not shift the next
        // one.
        pos += qsizetype(laenge);
    }
    for (int i = 1; i <= stiftkombinationsanzahl; ++i) pw.stiftkombinationen[size_t(i)] = neu[size_t(i)];
    return true;
}

bool stiftkombinationen_laden(const QString& pfad)
{
    const QString name = dateipfad(pfad);
    if (name.isEmpty() || !QFileInfo::exists(name)) return false;
    // An in-place write killed midway gets its old content back first.
    platform::unterbrochenes_schreiben_zuruecknehmen(name);
    // Eight records of at most a few hundred bytes: a larger file is no pen
    // file, nor is a pipe or a device (never waited on, never read without end).
    QByteArray daten;
    if (platform::einstellungsdatei_lesen(name, daten) == platform::Teinstellungsdatei::gewoehnlich)
        daten.truncate(1 << 20);
    if (stiftkombinationen_aus_datei(daten)) return true;
    melden(QStringLiteral("Die Datei der Stiftkombinationen \"%1\" ist defekt und wurde nicht geladen.")
               .arg(QFileInfo(name).fileName()));
    return false;
}

bool stiftkombinationen_speichern(const QString& pfad)
{
    const QString name = dateipfad(pfad);
    QString grund;
    // An empty name skips the writing and ends in the message below, with no reason given.
    if (!name.isEmpty() && platform::datei_sicher_schreiben(name, stiftkombinationen_als_datei(), true, &grund))
        return true;
    melden(QStringLiteral("Die Stiftkombinationen konnten nicht gespeichert werden:\n%1\n%2").arg(name, grund));
    return false;
}

} // namespace files
