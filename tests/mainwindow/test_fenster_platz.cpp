// A window of 1280 × 800 as a user has it: the first view shows the whole
// sheet, every tool of the open group shows in its bar (none folded into a
// "»"), the drawing keeps at least 560 pixels of height whatever group and
// tool show their options, and dialogs and the layer manager show their
// buttons whole. With DRALMIN_BILDSCHIRMFOTO set to a file name stem the
// window is saved once per group.

#include "fenster_test.h"
#include "forms/fspin.h"
#include "mainwindow/bearbeiten.h"
#include "mainwindow/ebenenmanager.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/panel_werkzeugoptionen.h"
#include "model/bemassung.h"
#include "model/informationsanschluesse.h"
#include "model/objektspeicher.h"
#include "tools/forms/texteditor_form.h"
#include "tools/werkzeugpalette.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <climits>

using model::pw;

namespace {

class Fensterplatz : public Fenstertest {
protected:
    TFenster& in_fenstergroesse()
    {
        TFenster& f = bereit();
        f.setWindowState(Qt::WindowNoState);
        f.resize(1280, 800);
        QApplication::processEvents();
        return f;
    }
    // Where `w` lies in `in`; empty when it is not shown.
    static QRect lage(const QWidget* w, const QWidget* in)
    {
        if (!w || !w->isVisible()) return {};
        return {w->mapTo(in, QPoint(0, 0)), w->size()};
    }
    // The sheet in pixels of the drawing surface (world = view × zoom + offset).
    static QRectF blatt_im_bild()
    {
        const double z = pw.zoomfaktor;
        return QRectF(QPointF((pw.blatt_x - pw.versatz_x) / z, (pw.blatt_y - pw.versatz_y) / z),
                      QSizeF(pw.blattbreite / z, pw.blatthoehe / z));
    }
    static QPointF nullpunkt_im_bild()
    {
        return {(pw.nullpunkt_x - pw.versatz_x) / pw.zoomfaktor, (pw.nullpunkt_y - pw.versatz_y) / pw.zoomfaktor};
    }
    void klick(int x, int y)
    {
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
        QApplication::processEvents();
    }
    void bild(const QString& name)
    {
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
            fenster->grab().save(QString::fromLocal8Bit(ziel) + name + QStringLiteral(".png"));
    }
};

// The start fitted the sheet before the window took its place and its
// option rows their room: the sheet's lower edge and the origin lay below
// the surface until "Gesamtes Blatt". The first view is that fit; a view the
// user chose stays when the window changes its size.
TEST_F(Fensterplatz, ErsteAnsichtZeigtDasGanzeBlatt)
{
    TFenster& f = starten();
    f.resize(1280, 800);
    QApplication::processEvents();
    const QRectF flaeche(f.Zeichenflaeche()->rect());
    EXPECT_TRUE(flaeche.contains(blatt_im_bild())) << "sheet beyond the surface";
    EXPECT_TRUE(flaeche.contains(nullpunkt_im_bild())) << "origin beyond the surface";
    const double zoom = pw.zoomfaktor;
    const int32_t x = pw.versatz_x, y = pw.versatz_y;
    knopf("GesamtesBlatt1");
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, zoom) << "Home shows another view";
    EXPECT_EQ(pw.versatz_x, x);
    EXPECT_EQ(pw.versatz_y, y);

    knopf("Vergrern1");
    const double eigener_zoom = pw.zoomfaktor;
    const int32_t eigenes_x = pw.versatz_x, eigenes_y = pw.versatz_y;
    ASSERT_LT(eigener_zoom, zoom);
    f.resize(1100, 760);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(pw.zoomfaktor, eigener_zoom) << "the user's view was fitted anew";
    EXPECT_EQ(pw.versatz_x, eigenes_x);
    EXPECT_EQ(pw.versatz_y, eigenes_y);
}

// Every group shows all its tools in its bar, none behind a "»" (where the
// chosen one showed nowhere); every tool's options leave the drawing at
// least 560 pixels, the same for all, so that it never moves under the
// mouse; a lone option field keeps the width of its number.
TEST_F(Fensterplatz, JedeGruppeZeigtAlleWerkzeugeUndDieZeichnungBleibtGross)
{
    TFenster& f = in_fenstergroesse();
    int hoehe = -1;
    for (const auto& g : tools::werkzeuggruppen()) {
        SCOPED_TRACE(g.leiste);
        knopf_klicken(g.knopf);
        auto* leiste = f.findChild<QToolBar*>(QLatin1String(g.leiste));
        ASSERT_NE(leiste, nullptr);
        bild(QString::fromLatin1(g.leiste));
        for (QToolButton* mehr : leiste->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(mehr->isVisible()) << "a \"»\" overflow";
        for (const auto& k : tools::werkzeugknoepfe()) {
            if (QLatin1String(k.gruppe) != QLatin1String(g.knopf) || k.versteckt) continue;
            SCOPED_TRACE(k.name);
            QAction* a = f.aktion(QLatin1String(k.name));
            ASSERT_NE(a, nullptr);
            const QRect r = lage(leiste->widgetForAction(a), &f);
            EXPECT_TRUE(!r.isEmpty() && f.rect().contains(r)) << "tool out of sight";
            if (!a->isEnabled()) continue;
            a->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(f.rect().contains(lage(leiste->widgetForAction(a), &f))) << "the chosen tool shows nowhere";
            const int h = f.Zeichenflaeche()->height();
            EXPECT_GE(h, 560);
            if (hoehe < 0) hoehe = h;
            EXPECT_EQ(h, hoehe) << "the drawing moved";
            for (const auto* feld : fenster::panels().optionen->findChildren<fenster::TFSpinEdit*>()) {
                if (!feld->isVisible()) continue;
                EXPECT_LE(feld->width(), 200) << feld->objectName().toStdString();
                // Its caption's text right before it, not across the row.
                int luecke = INT_MAX;
                for (const auto* titel : fenster::panels().optionen->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                    if (titel->isVisible() && titel->geometry().right() < feld->x())
                        luecke = std::min(luecke, feld->x() - titel->x() - titel->fontMetrics().horizontalAdvance(titel->text()));
                EXPECT_LE(luecke, 20) << feld->objectName().toStdString() << " far from its caption";
            }
        }
    }

    // A few more buttons still fit the bar with the most tools.
    knopf_klicken("Toolbutton166");
    auto* leiste = f.findChild<QToolBar*>(QStringLiteral("werkzeug1panel"));
    std::vector<QAction*> neu;
    for (int i = 0; i < 3; ++i)
        neu.push_back(leiste->addAction(QStringLiteral("Auswahl auf sichtbaren inaktiven Unterebenen %1").arg(i)));
    QApplication::processEvents();
    for (QAction* a : leiste->actions())
        if (a->isVisible() && !a->isSeparator()) {
            EXPECT_TRUE(f.rect().contains(lage(leiste->widgetForAction(a), &f))) << a->text().toStdString();
        }
    EXPECT_EQ(f.Zeichenflaeche()->height(), hoehe);
}

// A level mark's own dialog (what a double click on it shows) had its
// properties below the pages: 851 pixels high, OK and "Abbrechen" below the
// screen.
TEST_F(Fensterplatz, KotendialogZeigtSeineKnoepfeAufDemBildschirm)
{
    in_fenstergroesse();
    model::schritt_beginnen();
    ASSERT_TRUE(model::bemassung_hinzufuegen(12, 0, 250, 300, 250, 340, 250, 300, 350, 340, 0, 0));
    bool gezeigt = false;
    QRect dialog, ok, abbrechen;
    fenster::bearbeitungsanschluesse().dialog_ausfuehren = [&](QDialog& d) {
        gezeigt = true;
        d.show();
        QApplication::processEvents();
        dialog = d.rect();
        ok = lage(d.findChild<QPushButton*>(QStringLiteral("Button1")), &d);
        abbrechen = lage(d.findChild<QPushButton*>(QStringLiteral("Button2")), &d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kotenbemaßung"));
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
            d.grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("kotendialog.png"));
        d.reject();
        return d.result();
    };
    // The window's answer to a double click on a dimension.
    model::informationsanschluesse().bemassungsinformation_zeigen(pw.einfuegeposition);
    ASSERT_TRUE(gezeigt) << "no dialog";
    // With a title bar of 30 pixels on a screen 800 high.
    EXPECT_LE(dialog.height() + 30, 800);
    EXPECT_LE(dialog.width(), 1280);
    EXPECT_TRUE(!ok.isEmpty() && dialog.contains(ok));
    EXPECT_TRUE(!abbrechen.isEmpty() && dialog.contains(abbrechen));
}

// The rich-text editor's size box was 26 pixels wide: its arrow and no
// height.
TEST_F(Fensterplatz, TexteditorZeigtDieTexthoehe)
{
    in_fenstergroesse();
    knopf("Toolbutton162");
    knopf("ToolButton27");
    bool gezeigt = false;
    im_dialog<tools::TfTextEditor>(
        [](tools::TfTextEditor& e) {
            e.cbFontSize->setCurrentText(QStringLiteral("12,5"));
            QApplication::processEvents();
            const QLineEdit* feld = e.cbFontSize->lineEdit();
            EXPECT_GE(feld->width(), feld->fontMetrics().horizontalAdvance(QStringLiteral("12,5")) + 4);
            EXPECT_LE(e.width(), 1280);
            EXPECT_LE(e.height() + 30, 800);
            e.reject();
        },
        &gezeigt);
    klick(200, 200);
    EXPECT_TRUE(gezeigt);
}

// The layer manager at its opening size showed "Neue Unterebenen...",
// "Hilfe" and "<" only behind "››", and forgot its reduced mode: after a
// restart it opened normal at 260 pixels with the eye and padlock columns
// cut off. Now its buttons shorten their captions, and the mode comes back.
TEST_F(Fensterplatz, EbenenmanagerZeigtSeineKnoepfeUndBehaeltSeinenModus)
{
    auto pruefen = [](TEbenenmanager& m, bool reduziert) {
        QApplication::processEvents();
        EXPECT_EQ(m.reduziert(), reduziert);
        std::vector<QRect> knoepfe;
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
                                 "SpeedButton6", "SpeedButton7", "Button1", "Button2", "Button3", "Button4"}) {
            if (reduziert && QLatin1String(name) == QLatin1String("Button3")) continue;
            // The button its action has there.
            const QAction* a = m.findChild<QAction*>(QLatin1String(name));
            ASSERT_NE(a, nullptr) << name;
            QToolButton* k = nullptr;
            for (QObject* o : a->associatedObjects())
                if (auto* t = qobject_cast<QToolButton*>(o)) k = t;
            ASSERT_NE(k, nullptr) << name;
            const QRect r = lage(k, &m);
            EXPECT_TRUE(!r.isEmpty() && m.rect().contains(r)) << name << " out of sight";
            const QString text = k->text().remove(QLatin1Char('&'));
            if (k->icon().isNull()) {
                EXPECT_GE(k->width(), k->fontMetrics().horizontalAdvance(text)) << name << " cut";
            }
            for (const QRect& anderer : knoepfe) EXPECT_FALSE(r.intersects(anderer)) << name << " over another";
            knoepfe.push_back(r);
        }
        // The eye and padlock columns whole inside the table.
        QTableView* t = m.tabelle();
        for (int spalte : {int(TEbenenmodell::sichtbar), int(TEbenenmodell::geschuetzt)}) {
            EXPECT_GE(t->columnWidth(spalte), 22) << spalte;
            EXPECT_LE(t->columnViewportPosition(spalte) + t->columnWidth(spalte), t->viewport()->width()) << spalte;
        }
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
            m.grab().save(QString::fromLocal8Bit(ziel) + (reduziert ? QStringLiteral("ebenenmanager_reduziert.png")
                                                                    : QStringLiteral("ebenenmanager.png")));
    };
    TFenster& f = bereit();
    f.aktion("Ebenenmanager1")->trigger();
    auto* m = f.findChild<TEbenenmanager*>();
    ASSERT_NE(m, nullptr);
    pruefen(*m, false);
    m->modus->trigger();
    pruefen(*m, true);

    // The program ends with the manager open, and starts again.
    fenster->close();
    fenster.reset();
    TFenster& wieder = bereit();
    wieder.aktion("Ebenenmanager1")->trigger();
    m = wieder.findChild<TEbenenmanager*>();
    ASSERT_NE(m, nullptr);
    pruefen(*m, true);
    EXPECT_EQ(m->modus->text(), QStringLiteral(">"));
    // And back to normal, which the next start keeps too.
    m->modus->trigger();
    pruefen(*m, false);
    m->close();
    fenster.reset();
    bereit().aktion("Ebenenmanager1")->trigger();
    m = fenster->findChild<TEbenenmanager*>();
    ASSERT_NE(m, nullptr);
    pruefen(*m, false);
}

} // namespace
