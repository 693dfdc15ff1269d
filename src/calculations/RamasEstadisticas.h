#pragma once

#include "platform/db/Variant.h"

#include <QString>

// The branches of CalcularCampo for the master files; each gives the empty text for a concept it does not
// know and lets every error pass to the caller.
namespace calculos {

QString CampoArticulo(const db::Variant& clave, const QString& concepto);
QString CampoFamilia(const db::Variant& clave, const QString& concepto);
QString CampoCliente(const db::Variant& clave, const QString& concepto);
QString CampoProveedor(const db::Variant& clave, const QString& concepto);
QString CampoZona(const db::Variant& clave, const QString& concepto);
QString CampoDependiente(const db::Variant& clave, const QString& concepto);

// The money text of an amount (Formato with gTipoMoneda).
QString TextoMoneda(double importe);

} // namespace calculos
