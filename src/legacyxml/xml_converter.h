// The base of XMLReader and XMLWriter. The control is all that they keep between calls. Their members answer as the
// control's do: a failure leaves an error object with the class's own source and a description, a success none.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"
#include "platform/error.h"
#include "platform/object_safety.h"
#include "platform/plain_property.h"

template <class Interface, const wchar_t* progId>
class XmlConverter : public ComObject<Dual<Interface>, ObjectSafety, ISupportErrorInfo>
{
public:
    STDMETHODIMP get_Document(IDiagrex** out) final { return Answer(Return(out, document)); }
    STDMETHODIMP put_Document(IDiagrex* control) final { return Answer(Store(document, control)); }

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) final { return iid == __uuidof(Interface) ? S_OK : S_FALSE; }

protected:
    static HRESULT Answer(HRESULT result) noexcept { return ReportToHost(result, progId, __uuidof(Interface)); }

    // Runs a member's work, which answers an HRESULT or nothing, for the length of the host's call.
    template <class Body>
    static HRESULT Command(Body&& body) noexcept
    {
        const HostCall call;
        return Answer(Guard(body));
    }

    // Work on a copy: an event sink may replace it, or release this object.
    ComPtr<IDiagrex> document;
};
