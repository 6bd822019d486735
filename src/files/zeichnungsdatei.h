#pragma once
// The native drawing file (".DRZ"; ".ZEI", ".PLA" and ".BAK" are read by the
// same reader): writer, reader and the parts the open dialog needs.
//
// Reading is all or nothing: a file that is not a complete, well-formed
// drawing leaves the drawing in memory exactly as it was and says so.
// Writing goes to a temporary file in the target folder that replaces the
// target only once it is complete.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

class QFile;

namespace files {

// Signatures the reader knows; only the first is written.
enum class Tsignatur : uint8_t { unbekannt, zei01, ku100, wo102, wo101, wostek, wostek_gross };

// Preview picture: 168 x 168 pixels, 24 bits, as a Windows bitmap file of 84,726 bytes.
constexpr int vorschaugroesse = 168;
constexpr int vorschau_bmp_laenge = 84726;

// ---- Writer ----

// Writes the current drawing to the file name of the save dialog
// (pw.speicherdialog_dateiname). True when the file was written completely;
// then zeichnung_geaendert is cleared (not for the layer exports). On failure
// an existing file stays as it was, zeichnung_geaendert is kept and the user
// is told that the save failed. Elements whose records cannot be written are
// reported and left out; the file is written, but the result is false and
// the drawing stays marked as changed. A new file gets at most the
// permissions `neumodus` (less the umask); an existing one keeps its own.
bool zeichnungsdatei_schreiben();
bool zeichnungsdatei_schreiben(const QString& dateiname, unsigned neumodus = 0666);

// The whole file as bytes. `ungespeichert` receives the number of elements
// whose records could not be written. With `mit_vorschau` false the preview
// field is left out (as in the emergency file).
QByteArray zeichnungsdatei_erzeugen(bool mit_vorschau, int* ungespeichert = nullptr);

// ---- Reader ----

// Reads a drawing file into the drawing, or merges it while pw.zuladen_aktiv
// is set. Not merging, the reader itself starts from an empty drawing (store,
// views, sheets, drawing information, textures and hatch names). Sets
// pw.ladefehler (and pw.fehler_gemeldet once it has shown its message) when the
// file holds no readable drawing; the drawing is then unchanged.
void zeichnungsdatei_lesen(const QString& dateiname);

// The message for a file that could not be opened, with the reason.
QString datei_unlesbar_meldung(const QString& dateiname, const QFile& datei);

// The same for bytes already in memory; `ordner` is the folder of the file
// (old files name picture files relative to it). True on success. Bytes
// handed over (moved in) are given back as the read passes them.
bool zeichnungsdaten_lesen(QByteArray daten, const QString& ordner);

// ---- Open dialog ----

// Signature of a file's first nine bytes.
Tsignatur signatur_erkennen(const QByteArray& kopf);

// Preview picture and drawing information (rows 0..46; 35 values in older
// files) of a drawing file, without touching the drawing. False when the
// file is no drawing; a file without preview gives a null picture.
bool zeichnungsdatei_vorschau_lesen(const QString& dateiname, QImage& vorschau, QStringList& informationen);

// ---- Helpers shared with other units ----

// A picture as a Windows bitmap file: 24 bits per pixel, bottom-up rows.
QByteArray bmp24_erzeugen(const QImage& bild);
// Its length for a picture of that size.
qsizetype bmp24_laenge(int breite, int hoehe);
// An 8-bit grey picture as a Windows bitmap file with a grey palette.
QByteArray bmp8_grau_erzeugen(const QImage& bild);

// The 168 x 168 preview of the current drawing: the whole sheet on white.
QImage vorschau_erzeugen();
// Whether vorschau_erzeugen draws the elements (else the picture stays white).
bool vorschau_zeichnet();

// Fills the model's hooks with the file services (the emergency save's
// writer, the drawing information for flow texts). The main window calls it
// once at start-up.
void dateianschluesse_einrichten();

} // namespace files
