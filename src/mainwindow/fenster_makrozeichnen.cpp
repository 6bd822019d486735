#include "mainwindow/fenster_makrozeichnen.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>

#include "macro/makrozeichnen.h"
#include "mainwindow/fenster.h"
#include "mainwindow/zeichenflaeche.h"

namespace fenster {

namespace {

// Sets the boxes' index without running their change handlers.
void boxen_setzen(TFenster& f, std::initializer_list<const char*> namen, int index)
{
    for (const char* name : namen) {
        auto* b = f.findChild<QComboBox*>(QLatin1String(name));
        if (!b || index < 0 || index >= b->count()) continue;
        const QSignalBlocker sperre(b);
        b->setCurrentIndex(index);
    }
}

} // namespace

void makrozeichnen_anschliessen(TFenster& f)
{
    QWidget* flaeche = f.Zeichenflaeche();
    QPointer<QLabel> panel = new QLabel(flaeche ? flaeche : static_cast<QWidget*>(&f));
    panel->setObjectName(QStringLiteral("Hintpanel"));
    // The macro's hint as plain text: rich text would load what it names.
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QLabel#Hintpanel { background: #ffffe1; color: black; }"));
    panel->setFixedHeight(24);
    panel->move(8, 8);
    panel->hide();
    // Measures the caption; the panel is as wide as it plus 16 pixels.
    QPointer<QLabel> label = new QLabel(panel);
    label->setObjectName(QStringLiteral("Label1"));
    label->setTextFormat(Qt::PlainText);
    label->hide();

    auto& a = makro::makrozeichenanschluesse();
    a.hinweis_zeigen = [panel, label](const QString& text) {
        if (!panel || !label) return;
        panel->setText(text);
        label->setText(text);
        label->adjustSize();
        label->hide();
        panel->setFixedWidth(label->width() + 16);
        panel->raise();
        panel->show();
    };
    a.hinweis_verbergen = [panel] {
        if (panel) panel->hide();
    };
    // The table outlives a window (tests build several).
    QPointer<TFenster> fenster = &f;
    a.stift_anzeigen = [fenster](int stift) {
        if (fenster) boxen_setzen(*fenster, {"ComboBox4", "ComboBox3", "ComboBox9", "ComboBox10"}, stift);
    };
    a.linienstil_anzeigen = [fenster](int stil) {
        if (fenster) boxen_setzen(*fenster, {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"}, stil - 1);
    };
}

} // namespace fenster
