// ZKX and DVG drawings through the real window: opened from the open
// dialog, merged into a drawing, and a broken one refused.

#include "fenster_test.h"
#include "../files/test_fremdzeichnung_hilfen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

using model::pw;
using platform::Antwort;

namespace {

// Opens drawings of foreign formats through the window's own menu actions, with no file dialog on
// screen. SetUp replaces the open-dialog hook by a lambda that records the title and filter of
// each request and answers with oeffnenziel. A test writes its file with ablegen, sets
// oeffnenziel, triggers the action and then reads the outcome from the shared program values in
// pw, the window title and the collected messages.
class FensterFremdzeichnung : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        fenster::fensteranschluesse().oeffnendialog = [this](const QString& titel, const QString& filter,
                                                              const QString&) {
            filter_gesehen.push_back(filter);
            titel_gesehen.push_back(titel);
            return oeffnenziel;
        };
    }
    static void ablegen(const QString& datei, const QByteArray& inhalt)
    {
        // The file closes when f leaves scope, so the whole content is written before the window
        // opens it.
        QFile f(datei);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // With DRALMIN_BILDER set (a folder), the window's picture is kept there.
    void bild_behalten(const QString& name)
    {
        const QString ordner = qEnvironmentVariable("DRALMIN_BILDER");
        if (ordner.isEmpty()) return;
        QApplication::processEvents();
        fenster->grab().save(QDir(ordner).filePath(name));
    }
    QString oeffnenziel;
    QStringList filter_gesehen, titel_gesehen;
};

TEST_F(FensterFremdzeichnung, ZkxOeffnenUndDvgZuladen)
{
    testdateien::Zkxkopf k;
    k.ebenen = {QStringLiteral("Erdgeschoss")};
    testdateien::Zkx z(k);
    z.tag('L').punkte({10, 10, 100, 50});
    z.tag('L').punkte({10, 50, 100, 10});
    const QString zkx = pfad("haus.ZKX");
    ablegen(zkx, z.ende().daten());
    testdateien::Dvg d = testdateien::dvg_zeichnung();
    // Adds one line, which is what raises the object count from 2 to 3 after the merge.
    d.b(69).b(2).b(76).p(1000, 1000).p(5000, 5000);
    const QString dvg = pfad("garten.dvg");
    ablegen(dvg, d.d);

    TFenster& f = starten();
    f.FormActivate();
    // Must be set before the trigger, because the action runs at once and the hook returns
    // whatever path stands here.
    oeffnenziel = zkx;
    f.aktion(QStringLiteral("ffnen1"))->trigger();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(pw.objektanzahl, 2);
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Erdgeschoss"));
    EXPECT_EQ(pw.blattbreite, 420);
    EXPECT_TRUE(f.windowTitle().endsWith(zkx));
    EXPECT_EQ(pw.letzte_dateien[0], zkx);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    // Not a file to save to: the next save asks for a name.
    EXPECT_FALSE(f.aktion(QStringLiteral("Sichern1"))->isEnabled());
    ASSERT_FALSE(filter_gesehen.isEmpty());
    EXPECT_TRUE(filter_gesehen.back().contains(QStringLiteral("*.zkx")));

    oeffnenziel = dvg;
    f.aktion(QStringLiteral("Zuladen1"))->trigger();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(titel_gesehen.back(), QStringLiteral("Zuladen"));
    EXPECT_TRUE(filter_gesehen.back().contains(QStringLiteral("*.dvg")));
    EXPECT_EQ(pw.objektanzahl, 3);
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("Erdgeschoss"));
    // The merged layer takes the next slot, so "Erdgeschoss" in slot 1 keeps its name and its two
    // lines.
    EXPECT_EQ(pw.ebenennamen[2], QStringLiteral("Ebene 2"));
    EXPECT_EQ(pw.blattbreite, 420);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_TRUE(f.windowTitle().endsWith(zkx));
    // Objects count from 1: the ZKX lines are 1 and 2, the merged line is 3. The next check reads
    // through this pointer, hence the assertion.
    ASSERT_NE(model::linie_datensatz(3), nullptr);
    EXPECT_EQ(model::linie_datensatz(3)->ebene, 2);
    bild_behalten(QStringLiteral("zkx_geoeffnet_dvg_zugeladen.png"));
}

TEST_F(FensterFremdzeichnung, DefekteZkxLaesstDieZeichnungStehen)
{
    const QString kaputt = pfad("kaputt.zkx");
    const QByteArray gut = testdateien::Zkx().tag('L').punkte({0, 0, 1, 1}).ende().daten();
    // Three bytes are missing at the end, so the file starts like a good one and breaks off only
    // later.
    ablegen(kaputt, gut.left(gut.size() - 3));
    TFenster& f = starten();
    f.FormActivate();
    // Gives the window a drawing of its own, entered as undo step 1, that the refused file must
    // not replace.
    model::linie_hinzufuegen(0, 10, 10, 50, 50);
    model::undoschritt_setzen(pw.einfuegeposition, 1);
    pw.undoschritt = 1;
    const QString titel = f.windowTitle();
    oeffnenziel = kaputt;
    antworten = {Antwort::nein};
    f.aktion(QStringLiteral("ffnen1"))->trigger();
    EXPECT_EQ(meldungen_mit(QStringLiteral("Die gewählte Datei ist defekt und kann nicht verwendet werden.")), 1);
    EXPECT_EQ(pw.objektanzahl, 1);
    EXPECT_EQ(f.windowTitle(), titel);
    // A refused file does not enter the list of recent files, unlike the opened one in the test
    // above.
    EXPECT_TRUE(pw.letzte_dateien[0].isEmpty());
}

} // namespace
