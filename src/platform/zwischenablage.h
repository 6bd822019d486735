#pragma once
// The program's own clipboard formats, registered by name at start-up
// (the main window keeps their numbers 1 and 2).

#include <QString>

namespace platform {

inline const QString clipformat_zeichnung_name = QStringLiteral("DRC-Format");
inline const QString clipformat_fremd_name = QStringLiteral("ZKX-Format");
// The MIME types under which the formats travel on this platform's clipboard.
inline const QString clipformat_zeichnung_mime = QStringLiteral("application/x-drc-format");
inline const QString clipformat_fremd_mime = QStringLiteral("application/x-zkx-format");

// MIME type of a registered format number, empty for another number.
inline QString clipformat_mime(int nummer)
{
    return nummer == 1 ? clipformat_zeichnung_mime : nummer == 2 ? clipformat_fremd_mime : QString();
}

} // namespace platform
