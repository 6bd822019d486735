// The drawing-file reader: records of the elements.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <cstring>

#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_leser.h"
#include "model/bemassung.h"
#include "model/einfuegen.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/projektdaten.h"
#include "model/schraffurname.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"
#include "platform/sicher_schreiben.h"

namespace files::intern {

// The tag picks the kind: R is a hatch line, W a wall outline, O a wall line, and every other tag
// goes to the 3D insertion. Only that last way passes on the line ends in anfang and ende, and
// only tag 3 lets the heights through; other tags get 0.
void Tleser::linie(char tag)
{
    const bool dreid = tag == '3';
    const auto [_, x1, y1, z1, x2, y2, z2] = saetze::linie_lesen(s, format(), tag);
    // A line far outside the drawing space is left out without a word.
    auto innen = [this](double x, double y) {
        // The limits hold for coordinates without the zoom, so zoom_echt is divided out first.
        // With zoom_echt 2, an x of 1.9e8 becomes 9.5e7 and passes, while 2e8 becomes exactly 1e8
        // and fails, as the comparisons are strict. NaN fails every comparison and is left out as
        // well.
        const double vx = x / zoom_echt, vy = y / zoom_echt;
        return -1e8 < vx && vx < 1e8 && -1e7 < vy && vy < 1e7;
    };
    if (!innen(x1, y1) || !innen(x2, y2)) return;
    int32_t p;
    if (tag == 'R') p = model::linie_einfuegen(attribute(), {x1, y1}, {x2, y2}, model::art_schraffurlinie);
    else if (tag == 'W') p = model::linie_einfuegen(attribute(), {x1, y1}, {x2, y2}, model::art_wandumriss);
    else if (tag == 'O') p = model::linie_einfuegen(attribute(), {x1, y1}, {x2, y2}, model::art_wandlinie);
    else p = model::linie3d_einfuegen(attribute(), x1, y1, dreid ? z1 : 0, x2, y2, dreid ? z2 : 0, anfang, ende);
    if (p) neues_element(p);
}

// Copies points 1 to n out of the shared buffers, which count from 1, into a list that counts from
// 0. Call it before anything else fills those buffers. A count of 0 or less gives an empty list;
// the max keeps a negative count from turning into a huge size in reserve.
std::vector<QPointF> Tleser::punkte(int32_t n)
{
    std::vector<QPointF> p;
    p.reserve(size_t(std::max(n, 0)));
    for (int32_t k = 1; k <= n; ++k) p.emplace_back(pw.polygonpunkte_x.lesen(k), pw.polygonpunkte_y.lesen(k));
    return p;
}

// Brings the hatch fields of a long record into the form of the drawing's tables. A texture number
// above the count read so far becomes 0, so the texture records have to stand before the elements
// that use them. A name without "()" gets that and the drawing's hatch number added, as
// schraffurdefinition does, so that both spellings meet in the list.
void Tleser::schraffurblock_pruefen(Tschraffurfelder& f)
{
    if (f.textur > pw.texturanzahl) f.textur = 0;
    if (!f.name.isEmpty()) {
        if (!f.name.contains(QStringLiteral("()"))) f.name += QStringLiteral("()") + pw.schraffurkennzahl;
        model::clrschraffurbezeichnung(f.name);
    }
}

// Gives the line style for the element and may empty the hatch name on the way. That happens only
// in files below version 9 read without neue_regeln: styles -99 to -1 clear the name, and styles
// below -100 are raised by 100, so -120 becomes -20. It has to run before schraffur_setzen, which
// would otherwise store and list the name.
int16_t Tleser::schraffurstil_anwenden(Tschraffurfelder& f)
{
    const int16_t st = strom.linienstil;
    if (version < 9 && !neue_regeln) {
        if (st >= -99 && st <= -1) f.name.clear();
        else if (st < -100) return int16_t(st + 100);
    }
    return st;
}

// Fills the hatch block of an element already in the store. The angle and texturwert are the
// reader's current values, not part of the element's own record. A short record takes only angle
// and transparency and leaves the other fields as the insertion made them.
void Tleser::schraffur_setzen(model::Tschraffurblock& b, const Tschraffurfelder& f, bool lang, uint8_t transparenz)
{
    b.schraffurwinkel = schraffurwinkel;
    b.transparenz = transparenz;
    if (!lang) return;
    b.schraffurname = f.name;
    b.rand = f.rand;
    b.schraffurfarbe = f.farbe;
    b.texturnummer = int16_t(f.textur);
    b.texturwert = texturwert;
    b.texturfaktor = f.faktor;
    // Each hatch name in use is listed once, even when the file brought no definition for it; the
    // writer goes through this list to store the hatches.
    if (!f.name.isEmpty() &&
        std::find(pw.bildschraffurnamen.begin(), pw.bildschraffurnamen.end(), f.name) == pw.bildschraffurnamen.end())
        pw.bildschraffurnamen.push_back(f.name);
}

// The steps shared by arcs, polygons and Bézier curves: check the hatch fields, derive the style,
// insert, then fill the hatch block through the new position. The style has to be known before the
// insertion, as it goes in with the attributes.
void Tleser::bogen(bool lang)
{
    auto b = saetze::bogen_lesen(s, format(), lang);
    Tschraffurfelder& f = b.f;
    if (lang) schraffurblock_pruefen(f);
    model::Tattribute a = attribute();
    if (lang) a.linienstil = schraffurstil_anwenden(f);
    const int32_t p = model::bogen_einfuegen(a, {b.mx, b.my}, b.rx, b.ry, b.start, b.ende, b.drehung);
    // Position 0 means that nothing was inserted. Leaving here also keeps the hatch name out of
    // the drawing's list.
    if (!p) return;
    if (auto* d = model::bogen_datensatz(p)) schraffur_setzen(d->schraffur, f, lang, b.transparenz);
    neues_element(p);
}

void Tleser::polygon(bool spline, bool lang)
{
    auto satz = saetze::polygon_lesen(s, format(), spline, lang);
    Tschraffurfelder& f = satz.f;
    if (lang) schraffurblock_pruefen(f);
    model::Tattribute a = attribute();
    if (lang) a.linienstil = schraffurstil_anwenden(f);
    // The record gives only the count; the points themselves lie in the shared buffers and are
    // taken out before the insertion.
    const auto q = punkte(satz.anzahl);
    const int32_t p = spline ? model::spline_einfuegen(a, q, hintergrund) : model::polygon_einfuegen(a, q, hintergrund);
    if (!p) return;
    if (auto* d = model::polygon_datensatz(p)) {
        schraffur_setzen(d->schraffur, f, lang, satz.transparenz);
        if (spline) d->splinedefinition = satz.definition;
    }
    neues_element(p);
}

void Tleser::bezier(bool lang)
{
    auto b = saetze::bezier_lesen(s, format(), lang);
    Tschraffurfelder& f = b.f;
    if (lang) schraffurblock_pruefen(f);
    model::Tattribute a = attribute();
    if (lang) a.linienstil = schraffurstil_anwenden(f);
    const int32_t p =
        model::bezier_einfuegen(a, {b.x[0], b.y[0]}, {b.x[1], b.y[1]}, {b.x[2], b.y[2]}, {b.x[3], b.y[3]});
    if (!p) return;
    if (auto* d = model::bezier_datensatz(p)) schraffur_setzen(d->schraffur, f, lang, b.transparenz);
    neues_element(p);
}

// A gradient is kept as a polygon record, so its transparency is set through polygon_datensatz.
// The first colour goes in as the element colour, the second as an argument of its own.
void Tleser::verlauf()
{
    const auto [n, code, parameter, f1, f2, transparenz] = saetze::verlauf_lesen(s, format());
    const int32_t p = model::verlauf_einfuegen(attribute(f1), code, f2, punkte(n), parameter);
    if (!p) return;
    if (auto* d = model::polygon_datensatz(p)) d->schraffur.transparenz = transparenz;
    neues_element(p);
}

void Tleser::kotensatz()
{
    auto& b = pw.bemassungseinstellungen;
    const double bezug = s.float64_endlich();
    const uint8_t stil = s.byte();
    // Remembered for the look ahead: the three bytes from here tell whether a separator or the
    // symbol size follows.
    const qsizetype vor_groesse = s.position();
    b.bezugshoehe = bezug;
    b.textstil = stil;
    // Older files have no symbol size: then the separator follows at once.
    if (s.rest() >= 3 && s.daten().mid(vor_groesse, 3) == QByteArray(satztrenner, 3)) {
        b.symbolgroesse = 4;
        return; // the separator is read as a record of its own
    }
    const double groesse_wert = s.float64_endlich();
    // A size outside 0.01 to 100 is accepted only when the separator comes right after it. A 0
    // followed by the separator is therefore kept as 0; without it the file counts as broken.
    if (!(groesse_wert >= 0.01 && groesse_wert <= 100)) {
        // Out of the range the older reading would have accepted; a value
        // written by a current writer is still followed by its separator.
        if (!(s.rest() >= 3 && s.daten().mid(s.position(), 3) == QByteArray(satztrenner, 3))) defekt("Kotensatz");
    }
    b.symbolgroesse = groesse_wert;
    trenner_pruefen();
}

void Tleser::bemassung(bool kurz)
{
    auto& b = pw.bemassungseinstellungen;
    const saetze::Tbemassungssatz satz = saetze::bemassung_lesen(s, format(), kurz, b);
    const auto& p = satz.p;
    const uint8_t typ = satz.typ, darstellung = satz.darstellung;
    const double tx = satz.tx, ty = satz.ty;
    // Long records below version 8 leave these two settings at 0. This happens before the
    // insertion, not after it.
    if (!kurz && version < 8) {
        b.keine_nullen = 0;
        b.ohne_masslinie = 0;
    }
    const int32_t pos = model::bemassung_einfuegen(attribute(), typ, {p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]},
                                                   {p[6], p[7]}, {tx, ty});
    // The texts before and after the number come from an earlier record and belong to this
    // dimension alone. They are cleared even when the insertion fails, or the next dimension would
    // inherit them.
    const QString vor = vortext, nach = nachtext;
    vortext.clear();
    nachtext.clear();
    if (!pos) return;
    if (auto* m = model::bemassung_datensatz(pos)) {
        m->masszahltext = satz.masszahl;
        // Types from 12 on keep the value read. Below that only type 2 with value 1 keeps it: type
        // 2 with 3 gives 0, and type 5 with 1 gives 0 too.
        if (typ >= 12)
            m->darstellungsart = darstellung;
        else
            m->darstellungsart = (typ == 2 && darstellung == 1) ? 1 : 0;
        m->vortext = vor;
        m->nachtext = nach;
        if (!kurz && (typ == 12 || typ == 13)) m->bezug_nicht_addieren = kotenbezug;
    }
    neues_element(pos);
}

void Tleser::text()
{
    const auto [x, y, g1, g2, w, st, inhalt, schrift] = saetze::text_lesen(s, format());
    const model::Ttextangaben t{inhalt, schrift, g1, g2, w, st[0], st[1], st[2], st[3], st[4], st[5]};
    if (const int32_t p = model::text_einfuegen(attribute(), {x, y}, t)) neues_element(p);
}

void Tleser::fliesstext()
{
    saetze::Tfliesssatz t = saetze::fliesstext_lesen(s, format());
    uint8_t ausrichtung = t.ausrichtung;
    // Before version 5 an alignment of 0 stands for what is now 4; from version 5 on, 0 is kept.
    if (version < 5 && ausrichtung == 0) ausrichtung = 4;
    // Lines 1..n; entry 0 is not used.
    t.zeilen.insert(t.zeilen.begin(), QString());
    t.formate.insert(t.formate.begin(), QString());
    // The fliess_ values are reader state; the writer puts their record right before each text
    // block.
    const model::Tfliesstextangaben f{t.schrift,     t.breite,        t.groesse,    t.winkel,     ausrichtung,
                                      fliess_farbe2, fliess_code,     fliess_richtung, fliess_tiefe, fliess_abstand};
    if (const int32_t p = model::fliesstext_einfuegen(attribute(), {t.x, t.y}, f, t.zeilen, t.formate))
        neues_element(p);
}

void Tleser::gruppe_anfang()
{
    const saetze::Tgruppensatz g = saetze::gruppe_lesen(s, format());
    const auto& r = g.rahmen;
    const int32_t p = model::gruppenanfang_einfuegen(attribute(), r.min_x, r.min_y, r.max_x, r.max_y, g.name);
    // A start that cannot be inserted ends the whole read. Were it only skipped, the members would
    // lose their group and its end record would find no partner.
    if (!p) defekt("Gruppe");
    ++offene_gruppen;
    neues_element(p);
}

void Tleser::gruppe_ende()
{
    saetze::ende_lesen(s, format());
    // An end without an open group is read, so the stream stays in step, and then dropped.
    if (offene_gruppen <= 0) return;
    --offene_gruppen;
    const int32_t p = model::gruppenende_einfuegen(pw.undoschritt);
    if (!p) defekt("Gruppe");
    neues_element(p);
    // The box comes from the members read, not from the "G" record.
    model::gruppenrahmen_berechnen(p);
}

void Tleser::bild(bool achsparallel)
{
    const auto [_, p0x, p0y, p1x, p1y, p2x, p2y] = saetze::ecken_lesen(s, format(), achsparallel);
    const QByteArray png = s.blob();
    const uint8_t transparent = version >= 3 ? s.byte() : 0;
    trenner_pruefen();
    // The fill mark came with version 6 and has a separator of its own; older pictures are always
    // of the plain kind.
    uint8_t fuell = 0;
    if (version >= 6) {
        fuell = s.byte();
        trenner_pruefen();
    }
    // Decoded only to see that the bytes are a picture. The element keeps the bytes as they stand
    // in the file.
    if (bild_dekodieren(png).isNull()) defekt("Bild");
    const int32_t p = model::bild_einfuegen(attribute(), fuell ? model::art_fuellbild : model::art_bild, png,
                                            {p0x, p0y}, {p1x, p1y}, {p2x, p2y}, transparent);
    if (!p) return;
    // Kept for alphabild, whose record names no element and belongs to the last picture inserted.
    letztes_bild = p;
    neues_element(p);
}

void Tleser::bild_alt_datei()
{
    // The file holds two x and two y values, enough for a picture parallel to the axes. From 0, 0,
    // 10, 5 come the corners (0,0), (10,0) and (0,5).
    const double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p2y = koordinate();
    const QString name = s.kurztext();
    // The picture file lies in the drawing's folder; nothing outside it is read.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        ordner.isEmpty())
        return;
    const QString pfad = render::datei_ohne_gross_klein(QDir(ordner).filePath(name));
    if (QFileInfo(pfad).dir().absolutePath() != QDir(ordner).absolutePath()) return;
    QFile f(pfad);
    // A picture file that is absent or cannot be read costs only this element; the rest of the
    // drawing is still loaded.
    if (!f.exists() || !platform::datei_zum_lesen_oeffnen(f)) return;
    QByteArray daten = f.read(256 << 20);
    const QImage b = bild_dekodieren(daten);
    if (b.isNull()) return;
    // PNG data is stored as read; every other format is encoded anew, so that the store receives
    // PNG.
    if (!daten.startsWith("\x89PNG")) daten = model::bild_als_png(b);
    const int32_t p =
        model::bild_einfuegen(attribute(), model::art_bild, daten, {p0x, p0y}, {p1x, p0y}, {p0x, p2y}, 0);
    if (!p) return;
    letztes_bild = p;
    neues_element(p);
}

void Tleser::bild_roh(bool achsparallel)
{
    const auto [_, p0x, p0y, p1x, p1y, p2x, p2y] = saetze::ecken_lesen(s, format(), achsparallel);
    const int w = s.uint16(), h = s.uint16();
    // Checked before the image is allocated: 100 by 50 pixels need 15000 bytes. The widening to
    // qsizetype matters, since 65535 by 65535 by 3 does not fit into 32 bits.
    if (qsizetype(w) * h * 3 > s.rest()) defekt("Bildgröße");
    QImage bild(w, h, QImage::Format_BGR888);
    if (w > 0 && h > 0 && bild.isNull()) defekt("Bildspeicher");
    // The rows lie in the file from bottom to top. They are copied one by one because QImage pads
    // its rows to four bytes: 5 pixels are 15 bytes in the file but 16 in the image.
    for (int y = h - 1; y >= 0; --y) {
        const QByteArray zeile = s.bytes(qsizetype(w) * 3);
        if (w > 0) std::memcpy(bild.scanLine(y), zeile.constData(), size_t(w) * 3); // a null image has no rows
    }
    trenner_pruefen();
    // An empty picture makes no element. The return comes after the separator, so the next record
    // starts at the right place.
    if (w == 0 || h == 0) return;
    const int32_t p =
        model::bild_einfuegen(attribute(), model::art_bild, model::bild_als_png(bild), {p0x, p0y}, {p1x, p1y}, {p2x, p2y}, 0);
    if (!p) return;
    letztes_bild = p;
    neues_element(p);
}

void Tleser::alphabild()
{
    s.int32(); // length of the picture blob, not needed
    // A Windows bitmap file; its own header gives its size.
    if (s.rest() < 54) defekt("Alphabild");
    const qsizetype beginn = s.position();
    if (s.byte() != 'B' || s.byte() != 'M') defekt("Alphabild");
    const uint32_t laenge = uint32_t(s.int32());
    // The length in the bitmap header counts from the letters B and M. Two letters and four length
    // bytes have been read by now, hence the 6 added to the rest.
    if (laenge < 54 || laenge > uint32_t(s.rest() + 6)) defekt("Alphabild");
    // Back to the start of the bitmap, since the decoder needs the header too.
    s.setzen(beginn);
    const QByteArray bmp = s.bytes(laenge);
    trenner_pruefen();
    QImage alpha = bild_dekodieren(bmp, "BMP");
    if (alpha.isNull()) defekt("Alphabild");
    // The mask is used only when the last picture lies behind erste_position and within the
    // element count. Otherwise the record has been read and has no effect.
    if (letztes_bild <= erste_position || letztes_bild > pw.objektanzahl) return;
    model::bitmap_alphakanal_setzen(letztes_bild, alpha.convertToFormat(QImage::Format_Grayscale8));
}

void Tleser::metafile(bool achsparallel)
{
    const saetze::Tmetafilesatz m = saetze::metafile_lesen(s, format(), achsparallel);
    const auto [_, p0x, p0y, p1x, p1y, p2x, p2y] = m.e;
    const QByteArray& daten = m.daten;
    if (!metafile_erkennen(daten)) defekt("Metafile");
    // Each metafile begins an undo step of its own, with everything after it.
    model::schritt_beginnen();
    if (const int32_t p = model::metafile_einfuegen(attribute(), daten, {p0x, p0y}, {p1x, p1y}, {p2x, p2y}))
        neues_element(p);
}

} // namespace files::intern
