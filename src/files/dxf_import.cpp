// DXF reader of our own: the file's group pairs are read in one pass over
// the bytes, record by record (only the record at hand is held), checked,
// and the records the import uses (layers, blocks, the entities of the
// kinds converted) are handed to the collector as they come, as dxflib's
// entity records, with dxflib's defaults. Counts a file states for vertices
// are not trusted: an entity brings the points it holds, and one beyond the
// limits is dropped and counted. Numbers are read without the locale.

#include "files/cad_import.h"
#include "files/zeichnungsdatei_strom.h"
#include "platform/waechter.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

#ifdef DRALMIN_HAVE_DXFLIB
#include <dl_creationadapter.h>
#endif

namespace files {

namespace {

// Longest value taken (as dxflib, which reads lines into a fixed buffer).
constexpr size_t laengste_zeile = 1000;
// Points of one entity beyond which it is refused.
constexpr int64_t hoechstpunkte_je_element = 1'000'000;

struct Tpaar {
    int code;
    std::string_view wert;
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

// An integer value as strtol reads it: blanks before, a sign, the digits up
// to the first other character; nothing readable gives 0. Held within
// +-INT_MAX, so that a sign can always be taken off.
int ganz(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\v' || s[i] == '\f'))
        ++i;
    bool minus = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) minus = s[i++] == '-';
    long long w = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) w = std::min<long long>(w * 10 + (s[i] - '0'), INT_MAX);
    return int(minus ? -w : w);
}

// A real value: blanks around, a leading plus, and a comma as the decimal
// point are accepted; characters after the number are ignored.
bool zahl_lesen(std::string_view s, double& v)
{
    s = zeile_ohne_rand(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.size() > 400) return false;
    const char* anfang = s.data();
    char puffer[401];
    if (s.find(',') != std::string_view::npos) {
        std::memcpy(puffer, s.data(), s.size());
        std::replace(puffer, puffer + s.size(), ',', '.');
        anfang = puffer;
    }
    const auto r = std::from_chars(anfang, anfang + s.size(), v);
    return r.ec == std::errc();
}

// The records of the file one after another, read as they are asked for: a
// record is a 0 pair with the pairs up to the next one (the file's first may
// begin without one). Only the record at hand and the pair after it are
// held. A group code that is no number makes the file broken. Values that
// hold NUL bytes are kept without them in storage of the source's own.
class Tsatzquelle {
public:
    explicit Tsatzquelle(const QByteArray& daten) : p(daten.constData()), ende(p + daten.size())
    {
        vor_da = paar_lesen(vor);
    }
    // False at the end of the data, or when it is broken (see defekt).
    bool naechster(std::vector<Tpaar>& satz)
    {
        satz.clear();
        if (!vor_da) return false;
        // The pair read ahead keeps its storage; the record before is done.
        std::swap(eigene_satz, eigene_vor);
        eigene_vor.clear();
        satz.push_back(vor);
        while ((vor_da = paar_lesen(vor)) && vor.code != 0) satz.push_back(vor);
        return true;
    }
    // The first pair of the next record, if any.
    const Tpaar* danach() const { return vor_da ? &vor : nullptr; }
    bool defekt() const { return kaputt; }

private:
    bool zeile(std::string_view& z)
    {
        if (p >= ende) return false;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        const char* e = nl ? nl : ende;
        z = std::string_view(p, size_t(e - p));
        p = nl ? nl + 1 : ende;
        return true;
    }
    bool paar_lesen(Tpaar& paar)
    {
        if (kaputt) return false;
        std::string_view c, w;
        if (!zeile(c)) return false;
        c = zeile_ohne_rand(c);
        if (c.empty() && p >= ende) return false;
        long code = 0;
        if (!ganzzahl(c, code) || code < 0 || code > 1071 || !zeile(w)) {
            kaputt = true;
            return false;
        }
        // Values keep inner blanks (layer names) but lose the line end.
        while (!w.empty() && (w.back() == '\r')) w.remove_suffix(1);
        w = w.substr(0, laengste_zeile);
        if (std::memchr(w.data(), '\0', w.size())) {
            std::string s(w);
            s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
            w = eigene_vor.emplace_back(std::move(s));
        }
        paar = {int(code), w};
        return true;
    }

    const char* p;
    const char* ende;
    Tpaar vor{};
    bool vor_da = false;
    bool kaputt = false;
    // Storage of the record at hand and of what was read after it (a deque
    // keeps its strings in place; whole deques are swapped).
    std::deque<std::string> eigene_satz, eigene_vor;
};

std::string gross(std::string_view s)
{
    std::string g(s);
    for (char& c : g) c = char(std::toupper(static_cast<unsigned char>(c)));
    return g;
}

std::string ohne_rand(std::string_view s) { return std::string(zeile_ohne_rand(s)); }

// Lists reserved for a large file are filled at once: huge pages spare the
// faults of 4 KB pages.
template <class T>
void grosse_seiten(std::vector<T>& v)
{
    grosse_seiten_erbitten(v.data(), qsizetype(v.capacity() * sizeof(T)));
}

// The records handed to the collector.
enum class Tsatzart : uint8_t {
    ebene, block, blockende, punkt, linie, solid, trace, flaeche3d, kreis, bogen, ellipse,
    polylinie, vertex, seqend, lwpolylinie, spline, leader, text, mtext, attrib, einfuegung,
};

bool satzart(const std::string& art, Tsatzart& a)
{
    static const std::unordered_map<std::string, Tsatzart> arten = {
        {"POINT", Tsatzart::punkt},        {"LINE", Tsatzart::linie},         {"SOLID", Tsatzart::solid},
        {"TRACE", Tsatzart::trace},        {"3DFACE", Tsatzart::flaeche3d},   {"CIRCLE", Tsatzart::kreis},
        {"ARC", Tsatzart::bogen},          {"ELLIPSE", Tsatzart::ellipse},    {"POLYLINE", Tsatzart::polylinie},
        {"VERTEX", Tsatzart::vertex},      {"SEQEND", Tsatzart::seqend},      {"LWPOLYLINE", Tsatzart::lwpolylinie},
        {"SPLINE", Tsatzart::spline},      {"LEADER", Tsatzart::leader},      {"TEXT", Tsatzart::text},
        {"MTEXT", Tsatzart::mtext},        {"ATTRIB", Tsatzart::attrib},      {"INSERT", Tsatzart::einfuegung},
        {"BLOCK", Tsatzart::block},        {"ENDBLK", Tsatzart::blockende}};
    const auto it = arten.find(art);
    if (it == arten.end()) return false;
    a = it->second;
    return true;
}

struct Tsatz {
    size_t von, bis; // pairs of the record: its 0 pair and those after it
    Tsatzart art;
};

// Checks one entity (pairs [von, bis)); false when it is refused. `bis`
// comes back cut before an embedded object.
bool element_pruefen(const std::vector<Tpaar>& paare, size_t von, size_t& bis, Tsatzart art)
{
    // An embedded object (101, MTEXT of newer writers) repeats points,
    // sizes and a direction of its own: the entity ends where it begins.
    for (size_t i = von + 1; i < bis; ++i)
        if (paare[i].code == 101) {
            bis = i;
            break;
        }
    int64_t n10 = 0, n11 = 0, n40 = 0;
    for (size_t i = von + 1; i < bis; ++i) {
        const int c = paare[i].code;
        n10 += c == 10;
        n11 += c == 11;
        n40 += c == 40;
        // Coordinates, sizes and angles must be numbers within reach.
        if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239)) {
            double v = 0;
            if (!zahl_lesen(paare[i].wert, v) || !std::isfinite(v) || std::abs(v) > cad_hoechstwert) return false;
        }
    }
    const bool viele = art == Tsatzart::lwpolylinie || art == Tsatzart::spline || art == Tsatzart::leader;
    return !(viele && std::max({n10, n11, n40}) > hoechstpunkte_je_element);
}

struct Tlayoutangabe {
    std::string name;
    long reihenfolge = 0;
    std::string blocksatz; // handle of its block record
};

struct Tvorlauf {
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

// Follows the sections record by record: takes the header values, the
// layouts and the block names, checks the records the import uses and hands
// each to `abgeben` as it comes, in file order. Structure the file breaks
// makes it unreadable.
template <class F>
class Tablauf {
public:
    Tablauf(Tvorlauf& v, F abgeben) : v(v), abgeben(std::move(abgeben)) {}

    // One record (`danach` the first pair after it); false when the file is broken.
    bool satz(const std::vector<Tpaar>& paare, const Tpaar* danach)
    {
        const size_t n = paare.size();
        if (!im_abschnitt) {
            // Comments may stand before the first section.
            if (paare[0].code != 0) {
                for (const Tpaar& q : paare)
                    if (q.code != 999) return false;
                return true;
            }
            const std::string art = gross(zeile_ohne_rand(paare[0].wert));
            if (art == "EOF") {
                dateiende = true;
                return true;
            }
            if (art != "SECTION" || n < 2 || paare[1].code != 2) return false;
            abschnitt_gesehen = true;
            name = gross(zeile_ohne_rand(paare[1].wert));
            im_abschnitt = true;
            in_ebenentabelle = false;
            // The section's own pairs: the header's variables, each with the pair after it.
            for (size_t i = 2; i < n && name == "HEADER"; ++i) {
                const Tpaar* wert = i + 1 < n ? &paare[i + 1] : danach;
                if (paare[i].code != 9 || !wert) continue;
                const std::string var = gross(zeile_ohne_rand(paare[i].wert));
                const std::string_view w = zeile_ohne_rand(wert->wert);
                long m = 0;
                if (var == "$ACADVER") v.version = gross(w);
                if (var == "$PDMODE" && ganzzahl(w, m)) v.punktmodus = int(m);
                if (var == "$INSUNITS" && ganzzahl(w, m)) v.einheiten = int(m);
            }
            return true;
        }
        const std::string art2 = gross(zeile_ohne_rand(paare[0].wert));
        if (art2 == "ENDSEC") {
            im_abschnitt = false;
            return true;
        }
        const size_t bis = n;
        Tsatzart a{};
        if (name == "TABLES") {
            if (art2 == "TABLE") {
                std::string t;
                for (size_t k = 1; k < bis; ++k)
                    if (paare[k].code == 2) t = gross(zeile_ohne_rand(paare[k].wert));
                in_ebenentabelle = t == "LAYER";
            } else if (art2 == "ENDTAB") {
                in_ebenentabelle = false;
            } else if (in_ebenentabelle && art2 == "LAYER") {
                size_t b = bis;
                if (element_pruefen(paare, 0, b, Tsatzart::ebene)) abgeben(Tsatz{0, b, Tsatzart::ebene});
            } else if (art2 == "BLOCK_RECORD") {
                const std::string h = gross(wert_von(paare, 0, bis, 5));
                if (!h.empty()) v.blocknamen[h] = gross(wert_von(paare, 0, bis, 2));
            }
        } else if (name == "OBJECTS") {
            if (art2 == "LAYOUT") {
                // The block record follows the layout's own subclass marker.
                Tlayoutangabe l;
                bool eigene = false;
                for (size_t k = 1; k < bis; ++k) {
                    const int c = paare[k].code;
                    if (c == 100) eigene = gross(zeile_ohne_rand(paare[k].wert)) == "ACDBLAYOUT";
                    if (!eigene) continue;
                    if (c == 1) l.name = std::string(paare[k].wert);
                    long t = 0;
                    if (c == 71 && ganzzahl(zeile_ohne_rand(paare[k].wert), t)) l.reihenfolge = t;
                    if (c == 330 && l.blocksatz.empty()) l.blocksatz = gross(zeile_ohne_rand(paare[k].wert));
                }
                if (!l.name.empty() && v.layouts.size() < 4096) v.layouts.push_back(std::move(l));
            }
        } else if (name == "BLOCKS" || name == "ENTITIES") {
            if (art2 == "BLOCK") {
                const std::string h = gross(wert_von(paare, 0, bis, 330));
                const std::string b = gross(wert_von(paare, 0, bis, 2));
                if (!h.empty() && !b.empty() && !v.blocknamen.count(h)) v.blocknamen[h] = b;
            }
            if (satzart(art2, a)) {
                size_t b = bis;
                if (element_pruefen(paare, 0, b, a))
                    abgeben(Tsatz{0, b, a});
                else
                    ++v.verworfen;
            }
        }
        return true;
    }

    bool abschnitt_gesehen = false;
    bool dateiende = false; // EOF read: what follows is not taken

private:
    Tvorlauf& v;
    F abgeben;
    std::string name;
    bool im_abschnitt = false;
    bool in_ebenentabelle = false;
};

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

// Hands the records to the collector as dxflib would: the last value of a
// group code counts, a missing one takes dxflib's default.
class Tleser {
public:
    Tleser(const std::vector<Tpaar>& paare, Tsammler& s) : paare(paare), s(s) {}

    void satz(const Tsatz& t)
    {
        von = t.von;
        bis = t.bis;
        attribute();
        switch (t.art) {
        case Tsatzart::ebene:
            if (!text(2).empty()) s.addLayer(DL_LayerData(std::string(text(2)), ganz(70, 0)));
            break;
        case Tsatzart::block:
            if (!text(2).empty())
                s.addBlock(DL_BlockData(std::string(text(2)), ganz(70, 0), zahl(10, 0), zahl(20, 0), zahl(30, 0)));
            break;
        case Tsatzart::blockende: s.endBlock(); break;
        case Tsatzart::punkt: s.addPoint(DL_PointData(zahl(10, 0), zahl(20, 0), zahl(30, 0))); break;
        case Tsatzart::linie:
            s.addLine(DL_LineData(zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(11, 0), zahl(21, 0), zahl(31, 0)));
            break;
        case Tsatzart::solid: s.addSolid(viereck()); break;
        case Tsatzart::trace: s.addTrace(viereck()); break;
        case Tsatzart::flaeche3d: s.add3dFace(viereck()); break;
        case Tsatzart::kreis: s.addCircle(DL_CircleData(zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(40, 0))); break;
        case Tsatzart::bogen:
            s.addArc(DL_ArcData(zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(40, 0), zahl(50, 0), zahl(51, 0)));
            break;
        case Tsatzart::ellipse:
            s.addEllipse(DL_EllipseData(zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(11, 0), zahl(21, 0), zahl(31, 0),
                                        zahl(40, 1), zahl(41, 0), zahl(42, 360 / grad)));
            break;
        case Tsatzart::polylinie: s.addPolyline(DL_PolylineData(0, ganz(71, 0), ganz(72, 0), ganz(70, 0))); break;
        case Tsatzart::vertex: {
            // A face record of a mesh carries no point.
            const int f = ganz(70, 0);
            if ((f & 128) && !(f & 64)) break;
            s.addVertex(DL_VertexData(zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(42, 0)));
            break;
        }
        case Tsatzart::seqend: s.endSequence(); break;
        case Tsatzart::lwpolylinie: {
            std::vector<std::array<double, 4>> p;
            punktfolge(p, 10, 42);
            s.addPolyline(DL_PolylineData(int(p.size()), ganz(71, 0), ganz(72, 0), ganz(70, 0)));
            for (const auto& q : p) s.addVertex(DL_VertexData(q[0], q[1], q[2], q[3]));
            break;
        }
        case Tsatzart::spline: {
            std::vector<std::array<double, 4>> k, f;
            punktfolge(k, 10, -1);
            punktfolge(f, 11, -1);
            s.addSpline(DL_SplineData(ganz(71, 3), 0, int(k.size()), int(f.size()), ganz(70, 4)));
            for (const auto& q : k) s.addControlPoint(DL_ControlPointData(q[0], q[1], q[2], 1));
            for (const auto& q : f) s.addFitPoint(DL_FitPointData(q[0], q[1], q[2]));
            break;
        }
        case Tsatzart::leader: {
            std::vector<std::array<double, 4>> p;
            punktfolge(p, 10, -1);
            s.addLeader(DL_LeaderData(ganz(71, 1), ganz(72, 0), ganz(73, 3), ganz(74, 1), ganz(75, 0), zahl(40, 1),
                                      zahl(41, 1), int(p.size())));
            for (const auto& q : p) s.addLeaderVertex(DL_LeaderVertexData(q[0], q[1], q[2]));
            break;
        }
        case Tsatzart::text:
        case Tsatzart::attrib: {
            // Without an alignment point a text stays at its insertion point.
            const bool zweiter = hat(11);
            const double x = zahl(10, 0), y = zahl(20, 0), z = zahl(30, 0);
            const DL_TextData d(x, y, z, zweiter ? zahl(11, 0) : x, zweiter ? zahl(21, 0) : y,
                                zweiter ? zahl(31, 0) : z, zahl(40, 2.5), zahl(41, 1), ganz(71, 0), ganz(72, 0),
                                ganz(t.art == Tsatzart::attrib ? 74 : 73, 0), std::string(text(1)),
                                std::string(text(7)), zahl(50, 0) / grad);
            if (t.art == Tsatzart::text)
                s.addText(d);
            else
                s.addAttribute(DL_AttributeData(d, std::string(text(2))));
            break;
        }
        case Tsatzart::mtext: {
            for (size_t i = von + 1; i < bis; ++i)
                if (paare[i].code == 3) s.addMTextChunk(std::string(getrimmt(paare[i].wert)));
            // The rotation in degrees; the direction vector, when given, wins in the collector.
            double winkel = 0;
            if (hat(50)) winkel = zahl(50, 0) / grad;
            s.addMText(DL_MTextData(zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(11, 0), zahl(21, 0), zahl(31, 0),
                                    zahl(40, 2.5), zahl(41, 0), ganz(71, 1), ganz(72, 1), ganz(73, 1), zahl(44, 1),
                                    std::string(text(1)), std::string(text(7)), winkel));
            break;
        }
        case Tsatzart::einfuegung:
            if (!text(2).empty())
                s.addInsert(DL_InsertData(std::string(text(2)), zahl(10, 0), zahl(20, 0), zahl(30, 0), zahl(41, 1),
                                          zahl(42, 1), zahl(43, 1), zahl(50, 0), ganz(70, 1), ganz(71, 1), zahl(44, 0),
                                          zahl(45, 0)));
            break;
        }
    }

private:
    // The last pair of a code in the record.
    const Tpaar* finde(int code) const
    {
        for (size_t i = bis; i-- > von + 1;)
            if (paare[i].code == code) return &paare[i];
        return nullptr;
    }
    bool hat(int code) const { return finde(code) != nullptr; }
    double zahl(int code, double vorgabe) const
    {
        const Tpaar* p = finde(code);
        double v = vorgabe;
        if (p && !zahl_lesen(p->wert, v)) v = vorgabe;
        return v;
    }
    int ganz(int code, int vorgabe) const
    {
        const Tpaar* p = finde(code);
        return p ? files::ganz(p->wert) : vorgabe;
    }
    // Strings as dxflib keeps them: without blanks around.
    std::string_view text(int code) const
    {
        const Tpaar* p = finde(code);
        return p ? getrimmt(p->wert) : std::string_view();
    }
    static std::string_view getrimmt(std::string_view w) { return zeile_ohne_rand(w); }
    void attribute()
    {
        const std::string_view e = text(8);
        // dxflib reads a thickness (39) as the width when no weight (370) is given.
        const int staerke = hat(370) ? ganz(370, -1) : hat(39) ? ganz(39, -1) : -1;
        DL_Attributes a(hat(8) ? std::string(e) : std::string("0"), ganz(62, 256), ganz(420, -1), staerke,
                        hat(6) ? std::string(text(6)) : std::string("BYLAYER"));
        a.setInPaperSpace(ganz(67, 0) != 0);
        s.setAttributes(a);
        s.setExtrusion(zahl(210, 0), zahl(220, 0), zahl(230, 1), 0);
    }
    DL_TraceData viereck() const
    {
        DL_TraceData d;
        for (int k = 0; k < 4; ++k) {
            d.x[k] = zahl(10 + k, 0);
            d.y[k] = zahl(20 + k, 0);
            d.z[k] = zahl(30 + k, 0);
        }
        return d;
    }
    // Points given one after another: each x code (10 or 11) begins one, the
    // y, z and bulge codes after it fill it.
    void punktfolge(std::vector<std::array<double, 4>>& p, int x, int woelbung) const
    {
        for (size_t i = von + 1; i < bis; ++i) {
            const int c = paare[i].code;
            double v = 0;
            if (c == x) p.push_back({0, 0, 0, 0});
            if (p.empty() || !(c == x || c == x + 10 || c == x + 20 || c == woelbung)) continue;
            if (!zahl_lesen(paare[i].wert, v)) v = 0;
            p.back()[c == x ? 0 : c == x + 10 ? 1 : c == x + 20 ? 2 : 3] = v;
        }
    }

    const std::vector<Tpaar>& paare;
    Tsammler& s;
    size_t von = 0, bis = 0;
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
    bool gelesen = true;
    // Anything else the reader throws means a file it cannot read as DXF.
    const bool durchgelaufen = platform::waechter("files/dxf_import/dxf_lesen", [&] {
        try {
            // Built aside: a file found broken late leaves `z` as it was.
            Tcadzeichnung neu;
            neu.format = Tcadformat::dxf;
            neu.ebene("0");
            // Room for what plans usually bring (an entity takes 50 bytes of
            // the file and more, a point 25), so the lists seldom grow by
            // copying; room not filled is never touched.
            const size_t punkte = std::min<size_t>(size_t(daten.size()) / 24, size_t(cad_hoechstpunkte));
            neu.punkte.reserve(punkte);
            neu.woelbungen.reserve(punkte);
            neu.modell.reserve(size_t(daten.size()) / 48);
            grosse_seiten(neu.punkte);
            grosse_seiten(neu.woelbungen);
            grosse_seiten(neu.modell);
            Tvorlauf v;
            std::vector<Tpaar> paare;
            Tsammler s(neu);
            Tleser leser(paare, s);
            Tablauf ablauf(v, [&](const Tsatz& t) { leser.satz(t); });
            Tsatzquelle quelle(daten);
            while (quelle.naechster(paare))
                if (!ablauf.dateiende && !ablauf.satz(paare, quelle.danach())) {
                    gelesen = scheitern(kein_dxf());
                    return;
                }
            if (quelle.defekt() || !ablauf.abschnitt_gesehen) {
                gelesen = scheitern(kein_dxf());
                return;
            }
            s.schliessen();
            blaetter_bilden(v, s.papier, neu);
            // Text is UTF-8 from AutoCAD 2007 (AC1021) on, Windows-1252 before.
            neu.utf8 = v.version.size() == 6 && v.version.rfind("AC", 0) == 0 && v.version.substr(2) >= "1021";
            neu.punktmodus = v.punktmodus;
            neu.einheiten = v.einheiten;
            neu.uebersprungen += v.verworfen;
            z = std::move(neu);
        } catch (const std::bad_alloc&) {
            gelesen = scheitern(QStringLiteral("Die DXF-Datei ist zu groß, um sie zu lesen."));
        }
    });
    if (!durchgelaufen) return scheitern(kein_dxf());
    return gelesen;
#else
    (void)daten;
    (void)z;
    return scheitern(QStringLiteral("DXF-Dateien können in dieser Version nicht gelesen werden."));
#endif
}

} // namespace files
