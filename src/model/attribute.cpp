/*
 * Changes the attributes of the selected elements (styles, colours, texts, layers, transparency,
 * textures, dimension settings) and reads or writes the hatch block of a single element. The
 * selection functions mostly follow one path: report the change to the spatial index, leave when
 * there are no positions, make the undo copy, write to each selected record, refresh the
 * selection. The copy has to come before the first write, or undo would bring back values already
 * changed. An element whose record lacks the attribute is passed over. Several functions share a
 * flag by which a series of changes gets by with one undo copy.
 */
#include "model/attribute.h"

#include <QImage>
#include <cmath>
#include <type_traits>
#include <utility>

#include "model/anschluesse.h"
#include "model/berechnungen.h"
#include "model/datensatzbesuch.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/sichtbarkeit.h"
#include "model/speicher_intern.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace model {

namespace {
// Registered as program state below, so a reset of that state covers the flag too.
struct Tattributwerte {
    bool aenderungskopie_erfolgt = false;
};
Tattributwerte attributwerte;
} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(attributwerte)

void aenderungskopie_erfolgt_setzen(bool erfolgt) { attributwerte.aenderungskopie_erfolgt = erfolgt; }
bool aenderungskopie_erfolgt() { return attributwerte.aenderungskopie_erfolgt; }

namespace {
// Positions outside the store read as art_keine, so callers can compare kinds without a range
// check of their own.
Tobjektart art(int32_t p)
{
    return (p >= 1 && p <= speicher.positionskapazitaet) ? speicher.objektarten[size_t(p)] : Tobjektart(art_keine);
}

// Does no range check, unlike art(): p must be a valid position of the marks array.
bool gewaehlt(int32_t p) { return speicher.markierungen[size_t(p)] != 0; }

// Calls f(p) for every selected position 1..einfuegeposition.
template <class F>
void fuer_auswahl(F&& f)
{
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (gewaehlt(p)) f(p);
}

// Makes the undo copy unless an attribute change is in progress or the flag says that one has been
// made. Functions that call aenderungskopie_anlegen directly ask for a copy each time, whatever
// the flag says.
void kopie_wenn_noetig()
{
    if (!pw.attributwechsel_aktiv && !attributwerte.aenderungskopie_erfolgt) aenderungskopie_anlegen();
}

// The hatch block that carries the transparency (gradient areas too).
Tschraffurblock* transparenzblock(int32_t p)
{
    // Stays null when the record type has no hatch block. The test is made at compile time because
    // d.schraffur would not compile for the other record types.
    Tschraffurblock* b = nullptr;
    datensatz_besuchen(p, [&](auto& d, Tobjektart) {
        if constexpr (intern::hat_schraffur<std::decay_t<decltype(d)>>) b = &d.schraffur;
    });
    return b;
}

// Line style and colour fields of a filled-capable element (arcs, polygons,
// splines, Bézier curves); gradient areas are left out.
template <class Feld>
auto* flaechenfeld(int32_t p, Feld feld)
{
    // The pointer type is taken from the arc record, so the field chosen must have the same type
    // in every record with a hatch block. The result is null for gradient areas and for records
    // without such a block.
    decltype(feld(std::declval<tbogendaten&>())) f = nullptr;
    datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
        if constexpr (intern::hat_schraffur<std::decay_t<decltype(d)>>)
            if (a != art_verlauf) f = feld(d);
    });
    return f;
}

int16_t* flaechenstil(int32_t p)
{
    return flaechenfeld(p, [](auto& d) { return &d.linienstil; });
}

TColor* flaechenfarbe(int32_t p)
{
    return flaechenfeld(p, [](auto& d) { return &d.farbe; });
}

// Copies the wrapped lines from the shared buffers into the record. Lines count from 1 and entry 0
// stays empty, so three lines make vectors of four entries. Swapping with new vectors also gives
// up the memory of a formerly longer text.
void zeilen_zurueckschreiben(Tfliestextdaten& f)
{
    const int32_t n = std::clamp(pw.fliesstext_zeilenanzahl, 0, fliesstextzeilen - 1);
    std::vector<QString>(size_t(n) + 1).swap(f.zeilen);
    std::vector<QString>(size_t(n) + 1).swap(f.formate);
    for (int k = 1; k <= n; ++k) {
        f.zeilen[size_t(k)] = pw.fliesstext_zeilen.lesen(k);
        f.formate[size_t(k)] = pw.fliesstext_formate.lesen(k);
    }
    f.zeilenanzahl = uint8_t(n);
}
} // namespace

// ---------------------------------------------------------------------------
// Styles and colours

void auswahl_linienstil_setzen(bool abgelegt) { auswahl_linienstil_setzen(abgelegt, pw.aktueller_linienstil); }

// Line kinds take the style as it is, areas take it with the sign that keeps them filled or
// unfilled. Guide lines keep their own style unless the style was dropped on the drawing
// (abgelegt).
void auswahl_linienstil_setzen(bool abgelegt, int16_t s)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    fuer_auswahl([&](int32_t p) {
        const Tobjektart a = art(p);
        if (ist_linienart(a)) {
            if (auto* l = linie_datensatz(p); l && (abgelegt || !objekt_ist_hilfslinie(p))) l->linienstil = s;
            return;
        }
        if (a == art_bogen && !abgelegt && objekt_ist_hilfslinie(p)) return;
        // A filled area stays filled unless a hatch was dropped on it.
        if (int16_t* stil = flaechenstil(p)) *stil = (*stil > 0 || abgelegt) ? s : int16_t(-s);
    });
    auswahl_auffrischen();
}

// Only polygons carry this switch, so other selected elements stay as they are.
void auswahl_hintergrund_setzen(uint8_t mit_hintergrund)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    aenderungskopie_anlegen();
    fuer_auswahl([&](int32_t p) {
        if (art(p) != art_polygon) return;
        if (auto* d = polygon_datensatz(p)) d->hintergrund = mit_hintergrund;
    });
}

void auswahl_hintergrundfarbe_setzen(TColor farbe)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    aenderungskopie_anlegen();
    // The colour is stored whether or not the polygon's background is switched on.
    fuer_auswahl([&](int32_t p) {
        if (art(p) != art_polygon) return;
        if (auto* d = polygon_datensatz(p)) d->hintergrundfarbe = farbe;
    });
}

void auswahl_farbe_setzen(bool palette)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    // Read once before the walk, so every element gets the same colour.
    const TColor c = pw.linienfarbe;
    fuer_auswahl([&](int32_t p) {
        datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
            using D = std::decay_t<decltype(d)>;
            // The branches are chosen by record type at compile time: records with a hatch block
            // first, then lines, then whatever else has a drawing colour. Gradient areas are left
            // out because their two colours are set by auswahl_verlaufsfarben_setzen.
            if constexpr (intern::hat_schraffur<D>) {
                // A filled area takes a palette colour as its hatch colour.
                if (a == art_verlauf) return;
                if (palette && d.linienstil < 0)
                    d.schraffur.schraffurfarbe = c;
                else
                    d.farbe = c;
            } else if constexpr (std::is_same_v<D, Tliniendaten>) {
                // Hatch lines and art_linie15 keep their colour here; auswahl_flaechenfarbe_setzen
                // is the function that reaches them.
                if (a != art_schraffurlinie && a != art_linie15) d.farbe = c;
            } else if constexpr (intern::hat_zeichenfarbe<D>) {
                d.farbe = c;
            }
        });
    });
    auswahl_auffrischen();
}

// Counterpart of auswahl_farbe_setzen for areas. With palette set, it recolours fill pictures and
// the main colour of filled areas, where the other function would set the hatch colour. Without
// it, the colour goes to wall and hatch lines or into the hatch block.
void auswahl_flaechenfarbe_setzen(TColor farbe, bool palette)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    fuer_auswahl([&](int32_t p) {
        const Tobjektart a = art(p);
        if (palette) {
            if (a == art_fuellbild) {
                const QImage bild = bitmap_lesen(p).zwischenbild;
                if (bild.isNull()) return;
                // The fixed format gives each pixel 32 bits, which the cast of the scan line to
                // QRgb relies on. The conversion also yields an image of its own to write to, and
                // the record gets it through bitmap_bild_ersetzen.
                QImage neu = bild.convertToFormat(QImage::Format_RGB32);
                const QRgb ziel = platform::nach_qrgb(farbe);
                for (int y = 0; y < neu.height(); ++y) {
                    QRgb* zeile = reinterpret_cast<QRgb*>(neu.scanLine(y));
                    // The top byte is masked out, so only the colour counts: 0xFFFFFFFF is white
                    // and stays, while 0xFFFFFFFE differs in blue and is replaced.
                    for (int x = 0; x < neu.width(); ++x)
                        if ((zeile[x] & 0xFFFFFF) != 0xFFFFFF) zeile[x] = ziel;
                }
                bitmap_bild_ersetzen(p, neu);
                return;
            }
            // flaechenfarbe needs no null check here, because it finds its field under the same
            // conditions as flaechenstil, which has just succeeded.
            if (const int16_t* stil = flaechenstil(p); stil && *stil < 0) *flaechenfarbe(p) = farbe;
            return;
        }
        if (a == art_wandlinie || a == art_wandumriss || a == art_schraffurlinie || a == art_linie15) {
            if (auto* l = linie_datensatz(p)) l->farbe = farbe;
            return;
        }
        if (Tschraffurblock* b = schraffurblock(p)) b->schraffurfarbe = farbe;
    });
    auswahl_auffrischen();
}

// Gradient areas exchange their two gradient colours, other areas their main colour and hatch
// colour.
void auswahl_farben_tauschen()
{
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    fuer_auswahl([&](int32_t p) {
        if (art(p) == art_verlauf) {
            if (auto* d = polygon_datensatz(p)) std::swap(d->farbe, d->farbe2);
            return;
        }
        Tschraffurblock* b = schraffurblock(p);
        // Only areas with rand 1 take part; for the others both colours stay where they are.
        if (b && b->rand == 1) std::swap(*flaechenfarbe(p), b->schraffurfarbe);
    });
    auswahl_auffrischen();
}

// ---------------------------------------------------------------------------
// Texts

void auswahl_textattribute_setzen()
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    // A first walk finds out which kinds are selected, so the input fields are evaluated only when
    // some element will use them. A selection without texts is therefore not held up by what the
    // height field contains.
    bool texte = false, fliesstexte = false;
    fuer_auswahl([&](int32_t p) {
        texte = texte || art(p) == art_text;
        fliesstexte = fliesstexte || art(p) == art_fliesstext;
    });
    // The fields are read before anything changes, so that a field that is
    // no number leaves the drawing as it was.
    const double hoehe = (texte || fliesstexte) ? double(zahltext_auswerten(modellwerte.textfeld_hoehe)) : 0.0;
    const double winkel =
        (fliesstexte && modellwerte.textwinkel_geaendert == 1) ? double(zahltext_auswerten(modellwerte.textfeld_winkel)) : 0.0;
    // Comes after the evaluation, so input that cannot be evaluated leaves no undo copy without a
    // change.
    kopie_wenn_noetig();
    // World lengths divided by z give view pixels: at z = 0.5 a width of 100 becomes 200 pixels. A
    // zoom factor of 0 is replaced by 1 to avoid dividing by zero.
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    fuer_auswahl([&](int32_t p) {
        if (art(p) == art_text) {
            Ttextdaten* t = text_datensatz(p);
            if (!t) return;
            // A plain text takes all the attributes at once. Flow texts below take only those
            // whose changed flag is 1, and are then wrapped anew.
            t->fett = modellwerte.textknopf_fett ? 1 : 0;
            t->kursiv = modellwerte.textknopf_kursiv ? 1 : 0;
            t->unterstrichen = modellwerte.textknopf_unterstrichen ? 1 : 0;
            t->schriftart = modellwerte.textfeld_schriftart;
            t->groesse = float(hoehe);
            return;
        }
        if (art(p) != art_fliesstext) return;
        Tfliestextdaten* f = fliesstext_datensatz(p);
        if (!f) return;
        if (modellwerte.schriftart_geaendert == 1) f->schriftart = modellwerte.textfeld_schriftart;
        if (modellwerte.texthoehe_geaendert == 1) f->groesse = float(hoehe);
        if (modellwerte.textwinkel_geaendert == 1) f->winkel = float(winkel);
        const Tfliestextdaten gelesen = fliesstext_lesen(p);
        // The wrap hook gets only height and font as arguments; line count, position and width
        // have to be in the shared values before the call.
        pw.fliesstext_zeilenanzahl = gelesen.zeilenanzahl;
        modellwerte.fliesstext_ansicht_x = platform::runden(gelesen.x / z);
        modellwerte.fliesstext_ansicht_y = platform::runden(gelesen.y / z);
        modellwerte.fliesstext_umbruchbreite = float(platform::runden(f->breite / z));
        const QString schrift = modellwerte.textfeld_schriftart;
        // The font height is passed in whole pixels: a text height of 10 at z = 0.5 gives 1.38 *
        // 10 / 0.5 = 27.6, rounded to 28.
        anschluesse().fliesstext_umbrechen(int16_t(platform::runden(1.38 * hoehe / z)), schrift);
        // The hook may have added records; take the record afresh.
        if (Tfliestextdaten* g = fliesstext_datensatz(p)) zeilen_zurueckschreiben(*g);
    });
}

void auswahl_textausrichtung_setzen()
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    aenderungskopie_anlegen();
    fuer_auswahl([&](int32_t p) {
        // The record lookup doubles as the kind test: a selected element without a flow text
        // record is skipped.
        if (auto* f = fliesstext_datensatz(p)) f->ausrichtung = modellwerte.textausrichtung;
    });
}

void auswahl_zeilenabstand_setzen(uint16_t prozent)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    aenderungskopie_anlegen();
    fuer_auswahl([&](int32_t p) {
        // The record keeps the percentage in a single byte, so values from 0 to 255 are stored
        // unchanged.
        if (auto* f = fliesstext_datensatz(p)) f->zeilenabstand = uint8_t(prozent & 0xFF);
    });
}

// ---------------------------------------------------------------------------
// Layers

void auswahl_unterebene_setzen() { auswahl_unterebene_setzen(pw.aktuelle_unterebene); }

void auswahl_unterebene_setzen(uint8_t unterebene)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    fuer_auswahl([&](int32_t p) { objekt_unterebene_setzen(p, unterebene); });
}

// Moves the selected elements to the current layer. Mode 0 also puts them on the current
// sub-layer; mode 1 keeps the sub-layer by its name, looking that name up in the target layer and
// entering it there if needed. Other modes do nothing.
void auswahl_ebene_setzen(uint8_t modus)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0 || modus > 1) return;
    const uint8_t n = pw.aktuelle_ebene;
    if (n < 1 || n > ebenenanzahl) return;
    auto& namen = pw.unterebenennamen;
    fuer_auswahl([&](int32_t p) {
        if (art(p) == art_gruppenende || art(p) == art_keine) return;
        if (modus == 0) {
            ebene_setzen(p, n);
            objekt_unterebene_setzen(p, pw.aktuelle_unterebene);
            return;
        }
        uint8_t l = 1, u = 1;
        ebene_lesen(p, l);
        unterebene_lesen(p, u);
        // Limits both numbers to the size of the name table before they serve as indexes.
        l = std::min<uint8_t>(l, ebenenanzahl);
        u = std::min<uint8_t>(u, unterebenenanzahl);
        // Taken as a copy before the element changes layer, since afterwards its old layer can no
        // longer be read from the record.
        const QString name = namen[l][u];
        ebene_setzen(p, n);
        // When the same number carries the same name in the target layer, the sub-layer number is
        // already right.
        if (namen[n][u] == name) return;
        // Names are matched without regard to case for line kinds and exactly for the others.
        const Qt::CaseSensitivity gross_klein = ist_linienart(art(p)) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // The last sub-layer is the fallback when all are named and none matches. Otherwise the
        // search stops at the first free or matching one: for the name "B" and a target layer with
        // 1 = "A" and 2 unnamed, sub-layer 2 becomes "B" and takes the element.
        int ziel = unterebenenanzahl;
        for (int i = 1; i <= unterebenenanzahl; ++i) {
            if (namen[n][i].isEmpty()) {
                // The first unnamed sub-layer takes the name.
                namen[n][i] = name;
                platform::oberflaeche().unterebene_benannt(i, name);
                ziel = i;
                break;
            }
            if (QString::compare(namen[n][i], name, gross_klein) == 0) {
                ziel = i;
                break;
            }
        }
        objekt_unterebene_setzen(p, uint8_t(ziel));
    });
}

// Closes the gap in the numbering above the given layer, for all elements and not just the
// selected ones. With ebene = 3, an element on layer 5 moves to 4, while those on layers 1 to 3
// keep their number.
void ebenennummern_nachruecken(uint8_t ebene)
{
    if (pw.einfuegeposition == 0) return;
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        const Tobjektart a = art(p);
        if (a == art_gruppenende || a == art_keine) continue;
        uint8_t l = 0;
        ebene_lesen(p, l);
        if (l > ebene) ebene_setzen(p, uint8_t(l - 1));
    }
}

// The same closing of a gap for sub-layers, limited to elements on the current layer, because each
// layer numbers its sub-layers separately.
void unterebenennummern_nachruecken(uint8_t unterebene)
{
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const Tobjektart a = art(p);
        if (a == art_gruppenende || a == art_keine) continue;
        uint8_t l = 0, u = 0;
        ebene_lesen(p, l);
        if (l != pw.aktuelle_ebene) continue;
        unterebene_lesen(p, u);
        if (u > unterebene) objekt_unterebene_setzen(p, uint8_t(u - 1));
    }
}

// ---------------------------------------------------------------------------
// Transparency, gradients, textures

void auswahl_transparenz_setzen(uint8_t wert)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    aenderungskopie_anlegen();
    fuer_auswahl([&](int32_t p) {
        // Goes through transparenzblock, so gradient areas get the value as well.
        if (Tschraffurblock* b = transparenzblock(p)) b->transparenz = wert;
    });
    auswahl_auffrischen();
}

// A negative value leaves the colour concerned unchanged, so one of the two can be set alone.
void auswahl_verlaufsfarben_setzen(int64_t farbe1, int64_t farbe2)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    fuer_auswahl([&](int32_t p) {
        // Gradient areas and flow texts; the second colour of the polygon record is the gradient's.
        datensatz_besuchen(p, [&](auto& d, Tobjektart a) {
            // Picks the record types that have a second colour at all. Since gradients share the
            // polygon record, ordinary polygons must be turned away by kind on the next line, or
            // their main colour would be overwritten.
            if constexpr (requires { d.farbe2; }) {
                if (std::is_same_v<std::decay_t<decltype(d)>, Tpolygondaten> && a != art_verlauf) return;
                if (farbe1 >= 0) d.farbe = TColor(farbe1);
                if (farbe2 >= 0) d.farbe2 = TColor(farbe2);
            }
        });
    });
}

// A negative nummer and a faktor of 0 each mean "leave as it is". Areas without a texture (number
// 0) are touched only when alle is 1, so a new factor alone can go to the textured ones.
void auswahl_textur_setzen(int32_t nummer, uint8_t faktor, uint8_t alle)
{
    raumindex_verwerfen();
    if (pw.einfuegeposition == 0) return;
    kopie_wenn_noetig();
    fuer_auswahl([&](int32_t p) {
        Tschraffurblock* b = schraffurblock(p);
        if (!b || (b->texturnummer == 0 && alle != 1)) return;
        if (nummer >= 0) b->texturnummer = int16_t(nummer);
        if (faktor != 0) b->texturfaktor = faktor;
    });
}

// ---------------------------------------------------------------------------
// Dimension settings

void bemassungseinstellungen_uebertragen(uint8_t mit_textposition, uint8_t mit_zahlenformat, uint8_t mit_begrenzung,
                                         const Tbemassungsfelder_offen& offen)
{
    // Writes the current dimension settings into the selected dimensions, except for the fields
    // marked open. No undo copy is made here, so the caller has to have made one before.
    raumindex_verwerfen();
    const Tbemassungsstil& e = pw.bemassungseinstellungen;
    fuer_auswahl([&](int32_t p) {
        tmessdaten* m = bemassung_datensatz(p);
        if (!m) return;
        Tbemassungsstil& s = m->stil;
        if (mit_textposition == 1) {
            // In a transfer to a selection, a text below the line (2) keeps its place; it changes
            // only during an attribute change or when a single element is edited.
            if (s.textlage < 2 || pw.attributwechsel_aktiv == 1 || pw.einzelobjekt_bearbeitung == 1)
                s.textlage = e.textlage;
            // Unless the text is placed by hand, the stored text position is put back to 0, 0.
            if (pw.masszahl_manuell != 1) m->textposition_x = m->textposition_y = 0;
        }
        if (mit_zahlenformat == 1) s.nachkommastellen = e.nachkommastellen;
        if (mit_begrenzung == 1) s.begrenzungsart = e.begrenzungsart;
        // An open field (true) is one the user left undetermined, and each dimension then keeps
        // its own value.
        auto feld = [](bool unbestimmt, auto& ziel, const auto& wert) {
            if (!unbestimmt) ziel = wert;
        };
        feld(offen.begrenzung_gefuellt, s.begrenzung_gefuellt, e.begrenzung_gefuellt);
        feld(offen.zeichen_r, s.zeichen_r, e.zeichen_r);
        feld(offen.zeichen_d, s.zeichen_d, e.zeichen_d);
        feld(offen.zeichen_m, s.zeichen_m, e.zeichen_m);
        feld(offen.zeichen_durchmesser, s.zeichen_durchmesser, e.zeichen_durchmesser);
        feld(offen.einheit_anzeigen, s.einheit_anzeigen, e.einheit_anzeigen);
        feld(offen.gradzeichen, s.gradzeichen, e.gradzeichen);
        feld(offen.zeichen_plusminus, s.zeichen_plusminus, e.zeichen_plusminus);
        feld(offen.toleranz_nicht_hochstellen, s.toleranz_nicht_hochstellen, e.toleranz_nicht_hochstellen);
        feld(offen.zeichen_circa, s.zeichen_circa, e.zeichen_circa);
        feld(offen.englisch_dezimal, s.englisch_dezimal, e.englisch_dezimal);
        feld(offen.keine_nullen, s.keine_nullen, e.keine_nullen);
        // darstellungsart serves two purposes: for types 12 and 13 it holds the display form of
        // the level mark, for types below 12 the measure-text switch written at the end of this
        // walk.
        if (m->masstyp == 12 || m->masstyp == 13) feld(offen.kotendarstellung, m->darstellungsart, pw.kotendarstellung_neu);
        feld(offen.stift_masslinie, s.stift_masslinie, e.stift_masslinie);
        feld(offen.masslinienstil, s.masslinienstil, e.masslinienstil);
        feld(offen.stift_hilfslinie, s.stift_hilfslinie, e.stift_hilfslinie);
        feld(offen.stift_begrenzung, s.stift_begrenzung, e.stift_begrenzung);
        feld(offen.schriftname, s.schriftname, e.schriftname);
        feld(offen.masslinienueberstand, s.masslinienueberstand, e.masslinienueberstand);
        feld(offen.begrenzungsgroesse, s.begrenzungsgroesse, e.begrenzungsgroesse);
        feld(offen.hilfslinienueberstand, s.hilfslinienueberstand, e.hilfslinienueberstand);
        feld(offen.hilfslinienlaenge, s.hilfslinienlaenge, e.hilfslinienlaenge);
        feld(offen.texthoehe, s.texthoehe, e.texthoehe);
        feld(offen.toleranzhoehe, s.toleranzhoehe, e.toleranzhoehe);
        // Dimensions of type 10 keep the size of the angle symbol in the x value of the fourth
        // measuring point, so this field must not be treated as a coordinate for them.
        if (m->masstyp == 10 && !offen.winkelsymbolgroesse) m->masspunkt4_x = pw.winkelsymbolgroesse;
        feld(offen.toleranz_oben, s.toleranz_oben, e.toleranz_oben);
        feld(offen.toleranz_unten, s.toleranz_unten, e.toleranz_unten);
        // The measure-text switch of the measuring tools always follows.
        if (m->masstyp < 12) m->darstellungsart = pw.masstext_fest;
    });
}

void masstexte_uebertragen()
{
    // Each switch has three states: 1 writes the text, 0 clears it, and 2 leaves every dimension
    // with the text it has.
    raumindex_verwerfen();
    fuer_auswahl([&](int32_t p) {
        tmessdaten* m = bemassung_datensatz(p);
        if (!m) return;
        if (pw.vortext_aktiv != 2) m->vortext = pw.vortext_aktiv == 1 ? pw.vortext : QString();
        if (pw.nachtext_aktiv != 2) m->nachtext = pw.nachtext_aktiv == 1 ? pw.nachtext : QString();
    });
}

// ---------------------------------------------------------------------------
// Hatch block of one element

void schraffurname_lesen(int32_t p, QString& name)
{
    // Without a hatch block the caller's variable keeps its value, so it should be initialised
    // before the call.
    if (const Tschraffurblock* b = schraffurblock(p)) name = b->schraffurname;
}

void schraffurwinkel_setzen(int32_t p, float winkel)
{
    // Only this position is reported to the spatial index, where the selection functions discard
    // the index as a whole.
    raumindex_position_geaendert(p);
    if (Tschraffurblock* b = schraffurblock(p)) b->schraffurwinkel = winkel;
}

void schraffurwinkel_lesen(int32_t p, float& winkel)
{
    // As with the name, angle is left alone when there is no block.
    if (const Tschraffurblock* b = schraffurblock(p)) winkel = b->schraffurwinkel;
}

void flaechenrand_setzen(int32_t p, uint8_t rand)
{
    raumindex_position_geaendert(p);
    if (Tschraffurblock* b = schraffurblock(p)) b->rand = rand;
}

void flaechenrand_lesen(int32_t p, uint8_t& rand)
{
    const Tschraffurblock* b = schraffurblock(p);
    // Here a missing block gives a definite 0, so the caller's previous value does not survive.
    rand = b ? b->rand : 0;
}

void schraffurfarbe_setzen(int32_t p, TColor farbe)
{
    raumindex_position_geaendert(p);
    if (Tschraffurblock* b = schraffurblock(p)) b->schraffurfarbe = farbe;
}

void schraffurfarbe_lesen(int32_t p, TColor& farbe)
{
    const Tschraffurblock* b = schraffurblock(p);
    // An element without a block reads as colour 0, which cannot be told apart from a stored 0.
    farbe = b ? b->schraffurfarbe : 0;
}

void texturparameter_setzen(int32_t p, int32_t nummer, uint8_t faktor, int16_t wert)
{
    raumindex_position_geaendert(p);
    Tschraffurblock* b = schraffurblock(p);
    if (!b) return;
    // A negative number and a factor of 0 keep the stored values, but wert has no such marker and
    // is written on every call.
    if (nummer >= 0) b->texturnummer = int16_t(nummer);
    if (faktor != 0) b->texturfaktor = faktor;
    b->texturwert = wert;
}

void texturparameter_lesen(int32_t p, int16_t& nummer, uint8_t& faktor, int16_t& wert)
{
    const Tschraffurblock* b = schraffurblock(p);
    if (!b) return;
    nummer = b->texturnummer;
    // A stored factor of 0 means that none was set and reads as 100. Without a block, all three
    // outputs stay as the caller set them.
    faktor = b->texturfaktor == 0 ? 100 : b->texturfaktor;
    wert = b->texturwert;
}

void transparenz_setzen(int32_t p, uint8_t wert)
{
    raumindex_position_geaendert(p);
    if (Tschraffurblock* b = transparenzblock(p)) b->transparenz = wert;
}

void transparenz_lesen(int32_t p, uint8_t& wert)
{
    // Reads through the same lookup as the setter, so a value set on a gradient area is found
    // again; elements without a block read as 0.
    const Tschraffurblock* b = transparenzblock(p);
    wert = b ? b->transparenz : 0;
}

bool objekt_transparent(int32_t p)
{
    // Only areas and pictures can be; the kind spares the other records a look.
    switch (art(p)) {
    case art_bogen:
    case art_polygon:
    case art_bezier:
    case art_spline:
    case art_verlauf:
        // Any value other than 0 counts as transparent for areas, whereas pictures carry a plain
        // switch that has to be 1.
        if (const Tschraffurblock* b = transparenzblock(p)) return b->transparenz != 0;
        return false;
    case art_bild:
    case art_fuellbild:
        if (const Tbilddaten* bild = bild_datensatz(p)) return bild->transparent == 1;
        return false;
    default: return false;
    }
}

// Looks for one transparent element that shows on the canvas and leaves the answer in
// modellwerte.transparenz_vorhanden. The answer is 0 without a search while the display of
// transparency is off.
void transparenz_vorhanden_pruefen(const platform::Canvas& canvas)
{
    modellwerte.transparenz_vorhanden = 0;
    if (pw.transparenz_anzeigen != 1) return;
    model::sichtbarkeit_zuruecksetzen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        uint8_t ebene = 0;
        // Visibility is asked for every position in ascending order, before the transparency test,
        // because the test works on state that is reset around this walk.
        if (!model::objekt_sichtbar_pruefen(p, canvas, ebene)) continue;
        if (objekt_transparent(p)) {
            modellwerte.transparenz_vorhanden = 1;
            break;
        }
    }
    // Also reached after the early break, so a walk that stopped halfway leaves no visibility
    // state behind for the next one.
    model::sichtbarkeit_zuruecksetzen();
}

} // namespace model
