/*
 * Prints a range of sheets, or the current selection, as pages on a Qt paged device. It first
 * settles whether pages are painted directly or rasterised here in strips, then plans the pages of
 * all sheets, asks the user when a sheet needs several, and only then opens the painter. Each page
 * gets the elements first, then the border and cut marks on top. The job changes shared values in
 * pw and renderwerte while it runs, and a guard object puts them back on every way out. The plan's
 * druckzoom converts between the two scales used throughout: world units per device pixel.
 */
#include "layers_views_print/druckauftrag.h"

#include "layers_views_print/blattwechsel.h"

#include "files/dateiwerte.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/pdf_kompression.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/renderer.h"
#include "render/renderwerte.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <new>
#include <stdexcept>

namespace druck {

using model::pw;
using platform::runden;

Tdruckwerte druckwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(druckwerte)

namespace {

Tdruckanschluesse standard()
{
    Tdruckanschluesse a;
    // A lambda is needed because the default argument of blatt_aktivieren is lost in a
    // std::function. The grid origin therefore does not move with the drawing.
    a.blatt_aktivieren = [](int32_t n) { blatt_aktivieren(n); };
    a.cursor_freigeben = [] {};
    return a;
}

// Called with the page number, counted from 1, after the page is opened and before anything is
// painted on it. A std::exception thrown by it ends the job like a device error.
std::function<void(int32_t)> seitenpruefung;

// Carries a text for the user: zeichnung_drucken reads what() as UTF-8 and shows it as the reason
// for the abort.
struct Tfehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Puts back what the job changes in the program-wide block, on every path.
class Tzustandswaechter {
public:
    // Records the values as they are at construction, so the object has to exist before the job
    // changes the first of them.
    Tzustandswaechter()
        : weltbreite_(pw.weltbreite), welthoehe_(pw.welthoehe), massstab_(pw.massstab),
          drucken_aktiv_(pw.drucken_aktiv), druckvorgang_(pw.druckvorgang_aktiv), nur_auswahl_(pw.druck_nur_auswahl),
          mindestbreite_(render::renderwerte.druck_mindestbreite)
    {
    }
    ~Tzustandswaechter()
    {
        pw.weltbreite = weltbreite_;
        pw.welthoehe = welthoehe_;
        pw.massstab = massstab_;
        pw.drucken_aktiv = drucken_aktiv_;
        pw.druckvorgang_aktiv = druckvorgang_;
        pw.druck_nur_auswahl = nur_auswahl_;
        render::renderwerte.druck_mindestbreite = mindestbreite_;
        // The print offsets are cleared rather than restored; they have a meaning only within one
        // job.
        druckwerte.druckversatz_x = druckwerte.druckversatz_y = 0;
        druckwerte.druck_laeuft = 0;
        platform::oberflaeche().wartecursor(false);
    }

private:
    int32_t weltbreite_, welthoehe_;
    double massstab_;
    uint8_t drucken_aktiv_, druckvorgang_, nur_auswahl_, mindestbreite_;
};

QPageLayout::Orientation ausrichtung(bool quer) { return quer ? QPageLayout::Landscape : QPageLayout::Portrait; }

// Each line starts with its own move, so the lines need not join. The width is in device pixels.
void linien_zeichnen(platform::Canvas& c, const std::vector<QLine>& linien, int breite)
{
    c.stift_setzen(0x000000, breite);
    for (const QLine& l : linien) {
        c.bewegen_nach(l.x1(), l.y1());
        c.linie_nach(l.x2(), l.y2());
    }
}

} // namespace

// One page rendered into white strips at the device's resolution.
void seite_rastern(QPainter& maler, int pbreite, int phoehe, int32_t x0, int32_t y0, double z)
{
    // A reference, so a step taken below after a failed allocation changes the program-wide
    // setting.
    auto& segment = files::dateiwerte.druck_segmentgroesse;
    QImage bild;
    int32_t zeilen = 0;
    for (;;) {
        // Page width and memory step give the rows of a strip; at least 8 are kept however wide
        // the page is.
        zeilen = std::max(8, streifenzeilen(pbreite, segment));
        bild = QImage(pbreite, std::min(zeilen, std::max(1, phoehe)), QImage::Format_BGR888);
        // QImage reports a failed allocation as a null image. The loop then tries the next step,
        // up to step 3, before giving up.
        if (!bild.isNull()) break;
        if (segment >= 3) throw Tfehler("Für das Rastern der Seite ist nicht genug Speicher frei.");
        ++segment;  // the smaller budget stays for the rest of the run
    }
    auto streifen_zeichnen = [&](int hoehe, int32_t oben, int ziel_y) {
        bild.fill(Qt::white);
        {
            // The inner block ends the canvas, so nothing is still painting into the picture when
            // drawImage reads it.
            platform::Canvas c(bild, platform::Zielart::bildkomponente);
            render::objekte_zeichnen(c, 0, pw.einfuegeposition, x0, oben, pbreite, hoehe, 0, 0, pbreite, hoehe, z,
                                     pw.massstab);
        }
        // Cuts the strip at the lower page edge: on a page of 1000 rows, a strip of 202 rows
        // placed at row 900 delivers only 100.
        const int zeilen_im_blatt = std::min(hoehe, phoehe - ziel_y);
        maler.drawImage(QRect(0, ziel_y, pbreite, zeilen_im_blatt), bild, QRect(0, 0, pbreite, zeilen_im_blatt));
    };
    // The whole page fits into one picture, which was already allocated at the page's height.
    if (phoehe < zeilen) {
        streifen_zeichnen(phoehe, y0, 0);
        return;
    }
    const Tstreifen s = streifen_teilen(zeilen, phoehe, z);
    // A strip starts at a whole world unit: it goes onto the page where that
    // line of the drawing lies, which is not always a whole strip below the
    // last one; two rows more close the gap rounding may leave.
    bild = QImage(pbreite, s.hoehe + 2, QImage::Format_BGR888);
    if (bild.isNull()) throw Tfehler("Für das Rastern der Seite ist nicht genug Speicher frei.");
    // Its destructor resets both strip values even when a strip throws, so later drawing is not
    // taken for part of a strip.
    struct Tseitenbezug {
        ~Tseitenbezug() { render::renderwerte.streifen_seitenhoehe = render::renderwerte.streifen_oben = 0; }
    } bezug;
    render::renderwerte.streifen_seitenhoehe = phoehe;
    for (int32_t k = 0; k <= s.weitere; ++k) {
        // With strips of 101 rows and z = 0.3, strip 1 starts at 30.3, rounded to 30 world units,
        // and so belongs at row 100 instead of 101. Strip 0, drawn with 103 rows, reaches past
        // that row and leaves no gap.
        const int32_t oben = y0 + runden(k * s.hoehe * z);
        const int ziel_y = runden((oben - y0) / z);
        // Rounding can put the last strip at or below the page end, where no rows would remain to
        // be drawn.
        if (ziel_y >= phoehe) break;
        render::renderwerte.streifen_oben = ziel_y;
        streifen_zeichnen(s.hoehe + 2, oben, ziel_y);
    }
}

namespace {

// True only for an explicit yes. Some callers ignore the result and use the box as a plain notice.
bool frage_ja(const QString& text)
{
    return platform::meldung(text, platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein) ==
           platform::Antwort::ja;
}

} // namespace

Tdruckanschluesse& druckanschluesse()
{
    // Built on first use, so it does not depend on the order in which static objects of other
    // source files are initialised.
    static Tdruckanschluesse a = standard();
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("druck", druckanschluesse(), blatt_aktivieren, cursor_freigeben)

void druckanschluesse_zuruecksetzen() { druckanschluesse() = standard(); }

// Passing an empty function switches the check off, as the page loop tests it before calling.
void seitenpruefung_setzen(std::function<void(int32_t)> pruefung) { seitenpruefung = std::move(pruefung); }

Tpapier papier_lesen(const QPagedPaintDevice& geraet)
{
    QPageLayout l = geraet.pageLayout();
    // Changes a copy of the layout, not the device. Papers are always measured upright and turned
    // later with ausgerichtet, once the plan has chosen the orientation.
    l.setOrientation(QPageLayout::Portrait);
    // At least 1, because the border calculation later divides by the resolution.
    const int dpi = std::max(1, geraet.logicalDpiX());
    const QRect voll = l.fullRectPixels(dpi), druck = l.paintRectPixels(dpi);
    Tpapier p;
    p.dpi = dpi;
    p.physbreite = voll.width();
    p.physhoehe = voll.height();
    p.druckbreite = druck.width();
    p.druckhoehe = druck.height();
    p.versatz_x = druck.left() - voll.left();
    p.versatz_y = druck.top() - voll.top();
    return p;
}

QPageSize passendes_papier(double breite, double hoehe)
{
    // A rounding millimetre is allowed, as the paper-scale layout allows it.
    const double lang = std::max(breite, hoehe) - 1, kurz = std::min(breite, hoehe) - 1;
    // Runs from small to large, so the first hit is the smallest paper that fits. A sheet of 421 x
    // 298 is compared as 420 x 297 and still gets A3; A4 fails on its long side.
    static const QPageSize::PageSizeId reihe[] = {QPageSize::A4, QPageSize::A3, QPageSize::A2, QPageSize::A1,
                                                  QPageSize::A0};
    for (QPageSize::PageSizeId id : reihe) {
        const QSizeF mm = QPageSize::size(id, QPageSize::Millimeter);
        if (mm.height() >= lang && mm.width() >= kurz) return QPageSize(id);
    }
    // Beyond A0 the series goes on by doubling the short side (2A0, 4A0 ...).
    double b = 841, h = 1189;
    int faktor = 1;
    // Each round makes the old long side the short one: 841 x 1189 becomes 1189 x 1682, then 1682
    // x 2378. A sheet of 1500 x 2000 needs both rounds and gets the name 4A0.
    while (h < lang || b < kurz) {
        std::swap(b, h);
        h *= 2;
        faktor *= 2;
    }
    // ExactMatch keeps Qt from replacing the size with a standard one that is merely close.
    return QPageSize(QSizeF(b, h), QPageSize::Millimeter, QStringLiteral("%1A0").arg(faktor), QPageSize::ExactMatch);
}

// The caller keeps ownership of the device. Sheets erste to letzte are printed in order; with a
// selection the range counts as one entry. An empty drawing or selection gives leer, and a
// declined page count gives abgelehnt, both before the painter is opened.
Druckergebnis zeichnung_drucken(Tdruckziel& ziel, int32_t erste, int32_t letzte)
{
    auto& d = druckwerte;
    auto& a = druckanschluesse();
    Tzustandswaechter waechter;
    QPagedPaintDevice* geraet = ziel.geraet;
    d.gedruckte_seiten = 0;
    if (!geraet) return Druckergebnis::fehlgeschlagen;
    // Read before the layout phase can change the device; further down it tells whether the plan
    // turned the paper.
    const bool alt_quer = geraet->pageLayout().orientation() == QPageLayout::Landscape;
    d.druck_laeuft = 1;
    pw.drucken_aktiv = 1;
    pw.druckvorgang_aktiv = 1;
    pw.druck_nur_auswahl = d.auswahl_drucken;
    a.cursor_freigeben();
    if (pw.einfuegeposition <= 0) return Druckergebnis::leer;

    // Rendering path.
    auto transparenz = [] {
        // The test needs a canvas of the printer kind but no real page, so one pixel is enough.
        // Its result arrives through modellwerte.
        platform::Canvas probe(QSize(1, 1), platform::Zielart::drucker);
        model::transparenz_vorhanden_pruefen(probe);
        return model::modellwerte.transparenz_vorhanden == 1;
    };
    // Method 0 decides by the transparency found, 1 asks the user when there is some, and 2 always
    // rasterises without testing. Another value leaves the previous choice in place.
    switch (files::dateiwerte.druckmethode) {
    case 0: d.im_programm_rastern = transparenz() ? 1 : 0; break;
    case 1:
        d.im_programm_rastern = 0;
        if (transparenz() &&
            frage_ja(QStringLiteral("Das Drucken von transparenten Objekten ist mit der aktuell eingestellten "
                                    "Druckmethode \"Rastern im Druckertreiber\" nicht möglich. Soll für diesen "
                                    "Ausdruck die Druckmethode \"Rastern in Dralmin\" verwendet werden?")))
            d.im_programm_rastern = 1;
        break;
    case 2: d.im_programm_rastern = 1; break;
    default: break;
    }

    // Print area and layout of each sheet: every sheet is laid out for its own size.
    struct Tblattplan {
        double breite = 0, hoehe = 0;
        int32_t blattbreite = 0, blatthoehe = 0;
        Tseitenplan plan;
        bool quer = false;
        Tpapier papier;
        QPageSize seite;
    };
    // Has to precede papier_lesen, which derives the printable area from the margins.
    if (ziel.papier_nach_blatt) geraet->setPageMargins(QMarginsF());
    const Tpapier papier = papier_lesen(*geraet);
    std::vector<Tblattplan> plaene;
    // A selection is laid out once, whatever sheet range was requested.
    const int32_t bis = d.auswahl_drucken ? erste : letzte;
    for (int32_t blatt = erste; blatt <= bis; ++blatt) {
        Tblattplan b;
        b.blattbreite = pw.blattbreite;
        b.blatthoehe = pw.blatthoehe;
        // The size starts from the current-sheet values; the table is consulted only for another
        // existing sheet. A number outside the table is therefore laid out at the current sheet's
        // size.
        if (!d.auswahl_drucken && pw.blattanzahl > 1 && blatt != pw.aktuelles_blatt && blatt >= 1 &&
            blatt <= pw.blattanzahl) {
            b.blattbreite = pw.blaetter[size_t(blatt)].breite;
            b.blatthoehe = pw.blaetter[size_t(blatt)].hoehe;
        }
        if (d.auswahl_drucken) {
            // Runs before the frame is read, so that the frame belongs to the present selection.
            model::auswahl_auswerten();
            const auto& r = pw.auswahlrahmen;
            if (r.max_x < r.min_x || r.max_y < r.min_y) return Druckergebnis::leer;
            // Both edges count: a frame from 100 to 299 is 200 units wide. Its print offset is 1 -
            // 100 = -99, so the page origin falls on 99, one unit before the selection.
            b.breite = runden(r.max_x - r.min_x + 1);
            b.hoehe = runden(r.max_y - r.min_y + 1);
            d.druckversatz_x = 1 - r.min_x;
            d.druckversatz_y = 1 - r.min_y;
        } else {
            b.breite = b.blattbreite;
            b.hoehe = b.blatthoehe;
        }
        b.papier = papier;
        if (ziel.papier_nach_blatt) {
            b.seite = passendes_papier(b.breite, b.hoehe);
            // Set here only to measure this paper; papier_einlegen sets it again when the sheet's
            // turn comes.
            geraet->setPageSize(b.seite);
            b.papier = papier_lesen(*geraet);
        }
        b.plan = seiten_planen(b.breite, b.hoehe, b.blattbreite, b.blatthoehe, d.angepasst_drucken == 1,
                               d.blatt_im_druckbereich == 1, b.papier);
        b.quer = b.plan.quer;
        plaene.push_back(b);
    }
    if (plaene.empty()) {
        // An empty range still makes a document of one blank page.
        Tblattplan b;
        b.papier = papier;
        // With no pages planned, the page loop skips this entry, and only the page opened by the
        // painter remains.
        b.plan.seiten_quer = b.plan.seiten_hoch = 0;
        b.quer = alt_quer;
        plaene.push_back(b);
    }
    d.plan = plaene.front().plan;
    a.cursor_freigeben();
    int32_t seiten = 0, groesste = 0;
    for (const auto& b : plaene) {
        seiten += b.plan.seiten();
        groesste = std::max(groesste, b.plan.seiten());
    }
    // The largest single sheet decides whether to ask, while the question names the total. Ten
    // sheets of one page each are printed without a question; one sheet over two pages is enough
    // to ask.
    if (groesste >= 2) {
        const auto& t = platform::systemtexte();
        if (!frage_ja(t.druckfrage_anfang + QString::number(seiten) + t.druckfrage_ende)) return Druckergebnis::abgelehnt;
    }
    // Concerns one-page jobs only. If the content fits the paper the original way round as well,
    // that orientation is kept. The answers to both notices are ignored.
    if (plaene.size() == 1 && plaene[0].plan.seiten() == 1 && plaene[0].quer != alt_quer) {
        if (!d.ansichtendruck_laeuft) frage_ja(QStringLiteral("Ausrichtung wurde geändert"));
        if (!d.angepasst_drucken && plaene[0].plan.passt_gedreht) {
            if (!d.ansichtendruck_laeuft) frage_ja(QStringLiteral("Ausrichtung wieder hergestellt"));
            plaene[0].quer = alt_quer;
        }
    }
    auto papier_einlegen = [&](const Tblattplan& b) {
        // The size is valid only if a paper was chosen for the sheet; otherwise the device keeps
        // its own.
        if (b.seite.isValid()) geraet->setPageSize(b.seite);
        geraet->setPageOrientation(ausrichtung(b.quer));
    };
    papier_einlegen(plaene.front());

    platform::oberflaeche().wartecursor(true);
    if (ziel.titel_setzen) ziel.titel_setzen(ziel.titel);
    const platform::Tpdfkompression pdfkompression; // outlives the painter, which packs at its end
    QPainter maler;
    auto abbrechen = [&](const QString& grund) {
        // The target hears of the abort before the painter ends and closes the document. The wait
        // cursor goes before the message appears.
        if (ziel.abbrechen) ziel.abbrechen();
        if (maler.isActive()) maler.end();
        platform::oberflaeche().wartecursor(false);
        platform::fehlermeldung(QStringLiteral("Der Ausdruck wurde abgebrochen: %1").arg(grund));
        return Druckergebnis::fehlgeschlagen;
    };
    if (!maler.begin(geraet)) return abbrechen(QStringLiteral("Der Drucker konnte nicht angesprochen werden."));
    try {
        bool erste_seite = true;
        auto neue_seite = [&](const Tblattplan& b) {
            // maler.begin has already opened the first page, so the first call must not add
            // another. Later calls set the paper first, because Qt applies a changed layout from
            // the next page on.
            if (erste_seite) {
                erste_seite = false;
                return;
            }
            papier_einlegen(b);
            if (!geraet->newPage()) throw Tfehler("Der Drucker nahm keine weitere Seite an.");
        };
        for (size_t i = 0; i < plaene.size(); ++i) {
            const Tblattplan& b = plaene[i];
            // The plans were stored one per sheet in ascending order, so the index gives the sheet
            // number.
            const int32_t blatt = erste + int32_t(i);
            const Tseitenplan& plan = b.plan;
            if (plan.seiten() == 0) continue;
            d.plan = plan;
            if (!d.auswahl_drucken) {
                // Activating a sheet moves the drawing, so the offsets below must be read
                // afterwards. For a selection, the offsets from the planning phase remain in
                // force.
                if (pw.blattanzahl > 1 && blatt != pw.aktuelles_blatt) a.blatt_aktivieren(blatt);
                d.druckversatz_x = -pw.blatt_x;
                d.druckversatz_y = -pw.blatt_y;
            }
            pw.weltbreite = int32_t(b.breite);
            pw.welthoehe = int32_t(b.hoehe);
            a.cursor_freigeben();
            const Tpapier p = b.papier.ausgerichtet(b.quer);
            const double z = plan.druckzoom;
            const int pb = p.druckbreite, ph = p.druckhoehe;
            // A file's paper is chosen for the sheet: the sheet sits in its middle,
            // and what lies beyond the sheet stays off the paper's margin.
            const bool mittig = ziel.papier_nach_blatt && !d.auswahl_drucken && plan.seiten() == 1;
            // Sheet size in device pixels: a width of 420 at z = 0.05 gives 8400. In all other
            // cases the page uses the full printable area.
            const int wb = mittig ? runden(b.breite / z) : pb, hb = mittig ? runden(b.hoehe / z) : ph;
            int32_t spaltenversatz = 0;
            for (int32_t c = 1; c <= plan.seiten_quer; ++c) {
                int32_t zeilenversatz = 0;
                for (int32_t r = 1; r <= plan.seiten_hoch; ++r) {
                    neue_seite(b);
                    if (seitenpruefung) seitenpruefung(d.gedruckte_seiten + 1);
                    const platform::Geraeteeigenschaften eig = platform::Geraeteeigenschaften::fuer_seite(*geraet);
                    // The column offset is in device pixels and z turns it into world units. With
                    // pb = 5000 and z = 0.05 the second column begins 250 units further right;
                    // subtracting druckversatz_x, which is -blatt_x, adds the sheet's origin.
                    const int32_t x0 = runden(spaltenversatz * z - d.druckversatz_x + plan.seitenversatz_x);
                    const int32_t y0 = runden(zeilenversatz * z - d.druckversatz_y + plan.seitenversatz_y);
                    // Paired with restore at the page end, so the shift and clip of one page do
                    // not add up with those of the next.
                    maler.save();
                    if (mittig) maler.translate((pb - wb) / 2, (ph - hb) / 2);
                    // A page shows its printable area alone, as a printer does: what
                    // lies beyond is the next page's, not this one's margin.
                    maler.setClipRect(QRect(0, 0, wb, hb));
                    if (d.im_programm_rastern) {
                        // Once set, the value stays for the remaining pages; the guard restores it
                        // after the job.
                        if (files::dateiwerte.pdf_optimieren && p.dpi > 300) render::renderwerte.druck_mindestbreite = 1;
                        seite_rastern(maler, wb, hb, x0, y0, z);
                    } else {
                        platform::Canvas lw(maler, eig, platform::Zielart::drucker);
                        render::objekte_zeichnen(lw, 0, pw.einfuegeposition, x0, y0, wb, hb, 0, 0, wb, hb, z,
                                                 pw.massstab);
                    }
                    {
                        // Border and marks go straight onto the page even when the elements were
                        // rasterised, and come last so that they lie on top.
                        platform::Canvas lw(maler, eig, platform::Zielart::drucker);
                        if (!d.auswahl_drucken && pw.blattrand) {
                            Trandlage lage;
                            lage.breite = b.breite;
                            lage.hoehe = b.hoehe;
                            lage.blattbreite = b.blattbreite;
                            lage.blatthoehe = b.blatthoehe;
                            lage.heftrand_links = pw.heftrand_links != 0;
                            lage.druckzoom = z;
                            lage.seitenversatz_x = plan.seitenversatz_x;
                            lage.seitenversatz_y = plan.seitenversatz_y;
                            lage.spaltenversatz = spaltenversatz;
                            lage.zeilenversatz = zeilenversatz;
                            lage.seiten_hoch = plan.seiten_hoch;
                            // Pixels to millimetres by way of inches: 7016 pixels at 600 dpi are
                            // about 297 mm.
                            lage.papierhoehe_mm = double(p.physhoehe) / p.dpi * 25.4;
                            const Tblattrand rand = blattrand_berechnen(lage);
                            linien_zeichnen(lw, rand.linien, rand.stiftbreite);
                        }
                        // Cut marks are drawn only for a sheet spread over several pages, and not
                        // when it was fitted to the paper.
                        if (d.schnittmarken_drucken && plan.seiten() > 1 && !d.angepasst_drucken)
                            linien_zeichnen(lw, schnittmarken(c, r, plan.seiten_quer, plan.seiten_hoch, pb, ph, z), 1);
                    }
                    maler.restore();
                    ++d.gedruckte_seiten;
                    // Advances by the full printable height, so neighbouring pages meet without
                    // overlap; the columns do the same with pb.
                    zeilenversatz += ph;
                }
                spaltenversatz += pb;
            }
        }
    } catch (const std::bad_alloc&) {
        return abbrechen(QStringLiteral("Nicht genug Speicher."));
    } catch (const std::exception& e) {
        return abbrechen(QString::fromUtf8(e.what()));
    }
    // The document is completed only here, so the job counts as printed only if this succeeds too.
    if (!maler.end()) return abbrechen(QStringLiteral("Das Dokument konnte nicht abgeschlossen werden."));
    return Druckergebnis::gedruckt;
}

} // namespace druck
