/*
 * Works out which part of a document an export covers.
 */
#include "printing/image_export_options.h"

Rect ImageExportOptions::GetExportRect(const Rect& document) const
{
    if (area == kWholeDocument)
        return document;
    // An edge outside the document gives way to the document's edge on its own side, not the
    // nearest: in a document from 0 to 500, a left of 700 becomes 0.
    const auto x = [&](long edge, long fallback) {
        return document.left <= edge && edge <= document.right ? edge : fallback;
    };
    const auto y = [&](long edge, long fallback) {
        return document.top <= edge && edge <= document.bottom ? edge : fallback;
    };
    return Rect(x(area.left, document.left), y(area.top, document.top), x(area.right, document.right),
                y(area.bottom, document.bottom))
        .Normalized();
}
