// Which selection commands a selection enables: the control states as lists.

#include "model/befehlszustand.h"

#include <gtest/gtest.h>

#include <optional>

using Z = model::Tsteuerzustand;

namespace {

// The state a list leaves a control in (the last entry counts), if any.
std::optional<bool> endzustand(const std::vector<Z>& l, const char* name, Z::Art art = Z::aktiv)
{
    // Stays empty when no entry matches both name and kind. The tests use that to tell a control
    // the list leaves alone (nullopt) from one it sets to false.
    std::optional<bool> w;
    for (const auto& z : l)
        if (z.name == QLatin1String(name) && z.art == art) w = z.wert;
    return w;
}

// The rows put one set of selection facts each through bereichsfunktionen_aktiv and look up a
// single control. The checks after the loop cover the lists for the area functions being off and
// for single elements.
TEST(Befehlszustand, AuswahlBestimmtDieBefehle)
{
    struct Tfall {
        const char* name;
        model::Tauswahlfakten fakten;
        // The name is compared character by character including case, so "Gruppeauflsen2" or
        // "Toolbutton36" must be spelled here just as in the lists.
        const char* steuerung;
        Z::Art art;
        bool erwartet;
    };
    model::Tauswahlfakten zwei_linien;
    zwei_linien.elemente_oben = 2, zwei_linien.vorhanden = true;
    model::Tauswahlfakten eine_gruppe;
    eine_gruppe.elemente_oben = 1, eine_gruppe.gruppen = 1, eine_gruppe.vorhanden = true;
    // Keeps gruppen = 1 from the copy and raises only the element count. One group among two top
    // elements must not enable ungrouping, while one group out of one does.
    model::Tauswahlfakten gruppe_und_linie = eine_gruppe;
    gruppe_und_linie.elemente_oben = 2;
    // Differs from zwei_linien by one flag, so a changed result comes from that flag: FSpinEdit11
    // is read-only here and writable for the two lines.
    model::Tauswahlfakten metafile = zwei_linien;
    metafile.metafile = true;
    // No count of top elements is set here: a selected measure text enables cutting and Texturen1,
    // but neither duplicating nor grouping.
    model::Tauswahlfakten masstext;
    masstext.masstext = true, masstext.vorhanden = true;
    model::Tauswahlfakten gefuellt = zwei_linien;
    gefuellt.gefuellt = true, gefuellt.schraffiert = true;
    const Tfall faelle[] = {
        {"zwei Linien", zwei_linien, "Gruppieren2", Z::aktiv, true},
        {"zwei Linien", zwei_linien, "Gruppeauflsen2", Z::aktiv, false},
        {"eine Gruppe", eine_gruppe, "Gruppeauflsen2", Z::aktiv, true},
        {"eine Gruppe", eine_gruppe, "Gruppieren2", Z::aktiv, false},
        {"Gruppe und Linie", gruppe_und_linie, "Gruppeauflsen2", Z::aktiv, false},
        {"Metafile", metafile, "Drehen1", Z::aktiv, true},
        {"Metafile", metafile, "SpeedButton16", Z::aktiv, false},
        {"Metafile", metafile, "SpeedButton19", Z::aktiv, false},
        {"Metafile", metafile, "FSpinEdit11", Z::nur_lesen, true},
        {"Metafile", metafile, "Spiegeln1", Z::aktiv, false},
        {"Metafile", metafile, "ToolButton138", Z::aktiv, false},
        {"Metafile", metafile, "Kopieren1", Z::aktiv, true},
        {"zwei Linien", zwei_linien, "SpeedButton18", Z::aktiv, true},
        {"zwei Linien", zwei_linien, "FSpinEdit11", Z::nur_lesen, false},
        {"zwei Linien", zwei_linien, "Pfeiltransparenzpanel", Z::sichtbar, false},
        {"zwei Linien", zwei_linien, "SpeedButton52", Z::sichtbar, false},
        {"zwei Linien", zwei_linien, "SpeedButton40", Z::sichtbar, true},
        {"gefüllt", gefuellt, "Pfeiltransparenzpanel", Z::sichtbar, true},
        {"gefüllt", gefuellt, "CheckBox24", Z::grau, true},
        {"Maßtext", masstext, "Ausschneiden1", Z::aktiv, true},
        {"Maßtext", masstext, "MarkiertenBereich1", Z::aktiv, true},
        {"Maßtext", masstext, "Duplizieren1", Z::aktiv, false},
        {"Maßtext", masstext, "Ausrichten1", Z::aktiv, false},
        {"Maßtext", masstext, "Gruppieren2", Z::aktiv, false},
        {"Maßtext", masstext, "Toolbutton36", Z::aktiv, true},
        {"Maßtext", masstext, "Texturen1", Z::aktiv, true},
        {"Maßtext", masstext, "SpeedButton52", Z::sichtbar, true},
    };
    // A missing entry yields nullopt, which equals neither true nor false. A row that expects
    // false therefore also fails when the list does not mention the control at all.
    for (const auto& f : faelle)
        EXPECT_EQ(endzustand(model::bereichsfunktionen_aktiv(f.fakten), f.steuerung, f.art), f.erwartet)
            << f.name << " " << f.steuerung;

    const auto aus = model::bereichsfunktionen_inaktiv();
    EXPECT_EQ(endzustand(aus, "Parameterpanel", Z::sichtbar), false);
    EXPECT_EQ(endzustand(aus, "SpeedButton56", Z::sichtbar), true);
    EXPECT_EQ(endzustand(aus, "Kopieren1"), false);
    EXPECT_EQ(endzustand(aus, "Auswahlumkehren1"), std::nullopt);   // keeps its state

    // Same facts as the metafile rows above, but the single element list decides differently:
    // Drehen1 is on there and off here.
    const auto einzel = model::einzelelementfunktionen_aktiv(metafile);
    EXPECT_EQ(endzustand(einzel, "Auswahlumkehren1"), false);
    EXPECT_EQ(endzustand(einzel, "Drehen1"), false);
    EXPECT_EQ(endzustand(einzel, "Kopieren1"), true);
    EXPECT_EQ(endzustand(einzel, "Ausrichten1"), false);
    EXPECT_EQ(endzustand(einzel, "Gruppieren2"), false);
    EXPECT_EQ(endzustand(model::einzelelementfunktionen_aktiv(zwei_linien), "Spiegeln1"), true);
    // Switching off is selective: Texturen1 gets an explicit false, Texteigenschaften1 gets no
    // entry.
    const auto einzel_aus = model::einzelelementfunktionen_inaktiv();
    EXPECT_EQ(endzustand(einzel_aus, "Texturen1"), false);
    EXPECT_EQ(endzustand(einzel_aus, "Texteigenschaften1"), std::nullopt);
}

} // namespace
