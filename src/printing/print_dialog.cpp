#include "printing/print_dialog.h"

#include <commdlg.h>

#include <cstring>

namespace
{
constexpr WORD kLastOfferedPage = 10000;

// The hooks add nothing, but keep Windows from putting a newer dialog in the place of the classic one.
UINT_PTR CALLBACK PassMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A DEVNAMES is followed by its texts, and its offsets count characters from its own start.
GlobalMemory DeviceNamesOf(const Printer& printer)
{
    std::wstring block(sizeof(DEVNAMES) / sizeof(wchar_t), L'\0');
    const auto append = [&](const std::wstring& text) {
        const auto offset = static_cast<WORD>(block.size());
        block.append(text.c_str(), text.size() + 1);
        return offset;
    };
    const DEVNAMES names{append(printer.Driver()), append(printer.Name()), append(printer.Port())};
    std::memcpy(block.data(), &names, sizeof names);
    return CopyToGlobalMemory({reinterpret_cast<const BYTE*>(block.data()), block.size() * sizeof(wchar_t)});
}

std::optional<Printer> OpenChosenPrinter(HGLOBAL deviceNames, HGLOBAL deviceMode)
{
    const LockedMemory names(deviceNames);
    if (!names.As<DEVNAMES>())
        return std::nullopt;
    auto printer = Printer::Open(names.As<wchar_t>() + names.As<DEVNAMES>()->wDeviceOffset);
    if (printer && deviceMode)
        printer->SetMode(LockedMemory(deviceMode).As<DEVMODEW>());
    return printer;
}
}  // namespace

std::optional<PrintChoice> AskForPrinter(const Printer& preselected)
{
    PRINTDLGW dialog{
        .lStructSize = sizeof dialog,
        .hwndOwner = GetActiveWindow(),
        .hDevNames = DeviceNamesOf(preselected).Detach(),
        .Flags =
            PD_NOSELECTION | PD_COLLATE | PD_HIDEPRINTTOFILE | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_RETURNDC,
        .nFromPage = 1,
        .nToPage = kLastOfferedPage,
        .nMinPage = 1,
        .nMaxPage = kLastOfferedPage,
        .nCopies = 1,
        .lpfnPrintHook = PassMessage,
        .lpfnSetupHook = PassMessage,
    };
    const bool accepted = PrintDlgW(&dialog);
    // The dialog may have replaced the block that it was given.
    const GlobalMemory names(dialog.hDevNames), mode(dialog.hDevMode);
    const OwnedDC dc(dialog.hDC);
    if (!accepted)
        return std::nullopt;

    PageSelection pages{.copies = std::max<int>(dialog.nCopies, 1), .collate = (dialog.Flags & PD_COLLATE) != 0};
    if (dialog.Flags & PD_PAGENUMS)
    {
        pages.first = std::max(dialog.nFromPage - 1, 0);
        pages.last = dialog.nToPage - 1;
    }
    return PrintChoice{OpenChosenPrinter(names, mode), pages};
}
