#include "imageserver/ServerMain.h"
#include "docmodel/FontTable.h"
#include "docmodel/ProcessState.h"
#include "imageserver/GuiHost.h"
#include "objects/DigitPictures.h"
#include "objects/TwoDCodeLib.h"
#include "platform/ProgramFolder.h"
#include <QStringList>
#include <mutex>

namespace {

std::shared_ptr<const Dovik2dcLibrary> LoadQrCodeLibrary()
{
    const QString strFolder = ProgramFolder();
    for (const QString& strDir : {strFolder + QStringLiteral("/System Files"), strFolder}) {
        auto lib = std::make_shared<const Dovik2dcLibrary>(Dovik2dcLibrary::PathIn(strDir));
        if (lib->IsLoaded())
            return lib;
    }
    // Not reported: a document without a QR code renders all the same.
    return nullptr;
}

// The glyphs never change once made, so every thread reads the one set.
void LoadDigitGlyphsOnce()
{
    static std::once_flag once;
    std::call_once(once, LoadDigitPictures);
}

} // namespace

void Main()
{
    g_Seq.Reset(0);
    FillFontTable();
    // Nothing here shows selection handles.
    g_HandleSize = 0;
    g_h2DCodeLib = LoadQrCodeLibrary();
    LoadDigitGlyphsOnce();
}

bool EnterApartment()
{
    if (!EnsureGuiApplication())
        return false;
    thread_local bool t_bStarted = false;
    if (!t_bStarted) {
        Main();
        t_bStarted = true;
    }
    return true;
}
