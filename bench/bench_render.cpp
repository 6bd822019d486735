// Full redraws through the renderer into the 1920 x 1080 24-bit off-screen
// bitmap: 100,000 lines in mixed styles and pens, and 10,000 hatched areas;
// beside them the same 100,000 lines drawn straight with QPainter in the
// same pen widths.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

#include "files/linientypen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/renderer.h"
#include "render/renderwerte.h"
#include "render/schraffurdefinition.h"

namespace {

using model::pw;

// Times full redraws of two synthetic drawings, one of lines and one of hatched areas, through the
// renderer, with the same lines drawn by a bare QPainter as a yardstick. The setup functions reset
// the global model state and fill the object store from a seeded generator; neu_zeichnen then
// draws whatever the store holds. Both line benchmarks take their geometry from linien(), so their
// times can be compared. Each renderer benchmark rebuilds its drawing before its timed loop,
// because the store is global and the other one replaces its contents.
constexpr int breite = 1920, hoehe = 1080;
constexpr double zoom = 0.25; // mm per pixel: pens 0.18 .. 2 mm are 1 .. 8 pixels
constexpr int linienanzahl = 100000;
constexpr int flaechenanzahl = 10000;

uint32_t zustand_zufall = 1;
// Linear congruential step modulo 2^32, giving a value from 0 to n - 1; n must be positive. The
// low 8 bits are dropped because they repeat with short periods. From state 1 the next state is
// 1103527590, shifted down to 4310654, so zufall(100) returns 54.
int zufall(int n)
{
    zustand_zufall = zustand_zufall * 1103515245u + 12345u;
    return int((zustand_zufall >> 8) % uint32_t(n));
}

struct Tlinie {
    QPointF a, b; // view pixels
    int16_t stil;
    uint8_t stift;
    uint8_t anfang, ende;
};

// Built on the first call and kept for the whole process, so repeated benchmark runs see identical
// lines. Adding, removing or reordering a zufall call changes all the values drawn after it, and
// with them the measured load.
const std::vector<Tlinie>& linien()
{
    static std::vector<Tlinie> v = [] {
        std::vector<Tlinie> l;
        zustand_zufall = 1;
        for (int i = 0; i < linienanzahl; ++i) {
            Tlinie t;
            t.a = QPointF(zufall(breite * 4) / 4.0, zufall(hoehe * 4) / 4.0);
            // The end lies up to 100 pixels from the start on both axes, in half-pixel steps, and
            // may fall outside the bitmap.
            t.b = t.a + QPointF((zufall(401) - 200) / 2.0, (zufall(401) - 200) / 2.0);
            // Cumulative percentages: 45 % style 1, 20 % styles 2 to 9, 15 % styles 71 to 75, 10 %
            // styles 51 to 55 and 10 % styles 91 to 124.
            const int art = zufall(100);
            if (art < 45)
                t.stil = 1;
            else if (art < 65)
                t.stil = int16_t(2 + zufall(8));   // dash rows in pen widths
            else if (art < 80)
                t.stil = int16_t(71 + zufall(5));  // dash rows in millimetres
            else if (art < 90)
                t.stil = int16_t(51 + zufall(5));  // help lines
            else
                t.stil = int16_t(91 + zufall(34)); // symbol patterns
            t.stift = uint8_t(zufall(9));
            // About one line in twenty gets end marks, numbered 1 to 19 at both ends; 0 stands for
            // none.
            const bool enden = zufall(20) == 0;
            t.anfang = enden ? uint8_t(1 + zufall(19)) : 0;
            t.ende = enden ? uint8_t(1 + zufall(19)) : 0;
            l.push_back(t);
        }
        return l;
    }();
    return v;
}

// The folder is static because its path stays in pw and must outlive this call. The resets come
// before the pw assignments, so that every run starts from the same settings.
void zeichnung_vorbereiten()
{
    static QTemporaryDir ordner;
    platform::alle_zustaende_zuruecksetzen();
    platform::programmordner_ersetzen(ordner.path());
    model::objektspeicher_initialisieren();
    model::schritte_zuruecksetzen();
    files::linienmuster_laden();
    pw.zoomfaktor = zoom;
    pw.versatz_x = 0;
    pw.versatz_y = 0;
    pw.aktuelle_ebene = 1;
    pw.aktuelle_unterebene = 1;
    pw.ebenennamen[1] = "Ebene 1";
    pw.aktuelle_unterebenen[1] = 1;
    pw.sichtbar_stiftbreiten = 1;
    // Ten-thousandths of a millimetre: 1800 is 0.18 mm. Entry 0 is not copied to pw.
    // qpainter_linien repeats this table, and the two must stay equal for the comparison to hold.
    const int32_t breiten[9] = {0, 1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    for (int i = 1; i <= 8; ++i) pw.stiftbreiten[size_t(i)] = breiten[i];
    pw.schraffurordner = ordner.path() + "/";
    pw.standardschraffurordner = pw.schraffurordner;
    pw.schraffurkennzahl = "12345678";
    model::schritt_beginnen();
}

void linien_anlegen()
{
    zeichnung_vorbereiten();
    for (const Tlinie& t : linien()) {
        pw.aktueller_linienstil = t.stil;
        pw.aktueller_stift = t.stift;
        model::linie_hinzufuegen(platform::farbe_rgb(0, 0, 128), t.a.x(), t.a.y(), t.b.x(), t.b.y());
        // The end marks are written into the record just added, so this must follow the insertion
        // before pw.einfuegeposition moves on.
        model::Tliniendaten* l = model::linie_datensatz(pw.einfuegeposition);
        l->linienanfang = t.anfang;
        l->linienende = t.ende;
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
}

void flaechen_anlegen()
{
    zeichnung_vorbereiten();
    const char* namen[3] = {"Kreuz", "Schraeg", "Ziegel"};
    // Kreuz has lines at 0 and 90 degrees, Schraeg at 45 alone since its second direction is
    // inactive, and Ziegel at 0 and 135.
    for (int h = 0; h < 3; ++h) {
        render::TMBSchraffur s;
        s.name = namen[h];
        s.richtungen[1].winkel = h == 1 ? 45 : 0;
        s.richtungen[1].linien[1].aktiv = 1;
        s.richtungen[1].linien[1].abstand = 1.5;
        s.richtungen[2].winkel = h == 0 ? 90 : 135;
        s.richtungen[2].linien[1].aktiv = h != 1;
        s.richtungen[2].linien[1].abstand = 2.5;
        s.speichern();
    }
    // Reseeded so that the areas don't depend on whether linien() has already used the generator.
    zustand_zufall = 7;
    pw.aktueller_linienstil = -1;
    for (int i = 0; i < flaechenanzahl; ++i) {
        // Corners stay inside the bitmap: x is at most 1859 and w at most 59, so the right edge
        // reaches 1918.
        const double x = zufall(breite - 60), y = zufall(hoehe - 60);
        const double w = 10 + zufall(50), h = 10 + zufall(50);
        const double px[5] = {x, x + w, x + w, x, x}, py[5] = {y, y, y + h, y + h, y};
        // The polygon arrays count from 1; the fifth point repeats the first to close the
        // rectangle.
        for (int k = 0; k < 5; ++k) {
            pw.polygonpunkte_x[k + 1] = px[k];
            pw.polygonpunkte_y[k + 1] = py[k];
        }
        pw.polygonpunktanzahl = 5;
        pw.aktueller_stift = uint8_t(zufall(4));
        model::polygon_hinzufuegen(platform::farbe_rgb(0, 100, 0));
        model::Tpolygondaten* d = model::polygon_datensatz(pw.einfuegeposition);
        d->schraffur.schraffurname = namen[i % 3];
        // With three hatches and two border values, all six combinations recur every six areas.
        d->schraffur.rand = uint8_t(i % 2);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
        model::undotausch_setzen(pw.einfuegeposition, 0);
    }
}

void neu_zeichnen(QImage& bild)
{
    bild.fill(Qt::white);
    platform::Canvas c(bild, platform::Zielart::hintergrundbitmap);
    render::objekte_zeichnen(c, 0, pw.objektanzahl, 0, 0, breite, hoehe, 0, 0, breite, hoehe, zoom, 100);
}

void RendererLinien(benchmark::State& st)
{
    linien_anlegen();
    QImage bild(breite, hoehe, QImage::Format_BGR888);
    for (auto _ : st) neu_zeichnen(bild);
    st.SetItemsProcessed(st.iterations() * linienanzahl);
}
BENCHMARK(RendererLinien)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same lines drawn straight: one QPainter, the pen's width in pixels,
// flat caps for hairlines and round ones for wide pens, as the renderer's
// canvas does.
void qpainter_linien(benchmark::State& st, QImage::Format format)
{
    const int32_t breiten[9] = {0, 1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    int pixel[9];
    // At 0.25 mm per pixel, 5000 gives 0.5 mm and 2 pixels, 20000 gives 8; entry 0 and the
    // thinnest pens are raised to 1.
    for (int i = 0; i < 9; ++i) pixel[i] = std::max(1, platform::runden(breiten[i] / 10000.0 / zoom));
    QImage bild(breite, hoehe, format);
    for (auto _ : st) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        QPen stifte[9];
        for (int i = 0; i < 9; ++i) {
            // Width 0 is Qt's cosmetic pen, always one pixel wide.
            stifte[i] = QPen(QColor(128, 0, 0), pixel[i] <= 1 ? 0 : pixel[i]);
            stifte[i].setCapStyle(pixel[i] <= 1 ? Qt::FlatCap : Qt::RoundCap);
        }
        for (const Tlinie& t : linien()) {
            p.setPen(stifte[t.stift]);
            p.drawLine(QPoint(platform::runden(t.a.x()), platform::runden(t.a.y())),
                       QPoint(platform::runden(t.b.x()), platform::runden(t.b.y())));
        }
    }
    st.SetItemsProcessed(st.iterations() * linienanzahl);
}

// On the same 24-bit bitmap as the renderer.
void QPainterLinien(benchmark::State& st) { qpainter_linien(st, QImage::Format_BGR888); }
BENCHMARK(QPainterLinien)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// On QPainter's own fastest format, for reference.
void QPainterLinienRGB32(benchmark::State& st) { qpainter_linien(st, QImage::Format_RGB32); }
BENCHMARK(QPainterLinienRGB32)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RendererSchraffuren(benchmark::State& st)
{
    flaechen_anlegen();
    QImage bild(breite, hoehe, QImage::Format_BGR888);
    for (auto _ : st) {
        // Raised again in each iteration, so that every timed redraw starts with it set and not
        // just the first.
        render::renderwerte.schraffur_neu_laden = 1; // as the main window's full redraw does
        neu_zeichnen(bild);
    }
    st.SetItemsProcessed(st.iterations() * flaechenanzahl);
}
BENCHMARK(RendererSchraffuren)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

