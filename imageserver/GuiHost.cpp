#include "imageserver/GuiHost.h"
#include <QGuiApplication>
#include <future>
#include <mutex>
#include <thread>

namespace {

// Qt keeps references to these for the application's lifetime, which is the process's.
int g_argc = 3;
char g_arg0[] = "Tovane2DocLib";
char g_arg1[] = "-platform";
char g_arg2[] = "offscreen";
char* g_argv[] = {g_arg0, g_arg1, g_arg2, nullptr};

void StartOwnApplication()
{
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    // The application is never deleted: rendering threads may use fonts until the process ends.
    std::thread([started = std::move(started)]() mutable {
        auto* app = new QGuiApplication(g_argc, g_argv);
        started.set_value();
        app->exec();
    }).detach();
    ready.wait();
}

} // namespace

bool EnsureGuiApplication()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!QCoreApplication::instance())
            StartOwnApplication();
    });
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
