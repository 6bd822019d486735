#pragma once
// Fixture for tests of the main window: a fresh program state, the window
// built offscreen, and recorders in place of ending, restarting and the
// save dialog.

#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "input/fensterwerte.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/zeichenflaeche.h"
#include "model/programmwerte.h"
#include "platform/stringtabelle.h"
#include "testumgebung.h"
#include "warten.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

// The shared vertex buffers hold `p` (for the model's polygon makers).
inline void polygonpunkte(std::initializer_list<std::pair<double, double>> p)
{
    auto& w = model::pw;
    w.polygonpunktanzahl = 0;
    for (auto [x, y] : p) {
        ++w.polygonpunktanzahl;
        w.polygonpunkte_x[w.polygonpunktanzahl] = x;
        w.polygonpunkte_y[w.polygonpunktanzahl] = y;
    }
}

class Fenstertest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::systemtexte_laden();
        auto& a = fenster::fensteranschluesse();
        a.beenden = [this](int code) { beendet.push_back(code); };
        a.neustart = [this] {
            ++neustarts;
            return neustart_gelingt;
        };
        a.speicherdialog = [this](const QString&, const QString& vorschlag) {
            vorschlaege.push_back(vorschlag);
            return speicherziel;
        };
    }
    void TearDown() override
    {
        fenster.reset();
        Testumgebung::TearDown();
    }
    // Builds the window (creation handler) and shows it (show handler).
    // The show handler fits the window to the screen: offscreen that is
    // 800 x 800, so the surface is about 636 x 592 pixels; clicks beyond it
    // reach no tool.
    TFenster& starten(const QStringList& parameter = {}, bool zeigen = true)
    {
        fenster = std::make_unique<TFenster>(parameter);
        fenster->resize(1000, 700);
        if (zeigen) fenster->show();
        return *fenster;
    }
    // Started, shown and ready for input as after Timer1: a current layer and
    // sub-layer, no crosshair block, no pending double click.
    TFenster& bereit()
    {
        TFenster& f = starten();
        QApplication::processEvents();
        f.activateWindow();
        fenster::fensterwerte.eingabebereitschaft = 1;
        // Timer1 clears the crosshair block half a second after a new drawing.
        model::pw.fadenkreuz_ungueltig = 0;
        if (model::pw.aktuelle_ebene == 0) model::pw.aktuelle_ebene = 1;
        if (model::pw.aktuelle_unterebene == 0) model::pw.aktuelle_unterebene = 1;
        fenster::eingabe.doppelklick_wartet = 0;
        return f;
    }
    // A mouse event on the drawing surface at (x, y), the cursor moved there;
    // the button is held between press and release.
    void maus(QEvent::Type typ, int x, int y, Qt::MouseButton knopf = Qt::LeftButton)
    {
        TZeichenflaeche* z = fenster->Zeichenflaeche();
        const QPointF lokal(x, y);
        const QPointF global = z->mapToGlobal(lokal);
        QCursor::setPos(global.toPoint());
        const bool bewegung = typ == QEvent::MouseMove;
        const Qt::MouseButtons gehalten = typ == QEvent::MouseButtonPress ? Qt::MouseButtons(knopf) : Qt::NoButton;
        QMouseEvent e(typ, lokal, global, bewegung ? Qt::NoButton : knopf, gehalten, Qt::NoModifier);
        QApplication::sendEvent(z, &e);
    }
    // A right press and release on the drawing surface at (x, y).
    void rechtsklick(int x, int y)
    {
        maus(QEvent::MouseButtonPress, x, y, Qt::RightButton);
        maus(QEvent::MouseButtonRelease, x, y, Qt::RightButton);
        QApplication::processEvents();
    }
    // A single click at (x, y) after a small move there, never taken as the
    // second half of a double click.
    void einzelklick(int x, int y)
    {
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, x - 1, y);
        maus(QEvent::MouseMove, x, y);
        maus(QEvent::MouseButtonPress, x, y);
        maus(QEvent::MouseButtonRelease, x, y);
    }
    // A double click at p: the button is up and down again within the
    // double-click time, however long the test takes.
    void zeiger_doppelklick(QPoint p)
    {
        auto& e = fenster::eingabeanschluesse();
        const auto ticks = e.ticks;
        const auto taste = e.linke_taste_unten;
        uint32_t t = 0;
        e.ticks = [&t] { return t; };
        e.linke_taste_unten = [&t] { return ++t < 20 || t > 60; };
        fenster::eingabe.doppelklick_wartet = 0;
        maus(QEvent::MouseMove, p.x(), p.y());
        maus(QEvent::MouseButtonPress, p.x(), p.y());
        maus(QEvent::MouseButtonRelease, p.x(), p.y());
        QApplication::processEvents();
        e.ticks = ticks;
        e.linke_taste_unten = taste;
    }
    // Typed into a field and left with Tab, as the user does it.
    static void tippen(QWidget* feld, const QString& text)
    {
        QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(feld, &rein);
        static_cast<QLineEdit*>(feld)->setText(text);
        QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(feld, &raus);
        QApplication::processEvents();
    }
    // Typed key by key over what the field held, as the user types it
    // (Return, which would apply, is not pressed).
    static void tasten_tippen(QWidget* feld, const QString& text)
    {
        feld->setFocus();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(feld)) s->selectAll();
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
        }
        QApplication::processEvents();
    }
    // Triggers an enabled action of the window (bar buttons are found as children).
    void knopf(const char* name)
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        if (!a) a = fenster->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Chooses `datei` in an open file dialog and presses OK, as a user types
    // the name: selectFile() leaves the name field alone while it has the
    // focus, so once the dialog is active it would choose the folder.
    static void datei_waehlen(QFileDialog& d, const QString& datei)
    {
        const QFileInfo i(datei);
        if (i.isAbsolute()) d.setDirectory(i.absolutePath());
        if (auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            feld->setText(i.isAbsolute() ? i.fileName() : datei);
        } else {
            ADD_FAILURE() << "no name field in the file dialog";
        }
        static_cast<QDialog&>(d).accept(); // QFileDialog checks the choice
    }
    // A left click on a widget's centre, as the window system delivers it.
    static void klicken(QWidget* w)
    {
        const QPointF mitte = QRectF(w->rect()).center();
        QMouseEvent druck(QEvent::MouseButtonPress, mitte, w->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        QMouseEvent los(QEvent::MouseButtonRelease, mitte, w->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(w, &los);
        QApplication::processEvents();
    }
    // Clicks the visible tool button of an enabled action (a group button or
    // a tool); an action with no visible button is triggered.
    // A 400 x 300 sheet at the origin, not fixed, the view at zoom 1 from
    // (-100, -100), the pointer tool chosen; the sheet not shown yet.
    void blatt_einrichten()
    {
        model::pw.zoomfaktor = 1;
        model::pw.versatz_x = model::pw.versatz_y = -100;
        model::pw.blatt_x = model::pw.blatt_y = 0;
        model::pw.blattbreite = 400;
        model::pw.blatthoehe = 300;
        model::pw.blatt_fix = 0;
        knopf_klicken("Toolbutton158");
    }
    // The visible button showing an action of the window.
    QToolButton* knopf_von(const char* name) const
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        if (!a) return nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* t = qobject_cast<QToolButton*>(o); t && t->isVisible()) return t;
        return nullptr;
    }
    void knopf_klicken(const char* name)
    {
        QAction* a = fenster->aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        if (QToolButton* k = knopf_von(name))
            klicken(k);
        else
            a->trigger();
        QApplication::processEvents();
    }
    // Runs `tun` on the modal dialog of type D as soon as it shows (events
    // may be processed before the dialog opens, so this waits for it).
    template <class D>
    void im_dialog(std::function<void(D&)> tun, bool* gezeigt = nullptr)
    {
        auto* t = new QTimer(fenster.get());
        t->setInterval(5);
        // The bound only ends a hang: a busy machine may take seconds to open it.
        auto uhr = std::make_shared<QElapsedTimer>();
        uhr->start();
        QObject::connect(t, &QTimer::timeout, [t, tun, uhr, gezeigt] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d && uhr->elapsed() < 120000) return;
            t->stop();
            t->deleteLater();
            ASSERT_NE(d, nullptr) << "the dialog did not show";
            if (gezeigt) *gezeigt = true;
            tun(*d);
        });
        t->start();
    }
    // A line drawn with the line tool's button and two clicks on the surface.
    void linie_mit_der_maus(int x1, int y1, int x2, int y2)
    {
        knopf_klicken("Toolbutton161");
        maus(QEvent::MouseMove, x1, y1);
        maus(QEvent::MouseButtonPress, x1, y1);
        maus(QEvent::MouseButtonRelease, x1, y1);
        maus(QEvent::MouseMove, x2, y2);
        maus(QEvent::MouseButtonPress, x2, y2);
        maus(QEvent::MouseButtonRelease, x2, y2);
        QApplication::processEvents();
    }
    int meldungen_mit(const QString& text) const
    {
        int n = 0;
        for (const auto& m : meldungen)
            if (m.text == text) ++n;
        return n;
    }

    std::unique_ptr<TFenster> fenster;
    std::vector<int> beendet;
    int neustarts = 0;
    bool neustart_gelingt = true;
    QString speicherziel;
    std::vector<QString> vorschlaege;
};
