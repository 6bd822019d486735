/*
 * Turns the facts of a selection into an ordered list of control states, without touching a
 * control itself. The four public functions each fill a fresh Tliste and return its entries, so
 * nothing is kept between calls. A name may occur more than once in a list: general entries come
 * first and special cases are appended behind them. The list therefore has to be applied from
 * front to back, so that the last entry for a control and property wins.
 */
#include "model/befehlszustand.h"

#include "platform/zustand.h"

#include <initializer_list>

namespace model {

namespace {

const char* const abwahl[] = {"Auswahlaufheben1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1"};
const char* const zeigerknoepfe[] = {"Toolbutton36", "Toolbutton72", "Toolbutton77", "Toolbutton146", "SpeedButton61",
                                     "Toolbutton144", "toolbutton124", "Toolbutton134", "Toolbutton136", "Toolbutton137"};
const char* const symbolknoepfe[] = {"SpeedButton40", "SpeedButton41", "SpeedButton42", "SpeedButton43"};
const char* const einfuegepunkte[] = {"SpeedButton52", "SpeedButton53", "SpeedButton54", "SpeedButton55", "SpeedButton56"};
const char* const winkelknoepfe[] = {"SpeedButton16", "SpeedButton17", "SpeedButton18", "SpeedButton19"};

// Collects the entries in call order: a() adds an enabled state, s() a visible state. Nothing is
// merged or replaced, which is what lets a later call override an earlier one.
struct Tliste {
    std::vector<Tsteuerzustand> v;
    void a(const char* n, bool w) { v.push_back({QString::fromLatin1(n), Tsteuerzustand::aktiv, w}); }
    void s(const char* n, bool w) { v.push_back({QString::fromLatin1(n), Tsteuerzustand::sichtbar, w}); }
    void a(std::initializer_list<const char*> namen, bool w)
    {
        for (const char* n : namen) a(n, w);
    }
    // A named array does not convert to an initializer_list, so it is taken by reference with its
    // length deduced. A string literal is an array of char and still goes to the overload for a
    // single name.
    template <size_t N>
    void a(const char* const (&namen)[N], bool w)
    {
        for (const char* n : namen) a(n, w);
    }
    template <size_t N>
    void s(const char* const (&namen)[N], bool w)
    {
        for (const char* n : namen) s(n, w);
    }
};

// Used alone for the inactive state, and also in the middle of bereichsfunktionen_aktiv as a base
// on which single controls are enabled again. A control added here is thus also switched off for a
// dimension text.
void inaktiv(Tliste& l)
{
    l.a("Texteigenschaften1", false);
    l.a(abwahl, false);
    l.a({"Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "Drehen1", "Spiegeln1", "Duplizieren1",
         "MarkiertenBereich1", "Aufreihen1", "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1",
         "Rahmenheraustrennen1", "Eigenschaftenersetzen1", "Texturen1", "Gruppieren2", "Gruppeauflsen2"},
        false);
    l.a(zeigerknoepfe, false);
    l.a("Farben1", false);
    for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel", "CheckBox24", "hfpanel2"}) l.s(n, false);
    l.s(symbolknoepfe, false);
    // These buttons are the counterpart of symbolknoepfe: all lists show one group exactly when
    // they hide the other.
    l.s(einfuegepunkte, true);
}

} // namespace

std::vector<Tsteuerzustand> bereichsfunktionen_inaktiv()
{
    Tliste l;
    inaktiv(l);
    return l.v;
}

std::vector<Tsteuerzustand> bereichsfunktionen_aktiv(const Tauswahlfakten& f)
{
    Tliste l;
    l.a("Texteigenschaften1", true);
    l.a(abwahl, true);
    l.a({"Farben1", "Auswahlumkehren1"}, true);
    // For a dimension text, inaktiv overrides the entries made above for Texteigenschaften1 and
    // abwahl. Only the five commands named next, and the entries after the branch, are enabled
    // again.
    if (f.masstext) {
        inaktiv(l);
        l.a({"Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "MarkiertenBereich1"}, true);
    } else {
        l.a("Rahmenheraustrennen1", f.ziehrahmen);
        l.a({"Eigenschaftenersetzen1", "Ausschneiden1", "Kopieren1", "ToolButton138", "ToolButton139", "Duplizieren1",
             "MarkiertenBereich1", "Aufreihen1", "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1"},
            true);
        // A group counts once in elemente_oben, so both tests together mean one group and nothing
        // else. One group plus one line gives gruppen 1 and elemente_oben 2: dissolving is off,
        // grouping is on.
        l.a("Gruppeauflsen2", f.gruppen == 1 && f.elemente_oben == 1);
        l.a("Gruppieren2", f.elemente_oben > 1);
        l.s(symbolknoepfe, true);
        l.s(einfuegepunkte, false);
        // A metafile turns only by multiples of 90 degrees and cannot be mirrored.
        l.a("Drehen1", true);
        l.a(winkelknoepfe, !f.metafile);
        // Written for both values, so that selecting something else after a metafile makes the
        // field editable again.
        l.v.push_back({QStringLiteral("FSpinEdit11"), Tsteuerzustand::nur_lesen, f.metafile});
        l.a("Spiegeln1", !f.metafile);
        // Overrides the enabling a few lines up, so it must stay behind it.
        if (f.metafile) l.a({"ToolButton138", "ToolButton139"}, false);
    }
    l.a(zeigerknoepfe, true);
    l.s("Parameterpanel", true);
    l.s("CheckBox18", true);
    l.s("Pfeiltransparenzpanel", f.vorhanden && (f.verlauf || f.gefuellt));
    l.a({"Texturen1", "Farben1"}, true);
    // Only showing is done here; the entries that hide CheckBox24 and hfpanel2 come from inaktiv.
    if (f.schraffiert) {
        l.s("CheckBox24", true);
        l.v.push_back({QStringLiteral("CheckBox24"), Tsteuerzustand::grau, true});
        l.s("hfpanel2", true);
    }
    return l.v;
}

// Narrower than inaktiv: Texteigenschaften1, Farben1, Rahmenheraustrennen1,
// Eigenschaftenersetzen1, CheckBox24 and hfpanel2 get no entry and keep the state they have.
std::vector<Tsteuerzustand> einzelelementfunktionen_inaktiv()
{
    Tliste l;
    l.a(abwahl, false);
    l.a({"Ausschneiden1", "Kopieren1", "Drehen1", "ToolButton138", "ToolButton139", "Spiegeln1", "Duplizieren1",
         "MarkiertenBereich1", "Aufreihen1", "Definieren1", "Fixieren1", "Ausrichten1", "Ordnen1", "Gruppieren2",
         "Gruppeauflsen2"},
        false);
    l.a(zeigerknoepfe, false);
    for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"}) l.s(n, false);
    l.a("Texturen1", false);
    l.s(symbolknoepfe, false);
    l.s(einfuegepunkte, true);
    return l.v;
}

// Inverting, aligning and grouping are disabled whatever the facts say, as only one element is
// being edited.
std::vector<Tsteuerzustand> einzelelementfunktionen_aktiv(const Tauswahlfakten& f)
{
    Tliste l;
    l.a(abwahl, true);
    l.a("Auswahlumkehren1", false);
    l.a({"Ausschneiden1", "ToolButton138", "ToolButton139", "Kopieren1", "Duplizieren1", "MarkiertenBereich1",
         "Aufreihen1", "Definieren1", "Fixieren1"},
        true);
    l.a("Ausrichten1", false);
    l.a("Ordnen1", true);
    l.s(symbolknoepfe, true);
    l.s(einfuegepunkte, false);
    // For a metafile this takes back Ausschneiden1 and the two tool buttons enabled above, while
    // Kopieren1 and Duplizieren1 stay usable.
    l.a({"Drehen1", "Spiegeln1", "Ausschneiden1", "ToolButton138", "ToolButton139"}, !f.metafile);
    l.a({"Gruppieren2", "Gruppeauflsen2"}, false);
    l.a(zeigerknoepfe, true);
    l.s("Parameterpanel", true);
    l.s("CheckBox18", true);
    l.s("Pfeiltransparenzpanel", f.verlauf || f.gefuellt);
    l.a("Texturen1", true);
    return l.v;
}

} // namespace model
