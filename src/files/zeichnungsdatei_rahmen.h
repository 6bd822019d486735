#pragma once
// The all-or-nothing frame every drawing reader runs in (the native file,
// ZKX, DVG). Everything a read may change (the element store, the
// program-wide block, the model and file values, the drawing information) is
// copied first; a file that turns out broken anywhere puts the copy back, so
// the drawing in memory and the files on disk stay as they were.

#include <functional>

namespace files::intern {

// Escape during loading: the drawing stays as it was, without a message.
struct Tabbruch {};
// The file is not of the format the reader expects at all.
struct Tfremde_signatur {};

// Runs `lesen` inside the frame; without merging it starts from an empty
// store. A broken file (Tdateidefekt, Tfremde_signatur), Escape (Tabbruch)
// or too little memory puts everything back, sets pw.ladefehler, says why
// and gives false. After a Tdateidefekt, `signatur_unbekannt` (when given)
// tells whether the file had no known signature at all.
bool im_leserahmen(bool zuladen, const std::function<void()>& lesen,
                   const std::function<bool()>& signatur_unbekannt = {});

} // namespace files::intern
