/*
 * Dialogs that create, edit, show, activate and sort the layers and sublayers of a drawing,
 * working on the global tables in pw. The two naming dialogs only read those tables and leave the
 * result in their controls, from which massstab() and unterebenen() derive values for the caller.
 * The visibility dialog writes to pw when it is accepted, and the activation dialog stores its
 * answer in the settings. The sorting dialog swaps entries at once with each click, so closing it
 * has nothing left to apply. Layers and sublayers are numbered from 1, while list rows and control
 * arrays count from 0.
 */
#include "mainwindow/forms/ebenendialoge.h"
#include "forms/fspin.h"

#include "files/einstellungen.h"
#include "model/ebenen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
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
#include <initializer_list>

using model::pw;

namespace {

// OK, cancel and, with a help topic, help in one row.
QHBoxLayout* knopfzeile(QDialog* d, QPushButton*& ok, QPushButton*& abbrechen, const QString& ok_text = "&OK",
                        int hilfethema = 0)
{
    // The row is created without a parent; the caller must add it to a layout, which then owns it.
    // The buttons belong to the dialog from the start.
    auto* z = new QHBoxLayout;
    z->addStretch();
    ok = new QPushButton(ok_text, d);
    ok->setObjectName("ok");
    ok->setDefault(true);
    abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), d);
    abbrechen->setObjectName("abbrechen");
    z->addWidget(ok);
    z->addWidget(abbrechen);
    // A number field holding no number, or cut to its range unseen, stops OK.
    QObject::connect(ok, &QPushButton::clicked, d, [d] {
        if (fenster::zahlfelder_uebernehmen(d)) d->accept();
    });
    QObject::connect(abbrechen, &QPushButton::clicked, d, &QDialog::reject);
    if (hilfethema != 0) {
        auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), d);
        hilfe->setObjectName("hilfe");
        // Push buttons in a QDialog are auto-default. Without this, Enter would open the help
        // while the help button has the focus.
        hilfe->setAutoDefault(false);
        z->addWidget(hilfe);
        QObject::connect(hilfe, &QPushButton::clicked, d,
                         [hilfethema] { platform::oberflaeche().hilfe_zeigen(hilfethema); });
    }
    return z;
}

// The order is shared with massstaebe: button k stands for entry k, both when presetting and in
// massstab(). The values are compared exactly, so a layer scale of 33.3 matches none of them and
// counts as a free scale.
constexpr double feste_massstaebe[] = {1, 10, 20, 25, 50, 75, 100, 200, 250, 500, 1000};

} // namespace

// ---------------------------------------------------------------- TEbeneNeu

TEbeneNeu::TEbeneNeu(bool bearbeiten, QWidget* eltern) : QDialog(eltern), bearbeiten_(bearbeiten)
{
    setWindowTitle(bearbeiten ? QStringLiteral("Ebene bearbeiten") : QStringLiteral("Neue Ebene erstellen"));
    setObjectName(bearbeiten ? "planteilneu1" : "planteilneu");
    auto* haupt = new QVBoxLayout(this);
    auto* bez = new QGroupBox(QStringLiteral("Bezeichnung"), this);
    auto* bl = new QVBoxLayout(bez);
    Edit1 = new QLineEdit(bez);
    Edit1->setObjectName("Edit1");
    bl->addWidget(Edit1);
    haupt->addWidget(bez);

    auto* zeile = new QHBoxLayout;
    auto* mg = new QGroupBox(QStringLiteral("Maßstab"), this);
    auto* ml = new QGridLayout(mg);
    auto* gruppe = new QButtonGroup(this);
    int i = 0;
    for (double m : feste_massstaebe) {
        auto* r = new QRadioButton(QStringLiteral("Maßstab 1:%1").arg(m), mg);
        r->setObjectName(QStringLiteral("massstab_%1").arg(m));
        gruppe->addButton(r);
        // Six rows per column: entry 5 (1:75) ends column 0, and entry 10 (1:1000) lands in row 4
        // of column 1. Row 5 of that column is then free for the free scale; a twelfth fixed scale
        // would fall on the same cell.
        ml->addWidget(r, i % 6, i / 6);
        massstaebe.push_back(r);
        ++i;
    }
    beliebig = new QRadioButton(QStringLiteral("beliebiger Maßstab"), mg);
    beliebig->setObjectName("RadioButton4");
    gruppe->addButton(beliebig);
    ml->addWidget(beliebig, 5, 1);
    auto* el = new QHBoxLayout;
    el->addWidget(new QLabel(QStringLiteral("1:"), mg));
    edit2 = new fenster::TZahlfeld(mg);
    edit2->setObjectName("edit2");
    edit2->setAccessibleName(QStringLiteral("beliebiger Maßstab"));
    // Decimals in both: a scale of 1:12,5 is typed as such.
    edit2->setDecimals(2);
    edit2->setRange(0.01, 1000000);
    el->addWidget(edit2);
    ml->addLayout(el, 6, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Zeichnungsmaßstab"), mg);
    CheckBox1->setObjectName("CheckBox1");
    ml->addWidget(CheckBox1, 6, 0);
    zeile->addWidget(mg);

    auto* ug = new QGroupBox(QStringLiteral("Unterebenen"), this);
    auto* ul = new QGridLayout(ug);
    Edit3 = new QLineEdit(model::unterebene_standardname(1), ug);
    Edit3->setObjectName("Edit3");
    ul->addWidget(Edit3, 0, 1);
    // Index k stands for sublayer k + 2, so k = 0 is the second and k = 6 the eighth. The first
    // sublayer has only the name field Edit3 and no box, because it cannot be left out.
    for (int k = 0; k < 7; ++k) {
        unterebene_an[size_t(k)] = new QCheckBox(ug);
        unterebene_an[size_t(k)]->setObjectName(QStringLiteral("unterebene_an_%1").arg(k + 2));
        unterebene_name[size_t(k)] = new QLineEdit(model::unterebene_standardname(k + 2), ug);
        unterebene_name[size_t(k)]->setObjectName(QStringLiteral("unterebene_name_%1").arg(k + 2));
        // At first only the box of the second sublayer can be ticked; each tick then frees the
        // next one in unterebene_geklickt().
        unterebene_an[size_t(k)]->setEnabled(k == 0);
        unterebene_name[size_t(k)]->setEnabled(false);
        ul->addWidget(unterebene_an[size_t(k)], k + 1, 0);
        ul->addWidget(unterebene_name[size_t(k)], k + 1, 1);
        // clicked comes from the user only. setChecked() does not emit it, so clearing later boxes
        // in the handler does not call the handler again.
        connect(unterebene_an[size_t(k)], &QCheckBox::clicked, this, [this, k] { unterebene_geklickt(k); });
    }
    zeile->addWidget(ug);
    ug->setVisible(!bearbeiten);
    haupt->addLayout(zeile);
    CheckBox8 = new QCheckBox(QStringLiteral("Objekte dieser Ebene schützen"), this);
    CheckBox8->setObjectName("CheckBox8");
    CheckBox8->setVisible(bearbeiten);
    haupt->addWidget(CheckBox8);
    haupt->addLayout(knopfzeile(this, ok, abbrechen, QStringLiteral("&OK"), bearbeiten ? 519 : 521));

    // Preset from the tables: the new layer offers the drawing scale, the
    // edited one its own.
    const int l = pw.aktuelle_ebene;
    // A layer's own scale of 0 means that it follows the drawing scale. It matches no fixed entry,
    // so the free scale stays selected below and CheckBox1 gets its tick.
    const double eigen = bearbeiten && l >= 1 && l <= model::ebenenanzahl ? pw.ebenenmassstab[size_t(l)] : pw.massstab;
    QRadioButton* gewaehlt = beliebig;
    for (size_t k = 0; k < massstaebe.size(); ++k)
        if (eigen == feste_massstaebe[k]) gewaehlt = massstaebe[k];
    gewaehlt->setChecked(true);
    // The field takes the effective scale and not eigen, which may be 0 and would lie below the
    // field's minimum of 0.01.
    feld_vorbelegen(bearbeiten ? model::ebenenmassstab_wirksam(l) : pw.massstab);
    if (bearbeiten) {
        Edit1->setText(pw.ebenennamen[size_t(l)]);
        CheckBox1->setChecked(eigen == 0);
        CheckBox8->setChecked(model::ebene_geschuetzt(l));
    }
    connect(gruppe, &QButtonGroup::buttonClicked, this, [this] { felder_stellen(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool an) {
        if (an) {
            // The free scale is selected along with the box, so that unticking it later leaves the
            // drawing scale in an editable field. setChecked() does not emit buttonClicked, hence
            // the explicit felder_stellen() afterwards.
            beliebig->setChecked(true);
            feld_vorbelegen(pw.massstab);
        }
        felder_stellen();
    });
    felder_stellen();
    fenster::feld_fokussieren(Edit1);
}

// Derives the enabled states from the current checks alone, so it can be called at any time and in
// any order. The number field is open only when the free scale is selected and the drawing scale
// is not.
void TEbeneNeu::felder_stellen()
{
    const bool zeichnung = CheckBox1->isChecked();
    for (QRadioButton* r : massstaebe) r->setEnabled(!zeichnung);
    beliebig->setEnabled(!zeichnung);
    edit2->setEnabled(beliebig->isChecked() && !zeichnung);
}

// Keeps the ticked boxes an unbroken run from the first one, which unterebenen() relies on. With
// boxes 0 to 3 ticked, unticking box 1 also clears 2 and 3 and locks boxes 2 to 6. Box 1 itself
// stays enabled and can be ticked again, and the typed names are kept.
void TEbeneNeu::unterebene_geklickt(int k)
{
    const bool an = unterebene_an[size_t(k)]->isChecked();
    unterebene_name[size_t(k)]->setEnabled(an);
    if (an) {
        if (k + 1 < 7) unterebene_an[size_t(k + 1)]->setEnabled(true);
        return;
    }
    for (int j = k + 1; j < 7; ++j) {
        unterebene_an[size_t(j)]->setChecked(false);
        unterebene_an[size_t(j)]->setEnabled(false);
        unterebene_name[size_t(j)]->setEnabled(false);
    }
}

// Remembers both the exact value and what the field made of it. An offered 33.333 is read back as
// 33.33; as long as the field still says 33.33, massstab() returns 33.333. The value must
// therefore be set before it is read back, and presets should go through here instead of straight
// to edit2.
void TEbeneNeu::feld_vorbelegen(double wert)
{
    edit2->setValue(wert);
    feld_vorgabe_ = wert;
    feld_gezeigt_ = edit2->value();
}

double TEbeneNeu::massstab() const
{
    // Returns 0 for "follow the drawing scale". The box has to be asked first: the free scale is
    // selected together with it, so the number in the field would be returned otherwise.
    if (CheckBox1->isChecked()) return 0;
    for (size_t k = 0; k < massstaebe.size(); ++k)
        if (massstaebe[k]->isChecked()) return feste_massstaebe[k];
    // The field shows two decimals: a scale left as it was offered is kept whole.
    const double wert = edit2->value();
    return wert == feld_gezeigt_ ? feld_vorgabe_ : wert;
}

// Element 0 is the name of sublayer 1, element 1 that of sublayer 2 and so on. With boxes 0 and 1
// ticked the result has three names; with none ticked it has one. Empty names are passed on as
// they are.
std::vector<QString> TEbeneNeu::unterebenen() const
{
    std::vector<QString> r{Edit3->text()};
    for (int k = 0; k < 7; ++k) {
        if (!unterebene_an[size_t(k)]->isChecked()) break;
        r.push_back(unterebene_name[size_t(k)]->text());
    }
    return r;
}

// ----------------------------------------------------------- TUnterebeneNeu

TUnterebeneNeu::TUnterebeneNeu(bool bearbeiten, QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(bearbeiten ? QStringLiteral("Unterebene bearbeiten") : QStringLiteral("Neue Unterebene erstellen"));
    setObjectName(bearbeiten ? "folieneu1" : "folieneu");
    auto* haupt = new QVBoxLayout(this);
    auto* bez = new QGroupBox(QStringLiteral("Bezeichnung"), this);
    auto* bl = new QVBoxLayout(bez);
    Edit1 = new QLineEdit(bez);
    Edit1->setObjectName("Edit1");
    bl->addWidget(Edit1);
    haupt->addWidget(bez);
    CheckBox1 = new QCheckBox(QStringLiteral("Unterebene vor Bearbeitung schützen"), this);
    CheckBox1->setObjectName("CheckBox1");
    // A new sublayer does not offer the protection. The box still exists then, hidden and
    // unticked, so reading it is valid in both modes.
    CheckBox1->setVisible(bearbeiten);
    haupt->addWidget(CheckBox1);
    haupt->addLayout(knopfzeile(this, ok, abbrechen, QStringLiteral("&OK"), bearbeiten ? 508 : 510));
    const int l = pw.aktuelle_ebene, s = pw.aktuelle_unterebene;
    // The check comes before the tables are indexed with l and s. If the current sublayer does not
    // exist, the dialog opens with an empty name and no protection.
    if (bearbeiten && model::unterebene_vorhanden(l, s)) {
        Edit1->setText(pw.unterebenennamen[size_t(l)][size_t(s)]);
        CheckBox1->setChecked(model::unterebene_geschuetzt(l, s));
    }
    fenster::feld_fokussieren(Edit1);
}

// --------------------------------------------------------- TSichtbareEbenen

TSichtbareEbenen::TSichtbareEbenen(bool unterebenen, QWidget* eltern) : QDialog(eltern), unterebenen_(unterebenen)
{
    setWindowTitle(unterebenen ? QStringLiteral("Unterebenen") : QStringLiteral("Ebenen"));
    setObjectName(unterebenen ? "folien" : "planteile");
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Anzeige"), this);
    auto* gl = new QVBoxLayout(g);
    const char* texte_e[] = {"nur der aktiven Ebene", "aller Ebenen", "der ausgewählten Ebenen:"};
    const char* texte_u[] = {"nur der aktuellen Unterebene", "aller Unterebenen", "der ausgewählten Unterebenen:"};
    for (int i = 0; i < 3; ++i) {
        modus[size_t(i)] = new QRadioButton(QString::fromUtf8(unterebenen ? texte_u[i] : texte_e[i]), g);
        modus[size_t(i)]->setObjectName(QStringLiteral("modus_%1").arg(i));
        gl->addWidget(modus[size_t(i)]);
        // The slot uses liste, which is created only after this loop. No button may be checked
        // before that, which is why the stored mode is set at the end of the constructor.
        connect(modus[size_t(i)], &QRadioButton::toggled, this, [this] { liste->setEnabled(modus[2]->isChecked()); });
    }
    liste = new QListWidget(g);
    liste->setObjectName("ListBox1");
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    gl->addWidget(liste);
    haupt->addWidget(g);
    grau = new QCheckBox(unterebenen ? QStringLiteral("Inaktive Unterebenen grau darstellen")
                                     : QStringLiteral("Inaktive Ebenen grau darstellen"),
                         this);
    grau->setObjectName("CheckBox1");
    haupt->addWidget(grau);
    haupt->addLayout(knopfzeile(this, ok, abbrechen));

    const int l = pw.aktuelle_ebene;
    if (unterebenen) {
        grau->setChecked(pw.inaktive_unterebenen_grau != 0);
        for (int s = 1; s <= model::unterebenenanzahl; ++s)
            if (model::unterebene_vorhanden(l, s)) {
                liste->addItem(pw.unterebenennamen[size_t(l)][size_t(s)]);
                // Layers and sublayers share one flat table: a layer uses its plain number, a
                // sublayer l * 64 + s. Sublayer 2 of layer 1 is therefore entry 66. uebernehmen()
                // must use the same formula.
                liste->item(liste->count() - 1)->setSelected(pw.ebenensichtbarkeit[size_t(l) * 64 + size_t(s)] != 0);
                // Missing numbers get no row, so a row does not tell the number by itself. If
                // sublayers 1 and 3 exist, rows 0 and 1 go with nummern_ {1, 3}.
                nummern_.push_back(s);
            }
        // There are three buttons, so a stored mode above 2 counts as 2. Without a valid current
        // layer the mode is 0.
        modus[std::min<size_t>(2, l >= 1 && l <= 64 ? pw.unterebenenanzeigemodus[size_t(l)] : 0)]->setChecked(true);
    } else {
        grau->setChecked(pw.inaktive_ebenen_grau != 0);
        for (int e = 1; e <= model::ebenenanzahl; ++e)
            if (model::ebene_vorhanden(e)) {
                liste->addItem(pw.ebenennamen[size_t(e)]);
                liste->item(liste->count() - 1)->setSelected(pw.ebenensichtbarkeit[size_t(e)] != 0);
                nummern_.push_back(e);
            }
        modus[std::min<size_t>(2, pw.ebenenanzeigemodus)]->setChecked(true);
    }
    liste->setEnabled(modus[2]->isChecked());
    // The tables are written only through accepted; a cancel leaves pw untouched.
    connect(this, &QDialog::accepted, this, &TSichtbareEbenen::uebernehmen);
    ok->setFocus();
}

void TSichtbareEbenen::uebernehmen()
{
    uint8_t m = 0;
    for (uint8_t i = 0; i < 3; ++i)
        if (modus[i]->isChecked()) m = i;
    // The layer is read again here, not kept from the constructor. It must not change while the
    // dialog is open, or the marks of one layer's sublayers would be stored under another.
    const int l = pw.aktuelle_ebene;
    // The marks follow the list in every mode, so mode 2 later shows the same entries.
    for (int i = 0; i < liste->count() && size_t(i) < nummern_.size(); ++i) {
        const uint8_t an = liste->item(i)->isSelected() ? 1 : 0;
        if (unterebenen_)
            pw.ebenensichtbarkeit[size_t(l) * 64 + size_t(nummern_[size_t(i)])] = an;
        else
            pw.ebenensichtbarkeit[size_t(nummern_[size_t(i)])] = an;
    }
    if (unterebenen_) {
        if (l >= 1 && l <= model::ebenenanzahl) pw.unterebenenanzeigemodus[size_t(l)] = m;
        pw.inaktive_unterebenen_grau = grau->isChecked() ? 1 : 0;
    } else {
        pw.ebenenanzeigemodus = m;
        pw.inaktive_ebenen_grau = grau->isChecked() ? 1 : 0;
    }
}

// --------------------------------------------------------- TEbeneAktivieren

TEbeneAktivieren::TEbeneAktivieren(QWidget* eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Ebene aktivieren"));
    setObjectName("planteilaktivieren");
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGroupBox(QStringLiteral("Sollen die markierten Objekte auf die aktivierte Ebene übertragen werden?"), this);
    auto* gl = new QVBoxLayout(g);
    const char* texte[] = {"Ja, auf die aktive Unterebene der gewählten Ebene",
                           "Ja, auf gleichnamige Unterebenen der gewählten Ebene", "Nein"};
    for (int i = 0; i < 3; ++i) {
        wahl[size_t(i)] = new QRadioButton(QString::fromUtf8(texte[i]), g);
        wahl[size_t(i)]->setObjectName(QStringLiteral("wahl_%1").arg(i));
        gl->addWidget(wahl[size_t(i)]);
    }
    haupt->addWidget(g);
    CheckBox1 = new QCheckBox(QStringLiteral("Objekte auf neuen Ebenenmaßstab skalieren"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox(QStringLiteral("Objekte duplizieren und nur die Duplikate übertragen"), this);
    CheckBox2->setObjectName("CheckBox2");
    haupt->addWidget(CheckBox1);
    haupt->addWidget(CheckBox2);
    haupt->addLayout(knopfzeile(this, ok, abbrechen));
    // objekttransfer carries the answer to the caller: 0 to 2 is the selected button in the order
    // of the texts above.
    connect(this, &QDialog::accepted, this, [this] {
        files::TEbeneAktivierenOpt opt;
        for (int i = 0; i < 3; ++i)
            if (wahl[size_t(i)]->isChecked()) opt.objekttransfer = i;
        opt.anpassen = CheckBox1->isChecked();
        opt.kopieren = CheckBox2->isChecked();
        objekttransfer = opt.objekttransfer;
        // The choice is kept for the next time.
        files::ini_ebene_aktivieren_schreiben(opt);
    });
    // 3 lies outside the three answers and tells the caller that the dialog was cancelled. Nothing
    // is written to the settings in that case.
    connect(this, &QDialog::rejected, this, [this] { objekttransfer = 3; });
}

// The stored answer is loaded on showing, not in the constructor, so a dialog object that is shown
// again starts from the latest settings. The controls are set before the base class handles the
// event.
void TEbeneAktivieren::showEvent(QShowEvent* e)
{
    files::TEbeneAktivierenOpt opt;
    files::ini_ebene_aktivieren_lesen(opt);
    // The settings may hold a number without a button: a 7 becomes 2, which is "Nein", and a
    // negative one becomes 0.
    wahl[size_t(std::clamp(opt.objekttransfer, 0, 2))]->setChecked(true);
    CheckBox1->setChecked(opt.anpassen);
    CheckBox2->setChecked(opt.kopieren);
    // Starts as cancelled, so an answer from an earlier showing cannot be taken for a new one.
    // Only accepting replaces it.
    objekttransfer = 3;
    QDialog::showEvent(e);
}

// --------------------------------------------------------- TEbenenSortieren

TEbenenSortieren::TEbenenSortieren(bool unterebenen, QWidget* eltern) : QDialog(eltern), unterebenen_(unterebenen)
{
    setWindowTitle(unterebenen ? QStringLiteral("Unterebenen sortieren") : QStringLiteral("Ebenen sortieren"));
    setObjectName(unterebenen ? "unterebenensortieren" : "ebenensortieren");
    auto* haupt = new QHBoxLayout(this);
    liste = new QListWidget(this);
    liste->setObjectName("ListBox1");
    // Swapping needs two marked entries at once, which single selection would not allow.
    liste->setSelectionMode(QAbstractItemView::MultiSelection);
    haupt->addWidget(liste);
    auto* knoepfe = new QVBoxLayout;
    tauschen = new QPushButton(QStringLiteral("&Tauschen"), this);
    tauschen->setToolTip(QStringLiteral("Ausgewählte Ebenen tauschen"));
    hoch = new QPushButton(QStringLiteral("Nach &oben"), this);
    hoch->setToolTip(QStringLiteral("Ausgewählte Ebene eine Position nach oben schieben"));
    runter = new QPushButton(QStringLiteral("Nach &unten"), this);
    runter->setToolTip(QStringLiteral("Ausgewählte Ebene eine Position nach unten schieben"));
    schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    for (QPushButton* k : {tauschen, hoch, runter}) k->setEnabled(false);
    for (QPushButton* k : {tauschen, hoch, runter, schliessen}) knoepfe->addWidget(k);
    knoepfe->addStretch();
    haupt->addLayout(knoepfe);
    // The list is filled before its signal is connected; the three action buttons stay disabled
    // until the user marks something.
    fuellen();
    // Takes numbers from 1 and marks the matching rows from 0. It is needed after each swap,
    // because refilling the list drops the marks. Its selection signals also run
    // auswahl_geaendert(), which updates the buttons and the current row. The slots capture it by
    // value, as the local variable ends with the constructor.
    auto waehlen = [this](std::initializer_list<int> eintraege) {
        liste->clearSelection();
        for (int i : eintraege) liste->item(i - 1)->setSelected(true);
    };
    connect(liste, &QListWidget::itemSelectionChanged, this, [this] { auswahl_geaendert(); });
    connect(tauschen, &QPushButton::clicked, this, [this, waehlen] {
        std::vector<int> g;
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->isSelected()) g.push_back(i + 1);
        // The numbers are collected before the swap because the refill deletes the items.
        // Afterwards the same two positions are marked, so a second click swaps them back.
        if (g.size() != 2) return;
        tauschen_nummern(g[0], g[1]);
        waehlen({g[0], g[1]});
    });
    connect(hoch, &QPushButton::clicked, this, [this, waehlen] {
        // The current row stands for the single marked entry, because auswahl_geaendert() keeps
        // the two in step. With a = 3, entries 2 and 3 are swapped and 2 is marked, so the next
        // click goes on with 1 and 2.
        const int a = liste->currentRow() + 1;
        if (a < 2) return;
        tauschen_nummern(a - 1, a);
        waehlen({a - 1});
    });
    connect(runter, &QPushButton::clicked, this, [this, waehlen] {
        const int a = liste->currentRow() + 1;
        // Without a current row currentRow() is -1 and a becomes 0. The last entry has no
        // successor to swap with.
        if (a < 1 || a >= liste->count()) return;
        tauschen_nummern(a, a + 1);
        waehlen({a + 1});
    });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

// Stops at the first missing number, so the rows have no gaps and row + 1 is the number in the
// tables; the button handlers count on that. Signals are blocked so that clearing does not run
// auswahl_geaendert() on an empty or half-filled list. The marks are gone afterwards.
void TEbenenSortieren::fuellen()
{
    liste->blockSignals(true);
    liste->clear();
    const int l = pw.aktuelle_ebene;
    for (int n = 1; n <= 64; ++n) {
        if (unterebenen_ ? !model::unterebene_vorhanden(l, n) : !model::ebene_vorhanden(n)) break;
        liste->addItem(unterebenen_ ? pw.unterebenennamen[size_t(l)][size_t(n)] : pw.ebenennamen[size_t(n)]);
    }
    liste->blockSignals(false);
}

void TEbenenSortieren::auswahl_geaendert()
{
    std::vector<int> g;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->isSelected()) g.push_back(i + 1);
    tauschen->setEnabled(g.size() == 2);
    const bool eins = g.size() == 1;
    hoch->setEnabled(eins && g[0] > 1);
    runter->setEnabled(eins && g[0] < liste->count());
    if (eins) {
        liste->blockSignals(true);
        // Marks and current row can drift apart: with rows 0 and 1 marked, a click that unmarks
        // row 1 leaves it current although only row 0 is marked. This puts the current row back on
        // the marked entry, and NoUpdate leaves the marks alone.
        liste->setCurrentRow(g[0] - 1, QItemSelectionModel::NoUpdate);
        liste->blockSignals(false);
    }
}

// Swaps two numbers in the model, then rebuilds the list from it, so the display follows the
// tables. Callers must mark entries again afterwards. The optional geaendert callback runs last,
// when model and list already agree, but before the new marks are set.
void TEbenenSortieren::tauschen_nummern(int a, int b)
{
    if (unterebenen_)
        model::unterebenen_tauschen(pw.aktuelle_ebene, a, b);
    else
        model::ebenen_tauschen(a, b);
    fuellen();
    if (geaendert) geaendert();
}
