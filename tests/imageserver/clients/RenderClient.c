/* A C caller of libTovane2DocLib: loads the library by path, renders one document on two
 * threads at once, checks that both threads got the same picture and writes it as a PPM file.
 * Usage: RenderClient LIBRARY DOCUMENT OUTPUT.ppm */
#include "imageserver/Tovane2DocLib.h"
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>

/* These must agree with the library's exported functions, because the cast in BIND keeps the
   compiler from noticing a mismatch. */
typedef void* (*CreateObjectProc)(const char*);
typedef void (*ReleaseObjectProc)(void*);
typedef void* (*GetImageProc)(void*, const char*, int32_t, int32_t, int32_t, int32_t);
typedef int32_t (*BitmapInfoProc)(void*, int32_t*, int32_t*, int32_t*, const unsigned char**);
typedef void (*DeleteBitmapProc)(void*);

/* main fills these before it starts a thread and nothing changes them afterwards, so Render reads
   them without a lock. */
static CreateObjectProc pCreateObject;
static ReleaseObjectProc pReleaseObject;
static GetImageProc pGetImage;
static BitmapInfoProc pBitmapInfo;
static DeleteBitmapProc pDeleteBitmap;

/* What the editor's picture export draws: only the visible objects, on white. */
enum { kLabelImageFlags = 0x6F, kDpi = 350 };

/* One for each thread: main sets the document, Render stores the bitmap, and main reads it after
   the join. */
struct Job {
    const char* document;
    void* bitmap;
};

/* The result travels through the job, not the return value. The object is released here, while the
   bitmap lives on until main deletes it. */
static void* Render(void* arg)
{
    struct Job* job = arg;
    void* obj = pCreateObject(TOVANE2DOCLIB_PROGID_CKVDFILE);
    /* The job's bitmap then stays NULL as main set it, which main reports as no image. */
    if (!obj)
        return NULL;
    job->bitmap = pGetImage(obj, job->document, kLabelImageFlags, kDpi, 0, 0);
    pReleaseObject(obj);
    return NULL;
}

/* Returns 1 for equal pictures and 0 for different ones, or when either bitmap's details cannot be
   had. */
static int SamePixels(void* a, void* b)
{
    int32_t wa, ha, sa, wb, hb, sb;
    const unsigned char *pa, *pb;
    if (pBitmapInfo(a, &wa, &ha, &sa, &pa) != 0 || pBitmapInfo(b, &wb, &hb, &sb, &pb) != 0)
        return 0;
    if (wa != wb || ha != hb)
        return 0;
    /* Each row is found by its own bitmap's stride, so differing row padding does not matter. Only
       three of a pixel's four bytes are compared. */
    for (int32_t y = 0; y < ha; ++y)
        for (int32_t x = 0; x < wa; ++x)
            if (memcmp(pa + y * sa + 4 * x, pb + y * sb + 4 * x, 3) != 0)
                return 0;
    return 1;
}

static int WritePpm(void* bitmap, const char* path)
{
    int32_t width, height, stride;
    const unsigned char* bits;
    if (pBitmapInfo(bitmap, &width, &height, &stride, &bits) != 0)
        return 0;
    FILE* f = fopen(path, "wb");
    if (!f)
        return 0;
    fprintf(f, "P6\n%d %d\n255\n", (int)width, (int)height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            /* With a stride of 400, the pixel at x 2, y 1 starts at byte 408. Its bytes are
               reversed below because PPM wants red first. */
            const unsigned char* px = bits + y * stride + 4 * x;
            const unsigned char rgb[3] = {px[2], px[1], px[0]};
            fwrite(rgb, 1, 3, f);
        }
    /* Closing flushes what is still buffered, so a failure there also makes the result 0. */
    return fclose(f) == 0;
}

/* Expects a variable named lib in scope and returns 1 from the enclosing function when a symbol is
   absent, so it only suits main. */
#define BIND(var, type, name)                                                  \
    do {                                                                       \
        var = (type)dlsym(lib, name);                                          \
        if (!var) {                                                            \
            fprintf(stderr, "RenderClient: %s not exported\n", name);          \
            return 1;                                                          \
        }                                                                      \
    } while (0)

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: RenderClient LIBRARY DOCUMENT OUTPUT.ppm\n");
        return 2;
    }
    /* RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
       rather than in the middle of a render. */
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "RenderClient: %s\n", dlerror());
        return 1;
    }
    BIND(pCreateObject, CreateObjectProc, "Tovane2DocLib_CreateObject");
    BIND(pReleaseObject, ReleaseObjectProc, "Tovane2DocLib_ReleaseObject");
    BIND(pGetImage, GetImageProc, "CKVDFile_GetImage");
    BIND(pBitmapInfo, BitmapInfoProc, "Tovane2DocLib_BitmapInfo");
    BIND(pDeleteBitmap, DeleteBitmapProc, "Tovane2DocLib_DeleteBitmap");

    struct Job jobs[2] = {{argv[2], NULL}, {argv[2], NULL}};
    pthread_t threads[2];
    for (int i = 0; i < 2; ++i)
        if (pthread_create(&threads[i], NULL, Render, &jobs[i]) != 0) {
            fprintf(stderr, "RenderClient: no thread\n");
            return 1;
        }
    /* Both bitmaps may be read only once their threads have ended. */
    for (int i = 0; i < 2; ++i)
        pthread_join(threads[i], NULL);

    /* Failures are recorded instead of returned, so that the deletions at the end still run. The
       order matters: SamePixels needs two bitmaps, and the first is written for both only once
       they are known to match. */
    int status = 0;
    if (!jobs[0].bitmap || !jobs[1].bitmap) {
        fprintf(stderr, "RenderClient: no image of %s\n", argv[2]);
        status = 1;
    } else if (!SamePixels(jobs[0].bitmap, jobs[1].bitmap)) {
        fprintf(stderr, "RenderClient: the two threads drew different pictures\n");
        status = 1;
    } else if (!WritePpm(jobs[0].bitmap, argv[3])) {
        fprintf(stderr, "RenderClient: cannot write %s\n", argv[3]);
        status = 1;
    }
    pDeleteBitmap(jobs[0].bitmap);
    pDeleteBitmap(jobs[1].bitmap);
    return status;
}
