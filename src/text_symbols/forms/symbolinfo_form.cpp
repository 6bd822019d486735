/*
 * Builds the symbol information dialog and ties its widgets to one shared state object. Typing
 * writes straight into the state, while buttons and the mask list call a state method and then
 * reload the widgets through aus_zustand(). During that reload fuellt_ blocks the text handlers,
 * so loading is not mistaken for typing. Errors are left in the state as text and shown by
 * fehler_melden(). The dialog has two modes, filling in values and editing a mask, and it can be
 * left only when the state allows it.
 */
#include "text_symbols/forms/symbolinfo_form.h"
#include "forms/fspin.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/oberflaeche.h"
#include "text_symbols/symbolinfo.h"

using symbole::symbolinfo;

TSymbolinfo::TSymbolinfo(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Symbolinfo"));
    setWindowTitle(QStringLiteral("Symbolinformationen"));
    // fromUserInput() completes what was typed: a bare host name gets the http scheme and is
    // opened, while an absolute local path becomes a file URL and is dropped without a message.
    adresse_oeffnen = [](const QString& adresse) {
        // Only web addresses go to the shell: a value is outside input.
        const QUrl url = QUrl::fromUserInput(adresse);
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    };
    auto* spalte = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    spalte->addLayout(raster);
    // These captions only last until the first aus_zustand(), which replaces them with the state's
    // texts.
    const char* captions[] = {"Bezeichnung:", "Beschreibung:", "Material:", "Gewicht:", "Preis:", "", "", "", "", ""};
    for (int i = 0; i < 10; ++i) {
        auto* l = new QLabel(this);
        // Labels of a mask file as plain text: rich text would load what they name.
        l->setTextFormat(Qt::PlainText);
        l->setText(QString::fromUtf8(captions[i]));
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* le = new QLineEdit(this);
        // Row 0 has the value field Edit1 and the label editor Edit11, row 9 has Edit10 and
        // Edit20; the mask name further down continues with Edit21.
        le->setObjectName(QStringLiteral("Edit%1").arg(i + 11));
        le->hide();
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        auto* w = new QToolButton(this);
        w->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        w->setToolTip(QStringLiteral("Webseite aufrufen"));
        w->setText(QStringLiteral("…"));
        w->hide();
        raster->addWidget(l, i, 0);
        // Label and label editor share one grid cell. aus_zustand() shows exactly one of them,
        // depending on maske_bearbeiten.
        raster->addWidget(le, i, 0);
        raster->addWidget(e, i, 1);
        raster->addWidget(w, i, 2);
        labels_[size_t(i)] = l;
        labeleditoren_[size_t(i)] = le;
        werte_[size_t(i)] = e;
        webknoepfe_[size_t(i)] = w;
        connect(e, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            // setText() emits textChanged too, so the fills in aus_zustand() have to be filtered
            // out here.
            if (fuellt_) return;
            symbolinfo().werte[size_t(i)] = t;
            // Whether the web button shows is asked again after each change, once the new text is
            // in the state.
            webknoepfe_[size_t(i)]->setVisible(symbolinfo().webknopf_sichtbar(i));
        });
        connect(le, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            if (fuellt_) return;
            symbolinfo().labeleditoren[size_t(i)] = t;
            // The new label must be stored before this call; afterwards wert_sichtbar says whether
            // the row still shows its value field.
            symbolinfo().labeleditor_geaendert(i);
            werte_[size_t(i)]->setVisible(symbolinfo().wert_sichtbar[size_t(i)]);
        });
        connect(w, &QToolButton::clicked, this, [this, i] {
            if (adresse_oeffnen) adresse_oeffnen(werte_[size_t(i)]->text());
        });
    }

    auto* maskenzeile = new QHBoxLayout;
    masken_ = new QComboBox(this);
    masken_->setObjectName(QStringLiteral("ComboBox3"));
    masken_->setToolTip(QStringLiteral("Eingabemasken"));
    maskenname_ = new QLineEdit(this);
    maskenname_->setObjectName(QStringLiteral("Edit21"));
    maskenname_->hide();
    anpassen_ = new QPushButton(QStringLiteral("Maske anpassen"), this);
    anpassen_->setObjectName(QStringLiteral("Button3"));
    speichern_ = new QPushButton(QStringLiteral("Maske speichern"), this);
    speichern_->setObjectName(QStringLiteral("Button5"));
    speichern_->hide();
    maskenzeile->addWidget(masken_, 1);
    maskenzeile->addWidget(maskenname_, 1);
    maskenzeile->addWidget(anpassen_);
    maskenzeile->addWidget(speichern_);
    spalte->addLayout(maskenzeile);

    auto* knoepfe = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("Button1"));
    ok_->setDefault(true);
    abbrechen_ = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen_->setObjectName(QStringLiteral("Button2"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button4"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen_);
    knoepfe->addWidget(hilfe);
    spalte->addLayout(knoepfe);
    pfad_ = new QLabel(this);
    pfad_->setObjectName(QStringLiteral("Panel1"));
    pfad_->setTextFormat(Qt::PlainText);
    pfad_->setFrameShape(QFrame::Panel);
    spalte->addWidget(pfad_);

    connect(masken_, &QComboBox::activated, this, [this](int index) {
        symbolinfo().maske_waehlen(index);
        fehler_melden();
        // The combo box already shows the entry the user picked. Reloading sets it to the mask the
        // state really holds, also after an error.
        aus_zustand();
    });
    connect(maskenname_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (fuellt_) return;
        symbolinfo().maskenname = t;
        speichern_->setEnabled(symbolinfo().speichern_moeglich());
    });
    connect(anpassen_, &QPushButton::clicked, this, [this] {
        symbolinfo().maske_anpassen();
        // The name field is hidden outside mask editing, so the reload that shows it comes before
        // the focus call.
        aus_zustand();
        if (symbolinfo().maskenname.isEmpty()) maskenname_->setPlaceholderText(QStringLiteral("Name der neuen Maske"));
        fenster::feld_fokussieren(maskenname_);
    });
    connect(speichern_, &QPushButton::clicked, this, [this] {
        symbolinfo().maske_speichern();
        fehler_melden();
        aus_zustand();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // When ok() returns false the dialog stays open with the entries kept, and the error text,
        // if there is one, is shown.
        if (!symbolinfo().ok()) {
            fehler_melden();
            return;
        }
        accept();
    });
    // Connected to the override below, so the button passes the same check as Escape.
    connect(abbrechen_, &QPushButton::clicked, this, &TSymbolinfo::reject);
    connect(hilfe, &QPushButton::clicked, this, [] {
        if (auto& h = platform::oberflaeche().hilfe_zeigen) h(10501);
    });
}

// The order matters: anzeigen() prepares the state, aus_zustand() copies it into the widgets, and
// only then is an error from loading reported. The path label is set here alone, since
// aus_zustand() does not touch it.
void TSymbolinfo::vorbereiten()
{
    symbolinfo().anzeigen();
    aus_zustand();
    pfad_->setText(symbole::symbolinfowerte.symbolinfo_datei);
    fehler_melden();
}

// Returns the result of exec(): QDialog::Accepted after a successful OK, QDialog::Rejected after
// cancelling.
int TSymbolinfo::zeigen()
{
    vorbereiten();
    return exec();
}

void TSymbolinfo::fehler_melden()
{
    auto& s = symbolinfo();
    if (s.fehler.isEmpty()) return;
    // The text is copied and cleared before the message appears, so one error is reported once,
    // even if another handler gets here while the message is open.
    const QString text = s.fehler;
    s.fehler.clear();
    platform::meldung(text, platform::Meldungsart::fehler);
}

void TSymbolinfo::aus_zustand()
{
    const auto& s = symbolinfo();
    // Must stay set until the last field is filled. Otherwise loading the label editors would run
    // labeleditor_geaendert() for texts nobody typed.
    fuellt_ = true;
    for (int i = 0; i < 10; ++i) {
        labels_[size_t(i)]->setText(s.beschriftungen[size_t(i)]);
        labels_[size_t(i)]->setVisible(!s.maske_bearbeiten);
        labeleditoren_[size_t(i)]->setText(s.labeleditoren[size_t(i)]);
        labeleditoren_[size_t(i)]->setVisible(s.maske_bearbeiten);
        werte_[size_t(i)]->setText(s.werte[size_t(i)]);
        werte_[size_t(i)]->setVisible(s.wert_sichtbar[size_t(i)]);
        webknoepfe_[size_t(i)]->setVisible(s.webknopf_sichtbar(i));
    }
    masken_->clear();
    masken_->addItems(s.masken);
    // clear() has dropped the selection, so it is restored last. This does not call
    // maske_waehlen(), because activated is emitted for user choices only.
    masken_->setCurrentIndex(s.maske);
    maskenname_->setText(s.maskenname);
    maskenname_->setVisible(s.maske_bearbeiten);
    speichern_->setVisible(s.maske_bearbeiten);
    // Set explicitly, because the handler that normally updates this button is blocked during the
    // fill.
    speichern_->setEnabled(s.speichern_moeglich());
    anpassen_->setVisible(!s.maske_bearbeiten);
    // While a mask is being edited the dialog can be neither confirmed nor cancelled by button;
    // both return once maske_bearbeiten is false.
    ok_->setEnabled(!s.maske_bearbeiten);
    abbrechen_->setEnabled(!s.maske_bearbeiten);
    fuellt_ = false;
}

void TSymbolinfo::closeEvent(QCloseEvent* e)
{
    // A refused close has to ignore the event, or the window would close anyway. When allowed,
    // QDialog::closeEvent() calls reject() on a visible dialog, so darf_schliessen() is asked a
    // second time there.
    if (!symbolinfo().darf_schliessen()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TSymbolinfo::reject()
{
    // Escape and the close box while a mask is edited are refused.
    if (!symbolinfo().darf_schliessen()) return;
    QDialog::reject();
}
