/*
 * Passes a renderer and its images through a C interface as untyped pointers. Creation gives a
 * CKVDFile, rendering with it gives a QImage that then belongs to the caller, and each kind has
 * its own function that deletes it. The casts check nothing, so a pointer must go only to the
 * functions meant for its kind.
 */
#include "imageserver/Tovane2DocLib.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include <QLatin1StringView>
#include <QString>

// No C++ exception may cross into the caller's C code: every entry catches everything and
// answers as for a failed call.

namespace {

bool NamesCKVDFile(const char* progId)
{
    const QLatin1StringView name(progId);
    return name.compare(QLatin1StringView(TOVANE2DOCLIB_PROGID_CKVDFILE), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1StringView(TOVANE2DOCLIB_CLSID_CKVDFILE), Qt::CaseInsensitive) == 0;
}

} // namespace

void* Tovane2DocLib_CreateObject(const char* progId)
{
    try {
        // The name is tested before EnterApartment, so a wrong name starts no application and sets
        // up no thread state.
        if (!progId || !NamesCKVDFile(progId) || !EnterApartment())
            return nullptr;
        return new CKVDFile;
    } catch (...) {
        return nullptr;
    }
}

void Tovane2DocLib_ReleaseObject(void* obj)
{
    delete static_cast<CKVDFile*>(obj);
}

void* CKVDFile_GetImage(void* obj, const char* strFilename, int32_t lFlags, int32_t lResolution, int32_t lWidth,
                        int32_t lHeight)
{
    if (!obj || !strFilename)
        return nullptr;
    try {
        // release() takes the image out of its unique_ptr, which would otherwise delete it on
        // return.
        return static_cast<const CKVDFile*>(obj)
            ->GetImage(QString::fromUtf8(strFilename), lFlags, lResolution, lWidth, lHeight)
            .release();
    } catch (...) {
        return nullptr;
    }
}

int32_t Tovane2DocLib_BitmapInfo(void* bitmap, int32_t* width, int32_t* height, int32_t* stride,
                                 const unsigned char** bits)
{
    if (!bitmap)
        return -1;
    const auto* image = static_cast<const QImage*>(bitmap);
    if (width)
        *width = image->width();
    if (height)
        *height = image->height();
    if (stride)
        *stride = static_cast<int32_t>(image->bytesPerLine());
    if (bits)
        *bits = image->constBits();
    return 0;
}

void Tovane2DocLib_DeleteBitmap(void* bitmap)
{
    delete static_cast<QImage*>(bitmap);
}
