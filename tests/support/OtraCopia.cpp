#include "support/OtraCopia.h"

#include "platform/Error.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace {

// A safety net for a helper that hangs, not a wait any test relies on.
constexpr int kLimiteMs = 120000;

// The lock wait of the database layer's connections.
constexpr int kEsperaBloqueoMs = 5000;

} // namespace

OtraCopia::OtraCopia()
{
    proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso_.start(QStringLiteral(JURN_OTRA_COPIA), QStringList());
    if (!proceso_.waitForStarted(kLimiteMs))
        throw std::runtime_error("the helper program of the other copy did not start");
}

OtraCopia::~OtraCopia()
{
    if (proceso_.state() == QProcess::NotRunning)
        return;
    proceso_.write("salir\n");
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(kLimiteMs))
        matar();
}

QString OtraCopia::orden(const QString& linea)
{
    proceso_.write((linea + u'\n').toUtf8());
    while (!proceso_.canReadLine())
        if (!proceso_.waitForReadyRead(kLimiteMs))
            throw std::runtime_error(("the other copy did not answer: " + linea).toStdString());
    const QString respuesta = QString::fromUtf8(proceso_.readLine()).chopped(1);
    if (respuesta.startsWith(QLatin1String("OK")))
        return respuesta.mid(3);
    const QString resto = respuesta.mid(4);
    throw ErrorJurn(resto.section(u' ', 0, 0).toInt(), resto.section(u' ', 1));
}

void OtraCopia::matar()
{
    proceso_.kill();
    proceso_.waitForFinished(kLimiteMs);
}

ConfirmarAlEsperar::ConfirmarAlEsperar(OtraCopia& otra, sqlite3* conexion) : otra_(otra), conexion_(conexion)
{
    sqlite3_busy_handler(conexion_, &ConfirmarAlEsperar::alEsperar, this);
}

ConfirmarAlEsperar::~ConfirmarAlEsperar()
{
    sqlite3_busy_timeout(conexion_, kEsperaBloqueoMs);
}

int ConfirmarAlEsperar::alEsperar(void* yo, int)
{
    auto* self = static_cast<ConfirmarAlEsperar*>(yo);
    if (self->esperado_)
        return 0; // a second wait would be a lock this test did not foresee: it fails at once
    self->esperado_ = true;
    // nothing may be thrown through SQLite's frames
    try {
        self->otra_.orden(QStringLiteral("confirmar"));
    } catch (...) {
        return 0;
    }
    return 1;
}

ConfirmarAntesDe::ConfirmarAntesDe(OtraCopia& otra, sqlite3* conexion, QByteArray fragmento, int vez)
    : otra_(otra), conexion_(conexion), fragmento_(std::move(fragmento)), faltan_(vez)
{
    sqlite3_trace_v2(conexion_, SQLITE_TRACE_STMT, &ConfirmarAntesDe::alEmpezar, this);
}

ConfirmarAntesDe::~ConfirmarAntesDe()
{
    sqlite3_trace_v2(conexion_, 0, nullptr, nullptr);
}

int ConfirmarAntesDe::alEmpezar(unsigned tipo, void* yo, void*, void* sql)
{
    auto* self = static_cast<ConfirmarAntesDe*>(yo);
    if (tipo != SQLITE_TRACE_STMT || self->confirmado_ ||
        !std::strstr(static_cast<const char*>(sql), self->fragmento_.constData()))
        return 0;
    if (--self->faltan_ > 0)
        return 0;
    self->confirmado_ = true;
    // nothing may be thrown through SQLite's frames; a failed commit shows as a test that finds nothing new
    try {
        self->otra_.orden(QStringLiteral("confirmar"));
    } catch (...) {
    }
    return 0;
}
