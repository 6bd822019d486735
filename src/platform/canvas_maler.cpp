#include "platform/canvas_maler.h"

#include <QLine>
#include <QPaintEngine>
#include <QPolygon>
#include <cmath>

namespace platform {

namespace {

QColor qfarbe(TColor c) { return nach_qcolor(farbe_nach_rgb(c)); }

Qt::FillRule fuellregel(Fuellmodus m)
{
    return m == Fuellmodus::winding ? Qt::WindingFill : Qt::OddEvenFill;
}

QRectF formkasten(const Kasten& k)
{
    // A GDI box l..r-1 is the Qt shape of width r-l-1: its outline covers
    // columns l..r-1, its interior without a pen l..r-2 (as GDI's null pen).
    return QRectF(k.links, k.oben, k.breite() - 1, k.hoehe() - 1);
}

// The visible part of a picture stretched onto `ziel`, nearest neighbour
// (sampled at pixel centres), at the size of `sichtbar`.
QImage ausschnitt_strecken(const QImage& bild, const QRect& quelle, const QRect& ziel, const QRect& sichtbar)
{
    const double fx = double(quelle.width()) / ziel.width(), fy = double(quelle.height()) / ziel.height();
    auto index = [](int z, int ziel0, double f, int q0, int qn) {
        return std::clamp(int(std::floor((z + 0.5 - ziel0) * f)), 0, qn - 1) + q0;
    };
    std::vector<int> spalten(size_t(sichtbar.width()));
    for (int x = 0; x < sichtbar.width(); ++x)
        spalten[size_t(x)] = index(sichtbar.x() + x, ziel.x(), fx, quelle.x(), quelle.width());
    const int y0 = index(sichtbar.top(), ziel.y(), fy, quelle.y(), quelle.height());
    const int y1 = index(sichtbar.bottom(), ziel.y(), fy, quelle.y(), quelle.height());
    // Only the covered source part is converted.
    const QRect bedarf(QPoint(spalten.front(), y0), QPoint(spalten.back(), y1));
    const QImage teil = bild.copy(bedarf).convertToFormat(
        bild.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage aus(sichtbar.size(), teil.format());
    for (int y = 0; y < sichtbar.height(); ++y) {
        const int qy = index(sichtbar.y() + y, ziel.y(), fy, quelle.y(), quelle.height()) - bedarf.y();
        const QRgb* q = reinterpret_cast<const QRgb*>(teil.constScanLine(qy));
        QRgb* z = reinterpret_cast<QRgb*>(aus.scanLine(y));
        for (int x = 0; x < sichtbar.width(); ++x) z[x] = q[spalten[size_t(x)] - bedarf.x()];
    }
    return aus;
}

} // namespace

MalerZiel::MalerZiel(QImage& bild)
    : bild_(&bild), geraet_(&bild), eig_(Geraeteeigenschaften::fuer_bild(bild))
{
    pixel_ok_ = !bild.isNull() && raster::format_geeignet(bild.format());
    rasterops_ = true;
    fehlgeschlagen_ = bild.isNull();
}

MalerZiel::MalerZiel(QPaintDevice& geraet, const Geraeteeigenschaften& eig)
    : geraet_(&geraet), eig_(eig)
{
    const QPaintEngine* e = geraet.paintEngine();
    sammeln_ = e && e->type() == QPaintEngine::Pdf;
}

MalerZiel::MalerZiel(QPainter& fremd, const Geraeteeigenschaften& eig)
    : fremder_(&fremd), eig_(eig)
{
    if (!fremd.isActive()) {
        fehlgeschlagen_ = true;
        return;
    }
    fremd.save();
    basis_ = fremd.transform();
    if (fremd.hasClipping()) {
        grundclip_ = fremd.clipPath();
        grundclip_aktiv_ = true;
    }
    rasterops_ = fremd.paintEngine() && fremd.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    sammeln_ = fremd.paintEngine() && fremd.paintEngine()->type() == QPaintEngine::Pdf;
    fremd.setRenderHint(QPainter::Antialiasing, false);
    fremd.setRenderHint(QPainter::SmoothPixmapTransform, false);
    begonnen_ = true;
}

MalerZiel::~MalerZiel()
{
    gesammeltes_zeichnen();
    if (fremder_) {
        if (!fehlgeschlagen_) fremder_->restore();
    } else if (begonnen_) {
        eigener_.end();
    }
}

void MalerZiel::unterbrechen()
{
    gesammeltes_zeichnen();
    if (!fremder_ && begonnen_) {
        eigener_.end();
        begonnen_ = false;
    }
}

void MalerZiel::vor_pixelzugriff()
{
    gesammeltes_zeichnen();
    // A shared picture would copy itself on the first write and leave the
    // painter on the old pixels: end the painter first.
    if (bild_ && !bild_->isDetached()) {
        unterbrechen();
        (void)bild_->bits();
    }
}

QPainter* MalerZiel::maler(unsigned bedarf)
{
    // Whatever comes next is drawn after the gathered pieces.
    if (!gesammelt_.isEmpty()) gesammeltes_zeichnen();
    if (fehlgeschlagen_) return nullptr;
    QPainter* m = fremder_ ? fremder_ : &eigener_;
    if (!begonnen_) {
        if (!eigener_.begin(geraet_)) {
            fehlgeschlagen_ = true;
            return nullptr;
        }
        begonnen_ = true;
        rasterops_ = eigener_.paintEngine() && eigener_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
        eigener_.setRenderHint(QPainter::Antialiasing, false);
        eigener_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        qt_offen_ = geaendert::alles;
        komposition_bekannt_ = false;
        qstift_im_maler_ = false;
        qpinsel_im_maler_ = false;
        schrift_im_maler_ = false;
        qt_deckend_ = false;
    }
    if (qt_offen_) {
        if (qt_offen_ & geaendert::stift) {
            qt_stift_bauen();
            qstift_im_maler_ = false;
        }
        if (qt_offen_ & (geaendert::pinsel | geaendert::hintergrund)) {
            qt_pinsel_bauen();
            qpinsel_im_maler_ = false;
            m->setBackground(QBrush(qfarbe(z_.hintergrundfarbe)));
        }
        // Our own painter gets its font only for a text: shapes never use it,
        // and resolving the first font loads a face. A borrowed painter gets
        // it at once, as its owner has always seen.
        const bool schrift_jetzt = (bedarf & geaendert::schrift) || fremder_;
        if (schrift_jetzt && (qt_offen_ & geaendert::schrift) && !(schrift_im_maler_ && qschrift_ == z_.schrift)) {
            // Drawers select a text's font and the old one again around
            // every text: the painter resolves a font anew on each setFont.
            m->setFont(qfont_aus_logfont(z_.schrift));
            qschrift_ = z_.schrift;
            schrift_im_maler_ = true;
        }
        if (qt_offen_ & geaendert::clip) qt_clip_setzen();
        qt_offen_ = schrift_jetzt ? 0 : qt_offen_ & geaendert::schrift;
    }
    return m;
}

void MalerZiel::form_stifte(QPainter* m, bool mit_stift, bool mit_pinsel)
{
    // Pen and brush for a shape, with the colours of the white and black modes.
    if (!mit_stift) {
        m->setPen(Qt::NoPen);
        qstift_im_maler_ = false;
    } else if (!qstift_im_maler_) {
        m->setPen(qstift_);
        qstift_im_maler_ = true;
    }
    if (!mit_pinsel || !hat_pinsel()) {
        m->setBrush(Qt::NoBrush);
        qpinsel_im_maler_ = false;
    } else if (z_.stiftmodus == Stiftmodus::weiss || z_.stiftmodus == Stiftmodus::schwarz) {
        m->setBrush(z_.stiftmodus == Stiftmodus::weiss ? Qt::white : Qt::black);
        qpinsel_im_maler_ = false;
    } else if (!qpinsel_im_maler_) {
        m->setBrush(qpinsel_);
        qpinsel_im_maler_ = true;
    }
    komposition(zeichenkomposition());
    hintergrund(m, mit_stift && z_.stiftbreite <= 1 && z_.stiftstil != Stiftstil::durchgezogen);
}

void MalerZiel::hintergrund(QPainter* m, bool gebraucht)
{
    // Qt strokes outlines differently in opaque mode, so it is only on
    // where GDI's background shows: dash gaps and text cells.
    const bool deckend = gebraucht && z_.hintergrundmodus == Hintergrundmodus::deckend;
    if (deckend != qt_deckend_) {
        m->setBackgroundMode(deckend ? Qt::OpaqueMode : Qt::TransparentMode);
        qt_deckend_ = deckend;
    }
}

void MalerZiel::komposition(QPainter::CompositionMode k)
{
    QPainter* m = fremder_ ? fremder_ : &eigener_;
    if (!komposition_bekannt_ || k != akt_komposition_) {
        m->setCompositionMode(k);
        akt_komposition_ = k;
        komposition_bekannt_ = true;
    }
}

QPainter::CompositionMode MalerZiel::zeichenkomposition() const
{
    if (!rasterops_) return QPainter::CompositionMode_SourceOver;
    switch (z_.stiftmodus) {
    case Stiftmodus::exklusiv_oder: return QPainter::RasterOp_SourceXorDestination;
    case Stiftmodus::invertieren: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

void MalerZiel::qt_stift_bauen()
{
    if (!hat_stift()) {
        qstift_ = QPen(Qt::NoPen);
        return;
    }
    QColor c = qfarbe(z_.stiftfarbe);
    if (z_.stiftmodus == Stiftmodus::weiss) c = Qt::white;
    else if (z_.stiftmodus == Stiftmodus::schwarz) c = Qt::black;
    if (z_.stiftbreite <= 1) {
        qstift_ = QPen(c, 0);
        qstift_.setCapStyle(Qt::FlatCap);
        qstift_.setJoinStyle(Qt::MiterJoin);
        int teile = 0, laenge = 0;
        const uint8_t* muster = raster::stilmuster(z_.stiftstil, teile, laenge);
        if (muster) {
            QList<qreal> striche;
            for (int i = 0; i < teile; ++i) striche.append(muster[i]);
            qstift_.setDashPattern(striche);
        }
    } else {
        // Wide pens are solid with round ends and joins, as GDI's.
        qstift_ = QPen(QBrush(c), z_.stiftbreite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
}

void MalerZiel::qt_pinsel_bauen()
{
    const QColor c = qfarbe(z_.pinselfarbe);
    switch (z_.pinselstil) {
    case Pinselstil::hohl: qpinsel_ = QBrush(Qt::NoBrush); break;
    case Pinselstil::voll: qpinsel_ = QBrush(c); break;
    case Pinselstil::bild:
        qpinsel_ = z_.pinselbild.isNull() ? QBrush(c) : QBrush(z_.pinselbild);
        break;
    default:
        qpinsel_ = QBrush(schraffurmuster(z_.pinselstil, z_.pinselfarbe,
                                          z_.hintergrundmodus == Hintergrundmodus::deckend,
                                          z_.hintergrundfarbe));
        break;
    }
}

void MalerZiel::qt_clip_setzen()
{
    QPainter* m = fremder_ ? fremder_ : &eigener_;
    if (!z_.clip_aktiv && !z_.clippfad_aktiv) {
        if (grundclip_aktiv_) m->setClipPath(grundclip_);
        else m->setClipping(false);
        return;
    }
    if (z_.clip_aktiv) m->setClipRegion(z_.clip);
    else m->setClipRect(QRect(0, 0, eig_.druckbreite, eig_.druckhoehe));
    if (z_.clippfad_aktiv) m->setClipPath(z_.clippfad, Qt::IntersectClip);
    if (grundclip_aktiv_) m->setClipPath(grundclip_, Qt::IntersectClip);
}

void MalerZiel::zustand_anwenden(const Zeichenzustand& z, unsigned g)
{
    if (g) gesammeltes_zeichnen(); // with the pen they were drawn with
    z_ = z;
    qt_offen_ |= g;
    if (g & (geaendert::stift | geaendert::hintergrund)) rstift_gueltig_ = false;
    if (g & geaendert::clip) rclip_gueltig_ = false;
}

bool MalerZiel::raster_bereit(bool breit)
{
    if (!pixel_ok_ || fremder_ || z_.clippfad_aktiv || !hat_stift()) return false;
    if (z_.stiftbreite > 1) {
        // Round pieces overlap at the joints: only for modes where a pixel
        // may be set twice. XOR and NOT keep Qt's outline, drawn once.
        if (!breit || z_.stiftmodus == Stiftmodus::exklusiv_oder || z_.stiftmodus == Stiftmodus::invertieren)
            return false;
    }
    if (!rstift_gueltig_) {
        rstift_.farbe = raster::rgb_aus_tcolor(farbe_nach_rgb(z_.stiftfarbe));
        rstift_.luecke = raster::rgb_aus_tcolor(farbe_nach_rgb(z_.hintergrundfarbe));
        rstift_.luecken_deckend = z_.hintergrundmodus == Hintergrundmodus::deckend;
        rstift_.modus = z_.stiftmodus;
        rstift_.muster = raster::stilmuster(z_.stiftstil, rstift_.musterteile, rstift_.musterlaenge);
        rstift_gueltig_ = true;
    }
    if (!rclip_gueltig_) {
        rclip_.setzen(bild_->width(), bild_->height(), z_.clip_aktiv ? &z_.clip : nullptr);
        rclip_gueltig_ = true;
    }
    vor_pixelzugriff();
    return true;
}

void MalerZiel::raster_linienzug(const QPoint* p, int n, bool fortsetzen)
{
    if (z_.stiftbreite > 1) {
        const double radius = z_.stiftbreite / 2.0;
        for (int i = 0; i + 1 < n; ++i) raster::breite_linie(*bild_, p[i], p[i + 1], radius, rstift_, rclip_);
        return;
    }
    if (!fortsetzen) stilpos_ = 0;
    for (int i = 0; i + 1 < n; ++i) raster::linie(*bild_, p[i], p[i + 1], rstift_, stilpos_, rclip_);
}

bool MalerZiel::sammelbar() const
{
    // Dash gaps in the background colour stay single strokes.
    const bool gestrichelt = z_.stiftbreite <= 1 && z_.stiftstil != Stiftstil::durchgezogen;
    return sammeln_ && !fehlgeschlagen_ && !(gestrichelt && z_.hintergrundmodus == Hintergrundmodus::deckend);
}

void MalerZiel::sammeln(const QPoint* p, int n, bool fortsetzen)
{
    const QPoint* q = p;
    if (z_.stiftbreite <= 1) {
        // As drawn one by one: without zero-length pieces.
        zug_.clear();
        for (int i = 0; i < n; ++i)
            if (zug_.empty() || zug_.back() != p[i]) zug_.push_back(p[i]);
        if (zug_.size() < 2) return;
        q = zug_.data();
        n = int(zug_.size());
    }
    // A dashed pen starts its pattern anew with every piece, as every
    // piece was a stroke of its own: each gets its own subpath. A solid
    // LineTo that goes on from the last one joins it (for a thin pen the
    // same pixels; round joins of wide pens are their round ends). Lines
    // that merely meet stay apart: a thin pen's in subpaths of one stroke,
    // a wide pen's in strokes of their own, since round ends that overlap
    // in one stroke lose the darker rim that smoothing gives them twice.
    const bool gestrichelt = z_.stiftbreite <= 1 && z_.stiftstil != Stiftstil::durchgezogen;
    if (gestrichelt || !fortsetzen || gesammelt_.isEmpty() || gesammelt_.currentPosition() != QPointF(q[0])) {
        if (z_.stiftbreite > 1) gesammeltes_zeichnen();
        gesammelt_.moveTo(q[0]);
    }
    for (int i = 1; i < n; ++i) gesammelt_.lineTo(q[i]);
    if (gesammelt_.elementCount() >= 4096) gesammeltes_zeichnen();
}

void MalerZiel::gesammeltes_zeichnen()
{
    if (gesammelt_.isEmpty()) return;
    QPainterPath pfad;
    pfad.swap(gesammelt_);
    QPainter* m = maler(0);
    if (!m) return;
    form_stifte(m, true, false);
    m->drawPath(pfad);
}

void MalerZiel::qt_linienzug(const QPoint* p, int n, bool fortsetzen)
{
    if (sammelbar()) {
        sammeln(p, n, fortsetzen);
        return;
    }
    QPainter* m = maler(0);
    if (!m) return;
    form_stifte(m, true, false);
    if (z_.stiftbreite <= 1) {
        // A zero-length piece would leave a pixel that GDI does not draw.
        QPolygon q;
        q.reserve(n);
        for (int i = 0; i < n; ++i)
            if (q.isEmpty() || q.last() != p[i]) q.append(p[i]);
        if (q.size() < 2) return;
        if (q.size() == 2) m->drawLine(q[0], q[1]);
        else m->drawPolyline(q);
        return;
    }
    if (n == 2) m->drawLine(p[0], p[1]);
    else m->drawPolyline(p, n);
}

void MalerZiel::linienzug(const QPoint* p, int n, bool fortsetzen)
{
    if (n < 2 || zeichnet_nichts() || !hat_stift()) return;
    if (raster_bereit(true)) raster_linienzug(p, n, fortsetzen);
    else qt_linienzug(p, n, fortsetzen);
}

void MalerZiel::linienzuege(const QPoint* p, const int* anzahlen, int gruppen)
{
    if (zeichnet_nichts() || !hat_stift()) return;
    if (raster_bereit(true)) {
        for (int g = 0; g < gruppen; ++g) {
            raster_linienzug(p, anzahlen[g], false);
            p += std::max(0, anzahlen[g]);
        }
        return;
    }
    bool nur_paare = true;
    int summe = 0;
    for (int g = 0; g < gruppen; ++g) {
        if (anzahlen[g] != 2) nur_paare = false;
        summe += std::max(0, anzahlen[g]);
    }
    if (nur_paare && z_.stiftbreite > 1) {
        QPainter* m = maler(0);
        if (!m) return;
        form_stifte(m, true, false);
        std::vector<QLine> linien;
        linien.reserve(gruppen);
        for (int g = 0; g < gruppen; ++g) linien.emplace_back(p[2 * g], p[2 * g + 1]);
        m->drawLines(linien.data(), int(linien.size()));
        return;
    }
    (void)summe;
    for (int g = 0; g < gruppen; ++g) {
        if (anzahlen[g] >= 2) qt_linienzug(p, anzahlen[g], false);
        p += std::max(0, anzahlen[g]);
    }
}

void MalerZiel::polygon(const QPoint* p, int n)
{
    if (n < 2 || zeichnet_nichts()) return;
    const int anzahl[1] = {n};
    polypolygon(p, anzahl, 1);
}

void MalerZiel::raster_umrisse(const QPoint* p, const int* anzahlen, int gruppen)
{
    // Closed polylines, every vertex once.
    for (int g = 0; g < gruppen; ++g) {
        const int n = anzahlen[g];
        if (n >= 2) {
            zug_.assign(p, p + n);
            zug_.push_back(p[0]);
            raster_linienzug(zug_.data(), int(zug_.size()), false);
        }
        p += std::max(0, n);
    }
}

void MalerZiel::polypolygon(const QPoint* p, const int* anzahlen, int gruppen)
{
    if (zeichnet_nichts() || gruppen <= 0) return;
    const bool raster = raster_bereit(false);
    if (raster && !hat_pinsel()) {
        raster_umrisse(p, anzahlen, gruppen);
        return;
    }
    QPainter* m = maler(0);
    if (!m) return;
    auto pfad = [&] {
        QPainterPath pfad;
        pfad.setFillRule(fuellregel(z_.fuellmodus));
        const QPoint* q = p;
        for (int g = 0; g < gruppen; ++g) {
            const int n = anzahlen[g];
            if (n >= 2) {
                QPolygonF poly;
                poly.reserve(n + 1);
                for (int i = 0; i < n; ++i) poly.append(QPointF(q[i]));
                poly.append(QPointF(q[0]));
                pfad.addPolygon(poly);
            }
            q += std::max(0, n);
        }
        return pfad;
    };
    if (raster) {
        form_stifte(m, false, true);
        // The interior of one polygon: the painter's polygon fills the
        // pixels of the path without building one.
        if (gruppen > 1) m->drawPath(pfad());
        else if (anzahlen[0] >= 2) m->drawPolygon(p, anzahlen[0], fuellregel(z_.fuellmodus));
        vor_pixelzugriff();
        raster_umrisse(p, anzahlen, gruppen);
        return;
    }
    form_stifte(m, hat_stift(), true);
    m->drawPath(pfad());
}

void MalerZiel::rechteck(const Kasten& k)
{
    if (zeichnet_nichts() || k.breite() <= 0 || k.hoehe() <= 0) return;
    if (raster_bereit(false)) {
        const int b = k.breite(), h = k.hoehe();
        if (hat_pinsel() && b > 2 && h > 2) {
            QPainter* m = maler(0);
            if (m) {
                form_stifte(m, false, true);
                m->drawRect(QRect(k.links + 1, k.oben + 1, b - 2, h - 2));
                vor_pixelzugriff();
            }
        }
        if (b <= 2 || h <= 2) {
            raster::flaeche(*bild_, QRect(k.links, k.oben, b, h), rstift_, rclip_);
        } else {
            const QPoint zug[5] = {{k.links, k.oben}, {k.rechts - 1, k.oben}, {k.rechts - 1, k.unten - 1},
                                   {k.links, k.unten - 1}, {k.links, k.oben}};
            raster_linienzug(zug, 5, false);
        }
        return;
    }
    QPainter* m = maler(0);
    if (!m) return;
    form_stifte(m, hat_stift(), true);
    m->drawRect(formkasten(k));
}

void MalerZiel::ellipse(const Kasten& k)
{
    if (zeichnet_nichts() || k.breite() <= 0 || k.hoehe() <= 0) return;
    QPainter* m = maler(0);
    if (!m) return;
    form_stifte(m, hat_stift(), true);
    // Without a pen, a box two pixels across leaves a single pixel inside,
    // which GDI fills and Qt's ellipse does not: the brush line's smallest
    // stamps are such boxes.
    if (!hat_stift() && (k.breite() <= 2 || k.hoehe() <= 2)) {
        m->drawRect(formkasten(k));
        return;
    }
    m->drawEllipse(formkasten(k));
}

void MalerZiel::bogen(Bogenart art, const Kasten& k, QPoint start, QPoint ende)
{
    if (zeichnet_nichts() || k.breite() <= 0 || k.hoehe() <= 0) return;
    if (art == Bogenart::bogen && !hat_stift()) return;
    QPainter* m = maler(0);
    if (!m) return;
    const QRectF r = formkasten(k);
    const QPointF mitte = r.center();
    const double rx = std::max(0.5, r.width() / 2), ry = std::max(0.5, r.height() / 2);
    // GDI gives radials through points; Qt wants the angle on the unit
    // circle before it is stretched to the ellipse.
    auto winkel = [&](QPoint p) {
        return std::atan2(-(p.y() - mitte.y()) / ry, (p.x() - mitte.x()) / rx) * 180.0 / M_PI;
    };
    const double a0 = winkel(start);
    double spanne = winkel(ende) - a0;
    while (spanne <= 1e-9) spanne += 360.0;
    while (spanne > 360.0) spanne -= 360.0;
    const int a16 = int(std::lround(a0 * 16)), s16 = int(std::lround(spanne * 16));
    switch (art) {
    case Bogenart::bogen:
        form_stifte(m, true, false);
        m->drawArc(r, a16, s16);
        break;
    case Bogenart::torte:
        form_stifte(m, hat_stift(), true);
        m->drawPie(r, a16, s16);
        break;
    case Bogenart::sehne:
        form_stifte(m, hat_stift(), true);
        m->drawChord(r, a16, s16);
        break;
    }
}

void MalerZiel::rechteck_fuellen(const Kasten& k)
{
    if (k.breite() <= 0 || k.hoehe() <= 0 || !hat_pinsel()) return;
    QPainter* m = maler(0);
    if (!m) return;
    komposition(QPainter::CompositionMode_SourceOver);
    hintergrund(m, false);
    m->fillRect(QRect(k.links, k.oben, k.breite(), k.hoehe()), qpinsel_);
}

void MalerZiel::text(int x, int y, const QString& s)
{
    if (s.isEmpty()) return;
    QPainter* m = maler(geaendert::schrift);
    if (!m) return;
    komposition(QPainter::CompositionMode_SourceOver);
    hintergrund(m, true);
    m->setPen(qfarbe(z_.textfarbe));
    qstift_im_maler_ = false;
    const int aufstieg = qt_schriftmasse(z_.schrift).aufstieg;
    const int e = z_.schrift.escapement % 3600;
    if (e == 0) {
        m->drawText(QPointF(x, double(y) + aufstieg), s);
        return;
    }
    QTransform t;
    t.translate(x, y);
    t.rotate(-e / 10.0);
    m->setTransform(t * basis_);
    m->drawText(QPointF(0, aufstieg), s);
    m->setTransform(basis_);
}

void MalerZiel::bild_strecken(const QRect& ziel, const QImage& bild, const QRect& quelle, Kopiermodus modus)
{
    QPainter* m = maler(0);
    if (!m) return;
    QPainter::CompositionMode k = QPainter::CompositionMode_SourceOver;
    if (rasterops_) {
        switch (modus) {
        case Kopiermodus::exklusiv_oder: k = QPainter::RasterOp_SourceXorDestination; break;
        case Kopiermodus::und: k = QPainter::RasterOp_SourceAndDestination; break;
        case Kopiermodus::oder: k = QPainter::RasterOp_SourceOrDestination; break;
        default: break;
        }
    }
    komposition(k);
    // A picture stretched far beyond the device (deep zoom) is cut to the
    // device first, with the matching part of the source: Qt's rasteriser
    // gives up on huge targets.
    const QRect geraet(-1024, -1024, eig_.druckbreite + 2048, eig_.druckhoehe + 2048);
    if (!geraet.contains(ziel)) {
        const QRect sichtbar = ziel & geraet;
        if (sichtbar.isEmpty()) return;
        m->drawImage(sichtbar.topLeft(), ausschnitt_strecken(bild, quelle, ziel, sichtbar));
        return;
    }
    m->drawImage(QRectF(ziel), bild, QRectF(quelle));
}

void MalerZiel::bild_parallelogramm(const QPointF ecken[3], const QImage& bild, const QRect& quelle)
{
    if (quelle.width() <= 0 || quelle.height() <= 0) return;
    QPainter* m = maler(0);
    if (!m) return;
    const double qb = quelle.width(), qh = quelle.height();
    const QTransform t((ecken[1].x() - ecken[0].x()) / qb, (ecken[1].y() - ecken[0].y()) / qb,
                       (ecken[2].x() - ecken[0].x()) / qh, (ecken[2].y() - ecken[0].y()) / qh,
                       ecken[0].x(), ecken[0].y());
    if (!t.isInvertible()) return;
    komposition(QPainter::CompositionMode_SourceOver);
    m->setTransform(t * basis_);
    m->drawImage(QRectF(0, 0, qb, qh), bild, QRectF(quelle));
    m->setTransform(basis_);
}

} // namespace platform
