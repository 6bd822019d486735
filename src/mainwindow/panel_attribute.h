#pragma once
// The attribute bar: pen, line-style and line-end boxes of the tool groups'
// option bars, the help-line style and colour, the freehand pen, and the two
// colour swatches with their swap button. The boxes set the current
// attributes for new elements (model::pw); the swatches also recolour the
// selection. The window places the controls into its option bars.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "forms/linienstilliste.h"
#include "platform/farbe.h"

class QComboBox;
class QSlider;
class QToolButton;

namespace fenster {

class TFarbfeld;

// Size code of the line-end size bar position (-2..2) and the bar's hint.
uint8_t endengroesse_code(int position);
QString endengroesse_hinweis(int position);

class TAttributleiste : public QWidget {
    Q_OBJECT
public:
    explicit TAttributleiste(QWidget* eltern = nullptr);

    // Pen boxes of the drawing, area, construction, editing and freehand tools.
    QComboBox* ComboBox9 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox10 = nullptr;
    QComboBox* ComboBox34 = nullptr;
    // Line-style boxes of the drawing, area, construction and editing tools.
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox20 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox11 = nullptr;
    // Line start, line end and their size.
    QComboBox* ComboBox27 = nullptr;
    QComboBox* ComboBox28 = nullptr;
    QSlider* TrackBar5 = nullptr;
    // Help lines.
    QComboBox* ComboBox2 = nullptr;
    TFarbfeld* hlfarbenpanel = nullptr;
    // Swatches of the left column and the swap button.
    TFarbfeld* Primaerfarbe = nullptr;
    TFarbfeld* Sekundaerfarbe = nullptr;
    QToolButton* SpeedButton3 = nullptr;

    // Releases the pen-combination buttons (TFenster.resetstifte); set by their panel.
    std::function<void()> resetstifte = [] {};

    // ---- Handlers ----
    void ComboBox9Click();
    void ComboBox9Change();
    void ComboBox3Change();
    void ComboBox3Click();
    void ComboBox4Click();
    void ComboBox10Click();
    void ComboBox34Change();
    void ComboBox9KeyDown();
    void ComboBox6Change(QComboBox* sender);
    void ComboBox27Change();
    void ComboBox28Change();
    void TrackBar5Change();
    void ComboBox2Change();
    void hlfarbenpanelMouseDown();
    void PrimaerfarbeClick();
    void SekundaerfarbeClick();
    void PrimaerfarbeMouseDown();
    void SekundaerfarbeMouseDown();
    void SpeedButton3Click();

    // Runs the setters of one colour command on the selection: only with a
    // selection or a single element in point editing; funktionsnummer 901
    // meanwhile, one undo copy, a redraw at the end.
    static void farbbefehl(std::initializer_list<std::function<void()>> setzer);
    // Line colour side of a colour command (a cells and the line swatch).
    void linienfarbe_anwenden();
    // Area colour side (b cells and the area swatch).
    void flaechenfarbe_anwenden();

    // Refills the boxes' items: pens 0..24, line styles, 20 line-end symbols.
    void eintraege_fuellen();
    // The pen boxes select the current pen, the freehand box its own.
    void stifte_zeigen();
    // Shows the boxes of the tool group `gruppe` (its palette button) and
    // hides the others: pen, line style and line ends for drawing, pen and
    // line style for construction and editing, and for areas with a border
    // ("Rand"), the help-line style and colour, the freehand pen.
    void gruppe_zeigen(const QString& gruppe);
    // The help-line style box's items: each style drawn as a line in the
    // help-line colour.
    void hilfslinienstile_zeichnen();
    // The swatches show the current line and area colours, each only while
    // its group offers it: one not offered keeps the button face.
    void farben_zeigen();

private:
    void pen_kopieren(int index);
    void linienenden_berechnen();
};

} // namespace fenster
