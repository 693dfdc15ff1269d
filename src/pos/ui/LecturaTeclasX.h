#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace cola {

// The key presses the X server sends to a top-level window, read from its events before Qt reads them: for the keys
// Qt drops, those sent to a window that a modal box blocks. A box is shown, and so blocks the window under it, some
// moments before the window manager gives it the keyboard: a scanner's keys sent meanwhile still go to the window
// under it, and Qt drops them. Each is read as Qt reads a key (its key, modifiers and text, from the keyboard's
// mapping on the server) with the server's stamp. Elsewhere (the offscreen platform) there are no such keys.
class LecturaTeclasX
{
public:
    // While it lives, each key press sent to top-level window `ventana` goes to the widget `destino` names as it comes
    // (Qt never reads it then), or, where it names none, to Qt as always.
    LecturaTeclasX(QWidget* ventana, std::function<QWidget*()> destino);
    ~LecturaTeclasX();
    LecturaTeclasX(const LecturaTeclasX&) = delete;
    LecturaTeclasX& operator=(const LecturaTeclasX&) = delete;

private:
    class Filtro;
    std::unique_ptr<Filtro> filtro_;
};

} // namespace cola
