#pragma once
// TFSpinEdit: a numeric edit with two spin buttons holding a single-precision
// value. Either "," or "." may be typed as decimal separator, and formulas
// ("2*3", "SQRT(2)") are evaluated when the field is left. The three check
// routines below are what the forms call from their exit handlers.

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <optional>

class QComboBox;
class QToolButton;

namespace fenster {

class TFSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFSpinEdit(QWidget* owner = nullptr);
    ~TFSpinEdit() override;

    // Value: the text read with either separator (an empty text is 0);
    // MinValue when it is no number. Formulas are not evaluated here.
    float Value() const;
    // Clamped, shown with Precision decimals (7 significant digits).
    void setValue(float wert);

    float MinValue() const { return min_; }
    void setMinValue(float w) { min_ = w; }
    float MaxValue() const { return max_; }
    void setMaxValue(float w) { max_ = w; }
    float Increment() const { return schritt_; }
    void setIncrement(float w) { schritt_ = w; }
    int Precision() const { return dezimalen_; }
    void setPrecision(int p) { dezimalen_ = p < 0 ? 0 : (p > 255 ? 255 : p); }
    bool EditorEnabled() const { return editor_; }
    void setEditorEnabled(bool e) { editor_ = e; }
    // Whether leaving the field evaluates a formula through
    // zahleneingabe_pruefen with MinValue..MaxValue (no range when equal).
    bool FormelBeimVerlassen() const { return formel_; }
    void setFormelBeimVerlassen(bool f) { formel_ = f; }

    // x itself when MinValue = MaxValue; else clamped to the range.
    float wert_begrenzen(float x) const;
    // Whether a typed character is accepted.
    virtual bool zeichen_pruefen(QChar k) const;
    virtual void hoch_klicken();
    virtual void runter_klicken();

    // Marks a button of a form as the one Escape clicks.
    static void als_abbrechen_markieren(QWidget* knopf);

signals:
    void OnUpDownClick();
    // After the field was left and its text checked.
    void verlassen();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void knoepfe_setzen();
    void verlassen_pruefen();
    bool standardknopf_klicken();
    bool abbrechenknopf_klicken();

    float min_ = 0;
    float max_ = 0;
    float schritt_ = 1.0f;
    int dezimalen_ = 2;
    bool editor_ = true;
    bool formel_ = true;
    QToolButton* hoch_ = nullptr;
    QToolButton* runter_ = nullptr;
};

// A spin box for a decimal number that takes "." and "," alike as the
// decimal separator. A plain QDoubleSpinBox reads the separator its locale
// does not use as a group separator: under German "12.5" became 125.
class TZahlfeld : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

protected:
    // Focus given by the program or the keyboard selects the text.
    void focusInEvent(QFocusEvent* e) override;

private:
    // Either separator becomes the locale's decimal point.
    QString trenner_angleichen(QString text) const;
};

// A spin box for a whole number. A decimal typed with "." or "," is taken
// as the nearest whole number when the field is confirmed or left: a plain
// QSpinBox under German reads "12.5" as 125.
class TGanzzahlfeld : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    // The typed decimal without prefix and suffix, when the text holds one.
    std::optional<double> dezimalzahl(const QString& text) const;
};

// Gives a field the focus as the program does for the user: with its whole
// text selected, so that what is typed replaces it (a field showing "0,0000"
// would otherwise turn a typed 30 into 300). Line edits, spin boxes and
// editable combo boxes.
void feld_fokussieren(QWidget* feld);

// A plain numeric edit field: formula evaluated, clamped to [min, max]; a text
// that is no number gives "0" and the focus returns to the field.
void eingabefeld_pruefen(QLineEdit* feld, double min, double max);
// The same for a TFSpinEdit; ends with the value rounded to four decimals.
void zahleneingabe_pruefen(TFSpinEdit* feld, double min, double max);
// A numeric combo box: no formulas; clamped; shortest text form.
void kombifeld_pruefen(QComboBox* feld, double min, double max);

} // namespace fenster
