#pragma once

#include <QIcon>
#include <QString>

// The icon of a toolbar button of the record, document and list windows, by the button's key: "guardar",
// "cancelar", "añadir", "eliminar", "primero", "anterior", "siguiente", "ultimo", "actualizar", "buscar", "ver",
// "orden codigo", "orden nombre", "duplicar", "imprimir", "imprimir seleccion", "ayuda", "salir", and those of the
// list windows: "pantalla" (fill the list), "impresora", "archivo" (a text file), "fuente" and "seleccion" (print the
// selected rows). Every window takes its icons from here, so that one key looks the same everywhere. Each icon is
// dark or coloured enough to read as enabled beside its disabled form, which Qt draws pale: the style's own page and
// bin are drawn that pale even when enabled, so "añadir" and "eliminar" are drawn here. An unknown key gives the
// empty icon.
QIcon IconoBarra(const QString& clave);
