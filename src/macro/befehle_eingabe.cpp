#include "macro/makrobefehle.h"

namespace makro {

void befehle_eingabe_eintragen() {}

} // namespace makro
