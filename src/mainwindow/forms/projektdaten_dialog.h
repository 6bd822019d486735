#pragma once
// TProjektdaten: the dialog "Zeichnungsinformationen" that edits the stored
// drawing information. Name fields that already hold a name are shown fixed;
// all other fields can be edited.

#include "model/projektdaten.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

class TProjektdaten : public QDialog {
    Q_OBJECT
public:
    explicit TProjektdaten(QWidget* eltern = nullptr);

    // Edit1..Edit28 (memos are QPlainTextEdit), ComboBox1..6.
    QWidget* edit(int i) const { return edits_[size_t(i)]; }
    QComboBox* combobox(int i) const { return combos_[size_t(i)]; }
    QGroupBox* aenderungsgruppe(int k) const { return gruppen_[size_t(k)]; }
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString text(int i) const;
    void text_setzen(int i, const QString& t);
    std::array<QWidget*, 29> edits_{};
    std::array<QComboBox*, 7> combos_{};
    std::array<QGroupBox*, 5> gruppen_{};
    std::array<QLabel*, 5> daten_{};
    QLabel* erstellt_am_ = nullptr;
    QLabel* dateiname_ = nullptr;
};
