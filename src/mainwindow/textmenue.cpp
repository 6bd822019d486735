/*
 * Builds the context menu for typing in place and installs the hook that opens it. The entries
 * work on the typing's shared state in `tools`, so both the hook and the entries act only while
 * `texteingabe.aktiv` is set. Before each opening the hook looks the menu up by its object name
 * and greys out what cannot work at that moment. Once the menu hides, the window and the drawing
 * surface get the input back.
 */
#include "mainwindow/textmenue.h"

#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "mainwindow/zeichenflaeche.h"
#include "tools/texte_eingabe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

namespace fenster {

// Null until textmenue_anmelden has run for this window; the hook below tests for that.
QMenu* textmenue(QWidget* fenster) { return fenster->findChild<QMenu*>(QStringLiteral("TextPopUp")); }

// Meant to run once per window: a second call would add another child with the same object name,
// and the lookup by name could not tell the two apart.
void textmenue_anmelden(QWidget* fenster)
{
    auto* m = new QMenu(fenster);
    m->setObjectName(QStringLiteral("TextPopUp"));
    // The keys are the typing's own (the surface takes them first); the menu
    // only shows them.
    auto eintrag = [m](const char* name, const QString& text, const QKeySequence& taste, auto wirkung) {
        QAction* a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(taste);
        // The widget context ties the key to the menu itself; with the default window context it
        // would compete with the typing for keys such as Ctrl+C.
        a->setShortcutContext(Qt::WidgetShortcut);
        // The popup does not block, so the typing may have ended between opening and choosing;
        // hence the second test.
        QObject::connect(a, &QAction::triggered, m, [wirkung] {
            if (!tools::texteingabe.aktiv) return;
            wirkung();
        });
        return a;
    };
    eintrag("TexteAusschneiden", QStringLiteral("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X), [] {
        // Copying comes first: after the deletion no marked text would be left to copy.
        tools::markierten_text_kopieren();
        tools::markierten_text_loeschen();
    });
    eintrag("TextKopieren", QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [] { tools::markierten_text_kopieren(); });
    eintrag("Einfgen3", QStringLiteral("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V), [] {
        if (const auto* ablage = QGuiApplication::clipboard()) tools::text_einfuegen(ablage->text());
    });
    eintrag("TextLoeschen", QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete),
            [] { tools::markierten_text_loeschen(); });
    m->addSeparator();
    using B = tools::Tformatbereich;
    const struct {
        const char* name;
        const char* text;
        B bereich;
    } formate[] = {
        {"FormatzuweisenaufZeichen1", "Format zuweisen auf &Zeichen", B::zeichen},
        {"FormatzuweisenaufWort1", "Format zuweisen auf &Wort", B::wort},
        {"FormatzuweisenaufZeile1", "Format zuweisen auf Z&eile", B::zeile},
        {"formatzuweisenaufAbsatz1", "Format zuweisen auf A&bsatz", B::absatz},
        {"FormatzuweisenaufGesamttext1", "Format zuweisen auf &Gesamttext", B::gesamttext},
    };
    // The bound must match the rows of the table. The keys count up from Ctrl+1: i = 2, the line,
    // gets Ctrl+3.
    for (int i = 0; i < 5; ++i) {
        // Copied because the entry's lambda outlives the local table.
        const B b = formate[i].bereich;
        eintrag(formate[i].name, QString::fromUtf8(formate[i].text), QKeySequence(Qt::CTRL | (Qt::Key_1 + i)),
                [b] { tools::format_zuweisen(b); });
    }
    m->addSeparator();
    // Escape closes an open menu, so it is only named here.
    eintrag("Textokold", QStringLiteral("Text &übernehmen\tEsc"), QKeySequence(), [] { clr(); });
    // After the menu the window takes clicks and the typing the keys again
    // (a closing popup does not give the activation back on every platform).
    QObject::connect(m, &QMenu::aboutToHide, fenster, [fenster] {
        fenster->activateWindow();
        if (fenster->isVisible() && !QApplication::activeModalWidget()) fensterwerte.eingabebereitschaft = 1;
        if (auto* f = fenster->findChild<TZeichenflaeche*>(); f && tools::texteingabe.aktiv) f->setFocus();
    });

    eingabeanschluesse().textmenue_einrichten = [fenster] {
        QMenu* m = textmenue(fenster);
        if (!m || !tools::texteingabe.aktiv) return;
        const bool markiert = tools::textmarkierung_vorhanden();
        // Without marked characters there is nothing to cut, copy or delete.
        for (const char* name : {"TextLoeschen", "TexteAusschneiden", "TextKopieren"})
            if (auto* a = m->findChild<QAction*>(QLatin1String(name))) a->setEnabled(markiert);
        const auto* ablage = QGuiApplication::clipboard();
        // A clipboard holding only a picture gives an empty text and disables pasting too.
        if (auto* a = m->findChild<QAction*>(QStringLiteral("Einfgen3")))
            a->setEnabled(ablage && !ablage->text().isEmpty());
        m->popup(QCursor::pos());
    };
}

} // namespace fenster
