/*
 * Connects the code fields of entry windows with the records they name. ValidarCodigo looks up a
 * typed code and can offer to create a missing record, while Buscar takes code and name from the
 * modal frmBuscar, run through EjecutarDialogo. Windows are reached by class name and exchange
 * values through Qt properties: they are given when a window is created or opened, and the Tomar
 * functions read and reset them, so that each value is used once. Database errors in the lookup
 * routines end in MostrarError.
 */
#include "common/BusquedaControles.h"

#include "common/BusquedaRegistros.h"
#include "common/FormatoValores.h"
#include "common/MostrarError.h"
#include "common/RegistroVentanas.h"
#include "common/RutinasVentana.h"
#include "common/TextoControl.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogos.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

constexpr int kErrVentana = 91;

[[noreturn]] void ventanaNoDisponible(const QString& clase)
{
    throw ErrorJurn(kErrVentana,
                    QStringLiteral("No se puede abrir la ventana '%1': no existe en el programa").arg(clase));
}

// Position of a control in its window's array of data fields.
int indiceDe(const QWidget* control)
{
    // An "Index" property wins over the object name. Without it the number after the last
    // underscore counts: "txtCampo_12" gives 12, while "txtCampo" and "txt_Campo" give 0.
    const QVariant propia = control->property("Index");
    if (propia.isValid())
        return propia.toInt();
    const QString nombre = control->objectName();
    const qsizetype guion = nombre.lastIndexOf(QLatin1Char('_'));
    if (guion < 0)
        return 0;
    bool ok = false;
    const int n = nombre.mid(guion + 1).toInt(&ok);
    return ok ? n : 0;
}

// Reads a property and puts `vacio` in its place, so a second call gets `vacio`. A null window or
// a property that was never set gives `vacio` too.
QVariant tomar(QWidget* ventana, const char* miembro, const QVariant& vacio)
{
    if (!ventana)
        return vacio;
    const QVariant valor = ventana->property(miembro);
    ventana->setProperty(miembro, vacio);
    return valor.isValid() ? valor : vacio;
}

void ofrecerAlta(QWidget* codigo, const QString& tabla, const QString& texto)
{
    const auto respuesta = dlg::MsgBox(QStringLiteral("El código %1 no existe.\n¿Desea darlo de alta?").arg(texto),
                                       dlg::Icono::Pregunta, dlg::Botones::SiNo, tabla);
    if (respuesta != dlg::Respuesta::Si)
        return;
    const QString clase = VentanaAltaRapida(tabla);
    // A table without a window in VentanaAltaRapida ends here without a message, even after a Yes.
    if (clase.isEmpty())
        return;
    // Checked before the caller is marked and the pointer changed, so that an unregistered class
    // leaves neither behind.
    if (!ventanas::Registrada(clase))
        ventanaNoDisponible(clase);
    // The calling window keeps the index of the field that asked, for TomarCreandoAlta to hand
    // over later.
    if (QWidget* llamante = VentanaDeControl(codigo))
        llamante->setProperty("CreandoAlta", indiceDe(codigo));
    dlg::PonerCursorEspera(); // the record window puts the pointer back when it has loaded
    QCoreApplication::processEvents();
    if (!ventanas::Abrir(clase, {{QStringLiteral("AltaRapida"), texto}}))
        ventanaNoDisponible(clase);
}

} // namespace

// The table name must match exactly, letter case included; any other gives an empty text, which
// ofrecerAlta takes as no window to open.
QString VentanaAltaRapida(const QString& tabla)
{
    static const QHash<QString, QString> ventanas = {
        {QStringLiteral("Articulos"), QStringLiteral("frmArticulos")},
        {QStringLiteral("Clientes"), QStringLiteral("frmClientes")},
        {QStringLiteral("Proveedores"), QStringLiteral("frmProveedores")},
        {QStringLiteral("Familias"), QStringLiteral("frmFamilias")},
        {QStringLiteral("Formas de Pago"), QStringLiteral("frmFormasPago")},
        {QStringLiteral("Tipos de Impuestos"), QStringLiteral("frmTiposImpuestos")},
        {QStringLiteral("Dependientes"), QStringLiteral("frmDependientes")},
    };
    return ventanas.value(tabla);
}

void ValidarCodigo(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campoNombre)
{
    try {
        // Emptied first, so that an empty code or a failed reading does not leave the name of the
        // previous code beside the field.
        PonerTexto(nombre, QString());
        const QString texto = TextoDe(codigo);
        if (texto.isEmpty())
            return;
        db::Recordset rs = busqueda::detalle::AbrirPorClave(tabla);
        rs.seek(QStringLiteral("="), db::Variant(texto));
        if (!rs.noMatch()) {
            PonerTexto(nombre, Formato(rs.field(campoNombre)));
            return;
        }
        // Closed before the question, so that the recordset is not held open while the user
        // decides.
        rs.close();
        ofrecerAlta(codigo, tabla, texto);
        // Read again because events run during the offer and the name may have been filled
        // meanwhile; only a name still empty is marked.
        if (TextoDe(nombre).isEmpty())
            PonerTexto(nombre, kNoExiste);
    } catch (const ErrorJurn& e) {
        // A record window that cannot be opened also arrives here, and kNoExiste is then not
        // written.
        MostrarError(e);
    }
}

QString TomarAltaRapida(QWidget* ventana)
{
    return tomar(ventana, "AltaRapida", QString()).toString();
}

QString TomarCodigoBusqueda(QWidget* ventana)
{
    return tomar(ventana, "CodigoBusqueda", QString()).toString();
}

int TomarCreandoAlta(QWidget* ventana)
{
    return tomar(ventana, "CreandoAlta", 0).toInt();
}

// True means the field is missing and the user has been told, so the caller should stop. Only a
// text of no characters counts as missing; blanks pass.
bool CampoObligatorio(const QString& texto, const QString& etiqueta, const QString& titulo)
{
    if (!texto.isEmpty())
        return false;
    dlg::MsgBox(etiqueta + QStringLiteral(". Campo a rellenar obligatorio."), dlg::Icono::Informacion,
                dlg::Botones::Aceptar, titulo);
    return true;
}

bool CampoNoEntero(const QString& texto, const QString& etiqueta, const QString& titulo)
{
    const QString t = texto.trimmed();
    // Checks characters, not size: "007" passes, "-5" and "3,0" do not. An empty text passes as
    // well, since all_of is true over nothing; CampoObligatorio covers that case.
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    dlg::MsgBox(etiqueta + QStringLiteral(". Campo que solo admite números enteros."), dlg::Icono::Informacion,
                dlg::Botones::Aceptar, titulo);
    return true;
}

bool CampoObligatorio(QWidget* control, QLabel* etiqueta, const QString& titulo)
{
    if (!CampoObligatorio(TextoDe(control), TextoDe(etiqueta), titulo))
        return false;
    // The focus goes back to the refused field, so that the user can fill it in at once.
    control->setFocus();
    return true;
}

QVariantMap EjecutarDialogo(const QString& clase, const QVariantMap& miembros, const QStringList& resultados)
{
    // The QPointer turns null if the window is destroyed while it is shown, which the test after
    // MostrarModal relies on.
    QPointer<QWidget> ventana = ventanas::Crear(clase, miembros);
    auto* dialogo = qobject_cast<QDialog*>(ventana.data());
    if (!dialogo) {
        // Covers both a class that gave no window, where the delete does nothing, and one that is
        // not a QDialog, which would otherwise leak.
        delete ventana.data();
        ventanaNoDisponible(clase);
    }
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false); // its results are read after it closes
    ventanas::MostrarModal(dialogo);
    QVariantMap valores;
    // The map is then empty, and ElegirEnBuscar reads the absent "Eleccion" as false, the same as
    // a cancelled search.
    if (!ventana)
        return valores;
    for (const QString& nombre : resultados)
        valores.insert(nombre, ventana->property(nombre.toUtf8().constData()));
    // With delete-on-close turned off the dialog belongs to this function, and it can go only
    // after its properties have been copied.
    delete ventana.data();
    return valores;
}

std::optional<ResultadoBuscar> ElegirEnBuscar(const QString& tabla, const QString& campo1, const QString& campo2,
                                              bool actualiza, const QString& campoBusqueda, bool seleccionMultiple)
{
    const QVariantMap r =
        EjecutarDialogo(QStringLiteral("frmBuscar"),
                        {
                            {QStringLiteral("tabla"), tabla},
                            {QStringLiteral("Campo1"), campo1},
                            {QStringLiteral("Campo2"), campo2},
                            {QStringLiteral("Actualiza"), actualiza},
                            {QStringLiteral("CampoBusqueda"), campoBusqueda},
                            {QStringLiteral("SeleccionMultiple"), seleccionMultiple},
                        },
                        {QStringLiteral("Eleccion"), QStringLiteral("Resultado1"), QStringLiteral("Resultado2")});
    if (!r.value(QStringLiteral("Eleccion")).toBool())
        return std::nullopt;
    return ResultadoBuscar{r.value(QStringLiteral("Resultado1")).toString(),
                           r.value(QStringLiteral("Resultado2")).toString()};
}

void Buscar(QWidget* codigo, QWidget* nombre, const QString& tabla, const QString& campo1, const QString& campo2,
            bool actualiza, const QString& campoBusqueda, bool seleccionMultiple)
{
    const auto eleccion = ElegirEnBuscar(tabla, campo1, campo2, actualiza, campoBusqueda, seleccionMultiple);
    // A cancelled search leaves both fields and the focus as they were.
    if (!eleccion)
        return;
    PonerTexto(codigo, eleccion->resultado1);
    PonerTexto(nombre, eleccion->resultado2);
    QCoreApplication::processEvents();
    if (!codigo)
        return;
    // Focus, then a Tab press and release, make the field react as if the user had typed the code
    // and moved on. sendEvent delivers before it returns, so the events can live on the stack.
    codigo->setFocus(Qt::OtherFocusReason);
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(codigo, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(codigo, &soltada);
}

void CargarCamposTabla(QComboBox* combo, const QString& tabla)
{
    try {
        // Cleared before the table is looked up, so that a missing table leaves an empty list and
        // not the fields of the previous one.
        combo->clear();
        const auto def = busqueda::detalle::Empresa().tableDef(tabla);
        if (!def)
            db::Lanzar(db::ErrTablaNoExiste, tabla);
        for (const db::FieldDef& campo : def->campos)
            combo->addItem(campo.nombre);
        if (combo->count() > 0) {
            // The first field is preselected; an editable combo also gets its text set explicitly.
            combo->setCurrentIndex(0);
            if (combo->isEditable())
                combo->setEditText(combo->itemText(0));
        }
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}

void AbrirFichaRelacionada(const QString& ventana, const QString& codigo, const QString& nombreDocumento)
{
    static const QSet<QString> fichas = {
        QStringLiteral("frmArticulos"),    QStringLiteral("frmClientes"),       QStringLiteral("frmProveedores"),
        QStringLiteral("frmDependientes"), QStringLiteral("frmTicketVentas"),   QStringLiteral("frmDocVentas"),
        QStringLiteral("frmFacVentas"),    QStringLiteral("frmDocCompras"),     QStringLiteral("frmFacCompras"),
        QStringLiteral("frmRecibosPagos"), QStringLiteral("frmIngresosGastos"),
    };
    // "[Ninguno]" stands for no related document, so nothing is opened and the pointer is not
    // changed.
    if (nombreDocumento == QLatin1String("[Ninguno]"))
        return;
    try {
        dlg::PonerCursorEspera();
        // A window must be both in the list above and registered; either lack raises the same
        // error, shown below.
        if (!fichas.contains(ventana) || !ventanas::Registrada(ventana))
            ventanaNoDisponible(ventana);
        QVariantMap miembros{{QStringLiteral("CodigoBusqueda"), codigo}};
        // Passed only when there is one, so that otherwise the window keeps its own value for the
        // property.
        if (!nombreDocumento.isEmpty())
            miembros.insert(QStringLiteral("NombreDocumento"), nombreDocumento);
        if (!ventanas::Abrir(ventana, miembros))
            ventanaNoDisponible(ventana);
    } catch (const ErrorJurn& e) {
        MostrarError(e);
    }
}
