/*
 * Loads a shared library at run time, binds its three functions by name and wraps them so that
 * callers receive plain values instead of a block the library owns. The constructor either binds
 * everything or leaves every member null, so a non-null m_hLib is the one condition Generate and
 * CalcVersion test before calling through the pointers.
 */
#include "Dovik2dcLibrary.h"
#include <QFile>
#include <dlfcn.h>
#include <limits>
#include <memory>

namespace {

template <typename Proc>
Proc Bind(void* hLib, const char* name)
{
    return reinterpret_cast<Proc>(dlsym(hLib, name));
}

const unsigned char* BytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// The library counts in 32 bits; anything longer is far beyond what a symbol holds.
bool IsPassable(const QByteArray& data)
{
    return !data.isEmpty() && data.size() <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

Dovik2dcLibrary::Dovik2dcLibrary(const QString& strLibraryPath)
{
    // RTLD_NOW resolves the library's own references here, so an unresolved one fails the load
    // instead of a later call; RTLD_LOCAL keeps its symbols out of the global scope.
    void* hLib = dlopen(QFile::encodeName(strLibraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!hLib)
        return;
    m_pGenerate = Bind<Dovik2DCGenerateProc>(hLib, "Dovik2DCGenerate");
    m_pCalcVersion = Bind<Dovik2DCCalcVersionProc>(hLib, "Dovik2DCCalcVersion");
    m_pFree = Bind<Dovik2DCFreeProc>(hLib, "Dovik2DCFree");
    if (!m_pGenerate || !m_pCalcVersion || !m_pFree) {
        m_pGenerate = nullptr;
        m_pCalcVersion = nullptr;
        m_pFree = nullptr;
        dlclose(hLib);
        return;
    }
    m_hLib = hLib;
}

Dovik2dcLibrary::~Dovik2dcLibrary()
{
    if (m_hLib)
        dlclose(m_hLib);
}

QString Dovik2dcLibrary::PathIn(const QString& strSystemDir)
{
    return strSystemDir + QStringLiteral("/libDovik2dcLib.so");
}

std::optional<SymbolBlock> Dovik2dcLibrary::Generate(const QByteArray& data, std::int32_t ecLevel) const
{
    if (!m_hLib || !IsPassable(data))
        return std::nullopt;
    // The library's own m_pFree releases the block on every return path; unique_ptr does not call
    // it for a null block.
    const std::unique_ptr<unsigned char, Dovik2DCFreeProc> block(
        m_pGenerate(BytesOf(data), static_cast<std::int32_t>(data.size()), ecLevel), m_pFree);
    if (!block)
        return std::nullopt;
    const unsigned char* bytes = block.get();
    SymbolBlock symbol;
    symbol.lVersion = bytes[0];
    symbol.lSide = bytes[1];
    // Version and side take bytes 0 and 1, so the modules start at byte 2; a side of 29 copies 841
    // bytes.
    symbol.byModules.assign(bytes + 2, bytes + 2 + symbol.lSide * symbol.lSide);
    return symbol;
}

std::int32_t Dovik2dcLibrary::CalcVersion(const QByteArray& data, std::int32_t ecLevel) const
{
    if (!m_hLib || !IsPassable(data))
        return 0;
    return m_pCalcVersion(BytesOf(data), static_cast<std::int32_t>(data.size()), ecLevel);
}
