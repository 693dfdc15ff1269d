#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the search dialog frmBuscar lists: its columns and captions for a table, and the rows of a search. The
// dialog holds the controls; every rule of the query and of the cells is here, so that it runs without a window.
//
// The two fields the opener names come first; the tables the dialog knows add columns of their own, some of
// them computed (an article's first price with IVA, a document's total, the name behind a party's code).
namespace fichas {

enum class ModoBusqueda
{
    Empieza,  // the field starts with the text
    Contiene, // the field holds the text
    Termina   // the field ends with the text
};

struct ColumnaBusqueda
{
    QString cabecera;
    int anchoTwips = 0;
    bool derecha = false;
};

// The text of the single row a search that finds nothing lists; choosing it returns empty results.
inline const QString kNinguno = QStringLiteral("[Ninguno]");

class ModeloBusqueda
{
public:
    ModeloBusqueda(QString tabla, QString campo1, QString campo2);

    const QString& tabla() const { return tabla_; }
    const QList<ColumnaBusqueda>& columnas() const { return columnas_; }
    // The noun of the captions: the table, without "Cabecera " for document headers.
    QString nombre() const;
    QString tituloVentana() const;       // "Buscar " + noun
    QString textoOpcionBusqueda() const; // "&Búsqueda de " + noun
    // "&Todos los " + noun, or "&Todas las " when the table's name is feminine (EsMasculino).
    QString textoOpcionTodos() const;
    // How much wider the window and the list are made for this table (articles: 900), in twips.
    int ensancheTwips() const;
    // The column whose text the dialog returns in Resultado2: the second, or the letter of the phone book.
    int columnaResultado2() const;

    // A search: with `filtrar` false every row; otherwise the rows whose field `campo` matches `texto` as the
    // mode says, by the LIKE of the company file (its wildcards "*", "?", "#" and bracketed lists keep their
    // meaning; the text is bound, so that nothing of it can change the query), and with `noCompuestos` only the
    // rows whose "Compuesto" is false. Rows in the order of the first field.
    struct Consulta
    {
        bool filtrar = false;
        QString campo;
        ModoBusqueda modo = ModoBusqueda::Contiene;
        QString texto;
        bool noCompuestos = false;
    };
    // The cells of each row as shown (Formato of each field, the computed cells); the single row "[Ninguno]"
    // when nothing is found. Raises ErrorJurn when the query cannot run (a table or field that does not exist,
    // a malformed pattern such as an unclosed "[").
    QList<QStringList> filas(const Consulta& consulta) const;

    // The LIKE pattern of a search text.
    static QString Patron(ModoBusqueda modo, const QString& texto);

private:
    enum class Clase
    {
        Otra,
        Articulos,
        Terceros,
        FormasPago,
        CabeceraVentas,
        CabeceraCompras,
        Recibos,
        PagosProveedores,
        PagosDependientes,
        IngresosGastos,
        Telefonos
    };
    static Clase ClaseDe(const QString& tabla);
    QStringList camposLeidos() const;

    QString tabla_;
    QString campo1_;
    QString campo2_;
    Clase clase_;
    QList<ColumnaBusqueda> columnas_;
};

} // namespace fichas
