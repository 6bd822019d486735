// TFenster: the drawing surface's mouse events handed to the dispatcher, and
// the window's services for it (focus, panning, cursor, cursor limit).

#include "picking/zeiger.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/flaeche.h"
#include "mainwindow/oberflaeche_qt.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

using model::pw;

namespace {
// Translates a Qt mouse event into the dispatcher's own structure. button() names the button that
// caused the event, so a plain move leaves knopf at its default. buttons() names those held down,
// and on a release it no longer contains the one let go.
fenster::Tmausereignis ereignis(QMouseEvent* e, bool doppelt = false)
{
    fenster::Tmausereignis m;
    switch (e->button()) {
    case Qt::LeftButton: m.knopf = fenster::Mausknopf::links; break;
    case Qt::RightButton: m.knopf = fenster::Mausknopf::rechts; break;
    case Qt::MiddleButton: m.knopf = fenster::Mausknopf::mitte; break;
    default: break;
    }
    const Qt::MouseButtons b = e->buttons();
    m.links_unten = b & Qt::LeftButton;
    m.rechts_unten = b & Qt::RightButton;
    m.mitte_unten = b & Qt::MiddleButton;
    const Qt::KeyboardModifiers t = e->modifiers();
    m.umschalt = t & Qt::ShiftModifier;
    m.strg = t & Qt::ControlModifier;
    m.alt = t & Qt::AltModifier;
    // Qt delivers the second press of a double click under its own event type, so the type alone
    // sets the mark; doppelt forces it for any other event.
    m.doppelklick = doppelt || e->type() == QEvent::MouseButtonDblClick;
    // The position is fractional and relative to the receiving widget; toPoint() rounds it, so
    // 10.6 becomes 11.
    const QPoint p = e->position().toPoint();
    m.x = p.x();
    m.y = p.y();
    return m;
}
} // namespace

void TFenster::maus_druck(QMouseEvent* e)
{
    // From the first click on, the view stays where the user works.
    felder.startansicht.reset();
    fenster::maus_gedrueckt(ereignis(e));
    pipette_zeigen();
}

void TFenster::maus_bewegung(QMouseEvent* e)
{
    // Rounded the same way as in ereignis(), and stored before the dispatch, so code called from
    // there already finds the new position.
    const QPoint p = e->position().toPoint();
    felder.letzte_maus_x = p.x();
    felder.letzte_maus_y = p.y();
    fenster::maus_bewegt(ereignis(e));
}

void TFenster::maus_loslassen(QMouseEvent* e)
{
    fenster::maus_losgelassen(ereignis(e));
    pipette_zeigen();
    // Panning ends with the middle button, or with whichever button is released while it is
    // active. The window and the dispatcher each keep a flag, and both must be cleared together
    // with the timer.
    if (e->button() == Qt::MiddleButton || felder.schieben_aktiv) {
        felder.schieben_aktiv = 0;
        fenster::eingabe.schieben_aktiv = 0;
        timer("pantimer")->stop();
    }
}

void TFenster::startparameter() { fenster::startparameter(); }
void TFenster::clr() { fenster::clr(); }
void TFenster::funktionsabbruch() { fenster::funktionsabbruch(); }

// Fills the hooks through which the input code reaches the window without knowing its widgets. The
// closures capture this and read the widgets when called, so the window must outlive their use.
void TFenster::eingabe_einrichten()
{
    fenster::fensteranschluesse().clr = [] { fenster::clr(); };
    auto& a = fenster::eingabeanschluesse();
    a.maus_bewegt = [] { return picking::zeiger.maus_bewegt != 0; };
    a.setdummyfocus = [this] {
        if (!zeichenflaeche_->hasFocus()) zeichenflaeche_->setFocus();
    };
    a.panelfokus = [this] {
        // A click on the drawing ends the editing of the panels' fields.
        for (const char* name : {"ComboBox6", "FontlistCL"})
            if (auto* w = findChild<QWidget*>(name); w && w->isVisible()) {
                // The first visible field in list order takes the focus; with neither visible the
                // focus stays where it is.
                w->setFocus();
                return;
            }
    };
    // Without a progress bar the answer is simply false.
    a.fortschritt_sichtbar = [this] { return fortschritt_ && fortschritt_->isVisible(); };
    a.timer6 = [this](bool an) {
        if (QTimer* t = timer("Timer6")) an ? t->start() : t->stop();
    };
    a.koordinaten_werden_uebernommen = [] { return pw.koordinateneingabe_aktiv == 1; };
    a.schieben_starten = [this] {
        // maus_loslassen() tests this flag to end the panning and stop the timer again.
        felder.schieben_aktiv = 1;
        timer("pantimer")->start();
    };
    // setValue() clamps to the bar's range: at 95 of 100, a step of 10 ends at 100.
    a.hrollen = [this](int schritt) { hscrollbar_->setValue(hscrollbar_->value() + schritt); };
    a.vrollen = [this](int schritt) { vscrollbar_->setValue(vscrollbar_->value() + schritt); };
    a.koordinaten = [] { fenster::statusanzeige_aktualisieren(); };
    a.cursor_setzen = [this](fenster::Flaechencursor c) {
        // The arrow serves every shape the switch does not list.
        Qt::CursorShape form = Qt::ArrowCursor;
        switch (c) {
        case fenster::Flaechencursor::hilfe: form = Qt::WhatsThisCursor; break;
        case fenster::Flaechencursor::sanduhr: form = Qt::WaitCursor; break;
        case fenster::Flaechencursor::verboten: form = Qt::ForbiddenCursor; break;
        case fenster::Flaechencursor::verschieben: form = Qt::SizeAllCursor; break;
        case fenster::Flaechencursor::lupe: form = Qt::CrossCursor; break;
        default: break;
        }
        zeichenflaeche_->setCursor(form);
    };
    a.hilfecursor = [this] { return cursor().shape() == Qt::WhatsThisCursor; };
    a.sanduhr = [this] { return cursor().shape() == Qt::WaitCursor; };
    // More than a query: it handles pending events for up to 5 ms, so the mouse handlers may run
    // inside this call and change the state its caller relies on.
    a.linke_taste_unten = [] {
        // The press and release handlers note what happens while the wait
        // lets the events through.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A press noted during the wait counts as held even if the button is already up again.
        if (fenster::eingabe.doppelklick_gedrueckt) return true;
        // A noted release wins over the live button state, so the answer is then false even with
        // the button down.
        return fenster::eingabe.doppelklick_losgelassen == 0 &&
               (QGuiApplication::mouseButtons() & Qt::LeftButton);
    };
    a.anzeigeschalter_einschalten = [this](const QString& knopf) {
        if (QAction* k = aktion(knopf)) k->trigger();
    };
    a.flaechenrechteck = [this] {
        return QRect(zeichenflaeche_->mapToGlobal(QPoint(0, 0)), zeichenflaeche_->size());
    };
    a.bildschirmrechteck = [this] {
        const QScreen* s = screen();
        // Without a screen a fixed 1920 by 1080 rectangle keeps the result from being empty.
        return s ? QRect(QPoint(0, 0), s->size()) : QRect(0, 0, 1920, 1080);
    };
    a.mauszeiger_zeigen = [this](bool sichtbar) {
        // Showing the pointer sets the plain arrow; a shape set earlier through cursor_setzen is
        // not restored.
        zeichenflaeche_->setCursor(sichtbar ? Qt::ArrowCursor : Qt::BlankCursor);
    };
    platform::oberflaeche().befehle_aktualisieren = [this] { befehlszustand_aktualisieren(); };
    fenster::werkzeugfamilien_anmelden();
}
