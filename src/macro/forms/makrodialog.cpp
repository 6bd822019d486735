/*
 * Builds a window from a macro's dialog definition and hands back what the user left in it. The
 * constructor goes through the elements in order, makes a widget for each and appends those that
 * hold input to a list of their kind, so results come in the order of definition. Clicks that end
 * the dialog meet in knopf_geklickt, which reads those lists into ergebnis_ and accepts.
 * makrodialog_zeigen runs the whole as one modal call. Closed in another way, the dialog returns
 * ergebnis_ as it was first constructed.
 */
#include "macro/forms/makrodialog.h"
#include "forms/fspin.h"
#include "platform/oberflaeche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

namespace makro {

namespace {

// A picture that ends the dialog when clicked (IMAGEBUTTON).
class Tbildknopf : public QLabel {
public:
    using QLabel::QLabel;
    // Stays empty for a plain picture, which then ignores clicks.
    std::function<void()> geklickt;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        // Reacts to the press of the left button, not to its release.
        if (geklickt && e->button() == Qt::LeftButton) geklickt();
    }
};

// Items of an image list box: a bitmap 6 pixels in from the corner on the
// selection colour or the button face, no text.
class Tbildlistenzeichner : public QStyledItemDelegate {
public:
    Tbildlistenzeichner(int hoehe, QObject* eltern) : QStyledItemDelegate(eltern), hoehe_(hoehe) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const bool gewaehlt = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, o.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Button));
        const QString datei = i.data(Qt::UserRole).toString();
        // A missing file or one that is no readable picture leaves the bare background, so the row
        // still shows whether it is selected. The file is read again at each painting.
        if (!datei.isEmpty() && QFileInfo(datei).isFile()) {
            const QImage bild(datei);
            if (!bild.isNull()) p->drawImage(o.rect.topLeft() + QPoint(6, 6), bild);
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // The height is the one the macro gave for its items; the width comes from the base class.
        return {QStyledItemDelegate::sizeHint(o, i).width(), hoehe_};
    }

private:
    int hoehe_;
};

void platzieren(QWidget* w, const Tsteuerelement& e)
{
    // A negative width or height stands for the widget's own size hint, while 0 is taken as it is.
    // With breite -1 and hoehe 25 the widget gets its hinted width and 25 pixels of height.
    const QSize eigen = w->sizeHint();
    w->setGeometry(e.x, e.y, e.breite >= 0 ? e.breite : eigen.width(), e.hoehe >= 0 ? e.hoehe : eigen.height());
}

void farbe_setzen(QWidget* w, TColor farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::nach_qcolor(farbe));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPixmap bild_laden(const QString& datei) { return datei.isEmpty() ? QPixmap() : QPixmap(datei); }

} // namespace

TMakrodialog::TMakrodialog(const Tdialogdefinition& d, QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Makrodialog"));
    setWindowTitle(d.titel);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A size of zero or less in the definition still gives a window of at least 1 by 1 pixel.
    setFixedSize(std::max(d.breite, 1), std::max(d.hoehe, 1));
    QFont schrift = font();
    // Set before the controls are made: they inherit this font, and the widths of radio buttons
    // and check boxes are measured with it below.
    schrift.setPixelSize(12);
    setFont(schrift);
    farbe_setzen(this, d.farbe);

    auto* radiogruppe = new QButtonGroup(this); // all radio buttons of a dialog form one group
    for (const Tsteuerelement& e : d.elemente) {
        const QString nummer = QString::number(e.nummer);
        switch (e.art) {
        case Tsteuerart::label: {
            // Plain text: a label in rich text would load whatever an <img> names.
            auto* l = new QLabel(this);
            l->setTextFormat(Qt::PlainText);
            l->setText(e.text);
            l->setObjectName(QStringLiteral("Label") + nummer);
            // A label takes the size of its text; the width and height of the definition do not
            // count here.
            l->adjustSize();
            l->move(e.x, e.y);
            break;
        }
        case Tsteuerart::button: {
            auto* b = new QPushButton(e.text, this);
            b->setObjectName(QStringLiteral("Button") + nummer);
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an
            // edit field would then click one and end the dialog.
            b->setAutoDefault(false);
            platzieren(b, e);
            // The number is captured by value, as e refers into the definition and the click comes
            // long after this loop.
            connect(b, &QPushButton::clicked, this, [this, n = e.nummer] { knopf_geklickt(n, 0); });
            break;
        }
        case Tsteuerart::hilfeknopf: {
            auto* b = new QPushButton(e.text, this);
            b->setObjectName(QStringLiteral("Hilfeknopf"));
            b->setAutoDefault(false);
            platzieren(b, e);
            // Opens a help document of the macro's folder with its program (a
            // failure to start it stays silent); anything else is refused
            // with the reason, and the dialog stays open either way.
            connect(b, &QPushButton::clicked, this, [datei = e.datei, ordner = e.ordner] {
                QString grund;
                const QString pfad = hilfedatei_pruefen(ordner, datei, &grund);
                if (pfad.isEmpty())
                    platform::meldung(grund, platform::Meldungsart::warnung);
                else
                    QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
            });
            break;
        }
        case Tsteuerart::radiobutton: {
            auto* r = new QRadioButton(e.text, this);
            r->setObjectName(QStringLiteral("RadioButton") + nummer);
            r->setChecked(e.markiert);
            radiogruppe->addButton(r, e.nummer);
            Tsteuerelement g = e;
            // Text width plus 20 pixels replaces the width of the definition: a text of 80 pixels
            // gives a control of 100. The copy g is needed because e is const.
            g.breite = r->fontMetrics().horizontalAdvance(e.text) + 20;
            platzieren(r, g);
            radioknoepfe_ << r;
            break;
        }
        case Tsteuerart::checkbox: {
            auto* c = new QCheckBox(e.text, this);
            c->setObjectName(QStringLiteral("CheckBox") + nummer);
            c->setChecked(e.markiert);
            Tsteuerelement g = e;
            g.breite = c->fontMetrics().horizontalAdvance(e.text) + 20;
            platzieren(c, g);
            checks_ << c;
            break;
        }
        case Tsteuerart::edit: {
            auto* t = new QLineEdit(e.text, this);
            t->setObjectName(QStringLiteral("Edit") + nummer);
            platzieren(t, e);
            edits_ << t;
            break;
        }
        case Tsteuerart::spinedit: {
            auto* s = new fenster::TZahlfeld(this);
            s->setObjectName(QStringLiteral("SpinEdit") + nummer);
            // Decimals come before range and value, since the spin box rounds both to them. With
            // Qt's default of two decimals 1.234 would become 1.23.
            s->setDecimals(e.nachkommastellen);
            s->setSingleStep(e.schrittweite);
            if (e.minimum == e.maximum) {
                // Equal limits mean no limits.
                s->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
            } else {
                s->setRange(e.minimum, e.maximum);
            }
            // Comes after the range, which clamps the value: under Qt's default maximum of 99.99 a
            // value of 150 would be cut.
            s->setValue(e.wert);
            platzieren(s, e);
            spinedits_ << s;
            break;
        }
        case Tsteuerart::combobox: {
            auto* c = new QComboBox(this);
            c->setObjectName(QStringLiteral("ComboBox") + nummer);
            c->addItems(e.eintraege);
            // auswahl counts from 0 and -1 selects nothing. It is set after the entries, as adding
            // the first one selects it.
            c->setCurrentIndex(e.auswahl);
            platzieren(c, e);
            comboboxen_ << c;
            break;
        }
        case Tsteuerart::listbox:
        case Tsteuerart::imagelistbox: {
            auto* l = new QListWidget(this);
            l->setObjectName(QStringLiteral("ListBox") + nummer);
            if (e.art == Tsteuerart::listbox) {
                l->addItems(e.eintraege);
            } else {
                l->setItemDelegate(new Tbildlistenzeichner(e.eintragshoehe, l));
                for (const QString& datei : e.eintraege) {
                    auto* i = new QListWidgetItem(l);
                    // The item carries the file name as data and no text; Tbildlistenzeichner
                    // reads it from the same role.
                    i->setData(Qt::UserRole, datei);
                }
                // With a button number, a click on an item ends the dialog as that button would;
                // with 0 the list merely holds a selection.
                if (e.knopfnummer != 0)
                    connect(l, &QListWidget::itemClicked, this, [this, k = e.knopfnummer] { knopf_geklickt(k, 0); });
            }
            l->setCurrentRow(e.auswahl);
            platzieren(l, e);
            listboxen_ << l;
            break;
        }
        case Tsteuerart::radiogroup: {
            auto* g = new QGroupBox(e.text, this);
            g->setObjectName(QStringLiteral("RadioGroup") + nummer);
            auto* layout = new QVBoxLayout(g);
            // A group of its own keeps these buttons independent of the dialog's loose radio
            // buttons and of other radio groups.
            auto* gruppe = new QButtonGroup(g);
            for (int i = 0; i < e.eintraege.size(); ++i) {
                auto* r = new QRadioButton(e.eintraege[i], g);
                layout->addWidget(r);
                // Ids from 1 let checkedId serve as the result directly; its -1 for no choice
                // becomes 0 in knopf_geklickt.
                gruppe->addButton(r, i + 1);
                r->setChecked(i == e.auswahl);
            }
            platzieren(g, e);
            radiogroups_ << gruppe;
            break;
        }
        case Tsteuerart::image:
        case Tsteuerart::imagebutton: {
            auto* b = new Tbildknopf(this);
            b->setObjectName((e.art == Tsteuerart::image ? QStringLiteral("Image") : QStringLiteral("ImageButton")) +
                             nummer);
            b->setPixmap(bild_laden(e.datei));
            b->setScaledContents(e.strecken);
            b->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            platzieren(b, e);
            // The picture's number goes in as the second argument with button number 0, so the
            // macro can tell both kinds apart.
            if (e.art == Tsteuerart::imagebutton) b->geklickt = [this, n = e.nummer] { knopf_geklickt(0, n); };
            break;
        }
        default: break;
        }
    }
    // Labels, radio buttons and check boxes take the dialog colour from the form.
}

void TMakrodialog::knopf_geklickt(int knopf, int bildknopf)
{
    // When the number fields do not accept their input, the dialog stays open and ergebnis_ is
    // left as it was.
    if (!fenster::zahlfelder_uebernehmen(this)) return;
    Tdialogergebnis& e = ergebnis_;
    e = Tdialogergebnis{};
    e.durch_knopf = true;
    e.knopf = knopf;
    e.bildknopf = bildknopf;
    for (int i = int(radioknoepfe_.size()) - 1; i >= 0; --i)
        if (radioknoepfe_[i]->isChecked()) {
            // The result is the place among the radio buttons, counted from 1, not the button's
            // own number: the third one defined gives 3.
            e.radioknopf = i + 1;
            break;
        }
    for (auto* t : edits_) e.edits.push_back(t->text());
    for (auto* s : spinedits_) e.spinedits.push_back(s->value());
    for (auto* c : checks_) e.checks.push_back(c->isChecked());
    // Qt's -1 for no selection becomes 0 and the first entry 1, the same counting as for the list
    // boxes below.
    for (auto* c : comboboxen_) e.comboboxen.push_back(c->currentIndex() + 1);
    // The item shown selected: the list's current row is set to the first
    // item when it takes the focus, even with no item selected.
    for (auto* l : listboxen_) {
        const auto gewaehlt = l->selectedItems();
        e.listboxen.push_back(gewaehlt.isEmpty() ? 0 : l->row(gewaehlt.first()) + 1);
    }
    for (auto* g : radiogroups_) e.radiogroups.push_back(std::max(g->checkedId(), 0));
    accept();
}

Tdialogergebnis makrodialog_zeigen(const Tdialogdefinition& d, QWidget* eltern)
{
    TMakrodialog dialog(d, eltern);
    dialog.exec();
    // Returned as a copy, since ergebnis() refers into the dialog that ends with this function.
    return dialog.ergebnis();
}

} // namespace makro
