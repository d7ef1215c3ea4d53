// The items that the mouse is over, in their several roles. Editing keeps them; painting and the tooltip show them.
#pragma once

#include "model/item_ref.h"

class Node;

struct Highlights
{
    ItemRef hovered;  // offers its handles under mdAutoHandles
    ItemRef toolTipItem;
    WeakRef<Node> anchorNode;  // shows its anchor points to the arrow being dragged
    WeakRef<Node> dropTarget;
};
