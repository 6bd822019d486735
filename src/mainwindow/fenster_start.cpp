// TFenster: construction, the creation handler in eleven guarded stages, the
// window initialisation in five, the show handler, the first activation with
// the command line, and the two start-up timers.

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "files/flaechenvorgaben.h"
#include "layers_views_print/ansicht.h"
#include "mainwindow/druckerseite.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fenster_nullpunkt.h"
#include "input/fensterwerte.h"
#include "mainwindow/panel_architektur.h"
#include "mainwindow/panel_einbau.h"
#include "tools/werkzeugpalette.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/flaeche.h"
#include "mainwindow/fenster_tastatur.h"
#include "mainwindow/oberflaeche_qt.h"
#include "mainwindow/stildialoge.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/befehlszustand.h"
#include "model/ebenen.h"
#include "model/funktionen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "picking/forms/koordinatenpanel.h"
#include "platform/dateiname.h"
#include "platform/oberflaeche.h"
#include "platform/programmpfade.h"
#include "platform/registry.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "platform/waechter.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"
#include "text_symbols/symbolinfo.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <cstdlib>
#include <stdexcept>

namespace fnr = model::fnr;

using fenster::fensterwerte;
using model::pw;

namespace {

// Names of the registry key's sections and values: case-sensitive constants.
const QString reg_fenster = QStringLiteral("Fenster");
const QString reg_ebenenmanager = QStringLiteral("Ebenenmanager");

int bildschirm_breite()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}
int bildschirm_hoehe()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

// Height of the task bar: what the desktop leaves out below the work area.
int taskleistenhoehe()
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return -1;
    return s->geometry().height() - s->availableGeometry().height();
}

int ganzzahl(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error("'" + text.toStdString() + "' ist kein gültiger Integerwert.");
    return v;
}

// Built-in complex line styles 91..124; -32768 ends a row.
void komplexe_linienstile_fuellen()
{
    static const std::vector<std::vector<int16_t>> zeilen = {
        {3, 1, 1, 1},        {3, 3, 1},          {3, 3, 1, 1},          {3, 3, 1, 1, 1},
        {2, 24},             {0, 6},             {2, 4},                {2, 8194},
        {2, 128},            {1280, 260},        {33, 33, 768, 768},    {260},
        {3, 65},             {2, 64},            {2, 26},               {26, 0, 2, 0},
        {8194, 8194, 2, 2},  {8194, 8194, 2, 26, 2}, {8194, 8194, 0, 2, 0}, {8194, 8194, 0, 26, 0},
        {8194, 8194, 1, 2, 1}, {8194, 8194, 1, 26, 1}, {1, 8192, 8192, 1, 1, 1, 1, 1, 1, 1},
        {1, 8192, 8192, 1, 1, 1, 27, 1, 1}, {0, 128}, {0, 128, 0, 128, 0, 4096, 0}, {2, 2, 16640, 2, 2},
        {2, 2, 16896, 2, 2}, {2, 2, 17408, 2, 2}, {18432, 512, 20736, 512, 20992, 512, 21504, 512},
        {22528, 24832, 25088, 25600}, {2304, 260, 2305, 770}, {512, 33, 33, 33}, {33, 33, 768, 768},
    };
    for (size_t i = 0; i < zeilen.size(); ++i) {
        auto& z = fensterwerte.komplexe_linienstile[91 + i];
        z.fill(0);
        size_t k = 0;
        for (; k < zeilen[i].size() && k < 12; ++k) z[k] = zeilen[i][k];
        if (k < 12) z[k] = -32768;
    }
}

const int standardpalette[45][3] = {
    {0, 0, 0},       {64, 64, 64},    {128, 128, 128}, {192, 192, 192}, {255, 255, 255}, {255, 192, 192},
    {255, 128, 128}, {255, 64, 64},   {255, 0, 0},     {192, 0, 0},     {128, 0, 0},     {128, 64, 0},
    {192, 128, 0},   {255, 128, 0},   {255, 192, 0},   {255, 255, 0},   {255, 255, 128}, {255, 255, 192},
    {192, 255, 192}, {128, 255, 128}, {64, 255, 64},   {0, 255, 0},     {0, 192, 0},     {0, 128, 0},
    {0, 128, 64},    {0, 192, 128},   {0, 255, 192},   {0, 255, 255},   {128, 255, 255}, {192, 255, 255},
    {192, 192, 255}, {128, 128, 255}, {64, 64, 255},   {0, 0, 255},     {0, 0, 192},     {0, 0, 128},
    {64, 0, 128},    {128, 0, 192},   {192, 0, 255},   {255, 0, 255},   {255, 64, 255},  {255, 128, 255},
    {255, 192, 255}, {255, 0, 192},   {255, 0, 128},
};

// The printer page the window was built with, kept for the first
// activation: asking the printer again at once would give the same page.
// When it is the last start's answer from the registry, the printer is asked
// once the first frame is on screen (loading the print support is slow), and
// a different answer is put in as the start would have put it in.
struct Tstartseite {
    QString drucker;
    bool quer = false;
    std::optional<fenster::Tdruckerseite> seite;
    bool gemerkt = false;   // from the registry: the printer is still to be asked
    bool aktiviert = false; // the first activation has used it
    uint8_t druckraender_fehlen = 0, blatt_vom_drucker = 0; // before it was put in
};
std::optional<Tstartseite> startseite;

void startseite_bestaetigen()
{
    if (!startseite || !startseite->gemerkt) return;
    Tstartseite& s = *startseite;
    s.gemerkt = false;
    const auto echt = fenster::druckerseite_lesen();
    if (echt != s.seite) {
        s.seite = echt;
        const uint8_t vom_drucker = fensterwerte.blatt_vom_drucker;
        fensterwerte.druckraender_fehlen = s.druckraender_fehlen;
        fensterwerte.blatt_vom_drucker = s.blatt_vom_drucker;
        fenster::druckerseite_einrichten(echt);
        if (s.aktiviert)
            fenster::blatt_vom_drucker_pruefen(echt);
        else
            fensterwerte.blatt_vom_drucker = vom_drucker;
        platform::oberflaeche().neu_zeichnen();
    }
    if (s.aktiviert) startseite.reset();
}

// Runs `arbeit` once the widget has painted for the first time.
class Tnach_erstem_bild : public QObject {
public:
    Tnach_erstem_bild(QWidget* w, std::function<void()> a) : QObject(w), arbeit(std::move(a))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            QTimer::singleShot(0, parent(), arbeit);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> arbeit;
};

bool seite_quer() { return pw.blatthoehe < pw.blattbreite; }

} // namespace

TFenster::TFenster(const QStringList& p, QWidget* eltern) : QMainWindow(eltern), parameter(p)
{
    fenster::tasten_vergessen();
    oberflaeche_aufbauen();
    hooks_einrichten();
    fenster::panels_anlegen(*this);
    fenster::architekturpanel_anlegen(*this);
    anbindungen_einrichten();
    fenster::nullpunktleiste_aufbauen(*this);
    fenster::nullpunkt_anschluesse_einrichten(*this);
    FormCreate();
    fenster::panels_nach_start();
    fenster::stildialoge_anschluesse_einrichten(*this);
    fenster::stildialoge_verbinden(*this);
    fenster::tastatur_einrichten(*this);
    unverbundene_befehle_sperren();
    InitFangenButtons();
    // Binding enabled every bound command; those that need a selection wait
    // for one.
    befehlszustand_aktualisieren();
}

TFenster::~TFenster()
{
    // Leaving a field runs its handlers, which need the whole window: the
    // focus leaves while the window is still whole.
    if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w)) w->clearFocus();
    FormDestroy();
    // The entry panel outlives this part of the window: closing hands its
    // focus on, and leaving a field must not reach back into a window half gone.
    if (auto* k = koordinateneingabe_) {
        k->tastenkuerzel = [](bool) {};
        k->dummy_fokus = [] {};
    }
    if (fenster::flaeche.bildschirm == &zeichenflaeche_->bild()) fenster::flaeche.bildschirm = nullptr;
    if (qApp) qApp->removeEventFilter(this);
}

void TFenster::startstufe(int nummer, const std::function<void()>& arbeit)
{
    const bool durchgelaufen = platform::waechter("mainwindow/fenster_start/startstufe", [&] {
        fenster::fensteranschluesse().vor_stufe(nummer);
        arbeit();
    });
    if (!durchgelaufen) {
        // A failing start-up step is reported by its number; start-up goes on with the next.
        platform::meldung(QStringLiteral("Startfehler %1").arg(nummer), platform::Meldungsart::fehler);
    }
}

void TFenster::FormCreate()
{
    // Defaults shipped next to the program reach the user's folder first.
    platform::vorgaben_uebernehmen();
    pw.aktuelles_blatt = 1;
    pw.blattanzahl = 1;
    pw.zoomfaktor = 1.0;
    pw.versatz_x = pw.versatz_y = pw.versatz_z = 0;
    pw.polygonpunktanzahl = 0;
    pw.aktuelle_ebene = 0;
    pw.fuellmodus = 1;
    pw.undotiefe = 50;
    fensterwerte.pruefzeitpunkt = platform::tickzaehler();
    pw.doppelpuffer = 1;
    pw.transparenz_anzeigen = 1;
    fensterwerte.eingabebereitschaft = 1;
    pw.teilaufbau = 0;
    fenster::flaeche.letzter_cursor_x = fenster::flaeche.letzter_cursor_y = -1;

    startstufe(1, [] {
        pw.gruppenname.clear();
        pw.windows_nt = 1; // the program runs as on an NT system: no warning
    });
    startstufe(2, [] { pw.transparenz_anzeigen = 1; });
    startstufe(3, [] {
        const QString p = platform::programmordner();
        // Attributes and masks are the user's files: in the configuration
        // folder, seeded from the defaults shipped next to the program.
        fensterwerte.symbolinformationsordner =
            platform::konfigurationsordner() + QStringLiteral("Symbolinformationen/");
        symbole::symbolinfo_ordner_einrichten(fensterwerte.symbolinformationsordner,
                                              p + QStringLiteral("Symbolinformationen/"));
        fensterwerte.mehrfachlinienordner = p + QStringLiteral("Mehrfachlinien/");
        // Hatch files are written by the dialog and by drawings that bring
        // their own: the user's folder, seeded from the shipped ones.
        pw.schraffurordner = platform::benutzerschraffurordner();
        pw.standardschraffurordner = pw.schraffurordner;
        render::schraffurkennzahl_einrichten();
    });
    startstufe(4, [] {
        const QString p = platform::programmordner();
        pw.texturordner = p + QStringLiteral("Texturen/");
        fensterwerte.badsymbolordner = p + QStringLiteral("Symbole/Architektur/Bad/");
        fensterwerte.symbolverzeichnis = p + QStringLiteral("Symbole/");
        // The files the program writes live in the user's folder.
        const QString k = platform::konfigurationsordner();
        fensterwerte.standardeinstellungsdatei = k + QStringLiteral("standard.drm");
        fensterwerte.standardmenuedatei = k + QStringLiteral("standard.dme");
        pw.stiftkombinationsdatei = k + QStringLiteral("standard.dsm");
        fensterwerte.bemassungsdatei = k + QStringLiteral("standard.drb");
        pw.linienmusterdatei = k + QStringLiteral("standard.dlm");
    });
    startstufe(5, [this] {
        // The application's message hook: wheel messages of every window.
        if (qApp) qApp->installEventFilter(this);
    });
    startstufe(6, [this] {
        pw.doppelpuffer = 1;
        // "DRC-Format" then "ZKX-Format" (platform/zwischenablage.h).
        fensterwerte.clipformat_zeichnung = 1;
        fensterwerte.clipformat_fremd = 2;
        aktueller_dialog_ = nullptr;
        fenster::bildpuffer_bereitstellen(bildschirm_breite(), bildschirm_hoehe());
        if (fenster::flaeche.bildpuffer.isNull()) throw std::runtime_error("bildpuffer");
    });
    startstufe(7, [] {
        fensterwerte.pruefzeitpunkt = platform::tickzaehler();
        pw.undotiefe = 50;
        tools::palettenwerte.letzte_linienfunktion = fnr::linie;
        tools::palettenwerte.letzte_hilfslinienfunktion = fnr::hilfslinie;
        tools::palettenwerte.letzte_flaechenfunktion = fnr::flaeche_polygon;
        pw.letzte_konstruktionsfunktion = fnr::lot_faellen;
        pw.letzte_werkzeugfunktion = fnr::linien_trimmen;
        pw.letzte_bemassungsfunktion = fnr::strecke_messen;
        tools::palettenwerte.letzte_nullpunktfunktion = fnr::ursprung_setzen;
        tools::palettenwerte.letzte_verlaufsfunktion = fnr::verlauf_linear;
        tools::palettenwerte.letzte_bitmapfunktion = fnr::bitmap_einpassen;
        tools::palettenwerte.letzte_textfunktion = fnr::fliesstext;
        tools::palettenwerte.letzte_architekturfunktion = fnr::wand;
        tools::palettenwerte.letzte_freihandfunktion = fnr::freihandlinie;
        fensterwerte.autosicherungsdatei.clear();
        fensterwerte.autosicherungskopie.clear();
    });
    startstufe(8, [this] {
        fensterwerte.tempordner = platform::temporaerer_ordner();
        fensterwerte.clipdatei = fensterwerte.tempordner + QStringLiteral("drclip.tmp");
        fensterwerte.clipdatei_alt = fensterwerte.tempordner + QStringLiteral("KUclip.TMP");
        fensterwerte.temp_png = fensterwerte.tempordner + QStringLiteral("temp.png");
        fensterwerte.temp_bmp = fensterwerte.tempordner + QStringLiteral("temp.bmp");
        fensterwerte.temp_tif = fensterwerte.tempordner + QStringLiteral("temp.tif");
        fensterwerte.eingabebereitschaft = 1;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            setGeometry(0, 0, r.width(), r.height() - 5);
        }
        pw.aktuelle_ebene = 0;
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState z) {
            if (z == Qt::ApplicationActive)
                ApplicationActivate();
            else
                AppDeactivate();
        });
    });
    startstufe(9, [this] {
        if (!files::einstellungen_laden()) {
            // No settings file name: the message has been shown; the program ends.
            felder.beendet = 1;
            felder.beendungscode = 1;
            fenster::fensteranschluesse().beenden(1);
            return;
        }
        // The area tools fill with the first texture of the texture folder.
        files::texturen_auffrischen();
        // The catalogue lists the symbol folder the settings name.
        fensterwerte.symbolverzeichnis = files::dateiwerte.symbolordner;
        makroeinstellungen_uebernehmen();
        planexport_zeigen();
        // The tool lengths just read are meant at the scale just read.
        model::werkzeuglaengen_massstab_merken();
    });
    fensterwerte.eingabebereitschaft = 1;
    startstufe(10, [this] { fenster_initialisieren(); });
    startstufe(11, [this] {
        fenster::flaeche.bildschirm = &zeichenflaeche_->bild();
        fenster::bildpuffer_bereitstellen(zeichenflaeche_->width(), zeichenflaeche_->height());
    });
}

void TFenster::initstufe(int nummer, const std::function<void()>& arbeit)
{
    const bool durchgelaufen = platform::waechter("mainwindow/fenster_start/initstufe", [&] {
        fenster::fensteranschluesse().vor_stufe(100 + nummer);
        arbeit();
    });
    if (!durchgelaufen) {
        // A failing set-up step is reported by its number; set-up goes on with the next.
        platform::meldung(QStringLiteral("Initialisierungsfehler %1").arg(nummer), platform::Meldungsart::fehler);
    }
}

void TFenster::InitSichtbarButtons()
{
    // The down states as the settings stored them, in the order of the section.
    static const char* const knoepfe[11] = {"ToolButton10", "ToolButton11", "ToolButton12",  "ToolButton14",
                                            "ToolButton15", "ToolButton16", "ToolButton17",  "ToolButton18",
                                            "ToolButton19", "ToolButton152", "ToolButton178"};
    for (int i = 0; i < 11; ++i) knopf_stellen(knoepfe[i], pw.sichtbar_buttons[size_t(i)] != 0);
    auto unten = [this](const char* n) { return uint8_t(aktion(n)->isChecked() ? 1 : 0); };
    pw.sichtbar_linien = 1;
    pw.sichtbar_flaechen = unten("ToolButton14");
    pw.sichtbar_schraffuren = unten("ToolButton15");
    pw.sichtbar_texte = unten("ToolButton16");
    pw.sichtbar_vermassung = unten("ToolButton17");
    pw.sichtbar_bitmaps = unten("ToolButton18");
    pw.sichtbar_stiftbreiten = unten("ToolButton19");
    pw.sichtbar_hilfslinien = unten("ToolButton12");
    pw.sichtbar_verlaeufe = unten("ToolButton152");
    pw.sichtbar_texturen = unten("ToolButton178");
    // Grid and rulers start off whatever their buttons show.
    pw.rasterfang = 0;
    pw.lineal_sichtbar = 0;
    knopf_stellen("ToolButton10", false);
    knopf_stellen("ToolButton11", false);
}

void TFenster::fenster_initialisieren()
{
    initstufe(1, [this] { InitSichtbarButtons(); });
    initstufe(2, [this] {
        lineal_oben_->setVisible(pw.lineal_sichtbar != 0);
        lineal_links_->setVisible(pw.lineal_sichtbar != 0);
        if (QWidget* e = findChild<QWidget*>("Linealecke")) e->setVisible(pw.lineal_sichtbar != 0);
    });
    model::objektspeicher_initialisieren();
    initstufe(3, [] {
        // The line patterns were loaded with the settings (stage 9).
    });
    fensterwerte.texturmassstab = 100;
    if (pw.blattbreite == 0) pw.blattbreite = 297;
    if (pw.blatthoehe == 0) pw.blatthoehe = 210;
    if (pw.massstab == 0) pw.massstab = 100;
    if (pw.einheitenfaktor == 0) {
        pw.einheit = 3;
        pw.einheitenname = QStringLiteral("m");
        pw.einheitenfaktor = 0.001;
    }
    startseite.emplace();
    startseite->drucker = pw.aktiver_drucker;
    startseite->quer = seite_quer();
    startseite->druckraender_fehlen = fensterwerte.druckraender_fehlen;
    startseite->blatt_vom_drucker = fensterwerte.blatt_vom_drucker;
    // A sheet that follows the printer would take its size from the page:
    // that one waits for the printer.
    const auto gemerkt = fensterwerte.blatt_vom_drucker == 0
                             ? fenster::gemerkte_druckerseite(pw.aktiver_drucker, seite_quer())
                             : std::nullopt;
    startseite->gemerkt = gemerkt.has_value();
    startseite->seite = gemerkt ? *gemerkt : fenster::druckerseite_lesen();
    fenster::druckerseite_einrichten(startseite->seite);
    pw.weltbreite = 10000;
    pw.welthoehe = 10000;
    initstufe(4, [this] {
        pw.blatt_x = platform::runden(10000 / 2.0 - pw.blattbreite / 2.0);
        pw.blatt_y = platform::runden(10000 / 2.0 - pw.blatthoehe / 2.0);
        pw.blattnamen[1] = QStringLiteral("Blatt 1");
        setblatt();
        pw.nullpunkt_x = pw.blatt_x + 20;
        pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
        pw.rasterursprung_x = pw.nullpunkt_x;
        pw.rasterursprung_y = pw.nullpunkt_y;
        aktion("Layoutansicht1")->setChecked(pw.blattdarstellung != 0);
        aktion("GesamtesBlatt1")->setEnabled(pw.blattdarstellung != 0);
        aktion("GesamteZeichnung1")->setEnabled(pw.blattdarstellung == 0);
        aktion("Bltter1")->setEnabled(pw.blattdarstellung != 0);
        pw.zoomfaktor = 1.0;
        druck::blatt_einpassen();
        pw.aktuelle_unterebene = 1;
    });
    initstufe(5, [this] {
        for (int i = 0; i < 45; ++i)
            pw.farbpalette[size_t(i + 1)] =
                platform::farbe_rgb(standardpalette[i][0], standardpalette[i][1], standardpalette[i][2]);
        // Recent files from the sixth to the first, so that the first ends on top.
        const auto liste = pw.letzte_dateien;
        for (int i = 5; i >= 0; --i)
            if (!liste[size_t(i)].isEmpty()) ringspeicher(liste[size_t(i)]);
        aktion("Lineal1")->setChecked(pw.lineal_sichtbar != 0);
        druck::blatt_einpassen();
        auto haken = [this](const char* n, bool an) { aktion(n)->setChecked(an); };
        haken("Linien1", pw.sichtbar_linien);
        haken("Flchen1", pw.sichtbar_flaechen);
        haken("Schraffuren1", pw.sichtbar_schraffuren);
        haken("Beschriftungen1", pw.sichtbar_texte);
        haken("Vermaung1", pw.sichtbar_vermassung);
        haken("Bitmaps1", pw.sichtbar_bitmaps);
        haken("Farbverlufe1", pw.sichtbar_verlaeufe);
        haken("Texturen5", pw.sichtbar_texturen);
        haken("Nullpunkt1", pw.nullpunkt_sichtbar);
        haken("Blattrand1", pw.blattrand);
        haken("Heftrand", pw.heftrand_links);
        haken("StiftbreitenFarben1", pw.sichtbar_stiftbreiten);
        haken("Hilfslinien2", pw.sichtbar_hilfslinien);
        haken("EditierteVermaung1", pw.sichtbar_editierte_bemassung);
        haken("Details1", pw.sichtbar_symbole);
        knopf_stellen("ToolButton84", pw.sichtbar_symbole != 0);
        haken("Projektdaten1", pw.sichtbar_platzhalter == 0);
        haken("Transparenz1", pw.transparenz_anzeigen);
        haken("kar1", pw.koordinatenanzeige == 1);
        haken("polar1", pw.koordinatenanzeige == 2);
        haken("Keine1", pw.koordinatenanzeige == 0);
        haken("Grenangaben1", pw.groessenangaben);
        haken("Raster3", pw.rasterfang);
        haken("Fadenkreuz1", pw.fadenkreuz_gross);
        haken("Referenzpunkt1", pw.referenzpunkt_anzeigen);
        aktion("Heftrand")->setVisible(pw.blattbreite < 300 && pw.blatthoehe < pw.blattbreite && pw.blattrand);
        if (auto* mauszoom = findChild<QCheckBox*>("Mauszoom")) mauszoom->setChecked(pw.mauszoom != 0);
    });
    komplexe_linienstile_fuellen();
}

void TFenster::FormShow()
{
    aktion("Allesichtbar")->setChecked(false);
    aktion("SichtbarePlanteile1")->setEnabled(true);
    aktion("SichtbareFolien1")->setEnabled(true);
    neue_zeichnung();
    timer("Timer7")->start();
    // The program starts with the zoom group.
    tools::gruppenknopf_druecken(QStringLiteral("Toolbutton23"));

    // Window placement from the registry. A value that is no number leaves
    // the window where it is, as a failed conversion does.
    const int b = bildschirm_breite();
    const int h = bildschirm_hoehe() - std::max(0, taskleistenhoehe());
    try {
        int links = ganzzahl(platform::registry_lesen(reg_fenster, QStringLiteral("Left"), QStringLiteral("0")));
        int oben = ganzzahl(platform::registry_lesen(reg_fenster, QStringLiteral("Top"), QStringLiteral("0")));
        int breite = ganzzahl(platform::registry_lesen(reg_fenster, QStringLiteral("Width"), QString::number(b)));
        int hoehe = ganzzahl(platform::registry_lesen(reg_fenster, QStringLiteral("Height"), QString::number(h)));
        const bool maximal = platform::registry_wahrheitswert_lesen(reg_fenster, QStringLiteral("Maximal"), false);
        if (breite > b) breite = b;
        if (hoehe > h) hoehe = h;
        if (links < 0) links = 0;
        if (oben < 0) oben = 0;
        setGeometry(links, oben, breite, hoehe);
        if (maximal)
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setWindowState(windowState() & ~Qt::WindowMaximized);
    } catch (const std::exception& e) {
        platform::meldung(QString::fromStdString(e.what()), platform::Meldungsart::fehler);
    }
    if (startseite && startseite->gemerkt)
        new Tnach_erstem_bild(zeichenflaeche_, [] {
            // No printer or an unreadable page: the start's page stays.
            platform::waechter("mainwindow/fenster_start/FormShow", [&] { startseite_bestaetigen(); });
        });
    // Without a window manager the window may never be activated: the first
    // activation's work (the command line) must still happen once.
    QTimer::singleShot(0, this, [this] {
        if (felder.aktivierungszaehler == 0) FormActivate();
    });
}

void TFenster::FormActivate()
{
    fensterwerte.eingabebereitschaft = 1;
    // The reader lets events through: the window system's activation may
    // arrive while the template opens, which must stay out of the recent files.
    if (!felder.kommandozeile_laeuft) felder.vorlage_wird_geladen = 0;
    ++felder.aktivierungszaehler;
    model::projektdaten_init();
    if (felder.aktivierungszaehler != 1) return;
    bauteileintraege_verbergen();
    arbeitsflaeche_anzeigen();
    bool gleich = false;
    // No printer or an unreadable page: the sheet keeps its size.
    platform::waechter("mainwindow/fenster_start/FormActivate", [&] {
        // A drawing named on the command line may size its sheet from the
        // page: the printer's own answer first.
        if (!parameter.isEmpty()) startseite_bestaetigen();
        // The page read at start-up holds while printer and orientation do.
        gleich = startseite && startseite->drucker == pw.aktiver_drucker && startseite->quer == seite_quer();
        fenster::blatt_vom_drucker_pruefen(gleich ? startseite->seite : fenster::druckerseite_lesen());
    });
    if (gleich && startseite->gemerkt)
        startseite->aktiviert = true;
    else
        startseite.reset();
    pw.aktueller_linienstil = 1;
    if (!parameter.isEmpty()) {
        felder.kommandozeile_laeuft = 1;
        const struct Tende {
            uint8_t& laeuft;
            ~Tende() { laeuft = 0; }
        } ende{felder.kommandozeile_laeuft};
        kommandozeile_auswerten();
    }
}

// "Fenster", "Türen" and "Wände" of "Auswahl aller sichtbaren" select
// nothing yet: they go with their separator at the first activation. The
// other items of that step stay, as each leads to a command that works and
// that no other place offers: "Blätter", the freehand items of the kind
// menus and "Automatische Maßkette".
void TFenster::bauteileintraege_verbergen()
{
    QAction* erster = aktion(QStringLiteral("Fenster1"));
    if (QMenu* m = menue(QStringLiteral("Auswahlaller1")); m && erster) {
        const QList<QAction*> eintraege = m->actions();
        const qsizetype i = eintraege.indexOf(erster);
        if (i > 0 && eintraege[i - 1]->isSeparator()) eintraege[i - 1]->setVisible(false);
    }
    for (const char* n : {"Fenster1", "Tren1", "Wnde1"})
        if (QAction* a = aktion(QLatin1String(n))) a->setVisible(false);
}

void TFenster::kommandozeile_auswerten()
{
    const auto& t = platform::systemtexte();
    const QString erster = parameter.value(0);
    auto beenden_mit = [this](const QString& text) {
        platform::meldung(text, platform::Meldungsart::fehler);
        felder.beendet = 1;
        felder.beendungscode = 1;
        fenster::fensteranschluesse().beenden(1);
    };
    if (erster == QLatin1String("RESET")) {
        if (!pw.letzte_dateien[0].isEmpty()) zeichnung_oeffnen(pw.letzte_dateien[0]);
        return;
    }
    const QString klein = erster.toLower();
    if (klein == QLatin1String("-i")) return;
    if (klein == QLatin1String("-a")) {
        const QString ziel = platform::datei_in_anderer_schreibung(QDir::fromNativeSeparators(parameter.value(1)));
        const QString vorlage = platform::datei_in_anderer_schreibung(QDir::fromNativeSeparators(parameter.value(2)));
        const QFileInfo zielinfo(ziel);
        if (!ziel.isEmpty() && zielinfo.absoluteDir().exists() && !vorlage.isEmpty() && QFileInfo(vorlage).isFile()) {
            if (zielinfo.exists()) {
                arbeitsflaeche_anzeigen();
                zeichnung_oeffnen(ziel);
            } else {
                felder.vorlage_wird_geladen = 1;
                arbeitsflaeche_anzeigen();
                zeichnung_oeffnen(vorlage);
                pw.speicherdialog_dateiname = ziel;
                titel_setzen(t.fenstertitel + QStringLiteral(" - ") + ziel);
                felder.vorlage_wird_geladen = 0;
            }
        } else {
            beenden_mit(t.meldung_datei_fehlt + QStringLiteral("\r") + t.meldung_programmende);
        }
        return;
    }
    if (klein == QLatin1String("-s")) return;
    const QString pfad = platform::datei_in_anderer_schreibung(QDir::fromNativeSeparators(erster));
    const QFileInfo info(pfad);
    if (info.exists()) {
        const QString endung = QLatin1Char('.') + info.suffix().toUpper();
        if (!info.suffix().isEmpty() && (endung == QLatin1String(".DRZ") || endung == QLatin1String(".PLA") ||
                                         endung == QLatin1String(".ZKX") || endung == QLatin1String(".BAK"))) {
            arbeitsflaeche_anzeigen();
            zeichnung_oeffnen(pfad);
        }
        return;
    }
    beenden_mit(t.meldung_datei_fehlt + QStringLiteral("\r") + t.meldung_programmende + QStringLiteral("\r") + erster);
}

void TFenster::Timer7Timer()
{
    if (!zeichenflaeche_->isVisible()) return;
    timer("Timer7")->stop();
    if (pw.autostartmakro.isEmpty()) return;
    fenster::fensteranschluesse().makro_starten(pw.autostartmakro);
}

void TFenster::Timer8Timer()
{
    if (fensterwerte.eingabebereitschaft == 0 && QGuiApplication::applicationState() == Qt::ApplicationActive &&
        isActiveWindow())
        fensterwerte.eingabebereitschaft = 1;
}
