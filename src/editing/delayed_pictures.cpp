#include "editing/delayed_pictures.h"

#include "platform/clipboard.h"
#include "platform/gdi.h"

#include <algorithm>

namespace
{
const WindowClass kOwnerClass{L"DGR_CLIPBOARD"};

// One picture of the export area, held until the clipboard takes it.
class Picture
{
public:
    Picture(IExportPictures& source, UINT format) : format(format)
    {
        if (format == CF_BITMAP)
            bitmap = source.RenderExportBitmap();
        else
            metafile = source.RenderExportMetafile();
    }

    bool IsMade() const { return bitmap || metafile; }
    void Give()
    {
        if (format == CF_BITMAP)
            GiveToClipboard(format, std::move(bitmap));
        else
            GiveToClipboard(format, std::move(metafile));
    }

private:
    UINT format;
    GdiObject<HBITMAP> bitmap;
    EnhMetafile metafile;
};
}  // namespace

DelayedPictures::DelayedPictures(CLIPFORMAT itemFormat, SnapshotFactory showSnapshot)
    : itemFormat(itemFormat), showSnapshot(showSnapshot),
      window([this](const Message& message) { return OnMessage(message); })
{}

DelayedPictures::~DelayedPictures()
{
    Guard([&] { RenderAllFormats(); });
}

HWND DelayedPictures::Owner()
{
    if (!window.Handle())
        window.Create(kOwnerClass, {.parent = HWND_MESSAGE, .style = 0});
    return window;
}

void DelayedPictures::Offer(ExportSnapshot snapshot, std::vector<UINT> formats)
{
    for (const UINT format : formats)
        SetClipboardData(format, nullptr);
    pending = std::make_shared<const ExportSnapshot>(std::move(snapshot));
    pendingFormats = std::move(formats);
}

MessageResult DelayedPictures::OnMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_RENDERFORMAT: RenderFormat(static_cast<UINT>(message.wParam)); return 0;
    case WM_RENDERALLFORMATS: RenderAllFormats(); return 0;
    case WM_DESTROYCLIPBOARD:
        pending.reset();
        pendingFormats.clear();
        return 0;
    }
    return std::nullopt;
}

// The program that asks has the clipboard open. A picture that cannot be made stays out, as with a copy that draws at
// once.
void DelayedPictures::RenderFormat(UINT format)
{
    if (std::erase(pendingFormats, format) == 0)
        return;
    const auto snapshot = pendingFormats.empty() ? std::exchange(pending, nullptr) : pending;
    Picture(showSnapshot(*snapshot).pictures, format).Give();
}

// Before the window goes. When a picture cannot be made, the clipboard is filled anew without it, since a format that
// nobody can render any more would stay on offer.
void DelayedPictures::RenderAllFormats()
{
    if (!pending)
        return;
    const auto snapshot = std::exchange(pending, nullptr);
    const auto formats = std::exchange(pendingFormats, {});
    const Clipboard clipboard(window);
    if (GetClipboardOwner() != window)
        return;

    std::vector<Picture> pictures;
    const HRESULT drawn = Guard([&] {
        const SnapshotControl control = showSnapshot(*snapshot);
        for (const UINT format : formats)
            pictures.emplace_back(control.pictures, format);
    });
    if (FAILED(drawn) || !std::ranges::all_of(pictures, &Picture::IsMade))
        OfferOnlyTheItems();
    for (Picture& picture : pictures)
        picture.Give();
}

void DelayedPictures::OfferOnlyTheItems() const
{
    GlobalMemory items;
    if (const HANDLE data = GetClipboardData(itemFormat))
        items = CopyToGlobalMemory(LockedMemory(data).Bytes());
    EmptyClipboard();
    GiveToClipboard(itemFormat, std::move(items));
}
