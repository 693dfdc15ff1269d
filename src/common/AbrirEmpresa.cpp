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

// The company values out of a company row, its fields given by `campo` (a name of "Datos Empresa" → its value).
template <class Campo> ValoresEmpresa Valores(const Campo& campo)
{
    ValoresEmpresa v;
    v.ticketsRapidos = campo(QStringLiteral("Tickets Rapidos")).toBool();
    v.clienteTickets = campo(QStringLiteral("Cliente Tickets")).toLong();
    v.clienteTarjeta = campo(QStringLiteral("Cliente Tarjeta")).toLong();
    v.estado = campo(QStringLiteral("Estado")).texto();
    v.decimalesEuros = campo(QStringLiteral("Decimales Euros")).toByte();
    v.decimalesCantidades = campo(QStringLiteral("Decimales Cantidades")).toByte();
    v.decimalesDescuento = campo(QStringLiteral("Decimales Descuento")).toByte();
    v.nombre = campo(QStringLiteral("Nombre")).texto();
    v.codigo = Formato(campo(QStringLiteral("Codigo")));
    v.decimalesTotalDocumento = DecimalesTotalDocumento();
    return v;
}

ValoresEmpresa LeerValores(db::Database& bd, const QString& fichero)
{
    db::Recordset rs = bd.openRecordset(QStringLiteral("Datos Empresa"), db::TipoRecordset::Tabla);
    if (rs.eof())
        throw ErrorJurn(db::ErrNoRegistroActual,
                        QStringLiteral("El fichero de empresa '%1' no tiene los datos de la empresa: la tabla "
                                       "Datos Empresa está vacía")
                            .arg(fichero));
    ValoresEmpresa v = Valores([&rs](const QString& nombre) { return rs.field(nombre); });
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

void AsignarDatosEmpresa(const FilaEmpresa& fila)
{
    Asignar(Valores([&fila](const QString& nombre) {
        for (const auto& [campo, valor] : fila)
            if (campo.compare(nombre, Qt::CaseInsensitive) == 0)
                return valor;
        return db::Variant();
    }));
}

void AsegurarBDEmpresa()
{
    if (gBD && gBD->isOpen())
        return;
    if (gRutaBD.isEmpty())
        throw ErrorJurn(db::ErrFicheroNoEncontrado, QStringLiteral("No hay ninguna empresa abierta"));
    gBD = db::Database::open(RutaFicheroEmpresa(gRutaBD));
}
