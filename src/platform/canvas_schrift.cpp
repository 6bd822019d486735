/*
 * Turns Logfont descriptions into QFonts and answers questions about their metrics and text
 * widths. Lookups go through a short list of recently used fonts, each kept with its metrics and a
 * store of measured widths. schriftmasse and textbreite ask an installed Textmessung first and
 * otherwise use the qt_ functions, which can also be called directly. Rastertextmessung needs no
 * font at all and computes its values from the height alone.
 */
#include "platform/canvas_schrift.h"
#include "platform/textmessung_stand.h"
#include "platform/textvorschub.h"

#include "platform/zahlen.h"
#include "platform/zustand.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Widths in one font: single advances summed where shaping leaves them
// alone, and the widths of other texts kept (bounded), as plans repeat
// their labels.
struct Breitenvorrat {
    explicit Breitenvorrat(const QFont& f) : vorschub(f) {}
    Textvorschub vorschub;
    QHash<QString, int> texte;
};
// When this many texts are stored, qt_textbreite empties the whole store and starts again.
constexpr qsizetype gemerkte_texte = 4096;

// The widths hang on a shared pointer, so moving or copying an entry does not copy the table.
struct Schrifteintrag {
    Logfont beschreibung;
    QFont font;
    Schriftmasse masse;
    std::shared_ptr<Breitenvorrat> breiten;
};

// Cell height / em of a face, for LOGFONT heights above 0.
struct Zellfaktor {
    QString familie;
    int gewicht;
    bool kursiv;
    double faktor;
};

struct Schriftzustand {
    std::vector<Schrifteintrag> eintraege; // most recent first
    std::vector<Zellfaktor> zellfaktoren;
    std::shared_ptr<Textmessung> messung;
};

Schriftzustand schriftzustand;

// The list is searched from front to back, so it is kept short.
constexpr size_t cache_groesse = 32;

// Runs once per process, before the first font is built. Qt turns to a substitute only when the
// named family is not installed.
void ersetzungen_einrichten()
{
    static bool erledigt = false;
    if (erledigt) return;
    erledigt = true;
    // Faces a drawing names that this system has under other names.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("Helvetica", "Liberation Sans");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Microsoft Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Tahoma", "DejaVu Sans");
    QFont::insertSubstitution("Verdana", "DejaVu Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("Times", "Liberation Serif");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Courier", "Liberation Mono");
}

// The name is cut before it is trimmed, so blanks at the cut vanish too; a name of blanks alone
// counts as empty.
QString familie_von(const Logfont& s)
{
    QString name = s.schriftname.left(schriftname_max).trimmed();
    return name.isEmpty() ? QStringLiteral("Arial") : name;
}

// 0 and negative weights mean normal; others are held within the 1 to 1000 that Qt takes, so 1200
// becomes 1000.
int gewicht_von(const Logfont& s)
{
    if (s.gewicht <= 0) return 400;
    return std::clamp(int(s.gewicht), 1, 1000);
}

// Sets everything but the size, which the callers add. Without kerning a character's advance does
// not depend on pairs.
QFont grundschrift(const Logfont& s)
{
    ersetzungen_einrichten();
    QFont f(familie_von(s));
    f.setWeight(QFont::Weight(gewicht_von(s)));
    f.setItalic(s.kursiv != 0);
    f.setUnderline(s.unterstrichen != 0);
    f.setStrikeOut(s.durchgestrichen != 0);
    f.setKerning(false);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Measured once per family, weight and slant at 1000 pixels, where rounding hardly counts. Ascent
// 905 and descent 212 give 1.117, so a cell height of 20 asks for an em of about 17.9.
double zellfaktor(const Logfont& s)
{
    const QString fam = familie_von(s);
    const int gew = gewicht_von(s);
    const bool kur = s.kursiv != 0;
    for (const auto& z : schriftzustand.zellfaktoren)
        if (z.gewicht == gew && z.kursiv == kur && z.familie == fam) return z.faktor;
    QFont f = grundschrift(s);
    f.setPixelSize(1000);
    QFontMetricsF fm(f);
    double k = (fm.ascent() + fm.descent()) / 1000.0;
    // Written as a negation so that a NaN also ends up as 1.
    if (!(k > 0.1 && k < 10)) k = 1.0;
    schriftzustand.zellfaktoren.push_back({fam, gew, kur, k});
    return k;
}

Schrifteintrag eintrag_bauen(const Logfont& s)
{
    Schrifteintrag e;
    e.beschreibung = s;
    QFont f = grundschrift(s);
    int pixel;
    // A negative height is the em size itself, a positive one the cell height, which the factor
    // converts. INT32_MIN has no positive counterpart in 32 bits and is caught before the sign is
    // turned.
    if (s.hoehe < 0)
        pixel = s.hoehe == INT32_MIN ? 100000 : -s.hoehe;
    else if (s.hoehe > 0)
        pixel = runden(s.hoehe / zellfaktor(s));
    else
        pixel = 13; // the system's default text size
    pixel = std::clamp(pixel, 1, 100000);
    f.setPixelSize(pixel);
    QFontMetricsF fm(f);
    // The wanted average width becomes a percentage of the natural one: 6 against 8 gives a
    // stretch of 75. The metrics are taken anew afterwards, as the old object still describes the
    // unstretched font.
    if (s.breite != 0) {
        const double natuerlich = fm.averageCharWidth();
        if (natuerlich > 0) {
            f.setStretch(std::clamp(runden(100.0 * std::abs(double(s.breite)) / natuerlich), 1, 4000));
            fm = QFontMetricsF(f);
        }
    }
    e.font = f;
    e.breiten = std::make_shared<Breitenvorrat>(f);
    e.masse.aufstieg = runden(fm.ascent());
    e.masse.abstieg = runden(fm.descent());
    // The part of the cell beyond the em size, or 0 when the cell is smaller.
    e.masse.interner_abstand = std::max(0, e.masse.hoehe() - pixel);
    e.masse.mittlere_breite = runden(fm.averageCharWidth());
    return e;
}

// The reference points to the front of the vector, and the next call may move or replace that
// element, so callers take what they need at once.
const Schrifteintrag& eintrag(const Logfont& beschreibung)
{
    // The escapement turns the text, not the font: one entry for all angles.
    Logfont s = beschreibung;
    s.escapement = s.orientierung = 0;
    auto& v = schriftzustand.eintraege;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].beschreibung == s) {
            // Brings the hit to the front and keeps the order of the others: A B C with a hit on C
            // becomes C A B. The last entry is thus the one unused for longest, and it is dropped
            // when the list is full.
            if (i != 0) std::rotate(v.begin(), v.begin() + i, v.begin() + i + 1);
            return v.front();
        }
    }
    if (v.size() >= cache_groesse) v.pop_back();
    v.insert(v.begin(), eintrag_bauen(s));
    return v.front();
}

} // namespace

DRALMIN_ZUSTAND_REGISTRIEREN(schriftzustand)

namespace {
uint64_t messungsstand = 0; // never reset: a fresh state block must not meet an old count
}

// A null pointer brings back measuring by Qt. The count rises with each call, so anyone keeping
// measured values can tell that they are out of date.
void textmessung_ersetzen(std::shared_ptr<Textmessung> messung)
{
    schriftzustand.messung = std::move(messung);
    ++messungsstand;
}

uint64_t textmessung_stand() { return messungsstand; }

QFont qfont_aus_logfont(const Logfont& schrift) { return eintrag(schrift).font; }

Schriftmasse qt_schriftmasse(const Logfont& schrift) { return eintrag(schrift).masse; }

Schriftmasse schriftmasse(const Logfont& schrift)
{
    if (schriftzustand.messung) return schriftzustand.messung->masse(schrift);
    return qt_schriftmasse(schrift);
}

// Tries the sum of single advances first, then the stored widths, and shapes the text only when
// both fail. Sums are not stored, so the table holds only texts that needed shaping.
int qt_textbreite(const Logfont& schrift, const QString& text)
{
    if (text.isEmpty()) return 0;
    Breitenvorrat& b = *eintrag(schrift).breiten;
    if (const std::optional<double> s = b.vorschub.summe(text)) return runden(*s);
    if (auto it = b.texte.constFind(text); it != b.texte.cend()) return *it;
    const int w = runden(b.vorschub.geformt(text));
    if (b.texte.size() >= gemerkte_texte) b.texte.clear();
    b.texte.insert(text, w);
    return w;
}

int textbreite(const Logfont& schrift, const QString& text)
{
    if (text.isEmpty()) return 0;
    if (schriftzustand.messung) return schriftzustand.messung->breite(schrift, text);
    return qt_textbreite(schrift, text);
}

namespace {
// Here the sign of the height makes no difference, and 0 stands for a cell of 16.
int rasterzelle(const Logfont& s)
{
    if (s.hoehe == 0) return 16;
    return s.hoehe == INT32_MIN ? INT32_MAX : std::abs(s.hoehe);
}
} // namespace

Schriftmasse Rastertextmessung::masse(const Logfont& schrift)
{
    Schriftmasse m;
    const int zelle = rasterzelle(schrift);
    m.aufstieg = runden(zelle * 0.8);
    // Taken as the remainder rather than rounded on its own, so ascent and descent always add up
    // to the cell: 13 and 3 for 16.
    m.abstieg = zelle - m.aufstieg;
    m.interner_abstand = 0;
    m.mittlere_breite = runden(zelle * faktor);
    return m;
}

// size() counts UTF-16 units, so a character outside the basic plane counts twice.
int Rastertextmessung::breite(const Logfont& schrift, const QString& text)
{
    return runden(double(text.size()) * faktor * rasterzelle(schrift));
}

} // namespace platform
