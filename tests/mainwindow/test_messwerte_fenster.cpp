// Measuring without dimensions as a user does it in the window: an area
// measured and its text placed, dimensions added up in the bar's sum field,
// and the values and texts these tools read from dimensions.

#include "fenster_test.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "model/bemassung.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/system.h"
#include "measure/messen.h"
#include "measure/messzustand.h"
#include "tools/werkzeugpalette.h"
#include <QLabel>
#include <array>

using model::pw;

namespace {

class Messwerte : public Fenstertest {
protected:
    TFenster& vorbereiten()
    {
        TFenster& f = bereit();
        pw.fangen_aktiv = 0;
        pw.masszahl_manuell = 0;
        // A zoom of a power of two, so that lengths made of pixels are exact
        // and the half-way cases round as written.
        pw.zoomfaktor = 0.5;
        f.Figurzeichnen();
        return f;
    }
    void klick(int x, int y)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    }
    // A frame dragged with the button held.
    void ziehen(int x1, int y1, int x2, int y2)
    {
        pw.fadenkreuz_ungueltig = 0;
        maus(QEvent::MouseMove, x1, y1);
        maus(QEvent::MouseButtonPress, x1, y1);
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        for (int i = 1; i <= 4; ++i) {
            const QPointF p(x1 + (x2 - x1) * i / 4.0, y1 + (y2 - y1) * i / 4.0);
            QMouseEvent e(QEvent::MouseMove, p, z->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(z, &e);
        }
        maus(QEvent::MouseButtonRelease, x2, y2);
        QApplication::processEvents();
    }
    template <class W>
    W* kind(const char* name) const
    {
        return fenster->findChild<W*>(QLatin1String(name));
    }
    // The entry panel's "Abbrechen", the panel shown for it.
    void panel_abbrechen()
    {
        knopf("ToolButton83");
        auto* k = kind<QToolButton>("BitBtn2");
        ASSERT_TRUE(k && k->isVisible());
        klicken(k);
        knopf("ToolButton83");
    }
    // Real lengths in the display unit per view pixel: the scale set so that
    // one pixel is `je_pixel` display units.
    static void massstab_setzen(uint8_t einheit, double faktor, const char* name, double je_pixel)
    {
        pw.einheit = einheit;
        pw.einheitenfaktor = faktor;
        pw.einheitenname = QString::fromUtf8(name);
        pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
        pw.massstab = je_pixel / (pw.zoomfaktor * faktor);
    }
    static QString zahl(QString t)
    {
        t.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
        return t;
    }
    static std::vector<int32_t> aktuelle(uint8_t art)
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == art) r.push_back(p);
        return r;
    }
};

} // namespace

// "Flächen messen": the clicked outline, "Abbrechen" evaluates it, a click
// places the result as a flow text of one line, or of "F: ", "U: " and
// "WFl: " lines with the perimeter and the area less plaster.
TEST_F(Messwerte, AreaMeasuringTexts)
{
    vorbereiten();
    knopf("Toolbutton167");
    struct Tfall {
        const char* name;
        uint8_t einheit;
        double faktor;
        const char* einheitenname;
        double je_pixel;          // display units per pixel
        uint8_t format;
        bool umfang, putz;
        std::vector<QPoint> ecken;
        std::vector<const char*> zeilen; // "." stands for the user's separator
    };
    // 100 x 125 pixels: a room of 4 m x 5 m; plaster 1.5 cm.
    const std::vector<QPoint> raum{{100, 100}, {200, 100}, {200, 225}, {100, 225}};
    const Tfall faelle[] = {
        {"metres, architect", 3, 0.001, "m", 0.04, 4, false, false, raum, {"20.00 m²"}},
        {"metres, architect, perimeter and plaster", 3, 0.001, "m", 0.04, 4, true, true, raum,
         {"F: 20.00 m²", "U: 18.00 m", "WFl: 19.73 m²"}},
        {"millimetres, architect, plaster", 1, 1, "mm", 40, 4, false, true, raum, {"F: 20.00 m²", "WFl: 19.73 m²"}},
        {"centimetres, architect, perimeter and plaster", 2, 0.1, "cm", 4, 4, true, true, raum,
         {"F: 20.00 m²", "U: 18.00 m", "WFl: 19.73 m²"}},
        {"millimetres, no decimals, plaster", 1, 1, "mm", 40, 0, false, true, raum,
         {"F: 20000000 mm²", "WFl: 19730900 mm²"}},
        {"metres, two decimals, perimeter", 3, 0.001, "m", 0.04, 2, true, false, raum, {"F: 20 m²", "U: 18 m"}},
        // Fewer than three corners: an area of 0, placed all the same.
        {"two corners", 3, 0.001, "m", 0.04, 4, false, false, {{100, 100}, {200, 100}}, {"0.00 m²"}},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        massstab_setzen(fall.einheit, fall.faktor, fall.einheitenname, fall.je_pixel);
        pw.bemassungseinstellungen.nachkommastellen = fall.format;
        knopf_klicken("ToolButton156");
        ASSERT_EQ(pw.funktionsnummer, 313);
        auto* umfang = kind<QCheckBox>("CheckBox17");
        auto* putz = kind<QCheckBox>("CheckBox26");
        auto* dicke = kind<QLineEdit>("FSpinEdit21");
        ASSERT_TRUE(umfang && putz && dicke);
        ASSERT_TRUE(umfang->isVisible() && putz->isVisible() && dicke->isVisible());
        EXPECT_EQ(umfang->text(), QStringLiteral("Umfang angeben"));
        EXPECT_EQ(putz->text(), QStringLiteral("Mit Putzabzug "));
        if (umfang->isChecked() != fall.umfang) klicken(umfang);
        if (putz->isChecked() != fall.putz) klicken(putz);
        dicke->setText(zahl(QStringLiteral("1.5")));
        emit dicke->editingFinished();
        for (const QPoint& p : fall.ecken) klick(p.x(), p.y());
        EXPECT_EQ(pw.klickstufe2, 1);
        panel_abbrechen();
        EXPECT_EQ(pw.klickstufe5, 1);
        const int8_t schritt = pw.undoschritt;
        klick(300, 300);
        EXPECT_EQ(pw.klickstufe1, 1);
        EXPECT_EQ(pw.undoschritt, schritt + 1);
        const auto texte = aktuelle(model::art_fliesstext);
        ASSERT_EQ(texte.size(), 1u);
        const auto* t = model::fliesstext_datensatz(texte[0]);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->zeilenanzahl, fall.zeilen.size());
        for (size_t i = 0; i < fall.zeilen.size(); ++i)
            EXPECT_EQ(t->zeilen[i + 1], zahl(QString::fromUtf8(fall.zeilen[i]))) << i; // lines count from 1
        EXPECT_EQ(t->farbe, pw.bemassungsfarbe);
    }
    // Escape while the outline is collected drops it: nothing is placed, no
    // line of it stays, and the next click begins a new outline.
    model::objektspeicher_initialisieren();
    knopf_klicken("ToolButton156");
    fenster->Figurzeichnen();
    const QImage leer = fenster->Zeichenflaeche()->bild().copy();
    for (const QPoint& p : raum) klick(p.x(), p.y());
    maus(QEvent::MouseMove, 250, 250);
    ASSERT_NE(fenster->Zeichenflaeche()->bild().pixel(150, 100), leer.pixel(150, 100)) << "the outline is drawn";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
    QApplication::processEvents();
    EXPECT_EQ(pw.klickstufe1, 1);
    // The outline's edges look as a full redraw leaves them (the crosshair
    // at the cursor stays, away from them).
    const QImage danach = fenster->Zeichenflaeche()->bild().copy();
    fenster->Figurzeichnen();
    for (const QPoint& p : {QPoint(150, 100), QPoint(200, 162), QPoint(150, 225), QPoint(100, 162)})
        EXPECT_EQ(danach.pixel(p), fenster->Zeichenflaeche()->bild().pixel(p)) << "an edge stayed at " << p.x() << ","
                                                                                << p.y();
    klick(300, 300);
    EXPECT_EQ(pw.polygonpunktanzahl, 1);
    EXPECT_TRUE(aktuelle(model::art_fliesstext).empty());
    messen::messen_abbruch();
}

// "Maße addieren": a click on a dimension shows its value in "Gesamtmaß:",
// further clicks add or (clicked again) take away their values from the
// number in the field, a typed number included; other elements, angle
// dimensions and level marks never count; a frame adds up the dimensions
// inside it; leaving deselects everything and a move sets the field to "0".
TEST_F(Messwerte, AddingUpDimensions)
{
    vorbereiten();
    massstab_setzen(1, 1, "mm", 1);
    pw.bemassungseinstellungen.nachkommastellen = 1;
    knopf("Toolbutton167");
    // Two aligned dimensions of 100 and 50.5 mm, a plain line, an angle
    // dimension between two lines and a level mark.
    knopf_klicken("ToolButton92");
    for (auto [x, y] : {std::pair{100, 100}, {200, 100}, {150, 80}}) klick(x, y);
    for (auto [x, y] : {std::pair{100, 200}, {150, 200}, {125, 180}}) klick(x, y);
    model::schritt_beginnen();
    for (auto [x1, y1, x2, y2] : {std::array{300, 300, 400, 300}, {300, 300, 300, 200}, {100, 300, 200, 300}}) {
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
    // The second dimension is 50.5 long: its first point moved by half a pixel.
    const auto bemassungen = aktuelle(model::art_bemassung);
    ASSERT_EQ(bemassungen.size(), 2u);
    auto* zweite = model::bemassung_datensatz(bemassungen[1]);
    zweite->masspunkt1_x -= 0.5 * pw.zoomfaktor;
    zweite->masspunkt3_x -= 0.5 * pw.zoomfaktor;
    knopf_klicken("ToolButton103");
    for (auto [x, y] : {std::pair{350, 300}, {300, 250}, {330, 270}}) klick(x, y);
    // The level mark's button is hidden; its handler still starts it.
    tools::werkzeugknopf_druecken(QStringLiteral("ToolButton170"));
    for (auto [x, y] : {std::pair{500, 150}, {520, 120}, {540, 150}}) klick(x, y);
    ASSERT_EQ(aktuelle(model::art_bemassung).size(), 4u);
    fenster->Figurzeichnen();

    knopf_klicken("ToolButton198");
    ASSERT_EQ(pw.funktionsnummer, 316);
    auto* summe = kind<QLineEdit>("Masanzeige");
    auto* etikett = kind<QLabel>("maslabel");
    ASSERT_TRUE(summe && etikett);
    EXPECT_TRUE(summe->isVisible());
    EXPECT_EQ(etikett->text(), QStringLiteral("Gesamtmaß:"));
    struct Tschritt {
        const char* was;
        std::function<void()> tun;
        const char* summe; // "." the user's separator
        int stufe;
    };
    const Tschritt schritte[] = {
        {"the plain line", [&] { klick(150, 300); }, "0", 1},
        {"the angle dimension", [&] { klick(330, 270); }, "0", 1},
        {"the first dimension", [&] { klick(150, 80); }, "100", 2},
        {"the second one", [&] { klick(125, 180); }, "150.5", 2},
        {"the second one again", [&] { klick(125, 180); }, "100", 2},
        {"a typed number and the second one",
         [&] {
             summe->setText(zahl(QStringLiteral("1000.25")));
             klick(125, 180);
         },
         "1050.75", 2},
        {"leaving with Escape",
         [&] {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
             pw.fadenkreuz_ungueltig = 0;
             maus(QEvent::MouseMove, 400, 400);
         },
         "0", 1},
        {"a frame round everything", [&] { ziehen(50, 50, 600, 350); }, "150.5", 2},
        {"a frame round nothing",
         [&] {
             messen::messen_abbruch();
             ziehen(420, 380, 560, 450);
         },
         "0", 1},
    };
    for (const Tschritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        EXPECT_EQ(summe->text(), zahl(QString::fromLatin1(s.summe)));
        EXPECT_EQ(pw.klickstufe1 ? 1 : pw.klickstufe2 ? 2 : 0, s.stufe);
    }
    // A field that holds no number leaves the sum and the selection as they were.
    ziehen(50, 50, 600, 350);
    summe->setText(QStringLiteral("abc"));
    klick(125, 180);
    EXPECT_EQ(summe->text(), QStringLiteral("abc"));
    EXPECT_EQ(model::auswahlmarke_lesen(bemassungen[1]), 1);
    // Another measuring tool pressed meanwhile is the one that runs.
    knopf_klicken("ToolButton92");
    klick(300, 400);
    ASSERT_EQ(pw.klickstufe2, 1);
    knopf_klicken("ToolButton198");
    EXPECT_EQ(pw.funktionsnummer, 316);
}

// The value a dimension counts with when it is added up: its measured length
// at its layer's scale, rounded by its own number format (halves to even);
// a typed measure text counts as it stands where the dimension shows it
// (fixed text, or "Editierte Bemaßung" on), in the architect format in
// metres (a text in centimetres divided by 100, an upper tolerance "5" adds
// 0.005); a text that is no number does not count.
TEST_F(Messwerte, DimensionValuesCounted)
{
    vorbereiten();
    knopf("Toolbutton167");
    struct Tfall {
        const char* name;
        uint8_t typ;
        double laenge;            // display units, drawn along x
        uint8_t format;
        double ebenenfaktor = 0;  // the layer's scale as a multiple of the drawing's
        const char* text = "";    // typed measure text
        uint8_t fest = 0;         // fixed-text switch
        bool editierte = false;   // "Editierte Bemaßung"
        const char* summe = nullptr; // nullptr: not counted
    };
    const Tfall faelle[] = {
        {"no decimals, half down", 2, 2.5, 0, 0, "", 0, false, "2"},
        {"no decimals, half up", 2, 3.5, 0, 0, "", 0, false, "4"},
        {"two decimals", 2, 1.236, 2, 0, "", 0, false, "1.24"},
        {"architect format unrounded", 2, 1.25, 4, 0, "", 0, false, "1.25"},
        {"the layer's scale", 2, 2, 1, 2, "", 0, false, "4"}, // 2 units at the drawing's scale
        {"horizontal", 3, 3, 0, 0, "", 0, false, "3"},
        {"length arrow", 7, 1.5, 1, 0, "", 0, false, "1.5"},
        {"fixed text", 2, 2, 1, 0, "7.5", 1, false, "7.5"},
        {"typed text hidden", 3, 2, 1, 0, "7.5", 0, false, "2"},
        {"typed text shown", 3, 2, 1, 0, "7.5", 0, true, "7.5"},
        {"architect, text in cm", 2, 1.01, 4, 0, "101", 1, false, "1.01"},
        // The text read at 1:100 ends in half a centimetre: the raised "5" adds 0.005.
        {"architect, raised half centimetre", 2, 1.01, 4, 0, "101.05", 1, false, "1.0155"},
        {"text that is no number", 2, 2, 1, 0, "abc", 1, false, nullptr},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        // One pixel is 0.02 mm; the architect cases in metres at 1:100 (a
        // typed text is read at the drawing's scale there).
        const bool meter = fall.format == 4;
        const double je_pixel = meter ? pw.zoomfaktor * 100 * 0.001 : 0.02;
        massstab_setzen(meter ? 3 : 1, meter ? 0.001 : 1, meter ? "m" : "mm", je_pixel);
        pw.ebenenmassstab[pw.aktuelle_ebene] = fall.ebenenfaktor * pw.massstab;
        pw.bemassungseinstellungen.nachkommastellen = fall.format;
        if ((pw.sichtbar_editierte_bemassung != 0) != fall.editierte) knopf("EditierteVermaung1");
        const double l = fall.laenge / je_pixel;
        ASSERT_GT(l, 10);
        ASSERT_LT(l, 450);
        model::schritt_beginnen();
        ASSERT_TRUE(model::bemassung_hinzufuegen(fall.typ, 0, 100, 150, 100 + l, 150, 100, 200, 100 + l, 200, 0, 0));
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        auto* m = model::bemassung_datensatz(pw.einfuegeposition);
        m->masszahltext = QString::fromLatin1(fall.text);
        m->darstellungsart = fall.fest;
        fenster->Figurzeichnen();
        knopf_klicken("ToolButton198");
        auto* summe = kind<QLineEdit>("Masanzeige");
        ASSERT_NE(summe, nullptr);
        // A click counts what a frame counts, but passes over a linear
        // dimension that shows a fixed text.
        klick(int(100 + l / 2), 150);
        if (fall.fest) {
            EXPECT_EQ(pw.klickstufe1, 1);
            EXPECT_EQ(summe->text(), QStringLiteral("0"));
            ziehen(80, 120, int(100 + l + 20), 220);
        }
        if (fall.summe) {
            EXPECT_EQ(summe->text().toStdString(), zahl(QString::fromLatin1(fall.summe)).toStdString());
            EXPECT_EQ(pw.klickstufe2, 1);
        } else {
            EXPECT_EQ(summe->text(), QStringLiteral("0"));
            EXPECT_EQ(pw.klickstufe1, 1);
        }
        messen::messen_abbruch();
    }
    pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
}

// English units shown as fractions: the entry panel's field follows the
// cursor with the whole number and a power-of-two fraction (feet with
// inches), in the resolution of the number format, as the status line
// does; far coordinates too.
TEST_F(Messwerte, FractionTextsFollowTheCursor)
{
    vorbereiten();
    pw.bemassungseinstellungen.englisch_dezimal = 0;
    knopf("ToolButton83");
    knopf("Toolbutton161");
    knopf_klicken("ToolButton119"); // a line: the first point's fields show
    auto* relativ = kind<QCheckBox>("CheckBox1");
    ASSERT_NE(relativ, nullptr);
    if (relativ->isChecked()) klicken(relativ); // from the origin
    auto* x1 = kind<QLineEdit>("x1eingabe");
    ASSERT_TRUE(x1 && x1->isVisible());
    // A field being typed in is never overwritten: the focus on the surface.
    fenster->Zeichenflaeche()->setFocus();
    x1->clearFocus();
    struct Tfall {
        uint8_t einheit;
        double wert; // display units 100 pixels right (or left) of the origin
        uint8_t format;
        const char* text;
    };
    const Tfall faelle[] = {
        {5, 3, 0, "3"},         {5, 2.5, 0, "2 1/2"},     {5, 2.25, 4, "2 1/4"},     {5, 2.125, 1, "2 1/8"},  {5, 2.5, 3, "2 1/2"},
        {5, 0.75, 0, " 3/4"},   {5, 2.625, 0, "2 1/2"},   {5, 2.875, 0, "3"},      {5, 2.9995, 0, "3"},
        {5, 3.0004, 0, "3"},    {7, 1.2345, 2, "1 15/64"}, {6, 5.5, 0, "5'-6\""},  {6, 5, 0, "5'-"},
        {6, 0.5, 0, "6\""},     {6, 5.0416, 0, "5'- 1/2\""}, {6, 0.01, 0, "\""}, {6, 5.9995, 0, "6'-"},
        {5, 300000, 0, "300000"}, {6, 250000.5, 0, "250000'-6\""},
        // Left of the origin: a minus before the text of the distance.
        {5, -2.5, 0, "-2 1/2"}, {5, -0.75, 0, "-3/4"}, {6, -5.5, 0, "-5'-6\""}, {5, -0.0004, 0, "0"},
    };
    for (bool panel : {true, false}) {
        if (!panel) knopf("ToolButton83"); // the panel hidden: the status line alone
        for (const Tfall& f : faelle) {
            SCOPED_TRACE(f.text);
            const double faktor = f.einheit == 5 ? 1 / 25.4 : f.einheit == 6 ? 1 / 304.8 : 1 / 914.4;
            pw.einheit = f.einheit;
            pw.einheitenfaktor = faktor;
            pw.einheitenname = f.einheit == 5 ? QStringLiteral("in") : QStringLiteral("ft");
            pw.ebenenmassstab[pw.aktuelle_ebene] = 0;
            pw.massstab = std::abs(f.wert) / (100 * pw.zoomfaktor * faktor);
            pw.bemassungswerte.nachkommastellen = f.format;
            pw.nullpunkt_x = pw.versatz_x + (f.wert < 0 ? 250 : 50) * pw.zoomfaktor;
            pw.nullpunkt_y = pw.versatz_y + 200 * pw.zoomfaktor;
            pw.fadenkreuz_ungueltig = 0;
            maus(QEvent::MouseMove, 149, 200);
            maus(QEvent::MouseMove, 150, 200);
            QApplication::processEvents();
            if (panel) {
                EXPECT_EQ(x1->text().toStdString(), std::string(f.text));
                continue;
            }
            // Cut to the status field's 20 characters.
            const QString status = (QStringLiteral("X: ") + QString::fromUtf8(f.text) + u' ' + pw.einheitenname).left(20);
            EXPECT_EQ(pw.statustexte[1].toStdString(), status.toStdString());
        }
    }
}

// A dimension whose text is placed by hand: the text that waits at the
// cursor is the one of its kind, with the prefixes its kind takes ("R" for
// radii, "D" and the diameter sign for diameters, "M" and "~" for all
// lengths, the arc length without blank before the unit), in fractions for
// English units; the click places a dimension of that kind, which adds up
// with the same number.
TEST_F(Messwerte, HandPlacedMeasureTexts)
{
    vorbereiten();
    knopf("Toolbutton167");
    struct Tfall {
        const char* knopf;
        int funktion;
        std::vector<QPoint> klicks; // up to the placement stage
        const char* text;           // "." stands for the user's separator
        uint8_t typ;
        const char* summe;          // what "Maße addieren" counts it with
        bool zoll = false;          // inches, 100 pixels = 2.5 in, no decimals
        bool dezimal = false;       // English units as decimals
    };
    // A line (100,100)-(200,100), a circle round (300,250) and a quarter arc
    // round (470,150), both of radius 50; a reference line at y = 450.
    const Tfall faelle[] = {
        {"ToolButton92", 301, {{100, 100}, {200, 100}, {150, 140}}, "~M10 mm", 2, "10"},
        {"ToolButton92", 301, {{100, 100}, {200, 100}, {150, 140}}, "~M2 1/2 in", 2, "2", true},
        {"ToolButton92", 301, {{100, 100}, {200, 100}, {150, 140}}, "~M2 in", 2, "2", true, true},
        {"ToolButton98", 311, {{100, 100}, {200, 100}, {150, 140}}, "~M10 mm", 2, "10"},
        {"ToolButton32", 312, {{100, 100}, {200, 100}, {150, 140}}, "~M10 mm", 2, "10"},
        {"ToolButton202", 318, {{150, 450}, {150, 350}, {190, 400}}, "~M10 mm", 2, "10"},
        {"ToolButton102", 304, {{350, 250}, {360, 290}}, "~M\u00D8D10 mm", 5, "10"},
        {"ToolButton101", 305, {{350, 250}}, "~MR5 mm", 6, "5"},
        {"ToolButton69", 306, {{505, 115}, {519, 101}}, "~7.85mm", 11, "7.85"},
        {"ToolButton70", 307, {{150, 100}, {170, 60}, {220, 60}}, "~M10 mm", 7, "10"},
        {"ToolButton71", 308, {{350, 250}, {380, 210}, {420, 210}}, "~MR5 mm", 8, "5"},
        {"ToolButton80", 309, {{350, 250}, {380, 210}, {420, 210}}, "~M\u00D8D10 mm", 9, "10"},
    };
    for (const Tfall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.knopf) + (fall.zoll ? " in inches" : "") + (fall.dezimal ? " as decimals" : ""));
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        model::schritt_beginnen();
        ASSERT_TRUE(model::linie_hinzufuegen(0, 100, 100, 200, 100));
        ASSERT_TRUE(model::linie_hinzufuegen(0, 50, 450, 250, 450));
        ASSERT_TRUE(model::bogen_hinzufuegen(0, 300, 250, 50, 50, 0, 360, 0));
        ASSERT_TRUE(model::bogen_hinzufuegen(0, 470, 150, 50, 50, 0, 90, 0));
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
            model::undoschritt_setzen(p, pw.undoschritt);
            model::undotausch_setzen(p, 0);
        }
        if (fall.zoll)
            massstab_setzen(5, 1 / 25.4, "in", 0.025);
        else
            massstab_setzen(1, 1, "mm", 0.1);
        pw.bemassungseinstellungen.englisch_dezimal = 0;
        auto& e = pw.bemassungseinstellungen;
        e.nachkommastellen = fall.zoll ? 0 : 2;
        e.englisch_dezimal = fall.dezimal;
        e.zeichen_r = e.zeichen_d = e.zeichen_durchmesser = e.zeichen_m = e.einheit_anzeigen = 1;
        e.zeichen_circa = 1;
        e.gradzeichen = 1;
        pw.bemassungswerte = e; // as read back from the last dimension drawn
        pw.masszahl_manuell = 1;
        fenster->Figurzeichnen();
        knopf_klicken(fall.knopf);
        ASSERT_EQ(pw.funktionsnummer, fall.funktion);
        for (const QPoint& p : fall.klicks) klick(p.x(), p.y());
        ASSERT_EQ(pw.klickstufe5, 1);
        EXPECT_EQ(messen::zustand().masstext.toStdString(), zahl(QString::fromUtf8(fall.text)).toStdString());
        EXPECT_GT(messen::zustand().text_breite, 0);
        const int32_t vorher = pw.objektanzahl;
        klick(300, 380);
        const auto masse = aktuelle(model::art_bemassung);
        ASSERT_EQ(masse.size(), 1u);
        EXPECT_GT(pw.objektanzahl, vorher);
        EXPECT_EQ(model::bemassung_datensatz(masse[0])->masstyp, fall.typ);
        messen::messen_abbruch();
        // Added up, it counts with the number its text shows (halves to even).
        knopf_klicken("ToolButton198");
        ziehen(5, 5, 630, 500);
        auto* summe = kind<QLineEdit>("Masanzeige");
        ASSERT_NE(summe, nullptr);
        EXPECT_EQ(summe->text().toStdString(), zahl(QString::fromLatin1(fall.summe)).toStdString());
        messen::messen_abbruch();
    }
    pw.masszahl_manuell = 0;
}
