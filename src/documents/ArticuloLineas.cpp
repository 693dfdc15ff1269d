#include "documents/LineasDocumento.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "documents/ApoyoLineas.h"
#include "documents/LecturaArticulo.h"
#include "platform/db/Database.h"
#include "platform/os/Escritorio.h"
#include "platform/ui/Dialogos.h"

#include <optional>

// The document lines filled from the article master: the article read for a line, its quick creation, and the stock
// warning.
namespace documentos {

using namespace apoyo_lineas;

namespace {

// What a line takes of its article, read whole before the row is written.
struct ArticuloLinea
{
    QString coste, precio;
    TasasLinea tasas;
    ExistenciasArticulo existencias; // the description too
};

// The article `referencia` priced for a line by `reglas`, the tariff and the tax regime; nothing when no article
// has the code. Raises ErrorJurn on a failed reading.
std::optional<ArticuloLinea> LeerArticulo(const QString& referencia, const ReglasLineas& reglas, int tarifa,
                                          const QString& regimen)
{
    db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
    rs.seek(QStringLiteral("="), db::Variant(referencia));
    if (rs.noMatch())
        return std::nullopt;
    auto texto = [&](const QString& campo) { return Formato(rs.field(campo)); };
    ArticuloLinea a;
    a.coste = Dinero(ValSimple(texto(reglas.campoCoste)));
    QString campoPrecio = QStringLiteral("Ultimo Precio Compra");
    if (reglas.precioDeTarifa)
        campoPrecio = QStringLiteral("PVP %1").arg(tarifa >= 2 && tarifa <= 9 ? tarifa : 1);
    a.precio = Dinero(ValSimple(texto(campoPrecio)));
    a.existencias = LeerExistencias(rs);
    a.tasas = LeerTasas(db::Variant(ValLargo(texto(QStringLiteral("Tipo Impuesto")))), regimen);
    return a;
}

} // namespace

bool LineasDocumento::cargar_articulo(const QString& referencia)
{
    if (referencia.isEmpty() || !pulsado_intro) {
        irA(fila_, ColArticulo);
        return false;
    }
    std::optional<ArticuloLinea> a;
    try {
        a = LeerArticulo(referencia, reglas_, TarifaCliente, ImpuestosCliente);
    } catch (const ErrorJurn& e) {
        codigoNoLeido(e);
        return false;
    }
    if (!a) {
        irA(fila_, ColArticulo);
        const QString cantidad = celda(fila_, ColCantidad);
        vaciarFila(fila_);
        ponerCelda(fila_, ColCantidad, cantidad);
        os::Pitido();
        if (alta_articulo()) {
            reponer_editor = true;
            ponerCelda(fila_, ColArticulo, textoEditor_);
        } else {
            textoEditor_.clear();
        }
        // The article column stays current, ready for another code.
        pulsado_intro = false;
        return false;
    }
    irA(fila_, ColDescripcion); // takes the editor into the article cell
    ponerCelda(fila_, ColDescripcion, a->existencias.descripcion);
    ponerCelda(fila_, ColCoste, a->coste);
    ponerCelda(fila_, ColCantidad, Formato(db::Variant(1.0f), FormatoCantidades));
    ponerCelda(fila_, ColPrecio, a->precio);
    ponerCelda(fila_, ColDescuento, Formato(db::Variant(0.0f), FormatoDescuento));
    ponerCelda(fila_, ColIVA, a->tasas.iva);
    ponerCelda(fila_, ColRE, a->tasas.re);
    irA(fila_, ColCantidad);
    if (reglas_.avisoStock)
        AvisarStock(referencia, a->existencias, 1.0f);
    return true;
}

void LineasDocumento::codigoNoLeido(const ErrorJurn& error)
{
    codigoEnEspera();
    MostrarError(error);
}

void LineasDocumento::codigoEnEspera()
{
    editorVisible_ = false; // its text is not taken into the cell
    editorConFoco_ = false;
    colocacionFija_ = false;
    pulsado_intro = false;
    columna_ = ColArticulo;
    pista_ = kPistaArticulo;
}

void LineasDocumento::retomarCodigo(int fila, const QString& codigo)
{
    irA(fila, ColArticulo);
    textoEditor_ = codigo;
    cursorEditor_ = static_cast<int>(codigo.size());
    editorVisible_ = true;
    editorConFoco_ = false;
    pulsado_intro = true;
}

bool LineasDocumento::alta_articulo()
{
    // the caller has just sought the code and not found it: the question reads nothing more
    const QString referencia = textoEditor_;
    if (referencia.isEmpty())
        return false;
    // a code the article's field cannot hold is named whole, never offered to be stored cut
    if (!CabeEnClave(kArticulos, referencia)) {
        dlg::MsgBox(TextoCodigoNoCabe(referencia, QStringLiteral("Referencia")), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, QStringLiteral("Artículos"));
        textoEditor_.clear();
        return false;
    }
    const auto respuesta =
        dlg::MsgBox(QStringLiteral("El artículo con referencia %1 no existe.\n¿Desea darlo de alta?").arg(referencia),
                    dlg::Icono::Pregunta, dlg::Botones::SiNo, QStringLiteral("Artículos"),
                    reglas_.altaConNo ? dlg::Predeterminado::Segundo : dlg::Predeterminado::Primero);
    if (respuesta != dlg::Respuesta::Si) {
        textoEditor_.clear();
        return false;
    }
    try {
        dlg::PonerCursorEspera(); // the article window puts the pointer back when it has loaded
        QWidget* ventana =
            ventanas::Abrir(QStringLiteral("frmArticulos"), {{QStringLiteral("AltaRapida"), referencia}});
        if (!ventana)
            throw ErrorJurn(91,
                            QStringLiteral("No se puede abrir la ventana 'frmArticulos': no existe en el programa"));
        return true;
    } catch (const ErrorJurn& e) {
        dlg::QuitarCursorEspera();
        MostrarError(e);
        return false;
    }
}

void LineasDocumento::busca_stock(const QString& cantidad)
{
    const float q = ValSimple(cantidad);
    irA(fila_, ColArticulo);
    const QString referencia = celda(fila_, ColArticulo);
    if (reglas_.avisoStock && !referencia.isEmpty())
        avisoStock(referencia, q);
    irA(fila_, ColCantidad);
}

void LineasDocumento::avisoStock(const QString& referencia, float cantidad)
{
    try {
        db::Recordset rs = busqueda::detalle::AbrirPorClave(kArticulos);
        rs.seek(QStringLiteral("="), db::Variant(referencia));
        if (rs.noMatch())
            return;
        const ExistenciasArticulo e = LeerExistencias(rs);
        rs.close();
        AvisarStock(referencia, e, cantidad);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

} // namespace documentos
