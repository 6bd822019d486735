/*
 * Gives panel tests a set of hooks that answer from the fixture's fields and log what the panel
 * asked for. SetUp installs them after the base set-up, so a test fills in the answers first, then
 * works the panel and reads the logs. The lambdas hold `this` and read the fields at call time, so
 * an answer can change between two steps.
 */
#pragma once
// Fixture for the option panels: fresh state, the panel hooks replaced by
// recorders (tool group, help mode, colour dialog, selection setters).

#include "input/fensterwerte.h"
#include "forms/panel_anschluesse.h"
#include "model/attribute.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

#include <QString>
#include <optional>
#include <vector>

class Paneltest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        auto& a = fenster::panelanschluesse();
        a.aktive_gruppe = [this] { return gruppe; };
        // Only questions asked while `hilfemodus` is set are logged; otherwise the panel is told
        // to go on as normal.
        a.hilfemodus_abfragen = [this](int id) {
            if (!hilfemodus) return false;
            hilfethemen.push_back(id);
            return true;
        };
        a.farbe_waehlen = [this](TColor) { return dialogfarbe; };
        a.datei_oeffnen = [this](const QString& titel, const QString&, const QString&) {
            dialogtitel.push_back(titel);
            return dialogdatei;
        };
        // Copied from the hook just set, so both share `dialogdatei` and `dialogtitel`, and only
        // the title tells them apart.
        a.datei_speichern = a.datei_oeffnen;
        a.texteingabe = [this](const QString& titel, const QString& frage, int maximal) {
            dialogtitel.push_back(titel);
            fragen.push_back(frage);
            // Cut to the panel's limit: "abcdef" with `maximal` 4 comes back as "abcd".
            return antwort.left(maximal);
        };
        a.verlaufsvorschau = [this] { ++vorschauen; };
        a.shortcuts_aus = [this] { shortcuts_an = false; };
        a.shortcuts_ein = [this] { shortcuts_an = true; };
        // Colours are logged in hexadecimal, so 255 reads "farbe ff".
        a.auswahl_farbe_setzen = [this](TColor c) { setzer.push_back(QStringLiteral("farbe %1").arg(c, 0, 16)); merke(); };
        a.auswahl_flaechenfarbe_setzen = [this](TColor c) {
            setzer.push_back(QStringLiteral("flaeche %1").arg(c, 0, 16));
            merke();
        };
        a.auswahl_verlaufsfarben_setzen = [this](int64_t c1, int64_t c2) {
            setzer.push_back(QStringLiteral("verlauf %1 %2").arg(c1, 0, 16).arg(c2, 0, 16));
            merke();
        };
        a.auswahl_farben_tauschen = [this] { setzer.push_back(QStringLiteral("tauschen")); merke(); };
        // Does not call `merke`, so after this entry the indexes of `setzer` and `setzer_funktion`
        // no longer match.
        a.auswahl_transparenz_setzen = [this](uint8_t t) { setzer.push_back(QStringLiteral("transparenz %1").arg(t)); };
    }
    // Function number and undo-copy flag each setter saw.
    void merke()
    {
        setzer_funktion.push_back(model::pw.funktionsnummer);
        setzer_kopie.push_back(model::aenderungskopie_erfolgt());
    }

    QString gruppe;
    bool hilfemodus = false;
    std::vector<int> hilfethemen;
    std::optional<TColor> dialogfarbe;
    QString dialogdatei;
    QString antwort;
    std::vector<QString> dialogtitel, fragen, setzer;
    std::vector<int> setzer_funktion, setzer_kopie;
    int vorschauen = 0;
    bool shortcuts_an = true;
};
