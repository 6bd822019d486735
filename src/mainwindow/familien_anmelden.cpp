// Every tool family fills its entry of the stage-handler table here, once at
// start-up. One line per family.

#include "mainwindow/eingabe.h"

namespace fenster {

void werkzeugfamilien_anmelden()
{
}

} // namespace fenster
