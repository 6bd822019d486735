/*
 * Answers what a placeholder variable such as "$ProjName" shows in a drawing and moves the stored
 * values between one shared table and the dialog's fields. A text is first matched to a row number
 * by platzhalter_zeile; platzhalter_wert then either computes that row from the program state at
 * the moment of the call or falls back to the text stored in column 1. The dialog path runs
 * through projektdaten_felder_fuellen before the form is shown and projektdaten_felder_uebernehmen
 * when it is confirmed. Both rely on fixed row numbers, so the order of the rows ties the table,
 * the enum and the dialog mappings together.
 */
#include "model/projektdaten.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/laengentext.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace model {

Tprojektdaten projektdaten;
DRALMIN_ZUSTAND_REGISTRIEREN(projektdaten)

namespace {

struct Tzeilenbeschreibung {
    const char16_t* name;
    const char16_t* bedeutung;
};

// The position in this list is the row number. The pd_ constants and the mappings editzeile,
// anredezeile and datumszeile count on it, so an entry inserted or moved here shifts them all;
// "$XKoor", for example, has to stay at index 49 to match pd_xkoordinate.
constexpr Tzeilenbeschreibung zeilen[projektdaten_zeilen] = {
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

// Guards the accessors before a row number is cast to size_t. The -1 that platzhalter_zeile
// returns for an unknown text thus reads as an empty string and writes nothing.
bool zeile_gueltig(int zeile) { return zeile >= 0 && zeile < projektdaten_zeilen; }

// Layers count from 1, so 0 is as invalid as a number above the maximum and gives an empty name.
QString ebenenname(int ebene)
{
    if (ebene < 1 || ebene > model::ebenenanzahl) return QString();
    return model::pw.ebenennamen[size_t(ebene)];
}

QString unterebenenname(int ebene, int unterebene)
{
    if (ebene < 1 || ebene > model::ebenenanzahl || unterebene < 1 || unterebene > model::unterebenenanzahl)
        return QString();
    return model::pw.unterebenennamen[size_t(ebene)][size_t(unterebene)];
}

// A layer scale of 0 means that the layer has none of its own, and the drawing's scale applies. A
// layer number out of range leaves s at 0 and takes the same way out.
double ebenenmassstab(int ebene)
{
    double s = 0;
    if (ebene >= 1 && ebene <= model::ebenenanzahl) s = model::pw.ebenenmassstab[size_t(ebene)];
    return s != 0 ? s : model::pw.massstab;
}

} // namespace

Tprojektdaten::Tprojektdaten()
{
    for (int z = 0; z < projektdaten_zeilen; ++z) {
        tabelle[size_t(z)][0] = QString::fromUtf16(zeilen[z].name);
        tabelle[size_t(z)][2] = QString::fromUtf16(zeilen[z].bedeutung);
    }
    // As at start-up (TProjektdaten.init): the macro language's version.
    tabelle[pd_qdversion][1] = QStringLiteral("11.0");
}

// Restores names, meanings and the version but leaves the other values in column 1 alone, so it
// can run on a filled table. The fresh local object serves only as the source of the two constant
// columns.
void projektdaten_init()
{
    const Tprojektdaten frisch;
    for (int z = 0; z < projektdaten_zeilen; ++z) {
        projektdaten.tabelle[size_t(z)][0] = frisch.tabelle[size_t(z)][0];
        projektdaten.tabelle[size_t(z)][2] = frisch.tabelle[size_t(z)][2];
    }
    projektdaten.tabelle[pd_qdversion][1] = makroversion;
}

// The range includes row 32, so the version text goes as well and returns only with a later
// projektdaten_init. Rows 47 to 57 keep their values.
void projektdaten_leeren()
{
    for (int z = 0; z < projektdaten_gespeichert; ++z)
        projektdaten.tabelle[size_t(z)][1].clear();
}

QString projektdaten_wert(int zeile) { return zeile_gueltig(zeile) ? projektdaten.tabelle[size_t(zeile)][1] : QString(); }

void projektdaten_wert_setzen(int zeile, const QString& wert)
{
    if (zeile_gueltig(zeile)) projektdaten.tabelle[size_t(zeile)][1] = wert;
}

// Reads the constant list and not column 0, so the result does not depend on what the shared table
// holds.
QString projektdaten_name(int zeile)
{
    return zeile_gueltig(zeile) ? QString::fromUtf16(zeilen[zeile].name) : QString();
}

QString projektdaten_bedeutung(int zeile)
{
    return zeile_gueltig(zeile) ? QString::fromUtf16(zeilen[zeile].bedeutung) : QString();
}

// The whole text has to match, including upper and lower case: "$ProjName" gives 9, "$projname"
// and "Plan $ProjName" give -1. The test for the dollar sign spares ordinary texts the search
// through the rows.
int platzhalter_zeile(const QString& text)
{
    if (!text.startsWith(QLatin1Char('$'))) return -1;
    for (int z = 0; z < projektdaten_zeilen; ++z)
        if (text == QStringView(zeilen[z].name)) return z;
    return -1;
}

QString heutiges_datum() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

QString massstabstext(double massstab) { return QStringLiteral("M 1:") + platform::zahl_als_text(massstab); }

void platzhalter_koordinaten(double x, double y, QString& xtext, QString& ytext)
{
    const auto& pw = model::pw;
    // Works on copies, so without a rotation the point passes through unchanged.
    double px = x, py = y;
    if (pw.koordinatendrehung != 0) {
        // Turns the point about the coordinate origin, not about (0, 0). With c = 0 and s = 1, a
        // point one unit to the right of the origin moves to one unit below it, since y still
        // grows downwards here.
        const double dx = px - pw.nullpunkt_x, dy = py - pw.nullpunkt_y;
        const double c = model::kosinus_grad(pw.koordinatendrehung), s = model::sinus_grad(pw.koordinatendrehung);
        px = pw.nullpunkt_x + dx * c - dy * s;
        py = pw.nullpunkt_y + dy * c + dx * s;
    }
    // The scale comes from the current layer, even when the text element lies on another one.
    const double m = ebenenmassstab(pw.aktuelle_ebene);
    const double wx = (px - pw.nullpunkt_x) * m * pw.einheitenfaktor;
    // The minus sign turns the downward y axis into one that counts upwards. With the origin at
    // (10, 20), no rotation, scale 100 and unit factor 0.01, the point (13, 15) gives wx = 3 and
    // wy = 5.
    const double wy = -(py - pw.nullpunkt_y) * m * pw.einheitenfaktor;
    int stellen = pw.bemassungseinstellungen.nachkommastellen;
    if (stellen == 4) stellen = 2; // architect style
    // Must follow the replacement of 4 by 2, which is a style and not a count. Other settings are
    // pulled to the nearest bound, so 12 gives 9 decimals.
    stellen = std::clamp(stellen, 0, 9);
    auto text = [&](double wert) {
        // Metric, or imperial written as decimals: a point and exactly the decimals.
        if (pw.einheit < 5 || pw.bemassungseinstellungen.englisch_dezimal == 1)
            return QString::number(wert, 'f', stellen);
        // The formatter receives whole ten-thousandths, so 2.5 is passed as 25000 and finer digits
        // are rounded away.
        return model::laenge_als_bruch_formatieren(platform::runden64(wert * 10000));
    };
    xtext = text(wx);
    ytext = text(wy);
}

// The element's layer and sublayer matter only for the three object rows, and x and y only for the
// coordinate rows. The other computed rows follow the current layer, the current sheet, the file
// name or the date, whatever element asks.
QString platzhalter_wert(int zeile, uint8_t ebene, uint8_t unterebene, double x, double y)
{
    const auto& pw = model::pw;
    switch (zeile) {
    case pd_letzte_aenderung_datum:
        return heutiges_datum();
    case pd_dateiname: {
        const QString& n = pw.speicherdialog_dateiname;
        // Both kinds of separator count, and the later one wins. Without a separator both searches
        // give -1, so mid(0) returns the whole name.
        const qsizetype s = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
        return n.mid(s + 1);
    }
    case pd_geschossname:
        return ebenenname(pw.aktuelle_ebene);
    case pd_massstab:
        return massstabstext(ebenenmassstab(pw.aktuelle_ebene));
    case pd_blattname: {
        QString n;
        // Sheets count from 1 and the list may be shorter than the sheet number. A sheet without a
        // name, or one outside the list, is shown by its number, for example "Blatt 3".
        if (pw.aktuelles_blatt >= 1 && size_t(pw.aktuelles_blatt) < pw.blattnamen.size())
            n = pw.blattnamen[size_t(pw.aktuelles_blatt)];
        return n.isEmpty() ? QStringLiteral("Blatt ") + QString::number(pw.aktuelles_blatt) : n;
    }
    case pd_zeichnungsmassstab:
        return massstabstext(pw.massstab);
    case pd_unterebenenname:
        return unterebenenname(pw.aktuelle_ebene, pw.aktuelle_unterebene);
    case pd_objektebenenname:
        return ebenenname(ebene);
    case pd_objektunterebenenname:
        return unterebenenname(ebene, unterebene);
    case pd_objektebenenmassstab:
        return massstabstext(ebenenmassstab(ebene));
    case pd_xkoordinate:
    case pd_ykoordinate:
    case pd_koordinaten: {
        QString xt, yt;
        platzhalter_koordinaten(x, y, xt, yt);
        if (zeile == pd_xkoordinate) return QStringLiteral("x ") + xt;
        if (zeile == pd_ykoordinate) return QStringLiteral("y ") + yt;
        return QStringLiteral("x ") + xt + QLatin1Char('\n') + QStringLiteral("y ") + yt;
    }
    default:
        return projektdaten_wert(zeile);
    }
}

// ---- Dialog logic ----

namespace {

// Rows of the edits 1..28 (-1: none).
constexpr int editzeile[29] = {-1, 9,  12, 13, 14, 15, 16, 17, 18, 0,  2,  3,  4,  5,  6,
                               7,  8,  19, 21, 22, 23, 24, 25, 26, 27, 35, 38, 41, 44};
// Rows of the combo boxes 1..6.
constexpr int anredezeile[7] = {-1, 1, 20, 36, 39, 42, 45};
// Date rows of the changes 1..4.
constexpr int datumszeile[5] = {-1, 37, 40, 43, 46};

} // namespace

// Besides filling f this writes to the shared table, because today's date goes into row 34.
void projektdaten_felder_fuellen(Tprojektdaten_felder& f)
{
    for (int e = 1; e <= 28; ++e)
        f.edit[size_t(e)] = projektdaten_wert(editzeile[e]);
    for (int a = 1; a <= 6; ++a) {
        const QString w = projektdaten_wert(anredezeile[a]);
        // The first two boxes keep the text already in f when nothing is stored, so a new
        // Tprojektdaten_felder shows its preset. Boxes 3 to 6 take the stored title even when it
        // is empty.
        if (a > 2 || !w.isEmpty()) f.anrede[size_t(a)] = w;
    }
    for (int k = 1; k <= 4; ++k)
        f.datum[size_t(k)] = projektdaten_wert(datumszeile[k]);
    f.erstellt_am = projektdaten_wert(pd_projektdatum);
    f.dateiname = projektdaten_wert(pd_projektdateiname);

    projektdaten_wert_setzen(pd_letzte_aenderung_datum, heutiges_datum());

    // Everything is reset first because the steps below set a later flag only when the group
    // before it is open; a reused f would otherwise keep old flags.
    f.fest.fill(false);
    f.aenderung_sichtbar.fill(false);
    f.fest[17] = !f.edit[17].isEmpty();
    f.fest[25] = !f.edit[25].isEmpty();
    // Each filled name opens the next group, and the chain stops at the first empty one. With
    // names in 25 and 26 but not in 27, groups 2 and 3 are visible and group 4 stays hidden.
    f.aenderung_sichtbar[2] = f.fest[25];
    if (f.aenderung_sichtbar[2]) {
        f.fest[26] = !f.edit[26].isEmpty();
        f.aenderung_sichtbar[3] = f.fest[26];
    }
    if (f.aenderung_sichtbar[3]) {
        f.fest[27] = !f.edit[27].isEmpty();
        f.aenderung_sichtbar[4] = f.fest[27];
    }
    if (f.aenderung_sichtbar[4]) f.fest[28] = !f.edit[28].isEmpty();
}

void projektdaten_felder_uebernehmen(const Tprojektdaten_felder& f)
{
    // Stops at 24 because the change names 25 to 28 are subject to the date condition further
    // down.
    for (int e = 1; e <= 24; ++e)
        projektdaten_wert_setzen(editzeile[e], f.edit[size_t(e)]);
    projektdaten_wert_setzen(anredezeile[1], f.anrede[1]);
    projektdaten_wert_setzen(anredezeile[2], f.anrede[2]);
    // platzhalter_wert computes rows 28, 29, 30 and 34 itself, so the texts written here are
    // displayed only for rows 31 to 33.
    for (int z = pd_dateiname; z <= pd_letzte_aenderung_datum; ++z)
        projektdaten_wert_setzen(z, projektdaten_name(z));
    for (int k = 1; k <= 4; ++k) {
        const QString& name = f.edit[size_t(24 + k)];
        const int datum = datumszeile[k];
        // A change is entered once: as soon as its date is set, neither name nor date is touched
        // again. An empty name leaves the change open for a later confirmation.
        if (!name.isEmpty() && projektdaten_wert(datum).isEmpty()) {
            // Name, title and date of a change lie in consecutive rows. For k = 1 the date is row
            // 37, the title row 36 and the name row 35, taken from edit 25 and title box 3.
            projektdaten_wert_setzen(datum - 2, name);
            projektdaten_wert_setzen(datum, heutiges_datum());
        }
        projektdaten_wert_setzen(datum - 1, f.anrede[size_t(2 + k)]);
    }
    // Stored values appear in the drawing only while placeholders are displayed, so otherwise no
    // redraw is requested.
    if (model::pw.sichtbar_platzhalter) platform::oberflaeche().neu_zeichnen();
}

} // namespace model
