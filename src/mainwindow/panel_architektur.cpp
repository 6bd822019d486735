/*
 * Builds and serves the controls for walls, doors, windows and wall openings. User input goes from
 * the controls into files::dateiwerte, the tools' values and the snap settings; the functions that
 * show stored values go the other way and block signals where a change would be written back. Pen
 * and style boxes are shared, and pw.funktionsnummer decides whose value they show and change.
 * architekturpanel_anlegen comes first and puts placeholder rows into the option area;
 * architekturoptionen replaces them with the real controls when the bar is first shown. Until then
 * the control pointers are null, yet the tools still get their texts.
 */
#include "mainwindow/panel_architektur.h"
#include "forms/fspin.h"

#include "files/dateiwerte.h"
#include "files/flaechenvorgaben.h"
#include "mainwindow/fenster.h"
#include "mainwindow/optionsflaeche.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/stiftlisten.h"
#include "forms/panel_anschluesse.h"
#include "forms/linienstilliste.h"
#include "mainwindow/panel_attribute.h"
#include "forms/panel_farbfeld.h"
#include "model/funktionen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "picking/pickingwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "tools/architektur.h"
#include "tools/werkzeugwerte.h"
#include "tools/wand_verschneiden.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace fenster {

using model::pw;

namespace {

// The pointers turn null by themselves when the window deletes its widgets, so each use outside
// the building code tests them first.
struct Tarchitekturpanel {
    QPointer<QComboBox> wand, tuer, fenster;
    QPointer<QComboBox> stift, stil, bruestung;
    QPointer<QRadioButton> gefuellt, schraffiert;
    QPointer<QCheckBox> hintergrund;
    QPointer<fenster::TFarbfeld> hintergrundfarbe;
    QPointer<QSpinBox> schraffurwinkel;
    QPointer<QWidget> bezug, richtmas;
    // The menu action, enabled by bezug_gewaehlt while the wall lies on one side of its line.
    QPointer<QAction> seite_wechseln;
    // The three bars of the options in the option area: widths and pens;
    // filling; reference side and wall module.
    std::array<QPointer<QToolBar>, 3> optionen;
    // Until the options are built the bar holds a stand-in of their height.
    std::array<QPointer<QAction>, 3> vertreter;
};
Tarchitekturpanel panel;
DRALMIN_ZUSTAND_REGISTRIEREN(panel);

// Offered widths in millimetres, in the order of the lists. They are multiplied by faktor() for
// display: with a factor of 0.1, 365 appears as 36.5.
constexpr double wandmasse[] = {365, 300, 240, 200, 175, 115, 100};
constexpr double tuermasse[] = {1135, 1010, 885, 760, 635};
constexpr double fenstermasse[] = {2010, 1885, 1760, 1635, 1510, 1385, 1260, 1135, 1010, 885, 760, 635, 510, 385};

// Shown value = millimetres * factor, stored value = shown value / factor. An unset factor of 0
// counts as 1, which keeps the division defined.
double faktor() { return pw.einheitenfaktor != 0 ? pw.einheitenfaktor : 1; }

// Turns the typed thickness into millimetres: with a factor of 0.1, "24" is stored as 240. A text
// that is no number stores 365.
void wandfeld_uebernehmen(const QString& text)
{
    // A cleared box keeps the last thickness for the walls: the tools read
    // the text they were given last.
    if (text.trimmed().isEmpty()) return;
    // Stored before the conversion, so the tools see the text as typed even when the number falls
    // back to the default.
    tools::architekturwerte.wandfeld = text;
    try {
        files::dateiwerte.wandstaerke = double(model::zahltext_lesen(text)) / faktor();
    } catch (const model::Tumwandlungsfehler&) {
        files::dateiwerte.wandstaerke = 365;
    }
}

// A width box: its text goes to the tools; a text that is no number gives
// the default width, a cleared box keeps the last one.
void breitenfeld_uebernehmen(const QString& text, QString& feld, double& mm, double vorgabe)
{
    if (text.trimmed().isEmpty()) return;
    // As with the walls, the text is kept as typed; only the number in `mm` falls back to
    // `vorgabe`.
    feld = text;
    try {
        mm = double(model::zahltext_lesen(text)) / faktor();
    } catch (const model::Tumwandlungsfehler&) {
        mm = vorgabe;
    }
}

// Fills a width box with the offered sizes in the current unit and shows the stored width. `feld`
// receives the same text for the tools, with or without a box.
template <size_t N>
void breitenfeld_fuellen(QComboBox* b, const double (&masse)[N], const char* hinweis, double mm, QString& feld)
{
    // Before the options are built there is no box, but the tools read `feld` all the same.
    if (!b) {
        feld = platform::zahl_als_text(mm * faktor());
        return;
    }
    // The first item added to an empty box becomes its current one. Unblocked, editTextChanged
    // would store that size, 1135 for doors, as the user's width.
    const QSignalBlocker sperre(b);
    b->clear();
    for (double m : masse) b->addItem(platform::zahl_als_text(m * faktor()));
    b->setToolTip(QString::fromUtf8(hinweis) + pw.einheitenname);
    // Set as text and not by index, because the stored width need not be among the offered ones.
    b->setEditText(platform::zahl_als_text(mm * faktor()));
    // The blocked signal did not pass the text on, so it is copied here.
    feld = b->currentText();
}

// Makes the box without connecting it; the caller ties it to its own text and width.
QComboBox* breitenfeld(const char* name, QHBoxLayout* reihe)
{
    auto* b = new QComboBox;
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(true);
    b->setMinimumWidth(70);
    reihe->addWidget(b);
    return b;
}

// For texts that come from the tools: the box changes, while the stored text and width stay as
// they are.
void feld_zeigen(QComboBox* b, const QString& t)
{
    if (!b) return;
    const QSignalBlocker sperre(b);
    b->setEditText(t);
}

namespace fnr = model::fnr;

// Single walls and wall runs share one pen, one line style and one filling.
bool wandfunktion(int n) { return n == fnr::wand || n == fnr::wandzug; }

// Inverse of linienstil_aus_index, found by trying each index. A style not in the list is shown as
// entry 0; the stored style is not changed by that.
int stilindex(int16_t stil)
{
    for (int i = 0; i < stilanzahl; ++i)
        if (linienstil_aus_index(i) == stil) return i;
    return 0;
}

// Shows an entry without reporting it. An index outside a filled list goes to its nearest end: of
// 10 entries, 12 shows the last one, index 9.
void index_zeigen(QComboBox* b, int i)
{
    if (!b) return;
    const QSignalBlocker sperre(b);
    b->setCurrentIndex(std::clamp(i, 0, b->count() - 1));
}

void fuellung_gewaehlt(bool schraffiert, bool liste_zeigen);

// Hatched walls need a hatch definition: without one "schraffiert" is greyed
// and walls are filled, the stored choice kept for when one exists.
void fuellung_zeigen()
{
    const bool vorhanden = !files::schraffurnamen().isEmpty();
    const bool gespeichert = files::dateiwerte.wand_schraffiert != 0;
    const bool schraffiert = vorhanden && gespeichert;
    // setChecked raises no idClicked, so the choice is passed on by the call to fuellung_gewaehlt
    // below.
    if (panel.gefuellt && panel.schraffiert) {
        panel.schraffiert->setEnabled(vorhanden);
        panel.schraffiert->setToolTip(vorhanden ? QString() : QStringLiteral("Keine Schraffur vorhanden"));
        (schraffiert ? panel.schraffiert : panel.gefuellt)->setChecked(true);
    }
    fuellung_gewaehlt(schraffiert, false);
    // fuellung_gewaehlt has just overwritten the stored choice. With hatching stored but no
    // definition present, it set both values to 0; this puts the stored one back to 1, while the
    // tools keep 0 and fill.
    files::dateiwerte.wand_schraffiert = gespeichert ? 1 : 0;
}

// The pen and style boxes show the values of the running function; the
// background choice belongs to the walls only.
void funktionswerte_zeigen()
{
    const auto& d = files::dateiwerte;
    const int n = pw.funktionsnummer;
    // A function that matches none of the branches leaves both boxes showing what they showed
    // before.
    if (wandfunktion(n)) {
        index_zeigen(panel.stift, d.wandstift);
        index_zeigen(panel.stil, stilindex(d.wandstil));
    } else if (n == fnr::tuer) {
        index_zeigen(panel.stift, d.tuerstift);
        index_zeigen(panel.stil, stilindex(d.tuerstil));
    } else if (n == fnr::wandfenster) {
        index_zeigen(panel.stift, d.fensterstift);
        index_zeigen(panel.stil, stilindex(d.fensterstil));
    } else if (n == fnr::wandoeffnung) {
        index_zeigen(panel.stift, d.nischenstift);
        index_zeigen(panel.stil, stilindex(d.nischenstil));
    }
    // Everything but windows shows the door swing pen here, walls included. bruestung_gewaehlt
    // makes the same distinction when it stores; the two have to agree.
    index_zeigen(panel.bruestung, n == fnr::wandfenster ? d.bruestungsstift : d.tuerbogenstift);
    if (panel.bruestung)
        panel.bruestung->setToolTip(n == fnr::wandfenster ? QStringLiteral("Zeichenstift für Brüstungslinien")
                                                          : QStringLiteral("Zeichenstift für Türbögen"));
    const bool waende = wandfunktion(n);
    // Has to run before the lines below: it sets architekturwerte.schraffiert, on which they
    // decide what is enabled.
    fuellung_zeigen();
    if (panel.hintergrund) {
        // toggled also fires for changes made by the program; blocked, it does not write the value
        // back.
        const QSignalBlocker sperre(panel.hintergrund);
        panel.hintergrund->setChecked(d.wandhintergrund != 0);
        panel.hintergrund->setVisible(waende);
        panel.hintergrund->setEnabled(tools::architekturwerte.schraffiert != 0);
    }
    if (panel.hintergrundfarbe) {
        panel.hintergrundfarbe->setFarbe(d.wandhintergrundfarbe);
        panel.hintergrundfarbe->setVisible(waende);
    }
    if (panel.schraffurwinkel) panel.schraffurwinkel->setEnabled(tools::architekturwerte.schraffiert != 0);
    // Hatched walls come with the hatch list to choose from.
    if (waende && tools::architekturwerte.schraffiert != 0 && panel.optionen[0] && panel.optionen[0]->isVisible())
        if (auto& zeigen = panelanschluesse().seitenpanels_zeigen) zeigen(true, false);
}

// The list index is the pen number, as stiftbox lists the pens from 0 without gaps. The pen goes
// to the running function, and other functions ignore the choice. No selection (-1) counts as pen
// 0.
void stift_gewaehlt(int i)
{
    auto& d = files::dateiwerte;
    const int8_t stift = int8_t(std::max(0, i));
    switch (pw.funktionsnummer) {
    case fnr::wand:
    case fnr::wandzug: d.wandstift = stift; break;
    case fnr::wandoeffnung: d.nischenstift = stift; break;
    case fnr::tuer: d.tuerstift = stift; break;
    case fnr::wandfenster: d.fensterstift = stift; break;
    default: break;
    }
}

// Stores the style's own value, not its place in the list; stilindex finds the place again when
// the value is shown.
void stil_gewaehlt(int i)
{
    auto& d = files::dateiwerte;
    const int16_t stil = linienstil_aus_index(std::max(0, i));
    switch (pw.funktionsnummer) {
    case fnr::wand:
    case fnr::wandzug: d.wandstil = stil; break;
    case fnr::wandoeffnung: d.nischenstil = stil; break;
    case fnr::tuer: d.tuerstil = stil; break;
    case fnr::wandfenster: d.fensterstil = stil; break;
    default: break;
    }
}

void bruestung_gewaehlt(int i)
{
    auto& d = files::dateiwerte;
    if (pw.funktionsnummer == fnr::wandfenster)
        d.bruestungsstift = int8_t(std::max(0, i));
    else
        d.tuerbogenstift = int8_t(std::max(0, i));
}

// Filled or hatched walls; hatched ones offer the background and show the
// hatch list.
void fuellung_gewaehlt(bool schraffiert, bool liste_zeigen)
{
    // Two values with different lives: the first is the stored setting, the second what the tools
    // draw with now. They differ when fuellung_zeigen finds no hatch definition.
    files::dateiwerte.wand_schraffiert = schraffiert ? 1 : 0;
    tools::architekturwerte.schraffiert = schraffiert ? 1 : 0;
    if (panel.hintergrund) panel.hintergrund->setEnabled(schraffiert);
    if (panel.schraffurwinkel) panel.schraffurwinkel->setEnabled(schraffiert);
    // Only a user's click asks for this. Choosing "gefüllt" passes false and so puts the list away
    // again.
    if (liste_zeigen)
        if (auto& zeigen = panelanschluesse().seitenpanels_zeigen) zeigen(schraffiert, false);
}

// The side of a wall for the list item (0 "Links", 1 "Mitte", 2 "Rechts").
void bezug_gewaehlt(int i)
{
    // The property holds the current choice, and mauerseite_wechseln reads it from there instead
    // of asking the buttons.
    if (panel.bezug) panel.bezug->setProperty("itemIndex", i);
    // Only a wall on one side of the clicked line has a side to change.
    if (panel.seite_wechseln) panel.seite_wechseln->setEnabled(i != 1);
    tools::bezugsseite_setzen(uint8_t(i == 0 ? 1 : i == 1 ? 0 : 2));
}

// Moves the mark alone. The group reports clicks, not setChecked, so the caller also has to call
// bezug_gewaehlt for the tools to learn of the change.
void bezug_zeigen(int i)
{
    if (!panel.bezug) return;
    if (auto* r = panel.bezug->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_") + QString::number(i)))
        r->setChecked(true);
}

// Holds stiftanzahl + 1 entries, pen 0 included. Entry i has to stay pen i: stift_gewaehlt and
// index_zeigen use the index as the number, so sorting or inserting entries would assign wrong
// pens.
QComboBox* stiftbox(const char* name, const char* hinweis, QHBoxLayout* reihe)
{
    auto* b = new QComboBox;
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hinweis));
    for (int i = 0; i <= model::stiftanzahl; ++i) b->addItem(QStringLiteral("Stift %1").arg(i));
    reihe->addWidget(b);
    return b;
}

// The three rows of the options, each a bar of its own in the option area,
// which puts them side by side where the window is wide enough. The
// stand-ins use the same frames, so that their heights are the options'.
struct Toptionszeilen {
    // The rows start without a parent; each belongs to its tool bar once it is added there.
    std::array<QWidget*, 3> zeilen;
    QHBoxLayout *reihe, *fuellreihe, *reihe2;
};

Toptionszeilen optionszeilen()
{
    // Addresses of the three layout members, so that one loop can fill them along with their rows.
    Toptionszeilen z{};
    QHBoxLayout** reihen[] = {&z.reihe, &z.fuellreihe, &z.reihe2};
    for (size_t i = 0; i < 3; ++i) {
        z.zeilen[i] = new QWidget;
        *reihen[i] = new QHBoxLayout(z.zeilen[i]);
        (*reihen[i])->setContentsMargins(4, 0, 4, 0);
    }
    return z;
}

// The options: widths and pens; filling; reference side and wall module.
Toptionszeilen optionen_bauen()
{
    const Toptionszeilen z = optionszeilen();
    // The names bind by position and must follow the order of the members in Toptionszeilen.
    const auto [zeilen, reihe, fuellreihe, reihe2] = z;
    QWidget* flaeche = zeilen[1];
    auto beschriftung = [](const char* text, QHBoxLayout* r) { r->addWidget(new QLabel(QString::fromUtf8(text))); };

    beschriftung("Wand:", reihe);
    auto* wand = new QComboBox;
    wand->setObjectName(QStringLiteral("ComboBox14"));
    wand->setEditable(true);
    wand->setMinimumWidth(70);
    panel.wand = wand;
    reihe->addWidget(wand);
    // Fires for typing and for a choice from the list alike. The box is still empty here;
    // architekturpanel_fuellen fills it later with signals blocked.
    QObject::connect(wand, &QComboBox::editTextChanged, wand, [](const QString& t) { wandfeld_uebernehmen(t); });
    beschriftung("Tür:", reihe);
    panel.tuer = breitenfeld("ComboBox16", reihe);
    // The default is in millimetres whatever unit is shown: an unreadable text gives a door of
    // 1010, and below a window of 1260.
    QObject::connect(panel.tuer, &QComboBox::editTextChanged, panel.tuer, [](const QString& t) {
        breitenfeld_uebernehmen(t, tools::architekturwerte.tuerfeld, files::dateiwerte.tuerbreite, 1010);
    });
    beschriftung("Fenster:", reihe);
    panel.fenster = breitenfeld("ComboBox17", reihe);
    QObject::connect(panel.fenster, &QComboBox::editTextChanged, panel.fenster, [](const QString& t) {
        breitenfeld_uebernehmen(t, tools::architekturwerte.fensterfeld, files::dateiwerte.fensterbreite, 1260);
    });

    auto* bezug = new QWidget;
    bezug->setObjectName(QStringLiteral("RadioGroup1"));
    bezug->setToolTip(QStringLiteral("Bezugspunkt"));
    auto* bezugsreihe = new QHBoxLayout(bezug);
    bezugsreihe->setContentsMargins(0, 0, 0, 0);
    bezugsreihe->addWidget(new QLabel(QStringLiteral("Bezugspunkt:")));
    // The group's ids 0 to 2 double as the item index, and the number at the end of each object
    // name is how bezug_zeigen finds its button.
    auto* seiten = new QButtonGroup(bezug);
    const char* namen[] = {"Links", "Mitte", "Rechts"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(namen[i]));
        r->setObjectName(QStringLiteral("RadioGroup1_") + QString::number(i));
        seiten->addButton(r, i);
        bezugsreihe->addWidget(r);
    }
    seiten->button(1)->setChecked(true);
    // Checking the button raised no click, so the property is set by hand to match it.
    bezug->setProperty("itemIndex", 1);
    // Item 0 "Links" is side 1, item 1 "Mitte" side 0, item 2 "Rechts" side 2.
    panel.bezug = bezug;
    // Reacts to clicks only, so bezug_zeigen can move the mark without coming back here.
    QObject::connect(seiten, &QButtonGroup::idClicked, bezug, bezug_gewaehlt);
    reihe2->addWidget(bezug);

    auto* gefuellt = new QRadioButton(QStringLiteral("gefüllt"));
    gefuellt->setObjectName(QStringLiteral("RadioButton5"));
    auto* schraffiert = new QRadioButton(QStringLiteral("schraffiert"));
    schraffiert->setObjectName(QStringLiteral("RadioButton6"));
    auto* fuellung = new QButtonGroup(flaeche);
    fuellung->addButton(gefuellt, 0);
    fuellung->addButton(schraffiert, 1);
    gefuellt->setChecked(true);
    panel.gefuellt = gefuellt;
    panel.schraffiert = schraffiert;
    // True for the list: a click may open or close the hatch list, while fuellung_zeigen passes
    // false and leaves it alone.
    QObject::connect(fuellung, &QButtonGroup::idClicked, flaeche, [](int i) { fuellung_gewaehlt(i == 1, true); });
    fuellreihe->addWidget(gefuellt);
    fuellreihe->addWidget(schraffiert);
    // The hatch angle of hatched walls.
    auto* winkel = new fenster::TGanzzahlfeld;
    winkel->setObjectName(QStringLiteral("SpinEdit4"));
    winkel->setAccessibleName(QStringLiteral("Schraffurwinkel"));
    winkel->setRange(-360, 360);
    winkel->setPrefix(QStringLiteral("Drehen: "));
    winkel->setSuffix(QStringLiteral("°"));
    // Set before the connection, so building the field does not overwrite the angle text the tools
    // hold.
    winkel->setValue(0);
    panel.schraffurwinkel = winkel;
    QObject::connect(winkel, &QSpinBox::valueChanged, winkel,
                     [](int g) { tools::werkzeugwerte.schraffurwinkel_text = QString::number(g); });
    fuellreihe->addWidget(winkel);
    auto* hintergrund = new QCheckBox(QStringLiteral("Hintergrund"));
    hintergrund->setObjectName(QStringLiteral("CheckBox23"));
    panel.hintergrund = hintergrund;
    // Fires on every change of state, not just on clicks, which is why funktionswerte_zeigen
    // blocks the box while it sets it.
    QObject::connect(hintergrund, &QCheckBox::toggled, hintergrund,
                     [](bool an) { files::dateiwerte.wandhintergrund = an ? 1 : 0; });
    fuellreihe->addWidget(hintergrund);
    auto* farbe = new TFarbfeld(QStringLiteral("HFpanel"));
    farbe->setToolTip(QStringLiteral("Hintergrundfarbe für Mauern"));
    farbe->setFixedSize(24, 22);
    panel.hintergrundfarbe = farbe;
    // The field is reached through `panel` when clicked. A choice that returns no colour leaves
    // both the field and the stored colour as they were.
    QObject::connect(farbe, &TFarbfeld::geklickt, farbe, [] {
        auto& waehlen = panelanschluesse().farbe_waehlen;
        if (!waehlen || !panel.hintergrundfarbe) return;
        if (const auto c = waehlen(panel.hintergrundfarbe->farbe())) {
            panel.hintergrundfarbe->setFarbe(*c);
            files::dateiwerte.wandhintergrundfarbe = *c;
        }
    });
    fuellreihe->addWidget(farbe);

    // Pen and line style of the running function, the pen of parapet lines
    // (windows) or door swings (the other functions).
    panel.stift = stiftbox("ComboBox15", "Aktueller Zeichenstift", reihe);
    // activated reports choices of the user and not setCurrentIndex, so showing another function's
    // pen never stores it.
    QObject::connect(panel.stift, &QComboBox::activated, panel.stift, stift_gewaehlt);
    auto* stil = new QComboBox;
    stil->setObjectName(QStringLiteral("ComboBox18"));
    stil->setToolTip(QStringLiteral("Aktueller Linienstil"));
    // Entry i has to stand for linienstil_aus_index(i): stilindex and stil_gewaehlt both translate
    // by that rule.
    linienstilliste_fuellen(stil);
    panel.stil = stil;
    QObject::connect(stil, &QComboBox::activated, stil, stil_gewaehlt);
    reihe->addWidget(stil);
    panel.bruestung = stiftbox("ComboBox19", "Zeichenstift für Brüstungslinien", reihe);
    QObject::connect(panel.bruestung, &QComboBox::activated, panel.bruestung, bruestung_gewaehlt);

    // Wall module of a single wall's end point, applied by the snap search.
    auto* modul = new QWidget;
    modul->setObjectName(QStringLiteral("Richtmas"));
    modul->setToolTip(QStringLiteral("Mauer-Nennmaß"));
    auto* modulreihe = new QHBoxLayout(modul);
    modulreihe->setContentsMargins(0, 0, 0, 0);
    modulreihe->addWidget(new QLabel(QStringLiteral("Mauer-Nennmaß:")));
    auto* module = new QButtonGroup(modul);
    const char* modulnamen[] = {"Außen", "Innen", "Anbau", "ohne"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(modulnamen[i]));
        r->setObjectName(QStringLiteral("Richtmas_") + QString::number(i));
        module->addButton(r, i);
        modulreihe->addWidget(r);
    }
    // A stored value beyond the buttons marks the last one, 7 for instance "ohne". The value
    // itself changes only with a click.
    module->button(std::clamp<int>(picking::pickingwerte.richtmas, 0, 3))->setChecked(true);
    QObject::connect(module, &QButtonGroup::idClicked, modul,
                     [](int i) { picking::pickingwerte.richtmas = uint8_t(i); });
    panel.richtmas = modul;
    reihe2->addWidget(modul);
    return z;
}

// As tall as the options: each row holds one control of each kind its row
// has (the height of a list does not depend on its entries).
Toptionszeilen vertreter()
{
    // These rows serve for measuring alone: nothing here is connected, named or entered in
    // `panel`, so no other function mistakes them for the options.
    const Toptionszeilen z = optionszeilen();
    const auto [zeilen, reihe, fuellreihe, reihe2] = z;
    reihe->addWidget(new QLabel(QStringLiteral("Wand:")));
    // The first row of the options mixes editable and plain lists, whose heights can differ by
    // style; one of each gives the taller.
    for (bool editierbar : {true, false}) {
        auto* b = new Tprobeliste(editierbar);
        b->addItem(QStringLiteral("0"));
        reihe->addWidget(b);
    }
    fuellreihe->addWidget(new QRadioButton(QStringLiteral("gefüllt")));
    auto* winkel = new fenster::TGanzzahlfeld;
    winkel->setRange(-360, 360);
    winkel->setPrefix(QStringLiteral("Drehen: "));
    winkel->setSuffix(QStringLiteral("°"));
    fuellreihe->addWidget(winkel);
    fuellreihe->addWidget(new QCheckBox(QStringLiteral("Hintergrund")));
    auto* farbe = new QWidget;
    // The same size as the colour field in optionen_bauen; a change there belongs here too.
    farbe->setFixedSize(24, 22);
    fuellreihe->addWidget(farbe);
    reihe2->addWidget(new QLabel(QStringLiteral("Bezugspunkt:")));
    reihe2->addWidget(new QRadioButton(QStringLiteral("Links")));
    return z;
}

} // namespace

// Mirrors the side: 2 - i turns "Links" (0) into "Rechts" (2) and back. "Mitte" has no other side
// and ends the call, as does a panel not built yet.
void mauerseite_wechseln()
{
    const int i = panel.bezug ? panel.bezug->property("itemIndex").toInt() : 1;
    if (i == 1) return;
    // Both calls are needed: the first moves the mark, the second sets the property and tells the
    // tools.
    bezug_zeigen(2 - i);
    bezug_gewaehlt(2 - i);
}

// Brings every box to the stored values in the current unit. It can be repeated at will, and runs
// when the panel is set up, when the options are built and each time the bar appears.
void architekturpanel_fuellen()
{
    auto& d = files::dateiwerte;
    breitenfeld_fuellen(panel.tuer, tuermasse, "Türbreite in ", d.tuerbreite, tools::architekturwerte.tuerfeld);
    breitenfeld_fuellen(panel.fenster, fenstermasse, "Fensterbreite in ", d.fensterbreite,
                        tools::architekturwerte.fensterfeld);
    QComboBox* w = panel.wand;
    // A thickness of 0 means none was stored yet; the default is written back so that walls have
    // one even if nobody touches the box.
    if (files::dateiwerte.wandstaerke == 0) files::dateiwerte.wandstaerke = 365;
    // As in breitenfeld_fuellen, the tools need the text before the box exists.
    if (!w) {
        tools::architekturwerte.wandfeld = platform::zahl_als_text(files::dateiwerte.wandstaerke * faktor());
        funktionswerte_zeigen();
        return;
    }
    // Without it, clearing and refilling would run wandfeld_uebernehmen and store the first
    // offered thickness.
    const QSignalBlocker sperre(w);
    w->clear();
    for (double mm : wandmasse) w->addItem(platform::zahl_als_text(mm * faktor()));
    w->setToolTip(QStringLiteral("Wandstärke in ") + pw.einheitenname);
    w->setEditText(platform::zahl_als_text(files::dateiwerte.wandstaerke * faktor()));
    tools::architekturwerte.wandfeld = w->currentText();
    funktionswerte_zeigen();
}

// Builds the options at the first call and returns the first of their bars, null before
// architekturpanel_anlegen. Later calls find the placeholder gone and just return the bar.
QToolBar* architekturoptionen()
{
    if (panel.vertreter[0] && panel.optionen[0]) {
        const Toptionszeilen z = optionen_bauen();
        for (size_t i = 0; i < 3; ++i) {
            panel.optionen[i]->removeAction(panel.vertreter[i]);
            // removeAction merely takes the action out of the bar. Deleting it also deletes its
            // row and empties the QPointer, which is what marks the options as built.
            delete panel.vertreter[i].data();
            panel.optionen[i]->addWidget(z.zeilen[i]);
            // The pen lists name the pens as the window's other lists do.
            stiftlisten_auffrischen(z.zeilen[i]);
        }
        // The new boxes are empty until now; this also shows pen, style and filling of the running
        // function.
        architekturpanel_fuellen();
    }
    return panel.optionen[0];
}

// Sets up the panel once the window has its tool bars, its actions and the option area. Without
// the bar "Architekturpanel" nothing is done and the tools' hooks stay unset.
void architekturpanel_anlegen(TFenster& f)
{
    auto* leiste = f.findChild<QToolBar*>(QStringLiteral("Architekturpanel"));
    if (!leiste) return;
    // The options take three bars of the option area below the function
    // buttons: beside them they would fall into the bar's overflow.
    auto* flaeche = f.findChild<TOptionsflaeche*>();
    const Toptionszeilen stellvertreter = vertreter();
    for (size_t i = 0; i < 3; ++i) {
        // Created with the area as parent, because being given a new parent would hide it.
        auto* optionen = new QToolBar(QStringLiteral("Architekturoptionen"), flaeche);
        // The names are "Architekturoptionen", then the same with 2 and 3. The common beginning
        // gives all three one rank in the option area, which keeps them together and in this
        // order.
        optionen->setObjectName(i == 0 ? QStringLiteral("Architekturoptionen")
                                       : QStringLiteral("Architekturoptionen%1").arg(i + 1));
        optionen->setMovable(false);
        // Starts out like the function bar; the visibilityChanged handler below keeps the two in
        // step.
        optionen->setVisible(leiste->isVisible());
        flaeche->einheit_hinzufuegen(optionen);
        panel.optionen[i] = optionen;
        // The options are built when the bar is first shown.
        panel.vertreter[i] = optionen->addWidget(stellvertreter.zeilen[i]);
    }

    // "Wände berechnen" merges the walls of every layer; the bar shows it too.
    if (QAction* berechnen = f.aktion(QStringLiteral("Wndeberechnen1"))) {
        QObject::connect(berechnen, &QAction::triggered, leiste, [] {
            tools::waende_berechnen();
            platform::oberflaeche().neu_zeichnen();
        });
        leiste->addAction(berechnen);
    }

    // The hooks look into `panel` when called, not now: they do nothing before the boxes exist and
    // reach them afterwards without being set again.
    tools::architekturanschluesse().tuerfeld_zeigen = [](const QString& t) { feld_zeigen(panel.tuer, t); };
    tools::architekturanschluesse().fensterfeld_zeigen = [](const QString& t) { feld_zeigen(panel.fenster, t); };
    tools::architekturanschluesse().wandfeld_zeigen = [](const QString& t) {
        if (QComboBox* w = panel.wand) {
            const QSignalBlocker sperre(w);
            w->setEditText(t);
        }
    };
    // "Mauerseite wechseln" puts a wall on the other side of its clicked line.
    if (QAction* wechseln = f.aktion(QStringLiteral("Mauerseitewechseln1"))) {
        panel.seite_wechseln = wechseln;
        // The reference side starts at "Mitte", which has no other side; bezug_gewaehlt enables
        // the action later.
        wechseln->setEnabled(false);
        QObject::connect(wechseln, &QAction::triggered, leiste, [] { mauerseite_wechseln(); });
    }
    // A function chosen from the bar or the group button shows its pen and
    // style once its handler has set the number.
    for (const char* name : {"Toolbutton76", "ToolButton135", "ToolButton145", "ToolButton700", "ToolButton148",
                             "ToolButton147", "ToolButton157", "ToolButton153", "ToolButton168"})
        if (QAction* a = f.aktion(QLatin1String(name)))
            QObject::connect(a, &QAction::triggered, leiste, [] { funktionswerte_zeigen(); }, Qt::QueuedConnection);
    QObject::connect(leiste, &QToolBar::visibilityChanged, panel.optionen[0], [](bool sichtbar) {
        // The order counts: the real controls are built first, then the bars are shown, so the
        // placeholders never appear in their place.
        if (sichtbar) architekturoptionen();
        for (QToolBar* optionen : panel.optionen)
            if (optionen) optionen->setVisible(sichtbar);
        // Values, unit or function may have changed while the bar was hidden.
        if (sichtbar) architekturpanel_fuellen();
    });
    // No box exists yet; this first run gives the tools their width texts and the filling to draw
    // with.
    architekturpanel_fuellen();
}

} // namespace fenster
