// The architecture options at narrow and wide windows: every label and box
// shows whole, none lies over another. With
// DRALMIN_BILDSCHIRMFOTO set to a file name pattern holding "%1" the window
// is saved as a picture per width.

#include "fenster_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

namespace {

class ArchitekturOptionen : public Fenstertest {};

// The options take three bars of the option area: side by side where the
// window is wide, one below the other where it is narrow.
TEST_F(ArchitekturOptionen, LabelsAndBoxesNeitherOverlapNorAreCut)
{
    for (const int breite : {800, 1280}) {
        SCOPED_TRACE(breite);
        TFenster& f = starten();
        knopf("Toolbutton76");
        knopf("ToolButton135");
        f.resize(breite, 800);
        QApplication::processEvents();
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
            f.grab().save(QString::fromLocal8Bit(ziel).arg(breite));
        // The leaves: labels, buttons, boxes (not the groups holding them),
        // each with the bar it lies in.
        std::vector<std::pair<QWidget*, QToolBar*>> teile;
        for (const char* name : {"Architekturoptionen", "Architekturoptionen2", "Architekturoptionen3"}) {
            auto* leiste = f.findChild<QToolBar*>(QLatin1String(name));
            ASSERT_NE(leiste, nullptr) << name;
            ASSERT_TRUE(leiste->isVisible()) << name;
            const QRect r(leiste->mapTo(&f, QPoint(0, 0)), leiste->size());
            EXPECT_TRUE(f.rect().contains(r)) << name << " beyond the window";
            for (QWidget* w : leiste->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(leiste)) continue;
                if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                    w->inherits("QAbstractSpinBox") || w->inherits("fenster::TFarbfeld"))
                    if (!w->parentWidget()->inherits("QComboBox") && !w->parentWidget()->inherits("QAbstractSpinBox"))
                        teile.emplace_back(w, leiste);
            }
        }
        ASSERT_GT(teile.size(), 20u);
        for (size_t i = 0; i < teile.size(); ++i) {
            auto [a, leiste] = teile[i];
            const QRect ra(a->mapTo(&f, QPoint(0, 0)), a->size());
            const QRect sichtbar = leiste->contentsRect().translated(leiste->mapTo(&f, QPoint(0, 0)));
            const QString name = a->objectName().isEmpty() ? a->property("text").toString() : a->objectName();
            EXPECT_TRUE(sichtbar.contains(ra)) << name.toStdString() << " cut by the bar";
            // Texts whole: no narrower than they need.
            if (qobject_cast<QLabel*>(a) || qobject_cast<QAbstractButton*>(a)) {
                EXPECT_GE(a->width(), a->sizeHint().width()) << name.toStdString() << " cut";
            }
            for (size_t j = i + 1; j < teile.size(); ++j) {
                QWidget* b = teile[j].first;
                const QRect rb(b->mapTo(&f, QPoint(0, 0)), b->size());
                const QString nb = b->objectName().isEmpty() ? b->property("text").toString() : b->objectName();
                EXPECT_FALSE(ra.intersects(rb)) << name.toStdString() << " over " << nb.toStdString();
            }
        }
        fenster.reset();
    }
}

} // namespace
