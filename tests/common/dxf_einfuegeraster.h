#pragma once
// Raw DXF text for files whose inserts multiply: a block of one open
// polyline, a block of one line, a block around other entities, an insert
// placing a block as an array, a multi-line text.

#include <QByteArray>

inline QByteArray polylinienblock(const QByteArray& name, int ecken)
{
    QByteArray b = "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLWPOLYLINE\n8\n0\n90\n" +
                   QByteArray::number(ecken) + "\n70\n0\n";
    for (int i = 0; i < ecken; ++i) b += "10\n" + QByteArray::number(i) + "\n20\n" + QByteArray::number(i % 7) + "\n";
    return b + "0\nENDBLK\n8\n0\n";
}
inline QByteArray linienblock(const QByteArray& name)
{
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
           "0\nENDBLK\n8\n0\n";
}
inline QByteArray einfuegung(const QByteArray& block, int spalten, int zeilen)
{
    return "0\nINSERT\n8\n0\n2\n" + block + "\n10\n0\n20\n0\n70\n" + QByteArray::number(spalten) + "\n71\n" +
           QByteArray::number(zeilen) + "\n44\n10\n45\n10\n";
}
inline QByteArray block_um(const QByteArray& name, const QByteArray& inhalt)
{
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n" + inhalt + "0\nENDBLK\n8\n0\n";
}
inline QByteArray mit_bloecken(const QByteArray& bloecke, const QByteArray& elemente)
{
    return "0\nSECTION\n2\nBLOCKS\n" + bloecke + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + elemente +
           "0\nENDSEC\n0\nEOF\n";
}

// A multi-line text entity, its text given in chunks of about 250 bytes as
// writers give long texts (a chunk neither begins nor ends with a blank: the
// reader trims values).
inline QByteArray mtext_eintrag(const QByteArray& text, const QByteArray& ebene = "Notiz")
{
    QByteArray e = "0\nMTEXT\n8\n" + ebene + "\n10\n0\n20\n0\n40\n2.5\n71\n1\n";
    qsizetype i = 0;
    while (text.size() - i > 250) {
        qsizetype n = 250;
        while (text[i + n - 1] == ' ' || text[i + n] == ' ') --n;
        e += "3\n" + text.mid(i, n) + "\n";
        i += n;
    }
    return e + "1\n" + text.mid(i) + "\n";
}
