#pragma once

#include "platform/Error.h"

#include <QString>
#include <functional>

// What a call raises, for tests that check the error a routine gives.

// The number of the ErrorJurn that `f` raises, 0 when it raises none. With `descripcion`, its description is
// written there as well.
inline int numeroDeError(const std::function<void()>& f, QString* descripcion = nullptr)
{
    try {
        f();
    } catch (const ErrorJurn& e) {
        if (descripcion)
            *descripcion = e.descripcion();
        return e.numero();
    }
    return 0;
}

// The description of the ErrorJurn that `f` raises, the empty text when it raises none.
inline QString descripcionDeError(const std::function<void()>& f)
{
    QString descripcion;
    numeroDeError(f, &descripcion);
    return descripcion;
}
