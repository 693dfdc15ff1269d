#pragma once

// Registers the windows of the shell (company selector, company record, about box) in the window registry.
void RegistrarVentanasShell();

// The start routine: the splash, modal, then the main window. The caller then runs the event loop.
void Main();
