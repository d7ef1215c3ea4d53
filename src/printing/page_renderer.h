// Draws the pages of a diagram on a device, for a print job, the preview and other programs alike. The scale, the
// switches and the grid are fixed when it is made, so that an event sink cannot change them between two pages.
#pragma once

#include "graphics/canvas.h"
#include "graphics/render_options.h"
#include "printing/page_grid.h"
#include "printing/printer.h"

class IDocument;
class IPrintedDiagram;
class PrintOptions;

class PageRenderer
{
public:
    // Whole sheets of a printer, with header and frame. `dc` is only measured.
    PageRenderer(IPrintedDiagram& diagram, HDC dc, const PrintGeometry& geometry);
    // The content alone, in a rectangle of another program's device context, which must be mapped in pixels.
    PageRenderer(IPrintedDiagram& diagram, HDC dc, const Rect& target);

    const PageGrid& Grid() const { return grid; }

    // Leaves the device context as it was. False when the grid has no column.
    bool PrintPage(int64_t number, HDC dc) const;

private:
    PageRenderer(IPrintedDiagram& diagram, HDC dc, const PrintGeometry& geometry, Point corner,
                 Tessel::CanvasKind kind);

    Size MeasurePage(HDC dc) const;
    Rect ContentRect() const;
    void DrawHeader(int64_t number, HDC dc) const;
    std::unique_ptr<Tessel::Canvas> CreatePageCanvas(HDC dc, const Rect& page) const;
    void DrawPrintPage(Tessel::Canvas& canvas, const Rect& page) const;
    void DrawFrame(Tessel::Canvas& canvas, const Rect& page) const;

    IDocument& document;
    const PrintOptions& options;
    Tessel::CanvasKind kind;
    RenderOptions rendering;
    PrintGeometry geometry;
    Point corner;            // of the sheet on the device
    Tessel::Mapping scaled;  // the unit and the print scale
    PointF magnification;    // device pixels for each pixel of the screen, at the print scale
    PageGrid grid;
    long shadowReach;
};
