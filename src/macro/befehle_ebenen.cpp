/*
 * Lets a macro create or select layers and sublayers, switch their display modes and set the sheet
 * size. The drawing state itself lives in pw; the keywords change it and then ask the window to
 * refresh through hooks. After CREATELAYER and SETFORMAT the sheet's measures are written back
 * into macro variables in drawing units, so that the macro goes on calculating with current
 * values.
 */
#include "macro/befehle_ebenen.h"

#include "macro/makrobefehle.h"
#include "macro/makrowerte.h"
#include "model/ebenen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/anschluss.h"
#include "platform/oberflaeche.h"
#include "platform/zahlen.h"
#include "platform/zustand.h"

namespace makro {

using model::pw;

namespace {

// The defaults do nothing, so the keywords can be called with no window attached.
Tebenenanschluesse standard()
{
    Tebenenanschluesse a;
    a.ebenen_auffrischen = [] {};
    a.blatt_speichern = [] {};
    return a;
}
Tebenenanschluesse anschluesse = standard();
[[maybe_unused]] const bool registriert = platform::zustand_registrieren([] { anschluesse = standard(); });

// The highest-numbered entry whose name equals the text exactly, 0 when none.
template <class Namen>
int letzter_treffer(const Namen& namen, const QString& name)
{
    // An empty name must not match an entry that has no name; it counts as not found.
    if (name.isEmpty()) return 0;
    for (int i = model::ebenenanzahl; i >= 1; --i)
        if (namen[size_t(i)] == name) return i;
    return 0;
}

void createlayer(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString name = wert(1);
    const QString massstabtext = wert(0);
    entfernen(2);
    // A known name only switches to that layer: its scale stays, and the scale argument is not
    // even read.
    const int treffer = letzter_treffer(pw.ebenennamen, name);
    if (treffer == 0) {
        // The scale is read before anything changes; 0 means the drawing scale.
        const double massstab = double(model::zahltext_lesen(massstabtext));
        if (model::erste_freie_ebene() == 0) {
            qdfehler(25, kw);
            return;
        }
        // A negative scale would mirror everything drawn on the layer: it
        // counts as 0, the drawing scale.
        model::ebene_anlegen(name, {}, massstab);
    } else {
        model::ebene_aktuell_setzen(treffer);
    }
    // Comes after the switch, because the measures depend on the scale of the layer that is now
    // current.
    blattvariablen_schreiben(model::ebenenmassstab_wirksam(pw.aktuelle_ebene), true);
    anschluesse.ebenen_auffrischen();
}

void createsublayer(const QString& kw)
{
    if (!genug(1, kw)) return;
    const QString name = wert(0);
    entfernen(1);
    const int l = pw.aktuelle_ebene;
    // Guards the index into the sublayer names below.
    if (l < 1 || l > model::ebenenanzahl) throw Tmakroausnahme{};
    // Only the current layer's sublayers are searched, so the same name may exist under several
    // layers.
    const int treffer = letzter_treffer(pw.unterebenennamen[size_t(l)], name);
    if (treffer == 0) {
        if (model::unterebene_anlegen(name) == 0) {
            qdfehler(26, kw);
            return;
        }
    } else {
        model::unterebene_aktuell_setzen(treffer);
    }
    anschluesse.ebenen_auffrischen();
}

// Int(v) of the top value, which is taken.
int modus_nehmen()
{
    const int32_t v = ganzzahl_gekuerzt(0); // 1.9 is mode 1, -0.5 is mode 0
    entfernen(1);
    return v;
}

void setlayervisible(const QString& kw)
{
    if (!genug(1, kw)) return;
    const int m = modus_nehmen();
    // Modes outside 0 to 2 are ignored: 3 leaves the display as it is, though the refresh still
    // runs.
    if (m >= 0 && m <= 2) pw.ebenenanzeigemodus = uint8_t(m);
    anschluesse.ebenen_auffrischen();
}

void setsublayervisible(const QString& kw)
{
    if (!genug(1, kw)) return;
    const int m = modus_nehmen();
    const int l = pw.aktuelle_ebene;
    // The mode belongs to the current layer alone; the range test on l also protects the array
    // index.
    if (m >= 0 && m <= 2 && l >= 1 && l <= model::ebenenanzahl) pw.unterebenenanzeigemodus[size_t(l)] = uint8_t(m);
    anschluesse.ebenen_auffrischen();
}

void setformat(const QString& kw)
{
    if (!genug(2, kw)) return;
    const QString breite = wert(1), hoehe = wert(0);
    entfernen(2);
    const double s = makrowerte.wirksamer_massstab;
    const double f = pw.einheitenfaktor;
    // Both are read before the sheet changes: a half-changed sheet is worse than none.
    int32_t b = 0, h = 0;
    try {
        // Inverse of blattvariablen_schreiben: with factor 1 and scale 100, "42000" gives a sheet
        // width of 420, which is written back as 42000.
        b = platform::runden(double(model::zahltext_lesen(breite)) / f / s);
        h = platform::runden(double(model::zahltext_lesen(hoehe)) / f / s);
    } catch (const model::Tumwandlungsfehler&) {
        qdfehler(5, kw);
        return;
    }
    pw.blattbreite = b;
    pw.blatthoehe = h;
    // Centres the sheet in the world: a world 1000 wide and a sheet 420 wide give 500 - 210 = 290.
    pw.blatt_x = platform::runden(pw.weltbreite / 2.0 - pw.blattbreite / 2.0);
    pw.blatt_y = platform::runden(pw.welthoehe / 2.0 - pw.blatthoehe / 2.0);
    anschluesse.blatt_speichern();
    // The scale has not changed here, so "maßstab" is not written.
    blattvariablen_schreiben(s, false);
    platform::oberflaeche().neu_zeichnen();
}

} // namespace

Tebenenanschluesse& ebenenanschluesse() { return anschluesse; }

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makroebenen", anschluesse, ebenen_auffrischen, blatt_speichern)

void blattvariablen_schreiben(double s, bool mit_massstab)
{
    const double f = pw.einheitenfaktor;
    variable_setzen(QStringLiteral("workb"), zahl_text(pw.blattbreite * f * s));
    variable_setzen(QStringLiteral("workh"), zahl_text(pw.blatthoehe * f * s));
    // Positions count from the origin, not from the world's corner.
    variable_setzen(QStringLiteral("paperleft"), zahl_text((pw.blatt_x - pw.nullpunkt_x) * f * s));
    variable_setzen(QStringLiteral("paperright"), zahl_text((pw.blatt_x + pw.blattbreite - pw.nullpunkt_x) * f * s));
    // The vertical axis is turned round, upwards being positive: origin 500, sheet at 290 and 300
    // high, with factor and scale 1, give top 210 and bottom -90.
    variable_setzen(QStringLiteral("papertop"), zahl_text((pw.nullpunkt_y - pw.blatt_y) * f * s));
    variable_setzen(QStringLiteral("paperbottom"),
                    zahl_text((pw.nullpunkt_y - pw.blatt_y - pw.blatthoehe) * f * s));
    if (mit_massstab) variable_setzen(QStringLiteral("maßstab"), zahl_text(s));
}

void befehle_ebenen_eintragen()
{
    befehl_eintragen(QStringLiteral("CREATELAYER"), createlayer);
    befehl_eintragen(QStringLiteral("CREATESUBLAYER"), createsublayer);
    befehl_eintragen(QStringLiteral("GETLAYERVISIBLE"), [](const QString&) { push(ganz_text(pw.ebenenanzeigemodus)); });
    befehl_eintragen(QStringLiteral("SETLAYERVISIBLE"), setlayervisible);
    befehl_eintragen(QStringLiteral("GETSUBLAYERVISIBLE"), [](const QString&) {
        const int l = pw.aktuelle_ebene;
        // With no valid current layer 0 is pushed, so the macro finds a value on the stack either
        // way.
        push(ganz_text(l >= 1 && l <= model::ebenenanzahl ? pw.unterebenenanzeigemodus[size_t(l)] : 0));
    });
    befehl_eintragen(QStringLiteral("SETSUBLAYERVISIBLE"), setsublayervisible);
    befehl_eintragen(QStringLiteral("SETFORMAT"), setformat);
}

} // namespace makro
