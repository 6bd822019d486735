/*
 * Holds two things side by side: a writable array with the handlers of the tool families, and a
 * constant table that assigns ranges of function numbers to a family and its click stages. A press
 * is handed on in three steps: klick_geben looks up the handler, stufenklick adds the stage's
 * input point, and the handler gets both in a Tklick. These press functions do not consult the
 * table, so whether a function takes a press in a stage has to be asked beforehand through
 * werkzeugeintrag and in_stufen. Handlers must be entered before the first press, otherwise
 * klick_geben returns false.
 */
#include "model/werkzeugfamilien.h"

#include "model/programmwerte.h"

namespace model {

namespace {
// Filled once at start-up by the families themselves, so not reset between
// tests: a test that needs other handlers sets them and puts them back.
std::array<Twerkzeugfamilie, size_t(Tfamilie::anzahl)> familien;
} // namespace

// Returns a reference into the one static array, so assigning to its members is how a family
// registers, and a change holds for later presses until it is overwritten. The enum value is the
// index: linien is 0, bilder is 9, and anzahl, which is 10, gives the size of the array. There is
// no range check, so anzahl itself must not be passed. A new family has to stand before anzahl in
// the enum to get an entry.
Twerkzeugfamilie& werkzeugfamilie(Tfamilie f)
{
    // The members start as null pointers through their constant initialisers, so an entry that has
    // not been filled yet can be read and tests as "no handler".
    return familien[size_t(f)];
}

// Builds the press in layers: first the mouse position as default, then either the family's own
// stufenpunkt or the klickpunkt fields of pw on top. The input point is read at the moment of the
// call, so the moves or typed values that set it must have been processed before. The stage is not
// checked here; a number outside 1..4 falls through to the mouse position when the family has no
// stufenpunkt.
Tklick stufenklick(Tfamilie f, int stufe, int x, int y)
{
    // The input point starts as the mouse position, so it is defined on the paths that do not set
    // it. A press at (120, 80) in stage 5 of a family without stufenpunkt keeps px = 120 and py =
    // 80.
    Tklick k{x, y, double(x), double(y)};
    // A family with its own stufenpunkt decides alone: the klickpunkt fields of pw are not looked
    // at afterwards, even when the function leaves a stage untouched. In that case the mouse
    // position set above stays in place, because px and py are handed over already filled.
    if (const auto punkt = werkzeugfamilie(f).stufenpunkt) {
        punkt(stufe, k.px, k.py);
        return k;
    }
    // The stage number picks the matching pair of pw. With the mouse at (120, 80) and klickpunkt2
    // snapped to (118.5, 80), stage 2 gives x = 120 but px = 118.5, so the handler can tell the
    // raw position from the snapped one.
    switch (stufe) {
    case 1: k.px = pw.klickpunkt1_x, k.py = pw.klickpunkt1_y; break;
    case 2: k.px = pw.klickpunkt2_x, k.py = pw.klickpunkt2_y; break;
    case 3: k.px = pw.klickpunkt3_x, k.py = pw.klickpunkt3_y; break;
    case 4: k.px = pw.klickpunkt4_x, k.py = pw.klickpunkt4_y; break;
    default: break;
    }
    return k;
}

// Tests first and calls last: stage range, then handler, then the input point. The result says
// that a handler was called, not that it accepted the point or changed anything. A false therefore
// leaves the program state as it was, since nothing has run up to that point, and the caller may
// offer the press elsewhere.
bool klick_geben(Tfamilie f, int stufe, int x, int y)
{
    // Must come before the array access: klick has the indices 0..5, and a negative stage would
    // turn into a huge index through size_t. Stage 0 would be a valid index but has no meaning as
    // a click stage, so it is refused too.
    if (stufe < 1 || stufe > 5) return false;
    // Copies the pointer out of the entry, so the call below uses this handler even if the handler
    // itself changes the family's entry while it runs.
    const auto h = werkzeugfamilie(f).klick[size_t(stufe)];
    if (!h) return false;
    // The input point is read only now, when it is certain that somebody takes it, so a family's
    // stufenpunkt does not run for a stage without handler. The Tklick is a temporary that lives
    // until the call returns; a handler that needs the press later has to copy it, not keep its
    // address.
    h(stufenklick(f, stufe, x, y));
    return true;
}

namespace {
using F = Tfamilie;
// Constant: nothing to reset between tests.
// clang-format off
constexpr Twerkzeug tabelle[] = {
//   von, bis, family, press, move, typed press, typed preview, preview by stage 3, clr, cancel, panel cancel
    {fnr::linie, fnr::ellipse, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::kreisbogen, fnr::ellipsenbogen, F::linien, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::linie_achsen, fnr::polygonzug, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_polygon, fnr::flaeche_polygon, F::flaechen, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::bezierkurve, fnr::bezierkurve, F::linien, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, true, true},
    {fnr::kreisbogen_uhrzeigersinn, fnr::ellipsenbogen_uhrzeigersinn, F::linien, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::kreisbogen_3punkte, fnr::kreis_3punkte, F::linien, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3), 0, true, true, true},
    {fnr::flaeche_rechteck, fnr::flaeche_ellipse, F::flaechen, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen, F::flaechen, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_kreisbogen_uhrzeigersinn, F::flaechen, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen, F::flaechen, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::flaeche_ellipsenbogen_uhrzeigersinn, fnr::flaeche_ellipsenbogen_uhrzeigersinn, F::flaechen, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_ring, fnr::flaeche_ring, F::flaechen, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), stufen(4, 5), true, true, true},
    {fnr::flaeche_ringsegment, fnr::flaeche_ringsegment, F::flaechen, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), stufen(4, 5), true, true, true},
    {fnr::spline, fnr::kreis_durchmesser, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::ellipse_rechteck, fnr::ellipse_rechteck, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::ellipse_achsen, fnr::ellipse_achsen, F::linien, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::flaeche_vollkreis_3punkte, fnr::flaeche_kreisbogen_3punkte, F::flaechen, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::flaeche_ellipse_rechteck, fnr::flaeche_ellipse_rechteck, F::flaechen, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_unbelegt, fnr::flaeche_unbelegt, F::flaechen, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::flaeche_bezierkurve, fnr::flaeche_bezierkurve, F::flaechen, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), stufen(4, 5), true, true, true},
    {fnr::flaeche_spline, fnr::flaeche_spline, F::flaechen, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::vieleck, fnr::vieleck, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_vieleck, fnr::flaeche_vieleck, F::flaechen, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::flaeche_kreissegment, fnr::flaeche_kreissegment, F::flaechen, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::makroeingabe, fnr::makroeingabe, F::linien, stufen(1), stufen(1), stufen(1), 0, 0, false, false, true},
    {fnr::linie_mittelpunkt, fnr::linienkreuz, F::linien, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::parallelogramm, fnr::stern, F::linien, stufen(1, 2, 3), stufen(1, 2, 3), 0, 0, 0, true, true, true},
    {fnr::rechteck_mittelpunkt, fnr::rechteck_mittelpunkt, F::linien, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::flaeche_stern, fnr::flaeche_konus, F::flaechen, stufen(1, 2, 3), stufen(1, 2, 3), 0, 0, 0, true, true, true},
    {fnr::flaeche_rechteck_mittelpunkt, fnr::flaeche_vollkreis_durchmesser, F::flaechen, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::linienkreuz_diagonale, fnr::linienkreuz_diagonale, F::linien, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::markieren, fnr::markieren, F::pfeil, stufen(1), stufen(1, 2), stufen(1), stufen(1), 0, true, true, false},
    {fnr::linien_trimmen, fnr::kreis_an_linie_trimmen, F::werkzeug, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::lupe, fnr::lupe, F::pfeil, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::zeiger_unbelegt, fnr::zeiger_unbelegt, F::pfeil, stufen(1), stufen(1), stufen(1), stufen(1), 0, false, true, true},
    {fnr::griff_links_unten, fnr::griff_rechts_unten, F::pfeil, stufen(2), stufen(2), stufen(2), stufen(2), 0, true, true, true},
    {fnr::griff_rechts_oben, fnr::verschieben, F::pfeil, stufen(2), stufen(2), stufen(2), stufen(2), 0, true, true, true},
    {fnr::auswahl_information, fnr::auswahl_information, F::pfeil, stufen(1), stufen(1), stufen(1), stufen(1), 0, false, true, false},
    {fnr::werkzeug_unbelegt1, fnr::bogen_zu_vollkreis, F::werkzeug, stufen(1), stufen(1), stufen(1), stufen(1), 0, true, true, true},
    {fnr::linienteilstueck_bearbeiten, fnr::werkzeug_unbelegt5, F::werkzeug, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::farbe_auswaehlen, fnr::eigenschaften_auswaehlen, F::pfeil, stufen(1), stufen(1), 0, 0, 0, false, true, false},
    {fnr::ursprung_setzen, fnr::ursprung_setzen, F::pfeil, stufen(1), stufen(1), stufen(1), stufen(1), 0, true, false, false},
    {fnr::ursprung_unbelegt, fnr::ursprung_unbelegt, F::pfeil, stufen(1), stufen(1), 0, 0, 0, false, false, false},
    {fnr::referenzpunkt_setzen, fnr::referenzpunkt_setzen, F::pfeil, stufen(1), stufen(1), 0, stufen(1), 0, false, false, false},
    {fnr::koordinatensystem_drehen, fnr::koordinatensystem_drehen, F::linien, stufen(1, 2), stufen(1, 2), 0, stufen(1, 2), 0, true, true, true},
    {fnr::linie_an_kurve_trimmen, fnr::werkzeug_unbelegt6, F::werkzeug, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::polygonfoermig_markieren, fnr::eigenschaften_uebertragen, F::pfeil, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, false},
    {fnr::flaechen_fuellen, fnr::flaechen_fuellen, F::pfeil, stufen(1), stufen(1), 0, 0, 0, true, true, false},
    {fnr::paralleldrehen, fnr::paralleldrehen, F::pfeil, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::lot_faellen, fnr::parallelogramm_erweitern, F::konstruktion, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::tangentialbogen, fnr::tangentialbogen, F::konstruktion, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, false, true},
    {fnr::konzentrischer_kreis, fnr::konzentrischer_kreis, F::konstruktion, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::element_waehlen, fnr::element_waehlen, F::konstruktion, stufen(1, 2), stufen(1), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::parallele_abstand, fnr::mittige_linie_teilen, F::konstruktion, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::winkelhalbierende, fnr::winkelhalbierende, F::konstruktion, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), 0, 0, 0, true, true, true},
    {fnr::konzentrischer_bogen_abstand, fnr::konzentrischer_bogen_abstand, F::konstruktion, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::linie_bemassen, fnr::linie_bemassen, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 5), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, false, true},
    {fnr::strecke_messen, fnr::vertikal_messen, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 3, 5), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, false, true},
    {fnr::durchmesserbemassung, fnr::radiusbemassung, F::messen, stufen(1, 2, 5), stufen(1, 2, 5), stufen(1, 2), stufen(1, 2), 0, true, false, true},
    {fnr::bogenlaenge, fnr::winkelbemassung_symbol, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 3, 5), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, false, true},
    {fnr::masskette, fnr::mehrfachbemassung, F::messen, stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, false, true},
    {fnr::flaeche_messen, fnr::flaeche_messen, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 5), 0, 0, 0, true, false, true},
    {fnr::hoehenkote, fnr::hoehenkote_bezug, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 3, 5), 0, 0, 0, true, false, true},
    {fnr::masse_addieren, fnr::masse_addieren, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 5), 0, 0, 0, true, true, true},
    {fnr::masskette_automatisch, fnr::masskette_senkrecht, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 3, 5), stufen(1, 2, 3, 4, 5), stufen(1, 2), 0, true, false, true},
    {fnr::winkelbemassung_bogen, fnr::winkelbemassung_bogen, F::messen, stufen(1, 2, 3, 5), stufen(1, 2, 3, 5), 0, 0, 0, true, false, true},
    {fnr::verlauf_linear, fnr::verlauf_linear, F::verlauf, stufen(1, 2, 3), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::verlauf_rechteckig, fnr::verlauf_rechteckig, F::verlauf, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::verlauf_polygon, fnr::verlauf_spline, F::verlauf, stufen(1, 2, 3), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::verlauf_kreis, fnr::verlauf_kreis, F::verlauf, stufen(1, 2), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::verlauf_radial, fnr::verlauf_radial, F::verlauf, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::verlauf_n_ecken, fnr::verlauf_n_ecken, F::verlauf, stufen(1, 2), stufen(1, 2, 3, 4), stufen(1, 2, 3, 4, 5), stufen(1, 2, 3, 4, 5), 0, true, true, true},
    {fnr::verlauf_zwei_polygone, fnr::verlauf_zwei_polygone, F::verlauf, stufen(1, 2, 3), stufen(1, 2, 3, 4), 0, 0, 0, true, true, true},
    {fnr::bitmap_einpassen, fnr::bitmap_drehen, F::bilder, stufen(1, 2, 3), stufen(2, 3), 0, 0, 0, true, true, true},
    {fnr::bitmap_maskieren, fnr::bitmap_polygonal_beschneiden, F::bilder, stufen(1, 2), stufen(2), 0, 0, 0, true, true, true},
    {fnr::fliesstext, fnr::fliesstext, F::texte, stufen(1), stufen(1), stufen(1), stufen(1), 0, true, true, true},
    {fnr::fliesstext_bearbeiten, fnr::fliesstext_bearbeiten, F::texte, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::fliesstext_oben, fnr::fliesstext_links, F::texte, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::hinweistext, fnr::hinweistext, F::texte, stufen(1, 2, 3), stufen(1, 2, 3), 0, 0, 0, true, true, true},
    {fnr::drehen, fnr::drehen, F::pfeil, stufen(1, 2), stufen(1), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::spiegeln_ohne_kopie, fnr::spiegeln_mit_kopie, F::pfeil, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::stuetzpunkte_unbelegt1, fnr::stuetzpunkte_unbelegt2, F::pfeil, stufen(1), stufen(1), 0, 0, 0, true, true, false},
    {fnr::bearbeitungspunkt_verschieben, fnr::bearbeitungspunkt_verschieben, F::pfeil, stufen(2), stufen(2), stufen(2), stufen(2), 0, true, true, true},
    {fnr::raum, fnr::raum, F::architektur, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, false, false},
    {fnr::wand, fnr::wandzug, F::architektur, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, false, false},
    {fnr::wandoeffnung, fnr::wandfenster, F::architektur, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, false, false},
    {fnr::hilfslinie_horizontal, fnr::hilfslinie_vertikal, F::linien, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::hilfslinie, fnr::hilfslinie, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, 0, true, true, true},
    {fnr::hilfslinie_senkrecht, fnr::hilfslinie_winklig, F::konstruktion, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::hilfslinie_parallel, fnr::hilfslinie_parallel, F::konstruktion, stufen(1, 2, 3), stufen(1, 2, 3), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::hilfslinie_mittig, fnr::hilfslinie_mittig, F::konstruktion, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::hilfslinie_parallel_abstand, fnr::hilfslinie_parallel_abstand, F::konstruktion, stufen(1, 2, 3), stufen(1, 2, 3), 0, 0, 0, true, true, true},
    {fnr::hilfslinie_mittig_teilen, fnr::hilfslinie_mittig_teilen, F::konstruktion, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
    {fnr::hilfslinie_winkelhalbierende, fnr::hilfslinie_winkelhalbierende, F::konstruktion, stufen(1, 2, 3, 4), stufen(1, 2, 3, 4), 0, 0, 0, true, true, true},
    {fnr::hilfskreis, fnr::hilfskreis, F::linien, stufen(1, 2), stufen(1, 2), stufen(1, 2), stufen(1, 2), 0, true, true, true},
    {fnr::hilfslinie_konzentrisch, fnr::hilfslinie_konzentrisch_abstand, F::konstruktion, stufen(1, 2), stufen(1, 2), 0, 0, 0, true, true, true},
};
// clang-format on
} // namespace

// The view refers to the static table, so it stays valid for the whole run and nothing is copied.
// The stage columns are bit sets: stufen(1, 2) is 2 + 4 = 6, stufen(4, 5) is 16 + 32 = 48, and a
// plain 0 means in no stage. The row of fnr::markieren thus sends presses to the pointer family in
// stage 1 but moves in stages 1 and 2. For fnr::flaeche_ring the typed preview covers stages 1..5,
// and in 4 and 5 it runs the stage-3 move handler.
std::span<const Twerkzeug> werkzeugtabelle() { return tabelle; }

// Walks the table from the top and returns the first row whose range contains the number, both
// ends included. Ranges must therefore not overlap: in an overlap the later row would never be
// reached. A number lying between von and bis belongs to the row even if the row does not name it,
// so a new function number placed inside an existing range takes over that family and its stages.
const Twerkzeug* werkzeugeintrag(int nummer)
{
    // The loop variable has to be a reference. Its address is returned, and with a copy per row
    // the caller would get a pointer to a local that is gone; this way it points into the static
    // table and stays valid.
    for (const Twerkzeug& w : tabelle)
        if (nummer >= w.von && nummer <= w.bis) return &w;
    // Also the normal answer for numbers in a gap between two ranges, and for negative ones if no
    // row covers them. Callers have to test the pointer before they read the family or the stage
    // sets.
    return nullptr;
}

} // namespace model
