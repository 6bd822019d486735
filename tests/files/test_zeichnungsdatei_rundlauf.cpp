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

// Everything the file carries, old state `a` against the state read back.
void zeichnungen_gleich(const Tstand& a)
{
    Zeichnungsdateitest::Tvergleichsregeln r;
    r.lage = [](uint8_t e, uint8_t u) { return std::pair{ebene_neu(e), unterebene_neu(e, u)}; };
    Zeichnungsdateitest::elemente_gleich(a.speicher, a.werte.einfuegeposition, r);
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
    EXPECT_TRUE(Zeichnungsdateitest::bilder_gleich(pw.bildtexturbilder[0], w.bildtexturbilder[0]));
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
