#pragma once

#include "platform/db/TableDef.h"

#include <QStringList>
#include <cstdint>
#include <vector>

// Short forms for the table declarations of the company file. Numbers and Yes/No fields carry a default of 0 or
// No, so that a row added by code that does not write them reads as zero rather than Null; text fields accept
// the empty text, as every writer of the program stores an empty box as the empty text.
namespace esquema::detalle {

// the layer's own builders, used as they are by every table declaration
using db::Indice;
using db::Memo;
using db::Texto;
using db::TipoCampo;

// A key field: required; a text key refuses the empty text.
inline db::FieldDef ClaveLarga(const QString& nombre)
{
    return db::Campo(nombre, TipoCampo::Long, db::Variant(), true);
}
inline db::FieldDef ClaveTexto(const QString& nombre, int tamano)
{
    return db::Texto(nombre, tamano, true, false);
}

inline db::FieldDef Largo(const QString& nombre, int32_t predeterminado = 0)
{
    return db::Campo(nombre, TipoCampo::Long, db::Variant(predeterminado));
}
inline db::FieldDef Entero(const QString& nombre, int16_t predeterminado = 0)
{
    return db::Campo(nombre, TipoCampo::Integer, db::Variant(predeterminado));
}
inline db::FieldDef Octeto(const QString& nombre, uint8_t predeterminado = 0)
{
    return db::Campo(nombre, TipoCampo::Byte, db::Variant(predeterminado));
}
inline db::FieldDef Simple(const QString& nombre, float predeterminado = 0.0f)
{
    return db::Campo(nombre, TipoCampo::Single, db::Variant(predeterminado));
}
inline db::FieldDef Doble(const QString& nombre, double predeterminado = 0.0)
{
    return db::Campo(nombre, TipoCampo::Double, db::Variant(predeterminado));
}
inline db::FieldDef SiNo(const QString& nombre, bool predeterminado = false)
{
    return db::Campo(nombre, TipoCampo::Boolean, db::Variant(predeterminado));
}
// A date without default: a missing date stays Null until a writer stores one.
inline db::FieldDef Fecha(const QString& nombre, bool requerido = false)
{
    return db::Campo(nombre, TipoCampo::Date, db::Variant(), requerido);
}
inline db::FieldDef TextoPredeterminado(const QString& nombre, int tamano, const QString& predeterminado)
{
    db::FieldDef f = db::Texto(nombre, tamano);
    f.valorPredeterminado = db::Variant(predeterminado);
    return f;
}
// The two IBAN check characters and country code of a bank account: four characters, the empty text by default.
inline db::FieldDef CampoIBAN()
{
    return TextoPredeterminado(QStringLiteral("IBAN"), 4, QString());
}

// The key of a table: its first index, unique.
inline db::IndexDef ClavePrimaria(const QStringList& campos)
{
    return db::Clave(QStringLiteral("PrimaryKey"), campos);
}

// The bank block of customers and suppliers, from "Banco" to "Cuenta" ("IBAN" goes last in the table).
inline void AnadirBanco(std::vector<db::FieldDef>& c)
{
    c.push_back(db::Texto("Banco", 40));
    c.push_back(db::Texto("Domicilio Banco", 40));
    c.push_back(Largo("Codigo Postal Banco"));
    c.push_back(db::Texto("Poblacion Banco", 40));
    c.push_back(db::Texto("Provincia Banco", 25));
    c.push_back(db::Texto("Pais Banco", 25));
    c.push_back(db::Texto("Entidad", 4));
    c.push_back(db::Texto("Sucursal", 4));
    c.push_back(db::Texto("DC", 2));
    c.push_back(db::Texto("Cuenta", 10));
}

} // namespace esquema::detalle
