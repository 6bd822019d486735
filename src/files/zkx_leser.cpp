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

namespace files {

namespace {

using namespace fremd;

class Tzkx {
public:
    Tzkx(const QByteArray& daten, QString ordner, Tlauf& lauf) : s(daten), ordner(std::move(ordner)), lauf(lauf) {}

    void lesen()
    {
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
        const double v = s.float64_endlich();
        if (std::fabs(v) > koordinatengrenze) defekt("Koordinate zu groß");
        return v;
    }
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
        if (s.groesse() < 9 || uint8_t(s.daten()[0]) != 3 || s.daten().mid(1, 3) != "ZKX") throw Tfremde_signatur{};
        s.setzen(9);
        s.kurztext(); // title
        const int breite = s.uint16(), hoehe = s.uint16();
        const bool quer = s.byte() != 0;
        const int hr1 = s.uint16(), hr2 = s.uint16();
        const int br1 = s.uint16(), br2 = s.uint16();
        if (quer)
            lauf.blatt_setzen(hoehe - br1 - br2, breite - hr1 - hr2);
        else
            lauf.blatt_setzen(breite - br1 - br2, hoehe - hr1 - hr2);

        const int stifte = s.byte();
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
        case 'E': lauf.ebene_waehlen(std::min<int>(s.byte(), 64)); break;
        case 'C': pw.linienfarbe = TColor(s.int32()); break;
        case 'P': {
            // A pen the drawing has not is pen 0.
            const int p = s.byte();
            pw.aktueller_stift = uint8_t(p <= model::stiftanzahl ? p : 0);
            break;
        }
        case 'S': pw.aktueller_linienstil = s.byte(); break;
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

    // The adders raise a style below 1; the stream's style holds on.
    template <class F>
    bool hinzufuegen(int16_t stil, F adder)
    {
        const int16_t vorher = pw.aktueller_linienstil;
        pw.aktueller_linienstil = stil;
        const int32_t vor = pw.einfuegeposition;
        const bool ok = adder() && pw.einfuegeposition != vor;
        pw.aktueller_linienstil = vorher;
        if (ok) lauf.neues_element();
        return ok;
    }
    int16_t flaechenstil() const { return pw.aktueller_linienstil == 255 ? int16_t(-1) : pw.aktueller_linienstil; }

    void linie(char tag)
    {
        const double x1 = px(), y1 = py(), x2 = px(), y2 = py();
        const TColor f = pw.linienfarbe;
        hinzufuegen(pw.aktueller_linienstil, [&] {
            if (tag == 'R') return model::linie_art14_hinzufuegen(f, x1, y1, x2, y2);
            if (tag == 'W') return model::linie_art12_hinzufuegen(f, x1, y1, x2, y2);
            if (tag == 'O') return model::linie_art11_hinzufuegen(f, x1, y1, x2, y2);
            return model::linie_hinzufuegen(f, x1, y1, x2, y2);
        });
    }

    void bezier()
    {
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = px();
            y[k] = py();
        }
        // File order: start, end, control at the start, control at the end.
        if (hinzufuegen(flaechenstil(), [&] {
                return model::bezier_hinzufuegen(pw.linienfarbe, x[0], y[0], x[2], y[2], x[3], y[3], x[1], y[1]);
            }))
            Tlauf::flaeche_klaeren(pw.einfuegeposition);
    }

    void punkte(int32_t n)
    {
        if (qsizetype(n) * 16 > s.rest()) defekt("Punktanzahl zu groß");
        if (!pw.polygonpunkte_x.platz_fuer(n) || !pw.polygonpunkte_y.platz_fuer(n)) defekt("Punktpuffer");
        for (int32_t k = 1; k <= n; ++k) {
            pw.polygonpunkte_x[k] = px();
            pw.polygonpunkte_y[k] = py();
        }
    }

    void punktliste(bool spline)
    {
        const int32_t n = s.uint16();
        punkte(n);
        pw.polygonpunktanzahl = n;
        const bool ok = hinzufuegen(spline ? pw.aktueller_linienstil : flaechenstil(), [&] {
            return spline ? model::spline_hinzufuegen(pw.linienfarbe) : model::polygon_hinzufuegen(pw.linienfarbe);
        });
        pw.polygonpunktanzahl = 0;
        if (ok) Tlauf::flaeche_klaeren(pw.einfuegeposition);
    }

    void verlauf()
    {
        const int32_t n = s.uint16();
        const uint8_t art = s.byte();
        const TColor f1 = TColor(s.int32()), f2 = TColor(s.int32());
        punkte(n);
        pw.polygonpunktanzahl = n;
        pw.verlaufspunktanzahl = n;
        hinzufuegen(pw.aktueller_linienstil, [&] { return model::verlauf_hinzufuegen(art, f1, f2, 0, 0); });
        pw.polygonpunktanzahl = 0;
        pw.verlaufspunktanzahl = 0;
    }

    void bogen()
    {
        const double mx = px(), my = py();
        const double rx = koordinate(), ry = koordinate();
        const float a = winkel(), e = winkel(), d = winkel();
        if (hinzufuegen(flaechenstil(),
                        [&] { return model::bogen_hinzufuegen(pw.linienfarbe, mx, my, rx, ry, a, e, d); }))
            Tlauf::flaeche_klaeren(pw.einfuegeposition);
    }

    void bemassung()
    {
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = px();
            y[k] = py();
        }
        int typ = s.byte();
        s.float64_endlich(); // text offset: the drawer sets it again
        const QString masszahl = s.kurztext();
        s.kurztext();
        s.kurztext();
        if (typ == 10) typ = 14;
        if (typ < 1 || typ > 14) defekt("Bemaßungstyp ungültig");
        const int16_t stil = pw.aktueller_linienstil;
        const int32_t vor = pw.einfuegeposition;
        const bool ok = model::bemassung_hinzufuegen(uint8_t(typ), pw.linienfarbe, x[0], y[0], x[1], y[1], x[2], y[2],
                                                     x[3], y[3], 0, 0, model::pw.funktionsnummer == model::fnr::mehrfachbemassung);
        pw.aktueller_linienstil = stil;
        if (!ok || pw.einfuegeposition == vor) return;
        if (auto* m = model::bemassung_datensatz(pw.einfuegeposition)) m->masszahltext = masszahl;
        lauf.neues_element();
    }

    void text()
    {
        const double x = px(), y = py();
        const float g = groesse();
        s.float32(); // width factor
        const float w = winkel();
        const bool fett = s.byte() == 1, kursiv = s.byte() == 1, unterstrichen = s.byte() == 1;
        s.ueberspringen(3);
        const QString inhalt = s.kurztext();
        const QString schrift = s.kurztext();
        pw.fliesstext_zeilen[1] = inhalt;
        pw.fliesstext_formate[1] = Tlauf::stilzeichen(inhalt, fett, kursiv, unterstrichen);
        if (hinzufuegen(pw.aktueller_linienstil, [&] {
                return model::fliesstext_hinzufuegen(schrift, 1, x, y, 0, g, w, 0, pw.linienfarbe, 0, 0, 0, 0, 0);
            }))
            Tlauf::textbreite_setzen(pw.einfuegeposition, 1, schrift, g, w);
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
        for (int k = 1; k <= n; ++k) {
            pw.fliesstext_zeilen[k] = s.kurztext();
            pw.fliesstext_formate[k] = s.kurztext();
        }
        hinzufuegen(pw.aktueller_linienstil, [&] {
            return model::fliesstext_hinzufuegen(schrift, uint8_t(n), x, y, breite, g, w, ausrichtung, pw.linienfarbe,
                                                 0, 0, 0, 0, 100);
        });
    }

    void gruppe(bool lang)
    {
        model::Trechteck r;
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
        pw.auswahlrahmen = r;
        pw.gruppenname = name;
        if (hinzufuegen(pw.aktueller_linienstil, [] { return model::gruppenanfang_hinzufuegen(); })) ++offene_gruppen;
    }

    void gruppe_ende()
    {
        if (offene_gruppen <= 0) return;
        if (hinzufuegen(pw.aktueller_linienstil, [] { return model::gruppenende_hinzufuegen(); })) {
            --offene_gruppen;
            model::gruppenrahmen_berechnen(pw.einfuegeposition);
        }
    }

    void gruppen_reparieren()
    {
        if (offene_gruppen <= 0) return;
        platform::meldung(platform::stringtabelle(63015) + QStringLiteral("\r\n") + platform::stringtabelle(63016) +
                              QString::number(offene_gruppen),
                          platform::Meldungsart::fehler);
        platform::meldung(platform::stringtabelle(63017), platform::Meldungsart::information);
        while (offene_gruppen > 0) {
            if (!model::gruppenende_hinzufuegen()) break;
            lauf.neues_element();
            model::gruppenrahmen_berechnen(pw.einfuegeposition);
            --offene_gruppen;
        }
    }

    // A picture file named relative to the drawing's folder, never outside it.
    QString bildpfad(const QString& name) const
    {
        QString n = name;
        n.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (n.isEmpty() || ordner.isEmpty() || QDir::isAbsolutePath(n) || n.contains(QLatin1Char(':'))) return {};
        const QString basis = QFileInfo(ordner).canonicalFilePath();
        if (basis.isEmpty()) return {};
        const QString pfad = render::datei_ohne_gross_klein(QDir(basis).filePath(QDir::cleanPath(n)));
        const QString echt = QFileInfo(pfad).canonicalFilePath();
        if (echt.isEmpty() || !echt.startsWith(basis + QLatin1Char('/'))) return {};
        return echt;
    }

    void bild()
    {
        const double x1 = px(), y1 = py(), x2 = px(), y2 = py();
        const QString name = s.kurztext();
        const int32_t groesse_daten = s.int32();
        QImage b;
        if (name.isEmpty()) {
            if (groesse_daten < 0 || groesse_daten > s.rest()) defekt("Bildgröße ungültig");
            b = intern::bild_dekodieren(s.bytes(groesse_daten), "PNG");
            if (b.isNull()) defekt("Bild defekt");
        } else {
            const QString pfad = bildpfad(name);
            if (!pfad.isEmpty()) {
                QFile f(pfad);
                if (f.open(QIODevice::ReadOnly) && f.size() <= (qint64(256) << 20))
                    b = intern::bild_dekodieren(f.readAll(), "PNG");
            }
            if (b.isNull()) {
                lauf.ausgelassene_bilder << name;
                return;
            }
        }
        hinzufuegen(pw.aktueller_linienstil,
                    [&] { return model::bitmap_hinzufuegen(0, b, x1, y1, x2, y1, x1, y2, 0); });
    }

    Tlesestrom s;
    QString ordner;
    Tlauf& lauf;
    int offene_gruppen = 0;
};

} // namespace

bool zkx_daten_lesen(const QByteArray& daten, const QString& ordner)
{
    return fremd::im_rahmen(pw.zuladen_aktiv != 0, false, [&](fremd::Tlauf& lauf) {
        pw.aktuelle_unterebene = 1;
        Tzkx(daten, ordner, lauf).lesen();
    });
}

bool zkx_laden(const QString& dateiname)
{
    QByteArray daten;
    if (!fremd::datei_lesen(dateiname, daten)) return false;
    return zkx_daten_lesen(daten, QFileInfo(dateiname).absolutePath());
}

} // namespace files
