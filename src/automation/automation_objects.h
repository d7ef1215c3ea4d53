// The automation objects that a control makes once and hands to everybody. A host may keep them beyond the control's
// life: they know the control only through a weak reference to this, its member.
#pragma once

#include "diagrex_idl.h"
#include "model/item_ref.h"
#include "platform/com_ptr.h"

class ButtonImages;
class IDocument;
class ItemLists;
struct ItemsByKind;

class AutomationObjects : public Trackable
{
public:
    AutomationObjects(IDocument& document, ItemLists& items, ItemsByKind& selected);
    ~AutomationObjects() override;

    IDocument& document;

    const ComPtr<IArrows> arrows;
    const ComPtr<IBoxes> boxes;
    const ComPtr<ITables> tables;
    const ComPtr<IDecorations> decorations;
    const ComPtr<IGroups> groups;
    const ComPtr<IArrows> selectedArrows;
    const ComPtr<IBoxes> selectedBoxes;
    const ComPtr<ITables> selectedTables;
    const ComPtr<IDecorations> selectedDecorations;
    const ComPtr<ButtonImages> buttonImages;
    const ComPtr<IScriptHelper> scriptHelper;
};
