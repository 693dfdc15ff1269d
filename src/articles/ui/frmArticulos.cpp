/*
 * Lays out the article window. The boxes exist once the `FichaBase` constructor has run with the
 * article descriptor, and the code here places them by index: above the pages (`pagina(-1)`), on
 * the general page (0) and on the picture page (1). `Almacen` and `Precios` build the two frames
 * of the general page. The focus order is a separate list at the end of the constructor, so a box
 * added or moved in a grid has to be added or moved there as well.
 */
#include "articles/ui/frmArticulos.h"

#include "articles/FichasArticulos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace articulos;

namespace {

// Read twice, for the rows of the store frame and for the focus order, so both follow this
// sequence.
const char* const kCasillas[] = {"chkNoActualizar", "chkNoAvisar", "chkPreguntarPrecio", "chkModificarDescripcion"};

// Sets an upper limit only: a box may still be narrower unless a minimum is set too.
void Ancho(FichaBase& f, std::initializer_list<int> cajas, int pixeles)
{
    for (int i : cajas)
        f.bdCampo(i)->setMaximumWidth(pixeles);
}

QGroupBox* Almacen(FichaBase& f)
{
    auto* marco = new QGroupBox(QStringLiteral("Almacén"), f.pagina(0));
    marco->setObjectName(QStringLiteral("frameAlmacen"));
    QGridLayout* g = FichaBase::rejilla(marco);
    int fila = 0;
    // `fila` advances only with the last box of a row: 8 and 9 share row 0, 14, 7 and the short
    // description take rows 1 to 3, 27 and 29 share row 4, and 33 and 36 row 5.
    f.colocar(g, fila, 0, 8);
    f.colocar(g, fila++, 2, 9);
    f.colocar(g, fila++, 0, 14, 3);
    f.colocar(g, fila++, 0, 7, 3);
    f.colocar(g, fila++, 0, kDescripcionCorta, 3);
    f.colocar(g, fila, 0, 27);
    f.colocar(g, fila++, 2, 29);
    f.colocar(g, fila, 0, 33);
    f.colocar(g, fila++, 2, 36);
    Ancho(f, {8, 9, 33, 36}, 100);
    for (int i : {8, 9, 33, 36})
        f.bdCampo(i)->setMinimumWidth(90);
    for (const char* nombre : kCasillas)
        g->addWidget(f.casilla(QString::fromLatin1(nombre)), fila++, 0, 1, 4);
    // After the four check boxes on rows 6 to 9, `fila` is 10, an empty row that takes the spare
    // height and keeps the others together at the top.
    g->setRowStretch(fila, 1);
    g->setColumnMinimumWidth(0, f.etiCampo(kDescripcionCorta)->sizeHint().width());
    return marco;
}

QGroupBox* Precios(FichaBase& f)
{
    auto* marco = new QGroupBox(QStringLiteral("Precios"), f.pagina(0));
    marco->setObjectName(QStringLiteral("framePrecios"));
    QGridLayout* g = FichaBase::rejilla(marco);
    // Relies on the nine prices having consecutive indexes: PVP 1 is box 15 on row 0 and PVP 9 is
    // box 23 on row 8.
    for (int n = 0; n < 9; ++n)
        f.colocar(g, n, 0, kPVP1 + n);
    // the price with IVA beside PVP 1, in bold as the field it follows
    QFont negrita = f.bdCampo(kConIVA)->font();
    negrita.setBold(true);
    f.bdCampo(kConIVA)->setFont(negrita);
    f.etiCampo(kConIVA)->setFont(negrita);
    // Caption on row 0 and box on row 1, one above the other in column 2.
    g->addWidget(f.etiCampo(kConIVA), 0, 2);
    g->addWidget(f.bdCampo(kConIVA), 1, 2);
    f.colocar(g, 9, 0, 37);
    f.colocar(g, 10, 0, 30);
    // The cast is required: a braced list in a range `for` must hold a single type. `Ancho` takes
    // a list of int, so its callers can mix in the enumerators as they are.
    for (int i : {15, 16, 17, 18, 19, 20, 21, 22, 23, int(kConIVA), 37, 30}) {
        f.bdCampo(i)->setMinimumWidth(80);
        f.bdCampo(i)->setMaximumWidth(110);
    }
    g->setRowStretch(11, 1);
    return marco;
}

} // namespace

frmArticulos::frmArticulos(QWidget* parent) : FichaBase(DescriptorArticulos(), parent)
{
    setObjectName(QStringLiteral("frmArticulos"));

    QGridLayout* arriba = rejilla(pagina(-1));
    colocar(arriba, 0, 0, kReferencia);
    colocar(arriba, 0, 2, kDescripcion);
    Ancho(*this, {kReferencia}, 130);
    // Both boxes share row 1: box 2 uses columns 0 and 1, the tax type columns 2 and 3.
    for (int i : {2, int(kTipoImpuesto)}) {
        arriba->addWidget(etiCampo(i), 1, i == 2 ? 0 : 2);
        arriba->addWidget(filaConBotones(i), 1, i == 2 ? 1 : 3);
    }
    Ancho(*this, {2, kTipoImpuesto}, 50);
    arriba->setColumnStretch(3, 1);

    QGridLayout* g = rejilla(pagina(0));
    // Boxes 4, 5 and 6 fall on rows 0, 1 and 2; the frames follow on row 3 and box 24 on row 4.
    for (int i : {4, 5, 6}) {
        g->addWidget(etiCampo(i), i - 4, 0);
        g->addWidget(filaConBotones(i), i - 4, 1);
        bdCampo(i)->setMaximumWidth(70);
    }
    auto* marcos = new QHBoxLayout;
    // The stretch factors give the spare width to the store frame; the prices keep their own.
    marcos->addWidget(Almacen(*this), 1);
    marcos->addWidget(Precios(*this), 0);
    g->addLayout(marcos, 3, 0, 1, 2);
    g->addWidget(etiCampo(24), 4, 0, Qt::AlignTop);
    g->addWidget(bdCampo(24), 4, 1);
    bdCampo(24)->setMinimumHeight(48);
    g->setColumnStretch(1, 1);

    QGridLayout* imagenes = rejilla(pagina(1));
    imagenes->addWidget(etiCampo(kImagen), 0, 0);
    imagenes->addWidget(filaConBotones(kImagen), 0, 1);
    imagenes->addWidget(imagen, 1, 0, 1, 2);
    imagenes->setRowStretch(1, 1);
    imagenes->setColumnStretch(1, 1);

    QList<QWidget*> orden =
        cajas({kReferencia, kDescripcion, 2, kTipoImpuesto, 4, 5, 6, 8, 9, 14, 7, kDescripcionCorta, 27, 29, 33, 36});
    for (const char* nombre : kCasillas)
        orden << casilla(QString::fromLatin1(nombre));
    // Box 60 comes directly after PVP 1, ahead of the other tariffs, although its index is far
    // higher.
    orden << cajas({kPVP1, kConIVA, 16, 17, 18, 19, 20, 21, 22, 23, 37, 30, 24, kImagen});
    ordenFoco(orden);
    resize(780, 620);
}
