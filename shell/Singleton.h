// The plain-object counterpart of SceneSingleton: one instance of T for the whole run, made
// with T's default constructor at the first Instance() call. Main thread only.
#pragma once

namespace Vantrel {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

}  // namespace Vantrel
