/*
 * Runs three small modal dialogs and hands their answers to the caller or the model. The number
 * dialog checks its field when the focus leaves it and again on OK, then keeps the result in a
 * member that a wrapper returns as an optional. The group dialog acts on the model itself: it
 * stores the name in the shared program values and groups the current selection. The folder picker
 * is a plain object around a file dialog, with callbacks running while the dialog is open. Closing
 * either of the first two also sets a flag in the shared program values.
 */
#include "mainwindow/forms/eingabedialoge.h"

#include "mainwindow/dialogfabrik.h"
#include "input/eingabe.h"
#include "forms/fspin.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "forms/dateidialog.h"
#include "platform/inidatei_zahlen.h"
#include "platform/oberflaeche.h"
#include "platform/zahleingabe.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using model::pw;

// ---- TEingabefenster ----

TEingabefenster::TEingabefenster(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Eingabefenster"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(265);
    Label1->setMinimumHeight(33);
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    auto* feld = new QHBoxLayout;
    feld->addWidget(Edit1, 1);
    feld->addWidget(Label2);
    l->addLayout(feld);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(BitBtn2);
    l->addLayout(knoepfe);

    // QLineEdit has no signal that fires on every loss of focus whatever the text, so the dialog
    // watches the field's events itself.
    Edit1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TEingabefenster::Button1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TEingabefenster::BitBtn2Click);
}

void TEingabefenster::feld_pruefen()
{
    // A text that is no number stays as typed, for OK to refuse: turned into
    // 0 it would close the dialog as if cancelled.
    if (platform::ist_zahl_oder_formel(Edit1->text()))
        fenster::eingabefeld_pruefen(Edit1, eingabe_minimum, eingabe_maximum);
}

void TEingabefenster::Button1Click()
{
    if (!platform::ist_zahl_oder_formel(Edit1->text())) {
        platform::meldung(platform::keine_zahl_meldung(Edit1->text()), platform::Meldungsart::warnung);
        fenster::feld_fokussieren(Edit1);
        return;
    }
    // Enter presses the default button without taking the focus from Edit1, so the check on
    // leaving may not have run yet; without this call a value outside the limits could be
    // accepted.
    feld_pruefen();
    const std::optional<double> w = platform::zahl_lesen(Edit1->text());
    // Rounded to four decimals: 2.34567 becomes 23456.7, then 23457, then 2.3457. The value must
    // be set before accept(), since done() leaves it alone on acceptance.
    eingabewert = w ? std::round(*w * 10000) / 10000 : 0;
    accept();
}

void TEingabefenster::BitBtn2Click()
{
    eingabewert = 0;
    reject();
}

void TEingabefenster::showEvent(QShowEvent* e)
{
    fenster::toolboxcursor();
    QDialog::showEvent(e);
    fenster::feld_fokussieren(Edit1);
}

void TEingabefenster::done(int r)
{
    // Escape and the window's close button reach this through reject() without passing
    // BitBtn2Click, so the value is cleared here for every refusal. It happens before
    // QDialog::done, whose signals then find the final value.
    if (r != QDialog::Accepted) eingabewert = 0;
    pw.fadenkreuz_ungueltig = 1;
    QDialog::done(r);
}

bool TEingabefenster::eventFilter(QObject* o, QEvent* e)
{
    // The event is only observed: passing it on lets the line edit finish its own handling of the
    // focus loss.
    if (o == Edit1 && e->type() == QEvent::FocusOut) feld_pruefen();
    return QDialog::eventFilter(o, e);
}

std::optional<double> fenster::zahl_eingeben(QWidget* eltern, const QString& titel, const QString& text,
                                             const QString& einheit, double minimum, double maximum,
                                             const QString& vorgabe)
{
    TEingabefenster d(eltern);
    d.setWindowTitle(titel);
    d.Label1->setText(text);
    d.Label2->setText(einheit);
    // The preset in the form the user types it: the locale's separator.
    const std::optional<double> vorgabewert = platform::zahl_lesen(vorgabe);
    // A preset that can't be read as a number is shown unchanged; OK then refuses it until the
    // user corrects it.
    d.Edit1->setText(vorgabewert ? platform::zahl_als_text(*vorgabewert) : vorgabe);
    d.eingabe_minimum = minimum;
    d.eingabe_maximum = maximum;
    // An entered 0 and a cancel both leave eingabewert at 0, so only the dialog's result tells
    // them apart.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.eingabewert;
}

std::optional<double> fenster::zahl_eingeben(QWidget* eltern, const QString& titel, const QString& text,
                                             const QString& einheit, double minimum, double maximum, double vorgabe)
{
    // The number travels as text and is read back by the overload above, so both overloads share
    // one way of filling the field.
    return zahl_eingeben(eltern, titel, text, einheit, minimum, maximum, platform::zahl_als_text(vorgabe));
}

// ---- TGruppendialog ----

TGruppendialog::TGruppendialog(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("gruppendialog"));
    setWindowTitle(QStringLiteral("Gruppieren von Objekten"));
    Label1 = new QLabel(QStringLiteral("In das  untenstehende Eingabefeld können  Sie  einen  Namen für die zu "
                                       "erzeugende Gruppe eingeben, über den Sie die Gruppe später selektieren "
                                       "können."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Hilfe"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Edit1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(BitBtn3);
    l->addLayout(knoepfe);

    // OK follows the text while typing. The empty start text isn't reserved, so the button begins
    // enabled and an unnamed group is possible.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& t) { BitBtn1->setEnabled(!reservierter_name(t)); });
    connect(BitBtn1, &QPushButton::clicked, this, &TGruppendialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [] {
        platform::oberflaeche().hilfe_zeigen(9958);
        platform::oberflaeche().hilfe_zeigen(10211);
    });
}

// Compares the whole name with exact case: "Wand" is refused, while "wand" and "Wand 1" pass.
bool TGruppendialog::reservierter_name(const QString& name)
{
    static const QStringList namen = {QStringLiteral("Wand"),  QStringLiteral("Mauerlinien"),
                                      QStringLiteral("Mauer"), QStringLiteral("Raum"),
                                      QStringLiteral("Fenster"), QStringLiteral("Tür"),
                                      QStringLiteral("Mauerdurchbruch")};
    return namen.contains(name, Qt::CaseSensitive);
}

void TGruppendialog::BitBtn1Click()
{
    // Repeats the test because this method is public and can be called without the button.
    if (reservierter_name(Edit1->text())) return;
    // The grouping call takes no name, so the name has to be in pw first. The selection is cleared
    // last because the grouping works on it.
    pw.gruppenname = Edit1->text();
    model::aenderungskopie_anlegen(pw.funktionsnummer);
    model::auswahl_gruppieren();
    model::auswahl_aufheben(pw.funktionsnummer);
    // The callback replaces the redraw, so whoever sets it must repaint as well.
    if (nach_gruppieren)
        nach_gruppieren();
    else
        platform::oberflaeche().neu_zeichnen();
    accept();
}

void TGruppendialog::showEvent(QShowEvent* e)
{
    fenster::toolboxcursor();
    QDialog::showEvent(e);
    fenster::feld_fokussieren(Edit1);
}

void TGruppendialog::done(int r)
{
    pw.fadenkreuz_ungueltig = 1;
    QDialog::done(r);
}

// ---- TPathDialog ----

bool TPathDialog::Execute()
{
    // With the replacement set, no dialog is built and neither OnInit nor OnSelChanged is called
    // from here. An empty answer leaves PathName as it was.
    if (browser) {
        const QString gewaehlt = browser(*this);
        if (gewaehlt.isEmpty()) return false;
        PathName = gewaehlt;
        return true;
    }
    QFileDialog d(eltern_, Title, platform::startordner(PathName));
    // The status line and the button access below need Qt's own widgets, which a native dialog
    // doesn't provide.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    QLabel* status = nullptr;
    if (Statuszeile || !StatusText.isEmpty()) {
        status = new QLabel(StatusText, &d);
        status->setObjectName(QStringLiteral("StatusText"));
        // Appended as a new last row; the column span of -1 stretches it to the right edge.
        if (auto* g = qobject_cast<QGridLayout*>(d.layout())) g->addWidget(status, g->rowCount(), 0, 1, -1);
    }
    if (!PathName.isEmpty()) d.selectFile(PathName);
    // PathName is updated before the callback so that it can read the new folder, and the label
    // afterwards so that it shows a StatusText the callback has changed.
    QObject::connect(&d, &QFileDialog::currentChanged, &d, [this, status](const QString& pfad) {
        if (!OnSelChanged) return;
        PathName = pfad;
        OnSelChanged();
        if (status) status->setText(StatusText);
    });
    // Runs before EnableOk is read, so the callback can still decide whether the button starts
    // enabled.
    if (OnInit) OnInit();
    if (auto* ok = d.findChild<QDialogButtonBox*>()) {
        if (auto* k = ok->button(QDialogButtonBox::Open)) k->setEnabled(EnableOk);
    }
    const QString vorher = PathName;
    // With OnSelChanged set, PathName keeps the last highlighted folder even after a cancel, so
    // callers must go by the return value.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) {
        if (!OnSelChanged) PathName = vorher;
        return false;
    }
    PathName = d.selectedFiles().first();
    platform::ordner_merken(PathName);
    return true;
}

void eingabedialoge_anmelden()
{
    // Makes repeated calls harmless: the name is registered once.
    if (fenster::dialog_registriert(QStringLiteral("gruppendialog"))) return;
    fenster::dialog_registrieren(QStringLiteral("gruppendialog"),
                                 [](QWidget* eltern) -> QWidget* { return new TGruppendialog(eltern); });
}
