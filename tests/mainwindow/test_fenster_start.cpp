// Start-up: the creation handler's stages and messages, the window
// initialisation, the hatch code, the window placement and the command line.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "files/dateiwerte.h"
#include "files/forms/oeffnen_dialog.h"
#include "layers_views_print/ansicht.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "macro/makrocompiler.h"
#include "macro/makrowerte.h"
#include "model/programmwerte.h"
#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/sicher_schreiben.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "platform/zwischenablage.h"
#include "render/schraffurdefinition.h"
#include "tools/werkzeugpalette.h"
#include "waechter_erwartet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <array>
#include <functional>
#include <sys/stat.h>

using model::pw;

namespace {

using FensterStart = Fenstertest;

// The baseline for the other start tests: window created, first activation done, no parameter
// given. Nothing may be reported and the program may not end.
TEST_F(FensterStart, OhneParameterEineLeereNeueZeichnung)
{
    TFenster& f = starten();
    f.FormActivate();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(beendet.empty());
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_EQ(pw.aktuelle_unterebene, 1);
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Ebene 1"));
    EXPECT_TRUE(pw.ebenennamen[2].isEmpty());
    EXPECT_EQ(pw.unterebenennamen[1][1], QStringLiteral("Unterebene 1"));
    EXPECT_TRUE(pw.unterebenennamen[1][2].isEmpty());
    EXPECT_EQ(pw.blattanzahl, 1);
    EXPECT_EQ(pw.aktuelles_blatt, 1);
    EXPECT_EQ(pw.einfuegeposition, 0);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_TRUE(pw.speicherdialog_dateiname.isEmpty());
    EXPECT_EQ(f.windowTitle(), platform::systemtexte().fenstertitel_neu);
    EXPECT_FALSE(f.aktion("Sichern1")->isEnabled());
    EXPECT_EQ(f.ebenenliste()->count(), 1);
    EXPECT_EQ(f.ebenenliste()->currentText(), QStringLiteral("Ebene 1"));
    // The origin lies 20 mm inside the sheet's lower left corner.
    EXPECT_DOUBLE_EQ(pw.nullpunkt_x, pw.blatt_x + 20);
    // Y grows downwards, so the lower edge is blatt_y plus the height. With a sheet 210 high at
    // 4895 the origin lies at 4895 + 210 - 20 = 5085.
    EXPECT_DOUBLE_EQ(pw.nullpunkt_y, pw.blatt_y + pw.blatthoehe - 20);
    EXPECT_EQ(pw.weltbreite, 10000);
    // Folders of the program and the clipboard formats.
    EXPECT_EQ(fenster::fensterwerte.symbolinformationsordner, platform::programmordner() + "Symbolinformationen/");
    EXPECT_EQ(pw.linienmusterdatei, platform::programmordner() + "standard.dlm");
    EXPECT_TRUE(fenster::fensterwerte.clipdatei.endsWith("/drclip.tmp"));
    EXPECT_EQ(platform::clipformat_mime(fenster::fensterwerte.clipformat_zeichnung), QStringLiteral("application/x-drc-format"));
    EXPECT_EQ(platform::clipformat_mime(fenster::fensterwerte.clipformat_fremd), QStringLiteral("application/x-zkx-format"));
    EXPECT_EQ(pw.doppelpuffer, 1);
    EXPECT_EQ(pw.undotiefe, 50);
    EXPECT_EQ(tools::palettenwerte.letzte_hilfslinienfunktion, 802);
    // Grid and rulers start off, whatever their buttons were stored as.
    EXPECT_EQ(pw.rasterfang, 0);
    EXPECT_EQ(pw.lineal_sichtbar, 0);
    EXPECT_EQ(fenster::fensterwerte.komplexe_linienstile[91][3], 1);
    EXPECT_EQ(fenster::fensterwerte.komplexe_linienstile[91][4], -32768);
    EXPECT_EQ(fenster::fensterwerte.komplexe_linienstile[120][7], 512);
    EXPECT_EQ(pw.farbpalette[14], platform::farbe_rgb(255, 128, 0));
    // The timer is left running by the start; its tick launches the autostart macro once the
    // drawing surface is visible.
    EXPECT_TRUE(f.timer("Timer7")->isActive());
}

// The hook runs before each stage with its number, and an exception from it stands for a failure
// of that stage. The start must catch it per stage, report its number and go on with the next one.
TEST_F(FensterStart, JedeGescheiterteStartstufeMeldetSichUndDerStartGehtWeiter)
{
    Twaechter_erwartet erwartet("mainwindow/fenster_start/startstufe");
    for (int stufe = 1; stufe <= 11; ++stufe) {
        SCOPED_TRACE(stufe);
        // The old window goes before the state it uses is reset. SetUp() then prepares the fixture
        // anew, and the hook is set after that but before starten(), since the stages run in
        // there.
        fenster.reset();
        meldungen.clear();
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
        fenster::fensteranschluesse().vor_stufe = [stufe](int s) {
            // The start stages use 1 to 11 here and the initialisation stages 101 to 105, so a
            // number hits one stage of one group.
            if (s == stufe) throw std::runtime_error("Probe");
        };
        TFenster& f = starten({}, false);
        // Exactly one message also shows that the failure did not make a later stage fail in turn.
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Startfehler %1").arg(stufe));
        EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ok);
        // The stages after the failing one ran.
        if (stufe != 8) {
            EXPECT_FALSE(fenster::fensterwerte.tempordner.isEmpty());
        }
        // Each of these checks is left out for the one stage whose failure may leave the value
        // unset: 8 for the temporary folder, 10 for the world width, 3 for the hatch code.
        if (stufe != 10) {
            EXPECT_EQ(pw.weltbreite, 10000);
        }
        if (stufe != 3) {
            EXPECT_EQ(pw.schraffurkennzahl.size(), 8);
        }
        (void)f;
    }
}

// Same method as for the start stages, but the hook sees these stages offset by 100: for stufe 3
// it throws at 103, while the message says "Initialisierungsfehler 3".
TEST_F(FensterStart, JedeGescheiterteInitialisierungsstufeMeldetSich)
{
    Twaechter_erwartet erwartet("mainwindow/fenster_start/initstufe");
    for (int stufe = 1; stufe <= 5; ++stufe) {
        SCOPED_TRACE(stufe);
        fenster.reset();
        meldungen.clear();
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
        fenster::fensteranschluesse().vor_stufe = [stufe](int s) {
            if (s == 100 + stufe) throw std::runtime_error("Probe");
        };
        starten({}, false);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Initialisierungsfehler %1").arg(stufe));
        // The later stages still ran: the palette comes from stage 5.
        if (stufe != 5) {
            EXPECT_EQ(pw.farbpalette[45], platform::farbe_rgb(255, 0, 128));
        }
        // The sheet name is expected after a failure in any stage but 4, including the stages
        // before it.
        if (stufe != 4) {
            EXPECT_EQ(pw.blattnamen[1], QStringLiteral("Blatt 1"));
        }
        // Checked without a condition: the line style table must be filled whichever of the five
        // stages failed.
        EXPECT_EQ(fenster::fensterwerte.komplexe_linienstile[95][1], 24);
    }
}

// A zero for sheet size, scale or unit factor would make the drawing unusable, so each is replaced
// by its default: 297 x 210, scale 100, unit 3 with factor 0.001.
TEST_F(FensterStart, ZeichnungsoptionenMitNullenGebenDieVorgaben)
{
    QFile ini(files::ini_dateiname());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Written before the start, which reads it. The key names contain "ö" and "ß"; toLatin1()
    // stores each as a single byte, where UTF-8 would take two.
    ini.write(QStringLiteral("[Projektoptionen]\r\nvarBlattformatBreite:=0\r\nvarBlattformatHöhe:=0\r\nMaßstab=0\r\nFaktor=0\r\n").toLatin1());
    ini.close();
    starten({}, false);
    EXPECT_EQ(pw.blattbreite, 297);
    EXPECT_EQ(pw.blatthoehe, 210);
    EXPECT_DOUBLE_EQ(pw.massstab, 100);
    EXPECT_EQ(pw.einheit, 3);
    EXPECT_DOUBLE_EQ(pw.einheitenfaktor, 0.001);
    // The sheet is centred in the world of 10000: (10000 - 297) / 2 = 4851.5 becomes 4852, and
    // (10000 - 210) / 2 = 4895.
    EXPECT_EQ(pw.blatt_x, 4852);
    EXPECT_EQ(pw.blatt_y, 4895);
    // 20 from the left edge, 4852 + 20, and 20 above the lower one, 4895 + 210 - 20.
    EXPECT_DOUBLE_EQ(pw.nullpunkt_x, 4872);
    EXPECT_DOUBLE_EQ(pw.nullpunkt_y, 5085);
}

// An empty settings name ends the program with code 1. The fixture records the code in `beendet`
// instead of leaving the process, so the test can go on and look at the window's own flag too.
TEST_F(FensterStart, OhneEinstellungsdateinamenEndetDasProgramm)
{
    files::ini_dateiname_ersetzen(QString());
    TFenster& f = starten({}, false);
    EXPECT_TRUE(meldung_enthaelt("INI-Datei-Name nicht gesetzt"));
    ASSERT_EQ(beendet.size(), 1u);
    EXPECT_EQ(beendet[0], 1);
    EXPECT_EQ(f.felder.beendet, 1);
    // std::nullopt takes the replacement away, unlike the empty string above, which is itself a
    // replacement. Left in place, it would reach beyond this test.
    files::ini_dateiname_ersetzen(std::nullopt);
}

// The copy an in-place write of the settings file keeps is read with the
// settings file's own checks: a pipe, a device or a huge file there neither
// holds up the start nor is read; the settings file is read as it is.
TEST_F(FensterStart, EineUnbrauchbareSicherungskopieHaeltDenStartNichtAuf)
{
    // Opening a pipe for reading waits until a writer comes, and /dev/zero never ends, so a start
    // that simply read the copy would hang on either. `grund` is the part of the message that
    // tells the cases apart.
    const struct {
        const char* art;
        std::function<void(const QString&)> anlegen;
        const char* grund;
    } faelle[] = {
        {"Pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         "ist keine gewöhnliche Datei"},
        {"Gerät", [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         "ist keine gewöhnliche Datei"},
        {"groß",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("1\n10\n");
             // 9 << 20 is 9437184 bytes, just over the limit of 8 MB = 8388608. resize() extends
             // the file without the test having to write that much.
             ASSERT_TRUE(f.resize(qint64(9) << 20));
         },
         "ist größer als 8 MB"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        fenster.reset();
        platform::alle_zustaende_zuruecksetzen();
        SetUp();
        meldungen.clear();
        const QString ini = files::ini_dateiname();
        {
            // The block closes the file, so its content is on disk before the start reads it.
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // 333 differs from the default width of 297, so finding it later proves that the
            // settings file was read.
            f.write(QStringLiteral("[Projektoptionen]\r\nvarBlattformatBreite:=333\r\n").toLatin1());
        }
        // The name comes from the function the program itself uses. Its folder may not exist yet,
        // and a leftover under that name would make mkfifo() and link() fail.
        const QString kopie = platform::intern::kopiename(ini);
        QFile::remove(kopie);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(kopie).path()));
        fall.anlegen(kopie);
        starten({}, false);
        // exists() follows a link to its target, isSymLink() looks at the link itself; together
        // they cover all three cases.
        EXPECT_TRUE(QFileInfo(kopie).isSymLink() || QFileInfo::exists(kopie)) << "the copy is left where it is";
        std::vector<QString> genannt;
        // Other messages of the start are not the subject here, so just those naming the copy are
        // counted.
        for (const auto& m : meldungen)
            if (m.text.contains(QDir::toNativeSeparators(kopie))) genannt.push_back(m.text);
        ASSERT_EQ(genannt.size(), 1u);
        EXPECT_TRUE(genannt[0].contains(QString::fromUtf8(fall.grund))) << genannt[0].toStdString();
        EXPECT_TRUE(genannt[0].endsWith(QDir::toNativeSeparators(ini) + QStringLiteral(" bleibt, wie sie ist.")))
            << genannt[0].toStdString();
        EXPECT_EQ(pw.blattbreite, 333) << "the settings file was read as it is";
        // For the device case this removes the link and leaves /dev/zero alone.
        QFile::remove(kopie);
    }
}

// The code becomes part of hatch file names, so it must stay the same from one start to the next:
// it is drawn once, stored in the registry and read from there afterwards.
TEST_F(FensterStart, SchraffurkennzahlWirdEinmalGezogenUndBehalten)
{
    starten({}, false);
    const QString kennzahl = pw.schraffurkennzahl;
    ASSERT_EQ(kennzahl.size(), 8);
    // The bounds guarantee eight digits: the smallest value is 10000000, the largest 98888887.
    EXPECT_GE(kennzahl.toLongLong(), 10000000);
    EXPECT_LT(kennzahl.toLongLong(), 98888888);
    // The third argument is the fallback for a missing entry. It has six digits and so cannot
    // equal the code, which means a match proves that the code was stored.
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", "999999"), kennzahl);
    fenster.reset();
    // Cleared so that the equal value below has to come from the registry and not from what the
    // first start left in memory.
    pw.schraffurkennzahl.clear();
    starten({}, false);
    EXPECT_EQ(pw.schraffurkennzahl, kennzahl);
    // A value above 99999999 is drawn anew.
    fenster.reset();
    platform::registry_schreiben("Schraffur", "Kennzahl", "123456789");
    starten({}, false);
    EXPECT_NE(pw.schraffurkennzahl, QStringLiteral("123456789"));
    // Nine digits were stored, eight come back: the replacement follows the same range as a first
    // draw.
    EXPECT_EQ(pw.schraffurkennzahl.size(), 8);
    // A smaller number is the user's code: kept, and the hatch files named
    // with it stay the user's own, untouched by the start.
    fenster.reset();
    platform::registry_schreiben("Schraffur", "Kennzahl", "12345");
    pw.schraffurkennzahl.clear();
    const QString eigene = platform::benutzerschraffurordner() + "Meins()12345.DSC";
    QDir().mkpath(platform::benutzerschraffurordner());
    {
        QFile d(eigene);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The content does not matter; the file stands for one the user named with the code, and
        // its survival is what is checked at the end.
        d.write(QByteArray(64, ' '));
    }
    starten({}, false);
    EXPECT_EQ(pw.schraffurkennzahl, QStringLiteral("12345"));
    EXPECT_EQ(platform::registry_lesen("Schraffur", "Kennzahl", "999999"), QStringLiteral("12345"));
    // A name that already carries "()12345" is used as it is, while the bare "Neu" below gets
    // "()12345" added before the extension.
    EXPECT_EQ(render::schraffurdatei_pfad(QStringLiteral("Meins()12345")), pw.schraffurordner + "Meins()12345.DSC");
    EXPECT_EQ(render::schraffurdatei_pfad(QStringLiteral("Neu")), pw.schraffurordner + "Neu()12345.DSC");
    EXPECT_TRUE(QFile::exists(eigene));
}

// Stored values outside the screen are pulled back: -40 and -3 become 0, and 100000 is cut to what
// the screen offers.
TEST_F(FensterStart, FensterplatzierungWirdAufDenBildschirmBegrenzt)
{
    QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_NE(s, nullptr);
    // The height the desktop keeps for itself: with a screen of 1080 and 1040 available it is 40.
    // Where the platform reserves nothing it is 0 and the check below still holds.
    const int taskleiste = s->geometry().height() - s->availableGeometry().height();
    platform::registry_schreiben("Fenster", "Left", "-40");
    platform::registry_schreiben("Fenster", "Top", "-3");
    platform::registry_schreiben("Fenster", "Width", "100000");
    platform::registry_schreiben("Fenster", "Height", "100000");
    TFenster& f = starten();
    EXPECT_EQ(f.frameGeometry().x(), 0);
    EXPECT_EQ(f.frameGeometry().y(), 0);
    EXPECT_EQ(f.geometry().width(), s->geometry().width());
    EXPECT_EQ(f.geometry().height(), s->geometry().height() - taskleiste);
    // Filling the screen by size is not the maximised state, which is stored under its own name
    // and tested next.
    EXPECT_FALSE(f.isMaximized());

    fenster.reset();
    platform::registry_wahrheitswert_schreiben("Fenster", "Maximal", true);
    EXPECT_TRUE(starten().windowState() & Qt::WindowMaximized);

    // A value that is no number leaves the window where it was, with the
    // conversion's message.
    fenster.reset();
    meldungen.clear();
    platform::registry_schreiben("Fenster", "Width", "breit");
    starten();
    EXPECT_TRUE(meldung_enthaelt("breit"));
}

// One command line and its outcome. The text must match exactly, so a message that gains or loses
// the path fails the test.
struct Kommandozeilenfall {
    const char* name;
    QStringList parameter;
    bool beendet;
    QString meldung; // "" = none
};

// The parameters are evaluated at the first activation, not when the window is created, which is
// why each round calls FormActivate() before it looks at the results.
TEST_F(FensterStart, KommandozeileSchalterUndFehlendeDateien)
{
    // This file is never created, unlike the DXF file below, which exists and so fails no check
    // for presence.
    const QString fehlt = pfad("fehlt.drz");
    const QString dxf = pfad("zeichnung.dxf");
    {
        QFile d(dxf);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("0\nEOF\n");
    }
    const auto& t = platform::systemtexte();
    // The message for a single missing path appends that path on a further line; the two cases
    // with a target and a template end with this shorter text.
    const QString ohne_pfad = t.meldung_datei_fehlt + "\r" + t.meldung_programmende;
    // The switches -i and -a work in both letter cases, RESET in capitals alone: "reset" is taken
    // for a file name and ends the program. After -i the missing file is not even looked for. The
    // "-A" case has an existing second file, so there it is the target's missing folder that ends
    // the program.
    const Kommandozeilenfall faelle[] = {
        {"-i", {"-i", fehlt}, false, ""},
        {"-I gross", {"-I"}, false, ""},
        {"-s", {"-s"}, false, ""},
        {"fehlender Pfad", {fehlt}, true, ohne_pfad + "\r" + fehlt},
        {"reset klein ist ein Pfad", {"reset"}, true, ohne_pfad + "\rreset"},
        {"andere Endung wird uebergangen", {dxf}, false, ""},
        {"-a ohne Vorlage", {"-a", pfad("neu.drz"), pfad("vorlage.drz")}, true, ohne_pfad},
        {"-A ohne Ordner", {"-A", pfad("gibtsnicht/neu.drz"), dxf}, true, ohne_pfad},
        {"RESET ohne letzte Datei", {"RESET"}, false, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The window goes first, so that anything reported while it is destroyed is cleared with
        // the rest and not counted for the next case.
        fenster.reset();
        meldungen.clear();
        beendet.clear();
        TFenster& w = starten(f.parameter);
        w.FormActivate();
        EXPECT_EQ(!beendet.empty(), f.beendet);
        if (f.beendet) {
            EXPECT_EQ(beendet.front(), 1);
        }
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.empty());
        } else {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, f.meldung);
            EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
        }
        // In none of the cases may an object have entered the drawing.
        EXPECT_EQ(pw.einfuegeposition, 0);
    }
}

// Without the guard, returning to the window would report the missing file and end the program
// again. Three calls of FormActivate() count as three activations; ApplicationActivate() does not
// add to them.
TEST_F(FensterStart, KommandozeileNurBeiDerErstenAktivierung)
{
    TFenster& f = starten({pfad("fehlt.drz")});
    f.FormActivate();
    f.FormActivate();
    f.FormDeactivate();
    f.ApplicationActivate();
    f.FormActivate();
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(beendet.size(), 1u);
    EXPECT_EQ(f.felder.aktivierungszaehler, 3);
}

TEST_F(FensterStart, AktivierungUndDeaktivierung)
{
    TFenster& f = starten();
    f.FormActivate();
    // Timer2 is stopped before the focus is lost, so it is saved as off. Timer1 is stopped further
    // down, after the saving, and must therefore come back running.
    f.timer("Timer2")->stop();
    f.FormDeactivate();
    EXPECT_EQ(fenster::fensterwerte.eingabebereitschaft, 0);
    EXPECT_EQ(pw.fadenkreuz_ungueltig, 1);
    // Marks that the timer states are saved and waiting to be restored.
    EXPECT_EQ(f.felder.timer_gesichert, 1);
    f.timer("Timer1")->stop();
    f.ApplicationActivate();
    EXPECT_EQ(fenster::fensterwerte.eingabebereitschaft, 1);
    // The timers come back as they were when the window lost the focus.
    EXPECT_TRUE(f.timer("Timer1")->isActive());
    EXPECT_FALSE(f.timer("Timer2")->isActive());
    f.AppDeactivate();
    EXPECT_EQ(fenster::fensterwerte.eingabebereitschaft, 0);
}

// A stored autostart macro runs once the surface shows; after the restart
// it can still be removed; the stored macro folder ("PSQ") survives the run
// and the end of the program.
TEST_F(FensterStart, GespeichertesAutostartmakroLaeuftUndBleibtEntfernbar)
{
    const QString quellen = pfad("Quellen/");
    ASSERT_TRUE(QDir().mkpath(quellen));
    const QString start = pfad("start.mak");
    {
        QFile d(start);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The start expects compiled macro text, so the source line goes through the compiler
        // first. When run, it creates a layer named "Autostart", by which the test later
        // recognises that the macro ran.
        d.write(makro::quelltext_kompilieren(QStringLiteral("Autostart 0 CREATELAYER")).join("\r\n").toLatin1() + "\r\n");
    }
    files::dateiwerte.makroquellordner = quellen;
    pw.autostartmakro = start;
    ASSERT_TRUE(files::ini_standardpfade_schreiben());
    // Emptied after writing, so that the values found after the start can come from the settings
    // file alone.
    files::dateiwerte.makroquellordner.clear();
    pw.autostartmakro.clear();

    TFenster& f = starten();
    EXPECT_EQ(pw.autostartmakro, start);
    EXPECT_TRUE(f.aktion("Autostartmakroentfernen1")->isEnabled());
    EXPECT_EQ(makro::makrowerte.makroverzeichnis, quellen);
    f.FormActivate();
    // The tick is called by hand so the test need not wait for the timer.
    f.Timer7Timer(); // the surface shows: the macro runs
    EXPECT_FALSE(f.timer("Timer7")->isActive());
    EXPECT_EQ(pw.ebenennamen[size_t(pw.aktuelle_ebene)], QStringLiteral("Autostart"));
    // Prepared before close(), which asks about the changed drawing; "nein" lets the window close
    // without saving it.
    antworten = {platform::Antwort::nein}; // the macro changed the drawing
    ASSERT_TRUE(f.close());
    // Emptied once more, so the reading below shows what is in the settings file after the window
    // closed and not what is still in memory.
    files::dateiwerte.makroquellordner.clear();
    pw.autostartmakro.clear();
    ASSERT_TRUE(files::ini_standardpfade_lesen());
    EXPECT_EQ(files::dateiwerte.makroquellordner, quellen);
    EXPECT_EQ(pw.autostartmakro, start);

    // After the restart "Autostart Makro entfernen" removes it for good.
    fenster.reset();
    // The reset has destroyed the first window, so the reference `f` is no longer valid and a new
    // one is needed.
    TFenster& g = starten();
    QAction* entfernen = g.aktion("Autostartmakroentfernen1");
    ASSERT_TRUE(entfernen->isEnabled());
    // The removal asks for confirmation, and the answer has to be waiting before the item is
    // triggered.
    antworten = {platform::Antwort::ja};
    entfernen->trigger();
    EXPECT_TRUE(pw.autostartmakro.isEmpty());
    EXPECT_FALSE(entfernen->isEnabled());
    antworten = {platform::Antwort::nein};
    ASSERT_TRUE(g.close());
    // Read back from the file: the macro must not return, while the macro folder stored beside it
    // must have survived the removal.
    ASSERT_TRUE(files::ini_standardpfade_lesen());
    EXPECT_TRUE(pw.autostartmakro.isEmpty());
    EXPECT_EQ(files::dateiwerte.makroquellordner, quellen);
}

// "[PLA-Export] aktiv=1" shows the export item "Plan..."; without it the item stays hidden.
TEST_F(FensterStart, PlanexportErscheintWennEingeschaltet)
{
    // Opening with WriteOnly empties the file, so the first round starts with settings that lack
    // the section and the second with the section alone.
    for (const bool an : {false, true}) {
        SCOPED_TRACE(an);
        fenster.reset();
        QFile ini(files::ini_dateiname());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        if (an) ini.write("[PLA-Export]\r\naktiv=1\r\n");
        ini.close();
        TFenster& f = starten();
        QAction* plan = f.aktion("Pla1");
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(plan->isVisible(), an);
        EXPECT_EQ(plan->text(), QStringLiteral("Plan..."));
        // A new drawing reads the save options again and keeps it.
        f.Neu1Click();
        EXPECT_EQ(plan->isVisible(), an);
    }
}

// The tick keeps the timer going until the drawing surface is visible, then stops it and runs the
// macro, so the macro starts once and never before the window can show its result.
TEST_F(FensterStart, Timer7WartetAufDieZeichenflaecheUndLaeuftEinmal)
{
    std::vector<QString> gestartet;
    // Started without being shown, so the first tick below finds the surface invisible.
    TFenster& f = starten({}, false);
    // The window runs the macro file through this hook; record the call instead.
    fenster::fensteranschluesse().makro_starten = [&](const QString& d) { gestartet.push_back(d); };
    // The file need not exist, since the hook above just records the name.
    pw.autostartmakro = pfad("start.mak");
    f.timer("Timer7")->start();
    f.Timer7Timer(); // surface not visible yet
    EXPECT_TRUE(f.timer("Timer7")->isActive());
    EXPECT_TRUE(gestartet.empty());
    f.show();
    f.Timer7Timer();
    EXPECT_FALSE(f.timer("Timer7")->isActive());
    ASSERT_EQ(gestartet.size(), 1u);
    EXPECT_EQ(gestartet[0], pfad("start.mak"));
}

} // namespace

// ---- The command line with drawings on disk ----

#include "files/zeichnungsdatei.h"
#include "model/objektspeicher.h"

namespace {

// For tests that need a drawing on disk before the program starts. The file is written by a real
// window, which is then discarded together with the shared state, so the test's own starten()
// behaves like a new run of the program.
class FensterOeffnen : public Fenstertest {
protected:
    // A drawing with `n` lines, written by a first run of the window.
    void zeichnung_anlegen(const QString& datei, int n)
    {
        TFenster& f = starten();
        f.FormActivate();
        for (int i = 0; i < n; ++i) {
            // The lines differ in both ends: for n = 3 they start at x 10, 11 and 12 and end at y
            // 50, 51 and 52. Each one moves the insert position on, so that number later tells how
            // many lines were read.
            model::linie_hinzufuegen(0, 10 + i, 10, 50, 50 + i);
            model::undoschritt_setzen(pw.einfuegeposition, 1);
        }
        pw.undoschritt = 1;
        // A failed assertion leaves just this helper; the calling test would go on without its
        // file.
        ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
        // The window must be gone before the state is reset. The files written so far stay, so a
        // test can call this several times and collect drawings.
        fenster.reset();
        platform::alle_zustaende_zuruecksetzen();
        Fenstertest::SetUp();
        meldungen.clear();
    }
};

// Opening from the command line has to do all that opening by hand does: three lines read, the
// file as target for saving, its name in the title and at the top of the recent files, and no
// pending change.
TEST_F(FensterOeffnen, PfadAufDerKommandozeileOeffnetDieZeichnung)
{
    const QString datei = pfad("haus.drz");
    zeichnung_anlegen(datei, 3);
    TFenster& f = starten({datei});
    f.FormActivate();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(beendet.empty());
    EXPECT_EQ(pw.einfuegeposition, 3);
    EXPECT_EQ(pw.speicherdialog_dateiname, datei);
    EXPECT_EQ(f.windowTitle(), platform::systemtexte().fenstertitel + " - " + datei);
    EXPECT_TRUE(f.aktion("Sichern1")->isEnabled());
    EXPECT_EQ(pw.letzte_dateien[0], datei);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
}

// The content of a backup is shown, but plain saving stays disabled, so that the backup is not
// overwritten by it.
TEST_F(FensterOeffnen, SicherungsdateiWirdGelesenAberNichtZumSpeichern)
{
    const QString datei = pfad("haus.BAK");
    zeichnung_anlegen(datei, 2);
    TFenster& f = starten({datei});
    f.FormActivate();
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_FALSE(f.aktion("Sichern1")->isEnabled());
}

// Unlike a missing file, an unreadable one does not end the program: it is reported and the user
// keeps the empty drawing.
TEST_F(FensterOeffnen, DefekteDateiMeldetUndLaesstDieZeichnungStehen)
{
    const QString datei = pfad("kaputt.drz");
    {
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("Das ist keine Zeichnung");
    }
    TFenster& f = starten({datei});
    f.FormActivate();
    ASSERT_FALSE(meldungen.empty());
    EXPECT_TRUE(beendet.empty());
    // The empty drawing is still there, without the broken file's name.
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Ebene 1"));
    EXPECT_TRUE(pw.speicherdialog_dateiname.isEmpty());
    EXPECT_EQ(f.windowTitle(), platform::systemtexte().fenstertitel_neu);
    EXPECT_TRUE(pw.letzte_dateien[0].isEmpty());
    // The mark for a running file operation must be back at 0 even though the reading failed.
    EXPECT_EQ(pw.dateivorgang, 0);
}

// The target comes before the template on the command line. The content is taken from the second
// file and the name from the first, which does not exist until the save at the end.
TEST_F(FensterOeffnen, VorlageMitNeuemZiel)
{
    const QString vorlage = pfad("vorlage.drz");
    const QString ziel = pfad("projekt.drz");
    zeichnung_anlegen(vorlage, 4);
    TFenster& f = starten({"-A", ziel, vorlage});
    f.FormActivate();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, 4);
    EXPECT_EQ(pw.speicherdialog_dateiname, ziel);
    EXPECT_EQ(f.windowTitle(), platform::systemtexte().fenstertitel + " - " + ziel);
    // The template does not enter the recent files.
    EXPECT_TRUE(pw.letzte_dateien[0].isEmpty());
    // A later plain save writes to the target.
    f.Sichern1Click();
    EXPECT_TRUE(QFile::exists(ziel));
}

// The window system may activate the window while the template is read (the
// reader lets events through): the template still stays out of the recent
// files, in the menu and in the settings written at the end.
TEST_F(FensterOeffnen, VorlageBleibtAuchBeiAktivierungWaehrendDesLesensAusDerListe)
{
    const QString vorlage = pfad("vorlage.drz");
    const QString ziel = pfad("projekt.drz");
    zeichnung_anlegen(vorlage, 2);
    TFenster& f = starten({"-a", ziel, vorlage});
    int aktiviert = 0;
    // The reader calls this hook while it works, and the test uses it to slip in an activation at
    // that moment. Nothing happens before the first activation has begun, and the counter is
    // raised before the event is sent, so a nested call returns at once.
    platform::oberflaeche().ereignisse_verarbeiten = [&f, &aktiviert] {
        if (f.felder.aktivierungszaehler == 0 || aktiviert > 0) return;
        ++aktiviert;
        QEvent e(QEvent::ActivationChange);
        QApplication::sendEvent(&f, &e);
        // Where the platform did not really make the window active, the handler is called
        // directly.
        if (!f.isActiveWindow()) f.FormActivate();
    };
    f.FormActivate();
    // Without this check the test would also pass if the hook had never fired.
    ASSERT_GT(aktiviert, 0);
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_EQ(pw.speicherdialog_dateiname, ziel);
    for (const QString& d : pw.letzte_dateien) EXPECT_NE(d, vorlage);
    for (QAction* a : f.findChildren<QAction*>())
        if (a->objectName().startsWith("Datei") && a->isVisible()) {
            EXPECT_FALSE(a->text().contains("vorlage"));
        }
    ASSERT_TRUE(f.close());
    // The list is checked in three places: in memory, in the menu and, after closing, in the
    // settings file with its six entries.
    std::array<QString, 6> gespeichert;
    files::ini_dateien_lesen(gespeichert);
    for (const QString& d : gespeichert) EXPECT_NE(d, vorlage);
}

TEST_F(FensterOeffnen, ResetOeffnetDieLetzteDatei)
{
    const QString datei = pfad("zuletzt.drz");
    zeichnung_anlegen(datei, 1);
    // The other five entries are empty strings; RESET takes the first one.
    const QString liste[6] = {datei};
    ASSERT_TRUE(files::ini_dateien_schreiben(liste));
    TFenster& f = starten({"RESET"});
    f.FormActivate();
    EXPECT_EQ(pw.einfuegeposition, 1);
    EXPECT_EQ(pw.speicherdialog_dateiname, datei);
}

// A name on the command line that differs from the drawing only in letter
// case opens the drawing; with two such files and none exact nothing is guessed.
TEST_F(FensterOeffnen, KommandozeileFindetDieZeichnungInAndererSchreibung)
{
    // The line counts serve as fingerprints: one line means "exakt.drz" was opened, two would mean
    // "EXAKT.drz". Names that differ just in case can exist side by side on a case-sensitive file
    // system alone.
    zeichnung_anlegen(pfad("probe2.DRZ"), 3);
    zeichnung_anlegen(pfad("exakt.drz"), 1);
    zeichnung_anlegen(pfad("EXAKT.drz"), 2);
    zeichnung_anlegen(pfad("Zwei.drz"), 1);
    zeichnung_anlegen(pfad("ZWEI.DRZ"), 1);
    zeichnung_anlegen(pfad("vorlage.drz"), 4);
    const auto& t = platform::systemtexte();
    struct Fall {
        const char* name;
        QStringList parameter;
        QString geoeffnet; // empty: the program ends with the missing-file message
        int linien;
    };
    // With -a an existing target wins: "PROBE2.drz" finds "probe2.DRZ" and shows its three lines,
    // not the template's four. If there is no target in any spelling, as with "neu.drz", the
    // template's four lines appear under the target name as typed.
    const Fall faelle[] = {
        {"one case variant", {pfad("probe2.drz")}, pfad("probe2.DRZ"), 3},
        {"exact match wins", {pfad("exakt.drz")}, pfad("exakt.drz"), 1},
        {"-a target in another case", {"-a", pfad("PROBE2.drz"), pfad("vorlage.drz")}, pfad("probe2.DRZ"), 3},
        {"-a template in another case", {"-a", pfad("neu.drz"), pfad("VORLAGE.DRZ")}, pfad("neu.drz"), 4},
        {"two case variants", {pfad("zwei.drz")}, QString(), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.reset();
        meldungen.clear();
        beendet.clear();
        TFenster& w = starten(f.parameter);
        w.FormActivate();
        if (f.geoeffnet.isEmpty()) {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, t.meldung_datei_fehlt + "\r" + t.meldung_programmende + "\r" + f.parameter[0]);
            EXPECT_EQ(beendet.size(), 1u);
            EXPECT_EQ(pw.einfuegeposition, 0);
            continue;
        }
        EXPECT_TRUE(meldungen.empty());
        EXPECT_TRUE(beendet.empty());
        EXPECT_EQ(pw.einfuegeposition, f.linien);
        EXPECT_EQ(pw.speicherdialog_dateiname, f.geoeffnet);
        EXPECT_EQ(w.windowTitle(), t.fenstertitel + " - " + f.geoeffnet);
    }
}

// As the user meets it: "Zeichnung speichern" with a bare name writes
// NAME.DRZ; "Zeichnung öffnen" with the name typed as name.drz opens it.
TEST_F(FensterOeffnen, OeffnenDialogNimmtDieZeichnungInAndererSchreibung)
{
    TFenster& f = starten();
    f.FormActivate();
    for (int i = 0; i < 2; ++i) {
        model::linie_hinzufuegen(0, 10 + i, 10, 50, 50 + i);
        model::undoschritt_setzen(pw.einfuegeposition, 1);
    }
    pw.undoschritt = 1;
    pw.zeichnung_geaendert = 1;
    // The answer the fixture gives to the save dialog; it has no extension, so the program has to
    // add ".DRZ".
    speicherziel = pfad("probe2");
    knopf("Sichernunter1");
    const QString gespeichert = pfad("probe2.DRZ");
    ASSERT_TRUE(QFileInfo(gespeichert).isFile());
    // Empties the drawing, so that the two lines counted later must come from the opened file.
    knopf("Neu1");
    ASSERT_EQ(pw.einfuegeposition, 0);
    // The folder in which the dialog looks for a name typed without a path.
    pw.zeichnungsordner = ordner.path() + "/";
    meldungen.clear();

    // Types `name` into the open dialog of "Zeichnung öffnen" and confirms;
    // gives the dialog's own warnings (the dialog is cancelled after one).
    auto oeffnen_mit = [&](const QString& getippt) {
        QStringList warnungen;
        bool fertig = false;
        // Pressing the button below does not return until the open dialog is closed, so this timer
        // has to operate it from within. The slot refers to the local variables here, and the
        // timer is therefore deleted before the lambda returns.
        auto* t = new QTimer(fenster.get());
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                warnungen << box->text();
                box->reject();
            } else if (auto* d = qobject_cast<TOpenPLADialog*>(m)) {
                // The name was already confirmed and the dialog is still there, so it refused the
                // name. Without the reject it would wait for ever.
                if (fertig) {
                    d->reject(); // still open after its warning
                    return;
                }
                auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setFocus();
                name->setText(getippt);
                fertig = true;
                // Queued, so that accept() runs after this slot has returned. If it then opens a
                // warning, the timer is free to tick and close that box.
                QMetaObject::invokeMethod(d, &QDialog::accept, Qt::QueuedConnection);
            }
        });
        t->start();
        knopf("ffnen1");
        delete t;
        // Guards against a dialog that never appeared: an empty list of warnings would otherwise
        // look like success.
        EXPECT_TRUE(fertig);
        return warnungen;
    };

    const QStringList warnungen = oeffnen_mit(QStringLiteral("probe2.drz"));
    EXPECT_TRUE(warnungen.empty()) << warnungen.join(" | ").toStdString();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_EQ(pw.speicherdialog_dateiname, gespeichert);
    EXPECT_EQ(pw.letzte_dateien[0], gespeichert);

    // Two files that differ only in case, none as typed: the dialog's own
    // "not found" stands and the drawing stays.
    ASSERT_TRUE(QFile::copy(gespeichert, pfad("Zwei.drz")));
    ASSERT_TRUE(QFile::copy(gespeichert, pfad("ZWEI.DRZ")));
    const QStringList zwei = oeffnen_mit(QStringLiteral("zwei.drz"));
    ASSERT_EQ(zwei.size(), 1);
    EXPECT_TRUE(zwei[0].startsWith(QStringLiteral("zwei.drz"))) << zwei[0].toStdString();
    EXPECT_EQ(pw.speicherdialog_dateiname, gespeichert);
}

// The list holds six names with the newest in front, and compares them without regard to letter
// case.
TEST_F(FensterOeffnen, RingDerLetztenDateien)
{
    TFenster& f = starten({}, false);
    // Added in turn, the names stand in reverse order: f, e, d, c, b, a.
    for (const char* d : {"a", "b", "c", "d", "e", "f"}) f.ringspeicher(pfad(d));
    EXPECT_EQ(pw.letzte_dateien[0], pfad("f"));
    EXPECT_EQ(pw.letzte_dateien[5], pfad("a"));
    // A name equal to entry 3 in another letter case moves to the top in its case.
    f.ringspeicher(pfad("D"));
    // "D" replaces the "d" at index 2 and moves to the front, which gives D, f, e, c, b, a; what
    // stood before it moves down by one and the rest keeps its place.
    EXPECT_EQ(pw.letzte_dateien[0], pfad("D"));
    EXPECT_EQ(pw.letzte_dateien[1], pfad("f"));
    EXPECT_EQ(pw.letzte_dateien[2], pfad("e"));
    EXPECT_EQ(pw.letzte_dateien[3], pfad("c"));
    // The first entry again: nothing changes.
    f.ringspeicher(pfad("d"));
    // "d" equals the first entry apart from its case, so even the spelling there stays "D".
    EXPECT_EQ(pw.letzte_dateien[0], pfad("D"));
    // A seventh distinct file drops the oldest.
    f.ringspeicher(pfad("g"));
    // The list is now g, D, f, e, c, b; "a" was the oldest and has gone.
    EXPECT_EQ(pw.letzte_dateien[0], pfad("g"));
    EXPECT_EQ(pw.letzte_dateien[5], pfad("b"));
    EXPECT_TRUE(f.aktion("Datei61")->isVisible());
    EXPECT_TRUE(f.aktion("N2")->isVisible());
}

} // namespace

// ---- Wheel, panning and scrolling in the window ----

#include "mainwindow/zeichenflaeche.h"

#include <QCheckBox>
#include <QScrollBar>

namespace {

using FensterBedienung = Fenstertest;

TEST_F(FensterBedienung, MausradZoomtOderRollt)
{
    TFenster& f = starten();
    f.FormActivate();
    f.activateWindow();
    f.Zeichenflaeche()->setFocus();
    QCoreApplication::processEvents();
    if (!f.Zeichenflaeche()->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    // A clock that moves on by 10 with each reading, so the result does not depend on how fast the
    // test runs.
    platform::tickzaehler_ersetzen([] {
        static uint32_t t = 1000;
        return t += 10;
    });
    const double z = pw.zoomfaktor;
    // Without zoom mode the wheel moves the vertical bar by an eighth of the surface.
    const int vorher = f.vscrollbar()->value();
    f.mausrad_verarbeiten(-120);
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, z);
    // With a view 800 high and zoom factor 1 the bar moves by 800 * 1 / 8 = 100. The value falls
    // here, so the lower end of the bar is the limit to respect.
    EXPECT_EQ(f.vscrollbar()->value(), std::max(f.vscrollbar()->minimum(),
                                                vorher - platform::runden(druck::ansicht.hoehe * z / 8)));
    // Zoom mode: forward zooms in about the cursor, backward out.
    f.findChild<QCheckBox*>("Mauszoom")->setChecked(true);
    EXPECT_EQ(pw.mauszoom, 1);
    f.mausrad_verarbeiten(120);
    // A smaller factor means a larger picture: from 1 it goes to about 0.707. The step back
    // multiplies by the same 1.414, hence the comparison with a tolerance.
    EXPECT_NEAR(pw.zoomfaktor, z / 1.414, 1e-12);
    EXPECT_EQ(druck::ansicht.mausradzoom_aktiv, 0);
    f.mausrad_verarbeiten(-120);
    EXPECT_NEAR(pw.zoomfaktor, z, 1e-9);
    // While panning the wheel does nothing.
    f.felder.schieben_aktiv = 1;
    f.mausrad_verarbeiten(120);
    EXPECT_NEAR(pw.zoomfaktor, z, 1e-9);
}

TEST_F(FensterBedienung, RollbalkenVerschiebenDieAnsichtBisZurGrenze)
{
    TFenster& f = starten();
    f.FormActivate();
    f.hscrollbar()->setValue(f.hscrollbar()->maximum());
    // At the right end the view's right edge meets that of the world: with a view 1000 wide and
    // zoom factor 2 the offset is 10000 - 2000 = 8000.
    EXPECT_EQ(pw.versatz_x, platform::runden(10000 - druck::ansicht.breite * pw.zoomfaktor));
    f.vscrollbar()->setValue(1234);
    EXPECT_EQ(pw.versatz_y, 1234);
}

} // namespace

namespace {

// The first activation of the shown window hides what selects nothing yet:
// "F&enster", "Türe&n" and "&Wände" of "A&uswahl aller sichtbaren" with
// their separator. "Blätter", the freehand items of the kind menus and
// "Automatische Maßkette" lead to working commands and stay.
TEST_F(FensterStart, ErsteAktivierungVerbirgtDieEintraegeOhneWirkung)
{
    TFenster& f = starten();
    // The activation comes from the window system here and not from a call in the test, so events
    // are processed until it arrives, for at most 100 rounds.
    for (int i = 0; i < 100 && f.felder.aktivierungszaehler == 0; ++i) QApplication::processEvents();
    ASSERT_GE(f.felder.aktivierungszaehler, 1);
    QMenu* auswahl = f.menue(QStringLiteral("Auswahlaller1"));
    ASSERT_NE(auswahl, nullptr);
    // Separators are listed as "-", so the check below also fails if one is left without the items
    // it divided.
    QStringList sichtbar;
    for (QAction* a : auswahl->actions())
        if (a->isVisible()) sichtbar << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    for (const char* n : {"-", "Fenster1", "Tren1", "Wnde1"}) EXPECT_FALSE(sichtbar.contains(QLatin1String(n))) << n;
    EXPECT_TRUE(sichtbar.contains(QStringLiteral("Symbole2")));
    for (const char* n : {"Bltter1", "Freihandobjekte1", "Freihandobjekte2", "ToolButton201"})
        EXPECT_TRUE(f.aktion(QLatin1String(n))->isVisible()) << n;
}

} // namespace
