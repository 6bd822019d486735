// The view menu and the visibility buttons on the started window: each
// switch flips with its check mark and button, and in the context-help mode
// shows its topic and changes nothing.

#include "fenster_test.h"
#include "input/fensterwerte.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>

#include <vector>

using model::pw;

namespace {

// Drives the started window through its named actions, tool buttons and mouse events, then
// compares the global switches in pw with what the window shows: check marks, pressed buttons,
// enabled commands, shortcuts and the pointer shape. Each test first calls bereit() for the window
// and then looks its actions up by name. The switches are shared state that the commands write and
// the tests sometimes set directly. So a test either puts a switch into a known state first or
// remembers its value and expects the change relative to that.
class Ansicht : public Fenstertest {};

TEST_F(Ansicht, SchalterFolgenMenueUndKnopfUndZeigenImHilfemodusIhrThema)
{
    TFenster& f = bereit();
    std::vector<int> themen;
    // Replaces the help display by a recorder: each topic id asked for lands in themen, so a check
    // can tell one topic from none or from two.
    platform::oberflaeche().hilfe_zeigen = [&themen](int id) { themen.push_back(id); };
    struct Zeile {
        const char* menue;
        // The address of the live switch, so a row reads the current value after every command
        // rather than a copy from when the table was built.
        uint8_t* schalter;
        const char* knopf; // nullptr: none
        int hilfe;         // 0: the command does not ask the help mode
        int knopfhilfe;
        bool umgekehrt;    // the check mark shows the opposite of the switch
    };
    // Menu item and button are listed with separate topics because they can differ: Raster3
    // expects 10712 from the menu but 527 from its button. Hilfslinien2 has 0 for the menu item,
    // yet its button still has a topic.
    const Zeile zeilen[] = {
        {"Vermaung1", &pw.sichtbar_vermassung, "ToolButton17", 10708, 10708, false},
        {"Bitmaps1", &pw.sichtbar_bitmaps, "ToolButton18", 10708, 10708, false},
        {"Flchen1", &pw.sichtbar_flaechen, "ToolButton14", 10708, 10708, false},
        {"Hilfslinien2", &pw.sichtbar_hilfslinien, "ToolButton12", 0, 10708, false},
        {"Schraffuren1", &pw.sichtbar_schraffuren, "ToolButton15", 10708, 10708, false},
        {"Details1", &pw.sichtbar_symbole, "ToolButton84", 10708, 10708, false},
        {"Beschriftungen1", &pw.sichtbar_texte, "ToolButton16", 10708, 10708, false},
        {"Texturen5", &pw.sichtbar_texturen, "ToolButton178", 10708, 10708, false},
        {"Farbverlufe1", &pw.sichtbar_verlaeufe, "ToolButton152", 10708, 10708, false},
        {"StiftbreitenFarben1", &pw.sichtbar_stiftbreiten, "ToolButton19", 10709, 10709, false},
        {"Transparenz1", &pw.transparenz_anzeigen, nullptr, 10714, 0, false},
        {"EditierteVermaung1", &pw.sichtbar_editierte_bemassung, nullptr, 10710, 0, false},
        {"Projektdaten1", &pw.sichtbar_platzhalter, nullptr, 10711, 0, true},
        {"Nullpunkt1", &pw.nullpunkt_sichtbar, nullptr, 10712, 0, false},
        {"Referenzpunkt1", &pw.referenzpunkt_anzeigen, nullptr, 10712, 0, false},
        {"Grenangaben1", &pw.groessenangaben, nullptr, 10712, 0, false},
        {"Fadenkreuz1", &pw.fadenkreuz_gross, nullptr, 10712, 0, false},
        {"Lineal1", &pw.lineal_sichtbar, "ToolButton10", 10712, 10712, false},
        {"Raster3", &pw.rasterfang, "ToolButton11", 10712, 527, false},
        {"Blattrand1", &pw.blattrand, nullptr, 10717, 0, false},
        {"Layoutansicht1", &pw.blattdarstellung, nullptr, 10702, 0, false},
    };
    QAction* hilfe = f.aktion("ToolButton50");
    // For an inverted row the mark must be on while the switch is 0: Projektdaten1 with
    // sichtbar_platzhalter at 1 has to be unchecked.
    auto haken_stimmt = [](const Zeile& z, const QAction* m) { return m->isChecked() == (z.umgekehrt ? *z.schalter == 0 : *z.schalter != 0); };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.menue);
        QAction* m = f.aktion(z.menue);
        ASSERT_NE(m, nullptr);
        QAction* k = z.knopf ? f.aktion(z.knopf) : nullptr;
        // Two rounds test both directions whatever the starting value, and bring a switch that
        // started at 0 or 1 back to it: 1 goes to 0, then to 1 again.
        for (int runde = 0; runde < 2; ++runde) {
            const uint8_t vorher = *z.schalter;
            m->trigger();
            EXPECT_EQ(*z.schalter, vorher ? 0 : 1);
            EXPECT_TRUE(haken_stimmt(z, m));
            if (k) {
                EXPECT_EQ(k->isChecked(), *z.schalter != 0);
            }
        }
        if (k) {
            const uint8_t vorher = *z.schalter;
            // The button must move the menu item's check mark too, not only its own state.
            knopf_klicken(z.knopf);
            EXPECT_EQ(*z.schalter, vorher ? 0 : 1) << "button";
            EXPECT_TRUE(haken_stimmt(z, m)) << "button";
            EXPECT_EQ(k->isChecked(), *z.schalter != 0);
            // The second click takes the first one back, so the help-mode part starts from the
            // value the row began with.
            knopf_klicken(z.knopf);
        }

        // Help mode: the menu item shows its topic, changes nothing and ends the mode.
        themen.clear();
        // Setting the check mark of this action is what turns the help mode on; it has to be done
        // anew before each command that ends the mode.
        hilfe->setChecked(true);
        const uint8_t vorher = *z.schalter;
        m->trigger();
        if (z.hilfe) {
            EXPECT_EQ(*z.schalter, vorher) << "acted in help mode";
            EXPECT_TRUE(haken_stimmt(z, m)) << "check mark flipped in help mode";
            // Comparing the whole list demands exactly one entry, so a topic shown twice fails as
            // well as a wrong one.
            EXPECT_EQ(themen, std::vector<int>{z.hilfe});
            EXPECT_FALSE(f.hilfemodus_abfragen());
        } else {
            // A row with topic 0 must act even though the help mode is on, and ask for no topic.
            // The extra trigger below then restores the switch.
            EXPECT_NE(*z.schalter, vorher);
            EXPECT_TRUE(themen.empty());
            m->trigger();
        }
        // The button shows its tag's topic and ends the mode, like the menu item.
        if (k && z.knopfhilfe) {
            themen.clear();
            // The menu item has ended the mode by now in rows with a topic, so it is switched on
            // again for the button.
            hilfe->setChecked(true);
            const uint8_t knopf_vorher = *z.schalter;
            knopf_klicken(z.knopf);
            EXPECT_EQ(*z.schalter, knopf_vorher) << "button acted in help mode";
            EXPECT_EQ(k->isChecked(), *z.schalter != 0);
            EXPECT_EQ(themen, std::vector<int>{z.knopfhilfe});
            EXPECT_FALSE(f.hilfemodus_abfragen());
        }
        // Not every row ends the mode itself: Hilfslinien2 leaves it on after its menu item.
        // Without this line a mode still on would reach the next row, whose first triggers are
        // meant to act.
        hilfe->setChecked(false);
    }

    // The zoom and sheet commands that only act: their topics in help mode.
    const std::pair<const char*, int> befehle[] = {
        {"Vergrern1", 10703}, {"Verkleinern1", 10704}, {"AllesZeigen1", 10713}, {"Alleszeigen2", 10705},
        {"Allesichtbar", 10716}, {"Symbolleiste1", 10715}, {"Normalansicht1", 1},
    };
    for (const auto& [name, thema] : befehle) {
        SCOPED_TRACE(name);
        QAction* a = f.aktion(name);
        ASSERT_NE(a, nullptr);
        // Only an unchanged check mark is required, because these commands have no switch in the
        // table to compare with.
        const bool haken = a->isChecked();
        themen.clear();
        hilfe->setChecked(true);
        a->trigger();
        EXPECT_EQ(themen, std::vector<int>{thema});
        EXPECT_EQ(a->isChecked(), haken);
        EXPECT_FALSE(f.hilfemodus_abfragen());
    }
    // Allesichtbar and Symbolleiste1 were both triggered in the loop above; these values show that
    // neither took effect.
    EXPECT_EQ(pw.alles_sichtbar, 0);
    EXPECT_TRUE(f.aktion("Symbolleiste1")->isChecked());
}

TEST_F(Ansicht, RasterWinkelrasterBlattUndEbenenschalter)
{
    TFenster& f = bereit();
    auto a = [&f](const char* n) { return f.aktion(QLatin1String(n)); };

    const char* koordinaten[3] = {"Keine1", "kar1", "polar1"};
    // The order reaches every display from a different one, and kar1 a second time coming from
    // Keine1. After each step exactly one of the three may be checked: for i = 2 only polar1.
    for (int i : {1, 2, 0, 1}) {
        a(koordinaten[i])->trigger();
        EXPECT_EQ(pw.koordinatenanzeige, i);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a(koordinaten[k])->isChecked(), k == i) << koordinaten[k];
    }

    // F6 flips the crosshair as the menu item does.
    const uint8_t kreuz = pw.fadenkreuz_gross;
    a("Fadenkreuz2")->trigger();
    EXPECT_NE(pw.fadenkreuz_gross, kreuz);
    EXPECT_EQ(a("Fadenkreuz1")->isChecked(), pw.fadenkreuz_gross != 0);
    a("Fadenkreuz2")->trigger();

    // Grid and angle grid exclude each other.
    pw.rasterfang = pw.winkelraster = 0;
    knopf_klicken("ToolButton185");
    EXPECT_EQ(pw.winkelraster, 1);
    // Switching one grid on must clear the other's switch and also release its button and menu
    // mark, so both the values and the actions are checked, in both directions.
    knopf_klicken("ToolButton11");
    EXPECT_EQ(pw.rasterfang, 1);
    EXPECT_EQ(pw.winkelraster, 0);
    EXPECT_FALSE(a("ToolButton185")->isChecked());
    EXPECT_TRUE(a("Raster3")->isChecked());
    knopf_klicken("ToolButton185");
    EXPECT_EQ(pw.winkelraster, 1);
    EXPECT_EQ(pw.rasterfang, 0);
    EXPECT_FALSE(a("ToolButton11")->isChecked());
    EXPECT_FALSE(a("Raster3")->isChecked());
    // Clicking the active grid's button again turns it off without bringing the other one back.
    knopf_klicken("ToolButton185");
    EXPECT_EQ(pw.winkelraster, 0);
    EXPECT_EQ(pw.rasterfang, 0);

    // The sheet view moves the whole-view key between its two commands.
    for (int runde = 0; runde < 2; ++runde) {
        // Two triggers pass through both states, so the checks hold for the sheet view on and off,
        // whichever came first.
        a("Layoutansicht1")->trigger();
        const bool an = pw.blattdarstellung;
        EXPECT_EQ(a("GesamtesBlatt1")->isEnabled(), an);
        EXPECT_EQ(a("ToolButton8")->isEnabled(), an);
        EXPECT_EQ(a("GesamteZeichnung1")->isEnabled(), !an);
        EXPECT_EQ(f.menue("Bltter1")->menuAction()->isEnabled(), an);
        // Home must belong to one of the two commands at a time: Qt treats a shortcut shared by
        // two enabled actions as ambiguous and triggers neither. The other command therefore has
        // to hold an empty sequence.
        EXPECT_EQ(a("GesamtesBlatt1")->shortcut(), an ? QKeySequence(Qt::Key_Home) : QKeySequence());
        EXPECT_EQ(a("GesamteZeichnung1")->shortcut(), an ? QKeySequence() : QKeySequence(Qt::Key_Home));
    }
    // Makes sure the sheet view is on, so that Normalansicht1 has something to switch off. Its
    // second trigger shows that it sets the state and does not toggle it.
    if (!pw.blattdarstellung) a("Layoutansicht1")->trigger();
    a("Normalansicht1")->trigger();
    EXPECT_EQ(pw.blattdarstellung, 0);
    a("Normalansicht1")->trigger();
    EXPECT_EQ(pw.blattdarstellung, 0);

    a("Allesichtbar")->trigger();
    EXPECT_EQ(pw.alles_sichtbar, 1);
    EXPECT_FALSE(a("SichtbarePlanteile1")->isEnabled());
    EXPECT_FALSE(a("SichtbareFolien1")->isEnabled());
    a("Allesichtbar")->trigger();
    EXPECT_EQ(pw.alles_sichtbar, 0);
    EXPECT_TRUE(a("SichtbarePlanteile1")->isEnabled());

    // With the guide-line group chosen, the guide lines cannot be hidden.
    knopf_klicken("Toolbutton160");
    ASSERT_EQ(pw.sichtbar_hilfslinien, 1);
    a("Hilfslinien2")->trigger();
    a("Hilfslinie1")->trigger();
    EXPECT_EQ(pw.sichtbar_hilfslinien, 1);
    EXPECT_TRUE(a("Hilfslinien2")->isChecked());
}

// A new drawing shows the workspace with each visibility button down exactly
// when its switch is on, whichever way the switches were set meanwhile.
TEST_F(Ansicht, NeueZeichnungStelltDieSichtbarkeitsknoepfeNachDenSchaltern)
{
    TFenster& f = bereit();
    const std::pair<const char*, uint8_t*> knoepfe[] = {
        {"ToolButton14", &pw.sichtbar_flaechen},   {"ToolButton15", &pw.sichtbar_schraffuren},
        {"ToolButton16", &pw.sichtbar_texte},      {"ToolButton17", &pw.sichtbar_vermassung},
        {"ToolButton18", &pw.sichtbar_bitmaps},    {"ToolButton19", &pw.sichtbar_stiftbreiten},
        {"ToolButton12", &pw.sichtbar_hilfslinien}, {"ToolButton84", &pw.sichtbar_symbole},
        {"ToolButton11", &pw.rasterfang},
    };
    // The second pattern is the inverse of the first, so each button is checked both down and up.
    for (int muster = 0; muster < 2; ++muster) {
        int i = 0;
        // Written straight into the switches, past the actions, so the buttons can only match if
        // the new drawing sets them.
        for (const auto& [knopf, schalter] : knoepfe) *schalter = uint8_t((i++ + muster) % 2);
        pw.zeichnung_geaendert = 0;
        f.aktion("Neu1")->trigger();
        // The counter restarts so each entry gets the same index as when it was set. The expected
        // state comes from the pattern, not from the switch: ToolButton16 has index 2, so pattern
        // 1 gives 3 % 2 = 1, button down.
        i = 0;
        for (const auto& [knopf, schalter] : knoepfe)
            EXPECT_EQ(f.aktion(knopf)->isChecked(), (i++ + muster) % 2 == 1) << knopf << " pattern " << muster;
    }
}

// F6 while a drawing tool holds the pointer on the surface: the small
// crosshair brings the mouse cursor back, the big one hides it at once.
TEST_F(Ansicht, F6ZeigtDenMauszeigerMitKleinemFadenkreuzUndVerstecktIhnMitGrossem)
{
    TFenster& f = bereit();
    pw.fangen_aktiv = 0;
    // Goes through the menu action instead of writing the switch, and only when needed, since the
    // action would otherwise turn the big crosshair off.
    if (!pw.fadenkreuz_gross) f.aktion("Fadenkreuz1")->trigger();
    knopf_klicken("Toolbutton161");
    maus(QEvent::MouseMove, 200, 200);
    maus(QEvent::MouseMove, 210, 200);
    const QWidget* z = f.Zeichenflaeche();
    // The starting point must be real: if the pointer were not held and hidden here, the later
    // checks for its return would prove nothing.
    ASSERT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 1);
    ASSERT_EQ(z->cursor().shape(), Qt::BlankCursor);

    f.aktion("Fadenkreuz2")->trigger();
    EXPECT_EQ(pw.fadenkreuz_gross, 0);
    // No mouse move lies between F6 and this check, so the command itself has to change the
    // cursor. The move that follows then shows that mouse handling does not hide it again.
    EXPECT_NE(z->cursor().shape(), Qt::BlankCursor) << "small crosshair, cursor still hidden";
    maus(QEvent::MouseMove, 220, 200);
    EXPECT_NE(z->cursor().shape(), Qt::BlankCursor) << "hidden again by a move";
    EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 1);

    f.aktion("Fadenkreuz2")->trigger();
    EXPECT_EQ(pw.fadenkreuz_gross, 1);
    // Again checked before any move, and the pointer must still be held by the tool after both
    // flips.
    EXPECT_EQ(z->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(fenster::fensterwerte.cursorgrenze_aktiv, 1);
}

} // namespace
