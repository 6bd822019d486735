#pragma once
// The hatch and the texture new areas get until the user picks others: the
// default entry of the hatch files of the own hatch folder, and the texture
// list of the texture folder with its first entry current.

#include <QString>
#include <QStringList>

namespace files {

// Names of the own hatch files (file name less "()", code and ".DSC"),
// sorted regardless of letter case; files under 10 bytes are left out.
QStringList schraffurnamen();
// Full name (with "()" and the own code) of the default hatch: the entry of
// schraffurnamen() that the settings file names (section "Schraffuren", key
// "Standard", default 0). A null string when there is no such entry.
QString standardschraffur();
// Rebuilds pw.texturbibliothek and its pictures from pw.texturordner: every
// ".BMP", ".PNG" and ".JPG" file from 8 to 1024 pixels wide, in name order;
// the first entry becomes current (-1 when there is none).
void texturen_auffrischen();

} // namespace files
