/*
 * Turns a numbered range of customer receipts into a CSB 19 bank file. The run goes through gates
 * in order: a folder must be given, the company's presenter data must pass, and the user must type
 * the four pieces of the company account. The matching receipts are then read and checked into
 * memory under one transaction, and only a list that passed whole is made into records and
 * written. Leaving at a gate or on a refused receipt writes nothing.
 */
#include "treasury/Norma19.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "treasury/Csb19.h"
#include "treasury/FicheroBanco.h"

#include <optional>
#include <vector>

namespace banco {

namespace {

// The comparison is with ASCII 0 to 9, so digits of other scripts, which QChar::isDigit accepts,
// are refused.
bool SoloCifras(const QString& texto)
{
    // The loop below would let an empty text through as valid.
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// One piece of the company's account, `ancho` characters; nothing when the user cancelled.
std::optional<QString> PedirPieza(const QString& pregunta, const QString& titulo, int ancho)
{
    for (;;) {
        const QString respuesta = dlg::InputBox(pregunta, titulo, QString());
        if (respuesta.isEmpty())
            return std::nullopt;
        // Only the kind of character is tested here; the width is left to Texto. With `ancho` 4,
        // "12345" gives "1234" and "12" gives "12" and two blanks.
        if (SoloCifras(respuesta))
            return Texto(respuesta, ancho);
        dlg::MsgBox(QStringLiteral("Introduzca solo valores numéricos."), dlg::Icono::Ninguno, dlg::Botones::Aceptar,
                    settings::TituloAplicacion());
    }
}

} // namespace

void GenerarFicheroNorma19(const EntradaNorma19& e, const QDate& hoy, DestinoFichero* destino)
{
    // Decided once, because the receipt check and the file's records must work in the same
    // currency.
    const bool pesetas = e.moneda == QLatin1String("Pesetas");
    if (e.carpeta.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe especificar una carpeta de destino."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, e.titulo);
        return;
    }
    dlg::CursorEspera espera;
    try {
        const EmpresaBanco empresa = LeerEmpresaBanco();
        // said before the account is asked for, which would otherwise be typed for nothing
        if (const auto motivo = FaltaPresentadorCsb19(empresa.nif, false)) {
            dlg::MsgBox(*motivo, dlg::Icono::Informacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
            return;
        }
        OrdenanteCsb19 o;
        o.pesetas = pesetas;
        o.nif = empresa.nif;
        o.nombre = empresa.nombre;
        o.hoy = hoy;
        // The charge date is the file's own date; the input carries no separate one.
        o.cargo = hoy;
        const std::pair<const char*, int> piezas[] = {
            {"Introduzca los 4 dígitos de la entidad: ", 4},
            {"Introduzca los 4 dígitos de la sucursal: ", 4},
            {"Introduzca los 2 dígitos del dígito de control: ", 2},
            {"Introduzca los 10 dígitos del número de cuenta: ", 10},
        };
        // Same order as `piezas`: the loop pairs the two arrays by index, so a piece added or
        // moved in one must be in the other, and the loop's count must follow.
        QString* destinos[] = {&o.entidad, &o.sucursal, &o.dc, &o.cuenta};
        for (int i = 0; i < 4; ++i) {
            const auto pieza = PedirPieza(QString::fromUtf8(piezas[i].first), e.titulo, piezas[i].second);
            if (!pieza)
                return;
            *destinos[i] = *pieza;
        }
        if (e.carpeta == QLatin1String("a:\\"))
            dlg::MsgBox(QStringLiteral("Introduzca un disco en la unidad A: "), dlg::Icono::Ninguno,
                        dlg::Botones::Aceptar, settings::TituloAplicacion());

        // These three outlive the block below, which ends the transaction before any message or
        // writing.
        std::vector<ReciboCsb19> recibos;
        TotalFichero total;
        std::optional<QString> motivo;
        {
            // Must come before `gBD` is dereferenced on the next line.
            AsegurarBDEmpresa();
            db::Transaccion lectura(*gBD); // the receipts as they stand when the run starts
            LectorBanco lector;
            // BETWEEN takes in both ends: 5 to 7 reads receipts 5, 6 and 7.
            db::Recordset rs = gBD->openRecordset(QStringLiteral("SELECT * FROM [Recibos de Clientes] WHERE [Numero "
                                                                 "Recibo] BETWEEN ? AND ? ORDER BY [Numero Recibo]"),
                                                  db::TipoRecordset::Snapshot,
                                                  {db::Variant(ValLargo(e.desde)), db::Variant(ValLargo(e.hasta))});
            const bool todos = e.estado == QLatin1String("Todos");
            for (; !rs.eof(); rs.moveNext()) {
                // Skipped before the check, so a receipt in another state neither adds to `total`
                // nor stops the run.
                if (!todos && rs.field(QStringLiteral("Estado")).texto() != e.estado)
                    continue;
                ReciboCsb19 r;
                r.numero = Formato(rs.field(QStringLiteral("Numero Recibo")));
                r.entidad = rs.field(QStringLiteral("Entidad")).texto();
                r.sucursal = rs.field(QStringLiteral("Sucursal")).texto();
                r.dc = rs.field(QStringLiteral("DC")).texto();
                r.cuenta = rs.field(QStringLiteral("Cuenta")).texto();
                const db::Variant importe = rs.field(QStringLiteral("Importe"));
                r.importe = importe.sinValor() ? 0.0f : importe.toSingle();
                const db::Variant cliente = rs.field(QStringLiteral("Cliente"));
                r.cliente = cliente.sinValor() ? 0 : cliente.toLong();
                r.factura = Formato(rs.field(QStringLiteral("Factura")));
                // The same `total` goes through every check, carrying the sum from one receipt to
                // the next. The first refusal ends the reading, so one receipt is reported at
                // most.
                motivo = ComprobarReciboCsb19(r, pesetas, total);
                if (motivo)
                    break;
                // A customer that is not found does not drop the receipt; it goes in without a
                // name being set.
                if (const auto c = lector.cliente(r.cliente))
                    r.razonSocial = c->razonSocial;
                recibos.push_back(r);
            }
        }
        // said once the read is over: a message left open must not keep the other copies of the program from writing
        if (motivo) {
            dlg::MsgBox(*motivo, dlg::Icono::Informacion, dlg::Botones::Aceptar, settings::TituloAplicacion());
            return;
        }
        GrabarFicheroBanco(RutaFichero(e.carpeta, kFicheroCsb19), RegistrosCsb19(o, recibos), std::nullopt, destino);
    } catch (const ErrorJurn& error) {
        MostrarError(error);
    }
}

} // namespace banco
