// Every tool family fills its entry of the stage-handler table here, once at
// start-up. One line per family.

#include "input/eingabe.h"
#include "measure/messen.h"
#include "picking/zeiger.h"
#include "tools/architektur.h"
#include "tools/bearbeiten.h"
#include "tools/bildwerkzeuge.h"
#include "tools/flaechen.h"
#include "tools/konstruktion.h"
#include "tools/linien.h"
#include "tools/texte.h"
#include "tools/verlauf.h"

namespace fenster {

void werkzeugfamilien_anmelden()
{
    tools::linien_anmelden();
    tools::flaechen_anmelden();
    tools::konstruktion_anmelden();
    tools::werkzeug_anmelden();
    tools::verlauf_anmelden();
    tools::texte_anmelden();
    picking::pfeil_anmelden();
    messen::messen_anmelden();
    tools::architektur_anmelden();
    tools::bildwerkzeuge_anmelden();
}

} // namespace fenster
