#pragma once
// Dialogs that the pointer tool's information double-click opens for an
// element; filled by the window at start-up, nothing by default.

#include <cstdint>
#include <functional>

namespace model {

struct Tinformationsanschluesse {
    // The gradient properties dialog for the gradient area at p.
    std::function<void(int32_t p)> verlaufinformation_zeigen;
    // The dimension dialog for the one dimension at p.
    std::function<void(int32_t p)> bemassungsinformation_zeigen;
    // The text editor for the flow text at p.
    std::function<void(int32_t p)> fliesstextinformation_zeigen;
};

Tinformationsanschluesse& informationsanschluesse();

} // namespace model
