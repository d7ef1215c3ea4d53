/*
 * Prepares arcs and text so that they can be drawn on a rotated device context. An arc becomes a
 * chain of at most four Bezier curves. Text is measured and broken into lines while the context is
 * still upright, and each line keeps its baseline start and character advances. Draw then replays
 * these on the turned context without measuring again.
 */
#include "graphics/gdi/turned_figures.h"

#include "platform/gdi.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace Tessel
{
namespace
{
constexpr double kFullTurn = 2 * std::numbers::pi;

// Scripts that have no spaces between their words.
bool BreaksAnywhere(wchar_t character)
{
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE3, &character, 1, &type) && (type & (C3_IDEOGRAPH | C3_HIRAGANA | C3_KATAKANA));
}

// The length of the first line of a paragraph. A word that is too wide gets a line of its own.
size_t FittingLength(HDC dc, std::wstring_view paragraph, long width)
{
    int fitting = 0;
    Size extent;
    GetTextExtentExPointW(dc, paragraph.data(), paragraph.size(), std::max(width, 0L), &fitting, nullptr, &extent);
    if (fitting >= std::ssize(paragraph))
        return paragraph.size();

    const auto breaksAt = [&](size_t at) {
        return paragraph[at - 1] != L' ' && (paragraph[at] == L' ' || BreaksAnywhere(paragraph[at]));
    };
    // Looks back from the last character that fits. With "ab cd" and room for four characters, 4
    // and 3 are no breaks, but 2 is: the line is "ab". The search starts at `fitting` itself
    // because the space after a word need not fit.
    for (size_t at = fitting; at > 0; --at)
        if (breaksAt(at))
            return at;
    // Goes on to the first break beyond the width. The result is at least 1, so a caller that
    // loops over the text always gets ahead.
    for (size_t at = fitting + 1; at < paragraph.size(); ++at)
        if (breaksAt(at))
            return at;
    return paragraph.size();
}

// Takes the first line, and what ends it, off the text.
std::wstring_view TakeLine(HDC dc, std::wstring_view& text, long width, UINT format)
{
    if (format & DT_SINGLELINE)
        return std::exchange(text, {});

    std::wstring_view line = text.substr(0, text.find_first_of(L"\r\n"));
    if (format & DT_WORDBREAK)
        line = line.substr(0, FittingLength(dc, line, width));
    // The spaces at a break vanish, then at most one CR and one LF. So "\r\n" ends one line, while
    // "a\n\nb" still yields an empty line between its two letters.
    text.remove_prefix(std::min(text.find_first_not_of(L' ', line.size()), text.size()));
    for (const wchar_t ending : {L'\r', L'\n'})
        if (text.starts_with(ending))
            text.remove_prefix(1);
    return line;
}

long Align(long from, long to, long length, bool toMiddle, bool toEnd)
{
    // From 0 to 100 with a length of 40, `last` is 60: the start when aligned to the end, and 30
    // is the start when centred. A length that is too great puts `last` before `from`.
    const long last = Subtract(to, length);
    return toMiddle ? Middle(from, last) : toEnd ? last : from;
}
}  // namespace

std::vector<Point> ArcAsBeziers(const Rect& ellipse, Point from, Point to)
{
    const Rect box = ellipse.Normalized();
    const double radiusX = box.Width() / 2.0, radiusY = box.Height() / 2.0;
    const double centerX = box.left + radiusX, centerY = box.top + radiusY;
    // Scaling by the opposite radius gives the angle on the circle that the ellipse is stretched
    // from, without dividing by a radius that may be 0.
    const auto angleOf = [&](Point p) { return std::atan2((p.y - centerY) * radiusX, (p.x - centerX) * radiusY); };
    // `reach` leads along the tangent.
    const auto pointAt = [&](double angle, double reach) {
        return Point(Round(centerX + radiusX * (std::cos(angle) - reach * std::sin(angle))),
                     Round(centerY + radiusY * (std::sin(angle) + reach * std::cos(angle))));
    };

    const double start = angleOf(from), gap = angleOf(to) - start;
    // A gap of 0 becomes a full turn, which draws the whole ellipse.
    const double sweep = gap > 0 ? gap : gap + kFullTurn;
    // One curve spans a quarter turn at most: 135 degrees give 1.5, hence two curves of 67.5
    // degrees. For a full quarter `reach` is about 0.552 of the radius.
    const int curves = std::clamp<long>(Truncate(std::ceil(sweep / kFullTurn * 4)), 1, 4);
    const double step = sweep / curves, reach = std::tan(step / 4) * 4 / 3;

    std::vector<Point> chain{pointAt(start, 0)};
    for (int i = 0; i < curves; ++i)
    {
        const double first = start + i * step, last = first + step;
        chain.insert(chain.end(), {pointAt(first, reach), pointAt(last, -reach), pointAt(last, 0)});
    }
    return chain;
}

bool TurnedText::Supports(UINT format)
{
    return (format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_WORDBREAK | DT_SINGLELINE)) == 0;
}

TurnedText::TurnedText(HDC dc, std::wstring_view text, const Rect& rect, UINT format) : rect(rect)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    long top = format & DT_SINGLELINE
                   ? Align(rect.top, rect.bottom, metrics.tmHeight, format & DT_VCENTER, format & DT_BOTTOM)
                   : rect.top;
    overflows = top < rect.top;

    for (; !text.empty() && top < rect.bottom; top = Add(top, metrics.tmHeight))
    {
        const std::wstring_view line = TakeLine(dc, text, rect.Width(), format);
        std::vector<int> advances(line.size());
        Size extent;
        GetTextExtentExPointW(dc, line.data(), line.size(), 0, nullptr, advances.data(), &extent);
        // The measured widths are running totals, but ExtTextOutW wants single steps: 7, 12, 20
        // becomes 7, 5, 8.
        std::adjacent_difference(advances.begin(), advances.end(), advances.begin());
        const long left = Align(rect.left, rect.right, extent.cx, format & DT_CENTER, format & DT_RIGHT);
        lines.push_back({line, {left, Add(top, metrics.tmAscent)}, std::move(advances)});
        overflows = overflows || extent.cx > rect.Width() || Add(top, metrics.tmHeight) > rect.bottom;
    }
}

void TurnedText::Draw(HDC dc) const
{
    const SavedDC saved(dc);
    if (overflows && BeginPath(dc))
    {
        // A path goes through the rotation of the context, so the clip turns with the text.
        // RGN_AND keeps the clip that was already there.
        Polygon(dc, rect.Corners().data(), 4);
        EndPath(dc);
        SelectClipPath(dc, RGN_AND);
    }
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
    for (const auto& [text, start, advances] : lines)
        ExtTextOutW(dc, start.x, start.y, 0, nullptr, text.data(), text.size(), advances.data());
}
}  // namespace Tessel
