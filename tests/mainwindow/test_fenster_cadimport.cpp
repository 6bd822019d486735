// CAD drawings through the real window: the import menu and the merge add a
// DXF to the drawing as one undo step on a layer named after the file, at
// the factor the adjustment dialog gives; opening one starts a new drawing
// from it; a cancelled adjustment and a broken file change nothing.

#include "dxf_einfuegeraster.h"
#include "fenster_test.h"
#include "files/cad_import.h"
#include "files/forms/importanpassen_dialog.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/oberflaeche_qt.h"
#include "input/flaeche.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QLocale>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QWindow>
#include <functional>

using model::pw;
using platform::Antwort;

// QtGui's own entry for a key from the window system.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

const QByteArray zwei_linien =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWand\n10\n0\n20\n0\n11\n1000\n21\n0\n0\nLINE\n8\nFenster\n10\n0\n20\n0\n"
    "11\n0\n21\n500\n0\nENDSEC\n0\nEOF\n";

class FensterCadimport : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        auto& a = fenster::fensteranschluesse();
        a.oeffnendialog = [this](const QString& titel, const QString& filter, const QString&) {
            titel_gesehen.push_back(titel);
            filter_gesehen.push_back(filter);
            return oeffnenziel;
        };
        a.importanpassung = [this](double breite, double hoehe, double& faktor, double& planmass) {
            ++anpassung_gefragt;
            ausdehnung = {breite, hoehe};
            vorgeschlagen = faktor;
            if (!anpassen) return false;
            faktor = gewaehlter_faktor;
            planmass = 250;
            return true;
        };
    }
    QString datei(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }
    TFenster& mit_einer_linie()
    {
        TFenster& f = starten();
        f.FormActivate();
        model::linie_hinzufuegen(0, 10, 10, 50, 50);
        model::undoschritt_setzen(pw.einfuegeposition, 1);
        pw.undoschritt = 1;
        pw.zeichnung_geaendert = 0;
        meldungen.clear();
        return f;
    }

    QString oeffnenziel;
    std::vector<QString> titel_gesehen, filter_gesehen;
    std::pair<double, double> ausdehnung{};
    bool anpassen = true;
    double gewaehlter_faktor = 0.01;
    double vorgeschlagen = 0;
    int anpassung_gefragt = 0;
};

TEST_F(FensterCadimport, ImportmenueFuegtDieZeichnungAlsEinenSchrittHinzu)
{
    TFenster& f = mit_einer_linie();
    oeffnenziel = datei("grundriss.dxf", zwei_linien);
    QAction* dxf = f.aktion("DXF3");
    ASSERT_TRUE(dxf);
    ASSERT_TRUE(dxf->isEnabled());
    dxf->trigger();
    ASSERT_EQ(titel_gesehen.size(), 1u);
    EXPECT_TRUE(filter_gesehen[0].contains(QStringLiteral("*.dxf")));
    EXPECT_DOUBLE_EQ(ausdehnung.first, 1000);
    EXPECT_DOUBLE_EQ(ausdehnung.second, 500);
    ASSERT_EQ(pw.einfuegeposition, 3);
    const auto* wand = model::linie_datensatz(2);
    ASSERT_TRUE(wand);
    EXPECT_NEAR(std::abs(wand->x2 - wand->x1), 10, 1e-9) << "1000 units at factor 0.01";
    EXPECT_EQ(pw.ebenennamen[size_t(wand->ebene)], QStringLiteral("grundriss.dxf"));
    EXPECT_EQ(pw.unterebenennamen[size_t(wand->ebene)][1], QStringLiteral("Wand"));
    EXPECT_EQ(pw.unterebenennamen[size_t(wand->ebene)][2], QStringLiteral("Fenster"));
    EXPECT_DOUBLE_EQ(pw.ebenenmassstab[size_t(wand->ebene)], 250);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(pw.letzte_dateien[0], oeffnenziel);
    EXPECT_TRUE(meldungen.empty());
    model::schritt_zurueck();
    EXPECT_TRUE(model::objekt_aktuell(1));
    EXPECT_FALSE(model::objekt_aktuell(2));
    EXPECT_FALSE(model::objekt_aktuell(3));
}

TEST_F(FensterCadimport, ImportierteObjekteBleibenAusgewaehltBisZumNaechstenDruck)
{
    TFenster& f = mit_einer_linie();
    model::auswahlmarke_setzen(1, 1);
    model::auswahl_auswerten();
    oeffnenziel = datei("grundriss.dxf", zwei_linien);
    f.aktion("DXF3")->trigger();
    ASSERT_EQ(pw.einfuegeposition, 3);
    EXPECT_EQ(pw.cadimport_aktiv, 1);
    EXPECT_EQ(model::modellwerte.importbeginn, 1);
    // Only the imported elements are the selection.
    EXPECT_EQ(model::auswahlmarke_lesen(1), 0);
    EXPECT_EQ(model::auswahlmarke_lesen(2), 1);
    EXPECT_EQ(model::auswahlmarke_lesen(3), 1);
    EXPECT_EQ(pw.auswahl_vorhanden, 1);
    // They are drawn while being placed: a full redraw shows them.
    auto bild = [] { return fenster::flaeche.bildpuffer.copy(0, 0, druck::ansicht.breite, druck::ansicht.hoehe); };
    auto zeichnen = [&] {
        pw.teilaufbau = 0;
        f.Figurzeichnen();
        return bild();
    };
    const QImage beim_platzieren = zeichnen();
    pw.cadimport_aktiv = 0;
    EXPECT_EQ(zeichnen(), beim_platzieren) << "the same picture once placed";
    model::schritt_zurueck();
    EXPECT_NE(zeichnen(), beim_platzieren) << "the imported lines are in the picture";
    model::schritt_vor();
    pw.cadimport_aktiv = 1;
    // "Select all" while they are placed takes only them.
    model::auswahl_aufheben_ohne_neuzeichnen();
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    EXPECT_EQ(model::auswahlmarke_lesen(1), 0);
    EXPECT_EQ(model::auswahlmarke_lesen(3), 1);
    // The next press on the drawing ends the placing.
    fenster::fensterwerte.eingabebereitschaft = 1;
    fenster::eingabe.doppelklick_wartet = 0;
    pw.fadenkreuz_ungueltig = 0;
    maus(QEvent::MouseButtonPress, 400, 300);
    maus(QEvent::MouseButtonRelease, 400, 300);
    EXPECT_EQ(pw.cadimport_aktiv, 0);
}

TEST_F(FensterCadimport, AlsBildWirdEinMetafileAmBlattursprung)
{
    TFenster& f = mit_einer_linie();
    QAction* bild = f.aktion("DXFDWGalsBild1");
    ASSERT_TRUE(bild);
    ASSERT_TRUE(bild->isEnabled());
    const auto namen = pw.ebenennamen;
    pw.blattbreite = 297;
    pw.blatthoehe = 210;

    // Cancelled, and files that give no picture: nothing changes.
    oeffnenziel.clear();
    bild->trigger();
    ASSERT_EQ(titel_gesehen.size(), 1u);
    EXPECT_EQ(titel_gesehen[0], QStringLiteral("DXF/DWG als Bild importieren"));
    const struct {
        const char* name;
        QByteArray inhalt;
        QString meldung;
    } nichts[] = {
        {"plan.dwg", "AC1018", QStringLiteral("DWG-Dateien können in dieser Version nicht gelesen werden.")},
        {"kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n",
         QStringLiteral("Die Datei ist keine lesbare DXF-Datei oder ist defekt.")},
    };
    for (const auto& fall : nichts) {
        oeffnenziel = datei(QString::fromLatin1(fall.name), fall.inhalt);
        bild->trigger();
        EXPECT_EQ(meldungen_mit(fall.meldung), 1) << fall.name;
    }
    EXPECT_EQ(pw.einfuegeposition, 1);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);

    // 1000 x 500 units: rendered at 8000 x 4000 mm, then fitted to the sheet
    // at 3 pixels a millimetre (96 dpi), as a picture without resolution.
    oeffnenziel = datei("grundriss.dxf", zwei_linien);
    bild->trigger();
    ASSERT_EQ(pw.einfuegeposition, 2);
    const auto* m = model::metafile_datensatz(2);
    ASSERT_TRUE(m);
    const double px = 800000 * 96.0 / 2540, f_ = px / 3 / 297;
    EXPECT_NEAR(m->p0x, pw.blatt_x, 1e-6);
    EXPECT_NEAR(m->p0y, pw.blatt_y, 1e-6);
    EXPECT_NEAR(m->p1x - m->p0x, 8000 / f_, 1e-6);
    EXPECT_NEAR(m->p2y - m->p0y, 4000 / f_, 1e-6);
    EXPECT_LE(m->p1x - m->p0x, 297);
    // Selected, on the current layer, no layer of its own; one undo step.
    EXPECT_EQ(model::auswahlmarke_lesen(2), 1);
    EXPECT_EQ(model::auswahlmarke_lesen(1), 0);
    EXPECT_EQ(pw.ebenennamen, namen);
    EXPECT_EQ(pw.zeichnung_geaendert, 1);
    EXPECT_EQ(pw.cadimport_aktiv, 0);
    model::schritt_zurueck();
    EXPECT_FALSE(model::objekt_aktuell(2));
    EXPECT_TRUE(model::objekt_aktuell(1));
}

TEST_F(FensterCadimport, AbbruchUndDefekteDateiLassenDieZeichnung)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool anpassen;
        QString meldung; // empty: none
    };
    const std::vector<Fall> faelle = {
        {"abbruch.dxf", zwei_linien, false, QString()},
        {"kaputt.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", true,
         QStringLiteral("Die Datei ist keine lesbare DXF-Datei oder ist defekt.")},
        {"plan.dwg", "AC1018", true, QStringLiteral("DWG-Dateien können in dieser Version nicht gelesen werden.")},
        {"leer.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", true,
         QStringLiteral("Die Datei enthält nichts, was importiert werden kann.")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TFenster& f = mit_einer_linie();
        const auto namen = pw.ebenennamen;
        anpassen = fall.anpassen;
        oeffnenziel = datei(QString::fromLatin1(fall.name), fall.inhalt);
        f.Zuladen1Click();
        EXPECT_EQ(pw.einfuegeposition, 1);
        EXPECT_EQ(pw.ebenennamen, namen);
        EXPECT_EQ(pw.zeichnung_geaendert, 0);
        EXPECT_EQ(pw.cadimport_aktiv, 0);
        if (fall.meldung.isEmpty())
            EXPECT_TRUE(meldungen.empty());
        else
            EXPECT_EQ(meldungen_mit(fall.meldung), 1);
        fenster.reset();
        meldungen.clear();
    }
}

TEST_F(FensterCadimport, OeffnenBeginntEineNeueZeichnungAusDerDatei)
{
    TFenster& f = mit_einer_linie();
    oeffnenziel = datei("haus.dxf", zwei_linien);
    antworten = {Antwort::nein};
    f.ffnen1Click();
    ASSERT_EQ(pw.einfuegeposition, 2) << "the old line is gone";
    EXPECT_EQ(pw.ebenennamen[1], QStringLiteral("haus.dxf"));
    EXPECT_TRUE(pw.ebenennamen[2].isEmpty());
    // Saving asks for a name: the DXF file is never overwritten by a drawing.
    EXPECT_FALSE(f.aktion("Sichern1")->isEnabled());
    EXPECT_TRUE(pw.speicherdialog_dateiname.isEmpty());
}

TEST_F(FensterCadimport, AnpassungsdialogRechnetGroessenUndVorschau)
{
    pw.einheitenfaktor = 0.001; // metres
    pw.einheitenname = QStringLiteral("m");
    pw.massstab = 50;
    pw.blattbreite = 297;
    pw.blatthoehe = 210;
    Timportformat d(nullptr, 2, 1);
    EXPECT_DOUBLE_EQ(d.faktor(), 1);
    EXPECT_DOUBLE_EQ(d.planmass(), 50);
    EXPECT_TRUE(d.edit2()->isReadOnly());
    d.knopf(QStringLiteral("10"))->setChecked(true);
    d.Planmass()->setValue(100);
    EXPECT_EQ(d.Edit3()->text(), QStringLiteral("0.020"));
    EXPECT_EQ(d.RealWidth()->text(), QStringLiteral("2.000"));
    EXPECT_EQ(d.RealHeight()->text(), QStringLiteral("1.000"));
    d.knopf(QStringLiteral("Eigener"))->setChecked(true);
    EXPECT_FALSE(d.edit2()->isReadOnly());
    d.edit2()->setValue(2.5);
    EXPECT_EQ(d.Edit4()->text(), QStringLiteral("0.003"));
    // An extent of 0 x 0 shows the sheet only and zeros.
    Timportformat null(nullptr, 0, 0);
    EXPECT_EQ(null.Edit3()->text(), QStringLiteral("0.000"));
    null.resize(400, 400);
    const QImage bild = null.vorschau()->grab().toImage();
    bool rot = false;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) rot |= bild.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_FALSE(rot);
}

TEST_F(FensterCadimport, EinheitenDerDateiSchlagenDenFaktorVor)
{
    TFenster& f = mit_einer_linie();
    pw.massstab = 100;
    struct Fall {
        const char* einheit; // $INSUNITS, empty: none stated
        double faktor;
    };
    for (const Fall& fall : std::vector<Fall>{{"1", 0.254}, {"6", 10}, {"4", 0.01}, {"", 1}}) {
        SCOPED_TRACE(fall.einheit);
        const QByteArray kopf = *fall.einheit ? QByteArray("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n") + fall.einheit +
                                                     "\n0\nENDSEC\n"
                                               : QByteArray();
        oeffnenziel = datei("einheit.dxf", kopf + zwei_linien);
        anpassen = false;
        f.aktion("DXF3")->trigger();
        EXPECT_DOUBLE_EQ(vorgeschlagen, fall.faktor);
    }
    // The dialog presets the proposal: a button's value chooses the button,
    // any other value the user's own factor.
    pw.einheitenfaktor = 1;
    Timportformat zoll(nullptr, 400, 300, 0.254);
    EXPECT_TRUE(zoll.knopf(QStringLiteral("Eigener"))->isChecked());
    EXPECT_DOUBLE_EQ(zoll.faktor(), 0.254);
    EXPECT_EQ(zoll.Edit3()->text(), QStringLiteral("101.600"));
    Timportformat meter(nullptr, 400, 300, 10);
    EXPECT_TRUE(meter.knopf(QStringLiteral("10"))->isChecked());
    EXPECT_TRUE(meter.edit2()->isReadOnly());
    EXPECT_DOUBLE_EQ(meter.faktor(), 10);
}

} // namespace

namespace {

// Small files whose inserts multiply out far beyond what an import may
// hold (a 2,000-vertex polyline placed 1,000 x 1,000 times, a 20,000-vertex
// one 50 x 49 times, 8,000 lines 48 x 50 times, an 8 KB text 1,000 x 2,000
// times): every way in refuses each at once, before the adjustment dialog,
// naming the limit it passed, and the drawing stays as it was.
TEST_F(FensterCadimport, EinfuegerasterWirdSofortAlsZuGrossAbgelehnt)
{
    QByteArray linien;
    for (int i = 0; i < 8000; ++i)
        linien += "0\nLINE\n8\n0\n10\n" + QByteArray::number(i) + "\n20\n0\n11\n" + QByteArray::number(i) + "\n21\n5\n";
    QFile mtext(testdaten(QStringLiteral("fuzz/dxf/mtext-raster.dxf")));
    ASSERT_TRUE(mtext.open(QIODevice::ReadOnly));
    const QString satz = QStringLiteral("Die Zeichnung ist zu groß, um sie zu importieren: mehr als ");
    const std::pair<QByteArray, QString> dateien[] = {
        {mit_bloecken(polylinienblock("A", 2000), einfuegung("A", 1000, 1000)), satz + "3.000.000 Elemente."},
        {mit_bloecken(polylinienblock("A", 20000), einfuegung("A", 50, 49)), satz + "3.000.000 Elemente."},
        {mit_bloecken(block_um("L", linien), einfuegung("L", 48, 50)), satz + "3.000.000 Elemente."},
        {mtext.readAll(), satz + "20.000.000 Textzeichen."},
    };
    const std::pair<const char*, std::function<void(TFenster&)>> wege[] = {
        {"import menu", [](TFenster& f) { f.aktion("DXF3")->trigger(); }},
        {"as a picture", [](TFenster& f) { f.aktion("DXFDWGalsBild1")->trigger(); }},
        {"merge", [](TFenster& f) { f.Zuladen1Click(); }},
    };
    for (const auto& [inhalt, meldung] : dateien) {
        SCOPED_TRACE(meldung.toStdString());
        oeffnenziel = datei(QStringLiteral("raster.dxf"), inhalt);
        for (const auto& [was, ausloesen] : wege) {
            SCOPED_TRACE(was);
            TFenster& f = mit_einer_linie();
            const auto namen = pw.ebenennamen;
            anpassung_gefragt = 0;
            ausloesen(f);
            EXPECT_EQ(anpassung_gefragt, 0);
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_EQ(meldungen[0].text, meldung);
            EXPECT_EQ(pw.einfuegeposition, 1);
            EXPECT_EQ(pw.ebenennamen, namen);
            EXPECT_EQ(pw.zeichnung_geaendert, 0);
            EXPECT_EQ(pw.cadimport_aktiv, 0);
            fenster.reset();
        }
    }
}

// Escape pressed while the elements of a long import are being made stops
// it at once: nothing of it stays, the layers are as they were, no message.
TEST_F(FensterCadimport, EscapeWaehrendDesImportsLaesstDieZeichnung)
{
    const auto meldung = platform::oberflaeche().meldung;
    fenster::oberflaeche_grundlagen_einrichten();
    platform::oberflaeche().meldung = meldung;
    TFenster& f = mit_einer_linie();
    const auto namen = pw.ebenennamen;
    auto& o = platform::oberflaeche();
    const auto zeigen = o.beschriftung;
    int64_t gezeigt = 0;
    o.beschriftung = [&](const QString& name, const QString& text) {
        zeigen(name, text);
        if (name != QStringLiteral("Label16") || text.isEmpty()) return;
        if (gezeigt == 0) {
            qt_handleKeyEvent(f.windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            qt_handleKeyEvent(f.windowHandle(), QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        }
        gezeigt = std::max<int64_t>(gezeigt, text.section(QLatin1Char(' '), 0, 0).toLongLong());
    };
    // 1.8 million elements were it to run through.
    oeffnenziel = datei(QStringLiteral("lang.dxf"), mit_bloecken(polylinienblock("A", 2000), einfuegung("A", 30, 30)));
    f.aktion("DXF3")->trigger();
    EXPECT_EQ(anpassung_gefragt, 1);
    EXPECT_GT(gezeigt, 0);
    EXPECT_LT(gezeigt, 100000);
    // Only the question before so large an import (answered "Ja").
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die Datei lang.dxf würde 1.799.100 Elemente erzeugen. Trotzdem "
                                                "importieren?"));
    EXPECT_EQ(pw.einfuegeposition, 1);
    EXPECT_EQ(pw.ebenennamen, namen);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
    EXPECT_EQ(pw.cadimport_aktiv, 0);
}

// A file of a few hundred bytes whose insert multiplies a short text two
// million times asks before it is imported; "Nein" leaves the drawing as it
// was on every way in, "Ja" imports as before.
TEST_F(FensterCadimport, EinKleinerDateiGrosserImportFragtVorher)
{
    const QByteArray kurz = mit_bloecken(
        block_um("A", "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n2.5\n71\n1\n1\nWand 12345\n"), einfuegung("A", 1999, 1000));
    ASSERT_LT(kurz.size(), 300);
    const std::pair<const char*, std::function<void(TFenster&)>> wege[] = {
        {"import menu", [](TFenster& f) { f.aktion("DXF3")->trigger(); }},
        {"as a picture", [](TFenster& f) { f.aktion("DXFDWGalsBild1")->trigger(); }},
        {"merge", [](TFenster& f) { f.Zuladen1Click(); }},
    };
    oeffnenziel = datei(QStringLiteral("kurz.dxf"), kurz);
    for (const auto& [was, ausloesen] : wege) {
        SCOPED_TRACE(was);
        TFenster& f = mit_einer_linie();
        const auto namen = pw.ebenennamen;
        anpassung_gefragt = 0;
        antworten = {Antwort::nein};
        ausloesen(f);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text,
                  QStringLiteral("Die Datei kurz.dxf würde 1.999.000 Elemente erzeugen. Trotzdem importieren?"));
        EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
        EXPECT_EQ(anpassung_gefragt, 0);
        EXPECT_EQ(pw.einfuegeposition, 1);
        EXPECT_EQ(pw.ebenennamen, namen);
        EXPECT_EQ(pw.zeichnung_geaendert, 0);
        EXPECT_EQ(pw.cadimport_aktiv, 0);
        fenster.reset();
    }

    // Just above the question's bound, answered "Ja": imported whole.
    TFenster& f = mit_einer_linie();
    oeffnenziel = datei(QStringLiteral("linien.dxf"), mit_bloecken(linienblock("L"), einfuegung("L", 251, 1000)));
    f.aktion("DXF3")->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text,
              QStringLiteral("Die Datei linien.dxf würde 251.000 Elemente erzeugen. Trotzdem importieren?"));
    EXPECT_EQ(pw.einfuegeposition, 1 + 251000);
}

// A file of 66 KB under every limit: one long multi-line text in a block,
// placed 307 times, would give the drawing nearly twenty million characters.
// It asks first; "Nein" leaves the drawing as it was.
TEST_F(FensterCadimport, EinLangerTextVielfachEingefuegtFragtVorher)
{
    QByteArray text;
    while (text.size() < 65000) text += "Wort ";
    text.truncate(65000);
    const int einfuegungen = 307;
    const QByteArray datei_inhalt = mit_bloecken(block_um("T", mtext_eintrag(text.trimmed(), "0")),
                                                 einfuegung("T", einfuegungen, 1));
    ASSERT_LT(datei_inhalt.size(), 70000);
    TFenster& f = mit_einer_linie();
    const auto namen = pw.ebenennamen;
    oeffnenziel = datei(QStringLiteral("text.dxf"), datei_inhalt);
    antworten = {Antwort::nein};
    f.aktion("DXF3")->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Die Datei text.dxf würde Texte mit %1 Zeichen erzeugen. Trotzdem "
                                                "importieren?")
                                     .arg(QLocale(QLocale::German).toString(qint64(einfuegungen) *
                                                                            text.trimmed().size())));
    EXPECT_EQ(meldungen[0].knoepfe, platform::Knoepfe::ja_nein);
    EXPECT_EQ(anpassung_gefragt, 0);
    EXPECT_EQ(pw.einfuegeposition, 1);
    EXPECT_EQ(pw.ebenennamen, namen);
    EXPECT_EQ(pw.zeichnung_geaendert, 0);
}

namespace {
// A DXF of one multi-line text.
QByteArray mtext_datei(const QByteArray& text)
{
    return "0\nSECTION\n2\nENTITIES\n" + mtext_eintrag(text) + "0\nENDSEC\n0\nEOF\n";
}
} // namespace

// One text longer than a text of the drawing can be is cut to what the
// drawing and the text tools keep (255 lines of at most 255 characters), a
// long paragraph broken after blanks, and the user is told; saved and opened
// again, the drawing holds the same lines.
TEST_F(FensterCadimport, EinZuLangerTextWirdGekuerztUndBleibtBeimSpeichern)
{
    const auto wort = [](int i) { return "Wand" + QByteArray::number(i % 1000) + " "; };
    QByteArray absaetze; // 300 paragraphs of about 600 characters
    for (int a = 0; a < 300; ++a) {
        if (a > 0) absaetze += "\\P";
        for (int i = 0; i < 70; ++i) absaetze += wort(a * 70 + i);
    }
    QByteArray eine_zeile; // two million characters without a paragraph mark
    while (eine_zeile.size() < 2'000'000) eine_zeile += wort(eine_zeile.size());
    const QString satz = QStringLiteral("1 Objekte importiert.\n1 Texte waren länger, als ein Text der Zeichnung sein "
                                        "kann (höchstens 255 Zeilen zu je 255 Zeichen), und wurden gekürzt.");
    for (const QByteArray& text : {absaetze, eine_zeile}) {
        SCOPED_TRACE(text.size());
        TFenster& f = mit_einer_linie();
        oeffnenziel = datei(QStringLiteral("notiz.dxf"), mtext_datei(text));
        f.aktion("DXF3")->trigger();
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].text, satz);
        ASSERT_EQ(pw.einfuegeposition, 2);
        ASSERT_EQ(model::objektart_lesen(2), model::art_fliesstext);
        const model::Tfliestextdaten t = model::fliesstext_lesen(2);
        ASSERT_EQ(t.zeilenanzahl, 255);
        QString zusammen;
        for (int k = 1; k <= t.zeilenanzahl; ++k) {
            EXPECT_LE(t.zeilen[size_t(k)].size(), 255) << k;
            EXPECT_EQ(t.formate[size_t(k)].size(), t.zeilen[size_t(k)].size()) << k;
            // Broken after a blank, never inside a word.
            EXPECT_TRUE(t.zeilen[size_t(k)].endsWith(QLatin1Char(' '))) << k;
            zusammen += t.zeilen[size_t(k)];
        }
        // The lines are the text's beginning, word for word.
        const QString quelle = QString::fromLatin1(text).replace(QStringLiteral("\\P"), QString());
        EXPECT_TRUE(quelle.startsWith(zusammen));

        // Saved and opened again: the same lines.
        meldungen.clear();
        speicherziel = pfad(QStringLiteral("notiz.drz"));
        f.Sichernunter1Click();
        ASSERT_EQ(pw.zeichnung_geaendert, 0);
        oeffnenziel = speicherziel;
        f.aktion("ffnen1")->trigger();
        EXPECT_TRUE(meldungen.empty());
        int32_t p = 0;
        for (int32_t i = 1; i <= pw.einfuegeposition; ++i)
            if (model::objektart_lesen(i) == model::art_fliesstext) p = i;
        ASSERT_NE(p, 0);
        const model::Tfliestextdaten wieder = model::fliesstext_lesen(p);
        ASSERT_EQ(wieder.zeilenanzahl, t.zeilenanzahl);
        for (int k = 1; k <= t.zeilenanzahl; ++k) EXPECT_EQ(wieder.zeilen[size_t(k)], t.zeilen[size_t(k)]) << k;
        meldungen.clear();
        fenster.reset();
    }
}

} // namespace
