/*
 * Checks the QR library from outside, as a shared object. Two tests open it with dlopen and look
 * at the exported functions directly. The others go through the Dovik2dcLibrary wrapper, first
 * with paths that give no usable library and then with many threads on the one shared
 * BuiltLibrary().
 */
#include "QrTestSupport.h"
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>

TEST(Dovik2dcExports, NothingForEmptyInputAndNoByteRead)
{
    void* hLib = dlopen(TOVANE2_PROGRAM_DIR "/System Files/libDovik2dcLib.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(hLib, nullptr);
    const auto generate = reinterpret_cast<Dovik2DCGenerateProc>(dlsym(hLib, "Dovik2DCGenerate"));
    const auto calcVersion = reinterpret_cast<Dovik2DCCalcVersionProc>(dlsym(hLib, "Dovik2DCCalcVersion"));
    ASSERT_TRUE(generate && calcVersion);
    // A null address would crash a read.
    for (int32_t length : {0, -1, INT32_MIN}) {
        EXPECT_EQ(generate(nullptr, length, 1), nullptr);
        EXPECT_EQ(calcVersion(nullptr, length, 1), 0);
    }
    dlclose(hLib);
}

TEST(Dovik2dcExports, OnlyTheThreeFunctionsAreBound)
{
    void* hLib = dlopen(TOVANE2_PROGRAM_DIR "/System Files/libDovik2dcLib.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(hLib, nullptr);
    EXPECT_NE(dlsym(hLib, "Dovik2DCFree"), nullptr);
    // BuildSymbol is internal to the library and must not be visible to a program that loads it.
    EXPECT_EQ(dlsym(hLib, "BuildSymbol"), nullptr);
    dlclose(hLib);
}

TEST(Dovik2dcLibrary, MissingOrForeignLibraryMeansNoSymbol)
{
    // The second path can be opened but lacks the functions, so opening a file is not enough for
    // IsLoaded().
    for (const QString& path : {QStringLiteral("/nonexistent/libDovik2dcLib.so"), QStringLiteral("libm.so.6")}) {
        const Dovik2dcLibrary library(path);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(library.Generate("0123", 1));
        EXPECT_EQ(library.CalcVersion("0123", 1), 0);
    }
}

TEST(Dovik2dcLibrary, CallsFromManyThreadsAgree)
{
    std::vector<QByteArray> inputs;
    for (int k = 0; k < 16; ++k)
        inputs.push_back(QByteArray(20 + 90 * k, char('a' + k)) + QByteArray::number(k * 7919));
    // The reference symbols are made on one thread before the others start.
    std::vector<SymbolBlock> expected;
    for (const QByteArray& input : inputs)
        expected.push_back(BuiltLibrary().Generate(input, 2).value());

    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the counts are read only
    // after the joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
                for (std::size_t k = 0; k < inputs.size(); ++k) {
                    // The offset t makes the threads start on different inputs, so state shared
                    // between calls would mix their symbols.
                    const auto symbol = BuiltLibrary().Generate(inputs[(k + t) % inputs.size()], 2);
                    if (!symbol || symbol->byModules != expected[(k + t) % inputs.size()].byModules)
                        ++mismatches[t];
                }
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(mismatches[t], 0) << t;
}
