/*
 * Runs the sheet commands and keeps the sheet menu, the navigation and the sheet panel in step
 * with the sheet table. The current sheet lives in pw, both as live values and as an entry in the
 * tables, and sheet numbers start at 1. New, edit and delete change the tables first, then
 * captions and visibility, and finish with a redraw. Menu entries, arrows, number field and print
 * job all switch sheets through blatt_aktivieren, which does the real change in druck and then
 * updates the surface.
 */
#include "mainwindow/blattbefehle.h"

#include "layers_views_print/blattwechsel.h"
#include "layers_views_print/druckauftrag.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/druckerseite.h"
#include "mainwindow/fenster.h"
#include "mainwindow/forms/projektoptionen_dialog.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

using model::pw;

namespace fenster {

namespace {

// Null when the menu or the entry does not exist; callers check for it.
QAction* eintrag(const TFenster& f, int32_t n)
{
    // The entries are children of their menu: a search of the whole window
    // would walk every control for each of them.
    const QMenu* m = f.menue(QStringLiteral("AktuellesBlatt1"));
    return m ? m->findChild<QAction*>(QStringLiteral("Blattmenue%1").arg(n), Qt::FindDirectChildrenOnly) : nullptr;
}

void blattbefehle_freigeben(TFenster& f, bool an)
{
    for (const char* n : {"AktuellesBlatt1", "AktuellesBlattlschen1", "AktuellesBlattbearbeiten1"})
        if (QAction* a = f.aktion(QString::fromLatin1(n))) a->setEnabled(an);
    // The submenu has the same object name as its action and is switched along with it.
    if (QMenu* m = f.findChild<QMenu*>(QStringLiteral("AktuellesBlatt1"))) m->setEnabled(an);
}

void haken_setzen(TFenster& f)
{
    // Goes through all possible entries, so the mark of the previous sheet is cleared in the same
    // pass.
    for (int32_t n = 1; n <= druck::hoechste_blattanzahl; ++n)
        if (QAction* a = eintrag(f, n)) a->setChecked(n == pw.aktuelles_blatt);
}

void zeige_blatt(TFenster& f)
{
    if (auto* p = f.findChild<QLabel*>(QStringLiteral("Panel24")))
        p->setText(pw.blattnamen[size_t(pw.aktuelles_blatt)] + QStringLiteral("  ") +
                   QString::number(pw.blattbreite) + QLatin1Char('*') + QString::number(pw.blatthoehe) +
                   QStringLiteral(" mm"));
}

// The sheet options dialog preset with a sheet name; true on OK. After OK
// the printer page is matched to the new format and the whole sheet shown.
bool blattdialog(TFenster& f, const QString& name, QString& neuer_name)
{
    TProjektoptionen d(&f, true);
    d.Edit4->setText(name);
    if (d.exec() != QDialog::Accepted) return false;
    neuer_name = d.Edit4->text();
    // The print margins depend on the sheet size, so they are worked out again once the dialog has
    // been accepted.
    druckerseite_einrichten();
    f.ebenenliste_fuellen();
    druck::ausschnitt_vollbild();
    return true;
}

void neues_blatt(TFenster& f)
{
    // The help question is asked here because the table rows below carry no topic; with topic 0
    // the wrapper always runs the work.
    if (f.hilfe_statt_befehl(10750)) return;
    // A full table refuses; the dialog must not change the current sheet instead.
    if (pw.blattanzahl >= druck::hoechste_blattanzahl) {
        platform::meldung(QStringLiteral("Es können höchstens %1 Blätter angelegt werden.")
                              .arg(druck::hoechste_blattanzahl),
                          platform::Meldungsart::warnung);
        return;
    }
    // The table keeps the current sheet as it is; the dialog edits the values.
    f.setblatt();
    QString name;
    // The suggested name counts on from the present number: with three sheets it is "Blatt 4".
    if (blattdialog(f, QStringLiteral("Blatt ") + QString::number(pw.blattanzahl + 1), name)) {
        druck::blatt_anhaengen(name);
        // From here on pw.aktuelles_blatt is taken as the number of the sheet just added.
        blattmenue_beschriften(f, pw.aktuelles_blatt);
        if (QAction* a = eintrag(f, pw.aktuelles_blatt)) a->setVisible(true);
        // A lone sheet has no visible entry, so the first one has to appear together with the
        // second.
        if (QAction* a = eintrag(f, 1)) a->setVisible(true);
        haken_setzen(f);
        f.setblatt();
        blattbefehle_freigeben(f, true);
        pw.zeichnung_geaendert = 1;
    }
    // Panel and drawing are refreshed after a cancelled dialog too.
    zeige_blatt(f);
    pw.teilaufbau = 0;
    f.Figurzeichnen();
}

void blatt_bearbeiten(TFenster& f)
{
    if (f.hilfe_statt_befehl(10753)) return;
    QString name;
    // Index 0 is not a sheet; a current number below 1 edits the name of sheet 1.
    const size_t c = size_t(std::max<int32_t>(pw.aktuelles_blatt, 1));
    if (blattdialog(f, pw.blattnamen[c], name)) {
        pw.blattnamen[c] = name;
        // The caption takes its size from pw.blaetter, not from the live values, so setblatt comes
        // before it.
        f.setblatt();
        blattmenue_beschriften(f, int32_t(c));
        pw.zeichnung_geaendert = 1;
    }
    zeige_blatt(f);
    pw.teilaufbau = 0;
    f.Figurzeichnen();
}

void blatt_loeschen(TFenster& f)
{
    if (f.hilfe_statt_befehl(10752)) return;
    // The last sheet cannot be deleted.
    if (pw.blattanzahl <= 1) return;
    // The question comes only when a view uses the sheet, and any answer but yes keeps it.
    if (druck::blatt_in_ansicht(pw.aktuelles_blatt) &&
        platform::meldung(QStringLiteral("Das Blatt wird in einer Ansicht verwendet, trotzdem löschen?"),
                          platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein) != platform::Antwort::ja)
        return;
    druck::aktuelles_blatt_entfernen();
    // Removal can change the sheet behind every number, so all entries are written anew. Going
    // from three sheets to two leaves entries 1 and 2 visible and blanks the third; going to one
    // hides them all.
    for (int32_t n = 1; n <= druck::hoechste_blattanzahl; ++n) {
        blattmenue_beschriften(f, n);
        if (QAction* a = eintrag(f, n)) a->setVisible(n <= pw.blattanzahl && pw.blattanzahl > 1);
    }
    if (pw.blattanzahl <= 1) blattbefehle_freigeben(f, false);
    pw.zeichnung_geaendert = 1;
    // Marks, navigation, panel and redraw follow from activating whichever sheet is now current.
    blatt_aktivieren(f, pw.aktuelles_blatt);
}

// Next or previous sheet from the navigation, shown whole.
void blatt_wechseln(TFenster& f, int32_t n)
{
    // The arrows pass the current number minus or plus one unchecked; at either end the result
    // falls outside the range and is ignored here.
    if (n < 1 || n > pw.blattanzahl || n == pw.aktuelles_blatt) return;
    blatt_aktivieren(f, n);
    druck::ausschnitt_vollbild();
}

// A click on the sheet panel edits the sheet.
class Tklickfilter : public QObject {
public:
    Tklickfilter(QObject* eltern, std::function<void()> arbeit) : QObject(eltern), arbeit_(std::move(arbeit)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Acts on the release of the left button and still passes the event on, so the label
        // handles it as usual.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            arbeit_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> arbeit_;
};

} // namespace

// Writes captions such as "Blatt 2     420 * 297". A number without a sheet gets an empty caption,
// which lets the delete command run over all entries.
void blattmenue_beschriften(TFenster& f, int32_t n)
{
    QAction* a = eintrag(f, n);
    if (!a) return;
    if (n < 1 || n > pw.blattanzahl) {
        a->setText(QString());
        return;
    }
    const auto& b = pw.blaetter[size_t(n)];
    a->setText(pw.blattnamen[size_t(n)] + QStringLiteral("     ") + QString::number(b.breite) +
               QStringLiteral(" * ") + QString::number(b.hoehe));
}

void blatt_aktivieren(TFenster& f, int32_t n)
{
    // When the sheet cannot be activated, marks, panel and drawing stay as they are.
    if (!druck::blatt_aktivieren(n)) return;
    haken_setzen(f);
    f.blattnavigation_aktualisieren();
    zeige_blatt(f);
    // The print job activates its sheets itself; the surface follows when it ends.
    if (druck::druckwerte.druck_laeuft) return;
    pw.teilaufbau = 0;
    f.Figurzeichnen();
}

namespace {

// A typed sheet number changes the sheet; the arrows follow.
void blattnummer_eingegeben(TFenster& f, const QString& t)
{
    bool zahl = false;
    // Only the low eight bits count: 258 is read as 2, while 256 gives 0 and is ignored.
    const int n = t.trimmed().toInt(&zahl) & 0xFF;
    if (zahl && n != 0 && n != pw.aktuelles_blatt && n <= pw.blattanzahl) blatt_wechseln(f, n);
    // Set after every change of the text, even an unusable one. On sheet 1 of 3 the first button
    // is off and the second on.
    if (auto* k = f.findChild<QToolButton*>(QStringLiteral("SpeedButton63"))) k->setEnabled(pw.aktuelles_blatt >= 2);
    if (auto* k = f.findChild<QToolButton*>(QStringLiteral("SpeedButton64")))
        k->setEnabled(pw.aktuelles_blatt < pw.blattanzahl);
}

} // namespace

void blattbefehle_verbinden(TFenster& f)
{
    // Only the command for a new sheet is enabled by binding; editing and deleting become usable
    // through blattbefehle_freigeben once a sheet has been added.
    f.befehle_binden({
        {.name = "NeuesBlatt1", .arbeit = [&f] { neues_blatt(f); }, .freigabe = Tfreigabe::an},
        {.name = "AktuellesBlattbearbeiten1", .arbeit = [&f] { blatt_bearbeiten(f); }},
        {.name = "AktuellesBlattlschen1", .arbeit = [&f] { blatt_loeschen(f); }},
    });
}

void blatt_anschluesse_einrichten(TFenster& f)
{
    // All possible entries are connected and enabled once; later only their visibility and
    // captions change.
    for (int32_t n = 1; n <= druck::hoechste_blattanzahl; ++n)
        if (QAction* a = eintrag(f, n)) {
            QObject::connect(a, &QAction::triggered, &f, [&f, n] { blatt_aktivieren(f, n); });
            a->setEnabled(true);
        }
    if (auto* k = f.findChild<QToolButton*>(QStringLiteral("SpeedButton63")))
        QObject::connect(k, &QToolButton::clicked, &f, [&f] { blatt_wechseln(f, pw.aktuelles_blatt - 1); });
    if (auto* k = f.findChild<QToolButton*>(QStringLiteral("SpeedButton64")))
        QObject::connect(k, &QToolButton::clicked, &f, [&f] { blatt_wechseln(f, pw.aktuelles_blatt + 1); });
    // textChanged also fires when code sets the text; a number equal to the current sheet then
    // switches nothing.
    if (auto* e = f.findChild<QLineEdit*>(QStringLiteral("Edit2")))
        QObject::connect(e, &QLineEdit::textChanged, &f, [&f](const QString& t) { blattnummer_eingegeben(f, t); });
    // The sheet panel opens the sheet's options.
    if (auto* p = f.findChild<QLabel*>(QStringLiteral("Panel24"))) {
        p->setCursor(Qt::PointingHandCursor);
        p->setToolTip(QStringLiteral("Aktuelles Blatt"));
        // A label has no clicked signal, so a filter owned by the label watches its mouse events.
        p->installEventFilter(new Tklickfilter(p, [&f] { blatt_bearbeiten(f); }));
    }
    // The hook holds a reference to the window, so the window must live as long as the print job
    // may call it.
    druck::druckanschluesse().blatt_aktivieren = [&f](int32_t n) { blatt_aktivieren(f, n); };
}

} // namespace fenster
