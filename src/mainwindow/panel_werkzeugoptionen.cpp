#include "mainwindow/panel_werkzeugoptionen.h"

#include "mainwindow/fensterwerte.h"
#include "platform/forms/fspin.h"
#include "platform/forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/werkzeugpalette.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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

QString transparenzhinweis(int position) { return QStringLiteral("Transparenz %1%").arg(position * 5); }

} // namespace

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

TVariantengruppe::TVariantengruppe(const Tvariantenbeschreibung& b, QWidget* eltern)
    : QGroupBox(QString::fromUtf8(b.titel), eltern), beschreibung(b), knoepfe_(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(b.gruppe));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < b.anzahl; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(b.eintraege[size_t(i)]), this);
        knoepfe_->addButton(r, i);
        zeile->addWidget(r);
    }
    knoepfe_->button(0)->setChecked(true);
    connect(knoepfe_, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

int TVariantengruppe::ItemIndex() const { return knoepfe_->checkedId(); }

void TVariantengruppe::setItemIndex(int i)
{
    if (auto* k = knoepfe_->button(i)) k->setChecked(true);
}

TWerkzeugoptionen::TWerkzeugoptionen(TAttributleiste* attribute, QWidget* eltern)
    : QWidget(eltern), attribute_(attribute)
{
    setObjectName(QStringLiteral("Werkzeugoptionen"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);

    for (const auto& b : variantengruppen()) {
        auto* g = new TVariantengruppe(b, this);
        g->setVisible(false);
        gruppen_.push_back(g);
        zeile->addWidget(g);
        const QString name = QString::fromLatin1(b.gruppe);
        if (name == QLatin1String("RadioGroup3"))
            connect(g, &TVariantengruppe::Click, this, [this] { RadioGroup3Click(); });
        else if (name == QLatin1String("RadioGroup4"))
            connect(g, &TVariantengruppe::Click, this, [this] { RadioGroup4Click(); });
        else if (name == QLatin1String("RadioGroup2"))
            connect(g, &TVariantengruppe::Click, this, [g] { pw.erzeugen_als = uint8_t(g->ItemIndex()); });
        else
            connect(g, &TVariantengruppe::Click, this, [this, g] { variante_geklickt(g); });
    }
    gruppe(QStringLiteral("RadioGroup3"))->setItemIndex(std::clamp(pw.vieleck_definition, 0, 2));
    gruppe(QStringLiteral("RadioGroup4"))->setItemIndex(std::clamp(pw.gefuelltes_vieleck_definition, 0, 2));

    // Option fields: number, range, start value, decimals.
    struct Tfeld {
        int nummer;
        float min, max, start;
        int dezimalen;
        const char* beschriftung;
    };
    const Tfeld felder[] = {
        {1, -360, 360, pw.hilfslinienwinkel, 2, "Winkel zur Referenzlinie:"},
        {2, 0, 0, pw.hilfslinienteilung, 2, "Teilungsverhältnis:"},
        {3, 0, 0, pw.hilfslinienabstand, 4, "Abstand zur Referenzlinie:"},
        {5, 0, 0, pw.konstruktionsabstand, 4, "Abstand zur Referenzlinie:"},
        {6, -360, 360, pw.konstruktionswinkel, 2, "Winkel zur Referenzlinie:"},
        {7, 0, 0, pw.konstruktionsteilung, 2, "Teilungsverhältnis:"},
        {8, 0, 0, 1, 4, "Länge:"},
        {9, 0, 0, 1, 4, "Radius:"},
        {10, 2, 100, 2, 0, "Teilstücke:"},
        {16, 3, 99, 6, 0, "Ecken:"},
        {17, 3, 99, 6, 0, "Ecken:"},
        {19, 3, 99, 6, 0, "Ecken:"},
    };
    for (const auto& f : felder) {
        auto* e = new TFSpinEdit(this);
        e->setObjectName(QStringLiteral("FSpinEdit%1").arg(f.nummer));
        e->setMinValue(f.min);
        e->setMaxValue(f.max);
        e->setPrecision(f.dezimalen);
        e->setValue(f.start);
        felder_[size_t(f.nummer)] = e;
        zeile->addWidget(new QLabel(QString::fromUtf8(f.beschriftung), this));
        zeile->addWidget(e);
    }
    for (auto** a : {&hlanzahl, &lanzahl}) {
        *a = new TFSpinEdit(this);
        (*a)->setObjectName(a == &hlanzahl ? QStringLiteral("hlanzahl") : QStringLiteral("lanzahl"));
        (*a)->setMinValue(1);
        (*a)->setMaxValue(99);
        (*a)->setPrecision(0);
        (*a)->setValue(1);
        zeile->addWidget(*a);
    }
    for (TFSpinEdit* e : felder_) {
        if (!e) continue;
        e->installEventFilter(new Tfokusmelder(e, [this, e] { FSpinEdit1Enter(e); }));
        connect(e, &TFSpinEdit::verlassen, this, [this, e] { feld_verlassen(e); });
        connect(e, &QLineEdit::textChanged, this, [this, e] { feld_geaendert(e); });
    }
    for (TFSpinEdit* e : {hlanzahl, lanzahl}) {
        e->installEventFilter(new Tfokusmelder(e, [this, e] { FSpinEdit1Enter(e); }));
        // Leaving a count field evaluates the guide-line ratio field.
        connect(e, &TFSpinEdit::verlassen, this, [this] { feld_verlassen(felder_[2]); });
    }
    connect(hlanzahl, &QLineEdit::textChanged, this, [this] { hlanzahlChange(); });
    connect(lanzahl, &QLineEdit::textChanged, this, [this] { lanzahlChange(); });

    RadioButton1 = new QRadioButton(QStringLiteral("Hilfstrecken"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Hilfsgeraden"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    (pw.hilfsgeraden ? RadioButton2 : RadioButton1)->setChecked(true);
    Hilfsliniencheckbox = new QCheckBox(QStringLiteral("verschiebbare Hilfslinien"), this);
    Hilfsliniencheckbox->setObjectName(QStringLiteral("Hilfsliniencheckbox"));
    Hilfsliniencheckbox->setChecked(pw.hilfslinien_verschiebbar == 1);
    CheckBox10 = new QCheckBox(QStringLiteral("Hilfslinien auf Ebenen"), this);
    CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
    CheckBox10->setChecked(pw.hilfslinien_auf_ebenen == 1);
    CheckBox15 = new QCheckBox(QStringLiteral("Eigenschaften übernehmen"), this);
    CheckBox15->setObjectName(QStringLiteral("CheckBox15"));
    CheckBox15->setChecked(pw.eigenschaften_uebernehmen == 1);
    RadioButton7 = new QRadioButton(QStringLiteral("Löschen"), this);
    RadioButton7->setObjectName(QStringLiteral("RadioButton7"));
    RadioButton8 = new QRadioButton(QStringLiteral("Ändern"), this);
    RadioButton8->setObjectName(QStringLiteral("RadioButton8"));
    RadioButton7->setChecked(true);
    auto* werkzeuggruppe = new QButtonGroup(this);
    werkzeuggruppe->addButton(RadioButton7);
    werkzeuggruppe->addButton(RadioButton8);
    auto* hilfsgruppe = new QButtonGroup(this);
    hilfsgruppe->addButton(RadioButton1);
    hilfsgruppe->addButton(RadioButton2);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("einfarbig gefüllt"), QStringLiteral("mit Schraffur"),
                         QStringLiteral("mit Textur"), QStringLiteral("transparent")});
    Randcheckbox = new QCheckBox(QStringLiteral("Rand"), this);
    Randcheckbox->setObjectName(QStringLiteral("Randcheckbox"));
    transparenzpanel = new QWidget(this);
    transparenzpanel->setObjectName(QStringLiteral("transparenzpanel"));
    {
        auto* t = new QHBoxLayout(transparenzpanel);
        t->setContentsMargins(0, 0, 0, 0);
        TrackBar1 = new QSlider(Qt::Horizontal, transparenzpanel);
        TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
        TrackBar1->setRange(0, 20);
        TrackBar1->setValue(10);
        TrackBar1->setToolTip(transparenzhinweis(10));
        t->addWidget(new QLabel(QStringLiteral("0%"), transparenzpanel));
        t->addWidget(TrackBar1);
        t->addWidget(new QLabel(QStringLiteral("100%"), transparenzpanel));
    }
    transparenzpanel->setVisible(false);
    TrackBar3 = new QSlider(Qt::Horizontal, this);
    TrackBar3->setObjectName(QStringLiteral("TrackBar3"));
    TrackBar3->setRange(0, 20);
    TrackBar3->setValue(0);
    TrackBar3->setToolTip(transparenzhinweis(0));
    SpeedButton80 = new QToolButton(this);
    SpeedButton80->setObjectName(QStringLiteral("SpeedButton80"));
    SpeedButton80->setToolTip(QStringLiteral("Freihandlinie"));
    SpeedButton81 = new QToolButton(this);
    SpeedButton81->setObjectName(QStringLiteral("SpeedButton81"));
    SpeedButton81->setToolTip(QStringLiteral("Freihandfläche"));
    CheckBox25 = new QCheckBox(QStringLiteral("glätten"), this);
    CheckBox25->setObjectName(QStringLiteral("CheckBox25"));
    CheckBox25->setChecked(pw.freihand_glaetten == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, Hilfsliniencheckbox, CheckBox10,
                                                      CheckBox15, RadioButton7, RadioButton8, ComboBox1, Randcheckbox,
                                                      transparenzpanel, TrackBar3, SpeedButton80, SpeedButton81,
                                                      CheckBox25})
        zeile->addWidget(w);

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(Hilfsliniencheckbox, &QCheckBox::clicked, this, [this] { HilfsliniencheckboxClick(); });
    connect(CheckBox10, &QCheckBox::clicked, this, [this] { CheckBox10Click(); });
    connect(CheckBox15, &QCheckBox::clicked, this, [this] { pw.eigenschaften_uebernehmen = CheckBox15->isChecked(); });
    connect(RadioButton7, &QRadioButton::clicked, this, [] { pw.werkzeug_aendern = 0; });
    connect(RadioButton8, &QRadioButton::clicked, this, [] { pw.werkzeug_aendern = 1; });
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Randcheckbox, &QCheckBox::clicked, this, [this] { RandcheckboxClick(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar3, &QSlider::valueChanged, this, [this] { TrackBar3Change(); });
    connect(SpeedButton80, &QToolButton::clicked, this, [this] { SpeedButton80Click(); });
    connect(SpeedButton81, &QToolButton::clicked, this, [this] { SpeedButton81Click(); });
    connect(CheckBox25, &QCheckBox::clicked, this, [this] { pw.freihand_glaetten = CheckBox25->isChecked(); });
}

TVariantengruppe* TWerkzeugoptionen::gruppe(const QString& name) const
{
    for (auto* g : gruppen_)
        if (g->objectName() == name) return g;
    return nullptr;
}

TVariantengruppe* TWerkzeugoptionen::gruppe_zu_knopf(const QString& knopf) const
{
    for (auto* g : gruppen_)
        if (g->beschreibung.knopf && knopf == QLatin1String(g->beschreibung.knopf)) return g;
    return nullptr;
}

int TWerkzeugoptionen::variantenfunktion(const QString& knopf) const
{
    const auto* g = gruppe_zu_knopf(knopf);
    if (!g) return 0;
    return g->beschreibung.nummern[size_t(std::clamp(g->ItemIndex(), 0, g->beschreibung.anzahl - 1))];
}

TFSpinEdit* TWerkzeugoptionen::feld(int nummer) const
{
    return nummer >= 0 && nummer < int(felder_.size()) ? felder_[size_t(nummer)] : nullptr;
}

void TWerkzeugoptionen::felder_fuer_funktion(int n)
{
    auto in = [n](std::initializer_list<int> m) { return std::find(m.begin(), m.end(), n) != m.end(); };
    const bool flaeche = in({fnr::flaeche_polygon, fnr::flaeche_rechteck, fnr::flaeche_vollkreis, fnr::flaeche_ellipse, fnr::flaeche_kreisbogen, fnr::flaeche_kreisbogen_uhrzeigersinn, fnr::flaeche_ellipsenbogen, fnr::flaeche_ellipsenbogen_uhrzeigersinn, fnr::flaeche_ring, fnr::flaeche_ringsegment, fnr::flaeche_vollkreis_3punkte, fnr::flaeche_kreisbogen_3punkte, fnr::flaeche_ellipse_rechteck, fnr::flaeche_unbelegt, fnr::flaeche_bezierkurve, fnr::flaeche_spline, fnr::flaeche_vieleck, fnr::flaeche_kreissegment, fnr::flaeche_stern, fnr::flaeche_parallelogramm, fnr::flaeche_konus, fnr::flaeche_rechteck_mittelpunkt, fnr::flaeche_vollkreis_durchmesser});
    const bool hilfslinie = n >= fnr::hilfslinie_horizontal && n <= fnr::hilfslinie_konzentrisch_abstand;
    const bool verlauf = n >= fnr::verlauf_linear && n <= fnr::verlauf_zwei_polygone;
    auto sichtbar = [&](const QWidget* w) {
        const QString name = w->objectName();
        if (auto* g = qobject_cast<const TVariantengruppe*>(w)) {
            const auto& b = g->beschreibung;
            if (name == QLatin1String("RadioGroup2")) return in({fnr::rechteck, fnr::polygonzug, fnr::vieleck, fnr::parallelogramm, fnr::konus, fnr::stern, fnr::rechteck_mittelpunkt});
            if (name == QLatin1String("RadioGroup10")) return n == fnr::polygonzug && pw.mehrfachlinie_aktiv == 1;
            if (name == QLatin1String("RadioGroup9") || name == QLatin1String("RadioGroup18") ||
                name == QLatin1String("RadioGroup3") || name == QLatin1String("RadioGroup4"))
                return n == b.nummern[0];
            for (int i = 0; i < b.anzahl; ++i)
                if (b.nummern[size_t(i)] == n) return true;
            return false;
        }
        if (w == felder_[1]) return n == fnr::hilfslinie_winklig;
        if (w == felder_[2] || w == hlanzahl) return n == fnr::hilfslinie_mittig;
        if (w == felder_[3]) return n == fnr::hilfslinie_parallel_abstand || n == fnr::hilfslinie_konzentrisch_abstand;
        if (w == felder_[5]) return n == fnr::parallele_abstand || n == fnr::konzentrischer_bogen_abstand;
        if (w == felder_[6]) return n == fnr::winkel_konstruieren;
        if (w == felder_[7] || w == lanzahl) return n == fnr::mittige_linie;
        if (w == felder_[8]) return n == fnr::befasen;
        if (w == felder_[9]) return n == fnr::abrunden;
        if (w == felder_[10]) return n == fnr::linie_teilen;
        if (w == felder_[16]) return n == fnr::vieleck || n == fnr::stern;
        if (w == felder_[17]) return n == fnr::flaeche_vieleck || n == fnr::flaeche_konus;
        if (w == felder_[19]) return verlauf;
        if (w == RadioButton1 || w == RadioButton2 || w == Hilfsliniencheckbox || w == CheckBox10) return hilfslinie;
        if (w == CheckBox15) return n == fnr::abrunden || n == fnr::befasen;
        if (w == RadioButton7 || w == RadioButton8) return n == fnr::linienteilstueck_bearbeiten || n == fnr::kreisausschnitt_bearbeiten;
        if (w == ComboBox1 || w == Randcheckbox) return flaeche;
        if (w == transparenzpanel) return flaeche && ComboBox1->currentIndex() == 3;
        if (w == TrackBar3) return verlauf;
        if (w == SpeedButton80 || w == SpeedButton81 || w == CheckBox25) return n == fnr::freihandlinie || n == fnr::freihandflaeche;
        return w->isVisibleTo(this);
    };
    QLayout* zeile = layout();
    for (int i = 0; i < zeile->count(); ++i) {
        QWidget* w = zeile->itemAt(i)->widget();
        if (!w) continue;
        if (qobject_cast<QLabel*>(w) && i + 1 < zeile->count()) {
            if (QWidget* feld = zeile->itemAt(i + 1)->widget()) w->setVisible(sichtbar(feld));
            continue;
        }
        w->setVisible(sichtbar(w));
    }
}

// ---- Variant groups ----

void TWerkzeugoptionen::variante_geklickt(TVariantengruppe* g)
{
    auto& a = panelanschluesse();
    const auto& b = g->beschreibung;
    const QString knopf = QString::fromLatin1(b.knopf);
    const int item = std::clamp(g->ItemIndex(), 0, b.anzahl - 1);
    a.werkzeugknopf_bild(knopf, b.bilder[size_t(item)]);
    if (g->isVisible()) {
        // The button's own handler recomputes the number; without one the
        // number changes here, and the input already under way goes on.
        if (!a.werkzeugknopf_klick(knopf)) {
            if (knopf == QLatin1String("ToolButton49")) pw.mehrfachpolygonzug_geschlossen = uint8_t(item);
            else if (knopf == QLatin1String("ToolButton85")) pw.splinemodus = uint8_t(item);
            else if (knopf == QLatin1String("ToolButton127")) pw.splinedefinition = uint8_t(item);
            pw.funktionsnummer = int16_t(b.nummern[size_t(item)]);
        }
    }
    bool unten = false;
    for (int i = 0; i < b.anzahl; ++i) unten = unten || pw.funktionsnummer == b.nummern[size_t(i)];
    if (knopf == QLatin1String("ToolButton49")) unten = pw.funktionsnummer == fnr::polygonzug && pw.mehrfachlinie_aktiv == 1;
    a.werkzeugknopf_stellen(knopf, unten);
}

void TWerkzeugoptionen::RadioGroup3Click()
{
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
    pw.vieleck_definition = g->ItemIndex();
    panelanschluesse().werkzeugknopf_bild(QStringLiteral("ToolButton48"), g->beschreibung.bilder[size_t(g->ItemIndex())]);
    panelanschluesse().werkzeugknopf_stellen(QStringLiteral("ToolButton48"), pw.funktionsnummer == fnr::vieleck);
}

void TWerkzeugoptionen::RadioGroup4Click()
{
    auto* g = gruppe(QStringLiteral("RadioGroup4"));
    pw.gefuelltes_vieleck_definition = g->ItemIndex();
    panelanschluesse().werkzeugknopf_bild(QStringLiteral("ToolButton112"), g->beschreibung.bilder[size_t(g->ItemIndex())]);
    panelanschluesse().werkzeugknopf_stellen(QStringLiteral("ToolButton112"), pw.funktionsnummer == fnr::flaeche_vieleck);
}

void TWerkzeugoptionen::werkzeugknopf_rechtsklick(const QString& knopf)
{
    auto* g = gruppe_zu_knopf(knopf);
    if (!g) return;
    g->setItemIndex((g->ItemIndex() + 1) % g->beschreibung.anzahl);
    const QString name = g->objectName();
    if (name == QLatin1String("RadioGroup3")) RadioGroup3Click();
    else if (name == QLatin1String("RadioGroup4")) RadioGroup4Click();
    else variante_geklickt(g);
}

// ---- Fields ----

double TWerkzeugoptionen::ebenenskala()
{
    const int e = pw.aktuelle_ebene;
    const double s = e >= 1 && e < int(pw.ebenenmassstab.size()) ? pw.ebenenmassstab[size_t(e)] : 0;
    return s != 0 ? s : pw.massstab;
}

void TWerkzeugoptionen::FSpinEdit1Enter(TFSpinEdit* feld)
{
    fensterwerte.winkelfeld_wird_gesetzt = 0;
    for (int n = 1; n < int(felder_.size()); ++n)
        if (felder_[size_t(n)] == feld && hat_altwert(n)) fensterwerte.eingabefeld_altwerte[size_t(n)] = feld->Value();
    panelanschluesse().shortcuts_aus();
    fensterwerte.eingabefeld_aktiv = 1;
}

void TWerkzeugoptionen::feld_verlassen(TFSpinEdit* feld)
{
    panelanschluesse().shortcuts_ein();
    const double f = pw.einheitenfaktor, s = ebenenskala(), m = pw.massstab;
    if (feld == felder_[1]) {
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
        feld->setValue(float(platform::runden(feld->Value())));
        pw.teilstueckanzahl = int32_t(platform::runden(feld->Value()));
    } else if (feld == felder_[8] || feld == felder_[9]) {
        zahleneingabe_pruefen(feld, 0.01 * f * m, 10000 * f * m);
        const double welt = double(feld->Value()) / s / f;
        (feld == felder_[8] ? pw.fasenlaenge : pw.abrundungsradius) = welt;
    }
}

void TWerkzeugoptionen::feld_geaendert(TFSpinEdit* feld)
{
    if (feld == felder_[2]) pw.hilfslinienteilung = feld->Value();
    else if (feld == felder_[7]) pw.konstruktionsteilung = feld->Value();
    else if (feld == felder_[3]) pw.hilfslinienabstand = feld->Value();
    else if (feld == felder_[5]) {
        fensterwerte.konstruktionsabstand_anzeige = feld->Value();
        pw.konstruktionsabstand = feld->Value();
        fensterwerte.konstruktionsabstand_welt = double(feld->Value()) / pw.einheitenfaktor / ebenenskala();
    } else if (feld == felder_[16] || feld == felder_[17]) {
        ecken_geaendert(feld);
    } else if (feld == felder_[19]) {
        pw.verlauf_eckenanzahl = uint8_t(std::clamp<double>(platform::runden(feld->Value()), 3, 99));
    }
}

void TWerkzeugoptionen::ecken_geaendert(TFSpinEdit* feld)
{
    auto& a = panelanschluesse();
    // The rubber band of the running input is drawn again (XOR) to remove it.
    if (pw.klickstufe2 == 1 || pw.klickstufe3 == 1) a.gummiband_entfernen(feld == felder_[16] ? 1 : 2);
    const double w = platform::runden(feld->Value());
    if (w >= 0 && w <= 255) pw.eckenzahl = uint8_t(w);
}

void TWerkzeugoptionen::anzahl_geaendert(TFSpinEdit* anzahl, TFSpinEdit* teiler, float& teilung)
{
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
    anzahl_geaendert(hlanzahl, felder_[2], pw.hilfslinienteilung);
}

void TWerkzeugoptionen::lanzahlChange()
{
    pw.konstruktion_anzahl = int32_t(lanzahl->Value());
    anzahl_geaendert(lanzahl, felder_[7], pw.konstruktionsteilung);
}

void TWerkzeugoptionen::initabstandpanel()
{
    const double g = 100000 * pw.einheitenfaktor * ebenenskala();
    felder_[3]->setMinValue(float(-g));
    felder_[3]->setMaxValue(float(g));
    felder_[3]->setToolTip(pw.einheitenname);
}

void TWerkzeugoptionen::initabstandpanel2()
{
    const double g = 10000 * pw.einheitenfaktor * ebenenskala();
    felder_[5]->setMinValue(float(-g));
    felder_[5]->setMaxValue(float(g));
    felder_[5]->setToolTip(pw.einheitenname);
}

void TWerkzeugoptionen::initfasenpanel()
{
    const double fs = pw.einheitenfaktor * ebenenskala();
    felder_[8]->setMinValue(float(0.01 * fs));
    felder_[8]->setMaxValue(float(1000 * fs));
    felder_[8]->setToolTip(pw.einheitenname);
    const QSignalBlocker sperre(felder_[8]);
    felder_[8]->setValue(float(pw.fasenlaenge * fs));
}

void TWerkzeugoptionen::initabrundenpanel()
{
    const double fs = pw.einheitenfaktor * ebenenskala();
    felder_[9]->setMinValue(float(0.01 * fs));
    felder_[9]->setMaxValue(float(1000 * fs));
    felder_[9]->setToolTip(pw.einheitenname);
    const QSignalBlocker sperre(felder_[9]);
    felder_[9]->setValue(float(pw.abrundungsradius * fs));
}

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
    pw.teilaufbau = 0;
    panelanschluesse().ganz_neu_zeichnen();
}

void TWerkzeugoptionen::ComboBox1Change()
{
    auto& a = panelanschluesse();
    const bool textur_vorher = texturpanel_sichtbar_, schraffur_vorher = schraffurpanel_sichtbar_;
    const bool rand = Randcheckbox->isChecked();
    const int item = ComboBox1->currentIndex();
    switch (item) {
    case 1:
        pw.fuellmodus = rand ? 2 : 3;
        texturpanel_sichtbar_ = false;
        schraffurpanel_sichtbar_ = true;
        if (pw.sichtbar_schraffuren == 0) a.anzeigeschalter_klick(QStringLiteral("ToolButton15"));
        break;
    case 2:
        pw.fuellmodus = rand ? 6 : 5;
        texturpanel_sichtbar_ = true;
        schraffurpanel_sichtbar_ = false;
        if (pw.sichtbar_texturen == 0) a.anzeigeschalter_klick(QStringLiteral("ToolButton178"));
        break;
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
    if (pw.fuellmodus == 1 || pw.fuellmodus == 4 || pw.fuellmodus == 5 || pw.fuellmodus == 6) {
        if (pw.sichtbar_flaechen == 0) a.anzeigeschalter_klick(QStringLiteral("ToolButton14"));
    } else if (pw.sichtbar_schraffuren == 0) {
        a.anzeigeschalter_klick(QStringLiteral("ToolButton15"));
    }
}

void TWerkzeugoptionen::RandcheckboxClick()
{
    ComboBox1Change();
    const bool rand = Randcheckbox->isChecked();
    attribute_->ComboBox3->setVisible(rand);
    attribute_->ComboBox20->setVisible(rand);
}

void TWerkzeugoptionen::TrackBar1Change()
{
    TrackBar1->setToolTip(transparenzhinweis(TrackBar1->value()));
    pw.transparenzstufe = uint8_t(TrackBar1->value());
    platform::oberflaeche().ereignisse_verarbeiten();
}

void TWerkzeugoptionen::TrackBar3Change()
{
    TrackBar3->setToolTip(transparenzhinweis(TrackBar3->value()));
    pw.verlaufstransparenz = uint8_t(TrackBar3->value());
    platform::oberflaeche().ereignisse_verarbeiten();
}

void TWerkzeugoptionen::SpeedButton80Click()
{
    attribute_->ComboBox34->setVisible(true);
    tools::palettenwerte.letzte_freihandfunktion = fnr::freihandlinie;
}

void TWerkzeugoptionen::SpeedButton81Click()
{
    attribute_->ComboBox34->setVisible(false);
    tools::palettenwerte.letzte_freihandfunktion = fnr::freihandflaeche;
}

} // namespace fenster
