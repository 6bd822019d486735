#pragma once
// The option area below the group bars: the controls of the open group and
// its tool side by side (the panel a command of the group opens, the
// architecture options, the attribute row, the tool's own options), wrapped
// into lines of one height. How many lines there are depends on the width
// alone, never on what shows: the drawing below stays where it is when the
// group or the tool changes.

#include <QWidget>

namespace fenster {

class TOptionsflaeche : public QWidget {
    Q_OBJECT
public:
    explicit TOptionsflaeche(QWidget* eltern = nullptr);
    // A unit (built with the area as its parent) follows the units added
    // before it, on the same line while it fits. `eigene_zeile`: it starts a new line while one is left below.
    // Hidden units and bars that show nothing take no room.
    void einheit_hinzufuegen(QWidget* einheit, bool eigene_zeile = false);
    // The height of every line, the tallest unit's.
    void zeilenhoehe_setzen(int hoehe);
    int zeilenhoehe() const;
    // Two lines from this width on, three below it: at 1280 pixels every
    // group's controls fit two lines, and at 800 the architecture options
    // and the attribute row three.
    static constexpr int zwei_zeilen_ab = 1200;
    int zeilen() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hoehe_setzen();
};

// Whether a unit shows anything: a bar with no visible entry (or one whose
// only entry is an empty widget) shows nothing.
bool einheit_zeigt_etwas(const QWidget* einheit);

} // namespace fenster
