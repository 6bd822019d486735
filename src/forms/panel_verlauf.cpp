/*
 * Computes the colour columns of a gradient and provides the box where the user picks its colour
 * model and direction, plus a field for the transparency of the selection. Clicks write the choice
 * into the shared program values pw and ask for a repaint; the preview then reads pw again and
 * calls verlaufsspalten for its current width. Nothing is cached between the two, so pw has to be
 * set by the time the repaint runs. The transparency takes another way: it goes through
 * panelanschluesse() to the selection and does not touch the preview.
 */
#include "forms/panel_verlauf.h"
#include "forms/fspin.h"

#include "forms/panel_anschluesse.h"
#include "model/programmwerte.h"
#include "platform/zahlen.h"
#include "render/farbumrechnung.h"

#include <QCheckBox>
#include <cmath>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace fenster {

using model::pw;

namespace {

// Clamps before narrowing, as the cast alone would wrap: 300 gives 255 here instead of 44. Sums of
// float steps can also drift slightly past either end.
uint8_t byte_runden(double w) { return uint8_t(std::clamp(platform::runden_d(w), 0.0, 255.0)); }

// Runs aktion whenever the watched object gets the focus or a mouse press, not just the first
// time. The event is passed on, so the widget still reacts to it as usual.
class Tfokusfarbe : public QObject {
public:
    Tfokusfarbe(QObject* eltern, std::function<void()> f) : QObject(eltern), aktion(std::move(f)) {}
    std::function<void()> aktion;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) aktion();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// Gives one colour per pixel column, none for a width of 0 or less. The steps divide by breite, so
// the first column is exactly `von` and the last stops one step short of `bis`: a channel going
// from 0 to 100 over 4 columns runs 0, 25, 50, 75. `gegen` has an effect only together with `hls`.
std::vector<TColor> verlaufsspalten(TColor von, TColor bis, int breite, bool hls, bool gegen)
{
    std::vector<TColor> spalten;
    if (breite <= 0) return spalten;
    spalten.reserve(size_t(breite));
    const int r1 = platform::rot(von), g1 = platform::gruen(von), b1 = platform::blau(von);
    const int r2 = platform::rot(bis), g2 = platform::gruen(bis), b2 = platform::blau(bis);
    if (!hls) {
        // Single-precision steps, as the strip has always been drawn.
        const float sr = float(r2 - r1) / float(breite), sg = float(g2 - g1) / float(breite),
                    sb = float(b2 - b1) / float(breite);
        float r = float(r1), g = float(g1), b = float(b1);
        for (int i = 0; i < breite; ++i) {
            spalten.push_back(platform::farbe_rgb(byte_runden(r), byte_runden(g), byte_runden(b)));
            r += sr;
            g += sg;
            b += sb;
        }
        return spalten;
    }
    uint16_t h1 = 0, h2 = 0;
    uint8_t l1 = 0, l2 = 0, s1 = 0, s2 = 0;
    render::rgb_in_hls_umrechnen(uint8_t(r1), uint8_t(g1), uint8_t(b1), h1, l1, s1);
    render::rgb_in_hls_umrechnen(uint8_t(r2), uint8_t(g2), uint8_t(b2), h2, l2, s2);
    float ha = h1, hb = h2;
    // Lifts the smaller hue by a full turn so that the strip goes round the circle the other way.
    // From 350 to 10 it now climbs 350 to 370 through red instead of falling through 180; from 30
    // to 90 it falls from 390 to 90. Equal hues take the else branch and run through one whole
    // turn.
    if (gegen) {
        if (hb < ha) hb += 360;
        else ha += 360;
    }
    const float sh = (hb - ha) / float(breite), sl = float(l2 - l1) / float(breite), ss = float(s2 - s1) / float(breite);
    float h = ha, l = l1, s = s1;
    for (int i = 0; i < breite; ++i) {
        // The start hue may lie a turn above the circle (the other way
        // round): the hue is taken on the circle, so the strip runs
        // smoothly instead of jumping back to 0 after its first column.
        const double gerundet = platform::runden_d(h);
        // Rounding comes before the folding, so 359.6 becomes 360 and then 0, and the result stays
        // within 0..359. For 390 the inner fmod gives 30, adding 360 gives 390, and the outer one
        // gives 30 again; the addition keeps a negative remainder from getting through.
        const int hue = int(std::fmod(std::fmod(gerundet, 360.0) + 360.0, 360.0));
        uint8_t r = 0, g = 0, b = 0;
        render::hls_in_rgb_umrechnen(uint16_t(hue), byte_runden(l), byte_runden(s), r, g, b);
        spalten.push_back(platform::farbe_rgb(r, g, b));
        h += sh;
        l += sl;
        s += ss;
    }
    return spalten;
}

// The byte falls as the percentage rises: 40 % gives 256 - 102 = 154 and 100 % gives 1. Only 0 %
// yields 0, so the most transparent setting does not collide with the value for opaque.
// Percentages outside 0..100 are cut to that range first.
uint8_t transparenz_aus_prozent(int prozent)
{
    const int p = std::clamp(prozent, 0, 100);
    // 256 for 0 % wraps to 0: opaque.
    return uint8_t(int(platform::runden(256.0 - 2.55 * p)) & 0xFF);
}

// Works out the columns afresh at each paint from the current line colour (start) and fill colour
// (end), so after a change of colour or mode an update() is enough.
void TVerlaufsvorschau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto spalten = verlaufsspalten(model::pw.linienfarbe, model::pw.flaechenfarbe, width(),
                                         model::pw.verlauf_hls == 1, model::pw.verlauf_gegenuhrzeigersinn == 1);
    for (int i = 0; i < int(spalten.size()); ++i) {
        p.setPen(platform::nach_qcolor(spalten[size_t(i)]));
        p.drawLine(i, 0, i, height());
    }
}

TVerlaufpanel::TVerlaufpanel(QWidget* eltern) : QWidget(eltern)
{
    // "Verlaufpanel" names the gradient group's bar; this box is shown with it.
    setObjectName(QStringLiteral("Verlaufspanel"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    vRGB = new QRadioButton(QStringLiteral("RGB"), this);
    vRGB->setObjectName(QStringLiteral("vRGB"));
    vHLS = new QRadioButton(QStringLiteral("HLS"), this);
    vHLS->setObjectName(QStringLiteral("vHLS"));
    (pw.verlauf_hls ? vHLS : vRGB)->setChecked(true);
    CheckBox9 = new QCheckBox(QStringLiteral("Farbkreis im Gegenuhrzeigersinn"), this);
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    // The direction matters only for HLS, so the box is hidden in RGB mode; vRGBClick and
    // vHLSClick keep it that way.
    CheckBox9->setVisible(pw.verlauf_hls == 1);
    verlaufpaintbox = new TVerlaufsvorschau(this);
    verlaufpaintbox->setObjectName(QStringLiteral("verlaufpaintbox"));
    verlaufpaintbox->setToolTip(QStringLiteral("Verlaufsvorschau"));
    // The fixed width also sets how many columns verlaufsspalten computes, 127 here.
    verlaufpaintbox->setFixedSize(127, 24);
    // The pointer bar's transparency field lives in that bar: the window
    // moves this box there.
    Pfeiltransparenzpanel = new QWidget(this);
    Pfeiltransparenzpanel->setObjectName(QStringLiteral("Pfeiltransparenzpanel"));
    auto* transparenz = new QHBoxLayout(Pfeiltransparenzpanel);
    transparenz->setContentsMargins(0, 0, 0, 0);
    SpinEdit3 = new fenster::TGanzzahlfeld(Pfeiltransparenzpanel);
    SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
    SpinEdit3->setAccessibleName(QStringLiteral("Transparenz"));
    SpinEdit3->setRange(0, 100);
    SpinEdit3->setValue(0);
    {
        // White text until the field is used.
        QPalette p = SpinEdit3->palette();
        p.setColor(QPalette::Text, Qt::white);
        SpinEdit3->setPalette(p);
    }
    SpeedButton39 = new QToolButton(Pfeiltransparenzpanel);
    SpeedButton39->setObjectName(QStringLiteral("SpeedButton39"));
    SpeedButton39->setToolTip(QStringLiteral("Neue Transparenz zuweisen"));
    SpeedButton39->setText(QStringLiteral("OK"));
    for (QWidget* w : std::initializer_list<QWidget*>{vRGB, vHLS, CheckBox9, verlaufpaintbox})
        zeile->addWidget(w);
    transparenz->addWidget(new QLabel(QStringLiteral("Transparenz:"), Pfeiltransparenzpanel));
    transparenz->addWidget(SpinEdit3);
    transparenz->addWidget(new QLabel(QStringLiteral("%"), Pfeiltransparenzpanel));
    transparenz->addWidget(SpeedButton39);
    // This panel is not part of the row layout above. Being hidden explicitly, it stays out of
    // sight until something shows it, even after it has been given another parent.
    Pfeiltransparenzpanel->hide();
    // clicked, unlike toggled, is not emitted by setChecked, so the handlers write to pw only when
    // the user acts.
    connect(vRGB, &QRadioButton::clicked, this, [this] { vRGBClick(); });
    connect(vHLS, &QRadioButton::clicked, this, [this] { vHLSClick(); });
    connect(CheckBox9, &QCheckBox::clicked, this, [this] { CheckBox9Click(); });
    connect(SpeedButton39, &QToolButton::clicked, this, [this] { SpeedButton39Click(); });
    // The filter is a child of the spin box it watches and is deleted along with it.
    SpinEdit3->installEventFilter(new Tfokusfarbe(SpinEdit3, [this] { SpinEdit3Enter(); }));
}

// The direction stored in pw is left alone, so a return to HLS uses it again.
void TVerlaufpanel::vRGBClick()
{
    pw.verlauf_hls = 0;
    verlaufberechnen();
    CheckBox9->setVisible(false);
}

void TVerlaufpanel::vHLSClick()
{
    pw.verlauf_hls = 1;
    verlaufberechnen();
    CheckBox9->setVisible(true);
}

void TVerlaufpanel::CheckBox9Click()
{
    pw.verlauf_gegenuhrzeigersinn = CheckBox9->isChecked() ? 1 : 0;
    verlaufberechnen();
}

// Looks the slot up at each click, so a setter installed after this panel was built is used. With
// the default slot the click changes nothing.
void TVerlaufpanel::SpeedButton39Click()
{
    panelanschluesse().auswahl_transparenz_setzen(transparenz_aus_prozent(SpinEdit3->value()));
}

// Makes the white digits readable. It may run many times with the same result, and nothing here
// turns the text white again.
void TVerlaufpanel::SpinEdit3Enter()
{
    QPalette p = SpinEdit3->palette();
    p.setColor(QPalette::Text, Qt::black);
    SpinEdit3->setPalette(p);
}

// Computes nothing itself: update() only schedules a paint, and several calls before the next one
// merge into a single repaint.
void TVerlaufpanel::verlaufberechnen() { verlaufpaintbox->update(); }

} // namespace fenster
