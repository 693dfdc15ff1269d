/*
 * Finds the fields and indexes of a table definition by name, and builds the FieldDef and IndexDef
 * values that such definitions are put together from. The lookups scan in declaration order, so
 * with a repeated name the first one wins. What they return points into the table's own vectors,
 * and adding or removing elements there can leave it dangling. The builders check nothing: names,
 * sizes and flags are taken as given.
 */
#include "platform/db/TableDef.h"

namespace db {

const FieldDef* TableDef::campo(const QString& nombreCampo) const
{
    for (const auto& c : campos)
        if (c.nombre.compare(nombreCampo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const IndexDef* TableDef::indice(const QString& nombreIndice) const
{
    for (const auto& i : indices)
        if (i.nombre.compare(nombreIndice, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

FieldDef Texto(const QString& nombre, int tamano, bool requerido, bool longitudCero)
{
    FieldDef f;
    f.nombre = nombre;
    f.tipo = TipoCampo::Text;
    f.tamano = tamano;
    f.requerido = requerido;
    f.permitirLongitudCero = longitudCero;
    return f;
}

FieldDef Memo(const QString& nombre)
{
    FieldDef f;
    f.nombre = nombre;
    f.tipo = TipoCampo::Memo;
    // Zero means no length limit: ValorParaCampo measures only Text fields with a size above zero.
    f.tamano = 0;
    return f;
}

FieldDef Campo(const QString& nombre, TipoCampo tipo, Variant predeterminado, bool requerido)
{
    FieldDef f;
    f.nombre = nombre;
    f.tipo = tipo;
    // Replaces the default of 50, so a Text field built here has no length limit; Texto is the
    // builder that sets one.
    f.tamano = 0;
    f.valorPredeterminado = std::move(predeterminado);
    f.requerido = requerido;
    return f;
}

FieldDef Contador(const QString& nombre)
{
    // Required and without a default, so ValorParaCampo refuses a counter that has no value.
    FieldDef f = Campo(nombre, TipoCampo::Long, Variant(), true);
    f.autoIncremento = true;
    return f;
}

IndexDef Indice(const QString& nombre, const QStringList& campos, bool unico, bool primario)
{
    return IndexDef{nombre, campos, unico, primario};
}

IndexDef Clave(const QString& nombre, const QStringList& campos) { return IndexDef{nombre, campos, true, true}; }

QString NombreTipo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Boolean: return QStringLiteral("Sí/No");
    case TipoCampo::Byte: return QStringLiteral("Byte");
    case TipoCampo::Integer: return QStringLiteral("Entero");
    case TipoCampo::Long: return QStringLiteral("Entero largo");
    case TipoCampo::Currency: return QStringLiteral("Moneda");
    case TipoCampo::Single: return QStringLiteral("Simple");
    case TipoCampo::Double: return QStringLiteral("Doble");
    case TipoCampo::Date: return QStringLiteral("Fecha/Hora");
    case TipoCampo::Text: return QStringLiteral("Texto");
    case TipoCampo::Memo: return QStringLiteral("Memo");
    }
    return QString();
}

} // namespace db
