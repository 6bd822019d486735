/*
 * Gives each test a fresh program state whose folders and registry file lie in its temporary
 * folder, and puts a recorder in place of message boxes that answers them without a user. TearDown
 * takes the hooks and folders away again. The second half keeps the process-wide tally of catches
 * the tests declared: a Twaechter_erwartet notes the guard's counts when made and adds what came
 * since when destroyed, for the listener in test_main.cpp to subtract.
 */
#include "testumgebung.h"
#include "waechter_erwartet.h"

#include <QFile>
#include <algorithm>

#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zustand.h"

void Testumgebung::SetUp()
{
    platform::alle_zustaende_zuruecksetzen();
    // Must come before the hooks below are set, or it would take them out again.
    platform::oberflaeche_zuruecksetzen();
    platform::tickzaehler_ersetzen({});
    platform::dezimaltrennzeichen_erzwingen(QChar());
    platform::programmordner_ersetzen(ordner.path());
    platform::konfigurationsordner_ersetzen(ordner.path());
    platform::datenordner_ersetzen(ordner.path());
    platform::registry_datei_ersetzen(pfad("registry.ini"));
    auto& o = platform::oberflaeche();
    o.meldung = [this](const QString& text, platform::Meldungsart art, platform::Knoepfe k, const QString&) {
        meldungen.push_back({text, art, k});
        if (!antworten.empty()) {
            auto a = antworten.front();
            antworten.erase(antworten.begin());
            return a;
        }
        return (k == platform::Knoepfe::ja_nein || k == platform::Knoepfe::ja_nein_abbrechen)
                   ? platform::Antwort::ja
                   : platform::Antwort::ok;
    };
    o.neu_zeichnen = [this] { ++neuzeichnungen; };
}

void Testumgebung::TearDown()
{
    // The hooks hold `this`, so they go before the fixture does.
    platform::oberflaeche_zuruecksetzen();
    platform::programmordner_ersetzen(QString());
    platform::konfigurationsordner_ersetzen(QString());
    platform::datenordner_ersetzen(QString());
    platform::alle_zustaende_zuruecksetzen();
}

bool Testumgebung::meldung_enthaelt(const QString& teil) const
{
    for (const auto& m : meldungen)
        if (m.text.contains(teil)) return true;
    return false;
}

QString testdaten(const QString& name) { return QStringLiteral(DRALMIN_TESTDATA "/") + name; }

QString Testumgebung::datei_schreiben(const QString& name, const QByteArray& inhalt) const
{
    QFile f(pfad(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(inhalt), inhalt.size());
    return f.fileName();
}

// ---------------------------------------------------------------------------
// Expected catches

namespace {
// Nested or overlapping expectations cover each catch once.
int64_t erwartet_gesamt = 0;
// The count up to which catches are already in erwartet_gesamt.
int64_t abgedeckt_bis = 0;
} // namespace

Twaechter_erwartet::Twaechter_erwartet(const char* ort)
    : ort_(ort), gesamt_vorher_(platform::waechter_anzahl()), ort_vorher_(ort ? platform::waechter_anzahl(ort) : 0)
{}

Twaechter_erwartet::~Twaechter_erwartet()
{
    const int64_t jetzt = platform::waechter_anzahl();
    // Starts where an inner expectation left off: with both made at 5 and one catch to 6, the
    // inner adds 1 and sets abgedeckt_bis to 6; the outer then finds 6 > 6 false and adds nothing.
    const int64_t von = std::max(gesamt_vorher_, abgedeckt_bis);
    if (jetzt > von) erwartet_gesamt += jetzt - von;
    abgedeckt_bis = std::max(abgedeckt_bis, jetzt);
    EXPECT_GT(gefangen(), 0) << "erwartete Ausnahme nicht abgefangen" << (ort_ ? " in " : "") << (ort_ ? ort_ : "");
}

int64_t Twaechter_erwartet::gefangen() const
{
    return ort_ ? platform::waechter_anzahl(ort_) - ort_vorher_ : platform::waechter_anzahl() - gesamt_vorher_;
}

int64_t waechter_erwartet_gesamt() { return erwartet_gesamt; }
