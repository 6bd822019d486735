// TFenster: the picture import commands ("B&itmaps" > "&Importieren...",
// Datei > Importieren > "&Grafiken..."), the scanner entries, for which
// this platform has no TWAIN driver, the picture commands of the "B&itmaps"
// menu on the one selected picture, and the alpha slider of the picture
// tools' bar.

#include "files/dateiwerte.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/gruppenleiste.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "tools/bildbearbeitung.h"
#include "tools/bildimport.h"
#include "tools/bildwerkzeuge.h"
#include "model/funktionen.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolBar>

using model::pw;

namespace {

// The alpha slider's panel, placed hidden in the bar's row of controls.
void maskenpanel_bauen(QToolBar& leiste)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("maskenpanel1"));
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(8, 0, 0, 0);
    zeile->addWidget(new QLabel(QStringLiteral("0%")));
    auto* regler = new QSlider(Qt::Horizontal);
    regler->setObjectName(QStringLiteral("alphatrackbar"));
    regler->setRange(0, 20);
    regler->setFixedWidth(120);
    regler->setValue(tools::bildwerkzeugwerte.maskenstufe);
    auto hinweis = [regler](int stufe) {
        regler->setToolTip(QStringLiteral("Alphatransparenz %1%").arg(stufe * 5));
        tools::bildwerkzeugwerte.maskenstufe = stufe;
    };
    hinweis(regler->value());
    QObject::connect(regler, &QSlider::valueChanged, regler, hinweis);
    zeile->addWidget(regler);
    zeile->addWidget(new QLabel(QStringLiteral("100%")));
    leiste.addWidget(panel)->setVisible(false);
}

// A picture command; the command states follow what it changed.
void bildbefehl(tools::Bildbefehl b, int wert = 0)
{
    if (tools::bildbefehl_ausfuehren(b, wert)) platform::oberflaeche().befehle_aktualisieren();
}

} // namespace

void TFenster::bild_importieren_dialog()
{
    const int funktion = pw.funktionsnummer;
    pw.funktionsnummer = model::fnr::markieren;
    if (hilfe_statt_befehl(10106)) return;
    pw.dateivorgang = 1;
    // The dialog opens on the filter chosen last (kept in the settings).
    int filter = files::dateiwerte.importfilter;
    const QString gewaehlt = fenster::fensteranschluesse().bilddialog(QStringLiteral("Grafik importieren"),
                                                                      tools::bildimport_filter(),
                                                                      tools::bildimportwerte.bildverzeichnis, filter);
    if (!gewaehlt.isEmpty()) {
        files::dateiwerte.importfilter = filter;
        const QString datei = QDir::fromNativeSeparators(gewaehlt);
        const QString endung = datei.section(QLatin1Char('.'), -1).toUpper();
        const tools::Bildimport r = tools::bild_importieren(datei);
        // After a metafile (or nothing) the pointer stays; after a raster picture, and
        // after a file that could not be read, the previous tool is back.
        const bool metafile = endung == QLatin1String("WMF") || endung == QLatin1String("EMF");
        if ((r == tools::Bildimport::eingefuegt && !metafile) || r == tools::Bildimport::nicht_lesbar)
            pw.funktionsnummer = funktion;
        if (r == tools::Bildimport::eingefuegt) pw.zeichnung_geaendert = 1;
    }
    pw.dateivorgang = 0;
    platform::oberflaeche().befehle_aktualisieren();
    // The selection was evaluated while the file was being read.
    if (pw.auswahl_vorhanden) platform::oberflaeche().bitmapfunktionen_aktiv();
}

void TFenster::bilder_verbinden()
{
    constexpr auto an = fenster::Tfreigabe::an;
    befehle_binden({
        {.name = "Bitmap2", .arbeit = [this] { bild_importieren_dialog(); }, .freigabe = an},
        {.name = "DXFDateien1", .arbeit = [this] { bild_importieren_dialog(); }, .freigabe = an},
        {.name = "Scannen1", .hilfe = 10108,
         .arbeit = [] { platform::information(QStringLiteral("Twaintreiber ist nicht installiert.")); },
         .freigabe = an},
        {.name = "Scannerauswhlen1", .hilfe = 10109,
         .arbeit = [] { platform::information(QStringLiteral("Kein TWAIN-Treiber installiert")); }, .freigabe = an},
    });
    bildbefehle_verbinden();
}

void TFenster::bildbefehle_verbinden()
{
    using tools::Bildbefehl;
    // Each command works on the one selected picture; the selection enables them.
    // In help mode the steps of a submenu show the submenu's topic.
    std::vector<fenster::Tbefehl> zeilen = {
        {.name = "UmwandelninGraustufen1", .arbeit = [] { bildbefehl(Bildbefehl::graustufen); }},
        {.name = "Stufenreduzieren1", .arbeit = [] { bildbefehl(Bildbefehl::farben_reduzieren); }},
        {.name = "Invertieren1", .arbeit = [] { bildbefehl(Bildbefehl::invertieren); }},
        {.name = "Transparenzmaskelschen1", .arbeit = [] { bildbefehl(Bildbefehl::maske_loeschen); }},
        {.name = "Aushhlen1", .arbeit = [] { bildbefehl(Bildbefehl::umrisse); }},
        {.name = "Filtern1", .arbeit = [] { bildbefehl(Bildbefehl::einzelpixel); }},
        {.name = "Vektorisieren1",
         .arbeit = [] { if (tools::bild_vektorisieren() > 0) platform::oberflaeche().befehle_aktualisieren(); }},
    };
    struct Tschritt {
        const char* menue;
        const char* name;
        const char* text;
        Bildbefehl befehl;
        int wert;
    };
    const Tschritt schritte[] = {
        {"Al1", "N1013", "-10%", Bildbefehl::alpha_aendern, -10},
        {"Al1", "N122", "-1%", Bildbefehl::alpha_aendern, -1},
        {"Al1", "N123", "+1%", Bildbefehl::alpha_aendern, 1},
        {"Al1", "N1014", "+10%", Bildbefehl::alpha_aendern, 10},
        {"WeicherRand1", "Schmal1", "Schmal", Bildbefehl::weicher_rand, 1},
        {"WeicherRand1", "Mittel1", "Mittel", Bildbefehl::weicher_rand, 2},
        {"WeicherRand1", "Breit1", "Breit", Bildbefehl::weicher_rand, 3},
        {"auflsungndern1", "N801", "80% (4/5)", Bildbefehl::aufloesung, 80},
        {"auflsungndern1", "N751", "75% (3/4)", Bildbefehl::aufloesung, 75},
        {"auflsungndern1", "N671", "67% (2/3)", Bildbefehl::aufloesung, 67},
        {"auflsungndern1", "N501", "50% (1/2)", Bildbefehl::aufloesung, 50},
        {"auflsungndern1", "N331", "33% (1/3)", Bildbefehl::aufloesung, 33},
        {"auflsungndern1", "N251", "25% (1/4)", Bildbefehl::aufloesung, 25},
        {"auflsungndern1", "N101", "20% (1/5)", Bildbefehl::aufloesung, 20},
    };
    for (const Tschritt& s : schritte) {
        const int hilfe = s.befehl == Bildbefehl::alpha_aendern ? 10809
                          : s.befehl == Bildbefehl::weicher_rand ? 10810
                                                                  : 10807;
        zeilen.push_back({.name = s.name, .in = s.menue, .text = QString::fromLatin1(s.text), .hilfe = hilfe,
                          .arbeit = [b = s.befehl, w = s.wert] { bildbefehl(b, w); }});
    }
    befehle_binden(zeilen);
}

namespace {

const char* const bildbefehlsnamen[] = {"UmwandelninGraustufen1", "Stufenreduzieren1", "Invertieren1",
                                        "Transparenzmaskelschen1", "Aushhlen1", "Filtern1", "Vektorisieren1",
                                        "auflsungndern1", "Al1", "WeicherRand1"};

// The mask slider shows for "Bitmapinhalt maskieren" only.
void maskenpanel_zeigen(QToolBar& leiste)
{
    for (QAction* a : leiste.actions())
        if (const QWidget* w = leiste.widgetForAction(a); w && w->objectName() == QLatin1String("maskenpanel1"))
            a->setVisible(pw.funktionsnummer == model::fnr::bitmap_maskieren);
}

} // namespace

void TFenster::bildbefehle_freigeben(bool an)
{
    // A selected metafile leaves them greyed: they work on pixels.
    const bool bild = an && tools::gewaehltes_einzelbild() != 0;
    for (const char* n : bildbefehlsnamen)
        if (QAction* a = aktion(n)) a->setEnabled(bild);
}

void TFenster::bilder_anschluesse_einrichten()
{
    auto& o = platform::oberflaeche();
    o.bitmapfunktionen_aktiv = [this] { bildbefehle_freigeben(true); };
    o.bitmapfunktionen_inaktiv = [this] { bildbefehle_freigeben(false); };
}

// The alpha slider of "Bitmapinhalt maskieren", shown for that tool
// only; built on the bar's first show, hidden at first, so it takes no
// part in the bar's height.
void TFenster::bitmapleiste_aufbauen()
{
    auto* leiste = dynamic_cast<fenster::TGruppenleiste*>(optionsleisten_.value(QStringLiteral("Bitmappanel")));
    if (!leiste) return;
    // The tool may have been chosen before the bar was built.
    leiste->inhalt_vormerken(
        [](QToolBar& t) {
            maskenpanel_bauen(t);
            maskenpanel_zeigen(t);
        },
        nullptr);
    for (const char* n : {"Toolbutton35", "ToolButton154", "ToolButton155", "ToolButton200", "ToolButton174",
                          "ToolButton175", "ToolButton176", "ToolButton177"})
        if (QAction* a = aktion(n))
            connect(a, &QAction::triggered, this, [leiste] { maskenpanel_zeigen(*leiste->panelleiste()); });
}

