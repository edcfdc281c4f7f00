// Opens any bytes as a document file. The first byte chooses the header's version (odd: the
// first release's layout, even: the current one) and the rest is the body. Whatever the
// body holds, opening must either succeed or fail with the corrupt-file message, never
// crash, hang or touch memory it does not own. A document that opens is drawn, saved and
// opened again: every file the program writes must read back.
#include "FuzzSupport.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FileHeader.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes;
    WriteFileHeader(bytes, false);
    if (data[0] & 1)
        bytes[20] = 0, bytes[22] = 1; // version &H10000
    bytes.append(FuzzBytes(data + 1, size - 1));
    const QString in = WriteFuzzFile(QStringLiteral("in.kvd"), bytes);

    CPlaxDocument doc;
    if (!doc.OpenDocument(in)) {
        FuzzCheck(doc.ErrMsg() == CPlaxDocument::CorruptFileMessage());
        return 0;
    }
    DrawSaveAndReopen(doc);
    return 0;
}
