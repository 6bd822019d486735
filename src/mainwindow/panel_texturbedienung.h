#pragma once
// The controls under the fill panel's texture list: the texture factor and
// rotation new textured areas get, the folder button and the five library
// buttons (left click lists a kept folder, right press keeps the folder
// shown).

#include <QString>
#include <cstdint>

class QWidget;

namespace fenster {

// "Drehen:" as typed: the nearest multiple of 90 (a half to the even
// multiple) within -270..270; a text that is no number gives -270.
int16_t texturwinkel_aus_text(const QString& text);
// "Faktor:" as typed: 1..250; a text that is no number gives 1.
uint8_t texturfaktor_aus_text(const QString& text);

// Builds the controls; `neu_auflisten` runs after the texture folder changed.
QWidget* texturbedienung_anlegen(QWidget* eltern, void (*neu_auflisten)());

} // namespace fenster
