// Opens any bytes as a document file. The first byte chooses the header's version (odd: the
// first release's layout, even: the current one) and the rest is the body. Whatever the
// body holds, opening must either succeed or fail with the corrupt-file message, never
// crash, hang or touch memory it does not own. A document that opens is drawn, saved and
// opened again: every file the program writes must read back.
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FileHeader.h"
#include "platform/Dc.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_dir;

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void DrawSmall(const CPlaxDocument& doc)
{
    QImage image(64, 64, QImage::Format_RGB32);
    Dc dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(12800, 12800);
    dc.SetViewportExt(64, -64);
    doc.Draw(dc, CSize{64, 64}, CRect2{-6400, 6400, 6400, -6400}, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    // Files live in memory where the system offers it, so the fuzzer is not slowed by a disk.
    g_dir = std::make_unique<QTemporaryDir>(QDir(QStringLiteral("/dev/shm")).exists()
                                                ? QStringLiteral("/dev/shm/tovane2-fuzz-XXXXXX")
                                                : QDir::tempPath() + QStringLiteral("/tovane2-fuzz-XXXXXX"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes;
    WriteFileHeader(bytes, false);
    if (data[0] & 1)
        bytes[20] = 0, bytes[22] = 1; // version &H10000
    bytes.append(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString in = g_dir->filePath(QStringLiteral("in.kvd"));
    if (!WriteFile(in, bytes))
        std::abort();

    CPlaxDocument doc;
    if (!doc.OpenDocument(in)) {
        if (doc.ErrMsg() != CPlaxDocument::CorruptFileMessage())
            std::abort();
        return 0;
    }
    DrawSmall(doc);
    const QString out = g_dir->filePath(QStringLiteral("out.kvd"));
    if (!doc.SaveDocument(out))
        std::abort();
    CPlaxDocument again;
    if (!again.OpenDocument(out))
        std::abort();
    return 0;
}
