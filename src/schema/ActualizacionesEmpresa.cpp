/*
 * Brings an existing company database up to date by adding missing fields or a missing table. Each
 * operation looks at the current definition first, so running it again changes nothing. The IBAN
 * upgrade also fills the existing rows, with a value worked out by the caller's function.
 */
#include "schema/ActualizacionesEmpresa.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/TablasTickets.h"

namespace esquema {

namespace {

const QString kCabeceraFacturas = QStringLiteral("Cabecera Facturas de Venta");
const QString kRetencion = QStringLiteral("Retencion");
const QString kIBAN = QStringLiteral("IBAN");

// Turns a missing table into an error, for callers that cannot go on without it.
db::TableDef Definicion(db::Database& bd, const QString& tabla)
{
    auto def = bd.tableDef(tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    return *def;
}

} // namespace

bool TieneCampo(const db::TableDef& def, const QString& campo)
{
    return def.campo(campo) != nullptr;
}

bool AnadirCampoRetencion(db::Database& bd)
{
    if (TieneCampo(Definicion(bd, kCabeceraFacturas), kRetencion))
        return false;
    db::FieldDef f = db::Campo(kRetencion, db::TipoCampo::Single, db::Variant(0.0f));
    bd.createField(kCabeceraFacturas, f);
    return true;
}

bool AnadirTablaTicketsFacturados(db::Database& bd)
{
    const db::TableDef def = TablaTicketsFacturados();
    // The name comes from the definition itself, so the check and the creation cannot disagree.
    if (bd.tableDef(def.nombre))
        return false;
    bd.createTable(def);
    return true;
}

const std::vector<PasoIBAN>& PasosIBAN()
{
    // "Pagos a Camareros" gains the field and has its own rows filled, as every other step does.
    static const std::vector<PasoIBAN> pasos = {
        {QStringLiteral("Clientes")},
        {QStringLiteral("Proveedores")},
        {QStringLiteral("Recibos de Clientes")},
        {QStringLiteral("Cobros de Notas de Venta")},
        {QStringLiteral("Pagos a Camareros")},
        {QStringLiteral("Pagos a Proveedores")},
        {QStringLiteral("Pagos a Representantes")},
        {QStringLiteral("Pagos de Notas de Compra")},
        {QStringLiteral("Camareros")},
    };
    return pasos;
}

EstadoIBAN EstadoTablaIBAN(db::Database& bd, const QString& tabla)
{
    // Asks the database directly instead of through Definicion, since a missing table is a normal
    // answer here and not an error.
    const auto def = bd.tableDef(tabla);
    if (!def)
        return EstadoIBAN::SinTabla;
    return TieneCampo(*def, kIBAN) ? EstadoIBAN::Actualizada : EstadoIBAN::Pendiente;
}

long AnadirCampoIBAN(db::Database& bd, const QString& tabla, const ValorIBAN& valor)
{
    if (TieneCampo(Definicion(bd, tabla), kIBAN))
        return 0;
    // Opened before the field is created, so that the new field and the filled rows are committed
    // together.
    db::Transaccion t(bd);
    db::FieldDef f = db::Texto(kIBAN, 4);
    f.permitirLongitudCero = true;
    f.valorPredeterminado = db::Variant(QString());
    // Must come before the recordset is opened, as the loop writes to this field.
    bd.createField(tabla, f);

    long filas = 0;
    {
        // The inner block ends the recordset's life before the commit.
        db::Recordset rs = bd.openRecordset(tabla, db::TipoRecordset::Tabla);
        static const char* const kCuenta[] = {"Entidad", "Sucursal", "DC", "Cuenta"};
        while (!rs.eof()) {
            QString cuenta;
            // The parts are joined in this order without separators: "1234", "5678", "90" and
            // "0123456789" give "12345678900123456789".
            for (const char* campo : kCuenta)
                cuenta += rs.field(QString::fromLatin1(campo)).texto();
            rs.edit();
            rs.setField(kIBAN, db::Variant(valor(cuenta)));
            rs.update();
            ++filas;
            rs.moveNext();
        }
    }
    t.commit();
    return filas;
}

} // namespace esquema
