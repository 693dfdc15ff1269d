/*
 * Adds two tabs and a conversion to the line editor. User actions go to the controller doc_, and
 * mostrarPropio and habilitarPropio bring its state back when the base window redraws. The tabs
 * are built in the constructor, before doc_ exists, so the handlers test it; alCargar fills the
 * list of destinations once the controller is there. The controls stand on different tabs for
 * sales and purchases, so the code goes by lado_.
 */
#include "documents/ui/VentanaDocumento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace documentos;

VentanaDocumento::VentanaDocumento(Lado lado, const QString& clase, const QString& titulo, QWidget* padre)
    : VentanaLineas(lado, clase, titulo, configurar_documento(QString(), lado), Disposicion{}, padre)
{
    if (lado_ == Lado::Venta)
        tabFichero->addTab(construirPestanaEnvio(), QStringLiteral("Datos de &Envío"));
    tabFichero->addTab(construirPestanaUtiles(), QStringLiteral("&Utiles"));
    // chkFacturado exists by now on both sides: the delivery tab creates it for Venta, the other
    // tab for Compra, so this must stay after both calls. clicked fires for the user only; the
    // setChecked in mostrarPropio does not send the mark back to the controller.
    connect(chkFacturado, &QCheckBox::clicked, this, [this](bool marcado) {
        if (doc_) {
            doc_->cambiarMarca(marcado);
            ponerEstado();
        }
    });
}

QWidget* VentanaDocumento::construirPestanaEnvio()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    const int fila = camposEnvio(g, p);
    chkFacturado = new QCheckBox(QStringLiteral("Facturado"), p);
    chkFacturado->setObjectName(QStringLiteral("chkFacturado"));
    g->addWidget(chkFacturado, fila, 0);
    g->addWidget(campo(23, 40, p), fila, 1, 1, 2);
    return p;
}

QWidget* VentanaDocumento::construirPestanaUtiles()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* frame = new QGroupBox(QStringLiteral("Convertir a:"), p);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* h = new QHBoxLayout(frame);
    comConvertir = new QComboBox(frame);
    comConvertir->setObjectName(QStringLiteral("comConvertir"));
    comConvertir->setMinimumWidth(170);
    btnConvertir = new QPushButton(QStringLiteral("Convertir"), frame);
    btnConvertir->setObjectName(QStringLiteral("btnConvertir"));
    h->addWidget(comConvertir, 1);
    h->addWidget(btnConvertir);
    v->addWidget(frame);
    auto* ayuda =
        new QLabel(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista."), p);
    ayuda->setObjectName(QStringLiteral("etiAyuda"));
    ayuda->setWordWrap(true);
    v->addWidget(ayuda);
    if (lado_ == Lado::Compra) {
        // The purchase editor has no delivery tab: the registered mark and the document reference stand here.
        auto* h2 = new QHBoxLayout;
        chkFacturado = new QCheckBox(QStringLiteral("Facturado"), p);
        chkFacturado->setObjectName(QStringLiteral("chkFacturado"));
        h2->addWidget(chkFacturado);
        h2->addWidget(campo(23, 40, p), 1);
        v->addLayout(h2);
    }
    v->addStretch(1);
    // activated is not emitted when alCargar or mostrarPropio changes the combo from code, so only
    // a choice made by the user reaches elegirDestino.
    connect(comConvertir, &QComboBox::activated, this, [this](int i) {
        if (doc_)
            doc_->elegirDestino(comConvertir->itemText(i));
    });
    connect(btnConvertir, &QPushButton::clicked, this, [this] {
        if (!doc_)
            return;
        doc_->convertir();
        QCoreApplication::processEvents();
        mostrar();
        enfocarRechazo();
    });
    return p;
}

std::unique_ptr<ControladorDocumento> VentanaDocumento::crearControlador()
{
    return std::make_unique<ControladorDocumento>(NombreDocumento, lado_);
}

void VentanaDocumento::alCargar()
{
    const TipoDocumento& t = doc_->tipo();
    comConvertir->clear();
    comConvertir->addItems(t.destinos);
    btnConvertir->setText(t.textoConvertir);
}

void VentanaDocumento::mostrarPropio()
{
    chkFacturado->setChecked(doc_->marca());
    // A destination that is not in the list makes findText return -1, which leaves the combo with
    // nothing selected.
    if (comConvertir->currentText() != doc_->destino())
        comConvertir->setCurrentIndex(comConvertir->findText(doc_->destino()));
}

void VentanaDocumento::habilitarPropio(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkFacturado, btnConvertir, comConvertir})
        w->setEnabled(si);
}

void VentanaDocumento::tabFichero_Click(int indice)
{
    // Index 0 is the delivery tab only for Venta, where the constructor adds it first; there the
    // focus goes to field 11, otherwise to the conversion list. A disabled control is left without
    // the focus.
    QWidget* destino = lado_ == Lado::Venta && indice == 0 ? bdCampo[11] : static_cast<QWidget*>(comConvertir);
    if (destino->isEnabled())
        destino->setFocus();
}
