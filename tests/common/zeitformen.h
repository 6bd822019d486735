#pragma once
// The forms the desktop's locale gives today's date and the time in, for the
// locales the tests run under (German and C), as patterns of QDate/QTime.

#include <QDate>
#include <QString>
#include <clocale>
#include <optional>

struct Tzeitform {
    QString datum, zeit;
};

// The forms of the locale the C library runs under now; none for a locale
// outside the table.
inline std::optional<Tzeitform> zeitform_des_gebiets()
{
    struct Tzeile {
        const char* gebiet; // the locale name begins with it
        const char* datum;
        const char* zeit;
    };
    static const Tzeile zeilen[] = {
        {"de_DE", "dd.MM.yyyy", "HH:mm:ss"},
        {"C", "MM/dd/yy", "HH:mm:ss"},
        {"POSIX", "MM/dd/yy", "HH:mm:ss"},
    };
    const char* name = std::setlocale(LC_TIME, nullptr);
    const QString gebiet = QString::fromLatin1(name ? name : "C");
    for (const Tzeile& z : zeilen)
        if (gebiet.startsWith(QLatin1String(z.gebiet)))
            return Tzeitform{QString::fromLatin1(z.datum), QString::fromLatin1(z.zeit)};
    return std::nullopt;
}

// Whether `text` is today's date in the form: the day the run began or the
// one it ended on (a run over midnight).
inline bool heute_in_form(const QString& text, const QString& form, QDate vorher, QDate nachher)
{
    return text == vorher.toString(form) || text == nachher.toString(form);
}
