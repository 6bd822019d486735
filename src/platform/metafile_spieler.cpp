/*
 * Plays the records of a WMF or EMF metafile onto a Canvas, and turns packed DIBs into QImages. A
 * first pass walks the bytes, checks each record's length and builds a list of record positions; a
 * file that fails there is not played. The player then runs through this list and reads the
 * parameters of the current record straight from the original bytes, which must therefore stay
 * alive. Coordinates pass through one transform that has to be rebuilt when window, viewport or
 * world change. Pen width and font size depend on its scale, so pen and font go to the canvas just
 * before drawing.
 */
#include "platform/metafile_spieler.h"

#include <QLineF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/ansi.h"
#include "platform/canvas.h"
#include "platform/wmf_satzarten.h"
#include "platform/zahlen.h"

namespace platform {

namespace {

// Stands in the first four bytes of a placeable WMF, ahead of the standard metafile header; a WMF
// without it begins directly with that header.
constexpr uint32_t placeable_kennung = 0x9AC6CDD7;
constexpr uint32_t emf_kennung = 0x464D4520; // " EMF"

// Read access that never leaves the bytes; reads past the end give 0.
struct Bytes {
    // Points into the caller's data without owning it, so the QByteArray behind it must live as
    // long as this struct is used.
    const char* d = nullptr;
    qsizetype n = 0;

    // Compares len with n - off instead of adding off + len, which could overflow. With n = 10,
    // off = 8 and len = 4 the test is 4 <= 2, so the range is refused.
    bool hat(qsizetype off, qsizetype len) const { return off >= 0 && len >= 0 && off <= n && len <= n - off; }
    uint8_t b(qsizetype o) const { return hat(o, 1) ? uint8_t(d[o]) : 0; }
    // Put together byte by byte, low byte first, so neither alignment nor the byte order of the
    // machine matters. A word that is only half inside gives 0, not its first byte: with n = 3,
    // w(2) is 0.
    uint16_t w(qsizetype o) const { return hat(o, 2) ? uint16_t(b(o) | (b(o + 1) << 8)) : 0; }
    int16_t s(qsizetype o) const { return int16_t(w(o)); }
    uint32_t l(qsizetype o) const { return hat(o, 4) ? uint32_t(w(o)) | (uint32_t(w(o + 2)) << 16) : 0; }
    int32_t i(qsizetype o) const { return int32_t(l(o)); }
    // Copies the bit pattern of an IEEE float. NaN and infinity become 0, so that they cannot
    // spread through the world transform into each later coordinate.
    float f(qsizetype o) const
    {
        const uint32_t v = l(o);
        float r;
        std::memcpy(&r, &v, 4);
        return std::isfinite(r) ? r : 0.0f;
    }
};

// Position of one record in the file bytes, not a copy of it; the parameters are fetched during
// playback.
struct Satz {
    qsizetype anfang = 0;   // of the record
    qsizetype laenge = 0;   // bytes, header included
    uint32_t art = 0;       // WMF function or EMF type
};

// Result of the first pass. art stays "keine" until a parser has reached its end, so returning an
// empty Aufbau is how a file is refused.
struct Aufbau {
    Metafileart art = Metafileart::keine;
    std::vector<Satz> saetze;
    int objekte = 0;
    // WMF: the placeable box and units per inch; EMF: frame (0.01 mm), device pixels and millimetres.
    bool platzierbar = false;
    // Kept as the file gives it, so width or height can be negative. metafile_pruefen normalizes
    // it for its result, while the player uses the signed size.
    QRectF rahmen;
    int zoll = 0;
    // Bounds of the drawing in device pixels; the player falls back on them when the frame is
    // empty.
    QRectF geraeterahmen;
    QSizeF geraet_px, geraet_mm;
};

// Lengths in a WMF count 16-bit words, while pos and the stored records count bytes. A missing
// META_EOF is accepted: the walk then ends with the data.
Aufbau wmf_aufbau(const Bytes& b)
{
    Aufbau a;
    qsizetype pos = 0;
    if (b.l(0) == placeable_kennung) {
        if (!b.hat(0, 22)) return {};
        a.platzierbar = true;
        // The box is signed, since a picture may lie at negative coordinates; the units per inch
        // after it are unsigned.
        const int l = b.s(6), t = b.s(8), r = b.s(10), u = b.s(12);
        a.rahmen = QRectF(QPointF(l, t), QPointF(r, u));
        a.zoll = b.w(14);
        // The placeable header is 22 bytes: key 4, handle 2, box 8, units per inch 2, reserved 4,
        // checksum 2. The checksum is not compared.
        pos = 22;
    }
    // Metafile header: type (1 memory, 2 disk), header size 9 words, version.
    if (!b.hat(pos, 18)) return {};
    const uint16_t typ = b.w(pos), kopf = b.w(pos + 2), version = b.w(pos + 4);
    if ((typ != 1 && typ != 2) || kopf != 9 || (version != 0x0100 && version != 0x0300)) return {};
    // The file size field between version and object count is not used; the loop goes by the
    // number of bytes really present.
    a.objekte = b.w(pos + 10);
    pos += 18;
    while (pos < b.n) {
        if (!b.hat(pos, 6)) break;                // a few trailing bytes
        const uint32_t worte = b.l(pos);
        // Three words are the least a record can have: two for its size, one for the function. A
        // size of 0 would otherwise leave pos where it is and the loop would not end. The product
        // is formed in 64 bits because twice a 32-bit count may not fit into 32.
        if (worte < 3 || qint64(worte) * 2 > b.n - pos) return {};
        const uint16_t funktion = b.w(pos + 4);
        if (funktion == META_EOF) break;
        a.saetze.push_back({pos, qsizetype(worte) * 2, funktion});
        pos += qsizetype(worte) * 2;
    }
    // Set last, so that each early return above reports "keine".
    a.art = Metafileart::wmf;
    return a;
}

// The EMF header is itself the first record. It is read here and left out of the list, which
// starts with the record behind it. Sizes are in bytes and must be multiples of 4.
Aufbau emf_aufbau(const Bytes& b)
{
    Aufbau a;
    if (b.l(0) != EMR_HEADER || b.l(40) != emf_kennung) return {};
    const uint32_t kopf = b.l(4);
    // The fields read below reach up to byte 88, so a shorter header is refused before they are
    // used.
    if (kopf < 88 || kopf % 4 || kopf > uint32_t(b.n)) return {};
    a.rahmen = QRectF(QPointF(b.i(24), b.i(28)), QPointF(b.i(32), b.i(36)));
    a.geraeterahmen = QRectF(QPointF(b.i(8), b.i(12)), QPointF(b.i(16), b.i(20)));
    a.objekte = b.w(56);
    a.geraet_px = QSizeF(b.i(72), b.i(76));
    a.geraet_mm = QSizeF(b.i(80), b.i(84));
    // Written as a negated "all greater than 0", because abbildung_neu divides by these sizes. One
    // bad value replaces all four: 96 pixels on 25.4 mm, about 3.78 pixels per millimetre.
    if (!(a.geraet_px.width() > 0 && a.geraet_px.height() > 0 && a.geraet_mm.width() > 0 &&
          a.geraet_mm.height() > 0)) {
        a.geraet_px = QSizeF(96, 96); // 96 dpi
        a.geraet_mm = QSizeF(25.4, 25.4);
    }
    qsizetype pos = kopf;
    while (pos < b.n) {
        if (!b.hat(pos, 8)) return {};
        const uint32_t typ = b.l(pos), groesse = b.l(pos + 4);
        // Type and size alone take 8 bytes, so a smaller size cannot be right, and 0 would keep
        // the loop on the same record.
        if (groesse < 8 || groesse % 4 || qint64(groesse) > b.n - pos) return {};
        if (typ == EMR_EOF) break;
        a.saetze.push_back({pos, qsizetype(groesse), typ});
        pos += groesse;
    }
    a.art = Metafileart::emf;
    return a;
}

Aufbau aufbau(const QByteArray& daten)
{
    const Bytes b{daten.constData(), daten.size()};
    // A WMF without a box starts with the words 1 and 9, or 2 and 9, so its first 32 bits are
    // 0x00090001 or 0x00090002 and cannot be mistaken for the EMF header type 1.
    if (b.l(0) == 1 && b.l(40) == emf_kennung) return emf_aufbau(b);
    return wmf_aufbau(b);
}

// The line style is in the low four bits; the higher bits carry caps, joins and the pen type, and
// have to be masked off first. WMF and EMF pens use the same numbers.
Stiftstil stiftstil_von(uint32_t gdi)
{
    switch (gdi & 0x0F) {
    case 1: return Stiftstil::strich;
    case 2: return Stiftstil::punkt;
    case 3: return Stiftstil::strichpunkt;
    case 4: return Stiftstil::strichpunktpunkt;
    case 5: return Stiftstil::unsichtbar;
    default: return Stiftstil::durchgezogen; // solid, inside frame, user styles
    }
}

Pinselstil schraffur_von(uint32_t hs)
{
    switch (hs) {
    case 0: return Pinselstil::horizontal;
    case 1: return Pinselstil::vertikal;
    case 2: return Pinselstil::fdiagonal;
    case 3: return Pinselstil::bdiagonal;
    case 4: return Pinselstil::kreuz;
    case 5: return Pinselstil::diagkreuz;
    default: return Pinselstil::voll;
    }
}

// Of the sixteen binary raster operations five are told apart; the rest are drawn as a plain copy.
Stiftmodus stiftmodus_von(uint32_t rop2)
{
    switch (rop2) {
    case 1: return Stiftmodus::schwarz;
    case 6: return Stiftmodus::invertieren;
    case 7: return Stiftmodus::exklusiv_oder;
    case 11: return Stiftmodus::keine_wirkung;
    case 16: return Stiftmodus::weiss;
    default: return Stiftmodus::kopieren;
    }
}

// One entry of the object table, for all kinds at once; art tells which of the other fields count.
// Selecting copies the entry, so a pen that is deleted or overwritten in the table keeps drawing
// until another is selected.
struct Objekt {
    enum Art { leer, ist_stift, ist_pinsel, ist_schrift, sonstiges } art = leer;
    TColor farbe = 0;
    double breite = 0;          // pen: logical units (0: one pixel)
    bool kosmetisch = false;    // pen: always one pixel
    Stiftstil stiftstil = Stiftstil::durchgezogen;
    Pinselstil pinselstil = Pinselstil::voll;
    QImage bild;
    Logfont schrift;
};

// What a save record puts on the stack. The final transform is not part of it but is computed from
// these values, so abbildung_neu has to run after a restore.
struct Zustand {
    QTransform welt;
    int abbildungsmodus = 1; // MM_TEXT
    // The window is in logical units, the viewport in reference device pixels. Extent records with
    // a zero are ignored, but the box of a placeable file can still bring in a zero size.
    QPointF fenster_org, fenster_ext{1, 1}, vp_org, vp_ext{1, 1};
    uint32_t textausrichtung = 0;
    Objekt stift, pinsel, schrift;
    Hintergrundmodus hg = Hintergrundmodus::deckend;
    TColor hgfarbe = clWeiss;
};

// 2^26 is 67,108,864. The difference of two such coordinates is at most 2^27, so widths and
// heights computed in int cannot overflow.
constexpr double grenze = 1 << 26; // device coordinates kept far inside int

// Made for one playback. It holds references to the canvas and the Aufbau and a pointer into the
// bytes; all three must outlive it.
class Spieler {
public:
    Spieler(Canvas& c, const QByteArray& daten, const Aufbau& a, const QRect& ziel)
        : c_(c), b_{daten.constData(), daten.size()}, a_(a), emf_(a.art == Metafileart::emf)
    {
        zl_ = ziel.x();
        zt_ = ziel.y();
        // Width and height keep their sign: a target with a negative width gives a negative scale
        // and so a mirrored picture.
        zb_ = ziel.width();
        zh_ = ziel.height();
        // At least one slot exists even when the header says 0. EMF numbers its objects from 1, so
        // its table gets one more: a count of 4 gives slots 0 to 4, of which slot 0 stays empty.
        objekte_.resize(size_t(std::clamp(a.objekte, 1, 65535)) + (emf_ ? 1 : 0));
        // Starting state as in a fresh GDI device context: black pen, white brush, standard font.
        // The pen's width of 0 is drawn as one pixel.
        z_.stift.art = Objekt::ist_stift;
        z_.stift.farbe = clSchwarz;
        z_.pinsel.art = Objekt::ist_pinsel;
        z_.pinsel.farbe = clWeiss;
        z_.schrift.art = Objekt::ist_schrift;
        z_.schrift.schrift = Zeichenzustand::standardschrift();
        // A placeable metafile starts with its box as the window; its own records may set another.
        if (!emf_ && a.platzierbar) {
            z_.fenster_org = a.rahmen.topLeft();
            z_.fenster_ext = QPointF(a.rahmen.width(), a.rahmen.height());
        }
    }

    // The canvas is saved before the first change and restored at the end, so the caller gets back
    // the state it had. Drawing is clipped to the target, with the corners put in order because
    // the target may be mirrored.
    void spielen()
    {
        const int ebene = c_.sichern();
        c_.clip_schneiden_rechteck(std::min(zl_, zl_ + zb_), std::min(zt_, zt_ + zh_), std::max(zl_, zl_ + zb_),
                                   std::max(zt_, zt_ + zh_));
        c_.stiftmodus_setzen(Stiftmodus::kopieren);
        c_.fuellmodus_setzen(Fuellmodus::alternierend);
        c_.textfarbe_setzen(clSchwarz);
        pinsel_anwenden();
        // Must run before the first record: it builds the transform that the records draw with and
        // marks pen and font as still to be set.
        abbildung_neu();
        for (const Satz& s : a_.saetze) {
            // The accessors for parameters read from this member, so it has to be set before the
            // record is played.
            s_ = s;
            if (emf_) emf_satz();
            else wmf_satz();
        }
        while (!stapel_.empty()) stapel_.pop_back();
        // Takes the level from the start, not -1, because save records without a matching restore
        // can have left further levels on the canvas.
        c_.wiederherstellen(ebene);
    }

private:
    // ------------------------------------------------------------ mapping
    void abbildung_neu()
    {
        // In a WMF the window is simply stretched over the target, whatever mapping mode the file
        // sets. In an EMF the way has three steps: world transform, mapping mode to reference
        // pixels, then through 0.01 mm and the frame to the target.
        QTransform seite, geraet;
        if (!emf_) {
            // A negative extent flips the axis. With origin y = 100, extent -100 and a target
            // height of 200, sy is -2 and the shift is zt_ + 200: y = 100 lands on the top edge, y
            // = 0 on the bottom one.
            QRectF f(z_.fenster_org, QSizeF(z_.fenster_ext.x(), z_.fenster_ext.y()));
            // A window without width or height would mean a division by zero; the target's own
            // size takes its place, which gives scale 1.
            if (f.width() == 0 || f.height() == 0) f = QRectF(0, 0, std::abs(zb_) ? zb_ : 1, std::abs(zh_) ? zh_ : 1);
            const double sx = zb_ / f.width(), sy = zh_ / f.height();
            // Moves the window origin onto the target corner. With origin 100, width 200 and a
            // target from 10 with width 400, sx is 2 and the shift -190, so x = 150 comes out at
            // 110, a quarter of the way.
            t_ = QTransform(sx, 0, 0, sy, zl_ - f.left() * sx, zt_ - f.top() * sy);
        } else {
            // Logical -> reference device pixels.
            double sx = 1, sy = 1;
            const double px_mm_x = a_.geraet_px.width() / a_.geraet_mm.width();
            const double px_mm_y = a_.geraet_px.height() / a_.geraet_mm.height();
            switch (z_.abbildungsmodus) {
            // The fixed modes have y pointing up while pixels count downwards, hence the negative
            // sy. On the 96 dpi fallback 254 units of 0.1 mm are 25.4 mm and become 96 pixels.
            case 2: sx = 0.1 * px_mm_x, sy = -0.1 * px_mm_y; break;          // MM_LOMETRIC
            case 3: sx = 0.01 * px_mm_x, sy = -0.01 * px_mm_y; break;        // MM_HIMETRIC
            case 4: sx = 0.254 * px_mm_x, sy = -0.254 * px_mm_y; break;      // MM_LOENGLISH
            case 5: sx = 0.0254 * px_mm_x, sy = -0.0254 * px_mm_y; break;    // MM_HIENGLISH
            case 6: sx = 25.4 / 1440 * px_mm_x, sy = -25.4 / 1440 * px_mm_y; break; // MM_TWIPS
            case 7:                                                           // MM_ISOTROPIC
            case 8:                                                           // MM_ANISOTROPIC
                if (z_.fenster_ext.x() != 0 && z_.fenster_ext.y() != 0) {
                    sx = z_.vp_ext.x() / z_.fenster_ext.x();
                    sy = z_.vp_ext.y() / z_.fenster_ext.y();
                    if (z_.abbildungsmodus == 7) {
                        // Both axes take the smaller scale but keep their own direction: 2 and
                        // -0.5 become 0.5 and -0.5.
                        const double m = std::min(std::abs(sx), std::abs(sy));
                        sx = std::copysign(m, sx);
                        sy = std::copysign(m, sy);
                    }
                }
                break;
            default: break; // MM_TEXT
            }
            // Places the window origin exactly on the viewport origin.
            seite = QTransform(sx, 0, 0, sy, z_.vp_org.x() - z_.fenster_org.x() * sx,
                               z_.vp_org.y() - z_.fenster_org.y() * sy);
            // Device pixels -> 0.01 mm -> the target.
            QRectF f = a_.rahmen;
            // Hundredths of a millimetre per reference pixel, about 26.46 at 96 dpi.
            const double mm_x = 100.0 / px_mm_x, mm_y = 100.0 / px_mm_y;
            // Without a frame the bounds serve instead. They are in pixels and must first be
            // converted to the frame's unit.
            if (f.width() == 0 || f.height() == 0)
                f = QRectF(a_.geraeterahmen.left() * mm_x, a_.geraeterahmen.top() * mm_y,
                           a_.geraeterahmen.width() * mm_x, a_.geraeterahmen.height() * mm_y);
            if (f.width() == 0 || f.height() == 0) f = QRectF(0, 0, 1, 1);
            // Target pixels per 0.01 mm. The whole frame, not just the drawn part, fills the
            // target, so margins inside the frame are kept.
            const double kx = zb_ / f.width(), ky = zh_ / f.height();
            geraet = QTransform(mm_x * kx, 0, 0, mm_y * ky, zl_ - f.left() * kx, zt_ - f.top() * ky);
            // Qt multiplies row vectors, so the leftmost matrix acts first; another order would
            // apply the world transform to pixels instead of logical units.
            t_ = z_.welt * seite * geraet;
        }
        // A collapsed transform, for instance from a world matrix full of zeros, is replaced by a
        // tiny scale at the target's corner: 1000 units then cover 0.1 pixel.
        if (!t_.isInvertible()) t_ = QTransform(0.0001, 0, 0, 0.0001, zl_, zt_);
        // Pen width and font size were computed with the old scale, so both must be set anew
        // before the next use.
        stift_offen_ = schrift_offen_ = true;
    }

    // Clamped before rounding, because converting a double outside the int range is undefined in
    // C++.
    static int begrenzt(double v) { return runden(std::clamp(v, -grenze, grenze)); }
    QPoint p(double x, double y) const
    {
        const QPointF q = t_.map(QPointF(x, y));
        return QPoint(begrenzt(q.x()), begrenzt(q.y()));
    }
    // Length of the mapped unit vector, not just a matrix element: with a quarter turn and scale 2
    // the diagonal is 0, but the length is still 2.
    double massstab_x() const { return QLineF(t_.map(QPointF(0, 0)), t_.map(QPointF(1, 0))).length(); }
    double massstab_y() const { return QLineF(t_.map(QPointF(0, 0)), t_.map(QPointF(0, 1))).length(); }
    // The determinant is negative when one axis is flipped. Flipping both is a half turn and keeps
    // the sense of rotation, so it does not count.
    bool spiegelt() const { return t_.determinant() < 0; }

    // The box (l, t, r, b) in device pixels, in order.
    Kasten kasten(double l, double t, double r, double u) const
    {
        // Maps two opposite corners and sorts them, because a flipped axis can swap left with
        // right or top with bottom.
        const QPoint a = p(l, t), e = p(r, u);
        return {std::min(a.x(), e.x()), std::min(a.y(), e.y()), std::max(a.x(), e.x()), std::max(a.y(), e.y())};
    }

    // ------------------------------------------------------------ state on the canvas
    void stift_bereit()
    {
        // Has to be called before anything that strokes. Code that changes z_.stift or the
        // transform must raise the flag again, or the canvas keeps the old pen.
        if (!stift_offen_) return;
        stift_offen_ = false;
        const Objekt& s = z_.stift;
        int breite = 1;
        // Cosmetic pens and width 0 stay at one pixel. Others scale with the x axis and never
        // vanish: 20 units at 0.02 are 0.4, rounded to 0 and raised to 1.
        if (!s.kosmetisch && s.breite > 0)
            breite = std::clamp(runden(s.breite * massstab_x()), 1, 4096);
        c_.stift_setzen(s.farbe, breite, s.stiftstil);
    }
    void schrift_bereit()
    {
        // Starts from the logical font each time, never from the scaled one, so repeated changes
        // of the mapping do not add up rounding errors.
        if (!schrift_offen_) return;
        schrift_offen_ = false;
        Logfont f = z_.schrift.schrift;
        const double my = massstab_y(), mx = massstab_x();
        f.hoehe = std::clamp(runden(f.hoehe * my), -4096, 4096);
        // Height 0 asks for a default size, which would make tiny text suddenly large. So -12 at a
        // scale of 0.01 becomes -1; the sign is kept because it tells character height from cell
        // height.
        if (f.hoehe == 0 && z_.schrift.schrift.hoehe != 0) f.hoehe = z_.schrift.schrift.hoehe < 0 ? -1 : 1;
        f.breite = std::clamp(runden(f.breite * mx), -4096, 4096);
        // In a mirrored mapping angles run the other way round, so both are negated.
        if (spiegelt()) {
            f.escapement = -f.escapement;
            f.orientierung = -f.orientierung;
        }
        c_.schrift_setzen(f);
    }
    void pinsel_anwenden()
    {
        const Objekt& q = z_.pinsel;
        // A picture brush without a usable picture is drawn as a solid one in its colour.
        if (q.pinselstil == Pinselstil::bild && !q.bild.isNull()) c_.pinselbild_setzen(q.bild);
        else c_.pinsel_setzen(q.farbe, q.pinselstil == Pinselstil::bild ? Pinselstil::voll : q.pinselstil);
        // The VCL ties the background mode to the brush; the metafile sets its own.
        c_.hintergrundmodus_setzen(z_.hg);
        c_.hintergrundfarbe_setzen(z_.hgfarbe);
    }

    // Pen and font are only marked, since their size depends on the mapping in force when they are
    // used; the brush does not and goes out at once. Empty slots and kinds that are not drawn,
    // such as palettes, change nothing.
    void auswaehlen(const Objekt& o)
    {
        switch (o.art) {
        case Objekt::ist_stift:
            z_.stift = o;
            stift_offen_ = true;
            break;
        case Objekt::ist_pinsel:
            z_.pinsel = o;
            pinsel_anwenden();
            break;
        case Objekt::ist_schrift:
            z_.schrift = o;
            schrift_offen_ = true;
            break;
        default: break;
        }
    }

    // WMF: the lowest free slot; EMF names its own slot.
    void anlegen(Objekt o, std::optional<uint32_t> index = std::nullopt)
    {
        // Slot 0 is reserved in an EMF, and the table does not grow here: an index outside it is
        // dropped. An occupied slot is overwritten.
        if (index) {
            if (*index == 0 || *index >= objekte_.size()) return;
            objekte_[*index] = std::move(o);
            return;
        }
        // A WMF does not store the slot, so the same choice must be made here as when it was
        // recorded. After creating 0, 1 and 2 and deleting 1, the next object goes into 1.
        for (Objekt& x : objekte_) {
            if (x.art == Objekt::leer) {
                x = std::move(o);
                return;
            }
        }
        // A file may create more objects than its header announced; the table grows for them, but
        // to no more than 4096 entries.
        if (objekte_.size() < 4096) objekte_.push_back(std::move(o));
    }
    void waehlen(uint32_t index)
    {
        // In an EMF the top bit marks a stock object, which has no slot in the table.
        if (emf_ && (index & 0x80000000u)) {
            lagerobjekt(index & 0x7FFFFFFF);
            return;
        }
        if (index < objekte_.size()) auswaehlen(objekte_[index]);
    }
    void loeschen(uint32_t index)
    {
        // An empty entry makes the slot free for the next WMF object. What is currently selected
        // stays, as z_ holds its own copy.
        if (index < objekte_.size()) objekte_[index] = Objekt{};
    }
    void lagerobjekt(uint32_t n)
    {
        Objekt o;
        // Stock numbers 0 to 5 are brushes from white to black with 5 hollow, 6 to 8 the white,
        // black and invisible pen, 10 to 17 fonts, for which the standard font is used throughout.
        // Other numbers change nothing.
        if (n <= 5) {
            static const TColor grau[] = {clWeiss, 0xC0C0C0, 0x808080, 0x404040, clSchwarz, clSchwarz};
            o.art = Objekt::ist_pinsel;
            o.farbe = grau[n];
            o.pinselstil = n == 5 ? Pinselstil::hohl : Pinselstil::voll;
        } else if (n <= 8) {
            o.art = Objekt::ist_stift;
            o.kosmetisch = true;
            o.farbe = n == 6 ? clWeiss : clSchwarz;
            o.stiftstil = n == 8 ? Stiftstil::unsichtbar : Stiftstil::durchgezogen;
        } else if (n >= 10 && n <= 17) {
            o.art = Objekt::ist_schrift;
            o.schrift = Zeichenzustand::standardschrift();
        } else {
            return;
        }
        auswaehlen(o);
    }

    void sichern()
    {
        // The own stack and that of the canvas must grow and shrink together, because
        // wiederherstellen pops both by the same count.
        stapel_.push_back(z_);
        c_.sichern();
    }
    void wiederherstellen(int n)
    {
        const int tiefe = int(stapel_.size());
        // A negative n counts back from the newest save, a positive one names a level from the
        // bottom. At depth 3, n = -1 gives k = 1, the newest entry, and n = 1 gives k = 3, the
        // oldest. n = 0 would give 4 and is refused below.
        const int k = n < 0 ? -n : tiefe - n + 1;
        // The upper limit also protects the level that spielen() saved for the caller: the records
        // cannot pop it.
        if (k < 1 || k > tiefe) return;
        z_ = stapel_[size_t(tiefe - k)];
        stapel_.resize(size_t(tiefe - k));
        c_.wiederherstellen(-k);
        // Rebuilds the transform from the restored values and has pen and font set again. The
        // brush is left to the canvas's own restore.
        abbildung_neu();
    }

    // ------------------------------------------------------------ drawing
    void linien(const std::vector<QPoint>& v)
    {
        if (v.size() < 2) return;
        stift_bereit();
        c_.polylinie(v);
    }
    void flaechen(const std::vector<QPoint>& v, const std::vector<int>& anzahlen)
    {
        // The counts must add up to v.size(), since the canvas receives only pointers and the
        // number of groups; the callers check this first.
        if (v.empty()) return;
        stift_bereit();
        if (anzahlen.size() == 1) c_.polygon(v);
        else c_.polypolygon(v.data(), anzahlen.data(), int(anzahlen.size()));
    }
    void form(int art, double l, double t, double r, double u)
    {
        // art 0 is a rectangle, anything else an ellipse. Rounded rectangles arrive here as 0 as
        // well.
        stift_bereit();
        const Kasten k = kasten(l, t, r, u);
        if (art == 0) c_.rechteck(k.links, k.oben, k.rechts, k.unten);
        else c_.ellipse(k.links, k.oben, k.rechts, k.unten);
    }
    void bogen(int art, double l, double t, double r, double u, double xs, double ys, double xe, double ye)
    {
        // art 0 is the open arc, 1 the pie, anything else the chord. Start and end are mapped as
        // points, so they follow the picture's scaling.
        stift_bereit();
        const Kasten k = kasten(l, t, r, u);
        QPoint s = p(xs, ys), e = p(xe, ye);
        if (spiegelt()) std::swap(s, e); // the sense of rotation turns with the mirror
        if (art == 0) c_.bogen(k.links, k.oben, k.rechts, k.unten, s.x(), s.y(), e.x(), e.y());
        else if (art == 1) c_.torte(k.links, k.oben, k.rechts, k.unten, s.x(), s.y(), e.x(), e.y());
        else c_.sehne(k.links, k.oben, k.rechts, k.unten, s.x(), s.y(), e.x(), e.y());
    }
    void text(double x, double y, const QString& s, uint32_t optionen, const std::optional<QRectF>& rechteck)
    {
        // Must come before measuring: width, height and ascent below belong to the font set on the
        // canvas.
        schrift_bereit();
        if (rechteck && (optionen & 2)) { // ETO_OPAQUE
            const Kasten k = kasten(rechteck->left(), rechteck->top(), rechteck->right(), rechteck->bottom());
            // The background is filled with a temporary brush between save and restore, so the
            // metafile's own brush survives. This also happens for an empty text, which is why the
            // test for that comes later.
            c_.sichern();
            c_.pinsel_setzen(z_.hgfarbe, Pinselstil::voll);
            c_.rechteck_fuellen(k.links, k.oben, k.rechts, k.unten);
            c_.wiederherstellen(-1);
        }
        if (s.isEmpty()) return;
        const uint32_t a = z_.textausrichtung;
        // With this flag the record's coordinates are ignored. The canvas position is already in
        // device pixels and must not be mapped again.
        QPoint q = (a & 1) ? c_.position() : p(x, y); // TA_UPDATECP
        const int breite = c_.textbreite(s);
        double dx = 0, dy = 0;
        // The bits of TA_CENTER include that of TA_RIGHT, so the full pattern 6 has to be tested
        // first; 24 and 8 for the vertical alignment are the same case.
        if ((a & 6) == 6) dx = -breite / 2.0;      // TA_CENTER
        else if (a & 2) dx = -breite;             // TA_RIGHT
        if ((a & 24) == 24) dy = -c_.schriftmasse().aufstieg; // TA_BASELINE
        else if (a & 8) dy = -c_.texthoehe(s);                // TA_BOTTOM
        // Escapement is in tenths of a degree, 900 being a quarter turn. It is taken from the
        // canvas font, where a mirrored mapping has already changed its sign.
        const double w = c_.schrift().escapement * M_PI / 1800.0;
        // Turns the alignment shift along with the text. For a right-aligned text 100 pixels wide
        // at 900, dx = -100 gives ox = 0 and oy = 100: the start moves down, and the text running
        // upwards ends at the reference point.
        const double ox = dx * std::cos(w) + dy * std::sin(w), oy = -dx * std::sin(w) + dy * std::cos(w);
        c_.textfarbe_setzen(textfarbe_);
        c_.text_aus(q.x() + runden(ox), q.y() + runden(oy), s);
        // Moves on in the writing direction. y is subtracted because angles count anticlockwise
        // while device y grows downwards.
        if (a & 1) c_.bewegen_nach(q.x() + runden(breite * std::cos(w)), q.y() - runden(breite * std::sin(w)));
    }
    void blit(double x, double y, double b, double h, const QImage& bild, QRect quelle, uint32_t rop)
    {
        const QPoint a = p(x, y), e = p(x + b, y + h);
        if (bild.isNull()) {
            // Without a picture only operations that need no source can be carried out: fill with
            // the current brush, black or white.
            if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) return;
            const Kasten k = kasten(x, y, x + b, y + h);
            // Black and white use a temporary brush, while PATCOPY keeps the selected one; the
            // restore brings that back in each case.
            c_.sichern();
            if (rop == BLACKNESS) c_.pinsel_setzen(clSchwarz, Pinselstil::voll);
            if (rop == WHITENESS) c_.pinsel_setzen(clWeiss, Pinselstil::voll);
            c_.rechteck_fuellen(k.links, k.oben, k.rechts, k.unten);
            c_.wiederherstellen(-1);
            return;
        }
        quelle = quelle.intersected(bild.rect());
        if (quelle.isEmpty()) return;
        // Three raster operations have a counterpart of their own; the remaining codes are treated
        // as a plain copy.
        Kopiermodus m = Kopiermodus::kopieren;
        if (rop == SRCINVERT) m = Kopiermodus::exklusiv_oder;
        else if (rop == SRCAND) m = Kopiermodus::und;
        else if (rop == SRCPAINT) m = Kopiermodus::oder;
        if (e.x() == a.x() || e.y() == a.y()) return;
        // Width and height are passed with their sign, so a flipped mapping also reaches the
        // picture.
        c_.bild_strecken(a.x(), a.y(), e.x() - a.x(), e.y() - a.y(), bild, quelle, m);
    }

    // ------------------------------------------------------------ WMF records
    // Parameter word i of the current record (0 after the end).
    qsizetype wp_anzahl() const { return (s_.laenge - 6) / 2; }
    // Index i counts words behind the 6-byte record header. Most WMF records store their arguments
    // last to first, so y comes before x and the bottom edge before the left one.
    int16_t ws(qsizetype i) const { return i < wp_anzahl() ? b_.s(s_.anfang + 6 + 2 * i) : 0; }
    uint16_t ww(qsizetype i) const { return i < wp_anzahl() ? b_.w(s_.anfang + 6 + 2 * i) : 0; }
    uint32_t wl(qsizetype i) const { return uint32_t(ww(i)) | (uint32_t(ww(i + 1)) << 16); }
    bool wmf_hat(qsizetype worte) const { return wp_anzahl() >= worte; }
    QImage wmf_dib(qsizetype ab_wort) const
    {
        if (!wmf_hat(ab_wort + 1)) return {};
        const qsizetype o = s_.anfang + 6 + 2 * ab_wort;
        return dib_lesen(b_.d + o, s_.anfang + s_.laenge - o);
    }
    // The caller must have checked that n points fit into the record; missing words would come out
    // as coordinate 0. Unlike other parameters, points are stored with x first.
    std::vector<QPoint> wmf_punkte(qsizetype ab, int n) const
    {
        std::vector<QPoint> v;
        v.reserve(size_t(n));
        for (int i = 0; i < n; ++i) v.push_back(p(ws(ab + 2 * i), ws(ab + 2 * i + 1)));
        return v;
    }
    QString wmf_zeichen(qsizetype ab_wort, int laenge) const
    {
        const qsizetype o = s_.anfang + 6 + 2 * ab_wort;
        // Checked against the record as well as the file, so a wrong length cannot pull in bytes
        // of the next record.
        if (laenge <= 0 || !b_.hat(o, laenge) || o + laenge > s_.anfang + s_.laenge) return {};
        QByteArray roh(b_.d + o, laenge);
        // Fixed-size fields such as the font name are filled up after the first zero byte; what
        // follows it is not text.
        const qsizetype null = roh.indexOf('\0');
        if (null >= 0) roh.truncate(null);
        return von_ansi(roh);
    }

    // Each case that takes parameters checks their number first, because ws() gives 0 for missing
    // ones and a short record would otherwise be drawn at made-up coordinates. Unknown records are
    // skipped.
    void wmf_satz()
    {
        switch (s_.art) {
        case META_SAVEDC: sichern(); break;
        case META_RESTOREDC: if (wmf_hat(1)) wiederherstellen(ws(0)); break;
        // No rebuild is needed here, since the WMF branch of abbildung_neu does not look at the
        // mode.
        case META_SETMAPMODE: if (wmf_hat(1)) z_.abbildungsmodus = ww(0); break;
        case META_SETWINDOWORG:
            if (!wmf_hat(2)) break;
            z_.fenster_org = QPointF(ws(1), ws(0));
            abbildung_neu();
            break;
        case META_SETWINDOWEXT:
            if (!wmf_hat(2) || ws(0) == 0 || ws(1) == 0) break;
            z_.fenster_ext = QPointF(ws(1), ws(0));
            abbildung_neu();
            break;
        case META_OFFSETWINDOWORG:
            if (!wmf_hat(2)) break;
            z_.fenster_org += QPointF(ws(1), ws(0));
            abbildung_neu();
            break;
        case META_SCALEWINDOWEXT:
            if (!wmf_hat(4) || ws(0) == 0 || ws(2) == 0 || ws(1) == 0 || ws(3) == 0) break;
            // The words are y divisor, y factor, x divisor, x factor. A width of 200 with factor 1
            // and divisor 2 becomes 100.
            z_.fenster_ext = QPointF(z_.fenster_ext.x() * ws(3) / ws(2), z_.fenster_ext.y() * ws(1) / ws(0));
            abbildung_neu();
            break;
        case META_SETBKMODE:
            if (!wmf_hat(1)) break;
            // Kept in the state as well as on the canvas, because pinsel_anwenden sends it again
            // after each change of brush.
            z_.hg = ww(0) == 1 ? Hintergrundmodus::transparent : Hintergrundmodus::deckend;
            c_.hintergrundmodus_setzen(z_.hg);
            break;
        case META_SETBKCOLOR:
            if (!wmf_hat(2)) break;
            // The top byte of a COLORREF can hold palette flags and is not part of the colour.
            z_.hgfarbe = wl(0) & 0xFFFFFF;
            c_.hintergrundfarbe_setzen(z_.hgfarbe);
            break;
        case META_SETTEXTCOLOR: if (wmf_hat(2)) textfarbe_ = wl(0) & 0xFFFFFF; break;
        case META_SETROP2: if (wmf_hat(1)) c_.stiftmodus_setzen(stiftmodus_von(ww(0))); break;
        case META_SETPOLYFILLMODE:
            if (wmf_hat(1)) c_.fuellmodus_setzen(ww(0) == 2 ? Fuellmodus::winding : Fuellmodus::alternierend);
            break;
        case META_SETTEXTALIGN: if (wmf_hat(1)) z_.textausrichtung = ww(0); break;
        case META_SELECTOBJECT: if (wmf_hat(1)) waehlen(ww(0)); break;
        case META_DELETEOBJECT: if (wmf_hat(1)) loeschen(ww(0)); break;
        case META_CREATEPENINDIRECT: {
            Objekt o;
            o.art = Objekt::ist_stift;
            o.stiftstil = stiftstil_von(ww(0));
            // The width is stored as a point, of which only x counts; its y is word 2, so the
            // colour starts at word 3.
            o.breite = std::abs(ws(1));
            o.farbe = wl(3) & 0xFFFFFF;
            anlegen(o);
            break;
        }
        case META_CREATEBRUSHINDIRECT: {
            Objekt o;
            o.art = Objekt::ist_pinsel;
            const uint16_t stil = ww(0);
            o.farbe = wl(1) & 0xFFFFFF;
            o.pinselstil = stil == 1 ? Pinselstil::hohl : stil == 2 ? schraffur_von(ww(3)) : Pinselstil::voll;
            anlegen(o);
            break;
        }
        case META_DIBCREATEPATTERNBRUSH: {
            Objekt o;
            o.art = Objekt::ist_pinsel;
            o.farbe = clSchwarz;
            if (ww(1) == 0) o.bild = wmf_dib(2); // only DIB_RGB_COLORS
            o.pinselstil = o.bild.isNull() ? Pinselstil::voll : Pinselstil::bild;
            anlegen(o);
            break;
        }
        case META_CREATEFONTINDIRECT: {
            Objekt o;
            o.art = Objekt::ist_schrift;
            Logfont& f = o.schrift;
            // Five words, then eight single bytes packed in pairs with the first one in the low
            // byte, then the name from word 9.
            f.hoehe = ws(0);
            f.breite = ws(1);
            f.escapement = ws(2);
            f.orientierung = ws(3);
            f.gewicht = ws(4);
            f.kursiv = uint8_t(ww(5));
            f.unterstrichen = uint8_t(ww(5) >> 8);
            f.durchgestrichen = uint8_t(ww(6));
            f.zeichensatz = uint8_t(ww(6) >> 8);
            f.ausgabegenauigkeit = uint8_t(ww(7));
            f.clipgenauigkeit = uint8_t(ww(7) >> 8);
            f.qualitaet = uint8_t(ww(8));
            f.pitch_und_familie = uint8_t(ww(8) >> 8);
            // The name field may be cut short: with 15 parameter words 2 * (15 - 9) = 12 bytes are
            // left. Fewer than 9 words give a negative length, an empty text and so the standard
            // font name.
            f.schriftname = wmf_zeichen(9, int(std::min<qsizetype>(32, 2 * (wp_anzahl() - 9))));
            if (f.schriftname.isEmpty()) f.schriftname = Zeichenzustand::standardschrift().schriftname;
            anlegen(o);
            break;
        }
        // These objects are not reproduced but must still take a slot; otherwise later objects
        // would move down and select records would pick the wrong ones.
        case META_CREATEPALETTE: case META_CREATEPATTERNBRUSH: case META_CREATEREGION: {
            Objekt o;
            o.art = s_.art == META_CREATEPATTERNBRUSH ? Objekt::ist_pinsel : Objekt::sonstiges;
            anlegen(o);
            break;
        }
        case META_MOVETO:
            if (wmf_hat(2)) c_.bewegen_nach(p(ws(1), ws(0)).x(), p(ws(1), ws(0)).y());
            break;
        case META_LINETO:
            if (!wmf_hat(2)) break;
            stift_bereit();
            c_.linie_nach(p(ws(1), ws(0)).x(), p(ws(1), ws(0)).y());
            break;
        case META_POLYLINE: case META_POLYGON: {
            const int n = ws(0);
            // The count is signed, so values above 32767 turn negative and are refused. The sum is
            // formed in qsizetype.
            if (n < 1 || !wmf_hat(1 + 2 * qsizetype(n))) break;
            if (s_.art == META_POLYLINE) linien(wmf_punkte(1, n));
            else flaechen(wmf_punkte(1, n), {n});
            break;
        }
        case META_POLYPOLYGON: {
            const int gruppen = ws(0);
            if (gruppen < 1 || !wmf_hat(1 + gruppen)) break;
            std::vector<int> anzahlen;
            qsizetype summe = 0;
            for (int g = 0; g < gruppen; ++g) {
                // A negative count becomes 0, so that it cannot lower the sum and let the length
                // check below pass.
                anzahlen.push_back(std::max<int>(0, ws(1 + g)));
                summe += anzahlen.back();
            }
            // For two groups of 3 and 4 points this asks for 1 + 2 + 14 = 17 words.
            if (!wmf_hat(1 + gruppen + 2 * summe)) break;
            flaechen(wmf_punkte(1 + gruppen, int(summe)), anzahlen);
            break;
        }
        case META_RECTANGLE: case META_ELLIPSE: case META_ROUNDRECT: {
            // A rounded rectangle has two extra words for the corner size in front, which are
            // skipped; it is drawn with square corners.
            const qsizetype o = s_.art == META_ROUNDRECT ? 2 : 0;
            if (!wmf_hat(o + 4)) break;
            form(s_.art == META_ELLIPSE ? 1 : 0, ws(o + 3), ws(o + 2), ws(o + 1), ws(o));
            break;
        }
        case META_ARC: case META_PIE: case META_CHORD:
            if (!wmf_hat(8)) break;
            bogen(s_.art == META_ARC ? 0 : s_.art == META_PIE ? 1 : 2, ws(7), ws(6), ws(5), ws(4), ws(3), ws(2), ws(1),
                  ws(0));
            break;
        case META_SETPIXEL: {
            if (!wmf_hat(4)) break;
            const QPoint q = p(ws(3), ws(2));
            c_.pixel_setzen(q.x(), q.y(), wl(0) & 0xFFFFFF);
            break;
        }
        case META_TEXTOUT: {
            const int n = ws(0);
            // The text is padded to whole words, and y and x follow it: with 5 characters it takes
            // 3 words, so y is word 4 and x word 5.
            const qsizetype worte = (qsizetype(std::max(n, 0)) + 1) / 2;
            if (n < 1 || !wmf_hat(1 + worte + 2)) break;
            text(ws(1 + worte + 1), ws(1 + worte), wmf_zeichen(1, n), 0, std::nullopt);
            break;
        }
        case META_EXTTEXTOUT: {
            if (!wmf_hat(4)) break;
            const int n = std::max<int>(0, ws(2));
            const uint16_t opt = ww(3);
            qsizetype ab = 4;
            std::optional<QRectF> r;
            // The rectangle is present only with one of the two flags ETO_OPAQUE (2) and
            // ETO_CLIPPED (4). It moves the start of the text from word 4 to word 8.
            if (opt & 6) {
                if (!wmf_hat(8)) break;
                r = QRectF(QPointF(ws(4), ws(5)), QPointF(ws(6), ws(7)));
                ab = 8;
            }
            if (!wmf_hat(ab + (qsizetype(n) + 1) / 2)) break;
            text(ws(1), ws(0), wmf_zeichen(ab, n), opt, r);
            break;
        }
        case META_INTERSECTCLIPRECT: case META_EXCLUDECLIPRECT: {
            if (!wmf_hat(4)) break;
            const Kasten k = kasten(ws(3), ws(2), ws(1), ws(0));
            if (s_.art == META_INTERSECTCLIPRECT) c_.clip_schneiden_rechteck(k.links, k.oben, k.rechts, k.unten);
            else c_.clip_ausschliessen_rechteck(k.links, k.oben, k.rechts, k.unten);
            break;
        }
        case META_PATBLT:
            if (wmf_hat(6)) blit(ws(5), ws(4), ws(3), ws(2), QImage(), {}, wl(0));
            break;
        case META_STRETCHDIB: {
            if (!wmf_hat(11) || ww(2) != 0) break;
            const QImage bild = wmf_dib(11);
            if (bild.isNull()) break;
            blit(ws(10), ws(9), ws(8), ws(7), bild, dib_quelle(bild, ws(3), ws(4), ws(5), ws(6)), wl(0));
            break;
        }
        case META_DIBSTRETCHBLT: {
            // The high byte of the function number is the count of parameter words. If the record
            // has just those and its three header words, there is no DIB. This form has one more
            // reserved word before the target, so x is word 10 here and word 9 below.
            if (s_.laenge == 2 * ((s_.art >> 8) + 3)) { // without a picture: a pattern fill
                if (wmf_hat(11)) blit(ws(10), ws(9), ws(8), ws(7), QImage(), {}, wl(0));
                break;
            }
            if (!wmf_hat(10)) break;
            const QImage bild = wmf_dib(10);
            if (bild.isNull()) break;
            blit(ws(9), ws(8), ws(7), ws(6), bild, dib_quelle(bild, ws(2), ws(3), ws(4), ws(5)), wl(0));
            break;
        }
        case META_DIBBITBLT: {
            // The same test as for the stretched form; the reserved word again shifts the target
            // by one.
            if (s_.laenge == 2 * ((s_.art >> 8) + 3)) {
                if (wmf_hat(9)) blit(ws(8), ws(7), ws(6), ws(5), QImage(), {}, wl(0));
                break;
            }
            if (!wmf_hat(8)) break;
            const QImage bild = wmf_dib(8);
            if (bild.isNull()) break;
            // This record has a single size, used for the target as well as the source.
            blit(ws(7), ws(6), ws(5), ws(4), bild, dib_quelle(bild, ws(4), ws(5), ws(2), ws(3)), wl(0));
            break;
        }
        default: break; // not drawn here
        }
    }

    // The source part given in DIB coordinates (y from the bottom row up) as picture rows.
    static QRect dib_quelle(const QImage& bild, int hoehe, int breite, int y, int x)
    {
        // Without a usable size the whole picture is taken.
        if (breite <= 0 || hoehe <= 0) return bild.rect();
        // In a picture 100 rows high, y = 10 and a height of 20 mean rows 70 to 89 from the top.
        return QRect(x, bild.height() - y - hoehe, breite, hoehe);
    }

    // ------------------------------------------------------------ EMF records
    qsizetype el_anzahl() const { return s_.laenge; }
    bool emf_hat(qsizetype bytes) const { return s_.laenge >= bytes; }
    // Offsets count from the start of the record including its 8-byte header, so the first
    // parameter is at 8. Past the record's end the value is 0.
    int32_t ei(qsizetype o) const { return o + 4 <= s_.laenge ? b_.i(s_.anfang + o) : 0; }
    uint32_t eu(qsizetype o) const { return uint32_t(ei(o)); }
    // A part of the record given by offset and length from its start.
    bool emf_teil(uint32_t off, uint32_t len) const
    {
        // Subtracting avoids an overflow of off + len: in a record of 100 bytes, off = 96 and len
        // = 8 ask for 8 <= 4.
        return off <= uint64_t(s_.laenge) && len <= uint64_t(s_.laenge) - off;
    }
    QImage emf_dib(uint32_t off_kopf, uint32_t len_kopf, uint32_t off_bits, uint32_t len_bits) const
    {
        // A header length of 0 means that the record has no picture. Header and bits may lie apart
        // in the record and are joined here, because dib_lesen expects them directly one after the
        // other.
        if (len_kopf == 0 || !emf_teil(off_kopf, len_kopf) || !emf_teil(off_bits, len_bits)) return {};
        QByteArray dib(b_.d + s_.anfang + off_kopf, len_kopf);
        dib.append(b_.d + s_.anfang + off_bits, len_bits);
        return dib_lesen(dib.constData(), dib.size());
    }
    std::vector<QPoint> emf_punkte(qsizetype ab, uint32_t n, bool kurz) const
    {
        // n must have been checked against the record's length, both for the reservation and
        // because the reads below are limited only by the file.
        std::vector<QPoint> v;
        v.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            const qsizetype o = s_.anfang + ab + qsizetype(i) * (kurz ? 4 : 8);
            v.push_back(kurz ? p(b_.s(o), b_.s(o + 2)) : p(b_.i(o), b_.i(o + 4)));
        }
        return v;
    }
    static std::vector<QPoint> bezier(QPoint anfang, const std::vector<QPoint>& v)
    {
        // Expects points that are already mapped; an affine transform of the control points gives
        // the same curve. Each group of three is two control points and an end point, which starts
        // the next curve. An incomplete last group is dropped.
        std::vector<QPoint> r{anfang};
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const QPointF a = r.back(), b = v[i], c = v[i + 1], d = v[i + 2];
            // Sixteen straight pieces per curve. The last step has t = 1 and hits the end point
            // exactly, so neighbouring curves join without a gap.
            for (int k = 1; k <= 16; ++k) {
                const double t = k / 16.0, u = 1 - t;
                const QPointF q = u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
                r.emplace_back(runden(q.x()), runden(q.y()));
            }
        }
        return r;
    }

    void emf_satz()
    {
        const uint32_t t = s_.art;
        switch (t) {
        case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
        case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16:
        case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16: {
            // Relies on the numbering of the record types: the 16-bit variants come after the
            // 32-bit ones and in the same order, so a constant difference leads from one to the
            // other below.
            const bool kurz = t >= EMR_POLYBEZIER16;
            const uint32_t n = eu(24);
            // The room is divided by the point size instead of multiplying n, which could
            // overflow.
            if (!emf_hat(28) || n > uint32_t((s_.laenge - 28) / (kurz ? 4 : 8))) break;
            std::vector<QPoint> v = emf_punkte(28, n, kurz);
            const uint32_t grund = kurz ? t - (EMR_POLYBEZIER16 - EMR_POLYBEZIER) : t;
            if (grund == EMR_POLYBEZIER) {
                if (!v.empty()) linien(bezier(v.front(), std::vector<QPoint>(v.begin() + 1, v.end())));
            } else if (grund == EMR_POLYBEZIERTO) {
                // The "To" records start at the current position and leave it at their last point.
                // The canvas position is in device pixels, like the mapped points.
                linien(bezier(c_.position(), v));
                if (!v.empty()) c_.bewegen_nach(v.back().x(), v.back().y());
            } else if (grund == EMR_POLYLINETO) {
                // With the start point inserted v cannot be empty, so back() below is valid even
                // for a record without points.
                v.insert(v.begin(), c_.position());
                linien(v);
                c_.bewegen_nach(v.back().x(), v.back().y());
            } else if (grund == EMR_POLYGON) {
                flaechen(v, {int(n)});
            } else {
                linien(v);
            }
            break;
        }
        case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: {
            const bool kurz = t >= EMR_POLYPOLYLINE16;
            const uint32_t gruppen = eu(24), gesamt = eu(28);
            if (!emf_hat(32) || gruppen == 0 || gruppen > uint32_t((s_.laenge - 32) / 4)) break;
            const qsizetype ab = 32 + qsizetype(gruppen) * 4;
            // The points begin behind the table of counts, so only the rest of the record is
            // available for them.
            if (gesamt > uint32_t((s_.laenge - ab) / (kurz ? 4 : 8))) break;
            std::vector<int> anzahlen;
            uint64_t summe = 0;
            for (uint32_t g = 0; g < gruppen; ++g) {
                const uint32_t a = eu(32 + qsizetype(g) * 4);
                // Added up in 64 bits so that large counts cannot wrap around to the expected
                // total. Each count is also limited to the total, which keeps the conversion to
                // int in range; if that changed a value, the comparison below ends the record.
                summe += a;
                anzahlen.push_back(int(std::min<uint32_t>(a, gesamt)));
            }
            if (summe != gesamt) break;
            const std::vector<QPoint> v = emf_punkte(ab, gesamt, kurz);
            if (t == EMR_POLYPOLYGON || t == EMR_POLYPOLYGON16) {
                flaechen(v, anzahlen);
            } else {
                stift_bereit();
                c_.polypolylinie(v.data(), anzahlen.data(), int(anzahlen.size()));
            }
            break;
        }
        case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
            if (!emf_hat(16)) break;
            // EMF stores x before y, the reverse of WMF. Zero extents are ignored, as the mapping
            // divides by them.
            if (t == EMR_SETWINDOWEXTEX && ei(8) != 0 && ei(12) != 0) z_.fenster_ext = QPointF(ei(8), ei(12));
            if (t == EMR_SETWINDOWORGEX) z_.fenster_org = QPointF(ei(8), ei(12));
            if (t == EMR_SETVIEWPORTEXTEX && ei(8) != 0 && ei(12) != 0) z_.vp_ext = QPointF(ei(8), ei(12));
            if (t == EMR_SETVIEWPORTORGEX) z_.vp_org = QPointF(ei(8), ei(12));
            abbildung_neu();
            break;
        case EMR_SCALEVIEWPORTEXTEX: case EMR_SCALEWINDOWEXTEX: {
            if (!emf_hat(24) || ei(12) == 0 || ei(20) == 0 || ei(8) == 0 || ei(16) == 0) break;
            QPointF& e = t == EMR_SCALEVIEWPORTEXTEX ? z_.vp_ext : z_.fenster_ext;
            e = QPointF(e.x() * ei(8) / ei(12), e.y() * ei(16) / ei(20));
            abbildung_neu();
            break;
        }
        // Unlike in a WMF the mode decides the scale here, so the transform is rebuilt.
        case EMR_SETMAPMODE: if (emf_hat(12)) { z_.abbildungsmodus = ei(8); abbildung_neu(); } break;
        case EMR_SETBKMODE:
            if (!emf_hat(12)) break;
            z_.hg = eu(8) == 1 ? Hintergrundmodus::transparent : Hintergrundmodus::deckend;
            c_.hintergrundmodus_setzen(z_.hg);
            break;
        case EMR_SETPOLYFILLMODE:
            if (emf_hat(12)) c_.fuellmodus_setzen(eu(8) == 2 ? Fuellmodus::winding : Fuellmodus::alternierend);
            break;
        case EMR_SETROP2: if (emf_hat(12)) c_.stiftmodus_setzen(stiftmodus_von(eu(8))); break;
        case EMR_SETTEXTALIGN: if (emf_hat(12)) z_.textausrichtung = eu(8); break;
        case EMR_SETTEXTCOLOR: if (emf_hat(12)) textfarbe_ = eu(8) & 0xFFFFFF; break;
        case EMR_SETBKCOLOR:
            if (!emf_hat(12)) break;
            z_.hgfarbe = eu(8) & 0xFFFFFF;
            c_.hintergrundfarbe_setzen(z_.hgfarbe);
            break;
        case EMR_MOVETOEX: if (emf_hat(16)) c_.bewegen_nach(p(ei(8), ei(12)).x(), p(ei(8), ei(12)).y()); break;
        case EMR_LINETO:
            if (!emf_hat(16)) break;
            stift_bereit();
            c_.linie_nach(p(ei(8), ei(12)).x(), p(ei(8), ei(12)).y());
            break;
        case EMR_SETPIXELV: {
            if (!emf_hat(20)) break;
            const QPoint q = p(ei(8), ei(12));
            c_.pixel_setzen(q.x(), q.y(), eu(16) & 0xFFFFFF);
            break;
        }
        case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: {
            if (!emf_hat(24)) break;
            const Kasten k = kasten(ei(8), ei(12), ei(16), ei(20));
            if (t == EMR_INTERSECTCLIPRECT) c_.clip_schneiden_rechteck(k.links, k.oben, k.rechts, k.unten);
            else c_.clip_ausschliessen_rechteck(k.links, k.oben, k.rechts, k.unten);
            break;
        }
        case EMR_SAVEDC: sichern(); break;
        case EMR_RESTOREDC: if (emf_hat(12)) wiederherstellen(ei(8)); break;
        case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM: {
            if (!emf_hat(32)) break;
            const auto f = [&](qsizetype o) { return double(b_.f(s_.anfang + o)); };
            // The six floats are in the order QTransform expects: the 2 by 2 part by rows, then
            // the shift.
            const QTransform x(f(8), f(12), f(16), f(20), f(24), f(28));
            if (t == EMR_SETWORLDTRANSFORM) {
                z_.welt = x;
            } else {
                if (!emf_hat(36)) break;
                switch (eu(32)) {
                case 1: z_.welt = QTransform(); break;
                // Mode 2 puts the new matrix in front, so it acts before the existing one; mode 3
                // lets it act afterwards.
                case 2: z_.welt = x * z_.welt; break;
                case 3: z_.welt = z_.welt * x; break;
                case 4: z_.welt = x; break;
                default: break;
                }
            }
            abbildung_neu();
            break;
        }
        case EMR_SELECTOBJECT: if (emf_hat(12)) waehlen(eu(8)); break;
        case EMR_DELETEOBJECT: if (emf_hat(12)) loeschen(eu(8)); break;
        case EMR_CREATEPEN: {
            if (!emf_hat(28)) break;
            Objekt o;
            o.art = Objekt::ist_stift;
            o.stiftstil = stiftstil_von(eu(12));
            o.breite = std::abs(ei(16));
            o.farbe = eu(24) & 0xFFFFFF;
            anlegen(o, eu(8));
            break;
        }
        case EMR_EXTCREATEPEN: {
            if (!emf_hat(48)) break;
            Objekt o;
            o.art = Objekt::ist_stift;
            const uint32_t stil = eu(28);
            o.stiftstil = stiftstil_von(stil);
            // The pen type is in bits 16 to 19. A cosmetic pen stays one pixel wide however much
            // the picture is scaled.
            o.kosmetisch = (stil & 0x000F0000) == 0; // PS_COSMETIC
            o.breite = eu(32);
            o.farbe = eu(40) & 0xFFFFFF;
            if (eu(36) == 1) o.stiftstil = Stiftstil::unsichtbar; // BS_NULL
            anlegen(o, eu(8));
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            if (!emf_hat(24)) break;
            Objekt o;
            o.art = Objekt::ist_pinsel;
            const uint32_t stil = eu(12);
            o.farbe = eu(16) & 0xFFFFFF;
            o.pinselstil = stil == 1 ? Pinselstil::hohl : stil == 2 ? schraffur_von(eu(20)) : Pinselstil::voll;
            anlegen(o, eu(8));
            break;
        }
        case EMR_CREATEDIBPATTERNBRUSHPT: {
            if (!emf_hat(32)) break;
            Objekt o;
            o.art = Objekt::ist_pinsel;
            // Offsets and lengths in the record count from its start; only tables of real colours
            // are read, not palette indices.
            if (eu(12) == 0) o.bild = emf_dib(eu(16), eu(20), eu(24), eu(28));
            o.pinselstil = o.bild.isNull() ? Pinselstil::voll : Pinselstil::bild;
            anlegen(o, eu(8));
            break;
        }
        // Neither is reproduced, but the slot is filled so that an earlier object there is not
        // selected by mistake.
        case EMR_CREATEPALETTE: case EMR_CREATEMONOBRUSH: {
            if (!emf_hat(12)) break;
            Objekt o;
            o.art = t == EMR_CREATEMONOBRUSH ? Objekt::ist_pinsel : Objekt::sonstiges;
            anlegen(o, eu(8));
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            // 12 bytes up to the font data plus 92 bytes of LOGFONTW; this also covers the direct
            // byte reads below.
            if (!emf_hat(104)) break;
            Objekt o;
            o.art = Objekt::ist_schrift;
            Logfont& f = o.schrift;
            f.hoehe = ei(12);
            f.breite = ei(16);
            f.escapement = ei(20);
            f.orientierung = ei(24);
            f.gewicht = ei(28);
            const qsizetype a = s_.anfang;
            f.kursiv = b_.b(a + 32);
            f.unterstrichen = b_.b(a + 33);
            f.durchgestrichen = b_.b(a + 34);
            f.zeichensatz = b_.b(a + 35);
            f.ausgabegenauigkeit = b_.b(a + 36);
            f.clipgenauigkeit = b_.b(a + 37);
            f.qualitaet = b_.b(a + 38);
            f.pitch_und_familie = b_.b(a + 39);
            QString name;
            // At most 32 UTF-16 units; a name that fills the whole field has no closing zero.
            for (int i = 0; i < 32; ++i) {
                const uint16_t z = b_.w(a + 40 + 2 * i);
                if (z == 0) break;
                name.append(QChar(z));
            }
            f.schriftname = name.isEmpty() ? Zeichenzustand::standardschrift().schriftname : name.left(schriftname_max);
            anlegen(o, eu(8));
            break;
        }
        case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_ROUNDRECT:
            if (emf_hat(24)) form(t == EMR_ELLIPSE ? 1 : 0, ei(8), ei(12), ei(16), ei(20));
            break;
        case EMR_ARC: case EMR_CHORD: case EMR_PIE:
            if (emf_hat(40))
                bogen(t == EMR_ARC ? 0 : t == EMR_PIE ? 1 : 2, ei(8), ei(12), ei(16), ei(20), ei(24), ei(28), ei(32),
                      ei(36));
            break;
        case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: {
            if (!emf_hat(76)) break;
            const uint32_t n = eu(44), off = eu(48), opt = eu(52);
            // Computed in 64 bits: with n = 0x80000000 two bytes per character are 2^32, which
            // would wrap to 0 in 32 bits and pass the check.
            const uint64_t bytes = uint64_t(n) * (t == EMR_EXTTEXTOUTW ? 2 : 1);
            if (bytes > 0xFFFFFFFFu || !emf_teil(off, uint32_t(bytes))) break;
            const char* z = b_.d + s_.anfang + off;
            QString s;
            if (t == EMR_EXTTEXTOUTW) {
                s.reserve(n);
                // Assembled from single bytes, since the text may start at an odd address.
                for (uint32_t i = 0; i < n; ++i) s.append(QChar(uint16_t(uint8_t(z[2 * i]) | (uint8_t(z[2 * i + 1]) << 8))));
            } else {
                s = von_ansi(z, n);
            }
            // The record has a field for the rectangle in any case; text() uses it only when the
            // option for an opaque background is set.
            text(ei(36), ei(40), s, opt, QRectF(QPointF(ei(56), ei(60)), QPointF(ei(64), ei(68))));
            break;
        }
        case EMR_BITBLT: case EMR_STRETCHBLT: {
            if (!emf_hat(t == EMR_STRETCHBLT ? 108 : 100)) break;
            const QImage bild = eu(80) == 0 ? emf_dib(eu(84), eu(88), eu(92), eu(96)) : QImage();
            // A picture that is present but unreadable ends the record here. blit() would take the
            // empty image for a pattern fill and paint an area instead.
            if (bild.isNull() && eu(88) != 0) break;
            // Only the stretching record has a source size of its own; otherwise source and target
            // have the same one.
            const int qb = t == EMR_STRETCHBLT ? ei(100) : ei(32), qh = t == EMR_STRETCHBLT ? ei(104) : ei(36);
            blit(ei(24), ei(28), ei(32), ei(36), bild, QRect(ei(44), ei(48), qb, qh), eu(40));
            break;
        }
        case EMR_STRETCHDIBITS: {
            if (!emf_hat(80) || eu(64) != 0) break;
            const QImage bild = emf_dib(eu(48), eu(52), eu(56), eu(60));
            if (bild.isNull()) break;
            // The target size stands behind the raster operation, apart from the target position.
            blit(ei(24), ei(28), ei(72), ei(76), bild, dib_quelle(bild, ei(44), ei(40), ei(36), ei(32)), eu(68));
            break;
        }
        case EMR_SETDIBITSTODEVICE: {
            if (!emf_hat(76) || eu(64) != 0) break;
            const QImage bild = emf_dib(eu(48), eu(52), eu(56), eu(60));
            if (bild.isNull()) break;
            // The record has neither a target size nor a raster operation, so the source size and
            // a plain copy are used.
            blit(ei(24), ei(28), ei(40), ei(44), bild, dib_quelle(bild, ei(44), ei(40), ei(36), ei(32)), SRCCOPY);
            break;
        }
        default: break; // not drawn here
        }
    }

    Canvas& c_;
    Bytes b_;
    const Aufbau& a_;
    bool emf_;
    double zl_ = 0, zt_ = 0, zb_ = 1, zh_ = 1;
    Satz s_;
    // Derived from z_ and the target by abbildung_neu and not set elsewhere.
    QTransform t_;
    Zustand z_;
    std::vector<Zustand> stapel_;
    std::vector<Objekt> objekte_;
    TColor textfarbe_ = clSchwarz;
    // Raised while the canvas does not yet have the pen or font that state and transform call for.
    bool stift_offen_ = true, schrift_offen_ = true;
};

} // namespace

// Takes a packed DIB: header, colour table and bits without a file header. Sizes are checked here
// before Qt gets to allocate anything, and each failure gives a null image.
QImage dib_lesen(const char* daten, qsizetype laenge, qint64 max_pixel)
{
    const Bytes b{daten, laenge};
    const uint32_t kopf = b.l(0);
    int64_t breite = 0, hoehe = 0;
    uint16_t bits = 0;
    uint32_t kompression = 0, farben = 0;
    qsizetype eintrag = 4;
    // The old core header has unsigned 16-bit sizes and colour entries of three bytes instead of
    // four.
    if (kopf == 12) {
        if (!b.hat(0, 12)) return {};
        breite = b.w(4);
        hoehe = b.w(6);
        bits = b.w(10);
        eintrag = 3;
    } else if (kopf >= 40 && kopf <= 1024) {
        if (!b.hat(0, kopf)) return {};
        breite = b.i(4);
        hoehe = b.i(8);
        bits = b.w(14);
        kompression = b.l(16);
        farben = b.l(32);
    } else {
        return {};
    }
    // The height may be negative, which means rows from top to bottom, so its absolute value is
    // tested. With both sides limited to a million the product below stays at 10^12 and fits into
    // 64 bits.
    if (breite <= 0 || hoehe == 0 || std::abs(hoehe) > 1'000'000 || breite > 1'000'000) return {};
    if (breite * std::abs(hoehe) > max_pixel) return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
    if (kompression > 3) return {}; // no JPEG or PNG inside
    // Run-length coding belongs to one depth each, 8 bits for 1 and 4 bits for 2; colour masks (3)
    // exist for 16 and 32 bits.
    if (kompression == 1 && bits != 8) return {};
    if (kompression == 2 && bits != 4) return {};
    if (kompression == 3 && bits != 16 && bits != 32) return {};
    if (bits <= 8) {
        const uint32_t voll = 1u << bits;
        // 0 stands for a full table: 16 colours at 4 bits.
        if (farben == 0) farben = voll;
        if (farben > voll) return {};
    } else if (farben > 256) {
        // Above 8 bits the table is only a hint for display, but it still lies before the bits and
        // has to be counted.
        return {};
    }
    // Distance from the header to the bits. With 4 bits and a full table it is 40 + 16 * 4 = 104
    // bytes, with the core header 12 + 16 * 3 = 60.
    qsizetype vor_bits = kopf + qsizetype(farben) * eintrag;
    // Only the 40-byte header has the three colour masks behind it; longer headers contain them.
    if (kopf == 40 && kompression == 3) vor_bits += 12;
    if (vor_bits > laenge) return {};
    if (kompression == 0 || kompression == 3) {
        // Rows are padded to 32 bits: 10 pixels of 24 bits are 240 bits, rounded up to 8 units or
        // 32 bytes. Run-length coded data has no fixed size, so this check does not apply to it.
        const qint64 zeile = ((breite * bits + 31) / 32) * 4;
        if (zeile * std::abs(hoehe) > laenge - vor_bits) return {};
    }
    // Qt's BMP reader does the rest, behind a file header.
    QByteArray datei;
    // The file header is 14 bytes: "BM", then total size, a reserved 0 and the offset of the bits,
    // each as four bytes with the lowest first.
    datei.reserve(14 + laenge);
    const uint32_t gesamt = uint32_t(14 + laenge), bitsab = uint32_t(14 + vor_bits);
    datei.append("BM", 2);
    for (uint32_t v : {gesamt, 0u, bitsab})
        for (int i = 0; i < 4; ++i) datei.append(char((v >> (8 * i)) & 0xFF));
    datei.append(daten, laenge);
    QImage bild;
    if (!bild.loadFromData(datei, "BMP")) return {};
    return bild;
}

// Runs the same first pass as playback but draws nothing. A WMF without a box reports only its
// kind, because it does not say how large it is.
Metafileinfo metafile_pruefen(const QByteArray& daten)
{
    Metafileinfo m;
    const Aufbau a = aufbau(daten);
    m.art = a.art;
    if (a.art == Metafileart::wmf && a.platzierbar) {
        m.rahmen = a.rahmen.normalized();
        // Without units per inch 1440 is assumed. An inch is 2540 hundredths of a millimetre, so a
        // box 2880 wide becomes 2880 / 1440 * 2540 = 5080, or 50.8 mm.
        const double zoll = a.zoll > 0 ? a.zoll : 1440;
        m.groesse_001mm = QSizeF(m.rahmen.width() / zoll * 2540, m.rahmen.height() / zoll * 2540);
    } else if (a.art == Metafileart::emf) {
        m.rahmen = a.rahmen.normalized();
        // The EMF frame is already in 0.01 mm, so its size needs no conversion.
        m.groesse_001mm = m.rahmen.size();
    }
    return m;
}

// False means that the data is no readable metafile, and the canvas is then untouched. Records
// that are not supported do not change the result.
bool metafile_abspielen(Canvas& canvas, const QByteArray& daten, const QRect& ziel)
{
    const Aufbau a = aufbau(daten);
    if (a.art == Metafileart::keine) return false;
    // An empty target counts as success with nothing to draw; it would also make the mapping
    // collapse.
    if (ziel.width() == 0 || ziel.height() == 0) return true;
    Spieler s(canvas, daten, a, ziel);
    s.spielen();
    return true;
}

} // namespace platform
