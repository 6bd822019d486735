/*
 * Creates dimension records from the current settings, loads a record back into the shared drawing
 * values, and copies a style between records. View coordinates are converted to world coordinates
 * on the way in; reading returns the points in world coordinates and prepares the measure text,
 * either as a plain number or in the architectural style. Everything passes through pw and
 * modellwerte: bemassung_lesen overwrites pw.masstext, which the next created dimension would
 * store, so callers must set or restore it between the two. A style has to be picked up before it
 * can be transferred.
 */
#include "model/bemassung.h"

#include <cmath>
#include <utility>

#include "model/berechnungen.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/speicher_intern.h"
#include "model/zahltext.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace model {

using namespace intern;

namespace {
// The style picked up from one dimension for transfer to others.
Tbemassungsstil aufgenommener_stil;
DRALMIN_ZUSTAND_REGISTRIEREN(aufgenommener_stil)

bool ist_kote(uint8_t typ) { return typ == 12 || typ == 13; }

// Corrects the setting itself through the reference, not just the returned value: a pen of 25
// becomes 3 and stays 3.
uint8_t stift_pruefen(uint8_t& einstellung)
{
    if (einstellung > 24) einstellung = 3;
    return einstellung;
}

QString zahl_als_text(double v)
{
    // Removes the sign of a negative zero, which architektentext produces for a level of exactly
    // 0.
    if (v == 0) v = 0;
    // Fifteen significant digits hide binary noise, and 'g' drops trailing zeros: 2.50 becomes
    // "2.5". Callers that need fixed decimals must pad the text.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    return s;
}

// The measure text of the architectural number style (metres with two
// decimals, or whole centimetres below one metre, with a raised 5).
void architektentext(const tmessdaten& m, bool text_zaehlt)
{
    auto& w = pw.bemassungswerte;
    // Changes the working values only, not the record. The raised 5 is written as the upper
    // tolerance, hence its height of three quarters of the text.
    w.toleranzhoehe = w.texthoehe * 0.75f;
    const uint8_t typ = m.masstyp;
    double l = 0;
    if (text_zaehlt) {
        // Uses the stored text, not pw.masstext, which bemassung_lesen has already scaled for
        // display. Text that is no number counts as 0.
        const double zahl = double(zahltext_versuchen(m.masszahltext).value_or(0));
        l = std::min(zahl * pw.massstab * 0.001, 1000000.0);
    } else if (typ == 11) {
        double cx = 0, cy = 0;
        bogenmitte_berechnen(cx, cy, m.masspunkt1_x, m.masspunkt1_y, m.masspunkt2_x, m.masspunkt2_y,
                               m.masspunkt3_x, m.masspunkt3_y, m.masspunkt4_x, m.masspunkt4_y);
        const double r = std::hypot(m.masspunkt1_x - cx, m.masspunkt1_y - cy);
        float start = 0, ende = 0;
        richtungswinkel_berechnen(start, cx, cy, m.masspunkt1_x, m.masspunkt1_y);
        // The end direction points at the farther of the two points of the
        // second leg, which lies on the arc.
        const bool p4_weiter = std::hypot(m.masspunkt4_x - cx, m.masspunkt4_y - cy) >=
                               std::hypot(m.masspunkt3_x - cx, m.masspunkt3_y - cy);
        richtungswinkel_berechnen(ende, cx, cy, p4_weiter ? m.masspunkt4_x : m.masspunkt3_x,
                                  p4_weiter ? m.masspunkt4_y : m.masspunkt3_y);
        // Keeps the span positive across the zero direction: from 350 to 20 degrees, the end
        // becomes 380 and the span 30.
        if (ende < start) ende += 360;
        l = (ende - start) * 2 * M_PI * r / 360 * 0.001 * pw.massstab;
    } else if (typ >= 7) {
        l = std::hypot(m.masspunkt2_x - m.masspunkt1_x, m.masspunkt2_y - m.masspunkt1_y) * pw.massstab * 0.001;
    } else {
        l = std::hypot(m.masspunkt4_x - m.masspunkt3_x, m.masspunkt4_y - m.masspunkt3_y) * pw.massstab * 0.001;
    }
    // Rounding to thousandths first keeps floating-point noise from pushing a value across the
    // quarter limits below.
    l = platform::runden_d(l * 1000.0) / 1000.0;
    // The distance becomes a level relative to the reference height. With a distance of 1.2 and a
    // reference of 3, a greater y at the second point gives 1.8, otherwise 4.2. A typed level can
    // opt out through bezug_nicht_addieren.
    if (ist_kote(typ) && (!text_zaehlt || m.bezug_nicht_addieren == 0)) {
        const double r = m.stil.bezugshoehe * 0.001;
        l = m.masspunkt2_y > m.masspunkt1_y ? r - l : l + r;
    }
    // Splits off the fraction of a centimetre. 2.375 gives 237.5, so "2.37" with a raised 5; 2.378
    // gives a fraction of 0.8 and is rounded up to "2.38".
    const double z = l * 100;
    const double f = z - std::trunc(z);
    const bool halb = f >= 0.25 && f < 0.75;
    const bool aufrunden = f >= 0.75 && f < 1;
    QString text;
    // Tested before rounding up, so 0.998 is still written in centimetres, as "100".
    if (std::fabs(l) >= 1 || ist_kote(typ)) {
        // The tiny amount enlarges the magnitude of a negative value, so that -119.9999999999
        // truncates to 120 and not to 119.
        double meter = l > 0 ? std::trunc(z) / 100 : -std::trunc(std::fabs(z - 0.000000001)) / 100;
        if (aufrunden) meter += 0.01;
        text = zahl_als_text(meter);
        const QChar trenner = platform::dezimaltrennzeichen();
        // Restores the zeros zahl_als_text drops: "2" becomes "2.00" and "2.3" becomes "2.30".
        const qsizetype stelle = text.indexOf(trenner);
        if (stelle < 0)
            text += trenner + QStringLiteral("00");
        else if (text.size() - stelle - 1 == 1)
            text += QLatin1Char('0');
    } else {
        double zentimeter = std::trunc(z);
        if (aufrunden) zentimeter += 1;
        text = zahl_als_text(zentimeter);
    }
    // Also clears a tolerance copied from the record when there is no half centimetre to show.
    w.toleranz_oben = halb ? QStringLiteral("5") : QString();
    if (ist_kote(typ) && l >= 0) text.prepend(QLatin1Char('+'));
    pw.masstext = text;
}
} // namespace

bool bemassung_in_welt_anlegen(uint8_t masstyp, TColor farbe, QPointF p1, QPointF p2, QPointF p3, QPointF p4,
                               std::optional<QPointF> text, bool kettenmass)
{
    // Taken now so that a dimension not made leaves it to no later one.
    const double zusatz = std::exchange(pw.bemassung_zusatzwert, 0.0);
    // A level may have coinciding first and second points, which is a height difference of zero,
    // provided the fourth point lies elsewhere in x. The test comes before element_anlegen so that
    // a rejected dimension takes up no record.
    const bool verschieden = p1 != p2;
    if (!verschieden && !(ist_kote(masstyp) && p1.x() != p4.x())) return false;
    const int32_t slot = element_anlegen(speicher.messdaten, art_bemassung, false);
    if (!slot) return false;
    tmessdaten& m = speicher.messdaten.eintraege[size_t(slot)];
    m.masspunkt1_x = p1.x();
    m.masspunkt1_y = p1.y();
    m.masspunkt2_x = p2.x();
    m.masspunkt2_y = p2.y();
    m.masspunkt3_x = p3.x();
    m.masspunkt3_y = p3.y();
    m.masspunkt4_x = p4.x();
    m.masspunkt4_y = p4.y();
    if (text) {
        m.textposition_x = text->x();
        m.textposition_y = text->y();
    }
    m.masstyp = masstyp;
    // An angle stays as it is; an offset is a length in view units.
    m.textzusatz = masstyp == 10 || masstyp == 11 ? zusatz : zusatz * pw.zoomfaktor;
    attribute_stempeln(m, farbe);

    auto& e = pw.bemassungseinstellungen;
    // The pens must be checked before the style is copied, so that the record gets the corrected
    // values too.
    stift_pruefen(e.stift_masslinie);
    stift_pruefen(e.stift_hilfslinie);
    stift_pruefen(e.stift_begrenzung);
    m.stil = e;
    m.masszahltext = pw.masstext;
    m.bezug_nicht_addieren = 0;
    m.darstellungsart = masstyp < 12 ? (pw.masstext_fest == 1 ? 1 : 0) : pw.kotendarstellung_neu;
    m.vortext.clear();
    m.nachtext.clear();
    if (kettenmass) {
        // Only the copy in the record grows. With two dimensions before it, a spacing of 8 and a
        // length of 10, the extension lines become 26. The counter is raised afterwards and is not
        // reset here.
        m.stil.hilfslinienlaenge = float(pw.kettenbemassung_anzahl * pw.masslinienabstand + e.hilfslinienlaenge);
        ++pw.kettenbemassung_anzahl;
    }
    if (!ist_kote(masstyp)) {
        m.stil.bezugshoehe = 0;
        m.stil.symbolgroesse = 0;
    }
    pw.zeichnung_geaendert = 1;
    return true;
}

bool bemassung_hinzufuegen(uint8_t masstyp, TColor farbe, double p1x, double p1y, double p2x, double p2y,
                           double p3x, double p3y, double p4x, double p4y, double text_x, double text_y,
                           bool kettenmass)
{
    const double z = pw.zoomfaktor;
    // View to world: at zoom 2 and offset 100, a view coordinate of 50 becomes 200. Lengths, as in
    // type 10, are scaled but must not be shifted.
    auto welt = [&](double x, double y) { return QPointF(x * z + pw.versatz_x, y * z + pw.versatz_y); };
    // Type 10 takes two lengths, not a point.
    const QPointF p4 = masstyp == 10 ? QPointF(p4x * z, p4y * z) : welt(p4x, p4y);
    const std::optional<QPointF> text =
        text_x != 0 && text_y != 0 ? std::optional<QPointF>(welt(text_x, text_y)) : std::nullopt;
    return bemassung_in_welt_anlegen(masstyp, farbe, welt(p1x, p1y), welt(p2x, p2y), welt(p3x, p3y), p4, text,
                                     kettenmass);
}

// Leaves the output arguments and shared values untouched when p has no dimension record. The
// scale and masstext_behalten are changed only for the duration of the read, so a return added
// further down must restore both.
void bemassung_lesen(int32_t p, double versatz_x, double versatz_y, double& p1x, double& p1y, double& p2x,
                     double& p2y, double& p3x, double& p3y, double& p4x, double& p4y, uint8_t& masstyp)
{
    const tmessdaten* m = bemassung_datensatz(p);
    if (!m) return;
    const uint8_t behalten_vorher = modellwerte.masstext_behalten;
    const double massstab_vorher = pw.massstab;
    // Layer 0 is treated as layer 1. A layer without a scale of its own, stored as 0, keeps the
    // current scale.
    const uint8_t l = m->ebene == 0 ? 1 : m->ebene;
    if (l <= ebenenanzahl && pw.ebenenmassstab[l] != 0) pw.massstab = pw.ebenenmassstab[l];

    p1x = m->masspunkt1_x;
    p1y = m->masspunkt1_y;
    p2x = m->masspunkt2_x;
    p2y = m->masspunkt2_y;
    p3x = m->masspunkt3_x;
    p3y = m->masspunkt3_y;
    p4x = m->masspunkt4_x;
    p4y = m->masspunkt4_y;
    masstyp = m->masstyp;
    // Both coordinates 0 mean that no text position is stored; this is passed on as 0, 0 without
    // subtracting the offset.
    if (m->textposition_x != 0 || m->textposition_y != 0) {
        pw.bemassung_textpunkt_x = m->textposition_x - versatz_x;
        pw.bemassung_textpunkt_y = m->textposition_y - versatz_y;
    } else {
        pw.bemassung_textpunkt_x = 0;
        pw.bemassung_textpunkt_y = 0;
    }
    pw.kotendarstellung_kreuz = m->darstellungsart;
    // Lets this dimension keep its stored text even while edited values are hidden.
    if (m->masstyp == 2 && m->darstellungsart == 1) modellwerte.masstext_behalten = 1;

    pw.masstext = m->masszahltext;
    // Keeps the stored text available even if pw.masstext is cleared just below.
    modellwerte.bemassung_masstext = m->masszahltext;
    // A typed value is shown only while edited values are shown.
    if (!modellwerte.bemassung_roh_lesen && !modellwerte.masstext_behalten && !pw.sichtbar_editierte_bemassung)
        pw.masstext.clear();
    auto& w = pw.bemassungswerte;
    // This is a copy, so the adjustments that follow never reach the record.
    w = m->stil;
    if (w.masslinienstil < 1) w.masslinienstil = 1;
    pw.bemassung_vortext = m->vortext;
    pw.bemassung_nachtext = m->nachtext;

    // Stays 0 for an empty or non-numeric text. Otherwise a stored 25 with unit factor 0.1 at
    // scale 50 gives 125, rounded to four decimals.
    modellwerte.bemassung_masswert = 0;
    if (!pw.masstext.isEmpty()) {
        if (const auto zahl = zahltext_versuchen(pw.masstext)) {
            const double v = double(*zahl) * pw.einheitenfaktor * pw.massstab;
            modellwerte.bemassung_masswert = platform::runden_d(v * 10000.0) / 10000.0;
        }
    }
    // Four decimals is the code for the architectural style, which these two types do not use;
    // they fall back to two.
    if ((m->masstyp == 10 || m->masstyp == 14) && w.nachkommastellen == 4) w.nachkommastellen = 2;
    // A typed value is stored per millimetre at scale 1; it is shown as typed,
    // in the display unit at the layer's scale (the architect's text below
    // works from the stored number).
    if (w.nachkommastellen != 4 && !pw.masstext.isEmpty() && zahltext_versuchen(pw.masstext))
        pw.masstext = zahl_als_text(modellwerte.bemassung_masswert);
    // Must run before the scale is restored, because it calculates with the layer's scale. With an
    // empty pw.masstext the length is measured from the points instead.
    if (w.nachkommastellen == 4 && !modellwerte.bemassung_roh_lesen)
        architektentext(*m, !pw.masstext.isEmpty());

    modellwerte.masstext_behalten = behalten_vorher;
    pw.massstab = massstab_vorher;
}

void bemassungsstil_aufnehmen(int32_t p)
{
    const tmessdaten* m = bemassung_datensatz(p);
    if (!m) return;
    // Takes the whole style, including fields bemassungsstil_uebertragen does not pass on. If p is
    // no dimension, the style picked up earlier remains.
    aufgenommener_stil = m->stil;
}

// Returns the shared field itself, so a caller can clear it. The transfer does not look at it;
// testing for an empty name is up to the caller.
QString& bemassungsschrift_aufgenommen() { return aufgenommener_stil.schriftname; }

// Copies field by field because bezugshoehe, symbolgroesse, textstil and masslinienstil of the
// target must survive. Assigning the whole style would, for instance, put the zero reference
// height of an ordinary dimension into a level. A new style field is transferred only if it is
// added here.
void bemassungsstil_uebertragen(int32_t p)
{
    tmessdaten* m = bemassung_datensatz(p);
    if (!m) return;
    const Tbemassungsstil& a = aufgenommener_stil;
    Tbemassungsstil& z = m->stil;
    z.toleranz_oben = a.toleranz_oben;
    z.toleranz_unten = a.toleranz_unten;
    z.begrenzungsart = a.begrenzungsart;
    z.textlage = a.textlage;
    z.stift_masslinie = a.stift_masslinie;
    z.stift_hilfslinie = a.stift_hilfslinie;
    z.schriftname = a.schriftname;
    z.texthoehe = a.texthoehe;
    z.toleranzhoehe = a.toleranzhoehe;
    z.nachkommastellen = a.nachkommastellen;
    z.begrenzungsgroesse = a.begrenzungsgroesse;
    z.stift_begrenzung = a.stift_begrenzung;
    z.masslinienueberstand = a.masslinienueberstand;
    z.hilfslinienueberstand = a.hilfslinienueberstand;
    // Picked up from a chain dimension, this is the length already increased for its place in the
    // chain.
    z.hilfslinienlaenge = a.hilfslinienlaenge;
    z.begrenzung_gefuellt = a.begrenzung_gefuellt;
    z.zeichen_r = a.zeichen_r;
    z.zeichen_d = a.zeichen_d;
    z.zeichen_m = a.zeichen_m;
    z.zeichen_durchmesser = a.zeichen_durchmesser;
    z.einheit_anzeigen = a.einheit_anzeigen;
    z.gradzeichen = a.gradzeichen;
    z.zeichen_plusminus = a.zeichen_plusminus;
    z.toleranz_nicht_hochstellen = a.toleranz_nicht_hochstellen;
    z.zeichen_circa = a.zeichen_circa;
    z.englisch_dezimal = a.englisch_dezimal;
    z.keine_nullen = a.keine_nullen;
}

} // namespace model
