#pragma once
// Fixture for macro tests: compiles a source text, runs it from a fresh start
// and reads back the stack.

#include <QFile>
#include <QStringList>

#include "macro/makrobefehle.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "platform/system.h"
#include "testumgebung.h"

class Makrotest : public Testumgebung {
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        platform::dezimaltrennzeichen_erzwingen(QLatin1Char(','));
    }

    // Runs the source text; returns the values on the stack, deepest first.
    QStringList lauf(const QString& quelle)
    {
        auto& w = makro::makrowerte;
        w.programm = makro::quelltext_zerlegen(quelle);
        w.befehlskette = makro::befehlskette_bilden();
        w.makrofehler = 0;
        makro::frischer_start();
        if (!makro::endet_lauf(w.programm.value(0))) makro::hauptschleife();
        return stapel();
    }

    static QStringList stapel()
    {
        QStringList s;
        for (int i = 0; i < makro::makrowerte.stapelhoehe; ++i) s << makro::makrowerte.stapel[size_t(i)];
        return s;
    }
};

// Replaces a keyword's branch for one test and puts the old one back.
struct Ersatzbefehl {
    QString name;
    makro::Tbefehl alt;
    Ersatzbefehl(const QString& n, makro::Tbefehl neu) : name(n)
    {
        makro::befehle_eintragen();
        alt = makro::befehl_suchen(n);
        makro::befehl_eintragen(n, neu);
    }
    ~Ersatzbefehl() { makro::befehl_eintragen(name, alt); }
};

// Writes anfang, a hole of `loch` NUL bytes and ende: the hole is made by
// growing the file (ftruncate) and takes no disk. Returns the path.
inline QString duenne_datei(const QString& pfad, const QByteArray& anfang, qint64 loch, const QByteArray& ende)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(f.write(anfang), anfang.size());
    EXPECT_TRUE(f.resize(anfang.size() + loch));
    EXPECT_TRUE(f.seek(anfang.size() + loch));
    EXPECT_EQ(f.write(ende), ende.size());
    return pfad;
}
