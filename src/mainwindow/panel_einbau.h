#pragma once
// The option panels in the main window: built once by the window, placed
// into its tool bars, and connected to the window's services.

#include <QComboBox>

class TFenster;

namespace fenster {

class TAttributleiste;
class TFarbpalette;
class TStiftkombinationsleiste;
class TWerkzeugoptionen;

// A list that only says it can be edited: how tall an editable list is comes
// from the style's answer for the option, and building the editor (with its
// completer and popup) for a list that is measured once and thrown away would
// cost more than all the rest of the measure.
class Tprobeliste : public QComboBox {
public:
    explicit Tprobeliste(bool editierbar) : editierbar_(editierbar) {}
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    bool editierbar_;
};

struct Tpanels {
    TAttributleiste* attribute = nullptr;
    TFarbpalette* palette = nullptr;
    TStiftkombinationsleiste* stiftkombinationen = nullptr;
    TWerkzeugoptionen* optionen = nullptr;
};
// The panels of the window; null before the window built them.
Tpanels& panels();

// Builds the panels into the window and fills the panel hooks the window
// can serve.
void panels_anlegen(TFenster& f);

// After the creation handler: loads the pen combinations (stiftmakrosladen)
// and shows the start colours.
void panels_nach_start();

// Swatches and cells show the current colours and palette again (after the
// window initialisation and after a drawing brought its palette).
void panels_auffrischen();

} // namespace fenster
