/*
 * Shows the shared koordinatenpanel model as three groups of x and y fields and feeds the user's
 * input back into it. aus_modell carries the model to the widgets; the handlers for typing, focus
 * and boxes carry single changes the other way. OK copies all the fields, runs the input and then
 * moves the focus to the group of the current click stage. The flag uebernehmen_laeuft_ keeps text
 * set by the program from being taken for typing. Focus changes also switch the keyboard shortcuts
 * off and on.
 */
#include "picking/forms/koordinatenpanel.h"
#include "forms/fspin.h"
#include "platform/zahleingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "model/berechnungen.h"
#include "model/programmwerte.h"
#include "model/werkzeugfamilien.h"
#include "picking/koordinaten.h"

namespace fnr = model::fnr;

namespace picking {

using model::pw;

namespace {

// Changes only the Base role in a copy of the field's palette, so its other colours stay as they
// are.
void farbe(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

// The family whose cancel ends the running function's input.
bool abbruchfamilie(int f, model::Tfamilie& fam)
{
    // False when the function has no entry or its entry does not ask for a cancel from the panel;
    // `fam` is then left untouched.
    const auto* w = model::werkzeugeintrag(f);
    if (!w || !w->panelabbruch) return false;
    fam = w->familie;
    return true;
}

} // namespace

// Groups count from 1 to 3 as in the model, and slot 0 of the widget arrays is not filled here.
// The widgets are placed by fixed geometry: the groups start at 4, 168 and 332.
TKoordinateneingabe::TKoordinateneingabe(QWidget* eltern) : QFrame(eltern)
{
    setObjectName(QStringLiteral("Koordinateneingabe"));
    setFixedHeight(74);
    // Row 0 is a filler so that the group number can be the index. The & stands before a different
    // letter in each of the six texts (r, p, e, o, l, a), which keeps the Alt keys distinct.
    const char* kaesten[4][2] = {{nullptr, nullptr},
                                 {"&relativ", "&polar"},
                                 {"r&elativ", "p&olar"},
                                 {"re&lativ", "pol&ar"}};
    // The numbers become part of the object names and follow no regular step, hence tables and not
    // a formula.
    const int kastennummern[4][2] = {{0, 0}, {1, 3}, {4, 5}, {6, 7}};
    const int beschriftungen[4][2] = {{0, 0}, {17, 18}, {19, 20}, {21, 22}};
    const int maustexte[4] = {0, 3, 4, 23};
    for (int i = 1; i <= 3; ++i) {
        auto* g = new QGroupBox(this);
        g->setObjectName(QStringLiteral("GroupBox%1").arg(i));
        g->setGeometry(4 + (i - 1) * 164, 3, 159, 65);
        gruppen_[size_t(i)] = g;
        auto feld = [&](const QString& name, int oben) {
            auto* e = new QLineEdit(QStringLiteral("0"), g);
            e->setObjectName(name);
            e->setGeometry(28, oben, 60, 21);
            // Focus changes and keys of the field arrive in eventFilter of this frame.
            e->installEventFilter(this);
            return e;
        };
        x_[size_t(i)] = feld(QStringLiteral("x%1eingabe").arg(i), 16);
        y_[size_t(i)] = feld(QStringLiteral("y%1eingabe").arg(i), 40);
        auto beschriftung = [&](int nummer, int oben) {
            auto* l = new QLabel(g);
            l->setObjectName(QStringLiteral("Label%1").arg(nummer));
            l->setGeometry(0, oben, 26, 16);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return l;
        };
        x_beschriftung_[size_t(i)] = beschriftung(beschriftungen[i][0], 19);
        y_beschriftung_[size_t(i)] = beschriftung(beschriftungen[i][1], 43);
        auto kasten = [&](int nummer, const char* text, int oben) {
            auto* k = new QCheckBox(QString::fromUtf8(text), g);
            k->setObjectName(QStringLiteral("CheckBox%1").arg(nummer));
            k->setGeometry(96, oben, 58, 17);
            // Without focus of its own, a box can be clicked while the field keeps the focus, so
            // feld_verlassen does not run in between; Tab passes the boxes by as well.
            k->setFocusPolicy(Qt::NoFocus);
            return k;
        };
        relativ_[size_t(i)] = kasten(kastennummern[i][0], kaesten[i][0], 17);
        polar_[size_t(i)] = kasten(kastennummern[i][1], kaesten[i][1], 41);
        auto* m = new QLabel(QStringLiteral("Eingabe nur mit der Maus"), g);
        m->setObjectName(QStringLiteral("Label%1").arg(maustexte[i]));
        // Two lines where one is too narrow for the font: the text is never cut.
        m->setGeometry(8, 17, 147, 44);
        m->setWordWrap(true);
        m->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m->hide();
        maus_[size_t(i)] = m;

        // textChanged also fires on setText, so feld_geaendert needs its guard; `clicked` on the
        // boxes comes from the user only.
        connect(x_[size_t(i)], &QLineEdit::textChanged, this, [this, i] { feld_geaendert(i, true); });
        connect(y_[size_t(i)], &QLineEdit::textChanged, this, [this, i] { feld_geaendert(i, false); });
        connect(relativ_[size_t(i)], &QCheckBox::clicked, this, [this, i] { kasten_klick(i); });
        connect(polar_[size_t(i)], &QCheckBox::clicked, this, [this, i] { kasten_klick(i); });
    }
    ok_ = new QToolButton(this);
    ok_->setObjectName(QStringLiteral("Button2"));
    ok_->setToolTip(QStringLiteral("OK"));
    ok_->setText(QStringLiteral("\u2713"));
    ok_->setGeometry(496, 10, 25, 25);
    abbrechen_ = new QToolButton(this);
    abbrechen_->setObjectName(QStringLiteral("BitBtn2"));
    abbrechen_->setToolTip(QStringLiteral("Abbrechen"));
    abbrechen_->setText(QStringLiteral("\u2717"));
    abbrechen_->setGeometry(496, 43, 25, 25);
    connect(ok_, &QToolButton::clicked, this, [this] { ok_klick(); });
    connect(abbrechen_, &QToolButton::clicked, this, [this] { abbrechen_klick(); });
    hide();
    // Must come last, as it touches all the widgets made above, and it also decides whether the
    // frame is shown.
    aus_modell();
}

// Call this after changing the model, or the widgets keep showing the old state. It writes nothing
// back: the flag makes feld_geaendert ignore the setText calls.
void TKoordinateneingabe::aus_modell()
{
    uebernehmen_laeuft_ = true;
    const Tkoordinatenpanel& p = koordinatenpanel;
    for (int i = 1; i <= 3; ++i) {
        const Tpunktgruppe& g = p.gruppen[size_t(i)];
        gruppen_[size_t(i)]->setTitle(g.titel);
        gruppen_[size_t(i)]->setVisible(g.sichtbar);
        auto feld = [&](QLineEdit* e, const Tkoordinatenfeld& f) {
            // Setting an equal text again would still move the cursor and drop the selection while
            // the user is typing.
            if (e->text() != f.text) e->setText(f.text);
            e->setVisible(f.sichtbar);
            e->setEnabled(f.aktiv);
            // The field with the focus keeps the cyan that feld_betreten gave it; the others are
            // white when active and button-coloured when not.
            if (!e->hasFocus()) farbe(e, f.aktiv ? QColor(Qt::white) : palette().color(QPalette::Button));
        };
        feld(x_[size_t(i)], g.x);
        feld(y_[size_t(i)], g.y);
        x_beschriftung_[size_t(i)]->setText(g.x_beschriftung);
        y_beschriftung_[size_t(i)]->setText(g.y_beschriftung);
        x_beschriftung_[size_t(i)]->setVisible(g.x_beschriftung_sichtbar);
        y_beschriftung_[size_t(i)]->setVisible(g.y_beschriftung_sichtbar);
        relativ_[size_t(i)]->setChecked(g.relativ);
        polar_[size_t(i)]->setChecked(g.polar);
        relativ_[size_t(i)]->setVisible(g.kaesten_sichtbar);
        polar_[size_t(i)]->setVisible(g.kaesten_sichtbar);
        maus_[size_t(i)]->setVisible(g.nur_maus);
    }
    ok_->move(p.knoepfe_links, 10);
    abbrechen_->move(p.knoepfe_links, 43);
    ok_->setVisible(p.knoepfe_sichtbar);
    abbrechen_->setVisible(p.knoepfe_sichtbar);
    ok_->setEnabled(p.ok_aktiv);
    setVisible(p.sichtbar);
    uebernehmen_laeuft_ = false;
}

// Finds which of the six fields sent the event. Focus events are only noted and go on to the
// field, which still has to handle them itself.
bool TKoordinateneingabe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    for (int i = 1; i <= 3; ++i)
        for (bool x : {true, false}) {
            QLineEdit* e = x ? x_[size_t(i)] : y_[size_t(i)];
            if (objekt != e) continue;
            if (ereignis->type() == QEvent::FocusIn) feld_betreten(i, x);
            if (ereignis->type() == QEvent::FocusOut)
                feld_verlassen(i, x, static_cast<QFocusEvent*>(ereignis)->reason());
            if (ereignis->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(ereignis);
                // Return and Enter mean OK in every field, a capital Q only in the x field of
                // group 1.
                if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                    (i == 1 && x && k->text() == QStringLiteral("Q"))) {
                    ok_klick();
                    // Return and Enter are swallowed; the Q is passed on to the field after OK has
                    // run.
                    return k->text() == QStringLiteral("Q") ? false : true;
                }
            }
        }
    return QFrame::eventFilter(objekt, ereignis);
}

// Notes the focus in the model, turns the shortcuts off so that keys reach the field, and marks it
// cyan.
void TKoordinateneingabe::feld_betreten(int gruppe, bool x)
{
    Tpunktgruppe& g = koordinatenpanel.gruppen[size_t(gruppe)];
    (x ? g.x : g.y).fokus = true;
    tastenkuerzel(false);
    farbe(x ? x_[size_t(gruppe)] : y_[size_t(gruppe)], QColor(Qt::cyan));
}

bool TKoordinateneingabe::nutzbar(QLineEdit* feld, int gruppe) const
{
    // isVisibleTo asks whether the field would show if the panel did, so the answer also holds
    // while the panel itself is hidden.
    return feld->isVisibleTo(this) && feld->isEnabled() && gruppen_[size_t(gruppe)]->isVisibleTo(this);
}

// Stores the text, brings a valid number into its checked form and then steers the focus so that
// Tab circles within the group. This works because Qt has already set the new focus widget when
// FocusOut arrives.
void TKoordinateneingabe::feld_verlassen(int gruppe, bool x, Qt::FocusReason grund)
{
    Tpunktgruppe& g = koordinatenpanel.gruppen[size_t(gruppe)];
    Tkoordinatenfeld& f = x ? g.x : g.y;
    QLineEdit* e = x ? x_[size_t(gruppe)] : y_[size_t(gruppe)];
    f.fokus = false;
    // Delete and Return belong to the field only while it has the focus.
    tastenkuerzel(true);
    farbe(e, QColor(Qt::white));
    f.text = e->text();
    // A text that is no number stays as typed, for OK to name it: turned
    // into 0 it would make a point at 0 without a word.
    if (!f.text.trimmed().isEmpty() && platform::ist_zahl_oder_formel(f.text)) {
        // The limits are plus and minus 10 million. The text left in the model is then written to
        // the field, with the guard set so that it does not count as typing.
        model::eingabefeld_pruefen(f.text, -10000000, 10000000);
        uebernehmen_laeuft_ = true;
        e->setText(f.text);
        uebernehmen_laeuft_ = false;
    }
    // The focus going to OK or Cancel means the user is pressing them, unless
    // Tab took it there: the buttons come next in the tab order, and Tab is
    // to keep the user inside the group of the stage.
    QWidget* aktiv = QApplication::focusWidget();
    const bool tab = grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason;
    // With no focus widget the focus has left the program and must not be pulled back. A mouse
    // press on OK or Cancel is left alone too, since moving the focus would disturb the click.
    if (!aktiv || ((aktiv == ok_ || aktiv == abbrechen_) && !tab)) return;
    QLineEdit* gx = x_[size_t(gruppe)];
    QLineEdit* gy = y_[size_t(gruppe)];
    // Leaving y leads back to x of the same group, if x can be used. In group 3 with x hidden or
    // disabled, OK gets the focus instead. Leaving x needs no help while y can be used; in groups
    // 2 and 3 without a usable y, OK is next.
    if (!x) {
        if (nutzbar(gx, gruppe)) fenster::feld_fokussieren(gx);
        if (gruppe == 3 && !(gx->isVisibleTo(this) && gx->isEnabled())) ok_->setFocus();
    } else if (gruppe >= 2 && !(gy->isVisibleTo(this) && gy->isEnabled())) {
        ok_->setFocus();
    }
}

void TKoordinateneingabe::feld_geaendert(int gruppe, bool x)
{
    // aus_modell or feld_verlassen is setting the text, which then already stands in the model.
    if (uebernehmen_laeuft_) return;
    Tpunktgruppe& g = koordinatenpanel.gruppen[size_t(gruppe)];
    QLineEdit* e = x ? x_[size_t(gruppe)] : y_[size_t(gruppe)];
    (x ? g.x : g.y).text = e->text();
    // Only typing in the focused field refreshes the preview; the model text is updated before it
    // in either case.
    if (e->hasFocus()) koordinateneingabe_vorschau_zeigen();
}

// Both flags go into the model first, because koordinateneingabe_einrichten takes no arguments.
// The focus then returns to x of the group, if that field can be used.
void TKoordinateneingabe::kasten_klick(int gruppe)
{
    Tpunktgruppe& g = koordinatenpanel.gruppen[size_t(gruppe)];
    g.relativ = relativ_[size_t(gruppe)]->isChecked();
    g.polar = polar_[size_t(gruppe)]->isChecked();
    koordinateneingabe_einrichten();
    statusanzeige_aktualisieren();
    if (nutzbar(x_[size_t(gruppe)], gruppe)) fenster::feld_fokussieren(x_[size_t(gruppe)]);
}

// Reached from the button and, through eventFilter, from the keyboard, where the field still has
// the focus and feld_verlassen has not run.
void TKoordinateneingabe::ok_klick()
{
    for (int i = 1; i <= 3; ++i) {
        koordinatenpanel.gruppen[size_t(i)].x.text = x_[size_t(i)]->text();
        koordinatenpanel.gruppen[size_t(i)].y.text = y_[size_t(i)]->text();
    }
    // On failure this names the group and field to mend. The group serves as an index below, so it
    // has to be 1 to 3.
    Tfeldort falsch;
    if (!koordinateneingabe_ausfuehren(&falsch)) {
        // Nothing was made: the field to mend gets the focus, its text selected.
        aus_modell();
        fenster::feld_fokussieren(falsch.x ? x_[size_t(falsch.gruppe)] : y_[size_t(falsch.gruppe)]);
        return;
    }
    // Has to come before the focus is chosen: nutzbar reads the visibility and enabled state that
    // is set here.
    aus_modell();
    const int f = pw.funktionsnummer;
    auto fokus = [&](QLineEdit* e, int gruppe) {
        if (nutzbar(e, gruppe))
            fenster::feld_fokussieren(e);
        else
            dummy_fokus();
    };
    // The first stage found at 1 decides, and stages 1 to 3 lead to x of their own group. Stage 4
    // has no group; for the arc functions listed it uses y of group 3, and for others the focus is
    // not moved here. If the target cannot be used, dummy_fokus takes over.
    if (pw.klickstufe1 == 1)
        fokus(x_[1], 1);
    else if (pw.klickstufe2 == 1)
        fokus(x_[2], 2);
    else if (pw.klickstufe3 == 1)
        fokus(x_[3], 3);
    else if (pw.klickstufe4 == 1 && (f == fnr::kreisbogen || f == fnr::ellipsenbogen || f == fnr::kreisbogen_uhrzeigersinn || f == fnr::ellipsenbogen_uhrzeigersinn || f == fnr::flaeche_kreisbogen || f == fnr::flaeche_ellipsenbogen))
        fokus(y_[3], 3);
    tastenkuerzel(true);
}

// Decides by the model's flag, not by the widget. Closing clears grenzenlos as well but leaves the
// typed texts in the model.
void TKoordinateneingabe::umschalten()
{
    if (!koordinatenpanel.sichtbar) {
        koordinateneingabe_einrichten();
    } else {
        koordinatenpanel.sichtbar = false;
        pw.grenzenlos = 0;
    }
    aus_modell();
    // Done for opening and closing alike: the remembered cursor is dropped and the crosshair
    // marked as invalid.
    koordinatenanschluesse().letzten_cursor_vergessen();
    pw.fadenkreuz_ungueltig = 1;
}

// Unlike nutzbar, this asks for real visibility: with the panel hidden, the answer is false even
// if the button itself is not hidden.
bool TKoordinateneingabe::abbrechen_bereit() const { return abbrechen_->isVisible() && abbrechen_->isEnabled(); }

// Runs the cancel of the running function's tool family, if it has one; the handler may be empty
// and is tested before the call.
void TKoordinateneingabe::abbrechen_klick()
{
    model::Tfamilie fam{};
    if (abbruchfamilie(pw.funktionsnummer, fam))
        if (auto h = model::werkzeugfamilie(fam).abbruch) h();
    // The four reference flags are cleared even when no family cancel ran, and the shortcuts come
    // back on in any case.
    pw.referenz_geklickt1 = pw.referenz_geklickt2 = pw.referenz_geklickt3 = pw.referenz_geklickt4 = 0;
    tastenkuerzel(true);
}

} // namespace picking
