// The "&Makros" menu of the main window: macro files run, the autostart
// macro, the user menus, and a macro that waits for a click in the drawing.

#include "../../mainwindow/fenster_test.h"
#include "../makrotest.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QTimer>

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "macro/forms/makroeditor.h"
#include "mainwindow/fenster_makros.h"
#include "forms/panel_anschluesse.h"
#include "model/funktionen.h"
#include "platform/system.h"

namespace {

// Stands in for the dialogs of the macro menu and records what each run leaves on the stack. Tests
// set gewaehlt and namen before they trigger a menu item, and read laeufe afterwards; the number
// of its entries is the number of finished runs.
class Makromenue : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
        // An empty gewaehlt acts like a cancelled dialog. The folder and the proposal are kept so
        // that a test can check what the dialog was offered.
        fenster::makromenueanschluesse().makrodatei_waehlen = [this](const QString& o, const QString& v) {
            dialogordner = o;
            dialogvorschlag = v;
            return gewaehlt;
        };
        // Names are used up in order, one for each question. Once the list is empty, the answer is
        // an empty text, as after a cancel.
        fenster::panelanschluesse().texteingabe = [this](const QString& titel, const QString& frage, int) {
            fragen << titel + " | " + frage;
            return namen.isEmpty() ? QString() : namen.takeFirst();
        };
        // What a run leaves on the stack before its end empties it.
        arbeit = makro::bei_laufende([this] {
            QStringList s;
            // Lowest value first, joined with blanks. A string with a blank in it therefore can't
            // be told from two values: "1 zwei drei" stands for two entries.
            for (int i = 0; i < makro::makrowerte.stapelhoehe; ++i) s << makro::makrowerte.stapel[size_t(i)];
            laeufe << s.join(' ');
        });
    }
    void TearDown() override
    {
        // The work registered in SetUp holds a pointer to this object and has to be taken out
        // before the object goes, or a later run would call into freed memory.
        makro::laufarbeit_entfernen(arbeit);
        fenster::makromenueanschluesse().makrodatei_waehlen = [](const QString&, const QString&) { return QString(); };
        Fenstertest::TearDown();
    }
    QString mak(const char* name, const QByteArray& inhalt) { return datei_schreiben(name, inhalt); }
    // Menus and actions are found by object name. An unknown name gives a null pointer.
    QAction* eintrag(const QString& name) const { return fenster->findChild<QAction*>(name); }
    QMenu* menue(const QString& name) const { return fenster->findChild<QMenu*>(name); }
    static void warten(int ms)
    {
        // Keeps handling events while it waits. A plain sleep would also stop the timers that the
        // resumed macro depends on.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Until the resumed run has ended (a slow sanitized run may need more
    // than a few timer ticks), then a little longer for its end steps.
    void warten_auf_lauf(int hoechstens_ms = 120000)
    {
        // laeufe must be empty when this is called, or the wait ends at once. Running out of time
        // is no failure here; it shows in the caller's check of laeufe.
        QElapsedTimer t;
        t.start();
        while (laeufe.isEmpty() && t.elapsed() < hoechstens_ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
        warten(50);
    }

    // The number under which the end-of-run work is registered, needed to remove it again.
    int arbeit = 0;
    QString gewaehlt, dialogordner, dialogvorschlag;
    QStringList namen, fragen, laeufe;
};

TEST_F(Makromenue, AMacroFileRunsAndTheEditorsProgramComesBack)
{
    TFenster& f = bereit();
    auto& w = makro::makrowerte;
    // Plays the part of a program already loaded by the editor. A file run uses the same global
    // program, so it has to put this one back.
    w.programm = {"editor", "#", "#"};
    w.makroverzeichnis = pfad("vorher/");
    // A macro file holds one token per line and ends with two "#" lines; 0xA7 is the one-byte form
    // of §. A text starting with a hex digit, such as "drei", would be drawn into the escape and
    // has to be split off into its own literal.
    gewaehlt = mak("Lauf.MAK", "1\r\n$@\xA7zwei drei\r\n#\r\n#\r\n");
    knopf("Makroausfhren1");
    EXPECT_EQ(dialogordner, pfad("vorher/"));
    EXPECT_EQ(laeufe, QStringList{"1 zwei drei"});
    EXPECT_EQ(w.programm, (QStringList{"editor", "#", "#"}));
    EXPECT_EQ(w.stapelhoehe, 0);
    // The file lies one level above "vorher/", so a run that took over the folder of its file
    // would be noticed here.
    EXPECT_EQ(w.makroverzeichnis, pfad("vorher/"));
    EXPECT_EQ(files::dateiwerte.makroquellordner, pfad("vorher/"));
    EXPECT_FALSE(f.findChild<QLabel*>("Makropanel")->isVisible());
    EXPECT_TRUE(f.menue("Datei1")->menuAction()->isEnabled()) << "the window is not left locked";
    EXPECT_FALSE(fenster::makroeditor(f)->isVisible());

    // Cancelled, or a file that is gone: nothing runs, nothing is said.
    for (const QString& datei : {QString(), pfad("weg.MAK")}) {
        gewaehlt = datei;
        knopf("Makroausfhren1");
    }
    EXPECT_EQ(laeufe.size(), 1);
    EXPECT_TRUE(meldungen.empty());
    // A file that is no macro is reported; the editor's program stays.
    gewaehlt = mak("Bild.MAK", QByteArray("\x89PNG\0\0", 6));
    knopf("Makroausfhren1");
    EXPECT_TRUE(meldung_enthaelt("Bild.MAK ist kein Makro"));
    EXPECT_EQ(w.programm, (QStringList{"editor", "#", "#"}));
    EXPECT_TRUE(f.menue("Datei1")->menuAction()->isEnabled());
}

TEST_F(Makromenue, TheAutostartMacroIsChosenRemovedAndRunByANewDrawing)
{
    TFenster& f = bereit();
    f.timer("Timer7")->stop(); // the start-up's autostart is not under test here
    auto& pw = model::pw;
    QAction* entfernen = f.aktion("Autostartmakroentfernen1");
    EXPECT_FALSE(entfernen->isEnabled());
    const QString start = mak("Start.MAK", "$@\xA7gestartet\r\n#\r\n#\r\n");
    gewaehlt = start;
    knopf("AutostartMakros1");
    EXPECT_EQ(pw.autostartmakro, start);
    EXPECT_TRUE(entfernen->isEnabled());
    // The dialog proposes the current autostart macro; cancelling leaves none.
    gewaehlt.clear();
    knopf("AutostartMakros1");
    EXPECT_EQ(dialogvorschlag, start);
    EXPECT_TRUE(pw.autostartmakro.isEmpty());
    EXPECT_TRUE(entfernen->isEnabled());

    pw.autostartmakro = start;
    pw.zeichnung_geaendert = 0;
    knopf("Neu1");
    EXPECT_EQ(laeufe, QStringList{"gestartet"});

    // One answer for each of the next two clicks: the first keeps the macro, the second removes
    // it. Both clicks ask, hence the count of 2 below.
    antworten = {platform::Antwort::nein, platform::Antwort::ja};
    knopf("Autostartmakroentfernen1");
    EXPECT_EQ(pw.autostartmakro, start);
    knopf("Autostartmakroentfernen1");
    EXPECT_TRUE(pw.autostartmakro.isEmpty());
    EXPECT_FALSE(entfernen->isEnabled());
    EXPECT_EQ(meldungen_mit("Soll das Autostartmakro entfernt werden?"), 2);
    EXPECT_FALSE(f.aktion("Menspeichern1")->isEnabled());
    EXPECT_FALSE(f.aktion("Menstrukturladen1")->isEnabled());
}

TEST_F(Makromenue, AnAutostartMacroKeptFromTheLastRunCanBeRemovedAtOnce)
{
    // Kept by the last run's settings, read after the window is built.
    model::pw.autostartmakro = mak("Start.MAK", "#\r\n#\r\n");
    // The path is written while it is set and cleared right after, so only reading the settings at
    // the start can bring it back.
    ASSERT_TRUE(files::ini_standardpfade_schreiben());
    model::pw.autostartmakro.clear();
    TFenster& f = starten();
    f.timer("Timer7")->stop(); // the start-up's autostart is not under test here
    EXPECT_TRUE(f.aktion("Autostartmakroentfernen1")->isEnabled());
}

TEST_F(Makromenue, UserMenusHoldSubmenusWhoseEntriesRunTheirMacros)
{
    TFenster& f = bereit();
    // One name for each of the five menus the window has room for. The menus are then named M11 to
    // M51, with their own number as the first digit.
    namen = {"Wände", "Türen", "Fenster", "Dächer", "Treppen"};
    for (int i = 0; i < 5; ++i) knopf("NeuesMenerstellen1");
    EXPECT_EQ(fragen.value(0), QStringLiteral("Neues Menü für Makros erstellen | Bitte geben Sie den Namen für das "
                                              "neue Menü ein"));
    EXPECT_FALSE(f.aktion("NeuesMenerstellen1")->isVisible()) << "five menus at most";
    ASSERT_NE(menue("M11"), nullptr);
    EXPECT_EQ(menue("M11")->title(), QStringLiteral("Wände"));
    EXPECT_TRUE(menue("M51")->menuAction()->isVisible());

    // The first submenu follows a separator, the second does not.
    namen = {"Mauerwerk", "Beton"};
    knopf("NeueGruppeerstellen1");
    knopf("NeueGruppeerstellen1");
    QStringList aufbau;
    for (QAction* a : menue("M11")->actions()) aufbau << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(aufbau,
              (QStringList{"Dieses Menü entfernen", "Neues Untermenü erstellen...", "-", "Mauerwerk", "Beton"}));

    // Two entries may bind the same file; each runs it.
    const QString wand = mak("Wand.MAK", "$@\xA7Wand\r\n#\r\n#\r\n");
    gewaehlt = wand;
    namen = {"Wand 24", "Wand 36"};
    // The names give menu, submenu and entry. Entry 0 is "Makro hinzufügen..." itself; the macros
    // added by it count from 1.
    eintrag("Makroeintrag_1_1_0")->trigger();
    eintrag("Makroeintrag_1_1_0")->trigger();
    aufbau.clear();
    for (QAction* a : menue("Makrogruppe_1_1")->actions()) aufbau << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(aufbau, (QStringList{"Makro hinzufügen...", "-", "Wand 24", "Wand 36"}));
    eintrag("Makroeintrag_1_1_2")->trigger();
    eintrag("Makroeintrag_1_1_1")->trigger();
    EXPECT_EQ(laeufe, (QStringList{"Wand", "Wand"}));
    // An empty name or a cancelled file adds nothing.
    namen = {QString()};
    eintrag("Makroeintrag_1_1_0")->trigger();
    namen = {"ohne Datei"};
    gewaehlt.clear();
    eintrag("Makroeintrag_1_1_0")->trigger();
    // Still the adding item, the separator and the two macros.
    EXPECT_EQ(menue("Makrogruppe_1_1")->actions().size(), 4);

    // Marking menu 4 and unmarking it changes its own item only.
    knopf("DiesesMenentfernen4");
    EXPECT_EQ(f.aktion("DiesesMenentfernen4")->text(), QStringLiteral("Dieses Menü nicht entfernen"));
    EXPECT_EQ(f.aktion("DiesesMenentfernen3")->text(), QStringLiteral("Dieses Menü entfernen"));
    // value(0) gives an invalid size with width -1 if the menu has no icon, so a missing mark
    // fails the check without an access beyond the list.
    EXPECT_GE(menue("M41")->menuAction()->icon().availableSizes().value(0).width(), 11);
    EXPECT_EQ(meldungen_mit("Dieses Menü ist zum Löschen markiert und wird beim nächsten Neustart entfernt."), 1);
    knopf("DiesesMenentfernen4");
    EXPECT_EQ(f.aktion("DiesesMenentfernen4")->text(), QStringLiteral("Dieses Menü entfernen"));
}

TEST_F(Makromenue, AnEditorMacroWaitingForAClickResumesWhenTheWindowHandsItBack)
{
    TFenster& f = bereit();
    // Replaces the keyword by one that does nothing but pause, so the test needs no real click in
    // the drawing.
    Ersatzbefehl warten_auf_klick("GETCURSOR", [](const QString&) { makro::eingabe_abwarten(); });
    knopf("Editor1");
    TMakroeditor* editor = fenster::makroeditor(f);
    ASSERT_TRUE(editor->isVisible());
    editor->spbNewClick();
    editor->quelltext()->setPlainText("1 GETCURSOR 2");
    // Waiting switches the window to another function. The number is noted so that the end can
    // show that the user's former function is back.
    const int funktion = model::pw.funktionsnummer;
    editor->Button1Click();
    EXPECT_FALSE(editor->isVisible()) << "the editor gives way to the drawing";
    EXPECT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe);
    EXPECT_TRUE(f.findChild<QLabel*>("Makropanel")->isVisible());
    EXPECT_TRUE(laeufe.isEmpty());

    platform::oberflaeche().makro_fortsetzen(); // the awaited click
    EXPECT_TRUE(editor->isVisible());
    warten_auf_lauf();
    EXPECT_EQ(laeufe, QStringList{"1 2"});
    EXPECT_EQ(model::pw.funktionsnummer, funktion);
    EXPECT_FALSE(f.findChild<QLabel*>("Makropanel")->isVisible());
    // A run without the debug panel shifts the editor 5000 to the left, so any position above
    // -1000 means the shift was undone.
    EXPECT_GT(editor->x(), -1000) << "the window is back in place";
}

TEST_F(Makromenue, AFileMacroWaitingForAClickResumesBeforeTheEditorWasEverOpened)
{
    TFenster& f = bereit();
    Ersatzbefehl warten_auf_klick("GETCURSOR", [](const QString&) { makro::eingabe_abwarten(); });
    // The values stand on both sides of the pause. "1 2" at the end proves that the stack outlived
    // the wait and that the run went on behind GETCURSOR and did not start again.
    gewaehlt = mak("Warten.MAK", "1\r\nGETCURSOR\r\n2\r\n#\r\n#\r\n");
    const int funktion = model::pw.funktionsnummer;
    knopf("Makroausfhren1");
    EXPECT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe);
    EXPECT_TRUE(laeufe.isEmpty());

    platform::oberflaeche().makro_fortsetzen(); // the awaited click
    warten_auf_lauf();
    EXPECT_EQ(laeufe, QStringList{"1 2"});
    EXPECT_EQ(model::pw.funktionsnummer, funktion);
    EXPECT_FALSE(f.findChild<QLabel*>("Makropanel")->isVisible());
    EXPECT_FALSE(fenster::makroeditor(f)->isVisible()) << "a file run does not show the editor";
}

} // namespace
