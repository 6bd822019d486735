#include "platform/sicher_schreiben.h"

#include <QSaveFile>
#include <algorithm>

namespace platform {

bool datei_sicher_schreiben(const QString& pfad, const QByteArray& daten, bool direkt_erlaubt, QString* grund)
{
    QSaveFile datei(pfad);
    datei.setDirectWriteFallback(direkt_erlaubt);
    // Unbuffered, so that a short write (a full disk) is seen here: a buffered
    // QSaveFile commits even after its final flush failed.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (grund) *grund = datei.errorString();
        return false;
    }
    qsizetype pos = 0;
    while (pos < daten.size()) {
        const qint64 n = datei.write(daten.constData() + pos, std::min<qsizetype>(daten.size() - pos, 1 << 22));
        if (n <= 0) break;
        pos += n;
    }
    bool geschrieben = false;
    if (pos == daten.size() && datei.flush() && datei.error() == QFileDevice::NoError && datei.size() == daten.size())
        geschrieben = datei.commit();
    if (!geschrieben) {
        if (grund) *grund = datei.errorString();
        datei.cancelWriting();
    }
    return geschrieben;
}

} // namespace platform
