/*
 * Lays out the supplier form: code and name in area -1, general fields on page 0 and commercial
 * fields on page 1. Shared helpers place the common blocks, and the focus list is then put
 * together by hand.
 */
#include "records/ui/frmProveedores.h"

#include "records/Fichas.h"
#include "records/ui/DisposicionFichas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

frmProveedores::frmProveedores(QWidget* parent) : FichaBase(fichas::DescriptorProveedores(), parent)
{
    setObjectName(QStringLiteral("frmProveedores"));
    ColocarCodigoNombre(*this, rejilla(pagina(-1)), 0);

    QGridLayout* g = rejilla(pagina(0));
    int fila = 0;
    colocar(g, fila++, 0, 17, 5);
    colocar(g, fila++, 0, 2, 5);
    fila = ColocarDireccion(*this, g, fila);
    colocar(g, fila, 0, 13);
    colocar(g, fila++, 2, 14);
    colocar(g, fila, 0, 15, 3);
    colocar(g, fila++, 4, 16);
    ColocarImagenYNotas(*this, g, fila, 0);

    QGridLayout* c = rejilla(pagina(1));
    colocar(c, 0, 0, 42);
    bdCampo(42)->setMaximumWidth(90);
    // Starts at row 1 because field 42 holds row 0.
    ColocarDatosComerciales(*this, c, 1);

    // Follows the screen rather than the numbers: 17 stands above 2, and 42 opens the second page
    // after 18 and 19.
    QList<QWidget*> orden = cajas({0, 1, 17, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 42, 22});
    orden << selector(QStringLiteral("comImpuestos"));
    orden << cajas({24, 27, 28, 29, 30, 31, 32, 48, 36, 34, 35, 33});
    orden << cmdCalculoIban;
    ordenFoco(orden);
    resize(720, 560);
}
