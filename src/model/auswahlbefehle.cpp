/*
 * Sets and clears selection marks on drawing elements by kind, colour, pen, line style, line angle
 * or symbol group. Selecting by a property runs through auswaehlen, which drops the old selection
 * and then puts a predicate to the current, selectable positions from 1 to pw.einfuegeposition;
 * deselecting and keep-only walk the marked elements instead. A kind test has two steps,
 * art_moeglich on the element kind and gehoert_zu_weiter on its record, and arten_des_elements
 * uses that split to test several kinds at once. Nothing here calls auswahl_auswerten itself, so
 * the boxes and counts derived from the marks have to be recomputed afterwards.
 */
#include "model/auswahlbefehle.h"

#include <array>
#include <bit>
#include <cmath>

#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/waehlbar.h"
#include "platform/oberflaeche.h"

namespace model {

namespace {

constexpr TColor freihandmarke = 555999;

void rahmen_loeschen()
{
    // The hook is optional: without one installed the marks still change and nothing else happens.
    if (auto& f = platform::oberflaeche().rahmenloeschen) f();
}

// The stored style, without the legacy mapping of linienstil_lesen.
int16_t stil(int32_t p)
{
    // The first record found decides. An element with none of these four gets 0, which is neither
    // filled (below 0) nor a helper style (50 to 70), so the result means something only once the
    // element kind has been checked.
    if (const auto* l = linie_datensatz(p)) return l->linienstil;
    if (const auto* b = bogen_datensatz(p)) return b->linienstil;
    if (const auto* g = polygon_datensatz(p)) return g->linienstil;
    if (const auto* z = bezier_datensatz(p)) return z->linienstil;
    return 0;
}

bool hilfsstil(int32_t p) { return stil(p) >= 50 && stil(p) <= 70; }
// A range test on the enum: it relies on the area kinds lying without a gap between art_bogen and
// art_spline, and a kind inserted there becomes an area kind too.
bool flaechenart(Tobjektart a) { return a >= art_bogen && a <= art_spline; }
bool gefuellt(int32_t p) { return stil(p) < 0; }

QString schraffur(int32_t p)
{
    QString n;
    schraffurname_lesen(p, n);
    return n;
}

int16_t textur(int32_t p)
{
    int16_t nummer = 0, wert = 0;
    uint8_t faktor = 0;
    texturparameter_lesen(p, nummer, faktor, wert);
    return nummer;
}

bool freihand(int32_t p)
{
    const auto* g = polygon_datensatz(p);
    // The mark sits in the background colour and counts only while hintergrund is 0. Without a
    // polygon record the answer is no.
    return g && g->hintergrund == 0 && g->hintergrundfarbe == freihandmarke;
}

bool transparent(int32_t p, Tobjektart a)
{
    if (a == art_bild || a == art_fuellbild) {
        const auto* b = bild_datensatz(p);
        // Pictures need exactly 1 here, whereas the other kinds below count any non-zero
        // transparency.
        return b && b->transparent == 1;
    }
    if (!flaechenart(a) && a != art_verlauf) return false;
    uint8_t t = 0;
    transparenz_lesen(p, t);
    return t != 0;
}

// The values of one element the kind conditions ask for, each read once
// however many kinds are asked.
class Tartblick {
public:
    // Style and hatch are read on first request and then kept, so an instance must not outlive a
    // change to its element.
    explicit Tartblick(int32_t p) : p(p), a(objektart_lesen(p)) {}
    const int32_t p;
    const Tobjektart a;
    int16_t linienstil()
    {
        if (!stil_da) {
            s = stil(p);
            stil_da = true;
        }
        return s;
    }
    // Same range as the free function hilfsstil, which bleibt uses; the two have to change
    // together.
    bool hilfsstil() { return linienstil() >= 50 && linienstil() <= 70; }
    bool gefuellt() { return linienstil() < 0; }
    bool ohne_schraffur()
    {
        if (!schraffur_da) {
            leer = schraffur(p).isEmpty();
            schraffur_da = true;
        }
        return leer;
    }

private:
    int16_t s = 0;
    bool stil_da = false, schraffur_da = false, leer = true;
};

// The kind conditions, each split in the part the element kind alone
// decides and the rest, which reads the record.
bool art_moeglich(Tauswahlart k, Tobjektart a)
{
    // May look at the element kind alone, because arten_des_elements evaluates it once for all
    // kind values and keeps the result. A selection kind without a case here matches no element.
    switch (k) {
    case Tauswahlart::hilfslinien: return a == art_linie || a == art_bogen;
    case Tauswahlart::linien: return a == art_linie;
    case Tauswahlart::kreise: return a == art_bogen;
    case Tauswahlart::kurven: return a == art_bezier || a == art_spline;
    case Tauswahlart::polygone: return a == art_polygon;
    case Tauswahlart::freihandobjekte: return a == art_polygon || a == art_spline;
    case Tauswahlart::texte: return a == art_fliesstext;
    case Tauswahlart::bemassungen: return a == art_bemassung;
    case Tauswahlart::bitmaps: return a == art_bild;
    case Tauswahlart::fuellungen: return a == art_fuellbild;
    case Tauswahlart::metafiles: return a == art_metafile;
    case Tauswahlart::verlaeufe: return a == art_verlauf;
    case Tauswahlart::schraffuren:
    case Tauswahlart::texturen:
    case Tauswahlart::flaechen: return flaechenart(a);
    case Tauswahlart::transparenzen: return a == art_bild || a == art_fuellbild || flaechenart(a) || a == art_verlauf;
    }
    return false;
}

bool gehoert_zu_weiter(Tauswahlart k, Tartblick& e)
{
    // Expects art_moeglich to have said yes; the default row then means that the kind alone
    // settles it. A helper arc of style 55 therefore belongs to both hilfslinien and kreise, while
    // a line of style 80 belongs to neither hilfslinien nor linien.
    switch (k) {
    case Tauswahlart::hilfslinien: return e.hilfsstil();
    case Tauswahlart::linien: return e.linienstil() < 50;
    case Tauswahlart::freihandobjekte: return freihand(e.p);
    case Tauswahlart::schraffuren: return e.gefuellt() && !e.ohne_schraffur();
    case Tauswahlart::texturen: return e.gefuellt() && textur(e.p) != 0;
    case Tauswahlart::transparenzen: return transparent(e.p, e.a);
    case Tauswahlart::flaechen: return e.gefuellt() && e.ohne_schraffur();
    default: return true;
    }
}

// The kind condition of the select and deselect families.
bool gehoert_zu(Tauswahlart k, int32_t p)
{
    Tartblick e(p);
    return art_moeglich(k, e.a) && gehoert_zu_weiter(k, e);
}

// The condition of the keep-only family, which differs in three rows.
bool bleibt(Tauswahlart k, int32_t p)
{
    const Tobjektart a = objektart_lesen(p);
    switch (k) {
    // Excludes the helper range alone, so a line of style 80 stays although gehoert_zu rejects it
    // for linien.
    case Tauswahlart::linien: return a == art_linie && !hilfsstil(p);
    case Tauswahlart::kreise: return a == art_bogen && !hilfsstil(p);
    // Drops an area element only if it is filled and has no hatch; an unfilled one of style 3
    // stays, though the select family would not pick it.
    case Tauswahlart::schraffuren: return flaechenart(a) && !(gefuellt(p) && schraffur(p).isEmpty());
    default: return gehoert_zu(k, p);
    }
}

bool mit_gruppenweg(Tauswahlart k)
{
    return k == Tauswahlart::schraffuren || k == Tauswahlart::transparenzen || k == Tauswahlart::flaechen;
}

// Deselects all and marks every current, selectable element that passes.
template <class F>
void auswaehlen(bool gruppenweg, int16_t laufende_funktion, F&& passt)
{
    pw.auswahl_vorhanden = 0;
    if (pw.einfuegeposition == 0) return;
    auswahl_aufheben(laufende_funktion);
    // Zeroed again after the deselect, so that a 1 at the end comes from a mark set in the loop
    // below.
    pw.auswahl_vorhanden = 0;
    rahmen_loeschen();
    int32_t tiefe = 0;
    bool mauerlinien = false;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const bool aktuell = objekt_aktuell(p);
        if (gruppenweg && aktuell) {
            const Tobjektart a = objektart_lesen(p);
            if (a == art_gruppenanfang) {
                --tiefe;
                // From this group begin on, elements are skipped by the test further down, until a
                // group end resets the flag.
                if (gruppenname_lesen(p) == QLatin1String("Mauerlinien")) mauerlinien = true;
            } else if (a == art_gruppenende) {
                ++tiefe;
                mauerlinien = false;
            }
        }
        if (!aktuell || mauerlinien) continue;
        // The predicate comes last, so records are read just for elements that are current and
        // selectable.
        if (objekt_waehlbar(p, gruppenweg ? tiefe : 0, laufende_funktion) != 1 || !passt(p)) continue;
        auswahlmarke_setzen(p, 1);
        pw.auswahl_vorhanden = 1;
    }
}

bool symbolname(const QString& name)
{
    const QString n = name.toUpper();
    // Matches anywhere in the upper-cased name, not just at its end, so "tuer.sym" and "tuer.sym
    // 2" both count.
    return n.contains(QLatin1String(".SYM")) || n.contains(QLatin1String(".SY2")) ||
           n.contains(QLatin1String(".DRS")) || n.contains(QLatin1String(".DET"));
}

// Sets the marks of every selectable top-level symbol group, begin to end.
void symbole_markieren(uint8_t wert, int16_t laufende_funktion)
{
    int32_t tiefe = 0;
    bool markieren = false;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const Tobjektart a = objektart_lesen(p);
        if (a == art_gruppenanfang) {
            // Only a begin at depth 0 can start the marking. Nested groups do not stop it: for
            // begin A, begin B, end B, end A the depth runs 1, 2, 1, 0, and all four positions get
            // the value if A qualifies.
            if (tiefe == 0 && symbolname(gruppenname_lesen(p)) && objekt_waehlbar(p, 0, laufende_funktion) == 1) markieren = true;
            ++tiefe;
        }
        // Placed after the begin test and before the end test, so the group's own begin and end
        // elements are marked as well.
        if (markieren) {
            auswahlmarke_setzen(p, wert);
            if (wert) pw.auswahl_vorhanden = 1;
        }
        if (a == art_gruppenende) {
            --tiefe;
            // An end without a begin would take the depth to -1; resetting it to 0 lets the next
            // group count as top-level again.
            if (tiefe <= 0) {
                tiefe = 0;
                markieren = false;
            }
        }
    }
}

} // namespace

bool gehoert_zur_art(Tauswahlart art, int32_t p) { return gehoert_zu(art, p); }

// Bit k of gefragt and of the result stands for the Tauswahlart of value k; kinds not asked for
// are never reported.
uint32_t arten_des_elements(int32_t p, uint32_t gefragt)
{
    // Per element kind, the kinds it may belong to at all.
    static const std::array<uint32_t, 256> moeglich = [] {
        std::array<uint32_t, 256> t{};
        // The inner loop ends at flaechen, so a selection kind added behind it would be left out,
        // and the 32-bit mask has room for 32 kinds. The entry for art_linie, for example, holds
        // just the bits of hilfslinien and linien.
        for (unsigned a = 0; a < t.size(); ++a)
            for (unsigned k = 0; k <= unsigned(Tauswahlart::flaechen); ++k)
                if (art_moeglich(Tauswahlart(k), Tobjektart(a))) t[a] |= uint32_t(1) << k;
        return t;
    }();
    Tartblick e(p);
    uint32_t offen = moeglich[e.a] & gefragt, arten = 0;
    while (offen) {
        // Takes the lowest open bit, then clears it: 10100 in binary gives k = 2, leaves 10000,
        // gives k = 4 and ends at 0.
        const int k = std::countr_zero(offen);
        offen &= offen - 1;
        if (gehoert_zu_weiter(Tauswahlart(k), e)) arten |= uint32_t(1) << k;
    }
    return arten;
}

void alle_auswaehlen(Tauswahlart art, int16_t laufende_funktion)
{
    auswaehlen(mit_gruppenweg(art), laufende_funktion, [art](int32_t p) { return gehoert_zu(art, p); });
}

void alle_abwaehlen(Tauswahlart art, int16_t laufende_funktion)
{
    if (pw.einfuegeposition == 0) return;
    rahmen_loeschen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (auswahlmarke_lesen(p) && objekt_aktuell(p) && objekt_waehlbar(p, 0, laufende_funktion) == 1 && gehoert_zu(art, p))
            auswahlmarke_setzen(p, 0);
    // Has to follow the loop, since clearing single members can leave a group partly marked.
    unvollstaendige_gruppen_abwaehlen();
}

void auswahl_beschraenken(Tauswahlart art)
{
    if (pw.einfuegeposition == 0) return;
    rahmen_loeschen();
    // Unlike alle_abwaehlen this does not ask whether the element is current or selectable: any
    // marked element that fails the condition loses its mark.
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (auswahlmarke_lesen(p) && !bleibt(art, p)) auswahlmarke_setzen(p, 0);
}

void gleiche_farbe_auswaehlen(int16_t laufende_funktion)
{
    auswaehlen(false, laufende_funktion, [](int32_t p) {
        const Tobjektart a = objektart_lesen(p);
        // A list of exclusions: an element kind not named here takes part in the colour search.
        if (a == art_verlauf || a == art_gruppenanfang || a == art_gruppenende || a == art_bild ||
            a == art_metafile || a == art_fuellbild)
            return false;
        TColor f = 0;
        farbe_lesen(p, f);
        return f == pw.linienfarbe;
    });
}

void gleichen_stift_auswaehlen(int16_t laufende_funktion)
{
    auswaehlen(false, laufende_funktion, [](int32_t p) {
        const Tobjektart a = objektart_lesen(p);
        if (a != art_linie && a != art_bogen && a != art_bezier && a != art_spline) return false;
        const int16_t s = stil(p);
        if (s < 0 || s > 49) return false;
        int8_t st = 0;
        stift_lesen(p, st);
        // The pen is read as a signed byte; the cast turns a stored -56 back into 200 before
        // comparing.
        return uint8_t(st) == pw.aktueller_stift;
    });
}

void gleichen_linienstil_auswaehlen(int16_t laufende_funktion)
{
    auswaehlen(false, laufende_funktion, [](int32_t p) {
        const Tobjektart a = objektart_lesen(p);
        if (a != art_linie && a != art_bogen && a != art_bezier && a != art_spline) return false;
        const int16_t s = stil(p);
        // Styles above 70 take part here, unlike in the pen search. With a current style from 50
        // to 70, or a negative one, nothing is selected.
        return ((s >= 0 && s <= 49) || s > 70) && s == pw.aktueller_linienstil;
    });
}

void linien_nach_winkel_auswaehlen(int16_t laufende_funktion)
{
    auswaehlen(false, laufende_funktion, [](int32_t p) {
        if (objektart_lesen(p) != art_linie) return false;
        double x1, y1, x2, y2;
        linienendpunkte_lesen(p, x1, y1, x2, y2);
        float w = 0;
        winkel_im_koordinatensystem_berechnen(w, x1, y1, x2, y2);
        // Exact comparison: the search has no tolerance.
        const double d = std::abs(double(w) - pw.suchwinkel);
        // A difference of 180 is the same line drawn from the other end: 210 matches a search
        // angle of 30.
        return d == 0 || d == 180;
    });
}

void alle_symbole_auswaehlen(int16_t laufende_funktion)
{
    // Runs before the visibility check, so the old selection is gone even if symbols are hidden
    // and none gets marked.
    auswahl_aufheben(laufende_funktion);
    rahmen_loeschen();
    pw.auswahl_vorhanden = 0;
    if (pw.sichtbar_symbole != 1 || pw.einfuegeposition == 0) return;
    symbole_markieren(1, laufende_funktion);
}

void alle_symbole_abwaehlen(int16_t laufende_funktion)
{
    if (pw.sichtbar_symbole != 1 || pw.einfuegeposition == 0) return;
    rahmen_loeschen();
    symbole_markieren(0, laufende_funktion);
    unvollstaendige_gruppen_abwaehlen();
}

void letztes_element_auswaehlen(int16_t laufende_funktion)
{
    if (pw.einfuegeposition == 0) return;
    // Must precede the new mark, which it would otherwise clear again.
    auswahl_aufheben(laufende_funktion);
    rahmen_loeschen();
    const int32_t p = pw.einfuegeposition;
    auswahlmarke_setzen(p, 1);
    // A drawing that ends in a group has the group's end element in last position, so the
    // selection is extended from there to the group; the begin returned in anfang is not needed.
    if (objektart_lesen(p) == art_gruppenende) {
        int32_t anfang = 0;
        gruppe_um_position_auswaehlen(p, 1, 1, anfang);
    }
}

} // namespace model
