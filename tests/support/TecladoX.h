#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>
#include <Qt>

#include <atomic>
#include <vector>

// Keys sent through the X server of the test's display (the XTest extension), as a keyboard or a scanner sends them:
// the server stamps them, queues them for the window that has the keyboard and the program reads them from its
// connection, whatever it is doing meanwhile. Each call sends its keys as one batch, flushed once, and returns once
// the server has taken them all in: the keys of one call are stamped a few milliseconds apart at most, however
// loaded the machine is. A key sent by a later call comes after them. Only in tests/escritorio (an X display).
namespace teclado {

// Each character of `teclas` pressed and released in turn, "\r" as Return and "\t" as Tab, the server stamping each
// key `ritmo` milliseconds after the one before: a clerk's "N" and Return typed together (0), or a clerk's keys at a
// clerk's pace (a practised hand 150 to 200).
void Teclear(const QString& teclas, unsigned ritmo = 0);
// What a scanner sends after the characters of a code, as it is set up.
enum class Fin
{
    Intro,     // Return, the usual setting
    Tabulador, // Tab
    Nada       // nothing: the code ends where its keys stop
};
// A scanner's code: its characters and its end, the server stamping each key `ritmo` milliseconds after the one
// before (a few for a wired scanner, 50 to 100 for a wireless one). The call returns once the server has stamped them
// all, so that a slow scan takes its time here.
void Escanear(const QString& codigo, unsigned ritmo = 0, Fin fin = Fin::Intro);
// The same code sent and left on its way: the call returns at once, and the server stamps its keys at their pace while
// the program goes on (a scan that meets a box opening over the till). A later call's keys come after them.
void EmpezarEscaneo(const QString& codigo, unsigned ritmo = 0, Fin fin = Fin::Intro);
// One key with its modifiers, pressed and released: a clerk's key alone.
void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// Lets a clerk's pace go by: the next key sent is stamped well after the last one, beyond any scanner's pace a shop may
// set, however loaded the machine is (a load only widens the gap). For a clerk's key followed at once by a scan.
void PausaDePersona();
// Waits until the X server gives the keyboard to the top-level window `ventana` (its native id) or a window in it,
// as the window manager does once a box over it has gone: keys typed before then go to no window at all. For keys
// sent while the program waits, which cannot see the window system meanwhile. A minute at most: false then.
bool EsperarTeclado(unsigned long ventana);
// Whether the X server gives the keyboard to `ventana` or a window in it now: for a test that waits on it while the
// program goes on (a window the window manager gives the keyboard through the program, which must be running).
bool TieneTeclado(unsigned long ventana);

// Sets the keyboard layout of the test's display (setxkbmap): "es", a Spanish keyboard, whose "#", "@" and "~" come
// with AltGr. The keys sent after it are the new layout's, and reach the program after it has read the new layout.
void PonerDistribucion(const char* distribucion);

// Gives the keyboard to top-level window `ventana` (its native id), as a window manager does: the keys sent next go to
// it, whatever the program makes of that.
void DarTeclado(unsigned long ventana);

// Asks the window manager to close top-level window `ventana` (its native id), as a click on its close box does: the
// program gets the window system's close request while it goes on with whatever it does.
void PedirCierre(unsigned long ventana);
// A click of the left button at `x`, `y` on the screen, as the mouse sends it.
void Clic(int x, int y);

// The stamps the X server gave the keys pressed (modifiers left out) that reached this program since empezar(): what
// a test reads to know whether a batch it sent at a pace came at that pace. The server keeps the pace when it is given
// the time to: on a loaded machine it may stamp a key late, and keys that came further apart than a scanner's pace
// are a clerk's to the program, rightly; a test of what a scanner's run does sends it again then. Made after the
// program's own filters of the window system's events (the till's reader of the keys Qt drops), which come after it.
class Sellos : public QAbstractNativeEventFilter
{
public:
    Sellos();
    ~Sellos() override;
    Sellos(const Sellos&) = delete;
    Sellos& operator=(const Sellos&) = delete;

    // From now on: callable from any thread (the wait of a statement that meets a lock).
    void empezar() { grabando_ = true; }
    // How many keys came since empezar().
    size_t cuantas() const { return sellos_.size(); }
    // Whether the `n` from the `desde`-th on (0 the first) came each within `ritmo` milliseconds of the one before, as
    // the till reads a code's pace.
    bool aRitmo(size_t n, unsigned ritmo, size_t desde = 0) const;
    // The gaps between them in milliseconds, for a test's log: "5 6 130 5".
    QString huecos() const;

    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;

private:
    std::atomic<bool> grabando_{false};
    std::vector<quint32> sellos_;
    std::vector<unsigned char> modificadores_; // the keycodes of the modifiers
};

} // namespace teclado
