#pragma once
// Layer and sub-layer tables as the dialogs and commands change them:
// creating, renaming, rescaling, protecting, exchanging and deleting. The
// tables of pw are the only truth; the window mirrors them in its menus and
// lists afterwards. Numbers are 1..64 without gaps; a layer (sub-layer)
// exists when it has a name. None of these redraws.

#include <QString>
#include <cstdint>
#include <vector>

namespace model {

bool ebene_vorhanden(int l);
bool unterebene_vorhanden(int l, int s);
int ebenen_zaehlen();
int unterebenen_zaehlen(int l);
// The first free number, 0 when all 64 exist.
int erste_freie_ebene();
int erste_freie_unterebene(int l);

// The default names ("Ebene 3", "Unterebene 2").
QString ebene_standardname(int l);
QString unterebene_standardname(int s);

// A new layer at the first free number with the given sub-layers (at least
// sub-layer 1; empty names take the default name, at most 64), made
// current with sub-layer 1; massstab 0 means the drawing scale. Returns the
// number, 0 when all 64 layers exist. Marks the drawing changed.
int ebene_anlegen(const QString& name, const std::vector<QString>& unterebenen, double massstab);
// A new sub-layer of the current layer, made current. 0 when all 64 exist.
int unterebene_anlegen(const QString& name);

// An empty name gives the layer its default name.
void ebene_umbenennen(int l, const QString& name);
// An empty name keeps the old one.
void unterebene_umbenennen(int l, int s, const QString& name);

// The scale in effect for layer l: its own, or the drawing scale.
double ebenenmassstab_wirksam(int l);
// Unit factor times the current layer's scale: a world length times it is
// the number an option field shows (never 0).
double anzeigefaktor();
// Sets the layer's own scale (0 = the drawing scale) and rescales its
// elements about the user origin so that their real size stays: one undo
// step over exactly the elements on layer l, each scaled once, whatever
// groups they sit in. Returns true when elements changed.
bool ebenenmassstab_aendern(int l, double neuer_massstab);

// The fillet radius, the chamfer length and the construction and guide-line
// distances are world lengths meant at the scale of the current layer. When
// that scale has changed since the last call (another layer, a new scale of
// the layer, the drawing scale, an opened drawing), they are rescaled so that
// their real size stays. The first call only notes the scale.
void werkzeuglaengen_nachfuehren();
// Notes the scale now in effect without rescaling (the lengths just read
// from the settings are meant at it).
void werkzeuglaengen_massstab_merken();
// While one lives, nothing is rescaled: a layer that stands in for the
// current one for a moment is no change of the current layer.
struct Twerkzeuglaengen_halten {
    Twerkzeuglaengen_halten();
    ~Twerkzeuglaengen_halten();
    Twerkzeuglaengen_halten(const Twerkzeuglaengen_halten&) = delete;
    Twerkzeuglaengen_halten& operator=(const Twerkzeuglaengen_halten&) = delete;
};

// Protection; true when the protection now stops editing a selection (the
// caller then clears it).
void ebene_schuetzen(int l, bool an);
void unterebene_schuetzen(int l, int s, bool an);
bool ebene_geschuetzt(int l);
bool unterebene_geschuetzt(int l, int s);

// Makes layer l (sub-layer s of the current layer) current; remembers the
// sub-layer of the layer left. A layer whose remembered sub-layer is 0
// comes back with sub-layer 1.
void ebene_aktuell_setzen(int l);
void unterebene_aktuell_setzen(int s);

// Exchange two layers (two sub-layers of layer l) completely: names and
// settings, the numbers stored in every element (current and undone
// versions alike, so undo and redo keep the numbering) and every stored
// view. No undo step; the drawing is marked changed.
void ebenen_tauschen(int a, int b);
void unterebenen_tauschen(int l, int a, int b);

// Deletes the elements of layer l for good and closes the gap in every
// table and in views 1..24. The last layer cannot be deleted (false).
bool ebene_loeschen(int l, int16_t laufende_funktion);
// The same for sub-layer s of the current layer; deleting its last
// sub-layer deletes the layer (false when that is the only layer).
bool unterebene_loeschen(int s, int16_t laufende_funktion);

} // namespace model
