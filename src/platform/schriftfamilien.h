#pragma once
// Font families as the font lists offer them and drawings store them. Qt
// lists a family that several foundries provide once per foundry, as
// "Family [Foundry]"; that name is Qt's, not the font's.

#include <QString>
#include <QStringList>

namespace platform {

// The family of a font name: without a trailing " [Foundry]".
QString schriftfamilie(const QString& name);

// The installed families: each once, without foundry, sorted regardless of case.
QStringList schriftfamilien();

} // namespace platform
