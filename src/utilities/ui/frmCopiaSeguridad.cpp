/*
 * Presents the backup and the restore of the open company file on two tabs and leaves the work on
 * the archive to the utilidades functions. Index 0 of the folder boxes and their buttons belongs
 * to the copy tab and index 1 to the restore tab. Both tabs derive the archive's name from their
 * folder and gRutaBD in the same way, so each looks for the same name in the same folder. The
 * restore runs in two stages, extraction and replacement, each with its own error report. Leaving
 * a folder box saves its text, whichever tab it is on.
 */
#include "utilities/ui/frmCopiaSeguridad.h"

#include "common/AbrirEmpresa.h"
#include "common/EmpresaFicheros.h"
#include "common/FiltroTeclas.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/FicheroTemporal.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "utilities/CopiaSeguridad.h"
#include "utilities/ui/RutinasUtilidades.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int kContextoAyuda = 1005;

// Makes a bold label without text; muestra_empresa and a restore fill it in.
QLabel* Negrita(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmCopiaSeguridad::frmCopiaSeguridad(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopiaSeguridad"));
    setWindowTitle(QStringLiteral("Copias de Seguridad"));
    setProperty("ContextoAyuda", kContextoAyuda);
    auto* v = new QVBoxLayout(this);
    toolFichero = CrearBarra(
        this, {{},
               BotonAyuda(this),
               BotonSalir(QStringLiteral("Cierra esta ventana y vuelve al menu principal."), [this] { salir(); })});
    v->addWidget(toolFichero);

    auto* empresa = new QGridLayout;
    auto* fichero = new QLabel(QStringLiteral("Fichero:"), this);
    fichero->setObjectName(QStringLiteral("etiCampo_0"));
    auto* nombre = new QLabel(QStringLiteral("Nombre Empresa:"), this);
    nombre->setObjectName(QStringLiteral("etiCampo_24"));
    etiNombre[0] = Negrita(this, QStringLiteral("etiNombre_0"));
    etiNombre[1] = Negrita(this, QStringLiteral("etiNombre_1"));
    empresa->addWidget(fichero, 0, 0);
    empresa->addWidget(etiNombre[0], 0, 1);
    empresa->addWidget(nombre, 1, 0);
    empresa->addWidget(etiNombre[1], 1, 1);
    empresa->setColumnStretch(1, 1);
    v->addLayout(empresa);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    const char* carpetas[] = {"Carpeta Destino:", "Carpeta Origen:"};
    const char* ayudas[] = {"Busca una carpeta como destino de la copia de seguridad",
                            "Busca una carpeta como origen de la copia de seguridad"};
    // The pages have no parent until addTab takes them below; the controls made meanwhile hang
    // from the page.
    std::array<QWidget*, 2> paginas{new QWidget, new QWidget};
    std::array<QGridLayout*, 2> rejillas{};
    for (int i = 0; i < 2; ++i) {
        QWidget* p = paginas[size_t(i)];
        auto* g = new QGridLayout(p);
        rejillas[size_t(i)] = g;
        auto* etiqueta = new QLabel(QString::fromUtf8(carpetas[i]), p);
        // Label names run one ahead of the index, since etiCampo_0 is already the caption of the
        // company file: the box bdCampo_0 goes with etiCampo_1.
        etiqueta->setObjectName(QStringLiteral("etiCampo_%1").arg(i + 1));
        bdCampo[size_t(i)] = new QLineEdit(p);
        bdCampo[size_t(i)]->setObjectName(QStringLiteral("bdCampo_%1").arg(i));
        bdCampo[size_t(i)]->installEventFilter(this);
        etiqueta->setBuddy(bdCampo[size_t(i)]);
        btnAbrir[size_t(i)] = new QToolButton(p);
        btnAbrir[size_t(i)]->setObjectName(QStringLiteral("btnAbrir_%1").arg(i));
        btnAbrir[size_t(i)]->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        btnAbrir[size_t(i)]->setToolTip(QString::fromUtf8(ayudas[i]));
        btnAbrir[size_t(i)]->setFocusPolicy(Qt::StrongFocus);
        g->addWidget(etiqueta, 0, 0);
        g->addWidget(bdCampo[size_t(i)], 0, 1);
        g->addWidget(btnAbrir[size_t(i)], 0, 2);
        // i is captured by value, so each button goes on serving its own box after the loop ends.
        connect(btnAbrir[size_t(i)], &QToolButton::clicked, this, [this, i] { ElegirCarpeta(bdCampo[size_t(i)]); });
    }
    optUnicoFichero = new QRadioButton(QStringLiteral("&Un único fichero"), paginas[0]);
    optUnicoFichero->setObjectName(QStringLiteral("optUnicoFichero"));
    optVariosFicheros = new QRadioButton(QStringLiteral("&Varios ficheros. Tamaño máximo:"), paginas[0]);
    optVariosFicheros->setObjectName(QStringLiteral("optVariosFicheros"));
    // Chosen before the toggled signal is connected, so nothing reacts to it; Form_Load calls
    // opciones_Click to bring the size list into line.
    optVariosFicheros->setChecked(true);
    comTamanoMaximo = new QComboBox(paginas[0]);
    comTamanoMaximo->setObjectName(QStringLiteral("comTamañoMaximo"));
    btnZip = new QPushButton(QStringLiteral("&Iniciar Copia"), paginas[0]);
    btnZip->setObjectName(QStringLiteral("btnZip"));
    rejillas[0]->addWidget(optUnicoFichero, 1, 1);
    rejillas[0]->addWidget(optVariosFicheros, 2, 1);
    rejillas[0]->addWidget(comTamanoMaximo, 2, 2);
    rejillas[0]->addWidget(btnZip, 3, 1, 1, 2, Qt::AlignRight);
    // The tab " &Restaurar Copia" holds the access key R: the restore button takes T.
    btnUnZip = new QPushButton(QStringLiteral("Iniciar Res&tauración"), paginas[1]);
    btnUnZip->setObjectName(QStringLiteral("btnUnZip"));
    rejillas[1]->addWidget(btnUnZip, 1, 1, 1, 2, Qt::AlignRight);
    // Row 4 lies below the last row in use, 3, and takes the spare height, which keeps the
    // controls at the top of both pages.
    for (QGridLayout* g : rejillas) {
        g->setRowStretch(4, 1);
        g->setColumnStretch(1, 1);
    }
    tabFichero->addTab(paginas[0], QStringLiteral("&Hacer Copia"));
    tabFichero->addTab(paginas[1], QStringLiteral(" &Restaurar Copia"));
    v->addWidget(tabFichero, 1);

    // The two radio buttons share a parent and exclude each other, so this one toggles at every
    // change of choice and a single connection is enough.
    connect(optUnicoFichero, &QRadioButton::toggled, this, [this] { opciones_Click(); });
    connect(btnZip, &QPushButton::clicked, this, [this] { btnZip_Click(); });
    connect(btnUnZip, &QPushButton::clicked, this, [this] { btnUnZip_Click(); });
    InstalarTeclasVentana(this);
    InstalarPistaVacia(this);
    InstalarAtajos(this, {{QKeyCombination(Qt::ControlModifier, Qt::Key_S), [this] { salir(); }},
                          {QKeyCombination(Qt::NoModifier, Qt::Key_F1), [this] { AyudaVentana(this); }}});
    resize(520, 300);
}

void frmCopiaSeguridad::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CargarAlMostrar(this, cargada_, [this] { Form_Load(); });
}

void frmCopiaSeguridad::Form_Load()
{
    CentrarFormulario(this, true);
    // One remembered folder serves both tabs: it is read here once and goes into each box.
    const QString carpeta = utilidades::CarpetaSeguridad();
    for (QLineEdit* b : bdCampo)
        b->setText(carpeta);
    comTamanoMaximo->clear();
    comTamanoMaximo->addItems({QStringLiteral("1.44 MB."), QStringLiteral("720 KB.")});
    comTamanoMaximo->setCurrentIndex(0);
    opciones_Click();
    dlg::QuitarCursorEspera();
    tabFichero->setCurrentIndex(0);
    muestra_empresa(); // its failure is its own: the window stays loaded
}

void frmCopiaSeguridad::muestra_empresa()
{
    try {
        // Read before either label is touched: if it throws, both keep what they showed.
        const QString nombre = utilidades::NombreEmpresaAbierta();
        etiNombre[0]->setText(gRutaBD);
        etiNombre[1]->setText(nombre);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmCopiaSeguridad::opciones_Click()
{
    comTamanoMaximo->setEnabled(optVariosFicheros->isChecked());
}

void frmCopiaSeguridad::btnZip_Click()
{
    const QString titulo = windowTitle();
    const QString carpeta = bdCampo[0]->text();
    if (carpeta.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe especificar una carpeta de destino."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, titulo);
        return;
    }
    if (dlg::MsgBox(QStringLiteral("¿Desea iniciar el proceso?"), dlg::Icono::Pregunta, dlg::Botones::SiNo,
                    QStringLiteral("Hacer Copia")) != dlg::Respuesta::Si)
        return;
    const QString archivo = utilidades::NombreArchivoCopia(carpeta, gRutaBD);
    // The second question comes only when the archive already exists, and an answer other than yes
    // leaves it untouched.
    if (QFileInfo::exists(archivo) &&
        dlg::MsgBox(QStringLiteral("El archivo %1 ya existe.\n¿Desea reemplazarlo?").arg(archivo), dlg::Icono::Pregunta,
                    dlg::Botones::SiNo, QStringLiteral("Hacer Copia")) != dlg::Respuesta::Si)
        return;
    try {
        // Declared inside the try, so the guard is already destroyed when the handler shows the
        // error and when the success message appears.
        dlg::CursorEspera espera;
        utilidades::HacerCopia(carpeta);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    dlg::MsgBox(QStringLiteral("Copia realizada correctamente."), dlg::Icono::Informacion, dlg::Botones::Aceptar,
                titulo);
}

void frmCopiaSeguridad::btnUnZip_Click()
{
    const QString titulo = windowTitle();
    const QString carpeta = bdCampo[1]->text();
    if (carpeta.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe especificar una carpeta de origen."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, titulo);
        return;
    }
    if (dlg::MsgBox(QStringLiteral("¿Desea iniciar el proceso?"), dlg::Icono::Pregunta, dlg::Botones::SiNo,
                    QStringLiteral("Restaurar Copia")) != dlg::Respuesta::Si)
        return;
    const QString archivo = utilidades::NombreArchivoCopia(carpeta, gRutaBD);
    // Optional only to carry the path out of the block below: a failed extraction returns there,
    // so it has a value from then on.
    std::optional<QString> copia;
    {
        // This guard lies outside the try and is still alive in the handler, hence the explicit
        // QuitarCursorEspera before the message.
        dlg::CursorEspera espera;
        try {
            copia = utilidades::Descomprimir(archivo, CarpetaEmpresas());
        } catch (const ErrorJurn& e) {
            dlg::QuitarCursorEspera();
            dlg::MsgBox(QStringLiteral("Unzip: ") + e.descripcion(), dlg::Icono::Exclamacion, dlg::Botones::Aceptar,
                        settings::TituloAplicacion());
            return;
        }
    }
    // Tied to the extracted file from here to the end of the method, so it also covers the return
    // after a failed restore.
    db::TemporalBorrado borrar(*copia);
    utilidades::EmpresaRestaurada empresa;
    try {
        dlg::CursorEspera espera;
        empresa = utilidades::RestaurarEmpresa(*copia);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
        return;
    }
    // the caption as the company selector writes it, with the code and name the restored file holds
    if (gFrmPrincipal)
        gFrmPrincipal->setWindowTitle(TituloEmpresa(empresa.codigo, empresa.nombre));
    etiNombre[0]->setText(gRutaBD);
    // Taken from the restore's result and not through NombreEmpresaAbierta, because the company
    // may not be open at this point.
    etiNombre[1]->setText(empresa.nombre);
    // Every ending from here on is a successful restore. With abierta true the text stays as it
    // is; false with an empty fallo means the file is in use elsewhere, and false with a text in
    // fallo gives that reason for not opening the company again.
    QString texto = QStringLiteral("Restauración realizada correctamente.");
    if (!empresa.abierta && empresa.fallo.isEmpty())
        texto += QStringLiteral("\nEl fichero de empresa lo está usando otro usuario u otra ventana: la empresa se "
                                "leerá de nuevo cuando la vuelva a abrir.");
    else if (!empresa.abierta)
        texto += QStringLiteral("\nLa empresa no se ha podido abrir de nuevo: %1").arg(empresa.fallo);
    dlg::MsgBox(texto, dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
}

void frmCopiaSeguridad::salir()
{
    close();
}

void frmCopiaSeguridad::keyPressEvent(QKeyEvent* e)
{
    // Esc moves to the previous control, as in every window of the program; Ctrl+S closes this one.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // 27 is the character code of Esc. The key is not passed on, because QDialog would answer
        // it by closing the window.
        TeclaNavegacion(27);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmCopiaSeguridad::eventFilter(QObject* objeto, QEvent* e)
{
    // Saves the folder as soon as its box loses the focus, also on a switch to another window. A
    // popup such as the box's context menu does not count, since the focus returns afterwards.
    if (e->type() == QEvent::FocusOut) {
        for (QLineEdit* b : bdCampo) {
            const auto razon = static_cast<QFocusEvent*>(e)->reason();
            if (objeto == b && razon != Qt::PopupFocusReason) {
                // An exception must not leave a Qt event handler, so a failed save is reported
                // here.
                try {
                    utilidades::GuardarCarpetaSeguridad(b->text());
                } catch (const ErrorJurn& error) {
                    MostrarError(error);
                }
            }
        }
    }
    return QDialog::eventFilter(objeto, e);
}
