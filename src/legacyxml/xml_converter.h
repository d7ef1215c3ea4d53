// The base of XMLReader and XMLWriter. The control is all that they keep between calls.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/plain_property.h"

template <class Interface>
class XmlConverter : public ComObject<Dual<Interface>, ObjectSafety>
{
public:
    STDMETHODIMP get_Document(IDiagrex** out) final { return Return(out, document); }
    STDMETHODIMP put_Document(IDiagrex* control) final { return Store(document, control); }

protected:
    // Work on a copy: an event sink may replace it, or release this object.
    ComPtr<IDiagrex> document;
};
