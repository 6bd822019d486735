#pragma once
// Tsysdebugger ("Systemkern-Debugger"): a maintenance window over the
// element store — every position with its kind, undo bytes and marks — with
// switches for protected layers, timing and the CAD import, and three
// repair buttons.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace fenster {

// Switches of the window that later readers consult.
struct Tdebugschalter {
    bool cad_z_nicht_filtern = false;
    bool cad_yz_tauschen = false;
    bool alter_import = false;
    bool zeitmessung = false;
};
Tdebugschalter& debugschalter();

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
    void done(int r) override;

private:
    QCheckBox* aktualisieren_ = nullptr;
    QCheckBox* nur_gruppen_ = nullptr;
};
