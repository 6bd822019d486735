/*
 * Builds the dialogs that name, reorder and print the stored views, all working on the name table
 * pw.ansichtsnamen. View numbers run from 1 to anzahl, so slot 0 of the widget arrays stays empty
 * and a list row is the view number minus 1. The naming and printing dialogs reload their widgets
 * in showEvent, while the sorting dialog fills its list in the constructor and again after each
 * exchange. Naming edits stay in the fields until OK, whereas an exchange is passed on to
 * druck::ansichten_tauschen at once. Storing, exchanging and printing themselves happen outside,
 * through the druck functions and the callbacks of the printing dialog.
 */
#include "layers_views_print/forms/ansichtsdialoge.h"
#include "forms/fspin.h"

#include "layers_views_print/ansichten.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using model::pw;

namespace {

// The widget arrays of the dialogs have 37 slots and are indexed by view number, so this value
// must not exceed 36. The grids also rely on it: two columns of 18 rows hold exactly 36 views.
constexpr int anzahl = model::ansichtenanzahl;

// Creates a button and appends it to the layout. Auto-default is switched off because a
// QPushButton in a QDialog otherwise becomes the default button when it gets the focus, and Enter
// would then press it instead of the one marked with setDefault.
QPushButton* knopfzeile(QBoxLayout* l, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

} // namespace

// ---- Ansicht definieren ----

TProjektmanager::TProjektmanager(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Projektmanager"));
    setWindowTitle(QStringLiteral("Ansicht definieren"));
    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Ansichten"));
    auto* g = new QGridLayout(gruppe);
    g->setVerticalSpacing(1);
    auto* wahl = new QButtonGroup(this);
    // Two columns of 18 rows, each with its own heads.
    for (int spalte = 0; spalte < 2; ++spalte) {
        g->addWidget(new QLabel(QStringLiteral("Nr.")), 0, spalte * 2);
        g->addWidget(new QLabel(QStringLiteral("Beschreibung")), 0, spalte * 2 + 1);
    }
    for (int k = 1; k <= anzahl; ++k) {
        auto* r = new QRadioButton(QString::number(k));
        r->setObjectName(QStringLiteral("RadioButton%1").arg(k));
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("Edit%1").arg(k));
        e->setFrame(false);
        e->setMinimumWidth(180);
        wahl->addButton(r, k);
        // Row 0 holds the heads, so view 1 lands in row 1. View 18 gives row 18 of the left pair,
        // view 19 gives row 1 of the right pair (grid columns 2 and 3).
        const int zeile = 1 + (k - 1) % 18, spalte = (k - 1) / 18;
        g->addWidget(r, zeile, spalte * 2);
        g->addWidget(e, zeile, spalte * 2 + 1);
        knoepfe_[size_t(k)] = r;
        felder_[size_t(k)] = e;
        // clicked comes from the user's click and not from setChecked, so showEvent has to bring
        // fields and OK up to date itself.
        connect(r, &QRadioButton::clicked, this, [this, k] { waehlen(k); });
        // Runs for setText and clear as well as for typing. Edits in a field whose view is not
        // selected leave OK as it is, because OK depends on the name of the selected view.
        connect(e, &QLineEdit::textChanged, this, [this, k](const QString& t) {
            if (knoepfe_[size_t(k)]->isChecked()) ok->setEnabled(!t.isEmpty());
        });
    }
    haupt->addWidget(gruppe);
    auto* knoepfe = new QHBoxLayout;
    ok = knopfzeile(knoepfe, QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    ok->setDefault(true);
    auto* abbrechen = knopfzeile(knoepfe, QStringLiteral("BitBtn2"), QStringLiteral("A&bbrechen"));
    auto* hilfe = knopfzeile(knoepfe, QStringLiteral("BitBtn3"), QStringLiteral("&Hilfe"));
    loeschen = knopfzeile(knoepfe, QStringLiteral("Button1"), QStringLiteral("&Löschen"));
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { bestaetigen(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(525); });
    // Clearing the field fires textChanged, which disables OK for an empty name. OK is enabled
    // again afterwards, so that the removal of a name can be confirmed; in the reverse order it
    // would stay grey.
    connect(loeschen, &QPushButton::clicked, this, [this] {
        if (const int k = gewaehlt()) felder_[size_t(k)]->clear();
        ok->setEnabled(true);
    });
}

// Returns the number of the checked view, or 0 if none is checked; 0 is no view, so callers can
// test it as false.
int TProjektmanager::gewaehlt() const
{
    for (int k = 1; k <= anzahl; ++k)
        if (knoepfe_[size_t(k)]->isChecked()) return k;
    return 0;
}

void TProjektmanager::showEvent(QShowEvent* e)
{
    // Reloads the fields from the stored names, which drops edits left from a cancelled round, and
    // preselects the first view without a name. With views 1 to 3 named, view 4 is chosen; with no
    // free view left it falls back to 1.
    int erste_freie = 0;
    for (int k = 1; k <= anzahl; ++k) {
        felder_[size_t(k)]->setText(pw.ansichtsnamen[size_t(k)]);
        if (erste_freie == 0 && pw.ansichtsnamen[size_t(k)].isEmpty()) erste_freie = k;
    }
    const int k = erste_freie ? erste_freie : 1;
    // The button must be checked before setzeeditstatus, which reads the checked state: the field
    // of a free view would otherwise stay disabled and could not take the focus below.
    knoepfe_[size_t(k)]->setChecked(true);
    setzeeditstatus();
    ok->setEnabled(!felder_[size_t(k)]->text().isEmpty());
    QDialog::showEvent(e);
    fenster::feld_fokussieren(felder_[size_t(k)]);
}

void TProjektmanager::setzeeditstatus()
{
    // A field can be edited if its view is selected or already has a stored name. The test uses
    // the stored name, not the typed text: a new name typed for a free view is locked once another
    // view is selected, but it stays in the field and bestaetigen still stores it.
    for (int k = 1; k <= anzahl; ++k) {
        const bool an = knoepfe_[size_t(k)]->isChecked() || !pw.ansichtsnamen[size_t(k)].isEmpty();
        QLineEdit* e = felder_[size_t(k)];
        e->setEnabled(an);
        QPalette p = e->palette();
        // setColor without a colour group sets the text colour for the active, inactive and
        // disabled state together, so the grey has to be taken from the dialog's own palette and
        // not from the field's, which an earlier call has changed.
        p.setColor(QPalette::Text, an ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text));
        e->setPalette(p);
    }
}

void TProjektmanager::waehlen(int k)
{
    // The fields are updated first because the newly selected one may still be disabled, and a
    // disabled field does not accept the focus.
    setzeeditstatus();
    fenster::feld_fokussieren(felder_[size_t(k)]);
    ok->setEnabled(!felder_[size_t(k)]->text().isEmpty());
}

void TProjektmanager::bestaetigen()
{
    // Takes over the names of all views, not just the selected one, before the menu is refreshed
    // and the current state is stored under the selected number. showEvent has checked one button
    // of an exclusive group, so gewaehlt() yields a view here.
    for (int k = 1; k <= anzahl; ++k) pw.ansichtsnamen[size_t(k)] = felder_[size_t(k)]->text();
    druck::ansichtenanschluesse().menue_aktualisieren();
    druck::ansicht_speichern(gewaehlt());
    accept();
}

// ---- Ansichten sortieren ----

Tansichtensortieren::Tansichtensortieren(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("ansichtensortieren"));
    setWindowTitle(QStringLiteral("Ansichten sortieren"));
    auto* haupt = new QHBoxLayout(this);
    liste = new QListWidget;
    liste->setObjectName(QStringLiteral("ListBox1"));
    // In this mode each click toggles one row, so a pair can be picked without a modifier key.
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    liste->setMinimumSize(220, 360);
    haupt->addWidget(liste);
    auto* spalte = new QVBoxLayout;
    schliessen = knopfzeile(spalte, QStringLiteral("Button1"), QStringLiteral("&Schließen"));
    auto* hilfe = knopfzeile(spalte, QStringLiteral("Button2"), QStringLiteral("&Hilfe"));
    tauschen_knopf = knopfzeile(spalte, QStringLiteral("Button3"), QStringLiteral("&Tauschen"));
    tauschen_knopf->setToolTip(QStringLiteral("Ausgewählte ansichten tauschen"));
    oben = knopfzeile(spalte, QStringLiteral("Button4"), QStringLiteral("Nach &oben"));
    unten = knopfzeile(spalte, QStringLiteral("Button5"), QStringLiteral("Nach &unten"));
    spalte->addStretch();
    haupt->addLayout(spalte);
    for (auto* b : {tauschen_knopf, oben, unten}) b->setEnabled(false);
    fuellen();
    connect(liste, &QListWidget::itemSelectionChanged, this, [this] { auswahl_geaendert(); });
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(10305); });
    connect(tauschen_knopf, &QPushButton::clicked, this, [this] {
        // The numbers are collected before the exchange, since tauschen refills the list and loses
        // the selection. Rows 2 and 6 give views 3 and 7, which are marked again afterwards.
        std::vector<int> w;
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->isSelected()) w.push_back(i + 1);
        if (w.size() < 2) return;
        const int a = w.front(), b = w.back();
        tauschen(a, b);
        markieren({a, b});
    });
    connect(oben, &QPushButton::clicked, this, [this] {
        // Works on the current row, which auswahl_geaendert and markieren keep on the single
        // selected entry. Moving view 5 exchanges 4 and 5 and marks 4, so repeated clicks carry
        // the same view upwards until it is first. The buttons are set here because markieren does
        // not update them for a single entry.
        const int a = liste->currentRow() + 1;
        if (a < 2) return;
        tauschen(a - 1, a);
        markieren({a - 1});
        oben->setEnabled(a - 1 > 1);
        unten->setEnabled(true);
    });
    connect(unten, &QPushButton::clicked, this, [this] {
        const int a = liste->currentRow() + 1;
        // The last view has no successor to exchange with. With 36 views, moving view 35 marks 36
        // and then disables the button.
        if (a < 1 || a >= anzahl) return;
        tauschen(a, a + 1);
        markieren({a + 1});
        oben->setEnabled(true);
        unten->setEnabled(a + 1 < anzahl);
    });
    connect(schliessen, &QPushButton::clicked, this, [this] {
        druck::ansichtenanschluesse().menue_aktualisieren();
        accept();
    });
}

void Tansichtensortieren::fuellen()
{
    // Emptying and refilling the list would otherwise report selection changes while rows are
    // missing.
    const QSignalBlocker sperre(liste);
    liste->clear();
    for (int k = 1; k <= anzahl; ++k) {
        // A view without a name still gets a row, because the other methods derive the view number
        // from the row.
        const QString& n = pw.ansichtsnamen[size_t(k)];
        liste->addItem(n.isEmpty() ? QStringLiteral(" ") : n);
    }
}

void Tansichtensortieren::tauschen(int a, int b)
{
    druck::ansichten_tauschen(a, b);
    fuellen();
}

void Tansichtensortieren::markieren(std::initializer_list<int> eintraege)
{
    {
        // Handlers must not see the half-built selection; the buttons are updated once at the end,
        // and then just for a pair. NoUpdate moves the current row without changing what is
        // selected.
        const QSignalBlocker sperre(liste);
        liste->clearSelection();
        for (int k : eintraege) {
            liste->item(k - 1)->setSelected(true);
            liste->setCurrentRow(k - 1, QItemSelectionModel::NoUpdate);
        }
    }
    if (eintraege.size() > 1) auswahl_geaendert();
}

void Tansichtensortieren::auswahl_geaendert()
{
    // Exchanging needs exactly two selected views, moving exactly one that is not already at that
    // end of the list.
    std::vector<int> w;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->isSelected()) w.push_back(i + 1);
    tauschen_knopf->setEnabled(w.size() == 2);
    const bool einer = w.size() == 1;
    oben->setEnabled(einer && w.front() != 1);
    unten->setEnabled(einer && w.front() != anzahl);
    // The current row can be one that was just deselected: with rows 2 and 5 selected, a click on
    // 5 leaves 2 selected but 5 current. The move buttons would then act on the wrong view.
    if (einer) liste->setCurrentRow(w.front() - 1, QItemSelectionModel::NoUpdate);
}

// ---- Ansichten drucken ----

TAnsichtendrucken::TAnsichtendrucken(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Ansichtendrucken"));
    setWindowTitle(QStringLiteral("Ansichten drucken"));
    auto* haupt = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Ansichten"));
    auto* g = new QGridLayout(gruppe);
    for (int n = 1; n <= anzahl; ++n) {
        auto* c = new QCheckBox;
        c->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        g->addWidget(c, (n - 1) % 18, (n - 1) / 18);
        kaesten_[size_t(n)] = c;
    }
    haupt->addWidget(gruppe);
    auto* knoepfe = new QHBoxLayout;
    auto* drucken_knopf = knopfzeile(knoepfe, QStringLiteral("Button25"), QStringLiteral("&Drucken"));
    drucken_knopf->setDefault(true);
    auto* abbrechen = knopfzeile(knoepfe, QStringLiteral("Button26"), QStringLiteral("A&bbrechen"));
    knopfzeile(knoepfe, QStringLiteral("Button28"), QStringLiteral("&Hilfe"));
    auto* einrichten = knopfzeile(knoepfe, QStringLiteral("Button1"), QStringLiteral("Drucker &einrichten..."));
    haupt->addLayout(knoepfe);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(einrichten, &QPushButton::clicked, this, [this] {
        if (drucker_einrichten) drucker_einrichten();
    });
    connect(drucken_knopf, &QPushButton::clicked, this, [this] {
        // The ticks are read and the dialog is closed before the callback starts printing. The
        // list may be empty, and the callback is tested first because calling an empty
        // std::function throws.
        const std::vector<int> liste = angekreuzt();
        accept();
        if (drucken) drucken(liste);
    });
}

std::vector<int> TAnsichtendrucken::angekreuzt() const
{
    std::vector<int> w;
    // A ticked box counts just while its view is defined, so a view that lost its definition since
    // the last show is not printed.
    for (int n = 1; n <= anzahl; ++n)
        if (kaesten_[size_t(n)]->isChecked() && druck::ansicht_definiert(n)) w.push_back(n);
    return w;
}

void TAnsichtendrucken::showEvent(QShowEvent* e)
{
    // Labels are rebuilt at each show because names, sheets and definitions may have changed.
    // Ticks of defined views survive from the last show; an undefined view loses its tick along
    // with its box.
    for (int n = 1; n <= anzahl; ++n) {
        QCheckBox* c = kaesten_[size_t(n)];
        if (druck::ansicht_definiert(n)) {
            const int32_t s = druck::ansichtsblatt(n);
            // The clamp guards the index into the sheet table, whose slot 0 is passed over: a
            // stored sheet 0 takes its size from sheet 1. std::clamp needs an upper bound of at
            // least 1, so the table must have two or more entries.
            const auto& b = pw.blaetter[size_t(std::clamp<int32_t>(s, 1, int32_t(pw.blaetter.size()) - 1))];
            c->setText(pw.ansichtsnamen[size_t(n)] + QStringLiteral("     Blatt ") + QString::number(s) +
                       QStringLiteral("     ") + QString::number(b.breite) + QStringLiteral(" * ") +
                       QString::number(b.hoehe) + QStringLiteral(" mm"));
            c->setVisible(true);
        } else {
            c->setChecked(false);
            c->setVisible(false);
        }
    }
    QDialog::showEvent(e);
}
