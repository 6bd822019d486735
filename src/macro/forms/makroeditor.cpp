/*
 * Edits, checks and runs macro source texts in up to ten tabs. One text widget serves them all: it
 * holds the current text, while texte_, ordner_ and gespeichert_ keep the state per tab, indexed
 * from 1, and sourcesave and sourcerestore swap it at a change of tab. checksource colours lines
 * or turns them into tokens in makrowerte.programm, which is shared with the run. The constructor
 * hooks the window into laufanschluesse, through which a run reads the text, saves it and moves or
 * hides the editor; the destructor unhooks it. Typing starts a timer that recolours after a pause.
 */
#include "macro/forms/makroeditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "forms/dateidialog.h"
#include "macro/makrobefehle.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/programmpfade.h"
#include "platform/system.h"

using makro::makrowerte;

namespace {

// Title of a tab that has no file yet. spbSaveClick compares the tab's title with it and then
// suggests no file name.
const QString neuer_quelltext = QStringLiteral("Neuer Quelltext");

QString ordner_von(const QString& datei)
{
    // The result ends in exactly the slash that file names are appended to: "/a/b/x.qdq" gives
    // "/a/b/", and a file in the root gives "/" without a second slash.
    QString o = QFileInfo(datei).absolutePath();
    if (!o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    return o;
}

QTextCharFormat format_von(makro::Tfarbart art)
{
    QTextCharFormat f;
    switch (art) {
    case makro::Tfarbart::fett:
    case makro::Tfarbart::klammer: f.setFontWeight(QFont::Bold); break;
    case makro::Tfarbart::literal: f.setForeground(QColor(Qt::blue)); break;
    case makro::Tfarbart::kommentar: f.setForeground(QColor(0xC0, 0xC0, 0xC0)); break;
    }
    return f;
}

// Line of the caret taken when a key or button goes down.
class Tzeilenwaechter : public QObject {
public:
    Tzeilenwaechter(QTextEdit* e, std::function<void()> melden) : QObject(e), melden_(std::move(melden)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The filter runs before the editor handles the event, so the caret still stands where it
        // was before the key took effect.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) melden_();
        // False passes the event on; with true the editor would receive no keys.
        return false;
    }

private:
    std::function<void()> melden_;
};

} // namespace

// Holds the two file dialogs as replaceable functions, built with their defaults on the first
// call. The editor takes an empty name from either of them as a cancelled dialog.
Tmakroeditordialoge& makroeditordialoge()
{
    static Tmakroeditordialoge d = [] {
        Tmakroeditordialoge n;
        n.oeffnen = [](const QString& ordner) {
            // A name typed in another letter case than on disk opens that file.
            TOeffnendialog d(nullptr, QStringLiteral("Öffnen"), QString(),
                             QStringLiteral("Quelltexte (*.QDQ *.qdq);;Quelltext-Backups (*.QDB *.qdb)"));
            return platform::dialog_ausfuehren(d, QString(), ordner);
        };
        n.speichern = [](const QString& ordner, const QString& vorschlag, int& typ) {
            const QString quelle = QStringLiteral("Quelltext (*.QDQ *.qdq)"),
                          mak = QStringLiteral("Makro (*.MAK *.mak)");
            QFileDialog d(nullptr, QStringLiteral("Speichern unter"), QString(), quelle + QStringLiteral(";;") + mak);
            d.setAcceptMode(QFileDialog::AcceptSave);
            const QString datei = platform::dialog_ausfuehren(d, vorschlag, ordner);
            // The type follows the chosen filter, not the suffix typed: 2 for the macro filter,
            // otherwise 1.
            typ = d.selectedNameFilter() == mak ? 2 : 1;
            return datei;
        };
        return n;
    }();
    return d;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makroeditor", makroeditordialoge(), oeffnen, speichern)

TMakroeditor::TMakroeditor(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Makroeditor"));
    setWindowTitle(QStringLiteral("Makroeditor"));
    setWindowModality(Qt::ApplicationModal);
    // Nothing is written beside the program: an installed one cannot write there.
    startverzeichnis_ = platform::benutzermakroordner();
    resize(900, 600);

    auto knopf = [this](const char* name, const QString& text, bool aktiv = true) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(text);
        b->setEnabled(aktiv);
        return b;
    };
    spbNew = knopf("spbNew", QStringLiteral("Neu"));
    spbOpen = knopf("spbOpen", QStringLiteral("Öffnen"));
    spbSave = knopf("spbSave", QStringLiteral("Speichern"));
    // These start disabled because no tab is open yet. updatebutton enables the editing buttons,
    // and tab_oeffnen those for running and closing.
    spbCut = knopf("spbCut", QStringLiteral("Ausschneiden"), false);
    spbCopy = knopf("spbCopy", QStringLiteral("Kopieren"), false);
    spbPaste = knopf("spbPaste", QStringLiteral("Einfügen"), false);
    spbUndo = knopf("spbUndo", QStringLiteral("Rückgängig machen"), false);
    spbUndo->setVisible(false);
    Button1 = knopf("Button1", QStringLiteral("Makro ausführen"), false);
    spbclose = knopf("spbclose", QStringLiteral("Schließen"), false);
    CheckBox1 = new QCheckBox(QStringLiteral("Debugmodus"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Quelltextprüfung"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    CheckBox3 = new QCheckBox(QStringLiteral("Automatisch speichern"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setChecked(true);
    CheckBox3->setToolTip(QStringLiteral("Beim Start eines Makros alle Quelltexte automatisch speichern"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button4 = new QPushButton(QStringLiteral("Suchen"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("Suchen"));

    auto* leiste = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{spbNew, spbOpen, spbSave, spbCut, spbCopy, spbPaste, spbUndo,
                                                      Button1, spbclose, CheckBox1, CheckBox2, CheckBox3})
        leiste->addWidget(w);
    leiste->addStretch();
    leiste->addWidget(new QLabel(QStringLiteral("Nach"), this));
    leiste->addWidget(Edit1);
    leiste->addWidget(Button4);

    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Quelltext = new QTextEdit(this);
    Quelltext->setObjectName(QStringLiteral("Quelltext"));
    // Pasted text arrives without formatting; the source is plain text, and its colours come from
    // zeile_pruefen alone.
    Quelltext->setAcceptRichText(false);
    Quelltext->setLineWrapMode(QTextEdit::NoWrap);
    Quelltext->setTabChangesFocus(false);
    Quelltext->setVisible(false);
    // Needed for customContextMenuRequested, which opens the editor's own menu below; with the
    // default policy Qt would show its standard one.
    Quelltext->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* quellspalte = new QVBoxLayout;
    quellspalte->addWidget(PageControl1);
    quellspalte->addWidget(Quelltext, 1);

    Memo1 = new QListWidget(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QStringList sortiert = makro::schluesselwoerter_hilfereihenfolge();
    // Sorted for display only. The help numbers follow the unsorted order, so Button2Click looks
    // the word up there again.
    sortiert.sort();
    Memo1->addItems(sortiert);
    Button2 = new QPushButton(QStringLiteral("&Hilfe"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* befehlsspalte = new QVBoxLayout;
    befehlsspalte->addWidget(new QLabel(QStringLiteral("Befehle"), this));
    befehlsspalte->addWidget(Memo1, 1);
    befehlsspalte->addWidget(Button2);
    befehlsspalte->addWidget(Label3);

    // The debug panel.
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // The 50 rows here and the 500 of Stack are starting sizes; debugpanel_fuellen keeps them as
    // minimum and adds rows when a run leaves more.
    Variablen = new QTableWidget(50, 2, Panel4);
    Variablen->setObjectName(QStringLiteral("Variablen"));
    Variablen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Variablen->setSelectionBehavior(QAbstractItemView::SelectRows);
    Variablen->setSelectionMode(QAbstractItemView::SingleSelection);
    Programm = new QListWidget(Panel4);
    Programm->setObjectName(QStringLiteral("Programm"));
    Stack = new QTableWidget(500, 1, Panel4);
    Stack->setObjectName(QStringLiteral("Stack"));
    Stack->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QTableWidget* t : {Variablen, Stack}) {
        t->horizontalHeader()->setVisible(false);
        t->horizontalHeader()->setStretchLastSection(true);
    }
    auto beschriftung = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, Panel4);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label10 = beschriftung("Label10", QStringLiteral("0.00"));
    Label9 = beschriftung("Label9", QString());
    Label11 = beschriftung("Label11", QString());
    Label12 = beschriftung("Label12", QString());
    Label14 = beschriftung("Label14", QString());
    Edit2 = new QLineEdit(Panel4);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Button9 = new QPushButton(QStringLiteral("Suchen"), Panel4);
    Button9->setObjectName(QStringLiteral("Button9"));
    auto* debug = new QVBoxLayout(Panel4);
    auto* spalten = new QHBoxLayout;
    for (auto [titel, w] :
         {std::pair<const char*, QWidget*>{"Variablen", Variablen}, {"Programm", Programm}, {"Stack", Stack}}) {
        auto* s = new QVBoxLayout;
        s->addWidget(new QLabel(QString::fromUtf8(titel), Panel4));
        s->addWidget(w, 1);
        spalten->addLayout(s);
    }
    debug->addLayout(spalten, 1);
    auto* zahlen = new QHBoxLayout;
    for (auto [text, l] : {std::pair<const char*, QLabel*>{"Laufzeit: ", Label10},
                           {"Anzahl IF:", Label9},
                           {"Anzahl ENDIF: ", Label11},
                           {"Anzahl /var:", Label14},
                           {"Anzahl DEF: ", Label12}}) {
        zahlen->addWidget(new QLabel(QString::fromUtf8(text), Panel4));
        zahlen->addWidget(l);
    }
    zahlen->addStretch();
    zahlen->addWidget(Edit2);
    zahlen->addWidget(Button9);
    debug->addLayout(zahlen);
    Panel4->setVisible(false);

    Statuspanel = new QLabel(this);
    Statuspanel->setObjectName(QStringLiteral("Statuspanel"));
    // Status texts may quote the macro: plain text loads nothing it names.
    Statuspanel->setTextFormat(Qt::PlainText);

    auto* mitte = new QHBoxLayout;
    mitte->addLayout(quellspalte, 3);
    mitte->addLayout(befehlsspalte, 1);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(leiste);
    ganz->addLayout(mitte, 3);
    ganz->addWidget(Panel4, 2);
    ganz->addWidget(Statuspanel);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A short beat for polling: Timer1Timer itself waits until the last change is old enough.
    Timer1->setInterval(10);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // The delay before a waiting run goes on; Timer2Timer stops the timer at its first tick.
    Timer2->setInterval(100);

    // Popup menu of the source.
    auto* popup = new QMenu(this);
    QAction* aus = popup->addAction(QStringLiteral("&Ausschneiden"));
    QAction* kop = popup->addAction(QStringLiteral("&Kopieren"));
    QAction* ein = popup->addAction(QStringLiteral("&Einfügen"));
    // The menu copies the state of the tool buttons each time it opens, so updatebutton remains
    // the one place that decides it.
    connect(Quelltext, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& p) {
        aus->setEnabled(spbCut->isEnabled());
        kop->setEnabled(spbCopy->isEnabled());
        ein->setEnabled(spbPaste->isEnabled());
        popup->popup(Quelltext->mapToGlobal(p));
    });
    connect(aus, &QAction::triggered, Quelltext, &QTextEdit::cut);
    connect(kop, &QAction::triggered, Quelltext, &QTextEdit::copy);
    connect(ein, &QAction::triggered, Quelltext, &QTextEdit::paste);

    connect(spbNew, &QToolButton::clicked, this, [this] { spbNewClick(); });
    connect(spbOpen, &QToolButton::clicked, this, [this] { spbOpenClick(); });
    connect(spbSave, &QToolButton::clicked, this, [this] { spbSaveClick(); });
    connect(spbclose, &QToolButton::clicked, this, [this] { spbcloseClick(); });
    connect(spbCut, &QToolButton::clicked, Quelltext, &QTextEdit::cut);
    connect(spbCopy, &QToolButton::clicked, Quelltext, &QTextEdit::copy);
    connect(spbPaste, &QToolButton::clicked, Quelltext, &QTextEdit::paste);
    connect(spbUndo, &QToolButton::clicked, Quelltext, &QTextEdit::undo);
    connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Memo1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { Label3->setText(QString::number(20000 + Memo1->row(i))); });
    connect(PageControl1, &QTabBar::currentChanged, this, [this](int i) { PageControl1Change(i); });
    connect(Quelltext, &QTextEdit::textChanged, this, [this] { QuelltextChange(); });
    connect(Quelltext, &QTextEdit::selectionChanged, this, [this] {
        // Colouring sets this flag, so signals it causes do not touch the buttons.
        if (!hervorhebung_aktiv_) updatebutton();
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    Quelltext->installEventFilter(
        new Tzeilenwaechter(Quelltext, [this] { zeile_anzeigen(Quelltext->textCursor().blockNumber()); }));

    // The run's hooks that this window serves.
    auto& a = makro::laufanschluesse();
    a.quelltext = [this] { return Quelltext->toPlainText(); };
    a.alle_sichern = [this] { autosave(); };
    // The editor is moved aside, not hidden, so hideEvent does not run and its timers go on. An
    // editor at x 300 goes to -4700 and later returns to 300. Calls with true and false must
    // alternate: a second true would store the shifted position.
    a.editor_wegschieben = [this](bool weg) {
        if (weg) {
            editor_links_ = x();
            move(x() - 5000, y());
        } else {
            move(editor_links_, y());
        }
    };
    a.editor_schliessen = [this] { hide(); };
    a.hervorhebung_anhalten = [this] { Timer1->stop(); };
    a.fortsetzung_planen = [this] { fortsetzen(); };
    a.editor_zeigen = [this] {
        show();
        raise();
    };
    a.statustext = [this](const QString& t) { status(t); };
    a.laufzeit = [this](const QString& t) { Label10->setText(t); };
    a.debugzahlen = [this](int wenn, int endewenn, int def, int var) {
        Label9->setText(QString::number(wenn));
        Label11->setText(QString::number(endewenn));
        Label12->setText(QString::number(def));
        Label14->setText(QString::number(var));
    };
}

TMakroeditor::~TMakroeditor()
{
    // The hooks must not reach a window that is gone.
    auto& a = makro::laufanschluesse();
    a.quelltext = [] { return QString(); };
    a.alle_sichern = [] {};
    a.editor_wegschieben = [](bool) {};
    a.editor_schliessen = [] {};
    a.hervorhebung_anhalten = [] {};
    a.fortsetzung_planen = [] {};
    a.editor_zeigen = [] {};
    // Without the editor status texts still have a place to go, the program's main interface; the
    // other hooks do nothing or return an empty text.
    a.statustext = [](const QString& t) { platform::oberflaeche().statustext(t); };
    a.laufzeit = [](const QString&) {};
    a.debugzahlen = [](int, int, int, int) {};
}

// ---------------------------------------------------------------- show, close

void TMakroeditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A waiting macro means the window comes back in the middle of a run: Timer2 then continues
    // the run, and colouring is not started. Otherwise the editor is opened for work, and the
    // debug panel follows its check box.
    if (makrowerte.makro_wartet == 1) {
        Timer2->start();
    } else {
        Panel4->setVisible(CheckBox1->isChecked());
        Timer1->start();
        updatebutton();
    }
    makrowerte.befehlskette = makro::befehlskette_bilden();
    Button1->setEnabled(quelltextanzahl_ > 0);
}

void TMakroeditor::hideEvent(QHideEvent* e)
{
    // No colouring while the window is hidden; showEvent starts the timer again when no macro is
    // waiting.
    Timer1->stop();
    QDialog::hideEvent(e);
}

void TMakroeditor::fortsetzen()
{
    // The part of showEvent that continues a waiting run, for the case that the run asks for it
    // through its hook.
    if (makrowerte.makro_wartet == 1) Timer2->start();
    makrowerte.befehlskette = makro::befehlskette_bilden();
    Button1->setEnabled(quelltextanzahl_ > 0);
}

void TMakroeditor::Timer2Timer()
{
    // Stopped before the run starts, since a run that handles events for longer than the interval
    // would otherwise be met by the next tick.
    Timer2->stop();
    lauf_starten(false);
    debugpanel_fuellen();
}

// ---------------------------------------------------------------- run

void TMakroeditor::Button1Click()
{
    // The debug mode is taken from the check box before the run starts; the panel is filled once
    // lauf_starten has returned.
    makrowerte.debugmodus = CheckBox1->isChecked() ? 1 : 0;
    lauf_starten(true);
    debugpanel_fuellen();
}

// While a run lasts the editor blocks no window: the main window's cancel
// button beside "Makro läuft..." must take its click (the main window's
// filter keeps every other click and key from the drawing meanwhile).
void TMakroeditor::lauf_starten(bool vom_editor)
{
    // The run button clicked during a run starts nothing and leaves the modality alone.
    if (makro::lauf_aktiv()) return;
    modal_setzen(false);
    makro::lauf_starten(vom_editor);
    modal_setzen(true);
}

// A window's modality takes effect when it is shown, so a shown editor is
// hidden and shown again, at its place and with its timers as they were.
void TMakroeditor::modal_setzen(bool modal)
{
    const Qt::WindowModality soll = modal ? Qt::ApplicationModal : Qt::NonModal;
    // No change, no hiding: without this test the window would vanish and reappear for nothing.
    if (windowModality() == soll) return;
    if (!isVisible()) {
        setWindowModality(soll);
        return;
    }
    // Hiding and showing pass through hideEvent and showEvent, which stop and start these timers,
    // so their state is read beforehand.
    const bool faerben = Timer1->isActive(), fortsetzen = Timer2->isActive();
    const QPoint ort = pos();
    hide();
    setWindowModality(soll);
    move(ort);
    show();
    if (!faerben) Timer1->stop();
    if (!fortsetzen) Timer2->stop();
}

void TMakroeditor::debugpanel_fuellen()
{
    const auto& w = makrowerte;
    // Three entries still give 500 rows, 620 entries give 620. The rows beyond the entries get
    // empty items, which removes values left from an earlier run.
    const int stapelzeilen = std::max<int>(500, int(w.stapel.size()));
    Stack->setRowCount(stapelzeilen);
    for (int i = 0; i < stapelzeilen; ++i)
        Stack->setItem(i, 0, new QTableWidgetItem(size_t(i) < w.stapel.size() ? w.stapel[size_t(i)] : QString()));
    const int variablenzeilen = std::max<int>(50, int(w.variablennamen.size()));
    Variablen->setRowCount(variablenzeilen);
    for (int i = 0; i < variablenzeilen; ++i) {
        const bool da = size_t(i) < w.variablennamen.size();
        Variablen->setItem(i, 0, new QTableWidgetItem(da ? w.variablennamen[size_t(i)] : QString()));
        Variablen->setItem(i, 1, new QTableWidgetItem(da ? w.variablenwerte[size_t(i)] : QString()));
    }
    Programm->clear();
    Programm->addItems(w.programm);
    // The failing token is highlighted (the loop has already stepped past it).
    if (w.makrofehler == 1) Programm->setCurrentRow(std::max(0, int(w.programmzeiger) - 1));
}

// ---------------------------------------------------------------- source check

void TMakroeditor::checksource(bool kompilieren, bool faerben)
{
    // kompilieren passes every non-empty line to the scan, otherwise only those that differ from
    // puffer_. Tokens are collected with kompilieren alone; with both flags set all lines are
    // recoloured and programm ends up holding just the closing "#" entries.
    auto& w = makrowerte;
    if (kompilieren) {
        w.programm.clear();
        w.programmlaenge = 0;
    }
    // In a run from a file the program comes from the token file and the text in the editor plays
    // no part.
    if (makro::dateilauf()) {
        if (kompilieren) {
            QStringList tokens;
            // If loading fails, programm stays empty, as it was cleared above, and the length
            // becomes 0.
            if (makro::tokenliste_laden(w.makrodateiname, tokens) == makro::Tladefehler::keiner) w.programm = tokens;
            w.programmlaenge = uint16_t(w.programm.size());
        }
        return;
    }
    QTextDocument* doc = Quelltext->document();
    const int anzahl = doc->blockCount();
    int letzter_wert = -1, letzte_zeile = 0;
    // Goes one step past the last line. That step sees an empty text, so a line still standing in
    // puffer_ after a deletion is noticed there.
    for (int i = 0; i <= anzahl; ++i) {
        // With 51 lines, line index 10 gives 10 * 100 / 50 = 20 percent. Fewer than two lines
        // count as 100, which also avoids dividing by zero.
        const int p = anzahl < 2 ? 100 : int(std::lround(double(i) * 100.0 / double(anzahl - 1)));
        const QString zeile = i < anzahl ? doc->findBlockByNumber(i).text() : QString();
        if (!(kompilieren || zeile != puffer_.value(i))) continue;
        if (zeile.isEmpty()) {
            puffer_ = makro::quelltext_zeilen(Quelltext->toPlainText());
            continue;
        }
        // Progress appears when the percentage has changed and more than 20 lines have passed
        // since the last message, because each message costs a pause.
        if (kompilieren && p != letzter_wert && i > letzte_zeile + 20) {
            status((faerben ? QStringLiteral(" Prüfe Quelltext: ") : QStringLiteral(" Compiliere Quelltext: ")) +
                   QString::number(p) + QStringLiteral("%"));
            letzter_wert = p;
            letzte_zeile = i;
            platform::oberflaeche().pause(1);
        }
        zeile_pruefen(i, kompilieren, faerben);
        while (puffer_.size() <= i) puffer_ << QString();
        // The list was filled up to this index first, so the store is valid. As long as the line
        // keeps this text, later checks without kompilieren skip it.
        puffer_[i] = zeile;
    }
    status(QString());
    if (kompilieren) {
        // Every compiled text is closed by these two entries, even an empty one, and the length is
        // then taken again so that it matches the list.
        w.programm << QStringLiteral("#") << QStringLiteral("#");
        w.programmlaenge = uint16_t(w.programm.size());
        puffer_ = makro::quelltext_zeilen(Quelltext->toPlainText());
    }
}

void TMakroeditor::zeile_pruefen(int zeile, bool kompilieren, bool faerben)
{
    QTextBlock b = Quelltext->document()->findBlockByNumber(zeile);
    if (!b.isValid()) return;
    // Built at the first call and kept, so that scanning a long text does not build the chain for
    // each line.
    static const QString kette = makro::befehlskette_bilden();
    const makro::Tzeilenscan scan = makro::zeile_scannen(b.text(), kette);
    // Colouring a line leaves the program alone; the length is updated with each line so that both
    // stay in step.
    if (kompilieren && !faerben) {
        makrowerte.programm += scan.tokens;
        makrowerte.programmlaenge = uint16_t(makrowerte.programm.size());
    }
    if (!faerben || !b.layout()) return;
    // While this is set, signals from the document are not taken for typing; QuelltextChange would
    // otherwise start the timer again after each colouring.
    hervorhebung_aktiv_ = true;
    QList<QTextLayout::FormatRange> bereiche;
    for (const auto& s : scan.spannen) bereiche.append({s.anfang, s.laenge, format_von(s.art)});
    // The formats go to the layout, not into the document, so colouring neither changes the text
    // nor enters the undo history.
    b.layout()->setFormats(bereiche);
    // Changed layout formats do not show by themselves; marking the block dirty has it laid out
    // and painted again.
    Quelltext->document()->markContentsDirty(b.position(), b.length());
    hervorhebung_aktiv_ = false;
}

void TMakroeditor::alles_schwarz()
{
    // The same guard as in zeile_pruefen: removing colours is not an edit.
    hervorhebung_aktiv_ = true;
    for (QTextBlock b = Quelltext->document()->begin(); b.isValid(); b = b.next())
        if (b.layout()) b.layout()->clearFormats();
    Quelltext->document()->markContentsDirty(0, Quelltext->document()->characterCount());
    hervorhebung_aktiv_ = false;
}

void TMakroeditor::QuelltextChange()
{
    if (hervorhebung_aktiv_) return;
    // Each edit moves the waiting period forward, so colouring starts after the last key, not
    // during typing.
    letzte_aenderung_ = platform::tickzaehler();
    Timer1->start();
}

void TMakroeditor::Timer1Timer()
{
    if (makro::dateilauf()) return;
    // Up to 500 ms after the last change the timer just ticks on. An edit at tick 1000 is thus
    // checked at the first beat after 1500.
    if (platform::tickzaehler() - letzte_aenderung_ <= 500) return;
    if (CheckBox2->isChecked()) {
        const int pos = Quelltext->textCursor().position();
        checksource(false, true);
        QTextCursor c = Quelltext->textCursor();
        // characterCount includes the closing paragraph mark: a text of 5 characters counts 6, and
        // 5 is the last valid position.
        c.setPosition(std::min(pos, Quelltext->document()->characterCount() - 1));
        Quelltext->setTextCursor(c);
    }
    // The work is done until the next edit or showing of the window starts the timer again.
    Timer1->stop();
}

void TMakroeditor::CheckBox1Click()
{
    Panel4->setVisible(CheckBox1->isChecked());
    makrowerte.debugmodus = CheckBox1->isChecked() ? 1 : 0;
}

void TMakroeditor::CheckBox2Click()
{
    const int pos = Quelltext->textCursor().position();
    if (CheckBox2->isChecked()) {
        QElapsedTimer uhr;
        uhr.start();
        // Takes every line, not just the changed ones, since switching the check off removed all
        // colours while puffer_ still matches the text.
        checksource(true, true);
        zeit_zeigen(uhr.elapsed());
    } else {
        alles_schwarz();
    }
    QTextCursor c = Quelltext->textCursor();
    c.setPosition(std::min(pos, Quelltext->document()->characterCount() - 1));
    Quelltext->setTextCursor(c);
}

void TMakroeditor::zeit_zeigen(qint64 ms)
{
    // Rounds to hundredths of a second: 1234 ms becomes 123.4, then 123, and is shown as 1.23 s.
    Label10->setText(makro::zahl_text(std::round(double(ms) / 10.0) / 100.0) + QStringLiteral(" s"));
}

// ---------------------------------------------------------------- editing, search, help

void TMakroeditor::updatebutton()
{
    const bool auswahl = Quelltext->textCursor().hasSelection();
    spbCut->setEnabled(auswahl);
    spbCopy->setEnabled(auswahl);
    spbUndo->setEnabled(Quelltext->document()->isUndoAvailable());
    const QClipboard* ablage = QApplication::clipboard();
    // Pasting is offered when the clipboard holds text, so a copied picture leaves the button
    // disabled.
    spbPaste->setEnabled(ablage && !ablage->text().isEmpty());
}

// Blocks count from 0, the lines shown from 1.
void TMakroeditor::zeile_anzeigen(int zeile) { status(QStringLiteral(" Zeile ") + QString::number(zeile + 1)); }

void TMakroeditor::status(const QString& text) { Statuspanel->setText(text); }

void TMakroeditor::Button4Click()
{
    if (Edit1->text().isEmpty()) return;
    const QTextCursor c = Quelltext->textCursor();
    // A hit is left selected, so the next click searches on from its end. Without a selection the
    // search begins at the top. It does not wrap: after the last hit the caret stays where it is.
    const int ab = c.hasSelection() ? c.selectionEnd() : 0;
    const QTextCursor fund = Quelltext->document()->find(Edit1->text(), ab);
    if (fund.isNull()) return;
    Quelltext->setFocus();
    Quelltext->setTextCursor(fund);
    zeile_anzeigen(fund.blockNumber());
}

void TMakroeditor::Button9Click()
{
    // Both sides are put in upper case, so the spelling of the name typed does not matter. Should
    // a name occur twice, the later row stays selected.
    const QString gesucht = Edit2->text().toUpper();
    for (int i = 0; i < makrowerte.variablenanzahl; ++i)
        if (makrowerte.variablennamen[size_t(i)].toUpper() == gesucht) Variablen->selectRow(i);
}

void TMakroeditor::Button2Click()
{
    const QListWidgetItem* i = Memo1->currentItem();
    if (!i) return;
    // The number is 20000 plus the place in the unsorted list, so its third word opens topic
    // 20002.
    const qsizetype nummer = makro::schluesselwoerter_hilfereihenfolge().indexOf(i->text());
    if (nummer >= 0) platform::oberflaeche().hilfe_zeigen(20000 + int(nummer));
}

// ---------------------------------------------------------------- tabs

void TMakroeditor::sourcesave()
{
    // Stores under the current number, so it must run before aktueller_quelltext_ changes;
    // otherwise the text would land in another tab's slot.
    texte_[size_t(aktueller_quelltext_)] = Quelltext->toPlainText();
    ordner_[size_t(aktueller_quelltext_)] = makrowerte.makroverzeichnis;
}

void TMakroeditor::sourcerestore()
{
    // setPlainText also drops the undo history, so undoing cannot bring back the text of another
    // tab.
    Quelltext->setPlainText(texte_[size_t(aktueller_quelltext_)]);
    makrowerte.makroverzeichnis = ordner_[size_t(aktueller_quelltext_)];
}

void TMakroeditor::PageControl1Change(int index)
{
    // The tab bar counts from 0 and reports -1 when it is empty; the texts count from 1. A tab
    // that is current already needs no swap.
    if (index < 0 || index + 1 == aktueller_quelltext_) return;
    sourcesave();
    aktueller_quelltext_ = index + 1;
    sourcerestore();
    if (CheckBox2->isChecked()) checksource(true, true);
}

void TMakroeditor::tab_oeffnen(const QString& titel)
{
    const int n = ++quelltextanzahl_;
    // For the first tab there is nothing to keep; later the text on show must be stored before the
    // number changes and the widget is cleared.
    if (n == 1) {
        Quelltext->setVisible(true);
        spbclose->setEnabled(true);
    } else {
        sourcesave();
    }
    // Ten is the limit of the slots in use, so the tenth tab switches off both ways to open
    // another.
    if (n == 10) {
        spbNew->setEnabled(false);
        spbOpen->setEnabled(false);
    }
    aktueller_quelltext_ = n;
    // An empty saved text makes the new, empty tab count as unchanged in geaendert.
    gespeichert_[size_t(n)].clear();
    {
        // The switch is carried out by hand here, so the tab bar must not report it as well.
        const QSignalBlocker sperre(PageControl1);
        PageControl1->addTab(titel);
        PageControl1->setCurrentIndex(n - 1);
    }
    makrowerte.programm.clear();
    makrowerte.programmlaenge = 0;
    // The debug panel shows no tokens of the tab left behind.
    Programm->clear();
    Quelltext->clear();
    Button1->setEnabled(quelltextanzahl_ > 0);
}

void TMakroeditor::spbNewClick()
{
    if (quelltextanzahl_ >= 10) return;
    tab_oeffnen(neuer_quelltext);
}

QString TMakroeditor::dialogordner() const
{
    // Until a folder is known for the current tab, the user's macro folder serves.
    return makrowerte.makroverzeichnis.isEmpty() ? startverzeichnis_ : makrowerte.makroverzeichnis;
}

void TMakroeditor::spbOpenClick()
{
    if (quelltextanzahl_ >= 10) return;
    const bool pruefen = CheckBox2->isChecked();
    // Off while the text is exchanged, so nothing is checked in between. setChecked does not emit
    // clicked, so CheckBox2Click does not run here and has to be called at the end.
    CheckBox2->setChecked(false);
    const QString datei = makroeditordialoge().oeffnen(dialogordner());
    if (!datei.isEmpty() && QFileInfo::exists(datei)) {
        QString text;
        // Loaded before a tab is opened, so a file that cannot be read leaves the tabs as they
        // were.
        const makro::Tladefehler f = makro::quelle_laden(datei, text);
        if (f != makro::Tladefehler::keiner) {
            platform::fehlermeldung(makro::ladefehler_text(f, datei));
        } else {
            tab_oeffnen(QFileInfo(datei).fileName());
            Quelltext->setPlainText(text);
            // Taken back from the widget, not from text: Qt turns "\r\n" into "\n", and geaendert
            // would otherwise see a difference in a file just opened.
            gespeichert_[size_t(aktueller_quelltext_)] = Quelltext->toPlainText();
            makrowerte.makroverzeichnis = ordner_von(datei);
            alles_schwarz();
            QTextCursor c = Quelltext->textCursor();
            c.setPosition(0);
            Quelltext->setTextCursor(c);
        }
    }
    CheckBox2->setChecked(pruefen);
    if (pruefen && quelltextanzahl_ > 0) CheckBox2Click();
    Button1->setEnabled(quelltextanzahl_ > 0);
}

void TMakroeditor::spbSaveClick()
{
    if (quelltextanzahl_ == 0) return;
    const QString titel = PageControl1->tabText(aktueller_quelltext_ - 1);
    const QString vorschlag =
        (titel.isEmpty() || titel == neuer_quelltext) ? QString() : QFileInfo(titel).completeBaseName();
    int typ = 1;
    QString datei = makroeditordialoge().speichern(dialogordner(), vorschlag, typ);
    if (datei.isEmpty()) return;
    // A name without suffix gets the one of the chosen type, "test" becoming "test.QDQ"; a suffix
    // typed by the user stays.
    if (QFileInfo(datei).suffix().isEmpty()) datei += typ == 2 ? QStringLiteral(".MAK") : QStringLiteral(".QDQ");
    QString grund;
    if (typ == 2) {
        // Compiles afresh without colouring, the one mode that collects tokens, so the file
        // matches the text on show.
        checksource(true, false);
        if (!makro::tokenliste_speichern(datei, makrowerte.programm, &grund)) {
            platform::fehlermeldung(QStringLiteral("Die Datei ") + datei +
                                    QStringLiteral(" kann nicht geschrieben werden. ") + grund);
            return;
        }
        // gespeichert_ is left alone, because a token file does not hold the source: a changed
        // text still counts as changed after this.
        makrowerte.makroverzeichnis = ordner_von(datei);
        return;
    }
    const QString text = Quelltext->toPlainText();
    if (!makro::quelle_speichern(datei, text, &grund)) {
        platform::fehlermeldung(QStringLiteral("Die Datei ") + datei +
                                QStringLiteral(" kann nicht geschrieben werden. ") + grund);
        return;
    }
    // Updated only after the file was written, so a failed save leaves the tab marked as changed.
    gespeichert_[size_t(aktueller_quelltext_)] = text;
    PageControl1->setTabText(aktueller_quelltext_ - 1, QFileInfo(datei).fileName());
    makrowerte.makroverzeichnis = ordner_von(datei);
}

bool TMakroeditor::geaendert(int k) const
{
    if (k < 1 || k > quelltextanzahl_) return false;
    // The current text lives in the widget; its slot in texte_ may be older, as it is filled at a
    // swap.
    const QString text = k == aktueller_quelltext_ ? Quelltext->toPlainText() : texte_[size_t(k)];
    return text != gespeichert_[size_t(k)];
}

bool TMakroeditor::speichern_erfragen()
{
    // True means the caller may go on: the tab is unchanged, was saved, or its changes were given
    // up. False keeps it open.
    const int k = aktueller_quelltext_;
    if (!geaendert(k)) return true;
    const QString titel = PageControl1->tabText(k - 1);
    const platform::Antwort a = platform::meldung(
        QStringLiteral("Der Quelltext \"") + titel +
            QStringLiteral("\" wurde geändert. Sollen die Änderungen vor dem Schließen gespeichert werden?"),
        platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein_abbrechen);
    if (a == platform::Antwort::abbrechen) return false;
    if (a == platform::Antwort::ja) {
        spbSaveClick();
        // A cancelled or failed save keeps what asked open.
        return !geaendert(k);
    }
    return true;
}

bool TMakroeditor::aenderungen_erfragen()
{
    for (int k = 1; k <= quelltextanzahl_; ++k) {
        // Unchanged tabs are passed over without being shown. For a changed one the switch runs
        // PageControl1Change, which makes it current, as speichern_erfragen looks at the current
        // tab.
        if (!geaendert(k)) continue;
        // The tab asked about is the one shown.
        PageControl1->setCurrentIndex(k - 1);
        if (!speichern_erfragen()) return false;
    }
    return true;
}

void TMakroeditor::reject()
{
    // The close box and Escape: the tabs stay for the next opening, but a
    // changed one is offered for saving, as the program's end would lose it.
    if (!aenderungen_erfragen()) return;
    QDialog::reject();
}

void TMakroeditor::spbcloseClick()
{
    if (quelltextanzahl_ == 0) return;
    const int k = aktueller_quelltext_;
    if (!speichern_erfragen()) return;
    const int m = --quelltextanzahl_;
    // The slots behind the closed tab move down by one: closing tab 2 of 4 puts texts 3 and 4 into
    // slots 2 and 3.
    for (int j = k; j <= 9; ++j) {
        texte_[size_t(j)] = texte_[size_t(j + 1)];
        ordner_[size_t(j)] = ordner_[size_t(j + 1)];
        gespeichert_[size_t(j)] = gespeichert_[size_t(j + 1)];
    }
    {
        // A report of the new current tab would run sourcesave, which could write the closed text
        // over the one just moved into its slot.
        const QSignalBlocker sperre(PageControl1);
        PageControl1->removeTab(k - 1);
    }
    if (m == 0) {
        Quelltext->clear();
        Quelltext->setVisible(false);
        spbclose->setEnabled(false);
    }
    spbNew->setEnabled(true);
    spbOpen->setEnabled(true);
    if (m > 0) {
        // The tab bar has chosen a neighbour; its text is fetched without storing the closed one
        // first.
        aktueller_quelltext_ = PageControl1->currentIndex() + 1;
        sourcerestore();
        if (CheckBox2->isChecked()) checksource(true, true);
    } else {
        // With no tab left the number still names a valid slot for sourcesave.
        aktueller_quelltext_ = 1;
    }
    Button1->setEnabled(m > 0);
}

void TMakroeditor::autosave()
{
    if (!CheckBox3->isChecked()) return;
    // Read before the loop, since sourcerestore changes makroverzeichnis with each slot and
    // dialogordner depends on it. All files thus go to the folder of the current tab.
    const QString ordner = dialogordner();
    const int pos = Quelltext->textCursor().position();
    const int gemerkt = aktueller_quelltext_;
    bool fehler = false;
    // Walks through all ten slots by swapping each into the widget. Storing comes first in each
    // step, so the text on show is kept before the number changes.
    for (int n = 1; n <= 10; ++n) {
        sourcesave();
        aktueller_quelltext_ = n;
        sourcerestore();
        const QString text = Quelltext->toPlainText();
        // Unused slots are empty and have no line break, so they write no file; a text of a single
        // line is left out too. After a failure the swapping continues without writing, so the
        // user gets one message.
        if (fehler || !text.contains(QLatin1Char('\n'))) continue;
        const QString datei = makro::autosave_name(ordner, n);
        QString grund;
        if (!makro::quelle_speichern(datei, text, &grund)) {
            platform::fehlermeldung(QStringLiteral("Die Datei ") + datei +
                                    QStringLiteral(" kann nicht geschrieben werden. ") + grund);
            fehler = true;
        }
    }
    // Stores the last slot and brings back the tab that was current at the start.
    sourcesave();
    aktueller_quelltext_ = gemerkt;
    sourcerestore();
    // The swaps have replaced the text in the widget and with it the colours, so every line is
    // coloured again.
    if (CheckBox2->isChecked() && quelltextanzahl_ > 0) checksource(true, true);
    QTextCursor c = Quelltext->textCursor();
    c.setPosition(std::min(pos, Quelltext->document()->characterCount() - 1));
    Quelltext->setTextCursor(c);
    platform::oberflaeche().pause(1);
    zeile_anzeigen(Quelltext->textCursor().blockNumber());
}
