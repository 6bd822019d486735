// DXF export read back by dxflib: every element kind, its layer by name, its
// coordinates in real millimetres with y upwards, arcs and ellipses turned the
// right way, filled outlines closed; a file that cannot be written is refused
// and leaves the old one.

#include "testumgebung.h"

#include "files/export.h"
#include "model/bemassung.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"
#include "render/boegen.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

using model::pw;

namespace {

struct Gelesen : DL_CreationAdapter {
    struct Eintrag {
        std::string art, ebene;
        int farbe = 0;
        std::string linientyp;
    };
    std::vector<Eintrag> eintraege;
    std::vector<std::string> ebenen;
    std::vector<DL_LineData> linien;
    std::vector<DL_CircleData> kreise;
    std::vector<DL_ArcData> boegen;
    std::vector<DL_EllipseData> ellipsen;
    std::vector<DL_PolylineData> polylinien;
    std::vector<std::vector<DL_VertexData>> punkte;
    std::vector<DL_TextData> texte;

    void merken(const char* art)
    {
        eintraege.push_back({art, attributes.getLayer(), attributes.getColor(), attributes.getLinetype()});
    }
    void addLayer(const DL_LayerData& d) override { ebenen.push_back(d.name); }
    void addLine(const DL_LineData& d) override
    {
        linien.push_back(d);
        merken("LINE");
    }
    void addCircle(const DL_CircleData& d) override
    {
        kreise.push_back(d);
        merken("CIRCLE");
    }
    void addArc(const DL_ArcData& d) override
    {
        boegen.push_back(d);
        merken("ARC");
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        ellipsen.push_back(d);
        merken("ELLIPSE");
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        polylinien.push_back(d);
        punkte.emplace_back();
        merken("POLYLINE");
    }
    void addVertex(const DL_VertexData& d) override { punkte.back().push_back(d); }
    void addText(const DL_TextData& d) override
    {
        texte.push_back(d);
        merken("TEXT");
    }
};

class DxfExport : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        pw.zoomfaktor = 1;
        pw.versatz_x = 0;
        pw.versatz_y = 0;
        pw.undoschritt = 1;
        pw.nullpunkt_x = 10;
        pw.nullpunkt_y = 200;
        pw.massstab = 100;
        pw.ebenennamen[1] = QStringLiteral("Grundriss");
        pw.ebenennamen[2] = QStringLiteral("Möbel");
        pw.ebenenmassstab[2] = 50;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
    }
    void stempeln(int ebene)
    {
        const int32_t p = pw.einfuegeposition;
        model::undoschritt_setzen(p, 1);
        model::undotausch_setzen(p, 0);
        if (auto* l = model::linie_datensatz(p)) l->ebene = uint8_t(ebene);
        if (auto* b = model::bogen_datensatz(p)) b->ebene = uint8_t(ebene);
        if (auto* d = model::polygon_datensatz(p)) d->ebene = uint8_t(ebene);
        if (auto* z = model::bezier_datensatz(p)) z->ebene = uint8_t(ebene);
        if (auto* t = model::text_datensatz(p)) t->ebene = uint8_t(ebene);
        if (auto* t = model::fliesstext_datensatz(p)) t->ebene = uint8_t(ebene);
    }
    void punkte_setzen(std::initializer_list<std::pair<double, double>> pkt)
    {
        int k = 0;
        for (auto [x, y] : pkt) {
            ++k;
            pw.polygonpunkte_x[k] = x;
            pw.polygonpunkte_y[k] = y;
        }
        pw.polygonpunktanzahl = k;
    }
    // One element of every kind; the dimension is the one kind left out.
    void zeichnung_mit_allen_arten()
    {
        model::linie_hinzufuegen(platform::farbe_rgb(255, 0, 0), 10, 20, 60, 20);
        stempeln(1);
        model::bogen_hinzufuegen(0, 100, 100, 10, 10, 0, 360, 0); // circle
        stempeln(1);
        model::bogen_hinzufuegen(0, 50, 50, 5, 5, 0, 90, 30); // arc, turned
        stempeln(2);
        model::bogen_hinzufuegen(0, 70, 80, 20, 10, 0, 360, 30); // ellipse, rx major
        stempeln(1);
        model::bogen_hinzufuegen(0, 90, 60, 5, 15, 20, 200, 30); // elliptic arc, ry major
        stempeln(1);
        punkte_setzen({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
        model::polygon_hinzufuegen(0);
        stempeln(1);
        model::polygon_datensatz(pw.einfuegeposition)->linienstil = -1; // filled area: its outline, closed
        punkte_setzen({{5, 5}, {15, 25}, {35, 5}});
        model::polygon_hinzufuegen(0);
        stempeln(1);
        model::polygon_datensatz(pw.einfuegeposition)->linienstil = 2; // dashed
        punkte_setzen({{0, 100}, {10, 110}, {20, 100}, {30, 110}});
        model::spline_hinzufuegen(0);
        stempeln(2);
        model::bezier_hinzufuegen(0, 0, 150, 10, 140, 20, 140, 30, 150);
        stempeln(1);
        punkte_setzen({{100, 0}, {120, 0}, {120, 20}});
        model::verlauf_hinzufuegen(1, 0, platform::farbe_rgb(0, 0, 255), 0, 0);
        stempeln(1);
        model::text_hinzufuegen(QStringLiteral("Küche"), QStringLiteral("Arial"), 30, 40, 5, 100, 0, 0, 0, 0, 0, 0,
                                0, 0);
        stempeln(1);
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 2, 60, 140, 50, 4, 0, 0, 0, 0, 0, 0, 0, 100);
        stempeln(2);
        auto* ft = model::fliesstext_datensatz(pw.einfuegeposition);
        ft->zeilen.resize(3);
        ft->zeilen[1] = QStringLiteral("Erste Zeile");
        ft->zeilen[2] = QStringLiteral("Zweite Zeile");
        ft->zeilenanzahl = 2;
        model::bemassung_hinzufuegen(1, 0, 0, 0, 10, 0, 0, 2, 10, 2, 0, 0);
        stempeln(1);
    }
    Gelesen lesen(const QString& datei)
    {
        Gelesen g;
        DL_Dxf dxf;
        EXPECT_TRUE(dxf.in(QFile::encodeName(datei).toStdString(), &g));
        return g;
    }
    static double X(double x, double m) { return (x - 10) * m; }
    static double Y(double y, double m) { return (200 - y) * m; }
};

TEST_F(DxfExport, JedeArtKommtMitEbeneUndKoordinatenZurueck)
{
    zeichnung_mit_allen_arten();
    const QString datei = pfad("alles.dxf");
    QString fehler;
    files::Tdxfbericht bericht;
    ASSERT_TRUE(files::dxf_exportieren(datei, &fehler, &bericht)) << fehler.toStdString();
    EXPECT_EQ(bericht.ausgelassen, 1); // the dimension
    const Gelesen g = lesen(datei);

    const std::string grundriss = "Grundriss", moebel = platform::nach_ansi(QStringLiteral("Möbel")).toStdString();
    EXPECT_NE(std::find(g.ebenen.begin(), g.ebenen.end(), grundriss), g.ebenen.end());
    EXPECT_NE(std::find(g.ebenen.begin(), g.ebenen.end(), moebel), g.ebenen.end());

    ASSERT_EQ(g.linien.size(), 1u);
    EXPECT_DOUBLE_EQ(g.linien[0].x1, X(10, 100));
    EXPECT_DOUBLE_EQ(g.linien[0].y1, Y(20, 100));
    EXPECT_DOUBLE_EQ(g.linien[0].x2, X(60, 100));
    EXPECT_DOUBLE_EQ(g.linien[0].y2, Y(20, 100));

    ASSERT_EQ(g.kreise.size(), 1u);
    EXPECT_DOUBLE_EQ(g.kreise[0].cx, X(100, 100));
    EXPECT_DOUBLE_EQ(g.kreise[0].cy, Y(100, 100));
    EXPECT_DOUBLE_EQ(g.kreise[0].radius, 1000);

    // Layer 2 has its own scale 1:50; the arc's angles carry its rotation.
    ASSERT_EQ(g.boegen.size(), 1u);
    EXPECT_DOUBLE_EQ(g.boegen[0].cx, X(50, 50));
    EXPECT_DOUBLE_EQ(g.boegen[0].cy, Y(50, 50));
    EXPECT_DOUBLE_EQ(g.boegen[0].radius, 250);
    const auto* b = model::bogen_datensatz(3);
    EXPECT_NEAR(g.boegen[0].angle1, b->startwinkel + b->drehwinkel, 1e-6);
    EXPECT_NEAR(g.boegen[0].angle2, b->endwinkel + b->drehwinkel, 1e-6);

    ASSERT_EQ(g.polylinien.size(), 5u); // polygon, polyline, spline, Bézier, gradient area
    EXPECT_EQ(g.polylinien[0].flags & 1, 1);
    EXPECT_EQ(g.punkte[0].size(), 4u);
    EXPECT_DOUBLE_EQ(g.punkte[0][2].x, X(40, 100));
    EXPECT_DOUBLE_EQ(g.punkte[0][2].y, Y(30, 100));
    EXPECT_EQ(g.polylinien[1].flags & 1, 0);
    EXPECT_EQ(g.polylinien[4].flags & 1, 1);
    // Curves through their end points.
    EXPECT_GT(g.punkte[3].size(), 10u);
    EXPECT_NEAR(g.punkte[3].front().x, X(0, 100), 1e-6);
    EXPECT_NEAR(g.punkte[3].back().x, X(30, 100), 1e-6);
    EXPECT_NEAR(g.punkte[3].back().y, Y(150, 100), 1e-6);
    EXPECT_GT(g.punkte[2].size(), 4u);

    ASSERT_EQ(g.texte.size(), 3u);
    EXPECT_EQ(g.texte[0].text, platform::nach_ansi(QStringLiteral("Küche")).toStdString());
    EXPECT_DOUBLE_EQ(g.texte[0].apx, X(30, 100));
    EXPECT_DOUBLE_EQ(g.texte[0].apy, Y(40, 100));
    EXPECT_DOUBLE_EQ(g.texte[0].height, 500);
    EXPECT_EQ(g.texte[1].text, "Erste Zeile");
    EXPECT_EQ(g.texte[2].text, "Zweite Zeile");
    EXPECT_LT(g.texte[2].apy, g.texte[1].apy); // the second line below the first

    // Layers, colours and line types of the entities, in drawing order.
    struct Erwartet {
        const char* art;
        std::string ebene;
    };
    const Erwartet folge[] = {{"LINE", grundriss},    {"CIRCLE", grundriss},   {"ARC", moebel},
                              {"ELLIPSE", grundriss}, {"ELLIPSE", grundriss},  {"POLYLINE", grundriss},
                              {"POLYLINE", grundriss}, {"POLYLINE", moebel},   {"POLYLINE", grundriss},
                              {"POLYLINE", grundriss}, {"TEXT", grundriss},    {"TEXT", moebel},
                              {"TEXT", moebel}};
    ASSERT_EQ(g.eintraege.size(), std::size(folge));
    for (size_t i = 0; i < std::size(folge); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.eintraege[i].art, folge[i].art);
        EXPECT_EQ(g.eintraege[i].ebene, folge[i].ebene);
    }
    EXPECT_EQ(g.eintraege[0].farbe, 1); // red
    EXPECT_EQ(g.eintraege[6].linientyp, "DASHED");
    EXPECT_EQ(g.eintraege[5].linientyp, "CONTINUOUS");
}

TEST_F(DxfExport, EllipsenLiegenWieGezeichnet)
{
    zeichnung_mit_allen_arten();
    const QString datei = pfad("ellipsen.dxf");
    ASSERT_TRUE(files::dxf_exportieren(datei));
    const Gelesen g = lesen(datei);
    ASSERT_EQ(g.ellipsen.size(), 2u);
    // The drawn point at angle t against the DXF ellipse at its parameter.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& e = g.ellipsen[i];
        const model::tbogendaten f = *model::bogen_datensatz(int32_t(4 + i));
        ASSERT_NE(f.rx >= f.ry, i == 1);
        const double nx = -e.my * e.ratio, ny = e.mx * e.ratio; // minor axis
        for (double t : {20.0, 75.0, 150.0, 199.0}) {
            double x = 0, y = 0;
            render::bogenpunkt_berechnen(f.mx, f.my, f.rx, f.ry, t, f.drehwinkel, x, y);
            const double u = (f.rx >= f.ry ? t : t - 90) * 3.14159265358979323846 / 180;
            EXPECT_NEAR(e.cx + e.mx * std::cos(u) + nx * std::sin(u), X(x, 100), 1e-3);
            EXPECT_NEAR(e.cy + e.my * std::cos(u) + ny * std::sin(u), Y(y, 100), 1e-3);
        }
    }
    EXPECT_NEAR(g.ellipsen[0].angle2 - g.ellipsen[0].angle1, 2 * 3.14159265358979323846, 1e-9);
    EXPECT_NEAR(g.ellipsen[1].angle2 - g.ellipsen[1].angle1, 180 * 3.14159265358979323846 / 180, 1e-6);
}

TEST_F(DxfExport, NurDieAktuelleEbeneUndNurGueltigeElemente)
{
    zeichnung_mit_allen_arten();
    // An undone element is not part of the drawing.
    model::undoschritt_setzen(1, 2);
    pw.export_nur_ebene = 1;
    pw.aktuelle_ebene = 2;
    const QString datei = pfad("ebene.dxf");
    ASSERT_TRUE(files::dxf_exportieren(datei));
    const Gelesen g = lesen(datei);
    ASSERT_EQ(g.eintraege.size(), 4u); // arc, spline, two flow-text lines
    for (const auto& e : g.eintraege) EXPECT_EQ(e.ebene, platform::nach_ansi(QStringLiteral("Möbel")).toStdString());
    pw.export_nur_ebene = 0;
    ASSERT_TRUE(files::dxf_exportieren(datei));
    EXPECT_TRUE(lesen(datei).linien.empty());
}

TEST_F(DxfExport, NichtSchreibbaresZielWirdGemeldet)
{
    zeichnung_mit_allen_arten();
    QString fehler;
    EXPECT_FALSE(files::dxf_exportieren(pfad("fehlt/plan.dxf"), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_FALSE(QFile::exists(pfad("fehlt/plan.dxf")));
}

TEST_F(DxfExport, VolleFestplatteBehaeltDieAlteDateiUndMeldetEs)
{
    for (int i = 0; i < 500; ++i) {
        model::linie_hinzufuegen(0, i, 0, i, 100);
        stempeln(1);
    }
    const QString datei = pfad("plan.dxf");
    ASSERT_TRUE(files::dxf_exportieren(datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray alt = f.readAll();
    f.close();
    ASSERT_GT(alt.size(), 16384);
    ASSERT_TRUE(alt.endsWith("EOF\n"));

    model::linie_hinzufuegen(0, 0, 0, 50, 50);
    stempeln(1);
    platform::sicher_schreiben_platz_setzen(8192);
    QString fehler;
    files::Tdxfbericht b;
    EXPECT_FALSE(files::dxf_exportieren(datei, &fehler, &b));
    platform::sicher_schreiben_platz_setzen(-1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden"))) << fehler.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt);
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(pfad(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.dxf")});
}

} // namespace
