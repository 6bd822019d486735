#pragma once
// Typed access to the settings file for the section readers and writers.
// The value kinds: text, int (a non-number gives the default), int-text and
// float (read as text with a default text; a text that is no number gives the
// default of the key), bool (an int: 0 false, else true), colour.

#include <QString>
#include <optional>

#include "platform/farbe.h"
#include "platform/inidatei.h"

namespace files {

class TEinstellungsdatei {
public:
    // The keys a routine writes reach the file together when it ends.
    explicit TEinstellungsdatei(const QString& pfad) : ini_(pfad) { ini_.sammeln(true); }
    // A write that failed is reported (once a run): the settings would
    // otherwise be lost without a word.
    ~TEinstellungsdatei();
    TEinstellungsdatei(const TEinstellungsdatei&) = delete;
    TEinstellungsdatei& operator=(const TEinstellungsdatei&) = delete;

    QString text(const QString& a, const QString& k, const QString& vorgabe) const
    {
        return ini_.lesen_text(a, k, vorgabe);
    }
    // A text that must not be empty: an empty value gives the default too.
    QString text_nicht_leer(const QString& a, const QString& k, const QString& vorgabe) const;
    int ganz(const QString& a, const QString& k, int vorgabe) const { return ini_.lesen_int(a, k, vorgabe); }
    bool schalter(const QString& a, const QString& k, bool vorgabe) const { return ini_.lesen_bool(a, k, vorgabe); }
    // int-text: no value when the stored text is no whole number (an empty one neither).
    std::optional<int> ganztext_roh(const QString& a, const QString& k, const QString& vorgabe) const;
    int ganztext(const QString& a, const QString& k, const QString& vorgabe) const;
    // float: an empty text is 0; no value when it is no number.
    std::optional<double> zahl_roh(const QString& a, const QString& k, const QString& vorgabe) const;
    double zahl(const QString& a, const QString& k, const QString& vorgabe) const;
    bool vorhanden(const QString& a, const QString& k) const { return ini_.schluessel_vorhanden(a, k); }

    void text_schreiben(const QString& a, const QString& k, const QString& w) { ini_.schreiben_text(a, k, w); }
    void ganz_schreiben(const QString& a, const QString& k, long long w) { ini_.schreiben_int(a, k, w); }
    void schalter_schreiben(const QString& a, const QString& k, bool w) { ini_.schreiben_bool(a, k, w); }
    void zahl_schreiben(const QString& a, const QString& k, double w) { ini_.schreiben_float(a, k, w); }
    // Colours are stored as the decimal RGB value.
    void farbe_schreiben(const QString& a, const QString& k, TColor w);

    // Writes what was collected now. A failure is then the caller's to report
    // (the destructor stays silent), with the system's reason in `grund`.
    bool abschliessen(QString* grund = nullptr);

    platform::TIniDatei& datei() { return ini_; }

private:
    platform::TIniDatei ini_;
};

// RGB value of a colour (a system colour flag in the high byte is dropped).
inline TColor farbe_nach_rgb(TColor c) { return c & 0x00FFFFFFu; }

} // namespace files
