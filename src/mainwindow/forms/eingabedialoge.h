#pragma once
// The small input dialogs: TEingabefenster asks for one number within
// limits, TGruppendialog for the name of a new group (and builds it), and
// TPathDialog lets the user pick a folder.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Number question. The caller sets the caption, Label1 (the prompt), Label2
// (the unit), the start text of Edit1 and the limits, shows it modally and
// reads `eingabewert` (0 after cancel).
class TEingabefenster : public QDialog {
    Q_OBJECT
public:
    explicit TEingabefenster(QWidget* eltern = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* BitBtn2 = nullptr;  // "A&bbrechen"
    double eingabe_minimum = -1e12;
    double eingabe_maximum = 1e12;
    double eingabewert = 0;

    // Leaving Edit1: normalised, evaluated and kept within the limits.
    void feld_pruefen();
    void Button1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Group name. OK builds the group of the selection under the name; the names
// the architecture tools give their own groups are refused.
class TGruppendialog : public QDialog {
    Q_OBJECT
public:
    explicit TGruppendialog(QWidget* eltern = nullptr);
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "&OK"
    QPushButton* BitBtn2 = nullptr;  // "Abbrechen"
    QPushButton* BitBtn3 = nullptr;  // "Hilfe"

    static bool reservierter_name(const QString& name);
    void BitBtn1Click();
    // The window's redraw and frame erasing, called after the group is built.
    std::function<void()> nach_gruppieren;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
};

// Folder browser. PathName is preset before Execute, the chosen folder
// after it, and follows the selection while OnSelChanged runs.
class TPathDialog {
public:
    QString Title;
    QString StatusText;
    QString PathName;
    bool EnableOk = true;
    // poStatusText: the browser shows a status line (a StatusText set
    // before Execute shows it too).
    bool Statuszeile = false;
    std::function<void()> OnInit;
    std::function<void()> OnSelChanged;
    // Test seam: replaces the browser; gets this component, returns the
    // confirmed folder or an empty string for cancel.
    static inline std::function<QString(TPathDialog&)> browser;

    explicit TPathDialog(QWidget* eltern = nullptr) : eltern_(eltern) {}
    bool Execute();

private:
    QWidget* eltern_;
};

// Registers "gruppendialog" with the dialog factory.
void eingabedialoge_anmelden();

#include <optional>

namespace fenster {
// One number through TEingabefenster; nothing when cancelled.
std::optional<double> zahl_eingeben(QWidget* eltern, const QString& titel, const QString& text,
                                    const QString& einheit, double minimum, double maximum, const QString& vorgabe);
// The same with a number offered with all its digits, so that OK on the
// offer keeps it.
std::optional<double> zahl_eingeben(QWidget* eltern, const QString& titel, const QString& text,
                                    const QString& einheit, double minimum, double maximum, double vorgabe);
} // namespace fenster
