/*
 * Builds and runs the dimension settings dialog, which edits either the program's settings, the
 * selected dimensions or one picked dimension. Tables tie object names to members of
 * `Tdialogwerte`; the constructor creates the controls from them, `werte_zeigen` fills the
 * controls and `werte` reads them back. A value can be undetermined: a grey field, a half-checked
 * box or a list without a choice means that it is to be left alone. `einzeln_bearbeiten` is called
 * after construction and adds a box with the properties of the one dimension. Number fields must
 * pass `zahlfelder_pruefen` before `werte` is read, because `werte` skips unreadable text
 * silently.
 */
#include "measure/forms/vermassung_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/fspin.h"
#include "forms/linienstilliste.h"
#include "model/berechnungen.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/schriftfamilien.h"
#include "platform/system.h"
#include "platform/zahleingabe.h"
#include "platform/waechter.h"
#include <algorithm>
#include <cmath>
#include <tuple>

using messen::Tdialogwerte;
using messen::Tschalter;
using model::pw;

namespace {

// A value field counts as set once its text is no longer grey.
constexpr const char* grau = "color: silver;";

// Object name and caption of one radio button. Its place in the list becomes its id in the button
// group, and that id is the stored value.
struct Tfeld {
    const char* name;
    const char* text;
};
// Check boxes and the switch each one edits.
struct Tschalterfeld {
    const char* name;
    const char* text;
    Tschalter Tdialogwerte::*wert;
};
// The order sets the place in a grid with two boxes per row: entry n goes to row n / 2, on the
// left when n is even. CheckBox16 is entry 12 and CheckBox17 entry 13, so they share row 6 with
// their text fields beside them. Keep CheckBox16 on an even and CheckBox17 on an odd place, or the
// text fields land in the wrong columns.
const Tschalterfeld schalterfelder[] = {
    {"CheckBox10", "Maßeinheit anzeigen", &Tdialogwerte::einheit_anzeigen},
    {"CheckBox12", "Dezimaldarstellung englischer Einheiten", &Tdialogwerte::englisch_dezimal},
    {"CheckBox6", "Zeichen \"R\" bei Radien", &Tdialogwerte::zeichen_r},
    {"CheckBox7", "Zeichen \"D\" bei Durchmessern", &Tdialogwerte::zeichen_d},
    {"CheckBox8", "Zeichen \"\u00D8\" bei Durchmessern", &Tdialogwerte::zeichen_durchmesser},
    {"CheckBox9", "Gradzeichen", &Tdialogwerte::gradzeichen},
    {"CheckBox13", "Zeichen \"M\"", &Tdialogwerte::zeichen_m},
    {"CheckBox1", "\u00B1", &Tdialogwerte::zeichen_plusminus},
    {"CheckBox2", "Toleranz nicht hochstellen", &Tdialogwerte::toleranz_nicht_hochstellen},
    {"CheckBox11", "~", &Tdialogwerte::zeichen_circa},
    {"CheckBox5", "gefüllt zeichnen", &Tdialogwerte::begrenzung_gefuellt},
    {"CheckBox18", "Keine Nullen anhängen", &Tdialogwerte::keine_nullen},
    {"CheckBox16", "Text vor der Maßzahl", &Tdialogwerte::vortext_aktiv},
    {"CheckBox17", "Text hinter der Maßzahl", &Tdialogwerte::nachtext_aktiv},
};
// One number field and the member it edits. `doppelt` tells which of the two member pointers is
// valid: `d` when true, `f` when false. The other one is null and must not be used.
struct Tzahlfeld {
    const char* name;
    const char* text;
    bool doppelt;
    std::optional<float> Tdialogwerte::*f;
    std::optional<double> Tdialogwerte::*d;
    double min, max;  // min = max: no range
    int dezimalen;    // -1: as many as the value's precision holds
};
// The order of the entries is the order of the rows on the lines page. The captions also name the
// field in the message about an invalid number.
const Tzahlfeld zahlfelder[] = {
    {"edit1", "Überstand der Maßlinien:", false, &Tdialogwerte::masslinienueberstand, nullptr, 0, 25, 1},
    {"FSpinEdit2", "Abstand der Maßlinien bei Mehrfachbemaßungen:", true, nullptr, &Tdialogwerte::mehrfachabstand, 0, 25, -1},
    {"edit2", "Länge der Maßhilfslinien:", false, &Tdialogwerte::hilfslinienlaenge, nullptr, 0, 25, -1},
    {"edit3", "Überstand der Maßhilfslinien:", false, &Tdialogwerte::hilfslinienueberstand, nullptr, 0, 25, -1},
    {"mastexthoehe", "Maßtexthöhe:", false, &Tdialogwerte::texthoehe, nullptr, 1, 25, 2},
    {"toleranztexthoehe", "Toleranztexthöhe:", false, &Tdialogwerte::toleranzhoehe, nullptr, 1, 25, 2},
    {"edit4", "Größe:", false, &Tdialogwerte::begrenzungsgroesse, nullptr, 0, 25, 3},
    {"edit5", "Größe des Winkelsymbols:", true, nullptr, &Tdialogwerte::winkelsymbolgroesse, 1, 25, -1},
    {"FSpinEdit4", "Größe des Symbols:", true, nullptr, &Tdialogwerte::kotensymbolgroesse, 1, 25, -1},
    {"FSpinEdit3", "Bezugsgröße:", true, nullptr, &Tdialogwerte::kotenbezug, 0, 0, -1},
};

// Returns null for names outside the table, such as the tolerance fields "Edit7" and "Edit8",
// which hold free text. The comparison is case-sensitive.
const Tzahlfeld* zahlfeld(const QString& name)
{
    for (const auto& z : zahlfelder)
        if (name == QLatin1String(z.name)) return &z;
    return nullptr;
}

// Rounds by scaling: 3.14159 with two decimals becomes 314.159, then 314, then 3.14. In the
// default rounding mode a half goes to the even neighbour, so 0.125 gives 0.12. With -1 decimals
// the value passes unchanged.
double gerundet(const Tzahlfeld& z, double v)
{
    if (z.dezimalen < 0) return v;
    const double faktor = std::pow(10.0, z.dezimalen);
    return std::nearbyint(v * faktor) / faktor;
}

// Within the field's range and rounded to its decimals.
double begrenzt(const Tzahlfeld& z, double v) { return gerundet(z, z.min < z.max ? std::clamp(v, z.min, z.max) : v); }

// A value as its field shows it: rounded to the field's decimals, and a
// single-precision value without the digits its binary form adds (1,414,
// not 1,414000034).
QString zahl(const Tzahlfeld& z, double v)
{
    // The 'g' format drops trailing zeros, so 2.50 is shown as "2,5". A double field shows ten
    // digits at most: 12.3456789012 appears as "12,3456789". That is why `werte_zeigen` keeps the
    // full value beside the text.
    QString s = QString::number(gerundet(z, v), 'g', z.dezimalen >= 0 ? 15 : z.doppelt ? 10 : 7);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The style sheet itself is the state: empty means set. Giving such a field some other style would
// make it count as not set.
bool gesetzt(const QLineEdit* e) { return e->styleSheet().isEmpty(); }

void grau_machen(QLineEdit* e, const QString& text)
{
    // `setText` does not emit `textEdited`, so the handler from `wertfeld` does not take the grey
    // away again.
    e->setText(text);
    e->setStyleSheet(QString::fromLatin1(grau));
}

} // namespace

QCheckBox* TVermassung::schalter(const char* name, const QString& text)
{
    // The name matters more than the pointer here: the dialog finds nearly all its controls again
    // through `findChild` with these object names, so each name must stay unique and as it is
    // spelled in the tables.
    auto* c = new QCheckBox(text, this);
    c->setObjectName(QLatin1String(name));
    return c;
}

QLineEdit* TVermassung::wertfeld(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    // Typing into a grey field makes it count as set.
    connect(e, &QLineEdit::textEdited, e, [e] { e->setStyleSheet(QString()); });
    // Leaving a set number field works out a formula, keeps the value within
    // the range and shows it with the field's decimals; a text that is no
    // number stays for OK to refuse.
    if (const Tzahlfeld* z = zahlfeld(QLatin1String(name)))
        connect(e, &QLineEdit::editingFinished, e, [e, z] {
            // A grey field is undetermined and stays so. A blank one is kept blank instead of
            // being turned into a number.
            if (!gesetzt(e) || e->text().trimmed().isEmpty()) return;
            // In "edit1", with a range of 0 to 25 and one decimal, 30 becomes "25" and 3.14
            // becomes "3,1". The captured `z` points into the static table, so it stays valid as
            // long as the field.
            if (const auto w = platform::formel_lesen(e->text())) e->setText(zahl(*z, begrenzt(*z, *w)));
        });
    return e;
}

QComboBox* TVermassung::stiftwahl(const char* name)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    // The upper limit is included, so the list has `stiftanzahl` + 1 entries. The index equals the
    // pen number, which lets the number be shown and read without conversion.
    for (int i = 0; i <= model::stiftanzahl; ++i) c->addItem(QStringLiteral("Stift %1").arg(i));
    return c;
}

// With `auswahl` the dialog starts with undetermined values for the selected dimensions; otherwise
// it starts with the current settings. The same flag goes to the session that later carries out OK
// and the transfer.
TVermassung::TVermassung(QWidget* eltern, bool auswahl) : QDialog(eltern), sitzung_(auswahl)
{
    setObjectName(QStringLiteral("Vermassung"));
    setWindowTitle(QStringLiteral("Bemaßungseinstellungen"));
    auto* haupt = new QVBoxLayout(this);
    auto* seiten = new QTabWidget(this);
    // The pages, and beside them the properties of one picked dimension
    // (below them a level mark's dialog was taller than a screen of 800).
    auto* oben = new QHBoxLayout;
    // `einzeln_bearbeiten` finds this row by its name and puts the properties box into it.
    oben->setObjectName(QStringLiteral("Seitenzeile"));
    oben->addWidget(seiten, 1);
    haupt->addLayout(oben);

    // ---- Grundeinstellungen ----
    auto* grund = new QWidget;
    seiten->addTab(grund, QStringLiteral("Grundeinstellungen"));
    auto* g = new QGridLayout(grund);

    // Makes a titled box of radio buttons with ids counted from 0 and hands the group back through
    // the reference. Later code relies on these ids: 3 in the text position group means placed by
    // hand, 4 in the number format group is the architect format. A new button therefore belongs
    // at the end of its list.
    auto radiogruppe = [this](const QString& titel, std::initializer_list<Tfeld> knoepfe, QButtonGroup*& gruppe) {
        auto* box = new QGroupBox(titel, this);
        auto* l = new QVBoxLayout(box);
        gruppe = new QButtonGroup(box);
        int id = 0;
        for (const auto& k : knoepfe) {
            auto* r = new QRadioButton(QString::fromUtf8(k.text), box);
            r->setObjectName(QLatin1String(k.name));
            gruppe->addButton(r, id++);
            l->addWidget(r);
        }
        return box;
    };
    g->addWidget(radiogruppe(QStringLiteral(" Maßzahl "),
                             {{"RadioButton5", "oberhalb der Maßlinie"},
                              {"RadioButton6", "auf der Maßlinie"},
                              {"RadioButton7", "unterhalb der Maßlinie"},
                              {"RadioButton8", "manuell positioniert"}},
                             textlage_),
                 0, 0);
    auto* platz = schalter("CheckBox14", QStringLiteral("bei Platzmangel nach rechts"));
    g->addWidget(platz, 1, 0);
    // `idClicked` comes only from a click. When values are shown by code, `werte_zeigen` sets the
    // visibility of this box itself.
    connect(textlage_, &QButtonGroup::idClicked, this, [platz](int id) { platz->setVisible(id != 3); });
    g->addWidget(radiogruppe(QStringLiteral(" Zahlenformat "),
                             {{"RadioButton9", "ohne Nachkommastellen (1)"},
                              {"RadioButton10", "eine Nachkommastelle (1,0)"},
                              {"RadioButton11", "zwei Nachkommastellen (1,00)"},
                              {"RadioButton12", "drei Nachkommastellen (1,000)"},
                              {"RadioButton13", "architektengerechte Darstellung"}},
                             format_),
                 0, 1);
    g->addWidget(radiogruppe(QStringLiteral(" Maßlinienbegrenzung "),
                             {{"RadioButton1", "Pfeil"}, {"RadioButton2", "Schrägstrich"}, {"RadioButton3", "Kreis"},
                              {"RadioButton4", "ohne"}},
                             begrenzung_),
                 0, 2);

    auto* schalterbox = new QGroupBox(QStringLiteral(" Maßzahl-Zusätze "), this);
    auto* sl = new QGridLayout(schalterbox);
    int n = 0;
    for (const auto& s : schalterfelder) {
        auto* c = schalter(s.name, QString::fromUtf8(s.text));
        sl->addWidget(c, n / 2, (n % 2) * 2);
        if (QLatin1String(s.name) == QLatin1String("CheckBox16")) sl->addWidget(wertfeld("Edit9"), n / 2, 1);
        if (QLatin1String(s.name) == QLatin1String("CheckBox17")) sl->addWidget(wertfeld("Edit10"), n / 2, 3);
        ++n;
    }
    auto* tol = new QFormLayout;
    tol->addRow(QStringLiteral("obere Toleranzangabe:"), wertfeld("Edit7"));
    tol->addRow(QStringLiteral("untere Toleranzangabe:"), wertfeld("Edit8"));
    // With 14 boxes in rows 0 to 6, (14 + 1) / 2 = 7 is the first free row. Adding one to n also
    // leaves a half-filled last row alone.
    sl->addLayout(tol, (n + 1) / 2, 0, 1, 4);
    g->addWidget(schalterbox, 1, 1, 2, 2);
    // The architect format has no tolerances.
    connect(format_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        // `idToggled` reports both the button that goes on and the one that goes off, also when
        // code switches them. One handler thus disables the fields on entering the format and
        // enables them again on leaving it. Disabled fields keep their content and are still read
        // by `werte`.
        if (id != 4) return;
        for (const char* name : {"Edit7", "Edit8", "CheckBox1", "CheckBox2", "CheckBox11", "CheckBox18"})
            if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(!an);
    });

    // ---- Linien und Texte ----
    auto* linien = new QWidget;
    seiten->addTab(linien, QStringLiteral("Linien und Texte"));
    auto* f = new QFormLayout(linien);
    // Kept for `zeile_zeigen`, which hides and shows single rows of this page.
    linienseite_ = f;
    for (const auto& z : zahlfelder) {
        QLineEdit* e = wertfeld(z.name);
        const QLatin1String name(z.name);
        // This field shares its row with a unit label, so it sits in a nested layout and takes the
        // longer way below.
        if (name != QLatin1String("FSpinEdit3")) {
            f->addRow(QString::fromUtf8(z.text), e);
            if (name == QLatin1String("toleranztexthoehe")) {
                // Only the settings have it: hidden for one picked dimension.
                auto* c = schalter("CheckBox4", QStringLiteral("Texthöhen maßstabsabhängig"));
                f->addRow(c);
            }
            if (name == QLatin1String("edit5")) f->addRow(schalter("CheckBox19", QStringLiteral("waagerechte Maßzahl wenn möglich")));
            continue;
        }
        // The reference value is shown in the display unit.
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(e, 1);
        auto* einheit = new QLabel(pw.einheitenname, this);
        einheit->setObjectName(QStringLiteral("Label46"));
        zeile->addWidget(einheit);
        f->addRow(QString::fromUtf8(z.text), zeile);
    }
    // Colour of edited measure numbers, and whether they print in it.
    auto* editiert = new QHBoxLayout;
    farbfeld_ = new QPushButton(this);
    farbfeld_->setObjectName(QStringLiteral("Shape2"));
    farbfeld_->setToolTip(QStringLiteral("Farbe für editierte Maßzahlen"));
    farbfeld_->setFixedSize(40, 20);
    connect(farbfeld_, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog returns an invalid colour, and the old one stays.
        const QColor c = QColorDialog::getColor(platform::nach_qcolor(farbe_editiert_), this);
        if (c.isValid()) editierte_farbe_setzen(platform::von_qcolor(c));
    });
    editiert->addWidget(farbfeld_);
    auto* drucken = schalter("CheckBox3", QStringLiteral("drucken"));
    // Taken straight from `pw`, because this switch and the colour are not part of `Tdialogwerte`:
    // loading a profile does not change them, and OK in the settings writes them back on its own.
    drucken->setChecked(pw.editierte_masszahl_drucken != 0);
    editiert->addWidget(drucken);
    editiert->addStretch(1);
    f->addRow(QStringLiteral("Editierte Maßzahlen:"), editiert);
    editierte_farbe_setzen(pw.farbe_editierte_masszahl);
    f->addRow(QStringLiteral("Maßlinien:"), stiftwahl("ComboBox7"));
    f->addRow(QStringLiteral("Maßhilfslinien:"), stiftwahl("Combobox4"));
    f->addRow(QStringLiteral("Maßbegrenzungen:"), stiftwahl("ComboBox1"));
    auto* stil = new QComboBox(this);
    stil->setObjectName(QStringLiteral("ComboBox6"));
    fenster::linienstilliste_fuellen(stil);
    f->addRow(QStringLiteral("Linienstil:"), stil);
    auto* schrift = new QComboBox(this);
    schrift->setObjectName(QStringLiteral("ComboBox3"));
    QStringList familien = platform::schriftfamilien();
    // Keeps the list from being empty when no font families are reported.
    if (familien.isEmpty()) familien << QStringLiteral("Arial");
    schrift->addItems(familien);
    f->addRow(QStringLiteral("Font:"), schrift);
    auto* stile = new QHBoxLayout;
    // The order matches the places 0 to 3 of `textstil`, which `werte_zeigen` and `werte` go
    // through with their own lists of the same names.
    for (auto [name, text] : {std::pair{"CheckBox20", "Fett"}, {"CheckBox21", "Kursiv"},
                              {"CheckBox22", "Unterstrichen"}, {"CheckBox23", "weißer Hintergrund"}})
        stile->addWidget(schalter(name, QString::fromUtf8(text)));
    f->addRow(stile);
    auto* koten = new QComboBox(this);
    koten->setObjectName(QStringLiteral("RadioGroup2"));
    // The index in this list is the stored value of `kotendarstellung`, so the two entries must
    // keep their order.
    koten->addItems({QStringLiteral("als Dreieck"), QStringLiteral("als Fadenkreuz")});
    f->addRow(QStringLiteral("Darstellung"), koten);

    // ---- Profiles and buttons ----
    auto* profile = new QHBoxLayout;
    profile->addWidget(new QLabel(QStringLiteral("Profilname:"), this));
    profil_ = new QComboBox(this);
    profil_->setObjectName(QStringLiteral("ComboBox2"));
    profil_->setEditable(true);
    profil_->setToolTip(QStringLiteral("Bemaßungsprofile auswählen (wird automatisch geladen)"));
    profil_->addItems(messen::profile_auflisten());
    // Filling an empty list selects its first entry. This takes the choice back, so that no
    // profile looks loaded when none is.
    profil_->setCurrentIndex(-1);
    profile->addWidget(profil_, 1);
    speichern_ = new QPushButton(QStringLiteral("Speichern"), this);
    speichern_->setObjectName(QStringLiteral("Speicherbutton"));
    speichern_->setEnabled(false);
    profile->addWidget(speichern_);
    haupt->addLayout(profile);
    // `activated` comes from the user's choice, not from changes made by code. Adding a name to
    // the list after saving therefore does not load that profile.
    connect(profil_, &QComboBox::activated, this, [this](int i) { profil_waehlen(profil_->itemText(i)); });
    connect(profil_, &QComboBox::editTextChanged, this,
            [this](const QString& t) { speichern_->setEnabled(!t.trimmed().isEmpty()); });
    connect(speichern_, &QPushButton::clicked, this, [this] { SpeicherbuttonClick(); });

    auto* knoepfe = new QHBoxLayout;
    // Creates a named button and appends it to the button row, so the order of the calls is the
    // order on screen. `arbeit` is generic because each lambda passed in has its own type.
    auto knopf = [&](const char* name, const QString& text, auto arbeit) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, arbeit);
        knoepfe->addWidget(b);
        return b;
    };
    knopf("Button1", QStringLiteral("&OK"), [this] { Button1Click(); })->setDefault(true);
    // Shown in the settings, usable once dimensions are selected.
    auto* uebertragen = knopf("Button5", QStringLiteral("&Übertragen"), [this] { Button5Click(); });
    uebertragen->setEnabled(auswahl);
    knopf("Button2", QStringLiteral("A&bbrechen"), [this] { Button2Click(); });
    haupt->addLayout(knoepfe);

    // Has to follow the creation of the controls: `werte_zeigen` uses what `findChild` returns
    // without testing it for null.
    werte_zeigen(auswahl ? messen::dialogwerte_unbestimmt() : messen::dialogwerte_aus_einstellungen());
    // The level-mark group belongs to one picked level mark.
    for (const char* name : {"FSpinEdit4", "FSpinEdit3", "RadioGroup2"}) zeile_zeigen(name, false);
    if (auswahl) {
        // The spacing of multiple dimensions is no property of a dimension.
        zeile_zeigen("FSpinEdit2", false);
        // Follows `werte_zeigen` on purpose and replaces the visibility set there, since
        // undetermined values do not tell how the program places the text at the moment.
        platz->setVisible(pw.masszahl_manuell != 1);
    }
}

// Checks the fields that count as set and stops at the first one that is blank or neither number
// nor formula, with a message and the focus on it. Grey fields pass, as they stand for values to
// be left alone. Call it before `werte`, as the three buttons that use the values do.
bool TVermassung::zahlfelder_pruefen()
{
    for (const auto& z : zahlfelder) {
        auto* e = findChild<QLineEdit*>(QLatin1String(z.name));
        if (!e || !gesetzt(e)) continue;
        // The blank test comes first, so a set field that was emptied is refused whatever the
        // number check says about an empty text.
        if (!e->text().trimmed().isEmpty() && platform::ist_zahl_oder_formel(e->text())) continue;
        platform::meldung(platform::keine_zahl_meldung(e->text(), QString::fromUtf8(z.text)),
                          platform::Meldungsart::warnung);
        // The field's page first, so that the focus can reach it.
        if (auto* seiten = findChild<QTabWidget*>())
            for (int i = 0; i < seiten->count(); ++i)
                if (seiten->widget(i)->isAncestorOf(e)) seiten->setCurrentIndex(i);
        fenster::feld_fokussieren(e);
        return false;
    }
    return true;
}

// Shows or hides the whole row, caption included, that contains the named control. An unknown
// name, or a control outside this page's field column, changes nothing.
void TVermassung::zeile_zeigen(const char* name, bool an)
{
    auto* w = findChild<QWidget*>(QLatin1String(name));
    for (int r = 0; w && r < linienseite_->rowCount(); ++r) {
        QLayoutItem* feld = linienseite_->itemAt(r, QFormLayout::FieldRole);
        // A control is either the field of the row itself, like "FSpinEdit4", or part of a nested
        // layout, like "FSpinEdit3" beside its unit label. Both have to be tried, or the second
        // kind would never be found.
        if (feld && (feld->widget() == w || (feld->layout() && feld->layout()->indexOf(w) >= 0))) {
            linienseite_->setRowVisible(r, an);
            return;
        }
    }
}

// Puts a set of values into the controls, with undetermined ones shown as such; `werte` is the way
// back. It replaces what the user had entered. A new member of `Tdialogwerte` needs a place in
// both methods.
void TVermassung::werte_zeigen(const Tdialogwerte& w)
{
    auto radio = [](QButtonGroup* gruppe, std::optional<uint8_t> wert) {
        // An exclusive group does not let its checked button be switched off, so exclusivity is
        // lifted while the old choice is cleared. An id for which there is no button then leaves
        // the group without a choice.
        gruppe->setExclusive(false);
        for (auto* b : gruppe->buttons()) b->setChecked(false);
        gruppe->setExclusive(true);
        if (wert && gruppe->button(*wert)) gruppe->button(*wert)->setChecked(true);
    };
    // Placement by hand is a flag of its own in the values, but the fourth button here. The flag
    // takes precedence over `textlage`.
    radio(textlage_, w.manuell ? std::optional<uint8_t>(3) : w.textlage);
    radio(format_, w.format);
    radio(begrenzung_, w.begrenzung);
    auto* platz = findChild<QCheckBox*>(QStringLiteral("CheckBox14"));
    // A switch holds -1 for undetermined, 0 for off and 1 for on. The third state is offered only
    // while the value is undetermined; a determined box goes back and forth between on and off.
    platz->setTristate(w.platzmangel_rechts < 0);
    platz->setCheckState(w.platzmangel_rechts < 0 ? Qt::PartiallyChecked : w.platzmangel_rechts ? Qt::Checked : Qt::Unchecked);
    platz->setVisible(!w.manuell);
    for (const auto& s : schalterfelder) {
        auto* c = findChild<QCheckBox*>(QLatin1String(s.name));
        const Tschalter v = w.*s.wert;
        c->setTristate(v < 0);
        c->setCheckState(v < 0 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
    }
    findChild<QLineEdit*>(QStringLiteral("Edit9"))->setText(w.vortext);
    findChild<QLineEdit*>(QStringLiteral("Edit10"))->setText(w.nachtext);
    // Forgets the values shown before, so that `werte` cannot return a number from an earlier
    // profile or dimension.
    zahlen_gezeigt_.clear();
    for (const auto& z : zahlfelder) {
        auto* e = findChild<QLineEdit*>(QLatin1String(z.name));
        // Only the member pointer chosen by `doppelt` is followed, as the other one is null. A
        // float is widened to double, and an empty value stays empty.
        const std::optional<double> v = z.doppelt ? w.*z.d : (w.*z.f ? std::optional<double>(double(*(w.*z.f))) : std::nullopt);
        if (v) {
            e->setText(zahl(z, *v));
            e->setStyleSheet(QString());
            // Stores the text as the field holds it together with the unrounded value. `werte`
            // compares the text later to see whether the user changed anything.
            zahlen_gezeigt_.insert(QLatin1String(z.name), {e->text(), *v});
        } else {
            // Grey and empty means undetermined: `werte` skips the field until the user types into
            // it.
            grau_machen(e, QString());
        }
    }
    // The tolerances are texts, not numbers: they are shown and read back as they stand, without
    // range or rounding.
    for (auto [name, wert] : {std::pair{"Edit7", w.toleranz_oben}, {"Edit8", w.toleranz_unten}}) {
        auto* e = findChild<QLineEdit*>(QLatin1String(name));
        if (wert) {
            e->setText(*wert);
            e->setStyleSheet(QString());
        } else {
            grau_machen(e, QString());
        }
    }
    auto combo = [this](const char* name, std::optional<int> index) {
        findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index ? *index : -1);
    };
    auto idx = [](std::optional<uint8_t> v, int verschiebung = 0) {
        return v ? std::optional<int>(int(*v) + verschiebung) : std::nullopt;
    };
    // The pen number is used directly as the index, which works because `stiftwahl` lists the pens
    // from 0 on without a gap.
    combo("ComboBox7", idx(w.stift_masslinie));
    combo("Combobox4", idx(w.stift_hilfslinie));
    combo("ComboBox1", idx(w.stift_begrenzung));
    // A style no entry stands for shows no entry, and OK keeps it.
    combo("ComboBox6",
          w.masslinienstil ? std::optional<int>(fenster::linienstil_index(*w.masslinienstil)) : std::nullopt);
    combo("RadioGroup2", idx(w.kotendarstellung));
    auto* schrift = findChild<QComboBox*>(QStringLiteral("ComboBox3"));
    if (w.schriftname) {
        // A font that is missing from the list is added. Without this the choice would not change
        // to it, and `werte` would return some other font or none.
        if (schrift->findText(*w.schriftname) < 0) schrift->addItem(*w.schriftname);
        schrift->setCurrentText(*w.schriftname);
    } else {
        schrift->setCurrentIndex(-1);
    }
    const char* stilnamen[4] = {"CheckBox20", "CheckBox21", "CheckBox22", "CheckBox23"};
    for (int i = 0; i < 4; ++i) {
        auto* c = findChild<QCheckBox*>(QLatin1String(stilnamen[i]));
        const Tschalter v = w.textstil[size_t(i)];
        c->setTristate(v < 0);
        c->setCheckState(v < 0 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
    }
    findChild<QCheckBox*>(QStringLiteral("CheckBox4"))->setChecked(w.texthoehen_massstabsabhaengig > 0);
    findChild<QCheckBox*>(QStringLiteral("CheckBox19"))->setChecked(w.masszahl_waagerecht > 0);
}

// Reads the controls into new values. A control without a determined value leaves its member as a
// fresh `Tdialogwerte` has it, so the receiver can tell "leave alone" from a real value. Number
// fields must have passed `zahlfelder_pruefen`.
Tdialogwerte TVermassung::werte() const
{
    Tdialogwerte w;
    const int lage = textlage_->checkedId();
    // Ids 0 to 2 are text positions. Id 3 sets the flag for placement by hand and leaves
    // `textlage` unset; -1, with no button chosen, sets neither.
    w.manuell = lage == 3;
    if (lage >= 0 && lage <= 2) w.textlage = uint8_t(lage);
    if (format_->checkedId() >= 0) w.format = uint8_t(format_->checkedId());
    if (begrenzung_->checkedId() >= 0) w.begrenzung = uint8_t(begrenzung_->checkedId());
    const auto platz = findChild<QCheckBox*>(QStringLiteral("CheckBox14"))->checkState();
    // Reverses the mapping in `werte_zeigen`: half-checked gives -1, checked 1, unchecked 0. The
    // same is done for the switches of the table and for the text styles.
    w.platzmangel_rechts = platz == Qt::PartiallyChecked ? -1 : platz == Qt::Checked ? 1 : 0;
    for (const auto& s : schalterfelder) {
        const auto st = findChild<QCheckBox*>(QLatin1String(s.name))->checkState();
        w.*s.wert = st == Qt::PartiallyChecked ? -1 : st == Qt::Checked ? 1 : 0;
    }
    w.vortext = findChild<QLineEdit*>(QStringLiteral("Edit9"))->text();
    w.nachtext = findChild<QLineEdit*>(QStringLiteral("Edit10"))->text();
    for (const auto& z : zahlfelder) {
        const auto* e = findChild<QLineEdit*>(QLatin1String(z.name));
        if (!gesetzt(e)) continue;
        const auto zahl = platform::formel_lesen(e->text());
        if (!zahl) continue; // refused before by zahlfelder_pruefen
        // An unchanged text returns the value as it was stored, not as it was displayed. A text
        // height of 2.346 is shown as "2,35"; left alone, it comes back as 2.346, while a newly
        // typed number is limited to the range and rounded. Without this, opening the dialog and
        // pressing OK would already shift values.
        const auto gezeigt = zahlen_gezeigt_.constFind(QLatin1String(z.name));
        const double v = gezeigt != zahlen_gezeigt_.cend() && gezeigt->first == e->text() ? gezeigt->second
                                                                                          : begrenzt(z, *zahl);
        if (z.doppelt)
            w.*z.d = v;
        else
            w.*z.f = float(v);
    }
    // Each name is paired with a pointer to its target member. A set but empty field counts as an
    // empty text, which differs from a grey one that leaves the member unset.
    for (auto [name, ziel] : {std::pair{"Edit7", &w.toleranz_oben}, {"Edit8", &w.toleranz_unten}}) {
        const auto* e = findChild<QLineEdit*>(QLatin1String(name));
        if (gesetzt(e)) *ziel = e->text();
    }
    // -1 means no choice, and each member below is set only for an index from 0 up. This also
    // avoids turning -1 into 255 in the conversion to `uint8_t`.
    auto combo = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name))->currentIndex(); };
    if (combo("ComboBox7") >= 0) w.stift_masslinie = uint8_t(combo("ComboBox7"));
    if (combo("Combobox4") >= 0) w.stift_hilfslinie = uint8_t(combo("Combobox4"));
    if (combo("ComboBox1") >= 0) w.stift_begrenzung = uint8_t(combo("ComboBox1"));
    // List index and stored line style are different numbers, so the conversion must be the
    // counterpart of `linienstil_index` in `werte_zeigen`.
    if (combo("ComboBox6") >= 0) w.masslinienstil = uint8_t(fenster::linienstil_aus_index(combo("ComboBox6")));
    if (combo("RadioGroup2") >= 0) w.kotendarstellung = uint8_t(combo("RadioGroup2"));
    // The font is read by its name, not its index, because the list depends on the installed
    // families and may have been extended.
    if (combo("ComboBox3") >= 0) w.schriftname = findChild<QComboBox*>(QStringLiteral("ComboBox3"))->currentText();
    const char* stilnamen[4] = {"CheckBox20", "CheckBox21", "CheckBox22", "CheckBox23"};
    for (int i = 0; i < 4; ++i) {
        const auto st = findChild<QCheckBox*>(QLatin1String(stilnamen[i]))->checkState();
        w.textstil[size_t(i)] = st == Qt::PartiallyChecked ? -1 : st == Qt::Checked ? 1 : 0;
    }
    w.texthoehen_massstabsabhaengig = findChild<QCheckBox*>(QStringLiteral("CheckBox4"))->isChecked() ? 1 : 0;
    w.masszahl_waagerecht = findChild<QCheckBox*>(QStringLiteral("CheckBox19"))->isChecked() ? 1 : 0;
    return w;
}

namespace {

// A formula typed into the field is worked out when it is left; a number
// stays as typed, and a text that is neither stays for OK to refuse.
void formel_beim_verlassen(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        // A plain number is not rewritten, so "2,50" keeps its trailing zero.
        if (platform::zahl_lesen(e->text())) return;
        // Fifteen digits hide binary remainders: a result of 0.30000000000000004 is written as
        // 0.3, with the platform's decimal separator.
        if (const auto w = platform::formel_lesen(e->text()))
            e->setText(QString::number(*w, 'g', 15).replace(QLatin1Char('.'), platform::dezimaltrennzeichen()));
    });
}

// Gives the window title for a dimension type; an unlisted type gets the general title. Types 10
// and 14 are angles and 12 and 13 are level marks, the same pairs that `einzeln_bearbeiten` tests
// for its special fields.
QString bemassungstitel(uint8_t typ)
{
    switch (typ) {
    case 1: case 2: return QStringLiteral("Streckenbemaßung");
    case 3: return QStringLiteral("Horizontale Abstandsbemaßung");
    case 4: return QStringLiteral("Vertikale Abstandsbemaßung");
    case 5: return QStringLiteral("Durchmesserbemaßung");
    case 6: return QStringLiteral("Radienbemaßung");
    case 7: return QStringLiteral("Maßpfeil für Strecken");
    case 8: return QStringLiteral("Maßpfeil für Radien");
    case 9: return QStringLiteral("Maßpfeil für Durchmesser");
    case 10: case 14: return QStringLiteral("Winkelbemaßung");
    case 11: return QStringLiteral("Bogenlängenbemaßung");
    case 12: case 13: return QStringLiteral("Kotenbemaßung");
    default: return QStringLiteral("Bemaßungseinstellungen");
    }
}

} // namespace

// Turns the finished dialog into the editor of the dimension at `pos`: shows its values, takes
// away what belongs to the settings and adds the properties box. Call it once per dialog, before
// it is shown to the user, because each call adds another box whose controls have the same object
// names.
void TVermassung::einzeln_bearbeiten(int32_t pos)
{
    bemassung_ = pos;
    // The second argument receives the properties that are no part of `Tdialogwerte`; the title
    // and the box below are made from it.
    const Tdialogwerte w = messen::dialogwerte_aus_bemassung(pos, einzel_);
    werte_zeigen(w);
    setWindowTitle(bemassungstitel(einzel_.typ));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("Button5"))) b->setVisible(false);
    findChild<QCheckBox*>(QStringLiteral("CheckBox4"))->setVisible(false);
    // These two belong to the program's settings. OK for a single dimension returns before it
    // would store them, so they are shown but cannot be changed.
    for (const char* n : {"Shape2", "CheckBox3"})
        if (auto* x = findChild<QWidget*>(QLatin1String(n))) x->setEnabled(false);

    auto* box = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    box->setObjectName(QStringLiteral("Eigenschaften"));
    auto* f = new QFormLayout(box);
    // The dimension's four points as stored.
    if (const model::tmessdaten* m = model::bemassung_datensatz(pos)) {
        const double werte[4][2] = {{m->masspunkt1_x, m->masspunkt1_y},
                                    {m->masspunkt2_x, m->masspunkt2_y},
                                    {m->masspunkt3_x, m->masspunkt3_y},
                                    {m->masspunkt4_x, m->masspunkt4_y}};
        for (int i = 0; i < 4; ++i) {
            auto* zeile = new QHBoxLayout;
            for (int k = 0; k < 2; ++k) {
                auto* l = new QLabel(platform::zahl_als_text(werte[i][k], 15), box);
                // Numbers the labels through, two per point: P1 has "Label33" and "Label34", P4
                // has "Label39" and "Label40".
                l->setObjectName(QStringLiteral("Label%1").arg(33 + 2 * i + k));
                zeile->addWidget(l);
            }
            f->addRow(QStringLiteral("P%1:").arg(i + 1), zeile);
        }
    }
    // The sub-layers of the dimension's layer by the names the window lists
    // them with; its own sub-layer stays choosable even when it has none.
    auto* ebenen = new QComboBox(box);
    ebenen->setObjectName(QStringLiteral("EbenenBox"));
    // Starts at 0, for which no names are looked up. The list then contains just the dimension's
    // own sub-layer, shown by its number.
    uint8_t ebene = 0;
    model::ebene_lesen(pos, ebene);
    for (int s = 1; s <= model::unterebenenanzahl; ++s) {
        QString name;
        if (ebene >= 1 && size_t(ebene) < pw.unterebenennamen.size()) name = pw.unterebenennamen[size_t(ebene)][size_t(s)];
        // Sub-layers without a name are left out, except the dimension's own: without it, OK could
        // move the dimension to another sub-layer.
        if (name.isEmpty() && s != einzel_.unterebene) continue;
        // The number goes along as item data because skipped entries break the match between index
        // and number. With names for 1 and 4 only, index 1 stands for sub-layer 4.
        ebenen->addItem(name.isEmpty() ? QString::number(s) : name, s);
        if (s == einzel_.unterebene) ebenen->setCurrentIndex(ebenen->count() - 1);
    }
    f->addRow(QStringLiteral("Unterebene:"), ebenen);
    auto* farbe = new QPushButton(box);
    farbe->setObjectName(QStringLiteral("Shape1"));
    farbe->setFixedSize(40, 20);
    auto farbe_zeigen = [farbe](TColor c) {
        farbe->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::nach_qcolor(c).name()));
    };
    farbe_zeigen(einzel_.farbe);
    connect(farbe, &QPushButton::clicked, this, [this, farbe_zeigen] {
        const QColor c = QColorDialog::getColor(platform::nach_qcolor(einzel_.farbe), this);
        if (!c.isValid()) return;
        // The new colour is kept in `einzel_`, which `einzelwerte` copies. It reaches the
        // dimension only through OK; a cancelled dialog drops it.
        einzel_.farbe = platform::von_qcolor(c);
        farbe_zeigen(einzel_.farbe);
    });
    f->addRow(QStringLiteral("Farbe:"), farbe);
    // The text's own place in user coordinates; editable only when it has one.
    QString tx, ty;
    model::koordinatentexte_erzeugen(tx, ty, einzel_.text_x, einzel_.text_y);
    // Remembered so that `einzelwerte` can tell whether the position was edited. Reading the
    // rounded texts back would move the text slightly.
    position_gezeigt_[0] = tx;
    position_gezeigt_[1] = ty;
    // A text placed by the drawer has no place to edit: the fields show only
    // for a text placed by hand.
    for (auto [name, text, wert] : {std::tuple{"HorVerschiebung_edit", "horizontal:", tx},
                                    std::tuple{"VertVerschiebung_edit", "vertikal:", ty}}) {
        auto* e = new QLineEdit(wert, box);
        e->setObjectName(QLatin1String(name));
        e->setEnabled(einzel_.manuell);
        formel_beim_verlassen(e);
        f->addRow(QString::fromUtf8(text), e);
        f->setRowVisible(e, einzel_.manuell);
    }
    connect(textlage_, &QButtonGroup::idToggled, this, [this, f](int id, bool an) {
        // Reacts to both directions of the button for placement by hand: choosing it shows and
        // enables the position fields, leaving it hides them. It is connected after the first
        // values were shown, so the loop above sets the initial state itself.
        if (id != 3) return;
        for (const char* n : {"HorVerschiebung_edit", "VertVerschiebung_edit"})
            if (auto* e = findChild<QLineEdit*>(QLatin1String(n))) {
                e->setEnabled(an);
                f->setRowVisible(e, an);
            }
    });
    auto* wert = new QLineEdit(einzel_.masswert, box);
    wert->setObjectName(QStringLiteral("Edit6"));
    // The value stays a text here. Whether it is a valid number is decided in `Button1Click` by
    // the result of `bemassung_bearbeiten`.
    formel_beim_verlassen(wert);
    // The value's unit: degrees for an angle, else the drawing's unit.
    auto* wertzeile = new QHBoxLayout;
    wertzeile->addWidget(wert, 1);
    auto* einheit = new QLabel(einzel_.typ == 10 || einzel_.typ == 14 ? QStringLiteral("Grad") : pw.einheitenname, box);
    einheit->setObjectName(QStringLiteral("Label25"));
    einheit->setTextFormat(Qt::PlainText);
    wertzeile->addWidget(einheit);
    f->addRow(QStringLiteral("Wert:"), wertzeile);
    // An angle dimension's text lies where it was drawn: no text position to choose.
    if (einzel_.typ == 10 || einzel_.typ == 14)
        for (auto* b : textlage_->buttons()) b->setEnabled(false);
    // Level marks get back the three rows that the constructor has hidden, and a check box of
    // their own. Since that box is missing for other types, `einzelwerte` has to test for it.
    if (einzel_.typ == 12 || einzel_.typ == 13) {
        for (const char* name : {"FSpinEdit4", "FSpinEdit3", "RadioGroup2"}) zeile_zeigen(name, true);
        auto* bg = new QCheckBox(QStringLiteral("+BG"), box);
        bg->setObjectName(QStringLiteral("CheckBox24"));
        // Inverted on purpose: mode 1 means unchecked, any other mode checked. `einzelwerte`
        // writes 0 for checked and 1 for unchecked.
        bg->setChecked(einzel_.bezugsmodus != 1);
        f->addRow(bg);
    }
    // The pages have stretch 1 and the box 0, so extra width goes to the pages.
    if (auto* oben = findChild<QHBoxLayout*>(QStringLiteral("Seitenzeile"))) oben->addWidget(box, 0, Qt::AlignTop);
}

// Starts from a copy of `einzel_`, so the type, the chosen colour and whatever has no control here
// are carried along unchanged. Position texts that cannot be converted end in a
// `model::Tumwandlungsfehler`, which `Button1Click` catches around this call.
messen::Teinzelbemassung TVermassung::einzelwerte() const
{
    messen::Teinzelbemassung e = einzel_;
    if (auto* b = findChild<QComboBox*>(QStringLiteral("EbenenBox")); b && b->currentIndex() >= 0)
        e.unterebene = uint8_t(b->currentData().toInt());
    e.manuell = textlage_->checkedId() == 3;
    const auto* hx = findChild<QLineEdit*>(QStringLiteral("HorVerschiebung_edit"));
    const auto* hy = findChild<QLineEdit*>(QStringLiteral("VertVerschiebung_edit"));
    // Fields left as shown keep the stored place exactly.
    if (e.manuell && hx && hy && (hx->text() != position_gezeigt_[0] || hy->text() != position_gezeigt_[1]))
        model::koordinatentexte_auswerten(hx->text(), hy->text(), e.text_x, e.text_y);
    // Taken over as typed and not checked here.
    if (auto* w = findChild<QLineEdit*>(QStringLiteral("Edit6"))) e.masswert = w->text();
    if (auto* bg = findChild<QCheckBox*>(QStringLiteral("CheckBox24"))) e.bezugsmodus = bg->isChecked() ? 0 : 1;
    return e;
}

// Handles OK for both uses of the dialog. Each refusal returns before `accept`, so the dialog
// stays open with the entries in place. The number fields are checked first, since both paths go
// on to read `werte`.
void TVermassung::Button1Click()
{
    if (!zahlfelder_pruefen()) return;
    if (einzeln()) {
        messen::Teinzelbemassung e;
        bool gueltig = true;
        // Two ways to fail are kept apart: a conversion error is caught inside and clears
        // `gueltig`, and anything else shows in the result of `waechter`. Both lead to the same
        // message, and nothing is written to the dimension.
        const bool durchgelaufen = platform::waechter("measure/vermassung_form/einzelwerte", [&] {
            try {
                e = einzelwerte();
            } catch (const model::Tumwandlungsfehler&) {
                gueltig = false;
            }
        });
        if (!durchgelaufen || !gueltig) {
            // A position field that holds no number is refused with a word.
            platform::meldung(QStringLiteral("Die Position ist keine gültige Koordinate."),
                              platform::Meldungsart::warnung);
            return;
        }
        // A false result means the measured value was refused; the dialog then stays open for a
        // correction.
        if (!messen::bemassung_bearbeiten(bemassung_, werte(), e)) {
            platform::meldung(QStringLiteral("Der eingegebene Wert ist keine gültige Zahl."),
                              platform::Meldungsart::warnung);
            return;
        }
        accept();
        return;
    }
    // Set before OK writes the settings section, which stores both.
    pw.farbe_editierte_masszahl = farbe_editiert_;
    pw.editierte_masszahl_drucken = findChild<QCheckBox*>(QStringLiteral("CheckBox3"))->isChecked() ? 1 : 0;
    sitzung_.ok(werte());
    accept();
}

void TVermassung::editierte_farbe_setzen(TColor farbe)
{
    // Keeps the colour in the dialog only. The button's background shows it, and `pw` gets it when
    // OK is pressed in the settings.
    farbe_editiert_ = farbe;
    farbfeld_->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::nach_qcolor(farbe).name()));
}

// Leaves `pw` alone, so a colour picked for edited numbers is dropped. What the transfer button
// has already passed on is not taken back here.
void TVermassung::Button2Click() { reject(); }

void TVermassung::Button5Click()
{
    // Applies the values without closing, so the user can go on changing and transfer again.
    if (zahlfelder_pruefen()) sitzung_.uebertragen(werte());
}

// Saves the current entries as a profile. The name is checked first and the number fields second,
// so nothing is written while either is refused. The dialog stays open in each case.
void TVermassung::SpeicherbuttonClick()
{
    // Trimmed once here, so that the check, the file and the list entry all use the same name.
    const QString name = profil_->currentText().trimmed();
    if (!messen::profilpfad(name)) {
        QMessageBox::warning(this, QStringLiteral("Bemaßung"),
                             QStringLiteral("Der Profilname \"%1\" ist nicht zulässig: er darf weder "
                                            "Schrägstriche, \"..\" noch Steuerzeichen enthalten.")
                                 .arg(name));
        return;
    }
    if (!zahlfelder_pruefen()) return;
    QString grund;
    if (!messen::profil_speichern(name, werte(), &grund)) {
        QMessageBox::warning(this, QStringLiteral("Bemaßung"),
                             QStringLiteral("Das Profil \"%1\" konnte nicht gespeichert werden.\n%2").arg(name, grund));
        return;
    }
    // The comparison ignores case: saving "plan" when "Plan" is listed adds no second entry.
    bool vorhanden = false;
    for (int i = 0; i < profil_->count(); ++i)
        if (profil_->itemText(i).compare(name, Qt::CaseInsensitive) == 0) vorhanden = true;
    if (!vorhanden) profil_->addItem(name);
}

void TVermassung::profil_waehlen(const QString& name)
{
    const auto w = messen::profil_laden(name);
    if (!w) return; // a profile without file is ignored
    // The file supplies the dialog values only: the colour for edited numbers, its print switch
    // and the fields of a single dimension's properties box stay as they are.
    Tdialogwerte z = *w;
    // Loaded values count as set; the text switches stay open.
    z.vortext_aktiv = z.nachtext_aktiv = -1;
    werte_zeigen(z);
}
