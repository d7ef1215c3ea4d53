/*
 * Hands out and replaces the host's button pictures, and has the whole diagram redrawn after a
 * replacement while the owner still exists.
 */
#include "automation/button_images.h"

#include "model/item_lists.h"

HRESULT ButtonImages::Get(IPictureDisp** out, const OwnedPicture& member)
{
    return out ? Return(out, member.Dispatch()) : E_INVALIDARG;
}

HRESULT ButtonImages::Put(OwnedPicture& member, IPictureDisp* picture, Size* cachedSize)
{
    return Guard([&] {
        SetPictureMember(member, picture);
        // Clearing a picture leaves its cached size as it was, so the size means something only
        // while the member holds a picture.
        if (member && cachedSize)
            *cachedSize = PicturePixelSize(member.Get());
        if (owner)
        {
            // A picture of another size may change what items cover, so the extents are noted
            // before the redraw.
            owner->document.Items().NoteAllExtentsChanged();
            owner->document.InvalidateAll();
        }
    });
}
