#pragma once
// Our own private-profile INI file: sections in brackets, "key=value" lines,
// Windows-1252 text with CR LF. Sections and keys are found without regard to
// case (umlauts included), the first of two equal keys wins, values are
// trimmed and unquoted, lines we do not understand stay as they are. Every
// write reaches the disk at once, so a writer and the next reader always
// agree. QSettings cannot do this (it is case-sensitive, writes UTF-8 and
// percent-encodes umlaut keys).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform {

// Settings files (this INI file, the registry file, masks, attribute files)
// are small ordinary files. One that is something else (a device, a pipe, a
// socket, a folder, also behind a link) or larger than the bound is neither
// read nor written over: its readers see the defaults, and the user is told
// once a run. Reading never waits on a pipe and never takes more than the bound.
// A link that leads nowhere is left alone too: writing would create a file
// wherever it points.
constexpr qint64 einstellungsdatei_hoechstgroesse = 4 * 1024 * 1024;
enum class Teinstellungsdatei : uint8_t { fehlt, gewoehnlich, unlesbar, ungewoehnlich, zu_gross, verweis_ins_leere };
// What the path names, without opening it; larger than `grenze` is zu_gross.
Teinstellungsdatei einstellungsdatei_pruefen(const QString& pfad, qint64 grenze = einstellungsdatei_hoechstgroesse);
// The whole file into `inhalt` when it is gewoehnlich; `inhalt` stays empty otherwise.
Teinstellungsdatei einstellungsdatei_lesen(const QString& pfad, QByteArray& inhalt,
                                           qint64 grenze = einstellungsdatei_hoechstgroesse);
// Whether a file of that kind is left alone (neither read nor written).
inline bool einstellungsdatei_abgewiesen(Teinstellungsdatei art)
{
    return art == Teinstellungsdatei::ungewoehnlich || art == Teinstellungsdatei::zu_gross ||
           art == Teinstellungsdatei::verweis_ins_leere;
}
// Tells the user, once a run for each path, that a file of a kind
// einstellungsdatei_abgewiesen names is left alone; nothing for the other kinds.
void einstellungsdatei_melden(const QString& pfad, Teinstellungsdatei art);

class TIniDatei {
public:
    explicit TIniDatei(const QString& pfad);

    const QString& dateiname() const { return pfad_; }
    bool vorhanden() const { return vorhanden_; }
    // The path names no settings file (ungewoehnlich, zu_gross): it was not
    // read, will not be written, and the user has been told.
    bool abgewiesen() const { return abgewiesen_; }

    // Text value, at most 2047 characters; the default when the key is absent.
    QString lesen_text(const QString& abschnitt, const QString& schluessel, const QString& vorgabe) const;
    // Whole number (blanks, sign, "$", "x", "0x" for hex); the default when the
    // key is absent or holds no number.
    int lesen_int(const QString& abschnitt, const QString& schluessel, int vorgabe) const;
    // Read as a whole number: 0 is false, any other number true.
    bool lesen_bool(const QString& abschnitt, const QString& schluessel, bool vorgabe) const;
    bool schluessel_vorhanden(const QString& abschnitt, const QString& schluessel) const;
    bool abschnitt_vorhanden(const QString& abschnitt) const;
    // Key names of a section in file order.
    QStringList schluessel_lesen(const QString& abschnitt) const;

    // Writers return false when the file could not be written; the value is
    // then kept in memory only.
    bool schreiben_text(const QString& abschnitt, const QString& schluessel, const QString& wert);
    bool schreiben_int(const QString& abschnitt, const QString& schluessel, long long wert);
    bool schreiben_bool(const QString& abschnitt, const QString& schluessel, bool wert);
    // Shortest general form, 15 significant digits, the locale's separator.
    bool schreiben_float(const QString& abschnitt, const QString& schluessel, double wert);

    // A routine that writes many keys at once may collect them and write the
    // file once when it is done (the old file stays whole until then).
    void sammeln(bool an) { sammeln_ = an; }
    // Writes what was collected; true when nothing was pending or it was written.
    bool abschliessen();
    // The system's reason why the last write failed (empty after one that worked).
    const QString& fehler() const { return fehler_; }

private:
    struct Zeile {
        QString roh;      // the line as it stands in the file
        QString abschnitt; // section name when the line is a section header
        QString schluessel; // key when the line is "key=value"
        QString wert;
        enum Art { sonstige, kopf, eintrag } art = sonstige;
    };

    void laden();
    bool speichern();
    // Index of the first header of the section, -1 when missing.
    int abschnitt_finden(const QString& abschnitt) const;
    // Index of the key's line inside the section starting at kopf, -1 when missing.
    int eintrag_finden(int kopf, const QString& schluessel) const;
    const Zeile* eintrag(const QString& abschnitt, const QString& schluessel) const;

    QString pfad_;
    bool vorhanden_ = false;
    bool lesefehler_ = false;
    bool abgewiesen_ = false;
    bool sammeln_ = false;
    bool geaendert_ = false;
    QString fehler_;
    std::vector<Zeile> zeilen_;
};

} // namespace platform
