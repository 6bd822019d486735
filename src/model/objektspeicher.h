#pragma once
// The element store: one sequence of drawing positions 1..pw.objektanzahl in
// drawing order, per position the kind, the slot of its record, the marks and
// the undo bytes, and one record table per record type. Free functions over
// module state (`speicher`); counters live in the program-wide block `pw`.
//
// New elements go in through model/einfuegen.h (world coordinates, attribute
// record, undo marks stamped, new position returned). The adders below keep
// the old contract: the new element stands at pw.einfuegeposition and the
// caller stamps it with undoschritt_setzen(pw.einfuegeposition,
// pw.undoschritt) and undotausch_setzen(pw.einfuegeposition, 0). An adder
// returns false when it refused (zero radius, equal dimension points) or the
// store could not grow; nothing has changed then.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "model/elementdaten.h"
#include "model/funktionen.h"
#include "model/slotbelegung.h"
#include "platform/farbe.h"

namespace model {

// Zeroed memory for blocks of plain records; large blocks are mapped in huge
// pages where the system offers them. Throws std::bad_alloc.
void* rohspeicher_holen(size_t bytes);
void rohspeicher_freigeben(void* p, size_t bytes);

// Records kept in blocks of 2^Bits entries: growing a table adds blocks and
// never moves the records already there. Blocks of plain records (no strings)
// come zeroed from the system, so a large drawing touches their memory once.
template <class T, int Bits>
class Tblockliste {
    static constexpr bool roh = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
    struct Freigabe {
        void operator()(T* p) const
        {
            if constexpr (roh)
                rohspeicher_freigeben(p, blockgroesse * sizeof(T));
            else
                delete[] p;
        }
    };
    using Block = std::unique_ptr<T[], Freigabe>;

public:
    static constexpr size_t blockgroesse = size_t(1) << Bits;

    Tblockliste() { groesse_setzen(1); }
    Tblockliste(Tblockliste&&) noexcept = default;
    Tblockliste& operator=(Tblockliste&&) noexcept = default;

    T& operator[](size_t i) { return bloecke[i >> Bits][i & (blockgroesse - 1)]; }
    const T& operator[](size_t i) const { return bloecke[i >> Bits][i & (blockgroesse - 1)]; }
    size_t size() const { return anzahl; }

    // Entries 0..n - 1 usable; new blocks hold fresh (zero) records.
    void groesse_setzen(size_t n)
    {
        const size_t noetig = (n + blockgroesse - 1) >> Bits;
        bloecke.reserve(noetig);
        while (bloecke.size() < noetig) bloecke.push_back(neuer_block());
        bloecke.resize(noetig);
        anzahl = n;
    }

private:
    static Block neuer_block()
    {
        if constexpr (roh) {
            return Block(static_cast<T*>(rohspeicher_holen(blockgroesse * sizeof(T))));
        } else {
            return Block(new T[blockgroesse]());
        }
    }
    std::vector<Block> bloecke;
    size_t anzahl = 0;
};

// One record table: slots 0..kapazitaet, slot 0 never used.
template <class T, int Bits = 10>
struct Tdatentabelle {
    using Datensatz = T;
    explicit Tdatentabelle(int32_t schritt = 1023) : wachstum(schritt) {}
    Tblockliste<T, Bits> eintraege;
    Tslotbelegung belegung;
    int32_t kapazitaet = 0;
    int32_t wachstum;

    bool belegt(int32_t slot) const { return slot > 0 && slot <= kapazitaet && belegung.belegt(slot); }
    int32_t slotanzahl() const { return kapazitaet + 1; }
    // f(slot) for every occupied slot, ascending; f may free the slot it is given.
    template <class F>
    void belegte_durchlaufen(F&& f) const
    {
        for (int64_t s = belegung.erster_belegter(1); s >= 1 && s <= kapazitaet; s = belegung.erster_belegter(s + 1))
            f(int32_t(s));
    }
};

struct Tobjektspeicher {
    // Highest usable index of the per-position arrays (each has + 1 entries).
    int32_t positionskapazitaet = 0;
    // Highest position opened since the arrays were last cleared: the
    // entries above it are all zero.
    int32_t hoechste_position = 0;
    // No position below this carries a selection mark or a partial mark:
    // the selection walks of a large plan start here. Every write that may
    // set a mark or move one down lowers it; only a full deselect raises it.
    int32_t markiert_ab = 1;
    std::vector<Tobjektart> objektarten = std::vector<Tobjektart>(1);
    std::vector<int32_t> objektindex = std::vector<int32_t>(1);
    std::vector<uint8_t> markierungen = std::vector<uint8_t>(1);
    std::vector<uint8_t> teilmarkierungen = std::vector<uint8_t>(1);
    std::vector<uint8_t> markierungskopie = std::vector<uint8_t>(1);
    std::vector<uint8_t> auswahlsicherung = std::vector<uint8_t>(1);
    std::vector<int8_t> undostufen = std::vector<int8_t>(1);
    // Raised by every write to undostufen: what is derived from the undo
    // states (the index's group depths) knows when to count again.
    uint64_t undostand = 0;
    std::vector<int8_t> undotausch = std::vector<int8_t>(1);
    std::vector<uint8_t> fixierungen = std::vector<uint8_t>(1);
    std::vector<uint8_t> fangmarken = std::vector<uint8_t>(1);
    std::vector<uint8_t> schnittmarken = std::vector<uint8_t>(1);

    Tdatentabelle<Tliniendaten, 15> liniendaten{32767};
    Tdatentabelle<tbogendaten> bogendaten{2047};
    Tdatentabelle<Tbezierdaten> bezierdaten{2047};
    Tdatentabelle<Tpolygondaten> polygondaten{1023};
    Tdatentabelle<Ttextdaten> textdaten{1023};
    Tdatentabelle<tmessdaten> messdaten{1023};
    Tdatentabelle<tgruppendaten> gruppendaten{4095};
    Tdatentabelle<Tbilddaten> bilddaten{1023};
    Tdatentabelle<Tfliestextdaten> fliestextdaten{1023};
    Tdatentabelle<Tmetafiledaten> metafiledaten{1023};

    // State of the undo buttons as last reported to the user interface.
    bool undo_moeglich = false;
    bool redo_moeglich = false;
    // Test seam: a table or the per-position arrays cannot grow beyond this
    // many entries (0 = no limit), as if memory ran out.
    int64_t wachstumsgrenze = 0;
};

extern Tobjektspeicher speicher;

constexpr int32_t positionswachstum = 65535;

// ---- Store-wide routines ----
void objektspeicher_initialisieren();
void objektspeicher_leeren();
// A deep copy of the store (its tables hold their records in blocks that
// only move), to put the drawing back when a change fails halfway.
Tobjektspeicher objektspeicher_kopie(const Tobjektspeicher& q);
bool positionen_erweitern();
bool liniendaten_erweitern();
bool bogendaten_erweitern();
bool bezierdaten_erweitern();
bool polygondaten_erweitern();
bool textdaten_erweitern();
bool messdaten_erweitern();
bool gruppendaten_erweitern();
bool bilddaten_erweitern();
bool fliestextdaten_erweitern();
bool metafiledaten_erweitern();

// ---- Per-position accessors (no range checks; pass valid positions) ----
inline Tobjektart objektart_lesen(int32_t p) { return speicher.objektarten[size_t(p)]; }
void objektart_setzen(int32_t p, Tobjektart art);
inline int8_t undoschritt_lesen(int32_t p) { return speicher.undostufen[size_t(p)]; }
inline void undoschritt_setzen(int32_t p, int8_t s)
{
    speicher.undostufen[size_t(p)] = s;
    ++speicher.undostand;
}
inline int8_t undotausch_lesen(int32_t p) { return speicher.undotausch[size_t(p)]; }
inline void undotausch_setzen(int32_t p, int8_t t) { speicher.undotausch[size_t(p)] = t; }
inline uint8_t auswahlmarke_lesen(int32_t p) { return speicher.markierungen[size_t(p)]; }
void auswahlmarke_setzen(int32_t p, uint8_t wert);
// A mark may stand at p or above from now on (see markiert_ab).
inline void markierungsgrenze_senken(int32_t p)
{
    if (p < speicher.markiert_ab) speicher.markiert_ab = p < 1 ? 1 : p;
}
inline uint8_t fixiermarke_lesen(int32_t p) { return speicher.fixierungen[size_t(p)]; }
inline void fixiermarke_setzen(int32_t p, uint8_t wert) { speicher.fixierungen[size_t(p)] = wert; }
inline uint8_t teilauswahlmarke_lesen(int32_t p) { return speicher.teilmarkierungen[size_t(p)]; }
inline void teilauswahlmarke_setzen(int32_t p, uint8_t wert)
{
    speicher.teilmarkierungen[size_t(p)] = wert;
    if (wert) markierungsgrenze_senken(p);
}
inline uint8_t suchmarke_lesen(int32_t p) { return speicher.fangmarken[size_t(p)]; }
inline void suchmarke_setzen(int32_t p, uint8_t wert) { speicher.fangmarken[size_t(p)] = wert; }
uint8_t bemassungsart_lesen(int32_t p);
QString gruppenname_lesen(int32_t p);
bool punkt_im_ziehrahmen_pruefen(double x, double y);
bool linienstile_91_bis_124_vorhanden();

// True when the element at p is current: 0 < step <= undoschritt.
bool objekt_aktuell(int32_t p);

// Direct record access for the renderer and other readers: the record of the
// element at p, or nullptr when p is out of range, of another kind or empty.
// References stay valid only until the next add.
Tliniendaten* linie_datensatz(int32_t p);
tbogendaten* bogen_datensatz(int32_t p);
Tpolygondaten* polygon_datensatz(int32_t p);
Tbezierdaten* bezier_datensatz(int32_t p);
tmessdaten* bemassung_datensatz(int32_t p);
tgruppendaten* gruppe_datensatz(int32_t p);
Ttextdaten* text_datensatz(int32_t p);
Tfliestextdaten* fliesstext_datensatz(int32_t p);
Tbilddaten* bild_datensatz(int32_t p);
Tmetafiledaten* metafile_datensatz(int32_t p);

// ---- Adders (view coordinates in, world stored) ----
bool linie_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2);
bool leere_linie_hinzufuegen();
bool linie3d_hinzufuegen(TColor farbe, double x1, double y1, double z1, double x2, double y2, double z2);
bool linie_art11_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2);
bool linie_art12_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2);
bool linie_art14_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2);
bool linie_art15_hinzufuegen(TColor farbe, double x1, double y1, double x2, double y2);
bool bogen_hinzufuegen(TColor farbe, double mx, double my, double rx, double ry, float start, float ende,
                       float drehung);
bool polygon_hinzufuegen(TColor farbe);
bool bezier_hinzufuegen(TColor farbe, double x0, double y0, double x1, double y1, double x2, double y2,
                        double x3, double y3);
bool spline_hinzufuegen(TColor farbe);
bool verlauf_hinzufuegen(uint8_t verlaufsart, TColor farbe1, TColor farbe2, uint8_t option1, uint8_t option2);
bool gruppenanfang_hinzufuegen();
bool gruppenende_hinzufuegen();
bool text_hinzufuegen(const QString& text, const QString& schriftart, double x, double y, float groesse,
                      float groesse2, float winkel, uint8_t fett, uint8_t kursiv, uint8_t unterstrichen,
                      uint8_t stil4, uint8_t stil5, uint8_t stil6, TColor farbe);
bool fliesstext_hinzufuegen(const QString& schriftart, uint8_t zeilenanzahl, double x, double y, float breite,
                            float groesse, float winkel, uint8_t ausrichtung, TColor farbe, TColor farbe2,
                            uint8_t verlaufscode, uint8_t richtung3d, uint8_t tiefe3d, uint8_t zeilenabstand);
// Corners are world coordinates divided by the zoom (they are multiplied by it).
bool bitmap_hinzufuegen(TColor farbe, const QImage& bild, double p0x, double p0y, double p1x, double p1y,
                        double p2x, double p2y, uint8_t transparent);
bool bitmap_aus_stream_hinzufuegen(TColor farbe, const QByteArray& png, double p0x, double p0y, double p1x,
                                   double p1y, double p2x, double p2y, uint8_t transparent);
bool metafile_hinzufuegen(TColor farbe, const QByteArray& metafile, double p0x, double p0y, double p1x,
                          double p1y, double p2x, double p2y);
bool bild_duplizieren(int32_t p);
bool metafile_duplizieren(int32_t p);

// ---- Deleting (physical, not undoable) ----
void objektdaten_freigeben(int32_t p);
void objekt_entfernen(int32_t p);
void auswahl_entfernen(int16_t laufende_funktion);
// Deselects everything (auswahl.cpp): selected and partly-selected marks,
// picked elements, grip-point mode; a partial redraw of the old selection box,
// or a full one unless laufende_funktion is a drawing tool that keeps its input
// on the screen.
void auswahl_aufheben(int16_t laufende_funktion);

// ---- Undo and redo ----
void schritte_zuruecksetzen();
void schritt_beginnen();
void schritt_zurueck();
void schritt_vor();
// Undoes the last step, which must be the newest, and forgets it: no redo
// brings it back (a command that failed halfway).
void schritt_verwerfen();
void auswahl_loeschen();
// laufende_funktion: the tool running now. While a move goes on under the
// tool that made the last copy, the move stays in that copy (one undo step).
void aenderungskopie_anlegen(int laufende_funktion = fnr::keine);
void redozweig_verwerfen();
void versionen_bereinigen();

// ---- Integrity check and emergency save ----
void datenstruktur_pruefen();
void notsicherung_speichern();

} // namespace model
