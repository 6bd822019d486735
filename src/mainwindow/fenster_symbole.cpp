#include "mainwindow/fenster_symbole.h"

#include <QAction>
#include <QDir>

#include "files/symbolbefehle.h"
#include "files/symboldatei.h"
#include "mainwindow/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/fensterwerte.h"
#include "mainwindow/flaeche.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

using model::pw;

namespace fenster {

Tsymbolbedienung symbolbedienung;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolbedienung)

namespace {

const QString symbol_filter =
    QStringLiteral("Dralmin Symbole (*.drs *.DRS);;Andere Symbole (*.sym *.sy2 *.det *.sy1 *.drk *.SYM *.SY2 *.DET "
                   "*.SY1 *.DRK)");

} // namespace

bool symbol_laden_dialog(TFenster& f)
{
    if (f.hilfe_statt_befehl(1)) return false;
    if (pw.dateizugriff != 0) return false;
    pw.dateivorgang = 1;
    const QString gewaehlt = fensteranschluesse().oeffnendialog(QStringLiteral("Symbol laden"), symbol_filter,
                                                                 fensterwerte.symbolverzeichnis);
    bool eingefuegt = false;
    if (!gewaehlt.isEmpty()) {
        const QString datei = QDir::fromNativeSeparators(gewaehlt);
        platform::oberflaeche().wartecursor(true);
        eingefuegt = files::symbol_laden(datei);
        platform::oberflaeche().wartecursor(false);
        if (eingefuegt) {
            if (symbolbedienung.symbol_anpassen) files::symbol_massstab_anpassen();
            else model::auswahl_auswerten();
            // At the reference point when there is one, else at the sheet origin.
            if (pw.referenzpunkt_x != 0 && pw.referenzpunkt_y != 0)
                model::auswahl_verschieben(pw.referenzpunkt_x * pw.zoomfaktor, pw.referenzpunkt_y * pw.zoomfaktor);
            else
                model::auswahl_verschieben(pw.blatt_x, pw.blatt_y);
            model::auswahl_auswerten();
            model::modellwerte.symbol_eingefuegt = 0;
            pw.zeichnung_geaendert = 1;
            f.Figurzeichnen();
            rahmenzeichnen();
            platform::oberflaeche().befehle_aktualisieren();
        }
    }
    pw.dateivorgang = 0;
    model::datenstruktur_pruefen();
    return eingefuegt;
}

void ziehsymbol_einfuegen()
{
    const QString datei = fensterwerte.ziehsymbol_datei;
    if (datei.isEmpty()) return;
    if (pw.auswahl_vorhanden) model::auswahl_aufheben_ohne_neuzeichnen();
    if (auto& o = platform::oberflaeche(); o.rahmenloeschen) o.rahmenloeschen();
    if (!files::symbol_laden(datei)) return;
    files::symbol_massstab_anpassen();
    double gx = 0, gy = 0;
    if (files::symbol_greifpunkt(symbolbedienung.einfuegepunkt_modus, gx, gy)) {
        pw.klickpunkt1_x = (gx - pw.versatz_x) / pw.zoomfaktor;
        pw.klickpunkt1_y = (gy - pw.versatz_y) / pw.zoomfaktor;
        if (symbolbedienung.symboldrehwinkel != 0)
            model::auswahl_drehen(0, gx, gy, symbolbedienung.symboldrehwinkel);
    }
    model::auswahl_auswerten();
    pw.zeichnung_geaendert = 1;
}

void symbolbefehle_verbinden(TFenster& f)
{
    if (QAction* a = f.aktion(QStringLiteral("Laden1"))) {
        QObject::connect(a, &QAction::triggered, &f, [&f] { symbol_laden_dialog(f); });
        a->setEnabled(true);
    }
    eingabeanschluesse().ziehsymbol_einfuegen = [] { ziehsymbol_einfuegen(); };
}

} // namespace fenster
