// TFenster: the commands of the menus "Bearbeiten" and "Auswahl", their tool
// bar and pointer bar buttons. Each is a short sequence of store operations
// and redraw steps.

#include "mainwindow/bearbeiten.h"
#include "mainwindow/befehlsbindung.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "model/befehlszustand.h"
#include "model/anzeigestand.h"
#include "model/attribute.h"
#include "model/elementzugriff.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/gruppenleiste.h"
#include "mainwindow/optionsflaeche.h"
#include "mainwindow/stiftlisten.h"
#include "input/fensterwerte.h"
#include "forms/panel_anschluesse.h"
#include "forms/linienstilliste.h"
#include "mainwindow/panel_attribute.h"
#include "input/flaeche.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/eigenschaften.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/kopien.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/sichtbarkeit.h"
#include "model/transformation.h"
#include "model/waehlbar.h"
#include "picking/zeiger.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/waechter.h"
#include "platform/zustand.h"
#include "platform/zahlen.h"
#include "platform/zwischenablage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace fnr = model::fnr;

using model::pw;
using model::Tauswahlart;

namespace fenster {

namespace {
double zahl_im_dialog(const QString& titel, const QString& text, const QString& einheit, double minimum,
                      double maximum, const QString& vorgabe)
{
    return zahl_eingeben(QApplication::activeWindow(), titel, text, einheit, minimum, maximum, vorgabe).value_or(0);
}

Tbearbeitungsanschluesse bearbeitung_standard() { return {zahl_im_dialog, [](QDialog& d) { return d.exec(); }}; }
Tbearbeitungsanschluesse bearbeitungstabelle = bearbeitung_standard();
// A fresh program asks with its own dialogs again: a recorder a test put
// here must not outlive it.
[[maybe_unused]] const bool bearbeitung_registriert =
    platform::zustand_registrieren([] { bearbeitungstabelle = bearbeitung_standard(); });
} // namespace

Tbearbeitungsanschluesse& bearbeitungsanschluesse() { return bearbeitungstabelle; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("bearbeitung", bearbeitungsanschluesse(), zahl_abfragen, dialog_ausfuehren)

} // namespace fenster

namespace {

void fadenkreuz_entfernen()
{
    auto& f = fenster::flaeche;
    if (f.letzter_cursor_x >= 0 || f.letzter_cursor_y >= 0) {
        fenster::fadenkreuz_zeichnen(std::round(f.letzter_cursor_x), std::round(f.letzter_cursor_y));
        f.letzter_cursor_x = -1;
        f.letzter_cursor_y = -1;
    }
}

bool bearbeitbare_punktliste()
{
    const model::Tobjektart a = model::objektart_lesen(pw.gewaehlte_position);
    return pw.gewaehlte_position >= 1 && pw.gewaehlte_position <= pw.einfuegeposition &&
           (a == model::art_polygon || a == model::art_spline || a == model::art_verlauf);
}

// Edit points the buffers hold at most.
constexpr int32_t bearbeitungspunkte_grenze = 32768;

// Groups placed from a symbol file carry the file's name.
bool symboldateiname(const QString& name)
{
    const QString n = name.toUpper();
    return n.contains(QLatin1String(".SYM")) || n.contains(QLatin1String(".SY2")) ||
           n.contains(QLatin1String(".DRS")) || n.contains(QLatin1String(".DET"));
}

struct Tartzeile {
    const char* text;
    Tauswahlart art;
    const char *auswahl, *loeschen, *abwahl, *behalten;
};

// The rows of the four kind submenus (select / delete / deselect / keep).
const Tartzeile artzeilen[] = {
    {"&Bemaßungen", Tauswahlart::bemassungen, "Vermaungen2", "Vermaungen1", "Bemaungen1", "Bemaungen2"},
    {"B&itmaps", Tauswahlart::bitmaps, "Bitmaps3", "Bitmaps2", "Bitmaps4", "Bitmaps5"},
    {"&Flächen", Tauswahlart::flaechen, "Flchen3", "Flchen2", "Flchen4", "Flchen5"},
    {"Freihand&objekte", Tauswahlart::freihandobjekte, "Freihandobjekte1", "Freihandobjekte2", "Freihandobjekte3",
     "Freihandobjekte4"},
    {"F&üllungen", Tauswahlart::fuellungen, "Fllungen1", "Fllungen2", "Fllungen3", "Fllungen4"},
    {"&Hilfslinien", Tauswahlart::hilfslinien, "Hilfslinien4", "Hilfslinien3", "Hilfslinien1", "Hilfslinien5"},
    {"&Kreise && Ellipsen", Tauswahlart::kreise, "KreiseEllipsen1", "KreiseEllipsen2", "KreiseEllipsen3",
     "KreiseundEllipsen1"},
    {"&Linien", Tauswahlart::linien, "Linien2", "Linien3", "Linien4", "Linien5"},
    {"&Metafiles", Tauswahlart::metafiles, "Metafiles1", "Metafiles2", "Metafiles3", "Metafiles4"},
    {"&Polygone", Tauswahlart::polygone, "Polygone1", "Polygone3", "Polygone2", "Polygone4"},
    {"&Schraffuren", Tauswahlart::schraffuren, "Schraffuren3", "Schraffuren2", "Schraffuren4", "Schaffuren1"},
    {"S&plines && Bezíerkurven", Tauswahlart::kurven, "SplinesBezierkurven1", "SplinesBezerkurven1",
     "SplinesBezerkurven2", "SplinesBzierkurven1"},
    {"&Texte", Tauswahlart::texte, "Beschriftungen3", "Beschriftungen2", "Texte1", "Texte2"},
    {"Te&xturen", Tauswahlart::texturen, "Texturen2", "Texturen3", "Texturen4", "Texturen6"},
    {"T&ransparenzen", Tauswahlart::transparenzen, "Transparenzen1", "Transparenzen2", "Transparenzen3",
     "Transparenzen4"},
    {"&Verläufe", Tauswahlart::verlaeufe, "Verlufe1", "Verlufe2", "Verlufe3", "Verlufe4"},
};

// What a walk over the drawing found for the kind entries, and the state of
// the drawing it was made for.
struct Tartenbefund {
    bool gueltig = false;
    model::Tanzeigeschluessel schluessel;
    uint32_t arten = 0; // bits of Tauswahlart drawn
    bool symbol = false, fenster = false, tuer = false, waende = false;
    bool transparenz = false; // the surface shows a transparent element
};

// The walk over the whole drawing with the selection judged like any element
// (`grund`), and that with the selected elements added, which always show
// (`befund`): a click that changes the selection looks at the selected
// elements only.
struct Tartenbefunde {
    Tartenbefund grund, befund;
};
Tartenbefunde artenbefunde;

// Adds what the element at p shows to `b`, when it is drawn; the visibility
// test, which costs more than asking the element, runs only for group marks
// (they set the nesting the elements after them are judged in) and elements
// that would add something not found yet.
void element_nehmen(Tartenbefund& b, int32_t p, const platform::Canvas& flaeche, bool auswahl_zeigen)
{
    auto bit = [](Tauswahlart a) { return uint32_t(1) << unsigned(a); };
    // Transparency is asked of the fills and pictures that show.
    const uint32_t gesucht = ~bit(Tauswahlart::transparenzen);
    const model::Tobjektart a = model::objektart_lesen(p);
    const bool marke = a == model::art_gruppenanfang || a == model::art_gruppenende;
    const uint32_t neu = model::arten_des_elements(p, gesucht & ~b.arten);
    const bool transparent = !b.transparenz && pw.transparenz_anzeigen == 1 && model::objekt_transparent(p);
    if (!marke && !neu && !transparent) return;
    uint8_t ebene = 0;
    if (!model::objekt_sichtbar_pruefen(p, flaeche, ebene, auswahl_zeigen)) return;
    b.arten |= neu;
    b.transparenz = b.transparenz || transparent;
    if (a == model::art_gruppenanfang) {
        const QString name = model::gruppenname_lesen(p);
        b.fenster = b.fenster || name == QLatin1String("Fenster");
        b.tuer = b.tuer || name == QString::fromUtf8("Tür");
        b.waende = b.waende || name == QLatin1String("Mauerlinien");
        b.symbol = b.symbol || symboldateiname(name);
    }
}

// The surface's canvas: visibility as the surface judges it.
struct Tprobeflaeche {
    QImage bild{1, 1, QImage::Format_RGB32};
    platform::Canvas c{bild, platform::Zielart::zeichenflaeche};
};

Tartenbefund arten_ohne_auswahl_suchen()
{
    Tartenbefund b;
    b.gueltig = true;
    Tprobeflaeche probe;
    model::sichtbarkeit_zuruecksetzen();
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) element_nehmen(b, p, probe.c, false);
    model::sichtbarkeit_zuruecksetzen();
    return b;
}

// The selected elements of the drawing, which show by being selected
// (unless their undo state or an export of one layer hides them; the group
// nesting does not matter for them).
void auswahl_hinzunehmen(Tartenbefund& b)
{
    if (pw.auswahl_vorhanden != 1) return;
    Tprobeflaeche probe;
    const int32_t ende = std::min(pw.einfuegeposition, model::speicher.positionskapazitaet);
    for (int32_t p = std::max(model::speicher.markiert_ab, 1); p <= ende; ++p)
        if (model::auswahlmarke_lesen(p) == 1) element_nehmen(b, p, probe.c, true);
    model::sichtbarkeit_zuruecksetzen();
}

// What the surface shows of the drawing now, walked again only as far as
// something it depends on changed.
const Tartenbefund& anzeigebefund()
{
    Tartenbefunde& f = artenbefunde;
    const model::Tanzeigeschluessel schluessel = model::anzeigeschluessel();
    if (f.befund.gueltig && f.befund.schluessel == schluessel) return f.befund;
    if (!f.grund.gueltig || !model::gleiche_zeichnung(f.grund.schluessel, schluessel)) {
        f.grund = arten_ohne_auswahl_suchen();
        f.grund.schluessel = schluessel;
    }
    f.befund = f.grund;
    auswahl_hinzunehmen(f.befund);
    f.befund.schluessel = schluessel;
    return f.befund;
}

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(artenbefunde)

bool TFenster::transparenz_gezeigt() { return anzeigebefund().transparenz; }

// ------------------------------------------------- states from the content

void TFenster::ablage_pruefen()
{
    // Paste: a picture or one of the program's own formats on the clipboard.
    const QMimeData* d = QApplication::clipboard()->mimeData();
    ablage_einfuegbar_ = d && (d->hasImage() || d->hasFormat(platform::clipformat_zeichnung_mime) ||
                               d->hasFormat(platform::clipformat_fremd_mime));
}

void TFenster::befehle_nach_inhalt_setzen()
{
    // Applied only on a change, so an idle drawing repaints no menu.
    auto setzen = [this](const char* name, bool an) {
        if (QAction* a = schalter(name, an); a && a->isEnabled() != an) a->setEnabled(an);
    };
    for (const char* n : {"Einfgen1", "Einfgen4", "ToolButton140"}) setzen(n, ablage_einfuegbar_);

    // Deleting the current layer needs a second one; the current sub-layer a
    // second layer or sub-layer; neither may be protected.
    const uint8_t l = pw.aktuelle_ebene, u = pw.aktuelle_unterebene;
    const bool zweite_ebene = !pw.ebenennamen[2].isEmpty();
    const bool ebene_frei = l >= 1 && l <= model::ebenenanzahl && pw.ebenenschutz[l] == 0;
    const bool zweite_unterebene =
        ebene_frei && size_t(l) < pw.unterebenennamen.size() && !pw.unterebenennamen[l][2].isEmpty();
    const bool unterebene_frei =
        ebene_frei && u >= 1 && u <= model::unterebenenanzahl && pw.ebenenschutz[size_t(l) * 64 + u] == 0;
    for (const char* n : {"AktuellenPlanteillschen1", "SpeedButton48"}) setzen(n, zweite_ebene && ebene_frei);
    for (const char* n : {"AktuelleFolielschen1", "SpeedButton51"})
        setzen(n, (zweite_ebene || zweite_unterebene) && unterebene_frei);

    // The kind entries: offered while an element of the kind is drawn. The
    // walk over the drawing is made again only when the drawing or a switch
    // deciding what shows may have changed since the last one.
    constexpr size_t arten = std::size(artzeilen);
    auto bit = [](Tauswahlart a) { return uint32_t(1) << unsigned(a); };
    const Tartenbefund& b = anzeigebefund();
    fenster::fensterwerte.transparenz_sichtbar = b.transparenz ? 1 : 0;
    for (size_t k = 0; k < arten; ++k) {
        const bool an =
            artzeilen[k].art == Tauswahlart::transparenzen ? b.transparenz : (b.arten & bit(artzeilen[k].art)) != 0;
        for (const char* n : {artzeilen[k].auswahl, artzeilen[k].loeschen, artzeilen[k].abwahl, artzeilen[k].behalten})
            setzen(n, an);
    }
    for (const char* n : {"Symbole2", "Symbole3"}) setzen(n, b.symbol);
    setzen("Fenster1", b.fenster);
    setzen("Tren1", b.tuer);
    setzen("Wnde1", b.waende);
}

// ---------------------------------------------------------------- undo, redo

void TFenster::ToolButton21Click()
{
    if (pw.funktionsnummer == fnr::drehen) panel_abbrechen();
    model::schritt_zurueck();
    nach_schrittwechsel();
}

void TFenster::ToolButton22Click()
{
    if (pw.funktionsnummer == fnr::drehen) panel_abbrechen();
    model::schritt_vor();
    nach_schrittwechsel();
}

void TFenster::nach_schrittwechsel()
{
    if (pw.auswahl_vorhanden == 1) {
        fenster::rahmenloeschen();
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    if (pw.einzelobjekt_bearbeitung == 1) {
        model::einzelobjektrahmen_berechnen();
        pw.auswahl_vorhanden = 1;
        model::auswahl_aufheben(pw.funktionsnummer);
    }
    Figurzeichnen();
}

// ------------------------------------------------------- delete, duplicate

void TFenster::MarkiertenBereich1Click()
{
    if (pw.funktionsnummer == fnr::bearbeitungspunkt_verschieben) {
        // An edit point is held: remove it from the point list.
        auto& z = picking::zeiger;
        if (bearbeitbare_punktliste() && pw.bearbeitungspunktanzahl > 3) {
            if (z.bearbeitungspunkt < pw.bearbeitungspunktanzahl) {
                picking::pfeil_vorschau2();
                fenster::flaeche.letzter_cursor_x = -1;
                fenster::flaeche.letzter_cursor_y = -1;
                for (int32_t i = z.bearbeitungspunkt; i < pw.bearbeitungspunktanzahl; ++i) {
                    pw.drittpunkte_x[i] = pw.drittpunkte_x[i + 1];
                    pw.drittpunkte_y[i] = pw.drittpunkte_y[i + 1];
                }
            }
            --pw.bearbeitungspunktanzahl;
            --pw.polygonpunktanzahl;
        }
        pw.klickstufe1 = 0;
        pw.klickstufe2 = 1;
        return;
    }
    if (pw.dateizugriff != 1) {
        fadenkreuz_entfernen();
        if (pw.einzelobjekt_bearbeitung == 1) {
            model::einzelobjektrahmen_berechnen();
            pw.auswahl_vorhanden = 1;
            pw.einzelobjekt_bearbeitung = 0;
        }
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pw.teilaufbau = 1;
        model::auswahl_loeschen();
        model::auswahl_aufheben_ohne_neuzeichnen();
        Figurzeichnen();
    }
    pw.klickstufe1 = 1;
    pw.klickstufe2 = 0;
}

void TFenster::Duplizieren1Click()
{
    if (pw.funktionsnummer == fnr::bearbeitungspunkt_verschieben) {
        auto& z = picking::zeiger;
        if (bearbeitbare_punktliste() && z.bearbeitungspunkt >= 1) {
            if (pw.bearbeitungspunktanzahl >= bearbeitungspunkte_grenze) {
                platform::meldung(QStringLiteral("Das Element hat bereits die größtmögliche Anzahl von Punkten."),
                                  platform::Meldungsart::warnung);
            } else {
                for (int32_t i = pw.bearbeitungspunktanzahl; i >= z.bearbeitungspunkt; --i) {
                    pw.drittpunkte_x[i + 1] = pw.drittpunkte_x[i];
                    pw.drittpunkte_y[i + 1] = pw.drittpunkte_y[i];
                }
                ++pw.bearbeitungspunktanzahl;
                ++pw.polygonpunktanzahl;
            }
        }
        pw.klickstufe1 = 0;
        pw.klickstufe2 = 1;
        return;
    }
    model::schritt_beginnen();
    model::auswahl_duplizieren();
    model::auswahl_auswerten();
    Figurzeichnen();
}

void TFenster::DuplizierenaufalleEbenen1Click()
{
    const uint8_t ebene = pw.aktuelle_ebene;
    pw.duplikat_auf_ebene = 1;
    model::schritt_beginnen();
    // A copy that fails (memory) ends the run; the copies made stay in the step, the layer comes back below.
    platform::waechter("mainwindow/fenster_bearbeiten/duplizieren_auf_alle_ebenen", [&] {
        const QString name = pw.unterebenennamen[ebene][pw.aktuelle_unterebene];
        bool erste = true;
        for (int l = 1; l <= 64; ++l) {
            if (pw.ebenennamen[size_t(l)].isEmpty() || l == ebene) continue;
            pw.duplikat_unterebene = 255;
            for (int s = 1; s <= 64; ++s)
                if (pw.unterebenennamen[size_t(l)][size_t(s)] == name) {
                    pw.duplikat_unterebene = uint8_t(s);
                    break;
                }
            if (pw.duplikat_unterebene == 255) continue;
            pw.aktuelle_ebene = uint8_t(l);
            if (erste) model::schritt_beginnen();
            erste = false;
            model::auswahl_duplizieren();
        }
    });
    pw.duplikat_auf_ebene = 0;
    pw.aktuelle_ebene = ebene;
}

// ------------------------------------------------------------------ groups

void TFenster::ToolButton136Click()
{
    const QToolBar* zeiger = zeigerleiste();
    const QCheckBox* mit_namen = zeiger ? zeiger->findChild<QCheckBox*>(QStringLiteral("CheckBox18")) : nullptr;
    const bool fragen = (mit_namen && mit_namen->isChecked()) != (pw.umschalt_gedrueckt == 1);
    if (fragen && dialog_erzeugen(QStringLiteral("Gruppendialog"))) {
        // The group dialog groups the selection itself when it is confirmed.
        if (auto* d = qobject_cast<QDialog*>(aktueller_dialog())) fenster::bearbeitungsanschluesse().dialog_ausfuehren(*d);
        return;
    }
    // Without a name dialog the group gets an empty name when one was wanted.
    pw.gruppenname = fragen ? QString() : QStringLiteral("unbenannte Gruppe");
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    model::auswahl_gruppieren();
    model::auswahl_aufheben(pw.funktionsnummer);
    fenster::rahmenloeschen();
    Figurzeichnen();
}

void TFenster::gruppen_aufloesen_befehl(uint8_t alle_ebenen)
{
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    model::auswahl_auswerten();
    pw.untergruppen_aufloesen = alle_ebenen;
    model::gruppen_aufloesen(pw.funktionsnummer);
    if (auto& w = platform::oberflaeche().wartecursor) w(false);
    Figurzeichnen();
}

// ------------------------------------------------------- order and align

void TFenster::ordnen(bool nach_vorne)
{
    if (model::gruppenteilauswahl_pruefen()) {
        const auto antwort =
            platform::meldung(QStringLiteral("Ihre Auswahl enthält Gruppen, die nur teilweise markiert sind.\n\r"
                                             "Bei Ausführung der Funktion werden die markierten Objekte aus der "
                                             "Gruppe gelöst.\n\rWollen Sie die Funktion trotzdem ausführen?"),
                              platform::Meldungsart::warnung, platform::Knoepfe::ja_nein);
        if (antwort != platform::Antwort::ja) return;
    }
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    if (nach_vorne)
        model::auswahl_nach_vorne_bringen();
    else
        model::auswahl_nach_hinten_bringen();
    Figurzeichnen();
}

void TFenster::ausrichten(uint8_t modus)
{
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    if (modus == 0) {
        // About the middle: horizontally, then vertically.
        model::auswahl_ausrichten(5);
        model::auswahl_auswerten();
        model::auswahl_ausrichten(6);
    } else {
        model::auswahl_ausrichten(modus);
    }
    model::auswahl_auswerten();
    Figurzeichnen();
}

// ------------------------------------------------------------ selections

void TFenster::auswahl_auffrischen(uint8_t teil)
{
    model::auswahl_auswerten();
    pw.ziehrahmen = pw.auswahlrahmen;
    if (pw.auswahl_vorhanden == 1) {
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pw.teilaufbau = teil;
        Figurzeichnen();
        fenster::rahmenzeichnen();
    }
}

void TFenster::sichtbare_auswaehlen(const std::function<void(int16_t)>& routine)
{
    // The menu command runs in place of the tool: the tool's input is left
    // alone, and the selection limits may be passed (pw.auswahlgrenzen_ausnahme).
    fenster::clr(fnr::alle_sichtbaren_auswaehlen);
    fenster::stuetzpunkte_loeschen();
    routine(fnr::alle_sichtbaren_auswaehlen);
    auswahl_auffrischen(0);
}

void TFenster::sichtbare_loeschen(const std::function<void()>& auswahlroutine)
{
    auswahlroutine();
    if (pw.auswahl_vorhanden == 1) {
        model::auswahl_auswerten();
        fadenkreuz_entfernen();
        model::auswahl_loeschen();
        model::auswahl_aufheben_ohne_neuzeichnen();
    }
    Figurzeichnen();
}

void TFenster::abwahl_nachbereiten()
{
    model::auswahl_auswerten();
    pw.ziehrahmen = pw.auswahlrahmen;
    if (pw.auswahl_vorhanden == 1) {
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pw.teilaufbau = 0;
        fenster::rahmenzeichnen();
    } else {
        // Nothing left selected: the selection commands would do nothing.
        bereichsfunktionen_inaktiv();
    }
    Figurzeichnen();
}

void TFenster::Winkel1Click()
{
    const double w = fenster::bearbeitungsanschluesse().zahl_abfragen(
        QStringLiteral("Suchen nach Eigenschaft: Winkel"), QStringLiteral("Geben Sie bitte den Winkel ein."),
        QStringLiteral("Grad"), -360, 360, platform::zahl_als_text(pw.suchwinkel));
    if (w == 0) return;
    // A failing search ends quietly with what it selected.
    platform::waechter("mainwindow/fenster_bearbeiten/Winkel1Click", [&] {
        sichtbare_auswaehlen([w](int16_t laufende_funktion) {
            pw.suchwinkel = w < 0 ? w + 360 : w;
            model::linien_nach_winkel_auswaehlen(laufende_funktion);
        });
    });
}

void TFenster::ebenenauswahl(bool unterebene)
{
    clr();
    if (unterebene)
        model::unterebene_auswaehlen(pw.aktuelle_unterebene, pw.funktionsnummer);
    else
        model::ebene_auswaehlen(pw.aktuelle_ebene, 0);
    model::auswahl_auswerten();
    fenster::stuetzpunkte_loeschen();
    pw.ziehrahmen = pw.auswahlrahmen;
    if (pw.auswahl_vorhanden == 1) {
        model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
        pw.teilaufbau = 0;
        Figurzeichnen();
        fenster::rahmenzeichnen();
    }
}

void TFenster::rahmen_heraustrennen_befehl(bool ausschneiden)
{
    model::schritt_beginnen();
    const bool aufgezogen = pw.rahmenanzeige_aufgezogen == 1;
    const model::Trechteck w = aufgezogen ? pw.ziehrahmen : pw.auswahlrahmen;
    if (ausschneiden)
        model::rahmen_heraustrennen(w.min_x, w.min_y, w.max_x, w.max_y, pw.funktionsnummer);
    else
        model::rahmeninhalt_kopieren(w.min_x, w.min_y, w.max_x, w.max_y, pw.funktionsnummer);
    model::Trechteck r = aufgezogen ? pw.flaechenrahmen : pw.auswahlrahmen;
    r.min_x = std::min(r.min_x, pw.ziehrahmen.min_x);
    r.min_y = std::min(r.min_y, pw.ziehrahmen.min_y);
    r.max_x = std::max(r.max_x, pw.ziehrahmen.max_x);
    r.max_y = std::max(r.max_y, pw.ziehrahmen.max_y);
    model::aktualisierungsrahmen_setzen(r);
    model::auswahl_auswerten();
    pw.rahmenanzeige_aufgezogen = 0;
    if (QAction* a = aktion(QStringLiteral("AufgezogenenRahmenanzeigen1"))) a->setChecked(false);
    if (QAction* a = aktion(QStringLiteral("VerschiebenteilmarkierterObjekte1"))) a->setChecked(false);
    pw.teilaufbau = 1;
    Figurzeichnen();
}

// ------------------------------------------------------------ wiring

// ---- The edit commands ----

void TFenster::spiegeln_starten(bool mit_kopie)
{
    if (pw.stuetzpunkte_sichtbar == 1) model::einzelobjektrahmen_berechnen();
    pw.funktionsnummer = mit_kopie ? fnr::spiegeln_mit_kopie : fnr::spiegeln_ohne_kopie;
    startparameter();
}

// A tool started from a menu: the running one ends first.
void TFenster::werkzeug_starten(int funktion)
{
    fenster::funktionaus();
    pw.funktionsnummer = funktion;
    startparameter();
}

void TFenster::eigenschaften_auswaehlen_starten()
{
    fenster::funktionaus();
    Zeichenflaeche()->setCursor(Qt::CrossCursor);
    pw.funktionsnummer = fnr::eigenschaften_auswaehlen;
    startparameter();
}

void TFenster::auswahl_fixieren_befehl()
{
    if (pw.einzelobjekt_bearbeitung == 1) {
        model::einzelobjektrahmen_berechnen();
        fenster::stuetzpunkte_loeschen();
    }
    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    pw.teilaufbau = 1;
    model::auswahl_fixieren();
    model::auswahl_aufheben(pw.funktionsnummer);
    pw.einzelobjekt_bearbeitung = 0;
    pw.stuetzpunkte_sichtbar = 0;
    Figurzeichnen();
}

void TFenster::fixierte_waehlbar_umschalten()
{
    pw.fixierte_waehlbar = pw.fixierte_waehlbar ? 0 : 1;
    aktion(QStringLiteral("Fixierungtemporrdeaktivieren1"))->setChecked(pw.fixierte_waehlbar == 1);
}

// "Gruppe": the cursor timer runs while the pointer tool does.
void TFenster::cursortimer_stellen()
{
    if (QTimer* t = timer(QStringLiteral("cursortimer"))) {
        if (pw.funktionsnummer == fnr::markieren)
            t->start();
        else
            t->stop();
    }
}

void TFenster::aufgezogenen_rahmen_umschalten()
{
    pw.rahmenanzeige_aufgezogen = pw.rahmenanzeige_aufgezogen ? 0 : 1;
    aktion(QStringLiteral("AufgezogenenRahmenanzeigen1"))->setChecked(pw.rahmenanzeige_aufgezogen == 1);
    model::aktualisierungsrahmen_setzen(pw.auswahlrahmen);
    pw.teilaufbau = 1;
    Figurzeichnen();
    if (QMenu* r = menue("Rahmenheraustrennen1"))
        r->setEnabled(pw.auswahl_vorhanden == 1 && pw.rahmenanzeige_aufgezogen == 1);
}

// Deselects the elements of a kind, or (nur_behalten) all others.
void TFenster::art_abwaehlen(model::Tauswahlart art, bool nur_behalten)
{
    if (nur_behalten)
        model::auswahl_beschraenken(art);
    else
        model::alle_abwaehlen(art, pw.funktionsnummer);
    abwahl_nachbereiten();
}

void TFenster::symbole_auswaehlen()
{
    clr();
    fenster::stuetzpunkte_loeschen();
    model::alle_symbole_auswaehlen(pw.funktionsnummer);
    auswahl_auffrischen(1);
}

void TFenster::symbole_abwaehlen()
{
    model::alle_symbole_abwaehlen(pw.funktionsnummer);
    abwahl_nachbereiten();
}

// The pointer bar's buttons cancel an open panel first.
void TFenster::nach_panelabbruch(const std::function<void()>& arbeit)
{
    panel_abbrechen();
    arbeit();
}

void TFenster::bearbeitungsbefehle_verbinden()
{
    using fenster::Tbefehl;
    using fenster::Tfreigabe;
    constexpr auto an = Tfreigabe::an;
    constexpr auto knopf = fenster::Thilfeart::knopf;

    befehle_binden({
        // Undo and redo; the buttons follow the store's steps.
        {.name = "Undo1", .hilfe = 10201, .arbeit = [this] { ToolButton21Click(); }},
        {.name = "Redo1", .hilfe = 10202, .arbeit = [this] { ToolButton22Click(); }},
        {.name = "ToolButton21", .hilfe = 10201, .hilfeart = knopf, .arbeit = [this] { ToolButton21Click(); }},
        {.name = "ToolButton22", .hilfe = 10202, .hilfeart = knopf, .arbeit = [this] { ToolButton22Click(); }},
        // "Einfügen" only checks the store.
        {.name = "Einfgen1", .arbeit = [] { model::datenstruktur_pruefen(); }, .freigabe = an},
        {.name = "ToolButton140", .hilfe = 10205, .hilfeart = knopf, .arbeit = [] { model::datenstruktur_pruefen(); },
         .freigabe = an},
        // The entries of "S&piegeln" and "&Ordnen" follow their submenu.
        {.name = "MitKopie1", .hilfe = 1, .arbeit = [this] { spiegeln_starten(true); }, .freigabe = an},
        {.name = "OhneKopie1", .hilfe = 1, .arbeit = [this] { spiegeln_starten(false); }, .freigabe = an},
        {.name = "Duplizieren1", .hilfe = 10208, .arbeit = [this] { Duplizieren1Click(); }},
        {.name = "DuplizierenaufalleEbenen1", .hilfe = 10220, .arbeit = [this] { DuplizierenaufalleEbenen1Click(); },
         .freigabe = an},
        {.name = "MarkiertenBereich1", .hilfe = 10209, .arbeit = [this] { MarkiertenBereich1Click(); }},
        {.name = "Gruppieren2", .hilfe = 10211, .arbeit = [this] { ToolButton136Click(); }},
        {.name = "Gruppeauflsen2", .hilfe = 10212, .arbeit = [this] { gruppen_aufloesen_befehl(0); }},
        {.name = "GruppeauflseninklUntergruppen2", .hilfe = 10218, .arbeit = [this] { gruppen_aufloesen_befehl(1); },
         .freigabe = an},
        {.name = "Nachvornebringen1", .hilfe = 10214, .arbeit = [this] { ordnen(true); }, .freigabe = an},
        {.name = "Nachhintenbringen1", .hilfe = 10214, .arbeit = [this] { ordnen(false); }, .freigabe = an},
        {.name = "Farbesuchen1", .hilfe = 10215, .arbeit = [this] { werkzeug_starten(fnr::farbe_auswaehlen); },
         .freigabe = an},
        {.name = "Fixieren1", .hilfe = 10216, .arbeit = [this] { auswahl_fixieren_befehl(); }},
        {.name = "Fixierunglsen1", .hilfe = 10217, .arbeit = [] { model::fixierung_loesen(); }, .freigabe = an},
        {.name = "Fixierungtemporrdeaktivieren1", .hilfe = 10219, .arbeit = [this] { fixierte_waehlbar_umschalten(); },
         .freigabe = an, .umschaltbar = true},
        {.name = "AktiverPlanteil1", .hilfe = 10604, .arbeit = [this] { ebenenauswahl(false); }, .freigabe = an},
        {.name = "AktiveEbene2", .hilfe = 10605, .arbeit = [this] { ebenenauswahl(true); }, .freigabe = an},
        {.name = "Gruppe1", .hilfe = 513, .arbeit = [this] { cursortimer_stellen(); }, .freigabe = an},
    });
    // Align.
    std::vector<Tbefehl> zeilen;
    const struct {
        const char *name, *text;
        uint8_t modus;
    } ausrichtungen[] = {{"Links1", "&Links", 1},
                         {"Oben1", "&Oben", 2},
                         {"Rechts1", "&Rechts", 3},
                         {"Unten1", "&Unten", 4},
                         {"horizontalzentriert1", "&Horizontal zentriert", 5},
                         {"vertikalzentriert1", "&Vertikal zentriert", 6},
                         {"UmMittelpunktzentriert1", "Um den &Mittelpunkt zentriert", 0}};
    for (const auto& z : ausrichtungen)
        zeilen.push_back({.name = z.name, .in = "Ausrichten1", .text = QString::fromUtf8(z.text), .hilfe = 10213,
                          .arbeit = [this, modus = z.modus] { ausrichten(modus); }});

    // Hidden frame cut-out (its submenu: bearbeitungsleisten_aufbauen, as a
    // submenu of the table would lend its name to its action).
    zeilen.push_back({.name = "AufgezogenenRahmenanzeigen1", .arbeit = [this] { aufgezogenen_rahmen_umschalten(); }});
    zeilen.push_back({.name = "Ausschneiden2", .in = "Rahmenheraustrennen1", .text = QStringLiteral("&Ausschneiden"),
                      .taste = QStringLiteral("Ctrl+F5"), .hilfe = 30100,
                      .arbeit = [this] { rahmen_heraustrennen_befehl(true); }});
    zeilen.push_back({.name = "Kopieren2", .in = "Rahmenheraustrennen1", .text = QStringLiteral("&Kopieren"),
                      .taste = QStringLiteral("Ctrl+F6"), .hilfe = 30100,
                      .arbeit = [this] { rahmen_heraustrennen_befehl(false); }});
    zeilen.push_back({.name = "Eigenschaftsuchen1", .in = "Bearbeiten1",
                      .text = QStringLiteral("&Eigenschaften auswählen "), .hilfe = 1,
                      .arbeit = [this] { eigenschaften_auswaehlen_starten(); }, .sichtbar = false});

    // The kind submenus.
    for (const Tartzeile& z : artzeilen) {
        const Tauswahlart art = z.art;
        const QString text = QString::fromUtf8(z.text);
        zeilen.push_back({.name = z.auswahl, .in = "Auswahlaller1", .text = text, .hilfe = 10606,
                          .arbeit = [this, art] { sichtbare_auswaehlen([art](int16_t f) { model::alle_auswaehlen(art, f); }); }});
        zeilen.push_back({.name = z.loeschen, .in = "Lschenaller1", .text = text,
                          .taste = art == Tauswahlart::hilfslinien ? QStringLiteral("Ctrl+Q") : QString(), .hilfe = 1,
                          .arbeit = [this, art] { sichtbare_loeschen([art] { model::alle_auswaehlen(art, pw.funktionsnummer); }); }});
        zeilen.push_back({.name = z.abwahl, .in = "Auswahlaufhebenfralle1", .text = text, .hilfe = 10608,
                          .arbeit = [this, art] { art_abwaehlen(art, false); }});
        QString t = text;
        if (art == Tauswahlart::schraffuren) t = QStringLiteral("&Schaffuren");
        if (art == Tauswahlart::kurven) t = QStringLiteral("S&plines && Bézierkurven");
        zeilen.push_back({.name = z.behalten, .in = "Auswahlaufhebenauerfralle1", .text = t, .hilfe = 10610,
                          .arbeit = [this, art] { art_abwaehlen(art, true); }});
    }
    // Symbols: their own select handler, no keep-only row.
    zeilen.push_back({.name = "Symbole2", .in = "Auswahlaller1", .text = QStringLiteral("S&ymbole"), .hilfe = 10606,
                      .arbeit = [this] { symbole_auswaehlen(); }});
    for (auto [n, t] : {std::pair{"Fenster1", "F&enster"}, {"Tren1", "Türe&n"}, {"Wnde1", "&Wände"}})
        zeilen.push_back({.name = n, .in = "Auswahlaller1", .text = QString::fromUtf8(t),
                          .arbeit = [] { platform::oberflaeche().hilfe_zeigen(513); }});
    zeilen.push_back({.name = "Symbole3", .in = "Lschenaller1", .text = QStringLiteral("S&ymbole"), .hilfe = 1,
                      .arbeit = [this] { sichtbare_loeschen([] { model::alle_symbole_auswaehlen(pw.funktionsnummer); }); }});
    zeilen.push_back({.name = "Symbole4", .in = "Auswahlaufhebenfralle1", .text = QStringLiteral("&Symbole"),
                      .arbeit = [this] { symbole_abwaehlen(); }, .sichtbar = false});
    for (auto [n, t, routine] :
         {std::tuple{"AktuelleFarbe1", "Aktuelle Farbe", &model::gleiche_farbe_auswaehlen},
          {"AktuellerStift1", "Aktueller Stift", model::gleichen_stift_auswaehlen},
          {"AktuellerLinienstil1", "Aktueller Linienstil", model::gleichen_linienstil_auswaehlen}})
        zeilen.push_back({.name = n, .in = "AuswahlnachEigenschaft1", .text = QString::fromUtf8(t), .hilfe = 10609,
                          .arbeit = [this, r = routine] { sichtbare_auswaehlen(r); }});
    zeilen.push_back({.name = "Winkel1", .in = "AuswahlnachEigenschaft1", .text = QStringLiteral("Winkel..."),
                      .hilfe = 10609, .arbeit = [this] { Winkel1Click(); }});
    // The deselect and keep-only submenus follow the selection.
    for (const char* n : {"Lschenaller1", "Auswahlaller1", "AuswahlnachEigenschaft1"})
        zeilen.push_back({.name = n, .freigabe = an});

    // The order, group and delete buttons of the pointer bar (bearbeitungsleisten_aufbauen) cancel an
    // open panel first and stay enabled in the panel mode.
    zeilen.insert(zeilen.end(), {
        {.name = "Toolbutton144", .hilfe = 10209, .hilfeart = knopf,
         .arbeit = [this] { nach_panelabbruch([this] { MarkiertenBereich1Click(); }); }},
        {.name = "toolbutton124", .hilfe = 10214, .hilfeart = knopf,
         .arbeit = [this] { nach_panelabbruch([this] { ordnen(true); }); }},
        {.name = "Toolbutton134", .hilfe = 10214, .hilfeart = knopf,
         .arbeit = [this] { nach_panelabbruch([this] { ordnen(false); }); }},
        {.name = "Toolbutton136", .hilfe = 10211, .hilfeart = knopf,
         .arbeit = [this] { nach_panelabbruch([this] { ToolButton136Click(); }); }},
        {.name = "Toolbutton137", .hilfe = 10212, .hilfeart = knopf,
         .arbeit = [this] { nach_panelabbruch([this] { gruppen_aufloesen_befehl(0); }); }},
    });
    // The selection scope: each button sets its switch to its down state.
    for (auto [name, schalter] : {std::pair{"SpeedButton82", &pw.auswahl_aktive_unterebene},
                                  {"SpeedButton83", &pw.auswahl_sichtbare_unterebenen},
                                  {"SpeedButton84", &pw.auswahl_sichtbare_ebenen}})
        zeilen.push_back({.name = name,
                          .arbeit = [this, n = name, s = schalter] { *s = aktion(n)->isChecked() ? 1 : 0; },
                          .freigabe = an, .umschaltbar = true});
    zeilen.push_back({.name = "Drehen1", .hilfe = 10206,
                      .arbeit = [this] { transformpanel_oeffnen(QStringLiteral("Drehpanel"), 600); }});
    befehle_binden(zeilen);
}

// Built before the commands are bound: the frame cut-out's submenu and the
// pointer bar's buttons take rows.
void TFenster::bearbeitungsleisten_aufbauen()
{
    // Hidden frame cut-out: the window's shortcuts still reach it.
    if (QMenu* b = menue("Bearbeiten1")) {
        QMenu* r = b->addMenu(QStringLiteral("&Rahmen heraustrennen"));
        r->setObjectName("Rahmenheraustrennen1");
        r->menuAction()->setVisible(false);
        r->setEnabled(false);
        menues_.insert("Rahmenheraustrennen1", r);
    }
    // The order, group and delete buttons of the pointer bar: their actions exist
    // from the start (commands, states and macros reach them); the bar's
    // controls are built on its first show or when something asks for them.
    if (auto* leiste = dynamic_cast<fenster::TGruppenleiste*>(optionsleisten_.value(QStringLiteral("pfeilpanel")))) {
        // The last three say where a click or a frame may select; each shows its switch.
        const struct {
            const char *name, *hinweis, *text;
            const uint8_t* schalter;
        } pfeilknoepfe[] = {
            {"Toolbutton144", "Löschen", "✕", nullptr},
            {"toolbutton124", "Nach vorne bringen", "▲", nullptr},
            {"Toolbutton134", "Nach hinten bringen", "▼", nullptr},
            {"Toolbutton136", "Gruppieren", "G", nullptr},
            {"Toolbutton137", "Gruppe auflösen", "g", nullptr},
            {"SpeedButton82", "Auswahl auf der aktiven Unterebene der aktiven Ebene", "U", &pw.auswahl_aktive_unterebene},
            {"SpeedButton83", "Auswahl auf sichtbaren inaktiven Unterebenen der aktiven Ebene", "U+",
             &pw.auswahl_sichtbare_unterebenen},
            {"SpeedButton84", "Auswahl auf allen sichtbaren inaktiven Ebenen", "E+", &pw.auswahl_sichtbare_ebenen},
        };
        QList<QAction*> knoepfe;
        for (const auto& k : pfeilknoepfe) {
            knoepfe << neue_schaltflaeche(nullptr, k.name, QString::fromUtf8(k.hinweis), QString::fromUtf8(k.text),
                                          k.schalter != nullptr);
            if (k.schalter) knoepfe.back()->setChecked(*k.schalter != 0);
        }
        const QList<QAction*> oeffner = transformpanels_vormerken();
        // As tall as the controls that show: the check box and the buttons
        // with their signs, which may come from another font (one line of
        // all the signs is as tall as the tallest).
        QString zeichen;
        for (const QAction* a : knoepfe + oeffner) zeichen += a->text();
        auto vertreter = [leiste, zeichen] {
            auto* w = new QWidget;
            auto* zeile = new QHBoxLayout(w);
            zeile->setContentsMargins(0, 0, 0, 0);
            zeile->addWidget(new QCheckBox(QStringLiteral("Gruppen mit Namen"), w));
            auto* k = new QToolButton(w);
            k->setAutoRaise(true);
            k->setIconSize(leiste->iconSize());
            k->setToolButtonStyle(leiste->toolButtonStyle());
            k->setText(zeichen);
            zeile->addWidget(k);
            return w;
        };
        leiste->inhalt_vormerken(
            [this, leiste, knoepfe, oeffner](QToolBar& t) {
                // The transform panels come first, in a bar of their own: an
                // open one needs almost a whole line, and the row's commands
                // move to the next line instead of folding into a "»".
                QToolBar* panels = &t;
                if (auto* flaeche = qobject_cast<fenster::TOptionsflaeche*>(t.parentWidget())) {
                    panels = new QToolBar(QStringLiteral("Transformation"), flaeche);
                    panels->setObjectName(QStringLiteral("pfeilpanelTransformation"));
                    panels->setMovable(false);
                    panels->setVisible(false);
                    flaeche->einheit_hinzufuegen(panels);
                    leiste->nebenleiste_hinzufuegen(panels);
                }
                transformpanels_aufbauen(*panels);
                t.addActions(knoepfe);
                auto* mit_namen = new QCheckBox(QStringLiteral("Gruppen mit Namen"));
                mit_namen->setObjectName(QStringLiteral("CheckBox18"));
                mit_namen->setChecked(true);
                t.addWidget(mit_namen);
                eigenschaftsfelder_aufbauen(&t);
                t.addActions(oeffner);
                // The pen list names the pens as the window's other lists do.
                fenster::stiftlisten_auffrischen(&t);
            },
            vertreter);
        // The states the selection gave the controls before they were built.
        leiste->inhalt_vormerken([this](QToolBar&) { steuerzustaende_anwenden(std::exchange(offene_zustaende_, {})); },
                                 nullptr);
    }

    // Undo depth: 100, 50 or 10 steps.
    if (QToolBar* haupt = hauptleiste_) {
        auto* tiefe = new QSlider(Qt::Vertical);
        tiefe->setObjectName(QStringLiteral("TrackBar2"));
        tiefe->setToolTip(QStringLiteral("Undospeichereinstellung"));
        tiefe->setRange(1, 3);
        tiefe->setValue(pw.undotiefe >= 100 ? 1 : pw.undotiefe >= 50 ? 2 : 3);
        tiefe->setMaximumHeight(28);
        haupt->addWidget(tiefe);
        connect(tiefe, &QSlider::valueChanged, this,
                [](int stufe) { pw.undotiefe = stufe == 1 ? 100 : stufe == 2 ? 50 : 10; });
    }
}

// The building-part items of "Alle auswählen" stand apart.
void TFenster::bearbeitungsmenues_ergaenzen()
{
    if (QMenu* auswahl = menue("Auswahlaller1"))
        if (QAction* a = aktion("Fenster1")) auswahl->insertSeparator(a);
}

void TFenster::undoknoepfe_setzen(bool zurueck, bool vor)
{
    for (const char* n : {"Undo1", "ToolButton21"})
        if (QAction* a = aktion(n)) a->setEnabled(zurueck);
    for (const char* n : {"Redo1", "ToolButton22"})
        if (QAction* a = aktion(n)) a->setEnabled(vor);
}

void TFenster::bearbeitung_anschluesse_einrichten()
{
    auto& o = platform::oberflaeche();
    o.undo_knoepfe_setzen = [this](bool zurueck, bool vor) { undoknoepfe_setzen(zurueck, vor); };
    o.undo_knoepfe_setzen(model::speicher.undo_moeglich, model::speicher.redo_moeglich);
}

namespace {

// A property of the selection changed with the current pen or style lent
// for the moment: the pen and style of the drawing tools stay.
template <class T>
void mit_geliehenem(T& wert, T geliehen, void (*setzen)())
{
    const T vorher = wert;
    wert = geliehen;
    if (pw.einzelobjekt_bearbeitung == 1) model::einzelobjektrahmen_berechnen();
    const int16_t funktion = pw.funktionsnummer;
    pw.funktionsnummer = fnr::auswahlattribut;
    setzen();
    pw.funktionsnummer = funktion;
    platform::oberflaeche().neu_zeichnen();
    wert = vorher;
}

} // namespace

void TFenster::eigenschaftsfelder_aufbauen(QToolBar* leiste)
{
    // Pen and line style of the selection, changed at once.
    auto* parameter = new QWidget;
    parameter->setObjectName(QStringLiteral("Parameterpanel"));
    auto* zeile = new QHBoxLayout(parameter);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* stift = new QComboBox(parameter);
    stift->setObjectName(QStringLiteral("ComboBox12"));
    stift->setToolTip(QStringLiteral("Zeichenstift ändern"));
    for (int i = 0; i <= model::stiftanzahl; ++i) stift->addItem(QStringLiteral("Stift %1").arg(i));
    stift->setCurrentIndex(std::clamp<int>(pw.aktueller_stift, 0, model::stiftanzahl));
    auto* stil = new QComboBox(parameter);
    stil->setObjectName(QStringLiteral("ComboBox13"));
    stil->setToolTip(QStringLiteral("Linienstil ändern"));
    fenster::linienstilliste_fuellen(stil);
    zeile->addWidget(stift);
    zeile->addWidget(stil);
    leiste->addWidget(parameter)->setVisible(false);
    connect(stift, &QComboBox::activated, this, [](int i) {
        mit_geliehenem<uint8_t>(pw.aktueller_stift, uint8_t(std::max(0, i)), model::auswahl_stift_setzen);
    });
    connect(stil, &QComboBox::activated, this, [](int i) {
        mit_geliehenem<int16_t>(pw.aktueller_linienstil, fenster::linienstil_aus_index(i),
                                [] { model::auswahl_linienstil_setzen(false); });
    });

    // Background of hatched polygons: on, off, or left as each has it.
    auto* hintergrund = new QCheckBox(QStringLiteral("Mit Hintergrund"));
    hintergrund->setObjectName(QStringLiteral("CheckBox24"));
    hintergrund->setToolTip(QStringLiteral("Hintergrund bei schraffierten Polygonen "));
    hintergrund->setTristate(true);
    hintergrund->setCheckState(Qt::Checked);
    leiste->addWidget(hintergrund)->setVisible(false);
    connect(hintergrund, &QCheckBox::clicked, this, [hintergrund] {
        // Grey cannot be reached again by clicking.
        if (hintergrund->checkState() == Qt::PartiallyChecked) hintergrund->setCheckState(Qt::Checked);
        hintergrund->setTristate(false);
        model::auswahl_hintergrund_setzen(hintergrund->isChecked() ? 1 : 0);
        platform::oberflaeche().neu_zeichnen();
    });
    auto* farbe = new QPushButton(QStringLiteral("X"));
    farbe->setObjectName(QStringLiteral("hfpanel2"));
    farbe->setToolTip(QStringLiteral("Hintergrundfarbe"));
    farbe->setFixedSize(24, 22);
    leiste->addWidget(farbe)->setVisible(false);
    connect(farbe, &QPushButton::clicked, this, [farbe] {
        const bool gewaehlt = farbe->text().isEmpty();
        const TColor start = gewaehlt ? TColor(farbe->property("farbe").toUInt()) : platform::clWeiss;
        const auto c = fenster::panelanschluesse().farbe_waehlen(start);
        if (!c) return;
        farbe->setText(QString());
        farbe->setProperty("farbe", uint(*c));
        farbe->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::nach_qcolor(*c).name()));
        model::auswahl_hintergrundfarbe_setzen(*c);
        platform::oberflaeche().neu_zeichnen();
    });
}

void TFenster::panel_abbrechen()
{
    // The numeric transform panels end through their cancel handlers.
    if (pw.funktionsnummer == fnr::drehen || pw.funktionsnummer == fnr::panel_verschieben || pw.funktionsnummer == fnr::panel_skalieren ||
        pw.funktionsnummer == fnr::panel_spiegeln)
        if (transformpanel_abbrechen) transformpanel_abbrechen();
}
