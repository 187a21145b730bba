#pragma once
// The number of the run-time error a statement raised, 0 when it ran through.

#include "host/errors.h"

template <class F>
int errorOf(F&& statement) {
    try {
        statement();
    } catch (const host::HostError& e) {
        return e.number();
    }
    return 0;
}
