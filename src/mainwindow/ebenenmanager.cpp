/*
 * Turns the layer tables in `pw` into a table of layer and sub-layer lines, paints their state as
 * symbols and carries clicks back into those tables or into commands of the main window. The model
 * stores just the numbers of each line; names, scales and states are read from `pw` when the view
 * asks for them. Painter and click handler both take the eye from `auge`, so what looks switchable
 * is what a click switches. A click changes `pw` first, then `lesedaten` rebuilds the lines, and
 * `neu_zeichnen` follows where the drawing itself looks different.
 */
#include "mainwindow/ebenenmanager.h"

#include "mainwindow/fenster.h"
#include "mainwindow/fensteranschluesse.h"
#include "mainwindow/forms/ebenendialoge.h"
#include "model/ebenen.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using model::pw;

namespace {

// Layers and sub-layers share the mark arrays: a layer uses its plain number as index, a sub-layer
// l * 64 + s, so layer 3, sub-layer 5 is at 197. The smallest sub-layer index is 65 (layer 1,
// sub-layer 1), which keeps both kinds apart as long as layer numbers stay below 65. A sub-layer
// number above 64 would run into the next layer's entries.
size_t unterindex(int l, int s) { return size_t(l) * 64 + size_t(s); }

// Whether layer l is shown by the layer display mode.
bool ebene_gezeigt(int l)
{
    // The active layer is shown in every mode, even when its own mark is off.
    if (l == pw.aktuelle_ebene) return true;
    // Mode 0 shows nothing but the active layer, 1 shows all layers, and any other value goes by
    // the marks.
    switch (pw.ebenenanzeigemodus) {
    case 0: return false;
    case 1: return true;
    default: return pw.ebenensichtbarkeit[size_t(l)] != 0;
    }
}

QString zahltext(double m) { return QString::number(m, 'g', 15); }

} // namespace

// ------------------------------------------------------------------ model

void TEbenenmodell::neu_lesen()
{
    // The number of lines can change, so the whole model is reset. The view drops its old indexes
    // and asks for all cells again, which also brings changed states on unchanged lines to the
    // screen.
    beginResetModel();
    zeilen_.clear();
    for (int l = 1; l <= model::ebenenanzahl; ++l) {
        if (!model::ebene_vorhanden(l)) continue;
        // The layer's own line goes in before its sub-layers. A layer 2 with sub-layers 1 and 4
        // gives (2,0), (2,1) and (2,4), and (2,1) carries the sort mark.
        zeilen_.push_back({l, 0, false});
        const bool mehrere = model::unterebenen_zaehlen(l) > 1;
        for (int s = 1; s <= model::unterebenenanzahl; ++s)
            if (model::unterebene_vorhanden(l, s)) zeilen_.push_back({l, s, mehrere && s == 1});
    }
    endResetModel();
}

// Grey means the state follows from a mode or from being active, blue that the line's own mark
// decides and a click may flip it. The tests run from the strongest rule to the weakest:
// everything visible, the active line, the layer mode, then the sub-layer mode.
Tauge TEbenenmodell::auge(const Tebenenzeile& z, bool& schaltbar)
{
    schaltbar = false;
    const int l = z.ebene, s = z.unterebene;
    if (pw.alles_sichtbar) return Tauge::grau;
    // A layer line needs just the matching layer, while a sub-layer must match both numbers, since
    // `aktuelle_unterebene` belongs to the active layer.
    if (l == pw.aktuelle_ebene && (s == 0 || s == pw.aktuelle_unterebene)) return Tauge::grau;
    if (s == 0) {
        switch (pw.ebenenanzeigemodus) {
        case 0: return Tauge::grau_aus;
        case 1: return Tauge::grau;
        default: schaltbar = true; return pw.ebenensichtbarkeit[size_t(l)] ? Tauge::blau : Tauge::blau_aus;
        }
    }
    // A sub-layer cannot show through a hidden layer, so its own mark is neither displayed nor
    // switchable until the layer is visible.
    if (!ebene_gezeigt(l)) return Tauge::grau_aus;
    switch (pw.unterebenenanzeigemodus[size_t(l)]) {
    case 0: return Tauge::grau_aus;
    case 1: return Tauge::grau;
    default: schaltbar = true; return pw.ebenensichtbarkeit[unterindex(l, s)] ? Tauge::blau : Tauge::blau_aus;
    }
}

// Protection of the layer outranks that of its sub-layers. With layer 4 protected, its line has
// the closed lock and all its sub-layer lines the grey one, whatever their own marks say; those
// marks stay stored and count again once the layer is open.
Tschloss TEbenenmodell::schloss(const Tebenenzeile& z)
{
    if (pw.ebenenschutz[size_t(z.ebene)]) return z.unterebene == 0 ? Tschloss::zu : Tschloss::grau;
    if (z.unterebene == 0) return Tschloss::offen;
    return pw.ebenenschutz[unterindex(z.ebene, z.unterebene)] ? Tschloss::zu : Tschloss::offen;
}

QVariant TEbenenmodell::data(const QModelIndex& i, int rolle) const
{
    // The row is checked against the present list before it is used as an index into `zeilen_`.
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Tebenenzeile& z = zeilen_[size_t(i.row())];
    const bool ebenenzeile = z.unterebene == 0;
    if (rolle == Qt::DisplayRole) {
        switch (i.column()) {
        case eb: return ebenenzeile ? QString::number(z.ebene) : QString();
        case ue: return ebenenzeile ? QString() : QString::number(z.unterebene);
        case bezeichnung:
            return ebenenzeile ? pw.ebenennamen[size_t(z.ebene)] : pw.unterebenennamen[size_t(z.ebene)][size_t(z.unterebene)];
        case sichtbar: {
            // The delegate paints this column without its text, so these words serve callers that
            // read the model directly. "X" and "-" stand for switchable marks, the full words for
            // states that follow from a mode.
            bool schaltbar = false;
            switch (auge(z, schaltbar)) {
            case Tauge::grau: return QStringLiteral("sichtbar");
            case Tauge::grau_aus: return QStringLiteral("verborgen");
            case Tauge::blau: return QStringLiteral("X");
            case Tauge::blau_aus: return QStringLiteral("-");
            }
            return {};
        }
        case geschuetzt: return schloss(z) == Tschloss::offen ? QStringLiteral("offen") : QStringLiteral("geschützt");
        case massstab:
            // A stored scale of 0 leaves the cell empty, as do sub-layer lines, which have no
            // scale here.
            return ebenenzeile && pw.ebenenmassstab[size_t(z.ebene)] != 0
                       ? QStringLiteral("M 1:") + zahltext(pw.ebenenmassstab[size_t(z.ebene)])
                       : QString();
        case bearbeiten: return QStringLiteral("...");
        }
    }
    if (rolle == Qt::BackgroundRole) {
        // The active layer gets the darker blue and its active sub-layer the lighter one; other
        // lines have no background of their own.
        if (ebenenzeile && z.ebene == pw.aktuelle_ebene) return QColor(159, 191, 223);
        if (!ebenenzeile && z.ebene == pw.aktuelle_ebene && z.unterebene == pw.aktuelle_unterebene)
            return QColor(223, 239, 255);
    }
    if (rolle == Qt::FontRole && ebenenzeile) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (rolle == Qt::ToolTipRole && i.column() == bearbeiten)
        return ebenenzeile ? QStringLiteral("Ebene bearbeiten") : QStringLiteral("Unterebene bearbeiten");
    return {};
}

QVariant TEbenenmodell::headerData(int abschnitt, Qt::Orientation o, int rolle) const
{
    if (o != Qt::Horizontal || rolle != Qt::DisplayRole) return {};
    // The heads stand in the order of `Spalte` and must match `spaltenzahl` in number. They are
    // read as UTF-8 because of the umlaut and the sharp s.
    static const char* const koepfe[] = {"Eb.", "Ue.", "Bezeichnung", "sichtbar", "geschützt", "Maßstab", ""};
    return abschnitt >= 0 && abschnitt < spaltenzahl ? QString::fromUtf8(koepfe[abschnitt]) : QVariant();
}

// --------------------------------------------------------------- symbols

void TEbenensymbole::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    const auto* m = qobject_cast<const TEbenenmodell*>(i.model());
    const int spalte = i.column();
    // Four kinds of cell are drawn here, the rest by the base class. The mode bars and the sort
    // arrows use cells for which `data` returns an empty text: the sub-layer column of a layer
    // line and the layer column of a sub-layer line.
    if (!m || (spalte != TEbenenmodell::sichtbar && spalte != TEbenenmodell::geschuetzt &&
               !(spalte == TEbenenmodell::ue && m->zeile(i.row()).unterebene == 0) &&
               !(spalte == TEbenenmodell::eb && m->zeile(i.row()).sortierzeile))) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    const Tebenenzeile& z = m->zeile(i.row());
    // The base class does not run for these cells, so the line's background has to be filled here;
    // otherwise the highlighted line would have gaps at its symbols.
    if (const QVariant h = i.data(Qt::BackgroundRole); h.isValid()) p->fillRect(o.rect, h.value<QColor>());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(o.rect).adjusted(4, 3, -4, -3);
    const QPointF c = r.center();
    if (spalte == TEbenenmodell::sichtbar) {
        bool schaltbar = false;
        const Tauge a = TEbenenmodell::auge(z, schaltbar);
        const QColor farbe = (a == Tauge::blau || a == Tauge::blau_aus) ? QColor(0, 64, 200) : QColor(128, 128, 128);
        QPainterPath auge;
        // Half the eye's width and height, capped at 22 by 12 pixels. A 56 by 22 cell leaves 48 by
        // 16 after the margins, so w is 11 and h is 6.
        const double w = std::min(r.width(), 22.0) / 2, h = std::min(r.height(), 12.0) / 2;
        auge.moveTo(c.x() - w, c.y());
        // A quadratic curve reaches half the distance to its control point, so a control point 2 *
        // h away puts the lid exactly h above the centre.
        auge.quadTo(c.x(), c.y() - 2 * h, c.x() + w, c.y());
        auge.quadTo(c.x(), c.y() + 2 * h, c.x() - w, c.y());
        p->setPen(QPen(farbe, 1.5));
        p->drawPath(auge);
        p->setBrush(farbe);
        p->drawEllipse(c, h * 0.6, h * 0.6);
        // Both hidden states are struck through, in red where a click can bring the line back and
        // in grey where it cannot.
        if (a == Tauge::grau_aus || a == Tauge::blau_aus) {
            p->setPen(QPen(a == Tauge::blau_aus ? QColor(220, 0, 0) : farbe, 2));
            p->drawLine(QPointF(c.x() - w, c.y() + h), QPointF(c.x() + w, c.y() - h));
        }
    } else if (spalte == TEbenenmodell::geschuetzt) {
        const Tschloss s = TEbenenmodell::schloss(z);
        const QColor farbe = s == Tschloss::offen ? QColor(0, 150, 0) : s == Tschloss::zu ? QColor(200, 0, 0) : QColor(128, 128, 128);
        const QRectF koerper(c.x() - 6, c.y() - 1, 12, 8);
        p->setPen(QPen(farbe, 1.5));
        p->setBrush(farbe);
        p->drawRect(koerper);
        p->setBrush(Qt::NoBrush);
        const QRectF buegel(c.x() - 4, c.y() - 8, 8, 10);
        // Arc angles count in sixteenths of a degree, so 180 * 16 draws the upper half of the
        // ellipse. The open lock is the same arc moved 5 pixels right and 2 up, off its body.
        if (s == Tschloss::offen)
            p->drawArc(buegel.translated(5, -2), 0, 180 * 16);
        else
            p->drawArc(buegel, 0, 180 * 16);
    } else if (spalte == TEbenenmodell::ue) {
        // Three bars: the sub-layer display mode of the layer.
        const int modus = std::min<int>(pw.unterebenenanzeigemodus[size_t(z.ebene)], 2);
        // Mode 0 darkens the top bar, mode 1 all three, mode 2 the top and bottom ones.
        for (int k = 0; k < 3; ++k) {
            const bool an = modus == 1 || (modus == 0 && k == 0) || (modus == 2 && k != 1);
            p->fillRect(QRectF(c.x() - 7, c.y() - 5 + 4 * k, 14, 2.5), an ? QColor(0, 0, 0) : QColor(190, 190, 190));
        }
    } else {
        // The sort symbol: an arrow up and an arrow down.
        p->setPen(QPen(QColor(0, 0, 0), 1.5));
        p->drawLine(QPointF(c.x() - 3, c.y() + 6), QPointF(c.x() - 3, c.y() - 6));
        p->drawLine(QPointF(c.x() - 6, c.y() - 3), QPointF(c.x() - 3, c.y() - 6));
        p->drawLine(QPointF(c.x(), c.y() - 3), QPointF(c.x() - 3, c.y() - 6));
        p->drawLine(QPointF(c.x() + 3, c.y() - 6), QPointF(c.x() + 3, c.y() + 6));
        p->drawLine(QPointF(c.x(), c.y() + 3), QPointF(c.x() + 3, c.y() + 6));
        p->drawLine(QPointF(c.x() + 6, c.y() + 3), QPointF(c.x() + 3, c.y() + 6));
    }
    p->restore();
}

// ----------------------------------------------------------------- window

TEbenenmanager::TEbenenmanager(TFenster* fenster)
    : QWidget(fenster, Qt::Tool), fenster_(fenster), modell_(new TEbenenmodell(this)), tabelle_(new QTableView(this)),
      massstab_(new QLabel(this))
{
    setObjectName("Ebenenmanager");
    setWindowTitle(QStringLiteral("Ebenenmanager"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* leiste = new QToolBar(this);
    leiste->setObjectName("Ebenenmanagerleiste");
    const char* modi[] = {"Nur aktive Ebene sichtbar", "Alle Ebenen sichtbar", "Ausgewählte Ebenen sichtbar"};
    const char* texte[] = {"E1", "EA", "EM"};
    for (int i = 0; i < 3; ++i) {
        modusknopf[i] = leiste->addAction(QLatin1String(texte[i]));
        modusknopf[i]->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        modusknopf[i]->setToolTip(QString::fromUtf8(modi[i]));
        modusknopf[i]->setCheckable(true);
        // The click has already toggled the checkable button by itself. `lesedaten` sets all three
        // from the mode again, so clicking the button of the mode in force does not leave it
        // unchecked. The three buttons map to SpeedButton74, 75 and 76 of the main window.
        connect(modusknopf[i], &QAction::triggered, this, [this, i] {
            // The main window's own mode button does the rest.
            if (QAction* a = fenster_->aktion(QStringLiteral("SpeedButton%1").arg(74 + i))) a->trigger();
            lesedaten();
        });
    }
    leiste->addSeparator();
    alles = leiste->addAction(QStringLiteral("Alle"));
    alles->setObjectName("SpeedButton4");
    alles->setToolTip(QStringLiteral("Alle Ebenen und Unterebenen sichtbar"));
    alles->setCheckable(true);
    connect(alles, &QAction::triggered, this, [this] {
        fenster_->aktion("Allesichtbar")->trigger();
        lesedaten();
    });
    grau_ebenen = leiste->addAction(QStringLiteral("GE"));
    grau_ebenen->setObjectName("SpeedButton5");
    grau_ebenen->setToolTip(QStringLiteral("Inaktive Ebenen grau darstellen"));
    grau_ebenen->setCheckable(true);
    // `an` is the button's state after the click, so it can be stored as it is.
    connect(grau_ebenen, &QAction::triggered, this, [this](bool an) {
        pw.inaktive_ebenen_grau = an ? 1 : 0;
        neu_zeichnen();
    });
    grau_unterebenen = leiste->addAction(QStringLiteral("GU"));
    grau_unterebenen->setObjectName("SpeedButton6");
    grau_unterebenen->setToolTip(QStringLiteral("Inaktive Unterebenen grau darstellen"));
    grau_unterebenen->setCheckable(true);
    connect(grau_unterebenen, &QAction::triggered, this, [this](bool an) {
        pw.inaktive_unterebenen_grau = an ? 1 : 0;
        neu_zeichnen();
    });
    QAction* sortieren = leiste->addAction(QStringLiteral("Sort"));
    sortieren->setObjectName("SpeedButton7");
    sortieren->setToolTip(QStringLiteral("Ebenen sortieren"));
    connect(sortieren, &QAction::triggered, this, [this] { fenster_->aktion("Ebenensortieren1")->trigger(); });
    leiste->addSeparator();
    QAction* neu = leiste->addAction(QStringLiteral("Neue Ebene..."));
    neu->setObjectName("Button1");
    QFont fett = font();
    fett.setBold(true);
    neu->setFont(fett);
    connect(neu, &QAction::triggered, this, [this] { fenster_->aktion("NeuerPlanteil1")->trigger(); });
    QAction* neu_unter = leiste->addAction(QStringLiteral("Neue Unterebenen..."));
    neu_unter->setObjectName("Button2");
    connect(neu_unter, &QAction::triggered, this, [this] { fenster_->aktion("NeueFolie1")->trigger(); });
    hilfe = leiste->addAction(QStringLiteral("&Hilfe"));
    hilfe->setObjectName("Button3");
    connect(hilfe, &QAction::triggered, this, [] { platform::oberflaeche().hilfe_zeigen(10306); });
    modus = leiste->addAction(QStringLiteral("<"));
    modus->setObjectName("Button4");
    modus->setToolTip(QStringLiteral("Eingeschränkter Modus"));
    connect(modus, &QAction::triggered, this, [this] { reduziert_setzen(!reduziert_); });
    l->addWidget(leiste);
    massstab_->setObjectName("Zeichnungsmassstab");
    massstab_->setToolTip(QStringLiteral("Zeichnungsmaßstab"));
    l->addWidget(massstab_);

    tabelle_->setObjectName("StringGrid1");
    tabelle_->setModel(modell_);
    // The view does not take ownership of a delegate; giving it the table as parent gets it
    // deleted along with the table.
    tabelle_->setItemDelegate(new TEbenensymbole(tabelle_));
    tabelle_->setShowGrid(false);
    tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->verticalHeader()->hide();
    tabelle_->verticalHeader()->setDefaultSectionSize(22);
    // The widths follow the order of `Spalte`. The 200 for the name is soon replaced, as that
    // column stretches over what the other six, 276 pixels together, leave free.
    const int breiten[] = {30, 30, 200, 56, 56, 80, 24};
    for (int i = 0; i < TEbenenmodell::spaltenzahl; ++i) tabelle_->setColumnWidth(i, breiten[i]);
    tabelle_->horizontalHeader()->setSectionResizeMode(TEbenenmodell::bezeichnung, QHeaderView::Stretch);
    connect(tabelle_, &QTableView::clicked, this, [this](const QModelIndex& i) { zelle_gewaehlt(i.row(), i.column()); });
    l->addWidget(tabelle_);

    // Placement as the user left it; a window off the screen comes back centred.
    const QRect schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
    // A missing entry comes back as the default text, and an entry that is not a number falls back
    // to the default as well.
    auto zahl = [](const char* name, int vorgabe) {
        bool ok = false;
        const int n = platform::registry_lesen(QStringLiteral("Ebenenmanager"), QLatin1String(name), QString::number(vorgabe))
                          .toInt(&ok);
        return ok ? n : vorgabe;
    };
    // The defaults centre a window of 450 by 600: on a 1024 by 768 area that is left 287 and top
    // 84.
    int links = zahl("Left", schirm.width() / 2 - 225), oben = zahl("Top", schirm.height() / 2 - 300);
    const int breite = std::max(200, zahl("Width", 450)), hoehe = std::max(150, zahl("Height", 600));
    // At least 200 pixels of the screen width must remain to the right of the left edge. On a 1920
    // wide screen 1720 is kept, while 1721 or a negative value centres the window on both axes.
    if (links < 0 || links > schirm.width() - 200) {
        links = schirm.width() / 2 - breite / 2;
        oben = schirm.height() / 2 - hoehe / 2;
    }
    setGeometry(links, std::max(0, oben), breite, hoehe);
    // The first fill comes last because it uses the buttons, the label and the model set up above.
    lesedaten();
}

// The earlier width is not remembered. A window 450 wide shrinks to 260 and comes back at 420,
// while one that is already narrower than 260 keeps its width when reduced.
void TEbenenmanager::reduziert_setzen(bool an)
{
    reduziert_ = an;
    modus->setText(an ? QStringLiteral(">") : QStringLiteral("<"));
    modus->setToolTip(an ? QStringLiteral("Normaler Modus") : QStringLiteral("Reduzierter Modus"));
    hilfe->setVisible(!an);
    massstab_->setVisible(!an);
    tabelle_->setColumnHidden(TEbenenmodell::massstab, an);
    resize(an ? std::min(width(), 260) : std::max(width(), 420), height());
}

void TEbenenmanager::lesedaten()
{
    // The scroll position is taken before the model reset and put back after it, so a click far
    // down the list does not lose the user's place.
    const int oben = tabelle_->verticalScrollBar()->value();
    // `setChecked` does not emit `triggered`, so refreshing the buttons neither writes to `pw` nor
    // starts a redraw.
    grau_ebenen->setChecked(pw.inaktive_ebenen_grau != 0);
    grau_unterebenen->setChecked(pw.inaktive_unterebenen_grau != 0);
    alles->setChecked(pw.alles_sichtbar != 0);
    massstab_->setText(QStringLiteral("M 1:") + zahltext(pw.massstab));
    // Any mode above 2 lights the third button, in line with `ebene_gezeigt`, which treats such
    // values as going by the marks.
    const int m = std::min<int>(pw.ebenenanzeigemodus, 2);
    for (int i = 0; i < 3; ++i) modusknopf[i]->setChecked(i == m);
    modell_->neu_lesen();
    tabelle_->verticalScrollBar()->setValue(oben);
}

void TEbenenmanager::neu_zeichnen()
{
    // A value of 1 goes with a limited update frame, as `startparameter` sets it; a layer change
    // can touch the whole drawing, so it is cleared first.
    pw.teilaufbau = 0;
    fenster_->Figurzeichnen();
}

// Handles one click by column and kind of line; each branch ends with its own refresh, and a cell
// without a rule, such as the scale, does nothing.
void TEbenenmanager::zelle_gewaehlt(int zeile, int spalte)
{
    if (zeile < 0 || zeile >= modell_->rowCount()) return;
    // The line is copied because `lesedaten` empties the vector that `zeile` refers into.
    const Tebenenzeile z = modell_->zeile(zeile);
    const int l = z.ebene, s = z.unterebene;
    const bool ebenenzeile = s == 0;
    if (spalte == TEbenenmodell::eb && z.sortierzeile) {
        // The sort dialog is opened with the clicked layer standing in as the current one. The old
        // number goes back as soon as the dialog closes, before anything is redrawn.
        const uint8_t alt = pw.aktuelle_ebene;
        pw.aktuelle_ebene = uint8_t(l);
        TEbenenSortieren d(true, this);
        d.exec();
        pw.aktuelle_ebene = alt;
        fenster_->ebenen_auffrischen();
        fenster_->Figurzeichnen();
        lesedaten();
        return;
    }
    if (spalte == TEbenenmodell::sichtbar) {
        bool schaltbar = false;
        // The picture is of no interest here, just whether the mark may be toggled; grey eyes
        // ignore the click.
        TEbenenmodell::auge(z, schaltbar);
        if (!schaltbar) return;
        uint8_t& marke = ebenenzeile ? pw.ebenensichtbarkeit[size_t(l)] : pw.ebenensichtbarkeit[unterindex(l, s)];
        marke = marke ? 0 : 1;
        lesedaten();
        neu_zeichnen();
        return;
    }
    if (spalte == TEbenenmodell::ue && ebenenzeile) {
        uint8_t& modus = pw.unterebenenanzeigemodus[size_t(l)];
        // Each click moves on through the modes 0, 1, 2 and back to 0.
        modus = uint8_t((modus + 1) % 3);
        fenster_->fixstatus();
        lesedaten();
        neu_zeichnen();
        return;
    }
    if ((spalte == TEbenenmodell::eb || spalte == TEbenenmodell::bezeichnung) && ebenenzeile) {
        if (l != pw.aktuelle_ebene) fenster_->ebene_aktivieren(l);
        lesedaten();
        return;
    }
    if ((spalte == TEbenenmodell::ue || spalte == TEbenenmodell::bezeichnung) && !ebenenzeile) {
        // In the active layer the click activates the sub-layer. In another layer it just records
        // which sub-layer is current there, and the active layer stays as it is.
        if (l == pw.aktuelle_ebene) {
            if (s != pw.aktuelle_unterebene) fenster_->unterebene_aktivieren(s);
        } else {
            pw.aktuelle_unterebenen[size_t(l)] = uint8_t(s);
            neu_zeichnen();
        }
        lesedaten();
        return;
    }
    if (spalte == TEbenenmodell::geschuetzt) {
        // A sub-layer's protection can be switched only while its layer is unprotected, which
        // matches the grey lock that `schloss` reports.
        if (ebenenzeile)
            model::ebene_schuetzen(l, !model::ebene_geschuetzt(l));
        else if (!model::ebene_geschuetzt(l))
            model::unterebene_schuetzen(l, s, !model::unterebene_geschuetzt(l, s));
        fenster_->fixstatus();
        lesedaten();
        return;
    }
    if (spalte == TEbenenmodell::bearbeiten) {
        // The edit dialogs work on the current layer: the clicked one stands in.
        const uint8_t alte_ebene = pw.aktuelle_ebene, alte_unterebene = pw.aktuelle_unterebene;
        {
            // Meanwhile the tool lengths stay meant at the current layer's scale.
            const model::Twerkzeuglaengen_halten halten;
            pw.aktuelle_ebene = uint8_t(l);
            if (!ebenenzeile) pw.aktuelle_unterebene = uint8_t(s);
            fenster_->aktion(ebenenzeile ? "AktuellenPlanteilbearbeiten1" : "AktuelleFoliebearbeiten1")->trigger();
            // The old numbers go back inside the block, so `halten` is destroyed when the former
            // layer is current again.
            pw.aktuelle_ebene = alte_ebene;
            pw.aktuelle_unterebene = alte_unterebene;
        }
        fenster_->ebenen_auffrischen();
        lesedaten();
    }
}

void TEbenenmanager::closeEvent(QCloseEvent* e)
{
    if (QAction* a = fenster_->aktion("Ebenenmanager1")) a->setChecked(false);
    // `geometry` leaves out the window frame, just as `setGeometry` in the constructor does, so
    // the window does not creep by the height of its title bar from one start to the next.
    const QRect g = geometry();
    platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Left"), QString::number(g.x()));
    platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Top"), QString::number(g.y()));
    platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Width"), QString::number(g.width()));
    platform::registry_schreiben(QStringLiteral("Ebenenmanager"), QStringLiteral("Height"), QString::number(g.height()));
    QWidget::closeEvent(e);
}
