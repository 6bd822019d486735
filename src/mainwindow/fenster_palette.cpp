// TFenster: the tool palette's option bars with their tool buttons, the
// group buttons, and the context-help mode with the Help menu.

#include "mainwindow/dialogfabrik.h"
#include "input/eingabe.h"
#include "mainwindow/bildzeichen.h"
#include "mainwindow/fenster.h"
#include "mainwindow/gruppenleiste.h"
#include "mainwindow/hilfe.h"
#include "mainwindow/optionsflaeche.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_text.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "tools/werkzeugpalette.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>
#include <utility>
#include <vector>

using model::pw;

namespace {

// Right presses on the palette's tool buttons step their variant group.
class Trechtsklick : public QObject {
public:
    Trechtsklick(QObject* eltern, QString knopf) : QObject(eltern), knopf_(std::move(knopf)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            if (auto* opt = fenster::panels().optionen) opt->werkzeugknopf_rechtsklick(knopf_);
            return true;
        }
        // The right button steps the variant and nothing else: the bars'
        // menu would also take the next click.
        if (e->type() == QEvent::ContextMenu || (e->type() == QEvent::MouseButtonRelease &&
                                                 static_cast<QMouseEvent*>(e)->button() == Qt::RightButton))
            return true;
        return QObject::eventFilter(o, e);
    }

private:
    QString knopf_;
};

// What a click changed in a bar's group: the action it checked ("neu") and
// the one that was pressed before ("vorher"). Watched through `changed`
// (checking starts nothing: the buttons act on triggered).
void wechsel_merken(QActionGroup* gruppe)
{
    for (QAction* a : gruppe->actions()) {
        a->setProperty("war_gedrueckt", a->isChecked());
        QObject::connect(a, &QAction::changed, gruppe, [gruppe, a] {
            const bool an = a->isChecked();
            if (a->property("war_gedrueckt").toBool() == an) return;
            a->setProperty("war_gedrueckt", an);
            gruppe->setProperty(an ? "neu" : "vorher", QVariant::fromValue(static_cast<QObject*>(a)));
        });
    }
}

// After a button's click: in the context-help mode the button only showed
// its topic, so the button pressed before is pressed again, and where none
// was pressed the asked one goes up again.
void nach_klick(QAction* a, bool hilfemodus)
{
    QActionGroup* gruppe = a->actionGroup();
    if (!gruppe) return;
    auto gemerkt = [gruppe](const char* n) { return qobject_cast<QAction*>(gruppe->property(n).value<QObject*>()); };
    QAction* vorher = gemerkt("vorher");
    // Checked with its signals on, so that the group unchecks the asked one.
    if (hilfemodus && gemerkt("neu") == a && a->isChecked()) {
        if (vorher && vorher != a)
            vorher->setChecked(true);
        else if (!vorher)
            a->setChecked(false);
    }
    gruppe->setProperty("neu", QVariant());
    gruppe->setProperty("vorher", QVariant());
}

void rechtsklick_einrichten(QAction* a, QWidget* knopf)
{
    // The pipette's picture says whether it holds properties (its name is the
    // hint); no taller than the names beside it, so the row keeps its height.
    if (a->objectName() == QLatin1String("SpeedButton45"))
        if (auto* k = qobject_cast<QToolButton*>(knopf)) {
            const int h = k->fontMetrics().height();
            k->setIconSize(QSize(h, h));
            // A button with a picture gets wider margins than one with a name.
            QToolButton name;
            name.setFont(k->font());
            name.setAutoRaise(k->autoRaise());
            name.setText(a->text());
            k->setFixedHeight(name.sizeHint().height());
        }
    for (const auto& b : fenster::variantengruppen())
        if (b.knopf && a->objectName() == QLatin1String(b.knopf)) {
            knopf->installEventFilter(new Trechtsklick(knopf, a->objectName()));
            return;
        }
}

// Short captions of the tool buttons, taken where a bar is too narrow for
// the tools' names (the name stays the button's hint). Within its group a
// few words say which tool it is.
const QHash<QString, QString>& kurztexte()
{
    static const QHash<QString, QString> t = [] {
        const std::pair<const char*, const char*> zeilen[] = {
            // Pointer
            {"SpeedButton44", "Polygon"}, {"SpeedButton57", "Polygon +"}, {"SpeedButton45", "Übertragen"},
            {"SpeedButton58", "Füllen"}, {"SpeedButton61", "Paralleldrehen"},
            // Zoom
            {"ToolButton7", "Ausschnitt"}, {"ToolButton87", "Zentriert"},
            // Origin
            {"ToolButton105", "Ursprung"}, {"ToolButton106", "Rasterursprung"}, {"ToolButton108", "Beide Ursprünge"},
            {"ToolButton107", "System drehen"}, {"ToolButton111", "Raster drehen"}, {"ToolButton109", "Referenzpunkt"},
            // Guide lines
            {"ToolButton40", "Beliebig"}, {"ToolButton38", "Vertikal"}, {"ToolButton39", "Horizontal"},
            {"ToolButton41", "Parallel"}, {"ToolButton42", "Par. Abstand"}, {"ToolButton179", "Winkelhalb."},
            {"ToolButton78", "Mittig"}, {"ToolButton43", "Senkrecht"}, {"ToolButton51", "Winklig"},
            {"ToolButton180", "Rund"}, {"ToolButton181", "Konzentrisch"}, {"ToolButton182", "Konz. Abstand"},
            // Lines
            {"ToolButton205", "Parallelogr."}, {"ToolButton48", "Vieleck"}, {"ToolButton81", "Ell.-Bogen"},
            {"ToolButton82", "Bézier"},
            // Areas
            {"ToolButton29", "Parallelogr."}, {"ToolButton114", "Segment"}, {"ToolButton79", "Ell.-Bogen"},
            {"ToolButton115", "Ringsegm."}, {"ToolButton126", "Bézier"},
            // Constructions
            {"ToolButton53", "Lot"}, {"ToolButton121", "Winkel"}, {"ToolButton54", "Parallele"},
            {"ToolButton55", "Par. Abstand"}, {"ToolButton56", "Parallelogr."}, {"ToolButton116", "Winkelhalb."},
            {"ToolButton120", "Mittig"}, {"ToolButton61", "Konzentrisch"}, {"ToolButton183", "Konz. Abstand"},
            {"ToolButton60", "Vollkreis"}, {"ToolButton57", "Tangente"}, {"ToolButton58", "Tang. 2 Kreise"},
            {"ToolButton59", "Tang. Bogen"},
            // Editing: the number says how many lines are trimmed.
            {"ToolButton88", "Trimmen 1"}, {"ToolButton89", "Trimmen 2"}, {"ToolButton172", "Trimmen n"},
            {"ToolButton90", "Fase 0"}, {"ToolButton93", "Fase 1"}, {"ToolButton94", "Fase 2"},
            {"ToolButton95", "Runden 0"}, {"ToolButton96", "Runden 1"}, {"ToolButton97", "Runden 2"},
            {"ToolButton131", "Teilstück"}, {"ToolButton132", "Teilen"}, {"ToolButton128", "L. an Kreis"},
            {"ToolButton129", "Kreise 1"}, {"ToolButton130", "Kreise 2"}, {"ToolButton133", "Kreisteil"},
            {"ToolButton5", "K. an Linie"}, {"ToolButton173", "L. an Kurve"},
            // Gradients
            {"ToolButton86", "Linear"}, {"ToolButton117", "Rechteckig"}, {"ToolButton13", "n Ecken"},
            {"ToolButton141", "Polygon"}, {"ToolButton197", "2 Polygone"}, {"ToolButton149", "Kreis"},
            {"ToolButton150", "Radial"}, {"ToolButton151", "Spline"},
            // Pictures
            {"ToolButton154", "Einpassen"}, {"ToolButton155", "Beschneiden"}, {"ToolButton200", "Polygonal"},
            {"ToolButton174", "Horiz. spiegeln"}, {"ToolButton175", "Vert. spiegeln"}, {"ToolButton176", "Drehen"},
            {"ToolButton177", "Maskieren"},
            // Texts
            {"ToolButton192", "Oben ausger."}, {"ToolButton193", "Links ausger."},
            {"ToolButtonTexteingabe", "Direkt"},
            // Dimensions
            {"ToolButton92", "Strecke"}, {"ToolButton196", "o. Linie"}, {"ToolButton98", "Kette ↔"},
            {"ToolButton99", "Kette ↕"}, {"ToolButton100", "Kette ↗"}, {"ToolButton202", "Kette ⊥"},
            {"ToolButton32", "Mehrfach"}, {"ToolButton101", "Radius"}, {"ToolButton102", "Durchm."},
            {"ToolButton69", "Bogen"}, {"ToolButton70", "Pfeil ↔"}, {"ToolButton71", "Pfeil R"},
            {"ToolButton80", "Pfeil Ø"}, {"ToolButton103", "Winkel"}, {"ToolButton203", "W.-Bogen"},
            {"ToolButton156", "Fläche"}, {"ToolButton198", "Summe"}, {"ToolButton201", "Auto"},
            // Architecture
            {"ToolButton157", "Tür links"}, {"ToolButton153", "Tür rechts"},
        };
        QHash<QString, QString> h;
        for (const auto& [name, kurz] : zeilen) h.insert(QLatin1String(name), QString::fromUtf8(kurz));
        return h;
    }();
    return t;
}

bool zeigerwerkzeug_beendet_panel(const QString& name)
{
    for (const char* n : {"Toolbutton9", "SpeedButton44", "SpeedButton45", "SpeedButton57", "SpeedButton58", "SpeedButton61"})
        if (name == QLatin1String(n)) return true;
    return false;
}

} // namespace

QToolBar* TFenster::optionsleiste(const QString& name)
{
    QToolBar* leiste = optionsleisten_.value(name);
    if (auto* g = dynamic_cast<fenster::TGruppenleiste*>(leiste)) {
        g->knoepfe_einsetzen();
        return g->panelleiste();
    }
    return leiste;
}

void TFenster::werkzeugpalette_aufbauen()
{
    addToolBarBreak(Qt::TopToolBarArea);
    std::vector<fenster::TGruppenleiste*> panelleisten;
    auto* gruppenwahl = new QActionGroup(this);
    gruppenwahl->setExclusive(true);
    for (const auto& g : tools::werkzeuggruppen()) {
        auto* leiste = new fenster::TGruppenleiste(QString::fromUtf8(g.hinweis));
        leiste->setObjectName(g.leiste);
        leiste->setMovable(false);
        addToolBar(Qt::TopToolBarArea, leiste);
        leiste->setVisible(false);
        optionsleisten_.insert(g.leiste, leiste);
        panelleisten.push_back(leiste);
        auto* knopfwahl = new QActionGroup(leiste);
        knopfwahl->setExclusive(true);
        bool erster = true;
        for (const auto& k : tools::werkzeugknoepfe()) {
            if (QLatin1String(k.gruppe) != QLatin1String(g.knopf)) continue;
            auto* a = new QAction(QString::fromUtf8(k.hinweis).trimmed(), leiste);
            a->setObjectName(k.name);
            a->setToolTip(QString::fromUtf8(k.hinweis));
            if (const QString kurz = kurztexte().value(QLatin1String(k.name)); !kurz.isEmpty())
                a->setProperty("kurztext", kurz);
            a->setCheckable(true);
            a->setVisible(!k.versteckt);
            a->setActionGroup(knopfwahl);
            if (erster && !k.versteckt) {
                a->setChecked(true);
                erster = false;
            }
            aktionen_.insert(k.name, a);
            const QString name = QString::fromLatin1(k.name);
            connect(a, &QAction::triggered, this, [this, a, name] {
                const bool hilfe = hilfemodus_abfragen();
                nach_klick(a, hilfe);
                // The pointer bar's tools end an open transform panel first:
                // left open, it would still lock the window and act on OK.
                if (!hilfe && zeigerwerkzeug_beendet_panel(name)) panel_abbrechen();
                tools::werkzeugknopf_druecken(name);
                pipette_zeigen();
            });
            leiste->knopf_vormerken(a);
        }
        wechsel_merken(knopfwahl);
        pipette_zeigen();
        leiste->knopf_angelegt = rechtsklick_einrichten;
        if (QAction* gruppe = aktion(g.knopf)) {
            gruppe->setEnabled(true);
            gruppe->setActionGroup(gruppenwahl);
            const QString name = QString::fromLatin1(g.knopf);
            connect(gruppe, &QAction::triggered, this, [this, gruppe, name] {
                nach_klick(gruppe, hilfemodus_abfragen());
                tools::gruppenknopf_druecken(name);
            });
        }
    }
    wechsel_merken(gruppenwahl);
    // Below the tool buttons the option area: each group's controls (the
    // panels its tools and commands open), the attribute row and the tool's
    // options share its lines. Beside the tool buttons a long panel fell
    // into the bar's "»" overflow, where nobody looks.
    addToolBarBreak(Qt::TopToolBarArea);
    auto* bereich = new QToolBar(QStringLiteral("Optionsbereich"), this);
    bereich->setObjectName(QStringLiteral("Optionsbereich"));
    bereich->setMovable(false);
    // The units are bars with margins of their own.
    bereich->layout()->setContentsMargins(0, 0, 0, 0);
    addToolBar(Qt::TopToolBarArea, bereich);
    auto* flaeche = new fenster::TOptionsflaeche;
    bereich->addWidget(flaeche);
    for (fenster::TGruppenleiste* g : panelleisten) {
        auto* panel = new QToolBar(g->windowTitle(), flaeche);
        panel->setObjectName(g->objectName() + QStringLiteral("Inhalt"));
        panel->setMovable(false);
        panel->setVisible(false);
        flaeche->einheit_hinzufuegen(panel);
        g->panelleiste_setzen(panel);
    }
    // Buttons of the bars whose functions take no input yet: greyed.
    struct Tleer {
        const char* name;
        const char* leiste;
        const char* hinweis;
        bool versteckt;
    };
    const Tleer leer[] = {
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& l : leer) {
        if (!l.name) continue;
        QAction* a = optionsleisten_.value(l.leiste)->addAction(QString::fromUtf8(l.hinweis).trimmed());
        a->setObjectName(l.name);
        a->setToolTip(QString::fromUtf8(l.hinweis));
        a->setVisible(!l.versteckt);
        a->setEnabled(false);
        aktionen_.insert(l.name, a);
    }

    // The text group's bar: font, height, angle, styles and the leader line.
    if (auto* t = dynamic_cast<fenster::TGruppenleiste*>(optionsleisten_.value(QStringLiteral("Textpanel"))))
        fenster::textpanel_vormerken(*t);

    auto& p = tools::palettenanschluesse();
    p.hilfemodus = [this] { return hilfemodus_abfragen(); };
    p.variante = [this](const QString& gruppe) {
        // The option panels keep the chosen item of a variant group in "itemIndex".
        const QObject* o = findChild<QObject*>(gruppe);
        return o ? o->property("itemIndex").toInt() : 0;
    };
    p.optionsleiste_zeigen = [this](const QString& leiste) {
        for (auto it = optionsleisten_.cbegin(); it != optionsleisten_.cend(); ++it) it.value()->setVisible(it.key() == leiste);
    };
    p.knopf_druecken = [this](const QString& name) { knopf_stellen(name, true); };
    p.gesamtmass_zeigen = [this](bool an) {
        for (const char* name : {"maslabel", "Masanzeige"})
            if (auto* w = findChild<QWidget*>(name)) w->setVisible(an);
    };
}

void TFenster::pipette_zeigen()
{
    QAction* a = aktion(QStringLiteral("SpeedButton45"));
    if (!a) return;
    const bool voll = pw.funktionsnummer == model::fnr::eigenschaften_uebertragen &&
                      picking::pickingwerte.pipette_voll != 0 && pw.klickstufe1 == 0;
    const auto bild = voll ? fenster::Tbildzeichen::pipette_voll : fenster::Tbildzeichen::pipette_leer;
    if (a->property("pipette").isValid() && a->property("pipette").toInt() == int(bild)) return;
    a->setProperty("pipette", int(bild));
    a->setIcon(fenster::bildzeichen(bild));
}

bool TFenster::hilfemodus_abfragen() const
{
    const QAction* a = aktion(QStringLiteral("ToolButton50"));
    return a && a->isChecked();
}

void TFenster::hilfemodus_beenden()
{
    knopf_stellen(QStringLiteral("ToolButton50"), false);
    setCursor(Qt::ArrowCursor);
}

void TFenster::ToolButton50Click()
{
    setCursor(hilfemodus_abfragen() ? Qt::WhatsThisCursor : Qt::ArrowCursor);
}

namespace {

void webseite_oeffnen(const QString& adresse) { fenster::hilfeanschluesse().webseite_oeffnen(adresse); }

} // namespace

void TFenster::hilfebefehle_verbinden()
{
    constexpr auto an = fenster::Tfreigabe::an;
    // A topic of the Help menu shows itself, in the help mode too (which it ends).
    auto thema = [](int id) { return [id] { platform::oberflaeche().hilfe_zeigen(id); }; };
    befehle_binden({
        {.name = "ToolButton50", .arbeit = [this] { ToolButton50Click(); }, .freigabe = an},
        {.name = "Hilfethemen1", .hilfe = 1, .arbeit = thema(1), .freigabe = an},
        {.name = "Tastenbelegung1", .hilfe = 2, .arbeit = thema(2), .freigabe = an},
        {.name = "NeuesindieserVersion1", .hilfe = 8, .arbeit = thema(8), .freigabe = an},
        {.name = "Zeichnungsstatistik1", .freigabe = an},
        {.name = "Kontexthilfe1", .freigabe = an},
        {.name = "Feedbacksenden1", .hilfe = 10903, .arbeit = [] { webseite_oeffnen(fenster::feedbackseite); },
         .freigabe = an},
        {.name = "Produktwebseite1", .arbeit = [] { webseite_oeffnen(fenster::produktseite); }, .freigabe = an},
        {.name = "Info1", .hilfe = 10904, .arbeit = [this] { Info2Click(); }, .freigabe = an},
    });
}

void TFenster::Info2Click()
{
    if (!dialog_erzeugen(QStringLiteral("info"))) return;
    if (auto* d = qobject_cast<QDialog*>(aktueller_dialog())) fenster::hilfeanschluesse().modal_zeigen(d);
}
