// Macros typed into the editor of the running window key by key and run
// with its button, clicks delivered as the window system delivers them; what
// a run leaves is read where the user meets it: the stack and the token list
// of the debug panel, the message boxes, the state of the main window.

#include "makrogang_test.h"

namespace {

// The rows of the compiler's table: the token list the debug panel shows.
TEST_F(Makrogang, TypedLinesCompileToTheTokensOfTheirTable)
{
    editor_oeffnen();
    const QString lit = QStringLiteral("$@§");
    const struct {
        const char* quelle;
        QStringList erwartet;
    } zeilen[] = {
        {"10 20 ADD % Summe", {"10", "20", "ADD"}},
        {"(Hallo Welt) SHOW", {lit + "Hallo Welt", "SHOW"}},
        {"SHOW (Hallo)", {"SHOW", lit + "Hallo"}},
        {"(a (b) c)", {lit + "a (b) c"}},
        {"(abc)def ghi", {lit + "abc", "def", "ghi"}},
        {"(abc def", {lit + "abc def"}},
        {"x%y z(1)\nx%y z", {"x%y", "z"}},
        {"(50%) a (50 % rabatt) x(abc)", {lit + "50%", "a", lit + "50 % rabatt", "x(abc)"}},
        {"(a(b)c)d () x", {lit + "a(b)c", "d", lit, "x"}},
        {"  \n\t \t\n1\t2 % c\n%\n  % x\n3", {"1", "2", "3"}},
        {"", {}},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        tippen(QString::fromUtf8(z.quelle));
        ausfuehren();
        EXPECT_EQ(tokens(), z.erwartet + QStringList({"#", "#"}));
    }
}

// The rows of the tables of the arithmetic and of the stack, string and
// variable keywords: the stack as the debug panel shows it after the run,
// and the message the run stopped with. Computed numbers carry the locale's
// decimal separator.
TEST_F(Makrogang, TypedMacrosLeaveTheStackAndMessagesOfTheirTables)
{
    editor_oeffnen();
    const QChar komma = platform::dezimaltrennzeichen();
    const struct {
        const char* quelle;
        QStringList erwartet;
        const char* meldung;
        bool gerechnet; // a "," in the expected cells is the locale's separator
    } zeilen[] = {
        {"2 3 SUB", {"-1"}, "", false},
        {"7 2 DIV", {"3,5"}, "", true},
        {"1.5 1,5 ADD", {"3"}, "", false},
        {"7 2 IDIV -7 2 IDIV", {"3", "-3"}, "", false},
        {"7 2 MOD -7 2 MOD 7,5 2 MOD", {"1", "-1", "1"}, "", false},
        {"1 0 DIV", {"1", "0"}, "Divison durch 0 bei DIV", false},
        {"1 0,0 DIV", {"1", "0,0"}, "Schwerer Fehler bei DIV", false},
        {"1 DIV", {"1"}, "Zuwenig Parameter für DIV", false},
        {"3,14159 2 ROUND", {"3,14"}, "", true},
        {"3,14159 2 FORMAT", {"3.14"}, "", false},
        {"1234,5 -2 ROUND", {"1200"}, "", false},
        {"2,5 0 ROUND 3,5 0 ROUND", {"2", "4"}, "", false},
        {"2,50 1 MAX 2 2 MIN 3 2 MIN", {"2,5", "2", "2"}, "", true},
        {"90 COS 90 SIN 270 COS", {"0", "1", "0"}, "", false},
        {"1 1,0 EQ 1 1,0 GE 1 1,0 LE", {"0", "-1", "-1"}, "", false},
        {"5 ! 0 !", {"120", "1"}, "", false},
        {"171 !", {"-1"}, "Ungültiger Parameter bei !", false},
        {"abc ODD 2,5 ODD 3,5 EVEN", {"Error", "0", "-1"}, "", false},
        {"abc ABS", {"abc"}, "Schwerer Fehler bei ABS", false},
        {"2 ASIN", {"2"}, "Schwerer Fehler bei ASIN", false},
        {"-1 0 AND -1 0 OR", {"0", "-1"}, "", false},
        {"5 3 XOR 5 3 EQV 1 NOT", {"6", "-7", "-2"}, "", false},
        {"1,0 1 AND", {"1,0", "1"}, "Schwerer Fehler bei AND", false},
        {"5 DEC 5 INC 5 NEG -5 NEG", {"4", "6", "-5", "5"}, "", false},
        {"45 TAN 1 ACOS 0 ACOS 1 ATN", {"1", "0", "90", "45"}, "", false},
        {"2 ACOS", {"2"}, "Schwerer Fehler bei ACOS", false},
        {"16 SQR -1 SQR", {"4", "-1"}, "Schwerer Fehler bei SQR", false},
        {"1 LOG 100 LOG10 8 LOG2", {"0", "2", "3"}, "", false},
        {"0 LOG", {"0"}, "Schwerer Fehler bei LOG", false},
        {"-4 LOG2", {"-4"}, "Schwerer Fehler bei LOG2", false},
        {"2,7 INT -2,7 INT", {"2", "-2"}, "", false},
        {"0 RND 1 RND", {"0", "0"}, "", false},
        {"1 2 NE 1 1,0 NE a a NE 2 1 GT 1 2 LT 2 2 LT 2 2 GT", {"-1", "-1", "0", "-1", "-1", "0", "0"}, "", false},
        {"0 0 3 4 DISTANCE", {"5"}, "", false},
        {"0 0 1 1 ANGLE 0 0 0 1 ANGLE 0 0 -1 0 ANGLE 0 0 0 -1 ANGLE", {"45", "90", "180", "270"}, "", false},
        {"1 2 add 3 Add", {"6"}, "", false},
        {"1 add", {"1"}, "Zuwenig Parameter für ADD", false},
        {"1 3 DIV 0,0000015 1 MUL pi 1 MUL", {"0,333333333333333", "1,5E-6", "3,14159265358979"}, "", true},
        {"0 ROTATE 200 ROTATE 200 ROTATE 0 0 1 0 ANGLE 0 ROTATE 0 0 1 0 ANGLE", {"320", "0"}, "", false},
        {"1 2 3 2 MULTIDUP", {"1", "2", "3", "2", "3"}, "", false},
        {"1 2 0 MULTIDUP", {"1", "2"}, "", false},
        {"1 5 MULTIDUP", {"1"}, "Zuwenig Parameter für MULTIDUP", false},
        {"Hallo 2 LEFTSTR Hallo 2 3 MIDSTR Hallo 2 RIGHTSTR", {"Ha", "all", "lo"}, "", false},
        {"Hallo 9 RIGHTSTR Hallo x LEFTSTR", {"Hallo", "Hallo"}, "", false},
        {"Hallo ll POS Hallo z POS Hallo LENGTH", {"3", "0", "5"}, "", false},
        {"abc ISTEXT 1,5 ISTEXT 1.5 ISTEXT", {"-1", "0", "0"}, "", false},
        {"a b STRADD", {"ab"}, "", false},
        {"Größe LENGTH Größe 3 2 MIDSTR", {"5", "öß"}, "", false},
        {"1 2 DUP 3 POP a b EXCH", {"1", "2", "2", "b", "a"}, "", false},
        {"1 2 3 CLEAR 7", {"7"}, "", false},
        {"/Breite 10 DEF BREITE /breite 20 DEF Breite", {"10", "20"}, "", false},
        {"/wert1 7 DEF wert 1 STRADD \\VAR EXCH wert 2 STRADD \\var EXCH", {"7", "wert2"}, "", false},
        {"/einheit m DEF umrfaktor /einheit KM DEF umrfaktor /einheit Inch DEF umrfaktor",
         {"0,001", "1E-6", "0,03937"}, "", true},
        {"/einheit feet DEF umrfaktor /einheit yard DEF umrfaktor /einheit miles DEF umrfaktor",
         {"0,0032786", "0,001094", "5,399568E-7"}, "", true},
        {"/einheit cm DEF einheit umrfaktor", {"cm", "0,1"}, "", true},
        {"/einheit zoll DEF einheit umrfaktor /einheit mm DEF umrfaktor", {"zoll", "0,1", "1"}, "", true},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.quelle);
        tippen(QString::fromUtf8(z.quelle));
        ausfuehren();
        QStringList erwartet = z.erwartet;
        if (z.gerechnet)
            for (QString& e : erwartet) e.replace(QLatin1Char(','), komma);
        EXPECT_EQ(stapel(int(erwartet.size())), erwartet);
        EXPECT_EQ(makro::makrowerte.stapelhoehe, erwartet.size()) << "values on the stack";
        EXPECT_EQ(meldetext(), QString::fromUtf8(z.meldung));
    }
}

// A source of 45 lines shows its check and compile progress in the editor's
// status panel first at line 21 and then at most once per 20 lines; the panel is
// empty once the run has ended. What the panel shows is read each time it
// is painted.
TEST_F(Makrogang, TheCompileProgressShowsOncePerTwentyLines)
{
    editor_oeffnen();
    QString quelle;
    for (int i = 1; i <= 45; ++i) quelle += QString::number(i) + (i < 45 ? QStringLiteral("\n") : QString());
    tippen(quelle);
    auto* panel = teil<QLabel>("Statuspanel");
    ASSERT_NE(panel, nullptr);
    struct Tleser : QObject {
        QLabel* panel;
        QStringList gezeigt;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && !panel->text().isEmpty() &&
                (gezeigt.isEmpty() || gezeigt.back() != panel->text()))
                gezeigt << panel->text();
            return false;
        }
    } leser;
    leser.panel = panel;
    panel->installEventFilter(&leser);
    ausfuehren();
    panel->removeEventFilter(&leser);
    // The run button saves the sources first: that pass colours and checks
    // them; then the line of the cursor; then the compile for the run.
    EXPECT_EQ(leser.gezeigt, (QStringList{" Prüfe Quelltext: 48%", " Prüfe Quelltext: 95%", " Zeile 45",
                                          " Compiliere Quelltext: 48%", " Compiliere Quelltext: 95%"}));
    EXPECT_EQ(panel->text(), QString());
    EXPECT_EQ(makro::makrowerte.stapelhoehe, 45);
}

// While a macro waits for a point, the pointer's group and the buttons of
// the option bar are greyed with the other tools: a click on them chooses
// no tool, and the click in the drawing answers the macro, which then ends
// and leaves the window usable.
TEST_F(Makrogang, WhileAMacroWaitsForAPointNoToolCanBeChosen)
{
    editor_oeffnen();
    for (const char* name : {"Toolbutton158", "ToolButton7", "ToolButton104"}) {
        SCOPED_TRACE(name);
        QToolButton* k = knopf_von(name);
        ASSERT_NE(k, nullptr) << "the button is shown";
        tippen(QStringLiteral("GETCURSOR mousebutton (weiter)"));
        ausfuehren();
        ASSERT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "the macro waits";
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(k->isEnabled());
        systemklick(k);
        EXPECT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "the button took over the drawing";
        zeichnung_klicken();
        ASSERT_TRUE(warten_bis([&] { return editor->isVisible() && makro::makrowerte.makro_wartet == 0; }))
            << "the click did not answer the macro";
        QApplication::processEvents();
        EXPECT_EQ(stapel(2), (QStringList{"1", "weiter"}));
        entsperrt();
        EXPECT_TRUE(k->isEnabled());
    }
}

// "Abbrechen" beside "Makro läuft..." ends a macro that waits for a point, as
// it ends one that runs: nothing after the input keyword runs, no message,
// the window is usable again and the tool from before is back; a macro run
// from the editor shows its editor again.
TEST_F(Makrogang, TheCancelButtonEndsAMacroThatWaitsForAPoint)
{
    editor_oeffnen();
    const QString quelle = QStringLiteral("GETCURSOR (weiter) 5 5 MOVETO 10 10 LINETO");
    for (const bool aus_datei : {false, true}) {
        SCOPED_TRACE(aus_datei ? "run from a file" : "run from the editor");
        const int vorher = model::pw.funktionsnummer;
        const int32_t elemente = model::pw.einfuegeposition;
        if (aus_datei) {
            // The editor closed with Escape (its source not saved), then
            // "Makros" > "Makro ausführen...".
            antworten = {platform::Antwort::nein};
            taste(Qt::Key_Escape, Qt::NoModifier, QString());
            ASSERT_TRUE(warten_bis([&] { return !editor->isVisible(); }));
            gewaehlt = datei_schreiben("warten.MAK", makro::tokenliste_bytes(makro::quelltext_kompilieren(quelle)));
            meldungen.clear();
            ausloesen("Makroausfhren1");
        } else {
            tippen(quelle);
            ausfuehren();
        }
        ASSERT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "the macro waits";
        QToolButton* abbrechen = fenster->findChild<QToolButton*>(QStringLiteral("MakroAbbruchknopf"));
        ASSERT_TRUE(abbrechen && abbrechen->isVisible() && abbrechen->isEnabled());
        systemklick(abbrechen);
        EXPECT_EQ(makro::makrowerte.makro_wartet, 0) << "the macro still waits";
        EXPECT_EQ(model::pw.funktionsnummer, vorher);
        EXPECT_EQ(model::pw.einfuegeposition, elemente) << "the keywords after the wait ran";
        EXPECT_TRUE(meldungen.empty());
        entsperrt();
        EXPECT_EQ(editor->isVisible(), !aus_datei);
        if (aus_datei) {
            ausloesen("Editor1");
            ASSERT_TRUE(editor->isVisible());
        }
        // The next run starts afresh and waits again.
        tippen(quelle);
        ausfuehren();
        ASSERT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe);
        zeichnung_klicken();
        ASSERT_TRUE(warten_bis([&] { return editor->isVisible() && makro::makrowerte.makro_wartet == 0; }));
        QApplication::processEvents();
        EXPECT_EQ(stapel(1), QStringList{"weiter"});
        EXPECT_EQ(model::pw.einfuegeposition, elemente + 1);
        entsperrt();
    }
}

// The waiting keywords answered by a click, Escape or the middle button in
// the drawing: the point in user units, how the wait ended, the line, arc or
// symbol picked. The points of a line drawn with the mouse are those that
// GETCURSOR reports for clicks on the same pixels.
TEST_F(Makrogang, InputKeywordsReportWhatTheUserPicksInTheDrawing)
{
    linie_mit_der_maus(150, 200, 350, 200);
    knopf_klicken("Toolbutton158");
    editor_oeffnen();
    const QString mb = QStringLiteral("cursorx cursory mousebutton");
    const QStringList a = beantworten(QStringLiteral("GETCURSOR ") + mb, Antwort::links, {150, 200});
    const QStringList b = beantworten(QStringLiteral("GETCURSOR ") + mb, Antwort::links, {350, 200});
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(a[2], "1");
    EXPECT_NE(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    const QStringList null4{"0", "0", "0", "0"};
    const QString linie = QStringLiteral("linex1 liney1 linex2 liney2");
    const struct {
        const char* quelle;
        Antwort wie;
        QPoint wo;
        QStringList erwartet; // "*" stands for a picked position, any but "0"
    } faelle[] = {
        {"GETCURSORPLUS cursorx cursory mousebutton", Antwort::links, {150, 200}, a},
        {"GETCURSORBOX cursorx cursory mousebutton", Antwort::links, {350, 200}, b},
        {"0 0 1 1 GETCURSORMOVE cursorx cursory mousebutton", Antwort::links, {150, 200}, a},
        {"GETCURSOR mousebutton", Antwort::escape, {}, {"2"}},
        {"GETCURSOR mousebutton", Antwort::mitte, {300, 300}, {"3"}},
        {"GETLINE mousebutton linex1 liney1 linex2 liney2", Antwort::links, {250, 200},
         QStringList{"*", "1"} + a.mid(0, 2) + b.mid(0, 2)},
        {"GETLINE mousebutton linex1 liney1 linex2 liney2", Antwort::escape, {}, QStringList{"0", "2"} + null4},
        {"GETLINE mousebutton linex1 liney1 linex2 liney2", Antwort::mitte, {250, 200},
         QStringList{"0", "3"} + null4},
        {"GETLINE mousebutton linex1 liney1 linex2 liney2", Antwort::links, {250, 400},
         QStringList{"0", "1"} + null4},
        {"GETARC mousebutton linex1 liney1 linex2 liney2", Antwort::links, {250, 200},
         QStringList{"0", "1"} + null4},
        {"(vorher) GETSYMBOL mousebutton linex1 liney1 linex2 liney2", Antwort::links, {250, 200},
         QStringList{"vorher", "1"} + null4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle);
        QStringList s = beantworten(QString::fromUtf8(f.quelle), f.wie, f.wo);
        if (!f.erwartet.isEmpty() && f.erwartet[0] == "*" && !s.isEmpty()) {
            EXPECT_NE(s[0], "0") << "no line was picked";
            s[0] = "*";
        }
        EXPECT_EQ(s, f.erwartet);
        EXPECT_EQ(meldetext(), QString());
        entsperrt();
    }
}

// Keywords that cannot start their wait say so and leave the stack and the
// window as they were.
TEST_F(Makrogang, InputKeywordsWithoutTheirValuesWaitForNothing)
{
    editor_oeffnen();
    const struct {
        const char* quelle;
        QStringList stapel;
        const char* meldung;
    } faelle[] = {
        {"1 2 3 GETCURSORMOVE", {"1", "2", "3"}, "Zuwenig Parameter für GETCURSORMOVE"},
        {"a 0 1 1 GETCURSORMOVE", {}, "Schwerer Fehler bei GETCURSORMOVE"},
        {"INPUT", {}, "Zuwenig Parameter für INPUT"},
        {"1 GETPINFO", {"1"}, "Zuwenig Parameter für GETPINFO"},
        {"x 0 GETPINFO", {}, "Ungültiger Parameter bei GETPINFO"},
        {"9 x GETPINFO", {}, "Ungültiger Parameter bei GETPINFO"},
    };
    const int vorher = model::pw.funktionsnummer;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle);
        tippen(QString::fromUtf8(f.quelle));
        ausfuehren();
        EXPECT_EQ(model::pw.funktionsnummer, vorher) << "a wait began";
        EXPECT_EQ(meldetext(), QString::fromUtf8(f.meldung));
        if (f.stapel.isEmpty())
            EXPECT_LE(makro::makrowerte.stapelhoehe, 4);
        else
            EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), f.stapel);
        entsperrt();
        EXPECT_TRUE(editor->isVisible());
    }
}

// INPUT asks in the box "Dateneingabe"; what is typed there, also nothing,
// becomes the top value; OK or the close box both take it.
TEST_F(Makrogang, InputTakesTheTypedAnswerAsTheTopValue)
{
    editor_oeffnen();
    const struct {
        const char* antwort;
        bool schliessfeld;
    } faelle[] = {{"12,5", false}, {"", false}, {"2*3", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        tippen(QStringLiteral("unten (Wie breit?) INPUT oben"));
        QString titel, frage;
        bool gezeigt = false;
        im_dialog<QDialog>(
            [&](QDialog& d) {
                titel = d.windowTitle();
                if (auto* l = d.findChild<QLabel*>(QStringLiteral("Frage"))) frage = l->text();
                auto* feld = d.findChild<QLineEdit*>(QStringLiteral("Antwort"));
                ASSERT_NE(feld, nullptr);
                QApplication::setActiveWindow(&d);
                feld->setFocus();
                for (QChar c : QString::fromUtf8(f.antwort)) {
                    qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
                    qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
                }
                if (f.schliessfeld) {
                    d.close();
                } else {
                    qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                    qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                }
            },
            &gezeigt);
        ausfuehren();
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(titel, "Dateneingabe");
        EXPECT_EQ(frage, "Wie breit?");
        EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), (QStringList{"unten", QString::fromUtf8(f.antwort), "oben"}));
        EXPECT_EQ(meldetext(), QString());
    }
}

// GETPINFO writes a row of the drawing information and reads it back, its
// placeholder name, the current layer and sub-layer, the macro folder.
TEST_F(Makrogang, GetpinfoReadsAndWritesTheDrawingInformation)
{
    editor_oeffnen();
    tippen(QStringLiteral("-9 (Haus Süd) GETPINFO 9 0 GETPINFO 9 1 GETPINFO 54 0 GETPINFO 55 0 GETPINFO 48 0 GETPINFO"));
    ausfuehren();
    EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe),
              (QStringList{"Haus Süd", "$ProjName", QString::number(model::pw.aktuelle_ebene),
                           QString::number(model::pw.aktuelle_unterebene), makro::makrowerte.makroverzeichnis}));
    EXPECT_EQ(meldetext(), QString());
}

// Dialogs a macro builds, answered with real clicks and keys: the result
// variables the macro reads after ENDDIALOG.
TEST_F(Makrogang, MacroDialogsReportTheUsersChoices)
{
    editor_oeffnen();
    enum A { klicken, eintippen_, taste_, schliessen };
    struct Schritt {
        A art;
        const char* name = "";
        const char* text = "";
        int taste = 0;
    };
    const QString kopf = QStringLiteral("(Auswahl) 300 200 BEGINDIALOG ");
    const QString ok = QStringLiteral(" (OK) 10 150 BUTTON ENDDIALOG ");
    const struct {
        QString quelle;
        std::vector<Schritt> schritte;
        QStringList erwartet;
        const char* liste = ""; // the control whose items are read
        const char* eintraege = "";
        bool gerechnet = false;
    } faelle[] = {
        {kopf + "(Eins) 10 10 BUTTON (hilfe.txt) 10 40 HELPBUTTON (Drei) 10 70 BUTTON ENDDIALOG "
                "qdbutton qdimagebutton qdradiobutton",
         {{klicken, "Button3"}}, {"3", "0", "0"}},
        {kopf + "(a) 10 10 RADIOBUTTON (b) 10 30 RADIOBUTTON" + ok + "qdradiobutton qdbutton",
         {{klicken, "Button1"}}, {"1", "1"}},
        {kopf + "(a) 10 10 RADIOBUTTON (b) 10 30 RADIOBUTTON 2 SETDEFAULT" + ok + "qdradiobutton",
         {{klicken, "Button1"}}, {"2"}},
        {kopf + "(a) 10 10 RADIOBUTTON (b) 10 30 RADIOBUTTON" + ok + "qdradiobutton",
         {{klicken, "RadioButton2"}, {klicken, "Button1"}}, {"2"}},
        {kopf + "rot gruen blau 100 10 10 3 COMBOBOX" + ok + "qdcombobox1", {{klicken, "Button1"}}, {"1"},
         "ComboBox1", "blau|gruen|rot"},
        {kopf + "rot gruen blau 100 10 10 3 COMBOBOX 3 SETDEFAULT" + ok + "qdcombobox1",
         {{taste_, "ComboBox1", "", Qt::Key_Up}, {klicken, "Button1"}}, {"2"}},
        {kopf + "(Ja) 10 10 CHECKBOX x SETDEFAULT" + ok + "qdcheck1", {{klicken, "Button1"}}, {"-1"}},
        {kopf + "(Ja) 10 10 CHECKBOX 0 SETDEFAULT" + ok + "qdcheck1", {{klicken, "Button1"}}, {"0"}},
        {kopf + "(Ja) 10 10 CHECKBOX (Nein) 10 30 CHECKBOX" + ok + "qdcheck1 qdcheck2",
         {{klicken, "CheckBox2"}, {klicken, "Button1"}}, {"0", "-1"}},
        {kopf + "100 10 10 EDIT" + ok + "qdedit1", {{eintippen_, "Edit1", "12,5"}, {klicken, "Button1"}}, {"12,5"}},
        {kopf + "100 10 10 (Vorgabe) DEFAULTEDIT" + ok + "qdedit1", {{klicken, "Button1"}}, {"Vorgabe"}},
        {kopf + "100 10 10 EDIT abc SETDEFAULT 100 10 40 EDIT" + ok + "qdedit1 qdedit2",
         {{eintippen_, "Edit2", "2*3"}, {klicken, "Button1"}}, {"abc", "2*3"}},
        {kopf + "100 10 10 5 0 10 SPINEDIT" + ok + "qdspinedit1", {{klicken, "Button1"}}, {"5"}},
        {kopf + "100 10 10 50 0 10 SPINEDIT" + ok + "qdspinedit1", {{klicken, "Button1"}}, {"10"}},
        {kopf + "100 10 10 500 0 0 SPINEDIT" + ok + "qdspinedit1", {{klicken, "Button1"}}, {"500"}},
        {"1 0,5 SETSPINEDIT " + kopf + "100 10 10 5 0 10 SPINEDIT" + ok + "qdspinedit1",
         {{taste_, "SpinEdit1", "", Qt::Key_Up}, {klicken, "Button1"}}, {"5,5"}, "", "", true},
        {kopf + "100 10 10 5 0 10 SPINEDIT" + ok + "qdspinedit1",
         {{eintippen_, "SpinEdit1", "7,5"}, {klicken, "Button1"}}, {"7,5"}, "", "", true},
        {kopf + "a b c 100 60 10 10 3 LISTBOX" + ok + "qdlistbox1", {{klicken, "Button1"}}, {"1"}, "ListBox1",
         "c|b|a"},
        {kopf + "a b c 100 60 10 10 3 LISTBOX 0 SETDEFAULT" + ok + "qdlistbox1", {{klicken, "Button1"}}, {"0"}},
        {kopf + "x y (Wahl) 100 80 10 10 2 RADIOGROUP 2 SETDEFAULT" + ok + "qdradiogroup1", {{klicken, "Button1"}},
         {"2"}},
        {kopf + "100 10 10 EDIT" + ok + "qdbutton qdradiobutton", {{eintippen_, "Edit1", "weg"}, {schliessen}},
         {"0", "0"}},
    };
    const QChar komma = platform::dezimaltrennzeichen();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle.toStdString());
        tippen(f.quelle);
        QString eintraege;
        bool gezeigt = false;
        im_dialog<QDialog>(
            [&](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), "Auswahl");
                if (*f.liste) {
                    QStringList t;
                    if (auto* c = d.findChild<QComboBox*>(QLatin1String(f.liste)))
                        for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
                    if (auto* l = d.findChild<QListWidget*>(QLatin1String(f.liste)))
                        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
                    eintraege = t.join(QLatin1Char('|'));
                }
                QApplication::setActiveWindow(&d);
                for (const Schritt& sch : f.schritte) {
                    QWidget* w = *sch.name ? d.findChild<QWidget*>(QLatin1String(sch.name)) : nullptr;
                    if (sch.art != schliessen && !w) {
                        ADD_FAILURE() << "no control " << sch.name;
                        d.close();
                        return;
                    }
                    if (sch.art == klicken) {
                        systemklick(w);
                    } else if (sch.art == schliessen) {
                        d.close();
                    } else {
                        w->setFocus();
                        QWindow* h = d.windowHandle();
                        auto druck = [h](int k, const QString& t) {
                            qt_handleKeyEvent(h, QEvent::KeyPress, k, Qt::NoModifier, t);
                            qt_handleKeyEvent(h, QEvent::KeyRelease, k, Qt::NoModifier, t);
                        };
                        if (sch.art == taste_) {
                            druck(sch.taste, QString());
                        } else {
                            qt_handleKeyEvent(h, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
                            qt_handleKeyEvent(h, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
                            for (QChar c : QString::fromUtf8(sch.text)) druck(int(c.toUpper().unicode()), QString(c));
                        }
                    }
                }
            },
            &gezeigt);
        ausfuehren();
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(meldetext(), QString());
        QStringList erwartet = f.erwartet;
        if (f.gerechnet)
            for (QString& e : erwartet) e.replace(QLatin1Char(','), komma);
        EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), erwartet);
        if (*f.liste) {
            EXPECT_EQ(eintraege, QString::fromUtf8(f.eintraege));
        }
        entsperrt();
    }
}

// What the dialog keywords refuse: the message the run stops with, and no
// dialog left behind.
TEST_F(Makrogang, MacroDialogKeywordsOutOfPlaceAreRefused)
{
    editor_oeffnen();
    const struct {
        const char* quelle;
        const char* meldung;
    } faelle[] = {
        {"(T) 200 150 BEGINDIALOG (T) 200 150 BEGINDIALOG", "BEGINDIALOG innerhalb von Dialogdefintionen nicht erlaubt"},
        {"(a) 1 1 LABEL", "LABEL außerhalb von Dialogdefintionen nicht erlaubt"},
        {"1 1 LABEL", "Zuwenig Parameter für LABEL"},
        {"ENDDIALOG", "ENDDIALOG außerhalb von Dialogdefintionen nicht erlaubt"},
        {"(T) 200 150 BEGINDIALOG SETDEFAULT", "Zuwenig Parameter für SETDEFAULT"},
        {"(T) 200 150 BEGINDIALOG a b 100 10 10 3 COMBOBOX", "Zuwenig Parameter für COMBOBOX"},
        {"1 SETSPINEDIT", "Zuwenig Parameter für SETSPINEDIT"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle);
        tippen(QString::fromUtf8(f.quelle));
        ausfuehren();
        EXPECT_EQ(meldetext(), QString::fromUtf8(f.meldung));
        EXPECT_EQ(fenster->findChild<QDialog*>(QStringLiteral("Makrodialog")), nullptr);
        EXPECT_EQ(editor->findChild<QDialog*>(QStringLiteral("Makrodialog")), nullptr);
        entsperrt();
    }
    // A missing picture names the file the macro asked for.
    tippen(QStringLiteral("(T) 200 150 BEGINDIALOG (fehlt.bmp) 0 0 10 10 0 IMAGE"));
    ausfuehren();
    EXPECT_EQ(meldetext(), QStringLiteral("Fehlende Datei: ") + makro::makrowerte.makroverzeichnis +
                               QStringLiteral("fehlt.bmp"));
}

// GETARC on a circle the macro drew through the point B around the point A
// (both taken with GETCURSOR): its centre and radii in user units; a click
// beside it reports no arc, and the run keeps what the last one gave; GETSYMBOL on
// it picks nothing and pushes nothing.
TEST_F(Makrogang, GetarcReportsTheArcPickedAndKeepsItWhenNoneIs)
{
    knopf_klicken("Toolbutton158");
    editor_oeffnen();
    const QStringList a = beantworten(QStringLiteral("GETCURSOR cursorx cursory"), Antwort::links, {300, 300});
    const QStringList b = beantworten(QStringLiteral("GETCURSOR cursorx cursory"), Antwort::links, {380, 300});
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(b.size(), 2);
    tippen(QStringLiteral("%1 %2 MOVETO %3 %1 SUB CIRCLE").arg(a[0], a[1], b[0]));
    ausfuehren();
    ASSERT_EQ(meldetext(), QString());
    const QString abfrage = QStringLiteral("GETARC mousebutton arcxm arcym arcrx arcry %1 %2 SUB");
    QStringList s = beantworten(abfrage.arg(b[0], a[0]), Antwort::links, {380, 300});
    ASSERT_EQ(s.size(), 7);
    EXPECT_NE(s[0], "0") << "no arc was picked";
    EXPECT_EQ(s.mid(1, 3), (QStringList{"1", a[0], a[1]}));
    EXPECT_EQ(s[4], s[6]) << "the radius";
    EXPECT_EQ(s[5], s[6]);
    // Within one run a click beside every arc keeps the centre of the last.
    s = beantworten(QStringLiteral("GETARC POP GETARC mousebutton arcxm arcym linex1"),
                    {{Antwort::links, {380, 300}}, {Antwort::links, {600, 150}}});
    EXPECT_EQ(s, (QStringList{"0", "1", a[0], a[1], "0"}));
    s = beantworten(QStringLiteral("(vorher) GETSYMBOL mousebutton"), Antwort::links, {380, 300});
    EXPECT_EQ(s, (QStringList{"vorher", "1"}));
    EXPECT_EQ(meldetext(), QString());
}

// Two dialogs in one run: the second numbers its controls from 1 again; what
// the first reported and the second does not write stays. A dialog closed
// with its close box reports no button.
TEST_F(Makrogang, TwoMacroDialogsInOneRun)
{
    editor_oeffnen();
    tippen(QStringLiteral("(Erster) 300 200 BEGINDIALOG 100 10 10 EDIT (Weiter) 10 150 BUTTON ENDDIALOG "
                          "(Zweiter) 300 200 BEGINDIALOG (a) 10 10 BUTTON (b) 10 40 BUTTON ENDDIALOG "
                          "qdedit1 qdbutton"));
    QStringList titel;
    im_dialog<QDialog>([&](QDialog& d) {
        titel << d.windowTitle();
        auto* feld = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_NE(feld, nullptr);
        eintippen(d, feld, QStringLiteral("12,5"));
        // The second dialog opens from the first one's button.
        im_dialog<QDialog>([&](QDialog& z) {
            titel << z.windowTitle();
            EXPECT_EQ(z.findChild<QLineEdit*>(), nullptr);
            systemklick(z.findChild<QWidget*>(QStringLiteral("Button2")));
        });
        systemklick(d.findChild<QWidget*>(QStringLiteral("Button1")));
    });
    ausfuehren();
    EXPECT_EQ(titel, (QStringList{"Erster", "Zweiter"}));
    EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), (QStringList{"12,5", "2"}));
    EXPECT_EQ(meldetext(), QString());
    entsperrt();
}

// Pictures in a macro dialog: an image button ends it with its own number,
// an image list box with a button number ends it at a click on an item, one
// without only selects. The help button of a missing file says so and the
// dialog stays open.
TEST_F(Makrogang, ImageControlsAndTheHelpButtonOfAMacroDialog)
{
    editor_oeffnen();
    tippen(QStringLiteral("1"));
    ausfuehren();
    const QString ordner = makro::makrowerte.makroverzeichnis;
    ASSERT_FALSE(ordner.isEmpty());
    QImage bild(24, 24, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QStringList dateien;
    for (const char* name : {"knopf.bmp", "a.bmp", "b.bmp"}) {
        dateien << ordner + QLatin1String(name);
        ASSERT_TRUE(bild.save(dateien.back(), "BMP"));
    }
    const QString kopf = QStringLiteral("(Bilder) 300 200 BEGINDIALOG ");
    const QString ok = QStringLiteral(" (OK) 10 150 BUTTON ENDDIALOG ");
    const struct {
        QString quelle;
        const char* ziel;
        int zeile; // the list item clicked, -1 for the control itself
        bool danach_ok;
        QStringList erwartet;
        QString meldung;
    } faelle[] = {
        {kopf + "(knopf.bmp) 10 10 32 32 0 IMAGEBUTTON" + ok + "qdbutton qdimagebutton", "ImageButton1", -1, false,
         {"0", "1"}, {}},
        {kopf + "(a.bmp) (b.bmp) 100 100 10 10 40 7 2 IMAGELISTBOX" + ok + "qdbutton qdimagebutton qdlistbox1",
         "ListBox1", 1, false, {"7", "0", "2"}, {}},
        {kopf + "(a.bmp) (b.bmp) 100 100 10 10 40 0 2 IMAGELISTBOX" + ok + "qdbutton qdlistbox1", "ListBox1", 1, true,
         {"1", "2"}, {}},
        {kopf + "(fehlt.txt) 10 10 HELPBUTTON" + ok + "qdbutton", "Hilfeknopf", -1, true, {"2"},
         QStringLiteral("Die Hilfedatei ") + QDir::toNativeSeparators(ordner + QStringLiteral("fehlt.txt")) +
             QStringLiteral(" wird nicht geöffnet: Es gibt sie nicht.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle.toStdString());
        tippen(f.quelle);
        bool offen_geblieben = false;
        im_dialog<QDialog>([&](QDialog& d) {
            QWidget* w = d.findChild<QWidget*>(QLatin1String(f.ziel));
            ASSERT_NE(w, nullptr);
            if (f.zeile < 0) {
                systemklick(w);
            } else {
                auto* l = qobject_cast<QListWidget*>(w);
                ASSERT_NE(l, nullptr);
                const QRect r = l->visualItemRect(l->item(f.zeile));
                systemklick_bei(l->viewport(), r.center());
            }
            offen_geblieben = d.isVisible();
            if (f.danach_ok && d.isVisible()) systemklick(d.findChild<QWidget*>(QStringLiteral("Button") + QString::number(f.erwartet[0].toInt())));
        });
        ausfuehren();
        EXPECT_EQ(offen_geblieben, f.danach_ok);
        EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), f.erwartet);
        EXPECT_EQ(meldetext(), f.meldung);
        entsperrt();
    }
    for (const QString& d : dateien) QFile::remove(d);
}

// "Speichern" as a macro writes the token list: one token per line ended by
// CR LF, Windows-1252 (the literal mark is the bytes 24 40 A7), two end marks;
// the file runs with "Makro ausführen..." as the source did.
TEST_F(Makrogang, AMacroSavedAsTokenListRunsFromItsFile)
{
    editor_oeffnen();
    const QString datei = QDir(QDir::tempPath()).filePath(QStringLiteral("walk_token_%1.MAK").arg(QCoreApplication::applicationPid()));
    QFile::remove(datei);
    auto& dialoge = makroeditordialoge();
    const auto vorher = dialoge.speichern;
    dialoge.speichern = [&](const QString&, const QString&, int& typ) {
        typ = 2;
        return datei;
    };
    tippen(QStringLiteral("(Größe) 2 LEFTSTR % Rest\n0 0 MOVETO 5 5 LINETO"));
    systemklick(teil("spbSave"));
    dialoge.speichern = vorher;
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("$@\xA7Gr\xF6\xDF\x65\r\n2\r\nLEFTSTR\r\n0\r\n0\r\nMOVETO\r\n5\r\n5\r\nLINETO\r\n#\r\n#\r\n"));
    f.close();
    // Run from the file with the editor closed (its source not saved).
    antworten = {platform::Antwort::nein};
    taste(Qt::Key_Escape, Qt::NoModifier, QString());
    ASSERT_TRUE(warten_bis([&] { return !editor->isVisible(); }));
    gewaehlt = datei;
    meldungen.clear();
    const int32_t elemente = model::pw.einfuegeposition;
    ausloesen("Makroausfhren1");
    EXPECT_EQ(meldetext(), QString());
    EXPECT_EQ(model::pw.einfuegeposition, elemente + 1) << "the file's line was not drawn";
    ausloesen("Editor1");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(makro::makrowerte.stapelhoehe, 0) << "the file run leaves an empty stack";
    QFile::remove(datei);
}

// While a macro waits, the keyboard coordinate panel answers it: a first
// point typed there (German numbers, a formula; "relativ" unticked) and
// confirmed with Return is the click at that point; its "Abbrechen" ends the wait as Escape does.
TEST_F(Makrogang, TheCoordinatePanelAnswersAWaitingMacro)
{
    // The screen's width, where the panel's button is on the main bar.
    fenster->resize(1280, 800);
    QApplication::processEvents();
    editor_oeffnen();
    const QChar komma = platform::dezimaltrennzeichen();
    for (const bool abbrechen : {false, true}) {
        SCOPED_TRACE(abbrechen ? "Abbrechen" : "typed point");
        tippen(QStringLiteral("GETCURSOR cursorx cursory mousebutton"));
        ausfuehren();
        ASSERT_TRUE(warten_bis([&] { return model::pw.funktionsnummer == model::fnr::makroeingabe && !editor->isVisible(); }));
        auto* panel = fenster->findChild<QWidget*>(QStringLiteral("Koordinateneingabe"));
        if (!panel || !panel->isVisible()) {
            QToolButton* k = knopf_von("ToolButton83");
            ASSERT_NE(k, nullptr);
            EXPECT_TRUE(k->isEnabled()) << "the coordinate panel cannot be opened";
            systemklick(k);
            panel = fenster->findChild<QWidget*>(QStringLiteral("Koordinateneingabe"));
        }
        ASSERT_TRUE(panel && panel->isVisible());
        if (abbrechen) {
            systemklick(panel->findChild<QWidget*>(QStringLiteral("BitBtn2")));
        } else {
            // Absolute: the typed numbers are the user coordinates.
            auto* relativ = panel->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
            ASSERT_NE(relativ, nullptr);
            if (relativ->isChecked()) systemklick(relativ);
            ASSERT_FALSE(relativ->isChecked());
            for (const auto& [name, text] : {std::pair{"x1eingabe", "12,5"}, std::pair{"y1eingabe", "2*3"}}) {
                auto* feld = panel->findChild<QLineEdit*>(QLatin1String(name));
                ASSERT_TRUE(feld && feld->isEnabled()) << name;
                systemklick(feld);
                QWindow* w = fenster->windowHandle();
                qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
                qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
                for (QChar c : QString::fromUtf8(text)) {
                    qt_handleKeyEvent(w, QEvent::KeyPress, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
                    qt_handleKeyEvent(w, QEvent::KeyRelease, int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
                }
            }
            QWindow* w = fenster->windowHandle();
            qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        }
        ASSERT_TRUE(warten_bis([&] { return editor->isVisible() && makro::makrowerte.makro_wartet == 0; }))
            << "the panel did not answer the macro";
        QApplication::processEvents();
        const QStringList s = stapel(makro::makrowerte.stapelhoehe);
        ASSERT_EQ(s.size(), 3);
        if (abbrechen) {
            EXPECT_EQ(s[2], "2");
        } else {
            EXPECT_EQ(s, (QStringList{QStringLiteral("12") + komma + QStringLiteral("5"), "6", "1"})) << s.join(" ").toStdString();
        }
        EXPECT_EQ(meldetext(), QString());
        entsperrt();
    }
}

// A macro dialog closed with its close box leaves the run stoppable: the
// cancel button beside "Makro läuft..." is usable at the next wait and ends it.
TEST_F(Makrogang, AMacroDialogClosedByItsCloseBoxLeavesTheRunStoppable)
{
    editor_oeffnen();
    tippen(QStringLiteral("(Frage) 300 200 BEGINDIALOG (OK) 10 150 BUTTON ENDDIALOG GETCURSOR 0 0 MOVETO 5 5 LINETO"));
    const int32_t elemente = model::pw.einfuegeposition;
    im_dialog<QDialog>([](QDialog& d) { d.close(); });
    ausfuehren();
    ASSERT_TRUE(warten_bis([&] { return model::pw.funktionsnummer == model::fnr::makroeingabe && !editor->isVisible(); }));
    QToolButton* abbrechen = fenster->findChild<QToolButton*>(QStringLiteral("MakroAbbruchknopf"));
    ASSERT_TRUE(abbrechen && abbrechen->isVisible());
    EXPECT_TRUE(abbrechen->isEnabled());
    systemklick(abbrechen);
    EXPECT_EQ(makro::makrowerte.makro_wartet, 0);
    EXPECT_EQ(model::pw.einfuegeposition, elemente);
    EXPECT_TRUE(meldungen.empty());
    entsperrt();
}

// The line colour chosen in the palette is what GETPINFO 51..53 and the
// colour variables of GETLINE report: red, green and blue of the cell the
// user clicked, as it shows on the screen.
TEST_F(Makrogang, TheLineColourReachesGetpinfoAndGetline)
{
    fenster->resize(1280, 800);
    QApplication::processEvents();
    knopf_klicken("Toolbutton161");
    auto* zelle = fenster->findChild<QWidget*>(QStringLiteral("color9a"));
    ASSERT_TRUE(zelle && zelle->isVisible());
    systemklick(zelle);
    const QImage bild = zelle->grab().toImage();
    const QColor farbe = bild.pixelColor(bild.width() / 2, bild.height() / 2);
    ASSERT_NE(farbe, QColor(Qt::black)) << "choose a colour that differs from the start";
    linie_mit_der_maus(150, 200, 350, 200);
    knopf_klicken("Toolbutton158");
    editor_oeffnen();
    const QStringList rgb{QString::number(farbe.red()), QString::number(farbe.green()), QString::number(farbe.blue())};
    EXPECT_EQ(beantworten(QStringLiteral("GETLINE POP linered linegreen lineblue 51 0 GETPINFO 52 0 GETPINFO 53 0 GETPINFO"),
                          Antwort::links, {250, 200}),
              rgb + rgb);
    EXPECT_EQ(meldetext(), QString());
}

} // namespace
