// Transforms of the selection on elements of every kind, with undo and redo.

#include "bearbeitungstest.h"

#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/transformation.h"
#include "platform/system.h"

using namespace model;

// Checks moving, scaling, turning, mirroring, aligning, stretching and filling of selected
// elements by comparing stored records with numbers worked out by hand. The tests share one flow:
// they add elements through the base fixture, mark them by position, run a transform on the whole
// selection and then read the record at the same position. The drawing, the view state in pw and
// the values in modellwerte are global, so loops over cases call SetUp again before building the
// next drawing. Text measurement is replaced by a fixed formula, which keeps text frames
// independent of installed fonts. Coordinates have y pointing down, so a counter-clockwise quarter
// turn takes (10, 0) to (0, -10).
class Transformation : public Bearbeitungstest {
protected:
    void SetUp() override
    {
        // The base runs first, so nothing it sets up can replace the measuring function installed
        // after it.
        Bearbeitungstest::SetUp();
        // Text boxes measured as 2 units per character and 10 units high.
        anschluesse().textmass = [](const QString& text, const QString&, int pixelhoehe, bool, bool, bool) {
            // Width grows with the character count and the pixel height: four characters at pixel
            // height 69 measure 8 by 69. The font name and the style flags are ignored.
            return QSizeF(text.size() * 2.0 * pixelhoehe / 69.0, pixelhoehe);
        };
    }
    // Holds the position of each element in the drawing, not a pointer to it. The tests fetch the
    // records by position after a transform, which also works when a transform replaces a record.
    struct Alle {
        int32_t linie, hilfslinie, bogen, hilfskreis, polygon, hilfspolygon, bezier, spline, verlauf, text,
            fliesstext, linear, winkel, bild, fuellbild, metafile;
    };
    // One element of every kind, all selected.
    Alle alle_arten()
    {
        Alle a;
        a.linie = neu_linie(1, 2, 11, 12);
        // The last argument is the line style. Style 55 makes this line, and 60 the circle below,
        // a help element that a move can leave in place; a polygon with style 55 gets no such
        // treatment.
        a.hilfslinie = neu_linie(0, 0, 5, 5, 55);
        a.bogen = neu_bogen(10, 20, 5, 3, 0, 90, 0);
        a.hilfskreis = neu_bogen(0, 0, 5, 5, 0, 360, 0, 60);
        a.polygon = neu_polygon({{0, 0}, {10, 0}, {10, 10}});
        a.hilfspolygon = neu_polygon({{1, 1}, {2, 1}, {2, 2}}, 55);
        a.bezier = neu_bezier(0, 0, 1, 1, 2, 1, 3, 0);
        a.spline = neu_spline({{0, 0}, {4, 4}, {8, 0}});
        a.verlauf = neu_verlauf({{0, 0}, {5, 0}, {5, 5}});
        a.text = neu_text(3, 4);
        a.fliesstext = neu_fliesstext(5, 6);
        a.linear = neu_bemassung(1, 0, 0, 10, 0, 0, 5);
        // The last two numbers fill the fourth measuring point. For this angle dimension they are
        // lengths, so a move must not shift them; the linear dimension above leaves that point at
        // 0, 0.
        a.winkel = neu_bemassung(10, 0, 0, 10, 0, 0, 10, 3, 4);
        a.bild = neu_bild(0, 0, 2, 0, 0, 2);
        a.fuellbild = neu_bild(1, 1, 3, 1, 1, 3, true);
        a.metafile = neu_metafile(4, 4, 6, 4, 4, 6);
        // Positions count from 1 and einfuegeposition is the last one filled, so the loop marks
        // everything added so far, including elements a test added before calling this.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) waehlen(p);
        return a;
    }
};

TEST_F(Transformation, MoveShiftsEveryKindButHelpLinesWhenFixed)
{
    const Alle a = alle_arten();
    // A text position other than 0, 0 counts as placed by hand and has to move along: 7, 8 becomes
    // 10, 4. The angle dimension keeps 0, 0, which stands for automatic placement.
    bemassung_datensatz(a.linear)->textposition_x = 7;
    bemassung_datensatz(a.linear)->textposition_y = 8;
    pw.hilfslinien_verschiebbar = 0;
    pw.ziehrahmen = {0, 0, 1, 1};
    // The snapshot is taken after the text position was set by hand, so the comparison at the end
    // covers the move alone.
    const QStringList vorher = zeichnung();
    auswahl_verschieben(3, -4);
    const auto* l = linie_datensatz(a.linie);
    EXPECT_EQ(std::vector<double>({l->x1, l->y1, l->x2, l->y2}), std::vector<double>({4, -2, 14, 8}));
    EXPECT_EQ(linie_datensatz(a.hilfslinie)->x2, 5) << "help lines stay";
    EXPECT_EQ(bogen_datensatz(a.hilfskreis)->mx, 0);
    EXPECT_EQ(bogen_datensatz(a.bogen)->mx, 13);
    EXPECT_EQ(bogen_datensatz(a.bogen)->my, 16);
    EXPECT_EQ(polygon_datensatz(a.hilfspolygon)->x[0], 4) << "polygons move whatever their style";
    EXPECT_EQ(polygon_datensatz(a.polygon)->y[2], 6);
    EXPECT_EQ(polygon_datensatz(a.verlauf)->x[1], 8);
    EXPECT_EQ(polygon_datensatz(a.spline)->x[2], 11);
    EXPECT_EQ(bezier_datensatz(a.bezier)->x3, 6);
    EXPECT_EQ(bezier_datensatz(a.bezier)->y3, -4);
    EXPECT_EQ(text_datensatz(a.text)->x, 6);
    EXPECT_EQ(fliesstext_datensatz(a.fliesstext)->y, 2);
    const auto* m = bemassung_datensatz(a.linear);
    EXPECT_EQ(std::vector<double>({m->masspunkt1_x, m->masspunkt3_y, m->masspunkt4_x, m->textposition_x,
                                   m->textposition_y}),
              std::vector<double>({3, 1, 3, 10, 4}));
    const auto* w = bemassung_datensatz(a.winkel);
    EXPECT_EQ(w->masspunkt4_x, 3) << "the lengths of an angle dimension are no point";
    EXPECT_EQ(w->masspunkt4_y, 4);
    EXPECT_EQ(w->textposition_x, 0) << "an automatic text position stays automatic";
    EXPECT_EQ(w->masspunkt3_y, 6);
    // Both images must keep their shape. The third corner starts at y 2 for one and at y 3 for the
    // other, so the shift of -4 leaves -2 and -1, while the width between the first two corners
    // stays 2.
    for (int32_t p : {a.bild, a.fuellbild}) {
        const auto* b = bild_datensatz(p);
        EXPECT_EQ(b->p1x - b->p0x, 2);
        EXPECT_EQ(b->p2y, (p == a.bild ? 2 : 3) - 4.0);
    }
    EXPECT_EQ(metafile_datensatz(a.metafile)->p2x, 7);
    // The drag frame travels with the selection: 0..1 in x becomes 3..4, and 0..1 in y becomes
    // -4..-3.
    EXPECT_EQ(pw.ziehrahmen.min_x, 3);
    EXPECT_EQ(pw.ziehrahmen.max_y, -3);
    // The coordinates are small whole numbers, which doubles add and subtract exactly, so the
    // drawing can be compared without a tolerance. The help elements were skipped on the way out
    // and are skipped again on the way back.
    auswahl_verschieben(-3, 4);
    EXPECT_EQ(zeichnung(), vorher) << "moving back restores every field";
}

// Runs each transform on a drawing with all kinds of elements and hands it to the undo check of
// the base fixture. A transform that changes a field the change copy does not hold would show up
// here.
TEST_F(Transformation, ChangeCopyMakesEveryTransformUndoable)
{
    using Aktion = std::function<void()>;
    // The name is used for the failure trace alone; the function holds the transform with its
    // arguments. The scaling is uneven on purpose, because that is the case that can change the
    // kind of an element.
    const std::pair<const char*, Aktion> aktionen[] = {
        {"verschieben", [] { auswahl_verschieben(2, 3); }},
        {"skalieren", [] { auswahl_skalieren(2, 0.5); }},
        {"drehen", [] { auswahl_drehen(1, 3, 4, 33); }},
        {"spiegeln", [] { auswahl_spiegeln(0, 0, 3, 7); }},
        {"ebenenmassstab", [] { auswahl_auf_ebenenmassstab_skalieren(50); }},
    };
    for (const auto& eintrag : aktionen) {
        // Not a structured binding: a lambda below captures the action.
        const char* const name = eintrag.first;
        const Aktion& aktion = eintrag.second;
        // Called by hand because the test framework runs it once per test, not once per loop pass.
        // The next transform would otherwise work on elements the previous one had already
        // changed.
        SetUp();
        SCOPED_TRACE(name);
        alle_arten();
        // A turned ellipse arc has no arc form after uneven scaling and can be replaced by a
        // spline. With it in the drawing, undo has to bring back the kind of the element as well
        // as its numbers.
        neu_bogen(30, 30, 8, 4, 10, 200, 30);
        waehlen(pw.einfuegeposition);
        // Scaling to a layer scale works about the sheet origin. An origin away from 0 makes an
        // undo error in that transform visible.
        pw.blatt_x = 5;
        rueckgaengig_pruefen([&] {
            // The change copy has to come before the transform, since it keeps the state that undo
            // returns to. Made afterwards, it would hold the changed values.
            aenderungskopie_anlegen();
            aktion();
        });
    }
}

// Vertical scaling sets the text size, and the ratio of the two factors goes into the width factor
// in percent.
TEST_F(Transformation, ScaleTexts)
{
    struct Fall {
        double sx, sy;
        float groesse, breitenfaktor, winkel;
    };
    // With factors 2 and 1 the size stays 5 and the width factor becomes 100 * 2 / 1 = 200. With 1
    // and 2 the size doubles to 10 and the width factor is 50. Uniform scaling by 3 gives size 15
    // and leaves the stored 0, which acts like 100 percent.
    const Fall faelle[] = {
        {2, 1, 5, 200, 0},
        {1, 2, 10, 50, 0},
        {3, 3, 15, 0, 0},
    };
    for (const Fall& f : faelle) {
        SetUp();
        const int32_t p = neu_text(10, 10, "Wort", 5, 0);
        waehlen(p);
        auswahl_skalieren(f.sx, f.sy);
        const Ttextdaten* t = text_datensatz(p);
        SCOPED_TRACE(f.sx);
        EXPECT_FLOAT_EQ(t->groesse, f.groesse);
        EXPECT_FLOAT_EQ(t->groesse2, f.breitenfaktor);
        EXPECT_FLOAT_EQ(t->winkel, f.winkel);
        EXPECT_EQ(t->x, 10 * f.sx);
        EXPECT_EQ(t->y, 10 * f.sy);
    }
}

// A negative factor mirrors an arc, which is stored as a changed angle range plus a turn, while
// the radii stay positive.
TEST_F(Transformation, ScaleArcsWithNegativeFactorsAndQuarterTurns)
{
    struct Fall {
        double sx, sy;
        double rx, ry;
        float start, ende, drehung;
        double ergebnis_rx, ergebnis_ry;
        float ergebnis_start, ergebnis_ende, ergebnis_drehung;
        double mx;
    };
    // Both factors at -1 amount to a half turn, so the range stays 0..90 and the turn becomes 180.
    // One negative factor reverses the range to 360 - 90 = 270 up to 360 - 0 = 360; a flip in x
    // adds the half turn, a flip in y does not. With a turn of 90 the radii swap axes: 3 lies
    // along x and doubles to 6, 6 lies along y and stays, so a circle without a turn results.
    // Uniform scaling keeps all angles, even at a turn of 30.
    const Fall faelle[] = {
        {-1, -1, 5, 5, 0, 90, 0, 5, 5, 0, 90, 180, -10},
        {-1, 1, 5, 5, 0, 90, 0, 5, 5, 270, 360, 180, -10},
        {1, -1, 5, 5, 0, 90, 0, 5, 5, 270, 360, 0, 10},
        {2, 1, 6, 3, 0, 360, 90, 6, 6, 0, 360, 0, 20},
        {2, 2, 6, 3, 10, 100, 30, 12, 6, 10, 100, 30, 20},
    };
    for (const Fall& f : faelle) {
        SetUp();
        const int32_t p = neu_bogen(10, 20, f.rx, f.ry, f.start, f.ende, f.drehung);
        waehlen(p);
        auswahl_skalieren(f.sx, f.sy);
        const tbogendaten* b = bogen_datensatz(p);
        // An arc that became a spline would have no arc record here. The assertion ends the test
        // before the pointer is used.
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(testing::Message() << f.sx << "," << f.sy << " " << f.drehung);
        EXPECT_EQ(b->mx, f.mx);
        EXPECT_EQ(b->rx, f.ergebnis_rx);
        EXPECT_EQ(b->ry, f.ergebnis_ry);
        EXPECT_FLOAT_EQ(b->startwinkel, f.ergebnis_start);
        EXPECT_FLOAT_EQ(b->endwinkel, f.ergebnis_ende);
        EXPECT_FLOAT_EQ(b->drehwinkel, f.ergebnis_drehung);
    }
}

// An ellipse turned by 30 degrees and stretched in x alone no longer has its axes where an arc
// record could describe them simply, so it is replaced by a spline. The test checks that the
// position, the neighbours and the attributes survive the change.
TEST_F(Transformation, RotatedEllipseBecomesASplineInItsPlace)
{
    // One line before and one after the ellipse show that the spline takes over the same position
    // and that no other element is shifted or overwritten.
    const int32_t vor = neu_linie(0, 0, 1, 1);
    const int32_t p = neu_bogen(10, 0, 6, 3, 0, 360, 30, -4);
    const int32_t nach = neu_linie(0, 0, 1, 1);
    // This reference points into the arc record. It is good for setting attributes before the
    // scaling, but must not be used afterwards, because the slot is released.
    tbogendaten& b = *bogen_datensatz(p);
    b.farbe = 0x123456;
    b.stift = 7;
    b.ebene = 3;
    b.unterebene = 4;
    b.schraffur.schraffurname = "Beton";
    b.schraffur.schraffurfarbe = 0x654321;
    b.schraffur.rand = 1;
    b.schraffur.transparenz = 20;
    b.schraffur.texturnummer = 2;
    waehlen(p);
    const int32_t boegen_vorher = speicher.bogendaten.belegung.belegt(speicher.objektindex[size_t(p)]);
    EXPECT_EQ(boegen_vorher, 1);
    // The slot number has to be saved now. After the scaling the index entry for this position
    // belongs to the spline, and the old arc slot could no longer be found to check that it was
    // freed.
    const int32_t bogenslot = speicher.objektindex[size_t(p)];
    auswahl_skalieren(2, 1);
    ASSERT_EQ(objektart_lesen(p), art_spline);
    EXPECT_EQ(objektart_lesen(vor), art_linie);
    EXPECT_EQ(objektart_lesen(nach), art_linie);
    EXPECT_FALSE(speicher.bogendaten.belegt(bogenslot));
    const Tpolygondaten* d = polygon_datensatz(p);
    ASSERT_NE(d, nullptr);
    // Eleven points run from index 0 at the start angle to index 10 at the end angle. For a full
    // ellipse both lie at the same place, which the last check relies on.
    EXPECT_EQ(d->anzahl, 11);
    // The negative style of the ellipse has to be carried over with its sign.
    EXPECT_EQ(d->linienstil, -4);
    EXPECT_EQ(d->farbe, 0x123456u);
    EXPECT_EQ(d->stift, 7);
    EXPECT_EQ(d->ebene, 3);
    EXPECT_EQ(d->unterebene, 4);
    EXPECT_EQ(d->schraffur.schraffurname, "Beton");
    EXPECT_EQ(d->schraffur.schraffurfarbe, 0x654321u);
    EXPECT_EQ(d->schraffur.rand, 1);
    EXPECT_EQ(d->schraffur.transparenz, 20);
    EXPECT_EQ(d->schraffur.texturnummer, 2);
    // Start point: t = 0 on the axis turned by 30 degrees, then x doubled.
    EXPECT_NEAR(d->x[0], 2 * (10 + 6 * std::cos(M_PI / 6)), 1e-4);
    // The centre lies at y 0 and the half axis of 6 turned by 30 degrees gives 6 * 0.5 = 3. The
    // sign is negative because y points down, and the factor 1 in y leaves it at -3.
    EXPECT_NEAR(d->y[0], -6 * std::sin(M_PI / 6), 1e-4);
    EXPECT_NEAR(d->x[10], d->x[0], 1e-4) << "closed: the last point at the end angle";
}

// A measure text typed as a number follows the scaling if both factors are equal. With unequal
// factors no single number would fit, so the text stays while the measuring points still scale.
TEST_F(Transformation, ScaleDimensionMeasureTextOnlyWhenUniform)
{
    platform::dezimaltrennzeichen_erzwingen(',');
    struct Fall {
        double sx, sy;
        const char* text;
    };
    // With the comma as decimal separator, 2,5 doubled is written as 5 without a trailing zero,
    // and halved as 1,25. Factors 2 and 1 leave 2,5 as it is.
    for (const Fall& f : {Fall{2, 2, "5"}, Fall{2, 1, "2,5"}, Fall{0.5, 0.5, "1,25"}}) {
        SetUp();
        // Set again after SetUp, so the comma is in force for this case whatever the fixture has
        // set.
        platform::dezimaltrennzeichen_erzwingen(',');
        const int32_t p = neu_bemassung(1, 1, 1, 11, 1, 1, 5);
        bemassung_datensatz(p)->masszahltext = "2,5";
        waehlen(p);
        auswahl_skalieren(f.sx, f.sy);
        const tmessdaten* m = bemassung_datensatz(p);
        EXPECT_EQ(m->masszahltext, f.text);
        EXPECT_EQ(m->masspunkt2_x, 11 * f.sx);
        EXPECT_EQ(m->masspunkt3_y, 5 * f.sy);
    }
}

// Two conditions must hold before text heights scale: the option for scale-dependent heights and a
// running change of scale. The first scaling has just the option and keeps height 2, the second
// has both and gives 4.
TEST_F(Transformation, ScaleTextHeightsOfDimensionsOnlyOnScaleChange)
{
    const int32_t p = neu_bemassung(1, 0, 0, 10, 0, 0, 5);
    const int32_t pfeil = neu_bemassung(7, 0, 0, 10, 0, 0, 5, 12, 5);
    for (int32_t q : {p, pfeil}) {
        bemassung_datensatz(q)->stil.texthoehe = 2;
        bemassung_datensatz(q)->stil.begrenzungsgroesse = 1;
        waehlen(q);
    }
    pw.texthoehen_massstabsabhaengig = 1;
    auswahl_skalieren(2, 2);
    EXPECT_FLOAT_EQ(bemassung_datensatz(p)->stil.texthoehe, 2);
    model::modellwerte.massstabsaenderung_aktiv = 1;
    auswahl_skalieren(2, 2);
    EXPECT_FLOAT_EQ(bemassung_datensatz(p)->stil.texthoehe, 4);
    EXPECT_FLOAT_EQ(bemassung_datensatz(p)->stil.begrenzungsgroesse, 2);
    EXPECT_FLOAT_EQ(bemassung_datensatz(pfeil)->stil.texthoehe, 4);
    EXPECT_FLOAT_EQ(bemassung_datensatz(pfeil)->stil.begrenzungsgroesse, 1) << "arrows scale only their texts";
}

// Uses 450 degrees, which has to act as 90, and starts some elements near a full turn so that
// their stored angles must wrap.
TEST_F(Transformation, RotateReducesTheAngleAndTurnsEveryKind)
{
    const int32_t linie = neu_linie(10, 0, 20, 0);
    const int32_t text = neu_text(10, 0, "T", 5, 350);
    const int32_t bogen = neu_bogen(10, 0, 5, 5, 0, 90, 300);
    const int32_t linear = neu_bemassung(1, 10, 0, 20, 0, 10, 5);
    const int32_t pfeil = neu_bemassung(8, 10, 0, 20, 0, 10, 5, 14, 5);
    const int32_t polygon = neu_polygon({{10, 0}, {20, 0}, {20, 10}}, -1);
    // A text position placed by hand. The turn is expected to drop it and return to 0, 0, so it
    // must differ from 0 beforehand.
    bemassung_datensatz(linear)->textposition_x = 15;
    bemassung_datensatz(linear)->textposition_y = 3;
    schraffurwinkel_setzen(polygon, 350);
    for (int32_t p : {linie, text, bogen, linear, pfeil, polygon}) waehlen(p);
    auswahl_drehen(1, 0, 0, 450);
    const auto* l = linie_datensatz(linie);
    EXPECT_NEAR(l->x1, 0, 1e-9);
    EXPECT_NEAR(l->y1, -10, 1e-9) << "a quarter turn counter-clockwise: y points down";
    EXPECT_NEAR(l->y2, -20, 1e-9);
    // 350 + 90 = 440 wraps to 80. The arc below goes from 300 to 390 and wraps to 30, and the
    // hatch angle of the polygon wraps like the text.
    EXPECT_FLOAT_EQ(text_datensatz(text)->winkel, 80);
    EXPECT_FLOAT_EQ(bogen_datensatz(bogen)->drehwinkel, 30);
    EXPECT_NEAR(bogen_datensatz(bogen)->my, -10, 1e-9);
    const auto* m = bemassung_datensatz(linear);
    EXPECT_EQ(m->textposition_x, 0) << "a linear dimension places its text anew";
    EXPECT_EQ(m->textposition_y, 0);
    const auto* pf = bemassung_datensatz(pfeil);
    // A quarter turn takes (x, y) to (y, -x), so the third point moves from (10, 5) to (5, -10).
    // The fourth would land at (5, -14) if turned too; instead it keeps its offset of 4 in x from
    // the third and lies at (9, -10).
    EXPECT_NEAR(pf->masspunkt3_x, 5, 1e-9);
    EXPECT_NEAR(pf->masspunkt3_y, -10, 1e-9);
    EXPECT_NEAR(pf->masspunkt4_x, 9, 1e-9) << "the arrow keeps its horizontal length";
    EXPECT_NEAR(pf->masspunkt4_y, -10, 1e-9);
    float h = 0;
    schraffurwinkel_lesen(polygon, h);
    EXPECT_FLOAT_EQ(h, 80);

    // 720 is reduced to a full turn; text 350 + 20 gives 10.
    auswahl_drehen(0, 0, 0, 720);
    // The line record is read through the pointer fetched after the first turn, which relies on a
    // turn changing the record in place.
    EXPECT_NEAR(l->y2, -20, 1e-9);
    // A negative turn takes the text angle below zero: 80 - 90 = -10. The following 20 degrees
    // bring it to 10.
    auswahl_drehen(0, 0, 0, -90);
    auswahl_drehen(0, 0, 0, 20);
    EXPECT_FLOAT_EQ(text_datensatz(text)->winkel, 10);
}

TEST_F(Transformation, RotateAndMirrorKeepGroupBoxesAndGripPoints)
{
    schritt_beginnen();
    // The frame set here matches the line added below, so the group box and its content start out
    // as the same square.
    pw.auswahlrahmen = {0, 0, 10, 10};
    gruppenanfang_hinzufuegen();
    stempeln();
    const int32_t anfang = pw.einfuegeposition;
    neu_linie(0, 0, 10, 10);
    schritt_beginnen();
    gruppenende_hinzufuegen();
    stempeln();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) waehlen(p);
    // Single-element editing with one grip point. The grip arrays count from 1, so entry 0 is left
    // out.
    pw.einzelobjekt_bearbeitung = 1;
    model::modellwerte.stuetzpunktanzahl = 1;
    // The pivot is the origin, so the zoom does not enter the expected grip values: (5, 0) turns
    // to (0, -5) in whatever unit it is given.
    pw.zoomfaktor = 2;
    pw.drittpunkte_x[1] = 5;
    pw.drittpunkte_y[1] = 0;
    auswahl_drehen(0, 0, 0, 90);
    // The corners (0, 0) and (10, 10) turn to (0, 0) and (10, -10). The box has to be sorted again
    // afterwards, otherwise the minimum in y would be 0 and the maximum -10.
    tgruppendaten g = gruppe_lesen(anfang);
    EXPECT_NEAR(g.min_x, 0, 1e-9);
    EXPECT_NEAR(g.min_y, -10, 1e-9);
    EXPECT_NEAR(g.max_x, 10, 1e-9);
    EXPECT_NEAR(g.max_y, 0, 1e-9);
    EXPECT_NEAR(pw.drittpunkte_x[1], 0, 1e-9);
    EXPECT_NEAR(pw.drittpunkte_y[1], -5, 1e-9);
    // The axis is the x axis, so the y values change sign. The box from -10 to 0 becomes 0 to 10,
    // again with its limits swapped.
    auswahl_spiegeln(0, 0, 1, 0);
    g = gruppe_lesen(anfang);
    EXPECT_NEAR(g.min_y, 0, 1e-9);
    EXPECT_NEAR(g.max_y, 10, 1e-9);
    EXPECT_NEAR(pw.drittpunkte_y[1], 5, 1e-9);
    // A turn that holds the grip points leaves them where they are.
    auswahl_drehen(0, 0, 0, 90, false);
    // Had the grip point turned as well, it would now be at (5, 0).
    EXPECT_NEAR(pw.drittpunkte_x[1], 0, 1e-9);
    EXPECT_NEAR(pw.drittpunkte_y[1], 5, 1e-9);
}

TEST_F(Transformation, MirrorPoints)
{
    struct Fall {
        double x, y, x1, y1, x2, y2, ex, ey;
    };
    // For an axis at x 1 the point at x 3 goes to 2 * 1 - 3 = -1. Two equal axis points give no
    // direction and are treated as a vertical axis. The horizontal axis at y 2 takes y 4 to 0, and
    // the diagonal swaps x and y.
    const Fall faelle[] = {
        {3, 4, 1, 0, 1, 10, -1, 4},   // vertical axis
        {3, 4, 1, 1, 1, 1, -1, 4},    // both points equal: vertical through them
        {3, 4, 0, 2, 10, 2, 3, 0},    // horizontal
        {3, 0, 0, 0, 1, 1, 0, 3},     // diagonal
    };
    for (const Fall& f : faelle) {
        // The mirrored point is written back into the first two arguments, so the constant case
        // needs copies.
        double x = f.x, y = f.y;
        punkt_spiegeln(x, y, f.x1, f.y1, f.x2, f.y2);
        EXPECT_NEAR(x, f.ex, 1e-12);
        EXPECT_NEAR(y, f.ey, 1e-12);
    }
}

// Mirrors about the vertical line x = 0. Texts are not shown in mirror writing: they get a new
// angle and a new anchor, taken from a corner of their old frame.
TEST_F(Transformation, MirrorTextsArcsAndDimensions)
{
    const int32_t text = neu_text(10, 0, "Wort", 5, 0);
    const int32_t fliess = neu_fliesstext(10, 0, 40, 0);
    const int32_t schraeg = neu_fliesstext(10, 0, 40, 30);
    const int32_t bogen = neu_bogen(10, 0, 5, 5, 0, 90, 0);
    const int32_t bogenlaenge = neu_bemassung(11, 1, 0, 2, 0, 3, 0, 4, 0);
    for (int32_t p : {text, fliess, schraeg, bogen, bogenlaenge}) waehlen(p);
    // Both frames have to be computed before the mirroring, because the expected anchors come from
    // the old corners. The text continues from corner 3, the flow text from corner 1.
    const Ttextrahmen c = textrahmen_berechnen(text);
    const Ttextrahmen fr = fliesstextrahmen_berechnen(fliess);
    auswahl_spiegeln(0, -5, 0, 5);
    const Ttextdaten* t = text_datensatz(text);
    EXPECT_FLOAT_EQ(t->winkel, 180);
    EXPECT_NEAR(t->x, -c.x[3], 1e-9);
    EXPECT_NEAR(t->y, c.y[3], 1e-9);
    const Tfliestextdaten* f = fliesstext_datensatz(fliess);
    EXPECT_FLOAT_EQ(f->winkel, 0) << "stays readable";
    EXPECT_NEAR(f->x, -fr.x[1], 1e-9);
    EXPECT_NEAR(f->y, fr.y[1], 1e-9);
    // A slanted flow text gets 180 - 30 = 150, whereas the level one above stays at 0.
    EXPECT_FLOAT_EQ(fliesstext_datensatz(schraeg)->winkel, 150);
    const tbogendaten* b = bogen_datensatz(bogen);
    EXPECT_EQ(b->mx, -10);
    // Same result as scaling an arc by -1 in x: the range 0..90 becomes 270..360 and the turn 180.
    EXPECT_FLOAT_EQ(b->drehwinkel, 180);
    EXPECT_FLOAT_EQ(b->startwinkel, 270);
    EXPECT_FLOAT_EQ(b->endwinkel, 360);
    // The points at x 1, 2, 3, 4 change sign and also trade places in pairs, first with third and
    // second with fourth, because mirroring reverses the sense in which the arc runs.
    const tmessdaten* m = bemassung_datensatz(bogenlaenge);
    EXPECT_EQ(std::vector<double>({m->masspunkt1_x, m->masspunkt2_x, m->masspunkt3_x, m->masspunkt4_x}),
              std::vector<double>({-3, -4, -1, -2}));
}

TEST_F(Transformation, AlignLeftMovesAGroupAsOneBlock)
{
    schritt_beginnen();
    pw.auswahlrahmen = {20, 0, 30, 10};
    gruppenanfang_hinzufuegen();
    stempeln();
    const int32_t anfang = pw.einfuegeposition;
    const int32_t innen1 = neu_linie(20, 0, 30, 10);
    // Starts 5 to the right of the group's left edge. Aligning members one by one would bring it
    // to x 5; moving the group as a block by -15 brings it to 10.
    const int32_t innen2 = neu_linie(25, 0, 26, 1);
    schritt_beginnen();
    gruppenende_hinzufuegen();
    stempeln();
    const int32_t linie = neu_linie(5, 50, 8, 60);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) waehlen(p);
    // The selection frame still holds the values set for the group above. Evaluating the selection
    // brings in the line, whose left end at x 5 is what everything is aligned to.
    auswahl_auswerten();
    ASSERT_EQ(pw.auswahlrahmen.min_x, 5);
    auswahl_ausrichten(1);
    EXPECT_EQ(gruppe_lesen(anfang).min_x, 5);
    EXPECT_EQ(linie_datensatz(innen1)->x1, 5);
    EXPECT_EQ(linie_datensatz(innen2)->x1, 10) << "members keep their place in the group";
    EXPECT_EQ(linie_datensatz(linie)->x1, 5);
    EXPECT_EQ(linie_datensatz(linie)->x2, 8);
    // Aligning must leave the whole selection marked, including the group start and end.
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) EXPECT_EQ(auswahlmarke_lesen(p), 1) << p;
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
}

TEST_F(Transformation, StretchMovesOnlyPointsStrictlyInsideTheFrame)
{
    pw.auswahl_aktive_unterebene = 1;
    pw.aktuelle_unterebenen[1] = 1;
    const int32_t polygon = neu_polygon({{0, 0}, {10, 0}, {10, 10}});
    const int32_t linie = neu_linie(0, 0, 5, 5);
    const int32_t bild = neu_bild(20, 20, 22, 20, 20, 22);
    for (int32_t p : {polygon, linie, bild}) waehlen(p);
    // The right edge of the frame runs through the vertices at x 10, so they count as outside; the
    // vertex at 0, 0 lies inside and moves by 2, 3.
    pw.ziehrahmen = {-1, -1, 10, 11};
    auswahl_strecken(2, 3, pw.funktionsnummer);
    const Tpolygondaten* d = polygon_datensatz(polygon);
    EXPECT_EQ(d->x[0], 2);
    EXPECT_EQ(d->x[1], 10) << "a vertex on the frame stays";
    EXPECT_EQ(d->y[2], 10);
    EXPECT_EQ(linie_datensatz(linie)->x2, 7);
    const Tbilddaten* b = bild_datensatz(bild);
    // The image lies outside the frame and still moves as a whole: its corner at 20, 20 goes to
    // 22, 23 and the others follow by the same amount.
    EXPECT_EQ(std::vector<double>({b->p0x, b->p0y, b->p1x, b->p2y}), std::vector<double>({22, 23, 24, 25}));
    EXPECT_EQ(pw.ziehrahmen.max_x, 12);
}

// The factor is the old scale divided by the new one. An element on a layer with its own scale
// uses that one in place of the scale of the drawing.
TEST_F(Transformation, ScaleToLayerScaleAboutTheSheetOrigin)
{
    pw.massstab = 100;
    pw.ebenenmassstab[2] = 50;
    pw.blatt_x = 10;
    pw.blatt_y = 10;
    const int32_t a = neu_linie(20, 20, 30, 20);
    const int32_t b = neu_linie(20, 20, 30, 20);
    ebene_setzen(b, 2);
    const int32_t t = neu_text(20, 20, "x", 4);
    waehlen(a);
    waehlen(b);
    waehlen(t);
    auswahl_auf_ebenenmassstab_skalieren(200);
    // 100 / 200 = 0.5, so x 20 lies at 10 + (20 - 10) * 0.5 = 15.
    EXPECT_EQ(linie_datensatz(a)->x1, 15);
    EXPECT_EQ(linie_datensatz(a)->x2, 20);
    // Layer 2 has scale 50, so the factor is 50 / 200 = 0.25 and x 20 goes to 10 + 10 * 0.25 =
    // 12.5.
    EXPECT_EQ(linie_datensatz(b)->x1, 12.5);
    EXPECT_EQ(linie_datensatz(b)->x2, 15);
    EXPECT_FLOAT_EQ(text_datensatz(t)->groesse, 2);
    EXPECT_EQ(text_datensatz(t)->x, 15);
}

TEST_F(Transformation, FillAndUnfillCurvesAndKeepTheSelection)
{
    const int32_t bezier = neu_bezier(0, 0, 1, 1, 2, 1, 3, 0, 4);
    const int32_t bogen = neu_bogen(0, 0, 5, 5, 0, 360, 0, 3);
    const int32_t spline = neu_spline({{0, 0}, {4, 4}, {8, 0}}, 2);
    const int32_t linie = neu_linie(0, 0, 1, 1, 6);
    for (int32_t p : {bezier, bogen, spline, linie}) kurve_fuellen(p);
    int16_t s = 0;
    std::vector<int> stile;
    for (int32_t p : {bezier, bogen, spline, linie}) linienstil_lesen(p, s), stile.push_back(s);
    // Filling is stored as the negative line style. A plain line cannot be filled and keeps 6.
    EXPECT_EQ(stile, (std::vector<int>{-4, -3, -2, 6}));
    for (int32_t p : {bezier, bogen, spline}) kurvenfuellung_entfernen(p);
    stile.clear();
    for (int32_t p : {bezier, bogen, spline}) linienstil_lesen(p, s), stile.push_back(s);
    // Arc and spline get their old style back by changing the sign, but the bezier curve comes
    // back with style 1 and not with its former 4.
    EXPECT_EQ(stile, (std::vector<int>{1, 3, 2}));

    waehlen(bogen);
    auswahl_merken();
    alles_abwaehlen();
    waehlen(linie);
    // Restoring replaces the current selection and does not add to it: the line marked in between
    // must be unmarked again.
    EXPECT_EQ(auswahl_wiederherstellen(), 1);
    EXPECT_EQ(auswahlmarke_lesen(bogen), 1);
    EXPECT_EQ(auswahlmarke_lesen(linie), 0);
    masstextposition_setzen(linie, 3, 3); // not a dimension: nothing
    const int32_t m = neu_bemassung(1, 0, 0, 10, 0, 0, 5);
    masstextposition_setzen(m, 3, 4);
    EXPECT_EQ(bemassung_datensatz(m)->textposition_y, 4);
}
