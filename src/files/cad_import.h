#pragma once
// Import of foreign CAD drawings: DXF (through dxflib), HPGL plot files and
// SVG. Each reader fills the same entity model (Tcadzeichnung) without
// touching the drawing; the conversion then walks the model space, expands
// block inserts with their transforms and adds the entities as elements of a
// new layer named after the file, one sub-layer per CAD layer, as one undo
// step. A file that cannot be read leaves the drawing as it was.
//
// Coordinates: one drawing unit of the file becomes `faktor` millimetres on
// the sheet, measured from the drawing's coordinate origin, y upwards (the
// inverse of the DXF export).

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/fliesstext.h"

namespace files {

enum class Tcadformat : uint8_t { keins, dxf, hpgl, svg, dwg, cgm };

enum class Tcadart : uint8_t {
    punkt,
    linie,
    flaeche,   // solid or trace: corners 1, 2, 3, 4 with 3 and 4 crossed
    flaeche3d, // 3D face: corners in outline order
    kreis,
    bogen,
    ellipse,
    polylinie,
    spline,
    text,
    einfuegung,
};

struct Tcadpunkt {
    double x = 0, y = 0, z = 0;
};

// Colours are AutoCAD colour numbers: 256 by layer, 0 by block; a true
// colour (0xRRGGBB) wins when set. Line weights in 1/100 mm: -1 by layer,
// -2 by block, -3 the default. Line types index `linientypen`: -1 by layer,
// -2 by block.
struct Tcadelement {
    Tcadart art = Tcadart::linie;
    uint8_t flags = 0;   // polyline: bit 0 closed; spline: bit 0 fit points
    int16_t farbe = 256;
    int32_t echtfarbe = -1;
    int16_t staerke = -1;
    int32_t linientyp = -1;
    int32_t ebene = 0;        // index into Tcadzeichnung::ebenen
    uint32_t erster = 0;      // first point in Tcadzeichnung::punkte
    uint32_t anzahl = 0;      // number of points
    // Circle and arc: radius, start and end angle (degrees). Ellipse: axis
    // ratio, start and end parameter (radians); its second point is the end
    // of the major axis relative to the centre. Text: height, rotation
    // (degrees). Insert: x scale, y scale, rotation (degrees).
    double a = 0, b = 0, c = 0;
    double zs = 1;                        // insert: z scale
    int32_t verweis = -1;                 // text: index into texte; insert: block index
    uint16_t spalten = 1, zeilen = 1;     // insert arrays
    double spaltenabstand = 0, zeilenabstand = 0;
};

struct Tcadebene {
    std::string name;       // raw bytes of the file
    int16_t farbe = 7;
    int32_t echtfarbe = -1;
    int16_t staerke = -3;
    int32_t linientyp = -3; // -3: continuous
};

struct Tcadblock {
    std::string name;
    Tcadpunkt basis;
    std::vector<Tcadelement> elemente;
    bool definiert = true; // false: only named by an insert
};

// Flags of a polyline the reader made of points (a plotted pen path, a
// curve of an SVG path): such entities go into the text dump. A further part
// of the same path carries `cad_flach_teil` too.
constexpr uint8_t cad_flach = 2, cad_flach_teil = 4;

// A layout (sheet) of the file: the model space or one paper space.
struct Tcadblatt {
    std::string name;                 // raw bytes of the file
    std::vector<Tcadelement> elemente; // empty while it is the current one (then in `modell`)
};

struct Tcadzeichnung {
    Tcadformat format = Tcadformat::keins;
    bool utf8 = false;            // text bytes are UTF-8 (else Windows-1252)
    int punktmodus = 0;           // point display mode of the file
    int einheiten = 0;            // drawing units of the file ($INSUNITS; 0: not stated)
    std::vector<Tcadebene> ebenen;          // index 0 is layer "0"
    std::vector<std::string> linientypen;   // upper-case names
    std::vector<Tcadblock> bloecke;
    std::vector<Tcadelement> modell;        // the current layout (the model space unless another is chosen)
    std::vector<Tcadblatt> blaetter;        // all layouts, model space first; empty: the model space alone
    int32_t blatt = 0;                      // the current layout
    std::vector<Tcadpunkt> punkte;
    std::vector<double> woelbungen;         // bulge per point (polylines)
    std::vector<std::string> texte;         // raw bytes
    int64_t uebersprungen = 0;              // entities refused while reading

    int32_t ebene(const std::string& name);
    int32_t linientyp(const std::string& name);
    int32_t block(const std::string& name) const;
    QString text(const std::string& roh) const;
    // Appends a point (with its bulge); false when the model is full.
    bool punkt(double x, double y, double z, double woelbung = 0);

    std::unordered_map<std::string, int32_t> ebenenindex, linientypindex, blockindex;
};

// The layouts of the file, model space first (at least one name).
QStringList cad_layouts_auflisten(const Tcadzeichnung& z);
// Makes layout `i` the current one, whose entities the walk, the extent and
// the conversion then see. False for an index out of range.
bool cad_layout_setzen(Tcadzeichnung& z, int i);

// The text dump of the current layout: the point lists of the entities the
// reader flattened, as the file holds them, CR LF lines in Windows-1252.
// Empty, with `zu_gross` set, when the limits of the walk refuse the layout.
QByteArray cad_textauszug(const Tcadzeichnung& z, bool* zu_gross = nullptr);
// Writes the dump; on failure false with a German message, and a file that
// was there stays as it was.
bool cad_textauszug_speichern(const QByteArray& auszug, const QString& pfad, QString* fehler = nullptr);

// Largest number of points a file may bring, and of elements one import
// may make: a broken or hostile count is refused, not allocated.
constexpr int64_t cad_hoechstpunkte = 20'000'000;
constexpr int64_t cad_hoechstelemente = 3'000'000;
// Coordinates beyond this (or no number) are refused.
constexpr double cad_hoechstwert = 1e15;

// What one walk over the expanded drawing may cost before the import is
// refused as too large: element visits, the points behind them, block
// placements, the elements the conversion makes and the text characters it
// copies. Together they keep an import within about a gigabyte. The fuzz
// harness lowers it so that each input stays quick under the sanitizers.
struct Tcadbudget {
    int64_t besuche = 2 * cad_hoechstelemente;
    int64_t punkte = cad_hoechstpunkte;
    int64_t platzierungen = 2'000'000;
    int64_t elemente = cad_hoechstelemente;
    int64_t zeichen = 20'000'000;
};
extern Tcadbudget cad_budget;

// The limit of `Tcadbudget` a drawing passed (`keine`: within all of them).
enum class Tcadgrenze : uint8_t { keine, besuche, punkte, platzierungen, elemente, zeichen };

// The paragraphs of a DXF multi-line text without its format codes. With
// `hoechstens` >= 0 the text stops after that many characters of the result
// (`gekuerzt` tells whether it did).
QStringList cad_mtext_absaetze(const QString& t, qsizetype hoechstens = -1, bool* gekuerzt = nullptr);

// What one text of the file may become: as much as a flow text holds, and
// what the drawing file and the text tools keep of it.
constexpr int cad_text_hoechstzeilen = model::fliesstext_hoechstzeilen;
constexpr int cad_zeilen_hoechstlaenge = model::fliesstext_zeilen_hoechstlaenge;

// The lines the texts of a file become, made once per text (a block's texts
// come again with every insert, and then share them): at most
// cad_text_hoechstzeilen lines of at most cad_zeilen_hoechstlaenge
// characters. A longer paragraph is broken after a blank (the line keeps it,
// so the lines read as one paragraph again), a longer word where the line
// ends; what does not fit is left off and the text counted in `gekuerzt`.
class Tcadtexte {
public:
    explicit Tcadtexte(const Tcadzeichnung& z) : z(z) {}
    struct Tzeilen {
        std::vector<QString> zeilen{QString()}; // 1..n; entry 0 unused
        std::vector<QString> formate{QString()}; // one style character ("0") per character
        double breite = -1;                     // widest line in a 100-pixel Arial; < 0: not measured
        bool gekuerzt = false;
    };
    // The lines of text entity `e` (its `verweis` in range).
    Tzeilen& zeilen(const Tcadelement& e);
    // Texts of the file that were cut so far.
    int64_t gekuerzt = 0;

private:
    const Tcadzeichnung& z;
    std::vector<std::unique_ptr<Tzeilen>> fertig;
};

// Millimetres in one drawing unit of a DXF file ($INSUNITS); 0 when the
// code states none or is unknown.
double cad_einheit_mm(int einheiten);
// The import factor that brings the file's units true to size at the scale
// 1:`planmass`; 1 when the file states no unit.
double cad_faktor_vorschlag(const Tcadzeichnung& z, double planmass);

// The reader an extension asks for (".dxf", ".plt", ".svg", ...; any case).
Tcadformat cad_format(const QString& datei);
bool ist_cad_datei(const QString& datei);
// The file-dialog filter of the CAD formats that can be read.
QString cad_dialogfilter();

// Readers. False with a German message when the bytes are no readable
// drawing; `z` is then unspecified.
bool dxf_lesen(const QByteArray& daten, Tcadzeichnung& z, QString* fehler = nullptr);
bool hpgl_lesen(const QByteArray& daten, Tcadzeichnung& z, QString* fehler = nullptr);
bool svg_lesen(const QByteArray& daten, Tcadzeichnung& z, QString* fehler = nullptr);
// By the file's extension; DWG and CGM give their message.
bool cad_datei_lesen(const QString& pfad, Tcadzeichnung& z, QString* fehler = nullptr);

struct Tcadausdehnung {
    double links = 0, unten = 0, rechts = 0, oben = 0; // file units, y upwards
    bool leer = true;
    Tcadgrenze grenze = Tcadgrenze::keine; // which limit refused it (the inserts multiply out beyond it)
    bool abgebrochen = false; // not measured: the user pressed Escape
    // Refused, not measured.
    bool zu_gross() const { return grenze != Tcadgrenze::keine; }
    double breite() const { return leer ? 0 : rechts - links; }
    double hoehe() const { return leer ? 0 : oben - unten; }
};
// The extent of the model space with every insert expanded. The walk is
// refused before it starts when the inserts multiply out to more points,
// elements or placements than an import may make; a long one shows its
// progress and stops on Escape. Either way the result is empty.
Tcadausdehnung cad_ausdehnung(const Tcadzeichnung& z);
// The message of a drawing refused for its size, naming the limit it passed.
QString zu_gross_text(Tcadgrenze grenze);

// What the import of the current layout would make, counted before any walk:
// the elements at most (inserts multiplied out) beside the entities the file
// holds, the characters the drawing's texts would hold (each text cut as the
// import cuts it, inserts multiplied out) beside those of the file's texts,
// and the limit it passes (`keine`: within all; then it is refused anyway).
struct Tcadumfang {
    int64_t elemente = 0;
    int64_t objekte = 0;
    int64_t zeichen = 0;
    int64_t dateizeichen = 0;
    Tcadgrenze grenze = Tcadgrenze::keine;
};
Tcadumfang cad_umfang(const Tcadzeichnung& z);
// A small file whose inserts multiply out to a large drawing (many elements,
// or long texts many times) costs seconds and memory the user did not
// expect: such an import is asked about first.
constexpr int64_t cad_frage_ab_elementen = 250'000;
constexpr int64_t cad_frage_ab_zeichen = 2'000'000;
constexpr int64_t cad_frage_ab_vielfachem = 4;
bool cad_import_fragen(const Tcadumfang& u);
// "Die Datei X würde 1.999.000 Elemente erzeugen. Trotzdem importieren?", or
// for the texts "Die Datei X würde Texte mit 19.955.000 Zeichen erzeugen. ..."
QString cad_importfrage(const QString& datei, const Tcadumfang& u);

struct Tcadbericht {
    int64_t elemente = 0;       // elements added
    int64_t uebersprungen = 0;  // entities refused (bad numbers, missing or recursive blocks, limits)
    int32_t ebene = 0;          // the import layer
    int32_t ebenen_voll = 0;    // CAD layers that found no free sub-layer of their own
    int64_t texte_gekuerzt = 0; // texts longer than a flow text holds, cut
};

// Adds the model space to the drawing as one undo step, on a new layer
// named `ebenenname` (its CAD layers become sub-layers, 64 per layer).
// False with a German message when nothing was added (no free layer, nothing
// to import, too large; an empty one when the user stopped it with Escape,
// which the walk looks for every few milliseconds); the drawing is then as
// it was.
bool cad_uebernehmen(const Tcadzeichnung& z, const QString& ebenenname, double faktor, Tcadbericht* bericht = nullptr,
                     QString* fehler = nullptr);

// The closing note of an import: how many elements, and how many entities
// were refused.
QString cad_abschlussmeldung(const Tcadbericht& b, int64_t beim_lesen_uebersprungen);

// ---- The drawing as a picture ----

// Where an entity lies after every insert around it:
// x' = a x + c y + e, y' = b x + d y + f (file units).
struct Tcadlage {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Tcadpunkt an(const Tcadpunkt& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f, p.z}; }
};

// Walks the model space with every insert expanded (the limits of the
// conversion apply); `farbe` is the entity's colour as drawn (0x00BBGGRR).
// False when the limits refused it (`grenze` receives which).
bool cad_durchlaufen(const Tcadzeichnung& z,
                     const std::function<void(const Tcadelement& e, const Tcadlage& lage, uint32_t farbe)>& f,
                     Tcadgrenze* grenze = nullptr);

// The model space drawn into a placeable Windows metafile whose longer side
// is `laengste_001mm` hundredths of a millimetre, the shorter in proportion
// (`groesse_001mm` receives both). Empty when there is nothing to draw, with
// the reason in `fehler` (empty when the user stopped it).
QByteArray cad_als_metafile(const Tcadzeichnung& z, int laengste_001mm, QSize* groesse_001mm = nullptr,
                            QString* fehler = nullptr);

} // namespace files
