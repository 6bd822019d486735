// Where the program keeps the files it writes for the user: the settings file
// and the default files live in the user's configuration folder; an
// installation's defaults next to the program are copied there once.

#include "files/einstellungen.h"
#include "files/dateiwerte.h"
#include "files/linientypen.h"
#include "model/programmwerte.h"
#include "platform/programmpfade.h"
#include "platform/system.h"
#include "testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

using model::pw;

namespace {

class Einstellungsordner : public Testumgebung {
protected:
    QTemporaryDir programm, konfiguration;

    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::programmordner_ersetzen(programm.path());
        platform::konfigurationsordner_ersetzen(konfiguration.path() + QStringLiteral("/neu"));
    }
    static void ablegen(const QString& pfad, const QByteArray& inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QByteArray inhalt(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString im_programm(const char* name) const { return programm.path() + '/' + QString::fromLatin1(name); }
    QString in_konfiguration(const char* name) const
    {
        return konfiguration.path() + QStringLiteral("/neu/") + QString::fromLatin1(name);
    }
};

TEST_F(Einstellungsordner, SettingsAreWrittenToTheUsersFolderNotNextToTheProgram)
{
    EXPECT_EQ(files::ini_dateiname(), in_konfiguration("dralmin.ini"));
    EXPECT_TRUE(QDir(konfiguration.path() + QStringLiteral("/neu")).exists()) << "the folder is made";
    files::dateiwerte.wandstaerke = 240;
    files::architektureinstellungen_speichern();
    EXPECT_TRUE(QFile::exists(in_konfiguration("dralmin.ini")));
    EXPECT_FALSE(QFile::exists(im_programm("dralmin.ini")));

    // The line-pattern library is the user's too.
    files::linienmuster_laden();
    EXPECT_EQ(pw.linienmusterdatei, in_konfiguration("standard.dlm"));
    EXPECT_TRUE(QFile::exists(in_konfiguration("standard.dlm")));
    EXPECT_FALSE(QFile::exists(im_programm("standard.dlm")));
}

TEST_F(Einstellungsordner, ShippedDefaultsAreCopiedOnceAndNeverOverwritten)
{
    ablegen(im_programm("dralmin.ini"), "[Architektur]\r\nWand=17,5\r\n");
    ablegen(im_programm("standard.dsm"), "ausgeliefert");
    ablegen(im_programm("fremd.txt"), "bleibt");
    QDir().mkpath(konfiguration.path() + QStringLiteral("/neu"));
    ablegen(in_konfiguration("standard.dsm"), "vom Benutzer");

    platform::vorgaben_uebernehmen();
    EXPECT_EQ(inhalt(in_konfiguration("dralmin.ini")), inhalt(im_programm("dralmin.ini")));
    EXPECT_EQ(inhalt(in_konfiguration("standard.dsm")), QByteArray("vom Benutzer"));
    EXPECT_FALSE(QFile::exists(in_konfiguration("fremd.txt")));

    // The copy is read as the settings, and written without touching the default.
    files::starteinstellungen_laden();
    EXPECT_DOUBLE_EQ(files::dateiwerte.wandstaerke, 175);
    files::dateiwerte.wandstaerke = 240;
    files::architektureinstellungen_speichern();
    EXPECT_TRUE(inhalt(in_konfiguration("dralmin.ini")).contains("24"));
    EXPECT_EQ(inhalt(im_programm("dralmin.ini")), QByteArray("[Architektur]\r\nWand=17,5\r\n"));

    // A later start keeps the user's changed file.
    platform::vorgaben_uebernehmen();
    EXPECT_TRUE(inhalt(in_konfiguration("dralmin.ini")).contains("24"));
}

TEST_F(Einstellungsordner, MacrosLiveInTheUsersDataFolderSeededFromTheShippedOnes)
{
    QTemporaryDir daten;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(daten.path()));
    platform::datenordner_ersetzen(QString());
    QDir().mkpath(im_programm("Makros/Bad"));
    ablegen(im_programm("Makros/Treppe.MAK"), "1\r\n#\r\n#\r\n");
    ablegen(im_programm("Makros/Bad/Wanne.QDQ"), "2 3\r\n");

    const QString makros = platform::benutzermakroordner();
    EXPECT_TRUE(makros.startsWith(daten.path() + QLatin1Char('/'))) << makros.toStdString();
    EXPECT_TRUE(makros.endsWith(QStringLiteral("/Makros/"))) << makros.toStdString();
    EXPECT_EQ(inhalt(makros + "Treppe.MAK"), QByteArray("1\r\n#\r\n#\r\n"));
    EXPECT_EQ(inhalt(makros + "Bad/Wanne.QDQ"), QByteArray("2 3\r\n"));
    // Later starts leave the user's folder alone.
    ablegen(makros + "Treppe.MAK", "geaendert");
    QFile::remove(makros + "Bad/Wanne.QDQ");
    EXPECT_EQ(platform::benutzermakroordner(), makros);
    EXPECT_EQ(inhalt(makros + "Treppe.MAK"), QByteArray("geaendert"));
    EXPECT_FALSE(QFile::exists(makros + "Bad/Wanne.QDQ"));

    if (vorher.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", vorher);
}

// Hatch definitions ship beside the program in the build tree and under
// share/ when installed; either way the first start copies them, and the
// hatches an earlier version kept in the program folder, into the user's
// data folder; later starts leave that folder alone.
TEST_F(Einstellungsordner, HatchesLiveInTheUsersDataFolderSeededFromTheShippedOnes)
{
    const struct {
        const char* was;
        QString mitgeliefert; // below the program folder's parent
    } faelle[] = {{"beside the program", QStringLiteral("bin/Schraffuren/")},
                  {"installed under share/", QStringLiteral("share/dralmin/Schraffuren/")}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir wurzel, daten;
        platform::programmordner_ersetzen(wurzel.path() + QStringLiteral("/bin/"));
        platform::datenordner_ersetzen(daten.path());
        ASSERT_TRUE(QDir().mkpath(wurzel.path() + QStringLiteral("/") + f.mitgeliefert));
        ASSERT_TRUE(QDir().mkpath(wurzel.path() + QStringLiteral("/bin")));
        const QString quelle = wurzel.path() + QStringLiteral("/") + f.mitgeliefert + QStringLiteral("Beton.DSC");
        ablegen(quelle, "0\r\n");
        QFile::setPermissions(quelle, QFileDevice::ReadOwner); // as installed
        // A hatch an earlier version wrote into the program folder itself.
        ablegen(wurzel.path() + QStringLiteral("/bin/Eigen()12345678.DSC"), "1\r\n");

        const QString ordner = platform::benutzerschraffurordner();
        EXPECT_EQ(ordner, daten.path() + QStringLiteral("/Schraffuren/"));
        EXPECT_EQ(inhalt(ordner + "Beton.DSC"), QByteArray("0\r\n"));
        EXPECT_EQ(inhalt(ordner + "Eigen()12345678.DSC"), QByteArray("1\r\n"));
        EXPECT_TRUE(QFileInfo(ordner + "Beton.DSC").isWritable());
        QFile::remove(ordner + "Beton.DSC");
        EXPECT_EQ(platform::benutzerschraffurordner(), ordner);
        EXPECT_FALSE(QFile::exists(ordner + "Beton.DSC")) << "copied once only";
        EXPECT_TRUE(QFile::exists(wurzel.path() + QStringLiteral("/bin/Eigen()12345678.DSC")));
    }
}

TEST_F(Einstellungsordner, AFailedWriteOfTheSettingsIsReportedOnce)
{
    // A file where the folder should be: nothing can be written below it.
    ablegen(konfiguration.path() + QStringLiteral("/keinordner"), "x");
    files::ini_dateiname_ersetzen(konfiguration.path() + QStringLiteral("/keinordner/dralmin.ini"));
    files::dateiwerte.wandstaerke = 240;
    files::architektureinstellungen_speichern();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Die Einstellungen konnten nicht")));
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("keinordner")));
    // Why, in the system's words.
    EXPECT_TRUE(meldungen[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << meldungen[0].text.toStdString();
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
    files::architektureinstellungen_speichern();
    EXPECT_EQ(meldungen.size(), 1u) << "not again for every later write";
}

} // namespace
