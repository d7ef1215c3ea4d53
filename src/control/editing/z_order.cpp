#include "control/diagrex.h"

bool CDiagrex::SetItemZIndex(CChartObject& item, long index)
{
    const ItemLists::Move move = items.SetItemZIndex(item, index);
    if (move == ItemLists::Move::Done)
        SetModified();
    return move != ItemLists::Move::Refused;
}
