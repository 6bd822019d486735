// The scale and move panels as the user meets them: a line drawn and
// selected, the panel opened from the pointer row, sizes typed in percent or
// in the display unit, then applied to the drawing.

#include "bildvergleich.h"
#include "fenster_test.h"
#include "model/auswahl.h"
#include "model/objektspeicher.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using model::pw;

namespace {

class Transformpanels : public Fenstertest {
protected:
    template <class W = QWidget>
    W* teil(const char* name) const
    {
        // A control the panel lacks ends the test as failed, not crashed.
        W* w = fenster->findChild<W*>(QLatin1String(name));
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    // The line from (x1, y1) to (x2, y2) on the surface, alone in the
    // drawing and selected; its ends in world units.
    model::Tliniendaten linie_gewaehlt(double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        model::linie_hinzufuegen(0, x1, y1, x2, y2);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
        knopf("AktiverPlanteil1");
        QApplication::processEvents();
        return linie();
    }
    // The drawing's only current line.
    model::Tliniendaten linie() const
    {
        std::vector<model::Tliniendaten> r;
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie)
                r.push_back(*model::linie_datensatz(p));
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? model::Tliniendaten{} : r.front();
    }
    void tippen(const char* name, const QString& text) { tasten_tippen(teil<QDoubleSpinBox>(name), text); }
    void klick(const char* name) { klicken(teil(name)); }
    // Whether the bar holding the control shows it (in the row or behind "»").
    bool in_der_leiste(const char* name) const
    {
        QWidget* w = teil(name);
        for (QToolBar* t : fenster->findChildren<QToolBar*>())
            for (QAction* a : t->actions())
                if (t->widgetForAction(a) == w) return a->isVisible();
        ADD_FAILURE() << name << " is in no bar";
        return false;
    }
    // The drawing options answered with the unit captioned `einheit`.
    void einheit_waehlen(const QString& einheit)
    {
        QTimer::singleShot(0, [einheit] {
            auto* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            for (auto* r : d->findChildren<QRadioButton*>())
                if (r->text() == einheit) r->click();
            d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        knopf("Projektoptionen1");
        QApplication::processEvents();
        ASSERT_EQ(pw.einheitenname, einheit);
    }
    // Scale of the current layer, else the drawing's: world to real.
    static double real() { return pw.einheitenfaktor * (pw.ebenenmassstab[pw.aktuelle_ebene] != 0 ? pw.ebenenmassstab[pw.aktuelle_ebene] : pw.massstab); }
    double wert(const char* feld) const { return teil<QDoubleSpinBox>(feld)->value(); }
    QString text(const char* label) const { return teil<QLabel>(label)->text(); }
};

// A line selected, scaled about its centre by a size typed in percent or
// in the unit, with and without proportions kept; the field not typed in
// shows what the panel made of it.
TEST_F(Transformpanels, SkalierenNachProzentOderGroesseInDerEinheit)
{
    struct Tfall {
        const char* name;
        const char* einheit;  // "" relative, else absolute in this unit
        bool proportional;
        const char* feld;
        double getippt;  // percent, or a multiple of the field's real size
        double fx, fy;
        double anderes_feld;  // the same
    };
    const Tfall faelle[] = {
        {"200 % breit", "", false, "FSpinEdit14", 200, 2, 1, 100},
        {"200 % breit, proportional", "", true, "FSpinEdit14", 200, 2, 2, 200},
        {"50 % hoch, proportional", "", true, "FSpinEdit15", 50, 0.5, 0.5, 50},
        {"25 % hoch", "", false, "FSpinEdit15", 25, 1, 0.25, 100},
        {"doppelt breit in m", "m", false, "FSpinEdit14", 2, 2, 1, 1},
        {"halb breit in m, proportional", "m", true, "FSpinEdit14", 0.5, 0.5, 0.5, 0.5},
        {"doppelt breit in cm", "cm", false, "FSpinEdit14", 2, 2, 1, 1},
        {"doppelt hoch in cm, proportional", "cm", true, "FSpinEdit15", 2, 2, 2, 2},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.name);
        bereit();
        const bool absolut = *f.einheit != 0;
        if (absolut && pw.einheitenname != QLatin1String(f.einheit)) einheit_waehlen(QString::fromLatin1(f.einheit));
        const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 250);
        const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
        const double breite = std::abs(a.x2 - a.x1) * real(), hoehe = std::abs(a.y2 - a.y1) * real();
        ASSERT_GT(hoehe, 0);
        knopf_klicken("Toolbutton72");
        ASSERT_EQ(pw.funktionsnummer, 609);
        EXPECT_TRUE(teil<QRadioButton>("RadioButton3")->isChecked());
        EXPECT_EQ(wert("FSpinEdit14"), 100);
        if (absolut) {
            klick("RadioButton4");
            EXPECT_NEAR(wert("FSpinEdit14"), breite, 1e-4);
            EXPECT_NEAR(wert("FSpinEdit15"), hoehe, 1e-4);
        }
        const QString label = absolut ? QString::fromLatin1(f.einheit) : QStringLiteral("%");
        EXPECT_EQ(text("Label46"), label);
        EXPECT_EQ(text("Label48"), label);
        if (f.proportional) klick("SpeedButton31");
        const bool breit = std::string(f.feld) == "FSpinEdit14";
        tippen(f.feld, QString::number(absolut ? f.getippt * (breit ? breite : hoehe) : f.getippt, 'f', 4));
        // A size typed carries the field's four decimals; a direction not
        // scaled stays at exactly 1.
        for (const auto& [ist, soll] : {std::pair{pw.skalierfaktor_x, f.fx}, std::pair{pw.skalierfaktor_y, f.fy}}) {
            if (soll == 1) EXPECT_EQ(ist, 1);
            else EXPECT_NEAR(ist, soll, 1e-4);
        }
        const double fx = pw.skalierfaktor_x, fy = pw.skalierfaktor_y;
        EXPECT_NEAR(wert(breit ? "FSpinEdit15" : "FSpinEdit14"),
                    absolut ? f.anderes_feld * (breit ? hoehe : breite) : f.anderes_feld, 1e-4);

        klick("SpeedButton27");
        EXPECT_EQ(pw.funktionsnummer, 100);
        const model::Tliniendaten l = linie();
        EXPECT_NEAR(l.x1, cx + fx * (a.x1 - cx), 1e-6);
        EXPECT_NEAR(l.x2, cx + fx * (a.x2 - cx), 1e-6);
        EXPECT_NEAR(l.y1, cy + fy * (a.y1 - cy), 1e-6);
        EXPECT_NEAR(l.y2, cy + fy * (a.y2 - cy), 1e-6);
        fenster.reset();
    }
}

// The factors stay when the mode changes: the fields show them as percent
// or as the new size, with the limits and labels of the mode. The mode
// stays for the next opening, which starts from the selection's own size.
TEST_F(Transformpanels, ModuswechselBehaeltDieFaktoren)
{
    bereit();
    const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 250);
    const double breite = std::abs(a.x2 - a.x1) * real(), hoehe = std::abs(a.y2 - a.y1) * real();
    knopf_klicken("Toolbutton72");
    tippen("FSpinEdit14", QStringLiteral("200"));
    tippen("FSpinEdit15", QStringLiteral("30"));
    klick("RadioButton4");
    EXPECT_TRUE(teil<QRadioButton>("RadioButton4")->isChecked());
    EXPECT_NEAR(wert("FSpinEdit14"), 2 * breite, 1e-4);
    EXPECT_NEAR(wert("FSpinEdit15"), 0.3 * hoehe, 1e-4);
    EXPECT_EQ(text("Label46"), QStringLiteral("m"));
    EXPECT_GE(teil<QDoubleSpinBox>("FSpinEdit14")->maximum(), 1e9);
    EXPECT_DOUBLE_EQ(pw.skalierfaktor_x, 2);
    EXPECT_DOUBLE_EQ(pw.skalierfaktor_y, 0.3);
    klick("RadioButton3");
    EXPECT_DOUBLE_EQ(wert("FSpinEdit14"), 200);
    EXPECT_DOUBLE_EQ(wert("FSpinEdit15"), 30);
    EXPECT_EQ(text("Label48"), QStringLiteral("%"));
    EXPECT_EQ(teil<QDoubleSpinBox>("FSpinEdit14")->minimum(), 1);
    EXPECT_EQ(teil<QDoubleSpinBox>("FSpinEdit14")->maximum(), 1000);
    EXPECT_DOUBLE_EQ(pw.skalierfaktor_x, 2);
    EXPECT_DOUBLE_EQ(pw.skalierfaktor_y, 0.3);

    // A size beyond 1000 % shows as 1000 % and scales by what it shows.
    klick("RadioButton4");
    tippen("FSpinEdit14", QString::number(20 * breite, 'f', 4));
    EXPECT_NEAR(pw.skalierfaktor_x, 20, 1e-4);
    klick("RadioButton3");
    EXPECT_EQ(wert("FSpinEdit14"), 1000);
    EXPECT_EQ(pw.skalierfaktor_x, 10);
    EXPECT_DOUBLE_EQ(pw.skalierfaktor_y, 0.3);

    klick("RadioButton4");
    klick("SpeedButton28");
    EXPECT_EQ(pw.funktionsnummer, 100);
    knopf_klicken("Toolbutton72");
    EXPECT_TRUE(teil<QRadioButton>("RadioButton4")->isChecked());
    EXPECT_NEAR(wert("FSpinEdit14"), breite, 1e-4);
    EXPECT_NEAR(wert("FSpinEdit15"), hoehe, 1e-4);
    EXPECT_EQ(pw.skalierfaktor_x, 1);
    EXPECT_EQ(pw.skalierfaktor_y, 1);
}

// "Proportionen erhalten" pressed afterwards copies the field typed last to
// the other: the same percent, or the other size times its factor.
TEST_F(Transformpanels, ProportionenUebernehmenDasZuletztGetippteFeld)
{
    for (const bool absolut : {false, true}) {
        SCOPED_TRACE(absolut ? "absolut" : "relativ");
        bereit();
        const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 250);
        const double breite = std::abs(a.x2 - a.x1) * real(), hoehe = std::abs(a.y2 - a.y1) * real();
        knopf_klicken("Toolbutton72");
        if (absolut) klick("RadioButton4");
        tippen("FSpinEdit14", absolut ? QString::number(3 * breite, 'f', 4) : QStringLiteral("300"));
        tippen("FSpinEdit15", absolut ? QString::number(0.5 * hoehe, 'f', 4) : QStringLiteral("50"));
        EXPECT_NEAR(pw.skalierfaktor_x, 3, 1e-4);
        const double fy = pw.skalierfaktor_y;
        EXPECT_NEAR(fy, 0.5, 1e-4);
        klick("SpeedButton31");
        EXPECT_EQ(pw.skalierfaktor_x, fy);
        EXPECT_EQ(pw.skalierfaktor_y, fy);
        EXPECT_NEAR(wert("FSpinEdit14"), absolut ? fy * breite : 50, 1e-4);
        fenster.reset();
    }
}

// A horizontal line has no height to read a new height against: that
// direction stays at 1 whatever is typed, and the width scales alone.
TEST_F(Transformpanels, OhneHoeheBleibtDerFaktorDerHoeheEins)
{
    bereit();
    const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 200);
    ASSERT_EQ(a.y1, a.y2);
    const double cx = (a.x1 + a.x2) / 2, breite = std::abs(a.x2 - a.x1) * real();
    knopf_klicken("Toolbutton72");
    klick("RadioButton4");
    EXPECT_EQ(wert("FSpinEdit15"), 0);
    tippen("FSpinEdit15", QStringLiteral("3"));
    EXPECT_EQ(pw.skalierfaktor_y, 1);
    EXPECT_EQ(pw.skalierfaktor_x, 1);
    tippen("FSpinEdit14", QString::number(2 * breite, 'f', 4));
    EXPECT_NEAR(pw.skalierfaktor_x, 2, 1e-4);
    EXPECT_EQ(pw.skalierfaktor_y, 1);
    const double fx = pw.skalierfaktor_x;
    klick("SpeedButton27");
    const model::Tliniendaten l = linie();
    EXPECT_NEAR(l.x1, cx + fx * (a.x1 - cx), 1e-6);
    EXPECT_NEAR(l.x2, cx + fx * (a.x2 - cx), 1e-6);
    EXPECT_EQ(l.y1, a.y1);
    EXPECT_EQ(l.y2, a.y2);
}

// The centre and the fix point chosen stay for the next opening.
TEST_F(Transformpanels, DrehpunktUndFixpunktBleibenGewaehlt)
{
    bereit();
    const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 250);
    struct Tfall {
        const char *oeffner, *wahl, *abbrechen;
        double *x, *y;
    };
    const Tfall faelle[] = {{"Toolbutton77", "Image15", "SpeedButton24", &pw.drehpunkt_x, &pw.drehpunkt_y},
                            {"Toolbutton72", "Image16", "SpeedButton28", &pw.fixpunkt_x, &pw.fixpunkt_y}};
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.wahl);
        knopf_klicken(f.oeffner);
        auto* wahl = teil<QComboBox>(f.wahl);
        EXPECT_EQ(wahl->currentIndex(), 0);
        EXPECT_DOUBLE_EQ(*f.x, (a.x1 + a.x2) / 2);
        wahl->setCurrentIndex(5);  // bottom right
        emit wahl->activated(5);
        klick(f.abbrechen);
        knopf_klicken(f.oeffner);
        EXPECT_EQ(wahl->currentIndex(), 5);
        EXPECT_DOUBLE_EQ(*f.x, std::max(a.x1, a.x2));
        EXPECT_DOUBLE_EQ(*f.y, std::max(a.y1, a.y2));
        klick(f.abbrechen);
    }
}

// The move panel names the display unit after its fields, the one in use
// when it opens, and reads the offsets in it.
TEST_F(Transformpanels, VerschiebenZeigtDieEinheit)
{
    bereit();
    const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 250);
    knopf_klicken("Toolbutton36");
    ASSERT_EQ(pw.funktionsnummer, 608);
    EXPECT_EQ(text("Label42"), QStringLiteral("m"));
    EXPECT_EQ(text("Label44"), QStringLiteral("m"));
    klick("SpeedButton26");
    einheit_waehlen(QStringLiteral("cm"));
    knopf("AktiverPlanteil1");
    knopf_klicken("Toolbutton36");
    EXPECT_EQ(text("Label42"), QStringLiteral("cm"));
    EXPECT_EQ(text("Label44"), QStringLiteral("cm"));
    tippen("FSpinEdit12", QStringLiteral("150"));
    tippen("FSpinEdit13", QStringLiteral("-40"));
    const double s = real();
    klick("SpeedButton25");
    const model::Tliniendaten l = linie();
    EXPECT_NEAR(l.x1, a.x1 + 150 / s, 1e-6);
    EXPECT_NEAR(l.y1, a.y1 + 40 / s, 1e-6);
}

// A hatched area selected shows its background controls on the pointer
// row; each panel takes their place while it is open and gives it back.
TEST_F(Transformpanels, PanelVerdecktDieHintergrundknoepfe)
{
    bereit();
    model::schritt_beginnen();
    const double ecken[][2] = {{350, 100}, {550, 100}, {550, 300}, {350, 300}, {350, 100}};
    for (int i = 0; i < 5; ++i) pw.polygonpunkte_x[i + 1] = ecken[i][0], pw.polygonpunkte_y[i + 1] = ecken[i][1];
    pw.polygonpunktanzahl = 5;
    model::polygon_hinzufuegen(0x0000FF);
    model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    model::Tpolygondaten* flaeche = model::polygon_datensatz(pw.einfuegeposition);
    flaeche->linienstil = -1;
    flaeche->schraffur.schraffurname = QStringLiteral("ANSI31");
    knopf_klicken("Toolbutton158");
    knopf("AktiverPlanteil1");
    QApplication::processEvents();
    const struct {
        const char *oeffner, *abbrechen;
    } panels[] = {{"Toolbutton77", "SpeedButton24"},
                  {"Toolbutton36", "SpeedButton26"},
                  {"Toolbutton72", "SpeedButton28"},
                  {"Toolbutton146", "SpeedButton30"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.oeffner);
        for (const char* n : {"CheckBox24", "hfpanel2"}) ASSERT_TRUE(in_der_leiste(n)) << n;
        knopf_klicken(p.oeffner);
        for (const char* n : {"CheckBox24", "hfpanel2"}) EXPECT_FALSE(in_der_leiste(n)) << n;
        klick(p.abbrechen);
    }
}

// An axis lying on world y = 0 mirrors like any other: the panel told
// "no axis yet" by the axis' coordinates and did nothing for it.
TEST_F(Transformpanels, SpiegelnAnDerAchseYNull)
{
    struct Tfall {
        const char* name;
        int zone;
        double y1, y2;  // the line runs from (10, y1) to (30, y2)
    };
    const Tfall faelle[] = {
        {"waagerecht Mitte", 2, -5, 5},
        {"an der kleineren y-Kante", 6, 0, 8},
        {"an der grösseren y-Kante", 5, -8, 0},
        {"fern von y = 0", 2, 20, 30},
    };
    for (const Tfall& f : faelle) {
        SCOPED_TRACE(f.name);
        bereit();
        linie_gewaehlt(100, 100, 300, 200);
        // Put into world units where the case wants it.
        for (int32_t p = 1; p <= pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_linie) {
                model::Tliniendaten* d = model::linie_datensatz(p);
                d->x1 = 10, d->y1 = f.y1, d->x2 = 30, d->y2 = f.y2;
            }
        model::auswahl_auswerten();
        const model::Tliniendaten vorher = linie();
        const double achse = f.zone == 2 ? (f.y1 + f.y2) / 2 : f.zone == 6 ? std::min(f.y1, f.y2) : std::max(f.y1, f.y2);
        knopf_klicken("Toolbutton146");
        auto* zone = teil<QComboBox>("Image17");
        zone->setCurrentIndex(f.zone);
        emit zone->activated(f.zone);
        klick("SpeedButton29");
        const model::Tliniendaten l = linie();
        EXPECT_NEAR(l.x1, vorher.x1, 1e-9);
        EXPECT_NEAR(l.x2, vorher.x2, 1e-9);
        EXPECT_NEAR(l.y1, 2 * achse - vorher.y1, 1e-9);
        EXPECT_NEAR(l.y2, 2 * achse - vorher.y2, 1e-9);
    }
}

// An open panel locks the window until it is applied or cancelled: the
// menus, the files and every tool group but the pointer's, the freehand
// group too. A click on that group's button left the panel behind with the
// window locked; now it does nothing, and the panel's cancel button gives
// the window back with nothing applied.
TEST_F(Transformpanels, FreihandgruppeIstGesperrtSolangeEinPanelOffenIst)
{
    const struct {
        const char *oeffner, *panel, *abbrechen;
        std::function<void()> vorschau;
    } panels[] = {
        {"Toolbutton77", "Drehpanel", "SpeedButton24", [this] { tippen("FSpinEdit11", QStringLiteral("30")); }},
        {"Toolbutton36", "Verschiebenpanel", "SpeedButton26", [this] { tippen("FSpinEdit12", QStringLiteral("5")); }},
        {"Toolbutton72", "Skalierenpanel", "SpeedButton28", [this] { tippen("FSpinEdit14", QStringLiteral("50")); }},
        {"Toolbutton146", "Spiegelnpanel", "SpeedButton30",
         [this] {
             auto* zone = teil<QComboBox>("Image17");
             zone->setCurrentIndex(1);
             emit zone->activated(1);
         }},
    };
    const char* gesperrt[] = {"SpeedButton59", "Toolbutton161", "Toolbutton162", "ToolButton2"};
    auto menue_frei = [this] { return fenster->menue(QStringLiteral("Datei1"))->menuAction()->isEnabled(); };
    // The group's button in the palette, as the user sees it.
    auto freihandknopf = [this] {
        QToolButton* k = nullptr;
        for (QObject* o : fenster->aktion(QStringLiteral("SpeedButton59"))->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) k = t;
        return k;
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        bereit();
        const model::Tliniendaten a = linie_gewaehlt(100, 200, 200, 250);
        for (const char* n : gesperrt) ASSERT_TRUE(fenster->aktion(QLatin1String(n))->isEnabled()) << n;
        knopf_klicken(p.oeffner);
        const int16_t funktion = pw.funktionsnummer;
        p.vorschau();
        ASSERT_TRUE(in_der_leiste(p.panel));
        EXPECT_FALSE(menue_frei());
        for (const char* n : gesperrt) EXPECT_FALSE(fenster->aktion(QLatin1String(n))->isEnabled()) << n;

        QToolButton* freihand = freihandknopf();
        ASSERT_NE(freihand, nullptr);
        klicken(freihand);
        EXPECT_TRUE(in_der_leiste(p.panel)) << "the panel stays, and with it the way out";
        EXPECT_EQ(pw.funktionsnummer, funktion);

        klick(p.abbrechen);
        EXPECT_FALSE(in_der_leiste(p.panel));
        EXPECT_EQ(pw.funktionsnummer, 100);
        EXPECT_TRUE(menue_frei());
        for (const char* n : gesperrt) EXPECT_TRUE(fenster->aktion(QLatin1String(n))->isEnabled()) << n;
        const model::Tliniendaten l = linie();
        EXPECT_EQ(std::make_pair(l.x1, l.y1), std::make_pair(a.x1, a.y1)) << "nothing applied";
        EXPECT_EQ(std::make_pair(l.x2, l.y2), std::make_pair(a.x2, a.y2));
        // The freehand group works again.
        klicken(freihandknopf());
        EXPECT_EQ(pw.funktionsnummer, 40);
        fenster.reset();
    }
}

// A full turn typed shows no preview, a part of a turn does: drawn with the
// exclusive-or pen over the selection, the full turn wiped the line off the
// screen (and the cut of "400" to 360 led there).
TEST_F(Transformpanels, VolleDrehungZeigtKeineVorschau)
{
    const struct {
        const char* winkel;
        bool vorschau;
    } faelle[] = {{"360", false}, {"-360", false}, {"30", true}, {"0", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.winkel);
        bereit();
        linie_gewaehlt(100, 200, 200, 250);
        knopf_klicken("Toolbutton77");
        QApplication::processEvents();
        const QImage vorher = fenster->Zeichenflaeche()->bild().copy();
        tippen("FSpinEdit11", QString::fromLatin1(f.winkel));
        EXPECT_EQ(unterschied(vorher, fenster->Zeichenflaeche()->bild()).isEmpty(), !f.vorschau);
        klick("SpeedButton24");
        fenster.reset();
    }
}

} // namespace
