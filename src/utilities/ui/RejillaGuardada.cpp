/*
 * Keeps a grid together with mostrado_, the snapshot of the group it last showed, and finds the
 * clerk's edits by comparing the two. Both leer and guardar pass what the store returns to
 * mostrar, which fills the cells and renews the snapshot, so later comparisons start from there.
 */
#include "utilities/ui/RejillaGuardada.h"

#include "common/AbrirEmpresa.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"

#include <QTableWidget>

// The book is held by reference and has to outlive this object. The grid's cells are not written
// here.
RejillaGuardada::RejillaGuardada(QTableWidget* rejilla, const utilidades::LibroFilas& libro)
    : rejilla_(rejilla), libro_(libro), mostrado_(utilidades::MostrarGrupo(libro, {}))
{
}

// Each cell in the book's lines and columns must already have an item, here and in mostrar.
utilidades::Rejilla RejillaGuardada::textos() const
{
    utilidades::Rejilla filas;
    for (int r = 0; r < libro_.lineas; ++r) {
        QStringList celdas;
        for (int c = 0; c < libro_.columnas.size(); ++c)
            celdas << rejilla_->item(r, c)->text();
        filas.push_back(std::move(celdas));
    }
    return filas;
}

void RejillaGuardada::mostrar(const utilidades::GrupoMostrado& grupo)
{
    for (int r = 0; r < libro_.lineas; ++r)
        for (int c = 0; c < libro_.columnas.size(); ++c)
            rejilla_->item(r, c)->setText(grupo.rejilla[size_t(r)].value(c));
    mostrado_ = grupo;
}

void RejillaGuardada::leer(const db::Variant& grupo)
{
    // Uses gBD as it stands; unlike guardar, it does not call AsegurarBDEmpresa first.
    mostrar(utilidades::MostrarGrupo(libro_, utilidades::LeerGrupo(*gBD, libro_, grupo)));
}

bool RejillaGuardada::cambiada() const
{
    return !utilidades::LineasCambiadas(mostrado_, textos()).empty();
}

bool RejillaGuardada::guardar(const db::Variant& grupo, const std::function<QString(int linea)>& nombre,
                              const QString& titulo)
{
    utilidades::GrupoGuardado guardado;
    try {
        AsegurarBDEmpresa();
        // The snapshot goes along with the current texts, so GuardarCambios can tell edits from
        // untouched entries. On ErrorJurn the function returns before mostrar, leaving grid and
        // snapshot alone.
        guardado = utilidades::GuardarCambios(*gBD, libro_, grupo, mostrado_, textos());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return false;
    }
    // the group as stored, the other copy's entries included, is what the clerk sees while reading the message
    mostrar(guardado.guardado);
    const QString aviso = utilidades::AvisoEntradasAjenas(libro_, guardado.ajenas, nombre);
    if (!aviso.isEmpty())
        dlg::MsgBox(aviso, dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
    return true;
}
