#include "dialogs/FSplash.h"
#include "docmodel/MMain.h"
#include "docmodel/ProcessState.h"
#include "editor/FMain.h"
#include "platform/ApplicationSetup.h"
#include <QApplication>
#include <memory>

namespace {

// The pointer the program asks for is shown over all its windows.
void ShowMousePointer(std::int32_t nCursor)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    switch (nCursor) {
    case vbHourglass:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case vbCrosshair:
        QApplication::setOverrideCursor(Qt::CrossCursor);
        break;
    case vbSizeAll:
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
        break;
    default:
        break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication();
    SetMousePointerHandler(ShowMousePointer);
    std::unique_ptr<FMain> window;
    const bool bStarted = Main([&window] { FSplash::Disp([&window] { window = std::make_unique<FMain>(); }); },
                               [&window](const std::optional<QString>& strPath) {
                                   window->Disp(strPath.value_or(QString()));
                               });
    // The window's unload handler releases what Main built; the program ends with the window.
    if (bStarted && window && window->isVisible())
        app.exec();
    return 0;
}
