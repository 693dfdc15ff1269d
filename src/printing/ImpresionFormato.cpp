#include "printing/ImpresionFormato.h"

#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/print/Imagen.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "printing/DispositivosTPV.h"

#include <QFileInfo>

namespace tpv {

QString ConsultaSeccion(const QString& ubicacion)
{
    return QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=%1 "
                          "ORDER BY [Linea]")
        .arg(db::Database::quote(ubicacion));
}

std::vector<FilaFormato> FilasDeSeccion(int32_t formato, const QString& ubicacion)
{
    std::vector<FilaFormato> filas;
    Saltar([&] {
        if (!gBD)
            return;
        db::Recordset rs =
            gBD->openRecordset(ConsultaSeccion(ubicacion), db::TipoRecordset::Snapshot, {db::Variant(formato)});
        for (; !rs.eof(); rs.moveNext()) {
            FilaFormato f;
            const auto leer = [&](const char* columna) {
                const QString c = QString::fromUtf8(columna);
                return rs.fieldExists(c) ? rs.field(c) : db::Variant::null();
            };
            f.campo = leer("Campo").texto();
            f.texto = leer("Texto");
            f.horizontal = leer("Horizontal");
            f.vertical = leer("Vertical");
            f.finHorizontal = leer("FinHorizontal");
            f.finVertical = leer("FinVertical");
            f.elemento.horizontal = f.horizontal;
            f.elemento.vertical = f.vertical;
            f.elemento.alineacion = leer("Alineacion").texto();
            f.elemento.fuente = leer("Fuente");
            f.elemento.tamano = leer("Tamaño");
            f.elemento.negrita = leer("Negrita");
            f.elemento.cursiva = leer("Cursiva");
            f.elemento.subrayado = leer("Subrayado");
            f.elemento.color = leer("Color");
            filas.push_back(std::move(f));
        }
    });
    return filas;
}

void PintarLogo(print::Printer& impresora, const db::Recordset& formato)
{
    Saltar([&] {
        const QString archivo = Formato(formato.field(QStringLiteral("Archivo Imagen")));
        if (archivo.isEmpty() || !QFileInfo(archivo).isFile())
            return;
        const QImage imagen = print::CargarImagen(archivo);
        Ceder();
        const double x = formato.field(QStringLiteral("Horizontal Imagen")).toSingle();
        const double y = formato.field(QStringLiteral("Vertical Imagen")).toSingle();
        impresora.setCurrentX(x);
        impresora.setCurrentY(y);
        impresora.PaintPicture(imagen, x, y);
        Ceder();
    });
}

print::Printer* ImpresoraActual()
{
    try {
        return &print::CurrentPrinter();
    } catch (const ErrorJurn&) {
        return nullptr;
    }
}

} // namespace tpv
