// The dimension dialog's rules: taking values into the settings, transfer
// to the selection (unset controls are not transferred, one undo copy per
// opening), and dimension profiles as files.

#include "../tools/werkzeugtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "files/einstellungen.h"
#include "measure/vermassung.h"
#include "model/auswahl.h"
#include "model/bemassung.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"

using namespace model;
using messen::Tdialogwerte;

namespace {

// Sends the settings file and the profile folder into a temporary directory of the test's own, so
// a stored default or profile lands there. The dimensions made by bemassung take their style from
// pw.bemassungseinstellungen, the same settings that a dialog's ok writes and the tests read back.
class Vermassung : public Werkzeugtest {
protected:
    QTemporaryDir ordner;

    void SetUp() override
    {
        Werkzeugtest::SetUp();
        files::ini_dateiname_ersetzen(ordner.filePath(QStringLiteral("dralmin.ini")));
        messen::profilordner_ersetzen(ordner.filePath(QStringLiteral("profile")));
        // Starting values the checks below count on: a new dimension has 2 decimals unless a test
        // says otherwise.
        pw.bemassungseinstellungen.nachkommastellen = 2;
        pw.bemassungseinstellungen.textstil = 0;
    }
    void TearDown() override
    {
        files::ini_dateiname_ersetzen(std::nullopt);
        Werkzeugtest::TearDown();
    }

    // A dimension with the given text position, selected.
    static tmessdaten& bemassung(uint8_t textlage, uint8_t textstil = 0)
    {
        // The new dimension takes its style from the current settings, so text place and style
        // must be written there before it is added. They stay changed afterwards: calls with (0,
        // 16) and then (2, 0) leave 2 and 0 in the settings.
        pw.bemassungseinstellungen.textlage = textlage;
        pw.bemassungseinstellungen.textstil = textstil;
        schritt_beginnen();
        bemassung_hinzufuegen(2, 0, 0, 0, 50, 0, 0, 10, 50, 10, 0, 0);
        // Stamps the element with the step just opened, then marks it. Marks of earlier calls
        // stay, so two calls leave two selected dimensions.
        undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        undotausch_setzen(pw.einfuegeposition, 0);
        auswahlmarke_setzen(pw.einfuegeposition, 1);
        pw.auswahl_vorhanden = 1;
        // A reference into the stored record. The tests read it again after a transfer and find
        // the new style there, as the position then holds the changed version.
        return *bemassung_datensatz(pw.einfuegeposition);
    }
};

TEST_F(Vermassung, OkWithoutSelectionMakesTheSettingsAndTheStoredDefault)
{
    Tdialogwerte w = messen::dialogwerte_aus_einstellungen();
    w.format = 0;
    // The third decimal lets the check tell rounding (4.26) from cutting off (4.25).
    w.texthoehe = 4.256f;
    w.zeichen_r = 1;
    w.manuell = true;
    // With false there is no selection to transfer to: ok writes the values to pw and to the
    // settings file, which is read back below.
    messen::Tvermassungsdialog dialog(false);
    dialog.ok(w);
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 0);
    EXPECT_FLOAT_EQ(pw.bemassungseinstellungen.texthoehe, 4.26f); // two decimals
    EXPECT_EQ(pw.bemassungseinstellungen.zeichen_r, 1);
    EXPECT_EQ(pw.masszahl_manuell, 1);
    files::TVermassOpt gelesen;
    ASSERT_TRUE(files::ini_vermassung_lesen(gelesen));
    EXPECT_EQ(gelesen.nachkommastellen, 0);
    EXPECT_EQ(gelesen.schalter & 4, 4);

    // The architect format has no tolerances.
    w.format = 4;
    w.toleranz_oben = QStringLiteral("+1");
    dialog.ok(w);
    EXPECT_TRUE(pw.bemassungseinstellungen.toleranz_oben.isEmpty());
}

TEST_F(Vermassung, UntouchedTransferStateChangesOnlyThePlaceRule)
{
    tmessdaten& m = bemassung(0, 16);
    const Tbemassungsstil vorher = m.stil;
    const auto einstellungen = pw.bemassungseinstellungen;
    Tdialogwerte w = messen::dialogwerte_unbestimmt();
    // The one control given a value; the checks after ok compare the other fields with the copy
    // taken before.
    w.platzmangel_rechts = 1;
    messen::Tvermassungsdialog dialog(true);
    dialog.ok(w);
    EXPECT_EQ(m.stil.platzmangel_rechts, 1);
    Tbemassungsstil erwartet = vorher;
    erwartet.platzmangel_rechts = 1;
    EXPECT_EQ(m.stil.nachkommastellen, erwartet.nachkommastellen);
    EXPECT_EQ(m.stil.textstil, 16);
    EXPECT_EQ(m.stil.texthoehe, erwartet.texthoehe);
    EXPECT_EQ(m.stil.schriftname, erwartet.schriftname);
    // A transfer leaves the current settings as they were.
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, einstellungen.nachkommastellen);
}

TEST_F(Vermassung, TransferRules)
{
    tmessdaten& oben = bemassung(0, 16);
    tmessdaten& unten = bemassung(2, 0);
    Tdialogwerte w = messen::dialogwerte_unbestimmt();
    w.textlage = 1;
    w.format = 3;
    // With 1 in the first entry and -1 in the others only one bit changes: 16 becomes 16 + 1 = 17
    // and 0 becomes 1. Writing the style as a whole would lose the 16.
    w.textstil = {1, -1, -1, -1}; // bold set, white background left open
    w.zeichen_d = 1;
    messen::auswahl_uebertragen(w);
    EXPECT_EQ(oben.stil.textlage, 1);
    EXPECT_EQ(unten.stil.textlage, 2); // texts below the line keep their place
    EXPECT_EQ(oben.stil.nachkommastellen, 3);
    EXPECT_EQ(unten.stil.nachkommastellen, 3);
    EXPECT_EQ(oben.stil.textstil, 17);
    EXPECT_EQ(unten.stil.textstil, 1);
    EXPECT_EQ(oben.stil.zeichen_d, 1);
    EXPECT_EQ(oben.stil.zeichen_r, 0);
}

// The level-mark reference value is shown and typed in the display unit and
// kept in millimetres; a transfer gives it to level marks only.
TEST_F(Vermassung, LevelReferenceInTheDisplayUnit)
{
    // The display value is millimetres times this factor: 2.5 typed is stored as 2.5 / 0.001 =
    // 2500, and -0.75 further down as -750.
    pw.einheitenfaktor = 0.001;  // metres
    Tdialogwerte w = messen::dialogwerte_aus_einstellungen();
    w.kotenbezug = 2.5;
    messen::Tvermassungsdialog(false).ok(w);
    EXPECT_DOUBLE_EQ(pw.bemassungseinstellungen.bezugshoehe, 2500);
    EXPECT_DOUBLE_EQ(*messen::dialogwerte_aus_einstellungen().kotenbezug, 2.5);

    tmessdaten& laenge = bemassung(0);
    // The same steps as in bemassung, which makes type 2 only, here for a level mark (type 12).
    // The length dimension stays selected, so the transfers below meet both kinds.
    schritt_beginnen();
    bemassung_hinzufuegen(12, 0, 10, 10, 10, 20, 30, 40, 0, 0, 0, 0);
    undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    undotausch_setzen(pw.einfuegeposition, 0);
    auswahlmarke_setzen(pw.einfuegeposition, 1);
    tmessdaten& kote = *bemassung_datensatz(pw.einfuegeposition);
    ASSERT_EQ(kote.masstyp, 12);
    Tdialogwerte t = messen::dialogwerte_unbestimmt();
    EXPECT_FALSE(t.kotenbezug);  // grey in the transfer state
    // The unset value leaves the 2500 that the mark took from the settings when it was added.
    messen::auswahl_uebertragen(t);
    EXPECT_DOUBLE_EQ(kote.stil.bezugshoehe, 2500);
    t.kotenbezug = -0.75;
    messen::auswahl_uebertragen(t);
    EXPECT_DOUBLE_EQ(kote.stil.bezugshoehe, -750);
    EXPECT_DOUBLE_EQ(laenge.stil.bezugshoehe, 0);
}

// One picked dimension: read with its own style and place, written back as
// one step; a value that is no number changes nothing.
TEST_F(Vermassung, OnePickedDimension)
{
    pw.einheitenfaktor = 1;
    tmessdaten& m = bemassung(0);
    // A text place set by hand: it is read back as manuell with its coordinates in e, and clearing
    // manuell further down resets it to 0.
    m.textposition_x = 40, m.textposition_y = 15;
    m.stil.nachkommastellen = 3;
    m.farbe = 0x00FF00;
    m.vortext = QStringLiteral("ca.");
    const int32_t pos = pw.einfuegeposition;
    auswahl_aufheben_ohne_neuzeichnen();
    // Filled by the call below: the style comes back as the result, while text place, colour,
    // sub-layer and measured value of this one dimension travel in e.
    messen::Teinzelbemassung e;
    Tdialogwerte w = messen::dialogwerte_aus_bemassung(pos, e);
    EXPECT_EQ(*w.format, 3);
    EXPECT_TRUE(w.manuell);
    EXPECT_TRUE(e.manuell);
    EXPECT_EQ(e.text_x, 40);
    EXPECT_EQ(w.vortext_aktiv, 1);
    EXPECT_EQ(w.vortext, QStringLiteral("ca."));
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 2);  // settings untouched

    const int32_t schritt = pw.undoschritt;
    // No number, so the call must fail without opening an undo step. The decimal comma in 2,5
    // below is accepted.
    e.masswert = QStringLiteral("12x");
    EXPECT_FALSE(messen::bemassung_bearbeiten(pos, w, e));
    EXPECT_EQ(pw.undoschritt, schritt);

    w.format = 1;
    e.masswert = QStringLiteral("2,5");
    e.manuell = false;
    e.farbe = 0x0000FF;
    e.unterebene = 7;
    ASSERT_TRUE(messen::bemassung_bearbeiten(pos, w, e));
    EXPECT_EQ(pw.undoschritt, schritt + 1);
    const tmessdaten* neu = nullptr;
    // The edited version may stand at another position than pos, so it is looked up among the
    // current elements. The drawing holds a single dimension, which makes the match unambiguous.
    for (int32_t p : aktuelle())
        if (objektart_lesen(p) == art_bemassung) neu = bemassung_datensatz(p);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->stil.nachkommastellen, 1);
    EXPECT_EQ(neu->farbe, TColor(0x0000FF));
    EXPECT_EQ(neu->unterebene, 7);
    EXPECT_EQ(neu->textposition_x, 0);
    EXPECT_EQ(neu->vortext, QStringLiteral("ca."));
    EXPECT_FALSE(neu->masszahltext.isEmpty());
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, 2);
    schritt_zurueck();
    for (int32_t p : aktuelle())
        if (objektart_lesen(p) == art_bemassung) neu = bemassung_datensatz(p);
    EXPECT_EQ(neu->stil.nachkommastellen, 3);
    EXPECT_EQ(neu->textposition_x, 40);
}

TEST_F(Vermassung, TransfersOfOneOpeningAreOneUndoStep)
{
    tmessdaten& m = bemassung(0);
    const int32_t p = pw.einfuegeposition;
    ASSERT_EQ(m.stil.nachkommastellen, 2);
    // One dialog object is one opening, and its transfers share an undo step. The decimals go from
    // 2 to 0 to 1, and a single step back must give 2; a step per transfer would give 0.
    messen::Tvermassungsdialog dialog(true);
    Tdialogwerte w = messen::dialogwerte_unbestimmt();
    w.format = 0;
    dialog.uebertragen(w);
    w.format = 1;
    dialog.uebertragen(w);
    EXPECT_EQ(bemassung_datensatz(p)->stil.nachkommastellen, 1);
    // The result is true after a transfer and false for the fresh dialog in the last line.
    ASSERT_TRUE(dialog.abbrechen());
    schritt_zurueck();
    // Positions start at 1, so 0 can stand for not found.
    int32_t aktuelle_bemassung = 0;
    for (int32_t i = 1; i <= pw.objektanzahl; ++i)
        if (objekt_aktuell(i) && objektart_lesen(i) == art_bemassung) aktuelle_bemassung = i;
    ASSERT_NE(aktuelle_bemassung, 0);
    EXPECT_EQ(bemassung_datensatz(aktuelle_bemassung)->stil.nachkommastellen, 2);
    EXPECT_FALSE(messen::Tvermassungsdialog(true).abbrechen());
}

TEST_F(Vermassung, ProfileRoundTrip)
{
    Tdialogwerte w = messen::dialogwerte_aus_einstellungen();
    w.format = 1;
    w.englisch_dezimal = 1;
    w.schriftname = QStringLiteral("Courier");
    w.texthoehe = 5.5f;
    w.stift_masslinie = 7;
    w.begrenzung = 2;
    const auto vorher = pw.bemassungseinstellungen;
    ASSERT_TRUE(messen::profil_speichern(QStringLiteral("Werkplan"), w));
    // Saving a profile leaves the current settings alone.
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, vorher.nachkommastellen);
    EXPECT_TRUE(QFile::exists(QDir(messen::profilordner()).filePath(QStringLiteral("Werkplan.drb"))));
    EXPECT_EQ(messen::profile_auflisten(), QStringList{QStringLiteral("Werkplan")});

    const auto geladen = messen::profil_laden(QStringLiteral("Werkplan"));
    // Must hold before the lines below dereference the result; a missing profile gives an empty
    // one, as the last check shows.
    ASSERT_TRUE(geladen);
    EXPECT_EQ(geladen->format, 1);
    EXPECT_EQ(geladen->englisch_dezimal, 1);
    EXPECT_EQ(geladen->schriftname, QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(*geladen->texthoehe, 5.5f);
    EXPECT_EQ(geladen->stift_masslinie, 7);
    EXPECT_EQ(geladen->begrenzung, 2);
    EXPECT_EQ(pw.bemassungseinstellungen.nachkommastellen, vorher.nachkommastellen);

    EXPECT_FALSE(messen::profil_laden(QStringLiteral("Fehlt")));
}

// A full disk: a new profile and one saved before fail, with the system's
// reason for the dialog's message; the old file stays, and the settings
// file's own message (about settings lost at the end) stays away.
TEST_F(Vermassung, AProfileThatCannotBeWrittenFailsWithTheReason)
{
    Tdialogwerte w = messen::dialogwerte_aus_einstellungen();
    ASSERT_TRUE(messen::profil_speichern(QStringLiteral("Alt"), w));
    const QString alt = QDir(messen::profilordner()).filePath(QStringLiteral("Alt.drb"));
    // A file that cannot be opened reads as empty, so vorher is checked for content first;
    // otherwise the comparison at the end could match two failed reads.
    auto lesen = [](const QString& datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = lesen(alt);
    ASSERT_FALSE(vorher.isEmpty());
    // Different content from the first save, so an overwritten Alt would show in the byte
    // comparison.
    w.schriftname = QStringLiteral("Courier");
    for (const char* name : {"Alt", "Neu"}) {
        SCOPED_TRACE(name);
        meldungen.clear();
        QString grund;
        bool gespeichert = true;
        {
            // The limit lasts for this block only, so the checks after it read files without it. A
            // write beyond a file size limit fails with EFBIG, which plays the part of the full
            // disk.
            Tgroessengrenze voll(16);
            gespeichert = messen::profil_speichern(QString::fromLatin1(name), w, &grund);
        }
        EXPECT_FALSE(gespeichert);
        EXPECT_EQ(grund, QString::fromLocal8Bit(std::strerror(EFBIG)));
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(meldungen.empty()) << meldungen.front().text.toStdString();
    }
    EXPECT_EQ(lesen(alt), vorher);
    EXPECT_FALSE(QFile::exists(QDir(messen::profilordner()).filePath(QStringLiteral("Neu.drb"))));
    EXPECT_EQ(messen::profile_auflisten(), QStringList{QStringLiteral("Alt")});
}

TEST_F(Vermassung, ProfileNamesThatCouldLeaveTheFolderAreRefused)
{
    const Tdialogwerte w = messen::dialogwerte_aus_einstellungen();
    // Blank names, slashes of both directions, double dots even inside a name (x..y) and control
    // characters up to 0x7F; a colon, blanks and ß pass in the second loop.
    for (const QString& name : {QStringLiteral(""), QStringLiteral("  "), QStringLiteral("../weg"),
                                QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
                                QStringLiteral("x..y"), QStringLiteral("/etc/passwd"), QStringLiteral("a\nb"),
                                QStringLiteral("tab\there"), QString(QChar(0x7F))}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(messen::profilpfad(name));
        EXPECT_FALSE(messen::profil_speichern(name, w));
        EXPECT_FALSE(messen::profil_laden(name));
    }
    EXPECT_TRUE(messen::profile_auflisten().isEmpty());
    // Seen from the profile folder, ../weg is one level up, in the temporary directory itself.
    EXPECT_FALSE(QDir(ordner.path()).exists(QStringLiteral("weg.drb")));
    for (const QString& name : {QStringLiteral("Standard"), QStringLiteral("Werkplan 1:50"), QStringLiteral("Maße")})
        EXPECT_TRUE(messen::profilpfad(name)) << name.toStdString();
}

} // namespace
