/*
 * Throws engine result codes with LanzarMotor and captures the number and description of the
 * resulting error with numeroDeError. A run over a range of codes checks the text, and a table of
 * chosen codes checks the exact number.
 */
#include "platform/db/DbError.h"
#include "support/ErroresPrueba.h"
#include "support/QtPrinters.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>

using namespace db;

namespace {

// Every failure SQLite can give reaches the user in Spanish, never with SQLite's own English text; the
// kinds a user can act on have their own number.
TEST(DbErrorTest, EveryEngineFailureHasASpanishDescription)
{
    const std::map<int, int> propios = {
        {SQLITE_BUSY, ErrBloqueado},         {SQLITE_LOCKED, ErrBloqueado},
        {SQLITE_READONLY, ErrSoloLectura},   {SQLITE_FULL, ErrDiscoLleno},
        {SQLITE_IOERR, ErrEntradaSalida},    {SQLITE_IOERR_READ, ErrEntradaSalida},
        {SQLITE_IOERR_NOMEM, ErrSinMemoria}, {SQLITE_NOMEM, ErrSinMemoria},
        {SQLITE_PERM, ErrSinPermiso},        {SQLITE_CORRUPT, ErrNoEsBaseDatos},
        {SQLITE_NOTADB, ErrNoEsBaseDatos},   {SQLITE_READONLY_ROLLBACK, ErrSoloLectura},
    };
    for (int rc = SQLITE_ERROR; rc <= SQLITE_NOTADB; ++rc) {
        // The second value is an extended code: its low byte is still rc, so SQLITE_BUSY, 5,
        // becomes 261.
        for (int codigo : {rc, rc | (1 << 8)}) {
            QString descripcion;
            const int numero =
                numeroDeError([&] { LanzarMotor(codigo, QStringLiteral("/datos/01.MDB")); }, &descripcion);
            SCOPED_TRACE(codigo);
            EXPECT_NE(numero, 0);
            EXPECT_FALSE(descripcion.isEmpty());
            // sqlite3_errstr gives SQLite's own English text for the code, which must not show
            // through in any letter case.
            EXPECT_FALSE(descripcion.contains(QString::fromUtf8(sqlite3_errstr(codigo)), Qt::CaseInsensitive))
                << descripcion.toStdString();
        }
    }
    for (const auto& [codigo, numero] : propios)
        EXPECT_EQ(numeroDeError([&] { LanzarMotor(codigo, QStringLiteral("/datos/01.MDB")); }), numero) << codigo;
}

} // namespace
