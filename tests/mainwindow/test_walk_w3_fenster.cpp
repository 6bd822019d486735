// Walks through the running window: drawings of the foreign formats opened
// from the open dialog with the name typed, then their elements picked with
// the pointer tool and the layer list worked by the mouse.

#include "dialogtasten.h"
#include "gang_test.h"
#include "../files/test_fremdzeichnung_hilfen.h"
#include "model/elementzugriff.h"
#include "model/modellwerte.h"
#include "model/programmwerte.h"
#include "input/fensterwerte.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>

using model::pw;

namespace {

class WalkW3 : public Befehlsgang {
protected:
    // "Zeichnung öffnen" from its menu entry, the file type chosen in its list
    // (a name the list's type hides leaves "Öffnen" disabled once the folder
    // is shown), the file's name typed into the dialog key by key, then Return.
    void oeffnen(const QString& datei)
    {
        bool gezeigt = false;
        im_dialog<QFileDialog>(
            [datei](QFileDialog& d) {
                auto* typen = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(typen, nullptr);
                const QString muster = QStringLiteral("(*.%1)").arg(QFileInfo(datei).suffix().toLower());
                QString typ;
                for (int i = 0; i < typen->count(); ++i)
                    if (typen->itemText(i).endsWith(muster)) typ = typen->itemText(i);
                ASSERT_FALSE(typ.isEmpty()) << muster.toStdString();
                liste_waehlen(typen, typ);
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
    // The files of one test start with different letters: the dialog's name
    // completion then offers nothing but the file typed.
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

// The text of a level mark stands beside its symbol, from the left corner
// of the symbol's base, above the level line when the mark points up and
// below it when it points down. A click on the first characters of that
// text picks the text, with the view zoomed in as a user does to reach it.
TEST_F(WalkW3, DerTextEinerKoteWirdDortGewaehltWoErSteht)
{
    struct Fall {
        const char* name;
        const char* datei;
        uint8_t typ;
        double p[8]; // P1..P4 from the sheet's corner, mm
    };
    const Fall faelle[] = {
        {"Kote nach oben", "oben.zkx", 12, {60, 150, 60, 130, 60, 150, 90, 140}},
        {"gefüllte Kote nach unten", "unten.zkx", 13, {60, 150, 60, 180, 60, 150, 90, 165}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testdateien::Zkx z;
        z.tag('M').punkte({f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5], f.p[6], f.p[7]}).byte(f.typ);
        z.punkte({0}).text(QString()).text(QString()).text(QString()).ende();
        oeffnen(ablegen(QString::fromLatin1(f.datei), z.daten()));
        ASSERT_EQ(pw.ladefehler, 0);
        const auto* m = model::bemassung_datensatz(1);
        ASSERT_NE(m, nullptr);
        const bool unten = f.p[7] > f.p[5];
        // Zoomed in with the magnifier's frame around the symbol and its text.
        knopf_klicken("Toolbutton23");
        ziehen(auf_blatt(f.p[6] - 15, f.p[5] - 15), auf_blatt(f.p[6] + 25, f.p[5] + 15));
        QApplication::processEvents();
        const double hoehe = m->stil.texthoehe * 1.38; // the drawn font's size, mm
        ASSERT_GT(hoehe / pw.zoomfaktor, 20) << "zoomed in too little";
        knopf_klicken("Toolbutton158");

        const double d = (m->stil.symbolgroesse != 0 ? m->stil.symbolgroesse : 4) / 2;
        const double basis = f.p[5] + (unten ? 1 : -1) * std::sqrt(3.0) * d;
        // On the text's first character: right of the base's left corner,
        // halfway up the line of text.
        const QPoint ziel = auf_blatt(f.p[6] - d / 2, unten ? basis + 0.6 * hoehe : basis - 0.7 * hoehe);
        klick(ziel);
        EXPECT_EQ(pw.bemassungstext_gewaehlt, 1);
        EXPECT_EQ(pw.erstes_gewaehltes_element, 1);
        EXPECT_EQ(model::auswahlmarke_lesen(1), 0);
        const double wx_ = wx(ziel.x()), wy_ = wy(ziel.y());
        EXPECT_TRUE(pw.auswahlrahmen.min_x <= wx_ && wx_ <= pw.auswahlrahmen.max_x && pw.auswahlrahmen.min_y <= wy_ &&
                    wy_ <= pw.auswahlrahmen.max_y)
            << "the frame shown does not hold the text clicked";
    }
}

} // namespace
