// OLE pictures: holding, loading, measuring and converting them. A function that cannot make its picture answers null.
#pragma once

#include "geometry/geometry.h"
#include "platform/com_ptr.h"

#include <span>
#include <string>

// The picture of an item, a cell or the control. Letting go of it also drops the image that GDI+ made of it.
class OwnedPicture
{
public:
    OwnedPicture() = default;
    OwnedPicture(ComPtr<IPicture> picture) : picture(std::move(picture)) {}
    OwnedPicture(const OwnedPicture&) = default;
    OwnedPicture(OwnedPicture&&) = default;
    OwnedPicture& operator=(OwnedPicture other) noexcept
    {
        picture.Swap(other.picture);
        return *this;
    }
    ~OwnedPicture();

    IPicture* Get() const { return picture.Get(); }
    IPicture* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ComPtr<IPictureDisp> Dispatch() const { return Query<IPictureDisp>(picture); }

private:
    ComPtr<IPicture> picture;
};

// Takes what a host passed in. The member ends up empty unless that is a picture with a width and a height.
void SetPictureMember(OwnedPicture& member, IUnknown* object);

// Whether a bitmap file, or its persistent form, says that its pixels lie further than its bytes reach. The system's
// loader would take them from whatever memory follows, which differs from one load to the next.
bool PixelsReachPastEnd(std::span<const BYTE> file);

// Null for a bitmap whose pixels reach past its end.
ComPtr<IPicture> LoadPictureFromBytes(std::span<const BYTE> file);
ComPtr<IPicture> LoadPictureFromFile(const std::wstring& path);
ComPtr<IPicture> LoadPictureFromResource(HMODULE module, const wchar_t* name, const wchar_t* type);

// PICTYPE_NONE for null.
short PictureType(IPicture* picture);
// The picture's own bitmap, icon or metafile, or null.
HANDLE PictureHandle(IPicture* picture);
bool IsMetafilePicture(IPicture* picture);
bool IsTransparent(IPicture* picture);
bool IsTransparentIcon(IPicture* picture);

// In HIMETRIC, and in pixels of the screen. Both are (0, 0) for null.
Size PictureHimetricSize(IPicture* picture);
Size PicturePixelSize(IPicture* picture);

// The same icon with 24-bit colours and its mask, a form that survives being saved. Null for a monochrome icon.
ComPtr<IPicture> IconToPicture(IPicture* icon);

// A copy of a metafile picture that selects no objects, so it draws with the pen and brush of its target.
ComPtr<IPicture> CopyMetafilePicture(IPicture* picture);
