/*
 * Moves pen widths and colours between the global tables in `pw` and a grid of fields: into the
 * fields when the dialog is shown, back on "&OK". The tables hold widths as whole ten-thousandths
 * of a millimetre, the fields show millimetres. Edits stay in the widgets until stifte_uebernehmen
 * has accepted every field, so cancelling has nothing to undo and the next show event refills the
 * fields. Meanwhile the Delete shortcut is taken off the main window as long as the dialog is
 * active, and given back once it is deactivated or hidden.
 */
#include "mainwindow/forms/stifte_dialog.h"

#include "files/dateiwerte.h"
#include "files/einstellungen.h"
#include "input/eingabe.h"
#include "forms/fspin.h"
#include "forms/panel_anschluesse.h"
#include "forms/panel_farbfeld.h"
#include "mainwindow/stiftlisten.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "platform/oberflaeche.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace fenster {

using model::pw;

TStifte::TStifte(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Stifte"));
    setWindowTitle(QStringLiteral("Stiftbreiten"));
    auto* haupt = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    for (int n = 1; n <= model::stiftanzahl; ++n) {
        // Two columns of twelve pens.
        const int zeile = (n - 1) % 12, spalte = (n - 1) / 12 * 4;
        // Each pen fills four grid columns: label, field, unit and swatch. Pen 13 lands in row 12
        // % 12 = 0 and column 12 / 12 * 4 = 4, at the top of the second block.
        raster->addWidget(new QLabel(QStringLiteral("Stift %1:").arg(n), this), zeile, spalte);
        auto* f = new TFSpinEdit(this);
        f->setObjectName(QStringLiteral("edit%1").arg(n));
        f->setMinValue(0);
        f->setMaxValue(10);
        f->setIncrement(0.5f);
        // Four decimals match the tables' unit of 0.0001 mm.
        f->setPrecision(4);
        f->setFixedWidth(90);
        edit[size_t(n)] = f;
        raster->addWidget(f, zeile, spalte + 1);
        raster->addWidget(new QLabel(QStringLiteral("mm"), this), zeile, spalte + 2);
        auto* s = new TFarbfeld(QStringLiteral("Shape%1").arg(n), this);
        s->setFixedSize(24, 18);
        Shape[size_t(n)] = s;
        raster->addWidget(s, zeile, spalte + 3);
        connect(s, &TFarbfeld::gedrueckt, this, [s](Qt::MouseButton, Qt::KeyboardModifiers) {
            // An empty result keeps the old colour. `s` is captured by value, so each handler
            // stays with its own swatch after the loop has moved on.
            if (const auto c = panelanschluesse().farbe_waehlen(s->farbe())) s->setFarbe(*c);
        });
    }
    haupt->addLayout(raster);
    CheckBox1 = new QCheckBox(QStringLiteral("Normstifte"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Setzt die Breite von Stift 1 bis 8 auf Werte nach DIN"));
    haupt->addWidget(CheckBox1);
    auto* knoepfe = new QHBoxLayout;
    auto knopf = [&](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(k);
        return k;
    };
    Button1 = knopf("Button1", QStringLiteral("als &Standard"));
    Button1->setVisible(false);
    knoepfe->addStretch();
    BitBtn2 = knopf("BitBtn2", QStringLiteral("&OK"));
    BitBtn2->setDefault(true);
    BitBtn3 = knopf("BitBtn3", QStringLiteral("A&bbrechen"));
    BitBtn4 = knopf("BitBtn4", QStringLiteral("&Hilfe"));
    BitBtn4->setVisible(false);
    haupt->addLayout(knoepfe);
    TFSpinEdit::als_abbrechen_markieren(BitBtn3);

    // `clicked` does not fire on setChecked, so felder_zeigen can set the box without
    // normstifte_klick replacing the stored widths of pens 1 to 8.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { normstifte_klick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { ok_klick(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, [] { platform::oberflaeche().hilfe_zeigen(530); });
    // Hidden: stores and writes the settings without closing.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (stifte_uebernehmen())
            files::ini_stiftbreiten_schreiben(pw.stiftbreiten, model::stiftanzahl, files::dateiwerte.normstifte != 0,
                                              pw.stiftfarben);
    });
    felder_zeigen();
}

void TStifte::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    platform::oberflaeche().funktion_abbrechen();
    felder_zeigen();
    BitBtn2->setFocus();
    loeschkuerzel(true);
}

void TStifte::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    loeschkuerzel(false);
    // The dialog lay over the drawing: the crosshair is drawn afresh.
    pw.fadenkreuz_ungueltig = 1;
}

void TStifte::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    pw.fadenkreuz_ungueltig = 1;
}

void TStifte::enterEvent(QEnterEvent* e)
{
    QDialog::enterEvent(e);
    // The mouse may leave the drawing for the dialog.
    toolboxcursor();
}

void TStifte::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // While another window is active, Delete must act on the drawing again. The visibility test
    // keeps an activation change from taking the shortcut off for a hidden dialog.
    if (e->type() == QEvent::ActivationChange && isVisible()) loeschkuerzel(isActiveWindow());
}

// True takes the shortcut off, false gives it back. The test is needed because calling an empty
// std::function throws. Giving back can run twice in a row: on "&OK" ok_klick does it, then accept
// leads to hideEvent.
void TStifte::loeschkuerzel(bool abnehmen)
{
    if (!abnehmen)
        platform::oberflaeche().loeschbefehl_kurzbefehl_setzen();
    else if (loeschkuerzel_abnehmen)
        loeschkuerzel_abnehmen();
}

void TStifte::felder_zeigen()
{
    for (int n = 1; n <= model::stiftanzahl; ++n) {
        // A stored 3500 shows as 0.35; dividing by an integer would drop the fraction.
        edit[size_t(n)]->setText(platform::zahl_als_text(pw.stiftbreiten[size_t(n)] / 10000.0));
        Shape[size_t(n)]->setFarbe(pw.stiftfarben[size_t(n)]);
    }
    const bool norm = files::dateiwerte.normstifte != 0;
    CheckBox1->setChecked(norm);
    for (int n = 1; n <= 8; ++n) edit[size_t(n)]->setEnabled(!norm);
}

void TStifte::normstifte_klick()
{
    // Only the fields follow the box; the flag itself changes on "&OK".
    const bool norm = CheckBox1->isChecked();
    for (int n = 1; n <= 8; ++n) {
        // Ticking puts 0.35 into pen 3, for example. Unticking only unlocks the fields and leaves
        // the standard widths in them.
        if (norm) edit[size_t(n)]->setText(platform::zahl_als_text(normstiftbreiten[size_t(n)]));
        edit[size_t(n)]->setEnabled(!norm);
    }
}

bool TStifte::stifte_uebernehmen()
{
    // Collects all widths before the tables are touched, so that a bad entry for pen 20 does not
    // leave pens 1 to 19 already changed.
    std::array<int32_t, 25> breiten{};
    for (int n = 1; n <= model::stiftanzahl; ++n) {
        const auto w = platform::zahl_lesen(edit[size_t(n)]->text());
        if (!w || !std::isfinite(*w)) {
            platform::meldung(QStringLiteral("Die Breite von Stift %1 ist keine Zahl.").arg(n),
                              platform::Meldungsart::fehler);
            fenster::feld_fokussieren(edit[size_t(n)]);
            return false;
        }
        // Out-of-range input is clamped, not refused: 12 becomes 10 mm and is stored as 100000.
        // Rounding keeps a product just below a whole number from losing a unit. NaN had to be
        // ruled out above, since clamp would let it through.
        breiten[size_t(n)] = int32_t(std::lround(std::clamp(*w, 0.0, 10.0) * 10000));
    }
    for (int n = 1; n <= model::stiftanzahl; ++n) {
        pw.stiftbreiten[size_t(n)] = breiten[size_t(n)];
        pw.stiftfarben[size_t(n)] = Shape[size_t(n)]->farbe();
    }
    files::dateiwerte.normstifte = CheckBox1->isChecked() ? 1 : 0;
    return true;
}

// A refused field returns before accept, so the dialog stays open. The settings are written from
// the tables and therefore only after stifte_uebernehmen has filled them.
void TStifte::ok_klick()
{
    if (!stifte_uebernehmen()) return;
    files::ini_stiftbreiten_schreiben(pw.stiftbreiten, model::stiftanzahl, files::dateiwerte.normstifte != 0,
                                      pw.stiftfarben);
    loeschkuerzel(false);
    stiftlisten_auffrischen(parentWidget());
    accept();
    platform::oberflaeche().neu_zeichnen();
}

} // namespace fenster
