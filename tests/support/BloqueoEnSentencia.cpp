#include "support/BloqueoEnSentencia.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The object that watches the connections opened from now on: the engine's hook for them takes no data of its own.
BloqueoEnSentencia* gVigilante = nullptr;

QString Canonica(const QString& ruta)
{
    const QFileInfo fi(ruta);
    const QString canonica = fi.canonicalFilePath();
    return canonica.isEmpty() ? fi.absoluteFilePath() : canonica;
}

} // namespace

BloqueoEnSentencia::BloqueoEnSentencia(sqlite3* conexion, const QString& ruta, QByteArray fragmento, int vez, int veces)
    : conexion_(conexion), fragmento_(std::move(fragmento)), faltan_(vez), veces_(veces)
{
    abrirOtra(ruta);
    sqlite3_trace_v2(conexion_, SQLITE_TRACE_STMT, &BloqueoEnSentencia::alEmpezar, this);
}

BloqueoEnSentencia::BloqueoEnSentencia(const QString& ruta, QByteArray fragmento, int vez, int veces)
    : conexion_(nullptr), fichero_(Canonica(ruta)), fragmento_(std::move(fragmento)), faltan_(vez), veces_(veces)
{
    if (gVigilante)
        throw std::logic_error("one lock on the connections opened later at a time");
    abrirOtra(ruta);
    gVigilante = this;
    // the engine keeps the entry point of an automatic extension under a plain type
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&BloqueoEnSentencia::alAbrirConexion));
}

BloqueoEnSentencia::~BloqueoEnSentencia()
{
    if (conexion_) {
        sqlite3_trace_v2(conexion_, 0, nullptr, nullptr);
    } else {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&BloqueoEnSentencia::alAbrirConexion));
        gVigilante = nullptr;
        for (sqlite3* c : nuevas_)
            sqlite3_trace_v2(c, 0, nullptr, nullptr);
    }
    soltar();
    if (enEspera_)
        sqlite3_busy_timeout(enEspera_, db::kEsperaBloqueoMs);
    sqlite3_close_v2(otra_);
}

void BloqueoEnSentencia::abrirOtra(const QString& ruta)
{
    const QByteArray fichero = QFile::encodeName(ruta);
    if (sqlite3_open_v2(fichero.constData(), &otra_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(otra_);
        throw std::runtime_error("the second connection of the lock could not open the company file");
    }
    // it takes the lock or not at once: this copy never waits for it
    sqlite3_busy_timeout(otra_, 0);
}

void BloqueoEnSentencia::soltar()
{
    if (!tomado_)
        return;
    sqlite3_exec(otra_, "ROLLBACK", nullptr, nullptr, nullptr);
    tomado_ = false;
}

int BloqueoEnSentencia::alAbrirConexion(sqlite3* conexion, char**, const sqlite3_api_routines*)
{
    BloqueoEnSentencia* self = gVigilante;
    const char* nombre = sqlite3_db_filename(conexion, "main");
    if (!self || conexion == self->otra_ || !nombre || Canonica(QFile::decodeName(nombre)) != self->fichero_)
        return SQLITE_OK;
    self->nuevas_.push_back(conexion);
    sqlite3_trace_v2(conexion, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &BloqueoEnSentencia::alEmpezar, self);
    return SQLITE_OK;
}

int BloqueoEnSentencia::alEmpezar(unsigned tipo, void* yo, void* p, void* sql)
{
    auto* self = static_cast<BloqueoEnSentencia*>(yo);
    if (tipo == SQLITE_TRACE_CLOSE) {
        auto* cerrada = static_cast<sqlite3*>(p);
        std::erase(self->nuevas_, cerrada);
        if (self->enEspera_ == cerrada)
            self->enEspera_ = nullptr;
        return 0;
    }
    if (tipo != SQLITE_TRACE_STMT || self->veces_ == 0)
        return 0;
    auto* sentencia = static_cast<sqlite3_stmt*>(p);
    QByteArray texto(static_cast<const char*>(sql));
    if (!self->conexion_) {
        if (char* conValores = sqlite3_expanded_sql(sentencia)) {
            texto = conValores;
            sqlite3_free(conValores);
        }
    }
    if (!texto.contains(self->fragmento_))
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
    self->enEspera_ = sqlite3_db_handle(sentencia);
    sqlite3_busy_handler(self->enEspera_, &BloqueoEnSentencia::alEsperar, self);
    self->sentencias_ += texto + '\n';
    return 0;
}

int BloqueoEnSentencia::alEsperar(void* yo, int)
{
    auto* self = static_cast<BloqueoEnSentencia*>(yo);
    if (self->mientrasEspera_)
        self->mientrasEspera_();
    // the statement fails now, and the file is free for whatever comes next
    self->soltar();
    ++self->bloqueadas_;
    --self->veces_;
    sqlite3_busy_timeout(self->enEspera_, db::kEsperaBloqueoMs);
    return 0;
}
