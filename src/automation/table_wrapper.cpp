/*
 * Exposes a CTable to Automation hosts: the table as a whole, its caption, columns, rows, cells,
 * anchors and relations. Each member checks the host's row, column or cell, usually while fetching
 * it, and a failed check throws before anything is changed. Changes then run through Put or
 * Change, which also carry the kind of notice to send. Changes to rows mostly use the notice that
 * includes the links, because arrows can be attached to single rows. Some members answer S_FALSE,
 * not an error, for a table without rows or cells, and they test for that before they check the
 * position.
 */
#include "automation/node_wrapper.h"
#include "links/arrow.h"
#include "model/item_lists.h"
#include "nodes/table.h"

namespace
{
// Returns the row it has checked, so that the check can stand inside the expression that uses the
// row. Throws E_INVALIDARG for a row that the grid does not have.
long ValidRow(const CTable& table, long row)
{
    Require(table.Grid().HasRow(row));
    return row;
}

// The same for columns. The position one past the last is refused, so inserting needs a check of
// its own.
long ValidColumn(const CTable& table, long column)
{
    Require(table.Grid().HasColumn(column));
    return column;
}

// For the members where kWholeTable stands for the table itself and not for one of its rows.
void RequireRowOrWholeTable(const CTable& table, long row) { Require(row == kWholeTable || table.Grid().HasRow(row)); }

// Hosts know E_FAIL from the Cell... members, and E_INVALIDARG from those for a cell's text.
CCell& CellAt(CTable& table, long column, long row, HRESULT whenOutside = E_FAIL)
{
    // Throws and never returns null, so callers can use the reference at once. Inside a Change,
    // that happens before the cell is written.
    CCell* const cell = table.GetCell(column, row);
    if (!cell)
        throw ComError(whenOutside);
    return *cell;
}

// Many of the lambdas nest: an outer Call compares the old value with the new one, and an inner
// Put or Change does the work and sends the notice. The inner one works on the same table, so it
// may ignore its own parameter and use the outer one.
class CTableItem final : public NodeWrapper<CTable>
{
public:
    using NodeWrapper::NodeWrapper;

    STDMETHODIMP GetCTable(ULONG_PTR* out) override { return GetAddress(out); }
    // Takes no choice from the host, unlike the member of the decoration line: the dependants are
    // always part of the record.
    STDMETHODIMP BeginUndoRecord() override { return BeginUndo(Dependants::Include); }

    // The table as a whole

    STDMETHODIMP get_Style(ETableStyle* out) override { return Get(out, &CTable::Style); }
    STDMETHODIMP put_Style(ETableStyle style) override
    {
        return Put(&CTable::Style, style, Notify::OldAndNewWithLinks);
    }
    STDMETHODIMP get_CellBorders(ECellBorders* out) override { return Get(out, &CTable::CellBorders); }
    STDMETHODIMP put_CellBorders(ECellBorders borders) override
    {
        return PutIfChanged(&CTable::CellBorders, borders, Notify::Repaint);
    }
    // The getter is in NodeWrapper.
    STDMETHODIMP put_EnableStyledText(VARIANT_BOOL on) override
    {
        return Put(&CTable::EnableStyledText, on, Notify::Repaint);
    }

    // Put serves here to call a member function with one argument. The size may change, so the
    // notice includes the links.
    STDMETHODIMP ResizeToFitText(VARIANT_BOOL ignoreCaption) override
    {
        return Put(&CTable::ResizeToFitText, ignoreCaption ? CaptionFit::Ignore : CaptionFit::Include,
                   Notify::OldAndNewWithLinks);
    }

    STDMETHODIMP BeginInplaceEdit(long column, long row) override
    {
        return Call([&](CTable& table) {
            // A position outside the grid is no error here: editing then starts on the table
            // without naming a cell.
            if (table.GetCell(column, row))
                table.document.BeginInplaceEdit(table, column, row);
            else
                table.document.BeginInplaceEdit(table);
        });
    }

    // Looks up the whole cell and hands out its row; ColumnFromPoint does the same for the column.
    // A point outside the cells gives -1 and S_FALSE.
    STDMETHODIMP RowFromPoint(long x, long y, long* out) override { return Locate({x, y}, &CellPosition::row, out); }
    STDMETHODIMP ColumnFromPoint(long x, long y, long* out) override
    {
        return Locate({x, y}, &CellPosition::column, out);
    }

    // The caption

    STDMETHODIMP get_Caption(BSTR* out) override { return Get(out, &CTable::Caption); }
    STDMETHODIMP put_Caption(BSTR text) override { return Put(&CTable::Caption, text, Notify::OldAndNew); }
    STDMETHODIMP get_CaptionColor(OLE_COLOR* out) override { return Get(out, &CTable::CaptionColor); }
    STDMETHODIMP put_CaptionColor(OLE_COLOR color) override
    {
        return Put(&CTable::CaptionColor, color, Notify::Repaint);
    }
    STDMETHODIMP get_CaptionFillColor(OLE_COLOR* out) override { return Get(out, &CTable::CaptionFillColor); }
    STDMETHODIMP put_CaptionFillColor(OLE_COLOR color) override
    {
        return Put(&CTable::CaptionFillColor, color, Notify::Repaint);
    }
    STDMETHODIMP get_CaptionStyle(ETextStyle* out) override { return Get(out, &CTable::CaptionStyle); }
    STDMETHODIMP put_CaptionStyle(ETextStyle style) override
    {
        return Put(&CTable::CaptionStyle, style, Notify::OldAndNew);
    }
    STDMETHODIMP get_CaptionHeight(short* out) override { return Get(out, &CTable::GetCaptionHeight); }
    // Goes through a setter of the table and includes the links in its notice, whereas the
    // caption's text and style are plain fields and leave them out.
    STDMETHODIMP put_CaptionHeight(short height) override
    {
        return Put(&CTable::SetCaptionHeight, height, Notify::OldAndNewWithLinks);
    }

    // Columns

    STDMETHODIMP get_ColumnsCount(long* out) override { return Get(out, &CTable::ColumnsCount, S_FALSE); }

    STDMETHODIMP put_ColumnsCount(long count) override
    {
        return Call([&](CTable& table) {
            // Checked before the comparison, so a negative count is always refused. 0 is allowed
            // and leaves the table without columns.
            Require(count >= 0);
            return count == table.ColumnsCount() ? S_OK : Put(&CTable::SetColumnsCount, count, Notify::Repaint);
        });
    }

    // Appends by inserting at the current count. With 3 columns, at 0, 1 and 2, it inserts at 3.
    STDMETHODIMP AddColumn() override
    {
        return Call([&](CTable& table) { return InsertColumn(table.ColumnsCount()); });
    }

    STDMETHODIMP InsertColumn(long column) override
    {
        return Change(Notify::Repaint, [&](CTable& table) {
            // Not ValidColumn, because here the count itself is a valid position, meaning the end.
            // With 3 columns, 0 to 3 pass and 4 is refused; DeleteColumn would already refuse 3.
            Require(column >= 0 && column <= table.ColumnsCount());
            table.InsertColumns(column);
        });
    }

    STDMETHODIMP DeleteColumn(long column) override
    {
        return Change(Notify::Repaint, [&](CTable& table) { table.DeleteColumns(ValidColumn(table, column)); });
    }

    STDMETHODIMP GetColWidth(long column, long* out) override { return GetColumn(column, &TableColumn::Width, out); }

    STDMETHODIMP SetColWidth(long column, long width) override
    {
        return Change(Notify::Repaint, [&](CTable& table) {
            // The width is checked first, then the column, and both before the table is touched.
            Require(width >= 1);
            table.SetColumnWidth(ValidColumn(table, column), width);
        });
    }

    STDMETHODIMP GetColType(long column, EColumnType* out) override
    {
        return GetColumn(column, &TableColumn::ColumnStyle, out);
    }

    STDMETHODIMP SetColType(long column, EColumnType type) override
    {
        return Call([&](CTable& table) {
            // Also checks the column, which the inner lambda can therefore use as it is. The same
            // type again answers S_OK and sends no notice.
            if (table.Grid().Column(ValidColumn(table, column)).ColumnStyle == type)
                return S_OK;
            return Change(Notify::Repaint, [&](CTable&) { table.SetColumnType(column, type); });
        });
    }

    // Rows

    STDMETHODIMP get_RowsCount(long* out) override { return Get(out, &CTable::RowsCount, S_FALSE); }

    STDMETHODIMP put_RowsCount(long count) override
    {
        return Call([&](CTable& table) {
            Require(count >= 0);
            // Unlike a change in the number of columns, this includes the links in its notice,
            // since arrows may end on rows.
            return count == table.RowsCount() ? S_OK : Put(&CTable::SetRowsCount, count, Notify::OldAndNewWithLinks);
        });
    }

    // Appends in the same way as AddColumn, by inserting at the current count.
    STDMETHODIMP AddRow() override
    {
        return Call([&](CTable& table) { return InsertRow(table.RowsCount()); });
    }

    STDMETHODIMP InsertRow(long row) override
    {
        return Change(Notify::OldAndNewWithLinks, [&](CTable& table) {
            // The count itself is accepted, for a new row at the end. In an empty table, 0 is
            // therefore the only valid position.
            Require(row >= 0 && row <= table.RowsCount());
            table.InsertRows(row);
        });
    }

    STDMETHODIMP DeleteRow(long row) override
    {
        return Change(Notify::OldAndNewWithLinks, [&](CTable& table) { table.DeleteRows(ValidRow(table, row)); });
    }

    STDMETHODIMP GetRowHeight(long row, long* out) override { return GetRow(row, &TableRow::Height, out); }

    STDMETHODIMP SetRowHeight(long row, long height) override
    {
        return Change(Notify::OldAndNewWithLinks, [&](CTable& table) {
            // A height of 0 is refused, so this is no way to hide a row.
            Require(height >= 1);
            table.SetRowHeight(ValidRow(table, row), height);
        });
    }

    // Sections and scrolling

    STDMETHODIMP get_HeaderRow(long row, VARIANT_BOOL* out) override { return GetRow(row, &TableRow::IsHeader, out); }
    // A header row and its expanded state are both set through PutRowFlag, which names the getter
    // for the comparison and the table's setter for the change.
    STDMETHODIMP put_HeaderRow(long row, VARIANT_BOOL on) override
    {
        return PutRowFlag(row, &TableRow::IsHeader, &CTable::SetHeaderRow, on);
    }
    STDMETHODIMP get_RowExpanded(long row, VARIANT_BOOL* out) override
    {
        return GetRow(row, &TableRow::IsExpanded, out);
    }
    STDMETHODIMP put_RowExpanded(long row, VARIANT_BOOL on) override
    {
        return PutRowFlag(row, &TableRow::IsExpanded, &CTable::SetRowExpanded, on);
    }
    STDMETHODIMP get_OffsetHeaderRows(VARIANT_BOOL* out) override { return Get(out, &CTable::OffsetHeaderRows); }
    STDMETHODIMP put_OffsetHeaderRows(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CTable::OffsetHeaderRows, on, Notify::Repaint);
    }
    STDMETHODIMP get_Scrollable(VARIANT_BOOL* out) override { return Get(out, &CTable::IsScrollable); }
    // The flag is read from one member and set through another, because SetScrollable takes the
    // place of a plain assignment.
    STDMETHODIMP put_Scrollable(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CTable::IsScrollable, &CTable::SetScrollable, on, Notify::Repaint);
    }
    STDMETHODIMP get_CurrScrollRow(long* out) override { return Get(out, &CTable::GetCurrScrollRow); }

    STDMETHODIMP put_CurrScrollRow(long row) override
    {
        return Call([&](CTable& table) {
            // Setting the current row again must not leave an empty step in the undo history, so
            // it returns before the record is begun.
            if (row == table.GetCurrScrollRow())
                return;
            // Begun before the change, while the table still has its old scroll position.
            UndoRecord record = table.document.UndoRecorder().BeginTableScroll(table);
            // Put reports a failure as a result and not as an exception. Throwing it here skips
            // the Commit, so that a failed scroll is not recorded as done.
            ThrowIfFailed(Put(&CTable::SetCurrScrollRow, row, Notify::OldAndNewWithLinks));
            record.Commit();
        });
    }

    // Cells

    STDMETHODIMP GetText(long column, long row, BSTR* out) override
    {
        return GetCellText({column, row}, &CCell::Text, out);
    }
    // Text and text style go through PutCellText, which differs from PutCell in its results:
    // S_FALSE for a grid without cells and E_INVALIDARG, not E_FAIL, for a position outside.
    STDMETHODIMP SetText(long column, long row, BSTR text) override
    {
        return PutCellText({column, row}, &CCell::Text, text);
    }
    STDMETHODIMP GetTextStyle(long column, long row, ETextStyle* out) override
    {
        return GetCellText({column, row}, &CCell::TextStyle, out);
    }
    STDMETHODIMP SetTextStyle(long column, long row, ETextStyle style) override
    {
        return PutCellText({column, row}, &CCell::TextStyle, style);
    }

    STDMETHODIMP get_CellFillColor(long column, long row, OLE_COLOR* out) override
    {
        return GetCell({column, row}, &CCell::FillColor, out);
    }
    STDMETHODIMP put_CellFillColor(long column, long row, OLE_COLOR color) override
    {
        return PutCell({column, row}, &CCell::FillColor, color, Notify::Repaint);
    }
    STDMETHODIMP get_CellTextColor(long column, long row, OLE_COLOR* out) override
    {
        return GetCell({column, row}, &CCell::TextColor, out);
    }
    STDMETHODIMP put_CellTextColor(long column, long row, OLE_COLOR color) override
    {
        return PutCell({column, row}, &CCell::TextColor, color, Notify::Repaint);
    }
    STDMETHODIMP get_CellToolTip(long column, long row, BSTR* out) override
    {
        return GetCell({column, row}, &CCell::ToolTip, out);
    }
    STDMETHODIMP put_CellToolTip(long column, long row, BSTR text) override
    {
        // A tooltip is not part of the drawn cell, so the notice only says that the document was
        // modified.
        return PutCell({column, row}, &CCell::ToolTip, text, Notify::Modified);
    }
    STDMETHODIMP get_CellFont(long column, long row, IFontDisp** out) override
    {
        return GetCell({column, row}, &CCell::Font, out);
    }
    STDMETHODIMP put_CellFont(long column, long row, IFontDisp* font) override
    {
        // The cell gets a clone, so later changes to the host's font object do not reach it.
        return PutCell({column, row}, &CCell::Font, CloneFont(font), Notify::Repaint);
    }
    STDMETHODIMP get_CellVariantTag(long column, long row, VARIANT* out) override
    {
        return GetCell({column, row}, &CCell::VariantTag, out);
    }

    STDMETHODIMP put_CellVariantTag(long column, long row, VARIANT tag) override
    {
        // The result is that of StoreTag. No notice is sent from here. A position outside the grid
        // throws E_FAIL.
        return Call([&](CTable& table) { return StoreTag(CellAt(table, column, row).VariantTag, tag); });
    }

    STDMETHODIMP get_CellRowSpan(long column, long row, short* out) override
    {
        return GetCell({column, row}, &CCell::RowSpan, out);
    }
    STDMETHODIMP put_CellRowSpan(long column, long row, short span) override
    {
        // Spans are read from the cell but set through the table, with the cell's position.
        return PutSpan({column, row}, &CCell::RowSpan, &CTable::SetRowSpan, span);
    }
    STDMETHODIMP get_CellColumnSpan(long column, long row, short* out) override
    {
        return GetCell({column, row}, &CCell::ColumnSpan, out);
    }
    STDMETHODIMP put_CellColumnSpan(long column, long row, short span) override
    {
        return PutSpan({column, row}, &CCell::ColumnSpan, &CTable::SetColumnSpan, span);
    }

    // Pictures in cells

    STDMETHODIMP get_CellPicture(long column, long row, IPictureDisp** out) override
    {
        return GetCell({column, row}, &CCell::Picture, out);
    }

    // The cell is looked up inside the Change, so a position outside the grid throws before the
    // picture is touched.
    STDMETHODIMP put_CellPicture(long column, long row, IPictureDisp* picture) override
    {
        return Change(Notify::Repaint,
                      [&](CTable& table) { SetPictureMember(CellAt(table, column, row).Picture, picture); });
    }

    STDMETHODIMP LoadPicInCell(BSTR fileName, long column, long row) override
    {
        return Change(Notify::Repaint,
                      [&](CTable& table) { return LoadPictureMember(CellAt(table, column, row).Picture, fileName); });
    }

    STDMETHODIMP LoadPicInCellFromRes(ULONG_PTR module, BSTR name, BSTR type, long column, long row) override
    {
        return Change(Notify::Repaint, [&](CTable& table) {
            // Comes first, before the cell is looked up and before the module handle is used. A
            // refused caller learns nothing about the grid.
            RequireTrustedCaller(table);
            return LoadPictureMember(CellAt(table, column, row).Picture, module, name, type);
        });
    }

    STDMETHODIMP get_CellPicturePos(long column, long row, EPicturePos* out) override
    {
        return GetCell({column, row}, &CCell::PicturePos, out);
    }

    STDMETHODIMP put_CellPicturePos(long column, long row, EPicturePos pos) override
    {
        return Call([&](CTable& table) {
            // std::exchange stores the new position in any case and returns the old one, so one
            // lookup of the cell serves both the write and the comparison. Only a real change is
            // notified.
            if (std::exchange(CellAt(table, column, row).PicturePos, pos) != pos)
                OnItemChanged(table, Notify::Repaint);
        });
    }

    // Anchors

    STDMETHODIMP get_LinkStyle(ETableLinkStyle* out) override { return Get(out, &CTable::LinkStyle); }
    STDMETHODIMP put_LinkStyle(ETableLinkStyle style) override
    {
        return PutIfChanged(&CTable::LinkStyle, style, Notify::Modified);
    }

    STDMETHODIMP put_AnchorPattern(IAnchorPattern* pattern) override
    {
        // Null is allowed and leaves the table without a pattern of its own. A foreign pattern
        // throws before the assignment. No notice is sent from here.
        return Call([&](CTable& table) { table.AnchorPattern = AnchorPatternFromHost(pattern); });
    }

    STDMETHODIMP get_RowAnchorPattern(long row, IAnchorPattern** out) override
    {
        return Answer(out, [&](CTable& table) {
            // S_FALSE is for a row asked of a table that has none. A wrong row in a table that has
            // rows throws E_INVALIDARG in Reaches.
            return Reaches(table, row) ? Return(out, ComPtr<AnchorPattern>(table.GetRowAnchorPattern(row))) : S_FALSE;
        });
    }

    STDMETHODIMP put_RowAnchorPattern(long row, IAnchorPattern* pattern) override
    {
        return Call([&](CTable& table) {
            // Tested before the pattern is looked at, so an empty table answers S_FALSE even to a
            // foreign pattern.
            if (!Reaches(table, row))
                return S_FALSE;
            table.SetRowAnchorPattern(row, AnchorPatternFromHost(pattern));
            return S_OK;
        });
    }

    // Relations

    STDMETHODIMP GetRowIncomingArrows(long row, IArrows** out) override
    {
        return GetRowArrows(row, ArrowEnd::Destination, out);
    }
    STDMETHODIMP GetRowOutgoingArrows(long row, IArrows** out) override
    {
        return GetRowArrows(row, ArrowEnd::Origin, out);
    }

    STDMETHODIMP GetRelatedTables(long row, ERelationship relationship, ITables** out) override
    {
        return Answer(out, [&](CTable& table) {
            // Comes before both checks below, so a table without rows answers S_FALSE whatever the
            // relationship and the row.
            if (table.RowsCount() == 0)
                return S_FALSE;
            Require(relationship == rlOneToMany || relationship == rlManyToOne);
            return Return(out, OwnedCollection(table.GetRelatedTables(ValidRow(table, row), relationship)));
        });
    }

    STDMETHODIMP AddRelation(long row, ERelationship relationship, ITableItem* other, long otherRow,
                             IArrowItem** out) override
    {
        // The arrow is optional for the host. If it asked for one, it finds null there after any
        // of the early exits below.
        if (out)
            *out = nullptr;
        return Call([&](CTable& table) {
            // For rlOneToMany this table is at the destination end of the arrow, and the other
            // table at its origin. For rlManyToOne it is the other way round, as the order of the
            // arguments to CreateRelation shows.
            const bool incoming = relationship == rlOneToMany;
            // Asks only about the end that this table would take, and only when a single row is to
            // be linked. A refusal gives S_FALSE even before the row itself is checked.
            if (row != kWholeTable &&
                !table.CanLink(incoming ? ArrowEnd::Destination : ArrowEnd::Origin, LinkFlags::Ignore))
                return S_FALSE;
            RequireRowOrWholeTable(table, row);
            // Only the two relationships are accepted, and the other object must be a table of
            // this same document.
            Require((incoming || relationship == rlManyToOne) && ItemFromDispatch<CTable>(table.document, other));
            // The control creates the arrow through its own public member, so a relation made here
            // goes the same way as one that the host asks of the control.
            const auto control = Query<IDiagrex>(table.document.HoldControl());
            return incoming ? control->CreateRelation(other, otherRow, this, row, out)
                            : control->CreateRelation(this, row, other, otherRow, out);
        });
    }

    STDMETHODIMP BreakRelation(long row, ERelationship relationship, ITableItem* other) override
    {
        return Call([&](CTable& table) {
            // An empty table has no row to break a relation of, but kWholeTable still makes sense
            // for it and goes on.
            if (table.RowsCount() == 0 && row != kWholeTable)
                return S_FALSE;
            RequireRowOrWholeTable(table, row);
            const CTable* const otherTable = ItemFromDispatch<CTable>(table.document, other);
            Require(otherTable);
            // Reached only after the row and the other table have passed their checks, so a
            // refused call sends no notice.
            return Change(Notify::OldAndNewWithLinks,
                          [&](CTable&) { table.BreakRelation(row, relationship, *otherTable); });
        });
    }

    STDMETHODIMP ChangeRelation(IArrowItem* relation, long row, ERelationship relationship) override
    {
        return Call([&](CTable& table) {
            CArrow* const arrow = ItemFromDispatch<CArrow>(table.document, relation);
            // The arrow must belong to this document, and the table must be among the document's
            // items. A wrapper alone does not prove the latter.
            Require(arrow && table.document.Items().Contains(table));
            RequireRowOrWholeTable(table, row);
            table.ChangeRelation(*arrow, row, relationship);
        });
    }

private:
    // False for any row of a table that has none.
    static bool Reaches(const CTable& table, long row)
    {
        // kWholeTable gets past this even when there are no rows. Without the early return, the
        // check below would throw for each row of an empty table, and the callers could not answer
        // S_FALSE.
        if (row > kWholeTable && table.RowsCount() == 0)
            return false;
        RequireRowOrWholeTable(table, row);
        return true;
    }

    // One lookup serves both members; the pointer to member says whether the row or the column is
    // wanted.
    HRESULT Locate(Point point, long CellPosition::*index, long* out)
    {
        const auto locate = [&](CTable& table) {
            const std::optional<CellPosition> cell = table.CellFromPoint(point);
            *out = cell ? (*cell).*index : -1;
            // The -1 goes with S_FALSE, so a host that ignores success codes can still tell a miss
            // from row or column 0.
            return cell ? S_OK : S_FALSE;
        };
        return Answer(out, locate, E_INVALIDARG);
    }

    // For plain fields of a column. The field and the host's variable must have the same type, so
    // no conversion takes place here.
    template <class Field>
    HRESULT GetColumn(long column, Field TableColumn::*field, Field* out)
    {
        return Get(out, [&](CTable& table) { return table.Grid().Column(ValidColumn(table, column)).*field; });
    }

    // std::invoke accepts a data member as well as a const member function such as IsHeader, so
    // one template serves both.
    template <class Getter, class Out>
    HRESULT GetRow(long row, Getter getter, Out* out)
    {
        return Get(out, [&](CTable& table) { return std::invoke(getter, table.Grid().Row(ValidRow(table, row))); });
    }

    // The flag is read from the row but set through the table, which gets the row's index. The
    // host's -1 has become true on the way in, so the comparison below is between two bools.
    HRESULT PutRowFlag(long row, bool (TableRow::*getter)() const, void (CTable::*setter)(long, bool), bool on)
    {
        return Call([&](CTable& table) {
            // Checks the row as well, so the inner lambda passes the index on unchecked. Expanding
            // a row that is already expanded ends here with S_OK and no notice.
            if (std::invoke(getter, table.Grid().Row(ValidRow(table, row))) == on)
                return S_OK;
            return Change(Notify::OldAndNewWithLinks, [&](CTable&) { (table.*setter)(row, on); });
        });
    }

    HRESULT GetRowArrows(long row, ArrowEnd end, IArrows** out)
    {
        return Answer(out, [&](CTable& table) {
            if (table.RowsCount() == 0)
                return S_FALSE;
            // The row itself is passed as the owner of the collection, not the table, because the
            // arrows belong to the row. ValidRow has thrown for a missing row, so the pointer can
            // be followed.
            TableRow& tableRow = *table.GetRow(ValidRow(table, row));
            return Return(out, ViewCollection(tableRow, tableRow.Arrows(end)));
        });
    }

    // The getter may be a field such as FillColor or a const member function such as RowSpan.
    // Outside the grid the host gets E_FAIL, the default of CellAt.
    template <class Getter, class Out>
    HRESULT GetCell(CellPosition at, Getter getter, Out* out)
    {
        return Answer(
            out, [&](CTable& table) { return Return(out, std::invoke(getter, CellAt(table, at.column, at.row))); });
    }

    // FromHost turns the Automation type into that of the field, such as a BSTR into the cell's
    // text. The notice goes out whether or not the value differs from the old one.
    template <class Field, class Value>
    HRESULT PutCell(CellPosition at, Field CCell::*field, Value value, Notify notify)
    {
        return Change(notify, [&](CTable& table) { CellAt(table, at.column, at.row).*field = FromHost<Field>(value); });
    }

    // These two answer S_FALSE for a grid without cells.
    template <class Field, class Out>
    HRESULT GetCellText(CellPosition at, Field CCell::*field, Out* out)
    {
        return Answer(out, [&](CTable& table) {
            // The test for cells has to come first: in a grid without any, CellAt would throw for
            // each position, and the host would get E_INVALIDARG instead of S_FALSE.
            return table.Grid().HasCells() ? Return(out, CellAt(table, at.column, at.row, E_INVALIDARG).*field)
                                           : S_FALSE;
        });
    }

    template <class Field, class Value>
    HRESULT PutCellText(CellPosition at, Field CCell::*field, Value value)
    {
        return Call([&](CTable& table) {
            if (!table.Grid().HasCells())
                return S_FALSE;
            // PutCell would throw E_FAIL for a position outside the grid. Checking here first
            // gives the E_INVALIDARG that hosts know from these members.
            Require(table.GetCell(at.column, at.row));
            return PutCell(at, field, value, Notify::Repaint);
        });
    }

    HRESULT PutSpan(CellPosition at, short (CCell::*getter)() const, void (CTable::*setter)(long, long, short),
                    short span)
    {
        return Call([&](CTable& table) {
            // Fetched first, so a position outside the grid gives E_FAIL even when the span is
            // wrong too.
            const short current = std::invoke(getter, CellAt(table, at.column, at.row));
            // A cell spans at least itself. For a cell with a span of 1, setting 0 throws
            // E_INVALIDARG, 1 answers S_OK without a notice, and 2 calls the setter.
            Require(span >= 1);
            if (span == current)
                return S_OK;
            return Change(Notify::Repaint, [&](CTable&) { (table.*setter)(at.column, at.row, span); });
        });
    }
};
}  // namespace

// The class is local to this file, so this is how other code gets a wrapper for a table.
ComPtr<IDispatch> MakeTableWrapper(CTable& table) { return MakeCom<CTableItem>(table); }
