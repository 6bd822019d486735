#include "render/fremdzeichner.h"

#include <cmath>

#include "model/programmwerte.h"
#include "platform/canvas.h"

namespace render {

void metafile_zeichnen(platform::Canvas&, const QByteArray&, int, int, int, int) {}

} // namespace render
