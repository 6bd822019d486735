// Layer and sheet keywords: creating and activating layers and sub-layers by
// name, the limits of 64, display modes and the sheet size.

#include "makrotest.h"

#include "macro/befehle_ebenen.h"
#include "model/ebenen.h"
#include "model/programmwerte.h"

using model::pw;

namespace {

// The keywords work on the global model::pw, so the fixture puts the layer tables, scale and
// origin into a known state before each test. Makrotest supplies the run itself, the collected
// messages and the stack.
class Ebenenbefehle : public Makrotest {
protected:
    // Counts calls of the ebenen_auffrischen hook. A keyword that activates a layer is expected to
    // call it once.
    int auffrischungen = 0;
    int blatt_gespeichert = 0;

    void SetUp() override
    {
        Makrotest::SetUp();
        // Slots count from 1, and an empty name marks a slot as free. Clearing the names therefore
        // empties both tables, and index 0 stays out of use.
        for (int l = 1; l <= model::ebenenanzahl; ++l) {
            pw.ebenennamen[size_t(l)].clear();
            for (auto& n : pw.unterebenennamen[size_t(l)]) n.clear();
            pw.ebenenmassstab[size_t(l)] = 0;
        }
        // Layers 1 and 2 exist with one sub-layer each, so the first free layer is 3 and the first
        // free sub-layer on either is 2.
        for (int l : {1, 2}) {
            pw.ebenennamen[size_t(l)] = model::ebene_standardname(l);
            pw.unterebenennamen[size_t(l)][1] = model::unterebene_standardname(1);
        }
        pw.ebenenmassstab[2] = 20;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen = {};
        pw.massstab = 100;
        pw.einheitenfaktor = 1;
        pw.nullpunkt_x = pw.nullpunkt_y = 0;
        // The hooks are global and capture this fixture, so SetUp has to point them at the object
        // of the running test.
        makro::ebenenanschluesse().ebenen_auffrischen = [this] { ++auffrischungen; };
        makro::ebenenanschluesse().blatt_speichern = [this] { ++blatt_gespeichert; };
    }

    // Returns a macro variable as text. An unknown name gives the marker <fehlt>, so a comparison
    // fails readably instead of indexing with -1.
    static QString variable(const char* name)
    {
        const int i = makro::variable_suchen(QString::fromUtf8(name));
        return i < 0 ? QStringLiteral("<fehlt>") : makro::makrowerte.variablenwerte[size_t(i)];
    }
};

TEST_F(Ebenenbefehle, CreatelayerMakesANewLayerOrActivatesTheNamedOne)
{
    // An empty name and scale 0: layer 3 with the default names, on the drawing scale.
    EXPECT_TRUE(lauf("() 0 CREATELAYER").isEmpty());
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("Ebene 3"));
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    EXPECT_EQ(pw.unterebenennamen[3][1], QStringLiteral("Unterebene 1"));
    EXPECT_EQ(pw.ebenenmassstab[3], 0);
    // The layer stores 0, but the variable shows the scale in force, here the drawing scale of
    // 100.
    EXPECT_EQ(variable("maßstab"), "100");
    EXPECT_EQ(auffrischungen, 1);

    // A named new layer keeps its own scale; the sheet variables follow it.
    pw.blattbreite = 420;
    // Expected values are sheet sizes times the layer scale of 50: 420 * 50 = 21000, 297 * 50 =
    // 14850, left 100 * 50 = 5000, right (100 + 420) * 50 = 26000. User y points up while sheet y
    // points down, so top is -50 * 50 = -2500 and bottom -(50 + 297) * 50 = -17350.
    pw.blatthoehe = 297;
    pw.blatt_x = 100;
    pw.blatt_y = 50;
    lauf("Schnitt 50 CREATELAYER");
    EXPECT_EQ(pw.aktuelle_ebene, 4);
    EXPECT_EQ(pw.ebenenmassstab[4], 50);
    EXPECT_EQ(variable("maßstab"), "50");
    EXPECT_EQ(variable("workb"), "21000");
    EXPECT_EQ(variable("workh"), "14850");
    EXPECT_EQ(variable("paperleft"), "5000");
    EXPECT_EQ(variable("paperright"), "26000");
    EXPECT_EQ(variable("papertop"), "-2500");
    EXPECT_EQ(variable("paperbottom"), "-17350");

    // The name of an existing layer activates it with its remembered
    // sub-layer and ignores the scale (even one that is no number).
    pw.unterebenennamen[2][2] = QStringLiteral("Möbel");
    pw.aktuelle_unterebenen[2] = 2;
    EXPECT_TRUE(lauf("(Ebene 2) abc CREATELAYER").isEmpty());
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_EQ(pw.aktuelle_unterebene, 2);
    EXPECT_EQ(pw.ebenenmassstab[2], 20);
    EXPECT_EQ(variable("maßstab"), "20");

    // A negative scale would mirror the layer's drawing: it becomes the drawing scale.
    lauf("Spiegel -50 CREATELAYER");
    EXPECT_EQ(pw.ebenenmassstab[pw.aktuelle_ebene], 0);
    EXPECT_EQ(variable("maßstab"), "100");
    // Covers all runs above, so neither the scale abc on an existing layer nor the negative scale
    // may raise a message.
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Ebenenbefehle, CreatelayerMatchesExactlyAndTheHighestNumberWins)
{
    // Layers 1 and 2 now both carry the name "Ebene 1", so the search has two hits to choose from.
    pw.ebenennamen[2] = QStringLiteral("Ebene 1");
    lauf("(Ebene 1) 0 CREATELAYER");
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    // Case counts: "ebene 1" is a new layer.
    lauf("(ebene 1) 0 CREATELAYER");
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    EXPECT_EQ(pw.ebenennamen[3], QStringLiteral("ebene 1"));
}

TEST_F(Ebenenbefehle, FullTablesAndMissingValuesAreErrors)
{
    // The first five rows lack operands, the last two hold a value that is no number. "Neu" has to
    // be an unused name, because the scale is not looked at when the layer exists.
    const struct {
        const char* quelle;
        const char* meldung;
    } faelle[] = {
        {"x CREATELAYER", "Zuwenig Parameter für CREATELAYER"},
        {"CREATESUBLAYER", "Zuwenig Parameter für CREATESUBLAYER"},
        {"1 SETFORMAT", "Zuwenig Parameter für SETFORMAT"},
        {"SETLAYERVISIBLE", "Zuwenig Parameter für SETLAYERVISIBLE"},
        {"SETSUBLAYERVISIBLE", "Zuwenig Parameter für SETSUBLAYERVISIBLE"},
        {"Neu abc CREATELAYER", "Schwerer Fehler bei CREATELAYER"},
        {"abc SETLAYERVISIBLE", "Schwerer Fehler bei SETLAYERVISIBLE"},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        lauf(QString::fromUtf8(f.quelle));
        ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
        EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(pw.aktuelle_ebene, 1) << f.quelle;
    }

    // Together with the two layers of SetUp this uses up all slots, so a new name finds no free
    // one.
    for (int l = 3; l <= model::ebenenanzahl; ++l) pw.ebenennamen[size_t(l)] = QStringLiteral("E%1").arg(l);
    meldungen.clear();
    EXPECT_TRUE(lauf("Neu 0 CREATELAYER").isEmpty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, makro::fehlertext(25, {}));
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    // An existing name still works when all 64 are in use.
    lauf("E64 0 CREATELAYER");
    EXPECT_EQ(pw.aktuelle_ebene, 64);

    // The last run left layer 64 current, which is why its sub-layer table is the one to fill
    // before CREATESUBLAYER.
    for (int s = 1; s <= model::unterebenenanzahl; ++s)
        pw.unterebenennamen[64][size_t(s)] = QStringLiteral("U%1").arg(s);
    meldungen.clear();
    lauf("Neu CREATESUBLAYER");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, makro::fehlertext(26, {}));
    lauf("U7 CREATESUBLAYER");
    EXPECT_EQ(pw.aktuelle_unterebene, 7);
}

TEST_F(Ebenenbefehle, CreatesublayerWorksOnTheCurrentLayer)
{
    // Slot 1 is taken by SetUp, so the new sub-layer lands in slot 2. The layer also remembers it
    // in aktuelle_unterebenen, from where a later activation takes it.
    EXPECT_TRUE(lauf("Möbel CREATESUBLAYER").isEmpty());
    EXPECT_EQ(pw.unterebenennamen[1][2], QStringLiteral("Möbel"));
    EXPECT_EQ(pw.aktuelle_unterebene, 2);
    EXPECT_EQ(pw.aktuelle_unterebenen[1], 2);
    lauf("() CREATESUBLAYER");
    // The default name carries the slot number, here 3.
    EXPECT_EQ(pw.unterebenennamen[1][3], QStringLiteral("Unterebene 3"));
    lauf("(Unterebene 1) CREATESUBLAYER");
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    // Reusing an existing name must not occupy a further slot, and layer 2 is not touched at all.
    // The refresh still runs for a mere activation, which makes three calls for three keywords.
    EXPECT_TRUE(pw.unterebenennamen[1][4].isEmpty());
    EXPECT_TRUE(pw.unterebenennamen[2][2].isEmpty());
    EXPECT_EQ(auffrischungen, 3);
}

TEST_F(Ebenenbefehle, DisplayModesTakeZeroOneOrTwoTruncated)
{
    // The fraction is cut off towards zero first, then anything outside 0 to 2 becomes 2: 1.9
    // gives 1, -0,5 gives 0, while 3 and -1 both give 2. Decimal point and comma are both
    // accepted.
    const struct {
        const char* wert;
        int modus;
    } faelle[] = {{"1.9", 1}, {"2", 2}, {"3", 2}, {"-1", 2}, {"-0,5", 0}, {"0", 0}};
    for (const auto& f : faelle) {
        lauf(QStringLiteral("%1 SETLAYERVISIBLE").arg(QLatin1String(f.wert)));
        EXPECT_EQ(lauf("GETLAYERVISIBLE"), QStringList{QString::number(f.modus)}) << f.wert;
        lauf(QStringLiteral("%1 SETSUBLAYERVISIBLE").arg(QLatin1String(f.wert)));
        EXPECT_EQ(lauf("GETSUBLAYERVISIBLE"), QStringList{QString::number(f.modus)}) << f.wert;
    }
    // The sub-layer mode belongs to the current layer.
    EXPECT_EQ(pw.unterebenenanzeigemodus[2], 0);
    // CREATELAYER finds the existing layer 2 and makes it current, so the second keyword of the
    // same run already writes to that layer. Layer 1 keeps the 0 of the last table row.
    lauf("(Ebene 2) 0 CREATELAYER 2 SETSUBLAYERVISIBLE");
    EXPECT_EQ(pw.unterebenenanzeigemodus[2], 2);
    EXPECT_EQ(pw.unterebenenanzeigemodus[1], 0);
}

TEST_F(Ebenenbefehle, SetformatSizesAndCentresTheSheet)
{
    // Sizes are given in user units and divided by unit factor and scale: 29.7 / 0.001 / 100 = 297
    // and 21 / 0.001 / 100 = 210. The sheet is then centred in the world, vertically 8000 / 2 -
    // 210 / 2 = 3895.
    pw.weltbreite = 10000;
    pw.welthoehe = 8000;
    pw.einheitenfaktor = 0.001; // metres
    EXPECT_TRUE(lauf("29.7 21 SETFORMAT").isEmpty());
    EXPECT_EQ(pw.blattbreite, 297);
    EXPECT_EQ(pw.blatthoehe, 210);
    EXPECT_EQ(pw.blatt_x, 4852); // 5000 - 148.5, half to even
    EXPECT_EQ(pw.blatt_y, 3895);
    EXPECT_EQ(blatt_gespeichert, 1);
    EXPECT_EQ(neuzeichnungen, 1);
    // The variables go back to user units, 4852 * 100 * 0.001 = 485.2, and are written with a
    // decimal comma although the macro used a point.
    EXPECT_EQ(variable("workb"), "29,7");
    EXPECT_EQ(variable("paperleft"), "485,2");

    // A value that is no number: the keyword's error, and the sheet stays as it was.
    for (const char* quelle : {"10 (x) SETFORMAT", "(x) 10 SETFORMAT"}) {
        meldungen.clear();
        lauf(quelle);
        EXPECT_EQ(pw.blattbreite, 297) << quelle;
        EXPECT_EQ(pw.blatthoehe, 210) << quelle;
        EXPECT_EQ(pw.blatt_x, 4852) << quelle;
        EXPECT_EQ(blatt_gespeichert, 1) << quelle;
        EXPECT_EQ(variable("workb"), "29,7") << quelle;
        EXPECT_TRUE(meldung_enthaelt("Ungültiger Parameter bei SETFORMAT")) << quelle;
    }
}

} // namespace
