// Housekeeping of the own hatch files: names tidied at start-up, files moved
// to a new installation code, and standard hatches known by their name.
// No rename ever replaces a hatch file and no file goes for being short.

#include "files/schraffurdateien.h"
#include "platform/inidatei.h"
#include "render/schraffurdefinition.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

#include <QDir>
#include <QFile>

using model::pw;

namespace {

class Schraffurdateien : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        pw.schraffurordner = pfad(QStringLiteral("schraffuren/"));
        pw.schraffurkennzahl = QStringLiteral("12345678");
        QDir().mkpath(pw.schraffurordner);
    }
    void datei(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pw.schraffurordner + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QByteArray inhalt(const QString& name) const
    {
        QFile f(pw.schraffurordner + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    QStringList dateien() const { return QDir(pw.schraffurordner).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(Schraffurdateien, AufraeumenBenenntUmOhneZuLoeschen)
{
    datei("Ziegel.DSC", "ziegel-lang-genug");
    datei("Alt()87654321.DSC", "fremder-code-bleibt");
    datei("Kurz.DSC", "9 Bytes!!");                         // shorter than 10 bytes: kept
    datei("Leer()12345678.DSC", "");
    // Cleaning "A.b.DSC" gives "A_b.DSC", whose coded name is taken already.
    datei("A.b.DSC", "quelle");
    datei("A_b()12345678.DSC", "ziel-bleibt");
    files::schraffurdateien_aufraeumen();
    EXPECT_EQ(inhalt("Ziegel()12345678.DSC"), "ziegel-lang-genug");
    EXPECT_EQ(inhalt("Alt()87654321.DSC"), "fremder-code-bleibt");
    EXPECT_EQ(inhalt("Kurz()12345678.DSC"), "9 Bytes!!");
    EXPECT_EQ(inhalt("Leer()12345678.DSC"), "");
    EXPECT_EQ(inhalt("A_b()12345678.DSC"), "ziel-bleibt");
    // The file that could not take its new name is still there under one.
    EXPECT_EQ(inhalt("A_b.DSC"), "quelle");
    EXPECT_EQ(dateien().size(), 6);
}

TEST_F(Schraffurdateien, NeuerCodeUeberschreibtKeineVorhandeneDatei)
{
    datei("Holz()12345678.DSC", "holz-alt");
    datei("Beton()12345678.DSC", "beton-alt");
    datei("Beton()99999999.DSC", "beton-schon-da");
    datei("Fremd()11111111.DSC", "fremd");
    EXPECT_EQ(files::schraffurdateien_umbenennen("12345678", "99999999"), 1);
    EXPECT_EQ(inhalt("Holz()99999999.DSC"), "holz-alt");
    EXPECT_EQ(inhalt("Beton()99999999.DSC"), "beton-schon-da");
    EXPECT_EQ(inhalt("Beton()12345678.DSC"), "beton-alt");
    EXPECT_EQ(inhalt("Fremd()11111111.DSC"), "fremd");
    // A code that is no eight digits moves nothing.
    EXPECT_EQ(files::schraffurdateien_umbenennen("99999999", "../x/1234"), 0);
    EXPECT_EQ(inhalt("Holz()99999999.DSC"), "holz-alt");
}

TEST_F(Schraffurdateien, SchutzUndVorhandenGehenNachDemNamen)
{
    const std::pair<const char*, bool> faelle[] = {
        {"Windows-Standard Beton", true}, {"Ziegel Windows-Standard", true},
        {"windows-standard kies", true},  {"Windows Standard", false}, {"Beton", false}};
    for (auto [name, geschuetzt] : faelle) EXPECT_EQ(files::schraffur_geschuetzt(name), geschuetzt) << name;

    datei("A-B_1()12345678.DSC", "x");
    // A name is looked up as its file is named: "A/B.1" is stored as "A-B_1".
    EXPECT_TRUE(files::schraffur_vorhanden("A/B.1"));
    EXPECT_TRUE(files::schraffur_vorhanden("a-b_1"));
    EXPECT_FALSE(files::schraffur_vorhanden("A-B"));
    EXPECT_FALSE(files::schraffur_vorhanden(""));
}

TEST_F(Schraffurdateien, AlteIniWirdNurMitJaUmgewandelt)
{
    {
        platform::TIniDatei ini(pw.schraffurordner + "Schraffur.ini");
        ini.schreiben_text("Schraffur-Namen", "Kacheln", "1");
        ini.schreiben_text("Schraffur-Namen", "Vorhanden", "1");
        ini.schreiben_text("Kacheln", "Richtung", "0;90;0;0;0;0;");
        ini.schreiben_text("Kacheln", "Aktiv1", "1;0;0;0;0;");
        ini.schreiben_text("Kacheln", "Abstand1", "3,00;5,00;5,00;5,00;5,00;");
    }
    datei("Vorhanden()12345678.DSC", "eigene-bleibt");
    datei("schraffur.old", "alt");

    // No: nothing happens, and the question comes again next time.
    antworten = {platform::Antwort::nein};
    EXPECT_EQ(files::schraffur_ini_umwandeln(), 0);
    EXPECT_TRUE(QFile::exists(pw.schraffurordner + "Schraffur.ini"));
    EXPECT_FALSE(QFile::exists(pw.schraffurordner + "Kacheln()12345678.DSC"));
    EXPECT_EQ(meldungen.size(), 1u);

    EXPECT_EQ(files::schraffur_ini_umwandeln(), 1);
    EXPECT_EQ(meldungen.size(), 2u);
    render::TMBSchraffur s;
    ASSERT_TRUE(s.laden("Kacheln()12345678"));
    EXPECT_EQ(s.richtungen[2].winkel, 90u);
    EXPECT_DOUBLE_EQ(s.richtungen[1].linien[1].abstand, 3.0);
    EXPECT_EQ(inhalt("Vorhanden()12345678.DSC"), "eigene-bleibt");
    EXPECT_FALSE(QFile::exists(pw.schraffurordner + "Schraffur.ini"));
    EXPECT_NE(inhalt("schraffur.old"), "alt");
    // Without the INI file there is no question.
    EXPECT_EQ(files::schraffur_ini_umwandeln(), 0);
    EXPECT_EQ(meldungen.size(), 2u);
}
