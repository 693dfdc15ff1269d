/*
 * Shows the remittance window and acts as the view of its controller, which holds the logic.
 * Widget signals and a few filtered keys call the controller's handlers, and the controller
 * answers through the view methods, naming the controls by their object names. The widgets are all
 * built in the constructor, while the controller's load waits for the first show and its unload
 * for the close. Writes coming from the controller must not look like user actions, so the code
 * connects to user-only signals where Qt has them and blocks the list's signals where it has not.
 */
#include "treasury/ui/frmEmisionRecibos.h"

#include "common/FiltroTeclas.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "common/iban.h"
#include "platform/os/Reloj.h"
#include "records/ui/CuentaBancariaCajas.h"
#include "treasury/ui/frmCambioCuenta.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The object name is more than a label: the view methods look controls up by it, so renaming one
// here breaks the controller's access to it.
QLineEdit* Caja(QWidget* padre, const char* nombre, int largo, const char* inicial = "")
{
    auto* c = new QLineEdit(QString::fromUtf8(inicial), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    return c;
}

// Starts at today's date as given by os::Hoy(), so a date box made here holds a valid date before
// the controller sets one.
QDateEdit* Fecha(QWidget* padre, const char* nombre)
{
    auto* f = new QDateEdit(os::Hoy(), padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setCalendarPopup(true);
    f->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return f;
}

QLabel* Etiqueta(QWidget* padre, const QString& texto, QWidget* companero)
{
    auto* e = new QLabel(texto, padre);
    e->setBuddy(companero);
    return e;
}

} // namespace

// The controller receives this window as its view before construir() has made any widget, so the
// controls can be reached only once the constructor body has run.
frmEmisionRecibos::frmEmisionRecibos(QWidget* parent) : QWidget(parent), controlador_(*this)
{
    setObjectName(QStringLiteral("frmEmisionRecibos"));
    setWindowTitle(QStringLiteral("Emisión de Recibos"));
    construir();
    resize(820, 600);
}

frmEmisionRecibos::~frmEmisionRecibos() = default;

// The two pages must be built before the connections at the end, because they create the state
// box, the list, the check box and the other controls connected there.
void frmEmisionRecibos::construir()
{
    auto* v = new QVBoxLayout(this);
    auto* arriba = new QGridLayout;
    cmbFormato = new QComboBox(this);
    cmbFormato->setObjectName(QStringLiteral("cmbFormato"));
    cmbFormato->setEditable(true);
    cmbFormato->addItems({QStringLiteral("19-14"), QStringLiteral("19-14 Reducido")});
    // The combo is editable so that it can show this prompt, which matches no item. Until the user
    // picks or types something, texto("cmbFormato") returns the prompt itself.
    cmbFormato->setEditText(QStringLiteral("Selecciones un Cuaderno"));
    cmbFormato->setMinimumWidth(190);
    txtFechaInicio = Fecha(this, "txtFechaInicio");
    txtFechaFin = Fecha(this, "txtFechaFin");
    txtFechaVencimiento = Fecha(this, "txtFechaVencimiento");
    arriba->addWidget(cmbFormato, 0, 0, 1, 2);
    arriba->addWidget(Etiqueta(this, QStringLiteral("F. &Inicio:"), txtFechaInicio), 0, 2);
    arriba->addWidget(txtFechaInicio, 0, 3);
    arriba->addWidget(Etiqueta(this, QStringLiteral("F. &Fin:"), txtFechaFin), 0, 4);
    arriba->addWidget(txtFechaFin, 0, 5);
    arriba->addWidget(Etiqueta(this, QStringLiteral("F. &Emisión Remesa:"), txtFechaVencimiento), 0, 6);
    arriba->addWidget(txtFechaVencimiento, 0, 7);
    v->addLayout(arriba);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The pages are created without a parent; addTab() puts them inside the tab widget, which then
    // owns them and makes their controls reachable by findChild() from the window.
    SSTab1->addTab(paginaRecibos(), QStringLiteral("Recibos"));
    SSTab1->addTab(paginaConfiguracion(), QStringLiteral("Configuración"));
    v->addWidget(SSTab1, 1);

    pbListados = new QProgressBar(this);
    pbListados->setObjectName(QStringLiteral("pbListados"));
    pbListados->setRange(0, 100);
    pbListados->hide();
    v->addWidget(pbListados);

    auto* abajo = new QHBoxLayout;
    cmdMostrar = new QPushButton(QStringLiteral("&Mostrar en pantalla"), this);
    cmdMostrar->setObjectName(QStringLiteral("cmdMostrar"));
    cmdProcesar = new QPushButton(QStringLiteral("&Procesar"), this);
    cmdProcesar->setObjectName(QStringLiteral("cmdProcesar"));
    // Starts disabled; the controller can enable it through habilitar().
    cmdProcesar->setEnabled(false);
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    abajo->addStretch();
    abajo->addWidget(cmdMostrar);
    abajo->addWidget(cmdProcesar);
    abajo->addWidget(btnSalir);
    v->addLayout(abajo);

    // The handlers capture a pointer to a member of this window, so it stays valid for as long as
    // the window exists.
    remesa::ControladorRemesa* c = &controlador_;
    connect(cmdMostrar, &QPushButton::clicked, this, [c] { c->cmdMostrar_Click(); });
    connect(cmdProcesar, &QPushButton::clicked, this, [c] { c->cmdProcesar_Click(); });
    connect(btnSalir, &QPushButton::clicked, this, [this] { CerrarVentana(this); });
    // activated comes only from a choice made by the user, not from a text set by ponerTexto().
    connect(comEstado, &QComboBox::activated, this, [c] { c->comEstado_Click(); });
    connect(cmdExaminar, &QPushButton::clicked, this, [c] { c->cmdExaminar_Click(); });
    // This signal also follows selections made by code, which is why the list methods below block
    // signals while they work.
    connect(lstResultados, &QListWidget::itemSelectionChanged, this, [c] { c->lstResultados_Click(); });
    connect(lstResultados, &QListWidget::itemDoubleClicked, this,
            [this, c](QListWidgetItem* fila) { c->lstResultados_DblClick(lstResultados->row(fila)); });
    // clicked is not emitted by setChecked(), so ponerMarcado() does not call this handler back.
    connect(chkIdentificadorAcreedor, &QCheckBox::clicked, this, [c] { c->chkIdentificadorAcreedor_Click(); });
    // textEdited reports typing only. With textChanged, a text the controller writes in one of
    // these two boxes would run their handlers again.
    connect(txtCodigoComercialAcreedor, &QLineEdit::textEdited, this, [c] { c->txtCodigoComercialAcreedor_Change(); });
    connect(txtIdentificadorAcreedor, &QLineEdit::textEdited, this, [c] { c->txtIdentificadorAcreedor_Change(); });
    connect(cmdCalculoIban, &QPushButton::clicked, this, [c] { c->cmdCalculoIban_Click(); });
    // QLineEdit has no signal for the loss of focus alone, and the list's keys need handling
    // before the list sees them; eventFilter() serves both.
    txtCuenta->installEventFilter(this);
    lstResultados->installEventFilter(this);
}

// Builds the page with the state, the folder, the list of receipts, the totals and the grid, and
// sets the member pointers on the way. The caller must give the returned page an owner.
QWidget* frmEmisionRecibos::paginaRecibos()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    comEstado = new QComboBox(p);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    comEstado->addItems(
        {QStringLiteral("Todos"), QStringLiteral("Pendiente"), QStringLiteral("Pagado"), QStringLiteral("Remesa")});
    bdCampo = Caja(p, "bdCampo", 260);
    cmdExaminar = new QPushButton(QStringLiteral("..."), p);
    cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
    cmdExaminar->setMaximumWidth(30);
    g->addWidget(Etiqueta(p, QStringLiteral("Es&tado:"), comEstado), 0, 0);
    g->addWidget(comEstado, 0, 1);
    g->addWidget(Etiqueta(p, QStringLiteral("&Carpeta:"), bdCampo), 0, 2);
    g->addWidget(bdCampo, 0, 3);
    g->addWidget(cmdExaminar, 0, 4);

    lstResultados = new QListWidget(p);
    lstResultados->setObjectName(QStringLiteral("lstResultados"));
    // A click toggles one row and leaves the others alone, so the selection works as the set of
    // marked receipts.
    lstResultados->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Lucida Console is tried first and the system's fixed font stands in where it is not
    // installed, which keeps characters aligned from row to row.
    fija.setFamilies({QStringLiteral("Lucida Console"), fija.family()});
    fija.setPointSizeF(8.25);
    lstResultados->setFont(fija);
    g->addWidget(lstResultados, 1, 0, 1, 5);
    g->setRowStretch(1, 3);

    txtNumeroMarcados = Caja(p, "txtNumeroMarcados", 10);
    // Both totals are disabled so that they can be read but not typed over; setting their text
    // from code still works.
    txtNumeroMarcados->setEnabled(false);
    txtImporteMarcados = Caja(p, "txtImporteMarcados", 20);
    txtImporteMarcados->setEnabled(false);
    auto* totales = new QHBoxLayout;
    totales->addWidget(new QLabel(QStringLiteral("Total marcados:"), p));
    totales->addWidget(txtNumeroMarcados);
    totales->addWidget(new QLabel(QStringLiteral("Total Importe:"), p));
    totales->addWidget(txtImporteMarcados);
    totales->addStretch();
    g->addLayout(totales, 2, 0, 1, 5);

    gridListados = new QTableWidget(p);
    gridListados->setObjectName(QStringLiteral("gridListados"));
    gridListados->horizontalHeader()->hide();
    gridListados->verticalHeader()->hide();
    gridListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridListados->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move in it
    g->addWidget(gridListados, 3, 0, 1, 5);
    // The list has stretch 3 and the grid 1, so the list gets three quarters of the height left to
    // share.
    g->setRowStretch(3, 1);
    g->setColumnStretch(3, 1);
    return p;
}

// Builds the page with the creditor's data and the account. Like paginaRecibos(), it fills the
// member pointers and returns a page that still needs an owner.
QWidget* frmEmisionRecibos::paginaConfiguracion()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    chkIdentificadorAcreedor = new QCheckBox(QStringLiteral("Identificador Personalizado"), p);
    chkIdentificadorAcreedor->setObjectName(QStringLiteral("chkIdentificadorAcreedor"));
    txtIdentificadorAcreedor = Caja(p, "txtIdentificadorAcreedor", 70);
    // Disabled to begin with, as its check box above starts unchecked.
    txtIdentificadorAcreedor->setEnabled(false);
    txtCodigoComercialAcreedor = Caja(p, "txtCodigoComercialAcreedor", 3, "000");
    txtCodigoComercialAcreedor->setMaximumWidth(50);
    txtNombreAcreedor = Caja(p, "txtNombreAcreedor", 70);
    txtNombreAcreedor->setEnabled(false);
    chk_RellenarBic = new QCheckBox(QStringLiteral("Rellenar Bic con X"), p);
    chk_RellenarBic->setObjectName(QStringLiteral("chk_RellenarBic"));
    g->addWidget(chkIdentificadorAcreedor, 0, 0, 1, 2);
    g->addWidget(Etiqueta(p, QStringLiteral("Identificador del Acreedor:"), txtIdentificadorAcreedor), 1, 0);
    g->addWidget(txtIdentificadorAcreedor, 1, 1);
    g->addWidget(Etiqueta(p, QStringLiteral("Codigo Comercial Acreedor:"), txtCodigoComercialAcreedor), 2, 0);
    g->addWidget(txtCodigoComercialAcreedor, 2, 1, Qt::AlignLeft);
    g->addWidget(Etiqueta(p, QStringLiteral("Nombre Acreedor:"), txtNombreAcreedor), 3, 0);
    g->addWidget(txtNombreAcreedor, 3, 1);
    g->addWidget(chk_RellenarBic, 4, 0, 1, 2);

    auto* marco = new QGroupBox(QStringLiteral("&Datos Bancarios"), p);
    marco->setObjectName(QStringLiteral("frmDatosBancarios"));
    auto* h = new QHBoxLayout(marco);
    txtIban = Caja(marco, "txtIban", 4, "0000");
    txtEntidad = Caja(marco, "txtEntidad", 4, "0000");
    txtSucursal = Caja(marco, "txtSucursal", 4, "0000");
    txtDC = Caja(marco, "txtDC", 2, "00");
    txtCuenta = Caja(marco, "txtCuenta", 10, "0000000000");
    const std::pair<const char*, QLineEdit*> cajas[] = {
        {"IBAN:", txtIban}, {"Entidad", txtEntidad}, {"Sucursal", txtSucursal}, {"DC", txtDC}, {"Cuenta", txtCuenta}};
    for (const auto& [titulo, caja] : cajas) {
        h->addWidget(Etiqueta(marco, QString::fromUtf8(titulo), caja));
        h->addWidget(caja);
        // The width follows the length: 4 characters give 4 * 10 + 16 = 56 pixels, 10 give 116.
        caja->setMaximumWidth(caja->maxLength() * 10 + 16);
        // An IBAN begins with two letters for the country, as in "ES", so its box cannot have the
        // filter that admits only digits.
        if (caja != txtIban)
            InstalarFiltroEntero(caja);
    }
    CuentaBancariaCajas::Agrupar(txtIban, txtEntidad, txtSucursal, txtDC, txtCuenta);
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), marco);
    cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
    h->addWidget(cmdCalculoIban);
    h->addStretch();
    g->addWidget(marco, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    g->setColumnStretch(1, 1);
    return p;
}

// ---- load and close

void frmEmisionRecibos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window appears, for example after being hidden; only the
    // first one centres the window and loads.
    if (cargada_)
        return;
    // Set before the load, so that another show event arriving while Form_Load() runs does not
    // start it a second time.
    cargada_ = true;
    CentrarFormulario(this, true);
    controlador_.Form_Load();
}

void frmEmisionRecibos::closeEvent(QCloseEvent* e)
{
    // The unload pairs with the load: a window that was never shown has nothing to unload, and a
    // second close does not unload again. The close itself is accepted in every case.
    if (cargada_ && !descargada_) {
        descargada_ = true;
        controlador_.Form_Unload();
    }
    e->accept();
}

bool frmEmisionRecibos::eventFilter(QObject* objeto, QEvent* e)
{
    // The controller is told and the event goes on, since the box still needs it to finish losing
    // the focus.
    if (objeto == txtCuenta && e->type() == QEvent::FocusOut)
        controlador_.txtCuenta_LostFocus();
    // Enter or F2 on a receipt's row opens its account as a double click does; Space marks it
    if (objeto == lstResultados && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, which is ignored here; with Ctrl, Alt or
        // Shift the key is left to the list.
        const bool sinModificadores = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (sinModificadores && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F2)) {
            // currentRow() is -1 when no row is current, so the controller's handler can receive
            // -1 from here.
            controlador_.lstResultados_DblClick(lstResultados->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, e);
}

// ---- the view of the controller

QString frmEmisionRecibos::texto(const QString& control) const
{
    // Combos are tried first, because what they show is their current text; other controls go
    // through TextoDe().
    if (auto* combo = findChild<QComboBox*>(control))
        return combo->currentText();
    return TextoDe(findChild<QWidget*>(control));
}

void frmEmisionRecibos::ponerTexto(const QString& control, const QString& texto)
{
    if (auto* combo = findChild<QComboBox*>(control)) {
        // Keeps the combo from announcing the change. An editable combo takes any text; a fixed
        // one such as comEstado changes only if the text is one of its items.
        const QSignalBlocker bloqueo(combo);
        combo->setCurrentText(texto);
        return;
    }
    PonerTexto(findChild<QWidget*>(control), texto);
}

bool frmEmisionRecibos::marcado(const QString& casilla) const
{
    const auto* c = findChild<QCheckBox*>(casilla);
    // A name that belongs to no check box reads as unchecked.
    return c && c->isChecked();
}

void frmEmisionRecibos::ponerMarcado(const QString& casilla, bool valor)
{
    if (auto* c = findChild<QCheckBox*>(casilla))
        c->setChecked(valor);
}

QDate frmEmisionRecibos::fecha(const QString& control) const
{
    const auto* f = findChild<QDateEdit*>(control);
    // A name that belongs to no date box gives a null QDate, which is not valid, so a caller can
    // tell it from a real date.
    return f ? f->date() : QDate();
}

void frmEmisionRecibos::ponerFecha(const QString& control, const QDate& valor)
{
    if (auto* f = findChild<QDateEdit*>(control))
        f->setDate(valor);
}

void frmEmisionRecibos::habilitar(const QString& control, bool habilitado)
{
    // Looks for any kind of widget, so buttons, boxes and the list can all be switched by name; an
    // unknown name does nothing.
    if (auto* w = findChild<QWidget*>(control))
        w->setEnabled(habilitado);
}

// The marks the controller sets raise no click of the list: it recounts them itself.
void frmEmisionRecibos::vaciarLista()
{
    const QSignalBlocker bloqueo(lstResultados);
    lstResultados->clear();
}

void frmEmisionRecibos::anadirFila(const QString& texto)
{
    const QSignalBlocker bloqueo(lstResultados);
    lstResultados->addItem(texto);
}

int frmEmisionRecibos::filas() const
{
    return lstResultados->count();
}

bool frmEmisionRecibos::seleccionada(int fila) const
{
    // item() returns null outside 0 to filas() - 1, so such a row counts as not selected.
    const QListWidgetItem* i = lstResultados->item(fila);
    return i && i->isSelected();
}

void frmEmisionRecibos::seleccionar(int fila, bool valor)
{
    const QSignalBlocker bloqueo(lstResultados);
    // A row outside the list is ignored.
    if (QListWidgetItem* i = lstResultados->item(fila))
        i->setSelected(valor);
}

void frmEmisionRecibos::progreso(bool visible, int valor)
{
    // The value is set before the bar appears, so it does not show an old figure first. The range
    // is 0 to 100, and QProgressBar ignores a value outside it.
    pbListados->setValue(valor);
    pbListados->setVisible(visible);
}

// Replaces the whole content with seven columns whatever the rows bring: a row of 9 texts shows
// the first 7, and one of 3 leaves four cells empty. The grid owns the new items and deletes them
// on the next clear().
void frmEmisionRecibos::ponerRejilla(const QList<QStringList>& filas)
{
    gridListados->clear();
    gridListados->setRowCount(int(filas.size()));
    gridListados->setColumnCount(7);
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size() && c < 7; ++c)
            gridListados->setItem(f, c, new QTableWidgetItem(filas[f][c]));
}

// Runs the dialog modally and returns once it is closed. The dialog stores the account itself, and
// its result is not passed on, so the caller is not told whether the user accepted or cancelled.
void frmEmisionRecibos::cambiarCuenta(int32_t recibo, const QString& entidad, const QString& sucursal,
                                      const QString& dc, const QString& cuenta)
{
    frmCambioCuenta dialogo(this);
    dialogo.setRecibo(recibo);
    // Each box has a maximum length, so a longer text is cut on entry: 4, 4, 2 and 10 characters.
    dialogo.txtEntidadFila->setText(entidad);
    dialogo.txtSucursalFila->setText(sucursal);
    dialogo.txtDCFila->setText(dc);
    dialogo.txtCuentaFila->setText(cuenta);
    dialogo.exec();
}
