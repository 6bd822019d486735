#include "test_zeichnungsdatei_hilfen.h"

#include "files/dateiwerte.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"

using namespace model;

namespace {
// A placeable metafile header and one record: enough to be recognised.
QByteArray beispiel_metafile()
{
    QByteArray b;
    auto u16 = [&](uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
    u32(0x9AC6CDD7u);
    u16(0);
    u16(0), u16(0), u16(1000), u16(800);
    u16(1440);
    u32(0);
    u16(0x1234);
    u16(1), u16(9), u16(0x300), u32(12), u16(0), u32(3), u16(0);
    u32(3), u16(0);
    return b;
}
} // namespace

void Zeichnungsdateitest::beispielzeichnung()
{
    auto& p = pw;
    p.zoomfaktor = 1;
    p.versatz_x = p.versatz_y = 0;

    // Layers 1, 2 and 4; layer 4 has sub-layers 1 and 3.
    p.ebenennamen[1] = QStringLiteral("Erdgeschoss");
    p.ebenennamen[2] = QStringLiteral("Obergeschoß");
    p.ebenennamen[4] = QStringLiteral("Dach");
    p.unterebenennamen[1][1] = QStringLiteral("Wände");
    p.unterebenennamen[2][1] = QStringLiteral("Unterebene 1");
    p.unterebenennamen[2][2] = QStringLiteral("Möbel");
    p.unterebenennamen[4][1] = QStringLiteral("Sparren");
    p.unterebenennamen[4][3] = QStringLiteral("Ziegel");
    p.ebenensichtbarkeit[1] = 1;
    p.ebenensichtbarkeit[4] = 1;
    p.ebenensichtbarkeit[4 * 64 + 3] = 1;
    p.ebenensichtbarkeit[2 * 64 + 2] = 1;
    p.ebenenmassstab[2] = 50;
    p.ebenenmassstab[4] = 20;
    p.unterebenenanzeigemodus[4] = 2;
    p.aktuelle_unterebenen[1] = 1;
    p.aktuelle_unterebenen[2] = 2;
    p.aktuelle_unterebenen[4] = 3;
    p.ebenenanzeigemodus = 2;
    p.ebenenschutz[2] = 1;
    p.ebenenschutz[4 * 64 + 3] = 1;

    p.blattdarstellung = 1;
    // The sheet where a read puts it: centred in the drawing space.
    p.blatt_x = platform::runden(p.weltbreite / 2.0 - p.blattbreite / 2.0);
    p.blatt_y = platform::runden(p.welthoehe / 2.0 - p.blatthoehe / 2.0);
    for (int i = 1; i <= 24; ++i)
        p.stiftbreiten[size_t(i)] = 1800 + i * 500;
    p.freihand_ueberstand_relativ = 1;
    p.freihand_auslenkungsfaktor = 4;
    p.freihand_auslenkungen = 9;
    p.freihand_ueberstand = 12;
    p.freihand_beschleunigt = 1;

    auto& b = p.bemassungseinstellungen;
    p.einheit = 3;
    p.einheitenfaktor = 0.001;
    p.massstab = 100;
    b.zeichen_plusminus = 1;
    b.zeichen_circa = 1;
    b.einheit_anzeigen = 1;
    b.zeichen_durchmesser = 1;
    b.gradzeichen = 1;
    b.stift_begrenzung = 2;
    b.masslinienueberstand = 2.5f;
    b.hilfslinienlaenge = 6;
    b.hilfslinienueberstand = 1.5f;
    b.begrenzungsgroesse = 3;
    b.stift_masslinie = 4;
    b.texthoehe = 3.5f;
    b.schriftname = QStringLiteral("Arial");
    p.winkelsymbolgroesse = 12.5;
    p.waagerechte_winkelzahl = 1;
    p.farbe_editierte_masszahl = 0x0000FF;
    p.heftrand_links = 1;

    // Views 1, 2 and 5.
    for (int n : {1, 2, 5}) {
        p.ansichtsnamen[size_t(n)] = QStringLiteral("Ansicht %1").arg(n);
        Tansichtdaten& a = p.ansichten[size_t(n)];
        a.versatz_x = 100 * n;
        a.versatz_y = -50 * n;
        a.zoomfaktor = 0.25 * n;
        a.sichtbar_texte = 1;
        a.blattrand = uint8_t(n & 1);
        a.ebenensichtbarkeit[4] = 1;
        a.ebenensichtbarkeit[4 * 64 + 3] = 1;
        a.ebenensichtbarkeit[1] = uint8_t(n == 2);
        a.ebenenanzeigemodus = 2;
        a.unterebenenanzeigemodus[4] = 1;
        a.aktuelle_unterebenen[4] = 3;
        a.aktuelle_ebene = 4;
        a.aktuelle_unterebene = 3;
        a.blatt = 2;
        a.heftrand_links = 1;
    }
    // Two sheets.
    p.blattanzahl = 2;
    p.aktuelles_blatt = 2;
    p.blattnamen[1] = QStringLiteral("Grundriss");
    p.blattnamen[2] = QStringLiteral("Schnitt A–A");
    p.blaetter[1] = {10, 20, 420, 297};
    p.blaetter[2] = {500, 20, 297, 210};
    // Drawing information.
    model::projektdaten_init();
    for (int z = 0; z < model::projektdaten_gespeichert; ++z)
        model::projektdaten_wert_setzen(z, QStringLiteral("Wert %1 äöü").arg(z));
    model::projektdaten_wert_setzen(model::pd_projektdatum, QStringLiteral("13.12.2026"));
    // Palette, origin, line styles.
    for (int i = 1; i <= 45; ++i)
        p.farbpalette[size_t(i)] = TColor(i * 0x010203);
    p.nullpunkt_x = 30.5;
    p.nullpunkt_y = 270.25;
    p.rasterursprung_x = 31;
    p.rasterursprung_y = 271;
    p.rasterwinkel = 15;
    p.koordinatendrehung = -7.5f;
    for (int n = 1; n <= 20; ++n) {
        files::dateiwerte.linienstilnamen[size_t(n)] = QStringLiteral("Komplexes Muster %1").arg(n);
        files::dateiwerte.linienstilnamen[size_t(20 + n)] = QStringLiteral("Einfaches Muster %1").arg(n);
        p.komplexmuster_fest[size_t(n)] = uint8_t(n & 1);
        p.komplexmuster_laenge[size_t(n)] = 1.0f + n / 4.0f;
        for (int i = 1; i <= 12; ++i) {
            p.komplexmuster_abschnitte[size_t(n)][size_t(i)] = uint8_t((n * i) & 0xFF);
            p.strichmuster_laengen[size_t(n + 11)][size_t(i)] = 0.5 * i + n;
        }
        p.strichmuster_perioden[size_t(n + 11)] = {42.0 + n, 12};
    }

    // Textures (names as they come back) and hatch files.
    p.bildtexturnamen = {QStringLiteral("holz.PNG"), QStringLiteral("stein.jpg")};
    p.bildtexturbilder = {muster(16, 12, 1), muster(8, 8, 2)};
    p.texturanzahl = 2;
    const QString schraffur1 = QStringLiteral("Ziegel()12345678");
    const QString schraffur2 = QStringLiteral("Beton()87654321");
    render::TMBSchraffur definition;
    definition.zuruecksetzen(QStringLiteral("Ziegel"));
    schreiben(p.schraffurordner + schraffur1 + ".DSC", definition.als_datei());
    definition.massstab = 1;
    schreiben(p.standardschraffurordner + schraffur2 + ".DSC", definition.als_datei());
    p.bildschraffurnamen = {schraffur1, schraffur2};

    schritt_beginnen();
    p.zeichnung_geaendert = 0;

    // Lines.
    attribute(1, 1, 3, 5);
    p.linienfarbe = 0x112233;
    linie_hinzufuegen(0x112233, 10, 20, 110, 20);
    linienenden_setzen(stempeln(), 3, 0x41);
    fixiermarke_setzen(pw.einfuegeposition, 1);
    p.linienanfang = 2;
    p.linienende = 4;
    linie3d_hinzufuegen(0x112233, 10.125, 30, 1.5, 90.75, 31, -2.25);
    stempeln();
    attribute(1, 1, 0, 1);
    linie_art11_hinzufuegen(0, 0, 0, 10, 10);
    stempeln();
    linie_art12_hinzufuegen(0, 1, 1, 11, 11);
    stempeln();
    linie_art14_hinzufuegen(0, 2, 2, 12, 12);
    stempeln();
    // A line with a style 127 and one in the symbol range.
    attribute(2, 2, 24, 127);
    linie_hinzufuegen(0xFFFFFF, 1e-3, 2e5, -3.5, 4);
    stempeln();
    attribute(2, 2, 24, 95);
    linie_hinzufuegen(0xABCDEF, 5, 5, 6, 6);
    stempeln();

    // Arcs.
    attribute(4, 3, 7, 2);
    bogen_hinzufuegen(0x00FF00, 50, 60, 10, 5, 30, 120, 15);
    bogen_datensatz(stempeln())->schraffur.transparenz = 77;
    attribute(4, 3, 7, -1);
    bogen_hinzufuegen(0x00FF00, 150, 160, 20, 20, 0, 360, 0);
    {
        auto& h = bogen_datensatz(stempeln())->schraffur;
        h.schraffurname = schraffur1;
        h.schraffurwinkel = 30;
        h.rand = 1;
        h.schraffurfarbe = 0x808080;
        h.texturnummer = 1;
        h.texturfaktor = 150;
        h.texturwert = 45;
        h.transparenz = 10;
    }
    // Polygons and splines.
    attribute(4, 1, 8, -3);
    punkte({0, 0, 100, 0, 100, 50, 0, 50, 0, 0});
    p.hintergrund_neu = 1;
    p.hintergrundfarbe_neu = 0x00FFFF;
    p.dateizugriff = 1; // the adders take the background then
    polygon_hinzufuegen(0x0000FF);
    {
        auto& h = polygon_datensatz(stempeln())->schraffur;
        h.schraffurname = schraffur2;
        h.schraffurwinkel = -15;
        h.schraffurfarbe = 0x123456;
        h.texturnummer = 2;
        h.texturfaktor = 0;
        h.texturwert = -30;
    }
    attribute(4, 1, 8, 4);
    punkte({1, 2, 3, 4, 5, 6.5});
    p.hintergrund_neu = 0;
    p.hintergrundfarbe_neu = 555999;
    polygon_hinzufuegen(0x0000FF);
    polygon_datensatz(stempeln())->schraffur.schraffurwinkel = 12; // kept on a short form too
    punkte({10, 10, 20, 30, 40, 10, 50, 45});
    spline_hinzufuegen(0x0000FF);
    polygon_datensatz(stempeln())->splinedefinition = 1;
    attribute(4, 1, 8, -2);
    punkte({10, 10, 20, 30, 40, 10, 10, 10});
    spline_hinzufuegen(0x0000FF);
    {
        auto& d = *polygon_datensatz(stempeln());
        d.schraffur.schraffurname = schraffur1;
        d.schraffur.rand = 1;
        d.schraffur.transparenz = 200;
    }
    p.dateizugriff = 0;
    // Bézier curves.
    attribute(1, 1, 1, 1);
    bezier_hinzufuegen(0x654321, 0, 0, 10, 20, 30, 20, 40, 0);
    stempeln();
    attribute(1, 1, 1, -1);
    bezier_hinzufuegen(0x654321, 5, 5, 15, 25, 35, 25, 45, 5);
    {
        auto& h = bezier_datensatz(stempeln())->schraffur;
        h.texturnummer = 1;
        h.texturfaktor = 100;
        h.schraffurwinkel = 30;
    }
    // Gradient areas.
    attribute(2, 1, 0, 1);
    punkte({0, 0, 10, 0, 10, 10});
    verlauf_hinzufuegen(3, 0x0000FF, 0xFF0000, 1, 0);
    polygon_datensatz(stempeln())->schraffur.transparenz = 128;
    punkte({0, 0, 10, 0, 10, 10, 0, 10});
    p.verlaufspunktanzahl = 4;
    p.polygonpunktanzahl = 4; // corner count of the first polygon
    verlauf_hinzufuegen(7, 0x00FF00, 0x00FFFF, 1, 1);
    stempeln();

    // Dimensions.
    attribute(1, 1, 0, 1);
    b.masslinienstil = 3;
    b.textstil = 5;
    bemassung_hinzufuegen(1, 0x0000AA, 0, 0, 100, 0, 0, -10, 100, -10, 50, -12);
    {
        auto& m = *bemassung_datensatz(stempeln());
        m.masszahltext = QStringLiteral("1,25");
        m.vortext = QStringLiteral("ca.");
        m.nachtext = QStringLiteral("m²");
        m.stil.toleranz_oben = QStringLiteral("+0,1");
        m.stil.toleranz_unten = QStringLiteral("-0,2");
        m.stil.toleranzhoehe = 2;
        m.stil.nachkommastellen = 2;
        m.stil.keine_nullen = 1;
        m.stil.ohne_masslinie = 1;
        m.stil.zeichen_m = 1;
        m.stil.platzmangel_rechts = 1;
        m.stil.stift_hilfslinie = 5;
        m.stil.begrenzung_gefuellt = 1;
        m.stil.englisch_dezimal = 1;
        m.stil.toleranz_nicht_hochstellen = 1;
        m.stil.zeichen_r = 1;
        m.stil.zeichen_d = 1;
        m.stil.begrenzungsart = 2;
        m.stil.textlage = 1;
        m.stil.schriftname = QStringLiteral("Times New Roman");
    }
    bemassung_hinzufuegen(2, 0x0000AA, 0, 0, 0, 80, 5, 0, 5, 80, 0, 0);
    bemassung_datensatz(stempeln())->darstellungsart = 1;
    // A level mark: it keeps the dimension line style of the dimension before.
    b.bezugshoehe = 1200;
    b.symbolgroesse = 6;
    bemassung_hinzufuegen(12, 0x0000AA, 10, 10, 10, 20, 10, 10, 30, 10, 0, 0);
    {
        auto& m = *bemassung_datensatz(stempeln());
        m.bezug_nicht_addieren = 1;
        m.darstellungsart = 1;
        m.stil.symbolgroesse = 0; // "default": outside what older files allowed
    }
    b.bezugshoehe = 0;
    b.symbolgroesse = 0;
    b.textstil = 0;

    // Texts.
    attribute(2, 2, 0, 1);
    text_hinzufuegen(QStringLiteral("Straße «Süd» – 300 €"), QStringLiteral("Liberation Sans"), 12.5, 40.25, 3.5f,
                     90, 30, 1, 0, 1, 7, 8, 9, 0x00AA00);
    stempeln();
    for (int k = 1; k <= 3; ++k) {
        p.fliesstext_zeilen[k] = QStringLiteral("Zeile %1 mit Ümlaut").arg(k);
        p.fliesstext_formate[k] = QString(p.fliesstext_zeilen[k].size(), QChar(u'0' + k));
    }
    fliesstext_hinzufuegen(QStringLiteral("Arial"), 3, 5, 6, 80, 4.5f, 12, 1, 0x0000FF, 0x00FF00, 2, 3, 4, 120);
    stempeln();

    // A group with two members.
    attribute(4, 3, 0, 1);
    p.auswahlrahmen = {1, 2, 30, 40};
    p.gruppenname = QStringLiteral("Fenster.DRS");
    gruppenanfang_hinzufuegen();
    stempeln();
    linie_hinzufuegen(0, 1, 2, 30, 40);
    stempeln();
    text_hinzufuegen(QStringLiteral("$ProjName"), QStringLiteral("Arial"), 1, 2, 2.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    stempeln();
    gruppenende_hinzufuegen();
    stempeln();

    // Pictures: axis-parallel with an alpha picture, rotated, fill bitmap.
    attribute(1, 1, 0, 1);
    bitmap_aus_stream_hinzufuegen(0x000001, png(muster(20, 10, 3)), 100, 100, 140, 100, 100, 120, 1);
    {
        const int32_t pos = stempeln();
        QImage alpha(20, 10, QImage::Format_Grayscale8);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                alpha.scanLine(y)[x] = uchar(x * 12 + y);
        bitmap_alphakanal_setzen(pos, alpha);
    }
    bitmap_aus_stream_hinzufuegen(0x000002, png(muster(5, 7, 4)), 0.5, 1.5, 40.25, 20.75, -10.5, 30.125, 0);
    stempeln();
    p.fuellbitmap_neu = 1;
    bitmap_aus_stream_hinzufuegen(0x000003, png(muster(4, 4, 5)), 10, 10, 20, 10, 10, 20, 0);
    p.fuellbitmap_neu = 0;
    stempeln();
    metafile_hinzufuegen(0x000004, beispiel_metafile(), 0, 0, 50, 10, -10, 60);
    stempeln();
    metafile_hinzufuegen(0x000004, beispiel_metafile(), 0, 0, 50, 0, 0, 60);
    stempeln();

    // Current values as the drawing leaves them.
    p.aktuelle_ebene = 4;
    p.aktuelle_unterebene = 3;
    p.aktueller_stift = 0;
    p.aktueller_linienstil = 1;
    p.linienfarbe = 0;
}
