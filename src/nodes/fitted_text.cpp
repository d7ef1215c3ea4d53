#include "nodes/fitted_text.h"

#include "graphics/canvas.h"
#include "model/document.h"
#include "model/settings.h"
#include "platform/bstr.h"

namespace
{
// A host can change a font object while an item holds it, so its address says too little.
struct FontMetrics
{
    explicit FontMetrics(IFont* font)
    {
        if (!font)
            return;
        Bstr name;
        CY currency{};
        font->get_Name(name.Receive());
        font->get_Size(&currency);
        font->get_Weight(&weight);
        font->get_Italic(&italic);
        face = name.Text();
        size = currency.int64;
    }

    bool operator==(const FontMetrics&) const = default;

    std::wstring face;
    int64_t size = 0;
    short weight = 0;
    BOOL italic = FALSE;
};

struct Source
{
    bool operator==(const Source&) const = default;

    std::wstring text;
    bool styled;
    VerticalAlignment alignment;
    FontMetrics font;
    std::vector<Point> polygon;  // from the corner of its bounds, so that a move changes nothing
    EUnit unit;
    bool isGdi;  // the engines measure differently
};
}  // namespace

struct FittedText::Made
{
    Source source;
    TextLayout layout;
};

void FittedText::Draw(Tessel::Canvas& canvas, IDocument& document, const Request& request, COLORREF color,
                      Tessel::LineAlignment lineAlignment)
{
    const Point corner = PointsBoundingRect(request.polygon).TopLeft();
    std::vector<Point> polygon;
    for (const Point point : request.polygon)
        polygon.push_back(point - corner);

    Source source{std::wstring(request.text),  request.styled,     request.alignment,
                  FontMetrics(request.font),   std::move(polygon), document.GetSettings().MeasureUnit,
                  canvas.GetGdiDC() != nullptr};
    if (!made || made->source != source)
    {
        // Not on `canvas`: lines must break alike in the view, in the Overview and on paper.
        TextLayout layout;
        document.CreateMeasuringCanvas()->LayoutTextInPolygon(
            layout, request.font, source.polygon, StyledText(request.text, request.styled), request.alignment);
        made = std::make_shared<const Made>(Made{std::move(source), std::move(layout)});
    }
    canvas.DrawLayoutText(made->layout, request.font, color, corner, lineAlignment);
}
