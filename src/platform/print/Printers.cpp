/*
 * Holds the program's one current printer and the system that supplies printers. Both are created
 * on first use: the system when something asks for it, the printer when CurrentPrinter is called
 * or one is chosen. Changing the printer goes through abrir, which closes the old document.
 */
#include "platform/print/Printers.h"

#include "platform/print/PrintError.h"
#include "platform/print/QtPrinter.h"

namespace print {

namespace {

// The printer is declared after the system so that it is destroyed before it at exit.
struct Estado
{
    std::unique_ptr<PrinterSystem> sistema;
    std::unique_ptr<Printer> actual;
    int indice = -1;
};

Estado& estado()
{
    static Estado e;
    return e;
}

PrinterSystem& sistema()
{
    Estado& e = estado();
    if (!e.sistema)
        e.sistema = std::make_unique<QtPrinterSystem>();
    return *e.sistema;
}

void abrir(int indice)
{
    Estado& e = estado();
    // The new printer is opened before the old one is touched, so a failure in Open leaves the
    // current printer and its document as they were.
    std::unique_ptr<Printer> nueva = sistema().Open(indice);
    // If EndDoc throws, the old printer stays current.
    if (e.actual)
        e.actual->EndDoc();
    e.actual = std::move(nueva);
    e.indice = indice;
}

} // namespace

QList<PrinterInfo> Printers()
{
    return sistema().Installed();
}

Printer& CurrentPrinter()
{
    Estado& e = estado();
    if (!e.actual) {
        const int predeterminada = sistema().DefaultIndex();
        if (predeterminada < 0)
            throw ErrorJurn(ErrSinImpresoras, QStringLiteral("No existe ninguna impresora instalada en este equipo."));
        abrir(predeterminada);
    }
    return *e.actual;
}

int CurrentPrinterIndex()
{
    return estado().actual ? estado().indice : -1;
}

void SetCurrentPrinter(int indice)
{
    const int total = int(sistema().Installed().size());
    if (indice < 0 || indice >= total)
        throw ErrorJurn(ErrNoExisteImpresora,
                        QStringLiteral("No existe la impresora número %1: hay %2 instaladas.").arg(indice).arg(total));
    // Returns before abrir, so an open document goes on undisturbed.
    if (estado().actual && estado().indice == indice)
        return;
    abrir(indice);
}

bool SetCurrentPrinter(const QString& deviceName)
{
    const QList<PrinterInfo> lista = sistema().Installed();
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i].DeviceName == deviceName) {
            SetCurrentPrinter(i);
            return true;
        }
    }
    return false;
}

void UsePrinterSystem(std::unique_ptr<PrinterSystem> nuevo)
{
    Estado& e = estado();
    // The printer goes first, while the system that opened it still exists. With a null system,
    // sistema() builds the machine's one at the next use.
    e.actual.reset();
    e.indice = -1;
    e.sistema = std::move(nuevo);
}

} // namespace print
