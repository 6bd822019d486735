#pragma once
// The reader of one drawing file: its state and its record readers, split
// over zeichnungsdatei_leser*.cpp (fixed blocks and the record loop, element
// records, drawing-wide records). zeichnungsdatei_lesen.cpp runs it inside
// the all-or-nothing frame.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "files/elementsaetze.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_rahmen.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/einfuegen.h"
#include "model/elementdaten.h"
#include "model/programmwerte.h"

namespace files::intern {

using model::pw;

using saetze::koordinatengrenze;
// Largest picture accepted from a file (pixels).
constexpr int bildgrenze = 32768;
constexpr int bild_speichergrenze_mb = 1024;

[[noreturn]] inline void defekt(const char* grund) { throw Tdateidefekt{grund}; }

Tsignatur signatur_aus(const char* d);
// A picture from bytes; null when the bytes are no picture or too large.
QImage bild_dekodieren(const QByteArray& daten, const char* format = nullptr);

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
    QStringList verworfene_schraffuren;            // definitions not taken (named to the user)
    bool signatur_unbekannt = false;
    bool blattgroesse_geaendert = false;
    QString druckername;
    bool druckername_gelesen = false;
    bool linienstile_gelesen = false; // "g" or "h": the line-style pictures are redrawn

private:
    // ---- helpers ----
    bool mit_trennern() const { return sig == Tsignatur::zei01 || sig == Tsignatur::ku100; }
    bool transparenz_vorhanden() const { return version >= 4 || neue_regeln; }
    // How this file lays out its element records (known once the header is read).
    const saetze::Tsatzformat& format() const { return satzformat; }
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
    // The stream's attributes for the next element, in the current undo step
    // (a metafile begins a step of its own).
    model::Tattribute attribute(TColor farbe) const { return model::mit_farbe(strom, farbe, pw.undoschritt); }
    model::Tattribute attribute() const { return attribute(strom.farbe); }
    void neues_element(int32_t p) const { model::fixiermarke_setzen(p, fixmarke); }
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
    using Tschraffurfelder = saetze::Tflaechenfelder;
    // The drawing's rules for the fill fields read.
    void schraffurblock_pruefen(Tschraffurfelder& f);
    // Style rules of old hatch records; returns the style of this element.
    int16_t schraffurstil_anwenden(Tschraffurfelder& f);
    // Vertices 1..n the record left in the shared point buffers.
    static std::vector<QPointF> punkte(int32_t n);
    void schraffur_setzen(model::Tschraffurblock& b, const Tschraffurfelder& f, bool lang, uint8_t transparenz);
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
    saetze::Tsatzformat satzformat;
    int32_t erste_position = 0; // einfuegeposition before the read

    // Current values of the record stream: colour, style, pen and layer
    // start as the user's and the file header's and change by record.
    model::Tattribute strom;
    model::Thintergrund hintergrund;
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
        model::Tbemassungsstil bemassung;
        model::Trechteck auswahlrahmen; // the group boxes are measured through it
        double zoomfaktor = 1;
        int32_t versatz_z = 0;
    } gemerkt;
    model::Tbemassungsstil nach_einstellungen; // the ten settings of step 12
    bool zuladen_modus() const { return zuladen; }
    Tsignatur signatur() const { return sig; }
    int32_t start_position() const { return erste_position; }
    int offene() const { return offene_gruppen; }
    bool heftrand() const { return heftrand_gelesen; }
    double heftrand_wert() const { return heftrand_symbolgroesse; }
};

} // namespace files::intern
