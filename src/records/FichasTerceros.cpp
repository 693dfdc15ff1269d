/*
 * Builds the descriptors of the supplier, customer and sales staff windows and works out the IBAN
 * prefix from the bank boxes. Small helpers each make one configured box; Tercero sets what the
 * first two windows share, and each public function then appends its boxes, their pages and the
 * defaults of a new record. Box numbers tie the parts together: the account, the related code, the
 * picture and the postal codes all refer to boxes by index, so renumbering a box means changing
 * each of those references too.
 */
#include "records/ControladorFicha.h"
#include "records/Fichas.h"

#include "common/FormatoValores.h"
#include "common/iban.h"
#include "platform/os/Reloj.h"

#include <QDate>

// Customers and suppliers share their address, commercial and bank boxes; sales staff have the address only.
namespace fichas {

namespace {

CampoFicha Codigo()
{
    return CajaEntera(0, "Codigo", "Código:", 6);
}

// `provincia` is the index of the province box that goes with this code: 6 for the address, 31 for
// the bank. The save treats the two as one group, so a change to either writes both.
CampoFicha CodigoPostal(int indice, const char* campo, int provincia, int pestana)
{
    CampoFicha c = Caja(indice, campo, "Cod. Postal:", 5, pestana);
    c.conversion = ConvCodigoPostal();
    c.filtro = Filtro::Entero;
    c.alSalir = AlSalir::Provincia;
    c.destino = provincia;
    c.derecha = true;
    return c;
}

// Works on its own copy and replaces whatever rule the box had, so the outermost call wins. Precio
// and the "Descuento PP" boxes rely on this to drop the Numero rule that Decimal sets.
CampoFicha Con(CampoFicha c, AlSalir regla)
{
    c.alSalir = regla;
    return c;
}

// The index is a parameter because the same field sits in box 42 for customers and suppliers but
// in box 13 for sales staff.
CampoFicha FechaAntiguedad(int indice, int pestana, bool derecha)
{
    CampoFicha c = Con(Caja(indice, "Antiguedad", "Antigüedad:", 10, pestana), AlSalir::Fecha);
    c.conversion = ConvFecha();
    c.derecha = derecha;
    return c;
}

CampoFicha Decimal(int indice, const char* campo, const char* titulo, int limite, int pestana, bool derecha)
{
    CampoFicha c = Con(Caja(indice, campo, titulo, limite, pestana), AlSalir::Numero);
    c.conversion = ConvSimple();
    c.filtro = Filtro::DecimalNegativos;
    c.derecha = derecha;
    return c;
}

// A price without the money format ("Precio Hora"): kept as typed rounded once, refused beyond the limit of what the
// program takes.
CampoFicha Precio(int indice, const char* campo, const char* titulo, int limite, int pestana, bool derecha)
{
    // Limit, filter and position come from Decimal; the leaving rule and the conversion are both
    // replaced here.
    CampoFicha c = Con(Decimal(indice, campo, titulo, limite, pestana, derecha), AlSalir::Importe);
    c.conversion = ConvPrecio();
    return c;
}

// "Domicilio" to "Web" of a customer or supplier, on page 0.
void Direccion(QList<CampoFicha>& c)
{
    c << Caja(3, "Domicilio", "Domicilio:", 40, 0) << CodigoPostal(4, "Codigo Postal", 6, 0)
      << Caja(5, "Poblacion", "Población:", 40, 0) << Caja(6, "Provincia", "Provincia:", 25, 0)
      << Caja(7, "Pais", "País:", 25, 0) << Caja(8, "Telefono 1", "Telefono 1:", 17, 0)
      << Caja(9, "Telefono 2", "Telefono 2:", 17, 0) << Caja(10, "Fax", "Fax:", 17, 0)
      << Caja(11, "E-Mail", "E-Mail:", 50, 0) << Caja(12, "Web", "Web:", 50, 0);
}

// Index 24 has to match `forma.indice` in Tercero, which ties the box to its lookup. The two
// digits are the length that the payment method window allows its own code.
CampoFicha FormaDePago()
{
    return CajaEntera(24, "Forma de Pago", "Forma de Pago:", 2, 1);
}

// "Banco" to "Cuenta", on page 1.
void Banco(QList<CampoFicha>& c)
{
    // Boxes 33 to 36 hold the 4 + 4 + 2 + 10 = 20 digits of the account and share one leaving
    // rule, since the control digits depend on the other three parts.
    c << Caja(27, "Banco", "Banco:", 40, 1) << Caja(28, "Domicilio Banco", "Domicilio:", 40, 1)
      << CodigoPostal(29, "Codigo Postal Banco", 31, 1) << Caja(30, "Poblacion Banco", "Población:", 40, 1)
      << Caja(31, "Provincia Banco", "Provincia:", 25, 1) << Caja(32, "Pais Banco", "País:", 25, 1)
      << Con(Caja(33, "Entidad", "Entidad:", 4, 1), AlSalir::DigitosControl)
      << Con(Caja(34, "Sucursal", "Sucursal:", 4, 1), AlSalir::DigitosControl)
      << Con(Caja(35, "DC", "D.C:", 2, 1), AlSalir::DigitosControl)
      << Con(Caja(36, "Cuenta", "Cuenta:", 10, 1), AlSalir::DigitosControl);
}

// Four characters are enough because the box holds just the prefix, the country code and two check
// digits; the account itself stays in boxes 33 to 36.
CampoFicha Iban()
{
    CampoFicha c = Caja(48, "IBAN", "IBAN:", 4, 1);
    c.conversion = ConvTal();
    return c;
}

// Gives text, as the defaults are written into boxes. It is called inside the `predeterminados`
// functions, so the date is that of the moment they run, not of the moment the descriptor was
// built.
QString Hoy()
{
    return Formato(db::Variant(os::Hoy()));
}

// What customers and suppliers have alike: texts, pages, the payment method, the bank and the picture.
DescriptorFicha Tercero(const char* tabla, const char* sustantivo, int contexto)
{
    DescriptorFicha d = NuevoDescriptor(QString::fromUtf8(tabla), QString::fromUtf8(sustantivo), false, contexto);
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("Datos &Comerciales")};
    d.selectores = {SelectorImpuestos(1)};
    CodigoRelacionado forma;
    // The code typed in box 24 refers to "Codigo" of the payment methods table, and "Nombre" is
    // the field that names it.
    forma.indice = 24;
    forma.tabla = QStringLiteral("Formas de Pago");
    forma.campoNombre = QStringLiteral("Nombre");
    forma.campo1 = QStringLiteral("Codigo");
    forma.campo2 = QStringLiteral("Nombre");
    forma.pista = QStringLiteral("  F4 Buscar Forma de Pago ");
    forma.ayudaBoton = QStringLiteral("Busca una forma de pago");
    d.relacionados = {forma};
    // Box 48 is the IBAN, and 33 to 36 are bank, branch, control digits and account. The save
    // joins the five, so correcting one digit of the account of a stored record writes all of
    // them.
    d.cuenta = CuentaFicha{48, 33, 34, 35, 36};
    // Both callers must keep the picture file in box 18, the e-mail in 11 and the web address in
    // 12.
    d.campoImagen = 18;
    d.campoCorreo = 11;
    d.campoWeb = 12;
    return d;
}

} // namespace

SelectorFicha SelectorImpuestos(int pestana)
{
    SelectorFicha s;
    s.control = QStringLiteral("comImpuestos");
    s.campo = QStringLiteral("Impuestos");
    s.titulo = QStringLiteral("Impuestos:");
    // This list and the codes below run in parallel: the position of the chosen entry picks the
    // stored code, so entry 2, "I.V.A. + R.E.", is saved as "R". Adding or moving an entry means
    // doing the same in both.
    s.entradas = {QStringLiteral("Exento"), QStringLiteral("Solo I.V.A."), QStringLiteral("I.V.A. + R.E.")};
    s.codigos = {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("R")};
    s.predeterminada = 1;
    s.pestana = pestana;
    return s;
}

DescriptorFicha DescriptorProveedores()
{
    DescriptorFicha d = Tercero("Proveedores", "proveedor ", 2003);
    d.controlImagen = QStringLiteral("ImagenProveedor");
    auto& c = d.campos;
    // The order of this list differs from the box numbers, with 17 ahead of 2. The save goes
    // through the boxes in list order, so that order decides which rejected box is reported first.
    c << Codigo() << Caja(1, "Razon Social", "Razón Social:", 40)
      << Caja(17, "Tipo Proveedor", "Tipo Proveedor:", 40, 0) << Caja(2, "Titular", "Titular:", 40, 0);
    Direccion(c);
    c << Con(Caja(13, "NIF", "N.I.F:", 15, 0), AlSalir::NIF) << Caja(14, "Codigo Cliente", "Codigo de Cliente:", 12, 0)
      << Caja(15, "Persona Contacto", "P. Contacto:", 40, 0) << Caja(16, "Telefono Contacto", "Tel. Contacto:", 17, 0)
      << Con(Caja(18, "Archivo Imagen", "Archivo Imagen:", 100, 0), AlSalir::Imagen)
      << Caja(19, "Observaciones", "Observaciones:", 0, 0)
      << Con(Decimal(22, "Descuento PP", "Descuento P.P.", 6, 1, false), AlSalir::Descuento) << Iban() << FormaDePago();
    Banco(c);
    c << FechaAntiguedad(42, 1, false);
    // One box for each page, in the order of `pestanas`: 17 and 19 lie on page 0, 42 and 36 on
    // page 1. Moving one of these boxes to another page calls for a change here.
    d.primerCampo = {17, 42};
    d.ultimoCampo = {19, 36};
    d.predeterminados = [](VistaFicha& v) {
        v.ponerTexto(22, QStringLiteral("0"));
        v.ponerSeleccion(QStringLiteral("comImpuestos"), 1);
        v.ponerTexto(42, Hoy());
    };
    return d;
}

DescriptorFicha DescriptorClientes()
{
    DescriptorFicha d = Tercero("Clientes", "cliente ", 2002);
    d.controlImagen = QStringLiteral("ImagenCliente");
    auto& c = d.campos;
    c << Codigo() << Caja(1, "Razon Social", "Razón Social:", 40) << Caja(2, "Titular", "Titular:", 40, 0);
    Direccion(c);
    CampoFicha tarifa = Caja(20, "Tarifa", "Tarifa (1-9):", 1, 1);
    // With one character, digits alone and a minimum of 1, the box keeps to the 1 to 9 of its
    // caption.
    tarifa.conversion = ConvEnteroMinimo(1);
    tarifa.filtro = Filtro::Entero;
    tarifa.derecha = true;
    c << Con(Caja(13, "NIF", "N.I.F:", 15, 0), AlSalir::NIF) << Caja(15, "Persona Contacto", "P. Contacto:", 40, 0)
      << Caja(16, "Telefono Contacto", "Tel. Contacto:", 17, 0)
      << Con(Caja(18, "Archivo Imagen", "Archivo Imagen:", 100, 0), AlSalir::Imagen)
      << Caja(19, "Observaciones", "Observaciones:", 0, 0) << tarifa
      << Con(Decimal(22, "Descuento PP", "Descuento P.P.", 6, 1, true), AlSalir::Descuento) << FormaDePago();
    Banco(c);
    // The same box 42 as for suppliers, but on page 0 here instead of page 1.
    c << FechaAntiguedad(42, 0, true) << Iban();
    // Boxes 2 and 19 are on page 0, 20 and 33 on page 1.
    d.primerCampo = {2, 20};
    d.ultimoCampo = {19, 33};
    d.predeterminados = [](VistaFicha& v) {
        v.ponerTexto(20, QStringLiteral("1"));
        v.ponerTexto(22, Formato(db::Variant(int16_t(0)), FormatoDescuento));
        v.ponerSeleccion(QStringLiteral("comImpuestos"), 1);
        v.ponerTexto(42, Hoy());
    };
    return d;
}

// Does not start from Tercero: this window has no pages, bank or tax selector, and some numbers
// mean something else. Box 12 is the NIF here, not the web address, and 13 is the starting date,
// so `campoWeb` is not set.
DescriptorFicha DescriptorDependientes()
{
    DescriptorFicha d = NuevoDescriptor(QStringLiteral("Dependientes"), QStringLiteral("dependiente "), false, 3002);
    auto& c = d.campos;
    c << Codigo() << Caja(1, "Nombre", "Nombre:", 40) << Caja(3, "Domicilio", "Domicilio:", 40)
      << CodigoPostal(4, "Codigo Postal", 6, -1) << Caja(5, "Poblacion", "Población:", 40)
      << Caja(6, "Provincia", "Provincia:", 25) << Caja(7, "Pais", "País:", 25)
      << Caja(8, "Telefono 1", "Telefono 1:", 17) << Caja(9, "Telefono 2", "Telefono 2:", 17)
      << Caja(10, "Fax", "Fax:", 17) << Caja(11, "E-Mail", "E-Mail:", 50)
      << Con(Caja(12, "NIF", "N.I.F:", 15), AlSalir::NIF) << FechaAntiguedad(13, -1, false)
      << Con(Caja(18, "Archivo Imagen", "Archivo Imagen:", 100), AlSalir::Imagen)
      << Precio(16, "Precio Hora", "Precio Hora:", 14, -1, false) << Caja(17, "Afiliacion", "N. Afiliación:", 15)
      << Caja(15, "Registro", "Registro:", 25) << Caja(19, "Observaciones", "Observaciones:", 0);
    d.ultimo = 19;
    d.campoImagen = 18;
    d.controlImagen = QStringLiteral("ImagenDependiente");
    d.campoCorreo = 11;
    d.predeterminados = [](VistaFicha& v) { v.ponerTexto(13, Hoy()); };
    return d;
}

void CalcularIBAN(ControladorFicha& c)
{
    const CuentaFicha& k = c.descriptor().cuenta;
    // A negative index marks a window without an IBAN box, and nothing is asked.
    if (k.iban < 0)
        return;
    VistaFicha& v = c.vista();
    const QString pais = c.preguntas().entrada(QStringLiteral("Codigo Del pais España = ES"),
                                               QStringLiteral("Calculo IBAN"), QStringLiteral("ES"));
    QString motivo;
    const auto iban =
        PrefijoIBAN(v.texto(k.entidad), v.texto(k.sucursal), v.texto(k.dc), v.texto(k.cuenta), pais, &motivo);
    // No result covers two cases: with a reason, such as an incomplete account, it is shown;
    // without one, as after a cancelled question, the function ends in silence. The IBAN box keeps
    // its text in both.
    if (!iban) {
        if (!motivo.isEmpty())
            c.mensaje(motivo, dlg::Icono::Informacion);
        return;
    }
    if (v.texto(k.iban) != *iban)
        v.ponerTexto(k.iban, *iban);
}

} // namespace fichas
