#pragma once
// Checked reading of the members of one JSON object, for the formats the project defines
// (layouts, armatures, particles). Each getter returns the fallback when the member is
// absent and throws JsonFields::Error, naming the place and the member, when it is
// present with the wrong type or out of range. The parsers catch Error themselves and
// turn it into their message: it never leaves the parser.
#include "Platform/Scene/Color.h"
#include "Platform/Scene/Rect.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>

namespace platform {

class JsonFields {
public:
    struct Error {
        std::string what;
    };
    [[noreturn]] static void fail(const std::string& where, const std::string& what);

    // Parses a whole document (without recursion, so deep nesting cannot exhaust the
    // stack); false and `error` set when it is not JSON or not an object.
    static bool parseObject(const std::string& json, rapidjson::Document& doc, std::string& error);

    // `where` names the object in messages ("root child 2"). Throws unless `object` is one.
    JsonFields(const rapidjson::Value& object, std::string where);

    const std::string& where() const { return where_; }
    bool has(const char* key) const { return find(key) != nullptr; }

    std::string text(const char* key, const std::string& fallback = "") const;
    // Throws when absent or empty.
    std::string requiredText(const char* key) const;
    // Finite, of magnitude at most 1e9.
    float number(const char* key, float fallback) const;
    int integer(const char* key, int fallback, int low, int high) const;
    bool flag(const char* key, bool fallback) const;
    std::optional<Vec2> pair(const char* key) const;
    std::optional<Rect> rect(const char* key) const;
    // [r, g, b], or also [r, g, b, a] when `withAlpha`; components 0-255.
    std::optional<Color4B> color(const char* key, bool withAlpha) const;
    // Null when absent; throws when present and not an object / array.
    const rapidjson::Value* object(const char* key) const;
    const rapidjson::Value* array(const char* key) const;
    // Throws when absent.
    const rapidjson::Value& requiredArray(const char* key) const;

private:
    const rapidjson::Value* find(const char* key) const;
    float toNumber(const rapidjson::Value& v, const char* key) const;
    [[noreturn]] void bad(const char* key, const std::string& what) const;

    const rapidjson::Value& o_;
    std::string where_;
};

} // namespace platform
