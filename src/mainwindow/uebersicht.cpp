/*
 * Shows the whole drawing small and lets the mouse pan or zoom the main view from there. Scale and
 * origin are computed from the picture size and the sheet, kept in `uebersichtswerte`, and then
 * shared by the renderer, the red frame, the mouse handling and the rulers, so they must be set
 * before anything is drawn. The rendered picture is cached as a bitmap together with a snapshot of
 * what it showed; a paint renders anew only when that snapshot is out of date. Mouse drags are
 * converted back to world coordinates and written to the main view. The hooks at the end pass new
 * elements and surface repaints on to an open overview.
 */
#include "mainwindow/uebersicht.h"

#include "layers_views_print/ansicht.h"
#include "layers_views_print/lineal.h"
#include "layers_views_print/uebersichtslineal.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/eingabeverteilung.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <tuple>

using model::pw;

namespace fenster {

// Filled by massstab_berechnen and the mouse handlers; the initial zoom of 1 keeps divisions by it
// valid before the first render.
Tuebersichtswerte uebersichtswerte;
DRALMIN_ZUSTAND_REGISTRIEREN(uebersichtswerte)

namespace {

// The window's shape and scale: the sheet (or the drawing space) fills the
// picture along its longer relative side.
struct Tform {
    // World units per picture pixel, so a larger value shows more of the drawing.
    double zoom = 1;
    double ursprung_x = 0, ursprung_y = 0;
    int breite = 0, hoehe = 0; // wished picture size
};

// Takes the smaller of the two scales and stretches the other side of the picture until the sheet
// fits. Example: a picture of 200 x 100 and a sheet of 400 x 300 give kh = 3 and kw = 2; zoom
// becomes 2, the width stays 200 and the wished height becomes 300 / 2 = 150.
Tform form_berechnen(int breite, int hoehe)
{
    Tform f;
    f.breite = breite;
    f.hoehe = hoehe;
    // Only the divisors are raised to 1, against a division by zero; the wished size keeps the
    // values passed in.
    breite = std::max(breite, 1);
    hoehe = std::max(hoehe, 1);
    // Without a sheet the space is 10000 square with its origin at 0/0, but the scale is taken
    // from 10100, which leaves a narrow margin: at 200 pixels zoom is 50.5, and the 10000 need
    // only 198 of them.
    double w = 10000, h = 10000, rand = 10100;
    if (pw.blattdarstellung) {
        // An empty sheet counts as 1 wide and high, so the zoom stays above zero.
        w = std::max(pw.blattbreite, 1);
        h = std::max(pw.blatthoehe, 1);
        // Zero switches the scale below to the sheet's own sides.
        rand = 0;
        f.ursprung_x = pw.blatt_x;
        f.ursprung_y = pw.blatt_y;
    }
    const double kh = (rand > 0 ? rand : h) / hoehe, kw = (rand > 0 ? rand : w) / breite;
    if (kh > kw) {
        f.zoom = kw;
        f.hoehe = platform::runden(h / kw);
    } else {
        f.zoom = kh;
        f.breite = platform::runden(w / kh);
    }
    return f;
}

// Renders positions erste..letzte onto the picture at the overview's scale.
void zeichnen(QImage& bild, int32_t erste, int32_t letzte, bool einzeln)
{
    auto& u = uebersichtswerte;
    // Zoom and view window are global and belong to the main view; they are lent to the overview
    // for this rendering and put back at the end.
    const double zoom = pw.zoomfaktor;
    const auto sicht = std::tuple{druck::ansicht.sichtfenster_links, druck::ansicht.sichtfenster_oben,
                                  druck::ansicht.sichtfenster_rechts, druck::ansicht.sichtfenster_unten};
    pw.zoomfaktor = u.zoom;
    const int w = bild.width(), h = bild.height();
    // The view window reaches 40 picture pixels beyond each edge. With a zoom of 2 and a width of
    // 200 it runs from -80 to 480.
    druck::ansicht.sichtfenster_links = platform::runden(-40 * u.zoom);
    druck::ansicht.sichtfenster_oben = platform::runden(-40 * u.zoom);
    druck::ansicht.sichtfenster_rechts = platform::runden((w + 40) * u.zoom);
    druck::ansicht.sichtfenster_unten = platform::runden((h + 40) * u.zoom);
    // The overview is a picture only: a failing element leaves it as far as drawn.
    platform::waechter("mainwindow/uebersicht/zeichnen", [&] {
        platform::Canvas c(bild, platform::Zielart::uebersicht);
        c.clip_rechteck_setzen(0, 0, w, h);
        c.stift_setzen(platform::clSchwarz, 1);
        c.pinsel_setzen(platform::clWeiss, platform::Pinselstil::voll);
        // Only a single element drawn afterwards can be drawn in white; a full rendering starts on
        // a white picture and leaves the pen mode alone.
        if (einzeln)
            c.stiftmodus_setzen(pw.weiss_zeichnen ? platform::Stiftmodus::weiss : platform::Stiftmodus::kopieren);
        zeichenanschluesse().objekte_zeichnen(c, erste, letzte, platform::runden(u.ursprung_x),
                                              platform::runden(u.ursprung_y), w, h, 0, 0, w, h, u.zoom, pw.massstab);
    });
    // Stands after the guarded block, not in it, so that a failing element cannot leave the main
    // view with the overview's values.
    std::tie(druck::ansicht.sichtfenster_links, druck::ansicht.sichtfenster_oben, druck::ansicht.sichtfenster_rechts,
             druck::ansicht.sichtfenster_unten) = sicht;
    pw.zoomfaktor = zoom;
}

// The pointer empties itself when the window is destroyed with its parent. Closing only hides the
// overview, so a set pointer does not mean that it is visible: callers test both.
QPointer<TUebersicht>& offenes_fenster()
{
    static QPointer<TUebersicht> f;
    return f;
}

} // namespace

// ---- The window ----

TUebersicht::TUebersicht(QWidget* eltern) : QDialog(eltern, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("uebersicht"));
    setWindowTitle(QStringLiteral("Zeichnungsübersicht"));
    setModal(false);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    auto* ecke = new QLabel;
    ecke->setObjectName(QStringLiteral("Image1"));
    ecke->setFixedSize(linealdicke, linealdicke);
    oben_ = new TUebersichtslineal(true, this);
    oben_->setObjectName(QStringLiteral("linealoben"));
    oben_->setFixedHeight(linealdicke);
    links_ = new TUebersichtslineal(false, this);
    links_->setObjectName(QStringLiteral("lineallinks"));
    links_->setFixedWidth(linealdicke);
    // The argument only sets the back pointer; the layout makes the picture a child of the dialog
    // further down, as it does with the corner label.
    bild_ = new TUebersichtsbild(this);
    bild_->setObjectName(QStringLiteral("PaintBox1"));
    bild_->setMinimumSize(60, 60);
    g->addWidget(ecke, 0, 0);
    g->addWidget(oben_, 0, 1);
    g->addWidget(links_, 1, 0);
    g->addWidget(bild_, 1, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(1, 1);
    // Starts with a picture of 280 x 218; the rulers' thickness comes on top.
    resize(280 + linealdicke, 218 + linealdicke);
    // Uses the size just set, so it has to follow the resize.
    if (QScreen* s = QApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

// Sets the shared scale for the picture's present size and, where the proportions do not match,
// asks for a window size that does. That resize then brings a new rendering through resizeEvent.
void TUebersicht::massstab_berechnen()
{
    const Tform f = form_berechnen(bild_->width(), bild_->height());
    auto& u = uebersichtswerte;
    u.zoom = f.zoom;
    u.ursprung_x = f.ursprung_x;
    u.ursprung_y = f.ursprung_y;
    // The window takes the proportions of the sheet around the picture's unchanged side.
    if (!form_folgt_ && (std::abs(f.breite - bild_->width()) > 1 || std::abs(f.hoehe - bild_->height()) > 1)) {
        // Stays set until the delayed resize is done, so that the rendering caused by the resize
        // itself does not request another one. Differences of one pixel are left to rounding and
        // do not get here.
        form_folgt_ = true;
        const QSize neu(f.breite + linealdicke, f.hoehe + linealdicke);
        // Delayed because the call may come from within a resize or paint event. With the window
        // as context, the call is dropped if the window is gone by then.
        QTimer::singleShot(0, this, [this, neu] {
            resize(neu);
            form_folgt_ = false;
        });
    }
}

// Taken after a rendering as its record and again in veraltet for comparison, so a new value that
// changes the picture belongs in both places.
TUebersicht::Tstand TUebersicht::stand_jetzt()
{
    return {model::anzeigeschluessel(), pw.blatt_x, pw.blatt_y, pw.blattbreite, pw.blatthoehe, pw.blattdarstellung,
            pw.massstab};
}

bool TUebersicht::veraltet() const
{
    // Before the first rendering the snapshot holds only defaults and must not be compared.
    if (!gerendert_gueltig_) return true;
    const Tstand j = stand_jetzt();
    const Tstand& g = gerendert_;
    // The selection alone changes no element of the picture.
    return !model::gleiche_zeichnung(g.zeichnung, j.zeichnung) || g.blatt_x != j.blatt_x || g.blatt_y != j.blatt_y ||
           g.blattbreite != j.blattbreite || g.blatthoehe != j.blatthoehe ||
           g.blattdarstellung != j.blattdarstellung || g.massstab != j.massstab;
}

// If rendering is refused, nothing is repainted and the old picture stays. The rulers are
// repainted too because they read the scale that was just computed.
void TUebersicht::neu_aufbauen()
{
    if (!bild_rendern()) return;
    bild_->update();
    oben_->update();
    links_->update();
}

bool TUebersicht::bild_rendern()
{
    // The renderer's state belongs to the surface's redraw while one runs.
    if (flaeche.bildpuffer_in_arbeit || flaeche.bildschirm_in_arbeit) return false;
    // Must come before the drawing, which takes zoom and origin from the shared values.
    massstab_berechnen();
    QImage& b = bild_->bitmap;
    // At least 1 x 1, since a painter cannot work on an empty image.
    b = QImage(std::max(bild_->width(), 1), std::max(bild_->height(), 1), QImage::Format_RGB32);
    b.fill(Qt::white);
    // A flow text typed in place keeps its buffers: the renderer shares them.
    const auto zeilen = pw.fliesstext_zeilen;
    const auto formate = pw.fliesstext_formate;
    const auto anzahl = pw.fliesstext_zeilenanzahl;
    const uint8_t vorschau = fensterwerte.vorschauzustand;
    // The preview state is off for this rendering only; the line after the drawing restores it.
    fensterwerte.vorschauzustand = 0;
    // With no elements the picture just stays white.
    if (pw.einfuegeposition > 0) zeichnen(b, 0, pw.einfuegeposition, false);
    fensterwerte.vorschauzustand = vorschau;
    pw.fliesstext_zeilen = zeilen;
    pw.fliesstext_formate = formate;
    pw.fliesstext_zeilenanzahl = anzahl;
    // Without this snapshot each paint would find the picture out of date and render it again.
    gerendert_ = stand_jetzt();
    gerendert_gueltig_ = true;
    return true;
}

// Adds one element on top of the cached picture without touching the snapshot; the next paint
// still decides whether a full rendering is due.
void TUebersicht::objektzeichnen(int32_t position)
{
    // Nothing has been rendered yet; the first showing draws all elements anyway.
    if (bild_->bitmap.isNull()) return;
    zeichnen(bild_->bitmap, position, position, true);
    // From linien_trimmen to kreis_an_linie_trimmen, both included, the last cursor position is
    // kept; with other functions it is reset to -1.
    if (pw.funktionsnummer < model::fnr::linien_trimmen || pw.funktionsnummer > model::fnr::kreis_an_linie_trimmen) {
        flaeche.letzter_cursor_x = -1;
        flaeche.letzter_cursor_y = -1;
    }
    bild_->update();
}

// Converts the main view to overview pixels. Example: offset 500, origin 100 and overview zoom 4
// put the left edge at 100; a surface 800 wide at main zoom 2 adds 800 * 2 / 4 = 400, so the right
// edge is at 500.
QRectF TUebersicht::sichtrahmen() const
{
    const auto& u = uebersichtswerte;
    const double l = (pw.versatz_x - u.ursprung_x) / u.zoom, o = (pw.versatz_y - u.ursprung_y) / u.zoom;
    return QRectF(QPointF(l, o), QPointF(druck::ansicht.breite * pw.zoomfaktor / u.zoom + l,
                                         druck::ansicht.hoehe * pw.zoomfaktor / u.zoom + o));
}

void TUebersicht::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window is reused after closing, so the mark left by the last close must go, or a later
    // loss of focus would be ignored.
    schliesst_ = false;
    fensterwerte.uebersicht_offen = 1;
    // Set here so that the activation following the showing does not render a second time.
    uebersichtswerte.aktiv = 1;
    neu_aufbauen();
}

void TUebersicht::closeEvent(QCloseEvent* e)
{
    // Losing the focus by closing must not swallow the window's next click.
    schliesst_ = true;
    fensterwerte.uebersicht_offen = 0;
    fensterwerte.uebersichtklick_ignorieren = 0;
    pw.fadenkreuz_ungueltig = 1;
    // Closing from the title bar does not pass through uebersicht_umschalten, so both commands are
    // unchecked here as well.
    if (auto* f = qobject_cast<TFenster*>(parentWidget())) {
        for (const char* n : {"GesamterPlan1", "ToolButton143"})
            if (QAction* a = f->aktion(QString::fromLatin1(n))) {
                // Blocked so that unchecking does not set off handlers connected to the actions;
                // the earlier blocking state is restored afterwards.
                const bool alt = a->blockSignals(true);
                a->setChecked(false);
                a->blockSignals(alt);
            }
    }
    QDialog::closeEvent(e);
}

void TUebersicht::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    tools::tastenmodifikatoren(true, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
    // The base class is left out on purpose of the key rule: QDialog would close on Escape.
    e->accept();
}

void TUebersicht::keyReleaseEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    tools::tastenmodifikatoren(false, m & Qt::ShiftModifier, m & Qt::ControlModifier, m & Qt::AltModifier);
    e->accept();
}

// Regaining the focus renders anew only if it had been lost before. A loss counts only while the
// window is visible and not closing.
void TUebersicht::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            toolboxcursor();
            if (!uebersichtswerte.aktiv) neu_aufbauen();
            uebersichtswerte.aktiv = 1;
        } else if (isVisible() && !schliesst_) {
            // The window's next press on the surface only gives it the focus back.
            fensterwerte.uebersichtklick_ignorieren = 1;
            uebersichtswerte.aktiv = 0;
        }
    }
    QDialog::changeEvent(e);
}

void TUebersicht::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    pw.fadenkreuz_ungueltig = 1;
    // A hidden window can wait: showEvent renders at the size it has by then.
    if (isVisible()) neu_aufbauen();
}

void TUebersicht::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    pw.fadenkreuz_ungueltig = 1;
}

// ---- The picture ----

TUebersichtsbild::TUebersichtsbild(TUebersicht* fenster) : fenster_(fenster)
{
    // Without tracking, move events arrive only while a button is held.
    setMouseTracking(false);
}

void TUebersichtsbild::paintEvent(QPaintEvent*)
{
    // Every redraw of the surface repaints the overview: a drawing changed
    // since (a wall drawn, a step taken back, a file read) is rendered anew.
    if (fenster_->isVisible() && fenster_->veraltet() && fenster_->bild_rendern()) {
        fenster_->oben_->update();
        fenster_->links_->update();
    }
    // Opened after the possible rendering, because that replaces the bitmap and the scale the
    // frame is computed from. If rendering was refused, the old bitmap appears with the current
    // frame.
    QPainter p(this);
    if (!bitmap.isNull()) p.drawImage(0, 0, bitmap);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::red, 1));
    const QRectF r = fenster_->sichtrahmen();
    p.drawRect(QRect(QPoint(platform::runden(r.left()), platform::runden(r.top())),
                     QPoint(platform::runden(r.right()), platform::runden(r.bottom()))));
    if (!markierung.isNull()) p.drawRect(markierung);
    if (!ziehrahmen.isNull()) {
        p.setPen(QPen(QColor(0, 255, 255), 1, Qt::DotLine));
        p.drawRect(ziehrahmen);
    }
}

// Decides between panning and zooming. Panning needs the right button alone, no modifier key and a
// point strictly inside the red frame; other presses start a zoom rectangle.
void TUebersichtsbild::mousePressEvent(QMouseEvent* e)
{
    auto& u = uebersichtswerte;
    const QRectF r = fenster_->sichtrahmen();
    // The frame is kept as it was at the press, so that moves add to a fixed start and rounding
    // does not accumulate.
    u.rahmen[0] = r.left();
    u.rahmen[1] = r.top();
    u.rahmen[2] = r.right();
    u.rahmen[3] = r.bottom();
    const QPoint p = e->position().toPoint();
    const bool innen = p.x() > r.left() && p.x() < r.right() && p.y() > r.top() && p.y() < r.bottom();
    if (innen && e->buttons() == Qt::RightButton && e->modifiers() == Qt::NoModifier) {
        u.rahmen_verschieben = 1;
        setCursor(Qt::SizeAllCursor);
    } else {
        u.rahmen_verschieben = 0;
        u.zoomrahmen_ziehen = 1;
    }
    // -1 means that no move has followed the press yet.
    u.ziehpunkt_x = u.ziehpunkt_y = -1;
    u.ziehstart_x = p.x();
    u.ziehstart_y = p.y();
    markierung = QRect();
}

void TUebersichtsbild::mouseMoveEvent(QMouseEvent* e)
{
    auto& u = uebersichtswerte;
    // A move without a press on the picture starts nothing.
    if (!u.rahmen_verschieben && !u.zoomrahmen_ziehen) return;
    toolboxcursor();
    const QPoint p = e->position().toPoint();
    if (u.rahmen_verschieben) {
        // Always measured from the press: a frame from 100 to 500, pressed at 120 and now at 150,
        // is shown from 130 to 530.
        const double dx = p.x() - u.ziehstart_x, dy = p.y() - u.ziehstart_y;
        ziehrahmen = QRect(QPoint(platform::runden(u.rahmen[0] + dx), platform::runden(u.rahmen[1] + dy)),
                           QPoint(platform::runden(u.rahmen[2] + dx), platform::runden(u.rahmen[3] + dy)));
    } else {
        // Normalized, as the drag may go up or to the left.
        ziehrahmen = QRect(QPoint(u.ziehstart_x, u.ziehstart_y), p).normalized();
    }
    u.ziehpunkt_x = p.x();
    u.ziehpunkt_y = p.y();
    update();
}

// Ends the drag and hands the result to the main view, converting pixels with pixel * zoom +
// origin. The outline of the drag is removed in both cases.
void TUebersichtsbild::mouseReleaseEvent(QMouseEvent* e)
{
    auto& u = uebersichtswerte;
    const QPoint p = e->position().toPoint();
    unsetCursor();
    ziehrahmen = QRect();
    if (u.rahmen_verschieben) {
        // The pan follows the last drawn position, not the release point.
        const double dx = u.ziehpunkt_x < 0 ? 0 : u.ziehstart_x - u.ziehpunkt_x;
        const double dy = u.ziehpunkt_y < 0 ? 0 : u.ziehstart_y - u.ziehpunkt_y;
        // Example: frame edge 100, pressed at 120, last move at 150, zoom 4, origin 100. dx is
        // -30, so the new offset is (100 + 30) * 4 + 100 = 620; before it was 500, and 30 pixels
        // of 4 units make up the difference.
        pw.versatz_x = platform::runden((u.rahmen[0] - dx) * u.zoom + u.ursprung_x);
        pw.versatz_y = platform::runden((u.rahmen[1] - dy) * u.zoom + u.ursprung_y);
        u.rahmen_verschieben = 0;
        u.zoomrahmen_ziehen = 0;
        druck::rollbalken_aktualisieren();
    } else if (u.zoomrahmen_ziehen) {
        u.zoomrahmen_ziehen = 0;
        // Less than 2 pixels in either direction counts as a click: a drag of 30 x 1 leaves the
        // view as it is and no red rectangle behind.
        if (std::abs(p.x() - u.ziehstart_x) < 2 || std::abs(p.y() - u.ziehstart_y) < 2) {
            update();
            return;
        }
        platform::oberflaeche().wartecursor(true);
        // Both corners become world points: with zoom 4 and origin 100, a press at pixel 50 is
        // 300.
        druck::ausschnitt_einpassen(u.ziehstart_x * u.zoom + u.ursprung_x, u.ziehstart_y * u.zoom + u.ursprung_y,
                             p.x() * u.zoom + u.ursprung_x, p.y() * u.zoom + u.ursprung_y);
        platform::oberflaeche().wartecursor(false);
    }
    // Reached after a pan too; the rectangle stays until the next press clears it.
    markierung = QRect(QPoint(u.ziehstart_x, u.ziehstart_y), p).normalized();
    update();
}

// ---- The rulers ----

TUebersichtslineal::TUebersichtslineal(bool oben, QWidget* eltern) : QWidget(eltern), oben_(oben) {}

void TUebersichtslineal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(Qt::black);
    const auto& u = uebersichtswerte;
    const bool dezimal = pw.bemassungseinstellungen.englisch_dezimal == 1;
    // The divisions depend on the overview's zoom, so they are worked out at each paint. They are
    // also stored in the shared ruler values.
    const druck::Tlinealteilung t = druck::uebersichtsteilung(u.zoom, pw.massstab, pw.einheit, pw.einheitenfaktor, dezimal);
    pw.linealteilung = t.fein;
    druck::linealwerte.linealteilung_halb = t.mittel;
    druck::linealwerte.linealteilung_gross = t.grob;
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(oben_ ? 14 : 12);
    p.setFont(schrift);
    if (oben_) {
        p.drawLine(0, h - 1, w, h - 1);
        // Pixel position of the drawing's zero point: zero at 300, origin 100 and zoom 4 give 50.
        // It may lie outside the ruler.
        const double null = (pw.nullpunkt_x - u.ursprung_x) / u.zoom;
        for (const auto& s : druck::linealstriche(t, null, 0, w)) {
            const int x = platform::runden(s.position);
            p.drawLine(x, h - s.laenge, x, h);
            if (s.beschriftet)
                p.drawText(x + 1, 0, 200, h - 8, Qt::AlignLeft | Qt::AlignTop,
                           druck::linealbeschriftung(s.wert, pw.einheit, dezimal));
        }
    } else {
        p.drawLine(w - 1, 0, w - 1, h);
        const double null = (pw.nullpunkt_y - u.ursprung_y) / u.zoom;
        for (const auto& s : druck::linealstriche(t, null, 0, h)) {
            const int y = platform::runden(s.position);
            p.drawLine(w - s.laenge, y, w, y);
            if (s.beschriftet) {
                // Saved per label, or the shifts and rotations would add up from one label to the
                // next.
                p.save();
                p.translate(0, y - 1);
                // Turned by -90 degrees, the text runs upwards from its mark.
                p.rotate(-90);
                // The sign is turned round on the vertical ruler: a mark with the value -50 is
                // labelled 50.
                p.drawText(0, 0, 200, w - 8, Qt::AlignLeft | Qt::AlignTop,
                           druck::linealbeschriftung(-s.wert, pw.einheit, dezimal));
                p.restore();
            }
        }
    }
}

// ---- Joining ----

namespace {

// Opens or closes the overview; both commands show it as checked.
void uebersicht_umschalten(TFenster& f)
{
    // A reference, so that a window built below stays known to the hooks.
    QPointer<TUebersicht>& u = offenes_fenster();
    const bool offen = u && u->isVisible();
    if (offen) {
        u->close();
    } else {
        if (!u) u = new TUebersicht(&f);
        u->show();
        u->raise();
    }
    // `offen` is the state before the switch, so its opposite is the new one. Both commands are
    // set whichever of them was used.
    for (const char* n : {"GesamterPlan1", "ToolButton143"})
        if (QAction* a = f.aktion(QString::fromLatin1(n))) {
            const bool alt = a->blockSignals(true);
            // Needed first: an action that is not checkable ignores setChecked.
            a->setCheckable(true);
            a->setChecked(!offen);
            a->blockSignals(alt);
        }
}

void uebersicht_objekt_zeichnen(int32_t position)
{
    // A closed overview is skipped, since showing it renders the whole drawing.
    if (TUebersicht* u = offenes_fenster(); u && u->isVisible()) u->objektzeichnen(position);
}

// Whatever the surface shows anew moves the red frame too.
void flaeche_und_uebersicht_zeigen(const std::function<void(const QRect&)>& zeigen, const QRect& r)
{
    if (zeigen) zeigen(r);
    // Only requests a repaint; paintEvent then finds out whether the picture itself is out of
    // date.
    if (TUebersicht* u = offenes_fenster(); u && u->isVisible()) u->bild()->update();
}

} // namespace

void uebersicht_verbinden(TFenster& f)
{
    f.befehle_binden({
        {.name = "GesamterPlan1", .hilfe = 10707, .arbeit = [&f] { uebersicht_umschalten(f); },
         .freigabe = Tfreigabe::an, .umschaltbar = true},
        {.name = "ToolButton143", .hilfe = 10707, .arbeit = [&f] { uebersicht_umschalten(f); },
         .freigabe = Tfreigabe::an, .umschaltbar = true},
    });
}

void uebersicht_anschluesse_einrichten()
{
    auto& z = zeichenanschluesse();
    z.uebersicht_objekt_zeichnen = [](int32_t position) { uebersicht_objekt_zeichnen(position); };
    // The earlier hook is copied into the new one before being replaced, and is still called
    // first. Running this again would wrap the wrapper once more.
    z.zeigen = [zeigen = z.zeigen](const QRect& r) { flaeche_und_uebersicht_zeigen(zeigen, r); };
}

} // namespace fenster
