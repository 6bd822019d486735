// The spatial index must never change a result: every query (click
// selection, the pointer tool's click, snap with every switch, the box
// query itself) gives the same answer with the index as with the walk over
// all positions, on random drawings and after every kind of store change.

#include "fangtest.h"

#include <QImage>
#include <cmath>
#include <random>
#include <vector>

#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/raumindex.h"
#include "model/transformation.h"
#include "model/treffer.h"
#include "picking/fang.h"
#include "platform/oberflaeche.h"

using namespace model;

namespace {

struct Tergebnis {
    int32_t klick = 0;
    std::vector<int32_t> trefferliste;
    std::vector<uint8_t> marken;
    double fang_x = 0, fang_y = 0;
    uint8_t fang_gefunden = 0;
    std::vector<int32_t> box;
    bool operator==(const Tergebnis&) const = default;
};

class Raumindex : public Fangtest {
protected:
    void SetUp() override
    {
        Fangtest::SetUp();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenenanzeigemodus = 1;
        for (int l = 1; l <= ebenenanzahl; ++l) {
            pw.aktuelle_unterebenen[size_t(l)] = 1;
            pw.unterebenenanzeigemodus[size_t(l)] = 1;
        }
        pw.auswahl_aktive_unterebene = 1;
        pw.auswahl_sichtbare_unterebenen = 1;
        pw.fangen_aktiv = 1;
        pw.fangen_afap = 1;
        pw.sichtbar_linien = pw.sichtbar_hilfslinien = pw.sichtbar_kurven = pw.sichtbar_vermassung = 1;
        pw.sichtbar_bitmaps = pw.sichtbar_verlaeufe = pw.sichtbar_texte = 1;
        pw.sichtbar_flaechen = pw.sichtbar_schraffuren = 1;
        alle_schalter(1);
        pw.zoomfaktor = 0.5;
        pw.versatz_x = -40;
        pw.versatz_y = 25;
    }

    std::mt19937 zufall{4711};
    double wert(double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); }
    int ganz(int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); }

    // One random element somewhere in a 600 x 600 field, often clustered so
    // that elements overlap and cross.
    void element()
    {
        const double x = wert(-100, 500), y = wert(-100, 500);
        switch (ganz(0, 11)) {
        case 0:
        case 1:
        case 2: linie(x, y, x + wert(-60, 60), y + wert(-60, 60)); break;
        case 3: linie(x, y, x + wert(-20, 20), y + wert(-20, 20), int16_t(ganz(60, 69))); break;
        case 4: bogen(x, y, wert(1, 40), float(wert(0, 180)), float(wert(190, 360)), wert(1, 40)); break;
        case 5:
            polygon({{x, y}, {x + wert(5, 40), y}, {x + wert(5, 40), y + wert(5, 40)}, {x, y + wert(5, 30)}, {x, y}},
                    int16_t(ganz(0, 1) ? -1 : 1));
            break;
        case 6:
            bezier_hinzufuegen(0, x, y, x + 10, y + 30, x + 30, y - 20, x + 40, y);
            stempeln();
            break;
        case 7:
            text_hinzufuegen(QStringLiteral("Raum %1").arg(ganz(1, 99)), QStringLiteral("Arial"), x, y,
                             float(wert(2, 8)), 100, float(wert(0, 90)), 0, 0, 0, 0, 0, 0, 0);
            stempeln();
            break;
        case 8:
            bemassung_hinzufuegen(1, 0, x, y, x + wert(10, 50), y, x, y + 5, x + 20, y + 5, 0, 0);
            stempeln();
            break;
        case 9:
            gruppenanfang_hinzufuegen();
            stempeln();
            linie(x, y, x + 15, y + 15);
            bogen(x + 5, y, 6, 0, 360);
            gruppenende_hinzufuegen();
            stempeln();
            break;
        case 10: bild(x, y, x + 30, y + 5, x - 5, y + 20); break;
        default:
            for (int k = 1; k <= 5; ++k) {
                pw.polygonpunkte_x[k] = x + k * 6;
                pw.polygonpunkte_y[k] = y + (k % 2) * 12;
            }
            pw.polygonpunktanzahl = 5;
            spline_hinzufuegen(0);
            stempeln();
            break;
        }
    }

    // View points: near element points and anywhere.
    std::vector<std::pair<int32_t, int32_t>> punkte(int anzahl)
    {
        std::vector<std::pair<int32_t, int32_t>> r;
        for (int k = 0; k < anzahl; ++k) {
            double wx = wert(-120, 560), wy = wert(-120, 560);
            if (k % 2 == 0 && pw.einfuegeposition > 0) {
                const int32_t p = ganz(1, pw.einfuegeposition);
                // Within a few pixels of an end or a quadrant, at any zoom.
                const double d = 4 * pw.zoomfaktor;
                if (auto* l = linie_datensatz(p)) wx = l->x2 + wert(-d, d), wy = l->y2 + wert(-d, d);
                if (auto* b = bogen_datensatz(p)) wx = b->mx + b->rx + wert(-d, d), wy = b->my + wert(-d, d);
            }
            r.push_back({int32_t(std::lround((wx - pw.versatz_x) / pw.zoomfaktor)),
                         int32_t(std::lround((wy - pw.versatz_y) / pw.zoomfaktor))});
        }
        return r;
    }

    static Tergebnis abfragen(int32_t x, int32_t y)
    {
        Tergebnis e;
        const std::vector<uint8_t> vorher = speicher.markierungen;
        pw.funktionsnummer = model::fnr::markieren;
        objekt_an_punkt_auswaehlen(x, y, e.klick);
        for (int k = 1; k < pw.trefferanzahl; ++k) e.trefferliste.push_back(model::modellwerte.trefferliste[size_t(k)]);
        e.marken = speicher.markierungen;
        speicher.markierungen = vorher;
        pw.funktionsnummer = model::fnr::linie;
        picking::fangpunkt_suchen(x, y, e.fang_x, e.fang_y);
        e.fang_gefunden = pw.fang_gefunden;
        const double wx = x * pw.zoomfaktor + pw.versatz_x, wy = y * pw.zoomfaktor + pw.versatz_y;
        std::vector<int32_t> kandidaten;
        raumindex_abfragen(wx - 4, wy - 4, wx + 4, wy + 4, kandidaten);
        // The box query may list more than the walk needs, never fewer of
        // those whose points lie in the box; compare what the callers see.
        for (int32_t p : kandidaten)
            if (auto* l = linie_datensatz(p))
                if (std::min(l->x1, l->x2) <= wx + 4 && std::max(l->x1, l->x2) >= wx - 4 &&
                    std::min(l->y1, l->y2) <= wy + 4 && std::max(l->y1, l->y2) >= wy - 4)
                    e.box.push_back(p);
        return e;
    }

    // Same answers with and without the index at every point.
    void vergleichen(const char* schritt)
    {
        SCOPED_TRACE(schritt);
        int treffer = 0;
        for (auto [x, y] : punkte(120)) {
            raumindex_einschalten(true);
            const Tergebnis mit = abfragen(x, y);
            raumindex_einschalten(false);
            const Tergebnis ohne = abfragen(x, y);
            raumindex_einschalten(true);
            ASSERT_EQ(mit.klick, ohne.klick) << x << "," << y;
            ASSERT_EQ(mit.trefferliste, ohne.trefferliste) << x << "," << y;
            ASSERT_EQ(mit.marken, ohne.marken) << x << "," << y;
            ASSERT_EQ(mit.fang_gefunden, ohne.fang_gefunden) << x << "," << y;
            ASSERT_EQ(mit.fang_x, ohne.fang_x) << x << "," << y;
            ASSERT_EQ(mit.fang_y, ohne.fang_y) << x << "," << y;
            ASSERT_EQ(mit.box, ohne.box) << x << "," << y;
            treffer += mit.klick != 0 || mit.fang_gefunden;
        }
        // The points must exercise hits, not only empty space.
        EXPECT_GT(treffer, 10);
    }

    void zufaellig_waehlen()
    {
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) auswahlmarke_setzen(p, ganz(0, 4) == 0 ? 1 : 0);
        pw.auswahl_vorhanden = 1;
    }
};

TEST_F(Raumindex, QueriesEqualThePlainWalkThroughEveryStoreChange)
{
    for (int i = 0; i < 300; ++i) element();
    vergleichen("aufgebaut");

    // Adds at the end after a query, and edits of single records.
    for (int i = 0; i < 40; ++i) element();
    for (int i = 0; i < 30; ++i) {
        const int32_t p = ganz(1, pw.einfuegeposition);
        if (linie_datensatz(p)) linienendpunkte_setzen(p, wert(0, 400), wert(0, 400), wert(0, 400), wert(0, 400));
        if (bogen_datensatz(p)) bogen_setzen(p, wert(0, 400), wert(0, 400), 9, 4, 0, 300, 0);
    }
    vergleichen("bearbeitet");

    // An undoable move of a selection, then undo and redo.
    zufaellig_waehlen();
    schritt_beginnen();
    aenderungskopie_anlegen();
    auswahl_verschieben(35, -20);
    auswahl_aufheben_ohne_neuzeichnen();
    vergleichen("verschoben");
    schritt_zurueck();
    vergleichen("rueckgaengig");
    schritt_vor();
    vergleichen("wiederhergestellt");

    // Undoable delete, then a new step drops the redo branch; purge.
    zufaellig_waehlen();
    auswahl_loeschen();
    vergleichen("geloescht");
    schritt_zurueck();
    schritt_beginnen();
    for (int i = 0; i < 20; ++i) element();
    versionen_bereinigen();
    vergleichen("bereinigt");

    // Physical removal and an insert in the middle of the drawing.
    zufaellig_waehlen();
    auswahl_entfernen();
    pw.einfuegeposition = pw.objektanzahl / 2;
    for (int i = 0; i < 10; ++i) element();
    pw.einfuegeposition = pw.objektanzahl;
    vergleichen("entfernt");

    // Emptied and built again.
    objektspeicher_initialisieren();
    schritte_zuruecksetzen();
    schritt_beginnen();
    for (int i = 0; i < 200; ++i) element();
    vergleichen("neu");
}

TEST_F(Raumindex, ZoomedFarOutAndInStillAgrees)
{
    for (int i = 0; i < 200; ++i) element();
    for (double z : {0.02, 3.0}) {
        pw.zoomfaktor = z;
        vergleichen(z < 1 ? "weit" : "nah");
    }
}

TEST_F(Raumindex, AStoreMovedAsideAndBackIsSeen)
{
    // The file reader swaps whole stores; the index must notice without a call.
    for (int i = 0; i < 100; ++i) element();
    vergleichen("erste");
    Tobjektspeicher beiseite = std::move(speicher);
    const int32_t n = pw.objektanzahl, e = pw.einfuegeposition;
    speicher = Tobjektspeicher{};
    objektspeicher_initialisieren();
    schritt_beginnen();
    for (int i = 0; i < 50; ++i) element();
    vergleichen("zweite");
    speicher = std::move(beiseite);
    pw.objektanzahl = n;
    pw.einfuegeposition = e;
    vergleichen("zurueck");
}

} // namespace
