#include "macro/makrobefehle.h"

namespace makro {

void befehle_gruppen_eintragen() {}

} // namespace makro
