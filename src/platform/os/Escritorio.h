#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the program asks of the desktop: open an address or a picture with the program the user has for it,
// pause, beep, show the help and start the remote-assistance tool. Nothing outside the program is ever run but
// that tool, and only from the folder where the program is installed.
namespace os {

// Opens, with the desktop's program for it:
// - a web address "http://..." or "https://..." (a text that begins with "www." is taken as "http://www...");
// - "mailto:" followed by an address, which is percent-encoded whole, so that "?", "&" or "%" in it cannot add
//   a subject, a body or an attachment ("mailto:" alone opens a message without an addressee);
// - an existing picture file (.bmp, .gif, .jpg, .jpeg or .png whose content is such a picture); links are
//   followed first, and the file they lead to must itself be such a picture by its name and its content.
// Anything else (another scheme, "file:", a program, a document, a missing file) is refused with a Spanish
// message (exclamation icon, application title) and false. A desktop that cannot open it shows nothing and
// gives false, as the shell always did.
bool AbrirConEscritorio(const QString& archivoODireccion);

// Pauses `milisegundos` (nothing for 0 or less) while the windows repaint; keys and clicks wait until after.
void Esperar(int milisegundos);

// The system beep.
void Pitido();

// The help of the program, the help file "jurn.hlp": on this platform the HTML help "jurn.html" of the program
// folder (or of its subfolder "ayuda"), opened with the desktop. A window's help context number opens its topic,
// the anchor "#contexto<número>"; contents and search open the first page. Without a help file a Spanish message
// says that the help is not installed.
void AyudaContenido();
void AyudaBuscar();
void AyudaContexto(int contexto);

// The remote assistance: starts the tool "TELDRA" (or "TELDRA.exe") when it is an executable file of the folder
// where the program is installed (never of the data folder); otherwise opens the download address of the
// setting "DireccionDescargaTeldra" of section "Opciones", a web address; with none a Spanish message says so.
void ConexionRemota();

// The folder where the program is installed: that of the running program, or the one given to
// UsarCarpetaInstalacion (the tests); an empty text goes back to the program's own.
QString CarpetaInstalacion();
void UsarCarpetaInstalacion(const QString& carpeta);

// For the tests: while one lives, nothing is opened, started or sounded; what would have been is recorded here.
class EscritorioPrueba
{
public:
    EscritorioPrueba();
    ~EscritorioPrueba();
    EscritorioPrueba(const EscritorioPrueba&) = delete;
    EscritorioPrueba& operator=(const EscritorioPrueba&) = delete;

    static const QList<QUrl>& abiertos();
    static const QStringList& iniciados(); // programs started, full paths
    static int pitidos();
};

} // namespace os
