#pragma once
// The hatch dialogs: "Schraffuren" (Tschraffur_dlg) edits the six directions
// of the own hatches with a live preview, creates, copies and deletes them
// and changes the installation's hatch code; "Neue Schraffur"
// (Tschraffur_name) asks for a name; "Fehlende Schraffuren"
// (Tschraffurfehler) lists the hatches a drawing names but the folder lacks.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "render/schraffurdefinition.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace fenster {

class TFSpinEdit;

// Item index of the dialog's line-style lists for a stored line style
// (style byte + 1), and the stored style byte of an item index.
int schraffurstil_index(int linienstil);
int schraffurstil_byte(int index);

// The preview of a hatch in a white box of that size: every direction, or
// only `richtung` when not combined. Five pixels to the millimetre.
QImage schraffurvorschau(const render::TMBSchraffur& s, int breite, int hoehe, bool kombiniert, int richtung);

class Tschraffur_name : public QDialog {
    Q_OBJECT
public:
    explicit Tschraffur_name(QWidget* eltern = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* schraffurname_neu = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* abbrechen_button = nullptr;
    // Asking for a hatch name cleans it; renaming line styles takes it as typed.
    bool name_bereinigen = true;
    bool leeren = true;

    // Back to asking for a new hatch name.
    void zuruecksetzen();

protected:
    void showEvent(QShowEvent* e) override;
};

class Tschraffur_dlg : public QDialog {
    Q_OBJECT
public:
    explicit Tschraffur_dlg(QWidget* eltern = nullptr);

    render::TMBSchraffur aktuelle_schraffur;
    int richtung = 0;            // 1..6; 0 right after loading (counts as 1)
    bool fuellen = false;        // the controls are being filled
    bool neue_schraffur_offen = false;
    QString neue_schraffur_name;

    QComboBox* bezeichnung_combo = nullptr;
    QTabBar* TabControl1 = nullptr;
    QComboBox* richtung_combo = nullptr;
    std::array<QCheckBox*, 6> Linie{};          // 1..5
    std::array<TFSpinEdit*, 6> abstand{};       // 1..5
    std::array<QComboBox*, 6> Art{};            // 1..5
    std::array<QComboBox*, 6> Stiftdicke{};     // 1..5
    QCheckBox* CheckBox1 = nullptr;             // "Linienabstände maßstabsabhängig"
    QGroupBox* vorschau_group = nullptr;
    QWidget* vorschau_paintbox = nullptr;
    QCheckBox* Kombination = nullptr;
    QPushButton* speichern_button = nullptr;    // "Schraffur erstellen"
    QPushButton* Button1 = nullptr;             // "Neu aus aktueller"
    QPushButton* loeschen_button = nullptr;
    QPushButton* ok_button = nullptr;
    QPushButton* abbrechen_button = nullptr;
    QPushButton* hilfe_button = nullptr;
    QLineEdit* Edit1 = nullptr;                 // the installation's hatch code
    QPushButton* Button2 = nullptr;             // "Ändern"
    Tschraffur_name* namensdialog = nullptr;

    // Restarts the program after the code changed (TFenster.Reset1Click).
    std::function<void()> neustart = [] {};
    // After "&OK": the window refills its hatch list.
    std::function<void()> liste_uebernommen = [] {};

    void schraffurliste_fuellen();
    void richtung_anzeigen(int d, bool aktiv);
    // False (nothing stored) when the angle is no whole number.
    bool richtung_uebernehmen(int d);
    void abstaende_multiplizieren(double faktor);
    void vorschau_neu();
    // The full name (with "()" and code) of the entry shown.
    QString gewaehlte_schraffur() const;

    void bezeichnung_comboClick();
    void TabControl1Change();
    void Linie1Click();
    void CheckBox1Click();
    void speichern_buttonClick();
    void Button1Click();
    void loeschen_buttonClick();
    void ok_buttonClick();
    void abbrechen_buttonClick();
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void neue_schraffur(bool aus_aktueller);
    bool speichern();
    void steuerungen_sperren();
};

class Tschraffurfehler : public QDialog {
    Q_OBJECT
public:
    explicit Tschraffurfehler(QWidget* eltern = nullptr);
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    void fuellen(const QString& text, const QStringList& namen);
};

} // namespace fenster
