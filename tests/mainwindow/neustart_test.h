#pragma once
// Fixture for settings walked across program runs: the settings file written
// by the test or read back, the program ended through its menu item and
// started again as a new process on the same files.

#include "files/einstellungen.h"
#include "input/eingabe.h"
#include "maus_test.h"
#include "model/programmwerte.h"
#include "platform/inidatei.h"

#include <QApplication>
#include <QFile>

class Neustartgang : public Maustest {
protected:
    // The settings file holds exactly this, or is gone when it is empty.
    void einstellungen_schreiben(const QByteArray& inhalt)
    {
        QFile::remove(files::ini_dateiname());
        if (inhalt.isEmpty()) return;
        QFile ini(files::ini_dateiname());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(inhalt);
    }
    static QString gelesen(const char* abschnitt, const char* schluessel)
    {
        const platform::TIniDatei ini(files::ini_dateiname());
        return ini.lesen_text(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), QStringLiteral("<fehlt>"));
    }
    // "Beenden" from the file menu; a drawing changed on the way is not kept.
    void beenden()
    {
        if (model::pw.zeichnung_geaendert == 1) antworten = {platform::Antwort::nein};
        knopf("Beenden1");
        ASSERT_EQ(beendet.size(), 1u);
        fenster.reset();
    }
    // A fresh process on the same files, on the screen the program is walked on.
    void neu_starten()
    {
        Fenstertest::SetUp();
        beendet.clear();
        meldungen.clear();
        TFenster& f = bereit();
        f.setWindowState(Qt::WindowNoState);
        f.resize(1280, 800);
        QApplication::processEvents();
        // Every press is a single click: the wait for a second press sees
        // its time run out at once instead of racing the clock.
        auto& e = fenster::eingabeanschluesse();
        e.ticks = [this] { return uhr += 1000; };
        e.linke_taste_unten = [] { return false; };
    }
    uint32_t uhr = 0;
};
