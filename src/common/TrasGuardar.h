#pragma once

#include "platform/Error.h"

#include <functional>
#include <optional>

// What a window reads once a save has committed: placing its record set on the stored record, showing it again,
// refreshing a list. The save has succeeded whatever this reading meets; a busy file (another copy holding the
// lock past the wait) is a moment, and the window already holds what it stored.

// Whether `error` is another copy's lock met past the wait (ErrBloqueado).
bool EsBloqueo(const ErrorJurn& error);

// Runs `leer` after a commit and shows nothing, for the rules layers: a reading that meets the lock is tried once
// more. Gives the error of the last try (the lock met twice, or any other failure); nothing when `leer` ran through.
std::optional<ErrorJurn> IntentarTrasGuardar(const std::function<void()>& leer);

// Runs `leer` after a commit, as IntentarTrasGuardar does. A reading that meets the lock is tried once more and then
// left for the next reading: false, and nothing is shown, since the save itself has succeeded. Any other failure is
// reported with the common error message, naming `lugar`: false. True when `leer` ran through.
bool LeerTrasGuardar(const std::function<void()>& leer, const QString& lugar = QString());
