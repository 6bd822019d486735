#pragma once
// The dialog "Auswahl": where selecting by click, frame or menu may pick
// elements, and whether a click on an element of another layer activates
// that layer. It edits five program-wide switches.

#include <QDialog>

class QCheckBox;

namespace picking {

class TAuswahldialog : public QDialog {
public:
    explicit TAuswahldialog(QWidget* eltern = nullptr);

    void FormShow();      // boxes from the switches
    void Button1Click();  // OK: switches and the three scope buttons from the boxes
    void Button2Click();  // Abbrechen
    void Button3Click();  // Hilfe

    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aktivierung_pruefen();
};

} // namespace picking
