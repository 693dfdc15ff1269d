#include "records/ControladorFicha.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

// The record-form controller's moves through the table, its search, its two orders, printing and reading the
// table again.
namespace fichas {

void ControladorFicha::navegar(void (db::Recordset::*mover)(), bool (db::Recordset::*fuera)() const,
                               void (db::Recordset::*volver)())
{
    if (!hayRegistros_)
        return;
    if (preguntar_guardar())
        return;
    try {
        // a move from the record shown, wherever a failed reading left the record set
        situarEnMarcador();
        // a step from a window that shows nothing after a deletion first shows the neighbour it could not show
        if (!fuera || !enVecino_ || !marcador_.isEmpty()) {
            (rs_.*mover)();
            if (fuera && (rs_.*fuera)())
                (rs_.*volver)();
        }
        mostrar_registro();
    } catch (const ErrorJurn& e) {
        lecturaFallida(e);
    }
}

void ControladorFicha::ir_primero()
{
    navegar(&db::Recordset::moveFirst, nullptr, nullptr);
}

void ControladorFicha::ir_anterior()
{
    navegar(&db::Recordset::movePrevious, &db::Recordset::bof, &db::Recordset::moveFirst);
}

void ControladorFicha::ir_siguiente()
{
    navegar(&db::Recordset::moveNext, &db::Recordset::eof, &db::Recordset::moveLast);
}

void ControladorFicha::ir_ultimo()
{
    navegar(&db::Recordset::moveLast, nullptr, nullptr);
}

bool ControladorFicha::buscarCodigo(const QString& codigo, bool volver)
{
    if (!rs_.isOpen())
        return false;
    const QString primero = nombreIndice(0);
    QString actual;
    QString marca;
    try {
        actual = rs_.index();
        if (volver)
            marca = resituar_ ? marcador_ : rs_.bookmark();
    } catch (const ErrorJurn&) {
        // no current record: nothing to come back to
    }
    bool hallado = false;
    try {
        if (actual != primero)
            rs_.setIndex(primero);
        rs_.seek(QStringLiteral("="), db::Variant(codigo));
        hallado = !rs_.noMatch();
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e)) {
            // wherever the record set stands, it is sought again before it is next relied on, in the order shown
            resituar_ = true;
            try {
                if (actual != primero && !actual.isEmpty())
                    rs_.setIndex(actual);
            } catch (const ErrorJurn&) {
                // the order is put back all the same: only its reading of the current record failed
            }
            throw;
        }
        hallado = false; // a code that is not one of the key's type has no record
    }
    enVecino_ = false;
    if (hallado)
        resituar_ = false;
    try {
        if (!hallado && !marca.isEmpty()) {
            rs_.setBookmark(marca);
            resituar_ = false;
        }
        if (actual != primero && !actual.isEmpty())
            rs_.setIndex(actual);
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
    return hallado;
}

bool ControladorFicha::mostrarCodigo(const QString& codigo)
{
    try {
        if (!buscarCodigo(codigo))
            return false;
    } catch (const ErrorJurn& e) {
        lecturaFallida(e);
        return true;
    }
    mostrar_registro();
    return true;
}

void ControladorFicha::buscar()
{
    if (preguntar_guardar())
        return;
    try {
        const auto def = gBD ? gBD->tableDef(d_.textos[0]) : std::nullopt;
        const auto posicion = static_cast<size_t>(d_.posicionCampoBusqueda);
        if (!def || def->campos.size() < 2 || def->campos.size() <= posicion)
            db::Lanzar(db::ErrTablaNoExiste, d_.textos[0]);
        const auto eleccion = preguntas_.buscar(d_.textos[0], def->campos[0].nombre, def->campos[1].nombre,
                                                def->campos[posicion].nombre, d_.buscarListando);
        // the chosen row by its key, in whatever order the window shows
        if (eleccion && !eleccion->resultado1.isEmpty())
            mostrarCodigo(eleccion->resultado1);
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
}

void ControladorFicha::ordenar(int posicion)
{
    const bool porCodigo = posicion == 0;
    if (preguntar_guardar()) {
        // the button goes back to the order in force
        try {
            vista_.pulsarOrden(!rs_.isOpen() || rs_.index() == nombreIndice(0));
        } catch (const ErrorJurn&) {
            vista_.pulsarOrden(true);
        }
        return;
    }
    if (vista_.ordenCodigoPulsado() != porCodigo)
        return;
    try {
        const QString nombre = nombreIndice(posicion);
        if (nombre.isEmpty() || !rs_.isOpen() || rs_.index() == nombre)
            return;
        rs_.setIndex(nombre);
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
        return;
    }
    ir_primero();
}

void ControladorFicha::imprimir_registro(const QString& formato)
{
    if (formato.isEmpty() || (marcador_.isEmpty() && !anadiendo_))
        return;
    if (anadiendo_) {
        mensaje(TextoImprimirAnadiendo(d_.textos), dlg::Icono::Informacion);
        return;
    }
    if (preguntar_guardar())
        return;
    try {
        preguntas_.imprimir(d_.textos[0], CodigoDeTexto(formato), vista_.texto(0), formato);
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
    }
}

void ControladorFicha::actualizar()
{
    if (preguntar_guardar())
        return;
    try {
        const QString codigo = vista_.texto(0);
        if (rs_.isOpen())
            rs_.close();
        AsegurarBDEmpresa();
        rs_ = busqueda::detalle::AbrirPorClave(d_.textos[0]);
        resituar_ = false;
        hayRegistros_ = rs_.recordCount() != 0;
        if (hayRegistros_) {
            bool hallado = false;
            if (!codigo.isEmpty()) {
                rs_.seek(QStringLiteral(">="), db::Variant(codigo));
                hallado = !rs_.noMatch();
            }
            if (!hallado)
                rs_.moveFirst();
        }
    } catch (const ErrorJurn& e) {
        preguntas_.error(e);
        cerrando_ = true;
        vista_.cerrar();
        return;
    }
    modificado_ = false;
    anadiendo_ = false;
    mostrar_registro();
}

void ControladorFicha::orden_codigo()
{
    ordenar(0);
}

void ControladorFicha::orden_nombre()
{
    ordenar(1);
}

} // namespace fichas
