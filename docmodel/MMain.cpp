#include "docmodel/MMain.h"
#include "docmodel/CommandLine.h"
#include "docmodel/FontTable.h"
#include "docmodel/ProcessState.h"
#include "docmodel/SystemCheck.h"
#include "objects/DigitPictures.h"
#include "objects/TwoDCodeLib.h"
#include "platform/ProgramFolder.h"
#include <QFileInfo>

QString g_ClipFormat;

namespace {

// Clipboard formats are MIME types here; a private one lives under "application/x-".
QString RegisterClipboardFormat(const QString& strName)
{
    return QStringLiteral("application/x-") + strName.toLower();
}

// The image library and the picture coding are part of the program itself, so the QR Code
// library is the one support library there is to load.
void LoadSupportLibraries()
{
    auto lib = std::make_shared<const Dovik2dcLibrary>(
        Dovik2dcLibrary::PathIn(ProgramFolder() + QStringLiteral("/System Files")));
    if (lib->IsLoaded())
        g_h2DCodeLib = std::move(lib);
    else
        g_h2DCodeLib.reset();
}

} // namespace

bool Main(const MainWindowLoad& load, const MainWindowDisp& disp, const QStringList& arguments,
          const OsVersion& version)
{
    if (!CheckSystem(version))
        return false;
    FillFontTable();
    load();
    // The digit glyphs are in place before any barcode is drawn.
    LoadDigitPictures();
    const QStringList args = GetCommandLine(0, arguments);
    g_Seq.Reset(0);
    g_ClipFormat = RegisterClipboardFormat(QStringLiteral("PLAXCLIPFORMAT"));
    LoadSupportLibraries();
    // A relative path is resolved against the folder the program was started in, so the
    // recent files and the last-used folder keep a path that works from anywhere.
    std::optional<QString> strPath;
    if (args.size() > 1)
        strPath = args[1].isEmpty() ? args[1] : QFileInfo(args[1]).absoluteFilePath();
    disp(strPath);
    return true;
}

void ReleaseSharedState()
{
    ReleaseDigitPictures();
    g_h2DCodeLib.reset();
}
