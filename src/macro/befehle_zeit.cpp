#include "macro/makrobefehle.h"

namespace makro {

void befehle_zeit_eintragen() {}

} // namespace makro
