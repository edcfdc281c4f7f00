#include "TestDocuments.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "imageserver/Tovane2DocLib.h"
#include "objects/LabelSample.h"
#include "platform/ProgramFolder.h"
#include "support/ChildProcess.h"
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The library as an outside program loads it: from the build tree's program folder, by name.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hLib = dlopen(TOVANE2_PROGRAM_DIR "/libTovane2DocLib.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_hLib, nullptr) << dlerror();
        CreateObject = Bind<decltype(&Tovane2DocLib_CreateObject)>("Tovane2DocLib_CreateObject");
        ReleaseObject = Bind<decltype(&Tovane2DocLib_ReleaseObject)>("Tovane2DocLib_ReleaseObject");
        GetImage = Bind<decltype(&CKVDFile_GetImage)>("CKVDFile_GetImage");
        BitmapInfo = Bind<decltype(&Tovane2DocLib_BitmapInfo)>("Tovane2DocLib_BitmapInfo");
        DeleteBitmap = Bind<decltype(&Tovane2DocLib_DeleteBitmap)>("Tovane2DocLib_DeleteBitmap");
    }
    void TearDown() override
    {
        if (m_hLib)
            dlclose(m_hLib);
    }

    template <class Proc>
    Proc Bind(const char* name)
    {
        auto proc = reinterpret_cast<Proc>(dlsym(m_hLib, name));
        EXPECT_NE(proc, nullptr) << name;
        return proc;
    }

    void* m_hLib = nullptr;
    decltype(&Tovane2DocLib_CreateObject) CreateObject = nullptr;
    decltype(&Tovane2DocLib_ReleaseObject) ReleaseObject = nullptr;
    decltype(&CKVDFile_GetImage) GetImage = nullptr;
    decltype(&Tovane2DocLib_BitmapInfo) BitmapInfo = nullptr;
    decltype(&Tovane2DocLib_DeleteBitmap) DeleteBitmap = nullptr;
};

TEST_F(LibraryTest, CreatesOnlyItsOwnClass)
{
    for (const char* name : {TOVANE2DOCLIB_PROGID_CKVDFILE, "tovane2doclib.ckvdfile", TOVANE2DOCLIB_CLSID_CKVDFILE}) {
        void* obj = CreateObject(name);
        EXPECT_NE(obj, nullptr) << name;
        ReleaseObject(obj);
    }
    for (const char* name : {"Tovane2DocLib.CKVDFil", "Tovane2DocLib.Other", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(CreateObject(name), nullptr) << (name ? name : "null");
    ReleaseObject(nullptr);
}

TEST_F(LibraryTest, ExportsNothingButItsCInterface)
{
    EXPECT_EQ(dlsym(m_hLib, "_Z14EnterApartmentv"), nullptr);
    EXPECT_EQ(dlsym(m_hLib, "_Z13FillFontTablev"), nullptr);
}

TEST_F(LibraryTest, BitmapCarriesThePixelsOfTheLabel)
{
    SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
    ASSERT_TRUE(EnterApartment());
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8("記号 ラベル.kvd"));
    ASSERT_TRUE(SaveSymbolDocument(path));
    const auto expected = CKVDFile().GetImage(path, 0x6F, 350, 0, 0);
    ASSERT_NE(expected, nullptr);

    void* obj = CreateObject(TOVANE2DOCLIB_PROGID_CKVDFILE);
    ASSERT_NE(obj, nullptr);
    void* bitmap = GetImage(obj, path.toUtf8().constData(), 0x6F, 350, 0, 0);
    ASSERT_NE(bitmap, nullptr);
    std::int32_t width = 0, height = 0, stride = 0;
    const unsigned char* bits = nullptr;
    ASSERT_EQ(BitmapInfo(bitmap, &width, &height, &stride, &bits), 0);
    EXPECT_EQ(QSize(width, height), expected->size());
    EXPECT_GE(stride, 4 * width);
    ASSERT_NE(bits, nullptr);
    // Blue, green, red, unused: the order of a little-endian 0xffRRGGBB word.
    EXPECT_EQ(QImage(bits, width, height, stride, QImage::Format_RGB32), *expected);
    // Only the caller's pointers that are given are written.
    EXPECT_EQ(BitmapInfo(bitmap, nullptr, &height, nullptr, nullptr), 0);
    DeleteBitmap(bitmap);

    EXPECT_EQ(GetImage(obj, "/no/such/file.kvd", 0x6F, 350, 0, 0), nullptr);
    EXPECT_EQ(GetImage(obj, nullptr, 0x6F, 350, 0, 0), nullptr);
    EXPECT_EQ(GetImage(nullptr, path.toUtf8().constData(), 0x6F, 350, 0, 0), nullptr);
    ReleaseObject(obj);

    std::int32_t untouched = 7;
    EXPECT_EQ(BitmapInfo(nullptr, &untouched, &untouched, &untouched, nullptr), -1);
    EXPECT_EQ(untouched, 7);
    DeleteBitmap(nullptr);
}

// Every kind of object asked for at 32767 x 20000 pixels, 2.4 GiB, more than the painter can
// draw into, with and without the back buffer: the library answers null without taking that
// memory. Run in a child whose memory would hold the label and its back buffer, so the refusal
// is the output limit's and not the allocator's, and a crash fails the test rather than ending
// it.
TEST_F(LibraryTest, ALabelTooLargeToDrawIsRefusedWithoutTakingItsMemory)
{
    SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
    ASSERT_TRUE(EnterApartment());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("every kind.kvd"));
    {
        CPlaxDocument doc;
        FillLabelSample(doc, dir);
        ASSERT_TRUE(doc.SaveDocument(path));
    }
    void* obj = CreateObject(TOVANE2DOCLIB_PROGID_CKVDFILE);
    ASSERT_NE(obj, nullptr);
    for (const std::int32_t lFlags : {0x00, 0x10}) {
        SCOPED_TRACE(lFlags);
        const ChildOutcome outcome = RunInChild([&] {
            void* bitmap = GetImage(obj, path.toUtf8().constData(), lFlags, 350, 32767, 20000);
            return bitmap ? 1 : 0;
        }, 6LL << 30);
        std::cout << "flags " << lFlags << ": peak " << outcome.lPeakKB << " KB after " << outcome.dSeconds << " s\n";
        ASSERT_TRUE(outcome.bExited) << "ended by signal " << outcome.nCode;
        EXPECT_EQ(outcome.nCode, 0);
        EXPECT_LT(outcome.lPeakKB, 1024 * 1024) << "peak kilobytes";
    }
    ReleaseObject(obj);
}

} // namespace
