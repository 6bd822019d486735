// Walks through the running window with wall lines, single-line texts and
// groups that only files bring (ZKX drawings and symbol files written byte
// by byte after their formats' tables, opened from their menu entries), and
// with a picture scrolled across the view's edge: what the surface shows of
// them and what a click on them picks.

#include "bildvergleich.h"
#include "fremdgang_test.h"
#include "tinte_test.h"
#include "input/flaeche.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <functional>
#include <vector>

using model::pw;
using tinte_test::tinte_bei;

namespace {

class WalkWk : public Fremdgang {
protected:
    // The off-screen picture of the surface after a full redraw.
    QImage voll()
    {
        pw.teilaufbau = 0;
        fenster->Figurzeichnen();
        QApplication::processEvents();
        return flaechenbild();
    }
    // What the surface shows now, without drawing anything again.
    QImage flaechenbild() const
    {
        const QSize s = fenster->Zeichenflaeche()->size();
        return fenster::flaeche.bildpuffer.copy(0, 0, s.width(), s.height());
    }
    // Ink within one pixel of the view point of a world point.
    static bool tinte_um(const QImage& b, QPointF welt)
    {
        const int x = vx(welt.x()), y = vy(welt.y());
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (tinte_bei(b, x + dx, y + dy)) return true;
        return false;
    }
    // An empty spot of the sheet, left of what the walks draw.
    QPoint leerstelle() { return auf_blatt(30, 150); }
    // A single click with the pointer on an empty spot of the sheet, then
    // the click under test; the positions that are selected afterwards.
    std::vector<int32_t> gewaehlt_nach_klick(QPoint wo, Qt::KeyboardModifiers mit = Qt::NoModifier)
    {
        knopf_klicken("Toolbutton158");
        klick(leerstelle());
        QApplication::processEvents();
        EXPECT_TRUE(markiert().empty());
        tasten = mit;
        klick(wo);
        tasten = Qt::NoModifier;
        QApplication::processEvents();
        return markiert();
    }
    // A click on an arrow of a scroll bar (the far one `vor`, else the near
    // one), as the mouse gives it.
    static void pfeil_klicken(QScrollBar* b, bool vor)
    {
        QStyleOptionSlider o;
        o.initFrom(b);
        o.orientation = b->orientation();
        o.minimum = b->minimum();
        o.maximum = b->maximum();
        o.sliderPosition = b->sliderPosition();
        o.sliderValue = b->value();
        o.singleStep = b->singleStep();
        o.pageStep = b->pageStep();
        o.subControls = QStyle::SC_All;
        const QPoint p =
            b->style()
                ->subControlRect(QStyle::CC_ScrollBar, &o, vor ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, b)
                .center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), b->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(b, &e);
        }
        QApplication::processEvents();
    }
    // The box of a picture's corners in view pixels now.
    static QRect bildrahmen(int32_t p)
    {
        const model::Tbildecken e = model::bitmap_eckpunkte_lesen(p);
        return QRect(QPoint(vx(e.p0x), vy(e.p0y)), QPoint(vx(e.p1x), vy(e.p2y)));
    }
    // Where the rectangle `r` (view pixels) reaches into the view, inside the
    // surface's black frame and `rand` pixels within `r`, the middle and the
    // corners of that part have one of the `farben`.
    static bool zeigt(const QImage& b, QRect r, int rand, const std::vector<QRgb>& farben)
    {
        const QRect teil = r.adjusted(rand, rand, -rand, -rand) & QRect(QPoint(1, 1), b.size() - QSize(2, 2));
        if (teil.isEmpty()) return true;
        for (const QPoint q : {teil.center(), teil.topLeft(), teil.topRight(), teil.bottomLeft(), teil.bottomRight()})
            if (std::find(farben.begin(), farben.end(), b.pixel(q)) == farben.end()) return false;
        return true;
    }
    // The view scrolled by the arrows of the scroll bars until the rectangle
    // `rahmen` gives (view pixels) has left it over the left edge, back again,
    // then the same over the top edge: every step shows what a full redraw
    // shows, and the part of the rectangle in view shows its `farben`.
    void ueber_die_kanten(const std::function<QRect()>& rahmen, int rand, const std::vector<QRgb>& farben)
    {
        const QRect start = rahmen();
        ASSERT_TRUE(fenster->Zeichenflaeche()->rect().intersects(start));
        for (QScrollBar* b : {fenster->hscrollbar(), fenster->vscrollbar()}) {
            const bool waagrecht = b == fenster->hscrollbar();
            SCOPED_TRACE(waagrecht ? "across the left edge" : "across the top edge");
            (void)voll();
            int schritte = 0;
            for (; schritte < 400; ++schritte) {
                const QRect r = rahmen();
                if ((waagrecht ? r.right() : r.bottom()) < -2) break;
                const int32_t vorher = waagrecht ? pw.versatz_x : pw.versatz_y;
                pfeil_klicken(b, true);
                ASSERT_GT(waagrecht ? pw.versatz_x : pw.versatz_y, vorher) << "the view did not scroll";
                const QImage gerollt = flaechenbild();
                ASSERT_TRUE(zeigt(gerollt, rahmen(), rand, farben)) << "step " << schritte;
                ASSERT_EQ(unterschied(gerollt, voll()), QRect()) << "step " << schritte;
            }
            ASSERT_LT(schritte, 400);
            for (int k = 0; k < schritte; ++k) {
                pfeil_klicken(b, false);
                const QImage gerollt = flaechenbild();
                ASSERT_TRUE(zeigt(gerollt, rahmen(), rand, farben)) << "back, step " << k;
                ASSERT_EQ(unterschied(gerollt, voll()), QRect()) << "back, step " << k;
            }
            EXPECT_EQ(rahmen(), start);
        }
    }
};

// A symbol file (".DRS", drawn at 1:100) holding a wall line from (40, 30)
// to (100, 30) and the single-line text "Wandtext" at (50, 60), 5 mm high.
QByteArray wand_und_text_symbol()
{
    files::Tschreibstrom w;
    w.byte(13);
    w.bytes(QByteArray("Dralmin850Sym"));
    w.int32(0); // an empty preview: its length, then one byte more
    w.byte(0);
    w.byte(0); // no pens
    w.bytes(QByteArray(240, '\1'));
    w.float64(100);
    w.tag('O');
    for (double v : {40.0, 30.0, 100.0, 30.0}) w.float64(v);
    w.tag('T');
    for (double v : {50.0, 60.0}) w.float64(v);
    w.float32(5), w.float32(100), w.float32(0);
    for (int i = 0; i < 6; ++i) w.byte(0); // bold, italic, underline, three further bytes
    w.kurztext(QStringLiteral("Wandtext"));
    w.kurztext(QStringLiteral("Arial"));
    w.tag('Z');
    return w.daten();
}

QByteArray png(int b, int h)
{
    QImage bild(b, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) bild.setPixel(x, y, x < b / 2 ? qRgb(200, 30, 30) : qRgb(30, 30, 200));
    QByteArray d;
    QBuffer puffer(&d);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return d;
}

} // namespace

// Wall lines awaiting the wall merge, as a ZKX drawing brings them, are kept
// but never drawn, and a click right on one picks nothing, also where it
// crosses another wall line; a plain line beside them is drawn and picked.
TEST_F(WalkWk, WallLinesOfADrawingAreNeitherDrawnNorPicked)
{
    testdateien::Zkx z;
    z.tag('L').punkte({50, 40, 250, 40});
    z.tag('O').punkte({50, 80, 250, 80});
    z.tag('L').punkte({50, 120, 250, 120});
    z.tag('O').punkte({150, 60, 150, 100});
    z.ende();
    oeffnen(ablegen(QStringLiteral("wand.zkx"), z.daten()));
    ASSERT_EQ(pw.objektanzahl, 4);
    ASSERT_EQ(model::objektart_lesen(2), model::art_wandlinie);
    ASSERT_EQ(model::objektart_lesen(4), model::art_wandlinie);

    const QImage b = voll();
    const QPointF ecke(pw.blatt_x, pw.blatt_y);
    for (double x : {60.0, 100.0, 140.0, 160.0, 200.0, 240.0}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(tinte_um(b, ecke + QPointF(x, 40)));
        EXPECT_TRUE(tinte_um(b, ecke + QPointF(x, 120)));
        EXPECT_FALSE(tinte_um(b, ecke + QPointF(x, 80)));
    }
    for (double y : {65.0, 75.0, 80.0, 90.0})
        EXPECT_FALSE(tinte_um(b, ecke + QPointF(150, y))) << y;

    for (const QPoint wo : {auf_blatt(100, 80), auf_blatt(150, 80), auf_blatt(150, 70)}) {
        SCOPED_TRACE(testing::Message() << wo.x() << "," << wo.y());
        EXPECT_TRUE(gewaehlt_nach_klick(wo).empty());
        EXPECT_EQ(pw.einzelobjekt_bearbeitung, 0);
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
    }
    EXPECT_EQ(gewaehlt_nach_klick(auf_blatt(100, 40)), std::vector<int32_t>{1});
}

// A symbol file brings a single-line text and a wall line in a group named
// after the file. On the surface the text shows inside its box and the wall
// line nowhere; with the symbols switched off the whole group is gone, and
// back with them on. A click on the wall line picks nothing; one inside the
// text's box picks the whole symbol, with Shift the text alone.
TEST_F(WalkWk, SymbolTextShowsAndIsPickedByItsBoxItsWallLineNever)
{
    // The empty sheet after a click on it, which leaves its mark; the
    // symbol lands at the point clicked last.
    knopf_klicken("Toolbutton158");
    klick(leerstelle());
    const QImage leer = voll();
    oeffnen(ablegen(QStringLiteral("wand.DRS"), wand_und_text_symbol()),
            QStringLiteral("Dralmin Symbole (*.drs *.DRS)"), "Laden1");
    ASSERT_EQ(pw.einfuegeposition, 4);
    ASSERT_EQ(model::objektart_lesen(1), model::art_gruppenanfang);
    ASSERT_EQ(model::objektart_lesen(2), model::art_wandlinie);
    ASSERT_EQ(model::objektart_lesen(3), model::art_text);
    ASSERT_EQ(model::objektart_lesen(4), model::art_gruppenende);
    ASSERT_TRUE(pw.sichtbar_symbole);

    const auto* wand = model::linie_datensatz(2);
    ASSERT_NE(wand, nullptr);
    const model::Ttextrahmen r = model::textrahmen_berechnen(3);
    QRect kasten;
    for (int i = 0; i < 4; ++i) kasten |= QRect(vx(r.x[i]), vy(r.y[i]), 1, 1);
    ASSERT_GT(kasten.width(), 10);
    ASSERT_TRUE(fenster->Zeichenflaeche()->rect().contains(kasten));
    const QRect auf_wand(QPoint(vx(wand->x1), vy(wand->y1) - 1), QPoint(vx(wand->x2), vy(wand->y2) + 1));
    ASSERT_FALSE(auf_wand.intersects(kasten));

    knopf_klicken("Toolbutton158");
    klick(leerstelle());
    QApplication::processEvents();
    ASSERT_TRUE(markiert().empty());
    // Shown, the symbol changes the surface within the text's box alone;
    // hidden, nothing of it is left.
    const QImage gezeigt = voll();
    const QRect anders = unterschied(gezeigt, leer);
    EXPECT_FALSE(anders.isEmpty());
    EXPECT_TRUE(kasten.adjusted(-1, -1, 1, 1).contains(anders))
        << anders.x() << "," << anders.y() << " " << anders.width() << "x" << anders.height() << " in " << kasten.x()
        << "," << kasten.y() << " " << kasten.width() << "x" << kasten.height();
    knopf_klicken("ToolButton84");
    ASSERT_EQ(pw.sichtbar_symbole, 0);
    EXPECT_EQ(unterschied(voll(), leer), QRect());
    knopf_klicken("ToolButton84");
    ASSERT_EQ(pw.sichtbar_symbole, 1);
    EXPECT_EQ(unterschied(voll(), gezeigt), QRect());

    EXPECT_TRUE(gewaehlt_nach_klick(auf_wand.center()).empty());
    EXPECT_EQ(gewaehlt_nach_klick(kasten.center()), (std::vector<int32_t>{1, 2, 3, 4}));
    // A click on the text's first or last ink picks it.
    for (const QPoint tinte : {QPoint(anders.left(), anders.center().y()), QPoint(anders.right(), anders.center().y())}) {
        QPoint wo = tinte;
        // The ink pixel of that column nearest the text's middle line.
        for (int dy = 0; dy <= anders.height() / 2; ++dy) {
            if (gezeigt.pixel(tinte.x(), tinte.y() + dy) != leer.pixel(tinte.x(), tinte.y() + dy)) {
                wo = tinte + QPoint(0, dy);
                break;
            }
            if (gezeigt.pixel(tinte.x(), tinte.y() - dy) != leer.pixel(tinte.x(), tinte.y() - dy)) {
                wo = tinte - QPoint(0, dy);
                break;
            }
        }
        SCOPED_TRACE(testing::Message() << "ink at " << wo.x() << "," << wo.y());
        EXPECT_EQ(gewaehlt_nach_klick(wo), (std::vector<int32_t>{1, 2, 3, 4}));
    }
    EXPECT_EQ(gewaehlt_nach_klick(kasten.center(), Qt::ShiftModifier), std::vector<int32_t>{3});
}

// Group markers draw nothing of their own: a drawing with its line in a
// group shows exactly what the same drawing without the group shows. With
// the symbols switched off, a group whose name marks a symbol ("SYM", "SY2",
// "DRS" or "DET" in any case) is hidden as a whole, any other stays.
TEST_F(WalkWk, GroupsDrawOnlyTheirMembersAndSymbolGroupsHideWhole)
{
    auto zeichnung = [](const QString& gruppe) {
        testdateien::Zkx z;
        z.tag('L').punkte({40, 30, 300, 30});
        if (!gruppe.isEmpty()) z.tag('G').punkte({0, 0, 1, 1}).text(gruppe);
        z.tag('L').punkte({60, 60, 200, 130});
        z.tag('L').punkte({60, 130, 200, 60});
        if (!gruppe.isEmpty()) z.tag('Y');
        z.ende();
        return z.daten();
    };
    oeffnen(ablegen(QStringLiteral("ohne.zkx"), zeichnung(QString())));
    ASSERT_EQ(pw.objektanzahl, 3);
    const QImage ohne = voll();
    const QPointF ecke(pw.blatt_x, pw.blatt_y);
    ASSERT_TRUE(tinte_um(ohne, ecke + QPointF(60, 60)));

    struct Fall {
        const char* name;
        bool symbol;
    };
    const Fall faelle[] = {
        {"Tisch", false},    {"stuhl.drs", true}, {"DETAIL 3", true}, {"Symbol", true},
        {"alt.sy2", true},   {"Sy 2", false},     {"De-Tail", false},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffnen(ablegen(QStringLiteral("gruppe%1.zkx").arg(++n), zeichnung(QString::fromUtf8(f.name))));
        ASSERT_EQ(pw.objektanzahl, 5);
        ASSERT_EQ(model::objektart_lesen(2), model::art_gruppenanfang);
        EXPECT_EQ(unterschied(voll(), ohne), QRect());

        knopf_klicken("ToolButton84");
        ASSERT_EQ(pw.sichtbar_symbole, 0);
        const QImage b = voll();
        EXPECT_TRUE(tinte_um(b, ecke + QPointF(100, 30))) << "the line outside the group";
        for (const QPointF p : {QPointF(60, 60), QPointF(130, 95), QPointF(200, 60)})
            EXPECT_EQ(tinte_um(b, ecke + p), !f.symbol) << p.x() << "," << p.y();
        knopf_klicken("ToolButton84");
        ASSERT_EQ(pw.sichtbar_symbole, 1);
    }
}

// A picture imported from the picture menu lands at the sheet's corner.
// Scrolled by the scroll bars' arrows until it has left the view over the
// left and the top edge and back again, every step shows what a full redraw
// shows: the strip that comes into view draws the part of the picture that
// reaches into it, even when no corner of the picture lies in the strip.
TEST_F(WalkWk, PictureScrolledAcrossTheViewEdgeShowsWhatLiesInView)
{
    ablegen(QStringLiteral("bild.png"), png(300, 150));
    oeffnen(ordner.filePath(QStringLiteral("bild.png")), QString(), "Bitmap2");
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(model::objektart_lesen(p), model::art_bild);
    knopf_klicken("Toolbutton158");
    klick(leerstelle());
    QApplication::processEvents();
    ASSERT_TRUE(markiert().empty());

    ASSERT_GT(bildrahmen(p).width(), 20);
    ueber_die_kanten([p] { return bildrahmen(p); }, 1, {qRgb(200, 30, 30), qRgb(30, 30, 200)});
}

// The pixel-based fill of the pointer's bar fills the inside of four lines
// with a fill picture in the fill colour. It is drawn where it lies, also
// while scrolled across the view's edges, and a click inside picks it.
TEST_F(WalkWk, FillPictureShowsWhereItLiesAndIsPickedInside)
{
    testdateien::Zkx z;
    z.tag('L').punkte({60, 60, 160, 60});
    z.tag('L').punkte({160, 60, 160, 110});
    z.tag('L').punkte({160, 110, 60, 110});
    z.tag('L').punkte({60, 110, 60, 60});
    z.ende();
    oeffnen(ablegen(QStringLiteral("rahmen.zkx"), z.daten()));
    ASSERT_EQ(pw.objektanzahl, 4);
    knopf_klicken("Toolbutton158");
    knopf_klicken("SpeedButton58");
    klick(auf_blatt(110, 85));
    QApplication::processEvents();
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(model::objektart_lesen(p), model::art_fuellbild);
    const QRgb fuellfarbe = qRgb(int(pw.flaechenfarbe & 0xFF), int((pw.flaechenfarbe >> 8) & 0xFF),
                                 int((pw.flaechenfarbe >> 16) & 0xFF));
    ASSERT_NE(fuellfarbe, qRgb(255, 255, 255));

    EXPECT_EQ(gewaehlt_nach_klick(auf_blatt(110, 85)), std::vector<int32_t>{p});
    klick(leerstelle());
    QApplication::processEvents();
    ASSERT_TRUE(markiert().empty());
    ASSERT_TRUE(zeigt(voll(), bildrahmen(p), 4, {fuellfarbe}));
    ueber_die_kanten([p] { return bildrahmen(p); }, 4, {fuellfarbe});
}

// A line picked with the pointer shows its edit points without being a
// selection. Loading a symbol then ends that editing first: the symbol is
// placed and scaled alone, the line stays where it was, and undoing the
// symbol leaves the line.
TEST_F(WalkWk, ASymbolLoadedWhileALineShowsItsEditPointsLeavesTheLine)
{
    testdateien::Zkx z;
    z.tag('L').punkte({50, 40, 250, 40});
    z.ende();
    oeffnen(ablegen(QStringLiteral("linie.zkx"), z.daten()));
    ASSERT_EQ(pw.objektanzahl, 1);
    const model::Tliniendaten vorher = *model::linie_datensatz(1);
    knopf_klicken("Toolbutton158");
    klick(auf_blatt(150, 40));
    QApplication::processEvents();
    ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1) << "the line shows its edit points";

    oeffnen(ablegen(QStringLiteral("wand.DRS"), wand_und_text_symbol()),
            QStringLiteral("Dralmin Symbole (*.drs *.DRS)"), "Laden1");
    ASSERT_EQ(pw.einfuegeposition, 5);
    auto gleich = [&](const char* wann) {
        SCOPED_TRACE(wann);
        const auto* l = model::linie_datensatz(1);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x1, vorher.x1);
        EXPECT_EQ(l->y1, vorher.y1);
        EXPECT_EQ(l->x2, vorher.x2);
        EXPECT_EQ(l->y2, vorher.y2);
    };
    gleich("symbol loaded");
    EXPECT_EQ(markiert(), (std::vector<int32_t>{2, 3, 4, 5})) << "the symbol alone is selected";
    knopf("Undo1");
    QApplication::processEvents();
    EXPECT_EQ(aktuelle(), std::vector<int32_t>{1}) << "the symbol is gone";
    EXPECT_EQ(model::objektart_lesen(1), model::art_linie);
    gleich("symbol undone");
}
