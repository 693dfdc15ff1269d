/*
 * Shows the day's till movements as a list with a totals panel, prints reports of them and has the
 * pending tickets invoiced. Loading fixes the day and looks for an earlier close, whose notice
 * waits for the activation. A fill puts its rows and figures into the widgets and keeps its result
 * in carga_, which the close takes; the reports read the panel's texts back from the labels
 * instead. The buttons of kBotones all arrive at btnCierre_Click.
 */
#include "cashclose/ui/frmCierreCaja.h"

#include "cashclose/CierreCaja.h"
#include "cashclose/InformesCierre.h"
#include "common/AbrirEmpresa.h"
#include "common/AvisoArchivosPdf.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The buttons: index and caption, in the order of the keyboard.
const struct
{
    // The index chooses the case in btnCierre_Click, while the place in the array sets the tab
    // order and the grid cell. A new index needs its own case, since the default one does nothing.
    int indice;
    const char* caption;
} kBotones[] = {
    {0, "&Mostrar Cierre de Caja (F5)"},
    {3, "Imprimir Cierre de Caja"},
    {4, "Imprimir Diario de Caja"},
    {5, "Imprimir Diario de Ventas"},
    {6, "Resumen Cierre Caja"},
    {7, "Resumen Diario Caja"},
    {10, "Resumen Completo"},
    {1, "Facturar Cierre y Salir"},
    {2, "&Salir"},
};

// The order of the pairs in the totals panel.
constexpr int kOrdenPanel[] = {1, 2, 3, 14, 15, 4, 5, 6, 8, 9, 11};

void Ceder()
{
    QCoreApplication::processEvents();
}

} // namespace

frmCierreCaja::frmCierreCaja(QWidget* padre) : VentanaLista(padre)
{
    setObjectName(QStringLiteral("frmCierreCaja"));
    setWindowTitle(QStringLiteral("Cierre de Caja"));
    construir();
}

frmCierreCaja::~frmCierreCaja() = default;

// Only lays out lvListados, comImpresora, btnPropiedades and pbListados, which must exist before
// the constructor calls this; the labels and the buttons of kBotones are made here.
void frmCierreCaja::construir()
{
    auto* derecha = new QVBoxLayout;
    auto* panel = new QGridLayout;
    int fila = 0;
    for (int k : kOrdenPanel) {
        auto* campo = new QLabel(cierre::CaptionInicial(k), this);
        campo->setObjectName(QStringLiteral("etiCampo_%1").arg(k));
        auto* nombre = new QLabel(this);
        nombre->setObjectName(QStringLiteral("etiNombre_%1").arg(k));
        nombre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nombre->setFrameShape(QFrame::Panel);
        nombre->setFrameShadow(QFrame::Sunken);
        nombre->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000.000.000,00")));
        etiCampo[k] = campo;
        etiNombre[k] = nombre;
        // A gap row of half a text line goes before the costs, the receipts and the final total:
        // pair 14 finds fila at 3, leaves row 3 empty and takes row 4, so 15 lands on row 5.
        if (k == 14 || k == 4 || k == 11)
            panel->setRowMinimumHeight(fila++, fontMetrics().height() / 2);
        panel->addWidget(campo, fila, 0);
        panel->addWidget(nombre, fila++, 1);
    }
    panel->setColumnStretch(1, 1);
    derecha->addLayout(panel);
    derecha->addStretch(1);

    auto* impresora = new QHBoxLayout;
    impresora->addWidget(new QLabel(QStringLiteral("Impresora:"), this));
    impresora->addWidget(comImpresora, 1);
    impresora->addWidget(btnPropiedades);
    derecha->addLayout(impresora);

    auto* botones = new QGridLayout;
    QWidget* anterior = lvListados;
    int n = 0;
    for (const auto& b : kBotones) {
        auto* boton = new QPushButton(QString::fromUtf8(b.caption), this);
        boton->setObjectName(QStringLiteral("btnCierre_%1").arg(b.indice));
        if (b.indice == 0)
            boton->setToolTip(QStringLiteral("Mostrar Cierre de Caja (F5)"));
        if (b.indice == 2)
            boton->setToolTip(QStringLiteral("Salir"));
        connect(boton, &QPushButton::clicked, this, [this, i = b.indice] { btnCierre_Click(i); });
        btnCierre[b.indice] = boton;
        // the fill alone on the first row, the close and the exit on the last
        const int lugar = b.indice == 0 ? 0 : n + 2;
        // Index 3 comes with n 0 and gets place 2 (row 1, left), index 4 place 3 (row 1, right);
        // the close and the exit, with n 6 and 7, get places 8 and 9, both on row 4.
        botones->addWidget(boton, lugar / 2, lugar % 2, 1, b.indice == 0 ? 2 : 1);
        if (b.indice != 0)
            ++n;
        setTabOrder(anterior, boton);
        anterior = boton;
    }
    setTabOrder(anterior, comImpresora);
    setTabOrder(comImpresora, btnPropiedades);
    derecha->addLayout(botones);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(lvListados, 1);
    arriba->addLayout(derecha);

    auto* v = new QVBoxLayout(this);
    v->addLayout(arriba, 1);
    v->addWidget(pbListados);
}

// --- loading and activation -----------------------------------------------------------------------------------

void frmCierreCaja::Form_Load()
{
    ComprobarCierreExistente();
}

// The day is taken once here, so the date label, the fills and the close keep to it even if
// midnight passes while the window is open.
void frmCierreCaja::ComprobarCierreExistente()
{
    modeloLista()->vaciar();
    dia_ = os::Hoy();
    etiNombre[1]->setText(Formato(db::Variant(dia_)));
    AsegurarBDEmpresa();
    LlenarImpresoras();
    aviso_.clear();
    aviso_ = cierre::AvisoCierreExistente(dia_);
}

void frmCierreCaja::Form_Activate()
{
    if (aviso_.isEmpty())
        return;
    const QString aviso = aviso_;
    // Emptied before the box opens: the window can be activated again when the box closes, and the
    // notice is to show once per load.
    aviso_.clear();
    dlg::MsgBox(aviso, dlg::Icono::Informacion, dlg::Botones::Aceptar, windowTitle());
    Ceder();
}

// --- the buttons ----------------------------------------------------------------------------------------------

void frmCierreCaja::btnCierre_Click(int indice)
{
    // Ceder hands out waiting events while a report is still printing, so a click can arrive in
    // the middle of another action; it is dropped, not queued.
    if (ocupada())
        return;
    AvisoArchivosPdf pdf(windowTitle());
    switch (indice) {
    case 0:
        CargarMovimientos();
        return;
    case 1: {
        // True also when there was no fill, so the button then just leaves; an error or a refusal
        // keeps the window open.
        const bool terminado = RealizarCierre();
        Ceder();
        if (terminado)
            cerrar();
        return;
    }
    case 2:
        cerrar();
        return;
    case 3:
        ImprimirCierreCaja(false);
        break;
    case 4:
        ImprimirDiarioCaja(false, false);
        break;
    case 5:
        ImprimirDiarioVentas();
        break;
    case 6:
        ImprimirCierreCaja(true);
        break;
    case 7:
        ImprimirDiarioCaja(true, false);
        break;
    case 10:
        ImprimirDiarioCaja(true, true);
        break;
    default:
        return;
    }
    pdf.avisar();
    Ceder();
}

// --- the movements and the panel ------------------------------------------------------------------------------

void frmCierreCaja::vaciarPanel()
{
    for (int k : cierre::kIndicesPanel) {
        // The date is no result of a fill: the close and the saved file's name read it from this
        // label, so it must outlast a failed fill.
        if (k == 1)
            continue;
        etiCampo[k]->setText(cierre::CaptionInicial(k));
        etiNombre[k]->clear();
    }
}

void frmCierreCaja::ponerPanel(const cierre::PanelCaja& panel)
{
    // A fill brings no captions for 11, 14 and 15, which keep the text they have. The count test
    // stops operator[] from adding a null label for an unknown index.
    for (const auto& [k, texto] : panel.etiCampo)
        if (etiCampo.count(k))
            etiCampo[k]->setText(texto);
    for (const auto& [k, texto] : panel.etiNombre)
        if (etiNombre.count(k))
            etiNombre[k]->setText(texto);
}

// Takes the texts as the window shows them, not carga_: before a fill that means the initial
// captions, with no value but the date.
cierre::PanelCaja frmCierreCaja::panel() const
{
    cierre::PanelCaja p;
    for (const auto& [k, l] : etiCampo)
        p.etiCampo[k] = l->text();
    for (const auto& [k, l] : etiNombre)
        p.etiNombre[k] = l->text();
    return p;
}

void frmCierreCaja::CargarMovimientos()
{
    Ocupada ocupada(*this);
    modeloLista()->vaciar();
    carga_.reset();
    try {
        dlg::CursorEspera espera;
        cierre::Movimientos m = cierre::CargarMovimientos(dia_, [this](int p) { Progreso(p); });
        modeloLista()->ponerColumnas(cierre::ColumnasMovimientos());
        modeloLista()->ponerFilas(m.filas);
        AjustarAnchos();
        ponerPanel(m.panel);
        // Comes last because the move empties m, and so that a failure in an earlier step leaves
        // carga_ unset.
        carga_ = std::move(m);
    } catch (...) {
        // nothing of an earlier fill stays to be printed or closed
        OcultarProgreso();
        modeloLista()->vaciar();
        vaciarPanel();
        MostrarError();
        return;
    }
    OcultarProgreso();
    // A fill without tickets is still a fill: the day's receipts, income and payments stay listed
    // and carga_ stays set.
    if (carga_->tickets.empty()) {
        dlg::MsgBox(cierre::TextoSinTicketsPendientes(), dlg::Icono::Informacion, dlg::Botones::Aceptar, windowTitle());
        Ceder();
    }
    ocupada.dejarFocoEn(lvListados);
}

bool frmCierreCaja::RealizarCierre()
{
    // without a fill there is nothing to carry
    if (!carga_)
        return true;
    Ocupada ocupada(*this);
    cierre::ResultadoCierre r;
    try {
        dlg::CursorEspera espera;
        r = cierre::RealizarCierre(etiNombre[1]->text(), *carga_);
    } catch (...) {
        // rolled back: the window keeps its fill, so that the clerk can invoice it again
        MostrarError();
        return false;
    }
    if (!r.rechazo.isEmpty()) {
        // the window stays, so that the clerk can show the close again and invoice it
        dlg::MsgBox(QStringLiteral("No se ha facturado el cierre de caja: ") + r.rechazo +
                        QStringLiteral("\nVuelva a mostrar el cierre de caja para facturar los tickets pendientes."),
                    dlg::Icono::Exclamacion, dlg::Botones::Aceptar, windowTitle());
        return false;
    }
    // Forgotten once invoiced, so that a later call finds nothing to carry.
    carga_.reset();
    // Cash and card tickets have an invoice each, and each message depends on its own alone, so
    // one can show without the other.
    if (r.facturaEfectivo)
        dlg::MsgBox(cierre::TextoFacturaGenerada(*r.facturaEfectivo, true), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, windowTitle());
    if (r.facturaTarjeta)
        dlg::MsgBox(cierre::TextoFacturaGenerada(*r.facturaTarjeta, false), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, windowTitle());
    return true;
}

// --- the reports ----------------------------------------------------------------------------------------------

void frmCierreCaja::ImprimirCierreCaja(bool soloTotales)
{
    Ocupada ocupada(*this);
    cierre::ImprimirInforme(cierre::InformeCierreCaja(datosLista(), panel(), soloTotales));
}

// Button 4 sets neither flag, 7 sets soloTotales alone and 10 sets both.
void frmCierreCaja::ImprimirDiarioCaja(bool soloTotales, bool completo)
{
    Ocupada ocupada(*this);
    cierre::ImprimirInforme(cierre::InformeDiarioCaja(datosLista(), panel(), soloTotales, completo));
}

// The sales come from VentasPendientes when the button is pressed, while panel() gives the texts
// already on the window, so the two may be of different moments.
void frmCierreCaja::ImprimirDiarioVentas()
{
    Ocupada ocupada(*this);
    cierre::DiarioVentas diario;
    try {
        dlg::CursorEspera espera;
        diario = cierre::VentasPendientes();
    } catch (...) {
        MostrarError();
        return;
    }
    const bool conArticulos = !diario.ventas.empty();
    // the window repaints and the bar moves between the lines; nothing else of the window runs meanwhile
    cierre::ImprimirInforme(cierre::InformeDiarioVentas(panel(), diario), [this, conArticulos](int i, int n) {
        if (!conArticulos)
            return;
        // Whole-number percent, cut down: i 1 with n 3 gives 33.
        Progreso(i * 100 / n);
        Ceder();
        Ceder();
    });
    OcultarProgreso();
    dlg::QuitarCursorEspera();
}

// Names the file by the day the window was loaded for, as CierreCaja dd-mm-yyyy.txt, and leaves
// the writing to VentanaLista.
void frmCierreCaja::GuardarListadoFichero()
{
    VentanaLista::GuardarListadoFichero(QStringLiteral("CierreCaja ") + etiNombre[1]->text() + QStringLiteral(".txt"));
}
