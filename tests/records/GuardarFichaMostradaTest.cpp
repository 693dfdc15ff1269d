#include "FichaPrueba.h"

#include "articles/FichasArticulos.h"
#include "common/FormatoValores.h"
#include "common/ProvinciaNIF.h"
#include "common/modVariablesPublicas.h"
#include "documents/StockArticulos.h"
#include "platform/settings/Settings.h"
#include "printformats/DisenadorPrueba.h"
#include "records/Fichas.h"
#include "support/EmpresaPrueba.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"
#include "treasury/FichasTesoreria.h"
#include "treasury/FicheroBanco.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using dlg::Respuesta;
using dlg::Respuestas;

namespace {

// A record window without widgets over the open company, loaded: the designer's with its format model, any other
// over a plain VistaPrueba.
struct Ventana
{
    explicit Ventana(const std::function<fichas::DescriptorFicha()>& descriptor)
        : vista(std::make_unique<VistaPrueba>()), c(descriptor(), *vista, preguntas)
    {
        iniciar();
    }
    explicit Ventana(std::unique_ptr<formatos::ModeloFormato> m)
        : modelo(std::move(m)), vista(std::make_unique<VistaFormatos>(*modelo)),
          c(formatos::DescriptorFormatos(*modelo), *vista, preguntas)
    {
        formatos::Conectar(*modelo, c);
        iniciar();
    }
    void iniciar()
    {
        for (const fichas::CampoFicha& campo : c.descriptor().campos)
            vista->titulos[campo.indice] = campo.titulo;
        vista->controlador = &c;
        c.cargar();
    }
    QString estado() const
    {
        if (c.Anadiendo())
            return QStringLiteral("alta");
        return c.Modificado() ? QStringLiteral("edición") : QStringLiteral("consulta");
    }

    std::unique_ptr<formatos::ModeloFormato> modelo;
    std::unique_ptr<VistaPrueba> vista;
    PreguntasPrueba preguntas;
    fichas::ControladorFicha c;
};

// One of the record windows the table runs: its table and key, the record it opens on (`mostrado`) and another one
// (the last once that one has gone), the box the clerk edits and its field, what another copy changes in the record
// or stores under its code, and how the refusal names it.
struct Ficha
{
    const char* que;
    const char* tabla;
    const char* clave;
    const char* mostrado;
    const char* otro;
    const char* nueva; // the code of a record another copy adds, the last of all
    int caja;
    const char* campo;
    const char* cambioAjeno; // SET clause of another copy's change of a field of the record the clerk does not edit
    const char* campoAjeno;  // that field, and its text once changed
    const char* valorAjeno;
    // the fields of the record another copy stores under its code besides the key and `campo`, and their values
    const char* camposSustituta;
    const char* valoresSustituta;
    const char* nombre;   // "la ficha 2 de Clientes"
    bool formato = false; // the print-format designer, whose elements belong to the record
};

// The record each window opens on is the last row of its table, which the file gives again to the next row stored, the
// print format's apart: the first, whose code another copy stores again in a row of its own.
const Ficha kFichas[] = {
    {"a customer", "Clientes", "Codigo", "2", "1", "9", 1, "Razon Social", "[Telefono 1]='600111222'", "Telefono 1",
     "600111222", "", "", "la ficha 2 de Clientes"},
    // the till sells one while the article is shown: its stock changes
    {"an article", "Articulos", "Referencia", "A2", "A1", "A9", 1, "Descripcion", "[Stock]=[Stock]-1", "Stock", "-1",
     "", "", "la ficha A2 de Artículos"},
    {"a customer's receipt", "Recibos de Clientes", "Numero Recibo", "2", "1", "9", 10, "Descripcion",
     "[Estado]='Pagado'", "Estado", "Pagado", ", [Vencimiento]", ", #03/05/2024#", "la ficha 2 de Recibos de Clientes"},
    // the designer opens on the first format
    {"a print format", "Formatos Impresion Documentos", "Codigo", "1", "2", "9", 1, "Descripcion", "[Alto]=12", "Alto",
     "12", ", [Fichero]", ", 'Albaranes de Venta'", "la ficha 1 de Formatos de Impresión de Documentos", true},
};

// Two copies of the program on one company file. A, this one, shows a stored record in its window and edits it; B,
// another process on a connection of its own, writes the file as its own window would, and commits before A's save or
// exactly while A's save waits for B's lock.
class GuardarFichaMostradaTest : public ::testing::Test
{
protected:
    // Customers, articles, receipts and print formats 1 and 2 ("Uno", "Dos"; articles A1 and A2), each format with two
    // elements, in a company of their own.
    void empresaNueva()
    {
        e.reset();
        EmpresaPrueba& empresa = e.emplace();
        for (const char* t : {"Campos Impresion Documentos", "Formatos Impresion Documentos"})
            empresa.bd().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(t)));
        for (int32_t n : {1, 2}) {
            const QString texto = n == 1 ? QStringLiteral("Uno") : QStringLiteral("Dos");
            empresa.insertar("Clientes", {{"Codigo", n}, {"Razon Social", texto}});
            empresa.insertar("Articulos", {{"Referencia", QStringLiteral("A%1").arg(n)}, {"Descripcion", texto}});
            empresa.insertar("Recibos de Clientes", {{"Numero Recibo", n},
                                                     {"Cliente", 1},
                                                     {"Importe", 10.0f * float(n)},
                                                     {"Vencimiento", db::Variant(QDate(2024, 3, n))},
                                                     {"Descripcion", texto},
                                                     {"Estado", "Pendiente"}});
            empresa.insertar(formatos::kTablaFormatos,
                             {{"Codigo", n}, {"Descripcion", texto}, {"Fichero", "Facturas de Venta"}});
            for (int32_t linea : {1, 2})
                empresa.insertar(formatos::kTablaCampos, {{"Codigo", n},
                                                          {"Ubicacion", "Cabecera"},
                                                          {"Linea", linea},
                                                          {"Campo", linea == 1 ? "Numero" : "Fecha"},
                                                          {"Tamaño", uint8_t(9)}});
        }
    }

    std::unique_ptr<Ventana> abrir(const Ficha& f) const
    {
        if (f.formato)
            return std::make_unique<Ventana>(std::make_unique<formatos::ModeloFormato>());
        const QString tabla = QString::fromUtf8(f.tabla);
        if (tabla == u"Clientes")
            return std::make_unique<Ventana>(fichas::DescriptorClientes);
        if (tabla == u"Articulos")
            return std::make_unique<Ventana>(articulos::DescriptorArticulos);
        return std::make_unique<Ventana>([&] { return tesoreria::DescriptorRecibosPagos(tabla); });
    }

    // Every row of the tables a save of `f` may write, field by field.
    QStringList volcado(const Ficha& f) const
    {
        QStringList s;
        QStringList tablas{QString::fromUtf8(f.tabla)};
        if (f.formato)
            tablas << formatos::kTablaCampos;
        for (const QString& t : tablas) {
            db::Recordset rs =
                e->bd().openRecordset("SELECT * FROM [" + t + "] ORDER BY rowid", db::TipoRecordset::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList campos;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    campos << Formato(rs.field(i));
                s << t + ": " + campos.join('|');
            }
        }
        return s;
    }

    // Field `campo` of the stored record `codigo` of `f`; "<ninguno>" when there is none.
    QString guardado(const Ficha& f, const QString& codigo, const QString& campo) const
    {
        db::Recordset rs =
            e->bd().openRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3]=?")
                                      .arg(campo, QString::fromUtf8(f.tabla), QString::fromUtf8(f.clave)),
                                  db::TipoRecordset::Snapshot, {db::Variant(codigo)});
        return rs.eof() ? QStringLiteral("<ninguno>") : Formato(rs.field(0));
    }

    // The "Campo" of each element of print format `codigo`, in "Linea" order.
    QStringList elementos(const QString& codigo) const
    {
        QStringList r;
        db::Recordset rs = e->bd().openRecordset(
            QStringLiteral("SELECT [Campo] FROM [Campos Impresion Documentos] WHERE [Codigo]=? ORDER BY [Linea]"),
            db::TipoRecordset::Snapshot, {db::Variant(ValLargo(codigo))});
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).texto();
        return r;
    }

    std::optional<EmpresaPrueba> e;
};

// What B does to the record A shows.
enum class Que
{
    Sustituida,          // deletes it and stores another under its code
    OtraEnSuLugar,       // deletes it and stores another record
    Cambiada,            // changes a field of it that A does not edit
    MismoCampo,          // changes the field A edits
    DependienteCambiado, // changes a row that belongs to it
    Eliminada,           // deletes it
    OtraCambiada         // changes only another record
};

// What B does, and what it is to A's deletion, which compares every field, or to the save of a record compared whole:
// the record gone, changed, or neither.
const struct
{
    const char* que;
    Que caso;
    CambioAjeno cambio;
} kCasos[] = {
    {"B deletes it and stores another under its code", Que::Sustituida, CambioAjeno::Cambiado},
    {"B changes a field of it that A does not edit", Que::Cambiada, CambioAjeno::Cambiado},
    {"B changes the field A edits", Que::MismoCampo, CambioAjeno::Cambiado},
    {"B changes a row that belongs to it", Que::DependienteCambiado, CambioAjeno::Cambiado},
    {"B deletes it", Que::Eliminada, CambioAjeno::Eliminado},
    // where the file gives its row to the new one, A's save would take that record for its own
    {"B deletes it and stores another record", Que::OtraEnSuLugar, CambioAjeno::Eliminado},
    {"B changes only another record", Que::OtraCambiada, CambioAjeno::Ninguno},
};

// What B's doing is to A's save: a record window writes the fields its clerk changed, and keeps B's change of any
// other; a print format, whose elements go with it, is compared whole.
CambioAjeno AlGuardar(const Ficha& f, Que caso, CambioAjeno cambio)
{
    return caso == Que::Cambiada && !f.formato ? CambioAjeno::Ninguno : cambio;
}

// B's statements, in Jet SQL.
QStringList Sentencias(const Ficha& f, Que caso)
{
    const QString tabla = "[" + QString::fromUtf8(f.tabla) + "] ";
    const QString donde = " WHERE [" + QString::fromUtf8(f.clave) + "]=";
    const QString mostrado = "'" + QString::fromUtf8(f.mostrado) + "'";
    const QString campo = "[" + QString::fromUtf8(f.campo) + "]";
    // the elements of a format go with it, as its deletion in a window takes them
    const QString sinElementos = "DELETE FROM [Campos Impresion Documentos] WHERE [Codigo]=" + mostrado;
    QStringList s;
    switch (caso) {
    case Que::Sustituida:
        s << "DELETE FROM " + tabla + donde + mostrado
          << "INSERT INTO " + tabla + "([" + QString::fromUtf8(f.clave) + "], " + campo +
                 QString::fromUtf8(f.camposSustituta) + ") VALUES (" + mostrado + ", 'de B'" +
                 QString::fromUtf8(f.valoresSustituta) + ")";
        if (f.formato)
            s << sinElementos;
        break;
    case Que::OtraEnSuLugar:
        s << "DELETE FROM " + tabla + donde + mostrado
          << "INSERT INTO " + tabla + "([" + QString::fromUtf8(f.clave) + "], " + campo +
                 QString::fromUtf8(f.camposSustituta) + ") VALUES ('" + QString::fromUtf8(f.nueva) + "', 'de B'" +
                 QString::fromUtf8(f.valoresSustituta) + ")";
        if (f.formato)
            s << sinElementos;
        break;
    case Que::Cambiada:
        s << "UPDATE " + tabla + "SET " + QString::fromUtf8(f.cambioAjeno) + donde + mostrado;
        break;
    case Que::MismoCampo:
        s << "UPDATE " + tabla + "SET " + campo + "='de B'" + donde + mostrado;
        break;
    case Que::DependienteCambiado:
        s << "UPDATE [Campos Impresion Documentos] SET [Campo]='Total' WHERE [Codigo]=" + mostrado + " AND [Linea]=2";
        break;
    case Que::Eliminada:
        s << "DELETE FROM " + tabla + donde + mostrado;
        if (f.formato)
            s << sinElementos;
        break;
    case Que::OtraCambiada:
        s << "UPDATE " + tabla + "SET " + campo + "='de B'" + donde + "'" + QString::fromUtf8(f.otro) + "'";
        break;
    }
    return s;
}

// The stored record shown is `f.mostrado`, its box `f.caja` the text the record holds.
void Mostrado(const Ventana& v, const Ficha& f)
{
    ASSERT_EQ(v.vista->texto(0), QString::fromUtf8(f.mostrado));
    ASSERT_EQ(v.estado(), QStringLiteral("consulta"));
}

// What the window shows: every box, selector and check box, as texts.
QStringList Pantalla(const Ventana& v)
{
    QStringList s;
    for (const auto& [i, t] : v.vista->textos)
        s << QString::number(i) + "=" + t;
    for (const auto& [control, entrada] : v.vista->selecciones)
        s << control + "=" + QString::number(entrada);
    for (const auto& [control, marcada] : v.vista->marcas)
        s << control + (marcada ? "=sí" : "=no");
    return s;
}

} // namespace

// B deletes the record A shows and stores another under its code, changes the field A edits (or, in a print format,
// any field, or one of the rows that belong to it), deletes it, or changes only another record or another field. In a
// customer's, an article's, a receipt's and a print format's window A's save sees it inside its transaction: refused
// with a message that names the record and says what happened, nothing written (the tables as B left them), A's edit
// still on screen; A's cancel then shows the record as stored (gone: the last one), and its next save stores. Another
// field B changed keeps B's value, and the window shows the record as stored, both changes in it; an unchanged record
// is stored, and A's own second save stores too.
TEST_F(GuardarFichaMostradaTest, ASaveWritesOverOnlyTheRecordItsWindowShowed)
{
    for (const Ficha& f : kFichas) {
        const QString campo = QString::fromUtf8(f.campo);
        for (const auto& k : kCasos) {
            if (k.caso == Que::DependienteCambiado && !f.formato)
                continue;
            for (const bool alEsperar : {false, true}) {
                SCOPED_TRACE(std::string(f.que) + ", " + k.que +
                             (alEsperar ? ", committed while A's save waits" : ", committed before A's save"));
                empresaNueva();
                const QString texto = guardado(f, f.mostrado, campo);
                const auto a = abrir(f);
                Mostrado(*a, f);
                a->vista->escribir(f.caja, QStringLiteral("de A"));
                ASSERT_EQ(a->estado(), QStringLiteral("edición"));

                const QStringList sentencias = Sentencias(f, k.caso);
                OtraCopia otra;
                otra.orden("abrir " + e->ruta());
                otra.orden("empezar");
                for (const QString& sql : sentencias)
                    otra.orden("sql " + sql);
                if (!alEsperar)
                    otra.orden("confirmar");
                const QStringList antes = volcado(f);
                const CambioAjeno cambio = AlGuardar(f, k.caso, k.cambio);
                const bool rechazado = cambio != CambioAjeno::Ninguno;
                if (rechazado)
                    Respuestas::encolar(Respuesta::Aceptar);
                {
                    ConfirmarAlEsperar confirmar(otra, e->bd().handle());
                    EXPECT_EQ(a->c.guardar_registro(), !rechazado);
                    EXPECT_EQ(confirmar.esperado(), alEsperar);
                }
                if (!rechazado) {
                    NadaDicho();
                    EXPECT_EQ(a->estado(), QStringLiteral("consulta"));
                    EXPECT_EQ(guardado(f, f.mostrado, campo), "de A");
                    if (k.caso == Que::Cambiada) {
                        EXPECT_EQ(guardado(f, f.mostrado, QString::fromUtf8(f.campoAjeno)), f.valorAjeno);
                        EXPECT_EQ(Pantalla(*a), Pantalla(*abrir(f))) << "as a window that reads it now shows it";
                    } else {
                        EXPECT_EQ(guardado(f, f.otro, campo), "de B");
                    }
                    // the window's own save is no other copy's: its second one stores too
                    a->vista->escribir(f.caja, QStringLiteral("de A otra vez"));
                    EXPECT_TRUE(a->c.guardar_registro());
                    NadaDicho();
                    EXPECT_EQ(guardado(f, f.mostrado, campo), "de A otra vez");
                    continue;
                }
                const QString hecho = cambio == CambioAjeno::Eliminado ? "eliminado" : "cambiado o sustituido";
                EXPECT_EQ(Respuestas::textos(),
                          QStringList{"Otro usuario u otra ventana ha " + hecho + " " + QString::fromUtf8(f.nombre) +
                                      " desde que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla."});
                Respuestas::limpiar();
                const QStringList despues = volcado(f);
                if (!alEsperar) {
                    EXPECT_EQ(despues, antes);
                }
                EXPECT_FALSE(despues.join('\n').contains("de A"));
                const bool eliminada = cambio == CambioAjeno::Eliminado;
                const bool deB = k.caso == Que::Sustituida || k.caso == Que::MismoCampo;
                EXPECT_EQ(guardado(f, f.mostrado, campo), deB ? "de B" : eliminada ? "<ninguno>" : texto);
                EXPECT_EQ(guardado(f, f.nueva, campo), k.caso == Que::OtraEnSuLugar ? "de B" : "<ninguno>");
                if (f.formato) {
                    const QStringList quedan = k.caso == Que::DependienteCambiado ? QStringList{"Numero", "Total"}
                                               : k.caso == Que::Cambiada || k.caso == Que::MismoCampo
                                                   ? QStringList{"Numero", "Fecha"}
                                                   : QStringList();
                    EXPECT_EQ(elementos(f.mostrado), quedan);
                }
                EXPECT_EQ(a->estado(), QStringLiteral("edición"));
                EXPECT_EQ(a->vista->texto(0), QString::fromUtf8(f.mostrado));
                EXPECT_EQ(a->vista->texto(f.caja), "de A");
                EXPECT_TRUE(a->vista->boton("guardar"));

                // refused again while the file holds it so
                Respuestas::encolar(Respuesta::Aceptar);
                EXPECT_FALSE(a->c.guardar_registro());
                EXPECT_EQ(Respuestas::textos().size(), 1);
                Respuestas::limpiar();

                // the record as stored now (gone: the last one), read by A's cancel, is A's to change
                a->c.cancelar_edicion();
                NadaDicho();
                EXPECT_EQ(a->estado(), QStringLiteral("consulta"));
                const char* ahora = !eliminada ? f.mostrado : k.caso == Que::OtraEnSuLugar ? f.nueva : f.otro;
                EXPECT_EQ(a->vista->texto(0), QString::fromUtf8(ahora));
                EXPECT_EQ(a->vista->texto(f.caja), guardado(f, ahora, campo));
                a->vista->escribir(f.caja, QStringLiteral("revisado"));
                EXPECT_TRUE(a->c.guardar_registro());
                NadaDicho();
                EXPECT_EQ(guardado(f, ahora, campo), "revisado");
            }
        }
    }
}

// A Yes to the save question of a move, a new record or a close whose save is refused because B changed the name A
// edits stops the command that asked: the window stays on the record with A's edit, and nothing is written.
TEST_F(GuardarFichaMostradaTest, AYesToTheSaveQuestionWhoseSaveIsRefusedStopsTheCommand)
{
    const Ficha& f = kFichas[0];
    const struct
    {
        const char* que;
        std::function<bool(Ventana&)> orden; // whether the command went on
    } ordenes[] = {
        {"a move",
         [](Ventana& v) {
             v.c.ir_anterior();
             return v.vista->texto(0) != "2";
         }},
        {"a new record",
         [](Ventana& v) {
             v.c.nuevo_registro();
             return v.c.Anadiendo();
         }},
        {"the close box", [](Ventana& v) { return v.c.puedeCerrar(); }},
    };
    for (const auto& o : ordenes) {
        SCOPED_TRACE(o.que);
        empresaNueva();
        const auto a = abrir(f);
        Mostrado(*a, f);
        a->vista->escribir(f.caja, QStringLiteral("de A"));
        OtraCopia otra;
        otra.orden("abrir " + e->ruta());
        otra.orden("sql UPDATE [Clientes] SET [Razon Social]='de B' WHERE [Codigo]=2");
        const QStringList antes = volcado(f);
        Respuestas::encolar(Respuesta::Si);
        Respuestas::encolar(Respuesta::Aceptar);
        EXPECT_FALSE(o.orden(*a));
        ASSERT_EQ(Respuestas::textos().size(), 2);
        EXPECT_EQ(Respuestas::textos()[0],
                  QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_TRUE(Respuestas::textos()[1].startsWith(QStringLiteral("Otro usuario u otra ventana ha cambiado")));
        Respuestas::limpiar();
        EXPECT_EQ(a->estado(), QStringLiteral("edición"));
        EXPECT_EQ(a->vista->texto(0), "2");
        EXPECT_EQ(a->vista->texto(f.caja), "de A");
        EXPECT_EQ(volcado(f), antes);
    }
}

// What the window's own save stored is what its next save compares with, even when every reading of it once committed
// meets the lock (the window then shows it as typed): a second change stores, the format's elements, which its save
// wrote again, too.
TEST_F(GuardarFichaMostradaTest, AWindowsOwnSaveIsNoOtherCopysWhateverItsShowingMeets)
{
    for (const Ficha& f : {kFichas[0], kFichas[3]}) {
        SCOPED_TRACE(f.que);
        empresaNueva();
        const auto a = abrir(f);
        Mostrado(*a, f);
        const QString campo = QString::fromUtf8(f.campo);
        a->vista->escribir(f.caja, QStringLiteral("de A"));
        {
            // the save's own readings of the row are inside its transaction, where no other copy takes the lock
            const auto b =
                BloqueoEn(*e, ("FROM [" + QString::fromUtf8(f.tabla) + "] WHERE rowid").toUtf8().constData(), 1, 2);
            EXPECT_TRUE(a->c.guardar_registro());
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        EXPECT_EQ(guardado(f, f.mostrado, campo), "de A");
        a->vista->escribir(f.caja, QStringLiteral("de A otra vez"));
        EXPECT_TRUE(a->c.guardar_registro());
        NadaDicho();
        EXPECT_EQ(guardado(f, f.mostrado, campo), "de A otra vez");
        if (f.formato) {
            EXPECT_EQ(elementos(f.mostrado), (QStringList{"Numero", "Fecha"}));
        }
    }
}

// A deletion takes only the record the window showed, as it was shown. B changes it (or a row that belongs to it), or
// deletes it and stores another under its code: A's deletion deletes nothing, says so and shows the record as stored
// now. B deletes it, or deletes it and the file gives its row to another record: A's deletion deletes nothing either,
// that other record is left alone, and the window shows the last record. B changes only another record: A's deletion
// deletes the record shown.
TEST_F(GuardarFichaMostradaTest, ADeletionTakesOnlyTheRecordItsWindowShowed)
{
    for (const Ficha& f : kFichas) {
        const QString campo = QString::fromUtf8(f.campo);
        for (const auto& k : kCasos) {
            if (k.caso == Que::DependienteCambiado && !f.formato)
                continue;
            SCOPED_TRACE(std::string(f.que) + ", " + k.que);
            empresaNueva();
            const auto a = abrir(f);
            Mostrado(*a, f);
            {
                OtraCopia otra;
                otra.orden("abrir " + e->ruta());
                for (const QString& sql : Sentencias(f, k.caso))
                    otra.orden("sql " + sql);
            }
            const QStringList antes = volcado(f);
            Respuestas::encolar(Respuesta::Si); // the deletion's question
            if (k.cambio == CambioAjeno::Cambiado)
                Respuestas::encolar(Respuesta::Aceptar);
            a->c.eliminar_registro();
            EXPECT_EQ(a->estado(), QStringLiteral("consulta"));
            if (k.cambio == CambioAjeno::Ninguno) {
                EXPECT_EQ(guardado(f, f.mostrado, campo), "<ninguno>");
                EXPECT_EQ(guardado(f, f.otro, campo), "de B");
                continue;
            }
            EXPECT_EQ(volcado(f), antes);
            const QStringList textos = Respuestas::textos();
            ASSERT_EQ(textos.size(), k.cambio == CambioAjeno::Cambiado ? 2 : 1) << textos.join(" / ").toStdString();
            if (k.cambio == CambioAjeno::Cambiado) {
                EXPECT_EQ(textos[1], "Otro usuario u otra ventana ha cambiado o sustituido " +
                                         QString::fromUtf8(f.nombre) +
                                         " desde que se mostró: no se ha eliminado nada. Se muestra como está ahora.");
                EXPECT_EQ(a->vista->texto(0), QString::fromUtf8(f.mostrado));
                if (k.caso != Que::DependienteCambiado) {
                    EXPECT_EQ(a->vista->texto(f.caja), guardado(f, f.mostrado, campo));
                }
            }
            if (k.caso == Que::OtraEnSuLugar) {
                EXPECT_EQ(guardado(f, f.nueva, campo), "de B");
            }
            Respuestas::limpiar();
        }
    }
}

namespace {

// The clerk types `texto` into box `caja`, which holds the focus: its leave step runs with the save.
void Teclear(Ventana& v, int caja, const QString& texto)
{
    v.vista->enfocar(caja);
    v.vista->escribir(caja, texto);
}

// A sale at the till of this copy, whose save moves the stock of its lines in its transaction.
void VendeElTPV(const QString& referencia, double cantidad)
{
    db::Transaccion t(*gBD);
    documentos::MovimientoStock(-1, false).tomar({referencia, cantidad});
    t.commit();
}

// A delivery note received, whose save moves the stock and the purchase prices of its lines.
void EntraUnaCompra(const QString& referencia, double cantidad, float precio, float descuento)
{
    db::Transaccion t(*gBD);
    documentos::MovimientoStock(+1, true).tomar({referencia, cantidad, precio, descuento});
    t.commit();
}

// A remittance of receipt `numero` to the bank: its file written and the receipt marked "Remesa", then "Pagado" for
// a Yes to its question.
void RemesaDelRecibo(const QString& carpeta, int32_t numero, bool pagados)
{
    Respuestas::encolar(pagados ? Respuesta::Si : Respuesta::No);
    Respuestas::encolar(Respuesta::Aceptar);
    ASSERT_TRUE(banco::GrabarFicheroBanco(carpeta + "/remesa.txt", {QStringLiteral("registro")},
                                          banco::MarcasRecibos{{numero}, QString()}));
    Respuestas::limpiar();
}

// "campo=texto" of every field of the stored record `codigo` of table `tabla`, whose key is `clave`.
QStringList Registro(const QString& tabla, const QString& clave, const QString& codigo)
{
    QStringList s;
    db::Recordset rs = gBD->openRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2]=?").arg(tabla, clave),
                                          db::TipoRecordset::Snapshot, {db::Variant(codigo)});
    for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
        s << rs.fieldName(i) + "=" + Formato(rs.field(i));
    return s;
}

// The save of `v` refused for a field both changed: said once, nothing written, the clerk's edit still on screen.
void RechazadoSinEscribir(Ventana& v, const QString& tabla, const QString& clave, const QString& nombre)
{
    ASSERT_TRUE(v.c.terminar_edicion()); // the box's leave step first, as the save takes it
    const QString codigo = v.vista->texto(0);
    const QStringList antes = Registro(tabla, clave, codigo);
    const QStringList pantalla = Pantalla(v);
    Respuestas::encolar(Respuesta::Aceptar);
    EXPECT_FALSE(v.c.guardar_registro());
    EXPECT_EQ(Respuestas::textos(), QStringList{"Otro usuario u otra ventana ha cambiado o sustituido " + nombre +
                                                " desde que se mostró: no se ha guardado nada. Sus cambios siguen "
                                                "en pantalla."});
    Respuestas::limpiar();
    EXPECT_EQ(Registro(tabla, clave, codigo), antes);
    EXPECT_EQ(v.estado(), QStringLiteral("edición"));
    EXPECT_EQ(Pantalla(v), pantalla);
}

} // namespace

// The program writes behind a record window while its clerk edits the record: a till of this copy sells the article
// shown (its stock), a delivery note received brings it in (its stock and its purchase prices), a remittance marks the
// receipt shown (its state). The clerk's save writes the fields he changed and keeps what the program wrote: the row
// holds both, and the window shows it as a window that reads it now does. Where he changed the very field the program
// wrote, the save is refused and nothing is written.
TEST_F(GuardarFichaMostradaTest, ASaveKeepsWhatTheProgramWroteBehindTheWindow)
{
    using Campos = std::vector<std::pair<QString, QString>>;
    const struct
    {
        const char* que;
        const Ficha& ficha;
        std::function<void(Ventana&)> teclear;
        std::function<void(const EmpresaPrueba&)> detras;
        bool rechazado;
        Campos guardados; // fields of the stored record after the save, as texts
    } casos[] = {
        {"a till sells the article whose price the clerk changes",
         kFichas[1],
         [](Ventana& v) { Teclear(v, articulos::kPVP1, "12"); },
         [](const EmpresaPrueba&) { VendeElTPV("A2", 2); },
         false,
         {{"PVP 1", "12"}, {"Stock", "-2"}}},
        {"a delivery note brings in the article whose description the clerk changes",
         kFichas[1],
         [](Ventana& v) { Teclear(v, 1, "Tuerca"); },
         [](const EmpresaPrueba&) { EntraUnaCompra("A2", 10, 8, 25); },
         false,
         {{"Descripcion", "Tuerca"},
          {"Descripcion Corta", "Tuerca"},
          {"Stock", "10"},
          {"Precio Medio Compra", "6"},
          {"Ultimo Precio Compra", "6"}}},
        {"a remittance marks paid the receipt whose description the clerk changes",
         kFichas[2],
         [](Ventana& v) { Teclear(v, 10, "Cobro de marzo"); },
         [](const EmpresaPrueba& empresa) { RemesaDelRecibo(empresa.carpeta(), 2, true); },
         false,
         {{"Descripcion", "Cobro de marzo"}, {"Estado", "Pagado"}}},
        {"a till sells the article whose stock the clerk counted",
         kFichas[1],
         [](Ventana& v) { Teclear(v, 8, "7"); },
         [](const EmpresaPrueba&) { VendeElTPV("A2", 2); },
         true,
         {{"Stock", "-2"}}},
        {"a remittance marks the receipt the clerk marks paid",
         kFichas[2],
         [](Ventana& v) {
             v.vista->ponerSeleccion("comEstado", 0);
             v.c.cambio();
         },
         [](const EmpresaPrueba& empresa) { RemesaDelRecibo(empresa.carpeta(), 2, false); },
         true,
         {{"Estado", "Remesa"}}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        const Ficha& f = k.ficha;
        const QString tabla = QString::fromUtf8(f.tabla);
        const QString clave = QString::fromUtf8(f.clave);
        const auto a = abrir(f);
        Mostrado(*a, f);
        k.teclear(*a);
        ASSERT_EQ(a->estado(), QStringLiteral("edición"));
        k.detras(*e);
        if (k.rechazado) {
            RechazadoSinEscribir(*a, tabla, clave, QString::fromUtf8(f.nombre));
        } else {
            EXPECT_TRUE(a->c.guardar_registro());
            NadaDicho();
            EXPECT_EQ(a->estado(), QStringLiteral("consulta"));
            EXPECT_EQ(Pantalla(*a), Pantalla(*abrir(f))) << "as a window that reads it now shows it";
        }
        const QStringList guardado = Registro(tabla, clave, QString::fromUtf8(f.mostrado));
        for (const auto& [campo, texto] : k.guardados)
            EXPECT_TRUE(guardado.contains(campo + "=" + texto))
                << campo.toStdString() << " in " << guardado.join(" | ").toStdString();
    }
}

// A field the window works out from another counts as changed with it, even where its figure came out as it was: the
// short description with the description, the tax type with the price and with the price with IVA that gives it, the
// instalments of a payment method with one another, the province with the postal code, the account's boxes with one
// another. Another window changed such a field: the clerk's save is refused and nothing is written. A field outside
// the group keeps the other's change, and the save stores.
TEST_F(GuardarFichaMostradaTest, AFieldTheWindowWorksOutFromAChangedOneIsChangedWithIt)
{
    const QString largo = QStringLiteral("Tornillo de cabeza hexagonal M8");
    // payment method 2 in two payments of 50 %, whose percentages the clerk makes 60 and 40
    const auto plazos = [&] {
        e->insertar("Formas de Pago", {{"Codigo", 2},
                                       {"Nombre", "A 30 y 60"},
                                       {"Numero Pagos", int16_t(2)},
                                       {"Dias Pago 1", int16_t(30)},
                                       {"Porcentaje Pago 1", 50.0f},
                                       {"Dias Pago 2", int16_t(60)},
                                       {"Porcentaje Pago 2", 50.0f}});
    };
    const auto porcentajes = [](Ventana& v) {
        Teclear(v, 4, "60");
        Teclear(v, 6, "40");
    };
    const struct
    {
        const char* que;
        const char* tabla;
        const char* nombre;
        std::function<void()> preparar; // the record before the window shows it
        std::function<void(Ventana&)> teclear;
        const char* otra; // another window's change of it, in Jet SQL
        bool rechazado;
        QStringList quedan; // "field=text" of the stored record once saved: the clerk's change and the other's
    } casos[] = {
        {"the description, the short one as it was; the short one changed",
         "Articulos",
         "la ficha A2 de Artículos",
         [&] {
             e->bd().execute("UPDATE [Articulos] SET [Descripcion]=?, [Descripcion Corta]=? WHERE [Referencia]='A2'",
                             {db::Variant(largo), db::Variant(largo.left(25))});
         },
         [](Ventana& v) { Teclear(v, 1, "Tornillo de cabeza hexagonal M10"); },
         "UPDATE [Articulos] SET [Descripcion Corta]='Tornillo M8' WHERE [Referencia]='A2'",
         true,
         {}},
        {"the price; the short description changed",
         "Articulos",
         "",
         [] {},
         [](Ventana& v) { Teclear(v, articulos::kPVP1, "12"); },
         "UPDATE [Articulos] SET [Descripcion Corta]='Tornillo M8' WHERE [Referencia]='A2'",
         false,
         {"PVP 1=12", "Descripcion Corta=Tornillo M8"}},
        {"the price with IVA, which gives the price; the tax type changed",
         "Articulos",
         "la ficha A2 de Artículos",
         [] {},
         [](Ventana& v) { Teclear(v, articulos::kConIVA, "12,10"); },
         "UPDATE [Articulos] SET [Tipo Impuesto]=2 WHERE [Referencia]='A2'",
         true,
         {}},
        {"the price; the tax type changed",
         "Articulos",
         "la ficha A2 de Artículos",
         [] {},
         [](Ventana& v) { Teclear(v, articulos::kPVP1, "12"); },
         "UPDATE [Articulos] SET [Tipo Impuesto]=2 WHERE [Referencia]='A2'",
         true,
         {}},
        {"the stock; the tax type changed",
         "Articulos",
         "",
         [] {},
         [](Ventana& v) { Teclear(v, 8, "7"); },
         "UPDATE [Articulos] SET [Tipo Impuesto]=2 WHERE [Referencia]='A2'",
         false,
         {"Stock=7", "Tipo Impuesto=2"}},
        {"two payments' percentages; another payment's days changed",
         "Formas de Pago",
         "la ficha 2 de Formas de Pago",
         plazos,
         porcentajes,
         "UPDATE [Formas de Pago] SET [Dias Pago 2]=90 WHERE [Codigo]=2",
         true,
         {}},
        {"two payments' percentages; the name changed",
         "Formas de Pago",
         "",
         plazos,
         porcentajes,
         "UPDATE [Formas de Pago] SET [Nombre]='Giro a 30 y 60' WHERE [Codigo]=2",
         false,
         {"Porcentaje Pago 1=60", "Porcentaje Pago 2=40", "Nombre=Giro a 30 y 60"}},
        {"the postal code, its province as it was; the province changed",
         "Clientes",
         "la ficha 2 de Clientes",
         [&] {
             settings::SaveSetting("Opciones", "ComprobarProvincia", "Si");
             e->bd().execute("UPDATE [Clientes] SET [Codigo Postal]=28001, [Provincia]=? WHERE [Codigo]=2",
                             {db::Variant(ProvinciaDeCodigoPostal("28001"))});
         },
         [](Ventana& v) { Teclear(v, 4, "28002"); },
         "UPDATE [Clientes] SET [Provincia]='Toledo' WHERE [Codigo]=2",
         true,
         {}},
        {"the account; its IBAN changed",
         "Clientes",
         "la ficha 2 de Clientes",
         [] {},
         [](Ventana& v) { Teclear(v, 36, "0123456789"); },
         "UPDATE [Clientes] SET [IBAN]='ES91' WHERE [Codigo]=2",
         true,
         {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        empresaNueva();
        k.preparar();
        const QString tabla = QString::fromUtf8(k.tabla);
        auto descriptor = tabla == u"Articulos"  ? &articulos::DescriptorArticulos
                          : tabla == u"Clientes" ? &fichas::DescriptorClientes
                                                 : &fichas::DescriptorFormasPago;
        const auto a = std::make_unique<Ventana>(descriptor);
        const QString clave = tabla == u"Articulos" ? QStringLiteral("Referencia") : QStringLiteral("Codigo");
        k.teclear(*a);
        ASSERT_EQ(a->estado(), QStringLiteral("edición"));
        e->bd().execute(QString::fromUtf8(k.otra));
        if (k.rechazado) {
            RechazadoSinEscribir(*a, tabla, clave, QString::fromUtf8(k.nombre));
            continue;
        }
        const QStringList pantalla = Pantalla(*a);
        EXPECT_TRUE(a->c.guardar_registro());
        NadaDicho();
        EXPECT_EQ(Pantalla(*a), Pantalla(Ventana(descriptor))) << "as a window that reads it now shows it";
        EXPECT_NE(Pantalla(*a), pantalla) << "the other window's change shown";
        const QStringList guardado = Registro(tabla, clave, a->vista->texto(0));
        for (const QString& campo : k.quedan)
            EXPECT_TRUE(guardado.contains(campo))
                << campo.toStdString() << " in " << guardado.join(" | ").toStdString();
    }
}

// A till of this copy sells the article shown, and the showing of the clerk's save then meets the lock, its second try
// too: the window holds the record as stored and shows its stock as it read it. A later change of that stock is
// refused, for the window never showed what the till left; a later change of another field stores, the stock as the
// till left it.
TEST_F(GuardarFichaMostradaTest, AFieldTheWindowHasNotShownYetIsStillAnothersAfterASaveWhoseShowingFailed)
{
    for (const bool elStock : {true, false}) {
        SCOPED_TRACE(elStock ? "the stock changed next" : "the description changed next");
        empresaNueva();
        const auto a = abrir(kFichas[1]);
        const QString stock = a->vista->texto(8);
        Teclear(*a, articulos::kPVP1, "12");
        VendeElTPV("A2", 2);
        {
            const auto b = BloqueoEn(*e, "FROM [Articulos] WHERE rowid", 1, 2);
            EXPECT_TRUE(a->c.guardar_registro());
            EXPECT_EQ(b->bloqueadas(), 2) << b->sentencias().constData();
        }
        NadaDicho();
        EXPECT_EQ(a->estado(), QStringLiteral("consulta"));
        EXPECT_EQ(a->vista->texto(8), stock);
        if (elStock) {
            Teclear(*a, 8, "7");
            RechazadoSinEscribir(*a, "Articulos", "Referencia", "la ficha A2 de Artículos");
        } else {
            Teclear(*a, 1, "Tuerca");
            EXPECT_TRUE(a->c.guardar_registro());
            NadaDicho();
            EXPECT_EQ(guardado(kFichas[1], "A2", "Descripcion"), "Tuerca");
        }
        EXPECT_EQ(guardado(kFichas[1], "A2", "PVP 1"), "12");
        EXPECT_EQ(guardado(kFichas[1], "A2", "Stock"), "-2");
    }
}
