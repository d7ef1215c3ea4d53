// Guards that undo something when a scope ends, however it ends.
#pragma once

#include <type_traits>
#include <utility>

// Gives a variable another value for a while. The variable must outlive the guard.
template <class T>
class [[nodiscard]] ScopedValue
{
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable(variable), previous(std::exchange(variable, std::move(value)))
    {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable = std::move(previous); }

private:
    T& variable;
    T previous;
};

// Runs an action, which must not throw.
template <class Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action(); }

private:
    Action action;
};
