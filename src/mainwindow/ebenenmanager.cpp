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
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <algorithm>

using model::pw;

namespace {

size_t unterindex(int l, int s) { return size_t(l) * 64 + size_t(s); }

// Whether layer l is shown by the layer display mode.
bool ebene_gezeigt(int l)
{
    if (l == pw.aktuelle_ebene) return true;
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
    beginResetModel();
    zeilen_.clear();
    for (int l = 1; l <= model::ebenenanzahl; ++l) {
        if (!model::ebene_vorhanden(l)) continue;
        zeilen_.push_back({l, 0, false});
        const bool mehrere = model::unterebenen_zaehlen(l) > 1;
        for (int s = 1; s <= model::unterebenenanzahl; ++s)
            if (model::unterebene_vorhanden(l, s)) zeilen_.push_back({l, s, mehrere && s == 1});
    }
    endResetModel();
}

Tauge TEbenenmodell::auge(const Tebenenzeile& z, bool& schaltbar)
{
    schaltbar = false;
    const int l = z.ebene, s = z.unterebene;
    if (pw.alles_sichtbar) return Tauge::grau;
    if (l == pw.aktuelle_ebene && (s == 0 || s == pw.aktuelle_unterebene)) return Tauge::grau;
    if (s == 0) {
        switch (pw.ebenenanzeigemodus) {
        case 0: return Tauge::grau_aus;
        case 1: return Tauge::grau;
        default: schaltbar = true; return pw.ebenensichtbarkeit[size_t(l)] ? Tauge::blau : Tauge::blau_aus;
        }
    }
    if (!ebene_gezeigt(l)) return Tauge::grau_aus;
    switch (pw.unterebenenanzeigemodus[size_t(l)]) {
    case 0: return Tauge::grau_aus;
    case 1: return Tauge::grau;
    default: schaltbar = true; return pw.ebenensichtbarkeit[unterindex(l, s)] ? Tauge::blau : Tauge::blau_aus;
    }
}

Tschloss TEbenenmodell::schloss(const Tebenenzeile& z)
{
    if (pw.ebenenschutz[size_t(z.ebene)]) return z.unterebene == 0 ? Tschloss::zu : Tschloss::grau;
    if (z.unterebene == 0) return Tschloss::offen;
    return pw.ebenenschutz[unterindex(z.ebene, z.unterebene)] ? Tschloss::zu : Tschloss::offen;
}

QVariant TEbenenmodell::data(const QModelIndex& i, int rolle) const
{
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
            return ebenenzeile && pw.ebenenmassstab[size_t(z.ebene)] != 0
                       ? QStringLiteral("M 1:") + zahltext(pw.ebenenmassstab[size_t(z.ebene)])
                       : QString();
        case bearbeiten: return QStringLiteral("...");
        }
    }
    if (rolle == Qt::BackgroundRole) {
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
    if (abschnitt == sichtbar) return kopf_sichtbar_;
    if (abschnitt == geschuetzt) return kopf_geschuetzt_;
    static const char* const koepfe[] = {"Eb.", "Ue.", "Bezeichnung", "sichtbar", "geschützt", "Maßstab", ""};
    return abschnitt >= 0 && abschnitt < spaltenzahl ? QString::fromUtf8(koepfe[abschnitt]) : QVariant();
}

void TEbenenmodell::koepfe_setzen(const QString& sichtbar_kopf, const QString& geschuetzt_kopf)
{
    if (kopf_sichtbar_ == sichtbar_kopf && kopf_geschuetzt_ == geschuetzt_kopf) return;
    kopf_sichtbar_ = sichtbar_kopf;
    kopf_geschuetzt_ = geschuetzt_kopf;
    emit headerDataChanged(Qt::Horizontal, sichtbar, geschuetzt);
}

// --------------------------------------------------------------- symbols

void TEbenensymbole::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    const auto* m = qobject_cast<const TEbenenmodell*>(i.model());
    const int spalte = i.column();
    if (!m || (spalte != TEbenenmodell::sichtbar && spalte != TEbenenmodell::geschuetzt &&
               !(spalte == TEbenenmodell::ue && m->zeile(i.row()).unterebene == 0) &&
               !(spalte == TEbenenmodell::eb && m->zeile(i.row()).sortierzeile))) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    const Tebenenzeile& z = m->zeile(i.row());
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
        const double w = std::min(r.width(), 22.0) / 2, h = std::min(r.height(), 12.0) / 2;
        auge.moveTo(c.x() - w, c.y());
        auge.quadTo(c.x(), c.y() - 2 * h, c.x() + w, c.y());
        auge.quadTo(c.x(), c.y() + 2 * h, c.x() - w, c.y());
        p->setPen(QPen(farbe, 1.5));
        p->drawPath(auge);
        p->setBrush(farbe);
        p->drawEllipse(c, h * 0.6, h * 0.6);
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
        if (s == Tschloss::offen)
            p->drawArc(buegel.translated(5, -2), 0, 180 * 16);
        else
            p->drawArc(buegel, 0, 180 * 16);
    } else if (spalte == TEbenenmodell::ue) {
        // Three bars: the sub-layer display mode of the layer.
        const int modus = std::min<int>(pw.unterebenenanzeigemodus[size_t(z.ebene)], 2);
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

namespace {

// The pictures of the tool row: the three layer display modes (bars), all
// visible (an eye), inactive layers and sub-layers grey, sorting (arrows).
QIcon leistenbild(int art)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor schwarz(0, 0, 0), grau(170, 170, 170);
    if (art <= 2) {
        for (int k = 0; k < 3; ++k) {
            const bool an = art == 1 || (art == 0 && k == 0) || (art == 2 && k != 1);
            p.fillRect(QRectF(2, 3 + 4 * k, 12, 2.5), an ? schwarz : grau);
        }
    } else if (art == 3) {
        QPainterPath auge;
        auge.moveTo(1, 8);
        auge.quadTo(8, 1, 15, 8);
        auge.quadTo(8, 15, 1, 8);
        p.setPen(QPen(QColor(0, 64, 200), 1.3));
        p.drawPath(auge);
        p.setBrush(QColor(0, 64, 200));
        p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    } else if (art == 4 || art == 5) {
        // A black line among grey ones, with the letter of layers or sub-layers.
        p.fillRect(QRectF(1, 3, 7, 2.5), schwarz);
        p.fillRect(QRectF(1, 7, 7, 2.5), grau);
        p.fillRect(QRectF(1, 11, 7, 2.5), grau);
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(grau.darker(130));
        p.drawText(QRectF(8, 2, 8, 13), Qt::AlignCenter, art == 4 ? QStringLiteral("E") : QStringLiteral("U"));
    } else {
        p.setPen(QPen(schwarz, 1.3));
        p.drawLine(QPointF(3.5, 14), QPointF(3.5, 2));
        p.drawLine(QPointF(1, 5), QPointF(3.5, 2));
        p.drawLine(QPointF(6, 5), QPointF(3.5, 2));
        p.drawLine(QPointF(9.5, 2), QPointF(9.5, 14));
        p.drawLine(QPointF(7, 11), QPointF(9.5, 14));
        p.drawLine(QPointF(12, 11), QPointF(9.5, 14));
    }
    p.end();
    return QIcon(bild);
}

} // namespace

TEbenenmanager::TEbenenmanager(TFenster* fenster)
    : QWidget(fenster, Qt::Tool), fenster_(fenster), modell_(new TEbenenmodell(this)), tabelle_(new QTableView(this)),
      massstab_(new QLabel(this))
{
    setObjectName("Ebenenmanager");
    setWindowTitle(QStringLiteral("Ebenenmanager"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    // The tool row: buttons side by side that narrow with the window and
    // shorten their captions, so that none hides behind an overflow.
    auto* leiste = new QWidget(this);
    leiste->setObjectName("Ebenenmanagerleiste");
    knopfzeile_ = new QHBoxLayout(leiste);
    knopfzeile_->setContentsMargins(0, 0, 0, 0);
    auto* modi_zeile = new QHBoxLayout;
    modi_zeile->setSpacing(0);
    knopfzeile_->addLayout(modi_zeile);
    int n = 0;
    auto knopf = [&](QAction* a, QBoxLayout* zeile) {
        a->setParent(this);
        auto* k = new QToolButton(leiste);
        k->setObjectName(a->objectName());
        k->setDefaultAction(a);
        k->setAutoRaise(true);
        k->setIconSize(QSize(14, 14));
        zeile->addWidget(k);
        // A button shows and hides with its action.
        connect(a, &QAction::changed, k, [a, k] { k->setVisible(a->isVisible()); });
        knoepfe_[n++] = k;
        return a;
    };
    const char* modi[] = {"Nur aktive Ebene sichtbar", "Alle Ebenen sichtbar", "Ausgewählte Ebenen sichtbar"};
    const char* texte[] = {"E1", "EA", "EM"};
    for (int i = 0; i < 3; ++i) {
        modusknopf[i] = knopf(new QAction(leistenbild(i), QLatin1String(texte[i])), modi_zeile);
        modusknopf[i]->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        knoepfe_[i]->setObjectName(modusknopf[i]->objectName());
        modusknopf[i]->setToolTip(QString::fromUtf8(modi[i]));
        modusknopf[i]->setCheckable(true);
        connect(modusknopf[i], &QAction::triggered, this, [this, i] {
            // The main window's own mode button does the rest.
            if (QAction* a = fenster_->aktion(QStringLiteral("SpeedButton%1").arg(74 + i))) a->trigger();
            lesedaten();
        });
    }
    alles = knopf(new QAction(leistenbild(3), QStringLiteral("Alle")), knopfzeile_);
    alles->setToolTip(QStringLiteral("Alle Ebenen und Unterebenen sichtbar"));
    alles->setCheckable(true);
    connect(alles, &QAction::triggered, this, [this] {
        fenster_->aktion("Allesichtbar")->trigger();
        lesedaten();
    });
    grau_ebenen = knopf(new QAction(leistenbild(4), QStringLiteral("GE")), knopfzeile_);
    grau_ebenen->setToolTip(QStringLiteral("Inaktive Ebenen grau darstellen"));
    grau_ebenen->setCheckable(true);
    connect(grau_ebenen, &QAction::triggered, this, [this](bool an) {
        pw.inaktive_ebenen_grau = an ? 1 : 0;
        neu_zeichnen();
    });
    grau_unterebenen = knopf(new QAction(leistenbild(5), QStringLiteral("GU")), knopfzeile_);
    grau_unterebenen->setToolTip(QStringLiteral("Inaktive Unterebenen grau darstellen"));
    grau_unterebenen->setCheckable(true);
    connect(grau_unterebenen, &QAction::triggered, this, [this](bool an) {
        pw.inaktive_unterebenen_grau = an ? 1 : 0;
        neu_zeichnen();
    });
    QAction* sortieren = knopf(new QAction(leistenbild(6), QStringLiteral("Sort")), knopfzeile_);
    sortieren->setToolTip(QStringLiteral("Ebenen sortieren"));
    connect(sortieren, &QAction::triggered, this, [this] { fenster_->aktion("Ebenensortieren1")->trigger(); });
    QAction* neu = knopf(new QAction(QStringLiteral("Neue Ebene...")), knopfzeile_);
    QFont fett = font();
    fett.setBold(true);
    neu->setFont(fett);
    connect(neu, &QAction::triggered, this, [this] { fenster_->aktion("NeuerPlanteil1")->trigger(); });
    QAction* neu_unter = knopf(new QAction(QStringLiteral("Neue Unterebenen...")), knopfzeile_);
    connect(neu_unter, &QAction::triggered, this, [this] { fenster_->aktion("NeueFolie1")->trigger(); });
    hilfe = knopf(new QAction(QStringLiteral("&Hilfe")), knopfzeile_);
    connect(hilfe, &QAction::triggered, this, [] { platform::oberflaeche().hilfe_zeigen(10306); });
    modus = knopf(new QAction(QStringLiteral("<")), knopfzeile_);
    modus->setToolTip(QStringLiteral("Eingeschränkter Modus"));
    connect(modus, &QAction::triggered, this, [this] { reduziert_setzen(!reduziert_); });
    const char* namen[] = {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7",
                           "Button1",      "Button2",      "Button3",      "Button4"};
    for (int i = 0; i < 8; ++i) {
        knoepfe_[3 + i]->setObjectName(QLatin1String(namen[i]));
        knoepfe_[3 + i]->defaultAction()->setObjectName(QLatin1String(namen[i]));
    }
    massstab_->setObjectName("Zeichnungsmassstab");
    massstab_->setToolTip(QStringLiteral("Zeichnungsmaßstab"));
    knopfzeile_->addWidget(massstab_);
    knopfzeile_->addStretch(1);
    l->addWidget(leiste);

    tabelle_->setObjectName("StringGrid1");
    tabelle_->setModel(modell_);
    tabelle_->setItemDelegate(new TEbenensymbole(tabelle_));
    tabelle_->setShowGrid(false);
    tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Always there, so that the columns keep their room as layers come.
    tabelle_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tabelle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabelle_->verticalHeader()->hide();
    tabelle_->verticalHeader()->setDefaultSectionSize(22);
    tabelle_->horizontalHeader()->setMinimumSectionSize(0);
    const int breiten[] = {30, 30, 200, 56, 56, 80, 24};
    for (int i = 0; i < TEbenenmodell::spaltenzahl; ++i) tabelle_->setColumnWidth(i, breiten[i]);
    tabelle_->horizontalHeader()->setSectionResizeMode(TEbenenmodell::bezeichnung, QHeaderView::Stretch);
    connect(tabelle_, &QTableView::clicked, this, [this](const QModelIndex& i) { zelle_gewaehlt(i.row(), i.column()); });
    l->addWidget(tabelle_);

    // Placement and mode as the user left them; a window off the screen
    // comes back centred.
    const QRect schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
    auto zahl = [](const char* name, int vorgabe) {
        bool ok = false;
        const int n = platform::registry_lesen(QStringLiteral("Ebenenmanager"), QLatin1String(name), QString::number(vorgabe))
                          .toInt(&ok);
        return ok ? n : vorgabe;
    };
    int links = zahl("Left", schirm.width() / 2 - 225), oben = zahl("Top", schirm.height() / 2 - 300);
    const int breite = std::max(150, zahl("Width", 450)), hoehe = std::max(150, zahl("Height", 600));
    if (links < 0 || links > schirm.width() - 200) {
        links = schirm.width() / 2 - breite / 2;
        oben = schirm.height() / 2 - hoehe / 2;
    }
    setGeometry(links, std::max(0, oben), breite, hoehe);
    modus_zeigen(platform::registry_lesen(QStringLiteral("Ebenenmanager"), QStringLiteral("Modus"), QStringLiteral("<")) ==
                 QLatin1String(">"));
    anordnen(false);
    lesedaten();
}

void TEbenenmanager::modus_zeigen(bool an)
{
    reduziert_ = an;
    modus->setText(an ? QStringLiteral(">") : QStringLiteral("<"));
    hilfe->setVisible(!an);
    massstab_->setVisible(!an);
    tabelle_->setColumnHidden(TEbenenmodell::massstab, an);
    tabelle_->setColumnHidden(TEbenenmodell::bearbeiten, an);
}

void TEbenenmanager::reduziert_setzen(bool an)
{
    modus_zeigen(an);
    modus->setToolTip(an ? QStringLiteral("Normaler Modus") : QStringLiteral("Reduzierter Modus"));
    const int breite = rand() + (an ? 190 : 270);
    // The buttons first: the window is no narrower than its row.
    knoepfe_setzen(breite);
    anordnung_laeuft_ = true;
    knopfzeile_->activate();
    layout()->activate();
    resize(breite, height());
    anordnung_laeuft_ = false;
    anordnen(true);
}

int TEbenenmanager::rand() const
{
    // Margins, the table's frame and its scroll bar.
    const QMargins r = layout()->contentsMargins();
    const int innen = r.left() + r.right() + 2 * tabelle_->frameWidth() + tabelle_->verticalScrollBar()->sizeHint().width();
    return std::max(4, innen - 14);
}

void TEbenenmanager::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    anordnen(false);
}

void TEbenenmanager::anordnen(bool vom_knopf)
{
    if (anordnung_laeuft_) return;
    anordnung_laeuft_ = true;
    const int a = rand();
    for (int durchgang = 0; durchgang < 3; ++durchgang) {
        const int w = width();
        // A reduced window made wide is a normal one again.
        if (reduziert_ && w > a + 269) {
            modus_zeigen(false);
            modus->setToolTip(QStringLiteral("Eingeschränkter Modus"));
        }
        int kennung = 22, symbol = 26, bearbeiten = 18;
        QString kopf_s = QStringLiteral("si."), kopf_g = QStringLiteral("ge.");
        if (w > a + 400) {
            kennung = 30, symbol = 56, bearbeiten = 30;
            kopf_s = QStringLiteral("sichtbar"), kopf_g = QStringLiteral("geschützt");
        } else if (w > a + 330) {
            kennung = 24, symbol = 46;
            kopf_s = QStringLiteral("sichtb."), kopf_g = QStringLiteral("gesch.");
        }
        // No narrower than its head.
        const QFontMetrics kopf = tabelle_->horizontalHeader()->fontMetrics();
        symbol = std::max({symbol, kopf.horizontalAdvance(kopf_s) + 12, kopf.horizontalAdvance(kopf_g) + 12});
        int massstab = w < a + 400 ? 64 : w < a + 500 ? 80 : w < a + 520 ? w - 420 : 120;
        if (reduziert_) massstab = bearbeiten = 0;
        tabelle_->setColumnWidth(TEbenenmodell::eb, kennung);
        tabelle_->setColumnWidth(TEbenenmodell::ue, kennung);
        tabelle_->setColumnWidth(TEbenenmodell::sichtbar, symbol);
        tabelle_->setColumnWidth(TEbenenmodell::geschuetzt, symbol);
        if (massstab > 0) tabelle_->setColumnWidth(TEbenenmodell::massstab, massstab);
        if (bearbeiten > 0) tabelle_->setColumnWidth(TEbenenmodell::bearbeiten, bearbeiten);
        modell_->koepfe_setzen(kopf_s, kopf_g);
        // The window keeps the width its columns need and no more than
        // they can use.
        const int summe = 2 * kennung + 2 * symbol + massstab + bearbeiten;
        int neu = w;
        if (!vom_knopf && !reduziert_ && neu < summe + a + 94) neu = summe + a + 94;
        if (!vom_knopf && reduziert_ && neu < a + 190) neu = a + 190;
        if (neu > summe + 340) neu = summe + 340;
        const int hoehe = std::max(height(), 6 * tabelle_->verticalHeader()->defaultSectionSize() + 43);
        knoepfe_setzen(neu);
        if (neu == w && hoehe == height()) break;
        knopfzeile_->activate();
        layout()->activate();
        resize(neu, hoehe);
    }
    anordnung_laeuft_ = false;
}

void TEbenenmanager::knoepfe_setzen(int w)
{
    // The buttons by the room the table has.
    const int g = w - rand() - 14;
    const bool schmal = w < 350;
    for (int i = 0; i < 3; ++i) knoepfe_[i]->setFixedWidth(schmal ? 15 : 22);
    for (int i = 3; i < 6; ++i) knoepfe_[i]->setFixedWidth(schmal ? 21 : 24);
    knoepfe_[6]->setFixedWidth(11);
    struct Tbeschriftung {
        const char *neu, *unter, *hilfe;
        int b1, b2, b3;
    };
    const Tbeschriftung b = g < 400    ? Tbeschriftung{"E+", "U+", "?", 22, 22, 22}
                            : g <= 507 ? Tbeschriftung{"Neu Eb.", "Neue Un.", "?", 60, 60, 22}
                            : g <= 513 ? Tbeschriftung{nullptr, nullptr, nullptr, 89, 113, 42}
                            : g <= 537 ? Tbeschriftung{nullptr, nullptr, nullptr, 97, 121, 50}
                            : g <= 561 ? Tbeschriftung{nullptr, nullptr, nullptr, 97, 121, 58}
                                       : Tbeschriftung{nullptr, nullptr, nullptr, 105, 129, 66};
    const char* voll[] = {"Neue Ebene...", "Neu Unterebene...", "&Hilfe"};
    const char* kurz[] = {b.neu, b.unter, b.hilfe};
    const int breiten[] = {b.b1, b.b2, b.b3};
    for (int i = 0; i < 3; ++i) {
        QToolButton* k = knoepfe_[7 + i];
        k->defaultAction()->setIconText(QString::fromUtf8(kurz[i] ? kurz[i] : voll[i]));
        // No narrower than its caption needs.
        const int text = k->fontMetrics().horizontalAdvance(k->text().remove(QLatin1Char('&')));
        k->setFixedWidth(std::max(breiten[i], text + 6));
    }
    knoepfe_[10]->setFixedWidth(16);
    knopfzeile_->setSpacing(w <= 290 ? 2 : 4);
}

void TEbenenmanager::lesedaten()
{
    const int oben = tabelle_->verticalScrollBar()->value();
    grau_ebenen->setChecked(pw.inaktive_ebenen_grau != 0);
    grau_unterebenen->setChecked(pw.inaktive_unterebenen_grau != 0);
    alles->setChecked(pw.alles_sichtbar != 0);
    massstab_->setText(QStringLiteral("M 1:") + zahltext(pw.massstab));
    const int m = std::min<int>(pw.ebenenanzeigemodus, 2);
    for (int i = 0; i < 3; ++i) modusknopf[i]->setChecked(i == m);
    modell_->neu_lesen();
    tabelle_->verticalScrollBar()->setValue(oben);
}

void TEbenenmanager::neu_zeichnen()
{
    pw.teilaufbau = 0;
    fenster_->Figurzeichnen();
}

void TEbenenmanager::zelle_gewaehlt(int zeile, int spalte)
{
    if (zeile < 0 || zeile >= modell_->rowCount()) return;
    const Tebenenzeile z = modell_->zeile(zeile);
    const int l = z.ebene, s = z.unterebene;
    const bool ebenenzeile = s == 0;
    if (spalte == TEbenenmodell::eb && z.sortierzeile) {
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
            pw.aktuelle_ebene = alte_ebene;
            pw.aktuelle_unterebene = alte_unterebene;
        }
        fenster_->ebenen_auffrischen();
        lesedaten();
    }
}

void TEbenenmanager::platzierung_speichern() const
{
    const QRect g = geometry();
    const QString abschnitt = QStringLiteral("Ebenenmanager");
    platform::registry_schreiben(abschnitt, QStringLiteral("Left"), QString::number(g.x()));
    platform::registry_schreiben(abschnitt, QStringLiteral("Top"), QString::number(g.y()));
    platform::registry_schreiben(abschnitt, QStringLiteral("Width"), QString::number(g.width()));
    platform::registry_schreiben(abschnitt, QStringLiteral("Height"), QString::number(g.height()));
    platform::registry_schreiben(abschnitt, QStringLiteral("Modus"), modus->text());
}

void TEbenenmanager::closeEvent(QCloseEvent* e)
{
    if (QAction* a = fenster_->aktion("Ebenenmanager1")) a->setChecked(false);
    platzierung_speichern();
    QWidget::closeEvent(e);
}
