// CAD import: DXF files written by dxflib (every entity kind converted,
// nested blocks, layers and colours by layer and by entity) imported and
// compared element by element; the DXF export read back; broken and hostile
// files refused or skipped with the drawing left as it was; HPGL and SVG.

#include "testumgebung.h"
#include "dxf_einfuegeraster.h"
#include "dxf_testdatei.h"

#include "files/cad_import.h"
#include "files/export.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/metafile_spieler.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <cmath>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>
#include <functional>

using model::pw;

namespace {

using Schreiber = Dxfschreiber;

// Tests start with an empty store, scale 1 and the origin at 0, so an imported DXF point (x, y)
// stands at (x, -y). Layer 1 has a name, which makes layer 2 the first free one for a file.
class CadImport : public Testumgebung {
protected:
    void SetUp() override
    {
        // First, since the base resets the program's state: what follows is set on top of that.
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.zoomfaktor = 1;
        pw.versatz_x = 0;
        pw.versatz_y = 0;
        pw.nullpunkt_x = 0;
        pw.nullpunkt_y = 0;
        pw.massstab = 1;
        pw.ebenennamen[1] = QStringLiteral("Ebene 1");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        for (int i = 1; i <= model::stiftanzahl; ++i) pw.stiftbreiten[size_t(i)] = i * 1000;
    }

    // A DXF file through dxflib: the layers, then blocks and entities.
    QString dxf(const std::vector<std::pair<std::string, int>>& ebenen, const Schreiber& bloecke,
                const Schreiber& elemente)
    {
        // A new name per call, so a second file in one test leaves the first in place.
        const QString datei = pfad(QStringLiteral("t%1.dxf").arg(++nummer));
        dxf_testdatei_schreiben(datei, ebenen, bloecke, elemente);
        return datei;
    }
    // Reads the file and takes the result into the drawing, two steps of which either may refuse;
    // `fehler` gets the reason of the one that did and is left alone on success. The name handed
    // on is plan.dxf whatever the file is called, so layers made for it can be checked by that
    // name. After a failed read `bericht` still holds the previous import's figures.
    bool importieren(const QString& datei, double faktor = 1, QString* fehler = nullptr)
    {
        files::Tcadzeichnung z;
        QString f;
        if (!files::cad_datei_lesen(datei, z, &f) || !files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), faktor, &bericht, &f)) {
            if (fehler) *fehler = f;
            return false;
        }
        gelesen_uebersprungen = z.uebersprungen;
        return true;
    }
    // Colour 256 is by layer and 0 by block, as DXF defines them; the -1 stands for no true
    // colour.
    static DL_Attributes a(const std::string& ebene, int farbe = 256, const std::string& typ = "BYLAYER", int staerke = -1)
    {
        return DL_Attributes(ebene, farbe, -1, staerke, typ);
    }
    // Positions count from 1, and those without an object are left out, so the result may have
    // gaps. It is in the order of the store, which the tests read as the order of the file's
    // entities.
    std::vector<int32_t> positionen() const
    {
        std::vector<int32_t> p;
        for (int32_t i = 1; i <= pw.objektanzahl; ++i)
            if (model::objektart_lesen(i) != model::art_keine) p.push_back(i);
        return p;
    }

    int nummer = 0;
    files::Tcadbericht bericht;
    // Entities the reader itself dropped; those dropped on the way into the drawing are in
    // `bericht`, and only the sum tells how many a file lost.
    int64_t gelesen_uebersprungen = 0;
};

void naeherungsweise(double ist, double soll, const char* was)
{
    EXPECT_NEAR(ist, soll, 1e-6) << was;
}

// Walks the objects in file order with one running index, so an entity that yields more or fewer
// elements than expected would shift the checks after it; hence the count is asserted first.
TEST_F(CadImport, JedeArtWirdZuIhremElement)
{
    const QString datei = dxf({{"Wand", 1}}, nullptr, [](DL_Dxf& d, DL_WriterA& w) {
        d.writeLine(w, DL_LineData(0, 0, 0, 10, 5, 0), a("Wand"));
        d.writeLine(w, DL_LineData(0, 0, 0, 10, 0, 5), a("Wand"));  // leaves the plane: not drawn
        d.writeCircle(w, DL_CircleData(20, 10, 0, 4), a("Wand"));
        d.writeArc(w, DL_ArcData(30, 10, 0, 5, 0, 90), a("Wand"));
        d.writeEllipse(w, DL_EllipseData(40, 10, 0, 6, 0, 0, 0.5, 0, 2 * M_PI), a("Wand"));
        // Flag 1 closes the polyline: 4 vertices give 4 lines, not 3.
        d.writePolyline(w, DL_PolylineData(4, 0, 0, 1), a("Wand"));
        for (auto [x, y] : {std::pair{0.0, 20.0}, {10.0, 20.0}, {10.0, 30.0}, {0.0, 30.0}})
            d.writeVertex(w, DL_VertexData(x, y, 0, 0));
        d.writePolylineEnd(w);
        d.writeSolid(w, DL_SolidData(50, 0, 0, 60, 2, 0, 52, 5, 0, 62, 7, 0, 0), a("Wand"));
        // The literal is split after the escape because c is a hex digit too and would be read as
        // part of it. FC is ü in the Western code page, expected below as Küche.
        d.writeText(w, DL_TextData(0, 50, 0, 0, 0, 0, 2.5, 1, 0, 0, 0, "K\xFC" "che", "STANDARD", 0), a("Wand"));
    });
    ASSERT_TRUE(importieren(datei));
    const auto p = positionen();
    // Eight entities make ten elements: the line that leaves the plane gives none, the closed
    // polyline four, the other six one each.
    ASSERT_EQ(p.size(), 1 + 1 + 1 + 1 + 4 + 1 + 1u);
    size_t i = 0;
    {
        const auto* l = model::linie_datensatz(p[i++]);
        ASSERT_TRUE(l);
        naeherungsweise(l->x1, 0, "x1");
        naeherungsweise(l->y1, 0, "y1");
        naeherungsweise(l->x2, 10, "x2");
        naeherungsweise(l->y2, -5, "y2 (y upwards)");
        EXPECT_EQ(l->farbe, platform::farbe_rgb(255, 0, 0)) << "colour by layer";
        EXPECT_EQ(l->ebene, 2) << "a new layer for the file";
        EXPECT_EQ(pw.unterebenennamen[2][size_t(l->unterebene)], QStringLiteral("Wand"));
    }
    {
        const auto* k = model::bogen_datensatz(p[i++]);
        ASSERT_TRUE(k);
        naeherungsweise(k->mx, 20, "circle x");
        naeherungsweise(k->my, -10, "circle y");
        naeherungsweise(k->rx, 4, "circle r");
        EXPECT_GE(k->endwinkel - k->startwinkel, 360 - 1e-3);
    }
    {
        const auto* b = model::bogen_datensatz(p[i++]);
        ASSERT_TRUE(b);
        naeherungsweise(b->rx, 5, "arc r");
        EXPECT_NEAR(b->startwinkel, 0, 1e-3);
        EXPECT_NEAR(b->endwinkel, 90, 1e-3);
    }
    {
        const auto* e = model::bogen_datensatz(p[i++]);
        ASSERT_TRUE(e);
        naeherungsweise(e->rx, 6, "ellipse major");
        naeherungsweise(e->ry, 3, "ellipse minor");
        EXPECT_NEAR(e->drehwinkel, 0, 1e-4);
    }
    // Closed polyline: four lines, the last back to the first vertex.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(model::linie_datensatz(p[i + size_t(k)])) << k;
    const auto* letzte = model::linie_datensatz(p[i + 3]);
    naeherungsweise(letzte->x2, 0, "closing line x");
    naeherungsweise(letzte->y2, -20, "closing line y");
    i += 4;
    {
        const auto* f = model::polygon_datensatz(p[i++]);
        ASSERT_TRUE(f);
        EXPECT_LT(f->linienstil, 0) << "a solid is a filled area";
        // Stored crossed: the outline runs (50,0) (60,2) (62,7) (52,5).
        naeherungsweise(f->x[2], 62, "third corner x");
        naeherungsweise(f->y[2], -7, "third corner y");
        naeherungsweise(f->x[3], 52, "fourth corner x");
    }
    {
        const auto* t = model::fliesstext_datensatz(p[i++]);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->zeilen[1], QStringLiteral("Küche"));
        EXPECT_NEAR(t->groesse, 2.5, 1e-6);
        EXPECT_LT(t->y, -50) << "the cell's top lies above the base line";
    }
    // One undo step takes all of it back.
    model::schritt_zurueck();
    for (int32_t q : p) EXPECT_FALSE(model::objekt_aktuell(q)) << q;
}

TEST_F(CadImport, BoegenDerPolylinienUndGespiegelteBloecke)
{
    const QString datei = dxf({}, [](DL_Dxf& d, DL_WriterA& w) {
        d.writeBlock(w, DL_BlockData("BOGEN", 0, 0, 0, 0));
        d.writeArc(w, DL_ArcData(0, 0, 0, 10, 0, 90), a("0"));
        d.writeEndBlock(w, "BOGEN");
    }, [](DL_Dxf& d, DL_WriterA& w) {
        // Bulge 1 from (0,0) to (2,0): a half circle about (1,0) through (1,-1).
        d.writePolyline(w, DL_PolylineData(2, 0, 0, 0), a("0"));
        // A bulge belongs to the segment that starts at its vertex and is the tangent of a quarter
        // of the angle: 1 means 4 x 45 = 180 degrees. Positive runs counterclockwise with y
        // upwards, here from 180 over 270, the point (1,-1), to 360.
        d.writeVertex(w, DL_VertexData(0, 0, 0, 1));
        d.writeVertex(w, DL_VertexData(2, 0, 0, 0));
        d.writePolylineEnd(w);
        // Mirrored in x: the quarter from 0 to 90 degrees becomes the one from 90 to 180.
        d.writeInsert(w, DL_InsertData("BOGEN", 100, 0, 0, -1, 1, 1, 0, 1, 1, 0, 0), a("0"));
    });
    ASSERT_TRUE(importieren(datei));
    const auto p = positionen();
    ASSERT_EQ(p.size(), 2u);
    const auto* halb = model::bogen_datensatz(p[0]);
    ASSERT_TRUE(halb);
    naeherungsweise(halb->mx, 1, "bulge centre x");
    naeherungsweise(halb->my, 0, "bulge centre y");
    naeherungsweise(halb->rx, 1, "bulge radius");
    EXPECT_NEAR(halb->startwinkel, 180, 1e-3) << "clockwise seen from (0,0): from 180 to 360";
    EXPECT_NEAR(halb->endwinkel, 360, 1e-3);
    const auto* sp = model::bogen_datensatz(p[1]);
    ASSERT_TRUE(sp);
    naeherungsweise(sp->mx, 100, "mirrored centre");
    // Mirroring takes an angle w to 180 - w, so 0 and 90 become 180 and 90. The two ends change
    // places so that the start stays below the end.
    EXPECT_NEAR(sp->startwinkel, 90, 1e-3);
    EXPECT_NEAR(sp->endwinkel, 180, 1e-3);
}

// An insert inside a block inside an insert: position, scale, turn, colour and layer have to come
// through both levels.
TEST_F(CadImport, VerschachtelteBloeckeMitFarbeUndEbeneDesEinfuegens)
{
    const QString datei = dxf({{"Moebel", 5}, {"Tisch", 3}}, [](DL_Dxf& d, DL_WriterA& w) {
        d.writeBlock(w, DL_BlockData("BEIN", 0, 1, 1, 0));
        d.writeLine(w, DL_LineData(1, 1, 0, 2, 1, 0), a("0", 0)); // by block, on layer 0
        d.writeEndBlock(w, "BEIN");
        d.writeBlock(w, DL_BlockData("TISCH", 0, 0, 0, 0));
        d.writeInsert(w, DL_InsertData("BEIN", 10, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0), a("Tisch", 2));
        d.writeLine(w, DL_LineData(0, 0, 0, 0, 5, 0), a("Tisch", 4)); // its own colour
        d.writeEndBlock(w, "TISCH");
    }, [](DL_Dxf& d, DL_WriterA& w) {
        // Scaled 2, turned 90 degrees, at (100, 100).
        d.writeInsert(w, DL_InsertData("TISCH", 100, 100, 0, 2, 2, 1, 90, 1, 1, 0, 0), a("Moebel"));
    });
    ASSERT_TRUE(importieren(datei));
    const auto p = positionen();
    ASSERT_EQ(p.size(), 2u);
    const auto* bein = model::linie_datensatz(p[0]);
    ASSERT_TRUE(bein);
    // BEIN's (1,1)-(2,1) less its base (1,1), at (10,0) in TISCH: (10,0)-(11,0);
    // then scaled 2 and turned 90 degrees at (100,100): (100,120)-(100,122).
    naeherungsweise(bein->x1, 100, "x1");
    naeherungsweise(bein->y1, -120, "y1");
    naeherungsweise(bein->x2, 100, "x2");
    naeherungsweise(bein->y2, -122, "y2");
    // By block means the nearest insert: colour 2 on the insert in TISCH is yellow, while the
    // outer insert would have given its layer's 5, which is blue.
    EXPECT_EQ(bein->farbe, platform::farbe_rgb(255, 255, 0)) << "by block: the colour of the insert in TISCH";
    const auto* eigen = model::linie_datensatz(p[1]);
    ASSERT_TRUE(eigen);
    EXPECT_EQ(eigen->farbe, platform::farbe_rgb(0, 255, 255));
    // (0,5) scaled 2 is (0,10), turned 90 degrees (-10,0), moved to (90,100).
    naeherungsweise(eigen->x2, 90, "turned: y becomes -x");
    // Entities on layer 0 in a block go to the insert's layer.
    EXPECT_EQ(pw.unterebenennamen[size_t(bein->ebene)][size_t(bein->unterebene)], QStringLiteral("Tisch"));
    EXPECT_EQ(pw.unterebenennamen[size_t(eigen->ebene)][size_t(eigen->unterebene)], QStringLiteral("Tisch"));
}

// A layer has 64 sub-layers, so 70 file layers need two: L1 to L64 fill the first, L65 to L70 take
// 1 to 6 of the second.
TEST_F(CadImport, SiebzigEbenenFuellenDieUnterebenenUndEineZweiteEbene)
{
    std::vector<std::pair<std::string, int>> ebenen;
    for (int i = 1; i <= 70; ++i) ebenen.emplace_back("L" + std::to_string(i), 7);
    const QString datei = dxf(ebenen, nullptr, [](DL_Dxf& d, DL_WriterA& w) {
        for (int i = 1; i <= 70; ++i) d.writeLine(w, DL_LineData(i, 0, 0, i, 1, 0), a("L" + std::to_string(i)));
        d.writeLine(w, DL_LineData(0, 5, 0, 1, 5, 0), a("L3")); // seen before: same sub-layer
    });
    // Layers 1 to 3 now have names, so the file's start at 4.
    pw.ebenennamen[2] = QStringLiteral("Ebene 2");
    pw.ebenennamen[3] = QStringLiteral("Ebene 3");
    ASSERT_TRUE(importieren(datei));
    EXPECT_EQ(pw.ebenennamen[4], QStringLiteral("plan.dxf"));
    EXPECT_EQ(pw.ebenennamen[5], QStringLiteral("plan.dxf1"));
    EXPECT_EQ(pw.unterebenennamen[4][1], QStringLiteral("L1"));
    EXPECT_EQ(pw.unterebenennamen[4][64], QStringLiteral("L64"));
    EXPECT_EQ(pw.unterebenennamen[5][6], QStringLiteral("L70"));
    const auto p = positionen();
    ASSERT_EQ(p.size(), 71u);
    for (int32_t q : p) {
        const auto* l = model::linie_datensatz(q);
        ASSERT_TRUE(l);
        EXPECT_GE(l->ebene, 4);
        EXPECT_LE(l->ebene, 5);
        EXPECT_GE(l->unterebene, 1);
        EXPECT_LE(l->unterebene, 64);
    }
    EXPECT_EQ(model::linie_datensatz(p.back())->unterebene, 3);
}

// Of 64 layers only the last is left without a name, and a file with more layers than that one has
// sub-layers comes in.
TEST_F(CadImport, OhneFreieUnterebenenBleibtEsBeiGueltigenEbenen)
{
    // Layers 1..63 are named; 64 has all sub-layers taken by other names.
    for (int l = 1; l <= 63; ++l) pw.ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
    std::vector<std::pair<std::string, int>> ebenen;
    for (int i = 1; i <= 80; ++i) ebenen.emplace_back("L" + std::to_string(i), 7);
    const QString datei = dxf(ebenen, nullptr, [](DL_Dxf& d, DL_WriterA& w) {
        for (int i = 1; i <= 80; ++i) d.writeLine(w, DL_LineData(i, 0, 0, i, 1, 0), a("L" + std::to_string(i)));
    });
    ASSERT_TRUE(importieren(datei));
    EXPECT_EQ(bericht.ebene, 64);
    // 80 layers for 64 places leave 16 over. Whatever is drawn for them must still lie in a
    // sub-layer from 1 to 64, as the loop below checks.
    EXPECT_EQ(bericht.ebenen_voll, 16);
    for (int32_t q : positionen()) {
        const auto* l = model::linie_datensatz(q);
        EXPECT_EQ(l->ebene, 64);
        EXPECT_GE(l->unterebene, 1);
        EXPECT_LE(l->unterebene, 64);
    }
    // With every layer named there is no room at all: refused, nothing changed.
    pw.ebenennamen[64] = QStringLiteral("voll");
    // The first import's lines are still there, so the refusal is measured against this count and
    // not against 0.
    const int32_t vorher = pw.objektanzahl;
    QString fehler;
    EXPECT_FALSE(importieren(datei, 1, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Ebenen")));
    EXPECT_EQ(pw.objektanzahl, vorher);
}

// A round trip: objects are drawn, exported and imported into the same drawing, where the copies
// stand behind the originals and are compared one by one.
TEST_F(CadImport, ExportWirdMitSeinerGeometrieZurueckgelesen)
{
    model::linie_hinzufuegen(platform::farbe_rgb(255, 0, 0), 10, -20, 60, -25);
    model::bogen_hinzufuegen(0, 100, -100, 10, 10, 0, 360, 0);
    model::bogen_hinzufuegen(0, 50, -50, 5, 5, 30, 120, 0);
    model::bogen_hinzufuegen(0, 70, -80, 20, 10, 0, 360, 30);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) model::undoschritt_setzen(p, 1);
    pw.undoschritt = 1;
    // Copies, not pointers into the store: the import below adds to that same store.
    std::vector<model::Tliniendaten> linien_vorher{*model::linie_datensatz(1)};
    std::vector<model::tbogendaten> boegen_vorher;
    for (int32_t p = 2; p <= 4; ++p) boegen_vorher.push_back(*model::bogen_datensatz(p));
    const QString datei = pfad(QStringLiteral("export.dxf"));
    ASSERT_TRUE(files::dxf_exportieren(datei));
    // The last position before the import; the four new objects follow at anfang + 1 to anfang + 4
    // in the order they were drawn.
    const int32_t anfang = pw.einfuegeposition;
    ASSERT_TRUE(importieren(datei));
    ASSERT_EQ(pw.einfuegeposition - anfang, 4);
    const auto* l = model::linie_datensatz(anfang + 1);
    ASSERT_TRUE(l);
    naeherungsweise(l->x1, linien_vorher[0].x1, "x1");
    naeherungsweise(l->y1, linien_vorher[0].y1, "y1");
    naeherungsweise(l->x2, linien_vorher[0].x2, "x2");
    naeherungsweise(l->y2, linien_vorher[0].y2, "y2");
    EXPECT_EQ(l->farbe, linien_vorher[0].farbe);
    for (int k = 0; k < 3; ++k) {
        const auto* b = model::bogen_datensatz(anfang + 2 + k);
        ASSERT_TRUE(b) << k;
        const auto& v = boegen_vorher[size_t(k)];
        naeherungsweise(b->mx, v.mx, "mx");
        naeherungsweise(b->my, v.my, "my");
        naeherungsweise(b->rx, v.rx, "rx");
        naeherungsweise(b->ry, v.ry, "ry");
        // Start angle and turn are compared as a sum, since the file may split it differently
        // between the two: 30 + 0 equals 0 + 30. The 720 keeps the dividend positive, because fmod
        // takes its sign from it: -30 would stay -30, while 690 gives 330.
        EXPECT_NEAR(std::fmod(b->startwinkel + b->drehwinkel + 720, 360.0),
                    std::fmod(v.startwinkel + v.drehwinkel + 720, 360.0), 1e-3)
            << k;
        // The span by itself, as the sum above would also match for an arc of another length.
        EXPECT_NEAR(b->endwinkel - b->startwinkel, v.endwinkel - v.startwinkel, 1e-3) << k;
    }
}

// Broken and hostile files: refused with a message, or the bad entities
// skipped and counted; never a crash, and a refused file changes nothing.
TEST_F(CadImport, DefekteDateien)
{
    // Head and tail of a file with an ENTITIES section only. The case with the head alone stops at
    // a group code without its value.
    const QByteArray kopf = "0\nSECTION\n2\nENTITIES\n";
    const QByteArray ende = "0\nENDSEC\n0\nEOF\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool gelesen;          // imported at all
        int64_t uebersprungen; // entities counted as skipped
        int elemente;
    };
    // In the nan and 1e300 cases the bad line is dropped and the good one behind it still comes
    // in. The polyline announces 2,000,000,000 points and has two, which make one element, so the
    // announced count must not be relied on. Block A inserts itself: its line is drawn once and
    // the inner insert is the one skipped; `ende.left(9)` is the ENDSEC record that closes BLOCKS.
    const std::vector<Fall> faelle = {
        {"leer", "", false, 0, 0},
        {"kein dxf", "Hallo Welt\n", false, 0, 0},
        {"abgeschnitten", "0\nSECTION\n2\n", false, 0, 0},
        {"nur ein kaputtes Paar", kopf + "0\nLINE\n8\n0\n10\n", false, 0, 0},
        {"nan", kopf + "0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n1\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n" + ende,
         true, 1, 1},
        {"riesig", kopf + "0\nLINE\n8\n0\n10\n1e300\n20\n0\n11\n1\n21\n1\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n" + ende,
         true, 1, 1},
        {"falsche Punktzahl", kopf + "0\nLWPOLYLINE\n8\n0\n90\n2000000000\n70\n0\n42\n1\n10\n0\n20\n0\n10\n5\n20\n0\n" + ende,
         true, 0, 1},
        {"rekursiver Block",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
         "0\nINSERT\n8\n0\n2\nA\n10\n5\n20\n0\n0\nENDBLK\n8\n0\n" + ende.left(9) +
             kopf + "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n" + ende,
         true, 1, 1},
        {"fehlender Block", kopf + "0\nINSERT\n8\n0\n2\nGIBTSNICHT\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n" + ende,
         true, 1, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        model::objektspeicher_initialisieren();
        // Taken anew for each case, because an accepted one before it may have named a layer.
        const auto namen = pw.ebenennamen;
        const QString datei = datei_schreiben(QStringLiteral("defekt.dxf"), f.inhalt);
        QString fehler;
        const bool ok = importieren(datei, 1, &fehler);
        EXPECT_EQ(ok, f.gelesen) << fehler.toStdString();
        if (!ok) {
            EXPECT_FALSE(fehler.isEmpty());
            EXPECT_EQ(pw.objektanzahl, 0);
            EXPECT_EQ(pw.ebenennamen, namen);
            continue;
        }
        EXPECT_EQ(bericht.uebersprungen + gelesen_uebersprungen, f.uebersprungen);
        EXPECT_EQ(bericht.elemente, f.elemente);
    }
}

// The file is read record by record: a group code broken in the last
// record still refuses the whole file and leaves what the caller held, and
// values with NUL bytes keep their cleaned text while the records around
// them are read.
TEST_F(CadImport, DieDateiWirdSatzFuerSatzGelesen)
{
    QByteArray gut = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 500; ++i) gut += "0\nLINE\n8\nL\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n1\n21\n1\n";
    files::Tcadzeichnung z;
    // A mark that shows whether a refused read touches what the caller holds.
    z.texte = {"vorher"};
    QString fehler;
    // 500 good lines, then a group code that is no number: records already read must not reach
    // `z`.
    EXPECT_FALSE(files::dxf_lesen(gut + "0\nLINE\nzehn\n0\n0\nENDSEC\n0\nEOF\n", z, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Datei ist keine lesbare DXF-Datei oder ist defekt."));
    EXPECT_EQ(z.texte, std::vector<std::string>{"vorher"});
    EXPECT_TRUE(z.modell.empty());

    ASSERT_TRUE(files::dxf_lesen(gut + "0\nENDSEC\n0\nEOF\n", z));
    EXPECT_EQ(z.modell.size(), 500u);
    EXPECT_TRUE(z.texte.empty());

    // The length has to be given, since the NULs would otherwise end the text at the first one; it
    // must follow each edit that adds or drops a byte.
    const QByteArray nul("0\nSECTION\n2\nENTITIES\n0\nLI\0NE\n8\nA\0B\n10\n0\n20\n0\n11\n1\n21\n1\n"
                         "0\nTE\0XT\n8\nA\0B\n10\n2\n20\n3\n1\nRa\0um\n0\nENDSEC\n0\nEOF\n", 102);
    ASSERT_TRUE(files::dxf_lesen(nul, z));
    ASSERT_EQ(z.modell.size(), 2u);
    EXPECT_EQ(z.modell[0].art, files::Tcadart::linie);
    EXPECT_EQ(z.modell[1].art, files::Tcadart::text);
    // The NUL is dropped from the name, and both records name the same layer: one entry, shared by
    // index.
    EXPECT_EQ(z.ebenen[size_t(z.modell[0].ebene)].name, "AB");
    EXPECT_EQ(z.modell[1].ebene, z.modell[0].ebene);
    EXPECT_EQ(z.texte, std::vector<std::string>{"Raum"});
}

// The version in the header decides how text bytes are read; the same ß is written in three ways
// here.
TEST_F(CadImport, TexteNachDerCodeseiteDerDatei)
{
    auto datei = [&](const char* version, const QByteArray& text) {
        return datei_schreiben(QStringLiteral("text.dxf"),
                          QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + version +
                              "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2.5\n1\n" + text +
                              "\n0\nENDSEC\n0\nEOF\n");
    };
    struct Fall {
        const char* version;
        QByteArray roh;
        QString text;
    };
    // Up to AC1018 a byte is one character of the Western code page: DF is ß. From AC1021 the text
    // is UTF-8: C3 9F is the same letter. %%d is DXF's sign for degrees, and \U+00DF names a
    // character by its number.
    const std::vector<Fall> faelle = {
        {"AC1015", "Stra\xDF" "e", QStringLiteral("Straße")},
        {"AC1018", "\xC4nderung 45%%d", QStringLiteral("Änderung 45°")},
        {"AC1021", "Stra\xC3\x9F" "e", QStringLiteral("Straße")},
        {"AC1027", "Ma\\U+00DF", QStringLiteral("Maß")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.version);
        model::objektspeicher_initialisieren();
        // Frees layer 2 again; without this each case would use up another layer.
        pw.ebenennamen[2].clear();
        ASSERT_TRUE(importieren(datei(f.version, f.roh)));
        // The file holds one entity, so the last position is its text.
        const auto* t = model::fliesstext_datensatz(pw.einfuegeposition);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->zeilen[1], f.text);
    }
}

TEST_F(CadImport, HpglZuegeKreiseUndBeschriftung)
{
    // PD draws through two points and makes two strokes, (0,0)-(400,0)-(400,400); CI draws a
    // circle of radius 200 about the pen at (800,0); LB prints up to the end character 3.
    const QString datei = datei_schreiben(QStringLiteral("plot.plt"),
                                     "IN;SP2;PU0,0;PD400,0,400,400;PU;PA800,0;CI200;LBHallo\x03;");
    ASSERT_TRUE(importieren(datei));
    const auto p = positionen();
    ASSERT_EQ(p.size(), 4u);
    const auto* l1 = model::linie_datensatz(p[0]);
    const auto* l2 = model::linie_datensatz(p[1]);
    ASSERT_TRUE(l1 && l2);
    // 40 plotter units are a millimetre.
    naeherungsweise(std::max(l1->x1, l1->x2), 10, "first stroke");
    // Only the far end is checked, as either direction of a stroke is right: 400 / 40 = 10,
    // negated since y runs upwards in the plot.
    naeherungsweise(std::min(l2->y1, l2->y2), -10, "second stroke upwards");
    EXPECT_EQ(l1->farbe, platform::farbe_rgb(255, 0, 0)) << "pen 2 is red";
    const auto* k = model::bogen_datensatz(p[2]);
    ASSERT_TRUE(k);
    naeherungsweise(k->mx, 20, "circle x");
    naeherungsweise(k->rx, 5, "circle r");
    const auto* t = model::fliesstext_datensatz(p[3]);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->zeilen[1], QStringLiteral("Hallo"));
}

// 100 mm for a view box 100 wide makes one unit a millimetre, so the numbers in the file can be
// compared as they stand.
TEST_F(CadImport, SvgFormenInMillimetern)
{
    const QString datei = datei_schreiben(
        QStringLiteral("plan.svg"),
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="50mm" viewBox="0 0 100 50">
             <line x1="0" y1="0" x2="10" y2="0" stroke="#ff0000"/>
             <g transform="translate(20,10)"><circle cx="0" cy="0" r="5" stroke="blue" fill="none"/></g>
             <rect x="30" y="10" width="10" height="5" stroke="black"/>
             <path d="M 50 10 A 5 5 0 0 1 60 10" stroke="black"/>
             <text x="0" y="40" font-size="10">Plan</text>
           </svg>)svg");
    ASSERT_TRUE(importieren(datei));
    const auto p = positionen();
    ASSERT_GE(p.size(), 8u);
    const auto* l = model::linie_datensatz(p[0]);
    ASSERT_TRUE(l);
    naeherungsweise(std::abs(l->x2 - l->x1), 10, "a view-box unit is a millimetre here");
    EXPECT_EQ(l->farbe, platform::farbe_rgb(255, 0, 0));
    const auto* k = model::bogen_datensatz(p[1]);
    ASSERT_TRUE(k);
    naeherungsweise(k->mx, 20, "translated centre x");
    // SVG's y runs down like the sheet's, so unlike in DXF its sign is kept.
    naeherungsweise(k->my, 10, "y downwards in the file and on the sheet");
    naeherungsweise(k->rx, 5, "radius");
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(model::linie_datensatz(p[size_t(i)])) << "rectangle side " << i;
    // The arc is flattened: its points stay on the circle about (55, 10).
    double hoechste = 100;
    // From behind the rectangle's sides to before the last object, which is the text.
    for (size_t i = 6; i + 1 < p.size(); ++i)
        if (const auto* s = model::linie_datensatz(p[i])) {
            EXPECT_NEAR(std::hypot(s->x1 - 55, s->y1 - 10), 5, 1e-6);
            hoechste = std::min(hoechste, s->y1);
        }
    // The smallest y is the highest point. It has to be reached by the start of a piece: centre y
    // 10 less radius 5.
    EXPECT_NEAR(hoechste, 5, 1e-6) << "sweep flag 1 runs through (55, 5): above the chord on the sheet";
    const auto* t = model::fliesstext_datensatz(p.back());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->zeilen[1], QStringLiteral("Plan"));
}

// Both files have the same contents, so the extension alone picks the message, in capitals as
// well.
TEST_F(CadImport, FormateOhneLeserMeldenSich)
{
    struct Fall {
        const char* name;
        const char* meldung;
    };
    for (const Fall f : {Fall{"plan.dwg", "DWG-Dateien können in dieser Version nicht gelesen werden."},
                         Fall{"bild.CGM", "CGM-Dateien können in dieser Version nicht gelesen werden."}}) {
        const QString datei = datei_schreiben(QString::fromLatin1(f.name), "AC1018 irgendwas");
        QString fehler;
        EXPECT_FALSE(importieren(datei, 1, &fehler));
        EXPECT_EQ(fehler, QString::fromUtf8(f.meldung));
        EXPECT_EQ(pw.objektanzahl, 0);
    }
}

TEST_F(CadImport, FaktorSkaliertUmDenNullpunkt)
{
    // x is the origin plus the scaled value: 20 + 100 x 0.01 = 21 and 20 + 1100 x 0.01 = 31. y is
    // the origin less it: 200 - 1 = 199.
    pw.nullpunkt_x = 20;
    pw.nullpunkt_y = 200;
    const QString datei = dxf({}, nullptr, [](DL_Dxf& d, DL_WriterA& w) {
        d.writeLine(w, DL_LineData(100, 100, 0, 1100, 100, 0), a("0"));
    });
    ASSERT_TRUE(importieren(datei, 0.01));
    const auto* l = model::linie_datensatz(pw.einfuegeposition);
    ASSERT_TRUE(l);
    naeherungsweise(l->x1, 21, "x from the origin");
    naeherungsweise(l->y1, 199, "y upwards from the origin");
    naeherungsweise(l->x2, 31, "a metre at 1:100");
}

} // namespace

namespace {

// Draws the file into a metafile instead of the drawing, plays that into a picture and looks at
// chosen pixels.
TEST_F(CadImport, AlsBildEinMetafileMitBloeckenOhneDieZeichnungZuAendern)
{
    const QString datei = dxf({{"Wand", 7}, {"Rot", 1}}, [](DL_Dxf& d, DL_WriterA& w) {
        d.writeBlock(w, DL_BlockData("STUETZE", 0, 0, 0, 0));
        d.writeLine(w, DL_LineData(0, 0, 0, 0, 300, 0), a("0", 0));
        d.writeEndBlock(w, "STUETZE");
    }, [](DL_Dxf& d, DL_WriterA& w) {
        // A frame of 2000 x 1000 units, red at the top, a circle and a column block twice.
        d.writeLine(w, DL_LineData(0, 0, 0, 2000, 0, 0), a("Wand"));
        d.writeLine(w, DL_LineData(2000, 0, 0, 2000, 1000, 0), a("Wand"));
        d.writeLine(w, DL_LineData(0, 1000, 0, 2000, 1000, 0), a("Rot"));
        d.writeCircle(w, DL_CircleData(500, 500, 0, 200), a("Wand"));
        d.writeInsert(w, DL_InsertData("STUETZE", 1500, 200, 0, 1, 1, 1, 0, 1, 1, 0, 0), a("Wand", 5));
        d.writeInsert(w, DL_InsertData("STUETZE", 1700, 200, 0, 1, 1, 1, 0, 1, 1, 0, 0), a("Wand", 5));
    });
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::cad_datei_lesen(datei, z));
    QSize groesse;
    // 800000 is the longer side in hundredths of a millimetre; the shorter follows from the
    // drawing, whose 1 % room on each side keeps 2040 : 1020 = 2 : 1.
    const QByteArray wmf = files::cad_als_metafile(z, 800000, &groesse);
    ASSERT_FALSE(wmf.isEmpty());
    // Twice as wide as high: 8000 x 4000 mm.
    EXPECT_EQ(groesse, QSize(800000, 400000));
    const platform::Metafileinfo info = platform::metafile_pruefen(wmf);
    EXPECT_EQ(info.art, platform::Metafileart::wmf);
    // The placeable header keeps whole units per inch.
    EXPECT_NEAR(info.groesse_001mm.width(), 800000, 8000);
    EXPECT_NEAR(info.groesse_001mm.width() / info.groesse_001mm.height(), 2, 1e-3);
    EXPECT_EQ(pw.einfuegeposition, 0) << "the drawing is not touched";

    QImage bild(1000, 500, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        platform::Canvas c(bild);
        ASSERT_TRUE(platform::metafile_abspielen(c, wmf, QRect(0, 0, 1000, 500)));
    }
    // File point (x, y) in the picture: 1 % room on each side of a 2000 x 1000 drawing.
    auto px = [](double x, double y) { return QPoint(int((x + 20) / 2040 * 1000), int((1010 - y) / 1020 * 500)); };
    // Looks at 5 x 5 pixels about the point, because a thin line may land a pixel or two beside
    // the computed place. Pixels outside the picture are passed over.
    auto farbe_nahe = [&](QPoint p, auto passt) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (bild.rect().contains(q) && passt(bild.pixelColor(q))) return true;
            }
        return false;
    };
    auto dunkel = [](QColor c) { return c.lightness() < 128; };
    auto rot = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    auto blau = [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
    auto weiss = [](QColor c) { return c.lightness() > 250; };
    EXPECT_TRUE(farbe_nahe(px(1000, 0), dunkel)) << "bottom line";
    EXPECT_TRUE(farbe_nahe(px(2000, 500), dunkel)) << "right line";
    EXPECT_TRUE(farbe_nahe(px(1000, 1000), rot)) << "top line in its layer's colour";
    EXPECT_TRUE(farbe_nahe(px(700, 500), dunkel)) << "circle";
    // With the test turned round, no hit means that all 25 pixels are white.
    EXPECT_FALSE(farbe_nahe(px(500, 500), [&](QColor c) { return !weiss(c); })) << "inside the circle";
    // The column runs from y 200 to 500, so 350 is its middle. Its line is by block and takes the
    // insert's colour 5, blue.
    EXPECT_TRUE(farbe_nahe(px(1500, 350), blau)) << "first column, by block in the insert's colour";
    EXPECT_TRUE(farbe_nahe(px(1700, 350), blau)) << "second column";
    EXPECT_FALSE(farbe_nahe(px(1600, 350), [&](QColor c) { return !weiss(c); })) << "between the columns";

    // Nothing to draw: no picture.
    files::Tcadzeichnung leer;
    // A drawing without elements reads well; only the picture is refused, as an empty array.
    ASSERT_TRUE(files::svg_lesen("<svg xmlns=\"http://www.w3.org/2000/svg\"/>", leer));
    EXPECT_TRUE(files::cad_als_metafile(leer, 800000).isEmpty());
}

} // namespace

namespace {

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray datei_lesen(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The block of one 20,000-vertex polyline placed 50 x 49 times, and the
// block of 8,000 lines placed 48 x 50 times.
QByteArray polylinienraster() { return mit_bloecken(polylinienblock("A", 20000), einfuegung("A", 50, 49)); }
// 48 x 50 = 2,400 placements of 8,000 lines: 19,200,000 elements.
QByteArray linienraster()
{
    QByteArray linien;
    for (int i = 0; i < 8000; ++i)
        linien += "0\nLINE\n8\n0\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n" + QByteArray::number(i) +
                  "\n21\n5\n";
    return mit_bloecken(block_um("L", linien), einfuegung("L", 48, 50));
}

// A small file whose inserts multiply out to billions of points, elements or
// text characters is refused before the walk, by every way a CAD drawing
// comes in, with the limit it passed as the reason and the drawing as it
// was: nothing of it is made. One within the limits comes in whole.
TEST_F(CadImport, EinfuegungenJenseitsDerGrenzenWerdenVorDemDurchlaufAbgelehnt)
{
    // Each insert alone stays below the limit: 40 x 25 placements of 1,999 segments are 1,999,000.
    // Thirty of them make 59,970,000, so only a count over the whole drawing finds it.
    QByteArray viele;
    for (int i = 0; i < 30; ++i) viele += einfuegung("A", 40, 25);
    const QString satz = QStringLiteral("Die Zeichnung ist zu groß, um sie zu importieren: mehr als ");
    const QString elemente = satz + QStringLiteral("3.000.000 Elemente.");
    const QString platzierungen = satz + QStringLiteral("2.000.000 Blockeinfügungen.");
    struct Fall {
        const char* was;
        QByteArray datei;
        QString meldung; // empty: imported
        int64_t elemente = 0;
    };
    // In the arrays of arrays each insert asks for just 10,000 placements, but they multiply to
    // 100,000,000. 2000 x 1500 placements of one line give 3,000,000 elements, which that limit
    // still allows, so the placements are named. The text is placed 2,000,000 times, again just
    // allowed, and fails by its characters. The last case makes 99 segments x 100 placements.
    const Fall faelle[] = {
        {"2000 vertices placed 1000 x 1000", mit_bloecken(polylinienblock("A", 2000), einfuegung("A", 1000, 1000)),
         elemente},
        {"arrays of arrays",
         mit_bloecken(polylinienblock("A", 1000) + block_um("B", einfuegung("A", 100, 100)), einfuegung("B", 100, 100)),
         platzierungen},
        {"thirty inserts adding up", mit_bloecken(polylinienblock("A", 2000), viele), elemente},
        {"more placements than allowed", mit_bloecken(linienblock("L"), einfuegung("L", 2000, 1500)), platzierungen},
        {"20,000 vertices placed 50 x 49", polylinienraster(), elemente},
        {"8,000 lines placed 48 x 50", linienraster(), elemente},
        {"an 8 KB text placed 1000 x 2000", datei_lesen(testdaten(QStringLiteral("fuzz/dxf/mtext-raster.dxf"))),
         satz + QStringLiteral("20.000.000 Textzeichen.")},
        {"within the limits", mit_bloecken(polylinienblock("A", 100), einfuegung("A", 10, 10)), QString(), 99 * 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        files::Tcadzeichnung z;
        ASSERT_TRUE(files::dxf_lesen(f.datei, z));
        const bool abgelehnt = !f.meldung.isEmpty();
        const files::Tcadausdehnung a = files::cad_ausdehnung(z);
        EXPECT_EQ(a.zu_gross(), abgelehnt);
        // A refused drawing has no extent at all, not a partial one.
        EXPECT_EQ(a.leer, abgelehnt);
        EXPECT_FALSE(a.abgebrochen);
        if (abgelehnt) {
            EXPECT_EQ(files::zu_gross_text(a.grenze), f.meldung);
        }

        // Refused before the first entity is handed on.
        int64_t gesehen = 0;
        // The walk reports the refusal by its result and must not have called back before that.
        EXPECT_EQ(files::cad_durchlaufen(z, [&](const files::Tcadelement&, const files::Tcadlage&, uint32_t) {
            ++gesehen;
        }), !abgelehnt);
        if (abgelehnt) {
            EXPECT_EQ(gesehen, 0);
        }

        QString fehler;
        QSize groesse;
        EXPECT_EQ(files::cad_als_metafile(z, 800000, &groesse, &fehler).isEmpty(), abgelehnt);
        // For the accepted case the expected text is empty, so this also checks that no reason is
        // given.
        EXPECT_EQ(fehler, f.meldung);
        bool dump_zu_gross = false;
        files::cad_textauszug(z, &dump_zu_gross);
        EXPECT_EQ(dump_zu_gross, abgelehnt);

        // The metafile has just left its reason here; once cleared, the next check can only see
        // the import's own.
        fehler.clear();
        EXPECT_EQ(files::cad_uebernehmen(z, QStringLiteral("raster.dxf"), 1, &bericht, &fehler), !abgelehnt);
        if (abgelehnt) {
            EXPECT_EQ(fehler, f.meldung);
            EXPECT_EQ(pw.objektanzahl, 0);
            EXPECT_TRUE(pw.ebenennamen[2].isEmpty());
        } else {
            EXPECT_EQ(bericht.elemente, f.elemente);
            EXPECT_EQ(bericht.uebersprungen, 0);
        }
        // The next case again needs an empty store and a free layer 2.
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.ebenennamen[2].clear();
    }
}

// Each limit of the walk, lowered just below what a drawing needs, refuses
// it and is the one named; at what it needs the drawing comes in. Points of
// a mark, segments of a polyline, points of a spline and characters of a
// text count as the conversion makes them.
TEST_F(CadImport, JedeGrenzeWirdGenanntWennSieUeberschrittenIst)
{
    // Two placements of a block holding a closed 5-vertex polyline (5
    // segments), a spline of 4 fit points and a text of 6 characters.
    const QByteArray block =
        "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
        "0\nLWPOLYLINE\n8\n0\n90\n5\n70\n1\n10\n0\n20\n0\n10\n4\n20\n0\n10\n4\n20\n4\n10\n2\n20\n6\n10\n0\n20\n4\n"
        "0\nSPLINE\n8\n0\n70\n0\n71\n3\n74\n4\n11\n0\n21\n0\n31\n0\n11\n1\n21\n2\n31\n0\n11\n3\n21\n1\n31\n0\n"
        "11\n4\n21\n3\n31\n0\n"
        "0\nTEXT\n8\n0\n10\n1\n20\n1\n40\n2\n1\nSechse\n0\nENDBLK\n8\n0\n";
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::dxf_lesen(mit_bloecken(block, einfuegung("B", 2, 1)), z));
    // Per placement: 3 visits, 5 + 4 + 1 points, 5 + 4 + 1 elements, 6 characters; the insert 1 visit, 1 point.
    struct Fall {
        const char* was;
        // Pointer to the member of cad_budget this case lowers, which lets one loop serve all five
        // limits.
        int64_t files::Tcadbudget::*grenze;
        int64_t bedarf;
        QString wort; // the limit as the message names it
    };
    // `bedarf` is the exact need and `wort` names one less, the value the limit is lowered to:
    // visits need 2 x 3 + 1 = 7, so the message says 6.
    const Fall faelle[] = {
        {"visits", &files::Tcadbudget::besuche, 2 * 3 + 1, QStringLiteral("6 Objekte mit allen Blockeinfügungen")},
        {"points", &files::Tcadbudget::punkte, 2 * 10 + 1, QStringLiteral("20 Punkte")},
        {"placements", &files::Tcadbudget::platzierungen, 2, QStringLiteral("1 Blockeinfügungen")},
        {"elements", &files::Tcadbudget::elemente, 2 * 10, QStringLiteral("19 Elemente")},
        {"characters", &files::Tcadbudget::zeichen, 2 * 6, QStringLiteral("11 Textzeichen")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // All limits go back to their defaults first, so that only one is tight.
        files::cad_budget = files::Tcadbudget{};
        // The need itself is allowed; a limit is passed only beyond it.
        files::cad_budget.*f.grenze = f.bedarf;
        QString fehler;
        ASSERT_TRUE(files::cad_uebernehmen(z, QStringLiteral("grenze.dxf"), 1, &bericht, &fehler)) << fehler.toStdString();
        // Seven per placement, though the budget counts ten: the spline counts there with its 4
        // points but becomes one element.
        EXPECT_EQ(bericht.elemente, 2 * (5 + 1 + 1));
        // Emptied, or the check for 0 objects after the refusal would see this import's.
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.ebenennamen[2].clear();

        files::cad_budget.*f.grenze = f.bedarf - 1;
        const files::Tcadausdehnung a = files::cad_ausdehnung(z);
        EXPECT_TRUE(a.zu_gross());
        EXPECT_FALSE(files::cad_uebernehmen(z, QStringLiteral("grenze.dxf"), 1, &bericht, &fehler));
        EXPECT_EQ(fehler, QStringLiteral("Die Zeichnung ist zu groß, um sie zu importieren: mehr als ") + f.wort +
                              QLatin1Char('.'));
        EXPECT_EQ(pw.objektanzahl, 0);
    }
    // The budget is global and would stay lowered for the tests that follow.
    files::cad_budget = files::Tcadbudget{};
}

// The import asks first when the file's inserts multiply its texts into many
// more characters than it holds: counted as the drawing will hold them (a
// text cut at 255 lines of 255 characters), against 2,000,000 and against
// four times the file's own.
TEST_F(CadImport, VielfachEingefuegteTexteFragenNachIhrenZeichen)
{
    // 255 x 255 = 65,025 characters, the most the drawing holds of one text.
    const qsizetype gehalten = qsizetype(files::cad_text_hoechstzeilen) * files::cad_zeilen_hoechstlaenge;
    // 2,000,000 characters pass without a question, 2,010,000 do not: the limit itself is still
    // free. A text of 100,000 counts as 65,025, so 31 placements make 2,015,775 and not 3,100,000.
    // Forty texts of 60,000 are 2,400,000, more than the limit, but the file holds them all
    // itself, so the factor of four is not reached.
    const struct {
        const char* was;
        qsizetype laenge;  // characters of the text
        int einfuegungen;  // of its block; 0: the text stands in the model space, 40 times
        int64_t zeichen;   // what the drawing would hold
        bool fragen;
    } faelle[] = {
        {"307 x 65,000", 65000, 307, 307 * int64_t(65000), true},
        {"just within", 10000, 200, 2'000'000, false},
        {"just beyond", 10000, 201, 2'010'000, true},
        {"a long text counts as cut", 100'000, 31, 31 * int64_t(gehalten), true},
        {"many texts without inserts", 60000, 0, 40 * int64_t(60000), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QByteArray text(f.laenge, 'x');
        QByteArray inhalt;
        if (f.einfuegungen > 0) {
            inhalt = mit_bloecken(block_um("T", mtext_eintrag(text, "0")), einfuegung("T", f.einfuegungen, 1));
        } else {
            QByteArray texte;
            for (int i = 0; i < 40; ++i) texte += mtext_eintrag(text, "0");
            inhalt = mit_bloecken(QByteArray(), texte);
        }
        files::Tcadzeichnung z;
        ASSERT_TRUE(files::dxf_lesen(inhalt, z));
        const files::Tcadumfang u = files::cad_umfang(z);
        EXPECT_EQ(u.zeichen, f.zeichen);
        EXPECT_EQ(files::cad_import_fragen(u), f.fragen);
        if (f.fragen) {
            // Only the file's name is shown, not its folder, and the number is grouped the German
            // way: 19.955.000.
            EXPECT_EQ(files::cad_importfrage(QStringLiteral("/x/t.dxf"), u),
                      QStringLiteral("Die Datei t.dxf würde Texte mit %1 Zeichen erzeugen. Trotzdem importieren?")
                          .arg(QLocale(QLocale::German).toString(f.zeichen)));
        }
    }
}

// The extent walk of a large drawing shows how far it is and lets events
// through; Escape stops it (and the import with it) without a word, and the
// drawing stays as it was.
TEST_F(CadImport, LangeAusdehnungZeigtFortschrittUndEndetMitEscape)
{
    // 900 placements of 1,999 segments are 1,799,100 elements: within the limits, yet enough work
    // for progress to be shown.
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::dxf_lesen(mit_bloecken(polylinienblock("A", 2000), einfuegung("A", 30, 30)), z));
    auto& o = platform::oberflaeche();
    std::vector<int> stand;
    int ereignisse = 0;
    o.fortschritt = [&](int p) { stand.push_back(p); };
    o.ereignisse_verarbeiten = [&] { ++ereignisse; };
    const files::Tcadausdehnung a = files::cad_ausdehnung(z);
    ASSERT_FALSE(a.leer);
    // The last vertex lies at x 1999, the last of 30 columns 29 x 10 further right.
    EXPECT_DOUBLE_EQ(a.rechts, 1999 + 29 * 10);
    EXPECT_GE(ereignisse, 20);
    ASSERT_GE(stand.size(), 3u);
    EXPECT_EQ(stand.back(), -1) << "hidden at the end";
    // Leaves out the last entry, the -1 that hides the display; the values before it may never go
    // back.
    EXPECT_TRUE(std::is_sorted(stand.begin(), stand.end() - 1));
    EXPECT_GT(stand[stand.size() - 2], 50);

    // Escape pressed before the walk does not count; one pressed during it does.
    int gefragt = 0;
    // Says yes from the first call on. That first question clears a press from before the walk and
    // its answer is dropped; the second, during the walk, stops it, hence the 2 calls below.
    o.escape_gedrueckt = [&] { return ++gefragt >= 1; };
    const files::Tcadausdehnung b = files::cad_ausdehnung(z);
    EXPECT_TRUE(b.abgebrochen);
    EXPECT_TRUE(b.leer);
    EXPECT_FALSE(b.zu_gross());
    EXPECT_EQ(gefragt, 2);

    // Filled beforehand to show that a stop by the user empties the reason instead of leaving or
    // writing one.
    QString fehler = QStringLiteral("unverändert");
    EXPECT_FALSE(files::cad_uebernehmen(z, QStringLiteral("raster.dxf"), 1, &bericht, &fehler));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_TRUE(pw.ebenennamen[2].isEmpty());
    EXPECT_TRUE(meldungen.empty());
}

// Escape pressed while the elements are being made stops the import within
// a few thousand elements: what came in is taken back, the drawing and its
// layers are as they were, and nothing is said.
TEST_F(CadImport, EscapeWaehrendDesImportsNimmtAllesZurueck)
{
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::dxf_lesen(mit_bloecken(polylinienblock("A", 2000), einfuegung("A", 30, 30)), z));
    auto& o = platform::oberflaeche();
    int64_t gezeigt = 0;
    // The label's text begins with the number of elements made, which is cut out at the first
    // blank. The largest is kept, and an empty text is passed over, so clearing the label does not
    // lose it.
    o.beschriftung = [&](const QString& name, const QString& text) {
        if (name == QStringLiteral("Label16") && !text.isEmpty()) gezeigt = std::max<int64_t>(gezeigt, text.section(' ', 0, 0).toLongLong());
    };
    // Escape is down once the first elements are shown.
    o.escape_gedrueckt = [&] { return gezeigt > 0; };
    // Copied before the import, to show that a layer it makes is taken back.
    const auto namen = pw.ebenennamen;
    QString fehler = QStringLiteral("unverändert");
    EXPECT_FALSE(files::cad_uebernehmen(z, QStringLiteral("raster.dxf"), 1, &bericht, &fehler));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_GT(gezeigt, 0);
    // Far below the total of 900 x 1,999, so the stop came early and not at the end.
    EXPECT_LT(gezeigt, 100000) << "of 1,799,100";
    EXPECT_EQ(pw.einfuegeposition, 0);
    EXPECT_EQ(pw.objektanzahl, 0);
    EXPECT_EQ(pw.ebenennamen, namen);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
