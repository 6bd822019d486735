// Text files of a macro (FILEOPEN, FILECLOSE, FILEREAD, FILEWRITE) and
// external programs (RUNFILE). Files are Windows-1252, lines end in CR LF.

#include "macro/befehle_datei.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/anschluss.h"
#include "platform/ansi.h"
#include "platform/dateiname.h"
#include "platform/oberflaeche.h"
#include "platform/prozess.h"
#include "platform/system.h"
#include "platform/zustand.h"

namespace makro {

namespace {

struct Tdateiwerte {
    std::shared_ptr<QFile> lesedatei;
    std::shared_ptr<QFile> schreibdatei;
    // The user's answers for files outside the macro folder, for the session:
    // a macro in a loop asks once per path.
    QHash<QString, bool> schreiben_erlaubt;
};

Tdateiwerte dateiwerte;

DRALMIN_ZUSTAND_REGISTRIEREN(dateiwerte)

Tmakrowerte& m() { return makrowerte; }

const QString fehlerwert = QStringLiteral("Error");

// A name without a drive or root gets the macro folder in front. Folders
// may be written with a backslash, as in macros made on Windows.
QString mit_makroverzeichnis(const QString& genannt)
{
    const QString name = QString(genannt).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool laufwerk = name.size() >= 2 && name[1] == QLatin1Char(':');
    if (laufwerk || QDir::isAbsolutePath(name)) return name;
    return m().makroverzeichnis + name;
}

// The absolute path with ".." and symbolic links resolved, also for a file
// (or folders) not there yet: the nearest existing folder is resolved and the
// rest appended. A link is followed even when it points nowhere yet, since
// writing through it creates its target.
QString kanonischer_pfad(const QString& pfad, int tiefe = 0)
{
    const QFileInfo info(QDir::isAbsolutePath(pfad) ? pfad : QDir::current().absoluteFilePath(pfad));
    if (info.isSymLink() && tiefe < 40) return kanonischer_pfad(info.symLinkTarget(), tiefe + 1);
    if (info.exists()) return info.canonicalFilePath();
    const QString oben = info.path();
    if (oben == info.filePath()) return QDir::cleanPath(info.filePath());
    return QDir::cleanPath(kanonischer_pfad(oben, tiefe) + QLatin1Char('/') + info.fileName());
}

// Creating or emptying a file outside the macro folder (and its subfolders)
// is the user's decision: a macro sent by someone could otherwise empty any
// file or plant one in the configuration folder. Reading stays free.
bool schreiben_erlaubt(const QString& pfad)
{
    const QString ziel = kanonischer_pfad(pfad);
    const QString ordner = m().makroverzeichnis.isEmpty() ? QString() : kanonischer_pfad(m().makroverzeichnis);
    if (!ordner.isEmpty() && ziel.startsWith(ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/')))
        return true;
    auto& antworten = dateiwerte.schreiben_erlaubt;
    const auto it = antworten.constFind(ziel);
    if (it != antworten.constEnd()) return it.value();
    const bool ja = platform::oberflaeche().meldung(
                        QStringLiteral("Das Makro möchte die Datei\n%1\nanlegen oder überschreiben. Sie liegt außerhalb "
                                       "des Makroordners.\n\nZulassen?")
                            .arg(QDir::toNativeSeparators(ziel)),
                        platform::Meldungsart::bestaetigung, platform::Knoepfe::ja_nein, QString()) ==
                    platform::Antwort::ja;
    antworten.insert(ziel, ja);
    return ja;
}

// Opens the output file (emptied) and pushes its name, or "Error". A name the
// user chose in the save dialog needs no second question.
void schreibdatei_anlegen(const QString& pfad, bool gewaehlt = false)
{
    if (!gewaehlt && !schreiben_erlaubt(pfad)) {
        push(fehlerwert);
        return;
    }
    auto datei = std::make_shared<QFile>(pfad);
    if (datei->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        dateiwerte.schreibdatei = datei;
        push(pfad);
    } else {
        dateiwerte.schreibdatei.reset();
        push(fehlerwert);
    }
}

void lesedatei_oeffnen(const QString& pfad)
{
    auto datei = std::make_shared<QFile>(pfad);
    if (datei->open(QIODevice::ReadOnly)) {
        dateiwerte.lesedatei = datei;
        push(pfad);
    } else {
        dateiwerte.lesedatei.reset();
        push(fehlerwert);
    }
}

void befehl_fileopen(const QString& kw)
{
    if (!genug(3, kw)) return;
    const int32_t modus = ganzzahl(0);
    const QString name = wert(2);
    const QString titel = wert(1);
    entfernen(3);
    if (titel.isEmpty() || titel == QStringLiteral(" ")) {
        // A name in another letter case than on disk is that file, read or written.
        const QString pfad = platform::datei_in_anderer_schreibung(mit_makroverzeichnis(name));
        if (modus != 0) {
            if (schreibdatei_offen()) {
                qdfehler(27, kw);
                return;
            }
            schreibdatei_anlegen(pfad);
        } else {
            if (lesedatei_offen()) {
                qdfehler(28, kw);
                return;
            }
            if (QFileInfo(pfad).isFile())
                lesedatei_oeffnen(pfad);
            else
                push(fehlerwert);
        }
        return;
    }
    const QString suffix = QFileInfo(name).suffix();
    const QString endung = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
    const QString filter = endung == QStringLiteral(".*")
                               ? QStringLiteral("Alle Dateien (*.*)")
                               : endung + QStringLiteral("-Dateien (*") + endung + QStringLiteral(")");
    const QString ordner = m().makroverzeichnis.isEmpty() ? platform::programmordner() : m().makroverzeichnis;
    const QString gewaehlt = dateianschluesse().dateidialog(modus != 0, titel, ordner, name, filter, endung);
    if (gewaehlt.isEmpty()) return;
    if (modus != 0) {
        if (schreibdatei_offen()) {
            qdfehler(27, kw);
            return;
        }
        schreibdatei_anlegen(gewaehlt, true);
    } else if (QFileInfo(gewaehlt).isFile()) {
        if (lesedatei_offen()) {
            qdfehler(28, kw);
            return;
        }
        lesedatei_oeffnen(gewaehlt);
    }
}

void befehl_fileclose(const QString& kw)
{
    if (!genug(1, kw)) return;
    const int32_t modus = ganzzahl(0);
    entfernen(1);
    auto& datei = modus == 0 ? dateiwerte.lesedatei : dateiwerte.schreibdatei;
    if (!datei) {
        qdfehler(modus == 0 ? 29 : 30, kw);
        return;
    }
    datei->close();
    datei.reset();
}

// Blank and control characters before a line are skipped, so empty lines
// vanish; the end of the file, a character 26 or a read error give "EOF".
// The file is scanned a block at a time. A line that with the bytes skipped
// before it is longer than lesezeilengrenze is a read that fails: the file
// then reads as ended, so a file without line breaks, or gigabytes of blanks
// or NUL bytes, cost neither seconds nor memory.
void befehl_fileread(const QString& kw)
{
    if (!lesedatei_offen()) {
        qdfehler(29, kw);
        return;
    }
    QFile& f = *dateiwerte.lesedatei;
    const QString ende = QStringLiteral("EOF");
    // Short lines look at a small block; a long one doubles it.
    std::vector<char> puffer(256);
    QByteArray zeile;
    qint64 uebersprungen = 0;
    bool begonnen = false;
    for (;;) {
        const qint64 n = f.peek(puffer.data(), qint64(puffer.size()));
        if (n <= 0) break;
        qint64 i = 0;
        if (!begonnen) {
            while (i < n && static_cast<unsigned char>(puffer[i]) <= 32 && puffer[i] != 26) ++i;
            if (i < n && puffer[i] == 26) {
                f.skip(i + 1);
                push(ende);
                return;
            }
            begonnen = i < n;
            uebersprungen += i;
        }
        qint64 j = i;
        while (j < n && puffer[j] != '\r' && puffer[j] != '\n' && puffer[j] != 26) ++j;
        if (uebersprungen + zeile.size() + (j - i) > lesezeilengrenze) {
            f.seek(f.size());
            push(ende);
            return;
        }
        zeile.append(puffer.data() + i, j - i);
        if (j == n) {
            f.skip(n);
            if (puffer.size() < 64 * 1024) puffer.resize(puffer.size() * 2);
            continue;
        }
        // The line break is consumed, CR LF as one; a character 26 stays for the next read.
        f.skip(puffer[j] == 26 ? j : j + 1);
        if (puffer[j] == '\r') {
            char naechstes = 0;
            if (f.peek(&naechstes, 1) == 1 && naechstes == '\n') f.skip(1);
        }
        break;
    }
    // Each read makes a new text: a loop over a file of long lines stops at
    // the bound of all texts (the push refuses it).
    push(begonnen ? platform::von_ansi(zeile) : ende);
}

void befehl_filewrite(const QString& kw)
{
    if (!genug(1, kw)) return;
    if (!schreibdatei_offen()) {
        qdfehler(30, kw);
        return;
    }
    const QByteArray bytes = platform::nach_ansi(wert(0)) + QByteArrayLiteral("\r\n");
    entfernen(1);
    QFile& f = *dateiwerte.schreibdatei;
    // Flushed at once, so that a full disk stops the macro at this line.
    if (f.write(bytes) != bytes.size() || !f.flush()) throw Tmakroausnahme{};
}

enum class Startart { fehlt, programm, dokument };

// What a file name stands for: an executable file (also one found on the
// search path, as the shell finds it), any other existing file or folder, or nothing.
Startart startart(const QString& datei, QString& pfad)
{
    if (datei.trimmed().isEmpty()) return Startart::fehlt;
    const QFileInfo info(datei);
    if (info.exists()) {
        pfad = info.absoluteFilePath();
        return info.isFile() && info.isExecutable() ? Startart::programm : Startart::dokument;
    }
    if (!datei.contains(QLatin1Char('/'))) {
        pfad = QStandardPaths::findExecutable(datei);
        if (!pfad.isEmpty()) return Startart::programm;
    }
    return Startart::fehlt;
}

// One part of a command line written as a POSIX shell reads it, so that
// blanks, quotes and invisible characters show: plain when it needs nothing,
// else in '…', and in $'…' with escapes when it holds control, format or
// unusual space characters.
QString teil_zeigen(const QString& t)
{
    if (t.isEmpty()) return QStringLiteral("''");
    bool schlicht = true, unsichtbar = false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (!(u < 128 && (std::isalnum(int(u)) || std::strchr("_-./:=@%+,", int(u)) != nullptr)) || u == 0)
            schlicht = false;
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
            k == QChar::Separator_Paragraph || (k == QChar::Separator_Space && u != u' '))
            unsichtbar = true;
    }
    if (schlicht) return t;
    if (!unsichtbar) return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                            QLatin1Char('\'');
    QString r = QStringLiteral("$'");
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const QChar::Category k = c.category();
        if (u == u'\\' || u == u'\'')
            r += QLatin1Char('\\') + c;
        else if (u == u'\n')
            r += QStringLiteral("\\n");
        else if (u == u'\r')
            r += QStringLiteral("\\r");
        else if (u == u'\t')
            r += QStringLiteral("\\t");
        else if (u < 0x80 && k == QChar::Other_Control)
            r += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
                 k == QChar::Separator_Paragraph || (k == QChar::Separator_Space && u != u' '))
            r += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r + QLatin1Char('\'');
}

} // namespace

QString befehlszeile_zeigen(const QStringList& teile)
{
    QStringList gezeigt;
    gezeigt.reserve(teile.size());
    for (const QString& t : teile) gezeigt << teil_zeigen(t);
    return gezeigt.join(QLatin1Char(' '));
}

namespace {

// Starting a program or opening a document is the user's decision, each
// time: a macro sent by someone could otherwise run anything, and no answer
// is remembered, since a remembered one was always got round (a launcher
// that runs what its arguments say, a script the macro rewrote meanwhile).
// The question shows the whole command line; one too long to be read whole
// is refused unasked. 0 for "Ja", else `abgelehnt` or `zu_lang`.
int starten_erlaubt(const QString& pfad, Startart art, const QStringList& argumente)
{
    const QString ziel = kanonischer_pfad(pfad);
    auto& frage = dateianschluesse().start_fragen;
    if (art != Startart::programm)
        return frage(QStringLiteral("Das Makro möchte die Datei\n"), QDir::toNativeSeparators(ziel),
                     QStringLiteral("\nöffnen.\n\nZulassen?"))
                   ? 0
                   : abgelehnt;
    const QString zeile = befehlszeile_zeigen(QStringList{QDir::toNativeSeparators(pfad)} + argumente);
    if (zeile.size() > befehlszeile_hoechstlaenge) return zu_lang;
    QString nachher = QStringLiteral("\n");
    if (ziel != QFileInfo(pfad).absoluteFilePath())
        nachher += QStringLiteral("\nDie Programmdatei ist %1.\n").arg(QDir::toNativeSeparators(ziel));
    nachher += QStringLiteral("\nZulassen?");
    return frage(QStringLiteral("Das Makro möchte ein Programm mit dieser Befehlszeile (%1 Zeichen) starten:\n\n")
                     .arg(zeile.size()),
                 zeile, nachher)
               ? 0
               : abgelehnt;
}

// The message of a refused start: nothing was tried, and nothing is tried
// under the other name.
void ablehnung_melden(const QString& datei, bool zu_lang)
{
    QString pfad;
    const Startart art = startart(datei, pfad);
    const QString name = QDir::toNativeSeparators(pfad.isEmpty() ? datei : pfad);
    if (zu_lang)
        return makrofehler_melden(QStringLiteral("Das Programm %1 wurde nicht gestartet: Die Befehlszeile ist länger "
                                                 "als %2 Zeichen und lässt sich vor dem Start nicht ganz zeigen.")
                                      .arg(name)
                                      .arg(befehlszeile_hoechstlaenge));
    makrofehler_melden(art == Startart::dokument
                           ? QStringLiteral("Die Datei %1 wurde nicht geöffnet: Sie haben das Öffnen abgelehnt.").arg(name)
                           : QStringLiteral("Das Programm %1 wurde nicht gestartet: Sie haben den Start abgelehnt.")
                                 .arg(name));
}

int starten(const QString& datei, const QString& parameter)
{
    QString pfad;
    const Startart art = startart(datei, pfad);
    if (art == Startart::fehlt) return -2;
    const QStringList argumente = QProcess::splitCommand(parameter);
    if (const int f = starten_erlaubt(pfad, art, argumente)) return f;
    const bool ok = art == Startart::dokument ? QDesktopServices::openUrl(QUrl::fromLocalFile(pfad))
                                              : QProcess::startDetached(pfad, argumente);
    return ok ? 0 : -1;
}

// A start the user refused is not tried again under the other name, and its
// message says so instead of naming a file that was never tried.
void befehl_runfile(const QString& kw)
{
    if (!genug(3, kw)) return;
    // Folders may be written with a backslash, as in macros made on Windows.
    const QString datei = QString(wert(2)).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString parameter = wert(1);
    const QString warten = wert(0);
    entfernen(3);
    const QString mit_ordner = m().makroverzeichnis + datei;
    const bool wartend = warten != QStringLiteral("0");
    const QString p = !wartend && parameter == QStringLiteral(" ") ? QString() : parameter;
    const auto start = [&](const QString& d) { return wartend ? ausfuehren_und_warten(d, p) : starten(d, p); };
    for (const QString& d : {datei, mit_ordner}) {
        const int r = start(d);
        if (r >= 0) return;
        if (r == abgelehnt || r == zu_lang) return ablehnung_melden(d, r == zu_lang);
    }
    qdfehler(22, mit_ordner);
}

} // namespace

Tdateianschluesse& dateianschluesse()
{
    static Tdateianschluesse a = [] {
        Tdateianschluesse d;
        d.dateidialog = [](bool, const QString&, const QString&, const QString&, const QString&, const QString&) {
            return QString();
        };
        d.start_fragen = [](const QString& vorher, const QString& zeile, const QString& nachher) {
            return platform::oberflaeche().meldung(vorher + zeile + nachher, platform::Meldungsart::bestaetigung,
                                                   platform::Knoepfe::ja_nein, QString()) == platform::Antwort::ja;
        };
        return d;
    }();
    return a;
}

DRALMIN_ANSCHLUESSE_REGISTRIEREN("makrodatei", dateianschluesse(), dateidialog, start_fragen)

bool lesedatei_offen() { return dateiwerte.lesedatei != nullptr; }
bool schreibdatei_offen() { return dateiwerte.schreibdatei != nullptr; }

void makrodateien_schliessen()
{
    if (dateiwerte.lesedatei) dateiwerte.lesedatei->close();
    if (dateiwerte.schreibdatei) dateiwerte.schreibdatei->close();
    dateiwerte.lesedatei.reset();
    dateiwerte.schreibdatei.reset();
}

int ausfuehren_und_warten(const QString& datei, const QString& parameter)
{
    QString pfad;
    const Startart art = startart(datei, pfad);
    if (art == Startart::fehlt) return -2;
    const QStringList argumente = QProcess::splitCommand(parameter);
    if (const int f = starten_erlaubt(pfad, art, argumente)) return f;
    if (art == Startart::dokument) return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)) ? 0 : -3;
    // Started on its own, so that Escape ends only the wait and the program
    // goes on; the wait watches its process id.
    QProcess prozess;
    prozess.setProgram(pfad);
    prozess.setArguments(argumente);
    // As from the desktop: no input to wait for, output where ours goes.
    prozess.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!prozess.startDetached(&pid)) return -1;
    auto& o = platform::oberflaeche();
    (void)o.escape_gedrueckt(); // only a key pressed during the wait counts
    while (platform::prozess_laeuft(pid)) {
        o.ereignisse_verarbeiten();
        if (o.escape_gedrueckt() || abbruch_gewuenscht()) {
            m().makrofehler = 1;
            return 1;
        }
        QThread::msleep(10);
    }
    return 1;
}

bool datei_starten(const QString& datei, const QString& parameter) { return starten(datei, parameter) >= 0; }

void befehle_datei_eintragen()
{
    befehl_eintragen("FILEOPEN", befehl_fileopen);
    befehl_eintragen("FILECLOSE", befehl_fileclose);
    befehl_eintragen("FILEREAD", befehl_fileread);
    befehl_eintragen("FILEWRITE", befehl_filewrite);
    befehl_eintragen("RUNFILE", befehl_runfile);
}

} // namespace makro
