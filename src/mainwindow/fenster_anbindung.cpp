// TFenster: joins the built units to the controls. The coordinate-entry
// panel and its button, the tool input's services (cursor limit, leaving the
// surface, the entry panel's fields), Escape, the tool variants and their
// right-click cycle, the option and colour panels' services, the undo
// buttons' states, the periodic state update (Timer6), formula evaluation,
// and the rule that a control whose action is not built stays disabled.

#include "files/flaechenvorgaben.h"
#include "forms/fspin.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/befehlsbindung.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fenster_makrozeichnen.h"
#include "mainwindow/fenster_tastatur.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_farbpalette.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/anschluesse.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "picking/forms/koordinatenpanel.h"
#include "picking/koordinaten.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "tools/eingabeverteilung.h"
#include "tools/werkzeugpalette.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace fnr = model::fnr;

using fenster::fensterwerte;
using model::pw;

void TFenster::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // Only the Escape of in-place typing gets here (the key preview of
        // fenster_tastatur.cpp takes every other); it ends the typing.
        // With the entry panel shown Escape is its "Abbrechen".
        if (picking::koordinatenpanel.sichtbar) {
            koordinateneingabe()->abbrechen_klick();
        } else {
            fenster::escape_taste();
            pipette_zeigen();
        }
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

picking::TKoordinateneingabe* TFenster::koordinateneingabe()
{
    if (koordinateneingabe_) return koordinateneingabe_;
    // Parented before it takes the panel state, so showing it never makes a
    // window of its own.
    auto* k = new picking::TKoordinateneingabe(centralWidget());
    koordinateneingabe_ = k;
    if (auto* gitter = qobject_cast<QGridLayout*>(centralWidget()->layout())) gitter->addWidget(k, 4, 0, 1, 3);
    k->dummy_fokus = [this] { zeichenflaeche_->setFocus(); };
    k->tastenkuerzel = [this](bool an) {
        // Return and Delete go to the field while it is edited.
        for (const char* name : {"Tastatur1", "MarkiertenBereich1"})
            if (QAction* a = aktion(name)) a->setShortcutContext(an ? Qt::WindowShortcut : Qt::WidgetShortcut);
        an ? fenster::shortcutsein() : fenster::shortcutsaus();
    };
    k->statusanzeige_aktualisieren = [] { fenster::statusanzeige_aktualisieren(); };
    return k;
}

picking::TKoordinateneingabe* TFenster::offene_koordinateneingabe() const
{
    return koordinateneingabe_ && koordinateneingabe_->isVisible() ? koordinateneingabe_ : nullptr;
}

void TFenster::ToolButton83Click()
{
    tools::palettenwerte.hilfekontext = 3;
    if (hilfemodus_abfragen()) {
        // The click pressed the button; the panel stays as it was, so does the button.
        knopf_stellen(QStringLiteral("ToolButton83"), picking::koordinatenpanel.sichtbar);
        platform::oberflaeche().hilfe_zeigen(tools::palettenwerte.hilfekontext);
        return;
    }
    // A failing set-up leaves the panel as it was.
    platform::waechter("mainwindow/fenster_anbindung/ToolButton83Click", [&] {
        if (!picking::koordinatenpanel.sichtbar && fensterwerte.cursorgrenze_aktiv) fenster::cursorclip(false);
        koordinateneingabe()->umschalten();
        knopf_stellen(QStringLiteral("ToolButton83"), picking::koordinatenpanel.sichtbar);
        fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
        pw.fadenkreuz_ungueltig = 1;
    });
}

void TFenster::Timer6Timer()
{
    // Disarmed for the tick: a surface move finding it so stops the timer.
    fenster::eingabe.timer6_an = 0;
    fensterwerte.oberflaeche_aktualisieren = 0;
    if (pw.dateizugriff) return;
    QTimer* t = timer(QStringLiteral("Timer6"));
    t->stop();
    // Looked for once, at the first tick (the window is built by then): a
    // search walks every object of the window, ten times a second.
    if (!zaehler_gesucht_) {
        undoanzeige_ = findChild<QLabel*>(QStringLiteral("Panel_undoanzeige"));
        redoanzeige_ = findChild<QLabel*>(QStringLiteral("Panel_redoanzeige"));
        zaehler_gesucht_ = true;
    }
    if (undoanzeige_) undoanzeige_->setText(QString::number(pw.redoschritt <= 1 ? pw.undoschritt : pw.undoschritt - 1));
    if (redoanzeige_) redoanzeige_->setText(QString::number(pw.redoschritt - pw.undoschritt));
    undo_knoepfe_setzen(model::speicher.undo_moeglich, model::speicher.redo_moeglich);
    // Whatever changed the sheet or its border (an opened drawing too).
    if (QAction* h = aktion(QStringLiteral("Heftrand")))
        h->setVisible(pw.blattbreite < 300 && pw.blatthoehe < pw.blattbreite && pw.blattrand);
    befehle_nach_inhalt_setzen();
    t->start();
    fenster::eingabe.timer6_an = 1;
    fensterwerte.oberflaeche_aktualisieren = 1;
}

void TFenster::undo_knoepfe_setzen(bool zurueck, bool vor)
{
    // A command is offered only once its action exists.
    for (const char* name : {"ToolButton21", "Undo1"})
        if (QAction* a = aktion(name)) a->setEnabled(zurueck && fenster::aktion_hat_handler(a));
    for (const char* name : {"ToolButton22", "Redo1"})
        if (QAction* a = aktion(name)) a->setEnabled(vor && fenster::aktion_hat_handler(a));
}

void TFenster::unverbundene_befehle_sperren()
{
    // Layer, sub-layer and sheet entries act once their commands are connected.
    for (const QList<QAction*>* liste : {&ebenenmenue_, &unterebenenmenue_, &blattmenue_})
        for (QAction* a : *liste) a->setEnabled(fenster::aktion_hat_handler(a));
    // Tool buttons whose function no family serves yet, and group buttons
    // none of whose tools is served, stay greyed until the family registers.
    for (const auto& k : tools::werkzeugknoepfe()) {
        QAction* a = aktion(QString::fromLatin1(k.name));
        if (!a) continue;
        bool verfuegbar = false;
        for (int n : k.nummern)
            if (n != 0 && tools::funktion_verfuegbar(n)) verfuegbar = true;
        a->setEnabled(verfuegbar);
    }
    for (const auto& g : tools::werkzeuggruppen()) {
        QAction* a = aktion(QString::fromLatin1(g.knopf));
        if (!a) continue;
        bool verfuegbar = tools::funktion_verfuegbar(g.vorgabe);
        for (const auto& k : tools::werkzeugknoepfe())
            if (QLatin1String(k.gruppe) == QLatin1String(g.knopf))
                if (QAction* b = aktion(QString::fromLatin1(k.name)); b && b->isEnabled()) verfuegbar = true;
        a->setEnabled(verfuegbar);
    }
}

void TFenster::anbindungen_einrichten()
{
    auto& o = platform::oberflaeche();

    fangleiste_aufbauen();

    // ---- Coordinate-entry panel ----
    if (QAction* knopf = neue_schaltflaeche(hauptleiste_, QStringLiteral("ToolButton83"),
                                            QStringLiteral("Numerische Eingabe "), QStringLiteral("123"), true, true))
        connect(knopf, &QAction::triggered, this, [this] { ToolButton83Click(); });
    {
        auto& ka = picking::koordinatenanschluesse();
        ka.clr = [] { fenster::clr(); };
        ka.letzten_cursor_vergessen = [] { fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1; };
        ka.drehwinkel_zeigen = [this](double winkel) {
            statusBar()->showMessage(QStringLiteral("%1°").arg(winkel, 0, 'f', 2), 2000);
        };
    }
    o.punktfeld_sichtbar = [](int punkt) {
        const auto& p = picking::koordinatenpanel;
        // Point 4 is typed into the third group (the arcs' end angle).
        const int g = std::clamp(punkt, 1, 3);
        return p.sichtbar && p.gruppen[size_t(g)].sichtbar && p.gruppen[size_t(g)].x.sichtbar;
    };
    o.erster_punkt_fokussiert = [] {
        const auto& g = picking::koordinatenpanel.gruppen[1];
        return picking::koordinatenpanel.sichtbar && (g.x.fokus || g.y.fokus);
    };
    o.koordinateneingabe_einrichten = [this](int punkt) {
        // The tools rebuild the panel the user opened; they never open it.
        if (!picking::koordinatenpanel.sichtbar) return;
        picking::koordinateneingabe_einrichten();
        if (punkt < 1) return;
        const int g = std::clamp(punkt, 1, 3);
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("x%1eingabe").arg(g)); e && e->isVisible() && e->isEnabled())
            fenster::feld_fokussieren(e);
    };
    o.koordinaten_anzeigen = [] { fenster::statusanzeige_aktualisieren(); };

    // ---- Tool input: cursor limit and leaving the surface ----
    o.cursorclip = [](bool an) { fenster::cursorclip(an); };
    o.cursor_ausserhalb = [] {
        if (!fensterwerte.cursorgrenze_aktiv) return false;
        const QPoint p = QCursor::pos();
        return p.x() <= fensterwerte.cursorgrenze_links || p.y() <= fensterwerte.cursorgrenze_oben || p.x() >= fensterwerte.cursorgrenze_rechts - 1 ||
               p.y() >= fensterwerte.cursorgrenze_unten - 1;
    };
    zeichenflaeche_->bei_verlassen = [] {
        // A polygon fence is closed by leaving the drawing for the controls:
        // ending the function selects what lies inside. Each fence click has
        // released the cursor limit, so this cannot wait for the limit's release.
        if (pw.funktionsnummer == fnr::polygonfoermig_markieren && pw.klickstufe2) {
            fenster::cursorclip(false);
            fenster::funktionsabbruch();
            fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
            return;
        }
        // A line tool waiting for a later point keeps its rubber band where
        // the cursor left; the next move back in takes it on from there.
        const model::Twerkzeug* w = model::werkzeugeintrag(pw.funktionsnummer);
        if (w && w->familie == model::Tfamilie::linien && tools::laufende_stufe() >= 2) {
            fenster::cursorclip(false);
            return;
        }
        // Otherwise crosshair and rubber band go with the cursor; the next
        // move back in draws them afresh. The pointer family's first-stage
        // marker goes for each of its functions, also those that keep it
        // through a function change (the reference point's).
        auto f = tools::loeschfamilie(pw.funktionsnummer);
        if (const model::Twerkzeug* p = model::werkzeugeintrag(pw.funktionsnummer);
            !f && p && p->familie == model::Tfamilie::pfeil && pw.klickstufe1)
            f = model::Tfamilie::pfeil;
        if (f)
            if (auto loeschen = model::werkzeugfamilie(*f).loeschen) loeschen();
        fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
        pw.vorschaupunkt_x = pw.vorschaupunkt_y = -1;
        fenster::cursorclip(false);
    };
    auto& e = fenster::eingabeanschluesse();
    e.koordinateneingabe_sichtbar = [] { return picking::koordinatenpanel.sichtbar; };
    e.koordinateneingabe_einrichten = [] { picking::koordinateneingabe_einrichten(); };
    e.einzelobjektrahmen_berechnen = [] { model::einzelobjektrahmen_berechnen(); };
    e.optionen_zeigen = [] {
        // Line ends belong to the plain line functions only.
        auto* at = fenster::panels().attribute;
        const int n = pw.funktionsnummer;
        const bool enden = (n == fnr::linie || n == fnr::linie_achsen || n == fnr::linie_mittelpunkt || n == fnr::linienkreuz || n == fnr::linienkreuz_diagonale) && !pw.mehrfachlinie_aktiv;
        if (at) {
            for (QWidget* w : std::initializer_list<QWidget*>{at->ComboBox27, at->ComboBox28, at->TrackBar5})
                if (w) w->setVisible(enden);
        }
        if (auto* opt = fenster::panels().optionen) opt->felder_fuer_funktion(n);
        if (enden && at) {
            pw.linienanfang = uint8_t(fenster::linienenden_code(at->ComboBox27->currentIndex(), at->TrackBar5->value()));
            pw.linienende = uint8_t(fenster::linienenden_code(at->ComboBox28->currentIndex(), at->TrackBar5->value()));
        } else
            pw.linienanfang = pw.linienende = 0;
    };
    e.timer6 = [this](bool an) {
        if (QTimer* t = timer(QStringLiteral("Timer6"))) an ? t->start() : t->stop();
    };
    o.undo_knoepfe_setzen = [this](bool zurueck, bool vor) { undo_knoepfe_setzen(zurueck, vor); };

    // ---- Selection commands, views and the surface's pixels ----
    o.bereichsfunktionen_aktiv = [this] { bereichsfunktionen_aktiv(); };
    o.bereichsfunktionen_inaktiv = [this] { bereichsfunktionen_inaktiv(); };
    o.pause = [](int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    o.unterebene_benannt = [this](int, const QString&) { unterebenenliste_fuellen(); };
    o.ausschnitt_einpassen = [](double x1, double y1, double x2, double y2) {
        druck::ausschnitt_einpassen(x1, y1, x2, y2);
    };
    o.ansicht_am_cursor_zoomen = [](bool vergroessern, double faktor) {
        vergroessern ? druck::ansicht_am_cursor_vergroessern(faktor) : druck::ansicht_am_cursor_verkleinern(faktor);
    };
    o.bildschirmfarbe = [this](int x, int y) -> TColor {
        const QImage& b = zeichenflaeche_->bild();
        if (!b.valid(x, y)) return 0;
        return platform::von_qcolor(QColor(b.pixel(x, y)));
    };
    o.farbfelder_aktualisieren = [] { fenster::panels_auffrischen(); };
    picking::koordinatenanschluesse().blinken_starten = [this] { blinken_starten(); };
    fenster::zeichenanschluesse().transparenz_pruefen = [] {
        fensterwerte.transparenz_sichtbar = transparenz_gezeigt() ? 1 : 0;
    };
    fenster::zeichenanschluesse().blinktimer_aktiv = [this] {
        const QTimer* t = timer(QStringLiteral("Timer5"));
        return t && t->isActive();
    };
    // The option panels of the tool groups, the gradient preview (it paints
    // the current colours) and the file and layer bar; the other bars repaint
    // themselves when their state changes, and repainting every bar with each
    // redraw cost a selecting click about 10 ms.
    fenster::zeichenanschluesse().refreshpanels = [this, vorschau = QPointer<QWidget>()]() mutable {
        for (const char* name : {"Nullpunktpanel", "Hilfslinienpanel", "Linienpanel", "Flaechen1panel",
                                 "Konstruieren1panel", "werkzeug1panel", "Messen1panel", "Verlaufpanel", "Bitmappanel",
                                 "Architekturpanel"})
            if (QToolBar* t = optionsleisten_.value(QLatin1String(name)); t && t->isVisible()) t->update();
        if (!vorschau) vorschau = findChild<QWidget*>(QStringLiteral("verlaufpaintbox"));
        if (vorschau && vorschau->isVisible()) vorschau->update();
        if (ebenenleiste_ && ebenenleiste_->isVisible()) ebenenleiste_->update();
    };
    e.pfeilaktiv = [this] { zeichenflaeche_->setCursor(Qt::ArrowCursor); };
    fenster::panelanschluesse().timer2 = [this](bool an) { an ? timer("Timer2")->start() : timer("Timer2")->stop(); };
    fenster::panelanschluesse().hilfemodus_abfragen = [this](int id) {
        if (!hilfemodus_abfragen()) return false;
        platform::oberflaeche().hilfe_zeigen(id);
        hilfemodus_beenden();
        return true;
    };
    fenster::panelanschluesse().hilfemodus_an = [this] { return hilfemodus_abfragen(); };

    // ---- The default hatch of new areas (the hatch lists come later) ----
    model::anschluesse().schraffur_holen = [] { return files::standardschraffur(); };

    // ---- Tool palette: variants, option groups, right-click cycle ----
    auto& pal = tools::palettenanschluesse();
    pal.variante = [](const QString& gruppe) {
        auto* opt = fenster::panels().optionen;
        auto* g = opt ? opt->gruppe(gruppe) : nullptr;
        return g ? std::max(0, g->ItemIndex()) : 0;
    };
    pal.werkzeugoptionen_zeigen = [](const QString&) {
        if (auto* opt = fenster::panels().optionen) opt->felder_fuer_funktion(pw.funktionsnummer);
    };
    pal.refreshpalette = [] {
        if (auto* p = fenster::panels().palette) p->refreshpalette();
    };

    // ---- Panels: tool buttons, rubber band, selection setters ----
    auto& p = fenster::panelanschluesse();
    p.werkzeugknopf_klick = [](const QString& knopf) {
        if (!tools::werkzeugknopf(knopf)) return false;
        tools::werkzeugknopf_druecken(knopf, true);
        return true;
    };
    p.werkzeugknopf_stellen = [this](const QString& knopf, bool unten) { knopf_stellen(knopf, unten); };
    p.werkzeugknopf_bild = [this](const QString& knopf, int bild) {
        if (QAction* a = aktion(knopf)) a->setProperty("bild", bild);
    };
    p.gummiband_entfernen = [](int familie) {
        const auto f = familie == 1 ? model::Tfamilie::linien : model::Tfamilie::flaechen;
        if (auto loeschen = model::werkzeugfamilie(f).loeschen) loeschen();
        fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;
    };
    p.ganz_neu_zeichnen = [this] {
        pw.teilaufbau = 0;
        Figurzeichnen();
    };
    p.zustand_aktualisieren = [this] { Timer6Timer(); };
    // The colour bar redraws once after all setters ran.
    p.einzelobjektrahmen_berechnen = [] { model::einzelobjektrahmen_berechnen(); };
    p.auswahl_farbe_setzen = [](TColor farbe) {
        // The model takes the line colour from the current colour.
        const TColor vorher = pw.linienfarbe;
        pw.linienfarbe = farbe;
        model::auswahl_farbe_setzen(pw.funktionsnummer == model::fnr::palettenfarbe);
        pw.linienfarbe = vorher;
    };
    p.auswahl_flaechenfarbe_setzen = [](TColor farbe) {
        model::auswahl_flaechenfarbe_setzen(farbe, pw.funktionsnummer == model::fnr::palettenfarbe);
    };
    p.auswahl_verlaufsfarben_setzen = [](int64_t f1, int64_t f2) { model::auswahl_verlaufsfarben_setzen(f1, f2); };
    p.auswahl_farben_tauschen = [] { model::auswahl_farben_tauschen(); };
    p.auswahl_transparenz_setzen = [](uint8_t t) { model::auswahl_transparenz_setzen(t); };

    fenster::makrozeichnen_anschliessen(*this);
}

namespace {
struct Tfangknopf {
    const char* name;
    const char* hinweis;
    const char* text;
    uint8_t model::Tprogrammwerte::*schalter;
};
// In the order of the settings keys "Button0" .. "Button8".
const Tfangknopf fangknoepfe[] = {
    {"ToolButton24", "Fangen auf Endpunkten", "E", &model::Tprogrammwerte::fangen_endpunkte},
    {"ToolButton25", "Fangen auf Mittelpunkten", "M", &model::Tprogrammwerte::fangen_mittelpunkte},
    {"ToolButton26", "Fangen auf Quadrantenpunkten", "Q", &model::Tprogrammwerte::fangen_quadranten},
    {"ToolButton44", "Fangen auf Schnittpunkten zwischen Linien", "SL", &model::Tprogrammwerte::fangen_schnitt_linien},
    {"ToolButton45", "Fangen auf Schnittpunkten zwischen Linien und Kreisen", "SK",
     &model::Tprogrammwerte::fangen_schnitt_linie_kreis},
    {"ToolButton46", "Fangen auf Schnittpunkten zwischen Kreisen", "KK", &model::Tprogrammwerte::fangen_schnitt_kreise},
    {"ToolButton47", "Fangen auf Kanten", "K", &model::Tprogrammwerte::fangen_kanten},
    {"ToolButton194", "Fangen auf Schnittpunkten zwischen Linien und Polygonkante", "SP",
     &model::Tprogrammwerte::fangen_schnitt_linie_polygon},
    {"ToolButton195", "Fangen auf Schnittpunkten zwischen Polygonkanten", "PP",
     &model::Tprogrammwerte::fangen_schnitt_polygone},
};
// The order in the bar.
const int fangreihenfolge[] = {0, 1, 2, 3, 4, 5, 7, 8, 6};

bool fangknoepfe_nutzbar()
{
    return pw.fangen_aktiv == 1 && (pw.fangen_afap == 1 || pw.fangen_sfap == 1 || pw.fangen_sfsp == 1);
}
} // namespace

void TFenster::fangleiste_aufbauen()
{
    auto* leiste = new QToolBar(QStringLiteral("Fangen"), this);
    leiste->setObjectName(QStringLiteral("ToolBar5_fangen"));
    leiste->setMovable(false);
    leiste->setOrientation(Qt::Vertical);
    // The left side is taken by the colour palette, which fills its height.
    addToolBar(Qt::RightToolBarArea, leiste);
    for (int i : fangreihenfolge) {
        const Tfangknopf& k = fangknoepfe[i];
        QAction* a = neue_schaltflaeche(leiste, QString::fromLatin1(k.name), QString::fromUtf8(k.hinweis),
                                        QString::fromLatin1(k.text), true, true);
        connect(a, &QAction::triggered, this, [this, a, i](bool unten) {
            if (hilfemodus_abfragen()) {
                // Help only: the switch stays as it was.
                knopf_stellen(a->objectName(), !unten);
                platform::oberflaeche().hilfe_zeigen(507);
                hilfemodus_beenden();
                return;
            }
            pw.*(fangknoepfe[i].schalter) = unten ? 1 : 0;
            pw.fangen_buttons[size_t(i)] = unten ? 1 : 0;
        });
    }
    if (QAction* f3 = aktion(QStringLiteral("Fangeneinaus1"))) {
        f3->setEnabled(true);
        connect(f3, &QAction::triggered, this, [this] {
            pw.fangen_aktiv = uint8_t(1 - pw.fangen_aktiv);
            for (const auto& k : fangknoepfe)
                if (QAction* a = aktion(QString::fromLatin1(k.name))) a->setEnabled(fangknoepfe_nutzbar());
        });
    }
}

void TFenster::InitFangenButtons()
{
    for (size_t i = 0; i < std::size(fangknoepfe); ++i) {
        const bool unten = pw.fangen_buttons[i] != 0;
        knopf_stellen(QString::fromLatin1(fangknoepfe[i].name), unten);
        pw.*(fangknoepfe[i].schalter) = unten ? 1 : 0;
        if (QAction* a = aktion(QString::fromLatin1(fangknoepfe[i].name))) a->setEnabled(fangknoepfe_nutzbar());
    }
    // The selection scope buttons show the switches the settings gave.
    knopf_stellen(QStringLiteral("SpeedButton82"), pw.auswahl_aktive_unterebene != 0);
    knopf_stellen(QStringLiteral("SpeedButton83"), pw.auswahl_sichtbare_unterebenen != 0);
    knopf_stellen(QStringLiteral("SpeedButton84"), pw.auswahl_sichtbare_ebenen != 0);
    // So does the angle snap's button.
    knopf_stellen(QStringLiteral("ToolButton185"), pw.winkelraster != 0);
}
