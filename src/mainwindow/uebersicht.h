#pragma once
// The overview window "Zeichnungsübersicht": the whole sheet (or the whole
// drawing space) small, a red frame around what the drawing surface shows,
// rulers along the top and left. Dragging the frame with the right button
// pans the window's view; dragging a rectangle zooms the view to it.

#include <QDialog>
#include <QImage>
#include <QRect>

#include "model/anzeigestand.h"

class TFenster;

namespace fenster {

struct Tuebersichtswerte {
    double zoom = 1;                     // world millimetres per overview pixel
    double ursprung_x = 0, ursprung_y = 0; // world point at the top-left of the picture
    uint8_t aktiv = 0;
    double rahmen[4] = {0, 0, 0, 0};     // visible area in overview pixels, at mouse-down
    int32_t ziehstart_x = 0, ziehstart_y = 0;
    int32_t ziehpunkt_x = -1, ziehpunkt_y = -1;
    uint8_t rahmen_verschieben = 0;
    uint8_t zoomrahmen_ziehen = 0;
};
extern Tuebersichtswerte uebersichtswerte;

class TUebersichtsbild;
class TUebersichtslineal;

class TUebersicht : public QDialog {
    Q_OBJECT
public:
    static constexpr int linealdicke = 23;
    explicit TUebersicht(QWidget* eltern = nullptr);
    TUebersichtsbild* bild() const { return bild_; }
    // Renders the overview picture anew and repaints.
    void neu_aufbauen();
    // Whether the drawing or the sheet changed since the picture was rendered.
    bool veraltet() const;
    // Draws the element at that position into the picture (new elements).
    void objektzeichnen(int32_t position);
    // The red frame of the drawing surface's visible area, overview pixels.
    QRectF sichtrahmen() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    // Keys only set the window's modifier flags, as the window's own key
    // handler does; nothing else (Escape does not close it either).
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    friend class TUebersichtsbild;
    void massstab_berechnen();
    // What the picture was rendered from: the drawing as it shows, the sheet.
    struct Tstand {
        model::Tanzeigeschluessel zeichnung;
        int32_t blatt_x = 0, blatt_y = 0, blattbreite = 0, blatthoehe = 0;
        uint8_t blattdarstellung = 0;
        double massstab = 0;
    };
    static Tstand stand_jetzt();
    // Renders the picture; true when it did (not while a redraw paints).
    bool bild_rendern();
    Tstand gerendert_;
    bool gerendert_gueltig_ = false;
    TUebersichtsbild* bild_ = nullptr;
    TUebersichtslineal* oben_ = nullptr;
    TUebersichtslineal* links_ = nullptr;
    bool form_folgt_ = false;
    bool schliesst_ = false;
};

class TUebersichtsbild : public QWidget {
    Q_OBJECT
public:
    explicit TUebersichtsbild(TUebersicht* fenster);
    QImage bitmap;
    QRect markierung;   // red rectangle after a drag
    QRect ziehrahmen;   // the frame or rectangle being dragged

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TUebersicht* fenster_;
};

class TUebersichtslineal : public QWidget {
    Q_OBJECT
public:
    TUebersichtslineal(bool oben, QWidget* eltern);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool oben_;
};

// Connects "&Zeichnungsübersicht..." and the tool button "Zeichnungsübersicht"
// (both toggle the window) and the hook that draws new elements into it.
void uebersicht_verbinden(TFenster& f);
// The surface's hooks also draw into an open overview; after the window filled them.
void uebersicht_anschluesse_einrichten();

} // namespace fenster
