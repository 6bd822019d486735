#pragma once
// The entries of the window's pen lists: "Haarlinie" for pen 0, then
// "Stift", the number, three blanks and the width in mm for pens 1..24.

#include <QString>

class QWidget;

namespace fenster {

QString stifteintrag(int stift);
// Gives every pen list of the window these entries, each keeping its selection.
void stiftlisten_auffrischen(QWidget* fenster);

} // namespace fenster
