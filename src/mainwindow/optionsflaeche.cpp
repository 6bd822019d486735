#include "mainwindow/optionsflaeche.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QToolBar>
#include <algorithm>
#include <vector>

namespace fenster {

namespace {

// Lays the units out left to right, wrapping into the next line where one
// does not fit; the last line takes what is left (a bar too long for it
// folds its end into its "»").
class Tflusslayout : public QLayout {
public:
    struct Teinheit {
        QLayoutItem* element;
        bool eigene_zeile;
        int rang;
    };
    static constexpr int abstand = 4;
    static constexpr int zeilenabstand = 1;

    ~Tflusslayout() override
    {
        for (const Teinheit& e : einheiten_) delete e.element;
    }
    void addItem(QLayoutItem* element) override { einfuegen(element, false, 0); }
    void einfuegen(QLayoutItem* element, bool eigene_zeile, int rang)
    {
        // Units of a lower rank come first; within a rank in the order added.
        auto stelle = std::find_if(einheiten_.begin(), einheiten_.end(), [rang](const Teinheit& e) { return e.rang > rang; });
        einheiten_.insert(stelle, {element, eigene_zeile, rang});
        invalidate();
    }
    int count() const override { return int(einheiten_.size()); }
    QLayoutItem* itemAt(int i) const override
    {
        return i >= 0 && i < count() ? einheiten_[size_t(i)].element : nullptr;
    }
    QLayoutItem* takeAt(int i) override
    {
        if (i < 0 || i >= count()) return nullptr;
        QLayoutItem* e = einheiten_[size_t(i)].element;
        einheiten_.erase(einheiten_.begin() + i);
        return e;
    }
    int hoehe() const { return zeilen * zeilenhoehe + (zeilen - 1) * zeilenabstand; }
    // Narrow in its hint: the bar holding the area gives it the whole width,
    // and a wide hint would fold the area into that bar's "»".
    QSize sizeHint() const override { return {100, hoehe()}; }
    QSize minimumSize() const override { return {0, hoehe()}; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& r) override
    {
        QLayout::setGeometry(r);
        int zeile = 0, x = 0;
        for (const Teinheit& e : einheiten_) {
            QWidget* w = e.element->widget();
            if (!w || e.element->isEmpty()) continue;
            if (!einheit_zeigt_etwas(w)) {
                // Out of the way: an empty bar would cover its neighbours' clicks.
                w->setGeometry(QRect(r.topLeft(), QSize(0, 0)));
                // A bar of no width leaves its controls as they were: those
                // of entries just hidden are hidden here.
                if (auto* leiste = qobject_cast<QToolBar*>(w))
                    for (QAction* a : leiste->actions())
                        if (QWidget* k = leiste->widgetForAction(a); k && !a->isVisible()) k->hide();
                continue;
            }
            const int wunsch = e.element->sizeHint().width();
            if (x > 0 && zeile + 1 < zeilen && (e.eigene_zeile || x + wunsch > r.width())) {
                ++zeile;
                x = 0;
            }
            const int breite = std::max(0, std::min(wunsch, r.width() - x));
            // Every unit as tall as its line, so that the lines line up.
            w->setGeometry(QRect(r.x() + x, r.y() + zeile * (zeilenhoehe + zeilenabstand), breite, zeilenhoehe));
            x += breite + abstand;
        }
    }

    int zeilen = 2;
    int zeilenhoehe = 0;

private:
    std::vector<Teinheit> einheiten_;
};

Tflusslayout* fluss(const QWidget* w) { return static_cast<Tflusslayout*>(w->layout()); }

} // namespace

bool einheit_zeigt_etwas(const QWidget* einheit)
{
    const auto* leiste = qobject_cast<const QToolBar*>(einheit);
    if (!leiste) return einheit->sizeHint().width() > 0;
    for (QAction* a : leiste->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QWidget* w = leiste->widgetForAction(a);
        if (!w || w->sizeHint().width() > 0) return true;
    }
    return false;
}

TOptionsflaeche::TOptionsflaeche(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("Optionsflaeche"));
    auto* l = new Tflusslayout;
    l->setContentsMargins(0, 0, 0, 0);
    setLayout(l);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    hoehe_setzen();
}

void TOptionsflaeche::einheit_hinzufuegen(QWidget* einheit, bool eigene_zeile)
{
    // The rank keeps the order of the kinds whoever adds first: the pointer
    // group's transform panels, group panels, architecture options,
    // attributes, tool options.
    const QString n = einheit->objectName();
    const int rang = n.endsWith(QLatin1String("Transformation"))      ? -1
                     : n.endsWith(QLatin1String("Inhalt"))              ? 0
                     : n.startsWith(QLatin1String("Architekturoptionen")) ? 1
                     : n == QLatin1String("Optionsleiste")              ? 2
                                                                         : 3;
    // Built with the area as parent: a new parent would hide it.
    if (einheit->parentWidget() != this) einheit->setParent(this);
    einheit->installEventFilter(this);
    fluss(this)->einfuegen(new QWidgetItem(einheit), eigene_zeile, rang);
}

void TOptionsflaeche::zeilenhoehe_setzen(int hoehe)
{
    fluss(this)->zeilenhoehe = hoehe;
    hoehe_setzen();
}

int TOptionsflaeche::zeilenhoehe() const { return fluss(this)->zeilenhoehe; }

int TOptionsflaeche::zeilen() const { return fluss(this)->zeilen; }

void TOptionsflaeche::hoehe_setzen()
{
    setFixedHeight(fluss(this)->hoehe());
    fluss(this)->invalidate();
}

bool TOptionsflaeche::eventFilter(QObject* o, QEvent* e)
{
    // A bar that shows or hides an entry, or changes its size, has the
    // lines laid out again at once, as the window does with its own bars.
    switch (e->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::LayoutRequest: layout()->invalidate(); break;
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

void TOptionsflaeche::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int zeilen = width() >= zwei_zeilen_ab ? 2 : 3;
    if (zeilen == fluss(this)->zeilen) return;
    fluss(this)->zeilen = zeilen;
    hoehe_setzen();
}

} // namespace fenster
