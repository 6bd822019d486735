#include "files/export.h"

#include "model/datensatzbesuch.h"
#include "model/kurve.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/ansi.h"
#include "platform/sicher_schreiben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#ifdef DRALMIN_HAVE_DXFLIB
#include <dl_dxf.h>
#include <dl_writer_ascii.h>
#endif

using model::pw;

namespace files {

#ifdef DRALMIN_HAVE_DXFLIB

namespace {

constexpr double grad = 3.14159265358979323846 / 180.0;
constexpr int bezierschritte = 32;

// The nine basic AutoCAD colours; the true colour travels beside them.
int aci_farbe(TColor f)
{
    static const int tabelle[][4] = {{1, 255, 0, 0},   {2, 255, 255, 0}, {3, 0, 255, 0},
                                     {4, 0, 255, 255}, {5, 0, 0, 255},   {6, 255, 0, 255},
                                     {7, 0, 0, 0},     {8, 128, 128, 128}, {9, 192, 192, 192}};
    const int r = platform::rot(f), g = platform::gruen(f), b = platform::blau(f);
    int beste = 7;
    long bester_abstand = -1;
    for (const auto& e : tabelle) {
        const long d = long(r - e[1]) * (r - e[1]) + long(g - e[2]) * (g - e[2]) + long(b - e[3]) * (b - e[3]);
        if (bester_abstand < 0 || d < bester_abstand) {
            bester_abstand = d;
            beste = e[0];
        }
    }
    return beste;
}

const char* linientyp(int16_t stil)
{
    if (stil <= 1 || stil == 10 || stil == 41 || stil == 42) return "CONTINUOUS";
    if (stil == 3) return "DOT";
    if (stil == 4 || stil == 5) return "DASHDOT";
    return "DASHED";
}

// DXF names may not hold these characters.
std::string dxfname(const QString& name)
{
    QString n = name.trimmed();
    for (QChar& c : n)
        if (QStringLiteral("<>/\\\":;?*|=`").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
    return platform::nach_ansi(n).toStdString();
}

// dxflib's ASCII writer into memory, so that the file is written whole
// through the safe writer. Numbers as dxflib writes them: 16 decimals, the
// trailing zeros cut (one kept), never the locale's separator.
class Tspeicherschreiber : public DL_WriterA {
public:
    Tspeicherschreiber() : DL_WriterA("", DL_Codes::AC1015) {}
    mutable std::string text;

    void dxfReal(int gc, double value) const override
    {
        char s[400];
        const auto r = std::to_chars(s, s + sizeof s, value, std::chars_format::fixed, 16);
        size_t n = size_t(r.ptr - s);
        if (r.ec != std::errc()) n = size_t(std::snprintf(s, sizeof s, "0.0"));
        if (const char* punkt = static_cast<const char*>(std::memchr(s, '.', n))) {
            const size_t p = size_t(punkt - s);
            size_t ende = p + 2;
            for (size_t i = p + 1; i < n; ++i)
                if (s[i] != '0') ende = i + 1;
            n = std::min(n, ende);
        }
        dxfString(gc, std::string_view(s, n));
    }
    void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override
    {
        char s[16];
        dxfString(gc, std::string_view(s, size_t(std::snprintf(s, sizeof s, "%0X", unsigned(value)))));
    }
    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string_view(value)); }
    void dxfString(int gc, const std::string& value) const override { dxfString(gc, std::string_view(value)); }

private:
    void dxfString(int gc, std::string_view value) const
    {
        text += gc < 10 ? "  " : gc < 100 ? " " : "";
        text += std::to_string(gc);
        text += '\n';
        text += value;
        text += '\n';
    }
};

// A record's vertex count, never beyond its arrays.
int32_t ecken(const model::Tpolygondaten& d)
{
    return int32_t(std::min({size_t(std::max(d.anzahl, 0)), d.x.size(), d.y.size()}));
}

class Tdxfschreiber {
public:
    Tdxfschreiber(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<std::string>& ebenen)
        : dxf(dxf), dw(dw), ebenen(ebenen)
    {
    }

    void element(int32_t p)
    {
        const model::Tobjektart art = model::objektart_lesen(p);
        // Group brackets and empty positions are no entities.
        if (art == model::art_gruppenanfang || art == model::art_gruppenende || art == model::art_keine) return;
        if (!exportierbar(art)) return zaehlen(false);
        const bool gefunden = model::datensatz_besuchen(p, [&](const auto& d, model::Tobjektart a) { satz(d, a); });
        // A line without its record is counted; the other kinds are passed over.
        if (!gefunden && model::ist_linienart(art)) zaehlen(false);
    }

    Tdxfbericht bericht;

private:
    // Kinds with a DXF entity; the others (dimensions, pictures, metafiles,
    // the line variant that is never drawn) are counted as left out.
    static bool exportierbar(model::Tobjektart a)
    {
        using namespace model;
        return (ist_linienart(a) && a != art_linie15) || a == art_bogen || a == art_polygon || a == art_verlauf ||
               a == art_spline || a == art_bezier || a == art_text || a == art_fliesstext;
    }

    void satz(const model::Tliniendaten& l, model::Tobjektart)
    {
        if (!passt(l.ebene, l.unterebene)) return;
        ebene_setzen(l.ebene);
        dxf.writeLine(dw, DL_LineData(X(l.x1), Y(l.y1), 0, X(l.x2), Y(l.y2), 0),
                      attribute(l.ebene, l.farbe, l.linienstil));
        zaehlen(true);
    }

    void satz(const model::tbogendaten& b, model::Tobjektart)
    {
        if (!passt(b.ebene, b.unterebene)) return;
        ebene_setzen(b.ebene);
        bogen(b);
        zaehlen(true);
    }

    void satz(const model::Tpolygondaten& d, model::Tobjektart art)
    {
        if (!passt(d.ebene, d.unterebene)) return;
        ebene_setzen(d.ebene);
        punkte.clear();
        if (art == model::art_spline) {
            const int32_t n = std::min<int32_t>(ecken(d), 1000);
            for (int32_t k = 1; k <= n; ++k) {
                pw.polygonpunkte_x[k] = d.x[size_t(k - 1)];
                pw.polygonpunkte_y[k] = d.y[size_t(k - 1)];
            }
            for (const QPointF& q : model::kurve_berechnen(n, 3, d.splinedefinition)) punkte.emplace_back(q.x(), q.y());
            polylinie(d.linienstil < 0, attribute(d.ebene, d.farbe, d.linienstil));
        } else {
            for (int32_t k = 0; k < ecken(d); ++k) punkte.emplace_back(d.x[size_t(k)], d.y[size_t(k)]);
            const bool gefuellt = d.linienstil < 0 || art == model::art_verlauf || !d.schraffur.schraffurname.isEmpty();
            polylinie(gefuellt, attribute(d.ebene, d.farbe, d.linienstil));
        }
        zaehlen(true);
    }

    void satz(const model::Tbezierdaten& b, model::Tobjektart)
    {
        if (!passt(b.ebene, b.unterebene)) return;
        ebene_setzen(b.ebene);
        punkte.clear();
        for (int i = 0; i <= bezierschritte; ++i) {
            const double t = double(i) / bezierschritte, u = 1 - t;
            const double a = u * u * u, c1 = 3 * u * u * t, c2 = 3 * u * t * t, d = t * t * t;
            punkte.emplace_back(a * b.x0 + c1 * b.x1 + c2 * b.x2 + d * b.x3,
                                a * b.y0 + c1 * b.y1 + c2 * b.y2 + d * b.y3);
        }
        polylinie(false, attribute(b.ebene, b.farbe, b.linienstil));
        zaehlen(true);
    }

    void satz(const model::Ttextdaten& t, model::Tobjektart)
    {
        if (!passt(t.ebene, t.unterebene)) return;
        ebene_setzen(t.ebene);
        text(t.x, t.y, t.groesse, t.winkel, t.text, attribute(t.ebene, t.farbe, 0));
        zaehlen(true);
    }

    void satz(const model::Tfliestextdaten& t, model::Tobjektart)
    {
        if (!passt(t.ebene, t.unterebene)) return;
        ebene_setzen(t.ebene);
        // Lines one below the other along the text's own direction.
        const double abstand = t.groesse * (t.zeilenabstand ? t.zeilenabstand : 100) / 100.0;
        const double dx = std::sin(t.winkel * grad) * abstand, dy = std::cos(t.winkel * grad) * abstand;
        for (int z = 1; z <= t.zeilenanzahl && size_t(z) < t.zeilen.size(); ++z) {
            if (t.zeilen[size_t(z)].isEmpty()) continue;
            text(t.x + dx * (z - 1), t.y + dy * (z - 1), t.groesse, t.winkel, t.zeilen[size_t(z)],
                 attribute(t.ebene, t.farbe, 0));
            zaehlen(true);
        }
    }

    // Kinds without an entity, turned away before the walk.
    void satz(const model::tmessdaten&, model::Tobjektart) {}
    void satz(const model::tgruppendaten&, model::Tobjektart) {}
    void satz(const model::Tbilddaten&, model::Tobjektart) {}
    void satz(const model::Tmetafiledaten&, model::Tobjektart) {}

    bool passt(uint8_t ebene, uint8_t unterebene) const
    {
        const int e = ebene ? ebene : 1, u = unterebene ? unterebene : 1;
        if (pw.export_nur_ebene && e != pw.aktuelle_ebene) return false;
        if (pw.export_nur_unterebene && (e != pw.aktuelle_ebene || u != pw.aktuelle_unterebene)) return false;
        return true;
    }
    void zaehlen(bool geschrieben) { ++(geschrieben ? bericht.geschrieben : bericht.ausgelassen); }

    void ebene_setzen(uint8_t ebene)
    {
        const int e = ebene ? ebene : 1;
        const double m = pw.ebenenmassstab[size_t(e)] != 0 ? pw.ebenenmassstab[size_t(e)] : pw.massstab;
        faktor = m > 0 ? m : 1;
    }
    double X(double x) const { return (x - pw.nullpunkt_x) * faktor; }
    double Y(double y) const { return (pw.nullpunkt_y - y) * faktor; }

    DL_Attributes attribute(uint8_t ebene, TColor farbe, int16_t stil) const
    {
        const int echt = platform::rot(farbe) << 16 | platform::gruen(farbe) << 8 | platform::blau(farbe);
        return DL_Attributes(ebenen[size_t(ebene ? ebene : 1)], aci_farbe(farbe), echt, -1, linientyp(stil));
    }

    void polylinie(bool geschlossen, const DL_Attributes& a)
    {
        // A closed outline whose last point repeats the first keeps it once.
        if (geschlossen && punkte.size() > 2 && punkte.front() == punkte.back()) punkte.pop_back();
        dxf.writePolyline(dw, DL_PolylineData(int(punkte.size()), 0, 0, geschlossen ? 1 : 0), a);
        for (const auto& [x, y] : punkte) dxf.writeVertex(dw, DL_VertexData(X(x), Y(y), 0, 0));
        dxf.writePolylineEnd(dw);
    }

    void bogen(const model::tbogendaten& b)
    {
        const DL_Attributes a = attribute(b.ebene, b.farbe, b.linienstil);
        const double cx = X(b.mx), cy = Y(b.my);
        const double rx = b.rx * faktor, ry = b.ry * faktor;
        const double spanne = double(b.endwinkel) - double(b.startwinkel);
        const bool voll = spanne >= 360 || spanne <= 0;
        if (std::abs(rx - ry) <= 1e-9 * std::max(1.0, rx)) {
            if (voll) {
                dxf.writeCircle(dw, DL_CircleData(cx, cy, 0, rx), a);
            } else {
                dxf.writeArc(dw, DL_ArcData(cx, cy, 0, rx, double(b.startwinkel) + b.drehwinkel,
                                            double(b.endwinkel) + b.drehwinkel), a);
            }
            return;
        }
        // The axis of rx turned by the rotation; a longer ry makes that axis
        // the major one, its parameters a quarter turn back.
        const double d = b.drehwinkel * grad;
        double mx, my, verhaeltnis, versatz = 0;
        if (rx >= ry) {
            mx = rx * std::cos(d);
            my = rx * std::sin(d);
            verhaeltnis = rx > 0 ? ry / rx : 1;
        } else {
            mx = -ry * std::sin(d);
            my = ry * std::cos(d);
            verhaeltnis = rx / ry;
            versatz = -90;
        }
        const double s = voll ? 0 : (b.startwinkel + versatz) * grad;
        const double e = voll ? 2 * 3.14159265358979323846 : (b.endwinkel + versatz) * grad;
        dxf.writeEllipse(dw, DL_EllipseData(cx, cy, 0, mx, my, 0, verhaeltnis, s, e), a);
    }

    void text(double x, double y, double hoehe, double winkel, const QString& s, const DL_Attributes& a)
    {
        // Our position is the top-left of the text cell: DXF's top-left alignment.
        const double px = X(x), py = Y(y);
        dxf.writeText(dw,
                      DL_TextData(px, py, 0, px, py, 0, hoehe * faktor, 1.0, 0, 0, 3, dxfname_text(s), "Standard",
                                  winkel * grad),
                      a);
    }
    static std::string dxfname_text(const QString& s)
    {
        QString t = s;
        t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return platform::nach_ansi(t).toStdString();
    }

    DL_Dxf& dxf;
    DL_WriterA& dw;
    const std::vector<std::string>& ebenen;
    std::vector<std::pair<double, double>> punkte;
    double faktor = 1;
};

} // namespace

bool dxf_exportieren(const QString& pfad, QString* fehler, Tdxfbericht* bericht)
{
    auto scheitern = [&](const QString& grund) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. %2")
                          .arg(QDir::toNativeSeparators(pfad), grund);
        return false;
    };
    if (!QFileInfo(pfad).absoluteDir().exists()) return scheitern(QStringLiteral("Der Ordner ist nicht vorhanden."));

    std::vector<std::string> ebenen(size_t(model::ebenenanzahl) + 1);
    QHash<QString, int> vergeben;
    for (int l = 1; l <= model::ebenenanzahl; ++l) {
        QString n = pw.ebenennamen[size_t(l)].trimmed();
        if (n.isEmpty()) n = QStringLiteral("Ebene %1").arg(l);
        // Two layers of one name stay apart.
        if (vergeben.contains(n.toUpper())) n += QStringLiteral(" (%1)").arg(l);
        vergeben.insert(n.toUpper(), l);
        ebenen[size_t(l)] = dxfname(n);
    }

    Tdxfbericht b;
    // dxflib's default version is the one written (AC1015).
    DL_Dxf dxf;
    Tspeicherschreiber schreiber;
    {
        Tspeicherschreiber* dw = &schreiber;
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4); // millimetres
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        double strich[] = {5.0, -2.5};
        double punkt[] = {0.0, -1.5};
        double strichpunkt[] = {5.0, -1.5, 0.0, -1.5};
        dw->tableLinetypes(6);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("DASHED", "__ __ __", 0, 2, 7.5, strich));
        dxf.writeLinetype(*dw, DL_LinetypeData("DOT", ". . . .", 0, 2, 1.5, punkt));
        dxf.writeLinetype(*dw, DL_LinetypeData("DASHDOT", "__ . __ .", 0, 4, 8.0, strichpunkt));
        dw->tableEnd();

        int benutzt = 0;
        for (int l = 1; l <= model::ebenenanzahl; ++l) benutzt += !pw.ebenennamen[size_t(l)].isEmpty() || l == 1;
        dw->tableLayers(benutzt + 1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
        for (int l = 1; l <= model::ebenenanzahl; ++l)
            if (!pw.ebenennamen[size_t(l)].isEmpty() || l == 1)
                dxf.writeLayer(*dw, DL_LayerData(ebenen[size_t(l)], 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
        dw->tableEnd();

        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space0");
        dw->sectionEnd();

        dw->sectionEntities();
        Tdxfschreiber s(dxf, *dw, ebenen);
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p)) s.element(p);
        b = s.bericht;
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
    }
    const QByteArray daten = QByteArray::fromStdString(schreiber.text);
    b.bytes = daten.size();
    // Only a complete file replaces the old one.
    QString grund;
    if (!platform::datei_sicher_schreiben(pfad, daten, false, &grund)) return scheitern(grund);
    if (bericht) *bericht = b;
    return true;
}

#else

bool dxf_exportieren(const QString& pfad, QString* fehler, Tdxfbericht*)
{
    if (fehler) *fehler = QStringLiteral("DXF-Dateien können in dieser Version nicht geschrieben werden.");
    (void)pfad;
    return false;
}

#endif

} // namespace files
