#pragma once

#include "common/DatosLista.h"
#include "common/ModeloLista.h"
#include "platform/db/CeldasSql.h"
#include "listings/ConsultaListado.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace db {
class Lectura;
}

// One run of a listing: its columns (the fields of the query, then the total columns, then the statistic
// columns), its rows, their sums and their count. The rows are read as they are asked for, so that the first page
// is at hand while the rest is still to be read. Each record's values are kept as the run read them: what the
// list shows, sorts, prints and exports is what the run read, whatever happens to the file afterwards, and the
// sums always add up the rows shown. A cell that needs the file (a code's name) or a computation is made when its
// record is read; the others are formatted from the kept values when they are asked for. Every row read counts
// in the widths of the columns.
//
// The run reads the company file and writes nothing. A failure (a query or a statistic the engine refuses, a
// shown date that is no date, a file another copy holds too long) raises ErrorJurn from the read that met it.
namespace listados {

class MedidaTextos;

struct ColumnaEjecucion
{
    enum class Clase
    {
        Campo,
        Total,
        Estadistica
    };
    QString nombre;
    Clase clase = Clase::Campo;
    QString tipo; // the kind of a statistic column
    bool derecha = false;
    bool sumada = false;
};

class EjecucionListado final : public FuenteFilas
{
public:
    // Opens the query of `consulta` (built for `p`, not refused).
    EjecucionListado(const PeticionListado& p, const ConsultaListado& consulta);
    ~EjecucionListado() override;

    const std::vector<ColumnaEjecucion>& columnasEjecucion() const { return columnas_; }
    // The columns as the list shows them (widths left to the window).
    QList<ColumnaLista> columnas() const;
    // The column of the order field, which shows the ascending arrow; -1 when it is not listed or in a ranking.
    int columnaOrden() const { return columnaOrden_; }
    // The column a ranking sorts by, descending; -1 when none.
    int columnaRanking() const { return columnaRanking_; }

    // Reads up to `registros` more records (all of them when negative); false once the last one is read.
    bool leer(long registros = -1);
    bool terminada() const { return terminada_; }
    long registrosLeidos() const { return leidos_; }
    // The records the query reads, counted once when first asked.
    long totalRegistros();

    int numeroFilas() const override { return filas_; }
    QString texto(int fila, int columna) const override;
    // The width of a column in twips: its widest text so far (the caption or a cell of the rows read), measured in
    // the request's font, plus half a centimetre.
    double anchoTwips(int columna) const;

    // The count label: the listed name, " listados: " and the rows listed.
    QString textoListados() const;
    // The two rows of the sums list: fifteen "-" under each summed column, then each sum; no row when no column
    // is summed.
    QList<QStringList> filasSumas() const;
    double suma(int columna) const { return sumas_[size_t(columna)]; }

    // How the width of a field column follows its values.
    enum class Medida
    {
        Texto,    // the text shown is the stored one: each is measured as it is read
        Extremos, // digits, signs and separators of a number, a date or Si/No: its widest text is that of its
                  // smallest or largest value (the digits of the fonts of lists are all as wide)
        Guardada  // made when read (a code's name, a time, a number in its general form) and kept
    };

private:
    void prepararColumnas(const ConsultaListado& consulta);
    bool leerRegistro();
    bool calcular(const db::Variant& clave, QStringList& textos, std::vector<double>& valores);
    bool cumpleFila3(const ColumnaEjecucion& c, double valor, const QString& texto) const;
    QString textoCampo(int columna, const db::Variant& valor) const;
    void anotarCampo(int columna, size_t celda);

    struct MedidaCampo
    {
        Medida medida = Medida::Guardada;
        int guardada = -1; // the place of its texts among those kept of each row
        std::optional<size_t> menor, mayor; // the cells of its smallest and largest value, by Orden
        double ordenMenor = 0, ordenMayor = 0;
    };

    PeticionListado p_;
    QString sqlCuenta_;
    std::vector<db::Variant> parametros_;
    std::unique_ptr<db::Lectura> lectura_;
    std::vector<ColumnaEjecucion> columnas_;
    std::vector<std::optional<db::TipoCampo>> tipos_; // of the field columns
    int campos_ = 0;
    int columnaRiesgo_ = -1;
    int columnaNif_ = -1; // the party of the invoice books, shown with its tax number
    int columnaOrden_ = -1;
    int columnaRanking_ = -1;
    bool ticketsTabla_ = false;
    db::CeldasSql celdas_;        // the values of the rows listed, as read
    std::vector<size_t> lugares_; // of each row's first value in celdas_
    std::vector<MedidaCampo> medidas_; // of the field columns
    int guardadas_ = 0;                // field columns whose texts are kept
    QStringList textos_;               // the kept texts: those field columns, then the computed ones, row after row
    int filas_ = 0;
    std::unique_ptr<MedidaTextos> medida_;
    std::vector<double> anchosCm_; // of each column, without the half centimetre
    std::vector<double> sumas_;
    long leidos_ = 0;
    std::optional<long> total_;
    bool terminada_ = false;
};

} // namespace listados
