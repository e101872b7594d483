#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AudioBackend.h"
#include "Display.h"
#include "HostLoop.h"
#include "InputDevices.h"
#include "PlatformSession.h"
#include "Renderer.h"
#include "SettingsStore.h"

class EventLog;

// The platform parts an Engine runs on, chosen by whoever builds it: the
// desktop window, a headless run or a phone host (see platform/). The Engine
// takes them all over; members are destroyed bottom-up after the scenes, the
// session last.
struct EngineBackends {
    std::unique_ptr<PlatformSession> session;  // may be null
    std::unique_ptr<Renderer> renderer;
    Display* display = nullptr;                // shows the renderer's frames
    std::unique_ptr<AudioBackend> audio;
    std::string dataDir;                       // the folder the store lives in
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<InputDevices> devices;     // null: the host calls the engine
    std::unique_ptr<HostLoop> loop;            // null: the host drives frames
    // Installs a host bridge that answers the host's class when no JavaVM
    // exists (the desktop's), given the event log and a quit request; it is
    // uninstalled by calling what it returns. Null: none.
    std::function<std::function<void()>(EventLog&, std::function<void()> quit)> hostBridge;
    // Headless frames are drawn only for screenshots.
    bool drawsEveryFrame = true;
};
