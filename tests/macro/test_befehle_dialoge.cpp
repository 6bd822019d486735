// Macro dialogs as definitions and results: the controls BEGINDIALOG ...
// ENDDIALOG define, SETDEFAULT, the result variables and the errors of an
// open or missing definition. The window's dialog is replaced by a recorder.

#include "macro/makrozeichnen.h"
#include "makrotest.h"

#include "macro/befehle_dialoge.h"

#include <QDir>
#include <QImage>

namespace {

using makro::Tsteuerart;

// Fixture for the dialog commands. A test fills antwort with the result the user would have
// caused, runs macro text through lauf, then reads the recorded definitions in gezeigt, the lock
// calls in gesperrt and the macro variables. No window is opened, because the two hooks set in
// SetUp stand in for it.
class Dialogbefehle : public Makrotest {
protected:
    std::vector<makro::Tdialogdefinition> gezeigt;
    makro::Tdialogergebnis antwort;
    std::vector<bool> gesperrt;

    void SetUp() override
    {
        Makrotest::SetUp();
        // The hooks capture this, and the test framework builds a new fixture object for each
        // test, so they have to be installed again here for the current object.
        auto& a = makro::dialoganschluesse();
        a.dialog_zeigen = [this](const makro::Tdialogdefinition& d) {
            // The definition is stored as a copy, so it can still be checked after the run has
            // gone on or ended.
            gezeigt.push_back(d);
            return antwort;
        };
        a.abbruchknopf_sperren = [this](bool g) { gesperrt.push_back(g); };
    }

    // An unknown name gives <fehlt> rather than an empty string, so a test can tell a variable
    // that was never created from one that holds empty text, such as qdedit2 below.
    static QString variable(const QString& name)
    {
        const int i = makro::variable_suchen(name);
        return i < 0 ? QStringLiteral("<fehlt>") : makro::makrowerte.variablenwerte[size_t(i)];
    }
    // Finds a control by kind and number, since numbers run separately within a kind. The result
    // points into d.elemente and is valid only as long as d is; it is nullptr when there is no
    // such control.
    static const makro::Tsteuerelement* element(const makro::Tdialogdefinition& d, Tsteuerart art, int nummer)
    {
        for (const auto& e : d.elemente)
            if (e.art == art && e.nummer == nummer) return &e;
        return nullptr;
    }
};

TEST_F(Dialogbefehle, TheDefinitionHoldsEveryControlWithItsStartState)
{
    makro::makrozeichnen.makrodialogfarbe = 0x123456;
    makro::makrowerte.makroverzeichnis = QStringLiteral("/m/");
    // Operands stand before their command, and parentheses hold a text together as one value. A
    // SETDEFAULT or SETSPINEDIT between the controls changes state but adds no control.
    EXPECT_TRUE(lauf("(Fenster) 300 200 BEGINDIALOG\n"
                     "(Name:) 10 12 LABEL\n"
                     "(OK) 10 150 BUTTON hilfe.chm 90 150 HELPBUTTON (Abbruch) 170 150 BUTTON\n"
                     "(links) 10 40 RADIOBUTTON (rechts) 80 40 RADIOBUTTON\n"
                     "(fett) 10 60 CHECKBOX 1 SETDEFAULT\n"
                     "120 10 80 EDIT Text SETDEFAULT 120 10 100 (vorgegeben) DEFAULTEDIT\n"
                     "1 0,25 SETSPINEDIT 60 150 80 7 0 5 SPINEDIT\n"
                     "rot gruen blau 100 150 10 3 COMBOBOX 2 SETDEFAULT\n"
                     "a b 80 50 200 10 2 LISTBOX\n"
                     "eins zwei (Art) 100 60 200 70 2 RADIOGROUP 0 SETDEFAULT\n"
                     "ENDDIALOG")
                    .isEmpty());
    ASSERT_EQ(gezeigt.size(), 1u);
    const auto& d = gezeigt[0];
    EXPECT_EQ(d.titel, "Fenster");
    EXPECT_EQ(d.breite, 300);
    EXPECT_EQ(d.hoehe, 200);
    EXPECT_EQ(d.farbe, 0x123456u);
    // Four buttons and labels, two radio buttons, one check box, two edits, and one each of spin
    // edit, combo box, list box and radio group make 13.
    ASSERT_EQ(d.elemente.size(), 13u);

    const auto* label = element(d, Tsteuerart::label, 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Name:");
    EXPECT_EQ(label->x, 10);
    EXPECT_EQ(label->y, 12);
    // The help button takes a number: the second plain button is number 3.
    ASSERT_TRUE(element(d, Tsteuerart::button, 3));
    EXPECT_EQ(element(d, Tsteuerart::button, 3)->text, "Abbruch");
    // Number 2 was used up by the help button, which is itself stored under number 0, so a search
    // for plain button 2 finds nothing.
    EXPECT_FALSE(element(d, Tsteuerart::button, 2));
    const auto* hilfe = element(d, Tsteuerart::hilfeknopf, 0);
    ASSERT_TRUE(hilfe);
    EXPECT_EQ(hilfe->text, "&Hilfe");
    EXPECT_EQ(hilfe->datei, "/m/hilfe.chm");
    // The first radio button starts checked; the check box was set by SETDEFAULT.
    EXPECT_TRUE(element(d, Tsteuerart::radiobutton, 1)->markiert);
    EXPECT_FALSE(element(d, Tsteuerart::radiobutton, 2)->markiert);
    EXPECT_TRUE(element(d, Tsteuerart::checkbox, 1)->markiert);
    EXPECT_EQ(element(d, Tsteuerart::edit, 1)->text, "Text");
    EXPECT_EQ(element(d, Tsteuerart::edit, 1)->breite, 120);
    EXPECT_EQ(element(d, Tsteuerart::edit, 2)->text, "vorgegeben");
    const auto* spin = element(d, Tsteuerart::spinedit, 1);
    ASSERT_TRUE(spin);
    // SETSPINEDIT ran before SPINEDIT and supplied one decimal place and the step; macro numbers
    // use a decimal comma, so 0,25 arrives as 0.25.
    EXPECT_EQ(spin->nachkommastellen, 1);
    EXPECT_EQ(spin->schrittweite, 0.25);
    EXPECT_EQ(spin->wert, 5); // limited to 0..5
    const auto* combo = element(d, Tsteuerart::combobox, 1);
    // Entries come off the stack last first, so rot gruen blau is stored as blau, gruen, rot.
    // SETDEFAULT counts from 1 but auswahl from 0: 2 becomes 1, which selects gruen.
    EXPECT_EQ(combo->eintraege, (QStringList{"blau", "gruen", "rot"}));
    EXPECT_EQ(combo->auswahl, 1);
    const auto* liste = element(d, Tsteuerart::listbox, 1);
    EXPECT_EQ(liste->eintraege, (QStringList{"b", "a"}));
    EXPECT_EQ(liste->breite, 80);
    EXPECT_EQ(liste->hoehe, 50);
    // Without a SETDEFAULT the list box starts on its first entry.
    EXPECT_EQ(liste->auswahl, 0);
    const auto* gruppe = element(d, Tsteuerart::radiogroup, 1);
    EXPECT_EQ(gruppe->text, "Art");
    EXPECT_EQ(gruppe->eintraege, (QStringList{"zwei", "eins"}));
    // 0 SETDEFAULT becomes -1 by the same shift, which means that no entry of the group is chosen.
    EXPECT_EQ(gruppe->auswahl, -1);
    EXPECT_EQ(makro::dialogwerte.dialogdefinition_offen, 0);
    EXPECT_TRUE(meldungen.empty());
}

// A check box is cleared by 0 but set by 0,0 or ja, so the text decides and not the numeric value.
// A spin edit keeps its start value on abc, clamps -2,5 to its minimum 0, and takes 1000000
// unlimited when both bounds are 0. Radio number 3 of two leaves the second one unchecked.
TEST_F(Dialogbefehle, SetdefaultActsOnTheMostRecentKind)
{
    const struct {
        const char* quelle;
        // Expected states. A value is compared only if the row defines that control, so false or 0
        // elsewhere is just a filler.
        bool radio2, check1, check2;
        const char* edit;
        double spin;
    } faelle[] = {
        {"a 0 0 RADIOBUTTON b 0 0 RADIOBUTTON 2 SETDEFAULT", true, false, false, "", 0},
        {"a 0 0 RADIOBUTTON b 0 0 RADIOBUTTON 3 SETDEFAULT", false, false, false, "", 0},
        {"a 0 0 RADIOBUTTON a 0 0 CHECKBOX b 0 0 CHECKBOX ja SETDEFAULT", false, false, true, "", 0},
        {"a 0 0 CHECKBOX 0 SETDEFAULT", false, false, false, "", 0},
        {"a 0 0 CHECKBOX 0,0 SETDEFAULT", false, true, false, "", 0},
        {"1 2 3 EDIT x SETDEFAULT", false, false, false, "x", 0},
        {"1 2 3 4 0 0 SPINEDIT 1000000 SETDEFAULT", false, false, false, "", 1e6},
        {"1 2 3 4 0 10 SPINEDIT abc SETDEFAULT", false, false, false, "", 4},
        {"1 2 3 4 0 10 SPINEDIT -2,5 SETDEFAULT", false, false, false, "", 0},
        // DEFAULTEDIT leaves the kind as it was: SETDEFAULT sets the spin edit.
        {"1 2 3 4 0 10 SPINEDIT 1 2 3 (d) DEFAULTEDIT 7 SETDEFAULT", false, false, false, "d", 7},
        {"7 SETDEFAULT", false, false, false, "7", 0},
    };
    for (const auto& f : faelle) {
        // Both recorders collect across rows; without clearing them, gezeigt[0] would still be the
        // dialog of the first row.
        gezeigt.clear();
        meldungen.clear();
        // The leading EDIT gives SETDEFAULT a target even in the row that defines no control of
        // its own; there 7 ends up in edit 1.
        lauf(QStringLiteral("t 100 100 BEGINDIALOG 0 0 0 EDIT %1 ENDDIALOG").arg(QLatin1String(f.quelle)));
        ASSERT_EQ(gezeigt.size(), 1u) << f.quelle;
        EXPECT_TRUE(meldungen.empty()) << f.quelle;
        const auto& d = gezeigt[0];
        if (const auto* r = element(d, Tsteuerart::radiobutton, 2)) {
            EXPECT_EQ(r->markiert, f.radio2) << f.quelle;
        }
        if (const auto* c = element(d, Tsteuerart::checkbox, 1)) {
            EXPECT_EQ(c->markiert, f.check1) << f.quelle;
        }
        if (const auto* c = element(d, Tsteuerart::checkbox, 2)) {
            EXPECT_EQ(c->markiert, f.check2) << f.quelle;
        }
        // An edit defined by the row itself gets number 2 because of the leading one, so it is
        // preferred; otherwise edit 1 is checked.
        const auto* e = element(d, Tsteuerart::edit, 2) ? element(d, Tsteuerart::edit, 2) : element(d, Tsteuerart::edit, 1);
        EXPECT_EQ(e->text, QLatin1String(f.edit)) << f.quelle;
        if (const auto* s = element(d, Tsteuerart::spinedit, 1)) {
            EXPECT_EQ(s->wert, f.spin) << f.quelle;
        }
        EXPECT_TRUE(stapel().isEmpty()) << f.quelle;
    }
}

TEST_F(Dialogbefehle, AButtonWritesTheResultVariables)
{
    antwort.durch_knopf = true;
    antwort.knopf = 2;
    antwort.radioknopf = 2;
    // The macro run here defines only radio buttons, yet edit, spin and check variables are
    // expected: the variables follow the lists in the answer, not the controls defined.
    antwort.edits = {"Haus", ""};
    antwort.spinedits = {2.5};
    antwort.checks = {true, false};
    antwort.comboboxen = {1};
    antwort.listboxen = {0};
    antwort.radiogroups = {3};
    lauf("(t) 100 100 BEGINDIALOG a 0 0 RADIOBUTTON b 0 0 RADIOBUTTON ENDDIALOG");
    // List positions become name suffixes starting at 1. A checked box is written as -1 and an
    // unchecked one as 0, and 2.5 is written with a decimal comma.
    const struct {
        const char* name;
        const char* wert;
    } erwartet[] = {{"qdbutton", "2"},   {"qdimagebutton", "0"}, {"qdradiobutton", "2"}, {"qdedit1", "Haus"},
                    {"qdedit2", ""},     {"qdspinedit1", "2,5"}, {"qdcheck1", "-1"},     {"qdcheck2", "0"},
                    {"qdcombobox1", "1"}, {"qdlistbox1", "0"},   {"qdradiogroup1", "3"}};
    for (const auto& e : erwartet) EXPECT_EQ(variable(QLatin1String(e.name)), e.wert) << e.name;
    // The cancel button is locked before the dialog is shown and released afterwards, once each.
    EXPECT_EQ(gesperrt, (std::vector<bool>{true, false}));

    // A second dialog in the same run without radio buttons, ended by an
    // image button: qdradiobutton stays as ENDDIALOG preset it, qdedit2 of
    // the first dialog keeps its value.
    gesperrt.clear();
    antwort = {};
    antwort.durch_knopf = true;
    antwort.bildknopf = 1;
    antwort.edits = {"neu"};
    auto& w = makro::makrowerte;
    // The program is put in place and hauptschleife called directly, with the program pointer back
    // at 0, so that the variables of the first dialog are still there to be checked.
    w.programm = makro::quelltext_zerlegen("(t) 100 100 BEGINDIALOG ENDDIALOG");
    w.programmzeiger = 0;
    makro::hauptschleife();
    EXPECT_EQ(variable("qdbutton"), "0");
    EXPECT_EQ(variable("qdimagebutton"), "1");
    EXPECT_EQ(variable("qdradiobutton"), "0");
    EXPECT_EQ(variable("qdedit1"), "neu");
    EXPECT_EQ(variable("qdedit2"), "");
    // The second answer has no spin edits, so nothing overwrites the earlier value.
    EXPECT_EQ(variable("qdspinedit1"), "2,5");

    // Closed with the close box: only the three presets; the cancel button is enabled again.
    gesperrt.clear();
    antwort = {};
    w.programmzeiger = 0;
    // The variable already holds 0 from the second dialog; setting it to 5 first makes the check
    // below show that ENDDIALOG really presets it.
    makro::variable_setzen("qdbutton", "5");
    makro::hauptschleife();
    EXPECT_EQ(variable("qdbutton"), "0");
    EXPECT_EQ(variable("qdedit1"), "neu");
    EXPECT_EQ(gesperrt, (std::vector<bool>{true, false}));
}

// A failing command leaves its operands on the stack. For COMBOBOX the last value is the number of
// entries: a 1 2 3 2 would need two entries plus four values, 6 in all, but has 5. With a b c 1 2
// 3 2 six of the seven are taken and a remains.
TEST_F(Dialogbefehle, CountsComeFirstThenTheDefinitionState)
{
    const struct {
        const char* quelle;
        const char* meldung;
        int rest; // values left on the stack
    } faelle[] = {
        {"1 2 BUTTON", "Zuwenig Parameter für BUTTON", 2},
        {"a 1 2 BUTTON", "BUTTON außerhalb von Dialogdefintionen nicht erlaubt", 3},
        {"ENDDIALOG", "ENDDIALOG außerhalb von Dialogdefintionen nicht erlaubt", 0},
        {"x SETDEFAULT", "SETDEFAULT außerhalb von Dialogdefintionen nicht erlaubt", 1},
        {"1 2 3 SPINEDIT", "Zuwenig Parameter für SPINEDIT", 3},
        {"a 1 2 3 4 5 COMBOBOX", "Zuwenig Parameter für COMBOBOX", 6},
        {"a 1 2 3 1 COMBOBOX", "COMBOBOX außerhalb von Dialogdefintionen nicht erlaubt", 5},
        {"t 1 BEGINDIALOG", "Zuwenig Parameter für BEGINDIALOG", 2},
        {"t 1 1 BEGINDIALOG a 1 2 3 2 COMBOBOX", "Zuwenig Parameter für COMBOBOX", 5},
        {"t 1 1 BEGINDIALOG a b c 1 2 3 2 COMBOBOX", "", 1},
        {"t 1 1 BEGINDIALOG a x 2 BUTTON", "Schwerer Fehler bei BUTTON", 3},
        {"t 1 1 BEGINDIALOG 1 2 3 x COMBOBOX", "Schwerer Fehler bei COMBOBOX", 4},
        {"t 1 1 BEGINDIALOG u 1 1 BEGINDIALOG", "BEGINDIALOG innerhalb von Dialogdefintionen nicht erlaubt", 3},
    };
    for (const auto& f : faelle) {
        // Many rows open a definition and never close it; left open, it would make the next
        // BEGINDIALOG fail and let commands meant to run outside a definition succeed.
        makro::dialogdefinition_verwerfen();
        meldungen.clear();
        EXPECT_EQ(lauf(QString::fromUtf8(f.quelle)).size(), f.rest) << f.quelle;
        // An empty text in the table means that the row must run without a message.
        if (*f.meldung) {
            ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
            EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.meldung));
        } else {
            EXPECT_TRUE(meldungen.empty()) << f.quelle;
        }
    }
    // After the error 7 no definition is open.
    EXPECT_EQ(makro::dialogwerte.dialogdefinition_offen, 0);
    EXPECT_TRUE(gezeigt.empty());
    // SETSPINEDIT needs no definition.
    meldungen.clear();
    EXPECT_TRUE(lauf("2 0,5 SETSPINEDIT").isEmpty());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(makro::dialogwerte.spinedit_nachkommastellen, 2);
}

TEST_F(Dialogbefehle, PicturesAreTakenFromTheMacroFolder)
{
    makro::makrowerte.makroverzeichnis = ordner.path() + "/";
    // IMAGE needs an existing file, as the second half of the test shows, so the picture is
    // written before the run.
    QImage(8, 8, QImage::Format_RGB32).save(pfad("bild.bmp"));
    lauf("t 100 100 BEGINDIALOG bild.bmp 1 2 30 40 1 IMAGE bild.bmp 5 6 7 8 2 IMAGEBUTTON "
         "bild.bmp leer.bmp 50 60 0 0 20 4 2 IMAGELISTBOX ENDDIALOG");
    ASSERT_EQ(gezeigt.size(), 1u);
    const auto& d = gezeigt[0];
    const auto* bild = element(d, Tsteuerart::image, 1);
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->datei, pfad("bild.bmp"));
    EXPECT_TRUE(bild->strecken);
    EXPECT_EQ(bild->breite, 30);
    // The last operand decides on stretching: 1 for the image sets it, 2 for the image button does
    // not.
    EXPECT_FALSE(element(d, Tsteuerart::imagebutton, 1)->strecken);
    const auto* liste = element(d, Tsteuerart::imagelistbox, 1);
    ASSERT_TRUE(liste);
    // As with the other lists, the entries are stored in reverse order, here already with the full
    // path.
    EXPECT_EQ(liste->eintraege, (QStringList{pfad("leer.bmp"), pfad("bild.bmp")}));
    EXPECT_EQ(liste->knopfnummer, 4);
    EXPECT_EQ(liste->eintragshoehe, 20);

    // A missing picture: error 6 with the full name; the run ends.
    meldungen.clear();
    gezeigt.clear();
    lauf("t 100 100 BEGINDIALOG fehlt.png 1 2 3 4 0 IMAGE ENDDIALOG");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Fehlende Datei: " + pfad("fehlt.png"));
    // The run stops at IMAGE, so ENDDIALOG is never reached and no dialog is shown.
    EXPECT_TRUE(gezeigt.empty());
}

TEST_F(Dialogbefehle, AKindHoldsAtMostAHundredControls)
{
    QString quelle = "t 100 100 BEGINDIALOG";
    // The first 100 edits are accepted and the 101st is refused.
    for (int i = 0; i < 101; ++i) quelle += " 1 2 3 EDIT";
    lauf(quelle);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, "Ungültiger Parameter bei EDIT");
    // The count stays at 100, so the refused control was not counted.
    EXPECT_EQ(makro::dialogwerte.anzahl[size_t(Tsteuerart::edit)], 100);
}

} // namespace
