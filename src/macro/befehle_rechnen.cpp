#include "macro/makrobefehle.h"

namespace makro {

void befehle_rechnen_eintragen() {}

} // namespace makro
