#pragma once
// What the ZKX and DVG readers share: the all-or-nothing frame, the stamping
// of each new element, the sheet and layer set-up and the measuring of flow
// texts.

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/zeichnungsdatei_rahmen.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/einfuegen.h"
#include "model/programmwerte.h"

namespace files::fremd {

using model::pw;

[[noreturn]] inline void defekt(const char* grund) { throw Tdateidefekt{grund}; }

// The file is not of the format at all (wrong signature); Escape during the
// read. Both as in the native reader's frame.
using intern::Tabbruch;
using intern::Tfremde_signatur;

// Coordinates beyond this (world mm) are no drawing.
constexpr double koordinatengrenze = 1e9;
// Text sizes beyond this (mm) are no text.
constexpr double groessengrenze = 10000;

// One read: the state the readers share.
class Tlauf {
public:
    Tlauf(bool zuladen, bool symbol) : zuladen(zuladen), symbol(symbol) {}

    const bool zuladen;
    const bool symbol;
    int32_t erste_position = 0; // einfuegeposition before the read
    QStringList ausgelassene_bilder;
    // Colour, style, pen and layer of the record stream; they start as the
    // user's. After a new drawing its last layer is the current one.
    model::Tattribute strom;

    // The stream's attributes with this style, in the current undo step.
    model::Tattribute attribute(int16_t stil) const;
    model::Tattribute attribute() const { return attribute(strom.linienstil); }
    // The read runs at zoom 1: a file point is a world point, shifted by the
    // view offset (kept for a symbol, 0 otherwise).
    static QPointF welt(double x, double y) { return {x + pw.versatz_x, y + pw.versatz_y}; }
    // A flow text of the n lines in the shared line buffers.
    static int32_t fliesstext(const model::Tattribute& a, QPointF ort, const model::Tfliesstextangaben& f, int n);
    // The element just added at p (0: none) is selected in symbol mode; p back.
    int32_t neues_element(int32_t p) const;
    // Outline flag, hatch name and texture values of an area cleared.
    static void flaeche_klaeren(int32_t p);
    // The box width of the flow text at p from its n lines in the shared
    // line buffers, its font, size and angle.
    static void textbreite_setzen(int32_t p, uint8_t n, const QString& schrift, double groesse, double winkel);
    // The line style string of a text: the digit bold + 2 italic + 4 underline, once per character.
    static QString stilzeichen(const QString& text, bool fett, bool kursiv, bool unterstrichen);

    // Sheet of this size centred in the world, origin and grid origin 20 mm
    // inside its lower left corner (not merging only).
    void blatt_setzen(int32_t breite, int32_t hoehe) const;
    // Layer names 1..64 from `namen` (empty: not named). Not merging the old
    // names go; merging, only layers without a name take one.
    void ebenen_setzen(const std::array<QString, 65>& namen) const;
    // Layer for the next elements; a layer outside 1..64 is taken as the
    // nearest one, and one without a name gets the default name.
    void ebene_waehlen(int ebene);

    // Progress on the main window when the percentage changed; Escape stops the read.
    void fortschritt(qsizetype position, qsizetype groesse);

private:
    int prozent = -1;
};

// Runs `lesen` inside the frame: state saved, drawing emptied when not
// merging, one undo step begun; a broken file puts everything back and
// says so. True when the read went through.
bool im_rahmen(bool zuladen, bool symbol, const std::function<void(Tlauf&)>& lesen);

// Whole-file read with the native reader's message for a file that cannot be read.
bool datei_lesen(const QString& dateiname, QByteArray& daten);

} // namespace files::fremd
