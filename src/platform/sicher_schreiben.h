#pragma once
// Writing a whole file so that the target is replaced only by a complete one.

#include <QByteArray>
#include <QString>

class QFile;

namespace platform {

// A file written under a temporary name beside its target and renamed over
// it only when all bytes reached the disk. The temporary is named
// ".<name>.dralmin-tmp-<pid>-<six random characters>" and stays locked while
// its writer lives, so the clean-up below can tell a leftover of a killed save
// from a save that is running and from any file of the user's. Without
// `uebernehmen` the temporary goes with the object and the target stays as it was.
class Tsicherdatei {
public:
    explicit Tsicherdatei(const QString& ziel);
    ~Tsicherdatei();
    Tsicherdatei(const Tsicherdatei&) = delete;
    Tsicherdatei& operator=(const Tsicherdatei&) = delete;

    // Creates the temporary, readable by its owner only until the commit.
    // False (with `fehler`) when the folder takes no new file, the target is
    // a folder or write-protected.
    bool oeffnen();
    // The permissions a target that does not exist yet gets at the commit,
    // less the umask (default 0666). An existing target keeps its own.
    void neu_mit_modus(unsigned modus) { neumodus_ = modus & 0777; }
    // The permissions the target gets at the commit whether it exists or not,
    // less the umask (a copy: its source's, never an old target's wider ones).
    void immer_mit_modus(unsigned modus)
    {
        neumodus_ = modus & 0777;
        modus_fest_ = true;
    }
    // Writes at the current position and moves it on; false on any short write.
    bool schreiben(const char* daten, qint64 n);
    // Writes at `stelle` and leaves the position where it was.
    bool schreiben_an(qint64 stelle, const char* daten, qint64 n);
    // Cuts the file to `laenge` and sets the position to its end.
    bool kuerzen(qint64 laenge);
    qint64 position() const { return position_; }
    qint64 groesse() const;
    int handle() const { return fd_; }
    // Syncs and renames over the target; afterwards the object is closed.
    bool uebernehmen();
    // Removes the temporary; the target stays as it was.
    void verwerfen();
    // The system's reason of the last failure.
    QString fehler() const { return fehler_; }
    // The temporary's path while open (for tests and messages).
    QString temporaer() const { return temporaer_; }

private:
    bool scheitern(int fehlernummer);
    QString ziel_;   // the file named, as given
    QString final_;  // its symbolic links followed
    QString temporaer_;
    QString fehler_;
    int fd_ = -1;
    qint64 position_ = 0;
    unsigned modus_ = 0666;
    bool modus_setzen_ = false;
    bool modus_fest_ = false;
    unsigned neumodus_ = 0666;
};

// Writes `daten` beside `pfad` and renames it over the target only when all
// bytes reached the disk; otherwise the old file stays as it was. With
// `direkt_erlaubt` a folder where no file can be created beside the target
// (but the target itself is writable) gets the bytes written in place, by
// datei_direkt_schreiben. `grund` receives the reason on failure.
bool datei_sicher_schreiben(const QString& pfad, const QByteArray& daten, bool direkt_erlaubt = false,
                            QString* grund = nullptr);

// Removes what a save killed before its rename left in the folder of `pfad`:
// only temporaries of Tsicherdatei, and only those whose writer is gone (its
// process ended, no lock on the file). Any other file stays, whatever its name.
// datei_sicher_schreiben and Tsicherdatei::oeffnen call it before they write,
// the drawing reader when it opens a drawing.
void temporaere_reste_entfernen(const QString& pfad);

// Overwrites an existing file in place, for folders that take no new file.
// The space for a longer content is reserved first, so a full disk leaves the
// old file untouched. The old content is kept in memory and written back when
// a write fails on the way; a copy of it in the user's data folder
// (unterbrochenes_schreiben_zuruecknehmen) covers a process killed meanwhile.
// When that copy cannot be made the file is not touched and the result is false.
bool datei_direkt_schreiben(const QString& pfad, const QByteArray& daten, QString* grund = nullptr);

// Puts back the old content of `pfad` when an in-place write of it was
// interrupted (killed) before it finished. Readers of files that may be
// written in place call it before they read. True when something was put back.
bool unterbrochenes_schreiben_zuruecknehmen(const QString& pfad);

// Copies `quelle` to `ziel` (a backup) through a temporary name in the target
// folder: an existing `ziel` is replaced only by a complete copy and stays as
// it was when the copy fails. A new `ziel` gets the permissions of `quelle`
// less the umask.
bool datei_sicher_kopieren(const QString& quelle, const QString& ziel, QString* grund = nullptr);

// Opens `datei` (its file name) for reading. Anything but a regular file (a
// pipe, a device, a socket) is refused without opening it for good: opening a
// pipe would wait for a writer forever, a device never ends. Resource paths
// (":/...") open as usual. False when refused or when the open fails.
bool datei_zum_lesen_oeffnen(QFile& datei);

namespace intern {
// Test seam: the in-place writer stops after this many bytes as if the
// process had been killed (-1: never) or, with `mit_fehler`, as if the write failed.
struct Tdirektunterbrechung {
    qint64 nach_bytes = -1;
    bool mit_fehler = false;
};
extern Tdirektunterbrechung direktunterbrechung;
// Folder of the in-place writer's copies of old contents.
QString wiederherstellungsordner();
// The copy of the old content of `pfad` in that folder.
QString kopiename(const QString& pfad);
} // namespace intern

} // namespace platform
