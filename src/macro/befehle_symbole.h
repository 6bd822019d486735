#pragma once
// Symbol, mask and bill-of-materials keywords: LOADSYM, GETSYMINFO,
// SETSYMINFO, SETSYMMASK, CREATEMASK, SETMASK, CREATESYMLIST, GETLISTINFO and
// SETMASPROFILE. They drive the attribute dialog state and the bill of
// materials (text_symbols/) without showing them, so a macro gets exactly
// what the user's dialogs do.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace makro {

struct Tsymbolbefehlswerte {
    uint8_t stueckliste_erzeugt = 0; // 1 after CREATESYMLIST built a list; 0 at each run start
};
extern Tsymbolbefehlswerte symbolbefehlswerte;

// What the keywords take from the window, filled at start-up.
struct Tsymbolbefehlsanschluesse {
    // The catalogue folder (symbolverzeichnis), searched last by LOADSYM.
    std::function<QString()> symbolverzeichnis;
};
Tsymbolbefehlsanschluesse& symbolbefehlsanschluesse();

// The files matching a pattern (folder + file name, which may hold "*" and
// "?", letter case ignored) in its folder, then depth-first in the
// subfolders not starting with "."; full paths, in name order per folder.
QStringList symboldateien_suchen(const QString& muster);

} // namespace makro
