#pragma once

#include "platform/print/Printer.h"

#include <QList>
#include <QString>

#include <memory>

namespace print {

// One installed printer as the list shows it.
struct PrinterInfo
{
    QString DeviceName;
    QString Port;
    bool operator==(const PrinterInfo&) const = default;
};

// Where the printers come from: the machine's (QtPrinterSystem) or a list made up by a test
// (RecordingPrinterSystem).
class PrinterSystem
{
public:
    virtual ~PrinterSystem() = default;
    // The installed printers, in the platform's order.
    virtual QList<PrinterInfo> Installed() const = 0;
    // Position of the default printer in Installed(); -1 when there is none.
    virtual int DefaultIndex() const = 0;
    // A fresh printer object on the printer at `indice` (0-based, valid).
    virtual std::unique_ptr<Printer> Open(int indice) = 0;
};

// The installed printers of the current printer system (empty when none is installed).
QList<PrinterInfo> Printers();

// The current printer of the program, on which every routine that "prints on the printer" draws. At first
// the system's default printer. Raises error 484 when no printer is installed.
Printer& CurrentPrinter();
// Position of the current printer in Printers(); -1 before any is chosen or when none is installed.
int CurrentPrinterIndex();

// Makes the printer at `indice` (0-based) of Printers() current; error 9 outside the list. Choosing the
// printer that is already current changes nothing; choosing another one ends the document open on the old
// one and gives a fresh printer object (scale in twips, default font, position 0, 0).
void SetCurrentPrinter(int indice);
// The same by device name (exact, case counts; the first printer of that name). False, and nothing
// changed, when no installed printer has that name.
bool SetCurrentPrinter(const QString& deviceName);

// Puts `sistema` in place of the machine's printers (tests put a recording system here); the current
// printer is dropped, ending its document. A null pointer goes back to the machine's printers.
void UsePrinterSystem(std::unique_ptr<PrinterSystem> sistema);

} // namespace print
