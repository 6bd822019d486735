/*
 * Makes one element of each kind on demand and checks that a change survives undo and redo. The
 * neu_ functions open a step of their own, so one step back takes away one element; they pass
 * values through the shared state model::pw or write them into the new record, then return
 * pw.einfuegeposition. For the check, beschreibung turns an element into text, zeichnung lists
 * these texts for the current elements, and rueckgaengig_pruefen compares the lists around a
 * change, a step back and a step forward.
 */
#pragma once
// Fixture for the edit operations: small elements of every kind made as the
// tools make them, and a field-by-field picture of the current drawing to
// compare before and after undo and redo.

#include "modelltest.h"

#include <QImage>
#include <QStringList>

#include "model/bemassung.h"
#include "model/elementzugriff.h"

class Bearbeitungstest : public Modelltest {
protected:
    // Each adds one element in a new step and returns its position.
    static int32_t neu_linie(double x1, double y1, double x2, double y2, int16_t stil = 1, uint8_t art = 1)
    {
        model::schritt_beginnen();
        // Kinds without a case of their own, the default 1 among them, become a plain line.
        switch (art) {
        case 11: model::linie_art11_hinzufuegen(0, x1, y1, x2, y2); break;
        case 12: model::linie_art12_hinzufuegen(0, x1, y1, x2, y2); break;
        case 14: model::linie_art14_hinzufuegen(0, x1, y1, x2, y2); break;
        case 15: model::linie_art15_hinzufuegen(0, x1, y1, x2, y2); break;
        default: model::linie_hinzufuegen(0, x1, y1, x2, y2); break;
        }
        stempeln();
        // Written into the finished record, so pw.aktueller_linienstil stays as the test left it.
        // This has to follow the adding, since einfuegeposition names the new line only then.
        model::linie_datensatz(model::pw.einfuegeposition)->linienstil = stil;
        return model::pw.einfuegeposition;
    }
    static int32_t neu_bogen(double mx, double my, double rx, double ry, float s, float e, float d, int16_t stil = 1)
    {
        model::schritt_beginnen();
        model::bogen_hinzufuegen(0, mx, my, rx, ry, s, e, d);
        stempeln();
        model::bogen_datensatz(model::pw.einfuegeposition)->linienstil = stil;
        return model::pw.einfuegeposition;
    }
    // Fills the point buffer that the polygon, spline and gradient functions read; it opens no
    // step and adds no element itself. Each call replaces the points and the count of the one
    // before.
    static void punkte(std::initializer_list<std::pair<double, double>> pkt)
    {
        // The buffer starts at 1. After four points i is 5, so the count is i - 1 = 4; an empty
        // list gives 0.
        int i = 1;
        for (auto [x, y] : pkt) {
            model::pw.polygonpunkte_x[i] = x;
            model::pw.polygonpunkte_y[i] = y;
            ++i;
        }
        model::pw.polygonpunktanzahl = i - 1;
    }
    static int32_t neu_polygon(std::initializer_list<std::pair<double, double>> pkt, int16_t stil = 1)
    {
        model::schritt_beginnen();
        punkte(pkt);
        // Here the style goes through the current setting, as a tool would do it, and the earlier
        // value is put back so that later elements are not affected.
        const int16_t vorher = model::pw.aktueller_linienstil;
        model::pw.aktueller_linienstil = stil;
        model::polygon_hinzufuegen(0);
        model::pw.aktueller_linienstil = vorher;
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t neu_spline(std::initializer_list<std::pair<double, double>> pkt, int16_t stil = 1)
    {
        model::schritt_beginnen();
        punkte(pkt);
        model::spline_hinzufuegen(0);
        stempeln();
        // A spline is kept in a polygon record, so its style is reached through polygon_datensatz.
        model::polygon_datensatz(model::pw.einfuegeposition)->linienstil = stil;
        return model::pw.einfuegeposition;
    }
    static int32_t neu_verlauf(std::initializer_list<std::pair<double, double>> pkt)
    {
        model::schritt_beginnen();
        punkte(pkt);
        model::verlauf_hinzufuegen(1, 0x0000FF, 0xFF0000, 0, 0);
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t neu_bezier(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                              int16_t stil = 1)
    {
        model::schritt_beginnen();
        model::bezier_hinzufuegen(0, x0, y0, x1, y1, x2, y2, x3, y3);
        stempeln();
        model::bezier_datensatz(model::pw.einfuegeposition)->linienstil = stil;
        return model::pw.einfuegeposition;
    }
    static int32_t neu_text(double x, double y, const QString& text = "Text", float groesse = 5, float winkel = 0)
    {
        model::schritt_beginnen();
        model::text_hinzufuegen(text, "Arial", x, y, groesse, 0, winkel, 0, 0, 0, 0, 0, 0, 0);
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t neu_fliesstext(double x, double y, float breite = 40, float winkel = 0)
    {
        model::schritt_beginnen();
        // Lines and formats are handed over in buffers that start at 1. A format string has one
        // digit per character of its line: 11 for "erste Zeile", 6 for "zweite". The 2 passed
        // below is the number of lines.
        model::pw.fliesstext_zeilen[1] = "erste Zeile";
        model::pw.fliesstext_formate[1] = "00000000000";
        model::pw.fliesstext_zeilen[2] = "zweite";
        model::pw.fliesstext_formate[2] = "000000";
        model::fliesstext_hinzufuegen("Arial", 2, x, y, breite, 4, winkel, 0, 0, 0, 0, 0, 0, 100);
        stempeln();
        return model::pw.einfuegeposition;
    }
    // The fourth point is optional and defaults to 0, 0, for dimension types that need only three.
    static int32_t neu_bemassung(uint8_t typ, double p1x, double p1y, double p2x, double p2y, double p3x,
                                 double p3y, double p4x = 0, double p4y = 0)
    {
        model::schritt_beginnen();
        model::bemassung_hinzufuegen(typ, 0, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y, 0, 0);
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t neu_bild(double x0, double y0, double x1, double y1, double x2, double y2, bool fuellbild = false)
    {
        model::schritt_beginnen();
        QImage bild(2, 2, QImage::Format_RGB32);
        bild.fill(Qt::black);
        // One white corner in a black 2 by 2 image makes a mirrored or turned copy differ from the
        // original.
        bild.setPixel(0, 0, qRgb(255, 255, 255));
        // Read while the image is added, so it is set before the call and cleared after it;
        // otherwise the next image would inherit it.
        model::pw.fuellbitmap_neu = fuellbild ? 1 : 0;
        model::bitmap_hinzufuegen(0, bild, x0, y0, x1, y1, x2, y2, 0);
        model::pw.fuellbitmap_neu = 0;
        stempeln();
        return model::pw.einfuegeposition;
    }
    static int32_t neu_metafile(double x0, double y0, double x1, double y1, double x2, double y2)
    {
        model::schritt_beginnen();
        // Three placeholder bytes, not a real metafile. For this kind beschreibung covers corner
        // points and layers, not the content.
        model::metafile_hinzufuegen(0, QByteArray("WMF"), x0, y0, x1, y1, x2, y2);
        stempeln();
        return model::pw.einfuegeposition;
    }

    // All fields of the element at p as one text (strings, numbers, points).
    static QString beschreibung(int32_t p)
    {
        using namespace model;
        QStringList t;
        // Twelve significant digits keep real changes visible and hide rounding noise from moving
        // or turning: 0.1 + 0.2 reads as 0.3.
        auto z = [&](double v) { t << QString::number(v, 'g', 12); };
        // Appends the hatching fields, which arcs, polygons and Bézier curves have in common.
        auto block = [&](const Tschraffurblock& b) {
            t << b.schraffurname;
            z(b.schraffurwinkel), z(b.rand), z(b.schraffurfarbe), z(b.texturnummer), z(b.texturfaktor);
            z(b.texturwert), z(b.transparenz);
        };
        // The kind comes first, so elements of different kinds cannot read alike. Then the
        // accessors are tried in turn, and the first that gives a record decides which fields
        // follow. A field added to a record needs an entry in its branch to take part in the undo
        // comparison.
        t << QString::number(objektart_lesen(p));
        if (auto* l = linie_datensatz(p)) {
            z(l->x1), z(l->y1), z(l->z1), z(l->x2), z(l->y2), z(l->z2), z(l->farbe), z(l->linienstil);
            z(l->stift), z(l->linienanfang), z(l->linienende), z(l->unterebene), z(l->ebene);
        } else if (auto* b = bogen_datensatz(p)) {
            z(b->mx), z(b->my), z(b->rx), z(b->ry), z(b->startwinkel), z(b->endwinkel), z(b->drehwinkel);
            z(b->linienstil), z(b->stift), z(b->farbe), z(b->unterebene), z(b->ebene);
            block(b->schraffur);
        } else if (auto* d = polygon_datensatz(p)) {
            // The record counts its points from 0, unlike the buffer in pw that starts at 1.
            // Splines come through this branch too.
            for (int32_t i = 0; i < d->anzahl; ++i) z(d->x[size_t(i)]), z(d->y[size_t(i)]);
            z(d->anzahl), z(d->farbe), z(d->farbe2), z(d->linienstil), z(d->stift), z(d->unterebene), z(d->ebene);
            z(d->hintergrund), z(d->hintergrundfarbe), z(d->verlaufsart);
            block(d->schraffur);
        } else if (auto* b = bezier_datensatz(p)) {
            z(b->x0), z(b->y0), z(b->x1), z(b->y1), z(b->x2), z(b->y2), z(b->x3), z(b->y3);
            z(b->linienstil), z(b->stift), z(b->farbe), z(b->unterebene), z(b->ebene);
            block(b->schraffur);
        } else if (auto* m = bemassung_datensatz(p)) {
            z(m->masspunkt1_x), z(m->masspunkt1_y), z(m->masspunkt2_x), z(m->masspunkt2_y);
            z(m->masspunkt3_x), z(m->masspunkt3_y), z(m->masspunkt4_x), z(m->masspunkt4_y);
            z(m->textposition_x), z(m->textposition_y), z(m->masstyp), z(m->farbe), z(m->ebene), z(m->unterebene);
            t << m->masszahltext << m->vortext << m->nachtext << m->stil.schriftname;
            z(m->stil.texthoehe), z(m->stil.toleranzhoehe), z(m->stil.textlage), z(m->stil.begrenzungsart);
            z(m->darstellungsart);
        } else if (auto* g = gruppe_datensatz(p)) {
            z(g->min_x), z(g->min_y), z(g->max_x), z(g->max_y), z(g->ebene), z(g->unterebene);
            t << g->name;
        } else if (auto* x = text_datensatz(p)) {
            z(x->x), z(x->y), z(x->groesse), z(x->groesse2), z(x->winkel), z(x->fett), z(x->kursiv);
            z(x->unterstrichen), z(x->farbe), z(x->ebene), z(x->unterebene);
            t << x->text << x->schriftart;
        } else if (auto* f = fliesstext_datensatz(p)) {
            z(f->x), z(f->y), z(f->breite), z(f->breite_vorzeichen), z(f->groesse), z(f->winkel);
            z(f->ausrichtung), z(f->farbe), z(f->farbe2), z(f->zeilenabstand), z(f->zeilenanzahl);
            z(f->ebene), z(f->unterebene);
            t << f->schriftart;
            // Lines and formats count from 1 here, as in the buffers they were made from.
            for (int k = 1; k <= f->zeilenanzahl; ++k) t << f->zeilen[size_t(k)] << f->formate[size_t(k)];
        } else if (auto* b = bild_datensatz(p)) {
            z(b->p0x), z(b->p0y), z(b->p1x), z(b->p1y), z(b->p2x), z(b->p2y), z(b->ebene), z(b->unterebene);
            // The 64 hex digits show the first 32 bytes in a failure message; the hash on the next
            // line covers the whole content.
            t << QString::fromLatin1(b->bild.toHex().left(64));
            t << QString::number(qHash(b->bild));
        } else if (auto* w = metafile_datensatz(p)) {
            z(w->p0x), z(w->p0y), z(w->p1x), z(w->p1y), z(w->p2x), z(w->p2y), z(w->ebene), z(w->unterebene);
        }
        return t.join('|');
    }
    // The current drawing in drawing order, one description per element.
    static QStringList zeichnung()
    {
        QStringList r;
        // Positions are not part of the text, so an element that comes back at another position
        // still matches as long as order and fields agree.
        for (int32_t p : aktuelle()) r << beschreibung(p);
        return r;
    }
    // Runs a change; checks that undo gives back the drawing before it and
    // redo the drawing after it, field by field.
    template <class F>
    static void rueckgaengig_pruefen(F&& aenderung)
    {
        const QStringList vorher = zeichnung();
        aenderung();
        // Taken before stepping back, as the changed state is what the step forward has to
        // reproduce.
        const QStringList nachher = zeichnung();
        model::schritt_zurueck();
        EXPECT_EQ(zeichnung(), vorher);
        model::schritt_vor();
        EXPECT_EQ(zeichnung(), nachher);
    }
    // The current element that stands where the selected one stood: after a
    // change copy the selected positions hold the new versions.
    static std::vector<int32_t> gewaehlte()
    {
        std::vector<int32_t> r;
        // Covers positions from 1 up to the last one added, so the result is in ascending order,
        // which need not be the order of selecting.
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }
};
