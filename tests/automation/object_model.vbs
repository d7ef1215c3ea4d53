' Builds a diagram, enumerates it and reads it back, as a VBScript host does.
Option Explicit

Sub Expect(what, actual, expected)
    If actual <> expected Then
        WScript.Echo what & " is " & actual & ", not " & expected
        WScript.Quit 1
    End If
End Sub

Dim diagram, first, second, link, table, relation, group, item, texts, visited
Set diagram = CreateObject("Korvane.Diagrexon")

Set first = diagram.CreateBox(10, 10, 80, 40)
Set second = diagram.CreateBox(200, 10, 80, 40)
first.Text = "first"
second.Text = "second"
first.FillColor = RGB(255, 128, 0)
first.VariantTag = Array(1, "two")
Set first.Font = diagram.ScriptHelper.CreateFont("Arial", 12, True, False, False)
first.MoveTo 20, 30

Set link = diagram.CreateArrow(first, second)
link.Segments = 2
link.CtrlPtY(1) = 150
link.Update

Set table = diagram.CreateTable(10, 200, 100, 110)
table.RowsCount = 3
table.SetText 1, 2, "corner"
table.CellToolTip(0, 1) = "tip"
Set relation = table.AddRelation(2, 1, table.Clone(), 0)

Set group = diagram.CreateGroup(first)
group.AttachProportional second, 0, 0, 50, 50
diagram.CreateDecorationLine(0, 0, 30, 40).Tag = 5

For Each item In diagram.Boxes
    texts = texts & item.Text & ";"
Next
Expect "the texts", texts, "first;second;"
visited = 0
For Each item In first.OutgoingArrows
    Expect "the destination", item.DestinationBox.Text, "second"
    Expect "the bend", item.CtrlPtY(1), 150
    visited = visited + 1
Next
Expect "the count of outgoing arrows", visited, 1
visited = 0
For Each item In diagram.Decorations
    Expect "the line", item.Tag & "," & item.CtrlPtY(1), "5,40"
    visited = visited + 1
Next
Expect "the count of lines", visited, 1
visited = 0
For Each item In diagram.Groups
    Expect "the group", item.MainObject.Text & "," & item.AttachedBoxes(0).Text, "first,second"
    visited = visited + 1
Next
Expect "the count of groups", visited, 1

Expect "the count of arrows", diagram.Arrows.Count, 2
Expect "the identity of a box", diagram.Boxes.Item(0) Is first, True
Expect "the colour", CLng(first.FillColor), RGB(255, 128, 0)
Expect "the position", first.Left & "," & first.Bottom, "20,70"
Expect "the font", first.Font.Bold, True
item = first.VariantTag
Expect "the tag", item(1), "two"
Expect "the cloned cell", table.GetRelatedTables(2, 1).Item(0).GetText(1, 2), "corner"
Expect "the tip", table.CellToolTip(0, 1), "tip"
Expect "the row", relation.OrgnIndex, 2

Set link.Destination = table
Expect "the new destination", link.DestinationType, 3

diagram.DeleteItem second
On Error Resume Next
texts = second.Text
item = Err.Number
On Error GoTo 0
Expect "whether a deleted box fails", item <> 0, True

WScript.Echo "passed"
