#include "mainwindow/fenster_makroeingabe.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "macro/befehle_dialoge.h"
#include "macro/befehle_ebenen.h"
#include "macro/befehle_eingabe.h"
#include "macro/forms/makrodialog.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/blattbefehle.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "model/elementdaten.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "model/suche.h"
#include "model/treffer.h"
#include "model/werkzeugfamilien.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "tools/werkzeug_eingabe.h"
#include "tools/werkzeugwerte.h"

namespace fenster {

using model::pw;

namespace {

// Ends the wait: the crosshair and its figure go, the first click stage
// comes back and the run resumes.
void fortsetzen()
{
    if (auto loeschen = model::werkzeugfamilie(model::Tfamilie::linien).loeschen) loeschen();
    pw.klickstufe1 = 1;
    pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
    platform::oberflaeche().makro_fortsetzen();
}

// The line family's first stage serves function 39 too (the press and a
// typed point reach it); there the click answers the waiting macro.
model::Tklickhandler linien_klick1_ohne_makro = nullptr;
void linien_klick1_mit_makro(const model::Tklick& k)
{
    if (pw.funktionsnummer == model::fnr::makroeingabe)
        makroeingabe_klick();
    else if (linien_klick1_ohne_makro)
        linien_klick1_ohne_makro(k);
}

// Its cancel routine (Escape, the entry panel's "Abbrechen") ends the wait
// without a point.
void (*linien_abbruch_ohne_makro)() = nullptr;
void linien_abbruch_mit_makro()
{
    if (linien_abbruch_ohne_makro) linien_abbruch_ohne_makro();
    if (pw.funktionsnummer == model::fnr::makroeingabe) makroeingabe_beenden(2);
}

} // namespace

void makroeingabe_klick()
{
    // While the entry panel shows its first point, a click only moves the
    // reference point; the typed point will be the answer.
    if (tools::punkt_zum_tippen(1, pw.klickpunkt1_x, pw.klickpunkt1_y, tools::werkzeugwerte.punkteingabe1)) return;
    auto& w = makro::makrowerte;
    w.maustaste = 1;
    const int32_t x = platform::runden(pw.klickpunkt1_x), y = platform::runden(pw.klickpunkt1_y);
    int32_t pos = 0;
    if (w.warte_auf_linie) {
        model::linie_an_punkt_suchen(x, y, 0, pos, pw.funktionsnummer);
    } else if (w.warte_auf_bogen) {
        model::bogen_an_punkt_suchen(x, y, 1, pos, pw.funktionsnummer);
    } else if (w.warte_auf_symbol) {
        // The click selection may move the input point; the answer keeps it.
        const double kx = pw.klickpunkt1_x, ky = pw.klickpunkt1_y;
        model::objekt_an_punkt_auswaehlen(x, y, pos, pw.funktionsnummer);
        pw.klickpunkt1_x = kx;
        pw.klickpunkt1_y = ky;
        if (pos > 0 && model::objektart_lesen(pos) != model::art_gruppenanfang) pos = 0;
    }
    w.gewaehltes_objekt = pos;
    fortsetzen();
}

void makroeingabe_beenden(uint8_t maustaste)
{
    if (pw.funktionsnummer != model::fnr::makroeingabe) return;
    makro::makrowerte.maustaste = maustaste;
    makro::makrowerte.gewaehltes_objekt = 0;
    fortsetzen();
}

void wartendes_makro_beenden()
{
    if (makro::makrowerte.makro_wartet != 1) return;
    if (pw.funktionsnummer == model::fnr::makroeingabe) {
        if (auto loeschen = model::werkzeugfamilie(model::Tfamilie::linien).loeschen) loeschen();
        pw.klickstufe1 = 1;
        pw.klickstufe2 = pw.klickstufe3 = pw.klickstufe4 = pw.klickstufe5 = 0;
    }
    makro::wartenden_lauf_beenden();
}

namespace {

void blatt_speichern(TFenster& f)
{
    f.setblatt();
    blattmenue_beschriften(f, pw.aktuelles_blatt);
}

// The question box "Dateneingabe": one button; its close box keeps what was
// typed as well.
QString frage_stellen(QWidget* eltern, const QString& frage)
{
    QDialog d(eltern);
    d.setObjectName(QStringLiteral("Dateneingabe"));
    d.setWindowTitle(QStringLiteral("Dateneingabe"));
    auto* layout = new QVBoxLayout(&d);
    // The macro's question as plain text: rich text would load what it names.
    auto* frage_label = new QLabel(&d);
    frage_label->setTextFormat(Qt::PlainText);
    frage_label->setText(frage);
    frage_label->setObjectName(QStringLiteral("Frage"));
    auto* antwort = new QLineEdit(&d);
    antwort->setObjectName(QStringLiteral("Antwort"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    layout->addWidget(frage_label);
    layout->addWidget(antwort);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    d.exec();
    return antwort->text();
}

void abbruchknopf_sperren(TFenster& f, bool gesperrt)
{
    if (QAction* a = f.aktion(QStringLiteral("MakroAbbruchbutton"))) a->setEnabled(!gesperrt);
}

} // namespace

void makroeingabe_anschluesse_einrichten(TFenster& f)
{
    auto& linien = model::werkzeugfamilie(model::Tfamilie::linien);
    if (linien.klick[1] != linien_klick1_mit_makro) {
        linien_klick1_ohne_makro = linien.klick[1];
        linien.klick[1] = linien_klick1_mit_makro;
    }
    if (linien.abbruch != linien_abbruch_mit_makro) {
        linien_abbruch_ohne_makro = linien.abbruch;
        linien.abbruch = linien_abbruch_mit_makro;
    }

    auto& e = makro::ebenenanschluesse();
    e.ebenen_auffrischen = [&f] { f.ebenen_auffrischen(); };
    e.blatt_speichern = [&f] { blatt_speichern(f); };

    makro::makroeingabeanschluesse().frage_stellen = [&f](const QString& frage) { return frage_stellen(&f, frage); };
    eingabeanschluesse().makroeingabe_abbrechen = [] { makroeingabe_beenden(3); };

    auto& d = makro::dialoganschluesse();
    d.dialog_zeigen = [&f](const makro::Tdialogdefinition& def) { return makro::makrodialog_zeigen(def, &f); };
    d.abbruchknopf_sperren = [&f](bool gesperrt) { abbruchknopf_sperren(f, gesperrt); };
}

} // namespace fenster
