#include "macro/makrobefehle.h"

namespace makro {

void befehle_attribute_eintragen() {}

} // namespace makro
