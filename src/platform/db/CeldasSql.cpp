/*
 * Copies the current row of a statement into a flat list of cells and hands the values back by
 * place. anadir records each value's storage class and puts text bytes into one shared buffer;
 * vista reads a cell back without copying, and variant converts that view to a field type.
 */
#include "platform/db/CeldasSql.h"

#include <sqlite3.h>

namespace db {

size_t CeldasSql::anadir(sqlite3_stmt* st, int n)
{
    const size_t primera = celdas_.size();
    for (int i = 0; i < n; ++i) {
        Celda& celda = celdas_.emplace_back();
        sqlite3_value* v = sqlite3_column_value(st, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            celda.clase = ValorSql::Clase::Entero;
            celda.entero = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            celda.clase = ValorSql::Clase::Real;
            celda.real = sqlite3_value_double(v);
            break;
        case SQLITE_NULL:
            celda.clase = ValorSql::Clase::Nulo;
            break;
        default: {
            // A blob lands here too and is kept as text. The text is asked for before its length,
            // because that call may convert the value and so change the byte count.
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            celda.clase = ValorSql::Clase::Texto;
            celda.longitud = sqlite3_value_bytes(v);
            // An offset, not a pointer, since the buffer may move as it grows.
            celda.desde = textos_.size();
            if (p)
                textos_.append(p, static_cast<size_t>(celda.longitud));
            break;
        }
        }
    }
    return primera;
}

VistaSql CeldasSql::vista(size_t i) const
{
    const Celda& celda = celdas_[i];
    VistaSql v;
    v.clase = celda.clase;
    switch (celda.clase) {
    case ValorSql::Clase::Entero:
        v.entero = celda.entero;
        break;
    case ValorSql::Clase::Real:
        v.real = celda.real;
        break;
    case ValorSql::Clase::Texto:
        v.texto = textos_.data() + celda.desde;
        v.longitud = celda.longitud;
        break;
    case ValorSql::Clase::Nulo:
        break;
    }
    return v;
}

Variant CeldasSql::variant(size_t i, const std::optional<TipoCampo>& tipo) const
{
    return VariantDeVista(vista(i), tipo);
}

void CeldasSql::reservar(size_t celdas, size_t bytesTexto)
{
    celdas_.reserve(celdas);
    textos_.reserve(bytesTexto);
}

void CeldasSql::clear()
{
    celdas_.clear();
    textos_.clear();
}

} // namespace db
