// TFenster: building the menus, tool bars, the layer bar, the drawing
// surface with rulers and scroll bars, and the status line.

#include "forms/panel_farbfeld.h"
#include "mainwindow/bildzeichen.h"
#include "mainwindow/fenster.h"
#include "mainwindow/menuespalten.h"
#include "mainwindow/menuetabelle.h"
#include "mainwindow/zeichenflaeche.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <utility>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace {
// An empty text yields an empty sequence, which means no shortcut. PortableText reads key names in
// their fixed English spelling, such as "Ctrl+S", so the menu table works the same under every
// desktop language.
QKeySequence kuerzel(const QString& text)
{
    return text.isEmpty() ? QKeySequence() : QKeySequence::fromString(text, QKeySequence::PortableText);
}
} // namespace

// Creates a command and files it in aktionen_ under its object name, through which other code such
// as pipette_zeigen gets at it. With a menu the action belongs to that menu; without one the
// window owns it and it appears in no menu. Nothing is connected to the action here.
QAction* TFenster::neue_aktion(QMenu* menue, const QString& name, const QString& text, const QString& taste,
                               bool aktiv)
{
    // Set up before it joins the menu: every change after that is an event
    // to the menu.
    auto* a = new QAction(text, menue ? static_cast<QObject*>(menue) : this);
    a->setObjectName(name);
    a->setEnabled(aktiv);
    if (!taste.isEmpty()) a->setShortcut(kuerzel(taste));
    if (menue) menue->addAction(a);
    // Shortcuts of hidden menus must work too: the window owns them.
    if (!taste.isEmpty()) addAction(a);
    aktionen_.insert(name, a);
    return a;
}

// The bar button counterpart of neue_aktion: same registry, but no shortcut. The bar creates and
// owns the action it shows; without a bar the window owns it. The action is returned so that the
// caller can add an icon.
QAction* TFenster::neue_schaltflaeche(QToolBar* leiste, const QString& name, const QString& hinweis,
                                      const QString& text, bool umschaltbar, bool aktiv)
{
    // Without a bar the action waits for a bar to place it.
    QAction* a = leiste ? leiste->addAction(text) : new QAction(text, this);
    a->setObjectName(name);
    a->setToolTip(hinweis);
    a->setCheckable(umschaltbar);
    a->setEnabled(aktiv);
    aktionen_.insert(name, a);
    return a;
}

// Names run from praefix1 to praefix64 while the list counts from 0, so in a list that was empty
// before, entry n sits at index n - 1. These actions are not entered in aktionen_: the list, or
// the object name, is the way to reach them.
void TFenster::dynamische_menues_anlegen(QMenu* menue, QList<QAction*>& eintraege, const QString& praefix)
{
    // 64 entries, hidden and without caption until a layer (sub-layer, sheet)
    // takes them; the 33rd starts a second column.
    for (int i = 1; i <= 64; ++i) {
        auto* a = new QAction(menue);
        a->setObjectName(praefix + QString::number(i));
        a->setCheckable(true);
        a->setVisible(false);
        eintraege.append(a);
    }
    // The actions are only children of the menu so far, not yet items in it. This hands them over
    // together with the list for placing in columns, so it has to follow the loop that fills the
    // list.
    fenster::TMenuespalten::einsetzen(menue, eintraege, praefix + QStringLiteral("Spalten"));
}

// Walks the menu table once, from top to bottom, and turns each row into a menu, an entry, a
// separator, a series of entries or a dynamic list. Row order matters: a row goes into the last
// menu opened one level above it, so a menu has to stand before its contents.
void TFenster::menues_aufbauen()
{
    using fenster::Tmenueart;
    using namespace fenster::menueflag;
    // Slots are overwritten, not cleared, when a higher menu starts. A row that skips a level
    // would therefore land in a submenu of the previous menu.
    std::array<QMenu*, fenster::tiefste_menueebene + 1> offen{}; // the last menu of each level
    // Maps a table row's list id to the window's own list. The null result for `keine` is fine for
    // a series, which checks it, but a row of kind `liste` is dereferenced unchecked and must name
    // a real list.
    auto liste = [this](fenster::Tmenueliste l) -> QList<QAction*>* {
        switch (l) {
        case fenster::Tmenueliste::dateien: return &dateimenue_;
        case fenster::Tmenueliste::ebenen: return &ebenenmenue_;
        case fenster::Tmenueliste::unterebenen: return &unterebenenmenue_;
        case fenster::Tmenueliste::blaetter: return &blattmenue_;
        case fenster::Tmenueliste::keine: break;
        }
        return nullptr;
    };
    // Entries are disabled unless the row carries `frei`. Checkable is set before checked, because
    // a checked state has no effect on an action that can't be checked.
    auto eintrag = [this](QMenu* in, const QString& name, const QString& text, const QString& taste, uint8_t flags) {
        QAction* a = neue_aktion(in, name, text, taste, flags & frei);
        if (flags & umschaltbar) a->setCheckable(true);
        if (flags & gesetzt) a->setChecked(true);
        if (flags & verborgen) a->setVisible(false);
        return a;
    };
    for (const fenster::Tmenuezeile& z : fenster::menuetabelle()) {
        const QString name = QString::fromUtf8(z.name);
        const QString text = QString::fromUtf8(z.text);
        // Null on level 0. A menu then goes into the menu bar and an entry becomes an action of
        // the window without a menu; separators and dynamic lists need a real parent and so a
        // level of at least 1.
        QMenu* in = z.ebene > 0 ? offen[z.ebene - 1] : nullptr;
        switch (z.art) {
        case Tmenueart::menue: {
            QMenu* m = in ? in->addMenu(text) : menuBar()->addMenu(text);
            m->setObjectName(name);
            // Every menu is found in menues_, but top-level menus get no entry in aktionen_.
            menues_.insert(name, m);
            // Submenus are commands too: found by name, enabled by binding.
            if (in) {
                m->menuAction()->setObjectName(name);
                aktionen_.insert(name, m->menuAction());
            }
            // The default is the reverse of that for entries: a menu is enabled unless the row
            // says `gesperrt`.
            if (z.flags & gesperrt) m->setEnabled(false);
            // A menu's title is shown by its action. The QMenu itself is a popup that is hidden
            // anyway until it opens, so hiding it would change nothing.
            if (z.flags & verborgen) m->menuAction()->setVisible(false);
            // Example: with menu A on level 0 and submenu B on level 1, an entry of level 2 is put
            // into offen[1], which is B, and a following entry of level 1 goes back into offen[0],
            // which is A.
            offen[z.ebene] = m;
            break;
        }
        case Tmenueart::eintrag: eintrag(in, name, text, QString::fromUtf8(z.taste), z.flags); break;
        case Tmenueart::trenner: {
            QAction* t = in->addSeparator();
            // Most code has no use for a plain separator; a named one can be looked up and shown
            // or hidden together with the commands it sets apart.
            if (!name.isEmpty()) {
                t->setObjectName(name);
                aktionen_.insert(name, t);
            }
            if (z.flags & verborgen) t->setVisible(false);
            break;
        }
        // One row makes several similar entries. The values come from the word list or, if that is
        // empty, from the numbers `von` to `bis`, both included; each value replaces every # in
        // name, text and shortcut. With 1 to 3 and the name "X#" the entries are X1, X2 and X3.
        case Tmenueart::folge: {
            QStringList werte;
            for (const char* w : z.woerter) werte << QString::fromUtf8(w);
            // Words take precedence: if there are some, the number range is ignored. A range whose
            // start is above its end yields no entries.
            if (z.woerter.empty())
                for (int i = z.von; i <= z.bis; ++i) werte << QString::number(i);
            for (const QString& w : werte) {
                auto ersetzt = [&w](const char* vorlage) {
                    return QString::fromUtf8(vorlage).replace(QLatin1Char('#'), w);
                };
                QAction* a = eintrag(in, ersetzt(z.name), ersetzt(z.text), ersetzt(z.taste), z.flags);
                // Appended in the order of the values, so the list index follows the series. A
                // series without a list is still reachable through aktionen_.
                if (QList<QAction*>* l = liste(z.liste)) l->append(a);
            }
            break;
        }
        // The row's name serves as the prefix of the numbered entries, not as the name of an item.
        case Tmenueart::liste: dynamische_menues_anlegen(in, *liste(z.liste), name); break;
        }
    }
}

// Builds two rows at the top, the main bar and the layer bar, and the tool palette at the left
// edge. It has to run before werkzeugpalette_aufbauen, which looks up the group buttons registered
// here and brings them to life.
void TFenster::werkzeugleisten_aufbauen()
{
    QStyle* s = style();
    // Main tool bar.
    hauptleiste_ = addToolBar(QStringLiteral("Symbolleiste"));
    hauptleiste_->setObjectName("ToolBar1");
    hauptleiste_->setMovable(false);
    hauptleiste_->setIconSize(QSize(20, 20));
    // A tool bar shows the icon by default and falls back to the text where there is none. That is
    // why some buttons below get a word plus an icon and others just a sign as their text.
    neue_schaltflaeche(hauptleiste_, "ToolButton1", "Neue Zeichnung", "Neu", false, true)
        ->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    neue_schaltflaeche(hauptleiste_, "ToolButton2", "Laden", "Laden")->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    neue_schaltflaeche(hauptleiste_, "toolbutton3", "Speichern", "Speichern", false, true)
        ->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    neue_schaltflaeche(hauptleiste_, "ToolButton4", "Drucken", "Drucken");
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton21", "Schritt zurück", "↶");
    neue_schaltflaeche(hauptleiste_, "ToolButton22", "Schritt vor", "↷");
    // The step counters, filled by the periodic update (Timer6).
    for (const auto& [name, hinweis] : {std::pair{"Panel_undoanzeige", "Verfügbare Undoschritte"},
                                        std::pair{"Panel_redoanzeige", "Verfügbare Redoschritte"}}) {
        auto* zaehler = new QLabel(QStringLiteral("0"));
        zaehler->setObjectName(QLatin1String(name));
        zaehler->setToolTip(QString::fromUtf8(hinweis));
        zaehler->setAlignment(Qt::AlignCenter);
        // Room for three digits from the start, so that the bar's later buttons don't shift when a
        // counter goes from 9 to 10 or from 99 to 100.
        zaehler->setMinimumWidth(zaehler->fontMetrics().horizontalAdvance(QStringLiteral("000")));
        hauptleiste_->addWidget(zaehler);
    }
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton138", "Ausschneiden", "✂");
    neue_schaltflaeche(hauptleiste_, "ToolButton139", "Kopieren", "Kopieren")
        ->setIcon(fenster::bildzeichen(fenster::Tbildzeichen::kopieren));
    neue_schaltflaeche(hauptleiste_, "ToolButton140", "Einfügen", "Einfügen")
        ->setIcon(fenster::bildzeichen(fenster::Tbildzeichen::einfuegen));
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton143", "Zeichnungsübersicht", "Ü");
    neue_schaltflaeche(hauptleiste_, "ToolButton8", "Gesamtes Blatt zeigen", "▭", false, true);
    hauptleiste_->addSeparator();
    struct Tsichtbar {
        const char* name;
        const char* hinweis;
        const char* text;
    };
    const Tsichtbar sichtbar[] = {
        {"ToolButton10", "Randlineale", "Lin"},        {"ToolButton11", "Raster", "#"},
        {"ToolButton185", "Winkelraster", "∠"},        {"ToolButton12", "Hilfslinien sichtbar", "HL"},
        {"ToolButton14", "Flächen sichtbar", "Fl"},    {"ToolButton15", "Schraffuren sichtbar", "Sch"},
        {"ToolButton16", "Text sichtbar", "T"},        {"ToolButton17", "Bemaßung sichtbar", "Bm"},
        {"ToolButton18", "Grafiken sichtbar", "Gr"},   {"ToolButton19", "Stifteigenschaften sichtbar", "St"},
        {"ToolButton152", "Verläufe sichtbar", "Vl"},  {"ToolButton178", "Texturen sichtbar", "Tx"},
        {"ToolButton84", "Symbole sichtbar", "Sy"},
    };
    // All of these are on/off switches and enabled from the start. They start unchecked here.
    for (const auto& t : sichtbar) neue_schaltflaeche(hauptleiste_, t.name, t.hinweis, t.text, true, true);
    hauptleiste_->addSeparator();
    // The checked state of this button is the help mode: hilfemodus_abfragen reads it from the
    // action, and hilfemodus_beenden unchecks it.
    neue_schaltflaeche(hauptleiste_, "ToolButton50", "Kontextsensitive Hilfe", "?", true);

    // The break must come before the next bar is added; otherwise the layer bar would join the
    // main bar's row.
    addToolBarBreak();
    // Layer bar.
    ebenenleiste_ = addToolBar(QStringLiteral("Ebenen"));
    ebenenleiste_->setObjectName("Panel3");
    ebenenleiste_->setMovable(false);
    ebenenleiste_->addWidget(new QLabel(QStringLiteral(" Ebene: ")));
    ebenenliste_ = new QComboBox;
    ebenenliste_->setObjectName("ComboBox5");
    ebenenliste_->setToolTip(QStringLiteral("Aktuelle Ebene"));
    ebenenliste_->setMinimumContentsLength(16);
    ebenenleiste_->addWidget(ebenenliste_);
    ebenenleiste_->addWidget(new QLabel(QStringLiteral("  Unterebene: ")));
    unterebenenliste_ = new QComboBox;
    unterebenenliste_->setObjectName("ComboBox8");
    unterebenenliste_->setToolTip(QStringLiteral("Aktuelle Unterebene"));
    unterebenenliste_->setMinimumContentsLength(16);
    ebenenleiste_->addWidget(unterebenenliste_);
    ebenenleiste_->addSeparator();
    massstabanzeige_ = new QLabel(QStringLiteral(" M 1:100 "));
    massstabanzeige_->setObjectName("Panel1");
    massstabanzeige_->setToolTip(QStringLiteral("Aktueller Maßstab"));
    massstabanzeige_->setFrameShape(QFrame::Panel);
    massstabanzeige_->setFrameShadow(QFrame::Sunken);
    // A widget of a bar shows and hides through its action there.
    ebenenleiste_->addWidget(massstabanzeige_)->setVisible(false);
    ebenenleiste_->addSeparator();
    blattpanel_ = new QWidget;
    blattpanel_->setObjectName("Blattpanel");
    {
        auto* l = new QHBoxLayout(blattpanel_);
        l->setContentsMargins(0, 0, 0, 0);
        auto* zurueck = new QToolButton;
        zurueck->setObjectName("SpeedButton63");
        zurueck->setText(QStringLiteral("◀"));
        zurueck->setToolTip(QStringLiteral("Blatt zurück"));
        zurueck->setEnabled(false);
        blattnummer_ = new QLineEdit(QStringLiteral("1"));
        blattnummer_->setObjectName("Edit2");
        // The mask admits a single digit: 7 can be typed, 12 can't.
        blattnummer_->setInputMask(QStringLiteral("9"));
        blattnummer_->setMaximumWidth(28);
        blattnummer_->setToolTip(QStringLiteral("Aktuelle Blatt"));
        blattzahl_ = new QLabel(QStringLiteral("/ 1"));
        blattzahl_->setObjectName("Label74");
        auto* vor = new QToolButton;
        vor->setObjectName("SpeedButton64");
        vor->setText(QStringLiteral("▶"));
        vor->setToolTip(QStringLiteral("Blatt vor"));
        vor->setEnabled(false);
        l->addWidget(zurueck);
        l->addWidget(blattnummer_);
        l->addWidget(blattzahl_);
        l->addWidget(vor);
    }
    // As wide as its parts: the bar's spare room would part "/ n" from "▶".
    blattpanel_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Hidden before it joins the bar: the action that the bar makes for a widget takes over an
    // explicit hide, so it starts hidden too. From then on the action has to be used to show the
    // panel.
    blattpanel_->setVisible(false);
    ebenenleiste_->addWidget(blattpanel_);
    auto* mauszoom = new QCheckBox(QStringLiteral("Zoomen über Mausrad"));
    mauszoom->setObjectName("Mauszoom");
    ebenenleiste_->addWidget(mauszoom);
    ebenenleiste_->addSeparator();
    blattanzeige_ = new QLabel;
    blattanzeige_->setObjectName("Panel24");
    blattanzeige_->setTextFormat(Qt::PlainText); // sheet names come from files and macros
    blattanzeige_->setFrameShape(QFrame::Panel);
    blattanzeige_->setFrameShadow(QFrame::Sunken);
    // Keeps the sunken field visible and steady while the label is empty or the name is short.
    blattanzeige_->setMinimumWidth(150);
    ebenenleiste_->addWidget(blattanzeige_);

    // Tool palette: fourteen group buttons, two to a row.
    palette_ = new QToolBar(QStringLiteral("Werkzeuge"));
    palette_->setObjectName("Panel21");
    palette_->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, palette_);
    // A tool bar lines up its items in a single row or column. The buttons therefore sit in a grid
    // of their own, which the bar holds as one item.
    auto* raster = new QWidget;
    auto* gitter = new QGridLayout(raster);
    gitter->setContentsMargins(2, 2, 2, 2);
    gitter->setSpacing(1);
    struct Tgruppe {
        const char* name;
        const char* hinweis;
        const char* text;
    };
    const Tgruppe gruppen[] = {
        {"Toolbutton158", "Bearbeitungsfunktionen", "➚"}, {"Toolbutton23", "Zoomfunktionen", ""},
        {"Toolbutton159", "Nullpunktfunktionen", "⊕"},    {"Toolbutton160", "Hilfslinienfunktionen", "┼"},
        {"Toolbutton161", "Zeichenfunktionen", "╱"},      {"Toolbutton163", "Flächenfunktionen", "■"},
        {"Toolbutton165", "Konstruktionsfunktionen", "⊥"}, {"Toolbutton166", "Werkzeugfunktionen", "✎"},
        {"Toolbutton164", "Farbverlaufsfunktionen", "▤"}, {"Toolbutton35", "Bitmapfunktionen", "▣"},
        {"Toolbutton162", "Textfunktionen", "A"},         {"Toolbutton167", "Bemaßungsfunktionen", "↔"},
        {"Toolbutton76", "Architekturfunktionen", "⌂"},   {"SpeedButton59", "Freihandfunktionen", "∿"},
    };
    int i = 0;
    for (const auto& g : gruppen) {
        auto* knopf = new QToolButton;
        // A group without a sign gets its hint as the action's text. The icon set below is what
        // the button shows.
        QAction* a = new QAction(QString::fromUtf8(*g.text ? g.text : g.hinweis), this);
        // No font of a plain desktop has a magnifier sign: a picture instead.
        if (!*g.text) a->setIcon(fenster::bildzeichen(fenster::Tbildzeichen::lupe));
        a->setObjectName(g.name);
        a->setToolTip(QString::fromUtf8(g.hinweis));
        a->setCheckable(true);
        // Disabled until werkzeugpalette_aufbauen finds a tool group for this name, enables the
        // action and connects it.
        a->setEnabled(false);
        aktionen_.insert(g.name, a);
        // The button mirrors the action's icon, hint, checked and enabled state, so other code
        // changes the action and needs no access to the button.
        knopf->setDefaultAction(a);
        knopf->setFixedSize(30, 30);
        // Fills row by row: button 5 goes to row 2, column 1, and the last one, 13, to row 6,
        // column 1.
        gitter->addWidget(knopf, i / 2, i % 2);
        ++i;
    }
    palette_->addWidget(raster);
}

// Puts the window together. The order of the three calls matters at its end: the tool palette
// looks up group actions that werkzeugleisten_aufbauen has registered. The centre is a grid with
// the rulers in row 0 and column 0, the drawing surface in cell 1,1 and the scroll bars to its
// right and below.
void TFenster::oberflaeche_aufbauen()
{
    setObjectName("Fenster");
    setMinimumSize(640, 453);
    menues_aufbauen();
    werkzeugleisten_aufbauen();
    werkzeugpalette_aufbauen();

    auto* mitte = new QWidget;
    auto* gitter = new QGridLayout(mitte);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(0);
    // Shared by the corner and both rulers, so that they meet without a gap or step.
    constexpr int dicke = 27;
    auto* ecke = new QWidget;
    ecke->setObjectName("Linealecke");
    ecke->setFixedSize(dicke, dicke);
    lineal_oben_ = new TLineal(true);
    lineal_oben_->setObjectName("Linealoben");
    lineal_oben_->setFixedHeight(dicke);
    lineal_links_ = new TLineal(false);
    lineal_links_->setObjectName("Lineallinks");
    lineal_links_->setFixedWidth(dicke);
    zeichenflaeche_ = new TZeichenflaeche;
    zeichenflaeche_->setObjectName("Zeichenflaeche");
    zeichenflaeche_->setMinimumSize(100, 100);
    vscrollbar_ = new QScrollBar(Qt::Vertical);
    vscrollbar_->setObjectName("vscrollbar");
    hscrollbar_ = new QScrollBar(Qt::Horizontal);
    hscrollbar_->setObjectName("hscrollbar");
    eckpanel_ = new QWidget;
    eckpanel_->setObjectName("Eckpanel");
    eckpanel_->setAutoFillBackground(true);
    gitter->addWidget(ecke, 0, 0);
    gitter->addWidget(lineal_oben_, 0, 1);
    gitter->addWidget(lineal_links_, 1, 0);
    gitter->addWidget(zeichenflaeche_, 1, 1);
    gitter->addWidget(vscrollbar_, 1, 2);
    gitter->addWidget(hscrollbar_, 2, 1);
    gitter->addWidget(eckpanel_, 2, 2);
    auto* ansichtenpanel = new QWidget;
    ansichtenpanel->setObjectName("Ansichtenpanel");
    ansichtenpanel->setFixedHeight(22);
    // While hidden, the panel leaves row 3 without height, so the scroll bar sits at the lower
    // edge.
    ansichtenpanel->setVisible(false);
    gitter->addWidget(ansichtenpanel, 3, 1);
    // Row 4 takes the coordinate-entry panel when it is first shown
    // (TFenster::koordinateneingabe); hidden, it takes no space.
    gitter->setRowStretch(1, 1);
    // With the row stretch above, this gives all spare room to the drawing surface; rulers and
    // scroll bars keep their thickness.
    gitter->setColumnStretch(1, 1);
    setCentralWidget(mitte);
    // Distance from the ruler's edge to the surface's edge, 0 while both start at the same place.
    // It is worked out on each call, since the layout sets the positions later and changes them on
    // resizing. Both widgets have the same parent, so their coordinates can be subtracted.
    lineal_oben_->nullpunkt_versatz = [this] { return zeichenflaeche_->x() - lineal_oben_->x(); };
    lineal_links_->nullpunkt_versatz = [this] { return zeichenflaeche_->y() - lineal_links_->y(); };

    statusanzeige_ = new QLabel;
    // Status texts quote file and macro names: plain text loads nothing they name.
    statusanzeige_->setTextFormat(Qt::PlainText);
    statusanzeige_->setObjectName("statusanzeige");
    QFont fest(QStringLiteral("DejaVu Sans Mono"));
    // If the named font is not installed, the hint asks for another fixed-width one, so that
    // changing digits don't push the rest of the text about.
    fest.setStyleHint(QFont::Monospace);
    fest.setPointSize(9);
    statusanzeige_->setFont(fest);
    // The stretch gives the status text the free width; the permanent widgets added below stay at
    // the right.
    statusBar()->addWidget(statusanzeige_, 1);
    // Element counters of the drawing readers and writers.
    for (const char* name : {"Label16", "Label30"}) {
        auto* l = new QLabel;
        l->setObjectName(name);
        statusBar()->addPermanentWidget(l);
    }
    fortschritt_ = new QProgressBar;
    fortschritt_->setObjectName("Fortschrittsanzeige2");
    fortschritt_->setRange(0, 100);
    fortschritt_->setMaximumWidth(110);
    fortschritt_->setVisible(false);
    statusBar()->addPermanentWidget(fortschritt_);
}

namespace {

// A control has its own right click, or none: a button, a box, a field, a
// slider, a list, a colour cell. Only the bars around them are free space.
bool ist_bedienelement(const QWidget* w)
{
    // The casts accept derived classes as well: tool buttons and check boxes count as buttons,
    // scroll bars as sliders. Plain labels and panels match nothing and so count as free space. A
    // new kind of control with its own right click has to be added here.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const fenster::TFarbfeld*>(w);
}

} // namespace

// Starts at the innermost child under the pointer and climbs to the window, because the hit may be
// a part inside a control, such as the text field of a spin box. If there is no child at that
// point, the loop is skipped and the menu opens as usual.
void TFenster::contextMenuEvent(QContextMenuEvent* e)
{
    // The bars' menu opens on their free space only: over a control it would
    // cover what the control's own right click opened and eat the next click.
    for (const QWidget* w = childAt(e->pos()); w && w != this; w = w->parentWidget())
        if (ist_bedienelement(w)) {
            // Accepting ends the event here, so it isn't passed on to a parent.
            e->accept();
            return;
        }
    // The base class offers the menu for showing and hiding the tool bars.
    QMainWindow::contextMenuEvent(e);
}
