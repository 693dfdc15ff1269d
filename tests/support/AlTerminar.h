#pragma once

#include <utility>

namespace prueba {

// Runs an action when its scope ends, however it ends (a failed ASSERT that returns early, an exception): what a
// test changes in the program's global state goes back whether the test passes or not. Declared after what the
// changed state refers to, so that it runs first.
template <typename Accion> class AlTerminar
{
public:
    explicit AlTerminar(Accion accion) : accion_(std::move(accion)) {}
    ~AlTerminar() { accion_(); }
    AlTerminar(const AlTerminar&) = delete;
    AlTerminar& operator=(const AlTerminar&) = delete;

private:
    Accion accion_;
};

// The value a variable holds now, put back when the scope ends.
template <typename T> auto Conservar(T& variable)
{
    return AlTerminar([&variable, anterior = variable]() mutable { variable = std::move(anterior); });
}

} // namespace prueba
