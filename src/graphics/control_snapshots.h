// Pictures of hosted controls, for targets on which they cannot paint themselves.
#pragma once

#include "geometry/geometry.h"
#include "platform/gdi.h"

// The browser control must be drawn at (0, 0) of a bitmap of its own.
bool IsWebBrowser(IUnknown* control);
// Answers whether the browser could be asked to draw.
bool DrawWebBrowser(IUnknown* control, HDC bitmapDC, Size size);

// Answers whether the control rendered an enhanced metafile into `medium`.
bool GetControlMetafile(IUnknown* control, StorageMedium& medium);
