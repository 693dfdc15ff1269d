#include "platform/db/PlanEscritura.h"

#include <QStringList>

#include <algorithm>

namespace db {

namespace {

bool GuardaTexto(const CampoEscrito& campo)
{
    return !campo || campo->tipo == TipoCampo::Text || campo->tipo == TipoCampo::Memo;
}

// The engine's conversion of `valor` to the field's kind. Put together piece by piece: a value is SQL that may
// hold "%1" in a literal, which a substitution after it would take for its own.
QString Convertido(const QString& valor, const CampoEscrito& campo)
{
    if (GuardaTexto(campo))
        return valor;
    return QStringLiteral("jet_campo(") + valor + QStringLiteral(", ") + QString::number(int(campo->tipo)) +
           QStringLiteral(", ") + LiteralSql(ValorSql::deTexto(campo->nombre)) + u')';
}

// The number of a bare parameter ("?3" gives 3), or 0.
int NumeroParametro(const QString& valor)
{
    if (valor.size() < 2 || valor.at(0) != u'?')
        return 0;
    bool ok = false;
    const int n = valor.mid(1).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// How many times "?n" stands in the statement as a parameter of its own (not the start of "?12").
int Apariciones(const QString& sql, int n)
{
    const QString marca = u'?' + QString::number(n);
    int veces = 0;
    for (qsizetype i = sql.indexOf(marca); i >= 0; i = sql.indexOf(marca, i + 1)) {
        const qsizetype fin = i + marca.size();
        if (fin >= sql.size() || !sql.at(fin).isDigit())
            ++veces;
    }
    return veces;
}

// A field as the conversion of a bound value checks it: Null is refused by the engine's NOT NULL, not here.
FieldDef ParaParametro(FieldDef f)
{
    f.requerido = false;
    return f;
}

} // namespace

PlanEscritura PlanearEscritura(const SqlTraducido& t, const std::vector<CampoEscrito>& campos)
{
    PlanEscritura plan;
    plan.sql = t.sql;
    const EscrituraSql& e = *t.escritura;
    if (std::all_of(campos.begin(), campos.end(), GuardaTexto))
        return plan;
    QStringList valores;
    if (!e.consulta.isEmpty()) {
        // The rows of the SELECT are read by position: a CTE names its columns whatever the SELECT calls them.
        QStringList columnas;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            columnas << QStringLiteral("c%1").arg(i + 1);
            valores << Convertido(columnas.back(), campos[i]);
        }
        plan.sql = QStringLiteral("WITH jurn_origen(") + columnas.join(QStringLiteral(", ")) +
                   QStringLiteral(") AS (") + e.consulta + QStringLiteral(") ") + e.cabecera +
                   QStringLiteral(" SELECT ") + valores.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM jurn_origen");
        return plan;
    }
    for (qsizetype i = 0; i < e.valores.size(); ++i) {
        const CampoEscrito campo = std::size_t(i) < campos.size() ? campos[std::size_t(i)] : CampoEscrito();
        const int n = NumeroParametro(e.valores[i]);
        if (!GuardaTexto(campo) && n > 0 && Apariciones(t.sql, n) == 1) {
            if (plan.parametros.size() < std::size_t(n))
                plan.parametros.resize(std::size_t(n));
            plan.parametros[std::size_t(n - 1)] = ParaParametro(*campo);
            valores << e.valores[i];
        } else {
            valores << Convertido(e.valores[i], campo);
        }
    }
    plan.sql = ComponerEscritura(e, valores);
    return plan;
}

std::vector<ValorSql> ValoresDePlan(const PlanEscritura& plan, const std::vector<Variant>& parametros)
{
    std::vector<ValorSql> valores;
    valores.reserve(parametros.size());
    for (std::size_t i = 0; i < parametros.size(); ++i) {
        const CampoEscrito* campo = i < plan.parametros.size() ? &plan.parametros[i] : nullptr;
        valores.push_back(campo && *campo ? ValorParaCampo(**campo, parametros[i]) : ValorParametro(parametros[i]));
    }
    return valores;
}

} // namespace db
