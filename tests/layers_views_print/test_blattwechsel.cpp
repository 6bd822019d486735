// Making a sheet current re-centres the drawing space on it.

#include "layers_views_print/blattwechsel.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

using model::pw;

class Blattwechsel : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        pw.weltbreite = pw.welthoehe = 10000;
        pw.undoschritt = 1;
        pw.aktuelle_ebene = 1;
        pw.blattanzahl = 2;
        pw.blaetter[1] = {4895, 4852, 210, 297};  // centred (4851.5 rounds to even)
        pw.blaetter[2] = {4795 + 300, 4852, 410, 297}; // 300 right of its centred place
        druck::blatt_laden(1);
    }
};

TEST_F(Blattwechsel, EinVerschobenesBlattZiehtAllesMitSichZurMitte)
{
    model::linie_hinzufuegen(0, 5000, 5000, 5100, 5000);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    pw.nullpunkt_x = 4895;
    pw.nullpunkt_y = 5148;
    // Views 3 and 30 are defined, view 4 is not; view 0 is the original view.
    for (int v : {0, 3, 4, 30}) pw.ansichten[size_t(v)].versatz_x = 1000;
    pw.ansichtsnamen[3] = QStringLiteral("Grundriss");
    pw.ansichtsnamen[30] = QStringLiteral("Detail");
    ASSERT_TRUE(druck::blatt_aktivieren(2));
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_EQ(pw.blatt_x, 4795);
    EXPECT_EQ(pw.blatt_y, 4852);
    EXPECT_EQ(pw.blattbreite, 410);
    EXPECT_EQ(pw.blaetter[1].x, 4595);
    EXPECT_EQ(pw.nullpunkt_x, 4595);
    EXPECT_EQ(pw.nullpunkt_y, 5148);
    const model::Tliniendaten* l = model::linie_datensatz(pw.einfuegeposition);
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->x1, 4700);
    EXPECT_DOUBLE_EQ(l->y1, 5000);
    EXPECT_EQ(pw.ansichten[3].versatz_x, 700);
    EXPECT_EQ(pw.ansichten[30].versatz_x, 700) << "views beyond 24 move too";
    EXPECT_EQ(pw.ansichten[4].versatz_x, 1000);
    EXPECT_EQ(pw.ansichten[0].versatz_x, 1000);
    EXPECT_EQ(pw.auswahl_vorhanden, 0) << "the selection is as before";
    // Activating the now centred sheet again moves nothing.
    ASSERT_TRUE(druck::blatt_aktivieren(2));
    EXPECT_DOUBLE_EQ(model::linie_datensatz(pw.einfuegeposition)->x1, 4700);
    // Numbers out of range change nothing.
    EXPECT_FALSE(druck::blatt_aktivieren(3));
    EXPECT_FALSE(druck::blatt_aktivieren(0));
    EXPECT_EQ(pw.aktuelles_blatt, 2);
}
