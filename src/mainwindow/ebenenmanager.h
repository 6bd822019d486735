#pragma once
// The layer manager "Ebenenmanager": a tool window over the main window
// listing every layer and, under it, its sub-layers with their current,
// visibility, protection and scale state. It holds no layer data of its
// own: `lesedaten` rebuilds the table from the layer tables, and every click
// goes through the window's own layer commands.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <vector>

class QAction;
class QBoxLayout;
class QLabel;
class QTableView;
class QToolButton;
class TFenster;

// One line: a layer (s = 0) or one of its sub-layers.
struct Tebenenzeile {
    int ebene = 0;
    int unterebene = 0;
    bool sortierzeile = false;  // first sub-layer line of a layer with more than one
};

// Symbol kinds of the visibility and protection columns.
enum class Tauge { grau, grau_aus, blau, blau_aus };
enum class Tschloss { offen, zu, grau };

class TEbenenmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte { eb, ue, bezeichnung, sichtbar, geschuetzt, massstab, bearbeiten, spaltenzahl };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& = {}) const override { return int(zeilen_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return spaltenzahl; }
    QVariant data(const QModelIndex& i, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation o, int rolle) const override;
    void neu_lesen();
    const Tebenenzeile& zeile(int r) const { return zeilen_[size_t(r)]; }
    // The heads of the visibility and protection columns, shorter in a
    // narrow window.
    void koepfe_setzen(const QString& sichtbar, const QString& geschuetzt);
    // The eye of a line; `schaltbar` when a click toggles its mark.
    static Tauge auge(const Tebenenzeile& z, bool& schaltbar);
    static Tschloss schloss(const Tebenenzeile& z);

private:
    std::vector<Tebenenzeile> zeilen_;
    QString kopf_sichtbar_ = QStringLiteral("sichtbar"), kopf_geschuetzt_ = QStringLiteral("geschützt");
};

// Draws the eye, padlock, sub-layer mode and sort symbols.
class TEbenensymbole : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

class TEbenenmanager : public QWidget {
    Q_OBJECT
public:
    explicit TEbenenmanager(TFenster* fenster);
    // Refills the table from the layer tables, keeping the top row.
    void lesedaten();
    // A click on a cell, by the click rules of the table.
    void zelle_gewaehlt(int zeile, int spalte);
    TEbenenmodell* modell() const { return modell_; }
    QTableView* tabelle() const { return tabelle_; }
    QAction* modusknopf[3] = {};
    QAction* alles = nullptr;
    QAction* grau_ebenen = nullptr;
    QAction* grau_unterebenen = nullptr;
    QAction* hilfe = nullptr;       // "&Hilfe", help context 10306
    QAction* modus = nullptr;       // "<" normal, ">" reduced
    bool reduziert() const { return reduziert_; }
    // Reduced mode: a narrow window without help and the scale; the button
    // "<" / ">" switches and sizes the window, the mode is kept for the next
    // start ("Modus").
    void reduziert_setzen(bool an);
    // Writes the placement and the mode for the next start.
    void platzierung_speichern() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void neu_zeichnen();
    // The window's rules by its width: column widths and heads, the width
    // kept within what the columns need, the buttons' captions and widths.
    void anordnen(bool vom_knopf);
    void modus_zeigen(bool reduziert);
    // Captions and widths of the buttons for a window `w` wide.
    void knoepfe_setzen(int w);
    // What the window has besides the table's inside, less 14.
    int rand() const;
    TFenster* fenster_;
    TEbenenmodell* modell_;
    QTableView* tabelle_;
    QLabel* massstab_;
    QBoxLayout* knopfzeile_ = nullptr;
    QToolButton* knoepfe_[11] = {};   // SpeedButton1..7, Button1..4
    bool reduziert_ = false;
    bool anordnung_laeuft_ = false;
};
