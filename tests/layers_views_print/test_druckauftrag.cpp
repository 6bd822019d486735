// The print job on a PDF writer: page count and size, tiling, the questions,
// the raster path, several sheets and the failure path; a sheet on the paper
// chosen for it sits in the middle, cut to the sheet.

#include "layers_views_print/druckauftrag.h"

#include "files/dateiwerte.h"
#include "files/linientypen.h"
#include "model/elementzugriff.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/stringtabelle.h"
#include "render/renderwerte.h"
#include "render/schraffurdefinition.h"
#include "testumgebung.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <memory>
#include <stdexcept>

using model::pw;

namespace {

struct Tpdfinhalt {
    int seiten = 0;
    QList<QSizeF> groessen;  // points
    bool bilder = false;
};

Tpdfinhalt pdf_lesen(const QString& pfad)
{
    QFile f(pfad);
    Tpdfinhalt r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const QString text = QString::fromLatin1(f.readAll());
    r.seiten = text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        r.groessen << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    r.bilder = text.contains(QLatin1String("/Subtype /Image"));
    return r;
}

class Druckauftrag : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::systemtexte_laden();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        files::linienmuster_laden();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen[1] = 1;
        pw.ebenenanzeigemodus = 1;
        for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
        pw.undoschritt = 1;
        pw.massstab = 50;
        pw.weltbreite = pw.welthoehe = 10000;
        blatt_setzen(1, 210, 297);
        pw.blattanzahl = 1;
        pw.aktuelles_blatt = 1;
        druck::druckanschluesse().blatt_aktivieren(1);
        files::dateiwerte.druckmethode = 1;
    }
    void TearDown() override
    {
        druck::seitenpruefung_setzen({});
        druck::druckanschluesse_zuruecksetzen();
        writer.reset();
        Testumgebung::TearDown();
    }
    // Sheet n centred in the drawing space.
    void blatt_setzen(int n, int32_t b, int32_t h)
    {
        pw.blaetter[size_t(n)] = {5000 - b / 2, 5000 - h / 2, b, h};
    }
    void linie(double x1, double y1, double x2, double y2)
    {
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        const int32_t p = pw.einfuegeposition;
        model::undoschritt_setzen(p, 1);
        model::undotausch_setzen(p, 0);
        if (auto* l = model::linie_datensatz(p)) l->ebene = 1;
    }
    druck::Tdruckziel ziel(const QString& name)
    {
        datei = pfad(name);
        writer = std::make_unique<QPdfWriter>(datei);
        writer->setResolution(150);
        writer->setPageSize(QPageSize(QPageSize::A4));
        writer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        druck::Tdruckziel z;
        z.geraet = writer.get();
        z.titel = QStringLiteral("Plan 1");
        z.titel_setzen = [this](const QString& t) { writer->setTitle(t); };
        z.abbrechen = [this] { ++abbrueche; };
        return z;
    }
    Tpdfinhalt fertig()
    {
        writer.reset();
        return pdf_lesen(datei);
    }

    std::unique_ptr<QPdfWriter> writer;
    QString datei;
    int abbrueche = 0;
};

bool a4(QSizeF s, bool quer)
{
    const QSizeF soll = quer ? QSizeF(842, 595) : QSizeF(595, 842);
    return std::abs(s.width() - soll.width()) < 1.5 && std::abs(s.height() - soll.height()) < 1.5;
}

} // namespace

TEST_F(Druckauftrag, EinA4BlattIstEineSeiteImHochformat)
{
    linie(4900, 4900, 5100, 5100);
    auto z = ziel("a4.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::gedruckt);
    const Tpdfinhalt pdf = fertig();
    EXPECT_EQ(pdf.seiten, 1);
    ASSERT_EQ(pdf.groessen.size(), 1);
    EXPECT_TRUE(a4(pdf.groessen[0], false)) << pdf.groessen[0].width() << " x " << pdf.groessen[0].height();
    EXPECT_FALSE(pdf.bilder) << "the printer driver draws without transparency";
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Druckauftrag, EinA3BlattAufA4WirdNachRueckfrageGeteilt)
{
    blatt_setzen(1, 420, 297);
    druck::druckanschluesse().blatt_aktivieren(1);
    linie(4800, 4900, 5200, 5100);
    antworten = {platform::Antwort::ja};
    auto z = ziel("a3.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::gedruckt);
    const Tpdfinhalt pdf = fertig();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Dralmin wird jetzt 4 Seiten drucken. Wollen Sie das wirklich?"));
    EXPECT_EQ(pdf.seiten, 4);
    for (const QSizeF& s : pdf.groessen) EXPECT_TRUE(a4(s, true)) << s.width() << " x " << s.height();
    EXPECT_EQ(druck::druckwerte.plan.seiten_quer, 2);
    EXPECT_EQ(druck::druckwerte.plan.seiten_hoch, 2);
}

TEST_F(Druckauftrag, NeinAufDieSeitenfrageDrucktNichtsUndStelltAllesWiederHer)
{
    blatt_setzen(1, 841, 1189);
    druck::druckanschluesse().blatt_aktivieren(1);
    linie(4800, 4900, 5200, 5100);
    antworten = {platform::Antwort::nein};
    auto z = ziel("nein.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::abgelehnt);
    EXPECT_EQ(druck::druckwerte.gedruckte_seiten, 0);
    EXPECT_EQ(pw.weltbreite, 10000);
    EXPECT_EQ(pw.welthoehe, 10000);
    EXPECT_EQ(pw.drucken_aktiv, 0);
    EXPECT_EQ(druck::druckwerte.druck_laeuft, 0);
}

TEST_F(Druckauftrag, LeereZeichnungDrucktNichtsUndFragtNichts)
{
    auto z = ziel("leer.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::leer);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(druck::druckwerte.gedruckte_seiten, 0);
}

TEST_F(Druckauftrag, AngepasstIstImmerEineSeite)
{
    blatt_setzen(1, 1189, 841);
    druck::druckanschluesse().blatt_aktivieren(1);
    linie(4500, 4700, 5500, 5300);
    druck::druckwerte.angepasst_drucken = 1;
    auto z = ziel("angepasst.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::gedruckt);
    const Tpdfinhalt pdf = fertig();
    EXPECT_EQ(pdf.seiten, 1);
    ASSERT_EQ(pdf.groessen.size(), 1);
    EXPECT_TRUE(a4(pdf.groessen[0], true));
    // The orientation changed from the writer's portrait: said once, not put back for a fitted job.
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Ausrichtung wurde geändert")));
    EXPECT_FALSE(meldung_enthaelt(QStringLiteral("wieder hergestellt")));
}

TEST_F(Druckauftrag, RasternInDralminLegtDieSeiteAlsBildAb)
{
    files::dateiwerte.druckmethode = 2;
    files::dateiwerte.druck_segmentgroesse = 2;  // several strips on an A4 page at 150 dpi? one: the page fits
    linie(4900, 4900, 5100, 5100);
    auto z = ziel("raster.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::gedruckt);
    const Tpdfinhalt pdf = fertig();
    EXPECT_EQ(pdf.seiten, 1);
    EXPECT_TRUE(pdf.bilder);
    EXPECT_EQ(render::renderwerte.druck_mindestbreite, 0) << "the PDF pen minimum ends with the job";
}

// A page rasterised in the program's strips shows the hatch of an area that
// covers it as the page in one piece does: the lines run on across the
// strips, neither broken nor shifted at their joins.
TEST_F(Druckauftrag, GerasterteStreifenSetzenDieSchraffurOhneNahtFort)
{
    pw.schraffurordner = pfad("");
    pw.standardschraffurordner = pfad("");
    pw.schraffurkennzahl = QStringLiteral("13131313");
    render::TMBSchraffur h;
    h.name = "Streifen";
    h.richtungen[1].winkel = 30;
    h.richtungen[1].linien[1].aktiv = 1;
    h.richtungen[1].linien[1].abstand = 2;
    ASSERT_TRUE(h.speichern());
    const double x[] = {4800, 5200, 5200, 4800, 4800}, y[] = {4800, 4800, 5200, 5200, 4800};
    for (int i = 0; i < 5; ++i) {
        pw.polygonpunkte_x[i + 1] = x[i];
        pw.polygonpunkte_y[i + 1] = y[i];
    }
    pw.polygonpunktanzahl = 5;
    pw.aktueller_linienstil = -101;
    model::polygon_hinzufuegen(0);
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, 1);
    model::undotausch_setzen(p, 0);
    auto* d = model::polygon_datensatz(p);
    ASSERT_NE(d, nullptr);
    d->ebene = 1;
    d->schraffur.schraffurname = QStringLiteral("Streifen");

    // 2000 x 1500 pixels at 0.09 units each: the smallest budget cuts the
    // page into strips of about 156 rows, the largest takes it whole.
    auto rastern = [](int segment) {
        files::dateiwerte.druck_segmentgroesse = segment;
        QImage seite(2000, 1500, QImage::Format_RGB32);
        seite.fill(Qt::white);
        QPainter maler(&seite);
        druck::seite_rastern(maler, seite.width(), seite.height(), 4900, 4900, 0.09);
        return seite;
    };
    const QImage ganz = rastern(0), streifen = rastern(3);
    auto dunkel = [](const QImage& b, int x, int y) { return qGray(b.pixel(x, y)) < 128; };
    // Every hatch pixel of one version has one of the other within a pixel.
    auto fehlende = [&](const QImage& a, const QImage& b) {
        int anzahl = 0, fehlt = 0;
        for (int y = 1; y < a.height() - 1; ++y)
            for (int x = 1; x < a.width() - 1; ++x) {
                if (!dunkel(a, x, y)) continue;
                ++anzahl;
                bool da = false;
                for (int dy = -1; dy <= 1 && !da; ++dy)
                    for (int dx = -1; dx <= 1 && !da; ++dx) da = dunkel(b, x + dx, y + dy);
                fehlt += !da;
            }
        EXPECT_GT(anzahl, 10000) << "the hatch shows";
        return fehlt;
    };
    EXPECT_EQ(fehlende(ganz, streifen), 0);
    EXPECT_EQ(fehlende(streifen, ganz), 0);
    EXPECT_EQ(render::renderwerte.streifen_seitenhoehe, 0) << "the next target is a whole one again";
}

TEST_F(Druckauftrag, JedesBlattEinesMehrblattauftragsHatSeinEigenesLayout)
{
    blatt_setzen(2, 297, 210);  // sheet 2 lies landscape
    pw.blattanzahl = 2;
    linie(4900, 4900, 5100, 5100);
    std::vector<int32_t> aktiviert;
    druck::druckanschluesse().blatt_aktivieren = [&](int32_t n) {
        aktiviert.push_back(n);
        pw.aktuelles_blatt = n;
        const auto& b = pw.blaetter[size_t(n)];
        pw.blatt_x = b.x;
        pw.blatt_y = b.y;
        pw.blattbreite = b.breite;
        pw.blatthoehe = b.hoehe;
    };
    auto z = ziel("zwei.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 2), druck::Druckergebnis::gedruckt);
    const Tpdfinhalt pdf = fertig();
    EXPECT_EQ(aktiviert, std::vector<int32_t>{2});
    ASSERT_EQ(pdf.seiten, 2);
    ASSERT_EQ(pdf.groessen.size(), 2);
    EXPECT_TRUE(a4(pdf.groessen[0], false));
    EXPECT_TRUE(a4(pdf.groessen[1], true)) << "the landscape sheet gets a landscape page";
    EXPECT_TRUE(druck::druckwerte.plan.quer);
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Druckauftrag, EinFehlerMittenImAuftragBrichtAbMeldetUndStelltDenZustandWiederHer)
{
    blatt_setzen(1, 420, 297);
    druck::druckanschluesse().blatt_aktivieren(1);
    linie(4800, 4900, 5200, 5100);
    antworten = {platform::Antwort::ja};
    pw.massstab = 75;
    druck::druckwerte.druckversatz_x = 0;
    druck::seitenpruefung_setzen([](int32_t seite) {
        if (seite == 3) throw std::runtime_error("Papierstau");
    });
    auto z = ziel("fehler.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::fehlgeschlagen);
    EXPECT_EQ(abbrueche, 1);
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Papierstau")));
    EXPECT_EQ(druck::druckwerte.gedruckte_seiten, 2);
    EXPECT_EQ(pw.weltbreite, 10000);
    EXPECT_EQ(pw.welthoehe, 10000);
    EXPECT_EQ(pw.massstab, 75);
    EXPECT_EQ(pw.drucken_aktiv, 0);
    EXPECT_EQ(pw.druckvorgang_aktiv, 0);
    EXPECT_EQ(druck::druckwerte.druckversatz_x, 0);
    EXPECT_EQ(druck::druckwerte.druck_laeuft, 0);
    // A later job on a working device prints normally.
    druck::seitenpruefung_setzen({});
    antworten = {platform::Antwort::ja};
    auto z2 = ziel("danach.pdf");
    EXPECT_EQ(druck::zeichnung_drucken(z2, 1, 1), druck::Druckergebnis::gedruckt);
    EXPECT_EQ(fertig().seiten, 4);
}

// A file gets the smallest paper that holds the sheet: the sheet lies in the
// middle of it, and what lies beyond the sheet stays off the margin, on the
// driver's path and on the program's raster path alike.
TEST_F(Druckauftrag, EinBlattAufDemPapierDerDateiLiegtMittigUndNurDasBlattWirdGedruckt)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    for (int methode : {1, 2}) {
        SCOPED_TRACE(methode == 1 ? "driver" : "raster");
        if (methode != 1) SetUp(); // a fresh drawing
        files::dateiwerte.druckmethode = methode;
        // 200 x 150 mm: A4 landscape, 48.5 mm to the left and right, 30 mm above and below.
        blatt_setzen(1, 200, 150);
        druck::druckanschluesse().blatt_aktivieren(1);
        pw.blattrand = 1;
        linie(4850, 5000, 5150, 5000); // through the sheet, 50 mm beyond either side
        linie(5000, 4880, 5000, 5120); // top to bottom, 45 mm beyond either edge
        linie(4700, 4700, 4800, 4800); // wholly outside
        linie(5120, 4950, 5140, 5050);
        auto z = ziel(QStringLiteral("mittig%1.pdf").arg(methode));
        z.papier_nach_blatt = true;
        writer->setPageOrientation(QPageLayout::Landscape); // as the window readies it for this sheet
        ASSERT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::gedruckt);
        const Tpdfinhalt pdf = fertig();
        ASSERT_EQ(pdf.seiten, 1);
        ASSERT_TRUE(a4(pdf.groessen.value(0), true));

        const QString png = pfad(QStringLiteral("mittig%1").arg(methode));
        QProcess p;
        p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-aa"), QStringLiteral("no"),
                           QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), datei, png});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QImage seite(png + QStringLiteral(".png"));
        ASSERT_FALSE(seite.isNull());
        const double mm = 150 / 25.4;
        // Everything drawn lies on the sheet; its outline is the sheet's edge.
        QRect gezeichnet;
        for (int y = 0; y < seite.height(); ++y)
            for (int x = 0; x < seite.width(); ++x)
                if (qGray(seite.pixel(x, y)) < 128) gezeichnet |= QRect(x, y, 1, 1);
        EXPECT_NEAR(gezeichnet.left() / mm, 48.5, 1);
        EXPECT_NEAR(gezeichnet.top() / mm, 30, 1);
        EXPECT_NEAR((gezeichnet.right() + 1) / mm, 248.5, 1);
        EXPECT_NEAR((gezeichnet.bottom() + 1) / mm, 180, 1);
        // The lines through the sheet are drawn up to its edges.
        const int mitte_y = int(105 * mm), mitte_x = int(148.5 * mm);
        auto dunkel = [&](int x, int y) {
            for (int d = -2; d <= 2; ++d)
                if (qGray(seite.pixel(x, y + d)) < 128 || qGray(seite.pixel(x + d, y)) < 128) return true;
            return false;
        };
        for (double x : {52.0, 100.0, 200.0, 245.0}) EXPECT_TRUE(dunkel(int(x * mm), mitte_y)) << x;
        for (double y : {33.0, 70.0, 140.0, 177.0}) EXPECT_TRUE(dunkel(mitte_x, int(y * mm))) << y;
    }
}

// A sheet printed on several smaller pages: each page shows only its
// printable area, as a printer does, so the margins stay empty and a line
// continues on the next page where the last one's printable area ended.
TEST_F(Druckauftrag, GeteilteSeitenZeigenNurIhrenDruckbereich)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    for (int methode : {1, 2}) {
        SCOPED_TRACE(methode == 1 ? "driver" : "raster");
        if (methode != 1) SetUp();
        files::dateiwerte.druckmethode = methode;
        blatt_setzen(1, 420, 297);
        druck::druckanschluesse().blatt_aktivieren(1);
        pw.blattrand = 0;
        const auto& b = pw.blaetter[1];
        linie(b.x + 10, b.y + 50, b.x + 410, b.y + 50); // across the sheet, 50 mm below its top
        antworten = {platform::Antwort::ja};
        auto z = ziel(QStringLiteral("geteilt%1.pdf").arg(methode));
        ASSERT_EQ(druck::zeichnung_drucken(z, 1, 1), druck::Druckergebnis::gedruckt);
        ASSERT_EQ(fertig().seiten, 4);
        ASSERT_EQ(druck::druckwerte.plan.seiten_hoch, 2);

        // A4 landscape with 5 mm margins: 287 mm printable across; pages run
        // down each column, so page 3 holds the line's second part.
        const double mm = 150 / 25.4;
        auto seite = [&](int n) {
            const QString png = pfad(QStringLiteral("geteilt%1_%2").arg(methode).arg(n));
            QProcess p;
            p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-aa"), QStringLiteral("no"),
                               QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                               QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                               QStringLiteral("-singlefile"), datei, png});
            EXPECT_TRUE(p.waitForFinished(60000));
            return QImage(png + QStringLiteral(".png"));
        };
        // Dark within 1 mm of the line's height at x millimetres of the paper.
        auto dunkel = [&](const QImage& s, double x) {
            for (int y = int(54 * mm); y <= int(56 * mm); ++y)
                if (qGray(s.pixel(int(x * mm), y)) < 128) return true;
            return false;
        };
        const QImage erste = seite(1), dritte = seite(3);
        ASSERT_FALSE(erste.isNull());
        ASSERT_FALSE(dritte.isNull());
        for (double x : {16.0, 150.0, 291.0}) EXPECT_TRUE(dunkel(erste, x)) << "page 1 at " << x;
        for (double x : {293.0, 295.0, 296.5}) EXPECT_FALSE(dunkel(erste, x)) << "page 1's margin at " << x;
        for (double x : {0.5, 2.0, 4.0}) EXPECT_FALSE(dunkel(dritte, x)) << "page 3's margin at " << x;
        for (double x : {6.0, 60.0, 127.0}) EXPECT_TRUE(dunkel(dritte, x)) << "page 3 at " << x;
        EXPECT_FALSE(dunkel(dritte, 130.0)) << "the line ends 410 mm into the sheet";
    }
}
