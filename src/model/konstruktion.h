#pragma once
// The trim, fillet, chamfer and tangent operations of the construction tools
// and the pointer tool's parallel rotation. They read the picked positions
// (pw.erstes_gewaehltes_element, pw.zweites_gewaehltes_element) and the two
// click points (pw.messpunkte pairs 1 and 2, world) that the tool set, keep
// the old versions for undo and change or add elements.

namespace model {

void linien_trimmen();
void linien_abrunden();
void linien_befasen();
void linie_an_kreis_trimmen();
void kreise_trimmen();
void kreis_an_linie_trimmen();
void linie_an_kurve_trimmen();
void tangente_an_zwei_kreise_erzeugen();
void tangentialbogen_erzeugen();
// (x, y): the world click point on the second line.
void auswahl_parallel_drehen(double x, double y);

} // namespace model
