#pragma once
// The function numbers: the value of `pw.funktionsnummer`, which the tool
// buttons set and by which the surface hands presses and moves to a tool
// family. One name per number; the numbers are part of the program's
// vocabulary (remembered group functions, macros), so they never change.
// Which family serves a number in which stage is the tool table in
// werkzeugfamilien.h.

namespace model::fnr {

enum Tfunktion : int {
    keine = 0,

    // Line family (and the macro's point input).
    linie = 1,
    kreis = 2,
    rechteck = 3,
    ellipse = 4,
    kreisbogen = 5,
    ellipsenbogen = 6,
    linie_achsen = 7,
    polygonzug = 8,
    bezierkurve = 10,
    kreisbogen_uhrzeigersinn = 11,
    ellipsenbogen_uhrzeigersinn = 12,
    kreisbogen_3punkte = 14,
    kreis_3punkte = 15,
    spline = 25,
    kreis_durchmesser = 26,
    ellipse_rechteck = 28,
    ellipse_achsen = 29,
    vieleck = 36,
    makroeingabe = 39,
    linie_mittelpunkt = 42,
    linienkreuz = 43,
    parallelogramm = 44,
    konus = 45,
    stern = 46,
    rechteck_mittelpunkt = 47,
    linienkreuz_diagonale = 53,

    // Filled-element family.
    flaeche_polygon = 9,
    flaeche_rechteck = 16,
    flaeche_vollkreis = 17,
    flaeche_ellipse = 18,
    flaeche_kreisbogen = 19,
    flaeche_kreisbogen_uhrzeigersinn = 20,
    flaeche_ellipsenbogen = 21,
    flaeche_ellipsenbogen_uhrzeigersinn = 22,
    flaeche_ring = 23,
    flaeche_ringsegment = 24,
    flaeche_vollkreis_3punkte = 30,
    flaeche_kreisbogen_3punkte = 31,
    flaeche_ellipse_rechteck = 32,
    flaeche_unbelegt = 33, // no control sets it
    flaeche_bezierkurve = 34,
    flaeche_spline = 35,
    flaeche_vieleck = 37,
    flaeche_kreissegment = 38,
    flaeche_stern = 48,
    flaeche_parallelogramm = 49,
    flaeche_konus = 50,
    flaeche_rechteck_mittelpunkt = 51,
    flaeche_vollkreis_durchmesser = 52,

    // Freehand, handled by the surface itself.
    freihandlinie = 40,
    freihandflaeche = 41,

    // Pointer tool and its modes.
    markieren = 100,
    lupe = 107,
    zeiger_unbelegt = 108,  // no control sets it
    zeiger_unbelegt2 = 109, // no control sets it; kept like the pointer functions
    griff_links_unten = 110,
    griff_links_oben = 111,
    griff_rechts_unten = 112,
    griff_rechts_oben = 114,
    griff_oben = 115,
    griff_unten = 116,
    griff_links = 117,
    griff_rechts = 118,
    verschieben = 119,
    auswahl_information = 120,
    farbe_auswaehlen = 130,
    eigenschaften_auswaehlen = 131,
    ursprung_setzen = 132,
    ursprung_unbelegt = 133, // no control sets it
    referenzpunkt_setzen = 134,
    polygonfoermig_markieren = 139,
    eigenschaften_uebertragen = 140,
    flaechen_fuellen = 141,
    paralleldrehen = 142,
    drehen = 600,
    spiegeln_ohne_kopie = 601,
    spiegeln_mit_kopie = 602,
    transformation_unbelegt = 603, // no control sets it
    stuetzpunkte_unbelegt1 = 604,  // no control sets it
    stuetzpunkte_unbelegt2 = 605,  // no control sets it
    bearbeitungspunkt_verschieben = 606,
    // Numeric transform panels.
    panel_verschieben = 608,
    panel_skalieren = 609,
    panel_spiegeln = 610,

    // Coordinate system (line family).
    koordinatensystem_drehen = 135,

    // Editing family.
    linien_trimmen = 101,
    abrunden = 102,
    befasen = 103,
    linie_an_kreis_trimmen = 104,
    kreise_trimmen = 105,
    kreis_an_linie_trimmen = 106,
    werkzeug_unbelegt1 = 121, // 121, 122, 124, 128, 129, 138: no control sets them
    werkzeug_unbelegt2 = 122,
    linie_teilen = 123,
    werkzeug_unbelegt3 = 124,
    bogen_zu_vollkreis = 125,
    linienteilstueck_bearbeiten = 126,
    kreisausschnitt_bearbeiten = 127,
    werkzeug_unbelegt4 = 128,
    werkzeug_unbelegt5 = 129,
    linie_an_kurve_trimmen = 137,
    werkzeug_unbelegt6 = 138,

    // Menu commands held while they run.
    alle_sichtbaren_auswaehlen = 143,
    palettenfarbe = 901,
    auswahlattribut = 902, // pen or line style from the pointer bar's boxes

    // Construction family.
    lot_faellen = 200,
    parallele = 201,
    tangente_kreis = 202,
    tangente_zwei_kreise = 203,
    parallelogramm_erweitern = 204,
    tangentialbogen = 205,
    konzentrischer_kreis = 206,
    element_waehlen = 207, // no control sets it
    parallele_abstand = 208,
    winkel_konstruieren = 209,
    mittige_linie = 210,
    mittige_linie_teilen = 211, // third click of 210
    winkelhalbierende = 212,
    konzentrischer_bogen_abstand = 213,
    hilfslinie_senkrecht = 803,
    hilfslinie_winklig = 804,
    hilfslinie_parallel = 805,
    hilfslinie_mittig = 806,
    hilfslinie_parallel_abstand = 807,
    hilfslinie_mittig_teilen = 808, // third click of 806
    hilfslinie_winkelhalbierende = 809,
    hilfslinie_konzentrisch = 811,
    hilfslinie_konzentrisch_abstand = 812,

    // Guide lines of the line family.
    hilfslinie_horizontal = 800,
    hilfslinie_vertikal = 801,
    hilfslinie = 802,
    hilfskreis = 810,

    // Measuring family.
    linie_bemassen = 300,
    strecke_messen = 301,
    horizontal_messen = 302,
    vertikal_messen = 303,
    durchmesserbemassung = 304,
    radiusbemassung = 305,
    bogenlaenge = 306,
    masspfeil_laenge = 307,
    masspfeil_radius = 308,
    masspfeil_durchmesser = 309,
    winkelbemassung_symbol = 310,
    masskette = 311,
    mehrfachbemassung = 312,
    flaeche_messen = 313,
    hoehenkote = 314,        // dimension type 12
    hoehenkote_bezug = 315,  // dimension type 13
    masse_addieren = 316,
    masskette_automatisch = 317,
    masskette_senkrecht = 318,
    winkelbemassung_bogen = 319,

    // Gradient family.
    verlauf_linear = 400,
    verlauf_rechteckig = 401,
    verlauf_polygon = 402,
    verlauf_spline = 403,
    verlauf_kreis = 404,
    verlauf_radial = 405,
    verlauf_n_ecken = 406,
    verlauf_zwei_polygone = 407,

    // Raster-image tools, handled by the surface itself.
    bitmap_einpassen = 450,
    bitmap_beschneiden = 451,
    bitmap_horizontal_spiegeln = 452,
    bitmap_vertikal_spiegeln = 453,
    bitmap_drehen = 454,
    bitmap_maskieren = 455,
    bitmap_polygonal_beschneiden = 456,

    // Text family.
    fliesstext = 500,
    fliesstext_bearbeiten = 501,
    fliesstext_oben = 502,
    fliesstext_links = 503,
    hinweistext = 504,

    // Architecture family.
    raum = 700,
    wand = 701,
    wandzug = 702,
    wandoeffnung = 703,
    tuer = 704,
    wandfenster = 705,

    // Upper ends of number blocks that some checks take as a whole.
    messen_blockende = 399,
    architektur_blockende = 750,
};

// The two grip-point numbers keep the grip points in place when the
// selection turns.
constexpr bool stuetzpunkte_bleiben(int f) { return f == stuetzpunkte_unbelegt1 || f == stuetzpunkte_unbelegt2; }

// Drawing tools whose input stays on the screen: a deselect while one of them
// runs does not redraw the whole drawing.
constexpr bool zeichenwerkzeug_ohne_neuaufbau(int f)
{
    return f == linie || f == rechteck || f == polygonzug || f == vieleck || (f >= raum && f <= architektur_blockende);
}

} // namespace model::fnr
