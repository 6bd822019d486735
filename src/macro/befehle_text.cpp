#include "macro/makrobefehle.h"

namespace makro {

void befehle_text_eintragen() {}

} // namespace makro
