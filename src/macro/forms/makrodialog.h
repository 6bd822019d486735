#pragma once
// The dialog a macro defines with BEGINDIALOG ... ENDDIALOG, built from its
// definition: controls at their client positions, every button (and image
// button, and an image list box with a button number) ends it and hands
// back the state of every control.

#include <QDialog>
#include <QList>

#include "macro/befehle_dialoge.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QButtonGroup;

namespace makro {

class TMakrodialog : public QDialog {
    Q_OBJECT
public:
    explicit TMakrodialog(const Tdialogdefinition& d, QWidget* eltern = nullptr);

    // Filled when a button ended the dialog; durch_knopf false otherwise.
    const Tdialogergebnis& ergebnis() const { return ergebnis_; }

    // TMakroeditor.qdbuttonClick: button number `knopf` (0 for none), image
    // button number `bildknopf`; collects every control and closes.
    void knopf_geklickt(int knopf, int bildknopf);

private:
    Tdialogergebnis ergebnis_;
    QList<QRadioButton*> radioknoepfe_;
    QList<QLineEdit*> edits_;
    QList<QDoubleSpinBox*> spinedits_;
    QList<QCheckBox*> checks_;
    QList<QComboBox*> comboboxen_;
    QList<QListWidget*> listboxen_;
    QList<QButtonGroup*> radiogroups_;
};

// Shows the dialog modally over the parent and returns what the user left.
Tdialogergebnis makrodialog_zeigen(const Tdialogdefinition& d, QWidget* eltern);

} // namespace makro
