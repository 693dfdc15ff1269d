/*
 * Moves the elements of a print format between their table and the model's three grids. Reading
 * runs one query per section into an array of rows, which is then moved into the model as a
 * separate step. Writing goes the other way, deleting a section's stored rows and adding its grid
 * rows afresh. The size check applies the writer's own conversion without touching the database,
 * so a caller can run it first and point at the cell that would be refused. No transaction is
 * opened here.
 */
#include "printformats/EscrituraFormato.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "printing/ImpresionFormato.h"

#include <array>
#include <vector>

namespace formatos {

namespace {

// AsegurarBDEmpresa has to run before the shared pointer gBD is dereferenced, so the functions
// below reach the database through here.
db::Database& Empresa()
{
    AsegurarBDEmpresa();
    return *gBD;
}

// The widths of the text fields an element row cuts to, from the file's own definition.
struct Anchos
{
    int campo = 0, texto = 0, alineacion = 0, fuente = 0;
};

// Takes the widths from the table definition at run time, so the cuts follow the file in use. A
// missing table or field raises an error instead of yielding a width of 0, which would cut the
// text to nothing. The pointers are used straight after each check, so Lanzar must not return.
Anchos AnchosDeCampos(const db::Database& bd)
{
    const auto def = bd.tableDef(kTablaCampos);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, kTablaCampos);
    auto ancho = [&def](const char* nombre) {
        const db::FieldDef* f = def->campo(QString::fromUtf8(nombre));
        if (!f)
            db::Lanzar(db::ErrCampoNoExiste, QString::fromUtf8(nombre));
        return f->tamano;
    };
    // The values fill Anchos by position. All four are int, so a changed order would still compile
    // and cut the wrong fields.
    return {ancho("Campo"), ancho("Texto"), ancho("Alineacion"), ancho("Fuente")};
}

// Compares with the formatter's own text for true, the same one LeerElemento puts in the cell, so
// a style survives a load and a save. Any other text, an empty cell included, gives false.
bool EsSi(const QString& celda)
{
    return celda == Formato(db::Variant(true));
}

// Fills one new row from the cells. A size that ValByte refuses raises before update() is reached.
void AnadirElemento(db::Recordset& rs, const Anchos& anchos, int32_t codigo, int seccion, int32_t linea,
                    const FilaElemento& f)
{
    rs.addNew();
    rs.setField(QStringLiteral("Codigo"), db::Variant(codigo));
    rs.setField(QStringLiteral("Ubicacion"), db::Variant(NombreSeccion(seccion)));
    rs.setField(QStringLiteral("Linea"), db::Variant(linea));
    // With a width of 3, "Izquierda" would be kept as "Izq"; a text shorter than the width stays
    // whole.
    rs.setField(QStringLiteral("Campo"), db::Variant(f[ColCampo].left(anchos.campo)));
    rs.setField(QStringLiteral("Texto"), db::Variant(f[ColTexto].left(anchos.texto)));
    rs.setField(QStringLiteral("Horizontal"), db::Variant(ValSimple(f[ColHorizontal])));
    rs.setField(QStringLiteral("Vertical"), db::Variant(ValSimple(f[ColVertical])));
    rs.setField(QStringLiteral("Alineacion"), db::Variant(f[ColAlineacion].left(anchos.alineacion)));
    rs.setField(QStringLiteral("Fuente"), db::Variant(f[ColFuente].left(anchos.fuente)));
    rs.setField(QStringLiteral("Tamaño"), db::Variant(ValByte(f[ColTamano])));
    rs.setField(QStringLiteral("Negrita"), db::Variant(EsSi(f[ColNegrita])));
    rs.setField(QStringLiteral("Cursiva"), db::Variant(EsSi(f[ColCursiva])));
    rs.setField(QStringLiteral("Subrayado"), db::Variant(EsSi(f[ColSubrayado])));
    rs.setField(QStringLiteral("FinHorizontal"), db::Variant(ValSimple(f[ColFinHorizontal])));
    rs.setField(QStringLiteral("FinVertical"), db::Variant(ValSimple(f[ColFinVertical])));
    rs.setField(QStringLiteral("Color"), db::Variant(f[ColColor]));
    rs.update();
}

// Cell c comes from the field named in entry c of Columnas(), so that table has to stay in the
// order of ColumnaElemento: c = 10 reads "FinHorizontal" into ColFinHorizontal.
FilaElemento LeerElemento(const db::Recordset& rs)
{
    FilaElemento f;
    for (int c = 0; c < kColumnas; ++c)
        f[size_t(c)] = Formato(rs.field(QString::fromUtf8(Columnas()[size_t(c)].campo)));
    // The writer stores this cell as it stands, so a format loaded and saved again has "Negro"
    // where the field was empty.
    if (f[ColColor].isEmpty())
        f[ColColor] = QStringLiteral("Negro");
    return f;
}

} // namespace

ElementosFormato LeerSecciones(int32_t codigo)
{
    db::Database& bd = Empresa();
    ElementosFormato elementos;
    for (int s = 0; s < kSecciones; ++s) {
        db::Recordset rs = bd.openRecordset(tpv::ConsultaSeccion(NombreSeccion(s)), db::TipoRecordset::Snapshot,
                                            {db::Variant(codigo)});
        // Rows are appended as the record set delivers them, so the order of the query becomes the
        // order of the grid.
        for (; !rs.eof(); rs.moveNext())
            elementos[size_t(s)].push_back(LeerElemento(rs));
    }
    return elementos;
}

// Takes the elements by value so that their rows can be moved. Each section's current cell returns
// to the first, and the window redraws once, after all three are filled. The format is not marked
// modified.
void PonerSecciones(ModeloFormato& modelo, ElementosFormato elementos)
{
    for (int s = 0; s < kSecciones; ++s)
        modelo.seccion(s).ponerFilas(std::move(elementos[size_t(s)]));
    modelo.redibujar();
}

std::optional<TamanoRechazado> ComprobarTamanos(const ModeloFormato& modelo)
{
    for (int s = 0; s < kSecciones; ++s) {
        const SeccionFormato& seccion = modelo.seccion(s);
        for (int r = 1; r <= seccion.filas(); ++r) {
            // Such a row is never written, so whatever its size cell holds does not matter.
            if (seccion.celda(r, ColCampo).isEmpty())
                continue;
            try {
                // Called only to see whether it raises; the number is dropped.
                ValByte(seccion.celda(r, ColTamano));
            } catch (const ErrorJurn&) {
                // The row is the grid's, not the "Linea" to be stored, which can be lower when
                // rows without a field stand above it.
                return TamanoRechazado{s, r,
                                       QStringLiteral("Sección %1, fila %2: el tamaño debe ser un número de 0 a 255.")
                                           .arg(NombreSeccion(s))
                                           .arg(r)};
            }
        }
    }
    return std::nullopt;
}

void EscribirSecciones(const ModeloFormato& modelo, int32_t codigo)
{
    db::Database& bd = Empresa();
    // Read before the first delete, so a missing table or field raises while the stored rows are
    // still there.
    const Anchos anchos = AnchosDeCampos(bd);
    db::Recordset rs = bd.openRecordset(kTablaCampos, db::TipoRecordset::Tabla);
    for (int s = 0; s < kSecciones; ++s) {
        // The old rows go first because the numbering of the new ones starts again at 1 and would
        // meet the stored numbers.
        bd.execute(QStringLiteral("DELETE FROM [Campos Impresion Documentos] WHERE [Codigo]=? AND [Ubicacion]=?"),
                   {db::Variant(codigo), db::Variant(NombreSeccion(s))});
        const SeccionFormato& seccion = modelo.seccion(s);
        int32_t linea = 0;
        for (int r = 1; r <= seccion.filas(); ++r)
            if (!seccion.celda(r, ColCampo).isEmpty())
                AnadirElemento(rs, anchos, codigo, s, ++linea, seccion.linea(r));
    }
}

// Without a condition on "Ubicacion" this also removes rows whose section name is none of the
// three, which EscribirSecciones would leave in place.
void EliminarSecciones(int32_t codigo)
{
    Empresa().execute(QStringLiteral("DELETE FROM [Campos Impresion Documentos] WHERE [Codigo]=?"),
                      {db::Variant(codigo)});
}

db::Recordset AbrirElementos(int32_t codigo)
{
    // Sorting by the section's name gives "Cabecera", "Detalle", "Pie", since the three names are
    // in alphabetical order.
    return Empresa().openRecordset(
        QStringLiteral("SELECT * FROM [Campos Impresion Documentos] WHERE [Codigo]=? ORDER BY [Ubicacion], [Linea]"),
        db::TipoRecordset::Snapshot, {db::Variant(codigo)});
}

} // namespace formatos
