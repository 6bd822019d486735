#pragma once

// A window test that runs macros through "Makro ausführen": the file the menu
// asks for is the one `laufen` wrote, and the stack and variables are caught
// as the run leaves them, before its end empties them.

#include "fenster_test.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QStringList>

#include "macro/makrocompiler.h"
#include "macro/makrolauf.h"
#include "macro/makrowerte.h"
#include "mainwindow/fenster_makros.h"

class Makrolauftest : public Fenstertest {
protected:
    void SetUp() override
    {
        Fenstertest::SetUp();
        fenster::makromenueanschluesse().makrodatei_waehlen = [this](const QString&, const QString&) {
            return gewaehlt;
        };
        arbeit = makro::bei_laufende([this] {
            const auto& w = makro::makrowerte;
            QStringList s;
            for (int i = 0; i < w.stapelhoehe; ++i) s << w.stapel[size_t(i)];
            stapel = s;
            variablen.clear();
            for (size_t i = 0; i < w.variablennamen.size(); ++i)
                if (!w.variablennamen[i].isEmpty()) variablen[w.variablennamen[i]] = w.variablenwerte[i];
        });
    }
    void TearDown() override
    {
        makro::laufarbeit_entfernen(arbeit);
        fenster::makromenueanschluesse().makrodatei_waehlen = [](const QString&, const QString&) { return QString(); };
        Fenstertest::TearDown();
    }
    // Writes the macro as a compiled file in the test folder and runs it
    // through "Makro ausführen"; the stack as the run left it.
    QStringList laufen(const QString& quelle)
    {
        QFile f(pfad(QStringLiteral("lauf%1.MAK").arg(++nummer)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(makro::quelltext_kompilieren(quelle).join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        f.close();
        gewaehlt = f.fileName();
        stapel.clear();
        knopf("Makroausfhren1");
        QApplication::processEvents();
        return stapel;
    }
    // A variable as the last run left it.
    QString variable(const QString& name) const { return variablen.value(name, QStringLiteral("<fehlt>")); }

    int arbeit = 0, nummer = 0;
    QString gewaehlt;
    QStringList stapel;
    QMap<QString, QString> variablen;
};
