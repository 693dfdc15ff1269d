/*
 * Builds a window that gathers three optional filter rows into a request, runs it, and puts the
 * returned rows, subtotals and four sums on screen. The constructor lays out the controls, while
 * texts and columns wait for Inicializar, which needs the two properties the opener sets. A run
 * goes from Listar through listar, which reads Peticion, clears the old results and then either
 * fills the list or leaves it empty with a message. Printing and the text file work from what the
 * controls and the list hold at that moment, so they follow the last run. Labels sit in maps under
 * fixed numbers, and the numbers 50 to 53 tie each sum's caption, box and result together.
 */
#include "listings/ui/frmSeleccionVentas.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/BusquedaRegistros.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/ImprimirLista.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "listings/HistorialArticulos.h"
#include "platform/ui/Dialogos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

using namespace listados;

namespace {

// Longest text that can be typed in both limits of a row, indexed by the row number, so the order
// must stay the one Inicializar uses for the headings: party, article or family, date.
constexpr int kLongitudes[] = {6, 13, 10};

} // namespace

frmSeleccionVentas::frmSeleccionVentas(QWidget* padre) : VentanaLista(padre)
{
    setObjectName(QStringLiteral("frmSeleccionVentas"));
    // The index the signal carries is dropped: AbrirDocumento reads the list's current row itself,
    // so that the mouse and the Enter key share one path.
    connect(lvListados, &QTreeView::doubleClicked, this, [this] { AbrirDocumento(); });
    construir();
}

frmSeleccionVentas::~frmSeleccionVentas() = default;

// Creates the controls in dependency order: construirSeleccion and construirSumas fill the arrays
// and maps that the tab order and the naming loops at the end walk through. Called once, from the
// constructor.
void frmSeleccionVentas::construir()
{
    toolListados = ui::CrearBarraListados(
        this, {[this] { Listar(); }, [this] { ImprimirListado(); }, [this] { GuardarEnFichero(); },
               [this] { Fuente(); }, [this] { Seleccion(); }, [this] { cerrar(); }, [this] { return ocupada(); }});
    auto* opciones = new QGridLayout;
    etiCampo[4] = new QLabel(QStringLiteral("Opciones:"), this);
    chkSubtotales = new QCheckBox(QStringLiteral("Solo &Subtotales de Artículos"), this);
    chkSubtotales->setObjectName(QStringLiteral("chkSubtotales"));
    opciones->addWidget(etiCampo[4], 0, 0);
    opciones->addWidget(chkSubtotales, 0, 1);
    bdCampo0 = ui::CrearCopias(this, opciones, 1, 9);
    // One character at most, so a run of copies stays in single figures.
    bdCampo0->setMaxLength(1);
    // CrearCopias hands back just the edit box, so its label is fetched by object name. This has
    // to follow that call, and the label must be found, because the naming loop below uses each
    // pointer in the map without a check.
    etiCampo[3] = findChild<QLabel*>(QStringLiteral("etiCampo_3"));
    auto* impresora = new QHBoxLayout;
    impresora->addWidget(comImpresora, 1);
    impresora->addWidget(btnPropiedades);
    opciones->addLayout(impresora, 2, 0, 1, 2);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(construirSeleccion(), 3);
    arriba->addLayout(opciones, 2);

    auto* v = new QVBoxLayout(this);
    v->addWidget(toolListados);
    v->addLayout(arriba);
    v->addWidget(lvListados, 1);
    v->addLayout(construirSumas());

    QList<QWidget*> orden;
    for (const ui::FilaControles& f : filas_)
        orden << f.chk << f.txtDesde << f.txtHasta;
    orden << chkSubtotales << bdCampo0 << comImpresora << btnPropiedades;
    // The order given is row by row, check box, lower limit, upper limit, followed by the options
    // and the printer.
    ui::OrdenTabulacion(orden, toolListados, lvListados);
    // Runs after all labels are in the maps; a label added later would stay without a name. The
    // key becomes the suffix, so key 50 gives "etiCampo_50".
    for (auto& [k, l] : etiCampo)
        l->setObjectName(QStringLiteral("etiCampo_%1").arg(k));
    for (auto& [k, l] : etiNombre)
        l->setObjectName(QStringLiteral("etiNombre_%1").arg(k));
}

// Builds the three filter rows. The caption label is created first because CrearFila takes it as
// part of the row; its text stays empty until Inicializar.
QLayout* frmSeleccionVentas::construirSeleccion()
{
    auto* rejilla = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        txtSeleccion[size_t(i)] = new QLabel(this);
        txtSeleccion[size_t(i)]->setObjectName(QStringLiteral("txtSeleccion_%1").arg(i));
        filas_[size_t(i)] = ui::CrearFila(this, rejilla, i, i, txtSeleccion[size_t(i)]);
        // the row's name stays in sight beside its check box
        txtSeleccion[size_t(i)]->show();
        const ui::FilaControles& f = filas_[size_t(i)];
        connect(f.chk, &QCheckBox::toggled, this, [this, i] { chkSeleccion_Click(i); });
        for (QLineEdit* caja : {f.txtDesde, f.txtHasta}) {
            LimitarTecleo(caja, kLongitudes[i]);
            // Just the first row, the customer or supplier code, is restricted to whole numbers;
            // an article, a family or a date needs other characters.
            if (i == 0)
                InstalarFiltroEntero(caja);
        }
        // The date limits get their own handling when the focus leaves them; the other two rows
        // are taken as typed.
        if (i == 2)
            ui::InstalarSalidaLimite(this, {f.txtDesde, f.txtHasta}, ui::SalirDeFecha);
    }
    rejilla->setColumnStretch(3, 1);
    rejilla->setColumnStretch(5, 1);
    return rejilla;
}

QLayout* frmSeleccionVentas::construirSumas()
{
    auto* abajo = new QHBoxLayout;
    etiCampo[5] = new QLabel(QStringLiteral("Registros listados:"), this);
    abajo->addWidget(etiCampo[5]);
    abajo->addWidget(pbListados, 1);
    const char* captions[] = {"Suma Cantidad:", "Suma Importe:", "Suma Imp. Coste:", "Suma Beneficio:"};
    // The keys run alongside the captions, so key 52 takes captions[2], "Suma Imp. Coste:". The
    // same offset of 50 picks the values in listar, so a new sum means changing the loops, the
    // captions and the result together.
    for (int k = 50; k <= 53; ++k) {
        etiCampo[k] = new QLabel(QString::fromUtf8(captions[k - 50]), this);
        etiNombre[k] = new QLabel(this);
        etiNombre[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiNombre[k]->setFrameShape(QFrame::Panel);
        etiNombre[k]->setFrameShadow(QFrame::Sunken);
        // Sized for a long negative amount in the current font, so the row does not shift when the
        // sums change from blank to large figures.
        etiNombre[k]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000.000.000,00")));
        abajo->addWidget(etiCampo[k]);
        abajo->addWidget(etiNombre[k]);
    }
    return abajo;
}

void frmSeleccionVentas::Form_Activate()
{
    // the window opens on its list; coming back to it later, the focus stays where the user left it
    if (std::exchange(primeraActivacion_, false))
        lvListados->setFocus(Qt::OtherFocusReason);
}

// Sets the texts and columns that depend on the side. It runs at load and not in the constructor,
// because tipo and modelo are still empty there. With tipo "Compras" and an empty modelo the rows
// read Prov., Artículo and Fecha, and the title "Selección de Compras".
void frmSeleccionVentas::Inicializar()
{
    // An exact comparison: a side spelt in any other way, even in capitals, is treated as
    // purchases.
    const bool ventas = tipo == u"Ventas";
    txtSeleccion[0]->setText(ventas ? QStringLiteral("Cliente") : QStringLiteral("Prov."));
    txtSeleccion[1]->setText(modelo.isEmpty() ? QStringLiteral("Artículo") : modelo);
    txtSeleccion[2]->setText(QStringLiteral("Fecha"));
    setWindowTitle(QStringLiteral("Selección de ") + tipo);
    bdCampo0->setText(QStringLiteral("1"));
    modeloLista()->vaciar();
    modeloLista()->ponerColumnas(ColumnasHistorial(ventas));
    AsegurarBDEmpresa();
    LlenarImpresoras();
}

void frmSeleccionVentas::chkSeleccion_Click(int i)
{
    const ui::FilaControles& f = filas_[size_t(i)];
    f.mostrar(f.chk->isChecked());
    // Repeated after mostrar in both cases, so that unticking the box takes away the limits but
    // not the row's name.
    txtSeleccion[size_t(i)]->show();
    if (f.chk->isChecked())
        f.txtDesde->setFocus();
}

// --- the run --------------------------------------------------------------------------------------------------

PeticionHistorial frmSeleccionVentas::Peticion() const
{
    PeticionHistorial p;
    p.tipo = tipo;
    p.modelo = modelo;
    // Unticked rows are sent too, with their flag false and whatever text their boxes still hold,
    // so the flag decides whether the limits count. The name sent is the caption on screen, which
    // means Inicializar must have run first.
    for (int i = 0; i < 3; ++i) {
        const ui::FilaControles& f = filas_[size_t(i)];
        p.filas[size_t(i)] = {f.chk->isChecked(), txtSeleccion[size_t(i)]->text(), f.txtDesde->text(),
                              f.txtHasta->text()};
    }
    p.soloSubtotales = chkSubtotales->isChecked();
    return p;
}

void frmSeleccionVentas::vaciarSumas()
{
    for (int k = 50; k <= 53; ++k)
        etiNombre[k]->clear();
}

void frmSeleccionVentas::Listar()
{
    // The work goes in as a callback whose result tells the helper whether the list was filled.
    ui::EjecutarEnLista(this, lvListados, [this] { return listar(); });
}

// The run as busy work; false when it was refused or failed.
bool frmSeleccionVentas::listar()
{
    Ocupada ocupada(*this);
    // Old rows and sums go before the request is even read, so a run that fails or is refused
    // cannot leave earlier figures looking like its own.
    modeloLista()->vaciarFilas();
    vaciarSumas();
    ResultadoHistorial r;
    try {
        // Declared inside the try so that it is destroyed before the handler runs and the error
        // message appears.
        dlg::CursorEspera espera;
        r = ListarHistorial(Peticion(), [this](int p) { Progreso(p); });
    } catch (...) {
        OcultarProgreso();
        etiCampo[5]->setText(kDocumentosListados);
        MostrarError();
        return false;
    }
    OcultarProgreso();
    // A notice in the result means the run was refused without an exception: its text is shown and
    // the list stays empty.
    if (!r.aviso.isEmpty()) {
        etiCampo[5]->setText(kDocumentosListados);
        dlg::MsgBox(r.aviso, dlg::Icono::Exclamacion, dlg::Botones::Aceptar, windowTitle());
        return false;
    }
    modeloLista()->ponerFilas(r.filas);
    // The rows must already be in the model, since the indexes are built from them. Each call adds
    // to the selection instead of replacing it, and none of them moves the current row, which is
    // why IntroEnLista selects that row itself.
    for (int f : r.subtotales)
        lvListados->selectionModel()->select(modeloLista()->index(f, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (int k = 50; k <= 53; ++k)
        etiNombre[k]->setText(r.sumas[size_t(k - 50)]);
    etiCampo[5]->setText(r.cuenta);
    return true;
}

// --- output ---------------------------------------------------------------------------------------------------

QString frmSeleccionVentas::sumasLinea(int a, int b) const
{
    // Uses at() because operator[] on a map is not available in a const method; a number without a
    // label throws instead of adding an entry. With 50 and 51 it gives "Suma Cantidad: 12,00
    // Suma Importe: 340,00" when the boxes hold those values.
    return etiCampo.at(a)->text() + u' ' + etiNombre.at(a)->text() + QStringLiteral("    ") + etiCampo.at(b)->text() +
           u' ' + etiNombre.at(b)->text();
}

void frmSeleccionVentas::ImprimirListado()
{
    const int copias = ui::Copias(bdCampo0);
    const ui::FilaControles& f = filas_[0];
    const QString linea = txtSeleccion[0]->text() + u' ' + f.etiDesde->text() + f.txtDesde->text() + u' ' +
                          f.etiHasta->text() + f.txtHasta->text();
    // Taken once before the loop, so all copies print the same content. The heading line built
    // above describes the first row's limits alone.
    const DatosLista lista = datosLista();
    for (int i = 0; i < copias; ++i)
        ImprimirLista(lista, windowTitle(), false, linea, QString(), sumasLinea(50, 51), sumasLinea(52, 53), true,
                      true);
}

void frmSeleccionVentas::Seleccion()
{
    const int copias = ui::Copias(bdCampo0);
    for (int i = 0; i < copias; ++i)
        VentanaLista::ImprimirSeleccion();
}

void frmSeleccionVentas::GuardarEnFichero()
{
    // The suggested name follows the side, for example "Seleccion de Ventas.txt", and is written
    // without the accent of the window title. The count goes along just while its label is
    // visible.
    GuardarListadoFichero(QStringLiteral("Seleccion de ") + tipo + QStringLiteral(".txt"),
                          etiCampo[5]->isVisible() ? etiCampo[5]->text() : QString());
}

void frmSeleccionVentas::AbrirDocumento()
{
    const QModelIndex actual = lvListados->currentIndex();
    // no row, a row not selected or a subtotal row: nothing to open
    if (!actual.isValid() || !lvListados->selectionModel()->isRowSelected(actual.row(), QModelIndex()))
        return;
    // The first column names the kind of document and the second identifies it. A kind with no
    // window of its own gives an empty name, and nothing opens.
    const QString documento = modeloLista()->texto(actual.row(), 0);
    const QString ventana = FormularioDocumento(documento);
    if (ventana.isEmpty())
        return;
    AbrirFichaRelacionada(ventana, modeloLista()->texto(actual.row(), 1), documento);
}

// Enter opens the row the cursor is on: after a run that row is not among the selected subtotals.
void frmSeleccionVentas::IntroEnLista()
{
    const QModelIndex actual = lvListados->currentIndex();
    // Replaces the whole selection by the current row, because AbrirDocumento ignores a current
    // row that is not selected. The subtotals highlighted by the run lose their selection here.
    if (actual.isValid())
        lvListados->selectionModel()->select(actual, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    AbrirDocumento();
}
