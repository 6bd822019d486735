#pragma once
// The colour palette of the left column: 45 rows of an a cell (line colour)
// and a b cell (area colour), the load and save buttons for palette files,
// and the per-group choice of which swatches and cells are offered.

#include <QWidget>
#include <array>

#include "platform/farbe.h"

class QToolButton;

namespace fenster {

class TAttributleiste;
class TFarbfeld;

class TFarbpalette : public QWidget {
    Q_OBJECT
public:
    explicit TFarbpalette(TAttributleiste* attribute, QWidget* eltern = nullptr);

    std::array<TFarbfeld*, 46> zellen_a{}; // color1a .. color45a
    std::array<TFarbfeld*, 46> zellen_b{}; // color1b .. color45b
    QToolButton* SpeedButton1 = nullptr;   // load
    QToolButton* SpeedButton2 = nullptr;   // save

    // Left click on a cell (color1aClick).
    void color1aClick(TFarbfeld* sender);
    // Right click on a cell edits its palette colour (color1aMouseDown).
    void color1aMouseDown(TFarbfeld* sender, Qt::MouseButton knopf);
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Enables and colours swatches and cells for the active tool group.
    void refreshpalette();
    // Every cell shows its palette entry (b cells only while enabled).
    void zellen_faerben();

private:
    // Row (1..45) and side of a cell; row 0 when it is none of the cells.
    int zeile(TFarbfeld* zelle, bool& seite_b) const;
    TAttributleiste* attribute_;
    // Flags of the last refresh: line colour, area colour, text, dimensions.
    std::array<bool, 4> letzte_flags_{};
    bool flags_gueltig_ = false;
    bool text_gruppe_ = false, bemassung_gruppe_ = false;
    bool linie_an_ = true, flaeche_an_ = true;
};

} // namespace fenster
