// The least that loads as a shape library.
#include "diagrex_shape_library.h"

void GetLibCLSID(CLSID* id) { *id = {0xBA5E0000, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}}; }
