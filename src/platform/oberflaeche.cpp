#include "platform/oberflaeche.h"

#include "platform/anschluss.h"

namespace platform {

namespace {
// Every slot of the struct needs an assignment here: callers invoke slots without testing them,
// and calling an empty std::function throws std::bad_function_call.
Oberflaeche standard()
{
    Oberflaeche o;
    // The answer depends on the button set alone: ja_nein and ja_nein_abbrechen give ja, while ok
    // and ok_abbrechen fall to the default and give ok. Without a window, every question therefore
    // counts as agreed to.
    o.meldung = [](const QString&, Meldungsart, Knoepfe k, const QString&) {
        switch (k) {
        case Knoepfe::ja_nein:
        case Knoepfe::ja_nein_abbrechen: return Antwort::ja;
        default: return Antwort::ok;
        }
    };
    o.neu_zeichnen = [] {};
    o.objekt_zeichnen = [](int) {};
    o.wartecursor = [](bool) {};
    o.befehle_aktualisieren = [] {};
    o.undo_knoepfe_setzen = [](bool, bool) {};
    o.ereignisse_verarbeiten = [] {};
    // Constantly false, so a loop that polls for Escape runs to its natural end.
    o.escape_gedrueckt = [] { return false; };
    o.hilfe_zeigen = [](int) {};
    o.speicherzustand_zeigen = [](const QString&, bool) {};
    o.hauptfenster_schliessen = [] {};
    o.fortschritt = [](int) {};
    o.statustext = [](const QString&) {};
    o.fadenkreuz_zeichnen = [](double, double) {};
    o.linienstile_neu_zeichnen = [] {};
    o.druckername = [] { return QString(); };
    o.drucker_waehlen = [](const QString&) {};
    o.druckerseite_einrichten = [] {};
    o.zeichnung_geladen = [] {};
    o.schraffurliste_fuellen = [] {};
    o.fehlende_schraffuren_zeigen = [](const QString&, const QStringList&) {};
    o.beschriftung = [](const QString&, const QString&) {};
    o.hintergrundbild_zeigen = [] {};
    o.hinweistext = [](const QString&) {};
    // The callback passed in is dropped without being called, so its side effects do not happen
    // either.
    o.auf_bildschirm_zeichnen = [](const std::function<void(Canvas&)>&) {};
    o.cursorposition = [] { return QPoint(); };
    o.cursorclip = [](bool) {};
    o.cursor_ausserhalb = [] { return false; };
    o.punktfeld_sichtbar = [](int) { return false; };
    o.erster_punkt_fokussiert = [] { return false; };
    o.koordinateneingabe_einrichten = [](int) {};
    o.referenzpunkt_zeichnen = [] {};
    o.koordinaten_anzeigen = [] {};
    o.makro_fortsetzen = [] {};
    o.bereichsfunktionen_aktiv = [] {};
    o.bereichsfunktionen_inaktiv = [] {};
    o.bitmapfunktionen_aktiv = [] {};
    o.bitmapfunktionen_inaktiv = [] {};
    o.loeschbefehl_kurzbefehl_setzen = [] {};
    o.rahmenzeichnen = [] {};
    o.rahmenloeschen = [] {};
    o.stuetzpunkte_loeschen = [] {};
    o.funktion_abbrechen = [] {};
    // Returns at once, whatever duration is asked for.
    o.pause = [](int) {};
    o.ebene_aktivieren = [](int) {};
    o.unterebene_aktivieren = [](int) {};
    o.unterebene_benannt = [](int, const QString&) {};
    o.auswahlrahmen_zeichnen = [] {};
    o.auswahlrahmen_loeschen = [] {};
    o.stuetzpunkte_zeichnen = [] {};
    o.ausschnitt_einpassen = [](double, double, double, double) {};
    o.ansicht_am_cursor_zoomen = [](bool, double) {};
    o.startparameter = [] {};
    o.drehung_abbrechen = [] {};
    o.bildschirmfarbe = [](int, int) { return TColor(0); };
    o.farbfelder_aktualisieren = [] {};
    return o;
}
// The function-local static is built on first call, so the table is ready even when another file's
// static initialiser asks for it before main. That construction is thread-safe, but later slot
// changes take no lock.
Oberflaeche& tabelle()
{
    static Oberflaeche o = standard();
    return o;
}
} // namespace

Oberflaeche& oberflaeche() { return tabelle(); }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("oberflaeche", oberflaeche(), meldung, neu_zeichnen, objekt_zeichnen, wartecursor,
                                 befehle_aktualisieren, undo_knoepfe_setzen, ereignisse_verarbeiten, escape_gedrueckt,
                                 hilfe_zeigen, speicherzustand_zeigen, hauptfenster_schliessen, fortschritt,
                                 statustext, fadenkreuz_zeichnen, linienstile_neu_zeichnen, druckername,
                                 drucker_waehlen, druckerseite_einrichten, zeichnung_geladen, schraffurliste_fuellen,
                                 fehlende_schraffuren_zeigen, beschriftung, hintergrundbild_zeigen, hinweistext,
                                 auf_bildschirm_zeichnen, cursorposition, cursorclip, cursor_ausserhalb,
                                 punktfeld_sichtbar, erster_punkt_fokussiert, koordinateneingabe_einrichten,
                                 referenzpunkt_zeichnen, koordinaten_anzeigen, makro_fortsetzen,
                                 bereichsfunktionen_aktiv, bereichsfunktionen_inaktiv, bitmapfunktionen_aktiv,
                                 bitmapfunktionen_inaktiv, loeschbefehl_kurzbefehl_setzen, rahmenzeichnen,
                                 rahmenloeschen, stuetzpunkte_loeschen, funktion_abbrechen, pause, ebene_aktivieren,
                                 unterebene_aktivieren, unterebene_benannt, auswahlrahmen_zeichnen,
                                 auswahlrahmen_loeschen, stuetzpunkte_zeichnen, ausschnitt_einpassen,
                                 ansicht_am_cursor_zoomen, startparameter, drehung_abbrechen, bildschirmfarbe,
                                 farbfelder_aktualisieren)

void oberflaeche_zuruecksetzen() { tabelle() = standard(); }

// Looks the slot up on each call, so a handler installed later answers from the next message on.
// The call returns only when the handler does, and its answer is passed back unchanged.
Antwort meldung(const QString& text, Meldungsart art, Knoepfe knoepfe, const QString& titel)
{
    return tabelle().meldung(text, art, knoepfe, titel);
}

} // namespace platform
