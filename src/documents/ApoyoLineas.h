#pragma once

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Variant.h"

#include <QString>

// What the files of LineasDocumento share: the table the lines read their articles from, and how the grid writes its
// figures.
namespace documentos::apoyo_lineas {

inline const QString kArticulos = QStringLiteral("Articulos");

inline QString Dinero(float valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// A figure of the page, held to the cent beyond what single precision keeps.
inline QString Dinero(double valor)
{
    return Formato(db::Variant(valor), gTipoMoneda);
}

// A rate as the grid shows it: whole without decimals, otherwise in its general form.
inline QString Tasa(float valor)
{
    return Formato(db::Variant(valor));
}

} // namespace documentos::apoyo_lineas
