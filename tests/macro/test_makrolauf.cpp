#include "makrotest.h"

using Zerlegen = Testumgebung;

TEST_F(Zerlegen, LinesBecomeWordsLiteralsAndNothingForComments)
{
    const QString L = QStringLiteral("$@§");
    const struct {
        const char* zeile;
        QStringList tokens;
    } faelle[] = {
        {"10 20 ADD % Summe", {"10", "20", "ADD"}},
        {"(Hallo Welt) SHOW", {L + "Hallo Welt", "SHOW"}},
        {"SHOW (Hallo)", {"SHOW", L + "Hallo"}},
        {"(a (b) c)", {L + "a (b) c"}},
        {"(abc)def ghi", {L + "abc", "def", "ghi"}},
        {"(abc def", {L + "abc def"}},
        {"x%y z(1)", {}},
        {"x%y z", {"x%y", "z"}},
        {" \t  ", {}},
        {"%", {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(makro::zeile_zerlegen(QString::fromUtf8(f.zeile)), f.tokens) << f.zeile;
    EXPECT_EQ(makro::quelltext_zerlegen(QString()), (QStringList{"#", "#"}));
}

using Makrolauf = Makrotest;

TEST_F(Makrolauf, WordsArePushedKeywordsRunAndEndMarksStop)
{
    EXPECT_EQ(lauf("a b (c d)"), (QStringList{"a", "b", "c d"}));
    // A literal ending in "#" ends the run like a label.
    EXPECT_EQ(lauf("1 (Nr. #) 2"), (QStringList{"1"}));
    EXPECT_EQ(lauf("1 2\nende#\n3"), (QStringList{"1", "2"}));
}
