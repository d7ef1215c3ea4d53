// What a drawing pass includes. The control keeps one set each for the screen, for printing and for export.
#pragma once

struct RenderOptions
{
    bool Interior = true;
    bool Background = true;
    bool Images = true;
    bool BkgrImage = true;
    bool Frame = true;   // of a printed page
    bool Header = true;  // of a printed page
    bool Shadows = true;
    bool SelHandles = true;
    bool Text = true;
    bool HandleTransparentImages = false;
    bool Printing = false;
};

inline constexpr RenderOptions kPrintRendering{
    .Background = false, .BkgrImage = false, .Shadows = false, .Printing = true};
inline constexpr RenderOptions kExportRendering{.BkgrImage = false, .SelHandles = false};
