#pragma once

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/RegistroVentanas.h"
#include "common/modVariablesPublicas.h"
#include "documents/EmpresaDocumentos.h"
#include "invoices/ControladorFactura.h"
#include "platform/db/Database.h"
#include "platform/os/Escritorio.h"
#include "pos/ControladorTicket.h"
#include "printing/FormatoEnEmpresa.h"

#include <QDate>
#include <QTime>

#include <memory>
#include <vector>

// The till's window as the rules see it: the focus moves through the tab order of frmTicketVentas (number,
// staff, lines, the two discount fields, the payment method, the amount handed over), and the field the focus
// leaves runs its leave step, as on screen. Yields and the staff search are only counted.
class VistaPrueba : public tpv::VistaTicket
{
public:
    tpv::ControladorTicket* c = nullptr;
    int foco = tpv::kFocoOtro;
    int eventos = 0;
    int busquedas = 0;
    bool cerrada = false;
    std::vector<int> enfoques; // every control given the focus, in order
    QString enPantalla;        // the amount handed over and the change as the window last showed them

    void enfocar(int control) override
    {
        enfoques.push_back(control);
        const int antes = std::exchange(foco, control);
        if (antes != control && c)
            dejar(antes);
        if (foco == control && c)
            c->enfocado(control);
    }
    void siguienteControl(bool adelante) override
    {
        static const std::vector<int> orden = {0, 4, tpv::kFocoRejilla, 20, 21, tpv::kFocoFormaPago, 22};
        auto it = std::find(orden.begin(), orden.end(), foco);
        int i = it == orden.end() ? 0 : int(it - orden.begin());
        for (int paso = 0; paso < int(orden.size()); ++paso) {
            i = (i + (adelante ? 1 : int(orden.size()) - 1)) % int(orden.size());
            // the number field takes the focus only while it is open
            if (orden[size_t(i)] != 0 || c->numeroHabilitado())
                break;
        }
        enfocar(orden[size_t(i)]);
    }
    void procesarEventos() override
    {
        ++eventos;
        if (c)
            enPantalla = c->pantalla().campo(22) + " " + c->pantalla().importes[9];
    }
    void buscarDependiente() override { ++busquedas; }
    void cerrar() override { cerrada = true; }
    // A window that waits for a busy file (puedeEsperar) takes a code's wait: what its band says, and the waits ended.
    bool esperarLectura(const QString& texto) override
    {
        aviso = texto;
        return puedeEsperar;
    }
    void finEsperaLectura() override { ++esperasTerminadas; }
    // The window of a quick creation a box opened has the keys: what follows it waits until a test closes it.
    void trasAlta(std::function<void()> despues) override { trasCerrarAlta = std::move(despues); }

    bool puedeEsperar = false;
    std::function<void()> trasCerrarAlta;
    QString aviso;
    int esperasTerminadas = 0;

private:
    void dejar(int control)
    {
        if (control == tpv::kFocoEditor)
            c->lineas().perderFocoEditor();
        else if (control == 0 || control == 4 || control == 20 || control == 21 || control == 22)
            c->campoDejado(control);
    }
};

// A company for the till, with the devices of the till on pseudo-terminals and recording printers (the ticket
// printer on the route of the system's printers, "Tiquetera").
//
// Customers: 1 "Contado" (the company's cash-ticket customer), 2 "Tarjeta" (its card-ticket customer),
// 3 García (tariff 3, 5 % prompt payment, regime "R"), 4 Pérez (tariff 0, no prompt payment), 5 Exento
// (regime "E"). Staff: 1 Ana, 2 Luis.
// Articles (tax types of the template: 1 is 21 %, 2 is 10 %): "A1" Tornillo ("Torn." short), type 1, PVP 1 10,
// PVP 3 12,5, PVP 4 10, average cost 4, stock 100, minimum 4; "A2" Tuerca, type 2, PVP 1 2, stock 10;
// "SN" Sin stock, type 1, "No Actualizar Stock", stock 3, PVP 1 1; "TX" type 77 that does not exist, PVP 1 5;
// "PP" Pregunta, type 1, "Preguntar Precio", PVP 1 1; "0123" Queso, type 2, "Articulo Bascula", PVP 1 8;
// "P1" with the supplier's reference "PROV-1", type 1, PVP 1 1.
class EmpresaTPV : public FormatoEnEmpresa
{
protected:
    void SetUp() override
    {
        FormatoEnEmpresa::SetUp();
        sembrar();
        gClienteTickets = 1;
        gClienteTarjeta = 2;
        gTicketsRapidos = false;
    }
    void TearDown() override
    {
        c.reset();
        for (QWidget* w : ventanas::Ventanas())
            delete w;
        ventanas::OlvidarRegistros();
        FormatoEnEmpresa::TearDown();
    }

    // A till loaded and activated: a new ticket on screen, as the menu opens it.
    tpv::ControladorTicket& till()
    {
        c = std::make_unique<tpv::ControladorTicket>(vista);
        vista.c = c.get();
        c->cargar();
        EXPECT_TRUE(c->cargaCorrecta());
        c->activar();
        return *c;
    }

    // Types `texto` on the current cell of the line grid and confirms it with Enter.
    void teclear(const QString& texto)
    {
        documentos::LineasDocumento& l = c->lineas();
        // the clerk goes to the current cell: leaving a header field first
        const int fila = l.fila();
        const int columna = l.columna();
        vista.enfocar(tpv::kFocoRejilla);
        l.irA(fila, columna);
        l.teclaRejilla(texto.front().unicode());
        vista.foco = tpv::kFocoEditor;
        c->enfocado(tpv::kFocoEditor);
        l.escribirEditor(texto);
        l.tecla_editor(documentos::kTeclaIntro);
        vista.foco = tpv::kFocoRejilla;
        c->enfocado(tpv::kFocoRejilla);
    }
    // A code rung up on the current (empty) row.
    void vender(const QString& codigo) { teclear(codigo); }
    // Header field `indice` typed over and left with Tab.
    void escribirCampo(int indice, const QString& texto)
    {
        vista.enfocar(indice);
        c->cambiarCampo(indice, texto);
        vista.enfocar(tpv::kFocoOtro);
    }
    // What the customer display received, as one text.
    QByteArray visor() { return ptyVisor ? ptyVisor->leer(1) : QByteArray(); }
    void usarVisor()
    {
        ptyVisor = &puerto("COM 3");
        opcion("PuertoVisor", "COM 3");
        opcion("VisorCaracteresLinea", "20");
        opcion("VisorNumLineas", "2");
        opcion("ActivarVisor", "Si");
    }
    Pty& usarCajon()
    {
        Pty& p = puerto("COM 4");
        opcion("PuertoCajon", "COM 4");
        opcion("Texto", "27,112,48");
        opcion("AbrirTickets", "Si");
        return p;
    }
    // The ticket format 1: "CABECERA" and the number in the header, the description of each line, "PIE" and
    // the total in the footer; printed on the system printer "Tiquetera".
    void formatoTicket()
    {
        formato(1, "Tickets de Venta", true);
        elementos(1, "Cabecera", {{.campo = "Texto Fijo", .texto = "CABECERA"}, {.campo = "Numero", .vertical = 2}});
        // the first element of a line ends at its column: the description is the line's only text
        elementos(1, "Detalle", {{.campo = "Descripcion", .horizontal = 18}});
        elementos(1, "Pie", {{.campo = "Texto Fijo", .texto = "PIE"}, {.campo = "Total", .vertical = 2}});
        opcion("TicketModelo", "[Windows]. Tiquetera en USB001");
    }

    db::Variant leer(const QString& tabla, const db::Variant& clave, const QString& campo) const
    {
        db::Recordset rs = busqueda::detalle::AbrirPorClave(tabla);
        rs.seek(QStringLiteral("="), clave);
        return rs.noMatch() ? db::Variant() : rs.field(campo);
    }
    double stock(const QString& referencia) const
    {
        return leer("Articulos", db::Variant(referencia), "Stock").toDouble();
    }
    // What the recording printers printed, each line without its blanks.
    QStringList impresos() const
    {
        QStringList r;
        for (const QString& t : grabacion->textos())
            r << t.trimmed();
        return r;
    }
    long tickets() const { return empresa.contar("Cabecera Tickets de Venta"); }
    QString ticket(int32_t numero, const QString& campo) const
    {
        return Formato(leer("Cabecera Tickets de Venta", db::Variant(numero), campo));
    }
    // The quantities of the stored lines of ticket `numero`, "Linea:quantity" in line order; with `conPrecio`,
    // ":price" after each.
    QStringList lineasGuardadas(int32_t numero, bool conPrecio = false) const
    {
        QStringList r;
        db::Recordset rs =
            empresa.bd().openRecordset("SELECT * FROM [Lineas Tickets de Venta] WHERE [Numero]=? ORDER BY [Linea]",
                                       db::TipoRecordset::Snapshot, {db::Variant(numero)});
        for (; !rs.eof(); rs.moveNext())
            r << Formato(rs.field("Linea")) + ":" + Formato(rs.field("Articulo")) + ":" +
                     Formato(rs.field("Cantidad"), FormatoCantidades) +
                     (conPrecio ? ":" + Formato(rs.field("Precio"), FormatoTotalDocumento) : QString());
        return r;
    }
    static void articulo(const QString& referencia, EmpresaPrueba::Fila valores)
    {
        CambiarArticulo(referencia, valores);
    }
    // Sales invoice `numero` deleted in its window's controller, with its receipts.
    static void borrarFacturaDeVenta(const QString& numero)
    {
        facturas::ControladorFactura factura("Facturas de Venta", documentos::Lado::Venta);
        factura.cargar();
        factura.mostrarNumero(numero);
        dlg::Respuestas::encolar(dlg::Respuesta::Si);
        dlg::Respuestas::encolar(dlg::Respuesta::Si); // its receipts too
        factura.eliminar();
    }
    static void responder(std::initializer_list<const char*> respuestas)
    {
        for (const char* r : respuestas)
            dlg::Respuestas::encolar(r);
    }

    VistaPrueba vista;
    std::unique_ptr<tpv::ControladorTicket> c;
    Pty* ptyVisor = nullptr;
    os::EscritorioPrueba escritorio;

private:
    void sembrar() const
    {
        for (auto [codigo, nombre, tarifa, pp, regimen] :
             std::initializer_list<std::tuple<int32_t, const char*, int16_t, float, const char*>>{
                 {1, "Contado", 0, 0.0f, ""},
                 {2, "Tarjeta", 0, 0.0f, ""},
                 {3, "García", 3, 5.0f, "R"},
                 {4, "Pérez", 0, 0.0f, ""},
                 {5, "Exento", 0, 0.0f, "E"}})
            empresa.insertar("Clientes", {{"Codigo", codigo},
                                          {"Razon Social", nombre},
                                          {"Tarifa", tarifa},
                                          {"Descuento PP", pp},
                                          {"Impuestos", regimen},
                                          {"Domicilio", "Mayor 1"},
                                          {"Codigo Postal", "08001"},
                                          {"Poblacion", "Barcelona"},
                                          {"Provincia", "Barcelona"},
                                          {"Telefono 1", "931112233"}});
        empresa.insertar("Dependientes", {{"Codigo", int32_t(1)}, {"Nombre", "Ana"}});
        empresa.insertar("Dependientes", {{"Codigo", int32_t(2)}, {"Nombre", "Luis"}});
        auto art = [this](EmpresaPrueba::Fila f) { empresa.insertar("Articulos", f); };
        art({{"Referencia", "A1"},
             {"Descripcion", "Tornillo"},
             {"Descripcion Corta", "Torn."},
             {"Tipo Impuesto", 1},
             {"PVP 1", 10.0f},
             {"PVP 3", 12.5f},
             {"PVP 4", 10.0f},
             {"Precio Medio Compra", 4.0f},
             {"Stock", 100.0},
             {"Stock Minimo", 4.0f}});
        art({{"Referencia", "A2"},
             {"Descripcion", "Tuerca"},
             {"Descripcion Corta", "Tuerca"},
             {"Tipo Impuesto", 2},
             {"PVP 1", 2.0f},
             {"Stock", 10.0}});
        art({{"Referencia", "SN"},
             {"Descripcion", "Sin stock"},
             {"Descripcion Corta", "Sin stock"},
             {"Tipo Impuesto", 1},
             {"No Actualizar Stock", true},
             {"Stock", 3.0},
             {"PVP 1", 1.0f}});
        art({{"Referencia", "TX"},
             {"Descripcion", "Sin tipo"},
             {"Descripcion Corta", "Sin tipo"},
             {"Tipo Impuesto", 77},
             {"PVP 1", 5.0f},
             {"No Avisar Stock", true}});
        art({{"Referencia", "PP"},
             {"Descripcion", "Pregunta"},
             {"Descripcion Corta", "Pregunta"},
             {"Tipo Impuesto", 1},
             {"PVP 1", 1.0f},
             {"Preguntar Precio", true},
             {"No Avisar Stock", true}});
        art({{"Referencia", "0123"},
             {"Descripcion", "Queso"},
             {"Descripcion Corta", "Queso"},
             {"Tipo Impuesto", 2},
             {"PVP 1", 8.0f},
             {"Articulo Bascula", true},
             {"No Avisar Stock", true}});
        art({{"Referencia", "P1"},
             {"Descripcion", "Proveedor"},
             {"Descripcion Corta", "Prov."},
             {"Referencia Proveedor", "PROV-1"},
             {"Tipo Impuesto", 1},
             {"PVP 1", 1.0f},
             {"No Avisar Stock", true}});
    }
};
