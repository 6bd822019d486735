#include "macro/makrobefehle.h"

namespace makro {

void befehle_dialoge_eintragen() {}

} // namespace makro
