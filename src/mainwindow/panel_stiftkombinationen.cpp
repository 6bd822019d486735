/*
 * Stores and recalls sets of line attributes through a grid of numbered buttons. An event filter
 * on each button reports the press, where storing and the first recall happen, and the click that
 * follows a left press settles which button stays down. Storing reads the controls of the
 * attribute bar into pw.stiftkombinationen and saves them. Recalling writes them back and then
 * runs the bar's change handlers. Both pick their controls by the active tool group. A button's
 * tooltip doubles as the mark of whether it holds a combination.
 */
#include "mainwindow/panel_stiftkombinationen.h"

#include "files/stiftkombinationen.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "forms/panel_farbfeld.h"
#include "model/programmwerte.h"
#include "forms/klartext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

namespace fenster {

using model::pw;

namespace {

// This text is compared as well as shown: a button whose tooltip equals it counts as empty, and a
// left click on it recalls nothing.
const QString nicht_belegt = QStringLiteral("nicht belegt");

// Reports presses with their button and modifiers before the click.
class Tdruckmelder : public QObject {
public:
    using QObject::QObject;
    // Must be set before the filter is installed, since calling an empty std::function throws.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> druck;

protected:
    // A left press is reported and then passed on, so the button still goes down and emits
    // clicked. For other buttons, returning true ends the event here.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            druck(m->button(), m->modifiers());
            // Right and middle presses are handled here alone.
            if (m->button() != Qt::LeftButton) return true;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// `attribute` must not be null, as the reset hook is stored in it at the end. That hook captures
// this widget and may only be called while the widget lives.
TStiftkombinationsleiste::TStiftkombinationsleiste(TAttributleiste* attribute, QWidget* eltern)
    : QWidget(eltern), attribute_(attribute)
{
    setObjectName(QStringLiteral("Panel29"));
    auto* gitter = new QGridLayout(this);
    gitter->setContentsMargins(1, 1, 1, 1);
    gitter->setSpacing(1);
    for (int n = 1; n <= files::stiftkombinationsanzahl; ++n) {
        auto* k = new QToolButton(this);
        // The number in the name starts at 85: button 1 becomes SpeedButton85 and button 8
        // SpeedButton92.
        k->setObjectName(QStringLiteral("SpeedButton%1").arg(84 + n));
        k->setText(QString::number(n));
        k->setToolTip(nicht_belegt);
        k->setCheckable(true);
        k->setProperty("hilfekontext", 1300);
        knoepfe[size_t(n)] = k;
        // Four buttons to a row: number 4 lands in row 0, column 3, and number 5 in row 1, column
        // 0.
        gitter->addWidget(k, (n - 1) / 4, (n - 1) % 4);
        auto* f = new Tdruckmelder(k);
        f->druck = [this, k](Qt::MouseButton b, Qt::KeyboardModifiers m) { SpeedButton85MouseDown(k, b, m); };
        k->installEventFilter(f);
        connect(k, &QToolButton::clicked, this, [this, k] { SpeedButton85Click(k); });
    }
    attribute_->resetstifte = [this] { resetstifte(); };
}

// Buttons count from 1, so slot 0 of knoepfe stays null and 0 is free to mean "none of these
// buttons".
int TStiftkombinationsleiste::nummer(QToolButton* k) const
{
    for (int n = 1; n <= files::stiftkombinationsanzahl; ++n)
        if (knoepfe[size_t(n)] == k) return n;
    return 0;
}

// The buttons share no QButtonGroup, so the exclusion is done by hand. setChecked does not emit
// clicked, so this never triggers a recall.
void TStiftkombinationsleiste::herunter(int n)
{
    // At most one button is down (one group with all-up allowed).
    for (int i = 1; i <= files::stiftkombinationsanzahl; ++i) knoepfe[size_t(i)]->setChecked(i == n);
}

void TStiftkombinationsleiste::resetstifte()
{
    for (int i = 1; i <= files::stiftkombinationsanzahl; ++i) knoepfe[size_t(i)]->setChecked(false);
}

// The name decides whether a combination counts as stored. One with an empty name leaves the
// tooltip alone, so a fresh button stays marked as empty.
void TStiftkombinationsleiste::stiftmakrosladen()
{
    files::stiftkombinationen_laden();
    for (int i = 1; i <= files::stiftkombinationsanzahl; ++i)
        if (!pw.stiftkombinationen[size_t(i)].name.isEmpty())
            knoepfe[size_t(i)]->setToolTip(forms::klartext_hinweis(pw.stiftkombinationen[size_t(i)].name));
}

void TStiftkombinationsleiste::stiftmakrosspeichern() { files::stiftkombinationen_speichern(); }

// Overwrites combination n with the controls of the active group, Toolbutton161 or Toolbutton165.
// In another group the entry keeps its values, though the file is still written. An n outside the
// range is ignored.
void TStiftkombinationsleiste::setzestift(int n)
{
    if (n < 1 || n > files::stiftkombinationsanzahl) return;
    auto& k = pw.stiftkombinationen[size_t(n)];
    const QString g = panelanschluesse().aktive_gruppe();
    if (g == QLatin1String("Toolbutton161")) {
        k.farbe = pw.linienfarbe;
        k.stift = int8_t(attribute_->ComboBox9->currentIndex());
        k.linienstil = int8_t(attribute_->ComboBox6->currentIndex());
        k.anfangssymbol = uint8_t(attribute_->ComboBox27->currentIndex());
        k.endsymbol = uint8_t(attribute_->ComboBox28->currentIndex());
        k.groesse = int8_t(attribute_->TrackBar5->value());
        // A placeholder name, since a name that is not empty marks the entry as used at the next
        // load. The press handler may replace it with a typed one.
        k.name = QStringLiteral("belegt");
    } else if (g == QLatin1String("Toolbutton165")) {
        k.farbe = pw.linienfarbe;
        k.stift = int8_t(attribute_->ComboBox4->currentIndex());
        k.linienstil = int8_t(attribute_->ComboBox7->currentIndex());
        // This group reads no end symbols or size, so they are cleared; recalled under
        // Toolbutton161, such a combination selects entry 0 in both symbol lists and size 0.
        k.anfangssymbol = 0;
        k.endsymbol = 0;
        k.groesse = 0;
        k.name = QStringLiteral("belegt");
    }
    stiftmakrosspeichern();
}

// The colour is recalled in every group, the other attributes only in the two groups that can
// store them.
void TStiftkombinationsleiste::holestift(int n)
{
    if (n < 1 || n > files::stiftkombinationsanzahl) return;
    // A copy, so the values stay fixed while the handlers below run.
    const auto k = pw.stiftkombinationen[size_t(n)];
    pw.linienfarbe = k.farbe;
    attribute_->Primaerfarbe->setFarbe(k.farbe);
    const QString g = panelanschluesse().aktive_gruppe();
    auto* a = attribute_;
    if (g == QLatin1String("Toolbutton161")) {
        a->ComboBox9->setCurrentIndex(k.stift);
        a->ComboBox6->setCurrentIndex(k.linienstil);
        a->ComboBox27->setCurrentIndex(k.anfangssymbol);
        a->ComboBox28->setCurrentIndex(k.endsymbol);
        {
            // The slider's signal is held back so that its handler runs once, through the explicit
            // call below, when all the controls hold their new values.
            const QSignalBlocker sperre(a->TrackBar5);
            a->TrackBar5->setValue(k.groesse);
        }
        a->ComboBox6Change(a->ComboBox6);
        a->ComboBox9Click();
        a->ComboBox27Change();
        a->ComboBox28Change();
        a->TrackBar5Change();
    } else if (g == QLatin1String("Toolbutton165")) {
        a->ComboBox4->setCurrentIndex(k.stift);
        a->ComboBox7->setCurrentIndex(k.linienstil);
        a->ComboBox6Change(a->ComboBox7);
        a->ComboBox4Click();
    }
}

// Left recalls, right and middle store. A left press on an empty button does nothing here; the
// click handler releases it afterwards.
void TStiftkombinationsleiste::SpeedButton85MouseDown(QToolButton* sender, Qt::MouseButton knopf,
                                                      Qt::KeyboardModifiers umschalt)
{
    const int n = nummer(sender);
    if (n == 0) return;
    if (knopf == Qt::LeftButton) {
        // In the context-help mode the click asks for the topic: nothing is recalled.
        if (panelanschluesse().hilfemodus_an()) return;
        if (sender->toolTip() != nicht_belegt) {
            holestift(n);
            herunter(n);
        }
        return;
    }
    if (knopf != Qt::RightButton && knopf != Qt::MiddleButton) return;
    setzestift(n);
    // The comparison is exact: Shift together with Ctrl stores without asking for a name. The
    // store above has already written "belegt", which the answer replaces.
    if (knopf == Qt::RightButton && umschalt == Qt::ShiftModifier) {
        const QString antwort = panelanschluesse().texteingabe(
            QStringLiteral("Stiftkombination definieren"),
            QStringLiteral("Geben Sie einen Namen ein (maximal 20 Zeichen)"), 20);
        pw.stiftkombinationen[size_t(n)].name = antwort.left(20);
        // The name must survive a restart like the combination itself.
        stiftmakrosspeichern();
    }
    // Right and middle presses never reach the button, so no click follows and the state and
    // tooltip have to be set here.
    herunter(n);
    sender->setToolTip(forms::klartext_hinweis(pw.stiftkombinationen[size_t(n)].name));
}

// Runs after the release has toggled the button. The press had already set it down, so the toggle
// lifts it again, and the second herunter(n) is what leaves it pressed.
void TStiftkombinationsleiste::SpeedButton85Click(QToolButton* sender)
{
    const int n = nummer(sender);
    if (n == 0) return;
    if (panelanschluesse().hilfemodus_abfragen(sender->property("hilfekontext").toInt())) {
        // The click pressed or released the button; the combination in use stays.
        sender->setChecked(!sender->isChecked());
        return;
    }
    // The toggle has just pressed an empty button, so it is lifted again; the others keep their
    // state.
    if (sender->toolTip() == nicht_belegt) {
        sender->setChecked(false);
        return;
    }
    holestift(n);
    herunter(n);
}

} // namespace fenster
