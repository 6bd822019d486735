#pragma once
// Between the text editor's document (one block per paragraph, character
// formats) and flow-text paragraphs with one style character per character;
// and the editor's ".txt" / ".rtf" files.

#include <QString>
#include <QTextCharFormat>
#include <vector>

#include "model/fliesstext.h"

class QTextDocument;

namespace tools {

// Silver, the background of characters with the background bit; red when
// the text itself is silver.
constexpr QRgb hintergrund_silber = 0xFFC0C0C0;
constexpr QRgb hintergrund_rot = 0xFFFF0000;

// The format of one style code (bits 1..64) on top of `basis`.
QTextCharFormat zeichenformat_aus_stil(uint8_t stil, const QTextCharFormat& basis = {});
// The style code of a character format: raised wins over lowered.
uint8_t stil_aus_zeichenformat(const QTextCharFormat& f);

// Fills the document with the paragraphs (one block each; a closing "\r"
// is dropped), each character in the format of its style code.
void absaetze_in_dokument(QTextDocument& dokument, const std::vector<model::Ttextzeile>& absaetze,
                          const QTextCharFormat& basis = {});
// The document's blocks as paragraphs with their style strings.
std::vector<model::Ttextzeile> dokument_in_absaetze(const QTextDocument& dokument);

// Text files of the editor. ".rtf" (any case) is rich text with bold,
// italic, underline, strike-out, raised, lowered and background; any other
// name is plain text (Windows-1252). At most `hoechstzeilen` paragraphs are
// taken (`abgeschnitten` says when more were there); tabs are removed.
bool textdatei_laden(const QString& datei, std::vector<model::Ttextzeile>& absaetze, bool& abgeschnitten,
                     int hoechstzeilen = model::fliesstext_hoechstzeilen);
// False when the file could not be written, with the system's reason in `grund`.
bool textdatei_speichern(const QString& datei, const std::vector<model::Ttextzeile>& absaetze,
                         QString* grund = nullptr);
// The rich-text form alone (for the file functions and tests).
QByteArray rtf_schreiben(const std::vector<model::Ttextzeile>& absaetze);
std::vector<model::Ttextzeile> rtf_lesen(const QByteArray& rtf);

} // namespace tools
