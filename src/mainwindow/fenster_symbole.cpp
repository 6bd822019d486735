/*
 * Handles symbols in the main window: a dockable catalogue panel, dialogs for loading and saving
 * them, text drops that name a symbol file, and the separate windows for symbol information and
 * parts lists. A drag and a text drop share one path: the file name goes into
 * fensterwerte.ziehsymbol_datei, mouse input reaches the drawing surface, and ziehsymbol_einfuegen
 * loads the file and prepares its grip point and angle. The insertion mode, scale option and angle
 * live in symbolbedienung, which the panel writes and the insertion reads.
 * symbol_anschluesse_einrichten builds the panel and installs the hooks, so the catalogue
 * functions find nothing to work on before it has run. Widgets are looked up by object name, so
 * those names must agree between the building and the searching code.
 */
#include "mainwindow/fenster_symbole.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QListWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cmath>
#include <QToolButton>
#include <QVBoxLayout>

#include "files/dateiwerte.h"
#include "files/symbolbefehle.h"
#include "files/symboldatei.h"
#include "mainwindow/ablagefilter.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "input/fensterwerte.h"
#include "input/flaeche.h"
#include "mainwindow/zeichenflaeche.h"
#include "macro/befehle_symbole.h"
#include "model/auswahl.h"
#include "model/modellwerte.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "model/objektspeicher.h"
#include "platform/anschluss.h"
#include "platform/canvas.h"
#include "platform/metafile_spieler.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"
#include "tools/eingabeverteilung.h"
#include "text_symbols/stueckliste.h"
#include "text_symbols/forms/stueckliste_form.h"
#include "text_symbols/forms/symbolinfo_form.h"
#include "text_symbols/symbolinfo.h"
#include "platform/sicher_schreiben.h"
#include "forms/klartext.h"

using model::pw;

namespace fenster {

// Shared by the panel, the dialogs and both drop paths: insertion mode, scale option, turning
// angle and the last chosen catalogue file.
Tsymbolbedienung symbolbedienung;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolbedienung)

namespace {

const QString symbol_filter =
    QStringLiteral("Dralmin Symbole (*.drs *.DRS);;Andere Symbole (*.sym *.sy2 *.det *.sy1 *.drk *.SYM *.SY2 *.DET "
                   "*.SY1 *.DRK)");

// The catalogue list: pressing an entry starts a drag; while the button is
// held the moves over the drawing surface go to the surface, which inserts
// the symbol there and hangs it at the pointer; releasing the button over
// the surface places it at that point.
class TSymbolliste : public QListWidget {
public:
    TSymbolliste(TFenster& f, QWidget* eltern) : QListWidget(eltern), f_(f) {}

protected:
    // The base class runs first, so the list has done its own selection handling before the drag
    // is prepared.
    void mousePressEvent(QMouseEvent* e) override
    {
        QListWidget::mousePressEvent(e);
        // Reset at each press, so the release reacts only to a value set during this drag.
        fensterwerte.ziehsymbol_abgelegt = 0;
        if (QListWidgetItem* i = itemAt(e->position().toPoint())) {
            // Choosing a symbol ends the selection on the drawing.
            if (pw.auswahl_vorhanden == 1) {
                rahmenloeschen();
                model::auswahl_aufheben(pw.funktionsnummer);
                f_.Figurzeichnen();
                platform::oberflaeche().befehle_aktualisieren();
            }
            fensterwerte.ziehsymbol_datei = i->data(Qt::UserRole).toString();
            // This copy outlasts the drag: ziehsymbol_datei is emptied on release over the list,
            // while the chosen symbol stays known.
            symbolbedienung.gewaehltes_symbol = fensterwerte.ziehsymbol_datei;
            // A metafile has no scale to adapt.
            if (auto* anpassen = window()->findChild<QCheckBox*>(QStringLiteral("CheckBox2")))
                anpassen->setEnabled(files::eigene_symboldatei(symbolbedienung.gewaehltes_symbol));
            platform::oberflaeche().statustext(QStringLiteral(" ") + symbolbedienung.gewaehltes_symbol);
        }
    }
    // While the button is held Qt delivers the moves to the list, even beyond its edge. The
    // position is therefore taken through global coordinates into those of the surface; moves
    // outside the surface, or without a drag file, stay with the list.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        TZeichenflaeche* z = f_.Zeichenflaeche();
        const QPointF global = e->globalPosition();
        const QPointF lokal = z ? z->mapFromGlobal(global) : QPointF();
        if (z && (e->buttons() & Qt::LeftButton) && z->rect().contains(lokal.toPoint()) &&
            !fensterwerte.ziehsymbol_datei.isEmpty()) {
            // A move event carries no triggering button, but the held buttons are passed on so
            // that the surface still sees the left one down.
            QMouseEvent weiter(QEvent::MouseMove, lokal, global, Qt::NoButton, e->buttons(), e->modifiers());
            QApplication::sendEvent(z, &weiter);
            return;
        }
        QListWidget::mouseMoveEvent(e);
    }
    // Finishes the drag: over the list it is abandoned, over the surface it becomes a click, and
    // anywhere else no click is sent.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QListWidget::mouseReleaseEvent(e);
        // Released over the list: no drop.
        if (rect().contains(e->position().toPoint())) {
            fensterwerte.ziehsymbol_datei.clear();
            return;
        }
        // The list holds the mouse while its button is down: the release
        // over the surface is the drop, which places the hanging symbol
        // there as a click of the move would.
        TZeichenflaeche* z = f_.Zeichenflaeche();
        // The flag is read and cleared before the checks below, so no early return leaves it set
        // for a later release.
        const bool abgelegt = fensterwerte.ziehsymbol_abgelegt != 0;
        fensterwerte.ziehsymbol_abgelegt = 0;
        if (!z || !abgelegt || e->button() != Qt::LeftButton) return;
        const QPointF global = e->globalPosition();
        const QPointF lokal = z->mapFromGlobal(global);
        if (!z->rect().contains(lokal.toPoint())) return;
        // The click is sent only while the move function waits at klickstufe2 1; in another state
        // the same press would trigger something other than the placing.
        if (pw.funktionsnummer != model::fnr::verschieben || pw.klickstufe2 != 1) return;
        // The drop point is the move's target even when no move reached it
        // (the surface passes over moves just after the insertion's redraw).
        if (auto bewegen = tools::bewegungshandler(pw.funktionsnummer, 2))
            bewegen(platform::runden(lokal.x()), platform::runden(lokal.y()));
        // A complete click needs both events. The press lists the left button as held, the release
        // no longer does, as Qt reports real ones.
        QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, e->modifiers());
        QApplication::sendEvent(z, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, e->modifiers());
        QApplication::sendEvent(z, &los);
    }

private:
    TFenster& f_;
};

// Null until katalog_anlegen has built the panel, so callers have to test the result.
QDockWidget* katalog(TFenster& f) { return f.findChild<QDockWidget*>(QStringLiteral("Detailpanel")); }

// Follow-up to a change of the selection: its values are computed anew first, then the figure is
// redrawn, and the selection frame comes after that.
void auswahl_neu_zeichnen(TFenster& f)
{
    model::auswahl_auswerten();
    pw.zeichnung_geaendert = 1;
    f.Figurzeichnen();
    rahmenzeichnen();
    platform::oberflaeche().befehle_aktualisieren();
}

// Turns (+-90) or mirrors (1 about the vertical, 2 about the horizontal
// middle line) the selection, as one undo step.
void auswahl_umformen(TFenster& f, int drehung, int spiegelung)
{
    // Leaves before the undo copy, so a click without a selection adds no empty undo step.
    if (!pw.auswahl_vorhanden) return;
    model::auswahl_auswerten();
    const auto r = pw.auswahlrahmen;
    // The middle of the frame is the fixed point. A frame from (10, 20) to (30, 60) gives (20,
    // 40): turning goes about that point, mirroring 1 uses the line (20, 20)-(20, 60), mirroring 2
    // the line (10, 40)-(30, 40).
    const double mx = (r.min_x + r.max_x) / 2, my = (r.min_y + r.max_y) / 2;
    // Has to precede the change, since undo needs the state before it.
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    // A turn takes precedence over mirroring; without a turn, each mirroring value other than 1
    // uses the horizontal middle line.
    if (drehung) model::auswahl_drehen(0, mx, my, drehung, !model::fnr::stuetzpunkte_bleiben(pw.funktionsnummer));
    else if (spiegelung == 1) model::auswahl_spiegeln(mx, r.min_y, mx, r.max_y);
    else model::auswahl_spiegeln(r.min_x, my, r.max_x, my);
    auswahl_neu_zeichnen(f);
}

// Builds the panel once and leaves it hidden and its list empty; katalog_umschalten fills the list
// when the panel is shown. The object names set here are the keys for the findChild calls
// elsewhere, so changing one means changing both sides.
void katalog_anlegen(TFenster& f)
{
    auto* dock = new QDockWidget(QStringLiteral(" Symbole"), &f);
    dock->setObjectName(QStringLiteral("Detailpanel"));
    auto* inhalt = new QWidget(dock);
    auto* spalte = new QVBoxLayout(inhalt);
    auto* knoepfe = new QGridLayout;
    spalte->addLayout(knoepfe);
    // Creates a button and puts it into the grid at the given row and column. It captures locals
    // by reference, so it may be used only inside this function; handlers that outlive it capture
    // what they need themselves.
    auto knopf = [&](const char* name, const QString& hinweis, const QString& text, int zeile, int sp) {
        auto* b = new QToolButton(inhalt);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setText(text);
        knoepfe->addWidget(b, zeile, sp);
        return b;
    };
    auto* liste = new TSymbolliste(f, inhalt);
    liste->setObjectName(QStringLiteral("Symbollistbox"));
    liste->setIconSize(QSize(64, 64));
    liste->setSpacing(4);

    QObject::connect(knopf("SpeedButton32", QStringLiteral("Symbolverzeichnis wählen"), QStringLiteral("..."), 0, 0),
                     &QToolButton::clicked, &f, [&f] {
                         // The folder is chosen by picking a file in it: choosing
                         // "/bib/ventil.drs" sets "/bib/" as the symbol folder.
                         const QString datei = fensteranschluesse().oeffnendialog(
                             QStringLiteral("Verzeichnis für Symbolkatalog wählen"),
                             QStringLiteral("Symboldateien (*.drs *.det *.drk *.DRS *.DET *.DRK)"),
                             fensterwerte.symbolverzeichnis);
                         // An empty name means no choice was made, and the present folder stays.
                         if (datei.isEmpty()) return;
                         fensterwerte.symbolverzeichnis = QFileInfo(datei).absolutePath() + QLatin1Char('/');
                         katalog_auffrischen(f);
                     });
    const char* bibliotheken[] = {"SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton65", "SpeedButton66"};
    const char* namen[] = {"Erste", "Zweite", "Dritte", "Vierte", "Fünfte"};
    // The folder array is used from index 1: n = 0 is the button "1" in column 1 with folder 1, n
    // = 4 the button "5" with folder 5. Column 0 belongs to the folder button.
    for (int n = 0; n < 5; ++n) {
        auto* b = knopf(bibliotheken[n], QString::fromUtf8(namen[n]) + QStringLiteral(" Symbolbibliothek"),
                        QString::number(n + 1), 0, n + 1);
        // With this policy a right click emits customContextMenuRequested, which is used below to
        // store a folder and not to open a menu.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // The libraries are kept in the settings ("Bibliothek_1".."Bibliothek_5").
        if (const QString& o = files::dateiwerte.bibliotheksordner[size_t(n + 1)]; !o.isEmpty())
            b->setToolTip(forms::klartext_hinweis(o));
        // n is captured by value because the loop variable is gone by the time of the click. The
        // folder is read only then, so one stored in the meantime is used; an empty slot does
        // nothing.
        QObject::connect(b, &QToolButton::clicked, &f, [&f, n] {
            const QString ordner = files::dateiwerte.bibliotheksordner[size_t(n + 1)];
            if (ordner.isEmpty()) return;
            fensterwerte.symbolverzeichnis = ordner;
            katalog_auffrischen(f);
        });
        // The right button keeps the current folder as this library.
        QObject::connect(b, &QToolButton::customContextMenuRequested, &f, [b, n] {
            files::dateiwerte.bibliotheksordner[size_t(n + 1)] = fensterwerte.symbolverzeichnis;
            b->setToolTip(forms::klartext_hinweis(fensterwerte.symbolverzeichnis));
        });
    }
    QObject::connect(knopf("SpeedButton40", QStringLiteral("Drehen um 90 Grad"), QStringLiteral("↺"), 1, 0),
                     &QToolButton::clicked, &f, [&f] { auswahl_umformen(f, 90, 0); });
    QObject::connect(knopf("SpeedButton41", QStringLiteral("Drehen um -90 Grad"), QStringLiteral("↻"), 1, 1),
                     &QToolButton::clicked, &f, [&f] { auswahl_umformen(f, -90, 0); });
    QObject::connect(knopf("SpeedButton42", QStringLiteral("Horizontal Spiegeln"), QStringLiteral("↔"), 1, 2),
                     &QToolButton::clicked, &f, [&f] { auswahl_umformen(f, 0, 1); });
    QObject::connect(knopf("SpeedButton43", QStringLiteral("Vertikal Spiegeln"), QStringLiteral("↕"), 1, 3),
                     &QToolButton::clicked, &f, [&f] { auswahl_umformen(f, 0, 2); });
    // These names, the texts and the modes share one index. The modes do not simply count upwards:
    // the fourth button, "Unten Rechts", sets mode 5 and the fifth, "Unten Links", mode 4, so the
    // button's number must not be taken for the mode.
    const char* punkte[] = {"SpeedButton52", "SpeedButton53", "SpeedButton54", "SpeedButton55", "SpeedButton56"};
    const char* punkttexte[] = {"Mitte", "Oben Links", "Oben Rechts", "Unten Rechts", "Unten Links"};
    // Modes of the held point: middle, (0, 0), (max x, 0), (max x, max y), (0, max y).
    const uint8_t modi[] = {1, 2, 3, 5, 4};
    for (int i = 0; i < 5; ++i) {
        auto* b = knopf(punkte[i], QStringLiteral("Einfügepunkt ") + QString::fromUtf8(punkttexte[i]),
                        QString::number(i + 1), 2, i);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        // Set before the signal is connected, so showing the stored mode does not write it back.
        b->setChecked(modi[i] == symbolbedienung.einfuegepunkt_modus);
        const uint8_t m = modi[i];
        // In an exclusive group the button being released also emits toggled; only the one
        // switched on may write its mode.
        QObject::connect(b, &QToolButton::toggled, &f, [m](bool an) {
            if (an) symbolbedienung.einfuegepunkt_modus = m;
        });
    }
    auto* loeschen = knopf("SpeedButton60", QStringLiteral("Aktuelles Symbol aus dem Katalog löschen"),
                           QStringLiteral("✕"), 1, 4);
    // Stays disabled until the list reports a current entry.
    loeschen->setEnabled(false);
    QObject::connect(loeschen, &QToolButton::clicked, &f, [&f, liste] {
        QListWidgetItem* i = liste->currentItem();
        if (!i) return;
        if (platform::meldung(QStringLiteral("Soll das gewählte Symbol wirklich aus dem Katalog gelöscht werden?"),
                              platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein) != platform::Antwort::ja)
            return;
        // Removes the file itself from the disk, not just the list entry; the refresh then
        // rebuilds the list from what the folder still holds.
        QFile::remove(i->data(Qt::UserRole).toString());
        katalog_auffrischen(f);
    });
    QObject::connect(liste, &QListWidget::currentItemChanged, loeschen,
                     [loeschen](QListWidgetItem* i) { loeschen->setEnabled(i != nullptr); });
    // "Informationen": the attributes of the chosen catalogue entry.
    auto* informationen = new QPushButton(QStringLiteral("Informationen"), inhalt);
    informationen->setObjectName(QStringLiteral("Button1"));
    informationen->setEnabled(false);
    // Works with the full path stored in the entry, since the visible text is only a label.
    QObject::connect(informationen, &QPushButton::clicked, &f, [&f, liste] {
        if (QListWidgetItem* i = liste->currentItem()) symbolinfo_zeigen(f, i->data(Qt::UserRole).toString());
    });
    QObject::connect(liste, &QListWidget::currentItemChanged, informationen,
                     [informationen](QListWidgetItem* i) { informationen->setEnabled(i != nullptr); });
    auto* name = new QLabel(inhalt);
    name->setObjectName(QStringLiteral("Label50"));
    // A file name (also one a macro loaded) as plain text: rich text would load what it names.
    name->setTextFormat(Qt::PlainText);
    spalte->addWidget(name);
    spalte->addWidget(informationen);
    auto* anpassen = new QCheckBox(QStringLiteral("Anpassen"), inhalt);
    anpassen->setObjectName(QStringLiteral("CheckBox2"));
    anpassen->setToolTip(QStringLiteral("Symbol an den aktuellen Maßstab anpassen"));
    anpassen->setChecked(symbolbedienung.symbol_anpassen != 0);
    QObject::connect(anpassen, &QCheckBox::toggled, &f, [](bool an) { symbolbedienung.symbol_anpassen = an ? 1 : 0; });
    spalte->addWidget(anpassen);
    // The stretch factor gives the list the height that the other rows leave over.
    spalte->addWidget(liste, 1);
    dock->setWidget(inhalt);
    f.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
}

// A metafile drawn into (2, 2)-(62, 62) of a white 64 x 64 picture; null
// when it is no metafile.
QImage metafilevorschau(const QString& pfad)
{
    QFile f(pfad);
    // Files above 64 MiB (67108864 bytes) are refused before reading, because the whole content is
    // taken into memory.
    if (!platform::datei_zum_lesen_oeffnen(f) || f.size() > (64 << 20)) return {};
    const QByteArray daten = f.readAll();
    // Checked before playing, so a file that merely carries the extension yields no picture.
    if (platform::metafile_pruefen(daten).art == platform::Metafileart::keine) return {};
    QImage bild(64, 64, QImage::Format_RGB32);
    bild.fill(Qt::white);
    platform::Canvas canvas(bild, platform::Zielart::vorschau);
    // QRect built from two points includes both corners, so the target is 61 pixels wide and high.
    // If playing fails, the partly drawn picture is discarded and the null result makes the
    // catalogue skip the file.
    if (!platform::metafile_abspielen(canvas, daten, QRect(QPoint(2, 2), QPoint(62, 62)))) return {};
    return bild;
}

} // namespace

namespace {
Tsymbolanschluesse symbolhooks;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolhooks)
} // namespace

// Access to the single set of hooks. symbolinfo_zeigen calls modal from it, so that hook must be
// set before the dialog is shown.
Tsymbolanschluesse& symbolanschluesse() { return symbolhooks; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("symbolfenster", symbolhooks, modal)

namespace {
// Top-level windows of their own (their controls keep the names the window's
// own controls have too), built at first use and deleted with the window.
QPointer<TSymbolinfo> symbolinfo_form;
// QPointer turns null when its window is deleted, so the next request builds a new one instead of
// using a dead pointer.
QPointer<TStueckliste> stueckliste_form;

template <class T>
T* eigenes_fenster(TFenster& f)
{
    // Created without a parent, which makes it a top-level window but also means that Qt does not
    // delete it along with the main window.
    auto* w = new T;
    // An open one does not keep the program running once the main window is closed.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    // Replaces the missing parent. With w as context object the connection disappears if w is
    // deleted earlier, so it cannot be deleted twice.
    QObject::connect(&f, &QObject::destroyed, w, [w] { delete w; });
    return w;
}
} // namespace

TSymbolinfo* symbolinfo_dialog(TFenster& f)
{
    if (!symbolinfo_form) symbolinfo_form = eigenes_fenster<TSymbolinfo>(f);
    return symbolinfo_form.data();
}

// The two callbacks are set only when the window is built; later calls return the same window
// unchanged.
TStueckliste* stueckliste_fenster(TFenster& f)
{
    if (!stueckliste_form) {
        auto* liste = eigenes_fenster<TStueckliste>(f);
        liste->speicherdialog = [](const QString& titel, const QString& filter, int& index) {
            return fensteranschluesse().exportdialog(titel, QString(), filter, index);
        };
        // Evaluated at each call, so a drawing saved under another name is followed.
        liste->zeichnungsname = [] { return QFileInfo(pw.speicherdialog_dateiname).fileName(); };
        stueckliste_form = liste;
    }
    return stueckliste_form.data();
}

// The path goes into the shared values before vorbereiten, which takes no argument. The label in
// the panel is updated before the dialog is shown.
void symbolinfo_zeigen(TFenster& f, const QString& datei)
{
    TSymbolinfo* d = symbolinfo_dialog(f);
    symbole::symbolinfowerte.symbolinfo_datei = datei;
    d->vorbereiten();
    if (QDockWidget* dock = katalog(f))
        if (auto* l = dock->findChild<QLabel*>(QStringLiteral("Label50"))) l->setText(symbole::symbolname(datei));
    symbolanschluesse().modal(*d);
}

void stueckliste_zeigen(TFenster& f, int art)
{
    stueckliste_fenster(f)->zeigen_mit_art(art);
}

// Rebuilds the list from the current symbol folder. It returns quietly when the panel or its list
// does not exist.
void katalog_auffrischen(TFenster& f)
{
    QDockWidget* dock = katalog(f);
    auto* liste = dock ? dock->findChild<QListWidget*>(QStringLiteral("Symbollistbox")) : nullptr;
    if (!liste) return;
    liste->clear();
    QDir ordner(fensterwerte.symbolverzeichnis);
    // QDir matches name filters without regard to case unless told otherwise, so "*.drs" finds
    // "A.DRS" too. The order by name ignores case as well.
    const QStringList dateien = ordner.entryList(
        {QStringLiteral("*.drs"), QStringLiteral("*.det"), QStringLiteral("*.sy1"), QStringLiteral("*.wmf")},
        QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : dateien) {
        const QString pfad = ordner.filePath(name);
        const QImage vorschau = name.endsWith(QStringLiteral(".wmf"), Qt::CaseInsensitive)
                                    ? metafilevorschau(pfad)
                                    : files::symbolvorschau_lesen(pfad);
        // A file without a usable preview gets no entry, so one unreadable file does not stop the
        // rest of the folder from appearing.
        if (vorschau.isNull()) continue;
        auto* eintrag = new QListWidgetItem(QIcon(QPixmap::fromImage(vorschau)), files::symbolbeschriftung(pfad));
        // The path is the entry's real key: dragging, deleting and the information dialog all read
        // it from this role.
        eintrag->setData(Qt::UserRole, pfad);
        eintrag->setToolTip(forms::klartext_hinweis(pfad));
        liste->addItem(eintrag);
    }
}

// Loads a symbol and places it at once, without hanging it at the pointer. Returns true only if
// something was inserted; a help request, a running file access, a cancelled dialog or a failed
// load gives false.
bool symbol_laden_dialog(TFenster& f)
{
    if (f.hilfe_statt_befehl(1)) return false;
    if (pw.dateizugriff != 0) return false;
    // Marks the file operation as running. There is no return between here and the reset near the
    // end, so cancelling and failing clear it too.
    pw.dateivorgang = 1;
    const QString gewaehlt = fensteranschluesse().oeffnendialog(QStringLiteral("Symbol laden"), symbol_filter,
                                                                 fensterwerte.symbolverzeichnis);
    bool eingefuegt = false;
    if (!gewaehlt.isEmpty()) {
        const QString datei = QDir::fromNativeSeparators(gewaehlt);
        platform::oberflaeche().wartecursor(true);
        eingefuegt = files::symbol_laden(datei);
        platform::oberflaeche().wartecursor(false);
        if (eingefuegt) {
            // Scaling has to come before the shift. A reference point counts only if both
            // coordinates are non-zero and is multiplied by the zoom: (10, 20) at zoom 2 shifts by
            // (20, 40), whereas (10, 0) uses the sheet origin.
            if (symbolbedienung.symbol_anpassen) files::symbol_massstab_anpassen();
            else model::auswahl_auswerten();
            // At the reference point when there is one, else at the sheet origin.
            if (pw.referenzpunkt_x != 0 && pw.referenzpunkt_y != 0)
                model::auswahl_verschieben(pw.referenzpunkt_x * pw.zoomfaktor, pw.referenzpunkt_y * pw.zoomfaktor);
            else
                model::auswahl_verschieben(pw.blatt_x, pw.blatt_y);
            // The shift made the earlier values stale, so they are computed again before the frame
            // is drawn.
            model::auswahl_auswerten();
            model::modellwerte.symbol_eingefuegt = 0;
            pw.zeichnung_geaendert = 1;
            f.Figurzeichnen();
            rahmenzeichnen();
            platform::oberflaeche().befehle_aktualisieren();
        }
    }
    pw.dateivorgang = 0;
    model::datenstruktur_pruefen();
    return eingefuegt;
}

// Reads a path in the first line, optionally a mode in the second and an angle in the rest.
// "/bib/a.drs", "3", "12,5" on three lines gives that file with mode 3 and 12.5. It changes no
// state, so it serves both to test a drag and to evaluate the drop.
std::optional<Tsymboltext> symboltext_lesen(const QMimeData* daten)
{
    if (!daten || !daten->hasText()) return std::nullopt;
    QString text = daten->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // value() yields an empty string for a missing line, so short texts need no length check here.
    QString pfad = zeilen.value(0);
    while (!pfad.isEmpty() && pfad.back().isSpace()) pfad.chop(1);
    // Other programs may pass a file URL instead of a path; it is converted before the checks
    // below.
    if (pfad.startsWith(QLatin1String("file:"))) pfad = QUrl(pfad).toLocalFile();
    const QFileInfo info(pfad);
    static const QStringList endungen = {QStringLiteral("DRS"), QStringLiteral("DET"), QStringLiteral("SY1"),
                                         QStringLiteral("SY2"), QStringLiteral("SYM"), QStringLiteral("WMF")};
    if (pfad.isEmpty() || !info.isAbsolute() || !info.isFile() || !endungen.contains(info.suffix().toUpper()))
        return std::nullopt;
    Tsymboltext t;
    t.datei = info.absoluteFilePath();
    // The panel's mode is the default when the second line is missing or does not begin with a
    // digit.
    t.modus = symbolbedienung.einfuegepunkt_modus;
    const QString zweite = zeilen.value(1);
    // Only the first character counts, so "12" gives mode 1.
    if (!zweite.isEmpty() && zweite[0].isDigit()) t.modus = uint8_t(zweite[0].digitValue());
    if (zeilen.size() > 2) {
        // All remaining lines together must form one number: "12" followed by a line "5" is none
        // and gives 0. The comma is replaced because toFloat expects a decimal point.
        QString winkel = zeilen.mid(2).join(QLatin1Char('\n')).trimmed();
        winkel.replace(QLatin1Char(','), QLatin1Char('.'));
        bool zahl = false;
        const float w = winkel.toFloat(&zahl);
        // toFloat also accepts "inf" and "nan"; the finiteness test turns them into 0, so no such
        // angle reaches the rotation.
        t.winkel = zahl && std::isfinite(w) ? w : 0;
    }
    return t;
}

// Fills the same fields that a catalogue drag uses and then simulates one move. They must be set
// before maus_bewegt, since the insertion takes no arguments and reads them from there.
void symboltext_ablegen(const Tsymboltext& t, QPoint punkt)
{
    fensterwerte.ziehsymbol_datei = t.datei;
    symbolbedienung.einfuegepunkt_modus = t.modus;
    symbolbedienung.symboldrehwinkel = t.winkel;
    // As a drag from the catalogue reaching the surface with the button held.
    Tmausereignis e;
    e.links_unten = true;
    e.x = punkt.x();
    e.y = punkt.y();
    maus_bewegt(e);
    // Emptied so that later real moves with the button held do not insert the symbol again.
    fensterwerte.ziehsymbol_datei.clear();
}

// The insertion step of a drag. Without a drag file it does nothing; if loading fails, the drawing
// is not marked as changed, though the old selection is already gone.
void ziehsymbol_einfuegen()
{
    const QString datei = fensterwerte.ziehsymbol_datei;
    if (datei.isEmpty()) return;
    // The old selection must go first, because scaling, turning and moving act on the whole
    // selection and would otherwise take earlier objects along.
    if (pw.auswahl_vorhanden || pw.einzelobjekt_bearbeitung == 1) model::auswahl_aufheben_ohne_neuzeichnen();
    if (auto& o = platform::oberflaeche(); o.rahmenloeschen) o.rahmenloeschen();
    if (!files::symbol_laden(datei)) return;
    if (symbolbedienung.symbol_anpassen)
        files::symbol_massstab_anpassen();
    else
        model::auswahl_auswerten();
    double gx = 0, gy = 0;
    if (files::symbol_greifpunkt(symbolbedienung.einfuegepunkt_modus, gx, gy)) {
        // Converts the grip point to unscaled coordinates by removing offset and zoom: gx = 150
        // with offset 50 and zoom 2 gives 50. The turn below goes about the same grip point, so
        // the stored click point stays valid for it.
        pw.klickpunkt1_x = (gx - pw.versatz_x) / pw.zoomfaktor;
        pw.klickpunkt1_y = (gy - pw.versatz_y) / pw.zoomfaktor;
        if (symbolbedienung.symboldrehwinkel != 0)
            model::auswahl_drehen(0, gx, gy, symbolbedienung.symboldrehwinkel,
                                  !model::fnr::stuetzpunkte_bleiben(pw.funktionsnummer));
    }
    // Computed again because a turn may have changed the frame.
    model::auswahl_auswerten();
    pw.zeichnung_geaendert = 1;
}

// Saves the selection as a symbol file. It returns true only after a successful write, and only
// then is the selection dropped; after a cancel or an error it remains for another try.
bool symbol_speichern_dialog(TFenster& f)
{
    if (f.hilfe_statt_befehl(10502)) return false;
    if (!pw.auswahl_vorhanden) return false;
    pw.dateivorgang = 1;
    int filter = 1;
    QString datei = fensteranschluesse().exportdialog(QStringLiteral("Symbol speichern"), fensterwerte.symbolverzeichnis,
                                                      QStringLiteral("Dralmin Symbole (*.drs *.DRS)"), filter);
    bool gespeichert = false;
    if (!datei.isEmpty()) {
        // A name without extension is completed, "ventil" becoming "ventil.DRS"; one such as
        // "ventil.txt" is refused with a warning and nothing is written.
        if (QFileInfo(datei).suffix().isEmpty()) datei += QStringLiteral(".DRS");
        if (!QFileInfo(datei).suffix().toUpper().contains(QStringLiteral("DRS"))) {
            platform::meldung(QStringLiteral("Symbole werden als \".DRS\"-Datei gespeichert."),
                              platform::Meldungsart::warnung);
        } else {
            platform::oberflaeche().wartecursor(true);
            int ausgelassen = 0;
            QString grund;
            gespeichert = files::symboldatei_speichern(datei, &ausgelassen, &grund);
            platform::oberflaeche().wartecursor(false);
            if (!gespeichert) {
                // The reason is added on its own line only if the writer supplied one.
                platform::meldung(QStringLiteral("Das Symbol konnte nicht als \"") + datei +
                                      QStringLiteral("\" gespeichert werden.") +
                                      (grund.isEmpty() ? QString() : QStringLiteral("\n") + grund),
                                  platform::Meldungsart::fehler);
            } else {
                if (ausgelassen > 0)
                    platform::meldung(QStringLiteral("%1 Elemente konnten nicht ins Symbol übernommen werden.")
                                          .arg(ausgelassen),
                                      platform::Meldungsart::warnung);
                model::auswahl_aufheben_ohne_neuzeichnen();
                if (auto& o = platform::oberflaeche(); o.rahmenloeschen) o.rahmenloeschen();
                model::auswahl_auswerten();
                f.Figurzeichnen();
                platform::oberflaeche().befehle_aktualisieren();
                // A hidden panel needs no refresh, as katalog_umschalten reads the folder when
                // showing it.
                if (QDockWidget* dock = katalog(f); dock && dock->isVisible()) katalog_auffrischen(f);
            }
        }
    }
    // Reached after a cancel, a warning and an error as well, so the mark set above does not
    // linger.
    pw.dateivorgang = 0;
    return gespeichert;
}

namespace {

// "Symbolmanager": shows or hides the catalogue panel.
void katalog_umschalten(TFenster& f)
{
    QDockWidget* dock = katalog(f);
    if (!dock) return;
    // From here on the panel's new state decides: after hiding it there is nothing left to update.
    dock->setVisible(!dock->isVisible());
    if (!dock->isVisible()) return;
    // The settings may have named the libraries after the panel was built.
    const char* knoepfe[] = {"SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton65", "SpeedButton66"};
    for (int n = 0; n < 5; ++n)
        if (auto* b = dock->findChild<QToolButton*>(QLatin1String(knoepfe[n])))
            if (const QString& o = files::dateiwerte.bibliotheksordner[size_t(n + 1)]; !o.isEmpty())
                b->setToolTip(forms::klartext_hinweis(o));
    // Reading the folder at each showing also picks up files that were added or removed meanwhile.
    katalog_auffrischen(f);
}

} // namespace

namespace {

// Symbol text dropped by another program: it is outside input, so only an
// existing file that the symbol readers take counts.
bool symboltext_abgelegt(const QMimeData* m, QPoint p)
{
    // The text is parsed again at the drop, as the earlier acceptance test hands over no result
    // and the file may have vanished since.
    const auto t = symboltext_lesen(m);
    if (t) symboltext_ablegen(*t, p);
    return t.has_value();
}

} // namespace

// Meant to run once per window, because each call would add another catalogue panel.
void symbol_anschluesse_einrichten(TFenster& f)
{
    eingabeanschluesse().ziehsymbol_einfuegen = [] { ziehsymbol_einfuegen(); };
    if (TZeichenflaeche* z = f.Zeichenflaeche()) {
        z->setAcceptDrops(true);
        // The first function only decides whether the data is accepted, the second places the
        // symbol and reports whether it did.
        ablage_einrichten(
            z, [](const QMimeData* m) { return symboltext_lesen(m).has_value(); },
            [](const QMimeData* m, QPoint p) { return symboltext_abgelegt(m, p); });
    }
    // Returns the folder valid at the time of the call, so a macro sees later changes too.
    makro::symbolbefehlsanschluesse().symbolverzeichnis = [] { return fensterwerte.symbolverzeichnis; };
    katalog_anlegen(f);
}

void symbolbefehle_verbinden(TFenster& f)
{
    constexpr auto an = Tfreigabe::an;
    // The names are the keys by which the commands are bound. "Definieren1" sets no freigabe and
    // keeps the default, unlike the others. The loop below builds "Stckliste11" for n = 1 and
    // "SL21" to "SL91" for 2 to 9, the last 1 being part of the name.
    std::vector<Tbefehl> zeilen = {
        {.name = "Definieren1", .arbeit = [&f] { symbol_speichern_dialog(f); }},
        {.name = "Laden1", .arbeit = [&f] { symbol_laden_dialog(f); }, .freigabe = an},
        {.name = "Stckliste1", .arbeit = [&f] { stueckliste_zeigen(f, symbole::stuecklistenwerte.stuecklistenart); },
         .freigabe = an},
    };
    // "Stückliste 1", "SL2".."SL9": the list types 1..9.
    for (int n = 1; n <= 9; ++n)
        zeilen.push_back({.name = n == 1 ? QStringLiteral("Stckliste11") : QStringLiteral("SL%1").arg(n) + u'1',
                          .arbeit = [&f, n] { stueckliste_zeigen(f, n); }, .freigabe = an});
    zeilen.push_back({.name = "Symbolmanager1", .arbeit = [&f] { katalog_umschalten(f); }, .freigabe = an});
    f.befehle_binden(zeilen);
}

} // namespace fenster
