#pragma once
// Fixture for macros typed into the editor of the running window key by key
// and run with its button; waits answered with clicks, Escape or the middle
// button in the drawing; the stack read from the debug panel.

#include "dialogtasten.h"
#include "gang_test.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "macro/befehle_eingabe.h"
#include "macro/forms/makroeditor.h"
#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/fenster_makros.h"
#include "model/funktionen.h"
#include "platform/system.h"

// Qt's own entry for its test library: a mouse event as the window system
// delivers it, so a disabled or blocked button does not get it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

class Makrogang : public Befehlsgang {
protected:
    void SetUp() override
    {
        Befehlsgang::SetUp();
        fenster::makromenueanschluesse().makrodatei_waehlen = [this](const QString&, const QString&) {
            return gewaehlt;
        };
    }
    void TearDown() override
    {
        fenster::makromenueanschluesse().makrodatei_waehlen = [](const QString&, const QString&) { return QString(); };
        Befehlsgang::TearDown();
    }

    // A left click on the middle of the widget through the window system.
    static void systemklick(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        systemklick_bei(w, QRectF(w->rect()).center().toPoint());
    }
    static void systemklick_bei(QWidget* w, QPoint wo)
    {
        static int zeit = 1000;
        ASSERT_NE(w, nullptr);
        QWindow* fenster = w->window()->windowHandle();
        ASSERT_NE(fenster, nullptr);
        const QPointF mitte = wo;
        const QPointF lokal = w->mapTo(w->window(), mitte), global = w->mapToGlobal(mitte);
        qt_handleMouseEvent(fenster, lokal, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, zeit += 100);
        qt_handleMouseEvent(fenster, lokal, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, zeit += 100);
        QApplication::processEvents();
    }
    template <class T = QWidget> T* teil(const char* name) const
    {
        return editor ? editor->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    // "Makros" > "Editor...", "Neu" and "Debugmodus", as the user opens a
    // source to try a macro.
    void editor_oeffnen()
    {
        ausloesen("Editor1");
        editor = fenster->findChild<TMakroeditor*>(QStringLiteral("Makroeditor"));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        systemklick(teil("spbNew"));
        ASSERT_TRUE(editor->quelltext()->isVisible());
        systemklick(teil("CheckBox1"));
        ASSERT_TRUE(teil<QCheckBox>("CheckBox1")->isChecked());
    }
    void taste(int k, Qt::KeyboardModifiers m, const QString& text)
    {
        QWindow* w = editor->windowHandle();
        qt_handleKeyEvent(w, QEvent::KeyPress, k, m, text);
        qt_handleKeyEvent(w, QEvent::KeyRelease, k, m, text);
    }
    // The source typed key by key over all the text there was ("\n" is
    // Return, "\t" the tab key).
    void tippen(const QString& quelle)
    {
        QApplication::setActiveWindow(editor);
        editor->quelltext()->setFocus();
        taste(Qt::Key_A, Qt::ControlModifier, QString());
        taste(Qt::Key_Delete, Qt::NoModifier, QString());
        for (const QChar c : quelle) {
            if (c == QLatin1Char('\n'))
                taste(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else if (c == QLatin1Char('\t'))
                taste(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            else
                taste(int(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        }
        QApplication::processEvents();
    }
    // "Makro ausführen".
    void ausfuehren()
    {
        meldungen.clear();
        systemklick(teil("Button1"));
    }
    // The first n cells of the debug panel's stack.
    QStringList stapel(int n) const
    {
        QStringList s;
        auto* t = teil<QTableWidget>("Stack");
        for (int i = 0; t && i < n; ++i) s << (t->item(i, 0) ? t->item(i, 0)->text() : QStringLiteral("<leer>"));
        return s;
    }
    QStringList tokens() const
    {
        QStringList s;
        if (auto* l = teil<QListWidget>("Programm"))
            for (int i = 0; i < l->count(); ++i) s << l->item(i)->text();
        return s;
    }
    QString meldetext() const
    {
        QStringList t;
        for (const auto& m : meldungen) t << m.text;
        return t.join(QLatin1Char('|'));
    }
    // The editor has gone while the macro waits; the user clicks into the
    // drawing (the window must have taken the input back by itself).
    void zeichnung_klicken()
    {
        QApplication::processEvents();
        einzelklick(200, 150);
    }
    // A press and release of the middle button on the same pixel.
    void mitte_klicken(int x, int y)
    {
        QWidget* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y), global = z->mapToGlobal(lokal);
        QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(z, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(z, &los);
    }
    enum class Antwort { links, escape, mitte };
    // A macro typed and run that waits for input, answered as the user does;
    // the stack it leaves once it has run to its end.
    struct Schritt {
        Antwort wie;
        QPoint wo;
    };
    QStringList beantworten(const QString& quelle, Antwort wie, QPoint wo) { return beantworten(quelle, {{wie, wo}}); }
    // One answer per wait of the run, each given once the wait has begun.
    QStringList beantworten(const QString& quelle, const std::vector<Schritt>& antworten)
    {
        auto& beginn = makro::makroeingabeanschluesse().warten_beginnt;
        const auto vorher = beginn;
        size_t wartezeiten = 0;
        beginn = [&wartezeiten, vorher] {
            ++wartezeiten;
            vorher();
        };
        tippen(quelle);
        ausfuehren();
        bool gut = true;
        for (size_t i = 0; gut && i < antworten.size(); ++i) {
            if (!warten_bis([&] {
                    return wartezeiten > i && model::pw.funktionsnummer == model::fnr::makroeingabe &&
                           !editor->isVisible();
                })) {
                ADD_FAILURE() << "the macro does not wait: " << meldetext().toStdString();
                gut = false;
                break;
            }
            QApplication::processEvents();
            const Schritt& a = antworten[i];
            if (a.wie == Antwort::links)
                einzelklick(a.wo.x(), a.wo.y());
            else if (a.wie == Antwort::escape)
                Befehlsgang::taste(Qt::Key_Escape);
            else
                mitte_klicken(a.wo.x(), a.wo.y());
        }
        if (gut && !warten_bis([&] { return editor->isVisible() && makro::makrowerte.makro_wartet == 0; })) {
            ADD_FAILURE() << "the answer did not reach the macro";
            gut = false;
        }
        beginn = vorher;
        if (!gut) return {};
        QApplication::processEvents();
        return stapel(makro::makrowerte.stapelhoehe);
    }
    // The window as a run leaves it: menus and tools usable again.
    void entsperrt()
    {
        EXPECT_FALSE(fenster->findChild<QLabel*>(QStringLiteral("Makropanel"))->isVisible());
        EXPECT_TRUE(fenster->menue(QStringLiteral("Datei1"))->menuAction()->isEnabled()) << "the window stays locked";
        EXPECT_TRUE(fenster->aktion(QStringLiteral("Toolbutton158"))->isEnabled());
        EXPECT_TRUE(fenster->aktion(QStringLiteral("Toolbutton161"))->isEnabled());
    }

    TMakroeditor* editor = nullptr;
    QString gewaehlt;
};
