#pragma once
// Pictures of the tool buttons whose signs no font of a plain Linux desktop
// holds (a clipboard, a magnifier, the alignments). The desktop's icon theme
// gives them where it has them; otherwise they are painted here, so a button
// never shows an empty box.

#include <QIcon>

namespace fenster {

// The two pipettes of "Eigenschaften übertragen": empty while it waits for
// the element whose properties it takes, full once it holds them; always
// painted, as no theme tells the two apart.
enum class Tbildzeichen { kopieren, einfuegen, lupe, linksbuendig, zentriert, rechtsbuendig, pipette_leer, pipette_voll };

// The theme's icon of that name, or the painted picture in the colour of
// button texts.
QIcon bildzeichen(Tbildzeichen art);

} // namespace fenster
