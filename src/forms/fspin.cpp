#include "forms/fspin.h"

#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/system.h"
#include "platform/zahleingabe.h"
#include "platform/zahlen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace fenster {

namespace {

const char* const abbrechen_eigenschaft = "dralmin_abbrechen";

// Single precision as a number; no value outside its range.
std::optional<float> als_single(std::optional<double> d)
{
    if (!d || !(std::fabs(*d) <= double(FLT_MAX))) return std::nullopt;
    return float(*d);
}

// Steps 1 and 2 of the field checks: a formula is evaluated (unless the text
// is empty, "0" or "-") and its value shown with the locale's separator; one
// that cannot be evaluated gives "0".
QString formel_auswerten(QString t)
{
    if (!t.isEmpty() && t != QLatin1String("0") && t != QLatin1String("-")) {
        const std::optional<double> w = platform::formel_lesen(t);
        t = w ? platform::zahl_als_text(*w, 15) : QStringLiteral("0");
    }
    return t;
}

// The caption the user knows a field by: its accessible name, the label
// that names it, or its hint.
QString feldname(const QWidget* feld)
{
    if (!feld->accessibleName().isEmpty()) return feld->accessibleName();
    if (const QWidget* form = feld->window(); form && form != feld)
        for (const QLabel* l : form->findChildren<QLabel*>())
            if (l->buddy() == feld) return l->text().remove(QLatin1Char('&'));
    return feld->toolTip();
}

// The message for a typed value outside the field's range, with the range
// when the field knows it.
QString begrenzt_meldung(const QString& getippt, double jetzt, const QWidget* feld, std::optional<double> min = {},
                         std::optional<double> max = {})
{
    QString name = feldname(feld).trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    QString t = getippt.trimmed();
    if (t.size() > 40) t = t.left(40) + QStringLiteral("\u2026");
    QString satz = name.isEmpty() ? QStringLiteral("\u201E%1\u201C liegt").arg(t)
                                  : QStringLiteral("\u201E%1\u201C im Feld \u201E%2\u201C liegt").arg(t, name);
    if (min && max)
        satz += QStringLiteral(" außerhalb des erlaubten Bereichs von %1 bis %2.")
                    .arg(platform::zahl_als_text(*min), platform::zahl_als_text(*max));
    else
        satz += QStringLiteral(" außerhalb des erlaubten Bereichs.");
    return satz + QStringLiteral(" Das Feld zeigt jetzt den nächsten erlaubten Wert %1; bitte prüfen Sie ihn.")
                      .arg(platform::zahl_als_text(jetzt));
}

void keine_zahl_melden(const QString& getippt, QWidget* feld)
{
    platform::meldung(platform::keine_zahl_meldung(getippt, feldname(feld)), platform::Meldungsart::warnung);
}

// The typed text of a spin box without its prefix and suffix.
QString ohne_zusatz(QString text, const QString& prefix, const QString& suffix)
{
    if (!prefix.isEmpty() && text.startsWith(prefix)) text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix)) text.chop(suffix.size());
    return text;
}

// What a spin box takes from its typed text: nothing when it is no number
// or formula, else the value cut to [min, max] and whether it lay outside by
// more than `toleranz` (half the field's last digit).
struct Tgelesen {
    double wert;
    bool ausserhalb;
};
std::optional<Tgelesen> spinfeld_lesen(const QString& kern, double min, double max, double toleranz)
{
    if (kern.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> w = platform::formel_lesen(kern);
    if (!w) return std::nullopt;
    return Tgelesen{std::clamp(*w, min, max), *w < min - toleranz || *w > max + toleranz};
}

// The confirmation shared by both spin boxes: the typed text read and
// taken (`setzen`), cut to the range; a cut is kept in `ungemeldet` until
// told.
template <class Box, class Setzen>
Tuebernahme spinfeld_uebernehmen(Box& box, const QString& text, std::optional<QString>& ungemeldet, bool melden,
                                 int dezimalen, Setzen&& setzen)
{
    if (box.isReadOnly() || !box.isEnabled()) return Tuebernahme::wie_getippt;
    const QString kern = ohne_zusatz(text, box.prefix(), box.suffix());
    const double min = box.minimum(), max = box.maximum();
    const std::optional<Tgelesen> g = spinfeld_lesen(kern, min, max, 0.5 * std::pow(10.0, -dezimalen));
    if (!g) {
        if (melden) {
            keine_zahl_melden(kern, &box);
            feld_fokussieren(&box);
        }
        return Tuebernahme::keine_zahl;
    }
    setzen(g->wert);
    if (g->ausserhalb) ungemeldet = kern.trimmed();
    if (!ungemeldet) return Tuebernahme::wie_getippt;
    if (melden) {
        const QString getippt = *ungemeldet;
        ungemeldet.reset();
        platform::meldung(begrenzt_meldung(getippt, double(box.value()), &box, min, max),
                          platform::Meldungsart::warnung);
        feld_fokussieren(&box);
    }
    return Tuebernahme::begrenzt;
}

bool bestaetigt(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Focus given by the program, Tab or a mnemonic; not a click, which places
// the cursor, nor the window or a menu handing the focus back.
bool waehlt_text(Qt::FocusReason grund)
{
    return grund == Qt::OtherFocusReason || grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
           grund == Qt::ShortcutFocusReason;
}

// A spin button draws its arrow alone, with neither frame nor margin. Painted
// here: a style sheet saying so builds and polishes a style of its own for
// every button, and the window holds dozens of them.
class Tpfeilknopf : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton o;
        initStyleOption(&o);
        p.drawControl(QStyle::CE_ToolButtonLabel, o);
    }
};

} // namespace

TFSpinEdit::TFSpinEdit(QWidget* owner) : QLineEdit(owner)
{
    setText(QStringLiteral("0"));
    hoch_ = new Tpfeilknopf(this);
    runter_ = new Tpfeilknopf(this);
    for (QToolButton* k : {hoch_, runter_}) {
        k->setFocusPolicy(Qt::NoFocus);
        k->setAutoRepeat(true);
        k->setCursor(Qt::ArrowCursor);
    }
    hoch_->setArrowType(Qt::UpArrow);
    runter_->setArrowType(Qt::DownArrow);
    connect(hoch_, &QToolButton::clicked, this, [this] { hoch_klicken(); });
    connect(runter_, &QToolButton::clicked, this, [this] { runter_klicken(); });
    knoepfe_setzen();
}

TFSpinEdit::~TFSpinEdit() = default;

float TFSpinEdit::Value() const
{
    const auto w = als_single(platform::zahl_lesen(text()));
    return w ? *w : min_;
}

void TFSpinEdit::setValue(float wert)
{
    setText(platform::zahl_fest_als_text(double(wert_begrenzen(wert)), 7, dezimalen_));
}

float TFSpinEdit::wert_begrenzen(float x) const
{
    if (min_ == max_) return x;
    if (x < min_) return min_;
    if (x > max_) return max_;
    return x;
}

bool TFSpinEdit::zeichen_pruefen(QChar k) const
{
    const char16_t u = k.unicode();
    bool ok = QStringLiteral("()*+,-./").contains(k) || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
              k == platform::dezimaltrennzeichen() || (u < 32 && u != 13);
    if (ok && !editor_ && (u >= 32 || u == 8)) ok = false;
    return ok;
}

void TFSpinEdit::hoch_klicken()
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setValue(Value() + schritt_);
    emit OnUpDownClick();
}

void TFSpinEdit::runter_klicken()
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setValue(Value() - schritt_);
    emit OnUpDownClick();
}

void TFSpinEdit::als_abbrechen_markieren(QWidget* knopf) { knopf->setProperty(abbrechen_eigenschaft, true); }

bool TFSpinEdit::standardknopf_klicken()
{
    QWidget* form = window();
    if (!form || form == this) return false;
    bool geklickt = false;
    for (QPushButton* k : form->findChildren<QPushButton*>()) {
        if (k->isDefault() && k->isEnabled()) {
            k->click();
            geklickt = true;
        }
    }
    return geklickt;
}

bool TFSpinEdit::abbrechenknopf_klicken()
{
    QWidget* form = window();
    if (!form || form == this) return false;
    bool geklickt = false;
    for (QAbstractButton* k : form->findChildren<QAbstractButton*>()) {
        if (k->property(abbrechen_eigenschaft).toBool() && k->isEnabled()) {
            k->click();
            geklickt = true;
        }
    }
    if (!geklickt) {
        if (auto* d = qobject_cast<QDialog*>(form)) {
            d->reject();
            geklickt = true;
        }
    }
    return geklickt;
}

void TFSpinEdit::keyPressEvent(QKeyEvent* e)
{
    const int taste = e->key();
    if (taste == Qt::Key_Up || taste == Qt::Key_Down) {
        if (taste == Qt::Key_Up)
            hoch_klicken();
        else
            runter_klicken();
        e->accept();
        return;
    }
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        QWidget* form = window();
        if (form && form != this && form->objectName() != QLatin1String("fTextEditor")) {
            // The default button reads Value: the typed formula is evaluated
            // first. In a dialog the form's exit handler reads the field too,
            // and a value not as typed is shown before OK closes anything.
            if (qobject_cast<QDialog*>(form)) {
                if (uebernehmen(true) == Tuebernahme::wie_getippt) standardknopf_klicken();
            } else {
                verlassen_pruefen();
                standardknopf_klicken();
            }
            e->accept();
            return;
        }
        QApplication::beep();
        e->accept();
        return;
    }
    if (taste == Qt::Key_Escape) {
        abbrechenknopf_klicken();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
        if (!editor_ || isReadOnly()) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (!editor_ && (taste == Qt::Key_Delete || taste == Qt::Key_Backspace)) {
        QApplication::beep();
        e->accept();
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && !(e->modifiers() & Qt::ControlModifier)) {
        for (QChar c : t) {
            if (c.unicode() == 127) continue; // the Delete key, no character
            if (!zeichen_pruefen(c)) {
                QApplication::beep();
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TFSpinEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (waehlt_text(e->reason())) selectAll();
    // Back in the field, the user sees what leaving it made of the text.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) ungemeldet_.reset();
}

void TFSpinEdit::verlassen_pruefen()
{
    if (formel_) {
        const bool bereich = min_ != max_;
        zahleneingabe_pruefen(this, bereich ? double(min_) : -double(FLT_MAX), bereich ? double(max_) : double(FLT_MAX));
    } else {
        const float v = Value();
        if (wert_begrenzen(v) != v) setValue(v);
    }
}

Tuebernahme TFSpinEdit::verlassen_vergleichen(const QString& getippt)
{
    verlassen_pruefen();
    emit verlassen();
    // An empty text is 0, as the check reads it.
    const std::optional<double> w = platform::formel_lesen(getippt.trimmed().isEmpty() ? QStringLiteral("0") : getippt);
    if (!w) return Tuebernahme::keine_zahl;
    // The check keeps four decimals at most, the text Precision, the value single precision.
    const double toleranz = 0.5 * std::pow(10.0, -std::min(dezimalen_, 4)) + std::abs(*w) * 1e-6;
    return std::abs(double(Value()) - *w) <= toleranz ? Tuebernahme::wie_getippt : Tuebernahme::begrenzt;
}

Tuebernahme TFSpinEdit::uebernehmen(bool melden)
{
    if (isReadOnly() || !isEnabled()) return Tuebernahme::wie_getippt;
    QString getippt = text();
    Tuebernahme r = verlassen_vergleichen(getippt);
    if (r == Tuebernahme::wie_getippt && ungemeldet_) {
        r = ungemeldet_art_;
        getippt = *ungemeldet_;
    }
    if (r == Tuebernahme::wie_getippt) return r;
    if (!melden) {
        ungemeldet_ = getippt;
        ungemeldet_art_ = r;
        return r;
    }
    ungemeldet_.reset();
    if (r == Tuebernahme::keine_zahl) {
        keine_zahl_melden(getippt, this);
    } else {
        const bool bereich = formel_ && min_ != max_;
        platform::meldung(begrenzt_meldung(getippt, double(Value()), this,
                                           bereich ? std::optional<double>(min_) : std::nullopt,
                                           bereich ? std::optional<double>(max_) : std::nullopt),
                          platform::Meldungsart::warnung);
    }
    feld_fokussieren(this);
    return r;
}

void TFSpinEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Switching to another program or opening a menu does not leave the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    const QString getippt = text();
    const Tuebernahme r = verlassen_vergleichen(getippt);
    // Told by the form's OK, unless the user comes back to the field first.
    if (r != Tuebernahme::wie_getippt) {
        ungemeldet_ = getippt;
        ungemeldet_art_ = r;
    }
}

void TFSpinEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    knoepfe_setzen();
}

void TFSpinEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menue = createStandardContextMenu();
    if (!editor_) {
        // Paste and cut are the editor's; copying stays possible.
        for (QAction* a : menue->actions()) {
            const QString t = a->text();
            if (a->shortcut() == QKeySequence(QKeySequence::Paste) || a->shortcut() == QKeySequence(QKeySequence::Cut) ||
                t.contains(QLatin1String("Paste"), Qt::CaseInsensitive) || t.contains(QLatin1String("Cut"), Qt::CaseInsensitive) ||
                t.contains(QLatin1String("Einfügen")) || t.contains(QLatin1String("Ausschneiden")))
                a->setEnabled(false);
        }
    }
    menue->exec(e->globalPos());
    delete menue;
}

void TFSpinEdit::knoepfe_setzen()
{
    const int breite = 17;
    const int h = height();
    const int halb = h / 2;
    hoch_->setGeometry(width() - breite - 1, 1, breite, halb - 1);
    runter_->setGeometry(width() - breite - 1, halb, breite, h - halb - 1);
    setTextMargins(0, 0, breite + 2, 0);
}

TZahlfeld::TZahlfeld(QWidget* eltern) : QDoubleSpinBox(eltern)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { ungemeldet_.reset(); });
}

QString TZahlfeld::trenner_angleichen(QString text) const
{
    const QString punkt = locale().decimalPoint();
    if (punkt.size() != 1) return text;
    for (QChar& c : text)
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = punkt.front();
    return text;
}

void TZahlfeld::focusInEvent(QFocusEvent* e)
{
    QDoubleSpinBox::focusInEvent(e);
    if (waehlt_text(e->reason())) selectAll();
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) ungemeldet_.reset();
}

void TZahlfeld::focusOutEvent(QFocusEvent* e)
{
    const QString text = lineEdit()->text();
    const Tuebernahme r = uebernehmen(false);
    QDoubleSpinBox::focusOutEvent(e);
    // A text that is no number stays for the user to mend; OK or apply names it.
    if (r == Tuebernahme::keine_zahl && lineEdit()->text() != text) lineEdit()->setText(text);
}

void TZahlfeld::keyPressEvent(QKeyEvent* e)
{
    // Return takes the text; not as typed, it is shown and told, and goes no
    // further (no default button).
    if (bestaetigt(e) && uebernehmen(true) != Tuebernahme::wie_getippt) {
        e->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(e);
}

Tuebernahme TZahlfeld::uebernehmen(bool melden)
{
    return spinfeld_uebernehmen(*this, lineEdit()->text(), ungemeldet_, melden, decimals(),
                                [this](double w) { setValue(w); });
}

QValidator::State TZahlfeld::validate(QString& text, int& pos) const
{
    Q_UNUSED(pos);
    text = trenner_angleichen(text);
    // Anything may be typed; a number or formula within the range counts at
    // once, so that a preview follows it.
    if (const auto g = spinfeld_lesen(ohne_zusatz(text, prefix(), suffix()), minimum(), maximum(), 0); g && !g->ausserhalb)
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

double TZahlfeld::valueFromText(const QString& text) const
{
    // The value through the program's one reader of typed numbers.
    const auto g = spinfeld_lesen(ohne_zusatz(text, prefix(), suffix()), minimum(), maximum(), 0);
    if (!g) return value();
    const double f = std::pow(10.0, decimals());
    const double r = std::round(g->wert * f) / f;
    return std::isfinite(r) ? r : g->wert;
}

void TZahlfeld::fixup(QString& text) const
{
    // A formula or a number outside the range becomes the value it gives;
    // a text that is no number is left for the user.
    if (spinfeld_lesen(ohne_zusatz(text, prefix(), suffix()), minimum(), maximum(), 0))
        text = prefix() + textFromValue(valueFromText(text)) + suffix();
}

TGanzzahlfeld::TGanzzahlfeld(QWidget* eltern) : QSpinBox(eltern)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { ungemeldet_.reset(); });
}

void TGanzzahlfeld::focusInEvent(QFocusEvent* e)
{
    QSpinBox::focusInEvent(e);
    if (waehlt_text(e->reason())) selectAll();
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) ungemeldet_.reset();
}

void TGanzzahlfeld::focusOutEvent(QFocusEvent* e)
{
    const QString text = lineEdit()->text();
    const Tuebernahme r = uebernehmen(false);
    QSpinBox::focusOutEvent(e);
    if (r == Tuebernahme::keine_zahl && lineEdit()->text() != text) lineEdit()->setText(text);
}

void TGanzzahlfeld::keyPressEvent(QKeyEvent* e)
{
    if (bestaetigt(e) && uebernehmen(true) != Tuebernahme::wie_getippt) {
        e->accept();
        return;
    }
    QSpinBox::keyPressEvent(e);
}

Tuebernahme TGanzzahlfeld::uebernehmen(bool melden)
{
    // A decimal is taken as the nearest whole number, not as a cut.
    return spinfeld_uebernehmen(*this, lineEdit()->text(), ungemeldet_, melden, 0,
                                [this](double w) { setValue(int(std::lround(w))); });
}

QValidator::State TGanzzahlfeld::validate(QString& text, int& pos) const
{
    Q_UNUSED(pos);
    // A whole number or formula within the range counts at once; a decimal
    // when confirmed (fixup).
    if (const auto g = spinfeld_lesen(ohne_zusatz(text, prefix(), suffix()), minimum(), maximum(), 0);
        g && !g->ausserhalb && g->wert == std::floor(g->wert))
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

int TGanzzahlfeld::valueFromText(const QString& text) const
{
    const auto g = spinfeld_lesen(ohne_zusatz(text, prefix(), suffix()), minimum(), maximum(), 0);
    return g ? int(std::lround(g->wert)) : value();
}

void TGanzzahlfeld::fixup(QString& text) const
{
    if (spinfeld_lesen(ohne_zusatz(text, prefix(), suffix()), minimum(), maximum(), 0))
        text = prefix() + textFromValue(valueFromText(text)) + suffix();
}

bool zahlfelder_uebernehmen(QWidget* bereich)
{
    for (QWidget* w : bereich->findChildren<QWidget*>()) {
        auto* feld = dynamic_cast<Tzahlfeldbasis*>(w);
        if (!feld || !w->isEnabled() || !(w == bereich || w->isVisibleTo(bereich))) continue;
        if (feld->uebernehmen(true) != Tuebernahme::wie_getippt) return false;
    }
    return true;
}

void feld_fokussieren(QWidget* feld)
{
    if (!feld) return;
    feld->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(feld))
        e->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(feld))
        s->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(feld); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

void eingabefeld_pruefen(QLineEdit* feld, double min, double max)
{
    const QString t = formel_auswerten(feld->text());
    const auto w = platform::zahl_lesen(t);
    if (!w) {
        feld->setText(QStringLiteral("0"));
        feld_fokussieren(feld);
        return;
    }
    if (*w < min)
        feld->setText(platform::zahl_als_text(min));
    else if (*w > max)
        feld->setText(platform::zahl_als_text(max));
    else
        feld->setText(t.isEmpty() ? QStringLiteral("0") : t);
}

void zahleneingabe_pruefen(TFSpinEdit* feld, double min, double max)
{
    const QString vorher = feld->text();
    const QString t = formel_auswerten(vorher);
    const auto w = als_single(platform::zahl_lesen(t));
    if (!w) {
        feld->setValue(0);
        feld_fokussieren(feld);
    } else if (double(*w) < min) {
        feld->setValue(float(min));
    } else if (double(*w) > max) {
        feld->setValue(float(max));
    } else if (t != vorher) {
        feld->setText(t.isEmpty() ? QStringLiteral("0") : t);
    }
    // Four decimals at most.
    feld->setValue(float(platform::runden_d(double(feld->Value()) * 10000.0) / 10000.0));
}

void kombifeld_pruefen(QComboBox* feld, double min, double max)
{
    const auto w = platform::zahl_lesen(feld->currentText());
    double x = w.value_or(0.0);
    if (x < min) x = min;
    if (x > max) x = max;
    if (feld->isEditable())
        feld->setEditText(platform::zahl_als_text(x));
    else
        feld->setCurrentText(platform::zahl_als_text(x));
    if (!w) feld_fokussieren(feld);
}

} // namespace fenster
