#pragma once
// The line-style list as every form offers it: the built-in styles and the
// user patterns in one order, each entry with its name and a picture of the
// line. The main window's boxes, the dimension dialog and the hatch dialog
// fill their boxes here, so an index means the same style everywhere.

#include <QImage>
#include <cstdint>

class QComboBox;
class QWidget;

namespace fenster {

// Item count of the line-style boxes: indexes 0..83 cover styles 1..31,
// 71..119, 41, 42, 120, 121.
inline constexpr int stilanzahl = 84;
// Line style value of an item index of a line-style box (-1 gives 0).
int16_t linienstil_aus_index(int index);
// The item index that stands for a line style; -1 when no item does.
int linienstil_index(int stil);
// The entry's name: the user's name for a user pattern, else "Linienstil n".
QString linienstilname(int stil);

// A line drawn across a white picture in a line style, as the line-style
// lists and the pattern editor show it.
QImage linienstilbild(int stil, int breite, int hoehe, int8_t stift = 99);

// Fills `box` with the entries of the line-style list, selects entry 0
// and marks the box, so that linienstile_auffrischen keeps its names and
// pictures current.
void linienstilliste_fuellen(QComboBox* box);

// Gives every line-style list within `fenster` (the window and the forms
// it owns) the current pictures and user pattern names (Tlinien_form.RenderLines).
void linienstile_auffrischen(QWidget* fenster);

} // namespace fenster
