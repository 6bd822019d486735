#pragma once
// Tsysdebugger ("Systemkern-Debugger"): a maintenance window over the
// element store — every position with its kind, undo bytes and marks — with
// the switch for protected layers, and three repair buttons.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace fenster {

// One line of the list for position p at the group level reached there.
QString debugzeile(int32_t p, int32_t ebene);

} // namespace fenster

class Tsysdebugger : public QDialog {
    Q_OBJECT
public:
    explicit Tsysdebugger(QWidget* eltern = nullptr);
    QListWidget* Objektliste = nullptr;
    QLabel* Label1 = nullptr;   // current undo step
    QLabel* Label2 = nullptr;   // highest redo step
    QLabel* Label3 = nullptr;   // group level after the last position
    QLineEdit* Edit1 = nullptr; // drawing scale

    // Rebuilds the list and the labels.
    void liste_fuellen();
    // "Zeichnung aufs Blatt holen".
    void zeichnung_aufs_blatt();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QCheckBox* aktualisieren_ = nullptr;
    QCheckBox* nur_gruppen_ = nullptr;
};
