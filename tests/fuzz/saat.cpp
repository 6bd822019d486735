// Writes the seed corpora of the harnesses from files the program itself
// writes, one folder per harness under $DRALMIN_FUZZ_SAAT. A tool for CI and
// for local fuzzing, not a test of the suite.
#include "test_fremdzeichnung_hilfen.h"
#include "test_zeichnungsdatei_hilfen.h"

#include <QDir>

#include "files/einstellungen.h"
#include "files/linientypen.h"
#include "files/palettendatei.h"
#include "files/stiftkombinationen.h"
#include "render/schraffurdefinition.h"

namespace {

class Fuzzsaat : public Zeichnungsdateitest {
protected:
    QString ziel;
    void ablegen(const QString& harness, const QString& name, const QByteArray& inhalt)
    {
        QDir().mkpath(ziel + "/" + harness);
        schreiben(ziel + "/" + harness + "/" + name, inhalt);
    }
};

TEST_F(Fuzzsaat, Schreiben)
{
    ziel = qEnvironmentVariable("DRALMIN_FUZZ_SAAT");
    if (ziel.isEmpty()) GTEST_SKIP() << "DRALMIN_FUZZ_SAAT names no folder";

    // Drawings: an empty one and one with every element kind.
    const QByteArray leer = files::zeichnungsdatei_erzeugen(true);
    beispielzeichnung();
    const QByteArray beispiel = files::zeichnungsdatei_erzeugen(true);
    const QByteArray ohne_vorschau = files::zeichnungsdatei_erzeugen(false);
    for (const QString& h : {QStringLiteral("zeichnung"), QStringLiteral("vorschau")}) {
        ablegen(h, "leer.drz", leer);
        ablegen(h, "beispiel.drz", beispiel);
        ablegen(h, "ohne_vorschau.drz", ohne_vorschau);
    }

    // Hatch definitions: the default and one on the drawing's scale.
    render::TMBSchraffur s;
    s.zuruecksetzen(QStringLiteral("Saat"));
    ablegen("schraffur", "standard.DSC", s.als_datei());
    s.massstab = 1;
    s.richtungen[2].winkel = 45;
    s.richtungen[2].linien[1].aktiv = 1;
    s.richtungen[2].linien[1].abstand = 2.5;
    ablegen("schraffur", "kreuz.DSC", s.als_datei());

    ablegen("palette", "standard.drp", files::palette_als_datei());
    ablegen("stiftkombinationen", "standard.dsm", files::stiftkombinationen_als_datei());

    // The line-pattern file behind a 0, "Linien.ini" (tests/data) behind a 1.
    ASSERT_TRUE(files::linienmusterdatei_schreiben(pfad("standard.dlm")));
    ablegen("linienmuster", "standard_dlm", QByteArray(1, '\0') + lesen(pfad("standard.dlm")));

    // The settings file as the program leaves it at its end.
    files::ini_dateiname_ersetzen(pfad("einstellungen.ini"));
    files::einstellungen_speichern();
    files::ini_dateiname_ersetzen(std::nullopt);
    ablegen("einstellungen", "einstellungen.ini", lesen(pfad("einstellungen.ini")));

    // Foreign drawings: every ZKX record kind in turn; a DVG head with a few records.
    ablegen("zkx", "beispiel.zkx", testdateien::zkx_gross(64));
    testdateien::Dvg dvg = testdateien::dvg_zeichnung();
    dvg.b(76).p(1000, 2000).p(3000, 4000).b(75).p(10000, 20000).c(3000).c(2000).w(0).w(900);
    dvg.b(106).c(0).c(0).c(0).c(0).n(3).c(0).rgb(9, 8, 7).v(0, 0).v(1000, 1000).v(2000, 0);
    dvg.b(200).p(0, 0).p(0, 0).c(100).c(0).c(0).c(0).b(84).p(0, 0).b('x').b(201);
    dvg.b(77).p(0, 0).p(10000, 0).c(1).p(0, 0).p(5, 0);
    ablegen("dvg", "beispiel.dvg", dvg.d);

    // The hand-made seeds.
    const QDir hand(testdaten("fuzz"));
    for (const QString& h : hand.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& f : QDir(hand.filePath(h)).entryList(QDir::Files))
            ablegen(h, f, lesen(hand.filePath(h) + "/" + f));
}

} // namespace
