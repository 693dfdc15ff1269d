#pragma once

#include "platform/db/TableDef.h"
#include "platform/db/ValorSql.h"
#include "platform/db/Variant.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db {

// Values as a statement gave them, kept raw (the texts in one buffer) and turned into Variants only when read:
// the rows of a record set, or of a long listing, cost little more to keep than the engine took to give them.
class CeldasSql
{
public:
    // Appends the columns [0, n) of the statement's current row; returns the place of the first.
    size_t anadir(sqlite3_stmt* st, int n);
    // The value at place `i` as a Variant of the field type `tipo` (by its storage class without one).
    Variant variant(size_t i, const std::optional<TipoCampo>& tipo) const;
    // The value at place `i` as it is kept, for a caller that needs no Variant (a text's UTF-8 bytes measured
    // as they are): its text lives in the buffer until the next anadir or clear.
    VistaSql vista(size_t i) const;
    void clear();
    // Makes room for `celdas` values and `bytesTexto` bytes of their texts in all, so that a reader that knows
    // how many rows are coming appends them without moving what it holds.
    void reservar(size_t celdas, size_t bytesTexto);

    size_t size() const { return celdas_.size(); }
    // The bytes of the texts kept.
    size_t bytesTexto() const { return textos_.size(); }

private:
    struct Celda
    {
        ValorSql::Clase clase = ValorSql::Clase::Nulo;
        int longitud = 0;
        union {
            int64_t entero;
            double real;
            size_t desde;
        };
    };
    std::vector<Celda> celdas_;
    std::string textos_;
};

} // namespace db
