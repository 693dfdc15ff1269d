#pragma once

// Registers the windows of articles, families, tax types and the tariff chooser by class name.
void RegistrarVentanasArticulos();
