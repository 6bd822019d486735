// DXF texts from files of other programs: MTEXT with embedded object data
// keeps its own height and rotation, TEXT is placed by its alignment point
// when justified, aligned and fitted texts run from their first point to
// their second, rotations come through; the file's units give the factor.

#include "testumgebung.h"

#include "files/cad_import.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QFile>
#include <cmath>
#include <map>

using model::pw;

namespace {

class DxfTexte : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        pw.zoomfaktor = 1;
        pw.versatz_x = 0;
        pw.versatz_y = 0;
        pw.nullpunkt_x = 0;
        pw.nullpunkt_y = 0;
        pw.massstab = 100;
        pw.ebenennamen[1] = QStringLiteral("Ebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
    }
    files::Tcadzeichnung lesen(const QString& name)
    {
        QFile f(testdaten(QStringLiteral("dxf/") + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        files::Tcadzeichnung z;
        QString fehler;
        EXPECT_TRUE(files::dxf_lesen(f.readAll(), z, &fehler)) << fehler.toStdString();
        return z;
    }
    // The text entities of the model space by their text (the first of each).
    static std::map<QString, const files::Tcadelement*> texte(const files::Tcadzeichnung& z)
    {
        std::map<QString, const files::Tcadelement*> m;
        for (const auto& e : z.modell)
            if (e.art == files::Tcadart::text) m.emplace(z.text(z.texte[size_t(e.verweis)]), &e);
        return m;
    }
    static double winkel360(double w) { return std::fmod(std::fmod(w, 360) + 360, 360); }
};

TEST_F(DxfTexte, MtextMitEingebettetemObjektBehaeltHoeheUndRichtung)
{
    files::Tcadzeichnung z = lesen(QStringLiteral("wipeout_door.dxf"));
    ASSERT_TRUE(files::cad_layout_setzen(z, 0));
    int mtexte = 0;
    for (const auto& e : z.modell) {
        if (e.art != files::Tcadart::text) continue;
        ++mtexte;
        EXPECT_DOUBLE_EQ(e.a, 100);
        EXPECT_DOUBLE_EQ(e.b, 0);
        // Attachment 1 (top left), the point the file gives before the embedded data.
        EXPECT_EQ(e.flags, 1 << 1 | 1);
    }
    EXPECT_EQ(mtexte, 4);
    const auto t = texte(z);
    ASSERT_TRUE(t.count(QStringLiteral("Block with Wipeout")));
    const auto& p = z.punkte[t.at(QStringLiteral("Block with Wipeout"))->erster];
    EXPECT_DOUBLE_EQ(p.x, 9544.211434854704);
    EXPECT_DOUBLE_EQ(p.y, 7248.307088826699);

    // On the sheet at factor 0.01: 1 mm high and level, as in the file.
    ASSERT_TRUE(files::cad_uebernehmen(z, QStringLiteral("wipeout_door.dxf"), 0.01));
    int fliesstexte = 0;
    for (int32_t i = 1; i <= pw.objektanzahl; ++i)
        if (const auto* f = model::fliesstext_datensatz(i)) {
            ++fliesstexte;
            EXPECT_FLOAT_EQ(f->groesse, 1);
            EXPECT_FLOAT_EQ(f->winkel, 0);
        }
    EXPECT_EQ(fliesstexte, 4);
}

TEST_F(DxfTexte, AusrichtungenNachEinfuegeUndAusrichtepunkt)
{
    const double schraeg = std::atan2(5.0, 20.0) * 180 / M_PI;
    struct Fall {
        const char* datei;
        const char* text;
        double x, y, winkel;
        int waagrecht, senkrecht;
    };
    const std::vector<Fall> faelle = {
        {"text_alignments.dxf", "LEFT", 0, -1, 0, 0, 0},
        {"text_alignments.dxf", "CENTER", 5, -1, 0, 1, 0},
        {"text_alignments.dxf", "RIGHT", 10, -1, 0, 2, 0},
        {"text_alignments.dxf", "BOTTOM_LEFT", 0, 0, 0, 0, 1},
        {"text_alignments.dxf", "MIDDLE_CENTER", 5, 5, 0, 1, 2},
        {"text_alignments.dxf", "TOP_RIGHT", 10, 10, 0, 2, 3},
        {"text_alignments.dxf", "MIDDLE", 15, 15, 0, 4, 0},
        // Aligned and fitted: from the first point along the baseline to the second.
        {"text_alignments.dxf", "ALIGNED-TEXT-ALIGNED-TEXT-ALIGNED-TEXT-ALIGNED-TEXT", 15, 0, schraeg, 0, 0},
        {"text_alignments.dxf", "FITTED-TEXT-FITTED-TEXT-FITTED-TEXT-FITTED-TEXT", 15, 10, -schraeg, 0, 0},
        // The insertion point lies beside the alignment point, which is the origin.
        {"text_oblique_rotate.dxf", "BOTTOM_LEFT", 0, 0, 0, 0, 1},
        {"text_oblique_rotate.dxf", "TOP_CENTER_gjpqy", 5, 2.023487285143, 0, 1, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + f.text);
        const files::Tcadzeichnung z = lesen(QString::fromLatin1(f.datei));
        const auto t = texte(z);
        const auto it = t.find(QString::fromLatin1(f.text));
        ASSERT_NE(it, t.end());
        const files::Tcadelement& e = *it->second;
        const auto& p = z.punkte[e.erster];
        EXPECT_NEAR(p.x, f.x, 1e-9);
        EXPECT_NEAR(p.y, f.y, 1e-9);
        EXPECT_NEAR(e.b, f.winkel, 1e-6);
        EXPECT_EQ(e.flags, f.waagrecht << 4 | f.senkrecht << 1);
    }
}

TEST_F(DxfTexte, GedrehteTexteBehaltenIhreDrehung)
{
    const files::Tcadzeichnung z = lesen(QStringLiteral("text_oblique_rotate.dxf"));
    std::map<long, int> drehungen;
    for (const auto& e : z.modell)
        if (e.art == files::Tcadart::text) {
            EXPECT_GT(e.a, 0);
            ++drehungen[std::lround(winkel360(e.b) * 1000)];
        }
    // 61 level texts, 14 turned by 30 degrees and 14 by -30, two aligned and
    // two fitted ones along their baselines.
    const std::map<long, int> soll = {{0, 61}, {30000, 14}, {330000, 14}, {14036, 2}, {345964, 2}};
    EXPECT_EQ(drehungen, soll);
}

TEST_F(DxfTexte, EinheitenDerDateiGebenDenFaktor)
{
    const files::Tcadzeichnung zoll = lesen(QStringLiteral("wipeout_door.dxf"));
    EXPECT_EQ(zoll.einheiten, 1);
    EXPECT_DOUBLE_EQ(files::cad_faktor_vorschlag(zoll, 100), 0.254);
    const files::Tcadzeichnung meter = lesen(QStringLiteral("text_alignments.dxf"));
    EXPECT_DOUBLE_EQ(files::cad_faktor_vorschlag(meter, 100), 10);
    struct Fall {
        int einheit;
        double mm;
    };
    for (const Fall& f : std::vector<Fall>{{0, 0}, {1, 25.4}, {2, 304.8}, {4, 1}, {5, 10}, {6, 1000}, {14, 100}, {21, 0}, {-3, 0}})
        EXPECT_DOUBLE_EQ(files::cad_einheit_mm(f.einheit), f.mm) << f.einheit;
    files::Tcadzeichnung ohne;
    EXPECT_DOUBLE_EQ(files::cad_faktor_vorschlag(ohne, 100), 1);
}

} // namespace
