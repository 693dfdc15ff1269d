/*
 * Holds what the label windows have in common: the controls, their layout rows, loading, key
 * handling and the printing of a document's labels. The constructor creates captions and boxes
 * under numeric indices, and the later methods find them by those numbers. The first showing runs
 * Form_Load, sets the focus and activates the window, or closes it if loading failed. One event
 * filter on the child controls receives keys, focus changes and mouse moves and sends them to the
 * handlers. Printing yields to the event loop between labels, so closing during a run is put off
 * until the run has stopped.
 */
#include "labels/ui/VentanaEtiquetas.h"

#include "common/AvisoArchivosPdf.h"
#include "common/BusquedaControles.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "labels/ConsultasEtiquetas.h"
#include "labels/TiradaEtiquetas.h"
#include "labels/ui/ControlesEtiquetas.h"
#include "platform/print/Printer.h"
#include "platform/print/Printers.h"
#include "platform/ui/Dialogos.h"
#include "printing/DispositivosTPV.h"
#include "printing/ImpresionFormato.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace etiquetas;

namespace {

// Upper limit of the spin button, in step with the two characters that can be typed in the copies
// box.
constexpr int kMaximoCopias = 99;
// Compared with tabla as a whole, so it has to match the table name exactly.
const QString kRecibos = QStringLiteral("Recibos de Clientes");

QToolButton* BotonBuscar(QWidget* padre, int indice, const QString& consejo)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QStringLiteral("btnBuscar_%1").arg(indice));
    b->setToolTip(consejo);
    b->setIcon(padre->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

QComboBox* Lista(QWidget* padre, const QString& nombre, const QStringList& entradas)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->addItems(entradas);
    return c;
}

// The fields the search dialog lists for a table, and whether it lists every record at once.
struct CamposBusqueda
{
    QString campo1, campo2;
    bool actualiza;
};
// Articles are searched by kReferencia whatever field the window shows. A table not named here
// gets the last pair of fields and is the case that lists its records at once.
CamposBusqueda BusquedaDe(const QString& tabla)
{
    if (tabla == QLatin1String("Articulos"))
        return {kReferencia, QStringLiteral("Descripcion"), false};
    if (tabla == kRecibos)
        return {QStringLiteral("Numero Recibo"), QStringLiteral("Importe"), false};
    if (tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores"))
        return {QStringLiteral("Codigo"), QStringLiteral("Razon Social"), false};
    return {QStringLiteral("Codigo"), QStringLiteral("Nombre"), true};
}

} // namespace

// Box 0 holds the copies, 1 and 2 the range, 3 the start row and 4 the start column. The caption
// of the copies takes its index from the caller, and filaCopias finds it again through
// indiceCopias_. The controls are only created here; the layout methods place them.
VentanaEtiquetas::VentanaEtiquetas(int indiceCopias, const QString& opciones, QWidget* parent)
    : QWidget(parent), indiceCopias_(indiceCopias)
{
    setMouseTracking(true);
    comCampoBusqueda = Lista(this, QStringLiteral("comCampoBusqueda"), {});
    crearEtiqueta(20, QStringLiteral("Campo Búsqueda:"), comCampoBusqueda);
    for (int i : {1, 2}) {
        // The box is created as the argument is evaluated, so it exists when the caption takes it
        // as its buddy.
        crearEtiqueta(i, QString(), crearCaja(i, 6));
        etiNombre[i] = Etiqueta(this, QStringLiteral("etiNombre_%1").arg(i), QString());
        etiNombre[i]->setFrameShape(QFrame::Panel);
        etiNombre[i]->setFrameShadow(QFrame::Sunken);
        etiNombre[i]->setMinimumWidth(220);
        btnBuscar[i] = BotonBuscar(this, i, QStringLiteral("Busca un artículo"));
        connect(btnBuscar[i], &QToolButton::clicked, this, [this, i] { btnBuscar_Click(i); });
    }
    crearEtiqueta(indiceCopias, QStringLiteral("Copias:"), crearCaja(0, 2));
    // Needs box 0, created on the line above.
    UpDown1 = Giro(this, QStringLiteral("UpDown1"), bdCampo(0), [this](int paso) { cambiarCopias(paso); });
    crearEtiqueta(80, QStringLiteral("Empezar a imprimir desde:"));
    crearEtiqueta(3, QStringLiteral("FILA:"), crearCaja(3, 2));
    crearEtiqueta(4, QStringLiteral("COLUMNA:"), crearCaja(4, 2));
    for (int i : {0, 3, 4}) {
        InstalarFiltroEntero(bdCampo(i));
        bdCampo(i)->setMaximumWidth(bdCampo(i)->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
    }
    comImpresora = Lista(this, QStringLiteral("comImpresora"), {});
    comImpresora->setMinimumContentsLength(30);
    crearEtiqueta(60, QStringLiteral("Impresora:"), comImpresora);
    // activated is emitted for a choice of the user and not for setCurrentIndex, so filling the
    // list in cargarImpresoras does not change the current printer.
    connect(comImpresora, &QComboBox::activated, this, &VentanaEtiquetas::comImpresora_Click);
    btnPropiedades = new QToolButton(this);
    btnPropiedades->setObjectName(QStringLiteral("btnPropiedades"));
    btnPropiedades->setToolTip(QStringLiteral("Propiedades"));
    btnPropiedades->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(btnPropiedades, &QToolButton::clicked, this, &VentanaEtiquetas::btnPropiedades_Click);
    btnOpciones = new QPushButton(opciones, this);
    btnOpciones->setObjectName(QStringLiteral("btnOpciones"));
    connect(btnOpciones, &QPushButton::clicked, this, &VentanaEtiquetas::btnOpciones_Click);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setMouseTracking(true);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        AvisoArchivosPdf pdf(windowTitle());
        btnImprimir_Click();
        pdf.avisar(); // the window may be gone by now: the notice holds its own title
    });
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setMouseTracking(true);
    connect(btnSalir, &QPushButton::clicked, this, &VentanaEtiquetas::btnSalir_Click);
    timerBuscar = new QTimer(this);
    timerBuscar->setObjectName(QStringLiteral("timerBuscar_1"));
    // The timer repeats, so the F4 hint is written four times a second while a range box has the
    // focus and comes back after other messages.
    timerBuscar->setInterval(250);
    connect(timerBuscar, &QTimer::timeout, this, &VentanaEtiquetas::timerBuscar_Timer);
}

QLabel* VentanaEtiquetas::crearEtiqueta(int indice, const QString& texto, QWidget* companero)
{
    QLabel* e = Etiqueta(this, QStringLiteral("etiCampo_%1").arg(indice), texto, companero);
    etiCampos_[indice] = e;
    return e;
}

QLineEdit* VentanaEtiquetas::crearCaja(int indice, int largo)
{
    QLineEdit* c = Caja(this, QStringLiteral("bdCampo_%1").arg(indice), largo);
    // eventFilter reads this property to learn which box an event belongs to; controls without it
    // count as −1.
    c->setProperty("Index", indice);
    InstalarSeleccionarTexto(c);
    bdCampos_[indice] = c;
    return c;
}

// Gives null for an index that was never created; find is used because the lookup must not add an
// entry.
QLabel* VentanaEtiquetas::etiCampo(int indice) const
{
    const auto it = etiCampos_.find(indice);
    return it == etiCampos_.end() ? nullptr : it->second;
}

QLineEdit* VentanaEtiquetas::bdCampo(int indice) const
{
    const auto it = bdCampos_.find(indice);
    return it == bdCampos_.end() ? nullptr : it->second;
}

// Each range box sits on the row of its own index, 1 or 2, below the search field on row 0.
// anchoNombre is the number of grid columns the name panel spans.
void VentanaEtiquetas::filasRango(QGridLayout* g, int anchoNombre)
{
    g->addWidget(etiCampo(20), 0, 0);
    g->addWidget(comCampoBusqueda, 0, 1, 1, 2);
    for (int i : {1, 2}) {
        g->addWidget(etiCampo(i), i, 0);
        g->addWidget(bdCampo(i), i, 1);
        g->addWidget(btnBuscar[i], i, 2);
        g->addWidget(etiNombre[i], i, 3, 1, anchoNombre);
    }
}

QHBoxLayout* VentanaEtiquetas::filaCopias()
{
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiCampo(indiceCopias_));
    fila->addWidget(bdCampo(0));
    fila->addWidget(UpDown1);
    fila->addSpacing(16);
    fila->addWidget(etiCampo(80));
    for (int i : {3, 4}) {
        fila->addWidget(etiCampo(i));
        fila->addWidget(bdCampo(i));
    }
    fila->addStretch();
    return fila;
}

QHBoxLayout* VentanaEtiquetas::filaImpresora()
{
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiCampo(60));
    fila->addWidget(comImpresora, 1);
    fila->addWidget(btnPropiedades);
    return fila;
}

// Has to run before solicitud(), which reads the radio buttons and price lists created here.
QGroupBox* VentanaEtiquetas::grupoModelo(const QString& titulo, const QString& nombre)
{
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(nombre);
    optModelo1 = new QRadioButton(QStringLiteral("&Codigo Barras, Referencia y Descripción"), g);
    optModelo2 = new QRadioButton(QStringLiteral("Codigo &Barras, Referencia, Descripción y Precio"), g);
    optModelo3 = new QRadioButton(QStringLiteral("&Referencia, Descripción y Precio"), g);
    optModelo4 = new QRadioButton(QStringLiteral("Referencia y &Descripción"), g);
    comPVP2 = Lista(g, QStringLiteral("comPVP2"), PreciosEtiqueta());
    comPVP3 = Lista(g, QStringLiteral("comPVP3"), PreciosEtiqueta());
    auto* rejilla = new QGridLayout(g);
    int fila = 0;
    for (QRadioButton* o : {optModelo1, optModelo2, optModelo3, optModelo4}) {
        // fila is raised only on the next line, so the button on row 0 is named optModelo1.
        o->setObjectName(QStringLiteral("optModelo%1").arg(fila + 1));
        rejilla->addWidget(o, fila++, 0);
    }
    // The price lists stand beside the models they serve: row 1 is model 2 and row 2 is model 3.
    rejilla->addWidget(comPVP2, 1, 1);
    rejilla->addWidget(comPVP3, 2, 1);
    rejilla->setColumnStretch(0, 1);
    optModelo2->setChecked(true);
    return g;
}

void VentanaEtiquetas::tituloDocumento(const QString& titulo)
{
    QLabel* e = etiCampo(2);
    e->setText(titulo);
    QFont f = e->font();
    f.setPointSize(10);
    f.setBold(true);
    e->setFont(f);
    // At 96 dpi a pixel is 15 twips, and 6800 / 15 gives 453.
    e->setMinimumWidth(453); // 6800 twips
}

void VentanaEtiquetas::configurarArticulos()
{
    // The entries are appended, so a second call would list them twice.
    comCampoBusqueda->addItems({kReferencia, kReferenciaProveedor});
    comCampoBusqueda->setCurrentIndex(0);
    // The range boxes were created with a limit of 6; articles take 13.
    for (int i : {1, 2})
        LimitarTecleo(bdCampo(i), 13);
    etiCampo(1)->setText(QStringLiteral("Desde:"));
    etiCampo(2)->setText(QStringLiteral("Hasta:"));
    setWindowTitle(QStringLiteral("Etiquetas de Artículos"));
}

void VentanaEtiquetas::ajustarTamano()
{
    // The contents are sized first, because the frame takes its size from them. A window outside
    // the MDI area has no such frame and skips the second step.
    adjustSize();
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        marco->adjustSize();
}

void VentanaEtiquetas::copiasEInicio()
{
    for (int i : {0, 3, 4})
        PonerTexto(bdCampo(i), QStringLiteral("1"));
}

// The entries keep the order of print::Printers(), because comImpresora_Click passes the position
// in the list on as the printer's index. With no printer installed, the list stays empty and the
// properties button disabled.
void VentanaEtiquetas::cargarImpresoras()
{
    comImpresora->clear();
    btnPropiedades->setEnabled(false);
    if (!HayImpresoras())
        return;
    const print::Printer* actual = tpv::ImpresoraActual();
    const QString nombre = actual ? actual->DeviceName() : QString();
    // Stays at the first entry when no device name matches the current printer; if several match,
    // the last one is shown.
    int elegida = 0;
    const QList<print::PrinterInfo> instaladas = print::Printers();
    for (int i = 0; i < instaladas.size(); ++i) {
        comImpresora->addItem(instaladas[i].DeviceName + QStringLiteral(" en ") + instaladas[i].Port);
        if (instaladas[i].DeviceName == nombre)
            elegida = i;
    }
    comImpresora->setCurrentIndex(elegida);
    btnPropiedades->setEnabled(true);
}

// Runs the loading steps of a window. A failure is shown and leaves cargado_ false, on which
// activar closes the window and closeEvent skips Form_QueryUnload.
void VentanaEtiquetas::cargar(const std::function<void()>& pasos)
{
    try {
        pasos();
    } catch (const ErrorJurn& e) {
        cargado_ = false;
        MostrarError(e);
    }
    // Done after the steps, so that controls they create are covered too; a control added later
    // would not have the filter.
    instalarTeclas();
}

void VentanaEtiquetas::instalarTeclas()
{
    // installed last, the window's filter sees each key before the filters of the boxes
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Collects what the controls show at the moment of the call; later changes in the window do not
// reach the request.
SolicitudEtiqueta VentanaEtiquetas::solicitud() const
{
    SolicitudEtiqueta s;
    s.clase = ClaseDeTabla(tabla, direcciones());
    s.tabla = tabla;
    const QRadioButton* modelos[] = {optModelo1, optModelo2, optModelo3, optModelo4};
    s.modelo = 0;
    // Walks down so that the lowest checked model would win. With optModelo3 checked the result is
    // 3, and with none checked it stays 0.
    for (int i = 3; i >= 0; --i)
        if (modelos[i]->isChecked())
            s.modelo = i + 1;
    s.campoBusqueda = comCampoBusqueda->currentText();
    s.precioModelo2 = comPVP2->currentText();
    s.precioModelo3 = comPVP3->currentText();
    s.lineas = lineasLibres();
    return s;
}

int16_t VentanaEtiquetas::copias() const
{
    return ValEntero(bdCampo(0)->text());
}

// Reads the row and column and checks them against the stored sheet. An empty row box reads as 0,
// so the message is shown, box 3 gets the focus with its text selected, and the caller receives
// nothing.
std::optional<PosicionHoja> VentanaEtiquetas::inicioValido()
{
    const PosicionHoja inicio{ValEntero(bdCampo(3)->text()), ValEntero(bdCampo(4)->text())};
    const HojaEtiquetas hoja = LeerHojaEtiquetas();
    const auto fuera = ComprobarInicio(inicio, hoja.porFila(), hoja.porColumna());
    if (!fuera)
        return inicio;
    dlg::MsgBox(fuera->mensaje, dlg::Icono::Informacion, dlg::Botones::Aceptar, windowTitle());
    QLineEdit* caja = bdCampo(fuera->fila ? 3 : 4);
    caja->setFocus();
    caja->selectAll();
    return std::nullopt;
}

void VentanaEtiquetas::ImprimirEtiquetasDocumento()
{
    // The yields of a run handle events, so this method can be called again while it is still at
    // work; the flag turns that call away.
    if (imprimiendo_ || copias() < 1)
        return;
    const auto inicio = inicioValido();
    if (!inicio)
        return;
    imprimiendo_ = true;
    // disabling the focused print button moves the focus on, to "&Salir": it comes back after the run
    QPointer<QWidget> foco = QApplication::focusWidget();
    // A focused control of another window is forgotten, so that the run does not bring the focus
    // here.
    if (foco && !isAncestorOf(foco))
        foco.clear();
    btnImprimir->setEnabled(false);
    // Choosing another printer would end the document being printed.
    comImpresora->setEnabled(false);
    // Events handled during the run may destroy the window. The guarded pointer then turns null,
    // and the lambda tests it before reading the member.
    QPointer<VentanaEtiquetas> yo(this);
    const auto ceder = [yo] {
        tpv::Ceder();
        return yo && !yo->cerrarAlTerminar_;
    };
    // The qualification is needed because this method hides the free function of the same name.
    // The arguments are evaluated before the run starts, so the run does not read the window's
    // boxes again.
    etiquetas::ImprimirEtiquetasDocumento(solicitud(), NombreDocumento, NumeroDocumento, copias(), *inicio,
                                          windowTitle(), ceder);
    // No member may be touched before this test.
    if (!yo)
        return;
    imprimiendo_ = false;
    btnImprimir->setEnabled(true);
    comImpresora->setEnabled(true);
    // The focus goes back only if this window is still the active one.
    if (foco && foco->isEnabled() && isActiveWindow())
        foco->setFocus();
    // The close asked for during the run was refused, so it is repeated now. imprimiendo_ must
    // already be false, or closeEvent would refuse again, and the timer lets this method return
    // first.
    if (cerrarAlTerminar_)
        QTimer::singleShot(0, this, [this] { CerrarVentana(this); });
}

// Serves the search button and F4 alike; the search receives both the box and the panel that shows
// its name.
void VentanaEtiquetas::btnBuscar_Click(int indice)
{
    const CamposBusqueda c = BusquedaDe(tabla);
    try {
        Buscar(bdCampo(indice), etiNombre[indice], tabla, c.campo1, c.campo2, c.actualiza, QString(), false);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void VentanaEtiquetas::btnOpciones_Click()
{
    try {
        // Can be opened during a run, which reads the stored sheet again after each yield.
        EjecutarDialogo(QStringLiteral("frmOpcionesEtiquetas"), {}, {});
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void VentanaEtiquetas::btnPropiedades_Click()
{
    const print::Printer* actual = tpv::ImpresoraActual();
    // The set-up is only shown: what is chosen there is not read back.
    dlg::ConfigurarImpresora({actual ? actual->DeviceName() : QString(), std::max<int>(1, copias())});
}

void VentanaEtiquetas::comImpresora_Click(int indice)
{
    try {
        // The position in the list is the printer's index, as cargarImpresoras filled it.
        print::SetCurrentPrinter(indice);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void VentanaEtiquetas::btnSalir_Click()
{
    CerrarVentana(this);
}

// Called by the arrows and by the Up and Down keys. From 99 a step up stays at 99, and from an
// empty box, read as 0, either step gives 1.
void VentanaEtiquetas::cambiarCopias(int paso)
{
    QLineEdit* c = bdCampo(0);
    PonerTexto(c, QString::number(std::clamp(copias() + paso, 1, kMaximoCopias)));
    // The arrows take no focus, so the box is given it here, with its text selected for the next
    // number typed.
    c->setFocus();
    c->selectAll();
}

void VentanaEtiquetas::timerBuscar_Timer()
{
    MensajeEstado(QStringLiteral("  F4 Buscar ") + tabla);
}

void VentanaEtiquetas::bdCampo_GotFocus(int indice)
{
    if (indice == 1 || indice == 2)
        timerBuscar->start();
}

// Looks up the name for the code left in a range box and shows it beside the box. The table
// decides the lookup: articles go by the field chosen in comCampoBusqueda, receipts have their own
// text, and the rest are searched as addresses.
void VentanaEtiquetas::bdCampo_LostFocus(int indice)
{
    if (indice != 1 && indice != 2)
        return;
    const QString texto = bdCampo(indice)->text();
    std::optional<QString> nombre;
    if (tabla == QLatin1String("Articulos"))
        nombre = NombreArticulo(comCampoBusqueda->currentText(), texto);
    else if (tabla == kRecibos)
        nombre = TextoRecibo(texto);
    else
        nombre = NombreDireccion(tabla, texto);
    // Without a result the panel keeps the text it had.
    if (nombre)
        etiNombre[indice]->setText(*nombre);
    // The timer is stopped as well as the line cleared, or the hint would be back within 250 ms.
    timerBuscar->stop();
    MensajeEstado();
}

// Writes the status hint for the object under the mouse. The two buttons have their own text; the
// window itself, boxes, captions and tool bars clear the line, and other controls leave it as it
// is.
void VentanaEtiquetas::pista(QObject* objeto)
{
    if (objeto == btnImprimir)
        MensajeEstado(tabla == kRecibos
                          ? QStringLiteral("Inicia el proceso de obtención de fichero para banco según norma 19.")
                          : QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas."));
    else if (objeto == btnSalir)
        MensajeEstado(QStringLiteral("Pincha aquí para salir de esta ventana."));
    else if (objeto == this || qobject_cast<QLineEdit*>(objeto) || qobject_cast<QLabel*>(objeto) ||
             qobject_cast<QToolBar*>(objeto) || qobject_cast<QToolBar*>(objeto->parent()))
        MensajeEstado();
}

void VentanaEtiquetas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window is shown again after being hidden or minimised, and loading must happen once.
    if (mostrada_)
        return;
    mostrada_ = true;
    SeguirActivacionMarco(this, [this] { activar(); });
    // Loading comes first because it may enable or hide controls, which decides where the focus
    // goes, and because activar needs to know whether it succeeded.
    Form_Load();
    enfocarPrimero();
    activar(); // the first showing is the first activation, whether or not the window system says so yet
}

void VentanaEtiquetas::ordenTabulacion(const std::vector<QWidget*>& orden)
{
    ordenFoco_ = orden;
    // Links neighbours in pairs: A, B, C gives A to B and B to C. A list of one control, or an
    // empty one, links nothing.
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

void VentanaEtiquetas::enfocarPrimero()
{
    for (QWidget* w : ordenFoco_) {
        // Visibility is judged relative to this window, so the test does not depend on the window
        // already being on screen.
        if (w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void VentanaEtiquetas::activar()
{
    if (!cargado_) {
        // Closing waits for the event loop, because this is called from within the handling of
        // show and activation events.
        QTimer::singleShot(0, this, [this] { CerrarVentana(this); });
        return;
    }
    Form_Activate();
}

void VentanaEtiquetas::mouseMoveEvent(QMouseEvent* e)
{
    // a button passes on the moves it does not use: the hint of the control under the mouse stays
    QWidget* bajo = childAt(e->position().toPoint());
    // Over the bare background there is no child, and the window itself stands for it.
    pista(bajo ? bajo : this);
    QWidget::mouseMoveEvent(e);
}

bool VentanaEtiquetas::event(QEvent* e)
{
    // inside the main window the frame's activation counts (SeguirActivacionMarco)
    if (e->type() == QEvent::WindowActivate && mostrada_ && isWindow())
        activar();
    return QWidget::event(e);
}

void VentanaEtiquetas::closeEvent(QCloseEvent* e)
{
    if (imprimiendo_) {
        // the run under way stops at its next label; the window closes after it
        cerrarAlTerminar_ = true;
        e->ignore();
        return;
    }
    timerBuscar->stop();
    MensajeEstado();
    // A window that failed to load has nothing to ask or store on leaving.
    if (cargado_)
        Form_QueryUnload();
    e->accept();
}

// Watches the child controls. Returning true swallows the event; what is not taken goes on to the
// control.
bool VentanaEtiquetas::eventFilter(QObject* objeto, QEvent* evento)
{
    const int indice = objeto->property("Index").isValid() ? objeto->property("Index").toInt() : -1;
    switch (evento->type()) {
    case QEvent::ShortcutOverride: {
        // Ctrl+S is this window's: the main window's "Salir" must not take it first and ask to leave the program
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, which the
            // next case then handles.
            evento->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier) {
            btnSalir_Click();
            return true;
        }
        // F4 searches from the range boxes only, and without modifiers, so Alt+F4 is left alone.
        if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier && (indice == 1 || indice == 2)) {
            btnBuscar_Click(indice);
            return true;
        }
        // Asked before the common keys, so that a window can give Enter or Esc a use of its own.
        if (teclaPropia(objeto, k->key(), k->modifiers()))
            return true;
        if (TeclaEnterEsc(objeto, evento, true))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (indice >= 0)
            bdCampo_GotFocus(indice);
        break;
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup is not leaving the box, so no lookup runs
        // and the F4 hint goes on.
        if (indice >= 0 && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            bdCampo_LostFocus(indice);
        break;
    }
    case QEvent::MouseMove:
        pista(objeto);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}
