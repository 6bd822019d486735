#pragma once

// Symbol files written by the tests: a group named `gruppe` holding one line
// from (0, 0) to (40, 20), drawn at 1:100; with a preview the catalogue lists it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

inline QByteArray gruppensymbol(const QByteArray& gruppe, bool mit_vorschau = true)
{
    QByteArray bmp;
    if (mit_vorschau) {
        QImage klein(4, 3, QImage::Format_RGB888);
        klein.fill(Qt::blue);
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        klein.save(&b, "BMP");
    }
    QByteArray d;
    auto wert = [&d](auto v) { d.append(reinterpret_cast<const char*>(&v), sizeof v); };
    d.append(char(13)).append("Dralmin850Sym");
    wert(int32_t(bmp.size()));
    d.append(bmp).append('\0');
    d.append('\0');
    d.append(QByteArray(240, '\1'));
    wert(100.0);
    d.append('G');
    for (double v : {0.0, 0.0, 40.0, 20.0}) wert(v);
    d.append(char(gruppe.size())).append(gruppe);
    d.append('R');
    for (double v : {0.0, 0.0, 40.0, 20.0}) wert(v);
    d.append('Y').append('Z');
    return d;
}

// A symbol file with one line from (0, 0) to (40, 20), drawn at `massstab`;
// not `heil`, it is cut off in its second element.
inline QByteArray liniensymbol(double massstab, bool heil = true)
{
    QByteArray d;
    auto wert = [&d](auto v) { d.append(reinterpret_cast<const char*>(&v), sizeof v); };
    d.append(char(13)).append("Dralmin850Sym");
    wert(int32_t(0));
    d.append('\0'); // empty preview
    d.append('\0'); // no pens
    d.append(QByteArray(240, '\1'));
    wert(massstab);
    d.append('R');
    for (double v : {0.0, 0.0, 40.0, 20.0}) wert(v);
    if (!heil) {
        d.append('L');
        wert(1.0); // cut off
        return d;
    }
    d.append('Z');
    return d;
}
