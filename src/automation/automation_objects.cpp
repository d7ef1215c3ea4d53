/*
 * Builds the set of objects that a host receives from a control: nine collections over the
 * document's and the selection's lists, the button images and the script helper. The collections
 * take this object as their owner and show nothing once it is gone.
 */
#include "automation/automation_objects.h"

#include "automation/button_images.h"
#include "automation/collections.h"
#include "automation/script_helper.h"
#include "model/item_lists.h"

AutomationObjects::AutomationObjects(IDocument& document, ItemLists& items, ItemsByKind& selected)
    : document(document), arrows(ViewCollection(*this, items.arrows)), boxes(ViewCollection(*this, items.boxes)),
      tables(ViewCollection(*this, items.tables)), decorations(ViewCollection(*this, items.decorations)),
      groups(ViewCollection(*this, items.Groups())), selectedArrows(ViewCollection(*this, selected.arrows)),
      selectedBoxes(ViewCollection(*this, selected.boxes)), selectedTables(ViewCollection(*this, selected.tables)),
      selectedDecorations(ViewCollection(*this, selected.decorations)), buttonImages(MakeCom<ButtonImages>(*this)),
      scriptHelper(MakeCom<ScriptHelper>(*this))
{}

// Defined here because releasing buttonImages needs the complete ButtonImages, which the header
// only declares.
AutomationObjects::~AutomationObjects() = default;
