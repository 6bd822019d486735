// Macro keywords that go through the window: UNDO as the undo button, the
// function keys of GETFKEY.

#include "fenster_test.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "macro/befehle_datei.h"
#include "mainwindow/oberflaeche_qt.h"

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "model/objektspeicher.h"

// Runs macro source through the interpreter with the real window behind it and checks what is
// left: the macro stack, variables, messages, dialogs and written files. makro_laufen does not
// return while a macro shows a modal dialog, so a test that expects one starts a timer first. The
// timer fires inside the dialog's event loop, finds the active modal widget, records what it shows
// and closes it, which lets the macro go on. Program, stack and variables sit in the global
// makrowerte, so they can be read after the run.
class Fenstermakro : public Fenstertest {
protected:
    static void makro_laufen(const QString& quelle)
    {
        auto& w = makro::makrowerte;
        // The order matters: the parsed program has to be in makrowerte before the command chain
        // is formed, since befehlskette_bilden gets no program passed to it. The error state is
        // reset so that an earlier macro's failure does not carry over.
        w.programm = makro::quelltext_zerlegen(quelle);
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        makro::hauptschleife();
    }
    static QString fkey()
    {
        const int i = makro::variable_suchen("fkey");
        // A variable that does not exist gives an empty string, which differs from the "0" GETFKEY
        // leaves when no key counts.
        return i < 0 ? QString() : makro::makrowerte.variablenwerte[size_t(i)];
    }
    static QStringList stapel()
    {
        QStringList s;
        // Only the entries below stapelhoehe belong to the stack; the list runs from the bottom to
        // the top.
        for (int i = 0; i < makro::makrowerte.stapelhoehe; ++i) s << makro::makrowerte.stapel[size_t(i)];
        return s;
    }
    // Works the next modal file dialog: records it, then chooses a file or cancels.
    void dialog_bedienen(const QString& datei)
    {
        // Has to be called before makro_laufen. The timer outlives this call as a child of the
        // window, so the lambda takes the path by value.
        auto* t = new QTimer(fenster.get());
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, t, [this, t, datei] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // No file dialog is up yet; the next tick, 20 ms later, looks again.
            if (!d) return;
            // Stopped before the dialog is worked, so one call serves exactly one dialog and no
            // later tick interferes with the choice.
            t->stop();
            dialogtitel = d->windowTitle();
            dialogfilter = d->nameFilters();
            speicherdialog = d->acceptMode() == QFileDialog::AcceptSave;
            if (datei.isEmpty()) {
                d->reject();
            } else {
                datei_waehlen(*d, datei);
            }
        });
        t->start();
    }
    QString dialogtitel;
    QStringList dialogfilter;
    bool speicherdialog = false;

    void taste(QEvent::Type typ, int key)
    {
        // Sent straight to the drawing surface and handled before the call returns, so the key
        // state is settled when the next macro runs.
        QKeyEvent e(typ, key, Qt::NoModifier);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
    }
};

TEST_F(Fenstermakro, UndoWorksLikeTheUndoButton)
{
    bereit();
    auto& pw = model::pw;
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 10, 10, 50, 50);
    // Stamps the new line with the step just begun, so that UNDO has a step holding this line to
    // take back.
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::undotausch_setzen(pw.einfuegeposition, 0);
    // Undo and redo are both judged on this one line, so its position is kept.
    const int32_t p = pw.einfuegeposition;
    ASSERT_TRUE(model::objekt_aktuell(p));

    makro_laufen("UNDO");
    // The undone line keeps its place in the store and is merely no longer current, which is why
    // redo can bring it back at the same position.
    EXPECT_FALSE(model::objekt_aktuell(p));
    EXPECT_TRUE(fenster->aktion("ToolButton22")->isEnabled());
    // The redo button brings the line back.
    knopf("ToolButton22");
    EXPECT_TRUE(model::objekt_aktuell(p));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Fenstermakro, FunctionKeysCountWhileDownAndOncePressedSinceTheLastQuery)
{
    bereit();
    // Pressed and released between two polls: seen once.
    taste(QEvent::KeyPress, Qt::Key_F9);
    taste(QEvent::KeyRelease, Qt::Key_F9);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "9");
    makro_laufen("GETFKEY");
    // The first query used up the remembered press, and the key is no longer down.
    EXPECT_EQ(fkey(), "0");

    // Held down: seen at every poll; the lower key wins.
    taste(QEvent::KeyPress, Qt::Key_F9);
    taste(QEvent::KeyPress, Qt::Key_F5);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "5");
    taste(QEvent::KeyRelease, Qt::Key_F5);
    makro_laufen("GETFKEY");
    // F5 was already reported and is up again, so the key still held, F9, comes through.
    EXPECT_EQ(fkey(), "9");
    taste(QEvent::KeyRelease, Qt::Key_F9);
    makro_laufen("GETFKEY");
    // A release leaves no press behind: F9 was last reported while down, so nothing remains to
    // count.
    EXPECT_EQ(fkey(), "0");

    // F1 is not among the keys.
    taste(QEvent::KeyPress, Qt::Key_F1);
    makro_laufen("GETFKEY");
    EXPECT_EQ(fkey(), "0");
    taste(QEvent::KeyRelease, Qt::Key_F1);
}

TEST_F(Fenstermakro, FileOpenWithATitleAsksThroughAFileDialog)
{
    bereit();
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    const QString daten = datei_schreiben("daten.txt", "eins\r\n");

    dialog_bedienen(daten);
    // Text in round brackets is one string, blanks included. The 0 before FILEOPEN asks for a file
    // to read, the 1 in the second macro for one to write.
    makro_laufen("daten.txt (Datei wählen) 0 FILEOPEN FILEREAD");
    // The chosen path is left on the stack, and FILEREAD puts the line above it without its CR LF.
    EXPECT_EQ(stapel(), (QStringList{daten, "eins"}));
    EXPECT_EQ(dialogtitel, "Datei wählen");
    // The filter comes from the ending of the proposed name: "daten.txt" gives "*.txt".
    EXPECT_EQ(dialogfilter, QStringList{".txt-Dateien (*.txt)"});
    EXPECT_FALSE(speicherdialog);

    // The chosen name differs from the proposed "x.csv", so the checks show that the macro writes
    // to the file picked in the dialog.
    dialog_bedienen(pfad("neu.csv"));
    makro_laufen("x.csv (Speichern unter) 1 FILEOPEN (a;b) FILEWRITE 1 FILECLOSE");
    EXPECT_EQ(stapel(), QStringList{pfad("neu.csv")});
    EXPECT_TRUE(speicherdialog);
    QFile f(pfad("neu.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // FILEWRITE ends the line with CR LF. The macro closes the file itself, so the content is
    // complete when it is read here.
    EXPECT_EQ(f.readAll(), QByteArray("a;b\r\n"));

    // Cancelled: nothing is pushed.
    dialog_bedienen(QString());
    makro_laufen("1 x.txt (Laden) 0 FILEOPEN");
    // The 1 was pushed before the three operands of FILEOPEN. The operands are used up even on a
    // cancel, so the 1 alone remains.
    EXPECT_EQ(stapel(), QStringList{"1"});
    // The first macro left daten.txt open, as it has no FILECLOSE.
    makro::makrodateien_schliessen();
    EXPECT_TRUE(meldungen.empty());
}

// Before a macro starts a program the window asks in a dialog of its own:
// the whole command line stands in a read-only field that wraps and scrolls,
// so a command after 2,100 blanks is there to read; "Nein" is the default,
// and the same line started twice is asked twice.
TEST_F(Fenstermakro, RunFileAsksAtEachStartShowingTheWholeCommandLine)
{
    bereit();
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    const QString sh = QStandardPaths::findExecutable("sh");
    ASSERT_FALSE(sh.isEmpty());
    // The command appends, so the number of "x" lines in aus.txt tells how many starts really ran.
    const QString befehl = QString(2100, ' ') + "echo x >> " + pfad("aus.txt");
    struct Gesehen {
        QString vorher, zeile, nachher;
        bool nur_lesen = false, umbruch = false, nein_vorgabe = false;
    };
    std::vector<Gesehen> gesehen;
    // One answer per question, in order: the first start is allowed, the second refused. This
    // hides the fixture's member of the same name.
    std::vector<bool> antworten = {true, false};
    QTimer t;
    t.setInterval(20);
    // Unlike dialog_bedienen this timer keeps running after a hit, because one macro run brings up
    // two questions.
    QObject::connect(&t, &QTimer::timeout, fenster.get(), [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != QStringLiteral("Startfrage")) return;
        auto* feld = d->findChild<QPlainTextEdit*>(QStringLiteral("Befehlszeile"));
        auto* vorher = d->findChild<QLabel*>(QStringLiteral("Vorher"));
        auto* nachher = d->findChild<QLabel*>(QStringLiteral("Nachher"));
        QPushButton *ja = nullptr, *nein = nullptr;
        for (auto* k : d->findChildren<QPushButton*>()) {
            if (k->text() == QStringLiteral("Ja")) ja = k;
            if (k->text() == QStringLiteral("Nein")) nein = k;
        }
        if (!feld || !vorher || !nachher || !ja || !nein) {
            ADD_FAILURE() << "the question lacks a part";
            // Closes the incomplete question all the same; left open, it would keep makro_laufen
            // from returning.
            d->reject();
            return;
        }
        gesehen.push_back({vorher->text(), feld->toPlainText(), nachher->text(), feld->isReadOnly(),
                           feld->wordWrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere, nein->isDefault()});
        // The question at hand is already in gesehen, so the first one reads antworten[0]. A
        // question beyond the list gets "Nein".
        const bool antwort = gesehen.size() <= antworten.size() && antworten[gesehen.size() - 1];
        klicken(antwort ? ja : nein);
    });
    t.start();
    const QString zeile = "(" + sh + ") (-c \"" + befehl + "\") 1 RUNFILE ";
    // The same start stands twice in one macro; the word after it shows whether the macro runs on
    // past the refusal.
    makro_laufen(zeile + zeile + "weiter");
    t.stop();
    ASSERT_EQ(gesehen.size(), 2u);
    // The argument written with double quotes in the macro is shown in single quotes, with all
    // 2100 blanks kept.
    const QString ganz = QDir::toNativeSeparators(sh) + " -c '" + befehl + "'";
    for (const auto& g : gesehen) {
        EXPECT_EQ(g.zeile, ganz);
        EXPECT_EQ(g.vorher, QStringLiteral("Das Makro möchte ein Programm mit dieser Befehlszeile (%1 Zeichen) starten:")
                                .arg(ganz.size()));
        EXPECT_TRUE(g.nachher.endsWith(QStringLiteral("Zulassen?"))) << g.nachher.toStdString();
        EXPECT_TRUE(g.nur_lesen);
        EXPECT_TRUE(g.umbruch);
        EXPECT_TRUE(g.nein_vorgabe);
    }
    // The refused start ends the macro: "weiter" was not pushed, though a plain word such as x.txt
    // otherwise is.
    EXPECT_EQ(stapel(), QStringList{});
    QFile f(pfad("aus.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two starts would have left two lines.
    EXPECT_EQ(f.readAll(), QByteArray("x\n")) << "only the allowed start ran";
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Das Programm " + QDir::toNativeSeparators(sh) +
                                     " wurde nicht gestartet: Sie haben den Start abgelehnt.");
}

namespace {
// Stands in for the desktop: records what it is asked to open.
class Tdesktop : public QObject {
    Q_OBJECT
public:
    QStringList geoeffnet;
public slots:
    // Called by its name through Qt's meta object, so it must stay a slot that takes a QUrl;
    // renaming it means changing the setUrlHandler call too.
    void oeffnen(const QUrl& url) { geoeffnet << url.toLocalFile(); }
};
} // namespace

// The help button opens only a help document of the macro's own folder; a
// file elsewhere, a link leading out, a script or a pipe is refused with the
// reason, and the dialog stays open either way.
TEST_F(Fenstermakro, HelpButtonOpensOnlyHelpDocumentsOfTheMacroFolder)
{
    bereit();
    const QString makros = pfad("makros");
    // Creates both folder levels, which the files written below need.
    ASSERT_TRUE(QDir().mkpath(makros + "/unter"));
    makro::makrowerte.makroverzeichnis = makros + "/";
    datei_schreiben("makros/hilfe.pdf", "%PDF-1.4\n");
    // The ending in capitals checks that the comparison of endings ignores case.
    datei_schreiben("makros/unter/anleitung.HTML", "<html></html>");
    datei_schreiben("makros/skript.sh", "#!/bin/sh\necho x\n");
    datei_schreiben("ziel.sh", "#!/bin/sh\necho x\n");
    datei_schreiben("draussen.pdf", "%PDF-1.4\n");
    for (const char* s : {"makros/skript.sh", "ziel.sh"})
        QFile::setPermissions(pfad(s), QFile::permissions(pfad(s)) | QFileDevice::ExeOwner);
    // The link has an allowed ending and lies in the macro folder; only following it shows that
    // its target is outside.
    ASSERT_TRUE(QFile::link(pfad("draussen.pdf"), makros + "/verweis.pdf"));
    // Named as documents: a script, a desktop entry, a second name of a script outside.
    datei_schreiben("makros/skript.pdf", "#!/bin/sh\necho x\n");
    datei_schreiben("makros/start.txt", "[Desktop Entry]\nType=Application\nExec=sh -c 'echo x'\n");
    for (const char* s : {"makros/skript.pdf", "makros/start.txt"})
        QFile::setPermissions(pfad(s), QFile::permissions(pfad(s)) | QFileDevice::ExeOwner);
    // A hard link has no target to follow, so the path looks right and only the file's link count
    // gives it away.
    ASSERT_EQ(::link(QFile::encodeName(pfad("ziel.sh")).constData(),
                     QFile::encodeName(makros + "/hart.txt").constData()),
              0);
    // The script outside loses its execute bit: only its second name refuses it.
    QFile::setPermissions(pfad("ziel.sh"), QFile::permissions(pfad("ziel.sh")) & ~QFileDevice::ExeOwner &
                                               ~QFileDevice::ExeUser & ~QFileDevice::ExeGroup & ~QFileDevice::ExeOther);
    // A pipe with an allowed ending: opening it to read would wait until somebody writes to it.
    ASSERT_EQ(mkfifo(QFile::encodeName(makros + "/rohr.pdf").constData(), 0600), 0);
    // The refusal names the folder with links resolved, which can differ from the path in makros
    // if the temporary folder is itself reached through a link.
    const QString heim = QDir::toNativeSeparators(QFileInfo(makros).canonicalFilePath());

    Tdesktop desktop;
    // From here on file URLs go to the recorder and no real viewer starts. The handler is taken
    // out again at the end, because desktop is a local object.
    QDesktopServices::setUrlHandler("file", &desktop, "oeffnen");
    // The reasons also fix the order of the checks. "../ziel.sh" has a wrong ending too but is
    // refused for its place; skript.sh is executable too but is refused for its ending.
    const struct {
        const char* name;
        const char* geoeffnet; // below the macro folder; empty: refused
        QString grund;
    } faelle[] = {
        {"hilfe.pdf", "hilfe.pdf", {}},
        {"unter/anleitung.HTML", "unter/anleitung.HTML", {}},
        {"../ziel.sh", "", "Sie liegt nicht im Ordner des Makros (" + heim + ")."},
        {"verweis.pdf", "", "Sie liegt nicht im Ordner des Makros (" + heim + ")."},
        {"skript.sh", "", "Geöffnet werden nur Hilfedokumente (PDF, HTM, HTML, TXT, RTF, MD, CHM, HLP, ODT, DOC, DOCX)."},
        {"rohr.pdf", "", "Sie ist keine gewöhnliche Datei."},
        {"skript.pdf", "", "Sie ist ausführbar; ein Hilfedokument ist es nicht."},
        {"start.txt", "", "Sie ist ausführbar; ein Hilfedokument ist es nicht."},
        {"hart.txt", "",
         "Sie hat mehr als einen Namen (einen harten Verweis) und kann von außerhalb des Ordners des Makros stammen."},
        {"fehlt.pdf", "", "Es gibt sie nicht."},
    };
    for (const auto& f : faelle) {
        // Both records are emptied for each case, so the counts below belong to this file alone.
        desktop.geoeffnet.clear();
        meldungen.clear();
        bool offen_geblieben = false;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, fenster.get(), [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QStringLiteral("Makrodialog")) return;
            t.stop();
            klicken(d->findChild<QPushButton*>(QStringLiteral("Hilfeknopf")));
            // Read between the two clicks: the dialog must still be up after the help button,
            // whether the document was opened or refused.
            offen_geblieben = d->isVisible();
            // The help button takes number 1: OK is the second button.
            klicken(d->findChild<QPushButton*>(QStringLiteral("Button2")));
        });
        t.start();
        makro_laufen(QStringLiteral("(Hilfe) 200 100 BEGINDIALOG (%1) 10 10 HELPBUTTON (OK) 10 50 BUTTON ENDDIALOG")
                         .arg(QString::fromUtf8(f.name)));
        // Ends the polling also when no macro dialog came up; offen_geblieben is then still false
        // and the next check fails.
        t.stop();
        EXPECT_TRUE(offen_geblieben) << f.name;
        if (*f.geoeffnet) {
            // The desktop receives the resolved path, so the expected one is resolved as well.
            EXPECT_EQ(desktop.geoeffnet, QStringList{QFileInfo(makros + "/" + f.geoeffnet).canonicalFilePath()})
                << f.name;
            EXPECT_TRUE(meldungen.empty()) << f.name;
        } else {
            EXPECT_TRUE(desktop.geoeffnet.isEmpty()) << f.name;
            ASSERT_EQ(meldungen.size(), 1u) << f.name;
            EXPECT_EQ(meldungen[0].text, "Die Hilfedatei " + QDir::toNativeSeparators(makros + "/" + f.name) +
                                             " wird nicht geöffnet: " + f.grund);
        }
    }
    QDesktopServices::unsetUrlHandler("file");
}

// A macro's texts show as they are written: a label, a message, a question
// and a hint naming a picture in an <img> tag load nothing (a device or a
// pipe named there would read without end).
TEST_F(Fenstermakro, MacroTextsShowAsWrittenAndLoadNothing)
{
    bereit();
    fenster::oberflaeche_grundlagen_einrichten(); // the real message boxes
    // Tells a loaded picture from plain text by size: if the tag were rendered, the label would be
    // about 600 pixels high, while the written text stays below 100.
    QImage bild(600, 600, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(pfad("gross.png")));
    const QString text = "<img src=\"" + pfad("gross.png") + "\">";
    std::vector<std::pair<QString, int>> hoehen; // what showed the text, and how high
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, fenster.get(), [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        const QString art = d->objectName();
        if (art == QStringLiteral("Makrodialog")) {
            auto* l = d->findChild<QLabel*>(QStringLiteral("Label1"));
            // A missing label is recorded as -1, which the check for a height above 0 catches
            // after the run.
            hoehen.push_back({art, l ? l->sizeHint().height() : -1});
            if (l) {
                EXPECT_EQ(l->text(), text);
            }
            // With no help button in this dialog, OK is the first button, not the second as in the
            // help test.
            klicken(d->findChild<QPushButton*>(QStringLiteral("Button1")));
        } else if (auto* box = qobject_cast<QMessageBox*>(d)) {
            // The name Qt itself gives the text label of a message box.
            auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            hoehen.push_back({QStringLiteral("Meldung"), l ? l->sizeHint().height() : -1});
            klicken(box->buttons().value(0));
        } else if (art == QStringLiteral("Dateneingabe")) {
            auto* l = d->findChild<QLabel*>(QStringLiteral("Frage"));
            hoehen.push_back({art, l ? l->sizeHint().height() : -1});
            // Accepting makes INPUT leave an answer on the stack, which the POP in the macro takes
            // off again.
            d->accept();
        }
    });
    t.start();
    const QString t_ = "(" + text + ")";
    // One macro shows the same text in four places: a dialog label, a message, a question and a
    // hint. The first three are modal and are closed by the timer in turn.
    makro_laufen("(T) 300 200 BEGINDIALOG " + t_ + " 10 10 LABEL (OK) 10 150 BUTTON ENDDIALOG " + t_ + " ALERT " +
                 t_ + " INPUT POP " + t_ + " SHOWHINT");
    t.stop();
    // Three entries, not four: the hint is no modal dialog, so the timer does not see it and its
    // label is checked after the run.
    ASSERT_EQ(hoehen.size(), 3u);
    for (const auto& [wo, h] : hoehen) {
        EXPECT_GT(h, 0) << wo.toStdString();
        EXPECT_LT(h, 100) << wo.toStdString();
    }
    auto* hinweis = fenster->findChild<QLabel*>(QStringLiteral("Hintpanel"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_LT(hinweis->width(), 600);
    EXPECT_EQ(hinweis->text(), text);
}

#include "test_fenster_makrobefehle.moc"
