#include "files/flaechenvorgaben.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>

#include "files/einstellungen.h"
#include "files/ini_zugriff.h"
#include "model/programmwerte.h"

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

void texturen_auffrischen()
{
    pw.texturbibliothek.clear();
    pw.texturbibliothek_bilder.clear();
    pw.texturauswahl = -1;
    const QDir ordner(pw.texturordner);
    if (pw.texturordner.isEmpty() || !ordner.exists()) return;
    const QStringList dateien = ordner.entryList(QDir::Files, QDir::Name);
    for (const QString& datei : dateien) {
        const QString endung = QFileInfo(datei).suffix().toUpper();
        if (endung != QLatin1String("BMP") && endung != QLatin1String("PNG") && endung != QLatin1String("JPG"))
            continue;
        const QString pfad = ordner.filePath(datei);
        QImage bild;
        // A file that does not load is passed over.
        if (!bild.load(pfad)) continue;
        if (bild.width() < 8 || bild.width() > 1024) continue;
        pw.texturbibliothek.push_back(pfad);
        pw.texturbibliothek_bilder.push_back(bild);
    }
    if (!pw.texturbibliothek.empty()) pw.texturauswahl = 0;
}

} // namespace files
