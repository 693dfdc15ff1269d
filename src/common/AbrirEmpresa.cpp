#include "common/AbrirEmpresa.h"

#include "common/ActualizarEstructuraEmpresa.h"
#include "common/EmpresaFicheros.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"

#include <QMainWindow>

namespace {

// The company values of the shared state, read in full before any is assigned.
struct ValoresEmpresa
{
    bool ticketsRapidos = false;
    int32_t clienteTickets = 0;
    int32_t clienteTarjeta = 0;
    QString estado;
    uint8_t decimalesEuros = 2;
    uint8_t decimalesCantidades = 2;
    uint8_t decimalesDescuento = 2;
    uint8_t decimalesTotalDocumento = 2;
    QString nombre;
    QString codigo;
};

// The setting as a number of decimals; an empty text, or one that is not a number from 0 to 255, gives 2 so
// that a bad setting cannot keep every company from opening.
uint8_t DecimalesTotalDocumento()
{
    const QString texto = settings::GetSetting(QStringLiteral("Opciones"), QStringLiteral("DecimalesTotalDocumento"));
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 255 ? static_cast<uint8_t>(n) : 2;
}

ValoresEmpresa LeerValores(db::Database& bd, const QString& fichero)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
    if (rs.eof())
        throw ErrorJurn(db::ErrNoRegistroActual,
                        QStringLiteral("El fichero de empresa '%1' no tiene los datos de la empresa: la tabla "
                                       "Datos Empresa está vacía")
                            .arg(fichero));
    ValoresEmpresa v;
    v.ticketsRapidos = rs.field(QStringLiteral("Tickets Rapidos")).toBool();
    v.clienteTickets = rs.field(QStringLiteral("Cliente Tickets")).toLong();
    v.clienteTarjeta = rs.field(QStringLiteral("Cliente Tarjeta")).toLong();
    v.estado = rs.field(QStringLiteral("Estado")).texto();
    v.decimalesEuros = rs.field(QStringLiteral("Decimales Euros")).toByte();
    v.decimalesCantidades = rs.field(QStringLiteral("Decimales Cantidades")).toByte();
    v.decimalesDescuento = rs.field(QStringLiteral("Decimales Descuento")).toByte();
    v.nombre = rs.field(QStringLiteral("Nombre")).texto();
    v.codigo = Formato(rs.field(QStringLiteral("Codigo")));
    v.decimalesTotalDocumento = DecimalesTotalDocumento();
    rs.close();
    return v;
}

void Asignar(const ValoresEmpresa& v)
{
    gTicketsRapidos = v.ticketsRapidos;
    gClienteTickets = v.clienteTickets;
    gClienteTarjeta = v.clienteTarjeta;
    gCaja = 0;
    gEstadoEmpresa = v.estado;
    gDecimalesPesetas = 0;
    gDecimalesEuros = v.decimalesEuros;
    gDecimalesCantidades = v.decimalesCantidades;
    gDecimalesDescuento = v.decimalesDescuento;
    gDecimalesTotalDocumento = v.decimalesTotalDocumento;
    gTipoMoneda = 2;
    if (gFrmPrincipal)
        gFrmPrincipal->setWindowTitle(settings::TituloAplicacion() + QStringLiteral(". Empresa: ") + v.nombre);
}

} // namespace

EmpresaAbierta AbrirEmpresa(const QString& fichero)
{
    const QString nombre = fichero.trimmed();
    std::shared_ptr<db::Database> bd = AbrirFicheroEmpresa(nombre);
    ValoresEmpresa v;
    try {
        v = LeerValores(*bd, nombre);
        // Brought up to date before it becomes the open company: a file found busy stops the opening here.
        ActualizarEstructuraEmpresa(*bd);
    } catch (...) {
        bd->close();
        throw;
    }
    if (gBD && gBD != bd)
        gBD->close();
    gRutaBD = nombre;
    gBD = bd;
    Asignar(v);
    return {v.codigo, v.nombre};
}

QString TituloEmpresa(const QString& codigo, const QString& nombre)
{
    return settings::TituloAplicacion() + QStringLiteral(". Empresa: ") + codigo + QStringLiteral(" - ") + nombre;
}

void RecargarDatosEmpresa()
{
    std::shared_ptr<db::Database> bd = AbrirFicheroEmpresa(gRutaBD);
    ValoresEmpresa v;
    try {
        v = LeerValores(*bd, gRutaBD);
    } catch (...) {
        bd->close();
        throw;
    }
    bd->close();
    Asignar(v);
}

void AsegurarBDEmpresa()
{
    if (gBD && gBD->isOpen())
        return;
    if (gRutaBD.isEmpty())
        throw ErrorJurn(db::ErrFicheroNoEncontrado, QStringLiteral("No hay ninguna empresa abierta"));
    gBD = db::Database::open(RutaFicheroEmpresa(gRutaBD));
}
