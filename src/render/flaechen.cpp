/*
 * Fills the polygon in pw.polygonpunkte with a solid colour, a texture, a hatch or a blended
 * colour, or draws just its outline. flaeche_fuellen clips the points in place and picks the way
 * to draw; the helpers work on the points rounded to whole pixels. Texture number, texture scale
 * and hatch angle come in through renderwerte, so they must be set before the call. renderzustand
 * keeps the rounded points, the scratch bitmap and the hatch definitions from one area to the
 * next.
 */
#include "render/flaechen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "render/linien.h"
#include "render/renderwerte.h"
#include "render/renderzustand.h"
#include "render/schraffurdefinition.h"
#include "render/schraffurzeichner.h"

namespace render {

using model::pw;
using platform::Canvas;
using platform::runden;
using platform::Zielart;

namespace {

// Marks scratch pixels that nothing was drawn on: transparent_fuellen lays it down first and
// mischen skips it.
constexpr TColor schluesselfarbe = platform::farbe_rgb(254, 2, 253);

// Rounded vertices 1..n as points (0-based list).
const std::vector<QPoint>& ganzzahlig(int n)
{
    // The list is shared to save allocations, so a returned reference shows the new contents after
    // the next call.
    auto& p = renderzustand.ganzzahlpunkte;
    p.resize(size_t(std::max(n, 0)));
    for (int i = 1; i <= n; ++i)
        p[size_t(i - 1)] = QPoint(runden(pw.polygonpunkte_x.lesen(i)), runden(pw.polygonpunkte_y.lesen(i)));
    return p;
}

QRect umriss(const std::vector<QPoint>& p)
{
    if (p.empty()) return QRect();
    int l = p[0].x(), r = l, o = p[0].y(), u = o;
    for (const QPoint& q : p) {
        l = std::min(l, q.x());
        r = std::max(r, q.x());
        o = std::min(o, q.y());
        u = std::max(u, q.y());
    }
    // Both corners belong to the rectangle, so width() is r - l + 1; callers subtract or add 1
    // where they need the plain extent or an exclusive edge.
    return QRect(QPoint(l, o), QPoint(r, u));
}

void umrisslinie(Canvas& c, const std::vector<QPoint>& p, TColor farbe, int w)
{
    c.stift_setzen(farbe, w, platform::Stiftstil::durchgezogen);
    c.polylinie(p);
}

bool direkte_zeilen(Canvas& c)
{
    const int b = c.bits_je_pixel();
    return b == 24 || b == 32;
}

// Blends the scratch pixels that are not the key colour into the target.
void mischen(Canvas& ziel, Canvas& hilf, const QRect& kasten, uint8_t t)
{
    // The loop reads blue, green and red at bytes 0 to 2 of a pixel, which needs 3 or 4 bytes per
    // pixel in the scratch bitmap.
    const int bpp_h = hilf.bits_je_pixel() / 8;
    if (bpp_h != 3 && bpp_h != 4) return;
    const bool zeilen = direkte_zeilen(ziel);
    const int bpp_z = ziel.bits_je_pixel() / 8;
    const int kr = platform::rot(schluesselfarbe), kg = platform::gruen(schluesselfarbe),
              kb = platform::blau(schluesselfarbe);
    // (s * t + z * (255 - t)) / 256, rounded to the nearest, halves to even.
    auto misch = [t](int s, int z) { return uint8_t(std::clamp(runden((s * t + z * (255 - t)) / 256.0), 0, 255)); };
    for (int y = kasten.top(); y <= kasten.bottom(); ++y) {
        const uchar* hz = hilf.zeile(y);
        if (!hz) continue;
        uchar* zz = zeilen ? ziel.zeile(y) : nullptr;
        if (zeilen && !zz) continue;
        for (int x = kasten.left(); x <= kasten.right(); ++x) {
            const uchar* h = hz + x * bpp_h;
            if (h[2] == kr && h[1] == kg && h[0] == kb) continue;
            if (zz) {
                // The box was cut to the scratch bitmap, not to the target, so the rest of the row
                // is dropped where the target is narrower.
                if (zeilen && x >= ziel.bild()->width()) break;
                uchar* z = zz + x * bpp_z;
                // With t = 128, a scratch value of 200 over 100 gives (25600 + 12700) / 256 =
                // 149.6, stored as 150.
                z[0] = misch(h[0], z[0]);
                z[1] = misch(h[1], z[1]);
                z[2] = misch(h[2], z[2]);
            } else {
                // Targets without direct rows go through the canvas pixel by pixel, which is
                // slower but uses the same formula.
                const TColor alt = ziel.pixel(x, y);
                if (alt == platform::clUngueltig) continue;
                ziel.pixel_setzen(x, y,
                                  platform::farbe_rgb(misch(h[2], platform::rot(alt)), misch(h[1], platform::gruen(alt)),
                                                      misch(h[0], platform::blau(alt))));
            }
        }
    }
}

void transparent_fuellen(Canvas& c, const std::vector<QPoint>& p, TColor farbe, bool mit_rand, TColor randfarbe, int w,
                         uint8_t t)
{
    Canvas* h = hilfsbitmap_holen();
    if (!h) return;
    QRect k = umriss(p);
    // A wide pen reaches beyond the vertices, so the box grows by the full pen width to take in
    // the outline.
    if (mit_rand && w > 1) k.adjust(-w, -w, w, w);
    const int hb = renderzustand.hilfsbitmap_breite, hh = renderzustand.hilfsbitmap_hoehe;
    k = k.intersected(QRect(0, 0, hb, hh));
    if (k.isEmpty()) return;
    h->stift_setzen(platform::clWeiss, 1, platform::Stiftstil::durchgezogen);
    h->pinsel_setzen(schluesselfarbe, platform::Pinselstil::voll);
    // The box is wiped to the key colour with ten pixels to spare, which keeps the white border of
    // this rectangle outside k, where mischen does not read.
    h->rechteck(k.left() - 10, k.top() - 10, k.right() + 11, k.bottom() + 11);
    if (mit_rand)
        h->stift_setzen(randfarbe, w, platform::Stiftstil::durchgezogen);
    else
        h->stift_setzen(farbe, 1, platform::Stiftstil::durchgezogen);
    h->pinsel_setzen(farbe, platform::Pinselstil::voll);
    h->polygon(p);
    mischen(c, *h, k, t);
}

void textur_fuellen(Canvas& c, const std::vector<QPoint>& p, bool mit_rand, TColor randfarbe, int w)
{
    const QImage& bild = pw.bildtexturbilder[size_t(renderwerte.texturnummer_aktuell - 1)];
    const double a = double(bild.width()) / bild.height();
    // At factor 100 and zoom 1 the tile is 64 pixels wide; at zoom 2 it is 32.
    int breite = runden(64.0 * renderwerte.texturfaktor_aktuell / 100.0 / model::pw.zeichenzoom);
    auto begrenzen = [&](int grenze) {
        if (breite > grenze) breite = grenze;
        // Limits the height through the width so that the proportions stay: with a = 0.5 and a
        // limit of 4096, a width of 3000 would be 6000 high and is cut to 2048.
        if (breite / a > grenze) breite = runden(grenze * a);
    };
    begrenzen(pw.windows_nt ? 4096 : 1536);
    const bool drucker = c.zielart() == Zielart::drucker;
    if (drucker && pw.texturgrenze) begrenzen(147);
    breite = std::max(breite, 2);
    const int hoehe = std::max(1, runden(breite / a));
    QImage kachel = bild.convertToFormat(QImage::Format_RGB32).scaled(breite, hoehe, Qt::IgnoreAspectRatio,
                                                                      Qt::FastTransformation);
    int wert = renderwerte.texturwert_aktuell;
    if (wert == -90) wert = 270;
    if (wert == -180) wert = 180;
    if (wert == -270) wert = 90;
    // The tests add up: 90 passes the first and turns once, 180 turns twice, 270 three times. The
    // negative quarter turns were mapped to these values above.
    if (wert > 0) bitmap_rechts_drehen(kachel);
    if (wert > 90) bitmap_rechts_drehen(kachel);
    if (wert > 180) bitmap_rechts_drehen(kachel);

    c.pinselbild_setzen(kachel);
    if (drucker && pw.texturgrenze) {
        const int ebene = c.sichern();
        // Here the polygon serves as the clip and its bounding box is filled with the tile,
        // instead of filling the polygon with the brush.
        c.clip_polygon_setzen(p.data(), int(p.size()), platform::Fuellmodus::alternierend);
        QRect k = umriss(p);
        if (mit_rand && w > 1) k.adjust(-w, -w, w, w);
        c.rechteck_fuellen(k.left(), k.top(), platform::plus32(k.right(), 1), platform::plus32(k.bottom(), 1));
        c.wiederherstellen(ebene);
        c.pinselbild_setzen(kachel);
    } else {
        c.polygon(p);
    }
    c.pinselbild_entfernen();
    // The outline comes last so that it lies on top of the texture.
    if (mit_rand) umrisslinie(c, p, randfarbe, w);
}

// TMBSchraffur::laden, answered from the definitions read in this pass when
// the same name came before (the files do not change during a pass).
void schraffur_laden(TMBSchraffur& def, const QString& name)
{
    // Outside a drawing pass the files may have changed, so the definition is read afresh and not
    // kept.
    if (!pw.zeichnen_aktiv) {
        def.laden(name);
        return;
    }
    auto& vorrat = renderzustand.schraffurvorrat;
    for (const auto& v : vorrat)
        if (v.name == name) {
            // A name that failed before is not read again in this pass, and def keeps what it
            // held.
            if (v.gelesen) def = v.schraffur;
            return;
        }
    Trenderzustand::Tgelesen neu;
    neu.name = name;
    // Loading works on a copy, so def is replaced only after a successful read.
    neu.schraffur = def;
    neu.gelesen = neu.schraffur.laden(name);
    if (neu.gelesen) def = neu.schraffur;
    // Failures are stored as well. Beyond 64 names nothing more is kept and further names are read
    // from file each time.
    if (vorrat.size() < 64) vorrat.push_back(std::move(neu));
}

void schraffiert_fuellen(Canvas& c, uint16_t anzahl, int8_t stift, TColor farbe, const QString& name, uint8_t rand,
                         TColor randfarbe, int w)
{
    // The background is painted before the visibility test, so it appears even where hatches are
    // switched off.
    if (pw.hintergrund_gelesen == 1 && anzahl >= 2) {
        const auto& p = ganzzahlig(anzahl);
        c.stift_setzen(pw.hintergrundfarbe_gelesen, 1, platform::Stiftstil::durchgezogen);
        c.pinsel_setzen(pw.hintergrundfarbe_gelesen, platform::Pinselstil::voll);
        c.polygon(p);
    }
    const Zielart art = c.zielart();
    if (!(pw.sichtbar_schraffuren || art == Zielart::drucker || art == Zielart::symbolbild ||
          art == Zielart::schraffurliste || pw.metafile_export_aktiv))
        return;

    std::optional<TMBSchraffur>& def = renderzustand.arbeitsschraffur;
    // Lives outside the guarded block so that the code after it can still see how far the angles
    // were turned.
    int32_t gedreht = 0;
    // A hatch that fails (pattern file, memory) is left out; the pattern's angles are put back below.
    platform::waechter("render/flaechen/schraffiert_fuellen", [&] {
        c.stift_setzen(randfarbe, w, platform::Stiftstil::durchgezogen);
        if (anzahl >= 3) {
            const auto& p = ganzzahlig(anzahl);
            const QRect k = umriss(p);
            // Areas must extend at least 3 pixels both ways to be hatched, such as x from 10 to
            // 13; an export hatches smaller ones too.
            if ((k.width() - 1 > 2 && k.height() - 1 > 2) || pw.export_aktiv) {
                if (!def) def.emplace();
                if (renderwerte.schraffur_neu_laden) {
                    renderwerte.schraffur_neu_laden = 0;
                    // The store goes first, otherwise schraffur_laden would answer with the old
                    // definition.
                    renderzustand.schraffurvorrat.clear();
                    schraffur_laden(*def, name);
                }
                // A name of one space keeps the definition loaded last.
                if (name != QStringLiteral(" ") && name != def->name) schraffur_laden(*def, name);
                if (renderwerte.schraffurwinkel_aktuell != 0 && art != Zielart::schraffurvorschau &&
                    art != Zielart::schraffurliste) {
                    gedreht = runden(renderwerte.schraffurwinkel_aktuell);
                    // The turn is written into the definition itself, which later areas reuse, so
                    // the same whole number has to be subtracted again after drawing.
                    for (int d = 1; d <= 6; ++d) def->richtungen[size_t(d)].winkel += uint32_t(gedreht);
                }
                schraffur_zeichnen(c, *def, farbe, anzahl);
                if (gedreht) {
                    for (int d = 1; d <= 6; ++d) def->richtungen[size_t(d)].winkel -= uint32_t(gedreht);
                    gedreht = 0;
                }
                if (rand == 1) umrisslinie(c, ganzzahlig(anzahl), randfarbe, w);
            }
        }
    });
    // gedreht is still set here only if drawing broke off between turning the angles and turning
    // them back.
    if (gedreht && def)
        for (int d = 1; d <= 6; ++d) def->richtungen[size_t(d)].winkel -= uint32_t(gedreht);
}

} // namespace

void bitmap_rechts_drehen(QImage& bild)
{
    if (bild.isNull()) return;
    const QImage q = bild.convertToFormat(QImage::Format_RGB32);
    const int w = q.width(), h = q.height();
    // Width and height change places: in a picture 4 wide and 2 high, the pixel (3, 1) moves to
    // (0, 3) of one 2 wide and 4 high.
    QImage z(h, w, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* zeile = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < w; ++x) reinterpret_cast<QRgb*>(z.scanLine(x))[h - 1 - y] = zeile[x];
    }
    bild = z;
}

void flaeche_fuellen(Canvas& c, uint16_t anzahl_ein, int8_t stift, int16_t stil, TColor farbe,
                     const QString& schraffurname, uint8_t rand, TColor randfarbe, uint8_t transparenz)
{
    int32_t anzahl = anzahl_ein;
    const Zielart art = c.zielart();
    // Exports and the hatch list keep the whole polygon. Elsewhere the frame lies 50 pixels
    // outside the target, so edges created by the cut run out of view.
    if (art != Zielart::schraffurliste && !pw.export_aktiv && anzahl >= 2) {
        int32_t geschnitten = 0;
        if (art == Zielart::schraffurvorschau)
            model::polygon_an_rahmen_abschneiden(anzahl, geschnitten, -50, -50, 250, 250);
        else
            model::polygon_an_rahmen_abschneiden(anzahl, geschnitten, -50, -50, model::pw.zielbreite + 50.0,
                                                 model::pw.zielhoehe + 50.0);
        // A clip result of 0 gives a count of 1, which the fills below reject as too few points.
        anzahl = geschnitten + 1;
    }
    const uint16_t n = uint16_t(std::clamp(anzahl, 0, 65535));
    const int w = stiftpixelbreite(stift);

    // A fill that fails (texture, memory) is left out; the pen style is reset below.
    platform::waechter("render/flaechen/flaeche_fuellen", [&] {
        // A positive style wins over a hatch name, and style 0 with a name still gets the plain or
        // textured fill. Only the plain fill takes transparenz into account.
        if (stil > 0) {
            umrisslinie(c, ganzzahlig(n), farbe, w);
        } else if (stil < 0 && !schraffurname.isEmpty()) {
            schraffiert_fuellen(c, n, stift, farbe, schraffurname, rand, randfarbe, w);
        } else if (n >= 2) {
            const auto& p = ganzzahlig(n);
            // Texture numbers start at 1, with 0 for none. The zoom must be positive because
            // textur_fuellen divides by it; if a condition fails, the area is filled with farbe.
            const bool textur = renderwerte.texturnummer_aktuell > 0 &&
                                size_t(renderwerte.texturnummer_aktuell) <= pw.bildtexturbilder.size() &&
                                !pw.bildtexturbilder[size_t(renderwerte.texturnummer_aktuell - 1)].isNull() &&
                                model::pw.zeichenzoom > 0;
            if (rand)
                c.stift_setzen(randfarbe, w, platform::Stiftstil::durchgezogen);
            else
                c.stift_setzen(farbe, 1, textur ? platform::Stiftstil::unsichtbar : platform::Stiftstil::durchgezogen);
            // Without an outline the pen set above is invisible for a texture, so no line of farbe
            // frames it, while a solid fill uses its own colour for the edge pixels.
            if (textur) {
                textur_fuellen(c, p, rand, randfarbe, w);
            } else {
                c.pinsel_setzen(farbe, platform::Pinselstil::voll);
                if (transparenz == 0)
                    c.polygon(p);
                else
                    transparent_fuellen(c, p, farbe, rand, randfarbe, w, transparenz);
            }
        }
    });
    // The texture branch may have left the pen invisible, which would hide whatever is drawn next.
    c.stiftstil_setzen(platform::Stiftstil::durchgezogen);
}

} // namespace render
