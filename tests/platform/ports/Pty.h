#pragma once

#include "platform/ports/Puertos.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal standing in for a device: the program writes to the slave path, the test reads the
// master. The test keeps a descriptor of its own on the slave, so that what was written stays readable after
// the program closes the port, and so that it can read the line settings.
class Pty
{
public:
    Pty()
    {
        maestro_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro_ >= 0 && grantpt(maestro_) == 0 && unlockpt(maestro_) == 0) {
            esclavo_ = QString::fromLocal8Bit(ptsname(maestro_));
            testigo_ = ::open(ptsname(maestro_), O_RDWR | O_NOCTTY);
        }
        ::fcntl(maestro_, F_SETFL, O_NONBLOCK);
    }
    ~Pty()
    {
        if (testigo_ >= 0)
            ::close(testigo_);
        if (maestro_ >= 0)
            ::close(maestro_);
    }
    bool valido() const { return testigo_ >= 0; }
    const QString& ruta() const { return esclavo_; }
    int esclavo() const { return testigo_; }
    int maestro() const { return maestro_; }

    // The bytes that arrived, waiting up to a second for at least `cuantos`.
    QByteArray leer(int cuantos = 1) const
    {
        QByteArray r;
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 1000) {
            char buf[512];
            const ssize_t n = ::read(maestro_, buf, sizeof buf);
            if (n > 0) {
                r.append(buf, n);
                continue;
            }
            if (r.size() >= cuantos)
                break;
            pollfd p{maestro_, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return r;
    }

    // The bytes waiting to be read on the slave once at least `cuantos` are there: the kernel hands what the
    // master writes to the slave's side later, from a worker of its own. The ten seconds are only a safety net
    // for a pseudo-terminal that never delivers.
    int pendientesEnEsclavo(int cuantos) const
    {
        int pendientes = 0;
        QElapsedTimer reloj;
        reloj.start();
        while (::ioctl(testigo_, FIONREAD, &pendientes) == 0 && pendientes < cuantos && reloj.elapsed() < 10000) {
            pollfd p{testigo_, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return pendientes;
    }

    termios ajustes() const
    {
        termios t{};
        ::tcgetattr(testigo_, &t);
        return t;
    }

private:
    int maestro_ = -1;
    int testigo_ = -1;
    QString esclavo_;
};
