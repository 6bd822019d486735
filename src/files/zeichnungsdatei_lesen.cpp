// The drawing-file reader. The whole file is read into memory and parsed
// with a bounds-checked stream inside the all-or-nothing frame of
// zeichnungsdatei_rahmen.h. Hatch files carried by the drawing are created
// only after the whole file was read.

#include <QBuffer>
#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <memory>

#include "files/dateiwerte.h"
#include "model/projektdaten.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_leser.h"
#include "files/zeichnungsdatei_rahmen.h"
#include "files/zeichnungsdatei_strom.h"
#include "model/bemassung.h"
#include "model/elementzugriff.h"
#include "model/gruppen.h"
#include "model/lesewachstum.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "model/raumindex.h"
#include "platform/sicher_schreiben.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/schraffurdefinition.h"

namespace files {

using model::Tprojektdaten;
using model::projektdaten;
using model::projektdaten_alt;
using model::projektdaten_gespeichert;

using model::pw;
using namespace intern;

namespace {

// Moves the elements of positions von..bis by (dx, dy) world units.
void elemente_verschieben(int32_t von, int32_t bis, double dx, double dy)
{
    // The accessors are tried in turn until one returns a record for the position; a position that
    // none of them knows is passed over. An empty range (von greater than bis) moves nothing.
    for (int32_t p = von; p <= bis; ++p) {
        if (auto* l = model::linie_datensatz(p)) {
            l->x1 += dx, l->y1 += dy, l->x2 += dx, l->y2 += dy;
        } else if (auto* b = model::bogen_datensatz(p)) {
            b->mx += dx, b->my += dy;
        } else if (auto* d = model::polygon_datensatz(p)) {
            // The loop ends at the stored count or at the length of x, whichever comes first, so a
            // count that is too large reads no further.
            for (int32_t k = 0; k < d->anzahl && size_t(k) < d->x.size(); ++k)
                d->x[size_t(k)] += dx, d->y[size_t(k)] += dy;
        } else if (auto* z = model::bezier_datensatz(p)) {
            z->x0 += dx, z->y0 += dy, z->x1 += dx, z->y1 += dy, z->x2 += dx, z->y2 += dy, z->x3 += dx, z->y3 += dy;
        } else if (auto* m = model::bemassung_datensatz(p)) {
            m->masspunkt1_x += dx, m->masspunkt1_y += dy, m->masspunkt2_x += dx, m->masspunkt2_y += dy;
            m->masspunkt3_x += dx, m->masspunkt3_y += dy;
            if (m->masstyp != 10) m->masspunkt4_x += dx, m->masspunkt4_y += dy;
            // A text position of exactly 0, 0 is left alone so that it still tests as 0, 0
            // afterwards. One coordinate other than 0 is enough for both to move.
            if (m->textposition_x != 0 || m->textposition_y != 0) m->textposition_x += dx, m->textposition_y += dy;
        } else if (auto* g = model::gruppe_datensatz(p)) {
            g->min_x += dx, g->min_y += dy, g->max_x += dx, g->max_y += dy;
        } else if (auto* t = model::text_datensatz(p)) {
            t->x += dx, t->y += dy;
        } else if (auto* f = model::fliesstext_datensatz(p)) {
            f->x += dx, f->y += dy;
        } else if (auto* i = model::bild_datensatz(p)) {
            i->p0x += dx, i->p0y += dy, i->p1x += dx, i->p1y += dy, i->p2x += dx, i->p2y += dy;
        } else if (auto* w = model::metafile_datensatz(p)) {
            w->p0x += dx, w->p0y += dy, w->p1x += dx, w->p1y += dy, w->p2x += dx, w->p2y += dy;
        }
    }
}

// Writes the hatch files one by one; a file that exists or cannot be created is passed over
// without a message. geschrieben is set but never cleared here, so the caller starts it at false.
void dateien_anlegen(const std::vector<Tschraffurdatei>& dateien, bool& geschrieben)
{
    for (const auto& d : dateien) {
        // Never over an existing file, in any letter case.
        if (QFileInfo::exists(render::datei_ohne_gross_klein(d.pfad))) continue;
        QFile f(d.pfad);
        // NewOnly makes the open fail if the file has appeared since the check above, so nothing
        // is overwritten in between.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        // Without the flush, a full disk could go unnoticed until the file is closed, and a
        // cut-off definition would stay behind; the other branch removes it.
        if (f.write(d.inhalt) == d.inhalt.size() && f.flush()) {
            geschrieben = true;
        } else {
            f.close();
            f.remove();
        }
    }
}

// Hatch check: names no element uses leave the list; names without a
// definition file are listed in "Fehlende Schraffuren".
void schraffuren_pruefen()
{
    // Arcs, polygons and Bézier curves are the records searched for hatch names. The whole drawing
    // is searched, so when merging, names used by the earlier elements stay in the list too.
    std::vector<QString> benutzt;
    auto merken = [&](const model::Tschraffurblock& b) {
        if (!b.schraffurname.isEmpty()) benutzt.push_back(b.schraffurname);
    };
    for (int32_t p = 1; p <= pw.objektanzahl; ++p) {
        if (auto* b = model::bogen_datensatz(p)) merken(b->schraffur);
        else if (auto* d = model::polygon_datensatz(p)) merken(d->schraffur);
        else if (auto* z = model::bezier_datensatz(p)) merken(z->schraffur);
    }
    std::vector<QString> liste;
    for (const QString& n : pw.bildschraffurnamen)
        if (std::find(benutzt.begin(), benutzt.end(), n) != benutzt.end()) liste.push_back(n);
    QStringList fehlend;
    const QString& code = pw.schraffurkennzahl;
    // The code becomes part of a file name below, so it is tested once before the loop and not
    // used when it fails.
    const bool code_gueltig = render::schraffurkennzahl_zulaessig(code);
    for (QString& n : liste) {
        const QString pfad = render::schraffurdatei_pfad(n);
        if (!pfad.isEmpty() && QFileInfo::exists(render::datei_ohne_gross_klein(pfad))) continue;
        // With the code 456, the name "Ziegel()123" is tried as "Ziegel()456"; a name that already
        // contains the code is not tried again.
        if (code_gueltig && n.contains(QStringLiteral("()")) && !n.contains(code)) {
            // Another installation's code, of whatever length, after the last "()".
            const QString eigen = n.left(n.lastIndexOf(QStringLiteral("()"))) + QStringLiteral("()") + code;
            if (QFileInfo::exists(render::datei_ohne_gross_klein(pw.schraffurordner + eigen + QStringLiteral(".DSC")))) {
                // n refers into liste, so the replaced name is the one that reaches
                // pw.bildschraffurnamen.
                n = eigen;
                continue;
            }
        }
        // The user sees the name without the code: "Ziegel()123" is listed as "Ziegel". The name
        // itself stays in the list of the drawing, with its code.
        fehlend << (n.contains(QStringLiteral("()")) ? n.left(n.lastIndexOf(QStringLiteral("()"))) : n);
    }
    pw.bildschraffurnamen = liste;
    if (!fehlend.isEmpty())
        platform::oberflaeche().fehlende_schraffuren_zeigen(
            QStringLiteral("Zur fehlerfreien Darstellung dieser Zeichnung fehlen ") + QString::number(fehlend.size()) +
                QStringLiteral(" Schraffurdefinitionen:"),
            fehlend);
}

} // namespace


Tsignatur signatur_erkennen(const QByteArray& kopf)
{
    // signatur_aus receives a bare pointer and no length, so a header that is too short has to be
    // turned away here.
    if (kopf.size() < 7) return Tsignatur::unbekannt;
    return signatur_aus(kopf.constData());
}

// Parses inside the all-or-nothing frame, and on failure returns before any of the later steps.
// After a successful read it closes open groups, puts back borrowed settings, checks sheet number
// and size, shifts the elements of older formats, clears the selection, creates the hatch files
// and at last tells the user interface. The order matters: the shift needs the final sheet
// position, and the hatch check needs the files already created.
bool zeichnungsdaten_lesen(QByteArray daten, const QString& ordner)
{
    auto& o = platform::oberflaeche();
    const uint32_t start = platform::tickzaehler();
    Tleser leser(std::move(daten), ordner);
    if (!im_leserahmen(pw.zuladen_aktiv != 0, [&] { leser.lesen(); }, [&] { return leser.signatur_unbekannt; }))
        return false;
    o.beschriftung(QStringLiteral("Label30"),
                   QString::number(platform::tickzaehler() - start) + QStringLiteral("         "));

    // Groups left open are closed, with a word to the user.
    if (leser.offene() > 0) {
        platform::meldung(platform::stringtabelle(63015) + QStringLiteral("\r\n") + platform::stringtabelle(63016) +
                              QString::number(leser.offene()),
                          platform::Meldungsart::fehler);
        platform::meldung(platform::stringtabelle(63017), platform::Meldungsart::information);
        for (int i = 0; i < leser.offene(); ++i) {
            // One group end is inserted for each group still open, and its frame is computed from
            // the returned position. A return of 0 means that nothing was inserted, and the loop
            // gives up.
            const int32_t p = model::gruppenende_einfuegen(pw.undoschritt);
            if (!p) break;
            model::gruppenrahmen_berechnen(p);
        }
    }

    // Put back what the stream of records only borrowed.
    const auto& g = leser.gemerkt;
    auto& b = pw.bemassungseinstellungen;
    pw.auswahlrahmen = g.auswahlrahmen;
    pw.zoomfaktor = g.zoomfaktor;
    pw.versatz_z = g.versatz_z;
    // symbolgroesse takes the margin value when the reader has found one; otherwise the remembered
    // value comes back.
    b.symbolgroesse = leser.heftrand() ? leser.heftrand_wert() : g.bemassung.symbolgroesse;
    const auto& n = leser.nach_einstellungen;
    // The fields down to stift_begrenzung come from nach_einstellungen, the five after them from
    // gemerkt. A new dimension setting that the records change has to be added to one of the two
    // groups, or the value of the last record would stay in force.
    b.textlage = n.textlage;
    b.begrenzungsart = n.begrenzungsart;
    b.schriftname = n.schriftname;
    b.texthoehe = n.texthoehe;
    b.nachkommastellen = n.nachkommastellen;
    b.masslinienueberstand = n.masslinienueberstand;
    b.hilfslinienueberstand = n.hilfslinienueberstand;
    b.hilfslinienlaenge = n.hilfslinienlaenge;
    b.begrenzungsgroesse = n.begrenzungsgroesse;
    b.stift_begrenzung = n.stift_begrenzung;
    b.masslinienstil = g.bemassung.masslinienstil;
    b.keine_nullen = g.bemassung.keine_nullen;
    b.ohne_masslinie = g.bemassung.ohne_masslinie;
    b.bezugshoehe = g.bemassung.bezugshoehe;
    b.textstil = g.bemassung.textstil;

    // A view may have named a sheet the file does not have.
    if (pw.aktuelles_blatt < 1 || pw.aktuelles_blatt > std::max(pw.blattanzahl, 1)) pw.aktuelles_blatt = 1;

    // Another sheet size: matched to the printer again, then centred.
    if (leser.blattgroesse_geaendert) {
        // The size is kept for comparison because fitting to the printer may change it. The sheet
        // is centred again only then: a world width of 1000 and a sheet width of 210 give blatt_x
        // = 500 - 105 = 395.
        const int32_t breite = pw.blattbreite, hoehe = pw.blatthoehe;
        o.druckerseite_einrichten();
        if (pw.blattbreite != breite || pw.blatthoehe != hoehe) {
            pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
            pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
        }
    }

    // Older generations store positions relative to the sheet: only what
    // this read added moves.
    if (leser.signatur() != Tsignatur::zei01 && leser.signatur() != Tsignatur::ku100)
        elemente_verschieben(leser.start_position() + 1, pw.einfuegeposition, pw.blatt_x, pw.blatt_y);

    // The marks are cleared over the whole drawing, including elements that were there before a
    // merge, to agree with auswahl_vorhanden = 0.
    for (int32_t p = 1; p <= pw.objektanzahl; ++p)
        model::auswahlmarke_setzen(p, 0);
    pw.auswahl_vorhanden = 0;
    pw.dateizugriff = 0;

    bool datei_geschrieben = false;
    // The files must exist before schraffuren_pruefen runs below, or hatches that the drawing
    // brought along would be reported as missing.
    dateien_anlegen(leser.schraffurdateien, datei_geschrieben);
    if (!leser.verworfene_schraffuren.isEmpty())
        platform::meldung(QStringLiteral("Diese Schraffurdefinitionen der Datei sind unbrauchbar (etwa ein zu kleiner "
                                         "Linienabstand) und wurden nicht übernommen: ") +
                              leser.verworfene_schraffuren.join(QStringLiteral(", ")),
                          platform::Meldungsart::warnung);
    if (leser.druckername_gelesen && !leser.druckername.isEmpty()) o.drucker_waehlen(leser.druckername);
    o.ereignisse_verarbeiten();
    o.zeichnung_geladen();
    if (leser.linienstile_gelesen) o.linienstile_neu_zeichnen();
    if (datei_geschrieben) o.schraffurliste_fuellen();
    schraffuren_pruefen();
    return true;
}

namespace {
// Asked of the system with the rights the program runs with (access() would
// use the real user's).
bool keine_leseberechtigung(const QString& dateiname)
{
    // The open itself is the test; the descriptor is closed at once and nothing is read.
    const int fd = ::open(QFile::encodeName(dateiname).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // Other errors, such as a missing file, give false, so the caller falls back to the error text
    // of the QFile.
    return errno == EACCES || errno == EPERM;
}
} // namespace

QString datei_unlesbar_meldung(const QString& dateiname, const QFile& datei)
{
    const QFileInfo info(dateiname);
    QString grund;
    // The order of the tests counts: keine_leseberechtigung opens the file, and opening a pipe for
    // reading would wait for a writer. The isFile test keeps such files away from it.
    if (!info.exists())
        grund = QStringLiteral("Sie ist nicht vorhanden.");
    else if (info.isDir())
        grund = QStringLiteral("Es ist ein Ordner, keine Datei.");
    else if (!info.isFile())
        grund = QStringLiteral("Sie ist keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket).");
    else if (datei.error() == QFileDevice::PermissionsError || keine_leseberechtigung(dateiname))
        grund = QStringLiteral("Sie haben keine Berechtigung, sie zu lesen.");
    else
        grund = datei.errorString();
    return QStringLiteral("Die Datei %1 kann nicht gelesen werden. %2").arg(QDir::toNativeSeparators(dateiname), grund);
}

void zeichnungsdatei_lesen(const QString& dateiname)
{
    // What killed saves left beside the drawing goes now, not at the next save.
    platform::temporaere_reste_entfernen(dateiname);
    QFile datei(dateiname);
    QByteArray daten;
    bool gelesen = false;
    const bool geoeffnet = platform::datei_zum_lesen_oeffnen(datei);
    if (geoeffnet) {
        // A file too large for memory is treated like a failed read: gelesen stays false and the
        // message below is shown.
        try {
            gelesen = datei_ganz_lesen(datei, daten);
        } catch (const std::bad_alloc&) {
        }
    }
    if (!gelesen) {
        pw.ladefehler = 1;
        // The message is shown right here, so the flag tells the caller not to show another.
        pw.fehler_gemeldet = 1;
        // A file we may not read is not a broken drawing: say what stands in the way.
        const QString meldung = geoeffnet ? platform::stringtabelle(60103) : datei_unlesbar_meldung(dateiname, datei);
        platform::meldung(meldung, platform::Meldungsart::fehler);
        return;
    }
    // The result is not passed on; callers learn of a failure through pw.ladefehler. The absolute
    // folder lets old files find the pictures they name relative to it.
    zeichnungsdaten_lesen(std::move(daten), QFileInfo(dateiname).absolutePath());
}

namespace {

// Preview and drawing information from the first bytes of a file. `zu_kurz`
// tells that the bytes ended before the information did.
void vorschau_auswerten(const QByteArray& daten, Tsignatur sig, QImage& vorschau, QStringList& informationen,
                        bool& zu_kurz)
{
    // The results are filled while reading, so a run that ends early leaves part of them behind
    // and the caller has to clear them before the next try. A return with zu_kurz still false is
    // final, even if no information was found: more bytes would not help.
    zu_kurz = false;
    try {
        Tlesestrom s(daten);
        // A separator cut off by the end of the bytes read so far is no
        // missing separator.
        auto trenner = [&s] {
            // The throw ends in the handler below, which sets zu_kurz and so makes the caller read
            // on.
            if (s.rest() < 3) throw Tdateidefekt{"Datei zu kurz"};
            return s.trenner();
        };
        s.setzen(9);
        uint16_t version = s.uint16();
        if (sig == Tsignatur::ku100 && version == 2) version = 1;
        s.ueberspringen(1 + 4);
        // One byte holds the number of 8-byte entries, so at most 2040 bytes are passed over.
        s.ueberspringen(qsizetype(s.byte()) * 8);
        const qsizetype beginn = s.position();
        if (!trenner()) {
            // No separator here means that the preview picture starts at this place, so the
            // position goes back to where the test began. A separator found at once means a file
            // without preview, and the picture stays null.
            s.setzen(beginn);
            const QByteArray bmp = s.blob();
            vorschau = bild_dekodieren(bmp, "BMP");
            if (!trenner()) return;
        }
        // Freehand block.
        if (version >= 1) {
            // Versions 1 and 2 skip 49 + 18 + 1984 = 2051 bytes, later ones 18; version 0 has no
            // such block.
            s.ueberspringen((version <= 2 ? 49 : 0) + 18 + (version <= 2 ? 31 * 64 : 0));
            if (!trenner()) return;
            if (version <= 2) {
                for (int i = 0; i < 20; ++i)
                    s.kurztext();
                if (!trenner()) return;
            }
        }
        // Layer block.
        s.byte();
        // Two nested lists, each closed by an empty name: a layer name is followed by 11 bytes and
        // then by its sub-layers, each a name and one byte.
        while (!s.kurztext().isEmpty()) {
            s.ueberspringen(1 + 8 + 1 + 1);
            while (!s.kurztext().isEmpty())
                s.byte();
        }
        s.ueberspringen(2);
        if (!trenner()) return;
        // Settings block.
        s.ueberspringen((version < 3 ? 72 : 0) + 1 + 8 + 3 + 10 + 6 + 1 + 16 + 8 + 1 + 4);
        // The text varies in length, so it has to be read to find its end. From version 8 on, one
        // more byte follows it.
        s.kurztext();
        if (version >= 8) s.byte();
        if (!trenner()) return;
        // Records before "p": "&", views and sheets.
        const int felder = (sig == Tsignatur::zei01 && version >= 2) ? projektdaten_gespeichert : projektdaten_alt;
        // Each record starts with a tag byte and ends with a separator. An unknown tag ends the
        // search, since its length is not known and the next record could not be found.
        while (!s.am_ende()) {
            const uint8_t tag = s.byte();
            if (tag == 'p') {
                for (int z = 0; z < felder; ++z)
                    informationen << s.langtext();
                return;
            }
            if (tag == '&') {
                s.ueberspringen(4 + 1 + 8);
            } else if (tag == 'Q') {
                s.kurztext();
                // A wrong length cannot be cured by reading more of the file, so this returns
                // without setting zu_kurz.
                if (s.int32() != ansichtslaenge) return;
                s.ueberspringen(ansichtslaenge);
            } else if (tag == 'u') {
                const int32_t n = s.int32();
                // The count comes from the file and is limited to 128 before it drives the loop.
                if (n < 0 || n > 128) return;
                for (int k = 0; k < n; ++k) {
                    s.kurztext();
                    s.ueberspringen(16);
                }
                s.ueberspringen(4);
            } else {
                return;
            }
            if (!trenner()) return;
        }
        zu_kurz = true;
    } catch (const Tdateidefekt&) {
        // A damaged file and one merely cut off look the same here. Both ask for more bytes, and
        // the caller's limit ends the attempts.
        zu_kurz = true;
    }
}

} // namespace

bool intern::zeichnungsdatei_vorschau_lesen(QIODevice& datei, QImage& vorschau, QStringList& informationen)
{
    vorschau = QImage();
    informationen.clear();
    QByteArray daten = datei.read(9);
    const Tsignatur sig = signatur_erkennen(daten);
    // This is the one case that returns false; from here on the result is true, even when preview
    // or information is missing.
    if (sig == Tsignatur::unbekannt) return false;
    // Only the separated formats carry a preview and the 47 fields.
    if (sig != Tsignatur::zei01 && sig != Tsignatur::ku100) return true;
    // The header, the preview and the few records before the information
    // stand at the front: the rest of a large file is never read.
    constexpr qsizetype hoechstens = qsizetype(64) << 20;
    // The amount grows from 256 KB by a factor of four: 1, 4, 16 and at last 64 MB, where the
    // attempts end.
    qsizetype ziel = qsizetype(256) << 10;
    for (;;) {
        // Just the missing part is read and appended; the evaluation then starts again from the
        // first byte, which is why both results are cleared before it.
        const QByteArray mehr = datei.read(ziel - daten.size());
        daten += mehr;
        const bool ganz = mehr.isEmpty() || datei.atEnd();
        vorschau = QImage();
        informationen.clear();
        bool zu_kurz = false;
        vorschau_auswerten(daten, sig, vorschau, informationen, zu_kurz);
        if (!zu_kurz || ganz || ziel >= hoechstens) return true;
        ziel *= 4;
    }
}

bool zeichnungsdatei_vorschau_lesen(const QString& dateiname, QImage& vorschau, QStringList& informationen)
{
    // Cleared before the open, so that a file that cannot be opened does not leave the values of
    // the one shown before.
    vorschau = QImage();
    informationen.clear();
    QFile datei(dateiname);
    if (!platform::datei_zum_lesen_oeffnen(datei)) return false;
    return intern::zeichnungsdatei_vorschau_lesen(datei, vorschau, informationen);
}

} // namespace files
