#pragma once
// The metafile target of the canvas: records the drawing as a placeable
// Windows metafile (16-bit coordinates, hence a logical size of at most
// 32767 units; the export uses 32000 on the longer side).
//
//   auto ziel = std::make_unique<platform::WmfZiel>(32000, 22626, 29700, 21000);
//   platform::Canvas c(std::move(ziel), platform::Zielart::metafile);
//   ... draw in logical units ...
//   QByteArray datei = platform::wmf_datei(c);
//
// Pens, brushes and fonts become GDI objects of the metafile when they
// change (the previous one is deleted); pen mode, background and text colour
// become their records. Clip regions are written as a rectangle minus
// excluded rectangles; a clip path as its region. Pictures are 24-bit DIBs;
// transparent pixels are left out by a mask (AND) and the picture (OR).
// Parallelograms other than upright rectangles are turned into a picture
// first. No pixels can be read.

#include "platform/canvas.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace platform {

class WmfZiel : public Zeichenziel {
public:
    // Logical size in units; physical size in hundredths of a millimetre
    // (they give the units per inch of the placeable header).
    WmfZiel(int breite, int hoehe, int breite_001mm, int hoehe_001mm);

    // The complete file: placeable header, metafile header, records, end.
    QByteArray datei() const;

    Geraeteeigenschaften eigenschaften() const override { return eig_; }
    void zustand_anwenden(const Zeichenzustand& z, unsigned geaendert) override;
    void linienzug(const QPoint* p, int n, bool fortsetzen) override;
    void polygon(const QPoint* p, int n) override;
    void polypolygon(const QPoint* p, const int* anzahlen, int gruppen) override;
    void rechteck(const Kasten& k) override;
    void ellipse(const Kasten& k) override;
    void bogen(Bogenart art, const Kasten& k, QPoint start, QPoint ende) override;
    void rechteck_fuellen(const Kasten& k) override;
    void text(int x, int y, const QString& s) override;
    void bild_strecken(const QRect& ziel, const QImage& bild, const QRect& quelle, Kopiermodus m) override;
    void bild_parallelogramm(const QPointF ecken[3], const QImage& bild, const QRect& quelle) override;

private:
    void satz(uint16_t funktion, const std::vector<uint16_t>& parameter);
    void satz_mit_dib(uint16_t funktion, std::vector<uint16_t> parameter, const QImage& bild);
    int objekt_anlegen();
    void objekt_loeschen(int index);
    void stift_bereit();
    void pinsel_bereit();
    void schrift_bereit();
    void hintergrund_bereit();
    void modus_bereit();
    void textfarbe_bereit();
    void fuellmodus_bereit();
    void clip_bereit();
    void form_bereit(bool mit_pinsel);
    void polylinie_schreiben(const std::vector<QPoint>& p);
    void dib_zeichnen(const QRect& ziel, const QImage& bild, uint32_t rop);

    Geraeteeigenschaften eig_;
    int zoll_ = 0;
    std::vector<uint16_t> woerter_;
    uint32_t groesster_satz_ = 0;
    std::vector<bool> belegt_;
    int hoechste_objekte_ = 0;
    Zeichenzustand z_;
    unsigned offen_ = geaendert::alles;
    bool clip_offen_ = false;

    // What the metafile's DC holds now (-1 / unknown after a RestoreDC).
    struct Stiftwerte {
        uint16_t stil;
        int breite;
        uint32_t farbe;
        bool operator==(const Stiftwerte&) const = default;
    };
    struct Pinselwerte {
        uint16_t stil;
        uint32_t farbe;
        uint16_t schraffur;
        qint64 bildschluessel;
        bool operator==(const Pinselwerte&) const = default;
    };
    int stift_obj_ = -1, pinsel_obj_ = -1, schrift_obj_ = -1;
    Stiftwerte stift_{};
    Pinselwerte pinsel_{};
    Logfont schrift_;
    bool stift_gewaehlt_ = false, pinsel_gewaehlt_ = false, schrift_gewaehlt_ = false;
    int rop_ = -1, bkmodus_ = -1, fuellmodus_ = -1;
    int64_t bkfarbe_ = -1, textfarbe_ = -1;
};

// The file of a canvas that records into a WmfZiel; empty for other canvases.
QByteArray wmf_datei(Canvas& canvas);

} // namespace platform
