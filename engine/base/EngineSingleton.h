#pragma once
// The engine's services that exist once per process (caches, the store): made on first use,
// deleted by destroyInstance (tests start afresh that way).

namespace engine {

template <class T>
class EngineSingleton {
public:
    static T* getInstance() {
        if (!slot()) slot() = new T();
        return slot();
    }
    static void destroyInstance() {
        T* instance = slot();
        slot() = nullptr;
        delete instance;
    }

protected:
    EngineSingleton() = default;
    ~EngineSingleton() = default;

private:
    static T*& slot() {
        static T* instance = nullptr;
        return instance;
    }
};

}  // namespace engine
