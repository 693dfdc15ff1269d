#pragma once

#include <QString>

class QLineEdit;

// The ways a clerk puts a text whole into a line box: the paste keys (Ctrl+V, Shift+Insert), the paste of the box's
// context menu and a drop.
enum class ViaPegado
{
    CtrlV,
    MayusInsertar,
    Menu,
    Soltar
};

inline constexpr ViaPegado kViasPegado[] = {ViaPegado::CtrlV, ViaPegado::MayusInsertar, ViaPegado::Menu,
                                            ViaPegado::Soltar};

const char* NombreVia(ViaPegado via);

// Puts `texto` into `caja` by `via`, as the clipboard's text (the paste ways, over the box's selection or at its
// caret) or as a text dragged from elsewhere (dropped at the end of the box's text), and processes the events it
// brings.
void PegarPor(QLineEdit* caja, const QString& texto, ViaPegado via);
