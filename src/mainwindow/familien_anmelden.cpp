// Every tool family fills its entry of the stage-handler table here, once at
// start-up. One line per family.

#include "mainwindow/eingabe.h"
#include "measure/messen.h"
#include "picking/zeiger.h"
#include "tools/flaechen.h"
#include "tools/linien.h"

namespace fenster {

void werkzeugfamilien_anmelden()
{
    tools::linien_anmelden();
    tools::flaechen_anmelden();
    picking::pfeil_anmelden();
    messen::messen_anmelden();
}

} // namespace fenster
