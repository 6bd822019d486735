/*
 * Decides, for a function number and a click stage, which tool family takes a press, a move, an
 * erase or a cancel, and what modifier keys, Escape and a right click mean for it. The lookups
 * read the family and its stages from the tool table and then fetch what that family registered;
 * Escape, the right click and the selection rule go by fixed lists of function numbers. Only
 * klick_geben passes an input on and only tastenmodifikatoren writes shared flags; the others
 * return a decision for the caller to carry out.
 */
#include "tools/eingabeverteilung.h"

#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;
using model::Tfamilie;

std::optional<Tfamilie> eingabefamilie(int nummer, int stufe, bool bewegung)
{
    const auto* w = model::werkzeugeintrag(nummer);
    if (w && model::in_stufen(bewegung ? w->bewegung : w->klick, stufe)) return w->familie;
    return std::nullopt;
}

model::Tklickhandler klickhandler(int nummer, int stufe)
{
    const auto f = eingabefamilie(nummer, stufe, false);
    // The stage is checked before it indexes the array. Slot 0 is no stage: stage 2 reads
    // klick[2].
    if (!f || stufe < 1 || stufe > 5) return nullptr;
    return model::werkzeugfamilie(*f).klick[size_t(stufe)];
}

model::Tstufenhandler bewegungshandler(int nummer, int stufe)
{
    const auto f = eingabefamilie(nummer, stufe, true);
    if (!f || stufe < 1 || stufe > 5) return nullptr;
    return model::werkzeugfamilie(*f).bewegung[size_t(stufe)];
}

bool klick_geben(int nummer, int stufe, int x, int y)
{
    const auto f = eingabefamilie(nummer, stufe, false);
    return f && model::klick_geben(*f, stufe, x, y);
}

std::optional<Tfamilie> loeschfamilie(int n)
{
    const auto* w = model::werkzeugeintrag(n);
    if (w && w->loeschen) return w->familie;
    return std::nullopt;
}

std::optional<Tfamilie> abbruchfamilie(int n)
{
    const auto* w = model::werkzeugeintrag(n);
    if (w && w->abbruch) return w->familie;
    return std::nullopt;
}

int laufende_stufe()
{
    const uint8_t stufen[5] = {pw.klickstufe1, pw.klickstufe2, pw.klickstufe3, pw.klickstufe4, pw.klickstufe5};
    // The lowest running stage wins: with klickstufe2 and klickstufe4 both 1 the result is 2.
    for (int i = 0; i < 5; ++i)
        if (stufen[i] == 1) return i + 1;
    return 0;
}

bool funktion_verfuegbar(int nummer)
{
    // Freehand strokes are taken by the surface's own mouse handlers.
    if (nummer == fnr::freihandlinie || nummer == fnr::freihandflaeche) return true;
    // A table entry alone is not enough: the family must have registered its stage-1 handler
    // before this is asked.
    return klickhandler(nummer, 1) != nullptr;
}

bool auswahl_bleibt_beim_bewegen(int f)
{
    switch (f) {
    case fnr::markieren:
    case fnr::lupe:
    case fnr::zeiger_unbelegt2:
    case fnr::ursprung_setzen:
    case fnr::referenzpunkt_setzen:
    case fnr::paralleldrehen:
    case fnr::stuetzpunkte_unbelegt1:
    case fnr::stuetzpunkte_unbelegt2: return true;
    case fnr::polygonfoermig_markieren: return pw.polygonauswahl_erweitern != 0;
    // This relies on the order of the numbers: a function numbered between these two keeps the
    // selection as well.
    default: return f >= fnr::drehen && f <= fnr::spiegeln_mit_kopie;
    }
}

void tastenmodifikatoren(bool gedrueckt, bool umschalt, bool strg, bool alt)
{
    // Key-up can clear a flag but not set it. Hold Shift, then press Ctrl: both flags are 0.
    // Release Ctrl: Shift is alone again, yet its flag stays 0 until the next key-down.
    auto setzen = [&](uint8_t& flag, bool allein) {
        if (gedrueckt) flag = allein ? 1 : 0;
        else if (!allein) flag = 0;
    };
    setzen(pw.umschalt_gedrueckt, umschalt && !strg && !alt);
    setzen(pw.strg_gedrueckt, strg && !umschalt && !alt);
    setzen(picking::pickingwerte.alt_gedrueckt, alt && !umschalt && !strg);
}

Tklickmodifikatoren klickmodifikatoren(bool nur_links, bool umschalt, bool strg, bool alt)
{
    Tklickmodifikatoren m;
    m.umschalt = nur_links && umschalt && !strg && !alt;
    m.strg = nur_links && strg && !umschalt && !alt;
    // With Ctrl and Alt together alt is 1 and strg 0, because strg demands that Alt is up.
    m.alt = nur_links && alt && !umschalt;
    return m;
}

Tescape escape_entscheiden(int n, uint8_t klickstufe1)
{
    Tescape e;
    e.hilfslinienvorschau = klickstufe1 == 1 && (n == fnr::hilfslinie_horizontal || n == fnr::hilfslinie_vertikal);
    if (n == fnr::spline || n == fnr::makroeingabe)
        e.abbrechen = Tfamilie::linien;
    else if (n == fnr::masskette)
        e.abbrechen = Tfamilie::messen;
    else if (n == fnr::flaeche_polygon || n == fnr::flaeche_spline)
        e.abbrechen = Tfamilie::flaechen;
    else if (n == fnr::wandzug)
        e.abbrechen = Tfamilie::architektur;
    else if (n == fnr::bitmap_maskieren || n == fnr::bitmap_polygonal_beschneiden)
        e.abbrechen = Tfamilie::bilder;
    else if (n == fnr::lupe)
        e.abbrechen = Tfamilie::pfeil;
    // A pointer drag (grip, move, edit point) has no stage 1 to wait in: its
    // cancel ends it and the pointer selects again.
    else if ((n >= fnr::griff_links_unten && n <= fnr::verschieben) || n == fnr::bearbeitungspunkt_verschieben)
        e.abbrechen = Tfamilie::pfeil;
    return e;
}

std::optional<model::Tfamilie> rechtsklick_entscheiden(int n, uint8_t klickstufe1, uint8_t mehrfach_trimmen)
{
    // Apart from the trim, the stage is not looked at, so the family's cancel must cope with too
    // few points itself, as flaechen_abbruch does by counting them.
    switch (n) {
    case fnr::spline: case fnr::polygonzug: return Tfamilie::linien;
    case fnr::flaeche_polygon: case fnr::flaeche_spline: return Tfamilie::flaechen;
    case fnr::masskette: return Tfamilie::messen;
    case fnr::wandzug: return Tfamilie::architektur;
    case fnr::linien_trimmen:
        if (mehrfach_trimmen == 1 && klickstufe1 == 1) return Tfamilie::werkzeug;
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace tools
