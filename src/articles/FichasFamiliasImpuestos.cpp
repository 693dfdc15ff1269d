/*
 * Builds the descriptors that configure the family and tax type windows. Both start from
 * `ConArticulos`, which sets the table, the code and name boxes, the two page captions and the
 * index of the notes box. Each public function then appends its own boxes in index order, ending
 * with the notes, and names the first box of the general page.
 */
#include "articles/FichasArticulos.h"

#include "platform/settings/Settings.h"

// Families and tax types: the plainest record windows, each with the article list on its second page.
namespace articulos {

namespace {

using fichas::Caja;
using fichas::CampoFicha;

CampoFicha Codigo(int limite)
{
    return fichas::CajaEntera(0, QStringLiteral("Codigo"), QStringLiteral("Código:"), limite);
}

// The notes, the last box of the general page, captioned by `etiCampo(22)`.
CampoFicha Notas(int indice)
{
    CampoFicha c = Caja(indice, QStringLiteral("Observaciones"), QStringLiteral("Observaciones:"), 0, 0);
    c.etiqueta = 22;
    return c;
}

// Shared by the IVA and the Recargo box. What only one of them needs is set by the caller on the
// returned copy.
CampoFicha Porcentaje(int indice, const QString& campo, const QString& titulo, int etiqueta)
{
    CampoFicha c = Caja(indice, campo, titulo, 6, 0);
    c.etiqueta = etiqueta;
    c.conversion = fichas::ConvSimple();
    c.filtro = fichas::Filtro::DecimalNegativos;
    c.derecha = true;
    return c;
}

// Code, name and notes; the general page and the article list; the list's page off in a quick creation.
fichas::DescriptorFicha ConArticulos(const QString& tabla, const QString& sustantivo, bool femenino, int contexto,
                                     int cifrasCodigo, int notas)
{
    fichas::DescriptorFicha d = fichas::NuevoDescriptor(tabla, sustantivo, femenino, contexto);
    d.campos << Codigo(cifrasCodigo) << Caja(1, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40);
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("Artí&culos")};
    // The notes box is named here before it exists: the caller must still append `Notas` with this
    // same index, 3 for families and 4 for tax types.
    d.ultimo = notas;
    d.ultimoCampo = {notas};
    d.pestanasSinAltaRapida = {1, 2, 3};
    return d;
}

} // namespace

QString TituloImpuesto(const QString& clave, const QString& propio, const QString& predeterminado)
{
    const QString texto = settings::GetSetting(QStringLiteral("Opciones"), clave);
    // With `propio` "IVA", a setting of "IVA" or "" gives "I.V.A:", "IGIC" gives "IGIC:", and
    // "iva" gives "iva:" because the case differs.
    return texto.isEmpty() || texto == propio ? predeterminado : texto + QLatin1Char(':');
}

fichas::DescriptorFicha DescriptorFamilias()
{
    fichas::DescriptorFicha d = ConArticulos(QStringLiteral("Familias"), QStringLiteral("familia "), true, 2005, 4, 3);
    d.campos << Notas(3);
    // Code and name are placed above the pages, so the general page begins with box 3, the notes.
    d.primerCampo = {3};
    return d;
}

fichas::DescriptorFicha DescriptorTiposImpuestos()
{
    fichas::DescriptorFicha d =
        ConArticulos(QStringLiteral("Tipos de Impuestos"), QStringLiteral("tipo de impuesto "), false, 2008, 2, 4);
    d.codigosNoBorrables = {1};
    // Kept in a variable because only this rate is rewritten on leaving; the Recargo box goes in
    // as `Porcentaje` returns it.
    CampoFicha iva = Porcentaje(
        2, QStringLiteral("IVA"),
        TituloImpuesto(QStringLiteral("TextoImpuesto1"), QStringLiteral("IVA"), QStringLiteral("I.V.A:")), 14);
    iva.alSalir = fichas::AlSalir::Numero;
    d.campos << iva
             << Porcentaje(3, QStringLiteral("Recargo"),
                           TituloImpuesto(QStringLiteral("TextoImpuesto2"), QStringLiteral("RE"),
                                          QStringLiteral("Recargo Equivalencia:")),
                           2)
             << Notas(4);
    d.primerCampo = {2};
    return d;
}

} // namespace articulos
