#include "TestDocuments.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "platform/ProgramFolder.h"
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ImageServerThreads, TwoThreadsRenderingAtOnceGetTheSameBitmaps)
{
    SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
    ASSERT_TRUE(EnterApartment());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbols.kvd"));
    ASSERT_TRUE(SaveSymbolDocument(path));
    const auto reference = CKVDFile().GetImage(path, 0x6F, 350, 0, 0);
    ASSERT_NE(reference, nullptr);

    constexpr int kRounds = 4;
    std::array<int, 2> matches{};
    std::array<std::thread, 2> threads;
    for (int t = 0; t < 2; ++t)
        threads[t] = std::thread([&, t] {
            const CKVDFile file;
            for (int i = 0; i < kRounds; ++i) {
                const auto image = file.GetImage(path, 0x6F, 350, 0, 0);
                if (image && *image == *reference)
                    ++matches[t];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(matches[0], kRounds);
    EXPECT_EQ(matches[1], kRounds);
}

} // namespace
