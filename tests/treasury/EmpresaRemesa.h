#pragma once

#include "common/modVariablesPublicas.h"
#include "platform/db/Database.h"
#include "platform/ui/Respuestas.h"
#include "support/EmpresaPrueba.h"
#include "support/QtPrinters.h"
#include "treasury/ControladorRemesa.h"
#include "treasury/FicheroBanco.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The notice of a list with receipts left unmarked (receipt 4 of the fixture below), the closing question of a run and
// the remarks of a fixture's receipt sent in the run "Marzo".
inline const QString kAviso = QStringLiteral(
    "ATENCIÓN, HAY FILAS DE RECIBOS NO MARCADAS DEBIDO A QUE ESOS RECIBOS TIENEN LOS DATOS BANCARIOS INCOMPLETOS.");
inline const QString kPregunta = QStringLiteral(
    "La generación del fichero fue completada correctamente.\n¿Desea marcar todos los registros como pagados?");
inline const QString kNota =
    QStringLiteral("Nota.Inlcuido en la remesa del día: 20-03-2024 Con el nombre de fichero: 'Marzo'");

// The refusal of a run whose listed receipts (%1: "el recibo nº 2") another copy or window changed or deleted.
inline const QString kRechazo = QStringLiteral(
    "Otro usuario u otra ventana ha cambiado %1 desde que se mostró en la lista: no se ha generado el fichero ni se ha "
    "marcado ningún recibo. Se muestra la lista como está ahora.");

// What an earlier run left in a file of the bank-file folder.
inline const QByteArray kAnterior("remesa de febrero\r\n");

// A destination that runs `alAbrir` as it opens the file and `alTerminar` once the run has taken effect (its first
// marks committed, before the closing question): what another copy of the program does meanwhile.
class DestinoQueEspera : public banco::DestinoTemporal
{
public:
    explicit DestinoQueEspera(std::function<void()> alAbrir, std::function<void()> alTerminar = {})
        : alAbrir_(std::move(alAbrir)), alTerminar_(std::move(alTerminar))
    {
    }
    void abrir(const QString& ruta) override
    {
        alAbrir_();
        DestinoTemporal::abrir(ruta);
    }
    void terminar() override
    {
        DestinoTemporal::terminar();
        if (alTerminar_)
            alTerminar_();
    }

private:
    std::function<void()> alAbrir_;
    std::function<void()> alTerminar_;
};

// The remittance window without widgets: its controls as plain values by name.
class VistaRemesaPrueba : public remesa::VistaRemesa
{
public:
    std::map<QString, QString> textos;
    std::map<QString, bool> casillas;
    std::map<QString, QDate> fechas;
    std::map<QString, bool> habilitados;
    QStringList filasLista;
    std::vector<bool> marcas;
    bool barraVisible = false;
    QList<QStringList> rejilla;
    QStringList cuentas; // "recibo|entidad|sucursal|dc|cuenta" of each account dialog

    QString texto(const QString& c) const override
    {
        const auto it = textos.find(c);
        return it == textos.end() ? QString() : it->second;
    }
    void ponerTexto(const QString& c, const QString& t) override { textos[c] = t; }
    bool marcado(const QString& c) const override
    {
        const auto it = casillas.find(c);
        return it != casillas.end() && it->second;
    }
    void ponerMarcado(const QString& c, bool m) override { casillas[c] = m; }
    QDate fecha(const QString& c) const override
    {
        const auto it = fechas.find(c);
        return it == fechas.end() ? QDate() : it->second;
    }
    void ponerFecha(const QString& c, const QDate& f) override { fechas[c] = f; }
    void habilitar(const QString& c, bool h) override { habilitados[c] = h; }
    void vaciarLista() override
    {
        filasLista.clear();
        marcas.clear();
    }
    void anadirFila(const QString& t) override
    {
        filasLista << t;
        marcas.push_back(false);
    }
    int filas() const override { return int(filasLista.size()); }
    bool seleccionada(int f) const override { return f >= 0 && size_t(f) < marcas.size() && marcas[size_t(f)]; }
    void seleccionar(int f, bool s) override
    {
        if (f >= 0 && size_t(f) < marcas.size())
            marcas[size_t(f)] = s;
    }
    void progreso(bool visible, int) override { barraVisible = visible; }
    void ponerRejilla(const QList<QStringList>& f) override { rejilla = f; }
    void cambiarCuenta(int32_t recibo, const QString& e, const QString& s, const QString& d, const QString& c) override
    {
        cuentas << QStringList{QString::number(recibo), e, s, d, c}.join(u'|');
    }

    // Only these rows of the list marked (1-based rows, as the window counts them).
    void marcarSolo(std::initializer_list<int> filas)
    {
        std::fill(marcas.begin(), marcas.end(), false);
        for (int f : filas)
            seleccionar(f, true);
    }
};

// A company with its tax data, three customers (one with a BIC of its own), the BIC of bank "0049" and five
// receipts due in March 2024: 1 (123,45, customer 1), 2 (12,34, customer 2, bank 0049) and 3 (1.234,50, customer 3,
// a bank without BIC) pending with their accounts; 4 pending without bank data; 5 paid. Every account, the
// creditor's of the window too, is one a bank takes: its control digits and its IBAN's check digits right. The
// remittance controller works on it over a plain view, with a fixed clock.
class EmpresaRemesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e = std::make_unique<EmpresaPrueba>();
        e->bd().execute(QStringLiteral("UPDATE [Datos Empresa] SET [NIF] = 'B12345678', [Domicilio] = 'Calle Mayor 1', "
                                       "[Codigo Postal] = 8001, [Poblacion] = 'Barcelona', [Provincia] = 'Barcelona'"));
        e->insertar("Clientes", {{"Codigo", int32_t(1)},
                                 {"Razon Social", "Muñoz"},
                                 {"Codigo Postal", int32_t(8001)},
                                 {"Poblacion", "Sabadell"},
                                 {"BIC", "CAIXESBBXXX"},
                                 {"FechaFirma", QDate(2014, 3, 1)}});
        e->insertar("Clientes", {{"Codigo", int32_t(2)}, {"Razon Social", "García"}});
        e->insertar("Clientes", {{"Codigo", int32_t(3)}, {"Razon Social", "Pérez"}});
        e->insertar("BIC", {{"NRBE", "0049"}, {"Nombre", "Banco Santander"}, {"Bic", "BSCHESMMXXX"}});
        Recibo(1, 1, 123.45f, "Pendiente", "2100", "ES91");
        Recibo(2, 2, 12.34f, "Pendiente", "0049", "ES57", "95");
        Recibo(3, 3, 1234.5f, "Pendiente", "9999", "ES53", "85");
        e->insertar("Recibos de Clientes", {{"Numero Recibo", int32_t(4)},
                                            {"Cliente", int32_t(1)},
                                            {"Importe", 5.0f},
                                            {"Vencimiento", QDate(2024, 3, 31)},
                                            {"Estado", "Pendiente"}});
        Recibo(5, 1, 50.0f, "Pagado", "2100", "ES91");
        c = std::make_unique<remesa::ControladorRemesa>(v);
        c->reloj = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 5, 7)); };
        v.textos["comEstado"] = QStringLiteral("Pendiente");
        v.textos["cmbFormato"] = QStringLiteral("19-14");
        v.textos["bdCampo"] = e->carpeta();
        v.textos["txtNombreAcreedor"] = QStringLiteral("EMPRESA DE PRUEBA");
        v.textos["txtCodigoComercialAcreedor"] = QStringLiteral("000");
        v.textos["txtIban"] = QStringLiteral("ES91");
        v.textos["txtEntidad"] = QStringLiteral("2100");
        v.textos["txtSucursal"] = QStringLiteral("0418");
        v.textos["txtDC"] = QStringLiteral("45");
        v.textos["txtCuenta"] = QStringLiteral("0200051332");
        v.fechas["txtFechaInicio"] = QDate(2024, 3, 1);
        v.fechas["txtFechaFin"] = QDate(2024, 3, 31);
        v.fechas["txtFechaVencimiento"] = QDate(2024, 3, 20);
        c->FormularioCargado = true;
    }

    void TearDown() override
    {
        c.reset();
        e.reset();
    }

    // A receipt of the office "0418" and the account "0200051332" of the bank `entidad`, `dc` the control digits of
    // that account ("45" for bank "2100").
    void Recibo(int32_t numero, int32_t cliente, float importe, const char* estado, const char* entidad,
                const char* iban, const char* dc = "45")
    {
        e->insertar("Recibos de Clientes", {{"Numero Recibo", numero},
                                            {"Cliente", cliente},
                                            {"Importe", importe},
                                            {"Vencimiento", QDate(2024, 3, 1 + numero)},
                                            {"Estado", estado},
                                            {"Factura", int32_t(1000 + numero)},
                                            {"Entidad", entidad},
                                            {"Sucursal", "0418"},
                                            {"DC", dc},
                                            {"Cuenta", "0200051332"},
                                            {"IBAN", iban},
                                            {"Observaciones", "Nota."}});
    }

    // Lists the pending receipts (the notice of receipt 4 answered) with the rows of receipts 1, 2 and 3 marked.
    void Listar()
    {
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        c->cmdMostrar_Click();
    }

    // "Estado" of receipts 1 to 5, joined by ",".
    QString Estados() const { return Columna("Estado").join(u','); }
    QStringList Columna(const char* campo) const
    {
        QStringList r;
        db::Recordset rs =
            e->bd().openRecordset(QStringLiteral("SELECT [%1] FROM [Recibos de Clientes] ORDER BY [Numero Recibo]")
                                      .arg(QString::fromUtf8(campo)),
                                  db::TipoRecordset::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).texto();
        return r;
    }
    // The files of the company folder other than the template and the company file.
    QStringList Ficheros() const
    {
        QStringList f = QDir(e->carpeta()).entryList(QDir::Files | QDir::Hidden);
        f.removeAll(QStringLiteral("MODELO.MDB"));
        f.removeAll(e->fichero());
        f.removeIf([](const QString& n) {
            return n.endsWith(QLatin1String(".ini")) || n.endsWith(QLatin1String(".lock")) ||
                   n.endsWith(QLatin1String("-journal"));
        });
        return f;
    }
    QByteArray Leer(const QString& nombre) const
    {
        QFile f(e->ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The records of file `nombre` of the folder, without their CR LF.
    QStringList Lineas(const QString& fichero) const
    {
        QStringList l = QString::fromLatin1(Leer(fichero)).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.back().isEmpty())
            l.removeLast();
        return l;
    }
    // A file "Marzo" left in the folder by an earlier run.
    void FicheroAnterior() const
    {
        QFile viejo(e->ruta("Marzo"));
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(kAnterior);
    }
    // The messages shown from position `desde` on.
    static QStringList Mensajes(qsizetype desde = 0) { return dlg::Respuestas::textos().mid(desde); }

    // Runs `accion` (which queues its own answers) in a test mode of the dialogs of its own, in which the dialog
    // layer reports each dialog left without an answer while it is shown: its text and whether the company file
    // was inside a transaction at that moment. The fixture's test mode of the dialogs ends with it.
    std::vector<std::pair<QString, bool>> SinRespuesta(const std::function<void()>& accion)
    {
        std::vector<std::pair<QString, bool>> vistos;
        sqlite3* conexion = e->bd().handle();
        {
            dlg::Respuestas::ModoPrueba modo([&](const QString&) {
                vistos.emplace_back(dlg::Respuestas::mostrados().back().texto, !sqlite3_get_autocommit(conexion));
            });
            accion();
        }
        return vistos;
    }

    std::unique_ptr<EmpresaPrueba> e;
    VistaRemesaPrueba v;
    std::unique_ptr<remesa::ControladorRemesa> c;
};
