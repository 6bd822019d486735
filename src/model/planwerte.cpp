/*
 * Builds a text listing of drawn lines and offers small value helpers. Line records collect in one
 * shared buffer, where pen, style and colour are written only when they differ from the last ones.
 * The text grows until it is reset or changed through the returned reference.
 */
#include "model/planwerte.h"

#include "model/programmwerte.h"
#include "platform/system.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace model {

namespace {
// The text output of linie_ascii_schreiben and the values of its last record.
struct Tasciiausgabe {
    QString text;
    uint8_t stift = 0;
    uint8_t stil = 0;
    uint32_t farbe = 0;
};
Tasciiausgabe ascii;
DRALMIN_ZUSTAND_REGISTRIEREN(ascii)

void zeile(const QString& t)
{
    ascii.text += t;
    ascii.text += QStringLiteral("\r\n");
}

QString kurz(double v)
{
    // Turns -0.0 into 0, which would otherwise print as "-0".
    if (v == 0) v = 0;
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), platform::dezimaltrennzeichen());
    return s;
}
} // namespace

void planwerte_zuruecksetzen()
{
    const uint8_t codes[6] = {26, 2, 26, 2, 26, 2};
    // Slot 0 and slots 7 to 12 keep their values.
    for (int i = 0; i < 6; ++i) pw.komplexmuster_abschnitte[1][size_t(i + 1)] = codes[i];
}

void wahrheitswert_in_text_wandeln(uint8_t wert, QString& text)
{
    text = wert != 0 ? QStringLiteral("-1") : QStringLiteral("0");
}

void linie_ascii_schreiben(uint8_t stift, uint8_t linienstil, double x1, double y1, double x2, double y2,
                           uint32_t farbe)
{
    // The remembered pen starts at 0, so a first line with pen 0 gets no P record.
    if (stift != ascii.stift) {
        zeile(QStringLiteral("P"));
        zeile(QString::number(stift));
        ascii.stift = stift;
    }
    if (linienstil != ascii.stil) {
        zeile(QStringLiteral("S"));
        zeile(QString::number(linienstil));
        ascii.stil = linienstil;
    }
    if (farbe != ascii.farbe) {
        zeile(QStringLiteral("C"));
        zeile(QString::number(farbe));
        ascii.farbe = farbe;
    }
    zeile(QStringLiteral("L"));
    // Six decimals are kept: 1.23456789 becomes 1.234568.
    for (double v : {x1, y1, x2, y2}) zeile(kurz(platform::runden_d(v * 1e6) / 1e6));
}

QString& linie_ascii_ausgabe() { return ascii.text; }

// Text and remembered values must go together, or new text could lack its P, S or C records.
void linie_ascii_zuruecksetzen() { ascii = Tasciiausgabe{}; }

} // namespace model
