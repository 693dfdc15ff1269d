/*
 * Keeps a copy of a stored record's fields and of its dependent rows, and compares it with a
 * second copy read later. The constructor takes the record's row, anadirFilas appends the
 * dependent rows, and the two coincide methods compare from the side of the object they are called
 * on. The functions at the end word the messages for a record or entry found changed.
 */
#include "common/FilasLeidas.h"

#include "platform/db/Recordset.h"

FilasLeidas::FilasLeidas(const db::Recordset& registro)
{
    for (int i = 0; i < registro.fieldCount(); ++i)
        registro_.emplace_back(registro.fieldName(i), registro.field(i));
}

// Rows of successive calls go into one list with no mark of their source, so both copies must be
// filled in the same order to match. `filas` ends at its end.
void FilasLeidas::anadirFilas(db::Recordset& filas, const std::function<void(const db::Recordset&)>& cadaFila)
{
    for (; !filas.eof(); filas.moveNext()) {
        std::vector<db::Variant>& fila = filas_.emplace_back();
        for (int i = 0; i < filas.fieldCount(); ++i)
            fila.push_back(filas.field(i));
        if (cadaFila)
            cadaFila(filas);
    }
}

// Null means the row lacks the field; a pointer to an empty optional means its value is not known.
const std::optional<db::Variant>* FilasLeidas::buscar(const QString& campo) const
{
    for (const auto& [nombre, v] : registro_)
        if (nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

void FilasLeidas::ponerCampo(const QString& campo, const std::optional<db::Variant>& valor)
{
    for (auto& [nombre, v] : registro_)
        if (nombre.compare(campo, Qt::CaseInsensitive) == 0)
            v = valor;
}

db::Variant FilasLeidas::campo(const QString& campo) const
{
    const std::optional<db::Variant>* v = buscar(campo);
    return v ? v->value_or(db::Variant::null()) : db::Variant::null();
}

bool FilasLeidas::coincideCon(const FilasLeidas& guardadas) const
{
    // Row order counts: the same rows in another order differ.
    if (filas_ != guardadas.filas_ || registro_.size() != guardadas.registro_.size())
        return false;
    for (size_t i = 0; i < registro_.size(); ++i) {
        const auto& [nombre, valor] = registro_[i];
        // Only an unknown value on this side matches anything; a known 5 here against an unknown
        // in `guardadas` differs.
        if (nombre != guardadas.registro_[i].first || (valor && *valor != guardadas.registro_[i].second))
            return false;
    }
    return true;
}

bool FilasLeidas::coincideEn(const QString& campo, const FilasLeidas& guardadas) const
{
    const std::optional<db::Variant>* leido = buscar(campo);
    const std::optional<db::Variant>* guardado = guardadas.buscar(campo);
    if (!leido || !guardado)
        return !leido && !guardado;
    return !*leido || *leido == *guardado;
}

QString RechazoEliminacionAjena(const QString& registro)
{
    return QStringLiteral("Otro usuario u otra ventana ha cambiado o sustituido ") + registro +
           QStringLiteral(" desde que se mostró: no se ha eliminado nada. Se muestra como está ahora.");
}

QString RechazoCambioAjeno(CambioAjeno cambio, const QString& registro)
{
    // Any value but Eliminado, Ninguno included, gets the second wording.
    const QString hecho =
        cambio == CambioAjeno::Eliminado ? QStringLiteral("eliminado") : QStringLiteral("cambiado o sustituido");
    return QStringLiteral("Otro usuario u otra ventana ha ") + hecho + u' ' + registro +
           QStringLiteral(" desde que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla.");
}

QString AvisoEntradaAjena(const QString& entrada, const QString& texto)
{
    const QString hecho =
        texto.isEmpty() ? QStringLiteral("no se ha borrado") : QStringLiteral("no se ha guardado «") + texto + u'»';
    return QStringLiteral("Otro usuario u otra ventana ha cambiado ") + entrada +
           QStringLiteral(" desde que se mostró: ") + hecho + u'.';
}
