#pragma once
// TfTextEditor ("Texteditor"): the modal editor in which a flow text is
// written: font, height, the seven character formats, alignment, word wrap
// with a line width, line spacing, angle, a placeholder of the drawing
// information, special characters, and ".txt" / ".rtf" files. It takes and
// gives back Ttexteditordaten; its paragraphs carry one style code per character.

#include <QDialog>

#include "tools/texte.h"

class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QPushButton;

namespace tools {

class TfTextEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfTextEditor(QWidget* eltern = nullptr);

    // Presets the controls and the text.
    void vorbelegen(const Ttexteditordaten& d);
    // The controls and the text as the caller reads them after OK.
    Ttexteditordaten ergebnis() const;

    // The text files (no clipboard involved); false when the file cannot be read or written.
    bool datei_laden(const QString& datei);
    bool datei_speichern(const QString& datei);

    QTextEdit* RichEdit1 = nullptr;
    QFontComboBox* cbFontName = nullptr;
    QComboBox* cbFontSize = nullptr;
    QToolButton* spbBold = nullptr;
    QToolButton* spbItalic = nullptr;
    QToolButton* spbUnderline = nullptr;
    QToolButton* spbstrikeout = nullptr;
    QToolButton* Spbhoch = nullptr;
    QToolButton* Spbtief = nullptr;
    QToolButton* spbhintergrund = nullptr;
    QToolButton* spbAlignLeft = nullptr;
    QToolButton* spbAlignMiddle = nullptr;
    QToolButton* spbAlignRight = nullptr;
    QToolButton* spbWordWrap = nullptr;
    QToolButton* spbNew = nullptr;
    QToolButton* spbOpen = nullptr;
    QToolButton* spbSave = nullptr;
    QSpinBox* SpinEdit3 = nullptr;        // line width, mm
    QSpinBox* SpinEdit1 = nullptr;        // line spacing, %
    QDoubleSpinBox* textwinkel = nullptr; // angle, degrees
    QComboBox* ComboBox1 = nullptr;       // placeholder: "Normaler Text" and the drawing information
    QLabel* Label1 = nullptr;             // style of the selection
    QPushButton* OKBtn = nullptr;
    QPushButton* AbbrechenBtn = nullptr;

    // The shared handler of the seven format buttons.
    void formatknopf_geklickt();
    void platzhalter_gewaehlt(int zeile);

private:
    void knoepfe_nachfuehren();
    void zeilen_begrenzen();
    void breite_anpassen();
    void ausrichtung_setzen(int a);
    double pixel_je_mm() const;
    QString platzhalter_name_;   // variable name of the chosen placeholder
    int ausrichtung_ = 0;
    TColor farbe_ = 0, farbe2_ = 0;
    uint8_t verlaufscode_ = 0, richtung3d_ = 0, tiefe3d_ = 0;
    bool beschaeftigt_ = false;
};

} // namespace tools
