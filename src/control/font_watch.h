// Reports the changes of a font's properties for as long as it exists.
#pragma once

#include "platform/com_object.h"
#include "platform/connection_point.h"

#include <functional>

class FontWatch
{
public:
    FontWatch(IFontDisp& font, std::function<void()> changed)
        : sink(MakeCom<CFontNotifyImpl>(std::move(changed))), connection(&font, IID_IPropertyNotifySink, sink.Get())
    {}

    // The font may be in the middle of notifying, and so still hold the sink.
    ~FontWatch() { sink->changed = nullptr; }

private:
    class CFontNotifyImpl : public ComObject<IPropertyNotifySink>
    {
    public:
        explicit CFontNotifyImpl(std::function<void()> changed) : changed(std::move(changed)) {}

        STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }
        STDMETHODIMP OnChanged(DISPID) override
        {
            return Guard([&] {
                if (const auto handler = changed)
                    handler();
            });
        }

        std::function<void()> changed;
    };

    ComPtr<CFontNotifyImpl> sink;
    Connection connection;
};
