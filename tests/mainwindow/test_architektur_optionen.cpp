// The architecture bar's option rows at narrow and wide windows: every
// label and box shows whole, none lies over another. With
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

TEST_F(ArchitekturOptionen, LabelsAndBoxesNeitherOverlapNorAreCut)
{
    for (const int breite : {800, 1280}) {
        SCOPED_TRACE(breite);
        TFenster& f = starten();
        knopf("Toolbutton76");
        knopf("ToolButton135");
        f.resize(breite, 800);
        QApplication::processEvents();
        auto* leiste = f.findChild<QToolBar*>(QStringLiteral("Architekturoptionen"));
        ASSERT_NE(leiste, nullptr);
        ASSERT_TRUE(leiste->isVisible());
        if (const QByteArray ziel = qgetenv("DRALMIN_BILDSCHIRMFOTO"); !ziel.isEmpty())
            f.grab().save(QString::fromLocal8Bit(ziel).arg(breite));
        EXPECT_LE(leiste->width(), f.width());
        // The leaves: labels, buttons, boxes (not the groups holding them).
        std::vector<QWidget*> teile;
        for (QWidget* w : leiste->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(leiste)) continue;
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                w->inherits("QAbstractSpinBox") || w->inherits("fenster::TFarbfeld"))
                if (!w->parentWidget()->inherits("QComboBox") && !w->parentWidget()->inherits("QAbstractSpinBox"))
                    teile.push_back(w);
        }
        ASSERT_GT(teile.size(), 20u);
        const QRect sichtbar = leiste->contentsRect();
        for (size_t i = 0; i < teile.size(); ++i) {
            QWidget* a = teile[i];
            const QRect ra(a->mapTo(leiste, QPoint(0, 0)), a->size());
            const QString name = a->objectName().isEmpty() ? a->property("text").toString() : a->objectName();
            EXPECT_TRUE(sichtbar.contains(ra)) << name.toStdString() << " cut by the bar";
            // Texts whole: no narrower than they need.
            if (qobject_cast<QLabel*>(a) || qobject_cast<QAbstractButton*>(a))
                EXPECT_GE(a->width(), a->sizeHint().width()) << name.toStdString() << " cut";
            for (size_t j = i + 1; j < teile.size(); ++j) {
                QWidget* b = teile[j];
                const QRect rb(b->mapTo(leiste, QPoint(0, 0)), b->size());
                const QString nb = b->objectName().isEmpty() ? b->property("text").toString() : b->objectName();
                EXPECT_FALSE(ra.intersects(rb)) << name.toStdString() << " over " << nb.toStdString();
            }
        }
        fenster.reset();
    }
}

} // namespace
