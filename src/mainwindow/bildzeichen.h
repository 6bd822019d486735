#pragma once
// Pictures of the tool buttons whose signs no font of a plain Linux desktop
// holds (a clipboard, a magnifier, the alignments). The desktop's icon theme
// gives them where it has them; otherwise they are painted here, so a button
// never shows an empty box.

#include <QIcon>

namespace fenster {

enum class Tbildzeichen { kopieren, einfuegen, lupe, linksbuendig, zentriert, rechtsbuendig };

// The theme's icon of that name, or the painted picture in the colour of
// button texts.
QIcon bildzeichen(Tbildzeichen art);

} // namespace fenster
