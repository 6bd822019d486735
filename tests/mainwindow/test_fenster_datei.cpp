// The "Datei" commands through the real window: the save question of close,
// new and open with a saved, a cancelled and a failed save; open by name and
// through the dialog; merge and its rollback; export; the recent-file ring
// after a restart; files that cannot be read.

#include "fenster_test.h"
#include "files/einstellungen.h"
#include "files/zeichnungsdatei.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "mainwindow/oberflaeche_qt.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/zustand.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QWindow>
#include <sys/stat.h>
#include <unistd.h>

using model::pw;
using platform::Antwort;

// QtGui's own entry for a key from the window system.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

class FensterDatei : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        dialog_einrichten();
    }
    void dialog_einrichten()
    {
        auto& a = fenster::fensteranschluesse();
        a.oeffnendialog = [this](const QString& titel, const QString& filter, const QString&) {
            dialogaufrufe.push_back({titel, filter});
            return oeffnenziel;
        };
        a.exportdialog = [this](const QString&, const QString& vorschlag, const QString&, int& index) {
            exportvorschlaege.push_back(vorschlag);
            if (exportindex) index = exportindex;
            return exportziel;
        };
    }
    // A drawing with `n` lines written by a first run of the window.
    void zeichnung_anlegen(const QString& datei, int n)
    {
        TFenster& f = starten();
        f.FormActivate();
        for (int i = 0; i < n; ++i) {
            model::linie_hinzufuegen(0, 10 + i, 10, 50, 50 + i);
            model::undoschritt_setzen(pw.einfuegeposition, 1);
        }
        pw.undoschritt = 1;
        ASSERT_TRUE(files::zeichnungsdatei_schreiben(datei));
        fenster.reset();
        platform::alle_zustaende_zuruecksetzen();
        Fenstertest::SetUp();
        dialog_einrichten();
    }
    // A fresh window whose clicks land exactly where they are made.
    TFenster& frisch_ohne_fang()
    {
        fenster.reset();
        platform::alle_zustaende_zuruecksetzen();
        Fenstertest::SetUp();
        dialog_einrichten();
        TFenster& f = bereit();
        pw.fangen_aktiv = 0;
        pw.rasterfang = 0;
        pw.winkelraster = 0;
        return f;
    }
    TFenster& geaendert_starten(int linien = 1)
    {
        TFenster& f = starten();
        f.FormActivate();
        for (int i = 0; i < linien; ++i) {
            model::linie_hinzufuegen(0, 10, 10 + i, 50, 50);
            model::undoschritt_setzen(pw.einfuegeposition, 1);
        }
        pw.undoschritt = 1;
        pw.zeichnung_geaendert = 1;
        meldungen.clear();
        return f;
    }
    void autosicherung_anlegen()
    {
        pw.autosicherung_loeschen = 1;
        fenster::fensterwerte.autosicherungsdatei = pfad("z_autosave.drz");
        QFile q(fenster::fensterwerte.autosicherungsdatei);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    }
    int fragen() const { return meldungen_mit(QStringLiteral("Wollen Sie die aktuelle Zeichnung jetzt speichern?")); }

    struct Aufruf {
        QString titel, filter;
    };
    std::vector<Aufruf> dialogaufrufe;
    QString oeffnenziel;
    std::vector<QString> exportvorschlaege;
    QString exportziel;
    int exportindex = 0;
};

// How the save asked for by a Yes ends.
enum class Speichern { gelingt, abgebrochen, scheitert };

struct Frageweg {
    const char* name;
    Antwort antwort;
    Speichern speichern;
    bool zeichnung_bleibt;
};

const Frageweg frage_wege[] = {
    {"Abbrechen", Antwort::abbrechen, Speichern::gelingt, true},
    {"Ja, Speichern-unter abgebrochen", Antwort::ja, Speichern::abgebrochen, true},
    {"Ja, Schreiben scheitert", Antwort::ja, Speichern::scheitert, true},
    {"Ja, gespeichert", Antwort::ja, Speichern::gelingt, false},
    {"Nein", Antwort::nein, Speichern::gelingt, false},
};

TEST_F(FensterDatei, SchliessenNeuUndOeffnenFragenEinmalUndGehenNurNachDemSpeichernWeiter)
{
    using Befehl = void (TFenster::*)();
    const std::pair<const char*, Befehl> befehle[] = {
        {"Zeichnung schließen", &TFenster::PlanSchlieen1Click},
        {"Neue Zeichnung", &TFenster::Neu1Click},
        {"Zeichnung öffnen", &TFenster::ffnen1Click},
    };
    const QString anderes = pfad("andere.drz");
    zeichnung_anlegen(anderes, 4);
    for (const auto& [befehlname, befehl] : befehle) {
        for (const Frageweg& w : frage_wege) {
            SCOPED_TRACE(std::string(befehlname) + ": " + w.name);
            TFenster& f = geaendert_starten(2);
            autosicherung_anlegen();
            const QString ziel = pfad(QStringLiteral("gesichert.drz"));
            QFile::remove(ziel);
            speicherziel = w.speichern == Speichern::abgebrochen ? QString()
                           : w.speichern == Speichern::scheitert ? pfad("fehlt/gesichert.drz")
                                                                  : ziel;
            oeffnenziel = anderes;
            dialogaufrufe.clear();
            antworten = {w.antwort};
            (f.*befehl)();

            EXPECT_EQ(fragen(), 1);
            if (w.zeichnung_bleibt) {
                EXPECT_EQ(pw.einfuegeposition, 2);
                EXPECT_EQ(pw.zeichnung_geaendert, 1);
                EXPECT_TRUE(dialogaufrufe.empty());
                EXPECT_TRUE(QFile::exists(fenster::fensterwerte.autosicherungsdatei));
            } else {
                EXPECT_EQ(pw.zeichnung_geaendert, 0);
                EXPECT_FALSE(QFile::exists(fenster::fensterwerte.autosicherungsdatei));
                const int32_t erwartet = befehl == &TFenster::ffnen1Click ? 4 : 0;
                EXPECT_EQ(befehl == &TFenster::ffnen1Click ? pw.einfuegeposition : pw.objektanzahl, erwartet);
            }
            EXPECT_EQ(QFile::exists(ziel), w.antwort == Antwort::ja && w.speichern == Speichern::gelingt);
            fenster.reset();
        }
    }
}

// A line drawn with two clicks, then "Zeichnung schließen" or "Neue
// Zeichnung": the empty sheet keeps no mark of the last click, and the status
// line no readout of the tool.
TEST_F(FensterDatei, SchliessenLaesstKeinKreuzUndKeineMesswerteStehen)
{
    TFenster& f = bereit();
    ASSERT_EQ(pw.referenzpunkt_anzeigen, 1);
    const auto* zeile = f.findChild<QLabel*>(QStringLiteral("statusanzeige"));
    ASSERT_NE(zeile, nullptr);
    auto klick = [this](int x, int y) {
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    };
    for (const char* befehl : {"PlanSchlieen1", "Neu1"}) {
        SCOPED_TRACE(befehl);
        pw.referenzpunkt_anzeigen = 1;
        knopf("Toolbutton161");
        knopf("ToolButton119");
        klick(200, 200);
        maus(QEvent::MouseMove, 300, 260);
        klick(400, 300);
        maus(QEvent::MouseMove, 450, 320);
        ASSERT_GT(pw.objektanzahl, 0);
        ASSERT_FALSE(zeile->text().trimmed().isEmpty());
        antworten = {Antwort::nein};
        knopf(befehl);
        QApplication::processEvents();
        EXPECT_EQ(pw.objektanzahl, 0);
        EXPECT_TRUE(zeile->text().trimmed().isEmpty()) << zeile->text().toStdString();
        // What the surface shows equals the sheet drawn with the mark switched off.
        const QImage gezeigt = fenster::flaeche.bildschirm->copy();
        pw.referenzpunkt_anzeigen = 0;
        f.Figurzeichnen();
        EXPECT_TRUE(gezeigt == *fenster::flaeche.bildschirm);
    }
}

// A tool half-way through its input when the drawing changes (opened by the
// dialog or the recent list, new, closed): nothing is made of the old
// points, no mark or readout of them stays, and the next clicks make exactly
// the element they span.
TEST_F(FensterDatei, ZeichnungswechselBeginntDasHalbeWerkzeugNeu)
{
    const QString datei = pfad("zwei.drz");
    zeichnung_anlegen(datei, 2);
    struct Twerkzeug {
        const char *name, *gruppe, *knopf;
        std::vector<QPoint> davor;  // the clicks before the change
        model::Tobjektart art;      // what the clicks after it make
    };
    const Twerkzeug werkzeuge[] = {
        {"Linie", "Toolbutton161", "ToolButton119", {{420, 380}}, model::art_linie},
        {"Kreis", "Toolbutton161", "ToolButton28", {{420, 380}}, model::art_bogen},
        {"Polygonzug", "Toolbutton161", "ToolButton122", {{420, 380}, {470, 300}}, model::art_linie},
        {"Strecken messen", "Toolbutton167", "ToolButton92", {{420, 380}}, model::art_bemassung},
    };
    const struct {
        const char* name;
        int32_t elemente;  // current elements of the drawing after the change
    } befehle[] = {{"ffnen1", 2}, {"Datei11", 2}, {"Neu1", 0}, {"PlanSchlieen1", 0}};
    const QPoint p(150, 120), q(330, 240), r(240, 330);
    auto klick = [this](QPoint k) {
        fenster::eingabe.doppelklick_wartet = 0;
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, k.x() - 1, k.y());
        maus(QEvent::MouseMove, k.x(), k.y());
        maus(QEvent::MouseButtonPress, k.x(), k.y());
        maus(QEvent::MouseButtonRelease, k.x(), k.y());
    };
    auto aktuelle = [](int32_t ab) {
        std::vector<int32_t> r;
        for (int32_t i = ab; i <= pw.einfuegeposition; ++i)
            if (model::objekt_aktuell(i)) r.push_back(i);
        return r;
    };
    auto welt = [](QPoint k) {
        return QPointF(k.x() * pw.zoomfaktor + pw.versatz_x, k.y() * pw.zoomfaktor + pw.versatz_y);
    };
    for (const auto& befehl : befehle) {
        for (const Twerkzeug& w : werkzeuge) {
            SCOPED_TRACE(std::string(befehl.name) + ", " + w.name);
            TFenster& f = frisch_ohne_fang();
            pw.referenzpunkt_anzeigen = 1;
            f.ringspeicher(datei);
            oeffnenziel = datei;
            const auto* zeile = f.findChild<QLabel*>(QStringLiteral("statusanzeige"));
            ASSERT_NE(zeile, nullptr);
            knopf(w.gruppe);
            knopf(w.knopf);
            const int16_t funktion = pw.funktionsnummer;
            for (QPoint k : w.davor) klick(k);
            maus(QEvent::MouseMove, 500, 420);
            ASSERT_TRUE(pw.klickstufe1 == 0 || pw.polygonpunktanzahl > 0) << "the tool is half-way";

            // The command is chosen in the menu: the pointer is off the drawing.
            QApplication::processEvents();
            QCursor::setPos(f.mapToGlobal(QPoint(-40, -40)));
            QApplication::processEvents();
            antworten = {Antwort::nein};
            knopf(befehl.name);
            QApplication::processEvents();
            antworten.clear();
            ASSERT_EQ(pw.funktionsnummer, funktion);
            const int32_t ab = pw.einfuegeposition + 1;
            EXPECT_EQ(int32_t(aktuelle(1).size()), befehl.elemente);
            EXPECT_EQ(pw.klickstufe1, 1);
            EXPECT_EQ(pw.klickstufe2, 0);
            EXPECT_TRUE(zeile->text().trimmed().isEmpty()) << zeile->text().toStdString();
            // What the surface shows equals the drawing with the mark switched off.
            const QImage gezeigt = fenster::flaeche.bildschirm->copy();
            pw.referenzpunkt_anzeigen = 0;
            f.Figurzeichnen();
            EXPECT_TRUE(gezeigt == *fenster::flaeche.bildschirm);
            pw.referenzpunkt_anzeigen = 1;

            // The first click after the change starts the tool: nothing is made yet.
            maus(QEvent::MouseMove, 200, 300);
            klick(p);
            EXPECT_TRUE(aktuelle(ab).empty());
            klick(q);
            if (w.art == model::art_bemassung) klick(r);
            if (std::string(w.name) == "Polygonzug") {
                EXPECT_EQ(pw.polygonpunktanzahl, 2);
                // The entry panel's "Abbrechen" ends the polyline.
                knopf("ToolButton83");
                auto* abbrechen = f.findChild<QToolButton*>(QStringLiteral("BitBtn2"));
                ASSERT_NE(abbrechen, nullptr);
                abbrechen->click();
            }
            std::vector<int32_t> neu;
            for (int32_t i : aktuelle(ab)) {
                const auto a = model::objektart_lesen(i);
                if (a != model::art_gruppenanfang && a != model::art_gruppenende) neu.push_back(i);
            }
            ASSERT_EQ(neu.size(), 1u);
            ASSERT_EQ(model::objektart_lesen(neu[0]), w.art);
            const QPointF wp = welt(p), wq = welt(q);
            if (w.art == model::art_linie) {
                double x1, y1, x2, y2;
                model::linienendpunkte_lesen(neu[0], x1, y1, x2, y2);
                EXPECT_NEAR(x1, wp.x(), 1e-6);
                EXPECT_NEAR(y1, wp.y(), 1e-6);
                EXPECT_NEAR(x2, wq.x(), 1e-6);
                EXPECT_NEAR(y2, wq.y(), 1e-6);
            } else if (w.art == model::art_bogen) {
                const model::tbogendaten b = model::bogen_lesen(neu[0]);
                EXPECT_NEAR(b.mx, wp.x(), 1e-6);
                EXPECT_NEAR(b.my, wp.y(), 1e-6);
                EXPECT_NEAR(b.rx, std::hypot(wq.x() - wp.x(), wq.y() - wp.y()), 1e-6);
            } else {
                const model::tmessdaten* m = model::bemassung_datensatz(neu[0]);
                ASSERT_NE(m, nullptr);
                EXPECT_NEAR(m->masspunkt3_x, wp.x(), 1e-6);
                EXPECT_NEAR(m->masspunkt3_y, wp.y(), 1e-6);
                EXPECT_NEAR(m->masspunkt4_x, wq.x(), 1e-6);
                EXPECT_NEAR(m->masspunkt4_y, wq.y(), 1e-6);
            }
        }
    }
}

TEST_F(FensterDatei, EinUnlesbarerWechselMachtNichtsAusDenGesammeltenPunkten)
{
    // The old drawing stays when the chosen one cannot be read; what the
    // gradient tool had collected in it is dropped, never made then.
    const QString kaputt = pfad("kaputt.drz");
    {
        QFile q(kaputt);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write(QByteArray(300, 'x'));
    }
    for (int zweites : {0, 1}) {
        SCOPED_TRACE(zweites ? "second polygon" : "first polygon");
        TFenster& f = frisch_ohne_fang();
        // The surface is compared with a redraw, which has no crosshair.
        pw.fadenkreuz_gross = 0;
        knopf("Toolbutton164");
        knopf("ToolButton197");
        ASSERT_EQ(pw.funktionsnummer, model::fnr::verlauf_zwei_polygone);
        auto klick = [this](int x, int y) {
            fenster::eingabe.doppelklick_wartet = 0;
            maus(QEvent::MouseMove, x, y);
            maus(QEvent::MouseButtonPress, x, y);
            maus(QEvent::MouseButtonRelease, x, y);
        };
        for (QPoint k : {QPoint(200, 200), QPoint(400, 200), QPoint(300, 350)}) klick(k.x(), k.y());
        if (zweites) {
            // The pointer leaving the surface ends the first polygon.
            f.funktionsabbruch();
            ASSERT_EQ(pw.klickstufe3, 1);
            for (QPoint k : {QPoint(250, 230), QPoint(350, 230)}) klick(k.x(), k.y());
        }
        const QPoint zeiger = zweites ? QPoint(350, 230) : QPoint(300, 350);
        // The command comes by its key: the pointer stays where it was.
        const int32_t vorher = pw.einfuegeposition;
        oeffnenziel = kaputt;
        knopf("ffnen1");
        QApplication::processEvents();
        EXPECT_EQ(pw.einfuegeposition, vorher) << "nothing was made of the old points";
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.polygonpunktanzahl, 0);
        // No preview of the dropped polygons stays on the surface; only the
        // cursor cross stands at the pointer.
        QImage gezeigt = fenster::flaeche.bildschirm->copy();
        f.Figurzeichnen();
        const QRect kreuz(zeiger.x() - 12, zeiger.y() - 12, 25, 25);
        {
            QPainter p(&gezeigt);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(kreuz, *fenster::flaeche.bildschirm, kreuz);
        }
        EXPECT_TRUE(gezeigt == *fenster::flaeche.bildschirm);
    }
}

TEST_F(FensterDatei, NeustartNurNachGelungenemSpeichern)
{
    for (const Frageweg& w : frage_wege) {
        if (w.antwort != Antwort::ja) continue;
        SCOPED_TRACE(w.name);
        TFenster& f = geaendert_starten();
        neustarts = 0;
        speicherziel = w.speichern == Speichern::abgebrochen ? QString()
                       : w.speichern == Speichern::scheitert ? pfad("fehlt/x.drz")
                                                              : pfad("neustart.drz");
        f.Reset1Click();
        EXPECT_EQ(neustarts, w.zeichnung_bleibt ? 0 : 1);
        EXPECT_EQ(pw.zeichnung_geaendert, w.zeichnung_bleibt ? 1 : 0);
        fenster.reset();
    }
}

TEST_F(FensterDatei, EinzigeGemerkteZeichnungStehtNachDemStartImMenue)
{
    // Remembered drawings that no longer exist are dropped at start-up: this one exists.
    const QString datei = pfad("einzig.drz");
    zeichnung_anlegen(datei, 1);
    const QString liste[6] = {datei};
    ASSERT_TRUE(files::ini_dateien_schreiben(liste));
    TFenster& f = starten();
    f.FormActivate();
    QAction* eintrag = f.aktion("Datei11");
    ASSERT_NE(eintrag, nullptr);
    EXPECT_TRUE(eintrag->isVisible());
    EXPECT_EQ(eintrag->text(), datei);
    EXPECT_TRUE(f.aktion("N2")->isVisible());
    EXPECT_TRUE(f.aktion("N14")->isVisible());
    EXPECT_FALSE(f.aktion("Datei21")->isVisible());
}

// A remembered drawing whose name now differs from the file only in letter
// case stays in the menu under the file's name and opens; with two such files
// and none exact it is dropped as missing.
TEST_F(FensterDatei, LetzteDateiInAndererSchreibungBleibtUndOeffnet)
{
    zeichnung_anlegen(pfad("Plan.DRZ"), 2);
    zeichnung_anlegen(pfad("Zwei.drz"), 1);
    zeichnung_anlegen(pfad("ZWEI.DRZ"), 1);
    const QString liste[6] = {pfad("plan.drz"), pfad("zwei.drz")};
    ASSERT_TRUE(files::ini_dateien_schreiben(liste));
    TFenster& f = starten();
    f.FormActivate();
    QAction* eintrag = f.aktion("Datei11");
    ASSERT_NE(eintrag, nullptr);
    EXPECT_TRUE(eintrag->isVisible());
    EXPECT_EQ(eintrag->text(), pfad("Plan.DRZ"));
    EXPECT_FALSE(f.aktion("Datei21")->isVisible());

    knopf("Datei11");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_EQ(pw.speicherdialog_dateiname, pfad("Plan.DRZ"));

    // Renamed in letter case while the program runs: the entry still opens it.
    knopf("Neu1");
    ASSERT_TRUE(QFile::rename(pfad("Plan.DRZ"), pfad("PLAN.drz")));
    knopf("Datei11");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_EQ(pw.speicherdialog_dateiname, pfad("PLAN.drz"));
}

TEST_F(FensterDatei, UnlesbareDateiWirdAlsUnlesbarGemeldetMitGrund)
{
    const QString ordnerdatei = pfad("ordner.drz");
    ASSERT_TRUE(QDir().mkpath(ordnerdatei));
    const QString gesperrt = pfad("gesperrt.drz");
    zeichnung_anlegen(gesperrt, 1);
    ::chmod(QFile::encodeName(gesperrt).constData(), 0600);
    ::chmod(QFile::encodeName(ordner.path()).constData(), 0755);
    // A pipe with no writer: opening it as a file would wait forever.
    const QString pipe_drz = pfad("pipe.drz"), pipe_dxf = pfad("pipe.dxf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe_drz).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe_dxf).constData(), 0600), 0);

    struct Fall {
        QString datei;
        QString grund;
        bool fremder_nutzer;
        QString ganze_meldung = {};
    };
    const Fall faelle[] = {
        {ordnerdatei, QStringLiteral("Es ist ein Ordner, keine Datei."), false},
        {pfad("fehlt.drz"), QStringLiteral("Sie ist nicht vorhanden."), false},
        {gesperrt, QStringLiteral("Sie haben keine Berechtigung, sie zu lesen."), true},
        {pipe_drz, QStringLiteral("Sie ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)."), false},
        // The import of foreign files has its own words for it.
        {pipe_dxf, {}, false, QStringLiteral("Die Datei pipe.dxf kann nicht geöffnet werden.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString());
        TFenster& f = geaendert_starten(3);
        const auto liste_vorher = pw.letzte_dateien;
        const QString titel_vorher = f.windowTitle();
        // As root every file is readable: the read runs as an ordinary user.
        const bool wechseln = fall.fremder_nutzer && ::geteuid() == 0;
        if (wechseln) {
            ASSERT_EQ(::seteuid(65534), 0);
        }
        f.zeichnung_oeffnen(fall.datei);
        if (wechseln) {
            ASSERT_EQ(::seteuid(0), 0);
        }
        ASSERT_EQ(meldungen.size(), 1u);
        const QString erwartet = !fall.ganze_meldung.isEmpty()
                                     ? fall.ganze_meldung
                                     : QStringLiteral("Die Datei %1 kann nicht gelesen werden. %2")
                                           .arg(QDir::toNativeSeparators(fall.datei), fall.grund);
        EXPECT_EQ(meldungen[0].text.toStdString(), erwartet.toStdString());
        EXPECT_EQ(pw.einfuegeposition, 3);
        EXPECT_EQ(pw.zeichnung_geaendert, 1);
        EXPECT_EQ(pw.letzte_dateien, liste_vorher);
        EXPECT_EQ(f.windowTitle(), titel_vorher);
        fenster.reset();
    }
}

TEST_F(FensterDatei, FremdeEndungenWerdenAbgewiesenUndNichtGemerkt)
{
    const std::pair<const char*, QString> faelle[] = {
        {"plan.dwg", QStringLiteral("DWG-Dateien können in dieser Version nicht gelesen werden.")},
        {"plan.dxf", QStringLiteral("Die Datei ist keine lesbare DXF-Datei oder ist defekt.")},
        {"plan.WMF", QStringLiteral("WMF-Dateien können in dieser Version nicht gelesen werden.")},
        {"plan.txt", QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!")},
    };
    for (const auto& [name, meldung] : faelle) {
        SCOPED_TRACE(name);
        const QString datei = pfad(name);
        {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write("0\nSECTION\n");
        }
        for (bool per_dialog : {false, true}) {
            TFenster& f = geaendert_starten(2);
            const QString name_vorher = pw.speicherdialog_dateiname;
            if (per_dialog) {
                oeffnenziel = datei;
                antworten = {Antwort::nein};
                f.ffnen1Click();
            } else {
                f.zeichnung_oeffnen(datei);
            }
            EXPECT_EQ(meldungen_mit(meldung), 1);
            EXPECT_EQ(pw.einfuegeposition, 2);
            EXPECT_EQ(pw.speicherdialog_dateiname, name_vorher);
            EXPECT_TRUE(pw.letzte_dateien[0].isEmpty());
            fenster.reset();
        }
    }
}

TEST_F(FensterDatei, ZuladenFuegtAnOderNimmtBeimFehlerAllesZurueck)
{
    const QString gut = pfad("zweite.drz");
    zeichnung_anlegen(gut, 3);
    const QString kaputt = pfad("kaputt.drz");
    {
        // A real drawing cut short: its first records are read before the break.
        QFile g(gut);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const QByteArray b = g.readAll();
        QFile k(kaputt);
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        k.write(b.left(b.size() * 3 / 4));
    }
    // The drawing's own file, saved and unmodified.
    const QString eigen = pfad("eigen.drz");
    TFenster& f = geaendert_starten(2);
    speicherziel = eigen;
    f.Sichernunter1Click();
    ASSERT_EQ(pw.zeichnung_geaendert, 0);

    oeffnenziel = kaputt;
    f.Zuladen1Click();
    EXPECT_FALSE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, 2);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_EQ(pw.speicherdialog_dateiname, eigen);
    EXPECT_EQ(pw.letzte_dateien[0], eigen);
    EXPECT_EQ(pw.zuladen_aktiv, 0);

    oeffnenziel = gut;
    f.Zuladen1Click();
    EXPECT_EQ(pw.einfuegeposition, 5);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(pw.speicherdialog_dateiname, eigen);
    EXPECT_EQ(pw.letzte_dateien[0], gut);

    // The merge lends its title and filter to the dialog; open has its own again.
    antworten = {Antwort::nein};
    oeffnenziel.clear();
    f.ffnen1Click();
    ASSERT_EQ(dialogaufrufe.size(), 3u);
    EXPECT_EQ(dialogaufrufe[0].titel, QStringLiteral("Zuladen"));
    EXPECT_EQ(dialogaufrufe[2].titel, TFenster::oeffnen_titel);
    EXPECT_EQ(dialogaufrufe[2].filter, TFenster::oeffnen_filter);
    EXPECT_TRUE(dialogaufrufe[2].filter.contains(QStringLiteral("*.zei")));
}

TEST_F(FensterDatei, ExportSchreibtNachDerEndungUndBehaeltDenNamenDerZeichnung)
{
    TFenster& f = geaendert_starten(3);
    const QString eigen = pfad("eigen.drz");
    speicherziel = eigen;
    f.Sichernunter1Click();
    ASSERT_TRUE(QDir().mkpath(pfad("Haus.alt")));

    struct Fall {
        QString gewaehlt;
        int index;
        QString geschrieben;
        QByteArray merkmal;
        qsizetype stelle; // where the mark stands; -1 anywhere
    };
    const Fall faelle[] = {
        {pfad("Haus.alt/plan"), 1, pfad("Haus.alt/plan.dxf"), QByteArray("ENTITIES"), -1},
        {pfad("plan.drawing"), 1, pfad("plan.drawing.dxf"), QByteArray("ENTITIES"), -1},
        {pfad("blatt.WMF"), 1, pfad("blatt.WMF"), QByteArray("\xD7\xCD\xC6\x9A", 4), 0},
        {pfad("kopie"), 4, pfad("kopie.drz"), QByteArray(), -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.gewaehlt.toStdString());
        meldungen.clear();
        exportziel = fall.gewaehlt;
        exportindex = fall.index;
        f.zeichnung_exportieren(1);
        EXPECT_TRUE(meldungen.empty());
        QFile d(fall.geschrieben);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        const QByteArray inhalt = d.readAll();
        EXPECT_FALSE(inhalt.isEmpty());
        if (fall.stelle >= 0) {
            EXPECT_EQ(inhalt.indexOf(fall.merkmal), fall.stelle);
        } else {
            EXPECT_TRUE(inhalt.contains(fall.merkmal));
        }
        // The drawing keeps its own file: the next plain save goes there.
        EXPECT_EQ(pw.speicherdialog_dateiname, eigen);
    }
    // A folder that does not exist: a message, nothing claimed.
    meldungen.clear();
    exportziel = pfad("fehlt/plan.dxf");
    f.zeichnung_exportieren(1);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_FALSE(QFile::exists(exportziel));
    // The previous export's name is the next proposal, without its extension.
    EXPECT_EQ(exportvorschlaege.back(), pfad("kopie"));
}

TEST_F(FensterDatei, DateibefehleSindAktiv)
{
    TFenster& f = starten();
    for (const char* n : {"Neu1", "ffnen1", "PlanSchlieen1", "Sichernunter1", "Zuladen1", "DXF2", "WMF3",
                          "Projektdatenbearbeiten1", "Beenden1", "ToolButton2"}) {
        SCOPED_TRACE(n);
        ASSERT_NE(f.aktion(n), nullptr);
        EXPECT_TRUE(f.aktion(n)->isEnabled());
    }
}

// An opened drawing has nothing to undo, also once the periodic update ran;
// the first step drawn after it is undoable and then the drawing as read.
TEST_F(FensterDatei, NachDemOeffnenBleibtSchrittZurueckAus)
{
    const QString datei = pfad("drei.drz");
    zeichnung_anlegen(datei, 3);
    TFenster& f = starten();
    f.FormActivate();
    oeffnenziel = datei;
    knopf("ffnen1");
    ASSERT_EQ(pw.einfuegeposition, 3);
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
    f.Timer6Timer();
    EXPECT_FALSE(f.aktion("ToolButton21")->isEnabled());
    EXPECT_FALSE(f.aktion("Undo1")->isEnabled());

    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 1, 1, 20, 20);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    f.Timer6Timer();
    knopf("ToolButton21");
    int aktuelle = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) aktuelle += model::objekt_aktuell(p) ? 1 : 0;
    EXPECT_EQ(aktuelle, 3);
    f.Timer6Timer();
    EXPECT_FALSE(f.aktion("ToolButton21")->isEnabled());
}

TEST_F(FensterDatei, EscapeVorDemOeffnenBrichtDasLesenNichtAb)
{
    // Escape ends a tool long before the file is chosen; only one pressed
    // while the drawing is read may stop the read.
    const QString datei = pfad("drei.drz");
    zeichnung_anlegen(datei, 3);
    const auto meldung = platform::oberflaeche().meldung;
    fenster::oberflaeche_grundlagen_einrichten();
    platform::oberflaeche().meldung = meldung;
    TFenster& f = bereit();
    qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    knopf("PlanSchlieen1");
    oeffnenziel = datei;
    knopf("ffnen1");
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.einfuegeposition, 3);
    EXPECT_TRUE(f.windowTitle().endsWith(datei)) << f.windowTitle().toStdString();
}

} // namespace
