// The layer and sub-layer commands of the main window: the menus "Ebenen"
// and "Unterebenen", the layer bar, activation, display modes, protection,
// deletion, sorting and the export of the current layer or sub-layer.

#include "mainwindow/fenster.h"

#include "files/dateiwerte.h"
#include "mainwindow/ebenenmanager.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "forms/fspin.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/ebenen.h"
#include "model/kopien.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "platform/oberflaeche.h"
#include "tools/wand_verschneiden.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <optional>

using model::pw;

namespace {

// Keeps the main window's layer menus, lists and bar buttons in step with the layer state held in
// the shared pw. A menu entry, list row or button leads to a TFenster method that changes pw or
// the model. ebenen_auffrischen then rewrites the menus and lists from pw and, through fixstatus,
// the button states, and Figurzeichnen redraws where the picture changed. Layer and sub-layer
// numbers run from 1, but the arrays of menu actions run from 0. Switching or protecting a layer
// also settles what becomes of the selection, which counts as present when either of two flags in
// pw is 1.
bool auswahl_da() { return pw.auswahl_vorhanden == 1 || pw.einzelobjekt_bearbeitung == 1; }

const QColor rot(255, 0, 0), orange(255, 128, 0);

// Layer (sub-layer of the current layer) nummer: red when protected, a
// sub-layer of a protected layer orange.
QColor listenfarbe(bool unterebenen, int nummer)
{
    // For a sub-layer, nummer counts within the current layer, so the layer comes from pw; for a
    // layer, nummer is the layer itself.
    const int l = unterebenen ? pw.aktuelle_ebene : nummer;
    if (!unterebenen) return model::ebene_geschuetzt(l) ? rot : QColor(Qt::black);
    // The sub-layer's own protection is tested first, so red wins over orange when both it and its
    // layer are protected.
    if (model::unterebene_geschuetzt(l, nummer)) return rot;
    return model::ebene_geschuetzt(l) ? orange : QColor(Qt::black);
}

// The entries of the layer bar's lists: a protected layer or sub-layer in
// red, a sub-layer of a protected layer in orange, a layer with a scale of
// its own followed by that scale. Each entry carries the number of its layer (sub-layer).
class Tebenenlistenzeichner : public QStyledItemDelegate {
public:
    Tebenenlistenzeichner(bool unterebenen, QObject* eltern) : QStyledItemDelegate(eltern), unterebenen_(unterebenen) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        // The base class fills in text and palette from the model first; the lines below only add
        // to the text and override colours, so they have to follow it.
        QStyledItemDelegate::initStyleOption(o, index);
        const int n = index.data(Qt::UserRole).toInt();
        if (!unterebenen_) {
            // The range test guards the array access: an entry without a number yields n = 0 and
            // is treated like a layer without a scale of its own.
            const double m = n >= 1 && n <= model::ebenenanzahl ? pw.ebenenmassstab[size_t(n)] : 0;
            // 0 stands for no scale of its own. A layer scale equal to the drawing's gets no
            // suffix either: with a drawing scale of 100, a layer at 50 shows "[M 1:50]" and a
            // layer at 100 shows just its name.
            if (m != 0 && m != pw.massstab) o->text += QStringLiteral("   [M 1:") + QString::number(m) + QStringLiteral("]");
        }
        const QColor f = listenfarbe(unterebenen_, n);
        o->palette.setColor(QPalette::Text, f);
        // The selected row keeps its protection colour as well. Black means unprotected, and there
        // the style's own highlight text colour stays, since black could be hard to read on the
        // highlight.
        o->palette.setColor(QPalette::HighlightedText, f == Qt::black ? o->palette.color(QPalette::HighlightedText) : f);
    }

private:
    bool unterebenen_;
};

// Gives a layer list its entry painter when the user first opens it: setting
// it earlier would build the list's popup at start. The closed list is drawn
// by the style and takes its colour from ebenen_auffrischen.
class Tzeichnerbeibedarf : public QObject {
public:
    Tzeichnerbeibedarf(QComboBox* liste, bool unterebenen) : QObject(liste), unterebenen_(unterebenen)
    {
        // The list is both parent and watched object, so the filter lives as long as the list and
        // needs no owner elsewhere.
        liste->installEventFilter(this);
    }
    bool unterebenen() const { return unterebenen_; }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The events by which a list opens its popup.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
            e->type() == QEvent::KeyPress) {
            auto* liste = static_cast<QComboBox*>(o);
            // The filter works once and then unhooks itself, so that later clicks do not create
            // further delegates. The object is not deleted, because ebenen_auffrischen still finds
            // it among the list's children to learn which kind of list it colours.
            liste->removeEventFilter(this);
            liste->setItemDelegate(new Tebenenlistenzeichner(unterebenen_, liste));
        }
        // The base class returns false, so the press still reaches the list and opens the popup,
        // now with the new delegate.
        return QObject::eventFilter(o, e);
    }

private:
    bool unterebenen_;
};

// Finds the helper object attached to a list by ebenen_anschluesse_einrichten; null before that
// has run, in which case ebenen_auffrischen leaves the palette alone.
const Tzeichnerbeibedarf* zeichnerbeibedarf(const QComboBox* liste)
{
    // The helper class has no Q_OBJECT macro, so it is recognised by dynamic_cast; qobject_cast
    // would need that macro.
    for (QObject* c : liste->children())
        if (auto* z = dynamic_cast<const Tzeichnerbeibedarf*>(c)) return z;
    return nullptr;
}

// A press of one mouse button on a widget of the layer bar.
class Tdruckfilter : public QObject {
public:
    Tdruckfilter(QObject* eltern, Qt::MouseButton knopf, std::function<void()> arbeit)
        : QObject(eltern), knopf_(knopf), arbeit_(std::move(arbeit))
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool rechts = knopf_ == Qt::RightButton;
        // The bar's own menu would follow a right press.
        if (rechts && e->type() == QEvent::ContextMenu) return true;
        // A right button acts on the press and the event is swallowed; a left button acts on the
        // release and the event is passed on, so the widget still behaves as usual. The type is
        // tested before the cast to QMouseEvent, which would be invalid for other events.
        const QEvent::Type art = rechts ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
        if (e->type() == art && static_cast<QMouseEvent*>(e)->button() == knopf_) {
            arbeit_();
            return rechts;
        }
        return QObject::eventFilter(o, e);
    }

private:
    Qt::MouseButton knopf_;
    std::function<void()> arbeit_;
};

// The sub-layer list with its caption, the menu "Unterebenen" and the
// sub-layer commands of the layer bar. Showing them brings back every item
// hiding took away, so a layer that gets a second sub-layer has all its
// sub-layer commands again.
void unterebenen_zeigen(TFenster& f, QToolBar* leiste, QComboBox* liste, bool an)
{
    // In a tool bar, an inserted widget is shown and hidden through its action, so the loop looks
    // for the action that belongs to the list.
    if (leiste) {
        const QList<QAction*> alle = leiste->actions();
        for (qsizetype i = 0; i < alle.size(); ++i) {
            if (leiste->widgetForAction(alle[i]) != liste) continue;
            alle[i]->setVisible(an);
            // The caption counts as such only if the item directly before the list is a label; any
            // other neighbour keeps its visibility.
            if (i > 0 && qobject_cast<QLabel*>(leiste->widgetForAction(alle[i - 1]))) alle[i - 1]->setVisible(an);
        }
    }
    // A menu's entry in the menu bar is its menuAction, so this is what has to be hidden.
    if (QMenu* m = f.menue(QStringLiteral("Ebenen1"))) m->menuAction()->setVisible(an);
    for (const char* n : {"Aktivieren1", "SichtbareFolien1", "AktuelleFolielschen1", "N52", "AktuelleFoliebearbeiten1",
                          "AktuelleFoliespeichern1", "Unterebenensortieren1", "AktiveEbene2", "SpeedButton49",
                          "SpeedButton50", "SpeedButton51", "SpeedButton77", "SpeedButton78", "SpeedButton79"})
        if (QAction* a = f.aktion(QString::fromLatin1(n))) a->setVisible(an);
}

} // namespace

void TFenster::unterebenen_aus() { unterebenen_zeigen(*this, ebenenleiste_, unterebenenliste_, false); }

void TFenster::unterebenen_ein() { unterebenen_zeigen(*this, ebenenleiste_, unterebenenliste_, true); }

// Rebuilds what the window shows about layers from pw. It is called after a change and also after
// a cancelled one, because a combo box or a checkable button may already show a choice that was
// not carried out.
void TFenster::ebenen_auffrischen()
{
    const int l = pw.aktuelle_ebene;
    for (int i = 1; i <= model::ebenenanzahl; ++i) {
        QAction* e = ebenenmenue_[i - 1];
        e->setText(pw.ebenennamen[size_t(i)]);
        // A layer without a name has no menu entry; the action itself stays in its slot, so
        // position i - 1 keeps standing for layer i.
        e->setVisible(!pw.ebenennamen[size_t(i)].isEmpty());
        e->setChecked(i == l);
        QAction* u = unterebenenmenue_[i - 1];
        // Sub-layer names are stored per layer, so these entries change with the current layer.
        // With a layer number out of range the name is empty and the entry disappears.
        const QString name = (l >= 1 && l <= model::ebenenanzahl) ? pw.unterebenennamen[size_t(l)][size_t(i)] : QString();
        u->setText(name);
        u->setVisible(!name.isEmpty());
        u->setChecked(i == pw.aktuelle_unterebene);
    }
    ebenenliste_fuellen();
    unterebenenliste_fuellen();
    // The length fields shown follow the scale and unit of the layer now current.
    if (auto* o = fenster::panels().optionen) o->felder_neu_einrichten();
    // The closed lists show the current entry in its colour too.
    for (QComboBox* liste : {ebenenliste_, unterebenenliste_})
        if (const auto* z = zeichnerbeibedarf(liste)) {
            QPalette p = liste->palette();
            // listenfarbe expects a layer number for the layer list and a sub-layer number for the
            // other, hence the choice between the two current values.
            const QColor c = listenfarbe(z->unterebenen(), liste == ebenenliste_ ? l : pw.aktuelle_unterebene);
            // Styles differ in the palette role they use for the text of a closed list, so both
            // roles get the colour.
            p.setColor(QPalette::Text, c);
            p.setColor(QPalette::ButtonText, c);
            liste->setPalette(p);
        }
    fixstatus();
    // A hidden manager window is skipped; ebenenmanager_zeigen reads the data afresh before
    // showing it.
    if (auto* m = findChild<TEbenenmanager*>(); m && m->isVisible()) m->lesedaten();
}

// Sets the enabled and checked states that depend on protection and display mode. Actions that do
// not exist are passed over, so it can run when some of them have not been created.
void TFenster::fixstatus()
{
    const int l = pw.aktuelle_ebene;
    const bool ebene_frei = !model::ebene_geschuetzt(l);
    // A sub-layer is free only if its layer is free too. With a protected layer and an unprotected
    // sub-layer, the sub-layer's select command is disabled, although its own protection entry
    // below stays unticked.
    const bool unterebene_frei = ebene_frei && !model::unterebene_geschuetzt(l, pw.aktuelle_unterebene);
    for (const char* n : {"AktiverPlanteil1", "SpeedButton46"})
        if (QAction* a = aktion(n)) a->setEnabled(ebene_frei);
    for (const char* n : {"AktiveEbene2", "SpeedButton49"})
        if (QAction* a = aktion(n)) a->setEnabled(unterebene_frei);
    if (QAction* a = aktion("AktuelleEbeneschtzen1")) a->setChecked(!ebene_frei);
    if (QAction* a = aktion("AktuelleUnterebeneschtzen1"))
        a->setChecked(model::unterebene_geschuetzt(l, pw.aktuelle_unterebene));
    // Modes above 2 are treated as 2, so one button of each group of three is always lit: mode 1
    // checks SpeedButton75, and a stored 5 checks SpeedButton76. The sub-layer mode belongs to the
    // current layer and falls back to 0 when there is none in range.
    const uint8_t em = std::min<uint8_t>(pw.ebenenanzeigemodus, 2);
    const uint8_t um = l >= 1 && l <= model::ebenenanzahl ? std::min<uint8_t>(pw.unterebenenanzeigemodus[size_t(l)], 2) : 0;
    for (int i = 0; i < 3; ++i) {
        if (QAction* a = aktion(QStringLiteral("SpeedButton%1").arg(74 + i))) a->setChecked(i == em);
        if (QAction* a = aktion(QStringLiteral("SpeedButton%1").arg(77 + i))) a->setChecked(i == um);
    }
    befehle_nach_inhalt_setzen();
}

// Switches to layer l and decides what happens to a selection on the way. The order is: settle the
// selection, note the old layer's values, switch, transfer, adjust the grid, merge walls, refresh.
// A number without a layer behind it is ignored.
void TFenster::ebene_aktivieren(int l)
{
    if (!model::ebene_vorhanden(l)) return;
    // A protected target layer cannot take the selection.
    if (files::dateiwerte.schutz_beachten == 1 && auswahl_da() && model::ebene_geschuetzt(l)) {
        // Clearing both flags makes auswahl_da false, so the transfer dialog below is not shown
        // for a protected target.
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.auswahl_vorhanden = 0;
        pw.einzelobjekt_bearbeitung = 0;
    }
    // 0 and 1 transfer the selection and are handed on to the model, 2 switches without
    // transferring, and 3 abandons the switch. 2 is preset for the case that no dialog is needed.
    int wahl = 2;
    bool skalieren = false, duplizieren = false;
    // Activating the layer that is already current asks nothing, as there is nowhere to move the
    // objects.
    if (auswahl_da() && l != pw.aktuelle_ebene) {
        TEbeneAktivieren d(this);
        d.exec();
        wahl = d.objekttransfer;
        skalieren = d.CheckBox1->isChecked();
        duplizieren = d.CheckBox2->isChecked();
    }
    if (wahl == 3) {
        // Nothing has been switched yet, but a combo box may already show the layer picked; the
        // refresh puts it back on the current one.
        ebenen_auffrischen();
        return;
    }
    // Scale, grid and number of the old layer have to be read before the switch, since they are
    // taken through pw.aktuelle_ebene, which then names the new layer.
    const double alter_massstab = model::ebenenmassstab_wirksam(pw.aktuelle_ebene);
    // The real grid spacing is the stored spacing times the scale: 10 at a scale of 100 gives
    // 1000. Dividing by the new scale below, say 50, gives a stored spacing of 20 for the same
    // 1000.
    const double raster = pw.rasterabstand_x * alter_massstab;
    const uint8_t verlassen = pw.aktuelle_ebene;
    model::ebene_aktuell_setzen(l);
    const double neuer_massstab = model::ebenenmassstab_wirksam(l);
    if (wahl == 0 || wahl == 1) {
        // The change copy is taken before duplicating, scaling and assigning the layer, so that it
        // holds the state before the transfer.
        model::aenderungskopie_anlegen(pw.funktionsnummer);
        if (duplizieren) model::auswahl_duplizieren();
        if (skalieren) model::auswahl_auf_ebenenmassstab_skalieren(neuer_massstab);
        model::auswahl_ebene_setzen(uint8_t(wahl));
        pw.zeichnung_geaendert = 1;
    }
    // Without duplicating, the selection ends here, whether its objects were moved or left on the
    // old layer.
    if (!duplizieren && auswahl_da()) model::auswahl_aufheben(pw.funktionsnummer);
    pw.teilaufbau = 0;
    // A grid that does not follow the scale keeps its real spacing.
    if (files::dateiwerte.raster_massstabsabhaengig == 0 && neuer_massstab > 0)
        pw.rasterabstand_x = raster / neuer_massstab;
    // This runs whether or not the spacing was converted, so x and y are equal after a layer
    // switch.
    pw.rasterabstand_y = pw.rasterabstand_x;
    // The walls of the layer left and of the layer entered are merged.
    if (verlassen != pw.aktuelle_ebene) tools::ebenenwechsel_verschneiden(verlassen, pw.aktuelle_ebene);
    // Fillet, chamfer and construction distances keep their real size on a
    // layer of another scale (ebenen_auffrischen rescales them).
    ebenen_auffrischen();
    Figurzeichnen();
}

// Makes sub-layer s of the current layer current, then asks about the selection. The switch is
// made before the question, so answering no keeps the objects where they are but does not undo the
// switch.
void TFenster::unterebene_aktivieren(int s)
{
    if (!model::unterebene_vorhanden(pw.aktuelle_ebene, s)) return;
    model::unterebene_aktuell_setzen(s);
    if (auswahl_da()) {
        const auto antwort = platform::meldung(
            QStringLiteral("Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"),
            platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein);
        // Moved, the selection stays selected on its new sub-layer; kept where it was, it is let go.
        if (antwort == platform::Antwort::ja) {
            model::aenderungskopie_anlegen(pw.funktionsnummer);
            // The call names no target, so the new sub-layer has to be set as current beforehand.
            model::auswahl_unterebene_setzen();
            pw.zeichnung_geaendert = 1;
        } else {
            model::auswahl_aufheben(pw.funktionsnummer);
        }
    }
    ebenen_auffrischen();
    Figurzeichnen();
}

// ---- The layer commands ----

void TFenster::ebenenmanager_zeigen()
{
    // The manager is created once as a child of the window and found again from then on, so it
    // keeps its position and size between openings.
    auto* m = findChild<TEbenenmanager*>();
    if (!m) m = new TEbenenmanager(this);
    m->lesedaten();
    m->show();
    m->raise();
    // The command is checkable, so triggering it again would remove the tick while the window is
    // still open; this sets it again.
    aktion("Ebenenmanager1")->setChecked(true);
}

// Nothing stays selected for editing: neither a selection nor the element
// whose edit points show.
void TFenster::alles_abwaehlen()
{
    // Edit points can show without a selection, so they are tested separately. When neither is
    // there, nothing is cleared.
    if (auswahl_da() || pw.stuetzpunkte_sichtbar) {
        clr();
        fenster::stuetzpunkte_loeschen();
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.einzelobjekt_bearbeitung = 0;
        pw.teilaufbau = 0;
    }
}

void TFenster::ebene_neu()
{
    // A selection carried into the new layer would be offered for moving at
    // the next layer switch.
    alles_abwaehlen();
    // 0 means that no layer is free. Then no dialog appears, and just the deselection and the
    // refresh take place.
    const int n = model::erste_freie_ebene();
    if (n != 0) {
        TEbeneNeu d(false, this);
        // The free number serves for the suggested name; ebene_anlegen is given the name, the
        // sub-layers and the scale, but no number.
        d.Edit1->setText(model::ebene_standardname(n));
        if (d.exec() == QDialog::Accepted) model::ebene_anlegen(d.Edit1->text(), d.unterebenen(), d.massstab());
    }
    pw.fadenkreuz_ungueltig = 1;
    ebenen_auffrischen();
    Figurzeichnen();
}

void TFenster::ebene_bearbeiten()
{
    // The number is held for the whole method, so renaming, scale and protection apply to the
    // layer that was current when the dialog opened.
    const int l = pw.aktuelle_ebene;
    if (!model::ebene_vorhanden(l)) return;
    TEbeneNeu d(true, this);
    if (d.exec() == QDialog::Accepted) {
        model::ebene_umbenennen(l, d.Edit1->text());
        model::ebenenmassstab_aendern(l, d.massstab());
        const bool schutz = d.CheckBox8->isChecked();
        model::ebene_schuetzen(l, schutz);
        // Deselecting follows only when protection is set, so that nothing on the layer just
        // protected remains open for editing; lifting it leaves the selection alone.
        if (schutz) alles_abwaehlen();
    }
    // Set whether the dialog was accepted or cancelled, like the refresh and redraw after it.
    pw.fadenkreuz_ungueltig = 1;
    ebenen_auffrischen();
    Figurzeichnen();
}

// The next (+1) or previous (-1) layer, where there is one.
void TFenster::ebene_weiterschalten(int richtung)
{
    const int l = pw.aktuelle_ebene + richtung;
    // Just the direct neighbour is tried, with no skipping of gaps and no wrapping round: with
    // layers 1 and 3 present and 1 current, going forward finds no layer 2 and does nothing. The
    // upper bound is tested before ebene_vorhanden is asked.
    if (richtung > 0 && l <= model::ebenenanzahl && model::ebene_vorhanden(l)) ebene_aktivieren(l);
    // Whether the lower layer exists is left to ebene_aktivieren, which returns at once if it does
    // not.
    if (richtung < 0 && l >= 1) ebene_aktivieren(l);
}

void TFenster::unterebene_neu()
{
    // 0 means that the current layer has no free sub-layer left; the dialog is then left out.
    const int n = model::erste_freie_unterebene(pw.aktuelle_ebene);
    if (n != 0) {
        TUnterebeneNeu d(false, this);
        d.Edit1->setText(model::unterebene_standardname(n));
        if (d.exec() == QDialog::Accepted) model::unterebene_anlegen(d.Edit1->text());
    }
    pw.fadenkreuz_ungueltig = 1;
    ebenen_auffrischen();
    Figurzeichnen();
}

void TFenster::unterebene_bearbeiten()
{
    const int l = pw.aktuelle_ebene, s = pw.aktuelle_unterebene;
    if (!model::unterebene_vorhanden(l, s)) return;
    clr();
    TUnterebeneNeu d(true, this);
    if (d.exec() == QDialog::Accepted) {
        model::unterebene_umbenennen(l, s, d.Edit1->text());
        const bool schutz = d.CheckBox1->isChecked();
        model::unterebene_schuetzen(l, s, schutz);
        if (schutz) alles_abwaehlen();
    }
    pw.fadenkreuz_ungueltig = 1;
    ebenen_auffrischen();
    Figurzeichnen();
}

// The layer bar's display modes: 0 the current one, 1 all, 2 the chosen ones.
void TFenster::ebenenanzeige_setzen(int modus)
{
    // Mode 0 to 2 belongs to SpeedButton74 to 76. Clicking a button that is already lit would
    // switch its check mark off; the refresh sets it from the mode again.
    pw.ebenenanzeigemodus = uint8_t(modus);
    ebenen_auffrischen();
    Figurzeichnen();
}

void TFenster::unterebenenanzeige_setzen(int modus)
{
    const int l = pw.aktuelle_ebene;
    // Each layer keeps its own sub-layer mode, so switching layers can change which of the
    // sub-layer buttons is lit.
    if (l >= 1 && l <= model::ebenenanzahl) pw.unterebenenanzeigemodus[size_t(l)] = uint8_t(modus);
    ebenen_auffrischen();
    Figurzeichnen();
}

namespace {

// Gives position, size, visibility and reduced state of the layer manager. A hidden window still
// reports its geometry; no value is returned while the window has not been created.
std::optional<fenster::Tfensterplatzierung> ebenenmanager_platzierung(const TFenster& f)
{
    auto* m = f.findChild<TEbenenmanager*>();
    if (!m) return std::nullopt;
    const QRect g = m->geometry();
    return fenster::Tfensterplatzierung{g.x(), g.y(), g.width(), g.height(), m->isVisible(), m->reduziert()};
}

} // namespace

// Connects menu entries, lists, platform hooks and the scale panel to the layer methods. The menu
// actions, both lists and the scale panel must exist by then. Calling it twice would connect the
// signals twice.
void TFenster::ebenen_anschluesse_einrichten()
{
    // The dynamic entries and the two combo boxes.
    for (int i = 1; i <= model::ebenenanzahl; ++i) {
        connect(ebenenmenue_[i - 1], &QAction::triggered, this, [this, i] { ebene_aktivieren(i); });
        connect(unterebenenmenue_[i - 1], &QAction::triggered, this, [this, i] { unterebene_aktivieren(i); });
        ebenenmenue_[i - 1]->setEnabled(true);
        unterebenenmenue_[i - 1]->setEnabled(true);
    }
    new Tzeichnerbeibedarf(ebenenliste_, false);
    new Tzeichnerbeibedarf(unterebenenliste_, true);
    // A list without a current row reports -1, which is ignored. The number comes from the row's
    // data because rows and layer numbers need not agree: with layers 1 and 3, the second row
    // stands for 3.
    connect(ebenenliste_, &QComboBox::currentIndexChanged, this,
            [this](int i) { if (i >= 0) ebene_aktivieren(ebenenliste_->itemData(i).toInt()); });
    connect(unterebenenliste_, &QComboBox::currentIndexChanged, this,
            [this](int i) { if (i >= 0) unterebene_aktivieren(unterebenenliste_->itemData(i).toInt()); });
    auto& o = platform::oberflaeche();
    // The hooks hold the window's pointer, so they must not be called once the window is gone.
    o.ebene_aktivieren = [this](int l) { ebene_aktivieren(l); };
    o.unterebene_aktivieren = [this](int s) { unterebene_aktivieren(s); };
    for (const char* n : {"AktuellerPlanteil1", "Aktivieren1"})
        if (QMenu* m = menue(QString::fromLatin1(n))) m->setEnabled(true);

    fenster::fensteranschluesse().ebenenmanager_platzierung = [this] { return ebenenmanager_platzierung(*this); };

    // "Alle Ebenen und Unterebenen sichtbar"
    if (QAction* a = aktion("Allesichtbar")) {
        a->setEnabled(true);
        // toggled also fires when the program changes the tick, unlike triggered, so the dependent
        // entries follow in both cases.
        connect(a, &QAction::toggled, this, [this](bool an) { allesichtbar_gewechselt(an); });
    }

    // The scale panel edits the layer's own scale, or the drawing's.
    massstabanzeige_->installEventFilter(
        new Tdruckfilter(massstabanzeige_, Qt::LeftButton, [this] { massstab_bearbeiten(); }));
}

void TFenster::allesichtbar_gewechselt(bool an)
{
    // Choosing single layers or sub-layers is disabled as long as everything is shown, and enabled
    // again when the tick is removed.
    for (const char* n : {"SichtbarePlanteile1", "SichtbareFolien1"})
        if (QAction* b = aktion(QString::fromLatin1(n))) b->setEnabled(!an);
    ebenenmanager_auffrischen();
}

void TFenster::ebenenmanager_auffrischen()
{
    if (auto* m = findChild<TEbenenmanager*>(); m && m->isVisible()) m->lesedaten();
}

void TFenster::massstab_bearbeiten()
{
    const int l = pw.aktuelle_ebene;
    const bool eigen = l >= 1 && l <= model::ebenenanzahl && pw.ebenenmassstab[size_t(l)] != 0;
    // A layer with a scale of its own leads to the layer dialog; a stored 0 leads to the project
    // options. A disabled command is not run from here.
    if (QAction* a = aktion(eigen ? "AktuellenPlanteilbearbeiten1" : "Projektoptionen1"); a && a->isEnabled())
        a->trigger();
}

void TFenster::sichtbare_ebenen_waehlen(bool unterebenen)
{
    TSichtbareEbenen d(unterebenen, this);
    if (d.exec() == QDialog::Accepted) {
        ebenen_auffrischen();
        Figurzeichnen();
    }
    pw.fadenkreuz_ungueltig = 1;
}

void TFenster::ebene_loeschen_befehl(bool unterebene)
{
    const QString was = unterebene ? QStringLiteral("die aktuelle Unterebene") : QStringLiteral("die aktuelle Ebene");
    if (platform::meldung(QStringLiteral("Wollen Sie ") + was + QStringLiteral(" wirklich löschen?"),
                          platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein) != platform::Antwort::ja)
        return;
    clr();
    // clr comes before the deletion. If the model reports false, the method ends without refresh
    // or redraw.
    const bool ok = unterebene ? model::unterebene_loeschen(pw.aktuelle_unterebene, pw.funktionsnummer)
                               : model::ebene_loeschen(pw.aktuelle_ebene, pw.funktionsnummer);
    if (!ok) return;
    ebenen_auffrischen();
    Figurzeichnen();
}

void TFenster::ebenen_sortieren(bool unterebenen)
{
    TEbenenSortieren d(unterebenen, this);
    // The callback refreshes menus and drawing while the modal dialog is still open, so the new
    // order is visible before it closes.
    d.geaendert = [this] {
        ebenen_auffrischen();
        Figurzeichnen();
    };
    d.exec();
}

void TFenster::ebene_exportieren(bool unterebene)
{
    // A reference to one of the two export flags: it is 1 just for the length of the export call
    // and has to return to 0 afterwards, also when nothing was written.
    uint8_t& schalter = unterebene ? pw.export_nur_unterebene : pw.export_nur_ebene;
    // A part written elsewhere leaves the drawing as unsaved as it was.
    const uint8_t geaendert = pw.zeichnung_geaendert;
    schalter = 1;
    zeichnung_exportieren(1, unterebene ? QStringLiteral("Aktuelle Unterebene exportieren")
                                        : QStringLiteral("Aktuelle Ebene exportieren"));
    schalter = 0;
    pw.zeichnung_geaendert = geaendert;
    pw.teilaufbau = 0;
    Figurzeichnen();
}

void TFenster::ebenenschutz_umschalten(bool unterebene)
{
    const int l = pw.aktuelle_ebene, s = pw.aktuelle_unterebene;
    // The new state is the opposite of what the model holds, not of the action's tick, which Qt
    // has already switched on the click; ebenen_auffrischen then brings the tick into line with
    // the model.
    const bool an = unterebene ? !model::unterebene_geschuetzt(l, s) : !model::ebene_geschuetzt(l);
    unterebene ? model::unterebene_schuetzen(l, s, an) : model::ebene_schuetzen(l, an);
    // Nothing on a protected layer stays selected for editing.
    if (an && (pw.auswahl_vorhanden || pw.stuetzpunkte_sichtbar)) {
        clr();
        model::auswahl_aufheben(pw.funktionsnummer);
        pw.teilaufbau = 0;
        Figurzeichnen();
    }
    ebenen_auffrischen();
}

// Layer bar: display modes, select and delete, after the sub-layer list.
void TFenster::ebenenleiste_aufbauen()
{
    if (!ebenenleiste_) return;
    QAction* vor = nullptr;
    for (QAction* a : ebenenleiste_->actions())
        if (ebenenleiste_->widgetForAction(a) == unterebenenliste_) vor = a;
    const QList<QAction*> alle = ebenenleiste_->actions();
    const int pos = vor ? int(alle.indexOf(vor)) + 1 : int(alle.size());
    // The action now following the list is the fixed insertion point. With the list at index 3 of
    // 6, pos is 4 and alle[4] is used; with the list last, pos equals the size and a null pointer
    // makes insertAction append.
    QAction* danach = pos < alle.size() ? alle[pos] : nullptr;
    auto knopf = [&](const QString& name, const QString& hinweis, const QString& text, bool umschaltbar) {
        QAction* a = new QAction(text, this);
        a->setObjectName(name);
        a->setToolTip(hinweis);
        a->setCheckable(umschaltbar);
        aktionen_.insert(name, a);
        // Inserting each time before the same action keeps the buttons in the order of creation
        // from left to right.
        ebenenleiste_->insertAction(danach, a);
        return a;
    };
    const char* ebenenhinweise[] = {"Nur aktive Ebene sichtbar", "Alle Ebenen sichtbar", "Ausgewählte Ebenen sichtbar"};
    const char* unterhinweise[] = {"Aktuelle Unterebene sichtbar", "Alle Unterebenen sichtbar",
                                   "Ausgewählte Unterebenen sichtbar"};
    const char* texte[] = {"1", "A", "M"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = knopf(QStringLiteral("SpeedButton%1").arg(74 + i), QString::fromUtf8(ebenenhinweise[i]),
                           QStringLiteral("E") + QLatin1String(texte[i]), true);
        // The bar creates the button's widget on insertion, so it can be fetched only now. It is
        // also the filter's parent, and the filter goes when the button goes.
        if (QWidget* w = ebenenleiste_->widgetForAction(a))
            w->installEventFilter(
                new Tdruckfilter(w, Qt::RightButton, [this] { aktion("SichtbarePlanteile1")->trigger(); }));
    }
    for (int i = 0; i < 3; ++i) {
        QAction* a = knopf(QStringLiteral("SpeedButton%1").arg(77 + i), QString::fromUtf8(unterhinweise[i]),
                           QStringLiteral("U") + QLatin1String(texte[i]), true);
        if (QWidget* w = ebenenleiste_->widgetForAction(a))
            w->installEventFilter(
                new Tdruckfilter(w, Qt::RightButton, [this] { aktion("SichtbareFolien1")->trigger(); }));
    }
    const struct {
        const char *name, *hinweis, *text;
    } befehlsknoepfe[] = {
        {"SpeedButton46", "Aktuelle Ebene markieren", "ME"},
        {"SpeedButton48", "Aktuelle Ebene löschen", "XE"},
        {"SpeedButton49", "Aktuelle Unterebene markieren", "MU"},
        {"SpeedButton51", "Aktuelle Unterebene löschen", "XU"},
    };
    // These act once and carry no state, so they are not checkable. The hints contain umlauts and
    // are read as UTF-8, while names and captions are plain ASCII.
    for (const auto& k : befehlsknoepfe)
        knopf(QLatin1String(k.name), QString::fromUtf8(k.hinweis), QLatin1String(k.text), false);
}

void TFenster::ebenenbefehle_verbinden()
{
    using fenster::Tbefehl;
    constexpr auto an = fenster::Tfreigabe::an;

    // Layer and sub-layer commands mostly share a method, with true meaning the sub-layer. The
    // designated initialisers must follow the order in which Tbefehl declares its fields; a field
    // left out takes its default.
    befehle_binden({
        // ---- The layer manager ----
        {.name = "Ebenenmanager1", .hilfe = 10306, .arbeit = [this] { ebenenmanager_zeigen(); }, .freigabe = an,
         .umschaltbar = true},

        // ---- Menu "Ebenen" ----
        {.name = "NeuerPlanteil1", .hilfe = 521, .arbeit = [this] { ebene_neu(); }, .freigabe = an},
        {.name = "AktuellenPlanteilbearbeiten1", .hilfe = 519, .arbeit = [this] { ebene_bearbeiten(); }, .freigabe = an},
        {.name = "NchsterPlanteil1", .hilfe = 1, .arbeit = [this] { ebene_weiterschalten(1); }, .freigabe = an},
        {.name = "VorherigerPlanteil1", .hilfe = 1, .arbeit = [this] { ebene_weiterschalten(-1); }, .freigabe = an},
        {.name = "SichtbarePlanteile1", .hilfe = 520, .arbeit = [this] { sichtbare_ebenen_waehlen(false); },
         .freigabe = an},
        {.name = "SichtbareFolien1", .hilfe = 509, .arbeit = [this] { sichtbare_ebenen_waehlen(true); },
         .freigabe = an},
        // "Sichtbarkeit wechseln" only brings the layer manager up to date.
        {.name = "Sichtbarkeitwechseln2", .arbeit = [this] { ebenenmanager_auffrischen(); }, .freigabe = an},
        {.name = "Sichtbarkeitwechseln1", .arbeit = [this] { ebenenmanager_auffrischen(); }, .freigabe = an},
        {.name = "AktuellenPlanteillschen1", .hilfe = 10302, .arbeit = [this] { ebene_loeschen_befehl(false); },
         .freigabe = an},
        {.name = "AktuelleFolielschen1", .hilfe = 10402, .arbeit = [this] { ebene_loeschen_befehl(true); },
         .freigabe = an},
        {.name = "Ebenensortieren1", .hilfe = 10305, .arbeit = [this] { ebenen_sortieren(false); }, .freigabe = an},
        {.name = "Unterebenensortieren1", .hilfe = 10405, .arbeit = [this] { ebenen_sortieren(true); }, .freigabe = an},
        {.name = "AktuellenPlanteilspeichern1", .hilfe = 10304, .arbeit = [this] { ebene_exportieren(false); },
         .freigabe = an},
        {.name = "AktuelleFoliespeichern1", .hilfe = 10404, .arbeit = [this] { ebene_exportieren(true); },
         .freigabe = an},
        {.name = "AktuelleEbeneschtzen1", .arbeit = [this] { ebenenschutz_umschalten(false); }, .freigabe = an,
         .umschaltbar = true},
        {.name = "AktuelleUnterebeneschtzen1", .arbeit = [this] { ebenenschutz_umschalten(true); }, .freigabe = an,
         .umschaltbar = true},

        // ---- Menu "Unterebenen" ----
        {.name = "NeueFolie1", .hilfe = 510, .arbeit = [this] { unterebene_neu(); }, .freigabe = an},
        {.name = "AktuelleFoliebearbeiten1", .hilfe = 508, .arbeit = [this] { unterebene_bearbeiten(); },
         .freigabe = an},
    });

    // ---- Layer bar (ebenenleiste_aufbauen) ----
    std::vector<Tbefehl> knoepfe;
    // i is captured by value and is the display mode itself, so SpeedButton76 sets mode 2.
    for (int i = 0; i < 3; ++i) {
        knoepfe.push_back({.name = QStringLiteral("SpeedButton%1").arg(74 + i), .hilfe = 520,
                           .arbeit = [this, i] { ebenenanzeige_setzen(i); }});
    }
    for (int i = 0; i < 3; ++i) {
        knoepfe.push_back({.name = QStringLiteral("SpeedButton%1").arg(77 + i), .hilfe = 509,
                           .arbeit = [this, i] { unterebenenanzeige_setzen(i); }});
    }
    // The two select buttons trigger the menu commands instead of doing the work themselves, so
    // menu and bar behave alike; the two delete buttons call the same method as their menu
    // entries.
    knoepfe.insert(knoepfe.end(), {
        {.name = "SpeedButton46", .arbeit = [this] { aktion("AktiverPlanteil1")->trigger(); }},
        {.name = "SpeedButton48", .arbeit = [this] { ebene_loeschen_befehl(false); }},
        {.name = "SpeedButton49", .arbeit = [this] { aktion("AktiveEbene2")->trigger(); }},
        {.name = "SpeedButton51", .arbeit = [this] { ebene_loeschen_befehl(true); }},
    });
    befehle_binden(knoepfe);
}
