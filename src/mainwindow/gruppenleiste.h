#pragma once
// A tool group's option bar. Its tool buttons are placed the first time the
// bar is shown (or anything asks for them): one of the fourteen bars shows at
// a time, and building all their buttons would slow the start. The actions
// exist from the start, so commands, checks and bindings never wait for it.

#include <QList>
#include <QToolBar>
#include <functional>
#include <vector>

namespace fenster {

class TGruppenleiste : public QToolBar {
public:
    using QToolBar::QToolBar;
    // A tool button's action; the buttons go in front of the bar's other
    // controls, in the order noted.
    void knopf_vormerken(QAction* a) { offen_.append(a); }
    // Controls that follow the buttons, built with them by `bauen`; until
    // then `vertreter` (if any) gives a light widget as tall as those of
    // them that show, to measure the bar by. Several modules may note
    // controls: they are built in the order noted.
    void inhalt_vormerken(std::function<void(QToolBar&)> bauen, std::function<QWidget*()> vertreter)
    {
        inhalt_.push_back({std::move(bauen), std::move(vertreter)});
    }
    // Places the noted buttons and builds the noted controls; later calls
    // do nothing.
    void knoepfe_einsetzen();
    // The bar the noted controls go into, shown and hidden with this bar: a
    // unit of the option area below the tool buttons, so that neither crowds
    // the other into the "»" overflow. Without one they follow the buttons.
    void panelleiste_setzen(QToolBar* leiste) { panel_ = leiste; }
    // A further bar of the option area that shows and hides with this one.
    void nebenleiste_hinzufuegen(QToolBar* leiste) { nebenleisten_.push_back(leiste); }
    // A tool button's caption is the tool's name; where the bar is too
    // narrow for all names, the buttons show the short captions their
    // actions carry in the property "kurztext" (the name stays the hint),
    // and where even those do not fit, the longest are cut short: every tool
    // shows and none folds into the "»" overflow.
    void beschriftungen_anpassen();
    QToolBar* panelleiste() { return panel_ ? panel_ : this; }
    void setVisible(bool sichtbar) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void actionEvent(QActionEvent* e) override;

public:
    // The height all group bars share, so that the rows below never move
    // with a change of group. Only the hint says so: a bar too narrow for
    // its tools unfolds from its "»" over the rows below, which a fixed
    // height would cut off.
    void zeilenhoehe_setzen(int hoehe);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Called with each tool button as it is placed.
    std::function<void(QAction*, QWidget*)> knopf_angelegt;

    // A noted builder of controls and its stand-in.
    struct Tinhalt {
        std::function<void(QToolBar&)> bauen;
        std::function<QWidget*()> vertreter;
    };

private:
    friend int gruppenleisten_hoehe(const std::vector<QToolBar*>& leisten);
    friend int panelleisten_hoehe(const std::vector<QToolBar*>& leisten);
    QList<QAction*> offen_;
    std::vector<Tinhalt> inhalt_;
    QToolBar* panel_ = nullptr;
    std::vector<QToolBar*> nebenleisten_;
    int zeilenhoehe_ = 0;
    bool beschriftung_laeuft_ = false;
};

// The height of the tallest of `leisten` with all their buttons in place,
// found without placing them.
int gruppenleisten_hoehe(const std::vector<QToolBar*>& leisten);
// The same for the rows of their controls (their panel bars), found without
// building them.
int panelleisten_hoehe(const std::vector<QToolBar*>& leisten);

} // namespace fenster
