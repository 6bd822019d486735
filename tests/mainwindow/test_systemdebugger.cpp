// The maintenance window over the element store: opened by its key, one
// line per position with its marks, the group filter, and the repairs.

#include "fenster_test.h"
#include "files/dateiwerte.h"
#include "mainwindow/forms/systemdebugger.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using model::pw;

namespace {

class Systemdebugger : public Fenstertest {};

TEST_F(Systemdebugger, ListsPositionsAndRepairs)
{
    starten();
    QAction* a = fenster->aktion(QStringLiteral("Debugger1"));
    ASSERT_TRUE(a && a->isEnabled());
    EXPECT_EQ(a->shortcut().toString(), QStringLiteral("Ctrl+Shift+F7"));

    // An empty drawing: no lines, level 0.
    a->trigger();
    auto* d = fenster->findChild<Tsysdebugger*>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Objektliste->count(), 0);
    EXPECT_EQ(d->Label3->text(), QStringLiteral("0"));
    d->close();

    model::schritt_beginnen();
    for (int i = 0; i < 3; ++i) {
        model::linie_hinzufuegen(0, 10 + i, 10, 50, 50 + i);
        model::undoschritt_setzen(pw.einfuegeposition, pw.undoschritt);
    }
    model::auswahlmarke_setzen(2, 1);
    a->trigger();
    ASSERT_EQ(d->Objektliste->count(), 3);
    EXPECT_TRUE(d->Objektliste->item(1)->text().startsWith(QStringLiteral("2    1    ")));
    EXPECT_TRUE(d->Objektliste->item(1)->text().contains(QLatin1Char('*')));
    EXPECT_FALSE(d->Objektliste->item(0)->text().contains(QLatin1Char('*')));
    d->findChild<QCheckBox*>(QStringLiteral("CheckBox11"))->setChecked(true);
    EXPECT_EQ(d->Objektliste->count(), 0);  // only group brackets

    // A scale that is no positive number is refused.
    pw.massstab = 50;
    d->Edit1->setText(QStringLiteral("-3"));
    d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(pw.massstab, 50);
    d->Edit1->setText(QStringLiteral("100"));
    d->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(pw.massstab, 100);

    pw.ebenenmassstab[3] = 20;
    d->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    EXPECT_EQ(pw.ebenenmassstab[3], 0);

    // Switches nothing reads yet stay greyed.
    for (const char* n : {"CheckBox4", "CheckBox9", "CheckBox10", "CheckBox12"})
        EXPECT_FALSE(d->findChild<QCheckBox*>(QLatin1String(n))->isEnabled()) << n;
    // The protection box shows the opposite of the protection rule.
    auto* schutz = d->findChild<QCheckBox*>(QStringLiteral("CheckBox13"));
    files::dateiwerte.schutz_beachten = 1;
    d->close();
    a->trigger();
    EXPECT_FALSE(schutz->isChecked());
    schutz->setChecked(true);
    EXPECT_EQ(files::dateiwerte.schutz_beachten, 0);
}

} // namespace
