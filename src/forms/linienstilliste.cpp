#include "forms/linienstilliste.h"

#include "files/dateiwerte.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "render/linien.h"

#include <QComboBox>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QWidget>
#include <array>
#include <cmath>
#include <memory>

namespace fenster {

using files::dateiwerte;
using model::pw;

namespace {

constexpr int listenbildbreite = 70, listenbildhoehe = 14;
// Marks a box filled by linienstilliste_fuellen.
constexpr const char* listenmerkmal = "linienstilliste";

// A line-style list's picture, drawn the first time something shows it: a
// closed list shows one entry, so most pictures are never drawn, or only
// when a popup opens. The copies of one picture share the drawing.
class Tstilbild : public QIconEngine {
public:
    explicit Tstilbild(int stil) : bild_(std::make_shared<Tgezeichnet>(Tgezeichnet{stil, {}})) {}
    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode art, QIcon::State zustand) override
    {
        icon().paint(maler, rechteck, Qt::AlignCenter, art, zustand);
    }
    // As for any one-picture icon: the picture's size, shrunk to fit.
    QSize actualSize(const QSize& groesse, QIcon::Mode, QIcon::State) override
    {
        QSize s(listenbildbreite, listenbildhoehe);
        if (s.width() > groesse.width() || s.height() > groesse.height()) s.scale(groesse, Qt::KeepAspectRatio);
        return s;
    }
    QPixmap pixmap(const QSize& groesse, QIcon::Mode art, QIcon::State zustand) override
    {
        return icon().pixmap(groesse, 1.0, art, zustand);
    }
    QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode art, QIcon::State zustand, qreal faktor) override
    {
        return icon().pixmap(groesse / faktor, faktor, art, zustand);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(listenbildbreite, listenbildhoehe)};
    }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new Tstilbild(*this); }

private:
    struct Tgezeichnet {
        int stil;
        QIcon icon;
    };
    QIcon& icon()
    {
        if (bild_->icon.isNull())
            bild_->icon = QIcon(QPixmap::fromImage(linienstilbild(bild_->stil, listenbildbreite, listenbildhoehe)));
        return bild_->icon;
    }
    std::shared_ptr<Tgezeichnet> bild_;
};

std::array<QIcon, stilanzahl> stilbilder()
{
    std::array<QIcon, stilanzahl> bilder;
    for (int i = 0; i < stilanzahl; ++i) bilder[size_t(i)] = QIcon(new Tstilbild(linienstil_aus_index(i)));
    return bilder;
}

} // namespace

int16_t linienstil_aus_index(int index)
{
    if (index < 0) return 0;
    if (index <= 30) return int16_t(index + 1);
    if (index <= 79) return int16_t(index + 40);
    if (index == 80) return 41;
    if (index == 81) return 42;
    return int16_t(index + 38);
}

int linienstil_index(int stil)
{
    for (int i = 0; i < stilanzahl; ++i)
        if (linienstil_aus_index(i) == stil) return i;
    return -1;
}

QString linienstilname(int stil)
{
    // The user patterns are listed by their names.
    if (stil >= 12 && stil <= 31) return dateiwerte.linienstilnamen[size_t(stil - 11)];
    if (stil >= 71 && stil <= 90) return dateiwerte.linienstilnamen[size_t(stil - 50)];
    return QStringLiteral("Linienstil %1").arg(stil);
}

QImage linienstilbild(int stil, int breite, int hoehe, int8_t stift)
{
    QImage bild(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Eight pixels to the millimetre whatever the view shows: the lists draw
    // a picture whenever they first show it, and leave the view as it was.
    const double zoom = pw.zoomfaktor, zeichenzoom = pw.zeichenzoom;
    pw.zoomfaktor = pw.zeichenzoom = 0.125;
    {
        platform::Canvas c(bild, platform::Zielart::sonstiges);
        const double y = std::round(hoehe / 2.0);
        render::linie_zeichnen(c, stift, 0, y, breite, y, int16_t(stil), 1);
    }
    pw.zoomfaktor = zoom;
    pw.zeichenzoom = zeichenzoom;
    return bild;
}

void linienstilliste_fuellen(QComboBox* box)
{
    if (!box) return;
    const QSignalBlocker sperre(box);
    box->clear();
    const auto bilder = stilbilder();
    for (int i = 0; i < stilanzahl; ++i) box->addItem(bilder[size_t(i)], linienstilname(linienstil_aus_index(i)));
    box->setProperty(listenmerkmal, true);
    // Last: the size builds the list's popup, which then need not follow
    // each entry's change.
    box->setIconSize(QSize(listenbildbreite, listenbildhoehe));
    box->setCurrentIndex(0);
}

void linienstile_auffrischen(QWidget* fenster)
{
    if (!fenster) return;
    const auto bilder = stilbilder();
    for (QComboBox* b : fenster->findChildren<QComboBox*>()) {
        if (!b->property(listenmerkmal).toBool() || b->count() != stilanzahl) continue;
        const QSignalBlocker sperre(b);
        for (int i = 0; i < stilanzahl; ++i) {
            b->setItemIcon(i, bilder[size_t(i)]);
            b->setItemText(i, linienstilname(linienstil_aus_index(i)));
        }
        b->setIconSize(QSize(listenbildbreite, listenbildhoehe));
    }
}

} // namespace fenster
