#pragma once
// The coordinate-entry panel "Koordinateneingabe": three point groups with
// x and y fields and "relativ"/"polar" boxes, OK and Cancel. It shows the
// panel state of picking::koordinatenpanel and hands the user's typing to
// the logic (set-up, live preview, OK).

#include <QFrame>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace picking {

class TKoordinateneingabe : public QFrame {
public:
    explicit TKoordinateneingabe(QWidget* eltern = nullptr);

    // Takes the panel state (fields, captions, enabled states, visibility).
    void aus_modell();

    // Services of the main window: the status-line refresh, the hidden
    // focus holder, and the shortcut switch while a field is edited.
    std::function<void()> statusanzeige_aktualisieren = [] {};
    std::function<void()> dummy_fokus = [] {};
    std::function<void(bool an)> tastenkuerzel = [](bool) {};

    void ok_klick();        // Button2Click
    void abbrechen_klick(); // BitBtn2Click
    // Escape is the Cancel button's while that is shown and enabled.
    bool abbrechen_bereit() const;
    // The "Numerische Eingabe" button: shows the panel set up for the running
    // function, or hides it and lets the snap search work again.
    void umschalten();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void feld_betreten(int gruppe, bool x);
    void feld_verlassen(int gruppe, bool x, Qt::FocusReason grund);
    void feld_geaendert(int gruppe, bool x);
    void kasten_klick(int gruppe);
    bool nutzbar(QLineEdit* feld, int gruppe) const;

    std::array<QGroupBox*, 4> gruppen_{};
    std::array<QLineEdit*, 4> x_{}, y_{};
    std::array<QLabel*, 4> x_beschriftung_{}, y_beschriftung_{}, maus_{};
    std::array<QCheckBox*, 4> relativ_{}, polar_{};
    QToolButton* ok_ = nullptr;
    QToolButton* abbrechen_ = nullptr;
    bool uebernehmen_laeuft_ = false;
};

} // namespace picking
