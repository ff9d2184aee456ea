#pragma once
// Process-wide instance of T, created on first use and destroyed at process
// exit (a function-local static, so first use from any thread is safe).
// T needs an accessible default constructor; a class that wants to keep
// its constructor private declares `friend class TPLSingleton<T>;`.
namespace Zephra {

template <typename T>
class TPLSingleton {
public:
    static T& getSingleton()
    {
        static T instance;
        return instance;
    }

    static T* getSingletonPtr() { return &getSingleton(); }

protected:
    TPLSingleton() = default;
    ~TPLSingleton() = default;
    TPLSingleton(const TPLSingleton&) = delete;
    TPLSingleton& operator=(const TPLSingleton&) = delete;
};

} // namespace Zephra
