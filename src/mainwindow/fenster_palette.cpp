// TFenster: the tool palette's option bars with their tool buttons, the
// group buttons, and the context-help mode with the Help menu.

#include "mainwindow/dialogfabrik.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/gruppenleiste.h"
#include "mainwindow/hilfe.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_text.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "tools/werkzeugpalette.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QVariant>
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
// its topic, so the button pressed before is pressed again.
void nach_klick(QAction* a, bool hilfemodus)
{
    QActionGroup* gruppe = a->actionGroup();
    if (!gruppe) return;
    auto gemerkt = [gruppe](const char* n) { return qobject_cast<QAction*>(gruppe->property(n).value<QObject*>()); };
    QAction* vorher = gemerkt("vorher");
    // Checked with its signals on, so that the group unchecks the asked one.
    if (hilfemodus && gemerkt("neu") == a && vorher && vorher != a && a->isChecked()) vorher->setChecked(true);
    gruppe->setProperty("neu", QVariant());
    gruppe->setProperty("vorher", QVariant());
}

void rechtsklick_einrichten(QAction* a, QWidget* knopf)
{
    for (const auto& b : fenster::variantengruppen())
        if (b.knopf && a->objectName() == QLatin1String(b.knopf)) {
            knopf->installEventFilter(new Trechtsklick(knopf, a->objectName()));
            return;
        }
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
                nach_klick(a, hilfemodus_abfragen());
                tools::werkzeugknopf_druecken(name);
            });
            leiste->knopf_vormerken(a);
        }
        wechsel_merken(knopfwahl);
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
    // Each group's controls (the panels its tools and commands open) take a
    // row of their own below the tool buttons: beside them a long panel
    // fell into the bar's "»" overflow, where nobody looks.
    addToolBarBreak(Qt::TopToolBarArea);
    for (fenster::TGruppenleiste* g : panelleisten) {
        auto* panel = new QToolBar(g->windowTitle(), this);
        panel->setObjectName(g->objectName() + QStringLiteral("Inhalt"));
        panel->setMovable(false);
        addToolBar(Qt::TopToolBarArea, panel);
        panel->setVisible(false);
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
