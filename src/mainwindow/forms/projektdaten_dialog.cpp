/*
 * Shows the drawing's stored information on four tabs and writes it back on OK. The constructor
 * creates numbered fields and only then places them on the tabs; the numbers match the arrays of
 * model::Tprojektdaten_felder, which carries the data both ways. showEvent fills that structure
 * from the model and copies it into the widgets, while Button1Click takes the opposite path.
 * Between the two the typed text lives in the widgets alone, so cancelling has nothing to undo.
 */
#include "mainwindow/forms/projektdaten_dialog.h"

#include "platform/oberflaeche.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The remark closes each block of eight fields: 1 to 8 for the project, 9 to 16 and 17 to 24 for
// the two persons. Fields 25 to 28 are the names of the four changes and have no remark.
bool ist_memo(int i) { return i == 8 || i == 16 || i == 24; }
} // namespace

TProjektdaten::TProjektdaten(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Projektdaten"));
    setWindowTitle(QStringLiteral("Zeichnungsinformationen"));
    for (int i = 1; i <= 28; ++i) {
        // The two branches have unrelated pointer types; casting one of them to QWidget* gives the
        // conditional a common type.
        QWidget* w = ist_memo(i) ? static_cast<QWidget*>(new QPlainTextEdit(this)) : new QLineEdit(this);
        w->setObjectName(QStringLiteral("Edit%1").arg(i));
        if (ist_memo(i)) w->setMaximumHeight(70);
        edits_[size_t(i)] = w;
    }
    for (int i = 1; i <= 6; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("ComboBox%1").arg(i));
        c->setEditable(true);
        c->addItems({QStringLiteral("Frau"), QStringLiteral("Herr"), QStringLiteral("Firma")});
        combos_[size_t(i)] = c;
    }
    // Takes three consecutive fields from erstes on: adresse(2, ...) places 2, 3 and 4, and
    // adresse(5, ...) places 5, 6 and 7. The fields must exist already, and adding them to the
    // form moves them from the dialog into the group.
    auto adresse = [this](int erstes, const QString& titel, const QStringList& beschriftungen) {
        auto* g = new QGroupBox(titel, this);
        auto* f = new QFormLayout(g);
        for (int k = 0; k < 3; ++k) f->addRow(beschriftungen[k], edits_[size_t(erstes + k)]);
        return g;
    };
    const QStringList strasse = {QStringLiteral("Straße:"), QStringLiteral("Ort:"), QStringLiteral("Land:")};
    const QStringList zusatz = {QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:")};

    auto* tabs = new QTabWidget(this);
    {
        auto* seite = new QWidget;
        auto* f = new QFormLayout(seite);
        f->addRow(QStringLiteral("Name:"), edits_[1]);
        // The dates and the name come from the drawing: shown as written, never as HTML.
        erstellt_am_ = new QLabel(seite);
        erstellt_am_->setObjectName(QStringLiteral("Label11"));
        erstellt_am_->setTextFormat(Qt::PlainText);
        f->addRow(QStringLiteral("erstellt am:"), erstellt_am_);
        dateiname_ = new QLabel(seite);
        dateiname_->setObjectName(QStringLiteral("Label30"));
        dateiname_->setTextFormat(Qt::PlainText);
        f->addRow(QStringLiteral("Dateiname:"), dateiname_);
        f->addRow(adresse(2, QStringLiteral("Adresse"), strasse));
        f->addRow(adresse(5, QStringLiteral("Zusatz"), zusatz));
        f->addRow(QStringLiteral("Bemerkung:"), edits_[8]);
        tabs->addTab(seite, QStringLiteral("Projektdaten:"));
    }
    // Builds the tab of one person. With name 9 and first address field 10, the address takes 10
    // to 12, the supplement 13 to 15 and the remark 16. The numbers passed in must not overlap, as
    // a widget can sit in one layout only.
    auto person = [&](int name, int combo, int erste_adresse, int memo, const QString& reiter) {
        auto* seite = new QWidget;
        auto* f = new QFormLayout(seite);
        f->addRow(QStringLiteral("Name:"), edits_[size_t(name)]);
        f->addRow(QStringLiteral("Anrede:"), combos_[size_t(combo)]);
        f->addRow(adresse(erste_adresse, QStringLiteral("Adresse"), strasse));
        f->addRow(adresse(erste_adresse + 3, QStringLiteral("Zusatz"), zusatz));
        f->addRow(QStringLiteral("Bemerkung:"), edits_[size_t(memo)]);
        tabs->addTab(seite, reiter);
    };
    person(9, 1, 10, 16, QStringLiteral("Auftrag vergeben von:"));
    person(17, 2, 18, 24, QStringLiteral("Erstellt von:"));
    {
        auto* seite = new QWidget;
        auto* v = new QVBoxLayout(seite);
        // Change k uses name field 24 + k and salutation 2 + k, because the first two salutations
        // belong to the persons: change 4 has Edit28 and ComboBox6.
        for (int k = 1; k <= 4; ++k) {
            auto* g = new QGroupBox(QStringLiteral("%1. Änderung").arg(k), seite);
            auto* f = new QFormLayout(g);
            f->addRow(QStringLiteral("Name:"), edits_[size_t(24 + k)]);
            f->addRow(QStringLiteral("Anrede:"), combos_[size_t(2 + k)]);
            daten_[size_t(k)] = new QLabel(g);
            daten_[size_t(k)]->setObjectName(QStringLiteral("Datum%1").arg(k));
            daten_[size_t(k)]->setTextFormat(Qt::PlainText);
            f->addRow(QStringLiteral("Datum:"), daten_[size_t(k)]);
            gruppen_[size_t(k)] = g;
            v->addWidget(g);
        }
        v->addStretch(1);
        tabs->addTab(seite, QStringLiteral("Geändert von:"));
    }

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Button2"));
    auto* hilfe = new QPushButton(QStringLiteral("Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button3"));
    connect(ok, &QPushButton::clicked, this, &TProjektdaten::Button1Click);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(524); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(tabs);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(hilfe);
    l->addLayout(knoepfe);
}

// The cast to QLineEdit is unchecked and holds because the constructor creates only these two
// kinds of field. i must be 1 to 28; entry 0 has no widget.
QString TProjektdaten::text(int i) const
{
    if (auto* m = qobject_cast<QPlainTextEdit*>(edits_[size_t(i)])) return m->toPlainText();
    return static_cast<QLineEdit*>(edits_[size_t(i)])->text();
}

void TProjektdaten::text_setzen(int i, const QString& t)
{
    if (auto* m = qobject_cast<QPlainTextEdit*>(edits_[size_t(i)]))
        m->setPlainText(t);
    else
        static_cast<QLineEdit*>(edits_[size_t(i)])->setText(t);
}

// Reloads everything from the model each time the dialog is shown, so text left over from a
// cancelled use disappears. The base class is called last, when the contents are complete.
void TProjektdaten::showEvent(QShowEvent* e)
{
    model::Tprojektdaten_felder f;
    model::projektdaten_felder_fuellen(f);
    for (int i = 1; i <= 28; ++i) {
        text_setzen(i, f.edit[size_t(i)]);
        // A name already given stays as it is; everything else can be edited.
        QWidget* w = edits_[size_t(i)];
        // Enabled state and bold type are set in both directions, since a field that was fixed at
        // the last showing may be free now.
        w->setEnabled(!f.fest[size_t(i)]);
        QFont schrift = w->font();
        schrift.setBold(f.fest[size_t(i)]);
        w->setFont(schrift);
    }
    // The boxes are editable, so a stored salutation that is not in the list still appears as
    // text.
    for (int i = 1; i <= 6; ++i) combos_[size_t(i)]->setCurrentText(f.anrede[size_t(i)]);
    for (int k = 1; k <= 4; ++k) daten_[size_t(k)]->setText(f.datum[size_t(k)]);
    gruppen_[1]->setVisible(true);
    for (int k = 2; k <= 4; ++k) gruppen_[size_t(k)]->setVisible(f.aenderung_sichtbar[size_t(k)]);
    erstellt_am_->setText(f.erstellt_am);
    dateiname_->setText(f.dateiname);
    QDialog::showEvent(e);
}

// Fetches the current values first, so that the parts of the structure without an input field,
// such as the dates, go back as the model gave them. All 28 texts are then overwritten, those of
// disabled fields and hidden change groups included; these still hold what showEvent put there.
void TProjektdaten::Button1Click()
{
    model::Tprojektdaten_felder f;
    model::projektdaten_felder_fuellen(f);
    for (int i = 1; i <= 28; ++i) f.edit[size_t(i)] = text(i);
    for (int i = 1; i <= 6; ++i) f.anrede[size_t(i)] = combos_[size_t(i)]->currentText();
    model::projektdaten_felder_uebernehmen(f);
    accept();
}
