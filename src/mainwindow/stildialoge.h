#pragma once
// The style dialogs of the "&Optionen" menu and the fill panel: pens, user
// line patterns, freehand lines, hatches and textures, joined to their menu
// entries and to the hooks the logic calls them through.

class TFenster;

namespace fenster {

void stildialoge_verbinden(TFenster& f);

} // namespace fenster
