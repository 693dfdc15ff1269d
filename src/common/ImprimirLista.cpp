#include "common/ImprimirLista.h"

#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "platform/print/EtiquetaMedida.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogos.h"

#include <QDate>

#include <cmath>
#include "platform/os/Reloj.h"

namespace {

constexpr double kMargenDerechaLista = 0.2; // cm left free at the right of a right-aligned list text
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

// One line of cells at height y in the columns of the list: a column whose right edge passes the limit stops
// the line.
void imprimirCeldas(print::Printer& p, const DatosLista& lista, const QStringList& textos, double y,
                    double margenDerecha)
{
    double x = 0;
    for (qsizetype j = 0; j < lista.columnas.size(); ++j) {
        const double izquierda = x;
        x += cm(lista.columnas[j].anchoTwips);
        if (x > p.ScaleWidth() - kMargenDerecho)
            break;
        const QString texto = textos.value(j);
        p.setCurrentX(lista.columnas[j].derecha ? x - anchoMedido(texto) - margenDerecha : izquierda);
        p.setCurrentY(y);
        p.Print(texto);
    }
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

void imprimir(const DatosLista& lista, const QString& titulo, bool soloSeleccionados, const QString& subtitulo1,
              const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
              bool imprimirCabecera, double margenDerecha)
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
        int pagina = 1;
        fuente.emplace(p);
        if (imprimirCabecera) {
            cabecera(lista, titulo, pagina, subtitulo1, subtitulo2, margenDerecha);
        } else {
            p.setFontName(lista.fuente);
            p.setFontSize(lista.tamanoFuente);
            p.setFontBold(false);
            p.setFontUnderline(false);
        }
        double y = p.CurrentY();
        for (const FilaLista& fila : lista.filas) {
            if (soloSeleccionados && !fila.seleccionada)
                continue;
            y += cm(fila.altoTwips);
            if (y > p.ScaleHeight() - kMargenInferior) {
                ++pagina;
                p.NewPage();
                cabecera(lista, titulo, pagina, subtitulo1, subtitulo2, margenDerecha);
                y = p.CurrentY() + cm(fila.altoTwips);
            }
            imprimirCeldas(p, lista, fila.textos, y, margenDerecha);
        }
        if (!pie1.isEmpty())
            p.Print(pie1);
        if (!pie2.isEmpty())
            p.Print(pie2);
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
    imprimir(lista, titulo, soloSeleccionados, subtitulo1, subtitulo2, pie1, pie2, terminarDocumento, imprimirCabecera,
             kMargenDerechaLista);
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
    imprimir(rejilla, titulo, false, subtitulo1, subtitulo2, pie1, pie2, terminarDocumento, imprimirCabecera, 0);
}

void ImprimirAgenda(const QTableWidget* rejilla, const QString& titulo, const QString& subtitulo1,
                    const QString& subtitulo2, const QString& pie1, const QString& pie2, bool terminarDocumento,
                    bool imprimirCabecera)
{
    ImprimirAgenda(LeerRejilla(rejilla), titulo, subtitulo1, subtitulo2, pie1, pie2, terminarDocumento,
                   imprimirCabecera);
}
