#pragma once
// Connects the macro keywords that need the window: undo through the undo
// button, the function keys, the file dialog of FILEOPEN.

class TFenster;

namespace fenster {

void makrobefehle_anschliessen(TFenster* fenster);

} // namespace fenster
