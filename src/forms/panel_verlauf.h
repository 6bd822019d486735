#pragma once
// The gradient panel (colour model RGB or HLS, direction round the colour
// circle, the preview strip from the line to the area colour) and the
// pointer bar's field that gives the selection a new transparency.

#include <QWidget>
#include <vector>

#include "platform/farbe.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace fenster {

// The colour of each of `breite` preview columns from `von` to `bis`, in RGB
// or, with `hls`, through hue, lightness and saturation (`gegen`: the other
// way round the colour circle).
std::vector<TColor> verlaufsspalten(TColor von, TColor bis, int breite, bool hls, bool gegen);

// The transparency byte for a percentage 0..100 (0 = opaque).
uint8_t transparenz_aus_prozent(int prozent);

class TVerlaufsvorschau : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent* e) override;
};

class TVerlaufpanel : public QWidget {
    Q_OBJECT
public:
    explicit TVerlaufpanel(QWidget* eltern = nullptr);

    QRadioButton* vRGB = nullptr;
    QRadioButton* vHLS = nullptr;
    QCheckBox* CheckBox9 = nullptr;         // "Farbkreis im Gegenuhrzeigersinn"
    TVerlaufsvorschau* verlaufpaintbox = nullptr;
    QWidget* Pfeiltransparenzpanel = nullptr; // pointer bar: the two below with their labels
    QSpinBox* SpinEdit3 = nullptr;          // pointer bar: transparency in percent
    QToolButton* SpeedButton39 = nullptr;   // "Neue Transparenz zuweisen"

    void vRGBClick();
    void vHLSClick();
    void CheckBox9Click();
    void SpeedButton39Click();
    void SpinEdit3Enter();
    // Draws the preview (TFenster.verlaufberechnen).
    void verlaufberechnen();
};

} // namespace fenster
