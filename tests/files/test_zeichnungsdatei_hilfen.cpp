/*
 * Builds a sample drawing in the shared state pw and files::dateiwerte, and compares elements read
 * back with a kept store of the written ones. beispielzeichnung() fills sheet, layer, view and
 * pattern settings, then adds the elements one after another. Several adds depend on fields of pw
 * set just before them, so the order of the statements decides what an element holds.
 * elemente_gleich() takes expected values from the store passed in and actual ones from pw, so the
 * caller must keep that store before reading. Tvergleichsregeln says whether a symbol file was
 * used and how places and layers shift.
 */
#include "test_zeichnungsdatei_hilfen.h"

#include "files/dateiwerte.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"

using namespace model;

namespace {
// A placeable metafile header and one record: enough to be recognised.
QByteArray beispiel_metafile()
{
    // Everything goes through u16, low byte first, so the bytes do not depend on the machine:
    // 0x1234 becomes 34 12.
    QByteArray b;
    auto u16 = [&](uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    // The low word goes first, then the high one: 0x9AC6CDD7 is stored as D7 CD C6 9A.
    auto u32 = [&](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
    u32(0x9AC6CDD7u);
    u16(0);
    u16(0), u16(0), u16(1000), u16(800);
    u16(1440);
    u32(0);
    u16(0x1234);
    // Sizes here count 16-bit words: the header takes 9 and the closing record 3, which gives the
    // total of 12. The largest record is that same one, hence the second 3. Adding a record means
    // changing both totals.
    u16(1), u16(9), u16(0x300), u32(12), u16(0), u32(3), u16(0);
    u32(3), u16(0);
    return b;
}
} // namespace

// Fills pw with settings first and elements second, since the elements refer to the layers, pens,
// textures and hatch names set up above them. Neighbouring entries mostly get different values, so
// that a field read from the wrong slot shows up in a comparison.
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
    // Layers and sub-layers share one array: a layer n sits at index n, its sub-layer u at n * 64
    // + u. Layer 4 is entry 4, and its sub-layer 3 is entry 4 * 64 + 3 = 259.
    p.ebenensichtbarkeit[4 * 64 + 3] = 1;
    p.ebenensichtbarkeit[2 * 64 + 2] = 1;
    p.ebenenmassstab[2] = 50;
    p.ebenenmassstab[4] = 20;
    p.unterebenenanzeigemodus[4] = 2;
    p.aktuelle_unterebenen[1] = 1;
    p.aktuelle_unterebenen[2] = 2;
    // The current sub-layer of layer 4 is 3, which has a name above; the gap at sub-layer 2 is
    // part of the sample.
    p.aktuelle_unterebenen[4] = 3;
    p.ebenenanzeigemodus = 2;
    p.ebenenschutz[2] = 1;
    p.ebenenschutz[4 * 64 + 3] = 1;

    p.blattdarstellung = 1;
    // The sheet where a read puts it: centred in the drawing space.
    p.blatt_x = platform::runden(p.weltbreite / 2.0 - p.blattbreite / 2.0);
    p.blatt_y = platform::runden(p.welthoehe / 2.0 - p.blatthoehe / 2.0);
    // Pens count from 1, and each gets its own width, from 2300 for pen 1 to 13800 for pen 24.
    for (int i = 1; i <= 24; ++i)
        p.stiftbreiten[size_t(i)] = 1800 + i * 500;
    p.freihand_ueberstand_relativ = 1;
    p.freihand_auslenkungsfaktor = 4;
    p.freihand_auslenkungen = 9;
    p.freihand_ueberstand = 12;
    p.freihand_beschleunigt = 1;

    // b is a reference into pw, not a copy: what is set through it here and further down changes
    // the program's dimension settings themselves.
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
        // The numbers leave a gap at 3 and 4, so views have to be kept under their number and not
        // merely in sequence. The values grow with n: view 5 gets the offset 500, -250 and the
        // zoom 1.25.
        p.ansichtsnamen[size_t(n)] = QStringLiteral("Ansicht %1").arg(n);
        Tansichtdaten& a = p.ansichten[size_t(n)];
        a.versatz_x = 100 * n;
        a.versatz_y = -50 * n;
        a.zoomfaktor = 0.25 * n;
        a.sichtbar_texte = 1;
        // Gives 1 for views 1 and 5 and 0 for view 2; the visibility of layer 1 below is the other
        // way round, so the two flags cannot stand in for each other.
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
    // Each stored entry gets its own number and some umlauts, so both a swapped entry and a wrong
    // text encoding change the result.
    for (int z = 0; z < model::projektdaten_gespeichert; ++z)
        model::projektdaten_wert_setzen(z, QStringLiteral("Wert %1 äöü").arg(z));
    // Set after the loop, because the loop would replace the date with a "Wert" text if its index
    // lies among the stored ones.
    model::projektdaten_wert_setzen(model::pd_projektdatum, QStringLiteral("13.12.2026"));
    // Palette, origin, line styles.
    for (int i = 1; i <= 45; ++i)
        p.farbpalette[size_t(i)] = TColor(i * 0x010203);
    // Halves and quarters have exact binary values, so these can be compared for equality after a
    // round trip.
    p.nullpunkt_x = 30.5;
    p.nullpunkt_y = 270.25;
    p.rasterursprung_x = 31;
    p.rasterursprung_y = 271;
    p.rasterwinkel = 15;
    p.koordinatendrehung = -7.5f;
    // One pass fills a complex and a simple pattern. The names share one array in
    // files::dateiwerte, complex ones at 1 to 20 and simple ones at 21 to 40, while the pattern
    // data itself is in pw.
    for (int n = 1; n <= 20; ++n) {
        files::dateiwerte.linienstilnamen[size_t(n)] = QStringLiteral("Komplexes Muster %1").arg(n);
        files::dateiwerte.linienstilnamen[size_t(20 + n)] = QStringLiteral("Einfaches Muster %1").arg(n);
        p.komplexmuster_fest[size_t(n)] = uint8_t(n & 1);
        p.komplexmuster_laenge[size_t(n)] = 1.0f + n / 4.0f;
        for (int i = 1; i <= 12; ++i) {
            // The largest product is 20 * 12 = 240, so the mask cuts nothing off as long as the
            // loop limits stay as they are.
            p.komplexmuster_abschnitte[size_t(n)][size_t(i)] = uint8_t((n * i) & 0xFF);
            // Pattern n uses entry n + 11 here, so the loop fills entries 12 to 31. The 12 in the
            // period entry below equals the number of lengths written for each.
            p.strichmuster_laengen[size_t(n + 11)][size_t(i)] = 0.5 * i + n;
        }
        p.strichmuster_perioden[size_t(n + 11)] = {42.0 + n, 12};
    }

    // Textures (names as they come back) and hatch files.
    p.bildtexturnamen = {QStringLiteral("holz.PNG"), QStringLiteral("stein.jpg")};
    // The pictures stand in the same order as the names above, and texturanzahl must agree with
    // both lists. The texture numbers 1 and 2 used by the hatches further down stay within that
    // count.
    p.bildtexturbilder = {muster(16, 12, 1), muster(8, 8, 2)};
    p.texturanzahl = 2;
    const QString schraffur1 = QStringLiteral("Ziegel()12345678");
    const QString schraffur2 = QStringLiteral("Beton()87654321");
    render::TMBSchraffur definition;
    definition.zuruecksetzen(QStringLiteral("Ziegel"));
    // One definition object serves both files; only its scale is changed in between. The first
    // file goes to the drawing's own hatch folder and the second to the standard folder, so the
    // two hatch names used below come from different places.
    schreiben(p.schraffurordner + schraffur1 + ".DSC", definition.als_datei());
    definition.massstab = 1;
    schreiben(p.standardschraffurordner + schraffur2 + ".DSC", definition.als_datei());
    p.bildschraffurnamen = {schraffur1, schraffur2};

    schritt_beginnen();
    p.zeichnung_geaendert = 0;

    // Lines.
    attribute(1, 1, 3, 5);
    // Set along with the colour handed to the first line, since the current colour is a value of
    // its own in pw.
    p.linienfarbe = 0x112233;
    linie_hinzufuegen(0x112233, 10, 20, 110, 20);
    // stempeln() follows every add in this method, and its result is the position of the element
    // just added. Here the line ends go to that line, not to the current settings.
    linienenden_setzen(stempeln(), 3, 0x41);
    // einfuegeposition is the position of the last element, so the mark lands on the same line as
    // the ends above.
    fixiermarke_setzen(pw.einfuegeposition, 1);
    // These are the current line ends, set only after the first line got its own. Nothing below
    // puts them back.
    p.linienanfang = 2;
    p.linienende = 4;
    // The fractions here are exact in binary, and the two heights differ in sign, so swapped or
    // dropped heights are noticed.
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
    // The coordinates run from 0.001 to 200000 with a negative one among them. 0.001 has no exact
    // binary form, so the equality test later needs the stored value to return bit for bit.
    linie_hinzufuegen(0xFFFFFF, 1e-3, 2e5, -3.5, 4);
    stempeln();
    attribute(2, 2, 24, 95);
    linie_hinzufuegen(0xABCDEF, 5, 5, 6, 6);
    stempeln();

    // Arcs.
    attribute(4, 3, 7, 2);
    bogen_hinzufuegen(0x00FF00, 50, 60, 10, 5, 30, 120, 15);
    // The transparency is written straight into the finished record, so this has to come after the
    // add. The same is done below for hatch, texture and dimension values.
    bogen_datensatz(stempeln())->schraffur.transparenz = 77;
    attribute(4, 3, 7, -1);
    bogen_hinzufuegen(0x00FF00, 150, 160, 20, 20, 0, 360, 0);
    {
        // The block limits the reference to this one record, so that h can be used again for the
        // next element.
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
    // The numbers are x, y pairs: five points, the last equal to the first, which closes the
    // rectangle.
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
    // The background is switched off but its colour is still set to something other than 0,
    // because elemente_gleich() compares the colour even when the flag is 0. Both values stay in
    // force for the splines below.
    p.hintergrund_neu = 0;
    p.hintergrundfarbe_neu = 555999;
    polygon_hinzufuegen(0x0000FF);
    polygon_datensatz(stempeln())->schraffur.schraffurwinkel = 12; // kept on a short form too
    punkte({10, 10, 20, 30, 40, 10, 50, 45});
    spline_hinzufuegen(0x0000FF);
    polygon_datensatz(stempeln())->splinedefinition = 1;
    attribute(4, 1, 8, -2);
    // This point list ends where it began, at 10, 10, unlike the open one of the spline before.
    punkte({10, 10, 20, 30, 40, 10, 10, 10});
    spline_hinzufuegen(0x0000FF);
    {
        auto& d = *polygon_datensatz(stempeln());
        d.schraffur.schraffurname = schraffur1;
        d.schraffur.rand = 1;
        d.schraffur.transparenz = 200;
    }
    // Ends the range opened before the first polygon; left at 1, it would still be in force for
    // the later adds.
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
    // The list just given has four points and both counts are 4, so the first polygon uses up all
    // of them. A change to the list must be carried into both counts.
    p.verlaufspunktanzahl = 4;
    p.polygonpunktanzahl = 4; // corner count of the first polygon
    verlauf_hinzufuegen(7, 0x00FF00, 0x00FFFF, 1, 1);
    stempeln();

    // Dimensions.
    attribute(1, 1, 0, 1);
    // Settings for the dimensions that follow. textstil is put back to 0 after the last of them,
    // masslinienstil is not.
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
        // Tolerance height, the lack-of-space flag, filled ends, the R and D signs, the English
        // decimal sign and the raised tolerance flag are checked for drawing files only;
        // stil_gleich() leaves them out for symbol files.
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
    // The final 0, 0 is the text position and means automatic placement, which elemente_gleich()
    // does not shift. The dimension before has a fixed position at 50, -12.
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
    // The reference height and symbol size were meant for the level mark alone. They are cleared
    // here so that they do not remain in the program's settings.
    b.bezugshoehe = 0;
    b.symbolgroesse = 0;
    b.textstil = 0;

    // Texts.
    attribute(2, 2, 0, 1);
    // The dash and the euro sign lie outside Latin-1, so the text only survives an encoding that
    // has room for them.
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
    // Box and name are set before the group start is added. The box 1, 2, 30, 40 is the extent of
    // the line that follows as the first member.
    p.auswahlrahmen = {1, 2, 30, 40};
    p.gruppenname = QStringLiteral("Fenster.DRS");
    gruppenanfang_hinzufuegen();
    stempeln();
    linie_hinzufuegen(0, 1, 2, 30, 40);
    stempeln();
    // The text starts with a dollar sign, and the comparison expects exactly this text back, not
    // something put in its place.
    text_hinzufuegen(QStringLiteral("$ProjName"), QStringLiteral("Arial"), 1, 2, 2.5f, 100, 0, 0, 0, 0, 0, 0, 0, 0);
    stempeln();
    gruppenende_hinzufuegen();
    stempeln();

    // Pictures: axis-parallel with an alpha picture, rotated, fill bitmap.
    attribute(1, 1, 0, 1);
    // The six numbers are three corners. 100,100 and 140,100 share y, and 100,100 and 100,120
    // share x, so this picture is axis-parallel. Its width of 20 is a multiple of four, which lets
    // a symbol file's pixels be compared in full.
    bitmap_aus_stream_hinzufuegen(0x000001, png(muster(20, 10, 3)), 100, 100, 140, 100, 100, 120, 1);
    {
        const int32_t pos = stempeln();
        // The alpha picture has the size of the picture it belongs to. A new QImage has undefined
        // contents, so the loops must set every pixel; the largest value, 19 * 12 + 9 = 237, still
        // fits a byte.
        QImage alpha(20, 10, QImage::Format_Grayscale8);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                alpha.scanLine(y)[x] = uchar(x * 12 + y);
        bitmap_alphakanal_setzen(pos, alpha);
    }
    // The corners share neither x nor y, so this one counts as turned. Its width of 5 is no
    // multiple of four, which leads to the size-only check for symbol files.
    bitmap_aus_stream_hinzufuegen(0x000002, png(muster(5, 7, 4)), 0.5, 1.5, 40.25, 20.75, -10.5, 30.125, 0);
    stempeln();
    // The flag is on for this one add and cleared straight after, so the pictures before it stay
    // ordinary ones.
    p.fuellbitmap_neu = 1;
    bitmap_aus_stream_hinzufuegen(0x000003, png(muster(4, 4, 5)), 10, 10, 20, 10, 10, 20, 0);
    p.fuellbitmap_neu = 0;
    stempeln();
    metafile_hinzufuegen(0x000004, beispiel_metafile(), 0, 0, 50, 10, -10, 60);
    stempeln();
    // The same metafile again, this time with axis-parallel corners; the one above is turned.
    metafile_hinzufuegen(0x000004, beispiel_metafile(), 0, 0, 50, 0, 0, 60);
    stempeln();

    // Current values as the drawing leaves them.
    p.aktuelle_ebene = 4;
    // Together with layer 4 this agrees with aktuelle_unterebenen[4] = 3 set at the start; the
    // last attribute() call was for other values.
    p.aktuelle_unterebene = 3;
    p.aktueller_stift = 0;
    p.aktueller_linienstil = 1;
    p.linienfarbe = 0;
}

// ---- Comparing the elements read back with the ones written ----

namespace {

// Compares with EXPECT so that one run reports all differing fields. The label in wo is added to
// each failure, which tells the kinds of element sharing this check apart.
void schraffur_gleich(const Tschraffurblock& a, const Tschraffurblock& b, const char* wo)
{
    SCOPED_TRACE(wo);
    EXPECT_EQ(a.schraffurname, b.schraffurname);
    EXPECT_EQ(a.schraffurwinkel, b.schraffurwinkel);
    EXPECT_EQ(a.rand, b.rand);
    EXPECT_EQ(a.schraffurfarbe, b.schraffurfarbe);
    EXPECT_EQ(a.texturnummer, b.texturnummer);
    EXPECT_EQ(a.texturfaktor, b.texturfaktor);
    EXPECT_EQ(a.texturwert, b.texturwert);
    EXPECT_EQ(a.transparenz, b.transparenz);
}

// Fields that both file kinds keep come first, and the early return skips the rest for symbol
// files. A new style field therefore has to go above or below that return, depending on whether a
// symbol file stores it.
void stil_gleich(const Tbemassungsstil& a, const Tbemassungsstil& b, bool symboldatei)
{
    EXPECT_EQ(a.toleranz_oben, b.toleranz_oben);
    EXPECT_EQ(a.toleranz_unten, b.toleranz_unten);
    EXPECT_EQ(a.begrenzungsart, b.begrenzungsart);
    EXPECT_EQ(a.textlage, b.textlage);
    EXPECT_EQ(a.schriftname, b.schriftname);
    EXPECT_EQ(a.texthoehe, b.texthoehe);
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
    EXPECT_EQ(a.zeichen_m, b.zeichen_m);
    EXPECT_EQ(a.textstil, b.textstil);
    EXPECT_EQ(a.bezugshoehe, b.bezugshoehe);
    EXPECT_EQ(a.symbolgroesse, b.symbolgroesse);
    // The symbol file's dimension record has no place for these: the
    // reader gives them the settings of the program it runs in.
    if (symboldatei) return;
    EXPECT_EQ(a.toleranzhoehe, b.toleranzhoehe);
    EXPECT_EQ(a.platzmangel_rechts, b.platzmangel_rechts);
    EXPECT_EQ(a.begrenzung_gefuellt, b.begrenzung_gefuellt);
    EXPECT_EQ(a.zeichen_r, b.zeichen_r);
    EXPECT_EQ(a.zeichen_d, b.zeichen_d);
    EXPECT_EQ(a.zeichen_durchmesser, b.zeichen_durchmesser);
    EXPECT_EQ(a.einheit_anzeigen, b.einheit_anzeigen);
    EXPECT_EQ(a.gradzeichen, b.gradzeichen);
    EXPECT_EQ(a.zeichen_plusminus, b.zeichen_plusminus);
    EXPECT_EQ(a.toleranz_nicht_hochstellen, b.toleranz_nicht_hochstellen);
    EXPECT_EQ(a.zeichen_circa, b.zeichen_circa);
    EXPECT_EQ(a.englisch_dezimal, b.englisch_dezimal);
}

// Decodes PNG bytes to plain RGB so that two streams can be compared by their pixels, even if they
// were packed differently. Data that cannot be read gives a null image of size 0 by 0.
QImage png_bild(const QByteArray& d)
{
    QImage b;
    b.loadFromData(d, "PNG");
    return b.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Brings both images to RGB32 first, so a different pixel format does not count as a difference;
// transparency is not compared.
bool Zeichnungsdateitest::bilder_gleich(const QImage& a, const QImage& b)
{
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Walks all positions and compares the written element in s0 with the one now in pw. The shift in
// r is subtracted from written coordinates: with dx = 10, a written 110 must come back as 100. An
// ASSERT leaves this function at once, while the caller goes on.
void Zeichnungsdateitest::elemente_gleich(const Tobjektspeicher& s0, int32_t anzahl, const Tvergleichsregeln& r)
{
    // Stops here if the counts differ, since the loop would otherwise ask for positions that do
    // not exist on one side.
    ASSERT_EQ(anzahl, pw.einfuegeposition);
    const bool sym = r.symboldatei;
    for (int32_t p = 1; p <= anzahl; ++p) {
        SCOPED_TRACE("Position " + std::to_string(p));
        Tobjektart art = s0.objektarten[size_t(p)];
        // The symbol file writes hatch lines and kind 15 as plain lines.
        if (sym && (art == art_schraffurlinie || art == art_linie15)) art = art_linie;
        // Must be an ASSERT: the cases below fetch the record by kind, and with a different kind
        // there would be no matching record to look at.
        ASSERT_EQ(art, objektart_lesen(p));
        if (!sym) {
            EXPECT_EQ(s0.fixierungen[size_t(p)], fixiermarke_lesen(p));
        }
        // Only asks for some valid step, as the number itself need not be the one the element had
        // when it was written.
        EXPECT_GE(undoschritt_lesen(p), 1);
        EXPECT_TRUE(objekt_aktuell(p));
        // Each kind has its own array, and slot is the element's index there. The written side is
        // read through s0 directly, because the record functions look into pw.
        const int32_t slot = s0.objektindex[size_t(p)];
        // Turns the written layer and sub-layer into the expected pair through r.lage and compares
        // that, so a reader that moves elements to another layer can be checked too.
        auto lage = [&](uint8_t e0, uint8_t u0, uint8_t e, uint8_t u) {
            const auto [e1, u1] = r.lage(e0, u0);
            EXPECT_EQ(e1, e);
            EXPECT_EQ(u1, u);
        };
        const double dx = r.dx, dy = r.dy;
        switch (art) {
        case art_linie:
        case art_wandlinie:
        case art_wandumriss:
        case art_schraffurlinie: {
            const auto& x = s0.liniendaten.eintraege[size_t(slot)];
            const auto& y = *linie_datensatz(p);
            EXPECT_EQ(x.x1 - dx, y.x1); EXPECT_EQ(x.y1 - dy, y.y1);
            EXPECT_EQ(x.x2 - dx, y.x2); EXPECT_EQ(x.y2 - dy, y.y2);
            // Symbol lines have no heights.
            if (!sym) {
                EXPECT_EQ(x.z1, y.z1);
                EXPECT_EQ(x.z2, y.z2);
            }
            EXPECT_EQ(x.farbe, y.farbe);
            EXPECT_EQ(x.linienstil, y.linienstil);
            EXPECT_EQ(x.stift, y.stift);
            // Only a plain line keeps its ends in a symbol file.
            if (!sym || s0.objektarten[size_t(p)] == art_linie) {
                EXPECT_EQ(x.linienanfang, y.linienanfang);
                EXPECT_EQ(x.linienende, y.linienende);
            }
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_bogen: {
            const auto& x = s0.bogendaten.eintraege[size_t(slot)];
            const auto& y = *bogen_datensatz(p);
            // Only the centre is shifted; radii and angles do not depend on where the drawing's
            // origin lies.
            EXPECT_EQ(x.mx - dx, y.mx); EXPECT_EQ(x.my - dy, y.my); EXPECT_EQ(x.rx, y.rx); EXPECT_EQ(x.ry, y.ry);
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
            // The loop indexes both point lists, so unequal counts must end the check here. Points
            // count from 0, unlike the lines of a flowing text.
            ASSERT_EQ(x.anzahl, y.anzahl);
            for (int32_t k = 0; k < x.anzahl; ++k) {
                EXPECT_EQ(x.x[size_t(k)] - dx, y.x[size_t(k)]);
                EXPECT_EQ(x.y[size_t(k)] - dy, y.y[size_t(k)]);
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
            EXPECT_EQ(x.x0 - dx, y.x0); EXPECT_EQ(x.y0 - dy, y.y0); EXPECT_EQ(x.x1 - dx, y.x1); EXPECT_EQ(x.y1 - dy, y.y1);
            EXPECT_EQ(x.x2 - dx, y.x2); EXPECT_EQ(x.y2 - dy, y.y2); EXPECT_EQ(x.x3 - dx, y.x3); EXPECT_EQ(x.y3 - dy, y.y3);
            EXPECT_EQ(x.linienstil, y.linienstil); EXPECT_EQ(x.stift, y.stift); EXPECT_EQ(x.farbe, y.farbe);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            schraffur_gleich(x.schraffur, y.schraffur, "Bezier");
            break;
        }
        case art_bemassung: {
            const auto& x = s0.messdaten.eintraege[size_t(slot)];
            const auto& y = *bemassung_datensatz(p);
            EXPECT_EQ(x.masspunkt1_x - dx, y.masspunkt1_x); EXPECT_EQ(x.masspunkt1_y - dy, y.masspunkt1_y);
            EXPECT_EQ(x.masspunkt2_x - dx, y.masspunkt2_x); EXPECT_EQ(x.masspunkt2_y - dy, y.masspunkt2_y);
            EXPECT_EQ(x.masspunkt3_x - dx, y.masspunkt3_x); EXPECT_EQ(x.masspunkt3_y - dy, y.masspunkt3_y);
            // The angle dimension keeps two lengths there.
            const bool laengen = x.masstyp == 10;
            // Lengths do not move with the origin, so for this type nothing is subtracted from the
            // fourth pair.
            EXPECT_EQ(x.masspunkt4_x - (laengen ? 0 : dx), y.masspunkt4_x);
            EXPECT_EQ(x.masspunkt4_y - (laengen ? 0 : dy), y.masspunkt4_y);
            // (0, 0) is "placed automatically" and stays so.
            const bool automatisch = x.textposition_x == 0 && x.textposition_y == 0;
            // A symbol's text on its origin line is off by the least number there is.
            EXPECT_DOUBLE_EQ(automatisch ? 0 : x.textposition_x - dx, y.textposition_x);
            // Automatic needs both coordinates to be 0; a text at 0, 5 is shifted as usual.
            // EXPECT_DOUBLE_EQ accepts neighbouring numbers, so the tiny deviation passes where
            // EXPECT_EQ would fail.
            EXPECT_DOUBLE_EQ(automatisch ? 0 : x.textposition_y - dy, y.textposition_y);
            EXPECT_EQ(x.masstyp, y.masstyp);
            EXPECT_EQ(x.farbe, y.farbe);
            EXPECT_EQ(x.masszahltext, y.masszahltext);
            EXPECT_EQ(x.darstellungsart, y.darstellungsart);
            EXPECT_EQ(x.vortext, y.vortext);
            EXPECT_EQ(x.nachtext, y.nachtext);
            EXPECT_EQ(x.bezug_nicht_addieren, y.bezug_nicht_addieren);
            stil_gleich(x.stil, y.stil, sym);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_gruppenanfang: {
            const auto& x = s0.gruppendaten.eintraege[size_t(slot)];
            const auto& y = *gruppe_datensatz(p);
            EXPECT_EQ(x.name, y.name);
            // A symbol's group box is worked out anew from its members.
            if (!sym) {
                EXPECT_EQ(x.min_x, y.min_x); EXPECT_EQ(x.min_y, y.min_y);
                EXPECT_EQ(x.max_x, y.max_x); EXPECT_EQ(x.max_y, y.max_y);
            }
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        // A group end is checked only by the tests ahead of the switch: its kind, fix mark, undo
        // step and current state.
        case art_gruppenende: break;
        case art_text: {
            const auto& x = s0.textdaten.eintraege[size_t(slot)];
            const auto& y = *text_datensatz(p);
            EXPECT_EQ(x.x - dx, y.x); EXPECT_EQ(x.y - dy, y.y);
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
            EXPECT_EQ(x.x - dx, y.x); EXPECT_EQ(x.y - dy, y.y);
            // Ends the check on unequal counts, as the loop reads lines and formats of both sides,
            // counting from 1.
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
            EXPECT_EQ(x.p0x - dx, y.p0x); EXPECT_EQ(x.p0y - dy, y.p0y); EXPECT_EQ(x.p1x - dx, y.p1x);
            EXPECT_EQ(x.p1y - dy, y.p1y); EXPECT_EQ(x.p2x - dx, y.p2x); EXPECT_EQ(x.p2y - dy, y.p2y);
            // Judged by the written corners: the second edge point keeps y and the third keeps x.
            // A picture from 0.5, 1.5 to 40.25, 20.75 fails this and counts as turned.
            const bool achsparallel = x.p1y == x.p0y && x.p2x == x.p0x;
            if (!sym) {
                EXPECT_EQ(x.farbe, y.farbe);
                EXPECT_EQ(x.bild, y.bild);
                EXPECT_EQ(x.alpha, y.alpha);
            } else {
                // Pixels go as a run of rows a multiple of four pixels wide
                // and come back as a new stream; pictures take colour 0.
                const QImage a = png_bild(x.bild), b = png_bild(y.bild);
                // Rows are widened to the next multiple of four: a width of 5 gives (5 + 3) / 4 *
                // 4 = 8. The pixels then no longer line up, so only the size is checked.
                if (a.width() % 4 == 0) EXPECT_TRUE(bilder_gleich(a, b));
                else EXPECT_EQ(QSize((a.width() + 3) / 4 * 4, a.height()), b.size());
                // For a symbol file only the presence of an alpha picture is compared, not its
                // contents.
                EXPECT_EQ(x.alphabild.isEmpty(), y.alphabild.isEmpty());
            }
            // A turned picture in a symbol file carries no transparent flag.
            if (!sym || achsparallel) {
                EXPECT_EQ(x.transparent, y.transparent);
            }
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        case art_metafile: {
            const auto& x = s0.metafiledaten.eintraege[size_t(slot)];
            const auto& y = *metafile_datensatz(p);
            EXPECT_EQ(x.p0x - dx, y.p0x); EXPECT_EQ(x.p0y - dy, y.p0y); EXPECT_EQ(x.p1x - dx, y.p1x);
            EXPECT_EQ(x.p1y - dy, y.p1y); EXPECT_EQ(x.p2x - dx, y.p2x); EXPECT_EQ(x.p2y - dy, y.p2y);
            if (!sym) {
                EXPECT_EQ(x.farbe, y.farbe);
            }
            // Metafile bytes must come back unchanged from both file kinds, unlike pictures, which
            // a symbol file packs anew; only the colour is left out there.
            EXPECT_EQ(x.bild, y.bild);
            lage(x.ebene, x.unterebene, y.ebene, y.unterebene);
            break;
        }
        // A kind without a case fails instead of passing unchecked, so a new kind in the sample
        // also needs its comparison here.
        default: ADD_FAILURE() << "unexpected kind " << int(art);
        }
    }
}
