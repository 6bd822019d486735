// Layer and sub-layer tables: creating, rescaling with undo, protecting,
// exchanging, deleting, and the 64-entry limit.

#include "modelltest.h"

#include "model/ebenen.h"
#include "model/elementzugriff.h"

using namespace model;

namespace {

// Checks that layer and sub-layer numbers stay consistent between the tables in pw, the saved
// views and the elements that carry them. Every test starts from one layer with one sub-layer,
// adds more through the model calls, places lines with linie_auf and reads the surviving
// coordinates back with x1_auf. Numbers start at 1. Creating a layer also makes it current, so
// tests that go on working on layer 1 set it back first.
class Ebenen : public Modelltest {
protected:
    void SetUp() override
    {
        Modelltest::SetUp();
        zuruecksetzen();
    }
    static void zuruecksetzen()
    {
        // Elements and undo steps go first, so that a repeated call within one test starts from an
        // empty drawing. The loop below clears names only; the rescaling test writes the scale of
        // layer 1 itself.
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        for (int l = 1; l <= ebenenanzahl; ++l) {
            pw.ebenennamen[size_t(l)].clear();
            for (auto& n : pw.unterebenennamen[size_t(l)]) n.clear();
        }
        pw.ebenennamen[1] = QStringLiteral("Ebene 1");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen[1] = 1;
        pw.massstab = 100;
        pw.nullpunkt_x = pw.nullpunkt_y = 0;
    }
    // A line drawn on layer l, sub-layer s.
    static int32_t linie_auf(int l, int s, double x1, double x2)
    {
        // Drawing forms an undo step of its own, so one schritt_zurueck() takes back just the last
        // line. Layer and sub-layer are written afterwards and override whatever was current while
        // drawing.
        const int32_t p = linie_zeichnen(x1, 0, x2, 0);
        ebene_setzen(p, uint8_t(l));
        objekt_unterebene_setzen(p, uint8_t(s));
        return p;
    }
    // Current lines of layer l as their x1.
    static std::vector<double> x1_auf(int l)
    {
        std::vector<double> r;
        // aktuelle() leaves out undone elements, which lets the same helper check the state after
        // undo and redo.
        for (int32_t p : aktuelle()) {
            uint8_t e = 0;
            ebene_lesen(p, e);
            // The record pointer is tested before use, so elements without a line record, such as
            // group marks, are skipped.
            if (const auto* d = linie_datensatz(p); d && e == l) r.push_back(d->x1);
        }
        return r;
    }
};

TEST_F(Ebenen, NeueEbeneNimmtDieErsteFreieNummerUndWirdAktuell)
{
    // The length of the list sets the number of sub-layers: three entries give three, with the
    // empty ones named by number, and the fourth name stays empty. An empty list, as further down,
    // still gives one sub-layer.
    EXPECT_EQ(ebene_anlegen(QStringLiteral("Erdgeschoss"), {QString(), QStringLiteral("Möbel"), QString()}, 50), 2);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    EXPECT_EQ(pw.aktuelle_unterebenen[1], 1);
    EXPECT_EQ(pw.ebenennamen[2], QStringLiteral("Erdgeschoss"));
    EXPECT_EQ(pw.unterebenennamen[2][1], QStringLiteral("Unterebene 1"));
    EXPECT_EQ(pw.unterebenennamen[2][2], QStringLiteral("Möbel"));
    EXPECT_EQ(pw.unterebenennamen[2][3], QStringLiteral("Unterebene 3"));
    EXPECT_TRUE(pw.unterebenennamen[2][4].isEmpty());
    EXPECT_EQ(pw.ebenenmassstab[2], 50);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    // An empty name gives the default; 0 keeps the drawing scale.
    EXPECT_EQ(ebene_anlegen(QString(), {}, 0), 3);
    EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("Ebene 3"));
    EXPECT_EQ(pw.unterebenennamen[3][1], QStringLiteral("Unterebene 1"));
    EXPECT_EQ(ebenenmassstab_wirksam(3), 100);
}

TEST_F(Ebenen, ZaehlerBleibenInnerhalbVon64)
{
    for (int i = 2; i <= ebenenanzahl; ++i) ASSERT_EQ(ebene_anlegen(QString(), {}, 0), i);
    // Cleared so that the refused creation can be shown to leave the drawing unchanged as well as
    // returning 0.
    pw.zeichnung_geaendert = 0;
    EXPECT_EQ(ebene_anlegen(QStringLiteral("zu viel"), {}, 0), 0);
    EXPECT_EQ(ebenen_zaehlen(), 64);
    EXPECT_EQ(pw.aktuelle_ebene, 64);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);

    // New sub-layers go to the current layer. Layer 64 is current after the loop, so layer 1,
    // which still has a single sub-layer, is chosen again.
    pw.aktuelle_ebene = 1;
    for (int s = 2; s <= unterebenenanzahl; ++s) ASSERT_EQ(unterebene_anlegen(QString()), s);
    EXPECT_EQ(unterebene_anlegen(QStringLiteral("zu viel")), 0);
    EXPECT_EQ(unterebenen_zaehlen(1), 64);
    // More than 64 names for a new layer are cut to 64.
    ebene_loeschen(64, pw.funktionsnummer);
    EXPECT_EQ(ebene_anlegen(QString(), std::vector<QString>(100), 0), 64);
    EXPECT_EQ(unterebenen_zaehlen(64), 64);
}

TEST_F(Ebenen, NeueUnterebeneWirdAktuellUndGemerkt)
{
    unterebene_anlegen(QString());
    unterebene_anlegen(QString());
    EXPECT_EQ(unterebene_anlegen(QStringLiteral("Elektro")), 4);
    EXPECT_EQ(pw.aktuelle_unterebene, 4);
    EXPECT_EQ(pw.aktuelle_unterebenen[1], 4);
    EXPECT_EQ(pw.unterebenennamen[1][4], QStringLiteral("Elektro"));
    // Renaming with an empty field keeps the old name.
    unterebene_umbenennen(1, 4, QString());
    EXPECT_EQ(pw.unterebenennamen[1][4], QStringLiteral("Elektro"));
    ebene_umbenennen(1, QString());
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Ebene 1"));
}

TEST_F(Ebenen, UmskalierenHaeltDieRealeGroesseUndIstEinUndoSchritt)
{
    struct Fall {
        double alt, neu, erwartet_x1;
    };
    // Origin at 10: x1 = 30 lies 20 from it.
    for (const Fall f : {Fall{0, 50, 50}, Fall{0, 100, 30}, Fall{50, 0, 20}, Fall{200, 50, 90}}) {
        zuruecksetzen();
        pw.nullpunkt_x = 10;
        pw.ebenenmassstab[1] = f.alt;
        ebene_anlegen(QStringLiteral("andere"), {}, 0);
        linie_auf(1, 1, 30, 40);
        linie_auf(2, 1, 30, 40);
        const int8_t schritt = pw.undoschritt;
        const bool geaendert = ebenenmassstab_aendern(1, f.neu);
        // Going from 0 to 100 leaves the effective scale at 100. The call returns false and moves
        // nothing, yet the new value is still stored in the table.
        EXPECT_EQ(geaendert, f.erwartet_x1 != 30) << f.alt << " -> " << f.neu;
        EXPECT_EQ(x1_auf(1), std::vector<double>{f.erwartet_x1}) << f.alt << " -> " << f.neu;
        EXPECT_EQ(x1_auf(2), std::vector<double>{30});
        EXPECT_EQ(pw.ebenenmassstab[1], f.neu);
        // Without a rescaling there is no new step, and the undo below would take back the drawing
        // of a line instead.
        if (!geaendert) continue;
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        EXPECT_EQ(pw.auswahl_vorhanden, 0);
        schritt_zurueck();
        EXPECT_EQ(x1_auf(1), std::vector<double>{30});
        schritt_vor();
        EXPECT_EQ(x1_auf(1), std::vector<double>{f.erwartet_x1});
    }
}

TEST_F(Ebenen, UmskalierenEinerEbenenuebergreifendenGruppeSkaliertJedesElementEinmal)
{
    ebene_anlegen(QStringLiteral("B"), {}, 50);
    pw.aktuelle_ebene = 1;
    // A group on layer 1 holding a line of layer 1, a nested group on layer 2
    // with a line of layer 2, and a second line of layer 1 after it.
    schritt_beginnen();
    gruppenanfang_hinzufuegen();
    stempeln();
    linie_hinzufuegen(0, 10, 0, 20, 0);
    stempeln();
    gruppenanfang_hinzufuegen();
    stempeln();
    // Layer 1 is current, so the nested elements have to be moved to layer 2 by hand.
    // einfuegeposition names the element just stamped, so this must happen before the next one is
    // added.
    ebene_setzen(pw.einfuegeposition, 2);
    linie_hinzufuegen(0, 10, 0, 20, 0);
    stempeln();
    ebene_setzen(pw.einfuegeposition, 2);
    gruppenende_hinzufuegen();
    stempeln();
    linie_hinzufuegen(0, 10, 0, 20, 0);
    stempeln();
    gruppenende_hinzufuegen();
    stempeln();

    // The factor is 100 / 25 = 4, taking x1 from 10 to 40; a line reached both through its group
    // and on its own would end at 160. Layer 2 then goes from 50 to 100, so its line moves from 10
    // to 5.
    EXPECT_TRUE(ebenenmassstab_aendern(1, 25));
    EXPECT_EQ(x1_auf(1), (std::vector<double>{40, 40}));
    EXPECT_EQ(x1_auf(2), std::vector<double>{10});
    EXPECT_TRUE(ebenenmassstab_aendern(2, 100));
    EXPECT_EQ(x1_auf(1), (std::vector<double>{40, 40}));
    EXPECT_EQ(x1_auf(2), std::vector<double>{5});
}

TEST_F(Ebenen, TauschenNummeriertElementeTabellenUndAnsichtenUm)
{
    ebene_anlegen(QStringLiteral("B"), {QString(), QString()}, 50);
    ebene_anlegen(QStringLiteral("C"), {}, 200);
    pw.ebenenschutz[3] = 1;
    pw.unterebenenanzeigemodus[1] = 2;
    // Layers and sub-layers share one table: layer l is at l and its sub-layer s at l * 64 + s.
    // With both limited to 1 to 64 the ranges do not collide, as layer 64 is at 64 and the first
    // sub-layer at 65. This entry must move from 65 to 193 in the exchange.
    pw.ebenensichtbarkeit[1 * 64 + 1] = 1;
    pw.aktuelle_ebene = 1;
    const int32_t a = linie_auf(1, 1, 1, 2);
    const int32_t c = linie_auf(3, 1, 3, 4);
    // An undone element keeps up with the numbering too.
    const int32_t weg = linie_auf(1, 1, 5, 6);
    schritt_zurueck();
    // A view holds its own current layer and its own tables by layer number, so these have to be
    // exchanged along with the main ones.
    pw.ansichten[5].aktuelle_ebene = 1;
    pw.ansichten[5].ebenensichtbarkeit[1] = 1;
    pw.ansichten[5].aktuelle_unterebenen[3] = 1;
    pw.zeichnung_geaendert = 0;
    const int8_t schritt = pw.undoschritt;

    ebenen_tauschen(1, 3);
    uint8_t e = 0;
    ebene_lesen(a, e);
    EXPECT_EQ(e, 3);
    ebene_lesen(c, e);
    EXPECT_EQ(e, 1);
    ebene_lesen(weg, e);
    EXPECT_EQ(e, 3);
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("C"));
    EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("Ebene 1"));
    EXPECT_EQ(pw.ebenenmassstab[1], 200);
    EXPECT_EQ(pw.ebenenschutz[1], 1);
    EXPECT_EQ(pw.ebenenschutz[3], 0);
    EXPECT_EQ(pw.unterebenenanzeigemodus[3], 2);
    EXPECT_EQ(pw.ebenensichtbarkeit[3 * 64 + 1], 1);
    EXPECT_EQ(pw.ebenensichtbarkeit[1 * 64 + 1], 0);
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    EXPECT_EQ(pw.ansichten[5].aktuelle_ebene, 3);
    EXPECT_EQ(pw.ansichten[5].ebenensichtbarkeit[3], 1);
    EXPECT_EQ(pw.ansichten[5].aktuelle_unterebenen[1], 1);
    // No undo step, but the drawing counts as changed.
    EXPECT_EQ(pw.undoschritt, schritt);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    // Redo must bring the line back with its new number 3, not with the 1 it had when it was
    // undone.
    schritt_vor();
    ebene_lesen(weg, e);
    EXPECT_EQ(e, 3);
}

TEST_F(Ebenen, UnterebenenTauschenLaesstAndereEbenenInRuhe)
{
    for (int i = 0; i < 3; ++i) unterebene_anlegen(QString());
    // Layer 2 gets four sub-layers too, so that fremd has the same sub-layer number 2 as zwei and
    // differs only in its layer. Creation makes layer 2 current, hence the reset that follows.
    ebene_anlegen(QStringLiteral("B"), {QString(), QString(), QString(), QString()}, 0);
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 2;
    const int32_t zwei = linie_auf(1, 2, 0, 1);
    const int32_t vier = linie_auf(1, 4, 0, 1);
    const int32_t fremd = linie_auf(2, 2, 0, 1);
    pw.ebenenschutz[1 * 64 + 4] = 1;
    pw.zeichnung_geaendert = 0;
    unterebenen_tauschen(1, 2, 4);
    uint8_t u = 0;
    unterebene_lesen(zwei, u);
    EXPECT_EQ(u, 4);
    unterebene_lesen(vier, u);
    EXPECT_EQ(u, 2);
    unterebene_lesen(fremd, u);
    EXPECT_EQ(u, 2);
    EXPECT_EQ(pw.aktuelle_unterebene, 4);
    // Protection moves with the sub-layer, from index 68 to 66.
    EXPECT_EQ(pw.ebenenschutz[1 * 64 + 2], 1);
    EXPECT_EQ(pw.ebenenschutz[1 * 64 + 4], 0);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
}

TEST_F(Ebenen, LoeschenSchliesstDieLuecke)
{
    ebene_anlegen(QStringLiteral("B"), {}, 50);
    ebene_anlegen(QStringLiteral("C"), {}, 200);
    linie_auf(2, 1, 7, 8);
    const int32_t c = linie_auf(3, 1, 9, 10);
    pw.ansichten[3].ebenensichtbarkeit[3] = 1;
    pw.ansichten[30].ebenensichtbarkeit[3] = 1;
    // The current layer itself is deleted. The number 2 stays current but now means the former
    // layer 3, whose name, scale and line have moved down.
    pw.aktuelle_ebene = 2;
    ASSERT_TRUE(ebene_loeschen(2, pw.funktionsnummer));
    EXPECT_EQ(pw.ebenennamen[2], QStringLiteral("C"));
    EXPECT_TRUE(pw.ebenennamen[3].isEmpty());
    EXPECT_EQ(pw.ebenenmassstab[2], 200);
    EXPECT_TRUE(x1_auf(3).empty());
    EXPECT_EQ(x1_auf(2), std::vector<double>{9});
    EXPECT_EQ(pw.ansichten[3].ebenensichtbarkeit[2], 1);
    // View 30 keeps its entry at 3, whereas the entry of view 3 moves down to 2.
    EXPECT_EQ(pw.ansichten[30].ebenensichtbarkeit[3], 1);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    (void)c;
    // Deleting the last layer makes the one below it current; the only layer stays.
    ASSERT_TRUE(ebene_loeschen(2, pw.funktionsnummer));
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_FALSE(ebene_loeschen(1, pw.funktionsnummer));
    EXPECT_EQ(ebenen_zaehlen(), 1);
}

TEST_F(Ebenen, LetzteUnterebeneLoeschtDieEbene)
{
    ebene_anlegen(QStringLiteral("B"), {}, 0);
    unterebene_anlegen(QString());
    linie_auf(2, 1, 1, 2);
    const int32_t p = linie_auf(2, 2, 3, 4);
    // The number refers to the current layer, which is 2 here. The line of sub-layer 1 goes with
    // it, and the one on sub-layer 2 moves down to 1.
    ASSERT_TRUE(unterebene_loeschen(1, pw.funktionsnummer));
    uint8_t u = 0;
    // The remaining line is looked up through aktuelle(), so the check does not depend on the
    // position it was drawn at.
    unterebene_lesen(aktuelle().back(), u);
    EXPECT_EQ(u, 1);
    EXPECT_EQ(x1_auf(2), std::vector<double>{3});
    // The name moves down with its sub-layer and is not rebuilt from the new number.
    EXPECT_EQ(pw.unterebenennamen[2][1], QStringLiteral("Unterebene 2"));
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    (void)p;
    // Only one sub-layer is left on layer 2, so removing it removes the layer, and layer 1 becomes
    // current.
    ASSERT_TRUE(unterebene_loeschen(1, pw.funktionsnummer));
    EXPECT_EQ(ebenen_zaehlen(), 1);
    EXPECT_EQ(pw.aktuelle_ebene, 1);
}

TEST_F(Ebenen, AktivierenMerktDieUnterebene)
{
    unterebene_anlegen(QString());
    ebene_anlegen(QStringLiteral("B"), {QString(), QString()}, 0);
    unterebene_aktuell_setzen(3);
    // Layer 1 was left with its new sub-layer 2 current, and that number has to come back from
    // aktuelle_unterebenen[1].
    ebene_aktuell_setzen(1);
    EXPECT_EQ(pw.aktuelle_unterebene, 2);
    // A remembered 0 comes back as sub-layer 1.
    pw.aktuelle_unterebenen[2] = 0;
    ebene_aktuell_setzen(2);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    EXPECT_EQ(pw.aktuelle_unterebenen[1], 2);
    // A layer that does not exist changes nothing.
    ebene_aktuell_setzen(40);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
}

} // namespace
