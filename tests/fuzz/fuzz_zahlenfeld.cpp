// Number texts as the fields and the settings read them: the number field
// itself (value, formula on leaving, clamping) and the text-to-number helpers.
#include "fuzz_umgebung.h"

#include "forms/fspin.h"
#include "platform/inicontrol.h"
#include "platform/inidatei_zahlen.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(d), qsizetype(n));
    platform::kommazahl_umwandeln(text);
    platform::ganzzahl_aus_text(text);
    platform::zahl_aus_text(text);

    static fenster::TFSpinEdit* feld = new fenster::TFSpinEdit;
    feld->setMinValue(-1000);
    feld->setMaxValue(1000);
    feld->setText(text);
    feld->setValue(feld->Value());
    feld->setText(text);
    fenster::zahleneingabe_pruefen(feld, -1e6, 1e6);
    return 0;
}
