#pragma once
// TTextEigenschaften ("Texteigenschaften"): font, height, alignment, line
// spacing and the seven character formats of every selected flow text.
// "&Übertragen" applies what was changed since the dialog was shown;
// "A&bbrechen" closes it and takes the applied changes back in one step.

#include <QDialog>

#include "tools/texte.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace tools {

class TTextEigenschaften : public QDialog {
    Q_OBJECT
public:
    explicit TTextEigenschaften(QWidget* eltern = nullptr);

    QComboBox* Fontlist = nullptr;
    QComboBox* Texthoehe = nullptr;
    QCheckBox* Fett = nullptr;
    QCheckBox* Kursiv = nullptr;
    QCheckBox* Unterstrichen = nullptr;
    QCheckBox* Durchgestrichen = nullptr;
    QCheckBox* Hochgestellt = nullptr;
    QCheckBox* Tiefgestellt = nullptr;
    QCheckBox* Hintergrund = nullptr;
    QToolButton* linksbuendig = nullptr;
    QToolButton* zentriert = nullptr;
    QToolButton* rechtsbuendig = nullptr;
    QSpinBox* SpinEdit1 = nullptr;        // line spacing, %
    QDoubleSpinBox* FSpinEdit1 = nullptr; // angle: shown, not applied
    QPushButton* OKBtn = nullptr;
    QPushButton* AbbrechenBtn = nullptr;
    QPushButton* HilfeBtn = nullptr;
    QPushButton* UebertragenBtn = nullptr;

    // What the controls changed since showing.
    const Ttexteigenschaften& aenderungen() const { return e_; }
    bool uebertragen_erfolgt() const { return uebertragen_; }
    // "&Übertragen": false when the height is no number from 0.5 to 100.
    bool uebertragen();
    // "A&bbrechen".
    void abbrechen();

private:
    Ttexteigenschaften e_;
    bool uebertragen_ = false;
};

// Shows the dialog for the current selection.
void texteigenschaften_zeigen(QWidget* eltern);

} // namespace tools
