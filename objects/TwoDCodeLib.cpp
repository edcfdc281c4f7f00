/*
 * Defines a shared library pointer that each thread holds separately, initially null.
 */
#include "objects/TwoDCodeLib.h"

thread_local std::shared_ptr<const Dovik2dcLibrary> g_h2DCodeLib;
