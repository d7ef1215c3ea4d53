' Builds an organisation chart, arranges it and exports it, with no window at all:
'     cscript //nologo org_chart.vbs chart.png
Const geGdiPlus = 1, tltCentralized = 1, tlaPerpendicular3 = 2

Set diagram = CreateObject("Korvane.Diagrexon")
diagram.Graphics.StartUp geGdiPlus
diagram.Font = CreateFont("Arial", 10)
diagram.BoxFillColor = RGB(205, 224, 250)

Set director = AddPerson(Nothing, "Director")
For Each department In Array("Sales", "Research", "Finance")
    Set head = AddPerson(director, department)
    AddPerson head, "Team A"
    AddPerson head, "Team B"
Next

Set layout = CreateObject("Diagrexon.TreeLayout")
layout.Root = director
layout.Type = tltCentralized
layout.ArrowStyle = tlaPerpendicular3
diagram.ArrangeDiagram layout
diagram.FitDocToObjects 20
diagram.SaveToBitmap WScript.Arguments(0), -1, -1, -1, -1

Function AddPerson(boss, name)
    Set AddPerson = diagram.CreateBox(0, 0, 90, 36)
    AddPerson.Text = name
    If Not boss Is Nothing Then diagram.CreateArrow boss, AddPerson
End Function

Function CreateFont(name, size)
    Set CreateFont = CreateObject("StdFont")
    CreateFont.Name = name
    CreateFont.Size = size
End Function
