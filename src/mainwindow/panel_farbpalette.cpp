/*
 * Shows the drawing palette as two columns of cells below a load and a save button. Both cells of
 * a row stand for the same entry of pw.farbpalette: the a cell picks it as line colour, the b cell
 * as area colour. A left click sets the current colour, its swatch in the attribute bar and the
 * selection; a right press edits the entry first and may then run the same path. A timer calls
 * refreshpalette, which enables the columns to suit the active tool group, and the enabled state
 * of the first b cell tells the other methods whether column b may be coloured.
 */
#include "mainwindow/panel_farbpalette.h"

#include "files/palettendatei.h"
#include "input/fensterwerte.h"
#include "forms/panel_anschluesse.h"
#include "mainwindow/panel_attribute.h"
#include "forms/panel_farbfeld.h"
#include "model/funktionen.h"
#include "model/programmwerte.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QToolButton>

namespace fnr = model::fnr;

namespace fenster {

using model::pw;

namespace {

TColor knopffarbe() { return platform::von_qcolor(QApplication::palette().color(QPalette::Button)); }

} // namespace

TFarbpalette::TFarbpalette(TAttributleiste* attribute, QWidget* eltern) : QWidget(eltern), attribute_(attribute)
{
    setObjectName(QStringLiteral("farbPanel"));
    auto* gitter = new QGridLayout(this);
    gitter->setContentsMargins(1, 1, 1, 1);
    gitter->setSpacing(1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Farbpalette laden"));
    SpeedButton1->setText(QStringLiteral("L"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Farbpalette speichern"));
    SpeedButton2->setText(QStringLiteral("S"));
    gitter->addWidget(SpeedButton1, 0, 0);
    gitter->addWidget(SpeedButton2, 0, 1);
    // Entries count from 1, so entry n lies in grid row n below the buttons in row 0. Element 0 of
    // the cell arrays is not set here, so loops over the cells start at 1.
    for (int n = 1; n <= model::palettengroesse; ++n) {
        for (int s = 0; s < 2; ++s) {
            auto* z = new TFarbfeld(QStringLiteral("color%1%2").arg(n).arg(s ? 'b' : 'a'), this);
            z->setFixedSize(14, 10);
            z->setFarbe(pw.farbpalette[size_t(n)]);
            (s ? zellen_b : zellen_a)[size_t(n)] = z;
            gitter->addWidget(z, n, s);
            connect(z, &TFarbfeld::geklickt, this, [this, z] { color1aClick(z); });
            connect(z, &TFarbfeld::gedrueckt, this, [this, z](Qt::MouseButton k) { color1aMouseDown(z, k); });
        }
    }
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

// Compares pointers to find the cell's row. 0 is no valid row and means the widget is not a cell;
// seite_b then keeps the caller's value.
int TFarbpalette::zeile(TFarbfeld* zelle, bool& seite_b) const
{
    for (int n = 1; n <= model::palettengroesse; ++n) {
        if (zellen_a[size_t(n)] == zelle) { seite_b = false; return n; }
        if (zellen_b[size_t(n)] == zelle) { seite_b = true; return n; }
    }
    return 0;
}

void TFarbpalette::color1aClick(TFarbfeld* sender)
{
    bool b = false;
    const int n = zeile(sender, b);
    if (n == 0) return;
    attribute_->resetstifte();
    const QString gruppe = panelanschluesse().aktive_gruppe();
    const bool text = gruppe == QLatin1String("Toolbutton162");
    const bool bemassung = gruppe == QLatin1String("Toolbutton167");
    // Both colours are saved before the pick overwrites one, because the text and dimension groups
    // put them back at the end.
    const TColor linie_alt = pw.linienfarbe, flaeche_alt = pw.flaechenfarbe;
    const TColor farbe = pw.farbpalette[size_t(n)];
    if (b) pw.flaechenfarbe = farbe;
    else pw.linienfarbe = farbe;
    panelanschluesse().zustand_aktualisieren();
    if (b) {
        attribute_->Sekundaerfarbe->setFarbe(pw.flaechenfarbe);
        attribute_->Sekundaerfarbe->setVisible(true);
        fensterwerte.sekundaerfarbe_gewaehlt = 1;
        attribute_->flaechenfarbe_anwenden();
    } else {
        attribute_->Primaerfarbe->setFarbe(pw.linienfarbe);
        attribute_->Primaerfarbe->setVisible(true);
        fensterwerte.primaerfarbe_gewaehlt = 1;
        attribute_->linienfarbe_anwenden();
    }
    panelanschluesse().verlaufsvorschau();
    // These two groups keep colours of their own. The pick passes through pw.linienfarbe or
    // pw.flaechenfarbe only until the swatch and the selection have been served, so the restore
    // must stay last. With Toolbutton167 active, a click on color3a leaves entry 3 in
    // pw.bemassungsfarbe and pw.linienfarbe as it was.
    if (text || bemassung) {
        TColor& ziel = text ? (b ? fensterwerte.textzweitfarbe : fensterwerte.textfarbe) : (b ? fensterwerte.bemassungszweitfarbe : pw.bemassungsfarbe);
        ziel = farbe;
        pw.linienfarbe = linie_alt;
        pw.flaechenfarbe = flaeche_alt;
    }
    attribute_->resetstifte();
}

void TFarbpalette::color1aMouseDown(TFarbfeld* sender, Qt::MouseButton knopf)
{
    if (knopf != Qt::RightButton) return;
    bool b = false;
    const int n = zeile(sender, b);
    if (n == 0) return;
    // A cancelled colour dialog returns no value and the entry stays as it is.
    if (auto c = panelanschluesse().farbe_waehlen(pw.farbpalette[size_t(n)])) pw.farbpalette[size_t(n)] = *c;
    zellen_a[size_t(n)]->setFarbe(pw.farbpalette[size_t(n)]);
    // With column b off its cells must keep the button face, so the method ends here, before the
    // selection is recoloured.
    if (!zellen_b[1]->isEnabled()) return;
    zellen_b[size_t(n)]->setFarbe(pw.farbpalette[size_t(n)]);
    if (pw.auswahl_vorhanden == 1 || pw.einzelobjekt_bearbeitung == 1) color1aClick(sender);
}

void TFarbpalette::zellen_faerben()
{
    // refreshpalette switches column b as a whole, so its first cell answers for all of them.
    const bool b_an = zellen_b[1]->isEnabled();
    for (int n = 1; n <= model::palettengroesse; ++n) {
        zellen_a[size_t(n)]->setFarbe(pw.farbpalette[size_t(n)]);
        if (b_an) zellen_b[size_t(n)]->setFarbe(pw.farbpalette[size_t(n)]);
    }
}

void TFarbpalette::SpeedButton1Click()
{
    auto& a = panelanschluesse();
    if (a.hilfemodus_abfragen(4)) return;
    const QString datei =
        a.datei_oeffnen(QStringLiteral("Farbpalette laden"), QStringLiteral("Dralmin Farbpaletten (*.drp)"),
                        QString());
    // A cancelled dialog gives an empty name and leaves the palette alone; the cells are then just
    // coloured again from the unchanged entries.
    if (!datei.isEmpty() && QFileInfo::exists(datei)) files::palettendatei_lesen(datei);
    zellen_faerben();
}

void TFarbpalette::SpeedButton2Click()
{
    auto& a = panelanschluesse();
    if (a.hilfemodus_abfragen(4)) return;
    QString datei =
        a.datei_speichern(QStringLiteral("Farbpalette speichern"), QStringLiteral("Dralmin Farbpalette (*.drp)"),
                          QString());
    if (datei.isEmpty()) return;
    // Only a name without any suffix gets one: "farben" becomes "farben.drp", while "farben.v2"
    // stays.
    if (QFileInfo(datei).suffix().isEmpty()) datei += QStringLiteral(".drp");
    files::palettendatei_schreiben(datei);
}

void TFarbpalette::refreshpalette()
{
    const QString g = panelanschluesse().aktive_gruppe();
    if (g.isEmpty()) return;
    // Starts from the last result, so a group not listed below, or the freehand group with another
    // function active, keeps the columns as they were.
    bool linie = linie_an_, flaeche = flaeche_an_;
    bool text = false, bemassung = false;
    if (g == QLatin1String("Toolbutton158") || g == QLatin1String("Toolbutton164") ||
        g == QLatin1String("Toolbutton76")) {
        linie = flaeche = true;
    } else if (g == QLatin1String("Toolbutton23") || g == QLatin1String("Toolbutton159") ||
               g == QLatin1String("Toolbutton160") || g == QLatin1String("Toolbutton35")) {
        linie = flaeche = false;
    } else if (g == QLatin1String("Toolbutton161") || g == QLatin1String("Toolbutton165") ||
               g == QLatin1String("Toolbutton166")) {
        linie = true;
        flaeche = false;
    } else if (g == QLatin1String("SpeedButton59")) {
        if (pw.funktionsnummer == fnr::freihandlinie) { linie = true; flaeche = false; }
        else if (pw.funktionsnummer == fnr::freihandflaeche) { linie = false; flaeche = true; }
    } else if (g == QLatin1String("Toolbutton163")) {
        // Fill mode 4 turns both columns on, 6 only the line column, 5 neither, and 0 only the
        // area column.
        linie = pw.fuellmodus == 2 || pw.fuellmodus == 4 || pw.fuellmodus == 6; // "Rand" ticked
        flaeche = pw.fuellmodus != 5 && pw.fuellmodus != 6;                      // not "mit Textur"
    } else if (g == QLatin1String("Toolbutton162")) {
        linie = flaeche = true;
        text = true;
    } else if (g == QLatin1String("Toolbutton167")) {
        linie = true;
        flaeche = false;
        bemassung = true;
    }
    linie_an_ = linie;
    flaeche_an_ = flaeche;
    // The text and dimension flags belong to the comparison because the enabled columns alone can
    // match: Toolbutton158 and Toolbutton162 both enable the two columns, yet the swatches must
    // change to the text colours.
    const std::array<bool, 4> flags{linie, flaeche, text, bemassung};
    // Spares the recolouring on timer ticks that change nothing. A colour changed while the flags
    // stay equal is therefore not picked up here; whoever changes it has to update the swatch or
    // cells directly, as color1aClick and zellen_faerben do.
    if (flags_gueltig_ && flags == letzte_flags_) return;
    text_gruppe_ = text;
    bemassung_gruppe_ = bemassung;
    attribute_->Primaerfarbe->setEnabled(linie);
    attribute_->Sekundaerfarbe->setEnabled(flaeche);
    for (int n = 1; n <= model::palettengroesse; ++n) {
        zellen_a[size_t(n)]->setEnabled(linie);
        zellen_b[size_t(n)]->setEnabled(flaeche);
    }
    const TColor knopf = knopffarbe();
    attribute_->Primaerfarbe->setFarbe(linie ? (text ? fensterwerte.textfarbe : bemassung ? pw.bemassungsfarbe : pw.linienfarbe)
                                             : knopf);
    attribute_->Sekundaerfarbe->setFarbe(
        flaeche ? (text ? fensterwerte.textzweitfarbe : bemassung ? fensterwerte.bemassungszweitfarbe : pw.flaechenfarbe) : knopf);
    for (int n = 1; n <= model::palettengroesse; ++n) {
        zellen_a[size_t(n)]->setFarbe(linie ? pw.farbpalette[size_t(n)] : knopf);
        zellen_b[size_t(n)]->setFarbe(flaeche ? pw.farbpalette[size_t(n)] : knopf);
    }
    letzte_flags_ = flags;
    flags_gueltig_ = true;
}

} // namespace fenster
