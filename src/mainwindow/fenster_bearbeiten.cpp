// TFenster: the commands of the menus "Bearbeiten" and "Auswahl", their tool
// bar and pointer bar buttons. Each is a short sequence of store operations
// and redraw steps.

#include "mainwindow/bearbeiten.h"
#include "mainwindow/befehlsbindung.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "model/befehlszustand.h"
#include "model/attribute.h"
#include "model/elementzugriff.h"
#include "mainwindow/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensterwerte.h"
#include "platform/forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/flaeche.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/eigenschaften.h"
#include "model/funktionen.h"
#include "model/gruppen.h"
#include "model/kopien.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "model/waehlbar.h"
#include "picking/zeiger.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/canvas.h"
#include "platform/zwischenablage.h"
#include "model/sichtbarkeit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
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
} // namespace

Tbearbeitungsanschluesse& bearbeitungsanschluesse()
{
    static Tbearbeitungsanschluesse a{zahl_im_dialog, [](QDialog& d) { return d.exec(); }};
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("bearbeitung", bearbeitungsanschluesse(), zahl_abfragen, dialog_ausfuehren)

} // namespace fenster

namespace {

// The refresh rectangle from a world box, widened by 10 pixels.
void aktualisierung_aus(const model::Trechteck& r)
{
    const double z = pw.zoomfaktor != 0 ? pw.zoomfaktor : 1;
    pw.aktualisierungsrahmen = {platform::runden(r.min_x / z) - 10, platform::runden(r.min_y / z) - 10,
                                platform::runden(r.max_x / z) + 10, platform::runden(r.max_y / z) + 10};
}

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

} // namespace

// ------------------------------------------------- states from the content

void TFenster::befehle_nach_inhalt_setzen()
{
    // Applied only on a change, so an idle drawing repaints no menu.
    auto setzen = [this](const char* name, bool an) {
        QAction* a = aktion(QString::fromLatin1(name));
        if (!a) return;
        an = an && fenster::aktion_hat_handler(a);
        if (a->isEnabled() != an) a->setEnabled(an);
    };
    // Paste: a picture or one of the program's own formats on the clipboard.
    bool einfuegbar = false;
    if (const QMimeData* d = QApplication::clipboard()->mimeData())
        einfuegbar = d->hasImage() || d->hasFormat(platform::clipformat_zeichnung_mime) ||
                     d->hasFormat(platform::clipformat_fremd_mime);
    for (const char* n : {"Einfgen1", "Einfgen4", "ToolButton140"}) setzen(n, einfuegbar);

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

    // The kind entries: offered while an element of the kind is drawn.
    constexpr size_t arten = std::size(artzeilen);
    std::array<bool, arten> da{};
    QImage probe(1, 1, QImage::Format_RGB32);
    platform::Canvas flaeche(probe, platform::Zielart::zeichenflaeche);
    model::sichtbarkeit_zuruecksetzen();
    bool symbol = false, fenster_da = false, tuer = false, waende = false;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        uint8_t ebene = 0;
        if (!model::objekt_sichtbar_pruefen(p, flaeche, ebene)) continue;
        for (size_t k = 0; k < arten; ++k)
            if (!da[k] && artzeilen[k].art != Tauswahlart::transparenzen && model::gehoert_zur_art(artzeilen[k].art, p))
                da[k] = true;
        if (model::objektart_lesen(p) == model::art_gruppenanfang) {
            const QString name = model::gruppenname_lesen(p);
            fenster_da = fenster_da || name == QLatin1String("Fenster");
            tuer = tuer || name == QString::fromUtf8("Tür");
            waende = waende || name == QLatin1String("Mauerlinien");
            symbol = symbol || symboldateiname(name);
        }
    }
    model::sichtbarkeit_zuruecksetzen();
    // Transparency counts only where the surface shows it.
    fenster::zeichenanschluesse().transparenz_pruefen();
    for (size_t k = 0; k < arten; ++k) {
        const bool an = artzeilen[k].art == Tauswahlart::transparenzen ? fenster::fensterwerte.transparenz_sichtbar != 0 : da[k];
        for (const char* n : {artzeilen[k].auswahl, artzeilen[k].loeschen, artzeilen[k].abwahl, artzeilen[k].behalten})
            setzen(n, an);
    }
    for (const char* n : {"Symbole2", "Symbole3"}) setzen(n, symbol);
    setzen("Fenster1", fenster_da);
    setzen("Tren1", tuer);
    setzen("Wnde1", waende);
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
        model::auswahl_aufheben();
    }
    if (pw.einzelobjekt_bearbeitung == 1) {
        model::einzelobjektrahmen_berechnen();
        pw.auswahl_vorhanden = 1;
        model::auswahl_aufheben();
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
        aktualisierung_aus(pw.auswahlrahmen);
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
    try {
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
    } catch (...) {
        // A copy that fails (memory) ends the run; the copies made stay in the step, the layer comes back below.
    }
    pw.duplikat_auf_ebene = 0;
    pw.aktuelle_ebene = ebene;
}

// ------------------------------------------------------------------ groups

void TFenster::ToolButton136Click()
{
    const QCheckBox* mit_namen = findChild<QCheckBox*>(QStringLiteral("CheckBox18"));
    const bool fragen = (mit_namen && mit_namen->isChecked()) != (pw.umschalt_gedrueckt == 1);
    if (fragen && dialog_erzeugen(QStringLiteral("Gruppendialog"))) {
        // The group dialog groups the selection itself when it is confirmed.
        if (auto* d = qobject_cast<QDialog*>(aktueller_dialog())) fenster::bearbeitungsanschluesse().dialog_ausfuehren(*d);
        return;
    }
    // Without a name dialog the group gets an empty name when one was wanted.
    pw.gruppenname = fragen ? QString() : QStringLiteral("unbenannte Gruppe");
    model::aenderungskopie_anlegen();
    model::auswahl_gruppieren();
    model::auswahl_aufheben();
    fenster::rahmenloeschen();
    Figurzeichnen();
}

void TFenster::gruppen_aufloesen_befehl(uint8_t alle_ebenen)
{
    model::aenderungskopie_anlegen();
    model::auswahl_auswerten();
    pw.untergruppen_aufloesen = alle_ebenen;
    model::gruppen_aufloesen();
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
    model::aenderungskopie_anlegen();
    if (nach_vorne)
        model::auswahl_nach_vorne_bringen();
    else
        model::auswahl_nach_hinten_bringen();
    Figurzeichnen();
}

void TFenster::ausrichten(uint8_t modus)
{
    model::aenderungskopie_anlegen();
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
        aktualisierung_aus(pw.auswahlrahmen);
        pw.teilaufbau = teil;
        Figurzeichnen();
        fenster::rahmenzeichnen();
    }
}

void TFenster::auswahl_mit_funktion_143(const std::function<void()>& routine)
{
    // The running tool gets its number back also when the routine fails.
    struct Tzurueck {
        uint16_t funktion = pw.funktionsnummer;
        ~Tzurueck() { pw.funktionsnummer = funktion; }
    };
    {
        const Tzurueck zurueck;
        pw.funktionsnummer = fnr::alle_sichtbaren_auswaehlen;
        clr();
        fenster::stuetzpunkte_loeschen();
        routine();
    }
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
        aktualisierung_aus(pw.auswahlrahmen);
        pw.teilaufbau = 0;
        fenster::rahmenzeichnen();
    }
    Figurzeichnen();
}

void TFenster::Winkel1Click()
{
    const double w = fenster::bearbeitungsanschluesse().zahl_abfragen(
        QStringLiteral("Suchen nach Eigenschaft: Winkel"), QStringLiteral("Geben Sie bitte den Winkel ein."),
        QStringLiteral("Grad"), -360, 360, QString::number(pw.suchwinkel));
    if (w == 0) return;
    try {
        auswahl_mit_funktion_143([w] {
            pw.suchwinkel = w < 0 ? w + 360 : w;
            model::linien_nach_winkel_auswaehlen();
        });
    } catch (...) {
        // A failing search ends quietly with what it selected.
    }
}

void TFenster::ebenenauswahl(bool unterebene)
{
    clr();
    if (unterebene)
        model::unterebene_auswaehlen(pw.aktuelle_unterebene);
    else
        model::ebene_auswaehlen(pw.aktuelle_ebene, 0);
    model::auswahl_auswerten();
    fenster::stuetzpunkte_loeschen();
    pw.ziehrahmen = pw.auswahlrahmen;
    if (pw.auswahl_vorhanden == 1) {
        aktualisierung_aus(pw.auswahlrahmen);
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
        model::rahmen_heraustrennen(w.min_x, w.min_y, w.max_x, w.max_y);
    else
        model::rahmeninhalt_kopieren(w.min_x, w.min_y, w.max_x, w.max_y);
    model::Trechteck r = aufgezogen ? pw.flaechenrahmen : pw.auswahlrahmen;
    r.min_x = std::min(r.min_x, pw.ziehrahmen.min_x);
    r.min_y = std::min(r.min_y, pw.ziehrahmen.min_y);
    r.max_x = std::max(r.max_x, pw.ziehrahmen.max_x);
    r.max_y = std::max(r.max_y, pw.ziehrahmen.max_y);
    aktualisierung_aus(r);
    model::auswahl_auswerten();
    pw.rahmenanzeige_aufgezogen = 0;
    if (QAction* a = aktion(QStringLiteral("AufgezogenenRahmenanzeigen1"))) a->setChecked(false);
    if (QAction* a = aktion(QStringLiteral("VerschiebenteilmarkierterObjekte1"))) a->setChecked(false);
    pw.teilaufbau = 1;
    Figurzeichnen();
}

// ------------------------------------------------------------ wiring

void TFenster::bearbeitungsbefehle_verbinden()
{
    // Runs `arbeit` unless the help mode shows the topic instead.
    auto mit_hilfe = [this](int thema, std::function<void()> arbeit) {
        return [this, thema, arbeit] {
            if (thema != 0 && hilfemodus_abfragen()) {
                platform::oberflaeche().hilfe_zeigen(thema);
                hilfemodus_beenden();
                return;
            }
            arbeit();
        };
    };
    // Buttons take their topic and leave the help mode on.
    auto knopf = [this](int thema, std::function<void()> arbeit) {
        return [this, thema, arbeit] {
            if (hilfemodus_abfragen()) {
                platform::oberflaeche().hilfe_zeigen(thema);
                return;
            }
            arbeit();
        };
    };
    auto bei = [this](const QString& name, const std::function<void()>& f) {
        if (QAction* a = aktion(name)) connect(a, &QAction::triggered, this, f);
    };
    auto aktiv = [this](const QString& name) {
        if (QAction* a = aktion(name)) a->setEnabled(true);
        if (QMenu* m = menue(name)) m->setEnabled(true);
    };

    // The selection's findings for the command states.
    model::auswahlfakten_quelle() = [] {
            model::Tauswahlfakten f;
            int tiefe = 0;
            for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
                if (!model::objekt_aktuell(p)) continue;
                const model::Tobjektart a = model::objektart_lesen(p);
                if (model::auswahlmarke_lesen(p)) {
                    if (tiefe == 0 && a != model::art_gruppenende) ++f.elemente_oben;
                    if (tiefe == 0 && a == model::art_gruppenanfang) ++f.gruppen;
                    f.metafile = f.metafile || a == model::art_metafile;
                    f.verlauf = f.verlauf || a == model::art_verlauf;
                    if (a >= model::art_bogen && a <= model::art_spline) {
                        int16_t stil = 0;
                        model::linienstil_lesen(p, stil);
                        QString schraffur;
                        model::schraffurname_lesen(p, schraffur);
                        f.gefuellt = f.gefuellt || stil < 0;
                        f.schraffiert = f.schraffiert || (stil < 0 && !schraffur.isEmpty());
                    }
                }
                if (a == model::art_gruppenanfang) ++tiefe;
                if (a == model::art_gruppenende) --tiefe;
            }
            f.ziehrahmen = pw.rahmenanzeige_aufgezogen == 1;
            return f;
        };

    // Undo and redo; the buttons follow the store's steps.
    bei("Undo1", mit_hilfe(10201, [this] { ToolButton21Click(); }));
    bei("Redo1", mit_hilfe(10202, [this] { ToolButton22Click(); }));
    bei("ToolButton21", knopf(10201, [this] { ToolButton21Click(); }));
    bei("ToolButton22", knopf(10202, [this] { ToolButton22Click(); }));
    auto& o = platform::oberflaeche();
    o.undo_knoepfe_setzen = [this](bool zurueck, bool vor) {
            for (const char* n : {"Undo1", "ToolButton21"})
                if (QAction* a = aktion(n)) a->setEnabled(zurueck);
            for (const char* n : {"Redo1", "ToolButton22"})
                if (QAction* a = aktion(n)) a->setEnabled(vor);
        };
    o.undo_knoepfe_setzen(model::speicher.undo_moeglich, model::speicher.redo_moeglich);

    // "Einfügen" only checks the store.
    bei("Einfgen1", [] { model::datenstruktur_pruefen(); });
    bei("ToolButton140", knopf(10205, [] { model::datenstruktur_pruefen(); }));
    aktiv("Einfgen1");
    aktiv("ToolButton140");

    bei("MitKopie1", mit_hilfe(1, [this] {
            if (pw.stuetzpunkte_sichtbar == 1) model::einzelobjektrahmen_berechnen();
            pw.funktionsnummer = fnr::spiegeln_mit_kopie;
            startparameter();
        }));
    bei("OhneKopie1", mit_hilfe(1, [this] {
            if (pw.stuetzpunkte_sichtbar == 1) model::einzelobjektrahmen_berechnen();
            pw.funktionsnummer = fnr::spiegeln_ohne_kopie;
            startparameter();
        }));
    bei("Duplizieren1", mit_hilfe(10208, [this] { Duplizieren1Click(); }));
    bei("DuplizierenaufalleEbenen1", mit_hilfe(10220, [this] { DuplizierenaufalleEbenen1Click(); }));
    bei("MarkiertenBereich1", mit_hilfe(10209, [this] { MarkiertenBereich1Click(); }));
    bei("Gruppieren2", mit_hilfe(10211, [this] { ToolButton136Click(); }));
    bei("Gruppeauflsen2", mit_hilfe(10212, [this] { gruppen_aufloesen_befehl(0); }));
    bei("GruppeauflseninklUntergruppen2", mit_hilfe(10218, [this] { gruppen_aufloesen_befehl(1); }));
    aktiv("GruppeauflseninklUntergruppen2");
    bei("Nachvornebringen1", mit_hilfe(10214, [this] { ordnen(true); }));
    bei("Nachhintenbringen1", mit_hilfe(10214, [this] { ordnen(false); }));
    bei("Farbesuchen1", mit_hilfe(10215, [this] {
            fenster::funktionaus();
            pw.funktionsnummer = fnr::farbe_auswaehlen;
            startparameter();
        }));
    aktiv("Farbesuchen1");
    bei("Fixieren1", mit_hilfe(10216, [this] {
            if (pw.einzelobjekt_bearbeitung == 1) {
                model::einzelobjektrahmen_berechnen();
                fenster::stuetzpunkte_loeschen();
            }
            aktualisierung_aus(pw.auswahlrahmen);
            pw.teilaufbau = 1;
            model::auswahl_fixieren();
            model::auswahl_aufheben();
            pw.einzelobjekt_bearbeitung = 0;
            pw.stuetzpunkte_sichtbar = 0;
            Figurzeichnen();
        }));
    bei("Fixierunglsen1", mit_hilfe(10217, [] { model::fixierung_loesen(); }));
    aktiv("Fixierunglsen1");
    if (QAction* a = aktion("Fixierungtemporrdeaktivieren1")) {
        a->setCheckable(true);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, mit_hilfe(10219, [a] {
                    pw.fixierte_waehlbar = pw.fixierte_waehlbar ? 0 : 1;
                    a->setChecked(pw.fixierte_waehlbar == 1);
                }));
    }

    // Align.
    if (QMenu* m = menue("Ausrichten1")) {
        const struct {
            const char *name, *text;
            uint8_t modus;
        } zeilen[] = {{"Links1", "&Links", 1},
                      {"Oben1", "&Oben", 2},
                      {"Rechts1", "&Rechts", 3},
                      {"Unten1", "&Unten", 4},
                      {"horizontalzentriert1", "&Horizontal zentriert", 5},
                      {"vertikalzentriert1", "&Vertikal zentriert", 6},
                      {"UmMittelpunktzentriert1", "Um den &Mittelpunkt zentriert", 0}};
        for (const auto& z : zeilen) {
            const uint8_t modus = z.modus;
            connect(neue_aktion(m, z.name, QString::fromUtf8(z.text), QString(), true), &QAction::triggered, this,
                    mit_hilfe(10213, [this, modus] { ausrichten(modus); }));
        }
    }

    // Hidden frame cut-out: the window's shortcuts still reach it.
    if (QMenu* b = menue("Bearbeiten1")) {
        QAction* anzeigen = neue_aktion(b, "AufgezogenenRahmenanzeigen1", "Aufgezogenen Rahmen an&zeigen", QString(), true);
        anzeigen->setCheckable(true);
        anzeigen->setVisible(false);
        connect(anzeigen, &QAction::triggered, this, [this, anzeigen] {
            pw.rahmenanzeige_aufgezogen = pw.rahmenanzeige_aufgezogen ? 0 : 1;
            anzeigen->setChecked(pw.rahmenanzeige_aufgezogen == 1);
            aktualisierung_aus(pw.auswahlrahmen);
            pw.teilaufbau = 1;
            Figurzeichnen();
            if (QMenu* r = menue("Rahmenheraustrennen1"))
                r->setEnabled(pw.auswahl_vorhanden == 1 && pw.rahmenanzeige_aufgezogen == 1);
        });
        QAction* teil = neue_aktion(b, "VerschiebenteilmarkierterObjekte1", "&Verschieben teilmarkierter Objekte",
                                    "Ctrl+F4", true);
        teil->setCheckable(true);
        teil->setVisible(false);
        QMenu* r = b->addMenu(QStringLiteral("&Rahmen heraustrennen"));
        r->setObjectName("Rahmenheraustrennen1");
        r->menuAction()->setVisible(false);
        r->setEnabled(false);
        menues_.insert("Rahmenheraustrennen1", r);
        connect(neue_aktion(r, "Ausschneiden2", "&Ausschneiden", "Ctrl+F5", true), &QAction::triggered, this,
                mit_hilfe(30100, [this] { rahmen_heraustrennen_befehl(true); }));
        connect(neue_aktion(r, "Kopieren2", "&Kopieren", "Ctrl+F6", true), &QAction::triggered, this,
                mit_hilfe(30100, [this] { rahmen_heraustrennen_befehl(false); }));
        QAction* eig = neue_aktion(b, "Eigenschaftsuchen1", "&Eigenschaften auswählen ", QString(), true);
        eig->setVisible(false);
        connect(eig, &QAction::triggered, this, mit_hilfe(1, [this] {
                    fenster::funktionaus();
                    Zeichenflaeche()->setCursor(Qt::CrossCursor);
                    pw.funktionsnummer = fnr::eigenschaften_auswaehlen;
                    startparameter();
                }));
    }

    // The kind submenus.
    QMenu* loeschen = menue("Lschenaller1");
    QMenu* auswahl = menue("Auswahlaller1");
    QMenu* abwahl = menue("Auswahlaufhebenfralle1");
    QMenu* behalten = menue("Auswahlaufhebenauerfralle1");
    for (const Tartzeile& z : artzeilen) {
        const Tauswahlart art = z.art;
        const QString text = QString::fromUtf8(z.text);
        if (auswahl)
            connect(neue_aktion(auswahl, z.auswahl, text, QString(), true), &QAction::triggered, this,
                    mit_hilfe(10606, [this, art] { auswahl_mit_funktion_143([art] { model::alle_auswaehlen(art); }); }));
        if (loeschen)
            connect(neue_aktion(loeschen, z.loeschen, text, art == Tauswahlart::hilfslinien ? "Ctrl+Q" : "", true),
                    &QAction::triggered, this,
                    mit_hilfe(1, [this, art] { sichtbare_loeschen([art] { model::alle_auswaehlen(art); }); }));
        if (abwahl)
            connect(neue_aktion(abwahl, z.abwahl, text, QString(), true), &QAction::triggered, this,
                    mit_hilfe(10608, [this, art] {
                        model::alle_abwaehlen(art);
                        abwahl_nachbereiten();
                    }));
        if (behalten) {
            QString t = text;
            if (art == Tauswahlart::schraffuren) t = QStringLiteral("&Schaffuren");
            if (art == Tauswahlart::kurven) t = QStringLiteral("S&plines && Bézierkurven");
            connect(neue_aktion(behalten, z.behalten, t, QString(), true), &QAction::triggered, this,
                    mit_hilfe(10610, [this, art] {
                        model::auswahl_beschraenken(art);
                        abwahl_nachbereiten();
                    }));
        }
    }
    // Symbols: their own select handler, no keep-only row.
    if (auswahl) {
        connect(neue_aktion(auswahl, "Symbole2", "S&ymbole", QString(), true), &QAction::triggered, this,
                mit_hilfe(10606, [this] {
                    clr();
                    fenster::stuetzpunkte_loeschen();
                    model::alle_symbole_auswaehlen();
                    auswahl_auffrischen(1);
                }));
        auswahl->addSeparator();
        for (const char* n : {"Fenster1", "Tren1", "Wnde1"}) {
            const QString text = QString::fromUtf8(n == QLatin1String("Fenster1") ? "F&enster"
                                                   : n == QLatin1String("Tren1")  ? "Türe&n"
                                                                                  : "&Wände");
            connect(neue_aktion(auswahl, n, text, QString(), true), &QAction::triggered, this, [] {
                platform::oberflaeche().hilfe_zeigen(513);
            });
        }
    }
    if (loeschen)
        connect(neue_aktion(loeschen, "Symbole3", "S&ymbole", QString(), true), &QAction::triggered, this,
                mit_hilfe(1, [this] { sichtbare_loeschen([] { model::alle_symbole_auswaehlen(); }); }));
    if (abwahl) {
        QAction* a = neue_aktion(abwahl, "Symbole4", "&Symbole", QString(), true);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this] {
            model::alle_symbole_abwaehlen();
            abwahl_nachbereiten();
        });
    }
    if (QMenu* m = menue("AuswahlnachEigenschaft1")) {
        auto eigenschaft = [&](const char* name, const char* text, void (*routine)()) {
            connect(neue_aktion(m, name, QString::fromUtf8(text), QString(), true), &QAction::triggered, this,
                    mit_hilfe(10609, [this, routine] { auswahl_mit_funktion_143(routine); }));
        };
        eigenschaft("AktuelleFarbe1", "Aktuelle Farbe", model::gleiche_farbe_auswaehlen);
        eigenschaft("AktuellerStift1", "Aktueller Stift", model::gleichen_stift_auswaehlen);
        eigenschaft("AktuellerLinienstil1", "Aktueller Linienstil", model::gleichen_linienstil_auswaehlen);
        connect(neue_aktion(m, "Winkel1", "Winkel...", QString(), true), &QAction::triggered, this,
                mit_hilfe(10609, [this] { Winkel1Click(); }));
    }
    for (const char* n : {"Lschenaller1", "Auswahlaller1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1",
                          "AuswahlnachEigenschaft1"})
        aktiv(n);

    bei("AktiverPlanteil1", mit_hilfe(10604, [this] { ebenenauswahl(false); }));
    bei("AktiveEbene2", mit_hilfe(10605, [this] { ebenenauswahl(true); }));
    aktiv("AktiverPlanteil1");
    aktiv("AktiveEbene2");
    bei("Gruppe1", mit_hilfe(513, [this] {
            if (QTimer* t = timer(QStringLiteral("cursortimer"))) {
                if (pw.funktionsnummer == fnr::markieren)
                    t->start();
                else
                    t->stop();
            }
        }));
    aktiv("Gruppe1");

    // The order, group and delete buttons of the pointer bar cancel an open
    // panel first and stay enabled in the panel mode.
    if (QToolBar* leiste = optionsleisten_.value(QStringLiteral("pfeilpanel"))) {
        leiste->addSeparator();
        auto pfeilknopf = [&](const char* name, const char* hinweis, const char* text, int thema,
                              std::function<void()> arbeit) {
            QAction* a = neue_schaltflaeche(leiste, name, QString::fromUtf8(hinweis), QString::fromUtf8(text));
            connect(a, &QAction::triggered, this, knopf(thema, [this, arbeit] {
                        panel_abbrechen();
                        arbeit();
                    }));
        };
        pfeilknopf("Toolbutton144", "Löschen", "✕", 10209, [this] { MarkiertenBereich1Click(); });
        pfeilknopf("toolbutton124", "Nach vorne bringen", "▲", 10214, [this] { ordnen(true); });
        pfeilknopf("Toolbutton134", "Nach hinten bringen", "▼", 10214, [this] { ordnen(false); });
        pfeilknopf("Toolbutton136", "Gruppieren", "G", 10211, [this] { ToolButton136Click(); });
        pfeilknopf("Toolbutton137", "Gruppe auflösen", "g", 10212, [this] { gruppen_aufloesen_befehl(0); });
        auto* mit_namen = new QCheckBox(QStringLiteral("Gruppen mit Namen"));
        mit_namen->setObjectName(QStringLiteral("CheckBox18"));
        mit_namen->setChecked(true);
        leiste->addWidget(mit_namen);
        eigenschaftsfelder_aufbauen(leiste);
    }

    transformpanels_aufbauen();
    bei("Drehen1", mit_hilfe(10206, [this] { transformpanel_oeffnen(QStringLiteral("Drehpanel"), 600); }));

    // Undo depth: 100, 50 or 10 steps.
    if (QToolBar* haupt = hauptleiste_) {
        auto* tiefe = new QSlider(Qt::Vertical);
        tiefe->setObjectName(QStringLiteral("TrackBar2"));
        tiefe->setToolTip(QStringLiteral("Undospeichereinstellung"));
        tiefe->setRange(1, 3);
        tiefe->setValue(pw.undotiefe >= 100 ? 1 : pw.undotiefe >= 50 ? 2 : 3);
        tiefe->setMaximumHeight(28);
        haupt->addWidget(tiefe);
        connect(tiefe, &QSlider::valueChanged, this, [](int stufe) {
            pw.undotiefe = stufe == 1 ? 100 : stufe == 2 ? 50 : 10;
        });
    }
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
    auto* stil = new QComboBox(parameter);
    stil->setObjectName(QStringLiteral("ComboBox13"));
    stil->setToolTip(QStringLiteral("Linienstil ändern"));
    for (int i = 0; i < fenster::stilanzahl; ++i) stil->addItem(QStringLiteral("Linienstil %1").arg(fenster::linienstil_aus_index(i)));
    zeile->addWidget(stift);
    zeile->addWidget(stil);
    leiste->addWidget(parameter)->setVisible(false);
    connect(stift, &QComboBox::activated, this, [](int i) {
        mit_geliehenem<uint8_t>(pw.aktueller_stift, uint8_t(std::max(0, i)), model::auswahl_stift_setzen);
    });
    connect(stil, &QComboBox::activated, this, [](int i) {
        mit_geliehenem<int16_t>(pw.aktueller_linienstil, fenster::linienstil_aus_index(i),
                                model::auswahl_linienstil_setzen);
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
