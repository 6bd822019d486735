// A macro waiting for input in the running window: the click, Escape and the
// middle button answer it; the layer keywords reach the window's layer
// controls; INPUT and ENDDIALOG show their boxes over it; the crosshair
// draws the figure the waiting keyword asked for.

#include "fenster_test.h"

#include "macro/befehle_eingabe.h"
#include "macro/forms/makrodialog.h"
#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "layers_views_print/ansicht.h"
#include "input/flaeche.h"
#include "model/ebenen.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "picking/koordinaten.h"
#include "platform/system.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using model::pw;

namespace {

// Runs short macros in the main window, answers their waits with synthetic mouse and key events,
// and compares the macro's stack, its variables and the window's state. A test calls fertig()
// first, which installs the resume hook; lauf() then runs until the macro ends or waits, and the
// answering event sets off the hook, which takes over the answer and runs the remaining words.
// Stack, variables and active tool are global state, so a test reads them before its next lauf().
// The second fixture draws the crosshair into an image instead and checks pixels.
class Makroeingabe : public Fenstertest {
protected:
    // Counts calls of the resume hook, so a test can tell an event that answered a wait from one
    // that did not.
    int fortsetzungen = 0;

    TFenster& fertig()
    {
        // Number texts use the system's decimal separator; forcing the comma keeps the results
        // independent of the machine.
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
        TFenster& f = bereit();
        // The resume as the editor's timer will do it.
        platform::oberflaeche().makro_fortsetzen = [this] {
            ++fortsetzungen;
            auto& w = makro::makrowerte;
            // The answer has to be taken over before the main loop goes on, because following
            // words such as mousebutton read it.
            makro::eingabe_uebernehmen();
            if (!makro::endet_lauf(w.programm.value(w.programmzeiger))) makro::hauptschleife();
        };
        return f;
    }

    // Starts a macro without menu or file and returns the stack as it stands when the main loop
    // comes back, which is also the case at a wait: "vorher GETLINE mousebutton" gives just
    // "vorher" until a click arrives.
    static QStringList lauf(const QString& quelle)
    {
        auto& w = makro::makrowerte;
        w.programm = makro::quelltext_zerlegen(quelle);
        // Takes no argument and works on the global state, so the program has to be stored first.
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        makro::hauptschleife();
        return stapel();
    }
    // Copies the entries from the bottom up to stapelhoehe; whatever the array holds above that
    // height is no part of the stack.
    static QStringList stapel()
    {
        QStringList s;
        for (int i = 0; i < makro::makrowerte.stapelhoehe; ++i) s << makro::makrowerte.stapel[size_t(i)];
        return s;
    }
    static QString variable(const char* name)
    {
        const int i = makro::variable_suchen(QString::fromUtf8(name));
        // The marker keeps a variable that does not exist apart from one that is empty or "0".
        return i < 0 ? QStringLiteral("<fehlt>") : makro::makrowerte.variablenwerte[size_t(i)];
    }
    // An element of the current layer, current in the undo history.
    static int32_t stempeln()
    {
        // Marks just the element at the insert position, so it must follow each single add.
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        return pw.einfuegeposition;
    }
    // Approaches from one pixel to the left, so that the pointer really moves onto the spot before
    // the press. sendEvent delivers directly: the handlers have run when this returns.
    void klick(int x, int y, Qt::MouseButton knopf = Qt::LeftButton)
    {
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y), global = z->mapToGlobal(lokal);
        QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, knopf, knopf, Qt::NoModifier);
        QApplication::sendEvent(z, &druck);
        // On release the button is named as the cause but is no longer among those held down, as
        // Qt reports it.
        QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, knopf, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(z, &los);
    }
};

TEST_F(Makroeingabe, AClickOnALineAnswersGetline)
{
    fertig();
    model::schritt_beginnen();
    model::linie_hinzufuegen(0, 100, 100, 300, 100);
    const int32_t linie = stempeln();
    pw.funktionsnummer = model::fnr::markieren;

    EXPECT_EQ(lauf("vorher GETLINE mousebutton"), QStringList{"vorher"});
    EXPECT_EQ(pw.funktionsnummer, model::fnr::makroeingabe);
    klick(150, 102);
    EXPECT_EQ(fortsetzungen, 1);
    // The resumed run puts the line's position on top of the old entry, then mousebutton adds 1
    // for the left button.
    EXPECT_EQ(stapel(), (QStringList{"vorher", QString::number(linie), "1"}));
    EXPECT_EQ(pw.funktionsnummer, model::fnr::markieren);
    EXPECT_EQ(makro::makrowerte.makro_wartet, 0);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::linienendpunkte_lesen(linie, x1, y1, x2, y2);
    double ux = 0, uy = 0;
    // The macro sees user coordinates, so the expected value is converted from the stored end
    // point instead of being written as a literal.
    makro::welt_nach_benutzer(x1, y1, ux, uy);
    EXPECT_EQ(variable("linex1"), makro::zahl_text(ux));
    EXPECT_EQ(variable("liney1"), makro::zahl_text(uy));

    // Beside every line: position 0.
    lauf("GETLINE");
    // A miss must also set linex1 to 0, not leave the first click's coordinate there.
    klick(150, 300);
    EXPECT_EQ(stapel(), QStringList{"0"});
    EXPECT_EQ(variable("linex1"), "0");
}

TEST_F(Makroeingabe, EscapeAndTheMiddleButtonEndTheWaitWithoutAPoint)
{
    fertig();
    pw.funktionsnummer = model::fnr::markieren;
    lauf("GETCURSOR mousebutton");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenster.get(), &esc);
    // GETCURSOR itself pushes nothing, so the 2 for Escape stands alone; the middle button below
    // gives 3.
    EXPECT_EQ(stapel(), QStringList{"2"});
    EXPECT_EQ(pw.funktionsnummer, model::fnr::markieren);

    lauf("GETSYMBOL mousebutton");
    klick(200, 200, Qt::MiddleButton);
    EXPECT_EQ(stapel(), QStringList{"3"});
    EXPECT_EQ(fortsetzungen, 2);
    // With no wait the middle button resumes nothing.
    klick(200, 200, Qt::MiddleButton);
    EXPECT_EQ(fortsetzungen, 2);
}

TEST_F(Makroeingabe, AClickOnASymbolAnswersGetsymbolWithItsName)
{
    fertig();
    model::schritt_beginnen();
    pw.gruppenname = QStringLiteral("Tisch.drs");
    // Name and frame are set before the group start is added, since that call takes no arguments.
    pw.auswahlrahmen = {100, 100, 200, 200};
    model::gruppenanfang_hinzufuegen();
    stempeln();
    model::linie_hinzufuegen(0, 100, 150, 200, 150);
    stempeln();
    model::gruppenende_hinzufuegen();
    stempeln();
    pw.funktionsnummer = model::fnr::markieren;
    lauf("GETSYMBOL");
    klick(150, 151);
    // The answer is the group's name without its ".drs" ending.
    EXPECT_EQ(stapel(), QStringList{"Tisch"});
}

TEST_F(Makroeingabe, WithTheEntryPanelATypedPointIsTheAnswer)
{
    TFenster& f = fertig();
    knopf("ToolButton83");
    ASSERT_TRUE(picking::koordinatenpanel.sichtbar);
    lauf("GETCURSOR cursorx cursory");
    // A click only places the reference point for the typed one.
    klick(200, 200);
    EXPECT_EQ(fortsetzungen, 0);
    EXPECT_EQ(pw.funktionsnummer, model::fnr::makroeingabe);
    // The panel starts relative to the reference point.
    ASSERT_TRUE(picking::koordinatenpanel.gruppen[1].relativ);
    double rx = 0, ry = 0;
    // The expected point is the reference point in user units plus the typed 100 and 50, as the
    // entries are relative.
    makro::welt_nach_benutzer(pw.referenzpunkt_x * pw.zoomfaktor, pw.referenzpunkt_y * pw.zoomfaktor, rx, ry);
    auto tippen = [&f](const char* feld, const char* text) {
        auto* e = f.findChild<QLineEdit*>(QLatin1String(feld));
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus();
        e->setText(QLatin1String(text));
    };
    tippen("x1eingabe", "100");
    tippen("y1eingabe", "50");
    f.findChild<QToolButton*>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(fortsetzungen, 1);
    const QStringList s = stapel();
    ASSERT_EQ(s.size(), 2);
    // Compared as numbers with a tolerance, because the result has been through text and unit
    // conversion.
    EXPECT_NEAR(double(model::zahltext_lesen(s[0])), rx + 100, 1e-6);
    EXPECT_NEAR(double(model::zahltext_lesen(s[1])), ry + 50, 1e-6);

    // With the panel shown Escape is its "Abbrechen": the wait ends as cancelled.
    lauf("GETCURSOR mousebutton");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
    EXPECT_EQ(stapel(), QStringList{"2"});
    EXPECT_EQ(fortsetzungen, 2);
}

TEST_F(Makroeingabe, LayerAndSheetKeywordsReachTheWindow)
{
    TFenster& f = fertig();
    lauf("Dach 50 CREATELAYER Gauben CREATESUBLAYER 1 SETLAYERVISIBLE");
    auto* ebenen = f.findChild<QComboBox*>(QStringLiteral("ComboBox5"));
    ASSERT_NE(ebenen, nullptr);
    EXPECT_EQ(ebenen->currentText(), "Dach");
    // The new sublayer takes index 2, behind the layer's first one.
    EXPECT_EQ(pw.unterebenennamen[pw.aktuelle_ebene][2], "Gauben");
    EXPECT_TRUE(f.aktion(QStringLiteral("SpeedButton75"))->isChecked());
    EXPECT_FALSE(f.aktion(QStringLiteral("SpeedButton74"))->isChecked());

    // The new sheet size goes into the sheet table and the sheet's menu entry.
    const double s = model::ebenenmassstab_wirksam(pw.aktuelle_ebene) * pw.einheitenfaktor;
    // The factor s is user units per sheet unit: with 0.001 and a scale of 50 it is 0.05, so 123
    // is passed as 6,15 and must come back as 123.
    lauf(QStringLiteral("%1 %2 SETFORMAT").arg(makro::zahl_text(123 * s), makro::zahl_text(77 * s)));
    const auto& blatt = pw.blaetter[size_t(pw.aktuelles_blatt)];
    EXPECT_EQ(blatt.breite, 123);
    EXPECT_EQ(blatt.hoehe, 77);
    auto* eintrag = f.findChild<QAction*>(QStringLiteral("Blattmenue%1").arg(pw.aktuelles_blatt));
    ASSERT_NE(eintrag, nullptr);
    EXPECT_TRUE(eintrag->text().contains(QStringLiteral("123"))) << eintrag->text().toStdString();
}

TEST_F(Makroeingabe, InputAndDialogsShowTheirBoxesOverTheWindow)
{
    fertig();
    // The box is modal and holds lauf() until it closes, so the answer is queued beforehand and
    // runs in the box's own event loop.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Dateneingabe");
        box->findChild<QLineEdit*>(QStringLiteral("Antwort"))->setText(QStringLiteral("12,5"));
        box->findChild<QPushButton*>()->click();
    });
    EXPECT_EQ(lauf("(Länge?) INPUT"), QStringList{"12,5"});

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<makro::TMakrodialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Controls are named by kind and running number: Edit1 is the only entry field, Button2
        // the second button, "Nein".
        d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Süd"));
        d->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    });
    lauf("(Wand) 200 100 BEGINDIALOG 100 10 10 EDIT (OK) 10 50 BUTTON (Nein) 80 50 BUTTON ENDDIALOG");
    // qdbutton holds the number of the button clicked; the typed text arrives in qdedit1 although
    // it was not the first button.
    EXPECT_EQ(variable("qdbutton"), "2");
    EXPECT_EQ(variable("qdedit1"), "Süd");
}

} // namespace

namespace {

// The figures the crosshair adds while a macro waits, drawn in XOR.
class Makrofadenkreuz : public Testumgebung {
protected:
    QImage bildschirm{400, 300, QImage::Format_RGB32};

    void SetUp() override
    {
        Testumgebung::SetUp();
        bildschirm.fill(Qt::white);
        fenster::flaeche.bildschirm = &bildschirm;
        druck::ansicht.breite = 400;
        druck::ansicht.hoehe = 300;
        // With zoom 1 and no offset, drawing coordinates equal pixels, so the reference point (40,
        // 60) is also that pixel.
        pw.zoomfaktor = 1;
        pw.versatz_x = pw.versatz_y = 0;
        pw.fadenkreuz_gross = 0;
        pw.funktionsnummer = model::fnr::makroeingabe;
        pw.referenzpunkt_x = 40;
        pw.referenzpunkt_y = 60;
    }
    // The figures take the rubber-band colour: any change of the white paper counts.
    bool gezeichnet(int x, int y) const { return bildschirm.pixelColor(x, y) != QColor(Qt::white); }
};

TEST_F(Makrofadenkreuz, EachWaitDrawsItsFigureAndASecondDrawingRemovesIt)
{
    // With the cursor at (100, 100) and the reference point at (40, 60), the line's middle is (70,
    // 80); the box has (70, 100) on its lower and (40, 80) on its left edge. The offsets 0 to 20
    // and 0 to 10 span (100, 100) to (120, 110), with (110, 110) and (120, 105) on the edges.
    const struct {
        uint8_t linie, rechteck, versatz;
        std::vector<QPoint> auf_der_figur;
    } faelle[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {{70, 80}}},                       // to the reference point
        {0, 1, 0, {{70, 100}, {40, 80}}},            // box between cursor and reference point
        {0, 0, 1, {{110, 110}, {120, 105}}},         // box at the offsets from the cursor
    };
    // QImage shares its data until one side is written to, so this copy stays white while the
    // screen is drawn on.
    const QImage leer = bildschirm;
    for (const auto& f : faelle) {
        auto& e = makro::eingabewerte;
        e.fadenkreuz_linie = f.linie;
        e.fadenkreuz_rechteck = f.rechteck;
        e.fadenkreuz_versatzrechteck = f.versatz;
        e.versatzrechteck = {0, 20, 0, 10};
        fenster::fadenkreuz_zeichnen(100, 100);
        for (const QPoint& p : f.auf_der_figur) EXPECT_TRUE(gezeichnet(p.x(), p.y())) << p.x() << "," << p.y();
        if (f.auf_der_figur.empty()) {
            EXPECT_FALSE(gezeichnet(70, 80));
        }
        // XOR restores the pixels only if the same figure is drawn again, so flags and cursor
        // position must not change between the two calls.
        fenster::fadenkreuz_zeichnen(100, 100);
        // Comparing the whole image also finds stray pixels, and a match means the next case
        // starts on white paper.
        EXPECT_EQ(bildschirm, leer);
    }
}

} // namespace
