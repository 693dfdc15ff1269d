#pragma once

#include "platform/Error.h"

#include <QString>
#include <array>
#include <cstddef>
#include <vector>

// Arrays indexed from 1, as the shared state lists them (the company files 1 to 100, the tax slots 1 to 5,
// the printer fonts 1 to n). An index outside the bounds raises error 9.
namespace base1 {

inline constexpr int ErrSubindiceFueraIntervalo = 9;

[[noreturn]] inline void fueraDeIntervalo()
{
    throw ErrorJurn(ErrSubindiceFueraIntervalo, QStringLiteral("El subíndice está fuera del intervalo"));
}

// A fixed array of N entries, indexes 1 to N.
template <typename T, std::size_t N> class Arreglo
{
public:
    T& operator[](int i)
    {
        comprobar(i);
        return datos_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        comprobar(i);
        return datos_[static_cast<std::size_t>(i - 1)];
    }
    static constexpr int inferior() { return 1; }
    static constexpr int superior() { return static_cast<int>(N); }
    // Every entry back to the empty value of its type.
    void vaciar() { datos_.fill(T{}); }

private:
    static void comprobar(int i)
    {
        if (i < 1 || i > static_cast<int>(N))
            fueraDeIntervalo();
    }
    std::array<T, N> datos_{};
};

// A growable list, indexes 1 to superior(); superior() is 0 while it is empty.
template <typename T> class Lista
{
public:
    T& operator[](int i)
    {
        comprobar(i);
        return datos_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        comprobar(i);
        return datos_[static_cast<std::size_t>(i - 1)];
    }
    int superior() const { return static_cast<int>(datos_.size()); }
    void agregar(T valor) { datos_.push_back(std::move(valor)); }
    void vaciar() { datos_.clear(); }

private:
    void comprobar(int i) const
    {
        if (i < 1 || i > superior())
            fueraDeIntervalo();
    }
    std::vector<T> datos_;
};

} // namespace base1
