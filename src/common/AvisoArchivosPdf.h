#pragma once

#include "platform/print/QtPrinter.h"

#include <QString>

// Tells the user where the printing done meanwhile went when it went to the PDF printer, as the print dialog
// always did: "Documento guardado en <path>" in the main window's status bar and an information box titled
// `titulo` naming each file. A window that prints makes one before it prints and calls avisar() once the
// printing is over (after the transaction it belongs to, never inside it). Files already named by a notice made
// meanwhile (the print dialog opened by the window) are not named again. Nothing is shown when no PDF file was
// written.
class AvisoArchivosPdf
{
public:
    explicit AvisoArchivosPdf(QString titulo);
    ~AvisoArchivosPdf();
    AvisoArchivosPdf(const AvisoArchivosPdf&) = delete;
    AvisoArchivosPdf& operator=(const AvisoArchivosPdf&) = delete;

    // The notice of the files written since this one was made and not named yet; each file is named once.
    void avisar();

private:
    QString titulo_;
    print::ArchivosPdf archivos_;
};
