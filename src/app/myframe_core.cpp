/*
 * Stores the app and host before InitScanner, which needs the host.
 */
#include "app/myframe_core.h"

MyFrameCore::MyFrameCore(Kiv5AppCore& app, CoreHost& host) : m_app(app), m_host(&host)
{
    InitScanner();
}

MyFrameCore::~MyFrameCore() = default;
