// What the mouse, the drag and the drop target reach of the control: lent once, when they are made.
#pragma once

class IDocument;
class IEditingCommands;
class IInputWindow;
class InplaceEditor;
struct Highlights;

struct EditingContext
{
    IDocument& document;
    IInputWindow& window;
    IEditingCommands& commands;
    Highlights& highlights;
    InplaceEditor& inplaceEditor;
};
