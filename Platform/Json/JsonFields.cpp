/*
 * Looks up members of a JSON object and converts them to checked C++ values. parseObject comes
 * first and reports problems through its return value; a JsonFields then wraps the object, or one
 * nested in it, and its getters report problems by throwing Error. They look members up through
 * find, and bad or fail builds the message from where_ and the key. An instance holds a reference
 * into the document, so the document must outlive it and the pointers it returns.
 */
#include "Platform/Json/JsonFields.h"

#include <rapidjson/error/en.h>

#include <cmath>

namespace platform {

namespace {

// Far inside the range of float, so the cast in toNumber cannot overflow.
constexpr double kMaxMagnitude = 1e9;

} // namespace

void JsonFields::fail(const std::string& where, const std::string& what) {
    throw Error{where + ": " + what};
}

bool JsonFields::parseObject(const std::string& json, rapidjson::Document& doc, std::string& error) {
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        error = "not JSON (" + std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        error = "the file must hold one object";
        return false;
    }
    return true;
}

JsonFields::JsonFields(const rapidjson::Value& object, std::string where)
    : o_(object), where_(std::move(where)) {
    if (!o_.IsObject()) fail(where_, "must be an object");
}

// Null means absent only. A member whose JSON value is null is still found, so has returns true
// and the typed getters reject it instead of using the fallback.
const rapidjson::Value* JsonFields::find(const char* key) const {
    auto it = o_.FindMember(key);
    return it == o_.MemberEnd() ? nullptr : &it->value;
}

// Always throws, which is why the getters can use the value right after a check without an else.
void JsonFields::bad(const char* key, const std::string& what) const {
    fail(where_, std::string("\"") + key + "\" must be " + what);
}

std::string JsonFields::text(const char* key, const std::string& fallback) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    if (!v->IsString()) bad(key, "a string");
    return std::string(v->GetString(), v->GetStringLength());
}

std::string JsonFields::requiredText(const char* key) const {
    // Absent and empty get separate messages; a member that is not a string is rejected inside
    // text.
    if (!has(key)) fail(where_, std::string("\"") + key + "\" is missing");
    std::string s = text(key);
    if (s.empty()) fail(where_, std::string("\"") + key + "\" is empty");
    return s;
}

float JsonFields::toNumber(const rapidjson::Value& v, const char* key) const {
    // The order matters: GetDouble may only be called once IsNumber holds.
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || std::fabs(v.GetDouble()) > kMaxMagnitude)
        bad(key, "a finite number");
    return static_cast<float>(v.GetDouble());
}

float JsonFields::number(const char* key, float fallback) const {
    const rapidjson::Value* v = find(key);
    return v ? toNumber(*v, key) : fallback;
}

int JsonFields::integer(const char* key, int fallback, int low, int high) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    // IsInt is false for 3.0 and for values that do not fit 32 bits, so those are refused too.
    // `low` and `high` themselves are allowed.
    if (!v->IsInt() || v->GetInt() < low || v->GetInt() > high)
        bad(key, "an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return v->GetInt();
}

bool JsonFields::flag(const char* key, bool fallback) const {
    const rapidjson::Value* v = find(key);
    if (!v) return fallback;
    if (!v->IsBool()) bad(key, "true or false");
    return v->GetBool();
}

std::optional<Vec2> JsonFields::pair(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v) return std::nullopt;
    if (!v->IsArray() || v->Size() != 2) bad(key, "two numbers");
    return Vec2(toNumber((*v)[0], key), toNumber((*v)[1], key));
}

std::optional<Rect> JsonFields::rect(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v) return std::nullopt;
    if (!v->IsArray() || v->Size() != 4) bad(key, "four numbers");
    return Rect(toNumber((*v)[0], key), toNumber((*v)[1], key), toNumber((*v)[2], key),
                toNumber((*v)[3], key));
}

std::optional<Color4B> JsonFields::color(const char* key, bool withAlpha) const {
    const rapidjson::Value* v = find(key);
    if (!v) return std::nullopt;
    const char* wanted = withAlpha ? "3 or 4 integers from 0 to 255" : "3 integers from 0 to 255";
    // This check also keeps the loop below inside c: at most four components get through, and four
    // only when `withAlpha` is set.
    if (!v->IsArray() || (v->Size() != 3 && !(withAlpha && v->Size() == 4))) bad(key, wanted);
    // Starts at full alpha, so [10, 20, 30] gives {10, 20, 30, 255}.
    uint8_t c[4] = {255, 255, 255, 255};
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        if (!(*v)[i].IsInt() || (*v)[i].GetInt() < 0 || (*v)[i].GetInt() > 255) bad(key, wanted);
        c[i] = static_cast<uint8_t>((*v)[i].GetInt());
    }
    return Color4B{c[0], c[1], c[2], c[3]};
}

const rapidjson::Value* JsonFields::object(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (v && !v->IsObject()) bad(key, "an object");
    return v;
}

const rapidjson::Value* JsonFields::array(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (v && !v->IsArray()) bad(key, "an array");
    return v;
}

// An array that is present but empty passes, so callers must handle a size of zero.
const rapidjson::Value& JsonFields::requiredArray(const char* key) const {
    const rapidjson::Value* v = array(key);
    if (!v) fail(where_, std::string("\"") + key + "\" is missing");
    return *v;
}

} // namespace platform
