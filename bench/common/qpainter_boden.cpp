/*
 * Replays recorded canvas calls through QPainter in two ways. bare_zeichnen keeps the recorded
 * order and sets the pen anew for each primitive. buendeln sorts the primitives into batches of
 * equal kind and drawing attributes, which gebuendelt_zeichnen then draws one after the other.
 * Batches follow the first appearance of their attributes, so overlapping primitives may be
 * painted in another order than recorded. Building the batches is a separate step, so drawing can
 * be timed without it.
 */
#include "common/qpainter_boden.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace bench {

// The reference stays valid as long as this store, since a std::map does not move its entries when
// others are added.
const QFont& Tschriftvorrat::schrift(const platform::Logfont& l)
{
    const QString schluessel = l.schriftname + QString::number(l.hoehe);
    auto it = schriften_.find(schluessel);
    if (it == schriften_.end()) {
        QFont f(l.schriftname);
        // Qt needs a pixel size above zero: heights of -12 and 12 both give 12, a height of 0
        // gives 1.
        f.setPixelSize(std::max(1, std::abs(l.hoehe)));
        f.setKerning(false);
        if (!glatt_) f.setStyleStrategy(QFont::NoAntialias);
        it = schriften_.emplace(schluessel, f).first;
    }
    return it->second;
}

namespace {
// Red sits in the lowest byte: 0x80C0E0 becomes red 224, green 192, blue 128.
QColor qfarbe(TColor f) { return QColor(int(f & 0xFF), int((f >> 8) & 0xFF), int((f >> 16) & 0xFF)); }
} // namespace

void bare_zeichnen(QPainter& m, const platform::Aufzeichnung& aufzeichnung)
{
    Tschriftvorrat vorrat(false);
    // Points into `vorrat`. While it is null, the first text sets its font even if that equals the
    // default-constructed `letzte`.
    const QFont* schrift = nullptr;
    platform::Logfont letzte;
    int aufstieg = 0;
    QPoint stelle;
    for (const platform::Aufruf& a : aufzeichnung.aufrufe) {
        switch (a.art) {
        case platform::Aufrufart::bewegen: stelle = a.punkte[0]; break;
        case platform::Aufrufart::linie:
            // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation; recorded
            // widths up to 1 map to it.
            m.setPen(QPen(qfarbe(a.stiftfarbe), a.stiftbreite <= 1 ? 0 : a.stiftbreite));
            m.drawLine(a.punkte[0], a.punkte[1]);
            stelle = a.punkte[1];
            break;
        case platform::Aufrufart::polylinie:
            m.setPen(QPen(qfarbe(a.stiftfarbe), a.stiftbreite <= 1 ? 0 : a.stiftbreite));
            m.drawPolyline(a.punkte.data(), int(a.punkte.size()));
            break;
        case platform::Aufrufart::polygon:
            m.setPen(QPen(qfarbe(a.stiftfarbe), a.stiftbreite <= 1 ? 0 : a.stiftbreite));
            // A default QBrush fills nothing, so only the outline is drawn.
            m.setBrush(a.pinselstil == platform::Pinselstil::hohl ? QBrush() : QBrush(qfarbe(a.pinselfarbe)));
            m.drawPolygon(a.punkte.data(), int(a.punkte.size()));
            break;
        case platform::Aufrufart::text: {
            // Font and metrics are renewed only when the font changes from one text to the next.
            if (!schrift || !(a.schrift == letzte)) {
                schrift = &vorrat.schrift(a.schrift);
                m.setFont(*schrift);
                aufstieg = QFontMetrics(*schrift).ascent();
                letzte = a.schrift;
            }
            m.setPen(qfarbe(a.textfarbe));
            // drawText takes the baseline, while the recorded point is treated as the top of the
            // text; the ascent makes up the difference.
            m.drawText(QPointF(a.punkte[0].x(), a.punkte[0].y() + aufstieg), a.text);
            break;
        }
        default: break;
        }
    }
}

// Gives one batch per distinct key. Within a batch the primitives keep their recorded order.
std::vector<Tbuendel> buendeln(const platform::Aufzeichnung& aufzeichnung)
{
    std::vector<Tbuendel> b;
    // Holds positions in `b` instead of pointers, because `b` moves its elements when it grows.
    // For the same reason a reference from `holen` is good only until the next call.
    std::map<QString, size_t> index;
    auto holen = [&](const QString& schluessel, int art) -> Tbuendel& {
        // b.size() is the place a new batch will take; for a known key emplace changes nothing and
        // gives the stored place.
        auto [it, neu] = index.emplace(schluessel, b.size());
        if (neu) {
            b.emplace_back();
            b.back().art = art;
        }
        return b[it->second];
    };
    for (const platform::Aufruf& a : aufzeichnung.aufrufe) {
        const QPen stift(qfarbe(a.stiftfarbe), a.stiftbreite <= 1 ? 0 : a.stiftbreite);
        // The leading letter added below keeps kinds with the same pen apart: "l 255 2" for lines,
        // "z 255 2" for polylines.
        const QString pen = QString::number(a.stiftfarbe) + u' ' + QString::number(a.stiftbreite);
        switch (a.art) {
        case platform::Aufrufart::linie: {
            Tbuendel& t = holen(QStringLiteral("l ") + pen, 0);
            t.stift = stift;
            t.linien.emplace_back(a.punkte[0], a.punkte[1]);
            break;
        }
        case platform::Aufrufart::polylinie: {
            Tbuendel& t = holen(QStringLiteral("z ") + pen, 1);
            t.stift = stift;
            t.zuege.push_back(a.punkte);
            break;
        }
        case platform::Aufrufart::polygon: {
            const bool hohl = a.pinselstil == platform::Pinselstil::hohl;
            // A hollow polygon ends its key in "h", so its brush colour does not split the batch.
            Tbuendel& t = holen(QStringLiteral("p ") + pen + (hohl ? QStringLiteral(" h") : QStringLiteral(" ") + QString::number(a.pinselfarbe)), 2);
            t.stift = stift;
            t.pinsel = hohl ? QBrush() : QBrush(qfarbe(a.pinselfarbe));
            t.zuege.push_back(a.punkte);
            break;
        }
        case platform::Aufrufart::text: {
            Tbuendel& t = holen(QStringLiteral("t ") + a.schrift.schriftname + u' ' + QString::number(a.schrift.hoehe) + u' ' +
                                    QString::number(a.textfarbe),
                                3);
            // Font, pen and ascent are set up once, with the first text. The font is copied out
            // before the temporary store is destroyed.
            if (t.texte.empty()) {
                t.stift = QPen(qfarbe(a.textfarbe));
                t.schrift = Tschriftvorrat(false).schrift(a.schrift);
                t.aufstieg = QFontMetrics(t.schrift).ascent();
            }
            t.texte.emplace_back(a.punkte[0], a.text);
            break;
        }
        default: break;
        }
    }
    return b;
}

void gebuendelt_zeichnen(QPainter& m, const std::vector<Tbuendel>& buendel)
{
    for (const Tbuendel& t : buendel) {
        m.setPen(t.stift);
        switch (t.art) {
        // All lines of a pen go out in one call; polylines and polygons still need one call each,
        // but share the pen and brush.
        case 0: m.drawLines(t.linien.data(), int(t.linien.size())); break;
        case 1:
            for (const auto& z : t.zuege) m.drawPolyline(z.data(), int(z.size()));
            break;
        case 2:
            m.setBrush(t.pinsel);
            for (const auto& z : t.zuege) m.drawPolygon(z.data(), int(z.size()));
            break;
        default:
            m.setFont(t.schrift);
            for (const auto& [p, text] : t.texte) m.drawText(QPointF(p.x(), p.y() + t.aufstieg), text);
            break;
        }
    }
}

} // namespace bench
