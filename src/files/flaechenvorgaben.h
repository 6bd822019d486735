#pragma once
// The hatch and the texture new areas get until the user picks others: the
// default entry of the hatch files of the own hatch folder, and the texture
// list of the texture folder with its first entry current.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace files {

// Names of the own hatch files (file name less "()", code and ".DSC"),
// sorted regardless of letter case; files under 10 bytes are left out.
QStringList schraffurnamen();
// Full name (with "()" and the own code) of the default hatch: the entry of
// schraffurnamen() that the settings file names (section "Schraffuren", key
// "Standard", default 0). A null string when there is no such entry.
QString standardschraffur();
// The texture library's bounds: a texture has at most `bild` pixels, and the
// pictures of one folder decoded for the list at most `ordner` together (the
// time the list takes to fill); tests lower them. The list keeps a picture of
// at most texturvorschau_kante pixels a side.
struct Ttexturgrenzen {
    int64_t bild = int64_t(1024) * 4096;
    int64_t ordner = int64_t(64) * 1024 * 1024;
};
extern Ttexturgrenzen texturgrenzen;
constexpr int texturvorschau_kante = 128;

// Rebuilds pw.texturbibliothek and its pictures from pw.texturordner: every
// ".BMP", ".PNG" and ".JPG" file from 8 to 1024 pixels wide, in name order;
// the first entry becomes current (-1 when there is none). Each file goes
// through the checked open (a pipe is not waited on, a device not read) and
// its size is read before it is decoded; a picture beyond the bounds above
// is not decoded, and the user is told which files were left out and why.
// pw.texturbibliothek_bilder keeps the small pictures of the list.
void texturen_auffrischen();
// The whole picture of library entry `i`, as an area takes it: read from its
// file with the same checks; the list's picture when the file no longer reads.
QImage texturbild(size_t i);

} // namespace files
