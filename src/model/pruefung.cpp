// The two safety nets of the store: the group-structure check and the
// emergency save that writes the drawing once and closes the main window.

#include "model/anschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

namespace model {

namespace {
// Keeps the folder of the current file and replaces only the file name. Without a separator
// lastIndexOf gives -1, left(0) is empty and the bare name remains. Applied to its own result it
// gives the same path again.
QString notsicherungspfad()
{
    const QString& name = pw.speicherdialog_dateiname;
    const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.left(schnitt + 1) + QStringLiteral("Notsicherung.drz");
}
} // namespace

// Walks the objects from position 1 and counts open groups. It also keeps stoerung_gemeldet, which
// limits the message to one per disturbance and tells notsicherung_speichern whether the user
// already knows.
void datenstruktur_pruefen()
{
    const QString pfad = notsicherungspfad();
    // During file work, or with an empty drawing, nothing is checked and an earlier disturbance
    // counts as over.
    if (pw.dateivorgang || pw.dateizugriff || pw.einfuegeposition == 0) {
        pw.stoerung_gemeldet = 0;
    } else {
        bool ausnahme = false;
        bool defekt = false;
        try {
            int32_t c = 0;
            // The insert position is capped by the capacity, so a wrong value cannot lead the walk
            // past the store.
            const int32_t ende = std::min(pw.einfuegeposition, speicher.positionskapazitaet);
            for (int32_t p = 1; p <= ende && !defekt; ++p) {
                // An end without a beginning is a defect at once, even if the totals match: end,
                // begin takes c to -1 at the first object. Begin, begin, end leaves c at 1 and is
                // caught after the loop.
                const Tobjektart a = objektart_lesen(p);
                if (a == art_gruppenanfang)
                    ++c;
                else if (a == art_gruppenende && --c < 0)
                    defekt = true;
            }
            if (c != 0) defekt = true;
        } catch (...) {
            ausnahme = true;
        }
        auto& o = platform::oberflaeche();
        if (ausnahme) {
            if (!pw.stoerung_gemeldet)
                platform::meldung(QStringLiteral("Schwerer Fehler in der Datenstruktur! Der Plan wird unter ") + pfad +
                                      QStringLiteral(" gespeichert und das Programm beendet"),
                                  platform::Meldungsart::warnung, platform::Knoepfe::ok);
            o.speicherzustand_zeigen(QStringLiteral("Störung: schwerer Fehler in der Datenstruktur"), true);
            // Has to be set before the save, which would otherwise show a second message of its
            // own.
            pw.stoerung_gemeldet = 1;
            notsicherung_speichern();
        } else if (defekt) {
            if (!pw.stoerung_gemeldet)
                platform::meldung(QStringLiteral("Die Gruppenstruktur der Zeichnung ist defekt! Die Zeichnung wird unter ") +
                                      pfad + QStringLiteral(" gespeichert und das Programm beendet"),
                                  platform::Meldungsart::warnung, platform::Knoepfe::ok);
            o.speicherzustand_zeigen(QStringLiteral("Störung: Gruppenstruktur defekt"), true);
            pw.stoerung_gemeldet = 1;
            notsicherung_speichern();
            // Still needed on a repeated defect, when notsicherung_speichern returns before its
            // own close request.
            o.hauptfenster_schliessen();
        } else {
            pw.stoerung_gemeldet = 0;
        }
    }
    if (!pw.stoerung_gemeldet) platform::oberflaeche().speicherzustand_zeigen(QString(), false);
}

void notsicherung_speichern()
{
    // The step during which the failure happened is not written.
    if (pw.undoschritt > INT8_MIN) pw.undoschritt = int8_t(pw.undoschritt - 1);
    if (pw.notsicherung_erfolgt) return;
    // Set before the message and the writing, so a further call in the meantime returns above
    // instead of starting a second save.
    pw.notsicherung_erfolgt = 1;
    pw.sicherungen_behalten = 1;
    const QString pfad = notsicherungspfad();
    if (!pw.stoerung_gemeldet)
        platform::meldung(QStringLiteral("Schwerwiegender Systemfehler! Der Plan wird unter ") + pfad +
                              QStringLiteral(" gespeichert und das Programm beendet!"),
                          platform::Meldungsart::warnung, platform::Knoepfe::ok);
    // The file name is redirected before the writing and is not restored afterwards.
    pw.speicherdialog_dateiname = pfad;
    anschluesse().zeichnungsdatei_schreiben();
    pw.zeichnung_geaendert = 0;
    pw.sicherungen_behalten = 1;
    platform::oberflaeche().hauptfenster_schliessen();
}

} // namespace model
