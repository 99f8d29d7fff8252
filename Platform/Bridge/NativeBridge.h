#pragma once
// The native-call bridge: static methods of the platform side, registered under a class
// name ("com/platforms/PlatformUtils"), a method name and a signature, and called by the
// game through one path: look the method up, call it, convert its result, release the
// class reference. The desktop registers its own answers at start-up; a method nobody
// registered is simply not found, and the caller falls back to its own value.
//
// Signatures take no arguments and return what the game asks for: "()I" (a 32-bit int)
// or "()Ljava/lang/String;".
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <variant>

namespace platform {

class NativeBridge {
public:
    using Value = std::variant<std::monostate, int32_t, std::string>;
    using StaticMethod = std::function<Value()>;

    // What a look-up finds. It holds its class for as long as it lives (the local class
    // reference); `release` lets it go earlier.
    struct MethodInfo {
        std::shared_ptr<const void> classRef;
        StaticMethod method;
        char returnType = 0; // 'I' or 'S' (string)
        void release() {
            classRef.reset();
            method = nullptr;
        }
    };

    static NativeBridge& instance();

    // Registers (or replaces) a method. False, with a log line, for an empty name, an
    // empty function or a signature of another form.
    bool registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, StaticMethod method);
    void unregisterClass(const std::string& className);
    void clear();

    // The look-up: true, with `info` filled, when the class has the method with exactly
    // that signature.
    bool getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
                             const std::string& signature) const;

    // The calls, each converting the result to the native type; a method whose result is
    // not of its declared type gives 0 or "" (with a log line).
    static int32_t callStaticIntMethod(const MethodInfo& info);
    static std::string callStaticStringMethod(const MethodInfo& info);

    // The return type of a signature ('I' or 'S'), or 0 for a signature of another form.
    static char returnTypeOf(const std::string& signature);

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, StaticMethod> methods_;
    std::map<std::string, std::shared_ptr<const int>> classes_;
};

} // namespace platform
