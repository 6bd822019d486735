#pragma once
// The drawing surface and the two rulers as widgets. The surface shows its
// own picture: the off-screen bitmap is copied into it, and XOR rubber bands
// are drawn straight onto it, so drawing a figure twice removes it exactly.
// Every change of the picture asks for a repaint of the changed rectangle.

#include <QImage>
#include <QWidget>
#include <functional>

class TZeichenflaeche : public QWidget {
    Q_OBJECT
public:
    explicit TZeichenflaeche(QWidget* eltern = nullptr);

    // The picture shown; as large as the widget, except while `bild_belegt`
    // says a redraw paints it: then it follows the size when next asked for.
    QImage& bild();
    // Repaints a part of the picture (the whole widget when empty).
    void bereich_zeigen(const QRect& r = QRect());

    // Event handlers of the main window.
    std::function<void(QMouseEvent*)> bei_maus_druck;
    std::function<void(QMouseEvent*)> bei_maus_bewegung;
    std::function<void(QMouseEvent*)> bei_maus_loslassen;
    std::function<void()> bei_groesse;       // after the picture was resized
    std::function<void()> bei_zeigen;        // show, un-minimise, resize: the given paint handler
    std::function<void()> bei_verlassen;
    // A key for the surface (typing in place); true when taken. While
    // `tasten_vorrang` says so for a key, it goes here before any menu shortcut.
    std::function<bool(QKeyEvent*)> bei_taste;
    std::function<bool(const QKeyEvent&)> tasten_vorrang;
    std::function<bool()> bild_belegt;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Gives the picture the widget's size, keeping what it shows.
    void bildgroesse_anpassen();
    QImage bild_;
};

// A ruler beside the drawing surface, painted anew on every paint event.
class TLineal : public QWidget {
    Q_OBJECT
public:
    TLineal(bool oben, QWidget* eltern = nullptr);
    // Distance from this ruler's client origin to the surface's along its axis.
    std::function<int()> nullpunkt_versatz;
    std::function<void()> bei_maus;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool oben_;
};
