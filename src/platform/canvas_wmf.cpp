/*
 * Turns drawing calls into the 16-bit words of a Windows metafile and puts the file headers in
 * front of them on request. A state change is just stored; a drawing method first calls the
 * "bereit" helpers it needs, which compare the stored state with what the player's device context
 * would hold and write records for the differences. The clip helper has to come first, because it
 * resets that device context and marks the cached values as unknown. Objects live in numbered
 * slots that mirror the slot allocation of the player, so creation and deletion records must stay
 * in step with that table.
 */
#include "platform/canvas_wmf.h"

#include "platform/ansi.h"
#include "platform/wmf_satzarten.h"
#include "platform/zahlen.h"

#include <QPainter>
#include <QLineF>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int wmf_min = -32768, wmf_max = 32767;

// Clamps instead of wrapping: 40000 becomes 32767, not a negative number. Negative values keep
// their two's complement pattern, so -1 is written as 0xFFFF.
uint16_t w16(int v) { return uint16_t(int16_t(std::clamp(v, wmf_min, wmf_max))); }
uint16_t lo(uint32_t v) { return uint16_t(v & 0xFFFF); }
uint16_t hi(uint32_t v) { return uint16_t(v >> 16); }

// Says whether w16 would keep the point unchanged. Points that fail are clipped geometrically
// first, because clamping x and y separately would change the direction of a line.
bool im_bereich(QPoint p)
{
    return p.x() >= wmf_min && p.x() <= wmf_max && p.y() >= wmf_min && p.y() <= wmf_max;
}

// Liang-Barsky against the 16-bit square; false when nothing is left.
bool strecke_begrenzen(QPointF& a, QPointF& b)
{
    // The part of the segment still inside is a + t * (b - a) for t from t0 to t1. From (0,0) to
    // (65534,0) the right edge gives r = 32767 / 65534 = 0.5, so t1 drops to 0.5 and b becomes
    // (32767,0).
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - wmf_min, wmf_max - a.x(), a.y() - wmf_min, wmf_max - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to compute and the division below would be
        // by zero. The segment is either wholly outside this edge or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        // A negative p means the segment enters through this edge, which raises the start; a
        // positive one means it leaves, which lowers the end.
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    // Both new ends are computed from the old start, so it is copied before a is overwritten.
    const QPointF a0 = a;
    a = a0 + QPointF(dx, dy) * t0;
    b = a0 + QPointF(dx, dy) * t1;
    return true;
}

// Sutherland-Hodgman against the 16-bit square.
std::vector<QPoint> polygon_begrenzen(const QPoint* p, int n)
{
    // The corners stay in floating point through all four passes and are rounded once at the end,
    // so rounding errors do not add up from edge to edge.
    std::vector<QPointF> v(p, p + n);
    for (int seite = 0; seite < 4 && !v.empty(); ++seite) {
        auto innen = [&](QPointF q) {
            switch (seite) {
            case 0: return q.x() >= wmf_min;
            case 1: return q.x() <= wmf_max;
            case 2: return q.y() >= wmf_min;
            default: return q.y() <= wmf_max;
            }
        };
        // Called just for edges with one end inside and one outside, so the divisor cannot be
        // zero. For (0,0) to (40000,8000) at the right side t is 32767 / 40000, which gives
        // (32767, 6553.4).
        auto schnitt = [&](QPointF a, QPointF b) {
            double t;
            switch (seite) {
            case 0: t = (wmf_min - a.x()) / (b.x() - a.x()); break;
            case 1: t = (wmf_max - a.x()) / (b.x() - a.x()); break;
            case 2: t = (wmf_min - a.y()) / (b.y() - a.y()); break;
            default: t = (wmf_max - a.y()) / (b.y() - a.y()); break;
            }
            return a + (b - a) * t;
        };
        std::vector<QPointF> aus;
        for (size_t i = 0; i < v.size(); ++i) {
            // The modulo pairs the last corner with the first, so the closing edge is clipped too.
            // A corner inside is kept, and a change of side adds the crossing point; a polygon
            // wholly outside one side ends up empty.
            const QPointF a = v[i], b = v[(i + 1) % v.size()];
            const bool ia = innen(a), ib = innen(b);
            if (ia) aus.push_back(a);
            if (ia != ib) aus.push_back(schnitt(a, b));
        }
        v = std::move(aus);
    }
    std::vector<QPoint> r;
    for (const QPointF& q : v) r.emplace_back(runden(q.x()), runden(q.y()));
    return r;
}

// A 24-bit bottom-up DIB with its BITMAPINFOHEADER, as 16-bit words.
void dib_anhaengen(std::vector<uint16_t>& w, const QImage& bild)
{
    // This format stores blue, green, red in memory, the byte order of a 24-bit DIB, so rows can
    // be copied as they are. Alpha is lost here; callers that need transparency must deal with it
    // beforehand.
    const QImage b = bild.convertToFormat(QImage::Format_BGR888);
    const int breite = b.width(), hoehe = b.height();
    // DIB rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a row of 16.
    const int zeile = (breite * 3 + 3) & ~3;
    const uint32_t bildgroesse = uint32_t(zeile) * uint32_t(hoehe);
    QByteArray d;
    d.reserve(40 + int(bildgroesse));
    auto d32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.append(char((v >> (8 * i)) & 0xFF));
    };
    auto d16 = [&](uint16_t v) {
        d.append(char(v & 0xFF));
        d.append(char(v >> 8));
    };
    d32(40);
    d32(uint32_t(breite));
    // A positive height declares the rows as bottom-up, which the loop below has to match by
    // starting at the last row.
    d32(uint32_t(hoehe));
    d16(1);
    d16(24);
    d32(0);
    d32(bildgroesse);
    d32(0);
    d32(0);
    d32(0);
    d32(0);
    for (int y = hoehe - 1; y >= 0; --y) {
        const char* z = reinterpret_cast<const char*>(b.constScanLine(y));
        d.append(z, breite * 3);
        d.append(QByteArray(zeile - breite * 3, '\0'));
    }
    if (d.size() % 2) d.append('\0');
    // The low byte comes first in each word, as in datei(), so the DIB bytes reach the file in
    // their original order.
    for (qsizetype i = 0; i < d.size(); i += 2)
        w.push_back(uint16_t(uchar(d[i])) | uint16_t(uint16_t(uchar(d[i + 1])) << 8));
}

// Returns the GDI pen styles PS_DASH to PS_NULL; a style without a case becomes PS_SOLID.
uint16_t stiftstil_gdi(Stiftstil s)
{
    switch (s) {
    case Stiftstil::strich: return 1;
    case Stiftstil::punkt: return 2;
    case Stiftstil::strichpunkt: return 3;
    case Stiftstil::strichpunktpunkt: return 4;
    case Stiftstil::unsichtbar: return 5;
    default: return 0;
    }
}

// Modes without a case of their own are recorded as plain copying.
int rop2(Stiftmodus m)
{
    switch (m) {
    case Stiftmodus::exklusiv_oder: return 7;  // R2_XORPEN
    case Stiftmodus::invertieren: return 6;    // R2_NOT
    case Stiftmodus::weiss: return 16;         // R2_WHITE
    case Stiftmodus::schwarz: return 1;        // R2_BLACK
    case Stiftmodus::keine_wirkung: return 11; // R2_NOP
    default: return 13;                        // R2_COPYPEN
    }
}

} // namespace

WmfZiel::WmfZiel(int breite, int hoehe, int breite_001mm, int hoehe_001mm)
{
    breite = std::clamp(breite, 1, wmf_max);
    hoehe = std::clamp(hoehe, 1, wmf_max);
    // Units per inch, from 2540 hundredths of a millimetre: 32000 units on 29700 give 32000 * 2540
    // / 29700, about 2737. The upper limit is what fits in the single word of the placeable
    // header. Without a physical width 1440 is used.
    zoll_ = breite_001mm > 0 ? std::clamp(runden(breite * 2540.0 / breite_001mm), 1, 65535) : 1440;
    eig_ = Geraeteeigenschaften::fuer_groesse(breite, hoehe, zoll_);
    eig_.breite_mm = runden(breite_001mm / 100.0);
    eig_.hoehe_mm = runden(hoehe_001mm / 100.0);
    satz(META_SETMAPMODE, {8}); // MM_ANISOTROPIC
    satz(META_SETWINDOWORG, {0, 0});
    // Metafile records list the parameters of a GDI call from last to first, hence height before
    // width here and y before x in the records below. Whatever is set before the SaveDC survives
    // the later restores and need not be repeated.
    satz(META_SETWINDOWEXT, {w16(hoehe), w16(breite)});
    satz(META_SETTEXTALIGN, {0}); // TA_TOP | TA_LEFT, no current position
    satz(META_SETSTRETCHBLTMODE, {3}); // COLORONCOLOR: nearest neighbour
    satz(META_SAVEDC, {});             // the clean state that clip changes go back to
}

void WmfZiel::satz(uint16_t funktion, const std::vector<uint16_t>& parameter)
{
    // The size counts words and includes the three of the record head: two for the size and one
    // for the function. The largest one is kept because the metafile header has to state it.
    const uint32_t groesse = uint32_t(3 + parameter.size());
    woerter_.push_back(lo(groesse));
    woerter_.push_back(hi(groesse));
    woerter_.push_back(funktion);
    woerter_.insert(woerter_.end(), parameter.begin(), parameter.end());
    groesster_satz_ = std::max(groesster_satz_, groesse);
}

void WmfZiel::satz_mit_dib(uint16_t funktion, std::vector<uint16_t> parameter, const QImage& bild)
{
    dib_anhaengen(parameter, bild);
    satz(funktion, parameter);
}

// Reserves the slot number that the player will assign, so the matching create record has to
// follow before another object is created or deleted. The table's greatest length goes into the
// header as the object count.
int WmfZiel::objekt_anlegen()
{
    // The player puts a new object into the lowest free slot.
    for (size_t i = 0; i < belegt_.size(); ++i) {
        if (!belegt_[i]) {
            belegt_[i] = true;
            return int(i);
        }
    }
    belegt_.push_back(true);
    hoechste_objekte_ = std::max(hoechste_objekte_, int(belegt_.size()));
    return int(belegt_.size()) - 1;
}

void WmfZiel::objekt_loeschen(int index)
{
    // An index of -1 means that no object was created yet, so callers can pass their old index
    // unchecked.
    if (index < 0 || index >= int(belegt_.size())) return;
    satz(META_DELETEOBJECT, {uint16_t(index)});
    belegt_[size_t(index)] = false;
}

// Writes no record, so several changes between two drawing calls cost nothing. The clip needs a
// flag because it is not compared with a cached value; pen, brush, font, colours and modes are
// compared when they are next used.
void WmfZiel::zustand_anwenden(const Zeichenzustand& z, unsigned g)
{
    z_ = z;
    if (g & geaendert::clip) clip_offen_ = true;
}

void WmfZiel::clip_bereit()
{
    if (!clip_offen_) return;
    clip_offen_ = false;
    // Back to the clean state and save it again; the DC values are then unknown.
    satz(META_RESTOREDC, {w16(-1)});
    satz(META_SAVEDC, {});
    // The restore also drops the selected objects, but they still exist in their slots. Clearing
    // these flags makes the helpers select them again without creating new ones; -1 matches no
    // real mode or colour and forces those records out again.
    stift_gewaehlt_ = pinsel_gewaehlt_ = schrift_gewaehlt_ = false;
    rop_ = bkmodus_ = fuellmodus_ = -1;
    bkfarbe_ = textfarbe_ = -1;
    if (!z_.clip_aktiv && !z_.clippfad_aktiv) return;
    // With a clip path alone the region starts as the whole page, which the path then cuts down.
    QRegion r = z_.clip_aktiv ? z_.clip : QRegion(0, 0, eig_.druckbreite, eig_.druckhoehe);
    if (z_.clippfad_aktiv) r &= QRegion(z_.clippfad.toFillPolygon().toPolygon(), z_.clippfad.fillRule());
    // The last column and row are left out because the records take exclusive edges: 32766 + 1
    // still fits into 16 bits.
    r &= QRect(QPoint(wmf_min, wmf_min), QPoint(wmf_max - 1, wmf_max - 1));
    const QRect rahmen = r.boundingRect();
    if (r.isEmpty()) {
        // An empty region has no rectangles to write, so a rectangle without area blocks all
        // drawing.
        satz(META_INTERSECTCLIPRECT, {0, 0, 0, 0});
        return;
    }
    auto rechteck = [&](uint16_t funktion, const QRect& q) {
        // QRect's right() and bottom() are the last pixels inside, hence the + 1. A QRect at
        // (10,20) of 30 by 40 is written as 60, 40, 20, 10.
        satz(funktion, {w16(q.bottom() + 1), w16(q.right() + 1), w16(q.top()), w16(q.left())});
    };
    rechteck(META_INTERSECTCLIPRECT, rahmen);
    // Cuts the gaps out of the bounding rectangle. A 100 by 100 area lacking its upper right
    // quarter needs one exclusion: bottom 50, right 100, top 0, left 50.
    for (const QRect& q : QRegion(rahmen) - r) rechteck(META_EXCLUDECLIPRECT, q);
}

// Called through stift_bereit(), so it covers the shape calls. In GDI this mode applies to the
// filled inside of a shape as well as to its outline.
void WmfZiel::modus_bereit()
{
    const int r = rop2(z_.stiftmodus);
    if (r != rop_) {
        satz(META_SETROP2, {uint16_t(r)});
        rop_ = r;
    }
}

void WmfZiel::stift_bereit()
{
    // Widths 0 and 1 are treated as the same pen, so switching between them creates no new object.
    const Stiftwerte w{stiftstil_gdi(z_.stiftstil), z_.stiftbreite <= 1 ? 0 : z_.stiftbreite,
                       farbe_nach_rgb(z_.stiftfarbe)};
    // The index test is needed for the first pen: a solid pen of width 0 and colour 0 equals the
    // zero-initialised stift_ and would otherwise not be created.
    if (stift_obj_ < 0 || !(w == stift_)) {
        const int neu = objekt_anlegen();
        satz(META_CREATEPENINDIRECT, {w.stil, w16(w.breite), 0, lo(w.farbe), hi(w.farbe)});
        satz(META_SELECTOBJECT, {uint16_t(neu)});
        // The old pen is deleted after the new one is selected, because GDI does not delete a
        // selected object. The slots therefore alternate: with the pen in slot 0 and slot 1 free,
        // the new pen takes 1, and 0 becomes free for the next object.
        objekt_loeschen(stift_obj_);
        stift_obj_ = neu;
        stift_ = w;
        stift_gewaehlt_ = true;
    } else if (!stift_gewaehlt_) {
        satz(META_SELECTOBJECT, {uint16_t(stift_obj_)});
        stift_gewaehlt_ = true;
    }
    modus_bereit();
}

void WmfZiel::pinsel_bereit()
{
    Pinselwerte w{};
    w.farbe = farbe_nach_rgb(z_.pinselfarbe);
    switch (z_.pinselstil) {
    case Pinselstil::voll: w.stil = 0; break;
    // The colour is set back to 0 so that a colour change does not create another hollow brush.
    case Pinselstil::hohl: w = {1, 0, 0, 0}; break;
    case Pinselstil::bild:
        if (z_.pinselbild.isNull()) {
            w.stil = 0;
        } else {
            // Pictures are compared by their cache key, not by their pixels. An equal picture with
            // another key therefore gives a new brush, and a null picture falls back to a solid
            // brush.
            w = {5, 0, 0, z_.pinselbild.cacheKey()}; // BS_DIBPATTERN
        }
        break;
    default:
        w.stil = 2; // BS_HATCHED
        // The hatch number is the distance from horizontal, which gives 0, so the enumerators
        // after it must stay in the order of the GDI hatch constants.
        w.schraffur = uint16_t(int(z_.pinselstil) - int(Pinselstil::horizontal));
        break;
    }
    if (pinsel_obj_ < 0 || !(w == pinsel_)) {
        const int neu = objekt_anlegen();
        if (w.stil == 5) satz_mit_dib(META_DIBCREATEPATTERNBRUSH, {5, 0}, z_.pinselbild); // DIB_RGB_COLORS
        else satz(META_CREATEBRUSHINDIRECT, {w.stil, lo(w.farbe), hi(w.farbe), w.schraffur});
        satz(META_SELECTOBJECT, {uint16_t(neu)});
        // Same order as for the pen: create, select, then delete the old brush.
        objekt_loeschen(pinsel_obj_);
        pinsel_obj_ = neu;
        pinsel_ = w;
        pinsel_gewaehlt_ = true;
    } else if (!pinsel_gewaehlt_) {
        satz(META_SELECTOBJECT, {uint16_t(pinsel_obj_)});
        pinsel_gewaehlt_ = true;
    }
}

void WmfZiel::schrift_bereit()
{
    if (schrift_obj_ < 0 || !(z_.schrift == schrift_)) {
        const Logfont& f = z_.schrift;
        std::vector<uint16_t> p = {w16(f.hoehe), w16(f.breite), w16(f.escapement), w16(f.orientierung),
                                   w16(f.gewicht)};
        // Packs two byte fields into one word, first field in the low byte, as they lie in memory:
        // italic alone gives 1, underline alone 256. With 5 number words, 4 of flags and 16 for
        // the name, the record has 28 words including its head.
        auto paar = [&](uint8_t a, uint8_t b) { p.push_back(uint16_t(a | (b << 8))); };
        paar(f.kursiv, f.unterstrichen);
        paar(f.durchgestrichen, f.zeichensatz);
        paar(f.ausgabegenauigkeit, f.clipgenauigkeit);
        paar(f.qualitaet, f.pitch_und_familie);
        // The name field is a fixed 32 bytes. Cutting the text to 31 characters leaves room for
        // the closing zero, and the resize fills the rest with zeros.
        QByteArray name = nach_ansi(f.schriftname.left(schriftname_max));
        name.resize(32, '\0');
        for (int i = 0; i < 32; i += 2) paar(uint8_t(name[i]), uint8_t(name[i + 1]));
        const int neu = objekt_anlegen();
        satz(META_CREATEFONTINDIRECT, p);
        satz(META_SELECTOBJECT, {uint16_t(neu)});
        objekt_loeschen(schrift_obj_);
        schrift_obj_ = neu;
        schrift_ = z_.schrift;
        schrift_gewaehlt_ = true;
    } else if (!schrift_gewaehlt_) {
        satz(META_SELECTOBJECT, {uint16_t(schrift_obj_)});
        schrift_gewaehlt_ = true;
    }
}

// Shapes need this as well as text: in GDI the background mode and colour also decide how the gaps
// of dashed pens and hatched brushes look.
void WmfZiel::hintergrund_bereit()
{
    const int modus = z_.hintergrundmodus == Hintergrundmodus::deckend ? 2 : 1;
    if (modus != bkmodus_) {
        satz(META_SETBKMODE, {uint16_t(modus)});
        bkmodus_ = modus;
    }
    const TColor f = farbe_nach_rgb(z_.hintergrundfarbe);
    // The cache is 64 bits wide so that -1 for "unknown" cannot equal a 32-bit colour.
    if (int64_t(f) != bkfarbe_) {
        satz(META_SETBKCOLOR, {lo(f), hi(f)});
        bkfarbe_ = f;
    }
}

void WmfZiel::textfarbe_bereit()
{
    const TColor f = farbe_nach_rgb(z_.textfarbe);
    if (int64_t(f) != textfarbe_) {
        satz(META_SETTEXTCOLOR, {lo(f), hi(f)});
        textfarbe_ = f;
    }
}

void WmfZiel::fuellmodus_bereit()
{
    // 2 is WINDING and 1 is ALTERNATE; the mode matters for polygons whose edges cross or whose
    // parts overlap.
    const int m = z_.fuellmodus == Fuellmodus::winding ? 2 : 1;
    if (m != fuellmodus_) {
        satz(META_SETPOLYFILLMODE, {uint16_t(m)});
        fuellmodus_ = m;
    }
}

void WmfZiel::form_bereit(bool mit_pinsel)
{
    // The clip comes first because it may reset the device context; records written before it
    // would be lost to the restore while the caches still counted them as set.
    clip_bereit();
    stift_bereit();
    hintergrund_bereit();
    if (mit_pinsel) {
        pinsel_bereit();
        fuellmodus_bereit();
    }
}

void WmfZiel::polylinie_schreiben(const std::vector<QPoint>& p)
{
    if (p.size() < 2) return;
    const bool innen = std::all_of(p.begin(), p.end(), im_bereich);
    if (!innen) {
        // One point out of range is enough to write the whole line segment by segment, each
        // clipped on its own; segments with nothing left are skipped.
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            QPointF a = p[i], b = p[i + 1];
            if (!strecke_begrenzen(a, b)) continue;
            satz(META_POLYLINE, {2, w16(runden(a.x())), w16(runden(a.y())), w16(runden(b.x())), w16(runden(b.y()))});
        }
        return;
    }
    constexpr size_t stueck = 16000;
    // Long lines are split, and neighbouring pieces share a point so that no gap appears. 20000
    // points become points 0 to 15999 and 15999 to 19999. The condition also prevents a last piece
    // of a single point.
    for (size_t anfang = 0; anfang + 1 < p.size(); anfang += stueck - 1) {
        const size_t ende = std::min(p.size(), anfang + stueck);
        std::vector<uint16_t> w = {uint16_t(ende - anfang)};
        for (size_t i = anfang; i < ende; ++i) {
            w.push_back(w16(p[i].x()));
            w.push_back(w16(p[i].y()));
        }
        satz(META_POLYLINE, w);
    }
}

void WmfZiel::linienzug(const QPoint* p, int n, bool)
{
    // Nothing would be visible in these cases, so neither state nor line is written. The third
    // parameter is ignored: each call gives a line of its own.
    if (n < 2 || z_.stiftstil == Stiftstil::unsichtbar || z_.stiftmodus == Stiftmodus::keine_wirkung) return;
    form_bereit(false);
    polylinie_schreiben(std::vector<QPoint>(p, p + n));
}

void WmfZiel::polygon(const QPoint* p, int n)
{
    const int anzahl[1] = {n};
    polypolygon(p, anzahl, 1);
}

void WmfZiel::polypolygon(const QPoint* p, const int* anzahlen, int gruppen)
{
    if (z_.stiftmodus == Stiftmodus::keine_wirkung) return;
    std::vector<std::vector<QPoint>> teile;
    for (int g = 0; g < gruppen; ++g) {
        // A negative count is taken as 0. The pointer moves on by n even for groups too short to
        // draw, so the following groups still find their points.
        const int n = std::max(0, anzahlen[g]);
        if (n >= 2) {
            std::vector<QPoint> t(p, p + n);
            if (!std::all_of(t.begin(), t.end(), im_bereich)) t = polygon_begrenzen(p, n);
            if (t.size() >= 2) teile.push_back(std::move(t));
        }
        p += n;
    }
    if (teile.empty()) return;
    form_bereit(true);
    std::vector<uint16_t> w;
    // A single part is written as its point count and points. Several parts need their number,
    // then all counts, then all points: two triangles give 2, 3, 3 and 12 coordinates.
    if (teile.size() == 1) {
        w.push_back(uint16_t(std::min<size_t>(teile[0].size(), 32767)));
    } else {
        w.push_back(uint16_t(teile.size()));
        for (const auto& t : teile) w.push_back(uint16_t(std::min<size_t>(t.size(), 32767)));
    }
    for (const auto& t : teile) {
        // The limit must be the same as in the counts above, or the player would read the points
        // of the next part from the wrong place.
        for (size_t i = 0; i < t.size() && i < 32767; ++i) {
            w.push_back(w16(t[i].x()));
            w.push_back(w16(t[i].y()));
        }
    }
    satz(teile.size() == 1 ? META_POLYGON : META_POLYPOLYGON, w);
}

void WmfZiel::rechteck(const Kasten& k)
{
    if (z_.stiftmodus == Stiftmodus::keine_wirkung) return;
    // An invisible pen does not end the call, unlike in linienzug(), because the brush still fills
    // the inside.
    form_bereit(true);
    satz(META_RECTANGLE, {w16(k.unten), w16(k.rechts), w16(k.oben), w16(k.links)});
}

void WmfZiel::ellipse(const Kasten& k)
{
    if (z_.stiftmodus == Stiftmodus::keine_wirkung) return;
    form_bereit(true);
    satz(META_ELLIPSE, {w16(k.unten), w16(k.rechts), w16(k.oben), w16(k.links)});
}

void WmfZiel::bogen(Bogenart art, const Kasten& k, QPoint start, QPoint ende)
{
    if (z_.stiftmodus == Stiftmodus::keine_wirkung) return;
    // An open arc encloses no area, so brush and fill mode are needed just for the pie and the
    // chord.
    form_bereit(art != Bogenart::bogen);
    const uint16_t f = art == Bogenart::bogen ? META_ARC : art == Bogenart::torte ? META_PIE : META_CHORD;
    satz(f, {w16(ende.y()), w16(ende.x()), w16(start.y()), w16(start.x()), w16(k.unten), w16(k.rechts),
             w16(k.oben), w16(k.links)});
}

void WmfZiel::rechteck_fuellen(const Kasten& k)
{
    // A hollow brush would leave the area as it is, so no record is written.
    if (z_.pinselstil == Pinselstil::hohl) return;
    clip_bereit();
    hintergrund_bereit();
    pinsel_bereit();
    // PatBlt fills with the brush and ignores pen and pen mode, as FillRect.
    satz(META_PATBLT, {lo(PATCOPY), hi(PATCOPY), w16(k.hoehe()), w16(k.breite()), w16(k.oben), w16(k.links)});
}

void WmfZiel::text(int x, int y, const QString& s)
{
    if (s.isEmpty()) return;
    clip_bereit();
    schrift_bereit();
    textfarbe_bereit();
    hintergrund_bereit();
    QByteArray b = nach_ansi(s);
    // The length counts bytes after the conversion, not characters of the QString. The padding to
    // whole words is not counted: "Abc" is written as length 3 with the words 0x6241 and 0x0063.
    const int laenge = int(std::min<qsizetype>(b.size(), 32767));
    b.resize(laenge + (laenge % 2), '\0');
    std::vector<uint16_t> w = {uint16_t(laenge)};
    for (int i = 0; i < b.size(); i += 2) w.push_back(uint16_t(uchar(b[i]) | (uchar(b[i + 1]) << 8)));
    // The position is the upper left corner of the text, through the alignment set in the
    // constructor before the SaveDC.
    w.push_back(w16(y));
    w.push_back(w16(x));
    satz(META_TEXTOUT, w);
}

void WmfZiel::dib_zeichnen(const QRect& ziel, const QImage& bild, uint32_t rop)
{
    // The raster operation comes first, low word before high word. The source part is the whole
    // picture from (0,0), so a caller that wants a section must cut it out beforehand.
    satz_mit_dib(META_STRETCHDIB,
                 {lo(rop), hi(rop), 0, w16(bild.height()), w16(bild.width()), 0, 0, w16(ziel.height()),
                  w16(ziel.width()), w16(ziel.top()), w16(ziel.left())},
                 bild);
}

void WmfZiel::bild_strecken(const QRect& ziel, const QImage& bild, const QRect& quelle, Kopiermodus m)
{
    if (ziel.isEmpty() || quelle.isEmpty()) return;
    clip_bereit();
    const QImage teil = quelle == bild.rect() ? bild : bild.copy(quelle);
    uint32_t rop = SRCCOPY;
    switch (m) {
    case Kopiermodus::exklusiv_oder: rop = SRCINVERT; break;
    case Kopiermodus::und: rop = SRCAND; break;
    case Kopiermodus::oder: rop = SRCPAINT; break;
    default: break;
    }
    bool durchsichtig = false;
    // An alpha channel alone does not prove transparent pixels, so they are searched for; an
    // opaque picture then needs one DIB instead of two. The other copy modes ignore alpha.
    if (m == Kopiermodus::kopieren && teil.hasAlphaChannel()) {
        const QImage a = teil.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < a.height() && !durchsichtig; ++y) {
            const QRgb* z = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                if (qAlpha(z[x]) < 128) {
                    durchsichtig = true;
                    break;
                }
        }
    }
    if (!durchsichtig) {
        dib_zeichnen(ziel, teil, rop);
        return;
    }
    // A mask (white where transparent) ANDed, then the picture (black there) ORed.
    QImage maske(teil.size(), QImage::Format_RGB32), farbe(teil.size(), QImage::Format_RGB32);
    const QImage a = teil.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        QRgb* zm = reinterpret_cast<QRgb*>(maske.scanLine(y));
        QRgb* zf = reinterpret_cast<QRgb*>(farbe.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // There is no partial transparency: alpha 127 drops the pixel, 128 draws it fully. For
            // a dropped pixel, AND with white and OR with black keep the background; for a drawn
            // one, AND with black clears it and OR puts in the colour.
            const bool weg = qAlpha(z[x]) < 128;
            zm[x] = weg ? 0xFFFFFFFFu : 0xFF000000u;
            zf[x] = weg ? 0xFF000000u : (z[x] | 0xFF000000u);
        }
    }
    dib_zeichnen(ziel, maske, SRCAND);
    dib_zeichnen(ziel, farbe, SRCPAINT);
}

void WmfZiel::bild_parallelogramm(const QPointF ecken[3], const QImage& bild, const QRect& quelle)
{
    // The corners are the images of the picture's upper left, upper right and lower left; the
    // fourth follows from them.
    const QPointF e0 = ecken[0], e1 = ecken[1], e2 = ecken[2];
    if (std::abs(e1.y() - e0.y()) < 0.5 && std::abs(e2.x() - e0.x()) < 0.5) {
        // Upright: a stretched picture, mirrored where the corners say so.
        const double dx = e1.x() - e0.x(), dy = e2.y() - e0.y();
        if (std::abs(dx) < 0.5 || std::abs(dy) < 0.5) return;
        const QImage teil = bild.copy(quelle).mirrored(dx < 0, dy < 0);
        const QRect ziel(runden(std::min(e0.x(), e1.x())), runden(std::min(e0.y(), e2.y())), runden(std::abs(dx)),
                         runden(std::abs(dy)));
        bild_strecken(ziel, teil, teil.rect(), Kopiermodus::kopieren);
        return;
    }
    // WMF has no parallelogram transfer: turn the picture first, at most
    // 2048 pixels and not much finer than the picture itself.
    const QPointF e3 = e1 - e0 + e2;
    const double l = std::min({e0.x(), e1.x(), e2.x(), e3.x()}), r = std::max({e0.x(), e1.x(), e2.x(), e3.x()});
    const double t = std::min({e0.y(), e1.y(), e2.y(), e3.y()}), b = std::max({e0.y(), e1.y(), e2.y(), e3.y()});
    const double seite = std::max(QLineF(e0, e1).length(), QLineF(e0, e2).length());
    if (r - l < 1 || b - t < 1 || seite < 1) return;
    // s is pixels per unit, at most 1. A picture 100 pixels wide on an edge of 8000 units in a box
    // 8800 wide gets min(2048 / 8800, 2 * 100 / 8000) = 0.025, so the turned picture is about 220
    // pixels wide.
    double s = std::min(1.0, 2048.0 / std::max(r - l, b - t));
    s = std::min(s, 2.0 * std::max(quelle.width(), quelle.height()) / seite);
    const int bb = std::max(1, int(std::ceil((r - l) * s))), bh = std::max(1, int(std::ceil((b - t) * s)));
    QImage gedreht(bb, bh, QImage::Format_ARGB32);
    // The corners of the box outside the parallelogram keep alpha 0, so bild_strecken() masks them
    // out and the background stays visible there.
    gedreht.fill(Qt::transparent);
    {
        QPainter p(&gedreht);
        const double qb = quelle.width(), qh = quelle.height();
        // Maps (0,0) to e0, (qb,0) to e1 and (0,qh) to e2, relative to the upper left of the box.
        // In Qt's order the left factor acts first, so the scaling to pixels follows.
        const QTransform m((e1.x() - e0.x()) / qb, (e1.y() - e0.y()) / qb, (e2.x() - e0.x()) / qh,
                           (e2.y() - e0.y()) / qh, e0.x() - l, e0.y() - t);
        p.setTransform(m * QTransform::fromScale(s, s));
        p.drawImage(QRectF(0, 0, qb, qh), bild, QRectF(quelle));
    }
    bild_strecken(QRect(runden(l), runden(t), runden(r - l), runden(b - t)), gedreht, gedreht.rect(),
                  Kopiermodus::kopieren);
}

QByteArray WmfZiel::datei() const
{
    // The closing records go into a copy, so recording can continue and the file can be fetched
    // again later.
    std::vector<uint16_t> saetze = woerter_;
    auto anhaengen = [&](uint16_t f, std::initializer_list<uint16_t> p) {
        const uint32_t g = uint32_t(3 + p.size());
        saetze.push_back(lo(g));
        saetze.push_back(hi(g));
        saetze.push_back(f);
        saetze.insert(saetze.end(), p);
    };
    // Balances the SaveDC that is still open from the constructor or the last clip change.
    anhaengen(META_RESTOREDC, {w16(-1)});
    anhaengen(META_EOF, {});
    // Counts words from the metafile header on: its 9 words and the records. The 22 bytes of the
    // placeable header are not included.
    const uint32_t gesamt = uint32_t(9 + saetze.size());

    QByteArray d;
    d.reserve(22 + 2 * int(gesamt));
    auto d16 = [&](uint16_t v) {
        d.append(char(v & 0xFF));
        d.append(char(v >> 8));
    };
    // Placeable header; its checksum is the XOR of its first ten words.
    const uint16_t kopf[10] = {0xCDD7, 0x9AC6, 0, 0, 0, w16(eig_.druckbreite), w16(eig_.druckhoehe),
                               uint16_t(zoll_), 0, 0};
    uint16_t pruefsumme = 0;
    for (uint16_t k : kopf) {
        d16(k);
        pruefsumme ^= k;
    }
    d16(pruefsumme);
    // Metafile header.
    d16(1);      // in memory
    d16(9);      // header words
    d16(0x0300); // version
    d16(lo(gesamt));
    d16(hi(gesamt));
    d16(uint16_t(std::max(hoechste_objekte_, 1)));
    // The closing records bypass satz() and its maximum; the longer of them, the restore, has 4
    // words.
    const uint32_t groesster = std::max<uint32_t>(groesster_satz_, 4);
    d16(lo(groesster));
    d16(hi(groesster));
    d16(0);
    for (uint16_t w : saetze) d16(w);
    return d;
}

QByteArray wmf_datei(Canvas& canvas)
{
    // The cast gives null for a target of another type, which leads to the empty result.
    auto* z = dynamic_cast<WmfZiel*>(canvas.ziel());
    return z ? z->datei() : QByteArray();
}

} // namespace platform
