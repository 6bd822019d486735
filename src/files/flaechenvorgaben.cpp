#include "files/flaechenvorgaben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <algorithm>

#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "model/programmwerte.h"
#include "platform/oberflaeche.h"
#include "platform/sicher_schreiben.h"
#include "platform/zustand.h"

namespace files {

using model::pw;

namespace {
// "()" + eight digits + ".DSC"
constexpr int namensanhang = 14;
// Bytes below which a file holds no hatch definition.
constexpr qint64 kleinste_schraffurdatei = 10;
} // namespace

QStringList schraffurnamen()
{
    QStringList namen;
    if (pw.schraffurordner.isEmpty()) return namen;
    const QDir ordner(pw.schraffurordner);
    for (const QFileInfo& info : ordner.entryInfoList(QDir::Files)) {
        const QString datei = info.fileName();
        if (!datei.endsWith(QStringLiteral(".dsc"), Qt::CaseInsensitive) || datei.size() <= namensanhang) continue;
        // Too short to hold a hatch: a broken file, left where it is but not offered.
        if (info.size() < kleinste_schraffurdatei) continue;
        namen << datei.left(datei.size() - namensanhang);
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

QString standardschraffur()
{
    const QStringList namen = schraffurnamen();
    if (namen.isEmpty()) return QString();
    int index = 0;
    const QString pfad = ini_dateiname();
    if (!pfad.isEmpty()) index = TEinstellungsdatei(pfad).ganz(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), 0);
    if (index < 0 || index >= namen.size()) return QString();
    return namen[index] + QStringLiteral("()") + pw.schraffurkennzahl;
}

Ttexturgrenzen texturgrenzen;
DRALMIN_ZUSTAND_REGISTRIEREN(texturgrenzen)

namespace {

// Why a texture file was not taken; `keiner` for a file that is no picture or
// not of the list's width, which the list passes over without a word.
enum class Ttexturgrund : uint8_t { genommen, keiner, ungewoehnlich, zu_gross, ordner_voll };

// The picture of `pfad` when it is a texture within the bounds (`rest`: the
// pixels the folder may still decode); its size is read before it is decoded.
Ttexturgrund texturbild_lesen(const QString& pfad, int64_t rest, QImage& bild, QSize& groesse)
{
    bild = QImage();
    QFile f(pfad);
    if (!platform::datei_zum_lesen_oeffnen(f))
        return QFileInfo::exists(pfad) && !QFileInfo(pfad).isFile() && !QFileInfo(pfad).isDir()
                   ? Ttexturgrund::ungewoehnlich
                   : Ttexturgrund::keiner;
    QImageReader leser(&f);
    groesse = leser.size();
    if (!groesse.isValid() || groesse.width() < 8 || groesse.width() > 1024) return Ttexturgrund::keiner;
    const int64_t pixel = int64_t(groesse.width()) * groesse.height();
    if (pixel > texturgrenzen.bild) return Ttexturgrund::zu_gross;
    if (pixel > rest) return Ttexturgrund::ordner_voll;
    if (!leser.read(&bild) || bild.width() < 8 || bild.width() > 1024) {
        bild = QImage();
        return Ttexturgrund::keiner;
    }
    return Ttexturgrund::genommen;
}

QString tausender(int64_t n) { return QLocale(QLocale::German).toString(qint64(n)); }

} // namespace

void texturen_auffrischen()
{
    pw.texturbibliothek.clear();
    pw.texturbibliothek_bilder.clear();
    pw.texturauswahl = -1;
    const QDir ordner(pw.texturordner);
    if (pw.texturordner.isEmpty() || !ordner.exists()) return;
    // Pipes and devices too: they are named in the note, not opened.
    const QStringList dateien = ordner.entryList(QDir::Files | QDir::System, QDir::Name);
    QStringList ausgelassen;
    int64_t rest = texturgrenzen.ordner;
    for (const QString& datei : dateien) {
        const QString endung = QFileInfo(datei).suffix().toUpper();
        if (endung != QLatin1String("BMP") && endung != QLatin1String("PNG") && endung != QLatin1String("JPG"))
            continue;
        const QString pfad = ordner.filePath(datei);
        QImage bild;
        QSize groesse;
        switch (texturbild_lesen(pfad, rest, bild, groesse)) {
        case Ttexturgrund::genommen: break;
        case Ttexturgrund::keiner: continue; // not a picture of the list's width: passed over
        case Ttexturgrund::ungewoehnlich:
            ausgelassen << datei + QStringLiteral(": keine gewöhnliche Datei (ein Gerät, eine Pipe oder ein Socket)");
            continue;
        case Ttexturgrund::zu_gross:
            ausgelassen << datei + QStringLiteral(": %1 × %2 Bildpunkte, mehr als die %3 einer Textur")
                                       .arg(groesse.width())
                                       .arg(groesse.height())
                                       .arg(tausender(texturgrenzen.bild));
            continue;
        case Ttexturgrund::ordner_voll:
            ausgelassen << datei + QStringLiteral(": die Texturen des Ordners hätten zusammen mehr als %1 Bildpunkte")
                                       .arg(tausender(texturgrenzen.ordner));
            continue;
        }
        rest -= int64_t(groesse.width()) * groesse.height();
        // The list shows it small; an area reads the whole picture again (texturbild).
        if (bild.width() > texturvorschau_kante || bild.height() > texturvorschau_kante)
            bild = bild.scaled(texturvorschau_kante, texturvorschau_kante, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
        pw.texturbibliothek.push_back(pfad);
        pw.texturbibliothek_bilder.push_back(bild);
    }
    if (!pw.texturbibliothek.empty()) pw.texturauswahl = 0;
    if (ausgelassen.isEmpty()) return;
    constexpr int genannt = 20;
    QString liste = QStringList(ausgelassen.mid(0, genannt)).join(QLatin1Char('\n'));
    if (ausgelassen.size() > genannt)
        liste += QStringLiteral("\nund %1 weitere").arg(ausgelassen.size() - genannt);
    platform::warnung(QStringLiteral("Aus dem Texturordner %1 wurden %2 Dateien nicht in die Texturliste "
                                     "übernommen:\n%3")
                          .arg(QDir::toNativeSeparators(pw.texturordner))
                          .arg(ausgelassen.size())
                          .arg(liste));
}

QImage texturbild(size_t i)
{
    if (i >= pw.texturbibliothek.size()) return {};
    const QImage liste = i < pw.texturbibliothek_bilder.size() ? pw.texturbibliothek_bilder[i] : QImage();
    QImage bild;
    QSize groesse;
    if (texturbild_lesen(pw.texturbibliothek[i], texturgrenzen.bild, bild, groesse) != Ttexturgrund::genommen)
        return liste;
    return bild;
}

} // namespace files
