#include "platform/late_binding.h"

#include "platform/error.h"

namespace
{
HRESULT InvokeByName(IDispatch& object, const wchar_t* name, WORD kind, DISPPARAMS arguments, VARIANT* result)
{
    DISPID member;
    auto* names = const_cast<wchar_t*>(name);
    const HRESULT found = object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_INVARIANT, &member);
    if (FAILED(found))
        return found;

    EXCEPINFO exception{};
    const HRESULT answer =
        object.Invoke(member, IID_NULL, LOCALE_INVARIANT, kind, &arguments, result, &exception, nullptr);
    for (BSTR text : {exception.bstrSource, exception.bstrDescription, exception.bstrHelpFile})
        SysFreeString(text);
    return answer == DISP_E_EXCEPTION && FAILED(exception.scode) ? exception.scode : answer;
}
}  // namespace

Variant GetProperty(IDispatch& object, const wchar_t* name)
{
    Variant value;
    ThrowIfFailed(InvokeByName(object, name, DISPATCH_PROPERTYGET, {}, &value));
    return value;
}

HRESULT PutProperty(IDispatch& object, const wchar_t* name, const VARIANT& value, WORD kind)
{
    DISPID valueName = DISPID_PROPERTYPUT;
    VARIANT argument = value;
    return InvokeByName(object, name, kind, {&argument, &valueName, 1, 1}, nullptr);
}
