// Shutdown: the close query in every exit mode, saving before closing, the
// settings and the window placement written, the restart; the dialog factory;
// changed macro sources offered for saving first.

#include "fenster_test.h"
#include "getoetetes_speichern.h"
#include "files/einstellungen.h"
#include "macro/forms/makroeditor.h"
#include "mainwindow/dialogfabrik.h"
#include "mainwindow/fenster_makros.h"
#include "input/fensterwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/zustand.h"
#include "waechter_erwartet.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPointer>
#include <QTextEdit>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>


using model::pw;
using platform::Antwort;

namespace {

// Runs the main window to its end through close(), FormClose() and Reset1Click() and checks what
// is left behind: files on disk, registry values, exit codes and messages. A test first scripts
// the user through antworten (the button for each question) and speicherziel (the path picked in
// the save dialog), then acts, then reads meldungen, vorschlaege, beendet and neustarts. Those
// members come from the fixture and pw is shared by the whole program, so script and state must be
// set before the call under test.
class FensterEnde : public Fenstertest {
protected:
    // Gives a window with one unsaved line. The line goes straight into the model, so the undo
    // step and the changed flag are set by hand. As the tests show, modus 0 saves without asking,
    // 1 asks first and 2 closes without asking or saving.
    TFenster& geaendert_starten(uint8_t modus)
    {
        TFenster& f = starten();
        f.FormActivate();
        pw.beenden_speichermodus = modus;
        model::linie_hinzufuegen(0, 10, 10, 50, 50);
        model::undoschritt_setzen(pw.einfuegeposition, 1);
        pw.undoschritt = 1;
        pw.zeichnung_geaendert = 1;
        // Cleared last, so that a test counts only the messages its own actions cause, not those
        // of the start.
        meldungen.clear();
        return f;
    }
    // Looks only for the file, not at its content. It proves a write only if the file was absent
    // before, so a test that closes repeatedly has to remove it in between.
    bool einstellungen_geschrieben() const { return QFile::exists(files::ini_dateiname()); }
    // Changed and saved as "haus.drz" through "Speichern unter".
    TFenster& als_haus_gespeichert()
    {
        TFenster& f = geaendert_starten(0);
        // The path must be set before the click, because the save dialog is answered from it
        // during Sichernunter1Click().
        speicherziel = pfad("haus.drz");
        f.Sichernunter1Click();
        return f;
    }
    // Returns a marker for a file that cannot be opened, so that a missing file differs from an
    // empty one. Two missing files would still compare equal, so check the first reading against
    // the marker before using it as a reference.
    static QByteArray lesen(const QString& p)
    {
        QFile d(p);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray("<fehlt>");
    }
};

TEST_F(FensterEnde, UnveraendertSchliesstOhneFrageUndSchreibtEinstellungen)
{
    for (uint8_t modus : {0, 1, 2}) {
        SCOPED_TRACE(int(modus));
        // The previous pass has written this file; if it stayed, the check for written settings
        // would pass even when this close wrote nothing.
        QFile::remove(files::ini_dateiname());
        TFenster& f = starten();
        f.FormActivate();
        pw.beenden_speichermodus = modus;
        meldungen.clear();
        beendet.clear();
        EXPECT_TRUE(f.close());
        EXPECT_TRUE(meldungen.empty());
        EXPECT_TRUE(einstellungen_geschrieben());
        ASSERT_EQ(beendet.size(), 1u);
        EXPECT_EQ(beendet[0], 0);
        EXPECT_TRUE(platform::registry_wert_vorhanden("Fenster", "Width"));
        // Destroys the window before the next pass starts another; f dangles from here on. Without
        // "::" the name means the fixture's member, while "fenster::" still finds the namespace,
        // since lookup before "::" ignores variables.
        fenster.reset();
    }
}

// A settings file that is a link to nothing is neither read nor written at
// the end: the file it points to is not created, and the user is told once.
TEST_F(FensterEnde, EinstellungsdateiAlsVerweisInsLeereLegtKeinZielAn)
{
    const struct {
        const char* was;
        // A plain function pointer, to which lambdas without a capture convert. The path is asked
        // for inside the loop, not when the table is built.
        QString (*datei)();
    } faelle[] = {
        {"Einstellungsdatei", [] { return files::ini_dateiname(); }},
        {"Registrierdatei", [] { return platform::registry_datei(); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString datei = fall.datei();
        const QString ziel = pfad(QStringLiteral("ziel-") + QString::fromUtf8(fall.was) + ".ini");
        // QFile::link does not overwrite an existing name, so a file left there would make the
        // link fail.
        QFile::remove(datei);
        ASSERT_TRUE(QFile::link(ziel, datei));
        // SetUp() has already run once for this test. The program state is dropped and built again
        // after the link is in place, so that the start meets the link and not values loaded
        // earlier.
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
        meldungen.clear();
        TFenster& f = starten();
        f.FormActivate();
        EXPECT_TRUE(f.close());
        fenster.reset();
        // The two checks cover two ways of writing: writing through the link would create the
        // target, and replacing the file by renaming a new one over it would turn the link into a
        // regular file.
        EXPECT_FALSE(QFileInfo::exists(ziel));
        EXPECT_TRUE(QFileInfo(datei).isSymLink());
        int genannt = 0;
        // Path and wording must occur in the same message, so other messages do not count. Exactly
        // one is wanted although the file matters both at the start and at the end.
        for (const auto& m : meldungen)
            if (m.text.contains(QDir::toNativeSeparators(datei)) && m.text.contains("ist ein Verweis auf")) ++genannt;
        EXPECT_EQ(genannt, 1);
        // Removes the link itself, not a target, and so leaves the name free for the next case.
        QFile::remove(datei);
    }
}

TEST_F(FensterEnde, FrageNeinSchliesstOhneSpeichernUndLoeschtDieAutosicherung)
{
    TFenster& f = geaendert_starten(1);
    pw.autosicherung_loeschen = 1;
    fenster::fensterwerte.autosicherungsdatei = pfad("a_autosave.drz");
    fenster::fensterwerte.autosicherungskopie = pfad("a_autosave.BAK");
    // Opening for writing is enough to create the two files empty; they must exist beforehand, or
    // their absence after closing would prove nothing.
    for (const QString& d : {fenster::fensterwerte.autosicherungsdatei, fenster::fensterwerte.autosicherungskopie}) {
        QFile q(d);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    }
    antworten = {Antwort::nein};
    EXPECT_TRUE(f.close());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Wollen Sie die aktuelle Zeichnung jetzt speichern?"));
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein_abbrechen);
    EXPECT_TRUE(vorschlaege.empty());
    EXPECT_FALSE(QFile::exists(fenster::fensterwerte.autosicherungsdatei));
    EXPECT_FALSE(QFile::exists(fenster::fensterwerte.autosicherungskopie));
    EXPECT_TRUE(einstellungen_geschrieben());
}

TEST_F(FensterEnde, AbbrechenBehaeltDasProgrammOffen)
{
    TFenster& f = geaendert_starten(1);
    antworten = {Antwort::abbrechen};
    // QWidget::close() returns false when the window refuses the close event. The checks below
    // show that the refusal comes before any side effect: no exit code, no settings file, and the
    // one line from geaendert_starten() is still there.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(beendet.empty());
    EXPECT_FALSE(einstellungen_geschrieben());
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(pw.objektanzahl, 1);
}

TEST_F(FensterEnde, AbgebrochenerSpeicherdialogBehaeltDasProgrammOffen)
{
    // "Ask": Yes, then the save-as dialog of a new drawing is cancelled.
    TFenster& f = geaendert_starten(1);
    antworten = {Antwort::ja};
    // An empty path stands for a cancelled save dialog.
    speicherziel.clear();
    EXPECT_FALSE(f.close());
    ASSERT_EQ(vorschlaege.size(), 1u);
    EXPECT_EQ(vorschlaege[0], QStringLiteral(".drz")); // a new drawing proposes just the extension
    EXPECT_TRUE(beendet.empty());
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    // The first window has to go before geaendert_starten() builds the second; f must not be used
    // after this.
    fenster.reset();
    // "Save without asking" on a new drawing opens the dialog at once.
    TFenster& g = geaendert_starten(0);
    vorschlaege.clear();
    EXPECT_FALSE(g.close());
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(vorschlaege.size(), 1u);
    EXPECT_TRUE(beendet.empty());
}

TEST_F(FensterEnde, ModusZweiSchliesstOhneFrage)
{
    TFenster& f = geaendert_starten(2);
    EXPECT_TRUE(f.close());
    // The drawing still counts as changed here, so silence shows that mode 2 discards the changes
    // rather than that there was nothing to ask.
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(vorschlaege.empty());
}

TEST_F(FensterEnde, JaSpeichertUnterDemGewaehltenNamenUndSchliesst)
{
    TFenster& f = geaendert_starten(1);
    antworten = {Antwort::ja};
    // Another extension becomes ".DRZ".
    speicherziel = pfad("plan.pla");
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(QFile::exists(pfad("plan.DRZ")));
    EXPECT_FALSE(QFile::exists(pfad("plan.pla")));
    // The list of recent files must hold the name really written, "plan.DRZ", not the chosen
    // "plan.pla", which does not exist.
    EXPECT_EQ(pw.letzte_dateien[0], pfad("plan.DRZ"));
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_TRUE(f.aktion("Sichern1")->isEnabled());
}

TEST_F(FensterEnde, GespeicherteZeichnungWirdOhneDialogErneutGesichert)
{
    TFenster& f = geaendert_starten(0);
    speicherziel = pfad("haus.drz");
    f.Sichernunter1Click();
    ASSERT_TRUE(QFile::exists(pfad("haus.drz")));
    EXPECT_EQ(f.windowTitle(), platform::systemtexte().fenstertitel + " - " + pfad("haus.drz"));
    // Changed again: "save without asking" writes to the same file, with a backup.
    pw.sicherheitskopie = 1;
    // After the first save the drawing counts as unchanged. Without setting the flag again,
    // closing would have nothing to save and no backup would appear.
    pw.zeichnung_geaendert = 1;
    vorschlaege.clear();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(vorschlaege.empty());
    EXPECT_TRUE(QFile::exists(pfad("haus.BAK")));
    EXPECT_TRUE(QFile::exists(pfad("haus.drz")));
}

// The backup cannot be made (a folder stands where it would go): the user
// learns which and why and decides; "Nein" keeps the drawing's file as it
// was, also when closing, "Ja" saves without a backup.
TEST_F(FensterEnde, MisslungeneSicherheitskopieFragtVorDemUeberschreiben)
{
    TFenster& f = als_haus_gespeichert();
    const QByteArray alt = lesen(pfad("haus.drz"));
    ASSERT_NE(alt, QByteArray("<fehlt>"));
    ASSERT_TRUE(QDir(ordner.path()).mkdir("haus.BAK"));
    pw.sicherheitskopie = 1;
    // A second line makes the drawing differ from the saved bytes. The flag alone would not do:
    // the file saved after "Ja" could equal alt, and the comparison at the end would fail.
    model::linie_hinzufuegen(0, 20, 20, 80, 20);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    pw.zeichnung_geaendert = 1;

    meldungen.clear();
    antworten = {Antwort::nein};
    ASSERT_TRUE(f.aktion("Sichern1")->isEnabled());
    f.aktion("Sichern1")->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith("Die Sicherheitskopie " + pfad("haus.BAK") + " konnte nicht angelegt werden."))
        << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains("Trotzdem ohne Sicherheitskopie speichern?"));
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
    EXPECT_EQ(lesen(pfad("haus.drz")), alt);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);

    // Closing with "save without asking": "Nein" keeps the program open.
    meldungen.clear();
    antworten = {Antwort::nein};
    EXPECT_FALSE(f.close());
    // als_haus_gespeichert() sets mode 0, so closing does not ask whether to save. The one message
    // is the question about the backup, and its "Nein" has to stop the close as well as the save.
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(beendet.empty());
    EXPECT_EQ(lesen(pfad("haus.drz")), alt);

    meldungen.clear();
    antworten = {Antwort::ja};
    f.aktion("Sichern1")->trigger();
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_NE(lesen(pfad("haus.drz")), alt);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_TRUE(QFileInfo(pfad("haus.BAK")).isDir());
}

// Saving a private drawing beside an older, open backup: the backup now
// holds the private drawing and becomes private too. A user's file that looks
// like a temporary of ours but for a line break at its end stays.
TEST_F(FensterEnde, AlteOffeneSicherheitskopieWirdPrivatWieDieZeichnung)
{
    // Yields the permission bits without the file type. A missing file gives -1, which cannot
    // equal an expected mode such as 0600.
    auto modus = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? mode_t(st.st_mode & 07777) : mode_t(-1);
    };
    TFenster& f = als_haus_gespeichert();
    ASSERT_EQ(::chmod(QFile::encodeName(pfad("haus.drz")).constData(), 0600), 0);
    // Read before the change below: the backup has to hold the version before the save, so these
    // are the bytes expected in haus.BAK.
    const QByteArray privat = lesen(pfad("haus.drz"));
    {
        QFile b(pfad("haus.BAK"));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("alte Fassung");
    }
    // Set explicitly, because the mode of a newly created file depends on the umask of the process
    // running the tests.
    ASSERT_EQ(::chmod(QFile::encodeName(pfad("haus.BAK")).constData(), 0644), 0);
    // In common regular expressions "$" also matches before a final line break. This name
    // therefore tells a test of the whole name from one that ignores the trailing "\n" and would
    // delete the user's file.
    const QString notiz = pfad(".notiz.dralmin-tmp-" + QString::number(beendeter_prozess()) + "-abc123\n");
    {
        QFile n(notiz);
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        n.write("vom Nutzer");
    }

    pw.sicherheitskopie = 1;
    model::linie_hinzufuegen(0, 20, 20, 80, 20);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    pw.zeichnung_geaendert = 1;
    meldungen.clear();
    f.aktion("Sichern1")->trigger();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_EQ(lesen(pfad("haus.BAK")), privat);
    EXPECT_EQ(modus(pfad("haus.BAK")), mode_t(0600));
    EXPECT_EQ(modus(pfad("haus.drz")), mode_t(0600));
    EXPECT_EQ(lesen(notiz), QByteArray("vom Nutzer"));
}

TEST_F(FensterEnde, GescheitertesSpeichernBehaeltDasProgrammOffen)
{
    TFenster& f = geaendert_starten(1);
    antworten = {Antwort::ja};
    // A folder that does not exist: the file cannot be written.
    speicherziel = pfad("fehlt/plan.drz");
    EXPECT_FALSE(f.close());
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_FALSE(QFile::exists(pfad("fehlt/plan.DRZ")));
    EXPECT_TRUE(beendet.empty());
    EXPECT_GE(meldungen.size(), 2u); // the question and the failure
}

TEST_F(FensterEnde, GescheitertesSpeichernMitSicherheitskopieBehaeltDieDatei)
{
    Twaechter_erwartet erwartet("files/zeichnungsdatei_schreiben/zeichnungsdatei_schreiben");
    TFenster& f = geaendert_starten(0);
    speicherziel = pfad("haus.drz");
    f.Sichernunter1Click();
    QFile alt(pfad("haus.drz"));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    const QByteArray vorher = alt.readAll();
    alt.close();
    pw.sicherheitskopie = 1;
    pw.zeichnung_geaendert = 1;
    {
        // The limit lives only in this block, so it covers the save made by close() and not the
        // reading back below.
        Tgroessengrenze voll(1000);
        EXPECT_FALSE(f.close());
    }
    QFile danach(pfad("haus.drz"));
    ASSERT_TRUE(danach.open(QIODevice::ReadOnly));
    // With backups on, the old file may already have been moved or copied when writing fails.
    // Whatever the order, haus.drz must afterwards hold its former bytes, not a part of the new
    // ones.
    EXPECT_EQ(danach.readAll(), vorher);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
}

TEST_F(FensterEnde, PlatzierungWirdGeschrieben)
{
    TFenster& f = starten();
    f.setGeometry(30, 40, 900, 650);
    f.FormClose();
    // Compared with the position the window reports, not with 30, since a window system may place
    // it elsewhere. The size is expected exactly as set.
    EXPECT_EQ(platform::registry_lesen("Fenster", "Left", ""), QString::number(f.geometry().x()));
    EXPECT_EQ(platform::registry_lesen("Fenster", "Width", ""), QStringLiteral("900"));
    EXPECT_EQ(platform::registry_lesen("Fenster", "Height", ""), QStringLiteral("650"));
    // The default is the opposite of the expected value, so a missing entry fails the test instead
    // of passing by its default. The check of "Visible" below does the same the other way round.
    EXPECT_FALSE(platform::registry_wahrheitswert_lesen("Fenster", "Maximal", true));
    // Without a layer manager nothing is written for it.
    EXPECT_FALSE(platform::registry_wert_vorhanden("Ebenenmanager", "Left"));
    // Stands in for a layer manager. Of the five values, 400 must arrive as "Height" and the final
    // true as "Visible", which shows that the fields are not mixed up on the way to the registry.
    fenster::fensteranschluesse().ebenenmanager_platzierung = [] {
        return std::optional<fenster::Tfensterplatzierung>({5, 6, 300, 400, true});
    };
    f.FormClose();
    EXPECT_EQ(platform::registry_lesen("Ebenenmanager", "Height", ""), QStringLiteral("400"));
    EXPECT_TRUE(platform::registry_wahrheitswert_lesen("Ebenenmanager", "Visible", false));
}

TEST_F(FensterEnde, NeustartSchreibtEinstellungenUndStartetNeu)
{
    TFenster& f = starten();
    f.Reset1Click();
    EXPECT_EQ(neustarts, 1);
    EXPECT_TRUE(einstellungen_geschrieben());
    ASSERT_EQ(beendet.size(), 1u);
    EXPECT_EQ(beendet[0], 0);
}

TEST_F(FensterEnde, NeustartOhneGesicherteZeichnungUnterbleibt)
{
    TFenster& f = geaendert_starten(1);
    speicherziel.clear(); // the save-as dialog is cancelled
    f.Reset1Click();
    EXPECT_EQ(neustarts, 0);
    EXPECT_TRUE(beendet.empty());
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
}

TEST_F(FensterEnde, TemporaereDateienWerdenBeimAufraeumenGeloescht)
{
    TFenster& f = starten();
    QFile bkp(platform::programmpfad_mit_endung(".bkp"));
    ASSERT_TRUE(bkp.open(QIODevice::WriteOnly));
    bkp.close();
    f.Aufraeumen();
    EXPECT_FALSE(bkp.exists());
}

// ---- Dialog factory ----

class FensterDialoge : public Fenstertest {
protected:
    // Registers a factory for four names; each makes an empty dialog that carries its name and
    // counts itself in erzeugt. The lambdas keep this, so they may be called only while the
    // fixture lives. Keeping n is fine, as it points to a string literal.
    void SetUp() override
    {
        Fenstertest::SetUp();
        for (const char* n : {"info", "stifte", "vermassung", "linien_form"})
            fenster::dialog_registrieren(n, [this, n](QWidget* eltern) {
                auto* d = new QDialog(eltern);
                d->setObjectName(n);
                ++erzeugt;
                return d;
            });
    }
    int erzeugt = 0;
};

TEST_F(FensterDialoge, NameInJederSchreibweise)
{
    TFenster& f = starten({}, false);
    EXPECT_TRUE(f.dialog_erzeugen("Info"));
    ASSERT_NE(f.aktueller_dialog(), nullptr);
    EXPECT_EQ(f.aktueller_dialog()->objectName(), QStringLiteral("info"));
    EXPECT_EQ(fenster::dialogreferenz("info"), f.aktueller_dialog());
    // A fresh box each time: the previous one is freed.
    QPointer<QWidget> erste = f.aktueller_dialog();
    EXPECT_TRUE(f.dialog_erzeugen("INFO"));
    // A QPointer turns null when its object is destroyed, so this shows that the old dialog is
    // already gone when dialog_erzeugen() returns, not merely hidden.
    EXPECT_TRUE(erste.isNull());
    EXPECT_EQ(erzeugt, 2);
}

TEST_F(FensterDialoge, DerNaechsteGibtDenVorigenFreiOhneHaengendeReferenz)
{
    TFenster& f = starten({}, false);
    ASSERT_TRUE(f.dialog_erzeugen("vermassung"));
    QPointer<QWidget> bemassung = f.aktueller_dialog();
    ASSERT_TRUE(f.dialog_erzeugen("stifte"));
    EXPECT_TRUE(bemassung.isNull());
    EXPECT_EQ(fenster::dialogreferenz("vermassung"), nullptr);
    EXPECT_NE(fenster::dialogreferenz("stifte"), nullptr);
    // Unknown names and names without a form free the previous one and give false.
    EXPECT_FALSE(f.dialog_erzeugen("gibtsnicht"));
    // The failed request has still freed "stifte" and cleared its reference. A caller must not
    // expect the previous dialog to survive an unsuccessful call.
    EXPECT_EQ(f.aktueller_dialog(), nullptr);
    EXPECT_EQ(fenster::dialogreferenz("stifte"), nullptr);
    EXPECT_FALSE(f.dialog_erzeugen("zeichnungsstatistik"));
    // A dialog of the table that no subsystem provides yet creates nothing.
    EXPECT_FALSE(f.dialog_erzeugen("folieneu"));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(FensterDialoge, ZweiteInstanzEinerStartformFaelltAufDieStartformZurueck)
{
    TFenster& f = starten({}, false);
    QDialog startform;
    fenster::startform_setzen("linien_form", &startform);
    EXPECT_EQ(fenster::dialogreferenz("linien_form"), &startform);
    ASSERT_TRUE(f.dialog_erzeugen("linien_form"));
    // The second instance takes over the reference while it exists. Once dialog_freigeben()
    // removes it, the same name must lead back to the start form, neither to null nor to the freed
    // dialog.
    EXPECT_NE(fenster::dialogreferenz("linien_form"), &startform);
    EXPECT_EQ(fenster::dialogreferenz("linien_form"), f.aktueller_dialog());
    f.dialog_freigeben();
    EXPECT_EQ(fenster::dialogreferenz("linien_form"), &startform);
}

TEST_F(FensterDialoge, ErzeugungsfehlerMeldetUndSichertNotfalls)
{
    Twaechter_erwartet erwartet("mainwindow/fenster/dialog_erzeugen");
    // The return type has to be written out: the body only throws, so the compiler would deduce
    // void and the lambda would not fit a factory returning a widget.
    fenster::dialog_registrieren("gruppendialog", [](QWidget*) -> QWidget* { throw std::runtime_error("kaputt"); });
    TFenster& f = starten({}, false);
    EXPECT_FALSE(f.dialog_erzeugen("Gruppendialog"));
    EXPECT_TRUE(meldung_enthaelt("FATAL ERROR: Can not create Form gruppendialog"));
}

} // namespace

namespace {

TEST_F(FensterEnde, SpeichernUnterSchlaegtDenEigenenNamenVorAuchMitPunktImOrdner)
{
    TFenster& f = starten();
    // The folder name contains a dot too. Cutting at the first dot of the path would propose
    // "Haus.drz"; only the ending of the file name may be replaced, giving "Haus.alt/plan.drz".
    pw.speicherdialog_dateiname = pfad("Haus.alt/plan.pla");
    speicherziel.clear();
    f.Sichernunter1Click();
    ASSERT_EQ(vorschlaege.size(), 1u);
    EXPECT_EQ(vorschlaege[0], pfad("Haus.alt/plan.drz"));
    EXPECT_EQ(fenster::fensterwerte.speichern_abgebrochen, 1);
}

} // namespace

// A changed source in the macro editor is offered for saving before the
// program ends or restarts; Abbrechen keeps the program, and the source, open.
TEST_F(FensterEnde, GeaenderterMakroquelltextWirdVorDemEndeErfragt)
{
    TFenster& f = starten();
    knopf("Editor1");
    TMakroeditor* e = fenster::makroeditor(f);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    e->findChild<QAbstractButton*>(QStringLiteral("spbNew"))->click();
    e->quelltext()->setPlainText(QStringLiteral("1 2 ADD"));
    // "Nein" while closing only the editor hides it and keeps the changed source. The main window
    // therefore has to find unsaved text in an editor that is no longer visible.
    antworten = {Antwort::nein};
    e->close();
    ASSERT_FALSE(e->isVisible()) << "closed with Nein, the tab stays";
    const QString ziel = pfad("Summe.QDQ");
    QStringList gefragt;
    // The editor's hooks outlive the test: the real dialog comes back after it.
    const auto speichern_vorher = makroeditordialoge().speichern;
    // The replacement refers to local variables of this test, so it must not be called after the
    // test has ended.
    makroeditordialoge().speichern = [&](const QString&, const QString&, int& typ) {
        gefragt << ziel;
        typ = 1;
        return ziel;
    };

    meldungen.clear();
    // One answer for close() and one for Reset1Click(). Two messages in total show that each way
    // out asks once and stops at the first "Abbrechen".
    antworten = {Antwort::abbrechen, Antwort::abbrechen};
    EXPECT_FALSE(f.close());
    f.Reset1Click();
    EXPECT_EQ(neustarts, 0);
    EXPECT_TRUE(beendet.empty());
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein_abbrechen);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("wurde geändert")));
    EXPECT_FALSE(einstellungen_geschrieben());
    EXPECT_EQ(e->quelltextanzahl(), 1);

    antworten = {Antwort::ja};
    EXPECT_TRUE(f.close());
    // Put back before the next ASSERT, since a failing ASSERT leaves the test at once.
    makroeditordialoge().speichern = speichern_vorher;
    // One request in all: the two cancelled attempts must not have reached the save dialog.
    ASSERT_EQ(gefragt.size(), 1);
    QFile datei(ziel);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), "1 2 ADD");
    ASSERT_EQ(beendet.size(), 1u);
}

// The settings file, the pattern library and the registry file through a
// link to a socket, or far too large: the window starts with the defaults,
// says so once for each, and at its end writes over none.
TEST_F(FensterEnde, EinstellungsdateienDieKeineSindBleibenUnberuehrt)
{
    const QString registry = platform::registry_datei();
    const QString socketdatei = pfad("sock");
    {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray n = QFile::encodeName(socketdatei);
        // Strictly smaller, so that a zero byte remains after the copied name; a{} has already
        // filled the array with zeros.
        ASSERT_LT(size_t(n.size()), sizeof(a.sun_path));
        std::memcpy(a.sun_path, n.constData(), size_t(n.size()));
        // bind() creates the socket file, and closing the descriptor does not remove it. What
        // stays is a name of type socket with nobody listening.
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        ::close(s);
    }
    ASSERT_TRUE(QFile::link(socketdatei, registry));
    const QString ini = files::ini_dateiname();
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Dateien]\r\n");
        // 5 << 20 is 5 * 1048576 = 5242880 bytes, above the 4 MB (4194304) named in the message.
        // The file begins with a section header, so its size is what rules it out.
        ASSERT_TRUE(f.resize(5 << 20));
    }
    // The pattern library, read at every start.
    const QString muster = platform::konfigurationsordner() + "standard.dlm";
    {
        QFile f(muster);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DLM\r\nMuster\r\n");
        ASSERT_TRUE(f.resize(5 << 20));
    }
    // stat() follows links, so for the registry path it gives the type of the socket behind the
    // link. Whether the link itself survived needs the separate isSymLink() check.
    const auto art = [](const QString& p) {
        struct stat st {};
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & S_IFMT) : -1;
    };
    TFenster& f = starten();
    f.FormActivate();
    EXPECT_TRUE(f.isVisible());
    pw.beenden_speichermodus = 2;
    EXPECT_TRUE(f.close());
    ASSERT_EQ(beendet.size(), 1u);
    EXPECT_EQ(art(registry), S_IFSOCK);
    EXPECT_TRUE(QFileInfo(registry).isSymLink());
    EXPECT_EQ(art(ini), S_IFREG);
    EXPECT_EQ(QFileInfo(ini).size(), 5 << 20);
    QStringList texte;
    // The messages were not cleared after the start, so the list covers the whole run. Comparing
    // it with exactly three texts shows one message for each file, no repetition at the end and
    // nothing else.
    for (const auto& m : meldungen) texte << m.text;
    texte.sort();
    const QString ende = QStringLiteral(". Sie wird weder gelesen noch überschrieben; es gelten die Vorgaben.");
    EXPECT_EQ(QFileInfo(muster).size(), 5 << 20);
    QStringList erwartet = {
        "Die Einstellungsdatei " + QDir::toNativeSeparators(ini) +
            " ist größer als 4 MB und damit keine Einstellungsdatei" + ende,
        "Die Einstellungsdatei " + QDir::toNativeSeparators(muster) +
            " ist größer als 4 MB und damit keine Einstellungsdatei" + ende,
        "Die Einstellungsdatei " + QDir::toNativeSeparators(registry) +
            " ist keine gewöhnliche Datei (ein Gerät, eine Pipe, ein Socket oder ein Ordner, auch hinter einem "
            "Verweis)" + ende,
    };
    // Both lists are sorted, because the order in which the files are read is not part of what is
    // tested.
    erwartet.sort();
    EXPECT_EQ(texte, erwartet);
}
