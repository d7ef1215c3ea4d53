// A real printer of the spooler that writes PostScript to a file, and is the default printer while it exists. Its paper
// is Letter or Legal, at 300 dpi with margins of a quarter inch: Letter holds 768 by 1008 pixels of the screen.
#pragma once

#include "support/diagram.h"
#include "support/temporary_file.h"

#include <winspool.h>

class FilePrinter
{
public:
    static constexpr wchar_t kName[] = L"Diagrex test printer";

    FilePrinter()
    {
        // Written before the driver is added, because the driver names this file as its data file.
        description.Write(kDescription);
        std::wstring name = kName, postScript = L"wineps.drv", processor = L"WinPrint", dataType = L"RAW", none;
        DRIVER_INFO_3W driver{.cVersion = 3,
                              .pName = name.data(),
                              .pDriverPath = postScript.data(),
                              .pDataFile = description,
                              .pConfigFile = postScript.data(),
                              .pDefaultDataType = dataType.data()};
        AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
        // The port is the path of the output file, which is how the spooler comes to print into
        // it.
        PRINTER_INFO_2W printer{.pPrinterName = name.data(),
                                .pShareName = none.data(),
                                .pPortName = output,
                                .pDriverName = name.data(),
                                .pSepFile = none.data(),
                                .pPrintProcessor = processor.data(),
                                .pDatatype = dataType.data(),
                                .pParameters = none.data()};
        // A run that crashed has left its printer behind.
        if (!OpenPrinterW(name.data(), handle.Receive(), nullptr))
            *handle.Receive() = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // The handle is valid whether the printer was opened or newly added; either failure ends
        // the construction with the system's error.
        if (!handle || !SetDefaultPrinterW(kName))
            throw ComError(HRESULT_FROM_WIN32(GetLastError()));
    }
    ~FilePrinter() { DeletePrinter(handle); }

    struct Job
    {
        std::string head;
        std::vector<std::string> pages;
    };

    // What was printed since the last call.
    Job TakeJob() const
    {
        // No file means nothing was printed, which gives a job with an empty head and no pages.
        const std::string text = output.Exists() ? output.Read() : "";
        // Removed after reading so that the next call sees later output only.
        DeleteFileW(output);
        // The colon matters: without it the mark would also match the "%%Pages:" comment that
        // gives the number of pages.
        constexpr std::string_view kPageMark = "%%Page:";
        size_t start = text.find(kPageMark);
        // Without any mark, start is npos and the whole text becomes the head.
        Job job{text.substr(0, start)};
        while (start != std::string::npos)
        {
            // Searching from start + 1 skips the mark that opens the current page. After the last
            // page next is npos, so substr takes the rest of the text and the loop ends.
            const size_t next = text.find(kPageMark, start + 1);
            job.pages.push_back(text.substr(start, next - start));
            start = next;
        }
        return job;
    }

    const TemporaryFile output{L"printed.ps"};

private:
    // Sizes are in points, 72 to the inch. The printable part of Letter runs from 18 to 594 and
    // from 18 to 774, so it is 576 by 756 points, or 8 by 10.5 inches, which makes 768 by 1008
    // pixels at 96 dpi.
    static constexpr std::string_view kDescription = R"ppd(*PPD-Adobe: "4.3"
*LanguageLevel: "2"
*NickName: "Diagrex test printer"
*ColorDevice: True
*DefaultResolution: 300dpi
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Legal/Legal: "<</PageSize[612 1008]>>setpagedevice"
*CloseUI: *PageSize
*ImageableArea Letter/Letter: "18 18 594 774"
*ImageableArea Legal/Legal: "18 18 594 990"
*PaperDimension Letter/Letter: "612 792"
*PaperDimension Legal/Legal: "612 1008"
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)ppd";

    const TemporaryFile description{L"diagrex.ppd"};
    // Declared after both files and so closed before they are destroyed. The destructor's body
    // runs earlier still, while the handle is open, as DeletePrinter needs.
    UniqueHandle<HANDLE, ClosePrinter> handle;
};
