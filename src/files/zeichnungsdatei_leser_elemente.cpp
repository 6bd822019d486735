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
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/projektdaten.h"
#include "model/schraffurname.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"

namespace files::intern {

void Tleser::linie(char tag)
{
    const bool dreid = tag == '3';
    const double x1 = koordinate(), y1 = koordinate();
    const double z1 = dreid ? koordinate() : 0;
    const double x2 = koordinate(), y2 = koordinate();
    const double z2 = dreid ? koordinate() : 0;
    trenner_pruefen();
    // A line far outside the drawing space is left out without a word.
    auto innen = [this](double x, double y) {
        const double vx = x / zoom_echt, vy = y / zoom_echt;
        return -1e8 < vx && vx < 1e8 && -1e7 < vy && vy < 1e7;
    };
    if (!innen(x1, y1) || !innen(x2, y2)) return;
    const int16_t stil = pw.aktueller_linienstil;
    bool ok;
    if (dreid)
        ok = model::linie3d_hinzufuegen(pw.linienfarbe, x1, y1, z1, x2, y2, z2);
    else
        ok = model::linie_hinzufuegen(pw.linienfarbe, x1, y1, x2, y2);
    // The adder raises a style below 1 for the line; the stream's style holds on.
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    const int32_t p = pw.einfuegeposition;
    if (tag == 'R') model::objektart_setzen(p, model::art_schraffurlinie);
    else if (tag == 'W') model::objektart_setzen(p, model::art_wandumriss);
    else if (tag == 'O') model::objektart_setzen(p, model::art_wandlinie);
    else model::linienenden_setzen(p, anfang, ende);
    neues_element();
}

Tleser::Tschraffurfelder Tleser::schraffurblock()
{
    Tschraffurfelder f;
    f.name = s.kurztext();
    f.rand = s.byte();
    f.farbe = TColor(s.int32());
    if (sig == Tsignatur::zei01) {
        f.texturnummer = s.uint16();
        f.texturfaktor = s.byte();
        if (f.texturnummer > pw.texturanzahl) f.texturnummer = 0;
    }
    if (!f.name.isEmpty()) {
        if (!f.name.contains(QStringLiteral("()"))) f.name += QStringLiteral("()") + pw.schraffurkennzahl;
        model::clrschraffurbezeichnung(f.name);
    }
    return f;
}

int16_t Tleser::schraffurstil_anwenden(Tschraffurfelder& f)
{
    const int16_t vorher = pw.aktueller_linienstil;
    if (version < 9 && !neue_regeln) {
        const int16_t st = pw.aktueller_linienstil;
        if (st >= -99 && st <= -1) f.name.clear();
        else if (st < -100) pw.aktueller_linienstil = int16_t(st + 100);
    }
    return vorher;
}

void Tleser::schraffur_setzen(model::Tschraffurblock& b, const Tschraffurfelder& f, bool lang, uint8_t transparenz)
{
    b.schraffurwinkel = schraffurwinkel;
    b.transparenz = transparenz;
    if (!lang) return;
    b.schraffurname = f.name;
    b.rand = f.rand;
    b.schraffurfarbe = f.farbe;
    b.texturnummer = int16_t(f.texturnummer);
    b.texturwert = texturwert;
    b.texturfaktor = f.texturfaktor;
    if (!f.name.isEmpty() &&
        std::find(pw.bildschraffurnamen.begin(), pw.bildschraffurnamen.end(), f.name) == pw.bildschraffurnamen.end())
        pw.bildschraffurnamen.push_back(f.name);
}

void Tleser::bogen(bool lang)
{
    const double mx = koordinate(), my = koordinate();
    const double rx = koordinate(), ry = koordinate();
    const float start = winkel(), endw = winkel(), drehung = winkel();
    Tschraffurfelder f;
    if (lang) f = schraffurblock();
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    trenner_pruefen();
    const int16_t stil = lang ? schraffurstil_anwenden(f) : pw.aktueller_linienstil;
    const bool ok = model::bogen_hinzufuegen(pw.linienfarbe, mx, my, rx, ry, start, endw, drehung);
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    if (auto* b = model::bogen_datensatz(pw.einfuegeposition)) schraffur_setzen(b->schraffur, f, lang, transparenz);
    neues_element();
}

void Tleser::punkte_lesen(int32_t n)
{
    if (qsizetype(n) * 16 > s.rest()) defekt("Punktanzahl zu groß");
    if (!pw.polygonpunkte_x.platz_fuer(n) || !pw.polygonpunkte_y.platz_fuer(n)) defekt("Punktpuffer");
    for (int32_t k = 1; k <= n; ++k) {
        pw.polygonpunkte_x[k] = koordinate();
        pw.polygonpunkte_y[k] = koordinate();
    }
}

void Tleser::polygon(bool spline, bool lang)
{
    const int32_t n = s.uint16();
    punkte_lesen(n);
    Tschraffurfelder f;
    if (lang) f = schraffurblock();
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    const uint8_t definition = (spline && version >= 7) ? s.byte() : 0;
    trenner_pruefen();
    const int16_t stil = lang ? schraffurstil_anwenden(f) : pw.aktueller_linienstil;
    pw.polygonpunktanzahl = n;
    const bool ok = spline ? model::spline_hinzufuegen(pw.linienfarbe) : model::polygon_hinzufuegen(pw.linienfarbe);
    pw.aktueller_linienstil = stil;
    pw.polygonpunktanzahl = 0;
    if (!ok) return;
    if (auto* d = model::polygon_datensatz(pw.einfuegeposition)) {
        schraffur_setzen(d->schraffur, f, lang, transparenz);
        if (spline) d->splinedefinition = definition;
    }
    neues_element();
}

void Tleser::bezier(bool lang)
{
    double k[8];
    for (double& v : k)
        v = koordinate();
    Tschraffurfelder f;
    if (lang) f = schraffurblock();
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    trenner_pruefen();
    const int16_t stil = lang ? schraffurstil_anwenden(f) : pw.aktueller_linienstil;
    const bool ok = model::bezier_hinzufuegen(pw.linienfarbe, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
    pw.aktueller_linienstil = stil;
    if (!ok) return;
    if (auto* b = model::bezier_datensatz(pw.einfuegeposition)) schraffur_setzen(b->schraffur, f, lang, transparenz);
    neues_element();
}

void Tleser::verlauf()
{
    const int32_t n = s.uint16();
    const uint8_t code = s.byte();
    // Only these codes carry the parameter in the format.
    const bool mit_parameter = code == 7 || code == 57 || code == 107;
    const uint16_t parameter = mit_parameter ? s.uint16() : 0;
    const TColor f1 = TColor(s.int32()), f2 = TColor(s.int32());
    punkte_lesen(n);
    const uint8_t transparenz = transparenz_vorhanden() ? s.byte() : 0;
    trenner_pruefen();
    // The adder takes the vertex count from its own counter for kind 7.
    const bool art7 = code == 7 || code == 57 || code == 107;
    if (art7) {
        pw.verlaufspunktanzahl = n;
        pw.polygonpunktanzahl = parameter;
    } else {
        pw.polygonpunktanzahl = n;
    }
    const bool ok = model::verlauf_hinzufuegen(code, f1, f2, 0, 0);
    pw.polygonpunktanzahl = 0;
    pw.verlaufspunktanzahl = 0;
    if (!ok) return;
    if (auto* d = model::polygon_datensatz(pw.einfuegeposition)) {
        d->schraffur.transparenz = transparenz;
        d->verlaufsart = code;
        d->verlaufsparameter = parameter;
    }
    neues_element();
}

void Tleser::kotensatz()
{
    auto& b = pw.bemassungseinstellungen;
    const double bezug = s.float64_endlich();
    const uint8_t stil = s.byte();
    const qsizetype vor_groesse = s.position();
    b.bezugshoehe = bezug;
    b.textstil = stil;
    // Older files have no symbol size: then the separator follows at once.
    if (s.rest() >= 3 && s.daten().mid(vor_groesse, 3) == QByteArray(satztrenner, 3)) {
        b.symbolgroesse = 4;
        return; // the separator is read as a record of its own
    }
    const double groesse_wert = s.float64_endlich();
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
    double p[8];
    for (double& v : p)
        v = koordinate();
    const uint8_t typ = s.byte();
    if (typ > 14) defekt("Bemaßungstyp ungültig");
    const double tx = koordinate(), ty = koordinate();
    const QString masszahl = s.kurztext();
    b.begrenzungsart = s.byte();
    b.textlage = s.byte();
    b.schriftname = s.kurztext();
    if (b.schriftname.isEmpty()) b.schriftname = QStringLiteral("Arial");
    b.texthoehe = groesse();
    b.nachkommastellen = s.byte();
    b.begrenzungsgroesse = groesse();
    b.stift_begrenzung = s.byte(); // out of range: pen 3, by the adder
    b.masslinienueberstand = groesse();
    b.hilfslinienueberstand = groesse();
    b.hilfslinienlaenge = groesse();
    uint8_t darstellung = 0;
    if (!kurz) {
        b.toleranz_oben = s.kurztext();
        b.toleranz_unten = s.kurztext();
        b.toleranzhoehe = groesse();
        for (uint8_t* v : {&b.begrenzung_gefuellt, &b.zeichen_r, &b.zeichen_d, &b.zeichen_durchmesser,
                           &b.einheit_anzeigen, &b.gradzeichen, &b.zeichen_plusminus, &b.toleranz_nicht_hochstellen,
                           &b.zeichen_circa, &b.englisch_dezimal})
            *v = s.byte();
        if (version >= 8) {
            b.keine_nullen = s.byte();
            b.ohne_masslinie = s.byte();
            darstellung = s.byte();
        } else {
            b.keine_nullen = 0;
            b.ohne_masslinie = 0;
        }
    }
    trenner_pruefen();
    const bool ok = model::bemassung_hinzufuegen(typ, pw.linienfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                                                 tx, ty);
    const QString vor = vortext, nach = nachtext;
    vortext.clear();
    nachtext.clear();
    if (!ok) return;
    if (auto* m = model::bemassung_datensatz(pw.einfuegeposition)) {
        m->masspunkt1_x = p[0];
        m->masspunkt1_y = p[1];
        m->masspunkt2_x = p[2];
        m->masspunkt2_y = p[3];
        m->masspunkt3_x = p[4];
        m->masspunkt3_y = p[5];
        m->masspunkt4_x = p[6];
        m->masspunkt4_y = p[7];
        // A position the adder took as automatic stays automatic.
        if (tx != 0 && ty != 0) {
            m->textposition_x = tx;
            m->textposition_y = ty;
        }
        m->masstyp = typ;
        m->masszahltext = masszahl;
        if (typ >= 12)
            m->darstellungsart = darstellung;
        else
            m->darstellungsart = (typ == 2 && darstellung == 1) ? 1 : 0;
        m->vortext = vor;
        m->nachtext = nach;
        if (!kurz && (typ == 12 || typ == 13)) m->bezug_nicht_addieren = kotenbezug;
    }
    neues_element();
}

void Tleser::text()
{
    const double x = koordinate(), y = koordinate();
    const float g1 = groesse(), g2 = groesse(), w = winkel();
    uint8_t st[6];
    for (uint8_t& v : st)
        v = s.byte();
    const QString inhalt = s.kurztext();
    const QString schrift = s.kurztext();
    trenner_pruefen();
    if (!model::text_hinzufuegen(inhalt, schrift, x, y, g1, g2, w, st[0], st[1], st[2], st[3], st[4], st[5],
                                 pw.linienfarbe))
        return;
    neues_element();
}

void Tleser::fliesstext()
{
    const double x = koordinate(), y = koordinate();
    const float g = groesse(), breite = groesse(), w = winkel();
    uint8_t ausrichtung = s.byte();
    if (version < 5 && ausrichtung == 0) ausrichtung = 4;
    const int n = s.byte();
    const QString schrift = s.kurztext();
    for (int k = 1; k <= n; ++k) {
        pw.fliesstext_zeilen[k] = s.kurztext();
        pw.fliesstext_formate[k] = s.kurztext();
    }
    trenner_pruefen();
    if (!model::fliesstext_hinzufuegen(schrift, uint8_t(n), x, y, breite, g, w, ausrichtung, pw.linienfarbe,
                                       fliess_farbe2, fliess_code, fliess_richtung, fliess_tiefe, fliess_abstand))
        return;
    neues_element();
}

bool gruppenanfang_mit_rahmen(const model::Trechteck& r, const QString& name)
{
    pw.auswahlrahmen = r;
    pw.gruppenname = name;
    if (!model::gruppenanfang_hinzufuegen()) return false;
    if (auto* g = model::gruppe_datensatz(pw.einfuegeposition)) {
        g->min_x = r.min_x;
        g->min_y = r.min_y;
        g->max_x = r.max_x;
        g->max_y = r.max_y;
        g->name = name;
    }
    return true;
}

void Tleser::gruppe_anfang()
{
    model::Trechteck r;
    r.min_x = koordinate();
    r.min_y = koordinate();
    r.max_x = koordinate();
    r.max_y = koordinate();
    const QString name = s.kurztext();
    trenner_pruefen();
    if (!intern::gruppenanfang_mit_rahmen(r, name)) defekt("Gruppe");
    ++offene_gruppen;
    neues_element();
}

void Tleser::gruppe_ende()
{
    trenner_pruefen();
    if (offene_gruppen <= 0) return;
    --offene_gruppen;
    if (!model::gruppenende_hinzufuegen()) defekt("Gruppe");
    neues_element();
    // The box comes from the members read, not from the "G" record.
    model::gruppenrahmen_berechnen(pw.einfuegeposition);
}

void Tleser::bild(bool achsparallel)
{
    double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p1y, p2x, p2y;
    if (achsparallel) {
        p2y = koordinate();
        p1y = p0y;
        p2x = p0x;
    } else {
        p1y = koordinate();
        p2x = koordinate();
        p2y = koordinate();
    }
    const QByteArray png = s.blob();
    const uint8_t transparent = version >= 3 ? s.byte() : 0;
    trenner_pruefen();
    uint8_t fuell = 0;
    if (version >= 6) {
        fuell = s.byte();
        trenner_pruefen();
    }
    if (bild_dekodieren(png).isNull()) defekt("Bild");
    pw.fuellbitmap_neu = fuell ? 1 : 0;
    const bool ok = model::bitmap_aus_stream_hinzufuegen(pw.linienfarbe, png, p0x, p0y, p1x, p1y, p2x, p2y, transparent);
    pw.fuellbitmap_neu = 0;
    if (!ok) return;
    letztes_bild = pw.einfuegeposition;
    neues_element();
}

void Tleser::bild_alt_datei()
{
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
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    QByteArray daten = f.read(256 << 20);
    const QImage b = bild_dekodieren(daten);
    if (b.isNull()) return;
    if (!daten.startsWith("\x89PNG")) {
        daten.clear();
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        b.save(&puffer, "PNG", 85);
    }
    if (!model::bitmap_aus_stream_hinzufuegen(pw.linienfarbe, daten, p0x, p0y, p1x, p0y, p0x, p2y, 0)) return;
    letztes_bild = pw.einfuegeposition;
    neues_element();
}

void Tleser::bild_roh(bool achsparallel)
{
    double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p1y, p2x, p2y;
    if (achsparallel) {
        p2y = koordinate();
        p1y = p0y;
        p2x = p0x;
    } else {
        p1y = koordinate();
        p2x = koordinate();
        p2y = koordinate();
    }
    const int w = s.uint16(), h = s.uint16();
    if (qsizetype(w) * h * 3 > s.rest()) defekt("Bildgröße");
    QImage bild(w, h, QImage::Format_BGR888);
    if (w > 0 && h > 0 && bild.isNull()) defekt("Bildspeicher");
    for (int y = h - 1; y >= 0; --y) {
        const QByteArray zeile = s.bytes(qsizetype(w) * 3);
        if (w > 0) std::memcpy(bild.scanLine(y), zeile.constData(), size_t(w) * 3); // a null image has no rows
    }
    trenner_pruefen();
    if (w == 0 || h == 0) return;
    if (!model::bitmap_hinzufuegen(pw.linienfarbe, bild, p0x, p0y, p1x, p1y, p2x, p2y, 0)) return;
    letztes_bild = pw.einfuegeposition;
    neues_element();
}

void Tleser::alphabild()
{
    s.int32(); // length of the picture blob, not needed
    // A Windows bitmap file; its own header gives its size.
    if (s.rest() < 54) defekt("Alphabild");
    const qsizetype beginn = s.position();
    if (s.byte() != 'B' || s.byte() != 'M') defekt("Alphabild");
    const uint32_t laenge = uint32_t(s.int32());
    if (laenge < 54 || laenge > uint32_t(s.rest() + 6)) defekt("Alphabild");
    s.setzen(beginn);
    const QByteArray bmp = s.bytes(laenge);
    trenner_pruefen();
    QImage alpha = bild_dekodieren(bmp, "BMP");
    if (alpha.isNull()) defekt("Alphabild");
    if (letztes_bild <= erste_position || letztes_bild > pw.objektanzahl) return;
    model::bitmap_alphakanal_setzen(letztes_bild, alpha.convertToFormat(QImage::Format_Grayscale8));
}

void Tleser::metafile(bool achsparallel)
{
    double p0x = koordinate(), p0y = koordinate(), p1x = koordinate(), p1y, p2x, p2y;
    if (achsparallel) {
        p2y = koordinate();
        p1y = p0y;
        p2x = p0x;
    } else {
        p1y = koordinate();
        p2x = koordinate();
        p2y = koordinate();
    }
    const QByteArray daten = s.blob();
    trenner_pruefen();
    if (!metafile_erkennen(daten)) defekt("Metafile");
    // Each metafile begins an undo step of its own, with everything after it.
    model::schritt_beginnen();
    if (!model::metafile_hinzufuegen(pw.linienfarbe, daten, p0x, p0y, p1x, p1y, p2x, p2y)) return;
    neues_element();
}

} // namespace files::intern
