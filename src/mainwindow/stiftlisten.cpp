#include "mainwindow/stiftlisten.h"

#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/stringtabelle.h"

#include <QComboBox>
#include <QSet>
#include <QSignalBlocker>
#include <QWidget>

namespace fenster {

using model::pw;

QString stifteintrag(int stift)
{
    const auto& t = platform::systemtexte();
    if (stift <= 0) return t.haarlinie_bezeichnung.isEmpty() ? QStringLiteral("Haarlinie") : t.haarlinie_bezeichnung;
    const QString wort = t.stift_bezeichnung.isEmpty() ? QStringLiteral("Stift") : t.stift_bezeichnung;
    const double mm = pw.stiftbreiten[size_t(std::min(stift, model::stiftanzahl))] / 10000.0;
    return QStringLiteral("%1 %2   %3 mm").arg(wort).arg(stift).arg(platform::zahl_als_text(mm));
}

void stiftlisten_auffrischen(QWidget* fenster)
{
    if (!fenster) return;
    static const QSet<QString> namen = {"ComboBox9",  "ComboBox3",  "ComboBox4",  "ComboBox10", "ComboBox12",
                                        "ComboBox15", "ComboBox19", "ComboBox29", "ComboBox34"};
    // One walk over the window and one text per pen for all the lists.
    QStringList eintraege;
    for (QComboBox* b : fenster->findChildren<QComboBox*>()) {
        if (b->count() != model::stiftanzahl + 1 || !namen.contains(b->objectName())) continue;
        if (eintraege.isEmpty())
            for (int i = 0; i <= model::stiftanzahl; ++i) eintraege << stifteintrag(i);
        // A list measures its entries once, when first shown; new widths
        // (another drawing's pens) may be longer, so it follows its entries.
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const QSignalBlocker sperre(b);
        for (int i = 0; i <= model::stiftanzahl; ++i) b->setItemText(i, eintraege[i]);
    }
}

} // namespace fenster
