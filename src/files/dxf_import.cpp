// DXF reader: the file's group pairs are checked and cut down to what the
// import uses (layers, blocks, model-space entities of the kinds converted)
// before dxflib interprets them. dxflib trusts the counts a file states for
// the vertices of polylines, splines and leaders and allocates by them; here
// every count is replaced by the number of points the entity really brings,
// and an entity beyond the limits is dropped and counted.

#include "files/cad_import.h"

#include <QByteArrayView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <unordered_map>

#ifdef DRALMIN_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

namespace files {

namespace {

// Longest value line passed on (dxflib reads lines into a fixed buffer).
constexpr size_t laengste_zeile = 1000;
// Points of one entity beyond which it is refused.
constexpr int64_t hoechstpunkte_je_element = 1'000'000;

struct Tpaar {
    int code;
    std::string wert;
};

QString kein_dxf() { return QStringLiteral("Die Datei ist keine lesbare DXF-Datei oder ist defekt."); }

std::string_view zeile_ohne_rand(std::string_view z)
{
    while (!z.empty() && (z.back() == '\r' || z.back() == ' ' || z.back() == '\t')) z.remove_suffix(1);
    while (!z.empty() && (z.front() == ' ' || z.front() == '\t')) z.remove_prefix(1);
    return z;
}

bool ganzzahl(std::string_view s, long& wert)
{
    if (s.empty() || s.size() > 12) return false;
    size_t i = 0;
    bool minus = false;
    if (s[0] == '-' || s[0] == '+') {
        minus = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return false;
    long w = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        w = w * 10 + (s[i] - '0');
    }
    wert = minus ? -w : w;
    return true;
}

// The group pairs of the file; false when a group code is no number.
bool paare_lesen(const QByteArray& daten, std::vector<Tpaar>& paare)
{
    const char* p = daten.constData();
    const char* ende = p + daten.size();
    auto naechste = [&](std::string_view& z) {
        if (p >= ende) return false;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        const char* e = nl ? nl : ende;
        z = std::string_view(p, size_t(e - p));
        p = nl ? nl + 1 : ende;
        return true;
    };
    // About one pair per 12 bytes in files of plans.
    paare.reserve(size_t(daten.size() / 12 + 16));
    std::string_view c, w;
    while (naechste(c)) {
        c = zeile_ohne_rand(c);
        if (c.empty() && p >= ende) break;
        long code = 0;
        if (!ganzzahl(c, code) || code < 0 || code > 1071) return false;
        if (!naechste(w)) return false;
        // Values keep inner blanks (layer names) but lose the line end.
        while (!w.empty() && (w.back() == '\r')) w.remove_suffix(1);
        std::string wert(w.substr(0, laengste_zeile));
        wert.erase(std::remove(wert.begin(), wert.end(), '\0'), wert.end());
        paare.push_back({int(code), std::move(wert)});
    }
    return true;
}

std::string gross(std::string s)
{
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string ohne_rand(const std::string& s) { return std::string(zeile_ohne_rand(s)); }

bool ist_eins_von(const std::string& s, std::initializer_list<const char*> liste)
{
    for (const char* e : liste)
        if (s == e) return true;
    return false;
}

// Writes one entity (pairs [von, bis)) with its point counts made true.
// False when the entity is refused.
bool element_ausgeben(const std::vector<Tpaar>& paare, size_t von, size_t bis, const std::string& art,
                      std::string& aus)
{
    auto paar = [&](int code, const std::string& wert) {
        aus += std::to_string(code);
        aus += '\n';
        aus += wert;
        aus += '\n';
    };
    // An embedded object (101, MTEXT of newer writers) repeats points,
    // sizes and a direction of its own: the entity ends where it begins.
    for (size_t i = von + 1; i < bis; ++i)
        if (paare[i].code == 101) {
            bis = i;
            break;
        }
    int64_t n10 = 0, n11 = 0, n40 = 0;
    for (size_t i = von + 1; i < bis; ++i) {
        n10 += paare[i].code == 10;
        n11 += paare[i].code == 11;
        n40 += paare[i].code == 40;
    }
    // Coordinates, sizes and angles must be numbers within reach.
    for (size_t i = von + 1; i < bis; ++i) {
        const int c = paare[i].code;
        if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239)) {
            std::string_view w = zeile_ohne_rand(paare[i].wert);
            if (!w.empty() && w.front() == '+') w.remove_prefix(1);
            double v = 0;
            const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
            if (r.ec != std::errc() || !std::isfinite(v) || std::abs(v) > cad_hoechstwert) return false;
        }
    }
    const bool lw = art == "LWPOLYLINE", spline = art == "SPLINE", leader = art == "LEADER";
    if ((lw || spline || leader) && std::max({n10, n11, n40}) > hoechstpunkte_je_element) return false;
    paar(0, art);
    if (lw) paar(90, std::to_string(n10));
    if (spline) {
        paar(72, std::to_string(n40));
        paar(73, std::to_string(n10));
        paar(74, std::to_string(n11));
    }
    if (leader) paar(76, std::to_string(n10));
    // A justified text must bring its alignment point; without one it stays
    // at its insertion point (else dxflib would give the origin).
    if ((art == "TEXT" || art == "ATTRIB") && n11 == 0)
        for (size_t i = von + 1; i < bis; ++i)
            if (paare[i].code == 10 || paare[i].code == 20 || paare[i].code == 30) paar(paare[i].code + 1, paare[i].wert);
    bool punkt_gesehen = false;
    for (size_t i = von + 1; i < bis; ++i) {
        const int c = paare[i].code;
        if (lw && (c == 90 || (c == 42 && !punkt_gesehen))) continue;
        if (spline && (c == 72 || c == 73 || c == 74 || c == 41)) continue;
        if (leader && c == 76) continue;
        // dxflib reads the extrusion of every entity into a fixed vector.
        if (c == 10) punkt_gesehen = true;
        paar(c, paare[i].wert);
    }
    return true;
}

struct Tlayoutangabe {
    std::string name;
    long reihenfolge = 0;
    std::string blocksatz; // handle of its block record
};

struct Tvorlauf {
    std::string text;          // the cut-down file for dxflib
    std::string version;
    int punktmodus = 0;
    int einheiten = 0;
    int64_t verworfen = 0;
    std::vector<Tlayoutangabe> layouts;                      // LAYOUT objects
    std::unordered_map<std::string, std::string> blocknamen; // block record handle -> upper-case block name
};

std::string wert_von(const std::vector<Tpaar>& paare, size_t von, size_t bis, int code)
{
    for (size_t k = von + 1; k < bis; ++k)
        if (paare[k].code == code) return ohne_rand(paare[k].wert);
    return {};
}

bool vorlauf(const std::vector<Tpaar>& paare, Tvorlauf& v)
{
    static const std::initializer_list<const char*> arten = {
        "POINT",  "LINE",   "SOLID", "TRACE",  "3DFACE", "CIRCLE", "ARC",   "ELLIPSE", "POLYLINE", "VERTEX",
        "SEQEND", "LWPOLYLINE", "SPLINE", "LEADER", "TEXT", "MTEXT", "ATTRIB", "INSERT", "BLOCK",  "ENDBLK"};
    std::string& aus = v.text;
    aus.reserve(size_t(paare.size()) * 12);
    bool abschnitt_gesehen = false;
    size_t i = 0;
    const size_t n = paare.size();
    while (i < n) {
        if (paare[i].code == 999) {
            ++i;
            continue;
        }
        if (paare[i].code != 0) return false;
        const std::string art = gross(ohne_rand(paare[i].wert));
        if (art == "EOF") break;
        if (art != "SECTION" || i + 1 >= n || paare[i + 1].code != 2) return false;
        abschnitt_gesehen = true;
        const std::string name = gross(ohne_rand(paare[i + 1].wert));
        i += 2;
        // The section's records, each from its 0 pair to the next.
        const bool behalten = name == "BLOCKS" || name == "ENTITIES" || name == "TABLES";
        if (behalten) aus += "0\nSECTION\n2\n" + name + "\n";
        bool in_ebenentabelle = false;
        while (i < n) {
            if (paare[i].code != 0) {
                if (name == "HEADER" && paare[i].code == 9) {
                    const std::string var = gross(ohne_rand(paare[i].wert));
                    if (i + 1 < n && var == "$ACADVER") v.version = gross(ohne_rand(paare[i + 1].wert));
                    long m = 0;
                    if (i + 1 < n && var == "$PDMODE" && ganzzahl(zeile_ohne_rand(paare[i + 1].wert), m))
                        v.punktmodus = int(m);
                    if (i + 1 < n && var == "$INSUNITS" && ganzzahl(zeile_ohne_rand(paare[i + 1].wert), m))
                        v.einheiten = int(m);
                }
                ++i;
                continue;
            }
            size_t bis = i + 1;
            while (bis < n && paare[bis].code != 0) ++bis;
            const std::string art2 = gross(ohne_rand(paare[i].wert));
            if (art2 == "ENDSEC") {
                i = bis;
                break;
            }
            if (name == "TABLES") {
                if (art2 == "TABLE") {
                    std::string t;
                    for (size_t k = i + 1; k < bis; ++k)
                        if (paare[k].code == 2) t = gross(ohne_rand(paare[k].wert));
                    in_ebenentabelle = t == "LAYER";
                    if (in_ebenentabelle) aus += "0\nTABLE\n2\nLAYER\n";
                } else if (art2 == "ENDTAB") {
                    if (in_ebenentabelle) aus += "0\nENDTAB\n";
                    in_ebenentabelle = false;
                } else if (in_ebenentabelle && art2 == "LAYER") {
                    element_ausgeben(paare, i, bis, art2, aus);
                } else if (art2 == "BLOCK_RECORD") {
                    const std::string h = gross(wert_von(paare, i, bis, 5));
                    if (!h.empty()) v.blocknamen[h] = gross(wert_von(paare, i, bis, 2));
                }
            } else if (name == "OBJECTS") {
                if (art2 == "LAYOUT") {
                    // The block record follows the layout's own subclass marker.
                    Tlayoutangabe l;
                    bool eigene = false;
                    for (size_t k = i + 1; k < bis; ++k) {
                        const int c = paare[k].code;
                        if (c == 100) eigene = gross(ohne_rand(paare[k].wert)) == "ACDBLAYOUT";
                        if (!eigene) continue;
                        if (c == 1) l.name = paare[k].wert;
                        long t = 0;
                        if (c == 71 && ganzzahl(zeile_ohne_rand(paare[k].wert), t)) l.reihenfolge = t;
                        if (c == 330 && l.blocksatz.empty()) l.blocksatz = gross(ohne_rand(paare[k].wert));
                    }
                    if (!l.name.empty() && v.layouts.size() < 4096) v.layouts.push_back(std::move(l));
                }
            } else if (behalten) {
                if (art2 == "BLOCK") {
                    const std::string h = gross(wert_von(paare, i, bis, 330));
                    const std::string b = gross(wert_von(paare, i, bis, 2));
                    if (!h.empty() && !b.empty() && !v.blocknamen.count(h)) v.blocknamen[h] = b;
                }
                if (ist_eins_von(art2, arten)) {
                    if (!element_ausgeben(paare, i, bis, art2, aus)) ++v.verworfen;
                }
            }
            i = bis;
        }
        if (behalten) aus += "0\nENDSEC\n";
    }
    aus += "0\nEOF\n";
    return abschnitt_gesehen;
}

#ifdef DRALMIN_HAVE_DXFLIB

constexpr double grad = 180.0 / 3.14159265358979323846;

class Tsammler : public DL_CreationAdapter {
public:
    explicit Tsammler(Tcadzeichnung& z) : z(z) {}

    // Paper spaces by upper-case block name, with their entities.
    std::vector<Tcadblatt> papier;

    void addLayer(const DL_LayerData& d) override
    {
        const int32_t e = z.ebene(d.name);
        auto& eb = z.ebenen[size_t(e)];
        const DL_Attributes& a = getAttributes();
        eb.farbe = int16_t(std::clamp(std::abs(a.getColor()), 0, 256));
        eb.echtfarbe = a.getColor24() >= 0 ? a.getColor24() & 0xFFFFFF : -1;
        eb.staerke = int16_t(std::clamp(a.getWidth(), -3, 211));
        const std::string lt = gross(a.getLinetype());
        eb.linientyp = (lt.empty() || lt == "CONTINUOUS" || lt == "BYLAYER" || lt == "BYBLOCK") ? -3 : z.linientyp(lt);
    }
    void addBlock(const DL_BlockData& d) override
    {
        schliessen();
        const std::string name = gross(d.name);
        // Model space comes from ENTITIES; a paper-space block is a layout.
        if (name.rfind("*MODEL_SPACE", 0) == 0) {
            ziel = {Tzielart::keins, 0};
            return;
        }
        if (name.rfind("*PAPER_SPACE", 0) == 0) {
            ziel = {Tzielart::blatt, papierblatt(name)};
            return;
        }
        int32_t b = z.block(name);
        if (b < 0) {
            b = int32_t(z.bloecke.size());
            z.bloecke.push_back({name, {d.bpx, d.bpy, d.bpz}, {}, true});
            z.blockindex.emplace(name, b);
        } else {
            z.bloecke[size_t(b)].basis = {d.bpx, d.bpy, d.bpz};
            z.bloecke[size_t(b)].definiert = true;
        }
        ziel = {Tzielart::block, size_t(b)};
    }
    void endBlock() override
    {
        schliessen();
        ziel = {Tzielart::modell, 0};
    }

    void addPoint(const DL_PointData& d) override
    {
        if (auto* e = neu(Tcadart::punkt)) punkte(*e, {{d.x, d.y, d.z}});
    }
    void addLine(const DL_LineData& d) override
    {
        if (auto* e = neu(Tcadart::linie)) punkte(*e, {{d.x1, d.y1, d.z1}, {d.x2, d.y2, d.z2}});
    }
    void addCircle(const DL_CircleData& d) override
    {
        const int s = ocs();
        if (s == 0) return verwerfen();
        if (auto* e = neu(Tcadart::kreis)) {
            e->a = d.radius;
            punkte(*e, {{s * d.cx, d.cy, d.cz}});
        }
    }
    void addArc(const DL_ArcData& d) override
    {
        const int s = ocs();
        if (s == 0) return verwerfen();
        if (auto* e = neu(Tcadart::bogen)) {
            e->a = d.radius;
            // Seen from below, the arc runs the other way.
            e->b = s > 0 ? d.angle1 : 180 - d.angle2;
            e->c = s > 0 ? d.angle2 : 180 - d.angle1;
            punkte(*e, {{s * d.cx, d.cy, d.cz}});
        }
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        // Centre and axis are world coordinates; only an ellipse in the plane is drawn.
        if (std::abs(d.mz) > 1e-9 * std::max(1.0, std::hypot(d.mx, d.my))) return verwerfen();
        const int s = ocs();
        if (auto* e = neu(Tcadart::ellipse)) {
            e->a = d.ratio;
            e->b = s >= 0 ? d.angle1 : -d.angle2;
            e->c = s >= 0 ? d.angle2 : -d.angle1;
            punkte(*e, {{d.cx, d.cy, d.cz}, {d.mx, d.my, 0}});
        }
    }
    void addTrace(const DL_TraceData& d) override { viereck(Tcadart::flaeche, d); }
    void addSolid(const DL_SolidData& d) override { viereck(Tcadart::flaeche, d); }
    void add3dFace(const DL_3dFaceData& d) override { viereck(Tcadart::flaeche3d, d); }

    void addPolyline(const DL_PolylineData& d) override
    {
        schliessen();
        // Meshes (16) and polyface meshes (64) are no outlines.
        if (d.flags & (16 | 64)) {
            verwerfen();
            netz = true;
            return;
        }
        spiegel = ocs();
        if (spiegel == 0) {
            verwerfen();
            netz = true;
            return;
        }
        if (auto* e = neu(Tcadart::polylinie)) {
            e->flags = uint8_t(d.flags & 1);
            e->erster = uint32_t(z.punkte.size());
            offen = int64_t(liste(zuletzt)->size()) - 1;
        }
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (offen < 0 || !liste(zuletzt)) return;
        if (!z.punkt(spiegel * d.x, d.y, d.z, spiegel * d.bulge)) return;
        ++(*liste(zuletzt))[size_t(offen)].anzahl;
    }
    void endSequence() override { schliessen(); }

    void addSpline(const DL_SplineData& d) override
    {
        if (auto* e = neu(Tcadart::spline)) {
            e->flags = 0;
            offen_spline = int64_t(liste(zuletzt)->size()) - 1;
            kontroll.clear();
            pass.clear();
        }
        (void)d;
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (offen_spline >= 0) kontroll.push_back({d.x, d.y, d.z});
    }
    void addFitPoint(const DL_FitPointData& d) override
    {
        if (offen_spline >= 0) pass.push_back({d.x, d.y, d.z});
    }

    void addLeader(const DL_LeaderData&) override
    {
        if (auto* e = neu(Tcadart::polylinie)) {
            e->erster = uint32_t(z.punkte.size());
            offen = int64_t(liste(zuletzt)->size()) - 1;
            spiegel = 1;
        }
    }
    void addLeaderVertex(const DL_LeaderVertexData& d) override
    {
        if (offen < 0 || !liste(zuletzt)) return;
        if (z.punkt(d.x, d.y, d.z)) ++(*liste(zuletzt))[size_t(offen)].anzahl;
    }

    void addText(const DL_TextData& d) override { text(d, d.text); }
    void addAttribute(const DL_AttributeData& d) override { text(d, d.text); }
    void addMTextChunk(const std::string& t) override { mtext_teile += t; }
    void addMText(const DL_MTextData& d) override
    {
        std::string t = mtext_teile + d.text;
        mtext_teile.clear();
        if (auto* e = neu(Tcadart::text)) {
            e->a = d.height;
            // The direction vector, when given, wins over the angle.
            e->b = (d.dirx != 0 || d.diry != 0) ? std::atan2(d.diry, d.dirx) * grad : d.angle * grad;
            e->flags = uint8_t(std::clamp(d.attachmentPoint, 1, 9)) << 1 | 1;
            e->verweis = int32_t(z.texte.size());
            z.texte.push_back(std::move(t));
            punkte(*e, {{d.ipx, d.ipy, d.ipz}});
        }
    }

    void addInsert(const DL_InsertData& d) override
    {
        const int s = ocs();
        if (s == 0) return verwerfen();
        if (auto* e = neu(Tcadart::einfuegung)) {
            const std::string name = gross(d.name);
            int32_t b = z.block(name);
            if (b < 0) {
                // Blocks may follow their first insert; a missing one stays empty.
                b = int32_t(z.bloecke.size());
                z.bloecke.push_back({name, {}, {}, false});
                z.blockindex.emplace(name, b);
            }
            e->verweis = b;
            e->a = s * d.sx;
            e->b = d.sy;
            e->zs = d.sz;
            e->c = s > 0 ? d.angle : 180 - d.angle;
            e->spalten = uint16_t(std::clamp(d.cols, 1, 65535));
            e->zeilen = uint16_t(std::clamp(d.rows, 1, 65535));
            e->spaltenabstand = d.colSp;
            e->zeilenabstand = d.rowSp;
            punkte(*e, {{s * d.ipx, d.ipy, d.ipz}});
        }
    }

    void schliessen()
    {
        auto* l = liste(zuletzt);
        if (offen >= 0 && l) {
            auto& e = (*l)[size_t(offen)];
            if (e.anzahl < 2) {
                l->erase(l->begin() + offen);
                ++z.uebersprungen;
            }
        }
        offen = -1;
        netz = false;
        if (offen_spline >= 0 && l) {
            auto& e = (*l)[size_t(offen_spline)];
            const bool mit_pass = !pass.empty();
            const auto& q = mit_pass ? pass : kontroll;
            e.flags = mit_pass ? 1 : 0;
            e.erster = uint32_t(z.punkte.size());
            for (const auto& p : q)
                if (z.punkt(p.x, p.y, p.z)) ++e.anzahl;
            if (e.anzahl < 3) {
                l->erase(l->begin() + offen_spline);
                ++z.uebersprungen;
            }
        }
        offen_spline = -1;
    }

    int64_t verworfen = 0;

private:
    // 1 for the plain extrusion (0, 0, 1), -1 for (0, 0, -1) (mirrored in
    // x), 0 for a tilted plane, which is not drawn.
    int ocs()
    {
        const double* r = getExtrusion() ? getExtrusion()->getDirection() : nullptr;
        if (!r) return 1;
        const double l = std::hypot(r[0], r[1], r[2]);
        if (!(l > 0)) return 1;
        if (std::abs(r[0]) / l < 1e-9 && std::abs(r[1]) / l < 1e-9) return r[2] < 0 ? -1 : 1;
        return 0;
    }
    void verwerfen()
    {
        schliessen();
        ++z.uebersprungen;
    }
    Tcadelement* neu(Tcadart art)
    {
        schliessen();
        const DL_Attributes& a = getAttributes();
        // Entities of the active paper space stand in ENTITIES, marked as such.
        zuletzt = ziel.art == Tzielart::modell && a.isInPaperSpace() ? Tziel{Tzielart::blatt, papierblatt("*PAPER_SPACE")}
                                                                     : ziel;
        auto* l = liste(zuletzt);
        if (!l) return nullptr;
        if (int64_t(z.punkte.size()) >= cad_hoechstpunkte) {
            ++z.uebersprungen;
            return nullptr;
        }
        Tcadelement e;
        e.art = art;
        e.ebene = z.ebene(a.getLayer().empty() ? std::string("0") : a.getLayer());
        e.farbe = int16_t(std::clamp(a.getColor(), 0, 256));
        e.echtfarbe = a.getColor24() >= 0 ? a.getColor24() & 0xFFFFFF : -1;
        e.staerke = int16_t(std::clamp(a.getWidth(), -3, 211));
        const std::string lt = gross(a.getLinetype());
        e.linientyp = (lt.empty() || lt == "BYLAYER") ? -1 : lt == "BYBLOCK" ? -2 : lt == "CONTINUOUS" ? -3 : z.linientyp(lt);
        e.erster = uint32_t(z.punkte.size());
        l->push_back(e);
        return &l->back();
    }
    void punkte(Tcadelement& e, std::initializer_list<Tcadpunkt> liste)
    {
        e.erster = uint32_t(z.punkte.size());
        for (const auto& p : liste)
            if (z.punkt(p.x, p.y, p.z)) ++e.anzahl;
    }
    void viereck(Tcadart art, const DL_TraceData& d)
    {
        if (auto* e = neu(art)) punkte(*e, {{d.x[0], d.y[0], d.z[0]}, {d.x[1], d.y[1], d.z[1]},
                                            {d.x[2], d.y[2], d.z[2]}, {d.x[3], d.y[3], d.z[3]}});
    }
    void text(const DL_TextData& d, const std::string& t)
    {
        const int s = ocs();
        if (s == 0) return verwerfen();
        if (auto* e = neu(Tcadart::text)) {
            e->a = d.height;
            e->b = s > 0 ? d.angle * grad : 180 - d.angle * grad;
            e->verweis = int32_t(z.texte.size());
            z.texte.push_back(t);
            // Justified texts are placed by their alignment point; aligned (3)
            // and fitted (5) ones run along the baseline from the first point
            // to the second, which gives their direction.
            const int h = std::clamp(d.hJustification, 0, 5), v = std::clamp(d.vJustification, 0, 3);
            const bool zweiter = std::isfinite(d.apx) && std::isfinite(d.apy);
            if (zweiter && (h == 3 || h == 5)) {
                const double dx = s * (d.apx - d.ipx), dy = d.apy - d.ipy;
                if (dx != 0 || dy != 0) e->b = std::atan2(dy, dx) * grad;
                punkte(*e, {{s * d.ipx, d.ipy, d.ipz}});
            } else if (zweiter && (h != 0 || v != 0)) {
                punkte(*e, {{s * d.apx, d.apy, d.apz}});
                e->flags = uint8_t(h << 4 | v << 1);
            } else {
                punkte(*e, {{s * d.ipx, d.ipy, d.ipz}});
            }
        }
    }

    // Where entities go. Held by index: an insert naming a block not seen yet
    // adds to the blocks, which may move them while one is being read.
    enum class Tzielart : uint8_t { keins, modell, block, blatt };
    struct Tziel {
        Tzielart art = Tzielart::modell;
        size_t index = 0;
    };
    std::vector<Tcadelement>* liste(const Tziel& t)
    {
        switch (t.art) {
        case Tzielart::modell: return &z.modell;
        case Tzielart::block: return &z.bloecke[t.index].elemente;
        case Tzielart::blatt: return &papier[t.index].elemente;
        case Tzielart::keins: break;
        }
        return nullptr;
    }
    size_t papierblatt(const std::string& name)
    {
        const auto [it, neu] = papierindex.emplace(name, papier.size());
        if (neu) papier.push_back({name, {}});
        return it->second;
    }
    std::unordered_map<std::string, size_t> papierindex;

    Tcadzeichnung& z;
    Tziel ziel, zuletzt;
    int64_t offen = -1, offen_spline = -1;
    int spiegel = 1;
    bool netz = false;
    std::vector<Tcadpunkt> kontroll, pass;
    std::string mtext_teile;
};

// The layouts: the model space first, then the paper spaces in the order of
// their tabs, named by their LAYOUT objects; a paper space without one (R12
// files, writers without objects) is named "Layout" and its number.
void blaetter_bilden(const Tvorlauf& v, std::vector<Tcadblatt>& papier, Tcadzeichnung& z)
{
    std::vector<Tlayoutangabe> layouts = v.layouts;
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const Tlayoutangabe& a, const Tlayoutangabe& b) { return a.reihenfolge < b.reihenfolge; });
    std::string modellname = "Model";
    std::vector<Tcadblatt> blaetter;
    std::vector<char> vergeben(papier.size(), 0);
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < papier.size(); ++i) index.emplace(papier[i].name, i);
    for (const Tlayoutangabe& l : layouts) {
        const auto it = v.blocknamen.find(l.blocksatz);
        const std::string block = it == v.blocknamen.end() ? std::string() : it->second;
        if (block.rfind("*MODEL_SPACE", 0) == 0 || gross(l.name) == "MODEL") {
            modellname = l.name;
            continue;
        }
        Tcadblatt b{l.name, {}};
        const auto p = index.find(block);
        if (p != index.end() && !vergeben[p->second]) {
            b.elemente = std::move(papier[p->second].elemente);
            vergeben[p->second] = 1;
        }
        blaetter.push_back(std::move(b));
    }
    int nummer = int(blaetter.size());
    for (size_t i = 0; i < papier.size(); ++i)
        if (!vergeben[i] && !papier[i].elemente.empty())
            blaetter.push_back({"Layout" + std::to_string(++nummer), std::move(papier[i].elemente)});
    if (blaetter.empty()) return;
    z.blaetter.clear();
    z.blaetter.push_back({modellname, {}});
    for (auto& b : blaetter) z.blaetter.push_back(std::move(b));
    z.blatt = 0;
}

#endif

} // namespace

bool dxf_lesen(const QByteArray& daten, Tcadzeichnung& z, QString* fehler)
{
    auto scheitern = [&](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    if (daten.startsWith("AutoCAD Binary DXF"))
        return scheitern(QStringLiteral("Binäre DXF-Dateien können nicht gelesen werden. Bitte speichern Sie die "
                                        "Zeichnung im ASCII-Format."));
#ifdef DRALMIN_HAVE_DXFLIB
    Tvorlauf v;
    {
        std::vector<Tpaar> paare;
        if (!paare_lesen(daten, paare) || !vorlauf(paare, v)) return scheitern(kein_dxf());
    }
    z = Tcadzeichnung{};
    z.format = Tcadformat::dxf;
    z.ebene("0");
    // Text is UTF-8 from AutoCAD 2007 (AC1021) on, Windows-1252 before.
    z.utf8 = v.version.size() == 6 && v.version.rfind("AC", 0) == 0 && v.version.substr(2) >= "1021";
    z.punktmodus = v.punktmodus;
    z.einheiten = v.einheiten;
    z.uebersprungen = v.verworfen;
    Tsammler s(z);
    try {
        std::istringstream strom(std::move(v.text));
        DL_Dxf dxf;
        if (!dxf.in(strom, &s)) return scheitern(kein_dxf());
        s.schliessen();
        blaetter_bilden(v, s.papier, z);
    } catch (const std::bad_alloc&) {
        return scheitern(QStringLiteral("Die DXF-Datei ist zu groß, um sie zu lesen."));
    } catch (...) {
        return scheitern(kein_dxf());
    }
    return true;
#else
    (void)daten;
    (void)z;
    return scheitern(QStringLiteral("DXF-Dateien können in dieser Version nicht gelesen werden."));
#endif
}

} // namespace files
