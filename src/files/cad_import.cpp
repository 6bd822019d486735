// The entity model of the CAD import, the walk over the model space with
// block inserts expanded, and the conversion of each entity into elements.

#include "files/cad_import.h"

#include "files/zeichnungsdatei_strom.h"
#include "model/attribute.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/farbe.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/sicher_schreiben.h"
#include "platform/textvorschub.h"
#include "platform/waechter.h"
#include "platform/zustand.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>

using model::pw;

namespace files {

// Holds the entity model of the CAD import and turns it into elements of the program's drawing.
// Entities refer to shared tables of points, layers, line types and texts by index; a reader
// chosen by the file's suffix fills them. Measuring, drawing, importing and the text dump share
// one recursive walk, which expands block inserts with a matrix and inherited attributes and is
// refused beforehand when its estimated cost passes the budget. The import measures the extent,
// saves the layer tables, converts the visited entities one by one and, when it is stopped or
// fails, removes what it added and puts the tables back.
Tcadbudget cad_budget;
DRALMIN_ZUSTAND_REGISTRIEREN(cad_budget)

// ---- Entity model ----

int32_t Tcadzeichnung::ebene(const std::string& name)
{
    // Layers are looked up by their upper-cased name, so "Walls" and "WALLS" are one layer, while
    // the table keeps the spelling met first. The cast matters because `toupper` is undefined for
    // negative values, which bytes above 127 can be.
    std::string schluessel = name;
    for (char& c : schluessel) c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto it = ebenenindex.find(schluessel);
    if (it != ebenenindex.end()) return it->second;
    const int32_t i = int32_t(ebenen.size());
    ebenen.push_back({name, 7, -1, -3, -3});
    ebenenindex.emplace(std::move(schluessel), i);
    return i;
}

// Returns the index that entities store for a line type, adding the name when it is new. Names are
// compared exactly here, unlike those of layers.
int32_t Tcadzeichnung::linientyp(const std::string& name)
{
    const auto it = linientypindex.find(name);
    if (it != linientypindex.end()) return it->second;
    const int32_t i = int32_t(linientypen.size());
    linientypen.push_back(name);
    linientypindex.emplace(name, i);
    return i;
}

// Gives -1 for an unknown name; the walk counts an insert with a negative reference as skipped.
int32_t Tcadzeichnung::block(const std::string& name) const
{
    const auto it = blockindex.find(name);
    return it == blockindex.end() ? -1 : it->second;
}

bool Tcadzeichnung::punkt(double x, double y, double z, double woelbung)
{
    // At the limit nothing is stored and the caller must stop adding. Below it, points and bulges
    // grow together, so the bulge of a point stands at the point's own index; the conversion of
    // polylines relies on that.
    if (int64_t(punkte.size()) >= cad_hoechstpunkte) return false;
    punkte.push_back({x, y, z});
    woelbungen.push_back(woelbung);
    return true;
}

// The bytes are decoded first, then the `\U+` escapes are replaced and last the `%%` codes, so a
// percent sign written as an escape takes part in the last step too.
QString Tcadzeichnung::text(const std::string& roh) const
{
    QString t = utf8 ? QString::fromUtf8(roh.data(), qsizetype(roh.size()))
                     : platform::von_ansi(roh.data(), qsizetype(roh.size()));
    // Unicode escapes and the special characters of AutoCAD texts.
    if (t.contains(QLatin1String("\\U+"), Qt::CaseInsensitive)) {
        // Takes exactly four hex digits: `\U+00B0C` becomes a degree sign followed by the letter
        // C.
        static const QRegularExpression u(QStringLiteral("\\\\[Uu]\\+([0-9A-Fa-f]{4})"));
        QString aus;
        qsizetype pos = 0;
        auto it = u.globalMatch(t);
        while (it.hasNext()) {
            const auto m = it.next();
            aus += t.mid(pos, m.capturedStart() - pos);
            aus += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
            // `pos` marks the end of the last escape, so the text between two escapes and the rest
            // behind the last one are copied unchanged.
            pos = m.capturedEnd();
        }
        t = aus + t.mid(pos);
    }
    if (t.contains(QLatin1String("%%"))) {
        t.replace(QLatin1String("%%d"), QStringLiteral("°"), Qt::CaseInsensitive);
        t.replace(QLatin1String("%%p"), QStringLiteral("±"), Qt::CaseInsensitive);
        t.replace(QLatin1String("%%c"), QStringLiteral("⌀"), Qt::CaseInsensitive);
        t.replace(QLatin1String("%%%"), QStringLiteral("%"));
        // The codes for underline and overline stand for no character and vanish.
        t.replace(QLatin1String("%%u"), QString(), Qt::CaseInsensitive);
        t.replace(QLatin1String("%%o"), QString(), Qt::CaseInsensitive);
    }
    return t;
}

// ---- Formats ----

double cad_einheit_mm(int einheiten)
{
    // $INSUNITS 1..20 as the DXF reference numbers them.
    static constexpr double mm[] = {0,      25.4,   304.8,  1609344, 1,     10,     1000,   1e6,
                                    25.4e-6, 0.0254, 914.4,  1e-7,    1e-6,  1e-3,   100,    1e4,
                                    1e5,    1e12,   1.495978707e14, 9.4607304725808e18, 3.0856775814913673e19};
    // Code 4 gives 1, code 1 gives 25.4. Unitless drawings (code 0) and codes outside the table
    // both give 0, which callers must treat as unknown.
    return einheiten >= 0 && einheiten < int(std::size(mm)) ? mm[einheiten] : 0;
}

double cad_faktor_vorschlag(const Tcadzeichnung& z, double planmass)
{
    const double mm = cad_einheit_mm(z.einheiten);
    // A file in metres with a `planmass` of 100 gives 1000 / 100 = 10. Without a known unit or a
    // positive `planmass` the factor is 1.
    return mm > 0 && planmass > 0 ? mm / planmass : 1;
}

// Decides by the suffix alone, in any case of letters; the contents are not looked at.
Tcadformat cad_format(const QString& datei)
{
    const QString e = QFileInfo(datei).suffix().toLower();
    if (e == QLatin1String("dxf")) return Tcadformat::dxf;
    if (e == QLatin1String("dwg")) return Tcadformat::dwg;
    if (e == QLatin1String("svg")) return Tcadformat::svg;
    if (e == QLatin1String("cgm")) return Tcadformat::cgm;
    // The same endings stand in the filter of `cad_dialogfilter`; a new one has to go into both.
    static const QStringList hpgl = {"plt", "hgl", "rtl", "hg", "plo", "hp", "hp1", "hp2", "hpg", "hpgl", "hpgl2",
                                     "gl2", "prn", "spl"};
    if (hpgl.contains(e)) return Tcadformat::hpgl;
    return Tcadformat::keins;
}

// Also true for DWG and CGM, which `cad_datei_lesen` then turns down with a message of their own.
bool ist_cad_datei(const QString& datei) { return cad_format(datei) != Tcadformat::keins; }

QString cad_dialogfilter()
{
    return QStringLiteral("Autocad (*.dxf *.dwg);;HPGL-Plotdateien (*.plt *.hgl *.rtl *.hg *.plo *.hp *.hp1 *.hp2 "
                          "*.hpg *.hpgl *.hpgl2 *.gl2 *.prn *.spl);;SVG (*.svg)");
}

// Refuses unsupported formats before opening the file, then reads it whole and passes the bytes to
// the reader of the format. Until that last step `z` is untouched.
bool cad_datei_lesen(const QString& pfad, Tcadzeichnung& z, QString* fehler)
{
    const Tcadformat f = cad_format(pfad);
    auto scheitern = [&](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    if (f == Tcadformat::dwg) return scheitern(QStringLiteral("DWG-Dateien können in dieser Version nicht gelesen werden."));
    if (f == Tcadformat::cgm) return scheitern(QStringLiteral("CGM-Dateien können in dieser Version nicht gelesen werden."));
    if (f == Tcadformat::keins) return scheitern(QStringLiteral("Dieses Dateiformat kann nicht importiert werden."));
    QFile d(pfad);
    if (!platform::datei_zum_lesen_oeffnen(d))
        return scheitern(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(QFileInfo(pfad).fileName()));
    QByteArray daten;
    // The whole file goes into one buffer, so running out of memory is an expected outcome here
    // and becomes a message.
    try {
        if (!datei_ganz_lesen(d, daten))
            return scheitern(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QFileInfo(pfad).fileName()));
    } catch (const std::bad_alloc&) {
        return scheitern(QStringLiteral("Die Datei ist zu groß, um sie zu lesen."));
    }
    if (f == Tcadformat::dxf) return dxf_lesen(daten, z, fehler);
    if (f == Tcadformat::hpgl) return hpgl_lesen(daten, z, fehler);
    return svg_lesen(daten, z, fehler);
}

// ---- Walk ----

namespace {

constexpr double grad = 3.14159265358979323846 / 180.0;

// Placement of an entity in the model: x and y are transformed together, z is scaled and shifted
// on its own. The default leaves points as they are.
struct Tmatrix {
    // x' = a x + c y + e, y' = b x + d y + f, z' = zs z + zt
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0, zs = 1, zt = 0;

    Tcadpunkt an(const Tcadpunkt& p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f, zs * p.z + zt}; }
    // First `m`, then this.
    Tmatrix nach(const Tmatrix& m) const
    {
        // The values follow the field order a, b, c, d, e, f, zs, zt. In `m.nach(t)` the block's
        // own placement `t` acts first and the outer one `m` on its result, so nested inserts add
        // up from the inside out.
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.e + c * m.f + e, b * m.e + d * m.f + f, zs * m.zs, zs * m.zt + zt};
    }
    double det() const { return a * d - b * c; }
    // Length of the transformed x axis, negative when mirrored.
    double skala() const
    {
        // Unequal scales are judged by the x axis alone: 2 in x and 3 in y give 2. The sign tells
        // callers that an arc has to run the other way.
        const double l = std::hypot(a, b);
        return det() < 0 ? -l : l;
    }
    double drehung() const { return std::atan2(b, a) / grad; }
};

// Accepts a coordinate only when it is finite and within the import's largest value on either side
// of zero.
bool gueltig(double v) { return std::isfinite(v) && std::abs(v) <= cad_hoechstwert; }
bool gueltig(const Tcadpunkt& p) { return gueltig(p.x) && gueltig(p.y) && gueltig(p.z); }

// What an insert hands down to entities "by block", and its layer to those on layer 0.
struct Terbe {
    // The defaults apply to the model space itself. The -3 for weight and line type belongs to
    // neither code, by layer nor by block, so it passes through unchanged and ends as the user's
    // pen and line style 1.
    TColor farbe = 0;
    int16_t staerke = -3;
    int32_t linientyp = -3;
    int32_t ebene = 0;
};

TColor aci_farbe(int i)
{
    // Numbers 0 and 7 are both black here; so are numbers outside 0 to 255, through the return of
    // 0 further down.
    static const uint8_t grund[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                         {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {0, 0, 0},
                                         {128, 128, 128}, {192, 192, 192}};
    if (i >= 0 && i <= 9) return platform::farbe_rgb(grund[i][0], grund[i][1], grund[i][2]);
    if (i >= 250 && i <= 255) {
        static const int grau[] = {51, 91, 132, 173, 214, 255};
        return platform::farbe_rgb(grau[i - 250], grau[i - 250], grau[i - 250]);
    }
    if (i < 10 || i > 249) return 0;
    // Hue in 15-degree steps; the last digit gives brightness and (odd) a paler tone.
    const double h = (i / 10 - 1) * 15.0;
    // Worked through for 35: the hue is (3 - 1) * 15 = 30 degrees, the last digit 5 picks
    // brightness 0.6, and being odd it halves the saturation.
    static const double hell[] = {1.0, 0.8, 0.6, 0.5, 0.3};
    const double v = hell[(i % 10) / 2];
    const double s = (i % 2) ? 0.5 : 1.0;
    const QColor c = QColor::fromHsvF(float(h / 360.0), float(s), float(v));
    return platform::von_qcolor(c);
}

// What the expanded model space costs: element visits, the points behind
// them, block placements, the elements the conversion makes of them and the
// text characters it copies, each saturating far above its limit; beside
// them the characters the drawing's texts will hold (a text cut to what a
// drawing text holds).
struct Tkosten {
    int64_t besuche = 0, punkte = 0, platzierungen = 0, elemente = 0, zeichen = 0, gehalten = 0;

    static int64_t plus(int64_t a, int64_t b)
    {
        int64_t r;
        // Stops at the largest value instead of wrapping to a negative one, which would pass as
        // cheap in the comparison with the limits.
        return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;
    }
    static int64_t mal(int64_t a, int64_t b)
    {
        int64_t r;
        return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
    }
    // Adds another cost n times in one step, which is how an array of 1000 by 1000 blocks is
    // priced without visiting a single cell.
    void dazu(const Tkosten& k, int64_t n = 1)
    {
        besuche = plus(besuche, mal(k.besuche, n));
        punkte = plus(punkte, mal(k.punkte, n));
        platzierungen = plus(platzierungen, mal(k.platzierungen, n));
        elemente = plus(elemente, mal(k.elemente, n));
        zeichen = plus(zeichen, mal(k.zeichen, n));
        gehalten = plus(gehalten, mal(k.gehalten, n));
    }
    // What the walk does for it, in about equal steps of time.
    int64_t arbeit() const { return plus(plus(besuche, punkte), zeichen); }
};

// Lines of a point mark in the file's point mode, and its circle and square.
int64_t punktmarke_elemente(int mo)
{
    // Must agree with what `Tumwandler::punkt` draws: the low bits give 2, 1 or 0 lines, 32 a
    // circle and 64 four sides. Mode 35 costs 2 + 1 = 3 elements, mode 98 costs 2 + 1 + 4 = 7.
    const int64_t striche = (mo & 3) == 3 || (mo & 2) ? 2 : (mo & 4) || (mo & 1) == 0 ? 1 : 0;
    return striche + ((mo & 32) ? 1 : 0) + ((mo & 64) ? 4 : 0);
}

// What one visit of an entity costs, as the conversion makes it: a polyline
// one element a segment, a spline as many as the points it keeps, a text its
// characters besides. An upper bound: nothing skipped for bad values.
Tkosten einzeln(const Tcadzeichnung& z, const Tcadelement& e)
{
    Tkosten k;
    k.besuche = 1;
    if (e.art == Tcadart::einfuegung) {
        // An insert costs its own visit and point here; the contents of its block are added by
        // `kosten`.
        k.punkte = 1;
        return k;
    }
    k.punkte = std::max<int64_t>(1, e.anzahl);
    switch (e.art) {
    case Tcadart::punkt: k.elemente = punktmarke_elemente(z.punktmodus); break;
    // Five points give 4 segments, or 5 when the closing flag adds one. Fewer than two points make
    // nothing, as in the conversion.
    case Tcadart::polylinie: k.elemente = e.anzahl < 2 ? 0 : int64_t(e.anzahl) - 1 + (e.flags & 1); break;
    case Tcadart::spline: k.elemente = e.anzahl < 3 ? 0 : int64_t(e.anzahl); break;
    case Tcadart::text:
        k.elemente = 1;
        if (e.verweis >= 0 && size_t(e.verweis) < z.texte.size()) k.zeichen = int64_t(z.texte[size_t(e.verweis)].size());
        // `zeichen` is the raw length that has to be copied, `gehalten` what can remain of it
        // after the text is cut to the permitted lines.
        k.gehalten = std::min<int64_t>(k.zeichen, int64_t(cad_text_hoechstzeilen) * cad_zeilen_hoechstlaenge);
        break;
    default: k.elemente = 1; break;
    }
    return k;
}

// The first limit the cost passes, `keine` when within all.
Tcadgrenze zu_teuer(const Tkosten& k)
{
    // A cost that equals its limit still passes. When several are exceeded the first in this order
    // is reported, so the order decides which message the user reads.
    if (k.platzierungen > cad_budget.platzierungen) return Tcadgrenze::platzierungen;
    if (k.elemente > cad_budget.elemente) return Tcadgrenze::elemente;
    if (k.besuche > cad_budget.besuche) return Tcadgrenze::besuche;
    if (k.punkte > cad_budget.punkte) return Tcadgrenze::punkte;
    if (k.zeichen > cad_budget.zeichen) return Tcadgrenze::zeichen;
    return Tcadgrenze::keine;
}

// What a walk shows on the way: nothing, only a look for Escape, or its
// progress as well.
enum class Tbegleitung : uint8_t { still, escape, fortschritt };

// Visits each entity of the current layout, with block contents once for each placement, and calls
// `f` with the entity, its matrix and the attributes it inherits. The running costs add up in the
// object, so each walk needs a new one. The skip counter belongs to the caller and must outlive
// it.
class Twalk {
public:
    Twalk(const Tcadzeichnung& z, int64_t& uebersprungen, Tbegleitung begleitung = Tbegleitung::still)
        : z(z), uebersprungen(uebersprungen), aktiv(z.bloecke.size()), begleitung(begleitung)
    {
    }

    // The whole walk, refused before its first step when what the inserts
    // multiply out to is beyond the limits.
    template <class F>
    void modell(F& f)
    {
        // A block is priced once and its cost reused for each further insert. Ten nested blocks
        // with ten inserts each multiply out to 10^10 placements, yet only about a hundred inserts
        // are looked at.
        std::vector<Tkosten> je_block(z.bloecke.size());
        std::vector<char> bekannt(z.bloecke.size());
        gesamt = kosten(z.modell, je_block, bekannt, 0);
        grenze = zu_teuer(gesamt);
        if (grenze != Tcadgrenze::keine) {
            abgebrochen = true;
            return;
        }
        // Only Escape pressed during the walk stops it.
        if (begleitung != Tbegleitung::still) (void)platform::oberflaeche().escape_gedrueckt();
        bereich(z.modell, Tmatrix{}, Terbe{}, 0, f);
        // `prozent` is still -1 when no progress was shown, and the display is then left alone.
        if (prozent >= 0) platform::oberflaeche().fortschritt(-1);
    }

    // What the whole walk would cost, without walking.
    Tkosten vorab()
    {
        std::vector<Tkosten> je_block(z.bloecke.size());
        std::vector<char> bekannt(z.bloecke.size());
        return kosten(z.modell, je_block, bekannt, 0);
    }

    // Stops the walk as Escape does (the conversion, when its own limit is hit).
    void abbrechen(Tcadgrenze g)
    {
        abgebrochen = true;
        // The first limit stays on record. Escape sets `abgebrochen` without a limit, and callers
        // tell the two apart by that.
        if (grenze == Tcadgrenze::keine) grenze = g;
    }

    bool abgebrochen = false;              // by a limit or by Escape
    Tcadgrenze grenze = Tcadgrenze::keine; // the limit that stopped it

private:
    // What walking `el` at depth `tiefe` costs, as `bereich` and `einfuegen`
    // walk it: an upper bound (nothing skipped for bad values).
    Tkosten kosten(const std::vector<Tcadelement>& el, std::vector<Tkosten>& je_block, std::vector<char>& bekannt,
                   int tiefe)
    {
        Tkosten k;
        for (const Tcadelement& e : el) {
            k.dazu(einzeln(z, e));
            if (e.art != Tcadart::einfuegung) continue;
            const int32_t b = e.verweis;
            // The conditions under which `einfuegen` skips an insert are repeated here; both
            // places must change together. Such an insert costs its own visit and nothing more.
            if (b < 0 || size_t(b) >= z.bloecke.size() || e.anzahl < 1 || tiefe >= 32 || aktiv[size_t(b)]) continue;
            const Tcadblock& blk = z.bloecke[size_t(b)];
            if (!blk.definiert || blk.elemente.empty()) continue;
            if (!bekannt[size_t(b)]) {
                // Marked while its contents are priced, so a block that inserts itself, directly
                // or through others, ends the recursion instead of going round for ever.
                aktiv[size_t(b)] = 1;
                je_block[size_t(b)] = kosten(blk.elemente, je_block, bekannt, tiefe + 1);
                aktiv[size_t(b)] = 0;
                bekannt[size_t(b)] = 1;
            }
            // An insert with 10 columns and 20 rows adds the block's cost 200 times and counts 200
            // placements.
            const int64_t n = int64_t(e.spalten) * int64_t(e.zeilen);
            k.dazu(je_block[size_t(b)], n);
            k.platzierungen = Tkosten::plus(k.platzierungen, n);
        }
        return k;
    }

    // Every `pruefabstand` steps of work: the progress, and a look for Escape.
    void nachsehen()
    {
        // The next look is due 65536 steps of work after this one, not at fixed multiples, so a
        // single costly entity does not cause several looks in a row.
        naechste_pruefung = bisher.arbeit() + pruefabstand;
        auto& o = platform::oberflaeche();
        if (begleitung == Tbegleitung::fortschritt) {
            // Share of the estimated work already done. The estimate is raised to at least 1
            // against a division by zero, and the result is held between 0 and 100.
            const int neu =
                int(std::clamp<int64_t>(bisher.arbeit() * 100 / std::max<int64_t>(gesamt.arbeit(), 1), 0, 100));
            if (neu != prozent) {
                prozent = neu;
                o.fortschritt(prozent);
            }
            o.ereignisse_verarbeiten();
        }
        // `grenze` stays `keine` here, which marks the stop as the user's own.
        if (o.escape_gedrueckt()) abgebrochen = true;
    }

    template <class F>
    void bereich(const std::vector<Tcadelement>& el, const Tmatrix& m, const Terbe& erbe, int tiefe, F& f)
    {
        for (const Tcadelement& e : el) {
            // Looked at before each entity because a nested insert, or `f` itself through
            // `abbrechen`, may have stopped the walk in the meantime.
            if (abgebrochen) return;
            // Every visit is charged with what it costs.
            bisher.dazu(einzeln(z, e));
            // The limits are checked against the real running cost as well, so they hold during
            // the walk and not just in the estimate.
            if (const Tcadgrenze g = zu_teuer(bisher); g != Tcadgrenze::keine) {
                abbrechen(g);
                ++uebersprungen;
                return;
            }
            if (begleitung != Tbegleitung::still && bisher.arbeit() >= naechste_pruefung) {
                nachsehen();
                if (abgebrochen) return;
            }
            if (e.art != Tcadart::einfuegung) {
                f(e, m, erbe);
                continue;
            }
            einfuegen(e, m, erbe, tiefe, f);
        }
    }

    // Places one insert: checks it, resolves its attributes once and walks the block for each cell
    // of its array. Refused inserts are counted as skipped; an insert of an empty block is not.
    template <class F>
    void einfuegen(const Tcadelement& e, const Tmatrix& m, const Terbe& erbe, int tiefe, F& f)
    {
        const int32_t b = e.verweis;
        if (b < 0 || size_t(b) >= z.bloecke.size() || e.anzahl < 1 || tiefe >= 32 || aktiv[size_t(b)]) {
            ++uebersprungen;
            return;
        }
        const Tcadblock& blk = z.bloecke[size_t(b)];
        if (!blk.definiert) {
            ++uebersprungen;
            return;
        }
        const Tcadpunkt p = z.punkte[e.erster];
        // Bad values are refused before the matrix is built, because they would spread to
        // everything in the block.
        if (!gueltig(p) || !gueltig(blk.basis) || !gueltig(e.a) || !gueltig(e.b) || !gueltig(e.c) ||
            !gueltig(e.spaltenabstand) || !gueltig(e.zeilenabstand) || !gueltig(e.zs)) {
            ++uebersprungen;
            return;
        }
        if (blk.elemente.empty()) return;
        // The insert's own attributes are resolved against its surroundings first, so "by block"
        // inside a nested block reaches outwards step by step.
        const Terbe neu = aufgeloest(e, erbe);
        const double r = e.c * grad, co = std::cos(r), si = std::sin(r);
        // Set for the whole array and cleared after it: the block may be placed again beside this
        // insert, but not inside itself.
        aktiv[size_t(b)] = 1;
        for (int zeile = 0; zeile < e.zeilen && !abgebrochen; ++zeile) {
            for (int spalte = 0; spalte < e.spalten && !abgebrochen; ++spalte) {
                // The spacing turns with the insert but is not scaled by it. With a spacing of 10,
                // a scale of 2 and a rotation of 90 degrees, the second column lies 10 further up,
                // not 20.
                const double ox = spalte * e.spaltenabstand, oy = zeile * e.zeilenabstand;
                Tmatrix t;
                t.a = co * e.a;
                t.b = si * e.a;
                t.c = -si * e.b;
                t.d = co * e.b;
                // The block's base point has to land on the insertion point, so its scaled and
                // turned position is subtracted. With scale 2, base x 3 and insertion x 10 the
                // shift is 4, and 2 * 3 + 4 = 10.
                t.e = p.x + co * ox - si * oy - (t.a * blk.basis.x + t.c * blk.basis.y);
                t.f = p.y + si * ox + co * oy - (t.b * blk.basis.x + t.d * blk.basis.y);
                t.zs = e.zs;
                t.zt = p.z - e.zs * blk.basis.z;
                bereich(blk.elemente, m.nach(t), neu, tiefe + 1, f);
                // Placements are counted here because `einzeln` charges an insert for its visit
                // and point alone.
                if (++bisher.platzierungen > cad_budget.platzierungen) {
                    abbrechen(Tcadgrenze::platzierungen);
                    ++uebersprungen;
                }
            }
        }
        aktiv[size_t(b)] = 0;
    }

public:
    // The colour, weight, line type and layer of an entity as drawn.
    Terbe aufgeloest(const Tcadelement& e, const Terbe& erbe) const
    {
        Terbe r;
        // Layer 0 inside a block takes the layer of the insert.
        r.ebene = (e.ebene == 0 && erbe.ebene != 0) ? erbe.ebene : e.ebene;
        // Looked up after the replacement above, so "by layer" on layer 0 inside a block follows
        // the insert's layer. The index is held within the table, which must contain at least one
        // layer.
        const Tcadebene& l = z.ebenen[size_t(std::clamp<int32_t>(r.ebene, 0, int32_t(z.ebenen.size()) - 1))];
        // A true colour goes before the colour number. It holds red, green and blue from the top:
        // 0xFF8000 gives 255, 128, 0. Without one, 256 means by layer, 0 by block, and other
        // numbers go through the index table.
        if (e.echtfarbe >= 0)
            r.farbe = platform::farbe_rgb(e.echtfarbe >> 16 & 0xFF, e.echtfarbe >> 8 & 0xFF, e.echtfarbe & 0xFF);
        else if (e.farbe == 256)
            r.farbe = l.echtfarbe >= 0 ? platform::farbe_rgb(l.echtfarbe >> 16 & 0xFF, l.echtfarbe >> 8 & 0xFF,
                                                             l.echtfarbe & 0xFF)
                                       : aci_farbe(l.farbe);
        else if (e.farbe == 0)
            r.farbe = erbe.farbe;
        else
            r.farbe = aci_farbe(e.farbe);
        // For weight and line type, -1 means by layer and -2 by block; other values are taken as
        // they are.
        r.staerke = e.staerke == -1 ? l.staerke : e.staerke == -2 ? erbe.staerke : e.staerke;
        r.linientyp = e.linientyp == -1 ? l.linientyp : e.linientyp == -2 ? erbe.linientyp : e.linientyp;
        return r;
    }

private:
    const Tcadzeichnung& z;
    int64_t& uebersprungen;
    // One mark for each block, set while the block lies on the current chain of inserts.
    std::vector<char> aktiv;
    // `gesamt` is the estimate made before the walk, `bisher` what has been spent so far; their
    // ratio is the progress shown.
    Tkosten gesamt, bisher;
    // Progress and Escape: looked at every `pruefabstand` steps of work
    // (a few milliseconds).
    static constexpr int64_t pruefabstand = 1 << 16;
    Tbegleitung begleitung;
    int64_t naechste_pruefung = pruefabstand;
    int prozent = -1;
};

// Walks the current layout; false when a limit or Escape stopped it
// (`grenze` tells which limit, `keine` for Escape).
template <class F>
bool durchlaufen(const Tcadzeichnung& z, int64_t& uebersprungen, F&& f, Tbegleitung begleitung = Tbegleitung::still,
                 Tcadgrenze* grenze = nullptr)
{
    // The walker itself is handed to `f` as well, so a callback can resolve attributes with
    // `aufgeloest` or end the walk with `abbrechen`.
    Twalk w(z, uebersprungen, begleitung);
    auto g = [&](const Tcadelement& e, const Tmatrix& m, const Terbe& erbe) { f(w, e, m, erbe); };
    w.modell(g);
    if (grenze) *grenze = w.grenze;
    return !w.abgebrochen;
}

} // namespace

Tcadausdehnung cad_ausdehnung(const Tcadzeichnung& z)
{
    Tcadausdehnung a;
    auto dazu = [&](double x, double y) {
        if (!gueltig(x) || !gueltig(y)) return;
        // The first valid point sets all four sides at once, so the box does not grow from the
        // origin when a drawing lies far away from it.
        if (a.leer) {
            a = {x, y, x, y, false};
            return;
        }
        a.links = std::min(a.links, x);
        a.rechts = std::max(a.rechts, x);
        a.unten = std::min(a.unten, y);
        a.oben = std::max(a.oben, y);
    };
    int64_t uebersprungen = 0;
    Tcadgrenze grenze = Tcadgrenze::keine;
    const bool ganz = durchlaufen(z, uebersprungen, [&](Twalk&, const Tcadelement& e, const Tmatrix& m, const Terbe&) {
        // Entities whose points run past the table are left out here just as in drawing and
        // conversion.
        if (e.erster + uint64_t(e.anzahl) > z.punkte.size()) return;
        if (e.art == Tcadart::ellipse) {
            if (e.anzahl < 2) return;
            const Tcadpunkt c = m.an(z.punkte[e.erster]);
            const Tcadpunkt& ax = z.punkte[e.erster + 1];
            // Measured as the circle round the major axis: an axis of (4, 0) about the origin
            // gives -4 to 4 in both directions, however flat the ellipse or short its arc.
            const double r = std::hypot(ax.x, ax.y) * std::abs(m.skala());
            dazu(c.x - r, c.y - r);
            dazu(c.x + r, c.y + r);
            return;
        }
        for (uint32_t k = 0; k < e.anzahl; ++k) {
            const Tcadpunkt p = m.an(z.punkte[e.erster + k]);
            if (e.art == Tcadart::kreis || e.art == Tcadart::bogen) {
                // An arc counts as its full circle too, so the box may be larger than what is
                // drawn.
                const double r = std::abs(e.a * m.skala());
                dazu(p.x - r, p.y - r);
                dazu(p.x + r, p.y + r);
            } else {
                dazu(p.x, p.y);
            }
        }
        if (e.art == Tcadart::text && e.anzahl >= 1) {
            const Tcadpunkt p = m.an(z.punkte[e.erster]);
            // A text adds a point one text height above its reference point; its width does not
            // enter the box.
            dazu(p.x, p.y + std::abs(e.a * m.skala()));
        }
    }, Tbegleitung::fortschritt, &grenze);
    if (!ganz) {
        // Not measured: refused as too large, or stopped by the user.
        a = Tcadausdehnung{};
        a.grenze = grenze;
        // A stop without a limit can only be Escape. Callers test `zu_gross` first, then this, and
        // look at the box last.
        a.abgebrochen = !a.zu_gross();
    }
    return a;
}

// ---- Conversion ----

// The paragraphs of a multi-line text without its format codes.
QStringList cad_mtext_absaetze(const QString& t, qsizetype hoechstens, bool* gekuerzt)
{
    // Runs through the text once and collects what remains visible, with a line feed for each
    // paragraph break, then splits there. A negative `hoechstens` means no limit.
    QString aus;
    if (gekuerzt) *gekuerzt = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (hoechstens >= 0 && aus.size() > hoechstens) {
            aus.truncate(hoechstens);
            if (gekuerzt) *gekuerzt = true;
            break;
        }
        const QChar c = t[i];
        // Bare braces merely group codes; a written brace comes as `\{` or `\}` and is kept below.
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) continue;
        // A backslash at the very end has no code letter behind it and is kept as a character.
        if (c != QLatin1Char('\\') || i + 1 >= t.size()) {
            aus += c;
            continue;
        }
        // Moves past the code letter, so a code without a value disappears with no branch of its
        // own. "A\PB" gives the two paragraphs A and B.
        const QChar n = t[++i];
        if (n == QLatin1Char('P') || n == QLatin1Char('X')) {
            aus += QLatin1Char('\n');
        } else if (n == QLatin1Char('~')) {
            aus += QLatin1Char(' ');
        } else if (n == QLatin1Char('\\') || n == QLatin1Char('{') || n == QLatin1Char('}')) {
            aus += n;
        } else if (n == QLatin1Char('S')) {
            // Stacked fraction "a^b;" or "a/b;": written as a/b.
            const qsizetype ende = t.indexOf(QLatin1Char(';'), i + 1);
            // "\S1^2;" becomes 1/2. Without a closing semicolon the whole rest is taken as the
            // fraction.
            QString bruch = t.mid(i + 1, ende < 0 ? -1 : ende - i - 1);
            bruch.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            aus += bruch;
            i = ende < 0 ? t.size() : ende;
        } else if (QStringLiteral("fFHhWwQqTtAaCcp").contains(n)) {
            // Codes with a value up to the next ';'.
            const qsizetype ende = t.indexOf(QLatin1Char(';'), i + 1);
            // "\H2.5x;Wall" leaves "Wall". When the semicolon is missing, the rest of the text
            // belongs to the code and is dropped.
            i = ende < 0 ? t.size() : ende;
        }
        // \L \l \O \o \K \k (underline, overline, strike) and others carry no text.
    }
    // The check at the head of the loop does not see what the last round appended, a long fraction
    // for instance, so the length is tested once more.
    if (hoechstens >= 0 && aus.size() > hoechstens) {
        aus.truncate(hoechstens);
        if (gekuerzt) *gekuerzt = true;
    }
    return aus.split(QLatin1Char('\n'));
}

// Splits a text into lines on first use and returns the stored result afterwards, so a block
// placed a thousand times has its texts split once. `e.verweis` must be a valid index, which both
// callers check. The references stay good because each entry has its own allocation.
Tcadtexte::Tzeilen& Tcadtexte::zeilen(const Tcadelement& e)
{
    if (fertig.size() != z.texte.size()) fertig.resize(z.texte.size());
    std::unique_ptr<Tzeilen>& platz = fertig[size_t(e.verweis)];
    if (platz) return *platz;
    platz = std::make_unique<Tzeilen>();
    Tzeilen& r = *platz;
    // Enough of the text to fill every line: the rest is not looked at.
    constexpr qsizetype genug = qsizetype(cad_text_hoechstzeilen) * (cad_zeilen_hoechstlaenge + 1);
    QString t = z.text(z.texte[size_t(e.verweis)]);
    QStringList absaetze;
    bool abgeschnitten = false;
    if (e.flags & 1) {
        absaetze = cad_mtext_absaetze(t, genug, &abgeschnitten);
    } else {
        if (t.size() > genug) {
            t.truncate(genug);
            abgeschnitten = true;
        }
        // A plain text is one paragraph, so line breaks inside it turn into spaces.
        t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        absaetze = {t};
    }
    std::vector<model::Ttextzeile> absatzzeilen;
    absatzzeilen.reserve(size_t(absaetze.size()));
    for (QString& a : absaetze) absatzzeilen.push_back({std::move(a), QString()});
    bool voll = false;
    for (model::Ttextzeile& zl : model::zeilen_begrenzen(absatzzeilen, &voll, cad_text_hoechstzeilen)) {
        // The format string runs parallel to the line, one '0' for each character.
        r.formate.push_back(QString(zl.text.size(), QLatin1Char('0')));
        r.zeilen.push_back(std::move(zl.text));
    }
    abgeschnitten = abgeschnitten || voll;
    r.gekuerzt = abgeschnitten;
    // Counts texts, not placements: repeated calls for the same text return above.
    if (abgeschnitten) ++gekuerzt;
    return r;
}

namespace {

// Maps a line type by parts of its name. The mixed patterns come first because "DASHDOT" contains
// both "DASH" and "DOT" and would otherwise be taken for one of those; unknown names and missing
// types give 1.
int16_t linienstil(const Tcadzeichnung& z, int32_t typ)
{
    if (typ < 0 || size_t(typ) >= z.linientypen.size()) return 1;
    const std::string& n = z.linientypen[size_t(typ)];
    auto hat = [&](const char* s) { return n.find(s) != std::string::npos; };
    if (hat("DASHDOT") || hat("DASH_DOT") || hat("CENTER") || hat("DIVIDE") || hat("PHANTOM")) return 6;
    if (hat("DOT")) return 4;
    if (hat("DASH") || hat("HIDDEN")) return 2;
    return 1;
}

// Turns one entity at a time into elements of the program's drawing. `element` fills `werte` and
// passes on to the method for the shape, which reads it; the shape methods therefore depend on
// being called from there.
class Tumwandler {
public:
    // `stift`: the user's pen, for entities without a weight of their own.
    Tumwandler(const Tcadzeichnung& z, double faktor, double punktgroesse, uint8_t stift)
        : texte(z), z(z), k(faktor), punktgroesse(punktgroesse), metrik(schrift()), stift_vorher(stift),
          stift_zuletzt(stift)
    {
    }

    // Entities refused here for bad values or points. The walk keeps a count of its own for
    // inserts, and the import adds the two.
    int64_t uebersprungen = 0;

    // The entity with its resolved attributes on the given layer and sub-layer.
    void element(const Tcadelement& e, const Tmatrix& m, const Terbe& attr, std::pair<int, int> ebene)
    {
        if (e.erster + uint64_t(e.anzahl) > z.punkte.size()) return ++uebersprungen, void();
        const bool mit_stift = e.art != Tcadart::punkt && e.art != Tcadart::text && e.art != Tcadart::flaeche &&
                               e.art != Tcadart::flaeche3d;
        // Points, texts and solids keep the pen of the entity before them.
        if (mit_stift) stift_zuletzt = stift(attr.staerke);
        // Set anew for each entity before the shape method runs, so nothing of the previous entity
        // remains except the pen kept in `stift_zuletzt`.
        werte.farbe = attr.farbe;
        werte.linienstil = linienstil(z, attr.linientyp);
        werte.stift = stift_zuletzt;
        werte.ebene = uint8_t(ebene.first);
        werte.unterebene = uint8_t(ebene.second);
        werte.schritt = pw.undoschritt;
        switch (e.art) {
        case Tcadart::linie: return linie(e, m);
        case Tcadart::punkt: return punkt(e, m);
        case Tcadart::flaeche:
        case Tcadart::flaeche3d: return flaeche(e, m);
        case Tcadart::kreis:
        case Tcadart::bogen: return bogen(e, m);
        case Tcadart::ellipse: return ellipse(e, m);
        case Tcadart::polylinie: return polylinie(e, m);
        case Tcadart::spline: return spline(e, m);
        case Tcadart::text: return text(e, m);
        case Tcadart::einfuegung: return;
        }
    }

private:
    static QFont schrift()
    {
        QFont f(QStringLiteral("Arial"));
        // At 100 pixels a measured width divided by 100 is the width for a text height of 1.
        f.setPixelSize(100);
        return f;
    }
    // World position of a file point: from the drawing's origin, y downwards.
    QPointF welt(double x, double y) const { return {pw.nullpunkt_x + x * k, pw.nullpunkt_y - y * k}; }
    double wl(double l) const { return l * k; }

    uint8_t stift(int16_t staerke) const
    {
        // Negative weights are codes without a width, such as the default -3, and give the pen the
        // user had chosen.
        if (staerke < 0) return stift_vorher;
        // The pen whose width lies nearest to the weight (1/100 mm; pens in 1/10000 mm).
        int beste = stift_vorher;
        double abstand = -1;
        for (int i = 1; i <= model::stiftanzahl; ++i) {
            const double d = std::abs(double(pw.stiftbreiten[size_t(i)]) - staerke * 100.0);
            // A weight of 25 is compared as 2500: with pens of 1800 and 3500 the distances are 700
            // and 1000, so the first is taken. Pens of width 0 do not take part, and on a tie the
            // lower number stays.
            if (pw.stiftbreiten[size_t(i)] > 0 && (abstand < 0 || d < abstand)) {
                abstand = d;
                beste = i;
            }
        }
        return uint8_t(beste);
    }
    // Gives a new object plain values for border, hatch, texture and transparency. It is called
    // after each insertion that returned an object, since 0 stands for none.
    void flaechenwerte(int32_t p)
    {
        model::flaechenrand_setzen(p, 0);
        model::schraffurfarbe_setzen(p, 0);
        model::schraffurname_setzen(p, QString());
        model::texturparameter_setzen(p, 0, 0, 0);
        model::transparenz_setzen(p, 0);
    }
    void hinzu_linie(const Tcadpunkt& p, const Tcadpunkt& q)
    {
        model::linie_einfuegen(werte, welt(p.x, p.y), welt(q.x, q.y));
    }
    // An arc in file units (y upwards, angles counter-clockwise).
    bool hinzu_bogen(double cx, double cy, double rx, double ry, double start, double ende, double drehung)
    {
        // Centre and radii must lie within the import's range, the angles need only be finite. A
        // refusal is counted here, so callers do not count it again.
        if (!gueltig(cx) || !gueltig(cy) || !gueltig(rx) || !gueltig(ry) || !std::isfinite(start) ||
            !std::isfinite(ende) || !std::isfinite(drehung))
            return ++uebersprungen, false;
        const int32_t p =
            model::bogen_einfuegen(werte, welt(cx, cy), wl(rx), wl(ry), float(start), float(ende), float(drehung));
        if (!p) return false;
        flaechenwerte(p);
        return true;
    }
    Tcadpunkt P(const Tcadelement& e, const Tmatrix& m, uint32_t i) const { return m.an(z.punkte[e.erster + i]); }

    void linie(const Tcadelement& e, const Tmatrix& m)
    {
        if (e.anzahl < 2) return;
        const Tcadpunkt a = P(e, m, 0), b = P(e, m, 1);
        if (!gueltig(a) || !gueltig(b)) return ++uebersprungen, void();
        // A line that leaves the plane has no place in a plan.
        if (a.z != b.z) return;
        hinzu_linie(a, b);
    }

    void punkt(const Tcadelement& e, const Tmatrix& m)
    {
        if (e.anzahl < 1) return;
        const Tcadpunkt p = P(e, m, 0);
        if (!gueltig(p)) return ++uebersprungen, void();
        const int mo = z.punktmodus;
        // The import passes 2.5 percent of the drawing's height: at a height of 1000 that is 25,
        // so `s` is 2.5 and a cross is 5 wide.
        const double s = punktgroesse / 10;
        auto l = [&](double x1, double y1, double x2, double y2) { hinzu_linie({x1, y1, 0}, {x2, y2, 0}); };
        const double x = p.x, y = p.y;
        // The low bits choose the mark in this order of precedence, and 32 and 64 add a circle and
        // a square round it. Mode 1 alone draws nothing. `punktmarke_elemente` counts the same
        // cases and has to follow a change here.
        if ((mo & 3) == 3) {
            l(x - s, y - s, x + s, y + s);
            l(x - s, y + s, x + s, y - s);
        } else if (mo & 2) {
            l(x, y - s, x, y + s);
            l(x - s, y, x + s, y);
        } else if (mo & 4) {
            l(x, y, x, y + s);
        } else if ((mo & 1) == 0) {
            l(x, y, x, y);
        }
        const double q = 2 * s / 3;
        if (mo & 32) {
            model::bogen_einfuegen(werte, welt(x, y), wl(q), wl(q), 0, 360, 0);
        }
        if (mo & 64) {
            l(x - q, y - q, x + q, y - q);
            l(x + q, y - q, x + q, y + q);
            l(x + q, y + q, x - q, y + q);
            l(x - q, y + q, x - q, y - q);
        }
    }

    static bool kreuzen(const Tcadpunkt& a, const Tcadpunkt& b, const Tcadpunkt& c, const Tcadpunkt& d)
    {
        auto seite = [](const Tcadpunkt& p, const Tcadpunkt& q, const Tcadpunkt& r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const double d1 = seite(a, b, c), d2 = seite(a, b, d), d3 = seite(c, d, a), d4 = seite(c, d, b);
        // The lines cross when the ends of each lie on opposite sides of the other. A product of
        // 0, for ends that touch or lie in line, does not count as crossing.
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    }

    void flaeche(const Tcadelement& e, const Tmatrix& m)
    {
        // A triangle has to arrive with one corner repeated; three points alone make nothing.
        if (e.anzahl < 4) return;
        // Solids store their corners crossed: read first, second, fourth, third.
        static const int folge[4] = {0, 1, 3, 2};
        std::vector<Tcadpunkt> q;
        for (int i = 0; i < 4; ++i) {
            const Tcadpunkt p = P(e, m, uint32_t(folge[i]));
            if (!gueltig(p)) return ++uebersprungen, void();
            q.push_back(p);
        }
        // Repeated corners make a triangle.
        if (q[3].x == q[2].x && q[3].y == q[2].y) q.pop_back();
        else if (q[3].x == q[0].x && q[3].y == q[0].y) q.pop_back();
        // Corners stored in ring order are tangled by the table above. (0,0), (1,0), (1,1), (0,1)
        // come out with the second and fourth edge crossing, and exchanging the last two restores
        // the ring.
        if (q.size() == 4 && kreuzen(q[1], q[2], q[0], q[3])) std::swap(q[2], q[3]);
        // A triangle whose third corner falls on the first has no area and becomes a line.
        if (q.size() == 3 && q[2].x == q[0].x && q[2].y == q[0].y) {
            hinzu_linie(q[0], q[1]);
            return;
        }
        std::vector<QPointF> ecken;
        for (const Tcadpunkt& p : q) ecken.push_back(welt(p.x, p.y));
        model::Tattribute gefuellt = werte;
        // Changed on a copy, because `werte` still describes the entity itself.
        gefuellt.linienstil = -1;
        if (const int32_t p = model::polygon_einfuegen(gefuellt, ecken)) flaechenwerte(p);
    }

    void bogen(const Tcadelement& e, const Tmatrix& m)
    {
        if (e.anzahl < 1) return;
        const Tcadpunkt c = P(e, m, 0);
        const double s = m.skala();
        const double r = std::abs(e.a * s);
        if (!gueltig(c) || !gueltig(r)) return ++uebersprungen, void();
        if (e.art == Tcadart::kreis) {
            hinzu_bogen(c.x, c.y, r, r, 0, 360, 0);
            return;
        }
        // The directions of the transformed start and end points; a mirroring
        // insert turns the arc round.
        const Tcadpunkt& c0 = z.punkte[e.erster];
        // The end points are transformed and their angles measured again from the new centre,
        // which covers rotation and mirroring in one go.
        auto richtung = [&](double w) {
            const Tcadpunkt q = m.an({c0.x + e.a * std::cos(w * grad), c0.y + e.a * std::sin(w * grad), c0.z});
            return std::atan2(q.y - c.y, q.x - c.x) / grad;
        };
        double a = richtung(e.b), b = richtung(e.c);
        // Mirrored at the vertical axis, an arc from 0 to 90 gives the directions 180 and 90;
        // exchanged they are 90 to 180, again counter-clockwise.
        if (s < 0) std::swap(a, b);
        if (!std::isfinite(e.b) || !std::isfinite(e.c)) return ++uebersprungen, void();
        // `atan2` ends at 180 degrees: an arc from 170 to 190 comes back as 170 and -170, and the
        // added turn makes it 170 to 190 again.
        if (b <= a) b += 360;
        hinzu_bogen(c.x, c.y, r, r, a, b, 0);
    }

    void ellipse(const Tcadelement& e, const Tmatrix& m)
    {
        if (e.anzahl < 2) return;
        const Tcadpunkt c0 = z.punkte[e.erster], ax = z.punkte[e.erster + 1];
        const Tcadpunkt c = m.an(c0);
        // The end of the major axis is transformed as a point; its distance and direction from the
        // new centre give the radius and the rotation, while the ratio of the axes is kept as
        // stored.
        const Tcadpunkt ende = m.an({c0.x + ax.x, c0.y + ax.y, c0.z});
        const double rx = std::hypot(ende.x - c.x, ende.y - c.y);
        const double ry = rx * std::abs(e.a);
        if (!gueltig(c) || !gueltig(rx) || !gueltig(ry) || !std::isfinite(e.b) || !std::isfinite(e.c))
            return ++uebersprungen, void();
        const double drehung = std::atan2(ende.y - c.y, ende.x - c.x) / grad;
        double a = e.b / grad, b = e.c / grad;
        // Start and end are measured from the major axis, so mirroring negates and exchanges them:
        // 0 to 90 becomes -90 to 0.
        if (m.skala() < 0) {
            const double t = a;
            a = -b;
            b = -t;
        }
        if (b <= a) b += 360;
        // An arc longer than a full turn is cut to one.
        if (b - a > 360) b = a + 360;
        hinzu_bogen(c.x, c.y, rx, ry, a, b, drehung);
    }

    // One bulged segment from p to q (transformed), w its bulge.
    void woelbung(const Tcadpunkt& p, const Tcadpunkt& q, double w)
    {
        // The caller passes a bulge other than 0, since the centre is found by dividing by it.
        // Equal end points have no chord direction and give no arc.
        const double dx = q.x - p.x, dy = q.y - p.y, sehne = std::hypot(dx, dy);
        if (!(sehne > 0) || !std::isfinite(w)) return;
        const double theta = 4 * std::atan(w);
        // A chord of 2 with bulge 1 turns by 180 degrees and gives a radius of 2 / (2 * 1) = 1.
        const double r = sehne / (2 * std::abs(std::sin(theta / 2)));
        // Centre: on the perpendicular bisector, to the left when the arc turns left.
        const double h = (1 - w * w) / (4 * w) * sehne; // signed distance of the centre from the chord
        const double mx = (p.x + q.x) / 2 - dy / sehne * h, my = (p.y + q.y) / 2 + dx / sehne * h;
        double a = std::atan2(p.y - my, p.x - mx) / grad, b = std::atan2(q.y - my, q.x - mx) / grad;
        // Arcs are stored counter-clockwise, so a segment that turns right is entered from its end
        // to its start.
        if (theta < 0) std::swap(a, b);
        if (b <= a) b += 360;
        hinzu_bogen(mx, my, r, r, a, b, 0);
    }

    void polylinie(const Tcadelement& e, const Tmatrix& m)
    {
        if (e.anzahl < 2) return;
        const bool gespiegelt = m.det() < 0;
        // All points are transformed and checked before the first segment is made, so a polyline
        // with a bad point leaves no fragments and counts as one skipped entity.
        std::vector<Tcadpunkt> q(e.anzahl);
        for (uint32_t i = 0; i < e.anzahl; ++i) {
            q[i] = P(e, m, i);
            if (!gueltig(q[i])) return ++uebersprungen, void();
        }
        auto w = [&](uint32_t i) {
            const double v = z.woelbungen[e.erster + i];
            // Mirroring turns left bends into right ones, so the sign of the bulge changes with
            // it.
            return gespiegelt ? -v : v;
        };
        for (uint32_t i = 1; i < e.anzahl; ++i) {
            // The bulge stands at the point where the segment begins. Straight segments are drawn
            // only when both ends have the same height.
            if (w(i - 1) != 0)
                woelbung(q[i - 1], q[i], w(i - 1));
            else if (q[i].z == q[i - 1].z)
                hinzu_linie(q[i], q[i - 1]);
        }
        if (e.flags & 1) {
            const uint32_t n = e.anzahl - 1;
            // The last point's bulge shapes the closing segment. A straight one is left out when
            // the last point already lies on the first.
            if (w(n) != 0)
                woelbung(q[n], q[0], w(n));
            else if (q[n].x != q[0].x || q[n].y != q[0].y)
                hinzu_linie(q[n], q[0]);
        }
    }

    void spline(const Tcadelement& e, const Tmatrix& m)
    {
        // Two points make no spline; `einzeln` prices that case at 0 elements to match.
        if (e.anzahl < 3) return;
        std::vector<QPointF> punkte;
        punkte.reserve(e.anzahl);
        for (uint32_t i = 0; i < e.anzahl; ++i) {
            const Tcadpunkt p = P(e, m, i);
            if (!gueltig(p)) return ++uebersprungen, void();
            punkte.push_back(welt(p.x, p.y));
        }
        if (const int32_t p = model::spline_einfuegen(werte, punkte)) {
            model::splinedefinition_setzen(p, (e.flags & 1) ? 1 : 0);
            flaechenwerte(p);
        }
    }

    void text(const Tcadelement& e, const Tmatrix& m)
    {
        if (e.anzahl < 1 || e.verweis < 0 || size_t(e.verweis) >= z.texte.size()) return;
        const Tcadpunkt p = P(e, m, 0);
        // The sign of a mirrored placement is dropped, so the text keeps its normal shape; a scale
        // of 0 counts as 1.
        const double s = m.skala() != 0 ? std::abs(m.skala()) : 1;
        const double h = e.a * s;
        const double r = e.b + m.drehung();
        if (!gueltig(p) || !gueltig(h) || !(h > 0) || !std::isfinite(r)) return ++uebersprungen, void();
        const bool mtext = e.flags & 1;
        // Taken by reference so that the width measured below stays in the cache for the next
        // placement of the same text.
        Tcadtexte::Tzeilen& t = texte.zeilen(e);
        const std::vector<QString>& zeilen = t.zeilen; // 1..n
        const size_t n = zeilen.size() - 1;
        // A text with no line, or a single blank one, makes no element and is not counted as
        // skipped.
        if (n == 0 || (n == 1 && zeilen[1].trimmed().isEmpty())) return;
        // The advance of the widest line in the 100-pixel font, measured once per text.
        if (t.breite < 0) {
            t.breite = 0;
            for (size_t i = 1; i <= n; ++i) t.breite = std::max(t.breite, metrik.breite(zeilen[i]));
        }
        double breite = t.breite / 100.0 * h;
        breite += h * 0.69;
        const double zeilenhoehe = h * 1.05;
        const double block = zeilenhoehe * double(n);
        // The top-left corner of the text cell, from the reference point of the entity.
        double hoch = 0, links = 0; // offsets along the text's up and reading directions
        if (mtext) {
            // Attachment points 1 to 9 run row by row from the top left: 5 gives row 1 and column
            // 1, the middle of the block, so half the block height and half the width are taken.
            const int att = (e.flags >> 1) & 0xF;
            const int zeile = (att - 1) / 3, spalte = (att - 1) % 3;
            hoch = zeile == 0 ? 0 : zeile == 1 ? block / 2 : block;
            links = spalte == 0 ? 0 : spalte == 1 ? (breite - h * 0.69) / 2 : breite - h * 0.69;
        } else {
            // A plain text packs its vertical alignment into three bits and the horizontal one
            // into the next three. With both 0 the cell lies one line height above the point and
            // starts at it.
            const int v = (e.flags >> 1) & 0x7, hj = (e.flags >> 4) & 0x7;
            // "Middle" (4) centres both ways.
            hoch = v == 3 ? 0 : (v == 2 || hj == 4) ? zeilenhoehe / 2 : zeilenhoehe;
            links = (hj == 1 || hj == 4) ? (breite - h * 0.69) / 2 : hj == 2 ? breite - h * 0.69 : 0;
        }
        const double co = std::cos(r * grad), si = std::sin(r * grad);
        // Goes from the reference point up by `hoch` and back by `links` in the text's turned
        // frame. At 0 degrees this is simply x - links and y + hoch, still with y upwards; `welt`
        // turns it over.
        const double x = p.x - si * hoch - co * links, y = p.y + co * hoch - si * links;
        model::Tfliesstextangaben f;
        f.schriftart = QStringLiteral("Arial");
        f.breite = float(wl(breite));
        f.groesse = float(h * k);
        f.winkel = float(r);
        model::fliesstext_einfuegen(werte, welt(x, y), f, t.zeilen, t.formate);
    }

public:
    // Public because the import reads the number of shortened texts from it after the walk.
    Tcadtexte texte;

private:

    const Tcadzeichnung& z;
    double k;
    double punktgroesse;
    platform::Textvorschub metrik;
    uint8_t stift_vorher;
    // The pen of the last line, curve or arc; points, texts and solids pick it up, so the order of
    // the entities matters.
    uint8_t stift_zuletzt;
    model::Tattribute werte; // of the entity being converted
};

// The CAD layers as sub-layers: 64 per layer, from the import layer on.
class Tebenenzuordnung {
public:
    Tebenenzuordnung(int32_t importebene, const QString& name) : importebene(importebene), name(name)
    {
        aktuell = importebene;
    }
    int32_t voll = 0;

    // Layer and sub-layer of a CAD layer.
    std::pair<int, int> zuordnen(const Tcadzeichnung& z, int32_t cad_ebene)
    {
        // A CAD layer gets its place when its first entity arrives, so unused layers take none.
        // Remembering the answer also keeps `voll` to one count for each layer without a place.
        auto it = bekannt.find(cad_ebene);
        if (it == bekannt.end()) it = bekannt.emplace(cad_ebene, neu(z.text(z.ebenen[size_t(cad_ebene)].name))).first;
        return it->second;
    }

private:
    std::pair<int, int> neu(QString cad_name)
    {
        cad_name = cad_name.trimmed();
        if (cad_name.isEmpty()) cad_name = QStringLiteral("0");
        for (int a = aktuell; a <= model::ebenenanzahl; ++a) {
            // Layers behind the import layer are opened as needed and numbered: with the import
            // layer 5 and the name "Plan", layer 6 becomes "Plan1". One that already has a name is
            // used in its free places.
            if (a > importebene && pw.ebenennamen[size_t(a)].isEmpty()) {
                pw.ebenennamen[size_t(a)] = name + QString::number(a - importebene);
                pw.ebenensichtbarkeit[size_t(a)] = 1;
                pw.unterebenenanzeigemodus[size_t(a)] = 1;
            }
            if (pw.ebenennamen[size_t(a)].isEmpty()) continue;
            auto& u = pw.unterebenennamen[size_t(a)];
            for (int b = 1; b <= model::unterebenenanzahl; ++b) {
                // CAD layers whose names are equal once decoded and trimmed share a sub-layer.
                if (u[size_t(b)] == cad_name) return merken(a, b);
                if (u[size_t(b)].isEmpty()) {
                    u[size_t(b)] = cad_name;
                    // The sub-layers' visibility follows behind that of the layers in the same
                    // array: sub-layer 2 of layer 3 stands at 3 * 64 + 2 = 194.
                    pw.ebenensichtbarkeit[size_t(a) * 64 + size_t(b)] = 1;
                    if (pw.aktuelle_unterebenen[size_t(a)] == 0) pw.aktuelle_unterebenen[size_t(a)] = uint8_t(b);
                    return merken(a, b);
                }
            }
            // This layer is full, and later searches start behind it.
            aktuell = a + 1;
        }
        // Every sub-layer is taken: the remaining CAD layers share the last one used.
        ++voll;
        return letzte;
    }
    std::pair<int, int> merken(int a, int b)
    {
        aktuell = a;
        letzte = {a, b};
        return letzte;
    }

    int32_t importebene;
    QString name;
    int32_t aktuell;
    std::pair<int, int> letzte{importebene, 1};
    std::unordered_map<int32_t, std::pair<int, int>> bekannt;
};

// The layer tables the import writes, to put back when it fails.
struct Tebenensicherung {
    // The initialisers copy the global tables when the object is made, so it must exist before the
    // import writes its first layer name.
    std::array<QString, model::ebenenanzahl + 1> ebenennamen = pw.ebenennamen;
    std::vector<std::array<QString, model::unterebenenanzahl + 1>> unterebenennamen = pw.unterebenennamen;
    std::array<double, model::ebenenanzahl + 1> ebenenmassstab = pw.ebenenmassstab;
    decltype(pw.ebenensichtbarkeit) sichtbarkeit = pw.ebenensichtbarkeit;
    decltype(pw.unterebenenanzeigemodus) anzeigemodus = pw.unterebenenanzeigemodus;
    decltype(pw.aktuelle_unterebenen) aktuelle_unterebenen = pw.aktuelle_unterebenen;
    uint8_t geaendert = pw.zeichnung_geaendert;

    void zurueck() const
    {
        pw.ebenennamen = ebenennamen;
        pw.unterebenennamen = unterebenennamen;
        pw.ebenenmassstab = ebenenmassstab;
        pw.ebenensichtbarkeit = sichtbarkeit;
        pw.unterebenenanzeigemodus = anzeigemodus;
        pw.aktuelle_unterebenen = aktuelle_unterebenen;
        // The changed mark goes back too, so a failed import does not leave an untouched drawing
        // marked as changed.
        pw.zeichnung_geaendert = geaendert;
    }
};

} // namespace

Tcadumfang cad_umfang(const Tcadzeichnung& z)
{
    // Estimates what an import would make without walking it; the counter is needed just to build
    // the walker.
    int64_t uebersprungen = 0;
    Twalk w(z, uebersprungen);
    const Tkosten k = w.vorab();
    Tcadumfang u;
    u.elemente = k.elemente;
    u.zeichen = k.gehalten;
    u.grenze = zu_teuer(k);
    // `objekte` and `dateizeichen` count block contents once, as they stand in the file, while
    // `elemente` and `zeichen` above include every placement. The question before the import
    // compares the two.
    u.objekte = int64_t(z.modell.size());
    for (const Tcadblock& b : z.bloecke) u.objekte += int64_t(b.elemente.size());
    for (const Tcadelement& e : z.modell) u.dateizeichen = Tkosten::plus(u.dateizeichen, einzeln(z, e).gehalten);
    for (const Tcadblock& b : z.bloecke)
        for (const Tcadelement& e : b.elemente) u.dateizeichen = Tkosten::plus(u.dateizeichen, einzeln(z, e).gehalten);
    return u;
}

namespace {
bool viele_elemente(const Tcadumfang& u)
{
    // Asks only when the number is large in itself and also a multiple of what the file holds, so
    // a large file without repetition passes unasked. Dividing instead of multiplying leaves no
    // room for overflow, even at the saturated maximum.
    return u.elemente > cad_frage_ab_elementen && u.elemente / cad_frage_ab_vielfachem > u.objekte;
}
bool viele_zeichen(const Tcadumfang& u)
{
    return u.zeichen > cad_frage_ab_zeichen && u.zeichen / cad_frage_ab_vielfachem > u.dateizeichen;
}
} // namespace

bool cad_import_fragen(const Tcadumfang& u)
{
    // Beyond a limit there is nothing to ask, because the import will be refused anyway.
    return u.grenze == Tcadgrenze::keine && (viele_elemente(u) || viele_zeichen(u));
}

QString cad_importfrage(const QString& datei, const Tcadumfang& u)
{
    const QLocale deutsch(QLocale::German);
    // When both thresholds are passed, the question names the elements.
    if (viele_elemente(u))
        return QStringLiteral("Die Datei %1 würde %2 Elemente erzeugen. Trotzdem importieren?")
            .arg(QFileInfo(datei).fileName(), deutsch.toString(qint64(u.elemente)));
    return QStringLiteral("Die Datei %1 würde Texte mit %2 Zeichen erzeugen. Trotzdem importieren?")
        .arg(QFileInfo(datei).fileName(), deutsch.toString(qint64(u.zeichen)));
}

QString zu_gross_text(Tcadgrenze grenze)
{
    const QString satz = QStringLiteral("Die Zeichnung ist zu groß, um sie zu importieren");
    // The figure comes from the current budget, so the message follows when a limit is changed;
    // thousands are grouped in the German way.
    auto mehr_als = [&](int64_t n, const QString& was) {
        return satz + QStringLiteral(": mehr als ") + QLocale(QLocale::German).toString(qint64(n)) + QLatin1Char(' ') +
               was + QLatin1Char('.');
    };
    switch (grenze) {
    case Tcadgrenze::besuche: return mehr_als(cad_budget.besuche, QStringLiteral("Objekte mit allen Blockeinfügungen"));
    case Tcadgrenze::punkte: return mehr_als(cad_budget.punkte, QStringLiteral("Punkte"));
    case Tcadgrenze::platzierungen: return mehr_als(cad_budget.platzierungen, QStringLiteral("Blockeinfügungen"));
    case Tcadgrenze::elemente: return mehr_als(cad_budget.elemente, QStringLiteral("Elemente"));
    case Tcadgrenze::zeichen: return mehr_als(cad_budget.zeichen, QStringLiteral("Textzeichen"));
    case Tcadgrenze::keine: break;
    }
    return satz + QLatin1Char('.');
}

// Imports all or nothing. Checks and measuring come first and leave the layers and elements alone;
// then the layer tables are saved, one undo step is opened and the walk converts each entity.
// Success makes the import layer current, failure removes the new elements and restores the
// tables. `bericht` is written only on success.
bool cad_uebernehmen(const Tcadzeichnung& z, const QString& ebenenname, double faktor, Tcadbericht* bericht,
                     QString* fehler)
{
    auto scheitern = [&](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    if (!(faktor > 0) || !std::isfinite(faktor)) return scheitern(QStringLiteral("Der Skalierungsfaktor ist ungültig."));
    if (!(pw.zoomfaktor > 0)) pw.zoomfaktor = 1;
    int32_t importebene = 0;
    // The first layer without a name is taken; 0 afterwards means that none is free.
    for (int l = 1; l <= model::ebenenanzahl && !importebene; ++l)
        if (pw.ebenennamen[size_t(l)].isEmpty()) importebene = l;
    if (!importebene)
        return scheitern(QStringLiteral("Alle 64 Ebenen sind belegt. Für den Import wird eine freie Ebene benötigt."));

    const Tcadausdehnung aus = cad_ausdehnung(z);
    // Refused before anything changes: what the inserts multiply out to is too much.
    if (aus.zu_gross()) return scheitern(zu_gross_text(aus.grenze));
    if (aus.abgebrochen) return scheitern(QString());
    // Must stand before the three writes to the import layer below, or they would be saved along
    // with the rest.
    const Tebenensicherung sicherung;
    Tcadbericht b;
    b.ebene = importebene;
    pw.ebenennamen[size_t(importebene)] = ebenenname;
    pw.ebenensichtbarkeit[size_t(importebene)] = 1;
    pw.unterebenenanzeigemodus[size_t(importebene)] = 1;
    // One undo step for all of it (left empty when the import fails).
    model::schritt_beginnen();
    // After the step began: it may drop a redo branch and move the insert position.
    const int32_t anfang = pw.einfuegeposition;
    // Kept beside the insert position so that the end can check whether both grew by the same
    // amount.
    const int32_t anzahl_vorher = pw.objektanzahl;
    Tumwandler u(z, faktor, std::abs(aus.hoehe()) * 0.025, pw.aktueller_stift);
    Tebenenzuordnung ebenen(importebene, ebenenname);
    // Progress: the count every 100 elements; messages are processed at most
    // every 50 ms, so a large drawing is not slowed down by the display.
    auto& o = platform::oberflaeche();
    int32_t gezeigt = anfang;
    QElapsedTimer uhr;
    uhr.start();
    o.beschriftung(QStringLiteral("Label16"), QString());
    bool ganz = true;
    Tcadgrenze grenze = Tcadgrenze::keine;
    const bool durchgelaufen = platform::waechter("files/cad_import/cad_uebernehmen", [&] {
        ganz = durchlaufen(z, b.uebersprungen, [&](Twalk& w, const Tcadelement& e, const Tmatrix& m, const Terbe& erbe) {
            const Terbe attr = w.aufgeloest(e, erbe);
            // The attributes are resolved before the layer is mapped, so an entity on layer 0 in a
            // block goes to the sub-layer of its insert's layer.
            u.element(e, m, attr, ebenen.zuordnen(z, std::clamp<int32_t>(attr.ebene, 0, int32_t(z.ebenen.size()) - 1)));
            // Counts what was really created, in addition to the estimate made before the walk.
            if (pw.einfuegeposition - anfang > cad_budget.elemente) w.abbrechen(Tcadgrenze::elemente);
            if (pw.einfuegeposition - gezeigt > 100) {
                gezeigt = pw.einfuegeposition;
                o.beschriftung(QStringLiteral("Label16"),
                               QString::number(pw.einfuegeposition - anfang) + QStringLiteral(" Objekte importiert"));
                if (uhr.elapsed() >= 50) {
                    o.ereignisse_verarbeiten();
                    uhr.restart();
                }
            }
        }, Tbegleitung::escape, &grenze);
    });
    // A limit, Escape, memory or a broken element ends the import; what came
    // in is taken back below.
    const bool ok = durchgelaufen && ganz;
    o.beschriftung(QStringLiteral("Label16"), QString());
    // The walk counted into `b` directly; the converter's own refusals are added once at the end.
    b.uebersprungen += u.uebersprungen;
    b.texte_gekuerzt = u.texte.gekuerzt;
    b.elemente = pw.einfuegeposition - anfang;
    b.ebenen_voll = ebenen.voll;
    // An import that added nothing counts as failed, and so does one where the object count and
    // the insert position moved by different amounts.
    if (!ok || b.elemente <= 0 || pw.objektanzahl - anzahl_vorher != b.elemente) {
        // Take back what was added: the drawing stays as it was.
        for (int32_t p = pw.einfuegeposition; p > anfang; --p) model::objekt_entfernen(p);
        sicherung.zurueck();
        // Asked first: after a failure inside the guard `ganz` is still true and would lead to the
        // wrong message.
        if (!durchgelaufen)
            return scheitern(QStringLiteral("Nicht genügend Arbeitsspeicher, um die Zeichnung zu importieren. Die "
                                            "Zeichnung bleibt unverändert."));
        // Stopped by Escape: nothing to say.
        if (!ganz) return scheitern(grenze == Tcadgrenze::keine ? QString() : zu_gross_text(grenze));
        return scheitern(QStringLiteral("Die Datei enthält nichts, was importiert werden kann."));
    }
    // The import layer's first sub-layer is current afterwards.
    pw.aktuelle_ebene = int16_t(importebene);
    pw.aktuelle_unterebene = 1;
    // The sub-layer that becomes current must have a name, even if no CAD layer was placed on it.
    if (pw.unterebenennamen[size_t(importebene)][1].isEmpty())
        pw.unterebenennamen[size_t(importebene)][1] = QStringLiteral("0");
    pw.aktuelle_unterebenen[size_t(importebene)] = 1;
    pw.zeichnung_geaendert = 1;
    if (bericht) *bericht = b;
    return true;
}

QString cad_abschlussmeldung(const Tcadbericht& b, int64_t beim_lesen_uebersprungen)
{
    QString t = QStringLiteral("%1 Objekte importiert.").arg(b.elemente);
    // Objects skipped while reading and while converting appear to the user as one number.
    const int64_t weg = b.uebersprungen + beim_lesen_uebersprungen;
    if (weg > 0)
        t += QStringLiteral("\n%1 Objekte wurden übersprungen (ungültige Koordinaten, fehlende oder rekursive "
                            "Blöcke, zu viele Punkte).")
                 .arg(weg);
    if (b.ebenen_voll > 0)
        t += QStringLiteral("\n%1 CAD-Ebenen fanden keine freie Unterebene und liegen auf der zuletzt vergebenen.")
                 .arg(b.ebenen_voll);
    if (b.texte_gekuerzt > 0) t += QLatin1Char('\n') + model::texte_gekuerzt_meldung(b.texte_gekuerzt);
    return t;
}

// The walk for callers outside, such as the picture: they get the placement in x and y and the
// resolved colour. Heights and the count of skipped inserts are not passed on, and Escape is not
// looked at.
bool cad_durchlaufen(const Tcadzeichnung& z,
                     const std::function<void(const Tcadelement& e, const Tcadlage& lage, uint32_t farbe)>& f,
                     Tcadgrenze* grenze)
{
    int64_t uebersprungen = 0;
    return durchlaufen(
        z, uebersprungen,
        [&](Twalk& w, const Tcadelement& e, const Tmatrix& m, const Terbe& erbe) {
            f(e, Tcadlage{m.a, m.b, m.c, m.d, m.e, m.f}, w.aufgeloest(e, erbe).farbe);
        },
        Tbegleitung::still, grenze);
}

// ---- Layouts ----

QStringList cad_layouts_auflisten(const Tcadzeichnung& z)
{
    QStringList namen;
    for (const Tcadblatt& b : z.blaetter) namen << z.text(b.name);
    // A drawing without sheets still offers one entry, which matches index 0, the one
    // `cad_layout_setzen` accepts in that case.
    if (namen.isEmpty()) namen << QStringLiteral("Model");
    return namen;
}

bool cad_layout_setzen(Tcadzeichnung& z, int i)
{
    if (z.blaetter.empty()) return i == 0;
    if (i < 0 || size_t(i) >= z.blaetter.size()) return false;
    if (i == z.blatt) return true;
    // `modell` holds the elements of the current sheet. The first exchange returns them to their
    // place, the second fetches those of the new sheet; no element is copied. `blatt` must follow
    // at once, since the next change relies on it.
    std::swap(z.modell, z.blaetter[size_t(z.blatt)].elemente);
    std::swap(z.modell, z.blaetter[size_t(i)].elemente);
    z.blatt = i;
    return true;
}

// ---- Text dump ----

QByteArray cad_textauszug(const Tcadzeichnung& z, bool* zu_gross)
{
    QString aus, eintrag;
    int teil = 0;
    // Ends the open entry with an empty line. It runs before each new entry and once after the
    // walk, otherwise the last entry would be lost.
    auto abschliessen = [&] {
        if (!eintrag.isEmpty()) aus += eintrag + QStringLiteral("\r\n");
        eintrag.clear();
    };
    // As the program writes numbers into its text files: the locale's separator.
    auto zahl = [](double v) { return platform::zahl_als_text(v, 15); };
    const bool ganz = cad_durchlaufen(z, [&](const Tcadelement& e, const Tcadlage&, uint32_t) {
        // Takes only polylines marked as flat, and writes their points as the file has them,
        // without the placement of an insert.
        if (e.art != Tcadart::polylinie || !(e.flags & cad_flach)) return;
        // A part continues the open entry and its numbering; without an open one it starts a new
        // entry like any other polyline.
        if (!(e.flags & cad_flach_teil) || eintrag.isEmpty()) {
            abschliessen();
            eintrag = QStringLiteral(" 2D Points: \r\n");
            teil = 0;
        }
        // The number is used up before the test, so a part with fewer than two points leaves a gap
        // in the numbering.
        const int k = teil++;
        if (e.anzahl < 2) return;
        eintrag += QStringLiteral("   SubEntity \u00B9 %1 - %2\r\n")
                       .arg(k)
                       .arg(e.anzahl > 2 ? QStringLiteral("polyline") : QStringLiteral("single line"));
        for (uint32_t i = 0; i < e.anzahl; ++i) {
            const Tcadpunkt& p = z.punkte[size_t(e.erster) + i];
            eintrag += QStringLiteral("   P: \r\n    X=") + zahl(p.x) + QStringLiteral("    Y=") + zahl(p.y) +
                       QStringLiteral("\r\n");
        }
    });
    // A walk that hit a limit returns nothing at all rather than a dump that breaks off in the
    // middle.
    if (zu_gross) *zu_gross = !ganz;
    if (!ganz) return {};
    abschliessen();
    return platform::nach_ansi(aus);
}

bool cad_textauszug_speichern(const QByteArray& auszug, const QString& pfad, QString* fehler)
{
    // Through the safe writer: a killed save leaves only a temporary that the next save removes.
    QString grund;
    // On failure the writer's reason goes on the second line of the message, below the file name.
    if (!platform::datei_sicher_schreiben(pfad, auszug, false, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\n%2")
                          .arg(QFileInfo(pfad).fileName(), grund);
        return false;
    }
    return true;
}

} // namespace files
