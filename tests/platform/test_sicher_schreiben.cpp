// Writing files so that a failure keeps the old one: the in-place write of a
// folder that takes no new file, and the backup copy.

#include "testumgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/sicher_schreiben.h"

namespace {

class SicherSchreiben : public Testumgebung {
protected:
    QByteArray lesen(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    void anlegen(const QString& p, const QByteArray& b)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

// In place: written when the new content fits, else the old file untouched.
TEST_F(SicherSchreiben, InPlaceWriteOnlyWhenTheWholeContentFits)
{
    const QByteArray alt(300, 'a');
    struct Fall {
        const char* was;
        QByteArray neu;
        rlim_t grenze; // 0: none
        bool geschrieben;
    };
    const Fall faelle[] = {
        {"shorter", QByteArray(120, 'k'), 0, true},
        {"longer", QByteArray(5000, 'l'), 0, true},
        {"shorter on a full disk", QByteArray(200, 's'), 300, true},
        {"longer on a full disk", QByteArray(5000, 'v'), 1000, false},
        {"one byte too long", QByteArray(301, 'e'), 300, false},
    };
    for (const Fall& f : faelle) {
        const QString p = pfad("einstellungen.ini");
        anlegen(p, alt);
        bool ok;
        QString grund;
        if (f.grenze) {
            Tgroessengrenze voll(f.grenze);
            ok = platform::datei_direkt_schreiben(p, f.neu, &grund);
        } else {
            ok = platform::datei_direkt_schreiben(p, f.neu, &grund);
        }
        EXPECT_EQ(ok, f.geschrieben) << f.was;
        EXPECT_EQ(lesen(p), f.geschrieben ? f.neu : alt) << f.was;
        EXPECT_EQ(grund.isEmpty(), f.geschrieben) << f.was;
    }
    // No file is created in place.
    EXPECT_FALSE(platform::datei_direkt_schreiben(pfad("neu.ini"), "x"));
    EXPECT_FALSE(QFile::exists(pfad("neu.ini")));
}

// The backup: a failed copy leaves the old backup as it was.
TEST_F(SicherSchreiben, BackupIsReplacedOnlyByACompleteCopy)
{
    const QString zeichnung = pfad("Haus.DRZ"), kopie = pfad("Haus.BAK");
    anlegen(zeichnung, QByteArray(4000, 'n'));
    anlegen(kopie, QByteArray(500, 'b'));
    {
        Tgroessengrenze voll(1000);
        EXPECT_FALSE(platform::datei_sicher_kopieren(zeichnung, kopie));
    }
    EXPECT_EQ(lesen(kopie), QByteArray(500, 'b'));
    EXPECT_TRUE(platform::datei_sicher_kopieren(zeichnung, kopie));
    EXPECT_EQ(lesen(kopie), QByteArray(4000, 'n'));
    EXPECT_FALSE(platform::datei_sicher_kopieren(pfad("fehlt.DRZ"), kopie));
    EXPECT_EQ(lesen(kopie), QByteArray(4000, 'n'));
}

// A save killed between its temporary file and the rename leaves the
// temporary behind; the next save into that folder removes it, and nothing else.
TEST_F(SicherSchreiben, LeftoversOfKilledSavesGoAtTheNextSaveIntoTheFolder)
{
    anlegen(pfad("liste.csv"), "alt");
    anlegen(pfad("plan.drz"), "zeichnung");
    struct Fall {
        const char* name;
        bool alt; // older than a running save could be
        bool bleibt;
    };
    const Fall faelle[] = {
        {"liste.csv.QbdbsN", true, false},     // the temporary of the target
        {"plan.drz.aBcDeF", true, false},      // of another file of the folder
        {".plan.drz.teil", true, false},       // the DXF export's hidden part
        {"neu.txt.XyZabc", true, false},       // of the file now written, not there before
        {"liste.csv.QbdbsM", false, true},     // a save still running
        {"weg.csv.QbdbsN", true, true},        // no such file: not ours to judge
        {"plan.drz.backup", true, true},       // a user's names
        {"plan.drz.Backup", true, true},
        {"plan.drz.BACKUP", true, true},
        {"plan.drz.Kopie1", true, true},
        {"plan.drz.AbCdEfG", true, true},
        {"plan.drz.teil", true, true},
    };
    for (const Fall& f : faelle) {
        anlegen(pfad(f.name), "rest");
        if (f.alt) {
            QFile d(pfad(f.name));
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            ASSERT_TRUE(d.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
    }
    QDir unter(ordner.path());
    ASSERT_TRUE(unter.mkdir("unter"));
    anlegen(pfad("unter/plan.drz.QbdbsN"), "anderer Ordner");

    ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("neu.txt"), "neu"));
    for (const Fall& f : faelle) EXPECT_EQ(QFile::exists(pfad(f.name)), f.bleibt) << f.name;
    EXPECT_EQ(lesen(pfad("liste.csv")), "alt");
    EXPECT_EQ(lesen(pfad("plan.drz")), "zeichnung");
    EXPECT_EQ(lesen(pfad("neu.txt")), "neu");
    EXPECT_TRUE(QFile::exists(pfad("unter/plan.drz.QbdbsN")));
}

} // namespace
