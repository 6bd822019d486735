// Walks through the running window: drawings of the foreign formats opened
// from the open dialog with the name typed, then their elements picked with
// the pointer tool and the layer list worked by the mouse.

#include "dialogtasten.h"
#include "gang_test.h"
#include "../files/test_fremdzeichnung_hilfen.h"
#include "model/programmwerte.h"
#include "input/fensterwerte.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

using model::pw;

namespace {

class WalkW3 : public Befehlsgang {
protected:
    // "Zeichnung öffnen" from its menu entry, the file's name typed into the
    // dialog key by key, then Return.
    void oeffnen(const QString& datei)
    {
        bool gezeigt = false;
        im_dialog<QFileDialog>(
            [datei](QFileDialog& d) {
                auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(feld, nullptr);
                eintippen(d, feld, datei);
                qt_handleKeyEvent(d.windowHandle(), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                qt_handleKeyEvent(d.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            },
            &gezeigt);
        ausloesen("ffnen1");
        ASSERT_TRUE(gezeigt);
        bereit_nach_dem_laden();
    }
    // The closed dialog gives the window back its activation (offscreen the
    // window system does not, so it is done here); the new drawing takes
    // input once the surface has shown it. This waits for that, as the user does.
    void bereit_nach_dem_laden()
    {
        QApplication::setActiveWindow(fenster.get());
        QElapsedTimer uhr;
        uhr.start();
        // The bound only ends a hang.
        while ((pw.fadenkreuz_ungueltig == 1 || fenster::fensterwerte.eingabebereitschaft != 1) &&
               uhr.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_EQ(pw.fadenkreuz_ungueltig, 0);
        ASSERT_EQ(fenster::fensterwerte.eingabebereitschaft, 1);
    }
    QString ablegen(const QString& name, const QByteArray& inhalt)
    {
        const QString datei = ordner.filePath(name);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return datei;
    }
    // A view pixel of a point given from the sheet's corner (mm), checked to
    // lie on the surface.
    QPoint auf_blatt(double x, double y)
    {
        const QPoint p(vx(pw.blatt_x + x), vy(pw.blatt_y + y));
        EXPECT_TRUE(fenster->Zeichenflaeche()->rect().contains(p)) << p.x() << "," << p.y();
        return p;
    }
    // The list is clicked open and the entry with this text clicked in its popup.
    static void liste_waehlen(QComboBox* liste, const QString& eintrag)
    {
        klicken(liste);
        QAbstractItemView* sicht = liste->view();
        ASSERT_TRUE(sicht->isVisible());
        const QModelIndexList treffer =
            sicht->model()->match(sicht->model()->index(0, 0), Qt::DisplayRole, eintrag, 1, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << eintrag.toStdString();
        sicht->scrollTo(treffer.first());
        const QPoint mitte = sicht->visualRect(treffer.first()).center();
        QWidget* flaeche = sicht->viewport();
        for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton knopf = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons gehalten = t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(t, QPointF(mitte), flaeche->mapToGlobal(QPointF(mitte)), knopf, gehalten, Qt::NoModifier);
            QApplication::sendEvent(flaeche, &e);
        }
        QApplication::processEvents();
    }

    QTemporaryDir ordner;
};

// A file may name a layer far behind the others ("E" 100 puts the elements
// on layer 64 of three named ones). Picking such an element makes its layer
// current, and the layer list shows it and lets the user choose it again.
TEST_F(WalkW3, EineEbeneHinterEinerLueckeStehtInDerEbenenliste)
{
    testdateien::Zkxkopf k;
    k.ebenen = {QStringLiteral("Grundriss"), QString(), QStringLiteral("Möbel")};
    testdateien::Zkx z(k);
    z.tag('E').byte(100).tag('L').punkte({40, 40, 140, 40});
    z.tag('E').byte(1).tag('L').punkte({40, 80, 140, 80});
    z.ende();
    oeffnen(ablegen(QStringLiteral("luecke.zkx"), z.daten()));
    ASSERT_EQ(pw.ladefehler, 0);
    ASSERT_EQ(pw.objektanzahl, 2);

    QComboBox* liste = fenster->ebenenliste();
    EXPECT_EQ(pw.aktuelle_ebene, 1);
    EXPECT_EQ(liste->currentText().toStdString(), "Grundriss");
    const QStringList erwartet = {QStringLiteral("Grundriss"), QStringLiteral("Ebene 2"), QStringLiteral("Möbel"),
                                  QStringLiteral("Ebene 64")};
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i) eintraege << liste->itemText(i);
    EXPECT_EQ(eintraege, erwartet);

    knopf_klicken("Toolbutton158");
    klick(auf_blatt(90, 40));
    EXPECT_EQ(pw.aktuelle_ebene, 64);
    EXPECT_EQ(liste->currentText().toStdString(), "Ebene 64");

    struct Fall {
        const char* eintrag;
        int ebene;
    };
    for (const Fall& f : {Fall{"Grundriss", 1}, Fall{"Ebene 64", 64}, Fall{"Möbel", 3}, Fall{"Ebene 2", 2},
                          Fall{"Ebene 64", 64}}) {
        liste_waehlen(liste, QString::fromUtf8(f.eintrag));
        EXPECT_EQ(pw.aktuelle_ebene, f.ebene) << f.eintrag;
        EXPECT_EQ(liste->currentText().toStdString(), f.eintrag);
    }
}

} // namespace
