#include "mainwindow/panel_fuellungen.h"

#include "files/einstellungen.h"
#include "files/flaechenvorgaben.h"
#include "files/ini_zugriff.h"
#include "mainwindow/ablagefilter.h"
#include "mainwindow/gruppenleiste.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_texturbedienung.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/oberflaeche.h"
#include "platform/zustand.h"
#include "render/schraffurdefinition.h"
#include "render/schraffurzeichner.h"
#include "tools/fuellungsablage.h"
#include "forms/klartext.h"

#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace fenster {

using model::pw;

namespace {
Tfuellungslisten listen;
DRALMIN_ZUSTAND_REGISTRIEREN(listen)

constexpr int bildbreite = 64, bildhoehe = 40;
constexpr int texturzeilenhoehe = 90;  // a picture and its caption

const QString ablageformat = QStringLiteral("application/x-dralmin-fuellung");

// A list whose entries can be dragged onto the drawing; only a copy: the
// entry stays in the list.
class Tfuellungsliste : public QListWidget {
public:
    explicit Tfuellungsliste(bool textur) : textur_(textur)
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        QListWidgetItem* e = currentItem();
        if (!e) return;
        auto* ziehen = new QDrag(this);
        ziehen->setMimeData(fuellung_ziehdaten(textur_, row(e)));
        ziehen->setPixmap(e->icon().pixmap(iconSize()));
        ziehen->exec(Qt::CopyAction);
    }

private:
    bool textur_;
};

struct Tablage {
    bool textur = false;
    int zeile = -1;
};

// What a drag carries, when it comes from one of the lists and names an
// entry that is still there.
std::optional<Tablage> ablage_lesen(const QMimeData* daten)
{
    if (!daten || !daten->hasFormat(ablageformat)) return std::nullopt;
    const QList<QByteArray> teile = daten->data(ablageformat).split(':');
    if (teile.size() != 2) return std::nullopt;
    Tablage a;
    a.textur = teile[0] == "textur";
    if (!a.textur && teile[0] != "schraffur") return std::nullopt;
    bool zahl = false;
    a.zeile = teile[1].toInt(&zahl);
    const QListWidget* l = a.textur ? listen.texturliste : listen.schraffurlistbox;
    if (!zahl || !l || a.zeile < 0 || a.zeile >= l->count()) return std::nullopt;
    return a;
}

void schraffur_gewaehlt(int zeile)
{
    if (!listen.schraffurlistbox || zeile < 0) return;
    const QString name = listen.schraffurlistbox->item(zeile)->data(Qt::UserRole).toString();
    const QString pfad = files::ini_dateiname();
    if (!pfad.isEmpty()) files::TEinstellungsdatei(pfad).ganz_schreiben(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), zeile);
    platform::oberflaeche().statustext(name);
    listen.schraffurlistbox->setToolTip(forms::klartext_hinweis(name));
}

void textur_gewaehlt(int zeile)
{
    if (zeile < 0 || size_t(zeile) >= pw.texturbibliothek.size()) return;
    pw.texturauswahl = zeile;
    platform::oberflaeche().statustext(QDir::toNativeSeparators(pw.texturbibliothek[size_t(zeile)]));
}
} // namespace

QMimeData* fuellung_ziehdaten(bool textur, int zeile)
{
    auto* d = new QMimeData;
    d->setData(ablageformat, (textur ? QByteArray("textur:") : QByteArray("schraffur:")) + QByteArray::number(zeile));
    return d;
}

bool fuellung_fallen_lassen(const QMimeData* daten, QPoint punkt)
{
    const auto a = ablage_lesen(daten);
    if (!a) return false;
    // The dragged entry is the list's current one, as after a click.
    QListWidget* l = a->textur ? listen.texturliste : listen.schraffurlistbox;
    l->setCurrentRow(a->zeile);
    if (a->textur) {
        tools::fuellung_ablegen(punkt.x(), punkt.y(), tools::Fuellungsart::textur);
    } else {
        const QString name = l->item(a->zeile)->data(Qt::UserRole).toString();
        tools::fuellung_ablegen(punkt.x(), punkt.y(), tools::Fuellungsart::schraffur,
                                name + QStringLiteral("()") + pw.schraffurkennzahl);
    }
    return true;
}

void fuellungsablage_einrichten(QWidget* flaeche)
{
    if (!flaeche) return;
    flaeche->setAcceptDrops(true);
    // Other drags (a dropped symbol) are left to the surface's other filters.
    ablage_einrichten(
        flaeche, [](const QMimeData* m) { return ablage_lesen(m).has_value(); }, fuellung_fallen_lassen);
}

QString schraffurname_kurz(const QString& name)
{
    if (name.size() <= 13) return name;
    return name.left(6) + QStringLiteral("..") + name.right(5);
}

QImage schraffurbild(const QString& schraffurname, int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    render::TMBSchraffur s;
    if (!s.laden(schraffurname)) return bild;
    // The renderer fills the outline in points 1..5 of the shared vertex
    // buffers over the target's size: borrow them and give them back.
    double px[5], py[5];
    for (int i = 0; i < 5; ++i) {
        px[i] = pw.polygonpunkte_x[i + 1];
        py[i] = pw.polygonpunkte_y[i + 1];
    }
    const double zb = pw.zielbreite, zh = pw.zielhoehe, zoom = pw.zeichenzoom;
    const double x[] = {0, double(breite - 1), double(breite - 1), 0, 0};
    const double y[] = {0, 0, double(hoehe - 1), double(hoehe - 1), 0};
    for (int i = 0; i < 5; ++i) {
        pw.polygonpunkte_x[i + 1] = x[i];
        pw.polygonpunkte_y[i + 1] = y[i];
    }
    pw.zielbreite = breite;
    pw.zielhoehe = hoehe;
    pw.zeichenzoom = 0.25; // four pixels to the millimetre
    {
        platform::Canvas c(bild, platform::Zielart::schraffurliste);
        render::schraffur_zeichnen(c, s, platform::clSchwarz, 5);
        c.stift_setzen(platform::clSchwarz, 1);
        c.pinsel_setzen(platform::clWeiss, platform::Pinselstil::hohl);
        c.rechteck(0, 0, breite, hoehe);
    }
    for (int i = 0; i < 5; ++i) {
        pw.polygonpunkte_x[i + 1] = px[i];
        pw.polygonpunkte_y[i + 1] = py[i];
    }
    pw.zielbreite = zb;
    pw.zielhoehe = zh;
    pw.zeichenzoom = zoom;
    return bild;
}

void schraffurliste_fuellen()
{
    QListWidget* l = listen.schraffurlistbox;
    if (!l) return;
    const QSignalBlocker sperre(l);
    l->clear();
    const QStringList namen = files::schraffurnamen();
    const QString standard = files::standardschraffur();
    for (const QString& n : namen) {
        const QString voll = n + QStringLiteral("()") + pw.schraffurkennzahl;
        auto* e = new QListWidgetItem(QIcon(QPixmap::fromImage(schraffurbild(voll, bildbreite, bildhoehe))),
                                      schraffurname_kurz(n), l);
        e->setData(Qt::UserRole, n);
        e->setToolTip(forms::klartext_hinweis(n));
        if (voll == standard) l->setCurrentItem(e);
    }
}

void texturliste_fuellen()
{
    QListWidget* l = listen.texturliste;
    if (!l) return;
    const QSignalBlocker sperre(l);
    l->clear();
    for (size_t i = 0; i < pw.texturbibliothek.size(); ++i) {
        QImage bild = i < pw.texturbibliothek_bilder.size() ? pw.texturbibliothek_bilder[i] : QImage();
        if (!bild.isNull()) bild = bild.scaled(bildbreite, bildhoehe, Qt::KeepAspectRatio);
        auto* e = new QListWidgetItem(QIcon(QPixmap::fromImage(bild)),
                                      schraffurname_kurz(QFileInfo(pw.texturbibliothek[i]).completeBaseName()), l);
        e->setToolTip(forms::klartext_hinweis(QFileInfo(pw.texturbibliothek[i]).fileName()));
    }
    // A caption is one word of at most 13 characters, which the list would
    // cut rather than break: the list is as wide as the widest caption needs.
    // The hatch list beside it takes the same width, so that switching the
    // fill mode leaves the drawing's width alone.
    const QFontMetrics fm(l->font());
    int breite = bildbreite;
    for (int i = 0; i < l->count(); ++i) breite = std::max(breite, fm.horizontalAdvance(l->item(i)->text()));
    const int rand = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 2;
    const int zelle = std::max(breite + 2 * rand, bildbreite + 20);
    l->setGridSize(QSize(zelle, texturzeilenhoehe));
    const int listenbreite =
        std::max(zelle + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l) + 2 * l->frameWidth(),
                 bildbreite + 40);
    for (QListWidget* liste : {l, listen.schraffurlistbox})
        if (liste) liste->setFixedWidth(listenbreite);
    if (pw.texturauswahl >= 0 && pw.texturauswahl < l->count()) l->setCurrentRow(pw.texturauswahl);
}

namespace {

// The lists and the texture controls, built on the panel's first show or
// first use.
void listen_bauen(QToolBar& leiste)
{
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(2, 2, 2, 2);
    auto liste = [&](const char* name) {
        auto* l = new Tfuellungsliste(qstrcmp(name, "texturliste") == 0);
        l->setObjectName(QString::fromLatin1(name));
        l->setIconSize(QSize(bildbreite, bildhoehe));
        l->setViewMode(QListView::ListMode);
        l->setFixedWidth(bildbreite + 40);
        spalte->addWidget(l);
        return l;
    };
    listen.schraffurlistbox = liste("schraffurlistbox");
    listen.texturliste = liste("texturliste");
    // Texture captions stand whole under their pictures (beside them the
    // narrow list cut them); texturliste_fuellen sizes the list to them.
    QListWidget* t = listen.texturliste;
    t->setViewMode(QListView::IconMode);
    t->setFlow(QListView::TopToBottom);
    t->setWrapping(false);
    t->setMovement(QListView::Static);
    t->setResizeMode(QListView::Adjust);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setDragDropMode(QAbstractItemView::DragOnly);
    t->setDefaultDropAction(Qt::CopyAction);
    auto* bedienung = texturbedienung_anlegen(inhalt, [] { texturliste_fuellen(); });
    // No wider than the lists: the drawing keeps its width.
    bedienung->setFixedWidth(bildbreite + 40);
    spalte->addWidget(bedienung);
    leiste.addWidget(inhalt);
    QObject::connect(listen.schraffurlistbox, &QListWidget::currentRowChanged, schraffur_gewaehlt);
    QObject::connect(listen.texturliste, &QListWidget::currentRowChanged, textur_gewaehlt);
    // Filled now from the files and settings: whatever refilled them before
    // found nothing to fill.
    schraffurliste_fuellen();
    texturliste_fuellen();
}

} // namespace

Tfuellungslisten& fuellungslisten()
{
    if (auto* g = dynamic_cast<TGruppenleiste*>(listen.leiste)) g->knoepfe_einsetzen();
    return listen;
}

bool schraffurliste_gezeigt()
{
    // A panel never shown has built nothing and shows nothing.
    return listen.leiste && !listen.leiste->isHidden() && listen.schraffurlistbox &&
           !listen.schraffurlistbox->isHidden();
}

void fuellungslisten_anschliessen(std::function<void(const Tfuellungslisten&)> anschliessen)
{
    if (listen.schraffurlistbox)
        anschliessen(listen);
    else if (auto* g = dynamic_cast<TGruppenleiste*>(listen.leiste))
        g->inhalt_vormerken([anschliessen = std::move(anschliessen)](QToolBar&) { anschliessen(listen); }, nullptr);
}

void fuellungslisten_anlegen(QMainWindow& fenster)
{
    // A bar that builds what it holds when first shown: it starts hidden.
    auto* leiste = new TGruppenleiste(QStringLiteral("Füllungen"), &fenster);
    leiste->setObjectName(QStringLiteral("Schraffurpanel"));
    leiste->setMovable(false);
    fenster.addToolBar(Qt::RightToolBarArea, leiste);
    // Lists of an earlier window are gone with it.
    listen = {.leiste = leiste};
    leiste->inhalt_vormerken(listen_bauen, nullptr);
    leiste->setVisible(false);

    panelanschluesse().seitenpanels_zeigen = [](bool schraffuren, bool texturen) {
        if (!listen.leiste) return;
        // Hiding asks for nothing to be built.
        if (!schraffuren && !texturen && !listen.schraffurlistbox) return listen.leiste->setVisible(false);
        // Lists built now are filled already.
        const bool neu = !listen.schraffurlistbox;
        fuellungslisten();
        if (schraffuren && !neu) schraffurliste_fuellen();
        if (texturen && !neu) texturliste_fuellen();
        listen.schraffurlistbox->setVisible(schraffuren);
        listen.texturliste->setVisible(texturen);
        if (auto* b = listen.leiste->findChild<QWidget*>(QStringLiteral("Texturbedienung"))) b->setVisible(texturen);
        listen.leiste->setVisible(schraffuren || texturen);
    };
    platform::oberflaeche().schraffurliste_fuellen = [] { schraffurliste_fuellen(); };
}

} // namespace fenster
