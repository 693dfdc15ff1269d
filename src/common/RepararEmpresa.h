#pragma once

#include <QString>

// The repair of the open company's file (gRutaBD) without its window, which asks first and shows the wait box
// and the result. Closes the shared handle gBD first and leaves it closed (the next window opens it again).
// The file is compacted in place (db::Database::compactInPlace): a compacted copy is made beside it and
// checked, then written over the file in one write transaction of the engine, so that other copies of the
// program that have the file open go on working with it and lose nothing; the file is never replaced by
// another one, a failure at any step leaves it as it was, and no temporary file stays. Raises ErrorJurn on a
// failure: no company open or the file missing (ErrFicheroNoEncontrado), the file being written by another
// copy past the wait (ErrBloqueado), damage the engine cannot mend (ErrNoEsBaseDatos), and the engine's
// errors for a file that cannot be read or written (ErrSinPermiso, ErrSoloLectura, ErrDiscoLleno, ...).
void RepararEmpresa();
