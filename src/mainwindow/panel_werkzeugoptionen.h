#pragma once
// The option fields of the tool bars: variant groups that choose between the
// definitions of one shape, numeric fields (angles, ratios, counts,
// distances, chamfer and fillet), the area bar's fill mode with "Rand" and
// the transparency bar, and the check boxes of the guide-line, editing and
// freehand bars. Every control writes a program-wide value the tools read.

#include <QFrame>
#include <QList>
#include <QWidget>
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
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
class TVariantengruppe : public QFrame {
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

// The controls are built in units (a variant group, a field with its
// caption, a set of check boxes) the first time a tool shows them or
// anything asks for them: most tools show none of them, and building all
// would slow the start. A unit built late takes the values of the program
// state then.
class TWerkzeugoptionen : public QWidget {
    Q_OBJECT
public:
    explicit TWerkzeugoptionen(TAttributleiste* attribute, QWidget* eltern = nullptr);

    // A control of a unit; reaching it builds the unit.
    template <class T> class Tbeibedarf {
    public:
        Tbeibedarf(TWerkzeugoptionen* o, int einheit) : optionen_(o), einheit_(einheit) {}
        T* get() const
        {
            if (!w_) optionen_->einheit_bauen(einheit_);
            return w_;
        }
        T* operator->() const { return get(); }
        operator T*() const { return get(); }
        // Null while the unit is not built.
        T* gebaut() const { return w_; }

    private:
        friend class TWerkzeugoptionen;
        TWerkzeugoptionen* optionen_;
        int einheit_;
        T* w_ = nullptr;
    };

    // Variant group by its name ("RadioGroup12" ...), nullptr when none.
    TVariantengruppe* gruppe(const QString& name);
    // The same without building it: nullptr while it was never needed.
    TVariantengruppe* gebaute_gruppe(const QString& name) const;
    // Variant group of a tool button ("ToolButton28" ...).
    TVariantengruppe* gruppe_zu_knopf(const QString& knopf);
    // The function number a tool button stands for by its group's item (0 = none).
    int variantenfunktion(const QString& knopf);
    // Option field by its number (FSpinEdit1 .. FSpinEdit19).
    TFSpinEdit* feld(int nummer);
    // The same without building it: nullptr while it was never needed.
    TFSpinEdit* gebautes_feld(int nummer) const
    {
        return nummer >= 0 && nummer < int(felder_.size()) ? felder_[size_t(nummer)] : nullptr;
    }

private:
    // The units after the variant groups and the fields, in the row's order.
    enum : int {
        e_hlanzahl = 30,
        e_lanzahl,
        e_hilfslinien,
        e_uebernehmen,
        e_bearbeiten,
        e_fuellung,
        e_verlauf,
        e_freihand,
        e_zeiger,
        einheitenzahl
    };

public:
    Tbeibedarf<TFSpinEdit> hlanzahl{this, e_hlanzahl};
    Tbeibedarf<TFSpinEdit> lanzahl{this, e_lanzahl};
    Tbeibedarf<QRadioButton> RadioButton1{this, e_hilfslinien}; // "Hilfstrecken"
    Tbeibedarf<QRadioButton> RadioButton2{this, e_hilfslinien}; // "Hilfsgeraden"
    Tbeibedarf<QCheckBox> Hilfsliniencheckbox{this, e_hilfslinien};
    Tbeibedarf<QCheckBox> CheckBox10{this, e_hilfslinien};     // "Hilfslinien auf Ebenen"
    Tbeibedarf<QCheckBox> CheckBox15{this, e_uebernehmen};     // "Eigenschaften übernehmen"
    Tbeibedarf<QRadioButton> RadioButton7{this, e_bearbeiten}; // "Löschen"
    Tbeibedarf<QRadioButton> RadioButton8{this, e_bearbeiten}; // "Ändern"
    Tbeibedarf<QToolButton> SpeedButton62{this, e_fuellung};   // "In Vorder- oder Hintergrund legen"
    Tbeibedarf<QComboBox> ComboBox1{this, e_fuellung};         // fill mode
    Tbeibedarf<QCheckBox> Randcheckbox{this, e_fuellung};
    Tbeibedarf<QWidget> transparenzpanel{this, e_fuellung};
    Tbeibedarf<QSlider> TrackBar1{this, e_fuellung};         // area transparency
    Tbeibedarf<QSlider> TrackBar3{this, e_verlauf};          // gradient transparency
    Tbeibedarf<QToolButton> SpeedButton80{this, e_freihand}; // "Freihandlinie"
    Tbeibedarf<QToolButton> SpeedButton81{this, e_freihand}; // "Freihandfläche"
    Tbeibedarf<QCheckBox> CheckBox25{this, e_freihand};      // "glätten"
    Tbeibedarf<QCheckBox> CheckBox11{this, e_zeiger};        // "Blatt nicht verschieben"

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
    // Runs the set-up of the distance, chamfer and fillet fields that show:
    // after a change of unit, scale or layer they show their world values anew.
    void felder_neu_einrichten();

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
    // Builds unit `e` (groups first, then the fields, then the rest) into
    // its place in the row; later calls do nothing.
    void einheit_bauen(int e);
    QList<QWidget*> gruppe_bauen(size_t i);
    QList<QWidget*> feld_bauen(size_t i);
    QList<QWidget*> rest_bauen(int e);
    // Whether unit `e` shows for function `n`.
    bool einheit_sichtbar(int e, int n) const;
    void sichtbarkeit_setzen(int e);
    // Controls of the text and measuring bars that belong to one function.
    void fremde_felder_zeigen(int n);
    // Range min..max and value `welt` (world units) of a length field, shown
    // in the drawing unit at the current layer's scale.
    void laengenfeld_einrichten(int nummer, double min, double max, double welt);
    void anzahl_geaendert(TFSpinEdit* anzahl, TFSpinEdit* teiler, float& teilung);
    void ecken_geaendert(TFSpinEdit* feld);
    TAttributleiste* attribute_;
    std::vector<QList<QWidget*>> einheiten_;
    std::vector<TVariantengruppe*> gruppen_;
    std::array<TFSpinEdit*, 22> felder_{};
    std::array<QLabel*, 22> beschriftungen_{}, einheitenlabel_{};
    int funktion_ = -1; // of the last felder_fuer_funktion; -1 before
    bool schraffurpanel_sichtbar_ = false, texturpanel_sichtbar_ = false;
};

} // namespace fenster
