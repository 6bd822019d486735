/*
 * Renders recorded canvas calls as one-line strings and filters the recording for comparison in
 * tests. Each description starts with the name of the call, followed by the geometry that kind of
 * call uses; pen, brush and background are rendered separately. The strings are built from the
 * stored fields alone, so their spelling, spacing and field order are what expected values must
 * match.
 */
#include "platform/canvas_aufzeichnung.h"

namespace platform {

QString name_von(Aufrufart a)
{
    switch (a) {
    case Aufrufart::bewegen: return "bewegen";
    case Aufrufart::linie: return "linie";
    case Aufrufart::polylinie: return "polylinie";
    case Aufrufart::polypolylinie: return "polypolylinie";
    case Aufrufart::polygon: return "polygon";
    case Aufrufart::polypolygon: return "polypolygon";
    case Aufrufart::rechteck: return "rechteck";
    case Aufrufart::ellipse: return "ellipse";
    case Aufrufart::bogen: return "bogen";
    case Aufrufart::torte: return "torte";
    case Aufrufart::sehne: return "sehne";
    case Aufrufart::rechteck_fuellen: return "rechteck_fuellen";
    case Aufrufart::text: return "text";
    case Aufrufart::pixel_setzen: return "pixel_setzen";
    case Aufrufart::flutfuellen: return "flutfuellen";
    case Aufrufart::bild: return "bild";
    case Aufrufart::parallelogramm: return "parallelogramm";
    case Aufrufart::clip: return "clip";
    case Aufrufart::pfad_als_clip: return "pfad_als_clip";
    }
    // Reached only for a value outside the enumerators. Without a default label, a compiler that
    // checks enum switches can report a newly added kind that has no name here.
    return "?";
}

QString name_von(Stiftstil s)
{
    switch (s) {
    case Stiftstil::durchgezogen: return "durchgezogen";
    case Stiftstil::strich: return "strich";
    case Stiftstil::punkt: return "punkt";
    case Stiftstil::strichpunkt: return "strichpunkt";
    case Stiftstil::strichpunktpunkt: return "strichpunktpunkt";
    case Stiftstil::unsichtbar: return "unsichtbar";
    }
    return "?";
}

QString name_von(Stiftmodus m)
{
    switch (m) {
    case Stiftmodus::kopieren: return "kopieren";
    // Shorter than the enumerator, so expected strings must say "xor".
    case Stiftmodus::exklusiv_oder: return "xor";
    case Stiftmodus::invertieren: return "invertieren";
    case Stiftmodus::weiss: return "weiss";
    case Stiftmodus::schwarz: return "schwarz";
    case Stiftmodus::keine_wirkung: return "keine_wirkung";
    }
    return "?";
}

QString name_von(Pinselstil p)
{
    switch (p) {
    case Pinselstil::voll: return "voll";
    case Pinselstil::hohl: return "hohl";
    case Pinselstil::horizontal: return "horizontal";
    case Pinselstil::vertikal: return "vertikal";
    case Pinselstil::fdiagonal: return "fdiagonal";
    case Pinselstil::bdiagonal: return "bdiagonal";
    case Pinselstil::kreuz: return "kreuz";
    case Pinselstil::diagkreuz: return "diagkreuz";
    case Pinselstil::bild: return "bild";
    }
    return "?";
}

namespace {

QString p_text(QPoint p) { return QString("%1,%2").arg(p.x()).arg(p.y()); }

QString k_text(const Kasten& k)
{
    // Prints edges, not a size: 1,2,11,12 is a box 10 wide and 10 high.
    return QString("%1,%2,%3,%4").arg(k.links).arg(k.oben).arg(k.rechts).arg(k.unten);
}

// Pads to at least six digits and prints the TColor value without converting it to RGB: 255
// becomes 0000FF.
QString f_text(TColor c) { return QString("%1").arg(c, 6, 16, QChar('0')).toUpper(); }

// Joins the half-open range von to bis. The default bis is the largest size_t, so the whole list
// is taken, and a bis past the end stops at the last point.
QString pl_text(const std::vector<QPoint>& v, size_t von = 0, size_t bis = size_t(-1))
{
    QStringList l;
    for (size_t i = von; i < v.size() && i < bis; ++i) l << p_text(v[i]);
    return l.join(' ');
}

} // namespace

QString Aufruf::beschreibung() const
{
    QString s = name_von(art);
    switch (art) {
    case Aufrufart::polypolylinie:
    case Aufrufart::polypolygon: {
        size_t i = 0;
        for (int n : anzahlen) {
            s += QString(" [%1]").arg(n);
            // A negative count must not reach the size_t cast, where it would wrap to a huge
            // value. With counts 2 and 2, the groups take points 0 to 1 and then 2 to 3.
            if (n > 0) s += " " + pl_text(punkte, i, i + size_t(n));
            i += size_t(std::max(0, n));
        }
        break;
    }
    case Aufrufart::rechteck:
    case Aufrufart::ellipse:
    case Aufrufart::rechteck_fuellen:
        s += " " + k_text(kasten);
        break;
    case Aufrufart::bogen:
    case Aufrufart::torte:
    case Aufrufart::sehne:
        s += " " + k_text(kasten) + " " + pl_text(punkte);
        break;
    case Aufrufart::text:
        // Appended with + instead of arg(), so a percent sign in the text stays literal. Quotes
        // inside it are not escaped.
        s += " " + pl_text(punkte) + " \"" + text + "\"";
        break;
    case Aufrufart::pixel_setzen:
    case Aufrufart::flutfuellen:
        s += " " + pl_text(punkte) + " " + f_text(farbe);
        if (art == Aufrufart::flutfuellen) s += zahl ? " rand" : " oberflaeche";
        break;
    // The source rectangle is not printed, so calls differing only in quelle read the same.
    case Aufrufart::bild:
        s += QString(" %1 %2x%3").arg(k_text(kasten)).arg(bildgroesse.width()).arg(bildgroesse.height());
        if (farbe != clUngueltig) s += " schluessel " + f_text(farbe);
        break;
    case Aufrufart::parallelogramm:
        s += QString(" %1 %2x%3").arg(pl_text(punkte)).arg(bildgroesse.width()).arg(bildgroesse.height());
        break;
    case Aufrufart::clip:
        s += zahl ? " " + k_text(kasten) : QString(" aus");
        break;
    case Aufrufart::pfad_als_clip:
        break;
    // Moves, lines, polylines and single polygons need only their points.
    default:
        if (!punkte.empty()) s += " " + pl_text(punkte);
        break;
    }
    if (im_pfad) s += " (pfad)";
    return s;
}

QString Aufruf::zustandsbeschreibung() const
{
    return QString("stift %1 %2 %3 %4 pinsel %5 %6 hg %7 %8")
        .arg(f_text(stiftfarbe))
        .arg(stiftbreite)
        .arg(name_von(stiftstil), name_von(stiftmodus), f_text(pinselfarbe), name_von(pinselstil),
             hintergrundmodus == Hintergrundmodus::deckend ? QString("deckend") : QString("transparent"),
             f_text(hintergrundfarbe));
}

int Aufzeichnung::anzahl(Aufrufart art) const
{
    int n = 0;
    for (const auto& a : aufrufe)
        if (a.art == art) ++n;
    return n;
}

// The pointers refer to elements of aufrufe, in recorded order. Recording further calls or
// leeren() can invalidate them.
std::vector<const Aufruf*> Aufzeichnung::auswahl(Aufrufart art) const
{
    std::vector<const Aufruf*> v;
    for (const auto& a : aufrufe)
        if (a.art == art) v.push_back(&a);
    return v;
}

// With moves left out, positions in the result need not match indices in aufrufe.
QStringList Aufzeichnung::beschreibungen(bool mit_bewegungen) const
{
    QStringList l;
    for (const auto& a : aufrufe)
        if (mit_bewegungen || a.art != Aufrufart::bewegen) l << a.beschreibung();
    return l;
}

} // namespace platform
