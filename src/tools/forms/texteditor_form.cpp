/*
 * Implements the dialog that edits a text object's paragraphs, font, size, alignment, colours and
 * effects. The caller fills it through vorbelegen and reads the outcome with ergebnis. In between,
 * the character buttons act on the selection, while font, size, colour and alignment apply to the
 * whole document. The document holds the text, but a chosen placeholder replaces it: its name is
 * kept in platzhalter_name_ and the editor becomes read-only. Sizes are in millimetres and are
 * converted to screen points and pixels with the display zoom, so a zoom change must refresh both
 * font size and line width.
 */
#include "tools/forms/texteditor_form.h"
#include "forms/fspin.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLineEdit>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "files/dateiwerte.h"
#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "forms/panel_verlauf.h"
#include "model/programmwerte.h"
#include "model/projektdaten.h"
#include "platform/zahleingabe.h"
#include "platform/canvas.h"
#include "platform/schriftfamilien.h"
#include "forms/dateidialog.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/textformate.h"

namespace tools {

namespace {

// Adds a tool button to a row. The hint is more than a tooltip for the character buttons:
// knoepfe_nachfuehren lists it as the format's name in Label1.
QToolButton* knopf(QWidget* eltern, QLayout* zeile, const char* name, const QString& text, const QString& hinweis,
                   bool umschaltbar)
{
    auto* k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(text);
    k->setToolTip(hinweis);
    k->setCheckable(umschaltbar);
    zeile->addWidget(k);
    return k;
}

// A typed size; an empty box holds none.
std::optional<double> zahl_lesen(const QString& t)
{
    if (t.trimmed().isEmpty()) return std::nullopt;
    return platform::zahl_lesen(t);
}

double zahl(const QString& t, double ersatz) { return zahl_lesen(t).value_or(ersatz); }

// Text heights the editor takes, in mm.
constexpr double kleinste_groesse = 0.1, groesste_groesse = 1000;

// Writes a number with up to seven significant digits, no trailing zeros and a decimal comma, as
// in the size list: 3.5 becomes "3,5" and 5.0 becomes "5".
QString zahltext(double v)
{
    return QString::number(v, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Leaves its painting to a function, so that the dialog can draw the gradient preview with its own
// members. Without a function it stays blank.
class Tvorschaufeld : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> malen;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (malen) malen(p);
    }
};

// The id is what the group's idClicked signal reports, so it carries the meaning of the choice;
// the object name only identifies the button.
QRadioButton* auswahl(const QString& name, const QString& text, QWidget* eltern, QButtonGroup* gruppe, int id)
{
    auto* r = new QRadioButton(text, eltern);
    r->setObjectName(name);
    gruppe->addButton(r, id);
    return r;
}

} // namespace

// Builds the rows from top to bottom, then connects most signals once the widgets they touch
// exist. The dialog is not ready for a text by itself: fonts, size, colours and paragraphs come
// with vorbelegen.
TfTextEditor::TfTextEditor(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("fTextEditor"));
    setWindowTitle(QStringLiteral("Texteditor"));
    auto* spalte = new QVBoxLayout(this);

    auto* leiste1 = new QHBoxLayout;
    spalte->addLayout(leiste1);
    spbNew = knopf(this, leiste1, "spbNew", QStringLiteral("Neu"), QStringLiteral("Neu"), false);
    spbOpen = knopf(this, leiste1, "spbOpen", QStringLiteral("Öffnen"), QStringLiteral("Öffnen"), false);
    spbSave = knopf(this, leiste1, "spbSave", QStringLiteral("Speichern"), QStringLiteral("Speichern"), false);
    spbCut = knopf(this, leiste1, "spbCut", QStringLiteral("Ausschneiden"), QStringLiteral("Ausschneiden"), false);
    spbCopy = knopf(this, leiste1, "spbCopy", QStringLiteral("Kopieren"), QStringLiteral("Kopieren"), false);
    spbPaste = knopf(this, leiste1, "spbPaste", QStringLiteral("Einfügen"), QStringLiteral("Einfügen"), false);
    spbUndo = knopf(this, leiste1, "spbUndo", QStringLiteral("Rückgängig"), QStringLiteral("Rückgängig"), false);
    cbFontName = new QComboBox(this);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontName->setToolTip(QStringLiteral("Schriftart"));
    for (const QString& f : platform::schriftfamilien()) {
        cbFontName->addItem(f);
        cbFontName->setItemData(cbFontName->count() - 1, QFont(f), Qt::FontRole);
    }
    // The font list keeps a modest width whatever the longest font name: at
    // its full width it crowded the size box down to its arrow.
    cbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFontName->setMinimumContentsLength(16);
    leiste1->addWidget(cbFontName);
    cbFontSize = new QComboBox(this);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setEditable(true);
    cbFontSize->addItems({"1,8", "2,5", "3,5", "5", "7", "10", "14", "20"});
    // Return checks the typed size; it adds nothing to the list.
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->setToolTip(QStringLiteral("Texthöhe in mm"));
    // Room for a height such as "12,5".
    cbFontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFontSize->setMinimumContentsLength(5);
    leiste1->addWidget(cbFontSize);
    leiste1->addWidget(new QLabel(QStringLiteral("mm"), this));
    spbBold = knopf(this, leiste1, "spbBold", QStringLiteral("F"), QStringLiteral("Fett"), true);
    spbItalic = knopf(this, leiste1, "spbItalic", QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    spbUnderline = knopf(this, leiste1, "spbUnderline", QStringLiteral("U"), QStringLiteral("Unterstrichen"), true);
    spbstrikeout = knopf(this, leiste1, "spbstrikeout", QStringLiteral("S"), QStringLiteral("Durchgestrichen"), true);
    Spbhoch = knopf(this, leiste1, "Spbhoch", QStringLiteral("x²"), QStringLiteral("Hochgestellt"), true);
    Spbtief = knopf(this, leiste1, "Spbtief", QStringLiteral("x₂"), QStringLiteral("Tiefgestellt"), true);
    spbhintergrund =
        knopf(this, leiste1, "spbhintergrund", QStringLiteral("H"), QStringLiteral("Gefüllter Hintergrund"), true);
    leiste1->addStretch();

    auto* leiste2 = new QHBoxLayout;
    spalte->addLayout(leiste2);
    spbAlignLeft = knopf(this, leiste2, "spbAlignLeft", QStringLiteral("≡◂"), QStringLiteral("Linksbündig"), true);
    spbAlignMiddle = knopf(this, leiste2, "spbAlignMiddle", QStringLiteral("≡"), QStringLiteral("Zentriert"), true);
    spbAlignRight = knopf(this, leiste2, "spbAlignRight", QStringLiteral("▸≡"), QStringLiteral("Rechtsbündig"), true);
    spbWordWrap = knopf(this, leiste2, "spbWordWrap", QStringLiteral("Umbruch"), QStringLiteral("Zeilenumbruch"), true);
    leiste2->addWidget(new QLabel(QStringLiteral("Zeilenbreite:"), this));
    SpinEdit3 = new fenster::TGanzzahlfeld(this);
    SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
    SpinEdit3->setAccessibleName(QStringLiteral("Zeilenbreite"));
    SpinEdit3->setRange(1, 10000);
    leiste2->addWidget(SpinEdit3);
    leiste2->addWidget(new QLabel(QStringLiteral("mm"), this));
    leiste2->addWidget(new QLabel(QStringLiteral("Zeilenabstand:"), this));
    SpinEdit1 = new fenster::TGanzzahlfeld(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setAccessibleName(QStringLiteral("Zeilenabstand"));
    SpinEdit1->setRange(1, 255);
    SpinEdit1->setSuffix(QStringLiteral(" %"));
    leiste2->addWidget(SpinEdit1);
    leiste2->addWidget(new QLabel(QStringLiteral("Drehwinkel:"), this));
    textwinkel = new fenster::TZahlfeld(this);
    textwinkel->setObjectName(QStringLiteral("textwinkel"));
    textwinkel->setAccessibleName(QStringLiteral("Drehwinkel"));
    textwinkel->setRange(-360, 360);
    textwinkel->setDecimals(1);
    leiste2->addWidget(textwinkel);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral("Anzeigegröße"));
    ComboBox2->addItems({"5%", "10%", "25%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "400%", "500 %"});
    {
        // A stored item outside the list shows the text at its size.
        const int z = files::dateiwerte.editorzoom;
        // editorzoom holds a row of the list, not a percentage: row 2 is "25%" and row 5 is
        // "100%". anzeigefaktor uses the same row as an index into texteditor_anzeigefaktoren, so
        // the two lists must keep the same order.
        ComboBox2->setCurrentIndex(z >= 0 && z < ComboBox2->count() ? z : 5);
    }
    leiste2->addWidget(ComboBox2);
    leiste2->addStretch();

    auto* leiste3 = new QHBoxLayout;
    spalte->addLayout(leiste3);
    leiste3->addWidget(new QLabel(QStringLiteral("Platzhalter:"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QStringLiteral("Normaler Text"));
    // Row 0 is the normal text, so entry i of the project data stands in row i + 1;
    // platzhalter_gewaehlt subtracts the 1 again.
    for (int i = 0; i < model::projektdaten_zeilen; ++i) ComboBox1->addItem(model::projektdaten_bedeutung(i));
    leiste3->addWidget(ComboBox1);
    // Special characters: inserted at the caret.
    for (const char16_t* z : {u"™", u"¹", u"²", u"³", u"±", u"¼", u"½", u"¾", u"Ø", u"°", u"÷", u"®", u"©", u"‰",
                              u"µ", u"€", u"ß", u"~"}) {
        auto* k = new QToolButton(this);
        k->setText(QString::fromUtf16(z));
        leiste3->addWidget(k);
        // RichEdit1 is created further down. That works because the lambda reads the member when
        // the button is clicked, not when it is connected.
        connect(k, &QToolButton::clicked, this, [this, k] { RichEdit1->insertPlainText(k->text()); });
    }
    leiste3->addStretch();

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    spalte->addWidget(RichEdit1, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* ausschneiden = PopupMenu1->addAction(QStringLiteral("&Ausschneiden"), RichEdit1, &QTextEdit::cut);
    QAction* kopieren = PopupMenu1->addAction(QStringLiteral("&Kopieren"), RichEdit1, &QTextEdit::copy);
    QAction* einfuegen = PopupMenu1->addAction(QStringLiteral("&Einfügen"), RichEdit1, &QTextEdit::paste);
    QAction* loeschen = PopupMenu1->addAction(QStringLiteral("&Löschen"), this,
                                              [this] { RichEdit1->textCursor().removeSelectedText(); });
    PopupMenu1->addSeparator();
    // Changes the editor's palette alone. The colour is a viewing aid: ergebnis does not return
    // it, and a cancelled choice leaves the palette as it was.
    Hintergrundfarbe1 = PopupMenu1->addAction(QStringLiteral("&Hintergrundfarbe ändern..."), this, [this] {
        QPalette p = RichEdit1->palette();
        if (const auto c =
                fenster::panelanschluesse().farbe_waehlen(platform::von_qcolor(p.color(QPalette::Base)))) {
            p.setColor(QPalette::Base, platform::nach_qcolor(*c));
            RichEdit1->setPalette(p);
        }
    });
    // The entries are brought up to date each time the menu opens. The action pointers are locals
    // of the constructor, so the lambda must copy them instead of referring to them.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [=, this] {
        const bool markiert = RichEdit1->textCursor().hasSelection();
        ausschneiden->setEnabled(markiert && !RichEdit1->isReadOnly());
        kopieren->setEnabled(markiert);
        loeschen->setEnabled(markiert && !RichEdit1->isReadOnly());
        einfuegen->setEnabled(RichEdit1->canPaste());
    });
    connect(RichEdit1, &QTextEdit::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(p)); });

    // Effects: gradient with its preview, 3D direction and depth, the two colours.
    auto* leiste4 = new QHBoxLayout;
    spalte->addLayout(leiste4);
    Verlaufgruppe = new QGroupBox(QStringLiteral("Farbverlauf"), this);
    Verlaufgruppe->setObjectName(QStringLiteral("Verlaufgruppe"));
    {
        auto* g = new QGridLayout(Verlaufgruppe);
        // Two groups keep direction and colour model independent of each other. Radio buttons
        // under one parent exclude one another by default, so without the groups choosing "HLS 1"
        // would clear "Vertikal".
        auto* art = new QButtonGroup(Verlaufgruppe);
        auto* modell = new QButtonGroup(Verlaufgruppe);
        RadioButton12 = auswahl(QStringLiteral("RadioButton12"), QStringLiteral("Ohne"), Verlaufgruppe, art, 0);
        RadioButton13 = auswahl(QStringLiteral("RadioButton13"), QStringLiteral("Horizontal"), Verlaufgruppe, art, 1);
        RadioButton14 = auswahl(QStringLiteral("RadioButton14"), QStringLiteral("Vertikal"), Verlaufgruppe, art, 2);
        vRGB = auswahl(QStringLiteral("vRGB"), QStringLiteral("RGB"), Verlaufgruppe, modell, 0);
        vHLS1 = auswahl(QStringLiteral("vHLS1"), QStringLiteral("HLS 1"), Verlaufgruppe, modell, 1);
        vHLS2 = auswahl(QStringLiteral("vHLS2"), QStringLiteral("HLS 2"), Verlaufgruppe, modell, 2);
        RadioButton12->setChecked(true);
        vRGB->setChecked(true);
        int z = 0;
        for (QRadioButton* r : {RadioButton12, RadioButton13, RadioButton14}) g->addWidget(r, z++, 0);
        z = 0;
        for (QRadioButton* r : {vRGB, vHLS1, vHLS2}) g->addWidget(r, z++, 1);
        // idClicked reports clicks, not setChecked calls. Filling the dialog or resetting a button
        // from code therefore does not run these handlers, and the code that does so must refresh
        // the rest itself.
        connect(art, &QButtonGroup::idClicked, this, [this] { verlauf_gewaehlt(); });
        connect(modell, &QButtonGroup::idClicked, this, [this](int id) {
            // The main window's gradient model follows, as its preview does.
            model::pw.verlauf_hls = id == 0 ? 0 : 1;
            // The two values together encode the choice: RGB gives 0 and 0, "HLS 1" gives 1 and 0,
            // "HLS 2" gives 1 and 1.
            model::pw.verlauf_gegenuhrzeigersinn = id == 2 ? 1 : 0;
            verlaufpaintbox->update();
        });
    }
    leiste4->addWidget(Verlaufgruppe);
    Verlaufspanel = new QWidget(this);
    Verlaufspanel->setObjectName(QStringLiteral("Verlaufspanel"));
    {
        auto* v = new QVBoxLayout(Verlaufspanel);
        v->setContentsMargins(0, 0, 0, 0);
        auto* feld = new Tvorschaufeld(Verlaufspanel);
        feld->malen = [this](QPainter& p) { vorschau_zeichnen(p); };
        verlaufpaintbox = feld;
        verlaufpaintbox->setObjectName(QStringLiteral("verlaufpaintbox"));
        verlaufpaintbox->setToolTip(QStringLiteral("Verlaufsvorschau"));
        verlaufpaintbox->setFixedSize(65, 65);
        v->addWidget(verlaufpaintbox);
    }
    leiste4->addWidget(Verlaufspanel);
    Effekt3dgruppe = new QGroupBox(QStringLiteral("3D-Effekt"), this);
    Effekt3dgruppe->setObjectName(QStringLiteral("Effekt3dgruppe"));
    {
        auto* g = new QGridLayout(Effekt3dgruppe);
        auto* richtungen = new QButtonGroup(Effekt3dgruppe);
        richtung3d[0] = auswahl(QStringLiteral("RadioButton7"), QStringLiteral("ohne"), Effekt3dgruppe, richtungen, 0);
        g->addWidget(richtung3d[0], 0, 0);
        // Direction i stands for (i - 1) * 45 degrees, in two rows of four beside "ohne".
        // Direction 6, for example, is 225° and lands in row 1, column 2. The index is also the
        // stored code.
        for (int i = 1; i <= 8; ++i) {
            richtung3d[size_t(i)] = auswahl(QStringLiteral("Richtung3d_%1").arg(i),
                                            QString::number((i - 1) * 45) + QStringLiteral("°"), Effekt3dgruppe,
                                            richtungen, i);
            g->addWidget(richtung3d[size_t(i)], (i - 1) / 4, 1 + (i - 1) % 4);
        }
        richtung3d[0]->setChecked(true);
        Tiefenlabel = new QLabel(QStringLiteral("Tiefe:"), Effekt3dgruppe);
        SpinEdit2 = new fenster::TGanzzahlfeld(Effekt3dgruppe);
        SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
        SpinEdit2->setAccessibleName(QStringLiteral("Tiefe"));
        SpinEdit2->setRange(0, 255);
        Tiefenprozent = new QLabel(QStringLiteral("%"), Effekt3dgruppe);
        g->addWidget(Tiefenlabel, 2, 1);
        g->addWidget(SpinEdit2, 2, 2);
        g->addWidget(Tiefenprozent, 2, 3);
        connect(richtungen, &QButtonGroup::idClicked, this, [this] { richtung_gewaehlt(); });
    }
    leiste4->addWidget(Effekt3dgruppe);
    {
        auto* farben = new QVBoxLayout;
        primaerfarbe = new fenster::TFarbfeld(QStringLiteral("primaerfarbe"), this);
        primaerfarbe->setToolTip(QStringLiteral("Textfarbe"));
        sekundaerfarbe = new fenster::TFarbfeld(QStringLiteral("sekundaerfarbe"), this);
        sekundaerfarbe->setToolTip(QStringLiteral("Zweite Farbe"));
        for (QWidget* w : {static_cast<QWidget*>(primaerfarbe), static_cast<QWidget*>(sekundaerfarbe)})
            w->setFixedSize(28, 20);
        SpeedButton3 = new QToolButton(this);
        SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
        SpeedButton3->setText(QStringLiteral("⇅"));
        SpeedButton3->setToolTip(QStringLiteral("Farben tauschen"));
        farben->addWidget(primaerfarbe);
        farben->addWidget(SpeedButton3);
        farben->addWidget(sekundaerfarbe);
        farben->addStretch();
        leiste4->addLayout(farben);
        // Takes the colour by reference so that one function serves both fields. If the choice is
        // cancelled, neither the colour nor the text is touched.
        auto waehlen = [this](TColor& ziel) {
            if (const auto c = fenster::panelanschluesse().farbe_waehlen(ziel)) {
                ziel = *c;
                farben_zeigen();
                textfarbe_anwenden();
            }
        };
        connect(primaerfarbe, &fenster::TFarbfeld::geklickt, this, [this, waehlen] { waehlen(farbe_); });
        connect(sekundaerfarbe, &fenster::TFarbfeld::geklickt, this, [this, waehlen] { waehlen(farbe2_); });
        connect(SpeedButton3, &QToolButton::clicked, this, [this] {
            std::swap(farbe_, farbe2_);
            farben_zeigen();
            textfarbe_anwenden();
        });
    }
    leiste4->addStretch();

    auto* unten = new QHBoxLayout;
    spalte->addLayout(unten);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    unten->addWidget(Label1, 1);
    StandardBtn = new QPushButton(QStringLiteral("als &Standard"), this);
    StandardBtn->setObjectName(QStringLiteral("StandardBtn"));
    // No push button here is a default or auto-default one. Otherwise Return in the size box or a
    // number field, which should only confirm the entry, could also press a button and close the
    // dialog.
    StandardBtn->setAutoDefault(false);
    HilfeBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    HilfeBtn->setObjectName(QStringLiteral("HilfeBtn"));
    HilfeBtn->setAutoDefault(false);
    unten->addWidget(StandardBtn);
    unten->addWidget(HilfeBtn);
    // Written at once, so the new defaults remain even if the dialog is cancelled afterwards.
    connect(StandardBtn, &QPushButton::clicked, this, [this] {
        model::pw.standard_schriftname = schrift();
        model::pw.standard_texthoehe = cbFontSize->currentText();
    });
    connect(HilfeBtn, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(512); });
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    AbbrechenBtn = new QPushButton(QStringLiteral("A&bbrechen"), this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    AbbrechenBtn->setAutoDefault(false);
    unten->addWidget(OKBtn);
    unten->addWidget(AbbrechenBtn);
    // If zahlfelder_uebernehmen reports failure, the dialog stays open. The size box is not one of
    // the number fields and needs its own check before accept, as ergebnis reads its text.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (!fenster::zahlfelder_uebernehmen(this)) return;
        // A size typed without leaving the box is checked as on leaving.
        groesse_pruefen();
        accept();
    });
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Connected to clicked rather than toggled: knoepfe_nachfuehren sets these buttons whenever
    // the caret's format changes, and that must not write a format back into the text.
    for (QToolButton* k : {spbBold, spbItalic, spbUnderline, spbstrikeout, Spbhoch, Spbtief, spbhintergrund})
        connect(k, &QToolButton::clicked, this, [this, k] {
            // Raised and lowered exclude each other.
            if (k == Spbhoch && Spbhoch->isChecked()) Spbtief->setChecked(false);
            if (k == Spbtief && Spbtief->isChecked()) Spbhoch->setChecked(false);
            formatknopf_geklickt();
        });
    connect(spbAlignLeft, &QToolButton::clicked, this, [this] { ausrichtung_setzen(0); });
    connect(spbAlignMiddle, &QToolButton::clicked, this, [this] { ausrichtung_setzen(1); });
    connect(spbAlignRight, &QToolButton::clicked, this, [this] { ausrichtung_setzen(2); });
    connect(spbWordWrap, &QToolButton::toggled, this, [this] { breite_anpassen(); });
    connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { breite_anpassen(); });
    connect(spbNew, &QToolButton::clicked, this, [this] { RichEdit1->clear(); });
    connect(spbCut, &QToolButton::clicked, RichEdit1, &QTextEdit::cut);
    connect(spbCopy, &QToolButton::clicked, RichEdit1, &QTextEdit::copy);
    connect(spbPaste, &QToolButton::clicked, RichEdit1, &QTextEdit::paste);
    connect(spbUndo, &QToolButton::clicked, RichEdit1, &QTextEdit::undo);
    connect(RichEdit1, &QTextEdit::selectionChanged, this, [this] { schaltflaechen_aktualisieren(); });
    connect(RichEdit1, &QTextEdit::undoAvailable, this, [this] { schaltflaechen_aktualisieren(); });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { schaltflaechen_aktualisieren(); });
    connect(spbOpen, &QToolButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Öffnen"), QString(),
                           QStringLiteral("Alle unterstützten Formate (*.txt *.rtf);;TextFiles (*.txt);;RichTextFormat "
                                          "(*.rtf);;Alle Dateien (*.*)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QString d = platform::dialog_ausfuehren(dialog, QString());
        if (!d.isEmpty() && !datei_laden(d))
            platform::fehlermeldung(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(d));
    });
    connect(spbSave, &QToolButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Speichern"), QString(),
                           QStringLiteral("Alle unterstützten Formate (*.rtf *.txt);;TextFiles (*.txt);;RichTextFormat "
                                          "(*.rtf);;Alle Dateien (*.*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QString d = platform::dialog_ausfuehren(dialog, QString());
        if (d.isEmpty()) return;
        // A name without an ending gets ".rtf": "brief" is saved as "brief.rtf", while "brief.txt"
        // stays as it is.
        if (QFileInfo(d).suffix().isEmpty()) d += QStringLiteral(".rtf");
        QString grund;
        if (!datei_speichern(d, &grund))
            platform::fehlermeldung(
                QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\n%2").arg(d, grund));
    });
    connect(cbFontName, &QComboBox::currentTextChanged, this, [this] {
        if (beschaeftigt_) return;
        // A separate cursor over the whole document gives every character the font without
        // disturbing the user's selection. Merging changes the family alone, so bold, italic and
        // the other formats survive.
        QTextCursor c(RichEdit1->document());
        c.select(QTextCursor::Document);
        QTextCharFormat fmt;
        fmt.setFontFamilies({schrift()});
        c.mergeCharFormat(fmt);
    });
    connect(cbFontSize, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (beschaeftigt_) return;
        // Runs with every keystroke, so half-typed or empty texts pass through here. Only a
        // readable one is remembered, as groesse_pruefen returns to it when the box is left
        // without a number.
        if (zahl_lesen(t)) letzte_groesse_ = t;
        schriftgroesse_anwenden();
    });
    connect(cbFontSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { groesse_pruefen(); });
    // Font size and line width both contain the zoom factor. Refreshing just one of them would
    // move the line breaks.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        files::dateiwerte.editorzoom = i;
        schriftgroesse_anwenden();
        breite_anpassen();
    });
    // activated reports the user's choices only. With currentIndexChanged, the setCurrentIndex
    // calls inside platzhalter_gewaehlt would start it a second time.
    connect(ComboBox1, &QComboBox::activated, this, &TfTextEditor::platzhalter_gewaehlt);
    connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { knoepfe_nachfuehren(); });
    connect(RichEdit1, &QTextEdit::textChanged, this, [this] { zeilen_begrenzen(); });
    // Return confirms a number and goes back to the text, where the next key belongs.
    for (QAbstractSpinBox* feld : std::initializer_list<QAbstractSpinBox*>{textwinkel, SpinEdit1, SpinEdit2, SpinEdit3})
        if (auto* zeile = feld->findChild<QLineEdit*>())
            connect(zeile, &QLineEdit::returnPressed, this, [this] { RichEdit1->setFocus(Qt::OtherFocusReason); });
    effekte_nachfuehren();
    schaltflaechen_aktualisieren();
    resize(820, 520);
}

void TfTextEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // What is typed at once belongs to the text, not to the first tool button.
    RichEdit1->setFocus(Qt::ActiveWindowFocusReason);
}

// Looks for the font in the list without regard to case, then for the one Qt substitutes, and
// finally takes the first row. The requested name stays in vorgabeschrift_, which schrift()
// returns when no row is selected; once a row is selected, the listed name counts, even if it is a
// substitute.
void TfTextEditor::schrift_waehlen(const QString& name)
{
    vorgabeschrift_ = platform::schriftfamilie(name);
    int i = cbFontName->findText(vorgabeschrift_, Qt::MatchFixedString);
    // A font that is not installed shows the one Qt draws instead.
    if (i < 0)
        i = cbFontName->findText(platform::schriftfamilie(QFontInfo(QFont(vorgabeschrift_)).family()),
                                 Qt::MatchFixedString);
    // An empty list keeps -1, so that no row is selected where none exists.
    cbFontName->setCurrentIndex(i >= 0 || cbFontName->count() == 0 ? i : 0);
}

QString TfTextEditor::schrift() const
{
    return cbFontName->currentIndex() >= 0 ? cbFontName->currentText() : vorgabeschrift_;
}

// At 96 dpi this is 96 / 25.4, about 3.78 pixels per millimetre. The zoom is left out and must be
// multiplied in by the caller.
double TfTextEditor::pixel_je_mm() const
{
    return logicalDpiX() / 25.4;
}

// Loads a text object into the dialog, replacing what was there. While beschaeftigt_ is set, the
// font and size handlers do nothing, so setting those boxes does not reformat the document halfway
// through. Once the text is in, the flag is cleared and alignment, width, buttons and effects are
// brought into line with it.
void TfTextEditor::vorbelegen(const Ttexteditordaten& d)
{
    beschaeftigt_ = true;
    schrift_waehlen(d.schrift);
    // Rounded to hundredths, as ergebnis does, so a stored 3.4999 appears as "3,5".
    cbFontSize->setCurrentText(zahltext(std::round(d.hoehe * 100) / 100));
    letzte_groesse_ = cbFontSize->currentText();
    textwinkel->setValue(d.winkel);
    SpinEdit3->setValue(std::max(1, d.zeilenbreite));
    SpinEdit1->setValue(std::clamp(d.zeilenabstand, 1, 255));
    farbe_ = d.farbe;
    farbe2_ = d.farbe2;
    farben_zeigen();
    // Above 100 the hue runs the other way ("HLS 2"), above 50 it is HLS.
    int v = d.verlaufscode;
    QRadioButton* modell = vRGB;
    // Splits the code that verlaufscode() puts together: 102 is "HLS 2" with a remainder of 2,
    // vertical; 51 is "HLS 1" with 1, horizontal; a plain 1 is RGB, horizontal. A remainder other
    // than 1 or 2 counts as no gradient.
    if (v > 100) {
        modell = vHLS2;
        v -= 100;
    } else if (v > 50) {
        modell = vHLS1;
        v -= 50;
    }
    modell->setChecked(true);
    (v == 2 ? RadioButton14 : v == 1 ? RadioButton13 : RadioButton12)->setChecked(true);
    // The array has no button beyond 8, so a larger stored value falls back to "ohne".
    richtung3d[d.richtung3d <= 8 ? d.richtung3d : 0]->setChecked(true);
    SpinEdit2->setValue(d.tiefe3d);
    // Format 4 means no line wrap. Otherwise 1 is centred and 2 right-aligned, and any other value
    // is shown as left-aligned.
    spbWordWrap->setChecked(d.format != 4);
    ausrichtung_setzen(d.format == 1 || d.format == 2 ? d.format : 0);
    QTextCharFormat basis;
    basis.setFontFamilies({d.schrift});
    basis.setFontPointSize(punktgroesse(d.hoehe));
    basis.setForeground(platform::nach_qcolor(d.farbe));
    absaetze_in_dokument(*RichEdit1->document(), d.absaetze, basis);
    RichEdit1->moveCursor(QTextCursor::End);
    // An empty text has no characters to carry the format, so it is set for the first ones typed.
    if (d.absaetze.empty()) RichEdit1->setCurrentCharFormat(basis);
    RichEdit1->setReadOnly(false);
    platzhalter_name_.clear();
    ComboBox1->setCurrentIndex(0);
    // A text that is a placeholder shows it as such.
    if (d.absaetze.size() == 1)
        for (int i = 0; i < model::projektdaten_gespeichert; ++i)
            if (d.absaetze[0].text == model::projektdaten_name(i)) {
                beschaeftigt_ = false;
                platzhalter_gewaehlt(i + 1);
                beschaeftigt_ = true;
                break;
            }
    beschaeftigt_ = false;
    // Alignment is a property of the paragraphs, and the earlier call merged it into those present
    // then. It is repeated for the ones loaded since.
    ausrichtung_setzen(ausrichtung_);
    breite_anpassen();
    knoepfe_nachfuehren();
    effekte_nachfuehren();
    // Loading the text is nothing the user can take back.
    RichEdit1->document()->clearUndoRedoStacks();
    schaltflaechen_aktualisieren();
}

// Copying needs just a selection; cutting, pasting and undoing also need a writable editor, which
// a chosen placeholder prevents.
void TfTextEditor::schaltflaechen_aktualisieren()
{
    const bool markiert = RichEdit1->textCursor().hasSelection();
    const bool schreibbar = !RichEdit1->isReadOnly();
    spbCut->setEnabled(markiert && schreibbar);
    spbCopy->setEnabled(markiert);
    spbPaste->setEnabled(schreibbar && RichEdit1->canPaste());
    spbUndo->setEnabled(schreibbar && RichEdit1->document()->isUndoAvailable());
}

// Settles the size box when it is left or OK is pressed. A number within 0.1 to 1000 keeps the
// text as typed, one outside is replaced by the nearer limit, so 2000 becomes "1000", and an empty
// or unreadable entry gives way to the last readable one. The result becomes the new fallback.
void TfTextEditor::groesse_pruefen()
{
    const auto w = zahl_lesen(cbFontSize->currentText());
    QString text = letzte_groesse_;
    if (w) {
        const double v = std::clamp(*w, kleinste_groesse, groesste_groesse);
        text = v == *w ? cbFontSize->currentText() : zahltext(v);
    }
    if (text != cbFontSize->currentText()) cbFontSize->setCurrentText(text);
    letzte_groesse_ = cbFontSize->currentText();
}

// Collects the dialog's state into the form vorbelegen accepts. It changes nothing, so the size is
// clamped again here instead of relying on groesse_pruefen having run.
Ttexteditordaten TfTextEditor::ergebnis() const
{
    Ttexteditordaten d;
    d.schrift = schrift();
    // Without a readable size 3.5 mm is taken. The height is limited first and then rounded to
    // hundredths: 3.456 becomes 3.46.
    d.hoehe = float(std::round(std::clamp(zahl(cbFontSize->currentText(), 3.5), kleinste_groesse, groesste_groesse) * 100) / 100);
    d.winkel = float(textwinkel->value());
    d.zeilenbreite = SpinEdit3->value();
    d.zeilenabstand = SpinEdit1->value();
    // Format 4 takes the place of the alignment, so the alignment is not returned when wrapping is
    // off.
    d.format = spbWordWrap->isChecked() ? uint8_t(ausrichtung_) : uint8_t(4);
    d.farbe = farbe_;
    d.farbe2 = farbe2_;
    d.verlaufscode = verlaufscode();
    d.richtung3d = richtung();
    d.tiefe3d = uint8_t(SpinEdit2->value());
    // For a placeholder the editor shows its meaning between dollar signs, but the result must
    // hold its name. The second string has one '0' for each character: a name of five letters gets
    // "00000".
    if (!platzhalter_name_.isEmpty())
        d.absaetze = {{platzhalter_name_, QString(platzhalter_name_.size(), QLatin1Char('0'))}};
    else
        d.absaetze = dokument_in_absaetze(*RichEdit1->document());
    return d;
}

// Builds one style value from the state of all character buttons, not just the one clicked, and
// gives it to the selection and to the text typed next. A selection with mixed formats therefore
// becomes uniform. If raised and lowered were both down, raised would win.
void TfTextEditor::formatknopf_geklickt()
{
    uint8_t stil = 0;
    if (spbBold->isChecked()) stil |= model::stil_fett;
    if (spbItalic->isChecked()) stil |= model::stil_kursiv;
    if (spbUnderline->isChecked()) stil |= model::stil_unterstrichen;
    if (spbstrikeout->isChecked()) stil |= model::stil_durchgestrichen;
    if (spbhintergrund->isChecked()) stil |= model::stil_hintergrund;
    if (Spbhoch->isChecked()) stil |= model::stil_hochgestellt;
    else if (Spbtief->isChecked()) stil |= model::stil_tiefgestellt;
    QTextCursor c = RichEdit1->textCursor();
    if (c.hasSelection()) {
        // Set, not merged: a format switched off must go from the selection.
        c.setCharFormat(zeichenformat_aus_stil(stil, RichEdit1->currentCharFormat()));
        RichEdit1->setTextCursor(c);
    }
    // The next typed characters take the format too.
    RichEdit1->setCurrentCharFormat(zeichenformat_aus_stil(stil, RichEdit1->currentCharFormat()));
    knoepfe_nachfuehren();
    // The filled background decides whether the second colour field is visible, so the effects are
    // refreshed too.
    effekte_nachfuehren();
}

// Packs direction and colour model into one number: 1 or 2 for the direction, plus 50 for "HLS 1"
// or 100 for "HLS 2". Vertical with "HLS 1" gives 52. Without a gradient the code is 0 whatever
// the model.
uint8_t TfTextEditor::verlaufscode() const
{
    const int v = RadioButton13->isChecked() ? 1 : RadioButton14->isChecked() ? 2 : 0;
    if (v == 0) return 0;
    return uint8_t(v + (vHLS1->isChecked() ? 50 : vHLS2->isChecked() ? 100 : 0));
}

uint8_t TfTextEditor::richtung() const
{
    for (size_t i = 1; i < richtung3d.size(); ++i)
        if (richtung3d[i]->isChecked()) return uint8_t(i);
    return 0;
}

// With no valid row selected the text is shown at its own size, factor 1.
double TfTextEditor::anzeigefaktor() const
{
    const int i = ComboBox2->currentIndex();
    return i >= 0 && i < int(texteditor_anzeigefaktoren.size()) ? texteditor_anzeigefaktoren[size_t(i)] : 1.0;
}

// Turns a text height in mm into points for the editor's font. At 96 dpi and factor 1, 3.5 mm is
// about 13.2 pixels, times 1.38 / 1.1 about 16.6, and times 72 / 96 about 12.4 points.
double TfTextEditor::punktgroesse(double hoehe) const
{
    // The editor shows the cell height (× 1.38) of the drawn text.
    const double pixel = std::clamp(hoehe, kleinste_groesse, groesste_groesse) * pixel_je_mm() * 1.38 / 1.1 * anzeigefaktor();
    // A small height at a small zoom comes close to zero, and Qt wants font sizes above it; 0.25
    // is the floor.
    return std::max(0.25, pixel * 72.0 / logicalDpiY());
}

// Gives the whole document one size; merging leaves the other formats alone. The current format is
// merged as well, so that the next typed characters match even in an empty document.
void TfTextEditor::schriftgroesse_anwenden()
{
    QTextCharFormat f;
    f.setFontPointSize(punktgroesse(zahl(cbFontSize->currentText(), 3.5)));
    QTextCursor c(RichEdit1->document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(f);
    RichEdit1->mergeCurrentCharFormat(f);
}

// The editor shows the first colour only. The second appears in its colour field and in the
// gradient preview.
void TfTextEditor::textfarbe_anwenden()
{
    QTextCharFormat f;
    f.setForeground(platform::nach_qcolor(farbe_));
    QTextCursor c(RichEdit1->document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(f);
    RichEdit1->mergeCurrentCharFormat(f);
}

void TfTextEditor::farben_zeigen()
{
    primaerfarbe->setFarbe(platform::farbe_nach_rgb(farbe_));
    sekundaerfarbe->setFarbe(platform::farbe_nach_rgb(farbe2_));
    verlaufpaintbox->update();
}

// Matches the effect controls to the chosen gradient and 3D direction. With one effect chosen, the
// other's box is disabled; with none or both, both stay usable. Preview, depth and second colour
// are visible only where an effect, or the filled background, uses them.
void TfTextEditor::effekte_nachfuehren()
{
    const bool verlauf = !RadioButton12->isChecked();
    const bool effekt3d = richtung() != 0;
    // One effect at a time; a text that brings both may drop either.
    Verlaufgruppe->setEnabled(!effekt3d || verlauf);
    Effekt3dgruppe->setEnabled(!verlauf || effekt3d);
    Verlaufspanel->setVisible(verlauf);
    SpeedButton3->setVisible(verlauf || effekt3d);
    sekundaerfarbe->setVisible(verlauf || effekt3d || spbhintergrund->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(Tiefenlabel), static_cast<QWidget*>(SpinEdit2),
                       static_cast<QWidget*>(Tiefenprozent)})
        w->setVisible(effekt3d);
    spbhintergrund->setVisible(!verlauf);
    verlaufpaintbox->update();
}

// Choosing a gradient switches the 3D effect off. Clearing the background button from code sends
// no clicked signal, so formatknopf_geklickt is called by hand; otherwise the selection and the
// next typed text would keep the background.
void TfTextEditor::verlauf_gewaehlt()
{
    if (!RadioButton12->isChecked()) {
        richtung3d[0]->setChecked(true);
        // The gradient fills the glyphs: no filled background with it.
        if (spbhintergrund->isChecked()) {
            spbhintergrund->setChecked(false);
            formatknopf_geklickt();
        }
    }
    effekte_nachfuehren();
}

// The counterpart of verlauf_gewaehlt: a 3D direction switches the gradient off, while "ohne"
// leaves it alone.
void TfTextEditor::richtung_gewaehlt()
{
    if (richtung() != 0) RadioButton12->setChecked(true);
    effekte_nachfuehren();
}

// Draws one line for each colour returned, as rows for the vertical gradient and as columns for
// the horizontal. The colours are requested for the width in both cases, which also fills the rows
// because the field is square, 65 by 65.
void TfTextEditor::vorschau_zeichnen(QPainter& p)
{
    const int w = verlaufpaintbox->width(), h = verlaufpaintbox->height();
    const auto spalten = fenster::verlaufsspalten(platform::farbe_nach_rgb(farbe_), platform::farbe_nach_rgb(farbe2_),
                                                  w, !vRGB->isChecked(), vHLS2->isChecked());
    const bool senkrecht = RadioButton14->isChecked();
    for (int i = 0; i < int(spalten.size()); ++i) {
        p.setPen(platform::nach_qcolor(spalten[size_t(i)]));
        if (senkrecht) p.drawLine(0, i, h, i);
        else p.drawLine(i, 0, i, h);
    }
}

// Sets the character buttons from the format at the caret and describes it in Label1: bold and
// italic together give "Fett, Kursiv", followed by a dash and the font family; with no format set
// the line begins with "Normal".
void TfTextEditor::knoepfe_nachfuehren()
{
    const uint8_t s = stil_aus_zeichenformat(RichEdit1->currentCharFormat());
    const std::pair<QToolButton*, uint8_t> k[] = {{spbBold, model::stil_fett},
                                                  {spbItalic, model::stil_kursiv},
                                                  {spbUnderline, model::stil_unterstrichen},
                                                  {spbstrikeout, model::stil_durchgestrichen},
                                                  {spbhintergrund, model::stil_hintergrund},
                                                  {Spbhoch, model::stil_hochgestellt},
                                                  {Spbtief, model::stil_tiefgestellt}};
    QStringList namen;
    for (auto [b, bit] : k) {
        b->setChecked(s & bit);
        if (s & bit) namen << b->toolTip();
    }
    Label1->setText((namen.isEmpty() ? QStringLiteral("Normal") : namen.join(QStringLiteral(", "))) +
                    QStringLiteral(" – ") + RichEdit1->currentCharFormat().font().family());
}

void TfTextEditor::zeilen_begrenzen()
{
    QTextDocument* d = RichEdit1->document();
    if (d->blockCount() <= model::fliesstext_hoechstzeilen) return;
    // Selects from the end of the last permitted paragraph to the end of the text, so the
    // paragraph break goes too and exactly the permitted number remains. The removal sends
    // textChanged again, but that second call stops at the count above.
    QTextCursor c(d->findBlockByNumber(model::fliesstext_hoechstzeilen - 1));
    c.movePosition(QTextCursor::EndOfBlock);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

// Aligns all paragraphs and remembers the choice for ergebnis. The three buttons belong to no
// group, so they are set by hand; this also presses a button down again when the user clicks the
// one already chosen.
void TfTextEditor::ausrichtung_setzen(int a)
{
    ausrichtung_ = a;
    spbAlignLeft->setChecked(a == 0);
    spbAlignMiddle->setChecked(a == 1);
    spbAlignRight->setChecked(a == 2);
    QTextCursor c(RichEdit1->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat b;
    b.setAlignment(a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft);
    c.mergeBlockFormat(b);
}

// Shows the line breaks at the text's real width. With 100 mm, 96 dpi and factor 1 the lines wrap
// at 378 pixels. Without wrapping neither width nor alignment has a use, so their controls are
// disabled or hidden.
void TfTextEditor::breite_anpassen()
{
    const bool umbruch = spbWordWrap->isChecked();
    for (QToolButton* k : {spbAlignLeft, spbAlignMiddle, spbAlignRight}) k->setVisible(umbruch);
    SpinEdit3->setEnabled(umbruch);
    if (umbruch) {
        RichEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
        RichEdit1->setLineWrapColumnOrWidth(
            int(platform::runden(SpinEdit3->value() * pixel_je_mm() * anzeigefaktor())));
    } else {
        RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    }
}

// Switches between free text and a placeholder by the row in ComboBox1. Row 0, or one outside the
// list, empties the editor and makes it writable again; the previous text is not kept. Any other
// row shows the meaning as a read-only text and blocks "Neu" and "Öffnen", which would change it
// from code despite the read-only state.
void TfTextEditor::platzhalter_gewaehlt(int zeile)
{
    if (zeile <= 0 || zeile > model::projektdaten_zeilen) {
        platzhalter_name_.clear();
        RichEdit1->setReadOnly(false);
        RichEdit1->clear();
        spbNew->setEnabled(true);
        spbOpen->setEnabled(true);
        ComboBox1->setCurrentIndex(0);
        schaltflaechen_aktualisieren();
        return;
    }
    platzhalter_name_ = model::projektdaten_name(zeile - 1);
    ComboBox1->setCurrentIndex(zeile);
    RichEdit1->setPlainText(QLatin1Char('$') + model::projektdaten_bedeutung(zeile - 1) + QLatin1Char('$'));
    RichEdit1->setReadOnly(true);
    spbNew->setEnabled(false);
    spbOpen->setEnabled(false);
    schaltflaechen_aktualisieren();
}

// Replaces the text with a file's paragraphs. If reading fails it returns false before touching
// the document; a file with too many lines is still loaded, after a warning.
bool TfTextEditor::datei_laden(const QString& datei)
{
    std::vector<model::Ttextzeile> absaetze;
    bool abgeschnitten = false;
    if (!textdatei_laden(datei, absaetze, abgeschnitten)) return false;
    if (abgeschnitten)
        platform::warnung(
            QStringLiteral("Achtung: Es werden nur bis zu %1 Zeilen unterstützt.").arg(model::fliesstext_hoechstzeilen));
    // Straight into the document: the clipboard stays the user's.
    QTextCharFormat basis = RichEdit1->currentCharFormat();
    basis.setFontFamilies({schrift()});
    basis.setForeground(platform::nach_qcolor(farbe_));
    // Leaves placeholder mode and empties the document. The basic format is taken before this, so
    // that the loaded text starts from the format in use until now, with the dialog's font and
    // colour.
    platzhalter_gewaehlt(0);
    absaetze_in_dokument(*RichEdit1->document(), absaetze, basis);
    ausrichtung_setzen(ausrichtung_);
    return true;
}

// Passes on the paragraphs alone; the values of the other controls, such as line spacing, angle
// and effects, are not handed over. grund is passed through for the caller's error message.
bool TfTextEditor::datei_speichern(const QString& datei, QString* grund)
{
    return textdatei_speichern(datei, dokument_in_absaetze(*RichEdit1->document()), grund);
}

} // namespace tools
