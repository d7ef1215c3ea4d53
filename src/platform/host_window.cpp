#include "platform/host_window.h"

#include "platform/control_site.h"

#include <memory>

namespace
{
const WindowClass kHostWindowClass{L"AtlAxWin80"};

// Both are answered with a new reference.
UINT GetHostMessage() { return RegisterWindowMessageW(L"WM_ATLGETHOST"); }
UINT GetControlMessage() { return RegisterWindowMessageW(L"WM_ATLGETCONTROL"); }

// The window owns its host, from WM_NCCREATE to WM_NCDESTROY.
class Host
{
public:
    static HWND Create(const WindowPlacement& placement)
    {
        const auto host = std::make_shared<Host>();
        host->self = host;
        if (FAILED(Guard([&] { host->window.Create(kHostWindowClass, placement); })))
        {
            host->self.reset();
            throw ComError(E_FAIL);
        }
        return host->window;
    }

private:
    MessageResult ProcessWindowMessage(const Message& message)
    {
        const auto keepAlive = self;
        if (message.id == WM_NCCREATE)
            site = MakeCom<ControlSite>(message.window);
        else if (message.id == WM_NCDESTROY)
        {
            window.Unbind();
            self.reset();
        }
        else if (message.id == getHost)
            return Answer(Query<IUnknown>(site));
        else if (message.id == getControl)
            return Answer(Query<IUnknown>(site->Control()));
        return site ? site->ProcessWindowMessage(message) : std::nullopt;
    }

    static LRESULT Answer(ComPtr<IUnknown> object) { return reinterpret_cast<LRESULT>(object.Detach()); }

    const UINT getHost = GetHostMessage(), getControl = GetControlMessage();
    std::shared_ptr<Host> self;
    ComPtr<ControlSite> site;
    Window window{[this](const Message& message) { return ProcessWindowMessage(message); }};
};

ComPtr<IUnknown> Ask(HWND hostWindow, UINT message)
{
    ComPtr<IUnknown> answer;
    if (hostWindow)
        answer.Attach(reinterpret_cast<IUnknown*>(SendMessageW(hostWindow, message, 0, 0)));
    return answer;
}

bool IsMarkedSafe(REFCLSID clsid) { return IsMarkedSafeForScripting(clsid) && IsMarkedSafeForInitializing(clsid); }

REFIID PersistenceOf(IUnknown& control)
{
    return Query<IPersistStreamInit>(&control) ? IID_IPersistStreamInit : IID_IPersistStream;
}

ComPtr<IUnknown> CreateObject(REFCLSID clsid)
{
    ComPtr<IUnknown> control;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &control));
    return control;
}

// For an untrusted caller: a class of this module, which is loaded already, if it takes on its safe mode; another
// class only where the registry marks it safe, so that nothing of any other is loaded. Null for a class refused.
ComPtr<IUnknown> CreateTrustedObject(REFCLSID clsid)
{
    if (ComPtr<IUnknown> own = CreateOwnObject(clsid))
        return EntersSafeMode(*own, PersistenceOf(*own)) ? own : nullptr;
    if (!IsMarkedSafe(clsid))
        return nullptr;
    ComPtr<IUnknown> control = CreateObject(clsid);
    EntersSafeMode(*control, PersistenceOf(*control));
    return control;
}
}  // namespace

std::optional<CLSID> ClassOfControlId(const std::wstring& controlId)
{
    if (controlId.empty() || controlId.find(L'\0') != std::wstring::npos)
        return std::nullopt;
    CLSID clsid;
    const HRESULT found = controlId.front() == L'{' ? CLSIDFromString(controlId.c_str(), &clsid)
                                                    : CLSIDFromProgID(controlId.c_str(), &clsid);
    return SUCCEEDED(found) ? std::optional(clsid) : std::nullopt;
}

HWND CreateHostWindow(const WindowPlacement& placement)
{
    const HWND window = Host::Create(placement);
    if (*placement.title)
        CreateHostedControl(window, placement.title, nullptr);
    return window;
}

HRESULT CreateHostedControl(HWND hostWindow, const std::wstring& controlId, IStream* state, ClassTrust trust) noexcept
{
    return Guard([&] {
        const auto host = Ask(hostWindow, GetHostMessage());
        auto* site = Unwrap<ControlSite>(host.Get());
        const auto clsid = ClassOfControlId(controlId);
        if (!site || !clsid)
            return site ? CO_E_CLASSSTRING : E_INVALIDARG;
        ComPtr<IUnknown> control = trust == ClassTrust::Any ? CreateObject(*clsid) : CreateTrustedObject(*clsid);
        if (!control)
            return E_ACCESSDENIED;
        site->Embed(control.Get(), state);
        return S_OK;
    });
}

ComPtr<IUnknown> HostedControlOf(HWND hostWindow) { return Ask(hostWindow, GetControlMessage()); }
