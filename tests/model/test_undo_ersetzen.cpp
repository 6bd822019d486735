// Elements reworked in place within an undo step: the old version stays as a
// position of its own that undo brings back.

#include "model/undo_ersetzen.h"
#include "modelltest.h"

#include <QPointF>
#include <vector>

#include "model/einfuegen.h"
#include "model/elementzugriff.h"

using namespace model;

// Checks two ways of keeping the old version of an element that a step replaces.
// im_schritt_ersetzen marks the element itself as removed in the step, and ersetzung_zuruecknehmen
// reverses that. alte_version_behalten puts a copy behind the element, which may then be changed
// in place. Both ways rely on undo and redo to switch between old and new through the marks.
class UndoErsetzen : public Modelltest {};

TEST_F(UndoErsetzen, ReplacedElementComesBackWithUndoAndTakingItBackRestoresItsMarks)
{
    // The old version as a plain element and as one that is itself a
    // replaced version brought back (a swap mark of its own).
    for (const Tundomarken vorher : {Tundomarken{1, 0}, Tundomarken{1, -5}}) {
        SCOPED_TRACE(int(vorher.tausch));
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        const int32_t alt = linie_zeichnen(0, 0, 10, 0);
        undomarken_uebernehmen(alt, vorher);
        const int32_t neu = linie_zeichnen(0, 5, 10, 5);
        ASSERT_EQ(pw.undoschritt, 2);
        // The swap mark is overwritten with the old step, 1, so the function returns its previous
        // value, 0 or -5. The caller has to keep it, because ersetzung_zuruecknehmen needs it to
        // restore the marks.
        EXPECT_EQ(im_schritt_ersetzen(alt, 2), vorher.tausch);
        EXPECT_EQ(undomarken_lesen(alt), (Tundomarken{-2, 1}));
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({neu}));
        schritt_zurueck();
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({alt}));
        schritt_vor();
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({neu}));

        ersetzung_zuruecknehmen(alt, vorher.tausch);
        EXPECT_EQ(undomarken_lesen(alt), vorher);
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({alt, neu}));
    }
}

TEST_F(UndoErsetzen, OldVersionIsAnExactCopyBehindTheElementAndTheInsertPositionStaysOnItsElement)
{
    struct Fall {
        int32_t einfuegeposition, danach;
    };
    // The insert position is tried behind, before and on q, which is 2. The copy goes to 3 and
    // pushes the last line to 4, so 3 becomes 4, while 1 and 2 stay; 2 must not slip onto the
    // copy.
    for (const Fall f : {Fall{3, 4}, Fall{1, 1}, Fall{2, 2}}) {
        SCOPED_TRACE(f.einfuegeposition);
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        schritt_beginnen();
        Tattribute a = aktuelle_attribute(0x123456);
        ASSERT_EQ(linie_einfuegen(a, {0, 0}, {1, 1}), 1);
        a.linienstil = -1;
        const std::vector<QPointF> punkte = {{0, 0}, {10, 0}, {10, 10}};
        const int32_t q = polygon_einfuegen(a, punkte, {1, 0x654321});
        ASSERT_EQ(q, 2);
        a.linienstil = 1;
        ASSERT_EQ(linie_einfuegen(a, {5, 5}, {6, 6}), 3);
        fixiermarke_setzen(q, 1);
        schritt_beginnen();
        const int8_t s = pw.undoschritt;

        pw.einfuegeposition = f.einfuegeposition;
        const int32_t kopie = alte_version_behalten(q, s);
        ASSERT_EQ(kopie, q + 1);
        EXPECT_EQ(pw.einfuegeposition, f.danach);
        EXPECT_EQ(pw.objektanzahl, 4);
        const Tpolygondaten& alt = *polygon_datensatz(kopie);
        EXPECT_EQ(alt.x, polygon_datensatz(q)->x);
        EXPECT_EQ(alt.y, polygon_datensatz(q)->y);
        EXPECT_EQ(alt.farbe, TColor(0x123456));
        EXPECT_EQ(alt.hintergrundfarbe, TColor(0x654321));
        EXPECT_EQ(fixiermarke_lesen(kopie), 1);
        // q needs no swap mark: after undo its step 2 lies above the current step 1, which hides
        // it, while the copy exchanges -2 and 1 and becomes current.
        EXPECT_EQ(undomarken_lesen(q), (Tundomarken{s, 0}));
        EXPECT_EQ(undomarken_lesen(kopie), (Tundomarken{int8_t(-s), 1}));

        // The change goes to q only; undo shows the copy.
        polygon_datensatz(q)->x[1] = 20;
        pw.einfuegeposition = pw.objektanzahl;
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({1, q, 4}));
        schritt_zurueck();
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({1, kopie, 4}));
        EXPECT_EQ(polygon_datensatz(kopie)->x[1], 10);
        schritt_vor();
        EXPECT_EQ(aktuelle(), std::vector<int32_t>({1, q, 4}));
        EXPECT_EQ(polygon_datensatz(q)->x[1], 20);
    }
}
