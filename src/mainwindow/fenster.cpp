// TFenster: hooks, the drawing surface's events, scrolling, the wheel, the
// timers, the view commands and display switches, and the dialog factory.

#include "mainwindow/fenster.h"
#include "mainwindow/fenster_tastatur.h"
#include "mainwindow/forms/systemdebugger.h"
#include "mainwindow/fenster_drucken.h"
#include "mainwindow/ansichtenbefehle.h"
#include "mainwindow/blattbefehle.h"
#include "mainwindow/uebersicht.h"
#include "mainwindow/fenster_messen.h"
#include "mainwindow/fenster_symbole.h"
#include "mainwindow/fenster_makrobefehle.h"

#include "layers_views_print/ansicht.h"
#include "mainwindow/dialogfabrik.h"
#include "mainwindow/druckerseite.h"
#include "input/eingabe.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/fenster_makroeingabe.h"
#include "mainwindow/hilfe.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "mainwindow/oberflaeche_qt.h"
#include "mainwindow/werkzeugdialoge.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/anschluesse.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "picking/forms/koordinatenpanel.h"
#include "picking/koordinaten.h"
#include "picking/treffer.h"
#include "picking/zeiger.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QKeyEvent>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

namespace fnr = model::fnr;

using fenster::fensterwerte;
using model::pw;

// value() gives a null pointer for a name that is not in the table. Some callers test for that, as
// knopf_stellen and eventFilter do. Others use the result directly, so their names must be entered
// before they run.
QAction* TFenster::aktion(const QString& name) const { return aktionen_.value(name); }
QMenu* TFenster::menue(const QString& name) const { return menues_.value(name); }
QTimer* TFenster::timer(const QString& name) const { return timer_.value(name); }

// Puts a button into the given state without running its command: an ungrouped action has its
// signals blocked around setChecked, so nothing connected to toggled reacts. A name without an
// action is ignored.
void TFenster::knopf_stellen(const QString& name, bool unten)
{
    if (QAction* a = aktion(name)) {
        // A tool of a group: its group lets the other tools go only when it
        // hears of the change (they connect to triggered, never to toggled).
        const bool alt = a->actionGroup() ? a->signalsBlocked() : a->blockSignals(true);
        a->setChecked(unten);
        // Restores the state found before, so a block set by the caller survives this call. For a
        // grouped action alt is its present state, and the line changes nothing.
        a->blockSignals(alt);
    }
}

// Meant to run once: a second run would connect the signals again, so one scroll would be handled
// twice, and the old timers would tick on while the table names the new ones. The lambdas look
// things up when called, which is why some near the top may name timers that are created further
// down. They hold this, so the window must outlive their use.
void TFenster::hooks_einrichten()
{
    // This pointer goes stale when the surface gets another image. Figurzeichnen and
    // flaechengroesse_geaendert therefore take it again before they work with it.
    fenster::flaeche.bildschirm = &zeichenflaeche_->bild();
    auto& o = platform::oberflaeche();
    // Nothing is drawn while the window is built: its first show draws the
    // new drawing once.
    o.neu_zeichnen = [this] {
        if (felder.erstes_zeigen_erfolgt) Figurzeichnen();
    };
    // Selection frame, edit points and function restart for the selection
    // units and the pointer tool.
    o.auswahlrahmen_zeichnen = [] { fenster::auswahlrahmen_zeichnen(); };
    o.auswahlrahmen_loeschen = [] { fenster::auswahlrahmen_loeschen(); };
    o.rahmenzeichnen = [] { fenster::rahmenzeichnen(); };
    o.rahmenloeschen = [] { fenster::rahmenloeschen(); };
    o.stuetzpunkte_zeichnen = [] { fenster::stuetzpunkte_zeichnen(); };
    o.stuetzpunkte_loeschen = [] { fenster::stuetzpunkte_loeschen(); };
    o.referenzpunkt_zeichnen = [] { fenster::referenzpunkt_zeichnen(); };
    o.funktion_abbrechen = [] { fenster::clr(); };
    o.startparameter = [] { fenster::startparameter(); };
    o.drehung_abbrechen = [this] {
        // The callback is tested at the moment of the request, so a request made while none is
        // installed does nothing.
        if (transformpanel_abbrechen) transformpanel_abbrechen();
    };
    model::anschluesse().hilfslinie_auf_fenster_beschneiden = picking::hilfslinie_auf_fenster_beschneiden;
    model::anschluesse().auswahlzellen = picking::auswahlzellen_ermitteln;
    fenster::werkzeugdialoge_anmelden(this);
    fenster::makrobefehle_anschliessen(this);
    fenster::tastenmodifikatoren_verfolgen(this);
    model::anschluesse().auswahl_vorschau_zeichnen = [](double dx, double dy) {
        picking::auswahl_vorschau_zeichnen(dx, dy);
    };
    o.objekt_zeichnen = [this](int p) { objektzeichnen(p, 1); };
    o.statustext = [this](const QString& t) { statusanzeige_->setText(t); };
    o.fortschritt = [this](int p) {
        // A negative value such as -1 hides the bar and leaves its last value alone. From 0
        // upwards the bar is shown and set.
        fortschritt_->setVisible(p >= 0);
        if (p >= 0) fortschritt_->setValue(p);
    };
    o.hauptfenster_schliessen = [this] { close(); };
    o.fadenkreuz_zeichnen = [](double x, double y) { fenster::fadenkreuz_zeichnen(x, y); };
    o.auf_bildschirm_zeichnen = [](const std::function<void(platform::Canvas&)>& f) {
        fenster::auf_bildschirm_zeichnen(f);
    };
    o.druckerseite_einrichten = [] { fenster::druckerseite_einrichten(); };
    o.cursorposition = [] { return QCursor::pos(); };
    o.zeichnung_geladen = [this] { zeichnung_geladen(); };
    o.hintergrundbild_zeigen = [this] {
        // Shown at once: a long redraw shows its progress this way.
        if (const QRegion r = fenster::bildpuffer_kopieren(); !r.isEmpty()) zeichenflaeche_->repaint(r);
    };
    o.beschriftung = [this](const QString& name, const QString& text) {
        if (auto* l = findChild<QLabel*>(name)) {
            // A label left to guess the format would read text with angle brackets as markup.
            // Plain text shows it as it was given.
            l->setTextFormat(Qt::PlainText);
            l->setText(text);
        }
    };
    o.hinweistext = [this](const QString& text) { statusBar()->showMessage(text, 5000); };
    o.speicherzustand_zeigen = [this](const QString& text, bool fehler) {
        eckpanel_->setToolTip(text);
        QPalette p = eckpanel_->palette();
        // Without an error the corner goes back to the window's own button colour, which also
        // clears a red left by an earlier error. doppelpuffer_setzen colours the same panel, so
        // the later of the two calls decides what is seen.
        p.setColor(QPalette::Window, fehler ? QColor(Qt::red) : palette().color(QPalette::Button));
        eckpanel_->setPalette(p);
    };

    auto& a = druck::ansichtsanschluesse();
    // The position is relative to the surface and may lie outside it, for example with a negative
    // x when the cursor is left of it. maus_setzen takes the same coordinates back to the screen.
    a.mausposition = [this] { return zeichenflaeche_->mapFromGlobal(QCursor::pos()); };
    a.maus_setzen = [this](QPoint p) { QCursor::setPos(zeichenflaeche_->mapToGlobal(p)); };
    a.rollbalken_setzen = [this] { rollbalken_setzen(); };
    a.objektausdehnung = fenster::zeichnungsausdehnung;

    auto& z = fenster::zeichenanschluesse();
    z.koordinateneingabe_aktualisieren = [] { picking::koordinateneingabe_werte_aktualisieren(); };
    z.koordinateneingabe_sichtbar = [] { return picking::koordinatenpanel.sichtbar; };
    {
        auto& ka = picking::koordinatenanschluesse();
        // A panel never shown has nothing to take until it opens.
        ka.panel_zeigen = [this] {
            if (koordinateneingabe_ || picking::koordinatenpanel.sichtbar) koordinateneingabe()->aus_modell();
            // "123" shows whether the panel is open, whoever opened or closed it.
            knopf_stellen(QStringLiteral("ToolButton83"), picking::koordinatenpanel.sichtbar);
        };
        ka.referenzpunkt_zeichnen = [] { fenster::referenzpunkt_zeichnen(); };
    }
    z.zeigen = [this](const QRect& r) { zeichenflaeche_->bereich_zeigen(r); };
    z.lineale_zeichnen = [this] { lineale_zeichnen(); };
    z.blattanzeige = [this](const QString& t) { blattanzeige_->setText(t); };
    z.statusanzeige = [this](const QString& t) { statusanzeige_->setText(t); };
    // start() on a running timer begins its interval anew, so repeated calls with true push the
    // next ticks of both timers back. Both are looked up without a test, so this hook must not be
    // called before they are created below.
    z.zeichentimer = [this](bool an) {
        if (an) {
            timer("Timer1")->start();
            timer("Timer2")->start();
        } else {
            timer("Timer1")->stop();
            timer("Timer2")->stop();
        }
    };

    eingabe_einrichten();
    zeichenflaeche_->bei_maus_druck = [this](QMouseEvent* e) { maus_druck(e); };
    zeichenflaeche_->bei_maus_bewegung = [this](QMouseEvent* e) { maus_bewegung(e); };
    zeichenflaeche_->bei_maus_loslassen = [this](QMouseEvent* e) { maus_loslassen(e); };
    zeichenflaeche_->bei_groesse = [this] { flaechengroesse_geaendert(); };
    zeichenflaeche_->bild_belegt = [] { return fenster::flaeche.bildschirm_in_arbeit != 0; };
    zeichenflaeche_->bei_zeigen = [this] { flaeche_gezeigt(); };
    lineal_oben_->bei_maus = lineal_links_->bei_maus = [this] {
        // The timers are created further down, so the lookup is tested here. A running Timer6 just
        // begins its interval again.
        if (QTimer* t = timer("Timer6")) t->start();
    };

    // Changes made by the program come through here as well as the user's: setRange and setValue
    // in rollbalken_setzen, the arrow keys of the cursortimer and the wheel. rollen sorts out
    // which of them need a redraw.
    connect(hscrollbar_, &QScrollBar::valueChanged, this, [this](int v) { rollen(true, v); });
    connect(vscrollbar_, &QScrollBar::valueChanged, this, [this](int v) { rollen(false, v); });

    // Makes a timer owned by the window, connects its work and enters it in the table under its
    // name. The timer is returned so that a caller can still make it single-shot.
    auto neuer_timer = [this](const char* name, int ms, bool an, auto arbeit) {
        auto* t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(ms);
        // The ticks of 1 and 10 ms ask for precise timing. Timer5 with its 25 ms and the slower
        // ones keep Qt's default, which may shift ticks a little to save wake-ups.
        if (ms <= 20) t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, arbeit);
        timer_.insert(name, t);
        if (an) t->start();
        return t;
    };
    // The wheel and the arrow keys set fadenkreuz_ungueltig to 1. This tick takes the mark back at
    // most half a second later, as long as the timer runs.
    neuer_timer("Timer1", 500, true, [] { pw.fadenkreuz_ungueltig = 0; });
    neuer_timer("Timer2", 1000, true, [this] { timer("Timer2")->stop(); });
    neuer_timer("Timer5", 25, false, [this] { Timer5Timer(); });
    neuer_timer("Timer6", 100, true, [this] { Timer6Timer(); });
    // The tick offers paste from what the clipboard held at its last change.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ablage_pruefen(); });
    // dataChanged reports later changes and says nothing of what the clipboard holds at start-up,
    // so the first look is taken by hand.
    ablage_pruefen();
    neuer_timer("Timer7", 50, false, [this] { Timer7Timer(); });
    neuer_timer("Timer8", 100, true, [this] { Timer8Timer(); });
    neuer_timer("repainttimer", 1, false, [this] { repainttimerTimer(); })->setSingleShot(true);
    // The spatial index of a drawing just read (or of positions moved) is
    // built when the drawing has shown and the program is idle, not by the
    // first click or snap that needs it.
    neuer_timer("indextimer", 200, false, [] { model::raumindex_nachfuehren(); })->setSingleShot(true);
    neuer_timer("pantimer", 10, false, [this] {
        const QPoint p = zeichenflaeche_->mapFromGlobal(QCursor::pos());
        if (!zeichenflaeche_->rect().contains(p)) {
            // Both marks are cleared together because mausrad_verarbeiten ignores the wheel while
            // either of them is set. Clearing one alone would leave the wheel dead after the
            // cursor has left the surface.
            felder.schieben_aktiv = 0;
            fenster::eingabe.schieben_aktiv = 0;
            timer("pantimer")->stop();
        }
    });
    // Scrolling by held arrow keys: every 10 ms while one is held; otherwise
    // the timer looks once a second (an idle program wakes seldom), and the
    // press of an arrow key on the surface brings the quick ticks back at
    // once (eventFilter).
    neuer_timer("cursortimer", 10, true, [this] {
        QTimer* t = timer("cursortimer");
        const bool pfeil = fenster::taste_unten(Qt::Key_Left) || fenster::taste_unten(Qt::Key_Right) ||
                           fenster::taste_unten(Qt::Key_Up) || fenster::taste_unten(Qt::Key_Down);
        // The interval is set only when it differs, since setInterval on a running timer starts
        // the wait afresh.
        if (const int takt = pfeil ? 10 : 1000; t->interval() != takt) t->setInterval(takt);
        // The interval is adjusted before this test, so the timer keeps its slow or quick pace
        // even while scrolling is not allowed: with another function active, without focus on the
        // surface or during file access.
        if (pw.funktionsnummer != fnr::markieren || !zeichenflaeche_->hasFocus() || pw.dateizugriff) return;
        // One step is an eighth of the visible width in drawing units: 800 pixels at a zoomfaktor
        // of 2 give 200. At a strong magnification the result can round to 0, say 800 * 0.001 / 8
        // = 0.1, and the lower limit of 1 keeps the scrolling alive.
        const int sx = std::max(1, platform::runden(druck::ansicht.breite * pw.zoomfaktor / 8));
        const int sy = std::max(1, platform::runden(druck::ansicht.hoehe * pw.zoomfaktor / 8));
        // One direction is served per tick, in the order left, right, up, down. With left and up
        // held together the picture moves left. The changed value reaches rollen through
        // valueChanged, which does the drawing.
        if (fenster::taste_unten(Qt::Key_Left)) hscrollbar_->setValue(hscrollbar_->value() - sx);
        else if (fenster::taste_unten(Qt::Key_Right)) hscrollbar_->setValue(hscrollbar_->value() + sx);
        else if (fenster::taste_unten(Qt::Key_Up)) vscrollbar_->setValue(vscrollbar_->value() - sy);
        else if (fenster::taste_unten(Qt::Key_Down)) vscrollbar_->setValue(vscrollbar_->value() + sy);
        else return;
        pw.fadenkreuz_ungueltig = 1;
    });
    neuer_timer("testtimer", 1000, true, [this] {
        const int format = pw.bemassungseinstellungen.nachkommastellen;
        if (felder.letzte_bemassung_zahlenformat == 4 && format != 4) {
            // The remembered format is still 4 until the message returns, so a tick arriving
            // meanwhile would report the same change a second time. Stopping the timer prevents
            // that.
            timer("testtimer")->stop();
            platform::meldung(QStringLiteral("Architektengerecht wurde abgeschaltet"), platform::Meldungsart::warnung);
            timer("testtimer")->start();
        }
        // Stored on each tick, so the warning appears once for a change from 4 to another value
        // and can appear again after the setting has been back at 4.
        felder.letzte_bemassung_zahlenformat = format;
    });

    // The check box decides what mausrad_verarbeiten does with a notch, zooming or scrolling.
    // Without such a box the setting stays as it is.
    if (auto* mauszoom = findChild<QCheckBox*>("Mauszoom"))
        connect(mauszoom, &QCheckBox::toggled, this, [](bool an) { pw.mauszoom = an ? 1 : 0; });

    ansichtsbefehle_verbinden();
    dateibefehle_verbinden();
    dateidialoge_anmelden();
    bilder_anschluesse_einrichten();
    bitmapleiste_aufbauen();
    fenster::infofenster_anmelden();
    hilfebefehle_verbinden();
    anzeigeschalter_verbinden();
    bearbeitungsleisten_aufbauen();
    bearbeitungsbefehle_verbinden();
    bearbeitungsmenues_ergaenzen();
    bearbeitung_anschluesse_einrichten();
    ebenen_anschluesse_einrichten();
    ebenenleiste_aufbauen();
    ebenenbefehle_verbinden();
    unterebenenliste_fuellen();
    fenster::mess_anschluesse_einrichten(*this);
    fenster::messbefehle_verbinden(*this);
    fenster::messleiste_aufbauen(*this);
    fenster::druckbefehle_verbinden(*this);
    fenster::druck_anschluesse_einrichten();
    fenster::blattbefehle_verbinden(*this);
    fenster::blatt_anschluesse_einrichten(*this);
    fenster::makroeingabe_anschluesse_einrichten(*this);
    fenster::ansichtenreiter_aufbauen(*this);
    fenster::ansichten_anschluesse_einrichten(*this);
    fenster::ansichtenbefehle_verbinden(*this);
    fenster::ansichtenmenue_aktualisieren(*this);
    fenster::uebersicht_verbinden(*this);
    fenster::uebersicht_anschluesse_einrichten();
    fenster::symbol_anschluesse_einrichten(*this);
    fenster::symbolbefehle_verbinden(*this);
    makroleisten_aufbauen();
    makro_anschluesse_einrichten();
    makrobefehle_verbinden();
}

namespace {

// With nothing drawn the whole sheet shows.
void alles_einpassen(bool nur_ebene)
{
    if (pw.einfuegeposition <= 0)
        druck::ausschnitt_vollbild();
    else
        druck::objekte_einpassen(nur_ebene);
}

} // namespace

// Binds commands to actions by object name. A menu item and its button have rows of their own with
// the same work, such as GesamtesBlatt1 and ToolButton8, so a change to one row usually has to be
// made in its partner too.
void TFenster::ansichtsbefehle_verbinden()
{
    befehle_binden({
        {.name = "Neu1", .arbeit = [this] { Neu1Click(); }},
        {.name = "ToolButton1", .arbeit = [this] { Neu1Click(); }},
        {.name = "PlanSchlieen1", .arbeit = [this] { PlanSchlieen1Click(); }},
        {.name = "Sichern1", .arbeit = [this] { Sichern1Click(); }},
        {.name = "Sichernunter1", .hilfe = 10105, .arbeit = [this] { Sichernunter1Click(); }},
        // The save button shows the topic of saving, whichever save it runs.
        {.name = "toolbutton3", .hilfe = 10105, .arbeit = [this] { sichern_oder_sichern_unter(); }},
        {.name = "Beenden1", .hilfe = 10114, .arbeit = [this] { Beenden1Click(); }},
        {.name = "Reset1", .arbeit = [this] { Reset1Click(); }},
        // The maintenance window over the element store (Ctrl+Shift+F7).
        {.name = "Debugger1", .arbeit = [this] { debugger_zeigen(); }, .freigabe = fenster::Tfreigabe::an},
        {.name = "Vergrern1", .hilfe = 10703, .arbeit = [] { druck::ansicht_vergroessern(); }},
        {.name = "Verkleinern1", .hilfe = 10704, .arbeit = [] { druck::ansicht_verkleinern(); }},
        {.name = "GesamtesBlatt1", .hilfe = 10706, .arbeit = [] { druck::ausschnitt_vollbild(); }},
        {.name = "ToolButton8", .hilfe = 10706, .arbeit = [] { druck::ausschnitt_vollbild(); }},
        {.name = "AllesZeigen1", .hilfe = 10713, .arbeit = [] { alles_einpassen(true); }},
        {.name = "Alleszeigen2", .hilfe = 10705, .arbeit = [] { alles_einpassen(false); }},
        {.name = "GesamteZeichnung1", .hilfe = 1, .arbeit = [] { alles_einpassen(false); }},
        {.name = "Bildschirmrefresh1", .arbeit = [this] { ganz_neu_zeichnen(); }},
        {.name = "Bildneuaufbauen1", .arbeit = [this] { Figurzeichnen(); }},
        {.name = "NchstesObjektsuchen2", .arbeit = [] { picking::naechstes_objekt(); }},
        {.name = "SchnellerRefresh1", .arbeit = [this] { doppelpuffer_setzen(true); }},
        {.name = "LangsamerRefresh1", .arbeit = [this] { doppelpuffer_setzen(false); }},
    });
    // The index is captured by value, so each of the six entries keeps its own number. A captured
    // reference would point to a loop variable that no longer exists when the entry is chosen.
    for (int i = 0; i < 6; ++i)
        connect(dateimenue_[i], &QAction::triggered, this, [this, i] { letzte_datei_oeffnen(i); });
}

void TFenster::letzte_datei_oeffnen(int i)
{
    // Reset before the question is asked, so that a mark left by an earlier cancelled save does
    // not carry over into this one.
    fensterwerte.speichern_abgebrochen = 0;
    if (!speicherfrage_und_speichern()) return;
    // A copy, taken after the save question: it names the entry as it stands then, and a later
    // change to the list cannot alter the path while the drawing is being opened. An empty entry
    // ends the command without touching the present drawing.
    const QString datei = pw.letzte_dateien[size_t(i)];
    if (datei.isEmpty()) return;
    arbeitsflaeche_anzeigen();
    zeichnung_oeffnen(datei);
}

// schalter refers to the setting itself, so the flip takes effect before the redraw reads it. Any
// value but 0 counts as on and becomes 0. The check mark follows last with signals blocked, so
// setting it does not set off a second switch.
void TFenster::anzeigeschalter_umschalten(const QString& name, uint8_t& schalter)
{
    schalter = schalter ? 0 : 1;
    // Asks for a full redraw. A pending partial one would refresh just its rectangle and leave the
    // old state visible around it.
    pw.teilaufbau = 0;
    Figurzeichnen();
    if (QAction* a = aktion(name)) {
        const bool alt = a->blockSignals(true);
        a->setChecked(schalter != 0);
        a->blockSignals(alt);
    }
}

// A null knopf stands for a menu entry without a button, as with Linien1. The button is set from
// the switch after the flip, so menu and button agree whichever of them was used.
void TFenster::anzeigeschalter_mit_knopf_umschalten(const char* menue, const char* knopf, uint8_t& schalter)
{
    anzeigeschalter_umschalten(QString::fromLatin1(menue), schalter);
    if (knopf) knopf_stellen(QString::fromLatin1(knopf), schalter != 0);
}

// ---- The view and display commands ----

void TFenster::sichern_oder_sichern_unter()
{
    // The enabled state of the menu action is the test for whether a plain save is possible, so
    // whoever changes when Sichern1 is enabled also changes what the save button does.
    if (aktion("Sichern1")->isEnabled())
        Sichern1Click();
    else
        Sichernunter1Click();
}

// The maintenance window over the element store.
void TFenster::debugger_zeigen()
{
    // An existing window is found again among the children, so repeated calls raise the same one.
    // A new one gets the main window as parent and is deleted with it.
    auto* d = findChild<Tsysdebugger*>();
    if (!d) d = new Tsysdebugger(this);
    d->show();
    d->raise();
}

void TFenster::ganz_neu_zeichnen()
{
    pw.teilaufbau = 0;
    Figurzeichnen();
}

// The fast (double-buffered) or slow refresh; the corner shows blue for the slow one.
void TFenster::doppelpuffer_setzen(bool an)
{
    // Set before the redraw, so that the redraw already runs in the new mode.
    pw.doppelpuffer = an ? 1 : 0;
    Figurzeichnen();
    // For the fast refresh the panel gets the main window's palette, which removes the blue and
    // also a red set by speicherzustand_zeigen. For the slow one the panel's own palette is kept
    // and just its background is changed.
    QPalette p = palette();
    if (!an) {
        p = eckpanel_->palette();
        p.setColor(QPalette::Window, Qt::blue);
    }
    eckpanel_->setPalette(p);
}

namespace {
// The index of a name is the value kept in pw.koordinatenanzeige, so reordering the names changes
// what a stored value means.
const char* const koordinatenanzeigen[3] = {"Keine1", "kar1", "polar1"};
}

void TFenster::koordinatenanzeige_setzen(int art)
{
    pw.koordinatenanzeige = uint8_t(art);
    // The marks are set on all three entries, also on the one just clicked, so exactly one is
    // checked for an art of 0 to 2. A second click on the active entry therefore cannot leave the
    // menu without a mark.
    for (int k = 0; k < 3; ++k) aktion(koordinatenanzeigen[k])->setChecked(k == art);
}

// While Toolbutton160 is checked, the command can only switch the guide lines on. The switch is
// cleared first, so the flip in anzeigeschalter_umschalten ends at 1 whatever it was before.
void TFenster::hilfslinien_umschalten()
{
    if (aktion("Toolbutton160")->isChecked()) pw.sichtbar_hilfslinien = 0; // flips back to 1
    anzeigeschalter_umschalten("Hilfslinien2", pw.sichtbar_hilfslinien);
    knopf_stellen("ToolButton12", pw.sichtbar_hilfslinien != 0);
}

void TFenster::fadenkreuz_umschalten()
{
    // Runs while pw.fadenkreuz_gross still has the old value. Moving the flip ahead of it would
    // let clr() work with a crosshair that is not the one on the screen.
    fenster::fensteranschluesse().clr();
    pw.fadenkreuz_gross = pw.fadenkreuz_gross ? 0 : 1;
    aktion("Fadenkreuz1")->setChecked(pw.fadenkreuz_gross);
}

void TFenster::lineal_umschalten()
{
    pw.lineal_sichtbar = pw.lineal_sichtbar ? 0 : 1;
    aktion("Lineal1")->setChecked(pw.lineal_sichtbar);
    knopf_stellen("ToolButton10", pw.lineal_sichtbar);
    lineal_oben_->setVisible(pw.lineal_sichtbar);
    lineal_links_->setVisible(pw.lineal_sichtbar);
    if (QWidget* e = findChild<QWidget*>("Linealecke")) e->setVisible(pw.lineal_sichtbar);
}

void TFenster::raster_umschalten()
{
    pw.rasterfang = pw.rasterfang ? 0 : 1;
    aktion("Raster3")->setChecked(pw.rasterfang);
    knopf_stellen("ToolButton11", pw.rasterfang);
    // Switching the grid snap on ends the angle snap, since the two exclude each other here.
    // Switching it off leaves the angle snap as it is. winkelraster_umschalten holds the other
    // half of this rule.
    if (pw.rasterfang) {
        pw.winkelraster = 0;
        knopf_stellen("ToolButton185", false);
    }
    pw.teilaufbau = 0;
    Figurzeichnen();
}

// Placeholders: the check mark shows the opposite of the switch.
void TFenster::platzhalter_umschalten()
{
    pw.sichtbar_platzhalter = pw.sichtbar_platzhalter ? 0 : 1;
    aktion("Projektdaten1")->setChecked(pw.sichtbar_platzhalter == 0);
    pw.teilaufbau = 0;
    Figurzeichnen();
}

void TFenster::nullpunkt_umschalten()
{
    pw.nullpunkt_sichtbar = pw.nullpunkt_sichtbar ? 0 : 1;
    aktion("Nullpunkt1")->setChecked(pw.nullpunkt_sichtbar);
    Figurzeichnen();
}

void TFenster::referenzpunkt_umschalten()
{
    // Called once under the old switch value and once under the new one. The flip has to stay
    // between the two calls.
    fenster::referenzpunkt_zeichnen();
    pw.referenzpunkt_anzeigen = pw.referenzpunkt_anzeigen ? 0 : 1;
    aktion("Referenzpunkt1")->setChecked(pw.referenzpunkt_anzeigen);
    fenster::referenzpunkt_zeichnen();
}

void TFenster::groessenangaben_umschalten()
{
    pw.groessenangaben = pw.groessenangaben ? 0 : 1;
    aktion("Grenangaben1")->setChecked(pw.groessenangaben);
}

// The angle snap; from the button it also ends the grid snap it would fight with.
void TFenster::winkelraster_umschalten(bool mit_rasterfang)
{
    pw.winkelraster = pw.winkelraster ? 0 : 1;
    knopf_stellen("ToolButton185", pw.winkelraster);
    // After the flip, equal values mean both on or both off. With the grid at 1 and the angle
    // going from 0 to 1, the grid is ended and the drawing redrawn. With the grid at 0 and the
    // angle going from 1 to 0, the grid stays 0 and there is just a redraw. With the grid at 0 and
    // the angle going on, nothing more happens.
    if (mit_rasterfang && pw.rasterfang == pw.winkelraster) {
        pw.rasterfang = 0;
        aktion("Raster3")->setChecked(false);
        knopf_stellen("ToolButton11", false);
        Figurzeichnen();
    }
}

void TFenster::layoutansicht_umschalten()
{
    pw.blattdarstellung = pw.blattdarstellung ? 0 : 1;
    const bool an = pw.blattdarstellung != 0;
    aktion("Layoutansicht1")->setChecked(an);
    // The two displays offer different whole-view commands: the sheet commands need the sheet
    // display, and GesamteZeichnung1 is available without it. The enabled states have to change
    // together with the switch.
    aktion("GesamtesBlatt1")->setEnabled(an);
    aktion("ToolButton8")->setEnabled(an);
    aktion("GesamteZeichnung1")->setEnabled(!an);
    // The whole-view key moves with the display.
    fenster::ganzansicht_kuerzel_setzen();
    aktion("Bltter1")->setEnabled(an);
    Figurzeichnen();
}

void TFenster::blattrand_umschalten()
{
    pw.blattrand = pw.blattrand ? 0 : 1;
    aktion("Blattrand1")->setChecked(pw.blattrand);
    // Centres the sheet in the drawing world: a world 1000 wide and a sheet 420 wide give 500 -
    // 210 = 290. The division by 2.0 keeps halves until runden, so odd sizes are not cut off
    // early. The position is set before setblatt() runs.
    pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    setblatt();
    // Offered for small landscape sheets with the border on. A sheet of 297 by 210 qualifies; 210
    // by 297 fails because it is upright, and 420 by 297 because it is not below 300 wide.
    aktion("Heftrand")->setVisible(pw.blattbreite < 300 && pw.blatthoehe < pw.blattbreite && pw.blattrand);
    if (pw.blattdarstellung) Figurzeichnen();
}

void TFenster::heftrand_umschalten()
{
    pw.heftrand_links = pw.heftrand_links ? 0 : 1;
    aktion("Heftrand")->setChecked(pw.heftrand_links);
    if (pw.blattdarstellung) Figurzeichnen();
}

void TFenster::alles_sichtbar_setzen()
{
    // Here the action's check mark is the source and the setting follows it, while most other
    // switches flip the setting and then set the mark. Calling this without a changed mark leaves
    // the setting as it is and merely redraws.
    pw.alles_sichtbar = aktion("Allesichtbar")->isChecked() ? 1 : 0;
    Figurzeichnen();
}

// Collects the rows of the display switches and binds them in one go at the end. The menu and
// button pairs come from a table, and commands with side effects of their own are written out
// below it.
void TFenster::anzeigeschalter_verbinden()
{
    using fenster::Tbefehl;
    std::vector<Tbefehl> zeilen;
    // Help topics: the entries of "Sichtbare Elemente" and their buttons share
    // the submenu's topic, the drawing aids that of "Zeichenhilfen".
    constexpr int elemente = 10708, zeichenhilfen = 10712;
    const struct {
        const char *menue, *knopf;
        uint8_t* schalter;
        int hilfe;
    } paare[] = {
        {"Vermaung1", "ToolButton17", &pw.sichtbar_vermassung, elemente},
        {"Bitmaps1", "ToolButton18", &pw.sichtbar_bitmaps, elemente},
        {"Flchen1", "ToolButton14", &pw.sichtbar_flaechen, elemente},
        {"Linien1", nullptr, &pw.sichtbar_linien, elemente},
        {"Schraffuren1", "ToolButton15", &pw.sichtbar_schraffuren, elemente},
        {"Details1", "ToolButton84", &pw.sichtbar_symbole, elemente},
        {"Beschriftungen1", "ToolButton16", &pw.sichtbar_texte, elemente},
        {"Texturen5", "ToolButton178", &pw.sichtbar_texturen, elemente},
        {"Farbverlufe1", "ToolButton152", &pw.sichtbar_verlaeufe, elemente},
        {"StiftbreitenFarben1", "ToolButton19", &pw.sichtbar_stiftbreiten, 10709},
        {"Transparenz1", nullptr, &pw.transparenz_anzeigen, 10714},
        {"EditierteVermaung1", nullptr, &pw.sichtbar_editierte_bemassung, 10710},
    };
    // The visibility buttons, like their menu items, end the help mode.
    for (const auto& p : paare) {
        // p is captured by copy because the table is gone when the command runs. Its pointers stay
        // valid: they aim at string literals and at fields of the global pw.
        auto umschalten = [this, p] { anzeigeschalter_mit_knopf_umschalten(p.menue, p.knopf, *p.schalter); };
        zeilen.push_back({.name = p.menue, .hilfe = p.hilfe, .arbeit = umschalten});
        if (p.knopf) zeilen.push_back({.name = p.knopf, .hilfe = p.hilfe, .arbeit = umschalten});
    }

    // Guide lines: also the window-wide key F7.
    auto hilfslinien = [this] { hilfslinien_umschalten(); };
    auto fadenkreuz = [this] { fadenkreuz_umschalten(); };
    auto lineal = [this] { lineal_umschalten(); };
    auto raster = [this] { raster_umschalten(); };
    for (int i = 0; i < 3; ++i)
        zeilen.push_back({.name = koordinatenanzeigen[i], .hilfe = zeichenhilfen, .arbeit = [this, i] { koordinatenanzeige_setzen(i); }});
    zeilen.insert(zeilen.end(), {
        // The menu item and F7 switch the guide lines in the help mode too;
        // the button, a visibility button, shows its topic.
        {.name = "Hilfslinien2", .arbeit = hilfslinien},
        {.name = "ToolButton12", .hilfe = elemente, .arbeit = hilfslinien},
        {.name = "Hilfslinie1", .arbeit = hilfslinien},
        // Placeholders: the check mark shows the opposite of the switch.
        {.name = "Projektdaten1", .hilfe = 10711, .arbeit = [this] { platzhalter_umschalten(); }},
        {.name = "Nullpunkt1", .hilfe = zeichenhilfen, .arbeit = [this] { nullpunkt_umschalten(); }},
        {.name = "Referenzpunkt1", .hilfe = zeichenhilfen, .arbeit = [this] { referenzpunkt_umschalten(); }},
        {.name = "Grenangaben1", .hilfe = zeichenhilfen, .arbeit = [this] { groessenangaben_umschalten(); }},
        {.name = "Fadenkreuz1", .hilfe = zeichenhilfen, .arbeit = fadenkreuz},
        // F6 also keeps the mouse cursor right while the pointer is held on
        // the surface: shown again with the small crosshair, hidden with the big one.
        {.name = "Fadenkreuz2",
         .arbeit =
             [this] {
                 fadenkreuz_umschalten();
                 auto& w = fenster::fensterwerte;
                 // Nothing more is needed when the pointer is not being held on the surface. The
                 // flip above has already been done in either case.
                 if (!w.cursorgrenze_aktiv) return;
                 if (!pw.fadenkreuz_gross) {
                     // The hold began with the big crosshair, so it is released with the switch
                     // put back to 1 for the length of the call. Afterwards the switch returns to
                     // 0, and the mark is set again because the pointer is still held.
                     pw.fadenkreuz_gross = 1;
                     fenster::cursorclip(false);
                     pw.fadenkreuz_gross = 0;
                     w.cursorgrenze_aktiv = 1;
                 } else {
                     // The mark is cleared first, so that cursorclip(true) starts as for a new
                     // hold, now with the big crosshair in force.
                     w.cursorgrenze_aktiv = 0;
                     fenster::cursorclip(true);
                 }
             }},
        {.name = "Lineal1", .hilfe = zeichenhilfen, .arbeit = lineal},
        {.name = "ToolButton10", .hilfe = zeichenhilfen, .arbeit = lineal},
        {.name = "Raster3", .hilfe = zeichenhilfen, .arbeit = raster},
        {.name = "ToolButton11", .hilfe = 527, .arbeit = raster},
        {.name = "ToolButton185", .hilfe = 527, .arbeit = [this] { winkelraster_umschalten(true); }},
        // Ctrl+W switches the angle snap alone; the grid snap stays as it is.
        {.name = "Winkelraster1", .arbeit = [this] { winkelraster_umschalten(false); },
         .freigabe = fenster::Tfreigabe::an},
        {.name = "Layoutansicht1", .hilfe = 10702, .arbeit = [this] { layoutansicht_umschalten(); }},
        {.name = "Normalansicht1", .hilfe = 1, .arbeit = [this] { if (pw.blattdarstellung) aktion("Layoutansicht1")->trigger(); }},
        {.name = "Blattrand1", .hilfe = 10717, .arbeit = [this] { blattrand_umschalten(); }},
        {.name = "Heftrand", .arbeit = [this] { heftrand_umschalten(); }},
        {.name = "Allesichtbar", .hilfe = 10716, .arbeit = [this] { alles_sichtbar_setzen(); }},
        {.name = "Symbolleiste1",
         .hilfe = 10715,
         .arbeit = [this] { ebenenleiste_->setVisible(aktion("Symbolleiste1")->isChecked()); }},
    });
    befehle_binden(zeilen);
}

// Brings both scroll bars in line with the view. The changes made here can emit valueChanged and
// so reach rollen, which is why flaechengroesse_geaendert locks the bars around this call.
void TFenster::rollbalken_setzen()
{
    auto setzen = [](QScrollBar* b, const druck::Trollbalkenwerte& w) {
        b->setPageStep(std::max(1, w.seite));
        b->setSingleStep(std::max(1, w.klein));
        // The range is stretched to take in the present position: at -50 it starts at -50 instead
        // of 0. It must be set before the value, because a scroll bar cuts a value to its range
        // and the view would jump.
        b->setRange(std::min(0, w.position), std::max(druck::rollbereich - w.seite, w.position));
        b->setValue(w.position);
    };
    setzen(hscrollbar_, druck::rollbalkenwerte(true));
    setzen(vscrollbar_, druck::rollbalkenwerte(false));
}

// Answers a moved scroll bar. If the buffered picture can be reused it is shifted and just the
// uncovered strip is drawn; otherwise everything is drawn anew. rollbalken_geaendert supplies the
// shift in pixels, and a false from it ends the call.
void TFenster::rollen(bool horizontal, int wert)
{
    int32_t verschiebung = 0;
    if (!druck::rollbalken_geaendert(horizontal, wert, verschiebung)) return;
    // Tested after rollbalken_geaendert, so the new value has still been passed on.
    // mausrad_verarbeiten sets this mark while it zooms, and the bar changes that the zoom brings
    // about need no scrolling of their own.
    if (druck::ansicht.mausradzoom_aktiv) return;
    druck::ansichtsanschluesse().ansichtsreiter_null();
    fenster::zeichenanschluesse().transparenz_pruefen();
    const int w = druck::ansicht.breite, h = druck::ansicht.hoehe;
    QImage& b = fenster::flaeche.bildpuffer;
    // Only a picture drawn at the surface's present size can be shifted: a
    // surface that grew since keeps old pixels (and the old frame) below and
    // beside the last redraw.
    const bool schieben = !pw.sichtbar_schraffuren && !fensterwerte.transparenz_sichtbar && pw.doppelpuffer &&
                          pw.aufbaubreite == w && pw.aufbauhoehe == h && b.width() >= w && b.height() >= h &&
                          std::abs(verschiebung) < (horizontal ? w : h);
    // A shift as large as the surface leaves no pixels to reuse: at a width of 800, a shift of 799
    // can still be moved, while 800 needs the full redraw. Visible hatches, visible transparency
    // and the slow refresh lead here too.
    if (!schieben) {
        pw.teilaufbau = 0;
        Figurzeichnen();
        return;
    }
    // Shift the picture and render only the strip that came into view.
    const druck::Trollstreifen streifen = druck::rollstreifen(horizontal, verschiebung, w, h);
    // The order matters: the pixels are shifted in the buffer, the shifted picture is copied to
    // the screen, and then the gap is filled. Drawing the strip before the shift would move it
    // away along with the rest.
    druck::bild_verschieben(b, horizontal, verschiebung, w, h);
    pw.aktualisierungsrahmen = streifen.neu;
    pw.teilaufbau_ohne_zugabe = 0;
    fenster::bildpuffer_kopieren(QRect(0, 0, w, h));
    // The strip is drawn even where "optimiert" turns other partial redraws
    // into full ones: the shifted picture is that of a full redraw.
    fenster::flaeche.rollstreifen = 1;
    pw.teilaufbau = 1;
    Figurzeichnen();
    // The edge opposite the strip holds shifted pixels where the full
    // redraw puts the bitmap's frame: that line is drawn again.
    pw.aktualisierungsrahmen = streifen.kante;
    // The rectangle and the mark are set again for the second pass, so it does not depend on what
    // the first one left in them.
    pw.teilaufbau = 1;
    Figurzeichnen();
    // Taken back after both passes. Left set, it would exempt later partial redraws from the rule
    // that turns them into full ones.
    fenster::flaeche.rollstreifen = 0;
}

// Central redraw of the window. It is refused while paint_sperre is set, unless
// ZeichenflaechePaint itself asked for it and set aufbau_durch_paint as well. Size and image
// pointer are taken afresh from the surface, so the drawing code does not work with those of an
// earlier size.
void TFenster::Figurzeichnen()
{
    if (fenster::flaeche.paint_sperre && !fenster::flaeche.aufbau_durch_paint) return;
    druck::ansicht.breite = zeichenflaeche_->width();
    druck::ansicht.hoehe = zeichenflaeche_->height();
    fenster::flaeche.bildschirm = &zeichenflaeche_->bild();
    fenster::figurzeichnen();
    timer("Timer2")->stop();
    // Starting the running single-shot timer again restarts its 200 ms, so redraws in quick
    // succession put the index off until there is a pause.
    if (model::raumindex_veraltet()) timer("indextimer")->start();
}

void TFenster::objektzeichnen(int32_t position, uint8_t markierung) { fenster::objektzeichnen(position, markierung); }

void TFenster::lineale_zeichnen()
{
    if (lineal_oben_->isVisible()) lineal_oben_->update();
    if (lineal_links_->isVisible()) lineal_links_->update();
}

// With double buffering the finished picture is merely shown again: the single-shot timer joins
// requests that come within its interval into one. Without it there is no buffered picture to rely
// on, and the drawing is rebuilt on the spot.
void TFenster::ZeichenflaechePaint()
{
    if (pw.doppelpuffer == 1) {
        timer("repainttimer")->start();
        // Forgets the last crosshair position, since showing the buffer again paints over whatever
        // was drawn there.
        fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
        if (pw.lineal_sichtbar) lineale_zeichnen();
    } else {
        // Both marks are needed: paint_sperre holds off redraws, and aufbau_durch_paint lets this
        // one pass the test at the start of Figurzeichnen. They are cleared together afterwards,
        // or later redraws would be refused.
        fenster::flaeche.aufbau_durch_paint = 1;
        fenster::flaeche.paint_sperre = 1;
        Figurzeichnen();
        fenster::flaeche.aufbau_durch_paint = 0;
        fenster::flaeche.paint_sperre = 0;
    }
}

void TFenster::repainttimerTimer() { fenster::neu_anzeigen(); }

void TFenster::flaeche_gezeigt()
{
    // Paint requests before the first show are dropped. showEvent sets the mark and prepares the
    // first view itself.
    if (!felder.erstes_zeigen_erfolgt) return;
    ZeichenflaechePaint();
}

// Follows the surface to a new size: view measures, image pointer and buffer come first, because
// the scroll bars and the fitting below depend on them.
void TFenster::flaechengroesse_geaendert()
{
    druck::ansicht.breite = zeichenflaeche_->width();
    druck::ansicht.hoehe = zeichenflaeche_->height();
    fenster::flaeche.bildschirm = &zeichenflaeche_->bild();
    fenster::bildpuffer_bereitstellen(druck::ansicht.breite, druck::ansicht.hoehe);
    // The lock covers the setRange and setValue calls inside, whose signals lead to rollen. A
    // resize should not be taken for scrolling by the user.
    druck::ansicht.rollbalken_gesperrt = 1;
    rollbalken_setzen();
    druck::ansicht.rollbalken_gesperrt = 0;
    if (const auto& s = felder.startansicht) {
        // While the view is exactly the one fitted at the start, a resize fits the sheet again. If
        // it was fitted at a zoomfaktor of 2 and the user has gone to 1.5, the stored view is
        // dropped, and later resizes leave the user's view alone. Exact comparison works because
        // the stored numbers are plain copies.
        if (s->zoomfaktor == pw.zoomfaktor && s->versatz_x == pw.versatz_x && s->versatz_y == pw.versatz_y)
            startansicht_einpassen();
        else
            felder.startansicht.reset();
    }
}

void TFenster::startansicht_einpassen()
{
    druck::blatt_einpassen();
    // Stored after the fitting, since the comparison in flaechengroesse_geaendert needs the values
    // that the fitting produced.
    felder.startansicht = Tfelder::Tstartansicht{pw.zoomfaktor, pw.versatz_x, pw.versatz_y};
}

// Handles one whole notch, as zoom or as scrolling depending on pw.mauszoom. Notches during
// panning or without focus on the surface are dropped.
void TFenster::mausrad_verarbeiten(int delta)
{
    if (felder.schieben_aktiv || fenster::eingabe.schieben_aktiv || delta == 0) return;
    if (!zeichenflaeche_->hasFocus()) return;
    const uint32_t jetzt = platform::tickzaehler();
    auto& a = druck::ansicht;
    if (pw.mauszoom) {
        a.mausradzoom_aktiv = 1;
        a.mausrad_zoom_erfolgt = 1;
        // Skips a notch that comes within 5 ticks of the end of the last one, so a fast wheel does
        // not pile up redraws. The unsigned difference stays right when the counter wraps: from
        // 4294967290 to 10 it gives 16.
        if (uint32_t(jetzt - a.mausrad_zeitpunkt) > 5) {
            pw.fadenkreuz_ungueltig = 1;
            if (delta > 0)
                druck::ansicht_am_cursor_vergroessern(druck::zoomschritt);
            else
                druck::ansicht_am_cursor_verkleinern(druck::zoomschritt);
        }
    } else if (uint32_t(jetzt - a.mausrad_zeitpunkt) > 5) {
        const int schritt = platform::runden(a.hoehe * pw.zoomfaktor / 8);
        vscrollbar_->setValue(vscrollbar_->value() + (delta > 0 ? schritt : -schritt));
    }
    // Waiting events are handled before the time is taken below, so the pause counts from the end
    // of the work and not from the arrival of the notch. Handlers running here can lead back into
    // this method.
    QCoreApplication::processEvents();
    pw.fadenkreuz_ungueltig = 1;
    a.mausrad_zeitpunkt = platform::tickzaehler();
    // Cleared after processEvents, so scroll bar changes delivered in there are still seen by
    // rollen as part of the zoom.
    a.mausradzoom_aktiv = 0;
}

// Watches the drawing surface and passes each event on to the base class, so neither keys nor
// wheel are consumed here.
bool TFenster::eventFilter(QObject* o, QEvent* e)
{
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && o == zeichenflaeche_) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        QTimer* t = timer("cursortimer");
        // A timer already at 10 ms is left alone. Otherwise the repeated presses of a held key
        // would restart the wait again and again and delay the tick.
        if ((k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) && t && t->isActive() &&
            t->interval() != 10)
            t->setInterval(10);
    }
    if (e->type() == QEvent::Wheel && o == zeichenflaeche_) {
        auto* r = static_cast<QWheelEvent*>(e);
        // Qt reports 120 for one notch of an ordinary wheel. Three touchpad steps of 50 add up to
        // 150: one notch is handled and 30 stays for the next event. Movement the other way is set
        // off against the rest.
        radsumme_ += r->angleDelta().y();
        // Touchpads send small steps: act once a whole notch has come together.
        while (std::abs(radsumme_) >= 120) {
            const int d = radsumme_ > 0 ? 120 : -120;
            // Taken off before the call, because mausrad_verarbeiten processes events and a wheel
            // event arriving in there works on the same sum.
            radsumme_ -= d;
            mausrad_verarbeiten(d);
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Does its work at the first show and leaves later ones, such as after hiding the window, to the
// base class.
void TFenster::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (felder.erstes_zeigen_erfolgt) return;
    // Settles the layout now, so that the surface already has its laid-out size when
    // flaechengroesse_geaendert reads it.
    if (layout()) layout()->activate();
    flaechengroesse_geaendert();
    // Set before FormShow, so that redraws requested from there through neu_zeichnen are no longer
    // held back.
    felder.erstes_zeigen_erfolgt = 1;
    FormShow();
    // The new drawing was fitted before the window took its place and size:
    // the first view shows the whole sheet on the surface the window ends
    // with, until the user changes the view or clicks into the drawing.
    if (layout()) layout()->activate();
    startansicht_einpassen();
}

void TFenster::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The same event reports gaining and losing activation, so the direction has to be asked for
    // with isActiveWindow.
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

void TFenster::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }

bool TFenster::dialog_freigeben()
{
    fenster::dialog_entsorgen(aktueller_dialog_);
    // Cleared at once, so that the pointer does not outlast the dialog and dialog_erzeugen can
    // tell by it whether a dialog is present.
    aktueller_dialog_ = nullptr;
    return true;
}

// Replaces the current dialog by the one named, ignoring upper and lower case. A result of false
// has two causes: the creation broke off, which is reported, or the name is not a registered form,
// which passes without a message. In the second case the previous dialog has been given up all the
// same.
bool TFenster::dialog_erzeugen(const QString& name)
{
    const QString n = name.toLower();
    const bool durchgelaufen = platform::waechter("mainwindow/fenster/dialog_erzeugen", [&] {
        if (aktueller_dialog_ && !dialog_freigeben())
            platform::meldung(QStringLiteral("FATAL ERROR: Can not destroy Form ") + name, platform::Meldungsart::fehler);
        if (fenster::dialogeintrag(n) == fenster::Dialogeintrag::form && fenster::dialog_registriert(n))
            aktueller_dialog_ = fenster::dialog_anlegen(n, this);
    });
    if (!durchgelaufen) {
        // A dialog that cannot be made is reported, an emergency copy kept, and the call refused.
        platform::meldung(QStringLiteral("FATAL ERROR: Can not create Form ") + n, platform::Meldungsart::fehler);
        model::notsicherung_speichern();
        return false;
    }
    return aktueller_dialog_ != nullptr;
}
