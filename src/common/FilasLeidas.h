#pragma once

#include "platform/db/Variant.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What a window read of a stored record, so that its save writes over only that: every field of the record's row and
// of the rows of other tables that belong to it and that its save writes too (a document's lines, a print format's
// elements), as the file gave them. Another copy of the program (or another window) may have deleted, changed or
// replaced the record since; the save compares the file with these rows inside its transaction, and a record that is
// no longer as read is refused with RechazoCambioAjeno, nothing written. A document is compared whole (coincideCon); a
// record window, in the fields its clerk changed (coincideEn), for it writes only those.

namespace db {
class Recordset;
} // namespace db

class FilasLeidas
{
public:
    FilasLeidas() = default;
    // Every field of the current record of `registro`. Raises ErrorJurn (no current record).
    explicit FilasLeidas(const db::Recordset& registro);

    // The records of `filas` from its current one to its end added to the rows that belong to the record, every field,
    // each also handed to `cadaFila` on its record: what is shown of them is read in the same reading. Raises
    // ErrorJurn.
    void anadirFilas(db::Recordset& filas, const std::function<void(const db::Recordset&)>& cadaFila = {});

    // Field `campo` of the record's row as the window holds it after a write of its own that it read back (the marks
    // a conversion stores); nothing when that reading failed: the window does not know what the field holds, and no
    // comparison counts it.
    void ponerCampo(const QString& campo, const std::optional<db::Variant>& valor);
    // Field `campo` of the record's row as read; Null when the row has no such field or it is not known.
    db::Variant campo(const QString& campo) const;

    // The same rows, field by field, each of the same kind and value (db::Variant ==: a text differing only in case,
    // a figure one step of its precision away, differs); a field of the record's row not known matches any value.
    bool coincideCon(const FilasLeidas& guardadas) const;
    // Field `campo` of the record's row alone, compared as coincideCon compares it: one not known matches any value,
    // one the row has not matches only a row without it either.
    bool coincideEn(const QString& campo, const FilasLeidas& guardadas) const;

private:
    const std::optional<db::Variant>* buscar(const QString& campo) const;

    std::vector<std::pair<QString, std::optional<db::Variant>>> registro_;
    std::vector<std::vector<db::Variant>> filas_;
};

// What another copy of the program (or another window) did to a stored record since its window read it.
enum class CambioAjeno
{
    Ninguno,
    Eliminado, // deleted
    // its row or the rows that belong to it changed (in a record window, a field its clerk changed too), or it was
    // deleted and another stored under its key
    Cambiado
};

// The refusal of a save that found stored record `registro` ("el albarán de venta nº 3", "la ficha 7 de Clientes")
// deleted, changed or replaced since it was shown (`cambio`, not Ninguno): "Otro usuario u otra ventana ha eliminado
// el albarán de venta nº 3 desde que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla."
QString RechazoCambioAjeno(CambioAjeno cambio, const QString& registro);
// The refusal of a deletion that found stored record `registro` changed or replaced since it was shown: "Otro usuario
// u otra ventana ha cambiado o sustituido la ficha 7 de Clientes desde que se mostró: no se ha eliminado nada. Se
// muestra como está ahora."
QString RechazoEliminacionAjena(const QString& registro);
// The word to a clerk whose window saves on its own (the agenda, the phone book) on an entry of theirs that another
// copy of the program or another window changed since it was shown, and that keeps what the other stored: `entrada`
// names it ("la entrada de las 9:00"), `texto` is what the clerk typed in it, empty when the clerk emptied it:
// "Otro usuario u otra ventana ha cambiado la entrada de las 9:00 desde que se mostró: no se ha guardado «Visita de
// A»." (or "…: no se ha borrado.").
QString AvisoEntradaAjena(const QString& entrada, const QString& texto);
