// Text and pictures out of the data objects of the clipboard and of drag and drop. The data comes from other programs
// and is not trusted. A null object has nothing.
#pragma once

#include "platform/com_ptr.h"

#include "diagrex_idl.h"

#include <string>

// Knows dtText, dtPicture and dtFiles.
bool DataObjectHasDataType(IDataObject* data, EDragDataType type);

// From the first suitable format in the object's own order; null or empty when there is none.
ComPtr<IPictureDisp> PictureFromDataObject(IDataObject* data);
std::wstring TextFromDataObject(IDataObject* data);
