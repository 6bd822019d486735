#include "macro/makrobefehle.h"

namespace makro {

void befehle_formen_eintragen() {}

} // namespace makro
