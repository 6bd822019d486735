/*
 * Keeps the content and selection counters and condenses everything that decides what shows into
 * one comparable key. The switches go into a hash, while the counters and the counts of the store
 * stay separate fields. A caller keeps the key beside its result and works the result out again
 * when a new key differs.
 */
#include "model/anzeigestand.h"

#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <cstring>
#include <type_traits>

namespace model {

namespace {
// Not registered states: a reset must not take them back (see the header).
uint64_t stand = 0;
uint64_t auswahl = 0;

// FNV-1a over the bytes of plain values.
struct Tstreuwert {
    uint64_t h = 14695981039346656037ull;
    void bytes(const void* d, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(d);
        // Each byte is mixed in before the multiplication, so the result depends on the order of
        // the values as well as on their content.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    Tstreuwert& operator<<(const T& wert)
    {
        // The raw bytes are hashed, so a type that holds pointers to its data, such as QString,
        // must not get in here.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&wert, sizeof wert);
        return *this;
    }
};
} // namespace

uint64_t anzeigestand() { return stand; }
void anzeigestand_erhoehen() { ++stand; }
uint64_t auswahlstand() { return auswahl; }
void auswahlstand_erhoehen() { ++auswahl; }

Tanzeigeschluessel anzeigeschluessel()
{
    // Everything objekt_sichtbar_pruefen and the kind tests read besides the
    // store and the selection, for the surface's canvas.
    Tstreuwert s;
    // A switch that the visibility test reads must also be in this list, or changing it leaves the
    // key equal and a stored result stays in use.
    s << pw.metafile_export_aktiv << pw.export_nur_ebene << pw.export_nur_unterebene << pw.aktuelle_ebene
      << pw.aktuelle_unterebene << pw.aktuelle_unterebenen << pw.alles_sichtbar << pw.hilfslinien_auf_ebenen
      << pw.ebenenanzeigemodus << pw.ebenensichtbarkeit << pw.unterebenenanzeigemodus << pw.sichtbar_linien
      << pw.sichtbar_texturen << pw.sichtbar_flaechen << pw.sichtbar_schraffuren << pw.sichtbar_texte
      << pw.sichtbar_vermassung << pw.sichtbar_bitmaps << pw.sichtbar_verlaeufe << pw.sichtbar_hilfslinien
      << pw.sichtbar_symbole << pw.sichtbar_kurven << pw.transparenz_anzeigen << pw.druckvorgang_aktiv
      << pw.druck_ohne_hilfslinien << pw.druck_nur_auswahl;
    Tanzeigeschluessel k;
    k.stand = stand;
    k.undostand = speicher.undostand;
    k.schalter = s.h;
    k.objektanzahl = pw.objektanzahl;
    k.einfuegeposition = pw.einfuegeposition;
    k.undoschritt = pw.undoschritt;
    k.auswahlstand = auswahl;
    k.auswahl_vorhanden = pw.auswahl_vorhanden;
    return k;
}

bool gleiche_zeichnung(const Tanzeigeschluessel& a, const Tanzeigeschluessel& b)
{
    // The selection fields are made equal first, so the comparison covers all the others,
    // including fields added later.
    Tanzeigeschluessel x = a;
    x.auswahlstand = b.auswahlstand;
    x.auswahl_vorhanden = b.auswahl_vorhanden;
    return x == b;
}

} // namespace model
