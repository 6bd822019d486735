#pragma once
// The context menu "TextPopUp" while a text is typed in place: cut, copy,
// paste and delete the marked characters, give the current format to the
// character, word, line, paragraph or whole text, and end the typing. A
// right press on the drawing surface opens it (not modally); each entry
// shows the key that does the same while typing.

class QMenu;
class QWidget;

namespace fenster {

// Builds the menu as a child of the window and fills the hook of the right
// press; `zeigen` opens it at the mouse (tests replace it).
void textmenue_anmelden(QWidget* fenster);
QMenu* textmenue(QWidget* fenster);

} // namespace fenster
