/*
 * Checks the keywords that group elements, measure areas, add dimensions, show hints and load
 * dimension profiles. BEGINGROUP opens a group in makro::makrozeichnen, the elements drawn next
 * are collected as the selection, and ENDGROUP puts a start and an end mark around them. The
 * results are read from the object store, the global pw, the stack and the collected messages.
 * SetUp is called again between the scenarios of a test, since they share these globals. Hints
 * leave the program through hooks that the test fills in, and profiles are real files in a test
 * folder.
 */
#include "zeichentest.h"

#include <QDir>
#include <QFile>
#include <limits>

#include "macro/makrowerte.h"
#include "measure/vermassung.h"

using namespace model;
using P = std::vector<std::pair<double, double>>;

using Gruppen = Zeichentest;

TEST_F(Gruppen, EndGroupGroupsTheSelectionUnderTheNameAndDeselects)
{
    const int8_t vorher = pw.undoschritt;
    EXPECT_TRUE(zlauf("(Tür) BEGINGROUP 1 0 LINETO 1 1 LINETO ENDGROUP").isEmpty());
    EXPECT_TRUE(meldungen.empty());
    // The marks enclose the two lines in storage order, so the group begins at the first position
    // and ends at the last.
    ASSERT_EQ(arten(), (std::vector<Tobjektart>{art_gruppenanfang, art_linie, art_linie, art_gruppenende}));
    const auto e = elemente();
    EXPECT_EQ(gruppe_datensatz(e[0])->name, QStringLiteral("Tür"));
    for (int32_t p : e) {
        EXPECT_EQ(auswahlmarke_lesen(p), 0) << p;
        EXPECT_EQ(undoschritt_lesen(p), pw.undoschritt) << p;
    }
    // Lines and group marks share a single step: the counter rises by one for the whole run.
    EXPECT_EQ(pw.undoschritt, vorher + 1);
    EXPECT_EQ(makro::makrozeichnen.makrogruppe_offen, 0);
    EXPECT_EQ(pw.gruppe_ohne_auswahl, 0);

    // Groups do not nest: a second BEGINGROUP only renames.
    SetUp();
    zlauf("(a) BEGINGROUP 1 0 LINETO (b) BEGINGROUP 2 0 LINETO ENDGROUP");
    // One pair of marks around both lines makes four elements; two groups would give six.
    EXPECT_EQ(arten().size(), 4u);
    EXPECT_EQ(gruppe_datensatz(elemente()[0])->name, QStringLiteral("b"));
}

TEST_F(Gruppen, EndGroupWithoutAGroupOrWithoutElements)
{
    // The first ENDGROUP closes the group, so the second finds none open. The final LINETO is not
    // reached, which leaves the start mark, one line and the end mark.
    zlauf("(a) BEGINGROUP 1 0 LINETO ENDGROUP ENDGROUP 2 0 LINETO");
    EXPECT_EQ(letzte_meldung(), QStringLiteral("ENDGROUP ohne GROUP"));
    EXPECT_EQ(arten().size(), 3u) << "the run ends at the second ENDGROUP";

    // Nothing created: nothing grouped, and the flag waits for the next grouping.
    SetUp();
    meldungen.clear();
    const int8_t vorher = pw.undoschritt;
    zlauf("(a) BEGINGROUP ENDGROUP");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(elemente().empty());
    // An empty group opens no undo step either.
    EXPECT_EQ(pw.undoschritt, vorher);
    EXPECT_EQ(pw.gruppe_ohne_auswahl, 1);

    SetUp();
    EXPECT_TRUE(zlauf("BEGINGROUP").isEmpty());
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für BEGINGROUP"));
    // Without a name the group is not opened, so elements drawn afterwards would not be collected.
    EXPECT_EQ(makro::makrozeichnen.makrogruppe_offen, 0);
}

// The redraw frame of the deselected group is in view pixels: at an extreme
// zoom it lies far outside the 32-bit range and is clamped there, never
// wrapped round to the other side.
TEST_F(Gruppen, EndGroupAtAnExtremeZoomKeepsTheRedrawFrameInRange)
{
    constexpr int32_t klein = std::numeric_limits<int32_t>::min(), gross = std::numeric_limits<int32_t>::max();
    // At this zoom a user value of 1000, world 10000, becomes about 1e304 pixels: still a finite
    // double, but far beyond int32. User y is negated, so the group at -1000 -1000 goes to the
    // smallest x and the largest y.
    const struct {
        double zoom;
        const char* quelle;
        Tpixelrechteck rahmen;
    } faelle[] = {
        {1e-300, "-1000 -1000 MOVETO -999 -999 LINETO", {klein, gross, klein, gross}},
        {1e-300, "1000 1000 MOVETO 1001 1001 LINETO", {gross, klein, gross, klein}},
        {1e-300, "-1000 1000 MOVETO 1000 -1000 LINETO", {klein, klein, gross, gross}},
    };
    for (const auto& f : faelle) {
        SetUp();
        pw.zoomfaktor = f.zoom;
        zlauf(QStringLiteral("(g) BEGINGROUP %1 ENDGROUP").arg(QString::fromUtf8(f.quelle)));
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
        ASSERT_EQ(arten().size(), 3u) << f.quelle;
        const auto& r = pw.aktualisierungsrahmen;
        EXPECT_EQ(r.links, f.rahmen.links) << f.quelle;
        EXPECT_EQ(r.oben, f.rahmen.oben) << f.quelle;
        EXPECT_EQ(r.rechts, f.rahmen.rechts) << f.quelle;
        EXPECT_EQ(r.unten, f.rahmen.unten) << f.quelle;
    }
}

TEST_F(Gruppen, MeasurePushesTheAreaInTheDisplayUnitSquared)
{
    // The count on top says how many x y pairs lie below it. The direction of the outline does not
    // matter, points on one line give 0, and a count of 0 takes no points, so the x stays and 0 is
    // pushed. The triangle gives 3 * 4 / 2 = 6, the small one 0,1 * 0,1 / 2 = 0,005.
    const struct {
        const char* quelle;
        QStringList stapel;
    } faelle[] = {
        {"0 0 10 0 10 10 0 10 4 MEASURE", {"100"}},
        {"0 10 10 10 10 0 0 0 4 MEASURE", {"100"}},
        {"0 0 10 0 10 10 0 10 0 0 5 MEASURE", {"100"}}, // closed by hand
        {"0 0 1 1 2 2 3 MEASURE", {"0"}},
        {"x 0 MEASURE", {"x", "0"}},
        {"0 0 3 0 0 4 3 MEASURE", {"6"}},
        {"0 0 0,1 0 0 0,1 3 MEASURE", {"0,005"}},
    };
    for (const auto& f : faelle) {
        SetUp();
        meldungen.clear();
        EXPECT_EQ(zlauf(f.quelle), f.stapel) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
    }
    // The layer's own scale and the rotation do not change the area.
    SetUp();
    pw.ebenenmassstab[1] = 20;
    pw.koordinatendrehung = 33;
    pw.nullpunkt_x = 17;
    EXPECT_EQ(zlauf("0 0 10 0 10 10 0 10 4 MEASURE"), QStringList{"100"});
    // Measuring adds no element and opens no undo step.
    EXPECT_TRUE(elemente().empty());
    EXPECT_EQ(pw.undoschritt, 0);

    SetUp();
    meldungen.clear();
    // Three points need six values. The shortage shows after one pair has been taken, so 1 and 2
    // are gone and the 9 is left.
    EXPECT_EQ(zlauf("9 1 2 3 MEASURE"), QStringList{"9"});
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für MEASURE"));
}

TEST_F(Gruppen, MeasureLineDimensionsTheDistanceThroughTheThirdPoint)
{
    // Both settings are chosen to be visible if they leaked into the result: the dimension must
    // have its line and must show the measured value instead of "12".
    pw.bemassungseinstellungen.ohne_masslinie = 1;
    pw.masstext = QStringLiteral("12");
    makro::makrozeichnen.makropunkt_x = 7;
    zlauf("0 0 10 0 5 3 MEASURELINE");
    ASSERT_EQ(arten(), std::vector<Tobjektart>{art_bemassung});
    const auto* m = bemassung_datensatz(pw.einfuegeposition);
    EXPECT_EQ(m->masstyp, 2);
    EXPECT_EQ(m->farbe, pw.linienfarbe);
    const P punkte{{m->masspunkt1_x, m->masspunkt1_y},
                   {m->masspunkt2_x, m->masspunkt2_y},
                   {m->masspunkt3_x, m->masspunkt3_y},
                   {m->masspunkt4_x, m->masspunkt4_y}};
    // The first two points lie on the dimension line, which runs through the third operand (5, 3)
    // parallel to the measured distance, hence y = -30. The last two are the measured ends
    // themselves.
    EXPECT_TRUE(nahe(punkte, P{{0, -30}, {100, -30}, {0, 0}, {100, 0}}));
    EXPECT_EQ(m->textposition_x, 0);
    EXPECT_EQ(m->masszahltext, QString()) << "the measured value is shown";
    EXPECT_EQ(m->stil.ohne_masslinie, 0) << "the dimension has its line";
    EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 1) << "the tool setting is kept";
    EXPECT_EQ(undoschritt_lesen(pw.einfuegeposition), pw.undoschritt);
    EXPECT_EQ(makro::makrozeichnen.makropunkt_x, 7);

    // P3 on the measured line: the dimension lies on the segment; slanted lines too.
    SetUp();
    zlauf("1 1 4 5 2,5 3 MEASURELINE");
    m = bemassung_datensatz(pw.einfuegeposition);
    ASSERT_NE(m, nullptr);
    // (2,5, 3) is the middle of the distance from (1, 1) to (4, 5), so the dimension line falls
    // onto its ends, world (10, -10) and (40, -50).
    EXPECT_NEAR(m->masspunkt1_x, 10, 1e-9);
    EXPECT_NEAR(m->masspunkt1_y, -10, 1e-9);
    EXPECT_NEAR(m->masspunkt2_x, 40, 1e-9);
    EXPECT_NEAR(m->masspunkt2_y, -50, 1e-9);

    // Coinciding ends: no dimension, no undo step, and the element before keeps its own.
    SetUp();
    zlauf("1 0 LINETO");
    const int32_t linie_pos = pw.einfuegeposition;
    // With a group open, new elements get the selection mark. As no dimension is made, the mark
    // must not land on the line that was inserted last.
    makro::makrozeichnen.makrogruppe_offen = 1;
    zlauf("2 2 2 2 5 5 MEASURELINE");
    EXPECT_EQ(arten(), std::vector<Tobjektart>{art_linie});
    EXPECT_EQ(pw.einfuegeposition, linie_pos);
    EXPECT_EQ(auswahlmarke_lesen(linie_pos), 0);
    EXPECT_EQ(pw.undoschritt, 1);

    SetUp();
    // All five operands stay on the stack when the sixth is missing.
    EXPECT_EQ(zlauf("1 2 3 4 5 MEASURELINE").size(), 5);
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für MEASURELINE"));
    EXPECT_TRUE(elemente().empty());
}

TEST_F(Gruppen, HintsGoToThePanelOfTheMainWindow)
{
    QStringList gezeigt;
    int verborgen = 0, pausen = 0;
    auto& a = makro::makrozeichenanschluesse();
    a.hinweis_zeigen = [&](const QString& t) { gezeigt << t; };
    a.hinweis_verbergen = [&] { ++verborgen; };
    platform::oberflaeche().pause = [&](int ms) { pausen += ms; };
    // An empty hint is still shown as a hint; hiding the panel is left to HIDEHINT.
    EXPECT_EQ(zlauf("x (Bitte warten) SHOWHINT () SHOWHINT HIDEHINT"), QStringList{"x"});
    EXPECT_EQ(gezeigt, (QStringList{"Bitte warten", ""}));
    EXPECT_EQ(verborgen, 1);
    EXPECT_EQ(pausen, 20);
    EXPECT_TRUE(zlauf("SHOWHINT").isEmpty());
    EXPECT_EQ(letzte_meldung(), QStringLiteral("Zuwenig Parameter für SHOWHINT"));
    // The hooks refer to local variables of this test, so they are dropped before those go out of
    // scope.
    a = {};
}

TEST_F(Gruppen, DimensionProfilesAreSearchedInTheMacroFolderThenTheProgramFolder)
{
    // A profile written as the dimension dialog writes it, then moved away
    // from the profile folder so only the search can find it.
    messen::profilordner_ersetzen(pfad("profile"));
    // The two profiles differ in their text height, so 7.5 or 2.25 tells later which file was
    // loaded.
    auto werte = messen::dialogwerte_aus_einstellungen();
    werte.texthoehe = 7.5f;
    ASSERT_TRUE(messen::profil_speichern(QStringLiteral("Gross"), werte));
    werte.texthoehe = 2.25f;
    ASSERT_TRUE(messen::profil_speichern(QStringLiteral("Klein"), werte));
    // The folder has to exist first, because QFile::rename does not create it.
    ASSERT_TRUE(QDir().mkpath(pfad("makros/unter")));
    ASSERT_TRUE(QFile::rename(pfad("profile/Gross.drb"), pfad("makros/unter/GROSS.DRB")));
    ASSERT_TRUE(QFile::rename(pfad("profile/Klein.drb"), pfad("Klein.drb")));
    makro::makrowerte.makroverzeichnis = pfad("makros") + "/";
    const float vorher = pw.bemassungseinstellungen.texthoehe;

    // The search compares plain file names. A name with a path in it is not found, even though
    // unter/GROSS does lie below the macro folder, and the settings stay as they were. The message
    // shows the name as given with .DRB added.
    const struct {
        const char* quelle;
        float texthoehe;
        const char* meldung;
    } faelle[] = {
        {"(gross) SETMASPROFILE", 7.5f, ""},      // below the macro folder, any case
        {"(Klein.drb) SETMASPROFILE", 2.25f, ""}, // in the program folder
        {"(fehlt) SETMASPROFILE", vorher, "Das Bemaßungsprofil fehlt.DRB konnte nicht gefunden werden."},
        {"(unter/GROSS) SETMASPROFILE", vorher, "Das Bemaßungsprofil unter/GROSS.DRB konnte nicht gefunden werden."},
        {"(..\\Klein) SETMASPROFILE", vorher, "Das Bemaßungsprofil ..\\Klein.DRB konnte nicht gefunden werden."},
        {"SETMASPROFILE", vorher, "Zuwenig Parameter für SETMASPROFILE"},
    };
    for (const auto& f : faelle) {
        // Puts the starting value back, so a height loaded by the row before cannot pass for a
        // result of this one.
        pw.bemassungseinstellungen.texthoehe = vorher;
        meldungen.clear();
        EXPECT_TRUE(zlauf(QString::fromUtf8(f.quelle)).isEmpty()) << f.quelle;
        EXPECT_FLOAT_EQ(pw.bemassungseinstellungen.texthoehe, f.texthoehe) << f.quelle;
        EXPECT_EQ(letzte_meldung(), QString::fromUtf8(f.meldung)) << f.quelle;
    }
    // New dimensions take the profile.
    zlauf("(gross) SETMASPROFILE 0 0 10 0 5 3 MEASURELINE");
    EXPECT_FLOAT_EQ(bemassung_datensatz(pw.einfuegeposition)->stil.texthoehe, 7.5f);
    // The replaced profile folder is a global setting and would otherwise outlast this test.
    messen::profilordner_ersetzen(std::nullopt);
}
