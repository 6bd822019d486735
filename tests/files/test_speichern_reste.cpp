// Saves killed on the way leave nothing behind once the next save runs or
// the drawing is opened, and nothing ever removes a file of the user's,
// whatever its name: the drawing, the exports and the CAD text dump all go
// through the same safe writer. A full disk's message says why.

#include "test_zeichnungsdatei_hilfen.h"

#include <QDateTime>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>

#include "files/cad_import.h"
#include "files/einstellungen.h"
#include "files/export.h"
#include "files/linientypen.h"
#include "getoetetes_speichern.h"
#include "measure/vermassung.h"
#include "render/schraffurdefinition.h"
#include "tools/textformate.h"

using namespace model;

namespace {

class SpeichernReste : public Zeichnungsdateitest {
protected:
    void SetUp() override
    {
        Zeichnungsdateitest::SetUp();
        zweihundert_linien();
    }

    // Every file of the folder, hidden ones too.
    QStringList alle_dateien() const
    {
        QStringList n = QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden);
        n.sort();
        return n;
    }

    void anlegen_alt(const QString& name, const QByteArray& inhalt)
    {
        datei_schreiben(name, inhalt);
        QFile d(pfad(name));
        ASSERT_TRUE(d.open(QIODevice::ReadWrite));
        ASSERT_TRUE(d.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
};

struct Schreiber {
    const char* was;
    const char* datei;
    std::function<bool(const QString&)> schreiben;
};

const Schreiber schreiber[] = {
    {"drawing", "haus.drz", [](const QString& p) { return files::zeichnungsdatei_schreiben(p); }},
    {"DXF export", "plan.dxf", [](const QString& p) { return files::dxf_exportieren(p); }},
    {"WMF export", "plan.wmf", [](const QString& p) { return files::wmf_exportieren(p); }},
    {"CAD text", "auszug.txt",
     [](const QString& p) { return files::cad_textauszug_speichern(QByteArray(20000, 't'), p); }},
};

} // namespace

TEST_F(SpeichernReste, AKilledSaveLeavesNothingAfterTheNextAndTheUsersFilesStay)
{
    for (const Schreiber& s : schreiber) {
        SCOPED_TRACE(s.was);
        const QString d = QString::fromLatin1(s.datei);
        // The user's own files, named as temporaries of this or other programs may be.
        const QStringList nutzer = {d + ".KopieA",     d + ".myCopy",        d + ".altStd",       d + ".EntwBb",
                                    "." + d + ".teil", "notizen.txt.KopieA", "Angebot.pdf.EntwBb"};
        // The kill comes halfway through the file.
        ASSERT_TRUE(s.schreiben(pfad(d)));
        const rlim_t haelfte = rlim_t(QFileInfo(pfad(d)).size() / 2);
        ASSERT_GT(haelfte, 10u);
        datei_schreiben("notizen.txt", "Notizen");
        datei_schreiben("Angebot.pdf", "%PDF");
        datei_schreiben(d, "alt");
        for (const QString& n : nutzer) anlegen_alt(n, "vom Nutzer");
        QStringList erwartet = alle_dateien();

        EXPECT_TRUE(getoetet_speichern(haelfte, [&] { s.schreiben(pfad(d)); }));
        EXPECT_EQ(lesen(pfad(d)), "alt");
        EXPECT_GT(alle_dateien().size(), erwartet.size()); // the killed save's temporary

        meldungen.clear();
        ASSERT_TRUE(s.schreiben(pfad(d)));
        EXPECT_NE(lesen(pfad(d)), "alt");
        EXPECT_EQ(alle_dateien(), erwartet);
        for (const QString& n : nutzer) EXPECT_EQ(lesen(pfad(n)), "vom Nutzer") << n.toStdString();
        EXPECT_EQ(lesen(pfad("notizen.txt")), "Notizen");
        for (const QString& n : alle_dateien()) QFile::remove(pfad(n));
    }
}

// What a killed save left beside a drawing goes when that drawing is opened,
// not only at the next save into the folder; files that only look like ours
// (another running writer's, or named a little differently, even by a line
// break at the end) stay, when opening and when saving.
TEST_F(SpeichernReste, OpeningADrawingRemovesDeadTemporariesOfOursOnly)
{
    const QString zeichnung = pfad("haus.drz");
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(zeichnung));
    const rlim_t haelfte = rlim_t(QFileInfo(zeichnung).size() / 2);
    const QStringList vorher = alle_dateien();
    EXPECT_TRUE(getoetet_speichern(haelfte, [&] { files::zeichnungsdatei_schreiben(zeichnung); }));
    QStringList tot = alle_dateien();
    for (const QString& n : vorher) tot.removeAll(n);
    ASSERT_EQ(tot.size(), 1);

    const QStringList fremd = {
        "haus.drz.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-abc123",         // not hidden
        ".haus.drz.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-ABC123",        // not our characters
        ".haus.drz.dralmin-tmp-" + QString::number(::getppid()) + "-abcdef",                // its writer runs
        ".notizen.txt.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-abc1234",    // one too many
        ".notiz.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-abc123\n",        // a line break after it
        "haus.drz.KopieA",
    };
    for (const QString& n : fremd) anlegen_alt(n, "vom Nutzer");

    meldungen.clear();
    files::zeichnungsdatei_lesen(zeichnung);
    EXPECT_EQ(pw.ladefehler, 0);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_FALSE(QFile::exists(pfad(tot[0])));
    for (const QString& n : fremd) EXPECT_EQ(lesen(pfad(n)), "vom Nutzer") << n.toStdString();
    // Saving it again cleans up the same way.
    ASSERT_TRUE(files::zeichnungsdatei_schreiben(zeichnung));
    for (const QString& n : fremd) EXPECT_EQ(lesen(pfad(n)), "vom Nutzer") << n.toStdString();
}

// A full disk: the message of each writer says why, in the system's words.
TEST_F(SpeichernReste, FullDiskMessagesNameTheReason)
{
    const QString grund = QString::fromLocal8Bit(std::strerror(EFBIG));
    struct Fall {
        const char* was;
        std::function<QString()> schreiben; // the message shown or returned
    };
    const Fall faelle[] = {
        {"CAD text",
         [this] {
             QString fehler;
             EXPECT_FALSE(files::cad_textauszug_speichern(QByteArray(20000, 't'), pfad("auszug.txt"), &fehler));
             return fehler;
         }},
        {"settings",
         [this] {
             files::ini_werkzeugeinstellungen_schreiben(files::TWerkzeugOpt{});
             return meldungen.empty() ? QString() : meldungen.back().text;
         }},
        {"hatch",
         [] {
             render::TMBSchraffur s;
             s.zuruecksetzen(QStringLiteral("Kies"));
             QString fehler;
             EXPECT_FALSE(s.speichern(&fehler));
             return fehler;
         }},
        {"line patterns",
         [this] {
             QString grund;
             EXPECT_FALSE(files::linienmusterdatei_schreiben(pfad("eigen.dlm"), &grund));
             return grund;
         }},
        {"text file",
         [this] {
             QString grund;
             EXPECT_FALSE(
                 tools::textdatei_speichern(pfad("brief.rtf"), {{QString(100, 'x'), QString(100, '1')}}, &grund));
             return grund;
         }},
        {"dimension profile",
         [] {
             QString grund;
             EXPECT_FALSE(
                 messen::profil_speichern(QStringLiteral("Werkplan"), messen::dialogwerte_aus_einstellungen(), &grund));
             return grund;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        meldungen.clear();
        QString text;
        {
            Tgroessengrenze voll(16);
            text = f.schreiben();
        }
        EXPECT_FALSE(grund.isEmpty());
        EXPECT_TRUE(text.contains(grund)) << text.toStdString();
    }
    // Nothing of the failed writes is left.
    for (const char* n : {"eigen.dlm", "brief.rtf", "Werkplan.drb"})
        EXPECT_FALSE(QFile::exists(pfad(n))) << n;
    EXPECT_TRUE(QDir(pw.schraffurordner).isEmpty());
}
