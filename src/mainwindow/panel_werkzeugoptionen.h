#pragma once
// The option fields of the tool bars: variant groups that choose between the
// definitions of one shape, numeric fields (angles, ratios, counts,
// distances, chamfer and fillet), the area bar's fill mode with "Rand" and
// the transparency bar, and the check boxes of the guide-line, editing and
// freehand bars. Every control writes a program-wide value the tools read.

#include <QGroupBox>
#include <QWidget>
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSlider;
class QToolButton;

namespace fenster {

class TFSpinEdit;
class TAttributleiste;

// One variant group: caption, items, the tool button it belongs to, the
// function number and button picture of each item.
struct Tvariantenbeschreibung {
    const char* gruppe;
    const char* titel;
    std::array<const char*, 3> eintraege;
    int anzahl;
    const char* knopf;                 // nullptr: read by the tools only
    std::array<int, 3> nummern;
    std::array<int, 3> bilder;
};
const std::vector<Tvariantenbeschreibung>& variantengruppen();

// A radio group whose items are buttons; ItemIndex as in the form.
class TVariantengruppe : public QGroupBox {
    Q_OBJECT
public:
    TVariantengruppe(const Tvariantenbeschreibung& b, QWidget* eltern);
    const Tvariantenbeschreibung& beschreibung;
    int ItemIndex() const;
    void setItemIndex(int i);
signals:
    void Click();
private:
    QButtonGroup* knoepfe_;
};

class TWerkzeugoptionen : public QWidget {
    Q_OBJECT
public:
    explicit TWerkzeugoptionen(TAttributleiste* attribute, QWidget* eltern = nullptr);

    // Variant group by its name ("RadioGroup12" ...), nullptr when none.
    TVariantengruppe* gruppe(const QString& name) const;
    // Variant group of a tool button ("ToolButton28" ...).
    TVariantengruppe* gruppe_zu_knopf(const QString& knopf) const;
    // The function number a tool button stands for by its group's item (0 = none).
    int variantenfunktion(const QString& knopf) const;
    // Option field by its number (FSpinEdit1 .. FSpinEdit19).
    TFSpinEdit* feld(int nummer) const;

    TFSpinEdit* hlanzahl = nullptr;
    TFSpinEdit* lanzahl = nullptr;
    QRadioButton* RadioButton1 = nullptr;   // "Hilfstrecken"
    QRadioButton* RadioButton2 = nullptr;   // "Hilfsgeraden"
    QCheckBox* Hilfsliniencheckbox = nullptr;
    QCheckBox* CheckBox10 = nullptr;        // "Hilfslinien auf Ebenen"
    QCheckBox* CheckBox15 = nullptr;        // "Eigenschaften übernehmen"
    QRadioButton* RadioButton7 = nullptr;   // "Löschen"
    QRadioButton* RadioButton8 = nullptr;   // "Ändern"
    QComboBox* ComboBox1 = nullptr;         // fill mode
    QCheckBox* Randcheckbox = nullptr;
    QWidget* transparenzpanel = nullptr;
    QSlider* TrackBar1 = nullptr;           // area transparency
    QSlider* TrackBar3 = nullptr;           // gradient transparency
    QToolButton* SpeedButton80 = nullptr;   // "Freihandlinie"
    QToolButton* SpeedButton81 = nullptr;   // "Freihandfläche"
    QCheckBox* CheckBox25 = nullptr;        // "glätten"

    // Shows the option controls of function `n` and hides the others; a
    // caption goes with its field.
    void felder_fuer_funktion(int n);

    // ---- Variant groups ----
    // The pattern shared by RadioGroup12Click and the fourteen like it.
    void variante_geklickt(TVariantengruppe* g);
    void RadioGroup3Click();
    void RadioGroup4Click();
    // Right-click variant cycle of a tool button (ToolButton28MouseDown ...).
    void werkzeugknopf_rechtsklick(const QString& knopf);

    // ---- Fields ----
    void FSpinEdit1Enter(TFSpinEdit* feld);
    void feld_verlassen(TFSpinEdit* feld);
    void feld_geaendert(TFSpinEdit* feld);
    void hlanzahlChange();
    void lanzahlChange();
    void initabstandpanel();
    void initabstandpanel2();
    void initfasenpanel();
    void initabrundenpanel();

    // ---- Check boxes, fill mode, freehand ----
    void RadioButton1Click();
    void RadioButton2Click();
    void HilfsliniencheckboxClick();
    void CheckBox10Click();
    void ComboBox1Change();
    void RandcheckboxClick();
    void TrackBar1Change();
    void TrackBar3Change();
    void SpeedButton80Click();
    void SpeedButton81Click();

private:
    // Scale of the current layer (its own or the drawing's).
    static double ebenenskala();
    void anzahl_geaendert(TFSpinEdit* anzahl, TFSpinEdit* teiler, float& teilung);
    void ecken_geaendert(TFSpinEdit* feld);
    TAttributleiste* attribute_;
    std::vector<TVariantengruppe*> gruppen_;
    std::array<TFSpinEdit*, 22> felder_{};
    bool schraffurpanel_sichtbar_ = false, texturpanel_sichtbar_ = false;
};

} // namespace fenster
