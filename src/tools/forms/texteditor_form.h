#pragma once
// TfTextEditor ("Texteditor"): the modal editor in which a flow text is
// written: font, height, the seven character formats, alignment, word wrap
// with a line width, line spacing, angle, a placeholder of the drawing
// information, special characters, and ".txt" / ".rtf" files. It takes and
// gives back Ttexteditordaten; its paragraphs carry one style code per character.
// Gradient and 3D effect, the two text colours and the display size are
// set here too.

#include <QDialog>
#include <array>

#include "tools/texte.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QPainter;
class QPushButton;

namespace fenster {
class TFarbfeld;
}

namespace tools {

// Display factors of the display-size items "5%" .. "500 %".
inline constexpr std::array<double, 12> texteditor_anzeigefaktoren{0.05, 0.1, 0.25, 0.5, 0.75, 1.0,
                                                                   1.25, 1.5, 2.0,  3.0, 4.0,  5.0};

class TfTextEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfTextEditor(QWidget* eltern = nullptr);

    // Presets the controls and the text.
    void vorbelegen(const Ttexteditordaten& d);
    // The controls and the text as the caller reads them after OK.
    Ttexteditordaten ergebnis() const;

    // The text files (no clipboard involved); false when the file cannot be
    // read or written (then with the system's reason in `grund`).
    bool datei_laden(const QString& datei);
    bool datei_speichern(const QString& datei, QString* grund = nullptr);

    QTextEdit* RichEdit1 = nullptr;
    QComboBox* cbFontName = nullptr;      // font families, each shown in its face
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
    QToolButton* spbCut = nullptr;
    QToolButton* spbCopy = nullptr;
    QToolButton* spbPaste = nullptr;
    QToolButton* spbUndo = nullptr;
    QSpinBox* SpinEdit3 = nullptr;        // line width, mm
    QSpinBox* SpinEdit1 = nullptr;        // line spacing, %
    QDoubleSpinBox* textwinkel = nullptr; // angle, degrees
    QComboBox* ComboBox1 = nullptr;       // placeholder: "Normaler Text" and the drawing information
    QLabel* Label1 = nullptr;             // style of the selection
    QPushButton* OKBtn = nullptr;
    QPushButton* AbbrechenBtn = nullptr;
    QPushButton* StandardBtn = nullptr;   // "als &Standard"
    QPushButton* HilfeBtn = nullptr;

    // Gradient: "Ohne", "Horizontal", "Vertikal"; colour model "RGB", "HLS 1", "HLS 2".
    QGroupBox* Verlaufgruppe = nullptr;
    QRadioButton* RadioButton12 = nullptr;
    QRadioButton* RadioButton13 = nullptr;
    QRadioButton* RadioButton14 = nullptr;
    QRadioButton* vRGB = nullptr;
    QRadioButton* vHLS1 = nullptr;
    QRadioButton* vHLS2 = nullptr;
    QWidget* Verlaufspanel = nullptr;
    QWidget* verlaufpaintbox = nullptr;   // 65 x 65 preview
    // 3D effect: item 0 "ohne" (RadioButton7), 1..8 "0°" .. "315°"; depth in per cent of the height.
    QGroupBox* Effekt3dgruppe = nullptr;
    std::array<QRadioButton*, 9> richtung3d{};
    QLabel* Tiefenlabel = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QLabel* Tiefenprozent = nullptr;
    // The text colour and the second colour (gradient end, 3D shade, background).
    fenster::TFarbfeld* primaerfarbe = nullptr;
    fenster::TFarbfeld* sekundaerfarbe = nullptr;
    QToolButton* SpeedButton3 = nullptr;  // swaps the two colours
    QComboBox* ComboBox2 = nullptr;       // display size
    QMenu* PopupMenu1 = nullptr;          // right button on the text
    QAction* Hintergrundfarbe1 = nullptr;

    // Gradient code: 0 none, 1 horizontal, 2 vertical; plus 50 for "HLS 1", 100 for "HLS 2".
    uint8_t verlaufscode() const;
    // 0 "ohne", 1..8 the directions.
    uint8_t richtung() const;
    double anzeigefaktor() const;

    // The shared handler of the seven format buttons.
    void formatknopf_geklickt();
    void platzhalter_gewaehlt(int zeile);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void knoepfe_nachfuehren();
    // Cut, copy, paste and undo enabled as the selection, the clipboard and
    // the text's history allow.
    void schaltflaechen_aktualisieren();
    // The size box on leaving: a text that is no number goes back to the
    // last valid size, one out of range is held to 0,1 .. 1000.
    void groesse_pruefen();
    void zeilen_begrenzen();
    void breite_anpassen();
    void ausrichtung_setzen(int a);
    double pixel_je_mm() const;
    // Selects the family of a font name, or the family Qt draws it with.
    void schrift_waehlen(const QString& name);
    // The chosen family; the preset one while the list is empty.
    QString schrift() const;
    double punktgroesse(double hoehe) const;
    // Character size of the whole text from the size box and the display size.
    void schriftgroesse_anwenden();
    void textfarbe_anwenden();
    void farben_zeigen();
    // Which effect controls are enabled and shown, after a choice.
    void effekte_nachfuehren();
    void verlauf_gewaehlt();
    void richtung_gewaehlt();
    void vorschau_zeichnen(QPainter& p);
    QString platzhalter_name_;   // variable name of the chosen placeholder
    QString letzte_groesse_;     // the size box's last valid text
    QString vorgabeschrift_;
    int ausrichtung_ = 0;
    TColor farbe_ = 0, farbe2_ = 0;
    bool beschaeftigt_ = false;
};

} // namespace tools
