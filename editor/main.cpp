#include "docmodel/MMain.h"
#include "docmodel/ShowMsg.h"
#include <QApplication>

namespace {

// Stands in for the main window until the editor is built: it only says so.
void DispMainWindow(const std::optional<QString>&)
{
    ShowMsg(QStringLiteral("編集画面はまだ作られていません。"), 64);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (Main(DispMainWindow))
        ReleaseSharedState();
    return 0;
}
