/*
 * Keeps the drawing attributes of a macro run and the steps shared by keywords that create
 * elements. makrolinie shows the order: makroattribute begins the run's undo step if none is begun
 * yet, the model inserts the element, and zeichnen_und_merken paints it and marks it in an open
 * group.
 */
#include "macro/makrozeichnen.h"

#include "macro/makrowerte.h"
#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

namespace makro {

using model::pw;

Tmakrozeichenwerte makrozeichnen;

DRALMIN_ZUSTAND_REGISTRIEREN(makrozeichnen)

Tmakrozeichenanschluesse& makrozeichenanschluesse()
{
    static Tmakrozeichenanschluesse a;
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makrozeichnen", makrozeichenanschluesse(), stift_anzeigen, linienstil_anzeigen,
                                 hinweis_zeigen, hinweis_verbergen)

void zeichenzustand_zuruecksetzen()
{
    auto& z = makrozeichnen;
    z.makroschriftart = QStringLiteral("Arial");
    z.makroschriftgroesse = 3.5f;
    z.makrotextwinkel = 0;
    z.makrotextstil = 0;
    z.makrostrichart = 1;
    z.makromuster.clear();
    z.makrorandfarbe = pw.linienfarbe;
    z.makrotransparenz = 0;
    // The next schritt_sicherstellen begins a new undo step; left at 1, this run's elements would
    // join an older step.
    z.makroschritt_begonnen = 0;
    z.texte_gekuerzt = 0;
}

void punkt_umrechnen(const QString& x, const QString& y, double& wx, double& wy)
{
    model::koordinatentexte_auswerten(x, y, wx, wy);
}

void versatz_umrechnen(const QString& dx, const QString& dy, double& wx, double& wy)
{
    punkt_umrechnen(dx, dy, wx, wy);
    // The conversion adds the origin, so it comes off again: with the origin at 100, an offset
    // converted to 130 leaves 30.
    wx -= pw.nullpunkt_x;
    wy -= pw.nullpunkt_y;
}

double laenge_umrechnen(long double laenge)
{
    // Both factors divide: a length of 10 with einheitenfaktor 0.1 and wirksamer_massstab 2 gives
    // 10 / 0.1 / 2 = 50.
    return double(laenge / pw.einheitenfaktor / makrowerte.wirksamer_massstab);
}

void schritt_sicherstellen()
{
    if (makrozeichnen.makroschritt_begonnen != 0) return;
    model::schritt_beginnen();
    makrozeichnen.makroschritt_begonnen = 1;
}

model::Tattribute makroattribute(TColor farbe)
{
    schritt_sicherstellen();
    return model::aktuelle_attribute(farbe);
}

model::Thintergrund makrohintergrund(bool wand_zaehlt)
{
    const auto f = pw.funktionsnummer;
    const bool wand = wand_zaehlt && (f == model::fnr::wand || f == model::fnr::wandzug);
    // wand_zaehlt only gates the wall tools; dateizugriff 1 selects the new-area background either
    // way.
    if (wand || pw.dateizugriff == 1) return {pw.hintergrund_neu, pw.hintergrundfarbe_neu};
    const bool freihand = f == model::fnr::freihandlinie || f == model::fnr::freihandflaeche;
    return {0, freihand ? TColor(555999) : TColor(0)};
}

void zeichnen_und_merken(int32_t p)
{
    platform::oberflaeche().objekt_zeichnen(p);
    if (makrozeichnen.makrogruppe_offen == 1) model::auswahlmarke_setzen(p, 1);
}

bool makrolinie(double x1, double y1, double x2, double y2)
{
    const int32_t p = model::linie_einfuegen(makroattribute(pw.linienfarbe), {x1, y1}, {x2, y2});
    // Index 0 means nothing was inserted, so nothing is drawn; the undo step has begun by then all
    // the same.
    if (!p) return false;
    zeichnen_und_merken(p);
    return true;
}

void flaechenattribute_setzen(int32_t p, const QString& muster)
{
    // The hatch name comes from the caller, not from makromuster; colour, outline and transparency
    // come from the macro state.
    const auto& z = makrozeichnen;
    model::schraffurname_setzen(p, muster);
    model::schraffurfarbe_setzen(p, z.makrorandfarbe);
    model::flaechenrand_setzen(p, z.makrorand);
    model::texturparameter_setzen(p, 0, 0, 0);
    model::transparenz_setzen(p, z.makrotransparenz);
}

void hinweis_verbergen()
{
    if (auto& h = makrozeichenanschluesse().hinweis_verbergen) h();
}

} // namespace makro
