#pragma once
// A device that draws nothing and counts the drawing calls that reach it. Past
// its budget it throws: a drawer that walks far more than the target can show
// then fails its test at once instead of running for minutes. The renderer
// catches the throw per element; `erschoepft` says it happened.

#include <QSize>
#include <memory>
#include <stdexcept>

#include "platform/canvas.h"

class Zaehlziel : public platform::Zeichenziel {
public:
    Zaehlziel(QSize groesse, long budget, long* aufrufe, bool* erschoepft)
        : eig_(platform::Geraeteeigenschaften::fuer_groesse(groesse.width(), groesse.height())), budget_(budget),
          aufrufe_(aufrufe), erschoepft_(erschoepft)
    {
    }
    platform::Geraeteeigenschaften eigenschaften() const override { return eig_; }
    void zustand_anwenden(const platform::Zeichenzustand&, unsigned) override {}
    void linienzug(const QPoint*, int, bool) override { zaehlen(); }
    void polygon(const QPoint*, int) override { zaehlen(); }
    void rechteck(const platform::Kasten&) override { zaehlen(); }
    void ellipse(const platform::Kasten&) override { zaehlen(); }
    void bogen(platform::Bogenart, const platform::Kasten&, QPoint, QPoint) override { zaehlen(); }
    void rechteck_fuellen(const platform::Kasten&) override { zaehlen(); }
    void text(int, int, const QString&) override { zaehlen(); }
    void bild_strecken(const QRect&, const QImage&, const QRect&, platform::Kopiermodus) override { zaehlen(); }
    void bild_parallelogramm(const QPointF[3], const QImage&, const QRect&) override { zaehlen(); }

private:
    void zaehlen()
    {
        if (++*aufrufe_ <= budget_) return;
        *erschoepft_ = true;
        throw std::runtime_error("drawing budget exhausted");
    }
    platform::Geraeteeigenschaften eig_;
    long budget_;
    long* aufrufe_;
    bool* erschoepft_;
};

// A canvas of the given size on such a device.
struct Zaehlcanvas {
    long aufrufe = 0;
    bool erschoepft = false;
    std::unique_ptr<platform::Canvas> canvas;
    Zaehlcanvas(QSize groesse, long budget, platform::Zielart art = platform::Zielart::sonstiges)
        : canvas(std::make_unique<platform::Canvas>(
              std::make_unique<Zaehlziel>(groesse, budget, &aufrufe, &erschoepft), art))
    {
    }
    Zaehlcanvas(Zaehlcanvas&&) = delete;
};
