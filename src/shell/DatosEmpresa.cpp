/*
 * Translates the company row to and from the text boxes of the company window, and reads and
 * writes that row in the open company file. Three tables of box number and field name drive both
 * directions, one for texts, one for long numbers and one for bytes. A read hands the whole row to
 * the caller, who keeps it; the save compares that copy with the file inside a transaction before
 * it writes. The decimals of document totals travel apart from the row, as a program setting.
 */
#include "shell/DatosEmpresa.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"

namespace shell {

namespace {

const QString kTabla = QStringLiteral("Datos Empresa");

// The boxes of the window by the field each one holds, in the order of the company row.
struct CampoCaja
{
    int caja;
    const char* campo;
};
constexpr CampoCaja kTextos[] = {
    {1, "Nombre"},         {2, "Razon Social"}, {27, "Actividad"}, {3, "Domicilio"},   {5, "Poblacion"},
    {6, "Provincia"},      {7, "Pais"},         {8, "Telefono 1"}, {9, "Telefono 2"},  {10, "Fax"},
    {11, "E-Mail"},        {12, "Web"},         {13, "NIF"},       {14, "Afiliacion"}, {15, "Registro Mercantil"},
    {16, "Observaciones"},
};
// Box 0 is listed for the reading side; FilaDesdeFicha puts "Codigo" first by itself and skips it
// here, so the field is not added twice.
constexpr CampoCaja kLargos[] = {
    {0, "Codigo"}, {28, "Año"}, {4, "Codigo Postal"}, {21, "Cliente Tickets"}, {25, "Cliente Tarjeta"}};
constexpr CampoCaja kBytes[] = {{18, "Decimales Euros"}, {19, "Decimales Cantidades"}, {20, "Decimales Descuento"}};

// The names are decoded as UTF-8 because "Año" is not plain ASCII.
QString nombre(const char* campo)
{
    return QString::fromUtf8(campo);
}

// Searches from the start, ignoring case; a field the row lacks gives a default Variant, not an
// error.
db::Variant valorDe(const FilaEmpresa& fila, const QString& campo)
{
    for (const auto& [n, v] : fila)
        if (n.compare(campo, Qt::CaseInsensitive) == 0)
            return v;
    return db::Variant();
}

db::Database& empresa()
{
    // Must come before the dereference, since it opens the shared handle when that is closed.
    AsegurarBDEmpresa();
    return *gBD;
}

} // namespace

FilaEmpresa FilaDesdeFicha(const FichaEmpresa& ficha)
{
    const auto& t = ficha.textos;
    FilaEmpresa fila;
    fila.emplace_back(QStringLiteral("Codigo"), db::Variant(ValLargo(t[0])));
    for (const auto& c : kTextos)
        fila.emplace_back(nombre(c.campo), db::Variant(t[static_cast<size_t>(c.caja)]));
    for (const auto& c : kLargos)
        if (c.caja != 0)
            fila.emplace_back(nombre(c.campo), db::Variant(ValLargo(t[static_cast<size_t>(c.caja)])));
    for (const auto& c : kBytes)
        fila.emplace_back(nombre(c.campo), db::Variant(ValByte(t[static_cast<size_t>(c.caja)])));
    fila.emplace_back(QStringLiteral("Tickets Rapidos"), db::Variant(ficha.ticketsRapidos));
    fila.emplace_back(QStringLiteral("Estado"), db::Variant(ficha.estado));
    return fila;
}

FichaEmpresa FichaDesdeFila(const FilaEmpresa& fila)
{
    FichaEmpresa ficha;
    auto& t = ficha.textos;
    for (const auto& c : kTextos)
        t[static_cast<size_t>(c.caja)] = Formato(valorDe(fila, nombre(c.campo)));
    for (const auto& c : kLargos)
        t[static_cast<size_t>(c.caja)] = Formato(valorDe(fila, nombre(c.campo)));
    for (const auto& c : kBytes)
        t[static_cast<size_t>(c.caja)] = Formato(valorDe(fila, nombre(c.campo)));
    // Replaces what the loop over kLargos has just put in box 4, as the next lines do for 21 and
    // 25, so these must stay after the loops.
    t[4] = FormatoCodigoPostal(valorDe(fila, QStringLiteral("Codigo Postal")));
    // no customer is stored as 0, which is no code to look up
    t[21] = TextoCodigoOpcional(valorDe(fila, QStringLiteral("Cliente Tickets")));
    t[25] = TextoCodigoOpcional(valorDe(fila, QStringLiteral("Cliente Tarjeta")));
    t[29] = TextoDecimalesTotalDocumento();
    const db::Variant rapidos = valorDe(fila, QStringLiteral("Tickets Rapidos"));
    // Null and empty are ruled out before toBool, so a company with no stored value shows the tick
    // off.
    ficha.ticketsRapidos = !rapidos.isNull() && !rapidos.isEmpty() && rapidos.toBool();
    ficha.estado = Formato(valorDe(fila, QStringLiteral("Estado")));
    return ficha;
}

namespace {

// Copies the current record in the column order of the table. Reading and saving both build their
// rows here, which is what makes the two comparable as they stand.
FilaEmpresa Fila(const db::Recordset& rs)
{
    FilaEmpresa fila;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fila.emplace_back(rs.fieldName(i), rs.field(i));
    return fila;
}

} // namespace

std::optional<FilaEmpresa> LeerDatosEmpresa()
{
    db::Recordset rs = empresa().openRecordset(kTabla, db::TipoRecordset::Tabla);
    if (rs.eof())
        return std::nullopt;
    rs.moveFirst();
    return Fila(rs);
}

CambioAjeno GuardarDatosEmpresa(const FilaEmpresa& fila, FilaEmpresa& leida)
{
    db::Database& bd = empresa();
    db::Transaccion t(bd);
    db::Recordset rs = bd.openRecordset(kTabla, db::TipoRecordset::Tabla);
    // Both refusals return before edit(), so the transaction ends with nothing changed in it.
    if (rs.eof())
        return CambioAjeno::Eliminado;
    rs.moveFirst();
    // read where no other copy can write until the commit: every field, as the window read them
    if (Fila(rs) != leida)
        return CambioAjeno::Cambiado;
    // Only the fields in `fila` are set; other columns of the table keep their stored values.
    rs.edit();
    for (const auto& [campo, valor] : fila)
        rs.setField(campo, valor);
    rs.update();
    // Taken from the recordset and not from `fila`, because the next comparison needs every column
    // of the table.
    FilaEmpresa guardada = Fila(rs);
    rs.close();
    t.commit();
    // Replaced after the commit, so a save that raises leaves the caller's copy as it was.
    leida = std::move(guardada);
    return CambioAjeno::Ninguno;
}

QString TextoDecimalesTotalDocumento()
{
    const QString s = settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"));
    return s.isEmpty() ? QStringLiteral("2") : s;
}

void GuardarDecimalesTotalDocumento(const QString& texto)
{
    settings::SaveSetting(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"),
                          texto.isEmpty() ? QStringLiteral("2") : texto);
}

} // namespace shell
