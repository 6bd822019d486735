/*
 * Describes the tool palette in two constant tables, one of groups and one of buttons, and carries
 * out clicks on both. A tool button is looked up by name, sets its mode values in pw, picks one of
 * up to three function numbers by a radio group, starts the function and leaves the number with
 * its group; a group button later starts that number again. In help mode either click only shows
 * help. The window is reached through a table of callbacks whose defaults do nothing or answer
 * false or 0, so the click logic also runs without a window.
 */
#include "tools/werkzeugpalette.h"

#include "model/auswahl.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "tools/architektur.h"

namespace fnr = model::fnr;

namespace tools {

using model::pw;

// Holds the last function number of most groups. The group table keeps pointers to these fields,
// so the object has to stay at its address and may only be changed in place.
Tpalettenwerte palettenwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(palettenwerte)

namespace {

// The group names serve as key in the group table and as back reference in the button table. They
// are compared letter by letter including case, and "Toolbutton" here differs from the
// "ToolButton" of most tool buttons, so the spelling must be kept exactly.
constexpr const char* pfeilgruppe = "Toolbutton158";
// Four buttons of this group start the same function, fnr::lupe, and differ only in pw.zoommodus,
// 0 to 3. The fifth is a second way to fnr::markieren.
constexpr const char* zoomgruppe = "Toolbutton23";
// Three buttons here share fnr::ursprung_setzen and are told apart by the pair
// koordinatenursprung_setzen and rasterursprung_setzen: 1 and 0, 0 and 1, or 1 and 1. The
// reference point has its own number and clears both.
constexpr const char* nullpunktgruppe = "Toolbutton159";
constexpr const char* hilfsliniengruppe = "Toolbutton160";
constexpr const char* liniengruppe = "Toolbutton161";
constexpr const char* flaechengruppe = "Toolbutton163";
constexpr const char* konstruktionsgruppe = "Toolbutton165";
// The trailing underscore keeps the constant apart from the function werkzeuggruppe. The buttons
// of this group often share a number: trimming lines has three of them, told apart by
// trimmen_beide and mehrfach_trimmen, while chamfering and rounding each have three that store a
// trim mode of 0, 1 or 2.
constexpr const char* werkzeuggruppe_ = "Toolbutton166";
constexpr const char* verlaufsgruppe = "Toolbutton164";
constexpr const char* bitmapgruppe = "Toolbutton35";
constexpr const char* textgruppe = "Toolbutton162";
// Four buttons here start fnr::strecke_messen, three of them in a special mode, so the plain ones
// have to reset what the special ones set.
constexpr const char* bemassungsgruppe = "Toolbutton167";
constexpr const char* architekturgruppe = "Toolbutton76";
constexpr const char* freihandgruppe = "SpeedButton59";

// A group without a pointer (pointer tools and zoom) remembers nothing and starts with the default
// number in its last column each time. Three pointers lead into pw instead of palettenwerte. The
// tags double as help contexts, and 1100, 1350 and 1650 are also tested in the click functions
// below, so changing one of these means changing the tests too.
const Twerkzeuggruppe gruppen[] = {
    {pfeilgruppe, 1100, "pfeilpanel", "Bearbeitungsfunktionen", nullptr, fnr::markieren},
    {zoomgruppe, 1150, "Lupenpanel", "Zoomfunktionen", nullptr, fnr::lupe},
    {nullpunktgruppe, 1200, "Nullpunktpanel", "Nullpunktfunktionen", &palettenwerte.letzte_nullpunktfunktion, fnr::ursprung_setzen},
    {hilfsliniengruppe, 1250, "Hilfslinienpanel", "Hilfslinienfunktionen", &palettenwerte.letzte_hilfslinienfunktion, fnr::hilfslinie},
    {liniengruppe, 1300, "Linienpanel", "Zeichenfunktionen", &palettenwerte.letzte_linienfunktion, fnr::linie},
    {flaechengruppe, 1350, "Flaechen1panel", "Flächenfunktionen", &palettenwerte.letzte_flaechenfunktion, fnr::flaeche_polygon},
    {konstruktionsgruppe, 1400, "Konstruieren1panel", "Konstruktionsfunktionen", &pw.letzte_konstruktionsfunktion, fnr::lot_faellen},
    {werkzeuggruppe_, 1450, "werkzeug1panel", "Werkzeugfunktionen", &pw.letzte_werkzeugfunktion, fnr::linien_trimmen},
    {verlaufsgruppe, 1500, "Verlaufpanel", "Farbverlaufsfunktionen", &palettenwerte.letzte_verlaufsfunktion, fnr::verlauf_linear},
    {bitmapgruppe, 1550, "Bitmappanel", "Bitmapfunktionen", &palettenwerte.letzte_bitmapfunktion, fnr::bitmap_einpassen},
    {textgruppe, 1600, "Textpanel", "Textfunktionen", &palettenwerte.letzte_textfunktion, fnr::fliesstext},
    {bemassungsgruppe, 1650, "Messen1panel", "Bemaßungsfunktionen", &pw.letzte_bemassungsfunktion, fnr::strecke_messen},
    {architekturgruppe, 1700, "Architekturpanel", "Architekturfunktionen", &palettenwerte.letzte_architekturfunktion, fnr::wand},
    {freihandgruppe, 1750, "Freihandpanel", "Freihandfunktionen", &palettenwerte.letzte_freihandfunktion, fnr::freihandlinie},
};

// Returns the window's answer unchecked; werkzeugknopf_druecken tests the range itself before
// using it as an index.
int variante(const char* gruppe) { return palettenanschluesse().variante(QString::fromLatin1(gruppe)); }

// The single line and the multiple line share fnr::linie, so the single one has to switch off what
// the multiple one left on. This and the next three functions fit the flags column; they ignore
// the chosen item.
void ohne_mehrfachlinie(int) { pw.mehrfachlinie_aktiv = 0; }
// Only the count is reset. Old coordinates stay in the buffer but are out of reach, because
// gesammelte_punkte reads no further than the count. The gradient and bitmap buttons all use this,
// so points collected by an earlier tool do not run into the new figure.
void punkte_leeren(int) { pw.polygonpunktanzahl = 0; }
// For dimension tools that must not inherit the switch from "Strecken messen ohne Maßlinie", which
// sets it to 1.
void kein_masslinienschalter(int) { pw.bemassungseinstellungen.ohne_masslinie = 0; }
void messmerker_leeren(int)
{
    // Clears all three marks at once. The special measuring buttons set one each: {1, 0, 0} for
    // point to point, {0, 1, 0} for line to point and {0, 0, 1} for a height typed by hand.
    pw.messen_merker = {};
    pw.bemassungseinstellungen.ohne_masslinie = 0;
}
// The direction of a dimension chain: 1, 0 is horizontal, 0, 1 is vertical and 0, 0 is diagonal.
// The three chain buttons share fnr::masskette and call this from their last step, after the
// function has started, so the values are not yet set during the start.
void kette(uint8_t h, uint8_t v)
{
    pw.masskette_horizontal = h;
    pw.masskette_vertikal = v;
    pw.bemassungseinstellungen.ohne_masslinie = 0;
}

using K = Twerkzeugknopf;
// The name in the first column is the key; the tag is the help context and may repeat, as for the
// two door buttons with 1704. The braces hold the function numbers in the order of the radio
// group's items, and places left out are 0, which werkzeugknopf_druecken takes as "no such
// variant". The two callbacks run before and after the start. Buttons that share a function number
// differ only in what their callbacks write to pw, so a new button with a shared number must set
// every value its siblings set.
const Twerkzeugknopf knoepfe[] = {
    // Line tools.
    {"ToolButton119", 1301, "Linie ", liniengruppe, {fnr::linie, fnr::linie_achsen, fnr::linie_mittelpunkt}, "RadioGroup12", true, false, ohne_mehrfachlinie, nullptr},
    {"ToolButton204", 1302, "Linienkreuz", liniengruppe, {fnr::linienkreuz, fnr::linienkreuz_diagonale}, "RadioGroup19", true, false, ohne_mehrfachlinie, nullptr},
    {"ToolButton20", 1303, "Mehrfachlinie", liniengruppe, {fnr::linie}, nullptr, true, true, [](int) { pw.mehrfachlinie_aktiv = 1; }, nullptr},
    {"ToolButton122", 1304, "Polygonzug ", liniengruppe, {fnr::polygonzug}, nullptr, true, false,
     [](int) { pw.mehrfachlinie_aktiv = 0, pw.mehrfachpolygonzug_geschlossen = 0; }, nullptr},
    {"ToolButton49", 1305, "Mehrfachpolygonzug ", liniengruppe, {fnr::polygonzug}, nullptr, true, true,
     [](int) { pw.mehrfachlinie_aktiv = 1, pw.mehrfachpolygonzug_geschlossen = uint8_t(variante("RadioGroup10")); }, nullptr},
    {"ToolButton125", 1306, "Rechteck", liniengruppe, {fnr::rechteck, fnr::rechteck_mittelpunkt}, "RadioGroup11", true, false, nullptr, nullptr},
    {"ToolButton205", 1307, "Parallelogramm", liniengruppe, {fnr::parallelogramm}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton206", 1308, "Konus", liniengruppe, {fnr::konus}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton48", 1309, "Vieleck mit n Ecken ", liniengruppe, {fnr::vieleck}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton207", 13010, "Stern", liniengruppe, {fnr::stern}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton28", 1311, "Kreis ", liniengruppe, {fnr::kreis, fnr::kreis_durchmesser, fnr::kreis_3punkte}, "RadioGroup5", true, false, nullptr, nullptr},
    {"ToolButton33", 1312, "Kreisbogen ", liniengruppe, {fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::kreisbogen_3punkte}, "RadioGroup6", true, false, nullptr, nullptr},
    {"ToolButton52", 1314, "Ellipse ", liniengruppe, {fnr::ellipse, fnr::ellipse_rechteck}, "RadioGroup8", true, false, nullptr, nullptr},
    {"ToolButton81", 1315, "Ellipsenbogen ", liniengruppe, {fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn}, "RadioGroup7", false, false, nullptr, nullptr},
    {"ToolButton82", 1316, "Bézierkurve", liniengruppe, {fnr::bezierkurve}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton85", 1317, "Spline", liniengruppe, {fnr::spline}, nullptr, false, false,
     [](int) {
         // Both are leftovers of other line tools: the multiple line mode and the points of an
         // unfinished figure.
         pw.mehrfachlinie_aktiv = 0, pw.polygonpunktanzahl = 0;
         // The spline has a single function number, so its radio group cannot choose between
         // numbers. The row names no radio group for variants; the choice is read here and stored
         // as a mode instead.
         pw.splinemodus = uint8_t(variante("RadioGroup9"));
     },
     nullptr},
    // Guide lines.
    {"ToolButton40", 1251, "Beliebige Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton38", 1252, "Vertikale Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie_vertikal}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton39", 1253, "Horizontale Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie_horizontal}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton41", 1254, "Parallele Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie_parallel}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton42", 1255, "Parallele Hilfslinie ziehen (Abstand fest)", hilfsliniengruppe, {fnr::hilfslinie_parallel_abstand}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton179", 1259, "Winkelhalbierende Hilfslinie", hilfsliniengruppe, {fnr::hilfslinie_winkelhalbierende}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton78", 1256, "Mittige Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie_mittig}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton43", 1257, "Senkrechte Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie_senkrecht}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton51", 1258, "Winklige Hilfslinie ziehen", hilfsliniengruppe, {fnr::hilfslinie_winklig}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton180", 1260, "Runde Hilfslinie", hilfsliniengruppe, {fnr::hilfskreis}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton181", 1261, "Konzentrische  Hilfslinie", hilfsliniengruppe, {fnr::hilfslinie_konzentrisch}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton182", 1262, "Konzentrische Hilfslinie (Abstand fest)", hilfsliniengruppe, {fnr::hilfslinie_konzentrisch_abstand}, nullptr, true, false, nullptr, nullptr},
    // Area tools.
    {"ToolButton62", 1351, "Polygon", flaechengruppe, {fnr::flaeche_polygon}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton63", 1352, "Rechteck", flaechengruppe, {fnr::flaeche_rechteck, fnr::flaeche_rechteck_mittelpunkt}, "RadioGroup13", false, false, nullptr, nullptr},
    {"ToolButton29", 1353, "Parallelogramm", flaechengruppe, {fnr::flaeche_parallelogramm}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton30", 1354, "Konus", flaechengruppe, {fnr::flaeche_konus}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton112", 1355, "Vieleck", flaechengruppe, {fnr::flaeche_vieleck}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton31", 1356, "Stern", flaechengruppe, {fnr::flaeche_stern}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton64", 1357, "Vollkreis", flaechengruppe, {fnr::flaeche_vollkreis, fnr::flaeche_vollkreis_durchmesser, fnr::flaeche_vollkreis_3punkte}, "RadioGroup14", false, false, nullptr, nullptr},
    {"ToolButton65", 1358, "Kreisbogen", flaechengruppe, {fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_kreisbogen_3punkte}, "RadioGroup15", false, false, nullptr, nullptr},
    {"ToolButton114", 1359, "Kreissegment durch drei Punkte", flaechengruppe, {fnr::flaeche_kreissegment}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton68", 1360, "Ellipse", flaechengruppe, {fnr::flaeche_ellipse, fnr::flaeche_ellipse_rechteck}, "RadioGroup16", false, false, nullptr, nullptr},
    {"ToolButton79", 1361, "Ellipsenbogen", flaechengruppe, {fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen_uhrzeigersinn}, "RadioGroup17", false, false, nullptr, nullptr},
    {"ToolButton113", 1362, "Ring", flaechengruppe, {fnr::flaeche_ring}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton115", 1363, "Ringsegment", flaechengruppe, {fnr::flaeche_ringsegment}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton126", 1364, "Bézierkurve", flaechengruppe, {fnr::flaeche_bezierkurve}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton127", 1365, "Spline ", flaechengruppe, {fnr::flaeche_spline}, nullptr, false, false,
     [](int) {
         // The filled spline collects its points from the start, like the filled polygon.
         pw.polygonpunktanzahl = 0;
         // The filled spline has its own radio group and its own field, so its setting does not
         // touch the splinemodus of the line spline.
         pw.splinedefinition = uint8_t(variante("RadioGroup18"));
     },
     nullptr},
    // Architecture.
    {"ToolButton135", 1701, "Einzelne Wand", architekturgruppe, {fnr::wand}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton145", 1702, "Wandzug", architekturgruppe, {fnr::wandzug}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton700", 1700, "Raum", architekturgruppe, {fnr::raum}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton148", 1703, "Wandschlitz", architekturgruppe, {fnr::wandoeffnung}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton147", 1703, "Wandnische", architekturgruppe, {fnr::wandoeffnung}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton157", 1704, "Tür links angeschlagen", architekturgruppe, {fnr::tuer}, nullptr, true, false,
     [](int) { architekturwerte.tuer_gespiegelt = 0; }, nullptr},
    {"ToolButton153", 1704, "Tür rechts angeschlagen", architekturgruppe, {fnr::tuer}, nullptr, true, false,
     [](int) { architekturwerte.tuer_gespiegelt = 1; }, nullptr},
    {"ToolButton168", 1705, "Fenster", architekturgruppe, {fnr::wandfenster}, nullptr, true, false, nullptr, nullptr},
    // Freehand.
    {"SpeedButton80", 1751, "Freihandlinie", freihandgruppe, {fnr::freihandlinie}, nullptr, true, false, nullptr, nullptr},
    {"SpeedButton81", 1752, "Freihandfläche", freihandgruppe, {fnr::freihandflaeche}, nullptr, true, false, nullptr, nullptr},
    // Constructions.
    {"ToolButton53", 1401, "Lot fällen", konstruktionsgruppe, {fnr::lot_faellen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton121", 1402, "Winkel konstruieren", konstruktionsgruppe, {fnr::winkel_konstruieren}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton54", 1403, "Parallele zu einer Linie", konstruktionsgruppe, {fnr::parallele}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton55", 1404, "Parallele zu einer Linie (Abstand fest)", konstruktionsgruppe, {fnr::parallele_abstand}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton56", 1405, "Linie zum Parallelogramm erweitern", konstruktionsgruppe, {fnr::parallelogramm_erweitern}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton116", 1406, "Winkelhalbierende konstruieren", konstruktionsgruppe, {fnr::winkelhalbierende}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton120", 1407, "Mittige Linie konstruieren", konstruktionsgruppe, {fnr::mittige_linie}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton61", 1408, "Konzentrischer Kreis/Bogen", konstruktionsgruppe, {fnr::konzentrischer_kreis}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton183", 1413, "Konzentrischer Bogen (Abstand fest)", konstruktionsgruppe, {fnr::konzentrischer_bogen_abstand}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton60", 1409, "Bogen zum Vollkreis erweitern", konstruktionsgruppe, {fnr::bogen_zu_vollkreis}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton57", 1410, "Tangente an einen Kreis", konstruktionsgruppe, {fnr::tangente_kreis}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton58", 1411, "Tangente an zwei Kreise", konstruktionsgruppe, {fnr::tangente_zwei_kreise}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton59", 1412, "Tangentialer Bogen an zwei Kreise", konstruktionsgruppe, {fnr::tangentialbogen}, nullptr, false, false, nullptr, nullptr},
    // Editing tools.
    {"ToolButton88", 1451, "Linien trimmen (erste)", werkzeuggruppe_, {fnr::linien_trimmen}, nullptr, false, false,
     [](int) { pw.trimmen_beide = 0, pw.mehrfach_trimmen = 0; }, nullptr},
    {"ToolButton89", 1451, "Linien trimmen (beide)", werkzeuggruppe_, {fnr::linien_trimmen}, nullptr, false, false,
     [](int) { pw.trimmen_beide = 1, pw.mehrfach_trimmen = 0; }, nullptr},
    {"ToolButton172", 1460, "Mehrere Linien trimmen", werkzeuggruppe_, {fnr::linien_trimmen}, nullptr, false, false,
     [](int) { pw.trimmen_beide = 0, pw.mehrfach_trimmen = 1, pw.trimmlinien_anzahl = 0; }, nullptr},
    {"ToolButton90", 1452, "Befasen, keine Linie trimmen", werkzeuggruppe_, {fnr::befasen}, nullptr, false, false, [](int) { pw.befasen_trimmodus = 0; }, nullptr},
    {"ToolButton93", 1452, "Befasen, erste Linie trimmen", werkzeuggruppe_, {fnr::befasen}, nullptr, false, false, [](int) { pw.befasen_trimmodus = 1; }, nullptr},
    {"ToolButton94", 1452, "Befasen, beide Linien trimmen", werkzeuggruppe_, {fnr::befasen}, nullptr, false, false, [](int) { pw.befasen_trimmodus = 2; }, nullptr},
    {"ToolButton95", 1453, "Abrunden, keine Linie trimmen", werkzeuggruppe_, {fnr::abrunden}, nullptr, false, false, [](int) { pw.abrunden_trimmodus = 0; }, nullptr},
    {"ToolButton96", 1453, "Abrunden, erste Linie trimmen", werkzeuggruppe_, {fnr::abrunden}, nullptr, false, false, [](int) { pw.abrunden_trimmodus = 1; }, nullptr},
    {"ToolButton97", 1453, "Abrunden, beide Linien trimmen", werkzeuggruppe_, {fnr::abrunden}, nullptr, false, false, [](int) { pw.abrunden_trimmodus = 2; }, nullptr},
    {"ToolButton131", 1454, "Teilstück aus einer Linie bearbeiten", werkzeuggruppe_, {fnr::linienteilstueck_bearbeiten}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton132", 1455, "Linie in gleiche Segmente teilen", werkzeuggruppe_, {fnr::linie_teilen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton128", 1456, "Linie an Kreis/Ellipse trimmen", werkzeuggruppe_, {fnr::linie_an_kreis_trimmen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton129", 1457, "Kreise trimmen (ersten)", werkzeuggruppe_, {fnr::kreise_trimmen}, nullptr, false, false, [](int) { pw.kreise_trimmen_beide = 0; }, nullptr},
    {"ToolButton130", 1457, "Kreise trimmen (beide)", werkzeuggruppe_, {fnr::kreise_trimmen}, nullptr, false, false, [](int) { pw.kreise_trimmen_beide = 1; }, nullptr},
    {"ToolButton133", 1458, "Kreisausschnitt bearbeiten", werkzeuggruppe_, {fnr::kreisausschnitt_bearbeiten}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton5", 1459, "Kreis / Ellipse / Bogen an Linie trimmen", werkzeuggruppe_, {fnr::kreis_an_linie_trimmen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton173", 1461, "Linie an Kurve trimmen", werkzeuggruppe_, {fnr::linie_an_kurve_trimmen}, nullptr, false, false, nullptr, nullptr},
    // Measuring and dimensioning.
    {"ToolButton92", 1651, "Strecken messen", bemassungsgruppe, {fnr::strecke_messen}, nullptr, false, false, messmerker_leeren, nullptr},
    {"ToolButton196", 1664, "Strecken messen ohne Maßlinie", bemassungsgruppe, {fnr::strecke_messen}, nullptr, false, false,
     [](int) { pw.messen_merker = {}, pw.bemassungseinstellungen.ohne_masslinie = 1; }, nullptr},
    {"ToolButton98", 1652, "Maßkette horizontal", bemassungsgruppe, {fnr::masskette}, nullptr, false, false, nullptr, [] { kette(1, 0); }},
    {"ToolButton99", 1652, "Maßkette vertikal", bemassungsgruppe, {fnr::masskette}, nullptr, false, false, nullptr, [] { kette(0, 1); }},
    {"ToolButton100", 1652, "Maßkette diagonal", bemassungsgruppe, {fnr::masskette}, nullptr, false, false, nullptr, [] { kette(0, 0); }},
    {"ToolButton202", 1066, "Maßkette senkrecht zur Referenzlinie", bemassungsgruppe, {fnr::masskette_senkrecht}, nullptr, false, false,
     [](int) { pw.messen_merker = {}; }, nullptr},
    {"ToolButton32", 1653, "Mehrfachbemaßung", bemassungsgruppe, {fnr::mehrfachbemassung}, nullptr, false, false, kein_masslinienschalter, nullptr},
    {"ToolButton101", 1654, "Radiusbemaßung", bemassungsgruppe, {fnr::radiusbemassung}, nullptr, false, false, kein_masslinienschalter, nullptr},
    {"ToolButton102", 1655, "Durchmesserbemaßung", bemassungsgruppe, {fnr::durchmesserbemassung}, nullptr, false, false, kein_masslinienschalter, nullptr},
    {"ToolButton69", 1656, "Bogenlänge messen", bemassungsgruppe, {fnr::bogenlaenge}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton70", 1657, "Maßpfeil für Länge", bemassungsgruppe, {fnr::masspfeil_laenge}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton71", 1657, "Maßpfeil für Radius", bemassungsgruppe, {fnr::masspfeil_radius}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton80", 1657, "Maßpfeil für Durchmesser", bemassungsgruppe, {fnr::masspfeil_durchmesser}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton103", 1658, "Winkelbemaßung mit Symbol", bemassungsgruppe, {fnr::winkelbemassung_symbol}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton203", 1668, "Winkelbemaßung mit Bogen", bemassungsgruppe, {fnr::winkelbemassung_bogen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton156", 1659, "Flächen messen", bemassungsgruppe, {fnr::flaeche_messen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton198", 1665, "Maße addieren", bemassungsgruppe, {fnr::masse_addieren}, nullptr, false, false, messmerker_leeren, nullptr},
    {"ToolButton186", 1663, "Strecken messen mit manueller  Höhenangabe", bemassungsgruppe, {fnr::strecke_messen}, nullptr, false, true,
     [](int) { pw.messen_merker = {0, 0, 1}, pw.bemassungseinstellungen.ohne_masslinie = 0; }, nullptr},
    {"ToolButton187", 1651, "Abstand zwischen zwei Punkten messen", bemassungsgruppe, {fnr::strecke_messen}, nullptr, false, true,
     [](int) { pw.messen_merker = {1, 0, 0}, pw.bemassungseinstellungen.ohne_masslinie = 0; }, nullptr},
    {"ToolButton188", 1651, "Abstand zwischen einer Geraden und einem  Punkt messen", bemassungsgruppe, {fnr::strecke_messen}, nullptr,
     false, true, [](int) { pw.messen_merker = {0, 1, 0}, pw.bemassungseinstellungen.ohne_masslinie = 0; }, nullptr},
    {"ToolButton201", 1666, "Automatische Maßkette", bemassungsgruppe, {fnr::masskette_automatisch}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton170", 1660, "Höhe bemaßen (Fertigkonstruktion)", bemassungsgruppe, {fnr::hoehenkote}, nullptr, false, true, nullptr, nullptr},
    {"ToolButton171", 1661, "Höhe bemaßen (Rohbau)", bemassungsgruppe, {fnr::hoehenkote_bezug}, nullptr, false, true, nullptr, nullptr},
    // Origin and coordinate system.
    {"ToolButton105", 1201, "Ursprung setzen", nullpunktgruppe, {fnr::ursprung_setzen}, nullptr, true, false,
     [](int) { pw.koordinatenursprung_setzen = 1, pw.rasterursprung_setzen = 0; }, nullptr},
    // These three start with nullpunktwerkzeug_start set, so that a single
    // element keeps its edit points.
    {"ToolButton106", 1202, "Rasterursprung setzen", nullpunktgruppe, {fnr::ursprung_setzen}, nullptr, false, false,
     [](int) { pw.koordinatenursprung_setzen = 0, pw.rasterursprung_setzen = 1, pw.nullpunktwerkzeug_start = 1; },
     [] { pw.nullpunktwerkzeug_start = 0; }, true},
    {"ToolButton108", 1203, "Koordinaten- und Rasterursprung setzen", nullpunktgruppe, {fnr::ursprung_setzen}, nullptr, false, false,
     [](int) { pw.koordinatenursprung_setzen = 1, pw.rasterursprung_setzen = 1, pw.nullpunktwerkzeug_start = 1; },
     [] { pw.nullpunktwerkzeug_start = 0; }, true},
    {"ToolButton107", 1204, "Koordinatensystem drehen", nullpunktgruppe, {fnr::koordinatensystem_drehen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton111", 1205, "Raster und Koordinatensystem drehen", nullpunktgruppe, {fnr::koordinatensystem_drehen}, nullptr, false, false, nullptr, nullptr, true},
    {"ToolButton109", 1206, "Referenzpunkt setzen", nullpunktgruppe, {fnr::referenzpunkt_setzen}, nullptr, false, false,
     [](int) { pw.koordinatenursprung_setzen = 0, pw.rasterursprung_setzen = 0, pw.nullpunktwerkzeug_start = 1; },
     [] { pw.nullpunktwerkzeug_start = 0; }, true},
    // Gradients.
    {"ToolButton86", 1501, "Linearer Farbverlauf", verlaufsgruppe, {fnr::verlauf_linear}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton117", 1502, "Rechteckiger Farbverlauf", verlaufsgruppe, {fnr::verlauf_rechteckig}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton13", 1503, "Verlauf mit n Ecken", verlaufsgruppe, {fnr::verlauf_n_ecken}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton141", 1504, "Polygonförmiger Farbverlauf", verlaufsgruppe, {fnr::verlauf_polygon}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton197", 1508, "Farbverlauf über zwei Polygone", verlaufsgruppe, {fnr::verlauf_zwei_polygone}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton149", 1505, "Kreisförmiger Farbverlauf", verlaufsgruppe, {fnr::verlauf_kreis}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton150", 1506, "Radialer Farbverlauf", verlaufsgruppe, {fnr::verlauf_radial}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton151", 1507, "Splineförmiger Farbverlauf", verlaufsgruppe, {fnr::verlauf_spline}, nullptr, false, false, punkte_leeren, nullptr},
    // Raster images.
    {"ToolButton154", 1551, "Bitmap einpassen", bitmapgruppe, {fnr::bitmap_einpassen}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton155", 1552, "Bitmap beschneiden", bitmapgruppe, {fnr::bitmap_beschneiden}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton200", 1557, "Bitmap polygonal beschneiden", bitmapgruppe, {fnr::bitmap_polygonal_beschneiden}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton174", 1553, "Bitmapinhalt horizontal spiegeln", bitmapgruppe, {fnr::bitmap_horizontal_spiegeln}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton175", 1554, "Bitmapinhalt vertikal spiegeln", bitmapgruppe, {fnr::bitmap_vertikal_spiegeln}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton176", 1555, "Bitmapinhalt drehen", bitmapgruppe, {fnr::bitmap_drehen}, nullptr, false, false, punkte_leeren, nullptr},
    {"ToolButton177", 1556, "Bitmapinhalt maskieren", bitmapgruppe, {fnr::bitmap_maskieren}, nullptr, false, false, punkte_leeren, nullptr},
    // Texts.
    {"ToolButton27", 1601, "Fließtext", textgruppe, {fnr::fliesstext}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton192", 1602, "Fliestext oben ausgerichtet", textgruppe, {fnr::fliesstext_oben}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton193", 1603, "Fliestext links ausgerichtet", textgruppe, {fnr::fliesstext_links}, nullptr, true, false, nullptr, nullptr},
    {"ToolButton199", 1604, "Hinweistext", textgruppe, {fnr::hinweistext}, nullptr, true, false, nullptr, nullptr},
    {"ToolButtonTexteingabe", 1605, "Text direkt eingeben", textgruppe, {fnr::fliesstext_bearbeiten}, nullptr, true, false, nullptr, nullptr},
    // Pointer tool and zoom bar.
    {"Toolbutton9", 1101, "Markieren", pfeilgruppe, {fnr::markieren}, nullptr, false, false, nullptr, nullptr},
    {"SpeedButton44", 1105, "Polygonförmig markieren", pfeilgruppe, {fnr::polygonfoermig_markieren}, nullptr, false, false,
     [](int) { pw.polygonauswahl_erweitern = 0; }, nullptr},
    {"SpeedButton57", 1107, "Auswahl polygonförmig erweitern", pfeilgruppe, {fnr::polygonfoermig_markieren}, nullptr, false, false,
     [](int) { pw.polygonauswahl_erweitern = 1; }, nullptr},
    // The properties go to clicked elements: a selection left shown would claim otherwise.
    {"SpeedButton45", 1106, "Eigenschaften übertragen", pfeilgruppe, {fnr::eigenschaften_uebertragen}, nullptr, false, false,
     [](int) { model::auswahl_aufheben(pw.funktionsnummer); }, nullptr},
    // The fill reads the picture on the screen: no selection marks in it.
    {"SpeedButton58", 1108, "Flächen füllen (pixelbasiert)", pfeilgruppe, {fnr::flaechen_fuellen}, nullptr, false, false,
     [](int) {
         // Runs first, while the selection still stands; the next call drops it.
         model::auswahl_auswerten();
         // The callback runs before werkzeugknopf_druecken stores the new number, so
         // pw.funktionsnummer is not yet that of the fill.
         model::auswahl_aufheben(pw.funktionsnummer);
     },
     nullptr},
    {"SpeedButton61", 1109, "Paralleldrehen zu Referenzlinie", pfeilgruppe, {fnr::paralleldrehen}, nullptr, false, false, nullptr, nullptr},
    {"ToolButton7", 1051, "Auschnitt vergrößern", zoomgruppe, {fnr::lupe}, nullptr, false, false, [](int) { pw.zoommodus = 0; }, nullptr},
    {"ToolButton87", 1052, "Ausschnitt zentriert vergrößern", zoomgruppe, {fnr::lupe}, nullptr, false, false, [](int) { pw.zoommodus = 1; }, nullptr},
    {"ToolButton91", 1053, "Vergrößern", zoomgruppe, {fnr::lupe}, nullptr, false, false, [](int) { pw.zoommodus = 2; }, nullptr},
    {"ToolButton104", 1054, "Verkleinern", zoomgruppe, {fnr::lupe}, nullptr, false, false, [](int) { pw.zoommodus = 3; }, nullptr},
    {"ToolButton189", 1101, "Markieren", zoomgruppe, {fnr::markieren}, nullptr, false, true, nullptr, nullptr},
};

// Lists the wall, opening, door and window buttons of the architecture group; the room button is
// left out. The list does not stop a click: werkzeugknopf_druecken does not look at it, and
// whoever wants to know must ask knopf_ohne_wirkung.
const char* const ohne_wirkung[] = {
    "ToolButton135", "ToolButton145", "ToolButton148", "ToolButton147", "ToolButton157", "ToolButton153",
    "ToolButton168",
};

// Every callback gets a body because the click functions call them without a test, and calling an
// empty std::function throws std::bad_function_call.
Tpalettenanschluesse standard()
{
    Tpalettenanschluesse a;
    // False lets clicks go past the help branch to the tool itself.
    a.hilfemodus = [] { return false; };
    // Item 0 stands for the first function number of a button, so without a window a click on
    // "Kreis" starts fnr::kreis and not one of its variants.
    a.variante = [](const QString&) { return 0; };
    a.optionsleiste_zeigen = [](const QString&) {};
    a.knopf_druecken = [](const QString&) {};
    a.werkzeugoptionen_zeigen = [](const QString&) {};
    a.gruppenpanels_zeigen = [](const QString&) {};
    a.gesamtmass_zeigen = [](bool) {};
    a.refreshpalette = [] {};
    return a;
}
Tpalettenanschluesse anschluesse = standard();
// The constant exists for the side effect of its initialiser; its value is not read. The
// registered function assigns the defaults into the existing table, so references handed out by
// palettenanschluesse stay valid.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

} // namespace

// Returns the live table and not a copy: a callback replaced through the reference counts from the
// next click on.
Tpalettenanschluesse& palettenanschluesse() { return anschluesse; }

// Names the same eight callbacks that standard() fills; a new callback has to be added in both
// places.
DRALMIN_ANSCHLUESSE_REGISTRIEREN("palette", anschluesse, hilfemodus, variante, optionsleiste_zeigen, knopf_druecken,
                                 werkzeugoptionen_zeigen, gruppenpanels_zeigen, gesamtmass_zeigen, refreshpalette)

std::span<const Twerkzeuggruppe> werkzeuggruppen() { return gruppen; }
// The span looks straight into the constant table, so it and the row pointers returned below stay
// valid for the whole run.
std::span<const Twerkzeugknopf> werkzeugknoepfe() { return knoepfe; }

const Twerkzeuggruppe* werkzeuggruppe(const QString& knopf)
{
    // The first match wins and an unknown name gives null, which callers have to test.
    for (const auto& g : gruppen)
        if (knopf == QLatin1String(g.knopf)) return &g;
    return nullptr;
}

const Twerkzeugknopf* werkzeugknopf(const QString& name)
{
    // A plain walk through the table from the top; a name entered twice would make the later row
    // unreachable.
    for (const auto& k : knoepfe)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

// Goes by the text of the group name, not by a stored pointer. A button whose group has no row in
// the group table gets null here, which werkzeugknopf_druecken allows for.
const Twerkzeuggruppe* gruppe_von(const Twerkzeugknopf& knopf) { return werkzeuggruppe(QString::fromLatin1(knopf.gruppe)); }

bool knopf_ohne_wirkung(const QString& name)
{
    for (const char* n : ohne_wirkung)
        if (name == QLatin1String(n)) return true;
    return false;
}

// Carries out a click on a tool button, or with von_variante a change in its radio group. The
// order matters: end the old function, choose the variant, set the modes, start, remember the
// number, run the last step, and only then tell the window. A change in the radio group runs
// through the same steps but usually leaves out the start, so the running function goes on under
// the new number.
void werkzeugknopf_druecken(const QString& name, bool von_variante)
{
    const Twerkzeugknopf* k = werkzeugknopf(name);
    // An unknown name ends here, before anything has changed.
    if (!k) return;
    // Recorded on every click, whether help mode is on or not.
    palettenwerte.hilfekontext = k->tag;
    if (anschluesse.hilfemodus()) {
        // The help mode stays on so that further buttons can be asked.
        platform::oberflaeche().hilfe_zeigen(k->tag);
        // Leaves before the running function is cancelled or a mode is written, so asking for help
        // does not disturb the current tool.
        return;
    }
    // Must come before the modes and the number are written, so that the old function is ended
    // with its own values still in pw.
    if (k->clr) platform::oberflaeche().funktion_abbrechen();
    // A button without a radio group takes item 0, its only number.
    int item = k->varianten ? variante(k->varianten) : 0;
    // Falls back to the first number when the answer is out of range, such as -1, or points to an
    // empty place. "Linienkreuz" has two numbers, so item 2 finds 0 and becomes item 0.
    if (item < 0 || item > 2 || k->nummern[item] == 0) item = 0;
    // Gets the corrected item and runs before the start, so that startparameter already finds the
    // modes of the new tool.
    if (k->flags) k->flags(item);
    const int16_t nummer = int16_t(k->nummern[item]);
    // Buttons marked nummer_nach_start let startparameter still see the previous function number;
    // theirs is written only after the start.
    if (!k->nummer_nach_start) pw.funktionsnummer = nummer;
    const Twerkzeuggruppe* g = gruppe_von(*k);
    auto merken = [&] {
        // Stores the number of the chosen variant, not the first of the row: after a circle
        // through three points the group button brings back fnr::kreis_3punkte. The pointer and
        // zoom groups have no place to store it and are skipped.
        if (g && g->gemerkt) *g->gemerkt = nummer;
    };
    // "Linien trimmen (beide)" remembers before the start; all others after,
    // so that the start still sees the previously remembered number.
    const bool vorher_merken = name == QLatin1String("ToolButton89");
    if (vorher_merken) merken();
    // A radio group changes the number without a restart, except for the
    // filled ellipse, whose radio group starts it too.
    if (!von_variante || !k->varianten || name == QLatin1String("ToolButton68")) platform::oberflaeche().startparameter();
    // Written for all buttons, including those that waited with their number and those whose start
    // was left out; whatever startparameter left in the field is replaced.
    pw.funktionsnummer = nummer;
    if (!vorher_merken) merken();
    // The origin buttons use this to take back nullpunktwerkzeug_start, which is therefore 1 only
    // around the start. The buttons with such a last step name no radio group, so their start is
    // never left out.
    if (k->danach) k->danach();
    // Within the dimension group the total shows for "Maße addieren" and is hidden for every other
    // button. Clicks in other groups do not touch it.
    if (g && g->tag == 1650) anschluesse.gesamtmass_zeigen(name == QLatin1String("ToolButton198"));
    // The window hears of the click last, when number and modes in pw are complete, so these
    // callbacks may read them.
    anschluesse.knopf_druecken(name);
    anschluesse.werkzeugoptionen_zeigen(name);
}

// Opens a group and starts its last used function. It writes the number only and runs none of the
// button callbacks, so modes such as zoommodus or trimmen_beide are not set here but stay as they
// are in pw.
void gruppenknopf_druecken(const QString& knopf)
{
    const Twerkzeuggruppe* g = werkzeuggruppe(knopf);
    // A name that is not a group button changes nothing.
    if (!g) return;
    palettenwerte.hilfekontext = g->tag;
    if (anschluesse.hilfemodus()) {
        platform::oberflaeche().hilfe_zeigen(g->tag);
        // As with a tool button, help leaves the panels and the running function as they are.
        return;
    }
    // Panels and option bar change even when the pointer group returns early below.
    anschluesse.gruppenpanels_zeigen(knopf);
    anschluesse.optionsleiste_zeigen(QString::fromLatin1(g->leiste));
    const bool zeiger = g->tag == 1100;
    // The pointer group remembers no number and always starts fnr::markieren, so the matching
    // button is shown pressed; this only informs the window and does not run
    // werkzeugknopf_druecken.
    if (zeiger) anschluesse.knopf_druecken(QStringLiteral("Toolbutton9"));
    // With a dimension text selected the pointer group keeps that selection.
    if (zeiger && pw.masstext_gewaehlt) return;
    if (g->tag == 1650) anschluesse.refreshpalette();
    // Unconditional here, while a tool button cancels only when its row asks for it. It has to
    // come before the new number is written, as there.
    platform::oberflaeche().funktion_abbrechen();
    // Takes the remembered number as it stands, without asking the radio groups again; the number
    // already contains the variant. Groups without a pointer use their default.
    pw.funktionsnummer = int16_t(g->gemerkt ? *g->gemerkt : g->vorgabe);
    platform::oberflaeche().startparameter();
    // The area buttons that collect points clear the buffer in their callback, which does not run
    // on this way, so it is done here, after the start, for the whole area group.
    if (g->tag == 1350) pw.polygonpunktanzahl = 0;
}

} // namespace tools
