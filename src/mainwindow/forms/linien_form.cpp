/*
 * Edits user line patterns straight in the global tables of pw and dateiwerte, with the widgets
 * serving as a view on those tables. A widget signal leads to a table write, then to a new preview
 * and, for many edits, to a redraw request to the platform layer. aktivieren copies the tables and
 * refills the widgets, and abbrechen writes that copy back, so the copy has to be taken before the
 * first edit. fuellen_ is raised while code fills the lists and tick boxes, so that their signals
 * are not mistaken for user input.
 */
#include "mainwindow/forms/linien_form.h"

#include "files/linientypen.h"
#include "mainwindow/forms/schraffur_dialog.h"
#include "forms/fspin.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "platform/oberflaeche.h"
#include "render/linienmuster_abschnitte.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace fenster {

using files::dateiwerte;
using model::pw;

namespace {
// Entry 0 is empty because the tick box columns count from 1, like the second index of haken.
const char* const spaltenhinweise[] = {"",           "Punkt",          "kurze Linie",   "lange Linie",
                                       "senkrechte Linie", "schräge Linie", "schräge Linie", "Quadrat",
                                       "Raute",      "Kreis",          "Füllung"};
constexpr int vorschaubreite = 360, vorschauhoehe = 40;
} // namespace

// Builds the widgets and connects them but loads no pattern. The lists stay empty until showEvent
// runs aktivieren, so the connections made here must cope with a list that has no current entry.
Tlinien_form::Tlinien_form(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("linien_form"));
    setWindowTitle(QStringLiteral("Eigene Linienstile"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* haupt = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1);

    // Simple patterns.
    auto* einfach = new QWidget;
    einfach->setObjectName(QStringLiteral("TabSheet1"));
    auto* e = new QGridLayout(einfach);
    ComboBox1 = new QComboBox(einfach);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    e->addWidget(ComboBox1, 0, 0, 1, 4);
    Button5 = new QPushButton(QStringLiteral("Umbenennen..."), einfach);
    Button5->setObjectName(QStringLiteral("Button5"));
    e->addWidget(Button5, 0, 4);
    // Odd j are pen-down lengths and even j pen-up lengths, two pairs of label and field to a row.
    // j = 3 gives row 2, column 0 and j = 4 gives row 2, column 2; the field sits one column to
    // the right of its label.
    for (int j = 1; j <= 12; ++j) {
        auto* f = new TFSpinEdit(einfach);
        f->setObjectName(QStringLiteral("abstand%1").arg(j));
        f->setMinValue(0);
        f->setMaxValue(100);
        f->setIncrement(0.5f);
        f->setPrecision(2);
        abstand[size_t(j)] = f;
        const int zeile = 1 + (j - 1) / 2, spalte = (j - 1) % 2 * 2;
        e->addWidget(new QLabel(j % 2 ? QStringLiteral("Stift unten:") : QStringLiteral("Stift oben:"), einfach), zeile,
                     spalte);
        e->addWidget(f, zeile, spalte + 1);
        // Whichever of the twelve fields reports, the whole set is taken over, because
        // strichlaengen_uebernehmen reads them together.
        connect(f, &TFSpinEdit::verlassen, this, [this] {
            strichlaengen_uebernehmen(ComboBox1->currentIndex() + 1);
            vorschau_zeichnen();
        });
        connect(f, &TFSpinEdit::OnUpDownClick, this, [this] {
            strichlaengen_uebernehmen(ComboBox1->currentIndex() + 1);
            vorschau_zeichnen();
        });
    }
    PageControl1->addTab(einfach, QStringLiteral("Einfache Muster"));

    // Complex patterns.
    auto* komplex = new QWidget;
    komplex->setObjectName(QStringLiteral("TabSheet2"));
    auto* k = new QGridLayout(komplex);
    namen = new QComboBox(komplex);
    namen->setObjectName(QStringLiteral("namen"));
    k->addWidget(namen, 0, 0, 1, 8);
    rename_btn = new QPushButton(QStringLiteral("Umbenennen..."), komplex);
    rename_btn->setObjectName(QStringLiteral("rename_btn"));
    k->addWidget(rename_btn, 0, 8, 1, 3);
    for (int c = 1; c <= 10; ++c) {
        // The heading is cut to six characters to keep the columns narrow, so "senkrechte Linie"
        // shows as "senkre"; the tooltip carries the full text.
        auto* l = new QLabel(QString::fromUtf8(spaltenhinweise[c]).left(6), komplex);
        l->setToolTip(QString::fromUtf8(spaltenhinweise[c]));
        k->addWidget(l, 1, c);
    }
    for (int s = 1; s <= 12; ++s) {
        k->addWidget(new QLabel(QStringLiteral("Abschnitt %1:").arg(s), komplex), s + 1, 0);
        for (int c = 1; c <= 10; ++c) {
            auto* h = new QCheckBox(komplex);
            // Numbered row by row, ten to a section: section 2, column 3 is CheckBox13.
            h->setObjectName(QStringLiteral("CheckBox%1").arg(10 * (s - 1) + c));
            h->setToolTip(QString::fromUtf8(spaltenhinweise[c]));
            haken[size_t(s)][size_t(c)] = h;
            k->addWidget(h, s + 1, c);
            // clicked comes from the user's action and not from setChecked, so setzemuster and
            // checkboxstatus can set ticks without changing the stored pattern.
            connect(h, &QCheckBox::clicked, this, [this, s, c] { haken_klick(s, c); });
        }
    }
    RadioButton1 = new QRadioButton(QStringLiteral("Abschnittslänge abhängig von der Stiftbreite"), komplex);
    RadioButton2 = new QRadioButton(QStringLiteral("Abschnittslänge fest: "), komplex);
    FSpinEdit1 = new TFSpinEdit(komplex);
    FSpinEdit1->setObjectName(QStringLiteral("FSpinEdit1"));
    FSpinEdit1->setMinValue(0.01f);
    FSpinEdit1->setMaxValue(10);
    FSpinEdit1->setMaxLength(4);
    FSpinEdit1->setPrecision(2);
    k->addWidget(RadioButton1, 14, 0, 1, 11);
    k->addWidget(RadioButton2, 15, 0, 1, 6);
    k->addWidget(FSpinEdit1, 15, 6, 1, 3);
    PageControl1->addTab(komplex, QStringLiteral("Komplexe Muster"));

    haupt->addWidget(new QLabel(QStringLiteral("Vorschau"), this));
    LinienVorschau = new QLabel(this);
    LinienVorschau->setObjectName(QStringLiteral("LinienVorschau"));
    LinienVorschau->setFixedSize(vorschaubreite, vorschauhoehe);
    haupt->addWidget(LinienVorschau);

    auto* knoepfe = new QHBoxLayout;
    // The buttons stand in the order of the calls, and the stretch added between them pushes OK
    // and what follows it to the right.
    auto knopf = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(b);
        return b;
    };
    Button1 = knopf("Button1", QStringLiteral("&Laden..."));
    Button4 = knopf("Button4", QStringLiteral("S&peichern..."));
    AlsStandard_Btn = knopf("AlsStandard_Btn", QStringLiteral("als &Standard"));
    AlsStandard_Btn->setVisible(false);
    knoepfe->addStretch();
    ok_button = knopf("ok_button", QStringLiteral("&OK"));
    ok_button->setDefault(true);
    Button2 = knopf("Button2", QStringLiteral("A&bbrechen"));
    Button3 = knopf("Button3", QStringLiteral("&Hilfe"));
    Button3->setVisible(false);
    haupt->addLayout(knoepfe);
    TFSpinEdit::als_abbrechen_markieren(Button2);

    // Created once as a child of this window and used again by each renaming.
    namensdialog = new Tschraffur_name(this);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { vorschau_zeichnen(); });
    // Clearing and refilling the list in anzeigen moves the index as well. Without the fuellen_
    // test each such step would load fields and draw a preview from a half-filled list.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (fuellen_) return;
        strichlaengen_anzeigen(ComboBox1->currentIndex() + 1);
        vorschau_zeichnen();
    });
    connect(namen, &QComboBox::currentIndexChanged, this, [this] {
        if (fuellen_) return;
        setzemuster();
        vorschau_zeichnen();
    });
    // 0 makes the section length follow the pen width and 1 makes it fixed. The length in
    // komplexmuster_laenge is left alone, so switching back and forth does not lose it.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] {
        pw.komplexmuster_fest[size_t(namen->currentIndex() + 1)] = 0;
        vorschau_zeichnen();
    });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] {
        pw.komplexmuster_fest[size_t(namen->currentIndex() + 1)] = 1;
        vorschau_zeichnen();
    });
    // Typed or stepped by the arrows, the field's value is the pattern's.
    connect(FSpinEdit1, &QLineEdit::textEdited, this, [this] { abschnittslaenge_uebernehmen(); });
    connect(FSpinEdit1, &TFSpinEdit::OnUpDownClick, this, [this] { abschnittslaenge_uebernehmen(); });
    connect(FSpinEdit1, &TFSpinEdit::verlassen, this, [this] { abschnittslaenge_uebernehmen(); });
    connect(Button5, &QPushButton::clicked, this, [this] { umbenennen(); });
    connect(rename_btn, &QPushButton::clicked, this, [this] { umbenennen(); });
    connect(Button1, &QPushButton::clicked, this, [this] { laden(); });
    connect(Button4, &QPushButton::clicked, this, [this] { speichern(); });
    // There is nothing to store here, since the edits are already in the tables. per_knopf_ tells
    // closeEvent that the window was left on purpose, so a close event that follows does not undo
    // them.
    connect(ok_button, &QPushButton::clicked, this, [this] {
        per_knopf_ = true;
        hide();
    });
    connect(Button2, &QPushButton::clicked, this, [this] { abbrechen(); });
    connect(Button3, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(541); });
}

// Relies on the constructor adding the simple tab first.
bool Tlinien_form::einfach_aktiv() const { return PageControl1->currentIndex() == 0; }

// Copies whole tables by value, including the dash rows that abbrechen does not write back. A
// table that becomes editable in this window has to be added both here and in abbrechen, or
// cancelling would leave its changes in place.
void Tlinien_form::kopie_nehmen()
{
    kopie_.namen = dateiwerte.linienstilnamen;
    kopie_.abschnitte = pw.komplexmuster_abschnitte;
    kopie_.fest = pw.komplexmuster_fest;
    kopie_.laenge = pw.komplexmuster_laenge;
    kopie_.laengen = pw.strichmuster_laengen;
    kopie_.perioden = pw.strichmuster_perioden;
}

// Fills both lists from one name table: entries 1 to 20 are the complex patterns, 21 to 40 the
// simple ones. While fuellen_ is set the index signals do nothing, so the fields, the ticks and
// the preview are brought up to date by hand once at the end.
void Tlinien_form::anzeigen()
{
    fuellen_ = true;
    namen->clear();
    ComboBox1->clear();
    for (int n = 1; n <= 20; ++n) {
        namen->addItem(dateiwerte.linienstilnamen[size_t(n)]);
        ComboBox1->addItem(dateiwerte.linienstilnamen[size_t(20 + n)]);
    }
    namen->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(0);
    fuellen_ = false;
    setzemuster();
    strichlaengen_anzeigen(1);
    vorschau_zeichnen();
}

void Tlinien_form::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    aktivieren();
}

void Tlinien_form::aktivieren()
{
    // Each activation starts what "A&bbrechen" takes back: what was done
    // before it stays. The lists show the tables afresh (a drawing read in
    // the meantime may have brought other patterns) from their first entry.
    per_knopf_ = false;
    kopie_nehmen();
    ok_button->setFocus();
    anzeigen();
}

// Coming back from another window counts as an activation too: the copy is renewed and both lists
// return to their first entry. A window that is not visible yet is left to showEvent.
bool Tlinien_form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible()) aktivieren();
    return QDialog::event(e);
}

// Text that is no number, zero, negative or not finite is ignored, and the table keeps its last
// good value while the user is still typing. Other values are cut to 0.01 to 10, so 0.004 is
// stored as 0.01 and 25 as 10; the text in the field is not changed here. Without a current entry
// the index -1 becomes pattern 1 through the clamp.
void Tlinien_form::abschnittslaenge_uebernehmen()
{
    if (fuellen_) return;
    const auto w = platform::zahl_lesen(FSpinEdit1->text());
    if (!w || !(*w > 0) || !std::isfinite(*w)) return;
    pw.komplexmuster_laenge[size_t(std::clamp(namen->currentIndex() + 1, 1, 20))] = float(std::clamp(*w, 0.01, 10.0));
    vorschau_zeichnen();
    platform::oberflaeche().linienstile_neu_zeichnen();
}

// Puts the copy from the last kopie_nehmen back into the tables and hides the window. The button,
// reject and closeEvent all end here, so whatever cancelling has to undo belongs in this method.
// The tables are restored before the redraw requests, which would otherwise show the discarded
// patterns.
void Tlinien_form::abbrechen()
{
    dateiwerte.linienstilnamen = kopie_.namen;
    pw.komplexmuster_abschnitte = kopie_.abschnitte;
    pw.komplexmuster_fest = kopie_.fest;
    pw.komplexmuster_laenge = kopie_.laenge;
    // Only the user rows: the built-in dash rows are not the window's.
    for (size_t r = 12; r <= 31; ++r) {
        pw.strichmuster_laengen[r] = kopie_.laengen[r];
        pw.strichmuster_perioden[r] = kopie_.perioden[r];
    }
    platform::oberflaeche().linienstile_neu_zeichnen();
    // Set before hiding, so that a close event arriving later does not restore the old copy a
    // second time over newer contents.
    per_knopf_ = true;
    hide();
    platform::oberflaeche().neu_zeichnen();
}

void Tlinien_form::closeEvent(QCloseEvent* e)
{
    // Closing by the title bar acts like "A&bbrechen".
    if (!per_knopf_) {
        abbrechen();
    }
    QDialog::closeEvent(e);
}

// QDialog calls reject for the Escape key, so Escape takes the edits back just as the button does.
void Tlinien_form::reject() { abbrechen(); }

// Turns the list index into the line style number that linienstilbild draws. Simple patterns have
// the styles 71 to 90 and complex ones 12 to 31, so the third entry (index 2) is style 73 on the
// simple tab and 14 on the complex one.
void Tlinien_form::vorschau_zeichnen()
{
    int stil;
    if (einfach_aktiv())
        stil = ComboBox1->currentIndex() + 71;
    else
        stil = namen->currentIndex() + 12;
    LinienVorschau->setPixmap(QPixmap::fromImage(linienstilbild(stil, vorschaubreite, vorschauhoehe, 98)));
    if (!einfach_aktiv()) checkboxstatus();
}

// Brings the selected complex pattern from the tables into the widgets: each section's code is
// unpacked into ten ticks by abschnitt_haken. Nothing is written back. checkboxstatus comes last
// because it works out from the finished ticks which boxes may be used.
void Tlinien_form::setzemuster()
{
    const int m = std::clamp(namen->currentIndex() + 1, 1, 20);
    fuellen_ = true;
    for (int s = 1; s <= 12; ++s) {
        const auto h = render::abschnitt_haken(pw.komplexmuster_abschnitte[size_t(m)][size_t(s)]);
        for (int c = 1; c <= 10; ++c) haken[size_t(s)][size_t(c)]->setChecked(h[size_t(c)]);
    }
    (pw.komplexmuster_fest[size_t(m)] ? RadioButton2 : RadioButton1)->setChecked(true);
    FSpinEdit1->setText(platform::zahl_als_text(double(pw.komplexmuster_laenge[size_t(m)]), 4));
    fuellen_ = false;
    checkboxstatus();
}

// Decides section by section, from the ticks now set, which boxes are enabled, and unticks those
// that are not. It changes only the boxes, never the stored code.
void Tlinien_form::checkboxstatus()
{
    for (int s = 1; s <= 12; ++s) {
        std::array<bool, 11> h{};
        for (int c = 1; c <= 10; ++c) h[size_t(c)] = haken[size_t(s)][size_t(c)]->isChecked();
        const auto f = render::abschnitt_freigaben(h);
        // The former value is put back instead of false, so a caller that is itself filling
        // widgets keeps its guard.
        const bool alt = fuellen_;
        fuellen_ = true;
        for (int c = 1; c <= 10; ++c) {
            QCheckBox* b = haken[size_t(s)][size_t(c)];
            b->setEnabled(f[size_t(c)]);
            if (!f[size_t(c)]) b->setChecked(false);
        }
        fuellen_ = alt;
    }
}

// The new code is worked out from the stored one and the clicked column, not from the state of the
// boxes. v refers into the table, so the pattern is changed before the preview is drawn.
void Tlinien_form::haken_klick(int s, int c)
{
    if (fuellen_) return;
    const int m = std::clamp(namen->currentIndex() + 1, 1, 20);
    uint8_t& v = pw.komplexmuster_abschnitte[size_t(m)][size_t(s)];
    v = render::abschnitt_klicken(v, c);
    // The ticks follow the code (a click may untick neighbours).
    fuellen_ = true;
    const auto h = render::abschnitt_haken(v);
    for (int k = 1; k <= 10; ++k) haken[size_t(s)][size_t(k)]->setChecked(h[size_t(k)]);
    fuellen_ = false;
    vorschau_zeichnen();
    checkboxstatus();
    platform::oberflaeche().linienstile_neu_zeichnen();
}

// Pattern 1 to 20 lies in dash row 12 to 31: pattern 5 is read from row 16. The rows below 12 hold
// the built-in patterns.
void Tlinien_form::strichlaengen_anzeigen(int muster)
{
    muster = std::clamp(muster, 1, 20);
    for (int j = 1; j <= 12; ++j)
        abstand[size_t(j)]->setText(platform::zahl_als_text(pw.strichmuster_laengen[size_t(muster + 11)][size_t(j)]));
}

// Collects the twelve lengths and passes them on in one call. Text that is no number counts as 0,
// and the rest is cut to 0 to 100. The fields count from 1 but the array from 0, hence j - 1.
void Tlinien_form::strichlaengen_uebernehmen(int muster)
{
    std::array<double, 12> l{};
    for (int j = 1; j <= 12; ++j) {
        const auto w = platform::zahl_lesen(abstand[size_t(j)]->text());
        l[size_t(j - 1)] = w ? std::clamp(*w, 0.0, 100.0) : 0.0;
    }
    render::strichlaengen_setzen(muster, l);
    platform::oberflaeche().linienstile_neu_zeichnen();
}

void Tlinien_form::umbenennen()
{
    const bool einfach = einfach_aktiv();
    QComboBox* liste = einfach ? ComboBox1 : namen;
    // Read before the name dialog opens, because the return to this window can run aktivieren,
    // which sets the lists back to their first entry. The new name must still go to the pattern
    // the user chose.
    const int i = liste->currentIndex();
    if (i < 0) return;
    namensdialog->setWindowTitle(QStringLiteral("Linienstil-Namen ändern"));
    namensdialog->Label1->setText(QStringLiteral("Name für Linienstil:"));
    namensdialog->name_bereinigen = false;
    namensdialog->leeren = false;
    namensdialog->schraffurname_neu->setText(liste->currentText());
    if (namensdialog->exec() == QDialog::Accepted) {
        const QString n = namensdialog->schraffurname_neu->text();
        // The simple names follow the 20 complex ones: the fourth entry (i = 3) is name 24 on the
        // simple tab and name 4 on the complex one. The name is stored as typed, even when it is
        // empty.
        dateiwerte.linienstilnamen[size_t(einfach ? 21 + i : 1 + i)] = n;
        const QSignalBlocker sperre(liste);
        liste->setItemText(i, n);
        platform::oberflaeche().linienstile_neu_zeichnen();
    }
    // Also runs after a cancelled dialog, so the settings made above do not linger for its next
    // use.
    namensdialog->zuruecksetzen();
    vorschau_zeichnen();
}

// Asks first only when the drawing has objects, since those may use the patterns about to be
// replaced. Up to the existence test each way out leaves the tables untouched. After loading,
// "A&bbrechen" goes back to the loaded patterns and no longer to the earlier ones.
void Tlinien_form::laden()
{
    if (pw.objektanzahl > 0 &&
        platform::meldung(QStringLiteral("Laden neuer Linienmuster überschreibt die vorhandenen selbstdefinierten "
                                         "Linienmuster in der Zeichnung! Fortfahren?"),
                          platform::Meldungsart::warnung, platform::Knoepfe::ja_nein) != platform::Antwort::ja)
        return;
    const QString datei =
        panelanschluesse().datei_oeffnen(QStringLiteral("Linienmuster laden"), QStringLiteral("Linienmuster (*.dlm)"), QString());
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return;
    pw.linienmusterdatei = datei;
    if (!files::linienmusterdatei_lesen(datei))
        platform::meldung(QStringLiteral("Die Datei \"%1\" ist keine Linienmusterdatei.").arg(QFileInfo(datei).fileName()),
                          platform::Meldungsart::warnung);
    // Shown anew: the copy now holds the loaded patterns.
    kopie_nehmen();
    anzeigen();
    platform::oberflaeche().linienstile_neu_zeichnen();
}

void Tlinien_form::speichern()
{
    QString datei = panelanschluesse().datei_speichern(QStringLiteral("Linienmuster speichern"),
                                                       QStringLiteral("Linienmuster (*.dlm)"), QString());
    if (datei.isEmpty()) return;
    // Only a name without a suffix gets one: "muster" becomes "muster.dlm", while "muster.txt"
    // stays as it is.
    if (QFileInfo(datei).suffix().isEmpty()) datei += QStringLiteral(".dlm");
    pw.linienmusterdatei = datei;
    QString grund;
    if (!files::linienmusterdatei_schreiben(datei, &grund))
        platform::meldung(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2")
                              .arg(QFileInfo(datei).fileName(), grund),
                          platform::Meldungsart::fehler);
}

} // namespace fenster
