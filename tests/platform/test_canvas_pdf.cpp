// The canvas on PDF and printer devices: line pieces gathered into paths
// keep the strokes the pieces made one by one (order, pen, dash restarts),
// and the print's faster packing leaves the page content as it was.

#include "platform/canvas.h"
#include "platform/pdf_kompression.h"
#include "testumgebung.h"

#include <QFile>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <thread>
#include <zlib.h>

using namespace platform;

namespace {

// What reached the engine: one entry per call, in order.
struct Tstrich {
    QString art;                       // "pfad", "linien", "zug", "rechteck"
    QColor farbe;
    qreal breite = 0;
    Qt::PenStyle stil = Qt::SolidLine;
    std::vector<std::vector<QPoint>> teilpfade;
};

// A paint engine that calls itself a PDF engine and records.
class Aufnahmeengine : public QPaintEngine {
public:
    Aufnahmeengine() : QPaintEngine(AllFeatures) {}
    std::vector<Tstrich> striche;
    QPen stift;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::Pdf; }
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen) stift = s.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath& p) override
    {
        Tstrich& s = neu("pfad");
        for (int i = 0; i < p.elementCount(); ++i) {
            const QPainterPath::Element e = p.elementAt(i);
            if (e.isMoveTo()) s.teilpfade.emplace_back();
            s.teilpfade.back().push_back(QPointF(e.x, e.y).toPoint());
        }
    }
    void drawLines(const QLineF* l, int n) override
    {
        Tstrich& s = neu("linien");
        for (int i = 0; i < n; ++i) s.teilpfade.push_back({l[i].p1().toPoint(), l[i].p2().toPoint()});
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode) override
    {
        Tstrich& s = neu("zug");
        s.teilpfade.emplace_back();
        for (int i = 0; i < n; ++i) s.teilpfade.back().push_back(p[i].toPoint());
    }
    void drawRects(const QRectF*, int) override { neu("rechteck"); }

private:
    Tstrich& neu(const char* art)
    {
        Tstrich s;
        s.art = QString::fromLatin1(art);
        s.farbe = stift.color();
        s.breite = stift.widthF();
        s.stil = stift.style();
        striche.push_back(std::move(s));
        return striche.back();
    }
};

class Aufnahmegeraet : public QPaintDevice {
public:
    mutable Aufnahmeengine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2000;
        case PdmHeight: return 1000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 300;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

using Zug = std::vector<QPoint>;

void zug(Canvas& c, std::initializer_list<QPoint> punkte)
{
    auto p = punkte.begin();
    c.bewegen_nach(p->x(), p->y());
    for (++p; p != punkte.end(); ++p) c.linie_nach(p->x(), p->y());
}

// The largest stream of a PDF, unpacked.
QByteArray groesster_inhalt(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray d = f.readAll();
    QByteArray bester;
    for (qsizetype i = d.indexOf("stream\n"); i >= 0; i = d.indexOf("stream\n", i + 1)) {
        const qsizetype von = i + 7, bis = d.indexOf("endstream", von);
        if (bis < 0) break;
        QByteArray aus(64 << 20, '\0');
        uLongf n = uLongf(aus.size());
        if (uncompress(reinterpret_cast<Bytef*>(aus.data()), &n, reinterpret_cast<const Bytef*>(d.constData() + von),
                       uLong(bis - von)) != Z_OK)
            continue;
        aus.resize(qsizetype(n));
        if (aus.size() > bester.size()) bester = aus;
    }
    return bester;
}

} // namespace

class PdfCanvas : public Testumgebung {
protected:
    Aufnahmegeraet geraet;
    std::vector<Tstrich>& striche = geraet.engine.striche;
    std::unique_ptr<Canvas> canvas =
        std::make_unique<Canvas>(geraet, Geraeteeigenschaften::fuer_groesse(2000, 1000, 300), Zielart::drucker);
    void fertig() { canvas.reset(); }
};

TEST_F(PdfCanvas, LinienzuegeWerdenEinPfadMitIhrenTeilpfaden)
{
    canvas->stift_setzen(clSchwarz, 1);
    zug(*canvas, {{10, 10}, {20, 10}, {20, 10}, {30, 15}, {40, 30}}); // an arc's chords, one piece of no length
    zug(*canvas, {{40, 30}, {50, 30}});                               // meets the last, yet a line of its own
    canvas->bewegen_nach(60, 60);
    canvas->linie_nach(61, 61);
    const QPoint umriss[] = {{100, 100}, {200, 100}, {200, 200}};
    canvas->polylinie(umriss, 3);
    fertig();
    ASSERT_EQ(striche.size(), 1u);
    EXPECT_EQ(striche[0].art, "pfad");
    EXPECT_EQ(striche[0].breite, 0);
    const std::vector<Zug> erwartet = {
        {{10, 10}, {20, 10}, {30, 15}, {40, 30}}, {{40, 30}, {50, 30}}, {{60, 60}, {61, 61}},
        {{100, 100}, {200, 100}, {200, 200}}};
    EXPECT_EQ(striche[0].teilpfade, erwartet);
}

TEST_F(PdfCanvas, GestrichelteStueckeBeginnenIhrMusterJedesNeu)
{
    // Each LineTo was a stroke of its own, whose dashes began anew: so each
    // piece is a subpath (the dash pattern restarts with every subpath).
    canvas->stift_setzen(clSchwarz, 1, Stiftstil::strich);
    canvas->hintergrundmodus_setzen(Hintergrundmodus::transparent);
    zug(*canvas, {{10, 10}, {20, 12}, {30, 16}});
    fertig();
    ASSERT_EQ(striche.size(), 1u);
    EXPECT_EQ(striche[0].stil, Qt::CustomDashLine);
    const std::vector<Zug> erwartet = {{{10, 10}, {20, 12}}, {{20, 12}, {30, 16}}};
    EXPECT_EQ(striche[0].teilpfade, erwartet);
}

TEST_F(PdfCanvas, DeckendeLueckenUndBreiteStifteBleibenEigeneStriche)
{
    // Gaps in the background colour stay as they were drawn.
    canvas->stift_setzen(clSchwarz, 1, Stiftstil::punkt);
    canvas->hintergrundmodus_setzen(Hintergrundmodus::deckend);
    zug(*canvas, {{10, 10}, {20, 10}, {30, 10}});
    // A wide pen: a polyline is one stroke, lines that meet are strokes of
    // their own (their overlapping round ends are smoothed twice, as before).
    canvas->stift_setzen(clSchwarz, 5);
    zug(*canvas, {{100, 100}, {200, 100}, {200, 200}});
    zug(*canvas, {{200, 200}, {100, 200}});
    fertig();
    // Qt strokes the opaque gaps and the dots of each piece apart.
    ASSERT_GE(striche.size(), 4u);
    for (size_t i = 0; i + 2 < striche.size(); ++i)
        EXPECT_EQ(striche[i].teilpfade.size(), 1u) << i;
    const Tstrich& polylinie = striche[striche.size() - 2];
    EXPECT_EQ(polylinie.teilpfade, (std::vector<Zug>{{{100, 100}, {200, 100}, {200, 200}}}));
    EXPECT_EQ(polylinie.breite, 5);
    EXPECT_EQ(striche.back().teilpfade, (std::vector<Zug>{{{200, 200}, {100, 200}}}));
}

TEST_F(PdfCanvas, AllesAndereZeichnetDieGesammeltenStueckeVorher)
{
    // Pen changes and every other operation come after the pieces drawn
    // before them, each piece with the pen it was drawn with.
    canvas->stift_setzen(clRot, 1);
    zug(*canvas, {{10, 10}, {20, 10}});
    canvas->stiftfarbe_setzen(clBlau);
    zug(*canvas, {{20, 10}, {30, 10}});
    canvas->pinselstil_setzen(Pinselstil::hohl);
    canvas->rechteck(0, 0, 50, 50);
    zug(*canvas, {{30, 10}, {40, 10}});
    canvas->unterbrechen();
    zug(*canvas, {{40, 10}, {50, 10}});
    fertig();
    ASSERT_EQ(striche.size(), 5u);
    const char* arten[] = {"pfad", "pfad", "rechteck", "pfad", "pfad"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(striche[i].art, arten[i]) << i;
    EXPECT_EQ(striche[0].farbe, QColor(Qt::red));
    EXPECT_EQ(striche[1].farbe, QColor(Qt::blue));
    EXPECT_EQ(striche[3].teilpfade, (std::vector<Zug>{{{30, 10}, {40, 10}}}));
    EXPECT_EQ(striche[4].teilpfade, (std::vector<Zug>{{{40, 10}, {50, 10}}}));
}

TEST_F(PdfCanvas, LangeLinienfolgenGehenInTeilen)
{
    // A long run of one pen is handed over in parts, not held whole.
    canvas->stift_setzen(clSchwarz, 1);
    canvas->bewegen_nach(0, 0);
    for (int i = 1; i <= 20000; ++i) canvas->linie_nach(i % 2 ? 100 : 0, i);
    fertig();
    ASSERT_GT(striche.size(), 1u);
    size_t punkte = 0;
    QPoint letzter(0, 0);
    for (const Tstrich& s : striche) {
        ASSERT_EQ(s.teilpfade.size(), 1u);
        EXPECT_EQ(s.teilpfade[0].front(), letzter); // each part goes on from the last
        letzter = s.teilpfade[0].back();
        punkte += s.teilpfade[0].size();
    }
    EXPECT_EQ(letzter, QPoint(0, 20000));
    EXPECT_EQ(punkte, 20001 + striche.size() - 1);
}

TEST_F(PdfCanvas, SchnellesPackenLaesstDenSeiteninhaltGleich)
{
    auto seite = [&](const QString& name, bool mit_text = true) {
        QPdfWriter pdf(pfad(name));
        pdf.setResolution(300);
        Canvas c(pdf, Geraeteeigenschaften::fuer_seite(pdf), Zielart::drucker);
        for (int i = 0; i < 2000; ++i) {
            c.stiftfarbe_setzen(TColor(i % 7 * 0x202020));
            zug(c, {{i % 300, i / 2}, {i % 300 + 40, i / 2 + 7}, {i % 300 + 3, i / 2 + 20}});
        }
        if (mit_text) c.text_aus(100, 100, "Plan");
    };
    seite("normal.pdf");
    const int vorher = pdfkompression_zuletzt();
    EXPECT_NE(vorher, 4);
    {
        const Tpdfkompression schnell;
        seite("schnell.pdf");
        // The engine's streams came past the program's zlib entry.
        EXPECT_EQ(pdfkompression_zuletzt(), 4);
        // Another thread keeps the default.
        std::thread([&] { seite("faden.pdf", false); }).join();
        EXPECT_EQ(pdfkompression_zuletzt(), Z_DEFAULT_COMPRESSION);
    }
    seite("danach.pdf");
    EXPECT_EQ(pdfkompression_zuletzt(), Z_DEFAULT_COMPRESSION);
    const QByteArray normal = groesster_inhalt(pfad("normal.pdf"));
    ASSERT_GT(normal.size(), 20000);
    EXPECT_EQ(groesster_inhalt(pfad("schnell.pdf")), normal);
    EXPECT_EQ(groesster_inhalt(pfad("danach.pdf")), normal);
    EXPECT_NE(QFileInfo(pfad("schnell.pdf")).size(), QFileInfo(pfad("normal.pdf")).size());
}
