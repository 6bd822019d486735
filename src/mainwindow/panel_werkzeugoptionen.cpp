/*
 * Builds and runs the row of option controls that belongs to the chosen drawing function. The row
 * is made of numbered units: first the variant groups, then the number fields, then the remaining
 * controls, and a unit is built only when it is first needed. A change of tool enters through
 * felder_fuer_funktion, which asks einheit_sichtbar for each unit, builds the ones wanted and
 * hides the others. User input runs through the handlers into the program state pw, and to the
 * tool buttons and the drawing through panelanschluesse(). Length fields show values in the
 * current unit and scale, while pw holds world lengths, so values are converted in both
 * directions.
 */
#include "mainwindow/panel_werkzeugoptionen.h"

#include "input/fensterwerte.h"
#include "forms/fspin.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_text.h"
#include "model/ebenen.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/werkzeugpalette.h"
#include "tools/werkzeugwerte.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace fnr = model::fnr;

namespace fenster {

using model::pw;

namespace {

// Calls a function when the watched field gets the focus.
class Tfokusmelder : public QObject {
public:
    // The filter is a child of the field it watches and goes with it. It only listens: the event
    // is passed on, so the field still handles its focus as usual.
    Tfokusmelder(QObject* eltern, std::function<void()> f) : QObject(eltern), fokus(std::move(f)) {}
    std::function<void()> fokus;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) fokus();
        return QObject::eventFilter(o, e);
    }
};

// Fields whose value Escape puts back (eingabefeld_altwerte).
bool hat_altwert(int n) { return (n >= 1 && n <= 3) || (n >= 5 && n <= 11) || n == 16 || n == 17 || n == 19; }

// The sliders run from 0 to 20 in steps of five percent: position 10 gives "Transparenz 50%".
QString transparenzhinweis(int position) { return QStringLiteral("Transparenz %1%").arg(position * 5); }

// The width of an option field: its longest value (a length field's range
// follows the scale, so a length gets room for six digits) with the spin
// buttons beside it.
int feldbreite(const QWidget& feld, float max, int dezimalen)
{
    QString muster = QStringLiteral("-");
    // Digits before the comma: 360 has log10 2.56, so 2 + 1 = 3 digits, and with two decimals the
    // pattern is "-000,00". A maximum of 0 means that the table gives no range, hence the six
    // digits.
    const int stellen = max > 0 ? std::max(1, int(std::floor(std::log10(double(max)))) + 1) : 6;
    muster += QString(stellen, QLatin1Char('0'));
    if (dezimalen > 0) muster += QLatin1Char(',') + QString(dezimalen, QLatin1Char('0'));
    // The spin buttons take 19 pixels at the right, frame and text margins
    // about a dozen.
    return feld.fontMetrics().horizontalAdvance(muster) + 19 + 12;
}

} // namespace

// The variant groups, in the order of their unit numbers; a new row shifts all units behind it and
// needs gruppenzahl changed. A row holds group name, caption, choices, their count, tool button,
// function numbers and button pictures. Slots beyond the count are fillers and must not be read.
// Where the choices share one function number, as for polygon and spline, the number alone does
// not tell the choice, so it is kept in a pw value of its own.
const std::vector<Tvariantenbeschreibung>& variantengruppen()
{
    static const std::vector<Tvariantenbeschreibung> t = {
        {"RadioGroup12", "Definition über", {"Endpunkte", "Achsen", "Mittelpunkt"}, 3, "ToolButton119", {fnr::linie, fnr::linie_achsen, fnr::linie_mittelpunkt}, {0, 21, 28}},
        {"RadioGroup19", "Definition über", {"Mittelpunkt", "Diagonale", nullptr}, 2, "ToolButton204", {fnr::linienkreuz, fnr::linienkreuz_diagonale, fnr::keine}, {24, 30, 0}},
        {"RadioGroup2", "Erzeugen als", {"Liniengruppe", "Polygonzug", "Linien"}, 3, nullptr, {fnr::keine, fnr::keine, fnr::keine}, {0, 0, 0}},
        {"RadioGroup10", "Mehrfachpolygonzug", {"offen", "geschlossen", nullptr}, 2, "ToolButton49", {fnr::polygonzug, fnr::polygonzug, fnr::keine}, {17, 18, 0}},
        {"RadioGroup11", "Definition über", {"Eckpunkte", "Mittelpunkt", nullptr}, 2, "ToolButton125", {fnr::rechteck, fnr::rechteck_mittelpunkt, fnr::keine}, {2, 29, 0}},
        {"RadioGroup3", "Definition über", {"Außenkreis", "Innenkreis", "Höhe"}, 3, "ToolButton48", {fnr::vieleck, fnr::vieleck, fnr::vieleck}, {13, 22, 23}},
        {"RadioGroup5", "Definition über", {"Mittelpunkt", "Durchmesser", "3 Punkte"}, 3, "ToolButton28", {fnr::kreis, fnr::kreis_durchmesser, fnr::kreis_3punkte}, {3, 4, 5}},
        {"RadioGroup6", "Definition", {"Gegenuhrzei.", "Uhrzeigersinn", "3 Punkte"}, 3, "ToolButton33", {fnr::kreisbogen, fnr::kreisbogen_uhrzeigersinn, fnr::kreisbogen_3punkte}, {8, 9, 10}},
        {"RadioGroup8", "Definition über", {"Mittelpunkt", "Rechteck", nullptr}, 2, "ToolButton52", {fnr::ellipse, fnr::ellipse_rechteck, fnr::keine}, {6, 7, 0}},
        {"RadioGroup7", "Definition im", {"Gegenuhrzeigersinn", "Uhrzeigersinn", nullptr}, 2, "ToolButton81", {fnr::ellipsenbogen, fnr::ellipsenbogen_uhrzeigersinn, fnr::keine}, {11, 12, 0}},
        {"RadioGroup9", "Definition über", {"Kontrollpunkte", "durchlaufene Punkte", nullptr}, 2, "ToolButton85", {fnr::spline, fnr::spline, fnr::keine}, {14, 19, 0}},
        {"RadioGroup4", "Definition über", {"Außenkreis", "Innenkreis", "Höhe"}, 3, "ToolButton112", {fnr::flaeche_vieleck, fnr::flaeche_vieleck, fnr::flaeche_vieleck}, {2, 15, 16}},
        {"RadioGroup13", "Definition über", {"Eckpunkte", "Mittelpunkt", nullptr}, 2, "ToolButton63", {fnr::flaeche_rechteck, fnr::flaeche_rechteck_mittelpunkt, fnr::keine}, {1, 20, 0}},
        {"RadioGroup14", "Definition über", {"Mittelpunkt", "Durchmesser", "3 Punkte"}, 3, "ToolButton64", {fnr::flaeche_vollkreis, fnr::flaeche_vollkreis_durchmesser, fnr::flaeche_vollkreis_3punkte}, {3, 21, 4}},
        {"RadioGroup15", "Definition", {"Gegenuhrzei.", "Uhrzeigersinn", "3 Punkte"}, 3, "ToolButton65", {fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_kreisbogen_3punkte}, {5, 22, 6}},
        {"RadioGroup16", "Definition über", {"Mittelpunkt", "Rechteck", nullptr}, 2, "ToolButton68", {fnr::flaeche_ellipse, fnr::flaeche_ellipse_rechteck, fnr::keine}, {8, 23, 0}},
        {"RadioGroup17", "Definition im", {"Gegenuhrzeigersinn", "Uhrzeigersinn", nullptr}, 2, "ToolButton79", {fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen_uhrzeigersinn, fnr::keine}, {9, 24, 0}},
        {"RadioGroup18", "Definition über", {"Kontrollpunkte", "durchlaufene Punkte", nullptr}, 2, "ToolButton127", {fnr::flaeche_spline, fnr::flaeche_spline, fnr::keine}, {13, 14, 0}},
    };
    return t;
}

// The radio buttons get their position in the table as id, so the checked id is at the same time
// the index into function numbers and pictures.
TVariantengruppe::TVariantengruppe(const Tvariantenbeschreibung& b, QWidget* eltern)
    : QFrame(eltern), beschreibung(b), knoepfe_(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(b.gruppe));
    // One line, the caption before the choices: a caption above them made
    // the option row twice as tall as a field.
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(QString::fromUtf8(b.titel));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(2, 0, 2, 0);
    zeile->addWidget(new QLabel(QString::fromUtf8(b.titel) + QLatin1Char(':'), this));
    // Only the first b.anzahl entries have a text; those behind them are null.
    for (int i = 0; i < b.anzahl; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(b.eintraege[size_t(i)]), this);
        knoepfe_->addButton(r, i);
        zeile->addWidget(r);
    }
    // One choice is checked from the start, and the exclusive button group keeps it that way, so
    // ItemIndex finds a valid id.
    knoepfe_->button(0)->setChecked(true);
    // idClicked comes only from a click by the user. A choice set with setItemIndex emits no
    // Click, and whoever sets it must run the handler himself.
    connect(knoepfe_, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

int TVariantengruppe::ItemIndex() const { return knoepfe_->checkedId(); }

// An index without a button leaves the choice as it was.
void TVariantengruppe::setItemIndex(int i)
{
    if (auto* k = knoepfe_->button(i)) k->setChecked(true);
}

namespace {

// Option fields: number, range, start value (from the program state, or
// fixed), decimals, caption, and the name of the label after it that shows
// the drawing unit (the fields of world lengths; their values and ranges
// follow unit and layer scale, see initabstandpanel ...).
struct Tfeld {
    // The number in the object name "FSpinEdit..." and the index into felder_, beschriftungen_ and
    // einheitenlabel_; not the position in the table.
    int nummer;
    float min, max;
    // Member of the program state that gives the start value; null takes `fest` instead. It is
    // read once, when the field is built.
    float model::Tprogrammwerte::*wert;
    float fest;
    int dezimalen;
    const char* beschriftung;
    // Null for fields that are no length; these get no unit label.
    const char* einheit = nullptr;
};
// The position in the table makes the unit number: field 5 stands at position 3 and is unit 18 + 3
// = 21. The four length fields (3, 5, 8, 9) start with a range of 0 and a value of 1 that only
// hold the place until laengenfeld_einrichten sets the real ones.
constexpr Tfeld feldtabelle[] = {
    {1, -360, 360, &model::Tprogrammwerte::hilfslinienwinkel, 0, 2, "Winkel zur Referenzlinie:"},
    {2, 0, 0, &model::Tprogrammwerte::hilfslinienteilung, 0, 2, "Teilungsverhältnis:"},
    {3, 0, 0, nullptr, 1, 4, "Abstand zur Referenzlinie:", "Label26"},
    {5, 0, 0, nullptr, 1, 4, "Abstand zur Referenzlinie:", "Label28"},
    {6, -360, 360, &model::Tprogrammwerte::konstruktionswinkel, 0, 2, "Winkel zur Referenzlinie:"},
    {7, 0, 0, &model::Tprogrammwerte::konstruktionsteilung, 0, 2, "Teilungsverhältnis:"},
    {8, 0, 0, nullptr, 1, 4, "Länge:", "Label36"},
    {9, 0, 0, nullptr, 1, 4, "Radius:", "Label38"},
    {10, 2, 100, nullptr, 2, 0, "Teilstücke:"},
    {16, 3, 99, nullptr, 6, 0, "Ecken:"},
    {17, 3, 99, nullptr, 6, 0, "Ecken:"},
    {19, 3, 99, nullptr, 6, 0, "Ecken:"},
};
// Fixed by hand because the table itself is built at run time. The constructor checks it against
// the table and against the unit numbering.
constexpr int gruppenzahl = 18;
constexpr int feldzahl = int(std::size(feldtabelle));

// A variant group that stands in for all of them while the row is measured.
const Tvariantenbeschreibung probegruppe = {"", "Definition über", {"Mittelpunkt", nullptr, nullptr}, 1, nullptr, {},
                                            {}};

} // namespace

// The layout has to exist before the first unit is built, since einheit_bauen inserts into it.
// einheiten_ gets its full size here, so the reference einheit_bauen holds to an entry stays valid
// while the unit is built.
TWerkzeugoptionen::TWerkzeugoptionen(TAttributleiste* attribute, QWidget* eltern)
    : QWidget(eltern), attribute_(attribute), einheiten_(size_t(einheitenzahl)), gruppen_(variantengruppen().size())
{
    // Ties the tables to the unit numbers: groups and fields together must end exactly where
    // e_hlanzahl begins, otherwise einheit_bauen would hand a number to the wrong builder.
    static_assert(gruppenzahl + feldzahl == e_hlanzahl);
    Q_ASSERT(variantengruppen().size() == size_t(gruppenzahl));
    setObjectName(QStringLiteral("Werkzeugoptionen"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    // Until its units are built, a hidden control of each kind the row holds
    // stands in for them, so that the row is measured as tall as it will
    // ever be. The transparency bar is a caption, a slider and a caption side
    // by side, no taller than those.
    for (QWidget* w : std::initializer_list<QWidget*>{new TVariantengruppe(probegruppe, this),
                                                      new QLabel(QStringLiteral("Länge:"), this), new TFSpinEdit(this),
                                                      new QRadioButton(QStringLiteral("Hilfstrecken"), this),
                                                      new QSlider(Qt::Horizontal, this), new QToolButton(this)}) {
        w->setVisible(false);
        zeile->addWidget(w);
    }
    // Given more room than it needs (for a moment, while the option area
    // follows a change of tool), the row keeps its controls together at the
    // left: a caption never stands far from its field.
    zeile->addStretch(1);
    // The fill mode with its list and check box is looked up by name from
    // the start.
    einheit_bauen(e_fuellung);
}

// Builds a unit once; a later call finds its widgets and returns. The ranges of the unit number
// choose the builder, which returns the widgets in the order they stand in the row.
void TWerkzeugoptionen::einheit_bauen(int e)
{
    auto& einheit = einheiten_[size_t(e)];
    if (!einheit.isEmpty()) return;
    einheit = e < gruppenzahl  ? gruppe_bauen(size_t(e))
              : e < e_hlanzahl ? feld_bauen(size_t(e - gruppenzahl))
                               : rest_bauen(e);
    // Its place: behind the units before it that are built.
    int stelle = 0;
    for (int i = 0; i < e; ++i) stelle += int(einheiten_[size_t(i)].size());
    auto* zeile = static_cast<QBoxLayout*>(layout());
    for (QWidget* w : einheit) zeile->insertWidget(stelle++, w);
    // A new widget must follow the function already chosen, since the unit may have been asked for
    // by name and not by a change of tool.
    sichtbarkeit_setzen(e);
}

// Creates group i and connects it to the handler that fits the way its choice is stored. The start
// values are set with setItemIndex, which emits no Click, so building changes neither the drawing
// nor a tool button.
QList<QWidget*> TWerkzeugoptionen::gruppe_bauen(size_t i)
{
    const auto& b = variantengruppen()[i];
    auto* g = new TVariantengruppe(b, this);
    gruppen_[i] = g;
    const QLatin1String name(b.gruppe);
    if (name == QLatin1String("RadioGroup3")) {
        // The stored definition later serves as an index for the picture, so it is forced into
        // 0..2: a stored 5 would select "Höhe".
        g->setItemIndex(std::clamp(pw.vieleck_definition, 0, 2));
        connect(g, &TVariantengruppe::Click, this, [this] { RadioGroup3Click(); });
    } else if (name == QLatin1String("RadioGroup4")) {
        g->setItemIndex(std::clamp(pw.gefuelltes_vieleck_definition, 0, 2));
        connect(g, &TVariantengruppe::Click, this, [this] { RadioGroup4Click(); });
    } else if (name == QLatin1String("RadioGroup2")) {
        // This group has no tool button and no function numbers, so variante_geklickt could do
        // nothing with it; the index goes straight into the state.
        connect(g, &TVariantengruppe::Click, this, [g] { pw.erzeugen_als = uint8_t(g->ItemIndex()); });
    } else {
        // The other groups each have a tool button and share one handler.
        connect(g, &TVariantengruppe::Click, this, [this, g] { variante_geklickt(g); });
    }
    return {g};
}

// Creates caption, field and, for a length, the unit label, in the order they stand in the row.
QList<QWidget*> TWerkzeugoptionen::feld_bauen(size_t i)
{
    const Tfeld& f = feldtabelle[i];
    auto* e = new TFSpinEdit(this);
    e->setObjectName(QStringLiteral("FSpinEdit%1").arg(f.nummer));
    e->setMinValue(f.min);
    e->setMaxValue(f.max);
    e->setPrecision(f.dezimalen);
    // Set before textChanged is connected. The other way round the placeholder 1 of a distance
    // field would overwrite the distance kept in pw.
    e->setValue(f.wert ? pw.*f.wert : f.fest);
    // The handlers tell the fields apart by comparing with the pointers in this array, so the
    // field must be entered before any of them runs.
    felder_[size_t(f.nummer)] = e;
    e->installEventFilter(new Tfokusmelder(e, [this, e] { FSpinEdit1Enter(e); }));
    connect(e, &TFSpinEdit::verlassen, this, [this, e] { feld_verlassen(e); });
    connect(e, &QLineEdit::textChanged, this, [this, e] { feld_geaendert(e); });
    // As wide as its largest number: stretched over the row a lone field
    // left its value far from its caption.
    e->setSizePolicy(QSizePolicy::Fixed, e->sizePolicy().verticalPolicy());
    e->setFixedWidth(feldbreite(*e, f.max, f.dezimalen));
    // Kept because felder_fuer_funktion changes the caption of the corner fields between "Ecken:"
    // and "Zacken:".
    auto* titel = beschriftungen_[size_t(f.nummer)] = new QLabel(QString::fromUtf8(f.beschriftung), this);
    if (!f.einheit) return {titel, e};
    auto* einheit = einheitenlabel_[size_t(f.nummer)] = new QLabel(pw.einheitenname, this);
    einheit->setObjectName(QLatin1String(f.einheit));
    return {titel, e, einheit};
}

// Builds the units that are neither group nor number field. The controls take their start state
// before their signals are connected, so building does not write into the program state.
QList<QWidget*> TWerkzeugoptionen::rest_bauen(int e)
{
    switch (e) {
    case e_hlanzahl:
    case e_lanzahl: {
        // Both count fields are built alike; the object name, the change handler and the member
        // that receives the field tell them apart.
        const bool hilfslinien = e == e_hlanzahl;
        auto* a = new TFSpinEdit(this);
        a->setObjectName(hilfslinien ? QStringLiteral("hlanzahl") : QStringLiteral("lanzahl"));
        a->setMinValue(1);
        a->setMaxValue(99);
        a->setPrecision(0);
        a->setValue(1);
        a->setSizePolicy(QSizePolicy::Fixed, a->sizePolicy().verticalPolicy());
        a->setFixedWidth(feldbreite(*a, 99, 0));
        a->installEventFilter(new Tfokusmelder(a, [this, a] { FSpinEdit1Enter(a); }));
        // Leaving a count field evaluates the guide-line ratio field.
        connect(a, &TFSpinEdit::verlassen, this, [this] { feld_verlassen(feld(2)); });
        if (hilfslinien)
            connect(a, &QLineEdit::textChanged, this, [this] { hlanzahlChange(); });
        else
            connect(a, &QLineEdit::textChanged, this, [this] { lanzahlChange(); });
        (hilfslinien ? hlanzahl : lanzahl).w_ = a;
        return {new QLabel(QStringLiteral("Anzahl:"), this), a};
    }
    case e_hilfslinien: {
        auto* r1 = RadioButton1.w_ = new QRadioButton(QStringLiteral("Hilfstrecken"), this);
        r1->setObjectName(QStringLiteral("RadioButton1"));
        auto* r2 = RadioButton2.w_ = new QRadioButton(QStringLiteral("Hilfsgeraden"), this);
        r2->setObjectName(QStringLiteral("RadioButton2"));
        (pw.hilfsgeraden ? r2 : r1)->setChecked(true);
        // Qt makes all radio buttons of one parent exclude each other. Without a button group of
        // their own this pair and "Löschen"/"Ändern" would switch each other off.
        auto* hilfsgruppe = new QButtonGroup(this);
        hilfsgruppe->addButton(r1);
        hilfsgruppe->addButton(r2);
        auto* verschiebbar = Hilfsliniencheckbox.w_ = new QCheckBox(QStringLiteral("verschiebbare Hilfslinien"), this);
        verschiebbar->setObjectName(QStringLiteral("Hilfsliniencheckbox"));
        verschiebbar->setChecked(pw.hilfslinien_verschiebbar == 1);
        auto* ebenen = CheckBox10.w_ = new QCheckBox(QStringLiteral("Hilfslinien auf Ebenen"), this);
        ebenen->setObjectName(QStringLiteral("CheckBox10"));
        ebenen->setChecked(pw.hilfslinien_auf_ebenen == 1);
        // clicked reports only the user's action; checking one of these controls from code runs no
        // handler.
        connect(r1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
        connect(r2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
        connect(verschiebbar, &QCheckBox::clicked, this, [this] { HilfsliniencheckboxClick(); });
        connect(ebenen, &QCheckBox::clicked, this, [this] { CheckBox10Click(); });
        return {r1, r2, verschiebbar, ebenen};
    }
    case e_uebernehmen: {
        auto* c = CheckBox15.w_ = new QCheckBox(QStringLiteral("Eigenschaften übernehmen"), this);
        c->setObjectName(QStringLiteral("CheckBox15"));
        c->setChecked(pw.eigenschaften_uebernehmen == 1);
        connect(c, &QCheckBox::clicked, this, [c] { pw.eigenschaften_uebernehmen = c->isChecked(); });
        return {c};
    }
    case e_bearbeiten: {
        auto* r7 = RadioButton7.w_ = new QRadioButton(QStringLiteral("Löschen"), this);
        r7->setObjectName(QStringLiteral("RadioButton7"));
        auto* r8 = RadioButton8.w_ = new QRadioButton(QStringLiteral("Ändern"), this);
        r8->setObjectName(QStringLiteral("RadioButton8"));
        r7->setChecked(true);
        // Separates this pair from the guide-line radio buttons, which have the same parent.
        auto* werkzeuggruppe = new QButtonGroup(this);
        werkzeuggruppe->addButton(r7);
        werkzeuggruppe->addButton(r8);
        connect(r7, &QRadioButton::clicked, this, [] { pw.werkzeug_aendern = 0; });
        connect(r8, &QRadioButton::clicked, this, [] { pw.werkzeug_aendern = 1; });
        return {r7, r8};
    }
    case e_fuellung: {
        // New areas in front of everything or behind it ("Flächen in Hintergrund").
        auto* hinten = SpeedButton62.w_ = new QToolButton(this);
        hinten->setObjectName(QStringLiteral("SpeedButton62"));
        hinten->setToolTip(QStringLiteral("In Vorder- oder Hintergrund legen"));
        hinten->setText(QStringLiteral("▽"));
        hinten->setCheckable(true);
        hinten->setAutoRaise(true);
        hinten->setChecked(pw.flaechen_in_hintergrund != 0);
        // toggled also comes when felder_fuer_funktion sets the button from the state; it then
        // stores the same setting again.
        connect(hinten, &QToolButton::toggled, this, [](bool an) { pw.flaechen_in_hintergrund = an ? 1 : 0; });
        auto* modus = ComboBox1.w_ = new QComboBox(this);
        modus->setObjectName(QStringLiteral("ComboBox1"));
        // The order counts: ComboBox1Change works with the index, 1 for hatching, 2 for texture
        // and 3 for transparent, and sichtbarkeit_setzen shows the transparency bar for index 3.
        modus->addItems({QStringLiteral("einfarbig gefüllt"), QStringLiteral("mit Schraffur"),
                         QStringLiteral("mit Textur"), QStringLiteral("transparent")});
        auto* rand = Randcheckbox.w_ = new QCheckBox(QStringLiteral("Rand"), this);
        rand->setObjectName(QStringLiteral("Randcheckbox"));
        auto* panel = transparenzpanel.w_ = new QWidget(this);
        panel->setObjectName(QStringLiteral("transparenzpanel"));
        auto* t = new QHBoxLayout(panel);
        t->setContentsMargins(0, 0, 0, 0);
        auto* regler = TrackBar1.w_ = new QSlider(Qt::Horizontal, panel);
        regler->setObjectName(QStringLiteral("TrackBar1"));
        regler->setRange(0, 20);
        regler->setValue(10);
        regler->setToolTip(transparenzhinweis(10));
        t->addWidget(new QLabel(QStringLiteral("0%"), panel));
        t->addWidget(regler);
        t->addWidget(new QLabel(QStringLiteral("100%"), panel));
        // activated comes only from a choice by the user, so setting the index from code leaves
        // fill mode and side panels as they are.
        connect(modus, &QComboBox::activated, this, [this] { ComboBox1Change(); });
        connect(rand, &QCheckBox::clicked, this, [this] { RandcheckboxClick(); });
        connect(regler, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
        return {hinten, modus, rand, panel};
    }
    // Gradients have a slider and a stored value of their own, apart from the transparency of
    // plain areas.
    case e_verlauf: {
        auto* regler = TrackBar3.w_ = new QSlider(Qt::Horizontal, this);
        regler->setObjectName(QStringLiteral("TrackBar3"));
        regler->setRange(0, 20);
        regler->setValue(0);
        regler->setToolTip(transparenzhinweis(0));
        connect(regler, &QSlider::valueChanged, this, [this] { TrackBar3Change(); });
        return {regler};
    }
    case e_freihand: {
        auto* linie = SpeedButton80.w_ = new QToolButton(this);
        linie->setObjectName(QStringLiteral("SpeedButton80"));
        linie->setToolTip(QStringLiteral("Freihandlinie"));
        auto* flaeche = SpeedButton81.w_ = new QToolButton(this);
        flaeche->setObjectName(QStringLiteral("SpeedButton81"));
        flaeche->setToolTip(QStringLiteral("Freihandfläche"));
        auto* glaetten = CheckBox25.w_ = new QCheckBox(QStringLiteral("glätten"), this);
        glaetten->setObjectName(QStringLiteral("CheckBox25"));
        glaetten->setChecked(pw.freihand_glaetten == 1);
        connect(linie, &QToolButton::clicked, this, [this] { SpeedButton80Click(); });
        connect(flaeche, &QToolButton::clicked, this, [this] { SpeedButton81Click(); });
        connect(glaetten, &QCheckBox::clicked, this, [glaetten] { pw.freihand_glaetten = glaetten->isChecked(); });
        return {linie, flaeche, glaetten};
    }
    case e_zeiger: {
        // Whether the pointer tool may grab the sheet by its edges ("Blatt fix").
        auto* fix = CheckBox11.w_ = new QCheckBox(QStringLiteral("Blatt nicht verschieben"), this);
        fix->setObjectName(QStringLiteral("CheckBox11"));
        fix->setChecked(pw.blatt_fix != 0);
        connect(fix, &QCheckBox::toggled, this, [](bool an) { pw.blatt_fix = an ? 1 : 0; });
        return {fix};
    }
    }
    // A number without a case yields no widgets, and the unit counts as not built.
    return {};
}

// Finds a group by its object name and builds it if needed; null for a name that is not in the
// table. To look without building there is gebaute_gruppe.
TVariantengruppe* TWerkzeugoptionen::gruppe(const QString& name)
{
    const auto& t = variantengruppen();
    for (size_t i = 0; i < t.size(); ++i)
        if (name == QLatin1String(t[i].gruppe)) {
            einheit_bauen(int(i));
            return gruppen_[i];
        }
    return nullptr;
}

// Goes through the groups built so far, so null can also mean that the group is in the table but
// has not been needed yet.
TVariantengruppe* TWerkzeugoptionen::gebaute_gruppe(const QString& name) const
{
    for (auto* g : gruppen_)
        if (g && g->objectName() == name) return g;
    return nullptr;
}

// Groups without a tool button have a null name there and are passed over. The group found is
// built, even when the current function does not show it.
TVariantengruppe* TWerkzeugoptionen::gruppe_zu_knopf(const QString& knopf)
{
    for (const auto& b : variantengruppen())
        if (b.knopf && knopf == QLatin1String(b.knopf)) return gruppe(QLatin1String(b.gruppe));
    return nullptr;
}

// The function number a press on the tool button should start: with "Achsen" chosen (index 1),
// ToolButton119 gives fnr::linie_achsen. A button without variants gives 0. The clamp keeps the
// index inside the filled slots.
int TWerkzeugoptionen::variantenfunktion(const QString& knopf)
{
    const auto* g = gruppe_zu_knopf(knopf);
    if (!g) return 0;
    return g->beschreibung.nummern[size_t(std::clamp(g->ItemIndex(), 0, g->beschreibung.anzahl - 1))];
}

// Turns the field number into a unit number by searching the table, since the numbers have gaps,
// and builds the field on the first request.
TFSpinEdit* TWerkzeugoptionen::feld(int nummer)
{
    for (int i = 0; i < feldzahl; ++i)
        if (feldtabelle[i].nummer == nummer) einheit_bauen(gruppenzahl + i);
    return gebautes_feld(nummer);
}

// Decides whether function n uses unit e. It builds and changes nothing, so it may be asked about
// units that do not exist yet. Apart from its two arguments only pw.mehrfachlinie_aktiv counts.
bool TWerkzeugoptionen::einheit_sichtbar(int e, int n) const
{
    auto in = [n](std::initializer_list<int> m) { return std::find(m.begin(), m.end(), n) != m.end(); };
    if (e < gruppenzahl) {
        const auto& b = variantengruppen()[size_t(e)];
        const QLatin1String name(b.gruppe);
        // This group has only fnr::keine in the table, so the functions it serves are listed here.
        if (name == QLatin1String("RadioGroup2"))
            return in({fnr::rechteck, fnr::polygonzug, fnr::vieleck, fnr::parallelogramm, fnr::konus, fnr::stern,
                       fnr::rechteck_mittelpunkt});
        // Both choices carry the number of the plain polygon; the group makes sense only while the
        // multiple line is switched on.
        if (name == QLatin1String("RadioGroup10")) return n == fnr::polygonzug && pw.mehrfachlinie_aktiv == 1;
        // The choices of these groups share one function number, so comparing the first is enough.
        if (name == QLatin1String("RadioGroup9") || name == QLatin1String("RadioGroup18") ||
            name == QLatin1String("RadioGroup3") || name == QLatin1String("RadioGroup4"))
            return n == b.nummern[0];
        // The other groups show for each function they can choose, so a group stays in place when
        // the user goes from one variant to the next, for instance from kreis to kreis_3punkte.
        // The count keeps the fnr::keine fillers out of the comparison.
        for (int i = 0; i < b.anzahl; ++i)
            if (b.nummern[size_t(i)] == n) return true;
        return false;
    }
    // Relies on the gradient functions having consecutive numbers between these two; a gradient
    // numbered outside gets no slider.
    const bool verlauf = n >= fnr::verlauf_linear && n <= fnr::verlauf_zwei_polygone;
    if (e < e_hlanzahl) {
        switch (feldtabelle[e - gruppenzahl].nummer) {
        case 1: return n == fnr::hilfslinie_winklig;
        case 2: return n == fnr::hilfslinie_mittig;
        case 3: return n == fnr::hilfslinie_parallel_abstand || n == fnr::hilfslinie_konzentrisch_abstand;
        case 5: return n == fnr::parallele_abstand || n == fnr::konzentrischer_bogen_abstand;
        case 6: return n == fnr::winkel_konstruieren;
        case 7: return n == fnr::mittige_linie;
        case 8: return n == fnr::befasen;
        case 9: return n == fnr::abrunden;
        case 10: return n == fnr::linie_teilen;
        case 16: return n == fnr::vieleck || n == fnr::stern;
        case 17: return n == fnr::flaeche_vieleck || n == fnr::flaeche_stern;
        case 19: return n == fnr::verlauf_n_ecken;
        }
        return false;
    }
    switch (e) {
    case e_hlanzahl: return n == fnr::hilfslinie_mittig;
    case e_lanzahl: return n == fnr::mittige_linie;
    // Again a range of numbers: guide-line functions must lie between these two constants to get
    // these controls.
    case e_hilfslinien: return n >= fnr::hilfslinie_horizontal && n <= fnr::hilfslinie_konzentrisch_abstand;
    case e_uebernehmen: return n == fnr::abrunden || n == fnr::befasen;
    case e_bearbeiten: return n == fnr::linienteilstueck_bearbeiten || n == fnr::kreisausschnitt_bearbeiten;
    case e_fuellung: {
        // Named one by one and not as a range. A new area function gets the fill controls only
        // when it is entered here.
        static constexpr int flaechen[] = {fnr::flaeche_polygon,
                                           fnr::flaeche_rechteck,
                                           fnr::flaeche_vollkreis,
                                           fnr::flaeche_ellipse,
                                           fnr::flaeche_kreisbogen,
                                           fnr::flaeche_kreisbogen_uhrzeigersinn,
                                           fnr::flaeche_ellipsenbogen,
                                           fnr::flaeche_ellipsenbogen_uhrzeigersinn,
                                           fnr::flaeche_ring,
                                           fnr::flaeche_ringsegment,
                                           fnr::flaeche_vollkreis_3punkte,
                                           fnr::flaeche_kreisbogen_3punkte,
                                           fnr::flaeche_ellipse_rechteck,
                                           fnr::flaeche_unbelegt,
                                           fnr::flaeche_bezierkurve,
                                           fnr::flaeche_spline,
                                           fnr::flaeche_vieleck,
                                           fnr::flaeche_kreissegment,
                                           fnr::flaeche_stern,
                                           fnr::flaeche_parallelogramm,
                                           fnr::flaeche_konus,
                                           fnr::flaeche_rechteck_mittelpunkt,
                                           fnr::flaeche_vollkreis_durchmesser};
        return std::find(std::begin(flaechen), std::end(flaechen), n) != std::end(flaechen);
    }
    case e_verlauf: return verlauf;
    case e_freihand: return n == fnr::freihandlinie || n == fnr::freihandflaeche;
    case e_zeiger: return n == fnr::markieren;
    }
    return false;
}

void TWerkzeugoptionen::sichtbarkeit_setzen(int e)
{
    // Before any tool chose, a unit shows as the row was laid out: the
    // variant groups and the transparency bar hidden, the rest not.
    const bool sichtbar = funktion_ >= 0 ? einheit_sichtbar(e, funktion_) : e >= gruppenzahl;
    // A unit not built yet has an empty list, so nothing happens for it.
    for (QWidget* w : einheiten_[size_t(e)]) {
        // The transparency bar needs more than its unit: a function must be chosen and the fill
        // mode must be "transparent" (index 3). Without this case a change of tool would show the
        // bar for every fill mode.
        if (w == transparenzpanel.gebaut())
            w->setVisible(funktion_ >= 0 && sichtbar && ComboBox1.gebaut()->currentIndex() == 3);
        else
            w->setVisible(sichtbar);
    }
}

// Fits the whole row to function n. The order matters: the function is stored first, the units are
// built and shown next, and only then are captions, ranges and values set, since
// felder_neu_einrichten goes by which fields are shown.
void TWerkzeugoptionen::felder_fuer_funktion(int n)
{
    // Must come before the loop, because einheit_bauen sets the visibility of a new unit from this
    // member.
    funktion_ = n;
    // All units are gone through, not only the wanted ones, so that those of the previous function
    // disappear.
    for (int e = 0; e < einheitenzahl; ++e) {
        if (einheit_sichtbar(e, n)) einheit_bauen(e);
        sichtbarkeit_setzen(e);
    }
    // The settings are read after the fill unit was built.
    if (auto* hinten = SpeedButton62.gebaut()) hinten->setChecked(pw.flaechen_in_hintergrund != 0);
    if (auto* fix = CheckBox11.gebaut()) fix->setChecked(pw.blatt_fix != 0);
    // The star counts spikes in the corner field.
    const bool stern = n == fnr::stern || n == fnr::flaeche_stern;
    // The same fields serve corner polygons and stars, so the caption is set on each change, also
    // back to "Ecken:". The label is null as long as its unit is not built.
    for (int nummer : {16, 17})
        if (QLabel* l = beschriftungen_[size_t(nummer)])
            l->setText(stern ? QStringLiteral("Zacken:") : QStringLiteral("Ecken:"));
    // Round and concentric guide lines are always whole circles or arcs.
    if (RadioButton1.gebaut()) {
        // Compares by number: from hilfskreis to hilfslinie_konzentrisch_abstand the choice
        // between segment and full line is disabled, outside that range it is enabled.
        const bool strecken_oder_geraden = n < fnr::hilfskreis || n > fnr::hilfslinie_konzentrisch_abstand;
        RadioButton1->setEnabled(strecken_oder_geraden);
        RadioButton2->setEnabled(strecken_oder_geraden);
    }
    // The freehand pen goes with the freehand line; the freehand area has none
    // (the group shows the box before its remembered tool starts).
    if (attribute_ && (n == fnr::freihandlinie || n == fnr::freihandflaeche))
        attribute_->ComboBox34->setVisible(n == fnr::freihandlinie);
    // Comes after the visibility is set, since only fields not hidden are filled again.
    felder_neu_einrichten();
    fremde_felder_zeigen(n);
}

// Shows or hides controls that stand in other panels of the same window. The panels are looked up
// at each call, and one that does not exist is passed over.
void TWerkzeugoptionen::fremde_felder_zeigen(int n)
{
    const QWidget* fenster = window();
    // A widget without a parent is its own window: the row is not placed in the main window yet,
    // so there are no neighbours to look for.
    if (fenster == this) return;
    // The leader line's pen, style, start and size: "Hinweistext" only.
    if (const auto* t = fenster->findChild<TTextpanel*>())
        for (QWidget* w : std::initializer_list<QWidget*>{t->ComboBox29, t->ComboBox30, t->ComboBox31, t->TrackBar6})
            w->setVisible(n == fnr::hinweistext);
    // Perimeter and plaster: "Flächen messen" only.
    if (const auto* m = fenster->findChild<QWidget*>(QStringLiteral("Flaechenmessoptionen")))
        for (QWidget* w : m->findChildren<QWidget*>()) w->setVisible(n == fnr::flaeche_messen);
}

// Gives the length fields in use their range, unit name and value again; needed after each change
// of unit or scale, which alter what a world length looks like.
void TWerkzeugoptionen::felder_neu_einrichten()
{
    // isHidden asks whether the field itself was hidden, not whether it is on the screen. So the
    // fields are filled even while the window around them is not shown yet.
    auto gezeigt = [this](int n) { return felder_[size_t(n)] && !felder_[size_t(n)]->isHidden(); };
    if (gezeigt(3)) initabstandpanel();
    if (gezeigt(5)) initabstandpanel2();
    if (gezeigt(8)) initfasenpanel();
    if (gezeigt(9)) initabrundenpanel();
}

// ---- Variant groups ----

void TWerkzeugoptionen::variante_geklickt(TVariantengruppe* g)
{
    // Handles a new choice in a group that has a tool button: changes the button's picture,
    // switches the running tool if this group belongs to it, and sets the button up or down.
    // Choosing "3 Punkte" for the circle is item 2, so picture 5 and function kreis_3punkte.
    auto& a = panelanschluesse();
    const auto& b = g->beschreibung;
    const QString knopf = QString::fromLatin1(b.knopf);
    const int item = std::clamp(g->ItemIndex(), 0, b.anzahl - 1);
    a.werkzeugknopf_bild(knopf, b.bilder[size_t(item)]);
    // A hidden group means its tool is not the current one, as after a right click on another tool
    // button. Then only picture and choice change, and the function in use stays.
    if (g->isVisible()) {
        // The button's own handler recomputes the number; without one the
        // number changes here, and the input already under way goes on.
        if (!a.werkzeugknopf_klick(knopf)) {
            // These three groups have the same function number for both choices, so the choice
            // itself must be stored beside it.
            if (knopf == QLatin1String("ToolButton49")) pw.mehrfachpolygonzug_geschlossen = uint8_t(item);
            else if (knopf == QLatin1String("ToolButton85")) pw.splinemodus = uint8_t(item);
            else if (knopf == QLatin1String("ToolButton127")) pw.splinedefinition = uint8_t(item);
            pw.funktionsnummer = int16_t(b.nummern[size_t(item)]);
        }
    }
    // The button is down when the current function is any variant of the group, not just the
    // chosen one. The polygon button is judged apart, because its number also belongs to the plain
    // polygon.
    bool unten = false;
    for (int i = 0; i < b.anzahl; ++i) unten = unten || pw.funktionsnummer == b.nummern[size_t(i)];
    if (knopf == QLatin1String("ToolButton49")) unten = pw.funktionsnummer == fnr::polygonzug && pw.mehrfachlinie_aktiv == 1;
    a.werkzeugknopf_stellen(knopf, unten);
}

void TWerkzeugoptionen::RadioGroup3Click()
{
    // The function number stays fnr::vieleck for all three definitions, so only the definition is
    // stored and no tool is started again. ItemIndex 1 ("Innenkreis") gives picture 22.
    auto* g = gruppe(QStringLiteral("RadioGroup3"));
    // The rubber band of the old definition goes with a full redraw.
    if (pw.klickstufe2 == 1) {
        pw.teilaufbau = 0;
        panelanschluesse().ganz_neu_zeichnen();
    }
    if (pw.klickstufe3 == 1) {
        pw.teilaufbau = 0;
        panelanschluesse().ganz_neu_zeichnen();
    }
    // Stored only after the redraw was asked for above, so that call still meets the old
    // definition.
    pw.vieleck_definition = g->ItemIndex();
    panelanschluesse().werkzeugknopf_bild(QStringLiteral("ToolButton48"), g->beschreibung.bilder[size_t(g->ItemIndex())]);
    panelanschluesse().werkzeugknopf_stellen(QStringLiteral("ToolButton48"), pw.funktionsnummer == fnr::vieleck);
}

void TWerkzeugoptionen::RadioGroup4Click()
{
    // Filled polygons keep their definition apart from the line polygons, so the two tools can be
    // set differently.
    auto* g = gruppe(QStringLiteral("RadioGroup4"));
    pw.gefuelltes_vieleck_definition = g->ItemIndex();
    panelanschluesse().werkzeugknopf_bild(QStringLiteral("ToolButton112"), g->beschreibung.bilder[size_t(g->ItemIndex())]);
    panelanschluesse().werkzeugknopf_stellen(QStringLiteral("ToolButton112"), pw.funktionsnummer == fnr::flaeche_vieleck);
}

void TWerkzeugoptionen::werkzeugknopf_rechtsklick(const QString& knopf)
{
    auto* g = gruppe_zu_knopf(knopf);
    if (!g) return;
    // Goes to the next variant and from the last back to the first: with three choices, index 2
    // gives (2 + 1) % 3 = 0.
    g->setItemIndex((g->ItemIndex() + 1) % g->beschreibung.anzahl);
    // setItemIndex emits no Click, so the handler the group is connected to is called here by
    // hand. The choice must match the connections made in gruppe_bauen.
    const QString name = g->objectName();
    if (name == QLatin1String("RadioGroup3")) RadioGroup3Click();
    else if (name == QLatin1String("RadioGroup4")) RadioGroup4Click();
    else variante_geklickt(g);
}

// ---- Fields ----

void TWerkzeugoptionen::FSpinEdit1Enter(TFSpinEdit* feld)
{
    // Runs when a number field or a count field gets the focus. It notes the value before the
    // first key is typed, so that Escape has something to put back.
    fensterwerte.winkelfeld_wird_gesetzt = 0;
    // Index 0 is skipped because the field numbers begin at 1. The count fields are not in felder_
    // and so leave no old value.
    for (int n = 1; n < int(felder_.size()); ++n)
        if (felder_[size_t(n)] == feld && hat_altwert(n)) fensterwerte.eingabefeld_altwerte[size_t(n)] = feld->Value();
    // Keys typed into the field must not start commands; feld_verlassen switches the shortcuts on
    // again.
    panelanschluesse().shortcuts_aus();
    fensterwerte.eingabefeld_aktiv = 1;
}

void TWerkzeugoptionen::feld_verlassen(TFSpinEdit* feld)
{
    // First of all, since the length fields below may return early and the shortcuts must come
    // back in that case too.
    panelanschluesse().shortcuts_ein();
    const double f = pw.einheitenfaktor, m = pw.massstab;
    if (feld == felder_[3] || feld == felder_[5]) {
        // Typing stored the value already; what lies beyond the range goes back to it.
        zahleneingabe_pruefen(feld, feld->MinValue(), feld->MaxValue());
    } else if (feld == felder_[1]) {
        // The check comes before the value is stored, here and in the branches below, so the
        // program state receives the value as it stands after the check.
        zahleneingabe_pruefen(feld, -360, 360);
        pw.hilfslinienwinkel = feld->Value();
    } else if (feld == felder_[2]) {
        zahleneingabe_pruefen(feld, 0, 100000);
        pw.hilfslinienteilung = feld->Value();
    } else if (feld == felder_[6]) {
        zahleneingabe_pruefen(feld, -360, 360);
        pw.konstruktionswinkel = feld->Value();
    } else if (feld == felder_[7]) {
        zahleneingabe_pruefen(feld, 0, 100);
        pw.konstruktionsteilung = feld->Value();
    } else if (feld == felder_[10]) {
        zahleneingabe_pruefen(feld, 2, 100);
        // The field gets the rounded number back, so that what is shown and what is stored agree.
        feld->setValue(float(platform::runden(feld->Value())));
        pw.teilstueckanzahl = int32_t(platform::runden(feld->Value()));
    } else if (feld == felder_[8] || feld == felder_[9]) {
        // The shown value left as it is keeps the world value it stands for.
        if (feld->text() == feld->property("gezeigt").toString()) return;
        // The limits are scaled by unit factor and scale, because the field holds a shown length
        // and not a world length; the division below turns it back into one.
        zahleneingabe_pruefen(feld, 0.01 * f * m, 10000 * f * m);
        (feld == felder_[8] ? pw.fasenlaenge : pw.abrundungsradius) = double(feld->Value()) / model::anzeigefaktor();
        // Notes the text that now belongs to the stored value, so leaving the field again
        // unchanged stores nothing. With a display factor of 1 a world value of 0.33333 is shown
        // with four decimals, and reading it back would lose the rest.
        feld->setProperty("gezeigt", feld->text());
    }
}

void TWerkzeugoptionen::feld_geaendert(TFSpinEdit* feld)
{
    // Runs with each change of the text, also for a setValue from code unless the signals are
    // blocked. The fields handled here take effect while typing; angles, division count, chamfer
    // and radius wait for feld_verlassen.
    if (feld == felder_[2]) pw.hilfslinienteilung = feld->Value();
    else if (feld == felder_[7]) pw.konstruktionsteilung = feld->Value();
    else if (feld == felder_[3] || feld == felder_[5]) {
        (feld == felder_[3] ? pw.hilfslinienabstand : pw.konstruktionsabstand) =
            double(feld->Value()) / model::anzeigefaktor();
    } else if (feld == felder_[16] || feld == felder_[17]) {
        ecken_geaendert(feld);
    } else if (feld == felder_[19]) {
        // Limited here already, since typing passes through small numbers: a 1 on the way to 12
        // counts as 3 corners for the moment.
        pw.verlauf_eckenanzahl = uint8_t(std::clamp<double>(platform::runden(feld->Value()), 3, 99));
    }
}

void TWerkzeugoptionen::ecken_geaendert(TFSpinEdit* feld)
{
    auto& a = panelanschluesse();
    // The rubber band of the running input is drawn again (XOR) to remove it.
    if (pw.klickstufe2 == 1 || pw.klickstufe3 == 1) a.gummiband_entfernen(feld == felder_[16] ? 1 : 2);
    // Read and stored only after the band is gone: drawing it a second time removes it only if it
    // has the same corners as the first time.
    const double w = platform::runden(feld->Value());
    // Lines and areas each keep the count their own field shows.
    if (w >= 0 && w <= 255) (feld == felder_[16] ? pw.eckenzahl : tools::werkzeugwerte.flaechen_eckenzahl) = uint8_t(w);
}

void TWerkzeugoptionen::anzahl_geaendert(TFSpinEdit* anzahl, TFSpinEdit* teiler, float& teilung)
{
    // A division ratio has a meaning only for a single line. With a count of 3 the ratio field is
    // disabled and grey and the stored ratio stays as it is; back at 1 it is taken from the field
    // again.
    const bool eins = anzahl->Value() == 1.0f;
    teiler->setEnabled(eins);
    QPalette p = teiler->palette();
    p.setColor(QPalette::Text, eins ? QColor(0, 0, 0) : QColor(192, 192, 192));
    teiler->setPalette(p);
    if (eins) teilung = teiler->Value();
}

void TWerkzeugoptionen::hlanzahlChange()
{
    pw.hilfslinien_anzahl = int32_t(hlanzahl->Value());
    // The ratio field is fetched through feld, which builds it if the count changes before it was
    // needed.
    anzahl_geaendert(hlanzahl, feld(2), pw.hilfslinienteilung);
}

void TWerkzeugoptionen::lanzahlChange()
{
    // The same for the constructed line, with a count, a ratio and a field of its own.
    pw.konstruktion_anzahl = int32_t(lanzahl->Value());
    anzahl_geaendert(lanzahl, feld(7), pw.konstruktionsteilung);
}

// Prepares a length field from world values. With a display factor of 2, limits of 0.01 and 1000
// become 0.02 and 2000, and a world length of 25 is shown as 50.
void TWerkzeugoptionen::laengenfeld_einrichten(int nummer, double min, double max, double welt)
{
    TFSpinEdit* f = feld(nummer);
    const double fs = model::anzeigefaktor();
    f->setMinValue(float(min * fs));
    f->setMaxValue(float(max * fs));
    if (QLabel* l = einheitenlabel_[size_t(nummer)]) l->setText(pw.einheitenname);
    // The world value in the unit and scale of now; nothing is stored back.
    const QSignalBlocker sperre(f);
    // The range above is set first, so the value meets the limits that belong to the current
    // scale. Without the blocked signals feld_geaendert would store the value, shortened by the
    // field's decimals, as the new world length.
    f->setValue(float(welt * fs));
    // The text feld_verlassen compares with to see whether the user changed anything.
    f->setProperty("gezeigt", f->text());
}

// Distances may be negative, so the range lies on both sides of zero.
void TWerkzeugoptionen::initabstandpanel() { laengenfeld_einrichten(3, -100000, 100000, pw.hilfslinienabstand); }

void TWerkzeugoptionen::initabstandpanel2() { laengenfeld_einrichten(5, -10000, 10000, pw.konstruktionsabstand); }

// A chamfer and a rounding radius must be greater than zero, hence the lower limit of 0.01.
void TWerkzeugoptionen::initfasenpanel() { laengenfeld_einrichten(8, 0.01, 1000, pw.fasenlaenge); }

void TWerkzeugoptionen::initabrundenpanel() { laengenfeld_einrichten(9, 0.01, 1000, pw.abrundungsradius); }

// ---- Check boxes, fill mode, freehand ----

void TWerkzeugoptionen::RadioButton1Click() { pw.hilfsgeraden = 0; }
void TWerkzeugoptionen::RadioButton2Click() { pw.hilfsgeraden = 1; }

void TWerkzeugoptionen::HilfsliniencheckboxClick()
{
    pw.hilfslinien_verschiebbar = Hilfsliniencheckbox->isChecked() ? 1 : 0;
}

void TWerkzeugoptionen::CheckBox10Click()
{
    pw.hilfslinien_auf_ebenen = CheckBox10->isChecked() ? 1 : 0;
    // Set before the redraw is asked for, as in RadioGroup3Click, because the setting concerns the
    // whole drawing and not one part of it.
    pw.teilaufbau = 0;
    panelanschluesse().ganz_neu_zeichnen();
}

// Turns list entry and border box into the fill mode, shows the matching side panel and switches
// on the display of what will be drawn.
void TWerkzeugoptionen::ComboBox1Change()
{
    auto& a = panelanschluesse();
    // The old state is kept so that the side panels are touched only when one of them really
    // changes.
    const bool textur_vorher = texturpanel_sichtbar_, schraffur_vorher = schraffurpanel_sichtbar_;
    const bool rand = Randcheckbox->isChecked();
    const int item = ComboBox1->currentIndex();
    switch (item) {
    case 1:
        // The fill mode joins kind and border in one number: solid is 1 without and 4 with a
        // border, hatching 3 and 2, texture 5 and 6.
        pw.fuellmodus = rand ? 2 : 3;
        texturpanel_sichtbar_ = false;
        schraffurpanel_sichtbar_ = true;
        // Pressed only while hatching is switched off in the view; otherwise a new hatched area
        // would not be seen.
        if (pw.sichtbar_schraffuren == 0) a.anzeigeschalter_klick(QStringLiteral("ToolButton15"));
        break;
    case 2:
        pw.fuellmodus = rand ? 6 : 5;
        texturpanel_sichtbar_ = true;
        schraffurpanel_sichtbar_ = false;
        if (pw.sichtbar_texturen == 0) a.anzeigeschalter_klick(QStringLiteral("ToolButton178"));
        break;
    // Both have the same fill mode; pw.flaechen_transparent, set below, tells them apart.
    default: // "einfarbig gefüllt" and "transparent"
        pw.fuellmodus = rand ? 4 : 1;
        texturpanel_sichtbar_ = false;
        schraffurpanel_sichtbar_ = false;
        break;
    }
    transparenzpanel->setVisible(item == 3);
    pw.flaechen_transparent = item == 3 ? 1 : 0;
    if (textur_vorher != texturpanel_sichtbar_ || schraffur_vorher != schraffurpanel_sichtbar_)
        a.seitenpanels_zeigen(schraffurpanel_sichtbar_, texturpanel_sichtbar_);
    // Modes 1, 4, 5 and 6 also need the display of areas, so choosing a texture can press two
    // switches. The other branch is left for the hatched modes 2 and 3.
    if (pw.fuellmodus == 1 || pw.fuellmodus == 4 || pw.fuellmodus == 5 || pw.fuellmodus == 6) {
        if (pw.sichtbar_flaechen == 0) a.anzeigeschalter_klick(QStringLiteral("ToolButton14"));
    } else if (pw.sichtbar_schraffuren == 0) {
        a.anzeigeschalter_klick(QStringLiteral("ToolButton15"));
    }
}

void TWerkzeugoptionen::RandcheckboxClick()
{
    // The border is part of the fill mode, which is therefore worked out again before the two
    // border controls in the attribute bar are shown or hidden.
    ComboBox1Change();
    const bool rand = Randcheckbox->isChecked();
    attribute_->ComboBox3->setVisible(rand);
    attribute_->ComboBox20->setVisible(rand);
}

void TWerkzeugoptionen::TrackBar1Change()
{
    TrackBar1->setToolTip(transparenzhinweis(TrackBar1->value()));
    // Stores the slider position, not a percentage: 15 stands for 75 %.
    pw.transparenzstufe = uint8_t(TrackBar1->value());
    platform::oberflaeche().ereignisse_verarbeiten();
}

void TWerkzeugoptionen::TrackBar3Change()
{
    TrackBar3->setToolTip(transparenzhinweis(TrackBar3->value()));
    // The same scale of 0..20 as for plain areas, kept in a value of its own.
    pw.verlaufstransparenz = uint8_t(TrackBar3->value());
    platform::oberflaeche().ereignisse_verarbeiten();
}

void TWerkzeugoptionen::SpeedButton80Click()
{
    // Shows the pen list and remembers the line as the last freehand tool. The current function
    // number is not changed here.
    attribute_->ComboBox34->setVisible(true);
    tools::palettenwerte.letzte_freihandfunktion = fnr::freihandlinie;
}

void TWerkzeugoptionen::SpeedButton81Click()
{
    // The counterpart to the line: a freehand area has no pen to choose, so the list goes.
    attribute_->ComboBox34->setVisible(false);
    tools::palettenwerte.letzte_freihandfunktion = fnr::freihandflaeche;
}

} // namespace fenster
