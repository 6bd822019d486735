/*
 * Checks, loads, queries and rewrites INI files. The constructor reads the file once through
 * einstellungsdatei_lesen and splits it into a list of lines, each with its raw text and, where
 * understood, its section or its key and value. Lookups walk that list, first to the section's
 * header, then down to the next one. Writers change the list in memory, and speichern puts the
 * whole file together from the raw texts, at once or, while collecting, when abschliessen is
 * called. The state found on loading decides later whether saving is allowed at all.
 */
#include "platform/inidatei.h"
#include "platform/sicher_schreiben.h"

#include "platform/ansi.h"
#include "platform/inidatei_zahlen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/oberflaeche.h"
#include "platform/zustand.h"

namespace platform {

namespace {

// Applied when reading, to defaults as well; a longer value stays whole in memory and in the file.
constexpr qsizetype wertgrenze = 2047;

bool gleich(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Outer blanks go before the quotes, so blanks inside the quotes survive, and a lone quote mark
// stays as it is.
QString bereinigt(const QString& s)
{
    QString t = s.trimmed();
    // A value in matching quotes loses them, as the Windows profile functions do.
    if (t.size() >= 2 && (t.front() == QLatin1Char('"') || t.front() == QLatin1Char('\'')) && t.back() == t.front())
        t = t.mid(1, t.size() - 2);
    return t;
}

// A line break inside a value would start a new line of the file.
QString einzeilig(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

namespace {
// The paths a refusal was shown for in this run.
struct Teinstellungsmeldungen {
    QSet<QString> gemeldet;
};
Teinstellungsmeldungen einstellungsmeldungen;
} // namespace
DRALMIN_ZUSTAND_REGISTRIEREN(einstellungsmeldungen)

Teinstellungsdatei einstellungsdatei_pruefen(const QString& pfad, qint64 grenze)
{
    const QByteArray p = QFile::encodeName(pfad);
    struct stat st {};
    // stat, not open: opening a pipe waits for a writer, opening a device may do something.
    if (::stat(p.constData(), &st) != 0) {
        // Only these two mean that nothing is there. Other errors, such as a folder that may not
        // be searched, leave open whether the file exists, so it must not pass for missing.
        if (errno != ENOENT && errno != ENOTDIR) return Teinstellungsdatei::unlesbar;
        // Missing, or a link whose target is missing.
        struct stat verweis {};
        // lstat looks at the link itself, where stat above followed it: success here means that
        // the link exists but its target does not.
        return ::lstat(p.constData(), &verweis) == 0 ? Teinstellungsdatei::verweis_ins_leere
                                                     : Teinstellungsdatei::fehlt;
    }
    if (!S_ISREG(st.st_mode)) return Teinstellungsdatei::ungewoehnlich;
    if (st.st_size > grenze) return Teinstellungsdatei::zu_gross;
    return Teinstellungsdatei::gewoehnlich;
}

Teinstellungsdatei einstellungsdatei_lesen(const QString& pfad, QByteArray& inhalt, qint64 grenze)
{
    inhalt.clear();
    const Teinstellungsdatei art = einstellungsdatei_pruefen(pfad, grenze);
    if (art != Teinstellungsdatei::gewoehnlich) return art;
    // Not blocking and checked again on the open file: it may have been
    // replaced by a pipe or a device since.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The file may have vanished since the check, which counts as missing, not as an error.
    if (fd < 0) return errno == ENOENT ? Teinstellungsdatei::fehlt : Teinstellungsdatei::unlesbar;
    struct Tzu {
        int fd;
        ~Tzu() { ::close(fd); }
    } zu{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Teinstellungsdatei::unlesbar;
    if (!S_ISREG(st.st_mode)) return Teinstellungsdatei::ungewoehnlich;
    // A file that grows while it is read is cut off at the bound plus one byte.
    QByteArray b(qsizetype(std::min<qint64>(st.st_size, grenze) + 1), Qt::Uninitialized);
    qsizetype n = 0;
    for (;;) {
        // A file of 100 bytes gets a buffer of 101, so normally it never fills and the next read
        // returns 0. A full buffer means the file has grown: the buffer doubles, up to one byte
        // past the bound, and that extra byte is what shows the file to be too large.
        if (n == b.size()) {
            if (n > grenze) return Teinstellungsdatei::zu_gross;
            b.resize(qsizetype(std::min<qint64>(qint64(n) * 2, grenze + 1)));
        }
        const ssize_t r = ::read(fd, b.data() + n, size_t(b.size() - n));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Teinstellungsdatei::unlesbar;
        if (r == 0) break;
        n += r;
    }
    if (n > grenze) return Teinstellungsdatei::zu_gross;
    b.truncate(n);
    inhalt = std::move(b);
    return Teinstellungsdatei::gewoehnlich;
}

void einstellungsdatei_melden(const QString& pfad, Teinstellungsdatei art)
{
    if (!einstellungsdatei_abgewiesen(art)) return;
    // Absolute, so that a relative and a full spelling of one path share a single message.
    const QString absolut = QFileInfo(pfad).absoluteFilePath();
    if (einstellungsmeldungen.gemeldet.contains(absolut)) return;
    einstellungsmeldungen.gemeldet.insert(absolut);
    const QString was =
        art == Teinstellungsdatei::ungewoehnlich
            ? QStringLiteral("ist keine gewöhnliche Datei (ein Gerät, eine Pipe, ein Socket oder ein "
                             "Ordner, auch hinter einem Verweis)")
        : art == Teinstellungsdatei::zu_gross
            ? QStringLiteral("ist größer als %1 MB und damit keine Einstellungsdatei")
                  .arg(einstellungsdatei_hoechstgroesse / (1024 * 1024))
            : QStringLiteral("ist ein Verweis auf %1, das es nicht gibt")
                  .arg(QDir::toNativeSeparators(QFileInfo(pfad).symLinkTarget()));
    warnung(QStringLiteral("Die Einstellungsdatei %1 %2. Sie wird weder gelesen noch überschrieben; es gelten "
                           "die Vorgaben.")
                .arg(QDir::toNativeSeparators(pfad), was));
}

TIniDatei::TIniDatei(const QString& pfad) : pfad_(pfad) { laden(); }

void TIniDatei::laden()
{
    zeilen_.clear();
    lesefehler_ = abgewiesen_ = false;
    // A pipe or a device is not touched at all, not even by the repair below.
    const Teinstellungsdatei vorher = einstellungsdatei_pruefen(pfad_);
    if (vorher == Teinstellungsdatei::gewoehnlich)
        // An in-place write killed midway gets its old content back first.
        unterbrochenes_schreiben_zuruecknehmen(pfad_);
    QByteArray inhalt;
    // Classified anew, as the step above may have changed the file since the first check; this
    // result sets the flags.
    const Teinstellungsdatei art = einstellungsdatei_lesen(pfad_, inhalt);
    // A file that cannot be read or is turned away still counts as present.
    vorhanden_ = art != Teinstellungsdatei::fehlt;
    switch (art) {
    case Teinstellungsdatei::fehlt: return;
    case Teinstellungsdatei::gewoehnlich: break;
    case Teinstellungsdatei::unlesbar:
        // A file that is there but cannot be read is not empty: writing the
        // few keys changed now would replace all the others.
        lesefehler_ = true;
        return;
    case Teinstellungsdatei::ungewoehnlich:
    case Teinstellungsdatei::zu_gross:
    case Teinstellungsdatei::verweis_ins_leere:
        lesefehler_ = abgewiesen_ = true;
        einstellungsdatei_melden(pfad_, art);
        return;
    }
    // One Zeile for each line, understood or not, since speichern writes the file from this list.
    // A closing line break adds no empty line.
    qsizetype start = 0;
    while (start < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', start);
        if (ende < 0) ende = inhalt.size();
        qsizetype laenge = ende - start;
        if (laenge > 0 && inhalt[start + laenge - 1] == '\r') --laenge;
        Zeile z;
        z.roh = von_ansi(inhalt.constData() + start, laenge);
        const QString t = z.roh.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype zu = t.indexOf(QLatin1Char(']'));
            // A header without "]" stays sonstige and so does not end the section above it. Text
            // after "]" is ignored but kept in roh.
            if (zu > 0) {
                z.art = Zeile::kopf;
                z.abschnitt = t.mid(1, zu - 1).trimmed();
            }
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';'))) {
            const qsizetype gl = t.indexOf(QLatin1Char('='));
            // The first "=" divides, so "a=b=c" is key "a" with value "b=c"; a line starting with
            // "=" has no key and stays sonstige.
            if (gl > 0) {
                z.art = Zeile::eintrag;
                z.schluessel = t.left(gl).trimmed();
                z.wert = t.mid(gl + 1);
            }
        }
        zeilen_.push_back(std::move(z));
        start = ende + 1;
    }
}

bool TIniDatei::speichern()
{
    fehler_.clear();
    QByteArray inhalt;
    for (const Zeile& z : zeilen_) {
        inhalt += nach_ansi(z.roh);
        // Every line gets CR LF, also in a file that had bare LF.
        inhalt += "\r\n";
    }
    // Tested before lesefehler_, which laden sets along with it, so that the more exact reason is
    // given.
    if (abgewiesen_) {
        fehler_ = QStringLiteral("Die Datei ist keine gewöhnliche Einstellungsdatei und bleibt deshalb unverändert.");
        return false;
    }
    if (lesefehler_) {
        fehler_ = QStringLiteral("Die Datei ließ sich nicht lesen und bleibt deshalb unverändert.");
        return false;
    }
    // A write-protected file stays as it is.
    const QFileInfo info(pfad_);
    // Renaming a new file over the old one needs rights on the folder, not on the file, so without
    // this test a protected file could be replaced.
    if (info.exists() && !info.isWritable()) {
        fehler_ = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }
    // Written beside and renamed: a failed write never leaves half a file. In
    // a folder where no new file may be made, the file is written in place.
    return datei_sicher_schreiben(pfad_, inhalt, true, &fehler_);
}

// When a section name occurs twice, its second block is never searched.
int TIniDatei::abschnitt_finden(const QString& abschnitt) const
{
    const QString a = abschnitt.trimmed();
    for (size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i].art == Zeile::kopf && gleich(zeilen_[i].abschnitt, a)) return int(i);
    return -1;
}

int TIniDatei::eintrag_finden(int kopf, const QString& schluessel) const
{
    const QString s = schluessel.trimmed();
    for (size_t i = size_t(kopf) + 1; i < zeilen_.size(); ++i) {
        // Any header ends the section, whatever its name. Entries above the first header belong to
        // no section and are never found.
        if (zeilen_[i].art == Zeile::kopf) break;
        if (zeilen_[i].art == Zeile::eintrag && gleich(zeilen_[i].schluessel, s)) return int(i);
    }
    return -1;
}

// The pointer leads into zeilen_ and holds only until a writer inserts a line.
const TIniDatei::Zeile* TIniDatei::eintrag(const QString& abschnitt, const QString& schluessel) const
{
    const int k = abschnitt_finden(abschnitt);
    if (k < 0) return nullptr;
    const int e = eintrag_finden(k, schluessel);
    return e < 0 ? nullptr : &zeilen_[size_t(e)];
}

QString TIniDatei::lesen_text(const QString& abschnitt, const QString& schluessel, const QString& vorgabe) const
{
    const Zeile* z = eintrag(abschnitt, schluessel);
    const QString w = z ? bereinigt(z->wert) : vorgabe;
    return w.size() > wertgrenze ? w.left(wertgrenze) : w;
}

int TIniDatei::lesen_int(const QString& abschnitt, const QString& schluessel, int vorgabe) const
{
    const Zeile* z = eintrag(abschnitt, schluessel);
    if (!z) return vorgabe;
    // An empty value or one with other text in it, such as "5 mm", also gives the default.
    const auto w = ganzzahl_aus_text(bereinigt(z->wert));
    return w ? *w : vorgabe;
}

bool TIniDatei::lesen_bool(const QString& abschnitt, const QString& schluessel, bool vorgabe) const
{
    // The default travels through as 1 or 0, so a value like "true", which is no number, yields it
    // unchanged.
    return lesen_int(abschnitt, schluessel, vorgabe ? 1 : 0) != 0;
}

bool TIniDatei::schluessel_vorhanden(const QString& abschnitt, const QString& schluessel) const
{
    return eintrag(abschnitt, schluessel) != nullptr;
}

bool TIniDatei::abschnitt_vorhanden(const QString& abschnitt) const { return abschnitt_finden(abschnitt) >= 0; }

QStringList TIniDatei::schluessel_lesen(const QString& abschnitt) const
{
    QStringList l;
    const int k = abschnitt_finden(abschnitt);
    if (k < 0) return l;
    for (size_t i = size_t(k) + 1; i < zeilen_.size(); ++i) {
        if (zeilen_[i].art == Zeile::kopf) break;
        if (zeilen_[i].art == Zeile::eintrag) l << zeilen_[i].schluessel;
    }
    return l;
}

// Changes the list first and then saves it. roh is what gets written, while abschnitt, schluessel
// and wert serve the lookup, so each branch has to keep the two in step.
bool TIniDatei::schreiben_text(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    const QString a = einzeilig(abschnitt).trimmed();
    const QString s = einzeilig(schluessel).trimmed();
    Zeile neu;
    neu.art = Zeile::eintrag;
    neu.schluessel = s;
    neu.wert = einzeilig(wert);
    neu.roh = s + QLatin1Char('=') + neu.wert;
    const int k = abschnitt_finden(a);
    if (k < 0) {
        // An empty line sets the new section apart, unless the file already ends in one.
        if (!zeilen_.empty() && !zeilen_.back().roh.trimmed().isEmpty()) zeilen_.push_back(Zeile{});
        Zeile kopf;
        kopf.art = Zeile::kopf;
        kopf.abschnitt = a;
        kopf.roh = QLatin1Char('[') + a + QLatin1Char(']');
        zeilen_.push_back(kopf);
        zeilen_.push_back(neu);
    } else {
        const int e = eintrag_finden(k, s);
        if (e >= 0) {
            // The key keeps its spelling in the file; only the value changes.
            Zeile& z = zeilen_[size_t(e)];
            z.wert = neu.wert;
            // The line is built anew, so blanks around the "=" and old quotes go: writing 7 over
            // Breite = "5" leaves Breite=7.
            z.roh = z.schluessel + QLatin1Char('=') + neu.wert;
        } else {
            // New keys go after the last key of the section (after its header when it has none).
            size_t nach = size_t(k);
            // With "[A]", "x=1", an empty line and "[B]", nach becomes 1 and the new line goes in
            // at 2, above the empty line.
            for (size_t i = size_t(k) + 1; i < zeilen_.size() && zeilen_[i].art != Zeile::kopf; ++i)
                if (zeilen_[i].art == Zeile::eintrag) nach = i;
            zeilen_.insert(zeilen_.begin() + std::ptrdiff_t(nach + 1), neu);
        }
    }
    // While collecting, true says only that the change is in memory; a write error shows up in
    // abschliessen. Calling sammeln(false) writes nothing by itself.
    if (sammeln_) {
        geaendert_ = true;
        return true;
    }
    const bool ok = speichern();
    if (ok) vorhanden_ = true;
    return ok;
}

bool TIniDatei::abschliessen()
{
    if (!geaendert_) return true;
    geaendert_ = false;
    const bool ok = speichern();
    if (ok) vorhanden_ = true;
    return ok;
}

bool TIniDatei::schreiben_int(const QString& abschnitt, const QString& schluessel, long long wert)
{
    return schreiben_text(abschnitt, schluessel, QString::number(wert));
}

bool TIniDatei::schreiben_bool(const QString& abschnitt, const QString& schluessel, bool wert)
{
    return schreiben_text(abschnitt, schluessel, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniDatei::schreiben_float(const QString& abschnitt, const QString& schluessel, double wert)
{
    // Infinity and NaN are stored as "0", since zahl_als_text turns them into that.
    return schreiben_text(abschnitt, schluessel, zahl_als_text(wert));
}

} // namespace platform
