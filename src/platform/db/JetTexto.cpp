// The dialect's text functions: Left, Right, Mid, Len, UCase, LCase, Trim, InStr, Replace.
#include "platform/db/ColacionJurn.h"
#include "platform/db/JetArgumentos.h"

namespace db::jet {

namespace {

void Left(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    // A negative count is refused before the cast because QString::left would return the whole
    // text for it. A count beyond the end also gives the whole text.
    const sqlite3_int64 n = Entero(Numero(v[1]));
    if (n < 0)
        ArgumentoNoValido("Left");
    ResultadoTexto(c, Texto(v[0]).left(qsizetype(n)));
}

void Right(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    const sqlite3_int64 n = Entero(Numero(v[1]));
    if (n < 0)
        ArgumentoNoValido("Right");
    ResultadoTexto(c, Texto(v[0]).right(qsizetype(n)));
}

// Positions count from 1 in the dialect and from 0 in QString, hence desde - 1: Mid("abcdef", 3,
// 2) becomes mid(2, 2) and gives "cd".
void Mid(sqlite3_context* c, int n, Valor* v)
{
    NULO_SI_NULO(0);
    const sqlite3_int64 desde = Entero(Numero(v[1]));
    // Without a third argument the length is -1, which QString::mid reads as "up to the end"; so a
    // negative length is refused below only when it was passed.
    const sqlite3_int64 largo = n > 2 ? Entero(Numero(v[2])) : -1;
    if (desde < 1 || (n > 2 && largo < 0))
        ArgumentoNoValido("Mid");
    ResultadoTexto(c, Texto(v[0]).mid(qsizetype(desde - 1), qsizetype(largo)));
}

void Len(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    // Counts UTF-16 units, not the bytes of the stored UTF-8: "ñ" is 1.
    sqlite3_result_int64(c, Texto(v[0]).size());
}

void UCase(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Texto(v[0]).toUpper());
}

void LCase(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Texto(v[0]).toLower());
}

// Strips only the blank U+0020, where QString::trimmed would also take tabs and line ends. For a
// text of blanks alone i reaches j in the first loop, so the second does not run and the result is
// empty.
QString Recortar(QString s, bool izquierda, bool derecha)
{
    qsizetype i = 0, j = s.size();
    while (izquierda && i < j && s[i] == u' ')
        ++i;
    while (derecha && j > i && s[j - 1] == u' ')
        --j;
    return s.mid(i, j - i);
}

void Trim(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Recortar(Texto(v[0]), true, true));
}

void LTrim(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Recortar(Texto(v[0]), true, false));
}

void RTrim(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    ResultadoTexto(c, Recortar(Texto(v[0]), false, true));
}

// InStr([start,] text, sought): the 1-based place of `sought`, compared as the collation compares letters.
void InStr(sqlite3_context* c, int n, Valor* v)
{
    // The optional start comes first, so it shifts the other two arguments by one place.
    const int base = n == 3 ? 1 : 0;
    sqlite3_int64 desde = 1;
    if (n == 3) {
        if (EsNulo(v[0]))
            Lanzar(ErrUsoNoValidoNull);
        desde = Entero(Numero(v[0]));
        if (desde < 1)
            ArgumentoNoValido("InStr");
    }
    if (EsNulo(v[base]) || EsNulo(v[base + 1])) {
        sqlite3_result_null(c);
        return;
    }
    const QString texto = Texto(v[base]);
    const QString buscado = Texto(v[base + 1]);
    // Tested before the empty `sought`, so an empty text gives 0 even when nothing is sought in
    // it.
    if (desde > texto.size()) {
        sqlite3_result_int(c, 0);
        return;
    }
    if (buscado.isEmpty()) {
        sqlite3_result_int64(c, desde);
        return;
    }
    // InStr(3, "abcabc", "b") starts at i = 2, passes over the "b" at index 1, matches at i = 4
    // and returns 5: the place counts from the start of the text, not from `desde`.
    for (qsizetype i = qsizetype(desde - 1); i + buscado.size() <= texto.size(); ++i) {
        qsizetype k = 0;
        while (k < buscado.size() && colacion::Peso(texto[i + k].unicode()) == colacion::Peso(buscado[k].unicode()))
            ++k;
        if (k == buscado.size()) {
            sqlite3_result_int64(c, i + 1);
            return;
        }
    }
    sqlite3_result_int(c, 0);
}

void Replace(sqlite3_context* c, int, Valor* v)
{
    NULO_SI_NULO(0);
    QString s = Texto(v[0]);
    const QString buscado = Texto(v[1]);
    // QString::replace with an empty text to find would insert the replacement around every
    // character; here the text stays as it was.
    if (!buscado.isEmpty())
        s.replace(buscado, Texto(v[2]));
    ResultadoTexto(c, s);
}

} // namespace

std::span<const FuncionSql> FuncionesTexto()
{
    // Static, because the span returned points into it. The functions index v without checking how
    // many values came, so the least and greatest counts given here must agree with what each one
    // reads.
    static const FuncionSql k[] = {
        {"jet_left", 2, 2, &Protegida<Left>},       {"jet_right", 2, 2, &Protegida<Right>},
        {"jet_mid", 2, 3, &Protegida<Mid>},         {"jet_len", 1, 1, &Protegida<Len>},
        {"jet_ucase", 1, 1, &Protegida<UCase>},     {"jet_lcase", 1, 1, &Protegida<LCase>},
        {"jet_trim", 1, 1, &Protegida<Trim>},       {"jet_ltrim", 1, 1, &Protegida<LTrim>},
        {"jet_rtrim", 1, 1, &Protegida<RTrim>},     {"jet_instr", 2, 3, &Protegida<InStr>},
        {"jet_replace", 3, 3, &Protegida<Replace>},
    };
    return k;
}

} // namespace db::jet
