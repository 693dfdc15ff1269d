#include "documents/ControladorDocumento.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/TrasGuardar.h"
#include "documents/ConversionDocumentos.h"
#include "platform/Error.h"

// The document editor's conversion of the document shown into another kind, and the marks it stores in it.
namespace documentos {

namespace {

using busqueda::detalle::AbrirPorClave;

} // namespace

void ControladorDocumento::convertir()
{
    if (estado() == EstadoDocumento::Vacio)
        return;
    if (anadiendo_) {
        mensaje(QStringLiteral("No existe ningún ") + tipo_.singular() +
                QStringLiteral(" activo. Debe de guardar el ") + tipo_.singular() +
                QStringLiteral(" que se está añadiendo."));
        return;
    }
    if (destino_.isEmpty())
        return;
    try {
        // the stored mark decides, whatever the box shows: a note is never invoiced twice
        if (tipo_.esAlbaran && destino_ == tipo_.destinoFactura() && facturadoGuardado()) {
            mensaje(tipo_.textoNoConvertir());
            return;
        }
        GenerarDocumento(tipo_.nombre, ValLargo(campo(0)), destino_, 0);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    // a discount beyond 100 % the conversion refused (and said so) is the one on screen: its cell or box gets the
    // focus
    foco_ = -1;
    situarDescuentoRechazado();
    // The marks the conversion may have committed into the stored source, read as every reading after a commit, so
    // that a second invoice is refused and a later save keeps them; other changes on screen stay as they are. Until
    // they are read, the screen's are not the stored ones: a save leaves those as they are, and does not compare them
    // with the file as it compares the rest of what the editor read.
    marcasSinLeer_ = MarcasMostradas{marca_, campo(23)};
    const QString marcas[] = {QStringLiteral("Facturado"), QStringLiteral("Documento")};
    for (const QString& m : marcas)
        leidas_.ponerCampo(m, std::nullopt);
    LeerTrasGuardar([&] {
        db::Recordset rs = AbrirPorClave(tipo_.tablaCabecera());
        rs.seek(QStringLiteral("="), db::Variant(marca_registro_));
        if (rs.noMatch())
            return;
        const db::Variant marca = rs.field(marcas[0]);
        marca_ = !marca.sinValor() && marca.toBool();
        campos_[23] = Formato(rs.field(marcas[1]));
        for (const QString& m : marcas)
            leidas_.ponerCampo(m, rs.field(m));
        marcasSinLeer_.reset();
    });
}

} // namespace documentos
