/*
 * Builds the row of text controls in the tool bar and carries their values to wherever text is
 * being handled. Font, height and angle go to the selected objects through one hook, and to a text
 * being typed by wrapping it again. The style buttons and the leader controls write straight into
 * the shared program values. While the height or angle box has the focus, shortcuts and a timer
 * are switched off. The row is created only when the bar is filled or when textpanel() asks for
 * it.
 */
#include "mainwindow/panel_text.h"

#include "files/dateiwerte.h"
#include "input/fensterwerte.h"
#include "mainwindow/bildzeichen.h"
#include "mainwindow/gruppenleiste.h"
#include "mainwindow/panel_einbau.h"
#include "mainwindow/stiftlisten.h"
#include "forms/fspin.h"
#include "forms/panel_anschluesse.h"
#include "forms/linienstilliste.h"
#include "mainwindow/panel_attribute.h"
#include "model/modellwerte.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "platform/oberflaeche.h"
#include "platform/schriftfamilien.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <optional>

namespace fenster {

using model::pw;

namespace {

// QPointers become null when their widget is destroyed, so a bar or panel that has gone is never
// handed out.
struct Tzustand {
    QPointer<TGruppenleiste> leiste;
    QPointer<TTextpanel> panel;
};
Tzustand zustand;
DRALMIN_ZUSTAND_REGISTRIEREN(zustand);

// Enter and leave of a box.
class Tfokuswaechter : public QObject {
public:
    // Both functions must be callable, as the filter calls them unchecked. The filter is a child
    // of the box it watches and is deleted with it.
    Tfokuswaechter(QObject* eltern, std::function<void()> rein, std::function<void()> raus)
        : QObject(eltern), betreten(std::move(rein)), verlassen(std::move(raus))
    {
    }
    std::function<void()> betreten, verlassen;

protected:
    // Only listens: the event goes on to the box, which still handles its own focus change.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) betreten();
        else if (e->type() == QEvent::FocusOut) verlassen();
        return QObject::eventFilter(o, e);
    }
};

// `bild` is optional: a button without one shows its text alone.
struct Tstilknopf {
    const char* name;
    const char* text;
    // The alignments are pictures: no font of a plain desktop has their signs.
    std::optional<fenster::Tbildzeichen> bild;
};
// The order is fixed by the constructor, which pairs entry i with the i-th member pointer. An
// entry moved here alone would give a button the name and picture of another.
const Tstilknopf stilknoepfe[] = {{"FettCL", "F", {}},
                                  {"KursivCL", "K", {}},
                                  {"underlineCL", "U", {}},
                                  {"linksbuendigcl", "Links", fenster::Tbildzeichen::linksbuendig},
                                  {"zentriertcl", "Mitte", fenster::Tbildzeichen::zentriert},
                                  {"rechtsbuendigcl", "Rechts", fenster::Tbildzeichen::rechtsbuendig}};

QToolButton* stilknopf(QWidget* eltern, const Tstilknopf& art)
{
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(art.name));
    k->setText(QString::fromUtf8(art.text));
    if (art.bild) k->setIcon(fenster::bildzeichen(*art.bild));
    k->setCheckable(true);
    return k;
}

// Five positions with 0 in the middle. endsymbolhinweis has one percentage for each, so range and
// table must change together.
QSlider* endenregler(QWidget* eltern)
{
    auto* r = new QSlider(Qt::Horizontal, eltern);
    r->setRange(-2, 2);
    r->setPageStep(1);
    r->setMaximumWidth(60);
    return r;
}

// As tall as the panel: one control of each kind it holds (the height of a
// list does not depend on its entries), the style buttons with their own
// texts, whose signs may come from another font.
QWidget* vertreter()
{
    auto* w = new QWidget;
    auto* zeile = new QHBoxLayout(w);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* liste = new QComboBox(w);
    liste->addItem(QStringLiteral("0"));
    zeile->addWidget(liste);
    auto* feld = new Tprobeliste(true);
    feld->addItem(QStringLiteral("0"));
    zeile->addWidget(feld);
    for (const auto& k : stilknoepfe) zeile->addWidget(stilknopf(w, k));
    zeile->addWidget(endenregler(w));
    return w;
}

// The position is shifted by 2 to index the table: -2 gives 50, 0 gives 100 and 1 gives 150.
// Clamping keeps other values inside the five entries.
QString endsymbolhinweis(int position)
{
    static const char* const prozent[] = {"50", "75", "100", "150", "200"};
    return QStringLiteral("Größe des Endsymbols %1%").arg(QLatin1String(prozent[std::clamp(position, -2, 2) + 2]));
}

} // namespace

// Starting values are set before the signals are connected, so building the row writes nothing
// back into the program values.
TTextpanel::TTextpanel(QWidget* eltern) : QWidget(eltern)
{
    // The bar "Textpanel" of the text group holds this row.
    setObjectName(QStringLiteral("Textpanelfelder"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    FontlistCL = new QComboBox(this);
    FontlistCL->setObjectName(QStringLiteral("FontlistCL"));
    FontlistCL->addItems(platform::schriftfamilien());
    FontlistCL->setCurrentText(pw.standard_schriftname);
    TexthoeheCL = new QComboBox(this);
    TexthoeheCL->setObjectName(QStringLiteral("TexthoeheCL"));
    TexthoeheCL->setEditable(true);
    // The standard heights of the settings to choose from; a typed height
    // is used as typed (not completed to a listed one) and joins no list.
    TexthoeheCL->setInsertPolicy(QComboBox::NoInsert);
    TexthoeheCL->setCompleter(nullptr);
    // Slot 0 is skipped, and so are heights that are not positive. The stored numbers are
    // ten-thousandths of the listed ones: 35000 is offered as 3.5.
    for (size_t i = 1; i < files::dateiwerte.normschrifthoehen.size(); ++i)
        if (const int32_t h = files::dateiwerte.normschrifthoehen[i]; h > 0)
            TexthoeheCL->addItem(platform::zahl_als_text(h / 10000.0));
    TexthoeheCL->setCurrentText(pw.standard_texthoehe);
    TextwinkelCL = new QComboBox(this);
    TextwinkelCL->setObjectName(QStringLiteral("TextwinkelCL"));
    TextwinkelCL->setEditable(true);
    TextwinkelCL->setProperty("hilfekontext", 506);
    // Offers 0, 45 and so on up to 315; the box is editable, so angles in between can be typed.
    for (int w = 0; w < 360; w += 45) TextwinkelCL->addItem(QString::number(w));
    QToolButton** knoepfe[] = {&FettCL, &KursivCL, &underlineCL, &linksbuendigcl, &zentriertcl, &rechtsbuendigcl};
    for (size_t i = 0; i < std::size(knoepfe); ++i)
        *knoepfe[i] = stilknopf(this, stilknoepfe[i]);
    ComboBox29 = new QComboBox(this);
    ComboBox29->setObjectName(QStringLiteral("ComboBox29"));
    ComboBox29->setToolTip(QStringLiteral("Aktueller Zeichenstift"));
    // Runs up to and including stiftanzahl, so the list index is the pen number itself and the
    // clamp below always hits an entry.
    for (int i = 0; i <= model::stiftanzahl; ++i) ComboBox29->addItem(QStringLiteral("Stift %1").arg(i));
    ComboBox29->setCurrentIndex(std::clamp<int>(pw.hinweisstift, 0, model::stiftanzahl));
    ComboBox30 = new QComboBox(this);
    ComboBox30->setObjectName(QStringLiteral("ComboBox30"));
    ComboBox30->setToolTip(QStringLiteral("Aktueller Linienstil"));
    linienstilliste_fuellen(ComboBox30);
    ComboBox31 = new QComboBox(this);
    ComboBox31->setObjectName(QStringLiteral("ComboBox31"));
    ComboBox31->setToolTip(QStringLiteral("Aktueller Linienanfang"));
    for (int i = 0; i < 20; ++i) ComboBox31->addItem(QStringLiteral("Symbol %1").arg(i));
    // The remainder by 32 strips the size part that ComboBox31Change adds: 67 selects entry 3.
    ComboBox31->setCurrentIndex(pw.hinweispfeil % 32);
    TrackBar6 = endenregler(this);
    TrackBar6->setObjectName(QStringLiteral("TrackBar6"));
    TrackBar6->setToolTip(QStringLiteral("Größe der Linienenden"));
    for (QWidget* w : std::initializer_list<QWidget*>{FontlistCL, TexthoeheCL, TextwinkelCL, FettCL, KursivCL,
                                                      underlineCL, linksbuendigcl, zentriertcl, rechtsbuendigcl,
                                                      ComboBox29, ComboBox30, ComboBox31, TrackBar6})
        zeile->addWidget(w);
    // The leader controls belong to "Hinweistext"; the function start shows them.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox29, ComboBox30, ComboBox31, TrackBar6})
        w->setVisible(pw.funktionsnummer == model::fnr::hinweistext);

    // activated comes only from a choice by the user, so setting an entry from code runs none of
    // these handlers. Where two are listed, they run in that order.
    connect(FontlistCL, &QComboBox::activated, this, [this] { FontlistCLChange(); FontlistCLClick(); });
    connect(TexthoeheCL, &QComboBox::activated, this, [this] { TexthoeheCLClick(); });
    connect(TextwinkelCL, &QComboBox::activated, this, [this] { TextwinkelCLChange(); TextwinkelCLClick(); });
    TexthoeheCL->installEventFilter(
        new Tfokuswaechter(TexthoeheCL, [this] { TexthoeheCLEnter(); }, [this] { TexthoeheCLExit(); }));
    TextwinkelCL->installEventFilter(
        new Tfokuswaechter(TextwinkelCL, [this] { TextwinkelCLEnter(); }, [this] { TextwinkelCLExit(); }));
    // New characters and single-line texts take the style of the buttons.
    connect(FettCL, &QToolButton::toggled, this, [](bool an) { model::modellwerte.textknopf_fett = an; });
    connect(KursivCL, &QToolButton::toggled, this, [](bool an) { model::modellwerte.textknopf_kursiv = an; });
    connect(underlineCL, &QToolButton::toggled, this, [](bool an) { model::modellwerte.textknopf_unterstrichen = an; });
    connect(ComboBox29, &QComboBox::activated, this, [this] { ComboBox29Change(); });
    connect(ComboBox30, &QComboBox::activated, this, [this] { ComboBox30Change(); });
    connect(ComboBox31, &QComboBox::activated, this, [this] { ComboBox31Change(); });
    // Unlike activated, valueChanged also fires when the slider is moved from code, so doing that
    // rewrites pw.hinweispfeil.
    connect(TrackBar6, &QSlider::valueChanged, this, [this] { TrackBar6Change(); });
}

// The same limits are repeated in the exit handlers of the two boxes and have to be changed there
// too.
void TTextpanel::boxen_pruefen()
{
    kombifeld_pruefen(TexthoeheCL, 0.5, 100);
    kombifeld_pruefen(TextwinkelCL, -360, 360);
}

// Wraps the text being typed with the font and height now shown. The boxes are checked first
// because the height is read back from the box text; a text that is no number counts as 0.
void TTextpanel::text_umbrechen()
{
    boxen_pruefen();
    const auto hoehe = platform::zahl_lesen(TexthoeheCL->currentText());
    const double mm = hoehe ? *hoehe : 0;
    // A height of 5 at a zoom factor of 0.25 gives 7.85 / 0.25 = 31.4, rounded to 31 pixels. The
    // factor must not be zero.
    const int pixel = int(platform::runden(mm * 1.57 / pw.zoomfaktor));
    panelanschluesse().fliesstext_umbrechen(pixel, FontlistCL->currentText());
}

// `geaendert` tells the hook which attribute changed: 1 for the font, 2 for the height, 3 for the
// angle. Without a selection nothing is set or redrawn.
void TTextpanel::auf_auswahl_anwenden(int geaendert)
{
    if (pw.auswahl_vorhanden != 1) return;
    panelanschluesse().auswahl_textattribute_setzen(geaendert);
    platform::oberflaeche().neu_zeichnen();
}

void TTextpanel::FontlistCLChange() { auf_auswahl_anwenden(1); }

// In help mode the click is used up by the query. Otherwise only a running text entry is affected,
// and shortcuts are switched off again so that typed keys stay with the text.
void TTextpanel::FontlistCLClick()
{
    auto& a = panelanschluesse();
    if (a.hilfemodus_abfragen(FontlistCL->property("hilfekontext").toInt())) return;
    if (fensterwerte.texteingabe_aktiv == 1) {
        text_umbrechen();
        a.shortcuts_aus();
    }
}

// Covers only the text being typed. A selection gets the new height when the box loses the focus.
void TTextpanel::TexthoeheCLClick()
{
    auto& a = panelanschluesse();
    if (a.hilfemodus_abfragen(TexthoeheCL->property("hilfekontext").toInt())) return;
    if (fensterwerte.texteingabe_aktiv == 1) {
        text_umbrechen();
        a.shortcuts_aus();
    }
}

void TTextpanel::TexthoeheCLEnter()
{
    panelanschluesse().shortcuts_aus();
    panelanschluesse().timer2(false);
}

// The one place where a height, typed or chosen, reaches the selection. The box is checked before
// its value is applied.
void TTextpanel::TexthoeheCLExit()
{
    auto& a = panelanschluesse();
    a.shortcuts_ein();
    kombifeld_pruefen(TexthoeheCL, 0.5, 100);
    auf_auswahl_anwenden(2);
    // Shortcuts were switched on above for the normal case. With a text entry still running they
    // go off again, and the timer stopped on entering resumes.
    if (fensterwerte.texteingabe_aktiv == 1) {
        text_umbrechen();
        a.shortcuts_aus();
        a.timer2(true);
    }
}

void TTextpanel::TextwinkelCLEnter()
{
    panelanschluesse().timer2(false);
    panelanschluesse().shortcuts_aus();
}

void TTextpanel::TextwinkelCLExit()
{
    panelanschluesse().timer2(true);
    panelanschluesse().shortcuts_ein();
    kombifeld_pruefen(TextwinkelCL, -360, 360);
}

// The insertion mark is placed after the wrap, so it is set against the newly wrapped text.
void TTextpanel::TextwinkelCLChange()
{
    if (fensterwerte.texteingabe_aktiv != 1) return;
    text_umbrechen();
    panelanschluesse().schreibmarke_positionieren();
}

// The number is the same help topic the constructor gives the box, so the two must agree.
void TTextpanel::TextwinkelCLClick()
{
    if (panelanschluesse().hilfemodus_abfragen(506)) return;
    auf_auswahl_anwenden(3);
}

// With no entry selected the index is -1, which is stored as pen 0.
void TTextpanel::ComboBox29Change() { pw.hinweisstift = int8_t(std::max(0, ComboBox29->currentIndex())); }

void TTextpanel::ComboBox30Change() { pw.hinweisstil = linienstil_aus_index(ComboBox30->currentIndex()); }

// Packs symbol and size into one byte. The symbol index stays below 20, so the constructor gets it
// back with % 32 as long as the size code is a multiple of 32.
void TTextpanel::ComboBox31Change()
{
    pw.hinweispfeil = uint8_t(std::max(0, ComboBox31->currentIndex()) + endengroesse_code(TrackBar6->value()));
}

// Pending events are processed before the value is stored. ComboBox31Change then reads the slider
// afresh, so a move handled in between is not overwritten by an older position.
void TTextpanel::TrackBar6Change()
{
    TrackBar6->setToolTip(endsymbolhinweis(TrackBar6->value()));
    platform::oberflaeche().ereignisse_verarbeiten();
    ComboBox31Change();
}

void textpanel_vormerken(TGruppenleiste& leiste)
{
    zustand.leiste = &leiste;
    leiste.inhalt_vormerken(
        [](QToolBar& t) {
            auto* p = new TTextpanel;
            // The panel is created without a parent; adding it to the bar gives it one, and it is
            // destroyed with the bar.
            t.addWidget(p);
            zustand.panel = p;
            // The pen list names the pens as the window's other lists do.
            stiftlisten_auffrischen(p);
        },
        vertreter);
}

// Asking for the panel builds it if need be. The result is null when no bar has been registered or
// the bar is gone, so callers have to check it.
TTextpanel* textpanel()
{
    if (!zustand.panel && zustand.leiste) zustand.leiste->knoepfe_einsetzen();
    return zustand.panel;
}

} // namespace fenster
