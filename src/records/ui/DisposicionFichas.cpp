/*
 * Lays out the caption and box pairs that record windows share, on a grid whose controls FichaBase
 * has already made. Each function starts at the row it is given, works downwards and returns the
 * next free row, so a window chains them by passing each result to the next call. The larger
 * blocks build on the smaller ones, and fields are picked by their index in the descriptor.
 */
#include "records/ui/DisposicionFichas.h"

#include "records/ui/FichaBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void ancho(FichaBase& f, int indice, int pixeles)
{
    f.bdCampo(indice)->setMaximumWidth(pixeles);
}

} // namespace

int ColocarCodigoNombre(FichaBase& f, QGridLayout* g, int fila)
{
    f.colocar(g, fila, 0, 0);
    // The name's caption takes column 2 and its box columns 3 to 5, so the stretch of column 3
    // widens the name while the code stays within 80 pixels.
    f.colocar(g, fila, 2, 1, 3);
    ancho(f, 0, 80);
    g->setColumnStretch(3, 1);
    return fila + 1;
}

int ColocarPoblacion(FichaBase& f, QGridLayout* g, int fila, int codigoPostal, int poblacion, int provincia, int pais)
{
    f.colocar(g, fila, 0, codigoPostal);
    // The row advances only with the second pair, which keeps both on one line: from row 4, code
    // and town take row 4, province and country row 5, and 6 is returned.
    f.colocar(g, fila++, 2, poblacion, 3);
    ancho(f, codigoPostal, 70);
    f.colocar(g, fila, 0, provincia);
    f.colocar(g, fila++, 2, pais, 3);
    return fila;
}

int ColocarDireccion(FichaBase& f, QGridLayout* g, int fila)
{
    f.colocar(g, fila++, 0, 3, 5);
    fila = ColocarPoblacion(f, g, fila, 4, 5, 6, 7);
    f.colocar(g, fila, 0, 8);
    f.colocar(g, fila, 2, 9);
    f.colocar(g, fila++, 4, 10);
    f.colocar(g, fila, 0, 11, 3);
    f.colocar(g, fila++, 4, 12);
    return fila;
}

int ColocarDatosComerciales(FichaBase& f, QGridLayout* g, int fila)
{
    // Box and percent sign share one cell through this holder; the stretch at its end keeps them
    // together on the left.
    auto* descuento = new QWidget(f.pagina(1));
    auto* h = new QHBoxLayout(descuento);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(f.bdCampo(22));
    auto* porcentaje = new QLabel(QStringLiteral("%"), descuento);
    porcentaje->setObjectName(QStringLiteral("Label57"));
    h->addWidget(porcentaje);
    h->addStretch();
    ancho(f, 22, 70);
    g->addWidget(f.etiCampo(22), fila, 0);
    g->addWidget(descuento, fila++, 1);
    QComboBox* impuestos = f.selector(QStringLiteral("comImpuestos"));
    g->addWidget(f.findChild<QLabel*>(QStringLiteral("eticomImpuestos")), fila, 0);
    g->addWidget(impuestos, fila++, 1, 1, 2, Qt::AlignLeft);
    ancho(f, 24, 40);
    g->addWidget(f.etiCampo(24), fila, 0);
    g->addWidget(f.filaConBotones(24), fila++, 1, 1, 5);
    f.colocar(g, fila++, 0, 27, 5);
    f.colocar(g, fila++, 0, 28, 5);
    fila = ColocarPoblacion(f, g, fila, 29, 30, 31, 32);

    fila = ColocarCuenta(f, g, fila, f.pagina(1));
    // The empty row below the account takes the spare height, so the rows above stay packed at the
    // top; it counts as used, hence the extra one returned.
    g->setRowStretch(fila, 1);
    g->setColumnStretch(3, 1);
    return fila + 1;
}

int ColocarCuenta(FichaBase& f, QGridLayout* g, int fila, QWidget* pagina)
{
    // the account in one row, as it is written: IBAN, entity, branch, control digits, account
    const fichas::CuentaFicha& k = f.controlador().descriptor().cuenta;
    auto* cuenta = new QWidget(pagina);
    auto* c = new QHBoxLayout(cuenta);
    c->setContentsMargins(0, 0, 0, 0);
    for (int i : {k.iban, k.entidad, k.sucursal, k.dc, k.cuenta}) {
        // The first caption is left out here because it goes in the grid's column 0, in line with
        // the captions of the other rows.
        if (i != k.iban)
            c->addWidget(f.etiCampo(i));
        c->addWidget(f.bdCampo(i));
        f.bdCampo(i)->setMaximumWidth(i == k.cuenta ? 110 : i == k.dc ? 36 : 56);
    }
    c->addWidget(f.cmdCalculoIban);
    c->addStretch();
    g->addWidget(f.etiCampo(k.iban), fila, 0);
    g->addWidget(cuenta, fila++, 1, 1, 5);
    return fila;
}

int ColocarImagenYNotas(FichaBase& f, QGridLayout* g, int fila, int primeraFila)
{
    g->addWidget(f.etiCampo(18), fila, 0);
    g->addWidget(f.filaConBotones(18), fila++, 1, 1, 5);
    g->addWidget(f.etiCampo(19), fila, 0, Qt::AlignTop);
    g->addWidget(f.bdCampo(19), fila, 1, 1, 5);
    f.bdCampo(19)->setMinimumHeight(60);
    g->setRowStretch(fila++, 1);
    // By now `fila` is past the notes, so the difference spans them too: with `primeraFila` 0 and
    // the notes on row 6, the picture covers 7 rows, 0 to 6.
    g->addWidget(f.imagen, primeraFila, 6, fila - primeraFila, 1);
    f.imagen->setMinimumWidth(150);
    g->setColumnStretch(3, 1);
    return fila;
}
