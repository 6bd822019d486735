// Lines through the canvas against the same lines straight through QPainter,
// on the 1920 x 1080 24-bit off-screen bitmap.

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int anzahl = 100000;

struct Strecke {
    QPoint a, b;
};

// Built on the first call and then shared, so all benchmarks here draw the same lines. The fixed
// start value makes them the same in every run too.
const std::vector<Strecke>& strecken()
{
    static std::vector<Strecke> s = [] {
        std::vector<Strecke> v;
        uint32_t z = 1;
        auto zufall = [&](int n) {
            // A linear congruential generator that relies on unsigned overflow. Its lowest bits
            // repeat after short periods, so the shift drops eight of them. From z = 1 the next
            // state is 1103527590, which gives 4310654 after the shift and 254 for n = 1920.
            z = z * 1103515245u + 12345u;
            return int((z >> 8) % uint32_t(n));
        };
        for (int i = 0; i < anzahl; ++i) {
            const QPoint a(zufall(1920), zufall(1080));
            // Each offset lies between -30 and 30, so lines are at most about 42 pixels long, and
            // some end outside the bitmap and need clipping.
            v.push_back({a, a + QPoint(zufall(61) - 30, zufall(61) - 30)});
        }
        return v;
    }();
    return s;
}

void QPainterLinien(benchmark::State& st)
{
    QImage bild(1920, 1080, QImage::Format_BGR888);
    for (auto _ : st) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        // Width 0 is Qt's cosmetic pen, one pixel wide whatever the transformation.
        QPen stift(Qt::black, 0);
        stift.setCapStyle(Qt::FlatCap);
        p.setPen(stift);
        for (const auto& s : strecken()) p.drawLine(s.a, s.b);
    }
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(QPainterLinien)->Unit(benchmark::kMillisecond);

void CanvasLinien(benchmark::State& st)
{
    QImage bild(1920, 1080, QImage::Format_BGR888);
    for (auto _ : st) {
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
        int i = 0;
        for (const auto& s : strecken()) {
            // Runs through eight greys from 0 to 0xE0E0E0, so the pen differs from one line to the
            // next and white, the background, does not occur.
            c.stiftfarbe_setzen((i++ & 7) * 0x202020); // colour changes as between elements
            c.bewegen_nach(s.a.x(), s.a.y());
            c.linie_nach(s.b.x(), s.b.y());
        }
    }
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(CanvasLinien)->Unit(benchmark::kMillisecond);

void CanvasStrichlinien(benchmark::State& st)
{
    // Dashed lines as the renderer draws them: one poly-polyline of runs per segment.
    QImage bild(1920, 1080, QImage::Format_BGR888);
    // Kept outside the loops so that clear() leaves the memory in place and the segments do not
    // each allocate.
    std::vector<QPoint> laeufe;
    std::vector<int> anzahlen;
    for (auto _ : st) {
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
        for (const auto& s : strecken()) {
            laeufe.clear();
            anzahlen.clear();
            // Sixths 0, 2 and 4 are drawn and the others left as gaps. From (100, 100) to (130,
            // 100) d is (5, 0) and the dashes cover x = 100 to 105, 110 to 115 and 120 to 125.
            const QPointF d = QPointF(s.b - s.a) / 6.0;
            for (int k = 0; k < 6; k += 2) {
                laeufe.push_back((QPointF(s.a) + d * k).toPoint());
                laeufe.push_back((QPointF(s.a) + d * (k + 1)).toPoint());
                anzahlen.push_back(2);
            }
            c.polypolylinie(laeufe.data(), anzahlen.data(), int(anzahlen.size()));
        }
    }
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(CanvasStrichlinien)->Unit(benchmark::kMillisecond);

void CanvasBreiteLinien(benchmark::State& st)
{
    QImage bild(1920, 1080, QImage::Format_BGR888);
    for (auto _ : st) {
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
        // Set anew in each pass because the canvas is new as well.
        c.stiftbreite_setzen(3);
        for (const auto& s : strecken()) {
            c.bewegen_nach(s.a.x(), s.a.y());
            c.linie_nach(s.b.x(), s.b.y());
        }
    }
    st.SetItemsProcessed(st.iterations() * anzahl);
}
BENCHMARK(CanvasBreiteLinien)->Unit(benchmark::kMillisecond);

} // namespace

