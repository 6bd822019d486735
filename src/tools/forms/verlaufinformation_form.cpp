/*
 * Runs the modal editor for one gradient area, with pw doubling as the data source of the preview.
 * The constructor copies the record into the controls and its colours, HLS flag and direction into
 * pw. The colour, mode and direction handlers write pw again and then repaint, because the strip
 * reads pw and not the dialog's members. Transparency and sub-layer have no such handler and stay
 * in their controls until OK, when werte() gathers everything into a new record for
 * verlaufinformation_anwenden.
 */
#include "tools/forms/verlaufinformation_form.h"
#include "forms/fspin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "forms/panel_anschluesse.h"
#include "forms/panel_verlauf.h"
#include "model/elementzugriff.h"
#include "model/programmwerte.h"
#include "platform/farbe.h"
#include "platform/oberflaeche.h"

namespace tools {

using model::pw;

namespace {

// The two-colour strip from the current line colour to the current area colour.
class Tvorschau : public QWidget {
public:
    using QWidget::QWidget;
protected:
    // Each colour returned fills one pixel column from top to bottom. The colours are computed
    // afresh from pw on each paint, so whoever changes pw must call update() for the strip to
    // follow.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const auto spalten = fenster::verlaufsspalten(pw.linienfarbe, pw.flaechenfarbe, width(), pw.verlauf_hls == 1,
                                                      pw.verlauf_gegenuhrzeigersinn == 1);
        for (int i = 0; i < int(spalten.size()); ++i) {
            p.setPen(platform::nach_qcolor(spalten[size_t(i)]));
            p.drawLine(i, 0, i, height());
        }
    }
};

// QColor::name() yields the "#rrggbb" form that a style sheet accepts, so the button's whole face
// becomes the colour sample.
void swatch(QPushButton* b, TColor f)
{
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                         .arg(platform::nach_qcolor(f).name()));
}

} // namespace

TVerlaufinformation::TVerlaufinformation(const Tverlaufinformation& w, QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("TVerlaufinformation"));
    setWindowTitle(QStringLiteral("Verlaufinformation"));
    position_ = w.position;
    start_ = w.startfarbe;
    ende_ = w.endfarbe;
    // The colour, RGB/HLS and direction choices act on the current settings at once.
    pw.linienfarbe = start_;
    pw.flaechenfarbe = ende_;
    pw.verlauf_hls = w.hls;
    pw.verlauf_gegenuhrzeigersinn = w.gegenuhrzeigersinn;

    auto* gruppe = new QGroupBox(QStringLiteral(" Eigenschaften "), this);
    auto* g = new QGridLayout(gruppe);
    EbenenBox = new QComboBox(gruppe);
    EbenenBox->setObjectName(QStringLiteral("EbenenBox"));
    // Sub-layer names are stored per layer, so the element's own layer has to be found first. The
    // current layer is only the starting value handed to ebene_lesen.
    uint8_t ebene = pw.aktuelle_ebene;
    model::ebene_lesen(position_, ebene);
    // Sub-layers count from 1 but combo entries from 0: sub-layer 3 sits at index 2. An unnamed
    // sub-layer, or a layer beyond the name table, shows its number instead.
    for (int s = 1; s <= model::unterebenenanzahl; ++s) {
        QString name = ebene < pw.unterebenennamen.size() ? pw.unterebenennamen[ebene][size_t(s)] : QString();
        EbenenBox->addItem(name.isEmpty() ? QString::number(s) : name);
    }
    // A sub-layer of 0 would give index -1 and leave the box without a selection, so the first
    // entry is taken.
    EbenenBox->setCurrentIndex(std::max(0, int(w.unterebene) - 1));
    g->addWidget(new QLabel(QStringLiteral("Unterebene:"), gruppe), 0, 0);
    g->addWidget(EbenenBox, 0, 1, 1, 2);
    Shape1 = new QPushButton(gruppe);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2 = new QPushButton(gruppe);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    g->addWidget(new QLabel(QStringLiteral("Startfarbe:"), gruppe), 1, 0);
    g->addWidget(Shape1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Endfarbe:"), gruppe), 2, 0);
    g->addWidget(Shape2, 2, 1);
    SpinEdit2 = new fenster::TGanzzahlfeld(gruppe);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setAccessibleName(QStringLiteral("Transparenz"));
    // The range must be set before the value, since a spin box clamps setValue to the range in
    // force at that moment.
    SpinEdit2->setRange(0, 100);
    SpinEdit2->setValue(w.prozent);
    g->addWidget(new QLabel(QStringLiteral("Transparenz:"), gruppe), 3, 0);
    g->addWidget(SpinEdit2, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), gruppe), 3, 2);
    verlaufpaintbox = new Tvorschau(gruppe);
    verlaufpaintbox->setObjectName(QStringLiteral("verlaufpaintbox"));
    verlaufpaintbox->setToolTip(QStringLiteral("Verlaufsvorschau"));
    verlaufpaintbox->setMinimumSize(200, 24);
    g->addWidget(verlaufpaintbox, 4, 0, 1, 3);
    vRGB = new QRadioButton(QStringLiteral("RGB"), gruppe);
    vRGB->setObjectName(QStringLiteral("vRGB"));
    vHLS = new QRadioButton(QStringLiteral("HLS"), gruppe);
    vHLS->setObjectName(QStringLiteral("vHLS"));
    (w.hls ? vHLS : vRGB)->setChecked(true);
    g->addWidget(vRGB, 5, 0);
    g->addWidget(vHLS, 5, 1);
    CheckBox9 = new QCheckBox(QStringLiteral("Farbkreis im Gegenuhrzeigersinn"), gruppe);
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    CheckBox9->setChecked(w.gegenuhrzeigersinn == 1);
    // The direction round the colour circle matters to HLS only. Hiding the box keeps its tick, so
    // switching to RGB and back loses nothing.
    CheckBox9->setVisible(w.hls == 1);
    g->addWidget(CheckBox9, 6, 0, 1, 3);

    // Never shown: this field merely carries the gradient kind from the record through to werte(),
    // clamped to 1..7.
    SpinEdit1 = new fenster::TGanzzahlfeld(this);
    SpinEdit1->setRange(1, 7);
    SpinEdit1->setValue(w.art);
    SpinEdit1->hide();
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Hilfe"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(gruppe);
    aussen->addLayout(knoepfe);
    // Needs both swatches and the preview to exist, as it uses all three pointers.
    farben_zeigen();

    connect(Shape1, &QPushButton::clicked, this, [this] { Shape1MouseDown(); });
    connect(Shape2, &QPushButton::clicked, this, [this] { Shape2MouseDown(); });
    // The handlers hang on clicked, which setChecked does not emit, so ticking a control from code
    // leaves pw and the preview alone.
    connect(vRGB, &QRadioButton::clicked, this, [this] {
        CheckBox9->hide();
        pw.verlauf_hls = 0;
        verlaufpaintbox->update();
    });
    connect(vHLS, &QRadioButton::clicked, this, [this] {
        CheckBox9->show();
        pw.verlauf_hls = 1;
        verlaufpaintbox->update();
    });
    connect(CheckBox9, &QCheckBox::clicked, this, [this] {
        pw.verlauf_gegenuhrzeigersinn = CheckBox9->isChecked() ? 1 : 0;
        verlaufpaintbox->update();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(533); });
    // finished follows accept and reject alike, so the flag is set whichever way the dialog ends.
    connect(this, &QDialog::finished, this, [] { pw.fadenkreuz_ungueltig = 1; });
    BitBtn1->setFocus();
}

void TVerlaufinformation::farben_zeigen()
{
    swatch(Shape1, start_);
    swatch(Shape2, ende_);
    verlaufpaintbox->update();
}

// If no colour comes back, start_ keeps its value and the lines below just write it again. pw has
// to be set before farben_zeigen, which repaints the preview from it.
void TVerlaufinformation::Shape1MouseDown()
{
    if (auto f = fenster::panelanschluesse().farbe_waehlen(start_)) start_ = *f;
    pw.linienfarbe = start_;
    farben_zeigen();
}

// Counterpart for the end colour, which the preview takes from pw.flaechenfarbe.
void TVerlaufinformation::Shape2MouseDown()
{
    if (auto f = fenster::panelanschluesse().farbe_waehlen(ende_)) ende_ = *f;
    pw.flaechenfarbe = ende_;
    farben_zeigen();
}

Tverlaufinformation TVerlaufinformation::werte() const
{
    Tverlaufinformation w;
    w.position = position_;
    w.art = uint8_t(SpinEdit1->value());
    w.startfarbe = start_;
    w.endfarbe = ende_;
    w.prozent = SpinEdit2->value();
    w.hls = vHLS->isChecked() ? 1 : 0;
    // Read even while the box is hidden, so an RGB gradient keeps its stored direction.
    w.gegenuhrzeigersinn = CheckBox9->isChecked() ? 1 : 0;
    // Undoes the shift made when the list was filled: index 2 is sub-layer 3 again.
    w.unterebene = uint8_t(EbenenBox->currentIndex() + 1);
    return w;
}

void TVerlaufinformation::BitBtn1Click()
{
    // Must come before werte() reads the number fields. On false the dialog stays open and nothing
    // is applied.
    if (!fenster::zahlfelder_uebernehmen(this)) return;
    verlaufinformation_anwenden(werte());
    accept();
}

void verlaufinformation_oeffnen(QWidget* eltern, int32_t p)
{
    Tverlaufinformation w;
    // When no gradient can be read at p, no dialog is built, so pw stays untouched. The result of
    // exec() is not needed because BitBtn1Click has already applied the values.
    if (!verlaufinformation_lesen(p, w)) return;
    TVerlaufinformation d(w, eltern);
    d.exec();
}

} // namespace tools
