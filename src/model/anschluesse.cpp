/*
 * Builds the table of calls that the drawing model makes into subsystems above it, and holds the
 * one copy in use. standard() gives every slot a callable default, so the model can call through
 * the table before a subsystem has put its own function there. The reset function registered at
 * the end assigns a fresh set of defaults over the whole table.
 */
#include "model/anschluesse.h"

#include <QGuiApplication>

#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/canvas_schrift.h"
#include "platform/zustand.h"

namespace model {

namespace {
Tmodellanschluesse standard()
{
    Tmodellanschluesse a;
    a.zeichnungsdatei_schreiben = [](unsigned) { return false; };
    a.ansichten_loeschen = [] {
        for (int n = 1; n <= ansichtenanzahl; ++n)
            pw.ansichtsnamen[size_t(n)].clear();
    };
    a.inviewport = [](double, double) { return true; };
    a.dreipunktvorschau_zeichnen = [](double, double, double, float, float, double, double, double, double) {};
    a.textmass = [](const QString& text, const QString& schrift, int pixelhoehe, bool fett, bool kursiv,
                    bool unterstrichen) {
        // Qt cannot provide font metrics without a QGuiApplication, so a run without one gets an
        // empty size instead of a measurement.
        if (!QGuiApplication::instance()) return QSizeF(0, 0);
        // The font as the drawing surface's canvas makes it: the height is the
        // cell height, so a text box has the height the canvas measures.
        platform::Logfont f;
        f.hoehe = pixelhoehe;
        f.gewicht = fett ? 700 : 400;
        f.kursiv = kursiv ? 1 : 0;
        f.unterstrichen = unterstrichen ? 1 : 0;
        f.schriftname = schrift.left(platform::schriftname_max);
        return QSizeF(platform::textbreite(f, text), platform::schriftmasse(f).hoehe());
    };
    a.projektdaten_wert = [](int) { return QString(); };
    a.schraffur_holen = [] { return QString(); };
    a.hilfslinie_auf_fenster_beschneiden = hilfslinie_auf_fenster_standard;
    a.auswahl_vorschau_zeichnen = [](double, double) {};
    a.fliesstext_umbrechen = [](int16_t, const QString&) {};
    a.auswahlzellen = [](std::vector<Tpixelrechteck>&) { return false; };
    return a;
}
} // namespace

Tmodellanschluesse standard_anschluesse() { return standard(); }

Tmodellanschluesse& anschluesse()
{
    // The table is built at the first call, so code that fills a slot during static initialisation
    // finds it ready in whatever order the files are initialised.
    static Tmodellanschluesse tabelle = standard();
    return tabelle;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("modell", anschluesse(), zeichnungsdatei_schreiben, ansichten_loeschen, inviewport,
                                 dreipunktvorschau_zeichnen, textmass, projektdaten_wert,
                                 schraffur_holen, hilfslinie_auf_fenster_beschneiden, auswahl_vorschau_zeichnen,
                                 fliesstext_umbrechen, auswahlzellen)

} // namespace model

namespace {
// The constant exists for its initialiser, which registers the reset function before main runs.
[[maybe_unused]] const bool anschluesse_registriert =
    ::platform::zustand_registrieren([] { model::anschluesse() = model::standard_anschluesse(); });
}
