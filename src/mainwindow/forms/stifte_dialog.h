#pragma once
// The dialog "Stiftbreiten" (TStifte): widths and colours of pens 1..24 and
// the standard widths of pens 1..8 ("Normstifte"). Nothing it shows reaches
// the pen tables, the "Normstifte" flag or the settings before "&OK".

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

namespace fenster {

class TFSpinEdit;
class TFarbfeld;

// Standard widths of pens 1..8 in mm (index 0 unused).
inline constexpr std::array<double, 9> normstiftbreiten = {0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

class TStifte : public QDialog {
    Q_OBJECT
public:
    explicit TStifte(QWidget* eltern = nullptr);

    std::array<TFSpinEdit*, 25> edit{};   // 1..24
    std::array<TFarbfeld*, 25> Shape{};   // 1..24
    QCheckBox* CheckBox1 = nullptr;       // "Normstifte"
    QPushButton* BitBtn2 = nullptr;       // "&OK"
    QPushButton* BitBtn3 = nullptr;       // "A&bbrechen"
    QPushButton* BitBtn4 = nullptr;       // "&Hilfe", hidden
    QPushButton* Button1 = nullptr;       // "als &Standard", hidden

    // Takes the Delete shortcut off the window's command that deletes the
    // selection, so that Delete works in the fields; the oberflaeche hook
    // loeschbefehl_kurzbefehl_setzen gives it back.
    std::function<void()> loeschkuerzel_abnehmen;

    // Fields and swatches from the pen tables (FormShow).
    void felder_zeigen();
    // Fields and swatches into the pen tables and the flag; false (nothing
    // changed) when a field holds no number.
    bool stifte_uebernehmen();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void enterEvent(QEnterEvent* e) override;

private:
    void normstifte_klick();
    void ok_klick();
    void loeschkuerzel(bool abnehmen);
};

} // namespace fenster
