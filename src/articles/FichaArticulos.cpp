#include "articles/FichasArticulos.h"

#include "articles/SiguienteReferencia.h"
#include "calculations/PrecioIVA.h"
#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/os/Reloj.h"
#include "records/ControladorFicha.h"

#include <QDate>

namespace articulos {

namespace {

using fichas::AlSalir;
using fichas::CampoFicha;
using fichas::Conversion;
using fichas::Filtro;

constexpr int kLargoCorta = 25;
const QString kTiposImpuestos = QStringLiteral("Tipos de Impuestos");

// A box of the general page unless said otherwise.
CampoFicha Caja(int indice, const char* campo, const char* titulo, int limite, int pestana = 0)
{
    return fichas::Caja(indice, QString::fromUtf8(campo), QString::fromUtf8(titulo), limite, pestana);
}

CampoFicha Codigo(int indice, const char* campo, const char* titulo, int limite, int pestana)
{
    return fichas::CajaEntera(indice, QString::fromUtf8(campo), QString::fromUtf8(titulo), limite, pestana);
}

// A number box: decimal keys, right-aligned, rewritten on leaving as it shows a stored value.
CampoFicha Numero(int indice, const char* campo, const char* titulo, Conversion conversion)
{
    CampoFicha c = Caja(indice, campo, titulo, 14);
    c.conversion = std::move(conversion);
    c.filtro = Filtro::DecimalNegativos;
    c.alSalir = AlSalir::Numero;
    c.derecha = true;
    return c;
}

// A price box: a number box whose figure is an amount, refused beyond the limit of what the program takes.
CampoFicha Importe(int indice, const char* campo, const char* titulo, Conversion conversion)
{
    CampoFicha c = Numero(indice, campo, titulo, std::move(conversion));
    c.alSalir = AlSalir::Importe;
    return c;
}

// A sale price: the money decimals always, and beyond them every figure its Single holds, so that one worked out
// from the price with IVA is shown, and stored again, as it was computed.
Conversion Precio()
{
    return {[](const db::Variant& v) { return FormatoCompleto(v, gTipoMoneda); },
            [](const QString& t) { return db::Variant(ValTecleado(t)); }};
}

Conversion Cantidad(bool doble)
{
    return {[](const db::Variant& v) { return Formato(v, FormatoCantidades); },
            [doble](const QString& t) { return doble ? db::Variant(ValDoble(t)) : db::Variant(ValSimple(t)); }};
}

fichas::CodigoRelacionado Relacionado(int indice, const char* tabla, const char* campoNombre, const char* pista,
                                      const char* ayuda)
{
    fichas::CodigoRelacionado r;
    r.indice = indice;
    r.tabla = QString::fromUtf8(tabla);
    r.campoNombre = QString::fromUtf8(campoNombre);
    r.campo1 = QStringLiteral("Codigo");
    r.campo2 = r.campoNombre;
    r.pista = QString::fromUtf8(pista);
    r.ayudaBoton = QString::fromUtf8(ayuda);
    return r;
}

fichas::CasillaFicha Casilla(const char* control, const char* campo, const char* titulo)
{
    return {QString::fromLatin1(control), QString::fromUtf8(campo), QString::fromUtf8(titulo), 0};
}

// The IVA of the tax type whose code box 3 shows (`tipo`); 0 for an empty box or a code without a row.
float Tasa(const QString& tipo)
{
    return tipo.isEmpty() ? 0.0f : calculos::TasaIVA(db::Variant(ValLargo(tipo)));
}

// The price with IVA of the PVP 1 and the tax type code as their boxes show them.
QString TextoConIVA(const QString& pvp1, const QString& tipo)
{
    return Formato(db::Variant(calculos::PrecioConIVA(ValSimple(pvp1), Tasa(tipo))), gTipoMoneda);
}

void Escribir(fichas::VistaFicha& v, int indice, const QString& texto)
{
    if (v.texto(indice) != texto)
        v.ponerTexto(indice, texto);
}

void MostrarConIVA(fichas::VistaFicha& v)
{
    Escribir(v, kConIVA, TextoConIVA(v.texto(kPVP1), v.texto(kTipoImpuesto)));
}

// PVP 1 from the price with IVA; left as it is where no price gives it (a rate of −100 %).
void PVP1DesdeConIVA(fichas::VistaFicha& v)
{
    if (const auto pvp = calculos::PrecioSinIVA(ValSimple(v.texto(kConIVA)), Tasa(v.texto(kTipoImpuesto))))
        Escribir(v, kPVP1, Precio().mostrar(db::Variant(*pvp)));
}

// A failure of the rate's look-up is reported and ends the handler.
template <typename Regla> void ConTasa(fichas::ControladorFicha& c, Regla regla)
{
    try {
        regla(c.vista());
    } catch (const ErrorJurn& e) {
        c.preguntas().error(e);
    }
}

void Predeterminados(fichas::VistaFicha& v)
{
    v.ponerTexto(kTipoImpuesto, QStringLiteral("1"));
    v.ponerNombre(kTipoImpuesto,
                  TextoCodigo(kTiposImpuestos, db::Variant(int32_t(1)), QStringLiteral("Nombre"), false, true));
    v.ponerMarca(QStringLiteral("chkNoAvisar"), true);
    v.ponerTexto(33, Formato(db::Variant(os::Hoy())));
}

} // namespace

fichas::DescriptorFicha DescriptorArticulos()
{
    fichas::DescriptorFicha d =
        fichas::NuevoDescriptor(QStringLiteral("Articulos"), QStringLiteral("articulo "), false, 2001);
    d.titulo = QStringLiteral("Artículos");
    d.textos[9] = QStringLiteral("Referencia");
    d.mensajeModificado = QStringLiteral("El artículo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.codigosNoBorrables.clear();
    d.ordenCodigo = QStringLiteral("referencia");
    d.ordenNombre = QStringLiteral("descripción");

    CampoFicha fecha = Caja(33, "Fecha Alta", "Fecha Alta:", 10);
    fecha.conversion = fichas::ConvFecha();
    fecha.alSalir = AlSalir::Fecha;
    fecha.derecha = true;
    CampoFicha unidades = Codigo(36, "Unidades Caja", "Uds. por Caja:", 9, 0);
    unidades.derecha = true;
    CampoFicha conIVA = Importe(kConIVA, "", "PVP 1 IVA INCLUIDO", fichas::ConvMoneda());
    CampoFicha imagen = Caja(kImagen, "Archivo Imagen", "Archivo Imagen:", 100, 1);
    imagen.alSalir = AlSalir::Imagen;
    imagen.ayuda = QStringLiteral("Ruta del archivo de imagen");

    // in the order the boxes are shown: the short description after the description, whose change rewrites it
    auto& c = d.campos;
    c << Caja(kReferencia, "Referencia", "Referencia:", 13, -1)
      << Caja(kDescripcion, "Descripcion", "Descripción:", 40, -1) << Codigo(2, "Familia", "Familia:", 4, -1)
      << Codigo(kTipoImpuesto, "Tipo Impuesto", "T. Impuesto:", 2, -1) << Codigo(4, "Proveedor 1", "Proveedor 1:", 6, 0)
      << Codigo(5, "Proveedor 2", "Proveedor 2:", 6, 0) << Codigo(6, "Proveedor 3", "Proveedor 3:", 6, 0)
      << Caja(kDescripcionCorta, "Descripcion Corta", "Descripción Corta:", kLargoCorta)
      << Caja(7, "Ubicacion", "Ubicación:", 40) << Numero(8, "Stock", "Stock:", Cantidad(true))
      << Numero(9, "Stock Minimo", "Stock Mínimo:", Cantidad(false))
      << Caja(14, "Referencia Proveedor", "Ref. Proveedor:", 13) << Caja(27, "Medida", "Medida:", 25)
      << Caja(29, "Peso", "Peso:", 25) << fecha << unidades << Importe(kPVP1, "PVP 1", "Precio Venta 1:", Precio())
      << conIVA;
    for (int n = 2; n <= 9; ++n) {
        const QByteArray campo = QStringLiteral("PVP %1").arg(n).toUtf8();
        const QByteArray titulo = QStringLiteral("Precio Venta %1:").arg(n).toUtf8();
        c << Importe(kPVP1 + n - 1, campo.constData(), titulo.constData(), fichas::ConvMoneda());
    }
    c << Importe(37, "Precio Medio Compra", "Pr. Medio Compra:", fichas::ConvMoneda())
      << Importe(30, "Ultimo Precio Compra", "Ultimo Pr. Compra:", fichas::ConvMoneda())
      << Caja(24, "Observaciones", "Observaciones:", 0) << imagen;

    d.casillas = {
        Casilla("chkNoActualizar", "No Actualizar Stock", "No actualizar stock"),
        Casilla("chkNoAvisar", "No Avisar Stock", "No avisar stock bajo mínimo"),
        Casilla("chkPreguntarPrecio", "Preguntar Precio", "Preguntar Precio en Tickets"),
        Casilla("chkModificarDescripcion", "Modificar Descripcion", "Permitir Modificar Descripción en Tickets")};
    d.relacionados = {
        Relacionado(2, "Familias", "Nombre", "  F4 Buscar Familia ", "Busca una familia"),
        Relacionado(kTipoImpuesto, "Tipos de Impuestos", "Nombre", "  F4 Buscar Tipo de Impuesto ",
                    "Busca un tipo de impuesto"),
        Relacionado(4, "Proveedores", "Razon Social", "  F4 Buscar Proveedor ", "Busca un proveedor"),
        Relacionado(5, "Proveedores", "Razon Social", "  F4 Buscar Proveedor ", "Busca un proveedor"),
        Relacionado(6, "Proveedores", "Razon Social", "  F4 Buscar Proveedor ", "Busca un proveedor"),
    };
    d.otrosCodigos = {14};
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("&Imagen")};
    d.primerCampo = {4, kImagen};
    d.ultimoCampo = {24, kImagen};
    // a quick creation keeps the picture page
    d.pestanasSinAltaRapida.clear();
    d.campoImagen = kImagen;
    d.controlImagen = QStringLiteral("ImagenArticulo");
    d.ayudaImagen = QStringLiteral("Vista previa de la imagen del artículo actual");

    // the short description follows the description; the price with IVA beside PVP 1 is worked out at the rate of the
    // tax type, and gives PVP 1 when typed
    d.camposUnidos = {{QStringLiteral("Descripcion"), QStringLiteral("Descripcion Corta")},
                      {QStringLiteral("PVP 1"), QStringLiteral("Tipo Impuesto")}};
    d.siguienteCodigo = &SiguienteReferencia;
    d.predeterminados = &Predeterminados;
    d.alCambiarCampo = [](fichas::ControladorFicha& ficha, int indice) {
        if (indice == kDescripcion)
            Escribir(ficha.vista(), kDescripcionCorta, ficha.vista().texto(kDescripcion).left(kLargoCorta));
    };
    // the rate read with the record, so that a record is shown with its price with IVA or not at all
    d.alLeer = [](fichas::ControladorFicha&, const fichas::FichaLeida& l) {
        return [conIVA = TextoConIVA(l.texto(kPVP1), l.texto(kTipoImpuesto))](fichas::ControladorFicha& ficha) {
            Escribir(ficha.vista(), kConIVA, conIVA);
        };
    };
    d.alSalirCampo = [](fichas::ControladorFicha& ficha, int indice) {
        if (indice == kPVP1)
            ConTasa(ficha, &MostrarConIVA);
        else if (indice == kConIVA && ficha.tecleado(kConIVA)) // passed through, it changes nothing
            ConTasa(ficha, &PVP1DesdeConIVA);
    };
    return d;
}

} // namespace articulos
