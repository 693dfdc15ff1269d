/*
 * Prints a document through the recording printer and reads its footer back from where each text
 * was placed. TextosImpresos picks the format and returns the recorded texts; LeerPie sorts the
 * texts of the last page by position into tax rows and totals, so it depends on the layout
 * measures below.
 */
#include "support/PieImpreso.h"

#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "printing/ImprimirDocumento.h"
#include "schema/FormatosIniciales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pruebas {

namespace {

// Where the ready A4 formats put the footer: 6,5 cm above the bottom of a 29,7 cm page; the tax rows 0,42 cm apart
// from 0,92 cm, their columns right-aligned at 4,5, 6,3, 8,8, 10,5 and 13 cm; the totals labelled at 14 cm.
constexpr double kFilas = esquema::kFilasImpuestosPie + 0.5;
// 23,2 cm from the top; heights below are measured from here.
constexpr double kPie = 29.7 - 6.5;
const double kColumnas[] = {4.5, 6.3, 8.8, 10.5, 13.0};

} // namespace

PieLeido LeerPie(const std::vector<print::Operacion>& textos)
{
    int ultima = 0;
    for (const print::Operacion& op : textos)
        ultima = std::max(ultima, op.pagina);
    PieLeido pie;
    std::map<long, QString> etiquetas, valores; // by height in hundredths of a cm
    for (const print::Operacion& op : textos) {
        const double x = op.desde.x();
        const double y = op.desde.y() - kPie;
        if (op.pagina != ultima || y < 0.4 || op.texto.isEmpty())
            continue;
        // Row n stands at 0,5 + 0,42 n, so 0,92 gives row 1 and 1,34 row 2. The upper limit lies
        // half a row below the last one.
        if (x < kColumnas[4] && y > 0.8 && y < 0.5 + 0.42 * kFilas) {
            // The text starts left of the edge it is aligned to: one starting at 5 cm is past 4,5
            // but not 6,3, so it is in column 1.
            int columna = 0;
            while (columna < 4 && x > kColumnas[columna])
                ++columna;
            pie.filas[int(std::lround((y - 0.5) / 0.42))][columna] = op.texto;
        } else if (std::abs(x - 14.0) < 0.01) {
            etiquetas[std::lround(y * 100)] = op.texto;
        } else if (x > 14.5) {
            valores[std::lround(y * 100)] = op.texto;
        }
    }
    // A label and its value are paired by equal height; a label with none keeps an empty text.
    for (const auto& [y, etiqueta] : etiquetas)
        pie.totales[etiqueta] = valores.count(y) ? valores[y] : QString();
    return pie;
}

QStringList TextosImpresos(print::Grabacion& grabacion, const QString& tipo, int32_t numero)
{
    db::Recordset formatos =
        gBD->openRecordset(QStringLiteral("SELECT [Codigo] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? "
                                          "ORDER BY [Codigo]"),
                           db::TipoRecordset::Snapshot, {db::Variant(tipo)});
    std::optional<int32_t> codigo;
    // The highest code wins.
    for (; !formatos.eof(); formatos.moveNext())
        codigo = formatos.field(0).toLong();
    grabacion.limpiar();
    if (!codigo) {
        ADD_FAILURE() << "no format prints " << tipo.toStdString();
        return {};
    }
    ImprimirDocumento(*codigo, numero);
    return grabacion.textos();
}

} // namespace pruebas
