#pragma once
/*
 * Tovane2DocLib: renders the label of a Tovane2 document file (".kvd") into a bitmap.
 *
 * Load libTovane2DocLib.so from the program folder (it finds libDovik2dcLib.so in the
 * "System Files" folder beside it, or in its own folder), create a CKVDFile and ask it for
 * images. The caller needs no Qt application of its own: when the host has none, the library
 * starts one that draws off-screen.
 *
 * The one rule for a host that uses Qt itself: make its QGuiApplication or QApplication before
 * its first call into this library, which then draws with the host's application. A host that
 * makes its own application after that first call hangs, as the library's hidden application
 * already holds Qt's main thread.
 *
 * Threads: an object may be used on any thread. Each thread that renders keeps its own copy
 * of the library's state (object numbering, font table, QR Code library), set up the first
 * time that thread creates an object or renders; calls on one object are not to overlap.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOVANE2DOCLIB_API __attribute__((visibility("default")))

/* The class's name and its fixed class identifier; either creates a CKVDFile. */
#define TOVANE2DOCLIB_PROGID_CKVDFILE "Tovane2DocLib.CKVDFile"
#define TOVANE2DOCLIB_CLSID_CKVDFILE "{119C154A-840A-49CE-9434-BB99A141B234}"

/* A new object of the named class (the name is compared without regard to case); null for any
 * other name, or when the library cannot draw in this process (the host runs a Qt application
 * without a GUI). Release it with Tovane2DocLib_ReleaseObject. */
TOVANE2DOCLIB_API void* Tovane2DocLib_CreateObject(const char* progId);
TOVANE2DOCLIB_API void Tovane2DocLib_ReleaseObject(void* obj);

/* The label of the document strFilename (a UTF-8 path): one cell of its sheet with 3 mm on
 * every side, drawn with the draw flags lFlags at lResolution dots per inch, or into exactly
 * lWidth x lHeight pixels when both are non-zero (the drawing then keeps its proportions and
 * stays centred). The result is a bitmap that the caller owns and frees with
 * Tovane2DocLib_DeleteBitmap; null when the file cannot be opened (missing, unreadable, a
 * template, damaged, of a newer version), when the size is 0 or less, more than 32767
 * pixels on a side or more than 536 870 911 pixels in all (2 GiB at 4 bytes a pixel), or
 * when memory runs short for the bitmap, for a picture's pixels or for one an object makes to
 * draw itself (a barcode's digits, a turned picture), which are held to the same limits: never
 * a label with a picture left out. Such a refusal comes before the memory is taken. */
TOVANE2DOCLIB_API void* CKVDFile_GetImage(void* obj, const char* strFilename, int32_t lFlags, int32_t lResolution,
                                          int32_t lWidth, int32_t lHeight);

/* The bitmap's size and pixels: 32 bits a pixel, the bytes blue, green, red, unused; rows from
 * the top, stride bytes apart. Any of the out pointers may be null. Returns 0 on success, and
 * -1 (leaving the out values alone) when bitmap is null. The pixels live as long as the
 * bitmap. */
TOVANE2DOCLIB_API int32_t Tovane2DocLib_BitmapInfo(void* bitmap, int32_t* width, int32_t* height, int32_t* stride,
                                                   const unsigned char** bits);
TOVANE2DOCLIB_API void Tovane2DocLib_DeleteBitmap(void* bitmap);

#ifdef __cplusplus
}
#endif
