#pragma once
// The text tools' option bar: font, height and angle for new texts (a change
// goes at once to the selected texts and re-flows a text being typed), the
// style buttons, and the leader line of the note tools (pen, style, arrow).

#include <QWidget>

class QComboBox;
class QSlider;
class QToolButton;

namespace fenster {

class TGruppenleiste;

class TTextpanel : public QWidget {
    Q_OBJECT
public:
    explicit TTextpanel(QWidget* eltern = nullptr);

    QComboBox* FontlistCL = nullptr;
    QComboBox* TexthoeheCL = nullptr;   // editable, millimetres 0.5..100
    QComboBox* TextwinkelCL = nullptr;  // degrees -360..360
    QToolButton* FettCL = nullptr;
    QToolButton* KursivCL = nullptr;
    QToolButton* underlineCL = nullptr;
    QToolButton* linksbuendigcl = nullptr;
    QToolButton* zentriertcl = nullptr;
    QToolButton* rechtsbuendigcl = nullptr;
    QComboBox* ComboBox29 = nullptr;    // leader pen
    QComboBox* ComboBox30 = nullptr;    // leader line style
    QComboBox* ComboBox31 = nullptr;    // leader arrow
    QSlider* TrackBar6 = nullptr;

    void FontlistCLChange();
    void FontlistCLClick();
    void TexthoeheCLClick();
    void TexthoeheCLEnter();
    void TexthoeheCLExit();
    void TextwinkelCLChange();
    void TextwinkelCLClick();
    void TextwinkelCLEnter();
    void TextwinkelCLExit();
    void ComboBox29Change();
    void ComboBox30Change();
    void ComboBox31Change();
    void TrackBar6Change();

    // Both boxes checked: height 0.5..100, angle -360..360.
    void boxen_pruefen();
    // Re-flows the typed text with the box values.
    void text_umbrechen();

private:
    void auf_auswahl_anwenden(int geaendert);
};

// The panel goes into `leiste` (the bar "Textpanel") the first time the bar
// is shown: it is hidden at start and its lists are costly to build.
void textpanel_vormerken(TGruppenleiste& leiste);
// The text panel, built now if its bar has not been shown yet; null
// without a bar.
TTextpanel* textpanel();

} // namespace fenster
