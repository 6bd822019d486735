#pragma once
// The eight pen-combination buttons (Panel29): a left click recalls a stored
// set of line attributes, a right or middle click stores the current ones
// (Shift and right click also asks for a name). The combinations live in
// model::pw.stiftkombinationen and the file "standard.dsm".

#include <QWidget>
#include <array>

class QToolButton;

namespace fenster {

class TAttributleiste;

class TStiftkombinationsleiste : public QWidget {
    Q_OBJECT
public:
    explicit TStiftkombinationsleiste(TAttributleiste* attribute, QWidget* eltern = nullptr);

    std::array<QToolButton*, 9> knoepfe{}; // SpeedButton85 .. SpeedButton92 for 1..8

    void stiftmakrosladen();
    void stiftmakrosspeichern();
    void setzestift(int n);
    void holestift(int n);
    void resetstifte();
    void SpeedButton85MouseDown(QToolButton* sender, Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt);
    void SpeedButton85Click(QToolButton* sender);

private:
    int nummer(QToolButton* k) const;
    void herunter(int n);
    TAttributleiste* attribute_;
};

} // namespace fenster
