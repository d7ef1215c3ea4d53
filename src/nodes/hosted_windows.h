// The windows that the boxes of one control carry: the windows of hosted controls, and windows that the host has bound.
// Each is subclassed, once, so that the control hears of a click before the window does.
#pragma once

#include "model/item_ref.h"
#include "platform/com_ptr.h"
#include "platform/window.h"

#include <functional>
#include <map>

class CBox;

class HostedWindows
{
public:
    using ClickHandler = std::function<MessageResult(CBox& box, const Message& click)>;

    explicit HostedWindows(ClickHandler onLeftButtonDown) : onLeftButtonDown(std::move(onLeftButtonDown)) {}

    // A window belongs to one box: a box that has it already loses it.
    void RegisterHostedWindow(CBox& box, HWND window, IDispatch* boundObject);
    void UnregisterHostedWindow(HWND window) noexcept;
    ComPtr<IDispatch> GetBoundObject(HWND window) const;

    // In the order of their windows.
    std::vector<WeakRef<CBox>> Boxes() const;

private:
    struct Entry
    {
        WeakRef<CBox> box;
        ComPtr<IDispatch> boundObject;
        std::unique_ptr<Window> routing;
    };

    MessageResult Route(const Message& message);

    ClickHandler onLeftButtonDown;
    std::map<HWND, Entry> entries;
};
