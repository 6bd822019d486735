// The drawing-file reader: header, fixed blocks and the record loop.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <cstring>

#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_leser.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/projektdaten.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"

namespace files::intern {

// Expects a length byte of 6 followed by six characters, so the caller must supply at least seven
// bytes. The comparison respects case: "wOstek" and "Wostek" are two different signatures, and the
// second has no sheet byte in its header.
Tsignatur signatur_aus(const char* d)
{
    if (uint8_t(d[0]) != 6) return Tsignatur::unbekannt;
    const QByteArray s(d + 1, 6);
    if (s == "ZEI.01") return Tsignatur::zei01;
    if (s == "KU1.00") return Tsignatur::ku100;
    if (s == "wO1.02") return Tsignatur::wo102;
    if (s == "wO1.01") return Tsignatur::wo101;
    if (s == "wOstek") return Tsignatur::wostek;
    if (s == "Wostek") return Tsignatur::wostek_gross;
    return Tsignatur::unbekannt;
}

QImage bild_dekodieren(const QByteArray& daten, const char* format)
{
    if (daten.isEmpty()) return QImage();
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader r(&puffer, format);
    // The content picks the decoder, so a picture still decodes when the format passed in does not
    // match its bytes.
    r.setDecideFormatFromContent(true);
    // In Qt 6 this is a static setting: although called through r, it limits image readers in the
    // whole process. It works beside the pixel limit: 32768 x 32768 at 4 bytes a pixel passes the
    // size test but needs 4096 MB and is refused here.
    r.setAllocationLimit(bild_speichergrenze_mb);
    const QSize g = r.size();
    // The size comes from the picture's header, before pixels are decoded. A format that cannot
    // tell its size in advance gives an invalid one and goes on to read().
    if (g.isValid() && (g.width() > bildgrenze || g.height() > bildgrenze)) return QImage();
    QImage bild;
    if (!r.read(&bild)) return QImage();
    return bild;
}

void Tleser::fortschritt()
{
    // At least 1, so that an empty stream does not divide by zero.
    const qsizetype g = std::max<qsizetype>(s.groesse(), 1);
    const int neu = int(s.position() * 100 / g);
    // The display, the event handling and the Escape test below run only when the whole percentage
    // changes. In a 5000-byte file, position 1234 gives 24, and nothing more happens until
    // position 1250. The start value -1 lets the first call through.
    if (neu == prozent) return;
    prozent = neu;
    // Between two records: nothing before this one is read again.
    s.gelesenes_freigeben();
    auto& o = platform::oberflaeche();
    o.fortschritt(prozent);
    o.beschriftung(QStringLiteral("Label16"), QString::number(pw.einfuegeposition) + platform::stringtabelle(60057));
    o.ereignisse_verarbeiten();
    if (o.escape_gedrueckt()) throw Tabbruch{};
}

// ---------------------------------------------------------------------------
// Fixed blocks

void Tleser::kopf()
{
    // Nine bytes cover the seven that signatur_aus examines and the jump to offset 9 below. The
    // flag is set before the throw, so that the caller can tell a foreign file from a damaged one.
    if (s.groesse() < 9) {
        signatur_unbekannt = true;
        defekt("keine Signatur");
    }
    sig = signatur_aus(s.daten().constData());
    if (sig == Tsignatur::unbekannt) {
        signatur_unbekannt = true;
        defekt("keine Signatur");
    }
    s.setzen(9);
    // The other signatures store no version number. They keep version 0 and so count as the oldest
    // in each later version test.
    if (sig == Tsignatur::wo102 || sig == Tsignatur::ku100 || sig == Tsignatur::zei01) {
        version = s.uint16();
        // Such a file is read as version 1, and neue_regeln carries the difference: transparency
        // counts as present although the version is below 4, and stilsatz leaves styles above 90
        // unshifted.
        if (sig == Tsignatur::ku100 && version == 2) {
            version = 1;
            neue_regeln = true;
        }
        if (version > 9) defekt("Version unbekannt");
    }
    // Must follow the version handling above, because the layout is derived from sig, version and
    // neue_regeln.
    satzformat = saetze::Tsatzformat::zeichnung(mit_trennern(), sig == Tsignatur::zei01, transparenz_vorhanden(),
                                                version >= 7, version >= 8);
    if (sig != Tsignatur::wostek_gross) {
        const uint8_t blatt = s.byte();
        if (!zuladen && blatt != pw.blattdarstellung) pw.blattdarstellung = blatt ? 1 : 0;
    }
    const int16_t breite = s.int16(), hoehe = s.int16();
    if (breite < 0 || hoehe < 0) defekt("Blattgröße ungültig");
    if (!zuladen) {
        // Compared before the next two lines overwrite the old size.
        blattgroesse_geaendert = breite != pw.blattbreite || hoehe != pw.blatthoehe;
        pw.blattbreite = breite;
        pw.blatthoehe = hoehe;
        // Centres the sheet in the world. With a world width of 10000 and a sheet width of 2100,
        // blatt_x is 5000 - 1050 = 3950, and the origin lies 20 units inside the sheet at 3970.
        pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
        pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
        pw.nullpunkt_x = pw.blatt_x + 20;
        pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
        pw.rasterursprung_x = pw.nullpunkt_x;
        pw.rasterursprung_y = pw.nullpunkt_y;
    }
    pw.versatz_x = 0;
    pw.versatz_y = 0;

    const int n = s.byte();
    for (int k = 1; k <= n; ++k) {
        const double breite_mm = s.float64_endlich();
        if (breite_mm < 0 || breite_mm > 1000) defekt("Stiftbreite ungültig");
        // Tested after the read: surplus widths must still be consumed, or the next block would
        // start at the wrong byte.
        if (k > model::stiftanzahl) continue;
        // Widths are kept in 1/10000 mm: 0.25 mm becomes 2500. The limit of 1000 mm gives
        // 10,000,000, which fits into 32 bits.
        const int32_t wert = platform::runden(breite_mm * 10000);
        if (!zuladen) {
            pw.stiftbreiten[size_t(k)] = wert;
        } else {
            // The pen of the current table whose width lies nearest.
            int beste = 0;
            // A width of 0 stays mapped to pen 0. Otherwise the smallest distance wins, and on a
            // tie the lower pen number: for 2500, pens of 2000 and 3500 lie 500 and 1000 away, so
            // the first is taken.
            if (wert != 0) {
                int64_t abstand = INT64_MAX;
                for (int i = 1; i <= model::stiftanzahl; ++i) {
                    const int64_t a = std::llabs(int64_t(pw.stiftbreiten[size_t(i)]) - wert);
                    if (a < abstand) {
                        abstand = a;
                        beste = i;
                    }
                }
            }
            stiftzuordnung[size_t(k)] = uint8_t(beste);
        }
    }
}

void Tleser::vorschau_ueberspringen()
{
    const qsizetype beginn = s.position();
    if (s.trenner()) return; // no preview (emergency file)
    // The preview is a blob: skip it by its length when that lands on "{|}".
    s.setzen(beginn);
    if (s.rest() >= 4) {
        const int32_t n = s.int32();
        // The three bytes kept back are the room the separator needs after the preview.
        if (n >= 0 && n <= s.rest() - 3) {
            s.ueberspringen(n);
            if (s.trenner()) return;
        }
    }
    // Otherwise the first "{|}" that ends at or after the least preview end.
    s.setzen(9);
    // The search starts over right after the signature, not at the failed length. Marks that end
    // before vorschau_mindestende are passed over, since preview bytes may contain the same three
    // characters by chance.
    const QByteArray& d = s.daten();
    for (qsizetype i = 9; i + 3 <= d.size(); ++i) {
        if (d[i] == '{' && d[i + 1] == '|' && d[i + 2] == '}' && i + 3 >= vorschau_mindestende) {
            s.setzen(i + 3);
            return;
        }
    }
    defekt("Vorschau ohne Ende");
}

void Tleser::freihandblock()
{
    // Version 0 has neither this block nor its separator, so nothing at all may be read for it.
    if (version >= 1) {
        // 49 bytes that only versions 1 and 2 carry. They must be passed over to reach the fields
        // below.
        if (version <= 2) s.ueberspringen(12 * 4 + 1);
        const uint8_t relativ = s.byte();
        const int32_t faktor = s.int32();
        const int32_t auslenkungen = s.int32();
        const double ueberstand = s.float64_endlich();
        const uint8_t beschleunigt = s.byte();
        pw.freihand_ueberstand_relativ = relativ ? 1 : 0;
        // Values out of range are pulled to the nearest limit here, whereas the other fixed blocks
        // reject many bad values as a defect.
        pw.freihand_auslenkungsfaktor = std::clamp(faktor, 0, 100);
        pw.freihand_auslenkungen = std::clamp(auslenkungen, 0, 100);
        pw.freihand_ueberstand = std::clamp(ueberstand, 0.0, 100.0);
        pw.freihand_beschleunigt = beschleunigt ? 1 : 0;
        // The old line-style table of versions 1 and 2 is no longer used.
        if (version <= 2) s.ueberspringen(31 * (2 + 6) * 8);
        trenner_pruefen();
        if (version <= 2) {
            // The strings are read only to get past them: their lengths vary, so no fixed skip
            // would do.
            for (int i = 0; i < 20; ++i)
                s.kurztext();
            trenner_pruefen();
        }
    }
}

void Tleser::ebenenblock()
{
    // An empty name means that a layer does not exist, both here and in the "H" and "E" records.
    // Names left over from the previous drawing would therefore revive its layers.
    if (!zuladen) {
        for (int l = 1; l <= 64; ++l) {
            pw.ebenennamen[size_t(l)].clear();
            for (int u = 1; u <= 64; ++u)
                pw.unterebenennamen[size_t(l)][size_t(u)].clear();
        }
    }
    const uint8_t modus = s.byte();
    if (!zuladen) pw.ebenenanzeigemodus = modus;
    int l = 0;
    for (;;) {
        // The list has no count; an empty name ends it. The sublayer list inside works the same
        // way.
        const QString name = s.kurztext();
        if (name.isEmpty()) break;
        ++l;
        if (l > 64) defekt("zu viele Ebenen");
        // With five layers already present, the file's layer 2 goes to slot 7. Layers that would
        // pass 64 share slot 64, where the last name read stays. For a newly opened drawing the
        // shift is 0.
        const int ziel = std::min(l + ebenenverschiebung, 64);
        pw.ebenennamen[size_t(ziel)] = name;
        pw.ebenensichtbarkeit[size_t(ziel)] = s.byte();
        const double massstab = s.float64_endlich();
        if (massstab < 0) defekt("Ebenenmaßstab ungültig");
        pw.ebenenmassstab[size_t(ziel)] = massstab;
        pw.unterebenenanzeigemodus[size_t(ziel)] = s.byte();
        // This local hides the member of the same name, which holds the values to restore.
        const uint8_t gemerkt = s.byte();
        if (gemerkt > 64) defekt("Unterebene ungültig");
        pw.aktuelle_unterebenen[size_t(ziel)] = gemerkt;
        int u = 0;
        for (;;) {
            const QString uname = s.kurztext();
            if (uname.isEmpty()) break;
            ++u;
            if (u > 64) defekt("zu viele Unterebenen");
            pw.unterebenennamen[size_t(ziel)][size_t(u)] = uname;
            // Slots 1 to 64 belong to the layers themselves and sublayers follow: layer 1,
            // sublayer 1 is at 65, and layer 64, sublayer 64 at 4160.
            pw.ebenensichtbarkeit[size_t(ziel * 64 + u)] = s.byte();
        }
    }
    int aktuell = s.byte();
    const int aktuell_u = s.byte();
    if (aktuell > 64 || aktuell_u > 64) defekt("aktuelle Ebene ungültig");
    // The shift comes before the name test below, because the names were stored under shifted
    // numbers. 0 is not shifted and ends up as layer 1.
    if (zuladen && aktuell > 0) aktuell = std::min(aktuell + ebenenverschiebung, 64);
    if (aktuell < 1 || pw.ebenennamen[size_t(aktuell)].isEmpty()) aktuell = 1;
    pw.aktuelle_ebene = uint8_t(aktuell);
    pw.aktuelle_unterebene =
        uint8_t((aktuell_u < 1 || pw.unterebenennamen[size_t(aktuell)][size_t(aktuell_u)].isEmpty()) ? 1 : aktuell_u);
    // The elements begin on the drawing's current layer.
    strom.ebene = pw.aktuelle_ebene;
    strom.unterebene = pw.aktuelle_unterebene;
    trenner_pruefen();
}

void Tleser::einstellungsblock()
{
    auto& b = pw.bemassungseinstellungen;
    // 72 bytes present only before version 3.
    if (version < 3) s.ueberspringen(18 * 4);
    const uint8_t einheit = s.byte();
    static const char* const namen[] = {"", "mm", "cm", "m", "km", "in", "ft", "yd", "mls"};
    // A code outside the table leaves the unit already set, but the factor below is still taken
    // from the file.
    if (einheit >= 1 && einheit <= 8) {
        pw.einheit = einheit;
        pw.einheitenname = QString::fromLatin1(namen[einheit]);
    }
    const double faktor = s.float64_endlich();
    if (faktor <= 0) defekt("Einheitenfaktor ungültig");
    pw.einheitenfaktor = faktor;
    b.zeichen_plusminus = s.byte();
    b.toleranz_nicht_hochstellen = s.byte();
    b.zeichen_circa = s.byte();
    double massstab = s.float64_endlich();
    s.ueberspringen(2);
    // When a drawing is added, the present scale stays in force. If the file's scale differs, it
    // is written to the slots above the shift that still hold 0: with 100 here and 50 in the file,
    // those layers get 50. This needs ebenenblock to have run first.
    if (zuladen) {
        if (massstab != pw.massstab)
            for (int l = ebenenverschiebung + 1; l <= 64; ++l)
                if (pw.ebenenmassstab[size_t(l)] == 0) pw.ebenenmassstab[size_t(l)] = massstab;
        massstab = pw.massstab;
    }
    // Also catches negative values, so the scale stored is at least 0.0001.
    if (massstab == 0 || massstab < 0.0001) massstab = 100;
    pw.massstab = massstab;
    b.einheit_anzeigen = s.byte();
    b.englisch_dezimal = s.byte();
    b.zeichen_r = s.byte();
    b.zeichen_d = s.byte();
    b.zeichen_durchmesser = s.byte();
    b.gradzeichen = s.byte();
    // The two oldest signatures end the block earlier, so these settings keep the values they had
    // before the read.
    if (sig != Tsignatur::wostek && sig != Tsignatur::wostek_gross) {
        b.stift_begrenzung = s.byte();
        if (b.stift_begrenzung > model::stiftanzahl) defekt("Stift ungültig");
        b.masslinienueberstand = groesse();
        b.hilfslinienlaenge = groesse();
        b.hilfslinienueberstand = groesse();
        b.begrenzungsgroesse = groesse();
        pw.winkelsymbolgroesse = s.float64_endlich();
        b.stift_masslinie = s.byte();
        if (b.stift_masslinie > model::stiftanzahl) defekt("Stift ungültig");
        b.texthoehe = groesse();
        b.schriftname = s.kurztext();
    }
    if (version >= 8) pw.waagerechte_winkelzahl = s.byte();
    trenner_pruefen();
    // A copy, because b refers to the live settings and records such as "7" and "l" go on changing
    // them while elements are read.
    nach_einstellungen = b;
}

// ---------------------------------------------------------------------------
// Records

void Tleser::stilsatz(int16_t stil)
{
    // Moves the old range up by 59: 12 becomes 71 and 32 becomes 91, mirrored for negative styles.
    // It must come before the next step, which may turn the result again: 91 then becomes -9.
    if (version < 6) {
        if (stil >= 12 && stil <= 32) stil = int16_t(stil + 59);
        else if (stil >= -32 && stil <= -12) stil = int16_t(stil - 59);
    }
    if (version < 9) {
        // Tested before the subtraction, which would otherwise turn 99 into -1.
        if (stil == 99) {
            strom.linienstil = 127;
            return;
        }
        if (!neue_regeln && stil > 90) stil = int16_t(stil - 100);
    }
    strom.linienstil = stil;
}

// One record; false after "Z".
bool Tleser::satz(uint8_t tag)
{
    auto& b = pw.bemassungseinstellungen;
    switch (tag) {
    case 'N': {
        const uint8_t m = s.byte();
        // The value after "N" is optional. Any other byte is given back to the record loop, and
        // the mark stays as it was.
        if (m == 0 || m == 1)
            fixmarke = m;
        else
            s.setzen(s.position() - 1); // the byte is the next tag
        break;
    }
    case 'C': strom.farbe = TColor(s.int32()); break;
    case 'H': {
        int l = s.byte();
        if (zuladen && l > 0) l = std::min(l + ebenenverschiebung, 64);
        // A layer the drawing cannot have is taken as layer 1, like an unnamed one.
        if (l < 1 || l > 64 || pw.ebenennamen[size_t(l)].isEmpty()) l = 1;
        strom.ebene = uint8_t(l);
        break;
    }
    case 'E': {
        int u = s.byte();
        // Looked up in the current layer, so an "H" record has to precede the "E" that belongs to
        // it.
        if (u < 1 || u > 64 || pw.unterebenennamen[strom.ebene][size_t(u)].isEmpty()) u = 1;
        strom.unterebene = uint8_t(u);
        break;
    }
    case 'P': {
        // Signed: arcs, polygons, splines and Bézier curves may carry a
        // negative pen (the drawers treat it as pen 0).
        int p = s.int8();
        if (p > model::stiftanzahl) defekt("Stift ungültig");
        // Only positive pens go through the table built in kopf; a negative one would index before
        // its start. The cast below keeps the sign in the bits: -1 is stored as 255.
        if (zuladen && p > 0) p = stiftzuordnung[size_t(p)];
        strom.stift = uint8_t(int8_t(p));
        break;
    }
    // "S" and "s" differ only in the width of the number, one byte or two; both go through the
    // same version rules.
    case 'S': stilsatz(s.int8()); break;
    case 's': stilsatz(s.int16()); break;
    case 'q':
        anfang = s.byte();
        ende = s.byte();
        break;
    case 'w': schraffurwinkel = winkel(); break;
    case 'y': texturwert = s.int16(); break;
    case '%':
        hintergrund.farbe = TColor(s.int32());
        hintergrund.art = s.byte();
        break;
    case 'L':
    case '3':
    case 'R':
    case 'W':
    case 'O': linie(char(tag)); break;
    case 'B': bogen(false); break;
    case 'b': bogen(true); break;
    case 'F': polygon(false, false); break;
    case 'f': polygon(false, true); break;
    case 'A': polygon(true, false); break;
    case 'a': polygon(true, true); break;
    case 'K': bezier(false); break;
    case 'k': bezier(true); break;
    case 'V': verlauf(); break;
    case '8': kotenbezug = s.byte(); break;
    case '7': b.masslinienstil = s.byte(); break;
    case '6': kotensatz(); break;
    // Tags above 127 are written as numbers because tag is unsigned, while a character literal
    // could be negative.
    case 0xFC: // "ü"
        vortext = s.kurztext();
        nachtext = s.kurztext();
        break;
    case 0xE4: b.zeichen_m = s.byte(); break; // "ä"
    case 0xC4: b.platzmangel_rechts = s.byte(); break; // "Ä"
    case 'l': {
        // Pens out of range become pen 3 in the dimension adder.
        b.stift_masslinie = s.byte();
        b.stift_hilfslinie = s.byte();
        trenner_pruefen();
        break;
    }
    case 'e': bemassung(false); break;
    case 'M': bemassung(true); break;
    case 'T': text(); break;
    case 'd': {
        const auto a = saetze::fliessattribute_lesen(s, format());
        fliess_farbe2 = a.farbe2;
        fliess_code = a.code;
        fliess_richtung = a.richtung;
        fliess_tiefe = a.tiefe;
        fliess_abstand = a.abstand;
        break;
    }
    case 'D': fliesstext(); break;
    case 'G': gruppe_anfang(); break;
    case 'Y': gruppe_ende(); break;
    case 'I':
        // The same tag introduces two different records, and the signature decides which reader
        // fits.
        if (mit_trennern())
            bild(true);
        else
            bild_alt_datei();
        break;
    case 0xD6: bild(false); break; // "Ö"
    case 0xDC: alphabild(); break; // "Ü"
    case 'i': bild_roh(true); break;
    case 0xF6: bild_roh(false); break; // "ö"
    case 'J': metafile(true); break;
    case 'j': metafile(false); break;
    case 'X': textur(false); break;
    case 'x': textur(true); break;
    case '=': schraffurdefinition(); break;
    case 'Q': ansicht(); break;
    case 'u': blattsatz(); break;
    case 'p': informationen(zuladen); break;
    case 'U': schutzsatz(); break;
    case 'c': palettensatz(); break;
    case 'n': ursprungsatz(); break;
    case 'g':
        einfache_linienstile();
        linienstile_gelesen = true;
        break;
    case 'h':
        komplexe_linienstile();
        linienstile_gelesen = true;
        break;
    case '&':
        pw.farbe_editierte_masszahl = TColor(s.int32());
        pw.heftrand_links = s.byte() ? 1 : 0;
        heftrand_symbolgroesse = s.float64_endlich();
        heftrand_gelesen = true;
        trenner_pruefen();
        break;
    // The byte has no effect but must be consumed, or it would be taken for the next tag.
    case 'm': s.byte(); break;
    case '{':
        // The tag was already the first character of a separator. One standing between records is
        // accepted in any file.
        if (s.byte() != '|' || s.byte() != '}') defekt("Trenner");
        break;
    case 'Z': return false;
    // Records carry no common length, so an unknown one cannot be skipped and reading has to stop.
    default: defekt("unbekannter Satz");
    }
    return true;
}

void Tleser::lesen()
{
    zuladen = pw.zuladen_aktiv != 0;
    erste_position = pw.einfuegeposition;

    // Preparation. Until the records say otherwise the elements take the
    // user's colour, style and pen.
    strom = model::aktuelle_attribute(pw.linienfarbe);
    // Saved before the lines below replace these values for the duration of the read.
    gemerkt.bemassung = pw.bemassungseinstellungen;
    gemerkt.auswahlrahmen = pw.auswahlrahmen;
    gemerkt.zoomfaktor = pw.zoomfaktor;
    gemerkt.versatz_z = pw.versatz_z;
    // Keeps the user's zoom before it is set to 1, with 1 standing in for a zoom of zero or less.
    zoom_echt = pw.zoomfaktor > 0 ? pw.zoomfaktor : 1;
    pw.bemassungseinstellungen.masslinienstil = 0;
    pw.bemassungseinstellungen.symbolgroesse = 4;
    pw.dateizugriff = 1;
    // File points are world points; what still works in the view takes them unchanged.
    pw.zoomfaktor = 1;
    pw.versatz_x = 0;
    pw.versatz_y = 0;
    pw.versatz_z = 0;

    if (!zuladen) {
        model::objektspeicher_leeren();
        // The store has just been emptied, so the position noted above no longer applies.
        erste_position = 0;
        for (int n = 1; n <= model::ansichtenanzahl; ++n) {
            pw.ansichtsnamen[size_t(n)].clear();
            pw.ansichten[size_t(n)] = model::Tansichtdaten{};
        }
        for (auto& n : pw.blattnamen)
            n.clear();
        pw.blattnamen[1] = QStringLiteral("Blatt 1");
        pw.blattanzahl = 1;
        pw.aktuelles_blatt = 1;
        model::projektdaten_leeren();
        pw.bildtexturnamen.clear();
        pw.bildtexturbilder.clear();
        pw.texturanzahl = 0;
        pw.bildschraffurnamen.clear();
        blattverschiebung = 1;
    } else {
        // Counts the named layers up to the first gap. This must happen before ebenenblock adds
        // the file's names. Stopping at 63 leaves at least slot 64 for the new layers.
        int n = 0;
        while (n < 63 && !pw.ebenennamen[size_t(n + 1)].isEmpty())
            ++n;
        ebenenverschiebung = n;
        blattverschiebung = std::max(pw.blattanzahl, 1);
    }
    auto& o = platform::oberflaeche();
    o.statustext(platform::stringtabelle(60077));
    o.fortschritt(0);
    o.beschriftung(QStringLiteral("Label16"), QStringLiteral("0") + platform::stringtabelle(60057));

    // Header and fixed blocks.
    kopf();
    // The order is that of the file, and each step needs the ones before it: the signature and
    // version from kopf choose the layout of the following blocks, and the settings rely on the
    // layer scales.
    if (mit_trennern()) vorschau_ueberspringen();
    freihandblock();
    ebenenblock();
    einstellungsblock();
    // Reset before the new step begins, because elements take their step number from undoschritt.
    if (!zuladen) {
        pw.undoschritt = 0;
        pw.redoschritt = 0;
    }
    model::schritt_beginnen();

    // Records.
    bool ende_gelesen = false;
    while (!s.am_ende()) {
        fortschritt();
        const uint8_t tag = s.byte();
        if (!satz(tag)) {
            ende_gelesen = true;
            break;
        }
    }
    if (mit_trennern()) {
        // The writer always ends with "Z" and the printer's name: without them the file was cut short.
        if (!ende_gelesen) defekt("Ende fehlt");
        druckername = s.kurztext();
        druckername_gelesen = true;
    } else if (ende_gelesen && !s.am_ende()) {
        // Older generations: what follows the end is taken when it is a name.
        try {
            // The flag is set only after a complete read. A defect here is swallowed, since the
            // drawing itself is already finished.
            druckername = s.kurztext();
            druckername_gelesen = true;
        } catch (const Tdateidefekt&) {
        }
    }
    // A drawing that is added does not bring its printer along, though the name had to be read
    // above to confirm the end of the file.
    if (zuladen) druckername_gelesen = false;
}

} // namespace files::intern
