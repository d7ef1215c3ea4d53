/*
 * Wraps the common dialogs so that a caller gets either a finished value or nothing. The calls are
 * modal and return only after the dialog has closed, while the owner's messages go on being
 * handled. Only the custom colours outlive a call.
 */
#include "proppages/pickers.h"

#include "graphics/fonts.h"
#include "graphics/pictures.h"

#include <array>
#include <commdlg.h>

namespace
{
// Labels and patterns alternate, each ended by a null. The literal's own terminator adds the
// second null that ends the list.
constexpr wchar_t kPictureFilters[] = L"Supported Files Types(*.bmp;*.gif;*.jpg;*.ico;*.emf;*.wmf)\0"
                                      L"*.bmp;*.gif;*.jpg;*.ico;*.emf;*.wmf\0"
                                      L"Bitmaps (*.bmp)\0*.bmp\0"
                                      L"GIF Files (*.gif)\0*.gif\0"
                                      L"JPEG Files (*.jpg)\0*.jpg\0"
                                      L"Icons (*.ico)\0*.ico\0"
                                      L"Enhanced Metafiles (*.emf)\0*.emf\0"
                                      L"Windows Metafiles (*.wmf)\0*.wmf\0";

// All pages of the process share the user's custom colours.
constinit auto customColors = [] {
    // ChooseColorW reads these sixteen entries and writes the user's changes back, so the array
    // must be writable.
    std::array<COLORREF, 16> colors;
    colors.fill(RGB(255, 255, 255));
    return colors;
}();

// A font size crosses COM as a CY, which counts ten-thousandths: 12 points are 120000.
constexpr int kCurrencyUnit = 10000;
}  // namespace

std::optional<COLORREF> PickColor(HWND owner, COLORREF initial)
{
    CHOOSECOLORW request{.lStructSize = sizeof request,
                         .hwndOwner = owner,
                         .rgbResult = initial,
                         .lpCustColors = customColors.data(),
                         .Flags = CC_RGBINIT | CC_FULLOPEN};
    return ChooseColorW(&request) ? std::optional(request.rgbResult) : std::nullopt;
}

ComPtr<IPicture> PickPicture(HWND owner)
{
    // The empty start means that no file is suggested. The buffer also takes the answer.
    wchar_t path[MAX_PATH]{};
    OPENFILENAMEW request{.lStructSize = sizeof request,
                          .hwndOwner = owner,
                          .lpstrFilter = kPictureFilters,
                          .lpstrFile = path,
                          .nMaxFile = std::size(path),
                          .lpstrTitle = L"Open Picture File",
                          .Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST};
    return GetOpenFileNameW(&request) ? LoadPictureFromFile(path) : nullptr;
}

ComPtr<IFont> PickFont(HWND owner, IFont* initial)
{
    LOGFONTW font{};
    CHOOSEFONTW request{.lStructSize = sizeof request, .hwndOwner = owner, .lpLogFont = &font, .Flags = CF_SCREENFONTS};
    // The dialog is preset only if both the size and the LOGFONTW can be had. At 96 dpi, 12 points
    // give -(120000 * 96 / 720000) = -16.
    if (CY size; initial && SUCCEEDED(initial->get_Size(&size)) && GetObjectW(FontHandle(initial), sizeof font, &font))
    {
        // A negative height is that of the characters, which is what points measure.
        font.lfHeight = -MulDiv(Saturate(size.int64), GetDeviceCaps(WindowDC(), LOGPIXELSY), 72 * kCurrencyUnit);
        request.Flags |= CF_INITTOLOGFONTSTRUCT;
    }

    // The dialog does not offer these two, so it must not take them away.
    const BOOL underline = font.lfUnderline, strikethrough = font.lfStrikeOut;
    if (!ChooseFontW(&request))
        return nullptr;

    // iPointSize is in tenths of a point, and dividing first drops the fraction: 125 becomes 12,
    // and so 120000.
    FONTDESC description{.cbSizeofstruct = sizeof description,
                         .lpstrName = font.lfFaceName,
                         .cySize = {.int64 = request.iPointSize / 10 * kCurrencyUnit},
                         .sWeight = static_cast<short>(font.lfWeight),
                         .sCharset = font.lfCharSet,
                         .fItalic = font.lfItalic != 0,
                         .fUnderline = underline != 0,
                         .fStrikethrough = strikethrough != 0};
    ComPtr<IFont> picked;
    // On failure `picked` stays null, which the caller cannot tell from a cancelled dialog.
    OleCreateFontIndirect(&description, IID_IFont, &picked);
    return picked;
}
