// CAD layouts and the text dump: a DXF file's model space and paper spaces
// listed and walked one at a time, blocks named before they are defined,
// the point lists of flattened paths written as text, and the import's
// progress in the status label.

#include "testumgebung.h"
#include "dxf_testdatei.h"

#include "files/cad_import.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>
#include <functional>

using model::pw;

namespace {

using Schreiber = Dxfschreiber;

// Fixture for tests that write a CAD file into the test's folder, read it back into a
// Tcadzeichnung and check its layouts, its text dump or the result of importing it. The helpers
// build DXF files through dxflib and reduce a layout to the start points of its lines, so a test
// can tell layouts apart by a few x values.
class CadLayouts : public Testumgebung {
protected:
    // The import works on the shared model and on pw, so both are put into a known state for each
    // test. The base class has to be set up first.
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.nullpunkt_x = pw.nullpunkt_y = 0;
        pw.massstab = 1;
    }
    // Writes a DXF file from two callbacks, one filling the blocks section and one the entities,
    // and returns its path. Either may be nullptr when that section needs no content. Each call
    // uses a new file name, so one test can hold several files.
    QString dxf(const Schreiber& bloecke, const Schreiber& elemente)
    {
        const QString datei = pfad(QStringLiteral("l%1.dxf").arg(++nummer));
        dxf_testdatei_schreiben(datei, {}, bloecke, elemente);
        return datei;
    }
    // Attributes that mark an entity as lying in paper space; otherwise they match the ones the
    // tests use for model space.
    static DL_Attributes papier(const std::string& ebene = "0")
    {
        DL_Attributes a(ebene, 256, -1, -1, "BYLAYER");
        a.setInPaperSpace(true);
        return a;
    }
    // The start points of the lines of the current layout.
    static std::vector<double> linien_x(const files::Tcadzeichnung& z)
    {
        // The element only holds an index into the drawing's common point list: e.erster is the
        // position of its first point. Elements other than lines are left out, and the order is
        // that of the layout.
        std::vector<double> x;
        for (const auto& e : z.modell)
            if (e.art == files::Tcadart::linie) x.push_back(z.punkte[e.erster].x);
        return x;
    }
    // Raised before use, so the first file of a test is l1.dxf.
    int nummer = 0;
};

TEST_F(CadLayouts, ModellbereichUndPapierbereichSindZweiLayouts)
{
    const QString d = dxf(
        [](DL_Dxf& x, DL_WriterA& w) {
            // This paper space has a block but no layout name given by the test; the list below
            // expects it as "Layout1".
            x.writeBlock(w, DL_BlockData("*Paper_Space", 0, 0, 0, 0));
            x.writeLine(w, DL_LineData(50, 0, 0, 60, 0, 0), papier());
            x.writeLine(w, DL_LineData(70, 0, 0, 80, 0, 0), papier());
            x.writeEndBlock(w, "*Paper_Space");
        },
        [](DL_Dxf& x, DL_WriterA& w) {
            x.writeLine(w, DL_LineData(1, 0, 0, 2, 0, 0), DL_Attributes("0", 256, -1, -1, "BYLAYER"));
        });
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::cad_datei_lesen(d, z));
    EXPECT_EQ(files::cad_layouts_auflisten(z), (QStringList{"Model", "Layout1"}));
    EXPECT_EQ(linien_x(z), std::vector<double>{1}) << "the model space is current at first";
    ASSERT_TRUE(files::cad_layout_setzen(z, 1));
    EXPECT_EQ(linien_x(z), (std::vector<double>{50, 70}));
    // With two layouts the valid indices are 0 and 1. A refused index must leave the current
    // layout as it was, which the check of blatt shows.
    EXPECT_FALSE(files::cad_layout_setzen(z, 2));
    EXPECT_FALSE(files::cad_layout_setzen(z, -1));
    EXPECT_EQ(z.blatt, 1);

    // The import takes the chosen layout only.
    files::Tcadbericht b;
    ASSERT_TRUE(files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), 1, &b));
    // Two is the number of paper-space lines; the line at x = 1 in model space would make it
    // three.
    EXPECT_EQ(b.elemente, 2);
    ASSERT_TRUE(files::cad_layout_setzen(z, 0));
    EXPECT_EQ(linien_x(z), std::vector<double>{1}) << "switching back brings the model space again";

    // Model space alone: one layout, nothing to choose.
    files::Tcadzeichnung nur_modell;
    ASSERT_TRUE(files::cad_datei_lesen(dxf(nullptr, [](DL_Dxf& x, DL_WriterA& w) {
        x.writeLine(w, DL_LineData(1, 0, 0, 2, 0, 0), DL_Attributes("0", 256, -1, -1, "BYLAYER"));
    }), nur_modell));
    EXPECT_EQ(files::cad_layouts_auflisten(nur_modell), QStringList{"Model"});
    EXPECT_TRUE(files::cad_layout_setzen(nur_modell, 0));
    EXPECT_FALSE(files::cad_layout_setzen(nur_modell, 1));
}

// As AutoCAD writes it: block records, paper-space blocks and LAYOUT objects
// that name them, in tab order rather than file order.
TEST_F(CadLayouts, LayoutObjekteBenennenDiePapierbereiche)
{
    // One LINE from x to x + 1. The x value also serves as the handle in group 5, so the handles
    // differ, and group 67 with value 1 puts the line in paper space.
    auto linie = [](int x, bool papierbereich) {
        return QByteArray("0\nLINE\n5\n") + QByteArray::number(x) + "\n" + (papierbereich ? "67\n1\n" : "") +
               "8\n0\n10\n" + QByteArray::number(x) + "\n20\n0\n11\n" + QByteArray::number(x + 1) + "\n21\n0\n";
    };
    // Each BLOCK names its block record in group 330: 1F is the model space, 1B and 3A are the
    // paper spaces. The last block is left open here so that the next statement can put a line
    // into it before its ENDBLK.
    QByteArray t = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                   "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
                   "0\nBLOCK_RECORD\n5\n1F\n2\n*Model_Space\n"
                   "0\nBLOCK_RECORD\n5\n1B\n2\n*Paper_Space\n"
                   "0\nBLOCK_RECORD\n5\n3A\n2\n*Paper_Space0\n0\nENDTAB\n0\nENDSEC\n"
                   "0\nSECTION\n2\nBLOCKS\n"
                   "0\nBLOCK\n330\n1F\n8\n0\n2\n*Model_Space\n70\n0\n10\n0\n20\n0\n30\n0\n3\n*Model_Space\n0\nENDBLK\n"
                   "0\nBLOCK\n330\n1B\n8\n0\n2\n*Paper_Space\n70\n0\n10\n0\n20\n0\n30\n0\n3\n*Paper_Space\n0\nENDBLK\n"
                   "0\nBLOCK\n330\n3A\n8\n0\n2\n*Paper_Space0\n70\n0\n10\n0\n20\n0\n30\n0\n3\n*Paper_Space0\n";
    t += linie(300, false) + "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + linie(100, false) + linie(200, true) +
         "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
         "0\nLAYOUT\n5\n40\n330\n1A\n100\nAcDbPlotSettings\n1\n\n100\nAcDbLayout\n1\nSchnitt\n70\n1\n71\n2\n330\n3A\n"
         "0\nLAYOUT\n5\n41\n330\n1A\n100\nAcDbPlotSettings\n1\n\n100\nAcDbLayout\n1\nModel\n70\n1\n71\n0\n330\n1F\n"
         "0\nLAYOUT\n5\n42\n330\n1A\n100\nAcDbPlotSettings\n1\n\n100\nAcDbLayout\n1\nGrundriss\n70\n1\n71\n1\n330\n1B\n"
         "0\nLAYOUT\n5\n43\n330\n1A\n100\nAcDbPlotSettings\n1\n\n100\nAcDbLayout\n1\nLeer\n70\n1\n71\n3\n330\n99\n"
         "0\nENDSEC\n0\nEOF\n";
    files::Tcadzeichnung z;
    QString fehler;
    ASSERT_TRUE(files::cad_datei_lesen(datei_schreiben(QStringLiteral("acad.dxf"), t), z, &fehler)) << fehler.toStdString();
    EXPECT_EQ(files::cad_layouts_auflisten(z), (QStringList{"Model", "Grundriss", "Schnitt", "Leer"}));
    // Expected line starts by tab position. The layout without a block is still listed and can be
    // chosen, but it is empty.
    const std::vector<std::vector<double>> soll = {{100}, {200}, {300}, {}};
    // Going backwards starts at the empty layout, so the contents of the others must come back
    // after it.
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(files::cad_layout_setzen(z, i));
        EXPECT_EQ(linien_x(z), soll[size_t(i)]) << "layout " << i;
    }
}

// A block that places blocks named only later: the reader must not lose its
// place in the block being read while the list of blocks grows.
TEST_F(CadLayouts, BloeckeDieSpaeterDefinierteBloeckeEinfuegen)
{
    // Enough unknown names for a growing list to move its storage several times while AUSSEN is
    // still being read.
    constexpr int n = 40;
    const QString d = dxf(
        [](DL_Dxf& x, DL_WriterA& w) {
            x.writeBlock(w, DL_BlockData("AUSSEN", 0, 0, 0, 0));
            for (int i = 0; i < n; ++i) {
                // Each insert brings in a new name, and the line after it must still land in
                // AUSSEN. For i = 3, INNEN3 is placed at x = 30 and the line runs from (30, 5) to
                // (31, 5).
                x.writeInsert(w, DL_InsertData("INNEN" + std::to_string(i), i * 10, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0),
                              DL_Attributes("0", 256, -1, -1, "BYLAYER"));
                x.writeLine(w, DL_LineData(i * 10, 5, 0, i * 10 + 1, 5, 0), DL_Attributes("0", 256, -1, -1, "BYLAYER"));
            }
            x.writeEndBlock(w, "AUSSEN");
            for (int i = 0; i < n; ++i) {
                const std::string name = "INNEN" + std::to_string(i);
                x.writeBlock(w, DL_BlockData(name, 0, 0, 0, 0));
                x.writeLine(w, DL_LineData(0, 0, 0, 1, 0, 0), DL_Attributes("0", 256, -1, -1, "BYLAYER"));
                x.writeEndBlock(w, name);
            }
        },
        [](DL_Dxf& x, DL_WriterA& w) {
            x.writeInsert(w, DL_InsertData("AUSSEN", 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0),
                          DL_Attributes("0", 256, -1, -1, "BYLAYER"));
        });
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::cad_datei_lesen(d, z));
    const int32_t aussen = z.block("AUSSEN");
    ASSERT_GE(aussen, 0);
    // 40 inserts and 40 lines, counted before the inserts are resolved.
    EXPECT_EQ(z.bloecke[size_t(aussen)].elemente.size(), size_t(2 * n));
    files::Tcadbericht b;
    ASSERT_TRUE(files::cad_uebernehmen(z, QStringLiteral("b.dxf"), 1, &b));
    // Also 80, but of another kind: the 40 lines of AUSSEN itself and one line from each of the 40
    // inner blocks, reached through two levels of inserts.
    EXPECT_EQ(b.elemente, 2 * n);
    EXPECT_EQ(b.uebersprungen, 0);
}

// Compares the dump byte for byte, including line ends and blanks, for DXF, HPGL and SVG input.
TEST_F(CadLayouts, TextauszugDerFlachenPunktlisten)
{
    const QByteArray b9 = "\xB9";
    // Takes the coordinates as text, so the expected number format is fixed as well: 10 has no
    // decimals, 25.125 keeps three.
    auto punkt = [](const char* x, const char* y) { return QByteArray("   P: \r\n    X=") + x + "    Y=" + y + "\r\n"; };
    // HPGL has 40 units to the millimetre, so 400 becomes 10 and 100 becomes 2.5. In the SVG one
    // unit is one millimetre and y is turned round, so 5 becomes -5. A part with two points is a
    // "single line", one with three a "polyline". The part number starts again at 0 under each "2D
    // Points" heading, and an empty line closes the entity. A DXF LINE alone gives an empty dump.
    const struct {
        const char* name;
        QByteArray inhalt;
        QByteArray soll;
    } faelle[] = {
        {"linie.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n0\nENDSEC\n0\nEOF\n", ""},
        {"zug.plt", "IN;PU0,0;PD400,0,400,400;",
         " 2D Points: \r\n   SubEntity " + b9 + " 0 - polyline\r\n" + punkt("0", "0") + punkt("10", "0") +
             punkt("10", "10") + "\r\n"},
        // Two pen paths are two entities; a dot is none.
        {"striche.plt", "IN;PU0,0;PD40,0;PU100,0;PD100,100;PU200,200;PD;",
         " 2D Points: \r\n   SubEntity " + b9 + " 0 - single line\r\n" + punkt("0", "0") + punkt("1", "0") +
             "\r\n 2D Points: \r\n   SubEntity " + b9 + " 0 - single line\r\n" + punkt("2.5", "0") +
             punkt("2.5", "2.5") + "\r\n"},
        // The subpaths of one SVG path are the parts of one entity; shapes
        // that are not paths are not flattened.
        {"pfad.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="100mm" height="100mm" viewBox="0 0 100 100">
            <line x1="0" y1="0" x2="10" y2="0"/>
            <path d="M 0 0 L 10 0 M 20 0 L 20 5 L 25.125 5"/></svg>)",
         " 2D Points: \r\n   SubEntity " + b9 + " 0 - single line\r\n" + punkt("0", "0") + punkt("10", "0") +
             "   SubEntity " + b9 + " 1 - polyline\r\n" + punkt("20", "0") + punkt("20", "-5") +
             punkt("25.125", "-5") + "\r\n"},
    };
    for (const auto& f : faelle) {
        files::Tcadzeichnung z;
        QString fehler;
        ASSERT_TRUE(files::cad_datei_lesen(datei_schreiben(QString::fromLatin1(f.name), f.inhalt), z, &fehler))
            << f.name << fehler.toStdString();
        EXPECT_EQ(files::cad_textauszug(z).toStdString(), f.soll.toStdString()) << f.name;
    }
    // Numbers take the locale's decimal separator, as in the program's other text files.
    platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
    // The comma is set only after the loop, because the cases above expect a decimal point. Here
    // 100 units must read 2,5.
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::cad_datei_lesen(datei_schreiben(QStringLiteral("komma.plt"), "IN;PU0,0;PD100,0;"), z));
    EXPECT_TRUE(files::cad_textauszug(z).contains("    X=2,5    Y=0\r\n"));
}

TEST_F(CadLayouts, TextauszugSpeichern)
{
    const QByteArray auszug = " 2D Points: \r\n";
    const QString ziel = pfad(QStringLiteral("auszug.txt"));
    QString fehler;
    ASSERT_TRUE(files::cad_textauszug_speichern(auszug, ziel, &fehler));
    QFile f(ziel);
    // Opened without text mode, so the \r\n is compared as it stands on disk.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), auszug);
    f.close();

    // A folder that is not there, and a folder in the file's place: a German
    // message with the system's reason, and what stood there stays.
    EXPECT_FALSE(files::cad_textauszug_speichern(auszug, pfad(QStringLiteral("fehlt/auszug.txt")), &fehler));
    // The message names the file without its folder; the second line is the system's text for
    // ENOENT.
    EXPECT_EQ(fehler, QStringLiteral("Die Datei auszug.txt kann nicht geschrieben werden.\n") +
                          QString::fromLocal8Bit(std::strerror(ENOENT)));
    ASSERT_TRUE(QDir(pfad(QString())).mkdir(QStringLiteral("ordner.txt")));
    // Without this the message from the failed write above would satisfy the check for a non-empty
    // text.
    fehler.clear();
    EXPECT_FALSE(files::cad_textauszug_speichern(auszug, pfad(QStringLiteral("ordner.txt")), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("ordner.txt"))).isDir());
}

// Records each text sent to Label16 and compares the whole sequence, so an extra or missing update
// fails too. The hook is in place before the file is read, which means reading must not add texts
// of its own.
TEST_F(CadLayouts, FortschrittAlleHundertObjekte)
{
    std::vector<QString> texte;
    platform::oberflaeche().beschriftung = [&](const QString& label, const QString& text) {
        if (label == QLatin1String("Label16")) texte.push_back(text);
    };
    const QString d = dxf(nullptr, [](DL_Dxf& x, DL_WriterA& w) {
        for (int i = 0; i < 250; ++i)
            x.writeLine(w, DL_LineData(i, 0, 0, i, 1, 0), DL_Attributes("0", 256, -1, -1, "BYLAYER"));
    });
    files::Tcadzeichnung z;
    ASSERT_TRUE(files::cad_datei_lesen(d, z));
    ASSERT_TRUE(files::cad_uebernehmen(z, QStringLiteral("p.dxf"), 1));
    // An update comes once more than 100 objects have passed since the last one, hence 101 and
    // 202; the next would be 303, beyond the 250 lines. The label is empty at the start and again
    // at the end.
    const std::vector<QString> soll = {QString(), QStringLiteral("101 Objekte importiert"),
                                       QStringLiteral("202 Objekte importiert"), QString()};
    EXPECT_EQ(texte, soll);
}

} // namespace
