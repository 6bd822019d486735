#pragma once
// Flow texts as lines beside style strings: the one-character style code of
// each text character, measuring a styled text through the canvas font
// measurement, and breaking paragraphs into lines of a given width. The
// shared buffers are pw.fliesstext_zeilen / pw.fliesstext_formate (1..n).

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace model {

// Style bits of one character.
enum : uint8_t {
    stil_fett = 1,
    stil_kursiv = 2,
    stil_unterstrichen = 4,
    stil_durchgestrichen = 8,
    stil_hintergrund = 16,
    stil_hochgestellt = 32,
    stil_tiefgestellt = 64,
};

// Most lines a flow text holds (record and buffer slots 1..255).
constexpr int fliesstext_hoechstzeilen = 255;
// Most characters a line of a flow text holds: the drawing file keeps no more.
constexpr int fliesstext_zeilen_hoechstlaenge = 255;

// 0..9 become "0".."9", 10 and above the character n + 55 (10 = "A",
// 128 = the character 183).
QChar textstilcode_schreiben(uint8_t n);
// First character of `code`: "0".."9" give 0..9, others their Windows-1252
// code minus 55 when that lies in 10..128, else 0; empty gives 0.
uint8_t textstilcode_lesen(const QString& code);
uint8_t textstilcode_lesen(QChar code);
// The format of the text panel's bold, italic and underline buttons as code.
QChar textstilcode_ermitteln();

// A font for measuring: cell height in pixels of the caller's unit and face.
struct Ttextschrift {
    QString name;
    int32_t zellhoehe = 0;
};

// Width of a styled text: runs of equal style measured each in its font
// (bold, italic, underline, strike-out from the bits; the other bits keep the
// font), carriage returns skipped, sum × 1.02 rounded half to even.
int32_t formatierte_textbreite_messen(const QString& text, const QString& stile, const Ttextschrift& schrift);

struct Ttextzeile {
    QString text;
    QString stile;
    bool operator==(const Ttextzeile&) const = default;
};

// Joins stored lines into paragraphs. A paragraph ends after a line that ends
// in "\r" (kept) and after a line that ends neither in a blank nor in "\r":
// the adder strips paragraph marks, so such a line closed its paragraph.
// Style strings are cut or padded with "0" to their line's length.
std::vector<Ttextzeile> absaetze_bilden(const std::vector<Ttextzeile>& zeilen);

using Tzeilenmessung = std::function<int32_t(const QString& text, const QString& stile)>;

// Breaks paragraphs into lines: words (a blank stays with the word before
// it) are added while the line stays narrower than `breite`; a word that
// alone is wider keeps a line of its own. At most `hoechstzeilen` lines;
// `abgeschnitten` tells whether text was left off. A line may come out
// longer than a line of the drawing holds: zeilen_begrenzen breaks it.
std::vector<Ttextzeile> absaetze_umbrechen(const std::vector<Ttextzeile>& absaetze, int32_t breite,
                                           const Tzeilenmessung& messen, bool* abgeschnitten = nullptr,
                                           int hoechstzeilen = fliesstext_hoechstzeilen);

// Lines as a text of the drawing holds them, made once where a text is made
// (the import, macros, the text tools): a line longer than
// fliesstext_zeilen_hoechstlaenge is broken after the last blank that still
// fits (the line keeps it, so the pieces read as one paragraph again), a
// longer word where the line is full; lines beyond `hoechstzeilen` are left
// off, and `abgeschnitten` tells whether any text was. Each piece takes the
// styles of its characters (as many as there are).
std::vector<Ttextzeile> zeilen_begrenzen(const std::vector<Ttextzeile>& zeilen, bool* abgeschnitten = nullptr,
                                         int hoechstzeilen = fliesstext_hoechstzeilen);
// The note that `anzahl` texts were cut to what a text of the drawing holds.
QString texte_gekuerzt_meldung(int64_t anzahl);

// Lines 1..n of the shared buffers, and back (count in pw.fliesstext_zeilenanzahl).
std::vector<Ttextzeile> pufferzeilen_lesen();
void pufferzeilen_schreiben(const std::vector<Ttextzeile>& zeilen);

// Re-breaks the shared buffers for the cell height and face at the width
// modellwerte.fliesstext_umbruchbreite (same unit), as a text of the drawing
// holds them (zeilen_begrenzen). Text beyond 255 lines is cut with a message. This fills anschluesse().fliesstext_umbrechen.
void fliesstext_umbrechen(int16_t zellhoehe, const QString& schriftname);

} // namespace model
