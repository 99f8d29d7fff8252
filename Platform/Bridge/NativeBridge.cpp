/*
 * Keeps a table of callables keyed by class, method and signature, and one shared token per class
 * that stands for the class reference. A look-up copies the callable and shares the token into a
 * MethodInfo, and the call helpers then work from that alone. They check the return type letter,
 * run the callable and unpack its variant.
 */
#include "Platform/Bridge/NativeBridge.h"

#include "Platform/Core/LogOutput.h"

namespace platform {

NativeBridge& NativeBridge::instance() {
    static NativeBridge bridge;
    return bridge;
}

char NativeBridge::returnTypeOf(const std::string& signature) {
    if (signature == "()I") return 'I';
    if (signature == "()Ljava/lang/String;") return 'S';
    return 0;
}

bool NativeBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, StaticMethod method) {
    // A signature is accepted only if its return type is known, so look-ups never hand out a type
    // of 0.
    if (className.empty() || methodName.empty() || !method || !returnTypeOf(signature)) {
        PLOG("bridge: refused to register %s.%s %s", className.c_str(), methodName.c_str(),
             signature.c_str());
        return false;
    }
    methods_[Key{className, methodName, signature}] = std::move(method);
    // The first method of a class creates the token and later ones share it. Its value of 0 means
    // nothing; only holding it counts.
    auto& ref = classes_[className];
    if (!ref) ref = std::make_shared<const int>(0);
    return true;
}

void NativeBridge::unregisterClass(const std::string& className) {
    // erase returns the following entry, which keeps the loop valid. A MethodInfo taken earlier
    // has its own copy and can still be called.
    for (auto it = methods_.begin(); it != methods_.end();)
        it = std::get<0>(it->first) == className ? methods_.erase(it) : std::next(it);
    classes_.erase(className);
}

void NativeBridge::clear() {
    methods_.clear();
    classes_.clear();
}

bool NativeBridge::getStaticMethodInfo(MethodInfo& info, const std::string& className,
                                       const std::string& methodName, const std::string& signature) const {
    const auto cls = classes_.find(className);
    if (cls == classes_.end()) {
        PLOG("bridge: class %s not found", className.c_str());
        return false;
    }
    const auto it = methods_.find(Key{className, methodName, signature});
    if (it == methods_.end()) {
        PLOG("bridge: static method %s.%s %s not found", className.c_str(), methodName.c_str(),
             signature.c_str());
        return false;
    }
    info.classRef = cls->second;
    info.method = it->second;
    info.returnType = returnTypeOf(signature);
    return true;
}

namespace {

NativeBridge::Value invoke(const NativeBridge::MethodInfo& info, char expected) {
    // A released MethodInfo keeps its type letter but has no method, so it is the first test that
    // stops it.
    if (!info.method || info.returnType != expected) {
        PLOG("bridge: call of a method that was not looked up with that return type");
        return {};
    }
    return info.method();
}

} // namespace

int32_t NativeBridge::callStaticIntMethod(const MethodInfo& info) {
    const Value v = invoke(info, 'I');
    // The empty value of a refused call also ends here, so that case logs two lines.
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    PLOG("bridge: an int method returned no int");
    return 0;
}

std::string NativeBridge::callStaticStringMethod(const MethodInfo& info) {
    const Value v = invoke(info, 'S');
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    PLOG("bridge: a string method returned no string");
    return "";
}

} // namespace platform
