// Filled-element family: the completion of every area, texture assignment,
// cancel and clear, and the family's registration.

#include <QFileInfo>
#include <QPainter>

#include "files/flaechenvorgaben.h"
#include "model/anschluesse.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "model/zahltext.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/flaechen.h"
#include "tools/flaechen_intern.h"
#include "tools/werkzeug_eingabe.h"
#include "tools/werkzeugwerte.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

namespace {

// The hatch block of an arc, polygon, spline or Bézier element.
model::Tschraffurblock* schraffurblock(int32_t p)
{
    // The lookups are tried in turn and the first record found wins. The pointer leads into the
    // element's own record, so writing through it changes the element; nullptr means an element
    // without a fill.
    if (auto* b = model::bogen_datensatz(p)) return &b->schraffur;
    if (auto* q = model::polygon_datensatz(p)) return &q->schraffur;
    if (auto* z = model::bezier_datensatz(p)) return &z->schraffur;
    return nullptr;
}

float schraffurwinkel()
{
    // A hatch angle that is no number counts as 0.
    return float(model::zahltext_versuchen(werkzeugwerte.schraffurwinkel_text).value_or(0));
}

uint8_t transparenzwert()
{
    if (!pw.flaechen_transparent) return 0;
    // Step 4 gives 256 - 51 = 205 and step 20 gives 1. Step 0 gives 256, which wraps to 0, the
    // same value as for areas that are not transparent. Adding 256 before the second remainder
    // keeps a negative result within 0..255.
    const int32_t t = platform::runden(256 - 12.75 * pw.transparenzstufe);
    return uint8_t(((t % 256) + 256) % 256);
}

// Cancel and clear both hand over this list, so the preview of a further stage has to be entered
// here to be erased by them.
constexpr Tvorschauen vorschauen{flaechen_vorschau1, flaechen_vorschau2, flaechen_vorschau3, flaechen_vorschau4};

} // namespace

namespace flaechen_intern {

int32_t flaeche_erzeugen(const std::function<int32_t(const model::Tattribute&)>& einfuegen, bool spline)
{
    model::schritt_beginnen();
    // A negative line style makes the element a filled area.
    const model::Tattribute a = werkzeugattribute(pw.flaechenfarbe, std::nullopt, int16_t(-pw.aktueller_linienstil));
    const bool hinten = pw.flaechen_in_hintergrund != 0;
    const int32_t gemerkt = pw.einfuegeposition;
    // Position 0 holds only for the insert call. A remembered 7 comes back as 7 when the insertion
    // is refused and as 8 when it succeeds, one further for the added element.
    if (hinten) pw.einfuegeposition = 0;
    const int32_t p = einfuegen(a);
    if (!p) {
        pw.einfuegeposition = gemerkt;
        cursor_freigeben();
        return 0;
    }
    if (spline) model::splinedefinition_setzen(p, pw.splinedefinition);
    model::Tschraffurblock* s = schraffurblock(p);
    if (pw.fuellmodus == 2 || pw.fuellmodus == 3) {
        const QString name = model::anschluesse().schraffur_holen();
        // A null name leaves the hatch name as the insertion made it; the angle is set either way.
        if (!name.isNull()) model::schraffurname_setzen(p, name);
        if (s) s->schraffurwinkel = schraffurwinkel();
    }
    if (s) {
        // The border tells paired modes apart: 2 and 3 are both hatched, 5 and 6 both textured,
        // and 2 and 6 are the ones with a border.
        s->rand = (pw.fuellmodus == 2 || pw.fuellmodus == 4 || pw.fuellmodus == 6) ? 1 : 0;
        s->transparenz = transparenzwert();
    }
    textur_zuweisen(p);
    if (s) s->schraffurfarbe = pw.linienfarbe;
    // An area in the background lies beneath elements already on the screen, so the whole view is
    // redrawn; otherwise showing the new element alone is enough.
    if (hinten) {
        pw.einfuegeposition = gemerkt + 1;
        pw.teilaufbau = 0;
        platform::oberflaeche().neu_zeichnen();
        pw.vorschaumodus = 0;
        vorschau_loeschen_position();
    } else {
        element_zeigen(p, true);
    }
    cursor_freigeben();
    return p;
}

int32_t polygonflaeche_erzeugen(const std::vector<Tpunkt>& punkte)
{
    const int32_t p = flaeche_erzeugen([&](const model::Tattribute& a) { return polygon_aus_ansicht(a, punkte); });
    // The points are dropped only on success; after a refusal the count stays as it was.
    if (p) pw.polygonpunktanzahl = 0;
    return p;
}

} // namespace flaechen_intern

QString texturstamm(const QString& dateiname)
{
    // Without a dot the result is -1 and the whole name counts; "holz.v2.png" becomes "HOLZ.V2".
    const qsizetype punkt = dateiname.lastIndexOf(QLatin1Char('.'));
    return (punkt < 0 ? dateiname : dateiname.left(punkt)).toUpper();
}

void textur_zuweisen(int32_t position)
{
    model::Tschraffurblock* s = schraffurblock(position);
    if (!s) return;
    const int32_t i = pw.texturauswahl;
    const bool textur = pw.fuellmodus == 5 || pw.fuellmodus == 6;
    if (!textur || i < 0 || size_t(i) >= pw.texturbibliothek.size()) {
        // No texture chosen: the area is completed without one.
        s->texturnummer = 0;
        s->texturwert = 0;
        return;
    }
    // The folder is cut off and only the stems are compared, so a library file "holz.png" finds a
    // listed "HOLZ.JPEG" and shares its entry instead of adding a second one.
    const QString name = QFileInfo(pw.texturbibliothek[size_t(i)]).fileName().toUpper();
    const QString kurz = texturstamm(name);
    int32_t k = -1;
    for (int32_t j = 0; j < pw.texturanzahl && size_t(j) < pw.bildtexturnamen.size(); ++j) {
        if (texturstamm(pw.bildtexturnamen[size_t(j)]) == kurz) {
            k = j;
            break;
        }
    }
    if (k < 0) {
        // Names and pictures share one index, so each list is brought to texturanzahl entries
        // before the new one is appended. With three textures listed, the new one gets index 3 in
        // both.
        pw.bildtexturnamen.resize(pw.texturanzahl);
        pw.bildtexturnamen.push_back(name);
        k = pw.texturanzahl;
        QImage bild;
        // The list keeps a small picture: the area takes the whole one.
        if (const QImage quelle = files::texturbild(size_t(i)); !quelle.isNull()) {
            // RGB32 has no alpha channel, so the white ground shows wherever the source is
            // transparent. If the source cannot be had, a null picture is listed, which keeps the
            // indices in step.
            bild = QImage(quelle.size(), QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter maler(&bild);
            maler.drawImage(bild.rect(), quelle);
        }
        pw.bildtexturbilder.resize(size_t(pw.texturanzahl));
        pw.bildtexturbilder.push_back(bild);
        ++pw.texturanzahl;
    }
    // Element numbers start at 1 because 0 means no texture: index 3 is stored as 4.
    s->texturnummer = int16_t(k + 1);
    s->texturwert = werkzeugwerte.texturdrehung;
    // A factor of 0 leaves the element's own factor alone.
    if (werkzeugwerte.texturfaktor != 0) s->texturfaktor = werkzeugwerte.texturfaktor;
}

void flaechen_loeschen()
{
    laufende_vorschauen_loeschen(vorschauen);
    vorschau_loeschen_position();
}

void flaechen_abbruch()
{
    laufende_vorschauen_loeschen(vorschauen);
    if (!pw.abbruch_laeuft) {
        const int f = pw.funktionsnummer;
        // The count leaves out the cursor. A polygon therefore needs three collected points, while
        // a spline needs two, as the cursor supplies its third.
        const int n = pw.polygonpunktanzahl;
        if (f == fnr::flaeche_polygon && n > 2) {
            flaechen_intern::polygonflaeche_erzeugen(gesammelte_punkte());
        } else if (f == fnr::flaeche_spline && n > 1) {
            // The point under the cursor ends the spline.
            auto punkte = gesammelte_punkte();
            // After four clicks the spline gets five points, the last being klickpunkt2.
            punkte.push_back({pw.klickpunkt2_x, pw.klickpunkt2_y});
            pw.polygonpunktanzahl = n + 1;
            flaechen_intern::flaeche_erzeugen(
                [&](const model::Tattribute& a) { return spline_aus_ansicht(a, punkte); }, true);
        }
    }
    // The reset comes last because the completion above still reads the collected points and
    // klickpunkt2.
    eingabe_zuruecksetzen();
}

void flaechen_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::flaechen);
    // The index is the click stage: slot 0 is unused and this family has no stage 5, so
    // klickhandler returns nullptr there.
    f.klick = {nullptr, flaechen_klick1, flaechen_klick2, flaechen_klick3, flaechen_klick4, nullptr};
    f.bewegung = {nullptr, flaechen_bewegung1, flaechen_bewegung2, flaechen_bewegung3, flaechen_bewegung4, nullptr};
    f.abbruch = flaechen_abbruch;
    f.loeschen = flaechen_loeschen;
}

} // namespace tools
