#pragma once
// Member-function callbacks with one untyped pointer argument. A class that wants callbacks
// derives from CallbackDelegate and hands over itself with one of its members, converted with
// `delegateMethod`; the caller invokes it with a pointer whose meaning it defines.

class CallbackDelegate {};

using DelegateMethod = void (CallbackDelegate::*)(void*);

template <class Receiver>
DelegateMethod delegateMethod(void (Receiver::*method)(void*)) {
    return static_cast<DelegateMethod>(method);
}

struct Callback {
    CallbackDelegate* receiver = nullptr;
    DelegateMethod method = nullptr;

    // A callback with no member function is never invoked.
    void operator()(void* argument) const {
        if (receiver && method) (receiver->*method)(argument);
    }
    explicit operator bool() const { return receiver && method; }
};
