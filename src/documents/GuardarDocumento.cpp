#include "documents/ControladorDocumento.h"

#include "calculations/ApoyoCalculos.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "documents/AlbaranesFacturados.h"
#include "documents/StockArticulos.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"

#include <QScopedValueRollback>

// The document editor's save question, the save (its checks, its one transaction and what follows its commit) and the
// deletion.
namespace documentos {

namespace {

using busqueda::detalle::Empresa;

} // namespace

bool ControladorDocumento::confirmar_guardar()
{
    return confirmar(preguntarGuardar(), false);
}

bool ControladorDocumento::salir()
{
    // leaving the window with changes always asks: the invoices too, whose other commands ask only about a new one
    return confirmar(anadiendo_ || modificado_, true);
}

bool ControladorDocumento::confirmar(bool preguntar, bool sinReleer)
{
    if (!preguntar)
        return true;
    switch (dlg::MsgBox(tipo_.textoModificado, dlg::Icono::Pregunta, dlg::Botones::SiNoCancelar, tipo_.nombre)) {
    case dlg::Respuesta::Si:
        return guardar() == ResultadoGuardar::Guardado;
    case dlg::Respuesta::No:
        // the edits are dropped: the stored document comes back before the command goes on, so that a busy file
        // stops it with the edits still pending, as a failed save does; a window that closes, or a command that shows
        // another document, needs no reading
        return sinReleer || descartar();
    default:
        return false;
    }
}

bool ControladorDocumento::facturadoGuardado()
{
    return CampoSiNo(tipo_.tablaCabecera(), db::Variant(marca_registro_), QStringLiteral("Facturado")).value_or(false);
}

ResultadoGuardar ControladorDocumento::comprobarGuardar()
{
    foco_ = -1;
    if (!anadiendo_ && !modificado_)
        return ResultadoGuardar::SinCambios;
    // an empty number of a new document (its proposal met a busy file) is proposed again by the save
    for (int i : {1, 4}) {
        if (CampoObligatorio(campo(i), tipo_.etiqueta(i), tipo_.nombre)) {
            foco_ = i;
            return ResultadoGuardar::Rechazado;
        }
    }
    // a number or a code pasted with a letter in it would be stored as another number
    for (int i : {0, 4, 8}) {
        if ((i != 0 || anadiendo_) && CampoNoEntero(campo(i), tipo_.etiqueta(i), tipo_.nombre)) {
            foco_ = i;
            return ResultadoGuardar::Rechazado;
        }
    }
    // a document is never stored from a party half read
    if (const ResultadoGuardar r = leerTerceroSinLeer(); r != ResultadoGuardar::Guardado)
        return r;
    if (referenciaEscrita())
        return ResultadoGuardar::Rechazado;
    if (situarDescuentoRechazado()) {
        mensaje(calculos::RechazoDescuento());
        return ResultadoGuardar::Rechazado;
    }
    // a document stored beyond the limit is shown, printed and listed, but no change of it is stored
    if (totales_.fueraDeLimite || totales_.sobreLimite) {
        mensaje(calculos::RechazoImporte());
        foco_ = kFocoLineas;
        return ResultadoGuardar::Rechazado;
    }
    if (!anadiendo_) {
        if (cambiosRechazados())
            return ResultadoGuardar::Rechazado;
    } else if (!numeroVacio() && !numeroPropuesto() && numeroEnUso(ValLargo(campo(0)))) {
        // the number the editor proposed, taken since by another copy, gives way inside the transaction
        rechazarNumero();
        return ResultadoGuardar::Rechazado;
    }
    return ResultadoGuardar::Guardado;
}

bool ControladorDocumento::referenciaEscrita()
{
    // Stored, such a code would read as a delivery note included in the document: billed again, and freed by
    // whatever deletes this document. Only the rows of a note the document really includes are written so.
    const int f = lineas_.primeraReferenciaAlbaran();
    if (f == 0)
        return false;
    mensaje(RechazoReferenciaAlbaran(f, lineas_.celda(f, ColArticulo)));
    lineas_.irA(f, ColArticulo);
    foco_ = kFocoLineas;
    return true;
}

bool ControladorDocumento::situarDescuentoRechazado()
{
    const std::optional<int> fila = DescuentoRechazado(lineas_, campo(20));
    if (!fila)
        return false;
    if (*fila == 0) {
        foco_ = 20;
        return true;
    }
    lineas_.irA(*fila, ColDescuento);
    foco_ = kFocoLineas;
    return true;
}

bool ControladorDocumento::cambiosRechazados()
{
    if (!tipo_.esAlbaran)
        return false;
    // unticking the box frees a note only when no invoice holds it any more
    if ((marca_ && facturadoGuardado()) || FacturaQueIncluye(tipo_.lado, marca_registro_)) {
        mensaje(tipo_.textoNoModificar());
        return true;
    }
    return false;
}

bool ControladorDocumento::eliminacionRechazada()
{
    if (!tipo_.esAlbaran)
        return false;
    // a note an invoice holds would leave that invoice without its lines
    if ((marca_ && facturadoGuardado()) || FacturaQueIncluye(tipo_.lado, marca_registro_)) {
        mensaje(tipo_.textoNoEliminar());
        return true;
    }
    return false;
}

ResultadoGuardar ControladorDocumento::guardar()
{
    // a code typed and not confirmed is never stored as the article of a line: it is read first, and one no article
    // has is named and saves nothing
    if (!lineas_.leerCodigoSinConfirmar()) {
        foco_ = kFocoLineas;
        return ResultadoGuardar::Rechazado;
    }
    if (lineas_.editorVisible() || totalesPendientes_) {
        // what was typed last counts, in the checks, the lines and the totals the save may write from
        lineas_.tomarEditor();
        calcular_totales();
        if (totalesPendientes_)
            return ResultadoGuardar::Fallido;
        // an amount or a discount refused (and said so) gave its cell back: nothing of it is saved
        if (totales_.importeRechazado) {
            foco_ = kFocoLineas;
            return ResultadoGuardar::Rechazado;
        }
    }
    try {
        const ResultadoGuardar r = comprobarGuardar();
        if (r != ResultadoGuardar::Guardado)
            return r;
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return ResultadoGuardar::Fallido;
    }
    const bool propuesto = anadiendo_ && numeroPropuesto();
    int32_t numero = anadiendo_ ? ValLargo(campo(0)) : marca_registro_;
    const QString tecleado = campo(0);
    bool enUso = false;
    CambioAjeno cambio = CambioAjeno::Ninguno;
    const ResultadoGuardar r = grabarMostrado(numero, enUso, cambio);
    if (r != ResultadoGuardar::Guardado) {
        campos_[0] = tecleado;
        if (r == ResultadoGuardar::Rechazado && cambio != CambioAjeno::Ninguno)
            mensaje(RechazoCambioAjeno(cambio,
                                       tipo_.elDocumento() + QStringLiteral(" nº ") + Formato(db::Variant(numero))));
        else if (r == ResultadoGuardar::Rechazado)
            rechazarGrabacion(enUso);
        return r;
    }
    trasGrabar(numero);
    if (propuesto && numero != ValLargo(tecleado))
        numeroTomado(tecleado, numero);
    trasGuardar();
    return ResultadoGuardar::Guardado;
}

ResultadoGuardar ControladorDocumento::grabarMostrado(int32_t& numero, bool& enUso, CambioAjeno& cambio)
{
    FilasDocumento escritas;
    const ResultadoGuardar r = GrabarDocumento(
        rs_, anadiendo_ ? std::nullopt : std::optional(numero),
        [&] {
            if (!numerarAlGrabar(numero, enUso))
                return false;
            grabar_registro(numero);
            // what the next save compares with, whatever the reading once committed meets
            rs_.seek(QStringLiteral("="), db::Variant(numero));
            escritas = LeerFilasDocumento(rs_, tipo_.tablaLineas(), numero);
            return true;
        },
        [&] {
            // read where no other copy can write until the commit: the document shown, or what took its place
            if (!anadiendo_)
                cambio = CambioDesdeLectura(rs_, tipo_.tablaLineas(), numero, leidas_);
            return cambio == CambioAjeno::Ninguno;
        });
    if (r == ResultadoGuardar::Guardado)
        leidas_ = std::move(escritas);
    return r;
}

// The document is stored: whatever the readings that follow meet, the editor holds it as stored, under its
// number. Shown again only once committed, so that nothing waits on the screen with the transaction open; where
// it cannot be read again the screen keeps what was typed, which is what was stored.
void ControladorDocumento::trasGrabar(int32_t numero)
{
    hay_registros_ = true;
    marca_registro_ = numero;
    anadiendo_ = modificado_ = false;
    mostrado_ = true;
    terceroTomado_ = campos_[4];
    anexosGuardados();
    // the document is stored: a busy file met by its totals is no failure to tell
    QScopedValueRollback<bool> callado(releyendoGuardado_, true);
    const TotalesLineas guardados = totales_;
    LeerTrasGuardar([&] {
        if (situar(numero))
            mostrarLeido();
    });
    // those totals could not be computed again: the lines shown are those stored, and the figures the save wrote
    // from them are theirs
    if (totalesPendientes_) {
        totales_ = guardados;
        totalesPendientes_ = false;
        ponerTotales();
    }
}

void ControladorDocumento::grabar_registro(int32_t numero)
{
    grabarCabecera();
    const std::vector<LineaStock> guardadas = lineasConStock(numero);
    Empresa().execute(
        QStringLiteral("DELETE FROM %1 WHERE [Numero]=?").arg(db::Database::quoteIdentifier(tipo_.tablaLineas())),
        {db::Variant(numero)});
    const std::vector<LineaStock> nuevas = grabarLineas(numero);
    if (tipo_.mueveStock)
        MovimientoStock(tipo_.signoEntrada(), tipo_.preciosCompra).rehacer(guardadas, nuevas);
    grabarAnexos(numero);
}

// The stored lines of document `numero` that move stock, as the stock sees them: none for a kind that moves
// none; a delivery-note reference line is no article and moves nothing.
std::vector<LineaStock> ControladorDocumento::lineasConStock(int32_t numero) const
{
    if (!tipo_.mueveStock)
        return {};
    std::vector<LineaStock> lineas = LineasGuardadas(tipo_.tablaLineas(), numero);
    std::erase_if(lineas, [](const LineaStock& l) { return EsLineaAlbaran(db::Variant(l.articulo)); });
    return lineas;
}

std::vector<LineaStock> ControladorDocumento::grabarLineas(int32_t numero)
{
    std::vector<LineaStock> conStock;
    db::Recordset rs = Empresa().openRecordset(tipo_.tablaLineas(), db::TipoRecordset::Tabla);
    int32_t linea = 0;
    for (int f = 1; f <= lineas_.filas(); ++f) {
        // a row with nothing typed in it (the empty line proposed after the last) is no line
        if (lineas_.filaVacia(f))
            continue;
        FilaLinea l = lineas_.linea(f);
        if (lineas_.filaDeNota(f)) {
            // An included delivery note goes back as its one reference line; its own rows are not stored and
            // move nothing (the note moved the stock when it was saved).
            if (!lineas_.inicioNota(f))
                continue;
            FilaLinea referencia;
            referencia[ColArticulo] = l[ColNota];
            l = referencia;
        } else if (tipo_.mueveStock) {
            conStock.push_back(
                {l[ColArticulo], ValDoble(l[ColCantidad]), ValSimple(l[ColPrecio]), ValSimple(l[ColDescuento])});
        }
        GrabarLinea(rs, numero, ++linea, l);
    }
    return conStock;
}

void ControladorDocumento::eliminar()
{
    if (anadiendo_ || !mostrado_)
        return;
    const int32_t numero = marca_registro_;
    CambioAjeno cambio = CambioAjeno::Ninguno;
    try {
        if (eliminacionRechazada())
            return;
        const QString pregunta = QStringLiteral("Confirma la eliminación  ") + tipo_.textos[2] + tipo_.singular() +
                                 QStringLiteral("\n nº ") + campo(0) + QStringLiteral(" de fecha ") + campo(1);
        if (dlg::MsgBox(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo, tipo_.nombre) != dlg::Respuesta::Si)
            return;
        prepararEliminacion();
        {
            db::Transaccion t(Empresa());
            // only the document shown, as it was shown: read where no other copy can write until the commit (another
            // document stored under its number would otherwise go, and its stock and receipts with it)
            cambio = CambioDesdeLectura(rs_, tipo_.tablaLineas(), numero, leidas_);
            if (cambio == CambioAjeno::Ninguno) {
                MovimientoStock(tipo_.signoEntrada(), false).devolver(lineasConStock(numero));
                eliminarAnexos(numero);
                for (const QString& tabla : {tipo_.tablaLineas(), tipo_.tablaCabecera()})
                    Empresa().execute(
                        QStringLiteral("DELETE FROM %1 WHERE [Numero]=?").arg(db::Database::quoteIdentifier(tabla)),
                        {db::Variant(numero)});
                t.commit();
            }
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    if (cambio != CambioAjeno::Ninguno) {
        eliminacionAjena(numero, cambio);
        return;
    }
    trasEliminar(numero);
}

// Document `numero` was no longer as shown when its deletion looked: gone already (nothing left to delete, the editor
// goes on as after a deletion), or changed or replaced (nothing deleted, said, and the document shown as stored now).
void ControladorDocumento::eliminacionAjena(int32_t numero, CambioAjeno cambio)
{
    if (cambio == CambioAjeno::Eliminado) {
        trasEliminar(numero);
        return;
    }
    mensaje(RechazoEliminacionAjena(tipo_.elDocumento() + QStringLiteral(" nº ") + Formato(db::Variant(numero))));
    try {
        mostrarEn(numero);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

// Document `numero` is deleted: whatever the readings that follow meet, the editor no longer shows it as stored. Its
// nearest neighbour is shown; a busy file leaves the editor empty, and the moves go on from the deleted number.
void ControladorDocumento::trasEliminar(int32_t numero)
{
    limpiar_pantalla();
    modificado_ = anadiendo_ = mostrado_ = false;
    LeerTrasGuardar([&] {
        if (situarVecino(numero))
            mostrarLeido();
    });
}

} // namespace documentos
