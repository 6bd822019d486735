/*
 * Holds the one table of callbacks through which the option panels reach the main window.
 * standard() fills each slot with a callable default, the static zustand keeps the table, and
 * panelanschluesse() hands it out by reference so that slots can be replaced at run time. The
 * colour, file and text defaults open real Qt dialogs, while most others do nothing or answer
 * "no".
 */
#include "forms/panel_anschluesse.h"

#include "forms/dateidialog.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace fenster {

namespace {

// Every slot gets a callable, even an empty one, because calling an empty std::function throws
// std::bad_function_call and the panels call slots without testing them. It runs while zustand is
// constructed, so widgets and the active window are looked up only inside the lambdas, when a slot
// is called.
Tpanelanschluesse standard()
{
    Tpanelanschluesse a;
    a.aktive_gruppe = [] { return QString(); };
    a.hilfemodus_abfragen = [](int) { return false; };
    a.hilfemodus_an = [] { return false; };
    // Cancel yields an invalid QColor. It becomes nullopt, because a TColor alone could not tell a
    // cancelled dialog from black, which is 0.
    a.farbe_waehlen = [](TColor start) -> std::optional<TColor> {
        const QColor c = QColorDialog::getColor(platform::nach_qcolor(start), QApplication::activeWindow());
        if (!c.isValid()) return std::nullopt;
        return platform::von_qcolor(c);
    };
    // Shared by the open and save slots. Both capture it by value, since this local is gone once
    // standard() returns. Saving accepts a name that does not exist yet, opening only an existing
    // file.
    auto dialog = [](const QString& titel, const QString& filter, const QString& ordner, bool speichern) {
        QFileDialog d(QApplication::activeWindow(), titel, QString(), filter);
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        return platform::dialog_ausfuehren(d, QString(), ordner);
    };
    a.datei_oeffnen = [dialog](const QString& titel, const QString& filter, const QString& ordner) {
        return dialog(titel, filter, ordner, false);
    };
    a.datei_speichern = [dialog](const QString& titel, const QString& filter, const QString& ordner) {
        return dialog(titel, filter, ordner, true);
    };
    // Cancel gives an empty text, the same as confirming an empty field. A longer answer is cut
    // without notice: "abcdef" with a limit of 4 comes back as "abcd".
    a.texteingabe = [](const QString& titel, const QString& frage, int maximal) {
        return QInputDialog::getText(QApplication::activeWindow(), titel, frage).left(maximal);
    };
    a.zustand_aktualisieren = [] {};
    a.verlaufsvorschau = [] {};
    a.shortcuts_aus = [] {};
    a.shortcuts_ein = [] {};
    a.dialog_zeigen = [](const QString&) {};
    a.rechte_maustaste_gedrueckt = [] { return bool(QApplication::mouseButtons() & Qt::RightButton); };
    a.werkzeugknopf_bild = [](const QString&, int) {};
    a.werkzeugknopf_klick = [](const QString&) { return false; };
    a.werkzeugknopf_stellen = [](const QString&, bool) {};
    a.gummiband_entfernen = [](int) {};
    a.ganz_neu_zeichnen = [] { platform::oberflaeche().neu_zeichnen(); };
    a.anzeigeschalter_klick = [](const QString&) {};
    a.seitenpanels_zeigen = [](bool, bool) {};
    a.einzelobjektrahmen_berechnen = [] {};
    a.auswahl_farbe_setzen = [](TColor) {};
    a.auswahl_flaechenfarbe_setzen = [](TColor) {};
    a.auswahl_verlaufsfarben_setzen = [](int64_t, int64_t) {};
    a.auswahl_farben_tauschen = [] {};
    a.auswahl_transparenz_setzen = [](uint8_t) {};
    a.auswahl_textattribute_setzen = [](int) {};
    a.fliesstext_umbrechen = [](int, const QString&) {};
    a.schreibmarke_positionieren = [] {};
    a.timer2 = [](bool) {};
    return a;
}

// The member initialiser gives each newly made Tzustand the full set of defaults.
struct Tzustand {
    Tpanelanschluesse anschluesse = standard();
};
Tzustand zustand;
DRALMIN_ZUSTAND_REGISTRIEREN(zustand);

} // namespace

// Refers to the live table, so a replaced slot counts from the next call on; a copy would keep the
// old callbacks.
Tpanelanschluesse& panelanschluesse() { return zustand.anschluesse; }

// The list names every slot that standard() fills; a new slot belongs in both places.
DRALMIN_ANSCHLUESSE_REGISTRIEREN("panel", zustand.anschluesse, aktive_gruppe, hilfemodus_abfragen, hilfemodus_an,
                                 farbe_waehlen, datei_oeffnen, datei_speichern, texteingabe, zustand_aktualisieren,
                                 verlaufsvorschau,
                                 shortcuts_aus, shortcuts_ein, dialog_zeigen, rechte_maustaste_gedrueckt,
                                 werkzeugknopf_bild, werkzeugknopf_klick, werkzeugknopf_stellen, gummiband_entfernen,
                                 ganz_neu_zeichnen, anzeigeschalter_klick, seitenpanels_zeigen,
                                 einzelobjektrahmen_berechnen, auswahl_farbe_setzen, auswahl_flaechenfarbe_setzen,
                                 auswahl_verlaufsfarben_setzen, auswahl_farben_tauschen, auswahl_transparenz_setzen,
                                 auswahl_textattribute_setzen, fliesstext_umbrechen, schreibmarke_positionieren,
                                 timer2)

} // namespace fenster
