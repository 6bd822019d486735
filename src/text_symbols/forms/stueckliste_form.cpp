/*
 * Builds the bill of materials window in code and keeps it as a view onto one shared state object.
 * Handlers change that state first and then call aus_zustand(), which rebuilds the combo box and
 * the grid from it, so the widgets hold no data of their own. The state also works out the column
 * widths from the visible grid width; they are applied after a fill and after a resize. The save
 * dialog and the drawing name come from callbacks that may be unset.
 */
#include "text_symbols/forms/stueckliste_form.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/oberflaeche.h"
#include "text_symbols/stueckliste.h"

using symbole::stueckliste;

TStueckliste::TStueckliste(QWidget* eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("Stueckliste"));
    setWindowTitle(QStringLiteral("Stückliste"));
    setWindowFlag(Qt::Window);
    resize(640, 400);
    auto* inhalt = new QWidget(this);
    auto* spalte = new QVBoxLayout(inhalt);
    // The two rows are only a start, since aus_zustand() sets the real count. The 12 columns stay
    // fixed, and the loops in aus_zustand() and breiten_setzen() rely on that number.
    raster_ = new QTableWidget(2, 12, inhalt);
    raster_->setObjectName(QStringLiteral("StringGrid1"));
    raster_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raster_->horizontalHeader()->hide();
    raster_->verticalHeader()->hide();
    spalte->addWidget(raster_, 1);
    auto* unten = new QWidget(inhalt);
    unten->setObjectName(QStringLiteral("Panel1"));
    auto* zeile = new QHBoxLayout(unten);
    zeile->setContentsMargins(0, 0, 0, 0);
    arten_ = new QComboBox(unten);
    arten_->setObjectName(QStringLiteral("ComboBox1"));
    zeile->addWidget(arten_);
    zeile->addStretch(1);
    spalte->addWidget(unten);
    setCentralWidget(inhalt);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction* sp = datei->addAction(QStringLiteral("&Speichern..."));
    sp->setObjectName(QStringLiteral("Speichern1"));
    connect(sp, &QAction::triggered, this, [this] { speichern(); });
    QAction* ende = datei->addAction(QStringLiteral("&Beenden"));
    ende->setObjectName(QStringLiteral("S1"));
    connect(ende, &QAction::triggered, this, &QWidget::close);
    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    QAction* zur = hilfe->addAction(QStringLiteral("Zur &Stückliste..."));
    connect(zur, &QAction::triggered, this, [] {
        if (auto& h = platform::oberflaeche().hilfe_zeigen) h(540);
    });

    connect(arten_, &QComboBox::activated, this, [this](int index) {
        if (fuellt_) return;
        stueckliste().art_waehlen(index);
        aus_zustand();
    });
    connect(raster_, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // Empty cells have no item, so moving onto one clears the status text.
        const QTableWidgetItem* i = raster_->item(r, c);
        statusBar()->showMessage(i ? i->text() : QString());
    });
}

void TStueckliste::zeigen_mit_art(int art)
{
    // The type is kept in one byte: 300 is stored as 255 and -1 as 0. The check after anzeigen()
    // uses the argument as passed, so a type beyond the end of the list falls back to entry 0.
    symbole::stuecklistenwerte.stuecklistenart = uint8_t(std::clamp(art, 0, 255));
    auto& s = stueckliste();
    s.anzeigen();
    if (art >= s.listenarten.size()) s.art_waehlen(0);
    aus_zustand();
    // show() alone would leave a minimised window minimised.
    if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

void TStueckliste::aus_zustand()
{
    const auto& s = stueckliste();
    fuellt_ = true;
    arten_->clear();
    arten_->addItems(s.listenarten);
    arten_->setCurrentIndex(s.art);
    // The old items must go first: the loop below creates items for non-empty texts only, so a
    // cell that has become empty would otherwise keep its former text.
    raster_->clearContents();
    raster_->setRowCount(int(s.zeilen.size()));
    for (int r = 0; r < int(s.zeilen.size()); ++r)
        for (int c = 0; c < 12; ++c)
            if (!s.zeilen[size_t(r)][size_t(c)].isEmpty())
                raster_->setItem(r, c, new QTableWidgetItem(s.zeilen[size_t(r)][size_t(c)]));
    breiten_setzen();
    fuellt_ = false;
}

void TStueckliste::breiten_setzen()
{
    const auto b = stueckliste().spaltenbreiten(raster_->viewport()->width());
    for (int c = 0; c < 12; ++c) {
        // A width of zero or less hides the column, and a later positive one brings it back. With
        // widths 0 and 80, the first column disappears and the second gets 80 pixels.
        raster_->setColumnHidden(c, b[size_t(c)] <= 0);
        if (b[size_t(c)] > 0) raster_->setColumnWidth(c, b[size_t(c)]);
    }
}

void TStueckliste::speichern()
{
    int filter = 1;
    const QString filterliste = QStringLiteral("HTML-Datei (*.htm);;CSV-Datei (*.csv)");
    const QString gewaehlt =
        speicherdialog ? speicherdialog(QStringLiteral("Stückliste Speichern"), filterliste, filter) : QString();
    // An empty path means cancelled or no dialog callback set; both end here without a message.
    if (gewaehlt.isEmpty()) return;
    QString fehler;
    const QString name = zeichnungsname ? zeichnungsname() : QString();
    // An empty result is the sign of failure, with the reason in fehler. Filter 2 exports CSV, any
    // other value HTML.
    if (stueckliste().exportieren(gewaehlt, filter != 2, name, &fehler).isEmpty())
        platform::meldung(fehler, platform::Meldungsart::fehler);
}

bool TStueckliste::event(QEvent* e)
{
    // FormActivate: the list follows the drawing.
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        stueckliste().fuellen();
        aus_zustand();
    }
    return QMainWindow::event(e);
}

void TStueckliste::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    breiten_setzen();
}

void TStueckliste::closeEvent(QCloseEvent* e)
{
    // The state is told before the window closes. Closing only hides the window, so
    // zeigen_mit_art() can show it again.
    stueckliste().schliessen();
    QMainWindow::closeEvent(e);
}
