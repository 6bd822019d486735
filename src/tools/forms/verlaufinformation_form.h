#pragma once
// TVerlaufinformation ("Verlaufinformation"): start and end colour, RGB or
// HLS, the direction round the colour circle, transparency and sub-layer of
// one gradient area, with a live preview; OK writes them back in one undo step.

#include <QDialog>

#include "tools/verlaufinformation.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tools {

class TVerlaufinformation : public QDialog {
    Q_OBJECT
public:
    explicit TVerlaufinformation(const Tverlaufinformation& werte, QWidget* eltern = nullptr);

    QComboBox* EbenenBox = nullptr;
    QPushButton* Shape1 = nullptr;   // start colour swatch
    QPushButton* Shape2 = nullptr;   // end colour swatch
    QSpinBox* SpinEdit2 = nullptr;   // transparency %
    QWidget* verlaufpaintbox = nullptr;
    QRadioButton* vRGB = nullptr;
    QRadioButton* vHLS = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "&OK"
    QPushButton* BitBtn2 = nullptr;  // "A&bbrechen"
    QPushButton* BitBtn3 = nullptr;  // "&Hilfe"
    QSpinBox* SpinEdit1 = nullptr;   // gradient kind, hidden

    // The values the controls hold now.
    Tverlaufinformation werte() const;
    void Shape1MouseDown();
    void Shape2MouseDown();
    void BitBtn1Click();

private:
    int32_t position_ = 0;
    TColor start_ = 0, ende_ = 0;
    void farben_zeigen();
};

// Opens the dialog modally for the gradient area at p (nothing for another kind).
void verlaufinformation_oeffnen(QWidget* eltern, int32_t p);

} // namespace tools
