#include "testumgebung.h"

#include <QFile>

#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/zustand.h"

void Testumgebung::SetUp()
{
    platform::alle_zustaende_zuruecksetzen();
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
