// Macros run from the "Makros" menu ("Makro ausführen") that loop, branch,
// call procedures and libraries, read and write text files, talk to the user
// and work on the undo history: what the stack, the files, the messages and
// the drawing show afterwards.

#include "makrolauf_test.h"
#include "zeitformen.h"

#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <sys/stat.h>

#include "macro/befehle_datei.h"
#include "macro/befehle_eingabe.h"
#include "macro/forms/makroeditor.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/fenster_makros.h"
#include "mainwindow/oberflaeche_qt.h"
#include "model/objektspeicher.h"
#include "platform/system.h"

using model::pw;

namespace {

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

struct Fall {
    const char* quelle;
    QStringList stapel;
    // The one message the run shows ("" for none); "%1" stands for the macro folder.
    const char* meldung;
};

} // namespace

class Makroablauf : public Makrolauftest {
protected:
    void TearDown() override
    {
        platform::tickzaehler_ersetzen({});
        Makrolauftest::TearDown();
    }
    void pruefen(const Fall& f)
    {
        meldungen.clear();
        const QString quelle = QString::fromUtf8(f.quelle);
        EXPECT_EQ(laufen(quelle), f.stapel) << f.quelle;
        const QString erwartet = QString::fromUtf8(f.meldung).replace(QStringLiteral("%1"), ordner.path() + "/");
        if (erwartet.isEmpty()) {
            EXPECT_TRUE(meldungen.empty()) << f.quelle << ": " << meldungen.front().text.toStdString();
        } else {
            ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
            EXPECT_EQ(meldungen[0].text, erwartet) << f.quelle;
        }
    }
    // The elements of the drawing that are current (not undone).
    static int aktuelle_elemente()
    {
        int n = 0;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) ++n;
        return n;
    }

    // Works the file dialogs that show until `dialoge_lassen`: the first gets
    // `name` typed into its name field and is accepted; a box saying that the
    // file does not exist is closed and counted, and a file dialog still open
    // after it is cancelled.
    void dialog_bedienen(const QString& name, const QString& typ = QString())
    {
        nicht_gefunden = 0;
        auto* t = new QTimer(fenster.get());
        bediener = t;
        t->setInterval(10);
        // 0: no dialog yet, 1: name and accept pending, 2: accepted.
        auto stand = std::make_shared<int>(0);
        QObject::connect(t, &QTimer::timeout, t, [this, t, name, typ, stand] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                ++nicht_gefunden;
                box->reject();
            } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
                if (*stand == 1) return;
                if (*stand == 2) {
                    t->stop();
                    d->reject();
                    return;
                }
                *stand = 1;
                // Typed and accepted at once, later, from the event loop: a
                // timer does not fire again while its own slot waits in the
                // box that the check may show.
                QTimer::singleShot(0, d, [d, name, typ, stand] {
                    *stand = 2;
                    if (!typ.isEmpty()) d->selectNameFilter(typ);
                    auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    if (!feld) {
                        ADD_FAILURE() << "no name field in the file dialog";
                        d->reject();
                        return;
                    }
                    feld->setText(name);
                    static_cast<QDialog*>(d)->accept();
                });
            }
        });
        t->start();
    }
    // Runs a macro that waits for clicks on the drawing and clicks once at
    // each wait (a click while the run resumes only delays it) until it ends.
    QStringList mit_klick(const QString& quelle)
    {
        auto& beginn = makro::makroeingabeanschluesse().warten_beginnt;
        const auto vorher = beginn;
        int wartezeiten = 0, klicks = 0;
        beginn = [&wartezeiten, vorher] {
            ++wartezeiten;
            vorher();
        };
        laufen(quelle);
        QElapsedTimer uhr;
        uhr.start();
        while (stapel.isEmpty() && uhr.elapsed() < 120000) {
            if (klicks < wartezeiten && pw.funktionsnummer == model::fnr::makroeingabe) {
                ++klicks;
                einzelklick(300, 300);
            }
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        beginn = vorher;
        return stapel;
    }
    void dialoge_lassen()
    {
        if (bediener) bediener->stop();
    }

    QPointer<QTimer> bediener;
    int nicht_gefunden = 0;
};

TEST_F(Makroablauf, LoopsConditionsProceduresAndLibrariesRunAsWritten)
{
    bereit();
    datei_schreiben("bib.mak", "bib#\r\nB\r\nRETURN\r\n#\r\n#\r\n");
    datei_schreiben("Wand.Mak", "wand#\r\nW\r\nRETURN\r\n#\r\n#\r\n");
    datei_schreiben("text.txt", "t#\r\nRETURN\r\n");
    ASSERT_TRUE(QDir(ordner.path()).mkdir("Teile"));
    datei_schreiben("Teile/bib.mak", "teile#\r\nT\r\nRETURN\r\n#\r\n#\r\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad("rohr.mak")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), pfad("null.mak")));
    const Fall faelle[] = {
        {"3 { x }", {"x", "x", "x"}, ""},
        {"1 { x } ende", {"x", "ende"}, ""},
        {"0 { x } ende", {"x", "ende"}, ""},
        {"-5 { x } ende", {"x", "ende"}, ""},
        {"10 { x -1 EXIT y } ende", {"x", "ende"}, ""},
        {"3 { x 0 EXIT }", {"x", "x", "x"}, ""},
        {"1 EXIT", {"1"}, "EXIT nur innerhalb von Schleifen erlaubt"},
        {"} x", {}, "Schleifende ohne Schleifenanfang"},
        {"x { a }", {"x"}, "Schwerer Fehler bei {"},
        {"0 IF A ELSE B ENDIF", {"B"}, ""},
        {"-1 IF A ELSE B ENDIF", {"A"}, ""},
        {"0,0 IF A ENDIF", {"A"}, ""},
        {"0 IF 1 IF X ELSE Y ENDIF Z ENDIF W", {"W"}, ""},
        {"Tieflage CALL\n#\ntieflage#\nt RETURN", {"t"}, ""},
        {"Tieflage CALL\n#\nTIEFLAGE#\nt RETURN", {"t"}, ""},
        {"Fehlt CALL", {}, "Unterprogramm \"Fehlt\" nicht gefunden in Fehlt#"},
        {"RETURN", {}, "RETURN ohne CALL"},
        // Libraries come from the folder of the running macro.
        {"(bib.mak) INCLUDE 1 bib CALL 2", {"1", "B", "2"}, ""},
        // Named in another letter case than on disk, as the user sees no difference.
        {"(BIB.MAK) INCLUDE bib CALL", {"B"}, ""},
        {"(wand.mak) INCLUDE wand CALL", {"W"}, ""},
        // A subfolder written with the backslash of macros made on Windows.
        {"(Teile\\bib.mak) INCLUDE teile CALL", {"T"}, ""},
        {"(fehlt.mak) INCLUDE x", {}, "Das eingebundene Makro %1fehlt.mak konnte nicht gefunden werden."},
        {"(text.txt) INCLUDE", {}, "Die Datei %1text.txt ist kein Makro"},
        // There but no file: the reason, not "not found"; nothing is waited on or read.
        {"(rohr.mak) INCLUDE x",
         {},
         "Die Datei %1rohr.mak kann nicht gelesen werden. Sie ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder "
         "ein Socket)."},
        {"(null.mak) INCLUDE x",
         {},
         "Die Datei %1null.mak kann nicht gelesen werden. Sie ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder "
         "ein Socket)."},
    };
    for (const auto& f : faelle) pruefen(f);
}

TEST_F(Makroablauf, TextFilesAreReadAndWrittenLineByLine)
{
    bereit();
    const QString d = ordner.path() + "/";
    datei_schreiben("daten.txt", "a\r\n\r\n  b \r\n");
    datei_schreiben("Liste.TXT", "eins\r\n");
    ASSERT_TRUE(QDir(ordner.path()).mkdir("Unter"));
    datei_schreiben("Unter/daten.txt", "u\r\n");
    const Fall faelle[] = {
        {"(daten.txt) () 0 FILEOPEN FILEREAD FILEREAD FILEREAD 0 FILECLOSE", {d + "daten.txt", "a", "b ", "EOF"}, ""},
        {"(daten.txt) ( ) 0 FILEOPEN (daten.txt) () 0 FILEOPEN",
         {d + "daten.txt"},
         "Es ist bereits eine Datei zum Laden geöffnet."},
        {"(fehlt.txt) () 0 FILEOPEN FILEREAD", {"Error"}, "Es ist keine Datei zum Laden geöffnet."},
        // A name in another letter case than on disk reads that file.
        {"(liste.txt) () 0 FILEOPEN FILEREAD", {d + "Liste.TXT", "eins"}, ""},
        {"(DATEN.TXT) () 0 FILEOPEN FILEREAD", {d + "daten.txt", "a"}, ""},
        // A subfolder written with the backslash of macros made on Windows.
        {"(Unter\\daten.txt) () 0 FILEOPEN FILEREAD", {d + "Unter/daten.txt", "u"}, ""},
        {"(Unter\\neu.txt) () 1 FILEOPEN (n) FILEWRITE", {d + "Unter/neu.txt"}, ""},
        // A file left open by a run is closed at its end.
        {"FILEREAD", {}, "Es ist keine Datei zum Laden geöffnet."},
        {"0 FILECLOSE", {}, "Es ist keine Datei zum Laden geöffnet."},
        {"x FILEWRITE", {"x"}, "Es ist keine Datei zum Speichern geöffnet."},
        {"1 FILECLOSE", {}, "Es ist keine Datei zum Speichern geöffnet."},
        {"FILECLOSE", {}, "Zuwenig Parameter für FILECLOSE"},
        {"() 0 FILEOPEN", {"", "0"}, "Zuwenig Parameter für FILEOPEN"},
        {"(a.txt) () x FILEOPEN", {"a.txt", "", "x"}, "Schwerer Fehler bei FILEOPEN"},
        {"(aus.txt) () 1 FILEOPEN (aus.txt) () 1 FILEOPEN",
         {d + "aus.txt"},
         "Es ist bereits eine Datei zum Speichern geöffnet."},
        {"(aus.txt) () 1 FILEOPEN (x) FILEWRITE (Größe 12,5) FILEWRITE 1 FILECLOSE", {d + "aus.txt"}, ""},
    };
    for (const auto& f : faelle) pruefen(f);
    EXPECT_EQ(inhalt(pfad("Unter/neu.txt")), QByteArray("n\r\n"));
    EXPECT_EQ(inhalt(pfad("aus.txt")), QByteArray("x\r\nGr\xF6\xDF"
                                                  "e 12,5\r\n"));

    // Written under another letter case, the file on disk is the one written.
    pruefen({"(AUS.TXT) () 1 FILEOPEN (neu) FILEWRITE 1 FILECLOSE", {d + "aus.txt"}, ""});
    EXPECT_EQ(inhalt(pfad("aus.txt")), QByteArray("neu\r\n"));
    EXPECT_FALSE(QFileInfo::exists(pfad("AUS.TXT")));

    // A dialog the user cancels leaves nothing on the stack.
    auto& dialog = makro::dateianschluesse().dateidialog;
    const auto vorher = dialog;
    dialog = [](bool, const QString&, const QString&, const QString&, const QString&, const QString&) {
        return QString();
    };
    pruefen({"1 (daten.txt) (Laden) 0 FILEOPEN", {"1"}, ""});
    dialog = vorher;
}

namespace {
// Stands in for the desktop: records the documents it is asked to open.
class Tdesktop : public QObject {
    Q_OBJECT
public:
    QStringList geoeffnet;
public slots:
    void oeffnen(const QUrl& url) { geoeffnet << url.toLocalFile(); }
};
} // namespace

// RUNFILE opens a document of the macro folder, also in a subfolder written
// with a backslash, after the user allowed it; a missing file is named with
// the macro folder.
TEST_F(Makroablauf, RunFileOpensDocumentsOfTheMacroFolder)
{
    bereit();
    ASSERT_TRUE(QDir(ordner.path()).mkdir("Hilfe"));
    datei_schreiben("Hilfe/text.txt", "h\r\n");
    datei_schreiben("liesmich.txt", "l\r\n");
    Tdesktop desktop;
    QDesktopServices::setUrlHandler("file", &desktop, "oeffnen");
    auto& fragen = makro::dateianschluesse().start_fragen;
    const auto vorher = fragen;
    QStringList gefragt;
    fragen = [&gefragt](const QString&, const QString& zeile, const QString&) {
        gefragt << zeile;
        return true;
    };
    const struct {
        Fall lauf;
        const char* geoeffnet; // below the macro folder; empty: nothing
    } faelle[] = {
        {{"(liesmich.txt) ( ) 0 RUNFILE", {}, ""}, "liesmich.txt"},
        {{"(Hilfe\\text.txt) ( ) 0 RUNFILE", {}, ""}, "Hilfe/text.txt"},
        {{"(fehlt_xyz) ( ) 0 RUNFILE", {}, "Die aufgerufene Datei %1fehlt_xyz konnte nicht gestartet werden."}, ""},
        {{"(fehlt_xyz) () -1 RUNFILE", {}, "Die aufgerufene Datei %1fehlt_xyz konnte nicht gestartet werden."}, ""},
        {{"() 0 RUNFILE", {"", "0"}, "Zuwenig Parameter für RUNFILE"}, ""},
    };
    for (const auto& f : faelle) {
        desktop.geoeffnet.clear();
        gefragt.clear();
        pruefen(f.lauf);
        const QString ziel = *f.geoeffnet ? pfad(QString::fromUtf8(f.geoeffnet)) : QString();
        EXPECT_EQ(desktop.geoeffnet, ziel.isEmpty() ? QStringList{} : QStringList{ziel}) << f.lauf.quelle;
        EXPECT_EQ(gefragt.size(), ziel.isEmpty() ? 0 : 1) << f.lauf.quelle;
    }
    fragen = vorher;
    QDesktopServices::unsetUrlHandler("file");
}

TEST_F(Makroablauf, MessagesAnswersClockAndFunctionKeys)
{
    bereit();
    antworten = {platform::Antwort::ja, platform::Antwort::nein, platform::Antwort::abbrechen};
    meldungen.clear();
    EXPECT_EQ(laufen("1 (Weiter?) QUESTION (Noch?) QUESTION (Und?) QUESTION"),
              (QStringList{"1", "Ja", "Nein", "Nein"}));
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].text, "Weiter?");
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::bestaetigung);
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);

    meldungen.clear();
    EXPECT_EQ(laufen("1 (Achtung) ALERT (Gut) INFO"), QStringList{"1"});
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, "Achtung");
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::warnung);
    EXPECT_EQ(meldungen[1].text, "Gut");
    EXPECT_EQ(meldungen[1].art, platform::Meldungsart::information);
    for (const char* kw : {"ALERT", "INFO", "QUESTION"})
        pruefen({kw, {}, (QStringLiteral("Zuwenig Parameter für ") + kw).toUtf8().constData()});

    // Date and time as the desktop's locale writes them (German: 13.12.2026).
    const auto form = zeitform_des_gebiets();
    ASSERT_TRUE(form) << "no forms known for the locale " << std::setlocale(LC_TIME, nullptr);
    const QDate vorher = QDate::currentDate();
    const QStringList zeit = laufen("GETDATE GETTIME");
    const QDate nachher = QDate::currentDate();
    ASSERT_EQ(zeit.size(), 2);
    EXPECT_TRUE(heute_in_form(zeit[0], form->datum, vorher, nachher)) << zeit[0].toStdString();
    EXPECT_TRUE(QTime::fromString(zeit[1], form->zeit).isValid()) << zeit[1].toStdString();

    // The tick count as a signed 32-bit number made positive.
    for (const auto& [ticks, text] :
         {std::pair<uint32_t, const char*>{1234u, "1234"}, {0xFFFFFFFFu, "1"}, {0x80000000u, "2147483648"}}) {
        platform::tickzaehler_ersetzen([t = ticks] { return t; });
        EXPECT_EQ(laufen("TIMER"), QStringList{text}) << ticks;
    }
    platform::tickzaehler_ersetzen({});

    // Function keys: the lowest of those pressed since the last query.
    laufen("GETFKEY");
    EXPECT_EQ(variable("fkey"), "0");
    for (int taste : {Qt::Key_F9, Qt::Key_F5}) {
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &druck);
    }
    EXPECT_EQ(laufen("7 GETFKEY"), QStringList{"7"});
    EXPECT_EQ(variable("fkey"), "5");
}

// What a macro draws after UNDO or NEWUNDO is a step of its own: the user's
// undo takes it back alone and leaves the user's own drawing.
TEST_F(Makroablauf, WhatAMacroDrawsAfterUndoOrNewUndoIsItsOwnStep)
{
    struct Undofall {
        const char* quelle;
        int nach_lauf;              // elements current after the run (the user's line included)
        std::vector<int> nach_undo; // after each click on the undo button
    };
    const Undofall faelle[] = {
        {"0 0 MOVETO 10 0 LINETO UNDO 0 5 MOVETO 10 5 LINETO", 2, {1}},
        {"0 0 MOVETO 10 0 LINETO NEWUNDO 0 5 MOVETO 10 5 LINETO", 3, {2, 1}},
        {"0 0 MOVETO 10 0 LINETO 0 5 MOVETO 10 5 LINETO", 3, {1}},
        {"UNDO 0 5 MOVETO 10 5 LINETO", 1, {0}},
    };
    for (const auto& f : faelle) {
        fenster.reset();
        bereit();
        linie_mit_der_maus(100, 100, 200, 150);
        ASSERT_EQ(aktuelle_elemente(), 1) << f.quelle;
        meldungen.clear();
        laufen(QString::fromUtf8(f.quelle));
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
        EXPECT_EQ(aktuelle_elemente(), f.nach_lauf) << f.quelle;
        for (size_t i = 0; i < f.nach_undo.size(); ++i) {
            knopf("ToolButton21");
            EXPECT_EQ(aktuelle_elemente(), f.nach_undo[i]) << f.quelle << " undo " << i + 1;
        }
    }
}

// A name typed in another letter case than on disk chooses that file in the
// open dialogs of a macro and of the macro editor, as in every other open dialog.
TEST_F(Makroablauf, OpenDialogsTakeANameTypedInAnotherLetterCase)
{
    bereit();
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    const QString daten = datei_schreiben("Daten.txt", "eins\r\n");
    dialog_bedienen(QStringLiteral("DATEN.TXT"));
    EXPECT_EQ(laufen("(x.txt) (Datei wählen) 0 FILEOPEN FILEREAD"), (QStringList{daten, "eins"}));
    dialoge_lassen();
    EXPECT_EQ(nicht_gefunden, 0);

    const QString wand = datei_schreiben("Wand.QDQ", "10 20\r\nADD\r\n");
    knopf("Editor1");
    auto* editor = fenster->findChild<TMakroeditor*>();
    ASSERT_NE(editor, nullptr);
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    dialog_bedienen(QStringLiteral("wand.qdq"));
    editor->spbOpenClick();
    dialoge_lassen();
    EXPECT_EQ(nicht_gefunden, 0);
    ASSERT_EQ(editor->seiten()->count(), 1);
    EXPECT_EQ(editor->seiten()->tabText(0), QStringLiteral("Wand.QDQ"));
    EXPECT_EQ(editor->quelltext()->toPlainText(), QStringLiteral("10 20\nADD\n"));
    editor->hide();
}

// The editor's save dialog writes the source or, with the type "Makro", the
// compiled tokens; saving a source again keeps the previous one as backup.
TEST_F(Makroablauf, TheEditorsSaveDialogWritesBySourceOrMacroType)
{
    bereit();
    knopf("Editor1");
    auto* editor = fenster->findChild<TMakroeditor*>();
    ASSERT_NE(editor, nullptr);
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    editor->spbNewClick();
    editor->quelltext()->setPlainText(QStringLiteral("1 2\nADD"));
    const struct {
        const char* typ;
        const char* name;
        const char* datei;
        QByteArray inhalt;
        const char* sicherung; // the backup file ("" when none is expected)
        QByteArray gesichert;
        const char* reiter; // the tab's caption afterwards
    } faelle[] = {
        {"Quelltext (*.QDQ *.qdq)", "Probe", "Probe.QDQ", "1 2\r\nADD", "", "", "Probe.QDQ"},
        {"Makro (*.MAK *.mak)", "Probe", "Probe.MAK", "1\r\n2\r\nADD\r\n#\r\n#\r\n", "", "", "Probe.QDQ"},
        {"Quelltext (*.QDQ *.qdq)", "Probe", "Probe.QDQ", "1 2\r\nADD", "Probe.QDB", "1 2\r\nADD", "Probe.QDQ"},
    };
    for (const auto& f : faelle) {
        dialog_bedienen(QString::fromUtf8(f.name), QString::fromUtf8(f.typ));
        editor->spbSaveClick();
        dialoge_lassen();
        EXPECT_EQ(inhalt(pfad(f.datei)), f.inhalt) << f.typ;
        if (*f.sicherung)
            EXPECT_EQ(inhalt(pfad(f.sicherung)), f.gesichert) << f.typ;
        else
            EXPECT_FALSE(QFileInfo::exists(pfad("Probe.QDB"))) << f.typ;
        EXPECT_EQ(editor->seiten()->tabText(0), QString::fromUtf8(f.reiter)) << f.typ;
        EXPECT_EQ(makro::makrowerte.makroverzeichnis, ordner.path() + "/") << f.typ;
    }
    editor->hide();
}

// An opened source is coloured when "Quelltextprüfung" is checked and stays
// plain when not; a run from the editor saves the tabs and keeps the caret.
TEST_F(Makroablauf, AnOpenedSourceIsColouredByTheCheckAndARunKeepsTheCaret)
{
    bereit();
    knopf("Editor1");
    auto* editor = fenster->findChild<TMakroeditor*>();
    ASSERT_NE(editor, nullptr);
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    const QString quelle = datei_schreiben("Farbe.QDQ", "1 2\r\nADD\r\n3 DUP\r\n");
    auto& oeffnen = makroeditordialoge().oeffnen;
    const auto vorher = oeffnen;
    oeffnen = [&quelle](const QString&) { return quelle; };
    auto* pruefung = editor->findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    ASSERT_NE(pruefung, nullptr);
    for (const bool geprueft : {true, false}) {
        pruefung->setChecked(geprueft);
        editor->spbOpenClick();
        EXPECT_EQ(pruefung->isChecked(), geprueft);
        const QTextBlock b = editor->quelltext()->document()->findBlockByNumber(1);
        ASSERT_TRUE(b.isValid() && b.layout());
        const bool fett =
            !b.layout()->formats().isEmpty() && b.layout()->formats()[0].format.fontWeight() == QFont::Bold;
        EXPECT_EQ(fett, geprueft) << "keyword ADD bold exactly when checked";
        EXPECT_EQ(editor->quelltext()->textCursor().position(), 0);
    }
    oeffnen = vorher;

    // The caret in line 3; the run saves both tabs and comes back to it.
    QTextCursor c = editor->quelltext()->textCursor();
    c.setPosition(9);
    editor->quelltext()->setTextCursor(c);
    meldungen.clear();
    editor->Button1Click();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
    EXPECT_EQ(inhalt(pfad("Source_1_autosave.qdq")), QByteArray("1 2\r\nADD\r\n3 DUP\r\n"));
    EXPECT_EQ(inhalt(pfad("Source_2_autosave.qdq")), QByteArray("1 2\r\nADD\r\n3 DUP\r\n"));
    EXPECT_EQ(editor->aktueller_quelltext(), 2);
    EXPECT_EQ(editor->quelltext()->textCursor().position(), 9);
    editor->hide();
}

// A run that waits for a click is still the same run: its text file stays
// open and what it draws before and after the click is one undo step.
TEST_F(Makroablauf, AFileAndTheUndoStepOutlastTheWaitForAClick)
{
    bereit();
    datei_schreiben("daten.txt", "a\r\nb\r\n");
    linie_mit_der_maus(100, 100, 200, 150);
    knopf_klicken("Toolbutton161");
    mit_klick("(daten.txt) () 0 FILEOPEN FILEREAD 0 0 MOVETO 10 0 LINETO GETCURSOR FILEREAD 0 5 MOVETO 10 5 LINETO");
    ASSERT_GE(stapel.size(), 3);
    EXPECT_EQ(stapel[0], pfad("daten.txt"));
    EXPECT_EQ(stapel[1], "a");
    EXPECT_EQ(stapel.last(), "b");
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
    EXPECT_EQ(aktuelle_elemente(), 3);
    knopf("ToolButton21");
    EXPECT_EQ(aktuelle_elemente(), 1) << "both lines of the run go in one step";

    // A procedure waiting for the click returns after it; a loop goes on counting.
    EXPECT_EQ(mit_klick("p CALL ende\n#\np#\nGETCURSOR x RETURN"), (QStringList{"x", "ende"}));
    EXPECT_EQ(mit_klick("2 { GETCURSOR x } ende"), (QStringList{"x", "x", "ende"}));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
}

// The message keywords show the program's own boxes: their captions and
// buttons, and a question answered from the keyboard as the buttons say.
TEST_F(Makroablauf, MessageBoxesShowTheirCaptionsAndAnswerFromTheKeyboard)
{
    bereit();
    fenster::oberflaeche_grundlagen_einrichten(); // the real message boxes
    const struct {
        const char* quelle;
        int taste;
        QStringList stapel;
        const char* titel;
        QStringList knoepfe;
    } faelle[] = {
        {"(Weiter?) QUESTION", Qt::Key_J, {"Ja"}, "Bestätigung", {"&Ja", "&Nein"}},
        {"(Weiter?) QUESTION", Qt::Key_N, {"Nein"}, "Bestätigung", {"&Ja", "&Nein"}},
        {"(Weiter?) QUESTION", Qt::Key_Escape, {"Nein"}, "Bestätigung", {"&Ja", "&Nein"}},
        {"(Weiter?) QUESTION", Qt::Key_Return, {"Ja"}, "Bestätigung", {"&Ja", "&Nein"}},
        {"1 (Achtung) ALERT", Qt::Key_Return, {"1"}, "Warnung", {"OK"}},
        {"1 (Gut) INFO", Qt::Key_Return, {"1"}, "Information", {"OK"}},
    };
    for (const auto& f : faelle) {
        QString titel;
        QStringList knoepfe;
        bool gedrueckt = false, blieb = false;
        int danach = 0; // ticks since the key: a letter clicks its button animated, a little later
        QTimer t;
        t.setInterval(10);
        QObject::connect(&t, &QTimer::timeout, fenster.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (gedrueckt) {
                if (++danach < 100) return;
                blieb = true; // the key did not answer
                box->reject();
                return;
            }
            titel = box->windowTitle();
            knoepfe.clear();
            for (QAbstractButton* k : box->buttons()) knoepfe << k->text();
            knoepfe.sort();
            gedrueckt = true;
            const QString text = f.taste == Qt::Key_J ? "j" : f.taste == Qt::Key_N ? "n" : QString();
            QKeyEvent druck(QEvent::KeyPress, f.taste, Qt::NoModifier, text);
            QApplication::sendEvent(box, &druck);
        });
        t.start();
        EXPECT_EQ(laufen(QString::fromUtf8(f.quelle)), f.stapel) << f.quelle << " " << f.taste;
        t.stop();
        EXPECT_FALSE(blieb) << f.quelle << " " << f.taste;
        EXPECT_EQ(titel, QString::fromUtf8(f.titel)) << f.quelle;
        EXPECT_EQ(knoepfe, f.knoepfe) << f.quelle;
    }
}

#include "test_makroablauf_fenster.moc"
