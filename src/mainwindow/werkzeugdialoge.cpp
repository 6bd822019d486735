#include "mainwindow/werkzeugdialoge.h"

#include "mainwindow/forms/eingabedialoge.h"

#include "model/informationsanschluesse.h"
#include "tools/forms/verlaufinformation_form.h"
#include "tools/werkzeug_anschluesse.h"

namespace fenster {

void werkzeugdialoge_anmelden(QWidget* fenster)
{
    // TEingabefenster: one number in a range.
    tools::werkzeuganschluesse().wert_abfragen = [fenster](const QString& titel, const QString& text,
                                                           const QString& einheit, double& wert, double minimum,
                                                           double maximum) {
        const auto w = zahl_eingeben(fenster, titel, text, einheit, minimum, maximum, QString::number(wert));
        if (!w) return false;
        wert = *w;
        return true;
    };
    model::informationsanschluesse().verlaufinformation_zeigen = [fenster](int32_t p) {
        tools::verlaufinformation_oeffnen(fenster, p);
    };
}

} // namespace fenster
