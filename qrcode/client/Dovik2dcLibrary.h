#pragma once
#include "qrcode/Dovik2dcLib.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// A symbol as a value: what Dovik2DCGenerate returned, copied out of the library's block.
struct SymbolBlock
{
    std::int32_t lVersion = 0;
    std::int32_t lSide = 0;                   // modules per row, quiet zone included
    std::vector<std::uint8_t> byModules;      // lSide × lSide module bytes, row by row from the top

    std::uint8_t Module(std::int32_t x, std::int32_t y) const { return byModules[y * lSide + x]; }
    bool IsDark(std::int32_t x, std::int32_t y) const { return Module(x, y) & DOVIK2DC_DARK; }
};

// The QR Code library as the program uses it: loaded once by full path and its functions bound by
// name. A library that is missing or lacks a function leaves the object unloaded; then there is
// no QR code (Generate gives nothing, CalcVersion 0), never a failure of the caller.
class Dovik2dcLibrary
{
public:
    explicit Dovik2dcLibrary(const QString& strLibraryPath);
    ~Dovik2dcLibrary();
    Dovik2dcLibrary(const Dovik2dcLibrary&) = delete;
    Dovik2dcLibrary& operator=(const Dovik2dcLibrary&) = delete;

    // The library's file in a "System Files" folder.
    static QString PathIn(const QString& strSystemDir);

    bool IsLoaded() const { return m_hLib != nullptr; }
    std::optional<SymbolBlock> Generate(const QByteArray& data, std::int32_t ecLevel) const;
    std::int32_t CalcVersion(const QByteArray& data, std::int32_t ecLevel) const;

private:
    void* m_hLib = nullptr;
    Dovik2DCGenerateProc m_pGenerate = nullptr;
    Dovik2DCCalcVersionProc m_pCalcVersion = nullptr;
    Dovik2DCFreeProc m_pFree = nullptr;
};
