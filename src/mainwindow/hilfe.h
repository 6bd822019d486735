#pragma once
// The about box and the services of the Help menu.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;

namespace fenster {

inline const QString produktseite = QStringLiteral("https://dralmin.example.org/");
inline const QString feedbackseite = QStringLiteral("https://dralmin.example.org/feedback");

struct Thilfeanschluesse {
    std::function<void(const QString& adresse)> webseite_oeffnen;  // the shell's "open"
    std::function<int(QDialog*)> modal_zeigen;
};
Thilfeanschluesse& hilfeanschluesse();
// Registers the about box with the dialog factory (name "info") unless
// another creator is registered.
void infofenster_anmelden();

// The about box (Tinfo): white, with the version line, the notice text, the
// rights notice and links to the maker's pages.
class Tinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tinfo(QWidget* eltern = nullptr);
    QLabel* Panel1 = nullptr;   // shows the address under the mouse
protected:
    void done(int ergebnis) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace fenster
