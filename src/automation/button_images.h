// The pictures that a host puts in place of the built-in icons of the expand button and the table scroller.
#pragma once

#include "automation/automation_objects.h"
#include "model/document.h"
#include "platform/dispatch.h"

// Owns the pictures, so they stay readable for a host that keeps this object after the control is
// gone. The putters share Put, which takes the member to replace and the place for its pixel size.
class ButtonImages final : public ComObject<Dual<IButtonImages>>
{
public:
    explicit ButtonImages(AutomationObjects& owner) : owner(owner) {}

    // The reference points into this object: it shows later replacements and must not outlive the
    // object.
    const ButtonPictures& Pictures() const { return pictures; }

    STDMETHODIMP get_Expand(IPictureDisp** out) override { return Get(out, pictures.Expand); }
    STDMETHODIMP put_Expand(IPictureDisp* picture) override
    {
        return Put(pictures.Expand, picture, &pictures.ExpandSize);
    }
    STDMETHODIMP get_Collapse(IPictureDisp** out) override { return Get(out, pictures.Collapse); }
    // Passes no place for a size, so a new Collapse picture leaves ExpandSize alone.
    STDMETHODIMP put_Collapse(IPictureDisp* picture) override { return Put(pictures.Collapse, picture, nullptr); }
    STDMETHODIMP get_Scroll(IPictureDisp** out) override { return Get(out, pictures.Scroll); }
    STDMETHODIMP put_Scroll(IPictureDisp* picture) override
    {
        return Put(pictures.Scroll, picture, &pictures.ScrollSize);
    }

private:
    static HRESULT Get(IPictureDisp** out, const OwnedPicture& member);
    HRESULT Put(OwnedPicture& member, IPictureDisp* picture, Size* cachedSize);

    // Null once the automation objects are gone; Put tests it and then stores the picture without
    // a redraw.
    WeakRef<AutomationObjects> owner;
    ButtonPictures pictures;
};
