#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("ペルカ２"),
                             QStringLiteral("Tovane2: the document engine is being built; the editor window is not built yet."));
    return 0;
}
