#include "macro/makrobefehle.h"

namespace makro {

void befehle_ablauf_eintragen() {}

} // namespace makro
