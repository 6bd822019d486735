#pragma once
// The canvas target over QPainter: a bitmap (with the own rasteriser for
// one-pixel lines), any paint device, or a painter someone else holds.
// Internal to the canvas.

#include "platform/canvas.h"
#include "platform/canvas_raster.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace platform {

class MalerZiel : public Zeichenziel {
public:
    explicit MalerZiel(QImage& bild);
    MalerZiel(QPaintDevice& geraet, const Geraeteeigenschaften& eig);
    MalerZiel(QPainter& fremd, const Geraeteeigenschaften& eig);
    ~MalerZiel() override;

    Geraeteeigenschaften eigenschaften() const override { return eig_; }
    QImage* bild() const override { return pixel_ok_ ? bild_ : nullptr; }
    void vor_pixelzugriff() override;
    void zustand_anwenden(const Zeichenzustand& z, unsigned geaendert) override;
    void linienzug(const QPoint* p, int n, bool fortsetzen) override;
    void linienzuege(const QPoint* p, const int* anzahlen, int gruppen) override;
    void polygon(const QPoint* p, int n) override;
    void polypolygon(const QPoint* p, const int* anzahlen, int gruppen) override;
    void rechteck(const Kasten& k) override;
    void ellipse(const Kasten& k) override;
    void bogen(Bogenart art, const Kasten& k, QPoint start, QPoint ende) override;
    void rechteck_fuellen(const Kasten& k) override;
    void text(int x, int y, const QString& s) override;
    void bild_strecken(const QRect& ziel, const QImage& bild, const QRect& quelle, Kopiermodus m) override;
    void bild_parallelogramm(const QPointF ecken[3], const QImage& bild, const QRect& quelle) override;
    void unterbrechen() override;

private:
    // The painter, begun and brought up to date; the font only when `bedarf`
    // names it (or the painter is borrowed).
    QPainter* maler(unsigned bedarf);
    void komposition(QPainter::CompositionMode m);
    QPainter::CompositionMode zeichenkomposition() const;
    void qt_stift_bauen();
    void qt_pinsel_bauen();
    void qt_clip_setzen();
    bool raster_bereit(bool breit);
    bool zeichnet_nichts() const { return z_.stiftmodus == Stiftmodus::keine_wirkung; }
    bool hat_stift() const { return z_.stiftstil != Stiftstil::unsichtbar; }
    bool hat_pinsel() const { return z_.pinselstil != Pinselstil::hohl; }
    void qt_linienzug(const QPoint* p, int n, bool fortsetzen);
    bool sammelbar() const;
    void sammeln(const QPoint* p, int n, bool fortsetzen);
    void gesammeltes_zeichnen();
    void raster_linienzug(const QPoint* p, int n, bool fortsetzen);
    void raster_umrisse(const QPoint* p, const int* anzahlen, int gruppen);
    void form_stifte(QPainter* m, bool mit_stift, bool mit_pinsel);
    void hintergrund(QPainter* m, bool gebraucht);

    QImage* bild_ = nullptr;      // when the device is a bitmap
    QPaintDevice* geraet_ = nullptr;
    QPainter eigener_;
    QPainter* fremder_ = nullptr;
    Geraeteeigenschaften eig_;
    bool rasterops_ = false;      // XOR and NOT possible
    bool pixel_ok_ = false;       // bitmap of a format the rasteriser takes
    bool begonnen_ = false;
    bool fehlgeschlagen_ = false; // the device cannot be painted on
    // PDF and printers: the line pieces of one pen are gathered into one
    // path and handed over when anything else is drawn or changed. Every
    // piece there costs a path, a buffer and its own stroke operator.
    bool sammeln_ = false;
    QPainterPath gesammelt_;

    Zeichenzustand z_;
    unsigned qt_offen_ = geaendert::alles; // parts the painter has not seen yet
    QPainter::CompositionMode akt_komposition_ = QPainter::CompositionMode_SourceOver;
    bool komposition_bekannt_ = false;
    QPen qstift_;
    QBrush qpinsel_;
    bool qstift_im_maler_ = false;
    bool qpinsel_im_maler_ = false;
    Logfont qschrift_;            // the font the painter has, when schrift_im_maler_
    bool schrift_im_maler_ = false;
    bool qt_deckend_ = false;     // the painter's background mode is opaque
    QTransform basis_;            // the transform of a borrowed painter
    // The clip a borrowed painter came with bounds every clip of the canvas.
    QPainterPath grundclip_;
    bool grundclip_aktiv_ = false;

    // Own rasteriser.
    raster::Stift rstift_;
    raster::Clip rclip_;
    bool rclip_gueltig_ = false;
    bool rstift_gueltig_ = false;
    int stilpos_ = 0;
    std::vector<QPoint> zug_;     // a closed outline, kept to spare allocations
};

} // namespace platform
