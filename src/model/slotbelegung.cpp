/*
 * Keeps one bit per slot in 64-bit words and a second level with one bit per completely taken
 * word. Taking and freeing a slot update both levels together, and the search for an empty slot
 * uses the upper one to skip 64 full words at a time. Bits past the size stay 0 in both levels, so
 * the searches check their result against the size.
 */
#include "model/slotbelegung.h"

#include <bit>

namespace model {

void Tslotbelegung::groesse_setzen(int64_t n)
{
    if (n < 0) n = 0;
    // Rounds up: 70 slots need 2 words.
    const size_t wortzahl = size_t((n + 63) >> 6);
    woerter.resize(wortzahl, 0);
    // Slots beyond a smaller size must read as empty.
    if (n < anzahl && (n & 63) && !woerter.empty()) woerter.back() &= (uint64_t(1) << (n & 63)) - 1;
    // The summary is rebuilt from the words, because resizing can change which of them are full.
    voll.assign((wortzahl + 63) >> 6, 0);
    anzahl = n;
    for (size_t w = 0; w < wortzahl; ++w)
        if (woerter[w] == ~uint64_t(0)) voll[w >> 6] |= uint64_t(1) << (w & 63);
}

void Tslotbelegung::belegen(int64_t slot)
{
    if (slot < 0 || slot >= anzahl) return;
    const size_t w = size_t(slot >> 6);
    woerter[w] |= uint64_t(1) << (slot & 63);
    if (woerter[w] == ~uint64_t(0)) voll[w >> 6] |= uint64_t(1) << (w & 63);
}

void Tslotbelegung::freigeben(int64_t slot)
{
    if (slot < 0 || slot >= anzahl) return;
    const size_t w = size_t(slot >> 6);
    woerter[w] &= ~(uint64_t(1) << (slot & 63));
    // A word with a freed slot cannot be full, so no test is needed.
    voll[w >> 6] &= ~(uint64_t(1) << (w & 63));
}

int64_t Tslotbelegung::erster_freier(int64_t ab) const
{
    if (ab < 0) ab = 0;
    if (ab >= anzahl) return -1;
    size_t w = size_t(ab >> 6);
    // Rest of the first word.
    uint64_t frei = ~woerter[w] & (~uint64_t(0) << (ab & 63));
    if (frei) {
        int64_t s = int64_t(w) * 64 + std::countr_zero(frei);
        // With 70 slots all taken, the first zero bit is 70, past the end, which gives -1.
        return s < anzahl ? s : -1;
    }
    // Next word that is not full, through the summary.
    size_t naechstes = w + 1;
    const size_t wortzahl = woerter.size();
    while (naechstes < wortzahl) {
        size_t g = naechstes >> 6;
        uint64_t nicht_voll = ~voll[g] & (~uint64_t(0) << (naechstes & 63));
        if (nicht_voll) {
            size_t kandidat = g * 64 + size_t(std::countr_zero(nicht_voll));
            if (kandidat >= wortzahl) return -1;
            int64_t s = int64_t(kandidat) * 64 + std::countr_zero(~woerter[kandidat]);
            return s < anzahl ? s : -1;
        }
        // All remaining words of this summary group are full; go on at the next group's first
        // word.
        naechstes = (g + 1) * 64;
    }
    return -1;
}

int64_t Tslotbelegung::erster_belegter(int64_t ab) const
{
    if (ab < 0) ab = 0;
    if (ab >= anzahl) return -1;
    size_t w = size_t(ab >> 6);
    uint64_t belegt = woerter[w] & (~uint64_t(0) << (ab & 63));
    while (!belegt) {
        if (++w >= woerter.size()) return -1;
        belegt = woerter[w];
    }
    const int64_t s = int64_t(w) * 64 + std::countr_zero(belegt);
    return s < anzahl ? s : -1;
}

} // namespace model
