// Saves killed on the way leave nothing behind once the next save runs, and
// no save ever removes a file of the user's, whatever its name: the drawing,
// the exports and the CAD text dump all go through the same safe writer.

#include "test_zeichnungsdatei_hilfen.h"

#include <QDateTime>
#include <QFileInfo>
#include <functional>

#include "files/cad_import.h"
#include "files/export.h"
#include "getoetetes_speichern.h"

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
