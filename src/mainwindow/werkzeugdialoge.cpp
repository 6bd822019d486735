#include "mainwindow/werkzeugdialoge.h"

#include <QInputDialog>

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
        QInputDialog d(fenster);
        d.setWindowTitle(titel);
        d.setLabelText(einheit.isEmpty() ? text : text + QStringLiteral(" (") + einheit + QStringLiteral(")"));
        d.setInputMode(QInputDialog::DoubleInput);
        d.setDoubleDecimals(4);
        d.setDoubleRange(minimum, maximum);
        d.setDoubleValue(wert);
        d.setOkButtonText(QStringLiteral("&OK"));
        d.setCancelButtonText(QStringLiteral("A&bbrechen"));
        if (d.exec() != QDialog::Accepted) return false;
        wert = d.doubleValue();
        return true;
    };
    model::informationsanschluesse().verlaufinformation_zeigen = [fenster](int32_t p) {
        tools::verlaufinformation_oeffnen(fenster, p);
    };
}

} // namespace fenster
