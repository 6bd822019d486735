// A name that differs from a file only in letter case, as file systems that
// tell cases apart see it.

#include "platform/dateiname.h"
#include "testumgebung.h"

#include <QDir>

using platform::datei_in_anderer_schreibung;

namespace {

// Fills a temporary folder with names that differ only in case and checks which spelling
// datei_in_anderer_schreibung returns for absolute, relative and empty names. A name comes back
// unchanged unless exactly one file matches it apart from case.
class Dateiname : public Testumgebung {};

TEST_F(Dateiname, NurEineAndereSchreibungWirdGenommen)
{
    // Needs a file system that tells cases apart; elsewhere exakt.drz and Exakt.DRZ would be one
    // file and the pairs would vanish.
    for (const char* d : {"probe2.DRZ", "exakt.drz", "Exakt.DRZ", "Zwei.drz", "ZWEI.DRZ", "Plan-Ä.drz"})
        datei_schreiben(QString::fromUtf8(d), "x");
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ORDNER.DRZ")));
    struct Fall {
        const char* name;
        const char* genannt;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"exact match wins over its case variant", "Exakt.DRZ", "Exakt.DRZ"},
        {"one case variant", "probe2.drz", "probe2.DRZ"},
        {"umlaut in another case", "plan-ä.DRZ", "Plan-Ä.drz"},
        {"two case variants, none exact: no guess", "zwei.drz", "zwei.drz"},
        {"missing", "fehlt.drz", "fehlt.drz"},
        {"a folder is no file", "ordner.drz", "ordner.drz"},
        {"another name, not only the case", "probe.drz", "probe.drz"},
        {"folder missing", "gibtsnicht/probe2.drz", "gibtsnicht/probe2.drz"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(datei_in_anderer_schreibung(pfad(QString::fromUtf8(f.genannt))), pfad(QString::fromUtf8(f.ergebnis)));
    }
    EXPECT_EQ(datei_in_anderer_schreibung(QString()), QString());
    // A relative name keeps its folder as written.
    const QString alt = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back below. The checks in
    // between are EXPECT, not ASSERT, so a failed one still reaches that line.
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    EXPECT_EQ(datei_in_anderer_schreibung(QStringLiteral("PROBE2.drz")), QStringLiteral("probe2.DRZ"));
    EXPECT_EQ(datei_in_anderer_schreibung(QStringLiteral("./PROBE2.drz")), QStringLiteral("./probe2.DRZ"));
    QDir::setCurrent(alt);
}

} // namespace
