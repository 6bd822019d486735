#pragma once
// The dialog "Freihandlinien" (Tfreihand_form): the overhang mode and value,
// deflections, factor and the accelerated display of freehand lines. The
// values themselves live in tools/freihand.h.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace fenster {
class TFSpinEdit;
}

namespace tools {

class Tfreihand_form : public QDialog {
    Q_OBJECT
public:
    explicit Tfreihand_form(QWidget* eltern = nullptr);

    fenster::TFSpinEdit* ueb_val = nullptr;
    fenster::TFSpinEdit* ueb_val2 = nullptr;
    fenster::TFSpinEdit* ausl_val = nullptr;
    fenster::TFSpinEdit* faktor_val = nullptr;
    QRadioButton* relativ_knopf = nullptr;  // "Länge der Freihandlinie * 1/"
    QRadioButton* absolut_knopf = nullptr;  // "Absoluter Überstand in mm"
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;         // "&OK"
    QPushButton* BitBtn2 = nullptr;         // "A&bbrechen"
    QPushButton* BitBtn3 = nullptr;         // "&Hilfe", hidden
    QPushButton* Button2 = nullptr;         // "als &Standard"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void felder_uebernehmen();  // widgets -> live fields
    void felder_zeigen();       // live fields -> widgets
};

// Shows the dialog modally (menu "&Freihandlinien..."); true after "&OK".
bool freihandform_zeigen(QWidget* eltern);

} // namespace tools
