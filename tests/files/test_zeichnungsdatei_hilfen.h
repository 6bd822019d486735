#pragma once
// Fixture and a sample drawing for the drawing-file tests.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <utility>

#include "model/projektdaten.h"
#include "files/zeichnungsdatei.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

class Zeichnungsdateitest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        using model::pw;
        model::objektspeicher_initialisieren();
        model::schritte_zuruecksetzen();
        files::dateianschluesse_einrichten();
        pw.schraffurkennzahl = QStringLiteral("12345678");
        QDir(ordner.path()).mkpath(QStringLiteral("schraffur"));
        QDir(ordner.path()).mkpath(QStringLiteral("standard"));
        pw.schraffurordner = pfad(QStringLiteral("schraffur/"));
        pw.standardschraffurordner = pfad(QStringLiteral("standard/"));
        // A zoom that does not divide evenly: the file must not go through it.
        pw.zoomfaktor = 0.3;
        pw.weltbreite = 3000;
        pw.welthoehe = 2000;
        pw.blattbreite = 420;
        pw.blatthoehe = 297;
    }

    // Layer 1 with its first sub-layer, current, at zoom 1: where the
    // writers' tests put their elements.
    static void erste_ebene_einrichten()
    {
        using model::pw;
        pw.zoomfaktor = 1;
        pw.ebenennamen[1] = QStringLiteral("Ebene 1");
        pw.unterebenennamen[1][1] = QStringLiteral("Unterebene 1");
        pw.aktuelle_ebene = 1;
        pw.aktuelle_unterebene = 1;
    }
    // 200 vertical lines on layer 1, one undo step.
    static void zweihundert_linien()
    {
        erste_ebene_einrichten();
        model::schritt_beginnen();
        for (int i = 0; i < 200; ++i) {
            model::linie_hinzufuegen(0, i, 0, i, 100);
            stempeln();
        }
    }

    static QByteArray lesen(const QString& p)
    {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    static void schreiben(const QString& p, const QByteArray& b)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    static QByteArray png(const QImage& bild)
    {
        QByteArray d;
        QBuffer b(&d);
        b.open(QIODevice::WriteOnly);
        bild.save(&b, "PNG");
        return d;
    }
    static QImage muster(int w, int h, int saat)
    {
        QImage bild(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bild.setPixel(x, y, qRgb((x * 7 + saat) & 255, (y * 13 + saat) & 255, (x * y + saat) & 255));
        return bild;
    }

    // Stamps the element just added, as every caller of an adder does.
    static int32_t stempeln()
    {
        const int32_t p = model::pw.einfuegeposition;
        model::undoschritt_setzen(p, model::pw.undoschritt);
        model::undotausch_setzen(p, 0);
        return p;
    }

    // Current layer, sub-layer, pen, style and colour for the next element.
    static void attribute(uint8_t ebene, uint8_t unterebene, uint8_t stift, int16_t stil)
    {
        model::pw.aktuelle_ebene = ebene;
        model::pw.aktuelle_unterebene = unterebene;
        model::pw.aktueller_stift = stift;
        model::pw.aktueller_linienstil = stil;
    }

    static void punkte(std::initializer_list<double> xy)
    {
        int k = 0;
        const double* v = xy.begin();
        for (size_t i = 0; i + 1 < xy.size(); i += 2) {
            ++k;
            model::pw.polygonpunkte_x[k] = v[i];
            model::pw.polygonpunkte_y[k] = v[i + 1];
        }
        model::pw.polygonpunktanzahl = k;
    }

public:
    // What a file read back is compared with.
    struct Tvergleichsregeln {
        // Layer and sub-layer an element written on (layer, sub-layer) has after the read.
        std::function<std::pair<uint8_t, uint8_t>(uint8_t, uint8_t)> lage;
        double dx = 0, dy = 0;    // positions read back lie this much less
        bool symboldatei = false; // what a symbol file does not carry is left out
    };
    // Every element of `vorher` (positions 1..anzahl) against the store
    // read back, field by field.
    static void elemente_gleich(const model::Tobjektspeicher& vorher, int32_t anzahl, const Tvergleichsregeln& r);
    static bool bilder_gleich(const QImage& a, const QImage& b);

protected:

    // A drawing with every element kind and every attribute the file carries:
    // named layers 1, 2 and 4 (3 is a gap), sub-layers 1 and 3 of layer 4,
    // views 1, 2 and 5, two sheets, textures, hatches, pictures and the
    // drawing information. Elements are added in world units (zoom 1).
    void beispielzeichnung();
};
