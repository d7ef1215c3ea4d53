// The diagram as printing, the preview and the export to HTML see it.
#pragma once

class IDocument;
class ImageExportOptions;
class PrintOptions;

class IPrintedDiagram
{
public:
    virtual IDocument& Document() = 0;
    virtual PrintOptions& GetPrintOptions() = 0;
    virtual const ImageExportOptions& ExportOptions() const = 0;
    virtual void ClosePreview() = 0;
    // While the diagram draws its items, a page asked for by a sink would lack them: it is refused.
    virtual bool IsDrawingItems() const = 0;

protected:
    ~IPrintedDiagram() = default;
};
