#pragma once
// TMathParser: evaluates the formulas typed into numeric fields ("2*3.5",
// "SQRT(2)/2"). A tokenizer and a shift-reduce evaluation over a fixed grammar
// with a parse stack of at most 15 entries; computes in extended precision.
// Pure logic: no widgets here.
//
//   expression -> expression + term | expression - term | term
//   term       -> term * factor | term / factor | factor
//   factor     -> factor MOD power | power
//   power      -> signed ^ power | signed
//   signed     -> - primary | primary
//   primary    -> number | ( expression ) | function ( expression )

#include <QString>
#include <functional>

namespace platform {

class TMathParser {
public:
    // Asked for the value of a name that is no function and not MOD.
    using TGetVarEvent = std::function<void(TMathParser* sender, const QString& varName, long double& value, bool& found)>;
    // Told the code of a syntax error (1, 3, 4, 5, 6, 7).
    using TParseErrorEvent = std::function<void(TMathParser* sender, int parseError)>;

    QString ParseString;
    TGetVarEvent OnGetVar;
    TParseErrorEvent OnParseError;

    // Results of the last auswerten().
    bool fehlerhaft = false;
    long double ergebnis = 0;
    int syntaxfehler = 0; // the last syntax error code, 0 = none

    // Evaluates ParseString; never throws for a formula.
    void auswerten();

private:
    enum class Token { plus, minus, mal, durch, hoch, auf, zu, zahl, funktion, mod, ende, ausruf, falsch };

    void token_lesen();
    void schieben();
    void reduzieren(int rechts) { tiefe_ -= rechts - 1; }
    [[noreturn]] void syntaxfehler_melden(int code);
    long double ausdruck();
    long double term();
    long double faktor();
    long double potenz();
    long double vorzeichen();
    long double primaer(bool nach_minus);
    long double pruefen(long double wert);
    long double funktion_anwenden(const QString& name, long double x);

    int position_ = 0; // 0-based index of the next character
    Token token_ = Token::ende;
    long double tokenwert_ = 0;
    QString tokenname_;
    int tiefe_ = 0;
    bool mathefehler_ = false;
};

// A value as an entry field shows it: 15 significant digits, fixed form from
// 0.00001 up to 15 digits before the separator, the locale's separator, an
// exponent of two digits at least.
QString eingabetext(double wert);

// TFenster.eingabeberechnen: the text is replaced by the value of its formula
// (as eingabetext writes it), or by "0" when the formula has an error.
void eingabeberechnen(QString& text);

} // namespace platform
