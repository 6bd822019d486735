/*
 * Converts view records between memory and their packed bytes, renumbers layers to the gapless
 * numbers of the file, and tests picture corners and metafile signatures. The two view converters
 * mirror each other field by field, so a change in one needs the same change in the other. For
 * renumbering, the map is first built from the layer names in pw and then applied to a copy of a
 * view; a 0 in the map stands for a layer or sub-layer without name.
 */
#include "files/zeichnungsdatei_intern.h"

#include <cstring>

#include "platform/zahlen.h"

namespace files::intern {

namespace {
// memcpy lets a value stand at any offset, aligned or not, and pos moves on by its size. The bytes
// keep the machine's own order.
template <class T>
void ablegen(char* d, int& pos, T v)
{
    std::memcpy(d + pos, &v, sizeof(T));
    pos += int(sizeof(T));
}
template <class T>
T holen(const char* d, int& pos)
{
    T v;
    std::memcpy(&v, d + pos, sizeof(T));
    pos += int(sizeof(T));
    return v;
}
} // namespace

QByteArray ansicht_als_bytes(const model::Tansichtdaten& a)
{
    // The fields fill the record exactly: 16 bytes of offsets and zoom, 11 flags, 4160 table
    // bytes, 1 mode byte, two tables of 64 and 4 closing bytes make 4320.
    QByteArray b(ansichtslaenge, '\0');
    char* d = b.data();
    int pos = 0;
    ablegen(d, pos, a.versatz_x);
    ablegen(d, pos, a.versatz_y);
    ablegen(d, pos, a.zoomfaktor);
    for (uint8_t v : {a.sichtbar_flaechen, a.sichtbar_schraffuren, a.sichtbar_texte, a.sichtbar_vermassung,
                      a.sichtbar_bitmaps, a.sichtbar_verlaeufe, a.blattrand, a.sichtbar_stiftbreiten,
                      a.sichtbar_hilfslinien, a.sichtbar_editierte_bemassung, a.sichtbar_platzhalter})
        ablegen(d, pos, v);
    // The tables count from 1 in memory; entry 0 is unused and stays out of the file.
    std::memcpy(d + pos, a.ebenensichtbarkeit.data() + 1, model::ebenentabellengroesse);
    pos += model::ebenentabellengroesse;
    ablegen(d, pos, a.ebenenanzeigemodus);
    std::memcpy(d + pos, a.unterebenenanzeigemodus.data() + 1, 64);
    pos += 64;
    std::memcpy(d + pos, a.aktuelle_unterebenen.data() + 1, 64);
    pos += 64;
    ablegen(d, pos, a.aktuelle_unterebene);
    ablegen(d, pos, a.aktuelle_ebene);
    ablegen(d, pos, a.blatt);
    ablegen(d, pos, a.heftrand_links);
    Q_ASSERT(pos == ansichtslaenge);
    return b;
}

// Reads 4320 bytes without a length check, so the caller must have made sure they are there.
model::Tansichtdaten ansicht_aus_bytes(const char* d)
{
    model::Tansichtdaten a;
    int pos = 0;
    a.versatz_x = holen<int32_t>(d, pos);
    a.versatz_y = holen<int32_t>(d, pos);
    a.zoomfaktor = holen<double>(d, pos);
    for (uint8_t* v : {&a.sichtbar_flaechen, &a.sichtbar_schraffuren, &a.sichtbar_texte, &a.sichtbar_vermassung,
                       &a.sichtbar_bitmaps, &a.sichtbar_verlaeufe, &a.blattrand, &a.sichtbar_stiftbreiten,
                       &a.sichtbar_hilfslinien, &a.sichtbar_editierte_bemassung, &a.sichtbar_platzhalter})
        *v = holen<uint8_t>(d, pos);
    std::memcpy(a.ebenensichtbarkeit.data() + 1, d + pos, model::ebenentabellengroesse);
    pos += model::ebenentabellengroesse;
    a.ebenenanzeigemodus = holen<uint8_t>(d, pos);
    std::memcpy(a.unterebenenanzeigemodus.data() + 1, d + pos, 64);
    pos += 64;
    std::memcpy(a.aktuelle_unterebenen.data() + 1, d + pos, 64);
    pos += 64;
    a.aktuelle_unterebene = holen<uint8_t>(d, pos);
    a.aktuelle_ebene = holen<uint8_t>(d, pos);
    a.blatt = holen<uint8_t>(d, pos);
    a.heftrand_links = holen<uint8_t>(d, pos);
    return a;
}

Tebenenabbildung ebenenabbildung_bilden()
{
    const auto& pw = model::pw;
    Tebenenabbildung m;
    int n = 0;
    for (int l = 1; l <= model::ebenenanzahl; ++l) {
        // An unnamed layer keeps the 0 from initialisation and uses up no number: with layers 1, 3
        // and 7 named, the file numbers are 1, 2 and 3.
        if (pw.ebenennamen[size_t(l)].isEmpty()) continue;
        ++n;
        m.ebene[size_t(l)] = uint8_t(n);
        m.ebene_zurueck[size_t(n)] = uint8_t(l);
        int k = 0;
        for (int s = 1; s <= model::unterebenenanzahl; ++s) {
            if (pw.unterebenennamen[size_t(l)][size_t(s)].isEmpty()) continue;
            ++k;
            m.unterebene[size_t(l)][size_t(s)] = uint8_t(k);
            m.unterebene_zurueck[size_t(l)][size_t(k)] = uint8_t(s);
        }
    }
    return m;
}

model::Tansichtdaten ansicht_umnummerieren(const model::Tansichtdaten& a, const Tebenenabbildung& m)
{
    model::Tansichtdaten b = a;
    // The copy still holds the old numbering; without clearing, entries beyond the last named
    // layer would survive.
    b.ebenensichtbarkeit.fill(0);
    b.unterebenenanzeigemodus.fill(0);
    b.aktuelle_unterebenen.fill(0);
    for (int l = 1; l <= 64; ++l) {
        const int nl = m.ebene[size_t(l)];
        if (!nl) continue;
        b.ebenensichtbarkeit[size_t(nl)] = a.ebenensichtbarkeit[size_t(l)];
        b.unterebenenanzeigemodus[size_t(nl)] = a.unterebenenanzeigemodus[size_t(l)];
        const int gemerkt = a.aktuelle_unterebenen[size_t(l)];
        // The remembered number is a byte and may exceed 64, so its range is checked before it
        // serves as an index.
        b.aktuelle_unterebenen[size_t(nl)] = (gemerkt >= 1 && gemerkt <= 64) ? m.unterebene[size_t(l)][size_t(gemerkt)] : 0;
        for (int s = 1; s <= 64; ++s) {
            const int ns = m.unterebene[size_t(l)][size_t(s)];
            // Layers take places 1 to 64, the sub-layers of layer l follow from l * 64 + 1. Layer
            // 3, sub-layer 2 (place 194) moves to 129 when their file numbers are 2 and 1.
            if (ns) b.ebenensichtbarkeit[size_t(nl * 64 + ns)] = a.ebenensichtbarkeit[size_t(l * 64 + s)];
        }
    }
    const int l = a.aktuelle_ebene;
    b.aktuelle_ebene = (l >= 1 && l <= 64) ? m.ebene[size_t(l)] : 0;
    const int s = a.aktuelle_unterebene;
    b.aktuelle_unterebene = (l >= 1 && l <= 64 && s >= 1 && s <= 64) ? m.unterebene[size_t(l)][size_t(s)] : 0;
    return b;
}

bool eckpunkte_achsparallel(double p0x, double p0y, double p1x, double p1y, double p2x, double p2y)
{
    // 100.2 and 100.4 count as equal, 100.4 and 100.6 do not, although both pairs are 0.2 apart.
    return platform::runden64(p1y) == platform::runden64(p0y) && platform::runden64(p2x) == platform::runden64(p0x);
}

bool metafile_erkennen(const QByteArray& b)
{
    if (b.size() < 18) return false;
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData());
    // Numbers are put together from unsigned bytes, low byte first, so the result depends neither
    // on the sign of char nor on alignment.
    auto u16 = [u](int i) { return uint32_t(u[i]) | (uint32_t(u[i + 1]) << 8); };
    auto u32 = [u16](int i) { return u16(i) | (u16(i + 2) << 16); };
    if (u32(0) == 0x9AC6CDD7u) return true;                              // placeable WMF
    if ((u16(0) == 1 || u16(0) == 2) && u16(2) == 9) return true;         // plain WMF header
    if (u32(0) == 1 && b.size() >= 44 && u32(40) == 0x464D4520u) return true; // EMF " EMF"
    return false;
}

} // namespace files::intern
