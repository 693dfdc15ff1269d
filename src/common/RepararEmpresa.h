#pragma once

#include <QString>

// The repair of the open company's file (gRutaBD) without its window, which asks first and shows the wait box
// and the result. Closes the shared handle gBD first and leaves it closed (the next window opens it again).
// The file's integrity is checked, it is compacted into a temporary file of the folder, the copy is checked,
// and the copy then takes the place of the file by one rename: the file is never deleted first, so a failure
// at any step leaves it as it was, and no temporary file stays. A "REPARA.MDB" left in the folder is not used
// and does not stop the repair. Raises ErrorJurn on a failure: no company open or the file missing
// (ErrFicheroNoEncontrado), the file in use by another copy (ErrBloqueado), a copy that the check finds
// damaged or that cannot be written (ErrNoEsBaseDatos, ErrMotor).
void RepararEmpresa();
