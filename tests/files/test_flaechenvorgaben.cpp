/*
 * Runs the lookups for the default hatch and the texture list against files the tests write
 * themselves. The fixture names a hatch folder in pw and creates it; the tests put files there or
 * in a texture folder, call the reader and compare what comes back, or what pw then holds. The
 * default hatch also depends on an index in the ini file, so that index has to be written before
 * the lookup.
 */
#include "files/einstellungen.h"
#include "files/flaechenvorgaben.h"
#include "model/programmwerte.h"
#include "platform/inidatei.h"
#include "testumgebung.h"

#include <QDir>
#include <QFile>
#include <QImage>

using model::pw;

namespace {

class Flaechenvorgaben : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        pw.schraffurordner = pfad(QStringLiteral("schraffuren/"));
        pw.schraffurkennzahl = QStringLiteral("12345678");
        QDir().mkpath(pw.schraffurordner);
    }
    // A hatch file holds 26 lines: shorter files are no hatch.
    void datei(const QString& pfad_, const QByteArray& inhalt = QByteArray("0\r\n").repeated(26))
    {
        QFile f(pfad_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // The index counts from zero through the sorted hatch names: 0 picks Beton, 2 picks ziegel,
    // and 3 or -1 lies outside the three files and picks none.
    void standard(int index)
    {
        platform::TIniDatei(files::ini_dateiname())
            .schreiben_int(QStringLiteral("Schraffuren"), QStringLiteral("Standard"), index);
    }
};

} // namespace

TEST_F(Flaechenvorgaben, StandardschraffurNachEinstellungUndSortierung)
{
    EXPECT_TRUE(files::standardschraffur().isNull()) << "no hatch files: none";
    datei(pw.schraffurordner + QStringLiteral("ziegel()12345678.DSC"));
    datei(pw.schraffurordner + QStringLiteral("Beton()12345678.dsc"));
    datei(pw.schraffurordner + QStringLiteral("Holz()87654321.DSC"));
    datei(pw.schraffurordner + QStringLiteral("notiz.txt"));
    // Holz is listed although its number differs from pw.schraffurkennzahl, and the lower-case
    // ending .dsc counts as well.
    EXPECT_EQ(files::schraffurnamen(), (QStringList{"Beton", "Holz", "ziegel"}));
    struct Tfall {
        int index;
        QString erwartet;
    };
    const Tfall faelle[] = {
        {0, QStringLiteral("Beton()12345678")},
        {2, QStringLiteral("ziegel()12345678")},
        {3, QString()},
        {-1, QString()},
    };
    for (const auto& fall : faelle) {
        standard(fall.index);
        const QString name = files::standardschraffur();
        EXPECT_EQ(name, fall.erwartet) << fall.index;
        // QString treats null and empty as equal, so the null state needs its own check.
        EXPECT_EQ(name.isNull(), fall.erwartet.isNull()) << fall.index;
    }
}

TEST_F(Flaechenvorgaben, TexturlisteNimmtNurBilderPassenderBreite)
{
    pw.texturordner = pfad(QStringLiteral("texturen/"));
    files::texturen_auffrischen();
    EXPECT_TRUE(pw.texturbibliothek.empty()) << "a missing folder gives an empty list";
    EXPECT_EQ(pw.texturauswahl, -1);
    QDir().mkpath(pw.texturordner);
    auto bild = [&](const QString& name, int breite) {
        QImage b(breite, 8, QImage::Format_RGB32);
        b.fill(Qt::green);
        // The format follows .jpg or falls back to PNG, so anders.gif holds a readable PNG of a
        // fitting width and can only be refused for its ending.
        ASSERT_TRUE(b.save(pw.texturordner + name, name.endsWith(QStringLiteral(".jpg")) ? "JPG" : "PNG"));
    };
    bild(QStringLiteral("b.png"), 8);
    bild(QStringLiteral("a.jpg"), 1024);
    bild(QStringLiteral("schmal.png"), 7);
    bild(QStringLiteral("breit.png"), 1025);
    bild(QStringLiteral("anders.gif"), 16);
    datei(pw.texturordner + QStringLiteral("kaputt.png"), "kein Bild");
    files::texturen_auffrischen();
    ASSERT_EQ(pw.texturbibliothek.size(), 2u);
    EXPECT_TRUE(pw.texturbibliothek[0].endsWith(QStringLiteral("a.jpg")));
    // a.jpg comes first although b.png was written before it.
    EXPECT_TRUE(pw.texturbibliothek[1].endsWith(QStringLiteral("b.png")));
    EXPECT_EQ(pw.texturbibliothek_bilder.size(), 2u);
    EXPECT_EQ(pw.texturauswahl, 0);
}
