#pragma once
// Every test fails when a swallowed exception was caught during it (the
// listener in test_main.cpp), unless the test provokes one on purpose and
// says so with this while it lives.

#include <cstdint>

class Twaechter_erwartet {
public:
    // `ort` null: a catch anywhere is expected; otherwise one at that place.
    explicit Twaechter_erwartet(const char* ort = nullptr);
    ~Twaechter_erwartet();
    Twaechter_erwartet(const Twaechter_erwartet&) = delete;
    Twaechter_erwartet& operator=(const Twaechter_erwartet&) = delete;

    // Catches so far in its lifetime, at its place (or in all).
    int64_t gefangen() const;

private:
    const char* ort_;
    int64_t gesamt_vorher_;
    int64_t ort_vorher_;
};

// Catches declared as expected since the start of the process.
int64_t waechter_erwartet_gesamt();
