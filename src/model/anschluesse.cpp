#include "model/anschluesse.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include "model/programmwerte.h"
#include "platform/zustand.h"

namespace model {

namespace {
Tmodellanschluesse standard()
{
    Tmodellanschluesse a;
    a.zeichnungsdatei_schreiben = [] { return false; };
    a.ansichten_loeschen = [] {
        for (int n = 1; n <= ansichtenanzahl; ++n)
            pw.ansichtsnamen[size_t(n)].clear();
    };
    a.inviewport = [](double, double) { return true; };
    a.dreipunktvorschau_zeichnen = [](double, double, double, float, float, double, double, double, double) {};
    a.textmass = [](const QString& text, const QString& schrift, int pixelhoehe, bool fett, bool kursiv,
                    bool unterstrichen) {
        if (!QGuiApplication::instance()) return QSizeF(0, 0);
        QFont f(schrift);
        f.setPixelSize(pixelhoehe > 0 ? pixelhoehe : 1);
        f.setBold(fett);
        f.setItalic(kursiv);
        f.setUnderline(unterstrichen);
        f.setKerning(false);
        QFontMetricsF m(f);
        return QSizeF(m.horizontalAdvance(text), m.ascent() + m.descent());
    };
    a.eingabeberechnen = [](const QString& text, double& wert) {
        bool ok = false;
        wert = text.trimmed().toDouble(&ok);
        return ok;
    };
    a.projektdaten_wert = [](int) { return QString(); };
    return a;
}
} // namespace

Tmodellanschluesse standard_anschluesse() { return standard(); }

Tmodellanschluesse& anschluesse()
{
    static Tmodellanschluesse tabelle = standard();
    return tabelle;
}

} // namespace model

namespace {
[[maybe_unused]] const bool anschluesse_registriert =
    ::platform::zustand_registrieren([] { model::anschluesse() = model::standard_anschluesse(); });
}
