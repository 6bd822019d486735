#include "forms/fspin.h"

#include "platform/inidatei_zahlen.h"
#include "platform/system.h"
#include "platform/zahleingabe.h"
#include "platform/zahlen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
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
            // The default button reads Value: the typed formula is evaluated first.
            verlassen_pruefen();
            standardknopf_klicken();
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

void TFSpinEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Switching to another program or opening a menu does not leave the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    verlassen_pruefen();
    emit verlassen();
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
}

QValidator::State TZahlfeld::validate(QString& text, int& pos) const
{
    text = trenner_angleichen(text);
    return QDoubleSpinBox::validate(text, pos);
}

double TZahlfeld::valueFromText(const QString& text) const
{
    // The value through the program's one reader of typed numbers.
    QString kern = text;
    if (!prefix().isEmpty() && kern.startsWith(prefix())) kern.remove(0, prefix().size());
    if (!suffix().isEmpty() && kern.endsWith(suffix())) kern.chop(suffix().size());
    if (!kern.trimmed().isEmpty())
        if (const auto w = platform::zahl_lesen(kern)) return *w;
    return QDoubleSpinBox::valueFromText(trenner_angleichen(text));
}

void TZahlfeld::fixup(QString& text) const
{
    text = trenner_angleichen(text);
    QDoubleSpinBox::fixup(text);
}

std::optional<double> TGanzzahlfeld::dezimalzahl(const QString& text) const
{
    QString kern = text;
    if (!prefix().isEmpty() && kern.startsWith(prefix())) kern.remove(0, prefix().size());
    if (!suffix().isEmpty() && kern.endsWith(suffix())) kern.chop(suffix().size());
    kern = kern.trimmed();
    if (!kern.contains(QLatin1Char('.')) && !kern.contains(QLatin1Char(','))) return std::nullopt;
    if (const auto d = platform::zahl_lesen(kern)) return d;
    // Still being typed: "12." or "-.".
    if (kern == QLatin1String(".") || kern == QLatin1String("-.")) return 0.0;
    return std::nullopt;
}

void TGanzzahlfeld::focusInEvent(QFocusEvent* e)
{
    QSpinBox::focusInEvent(e);
    if (waehlt_text(e->reason())) selectAll();
}

QValidator::State TGanzzahlfeld::validate(QString& text, int& pos) const
{
    // A decimal stays while it is typed; confirming rounds and clamps it
    // (fixup).
    if (dezimalzahl(text)) return QValidator::Intermediate;
    return QSpinBox::validate(text, pos);
}

int TGanzzahlfeld::valueFromText(const QString& text) const
{
    if (const auto d = dezimalzahl(text)) return std::clamp(int(std::lround(*d)), minimum(), maximum());
    return QSpinBox::valueFromText(text);
}

void TGanzzahlfeld::fixup(QString& text) const
{
    if (const auto d = dezimalzahl(text)) {
        text = textFromValue(std::clamp(int(std::lround(*d)), minimum(), maximum()));
        text = prefix() + text + suffix();
        return;
    }
    QSpinBox::fixup(text);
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
