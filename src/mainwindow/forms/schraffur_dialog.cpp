/*
 * Lets the user choose, edit, create and delete hatches, draws their preview, and lists hatches a
 * drawing lacks. One hatch object is the working copy behind the controls: six directions of five
 * lines each, with one direction shown at a time. Showing a direction copies it into the controls.
 * Leaving a tab, changing a line or pressing OK copies the controls back, and only then may the
 * copy be stored or another direction be shown. The remembered direction says which one the
 * controls belong to; 0 counts as 1. A flag with a name marks the hatch made since the dialog
 * opened, which may be stored despite a protected name and is offered for deletion on cancel.
 */
#include "mainwindow/forms/schraffur_dialog.h"

#include "files/einstellungen.h"
#include "files/flaechenvorgaben.h"
#include "files/ini_zugriff.h"
#include "files/schraffurdateien.h"
#include "forms/fspin.h"
#include "forms/linienstilliste.h"
#include "mainwindow/panel_attribute.h"
#include "mainwindow/stiftlisten.h"
#include "model/elementzugriff.h"
#include "model/programmwerte.h"
#include "model/schraffurname.h"
#include "platform/canvas.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "platform/oberflaeche.h"
#include "platform/stringtabelle.h"
#include "platform/system.h"
#include "render/renderwerte.h"
#include "render/schraffurzeichner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace fenster {

using model::pw;

namespace {

// These two titles stand in when the string table gives no text for 8016 and 8017.
const QString vorschau_100 = QStringLiteral(" Vorschau (1:100) ");
const QString vorschau_1 = QStringLiteral(" Vorschau (1:1) ");

// An empty table entry counts as missing and gives way to the text passed in.
QString systemtext(int nummer, const QString& ersatz)
{
    const QString t = platform::stringtabelle(nummer);
    return t.isEmpty() ? ersatz : t;
}

// Holds no hatch of its own: each paint reads the dialog's current hatch, tab and check box, so a
// plain update() is enough after a change. The dialog must outlive it, which holds because it is
// created as the dialog's descendant.
class Tvorschaubox : public QWidget {
public:
    Tvorschaubox(Tschraffur_dlg* dlg, QWidget* eltern) : QWidget(eltern), dlg_(dlg)
    {
        setObjectName(QStringLiteral("vorschau_paintbox"));
        setMinimumSize(160, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int d = dlg_->TabControl1->currentIndex() + 1;
        p.drawImage(0, 0, schraffurvorschau(dlg_->aktuelle_schraffur, width(), height(),
                                            dlg_->Kombination->isChecked(), d));
    }

private:
    Tschraffur_dlg* dlg_;
};

} // namespace

// Turns a line style number into its row in the style list. 41 and 42 are tested before the wider
// range because they sit apart at rows 80 and 81, between 119 (row 79) and 120 (row 82). 31 gives
// row 30 and 71 gives row 31. Numbers from 32 to 40 come out negative and end at row 0.
int schraffurstil_index(int s)
{
    int i;
    if (s <= 31)
        i = s - 1;
    else if (s == 41 || s == 42)
        i = s + 39;
    else if (s <= 119)
        i = s - 40;
    else
        i = s - 38;
    // Keeps the row inside the list whatever byte the hatch carried; 0, for example, gives -1 and
    // then 0.
    return std::clamp(i, 0, stilanzahl - 1);
}

// The hatch stores a style as one less than its number, so this takes 1 off and richtung_anzeigen
// adds it again before asking for the row. The result is not negative.
int schraffurstil_byte(int index) { return std::max(0, linienstil_aus_index(index) - 1); }

// The hatch renderer takes its polygon, target size and switches from global values, not from
// parameters. So the globals are saved, set for the preview, and put back after drawing. A value
// newly changed here must join both the saving and the restoring part, or the drawing window would
// go on with preview settings. There must be no early return in between.
QImage schraffurvorschau(const render::TMBSchraffur& s, int breite, int hoehe, bool kombiniert, int richtung)
{
    // A size of 0 would give a null image that cannot be painted on, so each side is at least one
    // pixel.
    QImage bild(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32);
    bild.fill(Qt::white);
    auto& r = render::renderwerte;
    const uint8_t alt_kombiniert = r.schraffurvorschau_kombiniert, alt_richtung = r.schraffurvorschau_richtung;
    const uint8_t alt_schalter = pw.sichtbar_stiftbreiten;
    const double zb = pw.zielbreite, zh = pw.zielhoehe, zoom = pw.zeichenzoom;
    double px[5], py[5];
    for (int i = 0; i < 5; ++i) {
        px[i] = pw.polygonpunkte_x[i + 1];
        py[i] = pw.polygonpunkte_y[i + 1];
    }
    // The outline is a closed rectangle whose fifth point repeats the first. For 160 by 120 it
    // runs (0,0), (160,0), (160,120), (0,120), (0,0). The global arrays are filled from index 1,
    // hence the i + 1.
    const double x[] = {0, double(breite), double(breite), 0, 0};
    const double y[] = {0, 0, double(hoehe), double(hoehe), 0};
    for (int i = 0; i < 5; ++i) {
        pw.polygonpunkte_x[i + 1] = x[i];
        pw.polygonpunkte_y[i + 1] = y[i];
    }
    pw.zielbreite = breite;
    pw.zielhoehe = hoehe;
    // A fixed zoom keeps the preview independent of the drawing's current zoom.
    pw.zeichenzoom = 0.2;
    pw.sichtbar_stiftbreiten = 1;
    r.schraffurvorschau_kombiniert = kombiniert ? 1 : 0;
    r.schraffurvorschau_richtung = uint8_t(std::clamp(richtung, 1, 6));
    {
        // The inner block ends the canvas before the globals are restored and the image is
        // returned.
        platform::Canvas c(bild, platform::Zielart::schraffurvorschau);
        render::schraffur_zeichnen(c, s, platform::clSchwarz, 5);
    }
    for (int i = 0; i < 5; ++i) {
        pw.polygonpunkte_x[i + 1] = px[i];
        pw.polygonpunkte_y[i + 1] = py[i];
    }
    pw.zielbreite = zb;
    pw.zielhoehe = zh;
    pw.zeichenzoom = zoom;
    pw.sichtbar_stiftbreiten = alt_schalter;
    r.schraffurvorschau_kombiniert = alt_kombiniert;
    r.schraffurvorschau_richtung = alt_richtung;
    return bild;
}

// ---- Tschraffur_name ----

Tschraffur_name::Tschraffur_name(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("schraffur_name"));
    auto* haupt = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    schraffurname_neu = new QLineEdit(this);
    schraffurname_neu->setObjectName(QStringLiteral("schraffurname_neu"));
    schraffurname_neu->setMaxLength(60);
    haupt->addWidget(Label1);
    haupt->addWidget(schraffurname_neu);
    auto* k = new QHBoxLayout;
    ok_button = new QPushButton(QStringLiteral("&OK"), this);
    ok_button->setDefault(true);
    abbrechen_button = new QPushButton(QStringLiteral("Abbrechen"), this);
    k->addStretch();
    k->addWidget(ok_button);
    k->addWidget(abbrechen_button);
    haupt->addLayout(k);
    connect(ok_button, &QPushButton::clicked, this, [this] {
        // The cleaned name is written back into the field because the caller reads it from there
        // after accept. Cleaning can leave it empty, so the caller has to test for that.
        if (name_bereinigen) {
            QString n = schraffurname_neu->text().trimmed();
            model::clrschraffurbezeichnung(n);
            schraffurname_neu->setText(n);
        }
        accept();
    });
    connect(abbrechen_button, &QPushButton::clicked, this, &QDialog::reject);
    zuruecksetzen();
}

// Puts title, label and both switches back to the case of a new hatch. neue_schraffur calls it
// before each run because the one dialog object is used again and again.
void Tschraffur_name::zuruecksetzen()
{
    setWindowTitle(QStringLiteral("Neue Schraffur"));
    Label1->setText(QStringLiteral("Name  für neue Schraffur:"));
    name_bereinigen = true;
    leeren = true;
}

void Tschraffur_name::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // With leeren off, a text put into the field before showing survives.
    if (leeren) schraffurname_neu->clear();
    fenster::feld_fokussieren(schraffurname_neu);
}

// ---- Tschraffur_dlg ----

Tschraffur_dlg::Tschraffur_dlg(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("schraffur_dlg"));
    setWindowTitle(QStringLiteral("Schraffuren"));
    aktuelle_schraffur.inidatei_setzen(platform::programmordner() + QStringLiteral("Schraffur.ini"));
    auto* haupt = new QVBoxLayout(this);

    auto* kopf = new QHBoxLayout;
    bezeichnung_combo = new QComboBox(this);
    bezeichnung_combo->setObjectName(QStringLiteral("bezeichnung_combo"));
    bezeichnung_combo->setMinimumWidth(220);
    kopf->addWidget(bezeichnung_combo, 1);
    speichern_button = new QPushButton(QStringLiteral("Schraffur erstellen"), this);
    speichern_button->setToolTip(QStringLiteral("Neue Schraffur erstellen"));
    Button1 = new QPushButton(QStringLiteral("Neu aus aktueller"), this);
    Button1->setToolTip(QStringLiteral("Neue Schraffur aus aktueller Schraffur erstellen"));
    loeschen_button = new QPushButton(QStringLiteral("Schraffur löschen..."), this);
    loeschen_button->setToolTip(QStringLiteral("Schraffur löschen"));
    for (QPushButton* b : {speichern_button, Button1, loeschen_button}) kopf->addWidget(b);
    haupt->addLayout(kopf);

    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // Tab index 0 to 5 stands for direction 1 to 6, so conversions between them add or subtract 1.
    for (int i = 1; i <= 6; ++i) TabControl1->addTab(QStringLiteral("Muster %1").arg(i));
    haupt->addWidget(TabControl1);

    auto* mitte = new QHBoxLayout;
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Winkel:"), this), 0, 0);
    richtung_combo = new QComboBox(this);
    richtung_combo->setObjectName(QStringLiteral("richtung_combo"));
    richtung_combo->setEditable(true);
    // Offers 0 to 165 degrees in steps of 15, twelve entries. The field is editable, so other
    // whole numbers can be typed too.
    for (int w = 0; w <= 165; w += 15) richtung_combo->addItem(QString::number(w));
    raster->addWidget(richtung_combo, 0, 1);
    // The control arrays are used from index 1, matching the numbering of the lines in the hatch;
    // slot 0 stays unused.
    for (int n = 1; n <= 5; ++n) {
        auto* l = new QCheckBox(QStringLiteral("Linie %1").arg(n), this);
        l->setObjectName(QStringLiteral("Linie%1").arg(n));
        auto* a = new TFSpinEdit(this);
        a->setObjectName(QStringLiteral("abstand%1").arg(n));
        a->setMinValue(0.1f);
        a->setMaxValue(10000);
        a->setIncrement(0.5f);
        a->setPrecision(1);
        a->setValue(5.0f);
        auto* art = new QComboBox(this);
        art->setObjectName(QStringLiteral("Art%1").arg(n));
        linienstilliste_fuellen(art);
        auto* st = new QComboBox(this);
        st->setObjectName(QStringLiteral("Stiftdicke%1").arg(n));
        // The entries start at pen 0, so the row in the list is also the pen number stored in the
        // line.
        for (int i = 0; i <= model::stiftanzahl; ++i) st->addItem(stifteintrag(i));
        Linie[size_t(n)] = l;
        abstand[size_t(n)] = a;
        Art[size_t(n)] = art;
        Stiftdicke[size_t(n)] = st;
        raster->addWidget(l, n, 0);
        raster->addWidget(a, n, 1);
        raster->addWidget(new QLabel(QStringLiteral("mm"), this), n, 2);
        raster->addWidget(art, n, 3);
        raster->addWidget(st, n, 4);
        // Connected only after the row has been filled: the first addItem already changes the
        // current index, and Linie1Click reads all five rows, which do not exist yet. The check
        // box uses clicked, which setChecked from code does not emit, but the two lists also
        // report changes made by code. The fuellen flag catches those.
        connect(l, &QCheckBox::clicked, this, [this] { Linie1Click(); });
        connect(a, &TFSpinEdit::verlassen, this, [this] { Linie1Click(); });
        connect(a, &TFSpinEdit::OnUpDownClick, this, [this] { Linie1Click(); });
        connect(art, &QComboBox::currentIndexChanged, this, [this] { Linie1Click(); });
        connect(st, &QComboBox::currentIndexChanged, this, [this] { Linie1Click(); });
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Linienabstände maßstabsabhängig"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    raster->addWidget(CheckBox1, 6, 0, 1, 5);
    mitte->addLayout(raster);

    vorschau_group = new QGroupBox(vorschau_1, this);
    vorschau_group->setObjectName(QStringLiteral("vorschau_group"));
    auto* vg = new QVBoxLayout(vorschau_group);
    vorschau_paintbox = new Tvorschaubox(this, vorschau_group);
    vg->addWidget(vorschau_paintbox, 1);
    Kombination = new QCheckBox(QStringLiteral("Muster kombiniert darstellen"), vorschau_group);
    Kombination->setObjectName(QStringLiteral("Kombination"));
    Kombination->setChecked(true);
    vg->addWidget(Kombination);
    mitte->addWidget(vorschau_group, 1);
    haupt->addLayout(mitte);

    auto* code = new QHBoxLayout;
    code->addWidget(new QLabel(QStringLiteral("Individueller Schraffurcode:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    code->addWidget(Edit1);
    Button2 = new QPushButton(QStringLiteral("Ändern"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    code->addWidget(Button2);
    code->addStretch();
    haupt->addLayout(code);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok_button = new QPushButton(QStringLiteral("&OK"), this);
    ok_button->setDefault(true);
    abbrechen_button = new QPushButton(QStringLiteral("A&bbrechen"), this);
    hilfe_button = new QPushButton(QStringLiteral("&Hilfe"), this);
    for (QPushButton* b : {ok_button, abbrechen_button, hilfe_button}) knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    TFSpinEdit::als_abbrechen_markieren(abbrechen_button);

    namensdialog = new Tschraffur_name(this);

    connect(bezeichnung_combo, &QComboBox::activated, this, [this] { bezeichnung_comboClick(); });
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
    connect(richtung_combo, &QComboBox::activated, this, [this] { Linie1Click(); });
    connect(richtung_combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { Linie1Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Kombination, &QCheckBox::clicked, this, [this] { vorschau_neu(); });
    connect(speichern_button, &QPushButton::clicked, this, [this] { speichern_buttonClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(loeschen_button, &QPushButton::clicked, this, [this] { loeschen_buttonClick(); });
    connect(ok_button, &QPushButton::clicked, this, [this] { ok_buttonClick(); });
    connect(abbrechen_button, &QPushButton::clicked, this, [this] { abbrechen_buttonClick(); });
    // Closes through the base class, so the deletion question of abbrechen_buttonClick is not
    // asked here.
    connect(hilfe_button, &QPushButton::clicked, this, [this] {
        platform::oberflaeche().hilfe_zeigen(528);
        QDialog::reject();
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        // While the field is locked the button starts the editing and must stay enabled, so its
        // length is checked only once it is unlocked. Whether the eight characters are digits is
        // tested in Button2Click.
        if (!Edit1->isReadOnly()) Button2->setEnabled(Edit1->text().size() == 8);
    });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    schraffurliste_fuellen();
}

// Hatches are addressed by name, "()" and code: "Beton" with code 12345678 gives
// "Beton()12345678". Without a chosen entry the result is empty, and callers test that before
// loading.
QString Tschraffur_dlg::gewaehlte_schraffur() const
{
    const QString n = bezeichnung_combo->currentText();
    return n.isEmpty() ? QString() : n + QStringLiteral("()") + pw.schraffurkennzahl;
}

void Tschraffur_dlg::schraffurliste_fuellen()
{
    // Signals stay off while the list is rebuilt, so the intermediate states do not reach any
    // handler.
    const QSignalBlocker sperre(bezeichnung_combo);
    bezeichnung_combo->clear();
    bezeichnung_combo->addItems(files::schraffurnamen());
    int index = 0;
    const QString pfad = files::ini_dateiname();
    if (!pfad.isEmpty())
        index = files::TEinstellungsdatei(pfad).ganz(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), 0);
    // The setting holds a position in the list, not a name. If it lies outside, say 7 with five
    // hatches, nothing is selected and the working copy keeps what it had.
    bezeichnung_combo->setCurrentIndex(index >= 0 && index < bezeichnung_combo->count() ? index : -1);
    if (!gewaehlte_schraffur().isEmpty()) aktuelle_schraffur.laden(gewaehlte_schraffur());
    // Without the block, moving the tab would run TabControl1Change, which would copy the controls
    // of the previous hatch into the one just loaded.
    const QSignalBlocker tabsperre(TabControl1);
    TabControl1->setCurrentIndex(0);
    richtung = 0;
}

// The dialog object lives on between uses, so each showing brings the code field back to its
// locked state, drops the mark of a newly made hatch and starts again at direction 1.
void Tschraffur_dlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Edit1->setText(pw.schraffurkennzahl);
    Edit1->setReadOnly(true);
    Button2->setText(QStringLiteral("Ändern"));
    Button2->setEnabled(true);
    for (int n = 1; n <= 5; ++n) {
        // The pen texts are renewed in place, which keeps the chosen row; clearing and refilling
        // the list would lose it.
        const QSignalBlocker sperre(Stiftdicke[size_t(n)]);
        for (int i = 0; i <= model::stiftanzahl; ++i) Stiftdicke[size_t(n)]->setItemText(i, stifteintrag(i));
    }
    // The fill panel may have chosen another hatch since: the list and the
    // current hatch are always taken afresh.
    schraffurliste_fuellen();
    neue_schraffur_offen = false;
    Kombination->setChecked(true);
    richtung = 1;
    richtung_anzeigen(1, !files::schraffur_geschuetzt(bezeichnung_combo->currentText()));
    ok_button->setFocus();
}

// Copies direction d of the working copy into the controls and locks them unless aktiv is set.
// Unsaved control contents are overwritten, so callers run richtung_uebernehmen first where these
// still count.
void Tschraffur_dlg::richtung_anzeigen(int d, bool aktiv)
{
    d = std::clamp(d, 1, 6);
    // Setting the lists fires Linie1Click while later rows still show the old direction. Without
    // this flag those old values would be written into the hatch.
    fuellen = true;
    const render::Tschraffurrichtung& r = aktuelle_schraffur.richtungen[size_t(d)];
    CheckBox1->setChecked(aktuelle_schraffur.massstab == 1);
    vorschau_group->setTitle(aktuelle_schraffur.massstab == 1 ? systemtext(8016, vorschau_100)
                                                              : systemtext(8017, vorschau_1));
    richtung_combo->setEditText(QString::number(r.winkel));
    for (int n = 1; n <= 5; ++n) {
        const render::Tschraffurlinie& l = r.linien[size_t(n)];
        Linie[size_t(n)]->setChecked(l.aktiv == 1);
        abstand[size_t(n)]->setText(platform::zahl_als_text(l.abstand));
        Art[size_t(n)]->setCurrentIndex(schraffurstil_index(l.stil + 1));
        Stiftdicke[size_t(n)]->setCurrentIndex(std::clamp<int>(l.stift, 0, model::stiftanzahl));
    }
    // The enabled state also serves as memory: TabControl1Change and CheckBox1Click read it from
    // Linie[1] to keep the lock when they show a direction. Linie[1] must therefore always be
    // switched together with the rest.
    for (QWidget* w : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(richtung_combo)}) w->setEnabled(aktiv);
    for (int n = 1; n <= 5; ++n)
        for (QWidget* w : {static_cast<QWidget*>(Linie[size_t(n)]), static_cast<QWidget*>(abstand[size_t(n)]),
                           static_cast<QWidget*>(Art[size_t(n)]), static_cast<QWidget*>(Stiftdicke[size_t(n)])})
            w->setEnabled(aktiv);
    vorschau_neu();
    fuellen = false;
}

// Copies the controls into direction d of the working copy; nothing is written to disk. The angle
// is checked before anything is changed, so false means the hatch is untouched and the user has
// already seen the message. The scale check box is not read here; CheckBox1Click handles it.
bool Tschraffur_dlg::richtung_uebernehmen(int d)
{
    d = std::clamp(d, 1, 6);
    bool ok = false;
    const qlonglong winkel = richtung_combo->currentText().trimmed().toLongLong(&ok);
    if (!ok || winkel < INT32_MIN || winkel > UINT32_MAX) {
        platform::meldung(QStringLiteral("\"%1\" ist kein gültiger ganzzahliger Wert.").arg(richtung_combo->currentText()),
                          platform::Meldungsart::fehler);
        return false;
    }
    render::Tschraffurrichtung& r = aktuelle_schraffur.richtungen[size_t(d)];
    // Negative angles are accepted and wrap into the unsigned range: -45 becomes 4294967251. The
    // test above rejects whatever does not fit 32 bits.
    r.winkel = uint32_t(int64_t(winkel));
    for (int n = 1; n <= 5; ++n) {
        render::Tschraffurlinie& l = r.linien[size_t(n)];
        l.aktiv = Linie[size_t(n)]->isChecked() ? 1 : 0;
        const auto w = platform::zahl_lesen(abstand[size_t(n)]->text());
        // Unlike the angle, a bad distance is corrected without a message: unreadable or infinite
        // input becomes 0.1.
        double a = w && std::isfinite(*w) ? *w : 0.1;
        a = std::clamp(a, 0.0, 1000.0);
        // Rounds to tenths and never goes below 0.1, so no line gets a distance of zero. 12.34
        // becomes 12.3, 0.04 rounds to 0 and becomes 0.1, and 1250 was already cut to 1000. The
        // field then gets the value that is really stored.
        a = std::max(0.1, std::round(a * 10) / 10);
        abstand[size_t(n)]->setText(platform::zahl_als_text(a));
        l.abstand = a;
        l.stil = uint8_t(schraffurstil_byte(Art[size_t(n)]->currentIndex()));
        // A list without a selection reports -1, which would turn into 255 as a byte; it is stored
        // as pen 0.
        l.stift = uint8_t(std::max(0, Stiftdicke[size_t(n)]->currentIndex()));
    }
    return true;
}

// Scales the lines of all six directions, inactive ones included, so that switching a line on
// later shows it in the right unit.
void Tschraffur_dlg::abstaende_multiplizieren(double faktor)
{
    // Written as a negated comparison so that NaN is caught as well as zero and negative factors;
    // the distances then stay as they are.
    if (!(faktor > 0)) faktor = 1;
    for (int d = 1; d <= 6; ++d)
        for (int n = 1; n <= 5; ++n) aktuelle_schraffur.richtungen[size_t(d)].linien[size_t(n)].abstand *= faktor;
}

// Only requests a repaint; Qt merges several requests into one and paints later from the state
// reached by then.
void Tschraffur_dlg::vorschau_neu() { vorschau_paintbox->update(); }

// Writes the working copy to its file. True also covers the cases where there is nothing to write,
// so callers may simply go on; false comes only after a failed write whose message has been shown.
bool Tschraffur_dlg::speichern()
{
    // Standard hatches are not written back: their controls are locked anyway.
    // A hatch the user just made under such a name is his until OK.
    QString name = aktuelle_schraffur.name;
    // The protection list knows bare names, so the code is cut off: "Beton()12345678" is looked up
    // as "Beton".
    if (const int code = name.indexOf(QStringLiteral("()")); code >= 0) name.truncate(code);
    const bool eben_erstellt = neue_schraffur_offen && name == neue_schraffur_name;
    if (!eben_erstellt && files::schraffur_geschuetzt(name)) return true;
    // Nothing loaded yet (an empty folder): there is no hatch to write.
    if (aktuelle_schraffur.name.isEmpty() || aktuelle_schraffur.name == render::TMBSchraffur().name) return true;
    QString fehler;
    if (!aktuelle_schraffur.speichern(&fehler)) {
        platform::meldung(fehler, platform::Meldungsart::fehler);
        return false;
    }
    return true;
}

// The list already shows the new entry here while the working copy still holds the old hatch. The
// old one is therefore stored under its own name, not the list's, before laden replaces it.
// Picking the same entry again loads it anew without storing.
void Tschraffur_dlg::bezeichnung_comboClick()
{
    const QString neu = gewaehlte_schraffur();
    if (aktuelle_schraffur.name != neu) {
        if (richtung_uebernehmen(richtung)) speichern();
    }
    aktuelle_schraffur.laden(neu);
    {
        const QSignalBlocker sperre(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    richtung = 0;
    richtung_anzeigen(1, !files::schraffur_geschuetzt(bezeichnung_combo->currentText()));
}

// The tab has already moved when this runs, but the controls still show the old direction, which
// richtung remembers. Going from tab 1 to tab 3, the controls go into direction 1 first, then
// richtung becomes 3 and that direction is shown.
void Tschraffur_dlg::TabControl1Change()
{
    if (!richtung_uebernehmen(richtung)) {
        // With an invalid angle the tab goes back to the direction still shown. Signals are
        // blocked so that this does not call the handler again and repeat the message.
        const QSignalBlocker sperre(TabControl1);
        TabControl1->setCurrentIndex(std::max(richtung, 1) - 1);
        return;
    }
    richtung = TabControl1->currentIndex() + 1;
    richtung_anzeigen(richtung, Linie[1]->isEnabled());
}

void Tschraffur_dlg::Linie1Click()
{
    if (fuellen) return;
    if (richtung_uebernehmen(TabControl1->currentIndex() + 1)) vorschau_neu();
}

// The scale setting belongs to the whole hatch, so the distances of all directions are converted.
// Switching on turns 5 into 500, switching off turns 500 back into 5.
void Tschraffur_dlg::CheckBox1Click()
{
    if (fuellen) return;
    // The fields must be taken over before the conversion; afterwards their old texts would
    // overwrite the converted distances of the shown direction.
    if (!richtung_uebernehmen(TabControl1->currentIndex() + 1)) return;
    const bool an = CheckBox1->isChecked();
    aktuelle_schraffur.massstab = an ? 1 : 0;
    abstaende_multiplizieren(an ? 100 : 0.01);
    richtung_anzeigen(TabControl1->currentIndex() + 1, Linie[1]->isEnabled());
}

// Stores the current hatch, asks for a name and creates the new one at once on disk, either from
// the working copy or from default contents. Cancelling the name dialog, or giving an empty or
// existing name, leaves the current hatch in place.
void Tschraffur_dlg::neue_schraffur(bool aus_aktueller)
{
    // An empty selection is refused only while there are entries. With an empty list the first
    // hatch can still be made, and there is nothing to store beforehand.
    if (bezeichnung_combo->currentText().isEmpty() && bezeichnung_combo->count() > 0) return;
    if (bezeichnung_combo->count() > 0) {
        if (!richtung_uebernehmen(richtung)) return;
        speichern();
    }
    namensdialog->zuruecksetzen();
    if (namensdialog->exec() != QDialog::Accepted) return;
    const QString name = namensdialog->schraffurname_neu->text();
    if (name.isEmpty()) return;
    // A new hatch never takes the file of one that exists.
    if (files::schraffur_vorhanden(name)) {
        platform::meldung(QStringLiteral("Eine Schraffur mit dem Namen \"%1\" gibt es bereits.").arg(name),
                          platform::Meldungsart::warnung);
        return;
    }
    if (aus_aktueller)
        aktuelle_schraffur.name_setzen(name);
    else
        aktuelle_schraffur.zuruecksetzen(name);
    const bool war_offen = neue_schraffur_offen;
    const QString war_name = neue_schraffur_name;
    // The mark must be set before speichern, which would otherwise skip a protected name without
    // writing and still return true. If writing fails, the previous mark comes back so that
    // cancelling does not look for a hatch that was not made.
    neue_schraffur_offen = true;
    neue_schraffur_name = name;
    if (!speichern()) {
        neue_schraffur_offen = war_offen;
        neue_schraffur_name = war_name;
        return;
    }
    {
        const QSignalBlocker sperre(bezeichnung_combo);
        bezeichnung_combo->clear();
        bezeichnung_combo->addItems(files::schraffurnamen());
        bezeichnung_combo->setCurrentIndex(bezeichnung_combo->findText(name));
        const QSignalBlocker tabsperre(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    aktuelle_schraffur.laden(gewaehlte_schraffur());
    richtung = 0;
    // Unlocked even under a protected name, since the user has just made this hatch.
    richtung_anzeigen(1, true);
}

void Tschraffur_dlg::speichern_buttonClick() { neue_schraffur(false); }
void Tschraffur_dlg::Button1Click() { neue_schraffur(true); }

// Works on the entry chosen in the list, after a confirmation, then loads the first remaining
// hatch. abbrechen_buttonClick uses it too and so has to select the entry first.
void Tschraffur_dlg::loeschen_buttonClick()
{
    const QString name = bezeichnung_combo->currentText();
    if (name.isEmpty()) return;
    // Only the hatch made while the dialog is open escapes the protection.
    const bool eben_erstellt = neue_schraffur_offen && name == neue_schraffur_name;
    if (!eben_erstellt && files::schraffur_geschuetzt(name)) {
        platform::meldung(systemtext(3001, QStringLiteral("Standard-Schraffuren können nicht gelöscht werden")),
                          platform::Meldungsart::warnung);
        return;
    }
    if (platform::meldung(QStringLiteral("Soll die aktuelle Schraffur wirklich gelöscht werden?"),
                          platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein) != platform::Antwort::ja)
        return;
    aktuelle_schraffur.loeschen(name);
    {
        const QSignalBlocker sperre(bezeichnung_combo);
        bezeichnung_combo->removeItem(bezeichnung_combo->currentIndex());
        // The list then shows its first entry, not the deleted one's neighbour.
        bezeichnung_combo->setCurrentIndex(bezeichnung_combo->count() > 0 ? 0 : -1);
        const QSignalBlocker tabsperre(TabControl1);
        TabControl1->setCurrentIndex(0);
    }
    if (!gewaehlte_schraffur().isEmpty()) aktuelle_schraffur.laden(gewaehlte_schraffur());
    richtung = 0;
    richtung_anzeigen(1, !files::schraffur_geschuetzt(bezeichnung_combo->currentText()));
    neue_schraffur_offen = false;
}

// Invalid input or a failed write returns early and leaves the dialog open with the input kept.
void Tschraffur_dlg::ok_buttonClick()
{
    if (!richtung_uebernehmen(richtung)) return;
    if (!speichern()) return;
    neue_schraffur_offen = false;
    // The chosen hatch becomes the default of the fill panel and the tools.
    const QString pfad = files::ini_dateiname();
    // Stores the position that schraffurliste_fuellen reads at the next showing; without a
    // selection the old default stays.
    if (!pfad.isEmpty() && bezeichnung_combo->currentIndex() >= 0)
        files::TEinstellungsdatei(pfad).ganz_schreiben(QStringLiteral("Schraffuren"), QStringLiteral("Standard"),
                                                       bezeichnung_combo->currentIndex());
    if (pw.auswahl_vorhanden && pw.attributwechsel_aktiv == 0 && bezeichnung_combo->currentIndex() >= 0) {
        model::auswahl_schraffurname_setzen();
        platform::oberflaeche().neu_zeichnen();
    }
    liste_uebernommen();
    accept();
}

// Offers the hatch made in this session for deletion. The user may answer no and keep it; the
// dialog closes either way.
void Tschraffur_dlg::abbrechen_buttonClick()
{
    if (neue_schraffur_offen) {
        const QSignalBlocker sperre(bezeichnung_combo);
        const int i = bezeichnung_combo->findText(neue_schraffur_name);
        if (i >= 0) {
            bezeichnung_combo->setCurrentIndex(i);
            loeschen_buttonClick();
        }
        neue_schraffur_offen = false;
    }
    // The base class must be named: reject() is overridden below to call this method, and a plain
    // call would recurse without end.
    QDialog::reject();
}

// Escape and the window's close button reach QDialog through reject(), so they get the same
// treatment of a new hatch as the cancel button.
void Tschraffur_dlg::reject() { abbrechen_buttonClick(); }

// One button with two roles, told apart by the field's lock. The first click unlocks the field and
// disables the button until eight characters are present; the second checks and applies the code.
void Tschraffur_dlg::Button2Click()
{
    if (Edit1->isReadOnly()) {
        Edit1->setReadOnly(false);
        Button2->setText(QStringLiteral("OK (Erfordert Neustart)"));
        Button2->setEnabled(false);
        fenster::feld_fokussieren(Edit1);
        return;
    }
    const QString neu = Edit1->text();
    // The code becomes part of every file name: only eight digits go.
    if (!render::schraffurkennzahl_gueltig(neu)) {
        platform::meldung(QStringLiteral("Der Schraffurcode muss aus acht Ziffern bestehen."),
                          platform::Meldungsart::warnung);
        return;
    }
    Edit1->setReadOnly(true);
    Button2->setText(QStringLiteral("Ändern"));
    const QString alt = pw.schraffurkennzahl;
    if (neu == alt) return;
    // gewaehlte_schraffur appends the code to the names it loads, so the files and the code have
    // to change together. An unchanged code has returned before this and causes neither renaming
    // nor a restart.
    files::schraffurdateien_umbenennen(alt, neu);
    render::schraffurkennzahl_setzen(neu);
    QDialog::reject();
    neustart();
}

// ---- Tschraffurfehler ----

Tschraffurfehler::Tschraffurfehler(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("schraffurfehler"));
    setWindowTitle(QStringLiteral("Fehlende Schraffuren"));
    auto* haupt = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    haupt->addWidget(Label1);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    haupt->addWidget(ListBox1);
    // The literals are plain char strings with umlauts, hence the explicit UTF-8 conversion. Each
    // piece becomes a label of its own and so a line of its own.
    for (const char* z : {"Falls diese Zeichnung ursprünglich mit einer Programmversion vor 4.0",
                          "erstellt wurde, kopieren Sie bitte die Datei schraffur.ini der alten Version",
                          "in das Startverzeichnis dieses Programms und starten Sie dann das ", "Programm neu.",
                          "Sollte dies nicht den gewünschten Erfolg bringen, legen Sie bitte ",
                          "Schraffuren mit den entsprechenden Namen im Dialog \"Schraffuren.\"", "neu an.",
                          "Sie können auch im Dialog \"Eigenschaften ersetzen\" die fehlenden",
                          "Schraffuren durch vorhandene Schraffuren ersetzen."})
        haupt->addWidget(new QLabel(QString::fromUtf8(z), this));
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    haupt->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Clears the list first, so the dialog can be filled repeatedly without old names remaining.
void Tschraffurfehler::fuellen(const QString& text, const QStringList& namen)
{
    Label1->setText(text);
    ListBox1->clear();
    for (QString n : namen) {
        // The names without their code.
        const qsizetype k = n.indexOf(QStringLiteral("()"));
        // "Beton()12345678" is listed as "Beton"; a name without the brackets stays whole.
        if (k >= 0) n = n.left(k);
        ListBox1->addItem(n);
    }
}

} // namespace fenster
