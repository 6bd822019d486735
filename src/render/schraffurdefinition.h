#pragma once
// Hatch definitions (TMBSchraffur) and their files. A definition is up to six
// directions of parallel lines, each repeating after up to five lines with
// their own distance, style and pen. Every definition lives in a text file of
// its own, "<name>()<code>.DSC" in the hatch folder, <code> being the 8-digit
// individual hatch code of the installation that made it. Elements carry only
// the hatch name; whoever needs a definition loads it by name.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace render {

struct Tschraffurlinie {
    uint8_t aktiv = 0;      // 1 drawn; any other non-zero value counts in the period only
    double abstand = 5.0;   // mm from the previous active line
    uint8_t stil = 0;       // line style - 1
    uint8_t stift = 0;      // pen 0..24
    bool operator==(const Tschraffurlinie&) const = default;
};

struct Tschraffurrichtung {
    uint32_t winkel = 0;                      // degrees; a negative number wraps
    std::array<Tschraffurlinie, 6> linien{};  // 1..5
    bool operator==(const Tschraffurrichtung&) const = default;
};

// The smallest period (mm) a direction of a definition may repeat after;
// definitions with a smaller one are refused when read.
constexpr double kleinste_schraffurperiode = 1e-3;

class TMBSchraffur {
public:
    TMBSchraffur();

    QString name;
    uint8_t massstab = 0;                     // 1: distances are real lengths, divided by the scale
    std::array<Tschraffurrichtung, 7> richtungen{}; // 1..6
    QString inipfad;                          // the old "Schraffur.ini" read by ini_lesen

    // A hatch created in the dialog: the name and the defaults of a new hatch.
    void zuruecksetzen(const QString& neuer_name);
    void name_setzen(const QString& neuer_name) { name = neuer_name; }
    void inidatei_setzen(const QString& pfad) { inipfad = pfad; }

    // Writes the hatch file (an existing one is replaced only when the new one
    // is complete). False, with a German text in `fehler` (naming the
    // system's reason of a failed write), when it could not be written or
    // the installation code is not usable.
    bool speichern(QString* fehler = nullptr);
    // Loads the definition of a name. False when there is no usable file; a
    // broken file also gives its message in `fehler`. The instance changes
    // only when the whole file was read.
    bool laden(const QString& schraffurname, QString* fehler = nullptr);
    // Deletes the hatch file of a name (a missing file is no error).
    void loeschen(const QString& schraffurname);
    // Reads one definition from the old "Schraffur.ini" (inipfad).
    bool ini_lesen(const QString& schraffurname);

    // The 26 lines of the hatch file, CR LF ended (the bytes of the file).
    QByteArray als_datei() const;
    // Takes the definition from the bytes of a hatch file; the name is not
    // part of the file. False (instance unchanged) when the bytes are broken.
    bool aus_datei(const QByteArray& bytes, QString* fehler = nullptr);

    bool gleiche_definition(const TMBSchraffur& o) const
    {
        return massstab == o.massstab && richtungen == o.richtungen;
    }
};

// True for exactly eight decimal digits: a new code, drawn or typed.
bool schraffurkennzahl_gueltig(const QString& kennzahl);

// True for a code already in use: any number up to 99999999, one to eight
// decimal digits. Only such a code reaches a file name.
bool schraffurkennzahl_zulaessig(const QString& kennzahl);

// Start-up: reads the individual hatch code from the registry ("Schraffur",
// "Kennzahl") and keeps it when it is a number up to 99999999; when there is
// none ("999999") or it is no such number, draws a new one (10000000 + a
// random number below 88888888) and stores it. The code ends in
// pw.schraffurkennzahl.
void schraffurkennzahl_einrichten();

// Stores a new individual code in the registry and in pw.schraffurkennzahl.
// False (nothing changed) unless it is exactly eight digits.
bool schraffurkennzahl_setzen(const QString& kennzahl);

// The file a name is loaded from: with the own code in the name the own
// folder, with "()" and another code the standard folder, else the own folder
// with "()" and the own code appended. Empty when no file name can be made.
QString schraffurdatei_pfad(const QString& schraffurname);

// An existing file of that path in any letter case, else the path itself.
QString datei_ohne_gross_klein(const QString& pfad);

} // namespace render
