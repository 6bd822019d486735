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

// How a number field took the text typed into it.
enum class Tuebernahme {
    wie_getippt, // the number or formula typed, within the range
    begrenzt,    // outside the range: the nearest limit is shown and taken
    keine_zahl,  // no number: the value stays, and the field says so
};

// The number fields a form confirms before its OK or apply acts. What is
// typed, a number with "," or "." or a formula ("10+20", "2*3"), is read
// through the one reader of typed numbers; a value outside the field's
// range is cut to it where the user sees it, and never taken unseen.
class Tzahlfeldbasis {
public:
    virtual ~Tzahlfeldbasis() = default;
    // Takes the typed text (cut to the range). With `melden` a text that is
    // no number, or a value cut to the range since the user last looked at
    // the field, is told with a message and the field gets the focus with
    // its text selected.
    virtual Tuebernahme uebernehmen(bool melden) = 0;
};

// Confirms every number field under `bereich` that the user can type into;
// false at the first one that holds no number or was cut to its range: it
// is told and focused, and the OK or apply that asked stops.
bool zahlfelder_uebernehmen(QWidget* bereich);

class TFSpinEdit : public QLineEdit, public Tzahlfeldbasis {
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

    // Checks the text as leaving the field does (the form's own exit
    // handler included) and compares the result with what was typed.
    Tuebernahme uebernehmen(bool melden) override;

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
    // The leaving check and the form's exit handler; how the field now
    // stands against the text `getippt` it held before.
    Tuebernahme verlassen_vergleichen(const QString& getippt);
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
    // What was typed when leaving the field changed it: told by the next
    // confirmation unless the user comes back to the field first.
    std::optional<QString> ungemeldet_;
    Tuebernahme ungemeldet_art_ = Tuebernahme::wie_getippt;
};

// A spin box for a decimal number. It takes whatever is typed: a number
// ("." and "," alike, where a plain QDoubleSpinBox under German reads "12.5"
// as 125) or a formula within the range counts while it is typed; one
// outside the range when the field is confirmed with Return, left, or
// confirmed by the form's OK or apply (zahlfelder_uebernehmen). A plain
// QDoubleSpinBox drops every keystroke it cannot take, so "10+20" became
// 102 and "400" 40.
class TZahlfeld : public QDoubleSpinBox, public Tzahlfeldbasis {
public:
    explicit TZahlfeld(QWidget* eltern = nullptr);
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    Tuebernahme uebernehmen(bool melden) override;

protected:
    // Focus given by the program or the keyboard selects the text.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Either separator becomes the locale's decimal point.
    QString trenner_angleichen(QString text) const;
    // The typed text cut to the range last time it was left, not yet told.
    std::optional<QString> ungemeldet_;
};

// The same for a whole number: a decimal typed is taken as the nearest whole
// number, a formula is worked out, a number outside the range is cut to it.
class TGanzzahlfeld : public QSpinBox, public Tzahlfeldbasis {
public:
    explicit TGanzzahlfeld(QWidget* eltern = nullptr);
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    Tuebernahme uebernehmen(bool melden) override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::optional<QString> ungemeldet_;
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
