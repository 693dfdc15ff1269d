#pragma once

#include "printformats/ModeloFormato.h"

#include <QString>

#include <cstdint>
#include <optional>

// The elements of a print format in "Campos Impresion Documentos": shown into the designer's three sections and
// written back from them. One element row per grid row that names a field ("Campo" not empty), "Linea" 1, 2, 3
// ... in grid order within its section ("Ubicacion" "Cabecera", "Detalle" or "Pie").
namespace formatos {

inline const QString kTablaFormatos = QStringLiteral("Formatos Impresion Documentos");
inline const QString kTablaCampos = QStringLiteral("Campos Impresion Documentos");

// Fills the three sections with the elements of format `codigo`, each in "Linea" order into grid rows 1, 2, 3 ...
// (gaps in the stored numbers close up): the fields as the shared formatter shows them ("Si"/"No", numbers
// without a format code), an empty "Color" as "Negro". A section without elements shows one empty row, and what a
// save kept aside is forgotten (olvidarGuardado). All three are read before any is filled: a failing read raises its
// ErrorJurn and leaves the model as it was.
void CargarSecciones(ModeloFormato& modelo, int32_t codigo);

// A "Tamaño" the file cannot hold: the section and grid row of the first element whose size is not a number from
// 0 to 255, with the message that names them.
struct TamanoRechazado
{
    int seccion = 0;
    int fila = 0;
    QString mensaje;
};
std::optional<TamanoRechazado> ComprobarTamanos(const ModeloFormato& modelo);

// Replaces the elements of format `codigo` by those of the three sections, inside the caller's transaction: each
// section's stored rows deleted, then one row per grid row that names a field. "Campo", "Texto", "Alineacion"
// and "Fuente" are kept up to their field's width; the positions by ValSimple; "Tamaño" by ValByte; a style is
// Yes exactly when its cell reads "Si"; "Color" as it stands. Raises the first ErrorJurn (a size that is no
// byte, a row the file refuses), leaving the rollback to the caller.
void EscribirSecciones(const ModeloFormato& modelo, int32_t codigo);

// Deletes every element of format `codigo`, inside the caller's transaction. Raises the ErrorJurn of the delete.
void EliminarSecciones(int32_t codigo);

} // namespace formatos
