// Text family: stages, previews, the editor sequence, re-editing and the
// text properties of the selection.

#include "tools/texte.h"

#include <algorithm>
#include <cmath>

#include "files/dateiwerte.h"
#include "model/anschluesse.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "model/raumindex.h"
#include "model/werkzeugfamilien.h"
#include "model/zahltext.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/texte_eingabe.h"
#include "tools/werkzeug_eingabe.h"

namespace tools {

using model::pw;
using model::Ttextzeile;
namespace fnr = model::fnr;

// Places flow texts by one to three clicks and changes stored ones. The last click opens the
// editor through a replaceable callback; its paragraphs are then broken into lines in the shared
// buffers of pw, from which the element is built, so the buffers must be filled first. Re-editing
// takes the same way through the buffers but writes into an existing element. Previews are drawn
// in XOR: a figure is removed by drawing it again at the stored position, so this has to happen
// before the position or the stage changes.
Ttextwerkzeugwerte textwerkzeug;

namespace {
// Text as a whole number, rounded: "99.5" gives 100. Text that is no number, not finite or 1e9 and
// above in size gives `vorgabe`, so the conversion to int cannot overflow.
int ganzzahl_aus(const QString& text, int vorgabe)
{
    const auto w = model::zahltext_versuchen(text);
    return w && std::isfinite(double(*w)) && std::abs(double(*w)) < 1e9 ? int(std::lround(double(*w))) : vorgabe;
}
} // namespace

// "0" or a negative number becomes 1; only text that is not usable as a number gives 150.
int editor_zeilenbreite() { return std::max(1, ganzzahl_aus(files::dateiwerte.zeilenbreite, 150)); }
// The upper limit is 255 because the element keeps the spacing in one byte.
int editor_zeilenabstand() { return std::clamp(ganzzahl_aus(files::dateiwerte.zeilenabstand, 100), 1, 255); }
uint8_t editor_textformat()
{
    // Anything outside 0 to 4 counts as 4, no word wrap.
    const int f = ganzzahl_aus(files::dateiwerte.absatzformat, 4);
    return uint8_t(f >= 0 && f <= 4 ? f : 4);
}
void editor_zeilenwerte_merken(int zeilenbreite, int zeilenabstand)
{
    // Stored as given; the limits are applied when the values are read back.
    files::dateiwerte.zeilenbreite = QString::number(zeilenbreite);
    files::dateiwerte.zeilenabstand = QString::number(zeilenabstand);
}
void editor_textformat_merken(uint8_t format) { files::dateiwerte.absatzformat = QString::number(format); }
DRALMIN_ZUSTAND_REGISTRIEREN(textwerkzeug)

namespace {

constexpr double grad = M_PI / 180;

// Callbacks for running without a window: the editor reports "cancelled", so no text is created,
// and the presets come from pw. A numeric default height is raised to at least 0.5, so 0.2 becomes
// 0.5.
Ttexteanschluesse standard()
{
    Ttexteanschluesse a;
    a.editor_zeigen = [](Ttexteditordaten&) { return false; };
    a.vorgaben_lesen = [] {
        Ttextvorgaben v;
        v.schrift = pw.standard_schriftname;
        // A default height that is no number gives 3.5.
        if (const auto h = model::zahltext_versuchen(pw.standard_texthoehe))
            v.hoehe = float(std::max<long double>(0.5, *h));
        else
            v.hoehe = 3.5f;
        v.farbe = pw.linienfarbe;
        return v;
    };
    a.vorgaben_schreiben = [](const QString&, float) {};
    a.eingabemodus = [](bool) {};
    a.winkel_nullen = [] {};
    return a;
}

int nr() { return pw.funktionsnummer; }
Tpunkt p1() { return {pw.klickpunkt1_x, pw.klickpunkt1_y}; }
Tpunkt p2() { return {pw.klickpunkt2_x, pw.klickpunkt2_y}; }

void zu_stufe(int s)
{
    // Exactly one flag is set for 1 to 3; texte_loeschen relies on this to erase only the figure
    // of the current stage.
    pw.klickstufe1 = s == 1;
    pw.klickstufe2 = s == 2;
    pw.klickstufe3 = s == 3;
}

// Direction of 502 (from point 1 to point 2) and of 503 (that plus 90).
float richtung(Tpunkt a, Tpunkt b)
{
    float w = 0;
    model::richtungswinkel_berechnen(w, a.x, a.y, b.x, b.y);
    // The text of 503 stands at right angles to the line: a direction of 300 becomes 390 and then
    // 30 degrees.
    if (nr() == fnr::fliesstext_links) w += 90;
    if (w > 360) w -= 360;
    return w;
}

// Outline of a sample line of text at `a` turned by `winkel`: where the text will run.
void musterrahmen(platform::Canvas& c, Tpunkt a, float winkel, double breite, double hoehe)
{
    // View y grows downwards, hence the minus before the sine. At 90 degrees with width 80 and
    // height 12 the frame goes from `a` 80 up, then 12 to the right, and back down.
    const double cw = std::cos(winkel * grad), sw = std::sin(winkel * grad);
    const Tpunkt p[5] = {a,
                         {a.x + breite * cw, a.y - breite * sw},
                         {a.x + breite * cw + hoehe * sw, a.y - breite * sw + hoehe * cw},
                         {a.x + hoehe * sw, a.y + hoehe * cw},
                         a};
    linienzug(c, p, 5);
}

void figur(platform::Canvas& c, int stufe, Tpunkt k)
{
    const Tpunkt a = p1();
    // Typing in place shows the box between the first point and the pointer.
    if (stufe == 2 && nr() == fnr::fliesstext_bearbeiten) {
        const Tpunkt p[5] = {a, {k.x, a.y}, k, {a.x, k.y}, a};
        linienzug(c, p, 5);
        return;
    }
    // The other functions show the line to the pointer; only 502 and 503 add the sample frame,
    // while the note is still at its leader.
    if (stufe == 2) {
        strecke(c, a.x, a.y, k.x, k.y);
        if (nr() == fnr::fliesstext_oben || nr() == fnr::fliesstext_links) musterrahmen(c, a, richtung(a, k), 80, 12);
        return;
    }
    // Stage 3 of the note: leader, ledge and the sample above the ledge.
    const Tpunkt b = p2();
    // The ledge takes only x from the pointer and stays at the height of point 2, so it is
    // horizontal.
    const Tpunkt p[3] = {a, b, {k.x, b.y}};
    linienzug(c, p, 3);
    // The sample's outer edge is at the pointer. With point 2 at x = 100, a pointer at 250 gives a
    // frame from 170 to 250, one at 40 a frame from 40 to 120.
    const double x = k.x > b.x ? k.x - 80 : k.x;
    // Starting 15 above the ledge with a height of 12 leaves a gap of 3.
    musterrahmen(c, {x, b.y - 15}, 0, 80, 12);
}

void vorschau_zeichnen(int stufe)
{
    if (!vorschau_zeichenbar()) return;
    // Draws at the stored position and not at the current pointer, so a second call without a
    // change in between erases the first.
    const Tpunkt k{pw.vorschaupunkt_x, pw.vorschaupunkt_y};
    fadenkreuz(k.x, k.y);
    xor_zeichnen([&](platform::Canvas& c) { figur(c, stufe, k); });
}

void bewegung(int stufe, int x, int y, double& px, double& py)
{
    // While coordinates are being entered the pointer does not move the point; px and py keep
    // their values.
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, px, py);
    // Erase at the old position, store the new one, draw there. In another order the old figure
    // would stay on the drawing.
    vorschau_zeichnen(stufe);
    vorschau_setzen(px, py);
    vorschau_zeichnen(stufe);
    platform::oberflaeche().koordinaten_anzeigen();
    // The preview of a text along a line or of a note.
    if (nr() == fnr::fliesstext_oben || nr() == fnr::fliesstext_links || nr() == fnr::hinweistext)
        texteanschluesse().winkel_nullen();
}

model::Ttextschrift messschrift(const Ttexteditordaten& d)
{
    // Tenths of a millimetre: the cell is the height × 1.38 × 10.
    return {d.schrift, int32_t(platform::runden(d.hoehe * 13.8))};
}

// A list without paragraphs counts as empty too; a paragraph holding only spaces does not.
bool leer(const std::vector<Ttextzeile>& a)
{
    return std::all_of(a.begin(), a.end(), [](const Ttextzeile& z) { return z.text.isEmpty(); });
}

Ttexteditordaten vorbelegen(float winkel)
{
    const Ttextvorgaben v = texteanschluesse().vorgaben_lesen();
    Ttexteditordaten d;
    d.schrift = v.schrift;
    // Two decimals are enough for the editor: 3.456 is shown as 3.46.
    d.hoehe = float(std::round(v.hoehe * 100) / 100);
    // The angle is the caller's; the one in the presets is not used.
    d.winkel = winkel;
    d.zeilenbreite = editor_zeilenbreite();
    d.zeilenabstand = editor_zeilenabstand();
    d.format = editor_textformat();
    d.farbe = v.farbe;
    d.farbe2 = v.farbe2;
    d.verlaufscode = textwerkzeug.textverlauf;
    d.richtung3d = textwerkzeug.effekt_3d_richtung;
    d.tiefe3d = textwerkzeug.effekt_3d_tiefe;
    return d;
}

// What the editor's OK leaves for the next new text.
void editorwerte_merken(const Ttexteditordaten& d)
{
    // The paragraph format is left out here: editor_folge stores it itself, and a note, which is
    // never wrapped, leaves the remembered format alone.
    texteanschluesse().vorgaben_schreiben(d.schrift, d.hoehe);
    editor_zeilenwerte_merken(d.zeilenbreite, d.zeilenabstand);
    textwerkzeug.textverlauf = d.verlaufscode;
    textwerkzeug.effekt_3d_richtung = d.richtung3d;
    textwerkzeug.effekt_3d_tiefe = d.tiefe3d;
}

// The lines the editor left in the text buffer as a new flow text at the view point.
int32_t fliesstext_einfuegen(const Ttexteditordaten& d, Tpunkt ort, int32_t breite, float winkel, uint8_t format)
{
    const size_t n = uint8_t(pw.fliesstext_zeilenanzahl);
    // Lines count from 1, as in the shared buffers; entry 0 stays empty.
    std::vector<QString> zeilen(n + 1), formate(n + 1);
    for (size_t k = 1; k <= n; ++k) {
        zeilen[k] = pw.fliesstext_zeilen.lesen(int32_t(k));
        formate[k] = pw.fliesstext_formate.lesen(int32_t(k));
    }
    // The width comes in tenths of a millimetre and is stored in millimetres: 1500 becomes 150.
    const model::Tfliesstextangaben f{d.schrift,      float(breite / 10.0), d.hoehe,      winkel,
                                      format,        d.farbe2,             d.verlaufscode, d.richtung3d,
                                      d.tiefe3d,     uint8_t(std::clamp(d.zeilenabstand, 1, 255))};
    return model::fliesstext_einfuegen(werkzeugattribute(d.farbe), weltpunkt(ort), f, zeilen, formate);
}

bool text_anfuegen(const Ttexteditordaten& d, double x, double y, int32_t breite, uint8_t format, float winkel)
{
    // The undo step has to begin before the element is inserted.
    model::schritt_beginnen();
    const int32_t p = fliesstext_einfuegen(d, {x, y}, breite, winkel, format);
    if (p) element_zeigen(p, true);
    return p != 0;
}

// The editor sequence of 500, 502 and 503: the text at (x, y).
void editor_folge(double x, double y, float vorwinkel)
{
    Ttexteditordaten d = vorbelegen(vorwinkel);
    const bool ok = texteanschluesse().editor_zeigen(d);
    // Set after a cancelled editor as well, hence before the return.
    pw.fadenkreuz_ungueltig = 1;
    // Cancelled or without text: no element, no undo step, and the remembered values stay as they
    // were.
    if (!ok || leer(d.absaetze)) return;
    editorwerte_merken(d);
    const bool umbruch = d.format != 4;
    // Must run before text_anfuegen, which takes the lines from the buffers and not from `d`.
    const int32_t breite = editortext_in_puffer(d, umbruch);
    const uint8_t format = umbruch ? d.format : 4;
    editor_textformat_merken(format);
    // Only the text at a point remembers its angle, as texte_klick1 presets the next one with it.
    // For 502 and 503 the angle follows from the two points.
    if (nr() == fnr::fliesstext) textwerkzeug.texteditor_winkel = d.winkel;
    text_anfuegen(d, x, y, breite, format, d.winkel);
}

// The note of 504: the text on the ledge, the leader with its start symbol and the ledge.
void hinweis_folge(Tpunkt c)
{
    // The points as clicked: while the editor shows, the pointer passing over
    // the drawing moves point 1 (the first stage's hover).
    const Tpunkt a = p1(), b = p2();
    Ttexteditordaten d = vorbelegen(0);
    const bool ok = texteanschluesse().editor_zeigen(d);
    pw.fadenkreuz_ungueltig = 1;
    if (!ok || leer(d.absaetze)) return;
    editorwerte_merken(d);
    // A note is never wrapped, whatever format the editor returns; the width is that of its widest
    // line.
    const int32_t breite = editortext_in_puffer(d, false);
    // A zoom of 0 counts as 1, since the sizes below are divided by it.
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    // To the right of point 2 the text ends at the end of the ledge, otherwise it begins there. A
    // width of 400 tenths at zoom 2 takes 20 in the view, so an end at 300 gives a start at 280.
    const double x = c.x > b.x ? c.x - breite / 10.0 / z : c.x;
    const double h = d.hoehe;
    const int n = pw.fliesstext_zeilenanzahl;
    // The start moves up with each further line, so that the last one stays above the ledge.
    // Height 3.5, zoom 1, three lines and 100 % spacing: 5.796 for the first line plus 9.66 for
    // the other two, 15.456 above the ledge.
    const double y = b.y - h * 1.2 * 1.38 / z - h * (n - 1) * 1.38 * d.zeilenabstand / 100.0 / z;
    // One step for text, leader and ledge, so they are undone together.
    model::schritt_beginnen();
    const int32_t text = fliesstext_einfuegen(d, {x, y}, breite, 0, 4);
    // Without the text neither leader nor ledge is drawn.
    if (!text) return;
    element_zeigen(text, false);
    // The leader's pen, line style and start symbol are those of the text bar.
    const model::Tattribute linienattribute =
        werkzeugattribute(d.farbe, uint8_t(std::max<int>(0, pw.hinweisstift)), pw.hinweisstil);
    // The leader runs from the first click to the second, so its start symbol sits at the first.
    if (const int32_t p = linie_aus_ansicht(linienattribute, a, b)) {
        model::linienenden_setzen(p, pw.hinweispfeil, 0);
        element_zeigen(p, false);
    }
    // Both ends take y from point 2; the height of the third click has no effect.
    if (const int32_t p = linie_aus_ansicht(linienattribute, b, {c.x, b.y})) element_zeigen(p, true);
}

} // namespace

namespace {
Ttexteanschluesse textanschluesse = standard();
// The registered function puts the default callbacks back in place of those a window has set.
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { textanschluesse = standard(); });
} // namespace

Ttexteanschluesse& texteanschluesse() { return textanschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("texte", textanschluesse, editor_zeigen, vorgaben_lesen, vorgaben_schreiben,
                                 eingabemodus, winkel_nullen)

int32_t editortext_in_puffer(const Ttexteditordaten& d, bool umbruch)
{
    const model::Ttextschrift s = messschrift(d);
    // Both ways below use this one measure, with the font and height chosen in the editor.
    auto messen = [&](const QString& t, const QString& st) { return model::formatierte_textbreite_messen(t, st, s); };
    bool abgeschnitten = false;
    std::vector<Ttextzeile> zeilen;
    int32_t breite = 0;
    if (umbruch) {
        // Millimetres to tenths: 150 becomes 1500. With word wrap this is also the returned width,
        // even if every line is shorter.
        breite = d.zeilenbreite * 10;
        // A wide box may hold a line longer than the drawing keeps: broken too.
        bool zu_lang = false;
        // Wrapping comes first, then the limit on the resulting lines; either one can report that
        // text was lost.
        zeilen = model::zeilen_begrenzen(model::absaetze_umbrechen(d.absaetze, breite, messen, &abgeschnitten),
                                         &zu_lang);
        abgeschnitten = abgeschnitten || zu_lang;
    } else {
        // Without wrapping each paragraph is a line, broken only where it is
        // longer than a line of the drawing's text holds.
        zeilen = model::zeilen_begrenzen(d.absaetze, &abgeschnitten);
        // Measured after the limit, so the pieces of a broken line count singly.
        for (const Ttextzeile& z : zeilen) breite = std::max(breite, messen(z.text, z.stile));
    }
    // The buffers get at least one line, even for an empty text.
    if (zeilen.empty()) zeilen.push_back({});
    model::pufferzeilen_schreiben(zeilen);
    if (abgeschnitten)
        platform::warnung(QStringLiteral("Der Text ist zu lang: es werden nur die ersten %1 Zeilen behalten.")
                              .arg(model::fliesstext_hoechstzeilen));
    return breite;
}

void texte_bewegung1(int x, int y)
{
    if (!pw.koordinateneingabe_aktiv) punkt_fangen(x, y, pw.klickpunkt1_x, pw.klickpunkt1_y);
    // Removes the cross at the old position before a new one is drawn or the position is cleared.
    if (vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
    auto& o = platform::oberflaeche();
    cursor_fangen();
    // Outside the drawing the cross disappears and the cursor is released, unless the field of the
    // first point has the focus.
    if (cursor_ausserhalb() && !o.erster_punkt_fokussiert()) {
        vorschau_loeschen_position();
        cursor_freigeben();
    } else {
        fadenkreuz(pw.klickpunkt1_x, pw.klickpunkt1_y);
        // The point just drawn is stored, so that the next move can erase it there.
        vorschau_setzen(pw.klickpunkt1_x, pw.klickpunkt1_y);
    }
    o.koordinaten_anzeigen();
}

void texte_bewegung2(int x, int y) { bewegung(2, x, y, pw.klickpunkt2_x, pw.klickpunkt2_y); }
void texte_bewegung3(int x, int y) { bewegung(3, x, y, pw.klickpunkt3_x, pw.klickpunkt3_y); }

void texte_klick1(const model::Tklick& k)
{
    // While a text is typed in place, clicks on the drawing do nothing.
    if (texteingabe.aktiv) return;
    if (vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
    vorschau_loeschen_position();
    // 500 needs a single point: the editor opens at once and the stage stays at 1.
    if (nr() == fnr::fliesstext) {
        cursor_freigeben();
        editor_folge(k.px, k.py, textwerkzeug.texteditor_winkel);
        return;
    }
    zu_stufe(2);
    cursor_fangen();
}

void texte_klick2(const model::Tklick& k)
{
    // Erases the stage's figure while its position is still stored; clearing the position first
    // would leave the figure standing.
    vorschau_zeichnen(2);
    vorschau_loeschen_position();
    if (nr() == fnr::hinweistext) {
        zu_stufe(3);
        return;
    }
    // Back to stage 1 before the editor opens, so the next click starts a new text.
    zu_stufe(1);
    cursor_freigeben();
    // Copies of the points, since moves in stage 1 write to point 1 again.
    const Tpunkt a = p1(), b = klickpunkt(k);
    if (nr() == fnr::fliesstext_bearbeiten) {
        texteingabe_beginnen(a.x, a.y, b.x, b.y);
        return;
    }
    // The direction is only a preset; the angle the editor returns is the one used.
    editor_folge(a.x, a.y, richtung(a, b));
}

void texte_klick3(const model::Tklick& k)
{
    vorschau_zeichnen(3);
    vorschau_loeschen_position();
    zu_stufe(1);
    cursor_freigeben();
    // The third click is passed on directly and not read from pw.
    if (nr() == fnr::hinweistext) hinweis_folge(klickpunkt(k));
}

void texte_loeschen()
{
    // Stage 1 shows only the cross; the later stages erase cross and figure together.
    if (pw.klickstufe1 && vorschau_zeichenbar()) fadenkreuz(pw.vorschaupunkt_x, pw.vorschaupunkt_y);
    if (pw.klickstufe2) vorschau_zeichnen(2);
    if (pw.klickstufe3) vorschau_zeichnen(3);
    vorschau_loeschen_position();
}

void texte_abbruch()
{
    // A text being typed is kept: leaving the tool must not lose it.
    if (texteingabe.aktiv) texteingabe_abschliessen();
    // Has to come before zu_stufe(1): the stage flags decide which figure is erased.
    texte_loeschen();
    zu_stufe(1);
    cursor_freigeben();
}

void texte_anmelden()
{
    auto& f = model::werkzeugfamilie(model::Tfamilie::texte);
    // The index is the stage, so place 0 stays empty, as do the places after stage 3.
    f.klick = {nullptr, texte_klick1, texte_klick2, texte_klick3, nullptr, nullptr};
    f.bewegung = {nullptr, texte_bewegung1, texte_bewegung2, texte_bewegung3, nullptr, nullptr};
    f.abbruch = texte_abbruch;
    f.loeschen = texte_loeschen;
    model::anschluesse().fliesstext_umbrechen = model::fliesstext_umbrechen;
}

bool fliesstext_editieren(int32_t p)
{
    // The range is tested first, so the kind is read only for an existing element.
    if (p < 1 || p > pw.objektanzahl || model::objektart_lesen(p) != model::art_fliesstext) return false;
    const model::Tfliestextdaten alt = model::fliesstext_lesen(p);
    Ttexteditordaten d;
    d.schrift = alt.schriftart;
    d.hoehe = alt.groesse;
    d.winkel = alt.winkel;
    d.verlaufscode = alt.verlaufscode;
    d.richtung3d = alt.effekt3d_richtung;
    d.tiefe3d = alt.effekt3d_tiefe;
    d.zeilenabstand = alt.zeilenabstand;
    d.format = alt.ausrichtung;
    model::verlaufsfarben_lesen(p, d.farbe, d.farbe2);
    // The line count is set before the shared buffers are read below.
    pw.fliesstext_zeilenanzahl = alt.zeilenanzahl;
    // The editor shows paragraphs: wrapped lines join again.
    d.absaetze = model::absaetze_bilden(model::pufferzeilen_lesen());
    // A copy made before the editor can change the paragraphs; it is used if the text comes back
    // empty.
    const std::vector<Ttextzeile> eigene = d.absaetze;
    // Without word wrap the stored width is just that of the widest line and no use as a wrap
    // width, so the remembered setting is shown instead.
    d.zeilenbreite = d.format >= 4 ? editor_zeilenbreite() : int(platform::runden(alt.breite));
    // Names the element only while the editor is open; it is 0 again afterwards, after a cancel
    // too.
    pw.fliesstext_bearbeitet = p;
    const bool ok = texteanschluesse().editor_zeigen(d);
    pw.fliesstext_bearbeitet = 0;
    pw.fadenkreuz_ungueltig = 1;
    // A cancel leaves before the selection is touched or a copy for undo is made.
    if (!ok) return false;
    // Emptied: the element keeps its own lines, but takes the font, height,
    // angle and format chosen in the editor.
    if (leer(d.absaetze)) d.absaetze = eigene;
    // The selection is reduced to this one element before the undo copy is made; a previous
    // selection is lost.
    model::auswahl_aufheben(pw.funktionsnummer);
    model::auswahlmarke_setzen(p, 1);
    pw.auswahl_vorhanden = 1;
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    int32_t q = 0;
    // After the copy the element to change is looked up by its mark and not taken as `p`. If
    // several match, the last one wins.
    for (int32_t k = 1; k <= pw.objektanzahl; ++k)
        if (model::auswahlmarke_lesen(k) && model::objektart_lesen(k) == model::art_fliesstext) q = k;
    if (q == 0) return false;
    const bool umbruch = d.format != 4;
    // Fills the buffers and the line count before the new record is put together.
    const int32_t neue_breite = editortext_in_puffer(d, umbruch);
    const uint8_t neues_format = umbruch ? d.format : 4;
    model::Tfliestextdaten neu;
    neu.schriftart = d.schrift;
    neu.breite = float(neue_breite / 10.0);
    neu.groesse = d.hoehe;
    neu.winkel = d.winkel;
    neu.zeilenanzahl = uint8_t(pw.fliesstext_zeilenanzahl);
    neu.ausrichtung = neues_format;
    neu.farbe = d.farbe;
    neu.farbe2 = d.farbe2;
    neu.verlaufscode = d.verlaufscode;
    neu.effekt3d_richtung = d.richtung3d;
    neu.effekt3d_tiefe = d.tiefe3d;
    neu.zeilenabstand = uint8_t(std::clamp(d.zeilenabstand, 1, 255));
    model::fliesstext_setzen(q, neu);
    // The position stays where it was.
    if (model::Tfliestextdaten* f = model::fliesstext_datensatz(q)) {
        f->x = alt.x;
        f->y = alt.y;
    }
    model::auswahl_aufheben(pw.funktionsnummer);
    platform::oberflaeche().neu_zeichnen();
    return true;
}

int texteigenschaften_uebertragen(const Ttexteigenschaften& e, bool erste)
{
    // Nothing to go through: no undo copy and no redraw.
    if (pw.einfuegeposition <= 0) return 0;
    // Must come before the first change, or the copy would already hold new values.
    if (erste) model::aenderungskopie_anlegen(pw.funktionsnummer);
    int geaendert = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        if (!model::auswahlmarke_lesen(p) || model::objektart_lesen(p) != model::art_fliesstext) continue;
        model::raumindex_position_geaendert(p);
        model::Tfliestextdaten* f = model::fliesstext_datensatz(p);
        if (!f) continue;
        if (e.schrift_geaendert) f->schriftart = e.schrift;
        if (e.hoehe_geaendert) f->groesse = e.hoehe;
        if (e.ausrichtung_geaendert) f->ausrichtung = e.ausrichtung;
        if (e.abstand_geaendert) f->zeilenabstand = uint8_t(std::clamp(e.zeilenabstand, 1, 255));
        if (e.stile_geaendert) {
            // Lines count from 1; the second test guards against a format list shorter than the
            // line count.
            for (int k = 1; k <= f->zeilenanzahl && size_t(k) < f->formate.size(); ++k) {
                QString& s = f->formate[size_t(k)];
                for (qsizetype i = 0; i < s.size(); ++i) {
                    const uint8_t alt = model::textstilcode_lesen(s[i]);
                    // Only the bits in stile_geaendert are replaced: old code 5, changed 6, on 2
                    // gives 1 from the old code plus 2, that is 3.
                    const uint8_t neu = uint8_t((alt & ~e.stile_geaendert) | (e.stile_an & e.stile_geaendert));
                    if (neu != alt) s[i] = model::textstilcode_schreiben(neu);
                }
            }
        }
        // Comes after the style changes, so the new width already reflects them.
        if (e.schrift_geaendert || e.hoehe_geaendert) {
            // New line width from the widest line (tenths of mm); the lines stay.
            const model::Ttextschrift s{f->schriftart, int32_t(platform::runden(f->groesse * 13.8))};
            int32_t b = 0;
            for (int k = 1; k <= f->zeilenanzahl && size_t(k) < f->zeilen.size(); ++k)
                b = std::max(b, model::formatierte_textbreite_messen(f->zeilen[size_t(k)],
                                                                       size_t(k) < f->formate.size()
                                                                           ? f->formate[size_t(k)]
                                                                           : QString(),
                                                                       s));
            // One field keeps the tenths, the other whole millimetres: 1234 tenths give 123.4 and
            // 123.
            f->breite_vorzeichen = float(b / 10.0);
            f->breite = float(platform::runden(b / 10.0));
        }
        // Counts each selected flow text gone through, even if its values were the same before.
        ++geaendert;
    }
    pw.zeichnung_geaendert = 1;
    model::auswahl_auswerten();
    platform::oberflaeche().neu_zeichnen();
    return geaendert;
}

} // namespace tools
