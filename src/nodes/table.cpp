// Making and copying a table, and its plain state.
#include "nodes/table.h"

#include "model/settings.h"
#include "nodes/table_scroller.h"

// Takes the starting state of a new table from the settings. ColumnWidth and RowHeight must be set
// before the grid is reset, which reads them.
CTable::CTable(IDocument& document, InitialGrid initialGrid) : Node(document)
{
    const Settings& settings = GetSettings();
    // With both colours equal, Painter leaves the caption band unpainted until one of them is
    // changed.
    FillColor = CaptionFillColor = settings.TableFillColor;
    FillColorAlpha = settings.TableFillColorAlpha;
    FrameColor = settings.TableFrameColor;
    PenWidth = settings.PenWidth;
    PenStyle = settings.PenStyle;
    Caption = settings.TableCaption;
    CaptionHeight = static_cast<short>(settings.TableCaptionHeight);
    EnableStyledText = settings.EnableStyledText;
    Style = settings.TableStyle;
    CellBorders = settings.TableCellBorders;
    ColumnWidth = settings.TableColWidth;
    RowHeight = settings.TableRowHeight;
    LinkStyle = settings.TableLinkStyle;
    SelStyle = settings.TableSelStyle;
    AllowInplaceEdit = settings.InplaceEditAllowed;
    FeedbackColor = settings.FeedbackColor;
    FeedbackPenStyle = settings.FeedbackPenStyle;
    FeedbackPenWidth = settings.FeedbackPenWidth;
    SetScrollable(settings.TablesScrollable);
    // Negative counts become 0, so a setting of -3 columns gives a grid without columns.
    if (initialGrid == InitialGrid::Default)
        grid.Reset(std::max(settings.TableColumnsCount, 0L), std::max(settings.TableRowsCount, 0L), ColumnWidth,
                   RowHeight);
}

// linkedRowsEnd is not copied and starts at 0, which agrees with a copy that has no arrows.
CTable::CTable(const CTable& source)
    : Node(source), Caption(source.Caption), CaptionColor(source.CaptionColor),
      CaptionFillColor(source.CaptionFillColor), CaptionStyle(source.CaptionStyle),
      EnableStyledText(source.EnableStyledText), Style(source.Style), CellBorders(source.CellBorders),
      OffsetHeaderRows(source.OffsetHeaderRows), Picture(source.Picture), PicturePos(source.PicturePos),
      ColumnWidth(source.ColumnWidth), RowHeight(source.RowHeight), LinkStyle(source.LinkStyle),
      RowAnchorPattern(source.RowAnchorPattern), SelStyle(source.SelStyle), AllowInplaceEdit(source.AllowInplaceEdit),
      FeedbackColor(source.FeedbackColor), FeedbackPenStyle(source.FeedbackPenStyle),
      FeedbackPenWidth(source.FeedbackPenWidth), grid(source.grid), CaptionHeight(source.CaptionHeight),
      CurrScrollRow(source.CurrScrollRow)
{
    // Inherited members cannot stand in this class's initializer list, so they are assigned here.
    FillColor = source.FillColor;
    FrameColor = source.FrameColor;
    PenWidth = source.PenWidth;
    PenStyle = source.PenStyle;
    // Goes through the setter so that the copy gets a CScroller bound to itself, not to the
    // source.
    SetScrollable(source.IsScrollable());
}

CCell* CTable::GetCell(long column, long row)
{
    // Both checks must come before the access, because grid.Cell needs an existing position.
    return grid.HasColumn(column) && grid.HasRow(row) ? &grid.Cell({column, row}) : nullptr;
}

std::wstring CTable::GetPlainText(std::wstring_view text) const
{
    return StyledText(text, EnableStyledText).GetPlainText();
}

const std::wstring& CTable::GetToolTipAt(Point point) const
{
    const auto at = CellFromPoint(point);
    // Both branches name stored strings, so the returned reference lasts only as long as the cell
    // or table that owns it.
    return at && !grid.Cell(*at).ToolTip.empty() ? grid.Cell(*at).ToolTip : ToolTip;
}

void CTable::SetScrollable(bool scrollable)
{
    // No flag is kept: having an interactor is what makes a table scrollable. Turning it on twice
    // keeps the present scroller.
    if (!scrollable)
        DeleteInteractor();
    else if (!IsScrollable())
        SetInteractor(std::make_unique<CScroller>(*this));
}
