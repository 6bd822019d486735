// Writing files so that a failure keeps the old one: the in-place write of a
// folder that takes no new file, the backup copy, and the permissions of the
// temporary on the way.

#include "testumgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "getoetetes_speichern.h"
#include "platform/inidatei.h"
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

// In place: written when the new content and the copy of the old one fit,
// else the old file untouched.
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
        // No room for the copy that would put the old content back after a kill.
        {"shorter on a full disk", QByteArray(200, 's'), 300, false},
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

// Hidden temporaries of the safe writer in the folder.
QStringList temporaere(const QString& ordner)
{
    return QDir(ordner).entryList({QStringLiteral(".*dralmin-tmp-*")}, QDir::Files | QDir::Hidden);
}

void alt_machen(const QString& p)
{
    QFile d(p);
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    ASSERT_TRUE(d.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// The user's files stay, whatever they are called: names like the
// temporaries this program once used, and even names with our marker while
// their writer may still be at work.
TEST_F(SicherSchreiben, TheUsersFilesStayWhateverTheirNames)
{
    for (const char* n : {"notizen.txt", "plan.dxf", "haus.drz", "Angebot.pdf", "liste.csv"}) anlegen(pfad(n), "echt");
    const QString lebend = QString::number(::getpid());
    const QStringList namen = {
        "notizen.txt.KopieA", "notizen.txt.myCopy", "plan.dxf.altStd", "haus.drz.KopieA", "Angebot.pdf.EntwBb",
        "liste.csv.QbdbsN", ".plan.drz.teil", "neu.txt.XyZabc", "haus.drz.backup", "haus.drz.teil",
        // Our marker, but the writer is this process or another running one.
        ".haus.drz.dralmin-tmp-" + lebend + "-abc123", ".haus.drz.dralmin-tmp-" + QString::number(::getppid()) + "-zz0000",
        // Not quite our marker.
        "haus.drz.dralmin-tmp-999999-abc123", ".haus.drz.dralmin-tmp-0-abc123", ".haus.drz.dralmin-tmp-12x-abc123",
        ".haus.drz.dralmin-tmp-999999-ABC123", ".haus.drz.dralmin-tmp-999999-abc1234"};
    for (const QString& n : namen) {
        anlegen(pfad(n), "nutzer");
        alt_machen(pfad(n));
    }
    // Each way the safe writer is reached, twice.
    for (int runde = 0; runde < 2; ++runde) {
        ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("neu.txt"), "neu"));
        ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("haus.drz"), "neu", true));
        ASSERT_TRUE(platform::datei_sicher_kopieren(pfad("haus.drz"), pfad("haus.BAK")));
        platform::Tsicherdatei d(pfad("plan.dxf"));
        ASSERT_TRUE(d.oeffnen());
        ASSERT_TRUE(d.schreiben("x", 1));
        ASSERT_TRUE(d.uebernehmen());
    }
    for (const QString& n : namen) EXPECT_EQ(lesen(pfad(n)), "nutzer") << n.toStdString();
    EXPECT_EQ(lesen(pfad("notizen.txt")), "echt");
    EXPECT_EQ(lesen(pfad("haus.drz")), "neu");
}

// A save killed between its temporary file and the rename leaves the
// temporary behind; the next save into that folder removes it. One whose
// writer still holds it (another machine on a shared folder) stays.
TEST_F(SicherSchreiben, LeftoversOfKilledSavesGoAtTheNextSaveIntoTheFolder)
{
    anlegen(pfad("liste.csv"), "alt");
    EXPECT_TRUE(getoetet_speichern(1000, [&] { platform::datei_sicher_schreiben(pfad("liste.csv"), QByteArray(5000, 'n')); }));
    EXPECT_TRUE(getoetet_speichern(1000, [&] { platform::datei_sicher_schreiben(pfad("neu.dxf"), QByteArray(5000, 'n')); }));
    EXPECT_TRUE(getoetet_speichern(1000, [&] {
        platform::datei_sicher_kopieren(pfad("liste.csv"), pfad("liste.BAK"));
        platform::datei_sicher_schreiben(pfad("liste.BAK"), QByteArray(5000, 'n'));
    }));
    // Each killed save already removed the one killed before it.
    ASSERT_EQ(temporaere(ordner.path()).size(), 1);
    EXPECT_EQ(lesen(pfad("liste.csv")), "alt");
    EXPECT_FALSE(QFile::exists(pfad("neu.dxf")));

    // A leftover of a writer that has ended but whose file is still locked.
    const QString gesperrt = pfad(".plan.drz.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-sperre");
    anlegen(gesperrt, "in Arbeit");
    const int fd = ::open(QFile::encodeName(gesperrt).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QDir(ordner.path()).mkdir("unter");
    const QString anderswo = pfad("unter/.plan.drz.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-abcdef");
    anlegen(anderswo, "anderer Ordner");

    ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("andere.txt"), "neu"));
    EXPECT_EQ(temporaere(ordner.path()), QStringList{QFileInfo(gesperrt).fileName()});
    EXPECT_TRUE(QFile::exists(anderswo));
    ::close(fd);
    ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("andere.txt"), "neu"));
    EXPECT_TRUE(temporaere(ordner.path()).isEmpty());
    EXPECT_EQ(lesen(pfad("liste.csv")), "alt");
    EXPECT_EQ(lesen(pfad("andere.txt")), "neu");
}

// The temporary keeps an existing file's permissions and follows a link to
// its target; a name too long for a temporary beside it is cut, not refused.
TEST_F(SicherSchreiben, RenameKeepsPermissionsLinksAndLongNames)
{
    anlegen(pfad("eigen.txt"), "alt");
    ASSERT_TRUE(QFile::setPermissions(pfad("eigen.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("eigen.txt"), "neu"));
    EXPECT_EQ(QFile::permissions(pfad("eigen.txt")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    ASSERT_TRUE(QFile::link(pfad("eigen.txt"), pfad("verweis.txt")));
    ASSERT_TRUE(platform::datei_sicher_schreiben(pfad("verweis.txt"), "ueber den Verweis"));
    EXPECT_TRUE(QFileInfo(pfad("verweis.txt")).isSymLink());
    EXPECT_EQ(lesen(pfad("eigen.txt")), "ueber den Verweis");
    const QString lang = QString(240, QChar(u'ä')).left(120) + ".txt";
    ASSERT_TRUE(platform::datei_sicher_schreiben(pfad(lang), "lang"));
    EXPECT_EQ(lesen(pfad(lang)), "lang");
    EXPECT_TRUE(temporaere(ordner.path()).isEmpty());
}

// The umask of the test, put back afterwards.
struct Tumask {
    mode_t alt;
    explicit Tumask(mode_t m) : alt(::umask(m)) {}
    ~Tumask() { ::umask(alt); }
};

mode_t modus(const QString& p)
{
    struct stat st {};
    return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(07777);
}

// A save's temporary is its owner's alone while the save runs and after a
// kill: the content may be a private drawing's. At the commit the file takes
// the target's permissions, a new one what the umask allows; a new backup
// copy is no more open than its source.
TEST_F(SicherSchreiben, TemporaryIsPrivateUntilTheCommit)
{
    const Tumask umask(022);
    struct Fall {
        const char* was;
        mode_t vorher; // 0: no target yet
        mode_t nachher;
    };
    const Fall faelle[] = {
        {"private drawing", 0600, 0600},
        {"shared drawing", 0664, 0664},
        {"new file", 0, 0644},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString p = pfad("haus.drz");
        QFile::remove(p);
        if (f.vorher) {
            anlegen(p, "alt");
            ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), f.vorher), 0);
        }
        {
            platform::Tsicherdatei d(p);
            ASSERT_TRUE(d.oeffnen());
            ASSERT_TRUE(d.schreiben("geheim", 6));
            EXPECT_EQ(modus(d.temporaer()), mode_t(0600)) << "while the save runs";
            ASSERT_TRUE(d.uebernehmen());
        }
        EXPECT_EQ(modus(p), f.nachher);

        // Killed halfway: what it leaves is no one else's to read.
        EXPECT_TRUE(getoetet_speichern(1000, [&] { platform::datei_sicher_schreiben(p, QByteArray(5000, 'g')); }));
        const QStringList rest = temporaere(ordner.path());
        ASSERT_EQ(rest.size(), 1);
        EXPECT_EQ(modus(pfad(rest[0])) & 077, mode_t(0));
        QFile::remove(pfad(rest[0]));
    }

    // Backups: a copy of a private drawing is private, new or replacing an older, open one.
    const QString quelle = pfad("geheim.drz");
    anlegen(quelle, "geheim");
    ASSERT_EQ(::chmod(QFile::encodeName(quelle).constData(), 0600), 0);
    ASSERT_TRUE(platform::datei_sicher_kopieren(quelle, pfad("geheim.BAK")));
    EXPECT_EQ(modus(pfad("geheim.BAK")), mode_t(0600));
    anlegen(pfad("offen.BAK"), "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(pfad("offen.BAK")).constData(), 0644), 0);
    ASSERT_TRUE(platform::datei_sicher_kopieren(quelle, pfad("offen.BAK")));
    EXPECT_EQ(modus(pfad("offen.BAK")), mode_t(0600));
}

// In place, a write that fails on the way puts the old content back.
TEST_F(SicherSchreiben, InPlaceWriteFailingMidwayRestoresTheOldContent)
{
    const QByteArray alt = "[Fenster]\r\nBreite=640\r\nHoehe=480\r\nLinks=12\r\nOben=34\r\n";
    const QByteArray faelle[] = {"[Fenster]\r\nBreite=800\r\n", QByteArray(400, 'x')};
    for (const QByteArray& neu : faelle) {
        anlegen(pfad("dralmin.ini"), alt);
        platform::intern::direktunterbrechung = {10, true};
        QString grund;
        EXPECT_FALSE(platform::datei_direkt_schreiben(pfad("dralmin.ini"), neu, &grund));
        platform::intern::direktunterbrechung = {};
        EXPECT_EQ(lesen(pfad("dralmin.ini")), alt) << neu.size();
        EXPECT_TRUE(grund.contains("wiederhergestellt")) << grund.toStdString();
        EXPECT_TRUE(QDir(platform::intern::wiederherstellungsordner()).isEmpty());
    }
}

// In place, a process killed on the way leaves new and old bytes mixed; the
// next reader of the file gets the old content back first.
TEST_F(SicherSchreiben, InPlaceWriteKilledMidwayIsTakenBackByTheNextReader)
{
    const QByteArray alt = "[Fenster]\r\nBreite=640\r\nHoehe=480\r\n[Speichern]\r\nSicherheitskopie=1\r\n";
    struct Fall {
        const char* was;
        QByteArray neu;
        qint64 nach;
    };
    const Fall faelle[] = {
        {"shorter, killed before the cut", "[Fenster]\r\nBreite=800\r\n", 23},
        {"shorter, killed halfway", "[Fenster]\r\nBreite=800\r\n", 20},
        {"longer, killed halfway", alt + "[Neu]\r\nA=1\r\n", 30},
        {"longer, killed before the last byte", alt + "[Neu]\r\nA=1\r\n", alt.size() + 11},
    };
    for (const Fall& f : faelle) {
        anlegen(pfad("dralmin.ini"), alt);
        EXPECT_TRUE(getoetet_speichern(RLIM_INFINITY, [&] {
            platform::intern::direktunterbrechung = {f.nach, false};
            platform::datei_direkt_schreiben(pfad("dralmin.ini"), f.neu);
        })) << f.was;
        EXPECT_NE(lesen(pfad("dralmin.ini")), alt) << f.was;
        const platform::TIniDatei ini(pfad("dralmin.ini"));
        EXPECT_EQ(lesen(pfad("dralmin.ini")), alt) << f.was;
        EXPECT_EQ(ini.lesen_int("Fenster", "Breite", 0), 640) << f.was;
        EXPECT_TRUE(QDir(platform::intern::wiederherstellungsordner()).isEmpty()) << f.was;
    }
    // Changed by someone else after the kill: neither the file nor the copy is touched.
    anlegen(pfad("dralmin.ini"), alt);
    ASSERT_TRUE(getoetet_speichern(RLIM_INFINITY, [&] {
        platform::intern::direktunterbrechung = {5, false};
        platform::datei_direkt_schreiben(pfad("dralmin.ini"), "[Anders]\r\n");
    }));
    anlegen(pfad("dralmin.ini"), "[Von Hand]\r\nX=1\r\n");
    EXPECT_FALSE(platform::unterbrochenes_schreiben_zuruecknehmen(pfad("dralmin.ini")));
    EXPECT_EQ(lesen(pfad("dralmin.ini")), "[Von Hand]\r\nX=1\r\n");
    EXPECT_FALSE(QDir(platform::intern::wiederherstellungsordner()).isEmpty());
}

// A settings file that is there but cannot be read is not an empty one:
// writing a changed key must not replace all the others.
TEST_F(SicherSchreiben, ASettingsFileThatCannotBeReadIsNotOverwritten)
{
    const QByteArray alt = "[Fenster]\r\nBreite=640\r\n[Speichern]\r\nSicherheitskopie=1\r\n";
    const QString p = pfad("dralmin.ini");
    anlegen(p, alt);
    ASSERT_EQ(chmod(QFile::encodeName(p).constData(), 0200), 0);
    // Root reads every file; the read is made as a user who may not.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chmod(QFile::encodeName(ordner.path()).constData(), 0755), 0);
        setfsuid(65534);
    }
    platform::TIniDatei ini(p);
    if (root) {
        setfsuid(0);
        ASSERT_EQ(int(setfsuid(uid_t(-1))), 0);
    }
    EXPECT_TRUE(ini.vorhanden());
    EXPECT_EQ(ini.lesen_int("Fenster", "Breite", 7), 7);
    EXPECT_FALSE(ini.schreiben_int("Fenster", "Hoehe", 480));
    EXPECT_EQ(ini.fehler(), "Die Datei ließ sich nicht lesen und bleibt deshalb unverändert.");
    ini.sammeln(true);
    ini.schreiben_int("Neu", "A", 1);
    EXPECT_FALSE(ini.abschliessen());
    ASSERT_EQ(chmod(QFile::encodeName(p).constData(), 0600), 0);
    EXPECT_EQ(lesen(p), alt);
    // A file that is not there is made as before.
    const QString neu = pfad("neu.ini");
    platform::TIniDatei frisch(neu);
    EXPECT_TRUE(frisch.schreiben_int("Fenster", "Hoehe", 480));
    EXPECT_EQ(lesen(neu), "[Fenster]\r\nHoehe=480\r\n");
}

} // namespace
