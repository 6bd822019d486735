#pragma once
// Pieces shared by the drawing-file reader and writer.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QStringList>
#include <QString>
#include <array>
#include <cstdint>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"

namespace files::intern {

constexpr int ansichtslaenge = 4320;
constexpr int schutzlaenge = 64 * 65; // "U": 64 x (layer byte + 64 sub-layer bytes)
constexpr int vorschau_mindestende = 84931;

// The view record byte for byte (Tansichtdaten, 4320 bytes, packed).
QByteArray ansicht_als_bytes(const model::Tansichtdaten& a);
model::Tansichtdaten ansicht_aus_bytes(const char* d);

// Layer numbers as the file holds them: the layer block lists the named
// layers one after the other, so a layer's number in the file is its place
// among the named layers; the same for the sub-layers of each layer. 0 for
// a layer or sub-layer without name.
struct Tebenenabbildung {
    std::array<uint8_t, 65> ebene{};                       // [absolute] -> file number
    std::array<std::array<uint8_t, 65>, 65> unterebene{};  // [absolute layer][absolute sub-layer]
    std::array<uint8_t, 65> ebene_zurueck{};               // [file number] -> absolute
    std::array<std::array<uint8_t, 65>, 65> unterebene_zurueck{}; // [absolute layer][file number]
};
Tebenenabbildung ebenenabbildung_bilden();

// Moves the layer tables of a view to the file's numbering.
model::Tansichtdaten ansicht_umnummerieren(const model::Tansichtdaten& a, const Tebenenabbildung& m);

// Axis-parallel picture corners: P1 on P0's row and P2 on P0's column,
// compared after rounding to whole millimetres.
bool eckpunkte_achsparallel(double p0x, double p0y, double p1x, double p1y, double p2x, double p2y);

// A metafile's bytes: placeable or plain WMF, or EMF.
bool metafile_erkennen(const QByteArray& b);

// The open dialog's preview from a device, reading no more of it than the
// header, the preview and the records before the drawing information.
bool zeichnungsdatei_vorschau_lesen(QIODevice& datei, QImage& vorschau, QStringList& informationen);

// Bytes the writer hands to the file at a time (4 MB; tests make it small).
void schreibstueck_setzen(qsizetype bytes);

} // namespace files::intern
