#include "FichaPrueba.h"

#include "articles/FichasArticulos.h"
#include "common/FormatoValores.h"
#include "printformats/DisenadorPrueba.h"
#include "records/Fichas.h"
#include "support/EmpresaPrueba.h"
#include "support/FicheroOcupado.h"
#include "support/OtraCopia.h"
#include "support/QtPrinters.h"
#include "treasury/FichasTesoreria.h"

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
    const char* cambioAjeno; // SET clause of another copy's change of the record
    // the fields of the record another copy stores under its code besides the key and `campo`, and their values
    const char* camposSustituta;
    const char* valoresSustituta;
    const char* nombre;   // "la ficha 2 de Clientes"
    bool formato = false; // the print-format designer, whose elements belong to the record
};

// The record each window opens on is the last row of its table, which the file gives again to the next row stored, the
// print format's apart: the first, whose code another copy stores again in a row of its own.
const Ficha kFichas[] = {
    {"a customer", "Clientes", "Codigo", "2", "1", "9", 1, "Razon Social", "[Telefono 1]='600111222'", "", "",
     "la ficha 2 de Clientes"},
    // the till sells one while the article is shown: its stock changes
    {"an article", "Articulos", "Referencia", "A2", "A1", "A9", 1, "Descripcion", "[Stock]=[Stock]-1", "", "",
     "la ficha A2 de Artículos"},
    {"a customer's receipt", "Recibos de Clientes", "Numero Recibo", "2", "1", "9", 10, "Descripcion",
     "[Estado]='Pagado'", ", [Vencimiento]", ", #03/05/2024#", "la ficha 2 de Recibos de Clientes"},
    // the designer opens on the first format
    {"a print format", "Formatos Impresion Documentos", "Codigo", "1", "2", "9", 1, "Descripcion", "[Alto]=12",
     ", [Fichero]", ", 'Albaranes de Venta'", "la ficha 1 de Formatos de Impresión de Documentos", true},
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
    Cambiada,            // changes a field of it
    DependienteCambiado, // changes a row that belongs to it
    Eliminada,           // deletes it
    OtraCambiada         // changes only another record
};

// What B does, and what it is to A's save or deletion: the record gone, changed, or neither.
const struct
{
    const char* que;
    Que caso;
    CambioAjeno cambio;
} kCasos[] = {
    {"B deletes it and stores another under its code", Que::Sustituida, CambioAjeno::Cambiado},
    {"B changes it", Que::Cambiada, CambioAjeno::Cambiado},
    {"B changes a row that belongs to it", Que::DependienteCambiado, CambioAjeno::Cambiado},
    {"B deletes it", Que::Eliminada, CambioAjeno::Eliminado},
    // where the file gives its row to the new one, A's save would take that record for its own
    {"B deletes it and stores another record", Que::OtraEnSuLugar, CambioAjeno::Eliminado},
    {"B changes only another record", Que::OtraCambiada, CambioAjeno::Ninguno},
};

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

} // namespace

// B deletes the record A shows and stores another under its code, changes it (or one of the rows that belong to it),
// deletes it, or changes only another record. In a customer's, an article's, a receipt's and a print format's window
// A's save sees it inside its transaction: refused with a message that names the record and says what happened,
// nothing written (the tables as B left them), A's edit still on screen; A's cancel then shows the record as stored
// (gone: the last one), and its next save stores. An unchanged record is stored, and A's own second save stores too.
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
                const bool rechazado = k.cambio != CambioAjeno::Ninguno;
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
                    EXPECT_EQ(guardado(f, f.otro, campo), "de B");
                    // the window's own save is no other copy's: its second one stores too
                    a->vista->escribir(f.caja, QStringLiteral("de A otra vez"));
                    EXPECT_TRUE(a->c.guardar_registro());
                    NadaDicho();
                    EXPECT_EQ(guardado(f, f.mostrado, campo), "de A otra vez");
                    continue;
                }
                const QString hecho = k.cambio == CambioAjeno::Eliminado ? "eliminado" : "cambiado o sustituido";
                EXPECT_EQ(Respuestas::textos(),
                          QStringList{"Otro usuario u otra ventana ha " + hecho + " " + QString::fromUtf8(f.nombre) +
                                      " desde que se mostró: no se ha guardado nada. Sus cambios siguen en pantalla."});
                Respuestas::limpiar();
                const QStringList despues = volcado(f);
                if (!alEsperar) {
                    EXPECT_EQ(despues, antes);
                }
                EXPECT_FALSE(despues.join('\n').contains("de A"));
                const bool eliminada = k.cambio == CambioAjeno::Eliminado;
                EXPECT_EQ(guardado(f, f.mostrado, campo), k.caso == Que::Sustituida ? "de B"
                                                          : eliminada               ? "<ninguno>"
                                                                                    : texto);
                EXPECT_EQ(guardado(f, f.nueva, campo), k.caso == Que::OtraEnSuLugar ? "de B" : "<ninguno>");
                if (f.formato) {
                    const QStringList quedan = k.caso == Que::DependienteCambiado ? QStringList{"Numero", "Total"}
                                               : k.caso == Que::Cambiada          ? QStringList{"Numero", "Fecha"}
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

// A Yes to the save question of a move, a new record or a close whose save is refused because B changed the record
// stops the command that asked: the window stays on the record with A's edit, and nothing is written.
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
        otra.orden("sql UPDATE [Clientes] SET [Telefono 1]='600111222' WHERE [Codigo]=2");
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
