#pragma once
// The dimension dialog TVermassung ("Bemaßung") in settings mode: its
// controls show the current dimension settings, or, with dimensions
// selected, the transfer state in which unset controls are not transferred.

#include <QDialog>
#include <QHash>
#include <utility>

#include "measure/vermassung.h"
#include "platform/farbe.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

class TVermassung : public QDialog {
    Q_OBJECT
public:
    TVermassung(QWidget* eltern, bool auswahl);

    // The controls as dialog values (unset ones stay empty).
    messen::Tdialogwerte werte() const;
    void werte_zeigen(const messen::Tdialogwerte& w);
    messen::Tvermassungsdialog& sitzung() { return sitzung_; }

    // Buttons.
    void Button1Click();     // OK
    void Button2Click();     // Abbrechen
    void Button5Click();     // Übertragen
    void SpeicherbuttonClick();
    void profil_waehlen(const QString& name);
    // Edits the one dimension at pos (the pointer tool's information):
    // caption by type, its values, the " Eigenschaften " group; OK writes
    // into that dimension only.
    void einzeln_bearbeiten(int32_t pos);
    bool einzeln() const { return bemassung_ > 0; }
    messen::Teinzelbemassung einzelwerte() const;

    // The colour of edited measure numbers (Shape2), taken on OK.
    void editierte_farbe_setzen(TColor farbe);
    TColor editierte_farbe() const { return farbe_editiert_; }

private:
    QCheckBox* schalter(const char* name, const QString& text);
    QLineEdit* wertfeld(const char* name);
    QComboBox* stiftwahl(const char* name);
    // Shows or hides the row of the page "Linien und Texte" that holds the named control.
    void zeile_zeigen(const char* name, bool an);
    // Every set number field holds a number or a formula; else a message
    // names the first that does not, it gets the focus and the result is false.
    bool zahlfelder_pruefen();

    messen::Tvermassungsdialog sitzung_;
    QFormLayout* linienseite_ = nullptr; // the page "Linien und Texte"
    QButtonGroup* textlage_ = nullptr;   // RadioButton5..8
    QButtonGroup* format_ = nullptr;     // RadioButton9..13
    QButtonGroup* begrenzung_ = nullptr; // RadioButton1..4
    QComboBox* profil_ = nullptr;        // ComboBox2
    QPushButton* speichern_ = nullptr;   // Speicherbutton
    QPushButton* farbfeld_ = nullptr;    // Shape2
    TColor farbe_editiert_ = 0;
    int32_t bemassung_ = 0;              // the picked dimension, 0 in settings mode
    messen::Teinzelbemassung einzel_;
    QString position_gezeigt_[2];        // the text position as its fields first showed it
    // Number fields as werte_zeigen filled them: a field left so keeps its
    // value, even one outside the field's range (a level mark's size 0).
    QHash<QString, std::pair<QString, double>> zahlen_gezeigt_;
};
