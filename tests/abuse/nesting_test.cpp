// Chains of groups and containers far deeper than a stack could follow.
#include "persistence/documents.h"

namespace
{
constexpr size_t kChainLength = 2000;

// An arrow's end takes a new place on its box's outline, so a label on it moves by an offset of its own.
enum class Following
{
    Exact,
    Approximate
};

class DeepNesting : public DiagramTest
{
protected:
    using Link = std::function<void(const ComPtr<IBoxItem>& upper, const ComPtr<IBoxItem>& lower)>;

    // The top comes first.
    std::vector<ComPtr<IBoxItem>> Chain(size_t length, const Link& link)
    {
        diagram->put_SelectAfterCreate(VARIANT_FALSE);
        std::vector<ComPtr<IBoxItem>> boxes(length);
        std::ranges::generate(boxes, [&] { return Box(20, 20, 40, 40); });
        for (size_t index = length - 1; index > 0; --index, events->Clear())
            link(boxes[index - 1], boxes[index]);
        return boxes;
    }

    // `copied` is how many boxes the top takes along to the clipboard.
    void ExpectTheTopCanBeHandled(const std::vector<ComPtr<IBoxItem>>& chain, Following following, size_t copied)
    {
        ExpectSelectingTheTopRepaintsTheBottom(chain);
        diagram->put_UndoDepth(5);
        const Rect top = Bounds(chain.front()), bottom = Bounds(chain.back());
        chain.front()->MoveTo(300, 300);
        const Point offset = Bounds(chain.front()).TopLeft() - top.TopLeft();
        if (following == Following::Exact)
            EXPECT_EQ(Bounds(chain.back()), (Rect{bottom.left + offset.x, bottom.top + offset.y,
                                                  bottom.right + offset.x, bottom.bottom + offset.y}));
        else
            EXPECT_NE(Bounds(chain[1]), bottom);
        diagram->Undo();

        diagram->AddToSelection(chain.front().Get());
        diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_TRUE);
        EXPECT_EQ(diagram->CopyToClipboard(), S_OK);
        const std::string whole = Describe(diagram);
        EXPECT_EQ(LoadBytes(diagram, SaveBytes(diagram)), S_OK);
        EXPECT_TRUE(Describe(diagram) == whole);
        const size_t boxes = Elements(diagram, &IDiagrex::get_boxes).size();
        EXPECT_EQ(diagram->PasteFromClipboard(), S_OK);
        EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), boxes + copied);
        EXPECT_EQ(BoxAt(diagram, 0)->MoveTo(200, 200), S_OK);
        EXPECT_EQ(diagram->DeleteItem(BoxAt(diagram, 0).Get()), S_OK);
        OleSetClipboard(nullptr);
    }

    // The bottom stands apart from all above it, so only a measure that reaches it repaints it.
    void ExpectSelectingTheTopRepaintsTheBottom(const std::vector<ComPtr<IBoxItem>>& chain)
    {
        chain.back()->MoveTo(500, 400);
        const Rect bottom = Bounds(chain.back());
        ValidateRect(InputWindow(), nullptr);
        diagram->AddToSelection(chain.front().Get());
        Rect repainted;
        GetUpdateRect(InputWindow(), &repainted, FALSE);
        EXPECT_EQ(UnionRects(repainted, bottom), repainted);
        diagram->ClearSelection();
    }
};
}  // namespace

TEST_F(DeepNesting, OfGroups)
{
    ExpectTheTopCanBeHandled(
        Chain(kChainLength,
              [&](const auto& upper, const auto& lower) {
                  Get(diagram, &IDiagrex::CreateGroup, upper.Get())->AttachToCorner(lower.Get(), 0);
              }),
        Following::Exact, kChainLength);
}

TEST_F(DeepNesting, OfLabelsOnArrows)
{
    ExpectTheTopCanBeHandled(Chain(kChainLength,
                                   [&](const auto& upper, const auto& lower) {
                                       Get(diagram, &IDiagrex::CreateGroup, Arrow(upper, Box(100, 20, 10, 10)).Get())
                                           ->AttachToArrowPoint(lower.Get(), 0);
                                   }),
                             Following::Approximate, 1);
}

// Each arrow begins and ends at its box, so every label on it is reached by two ways.
TEST_F(DeepNesting, OfLabelsOnArrowsThatLoop)
{
    ExpectTheTopCanBeHandled(
        Chain(60,
              [&](const auto& upper, const auto& lower) {
                  Get(diagram, &IDiagrex::CreateGroup, Arrow(upper, upper).Get())->AttachToArrowPoint(lower.Get(), 0);
              }),
        Following::Approximate, 1);
}

TEST_F(DeepNesting, OfContainers)
{
    ExpectTheTopCanBeHandled(Chain(kChainLength,
                                   [&](const auto& upper, const auto& lower) {
                                       upper->put_Style(bsContainer);
                                       upper->put_AutoResizeContainer(VARIANT_FALSE);
                                       lower->PutInContainer(upper.Get());
                                   }),
                             Following::Exact, kChainLength);
}

// Each box takes the whole rectangle of the one above it, and moves what hangs from it as it goes there.
TEST_F(DeepNesting, OfProportionalAttachments)
{
    const auto chain = Chain(kChainLength, [&](const auto& upper, const auto& lower) {
        Get(diagram, &IDiagrex::CreateGroup, upper.Get())->AttachProportional(lower.Get(), 0, 0, 100, 100);
    });
    EXPECT_EQ(chain.front()->SetRect(300, 300, 350, 330), S_OK);
    EXPECT_EQ(Bounds(chain.back()), (Rect{300, 300, 350, 330}));
}

// Each container makes room in the next one outward.
TEST_F(DeepNesting, AChangeDeepInsideContainersReachesTheOutermostSoon)
{
    const auto chain = Chain(40, [](const auto& upper, const auto& lower) { lower->PutInContainer(upper.Get()); });
    const long height = Bounds(chain.front()).Height();
    Box(0, 0, 40, 100)->PutInContainer(chain[38].Get());
    EXPECT_GT(Bounds(chain.front()).Height(), height + 99);
}
