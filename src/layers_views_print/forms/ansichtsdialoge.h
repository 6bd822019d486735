#pragma once
// The dialogs of the named views: "Ansicht definieren" (names the views and
// stores the current state into the chosen one), "Ansichten sortieren"
// (exchanges views or moves one up or down) and "Ansichten drucken" (ticks
// the views that are printed, each on its sheet).

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TProjektmanager : public QDialog {
    Q_OBJECT
public:
    explicit TProjektmanager(QWidget* eltern = nullptr);
    QRadioButton* knopf(int k) const { return knoepfe_[size_t(k)]; }
    QLineEdit* feld(int k) const { return felder_[size_t(k)]; }
    QPushButton* ok = nullptr;
    QPushButton* loeschen = nullptr;
    int gewaehlt() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setzeeditstatus();
    void waehlen(int k);
    void bestaetigen();
    std::array<QRadioButton*, 37> knoepfe_{};
    std::array<QLineEdit*, 37> felder_{};
};

class Tansichtensortieren : public QDialog {
    Q_OBJECT
public:
    explicit Tansichtensortieren(QWidget* eltern = nullptr);
    QListWidget* liste = nullptr;
    QPushButton* tauschen_knopf = nullptr;
    QPushButton* oben = nullptr;
    QPushButton* unten = nullptr;
    QPushButton* schliessen = nullptr;
    // Exchanges views a and b (1..36) and refills the list.
    void tauschen(int a, int b);

private:
    void fuellen();
    void auswahl_geaendert();
    void markieren(std::initializer_list<int> eintraege);
};

class TAnsichtendrucken : public QDialog {
    Q_OBJECT
public:
    explicit TAnsichtendrucken(QWidget* eltern = nullptr);
    QCheckBox* kasten(int n) const { return kaesten_[size_t(n)]; }
    // The ticked views, in number order.
    std::vector<int> angekreuzt() const;
    // "&Drucken": the window prints the ticked views.
    std::function<void(const std::vector<int>&)> drucken;
    // "Drucker &einrichten...": the window's printer set-up.
    std::function<void()> drucker_einrichten;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::array<QCheckBox*, 37> kaesten_{};
};
