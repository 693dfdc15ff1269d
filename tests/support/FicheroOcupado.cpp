/*
 * Makes a company file busy for a test, either at chosen statements or for a whole stretch, and
 * checks which messages the program showed.
 */
#include "support/FicheroOcupado.h"

#include "platform/db/Database.h"
#include "platform/ui/Respuestas.h"
#include "support/EmpresaPrueba.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

std::unique_ptr<BloqueoEnSentencia> BloqueoEn(const EmpresaPrueba& e, const char* fragmento, int vez, int veces)
{
    // The lock is armed only while the caller keeps the returned pointer.
    return std::make_unique<BloqueoEnSentencia>(e.bd().handle(), e.ruta(), fragmento, vez, veces);
}

void DichoOcupado(const QStringList& antes)
{
    const QStringList t = dlg::Respuestas::textos();
    // Emptied before the checks, so that a failed one leaves no texts for the next. The size is
    // asserted first because first() and back() below need that many entries.
    dlg::Respuestas::limpiar();
    ASSERT_EQ(t.size(), antes.size() + 1) << t.join(" / ").toStdString();
    EXPECT_EQ(t.first(antes.size()), antes);
    EXPECT_TRUE(t.back().startsWith(QString::fromUtf8("Se ha producido el error nº 3260.")) &&
                t.back().contains(QString::fromUtf8("lo está usando otro usuario")))
        << t.back().toStdString();
}

void NadaDicho()
{
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList()) << dlg::Respuestas::textos().join(" / ").toStdString();
}

FicheroRetenido::FicheroRetenido(const EmpresaPrueba& e)
{
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement.
    if (sqlite3_open_v2(QFile::encodeName(e.ruta()).constData(), &otra_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(otra_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and the destructor does not run
        // after a throw.
        sqlite3_close_v2(otra_);
        throw std::runtime_error("the other program could not take the company file");
    }
}

FicheroRetenido::~FicheroRetenido()
{
    soltar();
    sqlite3_close_v2(otra_);
}

void FicheroRetenido::soltar()
{
    // Autocommit is off only inside a transaction, so a second call, as from the destructor, does
    // nothing.
    if (sqlite3_get_autocommit(otra_) == 0)
        sqlite3_exec(otra_, "ROLLBACK", nullptr, nullptr, nullptr);
}
