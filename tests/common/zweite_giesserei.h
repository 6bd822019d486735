#pragma once
// A second foundry for an installed family, registered as an application
// font: Qt then lists the family once per foundry as "Family [Foundry]", as
// on machines whose font packages bring one family twice (URW's fonts in two
// formats, for instance). Removed again when the object goes.

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QString>
#include <QtEndian>
#include <cstring>

class Zweite_giesserei {
public:
    // The font file's copy with the vendor (OS/2 achVendID) `kennung`.
    explicit Zweite_giesserei(const QString& datei, const char (&kennung)[5] = "ZZZZ")
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) return;
        QByteArray d = f.readAll();
        if (d.size() < 12) return;
        const int tabellen = qFromBigEndian<quint16>(d.constData() + 4);
        for (int i = 0; i < tabellen && 12 + 16 * (i + 1) <= d.size(); ++i) {
            const char* eintrag = d.constData() + 12 + 16 * i;
            if (std::memcmp(eintrag, "OS/2", 4) != 0) continue;
            const quint32 versatz = qFromBigEndian<quint32>(eintrag + 8);
            if (versatz + 62 > quint32(d.size())) return;
            std::memcpy(d.data() + versatz + 58, kennung, 4);
            id_ = QFontDatabase::addApplicationFontFromData(d);
            return;
        }
    }
    ~Zweite_giesserei()
    {
        if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
    }
    Zweite_giesserei(const Zweite_giesserei&) = delete;
    Zweite_giesserei& operator=(const Zweite_giesserei&) = delete;

    bool angemeldet() const { return id_ >= 0; }

private:
    int id_ = -1;
};
