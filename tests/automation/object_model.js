// Builds a diagram, enumerates it and reads it back, as a JScript host does.
function expect(what, actual, expected) {
    if (actual !== expected) {
        WScript.Echo(what + " is " + actual + ", not " + expected);
        WScript.Quit(1);
    }
}

function join(collection, read) {
    var values = [];
    for (var items = new Enumerator(collection); !items.atEnd(); items.moveNext())
        values.push(read(items.item()));
    return values.join();
}

var diagram = new ActiveXObject("Korvane.Diagrexon");
var root = diagram.CreateBox(200, 10, 60, 30);
for (var index = 0; index < 3; index++) {
    var child = diagram.CreateBox(100 * index, 100, 60, 30);
    child.Text = "child " + index;
    diagram.CreateArrow(root, child).Tag = index;
}
root.Font = diagram.ScriptHelper.CreateFont("Arial", 12, false, true, false);
root.RotationAngle = 22.5;
root.FillColor = 0x0080FF;

var table = diagram.CreateTable(10, 200, 100, 110);
table.Caption = "Orders";
table.AddRow();
table.SetText(0, 4, "last");

var outgoing = root.OutgoingArrows;
expect("the former index", outgoing.ChangeIndex(outgoing.Item(2), 0), 2);
expect("the children", join(outgoing, function (arrow) { return arrow.Destination.Text; }), "child 2,child 0,child 1");
expect("the tags", join(diagram.Arrows, function (arrow) { return arrow.Tag; }), "0,1,2");
expect("the tables", join(diagram.tables, function (item) { return item.Caption + item.GetText(0, 4); }), "Orderslast");
expect("the font", root.Font.Italic, true);
expect("the angle", root.RotationAngle, 22.5);
expect("the colour", root.FillColor, 0x0080FF);

root.Collapse();
expect("what shows", join(diagram.boxes, function (box) { return box.Visible; }), "true,false,false,false");

var refused = false;
try {
    table.InsertRow(9);
} catch (error) {
    refused = true;
}
expect("whether a bad row is refused", refused, true);

WScript.Echo("passed");
