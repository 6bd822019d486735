// The ZKX drawing-file reader: a little-endian binary header (sheet, pens,
// layer names, settings) followed by tagged element records up to "Z".
// Coordinates are millimetres relative to the sheet's origin.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cmath>

#include "files/einheiten.h"
#include "files/dateiwerte.h"
#include "files/fremdzeichnung.h"
#include "files/fremdzeichnung_intern.h"
#include "model/objektspeicher.h"
#include "files/zeichnungsdatei_leser.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "render/schraffurdefinition.h"
#include "platform/sicher_schreiben.h"

namespace files {

namespace {

using namespace fremd;

// Reads one file in a single pass: the header, then one record per tag byte until "Z". The tags E,
// C, P and S only change lauf's current values, which later element records pick up through
// lauf.attribute(), so records must be handled in file order. No record is skipped by length: each
// method has to consume its fields exactly, even those it drops, or the next byte is taken for a
// wrong tag. The object keeps a reference to lauf, which must outlive it.
class Tzkx {
public:
    Tzkx(const QByteArray& daten, QString ordner, Tlauf& lauf) : s(daten), ordner(std::move(ordner)), lauf(lauf) {}

    void lesen()
    {
        // A wrong signature throws here, before schritt_beginnen has run.
        kopf();
        model::schritt_beginnen();
        for (;;) {
            lauf.fortschritt(s.position(), s.groesse());
            if (s.am_ende()) defekt("Ende fehlt");
            if (!satz(s.byte())) break;
        }
        gruppen_reparieren();
    }

private:
    double koordinate()
    {
        // Finite first: a NaN would pass the limit below, as comparisons with it are false.
        const double v = s.float64_endlich();
        if (std::fabs(v) > koordinatengrenze) defekt("Koordinate zu groß");
        return v;
    }
    // Each call reads eight bytes, so calls must stand in the order of the file's fields. Separate
    // declarators are evaluated left to right, the arguments of one function call in no fixed
    // order.
    double px() { return pw.blatt_x + koordinate(); }
    double py() { return pw.blatt_y + koordinate(); }
    float winkel()
    {
        const float v = s.float32_endlich();
        if (std::fabs(v) > 1e7f) defekt("Winkel ungültig");
        return v;
    }
    float groesse()
    {
        const float v = s.float32_endlich();
        if (std::fabs(v) > groessengrenze) defekt("Größe ungültig");
        return v;
    }

    void kopf()
    {
        // The length test comes first, since the byte access and the jump to 9 both need enough
        // data. The signature has the form of a short string: length 3, then ZKX.
        if (s.groesse() < 9 || uint8_t(s.daten()[0]) != 3 || s.daten().mid(1, 3) != "ZKX") throw Tfremde_signatur{};
        s.setzen(9);
        s.kurztext(); // title
        const int breite = s.uint16(), hoehe = s.uint16();
        const bool quer = s.byte() != 0;
        const int hr1 = s.uint16(), hr2 = s.uint16();
        const int br1 = s.uint16(), br2 = s.uint16();
        // The stored size is that of the unturned sheet. With breite 210, hoehe 297 and all
        // margins 5, a turned sheet becomes 287 by 200, an unturned one 200 by 287.
        if (quer)
            lauf.blatt_setzen(hoehe - br1 - br2, breite - hr1 - hr2);
        else
            lauf.blatt_setzen(breite - br1 - br2, hoehe - hr1 - hr2);

        const int stifte = s.byte();
        // Every width is read and checked, but only the first eight are kept, in ten-thousandths:
        // 0.25 becomes 2500. With lauf.zuladen set, the present widths stay.
        for (int k = 1; k <= stifte; ++k) {
            const double mm = s.float64_endlich();
            if (mm < 0 || mm > 1000) defekt("Stiftbreite ungültig");
            if (k <= 8 && !lauf.zuladen) pw.stiftbreiten[size_t(k)] = platform::runden(mm * 10000);
        }

        std::array<QString, 65> namen;
        const int ebenen = s.uint16();
        for (int l = 1; l <= ebenen; ++l) {
            const QString name = s.kurztext();
            s.ueberspringen(2);
            // Names beyond 64 are read and dropped. An empty name for layer 3 becomes text 60042
            // followed by 3.
            if (l <= 64) namen[size_t(l)] = name.isEmpty() ? platform::stringtabelle(60042) + QString::number(l)
                                                           : name;
        }
        lauf.ebenen_setzen(namen);
        const int aktuell = s.byte();
        if (!lauf.zuladen) lauf.ebene_waehlen(aktuell);
        s.ueberspringen(74);
        einstellungen();
    }

    void einstellungen()
    {
        // The whole block is read before the early return for lauf.zuladen, because the first
        // record tag follows directly behind it.
        const uint8_t einheit = s.byte();
        const double faktor = s.float64_endlich();
        const uint8_t automatisch = s.byte();
        s.ueberspringen(1 + 1 + 3); // terminator kind, decimals, three signs: of the last dimension drawn only
        const double massstab = s.float64_endlich();
        s.ueberspringen(2 + 1);
        const uint8_t zoll_dezimal = s.byte();
        s.ueberspringen(4);
        const double stiftbreite = s.float64_endlich();
        const double stiftnummer = s.float64_endlich();
        s.ueberspringen(3 * 8); // text heights and a further value: of the last dimension drawn only
        const double pfeilabstand = s.float64_endlich();
        s.ueberspringen(8 + 2);
        if (lauf.zuladen) return;
        if (einheit_gueltig(einheit)) {
            pw.einheit = einheit;
            pw.einheitenname = einheitenname_von(einheit);
        }
        if (faktor > 0) pw.einheitenfaktor = faktor;
        dateiwerte.masstext_automatisch = automatisch ? 1 : 0;
        // Like the other settings here, a scale out of range does not make the file broken; the
        // previous value stays.
        if (massstab >= 0.0001 && massstab <= 1e9) pw.massstab = massstab;
        pw.bemassungseinstellungen.englisch_dezimal = zoll_dezimal ? 1 : 0;
        if (stiftbreite >= 0 && stiftbreite <= 1000) dateiwerte.masslinien_stiftbreite = stiftbreite;
        if (stiftnummer >= 0 && stiftnummer <= 1000) dateiwerte.masslinien_stiftnummer = stiftnummer;
        if (std::fabs(pfeilabstand) <= 1000) pw.masspfeil_abstand = pfeilabstand;
    }

    // One record; false after "Z".
    bool satz(uint8_t tag)
    {
        switch (tag) {
        // Higher numbers land on the last layer: 200 selects 64.
        case 'E': lauf.ebene_waehlen(std::min<int>(s.byte(), 64)); break;
        case 'C': lauf.strom.farbe = TColor(s.int32()); break;
        case 'P': {
            // A pen the drawing has not is pen 0.
            const int p = s.byte();
            lauf.strom.stift = uint8_t(p <= model::stiftanzahl ? p : 0);
            break;
        }
        case 'S': lauf.strom.linienstil = s.byte(); break;
        case 'L':
        case 'R':
        case 'W':
        case 'O': linie(char(tag)); break;
        case 'K': bezier(); break;
        case 'F': punktliste(false); break;
        case 'A': punktliste(true); break;
        case 'V': verlauf(); break;
        case 'B': bogen(); break;
        case 'M': bemassung(); break;
        case 'T': text(); break;
        case 'D': fliesstext(false); break;
        case 'd': fliesstext(true); break;
        case 'G': gruppe(false); break;
        case 'g': gruppe(true); break;
        case 'Y': gruppe_ende(); break;
        case 'I': bild(); break;
        case 'Z': return false;
        default: break; // not a tag: the next byte is read as one
        }
        return true;
    }

    // Style 255 fills an area.
    int16_t flaechenstil() const { return lauf.strom.linienstil == 255 ? int16_t(-1) : lauf.strom.linienstil; }
    static QPointF welt(double x, double y) { return Tlauf::welt(x, y); }

    void linie(char tag)
    {
        const double x1 = px(), y1 = py(), x2 = px(), y2 = py();
        const model::Tobjektart art = tag == 'R'   ? model::art_schraffurlinie
                                      : tag == 'W' ? model::art_wandumriss
                                      : tag == 'O' ? model::art_wandlinie
                                                   : model::art_linie;
        lauf.neues_element(model::linie_einfuegen(lauf.attribute(), welt(x1, y1), welt(x2, y2), art));
    }

    void bezier()
    {
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = px();
            y[k] = py();
        }
        // File order: start, end, control at the start, control at the end.
        const int32_t p = lauf.neues_element(model::bezier_einfuegen(
            lauf.attribute(flaechenstil()), welt(x[0], y[0]), welt(x[2], y[2]), welt(x[3], y[3]), welt(x[1], y[1])));
        if (p) Tlauf::flaeche_klaeren(p);
    }

    std::vector<QPointF> punkte(int32_t n)
    {
        // A point takes 16 bytes, two doubles. Comparing with the rest first lets a false count
        // fail before memory is reserved: 1000 points need 16000 bytes.
        if (qsizetype(n) * 16 > s.rest()) defekt("Punktanzahl zu groß");
        std::vector<QPointF> q;
        q.reserve(size_t(n));
        for (int32_t k = 1; k <= n; ++k) {
            // x has to be read in its own statement; px() and py() as arguments of one call could
            // swap the two.
            const double x = px();
            q.push_back(welt(x, py()));
        }
        return q;
    }

    void punktliste(bool spline)
    {
        const auto q = punkte(s.uint16());
        // A file's polygon has no background.
        const int32_t p = lauf.neues_element(spline ? model::spline_einfuegen(lauf.attribute(), q)
                                                    : model::polygon_einfuegen(lauf.attribute(flaechenstil()), q));
        if (p) Tlauf::flaeche_klaeren(p);
    }

    void verlauf()
    {
        const int32_t n = s.uint16();
        const uint8_t art = s.byte();
        const TColor f1 = TColor(s.int32()), f2 = TColor(s.int32());
        const auto q = punkte(n);
        model::Tattribute a = lauf.attribute();
        a.farbe = f1;
        // Kind 7 counts the points of its spline outline.
        const uint16_t parameter = saetze::verlauf_mit_parameter(art) ? uint16_t(n) : uint16_t(0);
        lauf.neues_element(model::verlauf_einfuegen(a, art, f2, q, parameter));
    }

    void bogen()
    {
        const double mx = px(), my = py();
        // Radii are lengths, so they get the coordinate limit but not the sheet's origin.
        const double rx = koordinate(), ry = koordinate();
        const float a = winkel(), e = winkel(), d = winkel();
        const int32_t p =
            lauf.neues_element(model::bogen_einfuegen(lauf.attribute(flaechenstil()), welt(mx, my), rx, ry, a, e, d));
        if (p) Tlauf::flaeche_klaeren(p);
    }

    void bemassung()
    {
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = px();
            y[k] = py();
        }
        int typ = s.byte();
        const double zusatz = s.float64_endlich();
        const QString masszahl = s.kurztext();
        s.kurztext();
        s.kurztext();
        // Type 10 is treated as 14. The swap comes before the range check, so only 1 to 14 goes
        // on.
        if (typ == 10) typ = 14;
        if (typ < 1 || typ > 14) defekt("Bemaßungstyp ungültig");
        // The adder scales all but angles by the zoom; the record keeps the file's value.
        pw.bemassung_zusatzwert = typ == 11 || pw.zoomfaktor == 0 ? zusatz : zusatz / pw.zoomfaktor;
        const int32_t p = model::bemassung_einfuegen(lauf.attribute(), uint8_t(typ), welt(x[0], y[0]), welt(x[1], y[1]),
                                                     welt(x[2], y[2]), welt(x[3], y[3]), {0, 0});
        if (!p) return;
        if (auto* m = model::bemassung_datensatz(p)) m->masszahltext = masszahl;
        lauf.neues_element(p);
    }

    void text()
    {
        const double x = px(), y = py();
        const float g = groesse();
        // The value is dropped, so it may be non-finite without breaking the file.
        s.float32(); // width factor
        const float w = winkel();
        // Only the value 1 switches a style on; 2 counts as off. The three declarators keep the
        // byte order of the file.
        const bool fett = s.byte() == 1, kursiv = s.byte() == 1, unterstrichen = s.byte() == 1;
        s.ueberspringen(3);
        const QString inhalt = s.kurztext();
        const QString schrift = s.kurztext();
        // The text is handed over through pw: Tlauf::fliesstext gets the line count 1, and lines
        // count from 1.
        pw.fliesstext_zeilen[1] = inhalt;
        pw.fliesstext_formate[1] = Tlauf::stilzeichen(inhalt, fett, kursiv, unterstrichen);
        model::Tfliesstextangaben f;
        f.schriftart = schrift;
        f.groesse = g;
        f.winkel = w;
        const int32_t p = lauf.neues_element(Tlauf::fliesstext(lauf.attribute(), welt(x, y), f, 1));
        if (p) Tlauf::textbreite_setzen(p, 1, schrift, g, w);
    }

    void fliesstext(bool lang)
    {
        const double x = px(), y = py();
        const float g = groesse(), breite = groesse();
        if (lang) s.ueberspringen(4);
        const float w = winkel();
        const uint8_t ausrichtung = s.byte();
        const int n = s.byte();
        const QString schrift = s.kurztext();
        // Text and format alternate line by line. With n = 0 nothing is read and the old entries
        // in pw stay, but the count passed on is 0.
        for (int k = 1; k <= n; ++k) {
            pw.fliesstext_zeilen[k] = s.kurztext();
            pw.fliesstext_formate[k] = s.kurztext();
        }
        model::Tfliesstextangaben f;
        f.schriftart = schrift;
        f.breite = breite;
        f.groesse = g;
        f.winkel = w;
        f.ausrichtung = ausrichtung;
        f.zeilenabstand = 100;
        lauf.neues_element(Tlauf::fliesstext(lauf.attribute(), welt(x, y), f, n));
    }

    void gruppe(bool lang)
    {
        model::Trechteck r;
        // Separate statements keep the file's order. The sheet's origin is not added to this
        // frame; gruppe_ende calls gruppenrahmen_berechnen once the members are there.
        r.min_x = koordinate();
        r.min_y = koordinate();
        r.max_x = koordinate();
        r.max_y = koordinate();
        const QString name = s.kurztext();
        if (lang) {
            s.ueberspringen(4);
            for (int k = 0; k < 4; ++k)
                s.float64();
        }
        // Counted only when the start was really inserted, so that later ends match starts that
        // exist.
        if (lauf.neues_element(
                model::gruppenanfang_einfuegen(lauf.attribute(), r.min_x, r.min_y, r.max_x, r.max_y, name)))
            ++offene_gruppen;
    }

    void gruppe_ende()
    {
        // An end without an open start is ignored; inserting it would close a group that never
        // began.
        if (offene_gruppen <= 0) return;
        // If the insertion fails the count stays, and gruppen_reparieren tries again after "Z".
        if (const int32_t p = lauf.neues_element(model::gruppenende_einfuegen(pw.undoschritt))) {
            --offene_gruppen;
            model::gruppenrahmen_berechnen(p);
        }
    }

    void gruppen_reparieren()
    {
        if (offene_gruppen <= 0) return;
        platform::meldung(platform::stringtabelle(63015) + QStringLiteral("\r\n") + platform::stringtabelle(63016) +
                              QString::number(offene_gruppen),
                          platform::Meldungsart::fehler);
        platform::meldung(platform::stringtabelle(63017), platform::Meldungsart::information);
        // One end per group still open: G, G, Y, Z leaves a count of 1 and adds one end.
        while (offene_gruppen > 0) {
            const int32_t p = lauf.neues_element(model::gruppenende_einfuegen(pw.undoschritt));
            // Without this break a failing insertion would repeat forever, since the count would
            // not fall.
            if (!p) break;
            model::gruppenrahmen_berechnen(p);
            --offene_gruppen;
        }
    }

    // A picture file named relative to the drawing's folder, never outside it.
    QString bildpfad(const QString& name) const
    {
        QString n = name;
        // Before the tests below, so that names written with backslashes are judged in the same
        // form.
        n.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The colon test also refuses "C:/a.png", which isAbsolutePath takes for relative on
        // Linux.
        if (n.isEmpty() || ordner.isEmpty() || QDir::isAbsolutePath(n) || n.contains(QLatin1Char(':'))) return {};
        const QString basis = QFileInfo(ordner).canonicalFilePath();
        if (basis.isEmpty()) return {};
        const QString pfad = render::datei_ohne_gross_klein(QDir(basis).filePath(QDir::cleanPath(n)));
        // Resolves links and gives an empty string for a missing file, so the folder test sees the
        // real place.
        const QString echt = QFileInfo(pfad).canonicalFilePath();
        // The added slash matters: with the folder /plan, the file /plan2/a.png would otherwise
        // pass.
        if (echt.isEmpty() || !echt.startsWith(basis + QLatin1Char('/'))) return {};
        return echt;
    }

    void bild()
    {
        const double x1 = px(), y1 = py(), x2 = px(), y2 = py();
        const QString name = s.kurztext();
        // The size is in the record in both cases, but only a picture without a name has its bytes
        // following.
        const int32_t groesse_daten = s.int32();
        QImage b;
        if (name.isEmpty()) {
            if (groesse_daten < 0 || groesse_daten > s.rest()) defekt("Bildgröße ungültig");
            b = intern::bild_dekodieren(s.bytes(groesse_daten), "PNG");
            // Embedded data that cannot be decoded breaks the file, whereas a named picture that
            // fails is only listed in ausgelassene_bilder and reading goes on.
            if (b.isNull()) defekt("Bild defekt");
        } else {
            const QString pfad = bildpfad(name);
            if (!pfad.isEmpty()) {
                QFile f(pfad);
                if (platform::datei_zum_lesen_oeffnen(f) && f.size() <= (qint64(256) << 20))
                    b = intern::bild_dekodieren(f.readAll(), "PNG");
            }
            if (b.isNull()) {
                lauf.ausgelassene_bilder << name;
                return;
            }
        }
        // Corners as the file gives them: a picture takes no view offset.
        model::Tattribute a = lauf.attribute();
        a.farbe = 0;
        // Two opposite corners become three: (10, 20) and (50, 80) give (10, 20), (50, 20) and
        // (10, 80).
        lauf.neues_element(
            model::bild_einfuegen(a, model::art_bild, model::bild_als_png(b), {x1, y1}, {x2, y1}, {x1, y2}, 0));
    }

    Tlesestrom s;
    QString ordner;
    Tlauf& lauf;
    // Starts inserted minus ends inserted; it cannot fall below 0, as gruppe_ende stops there.
    int offene_gruppen = 0;
};

} // namespace

// Reads from memory; the folder is only needed to resolve picture names, and with an empty one
// bildpfad refuses each name.
bool zkx_daten_lesen(const QByteArray& daten, const QString& ordner)
{
    return fremd::im_rahmen(pw.zuladen_aktiv != 0, false, [&](fremd::Tlauf& lauf) {
        lauf.strom.unterebene = 1;
        Tzkx(daten, ordner, lauf).lesen();
    });
}

bool zkx_laden(const QString& dateiname)
{
    QByteArray daten;
    // An unreadable file returns before im_rahmen is entered.
    if (!fremd::datei_lesen(dateiname, daten)) return false;
    return zkx_daten_lesen(daten, QFileInfo(dateiname).absolutePath());
}

} // namespace files
