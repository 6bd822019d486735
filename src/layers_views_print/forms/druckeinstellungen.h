#pragma once
// "Erweiterte Druckeinstellungen": the print method, the raster strip budget,
// the texture limit, help lines in print and the PDF line minimum. OK stores
// them in the section "Drucken" of the settings file; the PDF option follows
// its box at once.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QWidget;

class TDruckeinstellungen : public QDialog {
    Q_OBJECT
public:
    explicit TDruckeinstellungen(QWidget* eltern = nullptr);

    void FormShow();
    void Button1Click();

private:
    void sichtbarkeit(int methode);

    QButtonGroup* methode_ = nullptr;   // RadioGroup1
    QButtonGroup* segment_ = nullptr;   // RadioGroup2
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    QCheckBox* textur_ = nullptr;       // CheckBox3
    QCheckBox* hilfslinien_ = nullptr;  // CheckBox1
    QCheckBox* pdf_ = nullptr;          // CheckBox2
};
