/*
 * Draws multi-line styled texts into a canvas, flat, extruded or as the clip for a gradient.
 * fliesstext_zeichnen replaces placeholders in the shared pw lines, fetches the lines' runs and
 * widths from a store, then walks passes, lines and runs, while Tschriftlauf keeps the canvas font
 * in step with the style. The store is keyed by the position given to fliesstext_element_setzen,
 * which stays in force until the next call, so it has to be set before each text. A record is
 * measured again when the text, styles, font, size or angle no longer match it.
 */
#include "render/texte.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/anschluesse.h"
#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/ansi.h"
#include "platform/canvas.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/textmessung_stand.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/fremdzeichner.h"
#include "render/renderwerte.h"
#include "render/schrift.h"
#include "render/verlaeufe.h"

namespace render {

using model::pw;
using platform::runden;

namespace {

// Pads the style string with its own first character up to the length of the line, so that a
// longer replacement text is styled throughout: a line of four characters with the styles "10"
// gets "1011". An empty style string stays empty, which stil_an reads as style 0, and one that is
// too long is not cut.
void formate_verlaengern(int zeile)
{
    QString& f = pw.fliesstext_formate[zeile];
    const QString& z = pw.fliesstext_zeilen[zeile];
    if (f.isEmpty()) return;
    const QChar erstes = f[0];
    while (f.size() < z.size()) f += erstes;
}

void platzhalter_ersetzen(platform::Canvas& c, uint8_t& zeilen)
{
    if (zeilen < 1) return;
    QString& z1 = pw.fliesstext_zeilen[1];
    // Every placeholder name begins with '$': other first lines need no walk
    // through the drawing-information table.
    static const bool alle_mit_dollar = [] {
        for (int i = 0; i < model::projektdaten_zeilen; ++i)
            if (!model::projektdaten_name(i).startsWith(QLatin1Char('$'))) return false;
        return true;
    }();
    const bool bildpuffer = c.zielart() == platform::Zielart::hintergrundbitmap;
    if (alle_mit_dollar && !z1.startsWith(QLatin1Char('$'))) {
        if (bildpuffer && pw.sichtbar_platzhalter != 1) formate_verlaengern(1);
        return;
    }
    if (!bildpuffer || pw.sichtbar_platzhalter == 1) {
        // Each row in turn: a replaced first line is compared with the rows after it.
        for (int i = 0; i < model::projektdaten_zeilen; ++i) {
            if (z1 != model::projektdaten_name(i)) continue;
            const QString wert = model::platzhalter_wert(i, render::renderwerte.objekt_ebene, render::renderwerte.objekt_unterebene,
                                                         render::renderwerte.fliesstextposition_x, render::renderwerte.fliesstextposition_y);
            if (i == model::pd_koordinaten) {
                const qsizetype umbruch = wert.indexOf(QLatin1Char('\n'));
                z1 = wert.left(umbruch);
                pw.fliesstext_zeilen[2] = wert.mid(umbruch + 1);
                zeilen = 2;
                pw.fliesstext_zeilenanzahl = 2;
                pw.fliesstext_formate[2] = pw.fliesstext_formate[1];
                formate_verlaengern(2);
            } else {
                z1 = wert;
            }
            formate_verlaengern(1);
        }
    } else {
        for (int i = 0; i < model::projektdaten_gespeichert; ++i)
            if (z1 == model::projektdaten_name(i))
                z1 = QLatin1Char('$') + model::projektdaten_bedeutung(i) + QLatin1Char('$');
        formate_verlaengern(1);
    }
}

// Sine and cosine of a text's angle, the long-double values. Beyond 45
// degrees sinl reduces the angle the slow way, and the texts of a drawing
// share few angles (0 and 90 degrees above all): the last ones are kept.
void winkel_sinus_kosinus(float winkel, double& sinus, double& kosinus)
{
    struct Eintrag {
        float winkel = 0;
        double sinus = 0, kosinus = 1;
    };
    static thread_local Eintrag gemerkt[2] = {{0, model::sinus_grad(0), model::kosinus_grad(0)},
                                              {90, model::sinus_grad(90), model::kosinus_grad(90)}};
    // Two entries hold the pair one text asks for, its angle and the same plus 90 degrees. A miss
    // overwrites them in turn.
    static thread_local int naechster = 0;
    // The bits are compared, not the values: -0.0 is kept apart from 0.0, and a NaN finds its own
    // entry, which == would never allow.
    for (const Eintrag& e : gemerkt)
        if (std::bit_cast<uint32_t>(e.winkel) == std::bit_cast<uint32_t>(winkel)) {
            sinus = e.sinus;
            kosinus = e.kosinus;
            return;
        }
    sinus = model::sinus_grad(winkel);
    kosinus = model::kosinus_grad(winkel);
    gemerkt[naechster] = {winkel, sinus, kosinus};
    naechster ^= 1;
}

// Lines count from 1, characters from 0. A character beyond the end of the style string has style
// 0, so style strings may be shorter than their lines.
uint8_t stil_an(int zeile, int k)
{
    const QString& f = pw.fliesstext_formate[zeile];
    return k < f.size() ? textstil_aus_zeichen(f[k]) : 0;
}

// The current style of the text walk; the font in the canvas follows it.
struct Tschriftlauf {
    platform::Canvas& c;
    const QString& name;
    int32_t h;
    int32_t e;
    // No style character yields 255, since textstil_aus_zeichen ends at 128. The first run
    // therefore differs from it and gets its font selected.
    uint8_t stil = 255;
    bool gewaehlt = false;
    // Taken before the first change of font. However many styles follow, ende goes back to this
    // one, whereas schrifthandle_alt holds just the font replaced last.
    platform::Logfont vorher;

    Tschriftlauf(platform::Canvas& canvas, const QString& n, int32_t hoehe, int32_t esc)
        : c(canvas), name(n), h(hoehe), e(esc), vorher(canvas.schrift())
    {
    }
    // Puts the font back when an exception leaves the walk early. After an explicit ende, gewaehlt
    // is false and nothing happens here.
    ~Tschriftlauf() { ende(); }
    void wechseln(uint8_t neu, bool klein)
    {
        // Bits 32 and 64, raised and lowered text, are drawn at three quarters of the height: 40
        // becomes 30. textbreite_berechnen passes klein as false, so the alignment width counts
        // them at full height.
        const int32_t hh = klein && (neu & (32 | 64)) ? runden(0.75 * h) : h;
        schrift_einstellen(hh, 0, e, neu & 1, (neu & 2) ? 1 : 0, (neu & 4) ? 1 : 0, (neu & 8) ? 1 : 0, name);
        schrift_waehlen(c);
        gewaehlt = true;
        stil = neu;
    }
    // stil keeps its last value although its font is no longer selected, so the object is finished
    // after this call.
    void ende()
    {
        if (gewaehlt) c.schrift_setzen(vorher);
        gewaehlt = false;
    }
};

// What a flow text needs between redraws: its lines after the placeholders,
// cut into runs of one style, each run measured in its font, and the lines'
// widths for the alignment. Compared with the text at every draw, so that a
// change of the text, its styles, the drawing information (the replaced
// lines differ), the font, the size or the angle measures it again.
struct Tlauf {
    uint8_t stil = 0;
    QString text;       // without the carriage returns
    int32_t breite = 0; // in the run's font
};
struct Tzeilenmass {
    std::vector<Tlauf> laeufe;
    int32_t breite = -1; // textbreite_berechnen, -1 until the alignment asks
};
struct Ttextmass {
    QString schriftname;
    int32_t h = 0, e = 0;
    // The platform's measuring state when the widths were taken. Once it has another value, passt
    // refuses the record.
    uint64_t messung = 0;
    std::vector<QString> zeilen, formate; // lines 1..n as drawn
    std::vector<Tzeilenmass> mass;

    // Strings that still share the text of the record are equal without
    // reading it (the usual case: nothing changed since the last redraw).
    static bool gleich(const QString& a, const QString& b)
    {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    }
    bool passt(uint8_t n, const QString& name, int32_t hh, int32_t ee) const
    {
        // The numbers go first because they are cheap, and an equal line count also keeps the
        // index l - 1 inside the stored vectors. The pw lines count from 1, the record's from 0.
        if (zeilen.size() != n || h != hh || e != ee || messung != platform::textmessung_stand() ||
            !gleich(schriftname, name))
            return false;
        for (int l = 1; l <= n; ++l)
            if (!gleich(zeilen[size_t(l - 1)], pw.fliesstext_zeilen[l]) ||
                !gleich(formate[size_t(l - 1)], pw.fliesstext_formate[l]))
                return false;
        return true;
    }
};

struct Ttextvorrat {
    // 0 or a position beyond pw.objektanzahl leads to einzeln, which such texts share and
    // overwrite in turn.
    int32_t element = 0;
    // By store position: a flat table, looked at for every flow text of a
    // redraw (a hash look-up per text took a large part of a strip redraw).
    std::vector<std::unique_ptr<Ttextmass>> je_element;
    size_t belegt = 0;  // entries of je_element in use
    Ttextmass einzeln;  // texts drawn outside the store walk
};
// Beyond this many texts the store is measured afresh rather than held twice.
constexpr size_t textvorrat_hoechstens = 250000;
Ttextvorrat textvorrat;
DRALMIN_ZUSTAND_REGISTRIEREN(textvorrat)

void textmass_bauen(Ttextmass& m, platform::Canvas& c, uint8_t n, const QString& name, int32_t h, int32_t e)
{
    m.schriftname = name;
    m.h = h;
    m.e = e;
    m.messung = platform::textmessung_stand();
    m.zeilen.assign(n, QString());
    m.formate.assign(n, QString());
    // Fresh entries also reset breite to -1, so an alignment width of the former text cannot
    // survive.
    m.mass.assign(n, Tzeilenmass{});
    Tschriftlauf lauf(c, name, h, e);
    for (int l = 1; l <= n; ++l) {
        const QString& z = pw.fliesstext_zeilen[l];
        m.zeilen[size_t(l - 1)] = z;
        m.formate[size_t(l - 1)] = pw.fliesstext_formate[l];
        std::vector<Tlauf>& laeufe = m.mass[size_t(l - 1)].laeufe;
        for (int k = 0; k < z.size(); ++k) {
            // A run ends where the style changes: "ABCD" with the styles "1100" gives "AB" in
            // style 1 and "CD" in style 0. A carriage return can open a run of its own, which then
            // has no text and a width of 0 and is passed over when measuring and drawing.
            const uint8_t s = stil_an(l, k);
            if (laeufe.empty() || laeufe.back().stil != s) laeufe.push_back(Tlauf{s, QString(), 0});
            if (z[k] != QLatin1Char('\r')) laeufe.back().text += z[k];
        }
        for (Tlauf& t : laeufe) {
            if (t.text.isEmpty()) continue;
            // The font is selected again only for a different style, so a line that begins in the
            // style the last one ended with costs no change.
            if (t.stil != lauf.stil) lauf.wechseln(t.stil, true);
            t.breite = c.textbreite(t.text);
        }
    }
    lauf.ende();
}

// The measures of the text in pw.fliesstext_zeilen / _formate 1..n.
Ttextmass& textmass(platform::Canvas& c, uint8_t n, const QString& name, int32_t h, int32_t e)
{
    const int32_t p = textvorrat.element;
    Ttextmass* m = &textvorrat.einzeln;
    if (p > 0 && p <= pw.objektanzahl) {
        Ttextvorrat& t = textvorrat;
        // Slot 0 stays unused, hence the extra entry. The records sit behind pointers, so growing
        // the table leaves their addresses alone; only clearing the full store ends them.
        if (t.je_element.size() <= size_t(p)) t.je_element.resize(size_t(pw.objektanzahl) + 1);
        if (!t.je_element[size_t(p)]) {
            if (t.belegt >= textvorrat_hoechstens) {
                t.je_element.clear();
                t.je_element.resize(size_t(pw.objektanzahl) + 1);
                t.belegt = 0;
            }
            t.je_element[size_t(p)] = std::make_unique<Ttextmass>();
            ++t.belegt;
        }
        m = t.je_element[size_t(p)].get();
    }
    if (!m->passt(n, name, h, e)) textmass_bauen(*m, c, n, name, h, e);
    return *m;
}

} // namespace

void fliesstext_element_setzen(int32_t position) { textvorrat.element = position; }

void fliesstextmass_vorladen(int32_t position, int stufe)
{
    const auto& t = textvorrat.je_element;
    // This runs ahead of the drawing, so the table may still be too short or the entry empty.
    // Neither is created here; textmass does that.
    if (position < 1 || size_t(position) >= t.size()) return;
    if (stufe == 0) {
        __builtin_prefetch(&t[size_t(position)]);
        return;
    }
    const Ttextmass* m = t[size_t(position)].get();
    if (!m) return;
    if (stufe == 1) {
        __builtin_prefetch(m);
        // The record is larger than 64 bytes, so the block after the first is requested too. Step
        // 2 reads the vectors' pointers from the record, which is why it pays only some time after
        // step 1.
        __builtin_prefetch(reinterpret_cast<const char*>(m) + 64);
        return;
    }
    __builtin_prefetch(m->zeilen.data());
    __builtin_prefetch(m->formate.data());
    __builtin_prefetch(m->mass.data());
}

uint8_t textstil_aus_zeichen(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return uint8_t(u - '0');
    // Cutting to a byte makes codes below 55 wrap to large values that fail the range test: a
    // space, 32, gives 233 and so style 0. "A", 65, gives 10, which is italic (2) and strike-out
    // (8).
    const int v = uint8_t(platform::ansi_byte(c) - 55);
    return (v >= 10 && v <= 128) ? uint8_t(v) : 0;
}

int32_t textbreite_berechnen(platform::Canvas& c, int zeile, const QString& schriftname, int32_t zellhoehe,
                             int32_t escapement)
{
    const QString& z = pw.fliesstext_zeilen[zeile];
    if (z.isEmpty()) return 0;
    // The runs are summed at twenty times the size and rounded once. Runs of 207 and 208 give 415
    // / 20 = 20.75, so 21 pixels, where rounding each run by itself would give 10 + 10.
    Tschriftlauf lauf(c, schriftname, 20 * zellhoehe, escapement);
    double summe = 0;
    QString teil;
    for (int k = 0; k < z.size(); ++k) {
        if (z[k] == QLatin1Char('\r')) continue;
        const uint8_t s = stil_an(zeile, k);
        if (s != lauf.stil) {
            // The collected piece has to be measured before wechseln, because the canvas measures
            // in the font selected at that moment.
            if (!teil.isEmpty()) summe += c.textbreite(teil);
            teil.clear();
            lauf.wechseln(s, false);
        }
        teil += z[k];
    }
    if (!teil.isEmpty()) summe += c.textbreite(teil);
    lauf.ende();
    return runden(summe / 20);
}

void fliesstext_zeichnen(platform::Canvas& c, uint8_t n, double x, double y, const Tfliesstextrahmen& r,
                         double boxbreite, uint8_t ausrichtung, const QString& schriftname, float hoehe, float winkel,
                         TColor farbe1, TColor farbe2, uint8_t verlaufscode)
{
    const double S = 1.38 * hoehe;
    int32_t h = runden(S);
    // Text this small is drawn as one line per run instead of glyphs. It is measured at the height
    // 20 and scaled back by S / h: a run measured as 100 at S = 5 becomes a line of 25 pixels.
    const bool winzig = S <= 6.0;
    int32_t e = 0, x0 = 0, y0 = 0;
    TColor c_start = farbe1, c_ende = farbe2;
    bool pfad = false;
    int clipebene = 0;
    const bool durchgelaufen = platform::waechter("render/texte/fliesstext_vorbereiten", [&] {
        if (winzig) {
            h = 20;
            c.stiftfarbe_setzen(farbe1);
            c.stiftbreite_setzen(1);
        }
        e = runden(winkel * 10.0);
        x0 = runden(x);
        y0 = runden(y);
        // The extrusion is painted from back to front, so after the swap the colours start at
        // farbe2 behind and approach farbe1 at the front. The gradient colours swap along with
        // them.
        if (renderwerte.effekt3d_richtung > 0) std::swap(c_start, c_ende);
        if (verlaufscode > 0) {
            // clipebene and pfad are set one after the other as each step succeeds, so the
            // clean-up at the end undoes just what was begun.
            clipebene = c.sichern();
            c.pfad_beginnen();
            pfad = true;
        }
        c.pinselstil_setzen(platform::Pinselstil::hohl);
    });
    if (!durchgelaufen) {
        // Setting up the pen and path can only run out of memory; the text is still tried.
        platform::oberflaeche().hinweistext(QStringLiteral("Fehler in Bereich 1"));
    }

    // This must come before textmass, which measures the pw lines as they stand, and it can change
    // n.
    platzhalter_ersetzen(c, n);

    const platform::Logfont alte_schrift = c.schrift();
    const bool gezeichnet = platform::waechter("render/texte/fliesstext_laeufe", [&] {
        if (n >= 1) {
            double sn, cs, sn90, cs90;
            // (sn90, cs90) points along the baseline and (sn, cs) from one line to the next. At 0
            // degrees they are (1, 0) and (0, 1), with y counted downwards.
            winkel_sinus_kosinus(winkel, sn, cs);
            winkel_sinus_kosinus(winkel + 90, sn90, cs90);
            int durchgaenge = 1;
            int dx = 0, dy = 0, sx = 0, sy = 0;
            // Every pass paints the whole text: an extrusion longer than the
            // target is drawn every few pixels, ending with the front pass.
            int weite = 1, erster = 0;
            const uint8_t richtung = renderwerte.effekt3d_richtung;
            if (richtung >= 1 && richtung <= 8) {
                // The depth is a percentage of the text height, one pass per pixel: height 50 with
                // depth 20 gives 10 passes.
                durchgaenge = std::max(2, runden(hoehe / 100.0 * renderwerte.effekt3d_tiefe));
                durchgaenge = std::min(durchgaenge, 65535);
                const int d = durchgaenge;
                // Columns 0 and 1 say where the extrusion starts, columns 2 and 3 the opposite
                // step of each pass. Direction 1 with 10 passes starts 10 pixels to the right, and
                // its last pass lies 1 pixel to the right of the text's own point.
                static const int tab[9][4] = {{0, 0, 0, 0},   {1, 0, -1, 0}, {1, -1, -1, 1}, {0, -1, 0, 1},
                                              {-1, -1, 1, 1}, {-1, 0, 1, 0}, {-1, 1, 1, -1}, {0, 1, 0, -1},
                                              {1, 1, -1, -1}};
                sx = tab[richtung][0] * d;
                sy = tab[richtung][1] * d;
                dx = tab[richtung][2];
                dy = tab[richtung][3];
                // A gradient collects every pass's outlines into one clip path.
                const int ziel = std::max(2, (c.breite() + c.hoehe()) / (pfad ? 8 : 1));
                if (durchgaenge > ziel) {
                    // weite is rounded up, and erster makes the steps hit the last pass: 1000
                    // passes with a target of 300 give weite 4 and erster 3, so passes 3, 7 and so
                    // on up to 999 are painted.
                    weite = (durchgaenge + ziel - 1) / ziel;
                    erster = (durchgaenge - 1) % weite;
                }
            }
            const TColor a = platform::farbe_nach_rgb(c_start), b = platform::farbe_nach_rgb(c_ende);
            double fr = platform::rot(a), fg = platform::gruen(a), fb = platform::blau(a);
            const double schritt_r = (platform::rot(b) - fr) / durchgaenge,
                         schritt_g = (platform::gruen(b) - fg) / durchgaenge,
                         schritt_b = (platform::blau(b) - fb) / durchgaenge;
            int px = x0 + sx + erster * dx, py = y0 + sy + erster * dy;
            fr += erster * schritt_r;
            fg += erster * schritt_g;
            fb += erster * schritt_b;

            Ttextmass& mass = textmass(c, n, schriftname, h, e);
            // Glyphs that cannot reach the clip box are not handed to the
            // painter (a strip redraw walks every text); the device state
            // goes on as if they were.
            bool ausgabe = true;
            // reichweite overestimates how far the text can extend and is applied to both axes,
            // since the text may be turned to any angle. Too small a value would drop visible
            // glyphs. With an empty clip box or a reach that is not finite, output stays on.
            if (!pfad && !winzig && c.hat_pixel()) {
                double weiteste = 0;
                for (const Tzeilenmass& zm : mass.mass) {
                    double w = 0;
                    for (const Tlauf& t : zm.laeufe) w += std::abs(double(t.breite));
                    weiteste = std::max(weiteste, w);
                }
                const double reichweite = 2.0 * (weiteste + 2.0 * std::abs(double(h)) + std::abs(boxbreite) +
                                                 n * 1.1 * std::abs(S) / 100.0 * pw.zeilenabstand_prozent +
                                                 std::abs(sx) + std::abs(sy) + durchgaenge) + 16;
                const platform::Kasten k = c.clipbox();
                if (std::isfinite(reichweite) && k.breite() > 0 && k.hoehe() > 0)
                    ausgabe = x0 + reichweite >= k.links && x0 - reichweite <= k.rechts &&
                              y0 + reichweite >= k.oben && y0 - reichweite <= k.unten;
            }
            // Of a long run only the glyphs that can reach the target are
            // output: those starting beyond the clip box's far side, seen
            // along the baseline with the height and the extrusion as margin,
            // are cut off (found once, on the first pass).
            const platform::Kasten ziel = c.clipbox();
            // The runs' addresses can serve as keys because the record's vectors do not change
            // while drawing. Later passes start elsewhere but reuse the first result; sx and sy in
            // grenze allow for that shift.
            std::unordered_map<const Tlauf*, int> sichtbar;
            auto sichtbare_zeichen = [&](const Tlauf& teil, int ox, int oy) -> int {
                const int ganz = int(teil.text.size());
                if (winzig || !c.hat_pixel() || ziel.breite() <= 0 || ziel.hoehe() <= 0) return ganz;
                if (auto it = sichtbar.find(&teil); it != sichtbar.end()) return it->second;
                // The farthest corner of the clip box, projected onto the baseline from the start
                // of the run. At 0 degrees, with the right edge at 500 and ox at 100, it is 400.
                double weiteste = 0;
                for (const double kx : {double(ziel.links), double(ziel.rechts)})
                    for (const double ky : {double(ziel.oben), double(ziel.unten)})
                        weiteste = std::max(weiteste, (kx - ox) * sn90 + (ky - oy) * cs90);
                const double grenze = weiteste + 2.0 * std::abs(double(h)) + std::abs(sx) + std::abs(sy) + 16;
                int n = ganz;
                if (std::isfinite(grenze) && grenze < std::abs(double(teil.breite))) {
                    int unten = 0, oben = ganz;
                    if (grenze <= 0) {
                        oben = 0;
                    } else {
                        // The most leading characters whose advances stay within the limit.
                        while (unten < oben) {
                            // The middle is rounded up so that the search always advances: with
                            // unten 3 and oben 4, mitte is 4, and either unten becomes 4 or oben
                            // becomes 3.
                            const int mitte = (unten + oben + 1) / 2;
                            if (std::abs(double(c.textbreite(teil.text.left(mitte)))) <= grenze)
                                unten = mitte;
                            else
                                oben = mitte - 1;
                        }
                    }
                    // One character more than fits, because the one that crosses the limit may
                    // still be partly visible.
                    n = std::min(ganz, unten + 1);
                }
                sichtbar.emplace(&teil, n);
                return n;
            };
            Tschriftlauf lauf(c, schriftname, h, e);
            for (int d = erster; d < durchgaenge; d += weite) {
                const TColor glyphe = platform::farbe_rgb(runden(fr), runden(fg), runden(fb));
                bool markiert = false;
                // The opaque backgrounds of style bit 16 can cover neighbouring glyphs. If the
                // first sweep painted one, the second paints all lines again with a transparent
                // background; otherwise one sweep is enough.
                for (int sweep = 0; sweep < 2; ++sweep) {
                    for (int l = 1; l <= n; ++l) {
                        Tzeilenmass& zm = mass.mass[size_t(l - 1)];
                        const double abstand = (l - 1) * 1.1 * S / 100.0 * pw.zeilenabstand_prozent;
                        int lx = runden(double(px) + runden(sn * abstand)), ly = runden(double(py) + runden(cs * abstand));
                        if (ausrichtung == 1 || ausrichtung == 2) {
                            // Measured once and then kept in the store. textbreite_berechnen
                            // selects fonts of its own, but puts back the one it found, so the
                            // font still matches lauf.stil afterwards.
                            if (zm.breite < 0) zm.breite = textbreite_berechnen(c, l, schriftname, h, e);
                            const int32_t w = zm.breite;
                            // The free space beside the line, its width scaled from h to S. With a
                            // box of 200 and a line of 80 at h = S, alignment 1 shifts by 60 and
                            // alignment 2 by 120.
                            double da = boxbreite - double(w) / h * S;
                            if (ausrichtung == 1) da /= 2;
                            lx = runden(lx + da * sn90);
                            ly = runden(ly + da * cs90);
                        }
                        auto ausgeben = [&](const Tlauf& teil, bool letzter) {
                            const int t = teil.breite;
                            if (winzig) {
                                const int ex = runden(double(lx) + runden(double(t) / h * S * sn90));
                                const int ey = runden(double(ly) + runden(double(t) / h * S * cs90));
                                c.bewegen_nach(lx, ly);
                                c.linie_nach(ex, ey);
                                lx = ex;
                                ly = ey;
                                return;
                            }
                            if ((lauf.stil & 16) && sweep == 0) {
                                c.hintergrundfarbe_setzen(farbe2);
                                c.hintergrundmodus_setzen(platform::Hintergrundmodus::deckend);
                                markiert = true;
                            } else {
                                c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
                            }
                            int ox = lx, oy = ly;
                            // Only the output point moves, not lx and ly, so the next run is back
                            // on the line. At h = 40 and 0 degrees, raised text starts 8 pixels
                            // higher and lowered text 20 pixels lower.
                            if (lauf.stil & 32) {
                                ox = runden(lx - 0.2 * h * sn);
                                oy = runden(ly - 0.2 * h * cs);
                            } else if (lauf.stil & 64) {
                                ox = runden(lx + 0.5 * h * sn);
                                oy = runden(ly + 0.5 * h * cs);
                            }
                            if (ausgabe) {
                                const int n = sichtbare_zeichen(teil, ox, oy);
                                if (n == int(teil.text.size()))
                                    c.text_aus(ox, oy, teil.text);
                                else if (n > 0)
                                    c.text_aus(ox, oy, teil.text.left(n));
                            }
                            if (!letzter) {
                                lx = runden(double(lx) + runden(sn90 * t));
                                ly = runden(double(ly) + runden(cs90 * t));
                            }
                        };
                        // A run is output when the style changes after it,
                        // the last one at the end of the line.
                        const Tlauf* offen = nullptr;
                        for (const Tlauf& t : zm.laeufe) {
                            if (t.stil != lauf.stil) {
                                // The pending run must go out before wechseln, since ausgeben
                                // relies on lauf.stil and on the canvas font, and both still
                                // belong to that run.
                                if (offen && !offen->text.isEmpty()) ausgeben(*offen, false);
                                lauf.wechseln(t.stil, true);
                            }
                            c.textfarbe_setzen(glyphe);
                            offen = &t;
                        }
                        if (offen && !offen->text.isEmpty()) ausgeben(*offen, true);
                    }
                    if (!markiert) break;
                }
                px += weite * dx;
                py += weite * dy;
                fr += weite * schritt_r;
                fg += weite * schritt_g;
                fb += weite * schritt_b;
            }
            lauf.ende();
        }

        if (pfad) {
            c.pfad_beenden();
            c.pfad_als_clip();
            pfad = false;
            uint8_t g = verlaufscode;
            // The code combines the direction with the colour mode: 1 runs through RGB, 51 is the
            // same direction through HLS, and 101 is HLS with the hue going the other way round.
            if (g > 100) {
                renderwerte.verlauf_hls = 1;
                renderwerte.verlauf_farbton_umkehren = 1;
                g = uint8_t(g - 100);
            } else if (g > 50) {
                renderwerte.verlauf_hls = 1;
                renderwerte.verlauf_farbton_umkehren = 0;
                g = uint8_t(g - 50);
            } else {
                renderwerte.verlauf_hls = 0;
                renderwerte.verlauf_farbton_umkehren = 0;
            }
            // linearverlauf_zeichnen changes colour from point 1 to point 2 and takes its width
            // from 2 to 3, so the second corner decides along which side of the frame the colours
            // run. The first three entries of pw.polygonpunkte are overwritten.
            pw.polygonpunkte_x[1] = r.x1;
            pw.polygonpunkte_y[1] = r.y1;
            if (g == 1) {
                pw.polygonpunkte_x[2] = r.x2;
                pw.polygonpunkte_y[2] = r.y2;
            } else {
                pw.polygonpunkte_x[2] = r.x4;
                pw.polygonpunkte_y[2] = r.y4;
            }
            pw.polygonpunkte_x[3] = r.x3;
            pw.polygonpunkte_y[3] = r.y3;
            linearverlauf_zeichnen(c, 3, c_start, c_ende);
            c.wiederherstellen(clipebene);
            // 0 marks the saved state as used up, so that the clean-up below does not restore it a
            // second time.
            clipebene = 0;
        }
    });
    if (!gezeichnet) {
        // A failing outline or gradient is hinted at; the path and clip are undone below.
        platform::oberflaeche().hinweistext(QStringLiteral("Fehler in Bereich 3"));
    }
    // pfad or clipebene is still set only when a step above was cut short.
    if (pfad) c.pfad_verwerfen();
    if (clipebene) c.wiederherstellen(clipebene);
    c.schrift_setzen(alte_schrift);
    c.pinselstil_setzen(platform::Pinselstil::voll);
}

} // namespace render
