// The pointer tool's press in the running window, case by case: where each
// grip of the selection frame begins and ends, the sheet's edges, the
// picked dimension text, flat selections; and what a click, a Shift click,
// a window and a double click leave selected.

#include "zeiger_test.h"
#include "input/eingabe.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/gruppen.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/informationsanschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/treffer.h"
#include "picking/koordinaten.h"
#include "picking/pickingwerte.h"
#include "picking/zeiger.h"
#include "platform/canvas.h"
#include "platform/canvas_wmf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <cmath>
#include <string>

using model::pw;
namespace fnr = model::fnr;

namespace {

class Zeigerdruck : public Zeigerwerkzeug {
protected:
    // The wait for a second press of a double click counts calls, not
    // milliseconds: no press comes while it waits.
    TFenster& bereit()
    {
        TFenster& f = Zeigerwerkzeug::bereit();
        fenster::eingabeanschluesse().ticks = [this] { return ++takt; };
        return f;
    }
    uint32_t takt = 0;
    // A press at p with the keys of `tasten`: the function it starts; the
    // release follows without a move.
    int16_t druecken(QPoint p)
    {
        maus(QEvent::MouseMove, p.x(), p.y());
        maus(QEvent::MouseButtonPress, p.x(), p.y());
        const int16_t f = pw.funktionsnummer;
        maus(QEvent::MouseButtonRelease, p.x(), p.y());
        return f;
    }
    // A fresh frame selection of whatever lies in the box a..b.
    void rahmen(QPoint a, QPoint b)
    {
        tasten = Qt::NoModifier;
        klick({600, 500});
        ziehen(a, b);
    }
};

} // namespace

// Each grip is an open square reaching 3 px before and 3 px past its centre
// (the bottom middle one 4 px up and down); the middles of an odd-sized frame
// lie on half pixels. A press just past a grip is inside the frame (a move)
// or outside it (the selection goes).
TEST_F(Zeigerdruck, JederGriffReichtBisZuSeinenGrenzen)
{
    bereit();
    // Frame sides: left 200, right 401, top 200, bottom 301.
    const int32_t p = linie({200, 200}, {401, 301});
    knopf_klicken("Toolbutton158");
    struct Fall {
        const char* grenze;
        QPoint druck;
        int16_t funktion;
    };
    const Fall faelle[] = {
        {"links oben, links vorbei", {197, 200}, fnr::markieren},
        {"links oben, linker Rand", {198, 200}, fnr::griff_links_oben},
        {"links oben, rechter Rand", {203, 200}, fnr::griff_links_oben},
        {"links oben, rechts vorbei", {204, 200}, fnr::verschieben},
        {"links oben, oben vorbei", {200, 197}, fnr::markieren},
        {"links oben, oberer Rand", {200, 198}, fnr::griff_links_oben},
        {"links oben, unterer Rand", {200, 203}, fnr::griff_links_oben},
        {"links oben, unten vorbei", {200, 204}, fnr::verschieben},
        {"rechts oben, links vorbei", {398, 200}, fnr::verschieben},
        {"rechts oben, linker Rand", {399, 200}, fnr::griff_rechts_oben},
        {"rechts oben, rechter Rand", {404, 200}, fnr::griff_rechts_oben},
        {"rechts oben, rechts vorbei", {405, 200}, fnr::markieren},
        {"rechts oben, oben vorbei", {401, 197}, fnr::markieren},
        {"rechts oben, oberer Rand", {401, 198}, fnr::griff_rechts_oben},
        {"rechts oben, unterer Rand", {401, 203}, fnr::griff_rechts_oben},
        {"rechts oben, unten vorbei", {401, 204}, fnr::verschieben},
        {"links unten, links vorbei", {197, 301}, fnr::markieren},
        {"links unten, linker Rand", {198, 301}, fnr::griff_links_unten},
        {"links unten, rechter Rand", {203, 301}, fnr::griff_links_unten},
        {"links unten, rechts vorbei", {204, 301}, fnr::verschieben},
        {"links unten, oben vorbei", {200, 298}, fnr::verschieben},
        {"links unten, oberer Rand", {200, 299}, fnr::griff_links_unten},
        {"links unten, unterer Rand", {200, 304}, fnr::griff_links_unten},
        {"links unten, unten vorbei", {200, 305}, fnr::markieren},
        {"rechts unten, links vorbei", {398, 301}, fnr::verschieben},
        {"rechts unten, linker Rand", {399, 301}, fnr::griff_rechts_unten},
        {"rechts unten, rechter Rand", {404, 301}, fnr::griff_rechts_unten},
        {"rechts unten, rechts vorbei", {405, 301}, fnr::markieren},
        {"rechts unten, oben vorbei", {401, 298}, fnr::verschieben},
        {"rechts unten, oberer Rand", {401, 299}, fnr::griff_rechts_unten},
        {"rechts unten, unterer Rand", {401, 304}, fnr::griff_rechts_unten},
        {"rechts unten, unten vorbei", {401, 305}, fnr::markieren},
        {"oben Mitte, links vorbei", {297, 200}, fnr::verschieben},
        {"oben Mitte, linker Rand", {298, 200}, fnr::griff_oben},
        {"oben Mitte, rechter Rand", {304, 200}, fnr::griff_oben},
        {"oben Mitte, rechts vorbei", {305, 200}, fnr::verschieben},
        {"oben Mitte, oben vorbei", {300, 197}, fnr::markieren},
        {"oben Mitte, oberer Rand", {300, 198}, fnr::griff_oben},
        {"oben Mitte, unterer Rand", {300, 203}, fnr::griff_oben},
        {"oben Mitte, unten vorbei", {300, 204}, fnr::verschieben},
        {"unten Mitte, links vorbei", {297, 301}, fnr::verschieben},
        {"unten Mitte, linker Rand", {298, 301}, fnr::griff_unten},
        {"unten Mitte, rechter Rand", {304, 301}, fnr::griff_unten},
        {"unten Mitte, rechts vorbei", {305, 301}, fnr::verschieben},
        {"unten Mitte, oben vorbei", {300, 297}, fnr::verschieben},
        {"unten Mitte, oberer Rand", {300, 298}, fnr::griff_unten},
        {"unten Mitte, unterer Rand", {300, 304}, fnr::griff_unten},
        {"unten Mitte, unten vorbei", {300, 305}, fnr::markieren},
        {"links Mitte, links vorbei", {197, 250}, fnr::markieren},
        {"links Mitte, linker Rand", {198, 250}, fnr::griff_links},
        {"links Mitte, rechter Rand", {203, 251}, fnr::griff_links},
        {"links Mitte, rechts vorbei", {204, 251}, fnr::verschieben},
        {"links Mitte, oben vorbei", {200, 247}, fnr::verschieben},
        {"links Mitte, oberer Rand", {200, 248}, fnr::griff_links},
        {"links Mitte, unterer Rand", {200, 254}, fnr::griff_links},
        {"links Mitte, unten vorbei", {200, 255}, fnr::verschieben},
        {"rechts Mitte, links vorbei", {398, 250}, fnr::verschieben},
        {"rechts Mitte, linker Rand", {399, 250}, fnr::griff_rechts},
        {"rechts Mitte, rechter Rand", {404, 251}, fnr::griff_rechts},
        {"rechts Mitte, rechts vorbei", {405, 251}, fnr::markieren},
        {"rechts Mitte, oben vorbei", {401, 247}, fnr::verschieben},
        {"rechts Mitte, oberer Rand", {401, 248}, fnr::griff_rechts},
        {"rechts Mitte, unterer Rand", {401, 254}, fnr::griff_rechts},
        {"rechts Mitte, unten vorbei", {401, 255}, fnr::verschieben},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.grenze);
        rahmen({180, 180}, {420, 320});
        ASSERT_TRUE(gewaehlt(p));
        EXPECT_EQ(druecken(fall.druck), fall.funktion);
        zeiger_bereit();
        EXPECT_EQ(gewaehlt(p), fall.funktion != fnr::markieren) << "only a press outside lets the selection go";
    }
}

// A frame without width offers no corners and no left or right grip, one
// without height no corners and no top or bottom grip; with a flow text
// selected only the corners react.
TEST_F(Zeigerdruck, FlacheAuswahlUndFliesstextNehmenGriffeWeg)
{
    struct Druck {
        QPoint wo;
        int16_t funktion;
    };
    struct Fall {
        const char* name;
        QPoint von, bis;     // the line
        bool fliesstext;     // a flow text within the line's box joins the selection
        QPoint rahmen1, rahmen2;
        std::vector<Druck> druecke;
    };
    const Fall faelle[] = {
        {"senkrecht", {300, 150}, {300, 350}, false, {280, 130}, {320, 370},
         {{{300, 150}, fnr::griff_oben}, {{300, 350}, fnr::griff_unten}, {{300, 250}, fnr::verschieben},
          {{299, 250}, fnr::verschieben}, {{296, 250}, fnr::markieren}}},
        {"waagerecht", {200, 250}, {400, 250}, false, {180, 230}, {420, 270},
         {{{200, 250}, fnr::griff_links}, {{400, 250}, fnr::griff_rechts}, {{300, 250}, fnr::verschieben},
          {{300, 252}, fnr::markieren}}},
        {"mit Fließtext", {200, 200}, {400, 300}, true, {180, 180}, {420, 320},
         {{{200, 200}, fnr::griff_links_oben}, {{400, 300}, fnr::griff_rechts_unten}, {{300, 200}, fnr::verschieben},
          {{300, 300}, fnr::verschieben}, {{200, 250}, fnr::verschieben}, {{400, 250}, fnr::verschieben}}},
    };
    for (const Fall& fall : faelle) {
        bereit();
        const int32_t p = linie(fall.von, fall.bis);
        if (fall.fliesstext) {
            model::schritt_beginnen();
            pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
            pw.fliesstext_formate[1] = QStringLiteral("0000");
            const double z = pw.zoomfaktor;
            ASSERT_TRUE(model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 270, 240, float(60 * z), float(15 * z), 0, 0, 0,
                                                      0, 0, 0, 0, 100));
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
            model::undotausch_setzen(pw.einfuegeposition, 0);
        }
        knopf_klicken("Toolbutton158");
        for (const Druck& d : fall.druecke) {
            SCOPED_TRACE(std::string(fall.name) + " at " + std::to_string(d.wo.x()) + "," + std::to_string(d.wo.y()));
            rahmen(fall.rahmen1, fall.rahmen2);
            ASSERT_TRUE(gewaehlt(p));
            ASSERT_EQ(pw.fliesstext_in_auswahl != 0, fall.fliesstext);
            EXPECT_EQ(druecken(d.wo), d.funktion);
            zeiger_bereit();
        }
        fenster.reset();
    }
}

// The sheet's edges grab the sheet (a move) in thin bands: the left one from
// 5 px outside to 1 px inside, the others from 1 px outside to 1 px inside,
// all along the edge and 1 px past its ends. Ticking "Blatt nicht
// verschieben" or hiding the sheet leaves every press to the selection.
TEST_F(Zeigerdruck, BlattkantenGreifenInSchmalenStreifen)
{
    struct Fall {
        const char* name;
        QPoint druck;
        bool greift;
    };
    // Sheet edges in view: left 100, right 500, top 100, bottom 400.
    const Fall faelle[] = {
        {"links, 6 px außen", {94, 250}, false},   {"links, 5 px außen", {95, 250}, false},
        {"links, 4 px außen", {96, 250}, true},    {"links, 1 px innen", {101, 250}, true},
        {"links, 2 px innen", {102, 250}, false},  {"links, oberes Ende", {100, 99}, true},
        {"links, über dem Ende", {100, 98}, false}, {"links, unteres Ende", {100, 401}, true},
        {"links, unter dem Ende", {100, 402}, false}, {"rechts, 2 px innen", {498, 250}, false},
        {"rechts, 1 px innen", {499, 250}, true},  {"rechts, 1 px außen", {501, 250}, true},
        {"rechts, 2 px außen", {502, 250}, false}, {"oben, 2 px außen", {300, 98}, false},
        {"oben, 1 px außen", {300, 99}, true},     {"oben, 1 px innen", {300, 101}, true},
        {"oben, 2 px innen", {300, 102}, false},   {"oben, rechtes Ende", {501, 100}, true},
        {"oben, rechts vorbei", {502, 100}, false}, {"unten, 2 px innen", {300, 398}, false},
        {"unten, 1 px innen", {300, 399}, true},   {"unten, 1 px außen", {300, 401}, true},
        {"unten, 2 px außen", {300, 402}, false},  {"unten, linkes Ende", {99, 400}, true},
        {"mitten im Blatt", {300, 250}, false},
    };
    enum Zustand { frei, fest, verborgen };
    for (const Zustand zustand : {frei, fest, verborgen}) {
        bereit();
        blatt_einrichten();
        ASSERT_FALSE(pw.blattdarstellung);
        if (zustand != verborgen) knopf("Layoutansicht1");
        ASSERT_EQ(pw.blattdarstellung != 0, zustand != verborgen);
        auto* fix = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox11"));
        ASSERT_NE(fix, nullptr);
        if (zustand == fest) klicken(fix);
        ASSERT_EQ(pw.blatt_fix != 0, zustand == fest);
        ASSERT_EQ(pw.versatz_x, -100) << "the view stays where the table expects the sheet";
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + (zustand == frei ? "" : zustand == fest ? ", fest" : ", verborgen"));
            klick({600, 500});
            EXPECT_EQ(druecken(fall.druck), fall.greift && zustand == frei ? fnr::verschieben : fnr::markieren);
            zeiger_bereit();
            EXPECT_EQ(pw.blatt_x, 0) << "an unmoved press moves nothing";
        }
        // Shift makes no toggle click of a press on the edge.
        tasten = Qt::ShiftModifier;
        EXPECT_EQ(druecken({100, 250}), zustand == frei ? fnr::verschieben : fnr::markieren);
        tasten = Qt::NoModifier;
        zeiger_bereit();
        fenster.reset();
    }
}

// A click on a dimension's text picks the text alone; the next press within
// 1 px of its box, or anywhere with Alt, moves it; a press elsewhere lets it
// go and, released there, picks what lies under it.
TEST_F(Zeigerdruck, DruckNachDemMasstextVerschiebtOderLaesstLos)
{
    bereit();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    pw.bemassungseinstellungen.texthoehe = 10;
    model::schritt_beginnen();
    ASSERT_TRUE(model::bemassung_hinzufuegen(1, 0, 100, 300, 300, 300, 100, 300, 300, 300, 0, 0));
    const int32_t b = pw.einfuegeposition;
    model::undoschritt_setzen(b, pw.undoschritt);
    model::undotausch_setzen(b, 0);
    const int32_t l = linie({100, 450}, {300, 450});
    knopf_klicken("Toolbutton158");
    {
        double q[8] = {};
        uint8_t typ = 0;
        model::bemassung_lesen(b, 0, 0, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], typ);
        model::bemassungstext_polygon_berechnen(typ, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
    }
    double links = 1e9, rechts = -1e9, oben = 1e9, unten = -1e9;
    for (int i = 1; i <= 4; ++i) {
        links = std::min(links, pw.polygonpunkte_x[i]);
        rechts = std::max(rechts, pw.polygonpunkte_x[i]);
        oben = std::min(oben, pw.polygonpunkte_y[i]);
        unten = std::max(unten, pw.polygonpunkte_y[i]);
    }
    const QPoint text(int(std::lround((links + rechts) / 2)), int(std::lround(oben + 3)));
    ASSERT_GT(300 - text.y(), pw.fangradius);
    struct Fall {
        const char* name;
        QPoint druck;
        Qt::KeyboardModifiers tasten;
        int16_t funktion;
        int32_t danach; // picked after the release, 0: nothing
    };
    const Fall faelle[] = {
        {"auf dem Text", text, Qt::NoModifier, fnr::verschieben, 0},
        {"1 px links des Rahmens", {int(std::lround(links)) - 1, text.y()}, Qt::NoModifier, fnr::verschieben, 0},
        {"weit weg", {500, 150}, Qt::NoModifier, fnr::markieren, 0},
        {"weit weg mit Alt", {500, 150}, Qt::AltModifier, fnr::verschieben, 0},
        {"auf der Linie", {200, 450}, Qt::NoModifier, fnr::markieren, l},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        klick({600, 500});
        klick(text);
        ASSERT_EQ(pw.masstext_gewaehlt, 1);
        tasten = fall.tasten;
        EXPECT_EQ(druecken(fall.druck), fall.funktion);
        tasten = Qt::NoModifier;
        zeiger_bereit();
        if (fall.funktion == fnr::verschieben) {
            EXPECT_EQ(pw.masstext_gewaehlt, 1) << "an unmoved press keeps the text picked";
        } else {
            EXPECT_EQ(pw.masstext_gewaehlt, 0);
            if (fall.danach)
                EXPECT_TRUE(gewaehlt(fall.danach));
            else
                EXPECT_FALSE(pw.auswahl_vorhanden || pw.einzelobjekt_bearbeitung);
        }
        EXPECT_FALSE(gewaehlt(b)) << "the dimension itself is never selected";
    }
}

// Shift with the press toggles the element under it and keeps the rest; on
// a picked line showing its edit points the markers go and the line stays
// selected with the other. A plain press outside a selection only lets it
// go. A window dragged straight up or down counts as dragged to the left
// (it takes what it touches); Shift at the press of a drag makes it a
// Shift click at its start. A window beside a picked element replaces it.
TEST_F(Zeigerdruck, UmschaltKlickUndSenkrechtesFenster)
{
    bereit();
    const int32_t a = linie({100, 100}, {300, 100});
    const int32_t b = linie({100, 200}, {300, 200});
    const int32_t c = linie({400, 100}, {400, 300});
    knopf_klicken("Toolbutton158");
    struct Schritt {
        const char* name;
        QPoint von, bis; // a click when equal
        Qt::KeyboardModifiers tasten;
        bool a, b, c;
        bool punkte; // a single picked line shows its edit points
    };
    const Qt::KeyboardModifiers ohne = Qt::NoModifier, umschalt = Qt::ShiftModifier;
    const Schritt schritte[] = {
        {"a angeklickt", {200, 100}, {200, 100}, ohne, true, false, false, true},
        {"b dazu", {200, 200}, {200, 200}, umschalt, true, true, false, false},
        {"a wieder weg", {200, 100}, {200, 100}, umschalt, false, true, false, false},
        {"neben alles", {200, 150}, {200, 150}, umschalt, false, true, false, false},
        {"Klick außerhalb der Auswahl", {400, 200}, {400, 200}, ohne, false, false, false, false},
        {"c angeklickt", {400, 200}, {400, 200}, ohne, false, false, true, true},
        {"Umschalt bei Bearbeitungspunkten", {200, 100}, {200, 100}, umschalt, true, false, true, false},
        {"leer", {600, 500}, {600, 500}, ohne, false, false, false, false},
        {"senkrecht nach unten durch a und b", {250, 50}, {250, 250}, ohne, true, true, false, false},
        {"leer", {600, 500}, {600, 500}, ohne, false, false, false, false},
        {"senkrecht nach oben durch b", {250, 250}, {250, 150}, ohne, false, true, false, false},
        {"mit Umschalt gezogen", {400, 350}, {400, 50}, umschalt, false, true, false, false},
        {"leer", {600, 500}, {600, 500}, ohne, false, false, false, false},
        {"nach rechts durch a und b", {150, 50}, {350, 250}, ohne, false, false, false, false},
        {"nach links durch a und b", {350, 250}, {150, 50}, ohne, true, true, false, false},
        {"leer", {600, 500}, {600, 500}, ohne, false, false, false, false},
        {"c angeklickt", {400, 200}, {400, 200}, ohne, false, false, true, true},
        {"Fenster um a, c zeigt Punkte", {90, 90}, {310, 110}, ohne, true, false, false, false},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        tasten = s.tasten;
        if (s.von == s.bis)
            klick(s.von);
        else
            ziehen(s.von, s.bis);
        tasten = Qt::NoModifier;
        zeiger_bereit();
        EXPECT_EQ(gewaehlt(a), s.a);
        EXPECT_EQ(gewaehlt(b), s.b);
        EXPECT_EQ(gewaehlt(c), s.c);
        EXPECT_EQ(pw.einzelobjekt_bearbeitung != 0, s.punkte);
        // A single picked element is edited, not selected as a frame.
        EXPECT_EQ(pw.auswahl_vorhanden != 0, (s.a || s.b || s.c) && !s.punkte);
    }
}

namespace {
// One element of the kind in the square 200..300 of the view, made as the
// tools make it, and a point on it; `stil` is the line style it is drawn in,
// `verlaufsart` the kind of a gradient.
struct Telement {
    int32_t pos = 0;
    QPoint punkt;
};
Telement element_im_quadrat(model::Tobjektart art, int16_t stil = 1, uint8_t verlaufsart = 1)
{
    model::schritt_beginnen();
    pw.aktueller_linienstil = stil;
    const double z = pw.zoomfaktor;
    QPoint wo;
    int32_t erstes = 0;
    switch (art) {
    case model::art_linie:
        model::linie_hinzufuegen(0, 210, 220, 290, 280);
        wo = {250, 250};
        break;
    case model::art_bogen:
        model::bogen_hinzufuegen(0, 250, 250, 35, 35, 0, 180, 0);
        wo = {285, 250};
        break;
    case model::art_bezier:
        model::bezier_hinzufuegen(0, 210, 280, 230, 210, 270, 210, 290, 280);
        wo = {210, 280};
        break;
    case model::art_polygon:
        polygonpunkte({{210, 220}, {290, 220}, {290, 280}, {210, 280}, {210, 220}});
        model::polygon_hinzufuegen(0);
        wo = {210, 250};
        break;
    case model::art_spline:
        polygonpunkte({{210, 280}, {240, 220}, {260, 220}, {290, 280}});
        model::spline_hinzufuegen(0);
        wo = {210, 280};
        break;
    case model::art_verlauf:
        if (verlaufsart == 7) {
            // Two outlines, the outer one first: the count says where it ends.
            polygonpunkte({{210, 220}, {290, 220}, {290, 280}, {210, 280}, {210, 220},
                    {240, 240}, {260, 240}, {260, 260}, {240, 260}, {240, 240}});
            pw.verlaufspunktanzahl = pw.polygonpunktanzahl;
            pw.polygonpunktanzahl = 5;
        } else {
            polygonpunkte({{210, 220}, {290, 220}, {290, 280}, {210, 280}});
        }
        model::verlauf_hinzufuegen(verlaufsart, 0, 0xFFFFFF, 0, 0);
        // Inside also where the last point is a centre, not a corner.
        wo = {280, 230};
        break;
    case model::art_fliesstext:
        pw.fliesstext_zeilen[1] = QStringLiteral("Raum");
        pw.fliesstext_formate[1] = QStringLiteral("0000");
        model::fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, 220, 230, float(60 * z), float(15 * z), 0, 0, 0, 0,
                                      0, 0, 0, 100);
        wo = {240, 236};
        break;
    case model::art_bemassung:
        pw.bemassungseinstellungen.texthoehe = 10;
        model::bemassung_hinzufuegen(1, 0, 210, 280, 290, 280, 210, 280, 290, 280, 0, 0);
        wo = {214, 280};
        break;
    case model::art_text:
        model::text_hinzufuegen(QStringLiteral("Wand"), QStringLiteral("Arial"), 220, 260, float(20 * z), 0, 0, 0, 0,
                                0, 0, 0, 0, 0);
        wo = {};
        break;
    case model::art_bild: {
        QImage bild(8, 8, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        auto e = [z](double v, double versatz) { return v + versatz / z; };
        model::bitmap_hinzufuegen(0, bild, e(210, pw.versatz_x), e(210, pw.versatz_y), e(290, pw.versatz_x),
                                  e(210, pw.versatz_y), e(210, pw.versatz_x), e(290, pw.versatz_y), 0);
        wo = {250, 250};
        break;
    }
    case model::art_metafile: {
        platform::Canvas rec(std::make_unique<platform::WmfZiel>(400, 200, 4000, 2000), platform::Zielart::metafile);
        rec.stift_setzen(platform::clRot, 8);
        rec.rechteck(20, 20, 380, 180);
        auto e = [z](double v, double versatz) { return v + versatz / z; };
        model::metafile_hinzufuegen(0, platform::wmf_datei(rec), e(210, pw.versatz_x), e(210, pw.versatz_y),
                                    e(290, pw.versatz_x), e(210, pw.versatz_y), e(210, pw.versatz_x),
                                    e(290, pw.versatz_y));
        wo = {250, 250};
        break;
    }
    default: // a group of two lines
        model::linie_hinzufuegen(0, 210, 220, 240, 280);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        erstes = pw.einfuegeposition;
        model::linie_hinzufuegen(0, 260, 220, 290, 280);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::alle_objekte_auswaehlen(pw.funktionsnummer);
        model::auswahl_auswerten();
        model::auswahl_gruppieren();
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.aktueller_linienstil = 1;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_gruppenanfang) erstes = p;
        return {erstes, {225, 250}};
    }
    pw.aktueller_linienstil = 1;
    if (art == model::art_text) {
        // Inside the box the text takes.
        const model::Ttextrahmen r = model::textrahmen_berechnen(pw.einfuegeposition);
        const double x = (r.x[0] + r.x[2]) / 2, y = (r.y[0] + r.y[2]) / 2;
        wo = {int(std::lround((x - pw.versatz_x) / z)), int(std::lround((y - pw.versatz_y) / z))};
    }
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    return {pw.einfuegeposition, wo};
}
} // namespace

// A double click with the pointer selects the element under it and opens
// the dialog of its kind where it has one (gradient, dimension, flow text);
// the other kinds are just selected. The pointer then picks again.
TEST_F(Zeigerdruck, DoppelklickZeigtJeArtSeineInformation)
{
    struct Fall {
        const char* name;
        model::Tobjektart art;
        int16_t stil;
        const char* dialog; // "", "verlauf", "bemassung", "fliesstext"
    };
    const Fall faelle[] = {
        {"Linie", model::art_linie, 1, ""},
        {"Hilfslinie", model::art_linie, 51, ""},
        {"Bogen", model::art_bogen, 1, ""},
        {"Hilfsbogen", model::art_bogen, 61, ""},
        {"Bézierkurve", model::art_bezier, 1, ""},
        {"Polygon", model::art_polygon, 1, ""},
        {"Spline", model::art_spline, 1, ""},
        {"Verlauf", model::art_verlauf, 1, "verlauf"},
        {"Fließtext", model::art_fliesstext, 1, "fliesstext"},
        {"Bemaßung", model::art_bemassung, 1, "bemassung"},
        {"Gruppe", model::art_gruppenanfang, 1, ""},
        {"Metafile", model::art_metafile, 1, ""},
        {"Bild", model::art_bild, 1, ""},
        {"Text", model::art_text, 1, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        bereit();
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        std::vector<std::pair<std::string, int32_t>> gezeigt;
        auto& info = model::informationsanschluesse();
        info.verlaufinformation_zeigen = [&](int32_t p) { gezeigt.push_back({"verlauf", p}); };
        info.bemassungsinformation_zeigen = [&](int32_t p) { gezeigt.push_back({"bemassung", p}); };
        info.fliesstextinformation_zeigen = [&](int32_t p) { gezeigt.push_back({"fliesstext", p}); };
        const Telement e = element_im_quadrat(fall.art, fall.stil);
        ASSERT_GT(e.pos, 0);
        fenster->Figurzeichnen();
        knopf_klicken("Toolbutton158");
        klick({600, 500});
        ASSERT_FALSE(gewaehlt(e.pos));

        // The button goes up and down again while the press waits.
        auto& a = fenster::eingabeanschluesse();
        const auto taste = a.linke_taste_unten;
        uint32_t t = 0;
        a.ticks = [&t] { return t; };
        a.linke_taste_unten = [&t] { return ++t < 20 || t > 60; };
        fenster::eingabe.doppelklick_wartet = 0;
        klick(e.punkt);
        a.linke_taste_unten = taste;
        a.ticks = [this] { return ++takt; };

        EXPECT_TRUE(gewaehlt(e.pos));
        EXPECT_EQ(pw.auswahl_vorhanden, 1);
        zeiger_bereit();
        if (*fall.dialog)
            EXPECT_EQ(gezeigt, (std::vector<std::pair<std::string, int32_t>>{{fall.dialog, e.pos}}));
        else
            EXPECT_TRUE(gezeigt.empty());
        fenster.reset();
    }
}

// The entry panel shows "Abbrechen" once the first point is given; it (and
// Escape, which presses it while it shows) ends the second stage of the
// pointer's two-click tools: the mirror keeps waiting for a new first axis
// point, the parallel rotation for a new reference line; a zoom window, a
// move or an edit point being dragged is dropped and the pointer selects
// again. Nothing is changed or zoomed; the selection stays.
TEST_F(Zeigerdruck, AbbrechenImZweitenSchrittJeFunktion)
{
    struct Fall {
        const char* name;
        const char* gruppe;    // group button, nullptr: a menu command
        const char* werkzeug;  // nullptr: the pointer's own drag
        bool halten;           // the press stays held when cancelled
        bool escape;           // Escape instead of the button
        int16_t danach;
        bool anklicken = false; // the line picked by a click (its edit points shown)
        QPoint erster = {450, 100};
    };
    const Fall faelle[] = {
        {"ohne Kopie spiegeln", nullptr, "OhneKopie1", false, false, fnr::spiegeln_ohne_kopie},
        {"mit Kopie spiegeln", nullptr, "MitKopie1", false, false, fnr::spiegeln_mit_kopie},
        {"mit Kopie spiegeln, Escape", nullptr, "MitKopie1", false, true, fnr::spiegeln_mit_kopie},
        {"paralleldrehen", "Toolbutton158", "SpeedButton61", false, false, fnr::paralleldrehen},
        {"Ausschnitt vergrößern", "Toolbutton23", "ToolButton7", true, false, fnr::markieren},
        {"Ausschnitt vergrößern, Escape", "Toolbutton23", "ToolButton7", true, true, fnr::markieren},
        {"Verschieben", nullptr, nullptr, true, false, fnr::markieren, false, {250, 200}},
        {"Verschieben, Escape", nullptr, nullptr, true, true, fnr::markieren, false, {250, 200}},
        {"Bearbeitungspunkt", nullptr, nullptr, true, false, fnr::markieren, true, {150, 150}},
        {"Bearbeitungspunkt, Escape", nullptr, nullptr, true, true, fnr::markieren, true, {150, 150}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        bereit();
        // With the entry panel shown a click would only place the reference point.
        if (picking::koordinatenpanel.sichtbar) knopf("ToolButton83");
        const int32_t p = linie({150, 150}, {350, 250});
        const int32_t r = linie({150, 350}, {350, 350});
        knopf("ToolButton83");
        auto* abbrechen = fenster->findChild<QToolButton*>(QStringLiteral("BitBtn2"));
        ASSERT_NE(abbrechen, nullptr);
        knopf_klicken("Toolbutton158");
        if (fall.anklicken) {
            klick({600, 500});
            klick({250, 200});
            ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        } else {
            rahmen({130, 130}, {370, 270});
        }
        ASSERT_TRUE(gewaehlt(p));
        if (fall.gruppe) knopf_klicken(fall.gruppe);
        if (fall.gruppe)
            knopf_klicken(fall.werkzeug);
        else if (fall.werkzeug)
            knopf(fall.werkzeug);
        const int16_t funktion = pw.funktionsnummer;
        const QLineF linie_vorher = enden(p);
        const double zoom = pw.zoomfaktor, versatz_x = pw.versatz_x;
        const int32_t anzahl = pw.objektanzahl, schritt = pw.undoschritt;
        // The first point: on the reference line for the rotation.
        const QPoint erster = funktion == fnr::paralleldrehen ? QPoint(250, 350) : fall.erster;
        maus(QEvent::MouseMove, erster.x(), erster.y());
        maus(QEvent::MouseButtonPress, erster.x(), erster.y());
        if (!fall.halten) maus(QEvent::MouseButtonRelease, erster.x(), erster.y());
        maus(QEvent::MouseMove, erster.x() + 30, erster.y() + 40);
        ASSERT_EQ(pw.klickstufe2, 1);
        EXPECT_TRUE(abbrechen->isVisible()) << "the panel shows the second stage";
        if (fall.escape) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
        } else {
            klicken(abbrechen);
        }
        if (fall.halten) maus(QEvent::MouseButtonRelease, erster.x() + 30, erster.y() + 40);
        QApplication::processEvents();
        EXPECT_EQ(pw.funktionsnummer, fall.danach);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_FALSE(abbrechen->isVisible()) << "the panel shows the first stage again";
        EXPECT_EQ(pw.zoomfaktor, zoom);
        EXPECT_EQ(pw.versatz_x, versatz_x);
        EXPECT_EQ(pw.objektanzahl, anzahl);
        EXPECT_EQ(pw.undoschritt, schritt);
        EXPECT_TRUE(model::objekt_aktuell(p) && model::objekt_aktuell(r));
        EXPECT_EQ(enden(p), linie_vorher);
        EXPECT_TRUE(gewaehlt(p)) << "the selection stays";
        fenster.reset();
    }
}

// "a4" (activate the layer on a click): a click on an element of a shown
// layer or sub-layer outside the selection scope makes that layer and
// sub-layer the current ones and selects nothing; the next click selects
// it. Switched off, or with Shift held, the click changes nothing.
TEST_F(Zeigerdruck, KlickAufFremdeEbeneAktiviertSieNachSchalter)
{
    struct Fall {
        const char* name;
        uint8_t aktivieren;
        bool unterebene; // on sub-layer 2 of layer 1 (scope button 83 up), else on layer 2
        Qt::KeyboardModifiers tasten;
        int ebene, unter; // current afterwards
    };
    const Fall faelle[] = {
        {"andere Ebene", 1, false, Qt::NoModifier, 2, 3},
        {"andere Ebene, Schalter aus", 0, false, Qt::NoModifier, 1, 1},
        {"andere Ebene mit Umschalt", 1, false, Qt::ShiftModifier, 1, 1},
        {"andere Unterebene", 1, true, Qt::NoModifier, 1, 2},
        {"andere Unterebene, Schalter aus", 0, true, Qt::NoModifier, 1, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        bereit();
        const int32_t l = linie({100, 200}, {300, 200});
        if (fall.unterebene) {
            ASSERT_EQ(model::unterebene_anlegen(QStringLiteral("Möbel")), 2);
            model::objekt_unterebene_setzen(l, 2);
        } else {
            ASSERT_EQ(model::ebene_anlegen(QStringLiteral("Detail"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 0), 2);
            model::ebene_setzen(l, 2);
            model::objekt_unterebene_setzen(l, 3);
        }
        // Made current when made: back to the first.
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.aktuelle_unterebenen[1] = 1;
        fenster->ebenen_auffrischen();
        pw.ebenenanzeigemodus = 1;
        pw.unterebenenanzeigemodus[1] = pw.unterebenenanzeigemodus[2] = 1;
        pw.ebene_beim_anklicken_aktivieren = fall.aktivieren;
        knopf_klicken("Toolbutton158");
        ASSERT_FALSE(pw.auswahl_sichtbare_ebenen);
        if (fall.unterebene) knopf_klicken("SpeedButton83");
        ASSERT_FALSE(pw.auswahl_sichtbare_unterebenen && fall.unterebene);
        ASSERT_EQ(pw.aktuelle_ebene, 1);
        ASSERT_EQ(pw.aktuelle_unterebene, 1);
        tasten = fall.tasten;
        klick({200, 200});
        tasten = Qt::NoModifier;
        EXPECT_FALSE(gewaehlt(l));
        EXPECT_EQ(pw.aktuelle_ebene, fall.ebene);
        EXPECT_EQ(pw.aktuelle_unterebene, fall.unter);
        zeiger_bereit();
        klick({200, 200});
        EXPECT_EQ(gewaehlt(l), fall.ebene != 1 || fall.unter != 1) << "the second click selects it once it is current";
        fenster.reset();
    }
}

// While the rotation panel previews an angle, a press on the drawing
// cancels the rotation as "Drehung abbrechen" does: the panel closes, the
// pointer selects again and the selection stays where it was.
TEST_F(Zeigerdruck, DruckBeiOffenerDrehungBrichtSieAb)
{
    bereit();
    const int32_t p = linie({200, 200}, {400, 300});
    knopf_klicken("Toolbutton158");
    rahmen({180, 180}, {420, 320});
    ASSERT_TRUE(gewaehlt(p));
    const QLineF vorher = enden(p);
    knopf_klicken("Toolbutton77");
    auto* panel = fenster->findChild<QWidget*>(QStringLiteral("Drehpanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    auto* dreissig = fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton19"));
    ASSERT_NE(dreissig, nullptr);
    klicken(dreissig);
    ASSERT_EQ(pw.funktionsnummer, fnr::drehen);
    klick({550, 450});
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible()) << "the rotation is cancelled";
    EXPECT_EQ(pw.funktionsnummer, fnr::markieren);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("Toolbutton9"))->isChecked());
    EXPECT_TRUE(model::objekt_aktuell(p));
    EXPECT_EQ(enden(p), vorher) << "nothing turned";
    // The pointer works on as before.
    zeiger_bereit();
    waehlt_und_verschiebt(p);
}

// A picked line's edit points are grabbed within a 9 x 9 square around
// them (4 px each way, bounds included); Alt moves the line instead. On a
// closed polygon the last vertex repeats the first: that corner grabs the
// last edit point. Elsewhere on the line a press moves it; away from it the
// press waits for the release to pick or frame.
TEST_F(Zeigerdruck, BearbeitungspunkteGreifenImQuadratUmSie)
{
    bereit();
    const int32_t l = linie({200, 200}, {400, 300});
    knopf_klicken("Toolbutton158");
    struct Fall {
        const char* name;
        QPoint druck;
        Qt::KeyboardModifiers tasten;
        int punkt; // grabbed edit point, 0: none
        int16_t funktion; // 0: whatever the line's pick radius makes of it
    };
    const Fall faelle[] = {
        {"auf dem Anfang", {200, 200}, Qt::NoModifier, 1, fnr::bearbeitungspunkt_verschieben},
        {"4 px links oben", {196, 196}, Qt::NoModifier, 1, fnr::bearbeitungspunkt_verschieben},
        {"4 px rechts unten", {204, 204}, Qt::NoModifier, 1, fnr::bearbeitungspunkt_verschieben},
        {"5 px links", {195, 200}, Qt::NoModifier, 0, 0},
        {"5 px oben", {200, 195}, Qt::NoModifier, 0, 0},
        {"4 px am Ende", {404, 296}, Qt::NoModifier, 2, fnr::bearbeitungspunkt_verschieben},
        {"5 px unter dem Ende", {400, 305}, Qt::NoModifier, 0, 0},
        {"Alt auf dem Anfang", {200, 200}, Qt::AltModifier, 0, fnr::verschieben},
        {"auf der Linie", {300, 250}, Qt::NoModifier, 0, fnr::verschieben},
        {"weit weg", {500, 150}, Qt::NoModifier, 0, fnr::markieren},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        klick({600, 500});
        klick({300, 250});
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        ASSERT_GE(pw.bearbeitungspunktanzahl, 2);
        tasten = fall.tasten;
        maus(QEvent::MouseMove, fall.druck.x(), fall.druck.y());
        maus(QEvent::MouseButtonPress, fall.druck.x(), fall.druck.y());
        const int16_t f = pw.funktionsnummer;
        const int punkt = picking::zeiger.bearbeitungspunkt;
        maus(QEvent::MouseButtonRelease, fall.druck.x(), fall.druck.y());
        tasten = Qt::NoModifier;
        EXPECT_EQ(f == fnr::bearbeitungspunkt_verschieben, fall.punkt != 0);
        if (fall.punkt) {
            EXPECT_EQ(punkt, fall.punkt);
        }
        if (fall.funktion) {
            EXPECT_EQ(f, fall.funktion);
        }
        EXPECT_TRUE(model::objekt_aktuell(l)) << "an unmoved press changes nothing";
        zeiger_bereit();
    }

    // A closed outline: its first corner is also its last edit point.
    leere_zeichnung();
    model::schritt_beginnen();
    const QPoint ecken[] = {{200, 200}, {400, 200}, {400, 300}, {200, 300}, {200, 200}};
    pw.polygonpunktanzahl = 0;
    for (const QPoint& e : ecken) {
        ++pw.polygonpunktanzahl;
        pw.polygonpunkte_x[pw.polygonpunktanzahl] = e.x();
        pw.polygonpunkte_y[pw.polygonpunktanzahl] = e.y();
    }
    ASSERT_TRUE(model::polygon_hinzufuegen(0));
    const int32_t p = pw.einfuegeposition;
    model::undoschritt_setzen(p, pw.undoschritt);
    model::undotausch_setzen(p, 0);
    fenster->Figurzeichnen();
    klick({600, 500});
    klick({300, 200});
    ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
    maus(QEvent::MouseMove, 201, 201);
    maus(QEvent::MouseButtonPress, 201, 201);
    EXPECT_EQ(pw.funktionsnummer, fnr::bearbeitungspunkt_verschieben);
    EXPECT_EQ(picking::zeiger.bearbeitungspunkt, pw.bearbeitungspunktanzahl);
    EXPECT_GT(pw.bearbeitungspunktanzahl, 1);
    maus(QEvent::MouseButtonRelease, 201, 201);
    zeiger_bereit();
}

// A release less than 2 px from the press, both ways, is a click: it picks
// the line under it; 2 px or more is a window, which to the left (or
// straight down) takes the line it touches and to the right nothing.
TEST_F(Zeigerdruck, LoslassenUnterZweiPixelnIstEinKlick)
{
    bereit();
    const int32_t l = linie({200, 250}, {400, 250});
    knopf_klicken("Toolbutton158");
    struct Fall {
        const char* name;
        QPoint los; // from the press at (300, 250)
        bool punkte, rahmen;
    };
    const Fall faelle[] = {
        {"an Ort und Stelle", {0, 0}, true, false},
        {"1 px rechts unten", {1, 1}, true, false},
        {"1 px links oben", {-1, -1}, true, false},
        {"2 px links", {-2, 0}, false, true},
        {"2 px rechts", {2, 0}, false, false},
        {"2 px tiefer", {0, 2}, false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        klick({600, 500});
        ASSERT_FALSE(gewaehlt(l));
        const QPoint druck(300, 250), los = druck + fall.los;
        maus(QEvent::MouseMove, druck.x(), druck.y());
        maus(QEvent::MouseButtonPress, druck.x(), druck.y());
        if (los != druck) maus(QEvent::MouseMove, los.x(), los.y());
        maus(QEvent::MouseButtonRelease, los.x(), los.y());
        zeiger_bereit();
        EXPECT_EQ(gewaehlt(l), fall.punkte || fall.rahmen);
        EXPECT_EQ(pw.einzelobjekt_bearbeitung != 0, fall.punkte) << "a click shows the edit points";
        EXPECT_EQ(pw.auswahl_vorhanden != 0, fall.rahmen) << "a window shows the frame";
    }
}

// A click picks one element: the kinds with edit points (line, polygon,
// spline, Bézier curve, dimension, picture, metafile, the gradients of kinds
// 3, 4, 5 and 7) show them; the others show the selection frame.
TEST_F(Zeigerdruck, KlickZeigtPunkteOderRahmenJeArt)
{
    struct Fall {
        const char* name;
        model::Tobjektart art;
        uint8_t verlaufsart;
        bool punkte;
    };
    const Fall faelle[] = {
        {"Linie", model::art_linie, 1, true},         {"Polygon", model::art_polygon, 1, true},
        {"Spline", model::art_spline, 1, true},       {"Bézierkurve", model::art_bezier, 1, true},
        {"Bemaßung", model::art_bemassung, 1, true},  {"Bild", model::art_bild, 1, true},
        {"Metafile", model::art_metafile, 1, true},   {"Verlauf 1", model::art_verlauf, 1, false},
        {"Verlauf 2", model::art_verlauf, 2, false},  {"Verlauf 3", model::art_verlauf, 3, true},
        {"Verlauf 4", model::art_verlauf, 4, true},   {"Verlauf 5", model::art_verlauf, 5, true},
        {"Verlauf 6", model::art_verlauf, 6, false},  {"Verlauf 7", model::art_verlauf, 7, true},
        {"Bogen", model::art_bogen, 1, false},        {"Text", model::art_text, 1, false},
        {"Fließtext", model::art_fliesstext, 1, false}, {"Gruppe", model::art_gruppenanfang, 1, false},
    };
    bereit();
    pw.zoomfaktor = 1;
    pw.versatz_x = pw.versatz_y = 0;
    knopf_klicken("Toolbutton158");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere_zeichnung();
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        const Telement e = element_im_quadrat(fall.art, 1, fall.verlaufsart);
        ASSERT_GT(e.pos, 0);
        fenster->Figurzeichnen();
        klick({600, 500});
        klick(e.punkt);
        zeiger_bereit();
        EXPECT_TRUE(gewaehlt(e.pos));
        EXPECT_EQ(pw.einzelobjekt_bearbeitung != 0, fall.punkte);
        EXPECT_EQ(pw.auswahl_vorhanden != 0, !fall.punkte);
        EXPECT_EQ(pw.gewaehlte_position, e.pos);
    }
}
