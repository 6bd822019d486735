#pragma once
// The window "Stückliste" (TStueckliste): the bill of materials of the
// current drawing in a grid, the list type in a combo box below it, export
// as HTML or CSV. Not modal; it lives for the whole run and refills itself
// whenever it becomes active, so the list follows the drawing. It shows the
// shared state symbole::stueckliste().

#include <QMainWindow>
#include <functional>

class QComboBox;
class QTableWidget;

class TStueckliste : public QMainWindow {
public:
    explicit TStueckliste(QWidget* eltern = nullptr);

    // Shows the window without modality with the list type `art` (raised,
    // restored when minimised): FormShow and the type selected.
    void zeigen_mit_art(int art);
    // "&Speichern...": asks for the file and exports.
    void speichern();
    // Takes the state into the grid and the combo box.
    void aus_zustand();

    // The save dialog: the chosen path or empty; the filter index (from 1)
    // goes in as the preset and comes back as chosen.
    std::function<QString(const QString& titel, const QString& filter, int& filterindex)> speicherdialog;
    // The file name (without folder) of the current drawing, for the HTML title.
    std::function<QString()> zeichnungsname;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void breiten_setzen();

    QTableWidget* raster_ = nullptr;
    QComboBox* arten_ = nullptr;
    bool fuellt_ = false;
};
