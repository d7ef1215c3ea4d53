/*
 * Opens a printer of the spooler, copies its names and settings into the object, and makes device
 * contexts from them. Open fetches the handle first, and reading the description and adding a form
 * both go through it. The settings are kept as raw bytes that Mode() merely views, so a pointer
 * from Mode() is stale once SetMode has run. UseCustomPaper edits those bytes in place, and
 * CreateContext hands them to the driver.
 */
#include "printing/printer.h"

#include "graphics/device.h"

#include <cstring>

namespace
{
constexpr wchar_t kCustomFormName[] = L"DgrCustomForm";

// Empty when there is no default printer.
std::wstring DefaultPrinterName()
{
    // The first call only asks for the length, which counts the terminating null. Returning
    // c_str() rather than the buffer drops that null from the string's size.
    DWORD length = 0;
    GetDefaultPrinterW(nullptr, &length);
    std::wstring name(length, L'\0');
    return GetDefaultPrinterW(name.data(), &length) ? name.c_str() : L"";
}

// The paper fields of DEVMODEW are shorts, so 40000 tenths of a millimetre become 32767 instead of
// wrapping to a negative length.
short ToModeLength(long length) { return static_cast<short>(std::min<long>(length, INT16_MAX)); }
}  // namespace

PrintGeometry GeometryOf(HDC printer)
{
    return {ResolutionOf(printer),
            {GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)},
            {GetDeviceCaps(printer, PHYSICALOFFSETX), GetDeviceCaps(printer, PHYSICALOFFSETY)}};
}

Size PageInScreenPixels(const PrintGeometry& geometry)
{
    // The paper size stays the same while the resolution changes: 4800 pixels at 600 dpi are 4800
    // / 6.25 = 768 pixels on a 96 dpi screen.
    const PointF screen = ResolutionOf(WindowDC());
    return {Truncate(geometry.page.cx / (geometry.dpi.x / screen.x)),
            Truncate(geometry.page.cy / (geometry.dpi.y / screen.y))};
}

std::optional<Printer> Printer::Open(std::wstring name)
{
    Printer printer;
    printer.name = name.empty() ? DefaultPrinterName() : std::move(name);
    PRINTER_DEFAULTSW access{.DesiredAccess = PRINTER_ACCESS_USE};
    // An empty name would open the print server.
    if (printer.name.empty() || !OpenPrinterW(printer.name.data(), printer.handle.Receive(), &access))
        return std::nullopt;
    // A failure in here does not fail Open: the printer then keeps the requested name, with no
    // driver, port or settings.
    printer.ReadDescription();
    return printer;
}

void Printer::ReadDescription()
{
    DWORD size = 0;
    GetPrinterW(handle, 2, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size < sizeof(PRINTER_INFO_2W) || !GetPrinterW(handle, 2, buffer.data(), size, &size))
        return;
    // The texts and the DEVMODEW that this structure points to lie in `buffer` too, so they are
    // copied before it goes.
    const auto& description = *reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    if (description.pPrinterName)
        name = description.pPrinterName;
    if (description.pDriverName)
        driver = description.pDriverName;
    if (description.pPortName)
        port = description.pPortName;
    SetMode(description.pDevMode);
}

void Printer::SetMode(const DEVMODEW* newMode)
{
    if (!newMode)
        return mode.clear();
    // The spooler packs the settings between texts, unaligned, so their size is read from a copy of their start.
    const auto* bytes = reinterpret_cast<const BYTE*>(newMode);
    DEVMODEW start{};
    std::memcpy(&start, bytes, offsetof(DEVMODEW, dmFields));
    mode.assign(bytes, bytes + start.dmSize + start.dmDriverExtra);
    // An old driver's settings are shorter than today's.
    mode.resize(std::max(mode.size(), sizeof(DEVMODEW)));
}

// Few users may add forms; for the others the driver goes by the length and the width alone.
void Printer::UseCustomPaper(Size paper)
{
    DEVMODEW* const settings = Mode();
    if (!settings)
        return;

    std::wstring formName = kCustomFormName;
    // Forms are measured in thousandths of a millimetre: an A4 width of 2100 tenths becomes
    // 210000. The printable area is set to the whole sheet.
    const SIZEL micrometres{Scale(paper.cx, 100), Scale(paper.cy, 100)};
    FORM_INFO_1W form{FORM_USER, formName.data(), micrometres, {0, 0, micrometres.cx, micrometres.cy}};
    // AddFormW refuses a name that is already registered, so the form of an earlier size has to go
    // first.
    DeleteFormW(handle, formName.data());
    AddFormW(handle, 1, reinterpret_cast<BYTE*>(&form));

    settings->dmFields |= DM_FORMNAME | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    settings->dmPaperSize = 0;
    settings->dmPaperWidth = ToModeLength(paper.cx);
    settings->dmPaperLength = ToModeLength(paper.cy);
    std::ranges::copy(kCustomFormName, settings->dmFormName);
}

OwnedDC Printer::CreateContext() const { return OwnedDC(CreateDCW(nullptr, name.c_str(), nullptr, Mode())); }
