// Fonts, pictures and a look at the screen, for the tests of the object model.
#pragma once

#include "support/diagram.h"

#include <filesystem>
#include <fstream>

inline ComPtr<IFontDisp> MakeFont(const ComPtr<IDiagrex>& diagram, const wchar_t* name, bool bold = false)
{
    return Get(Get(diagram, &IDiagrex::get_ScriptHelper), &IScriptHelper::CreateFont, Bstr(name), CY{.int64 = 120000},
               ToVariantBool(bold), VARIANT_FALSE, VARIANT_TRUE);
}

// Where the screen differs from what a full repaint makes of it.
inline Rect StalePixels(HostedDiagram& host)
{
    const Pixels shown = host.Screenshot();
    host.diagram->Repaint();
    return host.Screenshot().DifferenceFrom(shown);
}

// A square, pure blue bitmap file that exists for a while. Its side is a multiple of 4.
class BlueBitmapFile
{
public:
    static constexpr COLORREF kColor = RGB(0, 0, 255);

    explicit BlueBitmapFile(long side)
    {
        const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        const BITMAPFILEHEADER file{0x4D42, offset + 3 * side * side, 0, 0, offset};
        const BITMAPINFOHEADER info{sizeof info, side, side, 1, 24};
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&file), sizeof file);
        out.write(reinterpret_cast<const char*>(&info), sizeof info);
        for (long pixel = 0; pixel < side * side; ++pixel)
            out.write("\xFF\0", 3);
    }
    ~BlueBitmapFile() { std::filesystem::remove(path); }

    Bstr Path() const { return Bstr(path.native()); }

    ComPtr<IPictureDisp> Load(const ComPtr<IDiagrex>& diagram) const
    {
        return Get(Get(diagram, &IDiagrex::get_ScriptHelper), &IScriptHelper::LoadImageFromUrl, Path());
    }

private:
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "diagrex_blue.bmp";
};
