#pragma once

#include "platform/Error.h"

// Error numbers of the printing layer, the numbers the program has always shown for these faults.
namespace print {

enum ErrorNumero : int
{
    ErrNoExisteImpresora = 9,    // a printer index outside the list of installed printers
    ErrArchivoNoEncontrado = 53, // a picture file that does not exist
    ErrValorNoValido = 380,      // a font size, paper size, line width or colour number out of range
    ErrImagenNoValida = 481,     // a file that is not a picture the printer can draw
    ErrImpresora = 482,          // the printer or the PDF file refused the output
    ErrSinImpresoras = 484,      // no printer installed
};

} // namespace print
