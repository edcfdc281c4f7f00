// Writes the symbol document at the given path and prints what zbarimg is to read from its
// label, one line a symbol. Like any host without Qt of its own, it lets the library's
// start-up bring up what drawing needs.
#include "../TestDocuments.h"
#include "imageserver/ServerMain.h"
#include "platform/ProgramFolder.h"
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeSymbolDocument DOCUMENT\n");
        return 2;
    }
    SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
    if (!EnterApartment() || !SaveSymbolDocument(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "MakeSymbolDocument: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("EAN-13:%s\nQR-Code:%s\n", qPrintable(kSymbolJAN), qPrintable(kSymbolQR));
    return 0;
}
