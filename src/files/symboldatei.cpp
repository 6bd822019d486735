// The symbol reader. The whole file is read into memory and its records are
// turned into elements through the model's door, inside the frame that puts
// the drawing back when the file turns out broken.

#include "files/symboldatei.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <vector>

#include "files/elementsaetze.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_leser.h"
#include "files/zeichnungsdatei_rahmen.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "platform/sicher_schreiben.h"

namespace files {

// Turns the bytes of a symbol file into marked elements of the drawing. symboldatei_laden fetches
// the bytes; symboldaten_laden checks the signature, saves the view and dimension settings, runs
// Tsymbolleser inside im_leserahmen and gives the settings back. The reader takes preview, pen
// table, line patterns and scale in that fixed order, then tagged records, some of which only
// change state that later element records use. New elements are recognised by pw.einfuegeposition
// having moved past zuletzt. The scale and first new position end up in symbolwerte, where the
// commands that follow an insert find them.
Tsymbolwerte symbolwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolwerte)

using model::pw;
using namespace intern;

namespace {

// Version of the signature: 0 the old ones, 100 "DralminSymbol", else the
// number in the name ("Dralmin300Sym" 300 ... "Dralmin850Sym" 850).
struct Tsymbolsignatur {
    bool gueltig = false;
    // Compared through ab() to decide which fields a record has and how wide they are, so a wrong
    // level puts the reader out of step with the data.
    int stufe = 0;
    bool vorschau = false; // a preview block follows the signature
    // Filled in even when the text is not in the table; gueltig alone says whether it was
    // recognised.
    QByteArray text;
};

// The field is a length byte followed by that many characters: a 14-byte field holds 13 and
// "Dralmin300Sym". Bytes of the field after the counted text are ignored.
Tsymbolsignatur signatur_pruefen(const QByteArray& feld)
{
    Tsymbolsignatur s;
    // An unknown extension gives a field of length 0, which arrives here empty and has no length
    // byte to read.
    if (feld.isEmpty()) return s;
    const int laenge = uint8_t(feld[0]);
    // The length byte comes from the file and may promise more than the field holds; the result
    // then stays invalid with an empty text.
    if (laenge + 1 > feld.size()) return s;
    const QByteArray t = feld.mid(1, laenge);
    s.text = t;
    struct E {
        const char* text;
        int stufe;
        bool vorschau;
    };
    static const E tabelle[] = {{"Wostek Detail", 0, false}, {"vostek Detail", 0, true},
                                {"QVN97 2D SYMBOL", 0, false}, {"DralminSymbol", 100, true},
                                {"Dralmin300Sym", 300, true}, {"Dralmin400Sym", 400, true},
                                {"Dralmin450Sym", 450, true}, {"Dralmin500Sym", 500, true},
                                {"Dralmin550Sym", 550, true}, {"Dralmin600Sym", 600, true},
                                {"Dralmin650Sym", 650, true}, {"Dralmin800Sym", 800, true},
                                {"Dralmin850Sym", 850, true}};
    for (const E& e : tabelle) {
        if (t == e.text) {
            s.gueltig = true;
            s.stufe = e.stufe;
            s.vorschau = e.vorschau;
        }
    }
    return s;
}

// Expects the extension with its dot, in either case. The result counts the length byte as well, 1
// + 15 or 1 + 13, and 0 doubles as the answer "not a symbol file" that symbolendung relies on.
int signaturfeldlaenge(const QString& endung)
{
    const QString e = endung.toUpper();
    if (e == QStringLiteral(".SY2")) return 16;
    if (e == QStringLiteral(".DRS") || e == QStringLiteral(".DET") || e == QStringLiteral(".TMP") ||
        e == QStringLiteral(".SY1"))
        return 14;
    return 0;
}

// Largest picture of a picture record (pixels a side).
constexpr int symbolbildgrenze = 16384;

// Reads one file and is then used up: stream position, pen and pattern tables, current attributes
// and open groups all belong to that file. The results are picked up from the public members after
// lesen().
class Tsymbolleser {
public:
    // The format is built from this->sig because the parameter of the same name has been moved
    // from by then. That needs sig to stay declared before format, as members are initialised in
    // the order of declaration.
    Tsymbolleser(const QByteArray& daten, Tsymbolsignatur sig)
        : s(daten), sig(std::move(sig)), format(saetze::Tsatzformat::symbol(this->sig.stufe))
    {
    }

    void lesen(int feldlaenge);
    // Non-empty: the inserted elements become one group of this name,
    // unless the file gave one group of its own.
    QString gruppenname;
    // Position of the first element inserted, 0 as long as there is none; symboldaten_laden uses
    // it as the flag for "something came".
    int32_t erste_neue = 0;
    // Insert position before the first record, so this file's elements begin at start + 1.
    int32_t start = 0;
    int offene_gruppen = 0;
    double massstab_gelesen = 100;

private:
    bool D() const { return sig.stufe >= 100; }
    bool ab(int stufe) const { return sig.stufe >= stufe; }

    // For single values outside the shared record readers. A magnitude above 1e7 counts as a
    // broken file.
    float zahl32()
    {
        const float v = s.float32_endlich();
        if (std::fabs(v) > 1e7f) defekt("Zahl zu groß");
        return v;
    }
    // The stream's attributes for the next element, in the insert's undo step.
    model::Tattribute attribute(TColor farbe) const { return model::mit_farbe(strom, farbe, pw.undoschritt); }
    model::Tattribute attribute() const { return attribute(strom.farbe); }
    // After every record: the new element joins the selection.
    void nach_satz()
    {
        // A record may add no element, one or several, so the whole range since the last call is
        // marked. With zuletzt 10 and the insert position now 12, elements 11 and 12 are marked
        // and, if they are the first, erste_neue becomes 11.
        const int32_t p = pw.einfuegeposition;
        if (p <= zuletzt) return;
        for (int32_t q = zuletzt + 1; q <= p; ++q)
            model::auswahlmarke_setzen(q, 1);
        if (erste_neue == 0) erste_neue = zuletzt + 1;
        zuletzt = p;
    }
    bool neu() const { return pw.einfuegeposition > zuletzt; }

    void satz(uint8_t tag);
    void linie(char tag);
    void kurve(bool gefuellt);
    void bogen(bool gefuellt);
    void polygon(char tag);
    void verlauf();
    void text();
    void bild(bool achsparallel);
    void alphakanal();
    // Transparency is kept beside the fill fields because it also applies to elements without a
    // fill.
    struct Tflaeche : saetze::Tflaechenfelder {
        uint8_t transparenz = 0;
    };
    // The fill fields as the file gives them, with this file's rules for
    // filled elements.
    Tflaeche flaeche(const saetze::Tflaechenfelder& felder, uint8_t transparenz, bool gefuellt);
    void flaeche_setzen(int32_t p, const Tflaeche* f);
    void flaeche_nach(int32_t p, const Tflaeche& f, bool gefuellt);
    void bemassung();
    void fliesstext();
    void textur(bool jpeg);
    void metafile(bool achsparallel);
    void gruppenende();
    bool eine_gruppe() const;
    void als_gruppe_fassen();

    Tlesestrom s;
    Tsymbolsignatur sig;
    saetze::Tsatzformat format;
    // Colour, style and pen start as the user's; the symbol lies on his layer.
    model::Tattribute strom = model::aktuelle_attribute(pw.linienfarbe);
    model::Thintergrund hintergrund;
    // Highest position already marked as selected; nach_satz() and gruppenende() move it on.
    int32_t zuletzt = 0;
    // Pen number in the file to pen index of the program, filled from the widths in the file's pen
    // table.
    std::array<int, 256> stiftkarte{};
    // Line pattern 1..20 of the file to the program's pattern; entry 0 is unused. It stays all
    // zero below level 400, where no patterns are stored.
    std::array<uint8_t, 21> musterkarte{};
    std::vector<int32_t> texturkarte{0}; // entry t (1..) = 0-based index in the texture list
    uint8_t anfang = 0, ende = 0;
    float schraffurwinkel = 0;
    // Set by a 'y' record and handed to each filled element after it, as schraffurwinkel is by
    // 'w'.
    int16_t texturwert = 0;
    // Position of the picture inserted last, 0 for none; an alpha channel record names no picture
    // and is applied to this one.
    int32_t letztes_bild = 0;
};

void Tsymbolleser::lesen(int feldlaenge)
{
    start = pw.einfuegeposition;
    zuletzt = start;
    s.ueberspringen(feldlaenge);
    if (sig.vorschau) {
        // The length l is followed by l + 1 bytes, so l = 1000 skips 1001. The check against the
        // rest comes first, and the widening to qsizetype keeps the + 1 out of 32-bit arithmetic.
        const int32_t l = s.int32();
        if (l < 0 || qsizetype(l) + 1 > s.rest()) defekt("Vorschau");
        s.ueberspringen(qsizetype(l) + 1);
    }
    // Starts as the identity, so a pen number beyond the file's own table keeps its value; satz()
    // then checks it against the program's pens.
    for (int p = 0; p < 256; ++p)
        stiftkarte[size_t(p)] = p;
    // A byte count, at most 255, so k stays inside the 256 entries of stiftkarte.
    const int n = s.byte();
    for (int k = 1; k <= n; ++k) {
        const double breite = s.float64_endlich();
        if (breite < 0 || breite > 1000) defekt("Stiftbreite");
        stiftkarte[size_t(k)] = stiftbreite_index_ermitteln(breite);
    }
    // The patterns are present from level 400 on. They must be taken here even if no element uses
    // them, since the scale follows directly behind.
    if (ab(400)) {
        Tlinienmuster muster{};
        for (auto& m : muster) {
            const QByteArray b = s.bytes(12);
            std::memcpy(m.data(), b.constData(), 12);
        }
        musterkarte = linienmusterzuordnung_berechnen(muster);
    }
    double massstab = s.float64_endlich();
    if (massstab < 0 || massstab > 1e9) defekt("Maßstab");
    // A stored 0 means no scale was given; 100 stands in for it, which keeps a zero out of the
    // later scale factor.
    if (massstab == 0) massstab = 100;
    massstab_gelesen = massstab;

    // Either a 'Z' record or the end of the data finishes the loop, so a missing 'Z' is no error.
    // nach_satz() has to follow each record, or its elements would stay unmarked.
    while (!s.am_ende()) {
        const uint8_t tag = s.byte();
        if (tag == 'Z') break;
        satz(tag);
        nach_satz();
    }
    // Groups the file left open are closed.
    while (offene_gruppen > 0)
        gruppenende();
    // erste_neue is tested before eine_gruppe(), which looks at position start + 1 and needs an
    // element there.
    if (!gruppenname.isEmpty() && erste_neue && !eine_gruppe()) als_gruppe_fassen();
}

// The file gave one group and nothing beside it (as symbol files of other
// programs do, named after their file).
bool Tsymbolleser::eine_gruppe() const
{
    // Without this test a single line as the only element would leave the depth at 0 at once and
    // pass for a group.
    if (model::objektart_lesen(start + 1) != model::art_gruppenanfang) return false;
    int tiefe = 0;
    // The depth first returns to 0 at the end of the leading group, and that must be the last
    // element. With start 10, a group at 11 to 13 and a line at 14, the answer at 13 is false;
    // without the line it is true.
    for (int32_t p = start + 1; p <= zuletzt; ++p) {
        const model::Tobjektart a = model::objektart_lesen(p);
        if (a == model::art_gruppenanfang) ++tiefe;
        else if (a == model::art_gruppenende) --tiefe;
        if (tiefe == 0) return p == zuletzt;
    }
    return false;
}

// Dispatches one record by its tag. Attribute tags such as 'C', 'P', 'S', 'q', 'w' and 'y' insert
// nothing but change what the following elements get, so the order of records in the file matters.
void Tsymbolleser::satz(uint8_t tag)
{
    switch (tag) {
    case 'C': strom.farbe = TColor(s.int32()); break;
    case 'P': {
        const uint8_t p = s.byte();
        int stift = p;
        // Numbers 1 to 127 go through the file's pen table; 0 and 128 to 255 are taken over
        // unchanged.
        if (p >= 1 && p <= 127) {
            stift = stiftkarte[p];
            // A pen number beyond the file's table and the program's pens.
            if (stift > model::stiftanzahl) defekt("Stift ungültig");
        }
        strom.stift = uint8_t(stift);
        break;
    }
    case 'S': {
        int st = ab(450) ? s.int16() : s.int8();
        // Styles 12 to 32 are the file's own patterns. From level 400 on, style 15 is pattern 4
        // and becomes 11 + musterkarte[4]; style 32 would be pattern 21, past the table, and
        // becomes 11. Below level 400 a fixed shift applies, 15 to 74.
        if (st >= 12 && st <= 32) st = ab(400) ? 11 + (st - 11 <= 20 ? musterkarte[size_t(st - 11)] : 0) : st + 59;
        strom.linienstil = int16_t(st);
        break;
    }
    case 'q':
        anfang = s.byte();
        ende = s.byte();
        break;
    case 'L':
    case 'R':
    case 'W':
    case 'O': linie(char(tag)); break;
    case 'I': bild(true); break;
    case 0xD6: bild(false); break; // "Ö"
    case 0xDC: alphakanal(); break; // "Ü"
    case 'K':
    case 'k': kurve(tag == 'k'); break;
    case 'F':
    case 'f':
    case 'A':
    case 'a': polygon(char(tag)); break;
    case 'B':
    case 'b': bogen(tag == 'b'); break;
    case 'V': verlauf(); break;
    case 'T': text(); break;
    // Inserts nothing: the values wait in the shared symbolwerte until fliesstext() puts them into
    // the next running text.
    case 'd': {
        const auto a = saetze::fliessattribute_lesen(s, format);
        symbolwerte.fliess_farbe2 = a.farbe2;
        symbolwerte.fliess_code = a.code;
        symbolwerte.fliess_richtung = a.richtung;
        symbolwerte.fliess_tiefe = a.tiefe;
        symbolwerte.fliess_abstand = a.abstand;
        break;
    }
    case 'D': fliesstext(); break;
    case 'M': bemassung(); break;
    case 'l': {
        auto& b = pw.bemassungseinstellungen;
        b.stift_masslinie = s.byte();
        b.stift_hilfslinie = s.byte();
        break;
    }
    case 0xE4: pw.bemassungseinstellungen.zeichen_m = s.byte(); break; // "ä"
    case 'G': {
        const saetze::Tgruppensatz g = saetze::gruppe_lesen(s, format);
        const auto& r = g.rahmen;
        // The group counts as open only after the insert succeeded, so offene_gruppen matches the
        // group starts that still need an end.
        if (!model::gruppenanfang_einfuegen(attribute(), r.min_x, r.min_y, r.max_x, r.max_y, g.name))
            defekt("Gruppe");
        ++offene_gruppen;
        break;
    }
    // A group end without an open group is ignored and does not make the file broken.
    case 'Y':
        if (offene_gruppen > 0) gruppenende();
        break;
    case 'X': textur(false); break;
    case 'x': textur(true); break;
    case 'w': schraffurwinkel = zahl32(); break;
    case 'y': texturwert = s.int16(); break;
    case 'J': metafile(true); break;
    case 'j': metafile(false); break;
    default: break; // a record without fields
    }
}

// The fill of an arc, curve, polygon or spline just added at p (0: none).
void Tsymbolleser::flaeche_nach(int32_t p, const Tflaeche& f, bool gefuellt)
{
    if (!p) return;
    // Without a fill a null pointer goes down, which makes flaeche_setzen() clear the fill fields
    // of the new element.
    flaeche_setzen(p, gefuellt ? &f : nullptr);
    model::transparenz_setzen(p, f.transparenz);
}

void Tsymbolleser::kurve(bool gefuellt)
{
    const auto b = saetze::bezier_lesen(s, format, gefuellt);
    const Tflaeche f = flaeche(b.f, b.transparenz, gefuellt);
    const int32_t p =
        model::bezier_einfuegen(attribute(), {b.x[0], b.y[0]}, {b.x[1], b.y[1]}, {b.x[2], b.y[2]}, {b.x[3], b.y[3]});
    flaeche_nach(p, f, gefuellt);
}

void Tsymbolleser::bogen(bool gefuellt)
{
    const auto b = saetze::bogen_lesen(s, format, gefuellt);
    const Tflaeche f = flaeche(b.f, b.transparenz, gefuellt);
    const int32_t p = model::bogen_einfuegen(attribute(), {b.mx, b.my}, b.rx, b.ry, b.start, b.ende, b.drehung);
    flaeche_nach(p, f, gefuellt);
}

// Vertices 1..n the record left in the shared point buffers.
std::vector<QPointF> punkte(int32_t n)
{
    // Copies the points out, because the buffers are shared and the next record with points
    // overwrites them.
    std::vector<QPointF> p;
    p.reserve(size_t(std::max(n, 0)));
    for (int32_t k = 1; k <= n; ++k) p.emplace_back(pw.polygonpunkte_x.lesen(k), pw.polygonpunkte_y.lesen(k));
    return p;
}

void Tsymbolleser::polygon(char tag)
{
    // Of the four tags, 'F' is a plain polygon, 'f' a filled one, 'A' a plain spline and 'a' a
    // filled spline.
    const bool spline = tag == 'A' || tag == 'a';
    const bool gefuellt = tag == 'f' || tag == 'a';
    const auto d = saetze::polygon_lesen(s, format, spline, gefuellt);
    // The background holds on to the next polygon that does not say.
    if (d.hintergrund_gelesen) hintergrund = {d.hintergrund, d.hintergrundfarbe};
    else if (tag == 'f') hintergrund = {};
    // A record without points is no element; its background holds all the same.
    if (d.anzahl == 0) return;
    const Tflaeche f = flaeche(d.f, d.transparenz, gefuellt);
    const auto q = punkte(d.anzahl);
    const int32_t p = spline ? model::spline_einfuegen(attribute(), q, hintergrund)
                             : model::polygon_einfuegen(attribute(), q, hintergrund);
    flaeche_nach(p, f, gefuellt);
    if (p && spline) model::splinedefinition_setzen(p, d.definition);
}

void Tsymbolleser::verlauf()
{
    const auto [n, art, m, f1, f2, transparenz] = saetze::verlauf_lesen(s, format);
    const bool art7 = saetze::verlauf_mit_parameter(art);
    // The spline outline of kind 7 lies in the same vertex buffers.
    if (art7 && m > n) return;
    // The first colour goes in as the element's attribute colour, the second as a separate
    // argument. The count m is passed on for kind 7 and is 0 for the others; by now it is known
    // not to exceed the n points.
    const int32_t p = model::verlauf_einfuegen(attribute(f1), art, f2, punkte(n),
                                               art7 ? m : uint16_t(0));
    if (p) model::transparenz_setzen(p, transparenz);
}

void Tsymbolleser::text()
{
    const auto [x, y, g, b, w, st, inhalt, schrift] = saetze::text_lesen(s, format);
    model::text_einfuegen(attribute(), {x, y}, {inhalt, schrift, g, b, w, st[0], st[1], st[2], st[3], st[4], st[5]});
}

void Tsymbolleser::linie(char tag)
{
    // The z values are taken from the record but not used: an 'L' line is inserted as a 3D line
    // with z = 0 at both ends. It is also the one line kind that gets the anfang and ende values
    // of the last 'q' record.
    const auto [_, x1, y1, z1, x2, y2, z2] = saetze::linie_lesen(s, format, tag);
    if (tag == 'W') model::linie_einfuegen(attribute(), {x1, y1}, {x2, y2}, model::art_wandumriss);
    else if (tag == 'O') model::linie_einfuegen(attribute(), {x1, y1}, {x2, y2}, model::art_wandlinie);
    else if (tag == 'L') model::linie3d_einfuegen(attribute(), x1, y1, 0, x2, y2, 0, anfang, ende);
    else model::linie_einfuegen(attribute(), {x1, y1}, {x2, y2});
}

// "Alpha" names of filled elements carry a transparency; texture numbers
// refer to the textures of this file.
Tsymbolleser::Tflaeche Tsymbolleser::flaeche(const saetze::Tflaechenfelder& felder, uint8_t transparenz,
                                             bool gefuellt)
{
    Tflaeche f;
    f.transparenz = transparenz;
    if (!gefuellt) return f;
    // Assigns the base part alone, so the transparency set above survives.
    static_cast<saetze::Tflaechenfelder&>(f) = felder;
    if (f.name.startsWith(QStringLiteral("Alpha"))) {
        bool zahl = false;
        // "Alpha128" gives 128 and "Alpha300" gives 300 & 0xFF = 44; without a readable number it
        // is 0. This replaces the record's own transparency, and the name is cleared because it
        // names no hatch.
        const qlonglong wert = f.name.mid(5).toLongLong(&zahl);
        f.transparenz = zahl ? uint8_t(wert & 0xFF) : 0;
        f.name.clear();
    }
    // The table holds 0-based indices while an element stores index + 1, with 0 for no texture.
    // With texturkarte {0, 5, 9}, texture 2 of the file becomes 9 + 1 = 10.
    if (f.textur > 0) {
        // A number beyond the textures of this file names none.
        f.textur = size_t(f.textur) < texturkarte.size() ? uint16_t(texturkarte[f.textur] + 1) : 0;
    }
    return f;
}

void Tsymbolleser::flaeche_setzen(int32_t p, const Tflaeche* f)
{
    // The angle is set with or without a fill, hence before the branch.
    model::schraffurwinkel_setzen(p, schraffurwinkel);
    if (!f) {
        model::flaechenrand_setzen(p, 0);
        model::schraffurfarbe_setzen(p, 0);
        model::schraffurname_setzen(p, QString());
        model::texturparameter_setzen(p, 0, 0, 0);
        return;
    }
    model::flaechenrand_setzen(p, f->rand);
    model::schraffurfarbe_setzen(p, f->farbe);
    model::schraffurname_setzen(p, f->name);
    model::texturparameter_setzen(p, f->textur, f->faktor, texturwert);
}

void Tsymbolleser::bild(bool achsparallel)
{
    const auto [_, p0x, p0y, p1x, p1y, p2x, p2y] = saetze::ecken_lesen(s, format, achsparallel);
    const int w = s.uint16(), h = s.uint16();
    // Widened before multiplying: two sides of 65535 at 3 bytes a pixel come to almost 13 thousand
    // million bytes, far beyond an int.
    const qsizetype lauf = qsizetype(w) * h * 3;
    if (lauf > s.rest()) defekt("Bildgröße");
    const QByteArray roh = s.bytes(lauf);
    uint8_t transparent = 0;
    if (achsparallel) {
        if (D()) transparent = s.byte();
    } else {
        // Pictures with free corners carry the transparency byte at these levels only; 450, 650,
        // 800 and 850 go without it. A byte too many or too few here would make the next tag be
        // read from the wrong place.
        const int st = sig.stufe;
        if (st == 100 || st == 300 || st == 400 || st == 500 || st == 550 || st == 600) transparent = s.byte();
    }
    const uint8_t fuell = ab(400) ? s.byte() : 0;
    // Tested after the last field of the record, so a picture that is skipped still leaves the
    // stream at the next tag.
    if (w == 0 || h == 0 || w > symbolbildgrenze || h > symbolbildgrenze) return;
    // The run fills the bitmap memory (rows padded to 4 bytes, bottom row
    // first) from its start, over the padding: the writer's memory image.
    const qsizetype zeilenlaenge = (qsizetype(w) * 3 + 3) / 4 * 4;
    // For w = 5 a row has 15 bytes of pixels and 16 with padding. At h = 2 the run is 30 bytes and
    // the buffer 32, so the copy fits, and the second row is read from byte 16 of the run, not 15.
    QByteArray speicher(zeilenlaenge * h, '\0');
    std::memcpy(speicher.data(), roh.constData(), size_t(lauf));
    QImage b(w, h, QImage::Format_BGR888);
    if (b.isNull()) return;
    // Row 0 of the memory is the bottom row, so it goes to scan line h - 1.
    for (int y = 0; y < h; ++y)
        std::memcpy(b.scanLine(h - 1 - y), speicher.constData() + zeilenlaenge * y, size_t(w) * 3);
    const int32_t p = model::bild_einfuegen(attribute(0), fuell == 1 ? model::art_fuellbild : model::art_bild,
                                            model::bild_als_png(b), {p0x, p0y}, {p1x, p1y}, {p2x, p2y}, transparent);
    if (p) letztes_bild = p;
}

void Tsymbolleser::alphakanal()
{
    const int32_t n = s.int32();
    if (n < 0 || n > s.rest()) defekt("Alphakanal");
    // The bytes are consumed before it is decided whether they can be used, which keeps the stream
    // in step when the record is ignored.
    const QByteArray bmp = s.bytes(n);
    // Only a picture of this insert takes it.
    if (letztes_bild <= start || letztes_bild > pw.objektanzahl) return;
    const QImage alpha = bild_dekodieren(bmp, "BMP");
    if (alpha.isNull()) return;
    model::bitmap_alphakanal_setzen(letztes_bild, alpha.convertToFormat(QImage::Format_Grayscale8));
}

void Tsymbolleser::fliesstext()
{
    saetze::Tfliesssatz t = saetze::fliesstext_lesen(s, format);
    // Lines 1..n; entry 0 is not used.
    t.zeilen.insert(t.zeilen.begin(), QString());
    t.formate.insert(t.formate.begin(), QString());
    // Colour, code, direction, depth and spacing come from the last 'd' record; without one,
    // whatever symbolwerte already held applies.
    const auto& v = symbolwerte;
    const model::Tfliesstextangaben f{t.schrift,       t.breite,     t.groesse,         t.winkel,
                                      t.ausrichtung,   v.fliess_farbe2, v.fliess_code, v.fliess_richtung,
                                      v.fliess_tiefe,  v.fliess_abstand};
    model::fliesstext_einfuegen(attribute(), {t.x, t.y}, f, t.zeilen, t.formate);
}

// A dimension is built by way of the program's settings: the record is read into them, fields its
// level lacks get fixed values, and the model inserts the element. After that the texts and
// display kind are written to the element itself.
void Tsymbolleser::bemassung()
{
    auto& b = pw.bemassungseinstellungen;
    // Both values are put back right after the insert, so neither the record nor the zeros for
    // older levels carry over to the next dimension.
    const double bezug_vorher = b.bezugshoehe, groesse_vorher = b.symbolgroesse;
    const saetze::Tbemassungssatz satz = saetze::bemassung_lesen(s, format, true, b);
    const auto& p = satz.p;
    const uint8_t typ = satz.typ, darstellung = satz.darstellung;
    const double tx = satz.tx, ty = satz.ty;
    const QString &vor = satz.vor, &nach = satz.nach;
    pw.masstext = satz.masszahl;
    // The texts before and after the number stay in the settings, like the
    // style bits: the next dimension drawn takes them.
    pw.vortext = vor;
    pw.vortext_aktiv = vor.isEmpty() ? 0 : 1;
    pw.nachtext = nach;
    pw.nachtext_aktiv = nach.isEmpty() ? 0 : 1;
    // Fields older signatures lack.
    if (ab(500)) pw.kotendarstellung_neu = darstellung;
    if (!ab(600)) {
        b.bezugshoehe = 0;
        b.textstil = 0;
    }
    if (!ab(650)) b.symbolgroesse = 0;
    if (!ab(800)) b.masslinienstil = 1;
    // The record is read in full whatever its type; types outside 1 to 14 give position 0 and no
    // element.
    const int32_t pos = typ >= 1 && typ <= 14 ? model::bemassung_einfuegen(attribute(), typ, {p[0], p[1]}, {p[2], p[3]},
                                                                            {p[4], p[5]}, {p[6], p[7]}, {tx, ty})
                                              : 0;
    b.bezugshoehe = bezug_vorher;
    b.symbolgroesse = groesse_vorher;
    if (!pos) return;
    if (auto* m = model::bemassung_datensatz(pos)) {
        m->masszahltext = pw.masstext;
        if (darstellung == 1 && typ == 2) m->darstellungsart = 1;
    }
    model::bemassung_vortext_nachtext_setzen(pos, vor, nach, vor.isEmpty() ? 0 : 1, nach.isEmpty() ? 0 : 1);
    if (ab(850)) model::kotenbezugsmodus_setzen(pos, satz.bezugsmodus);
}

void Tsymbolleser::textur(bool jpeg)
{
    auto [name, daten] = saetze::textur_lesen(s, format);
    const QImage bild = bild_dekodieren(daten, jpeg ? "JPEG" : "PNG");
    if (bild.isNull()) defekt("Textur");
    if (bild.width() <= 7 || bild.width() >= 1025) return;
    // The last four characters are replaced: "HOLZ.BMP" becomes "HOLZ.PNG". A name shorter than
    // four characters turns into just ".PNG".
    if (!jpeg) name = name.left(std::max<qsizetype>(0, name.size() - 4)) + QStringLiteral(".PNG");
    const auto& namen = pw.bildtexturnamen;
    // A texture name the program already has is reused, and the picture from the file is dropped.
    const auto it = std::find(namen.begin(), namen.end(), name);
    if (it != namen.end()) {
        texturkarte.push_back(int32_t(it - namen.begin()));
        return;
    }
    // The counter has 16 bits and elements store index + 1, so the highest index that can be added
    // is 65534.
    if (pw.texturanzahl >= 65535) defekt("zu viele Texturen");
    texturkarte.push_back(int32_t(pw.texturanzahl));
    // Names, pictures and counter must grow together, since one index serves all three.
    pw.bildtexturnamen.push_back(name);
    pw.bildtexturbilder.push_back(bild);
    pw.texturanzahl = uint16_t(pw.texturanzahl + 1);
}

void Tsymbolleser::metafile(bool achsparallel)
{
    const saetze::Tmetafilesatz m = saetze::metafile_lesen(s, format, achsparallel);
    // Checked before the insert, so that data not recognised as a metafile breaks off the read and
    // makes no element.
    if (!metafile_erkennen(m.daten)) defekt("Metafile");
    const saetze::Tecken& e = m.e;
    model::metafile_einfuegen(attribute(0), m.daten, {e.p0x, e.p0y}, {e.p1x, e.p1y}, {e.p2x, e.p2y});
}

void Tsymbolleser::gruppenende()
{
    // Counted down first; the closing loop in lesen() depends on it to come to an end.
    --offene_gruppen;
    const int32_t p = model::gruppenende_einfuegen(pw.undoschritt);
    if (!p) defekt("Gruppe");
    // Marks the end element here because the closing loop in lesen() does not do it. After a 'Y'
    // record the main loop calls nach_satz() once more, which then finds nothing new.
    nach_satz();
    model::gruppenrahmen_berechnen(p);
}

// Brackets everything the file gave, start+1..zuletzt, in a group: the
// inserted symbol is picked, moved and counted as one. Done after the
// records, so that a stray group end of the file cannot close it early.
void Tsymbolleser::als_gruppe_fassen()
{
    const int32_t ende = zuletzt;
    // Sets the insert position back so that the group start goes in front of the elements. With
    // start 10 and zuletzt 14 it lands at 11 and the old elements move to 12 to 15.
    pw.einfuegeposition = start;
    if (!model::gruppenanfang_einfuegen(attribute(), 0, 0, 0, 0, gruppenname)) defekt("Gruppe");
    model::auswahlmarke_setzen(start + 1, 1);
    // The last element has moved up by one, from 14 to 15 in that example, so the group end lands
    // at 16.
    pw.einfuegeposition = ende + 1;
    const int32_t p = model::gruppenende_einfuegen(pw.undoschritt);
    if (!p) defekt("Gruppe");
    model::auswahlmarke_setzen(p, 1);
    // The group start went in with a box of zeros; its real extent is worked out here, once both
    // ends are in place.
    model::gruppenrahmen_berechnen(p);
    erste_neue = start + 1;
    zuletzt = p;
}

} // namespace

bool symbolendung(const QString& dateiname)
{
    // suffix() returns the part after the last dot without the dot, which the length table
    // expects. A name without an extension becomes "." and gives 0.
    return signaturfeldlaenge(QFileInfo(dateiname).suffix().prepend(QLatin1Char('.'))) > 0;
}

uint8_t stiftbreite_index_ermitteln(double breite_mm)
{
    // Width 0 is kept as pen 0 and does not go to the nearest pen.
    if (breite_mm == 0) return 0;
    int ergebnis = 1;
    double bester = 10000;
    for (int i = 1; i <= model::stiftanzahl; ++i) {
        // The pen widths are held in 1/10000 mm: for 0.25 mm a pen of 2500 is 0 away and one of
        // 3500 is 0.1 mm away. Of two equally near pens the lower number wins, as only a smaller
        // distance replaces the best.
        const double abstand = std::fabs(double(pw.stiftbreiten[size_t(i)]) - breite_mm * 10000) / 10000;
        if (abstand < bester) {
            bester = abstand;
            ergebnis = i;
        }
    }
    return uint8_t(ergebnis > model::stiftanzahl ? 1 : ergebnis);
}

// Three passes, each touching just the patterns still at 0, so an exact match beats a rotated one
// and that beats a merely similar one. Entry 0 is unused, and a pattern that shares no byte value
// with any of the program's stays 0.
std::array<uint8_t, 21> linienmusterzuordnung_berechnen(const Tlinienmuster& datei)
{
    std::array<uint8_t, 21> karte{};
    // The program's patterns count from 1 in both indices, the file's from 0, hence the - 1 on the
    // file side in the comparisons below.
    auto zelle_u = [](int k, int m) { return pw.komplexmuster_abschnitte[size_t(k)][size_t(m)]; };
    // Exact pass.
    for (int j = 1; j <= 20; ++j) {
        for (int k = 1; k <= 20 && !karte[size_t(j)]; ++k) {
            bool gleich = true;
            for (int m = 1; m <= 12 && gleich; ++m)
                gleich = datei[size_t(j - 1)][size_t(m - 1)] == zelle_u(k, m);
            if (gleich) karte[size_t(j)] = uint8_t(k);
        }
    }
    // Rotation pass.
    for (int j = 1; j <= 20; ++j) {
        for (int k = 1; k <= 20 && !karte[size_t(j)]; ++k) {
            // Shifts 1 to 11 are enough, as shift 0 was the exact pass. With r = 1 cell 12 is
            // compared with (11 + 1) % 12 + 1 = 1, so the pattern wraps around.
            for (int r = 1; r <= 11 && !karte[size_t(j)]; ++r) {
                bool gleich = true;
                for (int m = 1; m <= 12 && gleich; ++m)
                    gleich = datei[size_t(j - 1)][size_t(m - 1)] == zelle_u(k, (m - 1 + r) % 12 + 1);
                if (gleich) karte[size_t(j)] = uint8_t(k);
            }
        }
    }
    // Likeness pass.
    for (int j = 1; j <= 20; ++j) {
        if (karte[size_t(j)]) continue;
        std::array<int, 256> f{};
        for (uint8_t c : datei[size_t(j - 1)])
            ++f[c];
        int beste = 0, bester_k = 0;
        for (int k = 1; k <= 20; ++k) {
            std::array<int, 256> u{};
            for (int m = 1; m <= 12; ++m)
                ++u[zelle_u(k, m)];
            // A byte value found in both patterns scores 3 if it occurs equally often and 1 if
            // not, wherever it stands. Six A and six B against six A, four B and two C give 3 + 1
            // = 4. On a tie the lower pattern number stays.
            int punkte = 0;
            for (int v = 0; v < 256; ++v)
                if (f[size_t(v)] && u[size_t(v)]) punkte += f[size_t(v)] == u[size_t(v)] ? 3 : 1;
            if (punkte > beste) {
                beste = punkte;
                bester_k = k;
            }
        }
        karte[size_t(j)] = uint8_t(bester_k);
    }
    return karte;
}

bool symboldaten_laden(const QByteArray& daten, const QString& endung, const QString& gruppenname)
{
    const int feld = signaturfeldlaenge(endung);
    const Tsymbolsignatur sig = signatur_pruefen(daten.left(feld));
    // The 16-byte field and the signature "QVN97 2D SYMBOL" must occur together. A shorter
    // signature would also fit into 16 bytes and pass the table, but the records would then start
    // at the wrong offset.
    if (feld == 0 || daten.size() < feld || !sig.gueltig || (feld == 16) != (sig.text == "QVN97 2D SYMBOL")) {
        platform::meldung(QStringLiteral("Falsches Dateiformat"), platform::Meldungsart::fehler);
        return false;
    }
    auto& o = platform::oberflaeche();
    // Step 1..5: a clean start whose values are given back at the end.
    struct Tgemerkt {
        // The copies are taken when g is created, before the reader touches any of these values.
        model::Tbemassungsstil bemassung = pw.bemassungseinstellungen;
        uint8_t kotendarstellung = pw.kotendarstellung_neu;
        double zoom = pw.zoomfaktor, vx = pw.versatz_x, vy = pw.versatz_y;
        uint8_t dateizugriff = pw.dateizugriff;
    } g;
    Tsymbolleser leser(daten, sig);
    leser.gruppenname = gruppenname;
    const bool ok = im_leserahmen(true, [&] {
        // A line showing its edit points is marked without being a selection.
        if (pw.auswahl_vorhanden || pw.einzelobjekt_bearbeitung == 1) {
            model::auswahl_aufheben_ohne_neuzeichnen();
            if (o.rahmenloeschen) o.rahmenloeschen();
        }
        pw.dateizugriff = 1;
        // The file's coordinates are world coordinates.
        pw.zoomfaktor = 1;
        pw.versatz_x = 0;
        pw.versatz_y = 0;
        // Has to come before the first record, because attribute() stamps each element with the
        // current pw.undoschritt.
        model::schritt_beginnen();
        leser.lesen(feld);
    });
    // Step 12, also after a failure (the frame put the rest back).
    pw.dateizugriff = g.dateizugriff;
    pw.zoomfaktor = g.zoom;
    pw.versatz_x = g.vx;
    pw.versatz_y = g.vy;
    pw.kotendarstellung_neu = g.kotendarstellung;
    // Given back field by field, not as a whole: after a successful read, fields outside this
    // list, such as textstil, keep what the records left in them.
    auto& b = pw.bemassungseinstellungen;
    const auto& a = g.bemassung;
    b.begrenzungsart = a.begrenzungsart;
    b.textlage = a.textlage;
    b.schriftname = a.schriftname;
    b.texthoehe = a.texthoehe;
    b.nachkommastellen = a.nachkommastellen;
    b.begrenzungsgroesse = a.begrenzungsgroesse;
    b.stift_begrenzung = a.stift_begrenzung;
    b.masslinienueberstand = a.masslinienueberstand;
    b.hilfslinienueberstand = a.hilfslinienueberstand;
    b.hilfslinienlaenge = a.hilfslinienlaenge;
    b.keine_nullen = a.keine_nullen;
    b.ohne_masslinie = a.ohne_masslinie;
    b.masslinienstil = a.masslinienstil;
    b.bezugshoehe = a.bezugshoehe;
    b.symbolgroesse = a.symbolgroesse;
    // Must stay below the restoring, which a failed read needs as well.
    if (!ok) return false;
    // A file without elements is still a success: nothing is selected, the current object is 0 and
    // the changed flag keeps its value.
    pw.auswahl_vorhanden = leser.erste_neue ? 1 : 0;
    symbolwerte.aktuelles_objekt = leser.erste_neue;
    // Left for symbol_massstab_anpassen(), which scales by this over the layer's scale: 100 in the
    // file on a layer of 50 doubles the symbol.
    symbolwerte.alter_ebenenmassstab = leser.massstab_gelesen;
    model::modellwerte.symbol_eingefuegt = 1;
    pw.zeichnung_geaendert = leser.erste_neue ? 1 : pw.zeichnung_geaendert;
    o.undo_knoepfe_setzen(model::speicher.undo_moeglich, model::speicher.redo_moeglich);
    return true;
}

bool symboldatei_bytes_lesen(const QString& dateiname, QByteArray& daten)
{
    daten.clear();
    QFile datei(dateiname);
    // Every failure leaves through here, so the caller gets one message and an empty array, never
    // half a file.
    auto nein = [&](const QString& meldung) {
        daten.clear();
        platform::meldung(meldung, platform::Meldungsart::fehler);
        return false;
    };
    if (!platform::datei_zum_lesen_oeffnen(datei)) return nein(datei_unlesbar_meldung(dateiname, datei));
    const QString zu_gross =
        QStringLiteral("Die Datei %1 kann nicht gelesen werden. Sie ist größer als %2 MB und damit keine Symboldatei.")
            .arg(QDir::toNativeSeparators(dateiname))
            .arg(symboldatei_hoechstgroesse >> 20);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (datei.size() > symboldatei_hoechstgroesse) return nein(zu_gross);
    try {
        // A file that grows while it is read stops one byte past the bound.
        daten.resize(qsizetype(datei.size()) + 1);
        qsizetype n = 0;
        // A read may return less than asked for, so the loop runs until one returns 0. For a
        // steady file of 1000 bytes the buffer has 1001, which leaves room for that last read
        // without growing.
        for (;;) {
            if (n == daten.size()) {
                if (n > symboldatei_hoechstgroesse) return nein(zu_gross);
                // Doubles the buffer but stops at one byte past the limit; filling that byte is
                // what proves the file too large.
                daten.resize(qsizetype(std::min<qint64>(qint64(n) * 2, symboldatei_hoechstgroesse + 1)));
            }
            const qint64 r = datei.read(daten.data() + n, daten.size() - n);
            if (r < 0) return nein(datei_unlesbar_meldung(dateiname, datei));
            if (r == 0) break;
            n += qsizetype(r);
        }
        if (n > symboldatei_hoechstgroesse) return nein(zu_gross);
        daten.truncate(n);
    } catch (const std::bad_alloc&) {
        return nein(QStringLiteral("Nicht genügend Arbeitsspeicher, um die Datei %1 zu laden. Die Zeichnung bleibt "
                                   "unverändert.")
                        .arg(QDir::toNativeSeparators(dateiname)));
    }
    return true;
}

bool symboldatei_laden(const QString& dateiname)
{
    QByteArray daten;
    if (!symboldatei_bytes_lesen(dateiname, daten)) return false;
    // The file name, extension included, becomes the name of the group put around the symbol when
    // the file does not consist of a single group already.
    return symboldaten_laden(daten, QStringLiteral(".") + QFileInfo(dateiname).suffix(), QFileInfo(dateiname).fileName());
}

bool eigene_symboldatei(const QString& pfad)
{
    const QString e = QFileInfo(pfad).suffix().toUpper();
    return e == QLatin1String("DRS") || e == QLatin1String("DET") || e == QLatin1String("SY1");
}

// An empty image means the file is not listed as a symbol: wrong extension, unreadable or unknown
// signature. A signature without a preview block also ends here, while a damaged or empty preview
// gives a white picture.
QImage symbolvorschau_lesen(const QString& pfad)
{
    if (!eigene_symboldatei(pfad)) return {};
    QFile f(pfad);
    if (!platform::datei_zum_lesen_oeffnen(f)) return {};
    // 14 bytes of signature field and 4 bytes of preview length; the picture data starts right
    // behind, at offset 18.
    const QByteArray kopf = f.read(18);
    if (kopf.size() < 18 || uint8_t(kopf[0]) != 13) return {};
    const Tsymbolsignatur sig = signatur_pruefen(kopf.left(14));
    if (!sig.gueltig || !sig.vorschau) return {};
    int32_t n = 0;
    std::memcpy(&n, kopf.constData() + 14, 4);
    QImage bild;
    // The length comes from the file and is held against what remains after the 18 bytes, so a
    // false value neither allocates nor reads too much.
    if (n > 0 && n <= f.size() - 18) bild = bild_dekodieren(f.read(n), "BMP");
    // A symbol without a usable preview is listed all the same, on white.
    if (bild.isNull()) {
        bild = QImage(64, 64, QImage::Format_RGB32);
        bild.fill(Qt::white);
    }
    return bild;
}

QString symbolbeschriftung(const QString& pfad)
{
    QString name = QFileInfo(pfad).fileName();
    // Takes off a dot and three letters, so it expects a path with an extension of that length.
    name.chop(4);
    // Longer names are cut to 6 + 2 + 5 = 13 characters: "Waschbecken_gross" becomes
    // "Waschb..gross".
    if (name.size() > 13) name = name.left(6) + QStringLiteral("..") + name.right(5);
    return name;
}

} // namespace files
