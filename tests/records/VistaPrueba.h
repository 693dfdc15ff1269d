#pragma once

#include "platform/Error.h"
#include "records/ControladorFicha.h"
#include "records/VistaFicha.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>

// A record window without widgets: the texts of its boxes by index, what is enabled, the focus and the page.
// Writing a box runs the controller's change rule, as the change event of a real box does.
class VistaPrueba : public fichas::VistaFicha
{
public:
    fichas::ControladorFicha* controlador = nullptr;
    std::map<int, QString> textos;
    std::map<int, QString> titulos;
    std::map<int, QString> nombres;
    std::map<QString, int> selecciones;
    std::map<QString, bool> marcas;
    std::map<int, bool> cajas;         // enabled
    std::map<QString, bool> controles; // enabled, by name
    std::map<QString, bool> botones;   // toolbar keys
    bool todoHabilitado = true;
    int foco = -1;
    bool focoEnPestanas = false;
    int pestana = 0;
    std::map<int, bool> pestanas;
    bool ordenCodigo = true;
    int cierres = 0;
    QString imagen;
    // Paths whose picture cannot be read, for every view.
    static QStringList& imagenesFallidas()
    {
        static QStringList rutas;
        return rutas;
    }

    QString texto(int i) const override
    {
        const auto it = textos.find(i);
        return it == textos.end() ? QString() : it->second;
    }
    // What the user types: the change rule runs, and the box holds an edit in progress until it is left.
    void escribir(int i, const QString& t)
    {
        ponerTexto(i, t);
        if (controlador)
            controlador->texto_tecleado(i);
    }
    void ponerTexto(int i, const QString& t) override
    {
        const bool cambia = texto(i) != t;
        textos[i] = t;
        if (cambia && controlador)
            controlador->cambio(i);
    }
    QString titulo(int i) const override
    {
        const auto it = titulos.find(i);
        return it == titulos.end() ? QStringLiteral("Campo %1:").arg(i) : it->second;
    }
    void ponerNombre(int i, const QString& t) override { nombres[i] = t; }
    int seleccion(const QString& s) const override
    {
        const auto it = selecciones.find(s);
        return it == selecciones.end() ? -1 : it->second;
    }
    void ponerSeleccion(const QString& s, int e) override { selecciones[s] = e; }
    bool marcada(const QString& k) const override
    {
        const auto it = marcas.find(k);
        return it != marcas.end() && it->second;
    }
    void ponerMarca(const QString& k, bool m) override { marcas[k] = m; }
    // What a click of the user on a check box does.
    void pulsar(const QString& k)
    {
        marcas[k] = !marcada(k);
        if (controlador)
            controlador->cambio();
    }
    void habilitarCampo(int i, bool h) override { cajas[i] = h; }
    void habilitarControl(const QString& n, bool h) override { controles[n] = h; }
    void habilitarControles(bool h) override
    {
        todoHabilitado = h;
        for (auto& [i, v] : cajas)
            v = h;
        for (auto& [k, v] : botones)
            v = h;
        for (const char* k : {"guardar", "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo",
                              "buscar", "orden codigo", "orden nombre", "ayuda", "salir"})
            botones[QString::fromUtf8(k)] = h;
    }
    void estadoBotones(int grupo, bool h) override
    {
        const QStringList claves =
            grupo == 1 ? QStringList{QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")}
                       : QStringList{QStringLiteral("guardar"), QStringLiteral("cancelar")};
        for (const QString& k : claves)
            botones[k] = h;
    }
    void limpiarExtras(bool) override {}
    void ponerImagen(const QString& ruta) override
    {
        if (imagenesFallidas().contains(ruta))
            throw ErrorJurn(53, QStringLiteral("No se ha encontrado el archivo"));
        imagen = ruta;
    }
    int campoActivo() const override { return foco; }
    void enfocar(int i) override
    {
        foco = i;
        focoEnPestanas = false;
    }
    void enfocarPestanas() override
    {
        foco = -1;
        focoEnPestanas = true;
    }
    void mostrarPestana(int p) override { pestana = p; }
    void habilitarPestana(int p, bool h) override { pestanas[p] = h; }
    bool ordenCodigoPulsado() const override { return ordenCodigo; }
    void pulsarOrden(bool porCodigo) override { ordenCodigo = porCodigo; }
    void cerrar() override { ++cierres; }
    void procesarEventos() override {}

    bool habilitada(int i) const
    {
        const auto it = cajas.find(i);
        return it == cajas.end() ? todoHabilitado : it->second;
    }
    bool boton(const char* clave) const
    {
        const auto it = botones.find(QString::fromUtf8(clave));
        return it == botones.end() ? todoHabilitado : it->second;
    }
};

// The prompts of the dialog queue, with the search dialog answered from a list of its own and the print dialog
// recorded.
class PreguntasPrueba : public fichas::PreguntasFicha
{
public:
    std::deque<std::optional<fichas::Eleccion>> elecciones;
    QStringList busquedas;   // "tabla|campo1|campo2|campoBusqueda" of each search
    QList<bool> listadas;    // whether each search listed every row at once
    QStringList impresiones; // "tabla|formato|registro|texto" of each print dialog

    std::optional<fichas::Eleccion> buscar(const QString& tabla, const QString& campo1, const QString& campo2,
                                           const QString& campoBusqueda, bool listando) override
    {
        busquedas << QStringList{tabla, campo1, campo2, campoBusqueda}.join(QLatin1Char('|'));
        listadas << listando;
        if (elecciones.empty())
            return std::nullopt;
        std::optional<fichas::Eleccion> e;
        e.swap(elecciones.front());
        elecciones.pop_front();
        return e;
    }
    void imprimir(const QString& tabla, int32_t formato, const QString& registro, const QString& texto) override
    {
        impresiones << QStringList{tabla, QString::number(formato), registro, texto}.join(QLatin1Char('|'));
    }
};
