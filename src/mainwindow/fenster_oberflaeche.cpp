// TFenster: building the menus, tool bars, the layer bar, the drawing
// surface with rulers and scroll bars, and the status line.

#include "mainwindow/fenster.h"
#include "mainwindow/zeichenflaeche.h"
#include "picking/forms/koordinatenpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {
QKeySequence kuerzel(const QString& text)
{
    return text.isEmpty() ? QKeySequence() : QKeySequence::fromString(text, QKeySequence::PortableText);
}
} // namespace

QAction* TFenster::neue_aktion(QMenu* menue, const QString& name, const QString& text, const QString& taste,
                               bool aktiv)
{
    QAction* a = menue ? menue->addAction(text) : new QAction(text, this);
    a->setObjectName(name);
    if (!taste.isEmpty()) {
        a->setShortcut(kuerzel(taste));
        // Shortcuts of hidden menus must work too: the window owns them.
        addAction(a);
    }
    a->setEnabled(aktiv);
    aktionen_.insert(name, a);
    return a;
}

QAction* TFenster::neue_schaltflaeche(QToolBar* leiste, const QString& name, const QString& hinweis,
                                      const QString& text, bool umschaltbar, bool aktiv)
{
    QAction* a = leiste->addAction(text);
    a->setObjectName(name);
    a->setToolTip(hinweis);
    a->setCheckable(umschaltbar);
    a->setEnabled(aktiv);
    aktionen_.insert(name, a);
    return a;
}

void TFenster::dynamische_menues_anlegen(QMenu* menue, QList<QAction*>& eintraege, const QString& praefix)
{
    // 64 entries, hidden and without caption until a layer (sub-layer, sheet)
    // takes them. Qt menus have no column break: the 33rd entry starts a
    // section instead.
    for (int i = 1; i <= 64; ++i) {
        if (i == 33) menue->addSeparator()->setObjectName(praefix + QStringLiteral("Spalte"));
        QAction* a = menue->addAction(QString());
        a->setObjectName(praefix + QString::number(i));
        a->setCheckable(true);
        a->setVisible(false);
        eintraege.append(a);
    }
}

void TFenster::menues_aufbauen()
{
    QMenuBar* leiste = menuBar();
    auto hauptmenue = [&](const QString& name, const QString& text) {
        QMenu* m = leiste->addMenu(text);
        m->setObjectName(name);
        menues_.insert(name, m);
        return m;
    };
    auto untermenue = [&](QMenu* in, const QString& name, const QString& text) {
        QMenu* m = in->addMenu(text);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        menues_.insert(name, m);
        aktionen_.insert(name, m->menuAction());
        return m;
    };

    // ---- Datei ----
    QMenu* m = hauptmenue("Datei1", "&Datei");
    neue_aktion(m, "Neu1", "&Neue Zeichnung ", "Ctrl+N", true);
    neue_aktion(m, "ffnen1", "Zeichnung &öffnen...", "Ctrl+O");
    neue_aktion(m, "PlanSchlieen1", "Zeichnung sch&ließen", QString(), true);
    m->addSeparator();
    neue_aktion(m, "Sichern1", "Zeichnung &speichern", "Ctrl+S");
    neue_aktion(m, "Sichernunter1", "Zeichnung speichern &unter...", QString(), true);
    neue_aktion(m, "Zuladen1", "&Zuladen...");
    m->addSeparator();
    QMenu* u = untermenue(m, "Importieren1", "&Importieren");
    for (auto [n, t] : {std::pair{"DXFDateien1", "&Grafiken..."}, {"DXFDWGalsBild1", "DXF/DWG als Bild..."},
                        {"DXF3", "&DXF..."}, {"DXFDWG1", "DXF/DWG..."}, {"ArconDOVFormat1", "&Arcon (DOV-Format)..."},
                        {"ArconSchriftfeld1", "Arcon Schriftfeld..."}, {"HPGLPlotdatei1", "HPGL-Plotdateien..."},
                        {"SVG1", "SVG..."}, {"Scannen1", "&TWAIN..."}, {"Scannerauswhlen1", "TWAIN &Quelle auswählen..."}})
        neue_aktion(u, n, t);
    u->setEnabled(false);
    u = untermenue(m, "Exportieren1", "E&xportieren als");
    neue_aktion(u, "DXF2", "&DXF...");
    neue_aktion(u, "WMF3", "&Windows Metafile...");
    neue_aktion(u, "Mbaexport", "DOV...");
    neue_aktion(u, "Pla1", "Plan...")->setVisible(false);
    u->setEnabled(false);
    neue_aktion(m, "AlsBildSpeichern1", "&Als Bild oder für's Web speichern...");
    m->addSeparator();
    neue_aktion(m, "Projektoptionen1", "&Zeichnungsoptionen...");
    neue_aktion(m, "Projektdatenbearbeiten1", "Zeichnungsin&formationen...", "Ctrl+I");
    m->addSeparator();
    neue_aktion(m, "Drucken1", "&Drucken...", "Ctrl+P");
    neue_aktion(m, "Angepastdrucken1", "An&gepasst drucken...");
    neue_aktion(m, "Ansichtendrucken1", "Ansichten dru&cken...");
    neue_aktion(m, "DruckerInstallation1", "Drucker &einrichten...");
    QAction* trenner = m->addSeparator();
    trenner->setObjectName("N2");
    trenner->setVisible(false);
    aktionen_.insert("N2", trenner);
    for (int i = 1; i <= 6; ++i) {
        QAction* a = neue_aktion(m, QStringLiteral("Datei") + QString::number(i) + QStringLiteral("1"), QStringLiteral("Datei%1").arg(i), QString(), true);
        a->setVisible(false);
        dateimenue_.append(a);
    }
    trenner = m->addSeparator();
    trenner->setObjectName("N14");
    trenner->setVisible(false);
    aktionen_.insert("N14", trenner);
    neue_aktion(m, "Beenden1", "&Beenden", "Alt+F4", true);

    // ---- Bearbeiten ----
    m = hauptmenue("Bearbeiten1", "&Bearbeiten");
    neue_aktion(m, "Undo1", "&Undo", "Ctrl+Z");
    neue_aktion(m, "Redo1", "&Redo", "Ctrl+Y");
    m->addSeparator();
    neue_aktion(m, "Ausschneiden1", "&Ausschneiden", "Ctrl+X");
    neue_aktion(m, "Kopieren1", "&Kopieren", "Ctrl+C");
    neue_aktion(m, "Einfgen1", "&Einfügen", "Ctrl+V");
    m->addSeparator();
    neue_aktion(m, "Drehen1", "&Drehen");
    u = untermenue(m, "Spiegeln1", "S&piegeln");
    neue_aktion(u, "MitKopie1", "&Mit Kopie");
    neue_aktion(u, "OhneKopie1", "&Ohne Kopie");
    neue_aktion(m, "Duplizieren1", "D&uplizieren", "Ctrl+D");
    neue_aktion(m, "DuplizierenaufalleEbenen1", "Duplizieren auf alle Ebenen");
    neue_aktion(m, "MarkiertenBereich1", "&Löschen", "Del");
    untermenue(m, "Lschenaller1", "Löschen aller sichtbaren")->setEnabled(false);
    untermenue(m, "Lschenallerdoppelten1", "Löschen aller doppelten")->setEnabled(false);
    m->addSeparator();
    neue_aktion(m, "Gruppieren2", "Gruppieren", "Ctrl+G");
    neue_aktion(m, "Gruppeauflsen2", "Gruppe auflösen", "Ctrl+Alt+G");
    neue_aktion(m, "GruppeauflseninklUntergruppen2", "Gruppe auflösen inkl. Untergruppen");
    untermenue(m, "Aufreihen1", "&Mehrfachkopie")->setEnabled(false);
    untermenue(m, "Ausrichten1", "Au&srichten")->setEnabled(false);
    u = untermenue(m, "Ordnen1", "&Ordnen");
    neue_aktion(u, "Nachvornebringen1", "Nach &vorne bringen");
    neue_aktion(u, "Nachhintenbringen1", "Nach &hinten bringen");
    m->addSeparator();
    neue_aktion(m, "Farbesuchen1", "Farbe aus&wählen");
    u = untermenue(m, "Farben1", "Farben bearbeiten");
    u->setEnabled(false);
    // Seven colour adjustments in four steps each; the rows act on nothing.
    for (const char* k : {"Farbton", "Helligkeit", "Kontrast", "Reinheit", "Rotanteil", "Grünanteil", "Blauanteil"}) {
        const QString kanal = QString::fromUtf8(k);
        QMenu* s = untermenue(u, QStringLiteral("Farben_") + kanal, kanal);
        for (const char* stufe : {"-10%", "-1%", "+1%", "+10%"})
            neue_aktion(s, QStringLiteral("Farben_%1_%2").arg(kanal, QLatin1String(stufe)), QLatin1String(stufe), QString(), true);
    }
    neue_aktion(m, "Eigenschaftenersetzen1", "Eigenschaften ersetzen...");
    m->addSeparator();
    neue_aktion(m, "Fixieren1", "&Fixieren");
    neue_aktion(m, "Fixierunglsen1", "Fixierung auf&heben");
    neue_aktion(m, "Fixierungtemporrdeaktivieren1", "Fixierung temporär deaktivieren", "Ctrl+Alt+F");

    // ---- Ebenen ----
    m = hauptmenue("Planteile1", "&Ebenen");
    neue_aktion(m, "Ebenenmanager1", "&Ebenenmanager...", "F10");
    neue_aktion(m, "NeuerPlanteil1", "&Neue Ebene...");
    u = untermenue(m, "AktuellerPlanteil1", "&Aktuelle Ebene");
    dynamische_menues_anlegen(u, ebenenmenue_, "Ebenenmenue");
    neue_aktion(m, "SichtbarePlanteile1", "&Sichtbare Ebenen...", "Ctrl+B");
    neue_aktion(m, "AktuellenPlanteillschen1", "Aktuelle Ebene &löschen");
    neue_aktion(m, "AktuellenPlanteilverschieben1", "Aktuelle Ebene &verschieben", "Ctrl+T");
    neue_aktion(m, "AktuellenPlanteilbearbeiten1", "Aktuelle Ebene &bearbeiten...");
    neue_aktion(m, "NchsterPlanteil1", "Nächster Ebene");
    neue_aktion(m, "VorherigerPlanteil1", "Vorherige Ebene");
    neue_aktion(m, "Sichtbarkeitwechseln2", "Sichtbarkeit wechseln", "Ctrl+H");
    neue_aktion(m, "Ebenensortieren1", "Ebenen s&ortieren...");
    neue_aktion(m, "AktuellenPlanteilspeichern1", "Aktuelle Ebene e&xportieren...");
    neue_aktion(m, "AktuelleEbeneschtzen1", "Aktuelle Ebene schützen", "Ctrl+Alt+E");

    // ---- Unterebenen ----
    m = hauptmenue("Ebenen1", "&Unterebenen");
    neue_aktion(m, "NeueFolie1", "&Neue Unterebene...");
    u = untermenue(m, "Aktivieren1", "&Aktuelle Unterebene");
    dynamische_menues_anlegen(u, unterebenenmenue_, "Unterebenenmenue");
    neue_aktion(m, "SichtbareFolien1", "&Sichtbare Unterebenen...", "Ctrl+F");
    neue_aktion(m, "AktuelleFolielschen1", "Aktuelle Unterebene &löschen");
    neue_aktion(m, "N52", "Aktuelle Unterebene &verschieben", "Ctrl+K");
    neue_aktion(m, "AktuelleFoliebearbeiten1", "Aktuelle Unterebene &bearbeiten...");
    neue_aktion(m, "Sichtbarkeitwechseln1", "Sichtbarkeit wechseln ", "Ctrl+J");
    neue_aktion(m, "Unterebenensortieren1", "Unterebenen sortieren...");
    neue_aktion(m, "AktuelleFoliespeichern1", "Aktuelle Unterebene exportieren...");
    neue_aktion(m, "AktuelleUnterebeneschtzen1", "Aktuelle Unterebene schützen", "Ctrl+Alt+U");

    // ---- Symbole ----
    m = hauptmenue("Symbole1", "&Symbole");
    neue_aktion(m, "Symbolmanager1", "&Katalog...", "F12");
    neue_aktion(m, "Klemmbrett1", "Klemmbrett...");
    neue_aktion(m, "Laden1", "&Laden...");
    neue_aktion(m, "Definieren1", "&Speichern...");
    neue_aktion(m, "Test2", "Test")->setVisible(false);
    neue_aktion(m, "Konvertieren1", "Konvertieren...");
    neue_aktion(m, "Einschalten1", "Einschalten", "Ctrl+Shift+F9");
    m->addSeparator();
    neue_aktion(m, "Stckliste1", "Stückliste...");
    neue_aktion(m, "Stckliste11", "Stückliste 1", "Ctrl+1");
    for (int i = 2; i <= 9; ++i)
        neue_aktion(m, QStringLiteral("SL") + QString::number(i) + QStringLiteral("1"), QStringLiteral("SL%1").arg(i), QStringLiteral("Ctrl+%1").arg(i));

    // ---- Auswahl ----
    m = hauptmenue("Auswahl1", "Auswahl");
    neue_aktion(m, "Alles1", "&Alles", "Ctrl+A");
    neue_aktion(m, "Auswahlaufheben1", "Auswahl auf&heben", "Ctrl+E");
    neue_aktion(m, "Auswahlumkehren1", "Auswahl &umkehren", "Ctrl+U");
    m->addSeparator();
    neue_aktion(m, "AktiverPlanteil1", "Aktive &Ebene");
    neue_aktion(m, "AktiveEbene2", "A&ktive Unterebene");
    neue_aktion(m, "Gruppe1", "&Gruppe...");
    untermenue(m, "Auswahlaller1", "A&uswahl aller sichtbaren")->setEnabled(false);
    untermenue(m, "Auswahlaufhebenfralle1", "Auswahl aufheben für alle")->setEnabled(false);
    untermenue(m, "Auswahlaufhebenauerfralle1", "Auswahl aufheben außer für alle")->setEnabled(false);
    untermenue(m, "AuswahlnachEigenschaft1", "Auswahl nach Eigenschaft")->setEnabled(false);

    // ---- Ansicht ----
    m = hauptmenue("Anzeige1", "A&nsicht");
    neue_aktion(m, "Vergrern1", "Vergr&ößern", "Ctrl++", true);
    neue_aktion(m, "Verkleinern1", "Ver&kleinern", "Ctrl+-", true);
    neue_aktion(m, "GesamtesBlatt1", "&Gesamtes Blatt", "Home", true);
    neue_aktion(m, "AllesZeigen1", "Aktuelle &Ebene zeigen", "Ctrl+Alt+A", true);
    neue_aktion(m, "Alleszeigen2", "&Alles zeigen", "Ctrl+Home", true);
    neue_aktion(m, "GesamteZeichnung1", "Gesamte Zeichnung", QString(), false);
    m->addSeparator();
    u = untermenue(m, "Ansichtaufrufen1", "Ansicht auf&rufen");
    for (int i = 1; i <= 36; ++i) {
        QAction* a = neue_aktion(u, QStringLiteral("Ansicht%1aufrufen1").arg(i), QStringLiteral("Ansicht %1 aufrufen").arg(i),
                                 i <= 12 ? QStringLiteral("Shift+F%1").arg(i) : QString());
        a->setVisible(false);
    }
    neue_aktion(m, "Ansichtmerken1", "Ansicht &definieren...")->setCheckable(true);
    neue_aktion(m, "Ansichtensortieren1", "Ansichten sortieren...");
    u = untermenue(m, "SichtbareElemente1", "Sichtbare &Elemente");
    for (auto [n, t] : {std::pair{"Vermaung1", "&Bemaßungen"}, {"Bitmaps1", "B&itmaps"}, {"Flchen1", "&Flächen"},
                        {"Hilfslinien2", "&Hilfslinien"}, {"Linien1", "&Linien"}, {"Schraffuren1", "&Schraffuren"},
                        {"Details1", "S&ymbole "}, {"Beschriftungen1", "&Texte"}, {"Texturen5", "T&exturen"},
                        {"Farbverlufe1", "&Verläufe"}, {"StiftbreitenFarben1", "Stiftbrei&ten && Farben"},
                        {"Transparenz1", "Transparen&z"}, {"EditierteVermaung1", "&Editierte Bemaßung"},
                        {"Projektdaten1", "&Platzhalter"}}) {
        QAction* a = neue_aktion(u, n, t, QString(), true);
        a->setCheckable(true);
    }
    aktion("Linien1")->setVisible(false);
    u = untermenue(m, "Zeichenhilfen1", "Zeichen&hilfen");
    for (auto [n, t] : {std::pair{"Nullpunkt1", "&Nullpunkt"}, {"Referenzpunkt1", "Referenzpunkt"},
                        {"Grenangaben1", "&Größenangaben"}})
        neue_aktion(u, n, t, QString(), true)->setCheckable(true);
    QMenu* k = untermenue(u, "Koordinaten1", "&Koordinaten");
    for (auto [n, t] : {std::pair{"kar1", "&Kartesisch"}, {"polar1", "&Polar"}, {"Keine1", "K&eine"}})
        neue_aktion(k, n, t, QString(), true)->setCheckable(true);
    neue_aktion(u, "Fadenkreuz1", "&Fadenkreuz                 F6", QString(), true)->setCheckable(true);
    neue_aktion(u, "Lineal1", "&Lineal", "Ctrl+L", true)->setCheckable(true);
    neue_aktion(u, "Raster3", "&Raster", "Ctrl+R", true)->setCheckable(true);
    m->addSeparator();
    neue_aktion(m, "Layoutansicht1", "&Blatt darstellen", "Ctrl+Alt+B", true)->setCheckable(true);
    neue_aktion(m, "Normalansicht1", "&Normalansicht", QString(), true)->setVisible(false);
    neue_aktion(m, "Blattrand1", "Blatt&rand", "Ctrl+Alt+R", true)->setCheckable(true);
    QAction* heftrand = neue_aktion(m, "Heftrand", "Heftrand links", QString(), true);
    heftrand->setCheckable(true);
    heftrand->setVisible(false);
    u = untermenue(m, "Bltter1", "Blätter");
    neue_aktion(u, "NeuesBlatt1", "&Neues Blatt...");
    QMenu* blaetter = untermenue(u, "AktuellesBlatt1", "&Aktuelles Blatt");
    dynamische_menues_anlegen(blaetter, blattmenue_, "Blattmenue");
    blaetter->setEnabled(false);
    neue_aktion(u, "AktuellesBlattlschen1", "Aktuelles Blatt &löschen");
    neue_aktion(u, "AktuellesBlattbearbeiten1", "Aktuelles Blatt &bearbeiten");
    m->addSeparator();
    neue_aktion(m, "Allesichtbar", "Alle Ebenen und Unterebenen sichtbar")->setCheckable(true);
    QAction* symbolleiste = neue_aktion(m, "Symbolleiste1", "Symbolleiste", QString(), true);
    symbolleiste->setCheckable(true);
    symbolleiste->setChecked(true);
    neue_aktion(m, "GesamterPlan1", "&Zeichnungsübersicht...", "F11");
    neue_aktion(m, "Bildschirmdarstellung1", "B&ildschirmdarstellung...");

    // ---- Bitmaps ----
    m = hauptmenue("Bitmap1", "B&itmaps");
    neue_aktion(m, "Bitmap2", "&Importieren...");
    m->addSeparator();
    for (auto [n, t] : {std::pair{"UmwandelninGraustufen1", "Umwandeln in &Graustufen"},
                        {"Stufenreduzieren1", "Farbanzahl &reduzieren"}, {"Invertieren1", "Farben &invertieren"},
                        {"Transparenzmaskelschen1", "Transparenzmaske löschen"},
                        {"Aushhlen1", "&Flächen in Umrisse umwandeln"}, {"Filtern1", "Einzelpixel &entfernen"},
                        {"Vektorisieren1", "In &Vektoren umwandeln"}})
        neue_aktion(m, n, t);
    untermenue(m, "Al1", "Alphatransparenz bearbeiten")->setEnabled(false);
    untermenue(m, "WeicherRand1", "Weicher Rand")->setEnabled(false);
    untermenue(m, "auflsungndern1", "Auflösung reduzieren")->setEnabled(false);

    // ---- Optionen ----
    m = hauptmenue("Optionen1", "&Optionen");
    for (auto [n, t] : {std::pair{"Zeichenstifte1", "&Stifte..."}, {"EigeneLinienstile1", "&Eigene Linienstile..."},
                        {"Linienstilbearbeiten1", "&Freihandlinien..."}, {"Mehrfachlinien1", "&Mehrfachlinien..."},
                        {"Schraffur1", "Sch&raffuren..."}, {"Texturen1", "Te&xturen..."},
                        {"Texteigenschaften1", "&Texteigenschaften..."}, {"Vermaung2", "&Bemaßung..."},
                        {"Fangen2", "&Fangen..."},
                        {"Raster2", "&Raster..."}, {"Zwischenablage1", "Zwischen&ablage..."},
                        {"Auswahl2", "Aus&wahl..."}, {"Speichern1", "&Speichern..."},
                        {"SpeichernbeimBeenden1", "Speichern beim Beenden"}, {"Drucken2", "&Drucken..."}})
        neue_aktion(m, n, t);

    // ---- Test (hidden; its shortcuts work) ----
    m = hauptmenue("Test1", "Test");
    m->menuAction()->setVisible(false);
    neue_aktion(m, "Reset1", "Reset", "Alt+Backspace", true);
    neue_aktion(m, "Debugger1", "Debugger", "Ctrl+Shift+F7");
    neue_aktion(m, "SchnellerRefresh1", "Schneller Refresh", "Ctrl+Shift+F5", true);
    neue_aktion(m, "LangsamerRefresh1", "Langsamer Refresh", "Ctrl+Shift+F6", true);
    neue_aktion(m, "Bildschirmrefresh1", "Bildschirmrefresh", "F5", true);
    neue_aktion(m, "Bildneuaufbauen1", "Bild neu aufbauen", QString(), true);
    neue_aktion(m, "NchstesObjektsuchen2", "Nächstes Objekt suchen", "F9", true);
    neue_aktion(m, "Planspeicherneinschalten1", "Plan speichern einschalten", "Ctrl+Shift+F8");
    neue_aktion(m, "AlternativeDruckroutineeinschalten1", "Alternative Druckroutine einschalten", "Ctrl+Shift+F1");
    neue_aktion(m, "Mauerseitewechseln1", "Mauerseite wechseln", "Ctrl+M");
    neue_aktion(m, "Wndeberechnen1", "Wände berechnen", QString(), true);
    neue_aktion(m, "Testobjekteerzeugen1", "Testobjekte erzeugen")->setVisible(false);

    // ---- Fangen (hidden: window-wide keys) ----
    m = hauptmenue("Fangen1", "Fangen");
    m->menuAction()->setVisible(false);
    neue_aktion(m, "Tastatur1", "Tastatur", "Return");
    neue_aktion(m, "Tastatureingabanaus1", "Tastatureingabe an/aus", "F2");
    neue_aktion(m, "Winkelraster1", "Winkelraster", "Ctrl+W");
    neue_aktion(m, "Fadenkreuz2", "Fadenkreuz", "F6", true);
    neue_aktion(m, "Fangeneinaus1", "Fangen ein/aus", "F3");
    neue_aktion(m, "Hilfslinie1", "Hilfslinie", "F7", true);
    // Has no action; it stays disabled.
    neue_aktion(m, "NchstesObjektsuchen1", "Nächstes Objekt suchen")->setEnabled(false);

    // ---- Hilfe ----
    m = hauptmenue("Hilfe1", "&Hilfe");
    neue_aktion(m, "Hilfethemen1", "&Hilfethemen...");
    neue_aktion(m, "Tastenbelegung1", "&Tastenbelegung...");
    neue_aktion(m, "NeuesindieserVersion1", "&Neues in dieser Version...");
    neue_aktion(m, "Zeichnungsstatistik1", "Zeichnungsstatistik...");
    neue_aktion(m, "Feedbacksenden1", "Feedback senden...");
    neue_aktion(m, "Produktwebseite1", "Produktwebseite...");
    m->addSeparator();
    neue_aktion(m, "Info1", "&Info...");
    neue_aktion(m, "Kontexthilfe1", "Kontexthilfe", "F1")->setVisible(false);
}

void TFenster::werkzeugleisten_aufbauen()
{
    QStyle* s = style();
    // Main tool bar.
    hauptleiste_ = addToolBar(QStringLiteral("Symbolleiste"));
    hauptleiste_->setObjectName("ToolBar1");
    hauptleiste_->setMovable(false);
    hauptleiste_->setIconSize(QSize(20, 20));
    neue_schaltflaeche(hauptleiste_, "ToolButton1", "Neue Zeichnung", "Neu", false, true)
        ->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    neue_schaltflaeche(hauptleiste_, "ToolButton2", "Laden", "Laden")->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    neue_schaltflaeche(hauptleiste_, "toolbutton3", "Speichern", "Speichern", false, true)
        ->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    neue_schaltflaeche(hauptleiste_, "ToolButton4", "Drucken", "Drucken");
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton21", "Schritt zurück", "↶");
    neue_schaltflaeche(hauptleiste_, "ToolButton22", "Schritt vor", "↷");
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton138", "Ausschneiden", "✂");
    neue_schaltflaeche(hauptleiste_, "ToolButton139", "Kopieren", "⧉");
    neue_schaltflaeche(hauptleiste_, "ToolButton140", "Einfügen", "📋");
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton143", "Zeichnungsübersicht", "Ü");
    neue_schaltflaeche(hauptleiste_, "ToolButton8", "Gesamtes Blatt zeigen", "▭", false, true);
    hauptleiste_->addSeparator();
    struct Tsichtbar {
        const char* name;
        const char* hinweis;
        const char* text;
    };
    const Tsichtbar sichtbar[] = {
        {"ToolButton10", "Randlineale", "Lin"},        {"ToolButton11", "Raster", "#"},
        {"ToolButton185", "Winkelraster", "∠"},        {"ToolButton12", "Hilfslinien sichtbar", "HL"},
        {"ToolButton14", "Flächen sichtbar", "Fl"},    {"ToolButton15", "Schraffuren sichtbar", "Sch"},
        {"ToolButton16", "Text sichtbar", "T"},        {"ToolButton17", "Bemaßung sichtbar", "Bm"},
        {"ToolButton18", "Grafiken sichtbar", "Gr"},   {"ToolButton19", "Stifteigenschaften sichtbar", "St"},
        {"ToolButton152", "Verläufe sichtbar", "Vl"},  {"ToolButton178", "Texturen sichtbar", "Tx"},
        {"ToolButton84", "Symbole sichtbar", "Sy"},
    };
    for (const auto& t : sichtbar) neue_schaltflaeche(hauptleiste_, t.name, t.hinweis, t.text, true, true);
    hauptleiste_->addSeparator();
    neue_schaltflaeche(hauptleiste_, "ToolButton50", "Kontextsensitive Hilfe", "?", true);

    addToolBarBreak();
    // Layer bar.
    ebenenleiste_ = addToolBar(QStringLiteral("Ebenen"));
    ebenenleiste_->setObjectName("Panel3");
    ebenenleiste_->setMovable(false);
    ebenenleiste_->addWidget(new QLabel(QStringLiteral(" Ebene: ")));
    ebenenliste_ = new QComboBox;
    ebenenliste_->setObjectName("ComboBox5");
    ebenenliste_->setToolTip(QStringLiteral("Aktuelle Ebene"));
    ebenenliste_->setMinimumContentsLength(16);
    ebenenleiste_->addWidget(ebenenliste_);
    ebenenleiste_->addWidget(new QLabel(QStringLiteral("  Unterebene: ")));
    unterebenenliste_ = new QComboBox;
    unterebenenliste_->setObjectName("ComboBox8");
    unterebenenliste_->setToolTip(QStringLiteral("Aktuelle Unterebene"));
    unterebenenliste_->setMinimumContentsLength(16);
    ebenenleiste_->addWidget(unterebenenliste_);
    ebenenleiste_->addSeparator();
    massstabanzeige_ = new QLabel(QStringLiteral(" M 1:100 "));
    massstabanzeige_->setObjectName("Panel1");
    massstabanzeige_->setToolTip(QStringLiteral("Aktueller Maßstab"));
    massstabanzeige_->setFrameShape(QFrame::Panel);
    massstabanzeige_->setFrameShadow(QFrame::Sunken);
    // A widget of a bar shows and hides through its action there.
    ebenenleiste_->addWidget(massstabanzeige_)->setVisible(false);
    ebenenleiste_->addSeparator();
    blattpanel_ = new QWidget;
    blattpanel_->setObjectName("Blattpanel");
    {
        auto* l = new QHBoxLayout(blattpanel_);
        l->setContentsMargins(0, 0, 0, 0);
        auto* zurueck = new QToolButton;
        zurueck->setObjectName("SpeedButton63");
        zurueck->setText(QStringLiteral("◀"));
        zurueck->setToolTip(QStringLiteral("Blatt zurück"));
        zurueck->setEnabled(false);
        blattnummer_ = new QLineEdit(QStringLiteral("1"));
        blattnummer_->setObjectName("Edit2");
        blattnummer_->setInputMask(QStringLiteral("9"));
        blattnummer_->setMaximumWidth(28);
        blattnummer_->setToolTip(QStringLiteral("Aktuelle Blatt"));
        blattzahl_ = new QLabel(QStringLiteral("/ 1"));
        blattzahl_->setObjectName("Label74");
        auto* vor = new QToolButton;
        vor->setObjectName("SpeedButton64");
        vor->setText(QStringLiteral("▶"));
        vor->setToolTip(QStringLiteral("Blatt vor"));
        vor->setEnabled(false);
        l->addWidget(zurueck);
        l->addWidget(blattnummer_);
        l->addWidget(blattzahl_);
        l->addWidget(vor);
    }
    blattpanel_->setVisible(false);
    ebenenleiste_->addWidget(blattpanel_);
    auto* mauszoom = new QCheckBox(QStringLiteral("Zoomen über Mausrad"));
    mauszoom->setObjectName("Mauszoom");
    ebenenleiste_->addWidget(mauszoom);
    ebenenleiste_->addSeparator();
    blattanzeige_ = new QLabel;
    blattanzeige_->setObjectName("Panel24");
    blattanzeige_->setFrameShape(QFrame::Panel);
    blattanzeige_->setFrameShadow(QFrame::Sunken);
    blattanzeige_->setMinimumWidth(150);
    ebenenleiste_->addWidget(blattanzeige_);

    // Tool palette: fourteen group buttons, two to a row.
    palette_ = new QToolBar(QStringLiteral("Werkzeuge"));
    palette_->setObjectName("Panel21");
    palette_->setMovable(false);
    addToolBar(Qt::LeftToolBarArea, palette_);
    auto* raster = new QWidget;
    auto* gitter = new QGridLayout(raster);
    gitter->setContentsMargins(2, 2, 2, 2);
    gitter->setSpacing(1);
    struct Tgruppe {
        const char* name;
        const char* hinweis;
        const char* text;
    };
    const Tgruppe gruppen[] = {
        {"Toolbutton158", "Bearbeitungsfunktionen", "➚"}, {"Toolbutton23", "Zoomfunktionen", "🔍"},
        {"Toolbutton159", "Nullpunktfunktionen", "⊕"},    {"Toolbutton160", "Hilfslinienfunktionen", "┼"},
        {"Toolbutton161", "Zeichenfunktionen", "╱"},      {"Toolbutton163", "Flächenfunktionen", "■"},
        {"Toolbutton165", "Konstruktionsfunktionen", "⊥"}, {"Toolbutton166", "Werkzeugfunktionen", "✎"},
        {"Toolbutton164", "Farbverlaufsfunktionen", "▤"}, {"Toolbutton35", "Bitmapfunktionen", "▣"},
        {"Toolbutton162", "Textfunktionen", "A"},         {"Toolbutton167", "Bemaßungsfunktionen", "↔"},
        {"Toolbutton76", "Architekturfunktionen", "⌂"},   {"SpeedButton59", "Freihandfunktionen", "∿"},
    };
    int i = 0;
    for (const auto& g : gruppen) {
        auto* knopf = new QToolButton;
        QAction* a = new QAction(QString::fromUtf8(g.text), this);
        a->setObjectName(g.name);
        a->setToolTip(QString::fromUtf8(g.hinweis));
        a->setCheckable(true);
        a->setEnabled(false);
        aktionen_.insert(g.name, a);
        knopf->setDefaultAction(a);
        knopf->setFixedSize(30, 30);
        gitter->addWidget(knopf, i / 2, i % 2);
        ++i;
    }
    palette_->addWidget(raster);
}

void TFenster::oberflaeche_aufbauen()
{
    setObjectName("Fenster");
    setMinimumSize(640, 453);
    menues_aufbauen();
    werkzeugleisten_aufbauen();
    werkzeugpalette_aufbauen();

    auto* mitte = new QWidget;
    auto* gitter = new QGridLayout(mitte);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(0);
    constexpr int dicke = 27;
    auto* ecke = new QWidget;
    ecke->setObjectName("Linealecke");
    ecke->setFixedSize(dicke, dicke);
    lineal_oben_ = new TLineal(true);
    lineal_oben_->setObjectName("Linealoben");
    lineal_oben_->setFixedHeight(dicke);
    lineal_links_ = new TLineal(false);
    lineal_links_->setObjectName("Lineallinks");
    lineal_links_->setFixedWidth(dicke);
    zeichenflaeche_ = new TZeichenflaeche;
    zeichenflaeche_->setObjectName("Zeichenflaeche");
    zeichenflaeche_->setMinimumSize(100, 100);
    vscrollbar_ = new QScrollBar(Qt::Vertical);
    vscrollbar_->setObjectName("vscrollbar");
    hscrollbar_ = new QScrollBar(Qt::Horizontal);
    hscrollbar_->setObjectName("hscrollbar");
    eckpanel_ = new QWidget;
    eckpanel_->setObjectName("Eckpanel");
    eckpanel_->setAutoFillBackground(true);
    gitter->addWidget(ecke, 0, 0);
    gitter->addWidget(lineal_oben_, 0, 1);
    gitter->addWidget(lineal_links_, 1, 0);
    gitter->addWidget(zeichenflaeche_, 1, 1);
    gitter->addWidget(vscrollbar_, 1, 2);
    gitter->addWidget(hscrollbar_, 2, 1);
    gitter->addWidget(eckpanel_, 2, 2);
    auto* ansichtenpanel = new QWidget;
    ansichtenpanel->setObjectName("Ansichtenpanel");
    ansichtenpanel->setFixedHeight(22);
    ansichtenpanel->setVisible(false);
    gitter->addWidget(ansichtenpanel, 3, 1);
    gitter->addWidget(new picking::TKoordinateneingabe, 4, 0, 1, 3);
    gitter->setRowStretch(1, 1);
    gitter->setColumnStretch(1, 1);
    setCentralWidget(mitte);
    lineal_oben_->nullpunkt_versatz = [this] { return zeichenflaeche_->x() - lineal_oben_->x(); };
    lineal_links_->nullpunkt_versatz = [this] { return zeichenflaeche_->y() - lineal_links_->y(); };

    statusanzeige_ = new QLabel;
    statusanzeige_->setObjectName("statusanzeige");
    QFont fest(QStringLiteral("DejaVu Sans Mono"));
    fest.setStyleHint(QFont::Monospace);
    fest.setPointSize(9);
    statusanzeige_->setFont(fest);
    statusBar()->addWidget(statusanzeige_, 1);
    // Element counters of the drawing readers and writers.
    for (const char* name : {"Label16", "Label30"}) {
        auto* l = new QLabel;
        l->setObjectName(name);
        statusBar()->addPermanentWidget(l);
    }
    fortschritt_ = new QProgressBar;
    fortschritt_->setObjectName("Fortschrittsanzeige2");
    fortschritt_->setRange(0, 100);
    fortschritt_->setMaximumWidth(110);
    fortschritt_->setVisible(false);
    statusBar()->addPermanentWidget(fortschritt_);
}
