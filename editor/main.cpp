#include "docmodel/ShowMsg.h"
#include "docmodel/SystemCheck.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (!CheckSystem())
        return 0;
    ShowMsg(QStringLiteral("Tovane2: the document engine is being built; the editor window is not built yet."), 64);
    return 0;
}
