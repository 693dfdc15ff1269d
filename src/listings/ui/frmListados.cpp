/*
 * Lets the user choose the fields, bounds, order and options of a listing, runs it and shows,
 * prints or saves the result. The constructor builds the controls; Form_Load then fills them from
 * a configuration, so `tabla`, `tabla2` and `modelo` must be set before it. For a run, Peticion
 * gathers the controls into a request, ConstruirConsulta makes the query, and the EjecucionListado
 * built from both is shared with the list model while its rows are still being read. Running and
 * printing first commit the bound being typed.
 */
#include "listings/ui/frmListados.h"

#include "common/AbrirEmpresa.h"
#include "common/EdicionEnCurso.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/ImprimirLista.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "common/modVariablesPublicas.h"
#include "listings/EjecucionListado.h"
#include "platform/db/Database.h"
#include "platform/os/Reloj.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace listados;

namespace {

// The rows read before the list is first painted, and those read between two steps of the progress bar.
constexpr int kPrimeraPagina = 60;
constexpr int kPaso = 500;
// In twips, 1440 to the inch: at 96 dots per inch these 600 make 40 pixels.
constexpr int kAltoSumasTwips = 600;
// Room for the arrow in the header of the order column, 22 pixels at 96 dots per inch.
constexpr double kAnchoIconoTwips = 330;
const QString kGuiones = QStringLiteral("---------------");

} // namespace

frmListados::frmListados(QWidget* padre) : VentanaLista(padre)
{
    setObjectName(QStringLiteral("frmListados"));
    // The list, the progress bar and the printer controls are placed by construir but not created
    // there, so they must exist once the base constructor is done.
    construir();
}

frmListados::~frmListados() = default;

// --- building -------------------------------------------------------------------------------------------------

void frmListados::construir()
{
    // The callbacks fill AccionesBarra by position, with `ocupada` last. The first six have the
    // same type, so a change of order in that struct would compile and give the buttons each
    // other's actions.
    toolListados = ui::CrearBarraListados(this, {[this] { ListarEnPantalla(); }, [this] { Imprimir(); },
                                                 [this] { ListarEnArchivo(); }, [this] { CambiarFuente(); },
                                                 [this] { ImprimirSeleccion(); }, [this] { cerrar(); },
                                                 [this] { return ocupada(); }});

    const QStringList captions{QStringLiteral("&Campos a listar:"), QStringLiteral("Selección de Registros:"),
                               QStringLiteral("&Orden:"),           QStringLiteral("Copias:"),
                               QStringLiteral("Opciones:"),         QStringLiteral("Registros listados:"),
                               QStringLiteral("Calculados:")};
    // The captions are made before construirSeleccion and construirOpciones run, as both place
    // some of them in their grids.
    for (int i = 0; i < 7; ++i) {
        if (i == 3)
            continue; // the copies box brings its own caption
        etiCampo[size_t(i)] = new QLabel(captions[i], this);
        etiCampo[size_t(i)]->setObjectName(QStringLiteral("etiCampo_%1").arg(i));
    }
    listaCampos = new QListWidget(this);
    listaCampos->setObjectName(QStringLiteral("listaCampos"));
    listaCampos->setSelectionMode(QAbstractItemView::MultiSelection);
    etiCampo[0]->setBuddy(listaCampos);
    auto* campos = new QVBoxLayout;
    campos->addWidget(etiCampo[0]);
    campos->addWidget(listaCampos, 1);

    // A second list under the main one, without header, focus or selection of its own. It stays
    // hidden until mostrarSumas has sums to show.
    lvSumas = new QTreeView(this);
    lvSumas->setObjectName(QStringLiteral("lvSumas"));
    modeloSumas_ = new ModeloLista(this);
    lvSumas->setModel(modeloSumas_);
    lvSumas->setRootIsDecorated(false);
    lvSumas->setHeaderHidden(true);
    lvSumas->setFont(lvListados->font());
    lvSumas->setFocusPolicy(Qt::NoFocus);
    lvSumas->setSelectionMode(QAbstractItemView::NoSelection);
    lvSumas->setFixedHeight(int(kAltoSumasTwips * logicalDpiY() / 1440.0));
    lvSumas->header()->setStretchLastSection(false);
    lvSumas->hide();
    // Widths and horizontal scrolling go one way, from the main list to the sums, so that each sum
    // stays under its column.
    connect(lvListados->header(), &QHeaderView::sectionResized, lvSumas,
            [this](int columna, int, int ancho) { lvSumas->header()->resizeSection(columna, ancho); });
    connect(lvListados->horizontalScrollBar(), &QScrollBar::valueChanged, lvSumas->horizontalScrollBar(),
            &QScrollBar::setValue);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(campos, 2);
    arriba->addLayout(construirSeleccion(), 5);
    arriba->addLayout(construirOpciones(), 2);

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(etiCampo[5]);
    abajo->addWidget(pbListados, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(toolListados);
    v->addLayout(arriba);
    v->addWidget(lvListados, 1);
    v->addWidget(lvSumas);
    v->addLayout(abajo);
    // Comes last because it walks controls that the two builders above create.
    ordenTabulacion();
}

QLayout* frmListados::construirSeleccion()
{
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(etiCampo[1], 0, 0, 1, 6);
    for (int i = 0; i < 4; ++i) {
        auto* com = new QComboBox(this);
        com->setObjectName(QStringLiteral("comSeleccion_%1").arg(i));
        com->setMinimumContentsLength(18);
        comSeleccion[size_t(i)] = com;
        if (i == 3)
            rejilla->addWidget(etiCampo[6], 4, 0, 1, 6);
        // Grid row 0 holds the caption of the selection and row 4 that of the computed row. So
        // rows 0 to 2 go to grid rows 1 to 3, and row 3 goes to grid row 5.
        filas_[size_t(i)] = ui::CrearFila(this, rejilla, i < 3 ? i + 1 : 5, i, com);
        const ui::FilaControles& f = filas_[size_t(i)];
        // `toggled` also fires when the code ticks the box, so a row ticked by
        // aplicarConfiguracion shows itself.
        connect(f.chk, &QCheckBox::toggled, this, [this, i] { chkSeleccion_Click(i); });
        // `activated` fires only on a choice by the user: code that sets the field must set the
        // typing limits too, as aplicarConfiguracion does.
        connect(com, &QComboBox::activated, this, [this, i] { comSeleccion_Click(i); });
        // The row number is enough, since both boxes of a row follow the same rules. These are
        // looked up at each key and so follow the field chosen at that moment.
        for (QLineEdit* caja : {f.txtDesde, f.txtHasta})
            InstalarFiltroTeclas(caja, [this, i](int16_t tecla) { return txtLimite_KeyPress(i, tecla); });
        ui::InstalarSalidaLimite(this, {f.txtDesde, f.txtHasta},
                                 [this](QLineEdit* caja) { return txtLimite_LostFocus(caja); });
    }
    rejilla->setColumnStretch(1, 2);
    rejilla->setColumnStretch(3, 1);
    rejilla->setColumnStretch(5, 1);
    rejilla->setRowStretch(6, 1);
    return rejilla;
}

QLayout* frmListados::construirOpciones()
{
    auto* rejilla = new QGridLayout;
    comOrden = new QComboBox(this);
    comOrden->setObjectName(QStringLiteral("comOrden"));
    etiCampo[2]->setBuddy(comOrden);
    rejilla->addWidget(etiCampo[2], 0, 0);
    rejilla->addWidget(comOrden, 0, 1);
    chkSumas = new QCheckBox(QStringLiteral("Mostrar &sumas"), this);
    chkSumas->setObjectName(QStringLiteral("chkSumas"));
    chkAsociados = new QCheckBox(QStringLiteral("Mostrar campos &asociados"), this);
    chkAsociados->setObjectName(QStringLiteral("chkAsociados"));
    chkAsociados->setChecked(true);
    rejilla->addWidget(etiCampo[4], 1, 0);
    rejilla->addWidget(chkSumas, 1, 1);
    rejilla->addWidget(chkAsociados, 2, 1);
    bdCampo0 = ui::CrearCopias(this, rejilla, 3, 99);
    // CrearCopias returns only the box, so its caption is found by the object name given there;
    // renaming it there would leave a null pointer here.
    etiCampo[3] = findChild<QLabel*>(QStringLiteral("etiCampo_3"));
    auto* impresora = new QHBoxLayout;
    impresora->addWidget(comImpresora, 1);
    impresora->addWidget(btnPropiedades);
    rejilla->addLayout(impresora, 4, 0, 1, 2);
    rejilla->setRowStretch(5, 1);
    return rejilla;
}

void frmListados::ordenTabulacion()
{
    QList<QWidget*> orden{listaCampos};
    // The boxes of unticked rows are in the chain too: Tab passes over hidden controls, and a row
    // ticked later is already in its place.
    for (const ui::FilaControles& f : filas_)
        orden << f.chk << f.campo << f.txtDesde << f.txtHasta;
    orden << comOrden << chkSumas << chkAsociados << bdCampo0 << comImpresora << btnPropiedades;
    ui::OrdenTabulacion(orden, toolListados, lvListados);
}

// --- loading --------------------------------------------------------------------------------------------------

void frmListados::Form_Load()
{
    modeloLista()->vaciar();
    // Has to come before `gBD` is used below.
    AsegurarBDEmpresa();
    config_ = ConfigurarListado(tabla, tabla2, modelo, os::Hoy(), gClienteTarjeta);
    // Kept for `reglas`, which looks up in it the type of the field chosen in a row.
    definicion_ = gBD->tableDef(tabla);
    aplicarConfiguracion(config_);
    LlenarImpresoras();
}

// Meant for one call per window: the field list is cleared first, but the combos are only added
// to.
void frmListados::aplicarConfiguracion(const ConfiguracionListado& c)
{
    setWindowTitle(c.titulo);
    etiCampo[1]->setText(c.etiSeleccion);
    etiCampo[5]->setText(c.etiListados);
    listaCampos->clear();
    listaCampos->addItems(c.campos);
    // The first `camposTabla` entries of `campos` are the table's own fields. Only these can bound
    // rows 0 to 2 or give the order; the field list offers all of them.
    const QStringList propios = c.campos.mid(0, c.camposTabla);
    for (int i = 0; i < 3; ++i)
        comSeleccion[size_t(i)]->addItems(propios);
    comSeleccion[3]->addItems(c.camposCalculados);
    comOrden->addItems(propios);
    bdCampo0->setText(QStringLiteral("1"));
    // With its check box disabled and its caption hidden, the user cannot open the computed row.
    if (c.camposCalculados.isEmpty()) {
        etiCampo[6]->hide();
        filas_[3].chk->setEnabled(false);
    }
    for (int i : c.preseleccion)
        listaCampos->item(i)->setSelected(true);
    // Ticking the box shows the row. Setting the field from code does not reach
    // comSeleccion_Click, so the typing limit is given here from the configuration, before the
    // texts go in.
    for (const FilaInicial& f : c.filas) {
        const ui::FilaControles& fila = filas_[size_t(f.fila)];
        fila.chk->setChecked(true);
        comSeleccion[size_t(f.fila)]->setCurrentText(f.campo);
        for (QLineEdit* caja : {fila.txtDesde, fila.txtHasta})
            LimitarTecleo(caja, f.longitud);
        PonerTexto(fila.txtDesde, f.desde);
        PonerTexto(fila.txtHasta, f.hasta);
    }
    // Set even when the combo is then disabled, because Peticion reads its text in either case.
    comOrden->setCurrentText(c.orden);
    etiCampo[2]->setEnabled(c.ordenHabilitado);
    comOrden->setEnabled(c.ordenHabilitado);
    chkSumas->setChecked(c.sumas);
}

void frmListados::Form_Activate()
{
    // coming back to the window later, the focus stays where the user left it
    if (std::exchange(primeraActivacion_, false))
        listaCampos->setFocus();
}

// --- the selection rows ---------------------------------------------------------------------------------------

void frmListados::chkSeleccion_Click(int i)
{
    const ui::FilaControles& f = filas_[size_t(i)];
    // Shown before the focus is set below, as a hidden box cannot take it.
    f.mostrar(f.chk->isChecked());
    // a report ticks its rows while it is set up: the focus stays where it is
    if (f.chk->isChecked() && modelo == 0)
        f.txtDesde->setFocus();
}

ReglasFila frmListados::reglas(int i) const
{
    // Stands in while there is no definition. The fields of rows 0 to 2 are then not found and get
    // the rules of a text without limit.
    static const db::TableDef vacia;
    return ReglasDeFila(definicion_ ? *definicion_ : vacia, i, comSeleccion[size_t(i)]->currentText());
}

void frmListados::comSeleccion_Click(int i)
{
    // the limit holds for what is typed from now on: a bound typed for the previous field stays whole
    const int longitud = reglas(i).longitud;
    for (QLineEdit* caja : {filas_[size_t(i)].txtDesde, filas_[size_t(i)].txtHasta})
        LimitarTecleo(caja, longitud);
}

int16_t frmListados::txtLimite_KeyPress(int i, int16_t tecla) const
{
    // The filter passes only row and key, but the decimal rule depends on what the box already
    // holds, such as a comma. The box is therefore taken from the focus, and an empty text is used
    // if no line edit has it.
    const QLineEdit* caja = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    switch (reglas(i).filtro) {
    case FiltroTecla::Decimal:
        return FiltrarTeclaDecimal(tecla, true, caja ? caja->text() : QString());
    case FiltroTecla::Entero:
        return FiltrarTeclaEntero(tecla);
    case FiltroTecla::Ninguno:
        break;
    }
    return tecla;
}

int frmListados::filaDeCaja(const QObject* caja) const
{
    for (int i = 0; i < 4; ++i)
        if (caja == filas_[size_t(i)].txtDesde || caja == filas_[size_t(i)].txtHasta)
            return i;
    return -1;
}

// The leave step of a bound box; false when it refused the text (the focus is back in the box).
bool frmListados::txtLimite_LostFocus(QLineEdit* caja)
{
    const int i = filaDeCaja(caja);
    // A box that belongs to no row has nothing to check and counts as accepted.
    if (i < 0)
        return true;
    const ReglasFila r = reglas(i);
    switch (r.normalizar) {
    case Normalizacion::Decimal:
        // PonerTexto is used because the result can be longer than the typing limit: "999999999"
        // fills the 9 characters allowed and becomes "999.999.999", which has 11.
        if (!caja->text().isEmpty())
            PonerTexto(caja, NormalizarDecimal(caja->text(), r.formato));
        return true;
    // The one case that can refuse the text; a decimal bound is rewritten, not refused.
    case Normalizacion::Fecha:
        return ui::SalirDeFecha(caja);
    case Normalizacion::Ninguna:
        break;
    }
    return true;
}

// --- the run --------------------------------------------------------------------------------------------------

PeticionListado frmListados::Peticion() const
{
    // A snapshot of the controls. It changes none of them and does not commit the bound being
    // typed, so callers confirm the edition first.
    PeticionListado p;
    p.tabla = tabla;
    p.tabla2 = tabla2;
    p.modelo = modelo;
    p.campos = config_.campos;
    p.camposTabla = config_.camposTabla;
    // The numbers in `elegidos` are positions in `campos`. They agree because aplicarConfiguracion
    // filled the list from that same `config_.campos`, in order.
    for (int i = 0; i < listaCampos->count(); ++i)
        if (listaCampos->item(i)->isSelected())
            p.elegidos << i;
    for (int i = 0; i < 4; ++i) {
        const ui::FilaControles& f = filas_[size_t(i)];
        // the fourth row is off for a table without computed columns
        const bool activa = f.chk->isChecked() && (i < 3 || !config_.camposCalculados.isEmpty());
        // The texts go along for inactive rows too; `activa` tells whether they count.
        p.filas[size_t(i)] = {activa, comSeleccion[size_t(i)]->currentText(), f.txtDesde->text(), f.txtHasta->text()};
    }
    p.orden = comOrden->currentText();
    p.asociados = chkAsociados->isChecked();
    p.sumas = chkSumas->isChecked();
    p.fuente = FuenteMedida();
    return p;
}

// Takes the window back to having no listing: both models are emptied, the run is let go and the
// caption returns to its configured text.
void frmListados::vaciarEjecucion()
{
    modeloLista()->vaciarFilas();
    modeloSumas_->vaciar();
    ejecucion_.reset();
    etiCampo[5]->setText(config_.etiListados);
}

void frmListados::ListarEnPantalla()
{
    ui::EjecutarEnLista(this, lvListados, [this] { return ejecutar(); });
}

// The run as busy work; false when it was refused or failed.
bool frmListados::ejecutar()
{
    // Lives as long as the function, so it ends on each way out, and before EjecutarEnLista gives
    // the list the focus.
    Ocupada ocupada(*this);
    try {
        // Local to the try block: on an exception it is already gone when MostrarError is called.
        // The refusal below still has it alive, which is why it removes the wait cursor by hand
        // before its message.
        dlg::CursorEspera espera;
        const PeticionListado p = Peticion();
        const ConsultaListado consulta = ConstruirConsulta(p);
        // A refused request also clears the previous listing, so that its rows do not stay under
        // choices they do not match.
        if (!consulta.aviso.isEmpty()) {
            vaciarEjecucion();
            dlg::QuitarCursorEspera();
            dlg::MsgBox(consulta.aviso, dlg::Icono::Exclamacion, dlg::Botones::Aceptar, windowTitle());
            return false;
        }
        ejecucion_ = std::make_shared<EjecucionListado>(p, consulta);
        mostrarEjecucion(ejecucion_);
    } catch (...) {
        // Reading can fail halfway, with some rows already on show. The bar and those rows are
        // removed before the error is told.
        OcultarProgreso();
        vaciarEjecucion();
        MostrarError();
        return false;
    }
    OcultarProgreso();
    return true;
}

// The first page painted as soon as it is read, then the rest with the progress bar, then the widths of every row
// read, the count and the sums.
void frmListados::mostrarEjecucion(const std::shared_ptr<EjecucionListado>& ejecucion)
{
    EjecucionListado& e = *ejecucion;
    ModeloLista* m = modeloLista();
    m->vaciar();
    modeloSumas_->vaciar();
    m->ponerColumnas(e.columnas());
    m->ponerIcono(e.columnaOrden(), 1);
    // The model gets the run before any row is read. From here on each `leer` is followed by
    // filasAnadidas, which tells the model that there are more rows.
    m->ponerFilas(ejecucion);
    e.leer(kPrimeraPagina);
    m->filasAnadidas();
    ajustarColumnas(e);
    // Paints at once instead of waiting for control to return to the event loop, so the first rows
    // are seen during the long read.
    lvListados->viewport()->repaint();
    // At least 1, as an empty listing would otherwise divide by zero in the percentage: 1500 rows
    // read of 6000 give 25.
    const long total = std::max(1L, e.totalRegistros());
    while (e.leer(kPaso)) {
        Progreso(int(e.registrosLeidos() * 100 / total));
        m->filasAnadidas();
    }
    // Announces whatever the call that ended the loop read, since the loop body did not run for
    // it.
    m->filasAnadidas();
    // The first widths came from the first page alone; later rows may hold wider texts.
    ajustarColumnas(e);
    // Ordered only now, when all the rows are in; a negative column means that the listing has no
    // ranking.
    if (e.columnaRanking() >= 0)
        m->ordenarPor(e.columnaRanking(), true);
    etiCampo[5]->setText(e.textoListados());
    mostrarSumas(e);
}

// Every column as wide as the widest text of the rows read so far; the order column's header also shows its
// arrow, and a summed column holds the dashes of the sums.
void frmListados::ajustarColumnas(const EjecucionListado& e)
{
    const auto& columnas = e.columnasEjecucion();
    for (int c = 0; c < int(columnas.size()); ++c) {
        double ancho = e.anchoTwips(c);
        if (c == e.columnaOrden())
            ancho += kAnchoIconoTwips;
        // The dashes widen a column only if the sums are to be shown and that column has one.
        if (columnas[size_t(c)].sumada && chkSumas->isChecked())
            ancho = std::max(ancho, AnchoTexto(kGuiones));
        modeloLista()->ponerAnchoColumna(c, ancho);
    }
}

void frmListados::mostrarSumas(const EjecucionListado& e)
{
    if (!chkSumas->isChecked()) {
        lvSumas->hide();
        return;
    }
    QList<ColumnaLista> columnas = modeloLista()->columnas();
    const QList<QStringList> filas = e.filasSumas();
    // a sum wider than its column widens it in both lists
    for (const QStringList& fila : filas)
        for (int c = 0; c < columnas.size(); ++c)
            if (!fila.value(c).isEmpty() && AnchoTexto(fila.value(c)) > columnas[c].anchoTwips)
                modeloLista()->ponerAnchoColumna(c, AnchoTexto(fila.value(c)));
    // The columns are asked for again, because the local list was taken before the widening above
    // and holds the old widths.
    modeloSumas_->ponerColumnas(modeloLista()->columnas());
    modeloSumas_->ponerFilas(filas);
    // The link between the headers passes on only later changes, so the present sizes are copied
    // once here.
    for (int c = 0; c < columnas.size(); ++c)
        lvSumas->header()->resizeSection(c, lvListados->header()->sectionSize(c));
    lvSumas->show();
}

// --- output ---------------------------------------------------------------------------------------------------

QString frmListados::pie() const
{
    // A hidden caption gives an empty foot.
    return etiCampo[5]->isVisible() ? etiCampo[5]->text() : QString();
}

void frmListados::Imprimir()
{
    // An empty box or letters read as 0 copies, and then nothing is printed.
    const int copias = ui::Copias(bdCampo0);
    // the selection line prints the bound being typed as its box writes it when left
    if (copias < 1 || !edicion::ConfirmarEdicion(this))
        return;
    QString linea;
    // Only the first row goes into the line. A field Codigo bounded by 1 and 50 gives "Codigo
    // Desde:1 Hasta:50".
    if (filas_[0].chk->isChecked())
        linea = comSeleccion[0]->currentText() + u' ' + filas_[0].etiDesde->text() + filas_[0].txtDesde->text() + u' ' +
                filas_[0].etiHasta->text() + filas_[0].txtHasta->text();
    const DatosLista lista = datosLista();
    // Goes by the sums on screen and not by the check box, which may have been changed since the
    // run.
    const bool conSumas = lvSumas->isVisible();
    const DatosLista sumas = conSumas ? LeerLista(lvSumas) : DatosLista{};
    for (int i = 0; i < copias; ++i) {
        if (conSumas)
            ImprimirListaConSumas(lista, sumas, windowTitle(), linea, QString(), pie(), QString());
        else
            ImprimirLista(lista, windowTitle(), false, linea, QString(), pie(), QString(), true, true);
    }
}

void frmListados::ImprimirSeleccion()
{
    const int copias = ui::Copias(bdCampo0);
    // The class name is needed: without it the method would call itself. With 0 copies the loop
    // does nothing.
    for (int i = 0; i < copias; ++i)
        VentanaLista::ImprimirSeleccion();
}

void frmListados::ListarEnArchivo()
{
    // Passes the same foot that Imprimir uses, so it too is empty while the caption is hidden.
    GuardarListadoFichero(QStringLiteral("Listado de ") + NombreListado(tabla, tabla2) + QStringLiteral(".txt"), pie());
}
