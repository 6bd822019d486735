/*
 * Supplies tool button icons, from the desktop theme if it has the picture and otherwise painted
 * on the spot. The painted icon holds one pixmap for each of six sizes in both the normal and the
 * disabled state. Colours come from the application palette at the time of the call, so an icon
 * made earlier keeps its old colours after a palette change.
 */
#include "mainwindow/bildzeichen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <iterator>
#include <utility>

namespace fenster {

namespace {

const char* themenname(Tbildzeichen art)
{
    switch (art) {
    case Tbildzeichen::kopieren: return "edit-copy";
    case Tbildzeichen::einfuegen: return "edit-paste";
    case Tbildzeichen::lupe: return "zoom-in";
    case Tbildzeichen::linksbuendig: return "format-justify-left";
    case Tbildzeichen::zentriert: return "format-justify-center";
    case Tbildzeichen::rechtsbuendig: return "format-justify-right";
    case Tbildzeichen::pipette_leer:
    case Tbildzeichen::pipette_voll: return "";
    }
    return "";
}

// Drawn on a 20 x 20 grid, scaled to the pixmap.
void malen(QPainter& p, Tbildzeichen art, const QColor& tinte, const QColor& grund)
{
    // Pen widths are grid units and scale with the picture: 1.4 becomes 1.12 pixels at size 16.
    QPen stift(tinte, 1.4);
    stift.setJoinStyle(Qt::MiterJoin);
    p.setPen(stift);
    switch (art) {
    case Tbildzeichen::kopieren:
        // The filled background lets the second sheet cover the corner of the first, so the order
        // of the two rectangles matters.
        p.setBrush(grund);
        p.drawRect(QRectF(3, 2, 9, 11));
        p.drawRect(QRectF(8, 7, 9, 11));
        break;
    case Tbildzeichen::einfuegen:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 3.5, 13, 15));
        p.setBrush(tinte);
        p.drawRect(QRectF(7, 1.5, 6, 4));
        p.drawLine(QPointF(6.5, 9), QPointF(13.5, 9));
        p.drawLine(QPointF(6.5, 12), QPointF(13.5, 12));
        p.drawLine(QPointF(6.5, 15), QPointF(11, 15));
        break;
    case Tbildzeichen::lupe:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(tinte, 2));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setPen(QPen(tinte, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
        break;
    case Tbildzeichen::pipette_leer:
    case Tbildzeichen::pipette_voll: {
        // Upright, then turned: the bulb at the top right, the tip at the bottom left.
        p.translate(10, 10);
        // With y pointing down, a positive angle turns clockwise: the bulb at (0, -7) lands near
        // (15, 5) on the grid and the tip at (0, 9) near (3.6, 16.4).
        p.rotate(45);
        p.setBrush(tinte);
        p.drawEllipse(QPointF(0, -7), 2.2, 2.4);
        p.drawRect(QRectF(-3.2, -4.6, 6.4, 1.6));
        const QPointF rohr[] = {{-2.3, -2.8}, {2.3, -2.8}, {2.3, 4.5}, {0, 9}, {-2.3, 4.5}};
        // The fill of the tube is the only difference between the two pipettes.
        p.setBrush(art == Tbildzeichen::pipette_voll ? tinte : grund);
        p.drawPolygon(rohr, int(std::size(rohr)));
        break;
    }
    case Tbildzeichen::linksbuendig:
    case Tbildzeichen::zentriert:
    case Tbildzeichen::rechtsbuendig: {
        p.setPen(QPen(tinte, 2, Qt::SolidLine, Qt::FlatCap));
        const double laengen[] = {14, 9, 14, 9};
        for (int i = 0; i < 4; ++i) {
            const double l = laengen[i];
            // The lines lie between 3 and 17. A short line of 9 runs from 3 to 12 on the left, 8
            // to 17 on the right and 5.5 to 14.5 when centred.
            const double links = art == Tbildzeichen::linksbuendig    ? 3
                                 : art == Tbildzeichen::rechtsbuendig ? 17 - l
                                                                      : 10 - l / 2;
            const double y = 4 + 4 * i;
            p.drawLine(QPointF(links, y), QPointF(links + l, y));
        }
        break;
    }
    }
}

} // namespace

QIcon bildzeichen(Tbildzeichen art)
{
    const QString name = QString::fromLatin1(themenname(art));
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    // Greyed like the texts of disabled buttons, not by the style's own rule,
    // which leaves a dark picture dark.
    const QPalette farben = QGuiApplication::palette();
    // The background stays the active one for both states; only the ink changes with the group.
    const QColor grund = farben.color(QPalette::Active, QPalette::Base);
    QIcon bild;
    for (const auto& [modus, gruppe] :
         {std::pair{QIcon::Normal, QPalette::Active}, {QIcon::Disabled, QPalette::Disabled}}) {
        const QColor tinte = farben.color(gruppe, QPalette::ButtonText);
        for (const int seite : {16, 20, 24, 32, 40, 48}) {
            QPixmap pm(seite, seite);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            // Maps the 20-unit grid to the pixmap, so size 40 doubles every coordinate.
            p.scale(seite / 20.0, seite / 20.0);
            malen(p, art, tinte, grund);
            // Painting has to end before the pixmap is handed to the icon.
            p.end();
            bild.addPixmap(pm, modus);
        }
    }
    return bild;
}

} // namespace fenster
