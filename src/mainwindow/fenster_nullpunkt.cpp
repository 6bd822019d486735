#include "mainwindow/fenster_nullpunkt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "mainwindow/fenster.h"
#include "input/eingabe.h"
#include "input/fensterwerte.h"
#include "mainwindow/gruppenleiste.h"
#include "forms/fspin.h"
#include "tools/werkzeugpalette.h"
#include "model/programmwerte.h"
#include "picking/koordinaten.h"
#include "tools/werkzeugwerte.h"

using model::pw;

namespace fenster {

namespace {

// The typed angle turns the coordinate system, with the grid when the tool
// says so. A turned system has no rulers.
void winkel_uebernehmen(TFenster& f, float winkel)
{
    if (fensterwerte.winkelfeld_wird_gesetzt) return;
    pw.koordinatendrehung = winkel;
    if (tools::werkzeugwerte.raster_mitdrehen) pw.rasterwinkel = winkel;
    if (QAction* lineal = f.aktion(QStringLiteral("Lineal1"))) {
        if (winkel != 0) {
            if (pw.lineal_sichtbar) lineal->trigger();
            lineal->setEnabled(false);
        } else {
            lineal->setEnabled(true);
        }
    }
    f.Figurzeichnen();
}

// The angle panel, hidden in the bar until a rotate tool shows it.
void winkelpanel_bauen(TFenster& f, QToolBar& leiste)
{
    auto* panel = new QWidget(&leiste);
    panel->setObjectName(QStringLiteral("kdrehpanel"));
    auto* zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* feld = new TFSpinEdit(panel);
    feld->setObjectName(QStringLiteral("FSpinEdit4"));
    feld->setMinValue(-360);
    feld->setMaxValue(360);
    feld->setPrecision(2);
    feld->setValue(0);
    feld->setMaximumWidth(70);
    zeile->addWidget(feld);
    auto* grad = new QLabel(QStringLiteral("Grad"), panel);
    grad->setObjectName(QStringLiteral("Label25"));
    zeile->addWidget(grad);
    const std::pair<const char*, int> knoepfe[] = {{"SpeedButton8", -180}, {"SpeedButton5", -90}, {"SpeedButton6", -45},
                                                   {"SpeedButton7", -30},  {"SpeedButton13", 0},  {"SpeedButton9", 30},
                                                   {"SpeedButton10", 45},  {"SpeedButton11", 90}, {"SpeedButton12", 180}};
    for (const auto& [name, winkel] : knoepfe) {
        auto* k = new QToolButton(panel);
        k->setObjectName(QLatin1String(name));
        k->setText(QString::number(winkel));
        k->setAutoRaise(true);
        QObject::connect(k, &QToolButton::clicked, feld, [feld, w = winkel] { feld->setValue(float(w)); });
        zeile->addWidget(k);
    }
    QObject::connect(feld, &QLineEdit::textChanged, &f, [&f, feld] { winkel_uebernehmen(f, feld->Value()); });
    leiste.addWidget(panel)->setVisible(false);
}

// The panel's action in the bar and its angle field, built now if need be.
std::pair<QAction*, TFSpinEdit*> winkelpanel(TFenster& f)
{
    QToolBar* leiste = nullpunktleiste(f);
    auto* panel = leiste ? leiste->findChild<QWidget*>(QStringLiteral("kdrehpanel")) : nullptr;
    if (!panel) return {};
    for (QAction* a : leiste->actions())
        if (leiste->widgetForAction(a) == panel)
            return {a, panel->findChild<TFSpinEdit*>(QStringLiteral("FSpinEdit4"))};
    return {};
}

} // namespace

QToolBar* nullpunktleiste(TFenster& f) { return f.optionsleiste(QStringLiteral("Nullpunktpanel")); }

namespace {

// The origin tools show or hide the panel after their start.
void werkzeugoptionen_zeigen(TFenster& f, const std::function<void(const QString&)>& vorher, const QString& knopf)
{
    if (vorher) vorher(knopf);
    const bool drehen = knopf == QLatin1String("ToolButton107") || knopf == QLatin1String("ToolButton111");
    const bool nullpunkt = drehen || knopf == QLatin1String("ToolButton105") ||
                           knopf == QLatin1String("ToolButton106") || knopf == QLatin1String("ToolButton108") ||
                           knopf == QLatin1String("ToolButton109");
    if (!nullpunkt) return;
    // The entry panel was set up by the start, for the previous function
    // where the number is written after it.
    auto& e = eingabeanschluesse();
    if (e.koordinateneingabe_sichtbar()) e.koordinateneingabe_einrichten();
    const auto [sichtbar, feld] = winkelpanel(f);
    if (!sichtbar || !feld) return;
    sichtbar->setVisible(drehen);
    if (!drehen) return;
    tools::werkzeugwerte.raster_mitdrehen = knopf == QLatin1String("ToolButton111") ? 1 : 0;
    feld->setToolTip(tools::werkzeugwerte.raster_mitdrehen ? QStringLiteral("Koordinaten- und Rasterwinkel")
                                                           : QStringLiteral("Koordinatenwinkel"));
}

// The live angle of the rotate tool is written into the field, not taken.
void drehwinkel_zeigen(TFenster& f, double winkel)
{
    TFSpinEdit* feld = winkelpanel(f).second;
    if (!feld) return;
    fensterwerte.winkelfeld_wird_gesetzt = 1;
    feld->setValue(float(winkel));
    fensterwerte.winkelfeld_wird_gesetzt = 0;
}

} // namespace

void nullpunktleiste_aufbauen(TFenster& f)
{
    auto* leiste = dynamic_cast<TGruppenleiste*>(f.findChild<QToolBar*>(QStringLiteral("Nullpunktpanel")));
    if (!leiste) return;
    // Built on the bar's first show: the panel starts hidden, so it takes
    // no part in the bar's height.
    leiste->inhalt_vormerken([&f](QToolBar& t) { winkelpanel_bauen(f, t); }, nullptr);
}

void nullpunkt_anschluesse_einrichten(TFenster& f)
{
    auto& pal = tools::palettenanschluesse();
    pal.werkzeugoptionen_zeigen = [vorher = pal.werkzeugoptionen_zeigen, &f](const QString& knopf) {
        werkzeugoptionen_zeigen(f, vorher, knopf);
    };
    picking::koordinatenanschluesse().drehwinkel_zeigen = [&f](double winkel) { drehwinkel_zeigen(f, winkel); };
}

} // namespace fenster
