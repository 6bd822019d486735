// The formula evaluator of the number fields, with a variable lookup.
#include "fuzz_umgebung.h"

#include "platform/parser.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    platform::TMathParser p;
    p.ParseString = QString::fromUtf8(reinterpret_cast<const char*>(d), qsizetype(n));
    p.OnGetVar = [](platform::TMathParser*, const QString& name, long double& wert, bool& gefunden) {
        gefunden = name.size() == 1;
        wert = 2.5L;
    };
    p.OnParseError = [](platform::TMathParser*, int) {};
    p.auswerten();
    return 0;
}
