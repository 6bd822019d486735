#pragma once
// The logic of the dimension dialog: the values its controls hold, taking
// them into the current dimension settings, transferring them to the
// selected dimensions, and dimension profiles stored as files in the user's
// configuration folder.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace messen {

// One tri-state check box: -1 indeterminate (not transferred), 0, 1.
using Tschalter = int8_t;

// What the dialog's controls hold. An empty optional is a control left
// unset in the transfer state (no radio button, no combo item, a grey value).
struct Tdialogwerte {
    std::optional<uint8_t> textlage;         // 0 above, 1 on, 2 below the line
    bool manuell = false;                    // "manuell positioniert"
    std::optional<uint8_t> format;           // 0..3 decimals, 4 architect format
    std::optional<uint8_t> begrenzung;       // 0 arrow, 1 stroke, 2 circle, 3 none
    Tschalter platzmangel_rechts = 0;        // "bei Platzmangel nach rechts"
    Tschalter einheit_anzeigen = 0, englisch_dezimal = 0, zeichen_r = 0, zeichen_d = 0, zeichen_durchmesser = 0,
              gradzeichen = 0, zeichen_m = 0, zeichen_plusminus = 0, toleranz_nicht_hochstellen = 0,
              zeichen_circa = 0, begrenzung_gefuellt = 0, keine_nullen = 0;
    Tschalter vortext_aktiv = 0, nachtext_aktiv = 0;
    QString vortext, nachtext;
    std::optional<float> masslinienueberstand, hilfslinienlaenge, hilfslinienueberstand, texthoehe, toleranzhoehe,
        begrenzungsgroesse;
    std::optional<double> winkelsymbolgroesse, mehrfachabstand, kotensymbolgroesse;
    std::optional<double> kotenbezug;        // level marks: reference value in the display unit
    std::optional<QString> toleranz_oben, toleranz_unten;
    std::optional<uint8_t> stift_masslinie, stift_hilfslinie, stift_begrenzung, masslinienstil;
    std::optional<QString> schriftname;
    std::optional<uint8_t> kotendarstellung;
    std::array<Tschalter, 4> textstil{};     // bold, italic, underline, white background
    Tschalter texthoehen_massstabsabhaengig = 0; // "Texthöhen maßstabsabhängig" (settings only)
    Tschalter masszahl_waagerecht = 0;       // "waagerechte Maßzahl wenn möglich"
};

// The controls as the dialog shows the current settings.
Tdialogwerte dialogwerte_aus_einstellungen();
// The transfer state: every control unset, so that OK alone changes nothing;
// "bei Platzmangel nach rechts" shows the value the selected dimensions
// share (open when they differ).
Tdialogwerte dialogwerte_unbestimmt();

// Takes the set controls into the current settings (dialogwerte_uebernehmen).
void dialogwerte_uebernehmen(const Tdialogwerte& w);

// Writes the set controls into every selected dimension (Übertragen).
void auswahl_uebertragen(const Tdialogwerte& w);

// One opening of the dialog in settings mode.
class Tvermassungsdialog {
public:
    explicit Tvermassungsdialog(bool auswahl) : auswahl_(auswahl) {}
    bool auswahl() const { return auswahl_; }
    // "Übertragen": the first transfer of an opening makes the undo copy.
    void uebertragen(const Tdialogwerte& w);
    // OK: with a selection the values go to it and the settings stay as
    // they were; without one they become the settings and the stored default.
    void ok(const Tdialogwerte& w);
    // "Abbrechen": true when a transfer has to be taken back (one undo step).
    bool abbrechen() const { return uebertragen_erfolgt_; }

private:
    bool auswahl_;
    bool uebertragen_erfolgt_ = false;
};

// ---- One picked dimension ----

// What the dialog shows of one dimension beyond its style.
struct Teinzelbemassung {
    uint8_t typ = 0;
    uint32_t farbe = 0;                 // TColor
    uint8_t unterebene = 1;
    bool manuell = false;               // the text has a place of its own
    double text_x = 0, text_y = 0;      // that place (world)
    QString masswert;                   // typed value in the display unit, "" = measured
    uint8_t bezugsmodus = 0;            // level marks: 0 "+BG" (reference added), 1 not
};

// The dialog values of the dimension at pos (its own style, texts and
// sizes); the current settings are left as they were.
Tdialogwerte dialogwerte_aus_bemassung(int32_t pos, Teinzelbemassung& e);

// OK for one picked dimension: the dialog values and `e` written into it as
// one undo step; the current settings stay. False when pos is no dimension
// or the typed value is no number (nothing changed then).
bool bemassung_bearbeiten(int32_t pos, const Tdialogwerte& w, const Teinzelbemassung& e);

// ---- Profiles ----

// The folder of the profile files ("<name>.drb").
QString profilordner();
// Tests use another folder.
void profilordner_ersetzen(std::optional<QString> ordner);
// The file of a profile; no value for an empty name or one with a path
// separator, "..", or a control character.
std::optional<QString> profilpfad(const QString& name);
// Profile names in the folder, sorted.
QStringList profile_auflisten();
// Writes the dialog's values as the profile; false for a refused name or
// when the file cannot be written (then with the reason in `grund`).
bool profil_speichern(const QString& name, const Tdialogwerte& w, QString* grund = nullptr);
// Reads a profile into dialog values; no value for a refused name or a
// missing file.
std::optional<Tdialogwerte> profil_laden(const QString& name);

} // namespace messen
