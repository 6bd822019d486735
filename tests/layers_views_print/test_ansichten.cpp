// Named views: storing and recalling, the sheet a view brings along, the
// tabs of the views, exchanging, printing views; and the sheet table's
// add and delete.

#include "layers_views_print/ansichten.h"
#include "layers_views_print/blattwechsel.h"
#include "layers_views_print/druckauftrag.h"

#include "files/zeichnungsdatei_intern.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "testumgebung.h"
#include "waechter_erwartet.h"

#include <cstring>
#include <stdexcept>

using model::pw;

namespace {

// Checks the druck functions against the global pw: a test sets the working values, stores them
// into numbered view slots with ansicht_speichern, changes pw and then recalls, swaps or prints
// the views. A slot counts as defined once its name in pw.ansichtsnamen is not empty, so the tests
// set the name themselves after storing. As pw, the sheet table and the hooks are shared by the
// whole process, SetUp gives each test two sheets, named layers and empty view names. The last
// tests cover the byte layout of a stored view and deleting and appending sheets.
class Ansichten : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        druck::ansichtenanschluesse_zuruecksetzen();
        pw.weltbreite = pw.welthoehe = 10000;
        pw.undoschritt = 1;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenennamen[1] = QStringLiteral("Grundriss");
        pw.ebenennamen[2] = QStringLiteral("Möbel");
        pw.unterebenennamen[1][1] = QStringLiteral("Wände");
        pw.unterebenennamen[2][1] = QStringLiteral("Tische");
        pw.unterebenennamen[2][3] = QStringLiteral("Stühle");
        pw.blattanzahl = 2;
        // In a world of 10000 a 210 x 297 sheet is centred at (10000 - 210) / 2 = 4895 and (10000
        // - 297) / 2 = 4851.5, rounded up to 4852.
        pw.blaetter[1] = {4895, 4852, 210, 297};      // centred
        pw.blaetter[2] = {4852 + 10, 4895 - 5, 297, 210}; // (10, -5) off its centred place
        // Comes after the table is filled, because it takes sheet 1's place and size from there
        // into the live values such as pw.blattbreite.
        druck::blatt_laden(1);
        // Starts at 1, so the name in slot 0 is left alone; the first test expects a fixed text
        // there.
        for (int n = 1; n <= model::ansichtenanzahl; ++n) pw.ansichtsnamen[size_t(n)].clear();
    }
    void TearDown() override
    {
        // Tests install lambdas that capture their locals by reference. Those locals are gone by
        // now, so the hooks must be dropped before anything can call them again.
        druck::ansichtenanschluesse_zuruecksetzen();
        Testumgebung::TearDown();
    }
};

TEST_F(Ansichten, AufrufStelltDieGespeicherteDarstellungWiederHer)
{
    pw.versatz_x = 1200;
    pw.versatz_y = -300;
    pw.zoomfaktor = 0.75;
    pw.sichtbar_texte = 0;
    pw.heftrand_links = 1;
    pw.ebenensichtbarkeit[2] = 1;
    // One flat array holds both levels: index 2 is layer 2 itself, and 2 * 64 + 3 = 131 is its
    // sub-layer 3.
    pw.ebenensichtbarkeit[2 * 64 + 3] = 1;
    pw.ebenenanzeigemodus = 2;
    pw.aktuelle_ebene = 2;
    pw.aktuelle_unterebene = 3;
    druck::ansicht_speichern(4);
    pw.ansichtsnamen[4] = QStringLiteral("Möblierung");
    EXPECT_EQ(pw.ansichtsnamen[0], QStringLiteral("Originalansicht"));
    EXPECT_EQ(pw.ansichten[4].blatt, 1);

    // Each stored value is overwritten with a different one, so a field the recall forgets shows
    // up below.
    pw.versatz_x = pw.versatz_y = 0;
    pw.zoomfaktor = 2;
    pw.sichtbar_texte = 1;
    pw.heftrand_links = 0;
    pw.ebenensichtbarkeit[2] = 0;
    pw.ebenensichtbarkeit[2 * 64 + 3] = 0;
    pw.ebenenanzeigemodus = 0;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    int aufrufe = 0, reiter = -1;
    // The hook runs while the recall is still going on, which is why the active flag reads 1 here
    // and 0 after the call has returned.
    druck::ansichtenanschluesse().nach_aufruf = [&](bool zeichnen) {
        ++aufrufe;
        EXPECT_TRUE(zeichnen);
        EXPECT_EQ(druck::ansichtenwerte.ansichtsaufruf_aktiv, 1);
    };
    druck::ansichtenanschluesse().reiter_setzen = [&](int k) { reiter = k; };
    druck::ansicht_aufrufen(4);
    EXPECT_EQ(aufrufe, 1);
    // View 4 is the only named one, so it has the first tab although its slot number is 4.
    EXPECT_EQ(reiter, 1);
    EXPECT_EQ(druck::ansichtenwerte.ansichtsaufruf_aktiv, 0);
    EXPECT_EQ(pw.versatz_x, 1200);
    EXPECT_EQ(pw.versatz_y, -300);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 0.75);
    EXPECT_EQ(pw.sichtbar_texte, 0);
    EXPECT_EQ(pw.heftrand_links, 1);
    EXPECT_EQ(pw.ebenensichtbarkeit[2], 1);
    EXPECT_EQ(pw.ebenensichtbarkeit[2 * 64 + 3], 1);
    EXPECT_EQ(pw.ebenenanzeigemodus, 2);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_EQ(pw.aktuelle_unterebene, 3);
    EXPECT_EQ(pw.aktuelle_unterebenen[2], 3);

    // An undefined view changes nothing.
    pw.zoomfaktor = 5;
    // View 9 is an empty slot and 37 lies outside the slot range. Neither may reach the hook, so
    // the count stays at 1.
    druck::ansicht_aufrufen(9);
    druck::ansicht_aufrufen(37);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 5);
}

// A recall checks that the stored layer and sub-layer still have a name. The two checks are
// separate: a missing sub-layer does not keep the layer from being taken over.
TEST_F(Ansichten, EineGeloeschteEbeneOderUnterebeneWirdNichtUebernommen)
{
    pw.aktuelle_ebene = 2;
    pw.aktuelle_unterebene = 3;
    druck::ansicht_speichern(1);
    pw.ansichtsnamen[1] = QStringLiteral("Stühle");
    // The sub-layer goes: its layer still becomes current, the number stays.
    pw.unterebenennamen[2][3].clear();
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    druck::ansicht_aufrufen(1);
    EXPECT_EQ(pw.aktuelle_ebene, 2);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    // The layer goes too: the present one stays.
    pw.ebenennamen[2].clear();
    pw.aktuelle_ebene = 1;
    druck::ansicht_aufrufen(1);
    EXPECT_EQ(pw.aktuelle_ebene, 1);
}

// Recalling a view on another sheet moves the drawing so that this sheet ends up centred. Sheet 2
// lies at (4862, 4890) instead of (4852, 4895), so everything moves by (-10, +5): the line from x
// 5000 to 4990, the origin from (100, 200) to (90, 205), and sheet 1 from (4895, 4852) to (4885,
// 4857).
TEST_F(Ansichten, EinAndererBlattBringtDieZeichnungZurMitte)
{
    model::linie_hinzufuegen(0, 5000, 5000, 5100, 5000);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    pw.nullpunkt_x = 100;
    pw.nullpunkt_y = 200;
    pw.rasterursprung_x = 30;
    pw.rasterursprung_y = 40;
    pw.versatz_x = 500;
    pw.versatz_y = 600;
    // Storing records the sheet that is current at that moment, so the sheet is loaded first: view
    // 3 belongs to sheet 2 and view 5 to sheet 1.
    druck::blatt_laden(2);
    druck::ansicht_speichern(3);
    pw.ansichtsnamen[3] = QStringLiteral("Blatt zwei");
    druck::blatt_laden(1);
    druck::ansicht_speichern(5);
    pw.ansichtsnamen[5] = QStringLiteral("Blatt eins");

    druck::ansicht_aufrufen(3);
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_EQ(pw.blatt_x, 4852);
    EXPECT_EQ(pw.blatt_y, 4895);
    const model::Tliniendaten* l = model::linie_datensatz(pw.einfuegeposition);
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->x1, 4990);
    EXPECT_DOUBLE_EQ(l->y1, 5005);
    EXPECT_DOUBLE_EQ(pw.nullpunkt_x, 90);
    EXPECT_DOUBLE_EQ(pw.nullpunkt_y, 205);
    EXPECT_DOUBLE_EQ(pw.rasterursprung_x, 20);
    EXPECT_DOUBLE_EQ(pw.rasterursprung_y, 45);
    EXPECT_EQ(pw.blaetter[1].x, 4885);
    EXPECT_EQ(pw.blaetter[1].y, 4857);
    // The recalled view and the other defined view follow the drawing.
    EXPECT_EQ(pw.versatz_x, 490);
    EXPECT_EQ(pw.versatz_y, 605);
    // View 5 was stored with offset 500. Without this correction its later recall would show a
    // section 10 units away from the moved drawing.
    EXPECT_EQ(pw.ansichten[5].versatz_x, 490);

    // Back to the first sheet, now off centre by the same amount the other way.
    druck::ansicht_aufrufen(5);
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_EQ(pw.blatt_x, 4895);
    EXPECT_DOUBLE_EQ(model::linie_datensatz(pw.einfuegeposition)->x1, 5000);
}

TEST_F(Ansichten, DasBlattEinerAnsichtGiltNurWennEsDasBlattGibt)
{
    model::linie_hinzufuegen(0, 5000, 5000, 5100, 5000);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    druck::ansicht_speichern(2);
    pw.ansichtsnamen[2] = QStringLiteral("Aus der Datei");
    struct Fall {
        uint8_t blatt;
        int32_t blattanzahl;
    };
    // A sheet number beyond the table (or 0), and any number with one sheet.
    for (const Fall f : {Fall{9, 2}, Fall{3, 2}, Fall{0, 2}, Fall{2, 1}}) {
        pw.blattanzahl = f.blattanzahl;
        druck::blatt_laden(1);
        pw.ansichten[2].blatt = f.blatt;
        druck::ansicht_aufrufen(2);
        EXPECT_EQ(pw.aktuelles_blatt, 1) << int(f.blatt);
        EXPECT_EQ(pw.blattbreite, 210) << int(f.blatt);
        EXPECT_DOUBLE_EQ(model::linie_datensatz(pw.einfuegeposition)->x1, 5000) << int(f.blatt);
    }
}

TEST_F(Ansichten, ReiterZaehlenNurDefinierteAnsichten)
{
    for (int n : {2, 5, 7}) pw.ansichtsnamen[size_t(n)] = QStringLiteral("Ansicht %1").arg(n);
    struct Fall {
        int ansicht, reiter;
    };
    // With views 2, 5 and 7 named, the tabs are 1, 2 and 3. Undefined views and view 0 all give
    // tab 0, so the way back is checked only for tabs above 0.
    for (const Fall f : {Fall{0, 0}, Fall{1, 0}, Fall{2, 1}, Fall{5, 2}, Fall{7, 3}, Fall{8, 0}}) {
        EXPECT_EQ(druck::reiter_der_ansicht(f.ansicht), f.reiter) << f.ansicht;
        if (f.reiter > 0) {
            EXPECT_EQ(druck::ansicht_des_reiters(f.reiter), f.ansicht) << f.reiter;
        }
    }
    EXPECT_EQ(druck::ansicht_des_reiters(0), 0) << "\"Freie Ansicht\" recalls nothing";
    EXPECT_EQ(druck::ansicht_des_reiters(4), 0);
}

TEST_F(Ansichten, TauschenNimmtSatzUndBeschreibungMit)
{
    pw.versatz_x = 77;
    druck::ansicht_speichern(3);
    pw.ansichtsnamen[3] = QStringLiteral("Schnitt");
    // Slot 10 gets data but no name, which shows that the swap carries the record of an undefined
    // view too.
    pw.ansichten[10].versatz_x = 5;
    druck::ansichten_tauschen(3, 10);
    EXPECT_FALSE(druck::ansicht_definiert(3));
    EXPECT_TRUE(druck::ansicht_definiert(10));
    EXPECT_EQ(pw.ansichtsnamen[10], QStringLiteral("Schnitt"));
    EXPECT_EQ(pw.ansichten[10].versatz_x, 77);
    EXPECT_EQ(pw.ansichten[3].versatz_x, 5);
    // Numbers out of range change nothing.
    druck::ansichten_tauschen(10, 37);
    druck::ansichten_tauschen(0, 10);
    EXPECT_EQ(pw.ansichtsnamen[10], QStringLiteral("Schnitt"));
}

TEST_F(Ansichten, AnsichtenDruckenDrucktJedeAnsichtAufIhremBlatt)
{
    Twaechter_erwartet erwartet("layers_views_print/ansichten/ansichten_drucken");
    druck::blatt_laden(1);
    pw.zoomfaktor = 1.5;
    druck::ansicht_speichern(6);
    pw.ansichtsnamen[6] = QStringLiteral("Erdgeschoss");
    pw.ansichten[6].blatt = 0; // listed and printed as sheet 1
    pw.sichtbar_texte = 0;
    druck::ansicht_speichern(2);
    pw.ansichtsnamen[2] = QStringLiteral("Ohne Texte");
    pw.ansichten[2].blatt = 2;
    // Defined but not in the list passed below, so it must not be printed.
    pw.ansichtsnamen[4] = QStringLiteral("Ohne Druck");
    // The screen state before printing.
    pw.sichtbar_texte = 1;
    pw.zoomfaktor = 3;
    auto& d = druck::druckwerte;
    d.angepasst_drucken = 1;
    d.auswahl_drucken = 1;
    std::vector<std::pair<int, int32_t>> gedruckt;
    std::vector<uint8_t> texte;
    // Views come in ascending number, not in list order: 6, 2, 9 gives 2, then 6. The callback
    // runs with the view already recalled, so it sees that view's text setting and sheet.
    druck::ansichten_drucken({6, 2, 9}, [&](int n, int32_t blatt) {
        gedruckt.emplace_back(n, blatt);
        texte.push_back(pw.sichtbar_texte);
        EXPECT_EQ(d.ansichtendruck_laeuft, 1);
        EXPECT_EQ(d.angepasst_drucken, 0) << "views print their sheet at its scale";
        EXPECT_EQ(d.auswahl_drucken, 0);
        EXPECT_EQ(pw.aktuelles_blatt, blatt);
    });
    ASSERT_EQ(gedruckt.size(), 2u) << "undefined view 9 is skipped";
    EXPECT_EQ(gedruckt[0], std::make_pair(2, int32_t(2)));
    EXPECT_EQ(gedruckt[1], std::make_pair(6, int32_t(1)));
    EXPECT_EQ(texte, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(d.ansichtendruck_laeuft, 0);
    EXPECT_EQ(d.angepasst_drucken, 1) << "the print command's own flags come back";
    EXPECT_EQ(d.auswahl_drucken, 1);
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 3);
    EXPECT_EQ(pw.sichtbar_texte, 1);

    // A failing view ends the run; the screen state still comes back.
    pw.zoomfaktor = 4;
    int versuche = 0;
    // The exception does not leave ansichten_drucken. View 2 throws first and view 6 is no longer
    // tried, hence one attempt.
    druck::ansichten_drucken({2, 6}, [&](int, int32_t) {
        ++versuche;
        throw std::runtime_error("Drucker weg");
    });
    EXPECT_EQ(versuche, 1);
    EXPECT_EQ(d.ansichtendruck_laeuft, 0);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, 4);
    EXPECT_EQ(pw.aktuelles_blatt, 1);
}

// Pins the 4320 bytes of a stored view. The arrays are written from index 1: visibility fills 27
// to 4186 (64 * 64 + 64 = 4160 bytes), and the two 64-byte arrays start at 4188 and 4252. Shifting
// any field would make existing drawing files unreadable.
TEST_F(Ansichten, DerSatzHatGenauDasDateiformat)
{
    model::Tansichtdaten a;
    a.versatz_x = -123456;
    a.versatz_y = 654321;
    a.zoomfaktor = 0.3125;
    a.sichtbar_flaechen = 1;
    a.sichtbar_platzhalter = 1;
    a.ebenensichtbarkeit[1] = 1;
    a.ebenensichtbarkeit[64 * 64 + 64] = 1;
    a.ebenenanzeigemodus = 2;
    a.unterebenenanzeigemodus[1] = 1;
    a.unterebenenanzeigemodus[64] = 2;
    a.aktuelle_unterebenen[1] = 7;
    a.aktuelle_unterebenen[64] = 9;
    a.aktuelle_unterebene = 5;
    a.aktuelle_ebene = 6;
    a.blatt = 3;
    a.heftrand_links = 1;
    const QByteArray b = files::intern::ansicht_als_bytes(a);
    ASSERT_EQ(b.size(), 4320);
    struct Fall {
        int offset;
        uint8_t wert;
    };
    // Offsets of the drawing file's layout.
    for (const Fall f : {Fall{16, 1}, Fall{17, 0}, Fall{26, 1}, Fall{27, 1}, Fall{4186, 1}, Fall{4187, 2},
                         Fall{4188, 1}, Fall{4251, 2}, Fall{4252, 7}, Fall{4315, 9}, Fall{4316, 5}, Fall{4317, 6},
                         Fall{4318, 3}, Fall{4319, 1}})
        EXPECT_EQ(uint8_t(b[f.offset]), f.wert) << f.offset;
    int32_t x = 0;
    std::memcpy(&x, b.constData(), 4);
    EXPECT_EQ(x, -123456);
    const model::Tansichtdaten c = files::intern::ansicht_aus_bytes(b.constData());
    // Writing the parsed record again must give the same bytes, which also covers fields not
    // compared one by one.
    EXPECT_EQ(files::intern::ansicht_als_bytes(c), b);
    EXPECT_EQ(c.versatz_y, 654321);
    EXPECT_DOUBLE_EQ(c.zoomfaktor, 0.3125);
    EXPECT_EQ(c.aktuelle_unterebenen[64], 9);
    EXPECT_EQ(c.heftrand_links, 1);
}

// ---- The sheet table ----

TEST_F(Ansichten, BlattLoeschenFuehrtDieAnsichtenMit)
{
    pw.blattanzahl = 4;
    for (int n = 1; n <= 4; ++n) {
        // Widths 201 to 204 mark the sheets, so it can be seen which entry moved where.
        pw.blaetter[size_t(n)] = {4895, 4852, 200 + n, 297};
        pw.blattnamen[size_t(n)] = QStringLiteral("Blatt %1").arg(n);
    }
    struct Fall {
        int ansicht;
        uint8_t blatt, danach;
    };
    // Sheet 2 gets deleted: its view goes to sheet 1, views on 3 and 4 move down by one, and sheet
    // 1 stays. A stored 0 reads as sheet 1.
    const Fall faelle[] = {{3, 2, 1}, {5, 4, 3}, {30, 3, 2}, {7, 1, 1}, {8, 0, 1}};
    for (const Fall& f : faelle) {
        pw.ansichtsnamen[size_t(f.ansicht)] = QStringLiteral("Ansicht");
        pw.ansichten[size_t(f.ansicht)].blatt = f.blatt;
    }
    druck::blatt_laden(2);
    EXPECT_TRUE(druck::blatt_in_ansicht(2));
    ASSERT_TRUE(druck::aktuelles_blatt_entfernen());
    for (const Fall& f : faelle) EXPECT_EQ(druck::ansichtsblatt(f.ansicht), f.danach) << f.ansicht;
    EXPECT_EQ(pw.blattanzahl, 3);
    // The number stays 2 but now means the former sheet 3; the former sheet 4, of width 204, has
    // moved into entry 3.
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    EXPECT_EQ(pw.blattnamen[2], QStringLiteral("Blatt 3"));
    EXPECT_EQ(pw.blaetter[3].breite, 204);
    EXPECT_TRUE(pw.blattnamen[4].isEmpty());

    // The last sheet: the one before becomes current.
    druck::blatt_laden(3);
    ASSERT_TRUE(druck::aktuelles_blatt_entfernen());
    EXPECT_EQ(pw.aktuelles_blatt, 2);
    ASSERT_TRUE(druck::aktuelles_blatt_entfernen());
    EXPECT_EQ(pw.blattanzahl, 1);
    EXPECT_FALSE(druck::aktuelles_blatt_entfernen()) << "the only sheet stays";
}

TEST_F(Ansichten, EinNeuesBlattUeber64WirdAbgelehnt)
{
    pw.blattanzahl = 63;
    druck::blatt_laden(1);
    // The new sheet takes its size from the live values, so this 420 must turn up in entry 64.
    pw.blattbreite = 420;
    ASSERT_TRUE(druck::blatt_anhaengen(QStringLiteral("Blatt 64")));
    EXPECT_EQ(pw.blattanzahl, 64);
    EXPECT_EQ(pw.aktuelles_blatt, 64);
    EXPECT_EQ(pw.blaetter[64].breite, 420);
    EXPECT_EQ(pw.blattnamen[64], QStringLiteral("Blatt 64"));
    const auto vorher = pw.blaetter[64];
    // Changed so that a refused append which still wrote to entry 64 would be noticed.
    pw.blattbreite = 100;
    EXPECT_FALSE(druck::blatt_anhaengen(QStringLiteral("Blatt 65")));
    EXPECT_EQ(pw.blattanzahl, 64);
    EXPECT_EQ(pw.blaetter[64].breite, vorher.breite);
    EXPECT_TRUE(pw.blattnamen[65].isEmpty());
}

} // namespace
