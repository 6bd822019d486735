#pragma once
// Programs started on their own (detached): whether one still runs.

#include <QtGlobal>

namespace platform {

// True while the process with that id exists. A detached program is reaped
// by the system when it ends, so its id then stops existing.
bool prozess_laeuft(qint64 pid);

} // namespace platform
