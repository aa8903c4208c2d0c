// SPDX-License-Identifier: MIT
#ifndef DOKVPROBE_H
#define DOKVPROBE_H

#include "DOKV.h"

// Reaches the component's private, pure checks, for tests and benchmarks.
class TDOKVProbe
{
public:
    static QString ExtrairDigitos(const QString &s) { return TDOKV::ExtrairDigitos(s); }
    static bool ValidarCPF(const QString &d) { return TDOKV::ValidarCPF(d); }
    static bool ValidarCNPJ(const QString &d) { return TDOKV::ValidarCNPJ(d); }
    static std::optional<bool> ValidarCNPJAlfanumerico(const QString &texto)
    {
        return TDOKV::ValidarCNPJAlfanumerico(texto);
    }
};

#endif // DOKVPROBE_H
