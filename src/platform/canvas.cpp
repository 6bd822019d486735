/*
 * Implements a drawing surface with GDI-style state on top of an exchangeable target. Setters
 * store values in z_ and raise bits in geaendert_; shape methods add a record if a recording is
 * attached, then either extend the open path or report the touched area, call vorbereiten() and
 * pass the shape to ziel_. Pixel writes go to the target's image instead, after
 * vor_pixelzugriff(). A clip path needs pfad_beginnen(), drawing calls, pfad_beenden() and
 * pfad_als_clip() in this order. The free functions resolve colours and build keyed or hatched
 * pictures.
 */
#include "platform/canvas.h"

#include "platform/canvas_aufzeichnung.h"
#include "platform/canvas_maler.h"
#include "platform/canvas_raster.h"
#include "platform/zahlen.h"

#include <QPainter>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace platform {

// ---------------------------------------------------------------- colours

TColor farbe_nach_rgb(TColor farbe)
{
    // A set top bit marks a system colour whose index is in the low byte: 0x8000000F picks entry
    // 15, which is F0F0F0. An index past the table gives black.
    if ((farbe & 0xFF000000u) == 0xFF000000u || (farbe & 0x80000000u)) {
        // The classic values of the Windows system colours (COLOR_*).
        static const TColor system[] = {
            farbe_rgb(0xC8, 0xC8, 0xC8), farbe_rgb(0x00, 0x00, 0x00), farbe_rgb(0x99, 0xB4, 0xD1),
            farbe_rgb(0xBF, 0xCD, 0xDB), farbe_rgb(0xF0, 0xF0, 0xF0), farbe_rgb(0xFF, 0xFF, 0xFF),
            farbe_rgb(0x64, 0x64, 0x64), farbe_rgb(0x00, 0x00, 0x00), farbe_rgb(0x00, 0x00, 0x00),
            farbe_rgb(0x00, 0x00, 0x00), farbe_rgb(0xB4, 0xB4, 0xB4), farbe_rgb(0xF4, 0xF7, 0xFC),
            farbe_rgb(0xAB, 0xAB, 0xAB), farbe_rgb(0x00, 0x78, 0xD7), farbe_rgb(0xFF, 0xFF, 0xFF),
            farbe_rgb(0xF0, 0xF0, 0xF0), farbe_rgb(0xA0, 0xA0, 0xA0), farbe_rgb(0x6D, 0x6D, 0x6D),
            farbe_rgb(0x00, 0x00, 0x00), farbe_rgb(0x00, 0x00, 0x00), farbe_rgb(0xFF, 0xFF, 0xFF),
            farbe_rgb(0x69, 0x69, 0x69), farbe_rgb(0xE3, 0xE3, 0xE3), farbe_rgb(0x00, 0x00, 0x00),
            farbe_rgb(0xFF, 0xFF, 0xE1), farbe_rgb(0x00, 0x00, 0x00), farbe_rgb(0x00, 0x66, 0xCC),
            farbe_rgb(0xB9, 0xD1, 0xEA), farbe_rgb(0xD7, 0xE4, 0xF2), farbe_rgb(0x33, 0x99, 0xFF),
            farbe_rgb(0xF0, 0xF0, 0xF0),
        };
        const unsigned i = farbe & 0xFF;
        return i < std::size(system) ? system[i] : clSchwarz;
    }
    // Drops the top byte, so two values that differ only there count as the same colour.
    return farbe & 0x00FFFFFFu;
}

// ---------------------------------------------------------------- devices

Geraeteeigenschaften Geraeteeigenschaften::fuer_groesse(int breite, int hoehe, int dpi)
{
    // A dpi of zero or less falls back to 96, and negative sizes become 0. The millimetres follow
    // from the pixels: 960 pixels at 96 dpi are 960 * 25.4 / 96 = 254 mm.
    Geraeteeigenschaften e;
    e.dpi_x = e.dpi_y = dpi > 0 ? dpi : 96;
    e.druckbreite = e.physische_breite = std::max(0, breite);
    e.druckhoehe = e.physische_hoehe = std::max(0, hoehe);
    e.breite_mm = runden(e.druckbreite * 25.4 / e.dpi_x);
    e.hoehe_mm = runden(e.druckhoehe * 25.4 / e.dpi_y);
    return e;
}

Geraeteeigenschaften Geraeteeigenschaften::fuer_bild(const QImage& bild)
{
    const int dpm = bild.dotsPerMeterX();
    // The image stores dots per metre: 3780 * 0.0254 = 96.012, rounded to 96 dpi. An image without
    // a resolution is taken as 96 dpi, and the horizontal value serves both axes.
    Geraeteeigenschaften e = fuer_groesse(bild.width(), bild.height(), dpm > 0 ? runden(dpm * 0.0254) : 96);
    e.farbtiefe = bild.isNull() ? 24 : bild.depth();
    return e;
}

Geraeteeigenschaften Geraeteeigenschaften::fuer_seite(const QPagedPaintDevice& geraet)
{
    const int dpi_x = std::max(1, geraet.logicalDpiX()), dpi_y = std::max(1, geraet.logicalDpiY());
    const QPageLayout layout = geraet.pageLayout();
    const QRect voll = layout.fullRectPixels(dpi_x);
    const QRect druck = layout.paintRectPixels(dpi_x);
    const QRectF druck_mm = layout.paintRect(QPageLayout::Millimeter);
    Geraeteeigenschaften e;
    e.dpi_x = dpi_x;
    e.dpi_y = dpi_y;
    e.physische_breite = voll.width();
    e.physische_hoehe = voll.height();
    e.druckbreite = druck.width();
    e.druckhoehe = druck.height();
    // The offset is the distance from the paper edge to the printable area. druckbreite and
    // druckhoehe cover that area only, the physische values the whole sheet.
    e.versatz_x = druck.left() - voll.left();
    e.versatz_y = druck.top() - voll.top();
    e.breite_mm = runden(druck_mm.width());
    e.hoehe_mm = runden(druck_mm.height());
    e.rasterfaehigkeiten = RC_BITMAP64;
    e.farbtiefe = 24;
    return e;
}

Logfont Zeichenzustand::standardschrift()
{
    Logfont f;
    // As in a GDI LOGFONT, a negative height gives the character height without internal leading;
    // 11 pixels are about 8 points at 96 dpi.
    f.hoehe = -11;
    f.gewicht = 400;
    f.schriftname = QStringLiteral("Arial");
    return f;
}

// Draws the groups one after another from a single point array. A group with fewer than two points
// draws nothing, yet its points are still stepped over: counts 2, 1, 3 draw points 0 to 1 and 3 to
// 5. A negative count moves the pointer by nothing.
void Zeichenziel::linienzuege(const QPoint* p, const int* anzahlen, int gruppen)
{
    for (int g = 0; g < gruppen; ++g) {
        if (anzahlen[g] >= 2) linienzug(p, anzahlen[g], false);
        p += std::max(0, anzahlen[g]);
    }
}

void Zeichenziel::polypolygon(const QPoint* p, const int* anzahlen, int gruppen)
{
    for (int g = 0; g < gruppen; ++g) {
        if (anzahlen[g] >= 2) polygon(p, anzahlen[g]);
        p += std::max(0, anzahlen[g]);
    }
}

namespace {

// A device that draws nothing: for recording only.
class Leerziel : public Zeichenziel {
public:
    // A default QSize is -1 by -1, which fuer_groesse() turns into an empty device of 0 by 0. The
    // size still matters for a target that draws nothing, since clip box and change tracking are
    // cut to it.
    explicit Leerziel(QSize g) : eig_(Geraeteeigenschaften::fuer_groesse(g.width(), g.height())) {}
    Geraeteeigenschaften eigenschaften() const override { return eig_; }
    void zustand_anwenden(const Zeichenzustand&, unsigned) override {}
    void linienzug(const QPoint*, int, bool) override {}
    void polygon(const QPoint*, int) override {}
    void rechteck(const Kasten&) override {}
    void ellipse(const Kasten&) override {}
    void bogen(Bogenart, const Kasten&, QPoint, QPoint) override {}
    void rechteck_fuellen(const Kasten&) override {}
    void text(int, int, const QString&) override {}
    void bild_strecken(const QRect&, const QImage&, const QRect&, Kopiermodus) override {}
    void bild_parallelogramm(const QPointF[3], const QImage&, const QRect&) override {}

private:
    Geraeteeigenschaften eig_;
};

// Copies the pen, brush, background, text and fill state into the record, so that it can be read
// without the records before it. The clip is not among these fields; clip_geaendert() records it
// as a call of its own. Callers fill in geometry through the returned reference before the next
// record is added.
Aufruf& aufnehmen(Aufzeichnung& a, Aufrufart art, const Zeichenzustand& z, bool im_pfad)
{
    Aufruf& r = a.aufrufe.emplace_back();
    r.art = art;
    r.im_pfad = im_pfad;
    r.stiftfarbe = z.stiftfarbe;
    r.stiftbreite = z.stiftbreite;
    r.stiftstil = z.stiftstil;
    r.stiftmodus = z.stiftmodus;
    r.pinselfarbe = z.pinselfarbe;
    r.pinselstil = z.pinselstil;
    r.hintergrundmodus = z.hintergrundmodus;
    r.hintergrundfarbe = z.hintergrundfarbe;
    r.textfarbe = z.textfarbe;
    r.schrift = z.schrift;
    r.fuellmodus = z.fuellmodus;
    return r;
}

// GDI keeps device coordinates within 27 bits; so do boxes here, which
// also keeps their widths within int.
constexpr int koordinatengrenze = 1 << 27;
int begrenzt(int v) { return std::clamp(v, -koordinatengrenze, koordinatengrenze); }

// Clamps first and then swaps, so the result has left <= right and top <= bottom: (10, 5, 2, 9)
// becomes {2, 5, 10, 9}. Shapes may therefore be given from either corner.
Kasten geordnet(int l, int t, int r, int b)
{
    l = begrenzt(l);
    t = begrenzt(t);
    r = begrenzt(r);
    b = begrenzt(b);
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return {l, t, r, b};
}

bool malbar(QImage::Format f)
{
    switch (f) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return false;
    default:
        return true;
    }
}

} // namespace

// ---------------------------------------------------------------- canvas

Canvas::Canvas(QImage& bild, Zielart art) : art_(art)
{
    // The caller's own image is replaced here when its format is a bit or palette format. Its
    // depth changes with that, and row pointers taken earlier no longer belong to it.
    if (!bild.isNull() && !malbar(bild.format())) bild = bild.convertToFormat(QImage::Format_RGB32);
    ziel_ = std::make_unique<MalerZiel>(bild);
    einrichten();
}

Canvas::Canvas(QPaintDevice& geraet, const Geraeteeigenschaften& eigenschaften, Zielart art) : art_(art)
{
    ziel_ = std::make_unique<MalerZiel>(geraet, eigenschaften);
    einrichten();
}

Canvas::Canvas(QPainter& maler, const Geraeteeigenschaften& eigenschaften, Zielart art) : art_(art)
{
    ziel_ = std::make_unique<MalerZiel>(maler, eigenschaften);
    einrichten();
}

Canvas::Canvas(std::unique_ptr<Zeichenziel> ziel, Zielart art) : art_(art), ziel_(std::move(ziel))
{
    // An empty target replaces a null one, so ziel_ is set after every constructor and the methods
    // call it without a check.
    if (!ziel_) ziel_ = std::make_unique<Leerziel>(QSize());
    einrichten();
}

Canvas::Canvas(QSize groesse, Zielart art) : art_(art), ziel_(std::make_unique<Leerziel>(groesse))
{
    einrichten();
}

Canvas::~Canvas() = default;

// Takes a copy of the target's properties, which clipping and change tracking use from then on,
// and marks the whole state as changed so that the target does not start out with settings of its
// own.
void Canvas::einrichten()
{
    eig_ = ziel_->eigenschaften();
    geaendert_ = geaendert::alles;
}

void Canvas::unterbrechen() { ziel_->unterbrechen(); }

// --- pen

void Canvas::stiftfarbe_setzen(TColor farbe)
{
    // An unchanged value raises no flag, which spares the target a new pen. A new colour leaves
    // fortsetzen_ alone, so a line built up by linie_nach() carries on across it; a new width or
    // style breaks it off.
    if (farbe == z_.stiftfarbe) return;
    z_.stiftfarbe = farbe;
    geaendert_ |= geaendert::stift;
}

void Canvas::stiftbreite_setzen(int breite)
{
    breite = std::max(0, breite);
    if (breite == z_.stiftbreite) return;
    z_.stiftbreite = breite;
    geaendert_ |= geaendert::stift;
    fortsetzen_ = false;
}

void Canvas::stiftstil_setzen(Stiftstil stil)
{
    if (stil == z_.stiftstil) return;
    z_.stiftstil = stil;
    geaendert_ |= geaendert::stift;
    fortsetzen_ = false;
}

void Canvas::stiftmodus_setzen(Stiftmodus modus)
{
    if (modus == z_.stiftmodus) return;
    z_.stiftmodus = modus;
    // The mode combines fills with the background as well as strokes, as ROP2 does in GDI, so the
    // brush is marked along with the pen.
    geaendert_ |= geaendert::stift | geaendert::pinsel;
}

void Canvas::stift_setzen(TColor farbe, int breite, Stiftstil stil)
{
    stiftfarbe_setzen(farbe);
    stiftbreite_setzen(breite);
    stiftstil_setzen(stil);
}

// --- brush

void Canvas::pinsel_geaendert()
{
    // The VCL selects a brush together with the background: opaque in the
    // brush colour for a solid brush, transparent otherwise.
    geaendert_ |= geaendert::pinsel | geaendert::hintergrund;
    if (z_.pinselstil == Pinselstil::voll) {
        z_.hintergrundmodus = Hintergrundmodus::deckend;
        z_.hintergrundfarbe = farbe_nach_rgb(z_.pinselfarbe);
    } else {
        z_.hintergrundmodus = Hintergrundmodus::transparent;
        // Without a solid brush the background colour is the inverse of the brush colour: 0x0000FF
        // gives 0xFFFF00. Since every real brush change overwrites mode and colour of the
        // background, values of one's own must be set after the brush. A setter that finds the
        // brush unchanged returns before this and leaves them as they are.
        z_.hintergrundfarbe = ~farbe_nach_rgb(z_.pinselfarbe) & 0x00FFFFFFu;
    }
}

void Canvas::pinselfarbe_setzen(TColor farbe)
{
    if (farbe == z_.pinselfarbe) return;
    z_.pinselfarbe = farbe;
    pinsel_geaendert();
}

void Canvas::pinselstil_setzen(Pinselstil stil)
{
    if (stil == z_.pinselstil) return;
    z_.pinselstil = stil;
    // The picture belongs to the style bild only; it is released with any other style so that it
    // cannot come back later.
    if (stil != Pinselstil::bild) z_.pinselbild = QImage();
    pinsel_geaendert();
}

void Canvas::pinsel_setzen(TColor farbe, Pinselstil stil)
{
    // Colour and style are compared together and changed together, so the background is derived
    // once from the final pair and not from a mixture of old and new.
    if (farbe == z_.pinselfarbe && stil == z_.pinselstil) return;
    z_.pinselfarbe = farbe;
    z_.pinselstil = stil;
    if (stil != Pinselstil::bild) z_.pinselbild = QImage();
    pinsel_geaendert();
}

void Canvas::pinselbild_setzen(const QImage& bild)
{
    if (bild.isNull()) {
        pinselbild_entfernen();
        return;
    }
    z_.pinselbild = bild;
    z_.pinselstil = Pinselstil::bild;
    pinsel_geaendert();
}

void Canvas::pinselbild_entfernen()
{
    // Does nothing when neither the style nor a picture is set, so a hatched or hollow brush
    // survives the call. Otherwise the brush becomes solid in the colour it already has.
    if (z_.pinselstil != Pinselstil::bild && z_.pinselbild.isNull()) return;
    z_.pinselbild = QImage();
    z_.pinselstil = Pinselstil::voll;
    pinsel_geaendert();
}

// --- background, font, fill mode

void Canvas::hintergrundmodus_setzen(Hintergrundmodus modus)
{
    if (modus == z_.hintergrundmodus) return;
    z_.hintergrundmodus = modus;
    geaendert_ |= geaendert::hintergrund;
}

void Canvas::hintergrundfarbe_setzen(TColor farbe)
{
    if (farbe == z_.hintergrundfarbe) return;
    z_.hintergrundfarbe = farbe;
    geaendert_ |= geaendert::hintergrund;
}

void Canvas::schrift_setzen(const Logfont& schrift)
{
    if (schrift == z_.schrift) return;
    z_.schrift = schrift;
    geaendert_ |= geaendert::schrift;
}

void Canvas::textfarbe_setzen(TColor farbe)
{
    if (farbe == z_.textfarbe) return;
    z_.textfarbe = farbe;
    geaendert_ |= geaendert::textfarbe;
}

void Canvas::fuellmodus_setzen(Fuellmodus modus)
{
    if (modus == z_.fuellmodus) return;
    z_.fuellmodus = modus;
    geaendert_ |= geaendert::fuellmodus;
}

// --- change tracking

void Canvas::aenderungen_verfolgen(bool an)
{
    verfolgen_ = an;
    // Switching off discards the collected area, while switching on again when already on keeps
    // it.
    if (!an) bereich_ = QRegion();
}

void Canvas::bereich_melden(const QRect& r, bool mit_stift)
{
    if (!verfolgen_ || r.isEmpty()) return;
    // Half the pen width plus one pixel lies outside the geometry: width 5 gives 5 / 2 + 1 = 3,
    // and width 0 counts as 1 and gives 1. The clip is not considered, so the reported area may be
    // larger than what was painted, but it ends at the device edge.
    const int rand = mit_stift ? std::max(1, z_.stiftbreite) / 2 + 1 : 0;
    bereich_ += r.adjusted(-rand, -rand, rand, rand) & QRect(0, 0, eig_.druckbreite, eig_.druckhoehe);
    // Thousands of markers would make every union slow: then their box.
    if (bereich_.rectCount() > 64) bereich_ = bereich_.boundingRect();
}

void Canvas::bereich_punkte(const QPoint* p, int n, bool mit_stift)
{
    if (!verfolgen_ || n <= 0) return;
    int l = p[0].x(), r = l, t = p[0].y(), b = t;
    for (int i = 1; i < n; ++i) {
        l = std::min(l, p[i].x());
        r = std::max(r, p[i].x());
        t = std::min(t, p[i].y());
        b = std::max(b, p[i].y());
    }
    // A QRect built from two points includes both, so a single point or a level line still gives a
    // box that is not empty and gets reported.
    bereich_melden(QRect(QPoint(l, t), QPoint(r, b)), mit_stift);
}

// --- lines

void Canvas::bewegen_nach(int x, int y)
{
    pos_ = QPoint(x, y);
    // The next linie_nach() starts a new stroke here instead of joining the previous segment.
    fortsetzen_ = false;
    if (aufz_) aufnehmen(*aufz_, Aufrufart::bewegen, z_, pfad_offen_).punkte = {pos_};
    if (pfad_offen_) pfad_.moveTo(pos_);
}

void Canvas::linie_nach(int x, int y)
{
    // Both points element by element: a store of the halves read back as a
    // whole point stalls on every call.
    QPoint p[2];
    p[0].rx() = pos_.x();
    p[0].ry() = pos_.y();
    p[1].rx() = pos_.rx() = x;
    p[1].ry() = pos_.ry() = y;
    if (aufz_) aufnehmen(*aufz_, Aufrufart::linie, z_, pfad_offen_).punkte = {p[0], p[1]};
    if (pfad_offen_) {
        // Moves only when the path is not already at the start point. Consecutive calls thus stay
        // one connected figure, which is what a fill or clip needs.
        if (pfad_.elementCount() == 0 || pfad_.currentPosition() != QPointF(p[0])) pfad_.moveTo(p[0]);
        pfad_.lineTo(p[1]);
        return;
    }
    if (verfolgen_) bereich_punkte(p, 2, true);
    vorbereiten();
    // The first segment after a break is passed with false and the following ones with true, so
    // the target can treat them as one running line. Other shapes and a new pen width or style
    // reset the flag.
    ziel_->linienzug(p, 2, fortsetzen_);
    fortsetzen_ = true;
}

void Canvas::polylinie(const QPoint* p, int n)
{
    // The running line ends even if the input turns out to be empty. pos_ stays as it was, so a
    // later linie_nach() starts from the old position and not from the last point here.
    fortsetzen_ = false;
    if (!p || n <= 0) return;
    if (aufz_) aufnehmen(*aufz_, Aufrufart::polylinie, z_, pfad_offen_).punkte.assign(p, p + n);
    if (pfad_offen_) {
        pfad_.moveTo(p[0]);
        for (int i = 1; i < n; ++i) pfad_.lineTo(p[i]);
        return;
    }
    bereich_punkte(p, n, true);
    vorbereiten();
    ziel_->linienzug(p, n, false);
}

void Canvas::polypolylinie(const QPoint* p, const int* anzahlen, int gruppen)
{
    fortsetzen_ = false;
    if (!p || !anzahlen || gruppen <= 0) return;
    int summe = 0;
    // Negative counts add nothing, in step with the pointer arithmetic further down: counts 3, -1,
    // 2 need 5 points in p. The caller must supply at least that many.
    for (int g = 0; g < gruppen; ++g) summe += std::max(0, anzahlen[g]);
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::polypolylinie, z_, pfad_offen_);
        a.punkte.assign(p, p + summe);
        a.anzahlen.assign(anzahlen, anzahlen + gruppen);
    }
    if (pfad_offen_) {
        const QPoint* q = p;
        for (int g = 0; g < gruppen; ++g) {
            for (int i = 0; i < anzahlen[g]; ++i) {
                if (i == 0) pfad_.moveTo(q[i]);
                else pfad_.lineTo(q[i]);
            }
            q += std::max(0, anzahlen[g]);
        }
        return;
    }
    bereich_punkte(p, summe, true);
    vorbereiten();
    ziel_->linienzuege(p, anzahlen, gruppen);
}

// --- areas

void Canvas::polygon(const QPoint* p, int n)
{
    fortsetzen_ = false;
    if (!p || n <= 0) return;
    if (aufz_) aufnehmen(*aufz_, Aufrufart::polygon, z_, pfad_offen_).punkte.assign(p, p + n);
    if (pfad_offen_) {
        pfad_.moveTo(p[0]);
        for (int i = 1; i < n; ++i) pfad_.lineTo(p[i]);
        // In a path the figure has to be closed explicitly; the target gets the bare points and
        // its polygon() does the closing.
        pfad_.closeSubpath();
        return;
    }
    bereich_punkte(p, n, true);
    vorbereiten();
    ziel_->polygon(p, n);
}

void Canvas::polypolygon(const QPoint* p, const int* anzahlen, int gruppen)
{
    fortsetzen_ = false;
    if (!p || !anzahlen || gruppen <= 0) return;
    int summe = 0;
    for (int g = 0; g < gruppen; ++g) summe += std::max(0, anzahlen[g]);
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::polypolygon, z_, pfad_offen_);
        a.punkte.assign(p, p + summe);
        a.anzahlen.assign(anzahlen, anzahlen + gruppen);
    }
    if (pfad_offen_) {
        const QPoint* q = p;
        for (int g = 0; g < gruppen; ++g) {
            for (int i = 0; i < anzahlen[g]; ++i) {
                if (i == 0) pfad_.moveTo(q[i]);
                else pfad_.lineTo(q[i]);
            }
            // Each group is closed on its own, so that the next moveTo() starts a separate figure.
            // A group without points has added nothing that could be closed.
            if (anzahlen[g] > 0) pfad_.closeSubpath();
            q += std::max(0, anzahlen[g]);
        }
        return;
    }
    bereich_punkte(p, summe, true);
    vorbereiten();
    ziel_->polypolygon(p, anzahlen, gruppen);
}

void Canvas::rechteck(int l, int t, int r, int b)
{
    fortsetzen_ = false;
    const Kasten k = geordnet(l, t, r, b);
    if (aufz_) aufnehmen(*aufz_, Aufrufart::rechteck, z_, pfad_offen_).kasten = k;
    if (pfad_offen_) {
        pfad_.addRect(QRectF(k.links, k.oben, k.breite(), k.hoehe()));
        return;
    }
    bereich_melden(QRect(k.links, k.oben, k.breite(), k.hoehe()), true);
    vorbereiten();
    ziel_->rechteck(k);
}

void Canvas::ellipse(int l, int t, int r, int b)
{
    fortsetzen_ = false;
    const Kasten k = geordnet(l, t, r, b);
    if (aufz_) aufnehmen(*aufz_, Aufrufart::ellipse, z_, pfad_offen_).kasten = k;
    if (pfad_offen_) {
        pfad_.addEllipse(QRectF(k.links, k.oben, k.breite(), k.hoehe()));
        return;
    }
    bereich_melden(QRect(k.links, k.oben, k.breite(), k.hoehe()), true);
    vorbereiten();
    ziel_->ellipse(k);
}

// Common way for arc, pie and chord, which differ only in the kind passed on. The box is put in
// order, whereas the start and end points are recorded and passed exactly as given.
void Canvas::bogenart(Bogenart art, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    fortsetzen_ = false;
    const Kasten k = geordnet(l, t, r, b);
    if (aufz_) {
        const Aufrufart a = art == Bogenart::bogen ? Aufrufart::bogen
                          : art == Bogenart::torte ? Aufrufart::torte
                                                   : Aufrufart::sehne;
        Aufruf& e = aufnehmen(*aufz_, a, z_, pfad_offen_);
        e.kasten = k;
        e.punkte = {QPoint(xs, ys), QPoint(xe, ye)};
    }
    if (pfad_offen_) return; // arcs take no part in clip paths here
    bereich_melden(QRect(k.links, k.oben, k.breite(), k.hoehe()), true);
    vorbereiten();
    ziel_->bogen(art, k, QPoint(xs, ys), QPoint(xe, ye));
}

void Canvas::bogen(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    bogenart(Bogenart::bogen, l, t, r, b, xs, ys, xe, ye);
}

void Canvas::torte(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    bogenart(Bogenart::torte, l, t, r, b, xs, ys, xe, ye);
}

void Canvas::sehne(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    bogenart(Bogenart::sehne, l, t, r, b, xs, ys, xe, ye);
}

void Canvas::rechteck_fuellen(int l, int t, int r, int b)
{
    l = begrenzt(l);
    t = begrenzt(t);
    r = begrenzt(r);
    b = begrenzt(b);
    // Unlike rechteck(), the corners are not swapped: a reversed or empty box is recorded but
    // fills nothing. The call also ignores an open path and paints at once, without the pen margin
    // in the reported area.
    const Kasten k{l, t, r, b};
    if (aufz_) aufnehmen(*aufz_, Aufrufart::rechteck_fuellen, z_, false).kasten = k;
    if (r <= l || b <= t) return;
    bereich_melden(QRect(l, t, r - l, b - t), false);
    vorbereiten();
    ziel_->rechteck_fuellen(k);
}

// --- text

void Canvas::text_aus(int x, int y, const QString& text)
{
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::text, z_, pfad_offen_);
        a.punkte = {QPoint(x, y)};
        a.text = text;
    }
    // An empty text is still recorded, but has no outline and no area to report.
    if (text.isEmpty()) return;
    QTransform t;
    t.translate(x, y);
    // The escapement counts tenths of a degree anticlockwise, while QTransform turns clockwise for
    // positive angles on a surface with y pointing down. 900 therefore becomes rotate(-90), and
    // the text runs upwards.
    t.rotate(-(z_.schrift.escapement % 3600) / 10.0);
    if (pfad_offen_) {
        QPainterPath glyphen;
        // addText() expects the baseline. Moving down by the ascent makes x, y the top left corner
        // of the text, and doing it before the rotation keeps that corner as the pivot.
        glyphen.addText(QPointF(0, qt_schriftmasse(z_.schrift).aufstieg), qfont_aus_logfont(z_.schrift), text);
        pfad_.addPath(t.map(glyphen));
        pfad_mit_text_ = true;
        return;
    }
    if (verfolgen_) {
        const Schriftmasse m = qt_schriftmasse(z_.schrift);
        const int breite = qt_textbreite(z_.schrift, text) + 2;
        // The box is measured unrotated with some spare pixels for overhanging glyphs, then turned
        // with the text. A width of 50 and a height of 12 give a box of 54 by 14 starting at -1,
        // -1. Measuring happens only while changes are tracked.
        bereich_melden(t.mapRect(QRect(-1, -1, breite + 2, m.hoehe() + 2)), false);
    }
    vorbereiten();
    ziel_->text(x, y, text);
}

int Canvas::textbreite(const QString& text) const { return platform::textbreite(z_.schrift, text); }

// The height depends on the font alone, so an empty text is as high as any other.
int Canvas::texthoehe(const QString&) const { return platform::schriftmasse(z_.schrift).hoehe(); }

QSize Canvas::textausdehnung(const QString& text) const { return QSize(textbreite(text), texthoehe(text)); }

Schriftmasse Canvas::schriftmasse() const { return platform::schriftmasse(z_.schrift); }

// --- pixels

bool Canvas::hat_pixel() const { return ziel_->bild() != nullptr; }

QImage* Canvas::bild() { return ziel_->bild(); }

int Canvas::bits_je_pixel() const
{
    const QImage* b = ziel_->bild();
    return b ? b->depth() : 0;
}

// Returns nullptr for a row outside the image or a target without one. Writes through the pointer
// bypass clip, recording and change tracking, so the caller has to take care of these.
uchar* Canvas::zeile(int y)
{
    QImage* b = ziel_->bild();
    if (!b || y < 0 || y >= b->height()) return nullptr;
    ziel_->vor_pixelzugriff();
    return b->scanLine(y);
}

TColor Canvas::pixel(int x, int y)
{
    const QImage* b = ziel_->bild();
    if (!b || x < 0 || y < 0 || x >= b->width() || y >= b->height()) return clUngueltig;
    return raster::tcolor_aus_rgb(raster::lesen(*b, x, y));
}

void Canvas::pixel_setzen(int x, int y, TColor farbe)
{
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::pixel_setzen, z_, false);
        a.punkte = {QPoint(x, y)};
        a.farbe = farbe;
    }
    QImage* b = ziel_->bild();
    if (!b || x < 0 || y < 0 || x >= b->width() || y >= b->height()) return;
    // Writing straight into the image does not pass through the target's clipping, so the region
    // is tested by hand. A point that is clipped or outside has already been recorded, but does
    // not count as a change.
    if (z_.clip_aktiv && !z_.clip.contains(QPoint(x, y))) return;
    ziel_->vor_pixelzugriff();
    raster::schreiben(*b, x, y, raster::rgb_aus_tcolor(farbe_nach_rgb(farbe)));
    bereich_melden(QRect(x, y, 1, 1), false);
}

// Fills from x, y with the current brush, not with farbe: farbe names the colour that bounds the
// area or the colour to be replaced, depending on art. It returns false without pixels or with a
// hollow brush.
bool Canvas::flutfuellen(int x, int y, TColor farbe, Flutart art)
{
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::flutfuellen, z_, false);
        a.punkte = {QPoint(x, y)};
        a.farbe = farbe;
        a.zahl = art == Flutart::rand ? 1 : 0;
    }
    QImage* b = ziel_->bild();
    if (!b || z_.pinselstil == Pinselstil::hohl) return false;
    ziel_->vor_pixelzugriff();
    raster::Clip clip;
    clip.setzen(b->width(), b->height(), z_.clip_aktiv ? &z_.clip : nullptr);
    QImage muster;
    // A picture brush supplies its picture and a hatched one a generated tile. A solid brush, like
    // the style bild without a picture, leaves muster null and fills with the plain brush colour.
    if (z_.pinselstil == Pinselstil::bild && !z_.pinselbild.isNull())
        muster = z_.pinselbild.convertToFormat(QImage::Format_ARGB32);
    else if (z_.pinselstil != Pinselstil::voll && z_.pinselstil != Pinselstil::bild)
        muster = schraffurmuster(z_.pinselstil, z_.pinselfarbe,
                                 z_.hintergrundmodus == Hintergrundmodus::deckend, z_.hintergrundfarbe);
    const bool ok = raster::flutfuellen(*b, x, y, raster::rgb_aus_tcolor(farbe_nach_rgb(farbe)), art, clip,
                                        raster::rgb_aus_tcolor(farbe_nach_rgb(z_.pinselfarbe)),
                                        muster.isNull() ? nullptr : &muster);
    // The extent of the fill is not returned, so the whole image is reported.
    if (ok) bereich_melden(QRect(0, 0, b->width(), b->height()), false);
    return ok;
}

// --- pictures

void Canvas::bild_ausgeben(int x, int y, int b, int h, const QImage& bild, const QRect& quelle,
                           Kopiermodus modus, TColor schluessel)
{
    x = begrenzt(x);
    y = begrenzt(y);
    // A size may be twice the coordinate limit because it can be the difference of two clamped
    // coordinates, from -limit to +limit. That still fits in an int.
    b = std::clamp(b, -2 * koordinatengrenze, 2 * koordinatengrenze);
    h = std::clamp(h, -2 * koordinatengrenze, 2 * koordinatengrenze);
    if (bild.isNull() || b == 0 || h == 0) return;
    // An empty source means the whole picture. Otherwise the source is cut to the picture while
    // the target box keeps its size, so the remaining part is stretched over all of it.
    QRect q = quelle.isEmpty() ? bild.rect() : (quelle & bild.rect());
    if (q.isEmpty()) return;
    // A negative size extends to the left or upwards and mirrors the picture: x = 100 with b = -40
    // gives a target from 60, 40 wide. The target rectangle itself is always positive.
    const QRect ziel(b < 0 ? x + b : x, h < 0 ? y + h : y, std::abs(b), std::abs(h));
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::bild, z_, false);
        a.kasten = {ziel.left(), ziel.top(), ziel.left() + ziel.width(), ziel.top() + ziel.height()};
        a.bildgroesse = bild.size();
        a.quelle = q;
        a.farbe = schluessel;
    }
    QImage teil = bild;
    if (b < 0 || h < 0) {
        teil = bild.copy(q).mirrored(b < 0, h < 0);
        // The copied part starts at 0, 0, so the old source offset must not be used any more.
        q = teil.rect();
    }
    if (schluessel != clUngueltig) {
        // Only the part in use is searched for the key colour. q lies within the picture, so equal
        // sizes mean that it is the whole picture and no cut is needed.
        if (teil.size() != q.size()) {
            teil = teil.copy(q);
            q = teil.rect();
        }
        teil = mit_transparenter_farbe(teil, schluessel);
    }
    bereich_melden(ziel, false);
    vorbereiten();
    ziel_->bild_strecken(ziel, teil, q, modus);
}

void Canvas::zeichnen(int x, int y, const QImage& bild)
{
    bild_ausgeben(x, y, bild.width(), bild.height(), bild, QRect(), Kopiermodus::kopieren, clUngueltig);
}

void Canvas::strecken(int l, int t, int r, int b, const QImage& bild)
{
    // The corners are clamped before they are subtracted, which keeps the difference from
    // overflowing. A right edge left of the left one gives a negative width and so a mirrored
    // picture.
    bild_ausgeben(begrenzt(l), begrenzt(t), begrenzt(r) - begrenzt(l), begrenzt(b) - begrenzt(t), bild, QRect(),
                  Kopiermodus::kopieren, clUngueltig);
}

void Canvas::bild_strecken(int x, int y, int b, int h, const QImage& bild, const QRect& quelle, Kopiermodus modus)
{
    bild_ausgeben(x, y, b, h, bild, quelle, modus, clUngueltig);
}

void Canvas::transparent_zeichnen(int x, int y, const QImage& bild, TColor schluessel)
{
    bild_ausgeben(x, y, bild.width(), bild.height(), bild, QRect(), Kopiermodus::kopieren,
                  farbe_nach_rgb(schluessel));
}

void Canvas::transparent_strecken(int l, int t, int r, int b, const QImage& bild, TColor schluessel)
{
    bild_ausgeben(begrenzt(l), begrenzt(t), begrenzt(r) - begrenzt(l), begrenzt(b) - begrenzt(t), bild, QRect(),
                  Kopiermodus::kopieren, farbe_nach_rgb(schluessel));
}

void Canvas::parallelogramm(QPoint p0, QPoint p1, QPoint p2, const QImage& bild, const QRect& quelle)
{
    if (bild.isNull()) return;
    const QRect q = quelle.isEmpty() ? bild.rect() : (quelle & bild.rect());
    if (q.isEmpty()) return;
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::parallelogramm, z_, false);
        a.punkte = {p0, p1, p2};
        a.bildgroesse = bild.size();
        a.quelle = q;
    }
    if (verfolgen_) {
        // The fourth corner completes the parallelogram: (0, 0), (10, 0) and (2, 8) give (12, 8).
        // It is needed for the reported area only; the target works from the three given corners.
        const QPoint p3 = p1 - p0 + p2;
        const QPoint ecken[4] = {p0, p1, p2, p3};
        bereich_punkte(ecken, 4, true);
    }
    const QPointF ecken[3] = {QPointF(p0), QPointF(p1), QPointF(p2)};
    vorbereiten();
    ziel_->bild_parallelogramm(ecken, bild, q);
}

// --- clipping

void Canvas::clip_geaendert()
{
    // Must be called after z_ has been updated, because the record takes the resulting box from
    // clipbox().
    geaendert_ |= geaendert::clip;
    if (aufz_) {
        Aufruf& a = aufnehmen(*aufz_, Aufrufart::clip, z_, false);
        a.zahl = hat_clip() ? 1 : 0;
        a.kasten = clipbox();
    }
}

void Canvas::clip_setzen(const QRegion& region)
{
    z_.clip = region;
    z_.clip_aktiv = true;
    // Setting a region replaces the whole clip, including a clip path; the two clip_schneiden
    // methods and the exclusion leave the path in force.
    z_.clippfad_aktiv = false;
    z_.clippfad = QPainterPath();
    clip_geaendert();
}

void Canvas::clip_rechteck_setzen(int l, int t, int r, int b) { clip_setzen(rechteckregion(l, t, r, b)); }

void Canvas::clip_polygon_setzen(const QPoint* p, int n, Fuellmodus modus)
{
    clip_setzen(polygonregion(p, n, modus));
}

void Canvas::clip_schneiden(const QRegion& region)
{
    // Without an active clip the region is taken as it is. clipbox() cuts it to the device when it
    // is asked for.
    z_.clip = z_.clip_aktiv ? (z_.clip & region) : region;
    z_.clip_aktiv = true;
    clip_geaendert();
}

void Canvas::clip_schneiden_rechteck(int l, int t, int r, int b) { clip_schneiden(rechteckregion(l, t, r, b)); }

void Canvas::clip_ausschliessen_rechteck(int l, int t, int r, int b)
{
    // Something must be there to subtract from, so the full device area stands in for a missing
    // clip. On a device of 100 by 50, excluding the left 20 columns leaves 20 to 99.
    const QRegion basis = z_.clip_aktiv ? z_.clip : QRegion(0, 0, eig_.druckbreite, eig_.druckhoehe);
    z_.clip = basis - rechteckregion(l, t, r, b);
    z_.clip_aktiv = true;
    clip_geaendert();
}

void Canvas::clip_entfernen()
{
    z_.clip_aktiv = false;
    z_.clip = QRegion();
    z_.clippfad_aktiv = false;
    z_.clippfad = QPainterPath();
    clip_geaendert();
}

QRegion Canvas::clipregion() const
{
    const QRegion geraet(0, 0, eig_.druckbreite, eig_.druckhoehe);
    QRegion r = z_.clip_aktiv ? z_.clip : geraet;
    if (z_.clippfad_aktiv) {
        // The path is flattened to a polygon with whole coordinates, so the region follows its
        // curves only to the pixel. The path's own fill rule decides which overlapping parts
        // count.
        r &= QRegion(z_.clippfad.toFillPolygon().toPolygon(), z_.clippfad.fillRule());
    }
    return r;
}

Kasten Canvas::clipbox() const
{
    // Without a clip path no region is built: texts ask for the box each.
    const QRect geraet(0, 0, eig_.druckbreite, eig_.druckhoehe);
    const QRect r = (z_.clippfad_aktiv ? clipregion().boundingRect()
                     : z_.clip_aktiv   ? z_.clip.boundingRect()
                                       : geraet) &
                    geraet;
    if (r.isEmpty()) return {};
    // The right and bottom of a QRect are the last pixels inside, those of a Kasten lie one past
    // them: a device 100 wide has right() = 99 and gives 100. An empty clip returns a default
    // Kasten.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// --- paths

void Canvas::pfad_beginnen()
{
    // Starting again drops a path that was open or finished but not yet used. From here until
    // pfad_beenden(), shapes go into pfad_ and not to the target.
    pfad_ = QPainterPath();
    pfad_offen_ = true;
    pfad_fertig_ = false;
    pfad_mit_text_ = false;
}

void Canvas::pfad_beenden()
{
    if (!pfad_offen_) return;
    pfad_offen_ = false;
    pfad_fertig_ = true;
}

void Canvas::pfad_verwerfen()
{
    pfad_ = QPainterPath();
    pfad_offen_ = pfad_fertig_ = pfad_mit_text_ = false;
}

void Canvas::pfad_als_clip()
{
    // Only a finished path counts; an open or missing one leaves the clip unchanged and is not
    // recorded.
    if (!pfad_fertig_) return;
    if (aufz_) aufnehmen(*aufz_, Aufrufart::pfad_als_clip, z_, false);
    // Glyph outlines are made for the winding rule.
    pfad_.setFillRule(pfad_mit_text_ || z_.fuellmodus == Fuellmodus::winding ? Qt::WindingFill : Qt::OddEvenFill);
    // A second path narrows the first one, and a clip region set earlier stays in force beside it.
    z_.clippfad = z_.clippfad_aktiv ? z_.clippfad.intersected(pfad_) : pfad_;
    z_.clippfad_aktiv = true;
    // The path is used up by becoming the clip, so the next one needs its own pfad_beginnen().
    pfad_verwerfen();
    clip_geaendert();
}

// --- save and restore

int Canvas::sichern()
{
    // Saves the drawing state with its clip and the pen position, but not a path under
    // construction. The returned depth can be handed to wiederherstellen() to come back to exactly
    // this point.
    stapel_.push_back({z_, pos_});
    return int(stapel_.size());
}

void Canvas::wiederherstellen(int ebene)
{
    // Positive levels count from the first save, negative ones from the latest. With three saves,
    // 3 and -1 both mean index 2, and 1 means index 0. Level 0 gives -1 and is ignored, as is any
    // level beyond the stack.
    const int index = ebene < 0 ? int(stapel_.size()) + ebene : ebene - 1;
    if (index < 0 || index >= int(stapel_.size())) return;
    z_ = stapel_[size_t(index)].z;
    pos_ = stapel_[size_t(index)].pos;
    // The restored entry and all saves made after it are dropped, so each can be restored once.
    stapel_.resize(size_t(index));
    // The target still holds the settings from before, and which ones differ is not compared, so
    // everything is marked for handing over.
    geaendert_ = geaendert::alles;
    fortsetzen_ = false;
}

// ---------------------------------------------------------------- helpers

TColor automatische_transparenzfarbe(const QImage& bild)
{
    if (bild.isNull()) return clUngueltig;
    // Takes the pixel at the bottom left, the customary place for the transparent colour of a VCL
    // bitmap.
    return von_qrgb(bild.pixel(0, bild.height() - 1));
}

QImage mit_transparenter_farbe(const QImage& bild, TColor schluessel)
{
    QImage t = bild.convertToFormat(QImage::Format_ARGB32);
    // System colours are resolved first, since pixels hold plain RGB. The comparison below leaves
    // out the alpha byte, so a pixel matches whatever its opacity, and a match becomes fully
    // transparent.
    const uint32_t key = raster::rgb_aus_tcolor(farbe_nach_rgb(schluessel));
    for (int y = 0; y < t.height(); ++y) {
        uint32_t* z = reinterpret_cast<uint32_t*>(t.scanLine(y));
        for (int x = 0; x < t.width(); ++x)
            if ((z[x] & 0x00FFFFFFu) == key) z[x] = 0;
    }
    return t;
}

QImage schraffurmuster(Pinselstil stil, TColor farbe, bool deckend, TColor hintergrund)
{
    // The 8 x 8 hatch bits of GDI, leftmost pixel in the high bit.
    static const uint8_t muster[6][8] = {
        {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, // horizontal
        {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertikal
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // fdiagonal
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // bdiagonal
        {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08}, // kreuz
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagkreuz
    };
    // A style without a hatch stays at -1, which makes the whole tile foreground in the loop
    // below.
    int zeile = -1;
    switch (stil) {
    case Pinselstil::horizontal: zeile = 0; break;
    case Pinselstil::vertikal: zeile = 1; break;
    case Pinselstil::fdiagonal: zeile = 2; break;
    case Pinselstil::bdiagonal: zeile = 3; break;
    case Pinselstil::kreuz: zeile = 4; break;
    case Pinselstil::diagkreuz: zeile = 5; break;
    default: break;
    }
    const uint32_t vorn = 0xFF000000u | raster::rgb_aus_tcolor(farbe_nach_rgb(farbe));
    // An opaque background fills the gaps with its colour; otherwise they are fully transparent
    // and the picture beneath shows through.
    const uint32_t hinten = deckend ? 0xFF000000u | raster::rgb_aus_tcolor(farbe_nach_rgb(hintergrund)) : 0u;
    QImage b(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y) {
        uint32_t* z = reinterpret_cast<uint32_t*>(b.scanLine(y));
        // Bit 0x80 is the leftmost pixel: in a row of 0x08 only x = 4 matches, since 0x80 >> 4 is
        // 0x08.
        for (int x = 0; x < 8; ++x) z[x] = (zeile < 0 || (muster[zeile][y] & (0x80 >> x))) ? vorn : hinten;
    }
    return b;
}

} // namespace platform
