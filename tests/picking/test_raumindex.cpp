// The spatial index must never change a result: every query (click
// selection, the pointer tool's click, snap with every switch, the box
// query itself) gives the same answer with the index as with the walk over
// all positions, on random drawings and after every kind of store change.

#include "fangtest.h"

#include <QImage>
#include <array>
#include <functional>
#include <cmath>
#include <random>
#include <vector>

#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/bereichsauswahl.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/gruppen.h"
#include "model/raumindex.h"
#include "model/suche.h"
#include "model/transformation.h"
#include "model/treffer.h"
#include "picking/fang.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

using namespace model;

namespace {

struct Tergebnis {
    int32_t klick = 0;
    // A click on a dimension text selects the text alone.
    int32_t text_von = 0;
    std::vector<int32_t> trefferliste;
    std::vector<uint8_t> marken;
    double fang_x = 0, fang_y = 0;
    uint8_t fang_gefunden = 0;
    std::vector<int32_t> box;
    // The tools' element searches, in a fixed order.
    std::vector<int32_t> suche;
    // Marks after the window, crossing and fence selections around the point.
    std::vector<uint8_t> fenster, teilfenster, kreuzen, zaun;
    bool waehlt = false; // one of the frames changed a mark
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
    // Layers 1..3 with two sub-layers each, so that hidden and greyed
    // layers and the scope switches take part.
    bool mit_ebenen = false;

    void element()
    {
        if (mit_ebenen) {
            pw.aktuelle_ebene = uint8_t(ganz(1, 3));
            pw.aktuelle_unterebene = uint8_t(ganz(1, 2));
        }
        element_ohne_ebene();
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
    }

    void element_ohne_ebene()
    {
        const double x = wert(-100, 500), y = wert(-100, 500);
        switch (ganz(0, 14)) {
        case 14: {
            // A flow text of one to three lines, turned, spaced, aligned,
            // now and then one naming a placeholder.
            const int n = ganz(1, 3);
            for (int k = 1; k <= n; ++k) {
                pw.fliesstext_zeilen[k] = k == 1 && ganz(0, 5) == 0 ? QStringLiteral("$ProjName") : QStringLiteral("Zeile %1").arg(k);
                pw.fliesstext_formate[k] = QString(pw.fliesstext_zeilen[k].size(), QLatin1Char('0'));
            }
            fliesstext_hinzufuegen(QStringLiteral("Arial"), uint8_t(n), x, y, float(wert(5, 60)), float(wert(1, 6)),
                                   float(wert(-90, 90)), uint8_t(ganz(0, 2)), 0, 0, 0, 0, 0, uint8_t(ganz(0, 2) * 75));
            stempeln();
            break;
        }
        case 13:
            // Nested groups; the outer box is whatever the selection box
            // held, so it may miss its members.
            gruppenanfang_hinzufuegen();
            stempeln();
            linie(x, y, x + 10, y - 12);
            gruppenanfang_hinzufuegen();
            stempeln();
            bogen(x + 4, y + 4, 5, 0, 270);
            linie(x - 8, y, x + 8, y);
            gruppenende_hinzufuegen();
            stempeln();
            linie(x, y + 6, x + 14, y + 6);
            gruppenende_hinzufuegen();
            stempeln();
            break;
        case 12:
            // A wall: two outline faces.
            linie_art12_hinzufuegen(0, x, y, x + 40, y);
            stempeln();
            linie_art12_hinzufuegen(0, x, y + 3, x + 40, y + 3);
            stempeln();
            break;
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
        case 8: {
            // Dimensions of several kinds, some with the text moved off the
            // line: how far the text reaches depends on the zoom.
            const double l = wert(10, 50);
            switch (ganz(0, 5)) {
            case 0: bemassung_hinzufuegen(1, 0, x, y, x + l, y, x, y + 5, x + 20, y + 5, 0, 0); break;
            case 1:
                bemassung_hinzufuegen(2, 0, x, y, x + l, y + l / 2, x, y + 5, x + l, y + 5 + l / 2,
                                      x + wert(-40, 40), y + wert(-40, 40));
                break;
            case 2:
                bemassung_hinzufuegen(1, 0, x, y, x + l, y, x, y - 8, x + l, y - 8, x + l + wert(5, 60),
                                      y + wert(-20, 20));
                break;
            case 3: bemassung_hinzufuegen(10, 0, x, y, x + l, y + l, x, y, x + l * 0.6, y + l * 0.8, 0, 0); break;
            default: bemassung_zufall(x, y); break;
            }
            pw.masstext.clear();
            stempeln();
            break;
        }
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

    // A dimension of any type in a random style; the text moved off its
    // place now and then, a typed value, a prefix and suffix.
    void bemassung_zufall(double x, double y)
    {
        auto& e = pw.bemassungseinstellungen;
        e.schriftname = QStringLiteral("Arial");
        e.texthoehe = float(wert(1, 8));
        e.begrenzungsgroesse = float(wert(0, 6));
        e.begrenzungsart = uint8_t(ganz(0, 3));
        e.textlage = uint8_t(ganz(0, 2));
        e.platzmangel_rechts = uint8_t(ganz(0, 1));
        e.nachkommastellen = uint8_t(ganz(0, 4));
        e.einheit_anzeigen = uint8_t(ganz(0, 1));
        e.zeichen_circa = uint8_t(ganz(0, 3) == 0);
        e.zeichen_r = uint8_t(ganz(0, 1));
        e.zeichen_durchmesser = uint8_t(ganz(0, 1));
        e.gradzeichen = uint8_t(ganz(0, 1));
        e.toleranz_oben = ganz(0, 3) == 0 ? QStringLiteral("2") : QString();
        e.symbolgroesse = wert(2, 12) * (ganz(0, 5) == 0 ? -1 : 1);
        pw.masstext = ganz(0, 4) == 0 ? QStringLiteral("1250") : QString();
        const uint8_t typ = uint8_t(ganz(1, 14));
        const double l = wert(2, 70), a = wert(0, 6.3);
        const double x2 = x + l * std::cos(a), y2 = y + l * std::sin(a);
        double tx = 0, ty = 0;
        if (typ == 10 ? ganz(0, 5) != 0 : ganz(0, 2) == 0) tx = x + wert(-50, 70), ty = y + wert(-50, 50);
        if (typ == 10)
            bemassung_hinzufuegen(10, 0, x, y, x2, y2, x + wert(-40, 40), y + wert(-40, 40), wert(-60, 60),
                                  wert(-60, 60), tx, ty);
        else
            bemassung_hinzufuegen(typ, 0, x, y, x2, y2, x + wert(-30, 30), y + wert(-30, 30), x2 + wert(-30, 30),
                                  y2 + wert(-30, 30), tx, ty);
        pw.masstext.clear();
        if (ganz(0, 4) == 0) bemassung_vortext_nachtext_setzen(pw.einfuegeposition, "Achse", "roh", 1, 1);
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
                if (auto* t = text_datensatz(p)) wx = t->x + wert(-d, d), wy = t->y + wert(-d, d);
                if (fliesstext_datensatz(p)) {
                    // In the frame of a flow text or just beside it.
                    const Ttextrahmen f = fliesstextrahmen_berechnen(p);
                    const double a = wert(-0.1, 1.1), b = wert(-0.1, 1.1);
                    wx = f.x[0] + a * (f.x[1] - f.x[0]) + b * (f.x[3] - f.x[0]);
                    wy = f.y[0] + a * (f.y[1] - f.y[0]) + b * (f.y[3] - f.y[0]);
                }
                if (auto* m = bemassung_datensatz(p)) {
                    // At a dimension point or at its text, wherever the text
                    // stands by itself (beside the middle, beyond an end,
                    // beside a level mark).
                    const double t = 40 * pw.zoomfaktor;
                    double q[8] = {};
                    uint8_t typ = 0;
                    bemassung_lesen(p, pw.versatz_x, pw.versatz_y, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7],
                                    typ);
                    if (k % 4 == 2 && (typ <= 6 || typ == 12 || typ == 13)) {
                        // Inside the text box the click tests, towards one of its corners.
                        bemassungstext_polygon_berechnen(typ, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
                        double mx = 0, my = 0;
                        for (int i = 1; i <= 4; ++i) mx += pw.polygonpunkte_x[i] / 4, my += pw.polygonpunkte_y[i] / 4;
                        const int i = ganz(1, 4);
                        const double f = wert(0.5, 0.95);
                        wx = mx + f * (pw.polygonpunkte_x[i] - mx);
                        wy = my + f * (pw.polygonpunkte_y[i] - my);
                    } else if (k % 4 == 0)
                        wx = m->masspunkt2_x + wert(-d, d), wy = m->masspunkt1_y + wert(-d, d);
                    else if (m->textposition_x != 0 || m->textposition_y != 0)
                        wx = m->textposition_x + wert(-d, d), wy = m->textposition_y + wert(-d, d);
                    else if (m->masstyp == 12 || m->masstyp == 13)
                        wx = m->masspunkt4_x + wert(-t, 3 * t), wy = m->masspunkt3_y + wert(-t, t);
                    else
                        wx = (m->masspunkt1_x + m->masspunkt2_x) / 2 + wert(-3 * t, 3 * t),
                        wy = (m->masspunkt1_y + m->masspunkt2_y) / 2 + wert(-t, t);
                }
            }
            r.push_back({int32_t(std::lround((wx - pw.versatz_x) / pw.zoomfaktor)),
                         int32_t(std::lround((wy - pw.versatz_y) / pw.zoomfaktor))});
        }
        return r;
    }

    static Tergebnis abfragen(int32_t x, int32_t y, bool mit_bereichen)
    {
        Tergebnis e;
        const std::vector<uint8_t> vorher = speicher.markierungen;
        const int32_t ab_vorher = speicher.markiert_ab;
        pw.funktionsnummer = model::fnr::markieren;
        pw.erstes_gewaehltes_element = 0;
        objekt_an_punkt_auswaehlen(x, y, e.klick, pw.funktionsnummer);
        if (pw.bemassungstext_gewaehlt) e.text_von = pw.erstes_gewaehltes_element;
        for (int k = 1; k < pw.trefferanzahl; ++k) e.trefferliste.push_back(model::modellwerte.trefferliste[size_t(k)]);
        e.marken = speicher.markierungen;
        speicher.markierungen = vorher;
        speicher.markiert_ab = ab_vorher;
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

        pw.funktionsnummer = model::fnr::linien_trimmen;
        for (uint8_t modus : {0, 1}) {
            int32_t p = 0, q = 0;
            linie_an_punkt_suchen(x, y, modus, p, pw.funktionsnummer);
            e.suche.push_back(p);
            // The edge counts when the search found a polygon.
            e.suche.push_back(p && objektart_lesen(p) == art_polygon ? pw.polygonkante : -1);
            bogen_an_punkt_suchen(x, y, modus, p, pw.funktionsnummer);
            e.suche.push_back(p);
            kurve_an_punkt_suchen(x, y, modus, p, pw.funktionsnummer);
            e.suche.push_back(p);
            polygon_an_punkt_suchen(x, y, modus, p, pw.funktionsnummer);
            e.suche.push_back(p);
            andere_linie_an_punkt_suchen(x, y, e.suche[0], p, pw.funktionsnummer);
            e.suche.push_back(p);
            mauerlinienpaar_an_punkt_suchen(x, y, p, q, pw.funktionsnummer);
            e.suche.push_back(p);
            e.suche.push_back(p ? q : -1);
        }

        pw.funktionsnummer = model::fnr::linie;
        if (!mit_bereichen) return e;
        // Frames of a size that follows the point, in both drag directions.
        const int w = 10 + std::abs(x * 7 + y) % 120, h = 10 + std::abs(x + y * 3) % 90;
        auto marken_nach = [&](auto&& auswahl, std::vector<uint8_t>* teil) {
            const std::vector<uint8_t> teil_vorher = speicher.teilmarkierungen;
            auswahl();
            std::vector<uint8_t> r = speicher.markierungen;
            if (teil) *teil = speicher.teilmarkierungen;
            speicher.markierungen = vorher;
            speicher.teilmarkierungen = teil_vorher;
            speicher.markiert_ab = ab_vorher;
            return r;
        };
        pw.funktionsnummer = model::fnr::markieren;
        e.fenster = marken_nach([&] { objekte_im_rechteck_auswaehlen(x - w, y - h, x + w, y + h, pw.funktionsnummer); }, &e.teilfenster);
        e.kreuzen = marken_nach([&] { rechteck_schneidende_objekte_auswaehlen(x + w, y - h, x - w, y + h, pw.funktionsnummer); }, nullptr);
        e.zaun = marken_nach(
            [&] {
                const double zx[] = {double(x - w), double(x + w), double(x + w / 2), double(x - w)};
                const double zy[] = {double(y - h), double(y - h / 2), double(y + h), double(y + h / 3)};
                for (int k = 0; k < 4; ++k) pw.polygonpunkte_x[k + 1] = zx[k], pw.polygonpunkte_y[k + 1] = zy[k];
                pw.polygonpunktanzahl = 4;
                objekte_im_polygon_auswaehlen(0, 0, 0, 0, pw.funktionsnummer);
                pw.polygonpunktanzahl = 0;
            },
            nullptr);
        pw.funktionsnummer = model::fnr::linie;
        e.waehlt = e.fenster != vorher || e.kreuzen != vorher || e.zaun != vorher;
        return e;
    }

    // Same answers with and without the index at every point.
    void vergleichen(const char* schritt)
    {
        SCOPED_TRACE(schritt);
        int treffer = 0, gefunden = 0, gewaehlt = 0, texte = 0;
        int k = 0;
        for (auto [x, y] : punkte(120)) {
            // The area selections (slow in the walk) at every third point.
            const bool bereiche = k++ % 3 == 0;
            raumindex_einschalten(true);
            const Tergebnis mit = abfragen(x, y, bereiche);
            raumindex_einschalten(false);
            const Tergebnis ohne = abfragen(x, y, bereiche);
            raumindex_einschalten(true);
            ASSERT_EQ(mit.klick, ohne.klick) << x << "," << y;
            ASSERT_EQ(mit.text_von, ohne.text_von) << x << "," << y;
            ASSERT_EQ(mit.trefferliste, ohne.trefferliste) << x << "," << y;
            ASSERT_EQ(mit.marken, ohne.marken) << x << "," << y;
            ASSERT_EQ(mit.fang_gefunden, ohne.fang_gefunden) << x << "," << y;
            ASSERT_EQ(mit.fang_x, ohne.fang_x) << x << "," << y;
            ASSERT_EQ(mit.fang_y, ohne.fang_y) << x << "," << y;
            ASSERT_EQ(mit.box, ohne.box) << x << "," << y;
            ASSERT_EQ(mit.suche, ohne.suche) << x << "," << y;
            ASSERT_EQ(mit.fenster, ohne.fenster) << x << "," << y;
            ASSERT_EQ(mit.teilfenster, ohne.teilfenster) << x << "," << y;
            ASSERT_EQ(mit.kreuzen, ohne.kreuzen) << x << "," << y;
            ASSERT_EQ(mit.zaun, ohne.zaun) << x << "," << y;
            treffer += mit.klick != 0 || mit.fang_gefunden;
            texte += mit.text_von != 0;
            for (size_t k = 0; k < mit.suche.size(); ++k) gefunden += mit.suche[k] > 0;
            gewaehlt += mit.waehlt;
        }
        // The points must exercise hits, not only empty space.
        EXPECT_GT(treffer, 10);
        EXPECT_GT(gefunden, 10);
        EXPECT_GT(gewaehlt, 10);
        if (mit_texten) {
            EXPECT_GT(texte, 5);
        }
    }
    // The drawing holds enough dimensions that clicks must find their texts.
    bool mit_texten = false;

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
    auswahl_entfernen(pw.funktionsnummer);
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

// Grouping reorders the positions from the first selected one on: the group
// of the last elements (what a macro's ENDGROUP makes), a selection spread
// over the drawing, and bringing to the front or back.
TEST_F(Raumindex, GroupsAndReorderedSelectionsAgreeWithThePlainWalk)
{
    for (int i = 0; i < 300; ++i) element();
    vergleichen("aufgebaut");
    for (int runde = 0; runde < 3; ++runde) {
        const int32_t ab = pw.einfuegeposition + 1;
        for (int i = 0; i < 5; ++i) element();
        for (int32_t p = ab; p <= pw.einfuegeposition; ++p) auswahlmarke_setzen(p, 1);
        auswahl_auswerten();
        auswahl_gruppieren();
        auswahl_aufheben_ohne_neuzeichnen();
        vergleichen("gruppe am ende");
    }
    // Elements added after a query and not yet taken up.
    for (int i = 0; i < 5; ++i) element();
    for (int32_t p = pw.einfuegeposition - 4; p <= pw.einfuegeposition; ++p) auswahlmarke_setzen(p, 1);
    auswahl_gruppieren();
    auswahl_aufheben_ohne_neuzeichnen();
    vergleichen("gruppe ungesehener");
    zufaellig_waehlen();
    auswahl_gruppieren();
    auswahl_aufheben_ohne_neuzeichnen();
    vergleichen("gruppe verstreut");
    zufaellig_waehlen();
    auswahl_nach_vorne_bringen();
    auswahl_aufheben_ohne_neuzeichnen();
    vergleichen("nach vorne");
    zufaellig_waehlen();
    auswahl_nach_hinten_bringen();
    auswahl_aufheben_ohne_neuzeichnen();
    vergleichen("nach hinten");
}

// The pointer's click makes a change copy of the element whose edit point it
// releases and then moves that point: copies land in the middle of the
// drawing, behind their originals, which take an undo mark. Several steps
// run between comparisons, so that pending edits cross the renumbering.
TEST_F(Raumindex, ChangeCopiesAndEditPointMovesAgreeWithThePlainWalk)
{
    for (int i = 0; i < 250; ++i) element();
    vergleichen("aufgebaut");
    auto bearbeiten = [&](int32_t p) {
        if (auto* l = linie_datensatz(p)) linienendpunkte_setzen(p, l->x1, l->y1, wert(0, 400), wert(0, 400));
        if (bogen_datensatz(p)) bogen_setzen(p, wert(0, 400), wert(0, 400), 9, 4, 0, 300, 0);
    };
    for (int runde = 0; runde < 14; ++runde) {
        for (int schritt = ganz(1, 3); schritt-- > 0;) {
            switch (ganz(0, 5)) {
            case 0:
            case 1: {
                // One element, as the click selects it, its end point moved.
                auswahl_aufheben_ohne_neuzeichnen();
                const int32_t p = ganz(1, pw.einfuegeposition);
                auswahlmarke_setzen(p, 1);
                pw.auswahl_vorhanden = 1;
                aenderungskopie_anlegen();
                bearbeiten(p);
                auswahl_aufheben_ohne_neuzeichnen();
                break;
            }
            case 2:
                // An edit not yet seen, then several runs copied and moved.
                bearbeiten(ganz(1, pw.einfuegeposition));
                zufaellig_waehlen();
                aenderungskopie_anlegen();
                auswahl_verschieben(wert(-30, 30), wert(-30, 30));
                auswahl_aufheben_ohne_neuzeichnen();
                break;
            case 3:
                schritt_zurueck();
                if (ganz(0, 1)) schritt_vor();
                break;
            case 4:
                // Physical removal, and old versions purged.
                bearbeiten(ganz(1, pw.einfuegeposition));
                zufaellig_waehlen();
                auswahl_entfernen(pw.funktionsnummer);
                versionen_bereinigen();
                break;
            default:
                for (int i = 0; i < 5; ++i) element();
                break;
            }
        }
        vergleichen(("Runde " + std::to_string(runde)).c_str());
        // Copied group brackets count for the group walks as well.
        const std::vector<int32_t> marken = raumindex_gruppenmarken();
        std::vector<int32_t> lagen;
        for (int32_t p = 1; p <= pw.einfuegeposition + 1; ++p) {
            int32_t tiefe = 0, aussen = 0;
            raumindex_klammerlage(p, tiefe, aussen);
            lagen.insert(lagen.end(), {tiefe, aussen, raumindex_gruppentiefe_dahinter(p)});
        }
        raumindex_einschalten(false);
        EXPECT_EQ(marken, raumindex_gruppenmarken()) << runde;
        std::vector<int32_t> lagen_ohne;
        for (int32_t p = 1; p <= pw.einfuegeposition + 1; ++p) {
            int32_t tiefe = 0, aussen = 0;
            raumindex_klammerlage(p, tiefe, aussen);
            lagen_ohne.insert(lagen_ohne.end(), {tiefe, aussen, raumindex_gruppentiefe_dahinter(p)});
        }
        raumindex_einschalten(true);
        EXPECT_EQ(lagen, lagen_ohne) << runde;
    }
}

// The renumbering leaves the positions in front of the first change alone:
// changes at the very first and the very last position are its edges.
TEST_F(Raumindex, CopiesAndRemovalsAtBothEndsOfTheDrawingAgreeWithThePlainWalk)
{
    for (int i = 0; i < 120; ++i) element();
    vergleichen("aufgebaut");
    for (bool vorn : {true, false, true, false}) {
        auswahl_aufheben_ohne_neuzeichnen();
        const int32_t p = vorn ? 1 : pw.einfuegeposition;
        auswahlmarke_setzen(p, 1);
        pw.auswahl_vorhanden = 1;
        aenderungskopie_anlegen();
        if (auto* l = linie_datensatz(p)) linienendpunkte_setzen(p, l->x1, l->y1, wert(0, 400), wert(0, 400));
        if (bogen_datensatz(p)) bogen_setzen(p, wert(0, 400), wert(0, 400), 9, 4, 0, 300, 0);
        auswahl_aufheben_ohne_neuzeichnen();
        vergleichen(vorn ? "Kopie vorn" : "Kopie hinten");
    }
    auswahl_aufheben_ohne_neuzeichnen();
    auswahlmarke_setzen(1, 1);
    auswahlmarke_setzen(pw.einfuegeposition, 1);
    pw.auswahl_vorhanden = 1;
    auswahl_entfernen(pw.funktionsnummer);
    vergleichen("erste und letzte entfernt");
    // Old versions purged: the first that goes may stand anywhere.
    schritt_beginnen();
    versionen_bereinigen();
    vergleichen("bereinigt");
}

TEST_F(Raumindex, SearchesAndSelectionsAgreeOnRandomDrawingsWithHiddenAndGreyedLayers)
{
    // Layer 2 is the one hidden by the marked-layers mode; sub-layer 2 of
    // layer 3 is hidden by its own mode.
    const struct {
        unsigned saat;
        uint8_t anzeigemodus, unterebenenmodus, grau, sichtbare_ebenen, alle_unterebenen;
        const char* name;
    } faelle[] = {
        {11, 1, 1, 0, 1, 1, "alle gezeigt, alle waehlbar"},
        {12, 2, 1, 0, 1, 1, "Ebene 2 verborgen"},
        {13, 2, 2, 1, 1, 0, "verborgen, grau, Unterebenen nach Modus"},
        {14, 1, 1, 1, 0, 0, "nur aktuelle Ebene waehlbar"},
        {15, 0, 0, 0, 0, 1, "nur aktuelle Ebene gezeigt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
        schritt_beginnen();
        zufall.seed(f.saat);
        mit_ebenen = true;
        pw.ebenenanzeigemodus = f.anzeigemodus;
        pw.ebenensichtbarkeit.fill(0);
        pw.ebenensichtbarkeit[1] = pw.ebenensichtbarkeit[3] = 1;
        for (int l = 1; l <= ebenenanzahl; ++l) pw.unterebenenanzeigemodus[size_t(l)] = f.unterebenenmodus;
        pw.ebenensichtbarkeit[size_t(3 * 64 + 1)] = 1;
        pw.inaktive_ebenen_grau = f.grau;
        pw.auswahl_sichtbare_ebenen = f.sichtbare_ebenen;
        pw.auswahl_sichtbare_unterebenen = f.alle_unterebenen;
        for (int i = 0; i < 250; ++i) element();
        vergleichen("Ebenen");
        // A few elements selected beforehand take part in the crossing's groups.
        zufaellig_waehlen();
        vergleichen("vorher gewaehlt");
        auswahl_aufheben_ohne_neuzeichnen();
    }
}

TEST_F(Raumindex, ZoomedFarOutAndInStillAgrees)
{
    for (int i = 0; i < 200; ++i) element();
    for (double z : {0.02, 3.0}) {
        pw.zoomfaktor = z;
        vergleichen(z < 1 ? "weit" : "nah");
    }
}

TEST_F(Raumindex, DimensionsAgreeWhenZoomUnitsAndScalesChangeBetweenQueries)
{
    // Mostly dimensions: their texts' reach depends on the zoom, the unit,
    // the scale and the decimal separator, so each case changes the view
    // state after the boxes were made for the one before.
    mit_texten = true;
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0) {
            element();
        } else {
            bemassung_zufall(wert(-100, 500), wert(-100, 500));
            stempeln();
        }
    }
    struct Tfall {
        double zoom;
        uint8_t einheit, englisch_dezimal;
        double faktor, massstab, ebene1;
        const char* einheitenname;
        char trenner;
        const char* name;
    };
    const Tfall faelle[] = {
        {0.5, 1, 1, 1, 1, 0, "", '.', "kurze Texte"},
        {0.5, 1, 1, 1, 1e7, 0, "Millimeter im Plan", '.', "lange Texte"},
        {0.5, 1, 1, 1, 100, 0, "mm", '.', "Ausgang"},
        {0.05, 1, 1, 1, 100, 0, "mm", '.', "weit weg"},
        {20, 1, 1, 1, 100, 0, "mm", '.', "Texte einen Pixel hoch"},
        {1.7, 3, 1, 0.001, 1, 0, "m", '.', "Meter, 1:1"},
        {0.5, 5, 0, 1 / 25.4, 100, 0, "in", '.', "Zoll als Brueche"},
        {0.5, 1, 1, 1, 100000, 7, "Millimeter", ',', "grosser Massstab, Ebenenmassstab, Komma"},
    };
    for (const Tfall& f : faelle) {
        pw.zoomfaktor = f.zoom;
        pw.einheit = f.einheit;
        pw.bemassungseinstellungen.englisch_dezimal = f.englisch_dezimal;
        pw.einheitenfaktor = f.faktor;
        pw.massstab = f.massstab;
        pw.ebenenmassstab[1] = f.ebene1;
        pw.einheitenname = QString::fromLatin1(f.einheitenname);
        platform::dezimaltrennzeichen_erzwingen(QChar::fromLatin1(f.trenner));
        vergleichen(f.name);
    }
    platform::dezimaltrennzeichen_erzwingen(QChar());

    // Dimensions edited after their boxes were made: moved, given a text
    // point or a typed value, at the same zoom and then at another.
    for (double z : {0.5, 0.8}) {
        pw.zoomfaktor = z;
        for (int k = 0; k < 30; ++k) {
            const int32_t p = ganz(1, pw.einfuegeposition);
            const tmessdaten* m = bemassung_datensatz(p);
            if (!m) continue;
            if (k % 3 == 0) {
                const double dx = wert(-60, 60), dy = wert(-60, 60);
                bemassungspunkte_setzen(p, m->masspunkt1_x + dx, m->masspunkt1_y + dy, m->masspunkt2_x + dx,
                                        m->masspunkt2_y + dy, m->masspunkt3_x + dx, m->masspunkt3_y + dy,
                                        m->masstyp == 10 ? m->masspunkt4_x : m->masspunkt4_x + dx,
                                        m->masstyp == 10 ? m->masspunkt4_y : m->masspunkt4_y + dy);
            } else {
                Tbemassungsdialogwerte w;
                w.text_x = m->masspunkt1_x + wert(-40, 40);
                w.text_y = m->masspunkt1_y + wert(-40, 40);
                w.masstext = k % 2 ? QStringLiteral("123456789") : QString();
                bemassung_textangaben_setzen(p, w);
            }
        }
        vergleichen(z == 0.5 ? "bearbeitet" : "bearbeitet, anderer Zoom");
    }
}

// A redraw of the whole view asks for the drawing's box without the tree
// being built: that box, kept between calls, must follow every store change
// as the tree's own bounds do.
TEST_F(Raumindex, TheBoxWithoutTheTreeFollowsEveryStoreChange)
{
    for (int i = 0; i < 300; ++i) element();
    auto box = [] {
        std::array<double, 4> g{};
        const bool da = raumindex_gesamtbox(g[0], g[1], g[2], g[3]);
        return std::pair(da, da ? g : std::array<double, 4>{});
    };
    auto pruefen = [&](const char* fall, const std::function<void()>& aendern) {
        SCOPED_TRACE(fall);
        raumindex_verwerfen();
        box(); // kept from here on
        aendern();
        const auto ohne_baum = box();
        std::vector<int32_t> l;
        raumindex_abfragen(0, 0, 1, 1, l); // builds the tree
        EXPECT_EQ(ohne_baum, box());
    };
    int32_t weit = 0;
    pruefen("added far out", [&] {
        linie(-3000, 10, -2990, 9000);
        weit = pw.einfuegeposition;
    });
    pruefen("edited back in", [&] { linienendpunkte_setzen(weit, 10, 10, 20, 20); });
    pruefen("moved", [&] {
        zufaellig_waehlen();
        schritt_beginnen();
        aenderungskopie_anlegen();
        auswahl_verschieben(2500, -700);
        auswahl_aufheben_ohne_neuzeichnen();
    });
    pruefen("undone", [&] { schritt_zurueck(); });
    pruefen("removed", [&] {
        zufaellig_waehlen();
        auswahl_entfernen(pw.funktionsnummer);
    });
    Tobjektspeicher beiseite;
    const int32_t n = pw.objektanzahl, e = pw.einfuegeposition;
    pruefen("another store", [&] {
        beiseite = std::move(speicher);
        speicher = Tobjektspeicher{};
        objektspeicher_initialisieren();
        schritt_beginnen();
        for (int i = 0; i < 50; ++i) element();
    });
    pruefen("emptied", [&] {
        objektspeicher_initialisieren();
        schritte_zuruecksetzen();
    });
    pruefen("the first store back", [&] {
        speicher = std::move(beiseite);
        pw.objektanzahl = n;
        pw.einfuegeposition = e;
    });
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

// Queries that find tens of thousands of positions (a redraw of a dense
// part of a large plan) list each position once, ascending, as the queries
// finding a few do: the lines whose box meets the box asked for, the
// construction lines always, the line whose edit point is dragged once.
TEST_F(Raumindex, LargeQueriesListEachPositionOnceAscending)
{
    schritt_beginnen();
    for (int i = 0; i < 12000; ++i) {
        // Scattered over the field in store order.
        const double x = (i * 37) % 600, y = (i * 53) % 600;
        linie(x, y, x + 3, y + 2, int16_t(i % 997 == 0 ? 62 : 1));
    }
    pw.gewaehlte_position = 5;
    const double wx0 = pw.versatz_x, wy0 = pw.versatz_y, z = pw.zoomfaktor;
    const struct {
        double x0, y0, x1, y1; // view
        const char* fall;
    } faelle[] = {
        {-1000, -1000, 1000, 1000, "everything"},
        {0, 0, 300, 600, "the left half"},
        {100, 100, 130, 700, "a column"},
        {200, 200, 203, 203, "a few"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const double a = wx0 + f.x0 * z, b = wy0 + f.y0 * z, c = wx0 + f.x1 * z, d = wy0 + f.y1 * z;
        std::vector<int32_t> erwartet;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienendpunkte_lesen(p, x1, y1, x2, y2);
            int16_t stil = 0;
            linienstil_lesen(p, stil);
            const bool trifft = std::max(x1, x2) >= a && std::min(x1, x2) <= c && std::max(y1, y2) >= b &&
                                std::min(y1, y2) <= d;
            if (trifft || (stil >= 60 && stil <= 69) || p == pw.gewaehlte_position) erwartet.push_back(p);
        }
        std::vector<int32_t> gefunden;
        raumindex_abfragen(a, b, c, d, gefunden);
        EXPECT_EQ(gefunden, erwartet);
        EXPECT_GT(erwartet.size(), 2u);
    }
}

// A redraw clipped to many small rectangles (the cells along a diagonal
// wall) asks for several boxes in one walk: it must find what each box
// finds alone, by each element's own reach, and nothing that only lies in
// the box around them.
TEST_F(Raumindex, SeveralBoxesAtOnceFindWhatEachFindsAlone)
{
    std::mt19937 zufall(74);
    std::uniform_real_distribution<double> ort(0, 600), laenge(-25, 25);
    schritt_beginnen();
    for (int i = 0; i < 3000; ++i) {
        const double x = ort(zufall), y = ort(zufall);
        int32_t p = 0;
        switch (i % 6) {
        case 0: p = bogen(x, y, 2 + std::abs(laenge(zufall)) / 3, 0, 360); break;
        case 1: p = polygon({{x, y}, {x + 6, y}, {x + 6, y + 4}}); break;
        case 2: p = linie(x, y, x + laenge(zufall), y + laenge(zufall), 3); break;
        default: p = linie(x, y, x + laenge(zufall), y + laenge(zufall)); break;
        }
        if (ist_linienart(objektart_lesen(p))) {
            // Wide pens and line-end symbols reach further than thin ones.
            objekt_stift_setzen(p, int8_t(i % 5 == 0 ? 12 : i % 7));
            if (i % 11 == 0) linienenden_setzen(p, 0x21, 0);
        }
    }
    pw.sichtbar_stiftbreiten = 1;
    const double z = pw.zoomfaktor;
    Tzeichenreichweite reichweite;
    // As a redraw reaches: the widest reach is the widest pen's line end.
    for (size_t s = 0; s < reichweite.stift.size(); ++s) {
        const double w = 1 + double(s / 6);
        reichweite.stift[s] = (w + 4) * z;
        reichweite.stift_mit_enden[s] = (17.0 * w + 4) * z;
        reichweite.sonst = std::max(reichweite.sonst, reichweite.stift_mit_enden[s]);
    }
    reichweite.texte = 8 * z;
    // Boxes in view pixels.
    using Tkaesten = std::vector<std::array<double, 4>>;
    Tkaesten treppe;
    for (int k = 0; k < 8; ++k) treppe.push_back({100.0 + 8 * k, 100.0 + 8 * k, 124.0 + 8 * k, 108.0 + 8 * k});
    const struct {
        Tkaesten kaesten;
        const char* fall;
    } faelle[] = {
        {{{200, 200, 208, 208}}, "one cell"},
        {{{20, 20, 28, 28}, {500, 500, 508, 508}}, "two cells far apart"},
        {treppe, "cells along a diagonal"},
        {{{300, 300, 340, 310}, {320, 305, 330, 330}}, "overlapping cells"},
        {{{-50, -50, -42, -42}, {590, 300, 640, 340}}, "cells at and beyond the drawing's edge"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        std::vector<Tweltkasten> welt;
        std::vector<int32_t> einzeln, alle;
        for (const auto& [l, o, r, u] : f.kaesten) {
            welt.push_back({pw.versatz_x + l * z, pw.versatz_y + o * z, pw.versatz_x + r * z, pw.versatz_y + u * z});
            std::vector<int32_t> je;
            raumindex_zeichenkandidaten(welt.back().links, welt.back().oben, welt.back().rechts, welt.back().unten, z,
                                        100, reichweite, je);
            alle.insert(alle.end(), je.begin(), je.end());
        }
        std::sort(alle.begin(), alle.end());
        alle.erase(std::unique(alle.begin(), alle.end()), alle.end());
        raumindex_zeichenkandidaten(welt, z, 100, reichweite, einzeln);
        EXPECT_EQ(einzeln, alle);
        EXPECT_FALSE(alle.empty());
        EXPECT_LT(alle.size(), size_t(pw.einfuegeposition) / 2);
    }
    // A box that is no box finds everything, as one alone does.
    std::vector<int32_t> ungueltig, erwartet;
    raumindex_zeichenkandidaten({{0, 0, 10, 10}, {NAN, 0, 10, 10}}, z, 100, reichweite, ungueltig);
    raumindex_zeichenkandidaten(NAN, 0, 10, 10, z, 100, reichweite, erwartet);
    EXPECT_EQ(ungueltig, erwartet);
    EXPECT_EQ(ungueltig.size(), size_t(pw.einfuegeposition));
}
