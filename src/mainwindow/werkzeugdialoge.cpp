/*
 * Connects the hooks that the tools, model and input code call to the dialogs and widgets of one
 * main window. `werkzeugdialoge_anmelden` fills these hooks with lambdas, so a tool can ask for a
 * number, a text or the text defaults without knowing a widget. Text values travel between the
 * text panel, `fensterwerte` and `tools::textwerkzeug`, which remembers the last font and height
 * for when the panel is absent. The drawing surface and the text properties action are looked up
 * during registration, so they must exist before it.
 */
#include "mainwindow/werkzeugdialoge.h"

#include "mainwindow/forms/eingabedialoge.h"

#include "model/informationsanschluesse.h"
#include "input/fensterwerte.h"
#include "model/programmwerte.h"
#include "input/eingabe.h"
#include "mainwindow/panel_text.h"
#include "mainwindow/textmenue.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/modellwerte.h"
#include "model/planwerte.h"
#include "model/zahltext.h"
#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "tools/forms/texteditor_form.h"
#include "tools/forms/texteigenschaften_form.h"
#include "tools/forms/verlaufinformation_form.h"
#include "tools/texte.h"
#include "tools/texte_eingabe.h"

#include "model/auswahl.h"
#include "platform/waechter.h"
#include "tools/werkzeug_anschluesse.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>

namespace fenster {

void wieder_aktiv(QWidget* fenster)
{
    fenster->activateWindow();
    // Input readiness returns only when no modal dialog is left: closing the inner of two nested
    // dialogs must not open the window for input under the outer one.
    if (fenster->isVisible() && !QApplication::activeModalWidget()) fensterwerte.eingabebereitschaft = 1;
}

namespace {

// Gives the window that opened a modal dialog its activation back once the
// dialog is gone, as the desktop does where a window manager runs; without
// one (or offscreen) the main window would take no click until activated by
// hand (the layer dialogs, file dialogs, every modal form).
class Tdialogende : public QObject {
public:
    // The window becomes the parent, so the filter is deleted with it and Qt then drops it from
    // the application.
    explicit Tdialogende(QWidget* fenster) : QObject(fenster), fenster_(fenster) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sees the events of the whole application, so the cheap type test comes first.
        // Each path returns false, which lets the event go on to its receiver.
        if (e->type() != QEvent::Hide || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w->windowModality() == Qt::NonModal || w == fenster_) return false;
        // The owner is the window that holds the dialog's parent. A dialog opened from another
        // dialog has that dialog as owner and is passed over here.
        QWidget* eigner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (eigner != fenster_) return false;
        // Runs from the event loop, after the Hide event has been dealt with, and tests the state
        // again: a dialog or popup that opened in the meantime keeps the activation. With the
        // window as context, the call is dropped if the window dies first.
        QTimer::singleShot(0, fenster_, [f = fenster_] {
            if (f && f->isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                wieder_aktiv(f);
        });
        return false;
    }

private:
    // Becomes null by itself when the window is destroyed, which the delayed call tests for.
    QPointer<QWidget> fenster_;
};

} // namespace

// Call once per window: a second call would install another filter and connect the text properties
// action twice. The stored lambdas keep the plain window pointer, so the window has to live as
// long as the hooks can be called.
void werkzeugdialoge_anmelden(QWidget* fenster)
{
    if (qApp) qApp->installEventFilter(new Tdialogende(fenster));
    // TEingabefenster: one number in a range.
    tools::werkzeuganschluesse().wert_abfragen = [fenster](const QString& titel, const QString& text,
                                                           const QString& einheit, double& wert, double minimum,
                                                           double maximum) {
        // The current value goes in as the start value. Without a result `wert` stays untouched
        // and the caller gets false.
        const auto w = zahl_eingeben(fenster, titel, text, einheit, minimum, maximum, wert);
        if (!w) return false;
        wert = *w;
        return true;
    };
    model::informationsanschluesse().verlaufinformation_zeigen = [fenster](int32_t p) {
        tools::verlaufinformation_oeffnen(fenster, p);
    };

    // The text editor and the text panel's font, height and colours.
    auto& t = tools::texteanschluesse();
    // `d` is both input and output: it fills the editor first and is overwritten only after OK.
    t.editor_zeigen = [fenster](tools::Ttexteditordaten& d) {
        tools::TfTextEditor editor(fenster);
        editor.vorbelegen(d);
        const bool ok = editor.exec() == QDialog::Accepted;
        if (ok) d = editor.ergebnis();
        // New texts go on in the editor's colours; a re-edited text keeps its own.
        if (ok && model::pw.fliesstext_bearbeitet == 0) {
            fensterwerte.textfarbe = d.farbe;
            fensterwerte.textzweitfarbe = d.farbe2;
            // The colours are stored in any case; the two colour fields are repainted just while
            // this group is the active one.
            if (panelanschluesse().aktive_gruppe() == QLatin1String("Toolbutton162"))
                for (auto [name, farbe] : {std::pair{"Primaerfarbe", d.farbe}, std::pair{"Sekundaerfarbe", d.farbe2}})
                    if (auto* f = fenster->findChild<TFarbfeld*>(QLatin1String(name))) f->setFarbe(farbe);
        }
        wieder_aktiv(fenster);
        return ok;
    };
    t.vorgaben_lesen = [] {
        tools::Ttextvorgaben v;
        const TTextpanel* panel = textpanel();
        // Without a panel these pointers are null, and each value below falls back to the last one
        // used or to the program's default.
        const QComboBox* schrift = panel ? panel->FontlistCL : nullptr;
        const QComboBox* hoehe = panel ? panel->TexthoeheCL : nullptr;
        const auto& t = tools::textwerkzeug;
        v.schrift = schrift ? schrift->currentText()
                            : (t.letzte_schrift.isEmpty() ? model::pw.standard_schriftname : t.letzte_schrift);
        // A height box that holds no number gives the default height.
        v.hoehe =
            float(model::zahltext_versuchen(hoehe ? hoehe->currentText() : model::pw.standard_texthoehe).value_or(3.5));
        // Without a panel the last height used goes before the default; 0 or less means none is
        // remembered.
        if (!hoehe && t.letzte_hoehe > 0) v.hoehe = t.letzte_hoehe;
        // Out of range gives the default, not the nearest limit: 0.2 and 150 both become 3.5.
        // Written as a negation so that NaN fails it too.
        if (!(v.hoehe >= 0.5f && v.hoehe <= 100)) v.hoehe = 3.5f;
        if (const QComboBox* winkel = panel ? panel->TextwinkelCL : nullptr) {
            // An angle box that holds no number gives angle 0.
            if (const auto w = model::zahltext_versuchen(winkel->currentText()))
                v.winkel = std::clamp(float(*w), -360.0f, 360.0f);
            else
                v.winkel = 0;
        }
        v.farbe = fensterwerte.textfarbe;
        v.farbe2 = fensterwerte.textzweitfarbe;
        return v;
    };
    t.vorgaben_schreiben = [](const QString& schrift, float hoehe) {
        // Remembered before the panel is looked for, so `vorgaben_lesen` finds both values even
        // when no panel exists.
        tools::textwerkzeug.letzte_schrift = schrift;
        tools::textwerkzeug.letzte_hoehe = hoehe;
        TTextpanel* panel = textpanel();
        if (!panel) return;
        panel->FontlistCL->setCurrentText(schrift);
        // Six digits hide the float's binary remainder and the box uses a decimal comma: 2.7f is
        // shown as "2,7".
        panel->TexthoeheCL->setCurrentText(QString::number(double(hoehe), 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    t.winkel_nullen = [] {
        TTextpanel* panel = textpanel();
        if (panel && panel->TextwinkelCL->currentText() != QLatin1String("0"))
            panel->TextwinkelCL->setEditText(QStringLiteral("0"));
    };
    // Typing in place: the surface takes the keys before the menu shortcuts.
    t.eingabemodus = [fenster](bool an) {
        fensterwerte.texteingabe_aktiv = an ? 1 : 0;
        fensterwerte.textbearbeitung_aktiv = an ? 1 : 0;
        if (an) eingabeanschluesse().menuaus();
        else eingabeanschluesse().menuein();
        // Key presses reach only the focused widget, so starting to type moves the focus to the
        // surface; ending leaves the focus where it is.
        if (auto* f = fenster->findChild<TZeichenflaeche*>(); f && an) f->setFocus();
    };
    if (auto* f = fenster->findChild<TZeichenflaeche*>()) {
        f->bei_taste = [](QKeyEvent* e) { return tools::texteingabe_taste(e->key(), e->modifiers(), e->text()); };
        f->tasten_vorrang = [fenster](const QKeyEvent& e) {
            if (!tools::texteingabe.aktiv) return false;
            // Saving stays the menu's: it ends the typing first, as the
            // tool-bar button does.
            const auto* sichern = fenster->findChild<QAction*>(QStringLiteral("Sichern1"));
            // True claims the key for the surface. Only the exact save combination is left to the
            // menu, and an action without a shortcut claims nothing.
            return !(sichern && !sichern->shortcut().isEmpty() &&
                     QKeySequence(e.keyCombination()) == sichern->shortcut());
        };
    }
    eingabeanschluesse().texteingabe_abschliessen = [] { tools::texteingabe_abschliessen(); };
    textmenue_anmelden(fenster);
    auto& p = panelanschluesse();
    p.fliesstext_umbrechen = [](int, const QString&) { tools::texteingabe_umbrechen(); };
    p.schreibmarke_positionieren = [] { tools::texteingabe_zeigen(); };
    // A box of the text panel changed: that attribute of the selected texts.
    p.auswahl_textattribute_setzen = [](int geaendert) {
        auto& m = model::modellwerte;
        const TTextpanel* panel = textpanel();
        auto text = [panel](QComboBox* TTextpanel::*feld) { return panel ? (panel->*feld)->currentText() : QString(); };
        m.textfeld_schriftart = text(&TTextpanel::FontlistCL);
        m.textfeld_hoehe = text(&TTextpanel::TexthoeheCL);
        m.textfeld_winkel = text(&TTextpanel::TextwinkelCL);
        // 1 stands for the font, 2 for the height, 3 for the angle. The three texts are handed
        // over together, and the one flag that is set tells which attribute to change.
        m.schriftart_geaendert = geaendert == 1;
        m.texthoehe_geaendert = geaendert == 2;
        m.textwinkel_geaendert = geaendert == 3;
        platform::waechter("mainwindow/werkzeugdialoge/textattribute", [&] {
            try {
                model::auswahl_textattribute_setzen();
            } catch (const model::Tumwandlungsfehler&) {
                // A box that holds no number leaves the texts as they were.
            }
        });
        // Reached after a conversion error too, so no flag is left over for the next change.
        m.schriftart_geaendert = m.texthoehe_geaendert = m.textwinkel_geaendert = 0;
        model::auswahl_auswerten();
    };
    model::informationsanschluesse().fliesstextinformation_zeigen = [](int32_t p) { tools::fliesstext_editieren(p); };
    if (auto* a = fenster->findChild<QAction*>(QStringLiteral("Texteigenschaften1")))
        QObject::connect(a, &QAction::triggered, fenster, [fenster] { tools::texteigenschaften_zeigen(fenster); });
}

} // namespace fenster
