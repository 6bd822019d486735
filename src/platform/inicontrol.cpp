/*
 * Reads and builds the semicolon lists and compares a version entry. The list readers share one
 * walker, zerlegen, which cuts the text into items and hands each with its index to a lambda; the
 * lambda converts the item, stores it in its slot and ends the walk by returning false. The walker
 * stops at the size of the span, so an index it hands out is a valid slot.
 */
#include "platform/inicontrol.h"

#include "platform/inidatei.h"
#include "platform/inidatei_zahlen.h"

namespace platform {

namespace {

// What a last item without its ";" means: als_eintrag reads "1;25" as 1 and 25, fehler refuses it
// after 1 has been stored.
enum class Rest { als_eintrag, fehler };

// Walks the items of a list text. A rest of one character ends the walk
// unread; a longer rest without ";" is read as the last item when `rest` says
// so, otherwise it is an empty item (the strict readers fail on it).
template <typename F>
bool zerlegen(const QString& text, size_t kapazitaet, Rest rest, F eintrag)
{
    QString t = text;
    size_t i = 0;
    while (t.size() > 1 && i < kapazitaet) {
        const qsizetype p = t.indexOf(QLatin1Char(';'));
        QString teil;
        if (p < 0) {
            if (rest == Rest::fehler) return eintrag(i, QString());
            teil = t;
            t.clear();
        } else {
            teil = t.left(p);
            t.remove(0, p + 1);
        }
        if (!eintrag(i, teil)) return false;
        ++i;
    }
    // Also reached with text left over once the slots are full, and with fewer items than slots;
    // presetting the slots not reached is up to the caller.
    return true;
}

} // namespace

std::optional<double> kommazahl_umwandeln(const QString& text) { return zahl_aus_text(text); }

bool kommazahlenliste_zerlegen(const QString& text, std::span<double> ziel)
{
    return zerlegen(text, ziel.size(), Rest::als_eintrag, [&](size_t i, const QString& teil) {
        const auto w = kommazahl_umwandeln(teil);
        if (!w) return false;
        ziel[i] = *w;
        return true;
    });
}

bool ganzzahlenliste_zerlegen(const QString& text, std::span<int32_t> ziel)
{
    // Cleared here since the walk may end before the last slot and a bad item is skipped, not
    // stored: "4;x;6;" gives 4, 0, 6.
    for (auto& z : ziel) z = 0;
    return zerlegen(text, ziel.size(), Rest::als_eintrag, [&](size_t i, const QString& teil) {
        const auto w = ganzzahl_aus_text(teil);
        if (w) ziel[i] = *w;
        return true;
    });
}

bool ganzzahlenliste_streng_zerlegen(const QString& text, std::span<int32_t> ziel)
{
    return zerlegen(text, ziel.size(), Rest::fehler, [&](size_t i, const QString& teil) {
        const auto w = ganzzahl_aus_text(teil);
        if (!w) return false;
        ziel[i] = *w;
        return true;
    });
}

bool bytewerteliste_zerlegen(const QString& text, std::span<uint8_t> ziel)
{
    return zerlegen(text, ziel.size(), Rest::fehler, [&](size_t i, const QString& teil) {
        const auto w = ganzzahl_aus_text(teil);
        if (!w) return false;
        // Wraps instead of refusing: 256 is stored as 0 and -1 as 255.
        ziel[i] = static_cast<uint8_t>(*w & 0xFF);
        return true;
    });
}

bool schalterliste_zerlegen(const QString& text, std::span<bool> ziel)
{
    return zerlegen(text, ziel.size(), Rest::fehler, [&](size_t i, const QString& teil) {
        const auto w = ganzzahl_aus_text(teil);
        if (!w) return false;
        ziel[i] = *w == 1;
        return true;
    });
}

QString kommazahlenliste_bilden(std::span<const double> werte)
{
    QString t;
    for (double w : werte) {
        t += zahl_fest_als_text(w, 7, 2);
        t += QLatin1Char(';');
    }
    return t;
}

QString ganzzahlenliste_bilden(std::span<const int32_t> werte)
{
    QString t;
    for (int32_t w : werte) {
        t += QString::number(w);
        t += QLatin1Char(';');
    }
    return t;
}

bool ini_version_pruefen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                         const QString& erwartet)
{
    const TIniDatei ini(datei);
    // The file is loaded anew on every call; a missing file or section reads like a missing key,
    // and the comparison regards case.
    return ini.lesen_text(abschnitt, schluessel, QStringLiteral("keine Version")) == erwartet;
}

} // namespace platform
