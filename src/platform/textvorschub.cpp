#include "platform/textvorschub.h"

namespace platform {

namespace {

constexpr char16_t weitere[] = u"ÄÖÜäöüß°²³±µ×½";
constexpr int ascii = 0x7f - 0x20;
static_assert(ascii + int(std::size(weitere)) - 1 == Textvorschub::zeichenzahl);

int index_von(char16_t c)
{
    if (c >= 0x20 && c < 0x7f) return c - 0x20;
    if (c < 0xb0) return -1;
    for (int i = 0; i + 1 < int(std::size(weitere)); ++i)
        if (weitere[i] == c) return ascii + i;
    return -1;
}

QChar zeichen(int i) { return i < ascii ? QChar(char16_t(0x20 + i)) : QChar(weitere[i - ascii]); }

} // namespace

// A character is taken when shaping it alone gives its advance and a text
// pairing it, in both orders, with itself and every later character gives
// the sum: a ligature, a substitution or a kerning pair shows in the row of
// its first character, which is then left to the shaper.
void Textvorschub::pruefen()
{
    geprueft_ = true;
    std::bitset<zeichenzahl> einzeln;
    for (int i = 0; i < zeichenzahl; ++i) {
        const QChar c = zeichen(i);
        vorschuebe_[size_t(i)] = metrik_.horizontalAdvance(c);
        einzeln[size_t(i)] = metrik_.horizontalAdvance(QString(c)) == vorschuebe_[size_t(i)];
    }
    QString reihe;
    reihe.reserve(2 * zeichenzahl);
    for (int i = 0; i < zeichenzahl; ++i) {
        if (!einzeln[size_t(i)]) continue;
        reihe.clear();
        double summe = 0;
        for (int k = i; k < zeichenzahl; ++k) {
            if (!einzeln[size_t(k)]) continue;
            reihe += zeichen(i);
            reihe += zeichen(k);
            summe += vorschuebe_[size_t(i)] + vorschuebe_[size_t(k)];
        }
        sicher_[size_t(i)] = metrik_.horizontalAdvance(reihe) == summe;
    }
}

std::optional<double> Textvorschub::summe(const QString& text)
{
    if (!geprueft_) {
        // The check costs some hundred shapings: a font with few texts is not worth it.
        if (++vorher_geformt_ <= ungeprueft_hoechstens) return std::nullopt;
        pruefen();
    }
    // The advances are whole 64ths, added exactly as the shaper adds them
    // while the sum stays far from its fixed-point limit.
    double s = 0;
    for (const QChar c : text) {
        const int i = index_von(c.unicode());
        if (i < 0 || !sicher_[size_t(i)]) return std::nullopt;
        s += vorschuebe_[size_t(i)];
    }
    if (!(s < 1e7)) return std::nullopt;
    return s;
}

} // namespace platform
