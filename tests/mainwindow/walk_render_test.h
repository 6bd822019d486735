#pragma once
// Fixture for dimensions and gradients made in the running window with the
// real tools and drawn back through the renderer: clicks on the surface, the
// element just made, and its drawing recorded as the window draws it.

#include "dialogtasten.h"
#include "fenster_test.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QStringList>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "measure/forms/vermassung_form.h"
#include "measure/messen.h"
#include "model/auswahl.h"
#include "model/elementzugriff.h"
#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "platform/canvas.h"
#include "platform/canvas_aufzeichnung.h"
#include "platform/system.h"
#include "render/renderer.h"
#include "tools/werkzeugpalette.h"

class Renderwalk : public Fenstertest {
protected:
    using Aufrufart = platform::Aufrufart;
    template <class W> static W* kind(QWidget& d, const char* name)
    {
        W* w = d.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // "Optionen" > "Bemaßung...": the controls set by `tun`, then OK.
    void einstellen(const std::function<void(TVermassung&)>& tun)
    {
        im_dialog<TVermassung>([&](TVermassung& d) {
            d.show();
            tun(d);
            kind<QPushButton>(d, "Button1")->click();
        });
        knopf("Vermaung2");
        QApplication::processEvents();
        QApplication::setActiveWindow(fenster.get());
    }
    // "Optionen" > "Bemaßung...": text position `textlage` (0 above, 1 on,
    // 2 below), two decimals, every sign and the unit, "ca." before and "lg"
    // after the value, a text 5 mm high; then OK.
    void alle_zeichen_einstellen(int textlage)
    {
        einstellen([&](TVermassung& d) {
            const char* lagen[] = {"RadioButton5", "RadioButton6", "RadioButton7"};
            kind<QRadioButton>(d, lagen[textlage])->click();
            kind<QRadioButton>(d, "RadioButton11")->click();
            for (const char* n : {"CheckBox6", "CheckBox7", "CheckBox8", "CheckBox13", "CheckBox10", "CheckBox16",
                                  "CheckBox17"})
                if (!kind<QCheckBox>(d, n)->isChecked()) kind<QCheckBox>(d, n)->click();
            eintippen(d, kind<QLineEdit>(d, "Edit9"), QStringLiteral("ca."));
            eintippen(d, kind<QLineEdit>(d, "Edit10"), QStringLiteral("lg"));
            d.findChild<QTabWidget*>()->setCurrentIndex(1);
            eintippen(d, kind<QLineEdit>(d, "mastexthoehe"), QStringLiteral("5"));
        });
    }
    // A number as the user types it, in the locale's separator.
    static QString getippt(const char* zahl)
    {
        return QString::fromLatin1(zahl).replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    }
    static int vx(double w) { return int(std::lround((w - model::pw.versatz_x) / model::pw.zoomfaktor)); }
    static int vy(double w) { return int(std::lround((w - model::pw.versatz_y) / model::pw.zoomfaktor)); }
    void klick(int x, int y)
    {
        model::pw.fadenkreuz_ungueltig = 0;
        einzelklick(x, y);
        QApplication::processEvents();
    }
    static int32_t letzte_bemassung()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= model::pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_bemassung) r = p;
        return r;
    }
    // The nearest surface pixel of a point in view pixels.
    static QPoint sicht(double x, double y) { return {int(std::lround(x)), int(std::lround(y))}; }
    // Element p drawn by the renderer as the window draws it, recorded.
    platform::Aufzeichnung aufzeichnen(int32_t p)
    {
        platform::Aufzeichnung a;
        QImage bild(800, 700, QImage::Format_RGB32);
        bild.fill(Qt::white);
        platform::Canvas c(bild, platform::Zielart::sonstiges);
        c.aufzeichnung_setzen(&a);
        render::objekte_zeichnen(c, p, p, int32_t(model::pw.versatz_x), int32_t(model::pw.versatz_y), bild.width(),
                                 bild.height(), 0, 0, bild.width(), bild.height(), model::pw.zoomfaktor, model::pw.massstab);
        c.aufzeichnung_setzen(nullptr);
        return a;
    }
    static QStringList texte(const platform::Aufzeichnung& a)
    {
        QStringList l;
        for (const auto* t : a.auswahl(Aufrufart::text)) l << t->text;
        return l;
    }
    // A value with two decimals in the separator the user reads.
    static QString zahl(double v)
    {
        return QString::number(v, 'f', 2).replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    }
    // A dimension made with a tool of the dimensioning bar and its clicks.
    int32_t bemassen(const char* werkzeug, std::initializer_list<QPoint> klicks)
    {
        const int32_t vorher = letzte_bemassung();
        knopf("Toolbutton167");
        if (fenster->aktion(QLatin1String(werkzeug))->isVisible())
            knopf(werkzeug);
        else
            tools::werkzeugknopf_druecken(QLatin1String(werkzeug));
        for (const QPoint& k : klicks) klick(k.x(), k.y());
        messen::messen_abbruch();
        const int32_t p = letzte_bemassung();
        return p > vorher ? p : 0;
    }
    // Millimetres on paper at the drawing's scale, in the display unit, of a
    // distance in view pixels.
    static double mass(double pixel) { return pixel * model::pw.zoomfaktor * model::pw.einheitenfaktor * model::pw.massstab; }
    static int32_t letzter_verlauf()
    {
        int32_t r = 0;
        for (int32_t p = 1; p <= model::pw.objektanzahl; ++p)
            if (model::objekt_aktuell(p) && model::objektart_lesen(p) == model::art_verlauf) r = p;
        return r;
    }
    // Plain dimension settings: two decimals, "º", no signs or texts around the value.
    static void standardstil()
    {
        auto& w = model::pw.bemassungseinstellungen;
        w.nachkommastellen = 2;
        w.keine_nullen = 0;
        w.zeichen_circa = 0;
        w.gradzeichen = 1;
        w.bezugshoehe = 0;
        w.symbolgroesse = 0;
        model::pw.bemassung_vortext.clear();
        model::pw.bemassung_nachtext.clear();
    }
    // The surface redrawn with nothing selected.
    QImage flaeche()
    {
        model::auswahl_aufheben(model::pw.funktionsnummer);
        fenster->Figurzeichnen();
        QApplication::processEvents();
        return fenster->Zeichenflaeche()->bild().copy();
    }
    // The drawing saved, "Neue Zeichnung", opened again and shown in the
    // view of before: the surface.
    QImage gespeichert_und_geladen(const char* name)
    {
        const double zoom = model::pw.zoomfaktor, x = model::pw.versatz_x, y = model::pw.versatz_y;
        speicherziel = pfad(QLatin1String(name));
        fenster->Sichernunter1Click();
        EXPECT_TRUE(QFile::exists(speicherziel));
        fenster->neue_zeichnung();
        QApplication::processEvents();
        fenster->zeichnung_oeffnen(speicherziel);
        QApplication::processEvents();
        model::pw.zoomfaktor = zoom;
        model::pw.versatz_x = x;
        model::pw.versatz_y = y;
        return flaeche();
    }
};
