// The open dialog's preview of a drawing file.
#include "fuzz_umgebung.h"

#include <QStringList>

#include "files/zeichnungsdatei.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    const QString datei = fuzz::datei(QStringLiteral("vorschau.drz"), fuzz::bytes(d, n));
    QImage bild;
    QStringList info;
    files::zeichnungsdatei_vorschau_lesen(datei, bild, info);
    return 0;
}
