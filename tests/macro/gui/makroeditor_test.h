/*
 * Shows a macro editor whose surroundings are under the test's control. SetUp first redirects the
 * file dialogs, the help call and the tick counter to members of the fixture, then builds the
 * editor, so it meets the replacements from the start. A test sets the answers, drives the editor
 * with klicken and tippen, and reads back what was recorded. The tick counter stands still at uhr
 * until the test changes it, whereas warten lets real time pass.
 */
#pragma once
// Fixture for the macro editor window: the editor built offscreen and shown,
// its file dialogs answered by the test, keys typed into the source.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <memory>

#include "warten.h"
#include "../makrotest.h"
#include "macro/forms/makroeditor.h"
#include "platform/system.h"

class Makroeditortest : public Makrotest {
protected:
    void SetUp() override
    {
        Makrotest::SetUp();
        auto& d = makroeditordialoge();
        // The lambdas read the members when they are called, so a test can still set the answers
        // after SetUp.
        d.oeffnen = [this](const QString& o) {
            dialogordner = o;
            return oeffnen_ziel;
        };
        d.speichern = [this](const QString& o, const QString& vorschlag, int& typ) {
            dialogordner = o;
            vorschlaege << vorschlag;
            typ = speichertyp;
            return speicher_ziel;
        };
        platform::oberflaeche().hilfe_zeigen = [this](int id) { hilfen.push_back(id); };
        platform::tickzaehler_ersetzen([this] { return uhr; });
        editor = std::make_unique<TMakroeditor>();
        editor->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor goes first, while the dialog and clock functions it may call still refer to a
        // live fixture.
        editor.reset();
        makroeditordialoge().oeffnen = [](const QString&) { return QString(); };
        makroeditordialoge().speichern = [](const QString&, const QString&, int&) { return QString(); };
        platform::tickzaehler_ersetzen({});
        Makrotest::TearDown();
    }

    // A missing widget is recorded as a failure but does not end the test; the result is then null
    // and must be checked before use.
    template <class T = QWidget> T* teil(const char* name) const
    {
        T* w = editor->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A left click in the middle of a button.
    void klicken(const char* name)
    {
        auto* b = teil<QAbstractButton>(name);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(b && b->isEnabled()) << name;
        const QPointF mitte = QRectF(b->rect()).center();
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, b->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, b->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(b, &druck);
        QApplication::sendEvent(b, &los);
    }
    // Types the text into the source ("\n" as the Return key).
    void tippen(const QString& text)
    {
        QTextEdit* q = editor->quelltext();
        for (const QChar c : text) {
            const bool zeilenende = c == QLatin1Char('\n');
            // Ordinary characters carry no key code; the text edit inserts the text of the event.
            const int taste = zeilenende ? Qt::Key_Return : 0;
            const QString t = zeilenende ? QStringLiteral("\r") : QString(c);
            QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, t);
            QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, t);
            QApplication::sendEvent(q, &druck);
            QApplication::sendEvent(q, &los);
        }
    }
    // Lets the timers run for that many milliseconds of real time.
    static void warten(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    std::unique_ptr<TMakroeditor> editor;
    QString oeffnen_ziel, speicher_ziel, dialogordner;
    int speichertyp = 1;
    QStringList vorschlaege;
    std::vector<int> hilfen;
    uint32_t uhr = 1000;
};
