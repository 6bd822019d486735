// The pattern library, the pen combinations and the colour palette read
// only ordinary files of settings size: a pipe is not waited on, a huge file
// not read, and what the program holds stays as it was.

#include "files/dateiwerte.h"
#include "files/linientypen.h"
#include "files/palettendatei.h"
#include "files/stiftkombinationen.h"
#include "model/programmwerte.h"
#include "testumgebung.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <sys/stat.h>

using model::pw;

namespace {

using Einstellungsdateien = Testumgebung;

TEST_F(Einstellungsdateien, PatternsPensAndPaletteReadNoPipeAndNoHugeFile)
{
    const struct {
        const char* was;
        std::function<bool(const QString&)> lesen;
    } leser[] = {
        {"Linienmuster", [](const QString& p) { return files::linienmusterdatei_lesen(p); }},
        {"Stiftkombinationen", [](const QString& p) { return files::stiftkombinationen_laden(p); }},
        {"Farbpalette", [](const QString& p) { return files::palettendatei_lesen(p); }},
    };
    const QString rohr = pfad("rohr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    const QString gross = pfad("gross");
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DLM\r\nMuster\r\n");
        ASSERT_TRUE(f.resize(5 << 20));
    }
    files::linienmuster_laden();
    const auto namen = files::dateiwerte.linienstilnamen;
    const auto kombinationen = [] {
        QStringList k;
        for (const auto& s : pw.stiftkombinationen) k << s.name + QString::number(s.farbe) + QString::number(s.stift);
        return k;
    };
    const QStringList stifte = kombinationen();
    const auto palette = pw.farbpalette;
    for (const auto& l : leser) {
        for (const QString& p : {rohr, gross}) {
            SCOPED_TRACE(std::string(l.was) + " " + p.toStdString());
            EXPECT_FALSE(l.lesen(p));
            EXPECT_EQ(files::dateiwerte.linienstilnamen, namen);
            EXPECT_EQ(kombinationen(), stifte);
            EXPECT_EQ(pw.farbpalette, palette);
        }
    }
}

} // namespace
