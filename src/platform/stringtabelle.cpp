/*
 * Looks up the program's German texts by number in a table fixed at compile time, and keeps a set
 * of them ready in one shared object. Single lookups go through a binary search, which relies on
 * the order that a compile-time check enforces. The loading function runs the same lookup for each
 * table-backed field and takes the window titles from the program title instead. Readers get a
 * const reference to that shared object, so loading has to come before the first use of its table
 * texts.
 */
#include "platform/stringtabelle.h"

#include "platform/zustand.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Points at a string literal, so an entry owns nothing and the table needs no construction at run
// time.
struct Eintrag {
    int nummer;
    const char16_t* text;
};

// Sorted by number. Texts are kept exactly as the program shows them,
// blanks and spelling included.
constexpr Eintrag eintraege[] = {
    {3001, u"Standard-Schraffuren können nicht gelöscht werden"},
    {3003, u"Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!"},
    {5003, u".drz"},
    {8016, u" Vorschau (1:100) "},
    {8017, u" Vorschau (1:1) "},
    {60000, u"Wollen Sie die aktuelle Zeichnung jetzt speichern?"},
    {60001, u"Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"},
    {60003, u"Dralmin wird jetzt "},
    {60004, u" Seiten drucken. Wollen Sie das wirklich?"},
    {60007, u"Wollen Sie "},
    {60008, u"die aktuelle Unterebene"},
    {60009, u"die aktuelle Ebene"},
    {60010, u" wirklich löschen?"},
    {60011, u"Soll die aktuelle Schraffur wirklich gelöscht werden?"},
    {60031, u"Unterebene selektieren"},
    {60042, u"Ebene "},
    {60043, u"Unterebene "},
    {60044, u"Stift"},
    {60045, u"Haarlinie"},
    {60048, u"Länge: "},
    {60049, u"Winkel: "},
    {60050, u"Breite: "},
    {60051, u"Höhe: "},
    {60052, u"Abstand: "},
    {60054, u"Radius: "},
    {60055, u"Anfangswinkel: "},
    {60056, u"Endwinkel: "},
    {60057, u" Objekte"},
    {60077, u"  Zeichnung öffnen... "},
    {60078, u"  Zeichnung speichern... "},
    {60100, u"Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."},
    {60103, u"Die gewählte Datei ist defekt und kann nicht verwendet werden."},
    {60105, u"Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft."},
    {60106, u"Das Programm wird beendet!"},
    {63013, u"Fehler beim Speichern aufgetreten!"},
    {63014, u"Datei enthält keine gültige Zeichnung oder ist defekt!"},
    {63015, u"Es sind defekte Gruppen enthalten!"},
    {63016, u"Anzahl: "},
    {63017, u"Es wird versucht, die Zeichnung zu reparieren!"},
    {64004, u"Die gewählte Datei ist keine gültige Farbpalette."},
    {65000, u"Entf"},
};

// Compares each number with its predecessor using >=, so a duplicate fails as well as a wrong
// order: 60001 followed by 60001 gives false.
constexpr bool sortiert()
{
    for (size_t i = 1; i < std::size(eintraege); ++i)
        if (eintraege[i - 1].nummer >= eintraege[i].nummer) return false;
    return true;
}
// A misplaced new entry stops the build here; otherwise the binary search could miss numbers that
// are in the table.
static_assert(sortiert(), "string table must be sorted by number");

Tsystemtexte texte;
DRALMIN_ZUSTAND_REGISTRIEREN(texte)

} // namespace

// An unknown number gives a null QString and no message.
QString stringtabelle(int nummer)
{
    const auto* ende = std::end(eintraege);
    const auto* it = std::lower_bound(std::begin(eintraege), ende, nummer,
                                      [](const Eintrag& e, int n) { return e.nummer < n; });
    // lower_bound yields the first number not below the one sought, so a gap lands on its
    // neighbour: 60002 stops at 60003 and is rejected here, while 65001 reaches the end, which
    // must not be dereferenced.
    if (it == ende || it->nummer != nummer) return QString();
    // Without a length, fromUtf16 reads up to the terminating zero and copies the text.
    return QString::fromUtf16(it->text);
}

const Tsystemtexte& systemtexte() { return texte; }

QString programmtitel() { return QStringLiteral("Dralmin 1.0"); }

// Can be repeated: every assignment simply overwrites. A number dropped from the table leaves its
// field empty without an error.
void systemtexte_laden()
{
    auto& t = texte;
    t.frage_speichern = stringtabelle(60000);
    t.frage_objekte_verschieben = stringtabelle(60001);
    // The two halves carry the blanks around whatever goes between them: 60003 ends with one,
    // 60004 starts with one.
    t.druckfrage_anfang = stringtabelle(60003);
    t.druckfrage_ende = stringtabelle(60004);
    t.loeschfrage_anfang = stringtabelle(60007);
    t.bezeichnung_aktuelle_unterebene = stringtabelle(60008);
    t.bezeichnung_aktuelle_ebene = stringtabelle(60009);
    t.loeschfrage_ende = stringtabelle(60010);
    t.frage_schraffur_loeschen = stringtabelle(60011);
    t.menuetext_unterebene_selektieren = stringtabelle(60031);
    t.ebene_vorsilbe = stringtabelle(60042);
    t.unterebene_vorsilbe = stringtabelle(60043);
    t.stift_bezeichnung = stringtabelle(60044);
    t.haarlinie_bezeichnung = stringtabelle(60045);
    t.status_laenge = stringtabelle(60048);
    t.status_winkel = stringtabelle(60049);
    t.status_breite = stringtabelle(60050);
    t.status_hoehe = stringtabelle(60051);
    t.status_abstand = stringtabelle(60052);
    t.status_radius = stringtabelle(60054);
    t.status_anfangswinkel = stringtabelle(60055);
    t.status_endwinkel = stringtabelle(60056);
    t.objekte_nachsilbe = stringtabelle(60057);
    t.fortschritt_oeffnen = stringtabelle(60077);
    t.fortschritt_speichern = stringtabelle(60078);
    t.meldung_parallele_linien = stringtabelle(60100);
    t.meldung_datei_defekt = stringtabelle(60103);
    t.meldung_datei_fehlt = stringtabelle(60105);
    t.meldung_programmende = stringtabelle(60106);
    t.meldung_keine_farbpalette = stringtabelle(64004);
    t.fenstertitel_neu = programmtitel();
    t.fenstertitel = programmtitel();
}

} // namespace platform
