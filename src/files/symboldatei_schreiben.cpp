// Writing the selection as a symbol file ("Dralmin850Sym"), in the record
// layout the symbol reader reads: the selection's box corner becomes the
// symbol's origin, the pen table holds the program's pen widths and the
// pattern table its user line patterns, so both map back onto themselves.

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "files/elementsaetze.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/auswahl.h"
#include "model/datensatzbesuch.h"
#include "model/elementdaten.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/sicher_schreiben.h"
#include "platform/waechter.h"
#include "render/renderer.h"

namespace files {

namespace {

using model::pw;

constexpr int vorschaumass = 64;

// Draws the drawing inside the selection box into the catalogue's picture.
QImage symbolvorschau_erzeugen(const model::Trechteck& r)
{
    QImage bild(vorschaumass, vorschaumass, QImage::Format_RGB32);
    bild.fill(Qt::white);
    const double rand = 2;
    const double zoom = std::max(r.max_x - r.min_x, r.max_y - r.min_y) / (vorschaumass - 2 * rand);
    if (!(zoom > 0) || pw.einfuegeposition < 1) return bild;
    // The preview is a picture only: a failing element leaves it as far as drawn.
    platform::waechter("files/symboldatei_schreiben/symbolvorschau_erzeugen", [&] {
        platform::Canvas canvas(bild, platform::Zielart::vorschau);
        render::objekte_zeichnen(canvas, 1, pw.einfuegeposition, int32_t(r.min_x - rand * zoom),
                                 int32_t(r.min_y - rand * zoom), vorschaumass, vorschaumass, 0, 0, vorschaumass,
                                 vorschaumass, zoom, pw.massstab);
    });
    return bild;
}

class Tsymbolschreiber {
public:
    Tsymbolschreiber(double ox, double oy) : format(saetze::Tsatzformat::symbol(850, ox, oy)) {}
    Tschreibstrom s;
    int ausgelassen = 0;

    void element(int32_t p);

private:
    void satz(int32_t p, model::Tobjektart art, const model::Tliniendaten& l);
    void satz(int32_t p, model::Tobjektart art, const model::tbogendaten& b);
    void satz(int32_t p, model::Tobjektart art, const model::Tbezierdaten& b);
    void satz(int32_t p, model::Tobjektart art, const model::Tpolygondaten& d);
    void satz(int32_t p, model::Tobjektart art, const model::tmessdaten& m);
    void satz(int32_t p, model::Tobjektart art, const model::tgruppendaten& g);
    void satz(int32_t p, model::Tobjektart art, const model::Ttextdaten& t);
    void satz(int32_t p, model::Tobjektart art, const model::Tfliestextdaten& f);
    void satz(int32_t p, model::Tobjektart art, const model::Tbilddaten& b);
    void satz(int32_t p, model::Tobjektart art, const model::Tmetafiledaten& m);
    void attribute(TColor farbe, int stift, int16_t stil)
    {
        s.tag('C');
        s.int32(int32_t(farbe));
        s.tag('P');
        s.byte(uint8_t(stift));
        s.tag('S');
        s.int16(stil);
    }
    // Hatch angle and second texture value come first; the fields follow
    // the element's points.
    void schraffur_vorweg(const model::Tschraffurblock& b)
    {
        textur_vorweg(b);
        s.tag('w');
        s.float32(b.schraffurwinkel);
        s.tag('y');
        s.int16(b.texturwert);
    }
    saetze::Tflaechenfelder flaechenfelder(const model::Tschraffurblock& b) const
    {
        saetze::Tflaechenfelder f = saetze::flaechenfelder_aus(b);
        // "Alpha…" would be read as a transparency, not as a hatch name.
        if (f.name.startsWith(QStringLiteral("Alpha"))) f.name.clear();
        f.textur = dateitextur_.value(b.texturnummer, 0);
        return f;
    }
    // The element's texture goes into the file once, before its first use,
    // as a PNG record; the file numbers its textures in that order. A
    // picture the reader would not count (8..1024 pixels wide) is left out.
    void textur_vorweg(const model::Tschraffurblock& b)
    {
        const int k = b.texturnummer;
        if (k <= 0 || dateitextur_.contains(k) || size_t(k) > pw.bildtexturbilder.size()) return;
        const QImage& bild = pw.bildtexturbilder[size_t(k - 1)];
        if (bild.width() <= 7 || bild.width() >= 1025) return;
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        if (!bild.save(&puffer, "PNG")) return;
        const QString name =
            size_t(k) <= pw.bildtexturnamen.size() ? pw.bildtexturnamen[size_t(k - 1)] : QStringLiteral("Textur.png");
        saetze::textur_schreiben(s, format, false, name, png);
        dateitextur_.insert(k, uint16_t(dateitextur_.size() + 1));
    }
    const saetze::Tsatzformat format;
    QHash<int, uint16_t> dateitextur_; // program texture number -> file texture number
    // The background the reader holds: the last "F", "f" or "A" record's;
    // a filled spline ("a") takes it, having no fields of its own.
    model::Thintergrund hintergrund_;
    // Dimension pens and the "M" switch as the last "l" and "ä" records left them.
    std::optional<std::array<uint8_t, 3>> bemassungsschalter_;
};

// Kinds whose element is passed over when its record slot is empty: those
// the store keeps a record for, but the metafile, which is then counted as
// one without a picture. Any other kind is counted as left out.
constexpr bool leerer_slot_uebergangen(model::Tobjektart a)
{
    using namespace model;
    return ist_linienart(a) || a == art_bogen || a == art_polygon || a == art_bezier || a == art_spline ||
           a == art_verlauf || a == art_bemassung || a == art_gruppenanfang || a == art_text || a == art_fliesstext ||
           a == art_bild || a == art_fuellbild;
}

void Tsymbolschreiber::element(int32_t p)
{
    const auto art = model::objektart_lesen(p);
    if (art == model::art_gruppenende) {
        saetze::ende_schreiben(s, format);
        return;
    }
    const bool geschrieben = model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart a) { satz(p, a, d); });
    if (!geschrieben && !leerer_slot_uebergangen(art)) ++ausgelassen;
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart art, const model::Tliniendaten& l)
{
    attribute(l.farbe, l.stift, l.linienstil);
    char tag = 'R';
    if (art == model::art_linie) {
        saetze::linienenden_schreiben(s, format, l.linienanfang, l.linienende);
        tag = 'L';
    } else if (art == model::art_wandumriss) {
        tag = 'W';
    } else if (art == model::art_wandlinie) {
        tag = 'O';
    }
    saetze::linie_schreiben(s, format, {tag, l.x1, l.y1, 0, l.x2, l.y2, 0});
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::tbogendaten& b)
{
    attribute(b.farbe, b.stift, b.linienstil);
    schraffur_vorweg(b.schraffur);
    saetze::bogen_schreiben(s, format, b, true, flaechenfelder(b.schraffur));
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::Tbezierdaten& b)
{
    attribute(b.farbe, b.stift, b.linienstil);
    schraffur_vorweg(b.schraffur);
    saetze::bezier_schreiben(s, format, b, true, flaechenfelder(b.schraffur));
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart art, const model::Tpolygondaten& d)
{
    const int32_t n = std::min<int32_t>({d.anzahl, int32_t(d.x.size()), int32_t(d.y.size()), 65535});
    attribute(d.farbe, d.stift, d.linienstil);
    if (art == model::art_verlauf) {
        saetze::verlauf_schreiben(s, format, d, n);
        return;
    }
    schraffur_vorweg(d.schraffur);
    const model::Thintergrund eigener{d.hintergrund, d.hintergrundfarbe};
    if (art != model::art_spline) {
        saetze::polygon_schreiben(s, format, d, n, false, true, flaechenfelder(d.schraffur));
        hintergrund_ = eigener;
        return;
    }
    // A spline without fill fields goes as "A", which carries its background.
    const model::Tschraffurblock& h = d.schraffur;
    if (h.schraffurname.isEmpty() && h.rand == 0 && h.schraffurfarbe == 0 && h.texturnummer == 0 &&
        h.texturfaktor == 0 && h.texturwert == 0) {
        saetze::polygon_schreiben(s, format, d, n, true, false, {});
        hintergrund_ = eigener;
        return;
    }
    // "a" takes the background the reader holds: a spline record without
    // points, which makes no element, first hands it the spline's own.
    if (hintergrund_.art != eigener.art || hintergrund_.farbe != eigener.farbe) {
        model::Tpolygondaten leer;
        leer.hintergrund = eigener.art;
        leer.hintergrundfarbe = eigener.farbe;
        saetze::polygon_schreiben(s, format, leer, 0, true, false, {});
        hintergrund_ = eigener;
    }
    saetze::polygon_schreiben(s, format, d, n, true, true, flaechenfelder(d.schraffur));
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::tmessdaten& m)
{
    model::Tbemassungsstil st = m.stil;
    st.masslinienstil = std::max<uint8_t>(st.masslinienstil, 1);
    // The pens of dimension and extension lines and the "M" switch have
    // records of their own, written when they change.
    const std::array<uint8_t, 3> schalter{st.stift_masslinie, st.stift_hilfslinie, st.zeichen_m};
    if (bemassungsschalter_ != schalter) {
        s.tag('l');
        s.byte(schalter[0]);
        s.byte(schalter[1]);
        s.tag(uint8_t(0xE4)); // "ä"
        s.byte(schalter[2]);
        bemassungsschalter_ = schalter;
    }
    s.tag('C');
    s.int32(int32_t(m.farbe));
    // The display byte: the opening dimension's fixed text, a level mark's crosshair.
    const bool mit_darstellung = m.masstyp == 2 || m.masstyp == 12 || m.masstyp == 13;
    saetze::bemassung_schreiben(s, format, m, st, mit_darstellung ? m.darstellungsart : 0);
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::tgruppendaten& g)
{
    saetze::gruppe_schreiben(s, format, g);
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::Ttextdaten& t)
{
    s.tag('C');
    s.int32(int32_t(t.farbe));
    saetze::text_schreiben(s, format, t);
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::Tfliestextdaten& f)
{
    s.tag('C');
    s.int32(int32_t(f.farbe));
    saetze::fliessattribute_schreiben(s, format, f);
    saetze::fliesstext_schreiben(s, format, f);
}

void Tsymbolschreiber::satz(int32_t p, model::Tobjektart art, const model::Tbilddaten& b)
{
    QImage bild;
    uint8_t transparent = 0;
    model::bitmap_bild_lesen(p, bild, transparent);
    if (bild.isNull()) {
        ++ausgelassen;
        return;
    }
    // The reader takes pictures up to 16384 pixels a side.
    if (bild.width() > 16380 || bild.height() > 16384)
        bild = bild.scaled(16380, 16384, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The pixel run fills padded bitmap rows without skipping the
    // padding: with a width of a multiple of 4 the rows need none.
    if (bild.width() % 4 != 0)
        bild = bild.scaled((bild.width() + 3) / 4 * 4, bild.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    bild = bild.convertToFormat(QImage::Format_BGR888);
    const bool achsparallel = b.p1y == b.p0y && b.p2x == b.p0x;
    saetze::ecken_schreiben(s, format, 'I', 0xD6, {achsparallel, b.p0x, b.p0y, b.p1x, b.p1y, b.p2x, b.p2y});
    s.uint16(uint16_t(bild.width()));
    s.uint16(uint16_t(bild.height()));
    for (int z = bild.height() - 1; z >= 0; --z)
        s.bytes(reinterpret_cast<const char*>(bild.constScanLine(z)), qsizetype(bild.width()) * 3);
    if (achsparallel) s.byte(transparent);
    s.byte(art == model::art_fuellbild ? 1 : 0);
    if (model::bitmap_alphakanal_pruefen(p)) {
        const QByteArray alpha =
            bmp8_grau_erzeugen(model::bitmap_alphakanal_lesen(p).convertToFormat(QImage::Format_Grayscale8));
        s.tag(uint8_t(0xDC));
        s.int32(int32_t(alpha.size()));
        s.bytes(alpha);
    }
}

void Tsymbolschreiber::satz(int32_t, model::Tobjektart, const model::Tmetafiledaten& m)
{
    if (m.bild.isEmpty()) {
        ++ausgelassen;
        return;
    }
    saetze::metafile_schreiben(s, format, m, false);
}

} // namespace

QByteArray symboldaten_erzeugen(int* ausgelassen)
{
    model::auswahl_auswerten();
    const model::Trechteck r = pw.auswahlrahmen;
    Tschreibstrom kopf;
    kopf.byte(13);
    kopf.bytes(QByteArray("Dralmin850Sym"));
    const QByteArray bmp = bmp24_erzeugen(symbolvorschau_erzeugen(r));
    kopf.int32(int32_t(bmp.size()));
    kopf.bytes(bmp);
    kopf.byte(0);
    kopf.byte(uint8_t(model::stiftanzahl));
    for (int i = 1; i <= model::stiftanzahl; ++i) kopf.float64(pw.stiftbreiten[size_t(i)] / 10000.0);
    for (int k = 1; k <= 20; ++k)
        for (int m = 1; m <= 12; ++m) kopf.byte(pw.komplexmuster_abschnitte[size_t(k)][size_t(m)]);
    const double s = pw.ebenenmassstab[pw.aktuelle_ebene];
    kopf.float64(s != 0 ? s : pw.massstab);

    Tsymbolschreiber w(r.min_x, r.min_y);
    w.s.bytes(kopf.nehmen());
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::auswahlmarke_lesen(p)) w.element(p);
    w.s.tag('Z');
    if (ausgelassen) *ausgelassen = w.ausgelassen;
    return w.s.nehmen();
}

bool symboldatei_speichern(const QString& dateiname, int* ausgelassen, QString* grund)
{
    if (!pw.auswahl_vorhanden) return false;
    const QByteArray daten = symboldaten_erzeugen(ausgelassen);
    return platform::datei_sicher_schreiben(dateiname, daten, false, grund);
}

} // namespace files
