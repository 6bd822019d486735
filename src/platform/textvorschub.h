#pragma once
// Text advances in one QFont without shaping every text: where the font
// neither joins nor moves the glyphs of neighbouring common characters, a
// text of them is the sum of their single advances, which is what the
// shaper gives.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <array>
#include <bitset>
#include <optional>

namespace platform {

class Textvorschub {
public:
    explicit Textvorschub(const QFont& font) : metrik_(font) {}
    // Equals QFontMetricsF(font).horizontalAdvance(text), bit for bit.
    double breite(const QString& text)
    {
        const std::optional<double> s = summe(text);
        return s ? *s : geformt(text);
    }
    // The summed advances, or nothing where the text needs the shaper.
    std::optional<double> summe(const QString& text);
    double geformt(const QString& text) const { return metrik_.horizontalAdvance(text); }

    // Printable ASCII, the umlauts, sharp s and the marks of plans.
    static constexpr int zeichenzahl = 95 + 14;

private:
    void pruefen();
    QFontMetricsF metrik_;
    std::array<double, zeichenzahl> vorschuebe_{};
    std::bitset<zeichenzahl> einzeln_;                 // shaped alone as its advance
    std::bitset<zeichenzahl * zeichenzahl> gestoert_;  // pairs shaping changes, both orders
    bool geprueft_ = false;
    int ungeprueft_gefragt_ = 0;
    static constexpr int ungeprueft_hoechstens = 100;
};

} // namespace platform
