/*
 * Imports one table of another company's file into the open company. Leaving the origin box, or
 * picking a file with its button, reads that company's identifying data into the labels; mostrado_
 * holds the last path tried, so that leaving the box unchanged does not read it again. Processing
 * gathers the controls into an options object with two callbacks, one to ask about an existing
 * record and one to report progress, and passes it to ImportarDatos with the open database. The
 * call blocks until the import ends, so the progress bar is painted from inside it.
 */
#include "utilities/ui/frmImportacionDatos.h"

#include "common/AbrirEmpresa.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogos.h"
#include "utilities/ImportacionDatos.h"
#include "utilities/ui/RutinasUtilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

frmImportacionDatos::frmImportacionDatos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmImportacionDatos"));
    setWindowTitle(QStringLiteral("Importación de Datos de otras Empresas"));
    auto* v = new QVBoxLayout(this);

    Frame3 = new QGroupBox(QStringLiteral("Empresa de origen"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* g3 = new QGridLayout(Frame3);
    bdCampo = new QLineEdit(Frame3);
    bdCampo->setObjectName(QStringLiteral("bdCampo_0"));
    bdCampo->installEventFilter(this);
    btnAbrir = new QToolButton(Frame3);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir_0"));
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Busca un archivo de empresa"));
    btnAbrir->setFocusPolicy(Qt::StrongFocus);
    auto* fichero = new QLabel(QStringLiteral("Fichero:"), Frame3);
    fichero->setBuddy(bdCampo);
    g3->addWidget(fichero, 0, 0);
    g3->addWidget(bdCampo, 0, 1, 1, 3);
    g3->addWidget(btnAbrir, 0, 4);
    const char* titulos[] = {"Código:", "Nombre:", "R.Social:", "Año:"};
    for (int i = 0; i < 4; ++i) {
        etiNombre[size_t(i)] = new QLabel(Frame3);
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre_%1").arg(i));
        etiNombre[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        etiNombre[size_t(i)]->setMinimumWidth(i == 0 || i == 3 ? 60 : 200);
        // Two captions to a row, each followed by its value: for i = 3 the row is 1 + 3 / 2 = 2
        // and the caption's column (3 % 2) * 2 = 2, with the value in column 3.
        const int fila = 1 + i / 2;
        const int columna = (i % 2) * 2;
        g3->addWidget(new QLabel(QString::fromUtf8(titulos[i]), Frame3), fila, columna);
        g3->addWidget(etiNombre[size_t(i)], fila, columna + 1);
    }
    v->addWidget(Frame3);

    Frame1 = new QGroupBox(QStringLiteral("Datos a importar"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QHBoxLayout(Frame1);
    comFichero = new QComboBox(Frame1);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    g1->addWidget(comFichero, 1);
    v->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Opciones"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(Frame2);
    comSobreescribir = new QComboBox(Frame2);
    comSobreescribir->setObjectName(QStringLiteral("comSobreescribir"));
    auto* sobre = new QLabel(QStringLiteral("Sobreescribir si el código del fichero de origen coincide:"), Frame2);
    sobre->setBuddy(comSobreescribir);
    g2->addWidget(sobre, 0, 0);
    g2->addWidget(comSobreescribir, 0, 1);
    chkPrecios = new QCheckBox(QStringLiteral("Solo actualizar Precios de Venta"), Frame2);
    chkPrecios->setObjectName(QStringLiteral("chkPrecios"));
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen al finalizar"), Frame2);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    chkResumen->setChecked(true);
    g2->addWidget(chkPrecios, 1, 0, 1, 2);
    g2->addWidget(chkResumen, 2, 0, 1, 2);
    v->addWidget(Frame2);

    pbTraspaso = new QProgressBar(this);
    pbTraspaso->setObjectName(QStringLiteral("pbTraspaso"));
    pbTraspaso->setRange(0, 100);
    pbTraspaso->hide();
    v->addWidget(pbTraspaso);

    auto* botones = new QHBoxLayout;
    btnProcesar = new QPushButton(QStringLiteral("&Procesar"), this);
    btnProcesar->setObjectName(QStringLiteral("btnProcesar"));
    btnCerrar = new QPushButton(QStringLiteral("&Salir"), this);
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));
    botones->addStretch();
    botones->addWidget(btnProcesar);
    botones->addWidget(btnCerrar);
    v->addLayout(botones);

    connect(btnAbrir, &QToolButton::clicked, this, [this] { btnAbrir_Click(); });
    // Connected before the list has entries, so filling it in carga_listas already fires the
    // handler; chkPrecios exists by then.
    connect(comFichero, &QComboBox::currentIndexChanged, this, [this] { comFichero_Click(); });
    connect(btnProcesar, &QPushButton::clicked, this, [this] { btnProcesar_Click(); });
    connect(btnCerrar, &QPushButton::clicked, this, [this] { CerrarVentana(this); });
    InstalarTeclasVentana(this);
}

void frmImportacionDatos::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    CargarAlMostrar(this, cargada_, [this] { Form_Load(); });
}

void frmImportacionDatos::Form_Load()
{
    carga_listas();
    CentrarFormulario(this, true);
    AsegurarBDEmpresa();
}

void frmImportacionDatos::carga_listas()
{
    comFichero->clear();
    comFichero->addItems(utilidades::TablasImportables());
    comFichero->setCurrentIndex(0);
    comSobreescribir->clear();
    comSobreescribir->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    comSobreescribir->setCurrentIndex(0);
    comFichero_Click();
}

void frmImportacionDatos::actualiza_emp_origen()
{
    // Cleared first, so that a file that cannot be read shows no data left over from the previous
    // one.
    for (QLabel* l : etiNombre)
        l->clear();
    // Noted before the read and not after it: a path that fails is reported once and tried again
    // only when the text changes or the file is picked with the button.
    mostrado_ = bdCampo->text();
    try {
        const utilidades::EmpresaOrigen o = utilidades::LeerEmpresaOrigen(bdCampo->text());
        etiNombre[0]->setText(o.codigo);
        etiNombre[1]->setText(o.nombre);
        etiNombre[2]->setText(o.razonSocial);
        etiNombre[3]->setText(o.anio);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void frmImportacionDatos::bdCampo_LostFocus()
{
    if (!bdCampo->text().isEmpty() && bdCampo->text() != mostrado_)
        actualiza_emp_origen();
    // The working directory belongs to the whole process, so it is put back to the program's
    // folder here and after the file dialog, unless that folder is not known.
    if (!gCarpetaPrograma.isEmpty())
        QDir::setCurrent(gCarpetaPrograma);
}

void frmImportacionDatos::btnAbrir_Click()
{
    const QString elegido =
        dlg::AbrirFichero(QStringLiteral("Abrir Empresa"), QStringLiteral("Archivos de empresa (*.mdb)|??.mdb;??.MDB"),
                          utilidades::RutaOrigen(bdCampo->text()));
    if (!elegido.isEmpty()) {
        bdCampo->setText(elegido);
        // Setting the text does not by itself raise a loss of focus, so the data is read here;
        // mostrado_ then equals the text and the Tab below does not read it again.
        actualiza_emp_origen();
        bdCampo->setFocus(Qt::OtherFocusReason);
        // Moves on as if the user had pressed Tab. sendEvent delivers at once, which is why the
        // event can live on the stack.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(bdCampo, &tab);
    }
    if (!gCarpetaPrograma.isEmpty())
        QDir::setCurrent(gCarpetaPrograma);
}

void frmImportacionDatos::comFichero_Click()
{
    const bool articulos = comFichero->currentText() == QStringLiteral("Articulos");
    chkPrecios->setEnabled(articulos);
    // Unticked as well as disabled, so that coming back to Articulos starts without the
    // restriction.
    if (!articulos)
        chkPrecios->setChecked(false);
}

void frmImportacionDatos::avance(int porcentaje)
{
    // The first report of a run finds the bar hidden and sets up the status text and the bar;
    // btnProcesar_Click hides it again for the next run.
    if (!pbTraspaso->isVisible()) {
        MensajeEstado(QStringLiteral("Importando ") + comFichero->currentText() + QStringLiteral(" ... "));
        pbTraspaso->setValue(pbTraspaso->minimum());
        pbTraspaso->show();
    }
    // The run holds a transaction: the bar is painted now, without a turn of the event loop.
    if (pbTraspaso->value() != porcentaje) {
        // Reached only when the figure changes: if 500 reports in a row say 37, the bar is painted
        // once for them.
        pbTraspaso->setValue(porcentaje);
        pbTraspaso->repaint();
    }
}

void frmImportacionDatos::btnProcesar_Click()
{
    const QString titulo = windowTitle();
    if (bdCampo->text().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe elegir alguna empresa de origen para importar."), dlg::Icono::Informacion,
                    dlg::Botones::Aceptar, titulo);
        return;
    }
    if (dlg::MsgBox(QStringLiteral("¿Confirma el inicio del proceso?"), dlg::Icono::Pregunta, dlg::Botones::SiNo,
                    titulo) == dlg::Respuesta::Si) {
        utilidades::OpcionesImportacion o;
        o.tabla = comFichero->currentText();
        o.sobreescribir = utilidades::SobreescribirDeTexto(comSobreescribir->currentText());
        o.soloPrecios = chkPrecios->isEnabled() && chkPrecios->isChecked();
        // Asks about one key that already exists; the result is true only for an explicit yes.
        o.preguntar = [titulo](const QString& clave) {
            return dlg::MsgBox(QStringLiteral("El registro con código ") + clave + QStringLiteral(" ya existe.\n") +
                                   QStringLiteral("¿Lo desea sobreescribir?"),
                               dlg::Icono::Pregunta, dlg::Botones::SiNo, titulo) == dlg::Respuesta::Si;
        };
        o.progreso = [this](int p) { avance(p); };
        // Stays empty when the import throws, which sets a failure apart from a run that wrote 0
        // records and still gets its closing message.
        std::optional<long> escritos;
        try {
            // Has to come before gBD is dereferenced, and inside the try so that an ErrorJurn from
            // it is shown like one from the import.
            AsegurarBDEmpresa();
            dlg::CursorEspera espera;
            escritos = utilidades::ImportarDatos(*gBD, bdCampo->text(), o);
        } catch (const ErrorJurn& e) {
            MostrarError(e);
        }
        if (escritos) {
            QString mensaje = QStringLiteral("Importación finalizada correctamente.");
            if (chkResumen->isChecked())
                mensaje += QStringLiteral("\nTotal de ") + o.tabla + QStringLiteral(" importados: ") +
                           Formato(db::Variant(int32_t(*escritos)));
            dlg::MsgBox(mensaje, dlg::Icono::Informacion, dlg::Botones::Aceptar, titulo);
        }
    }
    // Reached after a refusal, a failure and a success alike; only the missing origin returns
    // earlier. Hiding a bar that was never shown does nothing.
    MensajeEstado();
    pbTraspaso->hide();
    dlg::QuitarCursorEspera();
}

bool frmImportacionDatos::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == bdCampo && e->type() == QEvent::FocusOut) {
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        // Opening a popup or switching to another window does not mean the path is finished, so
        // those two reasons do not start a read of the company.
        if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason)
            bdCampo_LostFocus();
    }
    return QWidget::eventFilter(objeto, e);
}
