/*
 * Builds the options window for the ticket printer and the cash drawer, fills it from the settings
 * and writes it back when the window closes or a test button is pressed. The boxes and labels sit
 * in two maps under fixed numbers, and the key tables use the same numbers to load and save them.
 * Choosing a model fills in its port and control sequences, and choosing a port decides whether
 * the serial boxes can be edited and which device is shown. Loading depends on this chain: lists
 * are filled and a model selected first, then the stored values are laid over what the model put
 * in.
 */
#include "printing/ui/frmOpcionesTPV.h"

#include "common/FiltroTeclas.h"
#include "common/Impresoras.h"
#include "common/MostrarError.h"
#include "common/RutinasVentana.h"
#include "common/modVariablesPublicas.h"
#include "platform/os/Escritorio.h"
#include "platform/ports/Dispositivo.h"
#include "platform/ports/Puertos.h"
#include "platform/print/Printers.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogos.h"
#include "printing/Cajon.h"
#include "printing/CodigosTPV.h"
#include "printing/DispositivosTPV.h"
#include "printing/FormatosTickets.h"
#include "printing/PresetsTPV.h"
#include "printing/TicketPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One number for both the HelpContextID property and the F1 key, so the two open the same help
// topic.
constexpr int kContextoAyuda = 9400;

// The keys of the window, in the order they are always written, with the text box that edits each one and what
// an empty box writes. The lists and the check box are written by hand in between.
struct CampoClave
{
    // Key into bdCampo. The box must have been made by campo() with this number, because
    // operator[] on the map would otherwise insert a null pointer.
    int indice;
    const char* clave;
    // Used in both directions for the serial rows: shown when the stored key reads empty and
    // written when the box is empty. The loops over the control sequences do not look at it.
    const char* siVacio;
};
// With box 51 left empty, "9600" is saved under TicketVelocidadPuerto; the same text appears in
// the box when that key has no value.
constexpr CampoClave kSerieTicket[] = {{51, "TicketVelocidadPuerto", "9600"},
                                       {52, "TicketParadaPuerto", "1"},
                                       {53, "TicketDatosPuerto", "8"},
                                       {54, "TicketParidadPuerto", "N"}};
// An emptied sequence is stored as an empty text, with no default put in its place, so a user can
// remove a sequence the model had given.
constexpr CampoClave kCodigosTicket[] = {
    {55, "TicketInicioDatos", ""},  {56, "TicketFinDatos", ""},        {57, "TicketCortePapel", ""},
    {58, "TicketActivaGrande", ""}, {59, "TicketQuitaGrande", ""},     {60, "TicketActivaColor", ""},
    {61, "TicketQuitaColor", ""},   {62, "TicketActivaSubrayado", ""}, {63, "TicketQuitaSubrayado", ""}};
// The drawer's serial keys have the printer's names without the "Ticket" prefix and live in the
// same section, so the prefix is what keeps the two sets apart.
constexpr CampoClave kSerieCajon[] = {
    {41, "VelocidadPuerto", "9600"}, {42, "ParadaPuerto", "1"}, {43, "DatosPuerto", "8"}, {44, "ParidadPuerto", "N"}};

// Text boxes that take digits and control keys only.
constexpr int kSoloDigitos[] = {41, 42, 43, 50, 51, 52, 53};

QString Clave(const char* c)
{
    return QString::fromLatin1(c);
}

// The 26 keys are written through this function into one section; a key has to be spelled here as
// Form_Load spells it when reading.
void Guardar(const char* clave, const QString& valor)
{
    settings::SaveSetting(kSeccionTPV, Clave(clave), valor);
}

} // namespace

// The widgets and their connections must exist before Form_Load, which fills them and relies on
// the list handlers running while it selects items.
frmOpcionesTPV::frmOpcionesTPV(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpcionesTPV"));
    setWindowTitle(QStringLiteral("Dipositivos"));
    setProperty("HelpContextID", kContextoAyuda);
    construir();
    Form_Load();
}

// Creates a text box and registers it under its number, which also forms its object name. A number
// must be used once: a second box with the same one would replace the first in the map, and
// loading and saving would miss the first. The parent widget owns the box.
QLineEdit* frmOpcionesTPV::campo(int indice, int longitud, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QStringLiteral("bdCampo_%1").arg(indice));
    e->setMaxLength(longitud);
    bdCampo[indice] = e;
    return e;
}

// The label counterpart of campo(), with its own numbering. Serial labels share the number of
// their box (51 to 54, 41 to 44), but the others do not: box 55 goes with label 32.
QLabel* frmOpcionesTPV::etiqueta(int indice, const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
    etiCampo[indice] = l;
    return l;
}

// Builds both pages first, then the button, and last the steps that need all the controls in
// place.
void frmOpcionesTPV::construir()
{
    auto* raiz = new QVBoxLayout(this);
    tabTPV = new QTabWidget(this);
    tabTPV->setObjectName(QStringLiteral("tabTPV"));
    tabTPV->addTab(construirPestanaImpresora(), QStringLiteral("&Impresora Tickets"));
    tabTPV->addTab(construirPestanaCajon(), QStringLiteral("&Cajón Portamonedas"));
    tabTPV->setCurrentIndex(0);
    raiz->addWidget(tabTPV);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    // Keeps QDialog from making this the button that Enter presses, since Enter is used here to
    // move between controls.
    btnAceptar->setAutoDefault(false);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnAceptar);
    raiz->addLayout(pie);
    // close() reaches done() through QDialog's reject(), so the button saves by the same path as
    // the title bar's close box, and the dialog's result is Rejected in both cases.
    connect(btnAceptar, &QPushButton::clicked, this, [this] { close(); });

    // The pages are created without a parent and become descendants of the window in addTab, so
    // this search has to come after it. It also finds the inner line edits of the editable device
    // lists. A widget added later would not get the filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The parity boxes, 44 and 54, are left out of the list because they hold a letter such as
    // "N".
    for (int i : kSoloDigitos)
        InstalarFiltroEntero(bdCampo[i]);
}

// Returns a page with no parent; the tab widget takes ownership when it is added.
QWidget* frmOpcionesTPV::construirPestanaImpresora()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);

    auto* general = new QGridLayout;
    comTicketModelo = new QComboBox(pagina);
    comTicketModelo->setObjectName(QStringLiteral("comTicketModelo"));
    comTicketModelo->setMinimumContentsLength(32);
    comFormato1 = new QComboBox(pagina);
    comFormato1->setObjectName(QStringLiteral("comFormato1"));
    comFormato1->setMinimumContentsLength(32);
    comImprimirTickets = new QComboBox(pagina);
    comImprimirTickets->setObjectName(QStringLiteral("comImprimirTickets"));
    QLineEdit* columnas = campo(50, 3, pagina);
    columnas->setMaximumWidth(60);
    general->addWidget(etiqueta(21, QStringLiteral("Modelo:"), pagina), 0, 0);
    general->addWidget(comTicketModelo, 0, 1, 1, 3);
    general->addWidget(etiqueta(48, QStringLiteral("Formato Impresión:"), pagina), 1, 0);
    general->addWidget(comFormato1, 1, 1, 1, 3);
    general->addWidget(etiqueta(28, QStringLiteral("Imprimir al finalizar tickets:"), pagina), 2, 0);
    general->addWidget(comImprimirTickets, 2, 1);
    general->addWidget(etiqueta(30, QStringLiteral("Num. Columnas:"), pagina), 2, 2, Qt::AlignRight);
    general->addWidget(columnas, 2, 3);
    general->setColumnStretch(1, 1);
    capa->addLayout(general);

    frameTicket = new QGroupBox(QStringLiteral("Códigos de Control para Impresora de Tickets"), pagina);
    frameTicket->setObjectName(QStringLiteral("frameTicket"));
    auto* codigos = new QGridLayout(frameTicket);
    // Each row ties a box number to its label number and text. The label numbers are out of
    // sequence and HabilitarImpresoraTickets names them again, so a change here has to be made
    // there too.
    const struct
    {
        int campo, etiqueta;
        const char* texto;
    } filas[] = {{55, 32, "Inicio de Datos:"},     {56, 31, "Fin de Datos:"},       {57, 22, "Corte de Papel:"},
                 {58, 23, "Activa Letra Grande:"}, {59, 24, "Quita Letra Grande:"}, {60, 25, "Activa Color:"},
                 {61, 26, "Quita Color:"},         {62, 27, "Activa Subrayado:"},   {63, 29, "Quita Subrayado:"}};
    // Five rows go in the left pair of columns and four in the right one: i = 4 lands in row 4,
    // column 0, and i = 6 (box 61) in row 1, column 2. The box takes the column after its label.
    for (int i = 0; i < 9; ++i) {
        const int columna = i < 5 ? 0 : 2;
        const int fila = i < 5 ? i : i - 5;
        codigos->addWidget(etiqueta(filas[i].etiqueta, QString::fromUtf8(filas[i].texto), frameTicket), fila, columna);
        codigos->addWidget(campo(filas[i].campo, 40, frameTicket), fila, columna + 1);
    }
    codigos->setColumnStretch(1, 1);
    codigos->setColumnStretch(3, 1);
    codigos->setHorizontalSpacing(10);
    capa->addWidget(frameTicket);

    auto* abajo = new QHBoxLayout;
    frameComTicket = new QGroupBox(QStringLiteral("Comunicación"), pagina);
    frameComTicket->setObjectName(QStringLiteral("frameComTicket"));
    auto* com = new QGridLayout(frameComTicket);
    comTicketPuerto = new QComboBox(frameComTicket);
    comTicketPuerto->setObjectName(QStringLiteral("comTicketPuerto"));
    com->addWidget(etiqueta(33, QStringLiteral("Puerto:"), frameComTicket), 0, 0);
    com->addWidget(comTicketPuerto, 0, 1);
    const char* serie[] = {"Velocidad:", "Parada:", "Datos:", "Paridad:"};
    // Two pairs per row, below the port in row 0: i = 0 (box 51) goes to row 1, columns 0 and 1,
    // and i = 3 (box 54) to row 2, columns 2 and 3.
    for (int i = 0; i < 4; ++i) {
        com->addWidget(etiqueta(51 + i, QString::fromLatin1(serie[i]), frameComTicket), 1 + i / 2, (i % 2) * 2);
        QLineEdit* e = campo(51 + i, 6, frameComTicket);
        e->setMaximumWidth(80);
        com->addWidget(e, 1 + i / 2, (i % 2) * 2 + 1);
    }
    // Row 3 is the first one free under the serial boxes. The call also assigns
    // comDispositivoTicket, which the focus order below needs.
    construirDispositivo(com, 3, comDispositivoTicket, "comDispositivoTicket", comTicketPuerto);
    abajo->addWidget(frameComTicket);
    abajo->addStretch();
    btnProbarImpresora = new QPushButton(QStringLiteral("Probar Impresora"), pagina);
    btnProbarImpresora->setObjectName(QStringLiteral("btnProbarImpresora"));
    btnProbarImpresora->setToolTip(QStringLiteral("Pinche aquí para probar la impresora de tickets"));
    btnProbarImpresora->setAutoDefault(false);
    abajo->addWidget(btnProbarImpresora, 0, Qt::AlignBottom);
    capa->addLayout(abajo);
    capa->addStretch();

    // Focus order: the lists, the columns, the code frame down its left column and then its right one, the
    // communication frame and the test button.
    QWidget* orden[] = {comTicketModelo, comFormato1, comImprimirTickets, bdCampo[50],          bdCampo[55],
                        bdCampo[56],     bdCampo[57], bdCampo[58],        bdCampo[59],          bdCampo[60],
                        bdCampo[61],     bdCampo[62], bdCampo[63],        comTicketPuerto,      bdCampo[51],
                        bdCampo[52],     bdCampo[53], bdCampo[54],        comDispositivoTicket, btnProbarImpresora};
    // setTabOrder links two widgets at a time, so the pairs must be chained in sequence. Enter and
    // Esc follow the same order, as they move with focusNextPrevChild.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // Connected while the lists are still empty, so the handlers also run during Form_Load. The
    // format and print-at-end lists have no handler, as nothing else in the window depends on
    // them.
    connect(comTicketModelo, &QComboBox::currentIndexChanged, this, [this] { comTicketModelo_Click(); });
    connect(comTicketPuerto, &QComboBox::currentIndexChanged, this, [this] { comTicketPuerto_Click(); });
    connect(btnProbarImpresora, &QPushButton::clicked, this, [this] { btnProbarImpresora_Click(); });
    return pagina;
}

// Same layout and ownership as the printer page, with boxes 40 to 44. There is a single control
// sequence, the one that opens the drawer.
QWidget* frmOpcionesTPV::construirPestanaCajon()
{
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);

    auto* general = new QGridLayout;
    comModelo = new QComboBox(pagina);
    comModelo->setObjectName(QStringLiteral("comModelo"));
    comModelo->setMinimumContentsLength(24);
    general->addWidget(etiqueta(5, QStringLiteral("Modelo:"), pagina), 0, 0);
    general->addWidget(comModelo, 0, 1);
    general->setColumnStretch(2, 1);
    capa->addLayout(general);
    chkAbrirTickets = new QCheckBox(QStringLiteral("Abrir el cajón al finalizar tickets."), pagina);
    chkAbrirTickets->setObjectName(QStringLiteral("chkAbrirTickets"));
    capa->addWidget(chkAbrirTickets);

    frameCajon = new QGroupBox(QStringLiteral("Códigos de control para Cajón"), pagina);
    frameCajon->setObjectName(QStringLiteral("frameCajon"));
    auto* codigos = new QGridLayout(frameCajon);
    codigos->addWidget(etiqueta(2, QStringLiteral("Apertura:"), frameCajon), 0, 0);
    // The first 40 is the box number and the second the maximum length.
    codigos->addWidget(campo(40, 40, frameCajon), 0, 1);
    codigos->setColumnStretch(1, 1);
    capa->addWidget(frameCajon);

    auto* abajo = new QHBoxLayout;
    frameComCajon = new QGroupBox(QStringLiteral("Comunicación"), pagina);
    frameComCajon->setObjectName(QStringLiteral("frameComCajon"));
    auto* com = new QGridLayout(frameComCajon);
    comPuerto = new QComboBox(frameComCajon);
    comPuerto->setObjectName(QStringLiteral("comPuerto"));
    com->addWidget(etiqueta(90, QStringLiteral("Puerto:"), frameComCajon), 0, 0);
    com->addWidget(comPuerto, 0, 1);
    const char* serie[] = {"Velocidad:", "Parada:", "Datos:", "Paridad:"};
    // Placed like the printer's serial boxes, with numbers 41 to 44 for both box and label.
    for (int i = 0; i < 4; ++i) {
        com->addWidget(etiqueta(41 + i, QString::fromLatin1(serie[i]), frameComCajon), 1 + i / 2, (i % 2) * 2);
        QLineEdit* e = campo(41 + i, 6, frameComCajon);
        e->setMaximumWidth(80);
        com->addWidget(e, 1 + i / 2, (i % 2) * 2 + 1);
    }
    construirDispositivo(com, 3, comDispositivoCajon, "comDispositivoCajon", comPuerto);
    abajo->addWidget(frameComCajon);
    abajo->addStretch();
    btnProbar = new QPushButton(QStringLiteral("&Probar Cajón"), pagina);
    btnProbar->setObjectName(QStringLiteral("btnProbar"));
    btnProbar->setToolTip(QStringLiteral("Pinche aquí para probar la apertura del cajón"));
    btnProbar->setAutoDefault(false);
    abajo->addWidget(btnProbar, 0, Qt::AlignBottom);
    capa->addLayout(abajo);
    capa->addStretch();

    QWidget* orden[] = {comModelo,   chkAbrirTickets, bdCampo[40], comPuerto,           bdCampo[41],
                        bdCampo[42], bdCampo[43],     bdCampo[44], comDispositivoCajon, btnProbar};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    connect(comModelo, &QComboBox::currentIndexChanged, this, [this] { comModelo_Click(); });
    connect(comPuerto, &QComboBox::currentIndexChanged, this, [this] { comPuerto_Click(); });
    connect(btnProbar, &QPushButton::clicked, this, [this] { btnProbar_Click(); });
    return pagina;
}

// Selecting an item runs the list's rule, also when the window selects the item already shown.
void frmOpcionesTPV::seleccionar(QComboBox* lista, int indice)
{
    // Also takes the -1 that findText returns for a text not found, leaving the selection and the
    // dependent fields alone.
    if (indice < 0 || indice >= lista->count())
        return;
    // A real change emits currentIndexChanged, which runs the handler; returning here avoids
    // running it twice. Setting the same index emits nothing, so the calls below run the handler
    // directly.
    if (lista->currentIndex() != indice) {
        lista->setCurrentIndex(indice);
        return;
    }
    if (lista == comTicketModelo)
        comTicketModelo_Click();
    else if (lista == comTicketPuerto)
        comTicketPuerto_Click();
    else if (lista == comModelo)
        comModelo_Click();
    else if (lista == comPuerto)
        comPuerto_Click();
}

// A text that is no item of the list is not shown: the item selected before stays.
void frmOpcionesTPV::seleccionarTexto(QComboBox* lista, const QString& texto)
{
    // The match is exact, case included: "si" does not select "Si".
    seleccionar(lista, lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The order matters. A list of ports is filled before the list of models, because selecting a
// model looks its port up there, and the stored port, sequences and serial values come after the
// model, whose handler would overwrite them.
void frmOpcionesTPV::Form_Load()
{
    const auto leer = [](const char* clave) { return OpcionTPV(Clave(clave)); };
    // A key that reads empty gets the default, so a missing value and an empty one look alike in
    // the fields loaded through this helper.
    const auto leerO = [&](const char* clave, const char* predeterminado) {
        const QString v = leer(clave);
        return v.isEmpty() ? QString::fromLatin1(predeterminado) : v;
    };

    comTicketPuerto->clear();
    comTicketPuerto->addItems(tpv::PuertosTPV());
    seleccionar(comTicketPuerto, 0);

    comTicketModelo->clear();
    for (const tpv::ModeloImpresora& m : tpv::ModelosImpresora())
        comTicketModelo->addItem(m.nombre);
    // The whole composed text, such as "[Windows]. Name en Port", is what gets stored as
    // TicketModelo and searched for at the next load. Changing its form would make printers
    // already stored impossible to find in the list.
    if (HayImpresoras())
        for (const print::PrinterInfo& p : print::Printers())
            comTicketModelo->addItem(QStringLiteral("[Windows]. ") + p.DeviceName + QStringLiteral(" en ") + p.Port);
    seleccionar(comTicketModelo, 0);
    if (!leer("TicketModelo").isEmpty())
        seleccionarTexto(comTicketModelo, leer("TicketModelo"));
    else
        seleccionar(comTicketModelo, 0);

    // Set after the model has been selected, so the stored number, or 40 when there is none,
    // replaces the column count the model's handler put in.
    bdCampo[50]->setText(leerO("TicketNumeroColumnas", "40"));

    comFormato1->clear();
    try {
        comFormato1->addItems(tpv::FormatosTickets());
    } catch (const ErrorJurn& e) {
        // the file busy: the list holds the format stored, so that saving the options keeps it
        MostrarError(e);
        if (!leer("FormatoImpresora1").isEmpty())
            comFormato1->addItem(leer("FormatoImpresora1"));
    }
    // Selects the first format as a fallback before looking for the stored one; -1 covers a list
    // with no formats, in which case an empty name is saved.
    comFormato1->setCurrentIndex(comFormato1->count() > 0 ? 0 : -1);
    if (!leer("FormatoImpresora1").isEmpty())
        seleccionarTexto(comFormato1, leer("FormatoImpresora1"));

    comImprimirTickets->clear();
    comImprimirTickets->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
    comImprimirTickets->setCurrentIndex(0);
    // With nothing stored the search fails and "Si", selected just above, stays.
    seleccionarTexto(comImprimirTickets, leer("ImprimirTickets"));

    // The model shown is applied as if it had been chosen: its port and sequences stand for the keys not stored
    // yet. Once a model is stored, its sequences are the user's as stored, an emptied one included.
    const bool impresoraGuardada = !leer("TicketModelo").isEmpty();
    // A stored port wins over the model's. A stored model without a stored port takes the first
    // port in the list, and with neither stored the port chosen by the model's handler stays.
    if (!leer("TicketPuerto").isEmpty())
        seleccionarTexto(comTicketPuerto, leer("TicketPuerto"));
    else if (impresoraGuardada)
        seleccionar(comTicketPuerto, 0);

    for (const CampoClave& c : kSerieTicket)
        bdCampo[c.indice]->setText(leerO(c.clave, c.siVacio));
    for (const CampoClave& c : kCodigosTicket)
        if (impresoraGuardada || !leer(c.clave).isEmpty())
            bdCampo[c.indice]->setText(leer(c.clave));

    // The drawer follows the printer's sequence: ports, then models, then the stored values.
    comPuerto->clear();
    comPuerto->addItems(tpv::PuertosTPV());
    seleccionar(comPuerto, 0);

    comModelo->clear();
    for (const tpv::ModeloCajon& m : tpv::ModelosCajon())
        comModelo->addItem(m.nombre);
    seleccionar(comModelo, 0);
    seleccionarTexto(comModelo, leerO("ModeloCajon", "Impresora Epson"));

    // Only the exact text "Si" ticks the box; a missing key leaves it clear.
    chkAbrirTickets->setChecked(leer("AbrirTickets") == QLatin1String("Si"));
    // An empty opening code opens no drawer: the model shown gives its own, also to a model stored without one.
    if (!leer("Texto").isEmpty())
        bdCampo[40]->setText(leer("Texto"));

    // A stored "Impresora" selects the first port of the list instead of being searched for by
    // name, and an empty key leaves the port the model set.
    const QString puertoCajon = leer("PuertoCajon");
    if (!puertoCajon.isEmpty() && puertoCajon != QLatin1String("Impresora"))
        seleccionarTexto(comPuerto, puertoCajon);
    else if (!puertoCajon.isEmpty())
        seleccionar(comPuerto, 0);

    for (const CampoClave& c : kSerieCajon)
        bdCampo[c.indice]->setText(leerO(c.clave, c.siVacio));
}

// Writes what the controls show, disabled ones included, so the serial values of a port that does
// not use them survive until a serial port is chosen again.
void frmOpcionesTPV::GuardarOpciones()
{
    const auto texto = [this](int indice, const char* siVacio) {
        const QString t = bdCampo[indice]->text();
        return t.isEmpty() ? QString::fromLatin1(siVacio) : t;
    };
    Guardar("TicketModelo", comTicketModelo->currentText());
    Guardar("TicketNumeroColumnas", texto(50, "40"));
    Guardar("FormatoImpresora1", comFormato1->currentText());
    Guardar("ImprimirTickets", comImprimirTickets->currentText());
    Guardar("TicketPuerto", comTicketPuerto->currentText());
    for (const CampoClave& c : kSerieTicket)
        Guardar(c.clave, texto(c.indice, c.siVacio));
    // Stored as they are, empty or not. Since TicketModelo has just been stored, the next load
    // shows an emptied sequence as empty and does not bring back the model's.
    for (const CampoClave& c : kCodigosTicket)
        Guardar(c.clave, bdCampo[c.indice]->text());
    Guardar("ModeloCajon", comModelo->currentText());
    Guardar("AbrirTickets", chkAbrirTickets->isChecked() ? QStringLiteral("Si") : QStringLiteral("No"));
    Guardar("Texto", bdCampo[40]->text());
    Guardar("PuertoCajon", comPuerto->currentText());
    for (const CampoClave& c : kSerieCajon)
        Guardar(c.clave, texto(c.indice, c.siVacio));
    // Comes after the keys because it may stop to show a message about a device; by then the other
    // settings have been written.
    guardarDispositivos();
}

// Switches the communication and control code frames as a whole. The model, format, print-at-end
// and column controls are outside them and stay usable. Enabling turns on boxes 51 to 54 whatever
// the port, so the port's handler has to run afterwards to narrow them.
void frmOpcionesTPV::HabilitarImpresoraTickets(bool habilitar)
{
    frameComTicket->setEnabled(habilitar);
    etiCampo[33]->setEnabled(habilitar);
    comTicketPuerto->setEnabled(habilitar);
    for (int i = 51; i <= 54; ++i) {
        etiCampo[i]->setEnabled(habilitar);
        bdCampo[i]->setEnabled(habilitar);
    }
    frameTicket->setEnabled(habilitar);
    // Labels 28 and 30 are missing from the run because they belong to the print-at-end list and
    // the column count, which are not switched.
    for (int i : {22, 23, 24, 25, 26, 27, 29, 31, 32})
        etiCampo[i]->setEnabled(habilitar);
    for (int i = 55; i <= 63; ++i)
        bdCampo[i]->setEnabled(habilitar);
}

// Runs when the printer's port changes and also when seleccionar picks the port already shown.
void frmOpcionesTPV::comTicketPuerto_Click()
{
    const QString p = comTicketPuerto->currentText();
    // Serial is defined by exclusion: a name other than these three, compared exactly, enables
    // speed, stop, data and parity.
    const bool serie = !(p == QLatin1String("LPT1") || p == QLatin1String("LPT2") || p == QLatin1String("Impresora"));
    for (int i = 51; i <= 54; ++i) {
        bdCampo[i]->setEnabled(serie);
        etiCampo[i]->setEnabled(serie);
    }
    mostrarDispositivo(comDispositivoTicket, comTicketPuerto);
}

// The drawer's version of the same rule, for boxes 41 to 44.
void frmOpcionesTPV::comPuerto_Click()
{
    const QString p = comPuerto->currentText();
    const bool serie = !(p == QLatin1String("LPT1") || p == QLatin1String("LPT2") || p == QLatin1String("Impresora"));
    for (int i = 41; i <= 44; ++i) {
        bdCampo[i]->setEnabled(serie);
        etiCampo[i]->setEnabled(serie);
    }
    mostrarDispositivo(comDispositivoCajon, comPuerto);
}

// Adds the device list to a communication frame and hands it back through caja, which is a
// reference to the member. puertos is the list whose current port the device belongs to.
void frmOpcionesTPV::construirDispositivo(QGridLayout* rejilla, int fila, QComboBox*& caja, const char* nombre,
                                          QComboBox* puertos)
{
    auto* etiqueta = new QLabel(QStringLiteral("Dispositivo:"), rejilla->parentWidget());
    caja = new QComboBox(rejilla->parentWidget());
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setEditable(true);
    // A typed path is used as text and is not added to the list's items.
    caja->setInsertPolicy(QComboBox::NoInsert);
    caja->setMinimumContentsLength(24);
    caja->setToolTip(QStringLiteral("El dispositivo del puerto elegido: uno de los que hay en este equipo o la ruta "
                                    "de otro"));
    caja->addItems(ports::DispositivosPresentes());
    etiqueta->setBuddy(caja);
    rejilla->addWidget(etiqueta, fila, 0);
    rejilla->addWidget(caja, fila, 1, 1, 3);
    QComboBox* esta = caja;
    // Leaving the box and picking an item both lead to elegirDispositivo. Text set by the program
    // with setEditText triggers neither, so showing a port's device does not count as choosing it.
    connect(caja->lineEdit(), &QLineEdit::editingFinished, this,
            [this, esta, puertos] { elegirDispositivo(esta, puertos); });
    connect(caja, &QComboBox::activated, this, [this, esta, puertos] { elegirDispositivo(esta, puertos); });
}

// Gives the device to show for a port: first the choice made in this window and not yet saved,
// otherwise what the port layer reports. Choices are keyed by the canonical name, so different
// spellings of a port share one entry.
QString frmOpcionesTPV::rutaElegida(const QString& puerto) const
{
    const QString canonico = ports::NombreCanonico(puerto);
    const auto elegida = rutasElegidas_.find(canonico);
    try {
        if (elegida == rutasElegidas_.end())
            return ports::RutaDispositivo(canonico);
        // an empty choice goes back to the default, whatever the store holds until saving
        return elegida->second.isEmpty() ? ports::RutaPredeterminada(canonico) : elegida->second;
    } catch (const ErrorJurn&) {
        // A port for which the port layer throws is shown with an empty device box, with no
        // message.
        return QString();
    }
}

// Replaces the box's text with the port's device and records it as checked, so that leaving the
// box untouched does not check it again.
void frmOpcionesTPV::mostrarDispositivo(QComboBox* caja, QComboBox* puertos)
{
    if (!caja)
        return;
    caja->setEditText(rutaElegida(puertos->currentText()));
    comprobado_[caja] = caja->currentText();
}

// A device typed or chosen for the port shown: an existing character device, checked as opening it would be
// (nothing is created or changed), or the empty text for the port's default. A device that is none is refused
// with a message and the box keeps the text, with the focus, for the user to mend.
bool frmOpcionesTPV::elegirDispositivo(QComboBox* caja, QComboBox* puertos)
{
    const QString puerto = ports::NombreCanonico(puertos->currentText());
    const QString ruta = caja->currentText().trimmed();
    // a text already checked is not checked, nor refused, again (leaving the box after its message, closing)
    if (ruta == comprobado_[caja] || ruta == rutaElegida(puerto))
        return ruta == rutaElegida(puerto);
    // Recorded before the check because the message box takes the focus from the list, which can
    // fire editingFinished and enter this method again. The second entry then finds the text
    // already checked and returns false without another message.
    comprobado_[caja] = ruta;
    if (!ruta.isEmpty()) {
        try {
            ports::ComprobarRutaDispositivo(puerto, ruta);
        } catch (const ErrorJurn& e) {
            dlg::MsgBox(e.descripcion(), dlg::Icono::Exclamacion, dlg::Botones::Aceptar, windowTitle());
            caja->setFocus();
            return false;
        }
    }
    // Kept in memory until guardarDispositivos. An empty text is a choice too, meaning the
    // default, and differs from having no entry, which means the port was not touched here.
    rutasElegidas_[puerto] = ruta;
    mostrarDispositivo(caja, puertos); // an empty box shows the default it goes back to
    // the other device shows the same port's device too
    if (caja != comDispositivoTicket && comTicketPuerto->currentText() == puertos->currentText())
        mostrarDispositivo(comDispositivoTicket, comTicketPuerto);
    // Both devices can stand on one port, and the choice belongs to the port, so the other box has
    // to be refreshed or it would later offer its old text as a new choice.
    if (caja != comDispositivoCajon && comPuerto->currentText() == puertos->currentText())
        mostrarDispositivo(comDispositivoCajon, comPuerto);
    return true;
}

// The devices chosen are kept with the other settings; a box still holding a device that is none keeps the
// device stored before.
void frmOpcionesTPV::guardarDispositivos()
{
    // Picks up text still in a box that has not been left. The results are not needed: a refused
    // text never enters rutasElegidas_, so the loop below does not write it. Ports without an
    // entry there are left as stored.
    elegirDispositivo(comDispositivoTicket, comTicketPuerto);
    elegirDispositivo(comDispositivoCajon, comPuerto);
    for (const auto& [puerto, ruta] : rutasElegidas_)
        ports::CambiarRutaDispositivo(puerto, ruta);
}

// A known model overwrites the port, the columns and the nine sequences, edits included. A Windows
// printer disables the two frames but leaves their contents, which are still saved. Another text
// changes nothing.
void frmOpcionesTPV::comTicketModelo_Click()
{
    const QString texto = comTicketModelo->currentText();
    if (const auto m = tpv::BuscarModeloImpresora(texto)) {
        // Must precede the port selection. For a model on LPT1, this enables boxes 51 to 54 and
        // the port's handler then disables them; in the opposite order they would stay enabled.
        HabilitarImpresoraTickets(true);
        seleccionarTexto(comTicketPuerto, m->puerto);
        bdCampo[50]->setText(m->columnas);
        bdCampo[55]->setText(m->inicioDatos);
        bdCampo[56]->setText(m->finDatos);
        bdCampo[57]->setText(m->cortePapel);
        bdCampo[58]->setText(m->activaGrande);
        bdCampo[59]->setText(m->quitaGrande);
        bdCampo[60]->setText(m->activaColor);
        bdCampo[61]->setText(m->quitaColor);
        bdCampo[62]->setText(m->activaSubrayado);
        bdCampo[63]->setText(m->quitaSubrayado);
    } else if (EsImpresoraWindows(texto)) {
        HabilitarImpresoraTickets(false);
    }
}

// Sets the port and the opening sequence of a known drawer model; an unknown name leaves both as
// they were. The serial boxes keep their values.
void frmOpcionesTPV::comModelo_Click()
{
    if (const auto m = tpv::BuscarModeloCajon(comModelo->currentText())) {
        seleccionarTexto(comPuerto, m->puerto);
        bdCampo[40]->setText(m->texto);
    }
}

// Saves first because the test ticket receives nothing from the window. The values tried are
// therefore already stored, even while the window stays open.
void frmOpcionesTPV::btnProbarImpresora_Click()
{
    GuardarOpciones();
    tpv::Ceder();
    try {
        ImprimirTicketPrueba();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    tpv::Ceder();
}

// AbrirCajon takes no arguments either, so what is typed has to be stored before it is called.
void frmOpcionesTPV::btnProbar_Click()
{
    GuardarOpciones();
    tpv::Ceder();
    AbrirCajon();
    tpv::Ceder();
}

// Every way of closing goes through here: the settings are saved and the window closes; there is no cancel.
void frmOpcionesTPV::done(int resultado)
{
    // A failed save is reported and the window closes all the same, so an error cannot keep the
    // user inside it.
    try {
        GuardarOpciones();
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
    QDialog::done(resultado);
}

bool frmOpcionesTPV::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Selecting is put off to the next turn of the event loop, because the mouse click that
        // gave the focus would otherwise clear the selection when it places the cursor. With the
        // box as context, the call is dropped if the box is destroyed first.
        if (auto* e = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Gives a focused button the chance to take Enter. If it does not, the key goes to the
            // window's own handler and is consumed, so the focused control does not see it.
            if (IntroEnBoton(qobject_cast<QWidget*>(objeto)))
                return true;
            keyPressEvent(tecla);
            return true;
        // Consumed here as well, so that Esc moves back from whatever control has the focus.
        case Qt::Key_Escape:
            keyPressEvent(tecla);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Enter moves to the next control and Esc to the previous one; neither closes the window.
void frmOpcionesTPV::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tpv::Ceder();
        // Returns without calling QDialog::keyPressEvent, where Enter would press a default button
        // and Esc would reject the dialog.
        focusNextPrevChild(true);
        return;
    case Qt::Key_Escape:
        tpv::Ceder();
        focusNextPrevChild(false);
        return;
    case Qt::Key_F1:
        os::AyudaContexto(kContextoAyuda);
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void frmOpcionesTPV::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Waits for the main window to exist: while gFrmPrincipal is null the flag stays false and
    // centring is tried again at the next showing.
    if (!centrado_ && gFrmPrincipal) {
        centrado_ = true;
        CentrarFormulario(this, true);
    }
    if (!enfocado_) {
        enfocado_ = true;
        // The printer page has to be the current one for its model list to receive the focus.
        // Later showings keep the page and focus the user left.
        tabTPV->setCurrentIndex(0);
        comTicketModelo->setFocus(Qt::TabFocusReason);
    }
}
