#pragma once
// The canvas: a device context in the manner of GDI over QPainter. Drawers
// set pen, brush, background, font, pen mode and clip region and then call
// the drawing operations with whole device pixels, exactly as they would on
// a Windows DC. The rules that matter for pixel-exact screen work hold:
//  - a pen of width 0 or 1 is one pixel wide; LineTo and Polyline leave out
//    their last pixel, so joints are drawn once (XOR rubber bands erase
//    exactly when drawn a second time);
//  - boxes (l, t, r, b) exclude their right column and bottom row;
//  - arcs, pies and chords run counter-clockwise from the start radial;
//  - text is placed by the top-left corner of its cell and turned about it;
//  - the background mode follows the brush as in the VCL: a solid brush
//    makes dash gaps and text opaque in the brush colour, a clear brush
//    makes them transparent (explicit settings afterwards win);
//  - pen modes XOR and NOT work on bitmap targets; printers and other
//    devices fall back to plain copying.
// On 24- and 32-bit bitmaps one-pixel lines are rasterised by the canvas
// itself (GDI's rules, fast); everything else goes through one QPainter held
// for the life of the canvas.
//
// Targets: a QImage (Format_BGR888, Format_RGB32, ARGB32), any QPaintDevice
// with its device capabilities (the GUI layer hands in a QPrinter), an
// active QPainter of someone else, an own target (the metafile recorder), or
// nothing at all (a size only, for recording tests).
//
// Every call can be recorded (canvas_aufzeichnung.h) for tests where pixels
// would be too brittle.

#include "platform/canvas_schrift.h"
#include "platform/farbe.h"
#include "platform/region.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace platform {

// What a canvas draws on, so that drawers can tell their target.
enum class Zielart {
    sonstiges,          // any scratch bitmap
    hintergrundbitmap,  // the main window's off-screen bitmap
    zeichenflaeche,     // the drawing surface itself
    drucker,            // the printer (or a PDF file)
    metafile,           // a metafile being recorded
    vorschau,           // the preview picture of drawing files
    uebersicht,         // the overview window's bitmap
    symbolbild,         // the symbol picture of the symbol dialogs
    bildkomponente,     // the picture of the image component (PMultiImage1)
    schraffurliste,     // the main window's hatch list
    schraffurvorschau,  // the preview box of the hatch dialog
};

enum class Stiftstil {      // PS_*
    durchgezogen,           // PS_SOLID
    strich,                 // PS_DASH       18 on, 6 off
    punkt,                  // PS_DOT         3 on, 3 off
    strichpunkt,            // PS_DASHDOT     9, 6, 3, 6
    strichpunktpunkt,       // PS_DASHDOTDOT  9, 3, 3, 3, 3, 3
    unsichtbar,             // PS_NULL
};

enum class Stiftmodus {     // SetROP2
    kopieren,               // R2_COPYPEN
    exklusiv_oder,          // R2_XORPEN: pen colour XOR target
    invertieren,            // R2_NOT: target inverted
    weiss,                  // R2_WHITE
    schwarz,                // R2_BLACK
    keine_wirkung,          // R2_NOP
};

enum class Pinselstil {     // BS_* and HS_*
    voll,                   // BS_SOLID
    hohl,                   // BS_NULL (bsClear)
    horizontal,             // HS_HORIZONTAL
    vertikal,               // HS_VERTICAL
    fdiagonal,              // HS_FDIAGONAL  top left to bottom right
    bdiagonal,              // HS_BDIAGONAL  bottom left to top right
    kreuz,                  // HS_CROSS
    diagkreuz,              // HS_DIAGCROSS
    bild,                   // BS_PATTERN: the brush picture tiled from (0, 0)
};

enum class Hintergrundmodus { transparent, deckend }; // TRANSPARENT, OPAQUE

enum class Flutart { oberflaeche, rand };     // FLOODFILLSURFACE, FLOODFILLBORDER

enum class Kopiermodus { kopieren, exklusiv_oder, und, oder }; // SRCCOPY, SRCINVERT, SRCAND, SRCPAINT

enum class Bogenart { bogen, torte, sehne };  // Arc, Pie, Chord

constexpr TColor clUngueltig = 0xFFFFFFFF;    // CLR_INVALID (no pixel there)
constexpr TColor clKeine = 0x1FFFFFFF;        // clNone

// ColorToRGB: system colours (0xFF0000nn, nn = COLOR_* index) become the
// classic Windows values; other values keep their low 24 bits.
TColor farbe_nach_rgb(TColor farbe);

// RECT.
struct Kasten {
    int links = 0, oben = 0, rechts = 0, unten = 0;
    int breite() const { return rechts - links; }
    int hoehe() const { return unten - oben; }
    bool operator==(const Kasten&) const = default;
};

constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_PALETTE = 0x0100;

// GetDeviceCaps, as far as the program asks. Pixels of the device.
struct Geraeteeigenschaften {
    int dpi_x = 96, dpi_y = 96;                   // LOGPIXELSX, LOGPIXELSY
    int druckbreite = 0, druckhoehe = 0;          // HORZRES, VERTRES: the drawable area
    int physische_breite = 0, physische_hoehe = 0; // PHYSICALWIDTH, PHYSICALHEIGHT
    int versatz_x = 0, versatz_y = 0;             // PHYSICALOFFSETX, PHYSICALOFFSETY
    int breite_mm = 0, hoehe_mm = 0;              // HORZSIZE, VERTSIZE
    int rasterfaehigkeiten = RC_BITMAP64;         // RASTERCAPS
    int farbtiefe = 24;                           // BITSPIXEL

    // A bitmap: the whole picture is drawable, resolution from the picture.
    static Geraeteeigenschaften fuer_bild(const QImage& bild);
    static Geraeteeigenschaften fuer_groesse(int breite, int hoehe, int dpi = 96);
    // A printer or PDF writer from its page layout: the drawable area is the
    // printable rectangle, its corner the painter's origin (as on a printer DC).
    static Geraeteeigenschaften fuer_seite(const QPagedPaintDevice& geraet);
};

// Everything the drawing operations take from the device context.
struct Zeichenzustand {
    TColor stiftfarbe = clSchwarz;
    int stiftbreite = 1;
    Stiftstil stiftstil = Stiftstil::durchgezogen;
    Stiftmodus stiftmodus = Stiftmodus::kopieren;
    TColor pinselfarbe = clWeiss;
    Pinselstil pinselstil = Pinselstil::voll;
    QImage pinselbild;
    Hintergrundmodus hintergrundmodus = Hintergrundmodus::deckend;
    TColor hintergrundfarbe = clWeiss;
    Logfont schrift = standardschrift();
    TColor textfarbe = clSchwarz;
    Fuellmodus fuellmodus = Fuellmodus::alternierend;
    bool clip_aktiv = false;          // a clip region is selected
    QRegion clip;
    bool clippfad_aktiv = false;      // the glyph path of a path bracket clips as well
    QPainterPath clippfad;

    static Logfont standardschrift();
};

// Parts of the state that changed since a target last saw it.
namespace geaendert {
enum : unsigned {
    stift = 1, pinsel = 2, hintergrund = 4, schrift = 8, textfarbe = 16, clip = 32, fuellmodus = 64,
    alles = 127,
};
}

// A device the canvas draws on. Coordinates are device pixels; boxes are
// GDI boxes; state arrives through zustand_anwenden before the operations.
// The metafile recorder is one; the QPainter target another.
class Zeichenziel {
public:
    virtual ~Zeichenziel() = default;
    virtual Geraeteeigenschaften eigenschaften() const = 0;
    // A 24- or 32-bit bitmap whose pixels may be read and written, else null.
    virtual QImage* bild() const { return nullptr; }
    // Called before direct pixel access to bild().
    virtual void vor_pixelzugriff() {}
    virtual void zustand_anwenden(const Zeichenzustand& z, unsigned geaendert) = 0;
    // Polyline; `fortsetzen`: the dash pattern goes on from the previous call.
    virtual void linienzug(const QPoint* p, int n, bool fortsetzen) = 0;
    virtual void linienzuege(const QPoint* p, const int* anzahlen, int gruppen);
    virtual void polygon(const QPoint* p, int n) = 0;
    virtual void polypolygon(const QPoint* p, const int* anzahlen, int gruppen);
    virtual void rechteck(const Kasten& k) = 0;
    virtual void ellipse(const Kasten& k) = 0;
    virtual void bogen(Bogenart art, const Kasten& k, QPoint start, QPoint ende) = 0;
    virtual void rechteck_fuellen(const Kasten& k) = 0;
    virtual void text(int x, int y, const QString& s) = 0;
    // The source part `quelle` of the picture into the rectangle `ziel`,
    // nearest neighbour. ARGB pictures keep their alpha.
    virtual void bild_strecken(const QRect& ziel, const QImage& bild, const QRect& quelle, Kopiermodus m) = 0;
    // PlgBlt: the source part onto the parallelogram p0 (top left), p1 (top
    // right), p2 (bottom left).
    virtual void bild_parallelogramm(const QPointF ecken[3], const QImage& bild, const QRect& quelle) = 0;
    // Ends open work (the painter); the next operation starts it again.
    virtual void unterbrechen() {}
};

struct Aufzeichnung;

class Canvas {
public:
    // A bitmap. Paletted and 1-bit pictures are turned into 32 bits first.
    // The picture must outlive the canvas and must not be shared while the
    // canvas draws on it.
    explicit Canvas(QImage& bild, Zielart art = Zielart::sonstiges);
    // Any paint device (printer, PDF writer, widget, pixmap).
    Canvas(QPaintDevice& geraet, const Geraeteeigenschaften& eigenschaften, Zielart art);
    // A painter someone else holds (a widget's paint event); its state is
    // restored when the canvas goes.
    Canvas(QPainter& maler, const Geraeteeigenschaften& eigenschaften, Zielart art);
    // An own target, such as the metafile recorder.
    Canvas(std::unique_ptr<Zeichenziel> ziel, Zielart art);
    // No device: draws nothing, reads no pixels. For recording tests.
    Canvas(QSize groesse, Zielart art);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Zielart zielart() const { return art_; }
    void zielart_setzen(Zielart art) { art_ = art; }
    const Geraeteeigenschaften& eigenschaften() const { return eig_; }
    int breite() const { return eig_.druckbreite; }
    int hoehe() const { return eig_.druckhoehe; }
    Zeichenziel* ziel() { return ziel_.get(); }

    // --- pen (TPen) ---
    void stiftfarbe_setzen(TColor farbe);
    void stiftbreite_setzen(int breite);          // 0 and 1 are one pixel
    void stiftstil_setzen(Stiftstil stil);        // dashes only for one-pixel pens, as GDI
    void stiftmodus_setzen(Stiftmodus modus);
    void stift_setzen(TColor farbe, int breite, Stiftstil stil = Stiftstil::durchgezogen);
    TColor stiftfarbe() const { return z_.stiftfarbe; }
    int stiftbreite() const { return z_.stiftbreite; }
    Stiftstil stiftstil() const { return z_.stiftstil; }
    Stiftmodus stiftmodus() const { return z_.stiftmodus; }

    // --- brush (TBrush); a change sets the background mode as the VCL does ---
    void pinselfarbe_setzen(TColor farbe);
    void pinselstil_setzen(Pinselstil stil);
    void pinsel_setzen(TColor farbe, Pinselstil stil);
    // A picture brush (Brush.Bitmap), tiled from the device origin.
    void pinselbild_setzen(const QImage& bild);
    // Brush.Bitmap := nil: back to a solid brush.
    void pinselbild_entfernen();
    TColor pinselfarbe() const { return z_.pinselfarbe; }
    Pinselstil pinselstil() const { return z_.pinselstil; }

    // --- background (SetBkMode, SetBkColor) ---
    void hintergrundmodus_setzen(Hintergrundmodus modus);
    void hintergrundfarbe_setzen(TColor farbe);
    Hintergrundmodus hintergrundmodus() const { return z_.hintergrundmodus; }
    TColor hintergrundfarbe() const { return z_.hintergrundfarbe; }

    // --- font and text colour (SelectObject of a CreateFontIndirect, SetTextColor) ---
    void schrift_setzen(const Logfont& schrift);
    const Logfont& schrift() const { return z_.schrift; }
    void textfarbe_setzen(TColor farbe);
    TColor textfarbe() const { return z_.textfarbe; }

    // --- polygon fill mode (SetPolyFillMode) ---
    void fuellmodus_setzen(Fuellmodus modus);
    Fuellmodus fuellmodus() const { return z_.fuellmodus; }

    // --- lines ---
    void bewegen_nach(int x, int y);              // MoveTo
    void linie_nach(int x, int y);                // LineTo: end pixel left out
    QPoint position() const { return pos_; }
    void polylinie(const QPoint* p, int n);       // Polyline
    void polylinie(const std::vector<QPoint>& p) { polylinie(p.data(), int(p.size())); }
    // PolyPolyline: `gruppen` polylines of anzahlen[i] points, one after the other in p.
    void polypolylinie(const QPoint* p, const int* anzahlen, int gruppen);

    // --- areas (pen outline, brush interior) ---
    void polygon(const QPoint* p, int n);         // Polygon, closed, fill mode applies
    void polygon(const std::vector<QPoint>& p) { polygon(p.data(), int(p.size())); }
    void polypolygon(const QPoint* p, const int* anzahlen, int gruppen);
    void rechteck(int l, int t, int r, int b);    // Rectangle: columns l..r-1
    void ellipse(int l, int t, int r, int b);     // Ellipse in the box l..r-1, t..b-1
    // Arc, Pie, Chord: from the radial through (xs, ys) counter-clockwise to
    // the radial through (xe, ye); equal radials give the whole ellipse.
    void bogen(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void torte(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void sehne(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    // FillRect with the current brush; pen mode and pen do not apply.
    void rechteck_fuellen(int l, int t, int r, int b);

    // --- text ---
    // TextOut: (x, y) is the top-left corner of the text cell; the font's
    // escapement turns the text about it. Pen mode does not apply.
    void text_aus(int x, int y, const QString& text);
    int textbreite(const QString& text) const;    // sum of advances
    int texthoehe(const QString& text = QString()) const; // ascent + descent
    QSize textausdehnung(const QString& text) const;
    Schriftmasse schriftmasse() const;

    // --- pixels (bitmap targets only) ---
    bool hat_pixel() const;
    QImage* bild();                               // the bitmap, or null
    int bits_je_pixel() const;                    // 24 or 32, 0 without a bitmap
    // Row y of the bitmap (B, G, R[, X] per pixel, top-down), or null.
    uchar* zeile(int y);
    // GetPixel: clUngueltig outside the bitmap or without one.
    TColor pixel(int x, int y);
    void pixel_setzen(int x, int y, TColor farbe);
    // ExtFloodFill with the brush: `oberflaeche` fills the connected pixels of
    // colour `farbe`, `rand` those up to the border colour `farbe`. Own
    // scan-line fill on the bitmap, inside the clip region. False when
    // nothing could be filled.
    bool flutfuellen(int x, int y, TColor farbe, Flutart art);

    // --- pictures (nearest neighbour, never smoothed) ---
    void zeichnen(int x, int y, const QImage& bild);                 // Draw
    void strecken(int l, int t, int r, int b, const QImage& bild);   // StretchDraw
    // StretchBlt/StretchDIBits: negative sizes mirror; an empty source
    // rectangle means the whole picture.
    void bild_strecken(int x, int y, int b, int h, const QImage& bild,
                       const QRect& quelle = QRect(), Kopiermodus modus = Kopiermodus::kopieren);
    // Pixels of colour `schluessel` are left out.
    void transparent_zeichnen(int x, int y, const QImage& bild, TColor schluessel);
    void transparent_strecken(int l, int t, int r, int b, const QImage& bild, TColor schluessel);
    // PlgBlt: the picture's top-left corner onto p0, top-right onto p1,
    // bottom-left onto p2 (affine).
    void parallelogramm(QPoint p0, QPoint p1, QPoint p2, const QImage& bild, const QRect& quelle = QRect());

    // --- clipping (device coordinates) ---
    void clip_setzen(const QRegion& region);                        // SelectClipRgn
    void clip_rechteck_setzen(int l, int t, int r, int b);
    void clip_polygon_setzen(const QPoint* p, int n, Fuellmodus modus);
    void clip_schneiden(const QRegion& region);                     // ExtSelectClipRgn RGN_AND
    void clip_schneiden_rechteck(int l, int t, int r, int b);       // IntersectClipRect
    void clip_ausschliessen_rechteck(int l, int t, int r, int b);   // ExcludeClipRect
    void clip_entfernen();                                          // SelectClipRgn(NULL)
    bool hat_clip() const { return z_.clip_aktiv || z_.clippfad_aktiv; }
    // The clip as a region (the device area when none is set).
    QRegion clipregion() const;
    Kasten clipbox() const;                                         // GetClipBox

    // --- path bracket (BeginPath, EndPath, SelectClipPath(RGN_AND)) ---
    // While a path is open, lines, polygons, boxes and text only add their
    // outlines (glyph outlines for text) to the path.
    void pfad_beginnen();
    void pfad_beenden();
    void pfad_verwerfen();
    void pfad_als_clip();
    bool pfad_offen() const { return pfad_offen_; }

    // --- SaveDC / RestoreDC: pen, brush, background, font, modes, clip, position ---
    int sichern();                                  // the new level (1, 2, ...)
    // A negative value goes that many levels back; a positive one back to
    // the state saved by the call that returned it.
    void wiederherstellen(int ebene = -1);

    // --- recording and change tracking ---
    void aufzeichnung_setzen(Aufzeichnung* aufzeichnung) { aufz_ = aufzeichnung; }
    Aufzeichnung* aufzeichnung() const { return aufz_; }
    // Collects the bounding box of everything drawn (for repainting only the
    // changed part of a surface).
    void aenderungen_verfolgen(bool an);
    QRect geaenderter_bereich() const { return bereich_.boundingRect(); }
    // The same as the rectangles of each drawing (a long cross is two bands).
    const QRegion& geaenderte_region() const { return bereich_; }
    void geaenderten_bereich_leeren() { bereich_ = QRegion(); }

    // Ends the painter (the bitmap can then be copied or saved safely); the
    // next operation starts it again.
    void unterbrechen();

    const Zeichenzustand& zustand() const { return z_; }

private:
    void einrichten();
    void vorbereiten()
    {
        if (geaendert_) {
            ziel_->zustand_anwenden(z_, geaendert_);
            geaendert_ = 0;
        }
    }
    void pinsel_geaendert();
    void bereich_melden(const QRect& r, bool mit_stift);
    void bereich_punkte(const QPoint* p, int n, bool mit_stift);
    void bogenart(Bogenart art, int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void clip_geaendert();
    void bild_ausgeben(int x, int y, int b, int h, const QImage& bild, const QRect& quelle,
                       Kopiermodus modus, TColor schluessel);

    Zielart art_;
    Geraeteeigenschaften eig_;
    std::unique_ptr<Zeichenziel> ziel_;
    Zeichenzustand z_;
    unsigned geaendert_ = geaendert::alles;
    QPoint pos_;
    bool fortsetzen_ = false;     // the last call was a LineTo (dash pattern continues)
    struct Gesichert {
        Zeichenzustand z;
        QPoint pos;
    };
    std::vector<Gesichert> stapel_;
    bool pfad_offen_ = false;
    bool pfad_fertig_ = false;
    bool pfad_mit_text_ = false;
    QPainterPath pfad_;
    Aufzeichnung* aufz_ = nullptr;
    bool verfolgen_ = false;
    QRegion bereich_;
};

// The automatic transparent colour of a picture (its bottom-left pixel, as
// a VCL bitmap in transparent mode takes it); clUngueltig for an empty picture.
TColor automatische_transparenzfarbe(const QImage& bild);

// The key colour of a picture made transparent: a 32-bit copy whose pixels
// of that colour have alpha 0.
QImage mit_transparenter_farbe(const QImage& bild, TColor schluessel);

// The 8 x 8 picture of a hatch brush: the colour on the hatch lines, the
// background colour (deckend) or transparent elsewhere.
QImage schraffurmuster(Pinselstil stil, TColor farbe, bool deckend, TColor hintergrund);

} // namespace platform
