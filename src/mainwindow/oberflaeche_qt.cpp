/*
 * Gives the platform layer its Qt user interface and keeps the key state of the application.
 * oberflaeche_grundlagen_einrichten fills the hooks and installs one event filter on the
 * application; key events then feed that filter's set of held keys and its Escape flag, which
 * taste_unten and escape_abfragen read. The flag changes only while events are dispatched, so the
 * Escape hook pumps events before it asks. The application object has to exist first: without it
 * the hooks are set, but neither style nor filter is installed.
 */
#include "mainwindow/oberflaeche_qt.h"

#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QSet>

namespace fenster {

namespace {

// Watches without consuming: the base class's answer lets every event go on to its receiver.
class Ttastenbeobachter : public QObject {
public:
    // A set, since one stroke can arrive several times: as ShortcutOverride, as KeyPress, and
    // again for parent widgets.
    QSet<int> unten;
    // Outlasts the release, so that a short tap between two polls is still noticed.
    bool escape = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        // A key that triggers a shortcut may arrive as ShortcutOverride alone, without a KeyPress.
        case QEvent::ShortcutOverride: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Repeats of a held Escape would set the flag again after each poll, and one stroke
            // would cancel twice.
            if (!k->isAutoRepeat()) {
                unten.insert(k->key());
                if (k->key() == Qt::Key_Escape) escape = true;
            }
            break;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat()) unten.remove(k->key());
            break;
        }
        // Releases now go to another application, and the keys would count as held for good. A
        // pending Escape is kept.
        case QEvent::ApplicationDeactivate:
            unten.clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};

Ttastenbeobachter& beobachter()
{
    // Created on first use and never deleted, so it outlives the application object it filters
    // for.
    static Ttastenbeobachter* b = new Ttastenbeobachter;
    return *b;
}

// 1 while this program's wait cursor lies on Qt's cursor stack, otherwise 0.
int wartezaehler = 0;

platform::Antwort meldungsbox(const QString& text, platform::Meldungsart art, platform::Knoepfe knoepfe,
                              const QString& titel)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titel.isEmpty() ? platform::programmtitel() : titel);
    // Plain text: a message quotes names from files and macros, and rich text
    // would load whatever an <img> in them names.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (art) {
    case platform::Meldungsart::fehler: box.setIcon(QMessageBox::Critical); break;
    case platform::Meldungsart::warnung: box.setIcon(QMessageBox::Warning); break;
    case platform::Meldungsart::information: box.setIcon(QMessageBox::Information); break;
    case platform::Meldungsart::bestaetigung: box.setIcon(QMessageBox::Question); break;
    }
    // Explicit German captions: Qt's own would read "Yes"/"No" without a translation.
    // "J" and "N" answer a question from the keyboard, as the underlined letters say.
    QPushButton* ja = nullptr;
    QPushButton* nein = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    switch (knoepfe) {
    case platform::Knoepfe::ok: ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
    case platform::Knoepfe::ok_abbrechen:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        break;
    case platform::Knoepfe::ja_nein:
        ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        break;
    case platform::Knoepfe::ja_nein_abbrechen:
        ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        break;
    }
    // Each set of buttons has either "Ja" or "OK", so Enter always has an answer.
    box.setDefaultButton(ja ? ja : ok);
    if (abbrechen) box.setEscapeButton(abbrechen);
    else if (nein) box.setEscapeButton(nein);
    box.exec();
    // Buttons that were not added are null, and so is the result when none was clicked. Without
    // the null tests below, the two would compare equal and the box would answer "ja".
    QAbstractButton* gedrueckt = box.clickedButton();
    if (gedrueckt && gedrueckt == ja) return platform::Antwort::ja;
    if (gedrueckt && gedrueckt == nein) return platform::Antwort::nein;
    if (gedrueckt && gedrueckt == ok) return platform::Antwort::ok;
    // Closed without a known button: the mildest answer the box offered, "Abbrechen" before "Nein"
    // before "OK".
    if (abbrechen) return platform::Antwort::abbrechen;
    if (nein) return platform::Antwort::nein;
    return platform::Antwort::ok;
}

} // namespace

QObject* tastenbeobachter() { return &beobachter(); }

bool taste_unten(int taste) { return beobachter().unten.contains(taste); }

void tasten_vergessen()
{
    beobachter().unten.clear();
    beobachter().escape = false;
}

bool escape_abfragen()
{
    const bool e = beobachter().escape;
    beobachter().escape = false;
    return e;
}

namespace {

// Every tool bar asks the style for its overflow button's picture when it is
// built, and the style reads the picture's files each time: the window has
// two dozen bars. The style hands out one copy per direction instead.
class Tleistenstil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap bild, const QStyleOption* option, const QWidget* w) const override
    {
        if (bild != SP_ToolBarHorizontalExtensionButton && bild != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(bild, option, w);
        const bool rechts_links = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        // First index: vertical; second: right to left. A horizontal bar read left to right uses
        // [0][0]. The first request fills the place, later ones get that copy.
        QIcon& icon = bilder_[bild == SP_ToolBarVerticalExtensionButton][rechts_links];
        if (icon.isNull()) icon = QProxyStyle::standardIcon(bild, option, w);
        return icon;
    }

private:
    mutable QIcon bilder_[2][2];
};

} // namespace

void oberflaeche_grundlagen_einrichten()
{
    // The cast keeps a second call from wrapping the proxy in another one. The proxy takes
    // ownership of the style it wraps.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && !dynamic_cast<Tleistenstil*>(QApplication::style()))
        QApplication::setStyle(new Tleistenstil(QApplication::style()));
    if (qApp) qApp->installEventFilter(&beobachter());
    auto& o = platform::oberflaeche();
    o.meldung = meldungsbox;
    // Repeated calls with the same value do nothing: on, on, off pushes one cursor and takes it
    // away again.
    o.wartecursor = [](bool an) {
        // The override cursor is a stack; the program's busy cursor is a value.
        if (an && wartezaehler == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            wartezaehler = 1;
        } else if (!an && wartezaehler == 1) {
            QApplication::restoreOverrideCursor();
            wartezaehler = 0;
        }
    };
    o.ereignisse_verarbeiten = [] { QCoreApplication::processEvents(); };
    // No help pages exist: every topic says so.
    o.hilfe_zeigen = [](int id) {
        platform::meldung(QStringLiteral("Zu diesem Thema (Nr. %1) ist keine Hilfe vorhanden.").arg(id),
                          platform::Meldungsart::information);
    };
    o.escape_gedrueckt = [] {
        QCoreApplication::processEvents();
        return escape_abfragen();
    };
}

} // namespace fenster
