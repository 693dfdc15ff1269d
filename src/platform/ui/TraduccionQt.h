#pragma once

// Qt's own texts in Spanish: the standard dialogs (files, printer, fonts, colours) and the context menus of the
// edit boxes ("&Deshacer", "&Copiar", "&Pegar") read Spanish, as the rest of the program does.
namespace dlg {

// Installs Qt's Spanish translation ("qtbase_es", from Qt's translations folder) on the application, whatever
// the system's language; called once at start-up, after the application object exists. Calling it again does
// nothing more. False when the translation is not installed on the machine (Debian's qt6-translations-l10n):
// Qt's texts then stay in English and nothing else changes.
bool InstalarTraduccionQt();

} // namespace dlg
