/*
 * Builds one window that serves several jobs, with `tabla` and `NombreDocumento` choosing what it
 * shows and does. The constructor creates the controls of all modes; Form_Load then hides those
 * that depend on the mode and shows the ones in use, so both members must be set before the load.
 * Printing checks the range where there is one and then branches: receipts go to the bank file
 * writer, a document to the shared document run, free text to one label request, addresses and
 * articles to a list of codes printed in turn. The destination folder comes from the settings at
 * activation and returns there on closing.
 */
#include "labels/ui/frmEtiquetas.h"

#include "common/AbrirEmpresa.h"
#include "common/BusquedaControles.h"
#include "common/FiltroTeclas.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/Singular.h"
#include "common/TextoControl.h"
#include "common/modVariablesPublicas.h"
#include "labels/ConsultasEtiquetas.h"
#include "labels/TiradaEtiquetas.h"
#include "labels/ui/ControlesEtiquetas.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "treasury/Norma19.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace etiquetas;

namespace {

// Section and key of the folder setting, read in Form_Activate and written in Form_QueryUnload;
// under a changed name a folder saved earlier is not found and the default shows instead.
const QString kSeccionEmpresa = QStringLiteral("Empresa");
const QString kCarpetaBanco = QStringLiteral("CarpetaBanco");

// Hidden widgets take no room in a Qt layout, so the rows of the other modes close up instead of
// leaving gaps.
void Mostrar(std::initializer_list<QWidget*> controles, bool visible)
{
    for (QWidget* w : controles)
        w->setVisible(visible);
}

} // namespace

// The copies caption can have number 5 here: 6 to 9 belong to the captions of the free-text lines,
// and box 5, the folder, has its caption at 61.
frmEtiquetas::frmEtiquetas(QWidget* parent) : VentanaEtiquetas(5, QStringLiteral("&Opciones ..."), parent)
{
    setObjectName(QStringLiteral("frmEtiquetas"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    construir();
}

void frmEtiquetas::construir()
{
    auto* g = new QGridLayout;
    filasRango(g, 4);
    for (int n = 1; n <= 4; ++n) {
        crearEtiqueta(5 + n, QStringLiteral("Linea %1:").arg(n), crearCaja(5 + n, 40));
        g->addWidget(etiCampo(5 + n), 2 + n, 0);
        g->addWidget(bdCampo(5 + n), 2 + n, 1, 1, 6);
    }
    etiNombre[0] = Etiqueta(this, QStringLiteral("etiNombre_0"), QString());
    crearEtiqueta(10, QStringLiteral("Moneda:"));
    comEstado = new QComboBox(this);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    crearEtiqueta(11, QStringLiteral("Estado:"), comEstado);
    g->addWidget(etiCampo(10), 7, 0);
    g->addWidget(etiNombre[0], 7, 1);
    g->addWidget(etiCampo(11), 7, 2, 1, 2, Qt::AlignRight);
    g->addWidget(comEstado, 7, 4);
    crearEtiqueta(61, QStringLiteral("Carpeta Destino:"), crearCaja(5, 40));
    btnAbrir = new QToolButton(this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir_5"));
    btnAbrir->setToolTip(QStringLiteral("Busca una carpeta como destino de la emisión"));
    btnAbrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(btnAbrir, &QToolButton::clicked, this, &frmEtiquetas::btnAbrir_Click);
    g->addWidget(etiCampo(61), 8, 0);
    g->addWidget(bdCampo(5), 8, 1, 1, 5);
    g->addWidget(btnAbrir, 8, 6);

    QHBoxLayout* impresora = filaImpresora();
    impresora->addWidget(btnOpciones);

    crearEtiqueta(0, QStringLiteral("Modelo de etiquetas:"));
    frameModelo = grupoModelo(QString(), QStringLiteral("frameModelo"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnImprimir);
    botones->addWidget(btnSalir);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(filaCopias());
    raiz->addLayout(impresora);
    raiz->addWidget(etiCampo(0));
    raiz->addWidget(frameModelo);
    raiz->addLayout(botones);
    // Runs last because it gathers the control pointers as they are now; a member not yet created
    // would enter the Tab order as null.
    ordenControles();
}

// The free-text lines first: in the free-text mode they stand in place of the range rows, line 1 the first field.
void frmEtiquetas::ordenControles()
{
    std::vector<QWidget*> orden{bdCampo(6), bdCampo(7), bdCampo(8), bdCampo(9), comCampoBusqueda};
    for (int i : {1, 2}) {
        orden.push_back(bdCampo(i));
        orden.push_back(btnBuscar[i]);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{comEstado, bdCampo(5), btnAbrir, bdCampo(0), bdCampo(3),
                                                      bdCampo(4), comImpresora, btnPropiedades, btnOpciones,
                                                      optModelo1, optModelo2, optModelo3, optModelo4, comPVP2,
                                                      comPVP3, btnImprimir, btnSalir})
        orden.push_back(w);
    VentanaEtiquetas::ordenTabulacion(orden);
}

std::array<QString, 4> frmEtiquetas::lineasLibres() const
{
    return {bdCampo(6)->text(), bdCampo(7)->text(), bdCampo(8)->text(), bdCampo(9)->text()};
}

void frmEtiquetas::Form_Load()
{
    cargar([this] {
        // The mode comes before the centring, since it changes the size of the window.
        ConfigurarModo();
        CentrarFormulario(this, true);
        cargado_ = true;
        AsegurarBDEmpresa();
        // Has to come before copiasEInicio(): it empties boxes 0, 3 and 4, which then receive
        // their "1".
        LimpiarCampos();
        copiasEInicio();
        cargarImpresoras();
    });
}

// Hides the controls of the receipt and free-text modes first, so that a mode method only has to
// show its own and hide the shared ones it does not want. A `tabla` that matches none of the three
// names is taken as an address table.
void frmEtiquetas::ConfigurarModo()
{
    comEstado->addItems({QStringLiteral("Todos"), QStringLiteral("Pagado"), QStringLiteral("Pendiente")});
    comEstado->setCurrentIndex(0);
    // More than a caption: btnImprimir_Click passes this text to the bank file writer as the
    // currency, so a new wording here also changes what the writer receives. The same holds for
    // the items of comEstado.
    etiNombre[0]->setText(gTipoMoneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
    Mostrar({etiCampo(6), bdCampo(6), etiCampo(7), bdCampo(7), etiCampo(8), bdCampo(8), etiCampo(9), bdCampo(9),
             etiCampo(10), etiNombre[0], etiCampo(11), comEstado, etiCampo(61), bdCampo(5), btnAbrir},
            false);
    const bool articulos = tabla == QLatin1String("Articulos");
    Mostrar({etiCampo(0), frameModelo}, articulos);
    Mostrar({etiCampo(20), comCampoBusqueda}, articulos);
    if (articulos)
        modoArticulos();
    else if (tabla == QLatin1String("Recibos de Clientes"))
        modoRecibos();
    else if (tabla == QLatin1String("Solo"))
        modoSolo();
    else
        modoDirecciones();
    // outside the article mode the codes of the range are numbers
    for (int i : {1, 2})
        if (!articulos)
            InstalarFiltroEntero(bdCampo(i));
    // Follows the mode methods because the size depends on which controls they left visible.
    ajustarTamano();
}

// Without a document this stays a window over a range of references; with one, the bounds and
// their search buttons give way to the title, and btnImprimir_Click no longer asks for a range.
void frmEtiquetas::modoArticulos()
{
    configurarArticulos();
    if (NombreDocumento.isEmpty())
        return;
    Mostrar({etiCampo(1), bdCampo(1), etiNombre[1], btnBuscar[1], bdCampo(2), etiNombre[2], btnBuscar[2]}, false);
    tituloDocumento(QStringLiteral("Etiquetas del ") + SingularPrimeraPalabra(NombreDocumento) +
                    QStringLiteral(" número ") + NumeroDocumento);
}

// Keeps the two bounds but drops copies, start place and printer, since this mode produces a file
// and not labels. The print button is the same object with another caption, so its click still
// arrives at btnImprimir_Click, which tells the case by `tabla`.
void frmEtiquetas::modoRecibos()
{
    Mostrar({etiCampo(5), bdCampo(0), UpDown1, etiCampo(80), etiCampo(3), bdCampo(3), etiCampo(4), bdCampo(4),
             etiCampo(60), comImpresora, btnPropiedades, btnOpciones},
            false);
    Mostrar({etiCampo(10), etiNombre[0], etiCampo(11), comEstado, etiCampo(61), bdCampo(5), btnAbrir}, true);
    etiCampo(1)->setText(QStringLiteral("Desde Recibo Nº:"));
    etiCampo(2)->setText(QStringLiteral("Hasta Recibo Nº:"));
    for (int i : {1, 2})
        LimitarTecleo(bdCampo(i), 6);
    setWindowTitle(QStringLiteral("Disco para Bancos según norma 19"));
    btnImprimir->setText(QStringLiteral("&Procesar"));
}

// With the bounds hidden and empty, btnImprimir_Click has to skip rangoValido() in this mode, or
// no label could be printed.
void frmEtiquetas::modoSolo()
{
    Mostrar({etiCampo(1), bdCampo(1), etiNombre[1], btnBuscar[1], etiCampo(2), bdCampo(2), etiNombre[2], btnBuscar[2]},
            false);
    Mostrar({etiCampo(6), bdCampo(6), etiCampo(7), bdCampo(7), etiCampo(8), bdCampo(8), etiCampo(9), bdCampo(9)}, true);
    setWindowTitle(QStringLiteral("Etiquetas"));
}

void frmEtiquetas::modoDirecciones()
{
    etiCampo(1)->setText(QStringLiteral("Desde Código:"));
    etiCampo(2)->setText(QStringLiteral("Hasta Código:"));
    for (int i : {1, 2})
        LimitarTecleo(bdCampo(i), 6);
    // `tabla` goes into the title as it is: "Clientes" gives "Etiquetas de Clientes".
    setWindowTitle(QStringLiteral("Etiquetas de ") + tabla);
}

void frmEtiquetas::LimpiarCampos()
{
    // Each index from 0 to 9 must have a box by now; construir() makes 5 to 9 itself and gets the
    // others from the shared rows.
    for (int i = 0; i <= 9; ++i)
        bdCampo(i)->clear();
    etiNombre[1]->clear();
    etiNombre[2]->clear();
}

void frmEtiquetas::Form_Activate()
{
    // a stored folder longer than may be typed shows whole
    PonerTexto(bdCampo(5), settings::GetSetting(kSeccionEmpresa, kCarpetaBanco, QStringLiteral("a:\\")));
}

// Saves the folder in whatever mode the window is, also when its box is hidden. A settings error
// is shown here and goes no further.
void frmEtiquetas::Form_QueryUnload()
{
    try {
        settings::SaveSetting(kSeccionEmpresa, kCarpetaBanco, bdCampo(5)->text());
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmEtiquetas::btnAbrir_Click()
{
    ElegirCarpeta(bdCampo(5));
}

// Both bounds are required, and the first one missing ends the check, so the user gets one message
// at a time. The order is compared by number, and equal bounds pass: 5 to 5 is one code, 7 to 5 is
// refused. Article references are left out of that comparison because they need not be numbers.
bool frmEtiquetas::rangoValido()
{
    if (CampoObligatorio(bdCampo(1), etiCampo(1), windowTitle()) ||
        CampoObligatorio(bdCampo(2), etiCampo(2), windowTitle()))
        return false;
    if (tabla != QLatin1String("Articulos") && ValDoble(bdCampo(2)->text()) < ValDoble(bdCampo(1)->text())) {
        dlg::MsgBox(QStringLiteral("El número final ha de ser mayor que el número inicial."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, windowTitle());
        return false;
    }
    return true;
}

void frmEtiquetas::btnImprimir_Click()
{
    const bool solo = tabla == QLatin1String("Solo");
    if (NombreDocumento.isEmpty() && !solo && !rangoValido())
        return;
    // Stands before the checks of copies and start place, whose boxes this mode hides.
    if (tabla == QLatin1String("Recibos de Clientes")) {
        banco::GenerarFicheroNorma19({etiNombre[0]->text(), bdCampo(1)->text(), bdCampo(2)->text(),
                                      bdCampo(5)->text(), comEstado->currentText(), windowTitle()});
        return;
    }
    if (!NombreDocumento.isEmpty()) {
        ImprimirEtiquetasDocumento();
        return;
    }
    const int16_t n = copias();
    if (n < 1)
        return;
    const auto inicio = inicioValido();
    if (!inicio)
        return;
    // Free text has no code to look up, so a single call with an empty code prints the n copies;
    // the lines themselves travel in solicitud().
    if (solo)
        Tirar(solicitud(), *inicio, windowTitle(), [n](TiradaEtiquetas& t) { t.imprimir(QString(), n); });
    else
        imprimirRango(*inicio, n);
}

void frmEtiquetas::imprimirRango(const PosicionHoja& inicio, int16_t n)
{
    const bool articulos = tabla == QLatin1String("Articulos");
    QStringList codigos;
    try {
        // The hourglass lasts only for this block: it is gone before an error is shown or the run
        // starts.
        dlg::CursorEspera reloj;
        const QString campo = articulos ? comCampoBusqueda->currentText() : CampoCodigo(tabla);
        codigos = CodigosEnRango(tabla, campo, bdCampo(1)->text(), bdCampo(2)->text(), !articulos);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    // A range without matches ends quietly, with no message and no print run.
    if (codigos.isEmpty())
        return;
    // `codigos` is captured by reference, so the run must be over before this method returns. Each
    // code gets its n copies before the next one starts, and a false from imprimir() ends the run.
    Tirar(solicitud(), inicio, windowTitle(), [&codigos, n](TiradaEtiquetas& t) {
        for (const QString& c : codigos)
            if (!t.imprimir(c, n))
                return;
    });
}
