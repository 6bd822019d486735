// The tool palette without a window: which number a button or a group
// starts, what each button resets before and after the start, the number
// each group remembers, and the help mode.

#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "testumgebung.h"
#include "tools/architektur.h"
#include "tools/werkzeugpalette.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

using model::pw;
namespace fnr = model::fnr;

namespace {

// What the start of a function saw.
struct Tstart {
    int nummer = 0;
    int32_t letzte_werkzeugfunktion = 0;
    uint8_t nullpunktwerkzeug_start = 0;
    int32_t polygonpunktanzahl = 0;
};

class Werkzeugpalette : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        auto& o = platform::oberflaeche();
        o.funktion_abbrechen = [this] { ablauf << "clr"; };
        o.startparameter = [this] {
            ablauf << "start";
            starts.push_back({pw.funktionsnummer, pw.letzte_werkzeugfunktion, pw.nullpunktwerkzeug_start,
                              pw.polygonpunktanzahl});
        };
        o.hilfe_zeigen = [this](int thema) { ablauf << QString("hilfe %1").arg(thema); };
        auto& p = tools::palettenanschluesse();
        p.hilfemodus = [this] { return hilfemodus; };
        p.variante = [this](const QString& gruppe) { return varianten.value(gruppe, 0); };
        p.optionsleiste_zeigen = [this](const QString& leiste) { ablauf << "leiste " + leiste; };
        p.knopf_druecken = [this](const QString& knopf) { ablauf << "knopf " + knopf; };
        p.gruppenpanels_zeigen = [this](const QString& gruppe) { ablauf << "panels " + gruppe; };
        p.refreshpalette = [this] { ablauf << "refresh"; };
        p.gesamtmass_zeigen = [this](bool an) { ablauf << (an ? "gesamtmass an" : "gesamtmass aus"); };
    }
    // The calls into the surface, without the option and button echoes.
    QStringList clr_und_start() const { return ablauf.filter(QRegularExpression("^(clr|start)$")); }

    QStringList ablauf;
    std::vector<Tstart> starts;
    QMap<QString, int> varianten;
    bool hilfemodus = false;
};

TEST_F(Werkzeugpalette, KnopfSetztZuruecksetzungenUndStartetSeineFunktion)
{
    struct Tfall {
        const char* knopf;
        bool von_variante;
        QMap<QString, int> varianten;
        int nummer;
        QStringList aufrufe;          // clearing and starting, in order
        std::function<void()> vorher; // state before the press
        std::function<void()> pruefen;
    };
    const Tfall faelle[] = {
        // A button that clears first; multi-line off again.
        {"ToolButton119", false, {{"RadioGroup12", 1}}, fnr::linie_achsen, {"clr", "start"},
         [] { pw.mehrfachlinie_aktiv = 1; }, [] { EXPECT_EQ(pw.mehrfachlinie_aktiv, 0); }},
        {"ToolButton20", false, {}, fnr::linie, {"clr", "start"}, nullptr, [] { EXPECT_EQ(pw.mehrfachlinie_aktiv, 1); }},
        {"ToolButton49", false, {{"RadioGroup10", 1}}, fnr::polygonzug, {"clr", "start"}, nullptr,
         [] {
             EXPECT_EQ(pw.mehrfachlinie_aktiv, 1);
             EXPECT_EQ(pw.mehrfachpolygonzug_geschlossen, 1);
         }},
        // The ellipse arc keeps the running input until its start.
        {"ToolButton81", false, {{"RadioGroup7", 1}}, fnr::ellipsenbogen_uhrzeigersinn, {"start"}, nullptr, nullptr},
        // A variant item beyond the button's numbers falls back to the first.
        {"ToolButton52", false, {{"RadioGroup8", 2}}, fnr::ellipse, {"clr", "start"}, nullptr, nullptr},
        // The radio group switches the number without a restart ...
        {"ToolButton33", true, {{"RadioGroup6", 2}}, fnr::kreisbogen_3punkte, {"clr"}, nullptr, nullptr},
        // ... except for the filled ellipse; a button without a radio group restarts too.
        {"ToolButton68", true, {{"RadioGroup16", 1}}, fnr::flaeche_ellipse_rechteck, {"start"}, nullptr, nullptr},
        {"ToolButton40", true, {}, fnr::hilfslinie, {"clr", "start"}, nullptr, nullptr},
        // Point buffers emptied, spline modes from their radio groups.
        {"ToolButton82", false, {}, fnr::bezierkurve, {"start"}, [] { pw.polygonpunktanzahl = 6; },
         [] { EXPECT_EQ(pw.polygonpunktanzahl, 0); }},
        {"ToolButton85", false, {{"RadioGroup9", 2}}, fnr::spline, {"start"}, [] { pw.polygonpunktanzahl = 6; },
         [] {
             EXPECT_EQ(pw.splinemodus, 2);
             EXPECT_EQ(pw.polygonpunktanzahl, 0);
         }},
        {"ToolButton127", false, {{"RadioGroup18", 1}}, fnr::flaeche_spline, {"start"}, nullptr,
         [] { EXPECT_EQ(pw.splinedefinition, 1); }},
        {"ToolButton172", false, {}, fnr::linien_trimmen, {"start"}, [] { pw.trimmlinien_anzahl = 3; },
         [] {
             EXPECT_EQ(pw.mehrfach_trimmen, 1);
             EXPECT_EQ(pw.trimmen_beide, 0);
             EXPECT_EQ(pw.trimmlinien_anzahl, 0);
         }},
        {"ToolButton97", false, {}, fnr::abrunden, {"start"}, nullptr, [] { EXPECT_EQ(pw.abrunden_trimmodus, 2); }},
        {"ToolButton153", false, {}, fnr::tuer, {"clr", "start"}, nullptr,
         [] { EXPECT_EQ(tools::architekturwerte.tuer_gespiegelt, 1); }},
        // Measuring: the marks and the no-dimension-line switch.
        {"ToolButton196", false, {}, fnr::strecke_messen, {"start"}, nullptr,
         [] { EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 1); }},
        {"ToolButton92", false, {}, fnr::strecke_messen, {"start"}, [] { pw.bemassungseinstellungen.ohne_masslinie = 1; },
         [] { EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 0); }},
        // Chain dimensions set their direction after the start.
        {"ToolButton99", false, {}, fnr::masskette, {"start"}, [] { pw.bemassungseinstellungen.ohne_masslinie = 1; },
         [] {
             EXPECT_EQ(pw.masskette_horizontal, 0);
             EXPECT_EQ(pw.masskette_vertikal, 1);
             EXPECT_EQ(pw.bemassungseinstellungen.ohne_masslinie, 0);
         }},
        {"ToolButton104", false, {}, fnr::lupe, {"start"}, nullptr, [] { EXPECT_EQ(pw.zoommodus, 3); }},
        {"SpeedButton57", false, {}, fnr::polygonfoermig_markieren, {"start"}, nullptr,
         [] { EXPECT_EQ(pw.polygonauswahl_erweitern, 1); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        pw = model::Tprogrammwerte{};
        tools::palettenwerte = {};
        tools::architekturwerte.tuer_gespiegelt = 0;
        ablauf.clear();
        varianten = f.varianten;
        if (f.vorher) f.vorher();
        tools::werkzeugknopf_druecken(f.knopf, f.von_variante);
        EXPECT_EQ(pw.funktionsnummer, f.nummer);
        EXPECT_EQ(clr_und_start(), f.aufrufe);
        EXPECT_EQ(ablauf.last(), QString("knopf ") + f.knopf);
        EXPECT_EQ(tools::palettenwerte.hilfekontext, tools::werkzeugknopf(f.knopf)->tag);
        if (f.pruefen) f.pruefen();
    }
}

TEST_F(Werkzeugpalette, UrsprungswerkzeugeStartenMitGesetztemMerker)
{
    // The origin tools mark their start so that a single element keeps its
    // edit points; the mark is gone afterwards.
    for (const char* knopf : {"ToolButton106", "ToolButton108", "ToolButton109"}) {
        SCOPED_TRACE(knopf);
        starts.clear();
        tools::werkzeugknopf_druecken(knopf);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].nullpunktwerkzeug_start, 1);
        EXPECT_EQ(pw.nullpunktwerkzeug_start, 0);
    }
}

TEST_F(Werkzeugpalette, TrimmenBeiderLinienMerktSichVorDemStart)
{
    pw.letzte_werkzeugfunktion = fnr::befasen;
    tools::werkzeugknopf_druecken("ToolButton89");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].letzte_werkzeugfunktion, fnr::linien_trimmen);
    // All other buttons remember after the start.
    tools::werkzeugknopf_druecken("ToolButton90");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].letzte_werkzeugfunktion, fnr::linien_trimmen);
    EXPECT_EQ(pw.letzte_werkzeugfunktion, fnr::befasen);
}

TEST_F(Werkzeugpalette, GruppeStartetIhreZuletztGewaehlteFunktion)
{
    struct Tfall {
        const char* gruppe;
        const char* knopf;   // a tool of the group other than its default
        int vorgabe;         // the group's number before any tool was chosen
        int gemerkt;         // ... and after `knopf`
    };
    const Tfall faelle[] = {
        {"Toolbutton161", "ToolButton33", fnr::linie, fnr::kreisbogen},
        {"Toolbutton163", "ToolButton114", fnr::flaeche_polygon, fnr::flaeche_kreissegment},
        {"Toolbutton160", "ToolButton43", fnr::hilfslinie, fnr::hilfslinie_senkrecht},
        {"Toolbutton159", "ToolButton107", fnr::ursprung_setzen, fnr::koordinatensystem_drehen},
        {"Toolbutton165", "ToolButton58", fnr::lot_faellen, fnr::tangente_zwei_kreise},
        {"Toolbutton166", "ToolButton132", fnr::linien_trimmen, fnr::linie_teilen},
        {"Toolbutton164", "ToolButton149", fnr::verlauf_linear, fnr::verlauf_kreis},
        {"Toolbutton35", "ToolButton176", fnr::bitmap_einpassen, fnr::bitmap_drehen},
        {"Toolbutton162", "ToolButton199", fnr::fliesstext, fnr::hinweistext},
        {"Toolbutton167", "ToolButton156", fnr::strecke_messen, fnr::flaeche_messen},
        {"Toolbutton76", "ToolButton168", fnr::wand, fnr::wandfenster},
        {"SpeedButton59", "SpeedButton81", fnr::freihandlinie, fnr::freihandflaeche},
        // The pointer and the zoom group always start their first tool.
        {"Toolbutton158", "SpeedButton45", fnr::markieren, fnr::markieren},
        {"Toolbutton23", "ToolButton189", fnr::lupe, fnr::lupe},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gruppe);
        pw = model::Tprogrammwerte{};
        tools::palettenwerte = {};
        tools::gruppenknopf_druecken(f.gruppe);
        EXPECT_EQ(pw.funktionsnummer, f.vorgabe);
        tools::werkzeugknopf_druecken(f.knopf);
        // Another group meanwhile; the variant groups may change, the number stays.
        tools::gruppenknopf_druecken(std::string_view(f.gruppe) == "Toolbutton161" ? "Toolbutton163" : "Toolbutton161");
        ablauf.clear();
        starts.clear();
        tools::gruppenknopf_druecken(f.gruppe);
        EXPECT_EQ(pw.funktionsnummer, f.gemerkt);
        EXPECT_EQ(clr_und_start(), (QStringList{"clr", "start"}));
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].nummer, f.gemerkt);
        const auto* g = tools::werkzeuggruppe(f.gruppe);
        EXPECT_EQ(ablauf.first(), QString("panels ") + f.gruppe);
        EXPECT_TRUE(ablauf.contains("leiste " + QString::fromLatin1(g->leiste)));
        EXPECT_EQ(tools::palettenwerte.hilfekontext, g->tag);
    }
}

TEST_F(Werkzeugpalette, SonderregelnDerGruppen)
{
    // Areas: the point buffer is emptied only after the start.
    pw.polygonpunktanzahl = 4;
    tools::gruppenknopf_druecken("Toolbutton163");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].polygonpunktanzahl, 4);
    EXPECT_EQ(pw.polygonpunktanzahl, 0);

    // Dimensions refresh the palette before the restart.
    ablauf.clear();
    tools::gruppenknopf_druecken("Toolbutton167");
    EXPECT_EQ(ablauf.mid(2), (QStringList{"refresh", "clr", "start"}));

    // The pointer group presses its first tool; with a dimension text
    // selected it keeps that selection and starts nothing.
    ablauf.clear();
    pw.funktionsnummer = fnr::kreisbogen;
    pw.masstext_gewaehlt = 1;
    tools::gruppenknopf_druecken("Toolbutton158");
    EXPECT_EQ(ablauf, (QStringList{"panels Toolbutton158", "leiste pfeilpanel", "knopf Toolbutton9"}));
    EXPECT_EQ(pw.funktionsnummer, fnr::kreisbogen);
    pw.masstext_gewaehlt = 0;
    tools::gruppenknopf_druecken("Toolbutton158");
    EXPECT_EQ(pw.funktionsnummer, fnr::markieren);

    // Only "Maße addieren" shows the total.
    ablauf.clear();
    for (const char* knopf : {"ToolButton198", "ToolButton92", "ToolButton101"}) tools::werkzeugknopf_druecken(knopf);
    EXPECT_EQ(ablauf.filter("gesamtmass"), (QStringList{"gesamtmass an", "gesamtmass aus", "gesamtmass aus"}));
}

TEST_F(Werkzeugpalette, HilfemodusUndUnbekannteKnoepfeAendernNichts)
{
    pw.funktionsnummer = fnr::kreisbogen;
    tools::palettenwerte.letzte_linienfunktion = fnr::kreis;
    hilfemodus = true;
    tools::werkzeugknopf_druecken("ToolButton28");
    tools::gruppenknopf_druecken("Toolbutton163");
    EXPECT_EQ(ablauf, (QStringList{"hilfe 1311", "hilfe 1350"}));
    EXPECT_EQ(tools::palettenwerte.hilfekontext, 1350);
    EXPECT_EQ(pw.funktionsnummer, fnr::kreisbogen);
    EXPECT_EQ(tools::palettenwerte.letzte_linienfunktion, fnr::kreis);

    hilfemodus = false;
    ablauf.clear();
    tools::werkzeugknopf_druecken("ToolButton999");
    tools::gruppenknopf_druecken("Toolbutton999");
    EXPECT_TRUE(ablauf.isEmpty());
    EXPECT_EQ(pw.funktionsnummer, fnr::kreisbogen);
    EXPECT_EQ(tools::palettenwerte.hilfekontext, 1350);
}

} // namespace
