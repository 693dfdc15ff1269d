#include "utilities/ModificacionMasiva.h"

#include "articles/FichasArticulos.h"
#include "calculations/ApoyoCalculos.h"
#include "common/FormatoValores.h"
#include "common/LimiteCampo.h"
#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Lectura.h"
#include "platform/text/TextoDecimal.h"
#include "records/Fichas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>

namespace utilidades {

namespace {

constexpr int kErrTipos = 13;
constexpr int kErrDivisionCero = 11;
const QString kPrecio = QStringLiteral("Precio");
const QString kUltimoPrecio = QStringLiteral("Ultimo Precio Compra");

db::TableDef Definicion(db::Database& bd, const QString& tabla)
{
    const auto def = bd.tableDef(tabla);
    if (!def)
        db::Lanzar(db::ErrTablaNoExiste, tabla);
    return *def;
}

bool EsNumerico(db::TipoCampo t)
{
    return t == db::TipoCampo::Integer || t == db::TipoCampo::Long || t == db::TipoCampo::Single ||
           t == db::TipoCampo::Double;
}

bool SoloPrecios(int32_t modelo)
{
    return modelo == ModeloTarifas || modelo == ModeloCompuestos || modelo == ModeloEuros || modelo == ModeloBeneficio;
}

// A typed number as the program reads it ("1.234,5"); nothing for an empty text or one that is no number.
std::optional<double> Numero(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    try {
        return db::Variant(texto).toDouble();
    } catch (const ErrorJurn&) {
        return std::nullopt;
    }
}

// The caption of an operation without its colon, as the messages name it.
QString NombreOperacion(OperacionModificar o)
{
    switch (o) {
    case OperacionModificar::AumentaPorcentaje:
        return QStringLiteral("Aumenta un Porcentaje");
    case OperacionModificar::AumentaFijo:
        return QStringLiteral("Aumenta un Valor Fijo");
    case OperacionModificar::DisminuyePorcentaje:
        return QStringLiteral("Disminuye un Porcentaje");
    case OperacionModificar::DisminuyeFijo:
        return QStringLiteral("Disminuye un Valor Fijo");
    case OperacionModificar::EstableceFijo:
        return QStringLiteral("Se establece en un valor fijo");
    case OperacionModificar::Funcion:
        return QStringLiteral("Función");
    }
    return {};
}

double Operando(const PeticionModificar& p)
{
    const auto v = Numero(p.valor);
    if (!v)
        throw ErrorJurn(kErrTipos, QStringLiteral("Escriba un número en «%1»").arg(NombreOperacion(p.operacion)));
    return *v;
}

void ComprobarCampo(const QStringList& lista, const QString& campo, const QString& tabla)
{
    if (!lista.contains(campo))
        db::Lanzar(db::ErrCampoNoExiste, tabla + QStringLiteral(".") + campo);
}

// A bound of a range as a value of the field's kind: the text for a text field, the date or the number it holds
// (at the field's own precision) for the others.
db::Variant Limite(const db::FieldDef& campo, const QString& texto)
{
    if (campo.tipo == db::TipoCampo::Text || campo.tipo == db::TipoCampo::Memo)
        return db::Variant(texto);
    const auto falta = [&] {
        return ErrorJurn(kErrTipos,
                         QStringLiteral("Escriba los dos límites de la selección de «%1» como %2")
                             .arg(campo.nombre, campo.tipo == db::TipoCampo::Date ? QStringLiteral("fechas")
                                                                                  : QStringLiteral("números")));
    };
    if (texto.trimmed().isEmpty())
        throw falta();
    if (campo.tipo == db::TipoCampo::Date) {
        try {
            return ValFecha(texto);
        } catch (const ErrorJurn&) {
            throw falta();
        }
    }
    const auto n = Numero(texto);
    if (!n)
        throw falta();
    return LimiteDeCampo(*n, campo.tipo);
}

QString Patron(ComparacionBusqueda c, const QString& texto)
{
    switch (c) {
    case ComparacionBusqueda::EmpiezaPor:
        return texto + u'*';
    case ComparacionBusqueda::TerminaPor:
        return u'*' + texto;
    case ComparacionBusqueda::Contiene:
        break;
    }
    return u'*' + texto + u'*';
}

// A figure of the change as its decimal digits give it: its value and the decimals those digits reach, so that a
// result can be put back on the decimals of its figures (6.361,572 less all of itself is 0; in binary arithmetic it is
// 9,09E-13). Without a last decimal (a quotient) the result is what the arithmetic gives.
struct Cifra
{
    static constexpr int kSinUltimoDecimal = std::numeric_limits<int>::max() / 4;
    double valor = 0;
    int decimales = 0;
};

// The decimals the digits of a decimal reach: 6361572 × 10^-3 reaches 3, 1 × 10^3 none.
int DecimalesDe(const textodecimal::Decimal& d)
{
    return std::max(0, -d.exponente);
}

// A number of fifteen figures (one typed, a Double, a whole number) and the decimals they reach.
Cifra CifraDe(double v)
{
    return {v, DecimalesDe(textodecimal::DeDouble(v, 15))};
}

// The double nearest a decimal of at most seven figures, as the program reads back the text of those figures.
double ValorDe(const textodecimal::Decimal& d)
{
    char texto[48];
    char* fin = texto;
    for (const QChar c : d.digitos)
        *fin++ = char(c.unicode());
    *fin++ = 'e';
    fin = std::to_chars(fin, texto + sizeof texto, d.exponente).ptr;
    double v = 0;
    std::from_chars(texto, fin, v);
    return d.negativo ? -v : v;
}

// A number of a record as the list and every box show it, Null as nothing: a Single by the seven figures they write
// (the decimal digits of textodecimal, a half of the seventh away from zero: 656.191,25 is 656.191,3, and the float
// nearest 1,15, just below it, is 1,15), its whole part never cut (16.777.216 is not 16.777.220); any other number as
// it is.
std::optional<Cifra> CifraMostrada(const db::Variant& v)
{
    if (v.sinValor())
        return std::nullopt;
    if (v.tipo() != db::TipoVariant::Single)
        return CifraDe(v.toDouble());
    const textodecimal::Decimal d = textodecimal::DeDouble(v.toDouble(), 7);
    // from 10^7 a Single is a whole number, and it is shown whole
    return Cifra{std::fabs(v.toSingle()) >= 1e7f ? v.toDouble() : ValorDe(d), DecimalesDe(d)};
}

// The operations of the change on the decimals of their figures.
Cifra Suma(Cifra a, Cifra b)
{
    return {a.valor + b.valor, std::max(a.decimales, b.decimales)};
}

Cifra Resta(Cifra a, Cifra b)
{
    return {a.valor - b.valor, std::max(a.decimales, b.decimales)};
}

Cifra Producto(Cifra a, Cifra b)
{
    return {a.valor * b.valor, a.decimales + b.decimales};
}

Cifra Cociente(Cifra a, Cifra b)
{
    return {a.valor / b.valor, Cifra::kSinUltimoDecimal};
}

// p % of x: p × x / 100.
Cifra Porcentaje(Cifra p, Cifra x)
{
    const Cifra producto = Producto(p, x);
    return {producto.valor / 100.0, producto.decimales + 2};
}

// A result at the decimals of its figures: the decimal nearest the binary result with no further decimals, which the
// binary arithmetic misses by a trifle of its last decimal while its figures together span no more than the fifteen a
// double keeps (a box takes fourteen characters), so that the residue goes; 0 never carries a sign. Past those fifteen
// figures, the result as the arithmetic gives it.
double EnSusDecimales(Cifra c)
{
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (c.decimales >= int(std::size(kPotencias)) || !std::isfinite(c.valor))
        return c.valor;
    const double escala = kPotencias[c.decimales];
    const double unidades = c.valor * escala;
    if (!(std::fabs(unidades) < 1e15))
        return c.valor;
    const double r = std::round(unidades) / escala; // both exact: the quotient is the double nearest the decimal
    return r == 0 ? 0.0 : r;
}

// Whether a field of a master is one its record window shows in an amount box (AlSalir::Importe): a price, which a
// bulk change keeps to the limit that box keeps.
bool EsCampoImporte(const QString& tabla, const QString& campo)
{
    fichas::DescriptorFicha d;
    if (tabla.compare(QStringLiteral("Articulos"), Qt::CaseInsensitive) == 0)
        d = articulos::DescriptorArticulos();
    else if (tabla.compare(QStringLiteral("Clientes"), Qt::CaseInsensitive) == 0)
        d = fichas::DescriptorClientes();
    else if (tabla.compare(QStringLiteral("Proveedores"), Qt::CaseInsensitive) == 0)
        d = fichas::DescriptorProveedores();
    return std::any_of(d.campos.begin(), d.campos.end(), [&](const fichas::CampoFicha& c) {
        return c.alSalir == fichas::AlSalir::Importe && c.campo.compare(campo, Qt::CaseInsensitive) == 0;
    });
}

// The value as the field stores it, so that the list shows what was written.
db::Variant ComoCampo(db::TipoCampo tipo, double v)
{
    switch (tipo) {
    case db::TipoCampo::Integer:
        return db::Variant(db::Variant(v).toInteger());
    case db::TipoCampo::Long:
        return db::Variant(db::Variant(v).toLong());
    case db::TipoCampo::Single:
        return db::Variant(db::Variant(v).toSingle());
    default:
        return db::Variant(v);
    }
}

// The columns one run reads, each once, by position.
class Columnas
{
public:
    int anadir(const QString& nombre)
    {
        for (int i = 0; i < nombres_.size(); ++i)
            if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0)
                return i;
        nombres_ << nombre;
        return int(nombres_.size() - 1);
    }
    QString lista() const
    {
        QStringList l;
        for (const QString& n : nombres_)
            l << db::Database::quoteIdentifier(n);
        return l.join(QStringLiteral(", "));
    }

private:
    QStringList nombres_;
};

// One run: the query of the selected records and the computation of each one's new value.
class Ejecucion
{
public:
    Ejecucion(db::Database& bd, const PeticionModificar& p) : bd_(bd), p_(p), def_(Definicion(bd, p.tabla))
    {
        tipoCampo_ = def_.campo(p.campo)->tipo;
        importe_ = EsCampoImporte(p.tabla, p.campo);
        // Each record is written by the rowid read with it, inside the run's transaction: no second search of
        // the key's index, and no other copy can change the rows between the reading and the writes.
        fila_ = col_.anadir(QStringLiteral("rowid"));
        primero_ = col_.anadir(def_.campos.at(0).nombre);
        segundo_ = col_.anadir(def_.campos.at(def_.campos.size() > 1 ? 1 : 0).nombre);
        campo_ = col_.anadir(p.campo);
        ajusta_ = ModoAjusta(p.modelo) && p.ajustar;
        if (!ajusta_ && p.operacion == OperacionModificar::Funcion)
            funcion_ = col_.anadir(p.campoFuncion);
        if (ajusta_ && p.modelo == ModeloBeneficio) {
            ultimo_ = col_.anadir(kUltimoPrecio);
            beneficio_ = col_.anadir(QStringLiteral("Beneficio ") + p.campo);
        }
        if (ajusta_ && p.modelo == ModeloCompuestos)
            referencia_ = col_.anadir(QStringLiteral("Referencia"));
        if (!ajusta_ && p.operacion != OperacionModificar::EstableceFijo)
            operando_ = CifraDe(Operando(p));
        escritura_ = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                         .arg(db::Database::quoteIdentifier(p.tabla), db::Database::quoteIdentifier(p.campo));
    }

    // The query of the selected records, ordered by the table's first field, with its bound values in `valores`.
    QString consulta(std::vector<db::Variant>& valores) const
    {
        QStringList condiciones;
        if (p_.seleccion == SeleccionModificar::Rangos) {
            for (const RangoModificar& r : p_.rangos) {
                const db::FieldDef* f = def_.campo(r.campo);
                condiciones << db::Database::quoteIdentifier(r.campo) + QStringLiteral(" BETWEEN ? AND ?");
                valores.push_back(Limite(*f, r.desde));
                valores.push_back(Limite(*f, r.hasta));
            }
        } else if (p_.seleccion == SeleccionModificar::Busqueda) {
            condiciones << db::Database::quoteIdentifier(p_.campoBusqueda) + QStringLiteral(" LIKE ?");
            valores.emplace_back(Patron(p_.comparacion, p_.textoBusqueda));
        }
        if (p_.modelo == ModeloCompuestos) {
            condiciones << QStringLiteral("[Compuesto] = ?");
            valores.emplace_back(true);
        }
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(col_.lista(), db::Database::quoteIdentifier(p_.tabla));
        if (!condiciones.isEmpty())
            sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + db::Database::quoteIdentifier(def_.campos.at(0).nombre);
        return sql;
    }

    // The current record of the reading: its new value worked out and its four cells listed in `r`, in its rows, or,
    // for an amount beyond the limit, in its refusals; its write waits for the end of the reading (escribir).
    void leer(const db::Lectura& rs, ResultadoModificar& r)
    {
        const db::Variant antes = rs.campo(campo_);
        Nuevo nuevo = valorNuevo(rs, antes);
        std::array<QString, 4> celdas{Formato(rs.campo(primero_)), Formato(rs.campo(segundo_)), Formato(antes),
                                      nuevo.texto};
        if (nuevo.rechazado) {
            r.rechazados.push_back(std::move(celdas));
            escrituras_.emplace_back();
            return;
        }
        r.filas.push_back(std::move(celdas));
        escrituras_.push_back({rs.campo(fila_), std::move(nuevo.valor)});
    }

    // The records read so far.
    size_t leidos() const { return escrituras_.size(); }

    // Writes each record read its new value (a refused one stays as it was), in the order read, `progreso` receiving
    // the percent position after each.
    void escribir(const std::function<void(int)>& progreso)
    {
        const auto total = qint64(escrituras_.size());
        qint64 hechos = 0;
        for (const Escritura& e : escrituras_) {
            if (e.fila.tipo() != db::TipoVariant::Empty)
                bd_.execute(escritura_, {e.valor, e.fila});
            if (progreso)
                progreso(int(100 * ++hechos / total));
        }
    }

private:
    // A record's new value by the rowid read with it; a refused record has none (an Empty rowid).
    struct Escritura
    {
        db::Variant fila;
        db::Variant valor;
    };

    // A record's new value and its text in the list.
    struct Nuevo
    {
        db::Variant valor;
        QString texto;
        bool rechazado = false; // an amount beyond the limit: `texto` is the figure it would have been
    };

    Nuevo valorNuevo(const db::Lectura& rs, const db::Variant& antes)
    {
        const bool fijo = !ajusta_ && p_.operacion == OperacionModificar::EstableceFijo;
        // a price is kept as a price box keeps it: a fixed one as typed, rounded once (it was checked against the
        // limit before the run), a worked-out one rounded once to what it is written to
        if (fijo && importe_)
            return Importe(ValTecleadoDoble(p_.valor), false);
        if (fijo)
            return Tal(db::Variant(p_.valor));
        const std::optional<double> v = calcular(rs, antes);
        if (!v)
            return Tal(db::Variant::null());
        const bool redondear = p_.redondear || ajusta_ || ModoEuros(p_.modelo);
        if (importe_)
            return Importe(*v, redondear);
        if (redondear)
            return Tal(db::Variant(Formato(db::Variant(*v), FormatoEuros)));
        return Tal(ComoCampo(tipoCampo_, *v));
    }

    static Nuevo Tal(const db::Variant& valor) { return {valor, Formato(valor)}; }

    // An amount rounded once (to the money decimals when `redondear`, as a price box shows it otherwise) and refused
    // beyond the limit every amount box keeps.
    static Nuevo Importe(double v, bool redondear)
    {
        const float guardado = redondear ? RedondeoTecleado(v, FormatoEuros) : RedondeoTecleado(v);
        if (!calculos::ImporteEnLimite(guardado))
            return {db::Variant(), Formato(db::Variant(v), FormatoEuros), true};
        const db::Variant valor(guardado);
        return {valor, redondear ? Formato(valor, FormatoEuros) : Formato(valor)};
    }

    // The new value at the decimals of the figures it comes from.
    std::optional<double> calcular(const db::Lectura& rs, const db::Variant& antes)
    {
        const std::optional<Cifra> c = resultado(rs, antes);
        if (!c)
            return std::nullopt;
        return EnSusDecimales(*c);
    }

    std::optional<Cifra> resultado(const db::Lectura& rs, const db::Variant& antes)
    {
        if (ajusta_ && p_.modelo == ModeloCompuestos)
            return sumaComponentes(rs.campo(referencia_));
        if (ajusta_) {
            const auto u = CifraMostrada(rs.campo(ultimo_));
            const auto b = CifraMostrada(rs.campo(beneficio_));
            if (!u || !b)
                return std::nullopt;
            return Suma(*u, Porcentaje(*b, *u));
        }
        if (p_.operacion == OperacionModificar::Funcion) {
            const auto f = CifraMostrada(rs.campo(funcion_));
            if (!f)
                return std::nullopt;
            if (p_.operador == u"-")
                return Resta(*f, operando_);
            if (p_.operador == u"*")
                return Producto(*f, operando_);
            if (p_.operador == u"/")
                return Cociente(*f, operando_);
            return Suma(*f, operando_);
        }
        const auto viejo = CifraMostrada(antes);
        if (!viejo)
            return std::nullopt;
        switch (p_.operacion) {
        case OperacionModificar::AumentaPorcentaje:
            return Suma(*viejo, Porcentaje(operando_, *viejo));
        case OperacionModificar::AumentaFijo:
            return Suma(*viejo, operando_);
        case OperacionModificar::DisminuyePorcentaje:
            return Resta(*viejo, Porcentaje(operando_, *viejo));
        case OperacionModificar::DisminuyeFijo:
            return Resta(*viejo, operando_);
        default:
            return viejo;
        }
    }

    // The sum the engine computes of a composite article's components, read back as the single-precision
    // number its text shows; 0 without components.
    Cifra sumaComponentes(const db::Variant& referencia)
    {
        db::Recordset s = bd_.openRecordset(QStringLiteral("SELECT Sum([Cantidad]*[Precio]) AS SumaComponentes FROM "
                                                           "[Articulos Compuestos] WHERE [Articulo] = ?"),
                                            db::TipoRecordset::Snapshot, {referencia});
        const db::Variant suma = s.eof() ? db::Variant() : s.field(QStringLiteral("SumaComponentes"));
        s.close();
        return *CifraMostrada(db::Variant(ValSimple(Formato(suma))));
    }

    db::Database& bd_;
    const PeticionModificar& p_;
    db::TableDef def_;
    db::TipoCampo tipoCampo_ = db::TipoCampo::Double;
    Columnas col_;
    int fila_ = 0, primero_ = 0, segundo_ = 0, campo_ = 0, funcion_ = -1, ultimo_ = -1, beneficio_ = -1,
        referencia_ = -1;
    bool ajusta_ = false;
    bool importe_ = false; // the field is an amount: kept to the limit
    Cifra operando_;
    QString escritura_;
    // one per record read, in its order; a deque, so that a long selection is never moved as it grows
    std::deque<Escritura> escrituras_;
};

} // namespace

QString TituloModificar(const QString& tabla, int32_t modelo)
{
    switch (modelo) {
    case ModeloTarifas:
        return QStringLiteral("Modificar Tarifas de Precios de Artículos");
    case ModeloCompuestos:
        return QStringLiteral("Ajustar Precios de Artículos Compuestos según componentes");
    case ModeloEuros:
        return QStringLiteral("Actualizar Precios de Artículos a Euros");
    case ModeloComponentesEuros:
        return QStringLiteral("Actualizar Precios componentes de de Artículos a Euros");
    case ModeloBeneficio:
        return QStringLiteral("Ajustar Precios de Artículos según Beneficio");
    default:
        return QStringLiteral("Modificación de ") + tabla;
    }
}

bool ModoAjusta(int32_t modelo)
{
    return modelo == ModeloCompuestos || modelo == ModeloBeneficio;
}

bool ModoEuros(int32_t modelo)
{
    return modelo == ModeloEuros || modelo == ModeloComponentesEuros;
}

QStringList CamposTabla(db::Database& bd, const QString& tabla)
{
    QStringList campos;
    for (const db::FieldDef& f : Definicion(bd, tabla).campos)
        campos << f.nombre;
    return campos;
}

QHash<QString, db::TipoCampo> TiposCampos(db::Database& bd, const QString& tabla)
{
    QHash<QString, db::TipoCampo> tipos;
    for (const db::FieldDef& f : Definicion(bd, tabla).campos)
        tipos.insert(f.nombre, f.tipo);
    return tipos;
}

QStringList CamposModificables(db::Database& bd, const QString& tabla, int32_t modelo)
{
    const db::TableDef def = Definicion(bd, tabla);
    QStringList campos;
    for (size_t i = 1; i < def.campos.size(); ++i) {
        const db::FieldDef& f = def.campos[i];
        if (EsNumerico(f.tipo) && (!SoloPrecios(modelo) || f.nombre.startsWith(QStringLiteral("PVP"))))
            campos << f.nombre;
    }
    return campos;
}

std::array<ColumnaModificar, 4> ColumnasModificar(db::Database& bd, const QString& tabla, const QString& campo)
{
    const db::TableDef def = Definicion(bd, tabla);
    const auto columna = [&def](size_t i) {
        const db::FieldDef& f = def.campos.at(std::min(i, def.campos.size() - 1));
        const bool texto = f.tipo == db::TipoCampo::Text || f.tipo == db::TipoCampo::Memo ||
                           f.tipo == db::TipoCampo::Date || f.nombre == QStringLiteral("Codigo") ||
                           f.nombre == QStringLiteral("Numero") || f.nombre == QStringLiteral("Numero Ingreso");
        return ColumnaModificar{f.nombre, texto};
    };
    return {columna(0), columna(1), ColumnaModificar{campo + QStringLiteral(" (Antes)"), true},
            ColumnaModificar{QStringLiteral("(Despues)"), true}};
}

void ComprobarModificar(db::Database& bd, const PeticionModificar& p)
{
    const QStringList todos = CamposTabla(bd, p.tabla);
    const QStringList modificables = CamposModificables(bd, p.tabla, p.modelo);
    ComprobarCampo(modificables, p.campo, p.tabla);
    if (!(ModoAjusta(p.modelo) && p.ajustar)) {
        if (p.operacion == OperacionModificar::Funcion) {
            ComprobarCampo(modificables, p.campoFuncion, p.tabla);
            if (!QStringList{"+", "-", "*", "/"}.contains(p.operador))
                throw ErrorJurn(5, QStringLiteral("El operador «%1» no es válido").arg(p.operador));
        }
        const double x = Operando(p);
        if (p.operacion == OperacionModificar::Funcion && p.operador == u"/" && x == 0)
            throw ErrorJurn(kErrDivisionCero, QStringLiteral("División por cero: el valor de «Función» es 0"));
        // a price set to the figure typed is refused as its box refuses it
        if (p.operacion == OperacionModificar::EstableceFijo && EsCampoImporte(p.tabla, p.campo) &&
            !calculos::TecleadoEnLimite(p.valor))
            calculos::RechazarImporte();
    }
    const db::TableDef def = Definicion(bd, p.tabla);
    if (p.seleccion == SeleccionModificar::Rangos) {
        for (const RangoModificar& r : p.rangos) {
            ComprobarCampo(todos, r.campo, p.tabla);
            Limite(*def.campo(r.campo), r.desde);
            Limite(*def.campo(r.campo), r.hasta);
        }
    } else if (p.seleccion == SeleccionModificar::Busqueda) {
        ComprobarCampo(todos, p.campoBusqueda, p.tabla);
    }
    if (p.modelo == ModeloComponentesEuros && p.campo != kPrecio)
        db::Lanzar(db::ErrCampoNoExiste, p.tabla + QStringLiteral(".") + kPrecio);
}

ResultadoModificar ModificarRegistros(db::Database& bd, const PeticionModificar& p,
                                      const std::function<void(int)>& progreso)
{
    ComprobarModificar(bd, p);
    ResultadoModificar r;
    r.columnas = ColumnasModificar(bd, p.tabla, p.campo);
    Ejecucion e(bd, p);
    db::Transaccion t(bd);
    {
        // the selection read whole before anything of it is written, so that no write can change what it gives
        std::vector<db::Variant> valores;
        const QString sql = e.consulta(valores);
        for (db::Lectura rs(bd, sql, valores); rs.siguiente();)
            e.leer(rs, r);
    }
    r.registros = long(e.leidos());
    e.escribir(progreso);
    t.commit();
    return r;
}

QString AvisoRechazados(const ResultadoModificar& r, const QString& campo)
{
    const auto n = qsizetype(r.rechazados.size());
    if (n == 0)
        return QString();
    QString texto = QStringLiteral("«%1» no se ha modificado en %2 %3: un importe no puede pasar de %4.")
                        .arg(campo)
                        .arg(n)
                        .arg(n == 1 ? QStringLiteral("registro") : QStringLiteral("registros"),
                             Formato(db::Variant(calculos::ImporteMaximo()), FormatoEuros));
    constexpr qsizetype kNombrados = 10;
    for (qsizetype i = 0; i < std::min(n, kNombrados); ++i) {
        const auto& c = r.rechazados[size_t(i)];
        texto += QStringLiteral("\n%1 %2: %3").arg(c[0], c[1], c[3]);
    }
    if (n > kNombrados)
        texto += QStringLiteral("\ny %1 más.").arg(n - kNombrados);
    return texto;
}

} // namespace utilidades
