#include "mainwindow/fenster_messen.h"
#include "mainwindow/befehlsbindung.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include "mainwindow/forms/eingabedialoge.h"
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <cmath>

#include "mainwindow/bearbeiten.h"
#include "input/eingabe.h"
#include "mainwindow/fenster.h"
#include "input/fensterwerte.h"
#include "mainwindow/gruppenleiste.h"
#include "mainwindow/werkzeugdialoge.h"
#include "measure/forms/vermassung_form.h"
#include "measure/messen.h"
#include "measure/vermassung.h"
#include "measure/messzustand.h"
#include "model/auswahl.h"
#include "model/funktionen.h"
#include "model/informationsanschluesse.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/inidatei_zahlen.h"
#include "platform/zahleingabe.h"
#include "forms/fspin.h"
#include "platform/oberflaeche.h"
#include "tools/werkzeugpalette.h"

namespace fnr = model::fnr;

using model::pw;

namespace fenster {

namespace {

// "Bemaßungsprofile" of the dimensioning bar: the profile files by name.
void profile_fuellen(TFenster& f, const QString& gewaehlt)
{
    QToolBar* leiste = messleiste(f);
    auto* box = leiste ? leiste->findChild<QComboBox*>(QStringLiteral("ComboBox21")) : nullptr;
    if (!box) return;
    box->clear();
    box->addItems(messen::profile_auflisten());
    box->setCurrentIndex(box->findText(gewaehlt, Qt::MatchFixedString));
}

void dialog_zeigen(TFenster& f)
{
    TVermassung dialog(&f, pw.auswahl_vorhanden != 0);
    const int ergebnis = dialog.exec();
    wieder_aktiv(&f);
    if (ergebnis != QDialog::Accepted && dialog.sitzung().abbrechen()) model::schritt_zurueck();
    // The dialog may have saved or chosen a profile: the bar follows it.
    if (auto* profil = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox2"))) profile_fuellen(f, profil->currentText());
    platform::oberflaeche().neu_zeichnen();
}

// A profile chosen in the bar is taken as if chosen in the dialog and
// confirmed with OK; a name without its file does nothing.
void profil_uebernehmen(TFenster& f, const QString& name)
{
    const auto pfad = messen::profilpfad(name);
    if (!pfad || !QFileInfo::exists(*pfad)) return;
    TVermassung dialog(&f, pw.auswahl_vorhanden != 0);
    dialog.profil_waehlen(name);
    dialog.Button1Click();
    platform::oberflaeche().neu_zeichnen();
}

// Double click on a dimension: the dialog for that one dimension. Whatever
// the answer, nothing stays selected and the picture is drawn anew.
void bemassung_zeigen(TFenster& f, int32_t pos)
{
    TVermassung dialog(&f, false);
    fensterwerte.aenderungskopie_erfolgt = 1;
    dialog.einzeln_bearbeiten(pos);
    bearbeitungsanschluesse().dialog_ausfuehren(dialog);
    model::auswahl_aufheben_ohne_neuzeichnen();
    pw.fadenkreuz_ungueltig = 1;
    fensterwerte.aenderungskopie_erfolgt = 0;
    platform::oberflaeche().neu_zeichnen();
}

// The bar's controls after the tool buttons, built on its first show.
void messleiste_bauen(TFenster& f, QToolBar& t, QAction* ende)
{
    QToolBar* leiste = &t;
    auto* profile = new QComboBox(leiste);
    profile->setObjectName(QStringLiteral("ComboBox21"));
    profile->setToolTip(QStringLiteral("Bemaßungsprofile"));
    profile->setMinimumContentsLength(12);
    leiste->addWidget(profile);
    QObject::connect(profile, &QComboBox::activated, &f,
                     [&f, profile](int i) { profil_uebernehmen(f, profile->itemText(i)); });
    // The area measuring options show for "Flächen messen" only (inside a
    // box, so that they can be shown and hidden themselves).
    auto* flaechenoptionen = new QWidget(leiste);
    flaechenoptionen->setObjectName(QStringLiteral("Flaechenmessoptionen"));
    auto* reihe = new QHBoxLayout(flaechenoptionen);
    reihe->setContentsMargins(0, 0, 0, 0);
    auto schalter = [&](const char* name, const QString& text, uint8_t& wert) {
        auto* c = new QCheckBox(text, flaechenoptionen);
        c->setObjectName(QLatin1String(name));
        c->setChecked(wert != 0);
        QObject::connect(c, &QCheckBox::toggled, c, [&wert](bool an) { wert = an ? 1 : 0; });
        reihe->addWidget(c);
    };
    schalter("CheckBox17", QStringLiteral("Umfang angeben"), pw.umfang_angeben);
    schalter("CheckBox26", QStringLiteral("Mit Putzabzug "), pw.mit_putzabzug);
    // Plaster thickness in cm, written in the locale's way as every field. A
    // number field as the others of the bar: a formula is worked out when the
    // field is left, a text that is no number gives 0 and the focus back.
    auto* putz = new TFSpinEdit(flaechenoptionen);
    putz->setObjectName(QStringLiteral("FSpinEdit21"));
    putz->setToolTip(QStringLiteral("Putzstärke"));
    putz->setMinValue(0);
    putz->setMaxValue(10000);
    putz->setPrecision(4);
    putz->setMaximumWidth(50);
    pw.putzstaerke = putz->wert_begrenzen(std::isfinite(pw.putzstaerke) ? pw.putzstaerke : 0.0f);
    putz->setText(platform::zahl_als_text(double(pw.putzstaerke), 7));
    // The value follows what the field holds once it reads as a number.
    QObject::connect(putz, &QLineEdit::textChanged, putz, [putz](const QString& t) {
        const auto v = platform::zahl_lesen(t.trimmed());
        if (v && std::isfinite(*v) && float(*v) == putz->wert_begrenzen(float(*v))) pw.putzstaerke = float(*v);
    });
    QObject::connect(putz, &TFSpinEdit::verlassen, putz,
                     [putz] { putz->setText(platform::zahl_als_text(double(pw.putzstaerke), 7)); });
    reihe->addWidget(putz);
    auto* putzeinheit = new QLabel(QStringLiteral("cm"), flaechenoptionen);
    putzeinheit->setObjectName(QStringLiteral("Putzeinheit"));
    reihe->addWidget(putzeinheit);
    for (QWidget* w : flaechenoptionen->findChildren<QWidget*>()) w->setVisible(pw.funktionsnummer == fnr::flaeche_messen);
    leiste->addWidget(flaechenoptionen);
    leiste->addAction(ende);
    // The sum field shows only for "Maße addieren" (inside a box, so that
    // the palette can show and hide the two widgets themselves).
    auto* kasten = new QWidget(leiste);
    // Beside the other controls, not stretched to the row's end.
    kasten->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* zeile = new QHBoxLayout(kasten);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Gesamtmaß:"), kasten);
    label->setObjectName(QStringLiteral("maslabel"));
    auto* summe = new QLineEdit(QStringLiteral("0"), kasten);
    summe->setObjectName(QStringLiteral("Masanzeige"));
    summe->setMaximumWidth(120);
    zeile->addWidget(label);
    zeile->addWidget(summe);
    label->setVisible(false);
    summe->setVisible(false);
    leiste->addWidget(kasten);
    profile_fuellen(f, QString());
}

// As tall as the controls that show: the list, a check box and a field.
QWidget* vertreter()
{
    auto* w = new QWidget;
    auto* zeile = new QHBoxLayout(w);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(new QComboBox(w));
    zeile->addWidget(new QCheckBox(QStringLiteral("Umfang angeben"), w));
    zeile->addWidget(new QLineEdit(w));
    return w;
}

} // namespace

QToolBar* messleiste(TFenster& f) { return f.optionsleiste(QStringLiteral("Messen1panel")); }

namespace {

// Ends the input as the entry panel's "Abbrechen" does: it completes an area measurement.
void messen_beenden()
{
    if (pw.funktionsnummer >= fnr::linie_bemassen && pw.funktionsnummer <= fnr::winkelbemassung_bogen)
        messen::messen_abbruch();
}

// The sum field shows for "Maße addieren", the bar shown or not.
void gesamtmass_zeigen(TFenster& f, const std::function<void(bool)>& vorher, bool an)
{
    if (an) messleiste(f);
    if (vorher) vorher(an);
}

void summe_zeigen(TFenster& f, const QString& t)
{
    QToolBar* l = messleiste(f);
    if (auto* summe = l ? l->findChild<QLineEdit*>(QStringLiteral("Masanzeige")) : nullptr) summe->setText(t);
}

double oeffnungshoehe_abfragen(TFenster& f, double vorschlag, double minimum, double maximum)
{
    return zahl_eingeben(&f, QStringLiteral("Eingabe der Öffnungshöhe"),
                         QStringLiteral("Geben Sie bitte die Öffnungshöhe ein."), pw.einheitenname, minimum, maximum,
                         vorschlag)
        .value_or(0.0);
}

// A dragged sum frame counts as a moved mouse, as a dragged pointer frame does.
bool maus_bewegt(const std::function<bool()>& zeiger)
{
    return (zeiger && zeiger()) || (pw.funktionsnummer == fnr::masse_addieren && messen::zustand().gezogen);
}

} // namespace

void messbefehle_verbinden(TFenster& f)
{
    f.befehle_binden({{.name = "Vermaung2", .hilfe = 534, .arbeit = [&f] { dialog_zeigen(f); }, .freigabe = Tfreigabe::an}});
    // The right button on the group's button opens the dimension settings.
    rechtsklick_binden(f.aktion(QStringLiteral("Toolbutton167")), f.aktion(QStringLiteral("Vermaung2")));
}

void messleiste_aufbauen(TFenster& f)
{
    auto* leiste = dynamic_cast<TGruppenleiste*>(f.findChild<QToolBar*>(QStringLiteral("Messen1panel")));
    if (!leiste) return;
    // Made now, placed with the controls.
    auto* ende = new QAction(QStringLiteral("Abbrechen"), leiste);
    ende->setObjectName(QStringLiteral("Messenabbrechen"));
    QObject::connect(ende, &QAction::triggered, &f, [] { messen_beenden(); });
    leiste->inhalt_vormerken([&f, ende](QToolBar& t) { messleiste_bauen(f, t, ende); }, vertreter);
}

void mess_anschluesse_einrichten(TFenster& f)
{
    model::informationsanschluesse().bemassungsinformation_zeigen = [&f](int32_t pos) { bemassung_zeigen(f, pos); };
    auto& pal = tools::palettenanschluesse();
    pal.gesamtmass_zeigen = [vorher = pal.gesamtmass_zeigen, &f](bool an) { gesamtmass_zeigen(f, vorher, an); };
    auto& m = messen::messanschluesse();
    m.summe_zeigen = [&f](const QString& t) { summe_zeigen(f, t); };
    m.summe_lesen = [&f] {
        QToolBar* l = messleiste(f);
        auto* summe = l ? l->findChild<QLineEdit*>(QStringLiteral("Masanzeige")) : nullptr;
        return summe ? summe->text() : QString::number(messen::zustand().summe, 'g', 15);
    };
    m.oeffnungshoehe_abfragen = [&f](double vorschlag, double minimum, double maximum) {
        return oeffnungshoehe_abfragen(f, vorschlag, minimum, maximum);
    };
    auto& e = eingabeanschluesse();
    e.messen_gezogen = [] { return messen::zustand().summenrahmen; };
    e.maus_bewegt = [zeiger = e.maus_bewegt] { return maus_bewegt(zeiger); };
}

} // namespace fenster
