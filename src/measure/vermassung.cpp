/*
 * Moves dimension settings between four places: the current settings in `pw`, the dialog's value
 * record, the stored dimensions and the profile files. A dialog value may be unset, as a negative
 * switch or an empty optional, and then leaves its target alone; this lets one dialog serve
 * several differing dimensions. Conversions to and from the dialog go through `pw`, so reading a
 * single dimension and saving or loading a profile borrow those globals: take a snapshot,
 * overwrite, convert, restore. Changes to stored dimensions are preceded by a change copy, which
 * must exist before the first value is written.
 */
#include "measure/vermassung.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "files/einstellungen.h"
#include "measure/masstexte.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/zahltext.h"
#include "platform/programmpfade.h"
#include "platform/system.h"
#include "platform/zustand.h"

namespace messen {

using model::pw;

namespace {

struct Tprofilzustand {
    // Replaces the configuration folder as the home of the profiles while it is set.
    std::optional<QString> ordner;
};
Tprofilzustand profilzustand;
DRALMIN_ZUSTAND_REGISTRIEREN(profilzustand)

const QString profilendung = QStringLiteral(".drb");

// Rounds to hundredths, so 2.504 becomes 2.5. In the default rounding mode an exact half goes to
// the even neighbour: 0.125 becomes 0.12.
float zwei_stellen(float v) { return float(std::nearbyint(double(v) * 100.0) / 100.0); }

void schalter_setzen(uint8_t& ziel, Tschalter s)
{
    // Negative means undecided in the dialog, so the target keeps its value.
    if (s >= 0) ziel = uint8_t(s);
}

// The switches, pens and values of the dialog into one style record; unset
// controls leave its values.
void stil_schreiben(model::Tbemassungsstil& z, const Tdialogwerte& w)
{
    schalter_setzen(z.einheit_anzeigen, w.einheit_anzeigen);
    schalter_setzen(z.englisch_dezimal, w.englisch_dezimal);
    schalter_setzen(z.zeichen_r, w.zeichen_r);
    schalter_setzen(z.zeichen_d, w.zeichen_d);
    schalter_setzen(z.zeichen_durchmesser, w.zeichen_durchmesser);
    schalter_setzen(z.gradzeichen, w.gradzeichen);
    schalter_setzen(z.zeichen_m, w.zeichen_m);
    schalter_setzen(z.zeichen_plusminus, w.zeichen_plusminus);
    schalter_setzen(z.toleranz_nicht_hochstellen, w.toleranz_nicht_hochstellen);
    schalter_setzen(z.zeichen_circa, w.zeichen_circa);
    schalter_setzen(z.begrenzung_gefuellt, w.begrenzung_gefuellt);
    schalter_setzen(z.keine_nullen, w.keine_nullen);
    if (w.stift_masslinie) z.stift_masslinie = *w.stift_masslinie;
    if (w.stift_hilfslinie) z.stift_hilfslinie = *w.stift_hilfslinie;
    if (w.stift_begrenzung) z.stift_begrenzung = *w.stift_begrenzung;
    if (w.masslinienstil) z.masslinienstil = *w.masslinienstil;
    if (w.schriftname) z.schriftname = *w.schriftname;
    if (w.masslinienueberstand) z.masslinienueberstand = *w.masslinienueberstand;
    if (w.hilfslinienlaenge) z.hilfslinienlaenge = *w.hilfslinienlaenge;
    if (w.hilfslinienueberstand) z.hilfslinienueberstand = *w.hilfslinienueberstand;
    if (w.begrenzungsgroesse) z.begrenzungsgroesse = *w.begrenzungsgroesse;
    // The two text heights are rounded to hundredths here, the other sizes are taken as they come.
    if (w.texthoehe) z.texthoehe = zwei_stellen(*w.texthoehe);
    if (w.toleranzhoehe) z.toleranzhoehe = zwei_stellen(*w.toleranzhoehe);
    if (w.toleranz_oben) z.toleranz_oben = *w.toleranz_oben;
    if (w.toleranz_unten) z.toleranz_unten = *w.toleranz_unten;
    for (int bit = 0; bit < 4; ++bit) {
        // The four text style switches stand for the bits 1, 2, 4 and 16; bit 8 has no switch and
        // is preserved. With a style of 5, turning switch 1 on gives 7, and turning switch 0 off
        // instead gives 4.
        const uint8_t maske = uint8_t(bit == 3 ? 16 : 1 << bit);
        if (w.textstil[size_t(bit)] < 0) continue;
        z.textstil = uint8_t(w.textstil[size_t(bit)] ? (z.textstil | maske) : (z.textstil & ~maske));
    }
}

// The drawing's switch "waagerechte Maßzahl wenn möglich" is taken in every
// mode, also when the settings stay as they were.
void waagerecht_uebernehmen(const Tdialogwerte& w)
{
    // An unset or unchanged switch returns early, so the drawing is not marked as changed for
    // nothing.
    if (w.masszahl_waagerecht < 0 || pw.waagerechte_winkelzahl == uint8_t(w.masszahl_waagerecht)) return;
    pw.waagerechte_winkelzahl = uint8_t(w.masszahl_waagerecht);
    pw.zeichnung_geaendert = 1;
}

// Stores the current settings as the default in the ini file, so `pw` must already hold the new
// values when this is called.
void standard_schreiben() { files::ini_vermassung_schreiben(files::vermassung_aus_einstellungen()); }

// Everything the dialog may change, to put back after a transfer.
struct Tgemerkt {
    // `pw.waagerechte_winkelzahl` is not part of this snapshot. It is written only by
    // waagerecht_uebernehmen, and restoring a snapshot therefore does not take that switch back.
    model::Tbemassungsstil stil;
    uint8_t manuell;
    double winkelsymbol, abstand;
    uint8_t vortext_aktiv, nachtext_aktiv;
    QString vortext, nachtext;
    uint8_t kotendarstellung;
    uint8_t texthoehen_massstabsabhaengig;
    // Read with the section as well.
    double oeffnungshoehe;
    uint16_t messtexthoehe;
    float putzstaerke;
    uint8_t auch_beim_messen;
    static Tgemerkt jetzt()
    {
        // The values are matched to the fields by position. A new field needs its value at the
        // same place in this list and a line in zurueck(), or it will not be restored.
        return {pw.bemassungseinstellungen, pw.masszahl_manuell, pw.winkelsymbolgroesse, pw.masslinienabstand,
                pw.vortext_aktiv, pw.nachtext_aktiv, pw.vortext, pw.nachtext, pw.kotendarstellung_neu,
                pw.texthoehen_massstabsabhaengig, pw.oeffnungshoehe, pw.messtexthoehe, pw.putzstaerke, pw.auch_beim_messen};
    }
    void zurueck() const
    {
        // Can run any number of times, since the snapshot itself is not changed. Each user has to
        // call it on every path that has overwritten `pw`; there is no destructor doing it.
        pw.bemassungseinstellungen = stil;
        pw.masszahl_manuell = manuell;
        pw.winkelsymbolgroesse = winkelsymbol;
        pw.masslinienabstand = abstand;
        pw.vortext_aktiv = vortext_aktiv, pw.nachtext_aktiv = nachtext_aktiv;
        pw.vortext = vortext, pw.nachtext = nachtext;
        pw.kotendarstellung_neu = kotendarstellung;
        pw.texthoehen_massstabsabhaengig = texthoehen_massstabsabhaengig;
        pw.oeffnungshoehe = oeffnungshoehe;
        pw.messtexthoehe = messtexthoehe;
        pw.putzstaerke = putzstaerke;
        pw.auch_beim_messen = auch_beim_messen;
    }
};

} // namespace

Tdialogwerte dialogwerte_aus_einstellungen()
{
    // Fills the dialog from the current settings alone. Other functions rely on this: they load a
    // dimension or a profile into `pw` first and then call this one to convert it.
    const auto& e = pw.bemassungseinstellungen;
    Tdialogwerte w;
    w.textlage = e.textlage;
    // Two of the stored modes, 1 and 3, show as manual. On the way back dialogwerte_uebernehmen
    // writes just 0 or 1.
    w.manuell = pw.masszahl_manuell == 1 || pw.masszahl_manuell == 3;
    w.format = e.nachkommastellen;
    w.begrenzung = e.begrenzungsart;
    w.platzmangel_rechts = Tschalter(e.platzmangel_rechts);
    w.einheit_anzeigen = Tschalter(e.einheit_anzeigen);
    w.englisch_dezimal = Tschalter(e.englisch_dezimal);
    w.zeichen_r = Tschalter(e.zeichen_r);
    w.zeichen_d = Tschalter(e.zeichen_d);
    w.zeichen_durchmesser = Tschalter(e.zeichen_durchmesser);
    w.gradzeichen = Tschalter(e.gradzeichen);
    w.zeichen_m = Tschalter(e.zeichen_m);
    w.zeichen_plusminus = Tschalter(e.zeichen_plusminus);
    w.toleranz_nicht_hochstellen = Tschalter(e.toleranz_nicht_hochstellen);
    w.zeichen_circa = Tschalter(e.zeichen_circa);
    w.begrenzung_gefuellt = Tschalter(e.begrenzung_gefuellt);
    w.keine_nullen = Tschalter(e.keine_nullen);
    w.vortext_aktiv = Tschalter(pw.vortext_aktiv);
    w.nachtext_aktiv = Tschalter(pw.nachtext_aktiv);
    w.vortext = pw.vortext;
    w.nachtext = pw.nachtext;
    w.masslinienueberstand = e.masslinienueberstand;
    w.hilfslinienlaenge = e.hilfslinienlaenge;
    w.hilfslinienueberstand = e.hilfslinienueberstand;
    w.texthoehe = e.texthoehe;
    w.toleranzhoehe = e.toleranzhoehe;
    w.begrenzungsgroesse = e.begrenzungsgroesse;
    w.winkelsymbolgroesse = pw.winkelsymbolgroesse;
    w.mehrfachabstand = pw.masslinienabstand;
    w.kotensymbolgroesse = e.symbolgroesse;
    // The reference height is shown in the display unit and divided by the same factor when taken
    // back. With a factor of 100, a stored 2.5 appears as 250.
    w.kotenbezug = e.bezugshoehe * pw.einheitenfaktor;
    w.toleranz_oben = e.toleranz_oben;
    w.toleranz_unten = e.toleranz_unten;
    w.stift_masslinie = e.stift_masslinie;
    w.stift_hilfslinie = e.stift_hilfslinie;
    w.stift_begrenzung = e.stift_begrenzung;
    w.masslinienstil = e.masslinienstil;
    w.schriftname = e.schriftname;
    w.kotendarstellung = pw.kotendarstellung_neu;
    for (int bit = 0; bit < 4; ++bit)
        w.textstil[size_t(bit)] = Tschalter((e.textstil & (bit == 3 ? 16 : 1 << bit)) ? 1 : 0);
    w.texthoehen_massstabsabhaengig = Tschalter(pw.texthoehen_massstabsabhaengig ? 1 : 0);
    w.masszahl_waagerecht = Tschalter(pw.waagerechte_winkelzahl ? 1 : 0);
    return w;
}

Tdialogwerte dialogwerte_unbestimmt()
{
    // Start values for a dialog working on a selection. The switches are set to undecided so that
    // confirming without touching them changes nothing in the dimensions; members not assigned
    // here keep the defaults of Tdialogwerte.
    Tdialogwerte w;
    for (Tschalter* s : {&w.einheit_anzeigen, &w.englisch_dezimal, &w.zeichen_r, &w.zeichen_d, &w.zeichen_durchmesser,
                         &w.gradzeichen, &w.zeichen_m, &w.zeichen_plusminus, &w.toleranz_nicht_hochstellen,
                         &w.zeichen_circa, &w.begrenzung_gefuellt, &w.keine_nullen, &w.vortext_aktiv,
                         &w.nachtext_aktiv})
        *s = -1;
    w.textstil = {-1, -1, -1, -1};
    // The place rule shows what the selected dimensions share, open when
    // they differ; without a selected dimension the setting.
    std::optional<uint8_t> platz;
    bool verschieden = false;
    // Positions count from 1 up to and including `pw.einfuegeposition`. The search stops at the
    // first difference, as later dimensions cannot make the answer uniform again.
    for (int32_t p = 1; p <= pw.einfuegeposition && !verschieden; ++p) {
        if (!model::objekt_aktuell(p) || !model::auswahlmarke_lesen(p) ||
            model::objektart_lesen(p) != model::art_bemassung)
            continue;
        const model::tmessdaten* m = model::bemassung_datensatz(p);
        if (!m) continue;
        // Reduced to 0 or 1 so that differing nonzero values compare as equal. Dimensions with 1
        // and 1 show 1, with 1 and 0 the switch is left open.
        const uint8_t v = m->stil.platzmangel_rechts ? 1 : 0;
        if (platz && *platz != v) verschieden = true;
        platz = v;
    }
    w.platzmangel_rechts = verschieden ? Tschalter(-1)
                           : platz     ? Tschalter(*platz)
                                       : Tschalter(pw.bemassungseinstellungen.platzmangel_rechts ? 1 : 0);
    // Not transferred to a selection: these show the current settings.
    w.texthoehen_massstabsabhaengig = Tschalter(pw.texthoehen_massstabsabhaengig ? 1 : 0);
    w.masszahl_waagerecht = Tschalter(pw.waagerechte_winkelzahl ? 1 : 0);
    return w;
}

void dialogwerte_uebernehmen(const Tdialogwerte& w)
{
    // Writes the dialog into the current settings, skipping unset values. It does not touch stored
    // dimensions and does not save anything; ok() and profil_speichern do that afterwards with the
    // result. The switch for the horizontal number is handled apart in waagerecht_uebernehmen.
    auto& e = pw.bemassungseinstellungen;
    if (w.textlage) e.textlage = *w.textlage;
    // This one has no unset state, so the mode is overwritten on every call.
    pw.masszahl_manuell = w.manuell ? 1 : 0;
    if (w.format) e.nachkommastellen = *w.format;
    if (w.begrenzung) e.begrenzungsart = *w.begrenzung;
    if (w.platzmangel_rechts >= 0) e.platzmangel_rechts = uint8_t(w.platzmangel_rechts);
    stil_schreiben(e, w);
    // The architect format has no tolerances.
    if (e.nachkommastellen == 4) e.toleranz_oben.clear(), e.toleranz_unten.clear();
    if (w.winkelsymbolgroesse) pw.winkelsymbolgroesse = *w.winkelsymbolgroesse;
    if (w.mehrfachabstand) pw.masslinienabstand = *w.mehrfachabstand;
    if (w.kotensymbolgroesse) e.symbolgroesse = *w.kotensymbolgroesse;
    // Reverses the conversion for display; with a unit factor of zero the old height stays,
    // because the division would not be defined.
    if (w.kotenbezug && pw.einheitenfaktor != 0) e.bezugshoehe = *w.kotenbezug / pw.einheitenfaktor;
    if (w.kotendarstellung) pw.kotendarstellung_neu = *w.kotendarstellung;
    // The text is kept even when its switch is off, so it is there again when switched on. In a
    // stored dimension, by contrast, switching off empties the text.
    if (w.vortext_aktiv >= 0) pw.vortext_aktiv = uint8_t(w.vortext_aktiv), pw.vortext = w.vortext;
    if (w.nachtext_aktiv >= 0) pw.nachtext_aktiv = uint8_t(w.nachtext_aktiv), pw.nachtext = w.nachtext;
    if (w.texthoehen_massstabsabhaengig >= 0) pw.texthoehen_massstabsabhaengig = uint8_t(w.texthoehen_massstabsabhaengig);
}

void auswahl_uebertragen(const Tdialogwerte& w)
{
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        // Objects that are not selected or not dimensions are passed over, as are positions
        // without a data record.
        if (!model::auswahlmarke_lesen(p) || model::objektart_lesen(p) != model::art_bemassung) continue;
        model::tmessdaten* m = model::bemassung_datensatz(p);
        if (!m) continue;
        // Its texts, ends and lines change: the spatial index must measure it again.
        model::raumindex_position_geaendert(p);
        auto& z = m->stil;
        // Texts below the line (the opening height) keep their place.
        if (w.textlage && z.textlage <= 1) z.textlage = *w.textlage;
        // Choosing a text place drops a hand-set position, because (0, 0) stands for automatic
        // placement. With the manual switch on, the position is kept.
        if (w.textlage && !w.manuell) m->textposition_x = m->textposition_y = 0;
        if (w.format) z.nachkommastellen = *w.format;
        if (w.begrenzung) z.begrenzungsart = *w.begrenzung;
        if (w.platzmangel_rechts >= 0) z.platzmangel_rechts = uint8_t(w.platzmangel_rechts);
        const QString oben = z.toleranz_oben, unten = z.toleranz_unten;
        stil_schreiben(z, w);
        // In type 10 the x of the fourth point holds the size of the angle symbol and not a
        // coordinate.
        if (m->masstyp == 10 && w.winkelsymbolgroesse) m->masspunkt4_x = *w.winkelsymbolgroesse;
        // Symbol size, reference height and display form are meant for types 12 and 13 alone;
        // other selected dimensions keep theirs.
        if ((m->masstyp == 12 || m->masstyp == 13) && w.kotensymbolgroesse) z.symbolgroesse = *w.kotensymbolgroesse;
        if ((m->masstyp == 12 || m->masstyp == 13) && w.kotenbezug && pw.einheitenfaktor != 0)
            z.bezugshoehe = *w.kotenbezug / pw.einheitenfaktor;
        if (w.kotendarstellung && (m->masstyp == 12 || m->masstyp == 13)) m->darstellungsart = *w.kotendarstellung;
        if (!w.toleranz_oben) z.toleranz_oben = oben;
        if (!w.toleranz_unten) z.toleranz_unten = unten;
        // The record has no switch for the extra texts: an empty text means off, and
        // dialogwerte_aus_bemassung reads it that way.
        if (w.vortext_aktiv >= 0) m->vortext = w.vortext_aktiv ? w.vortext : QString();
        if (w.nachtext_aktiv >= 0) m->nachtext = w.nachtext_aktiv ? w.nachtext : QString();
    }
    pw.zeichnung_geaendert = 1;
}

void Tvermassungsdialog::uebertragen(const Tdialogwerte& w)
{
    // The copy is made before the first change and only once per dialog object. Transferring
    // several times and then confirming therefore shares one copy, which holds the state before
    // the first transfer.
    if (!uebertragen_erfolgt_) {
        model::aenderungskopie_anlegen(pw.funktionsnummer);
        uebertragen_erfolgt_ = true;
    }
    auswahl_uebertragen(w);
}

void Tvermassungsdialog::ok(const Tdialogwerte& w)
{
    // Comes before the branch because it applies with and without a selection, and because it lies
    // outside the snapshot taken below.
    waagerecht_uebernehmen(w);
    // Without a selection the values become the current settings and are saved as the default. The
    // order matters, as standard_schreiben reads them from `pw`.
    if (!auswahl_) {
        dialogwerte_uebernehmen(w);
        standard_schreiben();
        return;
    }
    // The selection takes the values; the current settings stay.
    const Tgemerkt vorher = Tgemerkt::jetzt();
    uebertragen(w);
    vorher.zurueck();
}

// ---- One picked dimension ----

Tdialogwerte dialogwerte_aus_bemassung(int32_t pos, Teinzelbemassung& e)
{
    const model::tmessdaten* m = model::bemassung_datensatz(pos);
    // Without a record the current settings are returned and `e` is left as the caller passed it.
    // This happens before the snapshot, so nothing needs restoring.
    if (!m) return dialogwerte_aus_einstellungen();
    const Tgemerkt vorher = Tgemerkt::jetzt();
    // From here to zurueck() the globals hold this dimension's values, so that
    // dialogwerte_aus_einstellungen can do the conversion. An early return in between would leave
    // them as the current settings.
    pw.bemassungseinstellungen = m->stil;
    e.typ = m->masstyp;
    e.farbe = m->farbe;
    // A stored sub-layer of 0 is shown as 1, the lowest value bemassung_bearbeiten writes.
    e.unterebene = m->unterebene == 0 ? 1 : m->unterebene;
    e.manuell = m->textposition_x != 0 || m->textposition_y != 0;
    e.text_x = m->textposition_x;
    e.text_y = m->textposition_y;
    e.bezugsmodus = m->bezug_nicht_addieren;
    e.masswert.clear();
    if (!m->masszahltext.isEmpty()) {
        if (const auto zahl = model::zahltext_versuchen(m->masszahltext)) {
            // Turns the stored number into what the user sees: 2.5 with a unit factor of 100 and a
            // layer scale of 1 is shown as 250.
            const double v = double(*zahl) * pw.einheitenfaktor * massstab_der_ebene(m->ebene);
            e.masswert = QString::number(v, 'g', 15).replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        } else {
            // A stored value that is no number is shown as stored.
            e.masswert = m->masszahltext;
        }
    }
    pw.masszahl_manuell = e.manuell ? 1 : 0;
    pw.vortext = m->vortext, pw.vortext_aktiv = m->vortext.isEmpty() ? 0 : 1;
    pw.nachtext = m->nachtext, pw.nachtext_aktiv = m->nachtext.isEmpty() ? 0 : 1;
    // For other types the fourth point is no symbol size, so the dialog keeps showing the current
    // setting.
    if (m->masstyp == 10) pw.winkelsymbolgroesse = m->masspunkt4_x;
    pw.kotendarstellung_neu = m->darstellungsart;
    Tdialogwerte w = dialogwerte_aus_einstellungen();
    vorher.zurueck();
    return w;
}

bool bemassung_bearbeiten(int32_t pos, const Tdialogwerte& w, const Teinzelbemassung& e)
{
    if (model::objektart_lesen(pos) != model::art_bemassung) return false;
    // Both refusals come before the selection, the copy and the record are touched, so a rejected
    // entry leaves everything as it was. Empty and "0" pass without the number check.
    const QString wert = e.masswert.trimmed();
    if (!wert.isEmpty() && wert != QLatin1String("0")) {
        // A typed value that is no number is refused.
        if (!model::zahltext_versuchen(wert)) return false;
    }
    // The change copy of this one dimension is the undo step.
    model::auswahl_aufheben_ohne_neuzeichnen();
    // The change copy works on the selection, which is why it is narrowed to this one dimension
    // first.
    model::auswahlmarke_setzen(pos, 1);
    pw.auswahl_vorhanden = 1;
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    model::tmessdaten* m = nullptr;
    int32_t p = 0;
    // The record is found again by its mark after the copy instead of being taken from `pos`, so
    // the code does not depend on the position staying the same. `p` ends up as the position of
    // the record found.
    for (int32_t q = 1; q <= pw.einfuegeposition && !m; ++q)
        if (model::auswahlmarke_lesen(q) && model::objektart_lesen(q) == model::art_bemassung)
            m = model::bemassung_datensatz(p = q);
    if (!m) return false;
    model::Tbemassungsdialogwerte texte;
    // Without a manual position the two coordinates stay at the defaults of the value record.
    if (e.manuell) texte.text_x = e.text_x, texte.text_y = e.text_y;
    texte.masstext = wert;
    // The tolerances are held across the call that sets the texts, since `texte` carries none from
    // the dialog. Only stil_schreiben may replace them afterwards.
    const QString oben = m->stil.toleranz_oben, unten = m->stil.toleranz_unten;
    model::bemassung_textangaben_setzen(p, texte);
    m->stil.toleranz_oben = oben, m->stil.toleranz_unten = unten;
    auto& z = m->stil;
    // Applies to any previous place, whereas the transfer to a selection leaves places above 1
    // alone.
    if (w.textlage) z.textlage = *w.textlage;
    if (w.format) z.nachkommastellen = *w.format;
    if (w.begrenzung) z.begrenzungsart = *w.begrenzung;
    if (w.platzmangel_rechts >= 0) z.platzmangel_rechts = uint8_t(w.platzmangel_rechts);
    stil_schreiben(z, w);
    // Has to follow stil_schreiben, which could otherwise write the dialog's tolerances back into
    // the architect format.
    if (z.nachkommastellen == 4) z.toleranz_oben.clear(), z.toleranz_unten.clear();
    const bool kote = m->masstyp == 12 || m->masstyp == 13;
    if (m->masstyp == 10 && w.winkelsymbolgroesse) m->masspunkt4_x = *w.winkelsymbolgroesse;
    if (kote && w.kotensymbolgroesse) z.symbolgroesse = *w.kotensymbolgroesse;
    if (kote && w.kotenbezug && pw.einheitenfaktor != 0) z.bezugshoehe = *w.kotenbezug / pw.einheitenfaktor;
    if (kote) m->bezug_nicht_addieren = e.bezugsmodus;
    if (kote && w.kotendarstellung) m->darstellungsart = *w.kotendarstellung;
    m->farbe = e.farbe;
    // Limits the sub-layer to 1..64: 0 becomes 1 and 70 becomes 64.
    m->unterebene = std::clamp<uint8_t>(e.unterebene, 1, 64);
    if (w.vortext_aktiv >= 0) m->vortext = w.vortext_aktiv ? w.vortext : QString();
    if (w.nachtext_aktiv >= 0) m->nachtext = w.nachtext_aktiv ? w.nachtext : QString();
    waagerecht_uebernehmen(w);
    pw.zeichnung_geaendert = 1;
    return true;
}

// ---- Profiles ----

QString profilordner()
{
    if (profilzustand.ordner) return *profilzustand.ordner;
    return platform::konfigurationsordner();
}

// Passing no value returns to the configuration folder.
void profilordner_ersetzen(std::optional<QString> ordner) { profilzustand.ordner = std::move(ordner); }

std::optional<QString> profilpfad(const QString& name)
{
    // The name has to be a plain file name within the profile folder, so separators, dots that
    // lead elsewhere and control characters are refused. " Plan 1 " gives "Plan 1.drb", while
    // "a/b" and a blank name give no path.
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QStringLiteral("..")) || n == QStringLiteral("."))
        return std::nullopt;
    for (const QChar c : n)
        if (c.category() == QChar::Other_Control || c.unicode() < 32) return std::nullopt;
    return QDir(profilordner()).filePath(n + profilendung);
}

QStringList profile_auflisten()
{
    QStringList namen;
    const QDir ordner(profilordner());
    for (const QFileInfo& f : ordner.entryInfoList({QStringLiteral("*.drb"), QStringLiteral("*.DRB")}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase))
        namen << f.completeBaseName();
    // "A.drb" and "A.DRB" can exist side by side on some file systems and would both be listed as
    // "A".
    namen.removeDuplicates();
    return namen;
}

bool profil_speichern(const QString& name, const Tdialogwerte& w, QString* grund)
{
    const auto pfad = profilpfad(name);
    // A refused name returns without filling `grund`; the text is set here only when the folder
    // cannot be created.
    if (!pfad) return false;
    if (!QDir().mkpath(profilordner())) {
        if (grund)
            *grund = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                         .arg(QDir::toNativeSeparators(profilordner()));
        return false;
    }
    // The file record is built from the current settings, so the dialog values pass through them
    // briefly. Values unset in `w` are thus saved as the current settings have them. The settings
    // are restored before writing, whether or not the file can be written.
    const Tgemerkt vorher = Tgemerkt::jetzt();
    dialogwerte_uebernehmen(w);
    const files::TVermassOpt opt = files::vermassung_aus_einstellungen();
    vorher.zurueck();
    return files::vermassung_schreiben(*pfad, opt, grund);
}

std::optional<Tdialogwerte> profil_laden(const QString& name)
{
    const auto pfad = profilpfad(name);
    if (!pfad || !QFileInfo::exists(*pfad)) return std::nullopt;
    files::TVermassOpt opt;
    const Tgemerkt vorher = Tgemerkt::jetzt();
    // A failed read returns before the settings are overwritten, so the snapshot is not needed on
    // this path.
    if (!files::vermassung_lesen(*pfad, opt)) return std::nullopt;
    files::vermassung_in_einstellungen(opt);
    // Has to be read before the restore. The caller gets the profile as dialog values only; the
    // current settings are the same as before the call.
    const Tdialogwerte w = dialogwerte_aus_einstellungen();
    vorher.zurueck();
    return w;
}

} // namespace messen
