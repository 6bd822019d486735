// The drawing-file reader: records of the drawing-wide tables (textures,
// hatch definitions, views, sheets, drawing information, protection,
// palette, origin, user line styles).

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <cstring>

#include "model/projektdaten.h"
#include "files/dateiwerte.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_leser.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/projektdaten.h"
#include "model/schraffurname.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"

namespace files::intern {

// Adds one entry to the texture table, its name and picture under the same index. An entry without
// a name or without data still takes its place, because elements refer to textures by number.
void Tleser::textur(bool jpeg)
{
    auto [name, daten] = saetze::textur_lesen(s, format());
    QImage bild;
    if (!name.isEmpty()) {
        if (!daten.isEmpty()) {
            bild = bild_dekodieren(daten, jpeg ? "JPEG" : "PNG");
            if (bild.isNull()) defekt("Textur");
        }
        // The last four characters are taken for the ending: "holz.bmp" becomes "holz.PNG". JPEG
        // names stay as they are, and the writer later picks the format by that ending.
        if (!jpeg) name = name.left(std::max<qsizetype>(0, name.size() - 4)) + QStringLiteral(".PNG");
    }
    // The count is a 16-bit number; one more would make it wrap to 0.
    if (pw.texturanzahl >= 65535) defekt("zu viele Texturen");
    pw.bildtexturnamen.push_back(name);
    pw.bildtexturbilder.push_back(bild);
    pw.texturanzahl = uint16_t(pw.texturanzahl + 1);
}

namespace {
// A name that may become a file name in the hatch folder.
bool schraffurname_sicher(const QString& name)
{
    if (name.isEmpty() || name.size() > 120) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // The name becomes part of a path, so separators and the colon are refused, as are the
        // control characters, including those from 0x80 to 0x9F.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':'))
            return false;
    }
    return name != QStringLiteral(".") && name != QStringLiteral("..");
}
} // namespace

// Enters a hatch name and, when its content holds up, notes a file to be created. Nothing is
// written to disk here: path and content only go into schraffurdateien.
void Tleser::schraffurdefinition()
{
    QString name = s.kurztext();
    const int32_t laenge = s.int32();
    if (laenge < 0 || laenge > s.rest()) defekt("Schraffurlänge");
    QByteArray inhalt;
    // Content of 32000 bytes or more is skipped but its name stays in the list. The writer keeps
    // below the same limit.
    if (laenge > 0 && laenge < 32000)
        inhalt = s.bytes(laenge);
    else
        s.ueberspringen(laenge); // too large for a hatch file: not taken
    trenner_pruefen();
    model::clrschraffurbezeichnung(name);
    if (!name.contains(QStringLiteral("()"))) name += QStringLiteral("()") + pw.schraffurkennzahl;
    // Listed before the content is judged, so a hatch without a usable definition still keeps its
    // name in the drawing.
    pw.bildschraffurnamen.push_back(name);
    if (inhalt.isEmpty() || !schraffurname_sicher(name)) return;
    // Only what is a hatch definition becomes a hatch file.
    render::TMBSchraffur probe;
    if (!probe.aus_datei(inhalt)) {
        // Noted without the added hatch number: "Ziegel()123" goes into the list as "Ziegel".
        verworfene_schraffuren << (name.contains(QStringLiteral("()")) ? name.left(name.lastIndexOf(QStringLiteral("()")))
                                                                        : name);
        return;
    }
    // A name that carries the drawing's permitted hatch number goes to the drawing's own folder,
    // every other one to the standard folder. Without a folder no file is noted.
    const bool eigen = render::schraffurkennzahl_zulaessig(pw.schraffurkennzahl) && name.contains(pw.schraffurkennzahl);
    const QString basis = eigen ? pw.schraffurordner : pw.standardschraffurordner;
    if (basis.isEmpty()) return;
    schraffurdateien.push_back({basis + name + QStringLiteral(".DSC"), inhalt});
}

void Tleser::ansicht()
{
    const QString name = s.kurztext();
    const int32_t laenge = s.int32();
    if (laenge != ansichtslaenge) defekt("Ansichtslänge");
    const QByteArray roh = s.bytes(ansichtslaenge);
    trenner_pruefen();
    model::Tansichtdaten a = ansicht_aus_bytes(roh.constData());
    // These values serve as table indexes later on, so the limits are checked before anything is
    // stored.
    if (a.aktuelle_ebene > 64 || a.aktuelle_unterebene > 64 || a.blatt > 128) defekt("Ansicht");
    for (int l = 1; l <= 64; ++l)
        if (a.aktuelle_unterebenen[size_t(l)] > 64) defekt("Ansicht");
    if (!std::isfinite(a.zoomfaktor) || a.zoomfaktor < 0) defekt("Ansicht");
    // When merging, the first view record counts the named views already there, so that the new
    // ones are placed after that many. Later records find the counter above 0 and go on from it.
    if (ansichtszaehler == 0 && zuladen) {
        for (int n = 1; n <= model::ansichtenanzahl; ++n)
            if (!pw.ansichtsnamen[size_t(n)].isEmpty()) ++ansichtszaehler;
    }
    // With the table full the counter stays at the last place, and each further view replaces the
    // one there.
    ansichtszaehler = std::min(ansichtszaehler + 1, model::ansichtenanzahl);
    if (zuladen) {
        const int v = ebenenverschiebung;
        if (a.aktuelle_ebene > 0) a.aktuelle_ebene = uint8_t(std::min(a.aktuelle_ebene + v, 64));
        if (v > 0) {
            // Layer settings move up by v into a copy, so no value is overwritten before it is
            // read. With v = 10, layer 3 goes to 13 and layers 1 to 10 become 0. Sub-layer u of
            // layer l is at l * 64 + u, behind the 64 entries of the layers themselves.
            model::Tansichtdaten b = a;
            for (int l = 64; l >= 1; --l) {
                const int q = l - v;
                b.ebenensichtbarkeit[size_t(l)] = q >= 1 ? a.ebenensichtbarkeit[size_t(q)] : 0;
                b.unterebenenanzeigemodus[size_t(l)] = q >= 1 ? a.unterebenenanzeigemodus[size_t(q)] : 0;
                b.aktuelle_unterebenen[size_t(l)] = q >= 1 ? a.aktuelle_unterebenen[size_t(q)] : 0;
                for (int u = 1; u <= 64; ++u)
                    b.ebenensichtbarkeit[size_t(l * 64 + u)] = q >= 1 ? a.ebenensichtbarkeit[size_t(q * 64 + u)] : 0;
            }
            a = b;
        }
        // blattverschiebung is the place the file's first sheet gets: with 4, sheet 2 becomes 2 +
        // 4 - 1 = 5.
        a.blatt = uint8_t(std::clamp(a.blatt + blattverschiebung - 1, 0, 128));
    }
    pw.ansichtsnamen[size_t(ansichtszaehler)] = name;
    pw.ansichten[size_t(ansichtszaehler)] = a;
    pw.aktuelles_blatt = a.blatt;
}

void Tleser::blattsatz()
{
    const int32_t n = s.int32();
    if (n < 0 || n > 128) defekt("Blattanzahl");
    for (int k = 0; k < n; ++k) {
        const QString name = s.kurztext();
        model::Tblattdaten b;
        b.x = s.int32();
        b.y = s.int32();
        b.breite = s.int32();
        b.hoehe = s.int32();
        const int ziel = blattverschiebung + k;
        // Skipped only after the whole entry has been read, or the next name would be sought in
        // the middle of this one.
        if (ziel > 128) continue; // no room in the sheet table
        pw.blattnamen[size_t(ziel)] = name;
        pw.blaetter[size_t(ziel)] = b;
    }
    const int32_t aktuell = s.int32();
    if (aktuell < 0 || aktuell > std::max(n, 1)) defekt("aktuelles Blatt");
    trenner_pruefen();
    if (!zuladen) {
        pw.blattanzahl = n;
        pw.aktuelles_blatt = aktuell;
    } else {
        // Three sheets placed from 4 on end at 3 + 4 - 1 = 6; the table stops at 128.
        pw.blattanzahl = std::min(n + blattverschiebung - 1, 128);
    }
}

void Tleser::informationen(bool verwerfen)
{
    // How many values the record holds depends on signature and version, and a wrong count would
    // shift everything after it. With verwerfen the texts are read all the same and dropped.
    const int n = (sig == Tsignatur::zei01 && version >= 2) ? model::projektdaten_gespeichert : model::projektdaten_alt;
    for (int z = 0; z < n; ++z) {
        const QString wert = s.langtext();
        if (!verwerfen) model::projektdaten_wert_setzen(z, wert);
    }
    trenner_pruefen();
}

void Tleser::schutzsatz()
{
    const QByteArray b = s.bytes(schutzlaenge);
    trenner_pruefen();
    // Merged layers come after the drawing's own (as their layer entries do);
    // the drawing's own layers keep their protection.
    for (int k = 1; k + ebenenverschiebung <= 64; ++k) {
        const int l = k + ebenenverschiebung;
        // Each layer has 65 bytes: its own mark, then 64 for the sub-layers. Layer 2 starts at
        // byte 65 and its sub-layer 3 is byte 68; with a shift of 10 it ends up in entry 12 * 64 +
        // 3 = 771.
        const int basis = (k - 1) * 65;
        pw.ebenenschutz[size_t(l)] = uint8_t(b[basis]);
        for (int u = 1; u <= 64; ++u)
            pw.ebenenschutz[size_t(l * 64 + u)] = uint8_t(b[basis + u]);
    }
}

void Tleser::palettensatz()
{
    const int n = s.byte();
    // The count is one byte, at most 255, so the indexes 1 to 255 fit. The colours are gathered
    // here first: a palette larger than the program's is read to its end and then dropped whole.
    std::array<TColor, 256> farben{};
    for (int i = 1; i <= n; ++i)
        farben[size_t(i)] = TColor(s.int32());
    trenner_pruefen();
    if (n > model::palettengroesse) return;
    for (int i = 1; i <= n; ++i)
        pw.farbpalette[size_t(i)] = farben[size_t(i)];
}

void Tleser::ursprungsatz()
{
    pw.nullpunkt_x = koordinate();
    pw.nullpunkt_y = koordinate();
    pw.rasterursprung_x = koordinate();
    pw.rasterursprung_y = koordinate();
    pw.rasterwinkel = winkel();
    pw.koordinatendrehung = winkel();
    trenner_pruefen();
}

void Tleser::einfache_linienstile()
{
    for (int n = 1; n <= 20; ++n) {
        dateiwerte.linienstilnamen[size_t(n)] = s.kurztext();
        pw.komplexmuster_fest[size_t(n)] = s.byte();
        pw.komplexmuster_laenge[size_t(n)] = s.float32_endlich();
        for (int i = 1; i <= 12; ++i)
            pw.komplexmuster_abschnitte[size_t(n)][size_t(i)] = s.byte();
    }
    trenner_pruefen();
}

void Tleser::komplexe_linienstile()
{
    for (int n = 1; n <= 20; ++n) {
        // The names of these styles follow the 20 simple ones, at 21 to 40, while their patterns
        // lie in rows 12 to 31 of the tables: style 1 has name 21 and row 12.
        const int zeile = n + 11;
        dateiwerte.linienstilnamen[size_t(20 + n)] = s.kurztext();
        pw.strichmuster_perioden[size_t(zeile)].laenge = s.float64_endlich();
        pw.strichmuster_perioden[size_t(zeile)].anzahl = s.float64_endlich();
        for (int i = 1; i <= 12; ++i)
            pw.strichmuster_laengen[size_t(zeile)][size_t(i)] = s.float64_endlich();
    }
    trenner_pruefen();
}

} // namespace files::intern
