/*
 * Turns the dialog keywords of a macro into a plain list of controls, has a window hook show it
 * and stores the outcome in macro variables. BEGINDIALOG opens a definition in dialogwerte, the
 * control keywords append to it with a running number per kind, and SETDEFAULT changes the preset
 * of what was made last. ENDDIALOG hands the definition to dialog_zeigen, writes the answer and
 * drops the definition. Arguments come from the value stack, where index 0 is the topmost value.
 * The help file check at the end stands apart from this path and decides whether a file may be
 * opened.
 */
#include "macro/befehle_dialoge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "macro/makrozeichnen.h"
#include "model/planwerte.h"
#include "platform/anschluss.h"
#include "platform/zustand.h"

namespace makro {

// Besides the open definition this holds the spin edit settings, which outlive a single dialog.
Tdialogwerte dialogwerte;
DRALMIN_ZUSTAND_REGISTRIEREN(dialogwerte)

namespace {

// Without a window the dialog counts as closed by its close box: the default result has
// durch_knopf false, so ENDDIALOG leaves the three button variables at "0".
Tdialoganschluesse standard()
{
    Tdialoganschluesse a;
    a.dialog_zeigen = [](const Tdialogdefinition&) { return Tdialogergebnis{}; };
    a.abbruchknopf_sperren = [](bool) {};
    return a;
}
Tdialoganschluesse anschluesse = standard();
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

Tdialogwerte& d() { return dialogwerte; }

// The counter a kind numbers its controls with.
Tsteuerart zaehlart(Tsteuerart a)
{
    // The array of counters ends before hilfeknopf (equal to anzahl) and imagelistbox (one above
    // it). Without this mapping both would index past its end.
    if (a == Tsteuerart::hilfeknopf) return Tsteuerart::button;
    // The shared counter makes one row of results: a LISTBOX followed by an IMAGELISTBOX become
    // "qdlistbox1" and "qdlistbox2".
    if (a == Tsteuerart::imagelistbox) return Tsteuerart::listbox;
    return a;
}

// Overwrites the last row of exactly that name, or appends one.
void ergebnisvariable(const QString& name, const QString& wert)
{
    // Counting down from variablenanzahl changes the newest row when a name occurs twice. With no
    // rows the loop is skipped and the name is appended.
    auto& w = makrowerte;
    for (int i = int(w.variablenanzahl) - 1; i >= 0; --i) {
        if (w.variablennamen[size_t(i)] == name) {
            w.variablenwerte[size_t(i)] = wert;
            return;
        }
    }
    variable_setzen(name, wert);
}

// Count test first (error 1), then the open definition (error 8).
bool bereit(int n, const QString& kw)
{
    // False ends the calling keyword before it has read or removed a value.
    if (!genug(n, kw)) return false;
    if (!d().dialogdefinition_offen) {
        qdfehler(8, kw);
        return false;
    }
    return true;
}

// A new control of that kind with its number; nullptr when the kind is full.
Tsteuerelement* neues_element(Tsteuerart art, const QString& kw)
{
    int& zaehler = d().anzahl[size_t(zaehlart(art))];
    // The limit is tested before anything changes: with 100 made, the next one is refused with
    // error 5, and counter and list stay as they are.
    if (zaehler >= dialog_hoechstzahl) {
        qdfehler(5, kw);
        return nullptr;
    }
    ++zaehler;
    Tsteuerelement e;
    e.art = art;
    // A help button uses up a button number without carrying it: BUTTON, HELPBUTTON, BUTTON get
    // the numbers 1, 0 and 3.
    e.nummer = art == Tsteuerart::hilfeknopf ? 0 : zaehler;
    d().definition.elemente.push_back(e);
    // The pointer leads into the vector and holds only until the next element is appended, so
    // callers fill the element at once and do not keep it.
    return &d().definition.elemente.back();
}

// The control of a kind with the highest number (the last one made).
Tsteuerelement* letztes(std::initializer_list<Tsteuerart> arten)
{
    // Elements are appended in the order of their numbers and not removed singly, so the first hit
    // from the end has the highest number. Kinds that share a counter have to be asked for
    // together.
    auto& el = d().definition.elemente;
    for (auto it = el.rbegin(); it != el.rend(); ++it)
        for (Tsteuerart a : arten)
            if (it->art == a) return &*it;
    return nullptr;
}

// Folder and name are joined as they stand, so makroverzeichnis has to bring its own trailing
// separator.
QString datei_im_makroverzeichnis(const QString& name) { return makrowerte.makroverzeichnis + name; }

// ---- Keywords ----

void begindialog(const QString& kw)
{
    if (!genug(3, kw)) return;
    // Dialogs do not nest: a second BEGINDIALOG drops the open definition as well, reports error 7
    // and leaves its three arguments on the stack.
    if (d().dialogdefinition_offen) {
        dialogdefinition_verwerfen();
        qdfehler(7, kw);
        return;
    }
    const int breite = ganzzahl(1), hoehe = ganzzahl(0);
    const QString titel = wert(2);
    entfernen(3);
    d().definition = Tdialogdefinition{};
    d().definition.titel = titel;
    d().definition.breite = breite;
    d().definition.hoehe = hoehe;
    // The colour is copied here; a later change of makrodialogfarbe no longer reaches this dialog.
    d().definition.farbe = makrozeichnen.makrodialogfarbe;
    // Numbering starts at 1 again for each dialog, and with no last kind a SETDEFAULT before the
    // first control changes nothing.
    d().anzahl.fill(0);
    d().letzte_dialogart.clear();
    d().hilfedatei.clear();
    d().dialogdefinition_offen = 1;
}

// LABEL, BUTTON, HELPBUTTON, RADIOBUTTON, CHECKBOX: text, x, y.
void textelement(const QString& kw, Tsteuerart art, const QString& dialogart)
{
    if (!bereit(3, kw)) return;
    const int x = ganzzahl(1), y = ganzzahl(0);
    const QString text = wert(2);
    Tsteuerelement* e = neues_element(art, kw);
    if (!e) return;
    // Removed only once the element exists: when the kind is full, the arguments stay on the
    // stack.
    entfernen(3);
    e->x = x;
    e->y = y;
    // The text argument of a help button is a file name, not a caption; the caption is fixed.
    if (art == Tsteuerart::hilfeknopf) {
        e->text = QStringLiteral("&Hilfe");
        d().hilfedatei = text;
        e->datei = datei_im_makroverzeichnis(text);
        // The folder travels with the element because hilfedatei_pruefen needs it to tell whether
        // the file lies inside.
        e->ordner = makrowerte.makroverzeichnis;
    } else {
        e->text = text;
    }
    // The first radio button of a dialog starts checked.
    if (art == Tsteuerart::radiobutton) e->markiert = e->nummer == 1;
    // Labels, buttons and help buttons pass no kind, so they may stand between a control and its
    // SETDEFAULT: after CHECKBOX and LABEL it still sets the check box.
    if (!dialogart.isEmpty()) d().letzte_dialogart = dialogart;
}

// EDIT width x y, DEFAULTEDIT width x y text.
void edit(const QString& kw, bool mit_text)
{
    // The text of DEFAULTEDIT lies on top and moves the other arguments down by one: the width is
    // at index 2 for EDIT and at 3 for DEFAULTEDIT.
    const int k = mit_text ? 1 : 0;
    if (!bereit(3 + k, kw)) return;
    const int breite = ganzzahl(2 + k), x = ganzzahl(1 + k), y = ganzzahl(k);
    const QString text = mit_text ? wert(0) : QString();
    Tsteuerelement* e = neues_element(Tsteuerart::edit, kw);
    if (!e) return;
    entfernen(3 + k);
    e->breite = breite;
    e->x = x;
    e->y = y;
    e->text = text;
    // DEFAULTEDIT brings its own text and leaves the last kind alone: after CHECKBOX and
    // DEFAULTEDIT, SETDEFAULT still means the check box.
    if (!mit_text) d().letzte_dialogart = QStringLiteral("edit");
}

void setspinedit(const QString& kw)
{
    // Needs no open definition, so it may also stand before BEGINDIALOG. The settings hold for the
    // spin edits made from here on.
    if (!genug(2, kw)) return;
    const int stellen = ganzzahl(1);
    const double schritt = double(zahl(0));
    entfernen(2);
    d().spinedit_nachkommastellen = uint16_t(stellen);
    d().spinedit_schrittweite = schritt;
}

// The spin edit's value setter: limited to min..max unless they are equal.
double begrenzt(const Tsteuerelement& e, double v)
{
    // Equal limits mean no limit: with 0 and 0 a value of 7 stays 7, with 0 and 5 it becomes 5.
    if (e.minimum == e.maximum) return v;
    return std::min(std::max(v, e.minimum), e.maximum);
}

void spinedit(const QString& kw)
{
    if (!bereit(6, kw)) return;
    const int breite = ganzzahl(5), x = ganzzahl(4), y = ganzzahl(3);
    const double v = double(zahl(2));
    // The limits pass through float before they are kept as double, so 0.1 is stored as about
    // 0.1000000015 and begrenzt compares with that.
    const float minimum = float(zahl(1)), maximum = float(zahl(0));
    Tsteuerelement* e = neues_element(Tsteuerart::spinedit, kw);
    if (!e) return;
    entfernen(6);
    e->breite = breite;
    e->x = x;
    e->y = y;
    e->minimum = minimum;
    e->maximum = maximum;
    // Copied into the element, so a later SETSPINEDIT does not change spin edits already made.
    e->nachkommastellen = d().spinedit_nachkommastellen;
    e->schrittweite = d().spinedit_schrittweite;
    // Has to follow the limits, because begrenzt reads them from the element.
    e->wert = begrenzt(*e, v);
    d().letzte_dialogart = QStringLiteral("spinedit");
}

// List keywords: `fest` fixed values on top with n the topmost, then n items
// below them, the nearest one item 1.
bool liste_lesen(const QString& kw, int fest, int& n)
{
    // The count itself lies on top of the fixed values, so these must be there before it can be
    // read; the items are tested in a second step.
    if (!genug(fest, kw)) return false;
    n = ganzzahl(0);
    if (n < 0) {
        qdfehler(5, kw);
        return false;
    }
    // A count beyond any stack height is too few values, without an overflowing sum.
    if (!genug(fest + std::min(n, stapel_hoechstzahl + 1), kw)) return false;
    // Tested last, so a bad count outside a dialog is reported as error 5 or 1 and not as 8.
    if (!d().dialogdefinition_offen) {
        qdfehler(8, kw);
        return false;
    }
    return true;
}

// Item 1 lies directly below the fixed values, so a macro pushes its items in reverse: C, B, A,
// then width, x, y and 3 for a combo box give the list A, B, C.
QStringList eintraege(int fest, int n, bool als_datei)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << (als_datei ? datei_im_makroverzeichnis(wert(fest + i)) : wert(fest + i));
    return l;
}

void combobox(const QString& kw)
{
    int n = 0;
    if (!liste_lesen(kw, 4, n)) return;
    const int breite = ganzzahl(3), x = ganzzahl(2), y = ganzzahl(1);
    const QStringList l = eintraege(4, n, false);
    Tsteuerelement* e = neues_element(Tsteuerart::combobox, kw);
    if (!e) return;
    // liste_lesen has made sure that all n items are on the stack, so the sum stays within its
    // height.
    entfernen(4 + n);
    e->breite = breite, e->x = x, e->y = y;
    e->eintraege = l;
    // The first item is preselected; an empty list has none to select and gets -1.
    e->auswahl = l.isEmpty() ? -1 : 0;
    d().letzte_dialogart = QStringLiteral("combobox");
}

void listbox(const QString& kw)
{
    int n = 0;
    if (!liste_lesen(kw, 5, n)) return;
    const int breite = ganzzahl(4), hoehe = ganzzahl(3), x = ganzzahl(2), y = ganzzahl(1);
    const QStringList l = eintraege(5, n, false);
    Tsteuerelement* e = neues_element(Tsteuerart::listbox, kw);
    if (!e) return;
    entfernen(5 + n);
    e->breite = breite, e->hoehe = hoehe, e->x = x, e->y = y;
    e->eintraege = l;
    e->auswahl = l.isEmpty() ? -1 : 0;
    d().letzte_dialogart = QStringLiteral("listbox");
}

void imagelistbox(const QString& kw)
{
    int n = 0;
    if (!liste_lesen(kw, 7, n)) return;
    const int breite = ganzzahl(6), hoehe = ganzzahl(5), x = ganzzahl(4), y = ganzzahl(3);
    const int eintragshoehe = ganzzahl(2), knopf = ganzzahl(1);
    // The items are picture names and become full paths. Unlike in bild, nothing tests here
    // whether the files exist.
    const QStringList l = eintraege(7, n, true);
    Tsteuerelement* e = neues_element(Tsteuerart::imagelistbox, kw);
    if (!e) return;
    entfernen(7 + n);
    e->breite = breite, e->hoehe = hoehe, e->x = x, e->y = y;
    e->eintragshoehe = eintragshoehe;
    // Thus 257 becomes button 1, and 256 becomes 0, which does not end the dialog.
    e->knopfnummer = knopf & 0xFF; // taken as a byte
    e->eintraege = l;
    e->auswahl = l.isEmpty() ? -1 : 0;
    // Recorded under the name of the plain list box; SETDEFAULT then looks for both kinds and
    // takes the later one.
    d().letzte_dialogart = QStringLiteral("listbox");
}

void radiogroup(const QString& kw)
{
    int n = 0;
    if (!liste_lesen(kw, 6, n)) return;
    // The caption lies deepest of the six fixed values, just above the items.
    const QString titel = wert(5);
    const int breite = ganzzahl(4), hoehe = ganzzahl(3), x = ganzzahl(2), y = ganzzahl(1);
    const QStringList l = eintraege(6, n, false);
    Tsteuerelement* e = neues_element(Tsteuerart::radiogroup, kw);
    if (!e) return;
    entfernen(6 + n);
    e->text = titel;
    e->breite = breite, e->hoehe = hoehe, e->x = x, e->y = y;
    e->eintraege = l;
    e->auswahl = l.isEmpty() ? -1 : 0;
    d().letzte_dialogart = QStringLiteral("radiogroup");
}

// IMAGE and IMAGEBUTTON: file x y width height stretch.
void bild(const QString& kw, Tsteuerart art)
{
    if (!bereit(6, kw)) return;
    const int x = ganzzahl(4), y = ganzzahl(3), breite = ganzzahl(2), hoehe = ganzzahl(1), strecken = ganzzahl(0);
    const QString datei = datei_im_makroverzeichnis(wert(5));
    Tsteuerelement* e = neues_element(art, kw);
    if (!e) return;
    entfernen(6);
    e->x = x, e->y = y, e->breite = breite, e->hoehe = hoehe;
    // Only exactly 1 stretches the picture; 2 or -1 count as no.
    e->strecken = strecken == 1;
    // The element is already made when the file is tested, so a missing picture reports error 6
    // with the file name but keeps its place and number.
    if (!QFileInfo(datei).isFile()) {
        qdfehler(6, datei); // the picture box stays empty
        return;
    }
    e->datei = datei;
}

void setdefault(const QString& kw)
{
    if (!bereit(1, kw)) return;
    const QString v = wert(0);
    entfernen(1);
    const QString& art = d().letzte_dialogart;
    try {
        if (art == QStringLiteral("combobox") || art == QStringLiteral("listbox") || art == QStringLiteral("radiogroup")) {
            Tsteuerelement* e = art == QStringLiteral("combobox")  ? letztes({Tsteuerart::combobox})
                                : art == QStringLiteral("listbox") ? letztes({Tsteuerart::listbox, Tsteuerart::imagelistbox})
                                                                   : letztes({Tsteuerart::radiogroup});
            // Macros count items from 1, and 0 selects none: "3" stores 2, "0" stores -1. A number
            // above the item count leaves the selection as it was.
            int32_t n = 0;
            if (e && ganz_lesen(v, n) && n >= 0 && n <= e->eintraege.size()) e->auswahl = n - 1;
        } else if (art == QStringLiteral("radiobutton")) {
            int32_t n = 0;
            // The number picks one button of the whole dialog and unchecks the rest: "2" clears
            // the initial mark of button 1. Here 0 is out of range and changes nothing.
            if (ganz_lesen(v, n) && n >= 1 && n <= d().anzahl[size_t(Tsteuerart::radiobutton)])
                for (auto& e : d().definition.elemente)
                    if (e.art == Tsteuerart::radiobutton) e.markiert = e.nummer == n;
        } else if (art == QStringLiteral("checkbox")) {
            // Any text other than "0" checks the box, an empty one included.
            if (Tsteuerelement* e = letztes({Tsteuerart::checkbox})) e->markiert = v != QStringLiteral("0");
        } else if (art == QStringLiteral("edit")) {
            if (Tsteuerelement* e = letztes({Tsteuerart::edit})) e->text = v;
        } else if (art == QStringLiteral("spinedit")) {
            if (Tsteuerelement* e = letztes({Tsteuerart::spinedit}))
                e->wert = begrenzt(*e, double(model::zahltext_lesen(v)));
        }
    } catch (const model::Tumwandlungsfehler&) {
        // a setting that fails is ignored; v is taken anyway
    }
}

void enddialog(const QString& kw)
{
    if (!d().dialogdefinition_offen) {
        qdfehler(8, kw);
        return;
    }
    // Set before the dialog is shown, so after the close box no button of an earlier dialog is
    // left in them. Variables such as "qdedit1" are not reset and keep their earlier value.
    for (const char* n : {"qdbutton", "qdimagebutton", "qdradiobutton"})
        ergebnisvariable(QLatin1String(n), QStringLiteral("0"));
    anschluesse.abbruchknopf_sperren(true);
    const Tdialogergebnis e = anschluesse.dialog_zeigen(d().definition);
    if (e.durch_knopf) dialogergebnis_schreiben(e);
    // Also after the close box: the run must stay stoppable.
    anschluesse.abbruchknopf_sperren(false);
    // Dropped however the dialog ended; the next one needs its own BEGINDIALOG.
    dialogdefinition_verwerfen();
}

} // namespace

Tdialoganschluesse& dialoganschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makrodialoge", anschluesse, dialog_zeigen, abbruchknopf_sperren)

void dialogdefinition_verwerfen()
{
    // The counters stay as they are, since BEGINDIALOG clears them, and so do the spin edit
    // settings.
    d().definition = Tdialogdefinition{};
    d().dialogdefinition_offen = 0;
}

void dialoge_zuruecksetzen()
{
    dialogdefinition_verwerfen();
    d().spinedit_nachkommastellen = 3;
    d().spinedit_schrittweite = 1.0;
}

void dialogergebnis_schreiben(const Tdialogergebnis& e)
{
    ergebnisvariable(QStringLiteral("qdbutton"), ganz_text(e.knopf));
    ergebnisvariable(QStringLiteral("qdimagebutton"), ganz_text(e.bildknopf));
    // Without radio buttons the "0" written by ENDDIALOG stands.
    if (d().anzahl[size_t(Tsteuerart::radiobutton)] > 0)
        ergebnisvariable(QStringLiteral("qdradiobutton"), ganz_text(e.radioknopf));
    // Appends number i + 1 to the name: edits[0] goes to "qdedit1". An empty row writes nothing.
    auto reihe = [](const char* name, size_t n, auto text) {
        for (size_t i = 0; i < n; ++i) ergebnisvariable(QLatin1String(name) + QString::number(i + 1), text(i));
    };
    reihe("qdedit", e.edits.size(), [&](size_t i) { return e.edits[i]; });
    reihe("qdspinedit", e.spinedits.size(), [&](size_t i) { return zahl_text(e.spinedits[i]); });
    reihe("qdcheck", e.checks.size(), [&](size_t i) { return wahrheit_text(e.checks[i]); });
    reihe("qdcombobox", e.comboboxen.size(), [&](size_t i) { return ganz_text(e.comboboxen[i]); });
    reihe("qdlistbox", e.listboxen.size(), [&](size_t i) { return ganz_text(e.listboxen[i]); });
    reihe("qdradiogroup", e.radiogroups.size(), [&](size_t i) { return ganz_text(e.radiogroups[i]); });
}

QString hilfedatei_pruefen(const QString& ordner, const QString& datei, QString* grund)
{
    // Each failed test returns through here, so `grund` holds the first reason found; on success
    // it is left untouched.
    auto nein = [&](const QString& warum) {
        if (grund)
            *grund = QStringLiteral("Die Hilfedatei %1 wird nicht geöffnet: %2")
                         .arg(QDir::toNativeSeparators(datei), warum);
        return QString();
    };
    const QFileInfo info(datei);
    if (!info.exists()) return nein(QStringLiteral("Es gibt sie nicht."));
    // Resolves links and "..", so a link inside the folder that points elsewhere is judged by its
    // target.
    const QString ziel = info.canonicalFilePath();
    // An empty or nonexistent folder gives an empty path here, and the next test then refuses the
    // file.
    const QString heim = ordner.isEmpty() ? QString() : QFileInfo(ordner).canonicalFilePath();
    // The slash keeps a sibling folder out: for "/m/a" the file "/m/ab/x.pdf" does not match,
    // while "/m/a/sub/x.pdf" does.
    if (heim.isEmpty() || !ziel.startsWith(heim + QLatin1Char('/')))
        return nein(QStringLiteral("Sie liegt nicht im Ordner des Makros%1.")
                        .arg(heim.isEmpty() ? QString() : QStringLiteral(" (") + QDir::toNativeSeparators(heim) +
                                                              QLatin1Char(')')));
    if (!QFileInfo(ziel).isFile()) return nein(QStringLiteral("Sie ist keine gewöhnliche Datei."));
    static const QStringList hilfearten = {QStringLiteral("pdf"), QStringLiteral("htm"), QStringLiteral("html"),
                                           QStringLiteral("txt"), QStringLiteral("rtf"), QStringLiteral("md"),
                                           QStringLiteral("chm"), QStringLiteral("hlp"), QStringLiteral("odt"),
                                           QStringLiteral("doc"), QStringLiteral("docx")};
    // Only the part after the last dot of the link target counts: "a.pdf.sh" is refused, "A.PDF"
    // passes this test.
    if (!hilfearten.contains(QFileInfo(ziel).suffix().toLower()))
        return nein(QStringLiteral("Geöffnet werden nur Hilfedokumente (%1).")
                        .arg(hilfearten.join(QStringLiteral(", ")).toUpper()));
    // The desktop runs what it may execute, whatever its name: a script named
    // ".pdf", a desktop entry named ".txt". A second name (a hard link) may
    // be a file from anywhere, which the folder check cannot see.
    struct stat st {};
    if (::stat(QFile::encodeName(ziel).constData(), &st) != 0) return nein(QStringLiteral("Es gibt sie nicht."));
    // One execute bit is enough, whoever it is for: mode 0644 passes, 0755 does not.
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return nein(QStringLiteral("Sie ist ausführbar; ein Hilfedokument ist es nicht."));
    if (st.st_nlink > 1)
        return nein(QStringLiteral("Sie hat mehr als einen Namen (einen harten Verweis) und kann von außerhalb des "
                                   "Ordners des Makros stammen."));
    // Returns the resolved path, so the caller opens the file that was tested and not a link to
    // it.
    return ziel;
}

void befehle_dialoge_eintragen()
{
    befehl_eintragen(QStringLiteral("BEGINDIALOG"), begindialog);
    befehl_eintragen(QStringLiteral("LABEL"), [](const QString& kw) { textelement(kw, Tsteuerart::label, {}); });
    befehl_eintragen(QStringLiteral("BUTTON"), [](const QString& kw) { textelement(kw, Tsteuerart::button, {}); });
    befehl_eintragen(QStringLiteral("HELPBUTTON"),
                     [](const QString& kw) { textelement(kw, Tsteuerart::hilfeknopf, {}); });
    // The kind name must match the text setdefault compares with; spelled otherwise, SETDEFAULT
    // would silently do nothing.
    befehl_eintragen(QStringLiteral("RADIOBUTTON"), [](const QString& kw) {
        textelement(kw, Tsteuerart::radiobutton, QStringLiteral("radiobutton"));
    });
    befehl_eintragen(QStringLiteral("CHECKBOX"), [](const QString& kw) {
        textelement(kw, Tsteuerart::checkbox, QStringLiteral("checkbox"));
    });
    befehl_eintragen(QStringLiteral("EDIT"), [](const QString& kw) { edit(kw, false); });
    befehl_eintragen(QStringLiteral("DEFAULTEDIT"), [](const QString& kw) { edit(kw, true); });
    befehl_eintragen(QStringLiteral("SETSPINEDIT"), setspinedit);
    befehl_eintragen(QStringLiteral("SPINEDIT"), spinedit);
    befehl_eintragen(QStringLiteral("COMBOBOX"), combobox);
    befehl_eintragen(QStringLiteral("LISTBOX"), listbox);
    befehl_eintragen(QStringLiteral("IMAGELISTBOX"), imagelistbox);
    befehl_eintragen(QStringLiteral("RADIOGROUP"), radiogroup);
    befehl_eintragen(QStringLiteral("IMAGE"), [](const QString& kw) { bild(kw, Tsteuerart::image); });
    befehl_eintragen(QStringLiteral("IMAGEBUTTON"), [](const QString& kw) { bild(kw, Tsteuerart::imagebutton); });
    befehl_eintragen(QStringLiteral("SETDEFAULT"), setdefault);
    befehl_eintragen(QStringLiteral("ENDDIALOG"), enddialog);
}

} // namespace makro
