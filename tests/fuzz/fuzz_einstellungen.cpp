// The settings file: the INI parser itself and every settings reader of the
// program start.
#include "fuzz_umgebung.h"

#include "files/einstellungen.h"
#include "platform/inidatei.h"

// Stores the input as a file and reads it twice, first key by key through the INI parser, then
// through the three loaders, which run while the settings file name is replaced.
DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    const QString datei = fuzz::datei(QStringLiteral("einstellungen.ini"), fuzz::bytes(d, n));
    {
        platform::TIniDatei ini(datei);
        for (const QString& a : {QStringLiteral("Optionen"), QStringLiteral("Pfade"), QStringLiteral("Stifte")})
            for (const QString& s : ini.schluessel_lesen(a)) {
                // Each key found is read as all three types whatever its text, so the conversions
                // also meet values that do not fit.
                ini.lesen_text(a, s, QString());
                ini.lesen_int(a, s, 0);
                ini.lesen_bool(a, s, false);
            }
    }
    files::ini_dateiname_ersetzen(datei);
    files::einstellungen_laden();
    files::starteinstellungen_laden();
    files::speicheroptionen_laden();
    files::ini_dateiname_ersetzen(std::nullopt);
    return 0;
}
