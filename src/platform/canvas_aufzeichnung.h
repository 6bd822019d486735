#pragma once
// Recording of canvas calls, for tests of drawers where pixels would be too
// brittle: every drawing call with its coordinates and the pen, brush,
// background and font in effect at that moment.
//
//   platform::Aufzeichnung a;
//   platform::Canvas c(QSize(200, 100), platform::Zielart::drucker);
//   c.aufzeichnung_setzen(&a);
//   ... draw ...
//   EXPECT_EQ(a.anzahl(platform::Aufrufart::polypolylinie), 1);
//   EXPECT_EQ(a.beschreibungen(), QStringList({"linie 0,0 10,0", ...}));

#include "platform/canvas.h"

#include <QSize>
#include <QStringList>
#include <vector>

namespace platform {

enum class Aufrufart {
    bewegen,          // punkte: the new position
    linie,            // punkte: from, to
    polylinie,        // punkte
    polypolylinie,    // punkte, anzahlen
    polygon,          // punkte
    polypolygon,      // punkte, anzahlen
    rechteck,         // kasten
    ellipse,          // kasten
    bogen, torte, sehne, // kasten; punkte: start and end radial point
    rechteck_fuellen, // kasten
    text,             // punkte: cell corner; text
    pixel_setzen,     // punkte; farbe
    flutfuellen,      // punkte; farbe; art in zahl (0 surface, 1 border)
    bild,             // kasten: target (l, t, r, b); bildgroesse; quelle; farbe: key or clUngueltig
    parallelogramm,   // punkte: p0, p1, p2; bildgroesse; quelle
    clip,             // kasten: the clip box afterwards; zahl 0 = removed, 1 = set
    pfad_als_clip,
};

struct Aufruf {
    Aufrufart art = Aufrufart::linie;
    std::vector<QPoint> punkte;
    std::vector<int> anzahlen;
    Kasten kasten;
    QString text;
    TColor farbe = 0;
    int zahl = 0;
    QSize bildgroesse;
    QRect quelle;
    bool im_pfad = false;   // drawn into an open path bracket
    // The device context at the moment of the call.
    TColor stiftfarbe = 0;
    int stiftbreite = 1;
    Stiftstil stiftstil = Stiftstil::durchgezogen;
    Stiftmodus stiftmodus = Stiftmodus::kopieren;
    TColor pinselfarbe = 0;
    Pinselstil pinselstil = Pinselstil::voll;
    Hintergrundmodus hintergrundmodus = Hintergrundmodus::deckend;
    TColor hintergrundfarbe = 0;
    TColor textfarbe = 0;
    Logfont schrift;
    Fuellmodus fuellmodus = Fuellmodus::alternierend;

    // The call and its geometry, e.g. "linie 0,0 10,0", "rechteck 1,2,11,12",
    // "text 5,5 \"Abc\"", "polypolylinie [2] 0,0 5,0 [2] 9,0 14,0".
    QString beschreibung() const;
    // Pen, brush and background, e.g. "stift 0000FF 1 durchgezogen kopieren
    // pinsel FFFFFF voll hg deckend FFFFFF" (colours as TColor hex).
    QString zustandsbeschreibung() const;
};

struct Aufzeichnung {
    std::vector<Aufruf> aufrufe;

    void leeren() { aufrufe.clear(); }
    int anzahl(Aufrufart art) const;
    std::vector<const Aufruf*> auswahl(Aufrufart art) const;
    // beschreibung() of every call (optionally without the moves).
    QStringList beschreibungen(bool mit_bewegungen = false) const;
};

// Names used in the descriptions.
QString name_von(Aufrufart a);
QString name_von(Stiftstil s);
QString name_von(Stiftmodus m);
QString name_von(Pinselstil p);

} // namespace platform
