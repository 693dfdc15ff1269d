/*
 * Builds a two-tab settings window in code and moves the general options between the settings
 * store and its widgets. The constructor creates the check boxes and text boxes and files them in
 * two maps, casillas by object name and bdCampo by number. The first show event runs Form_Load,
 * which walks the option list and fills the widget each option names; closing runs guardar, which
 * walks the same list the other way. An option whose control has no entry in those maps makes at()
 * throw, so the constructor and the option list must agree.
 */
#include "utilities/ui/frmOpcionesGenerales.h"

#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "utilities/OpcionesGenerales.h"
#include "utilities/ui/RutinasUtilidades.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

frmOpcionesGenerales::frmOpcionesGenerales(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOpcionesGenerales"));
    setWindowTitle(QStringLiteral("Opciones Generales"));
    auto* v = new QVBoxLayout(this);
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    v->addWidget(tabFichero);

    auto* general = new QWidget;
    auto* g = new QVBoxLayout(general);
    // The first text of each pair is the object name and also the key in casillas that Form_Load
    // and guardar look up, so renaming one here needs the same change in the option's control.
    const std::pair<const char*, const char*> switches[] = {
        {"chkNIF", "Comprobar letra en el N.I.F."},
        {"chkDC", "Comprobar DC en las cuentas bancarias."},
        {"chkProvincia", "Comprobar nombre provincia en Cod. Postal."},
        {"chkIVA", "Mostrar datos de IVA en Tickets."},
        {"chkEntrega", "Pedir Entrega al pinchar Terminar en Tickets."},
        {"chkNoAcumularCantidades", "No acumular cantidades en Tickets."},
        {"chkModificarFacturas", "Permitir modificar facturas hechas a partir de albaranes."},
        {"chkAbrir", "Abrir ventana de Tickets al inicio."},
    };
    for (const auto& [nombre, texto] : switches)
        g->addWidget(casilla(QString::fromLatin1(nombre), QString::fromUtf8(texto), general));
    g->addStretch();
    tabFichero->addTab(general, QStringLiteral("&General"));

    auto* region = new QWidget;
    auto* r = new QGridLayout(region);
    r->addWidget(casilla(QStringLiteral("chkRegional"), QStringLiteral("No actualizar configuración regional"), region),
                 0, 0, 1, 2);
    const std::pair<int, const char*> textos[] = {
        {7, "Texto Impuesto 1:"}, {8, "Texto Impuesto 2:"}, {9, "Nombre Moneda:"}};
    // Row 0 holds the check box across two columns, so the text boxes take rows 1 to 3; fila ends
    // at 4, an empty row whose stretch keeps them at the top.
    int fila = 1;
    for (const auto& [indice, texto] : textos) {
        auto* caja = new QLineEdit(region);
        caja->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
        LimitarTecleo(caja, 10); // a longer stored text still shows and is written back whole
        caja->setMaximumWidth(120);
        bdCampo[indice] = caja;
        auto* etiqueta = new QLabel(QString::fromUtf8(texto), region);
        etiqueta->setBuddy(caja);
        r->addWidget(etiqueta, fila, 0);
        r->addWidget(caja, fila, 1);
        ++fila;
    }
    r->setRowStretch(fila, 1);
    r->setColumnStretch(2, 1);
    tabFichero->addTab(region, QStringLiteral("&Región / País"));

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnAceptar);
    v->addLayout(pie);
    // The button writes nothing itself: closing the window leads to closeEvent, which saves.
    connect(btnAceptar, &QPushButton::clicked, this, [this] { CerrarVentana(this); });
    InstalarTeclasVentana(this);
    InstalarPistaVacia(this);
}

QCheckBox* frmOpcionesGenerales::casilla(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    casillas[nombre] = c;
    return c;
}

void frmOpcionesGenerales::showEvent(QShowEvent* e)
{
    // Qt also sends a show event when a minimised window is restored; loading just once keeps the
    // user's unsaved changes then. The flag is set before Form_Load so that a show event during
    // loading cannot start it again.
    if (!cargada_) {
        cargada_ = true;
        Form_Load();
    }
    QWidget::showEvent(e);
}

// The prefix "bdCampo_" has eight characters, so mid(8) leaves the number: "bdCampo_7" gives 7,
// the key in bdCampo.
void frmOpcionesGenerales::Form_Load()
{
    CentrarFormulario(this, true);
    for (const utilidades::OpcionGeneral& o : utilidades::OpcionesGenerales()) {
        if (o.esInterruptor())
            casillas.at(o.control)->setChecked(utilidades::InterruptorActivo(o));
        else
            PonerTexto(bdCampo.at(o.control.mid(8).toInt()), utilidades::TextoOpcion(o));
    }
}

void frmOpcionesGenerales::guardar()
{
    for (const utilidades::OpcionGeneral& o : utilidades::OpcionesGenerales()) {
        if (o.esInterruptor())
            utilidades::GuardarInterruptor(o, casillas.at(o.control)->isChecked());
        else
            utilidades::GuardarTexto(o, bdCampo.at(o.control.mid(8).toInt())->text());
    }
}

void frmOpcionesGenerales::closeEvent(QCloseEvent* e)
{
    // A store that cannot be written keeps nothing from closing: the window has no message of its own.
    try {
        guardar();
    } catch (const std::exception&) {
    }
    e->accept();
}
