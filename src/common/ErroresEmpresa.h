#pragma once

class ErrorJurn;

// How the company-file routines that go on after a failure (the schema upgrades) report it: the common error
// message with an empty place.
void InformarErrorEmpresa(const ErrorJurn& error);
