// TFenster: the four numeric transform panels of the pointer bar (rotate,
// move, scale, mirror by typed values) with the XOR preview of the
// selection while the values change.

#include "model/befehlszustand.h"
#include "forms/fspin.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "input/flaeche.h"
#include "model/auswahl.h"
#include "model/funktionen.h"
#include "model/kopien.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "picking/zeiger.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/werkzeugpalette.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace fnr = model::fnr;

using model::pw;

namespace {

// What the panels keep between their handlers: the selection box's real
// size the absolute scale reads against, the scale field typed last, and
// the chosen centre and fix point, which stay for the next opening.
struct Ttransformwerte {
    double bezugsbreite = 0, bezugshoehe = 0;
    uint8_t hoehe_zuletzt_geaendert = 0;
    int drehpunktart = 0, fixpunktart = 0;
    // An axis was chosen: one along world y = 0 is an axis too.
    bool spiegelachse_gewaehlt = false;
};
Ttransformwerte transformwerte;

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(transformwerte)

namespace {

// Scale of the current layer, else the drawing's.
double massstab()
{
    const double s = pw.ebenenmassstab[pw.aktuelle_ebene];
    return s != 0 ? s : pw.massstab;
}
double einheit() { return pw.einheitenfaktor != 0 ? pw.einheitenfaktor : 1; }

// Reference points of the selection box (0 centre, 1..8 corners and
// middles, 9 the origin, 10 the reference point).
void bezugspunkt(int art, double& x, double& y)
{
    const model::Trechteck& r = pw.auswahlrahmen;
    const double mx = (r.min_x + r.max_x) / 2, my = (r.min_y + r.max_y) / 2;
    switch (art) {
    case 1: x = r.min_x, y = r.min_y; break;
    case 2: x = r.max_x, y = r.min_y; break;
    case 3: x = mx, y = r.min_y; break;
    case 4: x = r.min_x, y = r.max_y; break;
    case 5: x = r.max_x, y = r.max_y; break;
    case 6: x = mx, y = r.max_y; break;
    case 7: x = r.min_x, y = my; break;
    case 8: x = r.max_x, y = my; break;
    case 9: x = pw.nullpunkt_x, y = pw.nullpunkt_y; break;
    case 10: x = pw.referenzpunkt_x * pw.zoomfaktor, y = pw.referenzpunkt_y * pw.zoomfaktor; break;
    default: x = mx, y = my; break;
    }
}

// The typed offsets as world offsets, turned with the user coordinate system.
void weltversatz(double& ox, double& oy)
{
    const double a = pw.verschiebung_x, b = pw.verschiebung_y;
    const double phi = pw.koordinatendrehung * M_PI / 180;
    ox = a * std::cos(phi) + b * std::sin(phi);
    oy = -a * std::sin(phi) + b * std::cos(phi);
}

bool vorschau_gezeigt()
{
    switch (pw.funktionsnummer) {
    // A full turn either way shows nothing: drawn with the exclusive-or pen
    // over the selection, it wiped the selection off the screen.
    case fnr::drehen: return std::fmod(pw.drehwinkel, 360.0f) != 0;
    case fnr::panel_verschieben: return pw.verschiebung_x != 0 || pw.verschiebung_y != 0;
    case fnr::panel_skalieren: return pw.skalierfaktor_x != 1 || pw.skalierfaktor_y != 1;
    case fnr::panel_spiegeln: return transformwerte.spiegelachse_gewaehlt;
    default: return false;
    }
}

// Only the selection's box where the evaluation found the outlines too slow.
bool kastenvorschau()
{
    const model::Tmodellwerte& m = model::modellwerte;
    switch (pw.funktionsnummer) {
    case fnr::drehen: return m.einfache_drehvorschau;
    case fnr::panel_spiegeln: return m.einfache_spiegelvorschau;
    default: return m.einfache_verschiebevorschau;
    }
}

void vorschau_zeichnen()
{
    if (kastenvorschau()) {
        // The box moves by the offset the move itself takes (turned with
        // the user's coordinate system).
        const double vx = pw.verschiebung_x, vy = pw.verschiebung_y;
        if (pw.funktionsnummer == fnr::panel_verschieben) weltversatz(pw.verschiebung_x, pw.verschiebung_y);
        picking::auswahlrahmen_vorschau_zeichnen();
        pw.verschiebung_x = vx;
        pw.verschiebung_y = vy;
    } else if (pw.funktionsnummer == fnr::panel_verschieben) {
        double ox, oy;
        weltversatz(ox, oy);
        picking::auswahl_vorschau_zeichnen(ox / pw.zoomfaktor, oy / pw.zoomfaktor);
    } else {
        picking::auswahl_vorschau_zeichnen(0, 0);
    }
}

// Erases the preview under the old values, changes them, draws it anew.
template <class F>
void vorschau_aendern(F&& aenderung)
{
    if (vorschau_gezeigt()) vorschau_zeichnen();
    aenderung();
    if (vorschau_gezeigt()) vorschau_zeichnen();
}

QDoubleSpinBox* zahlfeld(const char* name, double min, double max, double wert)
{
    auto* f = new fenster::TZahlfeld;
    f->setObjectName(QString::fromLatin1(name));
    f->setDecimals(4);
    f->setRange(min, max);
    f->setValue(wert);
    return f;
}

QLabel* einheitenlabel(const char* name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void skalierlabels(QDoubleSpinBox* breite, const QString& text)
{
    QWidget* panel = breite->parentWidget();
    for (const char* n : {"Label46", "Label48"})
        if (auto* l = panel->findChild<QLabel*>(QLatin1String(n))) l->setText(text);
}

// Percent of the selection's size, within 1 % and 1000 %.
void skalierfelder_relativ(QDoubleSpinBox* breite, QDoubleSpinBox* hoehe)
{
    for (auto [feld, faktor] : {std::pair{breite, pw.skalierfaktor_x}, std::pair{hoehe, pw.skalierfaktor_y}}) {
        const QSignalBlocker sperre(feld);
        feld->setRange(1, 1000);
        feld->setValue(faktor * 100);
    }
    skalierlabels(breite, QStringLiteral("%"));
}

// The new real size in the display unit, unbounded.
void skalierfelder_absolut(QDoubleSpinBox* breite, QDoubleSpinBox* hoehe)
{
    const std::pair<QDoubleSpinBox*, double> felder[] = {
        {breite, transformwerte.bezugsbreite * pw.skalierfaktor_x},
        {hoehe, transformwerte.bezugshoehe * pw.skalierfaktor_y}};
    for (auto [feld, wert] : felder) {
        const QSignalBlocker sperre(feld);
        feld->setRange(-1e9, 1e9);
        feld->setValue(wert);
    }
    skalierlabels(breite, pw.einheitenname);
}

} // namespace

QList<QAction*> TFenster::transformpanels_vormerken()
{
    // The four opening buttons.
    const struct {
        const char *name, *hinweis, *text, *panel;
        uint16_t funktion;
    } oeffner[] = {{"Toolbutton36", "Verschieben", "⇄", "Verschiebenpanel", fnr::panel_verschieben},
                   {"Toolbutton72", "Skalieren", "⤢", "Skalierenpanel", fnr::panel_skalieren},
                   {"Toolbutton77", "Drehen", "⟳", "Drehpanel", fnr::drehen},
                   {"Toolbutton146", "Spiegeln", "⇋", "Spiegelnpanel", fnr::panel_spiegeln}};
    QList<QAction*> knoepfe;
    for (const auto& o : oeffner) {
        QAction* a = neue_schaltflaeche(nullptr, o.name, QString::fromUtf8(o.hinweis), QString::fromUtf8(o.text));
        const QString name = QString::fromLatin1(o.panel);
        const uint16_t f = o.funktion;
        connect(a, &QAction::triggered, this, [this, name, f] { transformpanel_oeffnen(name, f); });
        knoepfe << a;
    }
    transformpanel_abbrechen = [this] {
        if (vorschau_gezeigt()) vorschau_zeichnen();
        transformpanel_schliessen();
    };
    return knoepfe;
}

void TFenster::transformpanels_aufbauen(QToolBar& leiste)
{
    auto panel = [&](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(2, 0, 2, 0);
        QAction* a = leiste.addWidget(w);
        a->setVisible(false);
        transformpanels_.insert(QString::fromLatin1(name), a);
        return l;
    };
    auto knopf = [](QHBoxLayout* l, const char* name, const char* text) {
        auto* k = new QToolButton;
        k->setObjectName(QString::fromLatin1(name));
        k->setText(QString::fromUtf8(text));
        k->setToolTip(QString::fromUtf8(text));
        l->addWidget(k);
        return k;
    };

    // ---- rotate ----
    QHBoxLayout* l = panel("Drehpanel");
    auto* winkel = zahlfeld("FSpinEdit11", -360, 360, 0);
    winkel->setToolTip(QStringLiteral("Drehwinkel"));
    l->addWidget(winkel);
    auto* regler = new QSlider(Qt::Horizontal);
    regler->setObjectName(QStringLiteral("TrackBar4"));
    regler->setRange(-180, 180);
    regler->setPageStep(10);
    l->addWidget(regler);
    const int vorgaben[] = {-180, -90, -45, -30, 0, 30, 45, 90, 180};
    for (int i = 0; i < 9; ++i) {
        const int w = vorgaben[i];
        auto* k = knopf(l, QStringLiteral("SpeedButton%1").arg(14 + i).toLatin1().constData(),
                        QByteArray::number(w).constData());
        connect(k, &QToolButton::clicked, winkel, [winkel, w] { winkel->setValue(w); });
    }
    auto* drehpunkt = new QComboBox;
    drehpunkt->setObjectName(QStringLiteral("Image15"));
    drehpunkt->setToolTip(QStringLiteral("Drehpunkt festlegen"));
    drehpunkt->addItems({QStringLiteral("Mitte"), QStringLiteral("oben links"), QStringLiteral("oben rechts"),
                         QStringLiteral("oben Mitte"), QStringLiteral("unten links"), QStringLiteral("unten rechts"),
                         QStringLiteral("unten Mitte"), QStringLiteral("links Mitte"), QStringLiteral("rechts Mitte"),
                         QStringLiteral("Nullpunkt"), QStringLiteral("Referenzpunkt")});
    l->addWidget(drehpunkt);
    auto* drehkopie = new QCheckBox(QStringLiteral("Kopie erzeugen"));
    drehkopie->setObjectName(QStringLiteral("CheckBox12"));
    l->addWidget(drehkopie);
    auto* schraffur_drehen = new QCheckBox(QStringLiteral("Schraffuren drehen"));
    schraffur_drehen->setObjectName(QStringLiteral("CheckBox19"));
    l->addWidget(schraffur_drehen);
    connect(winkel, &QDoubleSpinBox::valueChanged, this, [regler](double w) {
        pw.funktionsnummer = fnr::drehen;
        const QSignalBlocker sperre(regler);
        regler->setValue(platform::runden(w));
        vorschau_aendern([w] { pw.drehwinkel = float(-w); });
    });
    connect(regler, &QSlider::valueChanged, winkel, [winkel](int w) { winkel->setValue(w); });
    connect(drehpunkt, &QComboBox::activated, this, [](int art) {
        transformwerte.drehpunktart = art;
        vorschau_aendern([art] { bezugspunkt(art, pw.drehpunkt_x, pw.drehpunkt_y); });
    });
    connect(knopf(l, "SpeedButton23", "Drehung ausführen"), &QToolButton::clicked, this,
            [this, drehkopie, schraffur_drehen, drehpanel = l->parentWidget()] {
                // The angle as typed, a formula worked out; nothing unseen.
                if (!fenster::zahlfelder_uebernehmen(drehpanel)) return;
                if (vorschau_gezeigt()) vorschau_zeichnen();
                if (pw.drehwinkel != 360 && pw.drehwinkel != 0) {
                    transform_ausfuehren(drehkopie->isChecked(), [schraffur_drehen] {
                        model::auswahl_drehen(schraffur_drehen->isChecked() ? 1 : 0, pw.drehpunkt_x,
                                              pw.drehpunkt_y, -pw.drehwinkel,
                                              !model::fnr::stuetzpunkte_bleiben(pw.funktionsnummer));
                    });
                }
                transformpanel_schliessen();
            });
    connect(knopf(l, "SpeedButton24", "Drehung abbrechen"), &QToolButton::clicked, this,
            [this] { transformpanel_abbrechen(); });

    // ---- move ----
    l = panel("Verschiebenpanel");
    auto* xv = zahlfeld("FSpinEdit12", -1e9, 1e9, 0);
    auto* xv_label = new QLabel(QStringLiteral("XV:"));
    xv_label->setBuddy(xv);
    l->addWidget(xv_label);
    l->addWidget(xv);
    l->addWidget(einheitenlabel("Label42", pw.einheitenname));
    auto* yv = zahlfeld("FSpinEdit13", -1e9, 1e9, 0);
    auto* yv_label = new QLabel(QStringLiteral("YV:"));
    yv_label->setBuddy(yv);
    l->addWidget(yv_label);
    l->addWidget(yv);
    l->addWidget(einheitenlabel("Label44", pw.einheitenname));
    auto* verschiebekopie = new QCheckBox(QStringLiteral("Kopie erzeugen"));
    verschiebekopie->setObjectName(QStringLiteral("CheckBox13"));
    l->addWidget(verschiebekopie);
    connect(xv, &QDoubleSpinBox::valueChanged, this,
            [](double v) { vorschau_aendern([v] { pw.verschiebung_x = v / einheit() / massstab(); }); });
    connect(yv, &QDoubleSpinBox::valueChanged, this,
            [](double v) { vorschau_aendern([v] { pw.verschiebung_y = -v / einheit() / massstab(); }); });
    QWidget* verschiebenpanel = l->parentWidget();
    connect(knopf(l, "SpeedButton25", "Verschieben ausführen"), &QToolButton::clicked, this,
            [this, verschiebekopie, verschiebenpanel] {
        if (!fenster::zahlfelder_uebernehmen(verschiebenpanel)) return;
        if (pw.verschiebung_x != 0 || pw.verschiebung_y != 0) {
            if (vorschau_gezeigt()) vorschau_zeichnen();
            double ox, oy;
            weltversatz(ox, oy);
            transform_ausfuehren(verschiebekopie->isChecked(), [ox, oy] { model::auswahl_verschieben(ox, oy); });
        }
        transformpanel_schliessen();
    });
    connect(knopf(l, "SpeedButton26", "Verschieben abbrechen"), &QToolButton::clicked, this,
            [this] { transformpanel_abbrechen(); });

    // ---- scale ----
    l = panel("Skalierenpanel");
    l->addWidget(new QLabel(QStringLiteral("B:")));
    auto* breite = zahlfeld("FSpinEdit14", 1, 1000, 100);
    breite->setToolTip(QStringLiteral("Neue Breite"));
    l->addWidget(breite);
    QLabel* einheiten[] = {einheitenlabel("Label46", QStringLiteral("%")), einheitenlabel("Label48", QStringLiteral("%"))};
    // Room for the longest unit name, so that a change of mode moves nothing.
    for (QLabel* e : einheiten) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("mls")));
    l->addWidget(einheiten[0]);
    l->addWidget(new QLabel(QStringLiteral("H:")));
    auto* hoehe = zahlfeld("FSpinEdit15", 1, 1000, 100);
    hoehe->setToolTip(QStringLiteral("Neue Höhe"));
    l->addWidget(hoehe);
    l->addWidget(einheiten[1]);
    // As wide as a length needs, so that the mode buttons stay put when clicked.
    for (QDoubleSpinBox* f : {breite, hoehe}) f->setMinimumWidth(xv->sizeHint().width());
    auto* relativ = new QRadioButton(QStringLiteral("relativ"));
    relativ->setObjectName(QStringLiteral("RadioButton3"));
    relativ->setToolTip(QStringLiteral("Skalierung in Prozent"));
    relativ->setChecked(true);
    l->addWidget(relativ);
    auto* absolut = new QRadioButton(QStringLiteral("absolut"));
    absolut->setObjectName(QStringLiteral("RadioButton4"));
    absolut->setToolTip(QStringLiteral("Skalierung über absolute Größe"));
    l->addWidget(absolut);
    auto* proportional = knopf(l, "SpeedButton31", "Proportionen erhalten");
    proportional->setCheckable(true);
    auto* fixpunkt = new QComboBox;
    fixpunkt->setObjectName(QStringLiteral("Image16"));
    fixpunkt->setToolTip(QStringLiteral("Fixpunkt festlegen"));
    for (int i = 0; i < 9; ++i) fixpunkt->addItem(drehpunkt->itemText(i));
    l->addWidget(fixpunkt);
    auto* skalierkopie = new QCheckBox(QStringLiteral("Kopie erzeugen"));
    skalierkopie->setObjectName(QStringLiteral("CheckBox14"));
    l->addWidget(skalierkopie);
    // Field `i` (0 width, 1 height) was changed: its factor from it, the
    // other field following while proportions are kept. A size of 0 to
    // read against gives no factor: that direction stays at 1.
    auto faktoren = [breite, hoehe, relativ, proportional](int i) {
        transformwerte.hoehe_zuletzt_geaendert = uint8_t(i);
        vorschau_aendern([&] {
            QDoubleSpinBox* feld[2] = {breite, hoehe};
            double* faktor[2] = {&pw.skalierfaktor_x, &pw.skalierfaktor_y};
            const auto bezug = [relativ](int k) {
                return relativ->isChecked() ? 100.0
                                            : (k == 0 ? transformwerte.bezugsbreite : transformwerte.bezugshoehe);
            };
            const auto lesen = [&](int k) {
                // A field still showing its factor (rounded to the field's
                // decimals) keeps it exactly, or an untouched height would drift.
                const double v = feld[k]->value(), b = bezug(k);
                if (std::abs(v - b * *faktor[k]) <= 0.5 * std::pow(10.0, -feld[k]->decimals())) return *faktor[k];
                const double f = v / b;
                return b != 0 && std::isfinite(f) ? f : 1.0;
            };
            const int j = 1 - i;
            *faktor[i] = lesen(i);
            if (proportional->isChecked()) {
                const QSignalBlocker sperre(feld[j]);
                feld[j]->setValue(bezug(j) * *faktor[i]);
                *faktor[j] = *faktor[i];
            } else {
                *faktor[j] = lesen(j);
            }
        });
    };
    connect(breite, &QDoubleSpinBox::valueChanged, this, [faktoren] { faktoren(0); });
    connect(hoehe, &QDoubleSpinBox::valueChanged, this, [faktoren] { faktoren(1); });
    connect(proportional, &QToolButton::toggled, this, [faktoren](bool unten) {
        if (unten) faktoren(transformwerte.hoehe_zuletzt_geaendert);
    });
    connect(relativ, &QRadioButton::toggled, this, [breite, hoehe](bool an) {
        if (!an) return;
        vorschau_aendern([&] {
            skalierfelder_relativ(breite, hoehe);
            // A size beyond the percent limits is cut to them: the factor is
            // what the field shows.
            if (std::abs(breite->value() - pw.skalierfaktor_x * 100) > 1e-4) pw.skalierfaktor_x = breite->value() / 100;
            if (std::abs(hoehe->value() - pw.skalierfaktor_y * 100) > 1e-4) pw.skalierfaktor_y = hoehe->value() / 100;
        });
    });
    connect(absolut, &QRadioButton::toggled, this, [breite, hoehe](bool an) {
        if (an) skalierfelder_absolut(breite, hoehe);
    });
    connect(fixpunkt, &QComboBox::activated, this, [](int art) {
        transformwerte.fixpunktart = art;
        vorschau_aendern([art] { bezugspunkt(art, pw.fixpunkt_x, pw.fixpunkt_y); });
    });
    QWidget* skalierenpanel = l->parentWidget();
    connect(knopf(l, "SpeedButton27", "Skalieren ausführen"), &QToolButton::clicked, this,
            [this, skalierkopie, skalierenpanel] {
        if (!fenster::zahlfelder_uebernehmen(skalierenpanel)) return;
        if (pw.skalierfaktor_x != 1 || pw.skalierfaktor_y != 1) {
            if (vorschau_gezeigt()) vorschau_zeichnen();
            transform_ausfuehren(skalierkopie->isChecked(), [] {
                model::auswahl_verschieben(-pw.fixpunkt_x, -pw.fixpunkt_y);
                model::auswahl_skalieren(pw.skalierfaktor_x, pw.skalierfaktor_y);
                model::auswahl_verschieben(pw.fixpunkt_x, pw.fixpunkt_y);
            });
        }
        transformpanel_schliessen();
    });
    connect(knopf(l, "SpeedButton28", "Skalieren abbrechen"), &QToolButton::clicked, this,
            [this] { transformpanel_abbrechen(); });

    // ---- mirror ----
    l = panel("Spiegelnpanel");
    auto* achse = new QComboBox;
    achse->setObjectName(QStringLiteral("Image17"));
    achse->setToolTip(QStringLiteral("Spiegelachse festlegen"));
    achse->addItems({QStringLiteral("–"), QStringLiteral("senkrecht Mitte"), QStringLiteral("waagerecht Mitte"),
                     QStringLiteral("links"), QStringLiteral("rechts"), QStringLiteral("unten"),
                     QStringLiteral("oben")});
    l->addWidget(achse);
    auto* spiegelkopie = new QCheckBox(QStringLiteral("Kopie erzeugen"));
    spiegelkopie->setObjectName(QStringLiteral("CheckBox8"));
    l->addWidget(spiegelkopie);
    connect(achse, &QComboBox::activated, this, [](int zone) {
        if (zone == 0) return;
        vorschau_aendern([zone] {
            const model::Trechteck& r = pw.auswahlrahmen;
            const double mx = (r.min_x + r.max_x) / 2, my = (r.min_y + r.max_y) / 2;
            double& x1 = pw.spiegelachse_x1;
            double& y1 = pw.spiegelachse_y1;
            double& x2 = pw.spiegelachse_x2;
            double& y2 = pw.spiegelachse_y2;
            transformwerte.spiegelachse_gewaehlt = true;
            switch (zone) {
            case 1: x1 = mx, y1 = r.min_y - 1, x2 = mx, y2 = r.max_y + 1; break;
            case 2: x1 = r.min_x - 1, y1 = my, x2 = r.max_x + 1, y2 = my; break;
            case 3: x1 = r.min_x, y1 = r.min_y - 1, x2 = r.min_x, y2 = r.max_y + 1; break;
            case 4: x1 = r.max_x, y1 = r.min_y - 1, x2 = r.max_x, y2 = r.max_y + 1; break;
            case 5: x1 = r.min_x - 1, y1 = r.max_y, x2 = r.max_x + 1, y2 = r.max_y; break;
            default: x1 = r.min_x - 1, y1 = r.min_y, x2 = r.max_x + 1, y2 = r.min_y; break;
            }
        });
    });
    connect(knopf(l, "SpeedButton29", "Spiegeln ausführen"), &QToolButton::clicked, this, [this, spiegelkopie] {
        if (transformwerte.spiegelachse_gewaehlt) {
            if (vorschau_gezeigt()) vorschau_zeichnen();
            transform_ausfuehren(spiegelkopie->isChecked(), [] {
                model::auswahl_spiegeln(pw.spiegelachse_x1, pw.spiegelachse_y1, pw.spiegelachse_x2,
                                        pw.spiegelachse_y2);
            });
        }
        transformpanel_schliessen();
    });
    connect(knopf(l, "SpeedButton30", "Spiegeln abbrechen"), &QToolButton::clicked, this,
            [this] { transformpanel_abbrechen(); });
}

void TFenster::transformpanel_oeffnen(const QString& name, uint16_t funktion)
{
    QToolBar* leiste = zeigerleiste();
    if (!leiste) return;
    // Opened from the menu while another group shows: the pointer group
    // comes up, or the panel would open out of sight.
    if (QToolBar* zeiger = optionsleisten_.value(QStringLiteral("pfeilpanel")); zeiger && zeiger->isHidden()) {
        auto& p = tools::palettenanschluesse();
        p.gruppenpanels_zeigen(QStringLiteral("Toolbutton158"));
        p.optionsleiste_zeigen(QStringLiteral("pfeilpanel"));
        knopf_stellen(QStringLiteral("Toolbutton158"), true);
    }
    if (pw.funktionsnummer == fnr::drehen || pw.funktionsnummer == fnr::panel_verschieben || pw.funktionsnummer == fnr::panel_skalieren ||
        pw.funktionsnummer == fnr::panel_spiegeln)
        transformpanel_abbrechen();
    clr();
    fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
    // Fresh values: no preview until something is typed.
    pw.drehwinkel = 360;
    pw.verschiebung_x = pw.verschiebung_y = 0;
    pw.skalierfaktor_x = pw.skalierfaktor_y = 1;
    pw.spiegelachse_x1 = pw.spiegelachse_y1 = pw.spiegelachse_x2 = pw.spiegelachse_y2 = 0;
    Ttransformwerte& t = transformwerte;
    t.spiegelachse_gewaehlt = false;
    bezugspunkt(t.drehpunktart, pw.drehpunkt_x, pw.drehpunkt_y);
    bezugspunkt(t.fixpunktart, pw.fixpunkt_x, pw.fixpunkt_y);
    // The selection's real size, which absolute scaling reads against.
    const model::Trechteck& r = pw.auswahlrahmen;
    t.bezugsbreite = std::max(0.0, (r.max_x - r.min_x) * einheit() * massstab());
    t.bezugshoehe = std::max(0.0, (r.max_y - r.min_y) * einheit() * massstab());
    pw.funktionsnummer = funktion;
    // The panels' controls sit in a bar of their own before the pointer row.
    if (auto* eigene = findChild<QToolBar*>(QStringLiteral("pfeilpanelTransformation"))) leiste = eigene;
    for (const char* feld : {"FSpinEdit11", "FSpinEdit12", "FSpinEdit13"})
        if (auto* f = leiste->findChild<QDoubleSpinBox*>(feld)) {
            const QSignalBlocker sperre(f);
            f->setValue(0);
        }
    for (const char* label : {"Label42", "Label44"})
        if (auto* l = leiste->findChild<QLabel*>(label)) l->setText(pw.einheitenname);
    auto* breite = leiste->findChild<QDoubleSpinBox*>("FSpinEdit14");
    auto* hoehe = leiste->findChild<QDoubleSpinBox*>("FSpinEdit15");
    auto* absolut = leiste->findChild<QRadioButton*>("RadioButton4");
    if (breite && hoehe) {
        if (absolut && absolut->isChecked()) skalierfelder_absolut(breite, hoehe);
        else skalierfelder_relativ(breite, hoehe);
    }
    const std::pair<const char*, int> punktwahl[] = {
        {"Image15", t.drehpunktart}, {"Image16", t.fixpunktart}, {"Image17", 0}};
    for (auto [box, art] : punktwahl)
        if (auto* b = leiste->findChild<QComboBox*>(box)) b->setCurrentIndex(art);
    for (auto it = transformpanels_.cbegin(); it != transformpanels_.cend(); ++it)
        it.value()->setVisible(it.key() == name);
    panelmodusein();
    // The background controls of a hatched selection give the panel their room.
    std::vector<model::Tsteuerzustand> verstecken;
    for (const char* n : {"CheckBox24", "hfpanel2"})
        verstecken.push_back({QLatin1String(n), model::Tsteuerzustand::sichtbar, false});
    steuerzustaende_anwenden(verstecken);
    // The angle is typed at once.
    if (funktion == fnr::drehen)
        fenster::feld_fokussieren(leiste->findChild<QDoubleSpinBox*>("FSpinEdit11"));
}

void TFenster::panelmodusein()
{
    // Only the panel, the drawing and the view stay usable. The states are
    // kept and given back, so that nothing unbuilt is enabled afterwards.
    if (panelmodus_aktiv_) return;
    panelmodus_aktiv_ = true;
    panelmodus_zustaende_.clear();
    // A hidden action is disabled by Qt until it shows again, and so is the
    // widget a bar shows through it: their own state is left alone, or giving
    // back "disabled" would grey them when they show (a macro's new sub-layer
    // shows the "Unterebenen" menu and the sub-layer box).
    auto sperren = [this](QObject* o) {
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (!a->isVisible()) return;
            panelmodus_zustaende_.append({o, a->isEnabled()});
            a->setEnabled(false);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            if (!w->isVisibleTo(this)) return;
            panelmodus_zustaende_.append({o, w->isEnabled()});
            w->setEnabled(false);
        }
    };
    // Every tool group but the pointer's, the freehand group too.
    for (const char* n : {"Toolbutton23", "Toolbutton159", "Toolbutton160", "Toolbutton161", "Toolbutton163",
                          "Toolbutton165", "Toolbutton166", "Toolbutton164", "Toolbutton35", "Toolbutton162",
                          "Toolbutton167", "Toolbutton76", "SpeedButton59", "ToolButton1", "ToolButton2", "toolbutton3",
                          "ToolButton4", "ToolButton138", "ToolButton139", "ToolButton140"})
        if (QAction* a = aktion(QLatin1String(n))) sperren(a);
    for (const char* n : {"Datei1", "Bearbeiten1", "Planteile1", "Bltter1", "Symbole1", "Auswahl1", "Anzeige1",
                          "Bitmap1", "Optionen1", "Ebenen1", "Makros1"})
        if (QMenu* m = menue(QLatin1String(n))) sperren(m->menuAction());
    for (const char* n : {"ComboBox5", "ComboBox8"})
        if (auto* w = findChild<QWidget*>(QLatin1String(n))) sperren(w);
    // While a macro runs (its indicator shows) no tool may take the drawing
    // over: a macro that waits for a point would then wait for ever with the
    // window locked. The pointer's group and the option bars go grey too
    // (greyed rather than hidden, so the drawing does not jump at every run).
    if (auto* p = findChild<QLabel*>(QStringLiteral("Makropanel")); p && !p->isHidden()) {
        if (QAction* a = aktion(QStringLiteral("Toolbutton158"))) sperren(a);
        for (QToolBar* t : std::as_const(optionsleisten_)) sperren(t);
    }
    std::vector<model::Tsteuerzustand> verstecken;
    for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"})
        verstecken.push_back({QLatin1String(n), model::Tsteuerzustand::sichtbar, false});
    steuerzustaende_anwenden(verstecken);
}

void TFenster::panelmodusaus()
{
    if (!panelmodus_aktiv_) return;
    panelmodus_aktiv_ = false;
    for (const auto& [o, an] : std::as_const(panelmodus_zustaende_)) {
        if (!o) continue;
        if (auto* a = qobject_cast<QAction*>(o.data())) a->setEnabled(an);
        else if (auto* w = qobject_cast<QWidget*>(o.data())) w->setEnabled(an);
    }
    panelmodus_zustaende_.clear();
    befehlszustand_aktualisieren();
}

void TFenster::transformpanel_schliessen()
{
    for (QAction* a : std::as_const(transformpanels_)) a->setVisible(false);
    panelmodusaus();
    pw.funktionsnummer = fnr::markieren;
    clr();
    fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
}

void TFenster::transform_ausfuehren(bool kopie, const std::function<void()>& transformation)
{
    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    if (kopie) {
        model::auswahl_duplizieren();
        // The copy is what stays selected: the edit points and the box the
        // next command takes are the copy's, not the original's.
        const int32_t p = model::erste_ausgewaehlte(1, pw.einfuegeposition);
        if (pw.stuetzpunkte_sichtbar == 1 && p <= pw.einfuegeposition) pw.gewaehlte_position = pw.erstes_gewaehltes_element = p;
    }
    transformation();
    if (pw.stuetzpunkte_sichtbar == 1) {
        picking::bearbeitungspunkte_ermitteln();
        model::einzelobjektrahmen_berechnen();
    } else {
        model::auswahl_auswerten();
    }
    model::aktualisierungsrahmen_erweitern(pw.auswahlrahmen);
    pw.teilaufbau = 1;
    Figurzeichnen();
}
