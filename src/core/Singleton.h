#pragma once
// The one way every singleton of the game is reached: `getInstance()` creates the object on first
// use and runs its `init`; when `init` fails the object is deleted and the result is null.
// The destructor clears the instance pointer, so the next use starts afresh.

template <class T>
class Singleton {
public:
    static T* getInstance() {
        if (!s_pInstance) {
            T* created = new T();
            s_pInstance = created;
            if (!created->init()) {
                delete created;
                s_pInstance = nullptr;
            }
        }
        return s_pInstance;
    }
    static void deleteInstance() { delete s_pInstance; }

    static inline T* s_pInstance = nullptr;

protected:
    Singleton() = default;
    ~Singleton() { s_pInstance = nullptr; }
};
