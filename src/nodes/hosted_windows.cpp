#include "nodes/hosted_windows.h"

#include "nodes/box.h"

void HostedWindows::RegisterHostedWindow(CBox& box, HWND window, IDispatch* boundObject)
{
    if (const auto found = entries.find(window); found != entries.end() && found->second.box)
    {
        found->second.box->BoundWindow = nullptr;
        UnregisterHostedWindow(window);
    }

    // A window that cannot be subclassed, like one of another thread, is still kept over its box.
    auto routing = std::make_unique<Window>([this](const Message& message) { return Route(message); });
    routing->Subclass(window);
    entries[window] = {box, boundObject, std::move(routing)};
}

void HostedWindows::UnregisterHostedWindow(HWND window) noexcept
{
    // Releasing the bound object runs the host's code, so the entry leaves the map first.
    entries.extract(window);
}

ComPtr<IDispatch> HostedWindows::GetBoundObject(HWND window) const
{
    const auto found = entries.find(window);
    return found == entries.end() ? nullptr : found->second.boundObject;
}

std::vector<WeakRef<CBox>> HostedWindows::Boxes() const
{
    std::vector<WeakRef<CBox>> boxes;
    for (const auto& [window, entry] : entries)
        boxes.push_back(entry.box);
    return boxes;
}

MessageResult HostedWindows::Route(const Message& message)
{
    const auto found = message.id == WM_LBUTTONDOWN ? entries.find(message.window) : entries.end();
    if (found == entries.end() || !found->second.box)
        return std::nullopt;
    return onLeftButtonDown(*found->second.box, message);
}
