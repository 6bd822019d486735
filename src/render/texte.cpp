#include "render/texte.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "model/anschluesse.h"
#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/ansi.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "render/fremdzeichner.h"
#include "render/schrift.h"

namespace render {

using model::pw;
using platform::runden;

namespace {

struct Tplatzhalter {
    const char16_t* name;
    const char16_t* bedeutung;
};

const Tplatzhalter platzhalter[58] = {
    {u"$BauhName", u"Auftraggeber Name"},
    {u"$BauhAnrede", u"Auftraggeber Anrede"},
    {u"$BauhAdresse1", u"Auftraggeber Straße"},
    {u"$BauhAdresse2", u"Auftraggeber Ort"},
    {u"$BauhAdresse3", u"Auftraggeber Land"},
    {u"$BauhZusatz1", u"Auftraggeber Zusatz 1"},
    {u"$BauhZusatz2", u"Auftraggeber Zusatz 2"},
    {u"$BauhZusatz3", u"Auftraggeber Zusatz 3"},
    {u"$BauhBem", u"Auftraggeber Bemerkung"},
    {u"$ProjName", u"Projekt Name"},
    {u"$ProjDatum", u"Projekt Datum"},
    {u"$ProjDateiName", u"Projekt Dateiname"},
    {u"$ProjAdresse1", u"Projekt Straße"},
    {u"$ProjAdresse2", u"Projekt Ort"},
    {u"$ProjAdresse3", u"Projekt Land"},
    {u"$ProjZusatz1", u"Projekt Zusatz 1"},
    {u"$ProjZusatz2", u"Projekt Zusatz 2"},
    {u"$ProjZusatz3", u"Projekt Zusatz 3"},
    {u"$ProjBem", u"Projekt Bemerkung"},
    {u"$ArchName", u"Zeichner Name"},
    {u"$ArchAnrede", u"Zeichner Anrede"},
    {u"$ArchAdresse1", u"Zeichner Straße"},
    {u"$ArchAdresse2", u"Zeichner Ort"},
    {u"$ArchAdresse3", u"Zeichner Land"},
    {u"$ArchZusatz1", u"Zeichner Zusatz 1"},
    {u"$ArchZusatz2", u"Zeichner Zusatz 2"},
    {u"$ArchZusatz3", u"Zeichner Zusatz 3"},
    {u"$ArchBem", u"Zeichner Bemerkung"},
    {u"$DateiName", u"Dateiname"},
    {u"$GeschossName", u"Name der aktiven Ebene"},
    {u"$MaszStab", u"Maßstab der aktiven Ebene"},
    {u"$FreiText", u"Freitext"},
    {u"$QDVersion", u"QD+ Version"},
    {u"$LetzteAenderungBenutzer", u"Letzte Änderung Name"},
    {u"$LetzteAenderungDatum", u"Letzte Änderung Datum"},
    {u"$ErsteAenderungName", u"Erste Anderung Name"},
    {u"$ErsteAenderungAnrede", u"Erste Änderung Anrede"},
    {u"$ErsteAenderungDatum", u"Erste Änderung Datum"},
    {u"$ZweiteAenderungName", u"Zweite Änderung Name"},
    {u"$ZweiteAenderungAnrede", u"Zweite Änderung Anrede"},
    {u"$ZweiteAenderungDatum", u"Zweite Änderung Datum"},
    {u"$DritteAenderungName", u"Dritte Änderung Name"},
    {u"$DritteAenderungAnrede", u"Dritte Änderung Anrede"},
    {u"$DritteAenderungDatum", u"Dritte Änderung Datum"},
    {u"$VierteAenderungName", u"Vierte Änderung Name"},
    {u"$VierteAenderungAnrede", u"Vierte Änderung Anrede"},
    {u"$VierteAenderungDatum", u"Vierte Änderung Datum"},
    {u"$LayerNr", u"Ebenen Nr."},
    {u"$SubLayerNr", u"Unterebenen Nr."},
    {u"$XKoor", u"X-Koordinate"},
    {u"$YKoor", u"Y-Koordinate"},
    {u"$Koor", u"Koordinaten"},
    {u"$Blattname", u"Blattname"},
    {u"$ZeiMaszstab", u"Zeichnungsmaßstab"},
    {u"$Sublayername", u"Name der aktiven Unterebene"},
    {u"$OLayername", u"Name der Ebene"},
    {u"$OSublayername", u"Name der Unterebene"},
    {u"$OLayerMaszStab", u"Maßstab der Ebene"},
};

double ebenenmassstab(int ebene)
{
    if (ebene >= 1 && ebene <= model::ebenenanzahl && pw.ebenenmassstab[size_t(ebene)] != 0)
        return pw.ebenenmassstab[size_t(ebene)];
    return pw.massstab;
}

QString ebenenname(int ebene)
{
    return (ebene >= 1 && ebene <= model::ebenenanzahl) ? pw.ebenennamen[size_t(ebene)] : QString();
}

QString unterebenenname(int ebene, int unterebene)
{
    if (ebene < 1 || ebene > model::ebenenanzahl || unterebene < 1 || unterebene > model::unterebenenanzahl)
        return QString();
    return pw.unterebenennamen[size_t(ebene)][size_t(unterebene)];
}

QString koordinatentext(double wert)
{
    int nk = pw.bemassungseinstellungen.nachkommastellen;
    if (nk == 4) nk = 2;
    nk = std::clamp(nk, 0, 9);
    if (pw.einheit < 5 || pw.bemassungseinstellungen.englisch_dezimal == 1)
        return QString::number(wert, 'f', nk);
    return laenge_als_bruch_formatieren(platform::runden64(wert * 10000));
}

void koordinatentexte(QString& xt, QString& yt)
{
    double px = pw.fliesstextposition_x, py = pw.fliesstextposition_y;
    if (pw.koordinatendrehung != 0) {
        const double a = pw.koordinatendrehung;
        const double ox = pw.nullpunkt_x, oy = pw.nullpunkt_y;
        const double dx = px - ox, dy = py - oy;
        const double c = model::kosinus_grad(float(a)), s = model::sinus_grad(float(a));
        px = ox + dx * c - dy * s;
        py = oy + dy * c + dx * s;
    }
    const double m = ebenenmassstab(pw.aktuelle_ebene);
    const double X = (px - pw.nullpunkt_x) * m * pw.einheitenfaktor;
    const double Y = -(py - pw.nullpunkt_y) * m * pw.einheitenfaktor;
    xt = koordinatentext(X);
    yt = koordinatentext(Y);
}

void formate_verlaengern(int zeile)
{
    QString& f = pw.fliesstext_formate[zeile];
    const QString& z = pw.fliesstext_zeilen[zeile];
    if (f.isEmpty()) return;
    const QChar erstes = f[0];
    while (f.size() < z.size()) f += erstes;
}

QString massstabtext(double m) { return QStringLiteral("M 1:") + platform::zahl_als_text(m); }

void platzhalter_ersetzen(platform::Canvas& c, uint8_t& zeilen)
{
    if (zeilen < 1) return;
    const bool bildpuffer = c.zielart() == platform::Zielart::hintergrundbitmap;
    if (!bildpuffer || pw.sichtbar_platzhalter == 1) {
        for (int i = 0; i <= 57; ++i) {
            if (pw.fliesstext_zeilen[1] != QString::fromUtf16(platzhalter[i].name)) continue;
            QString& z1 = pw.fliesstext_zeilen[1];
            switch (i) {
            case 34: z1 = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); break;
            case 28: z1 = QFileInfo(pw.speicherdialog_dateiname).fileName(); break;
            case 29: z1 = ebenenname(pw.aktuelle_ebene); break;
            case 30: z1 = massstabtext(ebenenmassstab(pw.aktuelle_ebene)); break;
            case 52: {
                const int b = pw.aktuelles_blatt;
                const QString n = (b >= 0 && size_t(b) < pw.blattnamen.size()) ? pw.blattnamen[size_t(b)] : QString();
                z1 = n.isEmpty() ? QStringLiteral("Blatt ") + QString::number(b) : n;
                break;
            }
            case 53: z1 = massstabtext(pw.massstab); break;
            case 54: z1 = unterebenenname(pw.aktuelle_ebene, pw.aktuelle_unterebene); break;
            case 55: z1 = ebenenname(pw.objekt_ebene); break;
            case 56: z1 = unterebenenname(pw.objekt_ebene, pw.objekt_unterebene); break;
            case 57: z1 = massstabtext(ebenenmassstab(pw.objekt_ebene)); break;
            case 49:
            case 50:
            case 51: {
                QString xt, yt;
                koordinatentexte(xt, yt);
                if (i == 49) {
                    z1 = QStringLiteral("x ") + xt;
                } else if (i == 50) {
                    z1 = QStringLiteral("y ") + yt;
                } else {
                    z1 = QStringLiteral("x ") + xt;
                    pw.fliesstext_zeilen[2] = QStringLiteral("y ") + yt;
                    zeilen = 2;
                    pw.fliesstext_zeilenanzahl = 2;
                    pw.fliesstext_formate[2] = pw.fliesstext_formate[1];
                }
                break;
            }
            default: z1 = model::anschluesse().projektdaten_wert(i); break;
            }
            formate_verlaengern(1);
            if (i == 51) formate_verlaengern(2);
        }
    } else {
        for (int i = 0; i <= 46; ++i)
            if (pw.fliesstext_zeilen[1] == QString::fromUtf16(platzhalter[i].name))
                pw.fliesstext_zeilen[1] =
                    QStringLiteral("$") + QString::fromUtf16(platzhalter[i].bedeutung) + QStringLiteral("$");
        formate_verlaengern(1);
    }
}

uint8_t stil_an(int zeile, int k)
{
    const QString& f = pw.fliesstext_formate[zeile];
    return k < f.size() ? textstil_aus_zeichen(f[k]) : 0;
}

// The current style of the text walk; the font in the canvas follows it.
struct Tschriftlauf {
    platform::Canvas& c;
    const QString& name;
    int32_t h;
    int32_t e;
    uint8_t stil = 255;
    bool gewaehlt = false;
    platform::Logfont vorher;

    Tschriftlauf(platform::Canvas& canvas, const QString& n, int32_t hoehe, int32_t esc)
        : c(canvas), name(n), h(hoehe), e(esc), vorher(canvas.schrift())
    {
    }
    ~Tschriftlauf() { ende(); }
    void wechseln(uint8_t neu, bool klein)
    {
        const int32_t hh = klein && (neu & (32 | 64)) ? runden(0.75 * h) : h;
        schrift_einstellen(hh, 0, e, neu & 1, (neu & 2) ? 1 : 0, (neu & 4) ? 1 : 0, (neu & 8) ? 1 : 0, name);
        schrift_waehlen(c);
        gewaehlt = true;
        stil = neu;
    }
    void ende()
    {
        if (gewaehlt) c.schrift_setzen(vorher);
        gewaehlt = false;
    }
};

} // namespace

QString platzhaltername(int zeile)
{
    return (zeile >= 0 && zeile <= 57) ? QString::fromUtf16(platzhalter[zeile].name) : QString();
}

QString platzhalterbedeutung(int zeile)
{
    return (zeile >= 0 && zeile <= 57) ? QString::fromUtf16(platzhalter[zeile].bedeutung) : QString();
}

uint8_t textstil_aus_zeichen(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return uint8_t(u - '0');
    const int v = uint8_t(platform::ansi_byte(c) - 55);
    return (v >= 10 && v <= 128) ? uint8_t(v) : 0;
}

int32_t textbreite_berechnen(platform::Canvas& c, int zeile, const QString& schriftname, int32_t zellhoehe,
                             int32_t escapement)
{
    const QString& z = pw.fliesstext_zeilen[zeile];
    if (z.isEmpty()) return 0;
    Tschriftlauf lauf(c, schriftname, 20 * zellhoehe, escapement);
    double summe = 0;
    QString teil;
    for (int k = 0; k < z.size(); ++k) {
        if (z[k] == QLatin1Char('\r')) continue;
        const uint8_t s = stil_an(zeile, k);
        if (s != lauf.stil) {
            if (!teil.isEmpty()) summe += c.textbreite(teil);
            teil.clear();
            lauf.wechseln(s, false);
        }
        teil += z[k];
    }
    if (!teil.isEmpty()) summe += c.textbreite(teil);
    lauf.ende();
    return runden(summe / 20);
}

void fliesstext_zeichnen(platform::Canvas& c, uint8_t n, double x, double y, const Tfliesstextrahmen& r,
                         double boxbreite, uint8_t ausrichtung, const QString& schriftname, float hoehe, float winkel,
                         TColor farbe1, TColor farbe2, uint8_t verlaufscode)
{
    const double S = 1.38 * hoehe;
    int32_t h = runden(S);
    const bool winzig = S <= 6.0;
    int32_t e = 0, x0 = 0, y0 = 0;
    TColor c_start = farbe1, c_ende = farbe2;
    bool pfad = false;
    int clipebene = 0;
    try {
        if (winzig) {
            h = 20;
            c.stiftfarbe_setzen(farbe1);
            c.stiftbreite_setzen(1);
        }
        e = runden(winkel * 10.0);
        x0 = runden(x);
        y0 = runden(y);
        if (pw.effekt3d_richtung > 0) std::swap(c_start, c_ende);
        if (verlaufscode > 0) {
            clipebene = c.sichern();
            c.pfad_beginnen();
            pfad = true;
        }
        c.pinselstil_setzen(platform::Pinselstil::hohl);
    } catch (...) {
        platform::oberflaeche().hinweistext(QStringLiteral("Fehler in Bereich 1"));
    }

    platzhalter_ersetzen(c, n);

    const platform::Logfont alte_schrift = c.schrift();
    try {
        if (n >= 1) {
            const double sn = model::sinus_grad(winkel), cs = model::kosinus_grad(winkel);
            const double sn90 = model::sinus_grad(winkel + 90), cs90 = model::kosinus_grad(winkel + 90);
            int durchgaenge = 1;
            int dx = 0, dy = 0, sx = 0, sy = 0;
            const uint8_t richtung = pw.effekt3d_richtung;
            if (richtung >= 1 && richtung <= 8) {
                durchgaenge = std::max(2, runden(hoehe / 100.0 * pw.effekt3d_tiefe));
                durchgaenge = std::min(durchgaenge, 65535);
                const int d = durchgaenge;
                static const int tab[9][4] = {{0, 0, 0, 0},   {1, 0, -1, 0}, {1, -1, -1, 1}, {0, -1, 0, 1},
                                              {-1, -1, 1, 1}, {-1, 0, 1, 0}, {-1, 1, 1, -1}, {0, 1, 0, -1},
                                              {1, 1, -1, -1}};
                sx = tab[richtung][0] * d;
                sy = tab[richtung][1] * d;
                dx = tab[richtung][2];
                dy = tab[richtung][3];
            }
            const TColor a = platform::farbe_nach_rgb(c_start), b = platform::farbe_nach_rgb(c_ende);
            double fr = platform::rot(a), fg = platform::gruen(a), fb = platform::blau(a);
            const double schritt_r = (platform::rot(b) - fr) / durchgaenge,
                         schritt_g = (platform::gruen(b) - fg) / durchgaenge,
                         schritt_b = (platform::blau(b) - fb) / durchgaenge;
            int px = x0 + sx, py = y0 + sy;

            Tschriftlauf lauf(c, schriftname, h, e);
            for (int d = 0; d < durchgaenge; ++d) {
                const TColor glyphe = platform::farbe_rgb(runden(fr), runden(fg), runden(fb));
                bool markiert = false;
                for (int sweep = 0; sweep < 2; ++sweep) {
                    for (int l = 1; l <= n; ++l) {
                        const double abstand = (l - 1) * 1.1 * S / 100.0 * pw.zeilenabstand_prozent;
                        int lx = px + runden(sn * abstand), ly = py + runden(cs * abstand);
                        if (ausrichtung == 1 || ausrichtung == 2) {
                            const int32_t w = textbreite_berechnen(c, l, schriftname, h, e);
                            double da = boxbreite - double(w) / h * S;
                            if (ausrichtung == 1) da /= 2;
                            lx = runden(lx + da * sn90);
                            ly = runden(ly + da * cs90);
                        }
                        const QString& z = pw.fliesstext_zeilen[l];
                        QString teil;
                        auto ausgeben = [&](bool letzter) {
                            const int t = c.textbreite(teil);
                            if (winzig) {
                                const int ex = lx + runden(double(t) / h * S * sn90);
                                const int ey = ly + runden(double(t) / h * S * cs90);
                                c.bewegen_nach(lx, ly);
                                c.linie_nach(ex, ey);
                                lx = ex;
                                ly = ey;
                                return;
                            }
                            if ((lauf.stil & 16) && sweep == 0) {
                                c.hintergrundfarbe_setzen(farbe2);
                                c.hintergrundmodus_setzen(platform::Hintergrundmodus::deckend);
                                markiert = true;
                            } else {
                                c.hintergrundmodus_setzen(platform::Hintergrundmodus::transparent);
                            }
                            int ox = lx, oy = ly;
                            if (lauf.stil & 32) {
                                ox = runden(lx - 0.2 * h * sn);
                                oy = runden(ly - 0.2 * h * cs);
                            } else if (lauf.stil & 64) {
                                ox = runden(lx + 0.5 * h * sn);
                                oy = runden(ly + 0.5 * h * cs);
                            }
                            c.text_aus(ox, oy, teil);
                            if (!letzter) {
                                lx += runden(sn90 * t);
                                ly += runden(cs90 * t);
                            }
                        };
                        for (int k = 0; k < z.size(); ++k) {
                            const uint8_t s = stil_an(l, k);
                            if (s != lauf.stil) {
                                if (!teil.isEmpty()) ausgeben(false);
                                teil.clear();
                                lauf.wechseln(s, true);
                            }
                            c.textfarbe_setzen(glyphe);
                            if (z[k] == QLatin1Char('\r')) continue;
                            teil += z[k];
                        }
                        if (!teil.isEmpty()) ausgeben(true);
                    }
                    if (!markiert) break;
                }
                px += dx;
                py += dy;
                fr += schritt_r;
                fg += schritt_g;
                fb += schritt_b;
            }
            lauf.ende();
        }

        if (pfad) {
            c.pfad_beenden();
            c.pfad_als_clip();
            pfad = false;
            uint8_t g = verlaufscode;
            if (g > 100) {
                pw.verlauf_hls = 1;
                pw.verlauf_farbton_umkehren = 1;
                g = uint8_t(g - 100);
            } else if (g > 50) {
                pw.verlauf_hls = 1;
                pw.verlauf_farbton_umkehren = 0;
                g = uint8_t(g - 50);
            } else {
                pw.verlauf_hls = 0;
                pw.verlauf_farbton_umkehren = 0;
            }
            pw.polygonpunkte_x[1] = r.x1;
            pw.polygonpunkte_y[1] = r.y1;
            if (g == 1) {
                pw.polygonpunkte_x[2] = r.x2;
                pw.polygonpunkte_y[2] = r.y2;
            } else {
                pw.polygonpunkte_x[2] = r.x4;
                pw.polygonpunkte_y[2] = r.y4;
            }
            pw.polygonpunkte_x[3] = r.x3;
            pw.polygonpunkte_y[3] = r.y3;
            linearverlauf_zeichnen(c, 3, 0, c_start, c_ende);
            c.wiederherstellen(clipebene);
            clipebene = 0;
        }
    } catch (...) {
        platform::oberflaeche().hinweistext(QStringLiteral("Fehler in Bereich 3"));
    }
    if (pfad) c.pfad_verwerfen();
    if (clipebene) c.wiederherstellen(clipebene);
    c.schrift_setzen(alte_schrift);
    c.pinselstil_setzen(platform::Pinselstil::voll);
}

} // namespace render
