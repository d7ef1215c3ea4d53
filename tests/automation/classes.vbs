' Creates every class that a script can use, by both of its names. The property pages have no automation interface.
Option Explicit

Dim name, suffix, object
For Each name In Array("Korvane.Diagrexon", "Diagrexon.Overview", "Diagrexon.TreeLayout", "Diagrexon.GridLayout", _
        "Diagrexon.SpringLayout", "Diagrexon.CircularLayout", "Diagrexon.LayeredLayout", "Diagrexon.HtmlBuilder", _
        "Diagrexon.ShapeTemplate", "Diagrexon.AnchorPattern", "Diagrexon.XMLReader", "Diagrexon.XMLWriter")
    For Each suffix In Array("", ".4.3.1")
        On Error Resume Next
        Set object = CreateObject(name & suffix)
        If Err.Number <> 0 Then
            WScript.Echo name & suffix & " cannot be created: " & Hex(Err.Number)
            WScript.Quit 1
        End If
        On Error GoTo 0
    Next
Next

WScript.Echo "passed"
