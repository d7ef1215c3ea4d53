/*
 * Covers the order in which window handlers are stacked and removed, and handlers that throw or
 * destroy the object they belong to. Both tests send messages straight to a window and judge by
 * the answer which handler got it.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

namespace
{
const WindowClass kClass{L"WindowTest"};
constexpr UINT kAsk = WM_APP;

Window::Handler Answering(LRESULT answer)
{
    return [=](const Message& message) { return message.id == kAsk ? MessageResult(answer) : std::nullopt; };
}
}  // namespace

TEST(Windows, SubclassesComeOffInAnyOrderAndWithTheirWindow)
{
    Window own(Answering(1)), inner(Answering(2)), outer(Answering(3));
    own.Create(kClass, {.style = WS_POPUP});
    ASSERT_TRUE(inner.Subclass(own) && outer.Subclass(own));
    // Handlers answer from the last attached inwards: 3, 2, 1. Taking out the middle one must
    // leave 3 in charge, and closing that one brings back 1.
    inner.Close();
    EXPECT_EQ(SendMessageW(own, kAsk, 0, 0), 3);
    outer.Close();
    EXPECT_EQ(SendMessageW(own, kAsk, 0, 0), 1);

    inner.Subclass(own);
    DestroyWindow(own);
    EXPECT_EQ(own.Handle(), nullptr);
    EXPECT_EQ(inner.Handle(), nullptr);
}

TEST(Windows, AHandlerMayThrowOrDestroyItsOwner)
{
    std::unique_ptr<Window> window;
    window = std::make_unique<Window>([&](const Message& message) -> MessageResult {
        if (message.id == WM_GETTEXTLENGTH)
            throw std::bad_alloc();
        if (message.id == kAsk)
            window.reset();
        return std::nullopt;
    });
    window->Create(kClass, {.style = WS_POPUP, .title = L"four"});
    const HWND handle = *window;
    // The exception must not leave the window procedure; the default handling answers instead,
    // with the length of "four".
    EXPECT_EQ(SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0), 4);
    // The handler destroys its own Window while it is running, so the test uses a copy of the
    // handle.
    SendMessageW(handle, kAsk, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
}
