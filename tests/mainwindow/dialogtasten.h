#pragma once
// Keys typed into a dialog's field as the window system delivers them.

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <QWindow>

// QtGui's own entry for a key from the window system (shortcut map included).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

// Keys typed into a field of the dialog over its old text (Delete for no
// text), then Tab. Offscreen no window is active unless told, and only an
// active one moves the focus.
inline void eintippen(QWidget& dialog, QLineEdit* feld, const QString& text)
{
    QApplication::setActiveWindow(&dialog);
    feld->setFocus();
    feld->selectAll();
    QWindow* w = dialog.windowHandle();
    auto taste = [w](int k, const QString& t) {
        qt_handleKeyEvent(w, QEvent::KeyPress, k, Qt::NoModifier, t);
        qt_handleKeyEvent(w, QEvent::KeyRelease, k, Qt::NoModifier, t);
    };
    if (text.isEmpty()) taste(Qt::Key_Delete, QString());
    for (QChar c : text) taste(int(c.toUpper().unicode()), QString(c));
    taste(Qt::Key_Tab, QString());
}
