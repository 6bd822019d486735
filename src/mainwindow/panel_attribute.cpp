/*
 * Builds a row of pen, line style, line end and colour controls and keeps it in step with the
 * shared program values in pw. The constructor creates the controls, fills the lists and then
 * connects the signals. From there a user's choice runs a handler that writes pw and, where
 * several lists stand for the same value, copies the index to the others. gruppe_zeigen picks the
 * boxes that fit the pressed tool button. The colour handlers also pass through farbbefehl, which
 * applies a colour to the selected objects by way of panelanschluesse().
 */
#include "mainwindow/panel_attribute.h"

#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "model/funktionen.h"
#include "model/attribute.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <tuple>
#include <utility>

namespace fnr = model::fnr;

namespace fenster {

using model::pw;

namespace {

// Gives the entries 0 to 19. The number must stay at 32 or less, because endengroesse_code adds
// its size in steps of 32 to the symbol number within the same byte.
constexpr int symbolanzahl = 20;

// The row's lists hold their entries before the window is first shown, when
// its layout measures them. A plain QComboBox measures every entry once more
// after its first show (for entries added in between), and once more for its
// minimum, which without a minimum content length is the same measure. These
// keep the first measure for both: the start saves two passes over several
// hundred entries.
// Several lists hold the same entries ("Stift 1", "Linienstil 3", ...): a
// text's width is measured once for all lists of a font.
int textbreite(const QFontMetrics& fm, const QString& schrift, const QString& text)
{
    // The cache lives as long as the program and has no lock, so it belongs to the GUI thread. The
    // outer key must name whatever changes a width, here the font and the resolution.
    static QHash<QString, QHash<QString, int>> breiten;
    auto& bekannt = breiten[schrift];
    auto it = bekannt.constFind(text);
    if (it == bekannt.constEnd()) it = bekannt.insert(text, fm.boundingRect(text).width());
    return *it;
}

// A list box that caches its size hint. The cache is dropped by model signals and by font or style
// changes; properties that have no such signal are compared by value on each call of sizeHint.
class Tliste : public QComboBox {
public:
    explicit Tliste(QWidget* eltern) : QComboBox(eltern)
    {
        // Assigning {} makes the QSize invalid, which is the mark for "not measured". The
        // connections hold for the model present at construction; a list given another model later
        // would need them again.
        const auto vergessen = [this] { gemessen_ = {}; };
        connect(model(), &QAbstractItemModel::rowsInserted, this, vergessen);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, vergessen);
        connect(model(), &QAbstractItemModel::dataChanged, this, vergessen);
        connect(model(), &QAbstractItemModel::modelReset, this, vergessen);
        connect(model(), &QAbstractItemModel::layoutChanged, this, vergessen);
    }
    // What QComboBox measures for a list sized to its contents, with the
    // widths of texts shared between lists; kept until the entries, the font
    // or the style change.
    QSize sizeHint() const override
    {
        const auto art = sizeAdjustPolicy();
        // Under the other policies the width does not follow from the widest entry, so the base
        // class answers and nothing is cached.
        if (art != AdjustToContents && art != AdjustToContentsOnFirstShow) return QComboBox::sizeHint();
        // Icon size, minimum length and placeholder can change without a model signal. They are
        // kept beside the measure and compared, so a later setIconSize leads to a new measurement.
        const auto merkmale = std::make_tuple(iconSize(), minimumContentsLength(), placeholderText());
        if (gemessen_.isValid() && merkmale == merkmale_) return gemessen_;
        const QFontMetrics fm = fontMetrics();
        // The resolution is part of the key because the same font gives other pixel widths on a
        // screen with another DPI.
        const QString schrift = font().key() + QLatin1Char('/') + QString::number(logicalDpiY());
        bool bild = false;
        QSize s(0, 0);
        // An empty list still gets room for seven letters instead of shrinking to its frame and
        // arrow.
        if (count() == 0) s.setWidth(7 * fm.horizontalAdvance(QLatin1Char('x')));
        for (int i = 0; i < count(); ++i) {
            int b = textbreite(fm, schrift, itemText(i));
            if (!itemIcon(i).isNull()) {
                bild = true;
                // An icon adds its width and a gap of 4: a text of 50 pixels beside an icon 72
                // wide needs 126. An entry without an icon counts its text alone.
                b += iconSize().width() + 4;
            }
            s.setWidth(std::max(s.width(), b));
        }
        if (minimumContentsLength() > 0)
            s.setWidth(std::max(s.width(), minimumContentsLength() * fm.horizontalAdvance(QLatin1Char('X')) +
                                               (bild ? iconSize().width() + 4 : 0)));
        if (!placeholderText().isEmpty()) s.setWidth(std::max(s.width(), fm.boundingRect(placeholderText()).width()));
        // The text height is rounded up and at least 14, plus 2 for the margin: a font height of
        // 12.3 gives 13, then 14, then 16. An icon 14 high also needs 16, so it does not make the
        // box taller.
        s.setHeight(std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2);
        if (bild) s.setHeight(std::max(s.height(), iconSize().height() + 2));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        merkmale_ = merkmale;
        // Up to here s covers the contents alone; the style adds the frame and the arrow.
        // merkmale_ is stored together with the result, since the check at the top relies on the
        // two belonging together.
        gemessen_ = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, s, this);
        return gemessen_;
    }
    QSize minimumSizeHint() const override
    {
        // Without a minimum content length the minimum equals the full hint, so the cached measure
        // serves for both. With one set, the base class has to work out the smaller size.
        return minimumContentsLength() == 0 ? sizeHint() : QComboBox::minimumSizeHint();
    }

protected:
    // Skips QComboBox::showEvent, which discards the measured size at the first show under
    // AdjustToContentsOnFirstShow. Calling it here would bring the second measurement back.
    void showEvent(QShowEvent* e) override { QWidget::showEvent(e); }
    void changeEvent(QEvent* e) override
    {
        // The measure is dropped before the base class handles the event, so a size hint requested
        // during that handling already uses the new font or style.
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) gemessen_ = {};
        QComboBox::changeEvent(e);
    }

private:
    // Mutable because sizeHint is const and fills it on demand.
    mutable QSize gemessen_;
    // The properties gemessen_ was measured with; without meaning while gemessen_ is invalid.
    mutable std::tuple<QSize, int, QString> merkmale_;
};

// The parent widget owns the box, so callers must not delete it. The caller gets a plain
// QComboBox, but the virtual size methods of Tliste still apply.
QComboBox* neue_box(QWidget* eltern, const char* name, const QString& hinweis)
{
    auto* b = new Tliste(eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hinweis);
    return b;
}

// Waits about 1 ms while messages are processed.
void kurz_warten()
{
    // Handlers of waiting events run inside this call. A caller must expect changed controls and
    // pw values afterwards and read them after it, not before.
    platform::oberflaeche().ereignisse_verarbeiten();
}

// Event filter that reports key presses of the widget it is installed on. It watches without
// consuming: the base class returns false, so the list still handles the key itself.
class Tstifttasten : public QObject {
public:
    using QObject::QObject;
    // May stay empty; key presses then pass through without a call.
    std::function<void()> taste;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && taste) taste();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// Turns the slider position into the size part of a line end value. The codes are multiples of 32
// and leave the lower five bits to the symbol number. The middle position has code 0, so a bare
// symbol number means 100 %.
uint8_t endengroesse_code(int position)
{
    switch (position) {
    case -2: return 32;
    case -1: return 64;
    case 1: return 96;
    case 2: return 128;
    default: return 0;
    }
}

// Position -2 gives index 0 and "50", position 1 gives index 3 and "150". The order of the texts
// must match the cases in endengroesse_code, or the hint names a size other than the one stored.
QString endengroesse_hinweis(int position)
{
    static const char* const prozent[] = {"50", "75", "100", "150", "200"};
    const int i = std::clamp(position, -2, 2) + 2;
    return QStringLiteral("Größe der Linienenden %1%").arg(QLatin1String(prozent[i]));
}

// The order matters: filling and grouping need the finished controls, and the slider gets its
// start value before its signal is connected, so TrackBar5Change does not run during construction.
// The lists use activated, which Qt emits for a user's choice and not for setCurrentIndex, so
// handlers may set other lists without calling each other.
TAttributleiste::TAttributleiste(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("Attributleiste"));
    const QString stifthinweis = QStringLiteral("Aktueller Zeichenstift");
    const QString stilhinweis = QStringLiteral("Aktueller Linienstil");
    ComboBox9 = neue_box(this, "ComboBox9", stifthinweis);
    ComboBox3 = neue_box(this, "ComboBox3", stifthinweis);
    ComboBox4 = neue_box(this, "ComboBox4", stifthinweis);
    ComboBox10 = neue_box(this, "ComboBox10", stifthinweis);
    ComboBox34 = neue_box(this, "ComboBox34", stifthinweis);
    ComboBox6 = neue_box(this, "ComboBox6", stilhinweis);
    ComboBox20 = neue_box(this, "ComboBox20", stilhinweis);
    ComboBox7 = neue_box(this, "ComboBox7", stilhinweis);
    ComboBox11 = neue_box(this, "ComboBox11", stilhinweis);
    ComboBox27 = neue_box(this, "ComboBox27", QStringLiteral("Aktueller Linienanfang"));
    ComboBox28 = neue_box(this, "ComboBox28", QStringLiteral("Aktuelles Linienende"));
    TrackBar5 = new QSlider(Qt::Horizontal, this);
    TrackBar5->setObjectName(QStringLiteral("TrackBar5"));
    TrackBar5->setRange(-2, 2);
    TrackBar5->setValue(0);
    TrackBar5->setPageStep(1);
    TrackBar5->setMaximumWidth(60);
    TrackBar5->setToolTip(endengroesse_hinweis(0));
    ComboBox2 = neue_box(this, "ComboBox2", QStringLiteral("Hilfslinienstil"));
    hlfarbenpanel = new TFarbfeld(QStringLiteral("hlfarbenpanel"), this);
    hlfarbenpanel->setToolTip(QStringLiteral("Farbe für Hilfslinien"));
    hlfarbenpanel->setFixedSize(24, 22);
    Primaerfarbe = new TFarbfeld(QStringLiteral("Primaerfarbe"), this);
    Primaerfarbe->setToolTip(QStringLiteral("Aktuelle Zeichenfarbe für  Linien"));
    Primaerfarbe->setFixedSize(28, 28);
    Sekundaerfarbe = new TFarbfeld(QStringLiteral("Sekundaerfarbe"), this);
    Sekundaerfarbe->setToolTip(QStringLiteral("Aktuelle Zeichenfarbe für Flächen"));
    Sekundaerfarbe->setFixedSize(28, 28);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("⇄"));
    SpeedButton3->setToolTip(QStringLiteral("Farben tauschen"));

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox9, ComboBox6, ComboBox27, ComboBox28, TrackBar5,
                                                      ComboBox3, ComboBox20, ComboBox4, ComboBox7, ComboBox10,
                                                      ComboBox11, ComboBox34, ComboBox2, hlfarbenpanel, Primaerfarbe,
                                                      Sekundaerfarbe, SpeedButton3})
        zeile->addWidget(w);
    // The boxes of one group show at a time: what shows keeps to the left.
    zeile->addStretch();

    eintraege_fuellen();
    // With no tool group named, the grouped boxes start hidden; the two drawing colours and the
    // swap button stay visible.
    gruppe_zeigen(QString());
    hlfarbenpanel->setFarbe(pw.hilfslinienfarbe);
    Primaerfarbe->setFarbe(pw.linienfarbe);
    Sekundaerfarbe->setFarbe(pw.flaechenfarbe);

    // A user's choice in a list is its Change followed by its Click.
    connect(ComboBox9, &QComboBox::activated, this, [this] { ComboBox9Change(); ComboBox9Click(); });
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); ComboBox3Click(); });
    connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Click(); });
    connect(ComboBox10, &QComboBox::activated, this, [this] { ComboBox10Click(); });
    connect(ComboBox34, &QComboBox::activated, this, [this] { ComboBox34Change(); });
    // The four style lists share one handler, so b is captured by value to tell it which list was
    // used.
    for (QComboBox* b : {ComboBox6, ComboBox20, ComboBox7, ComboBox11})
        connect(b, &QComboBox::activated, this, [this, b] { ComboBox6Change(b); });
    connect(ComboBox27, &QComboBox::activated, this, [this] { ComboBox27Change(); });
    connect(ComboBox28, &QComboBox::activated, this, [this] { ComboBox28Change(); });
    connect(TrackBar5, &QSlider::valueChanged, this, [this] { TrackBar5Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    // Opens the colour choice for whichever button the signal reports, unlike the two drawing
    // colours below, where a click applies the colour and the right button chooses a new one.
    connect(hlfarbenpanel, &TFarbfeld::gedrueckt, this, [this] { hlfarbenpanelMouseDown(); });
    connect(Primaerfarbe, &TFarbfeld::geklickt, this, [this] { PrimaerfarbeClick(); });
    connect(Sekundaerfarbe, &TFarbfeld::geklickt, this, [this] { SekundaerfarbeClick(); });
    connect(Primaerfarbe, &TFarbfeld::gedrueckt, this, [this](Qt::MouseButton k) {
        if (k == Qt::RightButton) PrimaerfarbeMouseDown();
    });
    connect(Sekundaerfarbe, &TFarbfeld::gedrueckt, this, [this](Qt::MouseButton k) {
        if (k == Qt::RightButton) SekundaerfarbeMouseDown();
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // The filter is a child of its list and is deleted with it. Both lists lead to
    // ComboBox9KeyDown.
    for (QComboBox* b : {ComboBox9, ComboBox34}) {
        auto* f = new Tstifttasten(b);
        f->taste = [this] { ComboBox9KeyDown(); };
        b->installEventFilter(f);
    }
}

// Can be called again, as the lists filled here are cleared first. In the pen lists the index is
// the pen number itself: they run from 0 up to and including stiftanzahl, hence one entry more
// than that constant.
void TAttributleiste::eintraege_fuellen()
{
    for (QComboBox* b : {ComboBox9, ComboBox3, ComboBox4, ComboBox10, ComboBox34}) {
        b->clear();
        for (int i = 0; i <= model::stiftanzahl; ++i) b->addItem(QStringLiteral("Stift %1").arg(i));
    }
    for (QComboBox* b : {ComboBox6, ComboBox20, ComboBox7, ComboBox11}) linienstilliste_fuellen(b);
    for (QComboBox* b : {ComboBox27, ComboBox28}) {
        b->clear();
        for (int i = 0; i < symbolanzahl; ++i) b->addItem(QStringLiteral("Symbol %1").arg(i));
        b->setCurrentIndex(0);
    }
    ComboBox2->clear();
    // The entries carry no text and must exist before hilfslinienstile_zeichnen, which gives icons
    // to entries already there and adds none.
    for (int i = 1; i <= 5; ++i) ComboBox2->addItem(QString());
    hilfslinienstile_zeichnen();
    // Styles count from 1, list entries from 0: style 3 selects index 2. A stored 0 shows as style
    // 1 and a 9 as style 5; pw itself keeps its value.
    ComboBox2->setCurrentIndex(std::clamp<int>(pw.hilfslinienstil, 1, 5) - 1);
    stifte_zeigen();
}

// Brings the pen lists to the values in pw, limited to pens that exist. The freehand pen is a
// value of its own, so ComboBox34 is set apart from the four lists in pen_kopieren.
void TAttributleiste::stifte_zeigen()
{
    pen_kopieren(std::clamp<int>(pw.aktueller_stift, 0, model::stiftanzahl));
    ComboBox34->setCurrentIndex(std::clamp<int>(pw.freihandstift, 0, model::stiftanzahl));
}

// Shows the boxes belonging to the tool button of the given object name and hides the rest of the
// table; an unknown name hides the whole table. The fill mode is read at the moment of the call,
// so after a change of mode the border boxes follow with the next call.
void TAttributleiste::gruppe_zeigen(const QString& gruppe)
{
    const auto ist = [&gruppe](const char* knopf) { return gruppe == QLatin1String(knopf); };
    const bool linien = ist("Toolbutton161");
    // Modes 2, 4 and 6 draw the border.
    const bool rand = ist("Toolbutton163") && (pw.fuellmodus == 2 || pw.fuellmodus == 4 || pw.fuellmodus == 6);
    const bool konstruktion = ist("Toolbutton165"), werkzeuge = ist("Toolbutton166");
    const bool hilfslinien = ist("Toolbutton160"), freihand = ist("SpeedButton59");
    const std::pair<QWidget*, bool> boxen[] = {
        {ComboBox9, linien},      {ComboBox6, linien},          {ComboBox27, linien},  {ComboBox28, linien},
        {TrackBar5, linien},      {ComboBox3, rand},            {ComboBox20, rand},    {ComboBox4, konstruktion},
        {ComboBox7, konstruktion}, {ComboBox10, werkzeuge},     {ComboBox11, werkzeuge}, {ComboBox2, hilfslinien},
        {hlfarbenpanel, hilfslinien}, {ComboBox34, freihand}};
    for (const auto& [w, an] : boxen) w->setVisible(an);
    // The style may come from the settings file read after the list was filled.
    if (hilfslinien) ComboBox2->setCurrentIndex(std::clamp<int>(pw.hilfslinienstil, 1, 5) - 1);
}

void TAttributleiste::hilfslinienstile_zeichnen()
{
    // Solid, dashed, dotted, dash-dot, dash-dot-dot: the help-line styles 1..5.
    static const Qt::PenStyle stile[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
    const QSize groesse(72, 14);
    ComboBox2->setIconSize(groesse);
    const QColor farbe = platform::nach_qcolor(pw.hilfslinienfarbe);
    // Bounded twice: by the entries present and by the five styles in the array.
    for (int i = 0; i < ComboBox2->count() && i < 5; ++i) {
        QPixmap bild(groesse);
        // A new QPixmap has undefined contents, so it is filled first, with the list's own
        // background colour.
        bild.fill(ComboBox2->palette().color(QPalette::Base));
        QPainter maler(&bild);
        maler.setPen(QPen(farbe, 1, stile[i]));
        maler.drawLine(5, 7, 70, 7);
        // The painter must let go of the pixmap before it is copied into the icon.
        maler.end();
        ComboBox2->setItemIcon(i, QIcon(bild));
        // The entries have no text, so the tooltip gives the style number. Setting icons and data
        // also emits dataChanged, which makes Tliste measure again.
        ComboBox2->setItemData(i, QStringLiteral("Hilfslinienstil %1").arg(i + 1), Qt::ToolTipRole);
    }
}

// A disabled field keeps the colour it shows, even when pw holds another one.
void TAttributleiste::farben_zeigen()
{
    if (Primaerfarbe->isEnabled()) Primaerfarbe->setFarbe(pw.linienfarbe);
    if (Sekundaerfarbe->isEnabled()) Sekundaerfarbe->setFarbe(pw.flaechenfarbe);
}

// Sets the four lists that share pw.aktueller_stift. No handler runs from this, so it can be
// called from inside one. An index of -1 clears the selection in them.
void TAttributleiste::pen_kopieren(int index)
{
    for (QComboBox* b : {ComboBox3, ComboBox9, ComboBox4, ComboBox10}) b->setCurrentIndex(index);
}

// ---- Pens ----

void TAttributleiste::ComboBox9Click()
{
    // A list without a selection reports -1, which is stored as pen 0. The pen is written before
    // resetstifte, so that call finds the new value in pw.
    pw.aktueller_stift = uint8_t(std::max(0, ComboBox9->currentIndex()));
    pen_kopieren(ComboBox9->currentIndex());
    resetstifte();
}

void TAttributleiste::ComboBox9Change() { resetstifte(); }

// Passes the choice to ComboBox9 alone; ComboBox3Click follows in the same signal and brings the
// remaining lists into line.
void TAttributleiste::ComboBox3Change()
{
    pw.aktueller_stift = uint8_t(std::max(0, ComboBox3->currentIndex()));
    ComboBox9->setCurrentIndex(ComboBox3->currentIndex());
}

void TAttributleiste::ComboBox3Click()
{
    pw.aktueller_stift = uint8_t(std::max(0, ComboBox3->currentIndex()));
    pen_kopieren(ComboBox3->currentIndex());
}

void TAttributleiste::ComboBox4Click()
{
    // When the query answers true, the click is used up and the pen in pw stays as it was. A box
    // without the property "hilfekontext" passes 0.
    if (panelanschluesse().hilfemodus_abfragen(ComboBox4->property("hilfekontext").toInt())) return;
    pw.aktueller_stift = uint8_t(std::max(0, ComboBox4->currentIndex()));
    pen_kopieren(ComboBox4->currentIndex());
}

void TAttributleiste::ComboBox10Click()
{
    pw.aktueller_stift = uint8_t(std::max(0, ComboBox10->currentIndex()));
    pen_kopieren(ComboBox10->currentIndex());
}

void TAttributleiste::ComboBox34Change() { pw.freihandstift = int8_t(std::max(0, ComboBox34->currentIndex())); }

void TAttributleiste::ComboBox9KeyDown()
{
    // A key in the pen lists opens the pen dialog just while the right mouse button is held;
    // otherwise the key press is left to the list.
    if (panelanschluesse().rechte_maustaste_gedrueckt()) panelanschluesse().dialog_zeigen(QStringLiteral("stifte"));
}

// ---- Line styles and line ends ----

void TAttributleiste::ComboBox6Change(QComboBox* sender)
{
    // A call without a sender takes the choice from ComboBox6.
    if (!sender) sender = ComboBox6;
    // The style value comes from linienstil_aus_index, not from the index directly. Copying the
    // bare index to the other lists works because linienstilliste_fuellen filled the four of them
    // alike.
    pw.aktueller_linienstil = linienstil_aus_index(sender->currentIndex());
    ComboBox6->setCurrentIndex(sender->currentIndex());
    for (QComboBox* b : {ComboBox7, ComboBox11, ComboBox20}) b->setCurrentIndex(ComboBox6->currentIndex());
    resetstifte();
}

// Start and end have their own symbol but share the slider's size. Symbol 3 at slider position 1
// gives 3 + 96 = 99; the largest value, 19 + 128 = 147, still fits into the byte.
void TAttributleiste::linienenden_berechnen()
{
    const uint8_t code = endengroesse_code(TrackBar5->value());
    pw.linienanfang = uint8_t(std::max(0, ComboBox27->currentIndex()) + code);
    pw.linienende = uint8_t(std::max(0, ComboBox28->currentIndex()) + code);
}

void TAttributleiste::ComboBox27Change()
{
    // Writes the start alone, with the same sum as linienenden_berechnen; a change to the coding
    // has to be made in both places and in ComboBox28Change.
    pw.linienanfang = uint8_t(std::max(0, ComboBox27->currentIndex()) + endengroesse_code(TrackBar5->value()));
    resetstifte();
}

void TAttributleiste::ComboBox28Change()
{
    pw.linienende = uint8_t(std::max(0, ComboBox28->currentIndex()) + endengroesse_code(TrackBar5->value()));
    resetstifte();
}

void TAttributleiste::TrackBar5Change()
{
    TrackBar5->setToolTip(endengroesse_hinweis(TrackBar5->value()));
    // The slider may move on while events are processed, and this method then runs again inside
    // the call. linienenden_berechnen reads the position afterwards and so stores the latest one.
    kurz_warten();
    linienenden_berechnen();
    resetstifte();
}

// ---- Help lines ----

void TAttributleiste::ComboBox2Change() { pw.hilfslinienstil = int16_t(std::max(0, ComboBox2->currentIndex()) + 1); }

void TAttributleiste::hlfarbenpanelMouseDown()
{
    // A cancelled choice returns no value and leaves the field's colour as it was. The style icons
    // are drawn in this colour, so they are repainted once pw holds it.
    if (auto c = panelanschluesse().farbe_waehlen(hlfarbenpanel->farbe())) hlfarbenpanel->setFarbe(*c);
    pw.hilfslinienfarbe = hlfarbenpanel->farbe();
    hilfslinienstile_zeichnen();
}

// ---- Colours ----

void TAttributleiste::farbbefehl(std::initializer_list<std::function<void()>> setzer)
{
    // Runs the setters as one command on the selection or on the single object being edited; with
    // neither, nothing happens. For two setters the order is: first setter, flag true, second
    // setter, flag false. The first thus meets the flag as it was, the later ones find it set, and
    // the next command starts with it cleared.
    if (pw.auswahl_vorhanden != 1 && pw.einzelobjekt_bearbeitung != 1) return;
    if (pw.einzelobjekt_bearbeitung == 1) panelanschluesse().einzelobjektrahmen_berechnen();
    // The function number is replaced while the setters run and put back before the redraw, so the
    // user's current tool stays selected.
    const int16_t funktion = pw.funktionsnummer;
    pw.funktionsnummer = fnr::palettenfarbe;
    bool erster = true;
    for (const auto& s : setzer) {
        s();
        if (erster) model::aenderungskopie_erfolgt_setzen(true);
        erster = false;
    }
    model::aenderungskopie_erfolgt_setzen(false);
    pw.funktionsnummer = funktion;
    platform::oberflaeche().neu_zeichnen();
}

void TAttributleiste::linienfarbe_anwenden()
{
    auto& a = panelanschluesse();
    const TColor p = Primaerfarbe->farbe();
    // The lambdas capture locals by reference. That holds because farbbefehl calls them before it
    // returns; storing them for later would leave dangling references.
    farbbefehl({[&] { a.auswahl_farbe_setzen(p); }, [&] { a.auswahl_verlaufsfarben_setzen(p, -1); }});
}

void TAttributleiste::flaechenfarbe_anwenden()
{
    auto& a = panelanschluesse();
    const TColor s = Sekundaerfarbe->farbe();
    // The order of the setters counts, as the first one runs before farbbefehl raises its flag. A
    // -1 takes the place of the line colour, which is not being applied here.
    farbbefehl({[&] { a.auswahl_verlaufsfarben_setzen(-1, s); }, [&] { a.auswahl_flaechenfarbe_setzen(s); }});
}

// A click applies the colour already shown and opens no choice. The preview is refreshed both
// before and after the selection has changed.
void TAttributleiste::PrimaerfarbeClick()
{
    if (panelanschluesse().hilfemodus_abfragen(4)) return;
    panelanschluesse().verlaufsvorschau();
    linienfarbe_anwenden();
    panelanschluesse().verlaufsvorschau();
}

void TAttributleiste::SekundaerfarbeClick()
{
    if (panelanschluesse().hilfemodus_abfragen(4)) return;
    flaechenfarbe_anwenden();
    panelanschluesse().verlaufsvorschau();
}

// Chooses a new line colour, stores it in pw and applies it to the selection. After a cancelled
// choice the same steps run with the colour the field already had. Unlike the plain click, the
// gradient setter receives both colours.
void TAttributleiste::PrimaerfarbeMouseDown()
{
    auto& a = panelanschluesse();
    if (auto c = a.farbe_waehlen(Primaerfarbe->farbe())) Primaerfarbe->setFarbe(*c);
    pw.linienfarbe = Primaerfarbe->farbe();
    a.verlaufsvorschau();
    const TColor p = Primaerfarbe->farbe(), s = Sekundaerfarbe->farbe();
    farbbefehl({[&] { a.auswahl_farbe_setzen(p); }, [&] { a.auswahl_verlaufsfarben_setzen(p, s); }});
}

// Counterpart for the area colour: here the area setter comes first and the gradient setter, again
// with both colours, second.
void TAttributleiste::SekundaerfarbeMouseDown()
{
    auto& a = panelanschluesse();
    if (auto c = a.farbe_waehlen(Sekundaerfarbe->farbe())) Sekundaerfarbe->setFarbe(*c);
    pw.flaechenfarbe = Sekundaerfarbe->farbe();
    a.verlaufsvorschau();
    const TColor p = Primaerfarbe->farbe(), s = Sekundaerfarbe->farbe();
    farbbefehl({[&] { a.auswahl_flaechenfarbe_setzen(s); }, [&] { a.auswahl_verlaufsfarben_setzen(p, s); }});
}

void TAttributleiste::SpeedButton3Click()
{
    auto& a = panelanschluesse();
    if (a.hilfemodus_abfragen(4)) return;
    // Both colours are read before anything is written; otherwise the second assignment would pick
    // up the colour just set. pw and the fields change together, as the click handlers take their
    // colour from the fields.
    const TColor p = Primaerfarbe->farbe(), s = Sekundaerfarbe->farbe();
    pw.linienfarbe = s;
    pw.flaechenfarbe = p;
    Primaerfarbe->setFarbe(s);
    Sekundaerfarbe->setFarbe(p);
    a.verlaufsvorschau();
    // The objects swap their own colours, so no colour is passed. This happens just with a
    // selection or a single object in editing; the swap in pw and in the fields takes place in
    // either case.
    farbbefehl({[&] { a.auswahl_farben_tauschen(); }});
}

} // namespace fenster
