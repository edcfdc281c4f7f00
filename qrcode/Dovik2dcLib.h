/* The QR Code library: turns a byte string into a QR Code model 2 symbol. Versions 1 to 40,
   error-correction levels L, M, Q and H, numeric, alphanumeric, byte and Kanji modes (Kanji as
   Shift JIS). The library keeps no state between calls; every function may be called from several
   threads at once. */
#ifndef DOVIK2DCLIB_H
#define DOVIK2DCLIB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef DOVIK2DC_BUILDING
#define DOVIK2DC_API __attribute__((visibility("default")))
#else
#define DOVIK2DC_API
#endif

/* Error-correction levels; any other value means level M. */
enum {
    DOVIK2DC_LEVEL_L = 0,
    DOVIK2DC_LEVEL_M = 1,
    DOVIK2DC_LEVEL_Q = 2,
    DOVIK2DC_LEVEL_H = 3
};

/* Flags of a module byte. */
enum {
    DOVIK2DC_DARK = 0x01,     /* the module is dark */
    DOVIK2DC_DATA = 0x10,     /* it carries a data or error-correction bit */
    DOVIK2DC_FUNCTION = 0x80  /* quiet zone, finder, separator, timing, alignment, format or
                                 version information, or the dark module */
};

/* The symbol of the smallest version that holds the length bytes at data, as one block:
   byte 0 the version (1 to 40), byte 1 the side (4 x version + 25: the symbol with a quiet zone
   of 4 modules on every side), then side x side module bytes row by row from the top, each row
   from the left. Returns null when no version holds the data, when length is 0 or less (data is
   then not read) or when memory runs out. The caller releases the block with Dovik2DCFree. */
DOVIK2DC_API unsigned char* Dovik2DCGenerate(const unsigned char* data, int32_t length, int32_t level);

/* The version that Dovik2DCGenerate would put into byte 0 for the same arguments, or 0 when none
   holds the data. Allocates nothing that outlives the call. */
DOVIK2DC_API int32_t Dovik2DCCalcVersion(const unsigned char* data, int32_t length, int32_t level);

/* Releases a block returned by Dovik2DCGenerate; null is allowed. */
DOVIK2DC_API void Dovik2DCFree(void* block);

typedef unsigned char* (*Dovik2DCGenerateProc)(const unsigned char*, int32_t, int32_t);
typedef int32_t (*Dovik2DCCalcVersionProc)(const unsigned char*, int32_t, int32_t);
typedef void (*Dovik2DCFreeProc)(void*);

#ifdef __cplusplus
}
#endif

#endif
