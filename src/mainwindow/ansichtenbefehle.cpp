/*
 * Ties the saved views to the main window: their menu entries, tab bar, print dialog and project
 * dialog. A menu entry or a tab recalls a view through druck::ansicht_aufrufen; the view module
 * answers through the slots filled in ansichten_anschluesse_einrichten, which rebuild the menu,
 * move the tab and refresh the ticks. Tabs and haken's ticks are set with signals blocked, so that
 * following a recall does not start another command.
 */
#include "mainwindow/ansichtenbefehle.h"

#include "layers_views_print/ansichten.h"
#include "layers_views_print/forms/ansichtsdialoge.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/blattbefehle.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fenster_drucken.h"
#include "input/fensterwerte.h"
#include "model/anschluesse.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabBar>

using model::pw;

namespace fenster {

namespace {

// The views' tab bar lives as long as its window: found by a search of the
// whole window only when the one found last went or belongs to another.
QTabBar* reiter(const TFenster& f)
{
    static QPointer<QTabBar> bekannt;
    // Before the bar is built the result stays null, so callers check it and the next call
    // searches again.
    if (!bekannt || !f.isAncestorOf(bekannt)) bekannt = f.findChild<QTabBar*>(QStringLiteral("ansichtencontrol"));
    return bekannt;
}

// Sets a tick without running the action's own command, and puts the earlier blocking state back
// so that a caller's block survives. A name without an action is skipped.
void haken(TFenster& f, const char* name, bool an)
{
    if (QAction* a = f.aktion(QString::fromLatin1(name))) {
        const bool alt = a->blockSignals(true);
        a->setChecked(an);
        a->blockSignals(alt);
    }
}

// The window follows the values a recall has set.
void nach_aufruf(TFenster& f, bool zeichnen)
{
    // The flag is up only while the scroll bars take their new values; the old value is restored
    // because a recall may already have set it.
    const uint8_t alt = druck::ansicht.ansicht_wird_aufgerufen;
    druck::ansicht.ansicht_wird_aufgerufen = 1;
    druck::rollbalken_aktualisieren();
    druck::ansicht.ansicht_wird_aufgerufen = alt;
    haken(f, "Flchen1", pw.sichtbar_flaechen);
    haken(f, "Schraffuren1", pw.sichtbar_schraffuren);
    haken(f, "Beschriftungen1", pw.sichtbar_texte);
    haken(f, "Vermaung1", pw.sichtbar_vermassung);
    haken(f, "Bitmaps1", pw.sichtbar_bitmaps);
    haken(f, "Blattrand1", pw.blattrand);
    haken(f, "Heftrand", pw.heftrand_links);
    haken(f, "StiftbreitenFarben1", pw.sichtbar_stiftbreiten);
    haken(f, "Hilfslinien2", pw.sichtbar_hilfslinien);
    haken(f, "EditierteVermaung1", pw.sichtbar_editierte_bemassung);
    haken(f, "Farbverlufe1", pw.sichtbar_verlaeufe);
    // Inverted against its neighbours: ticked while sichtbar_platzhalter is 0.
    haken(f, "Projektdaten1", pw.sichtbar_platzhalter == 0);
    haken(f, "ToolButton14", pw.sichtbar_flaechen);
    haken(f, "ToolButton15", pw.sichtbar_schraffuren);
    haken(f, "ToolButton16", pw.sichtbar_texte);
    haken(f, "ToolButton17", pw.sichtbar_vermassung);
    haken(f, "ToolButton18", pw.sichtbar_bitmaps);
    haken(f, "ToolButton19", pw.sichtbar_stiftbreiten);
    haken(f, "ToolButton12", pw.sichtbar_hilfslinien);
    haken(f, "ToolButton152", pw.sichtbar_verlaeufe);
    haken(f, "ToolButton84", pw.sichtbar_symbole);
    f.ebenen_auffrischen();
    // Sheets count from 1 and one entry is ticked: with 3 sheets and sheet 2 current, Blattmenue2
    // is on, 1 and 3 are off. Entries not found are passed over.
    for (int32_t n = 1; n <= pw.blattanzahl; ++n)
        if (QAction* a = f.findChild<QAction*>(QStringLiteral("Blattmenue%1").arg(n))) a->setChecked(n == pw.aktuelles_blatt);
    f.blattnavigation_aktualisieren();
    if (zeichnen) {
        pw.teilaufbau = 0;
        f.Figurzeichnen();
    }
}

void ansichten_drucken_dialog(TFenster& f)
{
    if (f.hilfe_statt_befehl(10125)) return;
    // Created once: the ticks stay between openings.
    auto* d = f.findChild<TAnsichtendrucken*>();
    if (!d) {
        // As a child of the window the dialog is found again by the next search, and it does not
        // outlive the f its callback refers to.
        d = new TAnsichtendrucken(&f);
        d->drucker_einrichten = [] { drucker_einrichten(); };
        d->drucken = [&f](const std::vector<int>& liste) {
            QTabBar* t = reiter(f);
            // The tab is noted before printing and put back afterwards, with signals blocked so
            // that currentChanged does not recall the view.
            const int tab = t ? t->currentIndex() : 0;
            platform::oberflaeche().pause(1);
            druck::ansichten_drucken(liste, [&f](int n, int32_t blatt) { ansicht_drucken(f, n, blatt); });
            if (t) {
                const QSignalBlocker sperre(t);
                t->setCurrentIndex(tab);
            }
        };
    }
    d->exec();
}

void projektmanager_zeigen(TFenster& f)
{
    TProjektmanager d(&f);
    d.exec();
    // If the menu entry is checkable, the click has ticked it; the tick goes once the modal dialog
    // is closed.
    haken(f, "Ansichtmerken1", false);
}

} // namespace

void ansichtenmenue_aktualisieren(TFenster& f)
{
    bool eine = false;
    if (QTabBar* t = reiter(f)) {
        // Removing and adding tabs changes the current index; unblocked, that would reach
        // reiter_gewechselt and recall views during the rebuild.
        const QSignalBlocker sperre(t);
        while (t->count() > 0) t->removeTab(0);
        // Tab 0 is there even without saved views. Defined views follow without gaps: if only 2
        // and 5 are defined, they become tabs 1 and 2, so a tab index is not a view number.
        t->addTab(QStringLiteral("Freie Ansicht"));
        for (int n = 1; n <= model::ansichtenanzahl; ++n)
            if (druck::ansicht_definiert(n)) {
                t->addTab(pw.ansichtsnamen[size_t(n)]);
                eine = true;
            }
    }
    // The free view alone does not count: panel and print command need at least one defined view.
    if (QWidget* p = f.findChild<QWidget*>(QStringLiteral("Ansichtenpanel"))) p->setVisible(eine);
    if (QAction* a = f.aktion(QStringLiteral("Ansichtendrucken1"))) a->setEnabled(eine);
    for (int n = 1; n <= model::ansichtenanzahl; ++n)
        if (QAction* a = f.aktion(QStringLiteral("Ansicht%1aufrufen1").arg(n))) {
            const bool da = druck::ansicht_definiert(n);
            // An undefined view keeps its old text, since its entry is hidden anyway.
            if (da) a->setText(pw.ansichtsnamen[size_t(n)]);
            a->setVisible(da);
        }
}

namespace {

void reiter_gewechselt(int k)
{
    // A result of 0 stands for no saved view, so nothing is recalled.
    if (const int n = druck::ansicht_des_reiters(k)) druck::ansicht_aufrufen(n);
}

// Moves the tab only; the blocked signal keeps this from recalling the view again.
void reiter_stellen(TFenster& f, int k)
{
    if (QTabBar* t = reiter(f)) {
        const QSignalBlocker sperre(t);
        t->setCurrentIndex(k);
    }
}

} // namespace

void ansichtenreiter_aufbauen(TFenster& f)
{
    QWidget* p = f.findChild<QWidget*>(QStringLiteral("Ansichtenpanel"));
    if (!p) return;
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* t = new QTabBar;
    // reiter searches for this very name; the two must change together.
    t->setObjectName(QStringLiteral("ansichtencontrol"));
    t->setToolTip(QStringLiteral("Benutzerdefinierte Ansichten"));
    t->setDrawBase(false);
    t->setExpanding(false);
    // The layout makes the panel the parent of the bar, which was created without one.
    l->addWidget(t);
    l->addStretch();
    // With the window as context, the connection ends when the window goes.
    QObject::connect(t, &QTabBar::currentChanged, &f, [](int k) { reiter_gewechselt(k); });
}

void ansichten_anschluesse_einrichten(TFenster& f)
{
    auto& a = druck::ansichtenanschluesse();
    // These slots hold a reference to the window, so none may be called after it is gone.
    a.menue_aktualisieren = [&f] { ansichtenmenue_aktualisieren(f); };
    a.reiter_setzen = [&f](int k) { reiter_stellen(f, k); };
    a.nach_aufruf = [&f](bool zeichnen) { nach_aufruf(f, zeichnen); };
    druck::ansichtsanschluesse().ansichtsreiter_null = [&f] { reiter_stellen(f, 0); };
    model::anschluesse().ansichten_loeschen = [] { druck::ansichten_loeschen(); };
}

void ansichtenbefehle_verbinden(TFenster& f)
{
    constexpr auto an = Tfreigabe::an;
    std::vector<Tbefehl> zeilen;
    // n is captured by value because each command runs long after the loop; the names match the
    // entries that ansichtenmenue_aktualisieren shows and hides.
    for (int n = 1; n <= model::ansichtenanzahl; ++n)
        zeilen.push_back({.name = QStringLiteral("Ansicht%1aufrufen1").arg(n),
                          .arbeit = [n] { druck::ansicht_aufrufen(n); }, .freigabe = an});
    zeilen.insert(zeilen.end(), {
        {.name = "Ansichtmerken1", .hilfe = 525, .arbeit = [&f] { projektmanager_zeigen(f); }, .freigabe = an},
        {.name = "Ansichtensortieren1", .hilfe = 10719, .arbeit = [&f] { Tansichtensortieren(&f).exec(); },
         .freigabe = an},
        {.name = "Ansichtendrucken1", .hilfe = 10125, .arbeit = [&f] { ansichten_drucken_dialog(f); }, .freigabe = an},
    });
    f.befehle_binden(zeilen);
}

} // namespace fenster
