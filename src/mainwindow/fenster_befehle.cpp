// TFenster: applying the selection-dependent command states to the controls.

#include "model/befehlszustand.h"
#include "forms/linienstilliste.h"
#include "mainwindow/befehlsbindung.h"
#include "mainwindow/fenster.h"
#include "model/elementzugriff.h"
#include "model/programmwerte.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QLineEdit>

using model::pw;

namespace {

// The widgets of `namen` below `wurzel`, each as findChild would find it
// (a node's children first, then each child's subtree in turn), in one walk
// of the window instead of one per name.
void widgets_suchen(const QObject* wurzel, QHash<QString, QWidget*>& namen, qsizetype& offen)
{
    const QObjectList& kinder = wurzel->children();
    for (QObject* k : kinder) {
        if (!k->isWidgetType()) continue;
        const auto it = namen.find(k->objectName());
        if (it != namen.end() && !*it) {
            *it = static_cast<QWidget*>(k);
            if (--offen == 0) return;
        }
    }
    for (QObject* k : kinder) {
        widgets_suchen(k, namen, offen);
        if (offen == 0) return;
    }
}

} // namespace

void TFenster::steuerzustaende_anwenden(const std::vector<model::Tsteuerzustand>& zustaende)
{
    QHash<QString, QWidget*> widgets;
    qsizetype offen = 0;
    for (const auto& z : zustaende) {
        if (aktion(z.name) || widgets.contains(z.name)) continue;
        const QPointer<QWidget> bekannt = steuerwidgets_.value(z.name);
        if (bekannt && bekannt->objectName() == z.name) {
            widgets.insert(z.name, bekannt.data());
        } else {
            widgets.insert(z.name, nullptr);
            ++offen;
        }
    }
    if (offen) {
        widgets_suchen(this, widgets, offen);
        for (auto it = widgets.cbegin(); it != widgets.cend(); ++it)
            if (it.value()) steuerwidgets_.insert(it.key(), it.value());
    }
    for (const auto& z : zustaende) {
        QAction* a = aktion(z.name);
        QWidget* w = a ? nullptr : widgets.value(z.name);
        // One made by an earlier state (a bar placing its buttons).
        if (!a && !w) w = findChild<QWidget*>(z.name);
        if (!a && !w) {
            // A control not built yet gets the state it was last given when it is.
            std::erase_if(offene_zustaende_, [&z](const auto& o) { return o.name == z.name && o.art == z.art; });
            offene_zustaende_.push_back(z);
            continue;
        }
        switch (z.art) {
        case model::Tsteuerzustand::aktiv:
            // A command whose action is not built yet stays greyed.
            if (a) {
                const bool an = z.wert && fenster::aktion_hat_handler(a);
                // A submenu whose menu stays disabled would open with every entry grey.
                if (QMenu* m = a->menu()) m->setEnabled(an);
                a->setEnabled(an);
            } else if (w) {
                w->setEnabled(z.wert);
            }
            break;
        case model::Tsteuerzustand::sichtbar:
            if (a) {
                a->setVisible(z.wert);
            } else if (auto* leiste = w ? qobject_cast<QToolBar*>(w->parentWidget()) : nullptr) {
                // A widget of a bar shows and hides through its action there.
                for (QAction* b : leiste->actions())
                    if (leiste->widgetForAction(b) == w) b->setVisible(z.wert);
            } else if (w) {
                w->setVisible(z.wert);
            }
            break;
        case model::Tsteuerzustand::nur_lesen:
            if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(z.wert);
            else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(z.wert);
            break;
        case model::Tsteuerzustand::grau:
            if (auto* c = qobject_cast<QCheckBox*>(w)) {
                c->setTristate(true);
                c->setCheckState(Qt::PartiallyChecked);
            }
            break;
        }
    }
}

model::Tauswahlfakten TFenster::auswahlfakten() const
{
    return model::auswahlfakten();
}

// A selection brings the pointer bar's controls into play: built now if its
// first show has not built them.
void TFenster::bereichsfunktionen_aktiv()
{
    zeigerleiste();
    const model::Tauswahlfakten f = auswahlfakten();
    steuerzustaende_anwenden(model::bereichsfunktionen_aktiv(f));
    // Several elements need not share a pen or a style: the boxes claim none.
    eigenschaftsfelder_zeigen(-1, -1);
    // Nor a background colour: the button starts as "X" for each selection.
    if (QToolBar* leiste = f.schraffiert ? zeigerleiste() : nullptr)
        if (auto* farbe = leiste->findChild<QAbstractButton*>(QStringLiteral("hfpanel2"))) {
            farbe->setText(QStringLiteral("X"));
            farbe->setStyleSheet(QString());
            farbe->setProperty("farbe", QVariant());
        }
}
void TFenster::bereichsfunktionen_inaktiv() { steuerzustaende_anwenden(model::bereichsfunktionen_inaktiv()); }
void TFenster::einzelelementfunktionen_aktiv()
{
    zeigerleiste();
    steuerzustaende_anwenden(model::einzelelementfunktionen_aktiv(auswahlfakten()));
    int8_t stift = -1;
    int16_t stil = 0;
    const int32_t p = pw.gewaehlte_position;
    if (p >= 1 && p <= pw.einfuegeposition) {
        model::stift_lesen(p, stift);
        model::linienstil_lesen(p, stil);
    }
    eigenschaftsfelder_zeigen(stift, fenster::linienstil_index(stil));
}

// The pen and line-style boxes of the pointer row show the given items
// (-1: none); showing changes nothing, only choosing does.
void TFenster::eigenschaftsfelder_zeigen(int stift, int stilzeile)
{
    QToolBar* leiste = zeigerleiste();
    if (!leiste) return;
    const std::pair<const char*, int> felder[] = {{"ComboBox12", stift}, {"ComboBox13", stilzeile}};
    for (auto [name, zeile] : felder)
        if (auto* b = leiste->findChild<QComboBox*>(QLatin1String(name))) {
            const QSignalBlocker sperre(b);
            b->setCurrentIndex(zeile >= 0 && zeile < b->count() ? zeile : -1);
        }
}
void TFenster::einzelelementfunktionen_inaktiv() { steuerzustaende_anwenden(model::einzelelementfunktionen_inaktiv()); }

void TFenster::befehlszustand_aktualisieren()
{
    // Called through the hook befehle_aktualisieren after the selection changed.
    // A single element is a selection first (its evaluation enables the
    // selection commands), then the edit points decide what differs.
    if (pw.einzelobjekt_bearbeitung) {
        bereichsfunktionen_aktiv();
        einzelelementfunktionen_aktiv();
    } else if (pw.auswahl_vorhanden) {
        bereichsfunktionen_aktiv();
    } else {
        bereichsfunktionen_inaktiv();
    }
    // The kind entries count the selected elements.
    zustand_anstossen();
}
