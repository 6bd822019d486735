// Symbol attributes and input masks: the attribute dialog's state and
// handlers over the INI files of the symbol-information folder.

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>

#include "symboltest.h"

using symbole::symbolinfo;
using symbole::symbolinfowerte;

namespace {

class Symbolinfo : public Symboltest {
protected:
    symbole::Tsymbolinfo& zeigen(const QString& symbol)
    {
        // The symbol's name must be stored before anzeigen(), which loads the state from it. The
        // object is shared, so a reference from an earlier call shows the new symbol after the
        // next one.
        symbolinfowerte.symbolinfo_datei = symbol;
        symbolinfo().anzeigen();
        return symbolinfo();
    }
};

TEST_F(Symbolinfo, OhneDateiDieFuenfStandardfelderUndMaskeStandard)
{
    maskenliste({QStringLiteral("Tür"), QStringLiteral("Standard")});
    auto& s = zeigen(QStringLiteral("/irgendwo/Tisch.DRS"));
    // The five names not given are empty strings, matching the five fields without a label.
    const std::array<QString, 10> erwartet = {"Bezeichnung", "Beschreibung", "Material", "Gewicht", "Preis"};
    EXPECT_EQ(s.beschriftungen, erwartet);
    for (int i = 0; i < 10; ++i) {
        // A value field shows only if its label is not empty.
        EXPECT_EQ(s.wert_sichtbar[size_t(i)], i < 5) << i;
        EXPECT_TRUE(s.werte[size_t(i)].isEmpty()) << i;
    }
    // Sorted, and the stored default "Standard" is selected.
    EXPECT_EQ(s.masken, (QStringList{"Standard", "Tür"}));
    ASSERT_EQ(s.maske, 0);
    EXPECT_TRUE(s.fehler.isEmpty());
    EXPECT_TRUE(s.darf_schliessen());
}

TEST_F(Symbolinfo, AlterSchluesselWirdZuE1UndBleibtStehen)
{
    ini(QStringLiteral("Stuhl.DRS.ini"), QStringLiteral("Stuhl.DRS"), {QStringLiteral("N=Stuhl")});
    // A Windows path with backslashes must lead to the same file name as one with slashes.
    auto& s = zeigen(QStringLiteral("C:\\Symbole\\Stuhl.DRS"));
    EXPECT_EQ(s.werte[0], QStringLiteral("Stuhl"));
    // ok() writes the value taken from N under e1; N itself stays in the file with its old
    // content.
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(lesen("Stuhl.DRS.ini", "Stuhl.DRS", "e1"), QStringLiteral("Stuhl"));
    EXPECT_EQ(lesen("Stuhl.DRS.ini", "Stuhl.DRS", "N"), QStringLiteral("Stuhl"));
    // The symbol's file had no labels, so the standard ones are written along with the value.
    EXPECT_EQ(lesen("Stuhl.DRS.ini", "Stuhl.DRS", "l2"), QStringLiteral("Beschreibung"));
    EXPECT_EQ(lesen("Stuhl.DRS.ini", "Stuhl.DRS", "Mask"), QStringLiteral("Standard"));
    // The older keys are never written.
    EXPECT_EQ(lesen("Stuhl.DRS.ini", "Stuhl.DRS", "B"), QStringLiteral("<fehlt>"));
}

TEST_F(Symbolinfo, MaskeOhneDateiLeertAlleBeschriftungen)
{
    maskenliste({QStringLiteral("Standard"), QStringLiteral("Leer")});
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    s.werte[0] = QStringLiteral("bleibt");
    // The mask is in the list but has no file, so its labels come back empty and all fields are
    // hidden.
    s.maske_waehlen(s.maske_finden(QStringLiteral("Leer")));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(s.beschriftungen[size_t(i)].isEmpty()) << i;
        EXPECT_FALSE(s.wert_sichtbar[size_t(i)]) << i;
    }
    // Choosing a mask changes labels and visibility only; a hidden value is still there.
    EXPECT_EQ(s.werte[0], QStringLiteral("bleibt"));

    // A mask with a file brings its labels; only labelled fields show.
    ini(QStringLiteral("MASK_Leer.ini"), QStringLiteral("Eingabemaske"), {"l1=Breite", "l3=Farbe"});
    // Choosing the mask that is already selected reads its file again.
    s.maske_waehlen(s.maske_finden(QStringLiteral("Leer")));
    EXPECT_EQ(s.beschriftungen[0], QStringLiteral("Breite"));
    EXPECT_EQ(s.beschriftungen[2], QStringLiteral("Farbe"));
    // The entries not given are false, so only fields 1 and 3 are expected to show.
    EXPECT_EQ(s.wert_sichtbar, (std::array<bool, 10>{true, false, true}));
}

TEST_F(Symbolinfo, WebknopfNurFuerWerteDieMitHttpBeginnen)
{
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    const std::pair<const char*, bool> faelle[] = {
        {"http://example.org", true}, {"HTTPS://example.org", true}, {"hTtP", true},
        {" http://example.org", false}, {"htt", false},         {"www.http.de", false}};
    for (const auto& [wert, sichtbar] : faelle) {
        s.werte[3] = QString::fromUtf8(wert);
        EXPECT_EQ(s.webknopf_sichtbar(3), sichtbar) << wert;
    }
}

TEST_F(Symbolinfo, OhneWerteSchreibtNurBeschriftungenUndMaske)
{
    ini(QStringLiteral("Tisch.DRS.ini"), QStringLiteral("Tisch.DRS"), {"e1=Eiche", "l1=Alt", "Mask=Alt"});
    maskenliste({QStringLiteral("Standard"), QStringLiteral("Neu")});
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    s.werte[0] = QStringLiteral("Buche");
    s.beschriftungen[0] = QStringLiteral("Holz");
    // Set directly, because maske_waehlen() would load the labels of "Neu", which has no file, and
    // wipe out "Holz".
    s.maske = s.maske_finden(QStringLiteral("Neu"));
    symbolinfowerte.symbolinfo_ohne_werte = 1;
    ASSERT_TRUE(s.ok());
    // The value typed above is not saved: "Eiche" stays, and no empty e2 appears.
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "e1"), QStringLiteral("Eiche"));
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "e2"), QStringLiteral("<fehlt>"));
    // Label and mask are saved even though the values are held back.
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "l1"), QStringLiteral("Holz"));
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "Mask"), QStringLiteral("Neu"));
}

TEST_F(Symbolinfo, UnbekannteGespeicherteMaskeWaehltNichtsUndOkSchreibtKeineMaske)
{
    ini(QStringLiteral("Tisch.DRS.ini"), QStringLiteral("Tisch.DRS"), {"e1=Eiche", "Mask=Weg"});
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    // -1 means nothing is selected. ok() then leaves the Mask key alone, so a name missing from
    // the list is not lost.
    EXPECT_EQ(s.maske, -1);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "Mask"), QStringLiteral("Weg"));
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "e1"), QStringLiteral("Eiche"));
}

TEST_F(Symbolinfo, MaskeSpeichernSortiertDieListeUndWaehltSieAus)
{
    maskenliste({QStringLiteral("Standard"), QStringLiteral("Tür")});
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    // Starts editing the mask: name and labels are copied into the editors, and the dialog may not
    // close until saving succeeds.
    s.maske_anpassen();
    EXPECT_FALSE(s.darf_schliessen());
    EXPECT_EQ(s.maskenname, QStringLiteral("Standard"));
    EXPECT_EQ(s.labeleditoren[0], QStringLiteral("Bezeichnung"));
    s.labeleditoren = {"Breite", "", "Höhe"};
    // Filling the editors is not enough; visibility follows only when the change handler runs for
    // each of them.
    for (int i = 0; i < 10; ++i) s.labeleditor_geaendert(i);
    EXPECT_EQ(s.wert_sichtbar, (std::array<bool, 10>{true, false, true}));
    s.maskenname = QStringLiteral("Fenster");
    // Adds the name to the list, writes list and mask file, ends editing and selects the new mask.
    ASSERT_TRUE(s.maske_speichern()) << s.fehler.toStdString();
    EXPECT_TRUE(s.darf_schliessen());
    EXPECT_EQ(s.masken, (QStringList{"Fenster", "Standard", "Tür"}));
    // "Fenster" sorts before the others, so the selection must be the new position 0.
    EXPECT_EQ(s.maske, 0);
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "Anzahl"), QStringLiteral("3"));
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "1"), QStringLiteral("Fenster"));
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "2"), QStringLiteral("Standard"));
    EXPECT_EQ(lesen("Mask_List.ini", "Eingabemasken", "3"), QStringLiteral("Tür"));
    EXPECT_EQ(lesen("MASK_Fenster.ini", "Eingabemaske", "l3"), QStringLiteral("Höhe"));
    // An empty label is written as an empty key; a missing one would give the marker "<fehlt>".
    EXPECT_EQ(lesen("MASK_Fenster.ini", "Eingabemaske", "l2"), QString());
    // Saving a mask leaves the symbol's own file alone.
    EXPECT_FALSE(QFileInfo::exists(infodatei("Tisch.DRS.ini")));

    // Saving under an existing name (other case counts as another) selects it.
    s.maske_anpassen();
    // The name is already in the list, so it must not be entered twice: the size stays 3.
    s.maskenname = QStringLiteral("Tür");
    ASSERT_TRUE(s.maske_speichern());
    EXPECT_EQ(s.masken.size(), 3);
    EXPECT_EQ(s.masken[s.maske], QStringLiteral("Tür"));
}

TEST_F(Symbolinfo, GleicherNameMitAndererEndungHatEigeneDatei)
{
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    s.werte[0] = QStringLiteral("Symbol");
    ASSERT_TRUE(s.ok());
    // s refers to the same shared object, which now holds the state for Tisch.DET.
    zeigen(QStringLiteral("Tisch.DET"));
    EXPECT_TRUE(s.werte[0].isEmpty());
    s.werte[0] = QStringLiteral("Detail");
    ASSERT_TRUE(s.ok());
    // File name and section both keep the extension, so the two symbols do not overwrite each
    // other.
    EXPECT_EQ(lesen("Tisch.DRS.ini", "Tisch.DRS", "e1"), QStringLiteral("Symbol"));
    EXPECT_EQ(lesen("Tisch.DET.ini", "Tisch.DET", "e1"), QStringLiteral("Detail"));
}

TEST_F(Symbolinfo, NamenMitPfadteilenWerdenKeineDateienAusserhalb)
{
    // The symbol's folder never reaches the file name.
    auto& s = zeigen(QStringLiteral("../../Tisch.DRS"));
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(QFileInfo::exists(infodatei("Tisch.DRS.ini")));

    // Separators of both kinds, the parent folder, a colon and blank names are all refused.
    const char* masken[] = {"../Boese", "a/b", "a\\b", "..", "C:Boese", "", "  "};
    for (const char* name : masken) {
        s.maske_anpassen();
        s.maskenname = QString::fromUtf8(name);
        EXPECT_FALSE(s.maske_speichern()) << name;
        EXPECT_FALSE(s.fehler.isEmpty()) << name;
        // After a refusal editing stays open, so the name can be corrected.
        EXPECT_TRUE(s.maske_bearbeiten) << name;
    }
    // Looks one level above the information folder, where a name with ".." could have put its
    // file.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(infodatei("Mask_List.ini")));
    // An empty path is the answer for a name that cannot be used as a file name.
    EXPECT_TRUE(symbole::symboldatei_pfad(QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(symbole::maskendatei_pfad(QStringLiteral("x/../../y")).isEmpty());
}

TEST_F(Symbolinfo, DefekteDateienMeldenUndBleibenUnveraendert)
{
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop: 13 bytes for the section line and 11 for the value line.
    const QByteArray kaputt("[Tisch.DRS]\r\ne1=Ei\0che\r\n", 24);
    datei_schreiben(QStringLiteral("Symbolinformationen/Tisch.DRS.ini"), kaputt);
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    EXPECT_TRUE(s.fehler.contains(QStringLiteral("defekt"))) << s.fehler.toStdString();
    s.werte[0] = QStringLiteral("Buche");
    // Saving is refused after a failed read, as it would replace content that was never loaded.
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(roh("Tisch.DRS.ini"), kaputt);

    // A mask list claiming a million masks is refused and not rewritten.
    ini(QStringLiteral("Mask_List.ini"), QStringLiteral("Eingabemasken"), {"Anzahl=1000000"});
    const QByteArray liste = roh("Mask_List.ini");
    zeigen(QStringLiteral("Stuhl.DRS"));
    EXPECT_TRUE(s.fehler.contains(QStringLiteral("Mask_List.ini")));
    // With the list refused, "Standard" is still offered as the only mask.
    EXPECT_EQ(s.masken, QStringList{"Standard"});
    s.maske_anpassen();
    s.maskenname = QStringLiteral("Neu");
    EXPECT_FALSE(s.maske_speichern());
    EXPECT_EQ(roh("Mask_List.ini"), liste);
    // The mask file is not created either, so no mask is left behind that the list does not know.
    EXPECT_FALSE(QFileInfo::exists(infodatei("MASK_Neu.ini")));
}

TEST_F(Symbolinfo, SchreibfehlerWirdGemeldetStattVerschluckt)
{
    symbole::symbolinfo_ordner_einrichten(QString(), QString());
    // Points to a folder that does not exist, so reading finds nothing and writing must fail.
    symbolinfowerte.symbolinfo_ordner = pfad(QStringLiteral("fehlt/nicht/da/"));
    auto& s = zeigen(QStringLiteral("Tisch.DRS"));
    s.werte[0] = QStringLiteral("Eiche");
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.fehler.contains(QStringLiteral("nicht gespeichert"))) << s.fehler.toStdString();
}

// A full disk: the attributes and the mask are not saved, and the message
// says why in the system's words.
TEST_F(Symbolinfo, VollerDatentraegerNenntDenGrund)
{
    // The system's own text for a file that exceeds the size limit, taken at run time because its
    // wording depends on the platform.
    const QString grund = QString::fromLocal8Bit(std::strerror(EFBIG));
    maskenliste({QStringLiteral("Standard")});
    struct Fall {
        const char* was;
        std::function<bool(symbole::Tsymbolinfo&)> speichern;
        const char* datei;
    };
    const Fall faelle[] = {
        {"attributes", [](symbole::Tsymbolinfo& s) { return s.ok(); }, "Tisch.DRS.ini"},
        {"mask",
         [](symbole::Tsymbolinfo& s) {
             s.maske_anpassen();
             s.maskenname = QStringLiteral("Tür");
             return s.maske_speichern();
         },
         "MASK_Tür.ini"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& s = zeigen(QStringLiteral("Tisch.DRS"));
        // 400 characters cannot fit into the 16 bytes allowed below.
        s.werte[0] = QString(400, QChar(u'x'));
        s.labeleditoren[0] = QString(400, QChar(u'y'));
        bool gespeichert;
        {
            // The limit covers only the saving itself, so loading before and checking after run
            // without it.
            Tgroessengrenze voll(16);
            gespeichert = f.speichern(s);
        }
        EXPECT_FALSE(gespeichert);
        EXPECT_TRUE(s.fehler.contains(grund)) << s.fehler.toStdString();
        // A failed save leaves no partly written file behind.
        EXPECT_FALSE(QFileInfo::exists(infodatei(QString::fromUtf8(f.datei))));
    }
}

TEST_F(Symbolinfo, VorgabenWerdenInDenBenutzerordnerKopiert)
{
    const QString vorgaben = pfad(QStringLiteral("programm/Symbolinformationen/"));
    QDir().mkpath(vorgaben);
    datei_schreiben(QStringLiteral("programm/Symbolinformationen/Mask_List.ini"),
                    "[Eingabemasken]\r\nAnzahl=1\r\n1=Fenster\r\n");
    datei_schreiben(QStringLiteral("programm/Symbolinformationen/MASK_Fenster.ini"),
                    "[Eingabemaske]\r\nl1=Breite\r\n");
    // The default is read-only; a copy that took over this permission could not be changed by the
    // user.
    QFile::setPermissions(vorgaben + "MASK_Fenster.ini", QFileDevice::ReadOwner);
    // A user file already there stays the user's.
    const QString benutzer = pfad(QStringLiteral("konfig/Symbolinformationen/"));
    QDir().mkpath(benutzer);
    datei_schreiben(QStringLiteral("konfig/Symbolinformationen/Mask_List.ini"),
                    "[Eingabemasken]\r\nAnzahl=1\r\n1=Eigene\r\n");
    // Copying happens in this call, so both folders must be filled beforehand.
    symbole::symbolinfo_ordner_einrichten(benutzer, vorgaben);
    // The user's list wins over the default one, while the mask file the user did not have is
    // copied.
    EXPECT_EQ(symbole::maskenliste_lesen(), QStringList{"Eigene"});
    EXPECT_EQ(symbole::maskenbeschriftungen(QStringLiteral("Fenster"))[0], QStringLiteral("Breite"));
    EXPECT_TRUE(QFileInfo(benutzer + "MASK_Fenster.ini").isWritable());
}

} // namespace
