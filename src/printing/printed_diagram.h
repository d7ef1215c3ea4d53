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

protected:
    ~IPrintedDiagram() = default;
};
