// The drawing-file writer: the whole file is built in memory, then written to
// a temporary file beside the target that replaces the target only when it
// is complete.

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>

#include "files/dateiwerte.h"
#include "files/elementsaetze.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/anschluesse.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/oberflaeche.h"
#include "platform/sicher_schreiben.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/schraffurdefinition.h"

namespace files {

using model::projektdaten_gespeichert;
using model::projektdaten_wert;

using model::pw;
using namespace intern;

namespace {

// A record could not be built; the element is counted as not saved.
struct Tsatzfehler {};

// Values written last; attribute and parameter records are written only
// when they change.
struct Tgeschrieben {
    uint8_t fixiert = 0;
    // Lies outside 0, so a first colour of 0 still gets its record.
    int64_t farbe = -1;
    int ebene = 0;
    int unterebene = 0;
    int stift = 127;
    // No style value can stand for "none yet", as 0 could be real. The first element therefore
    // writes its style whatever it is.
    bool stil_bekannt = false;
    int16_t stil = 0;
    uint8_t anfang = 0, ende = 0;
    float schraffurwinkel = 0;
    int16_t texturwert = 0;
    TColor hintergrundfarbe = 0;
    uint8_t hintergrund = 0;
    int masslinienstil = 255;
    double bezugshoehe = 0;
    uint8_t textstil = 0;
    double symbolgroesse = 0;
};

// Gives an empty array when the encoding fails; texturen then stores the name without data. For
// PNG a quality of 0 means the strongest compression, not a loss.
QByteArray bild_kodieren(const QImage& bild, const char* format, int qualitaet)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, format);
    w.setQuality(qualitaet);
    if (!w.write(bild)) return QByteArray();
    return daten;
}

// Bytes handed to a file at a time while the drawing is written.
struct Tschreibwerte {
    // 4 MiB.
    qsizetype stueck = qsizetype(4) << 20;
};
Tschreibwerte schreibwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(schreibwerte)

class Tschreiber {
public:
    // Without a target the whole file grows in memory and erzeugen returns it. With one, finished
    // pieces go out through the target on the way, and geschrieben tells the full length.
    explicit Tschreiber(bool vorschau, const Tabfluss* ziel = nullptr) : mit_vorschau(vorschau), ziel(ziel)
    {
        s.abfluss_setzen(ziel);
    }
    // Bytes of the whole file, once built.
    qsizetype geschrieben() const { return gesamt; }

    // Writes the parts in the order the reader expects and is meant to run once per object: the
    // last written values and the failure count start from the members' initial values and are not
    // reset here.
    QByteArray erzeugen(int& ungespeichert)
    {
        export_ebene = pw.export_nur_ebene != 0;
        export_unterebene = pw.export_nur_unterebene != 0;
        exportieren = export_ebene || export_unterebene;
        // Raised to 9 on the element walk when a style version 8 cannot carry turns up.
        version = 8;
        // Has to be ready before the layer block, since layers, views, protection and elements all
        // take their numbers in the file from it.
        abbildung = ebenenabbildung_bilden();
        // A line with its colour and pen takes 43 bytes; room not written
        // to is never touched, so a generous guess costs no memory.
        s.reservieren(ziel ? schreibwerte.stueck + 100000 : qsizetype(pw.einfuegeposition) * 64 + 100000);

        kopf();
        s.trenner();
        freihandblock();
        s.trenner();
        ebenenblock();
        s.trenner();
        einstellungsblock();
        s.trenner();

        auto& o = platform::oberflaeche();
        // An export of one layer or sub-layer leaves out views, sheets, drawing information,
        // protection, palette and origin. It still carries textures, hatches and line styles,
        // which its elements may refer to.
        if (!exportieren) {
            s.tag('&');
            s.int32(int32_t(pw.farbe_editierte_masszahl));
            s.byte(pw.heftrand_links);
            s.float64(pw.bemassungseinstellungen.symbolgroesse);
            s.trenner();
            o.statustext(platform::stringtabelle(60078));
            o.fortschritt(0);
            o.ereignisse_verarbeiten();
            ansichten();
            blaetter();
            zeichnungsinformationen();
            schutz();
            palette();
        }
        // Before the elements, because the reader sets a texture number to 0 when it is above the
        // count of textures read so far.
        texturen();
        schraffuren();
        if (!exportieren) ursprung();
        linienstile();
        // The preview is drawn last (vorschau_einsetzen); the walk sees the
        // drawing state it leaves, as when it was drawn first.
        if (mit_vorschau && vorschau_zeichnet()) pw.zeichnen_aktiv = 0;
        elemente_schreiben();
        s.tag('Z');
        s.kurztext(o.druckername());
        // The last piece goes to the disk before the preview is drawn.
        s.abgeben();
        if (mit_vorschau) vorschau_einsetzen();
        // Taken after the preview, which fills room already counted. The caller compares this
        // length with the size of the file on disk.
        gesamt = s.groesse();
        ungespeichert = nicht_gespeichert;
        return s.nehmen();
    }

private:
    // ---- Fixed blocks ----

    void kopf()
    {
        // Length byte, six letters and two zero bytes make 9 bytes, so the version starts at
        // offset 9. versionsstelle relies on this: a change in front of the version has to move
        // that constant too.
        s.byte(6);
        s.bytes("ZEI.01", 6);
        s.byte(0);
        s.byte(0);
        s.uint16(version);
        s.byte(pw.blattdarstellung);
        // Clamped before the cast: a width of 40000 is stored as 32767 and does not wrap to a
        // negative number.
        s.int16(int16_t(std::clamp(pw.blattbreite, -32768, 32767)));
        s.int16(int16_t(std::clamp(pw.blatthoehe, -32768, 32767)));
        s.byte(model::stiftanzahl);
        for (int i = 1; i <= model::stiftanzahl; ++i)
            s.float64(pw.stiftbreiten[size_t(i)] / 10000.0);
        if (mit_vorschau) {
            // Room for the preview, a bitmap of fixed size: it is drawn after
            // the elements, so that the disk writes them meanwhile.
            vorschaulaenge = bmp24_laenge(vorschaugroesse, vorschaugroesse);
            // The 4 skips the length that blob puts in front of its bytes, so the position is that
            // of the first byte of the bitmap itself.
            vorschaustelle = s.groesse() + 4;
            s.blob(QByteArray(vorschaulaenge, '\0'));
        }
    }

    void vorschau_einsetzen()
    {
        const QByteArray bild = bmp24_erzeugen(vorschau_erzeugen());
        // The colour reader of the walk leaves the highlight mark cleared
        // after the preview's elements.
        if (farbe_gelesen) pw.anzeigefarbe_markiert = 0;
        // The picture has to match the reserved room to the byte. A longer one would run over the
        // blocks behind it, a shorter one would not agree with the length already written, so the
        // save is given up.
        if (bild.size() != vorschaulaenge) throw Tabflussfehler{};
        s.bytes_an(vorschaustelle, bild.constData(), bild.size());
    }

    void freihandblock()
    {
        s.byte(pw.freihand_ueberstand_relativ);
        s.int32(platform::runden(pw.freihand_auslenkungsfaktor));
        s.int32(platform::runden(pw.freihand_auslenkungen));
        s.float64(pw.freihand_ueberstand);
        s.byte(pw.freihand_beschleunigt);
    }

    void ebeneneintrag_kopf(int l)
    {
        s.kurztext(pw.ebenennamen[size_t(l)]);
        s.byte(pw.ebenensichtbarkeit[size_t(l)]);
        s.float64(pw.ebenenmassstab[size_t(l)]);
        s.byte(pw.unterebenenanzeigemodus[size_t(l)]);
    }

    // Number of a sub-layer in the file; anything outside 1 to 64 gives 0, which protects the
    // table access for layers and sub-layers that are not set.
    uint8_t unterebene_nummer(int l, int u) const
    {
        if (l < 1 || l > 64 || u < 1 || u > 64) return 0;
        return abbildung.unterebene[size_t(l)][size_t(u)];
    }

    // Writes the list of layers, each with its list of sub-layers, then the current layer and
    // sub-layer. A list ends with a 0 byte where the next name would begin. Entries carry no
    // number: their place in the list is their number, which is why everything else goes through
    // abbildung.
    void ebenenblock()
    {
        const int l0 = pw.aktuelle_ebene, u0 = pw.aktuelle_unterebene;
        const bool benannt = l0 >= 1 && l0 <= 64 && !pw.ebenennamen[size_t(l0)].isEmpty();
        s.byte(pw.ebenenanzeigemodus);
        if (export_unterebene) {
            const bool u_benannt = benannt && u0 >= 1 && u0 <= 64 && !pw.unterebenennamen[size_t(l0)][size_t(u0)].isEmpty();
            if (u_benannt) {
                ebeneneintrag_kopf(l0);
                s.byte(1); // the one sub-layer is the remembered one
                s.kurztext(pw.unterebenennamen[size_t(l0)][size_t(u0)]);
                s.byte(pw.ebenensichtbarkeit[size_t(l0 * 64 + u0)]);
                s.byte(0);
            }
            // Ends the list of layers. The exported sub-layer is the only entry, so the current
            // layer and sub-layer that follow are both 1.
            s.byte(0);
            s.byte(1);
            s.byte(1);
            return;
        }
        auto eintrag = [&](int l) {
            ebeneneintrag_kopf(l);
            s.byte(unterebene_nummer(l, pw.aktuelle_unterebenen[size_t(l)]));
            for (int u = 1; u <= 64; ++u) {
                const QString& name = pw.unterebenennamen[size_t(l)][size_t(u)];
                // Unnamed sub-layers are left out and the later ones move up. An empty name here
                // would also be taken for the end of the list.
                if (name.isEmpty()) continue;
                s.kurztext(name);
                s.byte(pw.ebenensichtbarkeit[size_t(l * 64 + u)]);
            }
            s.byte(0);
        };
        if (export_ebene) {
            if (benannt) eintrag(l0);
            s.byte(0);
            // The exported layer is the only one in the list and so has number 1, whatever its
            // number in the drawing.
            s.byte(1);
            s.byte(unterebene_nummer(l0, u0));
            return;
        }
        for (int l = 1; l <= 64; ++l)
            if (!pw.ebenennamen[size_t(l)].isEmpty()) eintrag(l);
        s.byte(0);
        // An unnamed current layer is not in the list and is stored as 0.
        s.byte(benannt ? abbildung.ebene[size_t(l0)] : 0);
        s.byte(unterebene_nummer(l0, u0));
    }

    // A block without tags: the reader knows a value only by its place, so order and width of each
    // value have to stay as they are.
    void einstellungsblock()
    {
        const auto& b = pw.bemassungseinstellungen;
        s.byte(pw.einheit);
        s.float64(pw.einheitenfaktor);
        s.byte(b.zeichen_plusminus);
        s.byte(b.toleranz_nicht_hochstellen);
        s.byte(b.zeichen_circa);
        s.float64(pw.massstab);
        s.byte(0);
        s.byte(0);
        for (uint8_t v : {b.einheit_anzeigen, b.englisch_dezimal, b.zeichen_r, b.zeichen_d, b.zeichen_durchmesser,
                          b.gradzeichen})
            s.byte(v);
        s.byte(b.stift_begrenzung);
        s.float32(b.masslinienueberstand);
        s.float32(b.hilfslinienlaenge);
        s.float32(b.hilfslinienueberstand);
        s.float32(b.begrenzungsgroesse);
        s.float64(pw.winkelsymbolgroesse);
        s.byte(b.stift_masslinie);
        s.float32(b.texthoehe);
        s.kurztext(b.schriftname);
        s.byte(pw.waagerechte_winkelzahl);
    }

    // ---- Drawing-wide records ----

    void ansichten()
    {
        for (int n = 1; n <= model::ansichtenanzahl; ++n) {
            if (pw.ansichtsnamen[size_t(n)].isEmpty()) continue;
            s.tag('Q');
            s.kurztext(pw.ansichtsnamen[size_t(n)]);
            s.int32(ansichtslaenge);
            // The views keep layer numbers of their own, which are turned into those of the file
            // here. The reader refuses a view whose length is not ansichtslaenge.
            s.bytes(ansicht_als_bytes(ansicht_umnummerieren(pw.ansichten[size_t(n)], abbildung)));
            s.trenner();
        }
    }

    void blaetter()
    {
        // The reader treats a count outside 0 to 128 as a broken file, so the count is clamped
        // before it is written.
        const int n = std::clamp(pw.blattanzahl, 0, 128);
        s.tag('u');
        s.int32(n);
        for (int k = 1; k <= n; ++k) {
            const auto& b = pw.blaetter[size_t(k)];
            s.kurztext(pw.blattnamen[size_t(k)]);
            s.int32(b.x);
            s.int32(b.y);
            s.int32(b.breite);
            s.int32(b.hoehe);
        }
        // Within the range blattsatz accepts: without sheets 0 or 1, otherwise 0 up to the count.
        s.int32(std::clamp(pw.aktuelles_blatt, 0, std::max(n, 1)));
        s.trenner();
    }

    void zeichnungsinformationen()
    {
        s.tag('p');
        for (int z = 0; z < projektdaten_gespeichert; ++z)
            s.langtext(projektdaten_wert(z));
        s.trenner();
    }

    void schutz()
    {
        QByteArray b(schutzlaenge, '\0');
        for (int l = 1; l <= 64; ++l) {
            // Layers without a number in the file are left out. If layer 7 becomes 2 and its
            // sub-layer 9 becomes 3, the layer's mark goes to byte 65 and the sub-layer's to 65 +
            // 3 = 68. Places nobody fills stay 0.
            const int nl = abbildung.ebene[size_t(l)];
            if (!nl) continue;
            const int basis = (nl - 1) * 65;
            b[basis] = char(pw.ebenenschutz[size_t(l)]);
            for (int u = 1; u <= 64; ++u) {
                const int nu = abbildung.unterebene[size_t(l)][size_t(u)];
                if (nu) b[basis + nu] = char(pw.ebenenschutz[size_t(l * 64 + u)]);
            }
        }
        s.tag('U');
        s.bytes(b);
        s.trenner();
    }

    void palette()
    {
        s.tag('c');
        s.byte(model::palettengroesse);
        for (int i = 1; i <= model::palettengroesse; ++i)
            s.int32(int32_t(pw.farbpalette[size_t(i)]));
        s.trenner();
    }

    void texturen()
    {
        // Count and name list are kept apart, so the smaller of the two is the limit.
        const int n = std::min<int>(pw.texturanzahl, int(pw.bildtexturnamen.size()));
        for (int k = 0; k < n; ++k) {
            const QString& name = pw.bildtexturnamen[size_t(k)];
            const bool jpeg = name.right(4).toUpper() == QStringLiteral(".JPG");
            QByteArray daten;
            // A texture without a name or picture is written with empty data, not skipped, since a
            // gap would shift the numbers of all the later ones.
            if (!name.isEmpty() && size_t(k) < pw.bildtexturbilder.size() && !pw.bildtexturbilder[size_t(k)].isNull()) {
                const QImage rgb = pw.bildtexturbilder[size_t(k)].convertToFormat(QImage::Format_RGB32);
                daten = jpeg ? bild_kodieren(rgb, "JPEG", 90) : bild_kodieren(rgb, "PNG", 0);
            }
            saetze::textur_schreiben(s, format, jpeg, name, daten);
        }
    }

    void schraffuren()
    {
        for (const QString& name : pw.bildschraffurnamen) {
            QByteArray daten;
            const QString pfad = render::datei_ohne_gross_klein(render::schraffurdatei_pfad(name));
            // When the file cannot be found, opened or is too long, the data stays empty and the
            // name is written alone; the reader still lists it.
            if (!pfad.isEmpty()) {
                QFile f(pfad);
                // A hatch file has 26 short lines; the reader takes at most 32000 bytes.
                if (platform::datei_zum_lesen_oeffnen(f) && f.size() < 32000) daten = f.readAll();
            }
            s.tag('=');
            s.kurztext(name);
            s.blob(daten);
            s.trenner();
        }
    }

    void ursprung()
    {
        s.tag('n');
        s.float64(pw.nullpunkt_x);
        s.float64(pw.nullpunkt_y);
        s.float64(pw.rasterursprung_x);
        s.float64(pw.rasterursprung_y);
        s.float32(pw.rasterwinkel);
        s.float32(pw.koordinatendrehung);
        s.trenner();
    }

    void linienstile()
    {
        // Two records with 20 styles each and no count: g for the simple styles, h for the others,
        // whose names start at 21 and whose patterns start in row 12. The reader's loops have to
        // keep the same limits.
        s.tag('g');
        for (int n = 1; n <= 20; ++n) {
            s.kurztext(dateiwerte.linienstilnamen[size_t(n)]);
            s.byte(pw.komplexmuster_fest[size_t(n)]);
            s.float32(pw.komplexmuster_laenge[size_t(n)]);
            for (int i = 1; i <= 12; ++i)
                s.byte(pw.komplexmuster_abschnitte[size_t(n)][size_t(i)]);
        }
        s.trenner();
        s.tag('h');
        for (int n = 1; n <= 20; ++n) {
            const int zeile = n + 11;
            s.kurztext(dateiwerte.linienstilnamen[size_t(20 + n)]);
            s.float64(pw.strichmuster_perioden[size_t(zeile)].laenge);
            s.float64(pw.strichmuster_perioden[size_t(zeile)].anzahl);
            for (int i = 1; i <= 12; ++i)
                s.float64(pw.strichmuster_laengen[size_t(zeile)][size_t(i)]);
        }
        s.trenner();
    }

    // ---- Elements ----

    // Records written under version 8 differ from version 9 only by styles
    // 127 and the hatch styles: when none was written yet, finding a style
    // that needs version 9 only changes the header; otherwise the elements
    // are written again.
    struct Tneu_als_version9 {};

    // A style version 8 cannot carry: 91..124 either way, and every other
    // positive style above 90 but 127, which the version-8 reader lowers by
    // 100 (a style 255 from a ZKX drawing would come back as 155).
    static bool braucht_version9(int16_t stil)
    {
        // Examples: 95, -95 and 125 need version 9; 127 does not, nor does -130, because beyond
        // 124 only positive styles count.
        const int a = std::abs(int(stil));
        return (a >= 91 && a <= 124) || (stil > 90 && stil != 127);
    }

    void version9_setzen()
    {
        // Once a record has been written that reads differently under version 9, changing the
        // header is not enough. The exception takes control back to elemente_schreiben, which
        // starts the elements anew.
        if (version8_geschrieben) throw Tneu_als_version9{};
        version = 9;
        s.uint16_an(versionsstelle, version);
    }

    void version9_pruefen(int32_t p)
    {
        if (version != 8 || p > pw.objektanzahl) return;
        int16_t stil = 1;
        model::linienstil_lesen(p, stil);
        if (braucht_version9(stil)) version9_setzen();
    }

    // Notes size, last written values and failure count before the first pass, and puts all three
    // back if a second one is needed. With the old values left in g, the second pass would omit
    // attribute records whose bytes have just been cut off. It runs with version 9, and
    // version9_setzen is called only under 8, so there is no third pass.
    void elemente_schreiben()
    {
        const qsizetype marke = s.groesse();
        const Tgeschrieben vorher = g;
        const int fehler = nicht_gespeichert;
        try {
            elemente();
        } catch (const Tneu_als_version9&) {
            s.kuerzen(marke);
            g = vorher;
            nicht_gespeichert = fehler;
            version = 9;
            s.uint16_an(versionsstelle, version);
            elemente();
        }
    }

    // The style as model::linienstil_lesen gives it while attributes are being changed.
    static int16_t alter_stil(int16_t s)
    {
        // Takes 39 off the amount of styles from 70 to 99 and from 170 up, keeping the sign: 75
        // gives 36, -75 gives -36, 180 gives 141. Styles such as 69 or 150 stay as they are.
        const int a = std::abs(int(s));
        if (a < 100) {
            if (s >= 70) return int16_t(s - 39);
            if (s <= -70) return int16_t(s + 39);
        } else {
            if (s >= 170) return int16_t(s - 39);
            if (s <= -170) return int16_t(s + 39);
        }
        return s;
    }

    void fortschritt_melden(int32_t p, int32_t ende)
    {
        if (p < naechste_meldung) return;
        // Checked every half percent: no whole percent is passed over.
        naechste_meldung = p + std::max(ende / 200, 1);
        const int neu = platform::runden(double(p) * 100.0 / std::max(ende, 1));
        if (neu != prozent) {
            prozent = neu;
            auto& o = platform::oberflaeche();
            o.fortschritt(prozent);
            o.ereignisse_verarbeiten();
        }
    }

    // Writes the attribute records and the record of one element; an element
    // that cannot be written leaves no bytes and is counted.
    template <class F>
    void satz_schreiben(F&& schreiben)
    {
        // Bytes and last written values are taken back together. If only the bytes went, the next
        // element would rely on attribute records no longer in the file. Other exceptions, such as
        // the change to version 9, pass through to the callers.
        const qsizetype marke = s.groesse();
        const Tgeschrieben vorher = g;
        try {
            schreiben();
        } catch (const Tsatzfehler&) {
            s.kuerzen(marke);
            g = vorher;
            ++nicht_gespeichert;
        } catch (const std::bad_alloc&) {
            s.kuerzen(marke);
            g = vorher;
            ++nicht_gespeichert;
        }
    }

    template <class D>
    void element(int32_t p, model::Tobjektart art, D& d, int32_t ende)
    {
        using namespace model;
        // Kinds without a style field, and gradients, are written with style 1.
        int16_t stil = 1;
        if constexpr (requires { d.linienstil; })
            if (art != art_verlauf) stil = d.linienstil;
        if (altstil) stil = alter_stil(stil);
        // Tested before the layer filters, so an element an export leaves out can still raise the
        // version.
        if (version == 8 && braucht_version9(stil)) version9_setzen();
        // Layer or sub-layer 0 counts as 1, both for the filters and in the file.
        const uint8_t ebene = std::max<uint8_t>(d.ebene, 1);
        const uint8_t unterebene = std::max<uint8_t>(d.unterebene, 1);
        if (export_ebene && ebene != pw.aktuelle_ebene) return;
        if (export_unterebene && (ebene != pw.aktuelle_ebene || unterebene != pw.aktuelle_unterebene)) return;
        if (!art_schreibbar(art)) return;
        fortschritt_melden(p, ende);
        if constexpr (!std::is_same_v<D, Tbilddaten> && !std::is_same_v<D, Tmetafiledaten>) farbe_gelesen = true;
        // farbe is a member and outlives the element: a kind without a colour repeats the last
        // one, so no new colour record arises.
        if constexpr (requires { d.farbe; }) farbe = d.farbe;
        int8_t stift = 1;
        // A dimension has its pen in its style, as the pen of the dimension line; gradients keep
        // 1.
        if constexpr (std::is_same_v<D, tmessdaten>) {
            stift = int8_t(d.stil.stift_masslinie);
        } else if constexpr (requires { d.stift; }) {
            if (art != art_verlauf) stift = int8_t(d.stift);
        }
        if constexpr (std::is_same_v<D, Tliniendaten>) {
            // Attribute records and the line record are below 100 bytes: room
            // for them is made first, so nothing can fail once writing starts.
            try {
                Tfeldschreiber w(s.platz_fuer(100));
                attribute(w, p, art, ebene, unterebene, farbe, stift, stil);
                if (art == art_linie) {
                    linie(w, d);
                } else {
                    const char tag = art == art_wandlinie ? 'O' : art == art_wandumriss ? 'W' : 'R';
                    // Wall and hatch lines are stored flat, with heights 0 and without a record
                    // for their line ends.
                    saetze::linie_schreiben(w, format, {tag, d.x1, d.y1, 0, d.x2, d.y2, 0});
                }
                // Only this step makes the bytes part of the stream. If the room cannot be had,
                // the exception comes before anything was written or noted in g, so counting the
                // element is enough.
                s.weiter_bis(w.ende());
            } catch (const std::bad_alloc&) {
                ++nicht_gespeichert;
            }
        } else {
            satz_schreiben([&] {
                attribute(s, p, art, ebene, unterebene, farbe, stift, stil);
                satz(p, art, d);
            });
        }
    }

    // The record after the attribute records, one overload per record type.
    void satz(int32_t, model::Tobjektart, const model::tbogendaten& d) { bogen(d); }
    void satz(int32_t, model::Tobjektart art, const model::Tpolygondaten& d)
    {
        // Gradients share the record type of polygons, so only the kind tells them apart.
        if (art == model::art_verlauf)
            verlauf(d);
        else
            polygon(d, art);
    }
    void satz(int32_t, model::Tobjektart, const model::Tbezierdaten& d) { bezier(d); }
    void satz(int32_t, model::Tobjektart, const model::tmessdaten& d) { bemassung(d); }
    void satz(int32_t, model::Tobjektart, const model::Ttextdaten& d) { saetze::text_schreiben(s, format, d); }
    void satz(int32_t, model::Tobjektart, const model::Tfliestextdaten& d)
    {
        // Written before every text block without comparing it with the last one, unlike the hatch
        // angle or the background.
        saetze::fliessattribute_schreiben(s, format, d);
        saetze::fliesstext_schreiben(s, format, d);
    }
    void satz(int32_t, model::Tobjektart, const model::tgruppendaten& d) { saetze::gruppe_schreiben(s, format, d); }
    void satz(int32_t p, model::Tobjektart art, const model::Tbilddaten& d) { bild(p, d, art); }
    void satz(int32_t, model::Tobjektart, const model::Tmetafiledaten& d)
    {
        const bool achsparallel = eckpunkte_achsparallel(d.p0x, d.p0y, d.p1x, d.p1y, d.p2x, d.p2y);
        saetze::metafile_schreiben(s, format, d, achsparallel);
    }

    // An element the walk gives no record: an empty slot, or a position past
    // the element count whose layer bytes still decide whether it is due. It
    // leaves no bytes and is counted.
    void ohne_satz(int32_t p, model::Tobjektart art, int32_t ende)
    {
        // The same filters in the same order as in element, so that only what would have been
        // written counts as not saved.
        uint8_t ebene = 1, unterebene = 1;
        model::ebene_lesen(p, ebene);
        model::unterebene_lesen(p, unterebene);
        if (export_ebene && ebene != pw.aktuelle_ebene) return;
        if (export_unterebene && (ebene != pw.aktuelle_ebene || unterebene != pw.aktuelle_unterebene)) return;
        if (!art_schreibbar(art)) return;
        fortschritt_melden(p, ende);
        farbe_gelesen = true;
        ++nicht_gespeichert;
    }

    void elemente()
    {
        const int32_t ende = std::min(pw.einfuegeposition, model::speicher.positionskapazitaet);
        const int8_t stufe = pw.undoschritt;
        // Has an effect on the styles through alter_stil in element. It is read once per pass,
        // after erzeugen may have set zeichnen_aktiv to 0 for the preview.
        altstil = pw.attributwechsel_aktiv == 1 && pw.zeichnen_aktiv == 0;
        // Set here and not only at construction, because a change to version 9 makes the walk run
        // twice.
        prozent = 0;
        naechste_meldung = 0;
        farbe = 0;
        farbe_gelesen = false;
        const qsizetype stueck = ziel ? schreibwerte.stueck : 0;
        for (int32_t p = 1; p <= ende; ++p) {
            // Handed on between elements only: an element that fails takes
            // back its own bytes.
            if (stueck) s.abgeben(stueck);
            const int8_t schritt = model::undoschritt_lesen(p);
            // Only elements of steps 1 up to the current one belong to the drawing. Steps above it
            // have been undone and are not written.
            if (schritt < 1 || schritt > stufe) continue;
            const model::Tobjektart art = model::objektart_lesen(p);
            if (art == model::art_gruppenende) {
                // No record, no layer: pen and style 1, the colour as before.
                fortschritt_melden(p, ende);
                farbe_gelesen = true;
                satz_schreiben([&] {
                    // Layer 0 is only a filler here: attribute skips the layer records for a group
                    // end. Passing farbe on keeps the colour unchanged, so no colour record is
                    // written either.
                    attribute(s, p, art, 0, 0, farbe, 1, 1);
                    saetze::ende_schreiben(s, format);
                });
                continue;
            }
            if (!model::datensatz_besuchen(p, [&](auto& d, model::Tobjektart a) { element(p, a, d, ende); }))
                ohne_satz(p, art, ende);
        }
        // The colour reader clears the highlight mark of the last pass.
        if (farbe_gelesen) pw.anzeigefarbe_markiert = 0;
        // Positions past the last one written count for the version too.
        for (int32_t p = ende + 1; p <= pw.objektanzahl && p <= model::speicher.positionskapazitaet; ++p)
            if (model::objekt_aktuell(p)) version9_pruefen(p);
    }

    // Kinds not in this list are passed over without a record and without being counted as not
    // saved.
    static bool art_schreibbar(model::Tobjektart a)
    {
        using namespace model;
        switch (a) {
        case art_linie: case art_wandlinie: case art_wandumriss: case art_schraffurlinie:
        case art_bogen: case art_polygon: case art_bezier: case art_spline: case art_verlauf:
        case art_bemassung: case art_gruppenanfang: case art_gruppenende: case art_text:
        case art_bild: case art_fuellbild: case art_fliesstext: case art_metafile:
            return true;
        default:
            return false;
        }
    }

    template <class W>
    void stilsatz(W& s, int16_t stil)
    {
        // Version 8 writes style 127 as 99. g keeps the real 127, so a following element with the
        // same style needs no new record.
        const int16_t wert = (version == 8 && stil == 127) ? 99 : stil;
        // Under version 9 a 99 would be a different style, so from here on changing the header no
        // longer suffices.
        if (version == 8 && stil == 127) version8_geschrieben = true;
        // One signed byte holds the style up to an amount of 127; beyond that, as with -150, the
        // 16-bit record s is used.
        if (std::abs(int(stil)) > 127) {
            s.tag('s');
            s.int16(wert);
        } else {
            s.tag('S');
            s.int8(int8_t(wert));
        }
        g.stil = stil;
        g.stil_bekannt = true;
    }

    // The attribute records before an element, each only when its value
    // changed; pen and style as their readers give them (1 where the kind
    // has none).
    template <class W>
    void attribute(W& s, int32_t p, model::Tobjektart art, uint8_t ebene, uint8_t unterebene, TColor farbe,
                   int8_t stift, int16_t stil)
    {
        const uint8_t fix = model::fixiermarke_lesen(p);
        if (fix != g.fixiert) {
            s.tag('N');
            s.byte(fix);
            g.fixiert = fix;
        }
        // Compared in 64 bits, because the starting value -1 is kept in that width.
        if (int64_t(farbe) != g.farbe) {
            s.tag('C');
            s.int32(int32_t(farbe));
            g.farbe = int64_t(farbe);
        }
        // A group end has no layer of its own.
        if (art != model::art_gruppenende) ebene_und_unterebene(s, ebene, unterebene);
        if (stift != g.stift) {
            s.tag('P');
            s.int8(stift);
            g.stift = stift;
        }
        if (!g.stil_bekannt || stil != g.stil) stilsatz(s, stil);
    }

    template <class W>
    void ebene_und_unterebene(W& s, uint8_t ebene, uint8_t unterebene)
    {
        // In an export the number is 0, which equals the starting value, so no H record is written
        // at all. The same holds for E when a single sub-layer is exported.
        const int h = exportieren ? 0 : (ebene >= 1 && ebene <= 64 ? abbildung.ebene[ebene] : 0);
        if (h != g.ebene) {
            s.tag('H');
            s.byte(uint8_t(h));
            g.ebene = h;
        }
        const int e = export_unterebene ? 0 : unterebene_nummer(ebene, unterebene);
        if (e != g.unterebene) {
            s.tag('E');
            s.byte(uint8_t(e));
            g.unterebene = e;
        }
    }

    template <class W>
    void linie(W& s, const model::Tliniendaten& l)
    {
        // Both ends share one record, so a change in either writes both. They hold until the next
        // such record, and only plain lines compare and change them.
        if (l.linienanfang != g.anfang || l.linienende != g.ende) {
            saetze::linienenden_schreiben(s, format, l.linienanfang, l.linienende);
            g.anfang = l.linienanfang;
            g.ende = l.linienende;
        }
        // As the reader gives them: z values it does not take as heights are 0.
        const double z1 = hoehe(l.z1), z2 = hoehe(l.z2);
        // Tag 3 is used as soon as one end has a height; otherwise the line goes out as L.
        saetze::linie_schreiben(s, format, {z1 != 0 || z2 != 0 ? '3' : 'L', l.x1, l.y1, z1, l.x2, l.y2, z2});
    }

    static double hoehe(double v)
    {
        // Examples: 2.5 stays, 0.000001 and 200000000 become 0, and so do NaN and infinity.
        const double a = std::fabs(v);
        return (!std::isfinite(v) || a < 0.00001 || a > 100000000.0) ? 0.0 : v;
    }

    // The short form has no room for name, border or texture number, so any one of them calls for
    // the long form. A colour or factor alone does not.
    static bool lange_form(const model::Tschraffurblock& b)
    {
        return !b.schraffurname.isEmpty() || b.rand != 0 || b.texturnummer != 0;
    }

    void winkelsatz(float winkel)
    {
        if (winkel != g.schraffurwinkel) {
            s.tag('w');
            s.float32(winkel);
            s.trenner();
            g.schraffurwinkel = winkel;
        }
    }
    void texturwertsatz(int16_t wert)
    {
        if (wert != g.texturwert) {
            s.tag('y');
            s.int16(wert);
            s.trenner();
            g.texturwert = wert;
        }
    }
    void hintergrundsatz(TColor farbe, uint8_t flag)
    {
        if (farbe != g.hintergrundfarbe || flag != g.hintergrund) {
            s.tag('%');
            s.int32(int32_t(farbe));
            s.byte(flag);
            s.trenner();
            g.hintergrundfarbe = farbe;
            g.hintergrund = flag;
        }
    }
    // Version 8 files carry a hatch through a style 100 below the element's.
    void v8_schraffurstil(const model::Tschraffurblock& b)
    {
        // Runs after attribute, so g.stil is the element's own style. Style 5 is followed by a
        // second record with -95, and -50 by one with -150 in the 16-bit form. g then holds the
        // lowered value, so the next element with style 5 writes its style again.
        if (version == 8 && !b.schraffurname.isEmpty()) {
            version8_geschrieben = true;
            stilsatz(s, int16_t(g.stil - 100));
        }
    }

    void bogen(const model::tbogendaten& b)
    {
        const bool lang = lange_form(b.schraffur);
        // The hatch angle is kept for every arc: the reader gives each the current one.
        winkelsatz(b.schraffur.schraffurwinkel);
        if (lang) {
            // Only the long form uses the texture value, so a short arc neither writes it nor
            // changes the value last noted.
            texturwertsatz(b.schraffur.texturwert);
            v8_schraffurstil(b.schraffur);
        }
        saetze::bogen_schreiben(s, format, b, lang, saetze::flaechenfelder_aus(b.schraffur));
    }

    void polygon(const model::Tpolygondaten& d, model::Tobjektart art)
    {
        // The count has to fit into 16 bits and must not pass the ends of the coordinate lists.
        // The exception makes satz_schreiben take back the attribute records already written for
        // this element.
        if (d.anzahl < 0 || d.anzahl > 65535 || size_t(d.anzahl) > d.x.size() || size_t(d.anzahl) > d.y.size())
            throw Tsatzfehler{};
        const bool lang = lange_form(d.schraffur);
        // Background and hatch angle hold for every following polygon and
        // spline, so they are kept for the short forms as well.
        hintergrundsatz(d.hintergrundfarbe, d.hintergrund);
        if (lang) v8_schraffurstil(d.schraffur);
        winkelsatz(d.schraffur.schraffurwinkel);
        if (lang) texturwertsatz(d.schraffur.texturwert);
        saetze::polygon_schreiben(s, format, d, d.anzahl, art == model::art_spline, lang,
                                  saetze::flaechenfelder_aus(d.schraffur));
    }

    void bezier(const model::Tbezierdaten& b)
    {
        const bool lang = lange_form(b.schraffur);
        if (lang) v8_schraffurstil(b.schraffur);
        winkelsatz(b.schraffur.schraffurwinkel);
        if (lang) texturwertsatz(b.schraffur.texturwert);
        saetze::bezier_schreiben(s, format, b, lang, saetze::flaechenfelder_aus(b.schraffur));
    }

    void verlauf(const model::Tpolygondaten& d)
    {
        if (d.anzahl < 0 || d.anzahl > 65535 || size_t(d.anzahl) > d.x.size() || size_t(d.anzahl) > d.y.size())
            throw Tsatzfehler{};
        saetze::verlauf_schreiben(s, format, d, d.anzahl);
    }

    void bemassung(const model::tmessdaten& m)
    {
        // The style as the dimension reader gives it.
        model::Tbemassungsstil st = m.stil;
        if (st.masslinienstil < 1) st.masslinienstil = 1;
        // For types 10 and 14, four decimals are written as two.
        if ((m.masstyp == 10 || m.masstyp == 14) && st.nachkommastellen == 4) st.nachkommastellen = 2;
        const bool kote = m.masstyp == 12 || m.masstyp == 13;
        // Types 12 and 13 write record 8 every time and leave g.masslinienstil alone, so the next
        // other dimension still compares with the style really written last.
        if (kote) {
            s.tag('8');
            s.byte(m.bezug_nicht_addieren);
            s.trenner();
        } else if (st.masslinienstil != g.masslinienstil) {
            s.tag('7');
            s.byte(st.masslinienstil);
            s.trenner();
            g.masslinienstil = st.masslinienstil;
        }
        // The three values share one record and are written together as soon as one differs;
        // kotensatz reads them back in this order.
        if (st.bezugshoehe != g.bezugshoehe || st.textstil != g.textstil || st.symbolgroesse != g.symbolgroesse) {
            s.tag('6');
            s.float64(st.bezugshoehe);
            s.byte(st.textstil);
            s.float64(st.symbolgroesse);
            s.trenner();
            g.bezugshoehe = st.bezugshoehe;
            g.textstil = st.textstil;
            g.symbolgroesse = st.symbolgroesse;
        }
        // Written only when there is text. The reader empties both texts after each dimension, so
        // leaving the record out means no text.
        if (!m.vortext.isEmpty() || !m.nachtext.isEmpty()) {
            s.tag(uint8_t(0xFC)); // "ü"
            s.kurztext(m.vortext);
            s.kurztext(m.nachtext);
            s.trenner();
        }
        s.tag(uint8_t(0xE4)); // "ä"
        s.byte(st.zeichen_m);
        s.trenner();
        s.tag(uint8_t(0xC4)); // "Ä"
        s.byte(st.platzmangel_rechts);
        s.trenner();
        s.tag('l');
        s.byte(st.stift_masslinie);
        s.byte(st.stift_hilfslinie);
        s.trenner();
        saetze::bemassung_schreiben(s, format, m, st, m.darstellungsart);
    }

    void bild(int32_t p, const model::Tbilddaten& b, model::Tobjektart art)
    {
        // The mask is fetched before the picture's record is begun. If it should exist but cannot
        // be read, the picture counts as not saved and is not stored without its mask.
        QByteArray alpha;
        if (model::bitmap_alphakanal_pruefen(p)) {
            const QImage a = model::bitmap_alphakanal_lesen(p);
            if (a.isNull()) throw Tsatzfehler{};
            alpha = bmp8_grau_erzeugen(a);
        }
        const bool achsparallel = eckpunkte_achsparallel(b.p0x, b.p0y, b.p1x, b.p1y, b.p2x, b.p2y);
        saetze::ecken_schreiben(s, format, 'I', 0xD6, {achsparallel, b.p0x, b.p0y, b.p1x, b.p1y, b.p2x, b.p2y}); // "Ö"
        s.blob(b.bild);
        s.byte(b.transparent);
        s.trenner();
        // The mark for a fill picture follows the first separator and has its own, as bild expects
        // from version 6 on.
        s.byte(art == model::art_fuellbild ? 1 : 0);
        s.trenner();
        // Has to follow its picture directly: the record names no element, and the reader gives
        // the mask to the last picture inserted.
        if (!alpha.isEmpty()) {
            s.tag(uint8_t(0xDC)); // "Ü"
            s.int32(int32_t(b.bild.size()));
            s.bytes(alpha);
            s.trenner();
        }
    }

    Tschreibstrom s;
    const saetze::Tsatzformat format = saetze::Tsatzformat::zeichnung_aktuell();
    bool mit_vorschau;
    // Null when the file is built in memory only; the walk then hands on no pieces.
    const Tabfluss* ziel;
    qsizetype gesamt = 0;
    bool export_ebene = false, export_unterebene = false, exportieren = false;
    uint16_t version = 8;
    bool version8_geschrieben = false; // a record that reads differently under version 9
    static constexpr qsizetype versionsstelle = 9;
    qsizetype vorschaustelle = 0, vorschaulaenge = 0;
    Tebenenabbildung abbildung;
    Tgeschrieben g;
    int nicht_gespeichert = 0;
    // State of the element walk.
    bool altstil = false;
    int prozent = 0;
    int32_t naechste_meldung = 0;
    TColor farbe = 0;
    bool farbe_gelesen = false;
};

QString unvollstaendig_text(int anzahl)
{
    return QStringLiteral("Speichern unvollständig: ") + QString::number(anzahl) +
           QStringLiteral(" Objekte konnten nicht gespeichert werden!\r\n\r\n"
                          "Eventuell ist der Datenträger voll oder es liegt ein anderes Problem vor.\r\n\r\n"
                          "Versuchen Sie die Zeichnung auf einem anderen Speichermedium zu sichern.");
}

} // namespace

// Builds the whole file in memory. The bytes are returned even when elements could not be saved,
// so a caller who needs a complete drawing has to ask for the count.
QByteArray zeichnungsdatei_erzeugen(bool mit_vorschau, int* ungespeichert)
{
    Tschreiber w(mit_vorschau);
    int n = 0;
    QByteArray d = w.erzeugen(n);
    if (ungespeichert) *ungespeichert = n;
    return d;
}

bool zeichnungsdatei_schreiben() { return zeichnungsdatei_schreiben(pw.speicherdialog_dateiname); }

// At least 1, because the walk takes a size of 0 to mean that nothing is handed on.
void intern::schreibstueck_setzen(qsizetype bytes) { schreibwerte.stueck = std::max<qsizetype>(bytes, 1); }

namespace {

// The file built straight into a temporary file beside the target, in
// pieces, which replaces the target only when it is complete: the drawing is
// not held twice in memory, and the old file stays on any failure.
struct Tdateiziel {
    platform::Tsicherdatei datei;
    Tabfluss abfluss;
    explicit Tdateiziel(const QString& pfad) : datei(pfad)
    {
        // The functions hold the address of this object, so it must stay where it was created. The
        // caller keeps it behind a unique_ptr for as long as the writer runs.
        abfluss.anhaengen = [this](const char* p, qsizetype n) {
            // Noted before writing, since the position has moved on by n afterwards.
            const qint64 von = datei.position();
            if (!datei.schreiben(p, n)) return false;
            // The disk writes this piece while the next one is built.
            zurueckschreiben_anstossen(datei.handle(), von, n);
            return true;
        };
        abfluss.ueberschreiben = [this](qsizetype position, const char* p, qsizetype n) {
            return datei.schreiben_an(position, p, n);
        };
        abfluss.kuerzen = [this](qsizetype laenge) { return datei.kuerzen(laenge); };
    }
};

} // namespace

// Builds into the temporary file, reports what went wrong and puts the new file in place only if
// it is complete. The result is true only when the file is in place and no element is missing, so
// false can also mean that a usable but incomplete file was written.
bool zeichnungsdatei_schreiben(const QString& dateiname, unsigned neumodus)
{
    auto& o = platform::oberflaeche();
    const uint32_t start = platform::tickzaehler();
    pw.dateizugriff = 1;
    const bool exportieren = pw.export_nur_ebene || pw.export_nur_unterebene;

    int ungespeichert = 0;
    bool gebaut = false;
    bool geschrieben = false;
    QString grund;
    std::unique_ptr<Tdateiziel> ziel;
    if (!dateiname.isEmpty()) {
        ziel = std::make_unique<Tdateiziel>(dateiname);
        // The mode has to be set before the file is opened.
        ziel->datei.neu_mit_modus(neumodus);
        // Opening also removes what killed saves left in the folder.
        if (!ziel->datei.oeffnen()) {
            grund = ziel->datei.fehler();
            ziel.reset();
        }
    }
    qsizetype laenge = -1;
    // With an empty name the drawing is still built, in memory, but nothing can be written, so the
    // save ends in the error message. If opening failed, building is skipped.
    if (ziel || dateiname.isEmpty()) {
        // A writer that throws (memory, stream) leaves the file unbuilt: not committed, reported below.
        platform::waechter("files/zeichnungsdatei_schreiben/zeichnungsdatei_schreiben", [&] {
            // The preview is left out once an emergency save has taken place.
            Tschreiber w(!pw.notsicherung_erfolgt, ziel ? &ziel->abfluss : nullptr);
            w.erzeugen(ungespeichert);
            // These two lines are reached only if nothing was thrown; otherwise laenge stays -1
            // and gebaut false, and the file is not taken over.
            laenge = w.geschrieben();
            gebaut = true;
        });
    }

    o.statustext(QString());
    o.fortschritt(-1);
    if (gebaut && ungespeichert > 0) platform::meldung(unvollstaendig_text(ungespeichert), platform::Meldungsart::warnung);

    if (ziel) {
        platform::Tsicherdatei& datei = ziel->datei;
        // Replaces the old file only if the size on disk equals the length the writer counted.
        if (gebaut && datei.groesse() == laenge) geschrieben = datei.uebernehmen();
        if (!geschrieben) {
            // The reason is fetched first, before the temporary file is thrown away.
            grund = datei.fehler();
            datei.verwerfen();
        }
    }
    if (!geschrieben && !pw.notsicherung_erfolgt) {
        // (The emergency save reports its own outcome.)
        QString text = platform::stringtabelle(63013) + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("Die Zeichnung konnte nicht unter ") + dateiname +
                       QStringLiteral(" gespeichert werden; eine vorhandene Datei bleibt unverändert.");
        if (!grund.isEmpty()) text += QStringLiteral("\r\n") + grund;
        platform::meldung(text, platform::Meldungsart::fehler);
    }
    // Elements left out (reported above) keep the drawing marked as changed:
    // the file does not hold all of it.
    const bool vollstaendig = geschrieben && ungespeichert == 0;
    // An export holds only part of the drawing, so it does not clear the mark for unsaved changes
    // either.
    if (vollstaendig && !exportieren) pw.zeichnung_geaendert = 0;
    pw.dateizugriff = 0;
    o.beschriftung(QStringLiteral("Label30"),
                   QString::number(platform::tickzaehler() - start) + QStringLiteral("      "));
    return vollstaendig;
}

// Hands the model two functions of this layer, so that it can save and read drawing information
// without depending on the file code. The file name is read at each call, not when the hook is
// set.
void dateianschluesse_einrichten()
{
    auto& a = model::anschluesse();
    a.zeichnungsdatei_schreiben = [](unsigned neumodus) {
        return zeichnungsdatei_schreiben(pw.speicherdialog_dateiname, neumodus);
    };
    a.projektdaten_wert = [](int zeile) { return projektdaten_wert(zeile); };
}

} // namespace files
