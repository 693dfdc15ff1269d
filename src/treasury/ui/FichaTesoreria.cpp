/*
 * Builds the window from the configuration of the empty kind before storing that function, then
 * calls it again for every kind set.
 */
#include "treasury/ui/FichaTesoreria.h"

FichaTesoreria::FichaTesoreria(Configuracion configuracion, QWidget* parent)
    : FichaBase(configuracion(QString()), parent), configuracion_(std::move(configuracion))
{
}

void FichaTesoreria::setNombreDocumento(const QString& nombre)
{
    nombreDocumento_ = nombre;
    configurar(configuracion_(nombre));
}
