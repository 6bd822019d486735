#pragma once
// Timportformat ("Import anpassen"): shows the size of a drawing about to be
// imported on the sheet and in reality, lets the user choose a scaling
// factor and the scale of the layer it goes to, and previews its extent
// against the current sheet.

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QLabel;

class Timportformat : public QDialog {
    Q_OBJECT
public:
    // `breite`, `hoehe`: the extent at factor 1 (millimetres on the sheet);
    // `vorschlag`: the factor preset (from the units the file states).
    Timportformat(QWidget* eltern, double breite, double hoehe, double vorschlag = 1);

    double faktor() const;   // k
    double planmass() const; // P

    // The controls as the user sees them (for tests).
    QDoubleSpinBox* edit2() const { return faktorfeld_; }
    QDoubleSpinBox* Planmass() const { return planmass_; }
    QLineEdit* Edit3() const { return blattbreite_; }
    QLineEdit* Edit4() const { return blatthoehe_; }
    QLineEdit* RealWidth() const { return realbreite_; }
    QLineEdit* RealHeight() const { return realhoehe_; }
    QRadioButton* knopf(const QString& text) const;
    QWidget* vorschau() const { return vorschau_; }

    void accept() override;

private:
    void texte();
    void knopf_gewaehlt(double wert, bool eigener);

    double breite_, hoehe_;
    QDoubleSpinBox* faktorfeld_ = nullptr;
    QDoubleSpinBox* planmass_ = nullptr;
    QLineEdit *blattbreite_ = nullptr, *blatthoehe_ = nullptr, *realbreite_ = nullptr, *realhoehe_ = nullptr;
    QWidget* vorschau_ = nullptr;
    QList<QRadioButton*> knoepfe_;
};
