// Round trips: a drawing with every element kind and attribute is written,
// read back into a fresh program and compared field by field.

#include "test_zeichnungsdatei_hilfen.h"

#include "files/dateiwerte.h"
#include "files/zeichnungsdatei_intern.h"
#include "platform/zustand.h"

using namespace model;

namespace {

// Layer numbers after the trip: the file lists the named layers one after
// the other (1, 2, 4 become 1, 2, 3; sub-layers 1, 3 of layer 4 become 1, 2).
uint8_t ebene_neu(uint8_t l) { return l == 4 ? 3 : l; }
uint8_t unterebene_neu(uint8_t l, uint8_t u) { return (l == 4 && u == 3) ? 2 : u; }

struct Tstand {
    Tprogrammwerte werte;
    Tobjektspeicher speicher;
    model::Tprojektdaten projekt;
    files::Tdateiwerte datei;
    static Tstand jetzt()
    {
        return {pw, model::objektspeicher_kopie(model::speicher), model::projektdaten, files::dateiwerte};
    }
};

void schraffur_gleich(const Tschraffurblock& a, const Tschraffurblock& b, const QString& wo)
{
    SCOPED_TRACE(wo.toStdString());
    EXPECT_EQ(a.schraffurname, b.schraffurname);
    EXPECT_EQ(a.schraffurwinkel, b.schraffurwinkel);
    EXPECT_EQ(a.rand, b.rand);
    EXPECT_EQ(a.schraffurfarbe, b.schraffurfarbe);
    EXPECT_EQ(a.texturnummer, b.texturnummer);
    EXPECT_EQ(a.texturfaktor, b.texturfaktor);
    EXPECT_EQ(a.texturwert, b.texturwert);
    EXPECT_EQ(a.transparenz, b.transparenz);
}

void stil_gleich(const Tbemassungsstil& a, const Tbemassungsstil& b)
{
    EXPECT_EQ(a.toleranz_oben, b.toleranz_oben);
    EXPECT_EQ(a.toleranz_unten, b.toleranz_unten);
    EXPECT_EQ(a.begrenzungsart, b.begrenzungsart);
    EXPECT_EQ(a.textlage, b.textlage);
    EXPECT_EQ(a.schriftname, b.schriftname);
    EXPECT_EQ(a.texthoehe, b.texthoehe);
    EXPECT_EQ(a.toleranzhoehe, b.toleranzhoehe);
    EXPECT_EQ(a.nachkommastellen, b.nachkommastellen);
    EXPECT_EQ(a.stift_masslinie, b.stift_masslinie);
    EXPECT_EQ(a.stift_hilfslinie, b.stift_hilfslinie);
    EXPECT_EQ(a.masslinienstil, b.masslinienstil);
    EXPECT_EQ(a.begrenzungsgroesse, b.begrenzungsgroesse);
    EXPECT_EQ(a.stift_begrenzung, b.stift_begrenzung);
    EXPECT_EQ(a.masslinienueberstand, b.masslinienueberstand);
    EXPECT_EQ(a.hilfslinienueberstand, b.hilfslinienueberstand);
    EXPECT_EQ(a.hilfslinienlaenge, b.hilfslinienlaenge);
    EXPECT_EQ(a.keine_nullen, b.keine_nullen);
    EXPECT_EQ(a.ohne_masslinie, b.ohne_masslinie);
    EXPECT_EQ(a.platzmangel_rechts, b.platzmangel_rechts);
    EXPECT_EQ(a.begrenzung_gefuellt, b.begrenzung_gefuellt);
    EXPECT_EQ(a.zeichen_r, b.zeichen_r);
    EXPECT_EQ(a.zeichen_d, b.zeichen_d);
    EXPECT_EQ(a.zeichen_m, b.zeichen_m);
    EXPECT_EQ(a.zeichen_durchmesser, b.zeichen_durchmesser);
    EXPECT_EQ(a.einheit_anzeigen, b.einheit_anzeigen);
    EXPECT_EQ(a.gradzeichen, b.gradzeichen);
    EXPECT_EQ(a.zeichen_plusminus, b.zeichen_plusminus);
    EXPECT_EQ(a.toleranz_nicht_hochstellen, b.toleranz_nicht_hochstellen);
    EXPECT_EQ(a.zeichen_circa, b.zeichen_circa);
    EXPECT_EQ(a.englisch_dezimal, b.englisch_dezimal);
    EXPECT_EQ(a.textstil, b.textstil);
    EXPECT_EQ(a.bezugshoehe, b.bezugshoehe);
    EXPECT_EQ(a.symbolgroesse, b.symbolgroesse);
}

bool bilder_gleich(const QImage& a, const QImage& b)
{
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Everything the file carries, old state `a` against the state read back.
void zeichnungen_gleich(const Tstand& a)
{
    const auto& s0 = a.speicher;
    const auto& w0 = a.werte;
    ASSERT_EQ(w0.einfuegeposition, pw.einfuegeposition);
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        SCOPED_TRACE("Position " + std::to_string(p));
        const Tobjektart art = s0.objektarten[size_t(p)];
        ASSERT_EQ(art, objektart_lesen(p));
        EXPECT_EQ(s0.fixierungen[size_t(p)], fixiermarke_lesen(p));
        EXPECT_GE(undoschritt_lesen(p), 1);
        EXPECT_TRUE(objekt_aktuell(p));
        const int32_t slot = s0.objektindex[size_t(p)];
        auto lage = [](uint8_t e0, uint8_t u0, uint8_t e, uint8_t u) {
            EXPECT_EQ(ebene_neu(e0), e);
            EXPECT_EQ(unterebene_neu(e0, u0), u);
        };
        switch (art) {
        case art_linie:
        case art_wandlinie:
        case art_wandumriss:
        case art_schraffurlinie: {
            const auto& x = s0.liniendaten.eintraege[size_t(slot)];
            const auto& y = *linie_datensatz(p);
            EXPECT_EQ(x.x1, y.x1); EXPECT_EQ(x.y1, y.y1); EXPECT_EQ(x.z1, y.z1);
            EXPECT_EQ(x.x2, y.x2); EXPECT_EQ(x.y2, y.y2); EXPECT_EQ(x.z2, y.z2);
            EXPECT_EQ(x.farbe, y.farbe);
            EXPECT_EQ(x.linienstil, y.linienstil);
            EXPECT_EQ(x.stift, y.stift);
            EXPECT_EQ(x.linienanfang, y.linienanfang);
            EXPECT_EQ(x.linienende, y.linienende);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_bogen: {
            const auto& x = s0.bogendaten.eintraege[size_t(slot)];
            const auto& y = *bogen_datensatz(p);
            EXPECT_EQ(x.mx, y.mx); EXPECT_EQ(x.my, y.my); EXPECT_EQ(x.rx, y.rx); EXPECT_EQ(x.ry, y.ry);
            EXPECT_EQ(x.startwinkel, y.startwinkel); EXPECT_EQ(x.endwinkel, y.endwinkel);
            EXPECT_EQ(x.drehwinkel, y.drehwinkel);
            EXPECT_EQ(x.linienstil, y.linienstil); EXPECT_EQ(x.stift, y.stift); EXPECT_EQ(x.farbe, y.farbe);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            schraffur_gleich(x.schraffur, y.schraffur, "Bogen");
            break;
        }
        case art_polygon:
        case art_spline:
        case art_verlauf: {
            const auto& x = s0.polygondaten.eintraege[size_t(slot)];
            const auto& y = *polygon_datensatz(p);
            ASSERT_EQ(x.anzahl, y.anzahl);
            for (int32_t k = 0; k < x.anzahl; ++k) {
                EXPECT_EQ(x.x[size_t(k)], y.x[size_t(k)]);
                EXPECT_EQ(x.y[size_t(k)], y.y[size_t(k)]);
            }
            EXPECT_EQ(x.farbe, y.farbe);
            if (art == art_verlauf) {
                EXPECT_EQ(x.farbe2, y.farbe2);
                EXPECT_EQ(x.verlaufsart, y.verlaufsart);
                // The format gives code 157 no parameter.
                EXPECT_EQ(x.verlaufsart == 157 ? 0 : x.verlaufsparameter, y.verlaufsparameter);
                EXPECT_EQ(x.schraffur.transparenz, y.schraffur.transparenz);
            } else {
                EXPECT_EQ(x.linienstil, y.linienstil); EXPECT_EQ(x.stift, y.stift);
                EXPECT_EQ(x.hintergrund, y.hintergrund);
                EXPECT_EQ(x.hintergrundfarbe, y.hintergrundfarbe);
                EXPECT_EQ(x.splinedefinition, y.splinedefinition);
                schraffur_gleich(x.schraffur, y.schraffur, "Polygon");
            }
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_bezier: {
            const auto& x = s0.bezierdaten.eintraege[size_t(slot)];
            const auto& y = *bezier_datensatz(p);
            EXPECT_EQ(x.x0, y.x0); EXPECT_EQ(x.y0, y.y0); EXPECT_EQ(x.x1, y.x1); EXPECT_EQ(x.y1, y.y1);
            EXPECT_EQ(x.x2, y.x2); EXPECT_EQ(x.y2, y.y2); EXPECT_EQ(x.x3, y.x3); EXPECT_EQ(x.y3, y.y3);
            EXPECT_EQ(x.linienstil, y.linienstil); EXPECT_EQ(x.stift, y.stift); EXPECT_EQ(x.farbe, y.farbe);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            schraffur_gleich(x.schraffur, y.schraffur, "Bezier");
            break;
        }
        case art_bemassung: {
            const auto& x = s0.messdaten.eintraege[size_t(slot)];
            const auto& y = *bemassung_datensatz(p);
            EXPECT_EQ(x.masspunkt1_x, y.masspunkt1_x); EXPECT_EQ(x.masspunkt1_y, y.masspunkt1_y);
            EXPECT_EQ(x.masspunkt2_x, y.masspunkt2_x); EXPECT_EQ(x.masspunkt2_y, y.masspunkt2_y);
            EXPECT_EQ(x.masspunkt3_x, y.masspunkt3_x); EXPECT_EQ(x.masspunkt3_y, y.masspunkt3_y);
            EXPECT_EQ(x.masspunkt4_x, y.masspunkt4_x); EXPECT_EQ(x.masspunkt4_y, y.masspunkt4_y);
            EXPECT_EQ(x.textposition_x, y.textposition_x); EXPECT_EQ(x.textposition_y, y.textposition_y);
            EXPECT_EQ(x.masstyp, y.masstyp);
            EXPECT_EQ(x.farbe, y.farbe);
            EXPECT_EQ(x.masszahltext, y.masszahltext);
            EXPECT_EQ(x.darstellungsart, y.darstellungsart);
            EXPECT_EQ(x.vortext, y.vortext);
            EXPECT_EQ(x.nachtext, y.nachtext);
            EXPECT_EQ(x.bezug_nicht_addieren, y.bezug_nicht_addieren);
            stil_gleich(x.stil, y.stil);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_gruppenanfang: {
            const auto& x = s0.gruppendaten.eintraege[size_t(slot)];
            const auto& y = *gruppe_datensatz(p);
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(x.min_x, y.min_x); EXPECT_EQ(x.min_y, y.min_y);
            EXPECT_EQ(x.max_x, y.max_x); EXPECT_EQ(x.max_y, y.max_y);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_gruppenende: break;
        case art_text: {
            const auto& x = s0.textdaten.eintraege[size_t(slot)];
            const auto& y = *text_datensatz(p);
            EXPECT_EQ(x.x, y.x); EXPECT_EQ(x.y, y.y);
            EXPECT_EQ(x.text, y.text); EXPECT_EQ(x.schriftart, y.schriftart);
            EXPECT_EQ(x.groesse, y.groesse); EXPECT_EQ(x.groesse2, y.groesse2); EXPECT_EQ(x.winkel, y.winkel);
            EXPECT_EQ(x.fett, y.fett); EXPECT_EQ(x.kursiv, y.kursiv); EXPECT_EQ(x.unterstrichen, y.unterstrichen);
            EXPECT_EQ(x.stilbytes, y.stilbytes);
            EXPECT_EQ(x.farbe, y.farbe);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_fliesstext: {
            const auto& x = s0.fliestextdaten.eintraege[size_t(slot)];
            const auto& y = *fliesstext_datensatz(p);
            EXPECT_EQ(x.x, y.x); EXPECT_EQ(x.y, y.y);
            ASSERT_EQ(x.zeilenanzahl, y.zeilenanzahl);
            for (int k = 1; k <= x.zeilenanzahl; ++k) {
                EXPECT_EQ(x.zeilen[size_t(k)], y.zeilen[size_t(k)]);
                EXPECT_EQ(x.formate[size_t(k)], y.formate[size_t(k)]);
            }
            EXPECT_EQ(x.breite, y.breite); EXPECT_EQ(x.breite_vorzeichen, y.breite_vorzeichen);
            EXPECT_EQ(x.ausrichtung, y.ausrichtung); EXPECT_EQ(x.schriftart, y.schriftart);
            EXPECT_EQ(x.groesse, y.groesse); EXPECT_EQ(x.winkel, y.winkel);
            EXPECT_EQ(x.farbe, y.farbe); EXPECT_EQ(x.farbe2, y.farbe2);
            EXPECT_EQ(x.verlaufscode, y.verlaufscode);
            EXPECT_EQ(x.effekt3d_richtung, y.effekt3d_richtung); EXPECT_EQ(x.effekt3d_tiefe, y.effekt3d_tiefe);
            EXPECT_EQ(x.zeilenabstand, y.zeilenabstand);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_bild:
        case art_fuellbild: {
            const auto& x = s0.bilddaten.eintraege[size_t(slot)];
            const auto& y = *bild_datensatz(p);
            EXPECT_EQ(x.p0x, y.p0x); EXPECT_EQ(x.p0y, y.p0y); EXPECT_EQ(x.p1x, y.p1x);
            EXPECT_EQ(x.p1y, y.p1y); EXPECT_EQ(x.p2x, y.p2x); EXPECT_EQ(x.p2y, y.p2y);
            EXPECT_EQ(x.farbe, y.farbe);
            EXPECT_EQ(x.bild, y.bild);
            EXPECT_EQ(x.alpha, y.alpha);
            EXPECT_EQ(x.transparent, y.transparent);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_metafile: {
            const auto& x = s0.metafiledaten.eintraege[size_t(slot)];
            const auto& y = *metafile_datensatz(p);
            EXPECT_EQ(x.p0x, y.p0x); EXPECT_EQ(x.p0y, y.p0y); EXPECT_EQ(x.p1x, y.p1x);
            EXPECT_EQ(x.p1y, y.p1y); EXPECT_EQ(x.p2x, y.p2x); EXPECT_EQ(x.p2y, y.p2y);
            EXPECT_EQ(x.farbe, y.farbe);
            EXPECT_EQ(x.bild, y.bild);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        default: ADD_FAILURE() << "unexpected kind " << int(art);
        }
    }
}

// The drawing-wide tables.
void tabellen_gleich(const Tstand& a)
{
    const auto& w = a.werte;
    // Layers, compacted.
    for (int l : {1, 2, 4}) {
        const int n = ebene_neu(uint8_t(l));
        SCOPED_TRACE("Ebene " + std::to_string(l));
        EXPECT_EQ(w.ebenennamen[size_t(l)], pw.ebenennamen[size_t(n)]);
        EXPECT_EQ(w.ebenensichtbarkeit[size_t(l)], pw.ebenensichtbarkeit[size_t(n)]);
        EXPECT_EQ(w.ebenenmassstab[size_t(l)], pw.ebenenmassstab[size_t(n)]);
        EXPECT_EQ(w.unterebenenanzeigemodus[size_t(l)], pw.unterebenenanzeigemodus[size_t(n)]);
        EXPECT_EQ(unterebene_neu(uint8_t(l), w.aktuelle_unterebenen[size_t(l)]), pw.aktuelle_unterebenen[size_t(n)]);
        EXPECT_EQ(w.ebenenschutz[size_t(l)], pw.ebenenschutz[size_t(n)]);
        for (int u = 1; u <= 64; ++u) {
            if (w.unterebenennamen[size_t(l)][size_t(u)].isEmpty()) continue;
            const int m = unterebene_neu(uint8_t(l), uint8_t(u));
            EXPECT_EQ(w.unterebenennamen[size_t(l)][size_t(u)], pw.unterebenennamen[size_t(n)][size_t(m)]);
            EXPECT_EQ(w.ebenensichtbarkeit[size_t(l * 64 + u)], pw.ebenensichtbarkeit[size_t(n * 64 + m)]);
            EXPECT_EQ(w.ebenenschutz[size_t(l * 64 + u)], pw.ebenenschutz[size_t(n * 64 + m)]);
        }
    }
    EXPECT_TRUE(pw.ebenennamen[4].isEmpty());
    EXPECT_EQ(pw.ebenenanzeigemodus, w.ebenenanzeigemodus);
    EXPECT_EQ(pw.aktuelle_ebene, 3);
    EXPECT_EQ(pw.aktuelle_unterebene, 2);
    // Header, pens, freehand block, settings.
    EXPECT_EQ(pw.blattdarstellung, w.blattdarstellung);
    EXPECT_EQ(pw.blattbreite, w.blattbreite);
    EXPECT_EQ(pw.blatthoehe, w.blatthoehe);
    EXPECT_EQ(pw.stiftbreiten, w.stiftbreiten);
    EXPECT_EQ(pw.freihand_ueberstand_relativ, w.freihand_ueberstand_relativ);
    EXPECT_EQ(pw.freihand_auslenkungsfaktor, w.freihand_auslenkungsfaktor);
    EXPECT_EQ(pw.freihand_auslenkungen, w.freihand_auslenkungen);
    EXPECT_EQ(pw.freihand_ueberstand, w.freihand_ueberstand);
    EXPECT_EQ(pw.freihand_beschleunigt, w.freihand_beschleunigt);
    EXPECT_EQ(pw.einheit, w.einheit);
    EXPECT_EQ(pw.einheitenname, QStringLiteral("m"));
    EXPECT_EQ(pw.einheitenfaktor, w.einheitenfaktor);
    EXPECT_EQ(pw.massstab, w.massstab);
    EXPECT_EQ(pw.winkelsymbolgroesse, w.winkelsymbolgroesse);
    EXPECT_EQ(pw.waagerechte_winkelzahl, w.waagerechte_winkelzahl);
    EXPECT_EQ(pw.farbe_editierte_masszahl, w.farbe_editierte_masszahl);
    EXPECT_EQ(pw.heftrand_links, w.heftrand_links);
    const auto& b0 = w.bemassungseinstellungen;
    const auto& b = pw.bemassungseinstellungen;
    for (auto f : {&Tbemassungsstil::masslinienueberstand, &Tbemassungsstil::hilfslinienlaenge,
                   &Tbemassungsstil::hilfslinienueberstand, &Tbemassungsstil::begrenzungsgroesse,
                   &Tbemassungsstil::texthoehe})
        EXPECT_EQ(b0.*f, b.*f);
    EXPECT_EQ(b0.stift_begrenzung, b.stift_begrenzung);
    EXPECT_EQ(b0.schriftname, b.schriftname);
    EXPECT_EQ(b0.symbolgroesse, b.symbolgroesse); // the "&" value
    // Views 1, 2, 5 come back as 1, 2, 3, their layer tables renumbered.
    int neu = 0;
    for (int n = 1; n <= 36; ++n) {
        if (w.ansichtsnamen[size_t(n)].isEmpty()) continue;
        ++neu;
        SCOPED_TRACE("Ansicht " + std::to_string(n));
        EXPECT_EQ(w.ansichtsnamen[size_t(n)], pw.ansichtsnamen[size_t(neu)]);
        const auto& x = w.ansichten[size_t(n)];
        const auto& y = pw.ansichten[size_t(neu)];
        EXPECT_EQ(x.versatz_x, y.versatz_x); EXPECT_EQ(x.versatz_y, y.versatz_y); EXPECT_EQ(x.zoomfaktor, y.zoomfaktor);
        EXPECT_EQ(x.sichtbar_texte, y.sichtbar_texte); EXPECT_EQ(x.blattrand, y.blattrand);
        EXPECT_EQ(x.ebenensichtbarkeit[4], y.ebenensichtbarkeit[3]);
        EXPECT_EQ(x.ebenensichtbarkeit[4 * 64 + 3], y.ebenensichtbarkeit[3 * 64 + 2]);
        EXPECT_EQ(x.ebenensichtbarkeit[1], y.ebenensichtbarkeit[1]);
        EXPECT_EQ(y.ebenensichtbarkeit[4], 0);
        EXPECT_EQ(x.unterebenenanzeigemodus[4], y.unterebenenanzeigemodus[3]);
        EXPECT_EQ(y.aktuelle_unterebenen[3], 2);
        EXPECT_EQ(y.aktuelle_ebene, 3);
        EXPECT_EQ(y.aktuelle_unterebene, 2);
        EXPECT_EQ(x.blatt, y.blatt); EXPECT_EQ(x.heftrand_links, y.heftrand_links);
    }
    EXPECT_EQ(neu, 3);
    EXPECT_TRUE(pw.ansichtsnamen[4].isEmpty());
    EXPECT_TRUE(pw.ansichtsnamen[5].isEmpty());
    // Sheets.
    EXPECT_EQ(pw.blattanzahl, w.blattanzahl);
    EXPECT_EQ(pw.aktuelles_blatt, w.aktuelles_blatt);
    for (int k = 1; k <= w.blattanzahl; ++k) {
        EXPECT_EQ(pw.blattnamen[size_t(k)], w.blattnamen[size_t(k)]);
        EXPECT_EQ(pw.blaetter[size_t(k)].x, w.blaetter[size_t(k)].x);
        EXPECT_EQ(pw.blaetter[size_t(k)].y, w.blaetter[size_t(k)].y);
        EXPECT_EQ(pw.blaetter[size_t(k)].breite, w.blaetter[size_t(k)].breite);
        EXPECT_EQ(pw.blaetter[size_t(k)].hoehe, w.blaetter[size_t(k)].hoehe);
    }
    // Drawing information, palette, origin, line styles.
    for (int z = 0; z < model::projektdaten_gespeichert; ++z)
        EXPECT_EQ(a.projekt.tabelle[size_t(z)][1], model::projektdaten_wert(z));
    EXPECT_EQ(pw.farbpalette, w.farbpalette);
    EXPECT_EQ(pw.nullpunkt_x, w.nullpunkt_x); EXPECT_EQ(pw.nullpunkt_y, w.nullpunkt_y);
    EXPECT_EQ(pw.rasterursprung_x, w.rasterursprung_x); EXPECT_EQ(pw.rasterursprung_y, w.rasterursprung_y);
    EXPECT_EQ(pw.rasterwinkel, w.rasterwinkel);
    EXPECT_EQ(pw.koordinatendrehung, w.koordinatendrehung);
    EXPECT_EQ(files::dateiwerte.linienstilnamen, a.datei.linienstilnamen);
    EXPECT_EQ(pw.komplexmuster_fest, w.komplexmuster_fest);
    EXPECT_EQ(pw.komplexmuster_laenge, w.komplexmuster_laenge);
    EXPECT_EQ(pw.komplexmuster_abschnitte, w.komplexmuster_abschnitte);
    for (int z = 12; z <= 31; ++z) {
        EXPECT_EQ(pw.strichmuster_laengen[size_t(z)], w.strichmuster_laengen[size_t(z)]);
        EXPECT_EQ(pw.strichmuster_perioden[size_t(z)].laenge, w.strichmuster_perioden[size_t(z)].laenge);
        EXPECT_EQ(pw.strichmuster_perioden[size_t(z)].anzahl, w.strichmuster_perioden[size_t(z)].anzahl);
    }
    // Textures and hatch names.
    EXPECT_EQ(pw.texturanzahl, w.texturanzahl);
    ASSERT_EQ(pw.bildtexturnamen.size(), 2u);
    EXPECT_EQ(pw.bildtexturnamen[0], QStringLiteral("holz.PNG"));
    EXPECT_EQ(pw.bildtexturnamen[1], QStringLiteral("stein.jpg"));
    ASSERT_EQ(pw.bildtexturbilder.size(), 2u);
    EXPECT_TRUE(bilder_gleich(pw.bildtexturbilder[0], w.bildtexturbilder[0]));
    EXPECT_EQ(pw.bildtexturbilder[1].size(), w.bildtexturbilder[1].size()); // JPEG: lossy
    EXPECT_EQ(pw.bildschraffurnamen, w.bildschraffurnamen);
}

class Rundlauf : public Zeichnungsdateitest {
protected:
    // A fresh program, as after a restart, with the same folders and code.
    void neu_starten()
    {
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
    }
};

} // namespace

TEST_F(Rundlauf, EveryKindAndAttributeComesBackFieldByField)
{
    beispielzeichnung();
    const Tstand vorher = Tstand::jetzt();
    int ungespeichert = -1;
    const QByteArray datei = files::zeichnungsdatei_erzeugen(true, &ungespeichert);
    EXPECT_EQ(ungespeichert, 0);

    neu_starten();
    ASSERT_TRUE(files::zeichnungsdaten_lesen(datei, ordner.path()));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.ladefehler, 0);
    zeichnungen_gleich(vorher);
    tabellen_gleich(vorher);
    // Alpha pictures come back with the same pixels.
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!bitmap_alphakanal_pruefen(p)) continue;
        EXPECT_EQ(bitmap_alphakanal_lesen(p).pixel(5, 3), qRgb(63, 63, 63));
    }
    // The zoom of the program was not touched; the reader's own values are put back.
    EXPECT_EQ(pw.zoomfaktor, 0.3);
    EXPECT_EQ(pw.dateizugriff, 0);
}

TEST_F(Rundlauf, AFileWrittenTwiceIsByteIdenticalAndSoIsItsRereading)
{
    beispielzeichnung();
    pw.bildtexturnamen[1] = QStringLiteral("stein.PNG"); // JPEG would change its bytes when read
    const QByteArray a = files::zeichnungsdatei_erzeugen(true);
    const QByteArray b = files::zeichnungsdatei_erzeugen(true);
    EXPECT_EQ(a, b);
    neu_starten();
    ASSERT_TRUE(files::zeichnungsdaten_lesen(a, ordner.path()));
    const QByteArray c = files::zeichnungsdatei_erzeugen(true);
    EXPECT_EQ(a.size(), c.size());
    EXPECT_TRUE(a == c);
}

// Qt lists a family that several foundries provide as "Family [Foundry]";
// a text that got such a name from a font list is saved with the family, so
// that the file names a font any machine can look up.
TEST_F(Rundlauf, ATextsFontIsSavedAsItsFamilyWithoutTheFoundry)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"C059 [UKWN]", "C059"},
        {"Liberation Sans [1ASC]", "Liberation Sans"},
        {"Nimbus Sans  [urw] ", "Nimbus Sans"},
        {"Arial", "Arial"},
        {"Font [x] Bold", "Font [x] Bold"}, // a bracket inside the name belongs to it
        {"[nur]", "[nur]"},
    };
    erste_ebene_einrichten();
    schritt_beginnen();
    std::vector<std::pair<int32_t, int32_t>> positionen; // text, flow text
    for (const auto& [name, familie] : faelle) {
        ASSERT_TRUE(text_hinzufuegen(QStringLiteral("Tür"), QString::fromUtf8(name), 10, 20, 3.5f, 100, 0, 0, 0, 0,
                                     0, 0, 0, 0));
        const int32_t t = stempeln();
        ASSERT_TRUE(fliesstext_hinzufuegen(QString::fromUtf8(name), 1, 30, 40, 50, 2.5f, 0, 0, 0, 0, 0, 0, 0, 100));
        fliesstext_datensatz(pw.einfuegeposition)->zeilen = {QString(), QStringLiteral("Fenster")};
        fliesstext_datensatz(pw.einfuegeposition)->formate = {QString(), QStringLiteral("0000000")};
        positionen.emplace_back(t, stempeln());
    }
    const QByteArray datei = files::zeichnungsdatei_erzeugen(true);
    neu_starten();
    ASSERT_TRUE(files::zeichnungsdaten_lesen(datei, ordner.path()));
    ASSERT_EQ(pw.einfuegeposition, positionen.back().second);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].first);
        ASSERT_NE(text_datensatz(positionen[i].first), nullptr);
        ASSERT_NE(fliesstext_datensatz(positionen[i].second), nullptr);
        EXPECT_EQ(text_datensatz(positionen[i].first)->schriftart, QString::fromUtf8(faelle[i].second));
        EXPECT_EQ(fliesstext_datensatz(positionen[i].second)->schriftart, QString::fromUtf8(faelle[i].second));
        EXPECT_EQ(fliesstext_datensatz(positionen[i].second)->zeilen[1], QStringLiteral("Fenster"));
    }
}

// A large file read from the disk gives the memory of what it has passed
// back while its records are built: every record still arrives as written,
// and bytes a caller keeps and hands in stay as they were.
TEST_F(Rundlauf, ALargeFileComesBackWholeAndKeptBytesStayAsTheyWere)
{
    erste_ebene_einrichten();
    schritt_beginnen();
    for (int i = 0; i < 120000; ++i) {
        // Flow texts now and then, so that records of several lengths straddle the pages given back.
        if (i % 97 == 0) {
            pw.fliesstext_zeilen[1] = QStringLiteral("Raum %1").arg(i);
            pw.fliesstext_formate[1] = QStringLiteral("0");
            ASSERT_TRUE(fliesstext_hinzufuegen(QStringLiteral("Arial"), 1, i, 5, 0, 2.5f, 0, 0, 0, 0, 0, 0, 0, 100));
        } else {
            ASSERT_TRUE(linie_hinzufuegen(TColor(i), i * 0.5, i % 300, i * 0.5 + 3, i % 300 + 4));
        }
        stempeln();
    }
    const Tstand vorher = Tstand::jetzt();
    const QString pfad = ordner.path() + QStringLiteral("/gross.DRZ");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(pfad));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 4 << 20); // several huge pages

    neu_starten();
    files::zeichnungsdatei_lesen(pfad);
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_TRUE(meldungen.empty());
    zeichnungen_gleich(vorher);

    neu_starten();
    const QByteArray unberuehrt(bytes.constData(), bytes.size());
    ASSERT_TRUE(files::zeichnungsdaten_lesen(bytes, ordner.path()));
    zeichnungen_gleich(vorher);
    EXPECT_TRUE(bytes == unberuehrt);
}
