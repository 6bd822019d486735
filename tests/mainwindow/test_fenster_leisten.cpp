// The buttons of the window's bars and of the tool palette as they show on a
// plain Linux desktop: a sign that no installed font holds shows as an empty
// box, so each button needs a sign its own font (with the fonts it falls
// back to) has, or a picture that paints.

#include "fenster_test.h"

#include "mainwindow/gruppenleiste.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace {

class FensterLeisten : public Fenstertest {};

bool malt_etwas(const QIcon& bild, const QSize& groesse)
{
    const QImage b = bild.pixmap(groesse).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qAlpha(b.pixel(x, y)) > 0) return true;
    return false;
}

QString knopfname(const QToolButton* k)
{
    if (!k->objectName().isEmpty()) return k->objectName();
    if (const QAction* a = k->defaultAction()) return a->objectName() + QLatin1Char('/') + a->toolTip();
    return k->toolTip() + QLatin1String(" in ") + k->parent()->objectName();
}

TEST_F(FensterLeisten, EveryButtonShowsASignItsFontHoldsOrAPictureThatPaints)
{
    TFenster& f = bereit();
    // The group bars place their buttons (and the text bar its style
    // buttons) when first shown: place them all.
    // (The bar class has no meta object of its own: find it by its C++ type.)
    for (QToolBar* l : f.findChildren<QToolBar*>())
        if (auto* g = dynamic_cast<fenster::TGruppenleiste*>(l)) g->knoepfe_einsetzen();
    QStringList fehler;
    QSet<QString> gesehen;
    for (const QToolBar* leiste : f.findChildren<QToolBar*>()) {
        for (const QToolButton* k : leiste->findChildren<QToolButton*>()) {
            const QString name = knopfname(k);
            // A spin button shows its arrow; a hidden empty button without
            // action only stands in to measure a row, and never shows.
            if (k->arrowType() != Qt::NoArrow) continue;
            if (k->isHidden() && !k->defaultAction() && k->text().isEmpty() && k->icon().isNull()) continue;
            gesehen.insert(k->defaultAction() ? k->defaultAction()->objectName() : k->objectName());
            const QIcon bild = k->icon();
            if (!bild.isNull() && !malt_etwas(bild, k->iconSize()))
                fehler << name + QStringLiteral(": picture paints nothing");
            if (!bild.isNull() && k->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
            const QString text = k->text();
            if (text.trimmed().isEmpty()) {
                fehler << name + QStringLiteral(": neither text nor picture");
                continue;
            }
            const QFontMetrics m(k->font());
            for (const char32_t zeichen : text.toUcs4())
                if (!m.inFontUcs4(zeichen))
                    fehler << name + QStringLiteral(": U+%1 in no font").arg(uint(zeichen), 4, 16, QLatin1Char('0'));
        }
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    // The buttons that once showed empty boxes were among those looked at:
    // the main bar's clipboard, the palette's zoom group, the text bar's
    // alignments.
    for (const char* n : {"ToolButton138", "ToolButton139", "ToolButton140", "Toolbutton23", "Toolbutton158",
                          "linksbuendigcl", "zentriertcl", "rechtsbuendigcl", "ToolButton119", "SpeedButton63"})
        EXPECT_TRUE(gesehen.contains(QLatin1String(n))) << n;
}

} // namespace
