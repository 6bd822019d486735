/*
 * Lets the user edit five selection switches held in the program values. Each showing loads the
 * boxes from the switches, and only OK writes them back and sets the three matching scope buttons
 * of the main window. Until then every change stays in the boxes, so Cancel has nothing to undo.
 */
#include "picking/forms/auswahldialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

namespace picking {

using model::pw;

namespace {

// The main window's scope buttons mirror the three scope switches.
void knopf_stellen(const char* name, bool unten)
{
    // The action is looked up by object name below every top-level window; windows without such a
    // child are skipped. Renaming one of the actions would silently cut this link.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* k = w->findChild<QAction*>(QString::fromLatin1(name))) {
            // Only the down state: the button's command would set the switch once more.
            const bool alt = k->blockSignals(true);
            k->setChecked(unten);
            k->blockSignals(alt);
        }
}

} // namespace

// Builds the widgets only; their state comes from FormShow. All of them end up owned by the dialog
// or by the group box, so no destructor has to delete them.
TAuswahldialog::TAuswahldialog(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Auswahldialog"));
    setWindowTitle(QStringLiteral("Auswahl"));
    auto* gruppe = new QGroupBox(QStringLiteral("Auswahl möglich auf"), this);
    auto kasten = [&](const char* name, const QString& text, QWidget* eltern_) {
        auto* k = new QCheckBox(text, eltern_);
        k->setObjectName(QString::fromLatin1(name));
        return k;
    };
    CheckBox1 = kasten("CheckBox1", QStringLiteral("der aktiven Unterebene "), gruppe);
    CheckBox2 = kasten("CheckBox2", QStringLiteral("sichtbaren Unterebenen der aktiven Ebene"), gruppe);
    CheckBox3 = kasten("CheckBox3", QStringLiteral("allen sichtbaren Ebenen"), gruppe);
    auto* gl = new QVBoxLayout(gruppe);
    gl->addWidget(CheckBox1);
    gl->addWidget(CheckBox2);
    gl->addWidget(CheckBox3);
    CheckBox4 = kasten("CheckBox4", QStringLiteral("Ebene / Unterebene aktivieren beim Anklicken eines Objektes"), this);
    CheckBox5 = kasten("CheckBox5",
                       QStringLiteral("bei \"Auswahl aller sichtbaren\" oder \"nach Eigenschaft\" nicht anwenden"), this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    // As the default button it also answers Return.
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Button2"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button3"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(hilfe);
    auto* l = new QVBoxLayout(this);
    l->addWidget(gruppe);
    l->addWidget(CheckBox4);
    l->addWidget(CheckBox5);
    l->addLayout(knoepfe);
    // `clicked` comes from the user and not from setChecked, which is why FormShow has to call
    // aktivierung_pruefen itself.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { aktivierung_pruefen(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { aktivierung_pruefen(); });
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(hilfe, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Loading at every showing, not just in the constructor, discards ticks left over from a cancelled
// round and picks up switches changed elsewhere in the meantime.
void TAuswahldialog::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

// CheckBox4 can be used only while CheckBox2 and CheckBox3 are both clear. Disabling it keeps its
// tick: with CheckBox4 ticked and CheckBox3 ticked afterwards, OK still stores 1 for both.
void TAuswahldialog::aktivierung_pruefen()
{
    CheckBox4->setEnabled(!(CheckBox3->isChecked() || CheckBox2->isChecked()));
}

void TAuswahldialog::FormShow()
{
    CheckBox1->setChecked(pw.auswahl_aktive_unterebene != 0);
    CheckBox2->setChecked(pw.auswahl_sichtbare_unterebenen != 0);
    CheckBox3->setChecked(pw.auswahl_sichtbare_ebenen != 0);
    CheckBox4->setChecked(pw.ebene_beim_anklicken_aktivieren != 0);
    CheckBox5->setChecked(pw.auswahlgrenzen_ausnahme != 0);
    // Has to follow the setChecked calls, since it reads the boxes just loaded.
    aktivierung_pruefen();
}

// Writes each box as 0 or 1 and then sets the scope buttons from the new values, so the switches
// must be stored first.
void TAuswahldialog::Button1Click()
{
    pw.auswahl_aktive_unterebene = CheckBox1->isChecked() ? 1 : 0;
    pw.auswahl_sichtbare_unterebenen = CheckBox2->isChecked() ? 1 : 0;
    pw.auswahl_sichtbare_ebenen = CheckBox3->isChecked() ? 1 : 0;
    pw.ebene_beim_anklicken_aktivieren = CheckBox4->isChecked() ? 1 : 0;
    pw.auswahlgrenzen_ausnahme = CheckBox5->isChecked() ? 1 : 0;
    knopf_stellen("SpeedButton82", pw.auswahl_aktive_unterebene);
    knopf_stellen("SpeedButton83", pw.auswahl_sichtbare_unterebenen);
    knopf_stellen("SpeedButton84", pw.auswahl_sichtbare_ebenen);
    accept();
}

// Leaves switches and scope buttons as they were; the next showing reloads the boxes.
void TAuswahldialog::Button2Click() { reject(); }

void TAuswahldialog::Button3Click() { platform::oberflaeche().hilfe_zeigen(539); }

} // namespace picking
