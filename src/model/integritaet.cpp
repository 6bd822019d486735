// The two safety nets of the store: the group-structure check and the
// emergency save that writes the drawing once and closes the main window.
// The emergency file never replaces an older one, the drawing is written as
// it stands (the undo history is not touched), and the user hears what
// really happened after the write.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "model/anschluesse.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"

namespace model {

namespace {

// Folder of the current drawing, else the user's home folder.
QString notsicherungsordner()
{
    const QString& name = pw.speicherdialog_dateiname;
    const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (schnitt >= 0) {
        QString ordner = name.left(schnitt + 1);
        ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QFileInfo(ordner).isDir()) return ordner;
    }
    return QDir::homePath() + QLatin1Char('/');
}

// "Notsicherung.drz", or the first free "Notsicherung_<n>.drz" beside it.
QString freier_notsicherungspfad(const QString& ordner)
{
    QString pfad = ordner + QStringLiteral("Notsicherung.drz");
    for (int n = 2; QFileInfo::exists(pfad) && n < 100000; ++n)
        pfad = ordner + QStringLiteral("Notsicherung_%1.drz").arg(n);
    return pfad;
}

// The permissions of the drawing's own file (without execute bits); a
// drawing without one gives what the umask allows. The emergency copy is no
// more open than the drawing: a private drawing's copy stays private.
unsigned zeichnungsmodus(const QString& datei)
{
    struct stat st {};
    if (datei.isEmpty() || ::stat(QFile::encodeName(datei).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 0666;
    return unsigned(st.st_mode & 0666);
}

enum class Tnotsicherung { schon_erfolgt, geschrieben, fehlgeschlagen };

Tnotsicherung notsicherung_durchfuehren(QString& pfad)
{
    if (pw.notsicherung_erfolgt) return Tnotsicherung::schon_erfolgt;
    pw.notsicherung_erfolgt = 1;
    modellwerte.sicherungen_behalten = 1;
    const QString alter_name = pw.speicherdialog_dateiname;
    const unsigned modus = zeichnungsmodus(alter_name);
    QString ordner = notsicherungsordner();
    bool ok = false;
    for (int versuch = 0; versuch < 2 && !ok; ++versuch) {
        pfad = freier_notsicherungspfad(ordner);
        pw.speicherdialog_dateiname = pfad;
        const bool durchgelaufen = platform::waechter("model/integritaet/notsicherung_durchfuehren",
                                                      [&] { ok = anschluesse().zeichnungsdatei_schreiben(modus); });
        if (!durchgelaufen) {
            // The writer hook may throw (disk, memory); that counts as a failed write.
            ok = false;
        }
        // A folder that takes no file: the home folder is tried once. (A file
        // written without some of its elements is not written twice.)
        const QString heim = QDir::homePath() + QLatin1Char('/');
        if (ok || ordner == heim || QFileInfo::exists(pfad)) break;
        ordner = heim;
    }
    if (!ok) {
        pw.speicherdialog_dateiname = alter_name;
        return Tnotsicherung::fehlgeschlagen;
    }
    pw.zeichnung_geaendert = 0;
    return Tnotsicherung::geschrieben;
}

QString ergebnistext(Tnotsicherung e, const QString& pfad)
{
    if (e == Tnotsicherung::geschrieben)
        return QStringLiteral("Der Plan wurde unter ") + pfad + QStringLiteral(" gespeichert; das Programm wird beendet.");
    return QStringLiteral("Der Plan konnte nicht unter ") + pfad +
           QStringLiteral(" gespeichert werden. Bitte speichern Sie die Zeichnung unter einem anderen Namen.");
}

} // namespace

void datenstruktur_pruefen()
{
    auto& o = platform::oberflaeche();
    if (pw.dateivorgang || pw.dateizugriff || pw.einfuegeposition == 0) {
        modellwerte.stoerung_gemeldet = 0;
    } else {
        // Plain reads within the store's capacity: the walk itself cannot fail.
        bool defekt = false;
        int32_t c = 0;
        const int32_t ende = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
        for (int32_t p = 1; p <= ende && !defekt; ++p) {
            const Tobjektart a = objektart_lesen(p);
            if (a == art_gruppenanfang)
                ++c;
            else if (a == art_gruppenende && --c < 0)
                defekt = true;
        }
        if (c != 0) defekt = true;
        if (defekt) {
            const bool gemeldet = modellwerte.stoerung_gemeldet;
            o.speicherzustand_zeigen(QStringLiteral("Störung: Gruppenstruktur defekt"), true);
            modellwerte.stoerung_gemeldet = 1;
            QString pfad;
            const Tnotsicherung e = notsicherung_durchfuehren(pfad);
            if (!gemeldet && e != Tnotsicherung::schon_erfolgt)
                platform::meldung(QStringLiteral("Die Gruppenstruktur der Zeichnung ist defekt! ") +
                                      ergebnistext(e, pfad),
                                  platform::Meldungsart::warnung, platform::Knoepfe::ok);
            o.hauptfenster_schliessen();
        } else {
            modellwerte.stoerung_gemeldet = 0;
        }
    }
    if (!modellwerte.stoerung_gemeldet) o.speicherzustand_zeigen(QString(), false);
}

void notsicherung_speichern()
{
    QString pfad;
    const Tnotsicherung e = notsicherung_durchfuehren(pfad);
    if (e == Tnotsicherung::schon_erfolgt) return;
    if (!modellwerte.stoerung_gemeldet)
        platform::meldung(QStringLiteral("Schwerwiegender Systemfehler! ") + ergebnistext(e, pfad),
                          platform::Meldungsart::warnung, platform::Knoepfe::ok);
    platform::oberflaeche().hauptfenster_schliessen();
}

} // namespace model
