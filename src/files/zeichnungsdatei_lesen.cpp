// The drawing-file reader. The whole file is read into memory and parsed
// with a bounds-checked stream. Everything the reader changes (the element
// store, the program-wide block, the drawing information) is copied first;
// a file that turns out broken anywhere puts the copy back, so the drawing in
// memory and the files on disk stay as they were. Hatch files carried by the
// drawing are created only after the whole file was read.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <memory>

#include "files/projektdaten.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/schraffurdefinition.h"

namespace files {

using model::pw;
using namespace intern;

namespace {

// Escape during loading: the drawing stays as it was, without a message.
struct Tabbruch {};

// Coordinates beyond this (world mm) are no drawing.
constexpr double koordinatengrenze = 1e12;
// Largest picture accepted from a file (pixels).
constexpr int bildgrenze = 32768;
constexpr int bild_speichergrenze_mb = 1024;

[[noreturn]] void defekt(const char* grund) { throw Tdateidefekt{grund}; }

Tsignatur signatur_aus(const char* d)
{
    if (uint8_t(d[0]) != 6) return Tsignatur::unbekannt;
    const QByteArray s(d + 1, 6);
    if (s == "ZEI.01") return Tsignatur::zei01;
    if (s == "KU1.00") return Tsignatur::ku100;
    if (s == "wO1.02") return Tsignatur::wo102;
    if (s == "wO1.01") return Tsignatur::wo101;
    if (s == "wOstek") return Tsignatur::wostek;
    if (s == "Wostek") return Tsignatur::wostek_gross;
    return Tsignatur::unbekannt;
}

// A picture from bytes; null when the bytes are no picture or too large.
QImage bild_dekodieren(const QByteArray& daten, const char* format = nullptr)
{
    if (daten.isEmpty()) return QImage();
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader r(&puffer, format);
    r.setDecideFormatFromContent(true);
    r.setAllocationLimit(bild_speichergrenze_mb);
    const QSize g = r.size();
    if (g.isValid() && (g.width() > bildgrenze || g.height() > bildgrenze)) return QImage();
    QImage bild;
    if (!r.read(&bild)) return QImage();
    return bild;
}

// An empty store kept for the next read, so that a refused file costs no
// new tables (reading a drawing starts from an empty store).
struct Tlesezustand {
    std::unique_ptr<model::Tobjektspeicher> reserve;
};
Tlesezustand lesezustand;
DRALMIN_ZUSTAND_REGISTRIEREN(lesezustand)

// Everything the reader may change, to put back when the file is broken.
// Reading a new drawing moves the old store aside and starts from an empty
// one; merging needs a copy, since the read adds to the store in place.
struct Tsicherung {
    model::Tprogrammwerte werte;
    std::unique_ptr<model::Tobjektspeicher> speicher; // (no empty store is built for it)
    Tprojektdaten projekt;
    bool zuladen;

    // The shared point buffers are scratch space, not drawing: they are not
    // copied (they are large) and keep what the read left in them.
    struct Tpuffer_beiseite {
        model::Tpuffer<double> px, py, zx, zy, kx, ky;
        Tpuffer_beiseite()
            : px(std::move(pw.polygonpunkte_x)), py(std::move(pw.polygonpunkte_y)), zx(std::move(pw.zweitpunkte_x)),
              zy(std::move(pw.zweitpunkte_y)), kx(std::move(pw.kurvenpunkte_x)), ky(std::move(pw.kurvenpunkte_y))
        {
        }
        void zurueck()
        {
            pw.polygonpunkte_x = std::move(px);
            pw.polygonpunkte_y = std::move(py);
            pw.zweitpunkte_x = std::move(zx);
            pw.zweitpunkte_y = std::move(zy);
            pw.kurvenpunkte_x = std::move(kx);
            pw.kurvenpunkte_y = std::move(ky);
        }
    };
    static model::Tprogrammwerte werte_ohne_puffer()
    {
        Tpuffer_beiseite b;
        model::Tprogrammwerte w = pw;
        b.zurueck();
        return w;
    }

    explicit Tsicherung(bool zu) : werte(werte_ohne_puffer()), projekt(projektdaten), zuladen(zu)
    {
        if (zuladen) {
            speicher = std::make_unique<model::Tobjektspeicher>(objektspeicher_kopie(model::speicher));
        } else {
            auto& r = lesezustand.reserve;
            speicher = std::make_unique<model::Tobjektspeicher>(std::move(model::speicher));
            if (r)
                model::speicher = std::move(*r);
            else
                model::speicher = model::Tobjektspeicher{};
            r.reset();
            model::speicher.wachstumsgrenze = speicher->wachstumsgrenze;
        }
    }
    void zurueckspielen()
    {
        if (!zuladen) {
            // The store read into is emptied and kept for the next read.
            model::objektspeicher_leeren();
            lesezustand.reserve = std::make_unique<model::Tobjektspeicher>(std::move(model::speicher));
        }
        Tpuffer_beiseite b;
        pw = std::move(werte);
        b.zurueck();
        model::speicher = std::move(*speicher);
        projektdaten = std::move(projekt);
    }
    // After a read: the old drawing's store is emptied and kept for the next read.
    void verwerfen()
    {
        if (zuladen || lesezustand.reserve) return;
        std::swap(model::speicher, *speicher);
        const int32_t anzahl = pw.objektanzahl, einfuege = pw.einfuegeposition;
        const uint8_t auswahl = pw.auswahl_vorhanden;
        pw.objektanzahl = werte.objektanzahl;
        model::objektspeicher_leeren();
        pw.objektanzahl = anzahl;
        pw.einfuegeposition = einfuege;
        pw.auswahl_vorhanden = auswahl;
        std::swap(model::speicher, *speicher);
        lesezustand.reserve = std::move(speicher);
    }
};

struct Tschraffurdatei {
    QString pfad;
    QByteArray inhalt;
};

class Tleser {
public:
    Tleser(QByteArray daten, QString ordner) : s(std::move(daten)), ordner(std::move(ordner)) {}

    // Reads the whole file into the model; throws Tdateidefekt or Tabbruch.
    void lesen();

    std::vector<Tschraffurdatei> schraffurdateien; // to create once the read succeeded
    bool signatur_unbekannt = false;
    bool blattgroesse_geaendert = false;
    QString druckername;
    bool druckername_gelesen = false;

private:
    // ---- helpers ----
    bool mit_trennern() const { return sig == Tsignatur::zei01 || sig == Tsignatur::ku100; }
    bool transparenz_vorhanden() const { return version >= 4 || neue_regeln; }
    void trenner_pruefen()
    {
        if (mit_trennern() && !s.trenner()) defekt("Trenner fehlt");
    }
    double koordinate()
    {
        const double v = s.float64_endlich();
        if (std::fabs(v) > koordinatengrenze) defekt("Koordinate zu groß");
        return v;
    }
    float winkel()
    {
        const float v = s.float32_endlich();
        if (std::fabs(v) > 1e7f) defekt("Winkel ungültig");
        return v;
    }
    float groesse() { return s.float32_endlich(); }
    void neues_element()
    {
        const int32_t p = pw.einfuegeposition;
        if (p <= erste_position) return;
        model::undoschritt_setzen(p, pw.undoschritt);
        model::undotausch_setzen(p, 0);
        model::fixiermarke_setzen(p, fixmarke);
    }
    void fortschritt();

    // ---- fixed blocks ----
    void kopf();
    void vorschau_ueberspringen();
    void freihandblock();
    void ebenenblock();
    void einstellungsblock();

    // ---- records ----
    bool satz(uint8_t tag);
    void stilsatz(int16_t stil);
    void linie(char tag);
    void bogen(bool lang);
    void polygon(bool spline, bool lang);
    void bezier(bool lang);
    void verlauf();
    struct Tschraffurfelder {
        QString name;
        uint8_t rand = 0;
        TColor farbe = 0;
        uint16_t texturnummer = 0;
        uint8_t texturfaktor = 0;
    };
    Tschraffurfelder schraffurblock();
    // Style rules of old hatch records; returns the style to restore.
    int16_t schraffurstil_anwenden(Tschraffurfelder& f);
    void schraffur_setzen(model::Tschraffurblock& b, const Tschraffurfelder& f, bool lang, uint8_t transparenz);
    void punkte_lesen(int32_t n);
    void bemassung(bool kurz);
    void text();
    void fliesstext();
    void gruppe_anfang();
    void gruppe_ende();
    void bild(bool achsparallel);
    void bild_alt_datei();
    void bild_roh(bool achsparallel);
    void alphabild();
    void metafile(bool achsparallel);
    void textur(bool jpeg);
    void schraffurdefinition();
    void ansicht();
    void blattsatz();
    void informationen(bool verwerfen);
    void schutzsatz();
    void palettensatz();
    void ursprungsatz();
    void einfache_linienstile();
    void komplexe_linienstile();
    void kotensatz();

    Tlesestrom s;
    QString ordner;
    bool zuladen = false;
    Tsignatur sig = Tsignatur::unbekannt;
    uint16_t version = 0;
    bool neue_regeln = false;
    int32_t erste_position = 0; // einfuegeposition before the read

    // Current values of the record stream.
    uint8_t fixmarke = 0;
    uint8_t anfang = 0, ende = 0;
    float schraffurwinkel = 0;
    int16_t texturwert = 0;
    TColor fliess_farbe2 = 0;
    uint8_t fliess_code = 0, fliess_richtung = 0, fliess_tiefe = 0, fliess_abstand = 0;
    uint8_t kotenbezug = 0;
    QString vortext, nachtext;
    int offene_gruppen = 0;
    int32_t letztes_bild = 0;
    int ansichtszaehler = 0;
    int ebenenverschiebung = 0;
    int blattverschiebung = 1;
    std::array<uint8_t, 25> stiftzuordnung{};
    bool heftrand_gelesen = false;
    double heftrand_symbolgroesse = 0;
    int prozent = -1;
    double zoom_echt = 1;

public:
    // Values the closing steps restore.
    struct Tgemerkt {
        TColor linienfarbe = 0;
        int16_t linienstil = 1;
        uint8_t stift = 0;
        model::Tbemassungsstil bemassung;
        uint8_t hintergrund = 0;
        TColor hintergrundfarbe = 0;
        uint8_t ebene = 1, unterebene = 1;
        model::Trechteck auswahlrahmen;
        QString gruppenname;
        double zoomfaktor = 1;
        int32_t versatz_z = 0;
        uint8_t fuellbitmap = 0;
        uint8_t kotendarstellung = 0;
    } gemerkt;
    model::Tbemassungsstil nach_einstellungen; // the ten settings of step 12
    bool zuladen_modus() const { return zuladen; }
    Tsignatur signatur() const { return sig; }
    int32_t start_position() const { return erste_position; }
    int offene() const { return offene_gruppen; }
    bool heftrand() const { return heftrand_gelesen; }
    double heftrand_wert() const { return heftrand_symbolgroesse; }
};

void Tleser::fortschritt()
{
    const qsizetype g = std::max<qsizetype>(s.groesse(), 1);
    const int neu = int(s.position() * 100 / g);
    if (neu == prozent) return;
    prozent = neu;
    auto& o = platform::oberflaeche();
    o.fortschritt(prozent);
    o.beschriftung(QStringLiteral("Label16"), QString::number(pw.einfuegeposition) + platform::stringtabelle(60057));
    o.ereignisse_verarbeiten();
    if (o.escape_gedrueckt()) throw Tabbruch{};
}

// ---------------------------------------------------------------------------
// Fixed blocks

void Tleser::kopf()
{
    if (s.groesse() < 9) {
        signatur_unbekannt = true;
        defekt("keine Signatur");
    }
    sig = signatur_aus(s.daten().constData());
    if (sig == Tsignatur::unbekannt) {
        signatur_unbekannt = true;
        defekt("keine Signatur");
    }
    s.setzen(9);
    if (sig == Tsignatur::wo102 || sig == Tsignatur::ku100 || sig == Tsignatur::zei01) {
        version = s.uint16();
        if (sig == Tsignatur::ku100 && version == 2) {
            version = 1;
            neue_regeln = true;
        }
        if (version > 9) defekt("Version unbekannt");
    }
    if (sig != Tsignatur::wostek_gross) {
        const uint8_t blatt = s.byte();
        if (!zuladen && blatt != pw.blattdarstellung) pw.blattdarstellung = blatt ? 1 : 0;
    }
    const int16_t breite = s.int16(), hoehe = s.int16();
    if (breite < 0 || hoehe < 0) defekt("Blattgröße ungültig");
    if (!zuladen) {
        blattgroesse_geaendert = breite != pw.blattbreite || hoehe != pw.blatthoehe;
        pw.blattbreite = breite;
        pw.blatthoehe = hoehe;
        pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
        pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
        pw.nullpunkt_x = pw.blatt_x + 20;
        pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
        pw.rasterursprung_x = pw.nullpunkt_x;
        pw.rasterursprung_y = pw.nullpunkt_y;
    }
    pw.versatz_x = 0;
    pw.versatz_y = 0;

    const int n = s.byte();
    for (int k = 1; k <= n; ++k) {
        const double breite_mm = s.float64_endlich();
        if (breite_mm < 0 || breite_mm > 1000) defekt("Stiftbreite ungültig");
        if (k > model::stiftanzahl) continue;
        const int32_t wert = platform::runden(breite_mm * 10000);
        if (!zuladen) {
            pw.stiftbreiten[size_t(k)] = wert;
        } else {
            // The pen of the current table whose width lies nearest.
            int beste = 0;
            if (wert != 0) {
                int64_t abstand = INT64_MAX;
                for (int i = 1; i <= model::stiftanzahl; ++i) {
                    const int64_t a = std::llabs(int64_t(pw.stiftbreiten[size_t(i)]) - wert);
                    if (a < abstand) {
                        abstand = a;
                        beste = i;
                    }
                }
            }
            stiftzuordnung[size_t(k)] = uint8_t(beste);
        }
    }
}

void Tleser::vorschau_ueberspringen()
{
    const qsizetype beginn = s.position();
    if (s.trenner()) return; // no preview (emergency file)
    // The preview is a blob: skip it by its length when that lands on "{|}".
    s.setzen(beginn);
    if (s.rest() >= 4) {
        const int32_t n = s.int32();
        if (n >= 0 && n <= s.rest() - 3) {
            s.ueberspringen(n);
            if (s.trenner()) return;
        }
    }
    // Otherwise the first "{|}" that ends at or after the least preview end.
    s.setzen(9);
    const QByteArray& d = s.daten();
    for (qsizetype i = 9; i + 3 <= d.size(); ++i) {
        if (d[i] == '{' && d[i + 1] == '|' && d[i + 2] == '}' && i + 3 >= vorschau_mindestende) {
            s.setzen(i + 3);
            return;
        }
    }
    defekt("Vorschau ohne Ende");
}

void Tleser::freihandblock()
{
    if (version >= 1) {
        if (version <= 2) s.ueberspringen(12 * 4 + 1);
        const uint8_t relativ = s.byte();
        const int32_t faktor = s.int32();
        const int32_t auslenkungen = s.int32();
        const double ueberstand = s.float64_endlich();
        const uint8_t beschleunigt = s.byte();
        pw.freihand_ueberstand_relativ = relativ ? 1 : 0;
        pw.freihand_auslenkungsfaktor = std::clamp(faktor, 0, 100);
        pw.freihand_auslenkungen = std::clamp(auslenkungen, 0, 100);
        pw.freihand_ueberstand = std::clamp(ueberstand, 0.0, 100.0);
        pw.freihand_beschleunigt = beschleunigt ? 1 : 0;
        // The old line-style table of versions 1 and 2 is no longer used.
        if (version <= 2) s.ueberspringen(31 * (2 + 6) * 8);
        trenner_pruefen();
        if (version <= 2) {
            for (int i = 0; i < 20; ++i)
                s.kurztext();
            trenner_pruefen();
        }
    }
}

void Tleser::ebenenblock()
{
    if (!zuladen) {
        for (int l = 1; l <= 64; ++l) {
            pw.ebenennamen[size_t(l)].clear();
            for (int u = 1; u <= 64; ++u)
                pw.unterebenennamen[size_t(l)][size_t(u)].clear();
        }
    }
    const uint8_t modus = s.byte();
    if (!zuladen) pw.ebenenanzeigemodus = modus;
    int l = 0;
    for (;;) {
        const QString name = s.kurztext();
        if (name.isEmpty()) break;
        ++l;
        if (l > 64) defekt("zu viele Ebenen");
        const int ziel = std::min(l + ebenenverschiebung, 64);
        pw.ebenennamen[size_t(ziel)] = name;
        pw.ebenensichtbarkeit[size_t(ziel)] = s.byte();
        const double massstab = s.float64_endlich();
        if (massstab < 0) defekt("Ebenenmaßstab ungültig");
        pw.ebenenmassstab[size_t(ziel)] = massstab;
        pw.unterebenenanzeigemodus[size_t(ziel)] = s.byte();
        const uint8_t gemerkt = s.byte();
        if (gemerkt > 64) defekt("Unterebene ungültig");
        pw.aktuelle_unterebenen[size_t(ziel)] = gemerkt;
        int u = 0;
        for (;;) {
            const QString uname = s.kurztext();
            if (uname.isEmpty()) break;
            ++u;
            if (u > 64) defekt("zu viele Unterebenen");
            pw.unterebenennamen[size_t(ziel)][size_t(u)] = uname;
            pw.ebenensichtbarkeit[size_t(ziel * 64 + u)] = s.byte();
        }
    }
    int aktuell = s.byte();
    const int aktuell_u = s.byte();
    if (aktuell > 64 || aktuell_u > 64) defekt("aktuelle Ebene ungültig");
    if (zuladen && aktuell > 0) aktuell = std::min(aktuell + ebenenverschiebung, 64);
    if (aktuell < 1 || pw.ebenennamen[size_t(aktuell)].isEmpty()) aktuell = 1;
    pw.aktuelle_ebene = uint8_t(aktuell);
    pw.aktuelle_unterebene =
        uint8_t((aktuell_u < 1 || pw.unterebenennamen[size_t(aktuell)][size_t(aktuell_u)].isEmpty()) ? 1 : aktuell_u);
    trenner_pruefen();
}

void Tleser::einstellungsblock()
{
    auto& b = pw.bemassungseinstellungen;
    if (version < 3) s.ueberspringen(18 * 4);
    const uint8_t einheit = s.byte();
    static const char* const namen[] = {"", "mm", "cm", "m", "km", "in", "ft", "yd", "mls"};
    if (einheit >= 1 && einheit <= 8) {
        pw.einheit = einheit;
        pw.einheitenname = QString::fromLatin1(namen[einheit]);
    }
    const double faktor = s.float64_endlich();
    if (faktor <= 0) defekt("Einheitenfaktor ungültig");
    pw.einheitenfaktor = faktor;
    b.zeichen_plusminus = s.byte();
    b.toleranz_nicht_hochstellen = s.byte();
    b.zeichen_circa = s.byte();
    double massstab = s.float64_endlich();
    s.ueberspringen(2);
    if (zuladen) {
        if (massstab != pw.massstab)
            for (int l = ebenenverschiebung + 1; l <= 64; ++l)
                if (pw.ebenenmassstab[size_t(l)] == 0) pw.ebenenmassstab[size_t(l)] = massstab;
        massstab = pw.massstab;
    }
    if (massstab == 0 || massstab < 0.0001) massstab = 100;
    pw.massstab = massstab;
    b.einheit_anzeigen = s.byte();
    b.englisch_dezimal = s.byte();
    b.zeichen_r = s.byte();
    b.zeichen_d = s.byte();
    b.zeichen_durchmesser = s.byte();
    b.gradzeichen = s.byte();
    if (sig != Tsignatur::wostek && sig != Tsignatur::wostek_gross) {
        b.stift_begrenzung = s.byte();
        if (b.stift_begrenzung > model::stiftanzahl) defekt("Stift ungültig");
        b.masslinienueberstand = groesse();
        b.hilfslinienlaenge = groesse();
        b.hilfslinienueberstand = groesse();
        b.begrenzungsgroesse = groesse();
        pw.winkelsymbolgroesse = s.float64_endlich();
        b.stift_masslinie = s.byte();
        if (b.stift_masslinie > model::stiftanzahl) defekt("Stift ungültig");
        b.texthoehe = groesse();
        b.schriftname = s.kurztext();
    }
    if (version >= 8) pw.waagerechte_winkelzahl = s.byte();
    trenner_pruefen();
    nach_einstellungen = b;
    gemerkt.ebene = pw.aktuelle_ebene;
    gemerkt.unterebene = pw.aktuelle_unterebene;
}

// ---------------------------------------------------------------------------
// Records

void Tleser::stilsatz(int16_t stil)
{
    if (version < 6) {
        if (stil >= 12 && stil <= 32) stil = int16_t(stil + 59);
        else if (stil >= -32 && stil <= -12) stil = int16_t(stil - 59);
    }
    if (version < 9) {
        if (stil == 99) {
            pw.aktueller_linienstil = 127;
            return;
        }
        if (!neue_regeln && stil > 90) stil = int16_t(stil - 100);
    }
    pw.aktueller_linienstil = stil;
}

void Tleser::linie(char tag)
{
    const bool dreid = tag == '3';
    const double x1 = koordinate(), y1 = koordinate();
    const double z1 = dreid ? koordinate() : 0;
    const double x2 = koordinate(), y2 = koordinate();
    const double z2 = dreid ? koordinate() : 0;
    trenner_pruefen();
    // A line far outside the drawing space is left out without a word.
    auto innen = [this](double x, double y) {
        const double vx = x / zoom_echt, vy = y / zoom_echt;
        return -1e8 < vx && vx < 1e8 && -1e7 < vy && vy < 1e7;
    };
    if (!innen(x1, y1) || !innen(x2, y2)) return;
    const int16_t stil = pw.aktueller_linienstil;
    bool ok;
    if (dreid)
        ok = model::linie3d_hinzufuegen(pw.linienfarbe, x1, y1, z1, x2, y2, z2);
    else
        ok = model::linie_hinzufuegen(pw.linienfarbe, x1, y1, x2, y2);
    // The adder raises a style below 1 for the line; the stream's style holds on.
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    const int32_t p = pw.einfuegeposition;
    if (tag == 'R') model::objektart_setzen(p, model::art_schraffurlinie);
    else if (tag == 'W') model::objektart_setzen(p, model::art_wandumriss);
    else if (tag == 'O') model::objektart_setzen(p, model::art_wandlinie);
    else model::linienenden_setzen(p, anfang, ende);
    neues_element();
}

Tleser::Tschraffurfelder Tleser::schraffurblock()
{
    Tschraffurfelder f;
    f.name = s.kurztext();
    f.rand = s.byte();
    f.farbe = TColor(s.int32());
    if (sig == Tsignatur::zei01) {
        f.texturnummer = s.uint16();
        f.texturfaktor = s.byte();
        if (f.texturnummer > pw.texturanzahl) f.texturnummer = 0;
    }
    if (!f.name.isEmpty()) {
        if (!f.name.contains(QStringLiteral("()"))) f.name += QStringLiteral("()") + pw.schraffurkennzahl;
        render::clrschraffurbezeichnung(f.name);
    }
    return f;
}

int16_t Tleser::schraffurstil_anwenden(Tschraffurfelder& f)
{
    const int16_t vorher = pw.aktueller_linienstil;
    if (version < 9 && !neue_regeln) {
        const int16_t st = pw.aktueller_linienstil;
        if (st >= -99 && st <= -1) f.name.clear();
        else if (st < -100) pw.aktueller_linienstil = int16_t(st + 100);
    }
    return vorher;
}

void Tleser::schraffur_setzen(model::Tschraffurblock& b, const Tschraffurfelder& f, bool lang, uint8_t transparenz)
{
    b.schraffurwinkel = schraffurwinkel;
    b.transparenz = transparenz;
    if (!lang) return;
    b.schraffurname = f.name;
    b.rand = f.rand;
    b.schraffurfarbe = f.farbe;
    b.texturnummer = int16_t(f.texturnummer);
    b.texturwert = texturwert;
    b.texturfaktor = f.texturfaktor;
    if (!f.name.isEmpty() &&
        std::find(pw.bildschraffurnamen.begin(), pw.bildschraffurnamen.end(), f.name) == pw.bildschraffurnamen.end())
        pw.bildschraffurnamen.push_back(f.name);
}

void Tleser::bogen(bool lang)
{
    const double mx = koordinate(), my = koordinate();
    const double rx = koordinate(), ry = koordinate();
    const float start = winkel(), endw = winkel(), drehung = winkel();
    Tschraffurfelder f;
    if (lang) f = schraffurblock();
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    trenner_pruefen();
    const int16_t stil = lang ? schraffurstil_anwenden(f) : pw.aktueller_linienstil;
    const bool ok = model::bogen_hinzufuegen(pw.linienfarbe, mx, my, rx, ry, start, endw, drehung);
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    if (auto* b = model::bogen_datensatz(pw.einfuegeposition)) schraffur_setzen(b->schraffur, f, lang, transparenz);
    neues_element();
}

void Tleser::punkte_lesen(int32_t n)
{
    if (qsizetype(n) * 16 > s.rest()) defekt("Punktanzahl zu groß");
    if (!pw.polygonpunkte_x.platz_fuer(n) || !pw.polygonpunkte_y.platz_fuer(n)) defekt("Punktpuffer");
    for (int32_t k = 1; k <= n; ++k) {
        pw.polygonpunkte_x[k] = koordinate();
        pw.polygonpunkte_y[k] = koordinate();
    }
}

void Tleser::polygon(bool spline, bool lang)
{
    const int32_t n = s.uint16();
    punkte_lesen(n);
    Tschraffurfelder f;
    if (lang) f = schraffurblock();
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    const uint8_t definition = (spline && version >= 7) ? s.byte() : 0;
    trenner_pruefen();
    const int16_t stil = lang ? schraffurstil_anwenden(f) : pw.aktueller_linienstil;
    pw.polygonpunktanzahl = n;
    const bool ok = spline ? model::spline_hinzufuegen(pw.linienfarbe) : model::polygon_hinzufuegen(pw.linienfarbe);
    pw.aktueller_linienstil = stil;
    pw.polygonpunktanzahl = 0;
    if (!ok) return;
    if (auto* d = model::polygon_datensatz(pw.einfuegeposition)) {
        schraffur_setzen(d->schraffur, f, lang, transparenz);
        if (spline) d->splinedefinition = definition;
    }
    neues_element();
}

void Tleser::bezier(bool lang)
{
    double k[8];
    for (double& v : k)
        v = koordinate();
    Tschraffurfelder f;
    if (lang) f = schraffurblock();
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    trenner_pruefen();
    const int16_t stil = lang ? schraffurstil_anwenden(f) : pw.aktueller_linienstil;
    const bool ok = model::bezier_hinzufuegen(pw.linienfarbe, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    if (auto* b = model::bezier_datensatz(pw.einfuegeposition)) schraffur_setzen(b->schraffur, f, lang, transparenz);
    neues_element();
}

void Tleser::verlauf()
{
    const int32_t n = s.uint16();
    const uint8_t code = s.byte();
    bool mit_parameter = code == 7 || code == 57 || code == 107;
    if (code == 157) {
        // Kind 7 counter-clockwise: current files carry the parameter, older
        // writers left it out; the separator at the record's end tells.
        const qsizetype rest_ohne = 4 + 4 + qsizetype(n) * 16 + (transparenz_vorhanden() ? 1 : 0);
        const qsizetype hier = s.position();
        const QByteArray& d = s.daten();
        auto trenner_bei = [&](qsizetype i) {
            return i >= 0 && i + 3 <= d.size() && d[i] == '{' && d[i + 1] == '|' && d[i + 2] == '}';
        };
        mit_parameter = trenner_bei(hier + 2 + rest_ohne) || !trenner_bei(hier + rest_ohne);
    }
    const uint16_t parameter = mit_parameter ? s.uint16() : 0;
    const TColor f1 = TColor(s.int32()), f2 = TColor(s.int32());
    punkte_lesen(n);
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    trenner_pruefen();
    // The adder takes the vertex count from its own counter for kind 7.
    const bool art7 = code == 7 || code == 57 || code == 107;
    if (art7) {
        pw.verlaufspunktanzahl = n;
        pw.polygonpunktanzahl = parameter;
    } else {
        pw.polygonpunktanzahl = n;
    }
    const bool ok = model::verlauf_hinzufuegen(code, f1, f2, 0, 0);
    pw.polygonpunktanzahl = 0;
    pw.verlaufspunktanzahl = 0;
    if (!ok) return;
    if (auto* d = model::polygon_datensatz(pw.einfuegeposition)) {
        d->schraffur.transparenz = transparenz;
        d->verlaufsart = code;
        d->verlaufsparameter = parameter;
    }
    neues_element();
}

void Tleser::kotensatz()
{
    auto& b = pw.bemassungseinstellungen;
    const double bezug = s.float64_endlich();
    const uint8_t stil = s.byte();
    const qsizetype vor_groesse = s.position();
    b.bezugshoehe = bezug;
    b.textstil = stil;
    // Older files have no symbol size: then the separator follows at once.
    if (s.rest() >= 3 && s.daten().mid(vor_groesse, 3) == QByteArray(satztrenner, 3)) {
        b.symbolgroesse = 4;
        return; // the separator is read as a record of its own
    }
    const double groesse_wert = s.float64_endlich();
    if (!(groesse_wert >= 0.01 && groesse_wert <= 100)) {
        // Out of the range the older reading would have accepted; a value
        // written by a current writer is still followed by its separator.
        if (!(s.rest() >= 3 && s.daten().mid(s.position(), 3) == QByteArray(satztrenner, 3))) defekt("Kotensatz");
    }
    b.symbolgroesse = groesse_wert;
    trenner_pruefen();
}

void Tleser::bemassung(bool kurz)
{
    auto& b = pw.bemassungseinstellungen;
    double p[8];
    for (double& v : p)
        v = koordinate();
    const uint8_t typ = s.byte();
    if (typ > 14) defekt("Bemaßungstyp ungültig");
    const double tx = koordinate(), ty = koordinate();
    const QString masszahl = s.kurztext();
    b.begrenzungsart = s.byte();
    b.textlage = s.byte();
    b.schriftname = s.kurztext();
    if (b.schriftname.isEmpty()) b.schriftname = QStringLiteral("Arial");
    b.texthoehe = groesse();
    b.nachkommastellen = s.byte();
    b.begrenzungsgroesse = groesse();
    b.stift_begrenzung = s.byte();
    if (b.stift_begrenzung > model::stiftanzahl) defekt("Stift ungültig");
    b.masslinienueberstand = groesse();
    b.hilfslinienueberstand = groesse();
    b.hilfslinienlaenge = groesse();
    uint8_t darstellung = 0;
    if (!kurz) {
        b.toleranz_oben = s.kurztext();
        b.toleranz_unten = s.kurztext();
        b.toleranzhoehe = groesse();
        for (uint8_t* v : {&b.begrenzung_gefuellt, &b.zeichen_r, &b.zeichen_d, &b.zeichen_durchmesser,
                           &b.einheit_anzeigen, &b.gradzeichen, &b.zeichen_plusminus, &b.toleranz_nicht_hochstellen,
                           &b.zeichen_circa, &b.englisch_dezimal})
            *v = s.byte();
        if (version >= 8) {
            b.keine_nullen = s.byte();
            b.ohne_masslinie = s.byte();
            darstellung = s.byte();
        } else {
            b.keine_nullen = 0;
            b.ohne_masslinie = 0;
        }
    }
    trenner_pruefen();
    const bool ok = model::bemassung_hinzufuegen(typ, pw.linienfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                                                 tx, ty);
    const QString vor = vortext, nach = nachtext;
    vortext.clear();
    nachtext.clear();
    if (!ok) return;
    if (auto* m = model::bemassung_datensatz(pw.einfuegeposition)) {
        m->masspunkt1_x = p[0];
        m->masspunkt1_y = p[1];
        m->masspunkt2_x = p[2];
        m->masspunkt2_y = p[3];
        m->masspunkt3_x = p[4];
        m->masspunkt3_y = p[5];
        m->masspunkt4_x = p[6];
        m->masspunkt4_y = p[7];
        m->textposition_x = tx;
        m->textposition_y = ty;
        m->masstyp = typ;
        m->masszahltext = masszahl;
        if (typ >= 12)
            m->darstellungsart = darstellung;
        else
            m->darstellungsart = (typ == 2 && darstellung == 1) ? 1 : 0;
        m->vortext = vor;
        m->nachtext = nach;
        if (!kurz && (typ == 12 || typ == 13)) m->bezug_nicht_addieren = kotenbezug;
    }
    neues_element();
}

void Tleser::text()
{
    const double x = koordinate(), y = koordinate();
    const float g1 = groesse(), g2 = groesse(), w = winkel();
    uint8_t st[6];
    for (uint8_t& v : st)
        v = s.byte();
    const QString inhalt = s.kurztext();
    const QString schrift = s.kurztext();
    trenner_pruefen();
    if (!model::text_hinzufuegen(inhalt, schrift, x, y, g1, g2, w, st[0], st[1], st[2], st[3], st[4], st[5],
                                 pw.linienfarbe))
        return;
    neues_element();
}

void Tleser::fliesstext()
{
    const double x = koordinate(), y = koordinate();
    const float g = groesse(), breite = groesse(), w = winkel();
    uint8_t ausrichtung = s.byte();
    if (version < 5 && ausrichtung == 0) ausrichtung = 4;
    const int n = s.byte();
    const QString schrift = s.kurztext();
    for (int k = 1; k <= n; ++k) {
        pw.fliesstext_zeilen[k] = s.kurztext();
        pw.fliesstext_formate[k] = s.kurztext();
    }
    trenner_pruefen();
    if (!model::fliesstext_hinzufuegen(schrift, uint8_t(n), x, y, breite, g, w, ausrichtung, pw.linienfarbe,
                                       fliess_farbe2, fliess_code, fliess_richtung, fliess_tiefe, fliess_abstand))
        return;
    neues_element();
}

void Tleser::gruppe_anfang()
{
    model::Trechteck r;
    r.min_x = koordinate();
    r.min_y = koordinate();
    r.max_x = koordinate();
    r.max_y = koordinate();
    const QString name = s.kurztext();
    trenner_pruefen();
    pw.auswahlrahmen = r;
    pw.gruppenname = name;
    if (!model::gruppenanfang_hinzufuegen()) defekt("Gruppe");
    ++offene_gruppen;
    if (auto* g = model::gruppe_datensatz(pw.einfuegeposition)) {
        g->min_x = r.min_x;
        g->min_y = r.min_y;
        g->max_x = r.max_x;
        g->max_y = r.max_y;
        g->name = name;
    }
    neues_element();
}

void Tleser::gruppe_ende()
{
    trenner_pruefen();
    if (offene_gruppen <= 0) return;
    --offene_gruppen;
    if (!model::gruppenende_hinzufuegen()) defekt("Gruppe");
    neues_element();
}

void Tleser::bild(bool achsparallel)
{
    double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p1y, p2x, p2y;
    if (achsparallel) {
        p2y = koordinate();
        p1y = p0y;
        p2x = p0x;
    } else {
        p1y = koordinate();
        p2x = koordinate();
        p2y = koordinate();
    }
    const QByteArray png = s.blob();
    const uint8_t transparent = version >= 3 ? s.byte() : 0;
    trenner_pruefen();
    uint8_t fuell = 0;
    if (version >= 6) {
        fuell = s.byte();
        trenner_pruefen();
    }
    if (bild_dekodieren(png).isNull()) defekt("Bild");
    pw.fuellbitmap_neu = fuell ? 1 : 0;
    const bool ok = model::bitmap_aus_stream_hinzufuegen(pw.linienfarbe, png, p0x, p0y, p1x, p1y, p2x, p2y, transparent);
    pw.fuellbitmap_neu = 0;
    if (!ok) return;
    letztes_bild = pw.einfuegeposition;
    neues_element();
}

void Tleser::bild_alt_datei()
{
    const double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p2y = koordinate();
    const QString name = s.kurztext();
    // The picture file lies in the drawing's folder; nothing outside it is read.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        ordner.isEmpty())
        return;
    const QString pfad = render::datei_ohne_gross_klein(QDir(ordner).filePath(name));
    if (QFileInfo(pfad).dir().absolutePath() != QDir(ordner).absolutePath()) return;
    QFile f(pfad);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    QByteArray daten = f.read(256 << 20);
    const QImage b = bild_dekodieren(daten);
    if (b.isNull()) return;
    if (!daten.startsWith("\x89PNG")) {
        daten.clear();
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        b.save(&puffer, "PNG", 85);
    }
    if (!model::bitmap_aus_stream_hinzufuegen(pw.linienfarbe, daten, p0x, p0y, p1x, p0y, p0x, p2y, 0)) return;
    letztes_bild = pw.einfuegeposition;
    neues_element();
}

void Tleser::bild_roh(bool achsparallel)
{
    double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p1y, p2x, p2y;
    if (achsparallel) {
        p2y = koordinate();
        p1y = p0y;
        p2x = p0x;
    } else {
        p1y = koordinate();
        p2x = koordinate();
        p2y = koordinate();
    }
    const int w = s.uint16(), h = s.uint16();
    if (qsizetype(w) * h * 3 > s.rest()) defekt("Bildgröße");
    QImage bild(w, h, QImage::Format_BGR888);
    if (w > 0 && h > 0 && bild.isNull()) defekt("Bildspeicher");
    for (int y = h - 1; y >= 0; --y) {
        const QByteArray zeile = s.bytes(qsizetype(w) * 3);
        std::memcpy(bild.scanLine(y), zeile.constData(), size_t(w) * 3);
    }
    trenner_pruefen();
    if (w == 0 || h == 0) return;
    if (!model::bitmap_hinzufuegen(pw.linienfarbe, bild, p0x, p0y, p1x, p1y, p2x, p2y, 0)) return;
    letztes_bild = pw.einfuegeposition;
    neues_element();
}

void Tleser::alphabild()
{
    s.int32(); // length of the picture blob, not needed
    // A Windows bitmap file; its own header gives its size.
    if (s.rest() < 54) defekt("Alphabild");
    const qsizetype beginn = s.position();
    if (s.byte() != 'B' || s.byte() != 'M') defekt("Alphabild");
    const uint32_t laenge = uint32_t(s.int32());
    if (laenge < 54 || laenge > uint32_t(s.rest() + 6)) defekt("Alphabild");
    s.setzen(beginn);
    const QByteArray bmp = s.bytes(laenge);
    trenner_pruefen();
    QImage alpha = bild_dekodieren(bmp, "BMP");
    if (alpha.isNull()) defekt("Alphabild");
    if (letztes_bild <= erste_position || letztes_bild > pw.objektanzahl) return;
    model::bitmap_alphakanal_setzen(letztes_bild, alpha.convertToFormat(QImage::Format_Grayscale8));
}

void Tleser::metafile(bool achsparallel)
{
    double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p1y, p2x, p2y;
    if (achsparallel) {
        p2y = koordinate();
        p1y = p0y;
        p2x = p0x;
    } else {
        p1y = koordinate();
        p2x = koordinate();
        p2y = koordinate();
    }
    const QByteArray daten = s.blob();
    trenner_pruefen();
    if (!metafile_erkennen(daten)) defekt("Metafile");
    // Each metafile begins an undo step of its own, with everything after it.
    model::schritt_beginnen();
    if (!model::metafile_hinzufuegen(pw.linienfarbe, daten, p0x, p0y, p1x, p1y, p2x, p2y)) return;
    neues_element();
}

void Tleser::textur(bool jpeg)
{
    QString name = s.kurztext();
    QImage bild;
    if (!name.isEmpty()) {
        const QByteArray daten = s.blob();
        if (!daten.isEmpty()) {
            bild = bild_dekodieren(daten, jpeg ? "JPEG" : "PNG");
            if (bild.isNull()) defekt("Textur");
        }
        if (!jpeg) name = name.left(std::max<qsizetype>(0, name.size() - 4)) + QStringLiteral(".PNG");
    }
    trenner_pruefen();
    if (pw.texturanzahl >= 65535) defekt("zu viele Texturen");
    pw.bildtexturnamen.push_back(name);
    pw.bildtexturbilder.push_back(bild);
    pw.texturanzahl = uint16_t(pw.texturanzahl + 1);
}

namespace {
// A name that may become a file name in the hatch folder.
bool schraffurname_sicher(const QString& name)
{
    if (name.isEmpty() || name.size() > 120) return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':'))
            return false;
    }
    return name != QStringLiteral(".") && name != QStringLiteral("..");
}
} // namespace

void Tleser::schraffurdefinition()
{
    QString name = s.kurztext();
    const int32_t laenge = s.int32();
    if (laenge < 0 || laenge > s.rest()) defekt("Schraffurlänge");
    QByteArray inhalt;
    if (laenge > 0 && laenge < 32000)
        inhalt = s.bytes(laenge);
    else
        s.ueberspringen(laenge); // too large for a hatch file: not taken
    trenner_pruefen();
    render::clrschraffurbezeichnung(name);
    if (!name.contains(QStringLiteral("()"))) name += QStringLiteral("()") + pw.schraffurkennzahl;
    pw.bildschraffurnamen.push_back(name);
    if (inhalt.isEmpty() || !schraffurname_sicher(name)) return;
    const bool eigen = render::schraffurkennzahl_gueltig(pw.schraffurkennzahl) && name.contains(pw.schraffurkennzahl);
    const QString basis = eigen ? pw.schraffurordner : pw.standardschraffurordner;
    if (basis.isEmpty()) return;
    schraffurdateien.push_back({basis + name + QStringLiteral(".DSC"), inhalt});
}

void Tleser::ansicht()
{
    const QString name = s.kurztext();
    const int32_t laenge = s.int32();
    if (laenge != ansichtslaenge) defekt("Ansichtslänge");
    const QByteArray roh = s.bytes(ansichtslaenge);
    trenner_pruefen();
    model::Tansichtdaten a = ansicht_aus_bytes(roh.constData());
    if (a.aktuelle_ebene > 64 || a.aktuelle_unterebene > 64) defekt("Ansicht");
    for (int l = 1; l <= 64; ++l)
        if (a.aktuelle_unterebenen[size_t(l)] > 64) defekt("Ansicht");
    if (!std::isfinite(a.zoomfaktor) || a.zoomfaktor < 0) defekt("Ansicht");
    if (ansichtszaehler == 0 && zuladen) {
        for (int n = 1; n <= model::ansichtenanzahl; ++n)
            if (!pw.ansichtsnamen[size_t(n)].isEmpty()) ++ansichtszaehler;
    }
    ansichtszaehler = std::min(ansichtszaehler + 1, model::ansichtenanzahl);
    if (zuladen) {
        const int v = ebenenverschiebung;
        if (a.aktuelle_ebene > 0) a.aktuelle_ebene = uint8_t(std::min(a.aktuelle_ebene + v, 64));
        if (v > 0) {
            model::Tansichtdaten b = a;
            for (int l = 64; l >= 1; --l) {
                const int q = l - v;
                b.ebenensichtbarkeit[size_t(l)] = q >= 1 ? a.ebenensichtbarkeit[size_t(q)] : 0;
                b.unterebenenanzeigemodus[size_t(l)] = q >= 1 ? a.unterebenenanzeigemodus[size_t(q)] : 0;
                b.aktuelle_unterebenen[size_t(l)] = q >= 1 ? a.aktuelle_unterebenen[size_t(q)] : 0;
                for (int u = 1; u <= 64; ++u)
                    b.ebenensichtbarkeit[size_t(l * 64 + u)] = q >= 1 ? a.ebenensichtbarkeit[size_t(q * 64 + u)] : 0;
            }
            a = b;
        }
        a.blatt = uint8_t(std::clamp(a.blatt + blattverschiebung - 1, 0, 128));
    }
    pw.ansichtsnamen[size_t(ansichtszaehler)] = name;
    pw.ansichten[size_t(ansichtszaehler)] = a;
    pw.aktuelles_blatt = a.blatt;
}

void Tleser::blattsatz()
{
    const int32_t n = s.int32();
    if (n < 0 || n > 128) defekt("Blattanzahl");
    for (int k = 0; k < n; ++k) {
        const QString name = s.kurztext();
        model::Tblattdaten b;
        b.x = s.int32();
        b.y = s.int32();
        b.breite = s.int32();
        b.hoehe = s.int32();
        const int ziel = blattverschiebung + k;
        if (ziel > 128) continue; // no room in the sheet table
        pw.blattnamen[size_t(ziel)] = name;
        pw.blaetter[size_t(ziel)] = b;
    }
    const int32_t aktuell = s.int32();
    if (aktuell < 0 || aktuell > std::max(n, 1)) defekt("aktuelles Blatt");
    trenner_pruefen();
    if (!zuladen) {
        pw.blattanzahl = n;
        pw.aktuelles_blatt = aktuell;
    } else {
        pw.blattanzahl = std::min(n + blattverschiebung - 1, 128);
    }
}

void Tleser::informationen(bool verwerfen)
{
    const int n = (sig == Tsignatur::zei01 && version >= 2) ? projektdaten_gespeichert : projektdaten_alt;
    for (int z = 0; z < n; ++z) {
        const QString wert = s.langtext();
        if (!verwerfen) projektdaten_wert_setzen(z, wert);
    }
    trenner_pruefen();
}

void Tleser::schutzsatz()
{
    const QByteArray b = s.bytes(schutzlaenge);
    trenner_pruefen();
    for (int l = 1; l <= 64; ++l) {
        const int basis = (l - 1) * 65;
        pw.ebenenschutz[size_t(l)] = uint8_t(b[basis]);
        for (int u = 1; u <= 64; ++u)
            pw.ebenenschutz[size_t(l * 64 + u)] = uint8_t(b[basis + u]);
    }
}

void Tleser::palettensatz()
{
    const int n = s.byte();
    std::array<TColor, 256> farben{};
    for (int i = 1; i <= n; ++i)
        farben[size_t(i)] = TColor(s.int32());
    trenner_pruefen();
    if (n > model::palettengroesse) return;
    for (int i = 1; i <= n; ++i)
        pw.farbpalette[size_t(i)] = farben[size_t(i)];
}

void Tleser::ursprungsatz()
{
    pw.nullpunkt_x = koordinate();
    pw.nullpunkt_y = koordinate();
    pw.rasterursprung_x = koordinate();
    pw.rasterursprung_y = koordinate();
    pw.rasterwinkel = winkel();
    pw.koordinatendrehung = winkel();
    trenner_pruefen();
}

void Tleser::einfache_linienstile()
{
    for (int n = 1; n <= 20; ++n) {
        pw.linienstilnamen[size_t(n)] = s.kurztext();
        pw.komplexmuster_fest[size_t(n)] = s.byte();
        pw.komplexmuster_laenge[size_t(n)] = s.float32_endlich();
        for (int i = 1; i <= 12; ++i)
            pw.komplexmuster_abschnitte[size_t(n)][size_t(i)] = s.byte();
    }
    trenner_pruefen();
}

void Tleser::komplexe_linienstile()
{
    for (int n = 1; n <= 20; ++n) {
        const int zeile = n + 11;
        pw.linienstilnamen[size_t(20 + n)] = s.kurztext();
        pw.strichmuster_perioden[size_t(zeile)].laenge = s.float64_endlich();
        pw.strichmuster_perioden[size_t(zeile)].anzahl = s.float64_endlich();
        for (int i = 1; i <= 12; ++i)
            pw.strichmuster_laengen[size_t(zeile)][size_t(i)] = s.float64_endlich();
    }
    trenner_pruefen();
}

// One record; false after "Z".
bool Tleser::satz(uint8_t tag)
{
    auto& b = pw.bemassungseinstellungen;
    switch (tag) {
    case 'N': {
        const uint8_t m = s.byte();
        if (m == 0 || m == 1)
            fixmarke = m;
        else
            s.setzen(s.position() - 1); // the byte is the next tag
        break;
    }
    case 'C': pw.linienfarbe = TColor(s.int32()); break;
    case 'H': {
        int l = s.byte();
        if (zuladen && l > 0) l = std::min(l + ebenenverschiebung, 64);
        if (l > 64) defekt("Ebene ungültig");
        if (l < 1 || pw.ebenennamen[size_t(l)].isEmpty()) l = 1;
        pw.aktuelle_ebene = uint8_t(l);
        break;
    }
    case 'E': {
        int u = s.byte();
        if (u > 64) defekt("Unterebene ungültig");
        if (u < 1 || pw.unterebenennamen[pw.aktuelle_ebene][size_t(u)].isEmpty()) u = 1;
        pw.aktuelle_unterebene = uint8_t(u);
        break;
    }
    case 'P': {
        int p = s.int8();
        if (p < 0 || p > model::stiftanzahl) defekt("Stift ungültig");
        if (zuladen && p > 0) p = stiftzuordnung[size_t(p)];
        pw.aktueller_stift = uint8_t(p);
        break;
    }
    case 'S': stilsatz(s.int8()); break;
    case 's': stilsatz(s.int16()); break;
    case 'q':
        anfang = s.byte();
        ende = s.byte();
        break;
    case 'w': schraffurwinkel = winkel(); break;
    case 'y': texturwert = s.int16(); break;
    case '%':
        pw.hintergrundfarbe_neu = TColor(s.int32());
        pw.hintergrund_neu = s.byte();
        break;
    case 'L':
    case '3':
    case 'R':
    case 'W':
    case 'O': linie(char(tag)); break;
    case 'B': bogen(false); break;
    case 'b': bogen(true); break;
    case 'F': polygon(false, false); break;
    case 'f': polygon(false, true); break;
    case 'A': polygon(true, false); break;
    case 'a': polygon(true, true); break;
    case 'K': bezier(false); break;
    case 'k': bezier(true); break;
    case 'V': verlauf(); break;
    case '8': kotenbezug = s.byte(); break;
    case '7': b.masslinienstil = s.byte(); break;
    case '6': kotensatz(); break;
    case 0xFC: // "ü"
        vortext = s.kurztext();
        nachtext = s.kurztext();
        break;
    case 0xE4: b.zeichen_m = s.byte(); break; // "ä"
    case 0xC4: b.platzmangel_rechts = s.byte(); break; // "Ä"
    case 'l': {
        b.stift_masslinie = s.byte();
        b.stift_hilfslinie = s.byte();
        if (b.stift_masslinie > model::stiftanzahl || b.stift_hilfslinie > model::stiftanzahl) defekt("Stift ungültig");
        trenner_pruefen();
        break;
    }
    case 'e': bemassung(false); break;
    case 'M': bemassung(true); break;
    case 'T': text(); break;
    case 'd':
        fliess_farbe2 = TColor(s.int32());
        fliess_code = s.byte();
        fliess_richtung = s.byte();
        fliess_tiefe = s.byte();
        fliess_abstand = s.byte();
        trenner_pruefen();
        break;
    case 'D': fliesstext(); break;
    case 'G': gruppe_anfang(); break;
    case 'Y': gruppe_ende(); break;
    case 'I':
        if (mit_trennern())
            bild(true);
        else
            bild_alt_datei();
        break;
    case 0xD6: bild(false); break; // "Ö"
    case 0xDC: alphabild(); break; // "Ü"
    case 'i': bild_roh(true); break;
    case 0xF6: bild_roh(false); break; // "ö"
    case 'J': metafile(true); break;
    case 'j': metafile(false); break;
    case 'X': textur(false); break;
    case 'x': textur(true); break;
    case '=': schraffurdefinition(); break;
    case 'Q': ansicht(); break;
    case 'u': blattsatz(); break;
    case 'p': informationen(zuladen); break;
    case 'U': schutzsatz(); break;
    case 'c': palettensatz(); break;
    case 'n': ursprungsatz(); break;
    case 'g': einfache_linienstile(); break;
    case 'h': komplexe_linienstile(); break;
    case '&':
        pw.farbe_editierte_masszahl = TColor(s.int32());
        pw.heftrand_links = s.byte() ? 1 : 0;
        heftrand_symbolgroesse = s.float64_endlich();
        heftrand_gelesen = true;
        trenner_pruefen();
        break;
    case 'm': s.byte(); break;
    case '{':
        if (s.byte() != '|' || s.byte() != '}') defekt("Trenner");
        break;
    case 'Z': return false;
    default: defekt("unbekannter Satz");
    }
    return true;
}

void Tleser::lesen()
{
    zuladen = pw.zuladen_aktiv != 0;
    erste_position = pw.einfuegeposition;

    // Preparation.
    gemerkt.linienfarbe = pw.linienfarbe;
    gemerkt.linienstil = pw.aktueller_linienstil;
    gemerkt.stift = pw.aktueller_stift;
    gemerkt.bemassung = pw.bemassungseinstellungen;
    gemerkt.hintergrund = pw.hintergrund_neu;
    gemerkt.hintergrundfarbe = pw.hintergrundfarbe_neu;
    gemerkt.auswahlrahmen = pw.auswahlrahmen;
    gemerkt.gruppenname = pw.gruppenname;
    gemerkt.zoomfaktor = pw.zoomfaktor;
    gemerkt.versatz_z = pw.versatz_z;
    gemerkt.fuellbitmap = pw.fuellbitmap_neu;
    zoom_echt = pw.zoomfaktor > 0 ? pw.zoomfaktor : 1;
    pw.hintergrund_neu = 0;
    pw.hintergrundfarbe_neu = 0;
    pw.bemassungseinstellungen.masslinienstil = 0;
    pw.bemassungseinstellungen.symbolgroesse = 4;
    pw.dateizugriff = 1;
    // World coordinates go through the adders unchanged.
    pw.zoomfaktor = 1;
    pw.versatz_x = 0;
    pw.versatz_y = 0;
    pw.versatz_z = 0;

    if (!zuladen) {
        model::objektspeicher_leeren();
        erste_position = 0;
        for (int n = 1; n <= model::ansichtenanzahl; ++n) {
            pw.ansichtsnamen[size_t(n)].clear();
            pw.ansichten[size_t(n)] = model::Tansichtdaten{};
        }
        for (auto& n : pw.blattnamen)
            n.clear();
        pw.blattnamen[1] = QStringLiteral("Blatt 1");
        pw.blattanzahl = 1;
        pw.aktuelles_blatt = 1;
        projektdaten_leeren();
        pw.bildtexturnamen.clear();
        pw.bildtexturbilder.clear();
        pw.texturanzahl = 0;
        pw.bildschraffurnamen.clear();
        blattverschiebung = 1;
    } else {
        int n = 0;
        while (n < 63 && !pw.ebenennamen[size_t(n + 1)].isEmpty())
            ++n;
        ebenenverschiebung = n;
        blattverschiebung = std::max(pw.blattanzahl, 1);
    }
    auto& o = platform::oberflaeche();
    o.statustext(platform::stringtabelle(60077));
    o.fortschritt(0);
    o.beschriftung(QStringLiteral("Label16"), QStringLiteral("0") + platform::stringtabelle(60057));

    // Header and fixed blocks.
    kopf();
    if (mit_trennern()) vorschau_ueberspringen();
    freihandblock();
    ebenenblock();
    einstellungsblock();
    if (!zuladen) {
        pw.undoschritt = 0;
        pw.redoschritt = 0;
    }
    model::schritt_beginnen();

    // Records.
    bool ende_gelesen = false;
    while (!s.am_ende()) {
        fortschritt();
        const uint8_t tag = s.byte();
        if (!satz(tag)) {
            ende_gelesen = true;
            break;
        }
    }
    if (mit_trennern()) {
        // The writer always ends with "Z" and the printer's name: without them the file was cut short.
        if (!ende_gelesen) defekt("Ende fehlt");
        druckername = s.kurztext();
        druckername_gelesen = true;
    } else if (ende_gelesen && !s.am_ende()) {
        druckername = s.kurztext();
        druckername_gelesen = true;
    }
    if (zuladen) druckername_gelesen = false;
}

// Moves the elements of positions von..bis by (dx, dy) world units.
void elemente_verschieben(int32_t von, int32_t bis, double dx, double dy)
{
    for (int32_t p = von; p <= bis; ++p) {
        if (auto* l = model::linie_datensatz(p)) {
            l->x1 += dx, l->y1 += dy, l->x2 += dx, l->y2 += dy;
        } else if (auto* b = model::bogen_datensatz(p)) {
            b->mx += dx, b->my += dy;
        } else if (auto* d = model::polygon_datensatz(p)) {
            for (int32_t k = 0; k < d->anzahl && size_t(k) < d->x.size(); ++k)
                d->x[size_t(k)] += dx, d->y[size_t(k)] += dy;
        } else if (auto* z = model::bezier_datensatz(p)) {
            z->x0 += dx, z->y0 += dy, z->x1 += dx, z->y1 += dy, z->x2 += dx, z->y2 += dy, z->x3 += dx, z->y3 += dy;
        } else if (auto* m = model::bemassung_datensatz(p)) {
            m->masspunkt1_x += dx, m->masspunkt1_y += dy, m->masspunkt2_x += dx, m->masspunkt2_y += dy;
            m->masspunkt3_x += dx, m->masspunkt3_y += dy;
            if (m->masstyp != 10) m->masspunkt4_x += dx, m->masspunkt4_y += dy;
            if (m->textposition_x != 0 || m->textposition_y != 0) m->textposition_x += dx, m->textposition_y += dy;
        } else if (auto* g = model::gruppe_datensatz(p)) {
            g->min_x += dx, g->min_y += dy, g->max_x += dx, g->max_y += dy;
        } else if (auto* t = model::text_datensatz(p)) {
            t->x += dx, t->y += dy;
        } else if (auto* f = model::fliesstext_datensatz(p)) {
            f->x += dx, f->y += dy;
        } else if (auto* i = model::bild_datensatz(p)) {
            i->p0x += dx, i->p0y += dy, i->p1x += dx, i->p1y += dy, i->p2x += dx, i->p2y += dy;
        } else if (auto* w = model::metafile_datensatz(p)) {
            w->p0x += dx, w->p0y += dy, w->p1x += dx, w->p1y += dy, w->p2x += dx, w->p2y += dy;
        }
    }
}

void dateien_anlegen(const std::vector<Tschraffurdatei>& dateien, bool& geschrieben)
{
    for (const auto& d : dateien) {
        // Never over an existing file, in any letter case.
        if (QFileInfo::exists(render::datei_ohne_gross_klein(d.pfad))) continue;
        QFile f(d.pfad);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        if (f.write(d.inhalt) == d.inhalt.size() && f.flush()) {
            geschrieben = true;
        } else {
            f.close();
            f.remove();
        }
    }
}

// Hatch check: names no element uses leave the list; names without a
// definition file are listed in "Fehlende Schraffuren".
void schraffuren_pruefen()
{
    std::vector<QString> benutzt;
    auto merken = [&](const model::Tschraffurblock& b) {
        if (!b.schraffurname.isEmpty()) benutzt.push_back(b.schraffurname);
    };
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (auto* b = model::bogen_datensatz(p)) merken(b->schraffur);
        else if (auto* d = model::polygon_datensatz(p)) merken(d->schraffur);
        else if (auto* z = model::bezier_datensatz(p)) merken(z->schraffur);
    }
    std::vector<QString> liste;
    for (const QString& n : pw.bildschraffurnamen)
        if (std::find(benutzt.begin(), benutzt.end(), n) != benutzt.end()) liste.push_back(n);
    QStringList fehlend;
    const QString& code = pw.schraffurkennzahl;
    const bool code_gueltig = render::schraffurkennzahl_gueltig(code);
    for (QString& n : liste) {
        const QString pfad = render::schraffurdatei_pfad(n);
        if (!pfad.isEmpty() && QFileInfo::exists(render::datei_ohne_gross_klein(pfad))) continue;
        if (code_gueltig && n.contains(QStringLiteral("()")) && !n.contains(code) && n.size() >= 10) {
            const QString eigen = n.left(n.size() - 10) + QStringLiteral("()") + code;
            if (QFileInfo::exists(render::datei_ohne_gross_klein(pw.schraffurordner + eigen + QStringLiteral(".DSC")))) {
                n = eigen;
                continue;
            }
        }
        fehlend << (n.contains(QStringLiteral("()")) ? n.left(std::max<qsizetype>(0, n.size() - 10)) : n);
    }
    pw.bildschraffurnamen = liste;
    if (!fehlend.isEmpty())
        platform::oberflaeche().fehlende_schraffuren_zeigen(
            QStringLiteral("Zur fehlerfreien Darstellung dieser Zeichnung fehlen ") + QString::number(fehlend.size()) +
                QStringLiteral(" Schraffurdefinitionen:"),
            fehlend);
}

} // namespace

Tsignatur signatur_erkennen(const QByteArray& kopf)
{
    if (kopf.size() < 7) return Tsignatur::unbekannt;
    return signatur_aus(kopf.constData());
}

bool zeichnungsdaten_lesen(const QByteArray& daten, const QString& ordner)
{
    auto& o = platform::oberflaeche();
    const uint32_t start = platform::tickzaehler();
    pw.ladefehler = 0;
    pw.fehler_gemeldet = 0;
    Tsicherung sicherung(pw.zuladen_aktiv != 0);
    Tleser leser(daten, ordner);
    bool ok = false;
    QString meldung;
    try {
        leser.lesen();
        ok = true;
    } catch (const Tdateidefekt&) {
        meldung = leser.signatur_unbekannt ? platform::stringtabelle(63014) : platform::stringtabelle(60103);
    } catch (const Tabbruch&) {
    } catch (const std::bad_alloc&) {
        meldung = platform::stringtabelle(60103);
    }
    o.statustext(QString());
    o.fortschritt(-1);
    o.beschriftung(QStringLiteral("Label16"), QString());
    if (!ok) {
        sicherung.zurueckspielen();
        pw.ladefehler = 1;
        pw.fehler_gemeldet = 1;
        if (!meldung.isEmpty()) platform::meldung(meldung, platform::Meldungsart::fehler);
        return false;
    }
    sicherung.verwerfen();
    o.beschriftung(QStringLiteral("Label30"),
                   QString::number(platform::tickzaehler() - start) + QStringLiteral("         "));

    // Groups left open are closed, with a word to the user.
    if (leser.offene() > 0) {
        platform::meldung(platform::stringtabelle(63015) + QStringLiteral("\r\n") + platform::stringtabelle(63016) +
                              QString::number(leser.offene()),
                          platform::Meldungsart::fehler);
        platform::meldung(platform::stringtabelle(63017), platform::Meldungsart::information);
        for (int i = 0; i < leser.offene(); ++i) {
            if (!model::gruppenende_hinzufuegen()) break;
            model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
            model::undotausch_setzen(pw.einfuegeposition, 0);
        }
    }

    // Put back what the stream of records only borrowed.
    const auto& g = leser.gemerkt;
    auto& b = pw.bemassungseinstellungen;
    pw.linienfarbe = g.linienfarbe;
    pw.aktueller_linienstil = g.linienstil;
    pw.aktueller_stift = g.stift;
    pw.aktuelle_ebene = g.ebene;
    pw.aktuelle_unterebene = g.unterebene;
    pw.hintergrund_neu = g.hintergrund;
    pw.hintergrundfarbe_neu = g.hintergrundfarbe;
    pw.auswahlrahmen = g.auswahlrahmen;
    pw.gruppenname = g.gruppenname;
    pw.zoomfaktor = g.zoomfaktor;
    pw.versatz_z = g.versatz_z;
    pw.fuellbitmap_neu = g.fuellbitmap;
    b.symbolgroesse = leser.heftrand() ? leser.heftrand_wert() : g.bemassung.symbolgroesse;
    const auto& n = leser.nach_einstellungen;
    b.textlage = n.textlage;
    b.begrenzungsart = n.begrenzungsart;
    b.schriftname = n.schriftname;
    b.texthoehe = n.texthoehe;
    b.nachkommastellen = n.nachkommastellen;
    b.masslinienueberstand = n.masslinienueberstand;
    b.hilfslinienueberstand = n.hilfslinienueberstand;
    b.hilfslinienlaenge = n.hilfslinienlaenge;
    b.begrenzungsgroesse = n.begrenzungsgroesse;
    b.stift_begrenzung = n.stift_begrenzung;
    b.masslinienstil = g.bemassung.masslinienstil;
    b.keine_nullen = g.bemassung.keine_nullen;
    b.ohne_masslinie = g.bemassung.ohne_masslinie;
    b.bezugshoehe = g.bemassung.bezugshoehe;
    b.textstil = g.bemassung.textstil;

    // Older generations store positions relative to the sheet: only what
    // this read added moves.
    if (leser.signatur() != Tsignatur::zei01 && leser.signatur() != Tsignatur::ku100)
        elemente_verschieben(leser.start_position() + 1, pw.einfuegeposition, pw.blatt_x, pw.blatt_y);

    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        model::auswahlmarke_setzen(p, 0);
    pw.auswahl_vorhanden = 0;
    pw.dateizugriff = 0;

    bool datei_geschrieben = false;
    dateien_anlegen(leser.schraffurdateien, datei_geschrieben);
    if (leser.blattgroesse_geaendert) o.druckerseite_einrichten();
    if (leser.druckername_gelesen && !leser.druckername.isEmpty()) o.drucker_waehlen(leser.druckername);
    o.ereignisse_verarbeiten();
    o.zeichnung_geladen();
    if (datei_geschrieben) o.schraffurliste_fuellen();
    schraffuren_pruefen();
    return true;
}

void zeichnungsdatei_lesen(const QString& dateiname)
{
    QFile datei(dateiname);
    QByteArray daten;
    bool gelesen = false;
    if (datei.open(QIODevice::ReadOnly)) {
        try {
            daten = datei.readAll();
            gelesen = datei.error() == QFileDevice::NoError;
        } catch (const std::bad_alloc&) {
        }
    }
    if (!gelesen) {
        pw.ladefehler = 1;
        pw.fehler_gemeldet = 1;
        platform::meldung(platform::stringtabelle(60103), platform::Meldungsart::fehler);
        return;
    }
    zeichnungsdaten_lesen(daten, QFileInfo(dateiname).absolutePath());
}

bool zeichnungsdatei_vorschau_lesen(const QString& dateiname, QImage& vorschau, QStringList& informationen)
{
    vorschau = QImage();
    informationen.clear();
    QFile datei(dateiname);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    const QByteArray daten = datei.readAll();
    const Tsignatur sig = signatur_erkennen(daten);
    if (sig == Tsignatur::unbekannt) return false;
    // Only the separated formats carry a preview and the 47 fields.
    if (sig != Tsignatur::zei01 && sig != Tsignatur::ku100) return true;
    try {
        Tlesestrom s(daten);
        s.setzen(9);
        uint16_t version = s.uint16();
        if (sig == Tsignatur::ku100 && version == 2) version = 1;
        s.ueberspringen(1 + 4);
        s.ueberspringen(qsizetype(s.byte()) * 8);
        const qsizetype beginn = s.position();
        if (!s.trenner()) {
            s.setzen(beginn);
            const QByteArray bmp = s.blob();
            vorschau = bild_dekodieren(bmp, "BMP");
            if (!s.trenner()) return true;
        }
        // Freehand block.
        if (version >= 1) {
            s.ueberspringen((version <= 2 ? 49 : 0) + 18 + (version <= 2 ? 31 * 64 : 0));
            if (!s.trenner()) return true;
            if (version <= 2) {
                for (int i = 0; i < 20; ++i)
                    s.kurztext();
                if (!s.trenner()) return true;
            }
        }
        // Layer block.
        s.byte();
        while (!s.kurztext().isEmpty()) {
            s.ueberspringen(1 + 8 + 1 + 1);
            while (!s.kurztext().isEmpty())
                s.byte();
        }
        s.ueberspringen(2);
        if (!s.trenner()) return true;
        // Settings block.
        s.ueberspringen((version < 3 ? 72 : 0) + 1 + 8 + 3 + 10 + 6 + 1 + 16 + 8 + 1 + 4);
        s.kurztext();
        if (version >= 8) s.byte();
        if (!s.trenner()) return true;
        // Records before "p": "&", views and sheets.
        const int felder = (sig == Tsignatur::zei01 && version >= 2) ? projektdaten_gespeichert : projektdaten_alt;
        while (!s.am_ende()) {
            const uint8_t tag = s.byte();
            if (tag == 'p') {
                for (int z = 0; z < felder; ++z)
                    informationen << s.langtext();
                return true;
            }
            if (tag == '&') {
                s.ueberspringen(4 + 1 + 8);
            } else if (tag == 'Q') {
                s.kurztext();
                if (s.int32() != ansichtslaenge) return true;
                s.ueberspringen(ansichtslaenge);
            } else if (tag == 'u') {
                const int32_t n = s.int32();
                if (n < 0 || n > 128) return true;
                for (int k = 0; k < n; ++k) {
                    s.kurztext();
                    s.ueberspringen(16);
                }
                s.ueberspringen(4);
            } else {
                return true;
            }
            if (!s.trenner()) return true;
        }
    } catch (const Tdateidefekt&) {
    }
    return true;
}

} // namespace files
