// Symbol attribute files: a mask list, a mask file and a per-symbol file
// (the input split at the first two "\x01" bytes) read by the attribute
// dialog's handlers and the bill of materials of every list type.
#include "fuzz_umgebung.h"

#include <QDir>

#include "model/objektspeicher.h"
#include "model/programmwerte.h"
#include "text_symbols/stueckliste.h"
#include "text_symbols/symbolinfo.h"

DRALMIN_FUZZ_EINRICHTEN

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n)
{
    fuzz::zuruecksetzen_alle_n();
    const QByteArray daten = fuzz::bytes(d, n);
    const QList<QByteArray> teile = daten.split('\x01');
    const QString ordner = fuzz::pfad(QStringLiteral("Symbolinformationen/"));
    QDir(ordner).removeRecursively();
    symbole::symbolinfo_ordner_einrichten(ordner, QString());
    fuzz::datei(QStringLiteral("Symbolinformationen/Mask_List.ini"), teile.value(0));
    fuzz::datei(QStringLiteral("Symbolinformationen/MASK_Standard.ini"), teile.value(1));
    fuzz::datei(QStringLiteral("Symbolinformationen/Tisch.DRS.ini"), teile.value(2));

    symbole::symbolinfowerte.symbolinfo_datei = QStringLiteral("Tisch.DRS");
    auto& s = symbole::symbolinfo();
    s.anzeigen();
    for (int i = 0; i < s.masken.size() && i < 50; ++i) s.maske_waehlen(i);
    s.ok();

    model::schritt_beginnen();
    model::pw.gruppenname = QStringLiteral("Tisch.DRS");
    model::gruppenanfang_hinzufuegen();
    model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
    model::gruppenende_hinzufuegen();
    model::undoschritt_setzen(model::pw.einfuegeposition, model::pw.undoschritt);
    auto& l = symbole::stueckliste();
    l.anzeigen();
    for (int i = 0; i < l.listenarten.size() && i < 50; ++i) {
        l.art_waehlen(i);
        (void)l.html(QString());
        (void)l.csv();
        (void)l.spaltenbreiten(800);
    }
    return 0;
}
