/*
 * Lets the user browse the pictures of a texture folder and give one of them, a scale factor or
 * both to the selected areas. The folder, its list of files and their pictures live in the shared
 * pw, and a list row is an index into pw.texturbibliothek. Changing the folder therefore has to
 * refresh pw first and the list widget after it. Clicking an entry only previews it; the drawing
 * changes on OK, which enters the picture among the drawing's own textures and passes its number
 * on to the model.
 */
#include "mainwindow/forms/textur_dialog.h"

#include "files/dateiwerte.h"
#include "files/flaechenvorgaben.h"
#include "mainwindow/forms/eingabedialoge.h"
#include "model/attribute.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "tools/flaechen.h"
#include "forms/klartext.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace fenster {

using model::pw;

// Strips only the last extension, so "a.b.jpg" gives "a.b". A shortened caption has exactly 13
// characters again: "Mauerwerk_rot_01" (16) becomes "Mauerw..ot_01".
QString texturbeschriftung(const QString& pfad)
{
    const QString name = QFileInfo(pfad).completeBaseName();
    if (name.size() <= 13) return name;
    return name.left(6) + QStringLiteral("..") + name.right(5);
}

// Looks the name up first and appends only when it is not found. On a match `bild` is ignored and
// the picture already listed stays.
int32_t bildtextur_nummer(const QString& pfad, const QImage& bild)
{
    const QString name = QFileInfo(pfad).fileName().toUpper();
    const QString stamm = tools::texturstamm(name);
    // The name list may be shorter than texturanzahl, so both bound the search. Index 0 is texture
    // number 1.
    for (int32_t j = 0; j < pw.texturanzahl && size_t(j) < pw.bildtexturnamen.size(); ++j)
        if (tools::texturstamm(pw.bildtexturnamen[size_t(j)]) == stamm) return j + 1;
    // Brings the list to exactly texturanzahl entries so that the new name lands at that index:
    // with 3 textures it goes to index 3 and gets number 4.
    pw.bildtexturnamen.resize(pw.texturanzahl);
    pw.bildtexturnamen.push_back(name);
    QImage kopie;
    if (!bild.isNull()) {
        // Painting onto a white RGB32 image turns transparent parts white and leaves a picture
        // that shares no pixels with `bild`.
        kopie = QImage(bild.size(), QImage::Format_RGB32);
        kopie.fill(Qt::white);
        QPainter maler(&kopie);
        maler.drawImage(kopie.rect(), bild);
    }
    // The pictures run parallel to the names. A null picture is appended too, otherwise later
    // textures would sit at the wrong index.
    pw.bildtexturbilder.resize(size_t(pw.texturanzahl));
    pw.bildtexturbilder.push_back(kopie);
    ++pw.texturanzahl;
    return pw.texturanzahl;
}

namespace {

constexpr int texturzeile = 92;  // height of an entry
constexpr int texturspalten = 5; // entries side by side
constexpr int bildrand = 6;      // the picture's box from the entry's corner
constexpr int bildgroesse = 70;  // the longer side of the picture
// Counted from the picture's top edge: the caption starts 6 + 72 = 78 pixels down, which leaves 14
// of the 92 for its line.
constexpr int beschriftung_unter_bild = 72;
// Qt::UserRole itself holds the file path, see liste_fuellen.
constexpr int bildrolle = Qt::UserRole + 1; // the picture at its size in the list

// The box a picture is stretched into: 70 pixels along its longer side.
QSize bildbox(QSize bild)
{
    // A picture of 200 x 100 gets 70 x 35. Integer division would give 1000 x 5 a height of 0, so
    // the shorter side is kept at 1 or more.
    if (bild.width() > bild.height()) return {bildgroesse, std::max(1, bildgroesse * bild.height() / bild.width())};
    if (bild.height() > bild.width()) return {std::max(1, bildgroesse * bild.width() / bild.height()), bildgroesse};
    return {bildgroesse, bildgroesse};
}

// An entry of the texture list: on its background (highlighted when chosen)
// the picture stretched into a box of 70 pixels along its longer side at the
// entry's corner, the caption below the box.
class Texturzeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        const bool gewaehlt = option.state & QStyle::State_Selected;
        maler->save();
        maler->fillRect(r, option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Button));
        const QImage bild = index.data(bildrolle).value<QImage>();
        // Drawn without scaling, since liste_fuellen stores the picture at its final size;
        // painting stays cheap while the list scrolls.
        if (!bild.isNull()) maler->drawImage(QPoint(r.left() + bildrand, r.top() + bildrand), bild);
        maler->setPen(option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::ButtonText));
        const int oben = r.top() + bildrand + beschriftung_unter_bild;
        maler->setClipRect(r);
        maler->drawText(QRect(r.left() + bildrand, oben, r.right() - r.left() - bildrand, r.bottom() - oben + 1),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        maler->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Follows the list's current grid, so an entry fills its cell even after eventFilter has
        // changed the column width.
        const auto* liste = qobject_cast<const QListView*>(option.widget);
        return liste ? liste->gridSize() : QSize(texturzeile, texturzeile);
    }
};

} // namespace

// Builds the widgets and connects them but loads no textures; the list is filled in showEvent. The
// buttons of the top bar appear in the order of the `knopf` calls.
TTexturendialog::TTexturendialog(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Texturendialog"));
    setWindowTitle(QStringLiteral("Texturen"));
    resize(620, 520);
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* k = new QToolButton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setText(text);
        k->setToolTip(hinweis);
        leiste->addWidget(k);
        return k;
    };
    SpeedButton4 = knopf("SpeedButton4", QStringLiteral("..."), QStringLiteral("Pfad für Texturen auswählen"));
    SpeedButton36 = knopf("SpeedButton36", QStringLiteral("1"), QStringLiteral("Erste Texturbibliothek"));
    SpeedButton37 = knopf("SpeedButton37", QStringLiteral("2"), QStringLiteral("Zweite Texturbibliothek"));
    SpeedButton38 = knopf("SpeedButton38", QStringLiteral("3"), QStringLiteral("Dritte Texturbibliothek"));
    leiste->addSpacing(20);
    leiste->addWidget(new QLabel(QStringLiteral("Faktor:"), this));
    SpinEdit2 = new QLineEdit(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    // The validator lets unfinished input such as an empty field or "0" stand, so ok_klick checks
    // the number again.
    SpinEdit2->setValidator(new QIntValidator(1, 250, SpinEdit2));
    SpinEdit2->setFixedWidth(60);
    SpinEdit2->installEventFilter(this);
    leiste->addWidget(SpinEdit2);
    leiste->addWidget(new QLabel(QStringLiteral("%"), this));
    leiste->addStretch();
    haupt->addLayout(leiste);

    texturListBox = new QListWidget(this);
    texturListBox->setObjectName(QStringLiteral("texturListBox"));
    texturListBox->setViewMode(QListView::IconMode);
    texturListBox->setFlow(QListView::LeftToRight);
    texturListBox->setWrapping(true);
    texturListBox->setSpacing(0);
    texturListBox->setGridSize(QSize(texturzeile, texturzeile));
    texturListBox->setResizeMode(QListView::Adjust);
    texturListBox->setMovement(QListView::Static);
    texturListBox->setItemDelegate(new Texturzeichner(texturListBox));
    // Five entries to a row, each a fifth of the list's width. The bar stays,
    // so that the rows keep their width (the list keeps room for a bar that
    // may come).
    texturListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter sits on the viewport, not on the list, because the width inside frame and scroll
    // bar decides the columns.
    texturListBox->viewport()->installEventFilter(this);
    haupt->addWidget(texturListBox, 2);
    ScrollBox1 = new QScrollArea(this);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(Image1);
    haupt->addWidget(ScrollBox1, 1);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setTextFormat(Qt::PlainText); // a path from the texture folder
    haupt->addWidget(Panel1);
    CheckBox1 = new QCheckBox(QStringLiteral("einfarbige Flächen texturieren"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    haupt->addWidget(CheckBox1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    Button3 = new QPushButton(QStringLiteral("&Hilfe"), this);
    for (QPushButton* b : {Button1, Button2, Button3}) unten->addWidget(b);
    haupt->addLayout(unten);

    ordner_waehlen = [this](const QString& start) {
        TPathDialog d(this);
        d.Title = QStringLiteral("Ordner für Texturen auswählen");
        d.PathName = start;
        // The status line shows the path of the folder the selection is on.
        d.Statuszeile = true;
        d.StatusText = start;
        // Capturing `d` by reference is sound because the callback runs only while `d` exists,
        // within this call.
        d.OnSelChanged = [&d] { d.StatusText = d.PathName; };
        return d.Execute() ? d.PathName : QString();
    };
    // QToolButton::clicked answers the left button only, so the right click that stores a folder
    // is caught in eventFilter.
    for (QToolButton* b : {SpeedButton36, SpeedButton37, SpeedButton38}) b->installEventFilter(this);
    connect(texturListBox, &QListWidget::itemClicked, this, [this] { eintrag_klick(); });
    // Both signals are needed: moving by keys sends no itemClicked, and clicking the entry that is
    // already current changes no row.
    connect(texturListBox, &QListWidget::currentRowChanged, this, [this] { eintrag_klick(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        const QString o = ordner_waehlen(pw.texturordner);
        if (!o.isEmpty()) ordner_setzen(o);
        raise();
    });
    connect(SpeedButton36, &QToolButton::clicked, this, [this] { bibliothek_klick(1); });
    connect(SpeedButton37, &QToolButton::clicked, this, [this] { bibliothek_klick(2); });
    connect(SpeedButton38, &QToolButton::clicked, this, [this] { bibliothek_klick(3); });
    connect(Button1, &QPushButton::clicked, this, [this] { ok_klick(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(532); });
}

// Handles column width, right clicks on the library buttons and the default factor. It consumes
// nothing: each event goes on to the base class and its target.
bool TTexturendialog::eventFilter(QObject* o, QEvent* e)
{
    if (o == texturListBox->viewport() && e->type() == QEvent::Resize) {
        // The list wraps an entry that would reach its right edge.
        const int breite = std::max((texturListBox->viewport()->width() - 1) / texturspalten, bildrand + bildgroesse + 1);
        if (texturListBox->gridSize().width() != breite) texturListBox->setGridSize(QSize(breite, texturzeile));
    }
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        if (o == SpeedButton36) bibliothek_merken(1);
        if (o == SpeedButton37) bibliothek_merken(2);
        if (o == SpeedButton38) bibliothek_merken(3);
    }
    // Merely entering the empty field puts 100 there, which ok_klick then takes as a given factor.
    if (o == SpinEdit2 && e->type() == QEvent::FocusIn && SpinEdit2->text().isEmpty())
        SpinEdit2->setText(QStringLiteral("100"));
    return QDialog::eventFilter(o, e);
}

// Keeps row i equal to index i of pw.texturbibliothek. eintrag_klick and ok_klick rely on this, so
// the list must not be sorted or filtered on its own.
void TTexturendialog::liste_fuellen()
{
    texturListBox->clear();
    for (size_t i = 0; i < pw.texturbibliothek.size(); ++i) {
        // There may be fewer pictures than names; such an entry shows its caption alone.
        QImage bild = i < pw.texturbibliothek_bilder.size() ? pw.texturbibliothek_bilder[i] : QImage();
        if (!bild.isNull() && bild.width() > 0 && bild.height() > 0)
            bild = bild.scaled(bildbox(bild.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto* e = new QListWidgetItem(texturbeschriftung(pw.texturbibliothek[i]), texturListBox);
        e->setData(Qt::UserRole, pw.texturbibliothek[i]);
        e->setData(bildrolle, bild);
        // The full file name, as the caption may be shortened.
        e->setToolTip(forms::klartext_hinweis(QFileInfo(pw.texturbibliothek[i]).fileName()));
    }
    // No entry is chosen after filling, so OK does not assign a texture the user never picked.
    texturListBox->setCurrentRow(-1);
    texturListBox->clearSelection();
}

// Resets the choice, factor and preview at each show, so a dialog object that is shown again
// starts empty. The state of CheckBox1 is kept.
void TTexturendialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    liste_fuellen();
    SpinEdit2->clear();
    Image1->clear();
    Image1->adjustSize();
    Panel1->clear();
    CheckBox1->setVisible(true);
    for (int n = 1; n <= 3; ++n) {
        QToolButton* b = n == 1 ? SpeedButton36 : n == 2 ? SpeedButton37 : SpeedButton38;
        // The folders are indexed by library number 1 to 3, not from 0. One without a folder keeps
        // the hint set in the constructor.
        const QString& ordner = files::dateiwerte.texturbibliotheksordner[size_t(n)];
        if (!ordner.isEmpty()) b->setToolTip(forms::klartext_hinweis(ordner));
    }
}

void TTexturendialog::eintrag_klick()
{
    const int i = texturListBox->currentRow();
    // Row changes also arrive while the list is being cleared or refilled, when no row is current.
    if (i < 0 || size_t(i) >= pw.texturbibliothek.size()) return;
    Panel1->setText(QLatin1Char(' ') + pw.texturbibliothek[size_t(i)]);
    // The whole picture: the list keeps a small one.
    if (const QImage bild = files::texturbild(size_t(i)); !bild.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(bild));
        // The scroll area takes its range from the label's size, which does not follow a new
        // pixmap by itself.
        Image1->adjustSize();
    }
}

// The order matters: the folder is set, then the refresh runs, then the window and this list
// rebuild from the result.
void TTexturendialog::ordner_setzen(const QString& ordner)
{
    QString o = QDir::fromNativeSeparators(ordner);
    // The stored folder ends in a slash: "D:/Texturen" becomes "D:/Texturen/".
    if (!o.endsWith(QLatin1Char('/'))) o += QLatin1Char('/');
    pw.texturordner = o;
    files::texturen_auffrischen();
    texturen_neu();
    liste_fuellen();
}

void TTexturendialog::bibliothek_klick(int n)
{
    const QString& ordner = files::dateiwerte.texturbibliotheksordner[size_t(n)];
    if (ordner.isEmpty()) return;
    ordner_setzen(ordner);
}

// Stores the folder now in use, not the selected entry. `n` must be 1 to 3.
void TTexturendialog::bibliothek_merken(int n)
{
    files::dateiwerte.texturbibliotheksordner[size_t(n)] = pw.texturordner;
    QToolButton* b = n == 1 ? SpeedButton36 : n == 2 ? SpeedButton37 : SpeedButton38;
    b->setToolTip(forms::klartext_hinweis(pw.texturordner));
}

// Applies something only if there is a target and a texture or factor was given; otherwise OK just
// closes the dialog.
void TTexturendialog::ok_klick()
{
    const int i = texturListBox->currentRow();
    // A row can be current without being selected, so both are checked.
    const bool gewaehlt = i >= 0 && size_t(i) < pw.texturbibliothek.size() && texturListBox->currentItem() &&
                          texturListBox->currentItem()->isSelected();
    const QString faktortext = SpinEdit2->text().trimmed();
    if ((pw.auswahl_vorhanden || pw.einzelobjekt_bearbeitung) && (gewaehlt || !faktortext.isEmpty())) {
        // -1 keeps each area's texture (only the factor changes).
        int32_t nummer = -1;
        if (gewaehlt) {
            // Only here does the texture enter the drawing's list; browsing leaves that list
            // alone.
            nummer = bildtextur_nummer(pw.texturbibliothek[size_t(i)], files::texturbild(size_t(i)));
        }
        bool ok = false;
        const int f = faktortext.toInt(&ok);
        // Typed numbers end up in 1..250, which fits a byte: "300" gives 250 and "0" gives 1. An
        // empty field gives 0, a value no typed number can produce, so it marks "no factor".
        const uint8_t faktor = ok ? uint8_t(std::clamp(f, 1, 250)) : 0;
        model::auswahl_textur_setzen(nummer, faktor, CheckBox1->isChecked() ? 1 : 0);
        pw.zeichnung_geaendert = 1;
        platform::oberflaeche().neu_zeichnen();
    }
    accept();
}

} // namespace fenster
