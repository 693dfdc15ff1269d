#include "common/TrasGuardar.h"

#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/db/DbError.h"

bool EsBloqueo(const ErrorJurn& error)
{
    return error.numero() == db::ErrBloqueado;
}

bool LeerTrasGuardar(const std::function<void()>& leer)
{
    for (int intento = 1;; ++intento) {
        try {
            leer();
            return true;
        } catch (const ErrorJurn& e) {
            if (!EsBloqueo(e)) {
                MostrarError(e);
                return false;
            }
            // the lock of another copy: once more, then left for the window's next reading
            if (intento == 2)
                return false;
        }
    }
}
