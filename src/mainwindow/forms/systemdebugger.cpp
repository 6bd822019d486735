/*
 * Shows the element store as text, one line per position, and offers a few direct changes to the
 * program's global values in `pw` and `dateiwerte`. The list is a snapshot: here it is rebuilt
 * when the window is shown with automatic updating ticked, when that box gets ticked and when the
 * group filter changes. The buttons change the global state at once and do not rebuild the list.
 */
#include "mainwindow/forms/systemdebugger.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "files/dateiwerte.h"
#include "input/eingabe.h"
#include "input/flaeche.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/transformation.h"
#include "model/waehlbar.h"
#include "picking/pickingwerte.h"
#include "picking/treffer.h"
#include "platform/oberflaeche.h"
#include "platform/zahleingabe.h"

using model::pw;

namespace fenster {

// Puts position, kind, undo step and undo swap first, then one letter or sign per mark that
// applies, then line style, layer and sublayer. "7    2    5    0     *BS S1 ST 0 E: 3 UE: 0" is
// position 7, selected, visible, selectable at this group level, and the chosen position. Marks
// that do not apply leave no gap, so the later columns shift.
QString debugzeile(int32_t p, int32_t ebene)
{
    QString z = QStringLiteral("%1    %2    %3    %4     ")
                    .arg(p)
                    .arg(int(model::objektart_lesen(p)))
                    .arg(int(model::undoschritt_lesen(p)))
                    .arg(int(model::undotausch_lesen(p)));
    if (model::auswahlmarke_lesen(p)) z += QLatin1Char('*');
    if (model::teilauswahlmarke_lesen(p)) z += QLatin1Char('+');
    if (objektsichtbarkeit_pruefen(p)) z += QLatin1Char('B');
    if (picking::objekt_fangbar_pruefen(p)) z += QLatin1Char('F');
    if (model::objekt_waehlbar(p, ebene, pw.funktionsnummer)) z += QLatin1Char('S');
    if (p == pw.gewaehlte_position) z += QStringLiteral(" S1");
    if (p == picking::pickingwerte.zweite_position) z += QStringLiteral(" S2");
    // Starting at 0 gives the line a defined value even if a reader writes nothing.
    int16_t stil = 0;
    model::linienstil_lesen(p, stil);
    uint8_t e = 0, u = 0;
    model::ebene_lesen(p, e);
    model::unterebene_lesen(p, u);
    z += QStringLiteral(" ST %1 E: %2 UE: %3   ").arg(stil).arg(e).arg(u);
    return z;
}

} // namespace fenster

Tsysdebugger::Tsysdebugger(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("sysdebugger"));
    setWindowTitle(QStringLiteral("Systemkern-Debugger"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* haupt = new QVBoxLayout(this);
    Objektliste = new QListWidget(this);
    Objektliste->setObjectName(QStringLiteral("Objektliste"));
    // Lets the view measure a single row instead of all of them, which matters with one row per
    // stored position.
    Objektliste->setUniformItemSizes(true);
    haupt->addWidget(Objektliste, 1);
    auto* werte = new QHBoxLayout;
    // Loops over the addresses of the member pointers, so that the labels end up in the members
    // themselves.
    for (auto** l : {&Label1, &Label2, &Label3}) {
        *l = new QLabel(this);
        werte->addWidget(*l);
    }
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    haupt->addLayout(werte);

    auto* raster = new QGridLayout;
    auto box = [&](const char* name, const char* text, int zeile, int spalte) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        raster->addWidget(c, zeile, spalte);
        return c;
    };
    aktualisieren_ = box("CheckBox1", "Automatische Aktualisierung", 0, 0);
    // Set before the signal is connected; otherwise liste_fuellen would run here and read
    // nur_gruppen_ while it is still null.
    aktualisieren_->setChecked(true);
    nur_gruppen_ = box("CheckBox11", "Nur Gruppen", 0, 1);
    // Timing and the CAD import switches: nothing reads them yet.
    for (auto [name, text, zeile, spalte] : {std::tuple{"CheckBox4", "Zeitmessung aktiv", 1, 0},
                                             std::tuple{"CheckBox10", "Z-Koordinaten in DXF/DWG nicht filtern", 2, 0},
                                             std::tuple{"CheckBox12", "Y- und Z-Achse bei DXF/DWG tauschen", 2, 1},
                                             std::tuple{"CheckBox9", "Alten Import aktivieren", 3, 0}})
        box(name, text, zeile, spalte)->setEnabled(false);
    auto* geschuetzt = box("CheckBox13", "Zeichnen auf geschützen Ebenen erlaubt", 3, 1);
    haupt->addLayout(raster);
    connect(nur_gruppen_, &QCheckBox::toggled, this, [this] { liste_fuellen(); });
    connect(aktualisieren_, &QCheckBox::toggled, this, [this](bool an) {
        if (an) liste_fuellen();
    });
    // The box is the inverse of the flag: ticked means protection is ignored and stores 0.
    connect(geschuetzt, &QCheckBox::toggled, this, [](bool an) { files::dateiwerte.schutz_beachten = an ? 0 : 1; });

    auto* massstab = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    massstab->addWidget(Edit1);
    auto* aendern = new QPushButton(QStringLiteral("Ändern"), this);
    aendern->setObjectName(QStringLiteral("Button1"));
    massstab->addWidget(aendern);
    haupt->addLayout(massstab);
    connect(aendern, &QPushButton::clicked, this, [this] {
        const std::optional<double> v = platform::zahl_lesen(Edit1->text());
        // A scale must be a positive number; anything else leaves it.
        if (v && *v > 0) pw.massstab = *v;
        // Shows the scale in force whether or not the input was taken, so "abc" or "-5" is
        // replaced by the current value.
        Edit1->setText(QString::number(pw.massstab));
    });

    // `arbeit` is a template parameter because each lambda passed in has a type of its own.
    auto knopf = [&](const char* name, const char* text, auto arbeit) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, arbeit);
        haupt->addWidget(b);
    };
    knopf("Button2", "Alle Ebenen und Unterebenen sichtbar", [] {
        // Begins at 1 and leaves entry 0 as it is, whereas the scale loop below resets every
        // entry.
        for (size_t i = 1; i < pw.ebenensichtbarkeit.size(); ++i) pw.ebenensichtbarkeit[i] = 1;
        platform::oberflaeche().neu_zeichnen();
    });
    knopf("Button3", "Alle Ebenen mit Zeichnungsmasstab", [] {
        for (double& s : pw.ebenenmassstab) s = 0;
        platform::oberflaeche().neu_zeichnen();
    });
    knopf("Button4", "Zeichnung aufs Blatt holen", [this] { zeichnung_aufs_blatt(); });
}

// Walks positions 1 up to and including pw.einfuegeposition and counts the group level along the
// way.
void Tsysdebugger::liste_fuellen()
{
    Objektliste->clear();
    int32_t ebene = 0;
    QStringList zeilen;
    for (int32_t p = 1; p <= pw.einfuegeposition; ++p) {
        const model::Tobjektart art = model::objektart_lesen(p);
        // A group start counts before its line is built and a group end too, so start, member, end
        // show the levels 1, 1, 0. The filter must come after the counting, or skipped positions
        // could not be told apart from level changes.
        if (art == model::art_gruppenanfang) ++ebene;
        if (art == model::art_gruppenende) --ebene;
        if (nur_gruppen_->isChecked() && art != model::art_gruppenanfang && art != model::art_gruppenende) continue;
        zeilen << fenster::debugzeile(p, ebene);
    }
    // Adding all lines in one call spares the view an insertion per position.
    Objektliste->addItems(zeilen);
    Label1->setText(QString::number(pw.undoschritt));
    Label2->setText(QString::number(pw.redoschritt));
    // Zero when group starts and ends balance; a positive rest means more starts than ends, a
    // negative one the reverse.
    Label3->setText(QString::number(ebene));
}

// Selects what the current function can select and moves it so that the left edge of its frame
// meets blatt_x and its max_y meets blatt_y + blatthoehe. With the sheet at 0, 0 and 297 high, a
// frame with min_x 100 and max_y 500 moves by -100 and -203.
void Tsysdebugger::zeichnung_aufs_blatt()
{
    fenster::clr();
    model::alle_objekte_auswaehlen(pw.funktionsnummer);
    // Must precede the test and the move, which rely on the selection state and frame.
    model::auswahl_auswerten();
    if (!pw.auswahl_vorhanden) return;
    const auto& r = pw.auswahlrahmen;
    model::auswahl_verschieben(pw.blatt_x - r.min_x, pw.blatt_y + pw.blatthoehe - r.max_y);
    // Evaluated again because the move has made the old frame out of date.
    model::auswahl_auswerten();
    platform::oberflaeche().neu_zeichnen();
}

void Tsysdebugger::showEvent(QShowEvent* e)
{
    Edit1->setText(QString::number(pw.massstab));
    // The box is a local of the constructor, hence the search by name. If setChecked changes it,
    // the toggle handler writes back the value just read.
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("CheckBox13"))) c->setChecked(files::dateiwerte.schutz_beachten == 0);
    if (aktualisieren_->isChecked()) liste_fuellen();
    QDialog::showEvent(e);
}

