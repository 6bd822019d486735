// The picture commands of the "B&itmaps" menu and the picture tools of the
// palette, driven through the main window: enabled by a selected picture,
// undone by "&Undo", and kept by saving and opening the drawing.

#include "fenster_test.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <QImage>
#include <QSlider>
#include <QToolBar>

#include "mainwindow/fensteranschluesse.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/treffer.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/canvas_wmf.h"

using model::pw;

namespace {

class BildFenster : public Fenstertest {
protected:
    void mausereignis(QEvent::Type art, QPoint p, Qt::MouseButtons knoepfe)
    {
        QWidget* f = fenster->Zeichenflaeche();
        QMouseEvent e(art, QPointF(p), f->mapToGlobal(QPointF(p)),
                      art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, knoepfe, Qt::NoModifier);
        QApplication::sendEvent(f, &e);
    }
    // A click at the world point (millimetres).
    void klick_welt(double x, double y)
    {
        const QPoint p(model::sicht_x(x), model::sicht_y(y));
        pw.fadenkreuz_ungueltig = 0;
        mausereignis(QEvent::MouseMove, p, Qt::NoButton);
        mausereignis(QEvent::MouseButtonPress, p, Qt::LeftButton);
        mausereignis(QEvent::MouseButtonRelease, p, Qt::NoButton);
        QApplication::processEvents();
    }
    static int32_t aktuelles_bild()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bild) r = p;
        return r;
    }
    static QImage bild_von(int32_t p)
    {
        QImage i;
        uint8_t t = 0;
        model::bitmap_bild_lesen(p, i, t);
        return i;
    }
    bool aktiv(const char* name) { return fenster->aktion(QLatin1String(name))->isEnabled(); }
};

} // namespace

TEST_F(BildFenster, BefehleWerkzeugeUndSpeichern)
{
    // 300 x 150 pixels without a resolution: 100 x 50 mm; left half red, right blue, alpha 200.
    QImage png(300, 150, QImage::Format_ARGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x) png.setPixel(x, y, x < 150 ? qRgba(255, 0, 0, 200) : qRgba(0, 0, 255, 200));
    ASSERT_TRUE(png.save(pfad(QStringLiteral("logo.png"))));
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    QString datei = pfad(QStringLiteral("logo.png"));
    // The picture dialog and the open dialog both answer `datei`.
    fenster::fensteranschluesse().bilddialog = [&](const QString&, const QString&, const QString&, int&) {
        return datei;
    };
    fenster::fensteranschluesse().oeffnendialog = [&](const QString&, const QString&, const QString&) { return datei; };

    // Nothing selected: the picture commands are greyed.
    for (const char* n : {"UmwandelninGraustufen1", "Invertieren1", "Al1", "WeicherRand1", "auflsungndern1"})
        EXPECT_FALSE(aktiv(n)) << n;
    knopf("Bitmap2");
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(model::objektart_lesen(p), model::art_bild);
    for (const char* n : {"UmwandelninGraustufen1", "Stufenreduzieren1", "Invertieren1", "Transparenzmaskelschen1",
                          "Aushhlen1", "Filtern1", "Vektorisieren1", "Al1", "WeicherRand1", "auflsungndern1"})
        EXPECT_TRUE(aktiv(n)) << n;

    knopf("Invertieren1");
    EXPECT_EQ(bild_von(aktuelles_bild()).pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);
    knopf("N1014");  // "+10%" transparency
    EXPECT_EQ(qGray(model::bitmap_alphakanal_lesen(aktuelles_bild()).pixel(10, 10)), 174);
    knopf("Undo1");
    EXPECT_EQ(qGray(model::bitmap_alphakanal_lesen(aktuelles_bild()).pixel(10, 10)), 200);
    // In help mode a step shows its submenu's topic and changes nothing.
    std::vector<int> themen;
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    const int32_t anzahl = pw.objektanzahl;
    for (const char* n : {"N1013", "Breit1", "N501"}) {
        knopf("ToolButton50");
        knopf(n);
    }
    EXPECT_EQ(themen, (std::vector<int>{10809, 10810, 10807}));
    EXPECT_EQ(pw.objektanzahl, anzahl);
    EXPECT_EQ(bild_von(aktuelles_bild()).pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);

    // The crop tool: two corners over the picture keep the part between them.
    model::Tbildecken e = model::bitmap_eckpunkte_lesen(aktuelles_bild());
    ASSERT_NEAR(e.p1x - e.p0x, 100, 0.01);
    knopf("Toolbutton35");
    EXPECT_EQ(pw.funktionsnummer, 450);
    knopf("ToolButton155");
    klick_welt(e.p0x + 25, e.p0y + 10);
    klick_welt(e.p0x + 75, e.p0y + 40);
    const int32_t q = aktuelles_bild();
    const QImage geschnitten = bild_von(q);
    EXPECT_NEAR(geschnitten.width(), 150, 3);
    EXPECT_NEAR(geschnitten.height(), 90, 3);
    e = model::bitmap_eckpunkte_lesen(q);
    EXPECT_NEAR(e.p1x - e.p0x, 50, 1);

    // The alpha slider belongs to "Bitmapinhalt maskieren" alone.
    auto* leiste = f.findChild<QToolBar*>(QStringLiteral("BitmappanelInhalt"));
    auto* regler = f.findChild<QSlider*>(QStringLiteral("alphatrackbar"));
    ASSERT_NE(leiste, nullptr);
    ASSERT_NE(regler, nullptr);
    // The panel's action tells whether it shows.
    QAction* panel = nullptr;
    for (QAction* a : leiste->actions())
        if (leiste->widgetForAction(a) && leiste->widgetForAction(a)->objectName() == QLatin1String("maskenpanel1")) panel = a;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    knopf("ToolButton177");
    EXPECT_TRUE(panel->isVisible());
    regler->setValue(10);
    EXPECT_EQ(regler->toolTip(), QStringLiteral("Alphatransparenz 50%"));
    knopf("ToolButton174");
    EXPECT_FALSE(panel->isVisible());

    // Saved and opened again, the picture is the cropped one with its mask.
    speicherziel = pfad(QStringLiteral("bild.drz"));
    f.Sichernunter1Click();
    ASSERT_EQ(pw.zeichnung_geaendert, 0);
    datei = speicherziel;
    knopf("ffnen1");
    const int32_t r = aktuelles_bild();
    ASSERT_NE(r, 0);
    EXPECT_EQ(bild_von(r).size(), geschnitten.size());
    EXPECT_TRUE(model::bitmap_alphakanal_pruefen(r));
    EXPECT_TRUE(meldungen.empty());
}

// A user's round: a PNG with alpha, an opaque JPEG and a WMF are imported;
// the two raster pictures are fitted beside the metafile, the PNG gets a soft
// edge and the JPEG is cropped; saved and opened again, all three are there
// as they were left.
TEST_F(BildFenster, DreiBilderEinpassenWeichUndBeschnitten)
{
    QImage png(240, 160, QImage::Format_ARGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x) {
            const double d = std::hypot(x - 120.0, y - 80.0) / 80.0;
            png.setPixel(x, y, qRgba(40 + x / 2, 120, 255 - y, d < 1 ? 255 : 90));
        }
    ASSERT_TRUE(png.save(pfad(QStringLiteral("rund.png"))));
    QImage jpg(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) jpg.setPixel(x, y, qRgb(200 - y / 2, 150 + x / 4, 60 + (x + y) % 80));
    ASSERT_TRUE(jpg.save(pfad(QStringLiteral("foto.jpg")), "JPG", 90));
    {
        platform::Canvas rec(std::make_unique<platform::WmfZiel>(800, 400, 8000, 4000), platform::Zielart::metafile);
        rec.stift_setzen(platform::clRot, 8);
        rec.pinsel_setzen(platform::clGelb, platform::Pinselstil::diagkreuz);
        rec.rechteck(20, 20, 780, 380);
        rec.ellipse(100, 60, 700, 340);
        QFile d(pfad(QStringLiteral("plan.wmf")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(platform::wmf_datei(rec));
    }
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    QString datei;
    // The picture dialog and the open dialog both answer `datei`.
    fenster::fensteranschluesse().bilddialog = [&](const QString&, const QString&, const QString&, int&) {
        return datei;
    };
    fenster::fensteranschluesse().oeffnendialog = [&](const QString&, const QString&, const QString&) { return datei; };
    const double bx = pw.blatt_x, by = pw.blatt_y;

    // Imports one raster picture and fits it into the rectangle a-c (mm from the sheet origin).
    auto einpassen = [&](const QString& name, QPointF a, QPointF c) {
        datei = pfad(name);
        knopf("Bitmap2");
        const int32_t p = pw.einfuegeposition;
        EXPECT_EQ(model::objektart_lesen(p), model::art_bild);
        model::Tbildecken e = model::bitmap_eckpunkte_lesen(p);
        knopf("Toolbutton35");
        knopf("ToolButton154");
        klick_welt((e.p0x + e.p1x) / 2, (e.p0y + e.p2y) / 2);
        klick_welt(bx + a.x(), by + a.y());
        klick_welt(bx + c.x(), by + c.y());
        return aktuelles_bild();
    };
    datei = pfad(QStringLiteral("plan.wmf"));
    knopf("Bitmap2");
    ASSERT_EQ(model::objektart_lesen(pw.einfuegeposition), model::art_metafile);
    EXPECT_FALSE(aktiv("Invertieren1"));  // the commands work on pixels, not on a metafile

    const int32_t rund = einpassen(QStringLiteral("rund.png"), {110, 10}, {200, 100});
    model::Tbildecken e = model::bitmap_eckpunkte_lesen(rund);
    EXPECT_NEAR(e.p0x, bx + 110, 0.5);
    EXPECT_NEAR(e.p1x - e.p0x, 90, 0.5);
    EXPECT_NEAR(e.p2y - e.p0y, 60, 0.5);  // 240 x 160 keeps its ratio
    knopf("Mittel1");
    const QImage alpha = model::bitmap_alphakanal_lesen(aktuelles_bild());
    EXPECT_LT(qGray(alpha.pixel(0, 80)), 90);      // the soft edge
    EXPECT_EQ(qGray(alpha.pixel(120, 80)), 255);  // the middle stays

    // The JPEG: fitted below, then cropped to its middle.
    int32_t foto = 0;
    einpassen(QStringLiteral("foto.jpg"), {110, 110}, {200, 200});
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bild && !model::bitmap_alphakanal_pruefen(p))
            foto = p;
    ASSERT_NE(foto, 0);
    e = model::bitmap_eckpunkte_lesen(foto);
    EXPECT_NEAR(e.p1x - e.p0x, 90, 0.5);
    knopf("ToolButton155");
    klick_welt(e.p0x + 15, e.p0y + 10);
    klick_welt(e.p1x - 15, e.p2y - 10);

    if (const QString ordner = qEnvironmentVariable("DRALMIN_BILDER"); !ordner.isEmpty()) {
        f.Figurzeichnen();
        QApplication::processEvents();
        f.grab().save(QDir(ordner).filePath(QStringLiteral("bilder_bearbeitet.png")));
    }

    speicherziel = pfad(QStringLiteral("drei.drz"));
    f.Sichernunter1Click();
    ASSERT_EQ(pw.zeichnung_geaendert, 0);
    datei = speicherziel;
    knopf("ffnen1");
    int raster = 0, metafiles = 0, mit_alpha = 0;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (!model::objekt_aktuell(p)) continue;
        if (model::objektart_lesen(p) == model::art_metafile) ++metafiles;
        if (model::objektart_lesen(p) != model::art_bild) continue;
        ++raster;
        if (model::bitmap_alphakanal_pruefen(p)) {
            ++mit_alpha;
            continue;
        }
        e = model::bitmap_eckpunkte_lesen(p);
        EXPECT_NEAR(e.p1x - e.p0x, 60, 1);  // the cropped JPEG
        EXPECT_NEAR(bild_von(p).width(), 200, 2);
    }
    EXPECT_EQ(raster, 2);
    EXPECT_EQ(metafiles, 1);
    EXPECT_EQ(mit_alpha, 1);
    EXPECT_TRUE(meldungen.empty());
}
