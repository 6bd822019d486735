/*
 * Keeps symbol attributes and input masks in INI files of one folder and runs the state of the
 * attribute dialog on top of them. A symbol or mask name is tested before it becomes a path, and a
 * file is checked before it is parsed; when either step refuses, reading falls back to defaults
 * and writing stops with a message. The dialog loads a symbol's labels, values and mask, lets a
 * mask be chosen or edited, and writes the result back on OK. The functions share the folder in
 * symbolinfowerte, and while it is empty no path is formed.
 */
#include "text_symbols/symbolinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "platform/inidatei.h"
#include "platform/zustand.h"

namespace symbole {

Tsymbolinfowerte symbolinfowerte;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolinfowerte)

namespace {

Tsymbolinfo symbolinfo_form;
DRALMIN_ZUSTAND_REGISTRIEREN(symbolinfo_form)

const QString maskenliste_name = QStringLiteral("Mask_List.ini");
const QString abschnitt_liste = QStringLiteral("Eingabemasken");
const QString abschnitt_maske = QStringLiteral("Eingabemaske");

// More masks than anyone keeps: a list claiming more is broken.
constexpr int hoechste_maskenzahl = 1000;
// An attribute file is a few lines; anything this large is no such file.
constexpr qint64 hoechste_dateigroesse = 1 << 20;

// Labels of the first five rows when the symbol's file has none; the other five rows then have no
// label and stay hidden.
const std::array<QString, 5> standardbeschriftungen = {QStringLiteral("Bezeichnung"), QStringLiteral("Beschreibung"),
                                                       QStringLiteral("Material"), QStringLiteral("Gewicht"),
                                                       QStringLiteral("Preis")};
// Keys tried for the first five values when "e1" to "e5" are missing, matched by index. Saving
// writes only the "e" keys.
const std::array<QString, 5> alte_schluessel = {QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("M"),
                                                QStringLiteral("G"), QStringLiteral("P")};

QString ordner() { return symbolinfowerte.symbolinfo_ordner; }

// Keys count from one while the arrays count from zero: l(0) is "l1" and e(9) is "e10".
QString l(int i) { return QStringLiteral("l") + QString::number(i + 1); }
QString e(int i) { return QStringLiteral("e") + QString::number(i + 1); }

void fehler_merken(QString* ziel, const QString& text)
{
    // The first message wins, so a later problem does not hide the earlier one. A null target
    // means the caller wants no message.
    if (ziel && !text.isEmpty() && ziel->isEmpty()) *ziel = text;
}

} // namespace

Tsymbolinfo& symbolinfo() { return symbolinfo_form; }

void symbolinfo_ordner_einrichten(const QString& o, const QString& vorgaben)
{
    QString pfad = o;
    // Paths are formed by plain concatenation with this folder, so the slash at its end is
    // required.
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('/'))) pfad += QLatin1Char('/');
    symbolinfowerte.symbolinfo_ordner = pfad;
    if (pfad.isEmpty()) return;
    QDir().mkpath(pfad);
    const QDir von(vorgaben);
    // Nothing is copied when there is no folder of defaults or when it is the target folder
    // itself.
    if (vorgaben.isEmpty() || !von.exists() || von == QDir(pfad)) return;
    for (const QFileInfo& info : von.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable)) {
        const QString ziel = pfad + info.fileName();
        // An existing file is kept, so what the user changed survives the next start.
        if (QFileInfo::exists(ziel)) continue;
        // The copy belongs to the user, also when the shipped default is read-only.
        if (QFile::copy(info.filePath(), ziel))
            QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
}

bool dateiname_zulaessig(const QString& name)
{
    // Two dots are refused anywhere in the name, so "a..b" is turned away too.
    if (name.trimmed().isEmpty() || name.contains(QStringLiteral(".."))) return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32) return false;
    return true;
}

QString symbolname(const QString& symbolpfad)
{
    QString p = symbolpfad;
    // Backslashes are turned first, so one search finds the last separator of either kind. Without
    // a separator lastIndexOf gives -1 and mid(0) returns the whole name.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString symboldatei_pfad(const QString& name)
{
    if (!dateiname_zulaessig(name) || ordner().isEmpty()) return {};
    return ordner() + name + QStringLiteral(".ini");
}

QString maskendatei_pfad(const QString& maske)
{
    if (!dateiname_zulaessig(maske) || ordner().isEmpty()) return {};
    // The prefix keeps a mask from sharing a file with a symbol of the same name.
    return ordner() + QStringLiteral("MASK_") + maske + QStringLiteral(".ini");
}

QString ini_pruefen(const QString& pfad)
{
    // An empty path gives no message here, so callers must test for it themselves.
    if (pfad.isEmpty()) return {};
    // Read without waiting on a pipe and never beyond the bound of settings files.
    QByteArray inhalt;
    const platform::Teinstellungsdatei art = platform::einstellungsdatei_lesen(pfad, inhalt);
    // A missing file is no fault: a symbol without saved attributes simply has none yet, and the
    // readers use their defaults.
    if (art == platform::Teinstellungsdatei::fehlt) return {};
    const QString meldung = QStringLiteral("Die Datei \"") + QFileInfo(pfad).fileName() +
                            QStringLiteral("\" ist defekt und kann nicht verwendet werden.");
    if (art != platform::Teinstellungsdatei::gewoehnlich || inhalt.size() > hoechste_dateigroesse) return meldung;
    // A text file has no zero bytes.
    if (inhalt.contains('\0')) return meldung;
    return {};
}

QStringList maskenliste_lesen(QString* fehler)
{
    const QString pfad = ordner().isEmpty() ? QString() : ordner() + maskenliste_name;
    QStringList liste;
    QString kaputt = ini_pruefen(pfad);
    if (pfad.isEmpty()) return {QStringLiteral("Standard")};
    if (kaputt.isEmpty()) {
        const platform::TIniDatei ini(pfad);
        // Without a list file the count is 1 and key "1" falls back as well, which gives the
        // single mask "Standard". A count of 0 or less gives an empty list.
        const int n = ini.lesen_int(abschnitt_liste, QStringLiteral("Anzahl"), 1);
        if (n > hoechste_maskenzahl) {
            kaputt = QStringLiteral("Die Datei \"") + maskenliste_name +
                     QStringLiteral("\" ist defekt und kann nicht verwendet werden.");
        } else {
            for (int i = 1; i <= n; ++i)
                liste << ini.lesen_text(abschnitt_liste, QString::number(i), QStringLiteral("Standard"));
            return liste;
        }
    }
    fehler_merken(fehler, kaputt);
    return {QStringLiteral("Standard")};
}

std::array<QString, 10> maskenbeschriftungen(const QString& maske, QString* fehler)
{
    std::array<QString, 10> b;
    const QString pfad = maskendatei_pfad(maske);
    // A refused name gives ten empty labels without a message, while a broken file also reports
    // one.
    if (pfad.isEmpty()) return b;
    const QString kaputt = ini_pruefen(pfad);
    if (!kaputt.isEmpty()) {
        fehler_merken(fehler, kaputt);
        return b;
    }
    const platform::TIniDatei ini(pfad);
    for (int i = 0; i < 10; ++i) b[size_t(i)] = ini.lesen_text(abschnitt_maske, l(i), QString());
    return b;
}

Tsymbolattribute symbolattribute_lesen(const QString& name)
{
    Tsymbolattribute a;
    const QString pfad = symboldatei_pfad(name);
    // A refused name or broken file reads as a symbol with no values and no mask, without a
    // message.
    if (pfad.isEmpty() || !ini_pruefen(pfad).isEmpty()) return a;
    const platform::TIniDatei ini(pfad);
    for (int i = 0; i < 10; ++i) {
        // The older key is read first and serves as the default of the new one: a file with only
        // "N" yields that text as the first value, and an "e1" beside it takes precedence.
        const QString vorgabe = i < 5 ? ini.lesen_text(name, alte_schluessel[size_t(i)], QString()) : QString();
        a.werte[size_t(i)] = ini.lesen_text(name, e(i), vorgabe);
    }
    a.maske = ini.lesen_text(name, QStringLiteral("Mask"), QString());
    return a;
}

void masken_sortieren(QStringList& masken)
{
    std::stable_sort(masken.begin(), masken.end(), [](const QString& a, const QString& b) {
        // The exact comparison decides between names that differ only in case, so "Holz" stands
        // before "holz" whatever order they came in.
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
}

int Tsymbolinfo::maske_finden(const QString& name, Qt::CaseSensitivity cs) const
{
    int gefunden = -1;
    for (int i = 0; i < masken.size(); ++i)
        if (QString::compare(masken[i], name, cs) == 0) gefunden = i;
    return gefunden;
}

bool Tsymbolinfo::webknopf_sichtbar(int i) const
{
    // The range test comes first, so an index outside the ten rows never reaches the array.
    return i >= 0 && i < 10 && werte[size_t(i)].toUpper().startsWith(QStringLiteral("HTTP"));
}

void Tsymbolinfo::anzeigen()
{
    fehler.clear();
    masken = maskenliste_lesen(&fehler);
    // Sorting must precede the lookup at the end, because maske is an index into the sorted list.
    masken_sortieren(masken);
    maske = -1;
    const QString name = symbolname(symbolinfowerte.symbolinfo_datei);
    const QString pfad = symboldatei_pfad(name);
    QString kaputt = ini_pruefen(pfad);
    fehler_merken(&fehler, kaputt);
    // A refused or broken file reads as absent.
    std::optional<platform::TIniDatei> ini;
    // When the optional stays empty, the lambda below hands back each default, so the loop needs
    // no second path.
    if (kaputt.isEmpty() && !pfad.isEmpty()) ini.emplace(pfad);
    auto lesen = [&](const QString& schluessel, const QString& vorgabe) {
        return ini ? ini->lesen_text(name, schluessel, vorgabe) : vorgabe;
    };
    for (int i = 0; i < 10; ++i) {
        const QString vorgabe_l = i < 5 ? standardbeschriftungen[size_t(i)] : QString();
        // The labels come from the symbol's own file, not from the mask file, so a mask changed
        // later does not alter the labels shown here.
        beschriftungen[size_t(i)] = lesen(l(i), vorgabe_l);
        const QString vorgabe_e = i < 5 ? lesen(alte_schluessel[size_t(i)], QString()) : QString();
        werte[size_t(i)] = lesen(e(i), vorgabe_e);
        labeleditoren[size_t(i)].clear();
        wert_sichtbar[size_t(i)] = !beschriftungen[size_t(i)].isEmpty();
    }
    // The name must match in letter case too. One that is not in the list leaves -1, and ok then
    // leaves the "Mask" entry alone.
    maske = maske_finden(lesen(QStringLiteral("Mask"), QStringLiteral("Standard")));
    maskenname.clear();
    maske_bearbeiten = false;
}

bool Tsymbolinfo::ok()
{
    const QString name = symbolname(symbolinfowerte.symbolinfo_datei);
    const QString pfad = symboldatei_pfad(name);
    const QString nicht_gespeichert = QStringLiteral("Die Symbolinformationen zu \"") + name +
                                      QStringLiteral("\" konnten nicht gespeichert werden.");
    if (pfad.isEmpty()) {
        fehler = nicht_gespeichert;
        return false;
    }
    // A broken file is left as it is rather than overwritten.
    if (const QString kaputt = ini_pruefen(pfad); !kaputt.isEmpty()) {
        fehler = kaputt;
        return false;
    }
    platform::TIniDatei ini(pfad);
    // The entries are gathered and go to the file together in abschliessen, so its result covers
    // all of them.
    ini.sammeln(true);
    for (int i = 0; i < 10; ++i) ini.schreiben_text(name, l(i), beschriftungen[size_t(i)]);
    // When the values are left out, those already in the file are not touched.
    if (symbolinfowerte.symbolinfo_ohne_werte != 1)
        for (int i = 0; i < 10; ++i) ini.schreiben_text(name, e(i), werte[size_t(i)]);
    if (maske >= 0 && maske < masken.size()) ini.schreiben_text(name, QStringLiteral("Mask"), masken[maske]);
    if (!ini.abschliessen()) {
        fehler = nicht_gespeichert + QStringLiteral("\n") + ini.fehler();
        return false;
    }
    return true;
}

void Tsymbolinfo::maske_anpassen()
{
    // The edits start from the present labels. beschriftungen itself changes only when the mask is
    // saved.
    for (int i = 0; i < 10; ++i) labeleditoren[size_t(i)] = beschriftungen[size_t(i)];
    maske_bearbeiten = true;
    maskenname = maske >= 0 && maske < masken.size() ? masken[maske] : QString();
}

void Tsymbolinfo::labeleditor_geaendert(int i)
{
    if (i >= 0 && i < 10) wert_sichtbar[size_t(i)] = !labeleditoren[size_t(i)].isEmpty();
}

bool Tsymbolinfo::maske_speichern()
{
    fehler.clear();
    const QString pfad = maskendatei_pfad(maskenname);
    if (pfad.isEmpty()) {
        fehler = QStringLiteral("Der Maskenname \"") + maskenname +
                 QStringLiteral("\" ist nicht zulässig (keine Pfadangaben, kein \"..\").");
        return false;
    }
    // The list is read again: a broken one is not overwritten.
    QString listenfehler;
    // The list returned is dropped; only the message about a broken file matters here.
    maskenliste_lesen(&listenfehler);
    QString kaputt = ini_pruefen(pfad);
    if (!listenfehler.isEmpty() || !kaputt.isEmpty()) {
        fehler = !kaputt.isEmpty() ? kaputt : listenfehler;
        return false;
    }
    // From here on the edited labels count as the dialog's labels and editing has ended, even if a
    // write below fails and is reported.
    maske_bearbeiten = false;
    for (int i = 0; i < 10; ++i) beschriftungen[size_t(i)] = labeleditoren[size_t(i)];
    platform::TIniDatei maskendatei(pfad);
    maskendatei.sammeln(true);
    for (int i = 0; i < 10; ++i) maskendatei.schreiben_text(abschnitt_maske, l(i), beschriftungen[size_t(i)]);
    bool gut = maskendatei.abschliessen();
    QString grund = maskendatei.fehler();
    // The list is written only after the mask file succeeded, so a failed mask is not entered in
    // it.
    if (gut) {
        maske = maske_finden(maskenname);
        if (maske < 0) {
            masken << maskenname;
            masken_sortieren(masken);
            // Sorting can move the new entry, so its index is looked up again rather than taken
            // from the end.
            maske = maske_finden(maskenname);
        }
        platform::TIniDatei liste(ordner() + maskenliste_name);
        liste.sammeln(true);
        liste.schreiben_int(abschnitt_liste, QStringLiteral("Anzahl"), masken.size());
        for (int i = 0; i < masken.size(); ++i) liste.schreiben_text(abschnitt_liste, QString::number(i + 1), masken[i]);
        gut = liste.abschliessen();
        grund = liste.fehler();
    }
    for (int i = 0; i < 10; ++i) wert_sichtbar[size_t(i)] = !beschriftungen[size_t(i)].isEmpty();
    if (!gut)
        fehler = QStringLiteral("Die Eingabemaske \"") + maskenname +
                 QStringLiteral("\" konnte nicht gespeichert werden.\n") + grund;
    return gut;
}

void Tsymbolinfo::maske_waehlen(int index)
{
    fehler.clear();
    // An invalid index selects nothing, which empties the labels and hides all ten values.
    maske = index >= 0 && index < masken.size() ? index : -1;
    const std::array<QString, 10> b =
        maske >= 0 ? maskenbeschriftungen(masken[maske], &fehler) : std::array<QString, 10>{};
    for (int i = 0; i < 10; ++i) {
        beschriftungen[size_t(i)] = b[size_t(i)];
        // Hiding a field does not clear its value, so the text is there again when a mask with
        // that label is chosen.
        wert_sichtbar[size_t(i)] = !b[size_t(i)].isEmpty();
    }
}

} // namespace symbole
