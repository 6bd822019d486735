#pragma once
// Fixture for commands walked through the running window's menus, buttons
// and mouse: every press a single click, a new drawing ready for input,
// actions triggered as the user does, elements stamped as the tools make them.

#include "input/eingabe.h"
#include "maus_test.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "tools/werkzeugpalette.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <vector>

class Befehlsgang : public Maustest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        bereit();
        // Every press is a single click: the wait for a second press sees
        // its time run out at once instead of racing the clock.
        auto& e = fenster::eingabeanschluesse();
        e.ticks = [this] { return uhr += 1000; };
        e.linke_taste_unten = [] { return false; };
    }
    // "Neue Zeichnung", ready for input as after the start.
    void neu()
    {
        fenster->neue_zeichnung();
        QApplication::processEvents();
        model::pw.fadenkreuz_ungueltig = 0;
        if (model::pw.aktuelle_ebene == 0) model::pw.aktuelle_ebene = 1;
        if (model::pw.aktuelle_unterebene == 0) model::pw.aktuelle_unterebene = 1;
        fenster::eingabe.doppelklick_wartet = 0;
        model::pw.blattdarstellung = 0;
        model::pw.fangen_aktiv = 0;
    }
    void taste(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(fenster->Zeichenflaeche(), &e);
    }
    void ausloesen(const char* name)
    {
        fenster->befehlszustand_aktualisieren();
        QAction* a = fenster->aktion(QLatin1String(name));
        if (!a) a = fenster->findChild<QAction*>(QLatin1String(name));
        ASSERT_TRUE(a) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        QApplication::processEvents();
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
    // A tool chosen as the user does: its group, then its button where the
    // group shows it, else the palette's own button.
    void werkzeug(const char* gruppe, const char* knopfname)
    {
        knopf_klicken(gruppe);
        if (QAction* a = fenster->aktion(QLatin1String(knopfname)); a && a->isVisible())
            knopf_klicken(knopfname);
        else
            tools::werkzeugknopf_druecken(QLatin1String(knopfname));
    }
    // Single clicks on the surface, each where the pointer now stands.
    void klicks(const std::vector<QPoint>& p)
    {
        for (const QPoint& k : p) {
            model::pw.fadenkreuz_ungueltig = 0;
            klick(k);
            QApplication::processEvents();
        }
    }

    // A control of the main window by its name.
    template <class W> W* kind(const char* name) const
    {
        W* w = fenster->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // World point of a view pixel and back.
    static double wx(double vx) { return vx * model::pw.zoomfaktor + model::pw.versatz_x; }
    static double wy(double vy) { return vy * model::pw.zoomfaktor + model::pw.versatz_y; }
    static int vx(double w) { return int(std::lround((w - model::pw.versatz_x) / model::pw.zoomfaktor)); }
    static int vy(double w) { return int(std::lround((w - model::pw.versatz_y) / model::pw.zoomfaktor)); }

    // The element just added gets its own undo step, as a tool gives it.
    static int32_t gestempelt()
    {
        model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
        model::undotausch_setzen(model::pw.einfuegeposition, 0);
        return model::pw.einfuegeposition;
    }
    static std::vector<int32_t> aktuelle()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::objekt_aktuell(p)) r.push_back(p);
        return r;
    }
    static std::vector<int32_t> markiert()
    {
        std::vector<int32_t> r;
        for (int32_t p = 1; p <= model::pw.einfuegeposition; ++p)
            if (model::auswahlmarke_lesen(p)) r.push_back(p);
        return r;
    }

    uint32_t uhr = 0;
};
