/*
 * Builds the preview's toolbar and lets the frame dock it and switch its buttons by command. One
 * table drives images and buttons alike: an entry's position is also its index in the image list,
 * so the table and the strip must keep the same order. Create has to come first, since the other
 * methods send their messages to the window it makes. Pictures that the host has set take the
 * place of single images from the strip.
 */
#include "printing/preview_toolbar.h"

#include "printing/print_options.h"
#include "resources/resource_ids.h"

namespace
{
constexpr int kImageSide = 25;
constexpr int kButtonPadding = 7;
constexpr int kSeparatorWidth = 8;
constexpr int kMostTextRows = 10;
constexpr UINT_PTR kToolbarId = 59392;

struct Button
{
    // The command is also the button's identifier, which comes back to the parent in WM_COMMAND.
    PreviewCommand command;
    // A pointer to a member, so that the constant table can name a caption whose text is read from
    // the options at hand.
    std::wstring PrintOptions::*text;
    int picture;  // the index that PreviewTbarPicture knows it by
    bool startsGroup = false;
};

// In the order of the images in the strip. Hosts rely on the crossed picture indices of the last two.
constexpr Button kButtons[] = {
    {PreviewCommand::Print, &PrintOptions::PreviewStrPrint, 0},
    {PreviewCommand::ZoomIn, &PrintOptions::PreviewStrZoomIn, 1, true},
    {PreviewCommand::ZoomOut, &PrintOptions::PreviewStrZoomOut, 2},
    {PreviewCommand::PrevPage, &PrintOptions::PreviewStrPrevPage, 3, true},
    {PreviewCommand::NextPage, &PrintOptions::PreviewStrNextPage, 4},
    {PreviewCommand::Landscape, &PrintOptions::PreviewStrLandscape, 5, true},
    {PreviewCommand::Portrait, &PrintOptions::PreviewStrPortrait, 6},
    {PreviewCommand::FitPage, &PrintOptions::PreviewStrFitPage, 8, true},
    {PreviewCommand::Close, &PrintOptions::PreviewStrClose, 7, true},
};
constexpr int kButtonCount = std::size(kButtons);

// The colour of the top left pixel is transparent. The list blackens those pixels, so the bitmap is used up.
int AddImages(HIMAGELIST images, HANDLE ownedBitmap)
{
    // Takes ownership, so the bitmap is deleted on return whether it was added or not. A null
    // handle, from a load or copy that failed, gives -1.
    const GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(ownedBitmap));
    return bitmap ? ImageList_AddMasked(images, bitmap, CLR_DEFAULT) : -1;
}
}  // namespace

void PreviewToolbar::Create(HWND parent, const PrintOptions& options)
{
    // The toolbar's window class must be registered before a window of it can be created.
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_TOOLTIPS |
                             TBSTYLE_FLAT | TBSTYLE_TRANSPARENT;
    window = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, kStyle, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(kToolbarId), ModuleInstance(), nullptr);
    // The exception ends PrintPreviewFrame::Open's setup, which then closes the frame.
    if (!window)
        throw ComError(E_FAIL);

    // The control must know the size of TBBUTTON before buttons are added, and the image size
    // before that too.
    SendMessageW(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(window, TB_SETUNICODEFORMAT, TRUE, 0);
    SendMessageW(window, TB_SETMAXTEXTROWS, kMostTextRows, 0);
    SendMessageW(window, TB_SETBITMAPSIZE, 0, MAKELPARAM(kImageSide, kImageSide));
    SendMessageW(window, TB_SETBUTTONSIZE, 0, MAKELPARAM(kImageSide + kButtonPadding, kImageSide + kButtonPadding));
    LoadImages(options);
    AddButtons(options);
}

void PreviewToolbar::LoadImages(const PrintOptions& options)
{
    *images.Receive() = ImageList_Create(kImageSide, kImageSide, ILC_COLOR24 | ILC_MASK, kButtonCount, 1);
    // The strip is cut into images of kImageSide, which take the indices from 0 up, in the order
    // of kButtons.
    AddImages(images, LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(IDB_PREVIEW_TOOLBAR), IMAGE_BITMAP, 0, 0,
                                 LR_CREATEDIBSECTION));
    for (int image = 0; image < kButtonCount; ++image)
    {
        // The host's index is not the position in the list: FitPage stands at position 7 but takes
        // picture 8, and Close the other way round.
        const HBITMAP picture = options.toolbarPictures[kButtons[image].picture];
        if (!picture)
            continue;
        // Only adding makes a mask from a colour.
        const int added =
            AddImages(images, CopyImage(picture, IMAGE_BITMAP, kImageSide, kImageSide, LR_CREATEDIBSECTION));
        // The button keeps its image from the strip.
        if (added < 0)
            continue;
        // The picture was added at the end of the list. It is copied over the strip's image and
        // then removed from the end, so the indices of the other images do not move. All this
        // works on a copy scaled to the button, and the host's bitmap stays as it was.
        ImageList_Copy(images, image, images, added, ILCF_MOVE);
        ImageList_Remove(images, added);
    }
    // The toolbar does not take over the list, which `images` goes on owning.
    SendMessageW(window, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.Get()));
}

void PreviewToolbar::AddButtons(const PrintOptions& options) const
{
    std::vector<TBBUTTON> entries;
    for (int image = 0; image < kButtonCount; ++image)
    {
        const Button& button = kButtons[image];
        // For a separator iBitmap is its width, not an image. Separators have no place in
        // kButtons, so they do not shift the image indices.
        if (button.startsGroup)
            entries.push_back({.iBitmap = kSeparatorWidth, .fsStyle = BTNS_SEP});
        entries.push_back({.iBitmap = image,
                           .idCommand = static_cast<int>(button.command),
                           .fsState = TBSTATE_ENABLED,
                           .fsStyle = BTNS_BUTTON,
                           .iString = reinterpret_cast<INT_PTR>((options.*button.text).c_str())});
    }
    SendMessageW(window, TB_ADDBUTTONSW, entries.size(), reinterpret_cast<LPARAM>(entries.data()));
}

// TB_AUTOSIZE fits the toolbar to the parent's present width, so the height is read only
// afterwards. The frame puts the page view below it.
long PreviewToolbar::Dock() const
{
    SendMessageW(window, TB_AUTOSIZE, 0, 0);
    Rect bounds;
    GetWindowRect(window, &bounds);
    return bounds.Height();
}

void PreviewToolbar::Enable(PreviewCommand command, bool enabled) const
{
    SendMessageW(window, TB_ENABLEBUTTON, static_cast<WPARAM>(command), enabled);
}

// The buttons are plain ones that a click does not leave checked, so the mark changes only through
// here.
void PreviewToolbar::Check(PreviewCommand command, bool checked) const
{
    SendMessageW(window, TB_CHECKBUTTON, static_cast<WPARAM>(command), checked);
}
