#include "docmodel/MMain.h"
#include "docmodel/ShowMsg.h"
#include <QApplication>

namespace {

// Stands in for the main window until the editor is built: it only says so.
void DispMainWindow(const std::optional<QString>&)
{
    ShowMsg(QStringLiteral("Tovane2: the document engine is being built; the editor window is not built yet."), 64);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (Main(DispMainWindow))
        ReleaseSharedState();
    return 0;
}
