#pragma once
// The layer dialogs: new and edited layers (TEbeneNeu), new and edited
// sub-layers (TUnterebeneNeu), the shown layers or sub-layers
// (TSichtbareEbenen), the question when another layer becomes current
// while elements are selected (TEbeneAktivieren) and the sorting of layers
// or sub-layers (TEbenenSortieren). They read the layer tables when shown;
// the caller applies the answers through the model's layer functions.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Neue Ebene erstellen" or, with bearbeiten, "Ebene bearbeiten" of the
// current layer.
class TEbeneNeu : public QDialog {
    Q_OBJECT
public:
    explicit TEbeneNeu(bool bearbeiten, QWidget* eltern = nullptr);
    QLineEdit* Edit1 = nullptr;                 // name
    QDoubleSpinBox* edit2 = nullptr;            // "beliebiger Maßstab" 1:
    QCheckBox* CheckBox1 = nullptr;             // "Zeichnungsmaßstab"
    QRadioButton* beliebig = nullptr;           // RadioButton4
    std::vector<QRadioButton*> massstaebe;      // the eleven fixed scales
    QLineEdit* Edit3 = nullptr;                 // sub-layer 1
    std::array<QCheckBox*, 7> unterebene_an{};  // sub-layers 2..8
    std::array<QLineEdit*, 7> unterebene_name{};
    QCheckBox* CheckBox8 = nullptr;             // "Objekte dieser Ebene schützen"
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;

    // The chosen scale; 0 = the drawing scale.
    double massstab() const;
    // Sub-layer names 1..k of the checked boxes (empty = default name).
    std::vector<QString> unterebenen() const;

private:
    void felder_stellen();
    void unterebene_geklickt(int k);
    // Puts a scale into "1:" and remembers it unrounded.
    void feld_vorbelegen(double wert);
    bool bearbeiten_;
    double feld_vorgabe_ = 0; // the scale put into the field
    double feld_gezeigt_ = 0; // what the field holds of it
};

// "Neue Unterebene erstellen" or, with bearbeiten, "Unterebene bearbeiten".
class TUnterebeneNeu : public QDialog {
    Q_OBJECT
public:
    explicit TUnterebeneNeu(bool bearbeiten, QWidget* eltern = nullptr);
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Unterebene vor Bearbeitung schützen"
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
};

// "Ebenen" (layers) or, with unterebenen, "Unterebenen" of the current layer.
// OK writes the mode, the marks of the listed entries and the grey switch.
class TSichtbareEbenen : public QDialog {
    Q_OBJECT
public:
    explicit TSichtbareEbenen(bool unterebenen, QWidget* eltern = nullptr);
    std::array<QRadioButton*, 3> modus{};
    QListWidget* liste = nullptr;
    QCheckBox* grau = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    void uebernehmen();

private:
    bool unterebenen_;
    std::vector<int> nummern_;
};

// "Ebene aktivieren": opens with the settings' values every time; OK
// writes the choice back.
class TEbeneAktivieren : public QDialog {
    Q_OBJECT
public:
    explicit TEbeneAktivieren(QWidget* eltern = nullptr);
    std::array<QRadioButton*, 3> wahl{};
    QCheckBox* CheckBox1 = nullptr; // "Objekte auf neuen Ebenenmaßstab skalieren"
    QCheckBox* CheckBox2 = nullptr; // "Objekte duplizieren und nur die Duplikate übertragen"
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;
    // 0..2 the choice, 3 cancelled.
    int objekttransfer = 3;

protected:
    void showEvent(QShowEvent* e) override;
};

// "Ebenen sortieren" or, with unterebenen, "Unterebenen sortieren" of the
// current layer. Every exchange takes effect at once; `geaendert` lets the
// window follow.
class TEbenenSortieren : public QDialog {
    Q_OBJECT
public:
    explicit TEbenenSortieren(bool unterebenen, QWidget* eltern = nullptr);
    QListWidget* liste = nullptr;
    QPushButton* tauschen = nullptr;
    QPushButton* hoch = nullptr;
    QPushButton* runter = nullptr;
    QPushButton* schliessen = nullptr;
    std::function<void()> geaendert;
    void tauschen_nummern(int a, int b);

private:
    void fuellen();
    void auswahl_geaendert();
    bool unterebenen_;
};
