#pragma once
// TFenster: the main window. Menus, tool bars, the layer bar, the drawing
// surface between its rulers and scroll bars, the status line and the
// timers; start-up in guarded stages, the command line at the first
// activation, and the orderly shutdown.

#include "mainwindow/befehlstabelle.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class TLineal;
class TZeichenflaeche;
namespace files {
struct Tcadzeichnung;
}
namespace model {
struct Tsteuerzustand;
struct Tauswahlfakten;
enum class Tauswahlart : uint8_t;
}
namespace picking {
class TKoordinateneingabe;
}

// The message for a file no reader of this program takes, by its extension.
QString fremde_datei_meldung(const QString& endung_gross);

class TFenster : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the creation handler (FormCreate).
    explicit TFenster(const QStringList& parameter = {}, QWidget* eltern = nullptr);
    ~TFenster() override;

    // Private fields of the form (public for the tests).
    struct Tfelder {
        int32_t aktivierungszaehler = 0;
        uint8_t vorlage_wird_geladen = 0;
        uint8_t kommandozeile_laeuft = 0; // an activation meanwhile keeps vorlage_wird_geladen
        uint8_t erstes_zeigen_erfolgt = 0;
        uint8_t timer_gesichert = 0;
        bool timer1_an = true, timer2_an = true, timer5_an = false;
        uint8_t schieben_aktiv = 0;     // the middle button pans
        int schiebeanker_x = 0, schiebeanker_y = 0;
        int letzte_maus_x = 0, letzte_maus_y = 0;
        int letzte_bemassung_zahlenformat = -1;
        uint8_t beendet = 0;            // the program was told to end
        int beendungscode = 0;
        QString oeffnen_dateiname;      // file name of the open dialog
        QString export_dateiname;       // file name of the export dialog
        // The view of the start, fitted to the sheet, while nobody changed
        // it: the sheet stays fitted while the window takes its size.
        struct Tstartansicht {
            double zoomfaktor;
            int32_t versatz_x, versatz_y;
        };
        std::optional<Tstartansicht> startansicht;
    };
    Tfelder felder;

    // The command-line parameters after the program path.
    QStringList parameter;

    // ---- Start-up (creation, show, activation) ----
    void FormShow();
    void FormActivate();
    void Timer7Timer();
    void Timer8Timer();
    // Evaluates the first command-line parameter (first activation only).
    void kommandozeile_auswerten();
    // Hides the selection items without an action (first activation only).
    void bauteileintraege_verbergen();

    // ---- Shutdown and focus changes ----
    bool FormCloseQuery();
    void Aufraeumen();
    void FormClose();
    void FormDestroy();
    void Reset1Click();
    void FormDeactivate();
    void AppDeactivate();
    void ApplicationActivate();

    // ---- File commands used by start-up and shutdown ----
    void neue_zeichnung();
    void zeichnung_oeffnen(const QString& datei);
    void speichern_unter();
    void zeichnung_speichern();
    void Neu1Click();
    void Sichern1Click();
    void Sichernunter1Click();
    void PlanSchlieen1Click();
    void Beenden1Click();
    void ringspeicher(const QString& datei);
    // Open dialog (open, or merge while pw.zuladen_aktiv): true when a file
    // was chosen and read.
    bool oeffnen_dialog(const QString& titel, const QString& filter);
    void ffnen1Click();
    void Zuladen1Click();
    // Export dialog preset to filter 1 (DXF) .. 4 (DRZ); writes by the chosen extension.
    void zeichnung_exportieren(int filterindex, const QString& titel = QString());
    // CAD drawings (DXF, HPGL, SVG): a new drawing from the file, or added to
    // the current one; false when nothing was imported.
    bool cad_importieren(const QString& datei, bool neu);
    void cad_import_dialog(const QString& titel);
    void cadimport_verbinden();
    // "DXF/DWG als Bild...": the CAD drawing as one metafile element.
    void cad_als_bild_dialog();
    // Adds a CAD drawing read before; the adjustment dialog sets the factor
    // when `anpassen` (else 1).
    bool cad_einfuegen(files::Tcadzeichnung& z, const QString& datei, bool neu, bool anpassen);
    // The CAD dialog on its own: open a file, pick a layout, import it and
    // save its flattened point lists as text.
    void cad_textauszug_dialog();
    void bild_importieren_dialog();
    void bilder_verbinden();
    void bildbefehle_verbinden();
    void bilder_anschluesse_einrichten();
    void bildbefehle_freigeben(bool an);
    void bitmapleiste_aufbauen();
    void dateidialoge_anmelden();
    void Projektdatenbearbeiten1Click();
    void Projektoptionen1Click();
    // In context-help mode: shows the topic, ends the mode and returns true.
    bool hilfe_statt_befehl(int hilfe_id);
    // Deletes the autosave drawing and its copy when the save options say so.
    void autosicherung_entfernen();
    static const QString oeffnen_titel, oeffnen_filter, zuladen_titel, zuladen_filter, export_filter;
    // Save question and save; false when the user cancelled or the save failed.
    bool speicherfrage_und_speichern();

    // ---- Workspace and lists ----
    void arbeitsflaeche_anzeigen();
    void ebenenliste_fuellen();
    void unterebenenliste_fuellen();
    void blattliste_zuruecksetzen();
    void setblatt();
    void blattnavigation_aktualisieren();
    // After a drawing was read: layer, sub-layer and sheet menus and lists.
    void zeichnung_geladen();
    // Before another drawing takes the window: the running tool starts afresh.
    void eingabe_verwerfen();

    // ---- Drawing ----
    void Figurzeichnen();
    void objektzeichnen(int32_t position, uint8_t markierung);
    void ZeichenflaechePaint();
    void repainttimerTimer();
    void mausrad_verarbeiten(int delta);
    void lineale_zeichnen();

    // ---- Dialog factory ----
    bool dialog_erzeugen(const QString& name);
    bool dialog_freigeben();
    QWidget* aktueller_dialog() const { return aktueller_dialog_; }

    // A command by its component name ("Neu1", "Lineal1", "ToolButton11" ...).
    QAction* aktion(const QString& name) const;
    QMenu* menue(const QString& name) const;
    // Binds a table of commands (befehlstabelle.h); the window keeps the rows.
    void befehle_binden(const std::vector<fenster::Tbefehl>& zeilen);
    const std::vector<fenster::Tbefehl>& befehlstabelle() const { return befehlstabelle_; }
    TZeichenflaeche* Zeichenflaeche() const { return zeichenflaeche_; }
    QScrollBar* hscrollbar() const { return hscrollbar_; }
    QScrollBar* vscrollbar() const { return vscrollbar_; }
    QLabel* statusanzeige() const { return statusanzeige_; }
    QComboBox* ebenenliste() const { return ebenenliste_; }
    QComboBox* unterebenenliste() const { return unterebenenliste_; }
    QTimer* timer(const QString& name) const;

    // ---- Functions of the tools ----
    // Starts the function in pw.funktionsnummer (TFenster.startparameter).
    void startparameter();
    // Erases the running function's previews and returns it to stage 1.
    void clr();
    // The running function's family ends its input.
    void funktionsabbruch();

    // ---- Context help and the Help menu ----
    // True while the context-help button "ToolButton50" is down.
    bool hilfemodus_abfragen() const;
    // "Eigenschaften übertragen" shows the full pipette while it holds properties.
    void pipette_zeigen();
    void hilfemodus_beenden();
    void ToolButton50Click();
    // The about box without the help-mode test.
    void Info2Click();

    // ---- Selection-dependent command states ----
    void bereichsfunktionen_aktiv();
    void bereichsfunktionen_inaktiv();
    void einzelelementfunktionen_aktiv();
    void einzelelementfunktionen_inaktiv();
    // The states for the current selection (hook befehle_aktualisieren).
    void befehlszustand_aktualisieren();
    // Panel mode of the transform panels: the commands that would change
    // the drawing or the tools are locked while a panel is open.
    bool panelmodus() const { return panelmodus_aktiv_; }
    void steuerzustaende_anwenden(const std::vector<model::Tsteuerzustand>& zustaende);
    // The row of a tool group's controls by its bar's name ("pfeilpanel",
    // "Messen1panel" ...), below its tool buttons; the group bar builds them
    // on its first show or here: whatever reads them asks here first.
    QToolBar* optionsleiste(const QString& name);
    QToolBar* zeigerleiste() { return optionsleiste(QStringLiteral("pfeilpanel")); }
    QToolBar* bildleiste() { return optionsleiste(QStringLiteral("Bitmappanel")); }

    // ---- Joining the units to the controls ----
    // "Numerische Eingabe": shows or hides the coordinate-entry panel.
    void ToolButton83Click();
    // The coordinate-entry panel "Koordinateneingabe", built on its first
    // show or here. Whether it is open is picking::koordinatenpanel.sichtbar;
    // offene_koordinateneingabe() is the panel only when built and shown.
    picking::TKoordinateneingabe* koordinateneingabe();
    picking::TKoordinateneingabe* offene_koordinateneingabe() const;
    // The periodic command and display update.
    void Timer6Timer();
    // The blink highlight of the picked element (fenster_blinken.cpp).
    void blinken_starten();
    void Timer5Timer();
    // Undo and redo commands enabled by the store's state (and their action).
    void undo_knoepfe_setzen(bool zurueck, bool vor);
    // The nine snap buttons take their states from pw.fangen_buttons.
    void InitFangenButtons();
    // Greys the palette buttons whose function no tool family serves.
    void unverbundene_befehle_sperren();
    // The periodic update's command states from the drawing and the clipboard.
    void befehle_nach_inhalt_setzen();
    // Whether the clipboard holds something to paste, taken anew whenever it
    // changes: asking the clipboard is a round trip to the X server.
    void ablage_pruefen();
    // Whether a transparent element shows on the surface (kept with the
    // periodic update's walk over the drawing).
    static bool transparenz_gezeigt();
    // ---- Edit and selection commands (fenster_bearbeiten.cpp) ----
    void ToolButton21Click();   // undo
    void ToolButton22Click();   // redo
    void MarkiertenBereich1Click();
    void Duplizieren1Click();
    void DuplizierenaufalleEbenen1Click();
    void ToolButton136Click();  // group
    void gruppen_aufloesen_befehl(uint8_t alle_ebenen);
    void ordnen(bool nach_vorne);
    void ausrichten(uint8_t modus);
    void Winkel1Click();
    void rahmen_heraustrennen_befehl(bool ausschneiden);
    // The numeric transform panels (fenster_transformation.cpp): open one by
    // its name ("Drehpanel" ...) with its function, cancel the open one.
    void transformpanel_oeffnen(const QString& name, uint16_t funktion);
    std::function<void()> transformpanel_abbrechen;

    // Sets the caption and the application's title.
    void titel_setzen(const QString& titel);

    // ---- Layers and sub-layers (fenster_ebenen.cpp) ----
    // Makes layer l (sub-layer s of the current layer) current, as its menu
    // entry, the layer bar and a click on an element of it do.
    void ebene_aktivieren(int l);
    void unterebene_aktivieren(int s);
    // Menus, lists and command states after the layer tables changed.
    void ebenen_auffrischen();
    // The layer commands' states by the protection of the current layer.
    void fixstatus();
    // A layer with a single sub-layer shows no sub-layer controls.
    void unterebenen_aus();
    void unterebenen_ein();

    // ---- Macros (fenster_makros.cpp): the "&Makros" menu, the editor, the run's hooks ----
    void makroleisten_aufbauen();
    void makro_anschluesse_einrichten();
    // The macro folder and the autostart macro as the settings name them.
    void makroeinstellungen_uebernehmen();
    // "[PLA-Export] aktiv=1" in the settings shows the export item "Plan...".
    void planexport_zeigen();
    void makrobefehle_verbinden();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // Wheel steps not yet a whole notch (touchpads); per window, so a new window starts at zero.
    int radsumme_ = 0;
    // Workspace displays of this window minus one.
    int arbeitsflaeche_zaehler_ = -1;

    // Creation handler and its stages.
    void FormCreate();
    void startstufe(int nummer, const std::function<void()>& arbeit);
    void fenster_initialisieren();
    void initstufe(int nummer, const std::function<void()>& arbeit);
    void InitSichtbarButtons();
    void hooks_einrichten();
    void eingabe_einrichten();
    void anbindungen_einrichten();
    void fangleiste_aufbauen();
    model::Tauswahlfakten auswahlfakten() const;

    // Building the widgets.
    void oberflaeche_aufbauen();
    void menues_aufbauen();
    void werkzeugleisten_aufbauen();
    void werkzeugpalette_aufbauen();
    void hilfebefehle_verbinden();
    QAction* neue_aktion(QMenu* menue, const QString& name, const QString& text, const QString& kuerzel = QString(),
                         bool aktiv = false);
    QAction* neue_schaltflaeche(QToolBar* leiste, const QString& name, const QString& hinweis, const QString& text,
                                bool umschaltbar = false, bool aktiv = false);
    void anzeigeschalter_verbinden();
    void sichern_oder_sichern_unter();
    void debugger_zeigen();
    void ganz_neu_zeichnen();
    void doppelpuffer_setzen(bool an);
    void koordinatenanzeige_setzen(int art);
    void hilfslinien_umschalten();
    void fadenkreuz_umschalten();
    void lineal_umschalten();
    void raster_umschalten();
    void platzhalter_umschalten();
    void nullpunkt_umschalten();
    void referenzpunkt_umschalten();
    void groessenangaben_umschalten();
    void winkelraster_umschalten(bool mit_rasterfang);
    void layoutansicht_umschalten();
    void blattrand_umschalten();
    void heftrand_umschalten();
    void alles_sichtbar_setzen();
    void bearbeitungsleisten_aufbauen();
    void bearbeitungsbefehle_verbinden();
    void bearbeitungsmenues_ergaenzen();
    void bearbeitung_anschluesse_einrichten();
    void undoknoepfe_setzen(bool zurueck, bool vor);
    void spiegeln_starten(bool mit_kopie);
    void werkzeug_starten(int funktion);
    void eigenschaften_auswaehlen_starten();
    void auswahl_fixieren_befehl();
    void fixierte_waehlbar_umschalten();
    void cursortimer_stellen();
    void aufgezogenen_rahmen_umschalten();
    void art_abwaehlen(model::Tauswahlart art, bool nur_behalten);
    void symbole_auswaehlen();
    void symbole_abwaehlen();
    void nach_panelabbruch(const std::function<void()>& arbeit);
    void ebenen_anschluesse_einrichten();
    void ebenenleiste_aufbauen();
    void ebenenbefehle_verbinden();
    void allesichtbar_gewechselt(bool an);
    void ebenenmanager_auffrischen();
    void massstab_bearbeiten();
    void sichtbare_ebenen_waehlen(bool unterebenen);
    void ebene_loeschen_befehl(bool unterebene);
    void ebenen_sortieren(bool unterebenen);
    void ebene_exportieren(bool unterebene);
    void ebenenschutz_umschalten(bool unterebene);
    void ebenenmanager_zeigen();
    void alles_abwaehlen();
    void ebene_neu();
    void ebene_bearbeiten();
    void ebene_weiterschalten(int richtung);
    void unterebene_neu();
    void unterebene_bearbeiten();
    void ebenenanzeige_setzen(int modus);
    void unterebenenanzeige_setzen(int modus);
    void nach_schrittwechsel();
    void auswahl_auffrischen(uint8_t teil);
    void sichtbare_auswaehlen(const std::function<void(int16_t)>& routine);
    void sichtbare_loeschen(const std::function<void()>& auswahlroutine);
    void abwahl_nachbereiten();
    void ebenenauswahl(bool unterebene);
    void eigenschaftsfelder_zeigen(int stift, int stilzeile);
    void panel_abbrechen();
    void eigenschaftsfelder_aufbauen(QToolBar* leiste);
    void panelmodusein();
    void panelmodusaus();
    // The pointer bar's controls: the opening buttons' actions at start, the
    // panels on the bar's first show.
    QList<QAction*> transformpanels_vormerken();
    void transformpanels_aufbauen(QToolBar& leiste);
    void transformpanel_schliessen();
    void transform_ausfuehren(bool kopie, const std::function<void()>& transformation);
    void dateibefehle_verbinden();
    void nach_dateibefehl();
    void ansichtsbefehle_verbinden();
    void dynamische_menues_anlegen(QMenu* menue, QList<QAction*>& eintraege, const QString& praefix);
    void rollbalken_setzen();
    void anzeigeschalter_umschalten(const QString& name, uint8_t& schalter);
    // A display switch with its menu item and, where it has one, its button.
    void anzeigeschalter_mit_knopf_umschalten(const char* menue, const char* knopf, uint8_t& schalter);
    void letzte_datei_oeffnen(int i);
    void knopf_stellen(const QString& name, bool unten);

    // Drawing surface events.
    void maus_druck(QMouseEvent* e);
    void maus_bewegung(QMouseEvent* e);
    void maus_loslassen(QMouseEvent* e);
    void flaeche_gezeigt();
    void flaechengroesse_geaendert();
    // Fits the sheet into the surface as the start's view (see startansicht).
    void startansicht_einpassen();
    void rollen(bool horizontal, int wert);

    QHash<QString, QAction*> aktionen_;
    QHash<QString, QMenu*> menues_;
    std::vector<fenster::Tbefehl> befehlstabelle_;
    QHash<QString, QAction*> transformpanels_;
    bool panelmodus_aktiv_ = false;
    bool ablage_einfuegbar_ = false;  // ablage_pruefen
    QPointer<QLabel> undoanzeige_, redoanzeige_;  // the undo and redo counters
    bool zaehler_gesucht_ = false;
    QList<QPair<QPointer<QObject>, bool>> panelmodus_zustaende_;
    QHash<QString, QTimer*> timer_;
    QHash<QString, QToolBar*> optionsleisten_;  // option bar of each tool group
    // States of controls not built yet, given them when they are.
    std::vector<model::Tsteuerzustand> offene_zustaende_;
    // The controls found by name, so that each selection change does not
    // walk the whole window again.
    QHash<QString, QPointer<QWidget>> steuerwidgets_;
    QList<QAction*> ebenenmenue_, unterebenenmenue_, blattmenue_;
    QList<QAction*> dateimenue_;
    TZeichenflaeche* zeichenflaeche_ = nullptr;
    picking::TKoordinateneingabe* koordinateneingabe_ = nullptr;
    TLineal* lineal_oben_ = nullptr;
    TLineal* lineal_links_ = nullptr;
    QWidget* eckpanel_ = nullptr;
    QScrollBar* hscrollbar_ = nullptr;
    QScrollBar* vscrollbar_ = nullptr;
    QLabel* statusanzeige_ = nullptr;
    QProgressBar* fortschritt_ = nullptr;
    QComboBox* ebenenliste_ = nullptr;
    QComboBox* unterebenenliste_ = nullptr;
    QLabel* massstabanzeige_ = nullptr;  // "Panel1"
    QLabel* blattanzeige_ = nullptr;     // "Panel24"
    QWidget* blattpanel_ = nullptr;
    QLabel* blattzahl_ = nullptr;        // "Label74"
    QLineEdit* blattnummer_ = nullptr;   // "Edit2"
    QToolBar* hauptleiste_ = nullptr;    // "ToolBar1"
    QToolBar* ebenenleiste_ = nullptr;   // "Panel3"
    QToolBar* palette_ = nullptr;        // "Panel21"
    QPointer<QWidget> aktueller_dialog_;
};
