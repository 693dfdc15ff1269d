#include "support/BloqueoEnSentencia.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace {

// The lock wait of the database layer's connections, given back once a blocked statement has failed.
constexpr int kEsperaBloqueoMs = 5000;

} // namespace

BloqueoEnSentencia::BloqueoEnSentencia(sqlite3* conexion, const QString& ruta, QByteArray fragmento, int vez, int veces)
    : conexion_(conexion), fragmento_(std::move(fragmento)), faltan_(vez), veces_(veces)
{
    const QByteArray fichero = QFile::encodeName(ruta);
    if (sqlite3_open_v2(fichero.constData(), &otra_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(otra_);
        throw std::runtime_error("the second connection of the lock could not open the company file");
    }
    // it takes the lock or not at once: this copy never waits for it
    sqlite3_busy_timeout(otra_, 0);
    sqlite3_trace_v2(conexion_, SQLITE_TRACE_STMT, &BloqueoEnSentencia::alEmpezar, this);
}

BloqueoEnSentencia::~BloqueoEnSentencia()
{
    sqlite3_trace_v2(conexion_, 0, nullptr, nullptr);
    soltar();
    sqlite3_busy_timeout(conexion_, kEsperaBloqueoMs);
    sqlite3_close_v2(otra_);
}

void BloqueoEnSentencia::soltar()
{
    if (!tomado_)
        return;
    sqlite3_exec(otra_, "ROLLBACK", nullptr, nullptr, nullptr);
    tomado_ = false;
}

int BloqueoEnSentencia::alEmpezar(unsigned tipo, void* yo, void*, void* sql)
{
    auto* self = static_cast<BloqueoEnSentencia*>(yo);
    const char* texto = static_cast<const char*>(sql);
    if (tipo != SQLITE_TRACE_STMT || self->veces_ == 0 || !std::strstr(texto, self->fragmento_.constData()))
        return 0;
    if (self->faltan_ > 1) {
        --self->faltan_;
        return 0;
    }
    // The statement has not taken its own lock yet: the other connection takes the whole file first, and this
    // connection's next wait for it fails at once.
    if (sqlite3_exec(self->otra_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 0;
    self->tomado_ = true;
    sqlite3_busy_handler(self->conexion_, &BloqueoEnSentencia::alEsperar, self);
    self->sentencias_ += QByteArray(texto) + '\n';
    return 0;
}

int BloqueoEnSentencia::alEsperar(void* yo, int)
{
    auto* self = static_cast<BloqueoEnSentencia*>(yo);
    // the statement fails now, and the file is free for whatever comes next
    self->soltar();
    ++self->bloqueadas_;
    --self->veces_;
    sqlite3_busy_timeout(self->conexion_, kEsperaBloqueoMs);
    return 0;
}
