// What every importer shares: its elements carry the file's colour, pen and
// style while the user's stay as they were (the layer too, unless the import
// names the one current afterwards), and the view does not move what comes in.

#include "dxf_testdatei.h"
#include "test_fremdzeichnung_hilfen.h"
#include "test_zeichnungsdatei_hilfen.h"

#include <array>
#include <functional>
#include <vector>

#include "files/cad_import.h"
#include "files/fremdzeichnung.h"
#include "files/symboldatei.h"
#include "model/auswahl.h"
#include "platform/farbe.h"

using namespace model;
using namespace testdateien;

namespace {

constexpr TColor benutzerfarbe = 0xABCDEF;
constexpr int16_t benutzerstil = 3;
constexpr uint8_t benutzerstift = 5;

class Import : public Zeichnungsdateitest {
protected:
    // A drawing with layers 1 and 2 (sub-layer 2 of layer 2 named) and one
    // line; the user draws in colour, style and pen of his own on 2/2.
    void bestand()
    {
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        pw.zuladen_aktiv = 0;
        pw.zoomfaktor = 1;
        pw.versatz_x = 0;
        pw.versatz_y = 0;
        pw.nullpunkt_x = 0;
        pw.nullpunkt_y = 0;
        for (auto& n : pw.ebenennamen) n.clear();
        for (auto& u : pw.unterebenennamen)
            for (auto& n : u) n.clear();
        pw.ebenennamen[1] = QStringLiteral("Bestand");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.ebenennamen[2] = QStringLiteral("Zweite");
        pw.unterebenennamen[2][1] = QStringLiteral("Unterebene 1");
        pw.unterebenennamen[2][2] = QStringLiteral("Unterebene 2");
        for (int i = 1; i <= stiftanzahl; ++i) pw.stiftbreiten[size_t(i)] = i * 1000;
        attribute(1, 1, 1, 1);
        schritt_beginnen();
        linie_hinzufuegen(0x10, 1, 2, 3, 4);
        stempeln();
        attribute(2, 2, benutzerstift, benutzerstil);
        pw.linienfarbe = benutzerfarbe;
        meldungen.clear();
    }

    // One line in colour 0x112233, pen 7, style 4 as a drawing file and as a symbol file.
    QByteArray eigene_datei(bool symbol)
    {
        bestand();
        objektspeicher_initialisieren();
        attribute(1, 1, 7, 4);
        schritt_beginnen();
        linie_hinzufuegen(0x112233, 10, 20, 30, 40);
        stempeln();
        if (!symbol) return files::zeichnungsdatei_erzeugen(false);
        alle_objekte_auswaehlen(pw.funktionsnummer);
        auswahl_auswerten();
        return files::symboldaten_erzeugen();
    }
};

TEST_F(Import, DieDateiwerteGehenAufDieElementeUndDieDesBenutzersBleiben)
{
    struct Fall {
        const char* name;
        std::function<bool()> einlesen;
        TColor farbe;                          // of the imported line
        uint8_t stift;                         // of the imported line
        int16_t stil;                          // of the imported line
        uint8_t linienebene, linienunterebene; // of the imported line
        uint8_t ebene, unterebene;             // current afterwards
    };
    const Fall faelle[] = {
        {"Zeichnung zuladen",
         [this] {
             const QByteArray d = eigene_datei(false);
             bestand();
             pw.zuladen_aktiv = 1;
             const bool ok = files::zeichnungsdaten_lesen(d, ordner.path());
             pw.zuladen_aktiv = 0;
             return ok;
         },
         // The file's layer 1 comes after the two of the drawing; its current layer is current.
         0x112233, 7, 4, 3, 1, 3, 1},
        {"Symbol",
         [this] {
             const QByteArray d = eigene_datei(true);
             bestand();
             return files::symboldaten_laden(d, QStringLiteral(".DRS"));
         },
         0x112233, 7, 4, 2, 2, 2, 2},
        {"ZKX zuladen",
         [this] {
             bestand();
             Zkx z;
             z.tag('C').w.int32(0x223344);
             z.tag('P').byte(6);
             z.tag('S').byte(2);
             z.tag('L').punkte({1, 1, 2, 2});
             z.ende();
             pw.zuladen_aktiv = 1;
             const bool ok = files::zkx_daten_lesen(z.daten(), ordner.path());
             pw.zuladen_aktiv = 0;
             return ok;
         },
         0x223344, 6, 2, 2, 1, 2, 2}, // the stream begins on the first sub-layer
        {"DVG-Symbol",
         [this] {
             bestand();
             Dvg s;
             s.zeile("DESIGN SYMBOL").zahl("0");
             for (int i = 0; i < 9; ++i) s.zahl("1");
             s.b(100).rgb(0x44, 0x33, 0x22).b(66).b(4).b(83).b(1);
             s.b(76).p(5000, 7000).p(9000, 12000);
             return files::dvg_symbol_daten_lesen(s.d);
         },
         0x223344, 4, 2, 2, 2, 2, 2},
        {"DXF",
         [this] {
             bestand();
             const QString datei = pfad(QStringLiteral("plan.dxf"));
             dxf_testdatei_schreiben(datei, {{"Wand", 1}}, nullptr, [](DL_Dxf& d, DL_WriterA& w) {
                 d.writeLine(w, DL_LineData(0, 0, 0, 10, 5, 0), DL_Attributes("Wand", 3, -1, 30, "BYLAYER"));
             });
             files::Tcadzeichnung z;
             return files::cad_datei_lesen(datei, z) && files::cad_uebernehmen(z, QStringLiteral("plan.dxf"), 1);
         },
         // The CAD layer is a sub-layer of the import layer, which is current afterwards.
         platform::farbe_rgb(0, 255, 0), 3, 1, 3, 1, 3, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(f.einlesen());
        EXPECT_TRUE(meldungen.empty());
        EXPECT_EQ(pw.linienfarbe, benutzerfarbe);
        EXPECT_EQ(pw.aktueller_linienstil, benutzerstil);
        EXPECT_EQ(pw.aktueller_stift, benutzerstift);
        EXPECT_EQ(pw.aktuelle_ebene, f.ebene);
        EXPECT_EQ(pw.aktuelle_unterebene, f.unterebene);
        // The first element after the drawing's own line.
        const int32_t p = 2;
        const auto* l = linie_datensatz(p);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->farbe, f.farbe);
        EXPECT_EQ(l->stift, f.stift);
        EXPECT_EQ(l->linienstil, f.stil);
        EXPECT_EQ(l->ebene, f.linienebene);
        EXPECT_EQ(l->unterebene, f.linienunterebene);
        // The whole import is one undo step of its own.
        EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt);
        EXPECT_NE(undoschritt_lesen(1), pw.undoschritt);
        EXPECT_EQ(undotausch_lesen(p), 0);
    }
}

TEST_F(Import, DieAnsichtVerschiebtDenCadImportNicht)
{
    // Values that do not survive a division by the zoom and the way back.
    const QString datei = pfad(QStringLiteral("bogen.dxf"));
    dxf_testdatei_schreiben(datei, {{"A", 1}}, nullptr, [](DL_Dxf& d, DL_WriterA& w) {
        d.writeLine(w, DL_LineData(0.1, 0.7, 0, 123.456, 78.9, 0), DL_Attributes("A", 256, -1, -1, "BYLAYER"));
        d.writeCircle(w, DL_CircleData(3.3, 9.1, 0, 0.7), DL_Attributes("A", 256, -1, -1, "BYLAYER"));
    });
    struct Ansicht {
        double zoom;
        int32_t x, y;
    };
    std::vector<std::array<double, 6>> ergebnisse;
    for (const Ansicht& a : {Ansicht{1, 0, 0}, Ansicht{0.3, 17, -5}, Ansicht{7, -1, 333}}) {
        SCOPED_TRACE(a.zoom);
        bestand();
        pw.nullpunkt_x = 100.1;
        pw.nullpunkt_y = 200.3;
        pw.zoomfaktor = a.zoom;
        pw.versatz_x = a.x;
        pw.versatz_y = a.y;
        files::Tcadzeichnung z;
        ASSERT_TRUE(files::cad_datei_lesen(datei, z));
        ASSERT_TRUE(files::cad_uebernehmen(z, QStringLiteral("bogen.dxf"), 0.1));
        const auto* l = linie_datensatz(2);
        const auto* b = bogen_datensatz(3);
        ASSERT_TRUE(l && b);
        ergebnisse.push_back({l->x1, l->y1, l->x2, l->y2, b->mx, b->rx});
        EXPECT_EQ(l->x2, 100.1 + 123.456 * 0.1);
        EXPECT_EQ(l->y2, 200.3 - 78.9 * 0.1);
    }
    for (size_t i = 1; i < ergebnisse.size(); ++i) EXPECT_EQ(ergebnisse[i], ergebnisse[0]) << i;
}

} // namespace
