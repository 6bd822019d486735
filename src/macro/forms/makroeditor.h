#pragma once
// TMakroeditor: the macro editor window. Up to ten sources in tabs, the
// keyword list with its help, the debug panel with the stack, the variables
// and the token list of the last run, the run button, and the file commands
// for sources (".QDQ", backups ".QDB", autosave files) and compiled macros
// (".MAK"). The window fills the run's hooks (makro::laufanschluesse) with
// its own parts; the interpreter itself lives in macro/makrolauf.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class QWidget;

// The file dialogs of the editor; tests replace them.
struct Tmakroeditordialoge {
    // OpenDialog1: the chosen file, or empty.
    std::function<QString(const QString& ordner)> oeffnen;
    // SaveDialog1 with the types "Quelltext" (1) and "Makro" (2): the chosen
    // file, or empty; typ goes in as 1 and comes back as chosen.
    std::function<QString(const QString& ordner, const QString& vorschlag, int& typ)> speichern;
};
Tmakroeditordialoge& makroeditordialoge();

class TMakroeditor : public QDialog {
    Q_OBJECT
public:
    explicit TMakroeditor(QWidget* eltern = nullptr);
    ~TMakroeditor() override;

    // ---- File commands ----
    void spbNewClick();
    void spbOpenClick();
    void spbSaveClick();
    void spbcloseClick();
    // Saves every tab with more than one line as "Source_n_autosave.qdq"
    // when "Automatisch speichern" is checked.
    void autosave();

    // ---- Run ----
    // The run button: all sources saved, the current source compiled and run.
    void Button1Click();
    // A waiting file run resumes 100 ms later.
    void fortsetzen();
    // Shows the stack, the variables and the tokens of the run state.
    void debugpanel_fuellen();

    // ---- Source check (compile and colour) ----
    void checksource(bool kompilieren, bool faerben);

    // ---- Tabs, search, help ----
    void sourcesave();
    void sourcerestore();
    void PageControl1Change(int index);
    void CheckBox1Click();
    void CheckBox2Click();
    void Button4Click();
    void Button9Click();
    void Button2Click();
    void updatebutton();

    int quelltextanzahl() const { return quelltextanzahl_; }
    int aktueller_quelltext() const { return aktueller_quelltext_; }
    QString tabtext(int k) const { return texte_[size_t(k)]; }
    QString tabordner(int k) const { return ordner_[size_t(k)]; }
    // True when tab k holds text that differs from its file as last opened or saved.
    bool geaendert(int k) const;
    // Offers every changed tab for saving (Ja/Nein/Abbrechen); false when the
    // user cancels or a wanted save did not happen.
    bool aenderungen_erfragen();
    void reject() override;
    QString startverzeichnis() const { return startverzeichnis_; }

    QTextEdit* quelltext() const { return Quelltext; }
    QTabBar* seiten() const { return PageControl1; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // A run that leaves the main window open to the click on its cancel button.
    void lauf_starten(bool vom_editor);
    void modal_setzen(bool modal);
    void tab_oeffnen(const QString& titel);
    bool speichern_erfragen(); // for the current tab
    void QuelltextChange();
    void Timer1Timer();
    void Timer2Timer();
    void zeile_pruefen(int zeile, bool kompilieren, bool faerben);
    void alles_schwarz();
    void zeile_anzeigen(int zeile);
    QString dialogordner() const;
    void status(const QString& text);
    void zeit_zeigen(qint64 ms);

    QToolButton *spbNew, *spbOpen, *spbSave, *spbCut, *spbCopy, *spbPaste, *spbUndo, *Button1, *spbclose;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QLineEdit *Edit1, *Edit2;
    QPushButton *Button4, *Button2, *Button9;
    QListWidget *Memo1, *Programm;
    QLabel *Label3, *Label9, *Label10, *Label11, *Label12, *Label14, *Statuspanel;
    QTextEdit* Quelltext;
    QTabBar* PageControl1;
    QWidget* Panel4;
    QTableWidget *Variablen, *Stack;
    QTimer *Timer1, *Timer2;

    std::array<QString, 11> texte_{};       // RichEdit1..10: the text of each tab
    std::array<QString, 11> ordner_{};      // quelltextverzeichnisse
    std::array<QString, 11> gespeichert_{}; // each tab's text as last opened or saved
    int quelltextanzahl_ = 0;
    int aktueller_quelltext_ = 1;
    QStringList puffer_; // the source as of the last check
    uint32_t letzte_aenderung_ = 0;
    bool hervorhebung_aktiv_ = false;
    int editor_links_ = 0;
    QString startverzeichnis_;
};
