#pragma once
// The record walk for code outside the element store: calls f(record, kind)
// with the record of the element at p in its own type (elementdaten.h) and
// says whether there was one. Kept apart from elementzugriff.h so that only
// the units that walk records pay for <variant>; the store is looked up in
// one non-template function (elementzugriff.cpp).

#include <cstdint>
#include <type_traits>
#include <variant>

namespace model {

using Tobjektart = uint8_t;
struct Tliniendaten;
struct tbogendaten;
struct Tpolygondaten;
struct Tbezierdaten;
struct tmessdaten;
struct tgruppendaten;
struct Ttextdaten;
struct Tfliestextdaten;
struct Tbilddaten;
struct Tmetafiledaten;

struct Tdatensatzverweis {
    Tobjektart art = 0;
    std::variant<std::monostate, Tliniendaten*, tbogendaten*, Tpolygondaten*, Tbezierdaten*, tmessdaten*,
                 tgruppendaten*, Ttextdaten*, Tfliestextdaten*, Tbilddaten*, Tmetafiledaten*>
        datensatz;
};

// The record of the element at p; none (monostate) for positions beyond
// objektanzahl, group ends and empty slots.
Tdatensatzverweis datensatz_verweis(int32_t p);

template <class F>
bool datensatz_besuchen(int32_t p, F&& f)
{
    const Tdatensatzverweis v = datensatz_verweis(p);
    return std::visit(
        [&](auto d) {
            if constexpr (std::is_same_v<decltype(d), std::monostate>)
                return false;
            else {
                f(*d, v.art);
                return true;
            }
        },
        v.datensatz);
}

} // namespace model
