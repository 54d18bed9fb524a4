#pragma once
// The busy cursor around a run, on every path out of it.

#include "app/core_host.h"

class BusyScope {
public:
    explicit BusyScope(CoreHost* host) : m_host(host) { m_host->BeginBusy(); }
    ~BusyScope() { m_host->EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CoreHost* m_host;
};
