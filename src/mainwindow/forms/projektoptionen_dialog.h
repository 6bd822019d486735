#pragma once
// TProjektoptionen: sheet format, drawing scale and display unit of the
// drawing ("Zeichnungsoptionen"), or the format and name of a sheet
// ("Blattoptionen"). A changed scale rescales the elements of every layer
// that follows the drawing scale so that their real sizes stay the same.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace fenster {
class TFSpinEdit;
struct Tdruckerseite;
}

class TProjektoptionen : public QDialog {
    Q_OBJECT
public:
    // blattoptionen: edits a sheet (no scale or unit) instead of the drawing.
    explicit TProjektoptionen(QWidget* eltern = nullptr, bool blattoptionen = false);

    static constexpr int formatanzahl = 14; // 12 A-formats, printer, any
    QRadioButton* format(int i) const { return formate_[size_t(i)]; }
    QRadioButton* massstabknopf(double wert) const;
    QRadioButton* beliebiger_massstab() const { return massstaebe_.back(); }
    QRadioButton* einheitknopf(int einheit) const;
    fenster::TFSpinEdit* edit1 = nullptr;  // scale 1:
    fenster::TFSpinEdit* edit2 = nullptr;  // width
    fenster::TFSpinEdit* edit3 = nullptr;  // height
    QLineEdit* Edit4 = nullptr;            // sheet name
    QGroupBox* namensgruppe = nullptr;
    QGroupBox* massstabgruppe = nullptr;
    QGroupBox* einheitengruppe = nullptr;

    // The printer page (tests set it; by default the selected printer's).
    std::function<std::optional<fenster::Tdruckerseite>()> druckerseite;
    // Called after OK with the window's refresh (sheet into the table, zoom).
    std::function<void()> nach_ok;

    void Button1Click();
    void einheit_waehlen(int einheit);
    void massstabfeld_verlassen();
    void groessenfeld_verlassen();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void format_waehlen(int i);
    void groesse_zeigen();
    std::optional<std::pair<int, int>> druckerformat();

    bool blattoptionen_;
    bool bestaetigt_ = false;
    std::array<QRadioButton*, formatanzahl> formate_{};
    std::vector<QRadioButton*> massstaebe_;
    std::vector<QRadioButton*> einheiten_;
    // Kept from show for cancelling.
    uint8_t alt_einheit_ = 1;
    double alt_faktor_ = 1, alt_massstab_ = 1;
    QString alt_name_;
    int32_t alt_breite_ = 0, alt_hoehe_ = 0;
};

// Registers "projektoptionen" with the dialog factory.
void projektoptionen_anmelden();
