#pragma once
// The dialog "Texturen" (TTexturendialog): browse the textures of the
// texture folder and of three library folders, pick one with a scale factor
// and give it to the selected areas.

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace fenster {

// A texture's caption: the file name without folder and extension; more
// than 13 characters become the first 6, "..", and the last 5.
QString texturbeschriftung(const QString& pfad);

// The drawing's texture number (1-based) for a texture file, listing it
// among the drawing's textures (with a copy of its picture) on first use.
// Names match without their extension.
int32_t bildtextur_nummer(const QString& pfad, const QImage& bild);

class TTexturendialog : public QDialog {
    Q_OBJECT
public:
    explicit TTexturendialog(QWidget* eltern = nullptr);

    QListWidget* texturListBox = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Panel1 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton36 = nullptr;
    QToolButton* SpeedButton37 = nullptr;
    QToolButton* SpeedButton38 = nullptr;
    QLineEdit* SpinEdit2 = nullptr;      // factor in percent, 1..250
    QCheckBox* CheckBox1 = nullptr;      // "einfarbige Flächen texturieren"
    QPushButton* Button1 = nullptr;      // "&OK"
    QPushButton* Button2 = nullptr;      // "A&bbrechen"
    QPushButton* Button3 = nullptr;      // "&Hilfe"

    // The folder dialog "Ordner für Texturen auswählen"; empty on Cancel.
    std::function<QString(const QString& start)> ordner_waehlen;
    // The texture folder changed: the window rebuilds its texture list.
    std::function<void()> texturen_neu = [] {};

    void liste_fuellen();
    void ordner_setzen(const QString& ordner);
    void bibliothek_klick(int n);
    void bibliothek_merken(int n);
    void ok_klick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void eintrag_klick();
};

} // namespace fenster
