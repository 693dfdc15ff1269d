#include "common/ImprimirLista.h"

#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "platform/os/Reloj.h"
#include "platform/print/EtiquetaMedida.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogos.h"

#include <QDate>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kMargenDerechaLista = 0.2; // cm left free at the right of a right-aligned list text
constexpr double kHuecoColumna = 0.2;       // cm of its column that a printed text leaves free at least
constexpr double kMargenInferior = 2;       // cm above the bottom where a new page begins
constexpr double kMargenDerecho = 1;        // cm before the right edge where columns stop

double cm(double twips)
{
    return twips / print::kTwipsPorCm;
}

double anchoMedido(const QString& texto)
{
    PrepararEtiquetaMedida(texto);
    return EtiquetaMedidaComun().Width();
}

// `texto` as it fits in `ancho` cm of a column in the printer's font, with its width: a text too wide is cut as
// the list on screen cuts it, so that it never runs into the next column.
std::pair<QString, double> ajustadoAColumna(const QString& texto, double ancho)
{
    const double medido = anchoMedido(texto);
    if (medido <= ancho)
        return {texto, medido};
    const QString cortado = print::TextoCortadoCm(EtiquetaMedidaComun().fuente(), texto, ancho);
    return {cortado, anchoMedido(cortado)};
}

// One line of cells at height y in the columns of the list, which fit across the page (Bandas).
void imprimirCeldas(print::Printer& p, const DatosLista& lista, const QStringList& textos, double y,
                    double margenDerecha)
{
    double x = 0;
    for (qsizetype j = 0; j < lista.columnas.size(); ++j) {
        const double izquierda = x;
        x += cm(lista.columnas[j].anchoTwips);
        const auto [texto, ancho] = ajustadoAColumna(textos.value(j), x - izquierda - kHuecoColumna);
        p.setCurrentX(lista.columnas[j].derecha ? x - ancho - margenDerecha : izquierda);
        p.setCurrentY(y);
        p.Print(texto);
    }
}

// The columns of each band of pages: as many as fit across `ancho` cm, those that do not going on to the pages
// of the next band, which begins with the first column again (the row's key) when it fits beside the next one.
// A column wider than the page has a band of its own.
std::vector<std::vector<qsizetype>> Bandas(const QList<ColumnaLista>& columnas, double ancho)
{
    std::vector<std::vector<qsizetype>> bandas;
    qsizetype j = 0;
    while (j < columnas.size()) {
        std::vector<qsizetype> banda;
        double x = 0;
        if (!bandas.empty() && cm(columnas[0].anchoTwips) + cm(columnas[j].anchoTwips) <= ancho) {
            banda.push_back(0);
            x = cm(columnas[0].anchoTwips);
        }
        do {
            banda.push_back(j);
            x += cm(columnas[j].anchoTwips);
            ++j;
        } while (j < columnas.size() && x + cm(columnas[j].anchoTwips) <= ancho);
        bandas.push_back(std::move(banda));
    }
    if (bandas.empty())
        bandas.emplace_back();
    return bandas;
}

// The list with only the columns of one band.
DatosLista DeBanda(const DatosLista& lista, const std::vector<qsizetype>& banda)
{
    DatosLista r;
    r.fuente = lista.fuente;
    r.tamanoFuente = lista.tamanoFuente;
    for (qsizetype j : banda)
        r.columnas.append(lista.columnas[j]);
    for (const FilaLista& f : lista.filas) {
        FilaLista g = f;
        g.textos.clear();
        for (qsizetype j : banda)
            g.textos.append(f.textos.value(j));
        r.filas.append(std::move(g));
    }
    return r;
}

QStringList captions(const DatosLista& lista)
{
    QStringList r;
    for (const ColumnaLista& c : lista.columnas)
        r << c.texto;
    return r;
}

void cabecera(const DatosLista& lista, const QString& titulo, int pagina, const QString& subtitulo1,
              const QString& subtitulo2, double margenDerecha)
{
    print::Printer& p = print::CurrentPrinter();
    p.setFontName(lista.fuente);
    p.setFontSize(std::floor(1.5 * lista.tamanoFuente));
    p.setFontBold(true);
    p.setFontUnderline(true);
    const double anchoTitulo = anchoMedido(titulo);
    p.Print();
    p.setCurrentX(std::floor((p.ScaleWidth() - anchoTitulo) / 2));
    p.Print(titulo);
    p.Print();

    p.setFontSize(lista.tamanoFuente);
    p.setFontUnderline(false);
    double y = p.CurrentY();
    auto lineaConDato = [&p, &y](const QString& izquierda, const QString& derecha) {
        p.setCurrentX(1);
        p.setCurrentY(y);
        p.Print(izquierda);
        p.setCurrentX(p.ScaleWidth() - anchoMedido(derecha) - 1);
        p.setCurrentY(y);
        p.Print(derecha);
    };
    lineaConDato(subtitulo1, QStringLiteral("Fecha: ") + os::Hoy().toString(QStringLiteral("dd-MM-yyyy")));
    y += p.FontSize() * 30 / print::kTwipsPorCm;
    lineaConDato(subtitulo2, QStringLiteral("Página: ") + QString::number(pagina));

    p.setFontBold(false);
    p.setFontUnderline(true);
    y += p.FontSize() * 35 / print::kTwipsPorCm;
    imprimirCeldas(p, lista, captions(lista), y, margenDerecha);
    p.setFontUnderline(false);
}

struct FuenteGuardada
{
    QString nombre;
    double tamano;
    bool negrita, subrayado;

    explicit FuenteGuardada(const print::Printer& p)
        : nombre(p.FontName()), tamano(p.FontSize()), negrita(p.FontBold()), subrayado(p.FontUnderline())
    {
    }
    void devolver(print::Printer& p) const
    {
        p.setFontName(nombre);
        p.setFontSize(tamano);
        p.setFontBold(negrita);
        p.setFontUnderline(subrayado);
    }
};

// The headings and closing lines of a printed list, and where it goes on.
struct Encabezados
{
    QString titulo, subtitulo1, subtitulo2, pie1, pie2;
    double margenDerecha = 0;
};

// The rows of one band from the printer's position, a new page with its header when a row would pass the bottom.
void imprimirFilas(print::Printer& p, const DatosLista& lista, bool soloSeleccionados, const Encabezados& e,
                   int& pagina)
{
    double y = p.CurrentY();
    for (const FilaLista& fila : lista.filas) {
        if (soloSeleccionados && !fila.seleccionada)
            continue;
        y += cm(fila.altoTwips);
        if (y > p.ScaleHeight() - kMargenInferior) {
            ++pagina;
            p.NewPage();
            cabecera(lista, e.titulo, pagina, e.subtitulo1, e.subtitulo2, e.margenDerecha);
            y = p.CurrentY() + cm(fila.altoTwips);
        }
        imprimirCeldas(p, lista, fila.textos, y, e.margenDerecha);
    }
}

void enFuenteDeLista(print::Printer& p, const DatosLista& lista)
{
    p.setFontName(lista.fuente);
    p.setFontSize(lista.tamanoFuente);
    p.setFontBold(false);
    p.setFontUnderline(false);
}

// Every band of columns in turn, each from a new page with its header (the first one where the printer stands
// when `imprimirCabecera` is false), its rows and the rows of `sumas` in the same columns; the closing lines come
// once, after the rows of the last band.
void imprimirBandas(print::Printer& p, const DatosLista& lista, const DatosLista* sumas, bool soloSeleccionados,
                    const Encabezados& e, bool imprimirCabecera)
{
    const auto bandas = Bandas(lista.columnas, p.ScaleWidth() - kMargenDerecho);
    int pagina = 1;
    for (size_t b = 0; b < bandas.size(); ++b) {
        const DatosLista banda = DeBanda(lista, bandas[b]);
        if (b > 0) {
            ++pagina;
            p.NewPage();
        }
        if (b > 0 || imprimirCabecera)
            cabecera(banda, e.titulo, pagina, e.subtitulo1, e.subtitulo2, e.margenDerecha);
        else
            enFuenteDeLista(p, banda);
        imprimirFilas(p, banda, soloSeleccionados, e, pagina);
        if (b + 1 == bandas.size()) {
            if (!e.pie1.isEmpty())
                p.Print(e.pie1);
            if (!e.pie2.isEmpty())
                p.Print(e.pie2);
        }
        if (sumas) {
            const DatosLista sumasBanda = DeBanda(*sumas, bandas[b]);
            enFuenteDeLista(p, sumasBanda);
            imprimirFilas(p, sumasBanda, false, e, pagina);
        }
    }
}

void imprimir(const DatosLista& lista, const DatosLista* sumas, bool soloSeleccionados, const Encabezados& e,
              bool terminarDocumento, bool imprimirCabecera)
{
    if (!HayImpresoras()) {
        AvisoSinImpresora();
        return;
    }
    dlg::PonerCursorEspera();
    print::Printer* impresora = nullptr;
    std::optional<FuenteGuardada> fuente;
    try {
        print::Printer& p = print::CurrentPrinter();
        impresora = &p;
        p.setScaleMode(print::ScaleMode::Centimetros);
        fuente.emplace(p);
        imprimirBandas(p, lista, sumas, soloSeleccionados, e, imprimirCabecera);
        if (terminarDocumento)
            p.EndDoc();
        fuente->devolver(p);
        dlg::QuitarCursorEspera();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (impresora) {
            try {
                impresora->KillDoc();
                if (fuente)
                    fuente->devolver(*impresora);
            } catch (...) {
            }
        }
        try {
            std::rethrow_exception(error);
        } catch (...) {
            MostrarError(QString());
        }
    }
}

} // namespace

print::EtiquetaMedida& EtiquetaMedidaComun()
{
    static print::EtiquetaMedida etiqueta;
    return etiqueta;
}

void PrepararEtiquetaMedida(const QString& texto)
{
    const print::Printer& p = print::CurrentPrinter();
    print::Fuente& f = EtiquetaMedidaComun().fuente();
    f.nombre = p.FontName();
    f.tamano = p.FontSize();
    f.negrita = p.FontBold();
    f.subrayado = p.FontUnderline();
    EtiquetaMedidaComun().setCaption(texto);
}

void ImprimirCabeceraLista(const DatosLista& lista, const QString& titulo, int pagina, const QString& subtitulo1,
                           const QString& subtitulo2)
{
    cabecera(lista, titulo, pagina, subtitulo1, subtitulo2, kMargenDerechaLista);
}

void ImprimirCabeceraPagina(const DatosLista& rejilla, const QString& titulo, int pagina, const QString& subtitulo1,
                            const QString& subtitulo2)
{
    cabecera(rejilla, titulo, pagina, subtitulo1, subtitulo2, 0);
}

void ImprimirLista(const DatosLista& lista, const QString& titulo, bool soloSeleccionados, const QString& subtitulo1,
                   const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                   bool imprimirCabecera)
{
    imprimir(lista, nullptr, soloSeleccionados, {titulo, subtitulo1, subtitulo2, pie1, pie2, kMargenDerechaLista},
             terminarDocumento, imprimirCabecera);
}

void ImprimirListaConSumas(const DatosLista& lista, const DatosLista& sumas, const QString& titulo,
                           const QString& subtitulo1, const QString& subtitulo2, const QString& pie1,
                           const QString& pie2)
{
    imprimir(lista, &sumas, false, {titulo, subtitulo1, subtitulo2, pie1, pie2, kMargenDerechaLista}, true, true);
}

void ImprimirLista(const QTreeWidget* lista, const QString& titulo, bool soloSeleccionados, const QString& subtitulo1,
                   const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                   bool imprimirCabecera)
{
    ImprimirLista(LeerLista(lista), titulo, soloSeleccionados, subtitulo1, subtitulo2, pie1, pie2, terminarDocumento,
                  imprimirCabecera);
}

void ImprimirAgenda(const DatosLista& rejilla, const QString& titulo, const QString& subtitulo1,
                    const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                    bool imprimirCabecera)
{
    imprimir(rejilla, nullptr, false, {titulo, subtitulo1, subtitulo2, pie1, pie2, 0}, terminarDocumento,
             imprimirCabecera);
}

void ImprimirAgenda(const QTableWidget* rejilla, const QString& titulo, const QString& subtitulo1,
                    const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                    bool imprimirCabecera)
{
    ImprimirAgenda(LeerRejilla(rejilla), titulo, subtitulo1, subtitulo2, pie1, pie2, terminarDocumento,
                   imprimirCabecera);
}
