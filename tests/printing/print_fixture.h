// What the tests of printing share: a diagram, its print options and a printer.
#pragma once

#include "nodes/boxes.h"
#include "printing/file_printer.h"

inline constexpr COLORREF kRed = RGB(255, 0, 0);

struct Rendering
{
    EGraphicsEngine engine;
    EUnit unit;
    double unitsPerPixel;

    Rect InUnits(const Rect& pixels) const
    {
        const auto convert = [&](long length) { return Round(length * unitsPerPixel); };
        return {convert(pixels.left), convert(pixels.top), convert(pixels.right), convert(pixels.bottom)};
    }
    std::string Name() const { return "engine " + std::to_string(engine) + ", unit " + std::to_string(unit); }
};

// Every engine with every unit.
inline constexpr Rendering kRenderings[] = {{geClassic, uPixel, 1},        {geClassic, uPoint, 0.75},
                                            {geClassic, uDocument, 3.125}, {geGdiPlus, uPixel, 1},
                                            {geGdiPlus, uPoint, 0.75},     {geGdiPlus, uDocument, 3.125}};

class PrintTest : public BoxTest
{
protected:
    // In pixels of the screen: the printer's Letter page below its header.
    static constexpr Size kPage{768, 968};

    PrintTest()
    {
        diagram->SetDocSize(0, 0, 10000, 10000);
        options->put_PreferredDevice(Bstr(FilePrinter::kName));
    }

    ComPtr<IBoxItem> RedBox(const Rect& bounds)
    {
        auto box = StyledBox(bsRect, bounds);
        box->put_FillColor(kRed);
        return box;
    }

    // Content of three columns and two rows of pages, all of it on the last.
    void FillSixPages() { RedBox({1800, 1100, 1900, 1200}); }

    void StartOver(const Rendering& rendering)
    {
        diagram->ClearAll();
        UseEngine(rendering.engine);
        diagram->put_MeasureUnit(rendering.unit);
    }

    short PrintScale() const { return Get(options, &IPrintOptions::get_ScaleFactor); }

    FilePrinter printer;
    const ComPtr<IPrintOptions> options = Get(diagram, &IDiagrex::get_PrintOptions);
};
