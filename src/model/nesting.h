// Moving, measuring and copying an item recurse through everything that is attached to it or contained in it, and a
// host or a file can nest items to any depth. Each such step counts as a level, and none is taken beyond the limit, so
// that the host's stack cannot run out. What lies deeper stays attached, and is saved, but is not reached from the top.
#pragma once

class NestingLevel
{
public:
    static constexpr int kLimit = 200;

    NestingLevel() : depth(++current) {}
    ~NestingLevel() { --current; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

    bool IsTooDeep() const { return depth > kLimit; }

    const int depth;  // the outermost level is 1

private:
    // For the thread, as the stack is: a sink may start a walk in another control.
    static inline thread_local int current = 0;
};
