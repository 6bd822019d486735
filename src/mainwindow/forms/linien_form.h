#pragma once
// The window "Eigene Linienstile" (Tlinien_form): the 20 simple (dash) and
// 20 complex (symbol) user line patterns with a live preview, renaming, and
// loading and saving pattern files (".dlm"). Edits act on the pattern tables
// at once; "A&bbrechen" or closing the window without "&OK" puts back what
// the tables held when the window was shown.

#include <QDialog>
#include <QImage>
#include <array>

#include "files/dateiwerte.h"
#include "forms/linienstilliste.h"
#include "model/programmwerte.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace fenster {

class TFSpinEdit;
class Tschraffur_name;

class Tlinien_form : public QDialog {
    Q_OBJECT
public:
    explicit Tlinien_form(QWidget* eltern = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QComboBox* ComboBox1 = nullptr;                 // simple pattern names
    std::array<TFSpinEdit*, 13> abstand{};          // 1..12
    QPushButton* Button5 = nullptr;                 // "Umbenennen..." (simple)
    QComboBox* namen = nullptr;                     // complex pattern names
    std::array<std::array<QCheckBox*, 11>, 13> haken{}; // [section 1..12][column 1..10]
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    TFSpinEdit* FSpinEdit1 = nullptr;
    QPushButton* rename_btn = nullptr;              // "Umbenennen..." (complex)
    QLabel* LinienVorschau = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* Button2 = nullptr;                 // "A&bbrechen"
    QPushButton* Button1 = nullptr;                 // "&Laden..."
    QPushButton* Button4 = nullptr;                 // "S&peichern..."
    QPushButton* AlsStandard_Btn = nullptr;
    QPushButton* Button3 = nullptr;                 // "&Hilfe", hidden
    Tschraffur_name* namensdialog = nullptr;        // shared with the hatch dialog

    // The simple tab is the one shown.
    bool einfach_aktiv() const;
    // Draws the selected pattern of the active tab into the preview.
    void vorschau_zeichnen();
    void setzemuster();
    void checkboxstatus();
    void strichlaengen_anzeigen(int muster);
    void strichlaengen_uebernehmen(int muster);
    void umbenennen();
    void laden();
    void speichern();
    void abbrechen();
    // Showing or activating the window: a new copy for "A&bbrechen", the
    // lists filled from the tables with their first entries chosen.
    void aktivieren();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    struct Tkopie {
        std::array<QString, 41> namen;
        decltype(model::pw.komplexmuster_abschnitte) abschnitte{};
        decltype(model::pw.komplexmuster_fest) fest{};
        decltype(model::pw.komplexmuster_laenge) laenge{};
        decltype(model::pw.strichmuster_laengen) laengen{};
        decltype(model::pw.strichmuster_perioden) perioden{};
    };
    void kopie_nehmen();
    void anzeigen();
    void haken_klick(int abschnitt, int spalte);
    // The fixed section length field's value into the selected complex pattern.
    void abschnittslaenge_uebernehmen();
    Tkopie kopie_;
    bool fuellen_ = false;
    bool per_knopf_ = false;
};

} // namespace fenster
