// DXF export read back by dxflib: every element kind, its layer by name, its
// coordinates in real millimetres with y upwards, arcs and ellipses turned the
// right way, filled areas as solid fills; a file that cannot be written is
// refused and leaves the old one.

#include "dxf_eintraege.h"
#include "testumgebung.h"

#include "files/export.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"
#include "render/boegen.h"
#include "render/schraffurdefinition.h"

#include <QDir>
#include <set>
#include <QFile>
#include <cmath>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

using model::pw;

namespace {

// Builds small drawings in the global model state, exports them to DXF and checks what a reader
// gets back. The adapter below keeps the entities as dxflib reports them, by kind with full data
// and once more in file order with layer, colour and line type. The fixture resets the shared `pw`
// settings, adds elements, stamps each right after it is added, and offers the conversion from
// sheet to real coordinates used for the expected values. The tests then export, read back and
// compare, with one also going through the raw group codes and two covering exports that must
// fail.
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

    // dxflib sets the adapter's `attributes` before it reports an entity, so they belong to the
    // entity whose callback is running. Vertices and hatch edges do not come through here, so
    // `eintraege` holds one entry per entity.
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
        // Opens the vertex list before the vertices arrive, which keeps `punkte[i]` matched to
        // `polylinien[i]`. Without it `addVertex` would append to the previous polyline, or call
        // `back()` on an empty vector for the first.
        punkte.emplace_back();
        merken("POLYLINE");
    }
    void addVertex(const DL_VertexData& d) override { punkte.back().push_back(d); }
    void addText(const DL_TextData& d) override
    {
        texte.push_back(d);
        merken("TEXT");
    }
    std::vector<DL_HatchData> schraffuren;
    std::vector<std::vector<DL_HatchEdgeData>> raender; // edges of each hatch, loops one after the other
    void addHatch(const DL_HatchData& d) override
    {
        schraffuren.push_back(d);
        // Same pairing as for polylines: the edges that follow go into this new list, so
        // `raender[i]` belongs to `schraffuren[i]`.
        raender.emplace_back();
        merken("HATCH");
    }
    void addHatchEdge(const DL_HatchEdgeData& d) override { raender.back().push_back(d); }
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
        // `X` and `Y` below repeat this origin as literals, so a change here must be made there
        // too.
        pw.nullpunkt_x = 10;
        pw.nullpunkt_y = 200;
        pw.massstab = 100;
        pw.ebenennamen[1] = QStringLiteral("Grundriss");
        pw.ebenennamen[2] = QStringLiteral("Möbel");
        // Layer 2 gets its own scale, so its elements are expected with factor 50 while those on
        // layer 1 use the general 100.
        pw.ebenenmassstab[2] = 50;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
    }
    // Works on `pw.einfuegeposition`, so it must follow the adding call before another element is
    // added. Each record accessor is tested for null, and the layer goes only into a record that
    // was returned. Undo step 1 equals the current step from `SetUp`, which makes the element
    // count as part of the drawing.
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
    // Fills the shared point buffer that the adding calls for polygons, splines and gradients take
    // their points from. Points count from 1: four pairs land in slots 1 to 4, slot 0 stays
    // untouched, and the count becomes 4.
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
        // Tests address elements by their position in this sequence: 1 is this line, 3 the turned
        // arc, 4 and 5 the two ellipses. Inserting something earlier shifts these numbers and the
        // expected entity order.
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
        // Must come after the line: it spans x 0 to 40 and y 0 to 30, so it covers the line at y =
        // 20 from x = 10 to 40.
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
        // Lines of a flow text count from 1, so two lines need three slots and slot 0 stays empty.
        ft->zeilen.resize(3);
        ft->zeilen[1] = QStringLiteral("Erste Zeile");
        ft->zeilen[2] = QStringLiteral("Zweite Zeile");
        ft->zeilenanzahl = 2;
        // Adds nothing to the expected entities but has to show up in the report as the one
        // element left out.
        model::bemassung_hinzufuegen(1, 0, 0, 0, 10, 0, 0, 2, 10, 2, 0, 0);
        stempeln(1);
    }
    // Uses `EXPECT_TRUE` because the fatal `ASSERT` macros cannot be used in a function that
    // returns a value. If reading fails, the test goes on with whatever was collected so far.
    Gelesen lesen(const QString& datei)
    {
        Gelesen g;
        DL_Dxf dxf;
        EXPECT_TRUE(dxf.in(QFile::encodeName(datei).toStdString(), &g));
        return g;
    }
    // Distance from the origin on the sheet times the scale: x = 60 at 1:100 gives (60 - 10) * 100
    // = 5000.
    static double X(double x, double m) { return (x - 10) * m; }
    // Subtracts from the origin because y runs downwards on the sheet and upwards in DXF: y = 20
    // at 1:100 gives (200 - 20) * 100 = 18000.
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

    // Layer names are compared as ANSI bytes, which matters for the umlaut; the plain ASCII name
    // needs no conversion.
    const std::string grundriss = "Grundriss", moebel = platform::nach_ansi(QStringLiteral("Möbel")).toStdString();
    EXPECT_NE(std::find(g.ebenen.begin(), g.ebenen.end(), grundriss), g.ebenen.end());
    EXPECT_NE(std::find(g.ebenen.begin(), g.ebenen.end(), moebel), g.ebenen.end());

    // The filled rectangle drawn after the line hides its part up to x = 40.
    ASSERT_EQ(g.linien.size(), 1u);
    // This end is a computed cut at the edge of the rectangle, so it gets a tolerance. The other
    // end is the drawn end point and is compared as an exact double.
    EXPECT_NEAR(g.linien[0].x1, X(40, 100), 1e-9);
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
    // Position 3 is the turned arc. Its angles are taken from the stored record, so the check
    // follows what the model keeps.
    const auto* b = model::bogen_datensatz(3);
    EXPECT_NEAR(g.boegen[0].angle1, b->startwinkel + b->drehwinkel, 1e-6);
    EXPECT_NEAR(g.boegen[0].angle2, b->endwinkel + b->drehwinkel, 1e-6);

    // The filled polygon and the gradient area are solid fills over their
    // outline; the polyline, the spline and the Bézier curve are polylines.
    ASSERT_EQ(g.schraffuren.size(), 2u);
    EXPECT_TRUE(g.schraffuren[0].solid);
    EXPECT_TRUE(g.schraffuren[1].solid);
    // Four corners give four edges, the last one closing the loop. Edge 2 therefore starts at the
    // third corner (40, 30), which is (3000, 17000) in real millimetres.
    ASSERT_EQ(g.raender[0].size(), 4u);
    EXPECT_DOUBLE_EQ(g.raender[0][2].x1, X(40, 100));
    EXPECT_DOUBLE_EQ(g.raender[0][2].y1, Y(30, 100));
    EXPECT_EQ(g.raender[1].size(), 3u);
    ASSERT_EQ(g.polylinien.size(), 3u);
    // Bit 1 of the flags marks a closed polyline; the dashed one was drawn open and has to stay
    // open.
    EXPECT_EQ(g.polylinien[0].flags & 1, 0);
    // Curves through their end points.
    EXPECT_GT(g.punkte[2].size(), 10u);
    EXPECT_NEAR(g.punkte[2].front().x, X(0, 100), 1e-6);
    EXPECT_NEAR(g.punkte[2].back().x, X(30, 100), 1e-6);
    EXPECT_NEAR(g.punkte[2].back().y, Y(150, 100), 1e-6);
    EXPECT_GT(g.punkte[1].size(), 4u);

    // One entry for the single text and one for each of the two flow-text lines, as every line is
    // written as its own TEXT.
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
    // Follows the order of `zeichnung_mit_allen_arten`. Twelve exported elements make thirteen
    // entries because the flow text yields two.
    const Erwartet folge[] = {{"LINE", grundriss},    {"CIRCLE", grundriss},   {"ARC", moebel},
                              {"ELLIPSE", grundriss}, {"ELLIPSE", grundriss},  {"HATCH", grundriss},
                              {"POLYLINE", grundriss}, {"POLYLINE", moebel},   {"POLYLINE", grundriss},
                              {"HATCH", grundriss},   {"TEXT", grundriss},    {"TEXT", moebel},
                              {"TEXT", moebel}};
    // Has to be fatal, since the loop and the checks after it index both lists by position.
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

// What a later area hides is not written; hatches are HATCH entities with
// the lines of their definition, a polygon's background a solid fill under
// them; white fills are the paper and no entity; a texture keeps its outline.
TEST_F(DxfExport, WasSpaetereFlaechenVerdeckenFehltUndSchraffurenBleiben)
{
    pw.schraffurkennzahl = QStringLiteral("12345678");
    QDir(ordner.path()).mkpath(QStringLiteral("schraffur"));
    pw.schraffurordner = pfad(QStringLiteral("schraffur/"));
    pw.standardschraffurordner = pw.schraffurordner;
    render::TMBSchraffur def;
    def.zuruecksetzen(QStringLiteral("Ziegel"));
    // Switches off all lines in the six directions, so that only the three set below make up the
    // pattern.
    for (int r = 1; r <= 6; ++r)
        for (int l = 1; l <= 5; ++l) def.richtungen[size_t(r)].linien[size_t(l)].aktiv = 0;
    def.richtungen[1].winkel = 0;
    def.richtungen[1].linien[1] = {1, 2.0, 0, 1};
    // The second value is the distance from the line before: 2.0 and then 1.0 put lines at 2 and 3
    // mm, and their sum, 3 mm, is the period.
    def.richtungen[1].linien[2] = {1, 1.0, 0, 1};
    def.richtungen[2].winkel = 90;
    def.richtungen[2].linien[1] = {1, 4.0, 0, 1};
    {
        // The file name is the hatch name used by the areas below plus the extension, and it
        // contains the identifier set above. The enclosing block closes the file, so its content
        // is on disk before the export looks for it.
        QFile f(pw.schraffurordner + QStringLiteral("Ziegel()12345678.DSC"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(def.als_datei());
    }
    // Passes the first corner again as a fifth point, unlike the rectangle in
    // `zeichnung_mit_allen_arten`. The returned record lets the caller set the hatch or texture;
    // each caller does so before the next element is added.
    auto rechteck = [&](double x0, double y0, double x1, double y1, TColor farbe, int16_t stil) {
        punkte_setzen({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
        model::polygon_hinzufuegen(farbe);
        stempeln(1);
        auto* d = model::polygon_datensatz(pw.einfuegeposition);
        d->linienstil = stil;
        return d;
    };
    const TColor rot = platform::farbe_rgb(255, 0, 0);
    // A line, then a white cover over its middle.
    model::linie_hinzufuegen(0, 10, 50, 110, 50);
    stempeln(1);
    rechteck(50, 40, 70, 60, 0xFFFFFF, -1);
    // A line, then a hatched area with its red background over all of it but its ends.
    model::linie_hinzufuegen(0, 0, 125, 120, 125);
    stempeln(1);
    auto* hintergrund = rechteck(10, 100, 110, 150, 0, -1);
    hintergrund->schraffur.schraffurname = QStringLiteral("Ziegel()12345678");
    hintergrund->schraffur.schraffurwinkel = 15;
    // This flag makes the hatched area cover what lies below. The second hatched area leaves it
    // unset, and the line under that one is expected whole.
    hintergrund->hintergrund = 1;
    hintergrund->hintergrundfarbe = rot;
    // A line under a hatch without background stays whole.
    model::linie_hinzufuegen(0, 0, 175, 120, 175);
    stempeln(1);
    rechteck(10, 160, 110, 190, 0, -1)->schraffur.schraffurname = QStringLiteral("Ziegel()12345678");
    // A textured area: its outline.
    QImage holz(8, 8, QImage::Format_RGB32);
    holz.fill(Qt::darkYellow);
    pw.bildtexturbilder = {holz};
    // Texture numbers count from 1, so 1 means the only image in the list. The area lies right of
    // all the lines and cannot cut any of them.
    rechteck(200, 0, 230, 30, 0, -1)->schraffur.texturnummer = 1;

    const QString datei = pfad("verdeckt.dxf");
    ASSERT_TRUE(files::dxf_exportieren(datei));
    const Gelesen g = lesen(datei);
    std::vector<std::array<double, 4>> linien;
    for (const auto& l : g.linien) linien.push_back({l.x1, l.y1, l.x2, l.y2});
    // The pieces come in drawing order and from left to right. The cover from x = 50 to 70, for
    // example, splits the line from 10 to 110 into 10 to 50 and 70 to 110.
    const std::vector<std::array<double, 4>> erwartet = {
        {X(10, 100), Y(50, 100), X(50, 100), Y(50, 100)},    {X(70, 100), Y(50, 100), X(110, 100), Y(50, 100)},
        {X(0, 100), Y(125, 100), X(10, 100), Y(125, 100)},   {X(110, 100), Y(125, 100), X(120, 100), Y(125, 100)},
        {X(0, 100), Y(175, 100), X(120, 100), Y(175, 100)}};
    ASSERT_EQ(linien.size(), erwartet.size());
    for (size_t i = 0; i < linien.size(); ++i)
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(linien[i][k], erwartet[i][k], 1e-6) << i << " " << k;

    // The pattern lines are checked through their group codes, so the file is read a second time
    // as raw entries instead of through the adapter.
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Dxfeintrag> schraffuren;
    for (const Dxfeintrag& e : dxf_eintraege(f.readAll()))
        if (e.art == "HATCH") schraffuren.push_back(e);
    // The red background, then the two hatches; nothing for the white cover.
    ASSERT_EQ(schraffuren.size(), 3u);
    // Group 70 of a HATCH is 1 for a solid fill and 0 for a pattern; group 420 holds the true
    // colour as one 24-bit RGB number.
    EXPECT_EQ(schraffuren[0].text(70), "1");
    EXPECT_EQ(schraffuren[0].text(420), std::to_string(0xFF0000));
    for (size_t i : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(i);
        const Dxfeintrag& h = schraffuren[i];
        EXPECT_EQ(h.text(70), "0");
        EXPECT_EQ(h.text(2), "Ziegel");
        // Direction 1 repeats every 3 mm on paper with lines 2 and 3 mm into
        // its period, direction 2 every 4 mm: real millimetres at 1:100,
        // turned by the area's own hatch angle.
        const double drehung = i == 1 ? 15 : 0;
        // Two lines from direction 1 and one from direction 2, each with the area's angle added:
        // 15, 15 and 105 degrees for the first hatch, 0, 0 and 90 for the second.
        EXPECT_EQ(h.alle(53), (std::vector<double>{drehung, drehung, 90 + drehung}));
        // Groups 43 and 44 hold a line's base point, 45 and 46 the offset to its next repetition.
        const auto bx = h.alle(43), by = h.alle(44), ox = h.alle(45), oy = h.alle(46);
        ASSERT_EQ(ox.size(), 3u);
        const double perioden[] = {300, 300, 400}, lagen[] = {200, 300, 400};
        for (size_t k = 0; k < 3; ++k) {
            // Lengths do not change under rotation, so the same expected numbers serve both
            // hatches: 3 mm of period at 1:100 is 300.
            EXPECT_NEAR(std::hypot(ox[k], oy[k]), perioden[k], 1e-9);
            EXPECT_NEAR(std::hypot(bx[k], by[k]), lagen[k], 1e-9);
            // Across the lines, not along them.
            const double w = h.alle(53)[k] * 3.14159265358979323846 / 180;
            // The dot product of the offset with the line's direction is zero only if the offset
            // is perpendicular to the line.
            EXPECT_NEAR(ox[k] * std::cos(w) + oy[k] * std::sin(w), 0, 1e-9);
        }
    }
    // The textured area's outline, closed.
    ASSERT_EQ(g.polylinien.size(), 1u);
    EXPECT_EQ(g.polylinien[0].flags & 1, 1);
    // Five points went in, with the first repeated at the end. The file has four, and the closed
    // flag stands for the last side.
    EXPECT_EQ(g.punkte[0].size(), 4u);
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
        // The two ellipses sit at positions 4 and 5 of the drawing.
        const model::tbogendaten f = *model::bogen_datensatz(int32_t(4 + i));
        // Makes sure both cases are covered: the first ellipse has rx as its longer radius, the
        // second ry. For i = 0 this compares true with false, for i = 1 false with true.
        ASSERT_NE(f.rx >= f.ry, i == 1);
        // The major axis turned by 90 degrees counterclockwise and shortened by the ratio, which
        // is how DXF defines the minor axis.
        const double nx = -e.my * e.ratio, ny = e.mx * e.ratio; // minor axis
        // All four angles lie within 20 to 200 degrees, the part drawn of the second ellipse.
        for (double t : {20.0, 75.0, 150.0, 199.0}) {
            double x = 0, y = 0;
            render::bogenpunkt_berechnen(f.mx, f.my, f.rx, f.ry, t, f.drehwinkel, x, y);
            // DXF counts the parameter from the major axis. Where ry is the longer radius that
            // axis lies 90 degrees further on, so t = 150 becomes 60.
            const double u = (f.rx >= f.ry ? t : t - 90) * 3.14159265358979323846 / 180;
            EXPECT_NEAR(e.cx + e.mx * std::cos(u) + nx * std::sin(u), X(x, 100), 1e-3);
            EXPECT_NEAR(e.cy + e.my * std::cos(u) + ny * std::sin(u), Y(y, 100), 1e-3);
        }
    }
    EXPECT_NEAR(g.ellipsen[0].angle2 - g.ellipsen[0].angle1, 2 * 3.14159265358979323846, 1e-9);
    // The arc was drawn from 20 to 200 degrees, so its parameters must span 180 degrees, or pi.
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
    // With the layer filter off again, the line on layer 1 can be missing only because it was
    // undone.
    pw.export_nur_ebene = 0;
    ASSERT_TRUE(files::dxf_exportieren(datei));
    EXPECT_TRUE(lesen(datei).linien.empty());
}

TEST_F(DxfExport, NichtSchreibbaresZielWirdGemeldet)
{
    zeichnung_mit_allen_arten();
    QString fehler;
    // The folder `fehlt` does not exist, and the export must report that instead of creating it.
    EXPECT_FALSE(files::dxf_exportieren(pfad("fehlt/plan.dxf"), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_FALSE(QFile::exists(pfad("fehlt/plan.dxf")));
}

TEST_F(DxfExport, VolleFestplatteBehaeltDieAlteDateiUndMeldetEs)
{
    // Enough lines to push the file well past the size limit used below.
    for (int i = 0; i < 500; ++i) {
        model::linie_hinzufuegen(0, i, 0, i, 100);
        stempeln(1);
    }
    const QString datei = pfad("plan.dxf");
    ASSERT_TRUE(files::dxf_exportieren(datei));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray alt = f.readAll();
    // Closed here so that the same object can be opened again after the failed export.
    f.close();
    // The old file is more than twice the later limit of 8192 bytes, so the next export, with one
    // line more, cannot fit within it.
    ASSERT_GT(alt.size(), 16384);
    ASSERT_TRUE(alt.endsWith("EOF\n"));

    // Changes the drawing, so that new content written to the target would differ from the old
    // bytes.
    model::linie_hinzufuegen(0, 0, 0, 50, 50);
    stempeln(1);
    QString fehler;
    files::Tdxfbericht b;
    {
        // The limit is held by this object and confined to the block, so it covers the export but
        // not the checks that follow.
        Tgroessengrenze voll(8192);
        EXPECT_FALSE(files::dxf_exportieren(datei, &fehler, &b));
    }
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden"))) << fehler.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so even a partly overwritten or shortened old file would be
    // noticed.
    EXPECT_EQ(f.readAll(), alt);
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(pfad(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plan.dxf")});
}

} // namespace
