// The pointer tool's press in the running window, case by case: where each
// grip of the selection frame begins and ends, the sheet's edges, the
// picked dimension text, flat selections; and what a click, a Shift click,
// a window and a double click leave selected.

#include "zeiger_test.h"
#include "input/eingabe.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/informationsanschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
