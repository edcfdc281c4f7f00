/*
 * Checks that labels rendered on several threads at once equal those rendered alone. Each test
 * first renders its references on the main thread, then starts threads that each use a CKVDFile of
 * their own and compare what they get. Paths and references are only read while the threads run,
 * and the tallies are checked after every thread has been joined.
 */
#include "TestDocuments.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "platform/ProgramFolder.h"
#include "support/HostileDocuments.h"
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <memory>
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
    // Each thread adds only to its own element, so plain ints are enough. A null render adds
    // nothing and leaves the count below kRounds.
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

// Eight threads rendering labels of ten of each bomb get, every time, what a single render gets:
// nothing, or exactly its image.
TEST(ImageServerThreads, EightThreadsRenderingLabelsOfBombsGetWhatOneRenderGets)
{
    SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
    ASSERT_TRUE(EnterApartment());
    QTemporaryDir dir;
    const std::vector<HostilePictures::Fixture> fixtures = HostilePictures::Bombs();
    std::vector<QString> paths;
    std::vector<std::unique_ptr<QImage>> references;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        paths.push_back(dir.filePath(QStringLiteral("hostile%1.kvd").arg(i)));
        ASSERT_TRUE(HostilePictures::SaveTenOf(dir.path(), fixtures[i], paths.back())) << fixtures[i].name;
        // A null result is kept too, as the expected answer for that document.
        references.push_back(CKVDFile().GetImage(paths.back(), 0x6F, 350, 0, 0));
    }

    constexpr int kThreads = 8;
    std::atomic<int> differing{0};
    std::array<std::thread, kThreads> threads;
    // t is captured by value because the loop changes it while earlier threads run.
    for (int t = 0; t < kThreads; ++t)
        threads[t] = std::thread([&, t] {
            const CKVDFile file;
            for (std::size_t n = 0; n < paths.size(); ++n) {
                // Thread t starts at document t, wrapping round, so threads draw different
                // documents at the same time: with ten paths, thread 3 takes 3 to 9, then 0 to 2.
                const std::size_t i = (n + std::size_t(t)) % paths.size();
                const auto image = file.GetImage(paths[i], 0x6F, 350, 0, 0);
                // The first test catches a null on one side only; when both are null, the second
                // stops before dereferencing.
                if (bool(image) != bool(references[i]) || (image && *image != *references[i]))
                    ++differing;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(differing.load(), 0);
}

} // namespace
