/*
 * Runs macros from token splitting through variable substitution and keyword lookup to complete
 * runs, and checks the stack, the variables, the messages and the window calls. The interpreter
 * works on shared state: makro::makrowerte holds program, stack and variables, and model::pw the
 * drawing's settings. Tests that drive the loop by hand set the program and the keyword chain,
 * clear the error flag, call frischer_start and only then interpret tokens. Laufrahmen goes
 * through lauf_starten or datei_ausfuehren instead and records the hooks, so that the order of
 * locking, waiting, resuming and releasing can be compared.
 */
#include "makrotest.h"

#include <stdexcept>
#include <utility>

#include "model/funktionen.h"
#include "model/planwerte.h"
#include "model/programmwerte.h"
#include "platform/farbe.h"
#include "waechter_erwartet.h"

using Zerlegen = Testumgebung;

// A percent sign inside a word does not start a comment in "x%y z", but with a parenthesis on the
// line, as in "x%y z(1)", nothing is left at all. The two cases belong together; a change to the
// splitting must keep both.
TEST_F(Zerlegen, LinesBecomeWordsLiteralsAndNothingForComments)
{
    // The mark put in front of a literal tells it from a word in the token list.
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
    for (const auto& f : faelle) EXPECT_EQ(makro::zeile_zerlegen(QString::fromUtf8(f.zeile)), f.tokens) << f.zeile;
    EXPECT_EQ(makro::quelltext_zerlegen(QString()), (QStringList{"#", "#"}));
}

using Makrolauf = Makrotest;

// Literals reach the stack without their mark. Any token ending in "#" stops the run, so "ende#"
// keeps the 3 from being pushed.
TEST_F(Makrolauf, WordsArePushedKeywordsRunAndEndMarksStop)
{
    EXPECT_EQ(lauf("a b (c d)"), (QStringList{"a", "b", "c d"}));
    // A literal ending in "#" ends the run like a label.
    EXPECT_EQ(lauf("1 (Nr. #) 2"), (QStringList{"1"}));
    EXPECT_EQ(lauf("1 2\nende#\n3"), (QStringList{"1", "2"}));
}

namespace {

QStringList variablennamen()
{
    QStringList n;
    // The count decides which rows are valid, not the length of the vectors, which may hold more
    // rows than are in use.
    for (int i = 0; i < makro::makrowerte.variablenanzahl; ++i) n << makro::makrowerte.variablennamen[size_t(i)];
    return n;
}

QString variable(const QString& name)
{
    const int i = makro::variable_suchen(name);
    // A missing variable gets a text of its own, so it cannot be taken for one with an empty
    // value.
    return i < 0 ? QStringLiteral("<fehlt>") : makro::makrowerte.variablenwerte[size_t(i)];
}

} // namespace

// Order matters as much as content: the row number of a name decides how substitution chains run.
TEST_F(Makrolauf, FreshStartWritesTheSystemVariablesInTheirOrder)
{
    auto& pw = model::pw;
    // Lengths are multiplied by the layer scale 50 and the unit factor 0.001, so by 0.05. Width
    // 420 gives 21; paperleft is (10 - 30) * 0.05 = -1 and paperright (10 - 30 + 420) * 0.05 = 20.
    // Vertical values are turned round: papertop is (50 - 20) * 0.05 = 1.5, and paperbottom (50 -
    // 20 - 297) * 0.05 = -13.35.
    pw.blattbreite = 420, pw.blatthoehe = 297, pw.blatt_x = 10, pw.blatt_y = 20;
    pw.nullpunkt_x = 30, pw.nullpunkt_y = 50;
    pw.massstab = 100, pw.einheitenfaktor = 0.001, pw.einheitenname = QStringLiteral("m");
    pw.aktuelle_ebene = 1, pw.ebenenmassstab[1] = 50;
    pw.linienfarbe = platform::farbe_rgb(1, 2, 3), pw.flaechenfarbe = platform::farbe_rgb(200, 100, 7);
    EXPECT_TRUE(lauf("").isEmpty());
    const QStringList namen = {
        "workb",      "workh",    "pi",          "e",         "cursorx", "cursory",   "mousebutton", "paperleft",
        "paperright", "papertop", "paperbottom", "maßstab",   "einheit", "umrfaktor", "linex1",      "liney1",
        "linex2",     "liney2",   "linewidth",   "linestyle", "linered", "linegreen", "lineblue",    "arcxm",
        "arcym",      "arcrx",    "arcry",       "arcw1",     "arcw2",   "arcw3",     "arcwidth",    "arcstyle",
        "acred",      "arcgreen", "arcblue",     "progpath",  "plred",   "plgreen",   "plblue",      "prred",
        "prgreen",    "prblue",   "fkey"};
    EXPECT_EQ(variablennamen(), namen);
    // The layer's own scale (50) wins over the drawing's.
    const std::pair<const char*, const char*> werte[] = {
        {"workb", "21"},
        {"workh", "14,85"},
        {"pi", "3,14159265358979"},
        {"e", "2,71828182845905"},
        {"paperleft", "-1"},
        {"paperright", "20"},
        {"papertop", "1,5"},
        {"paperbottom", "-13,35"},
        {"maßstab", "50"},
        {"einheit", "m"},
        {"umrfaktor", "0,001"},
        {"plred", "1"},
        {"plblue", "3"},
        {"prred", "200"},
        {"prblue", "7"},
        {"fkey", "0"},
        {"mousebutton", "0"},
    };
    for (const auto& [n, w] : werte) EXPECT_EQ(variable(QString::fromUtf8(n)), QString::fromUtf8(w)) << n;
    EXPECT_EQ(variable("progpath"), platform::programmordner());
    // fkey is the last of the 43 names, so its row index is 42.
    EXPECT_EQ(makro::makrowerte.fkey_zeile, 42);
}

TEST_F(Makrolauf, VariablesAreSubstitutedInRowOrderAndIndexedOnce)
{
    // Runs a source with extra variables defined after the system ones.
    auto mit = [](std::initializer_list<std::pair<const char*, const char*>> variablen, const QString& quelle) {
        // The steps keep this order because the fresh start rebuilds the variable table: variables
        // set before it would be lost, and after it they land behind the system rows.
        auto& w = makro::makrowerte;
        w.programm = makro::quelltext_zerlegen(quelle);
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        for (const auto& [n, v] : variablen) makro::variable_setzen(n, v);
        makro::hauptschleife();
        return stapel();
    };
    // The token a becomes b in the first of the two rows, and the next row turns b into 7.
    EXPECT_EQ(mit({{"a", "b"}, {"b", "7"}}, "a"), QStringList{"7"});
    // With the rows swapped, row b has been passed by the time a turns into b, so the walk ends
    // there.
    EXPECT_EQ(mit({{"b", "7"}, {"a", "b"}}, "a"), QStringList{"b"});
    // The index i becomes 3 and x[3] is then found as a name. Text behind the bracket is dropped,
    // so X[I]rest gives the same value; j is no variable, so x[j] stays.
    EXPECT_EQ(mit({{"i", "3"}, {"x[3]", "drei"}}, "x[i] X[I]rest x[j]"), (QStringList{"drei", "drei", "x[j]"}));
    // Names are compared after lower-casing the token; a literal is never a name.
    EXPECT_EQ(mit({{"wert", "5"}}, "WERT (wert)"), (QStringList{"5", "wert"}));
}

namespace {

// Names fold A-Z only: "GRÜN" is not "grün", and the Kelvin sign stays itself.
QString az_klein(QString t)
{
    for (QChar& c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return t;
}

// The substitution as a walk over every row, without anything kept.
QString schlicht_eingesetzt(const QString& token)
{
    // This is the yardstick for the interpreter's own lookup: t carries the text with its case,
    // klein the folded form used for comparing. Both must change together.
    const auto& w = makro::makrowerte;
    QString t = token, klein = az_klein(token);
    const qsizetype auf = t.indexOf(QLatin1Char('[')), zu = t.indexOf(QLatin1Char(']'));
    // Only the first "[" and the first "]" count, and only in that order.
    if (auf >= 0 && zu >= 0 && auf < zu) {
        const QString innen = az_klein(t.mid(auf + 1, zu - auf - 1));
        for (int i = 0; i < w.variablenanzahl; ++i) {
            if (w.variablennamen[size_t(i)] == innen) {
                // The index is replaced once, by the first row that matches, and the text behind
                // the bracket goes. With i = 3, "X[I]rest" becomes "X[3]".
                t = t.left(auf + 1) + w.variablenwerte[size_t(i)] + QStringLiteral("]");
                klein = az_klein(t);
                break;
            }
        }
    }
    // No break here: after a hit the walk goes on with the new value, so later rows can replace it
    // again while earlier ones are not revisited.
    for (int i = 0; i < w.variablenanzahl; ++i) {
        if (klein == w.variablennamen[size_t(i)]) {
            t = w.variablenwerte[size_t(i)];
            klein = az_klein(t);
        }
    }
    // The mark comes off last. During the walk a literal such as (a) still carries it and so does
    // not match the variable a.
    if (t.contains(QStringLiteral("$@§"))) t.remove(0, 3);
    return t;
}

} // namespace

TEST_F(Makrolauf, TheRowsKeptPerTokenFollowEveryChangeOfTheTable)
{
    auto& w = makro::makrowerte;
    w.programm = makro::quelltext_zerlegen(QStringLiteral(
        "a A b c neu NEU x[i] X[I]rest x[j] 5 maß MASS Maß (a) leer zwei 7 -1 pi e x 0 eins Kelvin GRÜN"));
    w.befehlskette = makro::befehlskette_bilden();
    w.makrofehler = 0;
    makro::frischer_start();
    // The same token list through every step, so that what the loop keeps
    // per token is used again after each change.
    const auto vergleichen = [&w](const char* schritt) {
        // The last two entries are the end marks and are left out.
        for (int i = 0; i + 2 < w.programm.size(); ++i) {
            // The stack is emptied before each token, so the one value found afterwards belongs to
            // that token alone.
            makro::entfernen(w.stapelhoehe);
            makro::befehlinterpretieren(i);
            ASSERT_EQ(w.stapelhoehe, 1);
            EXPECT_EQ(w.stapel[0], schlicht_eingesetzt(w.programm[i]))
                << schritt << ": " << qPrintable(w.programm[i]);
        }
    };
    vergleichen("system variables only");
    // The values form chains: the token a turns into b, C, zwei and at last "a", where it stops
    // because row a lies behind. The kelvin row holds the Kelvin sign, which full Unicode
    // lower-casing would turn into k and so lead on to "eins".
    for (const auto& [n, v] : {std::pair{"a", "b"}, {"b", "C"}, {"c", "zwei"}, {"i", "3"}, {"x[3]", "i"},
                               {"5", "fünf"}, {"Maß", "(a)"}, {"leer", ""}, {"zwei", "a"}, {"kelvin", "\u212a"},
                               {"k", "eins"}})
        makro::variable_setzen(QString::fromUtf8(n), QString::fromUtf8(v));
    // This variable is set through the keyword and not by a direct call, so that way of changing
    // the table is covered too.
    makro::push(QStringLiteral("/Grün"));
    makro::push(QStringLiteral("maß"));
    makro::ausfuehren("DEF");
    vergleichen("chains forward and back");
    makro::variable_setzen("neu", "1");
    makro::variable_setzen("A", "zwei");
    vergleichen("a new row and a new value");
    // Past the first size of the index.
    for (int i = 0; i < 300; ++i) makro::variable_setzen(QStringLiteral("v%1").arg(i), QString::number(i));
    // Row x comes after row v299, so its value V299 is not followed any further.
    makro::variable_setzen("x", "V299");
    vergleichen("many rows");
    // Written behind variable_setzen's back: a shorter count, then a name
    // twice with the stand given up as makrowerte asks.
    w.variablenanzahl = 50;
    vergleichen("fewer rows");
    // The name c now stands in rows 45 and 49. The token c becomes zwei in row 45, C in row 48
    // and, through the second c, eins in row 49; an index that knew one row per name would stop
    // too early.
    w.variablennamen[48] = QStringLiteral("zwei");
    w.variablenwerte[48] = QStringLiteral("C");
    w.variablennamen[49] = QStringLiteral("c");
    w.variablenwerte[49] = QStringLiteral("eins");
    // The count is still 50 and cannot show that two rows were rewritten, so the stand has to be
    // reset by hand.
    w.variablenstand = 0;
    vergleichen("a name in two rows");
    makro::frischer_start();
    vergleichen("fresh start");
}

TEST_F(Makrolauf, AChangedTokenOrKeywordListIsResolvedAnew)
{
    // What the loop keeps per token must follow the list when the editor,
    // INCLUDE or a file run changes it at the same index.
    auto& w = makro::makrowerte;
    // Runs the same list again without rebuilding it, so results kept from the run before are
    // still around to go wrong.
    auto nochmal = [&w] {
        w.makrofehler = 0;
        makro::frischer_start();
        makro::hauptschleife();
        return stapel();
    };
    w.programm = makro::quelltext_zerlegen(QStringLiteral("2 3 ADD"));
    w.befehlskette = makro::befehlskette_bilden();
    EXPECT_EQ(nochmal(), QStringList{"5"});
    w.programm[2] = QStringLiteral("MUL");
    EXPECT_EQ(nochmal(), QStringList{"6"});
    // This changes the string in place instead of putting another one there; MULX is no keyword,
    // so all three tokens stay on the stack.
    w.programm[2].append(QLatin1Char('X'));
    EXPECT_EQ(nochmal(), (QStringList{"2", "3", "MULX"}));
    w.programm[1] = QStringLiteral("pi");
    w.programm[2] = QStringLiteral("MUL");
    // 2 times pi starts with 6.28; the separator comes from the platform, so it is not written
    // out.
    EXPECT_EQ(nochmal().value(0).left(4), QStringLiteral("6") + platform::dezimaltrennzeichen() + "28");
    // The chain now knows ADD alone. MUL, a keyword a moment ago, becomes a plain word and is
    // pushed as the third value.
    w.befehlskette = QStringLiteral("&$ADD$&");
    EXPECT_EQ(nochmal().value(2), QStringLiteral("MUL"));
}

// A word counts as a keyword when the chain contains "&$", the word in capitals and "$&" in a row.
// That is a plain text search, so "A$&&$B" is found across two entries of "&$A$&&$B$&", and the
// lookup must agree even there.
TEST_F(Makrolauf, AWordIsAKeywordExactlyWhenTheChainHoldsIt)
{
    auto& w = makro::makrowerte;
    w.makrofehler = 0;
    makro::frischer_start();
    makro::entfernen(w.stapelhoehe);
    const char* const ketten[] = {"",      "&$ADD$&", "&$A$&&$B$&", "&$A$&&$B$&", "x&$A$&y", "&$A$",
                                  "$&A&$", "&$$&",    "&$A B$&",    "&$&$A$&",    "&$A&$B$&"};
    const char* const woerter[] = {"a", "B", "add", "A$&&$B", "A B", "x", "$", "&", "A&$B", "Ab"};
    for (const char* k : ketten) {
        // Every chain is new text data; two in a row have the same text.
        w.befehlskette = QString::fromUtf8(k);
        w.programm = QStringList{};
        for (const char* t : woerter) w.programm << QString::fromUtf8(t);
        for (int i = 0; i < w.programm.size(); ++i) {
            makro::befehlinterpretieren(i);
            const bool gesucht = w.befehlskette.contains("&$" + w.programm[i].toUpper() + "$&");
            // A word taken as a keyword is not pushed, so the height stays 0; any other word lands
            // on the stack and makes it 1.
            EXPECT_EQ(w.stapelhoehe, gesucht ? 0 : 1) << k << " " << woerter[i];
            makro::entfernen(w.stapelhoehe);
        }
    }
}

TEST_F(Makrolauf, KeywordsAreFoundWhateverTheirCase)
{
    // The replacement handler takes two values: zahl(0) is the top, zahl(1) the one below, and the
    // sum takes the place of both.
    Ersatzbefehl ersatz("ADD", [](const QString& kw) {
        if (makro::genug(2, kw)) makro::ergebnis(2, makro::zahl_text(makro::zahl(1) + makro::zahl(0)), true);
    });
    // 1 + 2 = 3, then 3 + 3 = 6, then 6 + 4 = 10, each through another spelling of the keyword.
    EXPECT_EQ(lauf("1 2 add 3 Add 4 ADD"), QStringList{"10"});
    // With one value the handler reports the error and leaves the stack alone. The message shows
    // the keyword in capitals, not as typed.
    EXPECT_EQ(lauf("1 aDd"), QStringList{"1"});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Zuwenig Parameter für ADD"));
}

TEST_F(Makrolauf, AnErrorInsideAProcedureNamesIt)
{
    // While this name is set, messages end with " in " and the name followed by "#"; once it is
    // cleared they do not.
    makro::makrowerte.unterprogrammnamen[1] = QStringLiteral("zeichne");
    makro::qdfehler(1, QStringLiteral("ADD"));
    makro::makrowerte.unterprogrammnamen[1].clear();
    makro::qdfehler(9, QStringLiteral("DIV"));
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Zuwenig Parameter für ADD in zeichne#"));
    EXPECT_EQ(meldungen[1].text, QStringLiteral("Divison durch 0 bei DIV"));
    EXPECT_EQ(meldungen[0].art, platform::Meldungsart::fehler);
    // After error 9 the value is still 1: it is a flag, not the code.
    EXPECT_EQ(makro::makrowerte.makrofehler, 1);
}

TEST_F(Makrolauf, EveryErrorCodeHasItsMessage)
{
    const char* const texte[] = {
        "Zuwenig Parameter für K",
        "Unterprogramm \"K\" nicht gefunden",
        "RETURN ohne CALL",
        "ENDGROUP ohne GROUP",
        "Ungültiger Parameter bei K",
        "Fehlende Datei: K",
        "K innerhalb von Dialogdefintionen nicht erlaubt",
        "K außerhalb von Dialogdefintionen nicht erlaubt",
        "Divison durch 0 bei K",
        "K nur innerhalb von Schleifen erlaubt",
        "Schleifende ohne Schleifenanfang",
        "K ohne IF",
        "Schwerer Fehler bei K",
        "Datenmaske K nicht vorhanden",
        "Die Stückliste \"K\" kann nicht erzeugt werden",
        "Es wurde noch keine Stückliste erzeugt.",
        "Der Eintrag \"K\" ist in der aktuellen Stückliste nicht vorhanden",
        "Zugriffsfehler auf die Stückliste bei K.",
        "Die gewählte Stückliste enthält keine Einträge",
        "Das Symbol K konnte nicht gefunden werden.",
        "Unerlaubter rekursiver Aufruf von K.",
        "Die aufgerufene Datei K konnte nicht gestartet werden.",
        "Das eingebundene Makro K konnte nicht gefunden werden.",
        "Die Datei K ist kein Makro",
        "Die maximale Anzahl von Ebenen ist bereits erreicht, eine neue Ebene kann nicht angelegt werden.",
        "Die maximale Anzahl von Unterebenen ist bereits erreicht, eine neue Unterebene kann nicht angelegt werden.",
        "Es ist bereits eine Datei zum Speichern geöffnet.",
        "Es ist bereits eine Datei zum Laden geöffnet.",
        "Es ist keine Datei zum Laden geöffnet.",
        "Es ist keine Datei zum Speichern geöffnet.",
        "Das Bemaßungsprofil K konnte nicht gefunden werden.",
    };
    // Codes start at 1 and the table at 0, hence code - 1. K shows where the name is put in; some
    // messages have no place for it.
    for (int code = 1; code <= 31; ++code)
        EXPECT_EQ(makro::fehlertext(code, QStringLiteral("K")), QString::fromUtf8(texte[code - 1])) << code;
    // A code outside the table is a fatal error.
    for (const int code : {0, -1, 32, 1000})
        EXPECT_EQ(makro::fehlertext(code, QStringLiteral("K")), "Schwerer Fehler bei K");
}

// Runs through lauf_starten with the hooks recorded.
class Laufrahmen : public Makrotest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the hooks are filled in after it. They capture this
        // fixture and write into its protocol.
        Makrotest::SetUp();
        auto& a = makro::laufanschluesse();
        a.quelltext = [this] { return quelle; };
        a.alle_sichern = [this] { protokoll << "sichern"; };
        a.makropanel = [this](bool an) { protokoll << (an ? "panel an" : "panel aus"); };
        a.panelmodus = [this](bool an) { protokoll << (an ? "gesperrt" : "frei"); };
        a.editor_wegschieben = [this](bool weg) { protokoll << (weg ? "weg" : "zurück"); };
        a.editor_schliessen = [this] { protokoll << "schliessen"; };
        a.fortsetzung_planen = [this] { protokoll << "timer2"; };
        a.editor_zeigen = [this] { protokoll << "zeigen"; };
        // The four numbers are the counts of IF, ENDIF, DEF and /var, in that order.
        a.debugzahlen = [this](int i, int e, int d, int v) { zahlen = {i, e, d, v}; };
        // A known starting number, so that a test can see whether a run has put it back.
        model::pw.funktionsnummer = 1;
    }
    // The text that an editor run fetches through the hook.
    QString quelle;
    QStringList protokoll;
    std::vector<int> zahlen;
};

TEST_F(Laufrahmen, AnEditorRunKeepsStackAndVariablesAndFreesTheWindow)
{
    quelle = QStringLiteral("1 2\n(drei)");
    makro::lauf_starten(true);
    EXPECT_EQ(stapel(), (QStringList{"1", "2", "drei"}));
    // An editor run leaves its variables standing: the 43 system rows.
    EXPECT_EQ(makro::makrowerte.variablenanzahl, 43);
    // The lock is released before the panel goes and the editor comes back; a window still locked
    // at the end would not take input.
    EXPECT_EQ(protokoll, (QStringList{"sichern", "panel an", "gesperrt", "weg", "frei", "panel aus", "zurück"}));
    // In debug mode the window stays in place.
    protokoll.clear();
    makro::makrowerte.debugmodus = 1;
    makro::lauf_starten(true);
    EXPECT_EQ(protokoll, (QStringList{"sichern", "panel an", "gesperrt", "frei", "panel aus"}));
}

// Keywords are counted in any case, so "IF" and "if" make 2. A lone "/" is no variable name, which
// is why "/ /a DEF" counts one /var and one DEF.
TEST_F(Laufrahmen, TheDebugCheckStopsAProgramWithUnequalCounts)
{
    makro::makrowerte.debugmodus = 1;
    const struct {
        const char* quelle;
        std::vector<int> zahlen;
        const char* warnung;
    } faelle[] = {
        {"1 IF 2 if 3", {2, 0, 0, 0}, "Fehler: unterschiedliche Anzahl IF und ENDIF"},
        {"5 /x def /y", {0, 0, 1, 2}, "Fehler: unterschiedliche Anzahl /var und DEF"},
        {"1 IF endif / /a DEF 7", {1, 1, 1, 1}, nullptr},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        quelle = QString::fromUtf8(f.quelle);
        makro::lauf_starten(true);
        EXPECT_EQ(zahlen, f.zahlen) << f.quelle;
        if (f.warnung) {
            ASSERT_EQ(meldungen.size(), 1u) << f.quelle;
            EXPECT_EQ(meldungen[0].text, QString::fromUtf8(f.warnung));
            EXPECT_EQ(meldungen[0].art, platform::Meldungsart::warnung);
            EXPECT_TRUE(stapel().isEmpty()) << "no token runs";
            // The check comes after the fresh start: even a refused program has its system
            // variables set up.
            EXPECT_EQ(makro::makrowerte.variablenanzahl, 43) << "the fresh start happened";
        } else {
            EXPECT_TRUE(meldungen.empty()) << f.quelle;
            EXPECT_FALSE(stapel().isEmpty()) << f.quelle;
        }
    }
}

TEST_F(Laufrahmen, AFileRunPutsTheEditorsProgramBackAndEmptiesTheStack)
{
    auto& w = makro::makrowerte;
    const QStringList editor = {"9", "#", "#"};
    w.programm = editor;
    w.makroverzeichnis = QStringLiteral("/vorher/");
    const QString datei = datei_schreiben("Lauf.MAK", "1\r\n2\r\n$@\xA7Gr\xFC\xDF\x65\r\n#\r\n#\r\n");
    QString gesehen;
    // The stack is empty again when the call returns, so the top value has to be read by work
    // hooked into the run itself.
    const int arbeit = makro::bei_laufende([&] {
        if (makro::makrowerte.stapelhoehe) gesehen = makro::wert(0);
    });
    makro::datei_ausfuehren(datei);
    EXPECT_EQ(gesehen, QStringLiteral("Grüße")) << "the literal came from the file's bytes";
    EXPECT_EQ(w.programm, editor);
    EXPECT_EQ(w.stapelhoehe, 0);
    // A file run leaves no variables behind, unlike an editor run.
    EXPECT_EQ(w.variablenanzahl, 0);
    EXPECT_EQ(w.makroverzeichnis, QStringLiteral("/vorher/"));
    EXPECT_TRUE(w.makroverzeichnis_alt.isEmpty());
    EXPECT_TRUE(w.makrodateiname.isEmpty());
    // No "sichern", "weg" or "zurück" here: those steps belong to an editor run.
    EXPECT_EQ(protokoll, (QStringList{"panel an", "gesperrt", "frei", "panel aus", "schliessen"}));
    // The work captures local variables by reference and must be removed before they go out of
    // scope.
    makro::laufarbeit_entfernen(arbeit);
}

// A macro named in another letter case than its file runs that file; with
// two such files and none exact it is missing.
TEST_F(Laufrahmen, AMacroFileNamedInAnotherCaseRunsUnlessTwoMatch)
{
    // The literal is split after \xA7 because the E of "Eins" is a hex digit and would be read as
    // part of the escape.
    datei_schreiben("Lauf.MAK", "1\r\n2\r\n$@\xA7" "Eins\r\n#\r\n#\r\n");
    datei_schreiben("Zwei.mak", "1\r\n2\r\n$@\xA7" "Zwei\r\n#\r\n#\r\n");
    datei_schreiben("ZWEI.MAK", "1\r\n2\r\n$@\xA7" "ZWEI\r\n#\r\n#\r\n");
    const struct {
        const char* genannt;
        const char* gesehen; // "" = reported missing
    } faelle[] = {
        {"lauf.mak", "Eins"},
        {"Zwei.mak", "Zwei"},
        {"zwei.mak", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.genannt);
        meldungen.clear();
        QString gesehen;
        const int arbeit = makro::bei_laufende([&] {
            if (makro::makrowerte.stapelhoehe) gesehen = makro::wert(0);
        });
        makro::datei_ausfuehren(pfad(QString::fromUtf8(f.genannt)));
        // Removed inside the loop, since gesehen is a new variable in each round.
        makro::laufarbeit_entfernen(arbeit);
        EXPECT_EQ(gesehen, QString::fromUtf8(f.gesehen));
        if (*f.gesehen) {
            EXPECT_TRUE(meldungen.empty());
        } else {
            ASSERT_EQ(meldungen.size(), 1u);
            EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Fehlende Datei: "))) << meldungen[0].text.toStdString();
        }
    }
}

TEST_F(Laufrahmen, ABrokenMacroFileIsReportedAndChangesNothing)
{
    auto& w = makro::makrowerte;
    const QStringList editor = {"9", "#", "#"};
    const struct {
        QString datei;
        const char* meldung;
    } faelle[] = {
        {pfad("fehlt.MAK"), "Fehlende Datei: "},
        {datei_schreiben("bild.MAK", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)), "ist kein Makro"},
        {ordner.path(), "kann nicht gelesen werden"},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        // Program and folder are set anew for each case, so a change made by one cannot hide in
        // the next.
        w.programm = editor;
        w.makroverzeichnis = QStringLiteral("/vorher/");
        makro::datei_ausfuehren(f.datei);
        ASSERT_EQ(meldungen.size(), 1u) << f.meldung;
        EXPECT_TRUE(meldungen[0].text.contains(QString::fromUtf8(f.meldung))) << meldungen[0].text.toStdString();
        EXPECT_EQ(w.programm, editor);
        EXPECT_EQ(w.makroverzeichnis, QStringLiteral("/vorher/"));
        EXPECT_TRUE(w.makrodateiname.isEmpty());
        EXPECT_TRUE(protokoll.contains("frei")) << "the window is not left locked";
    }
}

// An exception from a hook must not leave lauf_starten, and the closing steps must still run: the
// window is released, the editor moved back and doppelpuffer is 1 again.
TEST_F(Laufrahmen, AFailureOutsideTheKeywordsEndsTheRunAndUnlocksTheWindow)
{
    Twaechter_erwartet erwartet("macro/makrolauf/lauf_starten");
    makro::laufanschluesse().quelltext = []() -> QString { throw std::runtime_error("kaputt"); };
    makro::lauf_starten(true);
    EXPECT_EQ(protokoll.last(), QStringLiteral("zurück"));
    EXPECT_TRUE(protokoll.contains("frei"));
    EXPECT_EQ(model::pw.doppelpuffer, 1);
    // A token list without end marks stops at its last token.
    quelle.clear();
    makro::makrowerte.programm = {"1", "2"};
    // With a file name set, the run counts as a file run, so at its end the tokens in
    // programmbackup become the program again.
    makro::makrowerte.makrodateiname = datei_schreiben("offen.MAK", "1\r\n2");
    makro::makrowerte.programmbackup = {"#", "#"};
    // With false the list is run as it stands; the source hook, which still throws, is not needed.
    makro::lauf_starten(false);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(makro::makrowerte.programm, (QStringList{"#", "#"}));
}

TEST_F(Laufrahmen, AnInputKeywordSuspendsTheRunUntilTheWindowResumesIt)
{
    // Changes the area colour before it waits, to show that the run puts the colour back even when
    // it is only suspended.
    Ersatzbefehl ersatz("GETCURSOR", [](const QString&) {
        model::pw.flaechenfarbe = 0x999999;
        makro::eingabe_abwarten();
    });
    int gespeichert = 0;
    // Stands for the window's answer: on resuming, the result of the input is pushed before the
    // next token runs.
    const int arbeit = makro::bei_fortsetzung([&] {
        ++gespeichert;
        makro::push(QStringLiteral("klick"));
    });
    auto& w = makro::makrowerte;
    model::pw.funktionsnummer = 7;
    model::pw.flaechenfarbe = 0x123456;
    quelle = QStringLiteral("1 GETCURSOR 2 getcursor");
    makro::lauf_starten(true);
    // The 2 behind the keyword has not been reached; the run stopped right after GETCURSOR.
    EXPECT_EQ(stapel(), QStringList{"1"});
    EXPECT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe);
    EXPECT_EQ(w.makro_wartet, 1);
    EXPECT_EQ(w.gesicherte_funktionsnummer, 7);
    // Neither "frei" nor "panel aus" appears: while the macro waits, the window stays locked and
    // the panel stays on.
    EXPECT_EQ(protokoll, (QStringList{"sichern", "panel an", "gesperrt", "weg", "schliessen"}));
    EXPECT_EQ(model::pw.flaechenfarbe, 0x123456u) << "a suspension already puts the area colour back";
    // An editor run resumes when the window shows the editor again.
    makro::fortsetzen();
    EXPECT_EQ(protokoll.last(), QStringLiteral("zeigen"));
    protokoll.clear();
    // The run goes on behind the keyword: "klick" is pushed, then 2, and the second getcursor
    // suspends it again.
    makro::lauf_starten(false); // the resume timer
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(stapel(), (QStringList{"1", "klick", "2"}));
    EXPECT_EQ(model::pw.funktionsnummer, model::fnr::makroeingabe) << "waits again at the last keyword";
    protokoll.clear();
    makro::lauf_starten(false);
    EXPECT_EQ(gespeichert, 2);
    EXPECT_EQ(stapel(), (QStringList{"1", "klick", "2", "klick"}));
    // The number saved at the first suspension comes back only now, at the real end, and not at
    // the second wait.
    EXPECT_EQ(model::pw.funktionsnummer, 7);
    EXPECT_EQ(w.makro_wartet, 0);
    EXPECT_EQ(protokoll, (QStringList{"frei", "panel aus", "zurück"}));
    EXPECT_EQ(model::pw.flaechenfarbe, 0x123456u);
    makro::fortsetzen();
    EXPECT_EQ(protokoll.last(), QStringLiteral("zeigen")) << "nothing waits: the editor is shown";
    makro::laufarbeit_entfernen(arbeit);
}

// While it waits, the file's tokens must stay in the program, since resuming reads on from them;
// the editor's tokens come back at the end.
TEST_F(Laufrahmen, AWaitingFileRunKeepsItsTokensUntilItEnds)
{
    Ersatzbefehl ersatz("GETCURSOR", [](const QString&) { makro::eingabe_abwarten(); });
    auto& w = makro::makrowerte;
    int angehalten = 0;
    makro::laufanschluesse().hervorhebung_anhalten = [&] { ++angehalten; };
    w.programm = {"editor", "#", "#"};
    const QString datei = datei_schreiben("warten.MAK", "1\r\nGETCURSOR\r\n2\r\n#\r\n#\r\n");
    makro::datei_ausfuehren(datei);
    EXPECT_EQ(angehalten, 1) << "a file run stops the colouring timer instead of closing the editor";
    EXPECT_EQ(w.makrodateiname, datei);
    EXPECT_EQ(w.programm.value(1), QStringLiteral("GETCURSOR"));
    makro::fortsetzen();
    // A file run has no editor to show again, so it is continued by the timer hook.
    EXPECT_EQ(protokoll.last(), QStringLiteral("timer2"));
    makro::lauf_starten(false);
    EXPECT_EQ(w.programm, (QStringList{"editor", "#", "#"}));
    EXPECT_EQ(w.stapelhoehe, 0);
    EXPECT_TRUE(w.makrodateiname.isEmpty());
    EXPECT_EQ(model::pw.funktionsnummer, 1);
}

TEST_F(Laufrahmen, ARunStartedWhileAnotherRunsIsNotStarted)
{
    auto& w = makro::makrowerte;
    const QString datei = datei_schreiben("zweiter.MAK", "$@\xA7zweiter\r\n#\r\n#\r\n");
    // The run's own pause lets a timer try to start a file run.
    bool einmal = true;
    platform::oberflaeche().pause = [&](int) {
        // The flag is cleared before the call, so the attempt is made once, and only while a run
        // is active.
        if (makro::lauf_aktiv() && std::exchange(einmal, false)) makro::datei_ausfuehren(datei);
    };
    quelle = QStringLiteral("1 2");
    makro::lauf_starten(true);
    EXPECT_EQ(stapel(), (QStringList{"1", "2"}));
    EXPECT_EQ(w.programm, (QStringList{"1", "2", "#", "#"}));
    EXPECT_TRUE(w.makrodateiname.isEmpty());
    EXPECT_FALSE(makro::lauf_aktiv());
    // Once it has ended the next run starts.
    platform::oberflaeche().pause = [](int) {};
    makro::datei_ausfuehren(datei);
    EXPECT_EQ(w.programm, (QStringList{"1", "2", "#", "#"}));
    // Two releases for three starts: the refused one did not touch the lock, which would have
    // freed the window under the active run.
    EXPECT_EQ(protokoll.filter("frei").size(), 2);
}

TEST_F(Laufrahmen, AFileRunStartedInTheWaitBeforeAnotherDoesNotTakeItsPlace)
{
    auto& w = makro::makrowerte;
    const QString erster = datei_schreiben("erster.MAK", "$@\xA7"
                                                         "erster\r\n#\r\n#\r\n");
    const QString zweiter = datei_schreiben("zweiter.MAK", "$@\xA7"
                                                           "zweiter\r\n#\r\n#\r\n");
    QStringList gesehen;
    const int arbeit = makro::bei_laufende([&] { gesehen << makro::wert(0); });
    bool einmal = true;
    // A timer fires in the first file run's opening pause and starts the second.
    platform::oberflaeche().pause = [&](int) {
        // The second run pauses as well; with the flag already cleared it does not start itself
        // again.
        if (std::exchange(einmal, false)) makro::datei_ausfuehren(zweiter);
    };
    w.programm = {"editor", "#", "#"};
    makro::datei_ausfuehren(erster);
    // The second run is complete before the first begins, and both see their own token.
    EXPECT_EQ(gesehen, (QStringList{"zweiter", "erster"}));
    // The editor's tokens are back, not those of the second file, so the first run must not keep a
    // program saved at the wrong moment.
    EXPECT_EQ(w.programm, (QStringList{"editor", "#", "#"}));
    makro::laufarbeit_entfernen(arbeit);
}

namespace {
// Lives outside the test so that the clock lambda, which captures nothing, and langsam use the
// same value.
uint32_t testuhr = 0;
// A keyword that takes 60 ms of the test's clock.
void langsam(const QString&) { testuhr += 60; }
} // namespace

// The window handles its events (Escape, the cancel button) by the clock, not
// after a count of tokens: one slow keyword is followed by a look at once,
// and cheap tokens keep the window idle while no time passes.
TEST_F(Laufrahmen, TheStopIsLookedForByTheClock)
{
    testuhr = 5000;
    platform::tickzaehler_ersetzen([] { return testuhr; });
    auto& w = makro::makrowerte;
    std::vector<int> blicke; // the token index at each look
    makro::laufanschluesse().ereignisse_verarbeiten = [&] { blicke.push_back(w.programmzeiger); };

    // 20,000 cheap tokens while the clock stands: no look.
    QString viele;
    // Each round pushes a value and takes it off again, so the stack stays low over all the
    // tokens.
    for (int i = 0; i < 10000; ++i) viele += QStringLiteral("1 POP ");
    lauf(viele);
    EXPECT_TRUE(blicke.empty());

    // In this scope DUP only lets time pass and copies nothing, so the stack ends with the plain
    // values 1 and 2.
    Ersatzbefehl ersatz(QStringLiteral("DUP"), langsam);
    EXPECT_EQ(lauf("1 DUP 2 DUP DUP"), (QStringList{"1", "2"}));
    // The tokens have the indexes 0 to 4 and DUP stands at 1, 3 and 4. At each look the pointer is
    // already one further, giving 2, 4 and 5; the plain numbers cost no time and bring no look.
    EXPECT_EQ(blicke, (std::vector<int>{2, 4, 5}));

    // A stop asked for in a look ends the run after that keyword.
    blicke.clear();
    makro::laufanschluesse().ereignisse_verarbeiten = [&] {
        blicke.push_back(w.programmzeiger);
        makro::lauf_abbrechen();
    };
    lauf("1 DUP 2 DUP 3");
    // The first look, after the DUP at index 1, asks for the stop, so the 2 is never pushed and no
    // second look follows.
    EXPECT_EQ(blicke, (std::vector<int>{2}));
    EXPECT_EQ(w.makrofehler, 1);
    EXPECT_EQ(stapel(), (QStringList{"1"}));
    // The replaced clock is shared by the whole program and would stand still for the tests that
    // follow.
    platform::tickzaehler_ersetzen({});
}
