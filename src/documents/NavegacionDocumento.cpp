/*
 * Moves the editor between stored documents and hands the shown one to the print dialog. The four
 * browsing commands pass through navegar, which settles the save question, runs the recordset move
 * and then displays where it landed; the search and the lookup by number place the recordset with
 * situar instead. They share marca_registro_, the number to return to when a target is not found,
 * and hay_registros_, which must be current before mostrar_registro runs. Each command catches
 * ErrorJurn itself and shows it.
 */
#include "documents/ControladorDocumento.h"

#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

// The document editor's moves: the cancel back to the stored document, browsing, the search, a document shown by its
// number, and printing the one shown.
namespace documentos {

namespace {

using busqueda::detalle::Empresa;

} // namespace

// The result is not needed here: when the reread fails, descartar has already shown the error.
void ControladorDocumento::cancelar()
{
    descartar();
}

bool ControladorDocumento::descartar()
{
    // With nothing added or changed there is nothing to undo, so the stored document is not read
    // again.
    if (!anadiendo_ && !modificado_)
        return true;
    // With no stored document to go back to, the screen is emptied and the three flags are cleared
    // by hand.
    if (anadiendo_ && !hay_registros_) {
        limpiar_pantalla();
        modificado_ = anadiendo_ = mostrado_ = false;
        return true;
    }
    try {
        mostrarEn(marca_registro_);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        // False tells the caller that the stored document could not be brought back.
        return false;
    }
    return true;
}

void ControladorDocumento::navegar(const std::function<void()>& mover)
{
    if (!hay_registros_ || !confirmar_guardar())
        return;
    try {
        mover();
        // A move that ends at eof found no record, and the display that follows must know it.
        hay_registros_ = !rs_.eof();
        mostrar_registro();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorDocumento::primero()
{
    navegar([this] { rs_.moveFirst(); });
}

void ControladorDocumento::ultimo()
{
    navegar([this] { rs_.moveLast(); });
}

// Documents follow their numbers: the neighbour of the one last shown, staying on the first or the last.
void ControladorDocumento::anterior()
{
    navegar([this] {
        // The seek compares numbers, so the shown document need not exist any more. With 3, 5 and
        // 9 stored, 5 leads to 3, and from 3 nothing matches and moveFirst keeps 3.
        rs_.seek(QStringLiteral("<"), db::Variant(marca_registro_));
        if (rs_.noMatch())
            rs_.moveFirst();
    });
}

void ControladorDocumento::siguiente()
{
    navegar([this] {
        rs_.seek(QStringLiteral(">"), db::Variant(marca_registro_));
        if (rs_.noMatch())
            rs_.moveLast();
    });
}

void ControladorDocumento::buscar()
{
    if (!confirmar_guardar())
        return;
    try {
        const auto def = Empresa().tableDef(tipo_.tablaCabecera());
        const auto r =
            ElegirEnBuscar(tipo_.tablaCabecera(), def->campos.at(0).nombre, def->campos.at(1).nombre, false, QString());
        if (!r)
            return;
        if (situar(ValLargo(r->resultado1))) {
            hay_registros_ = true;
            mostrar_registro();
        } else {
            // The failed seek has moved the recordset, so it is put back on the document still on
            // screen.
            situar(marca_registro_);
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void ControladorDocumento::mostrarNumero(const QString& numero)
{
    try {
        if (situar(ValLargo(numero))) {
            hay_registros_ = true;
            mostrar_registro();
            return;
        }
        // Only a document on screen gives the recordset a place to return to.
        if (mostrado_)
            situar(marca_registro_);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    mensaje(QStringLiteral("No se encontró ") + tipo_.textos[4] + tipo_.singular() + QStringLiteral(" con número ") +
            numero);
}

void ControladorDocumento::imprimir(const QString& formato)
{
    if (formato.isEmpty() || estado() == EstadoDocumento::Vacio)
        return;
    if (anadiendo_) {
        mensaje(QStringLiteral("No existe ningun ") + tipo_.singular() +
                QStringLiteral(" activa.\nDebe de guardar la ") + tipo_.singular() +
                QStringLiteral(" que se está creando."));
        return;
    }
    // The dialog receives the table and the number, not the screen's contents, so pending changes
    // are settled before campo(0) is read.
    if (!confirmar_guardar())
        return;
    try {
        EjecutarDialogo(QStringLiteral("frmImprimirDocumentos"),
                        {
                            {QStringLiteral("tabla"), tipo_.tablaCabecera()},
                            {QStringLiteral("CodigoFormato"), CodigoDeTexto(formato)},
                            {QStringLiteral("CodigoRegistro"), campo(0)},
                            {QStringLiteral("etiFormato2"), formato},
                        },
                        {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

} // namespace documentos
