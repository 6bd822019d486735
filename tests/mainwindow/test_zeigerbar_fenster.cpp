// Bars and panels as the user works them: the pointer bar's tool buttons
// with a selection and with a transform panel open and its property fields;
// the colour palette's cells and file; the architecture bar's boxes and what
// it keeps in the settings; the texture list and its library buttons.

#include "zeiger_test.h"

#include "forms/panel_anschluesse.h"
#include "mainwindow/bildzeichen.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_farbpalette.h"
#include "mainwindow/panel_fuellungen.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "files/dateiwerte.h"
#include "model/auswahl.h"
#include "model/elementdaten.h"
#include "model/elementzugriff.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "tools/architektur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

using model::pw;

namespace {

class Zeigerleiste : public Zeigerwerkzeug {
protected:
    // A control of the pointer row as the user sees it.
    bool in_der_zeile(const char* name)
    {
        auto* leiste = fenster->findChild<QToolBar*>(QStringLiteral("pfeilpanelInhalt"));
        for (QAction* a : leiste->actions())
            if (QWidget* w = leiste->widgetForAction(a); w && w->objectName() == QLatin1String(name))
                return a->isVisible() && leiste->isVisible();
        ADD_FAILURE() << name << " not in the pointer row";
        return false;
    }
    // The current areas in the order of the drawing.
    static std::vector<int32_t> aktuelle_flaechen()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_polygon) r.push_back(p);
        return r;
    }
    bool panel_offen(const char* name)
    {
        auto* w = fenster->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisible();
    }
    // Nothing selected, then the lines in the frame selected with the pointer.
    void rahmen_waehlen()
    {
        knopf_klicken("Toolbutton9");
        klick(600, 500);
        ziehen(QPoint(50, 50), QPoint(450, 450));
        QApplication::processEvents();
    }
    QComboBox* box(const char* name) { return fenster->findChild<QComboBox*>(QLatin1String(name)); }
};

// Every tool button of the pointer bar ends an open transform panel before
// its own tool starts: the panel closes and the tool's number runs.
TEST_F(Zeigerleiste, ToolButtonsEndAnOpenTransformPanel)
{
    bereit();
    linie({100, 100}, {300, 100});
    linie({100, 200}, {300, 250});
    knopf_klicken("Toolbutton158");
    const struct {
        const char* oeffner;
        const char* panel;
        const char* knopf;
        int nummer;
    } faelle[] = {
        {"Toolbutton77", "Drehpanel", "Toolbutton9", model::fnr::markieren},
        {"Toolbutton36", "Verschiebenpanel", "SpeedButton44", model::fnr::polygonfoermig_markieren},
        {"Toolbutton72", "Skalierenpanel", "SpeedButton57", model::fnr::polygonfoermig_markieren},
        {"Toolbutton146", "Spiegelnpanel", "SpeedButton45", model::fnr::eigenschaften_uebertragen},
        {"Toolbutton77", "Drehpanel", "SpeedButton58", model::fnr::flaechen_fuellen},
        {"Toolbutton36", "Verschiebenpanel", "SpeedButton61", model::fnr::paralleldrehen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        rahmen_waehlen();
        knopf_klicken(f.oeffner);
        ASSERT_TRUE(panel_offen(f.panel));
        knopf_klicken(f.knopf);
        EXPECT_FALSE(panel_offen(f.panel));
        EXPECT_EQ(pw.funktionsnummer, f.nummer);
        // The window left the panel's lock: the file commands work again.
        EXPECT_TRUE(fenster->aktion(QStringLiteral("Neu1"))->isEnabled());
    }
}

// "Paralleldrehen zu Referenzlinie" works on the selection and keeps it;
// "Eigenschaften übertragen" and "Flächen füllen (pixelbasiert)" start
// from nothing selected, their property fields gone with the selection.
TEST_F(Zeigerleiste, ToolButtonsKeepOrClearTheSelection)
{
    bereit();
    const int32_t a = linie({100, 100}, {300, 100});
    const int32_t b = linie({100, 200}, {300, 250});
    knopf_klicken("Toolbutton158");
    const struct {
        const char* knopf;
        bool bleibt;
    } faelle[] = {{"SpeedButton61", true}, {"SpeedButton45", false}, {"SpeedButton58", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        rahmen_waehlen();
        ASSERT_TRUE(gewaehlt(a) && gewaehlt(b));
        knopf_klicken(f.knopf);
        fenster->Timer6Timer();
        QApplication::processEvents();
        EXPECT_EQ(gewaehlt(a), f.bleibt);
        EXPECT_EQ(gewaehlt(b), f.bleibt);
        EXPECT_EQ(loeschen_frei(), f.bleibt);
        EXPECT_EQ(in_der_zeile("Parameterpanel"), f.bleibt);
        EXPECT_EQ(in_der_zeile("CheckBox18"), f.bleibt);
    }
}

// A single picked element shows its own pen and line style in the boxes;
// a selection of several shows no item, so that no box claims a pen or a
// style the elements do not share.
TEST_F(Zeigerleiste, PenAndStyleBoxesShowThePickedElement)
{
    bereit();
    const struct {
        int y;
        int8_t stift;
        int16_t stil;
        int stilzeile;  // the style's item in the list
    } faelle[] = {{80, 2, 1, 0}, {140, 5, 3, 2}, {200, 9, 41, 80}, {260, 0, 75, 35}, {320, 11, 120, 82}};
    std::vector<int32_t> linien;
    for (const auto& f : faelle) {
        const int32_t p = linie({100, f.y}, {300, f.y});
        model::linie_datensatz(p)->stift = f.stift;
        model::linie_datensatz(p)->linienstil = f.stil;
        linien.push_back(p);
    }
    knopf_klicken("Toolbutton158");
    QComboBox* stift = box("ComboBox12");
    QComboBox* stil = box("ComboBox13");
    ASSERT_TRUE(stift && stil);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].stil);
        klick(600, 500);
        klick(200, faelle[i].y);
        ASSERT_TRUE(gewaehlt(linien[i]));
        ASSERT_EQ(pw.einzelobjekt_bearbeitung, 1);
        EXPECT_EQ(stift->currentIndex(), faelle[i].stift);
        EXPECT_EQ(stil->currentIndex(), faelle[i].stilzeile);
    }
    rahmen_waehlen();
    ASSERT_EQ(pw.einzelobjekt_bearbeitung, 0);
    EXPECT_EQ(stift->currentIndex(), -1);
    EXPECT_EQ(stil->currentIndex(), -1);
    // Choosing a pen there still gives it to all of them.
    stift->setCurrentIndex(4);
    emit stift->activated(4);
    for (int32_t p : linien) EXPECT_EQ(model::linie_datensatz(p)->stift, 4);
}

// The background colour button starts each hatched selection as "X": the
// colour chosen for one selection is no claim about the next one's.
TEST_F(Zeigerleiste, BackgroundColourButtonStartsFreshForEachSelection)
{
    bereit();
    std::vector<int32_t> flaechen;
    // Two squares drawn with the area tool, then hatched.
    for (int x : {100, 350}) {
        knopf_klicken("Toolbutton163");
        knopf_klicken("ToolButton63");
        klick(x, 100);
        klick(x + 150, 250);
        const int32_t p = pw.einfuegeposition;
        ASSERT_EQ(model::objektart_lesen(p), model::art_polygon);
        model::polygon_datensatz(p)->linienstil = -1;
        model::polygon_datensatz(p)->schraffur.schraffurname = QStringLiteral("ANSI31");
        flaechen.push_back(p);
    }
    knopf_klicken("Toolbutton158");
    auto* farbe = fenster->findChild<QPushButton*>(QStringLiteral("hfpanel2"));
    ASSERT_NE(farbe, nullptr);
    std::vector<TColor> angeboten;
    fenster::panelanschluesse().farbe_waehlen = [&angeboten](TColor start) {
        angeboten.push_back(start);
        return std::optional<TColor>(0x00FFFF);
    };
    knopf_klicken("Toolbutton9");
    klick(600, 500);
    ziehen(QPoint(80, 80), QPoint(270, 270));
    ASSERT_TRUE(gewaehlt(flaechen[0]) && !gewaehlt(flaechen[1]));
    ASSERT_TRUE(in_der_zeile("hfpanel2"));
    EXPECT_EQ(farbe->text(), QStringLiteral("X"));
    farbe->click();
    // The change is an undo step: the left square stands at a new position.
    auto gefaerbt = [] {
        std::vector<int32_t> r;
        for (int32_t p : aktuelle_flaechen())
            if (model::polygon_datensatz(p)->hintergrundfarbe == TColor(0x00FFFF)) r.push_back(p);
        return r;
    };
    ASSERT_EQ(gefaerbt().size(), 1u);
    EXPECT_TRUE(farbe->text().isEmpty());
    // A second click offers the colour the button shows.
    farbe->click();
    ASSERT_EQ(angeboten.size(), 2u);
    EXPECT_EQ(angeboten[1], TColor(0x00FFFF));
    ASSERT_EQ(gefaerbt().size(), 1u);
    const int32_t links = gefaerbt()[0];

    knopf_klicken("Toolbutton9");
    klick(600, 500);
    ziehen(QPoint(330, 80), QPoint(520, 270));
    const auto gewaehlte = [] {
        std::vector<int32_t> r;
        for (int32_t p : aktuelle_flaechen())
            if (gewaehlt(p)) r.push_back(p);
        return r;
    }();
    ASSERT_EQ(gewaehlte.size(), 1u);
    ASSERT_NE(gewaehlte[0], links);
    ASSERT_TRUE(in_der_zeile("hfpanel2"));
    EXPECT_EQ(farbe->text(), QStringLiteral("X"));
    EXPECT_EQ(gefaerbt(), std::vector<int32_t>{links});
}

// The texture list takes the pictures of the folder that are 8 to 1024
// pixels wide, by the endings ".png", ".jpg" and ".bmp" in any case; each is
// captioned by its name, a long one shortened in the middle.
TEST_F(Zeigerleiste, TextureListTakesPicturesOfFittingWidth)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    const struct {
        const char* datei;
        const char* format;
        int breite;
        const char* beschriftung;  // nullptr: not listed
    } faelle[] = {
        {"schmal.png", "PNG", 7, nullptr},
        {"acht.png", "PNG", 8, "acht"},
        {"breit.png", "PNG", 1024, "breit"},
        {"zubreit.png", "PNG", 1025, nullptr},
        {"KLINKER.JPG", "JPG", 32, "KLINKER"},
        {"putz.bmp", "BMP", 16, "putz"},
        {"kies.gif", "GIF", 16, nullptr},
        {"dreizehn_zei.png", "PNG", 16, "dreizehn_zei"},
        {"vierzehn_zeic.png", "PNG", 16, "vierzehn_zeic"},
        {"fuenfzehn_zeich.png", "PNG", 16, "fuenfz..zeich"},
    };
    for (const auto& f : faelle) {
        QImage bild(f.breite, 12, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        // Qt may lack a GIF writer: any bytes of that name do.
        if (!bild.save(pfad(QStringLiteral("Texturen/") + QLatin1String(f.datei)), f.format)) {
            QFile d(pfad(QStringLiteral("Texturen/") + QLatin1String(f.datei)));
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write("GIF89a");
        }
    }
    bereit();
    auto* opt = fenster::panels().optionen;
    knopf_klicken("Toolbutton163");
    opt->ComboBox1->setCurrentIndex(2);  // "mit Textur"
    emit opt->ComboBox1->activated(2);
    QApplication::processEvents();
    QListWidget* liste = fenster::fuellungslisten().texturliste;
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(liste->isVisible());
    QStringList soll, ist;
    for (const auto& f : faelle)
        if (f.beschriftung) soll << QString::fromLatin1(f.beschriftung);
    for (int i = 0; i < liste->count(); ++i) ist << liste->item(i)->text();
    soll.sort();
    ist.sort();
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(liste->currentRow(), 0);
    // A click on an entry names its file with the full path in the status line.
    for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->text() != QLatin1String("putz")) continue;
        liste->scrollToItem(liste->item(i));
        QApplication::processEvents();
        const QPoint mitte = liste->visualItemRect(liste->item(i)).center();
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, liste->viewport()->mapToGlobal(mitte), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(liste->viewport(), &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, liste->viewport()->mapToGlobal(mitte), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(liste->viewport(), &los);
        EXPECT_EQ(liste->currentRow(), i);
        EXPECT_EQ(pw.texturauswahl, i);
        EXPECT_EQ(QDir::fromNativeSeparators(fenster->statusanzeige()->text()), pfad(QStringLiteral("Texturen/putz.bmp")));
    }
}

// The wall, door and window boxes offer their standard sizes in the unit
// the user chose, also when the unit changes while the architecture bar
// shows, and read what is typed in that unit.
TEST_F(Zeigerleiste, ArchitectureSizeBoxesFollowTheDisplayUnit)
{
    bereit();
    files::dateiwerte.wandstaerke = 240;
    files::dateiwerte.tuerbreite = 885;
    files::dateiwerte.fensterbreite = 1010;
    knopf_klicken("Toolbutton76");
    auto einheit = [this](const QString& name) {
        QTimer::singleShot(0, [name] {
            auto* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            for (auto* r : d->findChildren<QRadioButton*>())
                if (r->text() == name) r->click();
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        knopf("Projektoptionen1");
        QApplication::processEvents();
        ASSERT_EQ(pw.einheitenname, name);
    };
    const QString komma = platform::zahl_als_text(0.5).mid(1, 1);
    auto zahl = [&komma](const char* z) { return QString::fromLatin1(z).replace(QLatin1Char('.'), komma); };
    const struct {
        const char* box;
        const char* hinweis;
        const char* erster;  // first item in m
        const char* letzter;
        const char* wert;    // the current value in m
        const char* getippt;
        double mm;           // what the typed text gives
        const char* buchstaben;
        double vorgabe;      // letters give this
    } faelle[] = {
        {"ComboBox14", "Wandstärke in ", "0.365", "0.1", "0.24", "0,175", 175, "abc", 365},
        {"ComboBox16", "Türbreite in ", "1.135", "0.635", "0.885", "1.01", 1010, "x", 1010},
        {"ComboBox17", "Fensterbreite in ", "2.01", "0.385", "1.01", "0,51", 510, "zwei", 1260},
    };
    ASSERT_NO_FATAL_FAILURE(einheit(QStringLiteral("m")));
    double* werte[] = {&files::dateiwerte.wandstaerke, &files::dateiwerte.tuerbreite, &files::dateiwerte.fensterbreite};
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        SCOPED_TRACE(f.box);
        QComboBox* b = box(f.box);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        EXPECT_EQ(b->itemText(0), zahl(f.erster));
        EXPECT_EQ(b->itemText(b->count() - 1), zahl(f.letzter));
        EXPECT_EQ(b->currentText(), zahl(f.wert));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(f.hinweis) + QStringLiteral("m"));
        b->setEditText(QString::fromLatin1(f.getippt));
        EXPECT_NEAR(*werte[i], f.mm, 1e-9);
        b->setEditText(QString());
        EXPECT_NEAR(*werte[i], f.mm, 1e-9) << "an empty box keeps the value";
        b->setEditText(QString::fromLatin1(f.buchstaben));
        EXPECT_NEAR(*werte[i], f.vorgabe, 1e-9);
    }
}

// What the user sets on the architecture bar is kept in the settings file
// at exit and offered again at the next start: the pens and styles of each
// function, the background of hatched walls, the sizes.
TEST_F(Zeigerleiste, ArchitectureSettingsSurviveARestart)
{
    bereit();
    fenster->FormActivate();
    knopf_klicken("Toolbutton76");
    auto waehlen = [this](const char* name, int zeile) {
        QComboBox* b = box(name);
        ASSERT_NE(b, nullptr);
        b->setCurrentIndex(zeile);
        emit b->activated(zeile);
    };
    const struct {
        const char* knopf;
        int stift, stilzeile, zweiter;
    } funktionen[] = {
        {"ToolButton135", 4, 2, 6},   // wall; door swing pen
        {"ToolButton147", 5, 3, 6},   // niche
        {"ToolButton157", 7, 4, 8},   // door; door swing pen
        {"ToolButton168", 9, 80, 10}, // window; parapet pen
    };
    for (const auto& f : funktionen) {
        knopf_klicken(f.knopf);
        QApplication::processEvents();
        waehlen("ComboBox15", f.stift);
        waehlen("ComboBox18", f.stilzeile);
        waehlen("ComboBox19", f.zweiter);
    }
    knopf_klicken("ToolButton135");
    QApplication::processEvents();
    // The colour dialog starts with the colour the panel shows.
    std::vector<TColor> angeboten;
    fenster::panelanschluesse().farbe_waehlen = [&angeboten](TColor start) {
        angeboten.push_back(start);
        return std::optional<TColor>(0x0080FF);
    };
    auto* farbe = fenster->findChild<fenster::TFarbfeld*>(QStringLiteral("HFpanel"));
    ASSERT_TRUE(farbe && farbe->isVisible());
    const TColor vorher = farbe->farbe();
    EXPECT_EQ(vorher, files::dateiwerte.wandhintergrundfarbe);
    klicken(farbe);
    EXPECT_EQ(angeboten, std::vector<TColor>{vorher});
    EXPECT_EQ(farbe->farbe(), TColor(0x0080FF));
    auto* hintergrund = fenster->findChild<QCheckBox*>(QStringLiteral("CheckBox23"));
    ASSERT_NE(hintergrund, nullptr);
    hintergrund->setChecked(true);
    box("ComboBox14")->setEditText(QStringLiteral("0,3"));
    const files::Tdateiwerte gesetzt = files::dateiwerte;
    EXPECT_EQ(gesetzt.wandhintergrundfarbe, TColor(0x0080FF));
    EXPECT_EQ(gesetzt.wandhintergrund, 1);
    EXPECT_NEAR(gesetzt.wandstaerke, 300, 1e-9);
    ASSERT_TRUE(fenster->close());
    fenster.reset();

    files::dateiwerte = files::Tdateiwerte{};
    bereit();
    const auto& d = files::dateiwerte;
    EXPECT_EQ(d.wandstift, 4);
    EXPECT_EQ(d.nischenstift, 5);
    EXPECT_EQ(d.tuerstift, 7);
    EXPECT_EQ(d.fensterstift, 9);
    EXPECT_EQ(d.tuerbogenstift, 8);
    EXPECT_EQ(d.bruestungsstift, 10);
    EXPECT_EQ(d.wandstil, gesetzt.wandstil);
    EXPECT_EQ(d.nischenstil, gesetzt.nischenstil);
    EXPECT_EQ(d.tuerstil, gesetzt.tuerstil);
    EXPECT_EQ(d.fensterstil, 41);
    EXPECT_EQ(d.wandhintergrundfarbe, TColor(0x0080FF));
    EXPECT_EQ(d.wandhintergrund, 1);
    EXPECT_NEAR(d.wandstaerke, 300, 1e-9);
    // The bar shows them again.
    knopf_klicken("Toolbutton76");
    knopf_klicken("ToolButton168");
    QApplication::processEvents();
    EXPECT_EQ(box("ComboBox15")->currentIndex(), 9);
    EXPECT_EQ(box("ComboBox18")->currentIndex(), 80);
    EXPECT_EQ(box("ComboBox19")->currentIndex(), 10);
}

// The background of hatched walls belongs to the wall functions; the
// reference side is stored as chosen while no wall is being drawn.
TEST_F(Zeigerleiste, ArchitectureBarOffersWhatTheFunctionUses)
{
    bereit();
    knopf_klicken("Toolbutton76");
    const struct {
        const char* knopf;
        bool hintergrund;
    } funktionen[] = {{"ToolButton135", true}, {"ToolButton145", true}, {"ToolButton147", false},
                      {"ToolButton157", false}, {"ToolButton153", false}, {"ToolButton168", false}};
    for (const auto& f : funktionen) {
        SCOPED_TRACE(f.knopf);
        knopf_klicken(f.knopf);
        QApplication::processEvents();
        EXPECT_EQ(fenster->findChild<QWidget*>(QStringLiteral("CheckBox23"))->isVisible(), f.hintergrund);
        EXPECT_EQ(fenster->findChild<QWidget*>(QStringLiteral("HFpanel"))->isVisible(), f.hintergrund);
    }
    knopf_klicken("ToolButton135");
    const std::pair<const char*, int> seiten[] = {{"RadioGroup1_2", 2}, {"RadioGroup1_0", 1}, {"RadioGroup1_1", 0}};
    for (auto [knopf, seite] : seiten) {
        SCOPED_TRACE(knopf);
        klicken(fenster->findChild<QRadioButton*>(QLatin1String(knopf)));
        EXPECT_EQ(tools::architekturwerte.bezugsseite, seite);
        EXPECT_EQ(pw.klickstufe2, 0);
        EXPECT_EQ(pw.objektanzahl, 0);
    }
}

// A right click on a palette cell edits the palette colour; while the
// area cells are offered (the pointer group) the new colour also goes to the
// selection, while they are not (the line group) only the palette changes.
TEST_F(Zeigerleiste, RightClickOnAPaletteCellEditsTheColour)
{
    bereit();
    const int32_t a = linie({100, 100}, {300, 100});
    const TColor alt = model::linie_datensatz(a)->farbe;
    auto* palette = fenster::panels().palette;
    ASSERT_NE(palette, nullptr);
    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x00336699); };
    auto rechtsklick = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &los);
        QApplication::processEvents();
    };
    // The line group: the area cells are off; the line stays as it is.
    // The window's tick offers the cells of the group.
    knopf_klicken("Toolbutton161");
    palette->refreshpalette();
    ASSERT_FALSE(palette->zellen_b[6]->isEnabled());
    model::auswahlmarke_setzen(a, 1);
    model::auswahl_auswerten();
    rechtsklick(palette->zellen_a[6]);
    EXPECT_EQ(pw.farbpalette[6], TColor(0x00336699));
    EXPECT_EQ(palette->zellen_a[6]->farbe(), TColor(0x00336699));
    EXPECT_EQ(model::linie_datensatz(a)->farbe, alt);

    // The pointer group with the line selected: it takes the new colour.
    fenster::panelanschluesse().farbe_waehlen = [](TColor) { return std::optional<TColor>(0x00996633); };
    knopf_klicken("Toolbutton158");
    rahmen_waehlen();
    palette->refreshpalette();
    ASSERT_TRUE(palette->zellen_b[5]->isEnabled());
    ASSERT_EQ(pw.auswahl_vorhanden, 1);
    rechtsklick(palette->zellen_a[5]);
    EXPECT_EQ(pw.farbpalette[5], TColor(0x00996633));
    EXPECT_EQ(palette->zellen_a[5]->farbe(), TColor(0x00996633));
    EXPECT_EQ(palette->zellen_b[5]->farbe(), TColor(0x00996633));
    EXPECT_EQ(pw.linienfarbe, TColor(0x00996633));
    int32_t jetzt = 0;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
        if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie) jetzt = p;
    ASSERT_NE(jetzt, 0);
    EXPECT_EQ(model::linie_datensatz(jetzt)->farbe, TColor(0x00996633));
}

// The palette saved through its button and the file dialog, a name typed
// without ending, and loaded again: the 45 colours come back.
TEST_F(Zeigerleiste, PaletteSavedAndLoadedThroughTheDialogs)
{
    bereit();
    auto* palette = fenster::panels().palette;
    ASSERT_NE(palette, nullptr);
    for (int i = 1; i <= 45; ++i) pw.farbpalette[size_t(i)] = TColor(0x00020301 * i);
    const auto gespeichert = pw.farbpalette;
    auto im_dateidialog = [this](const QString& titel, const QString& datei) {
        im_dialog<QFileDialog>([titel, datei](QFileDialog& d) {
            EXPECT_EQ(d.windowTitle(), titel);
            datei_waehlen(d, datei);
        });
    };
    im_dateidialog(QStringLiteral("Farbpalette speichern"), pfad(QStringLiteral("farben")));
    klicken(palette->SpeedButton2);
    QFile datei(pfad(QStringLiteral("farben.drp")));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.size(), 189);
    EXPECT_EQ(datei.read(6), QByteArray("\x05KUPAL"));
    datei.close();

    for (int i = 1; i <= 45; ++i) pw.farbpalette[size_t(i)] = 0;
    im_dateidialog(QStringLiteral("Farbpalette laden"), pfad(QStringLiteral("farben.drp")));
    klicken(palette->SpeedButton1);
    EXPECT_EQ(pw.farbpalette, gespeichert);
    EXPECT_EQ(palette->zellen_a[45]->farbe(), gespeichert[45]);
    EXPECT_TRUE(meldungen.empty());
}

// A texture folder kept in a library button by the right mouse button is
// written to the settings at exit; after a restart the button's hint names
// it and a left click lists it again. A button without a folder does nothing.
TEST_F(Zeigerleiste, TextureLibraryButtonsSurviveARestart)
{
    for (const char* o : {"Texturen", "Stein"}) ASSERT_TRUE(QDir().mkpath(pfad(QLatin1String(o))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::gray);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Stein/granit.png"))));
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Stein/marmor.png"))));
    auto texturleiste = [this]() -> QWidget* {
        knopf_klicken("Toolbutton163");
        auto* opt = fenster::panels().optionen;
        opt->ComboBox1->setCurrentIndex(2);  // "mit Textur"
        emit opt->ComboBox1->activated(2);
        QApplication::processEvents();
        return fenster::fuellungslisten().leiste->findChild<QWidget*>(QStringLiteral("Texturbedienung"));
    };
    bereit();
    fenster->FormActivate();
    QWidget* bedienung = texturleiste();
    ASSERT_TRUE(bedienung && bedienung->isVisible());
    // The dialog opens in the folder the list shows.
    QString dialogordner;
    const QString gezeigt = pw.texturordner;
    fenster::panelanschluesse().datei_oeffnen = [&, this](const QString&, const QString&, const QString& ordner) {
        dialogordner = ordner;
        return pfad(QStringLiteral("Stein/granit.png"));
    };
    klicken(bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton4")));
    EXPECT_EQ(dialogordner, gezeigt);
    ASSERT_EQ(fenster::fuellungslisten().texturliste->count(), 2);
    const QString stein = pw.texturordner;
    auto* zweite = bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton37"));
    QMouseEvent rechts(QEvent::MouseButtonPress, QPointF(2, 2), zweite->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                       Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(zweite, &rechts);
    EXPECT_EQ(zweite->toolTip(), stein);
    ASSERT_TRUE(fenster->close());
    fenster.reset();

    bereit();
    pw.texturordner = pfad(QStringLiteral("Texturen/"));
    bedienung = texturleiste();
    ASSERT_TRUE(bedienung && bedienung->isVisible());
    zweite = bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton37"));
    EXPECT_EQ(zweite->toolTip(), stein);
    auto* dritte = bedienung->findChild<QToolButton*>(QStringLiteral("SpeedButton38"));
    EXPECT_EQ(dritte->toolTip(), QStringLiteral("Dritte Texturbibliothek"));
    klicken(dritte);
    EXPECT_EQ(pw.texturordner, pfad(QStringLiteral("Texturen/")));
    klicken(zweite);
    EXPECT_EQ(pw.texturordner, stein);
    EXPECT_EQ(fenster::fuellungslisten().texturliste->count(), 2);
}

// The architecture group takes the texture list away that the area tools
// showed; with filled walls no hatch list comes instead.
TEST_F(Zeigerleiste, ArchitectureGroupHidesTheTextureList)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    QImage muster(16, 16, QImage::Format_RGB32);
    muster.fill(Qt::gray);
    ASSERT_TRUE(muster.save(pfad(QStringLiteral("Texturen/granit.png"))));
    bereit();
    knopf_klicken("Toolbutton163");
    auto* opt = fenster::panels().optionen;
    opt->ComboBox1->setCurrentIndex(2);  // "mit Textur"
    emit opt->ComboBox1->activated(2);
    QApplication::processEvents();
    auto& l = fenster::fuellungslisten();
    ASSERT_TRUE(l.texturliste->isVisible());
    knopf_klicken("Toolbutton76");
    knopf_klicken("ToolButton135");
    QApplication::processEvents();
    auto* gefuellt = fenster->findChild<QRadioButton*>(QStringLiteral("RadioButton5"));
    ASSERT_TRUE(gefuellt && gefuellt->isChecked());
    EXPECT_FALSE(l.texturliste->isVisible());
    EXPECT_FALSE(l.leiste->isVisible());
}

// "Polygonförmig markieren" replaces the selection by what the fence holds,
// "Auswahl polygonförmig erweitern" adds it to the selection.
TEST_F(Zeigerleiste, PolygonFenceReplacesOrExtendsTheSelection)
{
    bereit();
    const int32_t a = linie({100, 100}, {250, 100});
    const int32_t c = linie({350, 300}, {450, 300});
    const struct {
        const char* knopf;
        bool a_bleibt;
    } faelle[] = {{"SpeedButton44", false}, {"SpeedButton57", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        knopf_klicken("Toolbutton158");
        knopf_klicken("Toolbutton9");
        klick(600, 500);
        klick(175, 100);
        ASSERT_TRUE(gewaehlt(a));
        knopf_klicken(f.knopf);
        for (const QPoint p : {QPoint(320, 270), QPoint(480, 270), QPoint(480, 330), QPoint(320, 330)}) klick(p);
        // Leaving the drawing closes the fence.
        QEvent weg(QEvent::Leave);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &weg);
        EXPECT_TRUE(gewaehlt(c));
        EXPECT_EQ(gewaehlt(a), f.a_bleibt);
    }
}

} // namespace

namespace {

// QListView's own set-up of an item's drawing, as the list paints it.
struct Tlistenzugang : QListWidget {
    using QListWidget::initViewItemOption;
};

// The narrow texture list shows each caption whole under its picture; a
// long name is shortened to its first six characters, "..", its last five,
// and that is shown whole too, not cut by the list's width.
TEST_F(Zeigerleiste, TextureListShowsEveryCaptionWhole)
{
    ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Texturen"))));
    for (const char* name : {"acht.png", "dreizehn_zei.png", "Waschbeton_grob.png", "WWWWWWWWWWWWW.png"}) {
        QImage bild(64, 16, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        ASSERT_TRUE(bild.save(pfad(QStringLiteral("Texturen/") + QLatin1String(name)), "PNG"));
    }
    bereit();
    auto* opt = fenster::panels().optionen;
    knopf_klicken("Toolbutton163");
    opt->ComboBox1->setCurrentIndex(2);  // "mit Textur"
    emit opt->ComboBox1->activated(2);
    QApplication::processEvents();
    QListWidget* liste = fenster::fuellungslisten().texturliste;
    ASSERT_TRUE(liste && liste->isVisible());
    ASSERT_EQ(liste->count(), 4);
    const auto einrichten = &Tlistenzugang::initViewItemOption;
    for (int i = 0; i < liste->count(); ++i) {
        SCOPED_TRACE(liste->item(i)->text().toStdString());
        const QModelIndex ix = liste->model()->index(i, 0);
        QStyleOptionViewItem o;
        (liste->*einrichten)(&o);
        o.rect = liste->visualRect(ix);
        ASSERT_TRUE(o.rect.isValid());
        // What the caption and picture need at the width the list gives them.
        const QSize noetig = liste->itemDelegate()->sizeHint(o, ix);
        EXPECT_LE(noetig.width(), o.rect.width());
        EXPECT_LE(noetig.height(), o.rect.height());
        EXPECT_LE(o.rect.right(), liste->viewport()->width());
    }
}

// "Eigenschaften übertragen" shows the empty pipette while it waits for the
// element whose properties it takes, the full one once it holds them, and
// the empty one again when Escape lets them go.
TEST_F(Zeigerleiste, PipetteShowsWhetherItHoldsProperties)
{
    bereit();
    linie({100, 100}, {300, 100});
    knopf_klicken("Toolbutton158");
    knopf_klicken("SpeedButton45");
    ASSERT_EQ(pw.funktionsnummer, model::fnr::eigenschaften_uebertragen);
    QAction* a = fenster->aktion(QStringLiteral("SpeedButton45"));
    auto bild = [](const QIcon& i) { return i.pixmap(20, 20).toImage(); };
    const QImage leer = bild(fenster::bildzeichen(fenster::Tbildzeichen::pipette_leer));
    const QImage voll = bild(fenster::bildzeichen(fenster::Tbildzeichen::pipette_voll));
    ASSERT_NE(leer, voll);
    EXPECT_EQ(bild(a->icon()), leer);
    klick(200, 100);
    ASSERT_EQ(pw.klickstufe2, 1) << "picked up";
    EXPECT_EQ(bild(a->icon()), voll);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fenster->Zeichenflaeche(), &esc);
    QApplication::processEvents();
    EXPECT_EQ(pw.klickstufe1, 1);
    EXPECT_EQ(bild(a->icon()), leer);
}

} // namespace
