// The printer page at start: the last start's answer draws the first frame,
// the printer is asked once that frame is painted, and a different answer
// gives the window the start it would have had with that answer.

#include "fenster_test.h"

#include "mainwindow/druckerseite.h"
#include "platform/registry.h"

#include <QElapsedTimer>
#include <QImage>
#include <array>
#include <optional>

using fenster::fensterwerte;
using fenster::Tdruckerantwort;
using model::pw;

namespace {

// Landscape A3 with a printable area inside the new drawing's sheet.
Tdruckerantwort seite(int versatz_x, int versatz_y)
{
    Tdruckerantwort a;
    a.art = Tdruckerantwort::Art::seite;
    a.seite = {420, 297, 380, 260, versatz_x, versatz_y};
    return a;
}

// The margins that page leaves on the sheet, left, top, right, bottom.
std::array<int, 4> raender_von(const Tdruckerantwort& a)
{
    if (a.art != Tdruckerantwort::Art::seite) return {10, 10, 10, 10};
    const auto& s = a.seite;
    return {s.versatz_x, s.versatz_y, pw.blattbreite - s.druckbreite - s.versatz_x,
            pw.blatthoehe - s.druckhoehe - s.versatz_y};
}

Tdruckerantwort antwort(Tdruckerantwort::Art art)
{
    Tdruckerantwort a;
    a.art = art;
    return a;
}

class FensterStartseite : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        fenster::druckerabfrage_ersetzen([this](const QString& drucker, bool quer) {
            fragen.push_back(drucker);
            EXPECT_TRUE(quer);
            return drucker_antwortet;
        });
    }
    void TearDown() override
    {
        Fenstertest::TearDown();
        fenster::druckerabfrage_ersetzen({});
    }
    // What a start keeps for the next: the printer's answer then.
    void vorige_antwort(const Tdruckerantwort& a)
    {
        const auto jetzt = drucker_antwortet;
        drucker_antwortet = a;
        // A landscape sheet, as the new drawing's.
        const int breite = pw.blattbreite, hoehe = pw.blatthoehe;
        pw.blattbreite = 2, pw.blatthoehe = 1;
        fenster::druckerseite_lesen();
        pw.blattbreite = breite, pw.blatthoehe = hoehe;
        drucker_antwortet = jetzt;
        fragen.clear();
    }
    // Until the shown window has painted its surface and done what its first
    // paint hands on (the printer question comes in a posted call).
    void bis_gezeigt()
    {
        struct Maler : QObject {
            bool gemalt = false;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) gemalt = true;
                return false;
            }
        } maler;
        QWidget* flaeche = fenster->Zeichenflaeche();
        flaeche->installEventFilter(&maler);
        flaeche->update();
        ASSERT_TRUE(warten_bis([&] { return maler.gemalt; })) << "the surface never painted";
        flaeche->removeEventFilter(&maler);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void bis_gefragt(size_t n)
    {
        ASSERT_TRUE(warten_bis([&] { return fragen.size() >= n; })) << "the printer was not asked";
        QApplication::processEvents();
    }
    std::array<int, 4> raender() const
    {
        return {fensterwerte.druckrand_links, fensterwerte.druckrand_oben, fensterwerte.druckrand_rechts,
                fensterwerte.druckrand_unten};
    }
    // The surface as a start that asked the printer at once shows it.
    QImage bild_bei_sofortiger_frage()
    {
        starten();
        bis_gezeigt();
        fenster->Figurzeichnen();
        QImage b = fenster->Zeichenflaeche()->bild().copy();
        fenster.reset();
        return b;
    }

    Tdruckerantwort drucker_antwortet;
    std::vector<QString> fragen;
};

TEST_F(FensterStartseite, GemerkteSeiteZeichnetDasErsteBildDieEchteFolgt)
{
    // Margins 5/4 now; the last start saw 9/8 (or no printer at all).
    drucker_antwortet = seite(5, 4);
    const QImage sofort = bild_bei_sofortiger_frage();
    for (const auto& vorher : {seite(9, 8), antwort(Tdruckerantwort::Art::kein_drucker)}) {
        SCOPED_TRACE(vorher.art == Tdruckerantwort::Art::seite ? "andere Seite" : "kein Drucker");
        vorige_antwort(vorher);
        starten({}, false);
        // Built from the kept page without asking the printer.
        EXPECT_TRUE(fragen.empty());
        ASSERT_TRUE(pw.blattbreite > 380 && pw.blattbreite <= 420 && pw.blatthoehe > 260 && pw.blatthoehe <= 297);
        EXPECT_EQ(raender(), raender_von(vorher));
        fenster->show();
        bis_gefragt(1);
        // Asked once after the first paint; the window now is what asking at
        // once would have shown, and the answer is kept.
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(raender(), raender_von(seite(5, 4)));
        EXPECT_TRUE(fenster->Zeichenflaeche()->bild() == sofort);
        bis_gezeigt();
        EXPECT_EQ(fragen.size(), 1u);
        const auto gemerkt = fenster::gemerkte_druckerseite(QString(), true);
        ASSERT_TRUE(gemerkt && *gemerkt);
        EXPECT_EQ(**gemerkt, seite(5, 4).seite);
        fenster.reset();
        fragen.clear();
    }
}

TEST_F(FensterStartseite, GleicheAntwortUndSeiteneinrichtung)
{
    drucker_antwortet = seite(5, 4);
    vorige_antwort(seite(5, 4));
    starten({}, false);
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(raender(), raender_von(seite(5, 4)));
    fenster->show();
    bis_gefragt(1);
    bis_gezeigt();
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(raender(), raender_von(seite(5, 4)));
    // Page set-up and printing ask the printer themselves.
    platform::oberflaeche().druckerseite_einrichten();
    EXPECT_EQ(fragen.size(), 2u);
}

TEST_F(FensterStartseite, ErsteAktivierungPrueftMitDerEchtenSeite)
{
    // The new drawing's sheet is 390 x 270: a printable area of 392 x 272
    // is the page it follows, 380 x 260 is not.
    Tdruckerantwort folgt = seite(5, 4);
    folgt.seite.druckbreite = 392, folgt.seite.druckhoehe = 272;
    for (const bool echte_folgt : {true, false}) {
        SCOPED_TRACE(echte_folgt ? "echte Seite passt" : "gemerkte Seite passt");
        drucker_antwortet = echte_folgt ? folgt : seite(5, 4);
        vorige_antwort(echte_folgt ? seite(5, 4) : folgt);
        starten();
        ASSERT_EQ(pw.blattbreite, 390);
        ASSERT_EQ(pw.blatthoehe, 270);
        bis_gefragt(1);
        bis_gezeigt();
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(fensterwerte.blatt_vom_drucker, echte_folgt ? 1 : 0);
        fenster.reset();
        fragen.clear();
        fensterwerte.blatt_vom_drucker = 0;
    }
}

TEST_F(FensterStartseite, OhneGemerkteSeiteWirdSofortGefragt)
{
    drucker_antwortet = seite(5, 4);
    struct Fall {
        const char* name;
        QString gemerkt_fuer; // printer of the kept answer
        std::optional<Tdruckerantwort> gemerkt;
    };
    const Fall faelle[] = {
        {"erster Start", QString(), std::nullopt},
        {"anderer Drucker", QStringLiteral("Etagendrucker"), seite(9, 8)},
        {"Frage schlug fehl", QString(), antwort(Tdruckerantwort::Art::fehler)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::registry_datei_ersetzen(pfad(QStringLiteral("%1.ini").arg(f.name)));
        if (f.gemerkt) {
            pw.aktiver_drucker = f.gemerkt_fuer;
            vorige_antwort(*f.gemerkt);
        }
        pw.aktiver_drucker.clear();
        starten({}, false);
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(raender(), raender_von(seite(5, 4)));
        fenster->show();
        bis_gezeigt();
        EXPECT_EQ(fragen.size(), 1u);
        fenster.reset();
        fragen.clear();
    }
}

TEST_F(FensterStartseite, FehlgeschlageneFrageLoeschtDieGemerkteSeite)
{
    vorige_antwort(seite(9, 8));
    drucker_antwortet = antwort(Tdruckerantwort::Art::fehler);
    starten();
    bis_gefragt(1);
    bis_gezeigt();
    // The page the printer could not give is no printer: 10 mm each.
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(raender(), raender_von(antwort(Tdruckerantwort::Art::kein_drucker)));
    EXPECT_EQ(fenster::gemerkte_druckerseite(QString(), true), std::nullopt);
    fenster.reset();
    fragen.clear();
    // So the next start asks at once.
    starten({}, false);
    EXPECT_EQ(fragen.size(), 1u);
}

} // namespace
