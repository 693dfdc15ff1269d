/*
 * Implements the record window interface in memory, with no widget behind it: a text or selection
 * set through it is read back by its getter, while calls to enable, focus, switch tabs or close do
 * nothing.
 */
#pragma once

#include "records/VistaFicha.h"

#include <QString>

#include <array>

// A record window for the benchmarks: it keeps the texts it is given and shows nothing.
class VistaNula : public fichas::VistaFicha
{
public:
    // `i` must be 0 to 63, as the array access checks no bounds.
    QString texto(int i) const override { return textos_[static_cast<size_t>(i)]; }
    void ponerTexto(int i, const QString& t) override { textos_[static_cast<size_t>(i)] = t; }
    QString titulo(int) const override { return QString(); }
    void ponerNombre(int i, const QString& t) override { nombres_[static_cast<size_t>(i)] = t; }
    // One value serves every name: after ponerSeleccion("a", 3), seleccion("b") also gives 3.
    int seleccion(const QString&) const override { return seleccion_; }
    void ponerSeleccion(const QString&, int e) override { seleccion_ = e; }
    void habilitarCampo(int, bool) override {}
    void habilitarControl(const QString&, bool) override {}
    void habilitarControles(bool) override {}
    void estadoBotones(int, bool) override {}
    void limpiarExtras(bool) override {}
    void ponerImagen(const QString&) override {}
    void enfocar(int) override {}
    void enfocarPestanas() override {}
    void mostrarPestana(int) override {}
    void habilitarPestana(int, bool) override {}
    // Stays true even after pulsarOrden(false), which stores nothing.
    bool ordenCodigoPulsado() const override { return true; }
    void pulsarOrden(bool) override {}
    void cerrar() override {}
    void procesarEventos() override {}

private:
    std::array<QString, 64> textos_;
    std::array<QString, 64> nombres_;
    // -1 until the first ponerSeleccion.
    int seleccion_ = -1;
};
