#pragma once
// Fonts of the canvas: a description in the layout of the Windows LOGFONT
// structure, its translation to a QFont, and the text measurement with a seam
// for tests (real glyph metrics differ from Windows by a few percent).

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

// LOGFONT. Field order and meaning as in the Windows structure.
struct Logfont {
    int32_t hoehe = 0;          // lfHeight: < 0 character height (em), > 0 cell height, 0 default
    int32_t breite = 0;         // lfWidth: average character width, 0 = natural
    int32_t escapement = 0;     // lfEscapement: tenths of a degree, counter-clockwise
    int32_t orientierung = 0;   // lfOrientation: kept, the escapement turns the glyphs
    int32_t gewicht = 0;        // lfWeight: 0 default, 400 normal, 700 bold
    uint8_t kursiv = 0;         // lfItalic
    uint8_t unterstrichen = 0;  // lfUnderline
    uint8_t durchgestrichen = 0; // lfStrikeOut
    uint8_t zeichensatz = 0;    // lfCharSet
    uint8_t ausgabegenauigkeit = 0; // lfOutPrecision
    uint8_t clipgenauigkeit = 0;    // lfClipPrecision
    uint8_t qualitaet = 0;      // lfQuality
    uint8_t pitch_und_familie = 0;  // lfPitchAndFamily
    QString schriftname;        // lfFaceName, at most 31 characters

    bool operator==(const Logfont&) const = default;
};

constexpr int schriftname_max = 31;

// TEXTMETRIC in the parts the program uses (pixels).
struct Schriftmasse {
    int aufstieg = 0;          // tmAscent
    int abstieg = 0;           // tmDescent
    int interner_abstand = 0;  // tmInternalLeading: cell height - character height
    int mittlere_breite = 0;   // tmAveCharWidth
    int hoehe() const { return aufstieg + abstieg; } // tmHeight
};

// Measures text in a font. The program's own measurement uses Qt's glyph
// metrics; tests install fixed metrics so that layouts do not depend on the
// fonts of the machine.
class Textmessung {
public:
    virtual ~Textmessung() = default;
    virtual Schriftmasse masse(const Logfont& schrift) = 0;
    // Sum of the advances, in pixels (GetTextExtentPoint32 cx).
    virtual int breite(const Logfont& schrift, const QString& text) = 0;
};

// Installs a measurement for all canvases; nullptr puts Qt's back.
// Reset with the program state.
void textmessung_ersetzen(std::shared_ptr<Textmessung> messung);

// Fixed metrics for tests: the cell is |lfHeight| pixels high (16 for 0),
// ascent 80 % and descent 20 % of it, and every character advances
// `breitenfaktor` times the cell height (sum rounded).
class Rastertextmessung : public Textmessung {
public:
    explicit Rastertextmessung(double breitenfaktor = 0.5) : faktor(breitenfaktor) {}
    Schriftmasse masse(const Logfont& schrift) override;
    int breite(const Logfont& schrift, const QString& text) override;
    double faktor;
};

// The QFont for a description (cached). Kerning off, no antialiasing, the
// Windows face names mapped to their metric-compatible stand-ins.
QFont qfont_aus_logfont(const Logfont& schrift);

// Metrics and width through the installed measurement.
Schriftmasse schriftmasse(const Logfont& schrift);
int textbreite(const Logfont& schrift, const QString& text);

// Metrics and width of the glyphs actually drawn (always Qt's), for placing
// the baseline and marking what a text covers.
Schriftmasse qt_schriftmasse(const Logfont& schrift);
int qt_textbreite(const Logfont& schrift, const QString& text);

} // namespace platform
