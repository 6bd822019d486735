#include "macro/makrobefehle.h"

namespace makro {

void befehle_zeichnen_eintragen() {}

} // namespace makro
