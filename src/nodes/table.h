// The table node: a caption band over a grid of cells. Arrows end on the table as a whole or on single rows.
//
// The public data can be assigned freely; what has consequences has a setter. Nothing repaints unless it says so.
// Unless a function says otherwise, the rows, columns and cells that it is given must exist.
#pragma once

#include "model/node.h"
#include "nodes/table_grid.h"

class TextMeasurer;

// A table that is about to be loaded has no use for the control's default rows and columns.
enum class InitialGrid
{
    Default,
    Empty
};

enum class CaptionFit
{
    Include,
    Ignore
};

class CTable final : public Node
{
public:
    // Throws E_OUTOFMEMORY when the default grid is too large.
    explicit CTable(IDocument& document, InitialGrid initialGrid = InitialGrid::Default);
    // A copy has no arrows.
    CTable(const CTable& source);

    ItemType GetType() const override { return ItemType::Table; }

    // The grid: table_editing.cpp
    const TableGrid& Grid() const { return grid; }
    long RowsCount() const { return grid.RowsCount(); }
    long ColumnsCount() const { return grid.ColumnsCount(); }
    // Null for any position outside the grid.
    CCell* GetCell(long column, long row);

    // These cancel an in-place edit. Inserting throws E_OUTOFMEMORY for a grid that would be too large, and changes
    // nothing then. Deleting rows deletes their arrows, which raises events and cannot be undone.
    void InsertRows(long position, long count = 1);
    void DeleteRows(long position, long count = 1);
    void InsertColumns(long position, long count = 1);
    void DeleteColumns(long position, long count = 1);
    // At the end of the table.
    void SetRowsCount(long count);
    void SetColumnsCount(long count);

    void SetColumnWidth(long column, long width);
    void SetColumnType(long column, EColumnType type);
    void SetColumnSpan(long column, long row, short span);
    void SetRowSpan(long column, long row, short span);

    // These move the arrows of the rows that are affected.
    void SetCaptionHeight(short height);
    void SetRowHeight(long row, long height);
    void SetHeaderRow(long row, bool header);
    void ApplyRowExpanded(long row, bool expanded);  // ignores a row that does not exist
    // The same as an undo step, marking the document modified.
    void SetRowExpanded(long row, bool expanded);
    bool IsHeaderRow(long row) const { return grid.Row(row).IsHeader(); }
    bool IsRowExpanded(long row) const { return grid.HasRow(row) && grid.Row(row).IsExpanded(); }
    short GetCaptionHeight() const { return CaptionHeight; }

    // Invalidates the area that the table had before.
    void ResizeToFitText(CaptionFit caption);
    void FitSizeToPicture();

    // Text
    void SetCellText(long column, long row, std::wstring_view text) { grid.Cell({column, row}).Text = text; }
    // Without the tags, when styled text is enabled.
    std::wstring GetPlainText(std::wstring_view text) const;
    std::wstring GetEditText() const override { return Caption; }
    void SetEditText(std::wstring_view text) override { Caption = text; }
    EditKind GetEditKind() const override { return EditKind::TableCaption; }
    const std::wstring& GetToolTipAt(Point point) const override;

    // Scrolling. The current row is the first under the caption, unless it is hidden: then that is its header.
    bool IsScrollable() const { return GetInteractor() != nullptr; }
    void SetScrollable(bool scrollable);
    long GetCurrScrollRow() const { return CurrScrollRow; }
    void SetCurrScrollRow(long row);  // ignores a row that does not exist
    long GetFirstShownRow() const;

    // Where things lie: table_geometry.cpp. Rows are not cut off at the bottom edge. A hidden row has the rectangle of
    // its header, one that is scrolled away that of the caption, and one past the last that of the table.
    Rect GetCaptionRect() const;
    Rect GetCaptionTextRect() const;
    Rect GetRowRect(long row) const;
    Point GetRowCenter(long row) const;
    Point GetRowSidePoint(long row, Point p1, Point p2) const;
    // With its spans; all zero when there is no such cell. GetCellRect is the part of it that shows.
    Rect GetCellBounds(long column, long row) const;
    Rect GetCellRect(long column, long row) const;

    // The row that an arrow end at the point belongs to under LinkStyle, or kWholeTable.
    long RowFromPoint(Point point) const;
    // A covered cell gives the cell that spans it.
    std::optional<CellPosition> CellFromPoint(Point point) const;

    // Repaints the table with its arrows.
    void Invalidate() const;
    Rect GetRepaintRect(Dependants dependants) const override;
    GdiObject<HRGN> GetRegion() const override { return CreateOutlineRegion(GetBoundingRect(), GetCornerSize()); }
    Point GetOutlineIntersection(Point p1, Point p2) const override;
    bool HitTest(Point point) const override { return PointInRect(point, bounds); }
    std::optional<long> HitTestHandles(Point point) override;

    // Arrows: table_links.cpp
    // The list that a link end on that row enters.
    ArrowList& RowArrows(long row, ArrowEnd end);
    // For a collection that is to follow the row.
    WeakRef<TableRow> GetRow(long row) { return grid.Row(row); }

    // kWholeTable stands for RowAnchorPattern in these two.
    ::AnchorPattern* GetRowAnchorPattern(long row) const;
    void SetRowAnchorPattern(long row, ComPtr<::AnchorPattern> pattern);
    // The row's own pattern, else RowAnchorPattern.
    ::AnchorPattern* GetEffectiveRowAnchorPattern(long row) const;
    // The rectangle that an anchor point of the row is placed in: the cell of its column, or the row.
    Rect GetAnchorRect(long row, const AnchorPoint& anchor) const;

    std::unique_ptr<CLink> CreateLink(CArrow& arrow, Point point, ArrowEnd end) override;
    std::unique_ptr<CLink> CreateTableLink(CArrow& arrow, ArrowEnd end, long row);
    bool CanLink(ArrowEnd end, LinkFlags flags) const override;
    AnchoredPoint SnapToAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end) override;
    AnchoredPoint GetRowAnchorPoint(long row, Point point, const CArrow& arrow, ArrowEnd end);

    // The first two take kWholeTable too, repaint, and record one undo step. A relationship that is not defined matches
    // no end of an arrow.
    void ChangeRelation(CArrow& arrow, long row, ERelationship relationship);
    void BreakRelation(long row, ERelationship relationship, const CTable& other);
    std::vector<CTable*> GetRelatedTables(long row, ERelationship relationship) const;

    // Moving and resizing: table_interaction.cpp
    void SetRect(const Rect& rect) override;
    void MoveTo(Point center) override;
    void UpdateCreate(Interaction& interaction) override;
    void CompleteCreate(Interaction& interaction) override;
    void StartModify(Interaction* interaction) override;
    void UpdateModify(Interaction& interaction) override;
    void CompleteModify(Interaction& interaction) override;
    void CancelModify(Interaction* interaction) override;
    bool InteractorHitTest(Point point) const override;
    std::optional<Rect> GetSearchExtent() const override;
    bool InteractorClick(Point point) override;

    // Painting: table_drawing.cpp
    void Draw(Tessel::Canvas& canvas, const RenderOptions& options) override;
    void DrawShadow(Tessel::Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options) override;
    void DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options) override;
    void DrawModifyFeedback(Tessel::Canvas& canvas) override;
    void DrawAnchorPoints(Tessel::Canvas& canvas) override;

    // Stored forms: table_records.cpp, table_xml.cpp. Loading into a live table keeps its arrows; those of rows that
    // go move to the table as a whole.
    void Transfer(RecordArchive& record) override;
    void SaveToStream(StreamArchive& archive) override;
    void LoadFromStream(StreamArchive& archive) override;
    std::wstring_view GetXmlClassName() const override { return L"std:TableNode"; }
    void TransferXml(XmlRecord& xml) override;

    std::wstring Caption;
    OLE_COLOR CaptionColor = 0;  // also of the text of cells without a colour of their own
    OLE_COLOR CaptionFillColor = 0;
    ETextStyle CaptionStyle = tsCenter;
    bool EnableStyledText = false;

    ETableStyle Style = tsRect;
    ECellBorders CellBorders = cbSystem3D;
    bool OffsetHeaderRows = false;  // the cells leave room for the section buttons
    OwnedPicture Picture;
    EPicturePos PicturePos = picStretch;

    long ColumnWidth = 0;  // of new columns
    long RowHeight = 0;    // of new rows

    ETableLinkStyle LinkStyle = tlsRows;
    ComPtr<::AnchorPattern> RowAnchorPattern;  // of every row that has none of its own

    ESelStyle SelStyle = sstDashFrame;
    bool AllowInplaceEdit = false;
    OLE_COLOR FeedbackColor = 0;
    EPenStyle FeedbackPenStyle = psSolid;
    long FeedbackPenWidth = 0;

private:
    class Painter;

    // A cell's rectangle, and the same before it was fitted to the table's right edge.
    struct CellRects
    {
        Rect bounds;
        Rect unclipped;
    };

    long GetLinkRowCount() const override { return linkedRowsEnd; }
    const ArrowList& GetRowArrows(long row, ArrowEnd end) const override { return grid.Row(row).Arrows(end); }
    void OnBoundsChanged() override { grid.DistributeColumnWidths(GetWidth()); }
    void NormalizeBounds() override;
    void FollowBounds(UndoAction* undo);

    template <class Change>
    void ChangeRows(long firstRow, Change change);
    void ResetGrid(long columnCount, long rowCount);
    void ClampScrollRow();
    Size MeasureCaption(TextMeasurer& measurer) const;

    float GetHeaderIndent() const;
    long GetFrameThickness() const { return Saturate(std::abs(int64_t{PenWidth})); }
    long GetBodyTop() const;
    long GetRowTop(long row) const;
    long GetColumnLeft(long column) const;
    CellRects GetCellRects(CellPosition at) const;
    long GetHandlesMask() const { return MnpHandlesMask & ~(1 << kRotationHandle); }
    long FindRowAt(long y) const;
    long FindSectionButtonAt(Point point) const;
    long GetCornerSize() const;
    GdiObject<HRGN> CreateOutlineRegion(const Rect& rect, long corner) const;

    std::vector<WeakRef<CArrow>> GetArrowsOfRows(long firstRow, long endRow) const;
    void UpdateRowArrows(long firstRow);
    void RenumberRowLinks(long firstRow);
    void MoveRowLinksToTable(long firstRow, long endRow);
    bool RowPatternsAllow(ArrowEnd end) const;
    AnchoredPoint SnapToTable(Point point, const CArrow& arrow, ArrowEnd end);
    std::optional<AnchoredPoint> FindNearestRowAnchor(long firstRow, long endRow, Point point, ArrowEnd end) const;

    void DrawRowAnchorPoints(Tessel::Canvas& canvas, long row);

    void TransferGrid(RecordArchive& record);
    void TransferAnchorPatterns(RecordArchive& record);
    void TransferSpansAndSections(RecordArchive& record);
    void TransferGridXml(XmlRecord& xml);
    void LoadGridXml(const ElementReader& xml);
    void TransferRowXml(XmlRecord& xml, long index);
    void TransferColumnXml(XmlRecord& xml, long index);
    void TransferCellXml(XmlRecord& xml, CellPosition at);

    TableGrid grid;
    short CaptionHeight = 0;
    long CurrScrollRow = 0;
    FittedText fittedCaption;

    // No row from here on has ever had an arrow, so walks over the arrows of a long table can stop.
    long linkedRowsEnd = 0;

    // Where the last snap put an end, if it was on the table as a whole. That end stays off the row that lies there.
    std::optional<Point> tableSnapPoint;
};
