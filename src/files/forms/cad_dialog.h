#pragma once
// TDWG2007Dialog ("DWG/DXF-Importieren"): picks the layout (sheet) of a CAD
// file that has several. Opened from the import menu's "CAD-Datei als Text
// speichern..." it also loads a file of its own ("Open CAD...") and writes the
// point lists of its flattened entities as text ("Save as text..."); what
// those buttons do is the window's, handed in as functions.

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class TDWG2007Dialog : public QDialog {
    Q_OBJECT
public:
    explicit TDWG2007Dialog(QWidget* eltern = nullptr);

    // Shows the layouts and selects `gewaehlt`; enables "Save as text...".
    void layouts_auflisten(const QStringList& namen, int gewaehlt);
    int gewaehltes_layout() const;
    // Only the choice of a layout during an import: no buttons of its own.
    void nur_auswahl();

    std::function<void()> cad_oeffnen;            // "Open CAD..."
    std::function<void()> als_text_speichern;     // "Save as text..."
    std::function<void(int layout)> layoutwechsel; // another layout selected

    QComboBox* cbLayouts() const { return layouts_; }
    QPushButton* Button1() const { return oeffnen_; }
    QPushButton* Button2() const { return ok_; }
    QPushButton* btnSaveAsTxt() const { return speichern_; }

private:
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* layouts_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* oeffnen_ = nullptr;
    QPushButton* speichern_ = nullptr;
};
