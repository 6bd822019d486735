#include "macro/makrobefehle.h"

namespace makro {

void befehle_stapel_eintragen() {}

} // namespace makro
