// Settings files that are no settings files: a device, a pipe, a socket or a
// folder (also behind a link) and a file far too large are neither read nor
// written over; the readers see their defaults and the user is told once.

#include "testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/inidatei.h"
#include "platform/registry.h"
#include "platform/sicher_schreiben.h"

namespace {

class Einstellungsdateien : public Testumgebung {
protected:
    // A Unix socket's file at p (it stays when the socket is closed).
    static void socket_anlegen(const QString& p)
    {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray n = QFile::encodeName(p);
        ASSERT_LT(size_t(n.size()), sizeof(a.sun_path));
        std::memcpy(a.sun_path, n.constData(), size_t(n.size()));
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        ::close(s);
    }
    // A file of `groesse` bytes beginning with `anfang`, the rest a hole.
    static void gross_anlegen(const QString& p, const QByteArray& anfang, qint64 groesse)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anfang);
        ASSERT_TRUE(f.resize(groesse));
    }
    // What stands at p: the kind letter of lstat, for a link followed by the target's.
    static QString art(const QString& p)
    {
        struct stat st {};
        auto buchstabe = [](mode_t m) {
            return S_ISREG(m) ? "f" : S_ISDIR(m) ? "d" : S_ISFIFO(m) ? "p" : S_ISSOCK(m) ? "s" : S_ISLNK(m) ? "l" : "?";
        };
        if (::lstat(QFile::encodeName(p).constData(), &st) != 0) return QStringLiteral("-");
        QString a = QString::fromLatin1(buchstabe(st.st_mode));
        if (S_ISLNK(st.st_mode) && ::stat(QFile::encodeName(p).constData(), &st) == 0)
            a += QString::fromLatin1(buchstabe(st.st_mode));
        return a;
    }
    // Builds what `was` names at `p` (a link leads to `p` + ".ziel").
    void anlegen(const QString& p, const char* was)
    {
        const QString w = QString::fromLatin1(was);
        const bool verweis = w.startsWith(QLatin1String("Verweis"));
        const QString ziel = verweis ? p + QStringLiteral(".ziel") : p;
        if (w.endsWith(QLatin1String("Socket"))) socket_anlegen(ziel);
        if (w.endsWith(QLatin1String("Pipe"))) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(ziel).constData(), 0600), 0);
        }
        if (w.endsWith(QLatin1String("Ordner"))) {
            ASSERT_TRUE(QDir().mkpath(ziel));
        }
        if (w.endsWith(QLatin1String("5 MB"))) gross_anlegen(ziel, "[Fenster]\r\nBreite=640\r\n", 5 << 20);
        if (verweis) {
            ASSERT_TRUE(QFile::link(ziel, p));
        }
    }
};

const char* const faelle[] = {"Socket", "Verweis auf Socket", "Pipe",         "Verweis auf Pipe",
                              "Ordner", "Verweis auf Ordner", "Datei von 5 MB", "Verweis auf Datei von 5 MB"};

TEST_F(Einstellungsdateien, AnIniFileThatIsNoOrdinaryFileIsNeitherReadNorWrittenOver)
{
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const char* was = faelle[i];
        SCOPED_TRACE(was);
        const QString p = pfad(QStringLiteral("fall%1.ini").arg(i));
        anlegen(p, was);
        const QString vorher = art(p);
        meldungen.clear();
        {
            platform::TIniDatei ini(p);
            EXPECT_EQ(ini.lesen_int("Fenster", "Breite", 7), 7);
            EXPECT_TRUE(ini.abgewiesen());
            EXPECT_FALSE(ini.schreiben_int("Fenster", "Hoehe", 480));
            // A second reader of the same file is not told again.
            platform::TIniDatei nochmal(p);
            EXPECT_FALSE(nochmal.schreiben_int("Neu", "A", 1));
        }
        // The safe writer replaces nothing but an ordinary file either.
        QString grund;
        const bool gross = QString::fromLatin1(was).endsWith(QLatin1String("5 MB"));
        if (!QFileInfo(p).isDir() && !gross) {
            EXPECT_FALSE(platform::datei_sicher_schreiben(p, "[Neu]\r\nA=1\r\n", true, &grund));
            EXPECT_FALSE(grund.isEmpty());
        }
        EXPECT_EQ(art(p), vorher);
        if (gross) {
            EXPECT_EQ(QFileInfo(p).size(), 5 << 20);
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.read(9), QByteArray("[Fenster]"));
        }
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].art, platform::Meldungsart::warnung);
        const QString warum = gross ? QStringLiteral("ist größer als 4 MB und damit keine Einstellungsdatei")
                                  : QStringLiteral("ist keine gewöhnliche Datei (ein Gerät, eine Pipe, ein Socket "
                                                   "oder ein Ordner, auch hinter einem Verweis)");
        EXPECT_EQ(meldungen[0].text, "Die Einstellungsdatei " + QDir::toNativeSeparators(p) + " " + warum +
                                         ". Sie wird weder gelesen noch überschrieben; es gelten die Vorgaben.");
    }
}

// The registry file goes through QSettings, which follows a link and
// replaces whatever it leads to: only an ordinary file is handed to it.
TEST_F(Einstellungsdateien, TheRegistryFileIsUsedOnlyWhenItIsAnOrdinaryFile)
{
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const char* was = faelle[i];
        SCOPED_TRACE(was);
        const QString p = pfad(QStringLiteral("registry%1.ini").arg(i));
        anlegen(p, was);
        const QString vorher = art(p);
        platform::registry_datei_ersetzen(p);
        meldungen.clear();
        EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", "999999"), "999999");
        platform::registry_schreiben("Schraffur", "Kennzahl", "12345678");
        platform::registry_wahrheitswert_schreiben("Fenster", "Maximal", true);
        EXPECT_FALSE(platform::registry_wert_vorhanden("Schraffur", "Kennzahl"));
        EXPECT_EQ(art(p), vorher);
        EXPECT_EQ(meldungen.size(), 1u);
    }
    // Through a link to an ordinary file it is kept as before: the target
    // gets the value, the link stays.
    const QString ziel = datei_schreiben("echt.ini", "");
    ASSERT_TRUE(QFile::link(ziel, pfad("verweis.ini")));
    platform::registry_datei_ersetzen(pfad("verweis.ini"));
    meldungen.clear();
    platform::registry_schreiben("Schraffur", "Kennzahl", "12345678");
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", "999999"), "12345678");
    EXPECT_EQ(art(pfad("verweis.ini")), "lf");
    EXPECT_GT(QFileInfo(ziel).size(), 0);
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
