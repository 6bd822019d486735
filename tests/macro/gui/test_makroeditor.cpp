/*
 * Drives the macro editor window through its named buttons and checks what a user would see: tabs,
 * colouring, debug panel, saved files and questions. A test first sets what the dialogs will
 * answer (oeffnen_ziel, speicher_ziel, antworten), then clicks, then reads the widgets, the
 * recorded meldungen and the bytes on disk. These answers have to be in place before the click,
 * because the dialog is answered during it. The macro folder and the run's hooks are global state
 * shared with the macro code, so some tests set or clear them before they act. Tabs in the tab bar
 * count from 0, while the editor's own source numbers count from 1.
 */
#include "makroeditor_test.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>

#include "macro/makrocompiler.h"
#include "platform/programmpfade.h"

namespace {

// The result has n entries whatever the table holds, because a cell without an item reads as an
// empty string. A caller can therefore ask for one row more than it expects and so prove that the
// column ends there.
QStringList spalte(const QTableWidget* t, int s, int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i) r << (t->item(i, s) ? t->item(i, s)->text() : QString());
    return r;
}

} // namespace

TEST_F(Makroeditortest, ATypedSourceRunsAndTheDebugPanelShowsStackVariablesAndTokens)
{
    EXPECT_FALSE(teil("Button1")->isEnabled()) << "no tab, nothing to run";
    EXPECT_FALSE(editor->quelltext()->isVisible());
    klicken("spbNew");
    EXPECT_TRUE(editor->quelltext()->isVisible());
    // The source covers three rules of the scanner: the text after % is dropped up to the line
    // end, a blank inside parentheses does not split the string, and x[i] stays one token.
    tippen("1 2 % zwei Zahlen\n(drei vier) x[i]");
    klicken("CheckBox1");
    EXPECT_TRUE(teil("Panel4")->isVisible());
    // Taken before the run so that both modes can be compared with it: with the debug panel on,
    // the window must not move at all.
    const int links = editor->x();
    klicken("Button1");
    EXPECT_EQ(stapel(), (QStringList{"1", "2", "drei vier", "x[i]"}));
    // Five rows are read for four values; the empty fifth shows that nothing follows the top of
    // the stack.
    EXPECT_EQ(spalte(teil<QTableWidget>("Stack"), 0, 5), (QStringList{"1", "2", "drei vier", "x[i]", ""}));
    EXPECT_EQ(spalte(teil<QTableWidget>("Variablen"), 0, 3), (QStringList{"workb", "workh", "pi"}));
    auto* programm = teil<QListWidget>("Programm");
    QStringList tokens;
    for (int i = 0; i < programm->count(); ++i) tokens << programm->item(i)->text();
    // In the token list a string carries the mark $@§ in front, which the stack no longer shows.
    // Two "#" tokens close the program, so four source tokens give six list rows.
    EXPECT_EQ(tokens, (QStringList{"1", "2", "$@§drei vier", "x[i]", "#", "#"}));
    EXPECT_TRUE(teil<QLabel>("Label10")->text().endsWith(" s"));
    EXPECT_EQ(teil<QLabel>("Label9")->text(), QStringLiteral("0"));
    EXPECT_EQ(editor->x(), links);
    // The run saved the source of the tab first (it has two lines).
    EXPECT_TRUE(QFileInfo::exists(editor->startverzeichnis() + "Source_1_autosave.qdq"));

    // Without debug mode the window leaves the screen during the run and comes back.
    klicken("CheckBox1");
    int waehrend = links;
    // The hook is called while the run is under way, the one moment at which the shifted position
    // can be seen. Had it not been called, waehrend would still equal links and the next check
    // would fail.
    makro::laufanschluesse().statustext = [&](const QString&) { waehrend = editor->x(); };
    klicken("Button1");
    EXPECT_EQ(waehrend, links - 5000);
    EXPECT_EQ(editor->x(), links);
}

// "Neu" and "Öffnen" start a tab whose debug panel lists no tokens: those
// of the tab run before do not stay in "Programm".
TEST_F(Makroeditortest, NewAndOpenedTabsListNoTokensOfTheTabBefore)
{
    const QString quelle = datei_schreiben("Drei.QDQ", "3 4\r\n");
    auto* programm = teil<QListWidget>("Programm");
    klicken("CheckBox1");
    ASSERT_TRUE(teil<QCheckBox>("CheckBox1")->isChecked()) << "the debug panel shown";
    // Each round opens its own tab, runs it to fill the list, and only then presses the button
    // under test. The "spbOpen" round thus does not depend on what the first round left behind.
    for (const char* knopf : {"spbNew", "spbOpen"}) {
        SCOPED_TRACE(knopf);
        klicken("spbNew");
        tippen("1 2");
        klicken("Button1");
        // Without this the check for an empty list below could pass although the run had listed
        // nothing.
        ASSERT_GT(programm->count(), 0) << "the run listed its tokens";
        oeffnen_ziel = quelle;
        klicken(knopf);
        EXPECT_EQ(programm->count(), 0);
    }
}

TEST_F(Makroeditortest, TheSourceIsColouredAfterHalfASecondOfRest)
{
    klicken("spbNew");
    tippen("add (a (b)) % Summe\nx");
    // Turns the formats of one line into comparable tuples of start, length, bold and colour. A
    // format without a foreground gives an invalid QColor, which keeps "no colour set" apart from
    // an explicit black.
    const auto formate = [this](int zeile) {
        QList<std::tuple<int, int, bool, QColor>> r;
        const QTextBlock b = editor->quelltext()->document()->findBlockByNumber(zeile);
        for (const auto& f : b.layout()->formats())
            r.append({f.start, f.length, f.format.fontWeight() == QFont::Bold,
                      f.format.hasProperty(QTextFormat::ForegroundBrush) ? f.format.foreground().color() : QColor()});
        return r;
    };
    // uhr is the clock that the rest time is measured with, so the test sets the limit exactly: at
    // 500 ms nothing may happen, at 501 ms the colouring is due. The real waiting afterwards only
    // lets the editor's timer fire.
    uhr += 500;
    warten(40);
    EXPECT_TRUE(formate(0).isEmpty()) << "500 ms are not yet rest enough";
    uhr += 1;
    warten_bis([&] { return !formate(0).isEmpty(); });
    // Positions in "add (a (b)) % Summe": the keyword takes 0 to 2, the outer parentheses stand at
    // 4 and 10, the blue string between them is 5 to 9 with its inner pair included, and the grey
    // comment runs from 12 for 7 characters. Keywords are found in lower case too.
    const QList<std::tuple<int, int, bool, QColor>> erwartet = {
        {0, 3, true, QColor()},
        {4, 1, true, QColor()},
        {5, 5, false, QColor(Qt::blue)},
        {10, 1, true, QColor()},
        {12, 7, false, QColor(0xC0, 0xC0, 0xC0)},
    };
    EXPECT_EQ(formate(0), erwartet);
    // Switching the check off turns everything black; on again colours it and times the pass.
    teil<QLabel>("Label10")->clear();
    klicken("CheckBox2");
    EXPECT_TRUE(formate(0).isEmpty());
    klicken("CheckBox2");
    // Checked without moving the clock: switching the check on colours within the click and does
    // not wait for the rest time.
    EXPECT_EQ(formate(0), erwartet);
    EXPECT_TRUE(teil<QLabel>("Label10")->text().endsWith(" s"));
    // A changed line alone is scanned again.
    tippen(" DUP");
    uhr += 600;
    warten_bis([&] { return !formate(1).isEmpty(); });
    EXPECT_EQ(formate(1), (QList<std::tuple<int, int, bool, QColor>>{{2, 3, true, QColor()}}));
    EXPECT_EQ(formate(0), erwartet);
}

TEST_F(Makroeditortest, TabsKeepTheirTextsCaptionsAndFolders)
{
    auto* seiten = editor->seiten();
    auto& verzeichnis = makro::makrowerte.makroverzeichnis;
    const char* texte[] = {"eins", "zwei", "drei"};
    for (int i = 0; i < 3; ++i) {
        klicken("spbNew");
        tippen(texte[i]);
        // The folder is global, not a property of the tab bar. It is set while tab i is the
        // current one, and the editor has to store it with that tab when the next one takes over.
        verzeichnis = QStringLiteral("/ordner%1/").arg(i + 1);
        seiten->setTabText(i, QStringLiteral("T%1.QDQ").arg(i + 1));
    }
    seiten->setCurrentIndex(0);
    EXPECT_EQ(editor->quelltext()->toPlainText(), QStringLiteral("eins"));
    EXPECT_EQ(verzeichnis, QStringLiteral("/ordner1/"));
    // The text comes back plain and is coloured again at once.
    editor->quelltext()->setPlainText("eins DUP");
    // Going away and back makes the editor store the changed text and load it again. In "eins DUP"
    // the keyword starts at 5, and its format must be there without any rest time.
    seiten->setCurrentIndex(2);
    seiten->setCurrentIndex(0);
    const QTextBlock b = editor->quelltext()->document()->firstBlock();
    ASSERT_EQ(b.layout()->formats().size(), 1);
    EXPECT_EQ(b.layout()->formats()[0].start, 5);
    EXPECT_EQ(b.layout()->formats()[0].format.fontWeight(), QFont::Bold);
    seiten->setCurrentIndex(1);
    EXPECT_EQ(editor->quelltext()->toPlainText(), QStringLiteral("zwei"));
    seiten->setCurrentIndex(0);
    // Typed and never saved: each close asks, "Nein" discards.
    antworten = {platform::Antwort::nein, platform::Antwort::nein, platform::Antwort::nein};
    klicken("spbclose");
    ASSERT_EQ(seiten->count(), 2);
    EXPECT_EQ(seiten->tabText(0), QStringLiteral("T2.QDQ"));
    EXPECT_EQ(seiten->tabText(1), QStringLiteral("T3.QDQ"));
    // The remaining sources move up: the former second is now number 1 and the former third number
    // 2, each with its own text and folder. tabtext and tabordner count from 1, unlike tabText
    // above.
    EXPECT_EQ(editor->tabtext(1), QStringLiteral("zwei"));
    EXPECT_EQ(editor->tabordner(2), QStringLiteral("/ordner3/"));
    // Which tab is shown after the close is left open here; what counts is that the visible text
    // belongs to the source the editor takes as current.
    EXPECT_EQ(editor->quelltext()->toPlainText(), editor->tabtext(editor->aktueller_quelltext()));
    klicken("spbclose");
    klicken("spbclose");
    EXPECT_FALSE(editor->quelltext()->isVisible());
    EXPECT_FALSE(teil("spbclose")->isEnabled());
    EXPECT_FALSE(teil("Button1")->isEnabled());

    // Ten tabs at most.
    for (int i = 0; i < 10; ++i) klicken("spbNew");
    EXPECT_FALSE(teil("spbNew")->isEnabled());
    EXPECT_FALSE(teil("spbOpen")->isEnabled());
    klicken("spbclose");
    EXPECT_TRUE(teil("spbNew")->isEnabled());
    EXPECT_TRUE(teil("spbOpen")->isEnabled());
}

TEST_F(Makroeditortest, SearchesFindTheNextMatchAndSelectVariables)
{
    klicken("spbNew");
    tippen("abc x\nABC");
    auto* q = editor->quelltext();
    QTextCursor c = q->textCursor();
    // Typing leaves the cursor at the end, and the search goes forward from the cursor, so it has
    // to start at the top.
    c.setPosition(0);
    q->setTextCursor(c);
    teil<QLineEdit>("Edit1")->setText("abc");
    // In "abc x\nABC" the line break is position 5, so the second match covers 6 to 9; case does
    // not matter. The third search finds nothing further, does not wrap round, and leaves the
    // selection where it was.
    const std::pair<int, int> funde[] = {{0, 3}, {6, 9}, {6, 9}};
    for (const auto& [von, bis] : funde) {
        klicken("Button4");
        EXPECT_EQ(q->textCursor().selectionStart(), von);
        EXPECT_EQ(q->textCursor().selectionEnd(), bis);
    }
    EXPECT_EQ(teil<QLabel>("Statuspanel")->text(), QStringLiteral(" Zeile 2"));

    klicken("CheckBox1");
    // The variable table is filled by a run, so one is needed before Button9 has anything to
    // search.
    klicken("Button1");
    auto* variablen = teil<QTableWidget>("Variablen");
    teil<QLineEdit>("Edit2")->setText("WORKH");
    klicken("Button9");
    // workh is the second variable after workb, hence row 1, and is found although it is typed in
    // capitals. A name that does not exist must leave this row selected.
    EXPECT_EQ(variablen->currentRow(), 1);
    teil<QLineEdit>("Edit2")->setText("gibtsnicht");
    klicken("Button9");
    EXPECT_EQ(variablen->currentRow(), 1);
}

TEST_F(Makroeditortest, KeywordHelpUsesTheHelpOrder)
{
    auto* liste = teil<QListWidget>("Memo1");
    EXPECT_EQ(liste->count(), 175);
    for (const char* w : {"ADD", "RSPLINE", "!"}) {
        liste->setCurrentItem(liste->findItems(w, Qt::MatchExactly).value(0));
        klicken("Button2");
    }
    // The help number is 20000 plus the keyword's place in the help order, counted from 0. With
    // 175 keywords the numbers end at 20174, so "!" and RSPLINE check both ends of the range.
    EXPECT_EQ(hilfen, (std::vector<int>{20006, 20174, 20000}));
}

TEST_F(Makroeditortest, SourcesAreOpenedSavedWithBackupsAndCompiledIntoMacros)
{
    // The file is written in its stored form, with CRLF and a one-byte ä (0xE4). The editor must
    // show "\n" and a proper ä, which tests both the line ends and the decoding.
    const QString wand = datei_schreiben("Wand.QDQ", "10 20\r\n(W\xE4nde) SHOW\r\n");
    oeffnen_ziel = wand;
    klicken("spbOpen");
    EXPECT_EQ(dialogordner, editor->startverzeichnis()) << "no macro folder yet";
    ASSERT_EQ(editor->seiten()->count(), 1);
    EXPECT_EQ(editor->seiten()->tabText(0), QStringLiteral("Wand.QDQ"));
    EXPECT_EQ(editor->quelltext()->toPlainText(), QStringLiteral("10 20\n(Wände) SHOW\n"));
    EXPECT_EQ(makro::makrowerte.makroverzeichnis, ordner.path() + "/");

    // Saving proposes the file's name in the macro folder and keeps the old version.
    speicher_ziel = wand;
    // After opening, the cursor stands at the start of the text, so "30" becomes a new first line.
    tippen("30\n");
    klicken("spbSave");
    EXPECT_EQ(vorschlaege, QStringList{"Wand"});
    EXPECT_EQ(dialogordner, ordner.path() + "/");
    QString text;
    // The backup holds the text as it was before this save, that is without the 30.
    makro::quelle_laden(pfad("Wand.QDB"), text);
    EXPECT_EQ(text, QStringLiteral("10 20\n(Wände) SHOW\n"));

    // The type "Makro" writes the tokens; the source file stays as it was.
    speichertyp = 2;
    speicher_ziel = pfad("Wand.MAK");
    editor->quelltext()->moveCursor(QTextCursor::End);
    tippen(" ADD");
    klicken("spbSave");
    QStringList tokens;
    EXPECT_EQ(makro::tokenliste_laden(pfad("Wand.MAK"), tokens), makro::Tladefehler::keiner);
    // The tokens come from the text in the editor, including the ADD that was typed after the last
    // source save. Line ends leave no trace in the list.
    EXPECT_EQ(tokens, (QStringList{"30", "10", "20", "$@§Wände", "SHOW", "ADD", "#", "#"}));
    makro::quelle_laden(wand, text);
    EXPECT_EQ(text, QStringLiteral("30\n10 20\n(Wände) SHOW\n"));

    // A new tab proposes nothing.
    klicken("spbNew");
    // An empty target stands for a cancelled dialog: the proposal is still recorded, but nothing
    // is written.
    speicher_ziel.clear();
    klicken("spbSave");
    EXPECT_EQ(vorschlaege.last(), QString());
}

TEST_F(Makroeditortest, AFileThatIsNoSourceOpensNoTab)
{
    // The number of messages differs by case: a missing file and a cancelled dialog are passed
    // over in silence, and only a file with foreign content is reported.
    const struct {
        QString datei;
        int meldungen;
    } faelle[] = {
        {pfad("fehlt.QDQ"), 0},
        {datei_schreiben("bild.QDQ", QByteArray("GIF89a\0\0", 8)), 1},
        {QString(), 0},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        oeffnen_ziel = f.datei;
        klicken("spbOpen");
        EXPECT_EQ(int(meldungen.size()), f.meldungen) << f.datei.toStdString();
        EXPECT_EQ(editor->seiten()->count(), 0);
        EXPECT_TRUE(teil<QCheckBox>("CheckBox2")->isChecked()) << "the check is switched back on";
        if (f.meldungen) {
            EXPECT_TRUE(meldung_enthaelt("bild.QDQ ist kein Makro"));
        }
    }
}

TEST_F(Makroeditortest, AutosaveWritesEveryTabOfMoreThanOneLine)
{
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    klicken("spbNew");
    tippen("eine Zeile");
    klicken("spbNew");
    tippen("zwei\nZeilen");
    klicken("Button1");
    EXPECT_FALSE(QFileInfo::exists(pfad("Source_1_autosave.qdq")));
    EXPECT_TRUE(QFileInfo::exists(pfad("Source_2_autosave.qdq")));
    // The autosave goes through all tabs, and afterwards the tab the user was in must be current
    // again with its own text.
    EXPECT_EQ(editor->aktueller_quelltext(), 2);
    EXPECT_EQ(editor->quelltext()->toPlainText(), QStringLiteral("zwei\nZeilen"));
    klicken("Button1");
    // The second run finds the autosave of the first and keeps it as the .QDB backup, as an
    // ordinary save does.
    EXPECT_TRUE(QFileInfo::exists(pfad("Source_2_autosave.QDB")));
    // Switched off, nothing is written.
    QFile::remove(pfad("Source_2_autosave.qdq"));
    klicken("CheckBox3");
    klicken("Button1");
    EXPECT_FALSE(QFileInfo::exists(pfad("Source_2_autosave.qdq")));
}

TEST_F(Makroeditortest, AnErrorIsShownWithTheFailingTokenSelected)
{
    // The replaced ADD does nothing but demand two values. With "1 add 2" just one is on the stack
    // when it is reached, so the run fails at a known token.
    Ersatzbefehl ersatz("ADD", [](const QString& kw) { makro::genug(2, kw); });
    klicken("spbNew");
    tippen("1 add 2");
    klicken("CheckBox1");
    klicken("Button1");
    EXPECT_TRUE(meldung_enthaelt("Zuwenig Parameter für ADD"));
    EXPECT_EQ(stapel(), QStringList{"1"}) << "the run stopped after the failing keyword";
    // Rows count from 0, so row 1 is the "add" between the two numbers. The 2 behind it was not
    // put on the stack any more.
    EXPECT_EQ(teil<QListWidget>("Programm")->currentRow(), 1);
}

namespace {

// Reads the raw bytes, so line ends and encoding are compared as stored. A file that can't be
// opened gives "<fehlt>", which keeps it apart from an empty one.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

} // namespace

TEST_F(Makroeditortest, ClosingAChangedTabAsksWhetherToSaveIt)
{
    const QString frage = QStringLiteral("Der Quelltext \"Haus.QDQ\" wurde geändert. Sollen die Änderungen vor dem "
                                         "Schließen gespeichert werden?");
    const QString haus = datei_schreiben("Haus.QDQ", "1 2\r\n");
    const auto oeffnen_und_aendern = [&] {
        oeffnen_ziel = haus;
        klicken("spbOpen");
        editor->quelltext()->moveCursor(QTextCursor::End);
        tippen("ADD");
    };
    // Unchanged: closed without a question.
    oeffnen_ziel = haus;
    klicken("spbOpen");
    klicken("spbclose");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(editor->quelltextanzahl(), 0);

    // zu tells whether the tab is gone afterwards, datei what the file must then hold. A "Ja"
    // whose save dialog is cancelled counts like "Abbrechen": the tab and its changed text stay.
    const struct {
        const char* was;
        std::vector<platform::Antwort> antworten;
        QString speicherziel;
        bool zu;
        QByteArray datei;
    } faelle[] = {
        {"Abbrechen", {platform::Antwort::abbrechen}, haus, false, "1 2\r\n"},
        {"Nein", {platform::Antwort::nein}, haus, true, "1 2\r\n"},
        {"Ja, saved", {platform::Antwort::ja}, haus, true, "1 2\r\nADD"},
        {"Ja, save dialog cancelled", {platform::Antwort::ja}, QString(), false, "1 2\r\n"},
    };
    for (const auto& f : faelle) {
        // The "Ja, saved" round changes the file, so each round writes it afresh before opening
        // it.
        datei_schreiben("Haus.QDQ", "1 2\r\n");
        oeffnen_und_aendern();
        meldungen.clear();
        antworten = f.antworten;
        speicher_ziel = f.speicherziel;
        klicken("spbclose");
        ASSERT_EQ(meldungen.size(), 1u) << f.was;
        EXPECT_EQ(meldungen[0].text, frage) << f.was;
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein_abbrechen) << f.was;
        EXPECT_EQ(editor->quelltextanzahl(), f.zu ? 0 : 1) << f.was;
        EXPECT_EQ(inhalt(haus), f.datei) << f.was;
        if (!f.zu) {
            EXPECT_EQ(editor->quelltext()->toPlainText(), QStringLiteral("1 2\nADD")) << "the text stays: " << f.was;
            // A tab that was kept open is discarded here, so that the next round starts with no
            // tab and its count of 0 or 1 holds.
            antworten = {platform::Antwort::nein};
            klicken("spbclose");
        }
    }

    // A tab saved after its change, and an empty new one, close without a question.
    oeffnen_und_aendern();
    speicher_ziel = haus;
    klicken("spbSave");
    klicken("spbNew");
    meldungen.clear();
    // The new tab is the current one and closes first; the second click closes the saved one.
    klicken("spbclose");
    klicken("spbclose");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(editor->quelltextanzahl(), 0);
}

// Closing the window (close box or Escape) offers each changed tab for
// saving; Abbrechen, or a save that did not happen, keeps the window open.
// The tabs stay for the next opening either way.
TEST_F(Makroeditortest, ClosingTheWindowAsksForEachChangedTab)
{
    const QString haus = datei_schreiben("Haus.QDQ", "1 2\r\n");
    const QString wand = datei_schreiben("Wand.QDQ", "3\r\n");
    const auto frage = [](const char* titel) {
        return QStringLiteral("Der Quelltext \"") + QLatin1String(titel) +
               QStringLiteral("\" wurde geändert. Sollen die Änderungen vor dem Schließen gespeichert werden?");
    };
    // The event goes straight to the window and is handled before sendEvent returns, so a local
    // event object is enough and the focus plays no part.
    const auto escape = [this] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &e);
    };
    const auto schliessfenster = [this] { editor->close(); };
    // fragen counts the questions up to the end of the attempt. Abbrechen or a cancelled save ends
    // it at once, so the second tab is not asked about; otherwise there is one question for each
    // of the two changed tabs.
    const struct {
        const char* was;
        std::function<void()> schliessen;
        std::vector<platform::Antwort> antworten;
        QString speicherziel;
        bool zu;
        int fragen;
        QByteArray haus_datei;
    } faelle[] = {
        {"Abbrechen", schliessfenster, {platform::Antwort::abbrechen}, haus, false, 1, "1 2\r\n"},
        {"Nein, Nein", schliessfenster, {platform::Antwort::nein, platform::Antwort::nein}, haus, true, 2, "1 2\r\n"},
        {"Escape, Nein then Abbrechen", escape, {platform::Antwort::nein, platform::Antwort::abbrechen}, haus, false, 2,
         "1 2\r\n"},
        {"Ja, saved, Nein", schliessfenster, {platform::Antwort::ja, platform::Antwort::nein}, haus, true, 2,
         "1 2\r\nADD"},
        {"Ja, save dialog cancelled", escape, {platform::Antwort::ja}, QString(), false, 1, "1 2\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        datei_schreiben("Haus.QDQ", "1 2\r\n");
        // The order matters: Haus.QDQ becomes the first tab and so the first question, although
        // Wand.QDQ is the one on show.
        for (const QString& d : {haus, wand}) {
            oeffnen_ziel = d;
            klicken("spbOpen");
            editor->quelltext()->moveCursor(QTextCursor::End);
            tippen("ADD");
        }
        // Shown is the second tab; the question begins with the first.
        meldungen.clear();
        antworten = f.antworten;
        speicher_ziel = f.speicherziel;
        f.schliessen();
        QApplication::processEvents();
        ASSERT_EQ(int(meldungen.size()), f.fragen);
        EXPECT_EQ(meldungen[0].text, frage("Haus.QDQ"));
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein_abbrechen);
        if (f.fragen > 1) {
            EXPECT_EQ(meldungen[1].text, frage("Wand.QDQ"));
        }
        EXPECT_EQ(!editor->isVisible(), f.zu);
        EXPECT_EQ(inhalt(haus), f.haus_datei);
        EXPECT_EQ(inhalt(wand), "3\r\n") << "Nein saves nothing";
        EXPECT_EQ(editor->quelltextanzahl(), 2) << "the tabs stay";
        // Shown again, the changed text is still there.
        editor->show();
        QApplication::processEvents();
        // The tab bar counts from 0 and the editor from 1. If the two ran apart after the
        // questions, a later edit would go to the wrong source.
        ASSERT_EQ(editor->seiten()->currentIndex() + 1, editor->aktueller_quelltext());
        EXPECT_TRUE(editor->quelltext()->toPlainText().endsWith(QStringLiteral("ADD")));
        antworten = {platform::Antwort::nein, platform::Antwort::nein};
        klicken("spbclose");
        klicken("spbclose");
        ASSERT_EQ(editor->quelltextanzahl(), 0);
    }

    // Nothing changed: closed without a question.
    oeffnen_ziel = haus;
    klicken("spbOpen");
    meldungen.clear();
    editor->close();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(Makroeditortest, AFailedSaveKeepsTheOldSourceAndSaysSo)
{
    const QString wand = datei_schreiben("Wand.QDQ", "alt\r\n");
    // An older backup is already there, so the test can tell whether it is replaced: it must hold
    // "alt" afterwards, since the backup is made before the new text is written.
    datei_schreiben("Wand.QDB", "vorher\r\n");
    oeffnen_ziel = wand;
    klicken("spbOpen");
    // 3000 characters exceed the limit of 1000 bytes, while the 5 bytes of "alt" with its line end
    // fit easily.
    editor->quelltext()->setPlainText(QString(3000, QLatin1Char('x')));
    speicher_ziel = wand;
    {
        Tgroessengrenze voll(1000); // the new text does not fit, the backup does
        klicken("spbSave");
    }
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldung_enthaelt(QStringLiteral("Die Datei ") + wand + " kann nicht geschrieben werden."));
    EXPECT_EQ(inhalt(wand), QByteArray("alt\r\n"));
    EXPECT_EQ(inhalt(pfad("Wand.QDB")), QByteArray("alt\r\n"));
    EXPECT_TRUE(editor->geaendert(1)) << "the text is not marked as saved";
    // The pattern has a star on both sides and hidden files are included, so a leftover with a
    // leading dot or an added ending would show up in the list.
    EXPECT_EQ(QDir(ordner.path()).entryList({"*Wand*"}, QDir::Files | QDir::Hidden),
              (QStringList{"Wand.QDB", "Wand.QDQ"}))
        << "no temporary file left";
}

TEST_F(Makroeditortest, SourcesAndAutosavesGoToTheUsersMacroFolderNotBesideTheProgram)
{
    // An installation ships macros next to the program; the first start copies them.
    QDir().mkpath(pfad("programm/Makros/Bad"));
    datei_schreiben("programm/Makros/Treppe.MAK", "1\r\n#\r\n#\r\n");
    datei_schreiben("programm/Makros/Bad/Wanne.QDQ", "2 3\r\n");
    platform::programmordner_ersetzen(pfad("programm"));
    platform::datenordner_ersetzen(pfad("daten"));
    // The old editor must be gone before the new one is built. A plain assignment would build
    // first and destroy second, and the hooks would be cleared under the new editor.
    editor.reset(); // its end clears the run's hooks
    editor = std::make_unique<TMakroeditor>();
    editor->show();
    EXPECT_EQ(editor->startverzeichnis(), pfad("daten/Makros/"));
    EXPECT_EQ(inhalt(pfad("daten/Makros/Treppe.MAK")), QByteArray("1\r\n#\r\n#\r\n"));
    EXPECT_EQ(inhalt(pfad("daten/Makros/Bad/Wanne.QDQ")), QByteArray("2 3\r\n"));

    // The dialogs start there, and the autosave of a source goes there.
    makro::makrowerte.makroverzeichnis.clear();
    // With no macro folder set, the dialogs and the autosave have to fall back on the start
    // folder.
    klicken("spbOpen");
    EXPECT_EQ(dialogordner, pfad("daten/Makros/"));
    klicken("spbNew");
    tippen("1\n2");
    klicken("Button1");
    EXPECT_TRUE(QFileInfo::exists(pfad("daten/Makros/Source_1_autosave.qdq")));
    EXPECT_EQ(QDir(pfad("programm")).entryList(QDir::Files).size(), 0) << "nothing beside the program";

    // A later start copies nothing again: what the user deleted stays deleted.
    QFile::remove(pfad("daten/Makros/Treppe.MAK"));
    editor.reset();
    // The macro folder under daten exists by now, and that alone must keep this start from
    // copying, even though Treppe.MAK is still beside the program.
    editor = std::make_unique<TMakroeditor>();
    EXPECT_FALSE(QFileInfo::exists(pfad("daten/Makros/Treppe.MAK")));
}
