#include "pos/ui/frmTicketVentas.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/EdicionEnCurso.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "documents/ui/RejillaLineas.h"
#include "input/ui/LectorTeclas.h"
#include "platform/Error.h"
#include "platform/os/Escritorio.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "pos/ui/TeclasRetenidas.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace tpv;

namespace {

constexpr int kContextoAyuda = 4000;

} // namespace

frmTicketVentas::frmTicketVentas(QWidget* padre)
    : VentanaCabecera(documentos::Lado::Venta, padre),
      retenidas_(std::make_unique<TeclasRetenidas>(
          this, [this](const QString& codigo) { return escanearRetenido(codigo); }, [this] { dejarDeEsperar(); }))
{
    setObjectName(QStringLiteral("frmTicketVentas"));
    setWindowTitle(QStringLiteral("Tickets de Venta"));
    setProperty("ContextoAyuda", kContextoAyuda);
    construir();
    // The report of an error over the till (a busy file, after its wait) would drop the keys the window system
    // queued for it meanwhile, the scans among them: they are taken off the queue first and acted on once the box
    // has closed, in their order. Within a key of the till they follow that key (teclaEntregada); elsewhere, right
    // after the box. A question's box is left alone: a key typed ahead of it is meant for it.
    vigia_ = std::make_unique<dlg::VigiaMensajes>(
        [this] {
            if (c_ && MostrandoError() && retenidas_->enPrimerPlano())
                retenidas_->recoger();
        },
        [this] { QTimer::singleShot(0, this, [this] { devolverTeclas(); }); });
    LectorTeclas::Uno().recibir(
        this,
        [this](QWidget* destino, const QString& codigo, const std::vector<Pulsacion>& teclas) {
            return codigoConInicio(destino, codigo, teclas);
        },
        [this](QWidget* destino, const QString& texto) { return tecleoConInicio(destino, texto); });
}

frmTicketVentas::~frmTicketVentas()
{
    delete gridArticulos; // it draws the controller's lines, which go with the window
}

void frmTicketVentas::Form_Load()
{
    try {
        AsegurarBDEmpresa();
        const QString tipo = NombreDocumento.isEmpty() ? QStringLiteral("Tickets de Venta") : NombreDocumento;
        c_ = std::make_unique<ControladorTicket>(static_cast<VistaTicket&>(*this), tipo);
        setWindowTitle(c_->titulo());
        gridArticulos = new RejillaLineas(c_->lineas(), this);
        zonaRejilla_->addWidget(gridArticulos);
        gridArticulos->show();
        connect(gridArticulos, &RejillaLineas::cambiado, this, &frmTicketVentas::mostrar);
        connect(gridArticulos, &RejillaLineas::irANuevaLinea, this, [this] { btnArtNuevo->setFocus(); });
        // Enter follows the clerk's road (number, staff member, lines, discounts, payment, amount handed over);
        // the buttons come after it
        QWidget* orden[] = {bdCampo[0],  bdCampo[4],  gridArticulos,  bdCampo[20],   bdCampo[21],  comFormaPago,
                            bdCampo[22], btnArtNuevo, btnArtEliminar, btnArtRepetir, btnArtAbonar, btnBuscar[4]};
        for (size_t i = 1; i < std::size(orden); ++i)
            setTabOrder(orden[i - 1], orden[i]);
        CentrarFormulario(this, true);
        // the scanner's settings as the file holds them now: a shop sets them by hand, while the program runs too
        settings::ReleerAlmacen();
        retenidas_->leerLector();
        c_->cargar();
        carga_correcta = c_->cargaCorrecta();
        menuImprimir_->clear();
        for (const QString& formato : c_->formatosImpresion())
            menuImprimir_->addAction(formato);
        for (QWidget* w : resumenIVA_)
            w->setVisible(c_->mostrarIVA());
        // a prefix the shop set that cannot be one is said, never left to read the scanner's codes as keys
        if (const QString aviso = AvisoInicioPorDecir(LectorTeclas::Uno().lector()); !aviso.isEmpty())
            dlg::MsgBox(aviso, dlg::Icono::Exclamacion);
    } catch (const ErrorJurn& e) {
        carga_correcta = false;
        MostrarError(e);
    }
    mostrar();
}

void frmTicketVentas::Form_Activate()
{
    if (!c_)
        return;
    if (const QString codigo = TomarCodigoBusqueda(this); !codigo.isEmpty())
        c_->CodigoBusqueda = codigo;
    if (const int campo = TomarCreandoAlta(this); campo != 0)
        c_->CreandoAlta = campo;
    c_->activar();
    // Back from the quick creation of an article: the keys kept for the till meanwhile (the Enter typed with the Sí
    // that opened its window) go to the cell it came from first, as typed there, and its editor is put back on the
    // code after them: no key of the answer reads the code again.
    if (c_->lineas().reponer_editor && gridArticulos) {
        mostrar();
        devolverTeclas();
    }
    if (c_->lineas().reponer_editor && gridArticulos) {
        gridArticulos->darFoco();
        gridArticulos->reponerEditor();
        // back before its main window has the keys again (a box over the window it comes from has just closed): the
        // window system then gives them to a control of its own choice, and they go to the cell
        volviendoSinTeclas_ = !window()->isActiveWindow();
    }
    // Made active again after a window over it closed, the till would get the focus of the window system's choice,
    // its first box (the number, its text selected, where a scan would type a ticket number): it goes back where
    // the clerk was, unless the activation gave it elsewhere.
    if (!isAncestorOf(QApplication::focusWidget()))
        devolverFoco();
    mostrar();
    devolverTeclas();
}

bool frmTicketVentas::puedeCerrar()
{
    if (!carga_correcta || !c_ || c_->puedeCerrar())
        return true;
    // The save question took the keyboard, and a click on the close box gives it to the window's frame: the keys
    // go back to where the clerk was, or the till's own keys would do nothing (and its Ctrl+S leave the program).
    devolverFoco();
    return false;
}

void frmTicketVentas::devolverFoco()
{
    // the cell editor closed when the till lost the keys: the lines have them back
    enfocar(c_->foco() == kFocoEditor ? kFocoRejilla : c_->foco());
}

void frmTicketVentas::mostrar()
{
    if (!c_)
        return;
    const PantallaTicket& p = c_->pantalla();
    for (const auto& [indice, w] : bdCampo)
        if (TextoDe(w) != p.campo(indice))
            PonerTexto(w, p.campo(indice));
    ponerNombres();
    for (const auto& [indice, l] : etiImportes)
        l->setText(p.importes[size_t(indice)]);
    comFormaPago->setCurrentIndex(std::max(0, comFormaPago->findText(p.formaPago)));
    gridBases->setRowCount(int(p.bases.size()));
    for (int f = 0; f < int(p.bases.size()); ++f) {
        const documentos::FilaBase& b = p.bases[size_t(f)];
        const QString textos[] = {b.base, b.iva, b.importeIva, b.re, b.importeRe};
        for (int col = 0; col < 5; ++col)
            gridBases->setItem(f, col, new QTableWidgetItem(textos[col]));
    }
    if (gridArticulos)
        gridArticulos->refrescar();
    ponerControles();
    ponerPistas();
    panelTicket_->setText(c_->panelTicket());
}

void frmTicketVentas::ponerControles()
{
    const bool si = c_->habilitado();
    for (auto& [clave, a] : botones_)
        a->setEnabled(c_->botonHabilitado(clave));
    for (auto& [indice, w] : bdCampo)
        w->setEnabled(si && (indice != 0 || c_->numeroHabilitado()));
    for (auto& [indice, l] : etiNombre)
        l->setEnabled(si);
    for (auto& [indice, b] : btnBuscar)
        b->setEnabled(si);
    for (QWidget* w : std::initializer_list<QWidget*>{gridArticulos, gridBases, btnArtNuevo, btnArtEliminar,
                                                      btnArtRepetir, btnArtAbonar})
        if (w)
            w->setEnabled(si);
}

void frmTicketVentas::ponerNombres()
{
    for (const auto& [indice, l] : etiNombre)
        l->setText(c_->pantalla().nombre(indice));
}

void frmTicketVentas::ponerPistas()
{
    const int activa = c_->pista();
    for (auto& [indice, t] : timerBuscar) {
        if (indice == activa && !t->isActive())
            t->start();
        else if (indice != activa)
            t->stop();
    }
}

void frmTicketVentas::ejecutar(const QString& clave)
{
    if (!c_)
        return;
    if (clave == QLatin1String("ayuda"))
        os::AyudaContexto(kContextoAyuda);
    else
        c_->toolFichero_ButtonClick(clave);
    mostrar();
    devolverTeclas();
}

void frmTicketVentas::comoTecla(Qt::Key tecla)
{
    if (!c_)
        return;
    c_->teclaAbajo(tecla, Qt::NoModifier);
    mostrar();
    devolverTeclas();
}

void frmTicketVentas::btnBuscar_Click(int indice)
{
    if (indice == 4)
        buscarDependiente();
}

void frmTicketVentas::enfocar(int control)
{
    mostrar(); // a control the rules have just opened takes the focus
    // a window the till opened for a quick creation keeps the keys until the clerk comes back to the till
    if (enCreacion())
        return;
    if (control == kFocoRejilla && gridArticulos) {
        gridArticulos->darFoco();
        c_->enfocado(kFocoRejilla);
    } else if (QWidget* w = control == kFocoRejilla ? nullptr : controlPorIndice(control)) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* frmTicketVentas::controlPorIndice(int control) const
{
    switch (control) {
    case kFocoRejilla:
        return gridArticulos;
    case kFocoEditor:
        return gridArticulos ? gridArticulos->editor() : nullptr;
    case kFocoNuevaLinea:
        return btnArtNuevo;
    case kFocoFormaPago:
        return comFormaPago;
    default:
        return bdCampo.count(control) ? bdCampo.at(control) : nullptr;
    }
}

QWidget* frmTicketVentas::controlDelFoco() const
{
    if (gridArticulos && gridArticulos->editor()->isVisible())
        return gridArticulos->editor();
    return controlPorIndice(c_->foco() == kFocoEditor ? kFocoRejilla : c_->foco());
}

bool frmTicketVentas::enCreacion() const
{
    return c_ && (c_->lineas().reponer_editor || property("CreandoAlta").toInt() != 0) && !VentanaAlFrente(this);
}

void frmTicketVentas::siguienteControl(bool adelante)
{
    focusNextPrevChild(adelante);
}

void frmTicketVentas::procesarEventos()
{
    mostrar();
    // repaints only: what the user types waits until the step has finished
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmTicketVentas::buscarDependiente()
{
    try {
        Buscar(bdCampo[4], etiNombre[4], QStringLiteral("Dependientes"), QStringLiteral("Codigo"),
               QStringLiteral("Nombre"), true, QStringLiteral("Nombre"), false);
        if (c_) {
            c_->cambiarCampo(4, TextoDe(bdCampo[4]));
            c_->ponerNombre(4, etiNombre[4]->text());
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmTicketVentas::cerrar()
{
    cerrando_ = true;
    VentanaCabecera::cerrar();
}

void frmTicketVentas::bdCampo_LostFocus(int indice)
{
    // a window that is closing checks nothing more
    if (!carga_correcta || cerrando_ || !isVisible())
        return;
    c_->cambiarCampo(indice, TextoDe(bdCampo[indice]));
    // a code a save has just checked is not asked about again
    if (indice == 4 && edicion::SalidaPendiente(bdCampo[4]))
        comprobarDependiente();
    c_->campoDejado(indice);
    mostrar();
}

bool frmTicketVentas::comprobarDependiente()
{
    c_->cambiarCampo(4, TextoDe(bdCampo[4]));
    ValidarCodigo(bdCampo[4], etiNombre[4], QStringLiteral("Dependientes"), QStringLiteral("Nombre"));
    c_->ponerNombre(4, etiNombre[4]->text());
    MensajeEstado();
    return etiNombre[4]->text() != kNoExiste && property("CreandoAlta").toInt() != 4;
}

bool frmTicketVentas::confirmarCampo(int)
{
    return edicion::ConfirmarEdicion(this);
}
