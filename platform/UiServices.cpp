#include "platform/UiServices.h"

#include "platform/QtUiServices.h"

namespace {
UiServices* g_services = nullptr;
}

UiServices& uiServices()
{
    if (g_services)
        return *g_services;
    static QtUiServices defaultServices;
    return defaultServices;
}

void setUiServices(UiServices* services)
{
    g_services = services;
}
