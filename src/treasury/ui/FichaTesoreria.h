#pragma once

#include "records/TextosFicha.h"
#include "records/ui/FichaBase.h"

#include <functional>

// The treasury record windows that serve several tables: the base window of the record forms configured by the
// kind its opener sets in `NombreDocumento` before showing it, with the window's routines under the names the
// treasury code has always used for them.
class FichaTesoreria : public FichaBase
{
    Q_OBJECT
    Q_PROPERTY(QString NombreDocumento READ NombreDocumento WRITE setNombreDocumento)
public:
    using Configuracion = std::function<fichas::DescriptorFicha(const QString& nombreDocumento)>;
    // Laid out with the configuration of the empty kind, which has every box of the window.
    explicit FichaTesoreria(Configuracion configuracion, QWidget* parent = nullptr);

    QString NombreDocumento() const { return nombreDocumento_; }
    // prepara_documento: the caption, words, captions and boxes of the kind.
    void setNombreDocumento(const QString& nombre);

    const fichas::Textos& palabras_documento() const { return controlador().descriptor().textos; }
    QString texto_modificado() const { return controlador().descriptor().mensajeModificado; }
    QString texto_guardar() const { return fichas::PreguntaGuardar(palabras_documento()); }

    void muestra_registro() { controlador().mostrar_registro(); }
    // True when the command that asked must stop.
    bool pregunta_guardar() { return controlador().preguntar_guardar(); }
    void nuevo_registro() { controlador().nuevo_registro(); }
    bool guarda_registro() { return controlador().guardar_registro(); }
    bool guarda_campos() { return controlador().asignar_campos(); }
    void cancela_edicion() { controlador().cancelar_edicion(); }
    void elimina_registro() { controlador().eliminar_registro(); }
    void ir_primero() { controlador().ir_primero(); }
    void ir_anterior() { controlador().ir_anterior(); }
    void ir_siguiente() { controlador().ir_siguiente(); }
    void ir_ultimo() { controlador().ir_ultimo(); }
    void orden_codigo() { controlador().orden_codigo(); }
    void orden_nombre() { controlador().orden_nombre(); }
    void buscar_registro() { controlador().buscar(); }
    void imprimir_registro(const QString& formato) { controlador().imprimir_registro(formato); }
    void salir() { controlador().salir(); }
    void habilita_todo() { controlador().habilitar_controles(); }
    void deshabilita_todo() { controlador().deshabilitar_controles(); }

private:
    Configuracion configuracion_;
    QString nombreDocumento_;
};
