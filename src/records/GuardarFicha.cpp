#include "records/ControladorFicha.h"

#include "records/TextosFicha.h"

#include "common/BusquedaRegistros.h"
#include "common/FilasLeidas.h"
#include "common/TrasGuardar.h"
#include "common/modVariablesPublicas.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <algorithm>

// The record-form controller's save and deletion, and what each compares with the file inside its transaction.
namespace fichas {

FilasLeidas ControladorFicha::leerFilas(const db::Recordset& rs) const
{
    FilasLeidas f(rs);
    if (d_.abrirDependientes) {
        db::Recordset dependientes = d_.abrirDependientes(rs.field(d_.textos[9]));
        f.anadirFilas(dependientes);
    }
    return f;
}

ValoresCampos
ControladorFicha::valoresCajas(const std::function<bool(const CampoFicha&, const ErrorJurn&)>& rechazada) const
{
    ValoresCampos valores;
    for (const CampoFicha& c : d_.campos) {
        if (c.campo.isEmpty())
            continue;
        const QString texto = !c.enUso || c.enUso(vista_) ? vista_.texto(c.indice) : QString();
        try {
            valores.emplace_back(c.campo, c.conversion.guardar(texto));
        } catch (const ErrorJurn& e) {
            if (!rechazada(c, e))
                return valores;
        }
    }
    for (const SelectorFicha& s : d_.selectores) {
        const int entrada = vista_.seleccion(s.control);
        if (entrada >= 0 && entrada < s.codigos.size())
            valores.emplace_back(s.campo, db::Variant(s.codigos[entrada]));
    }
    for (const CasillaFicha& k : d_.casillas)
        valores.emplace_back(
            k.campo, db::Variant(vista_.marcada(k.control) && (!d_.casillaEnUso || d_.casillaEnUso(k.control))));
    return valores;
}

std::optional<ValoresCampos> ControladorFicha::valoresTecleados()
{
    bool rechazado = false;
    ValoresCampos valores = valoresCajas([&](const CampoFicha& c, const ErrorJurn& e) {
        preguntas_.error(e, NombreCampo(c.titulo));
        vista_.enfocar(c.indice);
        rechazado = true;
        return false;
    });
    if (rechazado)
        return std::nullopt;
    return valores;
}

QList<QStringList> ControladorFicha::unidos() const
{
    QList<QStringList> grupos = d_.camposUnidos;
    auto campo = [this](int indice) {
        const CampoFicha* c = d_.campo(indice);
        return c ? c->campo : QString();
    };
    for (const CampoFicha& c : d_.campos)
        if (c.alSalir == AlSalir::Provincia && !campo(c.destino).isEmpty())
            grupos.append({c.campo, campo(c.destino)});
    // the account is one figure: its control digits and its IBAN are worked out from the rest
    QStringList cuenta;
    for (int i : {d_.cuenta.iban, d_.cuenta.entidad, d_.cuenta.sucursal, d_.cuenta.dc, d_.cuenta.cuenta})
        if (!campo(i).isEmpty())
            cuenta << campo(i);
    if (cuenta.size() > 1)
        grupos.append(cuenta);
    return grupos;
}

QStringList ControladorFicha::camposCambiados(const ValoresCampos& valores) const
{
    QStringList cambiados;
    for (const auto& [campo, valor] : valores) {
        const auto antes = std::find_if(mostrados_.begin(), mostrados_.end(), [&](const auto& m) {
            return m.first.compare(campo, Qt::CaseInsensitive) == 0;
        });
        if (antes == mostrados_.end() || antes->second != valor)
            cambiados << campo;
    }
    // a group reached through another (a field in two of them) takes its fields too
    const QList<QStringList> grupos = unidos();
    for (bool mas = true; mas;) {
        mas = false;
        for (const QStringList& grupo : grupos) {
            if (std::none_of(grupo.begin(), grupo.end(),
                             [&](const QString& c) { return cambiados.contains(c, Qt::CaseInsensitive); }))
                continue;
            for (const QString& c : grupo) {
                if (!cambiados.contains(c, Qt::CaseInsensitive)) {
                    cambiados << c;
                    mas = true;
                }
            }
        }
    }
    return cambiados;
}

bool ControladorFicha::asignar_campos()
{
    const auto valores = valoresTecleados();
    if (!valores) {
        rs_.cancelUpdate();
        return false;
    }
    return grabarValores(*valores, false);
}

QString ControladorFicha::nombreFicha() const
{
    return QStringLiteral("la ficha ") + vista_.texto(0) + QStringLiteral(" de ") + d_.titulo;
}

CambioAjeno ControladorFicha::cambioDesdeLectura(const QStringList* campos)
{
    const QString& campoClave = d_.textos[9];
    const db::Variant clave = leidas_.campo(campoClave);
    bool suya = false;
    try {
        rs_.setBookmark(marcador_);
        suya = rs_.field(campoClave) == clave;
    } catch (const ErrorJurn& e) {
        if (e.numero() != db::ErrNoRegistroActual)
            throw;
    }
    if (!suya) // its row is gone, or holds another record now
        return HayRegistro(d_.textos[0], clave) ? CambioAjeno::Cambiado : CambioAjeno::Eliminado;
    const FilasLeidas ahora = leerFilas(rs_);
    if (!campos) // every field of every row: whatever another copy wrote, the window did not show it
        return leidas_.coincideCon(ahora) ? CambioAjeno::Ninguno : CambioAjeno::Cambiado;
    // the fields the clerk changed: another copy's change of any other is kept by a save that does not write it
    for (const QString& campo : *campos)
        if (!leidas_.coincideEn(campo, ahora))
            return CambioAjeno::Cambiado;
    return CambioAjeno::Ninguno;
}

FilasLeidas ControladorFicha::escribirValores(const ValoresCampos& valores, const QStringList* campos, bool editar)
{
    if (editar)
        rs_.edit();
    for (const auto& [campo, valor] : valores)
        if (!campos || campos->contains(campo, Qt::CaseInsensitive))
            rs_.setField(campo, valor);
    const db::Variant clave = rs_.field(d_.textos[9]);
    rs_.update();
    if (d_.guardarDependientes)
        d_.guardarDependientes(*this, clave);
    // an update leaves the record set on its row; an addition, on the record current before it
    if (!editar)
        rs_.setBookmark(rs_.lastModified());
    return leerFilas(rs_);
}

bool ControladorFicha::grabarValores(const ValoresCampos& valores, bool editar)
{
    // a new record, and one with rows that belong to it, is written whole; a stored one, in its clerk's fields
    const std::optional<QStringList> campos =
        editar && !d_.abrirDependientes ? std::optional(camposCambiados(valores)) : std::nullopt;
    CambioAjeno cambio = CambioAjeno::Ninguno;
    FilasLeidas escritas;
    try {
        db::Transaccion t(*gBD);
        // read where no other copy can write until the commit
        if (editar)
            cambio = cambioDesdeLectura(campos ? &*campos : nullptr);
        if (cambio == CambioAjeno::Ninguno) {
            escritas = escribirValores(valores, campos ? &*campos : nullptr, editar);
            t.commit();
        }
    } catch (const ErrorJurn& e) {
        if (rs_.editMode() != db::ModoEdicion::Ninguno)
            rs_.cancelUpdate();
        // rolled back: the record set holds rows the file does not, and is sought again before it is relied on
        resituar_ = true;
        preguntas_.error(e);
        return false;
    }
    if (cambio != CambioAjeno::Ninguno) {
        resituar_ = true;
        mensaje(RechazoCambioAjeno(cambio, nombreFicha()), dlg::Icono::Informacion);
        return false;
    }
    if (!campos) {
        leidas_ = std::move(escritas);
    } else {
        // the fields it did not write stay as the window showed them until it reads the record again: another copy's
        // change of one is still another's to the next save
        for (const QString& campo : *campos)
            leidas_.ponerCampo(campo, escritas.campo(campo));
    }
    mostrados_ = valores;
    return true;
}

bool ControladorFicha::campoVacio(int indice)
{
    if (!vista_.texto(indice).isEmpty())
        return false;
    mensaje(vista_.titulo(indice) + QStringLiteral(". Campo a rellenar obligatorio."), dlg::Icono::Informacion);
    vista_.enfocar(indice);
    return true;
}

bool ControladorFicha::guardar_registro()
{
    if (!terminar_edicion())
        return false;
    try {
        // an empty code (its proposal met a busy file) is proposed again; one that no proposal gives must be typed
        if (anadiendo_ && vista_.texto(0).isEmpty())
            escribirSinCambio(0, siguienteCodigo());
        if (anadiendo_ && campoVacio(0))
            return false;
        for (int i : d_.requeridos)
            if (campoVacio(i))
                return false;
        for (const CampoFicha& c : d_.campos)
            if (!soloCifras(c.indice))
                return false;
        if (anadiendo_ && !codigoCabe())
            return false;
        if (d_.comprobar && !d_.comprobar(*this))
            return false;
        if (anadiendo_) {
            if (HayRegistro(d_.textos[0], db::Variant(vista_.texto(0)))) {
                mensaje(QStringLiteral("Este código ya existe."), dlg::Icono::Informacion);
                vista_.ponerTexto(0, siguienteCodigo());
                vista_.enfocar(0);
                return false;
            }
            rs_.addNew();
            if (!asignar_campos())
                return false;
            mostrarGuardado(true); // stored: from here on a failure to show it is no failure of the save
            vista_.registroGuardado(true);
            if (enAltaRapida_) {
                enAltaRapida_ = false;
                cerrando_ = true;
                vista_.cerrar();
            }
            return true;
        }
        if (modificado_) {
            const auto valores = valoresTecleados();
            if (!valores || !grabarValores(*valores, true))
                return false;
            mostrarGuardado(false);
            vista_.registroGuardado(false);
        }
        return true;
    } catch (const ErrorJurn& e) {
        if (rs_.isOpen() && rs_.editMode() != db::ModoEdicion::Ninguno)
            rs_.cancelUpdate();
        preguntas_.error(e);
        return false;
    }
}

bool ControladorFicha::eliminarMostrado(const db::Variant& clave)
{
    CambioAjeno cambio = CambioAjeno::Ninguno;
    try {
        db::Transaccion t(*gBD);
        // a deletion takes only the record the window showed, as it was shown: read where no other copy can write
        cambio = cambioDesdeLectura();
        if (cambio == CambioAjeno::Ninguno) {
            if (d_.eliminarDependientes)
                d_.eliminarDependientes(*this, clave);
            rs_.deleteRecord();
            t.commit();
            return true;
        }
    } catch (const ErrorJurn& e) {
        // rolled back before the message; the window keeps what it shows, on the row it shows
        preguntas_.error(e);
    }
    if (cambio == CambioAjeno::Eliminado) {
        // gone already, as the window meant it to be (whatever another copy stored in its row is not touched): the
        // window goes back to the last record, as when a deletion finds no current record
        recuperarPosicion();
        return false;
    }
    if (cambio == CambioAjeno::Cambiado) {
        mensaje(RechazoEliminacionAjena(nombreFicha()), dlg::Icono::Informacion);
        // the record as stored now, not as the record set last read it: the one under its code
        resituar_ = true;
        mostrarCancelado();
        return false;
    }
    try {
        rs_.setBookmark(marcador_);
    } catch (const ErrorJurn& e) {
        if (EsBloqueo(e))
            resituar_ = true; // said already; sought again before the record set is relied on
        else
            recuperarPosicion();
    }
    return false;
}

void ControladorFicha::eliminar_registro()
{
    if (anadiendo_ || (hayRegistros_ && marcador_.isEmpty()))
        return;
    try {
        if (!hayRegistros_)
            db::Lanzar(db::ErrNoRegistroActual);
        situarEnMarcador();
        const db::Variant clave = rs_.field(d_.textos[9]);
        for (int32_t codigo : d_.codigosNoBorrables) {
            if (clave.esNumero() && clave.toLong() == codigo) {
                mensaje(TextoNoEliminable(d_.textos), dlg::Icono::Informacion);
                return;
            }
        }
        const QString pregunta = TextoConfirmarEliminacion(d_.textos, vista_.texto(0), vista_.texto(d_.campoNombre));
        if (mensaje(pregunta, dlg::Icono::Pregunta, dlg::Botones::SiNo) != dlg::Respuesta::Si)
            return;
        if (!eliminarMostrado(clave))
            return;
        trasEliminar();
    } catch (const ErrorJurn& e) {
        lecturaFallida(e);
    }
}

} // namespace fichas
