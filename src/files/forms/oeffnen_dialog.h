#pragma once
// TOpenPLADialog: the open dialog of the drawing commands. A file dialog
// with a panel at its right that shows the preview picture stored in the
// selected drawing file, and a button that lists the drawing information
// stored in it. Only the file's header and preview are read.

#include <QImage>
#include <QStringList>

#include "forms/dateidialog.h"

class QLabel;
class QPushButton;

class TOpenPLADialog : public TOeffnendialog {
    Q_OBJECT
public:
    TOpenPLADialog(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter);

    // Execute: opens without a preselected file; true when a file was chosen.
    bool ausfuehren();

    // The preview of a drawing file (".DRZ", ".PLA", ".ZEI", ".BAK");
    // false when it has none or is no drawing.
    static bool vorschau_laden(const QString& datei, QImage& bild);
    // The lines of the drawing-information window for the values stored in a
    // file: "label: value" for each value that is set and no placeholder.
    static QStringList informationszeilen(const QStringList& werte);

    // The panel as the user sees it (for tests).
    QLabel* PicturePanel() const { return bildflaeche_; }
    QPushButton* PrevievDataButton() const { return infoknopf_; }
    // Shows the picture of `datei` (what a selection change does).
    void auswahl_geaendert(const QString& datei);
    // The drawing-information window of the current file.
    void informationen_zeigen();

private:
    QLabel* bildflaeche_ = nullptr;
    QPushButton* infoknopf_ = nullptr;
    QString aktuelle_datei_;
};
