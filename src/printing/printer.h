// A printer of the spooler, with the settings that a job on it would use.
#pragma once

#include "geometry/geometry.h"
#include "platform/gdi.h"

#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

// A printer's page, in its own pixels. The initial values stand in where there is no printer.
struct PrintGeometry
{
    PointF dpi{96, 96};
    Size page{900, 1200};  // the printable part
    Point offset{91, 43};  // of that part from the paper's corner
};

PrintGeometry GeometryOf(HDC printer);

// The size of the printable page in pixels of the screen.
Size PageInScreenPixels(const PrintGeometry& geometry);

class Printer
{
public:
    // An empty name stands for the default printer. Nothing when the printer cannot be opened.
    static std::optional<Printer> Open(std::wstring name);

    const std::wstring& Name() const { return name; }
    const std::wstring& Driver() const { return driver; }
    const std::wstring& Port() const { return port; }

    // Null when the printer has no settings. A change affects the device contexts made afterwards.
    DEVMODEW* Mode() { return mode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(mode.data()); }
    const DEVMODEW* Mode() const { return mode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(mode.data()); }
    void SetMode(const DEVMODEW* newMode);
    // DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE; 0 without settings.
    short Orientation() const { return Mode() ? Mode()->dmOrientation : 0; }

    // Registers a form for the paper, whose size is in tenths of a millimetre, and selects it.
    void UseCustomPaper(Size paper);

    // Null on failure.
    OwnedDC CreateContext() const;

private:
    void ReadDescription();

    UniqueHandle<HANDLE, ClosePrinter> handle;
    std::wstring name;
    std::wstring driver;
    std::wstring port;
    std::vector<BYTE> mode;  // a DEVMODEW, followed by the driver's own data
};
