#include "tools/forms/texteditor_form.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/projektdaten.h"
#include "platform/forms/dateidialog.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/textformate.h"

namespace tools {

namespace {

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

double zahl(const QString& t, double ersatz)
{
    bool ok = false;
    QString s = t;
    const double v = s.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? v : ersatz;
}

QString zahltext(double v)
{
    return QString::number(v, 'g', 7).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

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
    cbFontName = new QFontComboBox(this);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontName->setToolTip(QStringLiteral("Schriftart"));
    leiste1->addWidget(cbFontName);
    cbFontSize = new QComboBox(this);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setEditable(true);
    cbFontSize->addItems({"1,8", "2,5", "3,5", "5", "7", "10", "14", "20"});
    cbFontSize->setToolTip(QStringLiteral("Texthöhe in mm"));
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
    SpinEdit3 = new QSpinBox(this);
    SpinEdit3->setObjectName(QStringLiteral("SpinEdit3"));
    SpinEdit3->setRange(1, 10000);
    leiste2->addWidget(SpinEdit3);
    leiste2->addWidget(new QLabel(QStringLiteral("mm"), this));
    leiste2->addWidget(new QLabel(QStringLiteral("Zeilenabstand:"), this));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 255);
    SpinEdit1->setSuffix(QStringLiteral(" %"));
    leiste2->addWidget(SpinEdit1);
    leiste2->addWidget(new QLabel(QStringLiteral("Drehwinkel:"), this));
    textwinkel = new QDoubleSpinBox(this);
    textwinkel->setObjectName(QStringLiteral("textwinkel"));
    textwinkel->setRange(-360, 360);
    textwinkel->setDecimals(1);
    leiste2->addWidget(textwinkel);
    leiste2->addStretch();

    auto* leiste3 = new QHBoxLayout;
    spalte->addLayout(leiste3);
    leiste3->addWidget(new QLabel(QStringLiteral("Platzhalter:"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItem(QStringLiteral("Normaler Text"));
    for (int i = 0; i < model::projektdaten_zeilen; ++i) ComboBox1->addItem(model::projektdaten_bedeutung(i));
    leiste3->addWidget(ComboBox1);
    // Special characters: inserted at the caret.
    for (const char16_t* z : {u"™", u"¹", u"²", u"³", u"±", u"¼", u"½", u"¾", u"Ø", u"°", u"÷", u"®", u"©", u"‰",
                              u"µ", u"€", u"ß", u"~"}) {
        auto* k = new QToolButton(this);
        k->setText(QString::fromUtf16(z));
        leiste3->addWidget(k);
        connect(k, &QToolButton::clicked, this, [this, k] { RichEdit1->insertPlainText(k->text()); });
    }
    leiste3->addStretch();

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(false);
    spalte->addWidget(RichEdit1, 1);

    auto* unten = new QHBoxLayout;
    spalte->addLayout(unten);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    unten->addWidget(Label1, 1);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(false);
    OKBtn->setAutoDefault(false);
    AbbrechenBtn = new QPushButton(QStringLiteral("A&bbrechen"), this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    AbbrechenBtn->setAutoDefault(false);
    unten->addWidget(OKBtn);
    unten->addWidget(AbbrechenBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);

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
        if (QFileInfo(d).suffix().isEmpty()) d += QStringLiteral(".rtf");
        if (!datei_speichern(d))
            platform::fehlermeldung(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(d));
    });
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (beschaeftigt_) return;
        QTextCursor c(RichEdit1->document());
        c.select(QTextCursor::Document);
        QTextCharFormat fmt;
        fmt.setFontFamilies({f.family()});
        c.mergeCharFormat(fmt);
    });
    connect(cbFontSize, &QComboBox::currentTextChanged, this, [this] {
        if (beschaeftigt_) return;
        const double h = std::clamp(zahl(cbFontSize->currentText(), 3.5), 0.1, 1000.0);
        QTextCursor c(RichEdit1->document());
        c.select(QTextCursor::Document);
        QTextCharFormat fmt;
        fmt.setFontPointSize(std::max(1.0, h * pixel_je_mm() * 0.75 * 1.38 / 1.1));
        c.mergeCharFormat(fmt);
    });
    connect(ComboBox1, &QComboBox::activated, this, &TfTextEditor::platzhalter_gewaehlt);
    connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { knoepfe_nachfuehren(); });
    connect(RichEdit1, &QTextEdit::textChanged, this, [this] { zeilen_begrenzen(); });
    resize(760, 420);
}

double TfTextEditor::pixel_je_mm() const
{
    return logicalDpiX() / 25.4;
}

void TfTextEditor::vorbelegen(const Ttexteditordaten& d)
{
    beschaeftigt_ = true;
    cbFontName->setCurrentFont(QFont(d.schrift));
    cbFontSize->setCurrentText(zahltext(std::round(d.hoehe * 100) / 100));
    textwinkel->setValue(d.winkel);
    SpinEdit3->setValue(std::max(1, d.zeilenbreite));
    SpinEdit1->setValue(std::clamp(d.zeilenabstand, 1, 255));
    farbe_ = d.farbe;
    farbe2_ = d.farbe2;
    verlaufscode_ = d.verlaufscode;
    richtung3d_ = d.richtung3d;
    tiefe3d_ = d.tiefe3d;
    spbWordWrap->setChecked(d.format != 4);
    ausrichtung_setzen(d.format == 1 || d.format == 2 ? d.format : 0);
    QTextCharFormat basis;
    basis.setFontFamilies({d.schrift});
    basis.setFontPointSize(std::max(1.0, d.hoehe * pixel_je_mm() * 0.75 * 1.38 / 1.1));
    basis.setForeground(platform::nach_qcolor(d.farbe));
    absaetze_in_dokument(*RichEdit1->document(), d.absaetze, basis);
    RichEdit1->moveCursor(QTextCursor::End);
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
    ausrichtung_setzen(ausrichtung_);
    breite_anpassen();
    knoepfe_nachfuehren();
}

Ttexteditordaten TfTextEditor::ergebnis() const
{
    Ttexteditordaten d;
    d.schrift = cbFontName->currentFont().family();
    d.hoehe = float(std::round(std::clamp(zahl(cbFontSize->currentText(), 3.5), 0.1, 1000.0) * 100) / 100);
    d.winkel = float(textwinkel->value());
    d.zeilenbreite = SpinEdit3->value();
    d.zeilenabstand = SpinEdit1->value();
    d.format = spbWordWrap->isChecked() ? uint8_t(ausrichtung_) : uint8_t(4);
    d.farbe = farbe_;
    d.farbe2 = farbe2_;
    d.verlaufscode = verlaufscode_;
    d.richtung3d = richtung3d_;
    d.tiefe3d = tiefe3d_;
    if (!platzhalter_name_.isEmpty())
        d.absaetze = {{platzhalter_name_, QString(platzhalter_name_.size(), QLatin1Char('0'))}};
    else
        d.absaetze = dokument_in_absaetze(*RichEdit1->document());
    return d;
}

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
}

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
    QTextCursor c(d->findBlockByNumber(model::fliesstext_hoechstzeilen - 1));
    c.movePosition(QTextCursor::EndOfBlock);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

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

void TfTextEditor::breite_anpassen()
{
    const bool umbruch = spbWordWrap->isChecked();
    for (QToolButton* k : {spbAlignLeft, spbAlignMiddle, spbAlignRight}) k->setVisible(umbruch);
    SpinEdit3->setEnabled(umbruch);
    if (umbruch) {
        RichEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
        RichEdit1->setLineWrapColumnOrWidth(int(platform::runden(SpinEdit3->value() * pixel_je_mm())));
    } else {
        RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    }
}

void TfTextEditor::platzhalter_gewaehlt(int zeile)
{
    if (zeile <= 0 || zeile > model::projektdaten_zeilen) {
        platzhalter_name_.clear();
        RichEdit1->setReadOnly(false);
        RichEdit1->clear();
        spbNew->setEnabled(true);
        spbOpen->setEnabled(true);
        ComboBox1->setCurrentIndex(0);
        return;
    }
    platzhalter_name_ = model::projektdaten_name(zeile - 1);
    ComboBox1->setCurrentIndex(zeile);
    RichEdit1->setPlainText(QLatin1Char('$') + model::projektdaten_bedeutung(zeile - 1) + QLatin1Char('$'));
    RichEdit1->setReadOnly(true);
    spbNew->setEnabled(false);
    spbOpen->setEnabled(false);
}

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
    basis.setFontFamilies({cbFontName->currentFont().family()});
    basis.setForeground(platform::nach_qcolor(farbe_));
    platzhalter_gewaehlt(0);
    absaetze_in_dokument(*RichEdit1->document(), absaetze, basis);
    ausrichtung_setzen(ausrichtung_);
    return true;
}

bool TfTextEditor::datei_speichern(const QString& datei)
{
    return textdatei_speichern(datei, dokument_in_absaetze(*RichEdit1->document()));
}

} // namespace tools
