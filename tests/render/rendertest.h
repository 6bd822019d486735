/*
 * Lets tests draw through a canvas and then check the resulting pixels. Setup fills the global
 * program values in model::pw, which the drawing code shares with the tests; a test then changes
 * what it needs, sets the pass values and draws. The pixel readers call fertig() first, so they
 * can be used directly after drawing.
 */
#pragma once
// Fixture for the renderer: a fresh store, a white bitmap with its canvas, a
// drawing pass set up as objekte_zeichnen sets it, and pixel helpers.

#include "render/renderwerte.h"
#include "testumgebung.h"

#include <QImage>
#include <memory>
#include <ostream>

#include "files/linientypen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "render/renderer.h"

// Stands in the global namespace beside QString, where GoogleTest finds it by argument-dependent
// lookup.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" | ").toStdString(); }

class Rendertest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        files::linienmuster_laden();
        auto& pw = model::pw;
        pw.zoomfaktor = 1;
        pw.versatz_x = 0;
        pw.versatz_y = 0;
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
        pw.ebenennamen[1] = "Ebene 1";
        pw.aktuelle_unterebenen[1] = 1;
        pw.ebenenanzeigemodus = 1;
        for (int l = 1; l <= 64; ++l) pw.unterebenenanzeigemodus[size_t(l)] = 1;
        // Entry 0 is a filler so that the index equals the pen number, 1 to 8.
        const int32_t breiten[9] = {0, 1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
        for (int i = 1; i <= 8; ++i) pw.stiftbreiten[size_t(i)] = breiten[i];
        pw.sichtbar_stiftbreiten = 1;
        neues_bild(200, 100);
    }

    void neues_bild(int w, int h, platform::Zielart art = platform::Zielart::sonstiges)
    {
        // The old canvas must go before the bitmap it was built on is replaced.
        canvas.reset();
        bild = QImage(w, h, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, and the readers take white as untouched.
        bild.fill(Qt::white);
        canvas = std::make_unique<platform::Canvas>(bild, art);
    }

    // The pass values as objekte_zeichnen sets them.
    void durchgang(double zoom = 1.0)
    {
        // Leaves pw.zoomfaktor alone. The target size comes from the current bitmap, so call this
        // again after neues_bild().
        render::stiftpixelbreiten_berechnen(zoom);
        model::pw.zeichenzoom = zoom;
        model::pw.zielbreite = bild.width();
        model::pw.zielhoehe = bild.height();
    }

    void fertig() { canvas->unterbrechen(); }

    bool schwarz(int x, int y)
    {
        fertig();
        // Both sides carry full alpha: an RGB32 pixel reads as opaque, and qRgb sets alpha to 255.
        return bild.pixel(x, y) == qRgb(0, 0, 0);
    }
    bool weiss(int x, int y)
    {
        fertig();
        return bild.pixel(x, y) == qRgb(255, 255, 255);
    }
    QRgb farbe(int x, int y)
    {
        fertig();
        // Alpha is masked off, so results compare with plain 0xRRGGBB values.
        return bild.pixel(x, y) & 0xFFFFFF;
    }
    // The row y as a string of '#' (not white) and '.' (white), columns a..b.
    QString zeile(int y, int a, int b)
    {
        fertig();
        QString s;
        // Both ends count: columns 10 to 13 with only 11 drawn give ".#..".
        for (int x = a; x <= b; ++x) s += (bild.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
        return s;
    }
    QString spalte(int x, int a, int b)
    {
        fertig();
        QString s;
        // Read from top to bottom, so the first character is row a.
        for (int y = a; y <= b; ++y) s += (bild.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
        return s;
    }
    int nicht_weiss()
    {
        fertig();
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }

    // What a tool does right after a successful add.
    static void stempeln()
    {
        model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
        model::undotausch_setzen(model::pw.einfuegeposition, 0);
    }

    // The whole drawing onto the bitmap, surface-sized.
    void alles_zeichnen()
    {
        // Takes its zoom from pw.zoomfaktor, not from the value given to durchgang().
        render::objekte_zeichnen(*canvas, 0, model::pw.objektanzahl, model::pw.versatz_x, model::pw.versatz_y,
                                 bild.width(), bild.height(), 0, 0, bild.width(), bild.height(), model::pw.zoomfaktor,
                                 model::pw.massstab);
    }

    // Declared before the canvas because members are destroyed in reverse order: the canvas goes
    // first, while its bitmap still exists.
    QImage bild;
    std::unique_ptr<platform::Canvas> canvas;
};
