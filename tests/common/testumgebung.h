#pragma once
// Fixture base for all tests: a fresh program state, a message recorder in
// place of message boxes, and a private folder standing in for the program folder.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

#include "platform/oberflaeche.h"

struct AufgezeichneteMeldung {
    QString text;
    platform::Meldungsart art;
    platform::Knoepfe knoepfe;
};

class Testumgebung : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Messages shown since the test began.
    std::vector<AufgezeichneteMeldung> meldungen;
    // Answers given to the next message boxes, in order; then the default.
    std::vector<platform::Antwort> antworten;
    int neuzeichnungen = 0;

    QTemporaryDir ordner;
    QString pfad(const QString& name) const { return ordner.path() + "/" + name; }
    // Writes `inhalt` to the private folder and returns the file's path.
    QString datei_schreiben(const QString& name, const QByteArray& inhalt) const;
    bool meldung_enthaelt(const QString& teil) const;
};

// Files larger than `grenze` bytes cannot be written while it lives, as on a
// full disk.
struct Tgroessengrenze {
    rlimit alt{};
    explicit Tgroessengrenze(rlim_t grenze)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &alt);
        rlimit neu = alt;
        neu.rlim_cur = grenze;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Tgroessengrenze() { setrlimit(RLIMIT_FSIZE, &alt); }
};

// Path of a fixture file under tests/data.
QString testdaten(const QString& name);
