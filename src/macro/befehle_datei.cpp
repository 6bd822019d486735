#include "macro/makrobefehle.h"

namespace makro {

void befehle_datei_eintragen() {}

} // namespace makro
