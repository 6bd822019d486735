#include "platform/textvorschub.h"

#include <algorithm>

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

// A character is taken when shaping it alone gives its advance. A text
// pairing a character, in both orders, with itself and every later one
// whose width is the sum clears all those pairs at once; in a row that is
// not, each pair is shaped alone, and a ligature, a substitution or a
// kerning pair leaves texts holding it to the shaper.
void Textvorschub::pruefen()
{
    geprueft_ = true;
    for (int i = 0; i < zeichenzahl; ++i) {
        const QChar c = zeichen(i);
        vorschuebe_[size_t(i)] = metrik_.horizontalAdvance(c);
        einzeln_[size_t(i)] = metrik_.horizontalAdvance(QString(c)) == vorschuebe_[size_t(i)];
    }
    auto v = [&](int i) { return vorschuebe_[size_t(i)]; };
    QString reihe;
    reihe.reserve(2 * zeichenzahl);
    for (int i = 0; i < zeichenzahl; ++i) {
        if (!einzeln_[size_t(i)]) continue;
        reihe.clear();
        double summe = 0;
        for (int k = i; k < zeichenzahl; ++k) {
            if (!einzeln_[size_t(k)]) continue;
            reihe += zeichen(i);
            reihe += zeichen(k);
            summe += v(i) + v(k);
        }
        if (metrik_.horizontalAdvance(reihe) == summe) continue;
        for (int k = i; k < zeichenzahl; ++k) {
            if (!einzeln_[size_t(k)]) continue;
            const QString paar = QString(zeichen(i)) + zeichen(k);
            QString umgekehrt = paar;
            std::reverse(umgekehrt.begin(), umgekehrt.end());
            if (metrik_.horizontalAdvance(paar) != v(i) + v(k) || metrik_.horizontalAdvance(umgekehrt) != v(i) + v(k))
                gestoert_[size_t(i * zeichenzahl + k)] = gestoert_[size_t(k * zeichenzahl + i)] = true;
        }
    }
}

std::optional<double> Textvorschub::summe(const QString& text)
{
    if (!geprueft_) {
        // The check costs some hundred shapings: a font with few texts is not worth it.
        if (++ungeprueft_gefragt_ <= ungeprueft_hoechstens) return std::nullopt;
        pruefen();
    }
    // The advances are whole 64ths, added exactly as the shaper adds them
    // while the sum stays far from its fixed-point limit.
    double s = 0;
    int vorher = -1;
    for (const QChar c : text) {
        const int i = index_von(c.unicode());
        if (i < 0 || !einzeln_[size_t(i)]) return std::nullopt;
        if (vorher >= 0 && gestoert_[size_t(vorher * zeichenzahl + i)]) return std::nullopt;
        s += vorschuebe_[size_t(i)];
        vorher = i;
    }
    if (!(s < 1e7)) return std::nullopt;
    return s;
}

} // namespace platform
