#include "macro/makrobefehle.h"

namespace makro {

void befehle_symbole_eintragen() {}

} // namespace makro
