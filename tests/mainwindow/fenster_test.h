#pragma once
// Fixture for tests of the main window: a fresh program state, the window
// built offscreen, and recorders in place of ending, restarting and the
// save dialog.

#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "platform/stringtabelle.h"
#include "testumgebung.h"

#include <QStringList>
#include <memory>
#include <vector>

class Fenstertest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::systemtexte_laden();
        auto& a = fenster::fensteranschluesse();
        a.beenden = [this](int code) { beendet.push_back(code); };
        a.neustart = [this] {
            ++neustarts;
            return neustart_gelingt;
        };
        a.speicherdialog = [this](const QString&, const QString& vorschlag) {
            vorschlaege.push_back(vorschlag);
            return speicherziel;
        };
    }
    void TearDown() override
    {
        fenster.reset();
        Testumgebung::TearDown();
    }
    // Builds the window (creation handler) and shows it (show handler).
    TFenster& starten(const QStringList& parameter = {}, bool zeigen = true)
    {
        fenster = std::make_unique<TFenster>(parameter);
        fenster->resize(1000, 700);
        if (zeigen) fenster->show();
        return *fenster;
    }
    int meldungen_mit(const QString& text) const
    {
        int n = 0;
        for (const auto& m : meldungen)
            if (m.text == text) ++n;
        return n;
    }

    std::unique_ptr<TFenster> fenster;
    std::vector<int> beendet;
    int neustarts = 0;
    bool neustart_gelingt = true;
    QString speicherziel;
    std::vector<QString> vorschlaege;
};
