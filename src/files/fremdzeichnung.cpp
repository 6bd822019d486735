// What the ZKX and DVG readers share. Each read runs in the native reader's
// all-or-nothing frame (zeichnungsdatei_rahmen.h) and works on the drawing
// in place.

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>

#include "files/fremdzeichnung.h"
#include "files/fremdzeichnung_intern.h"
#include "files/zeichnungsdatei.h"
#include "files/zeichnungsdatei_intern.h"
#include "files/zeichnungsdatei_rahmen.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/lesewachstum.h"
#include "model/objektspeicher.h"
#include "model/projektdaten.h"
#include "model/raumindex.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "render/texte.h"
#include "platform/sicher_schreiben.h"

namespace files::fremd {

model::Tattribute Tlauf::attribute(int16_t stil) const
{
    // Works on a copy, so a style given for one element does not carry over to the following
    // records of the stream.
    model::Tattribute a = strom;
    a.linienstil = stil;
    a.schritt = pw.undoschritt;
    return a;
}

int32_t Tlauf::fliesstext(const model::Tattribute& a, QPointF ort, const model::Tfliesstextangaben& f, int n)
{
    std::vector<QString> zeilen(size_t(n) + 1), formate(size_t(n) + 1);
    for (int k = 1; k <= n; ++k) {
        zeilen[size_t(k)] = pw.fliesstext_zeilen.lesen(k);
        formate[size_t(k)] = pw.fliesstext_formate.lesen(k);
    }
    return model::fliesstext_einfuegen(a, ort, f, zeilen, formate);
}

int32_t Tlauf::neues_element(int32_t p) const
{
    // Only positions behind the elements that existed before the read are marked. With
    // erste_position 120, position 121 is selected, while 120 and the 0 of a failed insertion are
    // not.
    if (p > erste_position && symbol) {
        model::auswahlmarke_setzen(p, 1);
        pw.auswahl_vorhanden = 1;
    }
    return p;
}

void Tlauf::flaeche_klaeren(int32_t p)
{
    model::flaechenrand_setzen(p, 0);
    model::schraffurname_setzen(p, QString());
    model::texturparameter_setzen(p, 0, 0, 0);
}

QString Tlauf::stilzeichen(const QString& text, bool fett, bool kursiv, bool unterstrichen)
{
    // Bold and underlined give 1 + 4 = 5, so a text of three characters yields "555"; an empty
    // text yields an empty string.
    const int stil = (fett ? 1 : 0) + (kursiv ? 2 : 0) + (unterstrichen ? 4 : 0);
    return QString(text.size(), QChar(u'0' + stil));
}

void Tlauf::textbreite_setzen(int32_t p, uint8_t n, const QString& schrift, double groesse, double winkel)
{
    // Only sizes a screen font can take are measured; a text beyond that keeps width 0.
    if (!(groesse > 0 && groesse <= 1000)) return;
    // The tiny image only gives the canvas something to measure on; its pixels are never used.
    QImage bild(4, 4, QImage::Format_RGB32);
    int32_t breite = 0;
    {
        platform::Canvas c(bild);
        // Measuring runs at a hundredfold size to lessen rounding errors: size 10 becomes 1380,
        // and a measured width of 5234 is stored as 52.
        const int32_t zelle = platform::runden(groesse * 1.38 * 100);
        // Full turns are removed before rounding, so 450 degrees becomes 90; the sign stays, so
        // -450 becomes -90.
        const int32_t e = platform::runden(std::fmod(winkel, 360.0));
        for (int z = 1; z <= n; ++z)
            breite = std::max(breite, render::textbreite_berechnen(c, z, schrift, zelle, e));
    }
    model::fliesstextbreite_setzen(p, float(platform::runden(breite / 100.0)));
}

void Tlauf::blatt_setzen(int32_t breite, int32_t hoehe) const
{
    // Comes before the size check, so a merged file or a symbol is not refused for its sheet size.
    if (zuladen || symbol) return;
    if (breite <= 0 || hoehe <= 0 || breite > 100000 || hoehe > 100000) defekt("Blattgröße ungültig");
    pw.blattbreite = breite;
    pw.blatthoehe = hoehe;
    // In a world 2000 wide, a sheet of 400 starts at 1000 - 200 = 800.
    pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    // Sheet slots count from 1, and the list needs at least two entries, because clamp requires
    // its lower bound not to exceed the upper one.
    const int n = std::clamp<int32_t>(pw.aktuelles_blatt, 1, int32_t(pw.blaetter.size()) - 1);
    pw.blaetter[size_t(n)] = {pw.blatt_x, pw.blatt_y, pw.blattbreite, pw.blatthoehe};
    // World y grows downwards, so the lower edge is blatt_y plus the height: a sheet at (800, 850)
    // with height 300 gets its origin at (820, 1130).
    pw.nullpunkt_x = pw.blatt_x + 20;
    pw.nullpunkt_y = pw.blatt_y + pw.blatthoehe - 20;
    pw.rasterursprung_x = pw.nullpunkt_x;
    pw.rasterursprung_y = pw.nullpunkt_y;
}

void Tlauf::ebenen_setzen(const std::array<QString, 65>& namen) const
{
    // Must run before the loop below, which skips layers that already have a name; with the old
    // names left in place, a new drawing would keep them instead of the file's.
    if (!zuladen) {
        for (int l = 1; l <= 64; ++l) {
            pw.ebenennamen[size_t(l)].clear();
            for (int u = 1; u <= 64; ++u)
                pw.unterebenennamen[size_t(l)][size_t(u)].clear();
        }
        pw.ebenenanzeigemodus = 1;
    }
    for (int l = 1; l <= 64; ++l) {
        // If the drawing calls layer 3 "Wand" and the merged file calls it "Dach", it stays
        // "Wand".
        if (namen[size_t(l)].isEmpty() || !pw.ebenennamen[size_t(l)].isEmpty()) continue;
        pw.ebenennamen[size_t(l)] = namen[size_t(l)];
        pw.ebenenmassstab[size_t(l)] = 0;
        pw.unterebenennamen[size_t(l)][1] = platform::stringtabelle(60043) + QStringLiteral("1");
        pw.aktuelle_unterebenen[size_t(l)] = 1;
    }
}

void Tlauf::ebene_waehlen(int ebene)
{
    const int l = std::clamp(ebene, 1, 64);
    if (pw.ebenennamen[size_t(l)].isEmpty()) {
        pw.ebenennamen[size_t(l)] = platform::stringtabelle(60042) + QString::number(l);
        pw.ebenenmassstab[size_t(l)] = 0;
        pw.unterebenennamen[size_t(l)][1] = platform::stringtabelle(60043) + QStringLiteral("1");
        pw.aktuelle_unterebenen[size_t(l)] = 1;
    }
    // A layer can have a name while its first sublayer has none, so this is checked apart from the
    // case above; new elements always go to sublayer 1.
    if (pw.unterebenennamen[size_t(l)][1].isEmpty())
        pw.unterebenennamen[size_t(l)][1] = platform::stringtabelle(60043) + QStringLiteral("1");
    strom.ebene = uint8_t(l);
    strom.unterebene = 1;
}

void Tlauf::fortschritt(qsizetype position, qsizetype groesse)
{
    // Multiplies before dividing, as integer division would otherwise give 0 until the end: 50 of
    // 200 is 25. The lower bound of 1 avoids a division by zero for empty data.
    const int neu = int(position * 100 / std::max<qsizetype>(groesse, 1));
    // Keeps the costly window update to one per percentage step, which also means Escape is only
    // queried at such a step. The start value -1 lets a first call at 0 percent through.
    if (neu == prozent) return;
    prozent = neu;
    auto& o = platform::oberflaeche();
    o.fortschritt(prozent);
    o.beschriftung(QStringLiteral("Label16"), QString::number(pw.einfuegeposition) + platform::stringtabelle(60057));
    // Handles waiting events before the query below, so that a key press still in the queue can be
    // noticed.
    o.ereignisse_verarbeiten();
    if (o.escape_gedrueckt()) throw Tabbruch{};
}

bool im_rahmen(bool zuladen, bool symbol, const std::function<void(Tlauf&)>& lesen)
{
    auto& o = platform::oberflaeche();
    Tlauf lauf(zuladen, symbol);

    // What the read only borrows; the group boxes are measured through the selection box.
    const model::Tbemassungsstil bemassung = pw.bemassungseinstellungen;
    const double zoom = pw.zoomfaktor;
    const model::Trechteck rahmen = pw.auswahlrahmen;
    lauf.strom = model::aktuelle_attribute(pw.linienfarbe);

    // A symbol adds to the drawing just as a merge does, so the frame is told the same for both.
    const bool ok = intern::im_leserahmen(zuladen || symbol, [&] {
        o.statustext(platform::stringtabelle(60077));
        o.fortschritt(0);
        o.beschriftung(QStringLiteral("Label16"), QStringLiteral("0") + platform::stringtabelle(60057));
        pw.bemassungseinstellungen.masslinienstil = 0;
        pw.bemassungseinstellungen.keine_nullen = 0;
        pw.bemassungseinstellungen.ohne_masslinie = 0;
        pw.dateizugriff = 1;
        // At zoom 1 a file point plus the view offset (0 but for a symbol) is a world point.
        pw.zoomfaktor = 1;
        if (!symbol) {
            pw.versatz_x = 0;
            pw.versatz_y = 0;
        }
        pw.versatz_z = 0;
        if (!zuladen && !symbol) {
            model::objektspeicher_leeren();
            for (int n = 1; n <= model::ansichtenanzahl; ++n) {
                pw.ansichtsnamen[size_t(n)].clear();
                pw.ansichten[size_t(n)] = model::Tansichtdaten{};
            }
            for (auto& n : pw.blattnamen)
                n.clear();
            pw.blattnamen[1] = QStringLiteral("Blatt 1");
            pw.blattanzahl = 1;
            pw.aktuelles_blatt = 1;
            model::projektdaten_leeren();
            pw.bildtexturnamen.clear();
            pw.bildtexturbilder.clear();
            pw.texturanzahl = 0;
            pw.bildschraffurnamen.clear();
            pw.undoschritt = 0;
            pw.redoschritt = 0;
        }
        // Taken after the emptying above, so that in a new drawing it refers to the emptied store
        // and not to the old elements.
        lauf.erste_position = pw.einfuegeposition;
        // The old selection goes before the read, so that afterwards only the elements of the
        // symbol are selected.
        if (symbol) {
            for (int32_t p = 1; p <= pw.objektanzahl; ++p)
                model::auswahlmarke_setzen(p, 0);
            pw.auswahl_vorhanden = 0;
        }
        lesen(lauf);
    });
    // Nothing borrowed is put back here after a failure, since the frame has then restored the
    // state itself.
    if (!ok) return false;

    // Only the three fields zeroed for the read go back; assigning the whole saved copy would also
    // undo other dimension settings made during the read.
    pw.bemassungseinstellungen.masslinienstil = bemassung.masslinienstil;
    pw.bemassungseinstellungen.keine_nullen = bemassung.keine_nullen;
    pw.bemassungseinstellungen.ohne_masslinie = bemassung.ohne_masslinie;
    pw.zoomfaktor = zoom;
    // For a symbol the selection box stays as the read left it, in line with its elements staying
    // selected.
    if (!symbol) pw.auswahlrahmen = rahmen;
    pw.dateizugriff = 0;
    if (!zuladen && !symbol) {
        // A new drawing's last layer becomes the current one; merged or
        // inserted, the drawing keeps its own.
        pw.aktuelle_ebene = lauf.strom.ebene;
        pw.aktuelle_unterebene = lauf.strom.unterebene;
    }
    if (!symbol) {
        for (int32_t p = 1; p <= pw.objektanzahl; ++p)
            model::auswahlmarke_setzen(p, 0);
        pw.auswahl_vorhanden = 0;
    }
    // Left-out pictures do not fail the read, so they are reported only once the drawing is
    // complete.
    if (!lauf.ausgelassene_bilder.isEmpty())
        platform::meldung(QStringLiteral("Diese Bilder der Zeichnung fehlen oder liegen außerhalb ihres Ordners und "
                                         "wurden nicht übernommen: ") +
                              lauf.ausgelassene_bilder.join(QStringLiteral(", ")),
                          platform::Meldungsart::warnung);
    o.ereignisse_verarbeiten();
    o.zeichnung_geladen();
    return true;
}

// On failure the message has been shown and both error flags are set, so callers only need to
// stop; `daten` may then hold part of the file.
bool datei_lesen(const QString& dateiname, QByteArray& daten)
{
    QFile datei(dateiname);
    bool gelesen = false;
    const bool geoeffnet = platform::datei_zum_lesen_oeffnen(datei);
    if (geoeffnet) {
        try {
            daten = datei.readAll();
            // readAll returns what it got even after an error, so only the error state tells a
            // complete read from a broken one. Running out of memory leaves this false and is
            // reported like a read error.
            gelesen = datei.error() == QFileDevice::NoError;
        } catch (const std::bad_alloc&) {
        }
    }
    if (gelesen) return true;
    pw.ladefehler = 1;
    pw.fehler_gemeldet = 1;
    const QString meldung = geoeffnet ? platform::stringtabelle(60103)
                                      : datei_unlesbar_meldung(dateiname, datei);
    platform::meldung(meldung, platform::Meldungsart::fehler);
    return false;
}

} // namespace files::fremd

namespace files {

bool fremdzeichnung_endung(const QString& endung_gross)
{
    return endung_gross == QLatin1String(".ZKX") || endung_gross == QLatin1String(".DVG");
}

bool fremdzeichnung_laden(const QString& dateiname)
{
    // "plan.zkx" becomes ".ZKX". Any other ending, or none, returns false without a message or
    // error flag.
    const QString endung = QStringLiteral(".") + QFileInfo(dateiname).suffix().toUpper();
    if (endung == QLatin1String(".ZKX")) return zkx_laden(dateiname);
    if (endung == QLatin1String(".DVG")) return dvg_laden(dateiname);
    return false;
}

} // namespace files
