#pragma once
// The dialog "Symbolinformationen" (TSymbolinfo): the ten attribute fields of
// one symbol file, the choice of its input mask, and editing and saving
// masks. It shows and edits the shared state symbole::symbolinfo(); the
// handlers are the state's, so the macro keywords get the same behaviour
// without the dialog.

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TSymbolinfo : public QDialog {
public:
    explicit TSymbolinfo(QWidget* eltern = nullptr);

    // FormShow for symbole::symbolinfowerte.symbolinfo_datei (then the
    // caller runs the dialog modally).
    void vorbereiten();
    // vorbereiten and exec.
    int zeigen();

    // Opens an address with the shell ("open"); tests replace it.
    std::function<void(const QString& adresse)> adresse_oeffnen;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void aus_zustand();
    void fehler_melden();

    std::array<QLabel*, 10> labels_{};
    std::array<QLineEdit*, 10> werte_{};
    std::array<QToolButton*, 10> webknoepfe_{};
    std::array<QLineEdit*, 10> labeleditoren_{};
    QComboBox* masken_ = nullptr;
    QLineEdit* maskenname_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QPushButton* anpassen_ = nullptr;
    QPushButton* speichern_ = nullptr;
    QLabel* pfad_ = nullptr;
    bool fuellt_ = false;
};
