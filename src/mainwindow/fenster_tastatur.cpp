/*
 * Turns key presses in the main window into actions before the focused control sees them.
 * Ttastenvorschau filters the application's events and passes a press to taste_gedrueckt, which
 * tries Return, Space, Escape and then the navigation keys; a true result swallows the key.
 * Navigation sets fensterwerte.tastenrollen_aktiv, and no further navigation key acts until
 * taste_losgelassen clears it. tastatur_einrichten must run first: it sets hauptfenster, through
 * which the commands and controls are looked up by object name, and records the shortcuts that
 * menuaus and menuein take away and give back. A second filter, Tmodifikatorfilter, reports the
 * modifier state and swallows nothing.
 */
#include "mainwindow/fenster_tastatur.h"

#include "layers_views_print/ansicht.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "forms/fspin.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "picking/forms/koordinatenpanel.h"
#include "picking/koordinaten.h"
#include "picking/zeiger.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/eingabeverteilung.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace fnr = model::fnr;

namespace fenster {

using model::pw;

// Filled by tastatur_einrichten; until then the lists are empty, and menuein would leave its
// commands without keys.
Ttastaturwerte tastaturwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(tastaturwerte);

namespace {

// The window whose keys are handled; one main window at a time.
QPointer<TFenster> hauptfenster;

// Null before tastatur_einrichten and after the window is destroyed, since the QPointer clears
// itself. The callers test the result.
QAction* aktion(const char* name) { return hauptfenster ? hauptfenster->aktion(QLatin1String(name)) : nullptr; }

// Looks up a child by object name and type W; a child of that name but of another type gives null
// as well.
template <class W>
W* kind(const QString& name)
{
    return hauptfenster ? hauptfenster->findChild<W*>(name) : nullptr;
}

// A transform panel is open while its bar entry is shown; a narrow bar may
// have moved the panel itself into its overflow.
bool transformpanel_offen(const char* name)
{
    auto* w = kind<QWidget>(QLatin1String(name));
    // Without a tool bar as direct parent there is no bar entry to ask, so the widget's own
    // visibility decides.
    auto* leiste = w ? qobject_cast<QToolBar*>(w->parentWidget()) : nullptr;
    if (!leiste) return w && w->isVisible();
    if (!leiste->isVisible()) return false;
    // The entry's visible flag is what opening and closing a panel switches. It stays true when
    // the panel sits in the overflow, where w->isVisible() would report false.
    for (QAction* a : leiste->actions())
        if (leiste->widgetForAction(a) == w) return a->isVisible();
    return false;
}

bool dummy_hat_fokus()
{
    return hauptfenster && hauptfenster->Zeichenflaeche() && hauptfenster->Zeichenflaeche()->hasFocus();
}

// Option fields whose value Escape puts back and that Return commits.
bool ist_optionsfeld(const QWidget* w, int* nummer = nullptr)
{
    // The name alone is not enough: the type is checked first, then the number after the nine
    // letters of "FSpinEdit". "FSpinEdit7" gives 7 and passes, "FSpinEdit12" gives 12 and is
    // refused, and a name without a number fails in toInt.
    const auto* f = qobject_cast<const TFSpinEdit*>(w);
    if (!f) return false;
    const QString name = f->objectName();
    if (!name.startsWith(QLatin1String("FSpinEdit"))) return false;
    bool zahl = false;
    const int n = name.mid(9).toInt(&zahl);
    if (!zahl || !((n >= 1 && n <= 3) || (n >= 5 && n <= 11) || n == 16 || n == 17 || n == 19)) return false;
    if (nummer) *nummer = n;
    return true;
}

// Space also reaches the focused control (a pen box opens its dialog on a
// key with the right button held), except the drawing and a variant
// group's own buttons, which would undo the step.
bool leertaste_verbrauchen(const QWidget* w)
{
    // With no focused control there is nobody to pass the space to, so it counts as used up.
    if (!w || dummy_hat_fokus()) return true;
    // The focus usually sits on a button inside the group, so the search climbs through the
    // parents instead of testing w alone.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const TVariantengruppe*>(p)) return true;
    return false;
}

// ---- Space: the visible tool-variant groups step on ----

void varianten_weiter()
{
    auto* optionen = panels().optionen;
    if (!optionen) return;
    static const char* const reihenfolge[] = {"RadioGroup12", "RadioGroup19", "RadioGroup10", "RadioGroup11",
                                              "RadioGroup3",  "RadioGroup5",  "RadioGroup6",  "RadioGroup8",
                                              "RadioGroup7",  "RadioGroup9",  "RadioGroup13", "RadioGroup4",
                                              "RadioGroup14", "RadioGroup15", "RadioGroup16", "RadioGroup17",
                                              "RadioGroup18"};
    // The loop does not stop at the first hit: one press steps each visible group on.
    for (const char* name : reihenfolge) {
        TVariantengruppe* g = optionen->gebaute_gruppe(QLatin1String(name));
        if (!g || !g->isVisible()) continue;
        const QLatin1String n(name);
        // Highest index, not the count: a group of three has indices 0 to 2, so 2 wraps to 0.
        const int letzter = g->beschreibung.anzahl - 1;
        int i = g->ItemIndex();
        if (n == QLatin1String("RadioGroup6") || n == QLatin1String("RadioGroup15")) {
            // An arc under way keeps its kind; from its end angle on only the
            // direction may change.
            if (pw.klickstufe3 == 0 && pw.klickstufe4 == 0) i = i >= 2 ? 0 : i + 1;
            else if (pw.klickstufe4 == 1 && i != 2) i = i == 0 ? 1 : 0;
        } else {
            // The circle's third click fixes its definition.
            if ((n == QLatin1String("RadioGroup5") || n == QLatin1String("RadioGroup14")) && pw.klickstufe3 != 0) continue;
            i = i >= letzter ? 0 : i + 1;
        }
        // The index is set before Click goes out, so that handlers read the new variant. Click is
        // also emitted when an arc's index did not change.
        g->setItemIndex(i);
        emit g->Click();
    }
}

// ---- Escape ----

bool transformpanel_abbrechen()
{
    // Each panel is paired with its cancel button; tastatur_return holds the same panels with
    // their execute buttons. A new transform panel needs an entry in both tables.
    static const char* const panele[][2] = {{"Drehpanel", "SpeedButton24"},
                                            {"Verschiebenpanel", "SpeedButton26"},
                                            {"Skalierenpanel", "SpeedButton28"},
                                            {"Spiegelnpanel", "SpeedButton30"}};
    for (const auto& p : panele) {
        if (!transformpanel_offen(p[0])) continue;
        // Going through the button runs the same handler as a mouse click, so the preview is
        // erased and the panel closed there rather than here.
        if (auto* k = kind<QToolButton>(QLatin1String(p[1]))) k->click();
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        return true;
    }
    return false;
}

// One press undoes one thing: an edited field first, then an open transform panel, and the running
// function last. Each earlier case returns, so the later ones wait for the next Escape.
void escape_druecken()
{
    if (fensterwerte.eingabefeld_aktiv) {
        // n indexes the saved values by the number in the field's name. If the focus is not on an
        // option field, no value is put back, but the edit still ends and the focus still returns
        // to the drawing.
        int n = 0;
        if (auto* f = qobject_cast<TFSpinEdit*>(QApplication::focusWidget()); f && ist_optionsfeld(f, &n))
            f->setValue(float(fensterwerte.eingabefeld_altwerte[size_t(n)]));
        fensterwerte.eingabefeld_aktiv = 0;
        eingabeanschluesse().setdummyfocus();
        return;
    }
    if (transformpanel_abbrechen()) return;
    escape_taste();
    // Escape lets go of the properties the pipette held.
    if (hauptfenster) hauptfenster->pipette_zeigen();
}

// ---- Navigation keys of the drawing surface ----

enum class Navigation { keine, links, rechts, hoch, runter, links_hoch, rechts_hoch, links_runter, rechts_runter,
                        ebene_zeigen, vergroessern, verkleinern, cursor_rein, cursor_raus, griffpunkt,
                        naechste_ebene, vorige_ebene };

// Arrows and page keys count on either part of the keyboard, digits and operators just on the
// number pad. With Num Lock off Qt reports the pad's keys as arrows and page keys, so pad 8 still
// scrolls up through the first switch, while pad 9 becomes PageUp and changes the layer.
Navigation navigation(int taste, bool ziffernblock)
{
    switch (taste) {
    case Qt::Key_Left: return Navigation::links;
    case Qt::Key_Right: return Navigation::rechts;
    case Qt::Key_Up: return Navigation::hoch;
    case Qt::Key_Down: return Navigation::runter;
    case Qt::Key_PageUp: return Navigation::naechste_ebene;
    case Qt::Key_PageDown: return Navigation::vorige_ebene;
    // The grab point has a meaning while a move is running; otherwise F8 is passed on.
    case Qt::Key_F8: return pw.funktionsnummer == fnr::verschieben ? Navigation::griffpunkt : Navigation::keine;
    default: break;
    }
    if (!ziffernblock) return Navigation::keine;
    switch (taste) {
    case Qt::Key_4: return Navigation::links;
    case Qt::Key_6: return Navigation::rechts;
    case Qt::Key_8: return Navigation::hoch;
    case Qt::Key_2: return Navigation::runter;
    case Qt::Key_7: return Navigation::links_hoch;
    case Qt::Key_9: return Navigation::rechts_hoch;
    case Qt::Key_1: return Navigation::links_runter;
    case Qt::Key_3: return Navigation::rechts_runter;
    case Qt::Key_0: return Navigation::ebene_zeigen;
    case Qt::Key_Plus: return Navigation::vergroessern;
    case Qt::Key_Minus: return Navigation::verkleinern;
    case Qt::Key_Asterisk: return Navigation::cursor_rein;
    case Qt::Key_Slash: return Navigation::cursor_raus;
    default: return Navigation::keine;
    }
}

// Uses hauptfenster unchecked, so the caller must have tested it. The scroll bars clamp the value,
// so stepping past the edge of the sheet stops there.
void rollen(int dx, int dy)
{
    if (dx) hauptfenster->hscrollbar()->setValue(hauptfenster->hscrollbar()->value() + dx);
    if (dy) hauptfenster->vscrollbar()->setValue(hauptfenster->vscrollbar()->value() + dy);
}

void ausloesen(const char* name)
{
    // A command that is greyed (not built, or locked) does nothing.
    if (QAction* a = aktion(name)) a->trigger();
}

void navigieren(Navigation n, bool umschalt, bool strg, bool alt)
{
    // Locks out further navigation keys from here on; a key held down therefore acts once until it
    // is released.
    fensterwerte.tastenrollen_aktiv = 1;
    // One step is an eighth of the visible size in scroll units: 800 gives 100. The lower bound of
    // 1 keeps a tiny view, say 3 / 8, from producing a step of 0 that would not move at all.
    const int dx = std::max(1, platform::runden(druck::ansicht.breite * pw.zoomfaktor / 8));
    const int dy = std::max(1, platform::runden(druck::ansicht.hoehe * pw.zoomfaktor / 8));
    platform::oberflaeche().pause(100);
    // Tested after the pause because the QPointer may have become null by then, and the scrolling
    // below dereferences it.
    if (!hauptfenster) return;
    // The commands that scroll or zoom shift the drawing under the crosshair; changing the grab
    // point or the layer leaves the view where it is.
    if (n != Navigation::griffpunkt && n != Navigation::naechste_ebene && n != Navigation::vorige_ebene)
        pw.fadenkreuz_ungueltig = 1;
    switch (n) {
    case Navigation::links: rollen(-dx, 0); break;
    case Navigation::rechts: rollen(dx, 0); break;
    case Navigation::hoch: rollen(0, -dy); break;
    case Navigation::runter: rollen(0, dy); break;
    case Navigation::links_hoch: rollen(-dx, -dy); break;
    case Navigation::rechts_hoch: rollen(dx, -dy); break;
    case Navigation::links_runter: rollen(-dx, dy); break;
    case Navigation::rechts_runter: rollen(dx, dy); break;
    case Navigation::ebene_zeigen: ausloesen("AllesZeigen1"); break;
    case Navigation::vergroessern:
        ausloesen("Vergrern1");
        cursorclip(true);
        break;
    case Navigation::verkleinern: ausloesen("Verkleinern1"); break;
    case Navigation::cursor_rein: druck::ansicht_am_cursor_vergroessern(druck::zoomschritt); break;
    case Navigation::cursor_raus: druck::ansicht_am_cursor_verkleinern(druck::zoomschritt); break;
    case Navigation::griffpunkt: {
        // The rubber band goes; the next move draws it from the next grab point.
        picking::pfeil_vorschau2();
        flaeche.letzter_cursor_x = flaeche.letzter_cursor_y = -1;
        picking::zeiger.griffpunkt_wechseln = 1;
        // A mouse move is made up at the last known position, with the modifiers held now, so that
        // the new grab point shows without the mouse being touched. griffpunkt_wechseln has to be
        // set before maus_bewegt runs.
        Tmausereignis e;
        e.umschalt = umschalt;
        e.strg = strg;
        e.alt = alt;
        e.x = hauptfenster->felder.letzte_maus_x;
        e.y = hauptfenster->felder.letzte_maus_y;
        maus_bewegt(e);
        break;
    }
    case Navigation::naechste_ebene: ausloesen("NchsterPlanteil1"); break;
    case Navigation::vorige_ebene: ausloesen("VorherigerPlanteil1"); break;
    case Navigation::keine: break;
    }
}

// ---- The preview ----

// Sees every key of the window before the focused control. An unhandled
// key travels up the parents and passes the application's filters again
// at each of them; only its first receiver counts.
class Ttastenvorschau : public QObject {
public:
    // The window is the parent, so the filter goes with it and Qt drops it from the application.
    explicit Ttastenvorschau(TFenster* f) : QObject(f), fenster_(f) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool druck = e->type() == QEvent::KeyPress;
        if (!druck && e->type() != QEvent::KeyRelease) return false;
        auto* w = qobject_cast<QWidget*>(o);
        // The application filter sees the keys of dialogs too, and events sent to objects that are
        // not widgets; both pass untouched.
        if (!w || w->window() != fenster_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The address alone does not identify an event, as a later one may be created at the same
        // place. It counts as the same key travelling up when the receiver is also an ancestor of
        // the last one and the key matches. letztes_ is compared, never dereferenced.
        if (e == letztes_ && letzter_empfaenger_ && w != letzter_empfaenger_ && w->isAncestorOf(letzter_empfaenger_) &&
            k->key() == letzte_taste_) {
            // Moves the mark up one level, so that the next parent is measured against this one.
            // Without the whole check one Space could step the variants once per parent.
            letzter_empfaenger_ = w;
            return verbraucht_;
        }
        letztes_ = e;
        letzter_empfaenger_ = w;
        letzte_taste_ = k->key();
        verbraucht_ = false;
        if (!druck) {
            // X11 repeats a held key as release and press: only the real
            // release ends it.
            if (!k->isAutoRepeat()) taste_losgelassen();
            // A release is passed on even when its press was swallowed.
            return false;
        }
        const Qt::KeyboardModifiers m = k->modifiers();
        verbraucht_ = taste_gedrueckt(k->key(), m & Qt::KeypadModifier, m & Qt::ShiftModifier, m & Qt::ControlModifier,
                                      m & Qt::AltModifier);
        return verbraucht_;
    }

private:
    TFenster* fenster_;
    const QEvent* letztes_ = nullptr;
    QPointer<QWidget> letzter_empfaenger_;
    int letzte_taste_ = 0;
    bool verbraucht_ = false;
};

// Tab out of the drawing while the coordinate entry is shown leads into its
// fields: the x field of the last point group that takes input.
class Tdummyausgang : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The event is observed, not swallowed; the drawing still loses the focus in the normal
        // way.
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if ((grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) && picking::koordinatenpanel.sichtbar)
                QTimer::singleShot(0, this, [] { dummy_verlassen(); });
        }
        return QObject::eventFilter(o, e);
    }

private:
    static void dummy_verlassen()
    {
        // Checked again, since the panel or the window may have closed between the event and the
        // deferred call.
        if (!hauptfenster || !picking::koordinatenpanel.sichtbar) return;
        QLineEdit* ziel = nullptr;
        // No break on purpose of the order: a later group replaces an earlier one. With groups 1
        // and 2 open the focus goes to x2eingabe; with none usable it stays where Qt put it.
        for (int g = 1; g <= 3; ++g) {
            auto* gruppe = kind<QWidget>(QStringLiteral("GroupBox%1").arg(g));
            auto* x = kind<QLineEdit>(QStringLiteral("x%1eingabe").arg(g));
            if (gruppe && gruppe->isVisible() && x && x->isVisible() && x->isEnabled()) ziel = x;
        }
        if (ziel) fenster::feld_fokussieren(ziel);
    }
};

} // namespace

// The order of the tests is the priority of the keys. Return, Space and Escape work wherever the
// focus is in the window, the navigation keys just with the focus on the drawing. False hands the
// key to the focused control.
bool taste_gedrueckt(int taste, bool ziffernblock, bool umschalt, bool strg, bool alt)
{
    // The modifier flags are kept by the window's modifier filter.
    if (fensterwerte.texteingabe_aktiv == 1) return false;
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        // While running text is edited, Return belongs to the text even if the coordinate entry is
        // shown.
        if (pw.funktionsnummer == fnr::fliesstext_bearbeiten || !picking::koordinatenpanel.sichtbar) return false;
        if (hauptfenster) hauptfenster->koordinateneingabe()->ok_klick();
        return true;
    }
    if (taste == Qt::Key_Space) {
        // A text editor inside the window takes its spaces for itself.
        QWidget* fokus = QApplication::focusWidget();
        if (qobject_cast<QPlainTextEdit*>(fokus) || qobject_cast<QTextEdit*>(fokus)) return false;
        // The variants step on before it is decided who else gets the key, so one Space can do
        // both: change the variant and reach the focused control.
        varianten_weiter();
        return leertaste_verbrauchen(fokus);
    }
    if (taste == Qt::Key_Escape) {
        // The entry panel's Cancel button is the window's Escape button.
        if (auto* k = hauptfenster ? hauptfenster->offene_koordinateneingabe() : nullptr; k && k->abbrechen_bereit()) {
            k->abbrechen_klick();
            return true;
        }
        escape_druecken();
        return true;
    }
    // A repeated press during the lock is not swallowed but goes on to the drawing.
    if (!dummy_hat_fokus() || fensterwerte.tastenrollen_aktiv) return false;
    const Navigation n = navigation(taste, ziffernblock);
    if (n == Navigation::keine) return false;
    navigieren(n, umschalt, strg, alt);
    return true;
}

// Any key's real release in the window ends the lock, not just that of the key that set it.
void taste_losgelassen() { fensterwerte.tastenrollen_aktiv = 0; }

// Works in stages that do not exclude each other: confirm the coordinate entry, execute the open
// transform panel, then commit an option field. The panel's button does the checking and closing.
void tastatur_return()
{
    if (!hauptfenster) return;
    if (picking::koordinatenpanel.sichtbar) hauptfenster->koordinateneingabe()->ok_klick();
    static const char* const panele[][2] = {{"Drehpanel", "SpeedButton23"},
                                            {"Verschiebenpanel", "SpeedButton25"},
                                            {"Skalierenpanel", "SpeedButton27"},
                                            {"Spiegelnpanel", "SpeedButton29"}};
    for (const auto& p : panele)
        if (transformpanel_offen(p[0]))
            if (auto* k = kind<QToolButton>(QLatin1String(p[1]))) k->click();
    // A typed option value counts once the field is left.
    if (ist_optionsfeld(QApplication::focusWidget())) eingabeanschluesse().setdummyfocus();
}

// Qt would otherwise give these keys to the commands before the text being typed could receive
// them.
void menuaus()
{
    for (const char* name : {"MarkiertenBereich1", "Tastatur1", "GesamtesBlatt1", "GesamteZeichnung1"})
        if (QAction* a = aktion(name)) a->setShortcuts(QList<QKeySequence>());
}

// The key sits on one of the two commands at a time. Qt treats a key shared by two enabled actions
// as ambiguous and triggers neither.
void ganzansicht_kuerzel_setzen()
{
    QAction* blatt = aktion("GesamtesBlatt1");
    QAction* zeichnung = aktion("GesamteZeichnung1");
    const QList<QKeySequence> keine;
    if (blatt) blatt->setShortcuts(pw.blattdarstellung == 1 ? tastaturwerte.gesamtes_blatt_kuerzel : keine);
    if (zeichnung) zeichnung->setShortcuts(pw.blattdarstellung == 1 ? keine : tastaturwerte.gesamtes_blatt_kuerzel);
}

void blattdarstellung_befehle_setzen()
{
    const bool an = pw.blattdarstellung == 1;
    // setChecked emits toggled but not triggered, so adjusting the menu entry does not run its
    // command.
    if (QAction* a = aktion("Layoutansicht1")) a->setChecked(an);
    for (const char* name : {"GesamtesBlatt1", "ToolButton8", "Bltter1"})
        if (QAction* a = aktion(name)) a->setEnabled(an);
    if (QAction* a = aktion("GesamteZeichnung1")) a->setEnabled(!an);
    ganzansicht_kuerzel_setzen();
}

void menuein()
{
    if (QAction* a = aktion("MarkiertenBereich1")) a->setShortcuts(tastaturwerte.loeschen_kuerzel);
    if (QAction* a = aktion("Tastatur1")) a->setShortcuts(tastaturwerte.tastatur_kuerzel);
    // Placed afresh instead of restored, because the sheet display may have changed since menuaus.
    ganzansicht_kuerzel_setzen();
}

void shortcutsaus()
{
    if (QAction* a = aktion("MarkiertenBereich1")) a->setShortcuts(QList<QKeySequence>());
    // Mouse moves over the drawing leave the focus in the field.
    fensterwerte.zahlenfeld_fokus = 1;
}

void shortcutsein()
{
    if (QAction* a = aktion("MarkiertenBereich1")) a->setShortcut(QKeySequence(Qt::Key_Delete));
    // Once this is cleared, the next Escape goes to an open transform panel or the running
    // function instead of putting a field value back.
    fensterwerte.eingabefeld_aktiv = 0;
    fensterwerte.zahlenfeld_fokus = 0;
}

// The order matters: "Tastatur" gets its keys before the lists are recorded, and the lists are
// recorded before ganzansicht_kuerzel_setzen moves the whole-view key.
void tastatur_einrichten(TFenster& f)
{
    hauptfenster = &f;
    auto kuerzel = [&f](const char* name) {
        const QAction* a = f.aktion(QLatin1String(name));
        return a ? a->shortcuts() : QList<QKeySequence>();
    };
    if (QAction* t = f.aktion(QStringLiteral("Tastatur1"))) {
        // Return of the main keys and of the number pad.
        t->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        QObject::connect(t, &QAction::triggered, &f, [] { tastatur_return(); });
        t->setEnabled(true);
    }
    tastaturwerte.loeschen_kuerzel = kuerzel("MarkiertenBereich1");
    tastaturwerte.tastatur_kuerzel = kuerzel("Tastatur1");
    tastaturwerte.gesamtes_blatt_kuerzel = kuerzel("GesamtesBlatt1");
    // The key may already sit on the other whole-view command; an empty list here would lose it
    // for both.
    if (tastaturwerte.gesamtes_blatt_kuerzel.isEmpty()) tastaturwerte.gesamtes_blatt_kuerzel = kuerzel("GesamteZeichnung1");
    // The start settings may have turned the sheet display off.
    ganzansicht_kuerzel_setzen();

    auto& e = eingabeanschluesse();
    e.menuaus = [] { menuaus(); };
    e.menuein = [] { menuein(); };
    auto& p = panelanschluesse();
    p.shortcuts_aus = [] { shortcutsaus(); };
    p.shortcuts_ein = [] { shortcutsein(); };

    // Installed on the application because a filter on the window itself would not see keys
    // delivered to its child controls.
    if (qApp) qApp->installEventFilter(new Ttastenvorschau(&f));
    if (QWidget* z = f.Zeichenflaeche()) z->installEventFilter(new Tdummyausgang(z));
}

namespace {

// Watches without swallowing: each path returns false. A key travelling up the parents may be
// reported more than once, with the same flags.
class Tmodifikatorfilter : public QObject {
public:
    explicit Tmodifikatorfilter(QWidget* fenster) : QObject(fenster), fenster_(fenster) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool druck = e->type() == QEvent::KeyPress;
        if (!druck && e->type() != QEvent::KeyRelease) return false;
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->window() != fenster_) return false;
        // Releases are still reported during text entry, so a modifier let go while typing does
        // not stay marked as held.
        if (druck && fensterwerte.texteingabe_aktiv == 1) return false;
        // Qt gives the state just after the event: pressing Shift already contains Shift,
        // releasing it no longer does.
        const Qt::KeyboardModifiers m = static_cast<QKeyEvent*>(e)->modifiers();
        tools::tastenmodifikatoren(druck, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
        return false;
    }

private:
    QWidget* fenster_;
};

} // namespace

void tastenmodifikatoren_verfolgen(QWidget* fenster)
{
    // Qt asks the filter installed last first, and a true result ends the round. Keys swallowed by
    // Ttastenvorschau therefore reach this filter just when it was installed after that one.
    if (qApp) qApp->installEventFilter(new Tmodifikatorfilter(fenster));
}

} // namespace fenster
