#pragma once

#include "platform/db/Recordset.h"
#include "printformats/ModeloFormato.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The elements of a print format in "Campos Impresion Documentos": shown into the designer's three sections and
// written back from them. One element row per grid row that names a field ("Campo" not empty), "Linea" 1, 2, 3
// ... in grid order within its section ("Ubicacion" "Cabecera", "Detalle" or "Pie").
namespace formatos {

inline const QString kTablaFormatos = QStringLiteral("Formatos Impresion Documentos");
inline const QString kTablaCampos = QStringLiteral("Campos Impresion Documentos");

// The elements of format `codigo`, section by section, each in "Linea" order: the fields as the shared formatter shows
// them ("Si"/"No", numbers without a format code), an empty "Color" as "Negro". Raises ErrorJurn when one cannot be
// read.
using ElementosFormato = std::array<std::vector<FilaElemento>, kSecciones>;
ElementosFormato LeerSecciones(int32_t codigo);
// The three sections filled with `elementos`, into grid rows 1, 2, 3 ... (gaps in the stored numbers close up); a
// section without elements shows one empty row.
void PonerSecciones(ModeloFormato& modelo, ElementosFormato elementos);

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

// A record set (a snapshot) on every element of format `codigo`, every field, in the order of their key (section
// name, "Linea"). Raises ErrorJurn.
db::Recordset AbrirElementos(int32_t codigo);

} // namespace formatos
