/*
 * Runs a reading after a save with one retry on a lock; one routine hands the error back, the
 * other reports it.
 */
#include "common/TrasGuardar.h"

#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"

bool EsBloqueo(const ErrorJurn& error)
{
    return error.numero() == db::ErrBloqueado;
}

std::optional<ErrorJurn> IntentarTrasGuardar(const std::function<void()>& leer)
{
    for (int intento = 1;; ++intento) {
        try {
            // A retry runs `leer` again from its start, so it must bear being run twice.
            // Exceptions other than ErrorJurn go straight to the caller.
            leer();
            return std::nullopt;
        } catch (const ErrorJurn& e) {
            // the lock of another copy: once more, then left for the window's next reading
            if (!EsBloqueo(e) || intento == 2)
                return e;
        }
    }
}

bool LeerTrasGuardar(const std::function<void()>& leer, const QString& lugar)
{
    const std::optional<ErrorJurn> error = IntentarTrasGuardar(leer);
    if (error && !EsBloqueo(*error))
        MostrarError(*error, lugar);
    return !error;
}
