#include "macro/makrobefehle.h"

namespace makro {

void befehle_ebenen_eintragen() {}

} // namespace makro
