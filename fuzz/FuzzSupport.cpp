/*
 * Sets up Qt once for the process and gives the target a temporary folder through which its inputs
 * and saved documents pass as files. The fuzzer's initialise call makes that folder, so the path
 * and file helpers work only after it. A check that fails ends in an abort, which the fuzzer
 * reports together with the input that led to it.
 */
#include "FuzzSupport.h"
#include "docmodel/CPlaxDocument.h"
#include "platform/Dc.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_dir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Must come before the application object, which reads it to choose its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about damaged pictures would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Not deleted, so that it lasts as long as the process.
    new QGuiApplication(*argc, *argv);
    // Files live in memory where the system offers it, so the fuzzer is not slowed by a disk.
    g_dir = std::make_unique<QTemporaryDir>(QDir(QStringLiteral("/dev/shm")).exists()
                                                ? QStringLiteral("/dev/shm/tovane2-fuzz-XXXXXX")
                                                : QDir::tempPath() + QStringLiteral("/tovane2-fuzz-XXXXXX"));
    if (!g_dir->isValid())
        std::abort();
    return 0;
}

QString FuzzPath(const QString& strName)
{
    return g_dir->filePath(strName);
}

QString WriteFuzzFile(const QString& strName, const QByteArray& bytes)
{
    const QString path = FuzzPath(strName);
    QFile file(path);
    // A short write aborts too, or the target would read a cut-off input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

std::unique_ptr<CPlaxDocument> DrawSaveAndReopen(CPlaxDocument& doc)
{
    QImage image(64, 64, QImage::Format_RGB32);
    Dc dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(12800, 12800);
    // 12800 units over 64 pixels make 200 units a pixel; the negative height makes y grow upwards.
    dc.SetViewportExt(64, -64);
    doc.Draw(dc, CSize{64, 64}, CRect2{-6400, 6400, 6400, -6400}, 0);
    const QString out = FuzzPath(QStringLiteral("out.kvd"));
    FuzzCheck(doc.SaveDocument(out));
    // A new document, so that its content comes from the file and not from doc.
    auto again = std::make_unique<CPlaxDocument>();
    FuzzCheck(again->OpenDocument(out));
    return again;
}

void FuzzCheck(bool bHolds, const char* file, int line)
{
    if (bHolds)
        return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    std::abort();
}
