// Macros typed into the editor of the running window, their waits answered
// in the drawing: what the input keywords report of the elements the user
// drew with the pen and style chosen in the boxes, of groups and symbol
// files, in a turned coordinate system; pictures and start values in a
// macro's dialog.

#include "makrogang_test.h"
#include "symboldatei_test.h"

#include "macro/makrobefehle.h"
#include "mainwindow/fensteranschluesse.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"

#include <QRegularExpression>
#include <cmath>

namespace {

class WalkWg : public Makrogang {
protected:
    void TearDown() override
    {
        fenster::fensteranschluesse().oeffnendialog = [](const QString&, const QString&, const QString&) {
            return QString();
        };
        Makrogang::TearDown();
    }
    // The visible box of the option bar with that hint.
    QComboBox* box(const char* hinweis) const
    {
        for (QComboBox* b : fenster->findChildren<QComboBox*>())
            if (b->isVisible() && b->toolTip() == QLatin1String(hinweis)) return b;
        return nullptr;
    }
    // The box's entry `ziel` chosen with the arrow keys, as a user does
    // after tabbing to it.
    void waehlen(QComboBox* b, int ziel)
    {
        ASSERT_NE(b, nullptr);
        QApplication::setActiveWindow(fenster.get());
        b->setFocus();
        QWindow* w = fenster->windowHandle();
        for (int i = 0; i < 200 && b->currentIndex() != ziel; ++i) {
            const int k = b->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up;
            qt_handleKeyEvent(w, QEvent::KeyPress, k, Qt::NoModifier);
            qt_handleKeyEvent(w, QEvent::KeyRelease, k, Qt::NoModifier);
        }
        ASSERT_EQ(b->currentIndex(), ziel);
    }
    // The editor closed with Escape, no changed source saved (it asks once
    // per changed tab): while it is open the main window takes no input.
    void editor_schliessen()
    {
        antworten.assign(10, platform::Antwort::nein);
        taste(Qt::Key_Escape, Qt::NoModifier, QString());
        ASSERT_TRUE(warten_bis([&] { return !editor->isVisible(); }));
        antworten.clear();
    }
    // "Makros" > "Editor..." again, a new source, the debug panel still on.
    void editor_zeigen()
    {
        if (!editor) {
            editor_oeffnen();
            return;
        }
        ausloesen("Editor1");
        ASSERT_TRUE(editor->isVisible());
        systemklick(teil("spbNew"));
        if (!teil<QCheckBox>("CheckBox1")->isChecked()) systemklick(teil("CheckBox1"));
        ASSERT_TRUE(teil<QCheckBox>("CheckBox1")->isChecked());
    }
    static QString komma(QString s) { return s.replace(QLatin1Char(','), platform::dezimaltrennzeichen()); }
    static double zahl(const QString& s) { return double(model::zahltext_lesen(s)); }
    // The user coordinates of a view pixel: GETCURSOR clicked there.
    std::pair<QString, QString> punkt(QPoint wo)
    {
        const QStringList s = beantworten(QStringLiteral("GETCURSOR cursorx cursory"), Antwort::links, wo);
        if (s.size() != 2) {
            ADD_FAILURE() << "GETCURSOR gave no point";
            return {};
        }
        return {s[0], s[1]};
    }
};

// The pen and the line style chosen in the boxes of the line tool: a line
// drawn with them reports the width the pen box shows in millimetres and the
// style number of the chosen entry (entry 13, "Komplexes Muster 2", is style
// 13); GETPINFO 49 and 50 report the same pen and style. An arc the macro
// draws with them reports its angles as given, its pen, style and colour.
TEST_F(WalkWg, PenAndStyleChosenInTheBoxesReachGetlineGetarcAndGetpinfo)
{
    const struct {
        int stift;
        int stileintrag;
        const char* breite; // as the pen box names it
        const char* stil;
    } faelle[] = {
        {5, 2, "0,7", "3"},
        {0, 12, "0", "13"},
        {8, 30, "2", "31"},
    };
    int zeile = 150;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.stift);
        knopf_klicken("Toolbutton161");
        waehlen(box("Aktueller Zeichenstift"), f.stift);
        waehlen(box("Aktueller Linienstil"), f.stileintrag);
        // The width as the pen box shows it ("Haarlinie" is no width).
        const QString text = box("Aktueller Zeichenstift")->currentText();
        const auto treffer = QRegularExpression(QStringLiteral("([0-9]+(?:[,.][0-9]+)?) mm")).match(text);
        EXPECT_EQ(treffer.hasMatch() ? komma(treffer.captured(1).replace(QLatin1Char('.'), QLatin1Char(','))) : QStringLiteral("0"),
                  komma(QString::fromUtf8(f.breite)))
            << text.toStdString();
        linie_mit_der_maus(150, zeile, 350, zeile);
        knopf_klicken("Toolbutton158");
        editor_zeigen();
        EXPECT_EQ(beantworten(QStringLiteral("GETLINE POP linewidth linestyle 49 0 GETPINFO 50 0 GETPINFO"),
                              Antwort::links, {250, zeile}),
                  (QStringList{komma(QString::fromUtf8(f.breite)), f.stil, QString::number(f.stift), f.stil}));
        EXPECT_EQ(meldetext(), QString());
        zeile += 40;
        if (&f != &faelle[std::size(faelle) - 1]) editor_schliessen();
    }
    // An arc around C through B, from 30 to 120 degrees: a click straight
    // above C is on it.
    const auto [cx, cy] = punkt({300, 450});
    const auto [bx, by] = punkt({380, 450});
    const QStringList s = beantworten(
        QStringLiteral("0 128 255 RGBCOLOR %1 %2 %3 %1 SUB 30 120 ARC GETARC POP "
                       "arcw1 arcw2 arcw3 arcwidth arcstyle acred arcgreen arcblue")
            .arg(cx, cy, bx),
        Antwort::links, {300, 370});
    EXPECT_EQ(s, (QStringList{"30", "120", "0", "2", "31", "0", "128", "255"}));
    EXPECT_EQ(meldetext(), QString());
}

// GETSYMBOL clicked on a group the macro made reports the group's name, less
// its last four characters when it holds ".drs" or ".det" anywhere; on a
// symbol inserted with "Symbole" > "Laden..." from Tisch.drs it reports
// Tisch.
TEST_F(WalkWg, GetsymbolNamesTheGroupOrTheSymbolFile)
{
    knopf_klicken("Toolbutton158");
    editor_zeigen();
    const auto [ax, ay] = punkt({150, 150});
    const auto [bx, by] = punkt({350, 250});
    const struct {
        const char* gruppe;
        const char* gemeldet;
    } faelle[] = {
        {"Schrank Süd", "Schrank Süd"},
        {"Tür.det Ost", "Tür.det"},
        {"regal.drs", "regal"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gruppe);
        // The line of row i runs at the pixel row 150 + 50 i.
        const QString y = makro::zahl_text(zahl(ay) + (zahl(by) - zahl(ay)) * i / 2);
        tippen(QStringLiteral("(%1) BEGINGROUP %2 %3 MOVETO %4 %3 LINETO ENDGROUP")
                   .arg(QString::fromUtf8(f.gruppe), ax, y, bx));
        ausfuehren();
        ASSERT_EQ(meldetext(), QString());
        EXPECT_EQ(beantworten(QStringLiteral("(vorher) GETSYMBOL mousebutton"), Antwort::links, {250, 150 + 50 * i}),
                  (QStringList{"vorher", QString::fromUtf8(f.gemeldet), "1"}));
        ++i;
    }

    // A symbol file of one loose line: inserted as a group named after it.
    editor_schliessen();
    const QString datei = datei_schreiben("Tisch.drs", liniensymbol(100));
    fenster::fensteranschluesse().oeffnendialog = [datei](const QString&, const QString&, const QString&) {
        return datei;
    };
    ausloesen("Laden1");
    int32_t gruppe = 0;
    for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
        if (model::objektart_lesen(p) == model::art_gruppenanfang && model::objekt_aktuell(p)) gruppe = p;
    ASSERT_GT(gruppe, 0) << "no symbol was inserted";
    ASSERT_EQ(model::objektart_lesen(gruppe + 1), model::art_linie);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    model::linienendpunkte_lesen(gruppe + 1, x1, y1, x2, y2);
    knopf_klicken("Toolbutton158");
    editor_zeigen();
    EXPECT_EQ(beantworten(QStringLiteral("GETSYMBOL"), Antwort::links, {vx((x1 + x2) / 2), vy((y1 + y2) / 2)}),
              QStringList{"Tisch"});
    EXPECT_EQ(meldetext(), QString());
}

// With the coordinate system turned by 30 degrees ("Koordinatensystem
// drehen", button "30"), a clicked point is reported in the turned system,
// a picked line's end points are not turned, and a circle the macro draws
// there is stored turned by 30 degrees.
TEST_F(WalkWg, InATurnedCoordinateSystemOnlyThePointIsTurned)
{
    // The screen's width, where the angle buttons show in the bar.
    fenster->resize(1280, 800);
    QApplication::processEvents();
    linie_mit_der_maus(150, 200, 350, 200);
    knopf_klicken("Toolbutton158");
    editor_zeigen();
    const QString linie = QStringLiteral("GETLINE POP linex1 liney1 linex2 liney2");
    const QStringList ungedreht = beantworten(linie, Antwort::links, {250, 200});
    ASSERT_EQ(ungedreht.size(), 4);
    const QStringList vorher = beantworten(QStringLiteral("GETCURSOR cursorx cursory"), Antwort::links, {400, 300});
    ASSERT_EQ(vorher.size(), 2);

    editor_schliessen();
    knopf_klicken("Toolbutton159");
    knopf_klicken("ToolButton107");
    systemklick(fenster->findChild<QToolButton*>(QStringLiteral("SpeedButton9")));
    ASSERT_EQ(model::pw.koordinatendrehung, 30.0f);
    knopf_klicken("Toolbutton158");
    editor_zeigen();

    // The unturned point (u, v) seen from axes turned by 30 degrees
    // counter-clockwise: (u cos 30 + v sin 30, v cos 30 - u sin 30).
    const QStringList s = beantworten(QStringLiteral("GETCURSOR cursorx cursory"), Antwort::links, {400, 300});
    ASSERT_EQ(s.size(), 2);
    const double u = zahl(vorher[0]), v = zahl(vorher[1]);
    const double c = std::sqrt(3.0) / 2, sn = 0.5;
    EXPECT_NEAR(zahl(s[0]), u * c + v * sn, 1e-9 * (std::abs(u) + std::abs(v)));
    EXPECT_NEAR(zahl(s[1]), v * c - u * sn, 1e-9 * (std::abs(u) + std::abs(v)));

    EXPECT_EQ(beantworten(linie, Antwort::links, {250, 200}), ungedreht);

    // A circle around the point just clicked, picked on its right.
    tippen(QStringLiteral("%1 %2 MOVETO 4 4 ELLIPSE").arg(s[0], s[1]));
    ausfuehren();
    ASSERT_EQ(meldetext(), QString());
    const int32_t kreis = model::pw.einfuegeposition;
    ASSERT_EQ(model::objektart_lesen(kreis), model::art_bogen);
    const int r = int(std::lround(model::bogen_lesen(kreis).rx / model::pw.zoomfaktor));
    EXPECT_EQ(beantworten(QStringLiteral("GETARC POP arcw1 arcw2 arcw3"), Antwort::links, {400 + r, 300}),
              (QStringList{"0", "360", "30"}));
    EXPECT_EQ(meldetext(), QString());
}

// The version text, and the current pen and line style as the boxes of the
// line tool show them after a change.
TEST_F(WalkWg, GetpinfoReportsTheMacroVersionPenAndStyle)
{
    knopf_klicken("Toolbutton161");
    waehlen(box("Aktueller Zeichenstift"), 7);
    waehlen(box("Aktueller Linienstil"), 4);
    knopf_klicken("Toolbutton158");
    editor_zeigen();
    tippen(QStringLiteral("32 0 GETPINFO 32 x GETPINFO 49 x GETPINFO 50 0 GETPINFO 56 0 GETPINFO"));
    ausfuehren();
    EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), (QStringList{"11.0", "11.0", "7", "5", ""}));
    EXPECT_EQ(meldetext(), QString());
}

// Pictures of a macro dialog: stretch 1 fills the box, 0 and any other value
// show the picture at its size in the top left corner. SETDEFAULT on spin
// edits sets their value within their limits, ignores a text that is no
// number and, right after BEGINDIALOG, sets nothing; its value is taken off
// the stack in every case. A radio button number beyond the buttons changes
// nothing.
TEST_F(WalkWg, MacroDialogPicturesAndStartValues)
{
    editor_zeigen();
    tippen(QStringLiteral("1"));
    ausfuehren();
    const QString bilddatei = makro::makrowerte.makroverzeichnis + QStringLiteral("wg_bild.bmp");
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) bild.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(bild.save(bilddatei, "BMP"));
    const QString kopf = QStringLiteral("(vor) (Start) 300 200 BEGINDIALOG ");
    const QString ok = QStringLiteral(" (OK) 200 150 BUTTON ENDDIALOG ");
    const struct {
        QString quelle;
        QStringList erwartet;
        bool bilder;
    } faelle[] = {
        {kopf + "(wg_bild.bmp) 10 10 80 40 1 IMAGE (wg_bild.bmp) 10 60 80 40 0 IMAGE "
                "(wg_bild.bmp) 10 110 80 40 2 IMAGE" + ok + "qdbutton",
         {"vor", "1"}, true},
        {kopf + "x SETDEFAULT 100 10 10 5 0 10 SPINEDIT 7,5 SETDEFAULT 100 10 40 1 0 10 SPINEDIT abc SETDEFAULT "
                "100 10 70 1 0 10 SPINEDIT 50 SETDEFAULT 100 10 100 5 0 0 SPINEDIT -70 SETDEFAULT" + ok +
             "qdspinedit1 qdspinedit2 qdspinedit3 qdspinedit4",
         {"vor", komma("7,5"), "1", "10", "-70"}, false},
        {kopf + "(a) 10 10 RADIOBUTTON (b) 10 30 RADIOBUTTON 2 SETDEFAULT 5 SETDEFAULT" + ok + "qdradiobutton",
         {"vor", "2"}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.quelle.toStdString());
        tippen(f.quelle);
        bool gezeigt = false;
        im_dialog<QDialog>(
            [&](QDialog& d) {
                if (f.bilder) {
                    const struct {
                        const char* name;
                        QPoint wo;
                        QColor farbe;
                    } punkte[] = {
                        {"Image1", {5, 5}, Qt::red},    {"Image1", {75, 35}, Qt::blue}, // stretched to 80 x 40
                        {"Image2", {5, 5}, Qt::red},    {"Image2", {30, 15}, Qt::blue}, // 40 x 20 as it is
                        {"Image3", {30, 15}, Qt::blue},
                    };
                    for (const auto& p : punkte) {
                        auto* l = d.findChild<QLabel*>(QLatin1String(p.name));
                        ASSERT_NE(l, nullptr) << p.name;
                        EXPECT_EQ(l->size(), QSize(80, 40)) << p.name;
                        EXPECT_EQ(l->grab().toImage().pixelColor(p.wo), p.farbe) << p.name;
                    }
                    for (const char* name : {"Image2", "Image3"}) {
                        const QImage b = d.findChild<QLabel*>(QLatin1String(name))->grab().toImage();
                        const QColor rest = b.pixelColor(60, 30);
                        EXPECT_TRUE(rest != QColor(Qt::red) && rest != QColor(Qt::blue)) << name << " is stretched";
                    }
                }
                systemklick(d.findChild<QWidget*>(QStringLiteral("Button1")));
            },
            &gezeigt);
        ausfuehren();
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(meldetext(), QString());
        EXPECT_EQ(stapel(makro::makrowerte.stapelhoehe), f.erwartet);
        entsperrt();
    }
    QFile::remove(bilddatei);
}

} // namespace
