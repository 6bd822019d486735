// Attribute keywords: pen, dash, colours, border, pattern, transparency,
// dialog colour and the nearest pen to a width.

#include "files/symboldatei.h"
#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/farbumrechnung.h"

#include <array>

namespace makro {

using model::pw;

namespace {

Tmakrozeichenwerte& z() { return makrozeichnen; }

// Takes n operands off the stack (deepest first) and reads them as integers.
// False after error 5 when one is no integer.
template <size_t n> bool ganze_nehmen(const QString& kw, std::array<int32_t, n>& v)
{
    std::array<QString, n> texte;
    // wert(0) is the top of the stack, so for three operands texte[0] comes from wert(2), the one
    // pushed first.
    for (size_t i = 0; i < n; ++i) texte[i] = wert(int(n - 1 - i));
    // Removed before parsing, so the operands are gone from the stack even when one of them is no
    // integer.
    entfernen(int(n));
    for (size_t i = 0; i < n; ++i) {
        if (!ganz_lesen(texte[i], v[i])) {
            qdfehler(5, kw);
            return false;
        }
    }
    return true;
}

// Packs red into the low byte, then green and blue: 255, 128, 0 gives 33023. Each part wraps at
// 256 instead of being clamped, so 256 counts as 0.
TColor farbe(int32_t r, int32_t g, int32_t b)
{
    return TColor(uint32_t(r & 0xFF) + 256u * uint32_t(g & 0xFF) + 65536u * uint32_t(b & 0xFF));
}

void farbe_setzen(TColor c)
{
    pw.linienfarbe = c;
    pw.flaechenfarbe = c;
    platform::oberflaeche().farbfelder_aktualisieren();
}

// The low byte of near(255 - 2.55 × v): 0 gives 255, 100 gives 0.
uint8_t prozent_umgekehrt(int32_t v) { return uint8_t(platform::runden64(255 - 2.55 * v) & 0xFF); }

void setpen(const QString& kw)
{
    if (!genug(1, kw)) return;
    std::array<int32_t, 1> v{};
    // An operand that is no integer is reported, and pen 1 is chosen all the same.
    if (!ganze_nehmen(kw, v)) v[0] = 1;
    const int stift = v[0] & 0xFF;
    if (stift > model::stiftanzahl) return;
    pw.aktueller_stift = uint8_t(stift);
    if (auto& h = makrozeichenanschluesse().stift_anzeigen) h(stift);
}

void setdash(const QString& kw)
{
    if (!genug(1, kw)) return;
    std::array<int32_t, 1> v{};
    if (!ganze_nehmen(kw, v)) v[0] = 1;
    const auto d = int16_t(v[0]);
    // The macro's own value takes numbers outside the range too, while the program's current line
    // style changes only for 1 to 31.
    z().makrostrichart = d;
    if (d < 1 || d > 31) return;
    pw.aktueller_linienstil = d;
    if (auto& h = makrozeichenanschluesse().linienstil_anzeigen) h(d);
}

void settrans(const QString& kw)
{
    if (!genug(1, kw)) return;
    std::array<int32_t, 1> v{};
    // An operand of 20 gives 255 - 51 = 204. After a failed read the value is 0, the same as for
    // 100.
    z().makrotransparenz = ganze_nehmen(kw, v) ? prozent_umgekehrt(v[0]) : 0;
}

void rgbcolor(const QString& kw)
{
    if (!genug(3, kw)) return;
    std::array<int32_t, 3> v{};
    if (ganze_nehmen(kw, v)) farbe_setzen(farbe(v[0], v[1], v[2]));
}

// Components run from 0 to 255, not in percent: 0, 255, 255 becomes red 255, green 0, blue 0.
void cmycolor(const QString& kw)
{
    if (!genug(3, kw)) return;
    std::array<int32_t, 3> v{};
    if (ganze_nehmen(kw, v)) farbe_setzen(farbe(255 - (v[0] & 0xFF), 255 - (v[1] & 0xFF), 255 - (v[2] & 0xFF)));
}

void hlscolor(const QString& kw)
{
    if (!genug(3, kw)) return;
    std::array<int32_t, 3> v{};
    if (!ganze_nehmen(kw, v)) return;
    const auto h = uint16_t(v[0] & 0xFFFF);
    // Lightness and saturation are percentages stretched to 0..255, so 40 becomes 102, while the
    // hue is passed on unscaled. The mask comes before the scaling, so 300 counts as 44.
    const auto l = uint8_t(platform::runden64((v[1] & 0xFF) * 2.55) & 0xFF);
    const auto s = uint8_t(platform::runden64((v[2] & 0xFF) * 2.55) & 0xFF);
    uint8_t r = 0, g = 0, b = 0;
    render::hls_in_rgb_umrechnen(h, l, s, r, g, b);
    farbe_setzen(farbe(r, g, b));
}

void setgray(const QString& kw)
{
    if (!genug(1, kw)) return;
    std::array<int32_t, 1> v{};
    if (!ganze_nehmen(kw, v)) return;
    // The operand is the share of black: 0 is white, 100 is black, and 20 gives 204 for all three
    // parts.
    const uint8_t g = prozent_umgekehrt(v[0]);
    farbe_setzen(farbe(g, g, g));
}

// Changes only the macro drawing state; the program's current line and area colours stay as they
// are.
void setbordercolor(const QString& kw)
{
    if (!genug(3, kw)) return;
    std::array<int32_t, 3> v{};
    if (ganze_nehmen(kw, v)) z().makrorandfarbe = farbe(v[0], v[1], v[2]);
}

void setdialogcolor(const QString& kw)
{
    if (!genug(3, kw)) return;
    std::array<int32_t, 3> v{};
    if (ganze_nehmen(kw, v)) z().makrodialogfarbe = farbe(v[0], v[1], v[2]);
}

void setborder(const QString& kw)
{
    if (!genug(1, kw)) return;
    // Compared as text: only the exact string 0 turns the border off, so 00 or 0.0 turns it on.
    z().makrorand = wert(0) == QStringLiteral("0") ? 0 : 1;
    entfernen(1);
}

void setpattern(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString name = wert(0);
    entfernen(1);
    z().makromuster = (name == QStringLiteral(" ") || name == QStringLiteral("0")) ? QString() : name;
}

void findpen(const QString& kw)
{
    if (!genug(1, kw)) return;
    long double w = 0;
    try {
        w = zahl(0);
    } catch (const Tmakroausnahme&) {
        // The result overwrites the operand in place, so the stack keeps its depth; a failed read
        // leaves 0 there and reports error 5.
        wert(0) = QStringLiteral("0");
        qdfehler(5, kw);
        return;
    }
    wert(0) = ganz_text(files::stiftbreite_index_ermitteln(double(w)));
}

} // namespace

// The handlers are local to this file, so these entries are the only way to reach them.
void befehle_attribute_eintragen()
{
    befehl_eintragen(QStringLiteral("SETPEN"), setpen);
    befehl_eintragen(QStringLiteral("SETDASH"), setdash);
    befehl_eintragen(QStringLiteral("SETTRANS"), settrans);
    befehl_eintragen(QStringLiteral("RGBCOLOR"), rgbcolor);
    befehl_eintragen(QStringLiteral("CMYCOLOR"), cmycolor);
    befehl_eintragen(QStringLiteral("HLSCOLOR"), hlscolor);
    befehl_eintragen(QStringLiteral("SETGRAY"), setgray);
    befehl_eintragen(QStringLiteral("SETBORDERCOLOR"), setbordercolor);
    befehl_eintragen(QStringLiteral("SETDIALOGCOLOR"), setdialogcolor);
    befehl_eintragen(QStringLiteral("SETBORDER"), setborder);
    befehl_eintragen(QStringLiteral("SETPATTERN"), setpattern);
    befehl_eintragen(QStringLiteral("FINDPEN"), findpen);
}

} // namespace makro
