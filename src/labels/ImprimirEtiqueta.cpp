/*
 * Turns a request and a code into bars and text at one place on the sheet. Geometria computes the
 * place, Contenidos gathers the lines for the kind of label, reading records through
 * DatosEtiquetas, and Renglones prints them. The contents are complete before the printer is
 * touched, so a failed look-up leaves the page and the font as they were. A DatosEtiquetas passed
 * again for the next label reuses the tables already open; stepping the position and starting
 * pages is left to the caller.
 */
#include "labels/ImprimirEtiqueta.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "labels/CodigoBarras39.h"
#include "platform/print/Printer.h"

#include <cmath>
#include <optional>
#include <vector>

namespace etiquetas {

namespace {

// One printed line of a label; `derecha`, when given, goes on the same line at X0 + Int(FS × 20 × 3.5).
struct Renglon
{
    QString texto;
    std::optional<QString> derecha = std::nullopt;
};

// What a label prints: its lines, under a barcode of the code or from its top.
struct Contenido
{
    bool barras = false;
    std::vector<Renglon> renglones;
};

// Model 1 has bars and no price, 2 bars and a price, 3 a price without bars, 4 neither. A model
// outside 1 to 4 gives no lines and skips the look-up. For an unknown article the "Ref: " line is
// still printed, above an empty description.
Contenido Articulo(const SolicitudEtiqueta& s, const QString& codigo, DatosEtiquetas& datos)
{
    Contenido c;
    if (s.modelo < 1 || s.modelo > 4)
        return c;
    const QString precio = s.modelo == 2 ? s.precioModelo2 : s.modelo == 3 ? s.precioModelo3 : QString();
    const DatosEtiquetas::Articulo a = datos.articulo(s.campoBusqueda, codigo, precio);
    c.barras = s.modelo <= 2;
    c.renglones = {{QStringLiteral("Ref: ") + codigo}, {a.descripcion}};
    // Tests the choice, not the price found: with a price chosen, an unknown article still gets
    // its line, showing zero.
    if (!precio.isEmpty())
        c.renglones.push_back({QStringLiteral("PVP: ") + a.precio});
    return c;
}

Contenido Contenidos(const SolicitudEtiqueta& s, const QString& codigo, DatosEtiquetas& datos)
{
    switch (s.clase) {
    case ClaseEtiqueta::Direccion: {
        const auto t = datos.direccion(s.tabla, codigo);
        // Five texts make four lines, since the town shares the third with the postal code. An
        // unknown code gives empty lines, so its place on the sheet stays blank.
        return {false, {{t[0]}, {t[1]}, {t[2], t[3]}, {t[4]}}};
    }
    case ClaseEtiqueta::TextoLibre:
        return {false, {{s.lineas[0]}, {s.lineas[1]}, {s.lineas[2]}, {s.lineas[3]}}};
    case ClaseEtiqueta::Articulo:
        return Articulo(s, codigo, datos);
    case ClaseEtiqueta::Ninguna:
        break;
    }
    return {};
}

void Texto(print::Printer& p, double x, double y, const QString& texto)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(texto);
}

// At 10 points a line is 200 twips high and the step is 200 + 40 = 240. Without bars the lines
// start at y0, y0 + 240 and so on; under bars the first starts at y0 + 645 + 40 = y0 + 685. The
// first line of a label without bars is printed without testing the limit.
void Renglones(print::Printer& p, const GeometriaEtiqueta& g, const Contenido& c)
{
    const double fs20 = p.FontSize() * 20;
    const double salto = fs20 + std::floor(fs20 / 5);
    double y = c.barras ? g.y0 + kAltoBarras + std::floor(fs20 / 5) : g.y0;
    for (size_t i = 0; i < c.renglones.size(); ++i) {
        if (i > 0)
            y += salto;
        if ((i > 0 || c.barras) && !(y + fs20 < g.ylim))
            return; // the lines left would run past the bottom of the label
        Texto(p, g.x0, y, c.renglones[i].texto);
        if (c.renglones[i].derecha)
            Texto(p, g.x0 + std::floor(fs20 * 3.5), y, *c.renglones[i].derecha);
    }
}

// Must run before the drawing: Renglones derives its line height from the printer's font size, and
// the coordinates of Geometria are twips.
void PonerFuente(print::Printer& p, const print::Fuente& f)
{
    p.setFontName(f.nombre);
    p.setFontSize(f.tamano);
    p.setFontBold(f.negrita);
    p.setFontItalic(f.cursiva);
    p.setFontUnderline(f.subrayado);
    p.setScaleMode(print::ScaleMode::Twips);
}

} // namespace

// "Articulos" is tested first, so it gives article labels whether or not the window offers
// addresses.
ClaseEtiqueta ClaseDeTabla(const QString& tabla, bool direcciones)
{
    if (tabla == QLatin1String("Articulos"))
        return ClaseEtiqueta::Articulo;
    if (!direcciones)
        return ClaseEtiqueta::Ninguna;
    return tabla == QLatin1String("Solo") ? ClaseEtiqueta::TextoLibre : ClaseEtiqueta::Direccion;
}

// These texts are more than captions: DatosEtiquetas::articulo uses "PVP 1" to "PVP 9" directly as
// field names, so their spelling must match the table.
QStringList PreciosEtiqueta()
{
    QStringList p{kPVP1ConIVA};
    for (int i = 1; i <= 9; ++i)
        p.append(QStringLiteral("PVP %1").arg(i));
    return p;
}

// On the default sheet, row 2 and column 3 give x0 = 2 × 3969 + 0 + 56.7 = 7994.7, y0 = 1984.5 +
// 510.3 + 56.7 = 2551.5 and ylim = 2494.8 + 1984.5 − 56.7 = 4422.6.
GeometriaEtiqueta Geometria(const HojaEtiquetas& h, PosicionHoja posicion)
{
    const double arriba = (posicion.fila - 1) * h.twips(EtiquetaAlto) + h.twips(MargenPaginaSuperior);
    GeometriaEtiqueta g;
    g.x0 = (posicion.columna - 1) * h.twips(EtiquetaAncho) + h.twips(MargenPaginaIzquierdo) +
           h.twips(MargenEtiquetaIzquierdo);
    g.y0 = arriba + h.twips(MargenEtiquetaSuperior);
    g.ylim = arriba + h.twips(EtiquetaAlto) - h.twips(MargenEtiquetaInferior);
    return g;
}

// The index is part of the key, so references and supplier references use separate recordsets and
// do not switch each other's index. References returned earlier stay valid when another table is
// added, because std::map does not move its elements. A table is stored only once it has opened,
// so a failed opening is tried again on the next call.
db::Recordset& DatosEtiquetas::tabla(const QString& tabla, const QString& indice)
{
    const std::pair clave{tabla, indice};
    if (auto it = abiertas_.find(clave); it != abiertas_.end())
        return it->second;
    db::Recordset rs = busqueda::detalle::AbrirPorClave(tabla);
    if (!indice.isEmpty())
        rs.setIndex(indice);
    return abiertas_.emplace(clave, std::move(rs)).first->second;
}

std::array<QString, 5> DatosEtiquetas::direccion(const QString& t, const QString& codigo)
{
    db::Recordset& rs = tabla(t);
    rs.seek(QStringLiteral("="), db::Variant(ValLargo(codigo)));
    if (rs.noMatch())
        return {};
    const bool razon = t == QLatin1String("Clientes") || t == QLatin1String("Proveedores");
    const auto campo = [&rs](const char* nombre) { return Formato(rs.field(QString::fromUtf8(nombre))); };
    // Contenidos picks these texts by position, so their order is fixed.
    return {campo(razon ? "Razon Social" : "Nombre"), campo("Domicilio"),
            FormatoCodigoPostal(rs.field(QStringLiteral("Codigo Postal"))), campo("Poblacion"), campo("Provincia")};
}

DatosEtiquetas::Articulo DatosEtiquetas::articulo(const QString& campo, const QString& codigo, const QString& precio)
{
    const bool proveedor = campo == kReferenciaProveedor;
    db::Recordset& rs = tabla(QStringLiteral("Articulos"), proveedor ? QStringLiteral("ART_ZRPRO") : QString());
    rs.seek(QStringLiteral("="), db::Variant(codigo));
    Articulo a;
    if (rs.noMatch()) {
        if (!precio.isEmpty())
            a.precio = proveedor ? QStringLiteral("0") : Formato(db::Variant(0.0), gTipoMoneda);
        return a;
    }
    a.encontrado = true;
    a.descripcion = Formato(rs.field(QStringLiteral("Descripcion")));
    // This choice names no field of the article, so it must be caught before the branch below,
    // which uses the choice as a field name.
    if (precio == kPVP1ConIVA) {
        const float p = ValSimple(Formato(rs.field(QStringLiteral("PVP 1"))));
        const int32_t tipo = ValLargo(Formato(rs.field(QStringLiteral("Tipo Impuesto"))));
        a.precio = Formato(db::Variant(calculos::PrecioConIVA(p, tasas_.iva(db::Variant(tipo)))), gTipoMoneda);
    } else if (!precio.isEmpty()) {
        a.precio = Formato(db::Variant(ValDoble(Formato(rs.field(precio)))), gTipoMoneda);
    }
    return a;
}

EtiquetaDibujada ImprimirEtiqueta(print::Printer& impresora, const SolicitudEtiqueta& solicitud, const QString& codigo,
                                  PosicionHoja posicion, DatosEtiquetas& datos)
{
    return ImprimirEtiqueta(impresora, solicitud, codigo, posicion, datos, LeerHojaEtiquetas());
}

EtiquetaDibujada ImprimirEtiqueta(print::Printer& impresora, const SolicitudEtiqueta& solicitud, const QString& codigo,
                                  PosicionHoja posicion, DatosEtiquetas& datos, const HojaEtiquetas& hoja)
{
    const GeometriaEtiqueta g = Geometria(hoja, posicion);
    // Stays outside the try so that a failure of the company file keeps its own type instead of
    // being reported as one of the printer.
    const Contenido contenido = Contenidos(solicitud, codigo, datos);
    try {
        PonerFuente(impresora, hoja.fuente);
        EtiquetaDibujada dibujada;
        // When the code cannot be drawn as bars, `contenido.barras` stays true, so the lines keep
        // their place below the space left for them.
        if (contenido.barras)
            dibujada.sinBarras = !DibujarCodigoBarras(impresora, g.x0, g.y0, codigo);
        Renglones(impresora, g, contenido);
        return dibujada;
    } catch (const ErrorJurn& e) {
        // FalloImpresora derives from ErrorJurn, so a caller that treats the two differently must
        // catch it first.
        throw FalloImpresora(e);
    }
}

} // namespace etiquetas
