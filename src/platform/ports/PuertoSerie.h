#pragma once

#include "platform/ports/Dispositivo.h"

#include <QByteArray>
#include <QString>

#include <termios.h>

namespace ports {

// Serial line parameters read from a text "velocidad,paridad,datos,parada" such as "9600,N,8,1".
struct ParametrosSerie
{
    int velocidad = 9600; // bits per second
    char paridad = 'N';   // N none, E even, O odd, M mark, S space
    int datos = 8;        // 5 to 8
    double parada = 1;    // 1, 1.5 or 2

    // Reads the text; blanks around each value and the letter case of the parity are allowed. Error 380 for
    // any other text, naming what is wrong. Speeds: 110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600,
    // 115200 and 230400 (the system has no 14400, 28800, 56000, 128000 or 256000).
    static ParametrosSerie Leer(const QString& texto);

    // `base` made raw (no line-end translation, no flow control, receiver on, modem lines ignored) with this
    // speed, parity, data bits and stop bits. 1.5 stop bits are asked for as two: the line gives 1.5 with 5
    // data bits.
    termios aplicadoA(termios base) const;
};

// A serial port, with the members the device routines use: the port number (CommPort, 1 to 6 for
// "COM 1" to "COM 6"), the parameter text (Settings), PortOpen, InputLen, InBufferCount and Output. The port
// is opened on the device path of "COM n" (Puertos.h), held by this object alone until it is closed or
// destroyed, and set raw: the bytes go out exactly as given, with no line-end translation and no flow control.
class PuertoSerie
{
public:
    int CommPort() const { return puerto_; }
    // Error 8002 outside 1-6; error 8005 while the port is open.
    void setCommPort(int numero);

    const QString& Settings() const { return settings_; }
    // Error 380 for a text ParametrosSerie refuses; the previous parameters then stay in force. While the
    // port is open the new parameters apply at once.
    void setSettings(const QString& texto);

    bool PortOpen() const { return dispositivo_.abierto(); }
    // True opens the port (error 8005 when it is open already, here or in another job; the errors of
    // Dispositivo otherwise) and applies the parameters; false closes it, and does nothing when it is closed.
    void setPortOpen(bool abrir);

    int InputLen() const { return inputLen_; }
    void setInputLen(int n) { inputLen_ = n; }
    // Only 0 is accepted (error 380 otherwise): it empties the input buffer of an open port.
    void setInBufferCount(int n);

    // Sends the bytes as they are. Error 8018 when the port is closed, 8010 when the device refuses them.
    void Output(const QByteArray& bytes);
    // Sends the text in Windows-1252, one byte per character.
    void Output(const QString& texto);

    // Device path of the open port (empty when closed).
    QString ruta() const { return dispositivo_.ruta(); }

private:
    void aplicar(const ParametrosSerie& p);

    int puerto_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    ParametrosSerie parametros_;
    int inputLen_ = 0;
    Dispositivo dispositivo_;
};

} // namespace ports
