/*
 * Drives the window that sets up the ticket printer and the cash drawer, and checks what its
 * controls show, what ends up in the settings and which bytes reach a port. Opening reads the
 * settings and closing writes them, so a test stores its values, calls abrir, works the controls
 * by object name, closes and reads the keys back. The two test buttons save as well, without
 * closing. Settings outlive a window inside one test, which lets some tests open it several times.
 * Message boxes take answers queued beforehand, so an answer has to be queued before the step that
 * shows the box.
 */
#include "printing/ui/frmOpcionesTPV.h"
#include "common/RegistroVentanas.h"
#include "printing/Cajon.h"
#include "printing/EntornoTPV.h"
#include "printing/TrabajoTicket.h"
#include "printing/ui/VentanasImpresion.h"
#include "support/EmpresaPrueba.h"
#include "support/FicheroOcupado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The expected and stored lists in the tests pair with these keys by index, so the order matters:
// entries 9 to 17, from TicketInicioDatos to TicketQuitaSubrayado, match fields 55 to 63 of the
// window. A key added in the middle shifts each pair after it, and the loops over the lists count
// to 26 by hand.
const char* const kClaves[] = {"TicketModelo",       "TicketNumeroColumnas",  "FormatoImpresora1",
                               "ImprimirTickets",    "TicketPuerto",          "TicketVelocidadPuerto",
                               "TicketParadaPuerto", "TicketDatosPuerto",     "TicketParidadPuerto",
                               "TicketInicioDatos",  "TicketFinDatos",        "TicketCortePapel",
                               "TicketActivaGrande", "TicketQuitaGrande",     "TicketActivaColor",
                               "TicketQuitaColor",   "TicketActivaSubrayado", "TicketQuitaSubrayado",
                               "ModeloCajon",        "AbrirTickets",          "Texto",
                               "PuertoCajon",        "VelocidadPuerto",       "ParadaPuerto",
                               "DatosPuerto",        "ParidadPuerto"};

// Owns the window under test and finds its controls by object name, so the tests depend on the
// names and numbers of the controls and not on members of the window.
class frmOpcionesTPVTest : public EntornoTPV
{
protected:
    // The new window is built first and the assignment then destroys the previous one, so pointers
    // to controls of an earlier window are dead after this call. Settings that a test wants shown
    // must be stored before it.
    void abrir()
    {
        ventana = std::make_unique<frmOpcionesTPV>();
        ventana->show();
    }
    // findChild looks through the whole tree of children and matches the type as well as the name,
    // so a control of another type under the same name counts as missing. The check reports the
    // name but does not end the test; the caller gets null.
    template <class T> T* control(const QString& nombre)
    {
        T* c = ventana->findChild<T*>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }
    QComboBox* lista(const char* nombre) { return control<QComboBox>(QString::fromLatin1(nombre)); }
    // Numbers used below: 40 is the drawer's opening sequence, 41 to 44 its serial parameters, 50
    // the columns of the ticket, 51 to 54 the printer's serial parameters, and 55 to 63 its
    // control sequences.
    QLineEdit* bdCampo(int i) { return control<QLineEdit>(QStringLiteral("bdCampo_%1").arg(i)); }
    QLabel* etiCampo(int i) { return control<QLabel>(QStringLiteral("etiCampo_%1").arg(i)); }
    // The fallback text tells a key that was not written from one written empty. Several keys are
    // expected to hold the empty text, so an empty fallback would hide a missing write.
    static QString guardada(const char* clave) { return settings::GetSetting(kSeccionTPV, clave, "<sin valor>"); }
    // Picks an entry through setCurrentIndex, which signals a change just when the index differs.
    // Choosing the entry already on show therefore does not make the window fill anything in.
    void elegir(const char* nombreLista, const QString& texto)
    {
        QComboBox* l = lista(nombreLista);
        const int i = l->findText(texto);
        // findText gives -1 for a text the list lacks. The assertion returns from this helper
        // alone, so the test goes on with the former choice.
        ASSERT_GE(i, 0) << texto.toStdString();
        l->setCurrentIndex(i);
    }

    std::unique_ptr<frmOpcionesTPV> ventana;
};

} // namespace

TEST_F(frmOpcionesTPVTest, WithNothingStoredItShowsTheDefaultsAndClosingWritesAllKeys)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), "Dipositivos");
    EXPECT_EQ(lista("comTicketModelo")->currentText(), "Epson TM-U200");
    EXPECT_EQ(lista("comTicketModelo")->count(), 8 + 2); // the models and the two installed printers
    // The ten entries have indexes 0 to 9, so this is the last one: the second installed printer,
    // listed after the eight models.
    EXPECT_EQ(lista("comTicketModelo")->itemText(9), "[Windows]. Tiquetera en USB001");
    EXPECT_EQ(lista("comTicketPuerto")->currentText(), "LPT1");
    EXPECT_EQ(lista("comImprimirTickets")->currentText(), "Si");
    EXPECT_EQ(lista("comModelo")->currentText(), "Impresora Epson");
    EXPECT_EQ(lista("comPuerto")->currentText(), "LPT1");
    EXPECT_EQ(lista("comFormato1")->count(), 0); // no company open
    EXPECT_FALSE(control<QCheckBox>("chkAbrirTickets")->isChecked());
    // the models shown are applied: their sequences stand for the keys not stored yet
    const struct
    {
        int campo;
        const char* texto;
    } campos[] = {{50, "40"},        {51, "9600"},     {52, "1"},  {53, "8"}, {54, "N"},
                  {41, "9600"},      {42, "1"},        {43, "8"},  {44, "N"}, {40, "27,112,48,55,121"},
                  {55, "27,116,16"}, {58, "27,33,49"}, {57, ""},   {63, "27,33,01"}};
    for (const auto& c : campos)
        EXPECT_EQ(bdCampo(c.campo)->text(), c.texto) << c.campo;
    // The window itself is asked, since QApplication names a focus widget only while one of the
    // program's windows is active, and this test activates none.
    EXPECT_EQ(ventana->focusWidget(), lista("comTicketModelo"));
    // a parallel port: the serial fields are locked
    for (int i = 51; i <= 54; ++i)
        EXPECT_FALSE(bdCampo(i)->isEnabled()) << i;
    // The drawer has its own port list, also on LPT1 here, so its four serial fields are locked by
    // a choice separate from the printer's.
    for (int i = 41; i <= 44; ++i)
        EXPECT_FALSE(bdCampo(i)->isEnabled()) << i;

    ventana->close();
    // Same order as kClaves. The third value, the ticket format, is empty because that list has no
    // entries, yet its key must still be written: guardada would otherwise return its fallback
    // text.
    const QStringList esperado = {"Epson TM-U200",
                                  "40",
                                  "",
                                  "Si",
                                  "LPT1",
                                  "9600",
                                  "1",
                                  "8",
                                  "N",
                                  "27,116,16",
                                  "",
                                  "",
                                  "27,33,49",
                                  "27,33,1",
                                  "27,114,1",
                                  "27,114,0",
                                  "27,33,129",
                                  "27,33,01",
                                  "Impresora Epson",
                                  "No",
                                  "27,112,48,55,121",
                                  "LPT1",
                                  "9600",
                                  "1",
                                  "8",
                                  "N"};
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(guardada(kClaves[i]), esperado[i]) << kClaves[i];
}

TEST_F(frmOpcionesTPVTest, StoredValuesAreShownAndWrittenBackAsShown)
{
    // Many of these differ from what the stored models would fill in. The printer model brings
    // "13" as its start sequence and COM 1 as its port, but "27,64" and "COM 2" are stored. If
    // opening applied the model over the stored values, the checks on fields 55 and on the port
    // would fail.
    const QStringList guardados = {"BPM",       "32", "",       "Preguntar", "COM 2", "19200", "2", "7", "E",
                                   "27,64",     "3",  "27,105", "14",        "15",    "19",    "",  "",  "",
                                   "Serie IGT", "Si", "127",    "COM 3",     "4800",  "1",     "8", "O"};
    for (int i = 0; i < 26; ++i)
        opcion(kClaves[i], guardados[i]);
    abrir();
    EXPECT_EQ(lista("comTicketModelo")->currentText(), "BPM");
    EXPECT_EQ(lista("comTicketPuerto")->currentText(), "COM 2");
    EXPECT_EQ(bdCampo(51)->text(), "19200");
    EXPECT_EQ(bdCampo(55)->text(), "27,64");
    EXPECT_EQ(bdCampo(56)->text(), "3");
    // Both stored ports are serial, COM 2 and COM 3, so the port rule must run on opening too, not
    // just when the user picks a port.
    EXPECT_TRUE(bdCampo(51)->isEnabled());
    EXPECT_TRUE(bdCampo(41)->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("chkAbrirTickets")->isChecked());
    ventana->close();
    // Nothing was edited, so an open and close round has to leave all 26 values as they were, the
    // empty ones included.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(guardada(kClaves[i]), guardados[i]) << kClaves[i];
}

// The ticket formats of the company cannot be read as the window opens (the file busy in another copy): said once,
// and the format stored stays chosen, so that closing the window does not write it away.
TEST_F(frmOpcionesTPVTest, AFormatListThatMeetsTheLockKeepsTheStoredFormat)
{
    EmpresaPrueba empresa;
    // The list shows a format as its code, " - " and its description, so this row gives "97 -
    // Ticket 80 mm", the same text that is stored under FormatoImpresora1 below.
    empresa.insertar("Formatos Impresion Documentos",
                     {{"Codigo", int32_t(97)}, {"Descripcion", "Ticket 80 mm"}, {"Fichero", "Tickets de Venta"}});
    opcion("FormatoImpresora1", "97 - Ticket 80 mm");
    // Queued before opening, because the message about the busy file comes up while the window is
    // being built.
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    {
        // The lock lasts for this block, which holds just the opening. The count of 1 proves that
        // the read really met the lock; without it the test would also pass on a list read
        // normally.
        const auto bloqueo = BloqueoEn(empresa, "FROM [Formatos Impresion Documentos]");
        abrir();
        EXPECT_EQ(bloqueo->bloqueadas(), 1);
    }
    DichoOcupado();
    EXPECT_EQ(lista("comFormato1")->currentText(), "97 - Ticket 80 mm");
    ventana->close();
    EXPECT_EQ(guardada("FormatoImpresora1"), "97 - Ticket 80 mm");
}

// A model stored keeps the sequences stored with it, an emptied one included; a drawer code left empty, which
// opens no drawer, is the stored model's own.
TEST_F(frmOpcionesTPVTest, AStoredModelKeepsItsSequencesAndAnEmptyDrawerCodeTakesTheModels)
{
    // The first two cases store an empty drawer code and expect the sequence of the drawer model;
    // the third stores "27,112,49" and keeps it, although its model's own code is "127".
    const struct
    {
        const char* modeloCajon;
        const char* texto;
        const char* mostrado;
    } casos[] = {{"Serie PosElite", "", "27,112,0,60,240"},
                 {"Impresora Epson", "", "27,112,48,55,121"},
                 {"Serie IGT", "27,112,49", "27,112,49"}};
    for (const auto& c : casos) {
        opcion("TicketModelo", "Epson TM-U300");
        // This model has "27,105" as its own cut sequence, so an empty field 57 after opening
        // shows that the stored empty text won.
        opcion("TicketCortePapel", "");
        opcion("ModeloCajon", c.modeloCajon);
        opcion("Texto", c.texto);
        opcion("PuertoCajon", "COM 4");
        abrir();
        EXPECT_EQ(bdCampo(57)->text(), "") << c.modeloCajon;
        // TicketInicioDatos is not stored on the first pass, and the field still stays empty: a
        // model's sequences stand in for missing keys just when the model itself is not stored. On
        // later passes the key exists, written empty by the previous close.
        EXPECT_EQ(bdCampo(55)->text(), "") << c.modeloCajon;
        EXPECT_EQ(bdCampo(40)->text(), c.mostrado) << c.modeloCajon;
        // Filling in the drawer code must not bring the model's port along: none of the three
        // drawer models has COM 4 as its own.
        EXPECT_EQ(lista("comPuerto")->currentText(), "COM 4") << c.modeloCajon;
        ventana->close();
        EXPECT_EQ(guardada("Texto"), c.mostrado) << c.modeloCajon;
    }
}

// What the window writes the first time it is closed drives a printer and a drawer left at their factory
// settings: the drawer gets its pulse with both timing bytes, and the ticket text its code page first.
TEST_F(frmOpcionesTPVTest, TheDefaultsShownOpenTheDrawerAndPrintAccentsRight)
{
    Pty& lpt1 = puerto("LPT1");
    abrir();
    ventana->close();
    AbrirCajon();
    // The stored "27,112,48,55,121" becomes the bytes 1B 70 30 37 79, where 70 is 'p' and 30 is
    // '0'. With the carriage return and line feed sent after them that makes the 7 bytes read.
    EXPECT_EQ(lpt1.leer(7), QByteArray("\x1bp0\x37\x79\r\n"));
    {
        tpv::TrabajoTicket t(tpv::DestinoImpresoraTickets(), tpv::TrabajoTicket::Fallos::Lanzar);
        t.Linea(QString::fromUtf8("Ración ibérica"));
        t.Terminar();
    }
    // 19 bytes: three for "27,116,16", fourteen for the text and two for the line end. The
    // accented letters leave as one byte each, F3 and E9, and not as the two bytes they take in
    // UTF-8.
    EXPECT_EQ(lpt1.leer(19), QByteArray("\x1bt\x10Raci\xf3n ib\xe9rica\r\n"));
    EXPECT_EQ(dlg::Respuestas::textos(), QStringList());
}

TEST_F(frmOpcionesTPVTest, ValuesTheListsDoNotOfferAreReplacedOnClosing)
{
    // This names a system printer that is not among the two installed ones. The other values below
    // are likewise absent from their lists, and each list falls back to its own default.
    opcion("TicketModelo", "[Windows]. Retirada en LPT2:");
    opcion("PuertoCajon", "Impresora");
    opcion("TicketPuerto", "COM 9");
    opcion("ImprimirTickets", "Quizá");
    opcion("ModeloCajon", "Cajón de otro");
    abrir();
    EXPECT_EQ(lista("comTicketModelo")->currentText(), "Epson TM-U200");
    EXPECT_EQ(lista("comPuerto")->currentText(), "LPT1");
    EXPECT_EQ(lista("comTicketPuerto")->currentText(), "LPT1");
    EXPECT_EQ(lista("comImprimirTickets")->currentText(), "Si");
    EXPECT_EQ(lista("comModelo")->currentText(), "Impresora Epson");
    // emptied fields write their defaults, an emptied sequence the empty text
    bdCampo(50)->clear();
    bdCampo(52)->clear();
    bdCampo(44)->clear();
    // Field 57 starts empty with the default model, so it is filled first; otherwise clearing it
    // would change nothing and the test would not cover an emptied sequence.
    bdCampo(57)->setText("27,105");
    bdCampo(57)->clear();
    ventana->close();
    EXPECT_EQ(guardada("TicketModelo"), "Epson TM-U200");
    EXPECT_EQ(guardada("PuertoCajon"), "LPT1");
    EXPECT_EQ(guardada("TicketPuerto"), "LPT1");
    EXPECT_EQ(guardada("ModeloCajon"), "Impresora Epson");
    EXPECT_EQ(guardada("TicketNumeroColumnas"), "40");
    EXPECT_EQ(guardada("TicketParadaPuerto"), "1");
    EXPECT_EQ(guardada("ParidadPuerto"), "N");
    EXPECT_EQ(guardada("TicketCortePapel"), "");
}

TEST_F(frmOpcionesTPVTest, ChoosingAPrinterModelFillsItsPortAndSequences)
{
    abrir();
    // Differs from the default 9600, so a model choice that reset the serial parameters would show
    // up in the loop.
    bdCampo(51)->setText("19200"); // the serial parameters are no part of a model
    const struct
    {
        const char* modelo;
        const char* puerto;
        QStringList codigos; // 55 to 63
    } casos[] = {
        {"Epson TM-U300",
         "LPT1",
         {"27,116,16", "", "27,105", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "27,33,129", "27,33,01"}},
        {"BPM", "COM 1", {"13", "", "", "14", "15", "19", "", "", ""}},
        {"PosElite", "COM 1", {"27,64,27,116,16", "", "27,105", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "", ""}},
        {"Personalizado", "LPT1", {"27,116,16", "", "", "27,33,49", "27,33,1", "27,114,1", "27,114,0", "27,33,129", "27,33,01"}},
    };
    // The models are chosen one after another in the same window, so each must also empty the
    // sequences it lacks. The second model has no cut sequence, and the "27,105" left by the first
    // has to go.
    for (const auto& c : casos) {
        elegir("comTicketModelo", c.modelo);
        EXPECT_EQ(lista("comTicketPuerto")->currentText(), c.puerto) << c.modelo;
        EXPECT_EQ(bdCampo(50)->text(), "40");
        QStringList codigos;
        for (int i = 55; i <= 63; ++i)
            codigos << bdCampo(i)->text();
        EXPECT_EQ(codigos, c.codigos) << c.modelo;
        EXPECT_EQ(bdCampo(51)->text(), "19200");
        // The serial fields follow the port that the model brings: unlocked for COM 1 and locked
        // again when the last model goes back to LPT1.
        EXPECT_EQ(bdCampo(51)->isEnabled(), QString(c.puerto).startsWith("COM")) << c.modelo;
    }

    // a printer of the system locks the port and the codes, keeping what they hold
    elegir("comTicketModelo", "[Windows]. Tiquetera en USB001");
    // isEnabled is also false for a control inside a disabled frame, so this list covers the
    // frames and the controls and labels that go with them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             control<QGroupBox>("frameComTicket"), control<QGroupBox>("frameTicket"), lista("comTicketPuerto"),
             bdCampo(51), bdCampo(55), bdCampo(63), etiCampo(33), etiCampo(29)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Still the value that the last model of the loop put there. A system printer has no sequences
    // to fill in, and must not clear the ones on show.
    EXPECT_EQ(bdCampo(58)->text(), "27,33,49");
    // Going back to a model with a serial port has to lift both locks: the one on the frames and
    // the one on the serial fields.
    elegir("comTicketModelo", "BPM");
    EXPECT_TRUE(control<QGroupBox>("frameTicket")->isEnabled());
    EXPECT_TRUE(bdCampo(55)->isEnabled());
    EXPECT_TRUE(bdCampo(51)->isEnabled());

    // the port rule of each device
    elegir("comTicketPuerto", "LPT2");
    EXPECT_FALSE(bdCampo(53)->isEnabled());
    EXPECT_FALSE(etiCampo(53)->isEnabled());
    elegir("comTicketPuerto", "COM 6");
    EXPECT_TRUE(bdCampo(53)->isEnabled());
    // The drawer's port list governs fields 41 to 44, while the printer's governs 51 to 54; the
    // printer's stays on COM 6 during these steps.
    elegir("comPuerto", "COM 4");
    EXPECT_TRUE(bdCampo(41)->isEnabled());
    elegir("comPuerto", "LPT1");
    EXPECT_FALSE(bdCampo(41)->isEnabled());
    EXPECT_FALSE(etiCampo(41)->isEnabled());
}

TEST_F(frmOpcionesTPVTest, ChoosingADrawerModelFillsItsPortAndOpeningSequence)
{
    abrir();
    bdCampo(41)->setText("2400");
    // The last model is the one shown on opening, so it counts as a change only after another has
    // been chosen. Placed first, elegir would select the current index and nothing would be filled
    // in.
    const struct
    {
        const char* modelo;
        const char* puerto;
        const char* texto;
    } casos[] = {{"Serie Epson", "COM 1", "27,112,48,55,121"},
                 {"Impresora Samsung", "LPT1", "27,112,0,10,100"},
                 {"Serie Samsung", "COM 1", "0,0,0,0,0,0,0,0,0,0"},
                 {"BPM (Gigant Line)", "COM 1", "27,81,48"},
                 {"IBM", "COM 1", "28,30,30,30,30"},
                 {"Serie IGT", "COM 1", "127"},
                 {"Serie PosElite", "COM 1", "27,112,0,60,240"},
                 {"Personalizado", "LPT1", "27,112,48,55,121"},
                 {"Impresora Epson", "LPT1", "27,112,48,55,121"}};
    for (const auto& c : casos) {
        elegir("comModelo", c.modelo);
        EXPECT_EQ(lista("comPuerto")->currentText(), c.puerto) << c.modelo;
        EXPECT_EQ(bdCampo(40)->text(), c.texto) << c.modelo;
        EXPECT_EQ(bdCampo(41)->text(), "2400");
    }
}

TEST_F(frmOpcionesTPVTest, KeysMoveTheFocusAndNumericFieldsTakeDigitsOnly)
{
    abrir();
    // Keyboard focus as QApplication reports it needs an active window, and the events of the
    // activation and of setFocus have to be processed before the first key is sent to the focused
    // control.
    ventana->activateWindow();
    lista("comTicketModelo")->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), lista("comFormato1"));
    // The walk is model, format, whether to print tickets, then field 50. Two Returns lead from
    // the format list to the field, and one Escape leads back to the list in between.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(50));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), lista("comImprimirTickets"));
    EXPECT_TRUE(ventana->isVisible()); // Esc does not close the window

    // the code frame is walked down its left column, then down its right one
    bdCampo(59)->setFocus();
    QTest::keyClick(bdCampo(59), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(60));

    elegir("comTicketPuerto", "COM 1"); // the serial fields take keys on a serial port only
    elegir("comPuerto", "COM 1");
    for (int i : {50, 51, 52, 53, 41, 42, 43}) {
        QLineEdit* e = bdCampo(i);
        e->clear();
        // The letter, the sign, the comma and the space are dropped, which leaves "123". Backspace
        // then makes it "12", so the filter must let editing keys through.
        QTest::keyClicks(e, "1a2-,3 ");
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), "12") << i;
    }
    // Parity is a letter and the sequences need commas, so these four fields are left out of the
    // digit rule.
    for (int i : {54, 44, 55, 40}) {
        QLineEdit* e = bdCampo(i);
        e->clear();
        QTest::keyClicks(e, "E,1");
        EXPECT_EQ(e->text(), "E,1") << i;
    }
    // entering a text box selects its text
    bdCampo(55)->setText("27,64");
    bdCampo(56)->setFocus();
    QTest::keyClick(bdCampo(56), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), bdCampo(55));
    EXPECT_EQ(bdCampo(55)->selectedText(), "27,64");
}

TEST_F(frmOpcionesTPVTest, TheTestButtonsSaveFirstAndUseTheValuesShown)
{
    Pty& com2 = puerto("COM 2");
    abrir();
    // The model goes first because choosing it overwrites the port and the code. The port and the
    // sequence set afterwards differ from what it fills in, so the bytes show that the values on
    // screen were used.
    elegir("comModelo", "Serie Epson");
    elegir("comPuerto", "COM 2");
    bdCampo(40)->setText("27,112,49");
    QTest::mouseClick(control<QPushButton>("btnProbar"), Qt::LeftButton);
    EXPECT_EQ(com2.leer(3), QByteArray("\x1bp1"));
    EXPECT_EQ(guardada("Texto"), "27,112,49");
    EXPECT_EQ(guardada("PuertoCajon"), "COM 2");
    EXPECT_EQ(guardada("TicketModelo"), "Epson TM-U200"); // every key, not only the drawer's

    // a failing test shows the common error message and the window goes on
    ports::CambiarRutaDispositivo("COM 3", carpeta.filePath("no-existe"));
    elegir("comTicketModelo", "BPM");
    elegir("comTicketPuerto", "COM 3");
    dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
    QTest::mouseClick(control<QPushButton>("btnProbarImpresora"), Qt::LeftButton);
    // The messages add up over the test, so one message also means that the drawer test above
    // showed none.
    ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
    EXPECT_TRUE(dlg::Respuestas::textos().front().startsWith("Se ha producido el error nº 8002.\n"));
    // The port is stored although the test print failed, which places the save before the
    // printing.
    EXPECT_EQ(guardada("TicketPuerto"), "COM 3");
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(frmOpcionesTPVTest, EachPortShowsItsDeviceAndTakesAnotherOnlyWhenItIsADevice)
{
    Pty antes, ahora;
    ports::CambiarRutaDispositivo("LPT1", antes.ruta());
    const QString fichero = carpeta.filePath("datos.txt");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no se toca");
    }
    const QString falta = carpeta.filePath("no-existe");
    abrir();
    ventana->activateWindow();
    // Return in the device box has to leave the focus there after a refusal, and that can be
    // checked through QApplication only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    QComboBox* impresora = lista("comDispositivoTicket");
    QComboBox* cajon = lista("comDispositivoCajon");
    EXPECT_EQ(impresora->currentText(), antes.ruta()); // LPT1, as stored
    // Printer and drawer both start on LPT1, and the device belongs to the port, so both boxes
    // show the same path.
    EXPECT_EQ(cajon->currentText(), antes.ruta());
    elegir("comTicketPuerto", "COM 2");
    EXPECT_EQ(impresora->currentText(), "/dev/ttyS1"); // the default of a port with nothing stored

    // what is no device is refused with a message, kept in the box for mending, and never created or changed
    elegir("comTicketPuerto", "LPT1");
    // An ordinary file, a path that does not exist and a folder: three ways of not being a device.
    for (const QString& malo : {fichero, falta, carpeta.path()}) {
        SCOPED_TRACE(malo.toStdString());
        impresora->setFocus();
        impresora->setEditText(malo);
        dlg::Respuestas::encolar(dlg::Respuesta::Aceptar);
        QTest::keyClick(impresora->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(dlg::Respuestas::textos().size(), 1);
        EXPECT_TRUE(dlg::Respuestas::textos()[0].contains(malo)) << dlg::Respuestas::textos()[0].toStdString();
        EXPECT_EQ(dlg::Respuestas::mostrados()[0].titulo, "Dipositivos");
        EXPECT_EQ(impresora->currentText(), malo);
        EXPECT_EQ(QApplication::focusWidget(), impresora);
        // Clears the recorded message, so that the next pass again counts exactly one.
        dlg::Respuestas::limpiar();
    }
    EXPECT_FALSE(QFileInfo::exists(falta));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("no se toca"));

    // a device is taken, shown on the drawer's tab for the same port, and kept when the window closes
    impresora->setEditText(ahora.ruta());
    QTest::keyClick(impresora->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(dlg::Respuestas::mostrados().isEmpty());
    EXPECT_EQ(cajon->currentText(), ahora.ruta());
    EXPECT_EQ(ports::RutaDispositivo("LPT1"), antes.ruta()) << "nothing is kept before saving";
    ventana->close();
    EXPECT_EQ(ports::RutaDispositivo("LPT1"), ahora.ruta());
    // Saving one port must leave the others on their defaults, which count from zero: LPT1 is
    // /dev/lp0 and LPT2 is /dev/lp1.
    EXPECT_EQ(ports::RutaDispositivo("LPT2"), "/dev/lp1");

    // the drawer test opens the drawer on the device chosen
    abrir();
    elegir("comPuerto", "LPT1");
    // The code is decimal, so "65" goes out as the letter A, followed by the line end as on LPT1
    // before.
    bdCampo(40)->setText("65");
    QTest::mouseClick(control<QPushButton>("btnProbar"), Qt::LeftButton);
    EXPECT_EQ(ahora.leer(3), QByteArray("A\r\n"));

    // an emptied box goes back to the port's default
    cajon = lista("comDispositivoCajon");
    cajon->setFocus();
    cajon->setEditText("");
    QTest::keyClick(cajon->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(cajon->currentText(), "/dev/lp0");
    ventana->close();
    EXPECT_EQ(ports::RutaDispositivo("LPT1"), "/dev/lp0");
}

TEST_F(frmOpcionesTPVTest, TheWindowIsRegisteredByItsClassName)
{
    // The registry is shared by the whole program. Emptying it first makes the check depend on the
    // call below, and emptying it at the end leaves nothing behind for other tests.
    ventanas::OlvidarRegistros();
    RegistrarVentanasImpresion();
    EXPECT_TRUE(ventanas::Registrada("frmOpcionesTPV"));
    QWidget* w = ventanas::Crear("frmOpcionesTPV");
    // The cast gives null both for a null window and for one of another class. The window has no
    // parent here, so the test deletes it.
    ASSERT_NE(qobject_cast<frmOpcionesTPV*>(w), nullptr);
    delete w;
    ventanas::OlvidarRegistros();
}
